#include "substances/EcritureFiches.h"

#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "substances/FinFiche.h"
#include "substances/TableSubstances.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A line of the file as read: its bytes with its line end [o0, o2), its characters without it
// [t0, t1).
struct Ligne {
    qsizetype o0 = 0, o2 = 0;
    qsizetype t0 = 0, t1 = 0;
};

enum class EtatLigne : quint8 { Gardee, Changee, Retiree };

// A record: its lines [l0, l1) (l0 its opening line); blocs[0] holds the lines before the
// first record.
struct Bloc {
    int l0 = 0, l1 = 0;
    OuvertureFiche sorte = OuvertureFiche::Aucune;
    bool retire = false;
    // Removed with another record's header joined to its last line: that line from the byte
    // `octetGarde` on (the header's "["), and every line after it, stay.
    int garde = -1;
    qsizetype octetGarde = 0;
};

// A record added: its name and lines.
// A record added: its name and its keys with their values (a line each: key "=" value), kept
// as given and put together only when the file is written.
struct Nouvelle {
    QString nom;
    std::vector<std::pair<QString, QString>> cles;
    bool retire = false;
    // The place of a key (compared as the profile functions compare keys), -1 when none.
    qsizetype place(const QString& cle) const {
        for (size_t i = 0; i < cles.size(); ++i)
            if (cles[i].first.size() == cle.size() && cles[i].first.compare(cle, Qt::CaseInsensitive) == 0) return qsizetype(i);
        return -1;
    }
};

// The place of the first CR or LF of a text or bytes from i, n when none.
template <typename T>
qsizetype finLigne(const T* d, qsizetype i, qsizetype n) {
    while (i < n && !Est_Fin_De_Ligne(d[i])) ++i;
    return i;
}

// A name or a key as the profile functions compare them.
QString plie(QStringView s) { return IniFile::nomSectionPlie(s); }

// Names a write may put in the file (as the profile functions' writes allow them): a record's
// name not empty, without "]" nor line break; a key not empty, without "=" nor line break, not
// opening with "[" or ";". Neither holds a character that is no text.
bool nomEcrivable(QStringView nom) {
    if (nom.trimmed().isEmpty()) return false;
    for (QChar c : nom)
        if (c == u']' || Est_Fin_De_Ligne(c) || Est_Non_Texte(c.unicode())) return false;
    return true;
}
bool cleEcrivable(QStringView cle) {
    const QStringView k = cle.trimmed();
    if (k.isEmpty() || k.front() == u'[' || k.front() == u';') return false;
    for (QChar c : k)
        if (c == u'=' || Est_Fin_De_Ligne(c) || Est_Non_Texte(c.unicode())) return false;
    return true;
}

QString sansSauts(QString v) {
    if (!v.contains(u'\r') && !v.contains(u'\n')) return v;
    v.replace(QLatin1String("\r\n"), Chr(160));
    v.replace(u'\r', ChrC(160));
    v.replace(u'\n', ChrC(160));
    return v;
}

bool estCommentaire(QStringView l) {
    const QStringView t = l.trimmed();
    return !t.isEmpty() && t.front() == u';';
}

bool estVide(QStringView l) { return l.trimmed().isEmpty(); }

}  // namespace

struct EcritureFiches::Donnees {
    QString chemin;
    bool lue = true;
    QString erreur;
    bool utf8 = false;
    QByteArray octets;
    QString texte;
    std::vector<Ligne> lignes;
    std::vector<EtatLigne> etats;
    QHash<int, QString> contenus;        // the changed lines' new texts
    QHash<int, QStringList> avant;       // new lines put before line i (i = lignes.size(): at the end)
    std::vector<Bloc> blocs;
    std::vector<int> blocDeLigne;        // the record of each line
    QHash<QString, std::vector<int>> index;   // folded name -> the records of that name (sound header), in order
    std::vector<Nouvelle> nouvelles;     // numbered blocs.size() + k
    QHash<QString, std::vector<int>> indexNouvelles;   // folded name -> the records added of that name
    // Per record: the next record's header a lost line end joined to one of its lines (not
    // looked for yet while empty).
    mutable std::vector<std::optional<EnteteJoint>> jointes;
    bool sansFin = false;                // the file stops without a line end
    bool change = false;

    int n() const { return int(lignes.size()); }
    QStringView vue(int i) const {
        if (etats[size_t(i)] == EtatLigne::Changee) return contenus.value(i);
        const Ligne& l = lignes[size_t(i)];
        return QStringView(texte).sliced(l.t0, l.t1 - l.t0);
    }
    QStringView lue_(int i) const {
        const Ligne& l = lignes[size_t(i)];
        return QStringView(texte).sliced(l.t0, l.t1 - l.t0);
    }

    void lire() {
        if (QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink()) {
            if (!Lire_Octets_Fichier_Table(chemin, octets, &erreur)) {
                lue = false;
                return;
            }
        }
        utf8 = isUtf8DataFile(octets);
        texte = decodeTableFile(octets);
        sansFin = Fin_Sans_Fin_De_Ligne(texte);
        // The lines of the bytes and of the text side by side: a line end is one byte, CR or
        // LF, and one character, in both encodings (a byte that is not UTF-8 is one NUL).
        const char* ob = octets.constData();
        const QChar* tc = texte.constData();
        const char16_t* td = reinterpret_cast<const char16_t*>(tc);
        const qsizetype on = octets.size(), tn = texte.size();
        qsizetype o = utf8 ? 3 : 0, t = 0;
        while (t < tn) {
            Ligne l;
            l.o0 = std::min(o, on);
            l.t0 = t;
            l.t1 = finLigne(td, t, tn);
            const qsizetype oe = finLigne(ob, l.o0, on);
            t = l.t1 < tn ? Apres_Fin_De_Ligne(td, l.t1, tn) : tn;
            o = oe < on ? Apres_Fin_De_Ligne(ob, oe, on) : on;
            l.o2 = o;
            lignes.push_back(l);
        }
        etats.assign(lignes.size(), EtatLigne::Gardee);
        blocs.push_back(Bloc{0, 0, OuvertureFiche::Aucune});
        blocDeLigne.resize(lignes.size());
        for (int i = 0; i < n(); ++i) {
            const QStringView l = lue_(i);
            const OuvertureFiche s = Ouverture_Fiche(l);
            if (s != OuvertureFiche::Aucune) {
                blocs.back().l1 = i;
                blocs.push_back(Bloc{i, i, s});
                if (s == OuvertureFiche::Entete) index[plie(IniFile::nomSection(l))].push_back(int(blocs.size()) - 1);
            }
            blocDeLigne[size_t(i)] = int(blocs.size()) - 1;
        }
        blocs.back().l1 = n();
    }

    // The record holding the file's cut last line, while that line is still there as read;
    // -1 when none.
    int blocCoupe() const {
        if (!sansFin || lignes.empty()) return -1;
        const int b = blocDeLigne.back();
        if ((blocs[size_t(b)].retire && blocs[size_t(b)].garde < 0) || etats.back() != EtatLigne::Gardee) return -1;
        return b;
    }

    // The key a line of a record gives its value to as the table's reading gives it: a sound
    // line "key=value" its key; with `abimees`, a damaged line its key once the damage is set
    // aside, or, when that is no key of the table, the key of the line right before it when
    // that one is a sound key line of the table (unless its only damage is the trace a cut
    // left at the very end, `Trace_De_Coupe_Seule`: that cut line stays). A null string for
    // none.
    QString cleDeLigne(int i, int l0, bool abimees) const {
        const QStringView l = lue_(i);
        if (estCommentaire(l)) return QString();
        if (Prochain_Non_Texte(l) >= l.size()) return Cle_Ligne(l);
        if (!abimees) return QString();
        const QString propre = Retirer_Non_Stockables(l.toString());
        const QStringView p = Trim(QStringView(propre));
        const qsizetype eg = p.indexOf(u'=');
        if (eg >= 0 && Place_Cle_Table(p.left(eg)) >= 0) return plie(p.left(eg));
        if (i - 1 > l0 && !Trace_De_Coupe_Seule(texte, l)) {
            const QStringView av = Trim(lue_(i - 1));
            const qsizetype e = av.indexOf(u'=');
            if (Prochain_Non_Texte(av) >= av.size() && !estCommentaire(av) && e >= 0 && Place_Cle_Table(av.left(e)) >= 0)
                return plie(av.left(e));
        }
        return QString();
    }

    void changer(int i, QString contenu) {
        // A line said again as it stands is left alone, save the cut last line: written, it
        // takes its line end (the user was asked).
        const bool coupee = sansFin && i == n() - 1;
        if (vue(i) == contenu && etats[size_t(i)] != EtatLigne::Retiree && !coupee) return;
        etats[size_t(i)] = EtatLigne::Changee;
        contenus.insert(i, std::move(contenu));
        change = true;
    }
    void retirerLigne(int i) {
        if (etats[size_t(i)] == EtatLigne::Retiree) return;
        etats[size_t(i)] = EtatLigne::Retiree;
        contenus.remove(i);
        change = true;
    }

    // The line of record bi that holds a joined header and the place of its "[" in it
    // (`Entete_Joint`, the rule the table's reading shares); none for the lines before the
    // first record.
    const EnteteJoint& enteteJoint(int bi) const {
        if (jointes.size() != blocs.size()) jointes.assign(blocs.size(), std::nullopt);
        std::optional<EnteteJoint>& j = jointes[size_t(bi)];
        if (j) return *j;
        j.emplace();
        if (bi <= 0) return *j;
        const Bloc& b = blocs[size_t(bi)];
        std::vector<QStringView> ls;
        bool candidate = false;
        for (int i = b.l0; i < b.l1; ++i) {
            ls.push_back(lue_(i));
            candidate = candidate || (i > b.l0 && Peut_Etre_Jointe(ls.back()));
        }
        if (candidate) {
            *j = Entete_Joint(ls);
            if (j->existe()) j->ligne += b.l0;
        }
        return *j;
    }
    int ligneJointe(int bi) const { return enteteJoint(bi).ligne; }
    // The folded names of the joined headers of the file as read, found once.
    mutable std::optional<QSet<QString>> nomsJoints;
    const QSet<QString>& joints() const {
        if (nomsJoints) return *nomsJoints;
        nomsJoints.emplace();
        for (int bi = 1; bi < int(blocs.size()); ++bi) {
            bool candidate = false;
            for (int i = blocs[size_t(bi)].l0 + 1; i < blocs[size_t(bi)].l1 && !candidate; ++i) candidate = Peut_Etre_Jointe(lue_(i));
            if (candidate)
                if (const EnteteJoint& j = enteteJoint(bi); j.existe()) nomsJoints->insert(plie(j.nom));
        }
        return *nomsJoints;
    }
    // The records whose header damage touched or that lacks its "]", by the folded name their
    // header bears once its characters that are no text are set aside; found once.
    mutable std::optional<QHash<QString, std::vector<int>>> nomsMalFormes;
    const QHash<QString, std::vector<int>>& malFormes() const {
        if (nomsMalFormes) return *nomsMalFormes;
        nomsMalFormes.emplace();
        for (int bi = 1; bi < int(blocs.size()); ++bi) {
            const Bloc& b = blocs[size_t(bi)];
            if (b.sorte != OuvertureFiche::Abimee && b.sorte != OuvertureFiche::SansCrochet) continue;
            const QString propre = Retirer_Non_Stockables(lue_(b.l0).toString());
            if (const QString n = plie(Nom_Entete_Section(propre)); !n.isEmpty()) (*nomsMalFormes)[n].push_back(bi);
        }
        return *nomsMalFormes;
    }
    // Where the record's own lines end: at its joined line, else at its end.
    int finPropre(int bi) const {
        const int j = ligneJointe(bi);
        return j >= 0 ? j : blocs[size_t(bi)].l1;
    }

    // A record joined to the next one by a lost line end: its own lines are those above the
    // joined line; the joined line and every line after it are the other record's and keep
    // their bytes. The record's keys are written among its own lines, a key they lack above the
    // joined line, so that the lost line end stays visible to every later reading.
    void ecrireBloc(int bi, const std::vector<std::pair<QString, QString>>& valeurs, const QStringList& retirees,
                    bool abimees) {
        const Bloc& b = blocs[size_t(bi)];
        const int fin = finPropre(bi);
        // The key of each line of the record, as read.
        std::vector<QString> cles(size_t(fin - b.l0));
        for (int i = b.l0 + 1; i < fin; ++i)
            if (etats[size_t(i)] != EtatLigne::Retiree) cles[size_t(i - b.l0)] = cleDeLigne(i, b.l0, abimees);
        auto lignesDe = [&](const QString& k) {
            std::vector<int> res;
            for (int i = b.l0 + 1; i < fin; ++i)
                if (etats[size_t(i)] != EtatLigne::Retiree && cles[size_t(i - b.l0)] == k) res.push_back(i);
            return res;
        };
        QStringList ajoutees;
        for (const auto& [cle, valeur] : valeurs) {
            const QString k = cle.trimmed();
            const std::vector<int> ls = lignesDe(plie(k));
            const QString v = sansSauts(valeur);
            if (ls.empty()) {
                ajoutees << k + u'=' + v;
                continue;
            }
            // The key's own spelling in the file, where its first line is sound.
            QString nomCle = k;
            const QStringView premiere = lue_(ls.front());
            if (Prochain_Non_Texte(premiere) >= premiere.size()) nomCle = premiere.left(premiere.indexOf(u'=')).trimmed().toString();
            changer(ls.front(), nomCle + u'=' + v);
            for (size_t j = 1; j < ls.size(); ++j) retirerLigne(ls[j]);
        }
        for (const QString& cle : retirees)
            for (int i : lignesDe(plie(cle.trimmed()))) retirerLigne(i);
        if (ajoutees.isEmpty()) return;
        // After the record's last line that is not blank; before its cut last line, and before
        // its joined line.
        int pos = fin;
        while (pos - 1 > b.l0 && (etats[size_t(pos - 1)] == EtatLigne::Retiree || estVide(vue(pos - 1)))) --pos;
        if (pos - 1 > b.l0 && pos == n() && blocCoupe() == bi) --pos;
        avant[pos] << ajoutees;
        change = true;
    }
};

EcritureFiches::EcritureFiches(const QString& chemin) : d_(std::make_unique<Donnees>()) {
    d_->chemin = chemin;
    d_->lire();
}

EcritureFiches::~EcritureFiches() = default;

bool EcritureFiches::lue() const { return d_->lue; }
const QString& EcritureFiches::erreur() const { return d_->erreur; }
const QString& EcritureFiches::texte() const { return d_->texte; }
bool EcritureFiches::change() const { return d_->change; }

int EcritureFiches::fiche(const QString& nom) const {
    const QString p = plie(nom);
    if (p.isEmpty()) return -1;
    // The first record of that name in the file that is not removed, else the first added one.
    if (const auto it = d_->index.constFind(p); it != d_->index.constEnd())
        for (int b : *it)
            if (!d_->blocs[size_t(b)].retire) return b;
    if (const auto it = d_->indexNouvelles.constFind(p); it != d_->indexNouvelles.constEnd())
        for (int k : *it)
            if (!d_->nouvelles[size_t(k)].retire) return int(d_->blocs.size()) + k;
    return -1;
}

int EcritureFiches::nombre(const QString& nom) const {
    const auto it = d_->index.constFind(plie(nom));
    if (it == d_->index.constEnd()) return 0;
    return int(std::count_if(it->begin(), it->end(), [&](int b) { return !d_->blocs[size_t(b)].retire; }));
}

std::vector<EnteteMalForme> EcritureFiches::entetesMalFormes(const QString& nom) const {
    std::vector<EnteteMalForme> r;
    const QString p = plie(nom);
    if (p.isEmpty()) return r;
    const auto& malFormes = d_->malFormes();
    const auto it = malFormes.constFind(p);
    if (it == malFormes.constEnd()) return r;
    for (int bi : *it) {
        const Bloc& b = d_->blocs[size_t(bi)];
        r.push_back({b.l0 + 1, Retirer_Non_Stockables(d_->lue_(b.l0).toString()).trimmed(), b.sorte == OuvertureFiche::Abimee});
    }
    return r;
}

int EcritureFiches::ficheA(qsizetype position) const {
    if (d_->lignes.empty() || position < 0) return -1;
    // The line holding the place.
    qsizetype lo = 0, hi = qsizetype(d_->lignes.size()) - 1;
    while (lo < hi) {
        const qsizetype m = (lo + hi + 1) / 2;
        if (d_->lignes[size_t(m)].t0 <= position) lo = m;
        else hi = m - 1;
    }
    const int b = d_->blocDeLigne[size_t(lo)];
    return b > 0 && d_->blocs[size_t(b)].l0 == int(lo) ? b : -1;
}

bool EcritureFiches::coupee(int fiche) const {
    return fiche > 0 && fiche < int(d_->blocs.size()) && d_->blocCoupe() == fiche;
}

DegatsFiche EcritureFiches::degats(int fiche) const {
    if (fiche <= 0 || fiche >= int(d_->blocs.size())) return {};
    const Bloc& b = d_->blocs[size_t(fiche)];
    const qsizetype t0 = d_->lignes[size_t(b.l0)].t0;
    const qsizetype t1 = b.l1 < d_->n() ? d_->lignes[size_t(b.l1)].t0 : d_->texte.size();
    const ContenuTable lu = Lire_Texte_Table(d_->texte.mid(t0, t1 - t0));
    return lu.enregistrements.empty() ? DegatsFiche{} : lu.enregistrements.front().degats;
}

FicheJointe EcritureFiches::jointe(int fiche) const {
    FicheJointe r;
    if (fiche <= 0 || fiche >= int(d_->blocs.size())) return r;
    const int j = d_->ligneJointe(fiche);
    if (j < 0) return r;
    r.nom = d_->enteteJoint(fiche).nom;
    r.ligne = j + 1;
    r.texteLigne = d_->lue_(j).trimmed().toString();
    return r;
}

bool EcritureFiches::jointeNommee(const QString& nom) const {
    const QString p = plie(nom);
    return !p.isEmpty() && d_->joints().contains(p);
}

QString EcritureFiches::nom(int fiche) const {
    if (fiche <= 0) return QString();
    if (fiche >= int(d_->blocs.size())) {
        const size_t k = size_t(fiche) - d_->blocs.size();
        return k < d_->nouvelles.size() ? d_->nouvelles[k].nom : QString();
    }
    return IniFile::nomSection(d_->lue_(d_->blocs[size_t(fiche)].l0));
}

QStringList EcritureFiches::clesAbimees(int fiche, const std::vector<std::pair<QString, QString>>& valeurs,
                                        const QStringList& retirees) const {
    QStringList r;
    if (fiche <= 0 || fiche >= int(d_->blocs.size()) || d_->blocs[size_t(fiche)].retire) return r;
    const Bloc& b = d_->blocs[size_t(fiche)];
    QSet<QString> touchees;
    for (int i = b.l0 + 1; i < d_->finPropre(fiche); ++i) {
        if (d_->etats[size_t(i)] == EtatLigne::Retiree) continue;
        const QStringView l = d_->lue_(i);
        if (Prochain_Non_Texte(l) >= l.size()) continue;
        if (const QString k = d_->cleDeLigne(i, b.l0, true); !k.isNull()) touchees.insert(k);
    }
    if (touchees.isEmpty()) return r;
    auto voir = [&](const QString& cle) {
        if (touchees.contains(plie(cle.trimmed())) && !r.contains(cle.trimmed())) r << cle.trimmed();
    };
    for (const auto& v : valeurs) voir(v.first);
    for (const QString& c : retirees) voir(c);
    return r;
}

bool EcritureFiches::retirer(int fiche) {
    if (fiche <= 0) return false;
    if (fiche >= int(d_->blocs.size())) {
        const size_t k = size_t(fiche) - d_->blocs.size();
        if (k >= d_->nouvelles.size() || d_->nouvelles[k].retire) return false;
        d_->nouvelles[k].retire = true;
        return true;
    }
    Bloc& b = d_->blocs[size_t(fiche)];
    if (b.retire) return false;
    if (const int j = d_->ligneJointe(fiche); j >= 0) {
        // The joined header's "[" among the line's bytes: "[" is one byte in both encodings
        // and no byte of another character, so it is the line's same "[" counted from the left.
        const qsizetype p = d_->enteteJoint(fiche).crochet;
        const qsizetype rang = d_->lue_(j).left(p).count(u'[');
        const Ligne& l = d_->lignes[size_t(j)];
        qsizetype o = l.o0;
        for (qsizetype vus = 0; o < l.o2; ++o)
            if (d_->octets[o] == '[' && vus++ == rang) break;
        if (o >= l.o2) return false;
        b.garde = j;
        b.octetGarde = o;
    }
    b.retire = true;
    d_->change = true;
    return true;
}

bool EcritureFiches::ecrire(const QString& nom, const std::vector<std::pair<QString, QString>>& valeurs,
                            const QStringList& retirees, bool abimees) {
    if (!d_->lue || !nomEcrivable(nom)) return false;
    for (const auto& [cle, valeur] : valeurs)
        if (!cleEcrivable(cle)) return false;
    const int f = fiche(nom);
    if (f >= 0 && f < int(d_->blocs.size())) {
        d_->ecrireBloc(f, valeurs, retirees, abimees);
        return true;
    }
    if (f < 0) {
        d_->indexNouvelles[plie(nom)].push_back(int(d_->nouvelles.size()));
        d_->nouvelles.push_back({nom.trimmed(), {}});
    }
    Nouvelle& nv = d_->nouvelles[f < 0 ? d_->nouvelles.size() - 1 : size_t(f) - d_->blocs.size()];
    for (const auto& [cle, valeur] : valeurs) {
        QString k = cle.trimmed();
        if (const qsizetype i = nv.place(k); i >= 0) nv.cles[size_t(i)].second = sansSauts(valeur);
        else nv.cles.emplace_back(std::move(k), sansSauts(valeur));
    }
    for (const QString& cle : retirees)
        if (const qsizetype i = nv.place(cle.trimmed()); i >= 0) nv.cles.erase(nv.cles.begin() + i);
    d_->change = true;
    return true;
}

QByteArray EcritureFiches::octets() const {
    const Donnees& d = *d_;
    // New lines, in order of the places they go; the records added go before line
    // `placeNouvelles` (the end, or the header of the record holding a cut last line).
    const int coupe = d.blocCoupe();
    const int placeNouvelles = coupe > 0 ? d.blocs[size_t(coupe)].l0 : d.n();
    // Windows-1252 stays so while every new line fits; else the whole file goes to UTF-8. A
    // character written as one of the bytes Windows-1252 gives no character would read back as
    // damage: such a line needs UTF-8 too.
    bool enUtf8 = d.utf8;
    auto tenir = [&](QStringView s) {
        if (!enUtf8 && !representableInTable(s)) enUtf8 = true;
    };
    for (const QString& c : d.contenus) tenir(c);
    for (const QStringList& l : d.avant)
        for (const QString& s : l) tenir(s);
    for (const Nouvelle& nv : d.nouvelles) {
        if (nv.retire) continue;
        tenir(nv.nom);
        for (const auto& [cle, valeur] : nv.cles) {
            tenir(cle);
            tenir(valeur);
        }
    }
    const bool convertir = enUtf8 && !d.utf8;
    QByteArray out;
    out.reserve(d.octets.size() + 256);
    if (enUtf8) out.append("\xEF\xBB\xBF");
    auto ecrireTexte = [&](QStringView s) {
        if (enUtf8) {
            out.append(s.toUtf8());
        } else {
            const qsizetype o = out.size();
            out.resize(o + s.size());
            encodeCp1252Into(s, out.data() + o);
        }
    };
    auto ecrireLigne = [&](QStringView s) {
        ecrireTexte(s);
        out.append("\r\n");
    };
    bool manqueFin = false;   // what was put last has no line end
    auto ecrireNeuves = [&](int i) {
        const auto it = d.avant.constFind(i);
        const bool avant = it != d.avant.constEnd() && !it->isEmpty();
        const bool nouvelles = i == placeNouvelles &&
                               std::any_of(d.nouvelles.begin(), d.nouvelles.end(), [](const Nouvelle& nv) { return !nv.retire; });
        if (!avant && !nouvelles) return;
        if (manqueFin) out.append("\r\n");
        manqueFin = false;
        if (avant)
            for (const QString& s : *it) ecrireLigne(s);
        if (!nouvelles) return;
        for (const Nouvelle& nv : d.nouvelles) {
            if (nv.retire) continue;
            out.append('[');
            ecrireTexte(nv.nom);
            out.append("]\r\n");
            for (const auto& [cle, valeur] : nv.cles) {
                ecrireTexte(cle);
                out.append('=');
                ecrireLigne(valeur);
            }
        }
    };
    bool retrait = false;
    for (int i = 0; i < d.n(); ++i) {
        ecrireNeuves(i);
        const Bloc& b = d.blocs[size_t(d.blocDeLigne[size_t(i)])];
        retrait = retrait || b.retire;
        const bool gardee = b.retire && b.garde >= 0 && i >= b.garde;   // a joined record's line
        if ((b.retire && !gardee) || d.etats[size_t(i)] == EtatLigne::Retiree) continue;
        if (d.etats[size_t(i)] == EtatLigne::Changee) {
            if (manqueFin) out.append("\r\n");
            ecrireLigne(d.contenus.value(i));
            manqueFin = false;
            continue;
        }
        const Ligne& l = d.lignes[size_t(i)];
        const qsizetype o0 = gardee && i == b.garde ? b.octetGarde : l.o0;
        if (convertir) {
            // From the line's own bytes: a byte that is no text stays that one byte.
            out.append(cp1252ToUtf8KeepingNonCharacters(QByteArrayView(d.octets).sliced(o0, l.o2 - o0)));
        } else {
            out.append(QByteArrayView(d.octets).sliced(o0, l.o2 - o0));
        }
        manqueFin = i == d.n() - 1 && d.sansFin;
    }
    ecrireNeuves(d.n());
    // A record removed at the end of the file: the lines before it end with one CR LF.
    for (const Bloc& b : d.blocs) retrait = retrait || b.retire;
    if (retrait && !manqueFin) {
        qsizetype fin = out.size();
        const qsizetype debut = enUtf8 ? 3 : 0;
        while (fin > debut && Est_Fin_De_Ligne(out[fin - 1])) --fin;
        out.truncate(fin);
        out.append("\r\n");
    }
    return out;
}

bool EcritureFiches::valider(QString* erreur) {
    auto echec = [&](const QString& pourquoi) {
        if (erreur) *erreur = pourquoi;
        return false;
    };
    if (!d_->lue) return echec(d_->erreur);
    if (!d_->change) return true;
    if (IniFile::lectureSeule(d_->chemin)) return echec(QStringLiteral("le fichier est en lecture seule."));
    if (!Remplacer_Fichier(d_->chemin, octets()))
        return echec(QStringLiteral("l'écriture du fichier a échoué (disque plein ou accès refusé)."));
    IniFile::compterEcriture();
    return true;
}

QString Question_Valeurs_Douteuses(const QString& nom, const DegatsFiche& degats,
                                   const std::vector<std::pair<QString, QString>>& ecritesCles, const QStringList& retirees,
                                   const FicheJointe& jointe) {
    quint32 ecrites = 0;
    auto ecrite = [&](const QString& cle) {
        if (const int k = Place_Cle_Table(cle.trimmed()); k >= 0) ecrites |= 1u << k;
    };
    for (const auto& v : ecritesCles) ecrite(v.first);
    for (const QString& cle : retirees) ecrite(cle);
    const auto& cles = Cles_Table();
    auto nommer = [&](quint32 bits) {
        QStringList l;
        for (int k = 0; k < kNombreClesTable; ++k)
            if (bits & (1u << k)) l << QStringLiteral("« ") + cles[size_t(k)] + QStringLiteral(" »");
        return l;
    };
    QStringList valeurs;
    if (degats.nomCoupe) valeurs << QStringLiteral("le nom de la substance");
    valeurs << nommer(degats.douteuses() & ecrites);
    if (valeurs.isEmpty()) return QString();
    QString q = QStringLiteral("Ces valeurs de la substance « ") + nom + QStringLiteral(" » n'ont pas pu être lues sûrement dans le fichier ") +
                kNomTableSubstances + QStringLiteral(" (illisibles, peut-être coupées, ou leur clé y figure deux fois) : ") +
                valeurs.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (jointe.existe()) {
        // Whose values they are: the record joined to this one lends its lines to the reading.
        q += QStringLiteral("\r\nLa ligne %1 du fichier (« ").arg(jointe.ligne) + jointe.texteLigne +
             QStringLiteral(" ») a perdu sa fin de ligne : la fiche « ") + jointe.nom +
             QStringLiteral(" » y commence, et ce qui précède son en-tête est la dernière valeur de « ") + nom + QStringLiteral(" ».");
        q += QStringLiteral(" Les lignes de « ") + jointe.nom + QStringLiteral(" » resteront telles qu'elles sont, et celles de « ") + nom +
             QStringLiteral(" » seront écrites au-dessus de la ligne %1.").arg(jointe.ligne);
        q += QStringLiteral("\r\nVoulez-vous enregistrer la substance ?");
        return q;
    }
    return q + QStringLiteral("\r\nElles seront enregistrées telles qu'elles sont affichées, à la place de ce que le fichier en garde. "
                              "Voulez-vous enregistrer la substance ?");
}

QString Message_Substance_Non_Enregistree(const QString& nom, const QString& raison) {
    return QStringLiteral("La substance « ") + nom + QStringLiteral(" » n'a pas été enregistrée : ") + raison;
}

QString Raison_Nom_Blancs() {
    return QStringLiteral("son nom n'est fait que de blancs (tabulations, espaces insécables), qui ne nomment aucune fiche du "
                          "fichier ") +
           kNomTableSubstances + QStringLiteral(".\r\nDonnez-lui un nom.");
}
