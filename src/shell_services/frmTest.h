#pragma once
// The pictogram quiz "Test pictogrammes": six different pictograms of the system in force,
// each with a list of names; "Valider les réponses" marks them and keeps a running note out
// of 20 over the series answered since the window opened; "Nouvelle série" draws six new
// ones. Opened modally by the main window's Tools menu entry Mnu_Test (ticked while open);
// F1 shows help topic 4300. A pictogram picture that is missing or unreadable is replaced by
// a grey square showing its code, and the quiz goes on.

#include "shell_services/Fenetre_Annexe.h"

#include <QDialog>
#include <QRandomGenerator>
#include <QString>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmTest : public FenetreAnnexe {
    Q_OBJECT
public:
    // Creates the window and runs its load step (the first series is drawn).
    explicit frmTest(QWidget* parent = nullptr);
    ~frmTest() override;

    QGroupBox* fraPicto = nullptr;
    std::vector<QLabel*> imgPicto;      // 0..5
    std::vector<QLabel*> lblPicto;      // 0..5, letter of an old-system symbol
    std::vector<QComboBox*> cboPicto;   // 0..5
    std::vector<QLabel*> lblReponse;    // 0..5
    QCheckBox* chkReponse = nullptr;
    QPushButton* cmdAgain = nullptr;
    QGroupBox* fraScore = nullptr;
    QPushButton* cmdValid = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* imgLogo = nullptr;

    int Cumul_Points = 0;   // right answers since the window opened
    int Total_Points = 0;   // questions marked since the window opened
    QString Serie_Tiree;    // the drawn numbers, "3-0-7-5-1-8-"
    std::vector<int> Serie; // the same numbers
    // Rows whose picture could not be read and show the grey square instead.
    std::vector<bool> Image_Manquante;

    // The seed of the window's generator; none: seeded from the system. Tests set it.
    static std::optional<quint32> Graine;

    void Form_Load();
    void cmdAgain_Click();
    void cmdValid_Click();
    void NouvelleSerie();
    void CorrigerTest();

protected:
    void done(int r) override;

private:
    void Form_Unload();
    bool sgh_ = true;
    bool decharge_ = false;
    QRandomGenerator hasard_;
};
