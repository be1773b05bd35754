// The transport tables from the main window: "Réglement ADR", "Réglement IMDG" and
// "Réglement IATA" show their window modally with the menu entry ticked, the label window
// hidden meanwhile, and nothing written to the data folder by opening an empty table.
#include "FenetresShell.h"

#include "main_window/frmEtiquette.h"
#include "platform/GrilleTable.h"
#include "transport/frmTransport.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

class TransportMenuTest : public FenetresShellTest {};

TEST_F(TransportMenuTest, EachTableOpensModallyWithItsEntryTicked) {
    frmKordavin* f = demarrer();
    struct Cas {
        void (frmKordavin::*commande)();
        QAction* frmKordavin::*entree;
        const char* fenetre;
        const char* fichier;
    };
    const Cas cas[] = {{&frmKordavin::Mnu_ADR_Click, &frmKordavin::Mnu_ADR, "frmADR", "ADR.clp"},
                       {&frmKordavin::Mnu_IMDG_Click, &frmKordavin::Mnu_IMDG, "frmIMDG", "IMDG.clp"},
                       {&frmKordavin::Mnu_IATA_Click, &frmKordavin::Mnu_IATA, "frmIATA", "IATA.clp"}};
    for (const Cas& c : cas) {
        bool vue = false;
        script_ = [&](QDialog& d) {
            auto* t = qobject_cast<frmTransport*>(&d);
            ASSERT_NE(t, nullptr);
            vue = true;
            EXPECT_TRUE((f->*c.entree)->isChecked());
            EXPECT_FALSE(frmEtiquette::instance()->isVisible());
            EXPECT_EQ(t->lbTotalData->text(), QStringLiteral("Total des entrées : 0"));
            EXPECT_EQ(f->pgbKordavin->value(), 0);
        };
        (f->*c.commande)();
        EXPECT_TRUE(vue) << c.fenetre;
        EXPECT_EQ(fenetresOuvertes_.back(), QString::fromLatin1(c.fenetre));
        EXPECT_FALSE((f->*c.entree)->isChecked());
        EXPECT_TRUE(frmEtiquette::instance()->isVisible());
        EXPECT_FALSE(QFile::exists(donnees_ + QString::fromLatin1(c.fichier)));
    }
    EXPECT_TRUE(Scripts().messages.empty());
}
