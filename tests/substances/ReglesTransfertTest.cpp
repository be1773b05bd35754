// The rules shared by both transfers of a substance onto the label, and the look-ups of a
// substance in the table text: the fixed tables checked against the class tree and the
// statement lists, pictogram placing, class cleaning, ranges, and finding a record.
#include "KordavinTest.h"
#include "Communs.h"

#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/cp1252.h"
#include "substances/Recherche_Table.h"
#include "substances/Regles_Transfert.h"

#include <QFile>

namespace {

// The no-break space. In the tree it follows the class code in a node's text, and in the table it
// parts the two bounds of a range, so an expected text written with a plain blank would not match.
const QString nbsp = Chr(160);

// The result stays optional so that a code without a caption (no value) is told apart from one
// whose caption would be an empty text.
std::optional<QString> libelle(const char* code) { return Libelle_Pictogramme_Transfert(QString::fromUtf8(code)); }

}  // namespace

// The transfer table and the class tree are checked against each other both ways: from the node
// number to its text, and from the code back to the number, by the tree's own search and by the
// transfer's look-up.
TEST(TablesTransfert, ChaqueClasseCocheLeNoeudDeSonNom) {
    // A shifted number would tick another class: each node's text must begin with the code.
    std::set<int> noeuds;
    for (const ClasseTransfert& c : Classes_Transfert()) {
        const QString code = QString::fromUtf8(c.code);
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(Noeud_Arbre(c.noeud).texte.startsWith(code + nbsp)) << Noeud_Arbre(c.noeud).texte.toStdString();
        EXPECT_EQ(Numero_Noeud_Classe(code), c.noeud);
        EXPECT_EQ(Noeud_Classe_Transfert(code), c.noeud);
        // insert gives false in second when the node is already in the set, so two classes that
        // tick the same node fail here, under the trace of the second one.
        EXPECT_TRUE(noeuds.insert(c.noeud).second);
    }
    // As no node may come twice, the size of the set is the number of classes in the table. A
    // class added to the table changes this number.
    EXPECT_EQ(noeuds.size(), 92u);
    EXPECT_EQ(Noeud_Classe_Transfert(QStringLiteral("Flam. Liq. 2")), 28);
    EXPECT_EQ(Noeud_Classe_Transfert(QStringLiteral("Eye Irrit. 2")), 92);
    EXPECT_EQ(Noeud_Classe_Transfert(QStringLiteral("Aquatic Chronic 1")), 126);
    EXPECT_EQ(Noeud_Classe_Transfert(QStringLiteral("Ozone")), 130);
    // 0 means no node. The look-up is exact: another letter case, a doubled blank or an added
    // route finds nothing. "STOT SE 3" has a node in the tree (112, see ValeursEnregistrees), yet
    // as a bare code it has no entry in the transfer table.
    for (const char* rien : {"Aquatic Acute 2", "Aquatic Acute 3", "flam. liq. 2", "Flam. Liq.  2", "Acute Tox. 3 - Oral", "", "STOT SE 3"})
        EXPECT_EQ(Noeud_Classe_Transfert(QString::fromUtf8(rien)), 0) << rien;
}

TEST(TablesTransfert, EUHDansLOrdreDeLaListe) {
    // List 10 is the one Liste_Code_Phrase gives for an EUH code. The size is asserted, not just
    // expected, because the loop below reads 26 entries by index.
    const QStringList liste = Codes_Liste(10);
    ASSERT_EQ(liste.size(), 26);
    // Position_EUH must give the row of the code in the list, so the fixed table and the list have
    // to hold the same codes in the same order; one code inserted in only one of them shifts every
    // row after it.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(QLatin1String(Codes_EUH_Transfert()[size_t(i)]), liste[i]);
        EXPECT_EQ(Position_EUH(liste[i]), i);
    }
    EXPECT_EQ(Position_EUH(QStringLiteral("EUH066")), 10);
    EXPECT_EQ(Position_EUH(QStringLiteral("EUH401")), 25);
    // -1 means not found. Here the letter case counts, unlike in the caption and list look-ups
    // tested below, which take "sgh7" and "h225".
    EXPECT_EQ(Position_EUH(QStringLiteral("euh066")), -1);
    EXPECT_EQ(Position_EUH(QStringLiteral("EUH999")), -1);
}

TEST(TablesTransfert, LibellesEtListesDesCodes) {
    EXPECT_EQ(libelle("SGH7"), QStringLiteral("Irritant"));
    EXPECT_EQ(libelle("sgh7"), QStringLiteral("Irritant"));
    EXPECT_EQ(libelle("sgh1"), QStringLiteral("Explosif"));
    EXPECT_EQ(libelle("sgh9"), QStringLiteral("Polluant"));
    EXPECT_EQ(libelle("F+"), QStringLiteral("F+ - Extrêmement inflammable"));
    // A second letter that is not known does not lose the caption: "fx" falls back to F, and "x"
    // alone to Xi. The texts are compared to the letter, the two blanks after "F -" included.
    EXPECT_EQ(libelle("fx"), QStringLiteral("F -  Facilement inflammable"));
    EXPECT_EQ(libelle("xi"), QStringLiteral("Xi - Irritant"));
    EXPECT_EQ(libelle("x"), QStringLiteral("Xi - Irritant"));
    EXPECT_EQ(libelle("Xn"), QStringLiteral("Xn - Nocif"));
    EXPECT_EQ(libelle("T+"), QStringLiteral("T+ - Trés toxique"));
    EXPECT_EQ(libelle("n"), QStringLiteral("N - Dangereux pour l'environnement"));
    // No value at all for these: "io" and "bi" are without a caption, and "sgh" needs a number
    // that has one, which neither 0 nor 12 does.
    for (const char* sans : {"io", "bi", "", "sgh0", "sgh12", "sgh", "sghx", "z"}) EXPECT_FALSE(libelle(sans)) << sans;

    // The P lists go by the first digit: P1 to list 2, P2 to 3, P3 to 4, P4 to 5, P5 to 6, so "P6"
    // has none. R and S have two lists each, the second for codes joined by a slash: R11 is in 11,
    // R36/37/38 in 12. -1 means that the code belongs to no list.
    const std::pair<const char*, int> cas[] = {
        {"H225", 7}, {"h225", 7}, {"H350", 8}, {"H410", 9}, {"EUH066", 10}, {"R11", 11}, {"R36/37/38", 12},
        {"S16", 0}, {"S26/36", 1}, {"P210", 3}, {"P101", 2}, {"P301+P310", 4}, {"P403+P233", 5}, {"P501", 6},
        {"N", -1}, {"Xi", -1}, {"", -1}, {"H", -1}, {"P6", -1}};
    for (const auto& [code, liste] : cas) EXPECT_EQ(Liste_Code_Phrase(QString::fromUtf8(code)), liste) << code;
}

// One placing and its outcome. All twelve places are compared, so a place not listed in places
// must be empty; a caption is checked only where libelles lists it.
struct CasPlacement {
    const char* titre;
    const char* picto;
    SensPlacement sens;
    std::vector<std::pair<int, const char*>> places;   // the non-empty places
    std::vector<std::pair<int, const char*>> libelles;  // the captions set ("" none set)
};

// Places 0 to 5 hold the EU codes and 6 to 11 the SGH ones. Croissant fills each half upwards from
// 0 and 6, Decroissant downwards from 5 and 11, and each half keeps its own count: "sgh2 sgh7 xn"
// downwards gives 11, 10, then 5.
TEST(ReglesTransfert, PlacementDesPictogrammes) {
    const auto C = SensPlacement::Croissant;
    const auto D = SensPlacement::Decroissant;
    // "io" only keeps its place until another EU code follows: "io e" leaves e at place 0, whereas
    // "e io" leaves io at place 1. Codes come out in small letters. A code of no known kind such
    // as "zz" still takes an EU place, but sgh0 and sgh12 take none. Of seven EU codes, the
    // seventh finds no place.
    const CasPlacement cas[] = {
        {"xi sgh7 sgh9 dans l'ordre", "xi sgh7 sgh9", C, {{0, "xi"}, {6, "sgh7"}, {7, "sgh9"}},
         {{0, "Xi - Irritant"}, {6, "Irritant"}, {7, "Polluant"}}},
        {"io remplacé par le code EU suivant", "io e", C, {{0, "e"}}, {{0, "E - Explosif"}}},
        {"io sans suite reste à sa place", "e io", C, {{0, "e"}, {1, "io"}}, {{0, "E - Explosif"}}},
        {"majuscules de la table", "SGH2 SGH6 SGH8", C, {{6, "sgh2"}, {7, "sgh6"}, {8, "sgh8"}},
         {{6, "Inflammable"}, {7, "Toxicité aiguë"}, {8, "Toxicité"}}},
        {"sgh2 sgh7 xn depuis la fin", "sgh2 sgh7 xn", D, {{11, "sgh2"}, {10, "sgh7"}, {5, "xn"}},
         {{11, "Inflammable"}, {10, "Irritant"}, {5, "Xn - Nocif"}}},
        {"io puis c", "io c", D, {{5, "c"}}, {{5, "C - Corrosif"}}},
        {"c puis io", "c io", D, {{5, "c"}, {4, "io"}}, {{5, "C - Corrosif"}}},
        // A blank at the end or two blanks in a row are no code: io stays.
        {"blanc final", "c io ", D, {{5, "c"}, {4, "io"}}, {{5, "C - Corrosif"}}},
        {"deux blancs", "sgh2  sgh7", C, {{6, "sgh2"}, {7, "sgh7"}}, {{6, "Inflammable"}, {7, "Irritant"}}},
        {"sept codes EU", "e o f t c n xn", D,
         {{5, "e"}, {4, "o"}, {3, "f"}, {2, "t"}, {1, "c"}, {0, "n"}}, {}},
        {"sgh0, sgh12 et inconnus ignorés", "sgh0 sgh12 sgh5 zz", C, {{6, "sgh5"}, {0, "zz"}}, {{6, "Corrosif"}}},
    };
    for (const CasPlacement& c : cas) {
        SCOPED_TRACE(c.titre);
        const PlacesPictogrammes p = Placer_Pictogrammes(QString::fromUtf8(c.picto), c.sens);
        // The places start as null strings. Qt compares a null and an empty QString as equal, so a
        // free place may be either one in the result.
        std::array<QString, 12> attendu;
        for (const auto& [place, code] : c.places) attendu[size_t(place)] = QString::fromUtf8(code);
        EXPECT_EQ(p.codes, attendu);
        for (const auto& [place, texte] : c.libelles) EXPECT_EQ(p.libelles[size_t(place)], QString::fromUtf8(texte)) << place;
    }
}

TEST(ReglesTransfert, UnGenreCompletNeDeborderJamaisSurLAutre) {
    // Seven or more codes of one kind: the other kind's places stay as the codes of that kind
    // put them, and every later code of the other kind still gets its place.
    for (SensPlacement sens : {SensPlacement::Croissant, SensPlacement::Decroissant}) {
        // Ten SGH codes for six places: sgh7, sgh8, sgh9 and the second sgh2 find none. "xn" and
        // "c" come after the sixth, and must still land among places 0 to 5.
        const PlacesPictogrammes sgh =
            Placer_Pictogrammes(QStringLiteral("sgh1 sgh2 sgh3 sgh4 sgh5 sgh6 sgh7 sgh8 sgh9 xn sgh2 c"), sens);
        QStringList eu, ghs;
        for (int i = 0; i < 6; ++i) eu << sgh.codes[size_t(i)];
        for (int i = 6; i < 12; ++i) ghs << sgh.codes[size_t(i)];
        // Free places are dropped and the rest sorted, so that one expected list serves both
        // directions, which put the same codes at different places.
        eu.removeAll(QString());
        std::sort(eu.begin(), eu.end());
        EXPECT_EQ(eu, (QStringList{QStringLiteral("c"), QStringLiteral("xn")}));
        std::sort(ghs.begin(), ghs.end());
        // The free places are not removed here: an empty one would sort first and put a blank
        // before "sgh1", so this also checks that all six are taken.
        EXPECT_EQ(ghs.join(u' '), QStringLiteral("sgh1 sgh2 sgh3 sgh4 sgh5 sgh6"));

        // The same the other way round: eight EU codes for six places, then two SGH codes that
        // must not be pushed out by them.
        const PlacesPictogrammes ue = Placer_Pictogrammes(QStringLiteral("e o f t c n xn xi sgh2 sgh7"), sens);
        QStringList places;
        for (int i = 6; i < 12; ++i) places << ue.codes[size_t(i)];
        places.removeAll(QString());
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (QStringList{QStringLiteral("sgh2"), QStringLiteral("sgh7")}));
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(ue.codes[size_t(i)].isEmpty());
    }
    // Twenty codes: nothing is lost that has a place, nothing crashes.
    const PlacesPictogrammes vingt = Placer_Pictogrammes(QString(QStringLiteral("sgh2 ")).repeated(20), SensPlacement::Croissant);
    // Repeated codes are not merged: each one takes a place of its own until the six are full, and
    // the other fourteen are dropped.
    for (int i = 6; i < 12; ++i) EXPECT_EQ(vingt.codes[size_t(i)], QStringLiteral("sgh2"));
}

// The text is cut at each ";", the blanks around a part are removed and empty parts are dropped.
// Nothing is judged here: a class in the wrong letter case is kept as it was typed, for
// Classes_Inconnues to report.
TEST(ReglesTransfert, ClassesNettoyees) {
    const std::pair<const char*, QStringList> cas[] = {
        {"Flam. Liq. 2; Eye Irrit. 2; EUH066", {"Flam. Liq. 2", "Eye Irrit. 2", "EUH066"}},
        {"Carc. 2 ; Muta. 2;", {"Carc. 2", "Muta. 2"}},
        {"Carc. 2 ;; Muta. 2 ;", {"Carc. 2", "Muta. 2"}},
        {";", {}},
        {";;", {}},
        {"", {}},
        {"  Ozone  ", {"Ozone"}},
        {"flam. liq. 2;Acute Tox. 3 - Oral", {"flam. liq. 2", "Acute Tox. 3 - Oral"}},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(Classes_Nettoyees(QString::fromUtf8(texte)), attendu) << texte;
}

// The parts left without a known class are given once each, in order of appearance. "Acute Tox. 3"
// needs its route: with "(Oral)" it is known, bare it is not, and its second mention adds nothing.
// "EUH066" is known, "EUH 066" is not.
TEST(ReglesTransfert, ClassesInconnues) {
    const std::pair<const char*, QStringList> cas[] = {
        {"Flam. Liq. 2; Eye Irrit. 2; EUH066", {}},
        {"Acute Tox. 3; Acute Tox. 3 (Oral); STOT SE 3; Acute Tox. 3", {"Acute Tox. 3", "STOT SE 3"}},
        {"flam. liq. 2; EUH 066; Ozone", {"flam. liq. 2", "EUH 066"}},
        {"", {}},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(Classes_Inconnues(QString::fromUtf8(texte)), attendu) << texte;
}

TEST(ReglesTransfert, PhrasesLaisseesAuxClasses) {
    // Each route of "Acute Tox. 3" brings its own statement, H301 for oral and H311 for dermal.
    // The last two classes and "Aquatic Acute 2" bring none.
    EXPECT_EQ(Phrases_Des_Classes(QStringLiteral("Flam. Liq. 2; Acute Tox. 3 (Oral); Acute Tox. 3 (Dermal); Ozone; "
                                                 "Aquatic Acute 2; flam. liq. 3; Acute Tox. 4")),
              (QStringList{"H225", "H301", "H311", "H420"}));
    EXPECT_TRUE(Phrases_Des_Classes(QString()).isEmpty());
    // A known class without a hazard statement adds nothing, not even an empty entry, and neither
    // do the empty parts.
    EXPECT_TRUE(Phrases_Des_Classes(QStringLiteral("Expl. 1.6; ;")).isEmpty());
}

// Which selected statements go with the classes (and are not asked about when another product
// is looked up): a statement a class carries, a combination whose every part one carries, a
// variant of one ("H360Df" of a class's "H360").
TEST(ReglesTransfert, MentionsDesClasses) {
    // H330 is left out on purpose: "H301+H311+H330" has two parts in this list and must still be
    // refused, while H301+H311 passes without H331.
    const QStringList desClasses = {"H225", "H301", "H311", "H331", "H360"};
    const struct {
        const char* code;
        bool attendu;
    } cas[] = {{"H225", true},          {"h225", true},         {"H301+H311+H331", true}, {"H301+H311", true},
               {"H301+H311+H330", false}, {"H360Df", true},      {"EUH066", false},        {"H226", false},
               {"", false},               {"+", false}};
    // "" and "+" hold no part at all. A test that every part is carried would be true for them, so
    // they need to be refused explicitly.
    for (const auto& [code, attendu] : cas) EXPECT_EQ(Mention_Des_Classes(QString::fromLatin1(code), desClasses), attendu) << code;
    EXPECT_FALSE(Mention_Des_Classes(QStringLiteral("H225"), {}));
    // Taking codes already separated, this function gives H401 for "Aquatic Acute 2", although
    // that class has no node in the transfer table and Phrases_Des_Classes gives nothing for it.
    // An unknown class is passed over.
    EXPECT_EQ(Phrases_Des_Codes_Classes({"Flam. Liq. 2", "Eye Irrit. 2", "Aquatic Acute 2", "inconnue"}), (QStringList{"H225", "H319", "H401"}));
}

TEST(ReglesTransfert, Intervalles) {
    using P = std::pair<QString, QString>;
    // In the table only the no-break space parts the bounds. A value without it is the lower
    // bound, with the upper one empty; the separator alone gives two empty bounds.
    EXPECT_EQ(Separer_Intervalle_Table(QStringLiteral("1,02") + nbsp + QStringLiteral("1,05")), P("1,02", "1,05"));
    EXPECT_EQ(Separer_Intervalle_Table(QStringLiteral("1,02")), P("1,02", ""));
    EXPECT_EQ(Separer_Intervalle_Table(QString()), P("", ""));
    EXPECT_EQ(Separer_Intervalle_Table(nbsp), P("", ""));
    // Typed text is cut at a plain blank. The outer blanks have to go first, or the leading one
    // would be taken for the separator and leave the lower bound empty.
    EXPECT_EQ(Separer_Intervalle_Saisie(QStringLiteral(" 0,79 0,81 ")), P("0,79", "0,81"));
    EXPECT_EQ(Separer_Intervalle_Saisie(QStringLiteral("0,79")), P("0,79", ""));
    // Without a plain blank, the no-break space serves as separator, so a range copied in the
    // table's form is cut too.
    EXPECT_EQ(Separer_Intervalle_Saisie(QStringLiteral("0,79") + nbsp + QStringLiteral("0,81")), P("0,79", "0,81"));
    // Both separators: the blank wins.
    EXPECT_EQ(Separer_Intervalle_Saisie(QStringLiteral("0,79") + nbsp + QStringLiteral("x 0,81")),
              P(QStringLiteral("0,79") + nbsp + QStringLiteral("x"), "0,81"));
}

TEST(ReglesTransfert, ValeursEnregistrees) {
    std::array<QString, 12> places;
    places[0] = QStringLiteral("f+");
    places[3] = QStringLiteral("xn");
    places[6] = QStringLiteral("sgh2");
    places[11] = QStringLiteral("sgh7");
    // The way back from Placer_Pictogrammes: places are read from 0 to 11, free ones add no blank,
    // and the small letters turn into the table's spelling, "f+" into "F+" and "xn" into "Xn".
    EXPECT_EQ(Picto_Des_Places(places), QStringLiteral("F+ Xn SGH2 SGH7"));
    EXPECT_EQ(Picto_Des_Places({}), QString());
    // A statement's code ends at the first blank. A class code cannot be cut so, since it has
    // blanks of its own, as node 113 shows below.
    EXPECT_EQ(Code_Item_Phrase(QStringLiteral("P411+P235 Stocker")), QStringLiteral("P411+P235"));
    EXPECT_EQ(Code_Noeud_Enregistre(Noeud_Arbre(28).texte), QStringLiteral("Flam. Liq. 2"));
    EXPECT_EQ(Code_Noeud_Enregistre(Noeud_Arbre(113).texte), QStringLiteral("STOT SE 3 - Resp. Irrit."));
    // Class nodes without a hazard statement are classes all the same; group nodes are none.
    for (int groupe : {1, 5, 60, 109}) EXPECT_EQ(Code_Noeud_Enregistre(Noeud_Arbre(groupe).texte), QString()) << groupe;
    const std::pair<int, const char*> sansMention[] = {{12, "Expl. 1.6"}, {40, "Self-react. G"}, {67, "Ox. Perox. G"},
                                                       {112, "STOT SE 3"}, {130, "Ozone"}};
    for (const auto& [noeud, code] : sansMention)
        EXPECT_EQ(Code_Noeud_Enregistre(Noeud_Arbre(noeud).texte), QString::fromUtf8(code)) << noeud;
    // Classes first, EUH codes after, joined by "; ", the form Classes_Nettoyees splits again.
    // With no class there must be no separator in front.
    EXPECT_EQ(Classes_Enregistrees({QStringLiteral("Flam. Liq. 2"), QStringLiteral("Eye Irrit. 2")}, {QStringLiteral("EUH066")}),
              QStringLiteral("Flam. Liq. 2; Eye Irrit. 2; EUH066"));
    EXPECT_EQ(Classes_Enregistrees({}, {QStringLiteral("EUH066")}), QStringLiteral("EUH066"));
}

// ---- Finding a record in the table text

namespace {
// Each oddity serves a case below: a key before the first section, a value that begins with "[",
// one CAS number borne by two records, and 64-17-50, which begins with that same number.
const QString kTable = QStringLiteral(
    "CAS=1-1-1\r\n"
    "[Acétone]\r\n"
    "CAS=67-64-1\r\n"
    "FormChim=[Co(NH3)6]Cl3\r\n"
    "CI=12345\r\n"
    "[acide nitrique]\r\n"
    "CAS=7697-37-2\r\n"
    "CE=007-004-00-1\r\n"
    "[éthanol]\r\n"
    "CAS=64-17-5\r\n"
    "[alcool éthylique]\r\n"
    "CAS=64-17-5\r\n"
    "REACH=01-2119457610-43-0000\r\n"
    "[ethanol dénaturé]\r\n"
    "CAS=64-17-50\r\n");
}

TEST(RechercheTable, ParNomSansAccentsNiCasse) {
    for (const char* nom : {"ACETONE", "acetone", "Acétone", "acétone"}) {
        // The name is compared without accents or letter case, but the record gives it back as the
        // file writes it.
        const auto s = Substance_Par_Nom(kTable, QString::fromUtf8(nom));
        ASSERT_TRUE(s) << nom;
        EXPECT_EQ(s->place.nom, QStringLiteral("Acétone"));
        EXPECT_EQ(s->valeur(QStringLiteral("CAS")), QStringLiteral("67-64-1"));
        EXPECT_EQ(s->valeur(QStringLiteral("FormChim")), QStringLiteral("[Co(NH3)6]Cl3"));
        EXPECT_EQ(s->ci, QStringLiteral("12345"));
    }
    // The whole name must match, blanks included: a doubled blank, one at the end or only the
    // first word finds nothing, nor does a line that is a key and not a section.
    for (const char* nom : {"acide  nitrique", "acide nitrique ", "", "CAS=1-1-1", "acide"})
        EXPECT_FALSE(Substance_Par_Nom(kTable, QString::fromUtf8(nom))) << nom;
    // The first section of that form wins; the next ones follow, in file order.
    const QString doubles = kTable + QStringLiteral("[ETHANOL]\r\nCAS=9\r\n  [\u00e9thanol]\r\nCAS=10\r\n");
    // Without a start position the search begins at the top of the text. "ethanol dénaturé" is no
    // match, and a header with blanks before its "[" counts as a section.
    EXPECT_EQ(Substance_Par_Nom(doubles, QStringLiteral("Ethanol"))->valeur(QStringLiteral("CAS")), QStringLiteral("64-17-5"));
    QStringList numeros;
    qsizetype depuis = 0;
    while (const auto s = Substance_Par_Nom(doubles, QStringLiteral("Ethanol"), depuis)) numeros << s->valeur(QStringLiteral("CAS"));
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("64-17-5"), QStringLiteral("9"), QStringLiteral("10")}));
    // The last search, which finds nothing, leaves the position at the end of the text, so it can
    // be seen that the whole table was read.
    EXPECT_EQ(depuis, doubles.size());
}

TEST(RechercheTable, ParNumeroDansLOrdreDuFichier) {
    // Each search moves depuis past the record it found, and the loop relies on it: a position
    // left in place would give the same record for ever.
    auto candidats = [](const QString& texte, const char* cle, const char* numero) {
        QStringList noms;
        qsizetype depuis = 0;
        while (const auto s = Substance_Par_Numero(texte, QString::fromUtf8(cle), QString::fromUtf8(numero), depuis))
            noms << s->place.nom;
        return noms;
    };
    // The number may be given in part and is compared with the beginning of the value. So the full
    // 64-17-5 also brings 64-17-50, and the caller gets candidates, not one sure record.
    EXPECT_EQ(candidats(kTable, "CAS", "64-17-"),
              (QStringList{QStringLiteral("éthanol"), QStringLiteral("alcool éthylique"), QStringLiteral("ethanol dénaturé")}));
    EXPECT_EQ(candidats(kTable, "CAS", "64-17-5"),
              (QStringList{QStringLiteral("éthanol"), QStringLiteral("alcool éthylique"), QStringLiteral("ethanol dénaturé")}));
    EXPECT_EQ(candidats(kTable, "CE", "007-004-00-1"), QStringList{QStringLiteral("acide nitrique")});
    // Before the first section: no substance. The key in any letter case, as the profile
    // functions find it.
    EXPECT_TRUE(candidats(kTable, "CAS", "1-1-1").isEmpty());
    // Without this check the comparison below could pass with both lists empty.
    EXPECT_FALSE(candidats(kTable, "CAS", "67-64-1").isEmpty());
    for (const char* cle : {"cas", "Cas"}) EXPECT_EQ(candidats(kTable, cle, "67-64-1"), candidats(kTable, "CAS", "67-64-1")) << cle;
    // Every value begins with an empty text, so an empty number has to be refused or each record
    // with a CAS number would be a candidate.
    EXPECT_TRUE(candidats(kTable, "CAS", "").isEmpty());
    // A "[" inside the value of an earlier record does not open a section.
    const auto acide = [&] {
        qsizetype d = 0;
        return Substance_Par_Numero(kTable, QStringLiteral("CAS"), QStringLiteral("7697-37-2"), d);
    }();
    ASSERT_TRUE(acide);
    EXPECT_EQ(acide->place.nom, QStringLiteral("acide nitrique"));
    qsizetype d = 0;
    const auto alcool = Substance_Par_Numero(kTable, QStringLiteral("REACH"), QStringLiteral("01-2119457610"), d);
    ASSERT_TRUE(alcool);
    // The number was given in part; the record holds the whole one from the file.
    EXPECT_EQ(alcool->reach, QStringLiteral("01-2119457610-43-0000"));
}

TEST(RechercheTable, TableDeLAnnexeVI) {
    QFile f(annexeVI());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The look-ups work on text, so the bytes of the file are decoded before anything is searched.
    const QString texte = decodeDataFile(f.readAll());
    const auto m = Substance_Par_Nom(texte, QStringLiteral("Méthanol"));
    ASSERT_TRUE(m);
    // The accent is in the name asked for and not in the file: the folding applies to both sides.
    EXPECT_EQ(m->place.nom, QStringLiteral("methanol"));
    EXPECT_EQ(m->valeur(QStringLiteral("CE")), QStringLiteral("603-001-00-X"));
    EXPECT_EQ(m->valeur(QStringLiteral("Picto")), QStringLiteral("SGH2 SGH6 SGH8"));
    qsizetype d = 0;
    const auto n = Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("67-56-1"), d);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->place.nom, QStringLiteral("methanol"));
    EXPECT_EQ(n->valeur(QStringLiteral("EINECS")), QStringLiteral("200-659-6"));
}

TEST(RechercheTable, QuaranteMilleSections) {
    QString texte;
    // Each record also has a value that begins with "[", so the count and the names below would be
    // wrong if such a value opened a section.
    for (int i = 0; i < 40000; ++i)
        texte += QStringLiteral("[substance %1]\r\nCAS=%1-00-0\r\nFormChim=[X%1]\r\n").arg(i);
    const auto derniere = Substance_Par_Nom(texte, QStringLiteral("SUBSTANCE 39999"));
    ASSERT_TRUE(derniere);
    EXPECT_EQ(derniere->valeur(QStringLiteral("CAS")), QStringLiteral("39999-00-0"));
    // A name that is not there makes the search go through all the sections before it gives up.
    EXPECT_FALSE(Substance_Par_Nom(texte, QStringLiteral("substance 40000")));
    // Every candidate of a number given in part, once each, in file order.
    int n = 0, precedent = -1;
    qsizetype depuis = 0;
    while (const auto s = Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("3"), depuis)) {
        // "substance " is ten characters long, so what follows is the record's number. It must
        // grow strictly: an equal number would be a record given twice, a smaller one a step back
        // in the file.
        const int numero = s->place.nom.mid(10).toInt();
        EXPECT_GT(numero, precedent);
        precedent = numero;
        ++n;
    }
    EXPECT_EQ(n, 11111);  // 3, 30-39, 300-399, 3000-3999, 30000-39999
}
