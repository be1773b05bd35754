#pragma once
// How the main window's commands show another window modally: the floating windows are
// hidden first, the window runs its own loop until it closes, then the floating windows come
// back and the main window takes the focus again. A window of another subsystem is connected
// to its menu command in one line:
//
//     void frmKordavin::Mnu_ADR_Click() { frmADR f; Afficher_Modale(f); }
//
// or, for the commands that report a failure with the step it happened at (the print
// dialogs):
//
//     if (Afficher_Modale_Signalee<frmPrint>(QStringLiteral("Mnu_Print_Click"))) Taux_Agrandissement = 1;
//
// Tests replace the loop (InstallerExecuteurModal) to look at the window while it is shown
// and close it, instead of blocking.

#include <exception>
#include <functional>
#include <memory>

#include <QString>

class QDialog;

struct ApresModale {
    bool masquerAvant = true;   // hide the floating label window before (windows that stay beside it: false)
    bool montrerApres = true;   // show it again afterwards
    bool focusApres = true;     // give the focus back to the main window
    // When given, the step under way for an error report: 1 the window shown, 2 the label
    // window shown again, 3 the preferences window shown again, 4 the focus given back.
    int* etape = nullptr;
};

// Shows the window modally and returns its result (QDialog::Accepted or Rejected).
int Afficher_Modale(QDialog& fenetre, const ApresModale& apres = {});

// The error report of a menu command: "Erreur n°" & number & " : " & description & CR LF &
// "à la ligne " & step & fin (fin carries its own leading blank when it needs one), critical
// icon, the application's title. Number and description as Erreur_Rapportee gives them (7
// "Mémoire insuffisante" for a lack of memory), as the other handlers' reports.
void Rapport_Erreur_Commande(const std::exception& erreur, int etape, const QString& fin);

// Creates the window and shows it as Afficher_Modale does; a failure while it is created or
// shown, or while the windows come back, is reported with its step, "dans la procédure " &
// procedure & " du module frmKordavin.", and the steps not yet run are skipped. False then.
bool Afficher_Modale_Signalee(const std::function<std::unique_ptr<QDialog>()>& creer, const QString& procedure,
                              ApresModale apres = {});
template <class Fenetre>
bool Afficher_Modale_Signalee(const QString& procedure, ApresModale apres = {}) {
    return Afficher_Modale_Signalee([] { return std::unique_ptr<QDialog>(new Fenetre); }, procedure, apres);
}

// Replaces the modal loop; an empty function restores QDialog::exec. Returns the previous one.
using ExecuteurModal = std::function<int(QDialog& fenetre)>;
ExecuteurModal InstallerExecuteurModal(ExecuteurModal executeur);
