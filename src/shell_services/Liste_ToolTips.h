#pragma once
// The tooltip texts that four windows give their controls when they load: the main window
// (ToolTipsPrincipal), the preferences dialog, the pictogram quiz and the label recycle bin.
// All texts stand in one table (Liste_ToolTips_textes.cpp), in the order they are applied; a
// control named twice keeps the last text. Controls are found by object name: "name" for a
// single control, "name(i)" for member i of a control array.

#include <QString>
#include <vector>

class QWidget;

struct InfobulleControle {
    const char* fenetre;   // object name of the window: "frmKordavin", "frmPref", "frmTest", "frmCorbeille"
    const char* controle;  // control (array) name
    int premier;           // first index; -1 for a single control
    int dernier;           // last index (= premier for one member)
    const char* texte;     // UTF-8; lines joined with CR LF
};
const std::vector<InfobulleControle>& Table_Infobulles();

// The text of the EC number box for the kind chosen in the number-kind list (0 "CE",
// 1 "EINECS", 2 "ELINCS"); any other position gives "Saisir le numéro  de la substance".
QString Texte_Infobulle_CE(int indexNumCE);

// The object name by which the table finds a control: "name", or "name(i)" for member i of a
// control array (index >= 0).
QString Nom_Controle(const char* nom, int index = -1);
// Gives `controle` that object name; returns it.
template <class W>
W* Nommer(W* controle, const char* nom, int index = -1) {
    controle->setObjectName(Nom_Controle(nom, index));
    return controle;
}

// Applies the table's texts of window `nomFenetre` to the children of `fenetre`; returns the
// number of controls not found (0 when every control of the table exists) and warns once per
// missing control on the debug output.
int Appliquer_Infobulles(QWidget* fenetre, const char* nomFenetre);

// The four windows' procedures (the three others take the window, built later); each returns
// the number of its controls not found, 0 when every control got its text.
int ToolTipsPrincipal();
int ToolTipsPref(QWidget* frmPref);
int ToolTipsTest(QWidget* frmTest);
int ToolTipsCorbeille(QWidget* frmCorbeille);
