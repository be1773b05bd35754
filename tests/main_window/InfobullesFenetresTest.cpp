// The tooltips and the F1 topics of the preferences, the pictogram quiz and the label recycle
// bin: every control of the tooltip table exists under its name and shows its own text.
#include "FenetresShell.h"

#include "shell_services/Liste_ToolTips.h"
#include "shell_services/frmCorbeille.h"
#include "shell_services/frmPref.h"
#include "shell_services/frmTest.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// The text each control of the window ends with, from the table (the last text given stays).
std::map<QString, QString> Textes_Attendus(const char* fenetre) {
    std::map<QString, QString> attendu;
    for (const InfobulleControle& e : Table_Infobulles()) {
        if (QLatin1String(e.fenetre) != QLatin1String(fenetre)) continue;
        if (e.premier < 0) attendu[Nom_Controle(e.controle)] = QString::fromUtf8(e.texte);
        else
            for (int i = e.premier; i <= e.dernier; ++i) attendu[Nom_Controle(e.controle, i)] = QString::fromUtf8(e.texte);
    }
    return attendu;
}

}  // namespace

class InfobullesFenetresTest : public FenetresShellTest {};

TEST_F(InfobullesFenetresTest, EveryControlOfTheThreeWindowsShowsItsOwnTextAndF1ItsTopic) {
    demarrer();
    struct Cas {
        const char* nom;
        std::function<std::unique_ptr<QDialog>()> creer;
        size_t controles;  // controls the table names for the window
        int rubrique;
    };
    const Cas cas[] = {
        {"frmPref", [] { return std::make_unique<frmPref>(); }, 10, 4100},
        {"frmTest", [] { return std::make_unique<frmTest>(); }, 9, 4300},
        {"frmCorbeille", [] { return std::make_unique<frmCorbeille>(); }, 3, 4200},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<QDialog> fenetre = c.creer();
        // The texts as the window's own load step gave them.
        const std::map<QString, QString> attendu = Textes_Attendus(c.nom);
        EXPECT_EQ(attendu.size(), c.controles);
        for (const auto& [nom, texte] : attendu) {
            QWidget* w = fenetre->findChild<QWidget*>(nom);
            ASSERT_NE(w, nullptr) << nom.toStdString();
            EXPECT_EQ(w->toolTip(), texte) << nom.toStdString();
        }
        // Nothing of the table is missing: the count of controls not found is zero.
        EXPECT_EQ(Appliquer_Infobulles(fenetre.get(), c.nom), 0);
        topics_.clear();
        fenetre->show();
        QTest::keyClick(fenetre.get(), Qt::Key_F1);
        EXPECT_EQ(topics_, std::vector<int>{c.rubrique});
    }
}

TEST_F(InfobullesFenetresTest, TheSevenNamedZonesHaveTheirOwnTextsAndTheOthersTheFormsText) {
    demarrer();
    frmPref p;
    const QString zone = QStringLiteral("Cliquer dans ce cadre pour changer la police ");
    const char* const parties[7] = {"du nom de la société", "de l'adresse de la société", "du libellé du symbole de danger",
                                    "du nom du produit", "du synonyme du nom du produit",
                                    "des propriétés physico-chimiques du produit",
                                    "des natures des risques et conseils de prudence"};
    for (int n = 0; n < 12; ++n) {
        const QString attendu = n < 7 ? zone + QString::fromUtf8(parties[n])
                                      : QStringLiteral("Cliquez ici pour changer la police de cette partie de l'étiquette");
        EXPECT_EQ(p.imgFontETQ[size_t(n)]->toolTip(), attendu) << n;
        EXPECT_EQ(p.imgFontETQ[size_t(n)]->objectName(), Nom_Controle("imgFontETQ", n));
    }
    EXPECT_EQ(p.cmdFontDefaut->toolTip(), QStringLiteral("Police : Tahoma; Couleurs : noir"));
}

TEST_F(InfobullesFenetresTest, AControlNotFoundIsCountedForEachWindow) {
    // A window without the named controls: every entry of the table is missing, none is lost.
    QWidget vide;
    EXPECT_EQ(Appliquer_Infobulles(&vide, "frmPref"), 10);
    EXPECT_EQ(Appliquer_Infobulles(&vide, "frmTest"), 9);
    EXPECT_EQ(Appliquer_Infobulles(&vide, "frmCorbeille"), 3);
    EXPECT_EQ(ToolTipsPref(&vide) + ToolTipsTest(&vide) + ToolTipsCorbeille(&vide), 22);
}
