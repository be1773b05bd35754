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

// The rows of a part of a table's text that begins with a section's line (or is the whole
// text), into `cellules` and `sections`; `avance` is told every 500 lines how far into the
// part the reading is.
// What a part's reading found besides its rows: its damaged lines (numbered from the part's
// first line), its number of lines, and how its text ends.
struct FinPartie {
    std::vector<DegatTransport> degats;
    int lignes = 0;
    bool sansFinDeLigne = false;
    QString derniere;                  // the section name of the part's last entry
    int champsDerniere = kClesTransport;
};
void lirePartie(QStringView texte, const DescriptionTable& d, bool avecSections, std::vector<QString>& cellules,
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
    cellules.reserve(Rangees_A_Reserver(texte) * size_t(kColonnesTransport));
    QString* courante = nullptr;   // the texts of the row being read
    QStringView ligne;
    qsizetype eg = -1;   // the line's first "=", found with its end
    // Damaged lines (bytes that are not text) are found in one pass over the text besides.
    VeilleNonTexte veille(texte);
    QStringView nomCourante;       // the section line of the row being read
    bool omise = false;            // in an entry left out for its damaged header
    int colonnePrecedente = -1;    // the column the line before set, when it was a key line
    int numero = 0;
    auto nomEntree = [&] { return courante ? IniFile::nomSection(nomCourante) : QString(); };
    auto degat = [&](DegatTransport::Sorte sorte, int colonne) {
        fin.degats.push_back({sorte, numero, sorte == DegatTransport::Sorte::EntreeOmise ? QString() : nomEntree(), colonne});
    };
    for (qsizetype i = 0; curseur.suivante(ligne, &eg); ++i) {
        ++numero;
        if (avance && i % 500 == 0) avance(ligne.data() - texte.data());
        qsizetype premier = 0;
        while (premier < ligne.size() && (ligne[premier] == u' ' || ligne[premier] == u'\t')) ++premier;
        const int avant = colonnePrecedente;
        colonnePrecedente = -1;
        if (veille.abimee(ligne)) {
            if (premier < ligne.size() && ligne[premier] == u'[') {
                // A damaged header: neither its UN number nor its name can be trusted; the
                // entry is left out, up to the next header.
                courante = nullptr;
                omise = true;
                degat(DegatTransport::Sorte::EntreeOmise, -1);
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
        if (premier < ligne.size() && ligne[premier] == u'[' && IniFile::nomSection(ligne, nom)) {
            omise = false;
            nomCourante = ligne;
            const size_t debut = cellules.size();
            cellules.resize(debut + size_t(kColonnesTransport));
            courante = cellules.data() + debut;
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
        const QStringView cle = ligne.left(eg).trimmed();
        // The keys of a table differ without letter case, so at most one matches. A section
        // written by the program holds them in order, spelled as the table spells them: the
        // one after the last found is tried first, spelled so, before comparing without case.
        int c = -1;
        if (suivante < kClesTransport && Textes_Egaux(cle, d.cles[size_t(suivante)])) c = suivante + 1;
        for (int k = 0; k < kClesTransport && c < 0; ++k)
            if (Textes_Egaux_Sans_Casse(cle, d.cles[size_t(k)])) c = k + 1;
        suivante = c < 0 ? suivante : c;
        if (c < 0 || vues[size_t(c)]) continue;
        vues[size_t(c)] = true;
        courante[c] = partages[size_t(c)].texte(Trim(ligne.mid(eg + 1)));
        colonnePrecedente = c;
    }
    fin.lignes = numero;
    fin.sansFinDeLigne = Fin_Sans_Fin_De_Ligne(texte);
    if (courante) {
        fin.derniere = IniFile::nomSection(nomCourante);
        fin.champsDerniere = int(std::count(vues.begin() + 1, vues.begin() + 1 + kClesTransport, true));
    }
}

// Where the parts of a long text (its characters, or its Windows-1252 bytes: one byte a
// character) begin: at about equal distances, each at a line that opens with "[" and is a
// section's line, which ends the entry before it whatever it held, so that a part reads as
// the whole text reads there. The text's length closes the list.
bool ligneDeSection(QStringView ligne) {
    QStringView nom;
    return IniFile::nomSection(ligne, nom);
}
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
                             const std::function<void(int, int)>& avancement, bool avecSections) {
    LectureTransport res;
    const auto& d = Description_Table(mode);
    const size_t n = debuts.size() - 1;
    std::vector<std::vector<QString>> cellules(n), sections(n);
    // The progress in characters, in a unit that keeps both figures in an int: how far every
    // part has gone, told to `avancement` on this thread only.
    const qsizetype unite = taille / (1 << 30) + 1;
    const int total = int(taille / unite);
    std::vector<std::atomic<qsizetype>> lus(n);
    std::vector<FinPartie> fins(n);
    En_Parallele(n, [&](size_t k) {
        std::function<void(qsizetype)> avance;
        if (avancement)
            avance = [&, k](qsizetype fait) {
                lus[k].store(fait, std::memory_order_relaxed);
                if (k != 0) return;
                qsizetype somme = 0;
                for (const auto& l : lus) somme += l.load(std::memory_order_relaxed);
                avancement(int(somme / unite), total);
            };
        QString tampon;
        lirePartie(partie(k, tampon), d, avecSections, cellules[k], sections[k], avance, fins[k]);
    });
    res.cellules = Mettre_Bout_A_Bout(cellules, size_t(kColonnesTransport));
    // The damaged lines numbered in the whole text (a part begins at a line).
    int avant = 0;
    for (FinPartie& f : fins) {
        for (DegatTransport& g : f.degats) {
            g.ligne += avant;
            res.degats.push_back(std::move(g));
        }
        avant += f.lignes;
    }
    if (n > 0) {
        const FinPartie& f = fins.back();
        res.sansFinDeLigne = f.sansFinDeLigne;
        res.ligneFin = avant;
        res.derniere = f.derniere;
        res.champsDerniere = f.champsDerniere;
    }
    if (avecSections) res.sections = Mettre_Bout_A_Bout(sections);
    if (avancement) avancement(total, total);
    return res;
}

constexpr qsizetype kPartieMin = 256 * 1024;

}  // namespace

LectureTransport Lire_Table_Transport(ModeTransport mode, const QString& chemin,
                                      const std::function<void(int, int)>& avancement, bool avecSections) {
    LectureTransport res;
    if (!QFileInfo::exists(chemin)) return res;
    QByteArray octets;
    QString erreur;
    if (!Lire_Octets_Fichier_Table(chemin, octets, &erreur)) {
        res.numeroErreur = 75;
        res.texteErreur = erreur;
        return res;
    }
    if (isUtf8DataFile(octets)) return Lire_Texte_Transport(mode, decodeDataFile(octets), avancement, avecSections);
    // Windows-1252, one byte a character: the file is cut into parts on its bytes, and each
    // part decoded on its own thread.
    const std::vector<qsizetype> debuts = debutsParties(octets, Nombre_Parties(octets.size(), kPartieMin));
    return lireParties(mode, debuts, octets.size(), [&](size_t k, QString& tampon) {
        tampon = decodeCp1252(QByteArrayView(octets).sliced(debuts[k], debuts[k + 1] - debuts[k]));
        return QStringView(tampon);
    }, avancement, avecSections);
}

LectureTransport Lire_Texte_Transport(ModeTransport mode, const QString& texte, const std::function<void(int, int)>& avancement,
                                      bool avecSections, int parties) {
    const std::vector<qsizetype> debuts = debutsParties(texte, parties > 0 ? parties : Nombre_Parties(texte.size(), kPartieMin));
    return lireParties(mode, debuts, texte.size(), [&](size_t k, QString&) {
        return QStringView(texte).sliced(debuts[k], debuts[k + 1] - debuts[k]);
    }, avancement, avecSections);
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
        res.push_back(std::move(e));
    }
    return res;
}

namespace {
// The label of a field without its colon: "Dispositions spéciales (6)".
QString libelleChamp(const DescriptionTable& d, int colonne) {
    QString l = d.libelles[size_t(colonne)].trimmed();
    while (l.endsWith(u':') || l.endsWith(u' ')) l.chop(1);
    return l;
}
}  // namespace

QString Message_Degats_Transport(ModeTransport mode, const LectureTransport& l) {
    const auto& d = Description_Table(mode);
    QStringList parties;
    if (!l.degats.empty()) {
        QStringList lignes;
        constexpr size_t kMontres = 20;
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
            }
            lignes << t;
        }
        if (l.degats.size() > kMontres) lignes << QStringLiteral("... et %1 autres lignes.").arg(l.degats.size() - kMontres);
        parties << QStringLiteral("Le fichier ") + d.fichier +
                       QStringLiteral(" est endommagé : des lignes contiennent des octets qui ne sont pas du texte.\r\n") +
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
        parties << t;
    }
    if (parties.isEmpty()) return QString();
    parties << QStringLiteral("Le fichier lui-même n'a pas été modifié.");
    return parties.join(QStringLiteral("\r\n\r\n"));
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
    IniFile::Lot lot(chemin);
    bool retire = false;
    if (!ancienNom.isEmpty() && ancienNom.compare(nom, Qt::CaseInsensitive) != 0 &&
        !IniFile::supprimerSection(chemin, ancienNom, IniFile::Portee::Premiere, &retire))
        return false;
    for (int k = 0; k < kClesTransport; ++k)
        if (!IniFile::ecrire(chemin, nom, d.cles[size_t(k)], Valeur_Transport(champ(valeurs, k)))) return false;
    if (!lot.valider()) return false;
    if (ancienRetire) *ancienRetire = retire;
    return true;
}

ResultatSuppression Supprimer_Entree_Transport(const QString& chemin, const QString& nom) {
    bool trouvee = false;
    if (!IniFile::supprimerSection(chemin, nom, IniFile::Portee::Premiere, &trouvee)) return ResultatSuppression::Echec;
    if (trouvee) return ResultatSuppression::Supprimee;
    // A file that exists but cannot be read is a failure, not a missing entry.
    if (QFileInfo::exists(chemin) && !QFileInfo(chemin).isReadable()) return ResultatSuppression::Echec;
    return ResultatSuppression::Absente;
}

bool Entree_Transport_Existe(const QString& chemin, const QString& nom) {
    if (nom.isEmpty()) return false;
    for (const QString& s : IniFile::sections(chemin))
        if (s.compare(nom, Qt::CaseInsensitive) == 0) return true;
    return false;
}
