#include "main_window/Fenetres_Modales.h"

#include "document/Etiquettes_chimie.h"
#include "main_window/frmKordavin.h"

#include <QDialog>

namespace {
ExecuteurModal g_executeur;
}

int Afficher_Modale(QDialog& fenetre, const ApresModale& apres) {
    if (apres.masquerAvant) Masquer_Fenetres_Flottantes();
    fenetre.setModal(true);
    const int resultat = g_executeur ? g_executeur(fenetre) : fenetre.exec();
    if (apres.montrerApres) Montrer_Fenetres_Flottantes();
    if (apres.focusApres && frmKordavin::estCharge()) frmKordavin::instance()->activateWindow();
    return resultat;
}

ExecuteurModal InstallerExecuteurModal(ExecuteurModal executeur) {
    ExecuteurModal ancien = std::move(g_executeur);
    g_executeur = std::move(executeur);
    return ancien;
}
