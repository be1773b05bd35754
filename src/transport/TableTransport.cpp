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
#include <algorithm>
#include <atomic>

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
};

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
        fin.degats.push_back({sorte, numero, nomEntree(), colonne, rangee()});
    };
    auto champs = [&] { return int(std::count(vues.begin() + 1, vues.begin() + 1 + kClesTransport, true)); };
    // An entry that a header ends: told when it holds fewer than its keys. (The part's last
    // entry is told by the caller: the part after may go on with it, or the file ends there.)
    auto fermer = [&] {
        if (!courante) return;
        if (const int n = champs(); n < kClesTransport)
            fin.degats.push_back({DegatTransport::Sorte::ChampsManquants, ligneCourante, nomEntree(), n, rangee()});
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
            if (c >= 0 && !vues[size_t(c)]) {
                vues[size_t(c)] = true;
                courante[c] = QString();
                degat(DegatTransport::Sorte::ValeurVidee, c);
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
            vues.fill(false);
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
        if (c < 0) continue;
        if (vues[size_t(c)]) {
            // The first line of a key is the one read and written: a second is told.
            degat(DegatTransport::Sorte::CleDouble, c);
            continue;
        }
        vues[size_t(c)] = true;
        courante[c] = partages[size_t(c)].texte(Trim(ligne.mid(eg + 1)));
        colonnePrecedente = c;
    }
    fin.lignes = numero;
    fin.sansFinDeLigne = Fin_Sans_Fin_De_Ligne(texte);
    if (courante) {
        fin.derniere = IniFile::nomSection(nomCourante);
        fin.champsDerniere = champs();
        fin.ligneDerniere = ligneCourante;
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
bool ligneDeSection(QByteArrayView ligne) { return ligneDeSection(decodeCp1252(ligne)); }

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
    });
    // The damaged lines numbered in the whole text (a part begins at a line), the rows in
    // the whole reading. The last entry of a part is ended by the next part's first header:
    // told here when it holds fewer than its keys (the file's last one is told as cut).
    int avant = 0;
    int rangees = 0;
    for (size_t k = 0; k < n; ++k) {
        FinPartie& f = fins[k];
        if (k + 1 < n && f.champsDerniere < kClesTransport)
            f.degats.push_back({DegatTransport::Sorte::ChampsManquants, f.ligneDerniere, f.derniere, f.champsDerniere,
                                nombres[k] - 1});
        for (DegatTransport& g : f.degats) {
            g.ligne += avant;
            if (g.rangee >= 0) g.rangee += rangees;
            res.degats.push_back(std::move(g));
        }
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
    if (isUtf8DataFile(octets)) return lireTexte(mode, decodeDataFile(octets), avancement, avecSections, 0, finirRangee);
    // Windows-1252, one byte a character: the file is cut into parts on its bytes, and each
    // part decoded on its own thread.
    const std::vector<qsizetype> debuts = debutsParties(octets, Nombre_Parties(octets.size(), kPartieMin));
    return lireParties(mode, debuts, octets.size(), [&](size_t k, QString& tampon) {
        tampon = decodeCp1252(QByteArrayView(octets).sliced(debuts[k], debuts[k + 1] - debuts[k]));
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
                                                   int& numeroErreur, QString& texteErreur, QString* degats) {
    if (degats) degats->clear();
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
    for (size_t i = 0; i < l.nombre(); ++i) {
        if (!l.sections[i].startsWith(debut, Qt::CaseInsensitive)) continue;
        EntreeTransport e;
        e.section = l.sections[i];
        for (int c = 1; c <= kClesTransport; ++c) e.valeurs[size_t(c - 1)] = l.ligne(i)[size_t(c)];
        if (int(i) == l.rangeeCoupee && l.colonneCoupee >= 1) {
            e.coupee = l.colonneCoupee - 1;
            e.valeurs[size_t(e.coupee)] = QString();
        }
        res.push_back(std::move(e));
    }
    return res;
}

bool LectureTransport::celluleAbimee(size_t rangee, int colonne) const {
    const int r = int(rangee);
    if (r == rangeeCoupee && (colonne < 0 || colonne == colonneCoupee)) return true;
    // The last entry short of keys: the file was cut in it, or damage took a key's line.
    if (r == rangeeDerniere && champsDerniere < kClesTransport) return true;
    for (const DegatTransport& g : degats) {
        if (g.rangee != r) continue;
        switch (g.sorte) {
        case DegatTransport::Sorte::ValeurVidee:
            if (colonne < 0 || g.colonne == colonne) return true;
            break;
        // A damaged line that holds no known key, or a key line missing: which value it was
        // is not known, so no value of the entry is sure.
        case DegatTransport::Sorte::LigneIgnoree:
        case DegatTransport::Sorte::ChampsManquants:
            return true;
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

QString Message_Degats_Transport(ModeTransport mode, const LectureTransport& l) {
    const auto& d = Description_Table(mode);
    QStringList parties;
    if (!l.degats.empty()) {
        QStringList lignes;
        constexpr size_t kMontres = 20;
        bool octets = false;
        for (const DegatTransport& g : l.degats)
            octets = octets || (g.sorte != DegatTransport::Sorte::ChampsManquants && g.sorte != DegatTransport::Sorte::CleDouble);
        for (size_t i = 0; i < l.degats.size() && i < kMontres; ++i) {
            const DegatTransport& g = l.degats[i];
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
                     QStringLiteral(" » figure deux fois, seule sa première valeur est lue");
                break;
            }
            lignes << t;
        }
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

QString Avis_Valeur_Coupee(ModeTransport mode, const EntreeTransport& e) {
    if (e.coupee < 0) return QString();
    const auto& d = Description_Table(mode);
    return QStringLiteral("%1 : la valeur « %2 » est peut-être coupée (le fichier %3 s'arrête au milieu de sa dernière "
                          "ligne) ; elle n'est pas reprise.")
        .arg(e.section, libelleChamp(d, e.coupee + 1), d.fichier);
}

QString Valeur_Transport(const QString& texte) {
    if (std::none_of(texte.begin(), texte.end(), [](QChar c) { return c == u'\r' || c == u'\n'; })) return texte;
    QString v = texte;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

QString Partie_Nom_Transport(const QString& texte) {
    // Most parts need nothing done: no line break, no bracket, no blank at either end.
    bool rien = texte.isEmpty() || (texte.front() != u' ' && texte.back() != u' ');
    for (qsizetype i = 0; rien && i < texte.size(); ++i) {
        const QChar c = texte[i];
        rien = c != u'\r' && c != u'\n' && c != u'[' && c != u']';
    }
    if (rien) return texte;
    QString t = Valeur_Transport(texte);
    Crochets_Parentheses(t);
    return Trim(t);
}

QString Nom_Section_Transport(ModeTransport mode, VueLigneTransport champs) {
    const auto& d = Description_Table(mode);
    const QString un = Partie_Nom_Transport(champ(champs, 0));
    if (un.isEmpty()) return QString();
    QString milieu = Partie_Nom_Transport(champ(champs, 4));
    if (milieu.isEmpty()) milieu = Partie_Nom_Transport(champ(champs, d.colonneRepli));
    const QString fin = Partie_Nom_Transport(champ(champs, d.colonneFin));
    // One allocation: a global replace names every entry of the table.
    QString nom;
    nom.reserve(un.size() + milieu.size() + fin.size() + 2);
    nom += un;
    nom += u'-';
    nom += milieu;
    nom += u'-';
    nom += fin;
    // The name as the profile functions read its header back: without blanks of any kind (a
    // tab, a no-break space) at either end, so that every look-up by this name finds it.
    if (nom.front().isSpace() || nom.back().isSpace()) return nom.trimmed();
    return nom;
}

bool Ecrire_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& ancienNom, const QString& nom,
                             const std::vector<QString>& valeurs, bool* ancienRetire) {
    if (ancienRetire) *ancienRetire = false;
    if (nom.isEmpty()) return false;
    const auto& d = Description_Table(mode);
    EcritureTransport fichier(chemin);
    if (!fichier.lue()) return false;
    bool retire = false;
    if (!ancienNom.isEmpty() && ancienNom.compare(nom, Qt::CaseInsensitive) != 0) retire = fichier.retirer(ancienNom);
    for (int k = 0; k < kClesTransport; ++k)
        if (!fichier.ecrire(nom, d.cles[size_t(k)], champ(valeurs, k))) return false;
    if (!fichier.valider()) return false;
    if (ancienRetire) *ancienRetire = retire;
    return true;
}

ResultatSuppression Supprimer_Entree_Transport(const QString& chemin, const QString& nom) {
    EcritureTransport fichier(chemin);
    if (!fichier.lue()) return ResultatSuppression::Echec;
    if (!fichier.retirer(nom)) return ResultatSuppression::Absente;
    return fichier.valider() ? ResultatSuppression::Supprimee : ResultatSuppression::Echec;
}

bool Entree_Transport_Existe(const QString& chemin, const QString& nom) {
    if (nom.isEmpty()) return false;
    for (const QString& s : IniFile::sections(chemin))
        if (s.compare(nom, Qt::CaseInsensitive) == 0) return true;
    return false;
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
// block per header line, sound or damaged, up to the next. Only a block that a write touches is
// cut into lines; the others are copied back byte for byte.
struct EcritureTransport::Donnees {
    QString chemin;
    bool lue = true;
    bool utf8 = false;
    QByteArray octets;   // the file as read
    QString texte;       // its text, decoded
    struct Piece {       // a line of a block cut into lines: as read, or written
        qsizetype o0 = 0, o2 = 0;   // bytes, its line end included
        qsizetype t0 = 0, t1 = 0;   // characters, without the line end
        QString contenu;
        bool neuve = false;
        bool sansFin = false;       // the file's last line as read, without its end
    };
    struct Bloc {
        qsizetype o0 = 0, o1 = 0;   // bytes
        qsizetype t0 = 0, t1 = 0;   // characters
        qsizetype n0 = 0, nl = 0;   // the name, in characters (sound headers)
        bool sain = false;
        bool retire = false;
        bool neuf = false;          // added: its lines are all in `pieces`
        bool decoupe = false;
        std::vector<Piece> pieces;
        int horsCp1252 = 0;         // its new lines that Windows-1252 cannot hold (read as Windows-1252)
    };
    std::vector<Bloc> blocs;   // blocs[0]: the lines before the first header
    std::vector<int> ordre;    // the blocks in file order (new ones where they go)
    bool sansFin = false;      // the file stops without a line end
    // The sound blocks by folded name: the first of each name, and after each block the next
    // one of its name (-1 at the last), in file order.
    QHash<QString, int> index;
    std::vector<int> suivantMemeNom;
    bool indexe = false;
    int recherches = 0;
    bool change = false;

    QStringView nom(const Bloc& b) const { return QStringView(texte).sliced(b.n0, b.nl); }
    QStringView vue(const Piece& p) const { return p.neuve ? QStringView(p.contenu) : QStringView(texte).sliced(p.t0, p.t1 - p.t0); }

    void lire() {
        blocs.emplace_back();
        ordre.push_back(0);
        if (!QFileInfo::exists(chemin)) return;
        QString erreur;
        if (!Lire_Octets_Fichier_Table(chemin, octets, &erreur)) {
            lue = false;
            return;
        }
        utf8 = isUtf8DataFile(octets);
        texte = decodeDataFile(octets);
        sansFin = Fin_Sans_Fin_De_Ligne(texte);
        const qsizetype debutOctets = utf8 ? 3 : 0;
        CurseurLignes curseur(texte);
        VeilleNonTexte veille(texte);
        qsizetype octet = debutOctets, car = 0;   // where the last block starts
        blocs.reserve(size_t(Rangees_A_Reserver(texte)) + 2);
        for (QStringView l; curseur.suivante(l);) {
            const qsizetype t0 = l.data() - texte.constData();
            qsizetype p = 0;
            while (p < l.size() && (l[p] == u' ' || l[p] == u'\t')) ++p;
            bool entete = false, sain = false;
            QStringView n;
            if (veille.abimee(l)) entete = Entete_Abime_Transport(l);
            // A line that opens with "[" without its "]" (cut, or written by hand) is no entry
            // of its own, and no part of the entry before either.
            else if (p < l.size() && l[p] == u'[') entete = true, sain = IniFile::nomSection(l, n);
            if (!entete) continue;
            // The block before ends here.
            const qsizetype o = octet + octetsDe(QStringView(texte).sliced(car, t0 - car), utf8);
            blocs.back().o1 = o;
            blocs.back().t1 = t0;
            Bloc b;
            b.o0 = o;
            b.t0 = t0;
            b.sain = sain;
            if (sain) {
                b.n0 = n.data() - texte.constData();
                b.nl = n.size();
            }
            blocs.push_back(std::move(b));
            ordre.push_back(int(blocs.size()) - 1);
            octet = o;
            car = t0;
        }
        blocs.back().o1 = octets.size();
        blocs.back().t1 = texte.size();
        blocs[0].o0 = debutOctets;
    }

    // The first sound block of that name still in the file; -1 when none. A few look-ups
    // compare the names in place; many (a global replace) index them once.
    int entree(const QString& cherche) {
        // The writes of one entry name it once per key.
        if (derniereTrouvee >= 0 && cherche == dernierNom && !blocs[size_t(derniereTrouvee)].retire) return derniereTrouvee;
        const int i = chercher(cherche);
        dernierNom = cherche;
        derniereTrouvee = i;
        return i;
    }
    QString dernierNom;
    int derniereTrouvee = -1;
    std::vector<int> nouveaux;   // the blocks added
    int chercher(const QString& cherche) {
        const QString plie = IniFile::nomSectionPlie(cherche);
        if (!indexe && ++recherches > 3) {
            suivantMemeNom.assign(blocs.size(), -1);
            index.reserve(qsizetype(blocs.size()));
            // Walked from the end: each block put before the ones of its name already seen.
            for (int i = int(blocs.size()) - 1; i >= 0; --i) {
                if (!blocs[size_t(i)].sain || blocs[size_t(i)].neuf) continue;
                const QString n = IniFile::nomSectionPlie(nom(blocs[size_t(i)]));
                const auto it = index.constFind(n);
                suivantMemeNom[size_t(i)] = it != index.constEnd() ? it.value() : -1;
                index.insert(n, i);
            }
            indexe = true;
        }
        if (indexe) {
            const auto it = index.constFind(plie);
            for (int i = it != index.constEnd() ? it.value() : -1; i >= 0; i = suivantMemeNom[size_t(i)])
                if (!blocs[size_t(i)].retire) return i;
            // New blocks are looked at in place.
            for (int i : nouveaux)
                if (!blocs[size_t(i)].retire && IniFile::memeSection(vue(blocs[size_t(i)].pieces[0]).mid(1).chopped(1), plie)) return i;
            return -1;
        }
        for (int i : ordre) {
            const Bloc& b = blocs[size_t(i)];
            if (!b.sain || b.retire) continue;
            const QStringView n = b.neuf ? vue(b.pieces[0]).mid(1).chopped(1) : nom(b);
            if (IniFile::memeSection(n, plie)) return i;
        }
        return -1;
    }

    // A line of the block given a new text.
    void changer(Bloc& b, Piece& p, QString contenu) {
        if (!utf8 && p.neuve && !representable(p.contenu)) --b.horsCp1252;
        p.neuve = true;
        p.contenu = std::move(contenu);
        if (!utf8 && !representable(p.contenu)) ++b.horsCp1252;
    }

    // The block cut into its lines, once.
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
            p.o0 = o;
            const qsizetype suite = curseur.position();   // the next line's start, in t
            p.o2 = o + octetsDe(t.sliced(l.data() - t.data(), suite - (l.data() - t.data())), utf8);
            p.sansFin = suite == t.size() && sansFin && b.t1 == texte.size();
            o = p.o2;
            b.pieces.push_back(std::move(p));
        }
    }

    QByteArray octetsEcrits() const {
        // Windows-1252 stays so while every new line fits; else the whole file goes to UTF-8.
        bool enUtf8 = utf8;
        for (const Bloc& b : blocs)
            if (!b.retire && b.horsCp1252 > 0) enUtf8 = true;
        const bool convertir = enUtf8 && !utf8;
        QByteArray out;
        out.reserve(octets.size() + 4096);
        if (enUtf8) out += "\xEF\xBB\xBF";
        auto copier = [&](qsizetype o0, qsizetype o1, qsizetype t0, qsizetype t1) {
            if (convertir) out += QStringView(texte).sliced(t0, t1 - t0).toUtf8();
            else out += QByteArrayView(octets).sliced(o0, o1 - o0);
        };
        bool manqueFin = false;   // what was put last has no line end
        for (int i : ordre) {
            const Bloc& b = blocs[size_t(i)];
            if (b.retire) continue;
            if (!b.decoupe && !b.neuf) {
                if (b.o1 == b.o0) continue;
                if (manqueFin) out += "\r\n";
                copier(b.o0, b.o1, b.t0, b.t1);
                manqueFin = b.t1 == texte.size() && sansFin;
                continue;
            }
            // Lines as read that follow each other are copied at once.
            qsizetype o0 = -1, o1 = -1, t0 = -1, t1 = -1;
            auto vider = [&] {
                if (o0 >= 0) copier(o0, o1, t0, t1);
                o0 = -1;
            };
            for (const Piece& p : b.pieces) {
                if (p.neuve) {
                    vider();
                    if (manqueFin) out += "\r\n";
                    out += enUtf8 ? p.contenu.toUtf8() : encodeCp1252(p.contenu);
                    out += "\r\n";
                    manqueFin = false;
                    continue;
                }
                if (manqueFin) {
                    vider();
                    out += "\r\n";
                }
                const qsizetype fin = p.t1 + (p.o2 - p.o0) - octetsDe(vue(p), utf8);
                if (o0 >= 0 && o1 == p.o0) {
                    o1 = p.o2;
                    t1 = fin;
                } else {
                    vider();
                    o0 = p.o0, o1 = p.o2, t0 = p.t0, t1 = fin;
                }
                manqueFin = p.sansFin;
            }
            vider();
        }
        return out;
    }
};

EcritureTransport::EcritureTransport(const QString& chemin) : d_(std::make_unique<Donnees>()) {
    d_->chemin = chemin;
    d_->lire();
}

EcritureTransport::~EcritureTransport() = default;

bool EcritureTransport::lue() const { return d_->lue; }

bool EcritureTransport::existe(const QString& nom) const { return d_->entree(nom) >= 0; }

bool EcritureTransport::change() const { return d_->change; }

bool EcritureTransport::retirer(const QString& nom) {
    const int e = d_->entree(nom);
    if (e < 0) return false;
    d_->blocs[size_t(e)].retire = true;
    d_->change = true;
    return true;
}

bool EcritureTransport::ecrire(const QString& nom, const QString& cle, const QString& valeur) {
    const QString n = nom.trimmed(), k = cle.trimmed();
    if (n.isEmpty() || k.isEmpty() || n.contains(u']') || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';'))
        return false;
    for (const QString* t : {&n, &k})
        for (QChar c : *t)
            if (Est_Fin_De_Ligne(c)) return false;
    const QString v = Valeur_Transport(valeur);
    auto& blocs = d_->blocs;
    int e = d_->entree(n);
    if (e < 0) {
        Donnees::Bloc b;
        b.neuf = b.sain = true;
        d_->changer(b, b.pieces.emplace_back(), u'[' + n + u']');
        blocs.push_back(std::move(b));
        e = int(blocs.size()) - 1;
        // A file that stops without a line end keeps its last line last: ended by a line
        // written after it, a value possibly cut would read as whole. The new entry goes
        // before the block that line belongs to.
        auto& ordre = d_->ordre;
        int place = int(ordre.size());
        if (d_->sansFin)
            for (int j = int(ordre.size()) - 1; j >= 0; --j) {
                const auto& x = blocs[size_t(ordre[size_t(j)])];
                if (!x.neuf && x.t1 == d_->texte.size() && x.t1 > x.t0) {
                    place = j;
                    break;
                }
            }
        ordre.insert(ordre.begin() + place, e);
        d_->nouveaux.push_back(e);
        d_->dernierNom = nom;
        d_->derniereTrouvee = e;
        d_->change = true;
    }
    Donnees::Bloc& b = blocs[size_t(e)];
    d_->decouper(b);
    // The key's first line in the entry (the one every reader reads; a later one is told at
    // reading and stays: it may be what is left of an entry whose header a lost line end
    // joined to this one).
    int premiere = -1;
    for (int i = 1; i < int(b.pieces.size()) && premiere < 0; ++i) {
        const QStringView l = d_->vue(b.pieces[size_t(i)]);
        qsizetype p = 0;
        while (p < l.size() && (l[p] == u' ' || l[p] == u'\t')) ++p;
        if (p < l.size() && l[p] == u';') continue;
        const qsizetype eg = l.indexOf(u'=');
        if (eg >= 0 && Textes_Egaux_Sans_Casse(l.left(eg).trimmed(), k)) premiere = i;
    }
    if (premiere < 0) {
        // A new line goes after the entry's last line that is not blank.
        int apres = 0;
        for (int i = 1; i < int(b.pieces.size()); ++i)
            if (!d_->vue(b.pieces[size_t(i)]).trimmed().isEmpty()) apres = i;
        // Never after the file's last line as read without its end.
        if (b.pieces[size_t(apres)].sansFin && apres > 0) --apres;
        d_->changer(b, *b.pieces.insert(b.pieces.begin() + apres + 1, Donnees::Piece()), k + u'=' + v);
        d_->change = true;
        return true;
    }
    Donnees::Piece& l = b.pieces[size_t(premiere)];
    // The key keeps its spelling; a line that already says this (the key with no blank
    // around it, "=", the value) is left as it is.
    const QStringView lue = d_->vue(l);
    const QStringView cleLue = lue.left(lue.indexOf(u'=')).trimmed();
    if (cleLue.data() == lue.data() && lue.size() == cleLue.size() + 1 + v.size() && lue[cleLue.size()] == u'=' &&
        lue.sliced(cleLue.size() + 1) == v)
        return true;
    d_->changer(b, l, cleLue.toString() + u'=' + v);
    d_->change = true;
    return true;
}

bool EcritureTransport::valider() {
    if (!d_->lue) return false;
    if (!d_->change) return true;
    if (IniFile::lectureSeule(d_->chemin)) return false;
    if (!Remplacer_Fichier(d_->chemin, d_->octetsEcrits())) return false;
    IniFile::compterEcriture();
    return true;
}
