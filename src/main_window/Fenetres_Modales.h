#pragma once
// How the main window's commands show another window modally: the floating windows are
// hidden first, the window runs its own loop until it closes, then the floating windows come
// back and the main window takes the focus again. A window of another subsystem is connected
// to its menu command in one line:
//
//     void frmKordavin::Mnu_ADR_Click() { frmADR f; Afficher_Modale(f); }
//
// Tests replace the loop (InstallerExecuteurModal) to look at the window while it is shown
// and close it, instead of blocking.

#include <functional>

class QDialog;

struct ApresModale {
    bool masquerAvant = true;   // hide the floating label window before (windows that stay beside it: false)
    bool montrerApres = true;   // show it again afterwards
    bool focusApres = true;     // give the focus back to the main window
};

// Shows the window modally and returns its result (QDialog::Accepted or Rejected).
int Afficher_Modale(QDialog& fenetre, const ApresModale& apres = {});

// Replaces the modal loop; an empty function restores QDialog::exec. Returns the previous one.
using ExecuteurModal = std::function<int(QDialog& fenetre)>;
ExecuteurModal InstallerExecuteurModal(ExecuteurModal executeur);
