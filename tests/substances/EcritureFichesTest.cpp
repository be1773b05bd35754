// The substance table's writer: a write changes the lines of its own record only, keeps every
// other byte (damaged ones included, also when the file goes to UTF-8), ends a record at any
// line that opens with "[", and never ends a line the file was cut inside. Checked on the
// bytes each case writes, through the writer the saves, the deletion and the import share.
#include "KordavinTest.h"
#include "Proprietes.h"

#include "platform/cp1252.h"
#include "substances/EcritureFiches.h"
#include "substances/FinFiche.h"
#include "substances/Importer_XLS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"

#include <gtest/gtest.h>

namespace {

class EcritureFichesTest : public KordavinTest {};

// Writes the table, runs the change, gives back the file's bytes.
QByteArray apres(const QString& chemin, const QByteArray& avant, const std::function<void(EcritureFiches&)>& changer) {
    {
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }
    EcritureFiches e(chemin);
    EXPECT_TRUE(e.lue());
    changer(e);
    QString erreur;
    EXPECT_TRUE(e.valider(&erreur)) << erreur.toStdString();
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

}  // namespace

TEST_F(EcritureFichesTest, OuEstLaFinDUneFiche) {
    const struct {
        const char* ligne;
        OuvertureFiche sorte;
    } cas[] = {
        {"[eau]", OuvertureFiche::Entete},       {"  \t[eau] ; note", OuvertureFiche::Entete}, {"[eau", OuvertureFiche::SansCrochet},
        {"[", OuvertureFiche::SansCrochet},      {"[eau]\x01", OuvertureFiche::Abimee},       {"\x01\x02[eau]", OuvertureFiche::Abimee},
        {"[ea\x01u", OuvertureFiche::Abimee},    {"CAS=[eau]", OuvertureFiche::Aucune},       {"Dan\x01ger=H2", OuvertureFiche::Aucune},
        {"x[eau]", OuvertureFiche::Aucune},      {"", OuvertureFiche::Aucune},
    };
    for (const auto& c : cas) EXPECT_EQ(Ouverture_Fiche(QString::fromLatin1(c.ligne)), c.sorte) << c.ligne;
    const QString t = QStringLiteral("[a]\r\nCAS=1\r\n[b\nCAS=2\r[c]\x01\r\nX=1");
    EXPECT_EQ(Fin_Fiche(t, 0), t.indexOf(u"[b"));
    EXPECT_EQ(Fin_Fiche(t, t.indexOf(u"[b")), t.indexOf(u"[c"));
    EXPECT_EQ(Fin_Fiche(t, t.indexOf(u"[c")), t.size());
    EXPECT_TRUE(Fiche_Coupee(t, t.size()));
    EXPECT_FALSE(Fiche_Coupee(t + QStringLiteral("\r\n"), t.size() + 2));
}

// The headers without their "]" that the window tells at its opening, with their line
// numbers, in a table whose lines end with CR LF, LF or CR alone, each as it comes (a block
// written on another system), stored in Windows-1252 or in UTF-8 after its byte-order mark:
// every line that opens with "[" (blanks before it aside), holds no "]" and no character
// that is no text is listed, trimmed, and no other. The lines are made of known kinds, so
// the list expected is known as they are written.
PROPRIETE(EntetesSansCrochetPropriete, ChaqueEnTeteSansCrochetEstDitASaLigne, 150, 5000, ()) {
    struct Sorte {
        const char* ligne;
        bool sansCrochet;
    };
    static const Sorte sortes[] = {
        {"[eau]", false},         {"  \t[m\xc3\xa9thanol]", false}, {"[eau", true},        {" \t[m\xc3\xa9thanol  ", true},
        {"[", true},              {"CAS=[eau", false},               {"x[eau", false},       {"[ea\x01u", false},
        {"\x01[eau", false},      {"Danger=H225 [bis]", false},       {"[a]b", false},        {"; [note", false},
        {"Teneur=99 %", false},   {"[alpha test ", true},
    };
    const char* const fins[] = {"\r\n", "\n", "\r"};
    const int n = *rc::gen::inRange(1, 40);
    const bool utf8 = *rc::gen::arbitrary<bool>();
    QString texte;
    std::vector<EnteteSansCrochet> attendus;
    for (int i = 1; i <= n; ++i) {
        const Sorte& s = sortes[*rc::gen::inRange<size_t>(0, std::size(sortes))];
        const QString ligne = QString::fromUtf8(s.ligne);
        if (s.sansCrochet) attendus.push_back({i, ligne.trimmed()});
        texte += ligne;
        // (The last line now and then without its end: a copy cut short.)
        if (i < n || *rc::gen::arbitrary<bool>()) texte += QString::fromLatin1(fins[*rc::gen::inRange<size_t>(0, std::size(fins))]);
    }
    const QByteArray octets = utf8 ? QByteArray("\xEF\xBB\xBF") + texte.toUtf8() : encodeCp1252(texte);
    const std::vector<EnteteSansCrochet> dits = Entetes_Sans_Crochet(octets);
    RC_ASSERT(dits.size() == attendus.size());
    for (size_t k = 0; k < dits.size(); ++k) {
        RC_ASSERT(dits[k].ligne == attendus[k].ligne);
        RC_ASSERT(dits[k].texte == attendus[k].texte);
    }
}

// The reading, the look-up by name, a save and the deletion take the same lines for a record,
// also where a line opens a record with a tab before its "[" or with a damaged header that
// lost its "]". For each table: the records the grid and the reading show, the look-up's
// values, then the bytes after a save of `nom` (and the record read back), then after its
// deletion (and the records left).
TEST_F(EcritureFichesTest, LectureRechercheEtEcrituresVoientLaMemeFinDeFiche) {
    const struct Cas {
        const char* titre;
        QByteArray avant;
        QStringList noms;           // the records read, in file order
        QString nom;                // the record looked up, saved, deleted
        QString cas;                // its CAS number as read
        QString icpe;               // its ICPE value as read
        QByteArray apresEcriture;   // ONU=9 saved into it
        QByteArray apresSuppression;
    } cas[] = {
        {"a damaged header without \"]\" ends the record before it",
         "[x]\r\nCAS=1\r\nICPE=5\r\n[ea\x01u\r\nCAS=2\r\nICPE=6\r\n", {"x"}, "x", "1", "5",
         "[x]\r\nCAS=1\r\nICPE=5\r\nONU=9\r\n[ea\x01u\r\nCAS=2\r\nICPE=6\r\n", "[ea\x01u\r\nCAS=2\r\nICPE=6\r\n"},
        {"a tab before \"[\" opens a record",
         "[a]\r\nCAS=1\r\nICPE=5\r\n\t[eau]\r\nCAS=2\r\nICPE=6\r\n", {"a", "eau"}, "eau", "2", "6",
         "[a]\r\nCAS=1\r\nICPE=5\r\n\t[eau]\r\nCAS=2\r\nICPE=6\r\nONU=9\r\n", "[a]\r\nCAS=1\r\nICPE=5\r\n"},
        {"the record before one a tab opens",
         "[a]\r\nCAS=1\r\nICPE=5\r\n \t[eau]\r\nCAS=2\r\nICPE=6\r\n", {"a", "eau"}, "a", "1", "5",
         "[a]\r\nCAS=1\r\nICPE=5\r\nONU=9\r\n \t[eau]\r\nCAS=2\r\nICPE=6\r\n", " \t[eau]\r\nCAS=2\r\nICPE=6\r\n"},
    };
    const QString chemin = donnees_ + QStringLiteral("DataSubs.sbs");
    const int onu = 3, icpe = kNombreClesTable - 1;
    auto noms = [](const ContenuTable& c) {
        QStringList n;
        for (const EnregistrementSubstance& e : c.enregistrements) n << e.nom;
        return n;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const ContenuTable lu = Lire_Texte_Table(decodeDataFile(c.avant));
        EXPECT_EQ(noms(lu), c.noms);
        std::vector<AvertissementTable> avertissements;
        const TextesTable grille = Lire_Lignes_Table(c.avant, 25, avertissements);
        ASSERT_EQ(grille.size(), size_t(c.noms.size()) * 25);
        for (qsizetype r = 0; r < c.noms.size(); ++r) {
            EXPECT_EQ(grille[size_t(r) * 25], c.noms[r]);
            for (int k = 0; k < kNombreClesTable; ++k) EXPECT_EQ(grille[size_t(r) * 25 + 1 + size_t(k)], lu.enregistrements[size_t(r)].valeurs[size_t(k)]);
        }
        const qsizetype i = c.noms.indexOf(c.nom);
        ASSERT_GE(i, 0);
        const EnregistrementSubstance& e = lu.enregistrements[size_t(i)];
        EXPECT_EQ(e.valeurs[0], c.cas);
        EXPECT_EQ(e.valeurs[size_t(icpe)], c.icpe);
        EXPECT_TRUE(e.degats.sain());
        const std::optional<SubstanceTrouvee> s = Substance_Par_Nom(decodeDataFile(c.avant), c.nom);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->enregistrement.valeurs, e.valeurs);

        const QByteArray ecrit = apres(chemin, c.avant, [&](EcritureFiches& f) { EXPECT_TRUE(f.ecrire(c.nom, {{"ONU", "9"}}, {}, false)); });
        EXPECT_EQ(ecrit, c.apresEcriture) << ecrit.toStdString();
        const ContenuTable relu = Lire_Texte_Table(decodeDataFile(ecrit));
        EXPECT_EQ(noms(relu), c.noms);
        for (const EnregistrementSubstance& r : relu.enregistrements) {
            EXPECT_EQ(r.valeurs[size_t(onu)], r.nom == c.nom ? QStringLiteral("9") : QString()) << r.nom.toStdString();
            EXPECT_EQ(r.valeurs[size_t(icpe)], lu.enregistrements[size_t(noms(lu).indexOf(r.nom))].valeurs[size_t(icpe)]);
            EXPECT_TRUE(r.degats.sain()) << r.nom.toStdString();
        }

        const QByteArray supprime = apres(chemin, c.avant, [&](EcritureFiches& f) {
            const PlaceSection p = Trouver_Section(f.texte(), c.nom);
            ASSERT_TRUE(p.trouvee());
            EXPECT_TRUE(f.retirer(f.ficheA(p.debut)));
        });
        EXPECT_EQ(supprime, c.apresSuppression) << supprime.toStdString();
        QStringList restent = c.noms;
        restent.removeAll(c.nom);
        EXPECT_EQ(noms(Lire_Texte_Table(decodeDataFile(supprime))), restent);
    }
}

// A damaged header with blanks before its "[": the look-up by its name says it is damaged
// and reads nothing of it (found by the damaged-table property).
TEST_F(EcritureFichesTest, UnEnTeteAbimeApresDesBlancsEstDitAbime) {
    const QString t = QStringLiteral(" \t [s0_]\x1b\r\nCAS=1\r\n \t [s1_]\r\nCAS=2\r\n");
    const std::optional<SubstanceTrouvee> s = Substance_Par_Nom(t, QStringLiteral("s0_"));
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->place.abimee);
    EXPECT_EQ(s->place.fin, t.indexOf(u" \t [s1_]") + 3);
}

// Each write of a table of cases, and the bytes it must leave: the expected files are written
// out here, from the bytes given and the damage placed.
TEST_F(EcritureFichesTest, UneEcritureNeToucheQueSaFiche) {
    using Valeurs = std::vector<std::pair<QString, QString>>;
    const struct Cas {
        const char* titre;
        QByteArray avant;
        QString nom;
        Valeurs valeurs;
        bool abimees;
        QByteArray attendu;
    } cas[] = {
        {"a new record before the cut one", "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("c"), {{"CAS", "3"}}, false,
         "[a]\r\nCAS=1\r\n[c]\r\nCAS=3\r\n[b]\r\nCAS=2\r\nDanger=H2"},
        {"a key added to the cut record before its last line", "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("b"),
         {{"ONU", "1170"}}, false, "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\nONU=1170\r\nDanger=H2"},
        {"a key added to a record before the cut one", "[a]\r\nCAS=1\r\n\r\n[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("a"),
         {{"ONU", "1170"}}, false, "[a]\r\nCAS=1\r\nONU=1170\r\n\r\n[b]\r\nCAS=2\r\nDanger=H2"},
        {"the cut value itself written", "[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("b"), {{"Danger", "H226"}, {"ONU", "1"}}, false,
         "[b]\r\nCAS=2\r\nDanger=H226\r\nONU=1\r\n"},
        {"a header without \"]\" ends the record before it", "[x]\r\nCAS=1\r\n[eau\r\nCAS=2\r\n", QStringLiteral("x"), {{"ONU", "9"}},
         false, "[x]\r\nCAS=1\r\nONU=9\r\n[eau\r\nCAS=2\r\n"},
        {"a damaged header ends the record before it", "[x]\r\nCAS=1\r\n[ea\x01u\r\nCAS=2\r\n", QStringLiteral("x"), {{"ONU", "9"}}, false,
         "[x]\r\nCAS=1\r\nONU=9\r\n[ea\x01u\r\nCAS=2\r\n"},
        {"a line end lost between a header and its first key", "[x]\r\nCAS=1\r\n[y]CAS=2\r\nONU=3\r\n", QStringLiteral("x"),
         {{"ONU", "9"}}, false, "[x]\r\nCAS=1\r\nONU=9\r\n[y]CAS=2\r\nONU=3\r\n"},
        {"the damaged key line replaced", "[eau]\r\nCAS=1\r\nDan\x01ger=H2\r\nPicto=SGH7\r\n", QStringLiteral("eau"),
         {{"Danger", "H226"}}, true, "[eau]\r\nCAS=1\r\nDanger=H226\r\nPicto=SGH7\r\n"},
        {"the damaged line after a key replaced with it", "[eau]\r\nCAS=1\r\nDanger=H2\r\n\x01\x02\r\nPicto=SGH7\r\n", QStringLiteral("eau"),
         {{"Danger", "H226"}}, true, "[eau]\r\nCAS=1\r\nDanger=H226\r\nPicto=SGH7\r\n"},
        {"damaged lines stay without the question", "[eau]\r\nCAS=1\r\nDan\x01ger=H2\r\n", QStringLiteral("eau"), {{"Danger", "H226"}},
         false, "[eau]\r\nCAS=1\r\nDan\x01ger=H2\r\nDanger=H226\r\n"},
        {"a key twice: the later line goes", "[eau]\r\nCAS=1\r\ncas=2\r\n", QStringLiteral("eau"), {{"CAS", "3"}}, false,
         "[eau]\r\nCAS=3\r\n"},
        {"other line ends kept", "[a]\nCAS=1\n[b]\rCAS=2\r", QStringLiteral("b"), {{"CAS", "3"}}, false, "[a]\nCAS=1\n[b]\rCAS=3\r\n"},
        {"to UTF-8: a damaged line keeps its bytes", "[a]\x01\r\nCAS=\xe9\r\n", QStringLiteral("b"),
         {{"CAS", QStringLiteral("\u03A9")}}, false, "\xEF\xBB\xBF[a]\x01\r\nCAS=\xC3\xA9\r\n[b]\r\nCAS=\xCE\xA9\r\n"},
        {"UTF-8: bytes that are not UTF-8 kept", QByteArrayLiteral("\xEF\xBB\xBF[eau]\x8F\x00\x1B\xFF\xFE\r\nCAS=1\r\n[eau]\r\nCAS=2\r\n"),
         QStringLiteral("eau"), {{"ONU", "5"}}, false,
         QByteArrayLiteral("\xEF\xBB\xBF[eau]\x8F\x00\x1B\xFF\xFE\r\nCAS=1\r\n[eau]\r\nCAS=2\r\nONU=5\r\n")},
        // The first bytes of a letter a cut went through, at the very end, are no part of the
        // key before them: a save that replaces damaged lines keeps that cut last line, and its
        // new key goes before it.
        {"the trace of a cut letter stays after a yes-save", "\xEF\xBB\xBF[b]\r\nCAS=2\r\nPouvoir rotatoire=12\r\nIndice r\xC3",
         QStringLiteral("b"), {{"Pouvoir rotatoire", "13"}, {"ONU", "1"}}, true,
         "\xEF\xBB\xBF[b]\r\nCAS=2\r\nPouvoir rotatoire=13\r\nONU=1\r\nIndice r\xC3"},
        // A UTF-8 table cut inside its byte-order mark: what is left is a Windows-1252 file
        // ("\xEF" reads "ï"), a line without a header, which a save keeps first as it is (found
        // by the damaged-table property, seed 7322); going to UTF-8, it keeps its letters.
        {"cut inside the byte-order mark", "\xEF", QStringLiteral("x"), {{"CAS", "1"}}, false, "\xEF\r\n[x]\r\nCAS=1\r\n"},
        // A table cut inside the blanks before its first header's "[": no record holds that
        // line, and the new record goes after it, which ends it (seeds 7332 and 7333).
        {"cut before the first header's \"[\"", "\t", QStringLiteral("x"), {{"CAS", "1"}}, false, "\t\r\n[x]\r\nCAS=1\r\n"},
        // A table cut right after a whole header: a save of that record puts its keys after
        // the header, which so takes its line end (seeds 7333 and 7334).
        {"cut right after the header written", "[a]\r\nCAS=1\r\n[b]", QStringLiteral("b"), {{"CAS", "2"}}, false,
         "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\n"},
        {"cut inside the byte-order mark, to UTF-8", "\xEF\xBB", QStringLiteral("x"), {{"CAS", QStringLiteral("\u03A9")}}, false,
         "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\r\n[x]\r\nCAS=\xCE\xA9\r\n"},
    };
    const QString chemin = donnees_ + QStringLiteral("DataSubs.sbs");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const QByteArray obtenu = apres(chemin, c.avant, [&](EcritureFiches& e) { EXPECT_TRUE(e.ecrire(c.nom, c.valeurs, {}, c.abimees)); });
        EXPECT_EQ(obtenu, c.attendu) << obtenu.toStdString();
    }
}

// The deletion: the record's lines go, every other byte stays; a cut last line stays cut; the
// last record removed leaves the lines before it ended by one CR LF.
TEST_F(EcritureFichesTest, UneSuppressionNeToucheQueSaFiche) {
    const struct Cas {
        const char* titre;
        QByteArray avant;
        QString nom;
        QByteArray attendu;
    } cas[] = {
        {"before the cut record", "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("a"), "[b]\r\nCAS=2\r\nDanger=H2"},
        {"the cut record", "[a]\r\nCAS=1\r\n\r\n[b]\r\nCAS=2\r\nDanger=H2", QStringLiteral("b"), "[a]\r\nCAS=1\r\n"},
        {"UTF-8, after a damaged one", QByteArrayLiteral("\xEF\xBB\xBF[eau]\x8F\x00\x1B\xFF\xFE\r\nCAS=1\r\n[eau]\r\nCAS=2\r\n"),
         QStringLiteral("eau"), QByteArrayLiteral("\xEF\xBB\xBF[eau]\x8F\x00\x1B\xFF\xFE\r\nCAS=1\r\n")},
        {"the only record", "[a]\r\nCAS=1\r\n", QStringLiteral("a"), "\r\n"},
        {"a copy stopped between CR and LF", "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r", QStringLiteral("a"), "[b]\r\nCAS=2\r\n"},
    };
    const QString chemin = donnees_ + QStringLiteral("DataSubs.sbs");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const QByteArray obtenu = apres(chemin, c.avant, [&](EcritureFiches& e) {
            const PlaceSection p = Trouver_Section(e.texte(), c.nom);
            ASSERT_TRUE(p.trouvee());
            EXPECT_TRUE(e.retirer(e.ficheA(p.debut)));
        });
        EXPECT_EQ(obtenu, c.attendu) << obtenu.toStdString();
    }
}

// The import into a table cut inside its last line: the new record before the cut one, a key
// of the cut one before its last line.
TEST_F(EcritureFichesTest, LImportNeFinitPasUneLigneCoupee) {
    const QString chemin = ecrireFichier(QStringLiteral("DataSubs.sbs"), "[a]\r\nCAS=1\r\n[b]\r\nCAS=2\r\nDanger=H2");
    std::array<bool, 23> mappees{};
    mappees[0] = mappees[1] = mappees[4] = true;   // name, CAS, ONU
    LigneImportee nouvelle{}, existante{};
    nouvelle[0] = QStringLiteral("c");
    nouvelle[1] = QStringLiteral("3");
    existante[0] = QStringLiteral("b");
    existante[4] = QStringLiteral("1170");
    const ResultatEcriture r = Ecrire_Lignes_Importees(chemin, {nouvelle, existante}, mappees);
    ASSERT_TRUE(r.ecrit) << r.erreur.toStdString();
    const QByteArray obtenu = lireOctets(chemin);
    EXPECT_TRUE(obtenu.startsWith("[a]\r\nCAS=1\r\n[c]\r\nCAS=3\r\n")) << obtenu.toStdString();
    EXPECT_TRUE(obtenu.endsWith("[b]\r\nCAS=2\r\nONU=1170\r\nDanger=H2")) << obtenu.toStdString();
}
