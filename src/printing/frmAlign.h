#pragma once
// The dialog "Définir alignement": the user enters, per printer and orientation, how far the
// printed content must move to land where the layout puts it. Every change is stored at once
// in the printer's section of the settings file (keys "Horizontal Portrait", "Vertical
// Portrait", "Horizontal Paysage", "Vertical Paysage", whole millimetres from -254 to 254);
// the print routines read them with Lire_Decalages (Draw_on_Printer.h). A drawing shows the
// page shifted by the offsets over its unshifted centre lines.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class BarreVerticale;
class VignettePage;

class frmAlign : public QDialog {
    Q_OBJECT
public:
    static frmAlign* instance();
    // Creates the dialog, runs its opening, shows it modally and destroys it.
    static void Show();
    // Creates the dialog and runs its opening without showing it (tests).
    static frmAlign* Charger();
    static void unload();

    QLabel* lblInfo = nullptr;
    QGroupBox* fraPrinter = nullptr;
    VignettePage* picAlign = nullptr;
    std::array<QRadioButton*, 2> optOrientation{};
    QLabel* imgOrientation = nullptr;
    std::array<QLineEdit*, 2> txtDecaler{};
    std::array<BarreVerticale*, 2> vscDecaler{};
    QPushButton* cmdConfig = nullptr;
    QPushButton* cmdQuitter = nullptr;

    void Form_Load();
    void Form_KeyDown(int keyCode);
    void optOrientation_Click(int i);
    void vscDecaler_Change(int i);
    void txtDecaler_Change(int i);
    void cmdConfig_Click();
    // Redraws the page shifted by the offsets shown.
    void Apercu_Align();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmAlign();
    ~frmAlign() override;
    QString imprimante() const;
    bool portrait() const;
    // The stored offsets of the shown printer and orientation into the scroll bars, without
    // writing anything back.
    void lireDecalages();
    bool ecrivant_ = false;
    bool refusDit_ = false;   // a refused write of an offset has been told
    static frmAlign* instance_;
};
