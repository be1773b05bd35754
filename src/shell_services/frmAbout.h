#pragma once
// The about box "À propos de Kordavin": title, version, the regulations that the labels and
// data sheets follow, two links and the legal notices. Opened modally by the main window's
// Help menu entry Mnu_About; OK, Enter and Esc close it, F1 shows help topic 1300.

#include "platform/version.h"
#include "shell_services/Fenetre_Annexe.h"

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public FenetreAnnexe {
    Q_OBJECT
public:
    // Creates the box and runs its load step (the floating label window is hidden).
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblWeb = nullptr;
    QLabel* lblWWWkordavin = nullptr;
    std::vector<QLabel*> lblDescription;   // 0..3
    std::vector<QFrame*> Line1;            // 0..1
    QLabel* lblDisclaimer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void lblWeb_Click();
    void lblWWWkordavin_Click();

    // "Version " & major & "." & minor & "." & revision, of the program unless others given.
    static QString Texte_Version(NumerosVersion v = kVersionProgramme);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
