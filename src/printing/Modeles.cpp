#include "printing/Modeles.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "platform/dialogues.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

constexpr qint64 kTailleMaxModele = 64 * 1024;

// A model file is small text: no NUL byte, a bounded size. `octets` (when given) receives its
// bytes.
bool estModele(const QString& chemin, QByteArray* octets = nullptr) {
    QFile f(chemin);
    const QFileInfo info(chemin);
    if (!info.isFile() || info.size() > kTailleMaxModele || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray lus = f.readAll();
    if (octets) *octets = lus;
    return !lus.contains('\0');
}

// A text value holding a character that is no text (a control character) is damaged, as is one
// read from bytes that are not text (a byte that is not UTF-8 in a file marked UTF-8, which the
// reads give as U+FFFD).
bool texteSain(const QString& v) {
    for (const QChar c : v)
        if (Est_Non_Texte(c.unicode())) return false;
    return true;
}

QString nomCle(const CleModele& c) { return QString::fromUtf8(c.cle); }
QString nomSection(const CleModele& c) { return QString::fromUtf8(c.section); }

// A whole number as the dialog's controls take it: the leading number of the text, rounded
// half to even; false when the text does not begin with a number.
bool nombre(const QString& texte, long long& n) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return false;
    const QChar c = t[0];
    const bool commence = c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && t.size() > 1);
    if (!commence) return false;
    const double v = Val(t);
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
    if (v == 0 && !t.contains(u'0')) return false;
    n = CLng(v);
    return true;
}

}  // namespace

LectureModele Lire_Modele(const QString& chemin, std::span<const CleModele> table, const QStringList& defautsTexte) {
    LectureModele r;
    r.illisible = !estModele(chemin);
    qsizetype texte = 0;
    for (const CleModele& c : table) {
        const QString defautTexte = c.facultative ? QString()
                                    : c.genre == CleModele::Texte ? defautsTexte.value(texte++)
                                                                  : QString::number(c.defaut);
        bool nonTexte = false;
        const QString v = r.illisible ? QString() : IniFile::lire(chemin, nomSection(c), nomCle(c), &nonTexte).trimmed();
        if (v.isEmpty()) {
            r.valeurs << defautTexte;
            continue;
        }
        switch (c.genre) {
        case CleModele::Texte:
            if (!nonTexte && texteSain(v)) {
                r.valeurs << v;
            } else {
                r.valeurs << defautTexte;
                r.abimees << nomCle(c);
            }
            break;
        case CleModele::Choix: r.valeurs << (v == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1")); break;
        case CleModele::Nombre: {
            long long n = 0;
            if (nombre(v, n) && n >= c.min && n <= c.max) r.valeurs << QString::number(n);
            else {
                r.valeurs << defautTexte;
                r.abimees << nomCle(c);
            }
            break;
        }
        }
    }
    return r;
}

bool Ecrire_Modele(const QString& chemin, std::span<const CleModele> table, const QStringList& valeurs) {
    return Ecrire_Modele(chemin, {PartieModele{table, valeurs}});
}

bool Ecrire_Modele(const QString& chemin, std::initializer_list<PartieModele> parties) {
    for (const PartieModele& p : parties)
        if (p.valeurs.size() != qsizetype(p.table.size())) return false;
    // An optional key without a value is left out of the file.
    const auto absente = [](const CleModele& c, const QString& v) { return c.facultative && v.isEmpty(); };
    // A file that is no model (binary, huge) is replaced whole rather than edited.
    QByteArray octets;
    const bool remplacer = QFileInfo::exists(chemin) && !estModele(chemin, &octets);
    if (remplacer) {
        // Each key under its own section, the sections in the order they first come.
        QStringList sections;
        QList<QStringList> contenus;
        for (const PartieModele& p : parties)
            for (size_t k = 0; k < p.table.size(); ++k) {
                if (absente(p.table[k], p.valeurs[qsizetype(k)])) continue;
                const QString section = nomSection(p.table[k]);
                if (!sections.contains(section)) {
                    sections << section;
                    contenus << QStringList();
                }
                contenus[sections.indexOf(section)] << nomCle(p.table[k]) + u'=' + p.valeurs[qsizetype(k)];
            }
        QStringList lignes;
        for (qsizetype s = 0; s < sections.size(); ++s) lignes << u'[' + sections[s] + u']' << contenus[s];
        return IniFile::reecrire(chemin, lignes);
    }
    // The other lines of the file keep their bytes, those that are not UTF-8 in a file marked
    // UTF-8 included (the profile functions write them back as they were): a value damaged so
    // stays damaged for the next reading, and the model still reads as one.
    IniFile::Lot lot(chemin);
    for (const PartieModele& p : parties)
        for (size_t k = 0; k < p.table.size(); ++k) {
            const CleModele& c = p.table[k];
            const QString& v = p.valeurs[qsizetype(k)];
            const bool ok = absente(c, v) ? IniFile::supprimerCle(chemin, nomSection(c), nomCle(c))
                                          : IniFile::ecrire(chemin, nomSection(c), nomCle(c), v);
            if (!ok) return false;
        }
    return lot.valider();
}

namespace ModeleImpression {
std::span<const CleModele> table() {
    static const std::array<CleModele, NombreCles> t{{
        {"Disposition", "Nombre étiquettes suivant X", CleModele::Nombre, 1, 1, 20},
        {"Disposition", "Nombre étiquettes suivant Y", CleModele::Nombre, 1, 1, 20},
        {"Disposition", "Taux d'agrandissement", CleModele::Nombre, 0, -80, 100},
        {"Disposition", "Orientation", CleModele::Choix, 0},
        {"Marges", "Marge4", CleModele::Nombre, 5, 0, 10},
        {"Marges", "Marge5", CleModele::Nombre, 5, 0, 10},
        {"Options", "Encadrement", CleModele::Nombre, 0, 0, 1},
        {"Options", "Couleur", CleModele::Choix, 0},
        {"Options", "Nombre copies", CleModele::Nombre, 0, 0, 19},
    }};
    return t;
}

std::span<const CleModele> marges() {
    // Whole millimetres; the dialog holds each to the room the page leaves.
    static const std::array<CleModele, NombreMarges> t{{
        {"Marges", "Marge0", CleModele::Nombre, 0, 0, 5000, true},
        {"Marges", "Marge1", CleModele::Nombre, 0, 0, 5000, true},
        {"Marges", "Marge2", CleModele::Nombre, 0, 0, 5000, true},
        {"Marges", "Marge3", CleModele::Nombre, 0, 0, 5000, true},
    }};
    return t;
}
}  // namespace ModeleImpression

namespace ModeleMultiEtiquettes {
std::span<const CleModele> table() {
    static const std::array<CleModele, NombreCles> t{{
        {"Etiquettes", "Répertoire étiquettes", CleModele::Texte, 0},
        {"Disposition", "Taux d'agrandissement", CleModele::Nombre, 0, -99, 100},
        {"Disposition", "Orientation", CleModele::Choix, 0},
        {"Disposition", "Taille", CleModele::Choix, 0},
        {"Marges", "Marge0", CleModele::Nombre, 10, 0, 300},
        {"Marges", "Marge1", CleModele::Nombre, 10, 0, 300},
        {"Marges", "Marge2", CleModele::Nombre, 10, 0, 300},
        {"Marges", "Marge3", CleModele::Nombre, 10, 0, 300},
        {"Marges", "Marge4", CleModele::Nombre, 5, 0, 50},
        {"Marges", "Marge5", CleModele::Nombre, 5, 0, 50},
        {"Options", "Encadrement", CleModele::Nombre, 0, 0, 1},
        {"Options", "Couleur", CleModele::Choix, 0},
        {"Options", "Nombre copies", CleModele::Nombre, 0, 0, 19},
    }};
    return t;
}
}  // namespace ModeleMultiEtiquettes

bool Remplacement_Modele_Accepte(const QString& chemin, std::span<const CleModele> table, const QString& cleSettings) {
    const QFileInfo info(chemin);
    if (!info.exists()) return true;
    const QString titre = QStringLiteral("Kordavin - Modèle d'impression");
    // An empty file holds nothing to lose; a text file holds a section of the model's.
    bool modele = false;
    if (estModele(chemin)) {
        modele = info.size() == 0;
        const QStringList sections = modele ? QStringList() : IniFile::sections(chemin);
        for (const CleModele& c : table) modele = modele || sections.contains(nomSection(c), Qt::CaseInsensitive);
    }
    if (!modele) {
        MsgBox(QStringLiteral("Le fichier ") + Nom_Fichier(chemin) + QStringLiteral(" n'est pas un modèle d'impression : il n'a pas été remplacé.") +
                   QStringLiteral("\r\n") + QStringLiteral("Choisissez un autre nom pour le modèle."),
               vbExclamation, titre);
        return false;
    }
    const QString courant = LireINI(Fichier_INI, QStringLiteral("Impression"), cleSettings);
    if (!courant.isEmpty() && QFileInfo(courant).absoluteFilePath() == info.absoluteFilePath()) return true;
    return MsgBox(QStringLiteral("Le modèle ") + Nom_Fichier(chemin) + QStringLiteral(" existe déjà.") + QStringLiteral("\r\n") +
                      QStringLiteral("Voulez-vous le remplacer ?"),
                  vbYesNo + vbQuestion, titre) == vbYes;
}

bool Retenir_Modele(const QString& cleSettings, const QString& chemin) {
    if (EcrireINI(Fichier_INI, QStringLiteral("Impression"), cleSettings, chemin)) return true;
    MsgBox(QStringLiteral("Le modèle ") + Nom_Fichier(chemin) + QStringLiteral(" ne pourra pas être rouvert à la prochaine ouverture :") +
               QStringLiteral("\r\n") + QStringLiteral("le fichier ") + Fichier_INI + QStringLiteral(" ne peut pas être écrit."),
           vbExclamation, QStringLiteral("Kordavin - Modèle d'impression"));
    return false;
}

QString Modele_Au_Chargement(const QString& cleSettings, const QString& nomDefaut,
                             const std::function<void(const QString&)>& lire, const std::function<void()>& integre,
                             const std::function<bool(const QString&)>& ecrire) {
    const QString section = QStringLiteral("Impression");
    const QString nomme = LireINI(Fichier_INI, section, cleSettings);
    if (!nomme.isEmpty() && Fichier_Existe(nomme)) {
        lire(nomme);
        return Nom_Fichier(nomme);
    }
    if (!nomme.isEmpty())
        MsgBox(QStringLiteral("Le fichier ") + Nom_Fichier(nomme) + QStringLiteral(" est introuvable.") + QStringLiteral("\r\n") +
                   QStringLiteral("Le fichier par défaut va être ouvert."),
               vbExclamation);
    const QString defaut = Chemin_Donnees + nomDefaut;
    // Kept for the next opening on the program's own way, at every opening where the settings
    // do not name it: a refusal is told once per cause while the program runs.
    (void)Enregistrer_Reglages_Une_Fois({{section, cleSettings, defaut}}, QStringLiteral("Le modèle ") + nomDefaut +
                                                                           QStringLiteral(" ne pourra pas être rouvert à la prochaine ouverture"));
    if (Fichier_Existe(defaut)) {
        // The shared default model holds a layout someone saved: it is read, not replaced.
        lire(defaut);
    } else {
        integre();
        ecrire(defaut);
    }
    return nomDefaut;
}
