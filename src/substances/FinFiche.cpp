#include "substances/FinFiche.h"

#include "platform/ini.h"
#include "platform/cp1252.h"
#include "platform/lignes.h"

#include <QSet>
#include <QStringList>

#include <cstring>

OuvertureFiche Ouverture_Fiche(QStringView ligne) {
    if (Crochet_Ouvrant(ligne) < 0) return OuvertureFiche::Aucune;
    // (Most lines open no record: the whole line is looked at for damage only when it does.)
    if (Prochain_Non_Texte(ligne) < ligne.size()) return OuvertureFiche::Abimee;
    QStringView nom;
    return IniFile::nomSection(ligne, nom) ? OuvertureFiche::Entete : OuvertureFiche::SansCrochet;
}

qsizetype Fin_Fiche(QStringView texte, qsizetype debut) {
    const qsizetype n = texte.size();
    qsizetype i = debut;
    for (;;) {
        while (i < n && !Est_Fin_De_Ligne(texte[i])) ++i;
        if (i >= n) return n;
        i = Apres_Fin_De_Ligne(texte.utf16(), i, n);
        if (i >= n) return n;
        qsizetype f = i;
        while (f < n && !Est_Fin_De_Ligne(texte[f])) ++f;
        if (Ouvre_Fiche(texte.sliced(i, f - i))) return i;
    }
}

QString Cle_Ligne(QStringView ligne) {
    const QStringView t = ligne.trimmed();
    if (!t.isEmpty() && t.front() == u';') return QString();
    if (Prochain_Non_Texte(ligne) < ligne.size()) return QString();
    const qsizetype eg = ligne.indexOf(u'=');
    return eg < 0 ? QString() : IniFile::nomSectionPlie(ligne.left(eg));
}

namespace {

// Whether the key lines above line i hold each key once, and those after it too: the record
// cut at line i reads as two sound records. (The part of line i before the joined header gives
// no value where a line above gave one: a save writes the record's keys above that line, so
// its key may stand there too.)
bool coupeNette(const std::vector<QStringView>& lignes, size_t i) {
    auto uniques = [&](size_t de, size_t a) {
        QSet<QString> vues;
        for (size_t x = de; x < a; ++x)
            if (const QString k = Cle_Ligne(lignes[x]); !k.isEmpty()) {
                if (vues.contains(k)) return false;
                vues.insert(k);
            }
        return true;
    };
    return uniques(1, i) && uniques(i + 1, lignes.size());
}

// Where, in line i, stands the "[" of a joined header (see Entete_Joint), -1 when none; `nom`
// receives its name.
qsizetype enteteJointA(const std::vector<QStringView>& lignes, size_t i, QString* nom) {
    const QStringView l = lignes[i];
    if (!Peut_Etre_Jointe(l) || Cle_Ligne(l).isEmpty() || l.left(l.indexOf(u'=')).trimmed().isEmpty()) return -1;
    const qsizetype eg = l.indexOf(u'=');
    const qsizetype dernier = l.lastIndexOf(u']');
    qsizetype premier = -1, net = -1;
    QStringView nomPremier, nomNet;
    for (qsizetype p = l.indexOf(u'[', eg + 1); p >= 0; p = l.indexOf(u'[', p + 1)) {
        QStringView n;
        if (!IniFile::nomSection(l.sliced(p), n) || n.isEmpty()) continue;
        if (premier < 0) premier = p, nomPremier = n;
        if (l.indexOf(u']', p) == dernier) net = p, nomNet = n;
    }
    if (premier < 0) return -1;
    // The keys of the record from its opening line down to this line.
    QSet<QString> tenues;
    for (size_t x = 1; x <= i; ++x)
        if (const QString k = Cle_Ligne(lignes[x]); !k.isEmpty()) tenues.insert(k);
    for (size_t x = i + 1; x < lignes.size(); ++x)
        if (const QString k = Cle_Ligne(lignes[x]); !k.isEmpty() && tenues.contains(k)) {
            if (nom) *nom = (net >= 0 ? nomNet : nomPremier).toString();
            return net >= 0 ? net : premier;
        }
    return -1;
}

}  // namespace

EnteteJoint Entete_Joint(const std::vector<QStringView>& lignes) {
    EnteteJoint r;
    for (size_t i = 1; i < lignes.size(); ++i) {
        QString nom;
        const qsizetype c = enteteJointA(lignes, i, &nom);
        if (c < 0) continue;
        const bool nette = coupeNette(lignes, i);
        if (!r.existe() || nette) {
            r.ligne = int(i);
            r.crochet = c;
            r.nom = nom;
        }
        if (nette) break;
    }
    return r;
}

qsizetype Crochet_Joint(QStringView texte, qsizetype debut, QString* nom) {
    std::vector<QStringView> lignes;
    CurseurLignes curseur(texte.sliced(debut));
    QStringView l;
    bool premiere = true;
    bool candidate = false;
    while (curseur.suivante(l)) {
        if (!premiere && Ouvre_Fiche(l)) break;
        premiere = false;
        candidate = candidate || Peut_Etre_Jointe(l);
        lignes.push_back(l);
    }
    if (!candidate) return -1;
    const EnteteJoint j = Entete_Joint(lignes);
    if (!j.existe()) return -1;
    if (nom) *nom = j.nom;
    return (lignes[size_t(j.ligne)].data() - texte.data()) + j.crochet;
}

bool Fiche_Coupee(QStringView texte, qsizetype fin) { return fin >= texte.size() && Fin_Sans_Fin_De_Ligne(texte); }

std::vector<EnteteSansCrochet> Entetes_Sans_Crochet(const QByteArray& octets) {
    std::vector<EnteteSansCrochet> res;
    const bool utf8 = isUtf8DataFile(octets);
    const char* d = octets.constData();
    const qsizetype n = octets.size();
    const qsizetype debut = utf8 ? 3 : 0;
    // Only the lines that open with "[" matter, one a record: the "[" of the text are looked
    // for (memchr, many bytes at a time) rather than every line's end, and the lines are
    // counted only up to a line that lacks its "]" (rare), from the last one counted.
    int numero = 1;              // the number of the line that begins at `compte`
    qsizetype compte = debut;
    for (qsizetype p = debut; p < n; ++p) {
        const void* c = std::memchr(d + p, '[', size_t(n - p));
        if (!c) break;
        p = static_cast<const char*>(c) - d;
        // The "[" opens its line when only blanks (spaces, tabs) stand before it.
        qsizetype i = p;
        while (i > debut && (d[i - 1] == ' ' || d[i - 1] == '\t')) --i;
        if (i > debut && !Est_Fin_De_Ligne(d[i - 1])) continue;
        qsizetype f = p;
        while (f < n && !Est_Fin_De_Ligne(d[f])) ++f;
        // "[" and "]" are the same byte in both encodings: only the lines that open with "["
        // and hold no "]" are decoded.
        if (!QByteArrayView(d + p, f - p).contains(']')) {
            // The line ends before it: LF, CR LF (one end), or CR alone.
            for (; compte < i; ++compte)
                if (d[compte] == '\n' || (d[compte] == '\r' && d[compte + 1] != '\n')) ++numero;
            const QByteArrayView brut(d + i, f - i);
            const QString ligne = utf8 ? QString::fromUtf8(brut) : decodeCp1252Table(brut);
            if (Ouverture_Fiche(ligne) == OuvertureFiche::SansCrochet) res.push_back({numero, ligne.trimmed()});
        }
        p = f;
    }
    return res;
}

QString Raison_Sans_Crochet() { return QStringLiteral("il manque le « ] » à la fin du nom"); }

QString Message_Entetes_Sans_Crochet(const std::vector<EnteteSansCrochet>& entetes) {
    if (entetes.empty()) return QString();
    QStringList lignes;
    for (size_t i = 0; i < entetes.size() && i < 20; ++i)
        lignes << QStringLiteral("ligne %1 : %2").arg(entetes[i].ligne).arg(entetes[i].texte);
    if (entetes.size() == 21) lignes << QStringLiteral("... et 1 autre ligne.");
    if (entetes.size() > 21) lignes << QStringLiteral("... et %1 autres lignes.").arg(entetes.size() - 20);
    return (entetes.size() == 1 ? QStringLiteral("Cette ligne du fichier DataSubs.sbs commence une fiche mais ")
                                : QStringLiteral("Ces lignes du fichier DataSubs.sbs commencent une fiche mais ")) +
           Raison_Sans_Crochet() + QStringLiteral(" :\r\n") +
           lignes.join(QStringLiteral("\r\n")) +
           (entetes.size() == 1
                ? QStringLiteral("\r\n\r\nElle termine la fiche qui la précède : aucun enregistrement n'écrit dans ses lignes ni au-delà. "
                                 "Corrigez cette ligne dans le fichier (ajoutez le « ] »).")
                : QStringLiteral("\r\n\r\nChacune termine la fiche qui la précède : aucun enregistrement n'écrit dans ses lignes ni au-delà. "
                                 "Corrigez ces lignes dans le fichier (ajoutez le « ] »)."));
}
