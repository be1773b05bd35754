#pragma once
// The label print dialog "Impression étiquette en cours": the label being edited several times
// on one page. Counts across and down, scale, orientation, margins and spacings tied to the
// page, frame, colour or black and white, copies; a page thumbnail on each tab; the page
// preview; layout models (".mtq"); the printer set-up; printing through Print_Etiquette.
//
// Created by Mnu_Print_Click for each opening (Show shows it modally and destroys it); while
// it exists the main window's Mnu_Print carries its tick. Its controls carry the names of the
// Windows design; the printing module reads them directly.

#include <QDialog>
#include <array>
#include <vector>

#include "printing/Marges_Planche.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;
class BarreVerticale;
class ImageVB;
class VignettePage;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or nullptr.
    static frmPrint* instance();
    // Creates the dialog, runs its opening steps, shows it modally and destroys it.
    static void Show();
    // Creates the dialog and runs its opening steps without showing it (tests drive it).
    static frmPrint* Charger();
    static void unload();

    QLabel* lblImprimante = nullptr;
    QLabel* lblFormat = nullptr;
    QLabel* lblFormat_Etq = nullptr;
    std::array<QLabel*, 2> lblDimPrint{};
    QTabWidget* sstPrint = nullptr;
    // "Disposition"
    QToolButton* chkNbr_Etq = nullptr;
    QLabel* lblNbr_Etq = nullptr;
    std::array<QLabel*, 2> lblNbrEtq{};
    std::array<BarreVerticale*, 2> vsbNbrEtq{};
    QFrame* fraSel_Etq = nullptr;
    std::array<QLabel*, 12> picEtq{};
    QGroupBox* fraTaux = nullptr;
    QSlider* sldTaux = nullptr;
    std::array<QRadioButton*, 2> optOrientation{};
    QLabel* imgOrientation = nullptr;
    // "Marges"
    std::array<BarreVerticale*, 6> vsbMarge{};
    std::array<QLineEdit*, 6> txtMarge{};
    ImageVB* imgRecentrer = nullptr;
    QGroupBox* fraEspacement = nullptr;
    // "Options"
    std::array<QCheckBox*, 1> chkOption{};  // 0 "Encadrer les étiquettes"
    std::array<QRadioButton*, 2> optColor{};
    QComboBox* cboCopies = nullptr;
    // thumbnails of the three tabs
    std::array<QGroupBox*, 3> fraApercu{};
    std::array<VignettePage*, 3> picApercu{};
    QPushButton *cmdConfig = nullptr, *cmdView = nullptr, *cmdPrint = nullptr, *cmdOpen = nullptr,
                *cmdSave = nullptr, *cmdEnd = nullptr;
    QLabel* lblModele = nullptr;

    // The label's size at scale 1 that bounds and centres the margins (mm).
    double W = 0, H = 0;

    void Form_Load();
    void Form_KeyDown(int keyCode);
    void Form_Unload();

    void cmdPrint_Click();
    void cmdView_Click();
    void cmdConfig_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    // The pointer over square k (0..11) of the count picker.
    void picEtq_MouseMove(int k);
    void Recentrer();
    // Sets margin scroll bar i (0..5) as the user would: the tied margins follow at once.
    void Regler_Marge(int i, int valeur);

    // Applies a ".mtq" model to the dialog; false, with one message, when the model was
    // damaged (its readable values are applied, the others take their defaults). The labels
    // are centred on each axis whose page margins the model does not hold; margins that leave
    // them no room on this page are told, and that axis is centred.
    bool Load_Modele(const QString& chemin);
    // Writes the dialog's layout to a ".mtq" model, the page margins of each axis where the
    // labels are not centred included; false, with one message, when it could not be written.
    bool Save_Modele(const QString& chemin);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    frmPrint();
    ~frmPrint() override;
    void construire();
    GeometrieMarges geometrie() const;
    EtatMarges etatMarges() const;
    // Sets the six margin scroll bars and texts at once, then redraws the thumbnails.
    void appliquerMarges(const EtatMarges& e);
    // The page margins a model holds, over the centred layout.
    void appliquerMargesModele(const QString& chemin);
    // The margins of one axis are where recentring puts them.
    bool margesCentrees(bool horizontal) const;
    void nbrEtq_Change(int i);
    void sldTaux_Change();
    void optOrientation_Click();
    void afficherPapier();
    void mettreAJourOrientation();
    void colorierPicker();
    void layoutIntegre();
    bool chargeant_ = false;
    // What the last model's page margins gave: a value that is no margin (damage), margins
    // that leave the labels no room on this page, across and down (that axis centred).
    bool margesEndommagees_ = false;
    bool horsPageLargeur_ = false, horsPageHauteur_ = false;
    static frmPrint* instance_;
};
