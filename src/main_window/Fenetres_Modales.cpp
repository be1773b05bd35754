/*
 * Runs a dialog between hiding and restoring the floating windows, recording each step in a
 * counter as it goes. Afficher_Modale_Signalee wraps this in a try block and reads the counter to
 * report where an exception arose. The loop itself can be swapped through g_executeur.
 */
#include "main_window/Fenetres_Modales.h"

#include "document/Etiquettes_chimie.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/dialogues.h"

#include <QDialog>

namespace {
ExecuteurModal g_executeur;
}

int Afficher_Modale(QDialog& fenetre, const ApresModale& apres) {
    if (apres.masquerAvant) Masquer_Fenetres_Flottantes();
    int ignoree = 0;
    // Without a caller's counter the steps go to a local, so the code below needs no null test.
    int& etape = apres.etape ? *apres.etape : ignoree;
    etape = 1;
    fenetre.setModal(true);
    Sans_Bouton_Par_Defaut(fenetre);
    const int resultat = g_executeur ? g_executeur(fenetre) : fenetre.exec();
    etape = 2;
    if (apres.montrerApres) Montrer_Fenetres_Flottantes();
    // Step 3, the preferences window, has nothing to do: it is modal itself, so it is never
    // open beside another modal window.
    etape = 4;
    if (apres.focusApres && frmKordavin::estCharge()) frmKordavin::instance()->activateWindow();
    return resultat;
}

void Rapport_Erreur_Commande(const std::exception& erreur, int etape, const QString& fin) {
    const ErreurRapportee e = Erreur_Rapportee(erreur);
    MsgBox(QStringLiteral("Erreur n°%1 : ").arg(e.numero) + e.description + QStringLiteral("\r\nà la ligne %1").arg(etape) + fin,
           vbCritical);
}

bool Afficher_Modale_Signalee(const std::function<std::unique_ptr<QDialog>()>& creer, const QString& procedure, ApresModale apres) {
    // Declared outside the try block so that the handler can still read it; a failure in creer()
    // is reported as step 1.
    int etape = 1;
    // Replaces any pointer the caller had set.
    apres.etape = &etape;
    try {
        const std::unique_ptr<QDialog> fenetre = creer();
        Afficher_Modale(*fenetre, apres);
        return true;
    } catch (const std::exception& e) {
        Rapport_Erreur_Commande(e, etape, QStringLiteral("dans la procédure ") + procedure + QStringLiteral(" du module frmKordavin."));
        return false;
    }
}

ExecuteurModal InstallerExecuteurModal(ExecuteurModal executeur) {
    // Moved out before being overwritten, so the caller can put it back later.
    ExecuteurModal ancien = std::move(g_executeur);
    g_executeur = std::move(executeur);
    return ancien;
}
