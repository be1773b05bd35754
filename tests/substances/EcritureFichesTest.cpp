// The substance table's writer: a write changes the lines of its own record only, keeps every
// other byte (damaged ones included, also when the file goes to UTF-8), ends a record at any
// line that opens with "[", and never ends a line the file was cut inside. Checked on the
// bytes each case writes, through the writer the saves, the deletion and the import share.
#include "KordavinTest.h"

#include "platform/cp1252.h"
#include "substances/EcritureFiches.h"
#include "substances/FinFiche.h"
#include "substances/Importer_XLS.h"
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
