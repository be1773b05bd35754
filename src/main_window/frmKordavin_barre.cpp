// The toolbar of the main window and the switch between the GHS and the old EU system.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "hazard_rules/Systeme_SGH.h"
#include "label_render/RafraichirEtiquette.h"

#include <QAction>

void frmKordavin::tlbMenu_ButtonClick(QAction* bouton) {
    const QString cle = BarreOutils::Key(bouton);
    if (cle == QStringLiteral("SGH")) {
        // Pressed means the old EU system. The label takes it at once; the choice is kept for
        // the next start when the settings file allows it (a refusal is told).
        const QString systeme = BarreOutils::Pressed(bouton) ? QStringLiteral("0") : QStringLiteral("1");
        Retenir_Defaut_Demarrage({{ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH, systeme}});
        Systeme_SGH = systeme;
        Afficher_Systeme();
        RafraichirEtiquette();
    } else if (cle == QStringLiteral("New")) {
        Mnu_New_Click();
    } else if (cle == QStringLiteral("Open")) {
        Mnu_Open_Click();
    } else if (cle == QStringLiteral("Save")) {
        Mnu_Save_Click();
    } else if (cle == QStringLiteral("Print")) {
        Mnu_Print_Click();
    } else if (cle == QStringLiteral("CAS")) {
        Mnu_CAS_Click();
    } else if (cle == QStringLiteral("Add CAS")) {
        Mnu_AddData_Click();
    } else if (cle == QStringLiteral("FDS")) {
        if (Mnu_FDS->isChecked()) return;  // the safety data sheet window is already open
        Mnu_FDS_Click();
        Montrer_Fenetres_Flottantes();
    }
}
