#include "transport/TableTransport.h"

#include "document/Outils_Texte.h"
#include "document/Etat.h"
#include "platform/ReserveTextes.h"
#include "platform/cp1252.h"
#include "platform/hachage.h"
#include "platform/TextesPartages.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "platform/Parallele.h"
#include "shell_services/Rubriques_Aide.h"
#include "substances/TableSubstances.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

namespace {

QStringList liste(std::initializer_list<const char*> textes) {
    QStringList l;
    for (const char* t : textes) l << QString::fromUtf8(t);
    return l;
}

template <size_t N>
std::array<QString, N> tableau(std::initializer_list<const char*> textes) {
    std::array<QString, N> a;
    size_t i = 0;
    for (const char* t : textes) a[i++] = QString::fromUtf8(t);
    return a;
}

QString joindreEntetes(const std::array<QString, kColonnesTransport>& e, bool barreFinale) {
    QStringList l(e.begin(), e.end() - 1);
    QString s = l.join(u'|');
    if (barreFinale) s += u'|';
    return s;
}

DescriptionTable route() {
    DescriptionTable d;
    d.mode = ModeTransport::Route;
    d.prefixe = QStringLiteral("ADR");
    d.fichier = QStringLiteral("ADR.clp");
    d.cles = tableau<13>({"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8", "Col9", "Col10", "Col11",
                          "Col12", "Col13"});
    d.entetes = tableau<15>({"<N° ONU (1)", "^Nom et description (2)", "^Classe (3a)", "^Code de classif.(3b)",
                             "^ Groupe d'emballage (4)", "^Etiquette(s) (5)", "^Disp. spéc. (6)", "^Qté lté (7a)",
                             "^Qté excep. (7b)", "^Embal. : Inst. embal. (8)", "^Embal. : Disp. spéc. (9a)",
                             "^Embal. : Embal. commun (9b)", "^Citernes : Instruc. transp. (10)",
                             "^Citernes : Disp. spéc. (11)", ""});
    d.chaineEntetes = joindreEntetes(d.entetes, true);
    d.largeurs = {900, 6000, 1500, 1800, 1500, 1500, 1500, 1800, 1800, 1800, 1800, 1800, 1800, 1800, 0};
    d.codes = tableau<14>({"1", "2", "3a", "3b", "4", "5", "6", "7a", "7b", "8", "9a", "9b", "10", "11"});
    d.classes = liste({"1", "2", "3", "4.1", "4.2", "4.3", "5.1", "5.2", "6.1", "6.2", "7", "8", "9"});
    d.colonneRepli = 3;
    d.colonneFin = 13;
    d.colonnesNom = {3, 4, 13};
    d.colonneRemplacement = 7;
    d.messageDesignation = QStringLiteral("Vous devez saisir la désignation exacte d'expédition.");
    d.titreFenetre = QStringLiteral(
        "ADR - Accord européen relatif au transport international des marchandises dangereuses par route");
    d.titreCadre = QStringLiteral("Modification des données  pour un n° ONU : ");
    d.rubriqueAide = kAideADR;
    d.largeurTwips = 15780;
    d.hauteurTwips = 9225;
    d.libelles = tableau<14>({"N° ONU (1) :", "Désignation exacte d'expédition (2) :", "Classe (3a) :",
                              "Code de classification (3b) :", "Groupe d'emballage (4) : ", "Etiquettes (5) :",
                              "Dispositions spéciales (6) : ", "Quantités limitées (7a) :", "Quantités exceptées (7b) :",
                              "Instructions d'emballage (8) :", "Dispositions spéciales (9a) :",
                              "Disp. pour emballage commun (9b) :", "Instructions transport (10)  :",
                              "Dispositions spéciales (11) :"});
    d.groupes = {{QString(), {2, 3, 4, 5, 6}},
                 {QStringLiteral("Quantités limitées et exceptées : "), {7, 8}},
                 {QStringLiteral("Emballage : "), {9, 10, 11}},
                 {QStringLiteral("Citernes et conteneurs :"), {12, 13}}};
    return d;
}

const QStringList kClassesDivisions = liste({"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "2.1", "2.2", "2.3", "3", "4.1",
                                             "4.2", "4.3", "5.1", "5.2", "6.1", "6.2", "7", "8", "9"});

DescriptionTable mer() {
    DescriptionTable d;
    d.mode = ModeTransport::Mer;
    d.prefixe = QStringLiteral("IMDG");
    d.fichier = QStringLiteral("IMDG.clp");
    d.cles = tableau<13>({"Description", "Code", "Etiquettes", "Groupe", "Dispositions", "QL", "QE", "EmbalInstruc",
                          "EmbalDispo", "GRVInstruc", "GRVDispo", "CiternInstruc", "CiternDispo"});
    d.entetes = tableau<15>({"<N° ONU (1)", "^Désignation officielle de transport (2)", "^Classe ou division (3)",
                             "^Risque(s) subsidiaire(s)(4)", "^Groupe d'emballage (5)", "^Disp. spéciales (6)",
                             "^Quantités limitées (7a)", "^Quantités exceptées (7b)", "^Embal. : Instructions (8)",
                             "^Embal. : Dispositions (9)", "^GRV : Instructions (10)", "^GRV : Dispositions (11)",
                             "^Citernes Instructions (13)", "^Citernes Dispositions (14)", ""});
    d.chaineEntetes = joindreEntetes(d.entetes, false);
    d.largeurs = {700, 6000, 1500, 1800, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1800, 1800, 0};
    d.codes = tableau<14>({"1", "2", "3", "4", "5", "6", "7a", "7b", "8", "9", "10", "11", "13", "14"});
    d.classes = kClassesDivisions;
    d.colonneRepli = 2;
    d.colonneFin = 13;
    d.colonnesNom = {2, 4, 13};
    d.colonneRemplacement = 7;
    d.messageDesignation = QStringLiteral("Vous devez saisir la désignation officielle de transport.");
    d.titreFenetre = QStringLiteral("IMDG - Code Maritime International des Marchandises Dangereuses");
    d.titreCadre = QStringLiteral("Modification des données  pour un n° ONU : ");
    d.rubriqueAide = kAideIMDG;
    d.largeurTwips = 15795;
    d.hauteurTwips = 9165;
    d.libelles = tableau<14>({"N° ONU (1) :", "Désignation officielle de transport (2) :", "Classe ou division (3) :",
                              "Risque(s) subsidiaire(s) (4) :", "Groupe d'emballage (5) : ", "Dispositions spéciales (6) :",
                              "Quantités limitées (7a) :", "Quantités exceptées (7b) :", "Instructions d'emballage (8) :",
                              "Dispositions spéciales (9) :", "Instructions (10) :", "Dispositions (11) :",
                              "Instructions (13)  :", "Dispositions (14) :"});
    d.groupes = {{QString(), {2, 3, 4, 5}},
                 {QStringLiteral("Quantités limitées et exceptées : "), {6, 7}},
                 {QStringLiteral("Emballage : "), {8, 9}},
                 {QStringLiteral("GRV :"), {10, 11}},
                 {QStringLiteral("Citernes et conteneurs :"), {12, 13}}};
    return d;
}

DescriptionTable air() {
    DescriptionTable d;
    d.mode = ModeTransport::Air;
    d.prefixe = QStringLiteral("IATA");
    d.fichier = QStringLiteral("IATA.clp");
    d.cles = tableau<13>({"ColB", "ColC", "ColD", "ColE", "ColF", "ColG", "ColH", "ColI", "ColJ", "ColK", "ColL", "ColM",
                          "ColN"});
    d.entetes = tableau<15>({"<N° ONU (A)", "^Désignation exacte d'expédition (B)", "^Cl. ou Div. (Ri. Sub) (C)",
                             "^Etiquette(s) (D)", "^Gr Em. (E)", "^EQ (F)", "^Qté lté : Inst. embal (G)",
                             "^Qté lté : Qté max (H)", "^Inst. embal. (I)", "^Qté max nette/colis (J)",
                             "^Cargo : Inst. embal (K)", "^Cargo : Qtémax nette/colis (L)", "^D.P (M)", "^IDC (N)", ""});
    d.chaineEntetes = joindreEntetes(d.entetes, true);
    d.largeurs = {900, 6000, 1500, 1800, 1500, 1500, 1500, 1800, 1800, 1800, 1800, 1800, 1800, 1800, 0};
    d.codes = tableau<14>({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"});
    d.classes = kClassesDivisions;
    d.colonneRepli = 2;
    d.colonneFin = 1;
    d.colonnesNom = {1, 2, 4};
    d.colonneRemplacement = 2;
    d.messageDesignation = QStringLiteral("Vous devez saisir la désignation officielle de transport.");
    d.titreFenetre = QStringLiteral(
        "IATA - Réglementation pour le transport des marchandises dangereuses dans le domaine aérien");
    d.titreCadre = QStringLiteral("IATA : ");
    d.rubriqueAide = kAideIATA;
    d.largeurTwips = 15870;
    d.hauteurTwips = 9675;
    d.libelles = tableau<14>({"N° ONU (A) :", "Désignation exacte d'expédition (B) :",
                              "Classe ou division (Risques subsidiaires) (C) : ", "Etiquette(s) (D) :",
                              "Groupe d'emballage (E) :", "Quantités exceptées (F) : ", "Instructions emballages (G) : ",
                              "Quantité max nette/colis (H) : ", "Instructions emballages (I) : ",
                              "Quantité max nette/colis (J) : ", "Instructions emballages (K) : ",
                              "Quantité max nette/colis (L) : ", "D.P.  (M) :", "Code IDC (N) :"});
    // The second and third lines, then the frame "Quantité limitée" inside the frame of the
    // passenger aircraft, the cargo aircraft's frame and two fields at their right.
    d.groupes = {{QString(), {2, 3}, true},
                 {QString(), {4, 5}, true},
                 {QStringLiteral("Quantité limitée"), {6, 7}, false, 3},
                 {QStringLiteral("Avion passagers et cargo : "), {8, 9}},
                 {QStringLiteral("Avion cargo seulement : "), {10, 11}},
                 {QString(), {12, 13}}};
    return d;
}

QString champ(VueLigneTransport c, int i) { return i < int(c.size()) ? c[size_t(i)] : QString(); }

}  // namespace

const DescriptionTable& Description_Table(ModeTransport mode) {
    static const DescriptionTable t[3] = {route(), mer(), air()};
    return t[int(mode)];
}

QString Chemin_Table(ModeTransport mode) { return Chemin_Donnees + Description_Table(mode).fichier; }

namespace {

// What a part's reading found besides its rows: its damaged lines (numbered from the part's
// first line, rows from the part's first row), its number of lines, and how its text ends.
struct FinPartie {
    std::vector<DegatTransport> degats;
    int lignes = 0;
    bool sansFinDeLigne = false;
    QString derniere;                  // the section name of the part's last entry
    int champsDerniere = kClesTransport;
    int ligneDerniere = 0;             // its header line
    int rangeeCoupee = -1, colonneCoupee = -1;
    std::vector<LectureTransport::ValeurDouteuse> douteuses;   // rows from the part's first row
    std::vector<quint64> haches;       // the hash of each row's header name
    std::vector<QStringView> noms;     // that name, in the part's text (alive while the part is read)
    std::vector<int> entetesAutres;    // rows (from the part's first) whose header bears another name
    std::vector<std::pair<int, QString>> entetesEcrits;   // rows whose header is not their values' name to the letter
};

// Whether the section name the values of an entry make (Nom_Section_Transport) is `nom`, to
// the letter.
bool nomSectionEst(ModeTransport mode, VueLigneTransport champs, QStringView nom);

// Whether a value holds the line of key `cle`: the key, blanks, "=" (letter case aside), a
// line whose end was lost joined to the value.
bool tientLigneDeCle(QStringView valeur, QStringView cle) {
    for (qsizetype p = valeur.indexOf(cle, 0, Qt::CaseInsensitive); p >= 0;
         p = valeur.indexOf(cle, p + 1, Qt::CaseInsensitive)) {
        qsizetype q = p + cle.size();
        while (q < valeur.size() && (valeur[q] == u' ' || valeur[q] == u'\t')) ++q;
        if (q < valeur.size() && valeur[q] == u'=') return true;
    }
    return false;
}

}  // namespace

bool Entete_Abime_Transport(QStringView ligne, QString* nom) {
    if (IniFile::Entete_Abime(ligne, nom)) return true;
    if (Prochain_Non_Texte(ligne) >= ligne.size()) return false;
    // A line that opens with "[" once the damage is set aside, without its "]": the damage
    // may have taken the header's end.
    qsizetype i = 0;
    while (i < ligne.size() && (Est_Non_Texte(ligne[i].unicode()) || ligne[i] == u' ' || ligne[i] == u'\t')) ++i;
    if (i >= ligne.size() || ligne[i] != u'[') return false;
    if (nom) {
        QString n;
        for (QChar c : ligne.mid(i + 1))
            if (!Est_Non_Texte(c.unicode())) n.append(c);
        *nom = n.trimmed();
    }
    return true;
}

namespace {

// A section's line (a header that has its "]").
bool ligneDeSection(QStringView ligne) {
    QStringView nom;
    return IniFile::nomSection(ligne, nom);
}

qsizetype debutDeLigne(QStringView t, qsizetype p) {
    while (p > 0 && !Est_Fin_De_Ligne(t[p - 1])) --p;
    return p;
}
qsizetype finDeLigne(QStringView t, qsizetype p) {
    while (p < t.size() && !Est_Fin_De_Ligne(t[p])) ++p;
    return p;
}
// The key of a key line (its text before its first "=", trimmed); empty for a line that is
// none (no "=", a header, a comment).
QStringView cleDeLigne(QStringView l) {
    qsizetype b = 0;
    while (b < l.size() && (l[b] == u' ' || l[b] == u'\t')) ++b;
    if (b >= l.size() || l[b] == u'[' || l[b] == u';') return {};
    const qsizetype eg = l.indexOf(u'=', b);
    return eg < 0 ? QStringView() : l.sliced(b, eg - b).trimmed();
}
// Whether a line ends with "]" (blanks aside): the one test made on every key line before
// looking for a header joined to it.
bool finitParCrochet(QStringView l) {
    qsizetype f = l.size();
    while (f > 0 && (l[f - 1] == u' ' || l[f - 1] == u'\t')) --f;
    return f > 0 && l[f - 1] == u']';
}

// Where the header of another entry stands that a lost line end joined to the line starting
// at `debut` ("CiternDispo=ÉTHANOL[1170-III-TP1]"): the line is a key line and ends with "]";
// a "[" after its "=" opens a header whose name is an entry's (it holds a "-"), and the lines
// after it, up to the next header, hold a key line whose key stands already in the entry, from
// its header down to this line (the joined entry's keys follow: its designation first, or the
// next one when the entry before lacks that key). The header is the last one after the "="
// that ends the line with its own "]" (a value may hold brackets); when none does (a hand-made
// name holding brackets), the first one. -1 when the line holds none: a value that only ends
// with brackets, followed by keys its entry does not hold yet, or by a header, is a value. The
// reading and the writes take the same lines for joined headers, from the text alone.
qsizetype enteteJoint(QStringView t, qsizetype debut, QString* nom = nullptr) {
    const qsizetype f = finDeLigne(t, debut);
    const QStringView ligne = t.sliced(debut, f - debut);
    if (!finitParCrochet(ligne)) return -1;
    const QStringView cle = cleDeLigne(ligne);
    if (cle.isEmpty()) return -1;
    const qsizetype egal = ligne.indexOf(u'=');
    qsizetype premier = -1, dernierNet = -1;
    QStringView nomPremier, nomNet;
    for (qsizetype p = ligne.indexOf(u'[', egal + 1); p >= 0; p = ligne.indexOf(u'[', p + 1)) {
        QStringView n;
        if (!IniFile::nomSection(ligne.sliced(p), n) || !n.contains(u'-')) continue;
        if (premier < 0) premier = p, nomPremier = n;
        if (ligne.indexOf(u']', p) == ligne.lastIndexOf(u']')) dernierNet = p, nomNet = n;
    }
    if (premier < 0) return -1;
    // A header: a line opening with "[" (blanks before it aside), or a damaged one.
    const auto entete = [](QStringView l) {
        qsizetype b = 0;
        while (b < l.size() && (l[b] == u' ' || l[b] == u'\t')) ++b;
        return (b < l.size() && l[b] == u'[') || (Prochain_Non_Texte(l) < l.size() && Entete_Abime_Transport(l));
    };
    // The keys of the entry, from its header down to this line.
    QVarLengthArray<QStringView, 16> tenues{cle};
    for (qsizetype p = debut;;) {
        qsizetype q = p;
        while (q > 0 && Est_Fin_De_Ligne(t[q - 1])) --q;
        if (q == 0) break;
        p = debutDeLigne(t, q);
        const QStringView l = t.sliced(p, q - p);
        if (entete(l)) break;
        if (const QStringView k = cleDeLigne(l); !k.isEmpty()) tenues.append(k);
    }
    // The lines after it, up to the next header (a few entries' length at the most).
    qsizetype s = f;
    for (int n = 0; n < 4 * kClesTransport; ++n) {
        while (s < t.size() && Est_Fin_De_Ligne(t[s])) ++s;
        if (s >= t.size()) break;
        const qsizetype fs = finDeLigne(t, s);
        const QStringView l = t.sliced(s, fs - s);
        if (entete(l)) break;
        if (const QStringView k = cleDeLigne(l); !k.isEmpty())
            for (const QStringView x : tenues)
                if (Textes_Egaux_Sans_Casse(x, k)) {
                    if (nom) *nom = (dernierNet >= 0 ? nomNet : nomPremier).toString();
                    return debut + (dernierNet >= 0 ? dernierNet : premier);
                }
        s = fs;
    }
    return -1;
}

// True for a line that opens an entry, a row of the reading: a section's line that damage did
// not touch.
bool ouvreUneRangee(QStringView ligne) { return Prochain_Non_Texte(ligne) >= ligne.size() && ligneDeSection(ligne); }

// The rows of a part of a table's text that begins with a section's line (or is the whole
// text), into `rangees` and `sections`; `avance` is told every 500 lines how far into the
// part the reading is.
void lirePartie(QStringView texte, const DescriptionTable& d, bool avecSections, RangeesEnParties<QString>::Partie& rangees,
                std::vector<QString>& sections, const std::function<void(qsizetype)>& avance, FinPartie& fin) {
    // The lines are looked at in place in the decoded text, one after the other; only names
    // and values are copied.
    CurseurLignes curseur(texte);
    std::array<bool, kColonnesTransport> vues{};
    // The values kept side by side in one buffer; a line holds its value and more (the key
    // and "=", the brackets of a name), so the text's length is room enough.
    ReserveTextes reserve(texte.size());
    std::array<TextesPartages, kColonnesTransport> partages;   // the values of each column
    for (TextesPartages& p : partages) p.garderDans(&reserve);
    int suivante = 0;   // the index in d.cles of the key expected next
    QString* courante = nullptr;   // the texts of the row being read
    QStringView ligne;
    qsizetype eg = -1;   // the line's first "=", found with its end
    // Damaged lines (bytes that are not text) are found in one pass over the text besides.
    VeilleNonTexte veille(texte);
    QStringView nomCourante;       // the section line of the row being read
    int ligneCourante = 0;         // its line
    bool omise = false;            // in an entry left out for its damaged header
    int colonnePrecedente = -1;    // the column the line before set, when it was a key line
    int numero = 0;
    auto rangee = [&] { return courante ? int(rangees.nombre()) - 1 : -1; };
    auto nomEntree = [&] { return courante ? IniFile::nomSection(nomCourante) : QString(); };
    auto degat = [&](DegatTransport::Sorte sorte, int colonne) {
        fin.degats.push_back({sorte, numero, nomEntree(), colonne, rangee(), courante ? numero - ligneCourante : -1, QString()});
    };
    auto champs = [&] { return int(std::count(vues.begin() + 1, vues.begin() + 1 + kClesTransport, true)); };
    // The line that set each value of the entry, and the first line of a key that stands twice
    // in it (0: none).
    std::array<int, kColonnesTransport> ligneDe{};
    int premierDouble = 0;
    // The values not sure of the entry being closed. In an entry short of keys (`court`): each
    // key missing, and each value that holds a missing key's line. In an entry where a key
    // stands twice: every value read from that key's first line down (the lines after it may
    // be another entry's, its header lost among them: which of the key's lines is this entry's,
    // and which values are, cannot be told).
    auto douter = [&](bool court) {
        std::array<bool, kColonnesTransport> douteuse{};
        if (premierDouble > 0)
            for (int c = 1; c <= kClesTransport; ++c) douteuse[size_t(c)] = vues[size_t(c)] && ligneDe[size_t(c)] >= premierDouble;
        for (int c = 1; c <= kClesTransport && court; ++c) {
            if (vues[size_t(c)]) continue;
            douteuse[size_t(c)] = true;
            for (int v = 1; v <= kClesTransport; ++v)
                if (vues[size_t(v)] && !douteuse[size_t(v)] && tientLigneDeCle(courante[v], d.cles[size_t(c - 1)]))
                    douteuse[size_t(v)] = true;
        }
        for (int c = 1; c <= kClesTransport; ++c)
            if (douteuse[size_t(c)]) fin.douteuses.push_back({rangee(), c});
    };
    // An entry that a header ends: told when it holds fewer than its keys. (The part's last
    // entry is told by the caller: the part after may go on with it, or the file ends there.)
    auto fermer = [&] {
        if (!courante) return;
        const int n = champs();
        if (n < kClesTransport) fin.degats.push_back({DegatTransport::Sorte::ChampsManquants, ligneCourante, nomEntree(), n, rangee()});
        douter(n < kClesTransport);
    };
    for (qsizetype i = 0; curseur.suivante(ligne, &eg); ++i) {
        ++numero;
        if (avance && i % 500 == 0) avance(ligne.data() - texte.data());
        qsizetype premier = 0;
        while (premier < ligne.size() && (ligne[premier] == u' ' || ligne[premier] == u'\t')) ++premier;
        const int avant = colonnePrecedente;
        colonnePrecedente = -1;
        if (veille.abimee(ligne)) {
            if (QString nom; Entete_Abime_Transport(ligne, &nom)) {
                // A damaged header: neither its UN number nor its name can be trusted; the
                // entry is left out, up to the next header, and named as it reads.
                fermer();
                courante = nullptr;
                omise = true;
                fin.degats.push_back({DegatTransport::Sorte::EntreeOmise, numero, nom, -1, -1});
                continue;
            }
            if (omise) continue;
            int c = -1;
            if (courante && eg >= 0) {
                const QStringView cle = ligne.left(eg).trimmed();
                for (int k = 0; k < kClesTransport && c < 0; ++k)
                    if (Textes_Egaux_Sans_Casse(cle, d.cles[size_t(k)])) c = k + 1;
            }
            // The key the line names once its damage is set aside, when the entry lacks it: the
            // line is that key's line (its value alone is not sure, and a save puts the key back
            // there); the line before ended with its own line end and reads as written.
            int nommee = -1;
            if (courante && eg >= 0 && c < 0) {
                QString cle;
                for (const QChar x : ligne.left(eg))
                    if (!Est_Non_Texte(x.unicode())) cle.append(x);
                for (int k = 0; k < kClesTransport && nommee < 0; ++k)
                    if (Textes_Egaux_Sans_Casse(QStringView(cle).trimmed(), d.cles[size_t(k)]) && !vues[size_t(k + 1)]) nommee = k + 1;
            }
            if (const int k = c >= 0 && !vues[size_t(c)] ? c : nommee; k >= 1) {
                vues[size_t(k)] = true;
                ligneDe[size_t(k)] = numero;
                courante[k] = QString();
                degat(DegatTransport::Sorte::ValeurVidee, k);
                fin.degats.back().cleNommee = nommee;
            } else if (Trace_De_Coupe_Seule(texte, ligne)) {
                // The first bytes of a letter a cut went through, at the very end: they hold no
                // line end and stand for no value, so every value before reads as written; the
                // cut tells them.
            } else if (courante && avant >= 0) {
                // Damaged bytes holding a line end cut the value before them: it may end with
                // a part of them, and is left empty too.
                courante[avant] = QString();
                degat(DegatTransport::Sorte::ValeurVidee, avant);
            } else {
                degat(DegatTransport::Sorte::LigneIgnoree, -1);
            }
            continue;
        }
        QStringView nom;
        if (premier < ligne.size() && ligne[premier] == u'[' && !IniFile::nomSection(ligne, nom)) {
            // A header without its "]": the entry it opened cannot be read, and its lines are
            // no part of the entry before. Told, unless it is the last line of a file cut short
            // (told as cut).
            fermer();
            courante = nullptr;
            omise = true;
            if (curseur.position() < texte.size() || !Fin_Sans_Fin_De_Ligne(texte))
                fin.degats.push_back({DegatTransport::Sorte::EntreeOmise, numero, ligne.mid(premier + 1).trimmed().toString(), -1, -1});
            continue;
        }
        if (premier < ligne.size() && ligne[premier] == u'[') {
            // (A row opens here exactly where ouvreUneRangee says one does.)
            fermer();
            omise = false;
            nomCourante = ligne;
            ligneCourante = numero;
            courante = rangees.ajouter();
            // The UN number: the name before its first "-", blanks (Chr(32)) off both ends.
            const qsizetype tiret = nom.indexOf(u'-');
            courante[0] = partages[0].texte(Trim(tiret < 0 ? nom : nom.left(tiret)));
            if (avecSections) sections.push_back(IniFile::nomSection(ligne));
            fin.haches.push_back(Hache_Nom_Transport(nom));
            fin.noms.push_back(nom);
            vues.fill(false);
            premierDouble = 0;
            suivante = 0;
            continue;
        }
        if (!courante) continue;
        if (eg < 0) continue;
        // (Trimmed without a call where no blank ends it, as every key the program writes.)
        const QStringView avantEgal = ligne.left(eg);
        const QStringView cle = avantEgal.isEmpty() || (!avantEgal.front().isSpace() && !avantEgal.back().isSpace())
                                    ? avantEgal : avantEgal.trimmed();
        // The keys of a table differ without letter case, so at most one matches. A section
        // written by the program holds them in order, spelled as the table spells them: the
        // one after the last found is tried first, spelled so, before comparing without case.
        int c = -1;
        if (suivante < kClesTransport && Textes_Egaux(cle, d.cles[size_t(suivante)])) c = suivante + 1;
        for (int k = 0; k < kClesTransport && c < 0; ++k)
            if (Textes_Egaux_Sans_Casse(cle, d.cles[size_t(k)])) c = k + 1;
        suivante = c < 0 ? suivante : c;
        // The header of the next entry joined to this line by a lost line end: the value
        // holding it is not sure, and the joined entry's lines are none of this entry's.
        if (finitParCrochet(ligne)) {
            QString joint;
            if (enteteJoint(texte, ligne.data() - texte.data(), &joint) >= 0) {
                int colonne = -1;
                if (c >= 0 && !vues[size_t(c)]) {
                    vues[size_t(c)] = true;
                    ligneDe[size_t(c)] = numero;
                    courante[c] = partages[size_t(c)].texte(Trim(ligne.mid(eg + 1)));
                    colonne = c;
                }
                fin.degats.push_back({DegatTransport::Sorte::EnteteJoint, numero, nomEntree(), colonne, rangee(),
                                      numero - ligneCourante, joint});
                fermer();
                courante = nullptr;
                omise = true;
                continue;
            }
        }
        if (c < 0) continue;
        if (vues[size_t(c)]) {
            // The first line of a key is the one read and written: a second is told.
            degat(DegatTransport::Sorte::CleDouble, c);
            if (premierDouble == 0 || ligneDe[size_t(c)] < premierDouble) premierDouble = ligneDe[size_t(c)];
            continue;
        }
        vues[size_t(c)] = true;
        ligneDe[size_t(c)] = numero;
        courante[c] = partages[size_t(c)].texte(Trim(ligne.mid(eg + 1)));
        colonnePrecedente = c;
    }
    fin.lignes = numero;
    fin.sansFinDeLigne = Fin_Sans_Fin_De_Ligne(texte);
    if (courante) {
        fin.derniere = IniFile::nomSection(nomCourante);
        fin.champsDerniere = champs();
        fin.ligneDerniere = ligneCourante;
        douter(fin.champsDerniere < kClesTransport);
        // The last line, without its line end, set this value: it may be cut.
        if (fin.sansFinDeLigne && colonnePrecedente >= 0) {
            fin.rangeeCoupee = rangee();
            fin.colonneCoupee = colonnePrecedente;
        }
    }
}

// Where the parts of a long text (its characters, or its Windows-1252 bytes: one byte a
// character) begin: at about equal distances, each at a line that opens with "[" and is a
// section's line, which ends the entry before it whatever it held, so that a part reads as
// the whole text reads there. The text's length closes the list.
bool ligneDeSection(QByteArrayView ligne) { return ligneDeSection(decodeCp1252Table(ligne)); }

template <typename Texte>
std::vector<qsizetype> debutsParties(const Texte& texte, int parts) {
    return Debuts_Parties(texte, parts, u'[', [&](qsizetype p) {
        qsizetype fin = p;
        while (fin < texte.size() && !Est_Fin_De_Ligne(texte[fin])) ++fin;
        return ligneDeSection(texte.sliced(p, fin - p));
    });
}

// The rows of a table's text, given as the parts that begin at `debuts` (the text's length
// closing the list), `taille` characters in all: part k is partie(k, tampon), a view valid
// while `tampon` lives, made on that part's thread.
LectureTransport lireParties(ModeTransport mode, const std::vector<qsizetype>& debuts, qsizetype taille,
                             const std::function<QStringView(size_t, QString&)>& partie,
                             const std::function<void(int, int)>& avancement, bool avecSections,
                             const std::function<void(QString*)>& finirRangee) {
    LectureTransport res;
    const auto& d = Description_Table(mode);
    const size_t n = debuts.size() - 1;
    std::vector<std::vector<QString>> sections(n);
    // The progress in characters, in a unit that keeps both figures in an int: how far every
    // part has gone, told to `avancement` on this thread only.
    const qsizetype unite = taille / (1 << 30) + 1;
    const int total = int(taille / unite);
    std::vector<std::atomic<qsizetype>> lus(n);
    std::vector<FinPartie> fins(n);
    std::vector<int> nombres(n);
    res.cellules = Lire_Rangees_En_Parties(n, size_t(kColonnesTransport), size_t(kColonnesTransport), partie, ouvreUneRangee,
                                           [&](size_t k, QStringView texte, RangeesEnParties<QString>::Partie& rangees) {
        std::function<void(qsizetype)> avance;
        if (avancement)
            avance = [&, k](qsizetype fait) {
                lus[k].store(fait, std::memory_order_relaxed);
                if (k != 0) return;
                qsizetype somme = 0;
                for (const auto& l : lus) somme += l.load(std::memory_order_relaxed);
                avancement(int(somme / unite), total);
            };
        lirePartie(texte, d, avecSections, rangees, sections[k], avance, fins[k]);
        nombres[k] = int(rangees.nombre());
        // (No row changes once its part is read: the rows are whole.)
        if (finirRangee)
            for (size_t r = 0; r < rangees.nombre(); ++r) finirRangee(rangees.rangee(r));
        // The rows whose header bears another name than their values make (a header written by
        // hand): no write of theirs can find their entry by that name.
        // (A header that bears the very name, most of them, is told so without making the name.)
        for (size_t r = 0; r < rangees.nombre() && r < fins[k].haches.size(); ++r) {
            const VueLigneTransport valeurs(rangees.rangee(r), size_t(kColonnesTransport));
            if (nomSectionEst(mode, valeurs, fins[k].noms[r])) continue;
            fins[k].entetesEcrits.emplace_back(int(r), fins[k].noms[r].toString());
            if (Hache_Nom_Transport(Nom_Section_Transport(mode, valeurs)) != fins[k].haches[r])
                fins[k].entetesAutres.push_back(int(r));
        }
    });
    // The damaged lines numbered in the whole text (a part begins at a line), the rows in
    // the whole reading. The last entry of a part is ended by the next part's first header:
    // told here when it holds fewer than its keys (the file's last one is told as cut).
    int avant = 0;
    int rangees = 0;
    for (size_t k = 0; k < n; ++k) {
        FinPartie& f = fins[k];
        // An entry short of keys is told as such wherever it stands, the file's last one too when
        // the file ends with its line end (a reading cannot tell that anything followed it); the
        // last one of a file that stops inside its last line is told with the cut.
        if (f.champsDerniere < kClesTransport && (k + 1 < n || !f.sansFinDeLigne))
            f.degats.push_back({DegatTransport::Sorte::ChampsManquants, f.ligneDerniere, f.derniere, f.champsDerniere,
                                nombres[k] - 1});
        for (DegatTransport& g : f.degats) {
            g.ligne += avant;
            if (g.rangee >= 0) g.rangee += rangees;
            res.degats.push_back(std::move(g));
        }
        for (const LectureTransport::ValeurDouteuse& v : f.douteuses) res.douteuses.push_back({v.rangee + rangees, v.colonne});
        for (const int r : f.entetesAutres) res.entetesAutres.push_back(r + rangees);
        for (auto& [r, nom] : f.entetesEcrits) res.entetesEcrits.emplace_back(r + rangees, std::move(nom));
        avant += f.lignes;
        rangees += nombres[k];
    }
    if (n > 0) {
        const FinPartie& f = fins.back();
        res.sansFinDeLigne = f.sansFinDeLigne;
        res.ligneFin = avant;
        res.derniere = f.derniere;
        res.champsDerniere = f.champsDerniere;
        if (f.ligneDerniere > 0) res.rangeeDerniere = rangees - 1;
        if (f.rangeeCoupee >= 0) {
            res.rangeeCoupee = rangees - nombres[n - 1] + f.rangeeCoupee;
            res.colonneCoupee = f.colonneCoupee;
        }
    }
    // An entry short of keys is told at its header line, once its end was seen.
    std::stable_sort(res.degats.begin(), res.degats.end(),
                     [](const DegatTransport& a, const DegatTransport& b) { return a.ligne < b.ligne; });
    if (avecSections) res.sections = Mettre_Bout_A_Bout(sections);
    {
        std::vector<std::vector<quint64>> haches(n);
        for (size_t k = 0; k < n; ++k) haches[k] = std::move(fins[k].haches);
        res.hachesNoms = Mettre_Bout_A_Bout(haches);
    }
    if (avancement) avancement(total, total);
    return res;
}

constexpr qsizetype kPartieMin = 256 * 1024;

// The rows of a table's decoded text, in `parties` parts at most when given (see
// Lire_Texte_Transport).
LectureTransport lireTexte(ModeTransport mode, const QString& texte, const std::function<void(int, int)>& avancement,
                           bool avecSections, int parties, const std::function<void(QString*)>& finirRangee) {
    const std::vector<qsizetype> debuts = debutsParties(texte, parties > 0 ? parties : Nombre_Parties(texte.size(), kPartieMin));
    return lireParties(mode, debuts, texte.size(), [&](size_t k, QString&) {
        return QStringView(texte).sliced(debuts[k], debuts[k + 1] - debuts[k]);
    }, avancement, avecSections, finirRangee);
}

}  // namespace

LectureTransport Lire_Table_Transport(ModeTransport mode, const QString& chemin,
                                      const std::function<void(int, int)>& avancement, bool avecSections,
                                      const std::function<void(QString*)>& finirRangee) {
    LectureTransport res;
    if (!QFileInfo::exists(chemin)) return res;
    QByteArray octets;
    QString erreur;
    if (!Lire_Octets_Fichier_Table(chemin, octets, &erreur)) {
        res.numeroErreur = 75;
        res.texteErreur = erreur;
        return res;
    }
    if (isUtf8DataFile(octets)) return lireTexte(mode, decodeTableFile(octets), avancement, avecSections, 0, finirRangee);
    // Windows-1252, one byte a character: the file is cut into parts on its bytes, and each
    // part decoded on its own thread (the five bytes the code page gives no character as bytes
    // that are no text, as decodeTableFile gives them).
    const std::vector<qsizetype> debuts = debutsParties(octets, Nombre_Parties(octets.size(), kPartieMin));
    return lireParties(mode, debuts, octets.size(), [&](size_t k, QString& tampon) {
        tampon = decodeCp1252Table(QByteArrayView(octets).sliced(debuts[k], debuts[k + 1] - debuts[k]));
        return QStringView(tampon);
    }, avancement, avecSections, finirRangee);
}

LectureTransport Lire_Texte_Transport(ModeTransport mode, const QString& texte, const std::function<void(int, int)>& avancement,
                                      bool avecSections, int parties) {
    return lireTexte(mode, texte, avancement, avecSections, parties, {});
}

std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU) {
    return Entrees_Transport_ONU(mode, numeroONU, Chemin_Table(mode));
}

std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU, const QString& chemin) {
    int numero = 0;
    QString texte;
    return Entrees_Transport_ONU(mode, numeroONU, chemin, numero, texte);
}

std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU, const QString& chemin,
                                                   int& numeroErreur, QString& texteErreur, QString* degats,
                                                   QStringList* jointes, QStringList* abimees) {
    if (degats) degats->clear();
    if (jointes) jointes->clear();
    if (abimees) abimees->clear();
    std::vector<EntreeTransport> res;
    numeroErreur = 0;
    texteErreur.clear();
    const QString un = Trim(numeroONU);
    if (un.isEmpty()) return res;
    const QString debut = un + u'-';
    LectureTransport l = Lire_Table_Transport(mode, chemin);
    numeroErreur = l.numeroErreur;
    texteErreur = l.texteErreur;
    if (degats) *degats = Message_Degats_Transport(mode, l);
    if (jointes)
        for (const DegatTransport& g : l.degats)
            if (g.sorte == DegatTransport::Sorte::EnteteJoint && g.autre.startsWith(debut, Qt::CaseInsensitive)) *jointes << g.autre;
    if (abimees)
        for (const DegatTransport& g : l.degats)
            if (g.sorte == DegatTransport::Sorte::EntreeOmise && g.entree.startsWith(debut, Qt::CaseInsensitive)) *abimees << g.entree;
    for (size_t i = 0; i < l.nombre(); ++i) {
        if (!l.sections[i].startsWith(debut, Qt::CaseInsensitive)) continue;
        EntreeTransport e;
        e.section = l.sections[i];
        for (int c = 1; c <= kClesTransport; ++c) e.valeurs[size_t(c - 1)] = l.ligne(i)[size_t(c)];
        if (int(i) == l.rangeeCoupee && l.colonneCoupee >= 1) {
            e.coupee = l.colonneCoupee - 1;
            e.valeurs[size_t(e.coupee)] = QString();
        }
        // Every other value not read sure: left empty too, and named.
        if (l.celluleAbimee(i, -1)) {
            for (const DegatTransport& g : l.degats)
                if (g.sorte == DegatTransport::Sorte::EnteteJoint && g.rangee == int(i) && g.colonne >= 1) {
                    e.jointe = g.colonne - 1;
                    e.enteteJoint = g.autre;
                }
            for (int c = 1; c <= kClesTransport; ++c)
                if (c - 1 != e.coupee && l.celluleAbimee(i, c)) {
                    e.douteuses.push_back(c - 1);
                    e.valeurs[size_t(c - 1)] = QString();
                }
        }
        res.push_back(std::move(e));
    }
    return res;
}

bool LectureTransport::celluleAbimee(size_t rangee, int colonne) const {
    const int r = int(rangee);
    if (r == rangeeCoupee && (colonne < 0 || colonne == colonneCoupee)) return true;
    // An entry short of keys (the file was cut in it, or a line or a line end was lost): its
    // keys missing and the values holding their lines.
    const auto premiere = std::lower_bound(douteuses.begin(), douteuses.end(), r,
                                           [](const ValeurDouteuse& v, int x) { return v.rangee < x; });
    for (auto v = premiere; v != douteuses.end() && v->rangee == r; ++v)
        if (colonne < 0 || v->colonne == colonne) return true;
    for (const DegatTransport& g : degats) {
        if (g.rangee != r) continue;
        switch (g.sorte) {
        case DegatTransport::Sorte::ValeurVidee:
            if (colonne < 0 || g.colonne == colonne) return true;
            break;
        // A damaged line that holds no known key: which value it was is not known, so no
        // value of the entry is sure.
        case DegatTransport::Sorte::LigneIgnoree:
            return true;
        // The value that holds the header of the entry after it.
        case DegatTransport::Sorte::EnteteJoint:
            if (g.colonne >= 1 && (colonne < 0 || g.colonne == colonne)) return true;
            break;
        case DegatTransport::Sorte::ChampsManquants:   // its values not sure are in `douteuses`
        case DegatTransport::Sorte::EntreeOmise:
        case DegatTransport::Sorte::CleDouble:
            break;
        }
    }
    return false;
}

namespace {
QString libelleChamp(const DescriptionTable& d, int colonne) {
    QString l = d.libelles[size_t(colonne)].trimmed();
    while (l.endsWith(u':') || l.endsWith(u' ')) l.chop(1);
    return l;
}
}  // namespace

QString Libelle_Champ_Transport(ModeTransport mode, int colonne) { return libelleChamp(Description_Table(mode), colonne); }

namespace {
// One line of what a reading found damaged, as the message that tells it words it.
QString texteDegat(const DescriptionTable& d, const DegatTransport& g) {
    QString t = QStringLiteral("ligne %1").arg(g.ligne);
    if (!g.entree.isEmpty()) t += QStringLiteral(", entrée « ") + g.entree + QStringLiteral(" »");
    switch (g.sorte) {
    case DegatTransport::Sorte::EntreeOmise:
        t += QStringLiteral(" : en-tête d'entrée illisible, l'entrée est laissée de côté");
        break;
    case DegatTransport::Sorte::ValeurVidee:
        t += QStringLiteral(" : la valeur « ") + libelleChamp(d, g.colonne) + QStringLiteral(" » est laissée vide");
        break;
    case DegatTransport::Sorte::LigneIgnoree:
        t += QStringLiteral(" : ligne ignorée");
        break;
    case DegatTransport::Sorte::ChampsManquants:
        t += QStringLiteral(" : l'entrée n'a que %1 de ses %2 champs, les autres sont laissés vides")
                 .arg(g.colonne)
                 .arg(kClesTransport);
        break;
    case DegatTransport::Sorte::CleDouble:
        t += QStringLiteral(" : le champ « ") + libelleChamp(d, g.colonne) +
             QStringLiteral(" » figure deux fois : sa première valeur est montrée, et les valeurs lues depuis sa "
                            "première ligne ne sont pas sûres");
        break;
    case DegatTransport::Sorte::EnteteJoint:
        t += (g.colonne >= 1 ? QStringLiteral(" : la valeur « ") + libelleChamp(d, g.colonne) + QStringLiteral(" »")
                             : QStringLiteral(" : la ligne")) +
             QStringLiteral(" se termine par l'en-tête « [") + g.autre +
             QStringLiteral("] » d'une autre entrée (une fin de ligne perdue)") +
             (g.colonne >= 1 ? QStringLiteral(" : elle n'est pas sûre") : QString()) + QStringLiteral(", l'entrée « ") +
             g.autre + QStringLiteral(" » est laissée de côté");
        break;
    }
    return t;
}
}  // namespace

QString Message_Degats_Transport(ModeTransport mode, const LectureTransport& l) {
    const auto& d = Description_Table(mode);
    QStringList parties;
    if (!l.degats.empty()) {
        QStringList lignes;
        constexpr size_t kMontres = 20;
        bool octets = false;
        for (const DegatTransport& g : l.degats)
            octets = octets || (g.sorte != DegatTransport::Sorte::ChampsManquants && g.sorte != DegatTransport::Sorte::CleDouble &&
                                g.sorte != DegatTransport::Sorte::EnteteJoint);
        for (size_t i = 0; i < l.degats.size() && i < kMontres; ++i) lignes << texteDegat(d, l.degats[i]);
        if (l.degats.size() > kMontres) lignes << QStringLiteral("... et %1 autres lignes.").arg(l.degats.size() - kMontres);
        parties << QStringLiteral("Le fichier ") + d.fichier +
                       (octets ? QStringLiteral(" est endommagé : des lignes contiennent des octets qui ne sont pas du texte.\r\n")
                               : QStringLiteral(" est endommagé :\r\n")) +
                       lignes.join(QStringLiteral("\r\n"));
    }
    if (l.coupee()) {
        QString t = QStringLiteral("Le fichier ") + d.fichier + QStringLiteral(" semble coupé :");
        if (l.sansFinDeLigne) t += QStringLiteral(" il s'arrête au milieu de sa ligne %1").arg(l.ligneFin);
        if (l.champsDerniere < kClesTransport) {
            if (l.sansFinDeLigne) t += QStringLiteral(" et");
            t += QStringLiteral(" sa dernière entrée « ") + l.derniere +
                 QStringLiteral(" » n'a que %1 de ses %2 champs").arg(l.champsDerniere).arg(kClesTransport);
        } else if (!l.derniere.isEmpty()) {
            t += QStringLiteral(", après l'entrée « ") + l.derniere + QStringLiteral(" »");
        }
        t += QStringLiteral(". La dernière entrée est montrée telle qu'elle a été lue : vérifiez-la ; les entrées qui la "
                            "suivaient ont pu être perdues.");
        if (l.colonneCoupee >= 1)
            t += QStringLiteral(" Sa valeur « ") + libelleChamp(d, l.colonneCoupee) +
                 QStringLiteral(" » est peut-être coupée : la fiche de données de sécurité ne la reprend pas.");
        parties << t;
    }
    if (parties.isEmpty()) return QString();
    parties << QStringLiteral("Le fichier lui-même n'a pas été modifié.");
    return parties.join(QStringLiteral("\r\n\r\n"));
}

QString Message_Entree_A_Cote_Transport(ModeTransport mode, const QString& nom, const std::vector<DegatTransport>& entetes) {
    if (entetes.empty()) return QString();
    const auto& d = Description_Table(mode);
    QStringList lignes;
    for (const DegatTransport& g : entetes) lignes << texteDegat(d, g);
    return QStringLiteral("L'entrée « ") + nom + QStringLiteral(" » a été enregistrée comme une nouvelle entrée du fichier ") +
           d.fichier + QStringLiteral(", qui contient déjà une entrée de ce nom que la lecture laisse de côté :\r\n") +
           lignes.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nAucun enregistrement n'écrit dans une entrée laissée de côté. Une fois son en-tête corrigé dans "
                          "le fichier (sur une ligne à lui, avec son « ] » et sans caractère abîmé), le nom figurera deux fois : "
                          "supprimez alors l'entrée qui est en trop.");
}

quint64 Hache_Nom_Transport(QStringView n) { return IniFile::hacheNomSection(n); }

std::vector<std::vector<int>> Noms_En_Double_Transport(const std::vector<quint64>& haches) {
    const qsizetype n = qsizetype(haches.size());
    // Open addressing over the hashes: each row at the first free place from its hash on,
    // unless an earlier row of its hash stands on the way.
    size_t taille = 16;
    while (taille < 2 * haches.size()) taille *= 2;
    std::vector<int> places(taille, -1);
    const size_t masque = taille - 1;
    std::vector<int> premier(haches.size(), -1);   // the first row of its name, -1: itself
    bool doubles = false;
    for (qsizetype i = 0; i < n; ++i) {
        size_t p = haches[size_t(i)] & masque;
        while (places[p] >= 0 && haches[size_t(places[p])] != haches[size_t(i)]) p = (p + 1) & masque;
        if (places[p] >= 0) {
            premier[size_t(i)] = places[p];
            doubles = true;
        } else {
            places[p] = int(i);
        }
    }
    std::vector<std::vector<int>> res;
    if (!doubles) return res;
    QHash<int, size_t> place;   // first row -> its group
    for (qsizetype i = 0; i < n; ++i) {
        const int j = premier[size_t(i)];
        if (j < 0) continue;
        auto it = place.find(j);
        if (it == place.end()) {
            it = place.insert(j, res.size());
            res.push_back({j});
        }
        res[it.value()].push_back(int(i));
    }
    return res;
}

QString Message_Noms_En_Double_Transport(ModeTransport mode, const std::vector<NomEnDouble>& doubles) {
    if (doubles.empty()) return QString();
    constexpr size_t kMontres = 20;
    QStringList lignes;
    for (size_t i = 0; i < doubles.size() && i < kMontres; ++i)
        lignes << QStringLiteral("%1 (%2 fois)").arg(doubles[i].nom).arg(doubles[i].fois);
    if (doubles.size() > kMontres) lignes << QStringLiteral("... et %1 autres noms.").arg(doubles.size() - kMontres);
    return QStringLiteral("Ces noms d'entrée figurent plusieurs fois dans le fichier ") + Description_Table(mode).fichier +
           QStringLiteral(" :\r\n") + lignes.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nToutes leurs entrées sont dans la liste. L'enregistrement, la suppression et le traitement "
                          "global d'une ligne portent sur l'entrée du fichier dont elle a été lue ; donnez un autre nom à "
                          "l'une d'elles pour les distinguer.");
}

QString Avis_Valeur_Coupee(ModeTransport mode, const EntreeTransport& e) {
    const auto& d = Description_Table(mode);
    QStringList avis;
    if (e.coupee >= 0)
        avis << QStringLiteral("%1 : la valeur « %2 » est peut-être coupée (le fichier %3 s'arrête au milieu de sa dernière "
                               "ligne) ; elle n'est pas reprise.")
                    .arg(e.section, libelleChamp(d, e.coupee + 1), d.fichier);
    if (e.jointe >= 0)
        avis << QStringLiteral("%1 : la valeur « %2 » se termine par l'en-tête [%3] d'une autre entrée (une fin de ligne perdue "
                               "dans le fichier %4) ; elle n'est pas reprise.")
                    .arg(e.section, libelleChamp(d, e.jointe + 1), e.enteteJoint, d.fichier);
    QStringList douteuses;
    for (const int k : e.douteuses)
        if (k != e.coupee && k != e.jointe) douteuses << QStringLiteral("« ") + libelleChamp(d, k + 1) + QStringLiteral(" »");
    if (douteuses.size() == 1)
        avis << QStringLiteral("%1 : la valeur %2 n'a pas pu être lue sûrement dans le fichier %3 (une ligne de l'entrée est "
                               "abîmée ou manque) ; elle n'est pas reprise.")
                    .arg(e.section, douteuses.front(), d.fichier);
    else if (douteuses.size() > 1)
        avis << QStringLiteral("%1 : les valeurs %2 n'ont pas pu être lues sûrement dans le fichier %3 (une ligne de l'entrée "
                               "est abîmée ou manque) ; elles ne sont pas reprises.")
                    .arg(e.section, douteuses.join(QStringLiteral(", ")), d.fichier);
    return avis.join(u'\n');
}

bool Designation_Douteuse(const EntreeTransport& e) {
    return e.coupee == 0 || e.jointe == 0 || std::find(e.douteuses.begin(), e.douteuses.end(), 0) != e.douteuses.end();
}

QString Avis_Entree_Jointe(ModeTransport mode, const QString& nom) {
    const auto& d = Description_Table(mode);
    return QStringLiteral("La table %1 contient une entrée de ce numéro, [%2], dont l'en-tête est joint à la ligne d'avant (une "
                          "fin de ligne perdue dans le fichier %3) : elle n'est pas listée.")
        .arg(d.prefixe, nom, d.fichier);
}

QString Avis_Entree_Abimee(ModeTransport mode, const QString& nom) {
    const auto& d = Description_Table(mode);
    return QStringLiteral("La table %1 contient un en-tête abîmé qui se lit [%2] (dans le fichier %3) : cette entrée n'est pas "
                          "listée.")
        .arg(d.prefixe, nom, d.fichier);
}

QStringList Valeurs_Nom_Douteuses(ModeTransport mode, VueLigneTransport ligne, const std::function<bool(int)>& douteuse) {
    const auto& d = Description_Table(mode);
    QStringList valeurs;
    for (const int c : {4, d.colonneRepli, d.colonneFin}) {
        if (c == d.colonneRepli && !Trim(champ(ligne, 4)).isEmpty()) continue;
        if (douteuse(c)) valeurs << QStringLiteral("« ") + libelleChamp(d, c) + QStringLiteral(" »");
    }
    return valeurs;
}

QString Valeur_Transport(const QString& texte) {
    if (std::none_of(texte.begin(), texte.end(), [](QChar c) { return c == u'\r' || c == u'\n'; })) return texte;
    QString v = texte;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

namespace {
// Whether a part of a section name needs nothing done: no line break, no bracket, no blank at
// either end (most parts).
bool partieNomPropre(QStringView texte) {
    if (!texte.isEmpty() && (texte.front() == u' ' || texte.back() == u' ')) return false;
    for (const QChar c : texte)
        if (c == u'\r' || c == u'\n' || c == u'[' || c == u']') return false;
    return true;
}
}  // namespace

QString Partie_Nom_Transport(const QString& texte) {
    if (partieNomPropre(texte)) return texte;
    QString t = Valeur_Transport(texte);
    Crochets_Parentheses(t);
    return Trim(t);
}

namespace {

// The three parts of an entry's section name as its values give them: each looked at in place,
// or cleaned into `propres` when it needs it (a global replace names every entry of the table,
// from several threads whose cells may share their texts). The first is empty when the entry
// has no name.
std::array<QStringView, 3> partiesNomSection(ModeTransport mode, VueLigneTransport champs, std::array<QString, 3>& propres) {
    const auto& d = Description_Table(mode);
    auto partie = [&](int colonne, int k) -> QStringView {
        if (colonne >= int(champs.size())) return {};
        const QString& t = champs[size_t(colonne)];
        if (partieNomPropre(t)) return t;
        propres[size_t(k)] = Partie_Nom_Transport(t);
        return propres[size_t(k)];
    };
    const QStringView un = partie(0, 0);
    if (un.isEmpty()) return {};
    QStringView milieu = partie(4, 1);
    if (milieu.isEmpty()) milieu = partie(d.colonneRepli, 1);
    return {un, milieu, partie(d.colonneFin, 2)};
}

}  // namespace

QString Nom_Section_Transport(ModeTransport mode, VueLigneTransport champs) {
    std::array<QString, 3> propres;
    const auto [un, milieu, fin] = partiesNomSection(mode, champs, propres);
    if (un.isEmpty()) return QString();
    // One allocation: a global replace names every entry of the table.
    QString nom(un.size() + milieu.size() + fin.size() + 2, Qt::Uninitialized);
    QChar* c = nom.data();
    c = std::copy(un.begin(), un.end(), c);
    *c++ = u'-';
    c = std::copy(milieu.begin(), milieu.end(), c);
    *c++ = u'-';
    std::copy(fin.begin(), fin.end(), c);
    // The name as the profile functions read its header back: without blanks of any kind (a
    // tab, a no-break space) at either end, so that every look-up by this name finds it.
    if (nom.front().isSpace() || nom.back().isSpace()) return nom.trimmed();
    return nom;
}

namespace {

bool nomSectionEst(ModeTransport mode, VueLigneTransport champs, QStringView nom) {
    std::array<QString, 3> propres;
    const auto [un, milieu, fin] = partiesNomSection(mode, champs, propres);
    if (un.isEmpty()) return nom.isEmpty();
    // A name the blanks at its ends are taken from: made, and compared.
    if (un.front().isSpace() || (!fin.isEmpty() && fin.back().isSpace())) return Nom_Section_Transport(mode, champs) == nom;
    // Else "un-milieu-fin" as it stands, compared in place.
    return nom.size() == un.size() + milieu.size() + fin.size() + 2 && nom.startsWith(un) && nom[un.size()] == u'-' &&
           nom.sliced(un.size() + 1, milieu.size()) == milieu && nom[un.size() + 1 + milieu.size()] == u'-' && nom.endsWith(fin);
}

}  // namespace

bool Ecrire_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& ancienNom, const QString& nom,
                             const std::vector<QString>& valeurs, bool* ancienRetire) {
    return Ecrire_Entree_Transport(mode, chemin, ancienNom, nom, valeurs, PlaceEntreeTransport(), ancienRetire);
}

bool Ecrire_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& ancienNom, const QString& nom,
                             const std::vector<QString>& valeurs, const PlaceEntreeTransport& place, bool* ancienRetire,
                             RefusEcritureTransport* refus, std::vector<DegatTransport>* laissees, QString* raison) {
    if (ancienRetire) *ancienRetire = false;
    if (laissees) laissees->clear();
    RefusEcritureTransport pourquoi = RefusEcritureTransport::Ecriture;
    if (!refus) refus = &pourquoi;
    *refus = RefusEcritureTransport::Ecriture;
    if (nom.isEmpty()) return false;
    const auto& d = Description_Table(mode);
    EcritureTransport fichier(chemin, mode);
    if (!fichier.lue()) {
        *refus = RefusEcritureTransport::Illisible;
        if (raison) *raison = fichier.erreur();
        return false;
    }
    bool retire = false;
    const bool autreNom = !ancienNom.isEmpty() && ancienNom.compare(nom, Qt::CaseInsensitive) != 0;
    // Filed under a name that several entries bear: which of them it would replace cannot be
    // told, and none is written (nor the old one removed).
    const int porteuses = autreNom ? fichier.nombre(nom) : 1;
    if (porteuses > 1) {
        *refus = RefusEcritureTransport::NomEnDouble;
        return false;
    }
    // The entries written or removed still hold what the window read of them: else another
    // program changed them since, and nothing is written over its changes.
    const auto verifier = [&](const QString& n, int rang, const LigneTransport& lue, bool autre) {
        if (lue.empty() || n.isEmpty()) return true;
        const EcritureTransport::Tenue t = fichier.tient(n, rang, lue);
        if (t == EcritureTransport::Tenue::Tenue) return true;
        const bool absente = t == EcritureTransport::Tenue::Absente;
        *refus = autre ? (absente ? RefusEcritureTransport::AutreAbsente : RefusEcritureTransport::AutreChangee)
                       : (absente ? RefusEcritureTransport::Absente : RefusEcritureTransport::Changee);
        return false;
    };
    // (Filed under another name: the old entry, removed, and the one bearing the name, written
    // over. Else the entry of that name at its place.)
    if (autreNom ? !verifier(ancienNom, place.rangAncien, place.lue, false) ||
                       (porteuses == 1 && !verifier(nom, 0, place.lueAutre, true))
                 : !verifier(nom, place.rang, place.lue, false))
        return false;
    if (autreNom) retire = fichier.retirer(ancienNom, place.rangAncien);
    // The entry written is the one read unless the old one gives way to another name (then the
    // one entry bearing it, or a new one).
    const int rang = autreNom ? 0 : place.rang;
    // A new entry, beside an entry of its name that the reading leaves out (its header damaged,
    // or joined to the line before it) and that no write by name finds: told by the caller.
    // (The row's own entry, found where the window read it, is no new one.)
    const bool peutEtreNouvelle = autreNom || place.lue.empty();
    const std::vector<DegatTransport> aCote = laissees && peutEtreNouvelle && fichier.nombre(nom) == 0
                                                  ? fichier.entetesLaissees(nom)
                                                  : std::vector<DegatTransport>();
    // The damaged lines the reading took for a key of the entry written give way to the key's
    // value.
    if (porteuses == 1)
        for (int c = 0; c <= kClesTransport; ++c) {
            std::vector<int> lignes;
            for (const auto& [cle, ligne] : place.lignesAbimees)
                if (cle == c) lignes.push_back(ligne);
            if (!lignes.empty()) fichier.remplacerAbimees(nom, rang, c == 0 ? QString() : d.cles[size_t(c - 1)], lignes);
        }
    for (int k = 0; k < kClesTransport; ++k)
        if (!fichier.ecrire(nom, d.cles[size_t(k)], champ(valeurs, k), rang)) {
            // (No entry at that place: the file no longer holds the entry read.)
            if (!fichier.existe(nom, rang)) *refus = RefusEcritureTransport::Absente;
            return false;
        }
    if (!fichier.valider(raison)) return false;
    if (ancienRetire) *ancienRetire = retire;
    if (laissees) *laissees = aCote;
    *refus = RefusEcritureTransport::Aucun;
    return true;
}

int Nombre_Entrees_Transport(const QString& chemin, const QString& nom) {
    EcritureTransport fichier(chemin);
    return fichier.lue() ? fichier.nombre(nom.trimmed()) : -1;
}

ResultatSuppression Supprimer_Entree_Transport(const QString& chemin, const QString& nom, int rang) {
    EcritureTransport fichier(chemin);
    if (!fichier.lue()) return ResultatSuppression::Illisible;
    if (!fichier.retirer(nom, rang)) return ResultatSuppression::Absente;
    return fichier.valider() ? ResultatSuppression::Supprimee : ResultatSuppression::Echec;
}

ResultatSuppression Supprimer_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& nom, int rang,
                                               VueLigneTransport lue, QString* erreur) {
    EcritureTransport fichier(chemin, mode);
    if (!fichier.lue()) {
        if (erreur) *erreur = fichier.erreur();
        return ResultatSuppression::Illisible;
    }
    switch (fichier.tient(nom, rang, lue)) {
    case EcritureTransport::Tenue::Absente: return ResultatSuppression::Absente;
    case EcritureTransport::Tenue::Changee: return ResultatSuppression::Changee;
    case EcritureTransport::Tenue::Tenue: break;
    }
    if (!fichier.retirer(nom, rang)) return ResultatSuppression::Absente;
    return fichier.valider() ? ResultatSuppression::Supprimee : ResultatSuppression::Echec;
}

bool Entree_Transport_Existe(const QString& chemin, const QString& nom) {
    return !nom.isEmpty() && Nombre_Entrees_Transport(chemin, nom) > 0;
}

// ---------------------------------------------------------------- writing entries in place

namespace {
// The bytes a text of the file took: one per character in Windows-1252; in UTF-8 as encoded
// (a NUL the decoding made stood for one byte).
qsizetype octetsDe(QStringView t, bool utf8) {
    if (!utf8) return t.size();
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80) n += 1;
        else if (c < 0x800) n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) n += 4, ++i;
        else n += 3;
    }
    return n;
}
}  // namespace

// The file is kept as read and cut into blocks: what stands before the first header, then one
// block per header line, sound or damaged, up to the next. A block whose one line a write
// changed keeps that line aside (a global replace changes one line of every entry); a block
// written more than that is cut into lines. Every other block is copied back byte for byte.
struct EcritureTransport::Donnees {
    QString chemin;
    const DescriptionTable* table = nullptr;   // the table's keys, for `tenue`
    bool lue = true;
    QString erreur;      // why it could not be read
    bool utf8 = false;
    QByteArray octets;   // the file as read
    QString texte;       // its text, decoded
    struct Piece {       // a line: as read, or written
        qsizetype o0 = 0, o2 = 0;   // bytes, its line end included
        qsizetype t0 = 0, t1 = 0;   // characters, without the line end
        qsizetype t2 = 0;           // characters: where the next line begins
        QString contenu;
        bool neuve = false;
        bool sansFin = false;       // the file's last line as read, without its end
        bool jointe = false;        // its block's last line, joined to the header of the block after it
        bool retiree = false;       // taken out of the file
    };
    struct Bloc {
        qsizetype o0 = 0, o1 = 0;   // bytes
        qsizetype t0 = 0, t1 = 0;   // characters
        qsizetype n0 = 0, nl = 0;   // the name, in characters (sound headers)
        quint64 hache = 0;          // the hash of its folded name (sound headers as read)
        bool sain = false;
        bool retire = false;
        bool neuf = false;          // added: its lines are all in `pieces`
        bool decoupe = false;
        int horsCp1252 = 0;         // its new lines that Windows-1252 cannot hold (read as Windows-1252)
        int changee = -1;           // not cut into lines: its one line written, in `changees`
        std::vector<Piece> pieces;
    };
    std::vector<Bloc> blocs;   // blocs[0]: the lines before the first header
    std::vector<int> ordre;    // the blocks in file order (new ones where they go)
    std::vector<Piece> changees;
    bool sansFin = false;      // the file stops without a line end
    // The sound blocks as read by the hash of their folded name (Bloc::hache): an
    // open-addressing table, each block at the first free place from its hash on, put in file
    // order, so that the blocks of one name are met in file order.
    std::vector<int> places;   // a block, -1 where free; a power of two long
    bool indexe = false;
    int recherches = 0;
    bool change = false;
    qsizetype caracteresNeufs = 0;   // the characters of the lines written, their ends included, at most

    QStringView nom(const Bloc& b) const { return QStringView(texte).sliced(b.n0, b.nl); }
    QStringView vue(const Piece& p) const { return p.neuve ? QStringView(p.contenu) : QStringView(texte).sliced(p.t0, p.t1 - p.t0); }

    void lire() {
        blocs.emplace_back();
        ordre.push_back(0);
        if (!QFileInfo::exists(chemin)) return;
        if (!Lire_Octets_Fichier_Table(chemin, octets, &erreur)) {
            lue = false;
            return;
        }
        utf8 = isUtf8DataFile(octets);
        // A long file in parts side by side, each cut after a LF: a Windows-1252 file decoded
        // part by part into the one text, then the headers of each part looked for.
        std::vector<qsizetype> debuts{0};
        const int parts = Nombre_Parties(octets.size(), 256 * 1024);
        if (!utf8) {
            for (int k = 1; k < parts; ++k) {
                const qsizetype p = octets.indexOf('\n', std::max(debuts.back(), octets.size() * k / parts));
                if (p < 0) break;
                if (p + 1 < octets.size()) debuts.push_back(p + 1);
            }
            texte = QString(octets.size(), Qt::Uninitialized);
        } else {
            texte = decodeTableFile(octets);
            for (int k = 1; k < parts; ++k) {
                const qsizetype p = texte.indexOf(u'\n', std::max(debuts.back(), texte.size() * k / parts));
                if (p < 0) break;
                if (p + 1 < texte.size()) debuts.push_back(p + 1);
            }
        }
        debuts.push_back(texte.size());
        std::vector<std::vector<Entete>> trouves(debuts.size() - 1);
        std::vector<std::vector<qsizetype>> joints(debuts.size() - 1);
        QChar* const caracteres = texte.data();
        En_Parallele(trouves.size(), [&](size_t k) {
            if (!utf8)
                decodeCp1252TableInto(QByteArrayView(octets).sliced(debuts[k], debuts[k + 1] - debuts[k]), caracteres + debuts[k]);
            trouves[k] = chercherEntetes(debuts[k], debuts[k + 1], &joints[k]);
        });
        sansFin = Fin_Sans_Fin_De_Ligne(texte);
        const qsizetype debutOctets = utf8 ? 3 : 0;
        std::vector<Entete> entetes = Mettre_Bout_A_Bout(trouves);
        // A header joined to the line before it by a lost line end opens a block at its "[":
        // an entry that no name finds (as a damaged header's), which ends the entry before it
        // inside that line. That entry's lines, the line holding the header included, keep
        // their bytes unless a write of that entry's key gives the header its line back.
        {
            std::vector<Entete> jointes;
            for (const auto& j : joints)
                for (const qsizetype p : j)
                    if (const qsizetype h = enteteJoint(texte, debutDeLigne(texte, p)); h >= 0) jointes.push_back(Entete{h, false, 0, 0});
            if (!jointes.empty()) {
                std::vector<Entete> toutes;
                toutes.reserve(entetes.size() + jointes.size());
                std::merge(entetes.begin(), entetes.end(), jointes.begin(), jointes.end(), std::back_inserter(toutes),
                           [](const Entete& a, const Entete& b) { return a.t0 < b.t0; });
                entetes = std::move(toutes);
            }
        }
        blocs.reserve(entetes.size() + 1);
        ordre.reserve(entetes.size() + 1);
        qsizetype octet = debutOctets, car = 0;   // where the last block starts
        for (const Entete& h : entetes) {
            // The block before ends here (Windows-1252: one byte a character).
            const qsizetype o = utf8 ? octet + octetsDe(QStringView(texte).sliced(car, h.t0 - car), true) : h.t0;
            blocs.back().o1 = o;
            blocs.back().t1 = h.t0;
            Bloc& b = blocs.emplace_back();
            b.o0 = o;
            b.t0 = h.t0;
            b.sain = h.sain;
            b.n0 = h.n0;
            b.nl = h.nl;
            b.hache = h.hache;
            ordre.push_back(int(blocs.size()) - 1);
            octet = o;
            car = h.t0;
        }
        blocs.back().o1 = octets.size();
        blocs.back().t1 = texte.size();
        blocs[0].o0 = debutOctets;
    }

    // A header line: where it begins, and for a sound one its name.
    struct Entete {
        qsizetype t0 = 0;
        bool sain = false;
        qsizetype n0 = 0, nl = 0;
        quint64 hache = 0;   // of the folded name (hachePlie)
    };
    // The header lines in file order: a line whose first character after blanks (spaces, tabs)
    // is "[" and that holds only text (sound when the profile functions read it as a header; a
    // "[" line without its "]" is none, and still ends the entry before it), and a line holding
    // a character that is not text that Entete_Abime_Transport takes for a damaged header. Found
    // from the text's "[" and its characters that are not text, each looked for at once over
    // the text, instead of line by line: a table has one "[" in about fourteen lines.
    // Those of the lines from d0 to d1 (d0 begins a line, d1 ends one or the text), read there
    // only.
    std::vector<Entete> chercherEntetes(qsizetype d0, qsizetype d1, std::vector<qsizetype>* joints = nullptr) const {
        std::vector<Entete> res;
        const QStringView t = QStringView(texte).sliced(d0, d1 - d0);
        const qsizetype n = t.size();
        const auto finLigne = [&](qsizetype i) {
            while (i < n && !Est_Fin_De_Ligne(t[i])) ++i;
            return i;
        };
        qsizetype crochet = t.indexOf(u'['), abime = Prochain_Non_Texte(t);
        for (;;) {
            if (crochet < 0) crochet = n;
            if (crochet >= n && abime >= n) break;
            if (crochet < abime) {
                qsizetype d = crochet;
                while (d > 0 && (t[d - 1] == u' ' || t[d - 1] == u'\t')) --d;
                if (d > 0 && !Est_Fin_De_Ligne(t[d - 1])) {   // a "[" inside a line
                    // A line that holds a "[" and ends with "]": perhaps a header of an entry
                    // joined to it (looked at once the whole text is decoded).
                    const qsizetype f = finLigne(crochet);
                    if (joints && abime >= f && finitParCrochet(t.sliced(crochet, f - crochet))) joints->push_back(d0 + d);
                    crochet = abime >= f ? t.indexOf(u'[', f) : t.indexOf(u'[', crochet + 1);
                    continue;
                }
                const qsizetype f = finLigne(crochet);
                if (abime >= f) {
                    Entete h;
                    h.t0 = d0 + d;
                    QStringView nomLu;
                    h.sain = IniFile::nomSection(t.sliced(d, f - d), nomLu);
                    if (h.sain) h.n0 = nomLu.data() - texte.constData(), h.nl = nomLu.size(), h.hache = hachePlie(nomLu);
                    res.push_back(h);
                    crochet = t.indexOf(u'[', f);
                    continue;
                }
                // The line holds a character that is not text: looked at from that character.
            }
            qsizetype d = abime;
            while (d > 0 && !Est_Fin_De_Ligne(t[d - 1])) --d;
            const qsizetype f = finLigne(abime);
            if (Entete_Abime_Transport(t.sliced(d, f - d))) res.push_back(Entete{d0 + d, false, 0, 0});
            abime = Prochain_Non_Texte(t, f);
            if (crochet < f) crochet = t.indexOf(u'[', f);
        }
        return res;
    }

    // The sound block of that name at place `rang` among the blocks of that name as read, in
    // file order (0: the first); -1 when there is none, or when it was removed. Without blocks
    // of that name as read, the first one added of that name (rang 0). A few look-ups compare
    // the names in place; many (a global replace) index them once.
    int entree(const QString& cherche, int rang = 0) {
        // The writes of one entry name it once per key.
        if (derniereTrouvee >= 0 && rang == dernierRang && cherche == dernierNom && !blocs[size_t(derniereTrouvee)].retire)
            return derniereTrouvee;
        const int i = chercher(cherche, rang);
        dernierNom = cherche;
        dernierRang = rang;
        derniereTrouvee = i;
        return i;
    }
    QString dernierNom;
    int dernierRang = 0;
    int derniereTrouvee = -1;
    std::vector<int> nouveaux;   // the blocks added

    // The hash of a name folded as the profile functions fold it (IniFile::nomSectionPlie),
    // without building the folded text when the name is plain ASCII, as nearly every one is.
    static quint64 hachePlie(QStringView n) { return Hache_Nom_Transport(n); }
    static bool memeNom(QStringView lu, QStringView cherche) {
        return Textes_Egaux_Sans_Casse(lu.trimmed(), cherche.trimmed());
    }

    int chercher(const QString& cherche, int rang) {
        if (!indexe && ++recherches > 3) indexer();
        if (indexe) return chercherIndexe(cherche, true, rang);
        int vus = 0;
        for (int i : ordre) {
            const Bloc& b = blocs[size_t(i)];
            if (!b.sain || b.neuf || !memeNom(nom(b), cherche)) continue;
            if (vus++ != rang) continue;
            if (!b.retire) return i;
            break;
        }
        // The first entry of a name removed by this writing: one added since under that name.
        if (rang != 0) return -1;
        for (int i : nouveaux)
            if (!blocs[size_t(i)].retire && memeNom(vue(blocs[size_t(i)].pieces[0]).mid(1).chopped(1), cherche)) return i;
        return -1;
    }
    // How many sound blocks as read bear that name.
    int nombre(QStringView cherche) {
        indexer();
        const quint64 h = hachePlie(cherche);
        const size_t masque = places.size() - 1;
        int n = 0;
        for (size_t p = h & masque; places[p] >= 0; p = (p + 1) & masque) {
            const Bloc& b = blocs[size_t(places[p])];
            if (b.hache == h && memeNom(nom(b), cherche)) ++n;
        }
        return n;
    }
    void indexer() {
        if (indexe) return;
        const auto dansIndex = [&](const Bloc& b) { return b.sain && !b.neuf; };
        size_t taille = 16;
        while (taille < 2 * blocs.size()) taille *= 2;
        places.assign(taille, -1);
        const size_t masque = taille - 1;
        for (size_t i = 0; i < blocs.size(); ++i) {
            if (!dansIndex(blocs[i])) continue;
            size_t p = blocs[i].hache & masque;
            while (places[p] >= 0) p = (p + 1) & masque;
            places[p] = int(i);
        }
        indexe = true;
    }
    // With the index: as `chercher` (the blocks added looked at only when `avecNouveaux`).
    // Only reads.
    int chercherIndexe(QStringView cherche, bool avecNouveaux, int rang = 0) const {
        const quint64 h = hachePlie(cherche);
        const size_t masque = places.size() - 1;
        int vus = 0;
        for (size_t p = h & masque; places[p] >= 0; p = (p + 1) & masque) {
            const int i = places[p];
            if (blocs[size_t(i)].hache != h) continue;
            const Bloc& b = blocs[size_t(i)];
            if (!memeNom(nom(b), cherche)) continue;
            if (vus++ != rang) continue;
            if (!b.retire) return i;
            break;
        }
        if (avecNouveaux && rang == 0)
            for (int i : nouveaux)
                if (!blocs[size_t(i)].retire && memeNom(vue(blocs[size_t(i)].pieces[0]).mid(1).chopped(1), cherche)) return i;
        return -1;
    }

    // A line of the block given a new text.
    void changer(Bloc& b, Piece& p, QString contenu) {
        const bool hors = !utf8 && !representableInTable(contenu);
        changer(b, p, std::move(contenu), hors);
    }
    // The same, told whether Windows-1252 can hold the new text (`hors`: it cannot).
    void changer(Bloc& b, Piece& p, QString contenu, bool hors) {
        if (!utf8 && p.neuve && !representableInTable(p.contenu)) --b.horsCp1252;
        p.neuve = true;
        p.contenu = std::move(contenu);
        if (hors) ++b.horsCp1252;
        caracteresNeufs += p.contenu.size() + 2;
    }

    // Whether a line after a header is the first line of key `cle` as the readers take it: no
    // comment, its text before its first "=", without blanks at either end, equal to `cle`
    // without letter case (`cle` is trimmed and holds no "=").
    static bool ligneDeCle(QStringView l, QStringView cle) {
        qsizetype p = 0;
        while (p < l.size() && (l[p] == u' ' || l[p] == u'\t')) ++p;
        if (p < l.size() && l[p] == u';') return false;
        while (p < l.size() && l[p].isSpace()) ++p;
        if (l.size() - p < cle.size() || !Textes_Egaux_Sans_Casse(l.sliced(p, cle.size()), cle)) return false;
        p += cle.size();
        while (p < l.size() && l[p].isSpace()) ++p;
        return p < l.size() && l[p] == u'=';
    }

    // The first line of key `cle` in a block not cut into lines, found in place; false when it
    // has none.
    bool premiereEnPlace(const Bloc& b, QStringView cle, Piece& p) const {
        const QStringView t = QStringView(texte).sliced(b.t0, b.t1 - b.t0);
        CurseurLignes curseur(t);
        QStringView l;
        if (!curseur.suivante(l)) return false;   // the header
        while (curseur.suivante(l)) {
            if (!ligneDeCle(l, cle)) continue;
            const qsizetype debut = l.data() - t.data(), suite = curseur.position();
            p.t0 = b.t0 + debut;
            p.t1 = p.t0 + l.size();
            p.t2 = b.t0 + suite;
            p.o0 = b.o0 + octetsDe(t.first(debut), utf8);
            p.o2 = p.o0 + octetsDe(t.sliced(debut, suite - debut), utf8);
            p.sansFin = suite == t.size() && sansFin && b.t1 == texte.size();
            p.jointe = suite == t.size() && finitDansLigne(b);
            return true;
        }
        return false;
    }

    // Whether the entry of block e, as read, holds the values of a row (columns 1 to 13) as a
    // reading of the table takes them. A block as the profile functions write it (no
    // character that is not text, not the file's last line cut short, no header joined to its
    // last line) is looked at in place: each key's first line, its value between blanks, an
    // empty value for a key it lacks. Any other is read by the table's own reader, from its
    // header to the end of its last line.
    EcritureTransport::Tenue tenue(int e, VueLigneTransport ligne) const {
        using T = EcritureTransport::Tenue;
        if (e < 0 || !table) return T::Absente;
        const Bloc& b = blocs[size_t(e)];
        if (b.neuf || b.retire) return T::Absente;
        if (ligne.size() < size_t(kChampsTransport)) return T::Changee;
        const bool jointe = finitDansLigne(b);
        const qsizetype fin = jointe ? finDeLigne(texte, b.t1) : b.t1;
        const QStringView t = QStringView(texte).sliced(b.t0, fin - b.t0);
        if (jointe || (sansFin && fin == texte.size()) || Prochain_Non_Texte(t) < t.size()) {
            const LectureTransport l = Lire_Texte_Transport(table->mode, t.toString(), {}, false, 1);
            if (l.nombre() != 1) return T::Changee;
            for (int c = 1; c <= kClesTransport; ++c)
                if (l.ligne(0)[size_t(c)] != ligne[size_t(c)]) return T::Changee;
            return T::Tenue;
        }
        std::array<bool, kColonnesTransport> vues{};
        CurseurLignes curseur(t);
        QStringView l;
        qsizetype eg = -1;
        curseur.suivante(l);   // the header
        int suivante = 0;
        while (curseur.suivante(l, &eg)) {
            if (eg < 0) continue;
            const QStringView cle = l.left(eg).trimmed();
            int c = -1;
            if (suivante < kClesTransport && Textes_Egaux(cle, table->cles[size_t(suivante)])) c = suivante + 1;
            for (int k = 0; k < kClesTransport && c < 0; ++k)
                if (Textes_Egaux_Sans_Casse(cle, table->cles[size_t(k)])) c = k + 1;
            if (c < 0) continue;
            suivante = c;
            if (vues[size_t(c)]) continue;   // a later line of a key: the first is read
            vues[size_t(c)] = true;
            if (Trim(l.sliced(eg + 1)) != ligne[size_t(c)]) return T::Changee;
        }
        for (int c = 1; c <= kClesTransport; ++c)
            if (!vues[size_t(c)] && !ligne[size_t(c)].isEmpty()) return T::Changee;
        return T::Tenue;
    }

    // Whether a block as read ends inside a line: its last line holds the header of the block
    // after it (a line end lost between them).
    bool finitDansLigne(const Bloc& b) const {
        return !b.neuf && b.t1 > b.t0 && b.t1 < texte.size() && !Est_Fin_De_Ligne(texte[b.t1 - 1]);
    }

    // The block cut into its lines, once (its line written in place, if any, carried over).
    void decouper(Bloc& b) {
        if (b.decoupe || b.neuf) return;
        b.decoupe = true;
        const QStringView t = QStringView(texte).sliced(b.t0, b.t1 - b.t0);
        CurseurLignes curseur(t);
        qsizetype o = b.o0;
        b.pieces.reserve(kClesTransport + 3);
        for (QStringView l; curseur.suivante(l);) {
            Piece p;
            p.t0 = b.t0 + (l.data() - t.data());
            p.t1 = p.t0 + l.size();
            const qsizetype suite = curseur.position();   // the next line's start, in t
            p.t2 = b.t0 + suite;
            p.o0 = o;
            p.o2 = o + octetsDe(t.sliced(l.data() - t.data(), suite - (l.data() - t.data())), utf8);
            p.sansFin = suite == t.size() && sansFin && b.t1 == texte.size();
            p.jointe = suite == t.size() && finitDansLigne(b);
            o = p.o2;
            b.pieces.push_back(std::move(p));
        }
        if (b.changee >= 0) {
            Piece& c = changees[size_t(b.changee)];
            for (Piece& p : b.pieces)
                if (p.t0 == c.t0) {
                    p.neuve = true;
                    p.contenu = std::move(c.contenu);
                    break;
                }
            b.changee = -1;
        }
    }

    QByteArray octetsEcrits() const {
        // Windows-1252 stays so while every new line fits; else the whole file goes to UTF-8.
        bool enUtf8 = utf8;
        for (const Bloc& b : blocs)
            if (!b.retire && b.horsCp1252 > 0) enUtf8 = true;
        const bool convertir = enUtf8 && !utf8;
        // Written into room made once: the file's runs as read (runs that follow each other in
        // the file copied at once), the lines written, the line ends put back.
        QByteArray out(3 + (convertir ? texte.size() * 3 : octets.size()) + caracteresNeufs * (enUtf8 ? 3 : 1) + 2 * qsizetype(blocs.size()) + 2,
                       Qt::Uninitialized);
        char* w = out.data();
        QStringEncoder versUtf8(QStringEncoder::Utf8);
        qsizetype o0 = -1, o1 = -1, t0 = -1, t1 = -1;   // the run of the file not yet copied
        const auto vider = [&] {
            if (o0 < 0) return;
            if (convertir) {
                // From the run's own bytes: a byte that is no text stays that one byte.
                w = cp1252ToUtf8KeepingNonCharactersInto(QByteArrayView(octets).sliced(o0, o1 - o0), w);
            } else {
                std::memcpy(w, octets.constData() + o0, size_t(o1 - o0));
                w += o1 - o0;
            }
            o0 = -1;
        };
        const auto copier = [&](qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
            if (a0 == a1) return;
            if (o0 >= 0 && o1 == a0) {
                o1 = a1;
                t1 = b1;
                return;
            }
            vider();
            o0 = a0, o1 = a1, t0 = b0, t1 = b1;
        };
        const auto finDeLigne = [&] {
            vider();
            *w++ = '\r';
            *w++ = '\n';
        };
        const auto ecrireLigne = [&](const QString& contenu) {
            vider();
            if (enUtf8) w = versUtf8.appendToBuffer(w, contenu);
            else w += (encodeCp1252Into(contenu, w), contenu.size());
            finDeLigne();
        };
        if (enUtf8) {
            std::memcpy(w, "\xEF\xBB\xBF", 3);
            w += 3;
        }
        bool manqueFin = false;   // what was put last has no line end
        for (int i : ordre) {
            const Bloc& b = blocs[size_t(i)];
            if (b.retire) continue;
            if (!b.decoupe && !b.neuf) {
                if (b.o1 == b.o0) continue;
                if (manqueFin) finDeLigne();
                if (b.changee < 0) {
                    copier(b.o0, b.o1, b.t0, b.t1);
                    manqueFin = b.t1 == texte.size() && sansFin;
                    continue;
                }
                const Piece& c = changees[size_t(b.changee)];
                copier(b.o0, c.o0, b.t0, c.t0);
                ecrireLigne(c.contenu);
                copier(c.o2, b.o1, c.t2, b.t1);
                manqueFin = c.o2 < b.o1 && b.t1 == texte.size() && sansFin;
                continue;
            }
            for (const Piece& p : b.pieces) {
                if (p.retiree) continue;
                if (p.neuve) {
                    if (manqueFin) finDeLigne();
                    ecrireLigne(p.contenu);
                    manqueFin = false;
                    continue;
                }
                if (manqueFin) finDeLigne();
                copier(p.o0, p.o2, p.t0, p.t2);
                manqueFin = p.sansFin;
            }
        }
        vider();
        out.truncate(w - out.constData());
        return out;
    }
};

namespace {
// Whether an entry's name and a key (both trimmed) can stand in the file.
bool nomEtCleEcrivables(QStringView n, QStringView k) {
    if (n.isEmpty() || k.isEmpty() || k.front() == u'[' || k.front() == u';') return false;
    for (const QChar c : n)
        if (c == u']' || Est_Fin_De_Ligne(c)) return false;
    for (const QChar c : k)
        if (c == u'=' || Est_Fin_De_Ligne(c)) return false;
    return true;
}

// The line a write of `v` makes of a key's line `lue`: its key as spelled there, "=", the value;
// nothing when the line already says so (the key with no blank around it, "=", the value).
// The line is made in `ligne` (its room kept from one line to the next); false, `ligne`
// untouched, when the line already says so.
bool ligneEcriteDans(QStringView lue, QStringView v, QString& ligne) {
    const QStringView cleLue = lue.left(lue.indexOf(u'=')).trimmed();
    if (cleLue.data() == lue.data() && lue.size() == cleLue.size() + 1 + v.size() && lue[cleLue.size()] == u'=' &&
        lue.sliced(cleLue.size() + 1) == v)
        return false;
    ligne.resize(cleLue.size() + 1 + v.size());
    QChar* c = std::copy(cleLue.begin(), cleLue.end(), ligne.data());
    *c++ = u'=';
    std::copy(v.begin(), v.end(), c);
    return true;
}
std::optional<QString> ligneEcrite(QStringView lue, QStringView v) {
    QString l;
    if (!ligneEcriteDans(lue, v, l)) return std::nullopt;
    return l;
}
}  // namespace

EcritureTransport::EcritureTransport(const QString& chemin) : d_(std::make_unique<Donnees>()) {
    d_->chemin = chemin;
    d_->lire();
}

EcritureTransport::EcritureTransport(const QString& chemin, ModeTransport mode) : EcritureTransport(chemin) {
    d_->table = &Description_Table(mode);
}

EcritureTransport::Tenue EcritureTransport::tient(const QString& nom, int rang, VueLigneTransport ligne) const {
    if (!d_->lue) return Tenue::Absente;
    return d_->tenue(d_->entree(nom.trimmed(), rang), ligne);
}

EcritureTransport::~EcritureTransport() = default;

bool EcritureTransport::lue() const { return d_->lue; }
const QString& EcritureTransport::erreur() const { return d_->erreur; }

bool EcritureTransport::existe(const QString& nom, int rang) const { return d_->entree(nom, rang) >= 0; }

int EcritureTransport::nombre(const QString& nom) const { return d_->lue ? d_->nombre(nom) : 0; }

std::vector<DegatTransport> EcritureTransport::entetesLaissees(const QString& cherche) const {
    std::vector<DegatTransport> r;
    if (!d_->lue) return r;
    const QString& t = d_->texte;
    int ligne = 1;          // the line of the text at `compte`
    qsizetype compte = 0;
    for (size_t i = 1; i < d_->blocs.size(); ++i) {
        const Donnees::Bloc& b = d_->blocs[i];
        if (b.sain || b.neuf) continue;
        const QStringView l = QStringView(t).sliced(b.t0, finDeLigne(t, b.t0) - b.t0);
        // A header a lost line end joined to the line before it opens its block at its "[".
        const bool joint = b.t0 > 0 && !Est_Fin_De_Ligne(t[b.t0 - 1]);
        QString nom;
        if (QStringView n; joint && IniFile::nomSection(l, n)) nom = n.toString();
        else if (!joint && !Entete_Abime_Transport(l, &nom)) nom = l.sliced(l.indexOf(u'[') + 1).trimmed().toString();
        if (nom.isEmpty() || !Donnees::memeNom(nom, cherche)) continue;
        for (; compte < b.t0; ++compte)
            if (t[compte] == u'\n' || (t[compte] == u'\r' && (compte + 1 >= t.size() || t[compte + 1] != u'\n'))) ++ligne;
        DegatTransport g;
        g.ligne = ligne;
        if (joint) {
            // As the reading tells it: the line of the entry before it, the value it ends.
            g.sorte = DegatTransport::Sorte::EnteteJoint;
            g.autre = nom;
            const Donnees::Bloc& avant = d_->blocs[i - 1];
            if (avant.sain) g.entree = d_->nom(avant).toString();
            const QStringView cle = cleDeLigne(QStringView(t).sliced(debutDeLigne(t, b.t0), b.t0 - debutDeLigne(t, b.t0)));
            for (int k = 0; d_->table && k < kClesTransport; ++k)
                if (Textes_Egaux_Sans_Casse(cle, d_->table->cles[size_t(k)])) g.colonne = k + 1;
        } else {
            g.sorte = DegatTransport::Sorte::EntreeOmise;
            g.entree = nom;
        }
        r.push_back(std::move(g));
    }
    return r;
}

bool EcritureTransport::change() const { return d_->change; }

bool EcritureTransport::retirer(const QString& nom, int rang) {
    const int e = d_->entree(nom, rang);
    if (e < 0) return false;
    d_->blocs[size_t(e)].retire = true;
    d_->change = true;
    return true;
}

bool EcritureTransport::remplacerAbimees(const QString& nom, int rang, const QString& cle, std::span<const int> lignes) {
    const QString n = nom.trimmed(), k = cle.trimmed();
    const bool sansCle = k.isEmpty();   // damaged lines of no known key: only taken out
    if (lignes.empty() || (sansCle ? n.isEmpty() : !nomEtCleEcrivables(n, k))) return false;
    const int e = d_->entree(n, rang);
    if (e < 0 || d_->blocs[size_t(e)].neuf) return false;
    Donnees::Bloc& b = d_->blocs[size_t(e)];
    d_->decouper(b);
    int premiere = -1;   // the key's own line
    for (int i = 1; i < int(b.pieces.size()) && premiere < 0 && !sansCle; ++i)
        if (!b.pieces[size_t(i)].retiree && Donnees::ligneDeCle(d_->vue(b.pieces[size_t(i)]), k)) premiere = i;
    bool fait = false;
    for (int i = 1; i < int(b.pieces.size()); ++i) {
        Donnees::Piece& p = b.pieces[size_t(i)];
        if (i == premiere || p.retiree || p.neuve || std::find(lignes.begin(), lignes.end(), i) == lignes.end())
            continue;
        // Only a line that is still damaged, or still a later line of the key (a key standing
        // twice: the first line takes the value, the others go); the file may have changed
        // since it was read.
        const QStringView l = d_->vue(p);
        const bool doublon = !sansCle && premiere >= 0 && premiere < i && Donnees::ligneDeCle(l, k);
        if (Prochain_Non_Texte(l) >= l.size() && !doublon) continue;
        if (premiere < 0 && !sansCle) {
            // The key's line takes the place of its first damaged line.
            d_->changer(b, p, k + u'=');
            premiere = i;
        } else {
            p.retiree = true;
        }
        fait = true;
    }
    if (fait) d_->change = true;
    return fait;
}

bool EcritureTransport::ecrire(const QString& nom, const QString& cle, const QString& valeur, int rang) {
    const QString n = nom.trimmed(), k = cle.trimmed();
    if (!nomEtCleEcrivables(n, k)) return false;
    const QString v = Valeur_Transport(valeur);
    auto& blocs = d_->blocs;
    int e = d_->entree(n, rang);
    if (e < 0 && rang > 0) return false;   // no entry of the name at that place
    if (e < 0) {
        Donnees::Bloc b;
        b.neuf = b.sain = true;
        d_->changer(b, b.pieces.emplace_back(), u'[' + n + u']');
        blocs.push_back(std::move(b));
        e = int(blocs.size()) - 1;
        // A file that stops without a line end keeps its last line last: ended by a line
        // written after it, a value possibly cut would read as whole. The new entry goes
        // before the entry that line belongs to (before its header, which ends the new
        // entry's last value). A last line before every header is no entry's: the new entry
        // goes after it, as no line of the text before the headers may follow an entry (a
        // damaged one would take the entry's last value).
        auto& ordre = d_->ordre;
        int place = int(ordre.size());
        if (d_->sansFin)
            for (int j = int(ordre.size()) - 1; j >= 1; --j) {
                const auto& x = blocs[size_t(ordre[size_t(j)])];
                if (!x.neuf && x.t1 == d_->texte.size() && x.t1 > x.t0) {
                    place = j;
                    break;
                }
            }
        // Nor between a line and the header a lost line end joined to it: that line's value
        // would read as whole.
        while (place > 1 && place < int(ordre.size()) && d_->finitDansLigne(blocs[size_t(ordre[size_t(place - 1)])])) --place;
        // The text before the first header itself ends with a joined header: no line starts
        // before the cut entry. Put there, the new header would be joined too (read as a
        // value, the entry lost): it goes at the end, after the cut line (that line's entry,
        // joined, is left out at every reading anyway).
        if (place < int(ordre.size()) && d_->finitDansLigne(blocs[size_t(ordre[size_t(place - 1)])])) place = int(ordre.size());
        ordre.insert(ordre.begin() + place, e);
        d_->nouveaux.push_back(e);
        d_->dernierNom = nom;
        d_->derniereTrouvee = e;
        d_->change = true;
    }
    Donnees::Bloc& b = blocs[size_t(e)];
    if (!b.decoupe && !b.neuf) {
        // The key's line found in place: written aside while it is the block's only line
        // written (a global replace); else the block is cut into lines.
        Donnees::Piece l;
        if (d_->premiereEnPlace(b, k, l) && !l.jointe) {
            if (b.changee < 0) {
                std::optional<QString> ligne = ligneEcrite(d_->vue(l), v);
                if (!ligne) return true;
                b.changee = int(d_->changees.size());
                d_->changer(b, d_->changees.emplace_back(std::move(l)), std::move(*ligne));
                d_->change = true;
                return true;
            }
            Donnees::Piece& c = d_->changees[size_t(b.changee)];
            if (c.t0 == l.t0) {
                if (std::optional<QString> ligne = ligneEcrite(c.contenu, v)) d_->changer(b, c, std::move(*ligne));
                return true;
            }
        }
        d_->decouper(b);
    }
    // The key's first line in the entry (the one every reader reads; a later one is told at
    // reading and stays: it may be what is left of an entry whose header a lost line end
    // joined to this one).
    int premiere = -1;
    for (int i = 1; i < int(b.pieces.size()) && premiere < 0; ++i)
        if (!b.pieces[size_t(i)].retiree && Donnees::ligneDeCle(d_->vue(b.pieces[size_t(i)]), k)) premiere = i;
    if (premiere < 0) {
        // A new line goes after the entry's last line that is not blank.
        int apres = 0;
        for (int i = 1; i < int(b.pieces.size()); ++i)
            if (!b.pieces[size_t(i)].retiree && !d_->vue(b.pieces[size_t(i)]).trimmed().isEmpty()) apres = i;
        // Never after the file's last line as read without its end, nor after a line that holds
        // the header of the entry after it.
        if ((b.pieces[size_t(apres)].sansFin || (b.pieces[size_t(apres)].jointe && !b.pieces[size_t(apres)].neuve)) && apres > 0)
            --apres;
        d_->changer(b, *b.pieces.insert(b.pieces.begin() + apres + 1, Donnees::Piece()), k + u'=' + v);
        d_->change = true;
        return true;
    }
    // A line that holds the header of the entry after it (a line end lost between them) is
    // left as it is: the key's new line goes before it, and is read first.
    if (b.pieces[size_t(premiere)].jointe && !b.pieces[size_t(premiere)].neuve) {
        d_->changer(b, *b.pieces.insert(b.pieces.begin() + premiere, Donnees::Piece()), k + u'=' + v);
        d_->change = true;
        return true;
    }
    Donnees::Piece& l = b.pieces[size_t(premiere)];
    if (std::optional<QString> ligne = ligneEcrite(d_->vue(l), v)) {
        d_->changer(b, l, std::move(*ligne));
        d_->change = true;
    }
    return true;
}

bool EcritureTransport::ecrire(std::span<const int> ordre,
                               const std::function<void(qsizetype, qsizetype, std::span<Ecriture>)>& donner,
                               std::vector<qsizetype>* absentes, std::vector<qsizetype>* changees) {
    const qsizetype n = qsizetype(ordre.size());
    if (n <= 0) return true;
    // What each write would do to an entry as read that no write touched yet, found side by
    // side: its block, its key's line, the line it becomes (none when the line says it
    // already). Only reads; the writes are then made in their order, each found so taken as
    // long as its entry is still untouched, every other made by `ecrire`.
    struct Prevue {
        int bloc = -1;
        bool ditDeja = false;      // the line says it already
        bool horsCp1252 = false;   // a file read as Windows-1252 cannot hold the new line
        bool sansFin = false;
        qsizetype o0 = 0, o2 = 0, t0 = 0, t1 = 0, t2 = 0;   // the key's line, as Piece holds it
        QString nouvelle;
        bool verifiee = false;     // its entry looked at against the row's values (`lue`)
        Tenue tenue = Tenue::Tenue;
    };
    std::vector<Ecriture> ecritures(static_cast<size_t>(n));
    std::vector<Prevue> prevues(static_cast<size_t>(n));
    d_->changees.reserve(d_->changees.size() + size_t(n));
    d_->indexer();
    const Donnees& d = *d_;
    En_Parallele_Tranches(n, 2048, [&](qsizetype de, qsizetype a) {
        donner(de, a, ecritures);
        // The new lines of the run kept side by side in one buffer (`ReserveTextes`), each made
        // first in `ligne`: one allocation for the run rather than one a line, and nothing to
        // free line by line when the writing ends. A line is its key as written in the file
        // (the key given, letter case aside), "=" and the value, which CR and LF make no
        // longer: the room of the key given, "=" and the value given is enough.
        qsizetype place = 0;
        for (qsizetype j = de; j < a; ++j) {
            const Ecriture& w = ecritures[size_t(ordre[size_t(j)])];
            if (!w.nom.isEmpty()) place += w.cle.size() + w.valeur.size() + 2;
        }
        ReserveTextes reserve(place);
        QString ligne;
        QString valeurSansFins;
        for (qsizetype j = de; j < a; ++j) {
            const qsizetype i = ordre[size_t(j)];
            const Ecriture& w = ecritures[size_t(i)];
            // Views only: the texts may be shared with other threads' rows.
            const QStringView nom = QStringView(w.nom).trimmed(), cle = w.cle.trimmed();
            if (nom.isEmpty() || !nomEtCleEcrivables(nom, cle)) continue;
            const int e = d.chercherIndexe(nom, false, w.rang);
            if (e < 0) continue;
            Prevue& p = prevues[size_t(i)];
            if (!w.lue.empty()) {
                p.verifiee = true;
                p.tenue = d.tenue(e, w.lue);
                if (p.tenue != Tenue::Tenue) continue;
            }
            const Donnees::Bloc& b = d.blocs[size_t(e)];
            if (b.decoupe || b.neuf || b.changee >= 0) continue;
            Donnees::Piece l;
            if (!d.premiereEnPlace(b, cle, l) || l.jointe) continue;
            QStringView v = w.valeur;
            if (v.contains(u'\r') || v.contains(u'\n')) v = valeurSansFins = Valeur_Transport(w.valeur);
            p.ditDeja = !ligneEcriteDans(d.vue(l), v, ligne);
            if (!p.ditDeja) p.nouvelle = reserve.garder(ligne);
            p.horsCp1252 = !p.ditDeja && !d.utf8 && !representableInTable(p.nouvelle);
            p.o0 = l.o0, p.o2 = l.o2, p.t0 = l.t0, p.t1 = l.t1, p.t2 = l.t2, p.sansFin = l.sansFin;
            p.bloc = e;
        }
    });
    for (qsizetype i = 0; i < n; ++i) {
        const Ecriture& w = ecritures[size_t(i)];
        if (w.nom.isEmpty()) continue;
        Prevue& p = prevues[size_t(i)];
        // An entry that another program changed or removed since the row was read: not
        // written, and told.
        if (!w.lue.empty()) {
            const Tenue t = p.verifiee ? p.tenue : tient(w.nom, w.rang, w.lue);
            if (t == Tenue::Absente && absentes) {
                absentes->push_back(i);
                continue;
            }
            if (t != Tenue::Tenue) {
                if (changees) changees->push_back(i);
                continue;
            }
        }
        if (p.bloc >= 0) {
            Donnees::Bloc& b = d_->blocs[size_t(p.bloc)];
            if (!b.retire && !b.decoupe && b.changee < 0) {
                if (p.ditDeja) continue;
                b.changee = int(d_->changees.size());
                Donnees::Piece& l = d_->changees.emplace_back();
                l.o0 = p.o0, l.o2 = p.o2, l.t0 = p.t0, l.t1 = p.t1, l.t2 = p.t2, l.sansFin = p.sansFin;
                d_->changer(b, l, std::move(p.nouvelle), p.horsCp1252);
                d_->change = true;
                continue;
            }
        }
        if (absentes && d_->entree(w.nom, w.rang) < 0) {
            absentes->push_back(i);
            continue;
        }
        if (!ecrire(w.nom, w.cle.toString(), w.valeur, w.rang)) return false;
    }
    return true;
}

bool EcritureTransport::valider(QString* raison) {
    const auto echec = [&](const QString& pourquoi) {
        if (raison) *raison = pourquoi;
        return false;
    };
    if (!d_->lue) return echec(d_->erreur);
    if (!d_->change) return true;
    if (IniFile::lectureSeule(d_->chemin)) return echec(QStringLiteral("le fichier est en lecture seule"));
    QString pourquoi;
    if (!Remplacer_Fichier(d_->chemin, d_->octetsEcrits(), &pourquoi)) {
        // The writer's reason opens a sentence ("Le disque est plein"): here it follows a colon.
        if (!pourquoi.isEmpty()) pourquoi[0] = pourquoi[0].toLower();
        return echec(pourquoi);
    }
    IniFile::compterEcriture();
    return true;
}
