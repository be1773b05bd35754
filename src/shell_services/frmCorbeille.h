#pragma once
// The label recycle bin "Supprimer un fichier": the user picks label files ("*.sgh") of any
// folder and sends them to the desktop's trash, from which they can be restored. The picture
// of each label in the picture folder goes to the trash with it, and the label leaves the
// recent files. The label being edited is refused. Opened modally by the main window's File
// menu entry Mnu_Kill; F1 shows help topic 4200.

#include "shell_services/Fenetre_Annexe.h"

#include <QDialog>

class ListeDossiers;
class ListeFichiers;
class QFrame;
class QLabel;
class QPushButton;

class frmCorbeille : public FenetreAnnexe {
    Q_OBJECT
public:
    // Creates the window and runs its load step: the lists show Chemin_Stockage.
    explicit frmCorbeille(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    ListeFichiers* flbETQ = nullptr;
    ListeDossiers* dlbETQ = nullptr;
    QPushButton* cmdKill = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label1 = nullptr;

    void Form_Load();
    void dlbETQ_Change();
    // Sends the selected label files to the trash, after one confirmation.
    void cmdKill_Click();
    void cmdCancel_Click();
};
