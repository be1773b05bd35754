#pragma once
// The dialog "Type de composant": four options, no button; the user picks the type of a
// component and closes the window. In and out through Type_Composant (modComposants.h): on
// opening the option whose code equals it is chosen ("non disponible" otherwise); on closing
// it takes the chosen code, "" for "non disponible".

#include <QDialog>
#include <vector>

class QGroupBox;
class QRadioButton;

class frmTypeComposant : public QDialog {
    Q_OBJECT
public:
    explicit frmTypeComposant(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::vector<QRadioButton*> optType;   // 0 "non disponible", 1 "(C)", 2 "(I)", 3 "(A)"

    void Form_Load();
    void Form_Unload();
    void done(int resultat) override;
};
