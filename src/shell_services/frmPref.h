#pragma once
// The preferences window "Préférences": the storage folder of labels, data sheets and label
// pictures; the recent files of the File menu; the tooltips; the pictogram system; the mail
// sender and server; the font and colour of each of the twelve text zones of the label. It
// has no OK button: each change is written at once into the settings file and applied at
// once to the main window and the label; the two mail fields are written when it closes.
// Opening it writes and redraws nothing and leaves the caption (and its unsaved mark) alone.
// Opened modally by the main window's entry Mnu_Pref (ticked while open); F1: help 4100.

#include "shell_services/Fenetre_Annexe.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

class ListeDossiers;
class ListeFichiers;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A zone's swatch: the zone's rectangle hatched in its colour (diagonal lines).
class FormeHachuree : public QWidget {
    Q_OBJECT
public:
    explicit FormeHachuree(QWidget* parent = nullptr);
    int FillColor() const { return couleur_; }   // VB colour 0x00BBGGRR
    void setFillColor(int couleurVB);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int couleur_ = 0;
};

// A zone's click area: a transparent bordered rectangle over the sample label.
class ZoneCliquable : public QFrame {
    Q_OBJECT
public:
    explicit ZoneCliquable(QWidget* parent = nullptr);
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmPref : public FenetreAnnexe {
    Q_OBJECT
public:
    // Creates the window and runs its load step.
    explicit frmPref(QWidget* parent = nullptr);
    ~frmPref() override;
    // The open preferences window, or nullptr.
    static frmPref* ouverte();

    QGroupBox* fraDIR = nullptr;
    QLabel* Label9 = nullptr;
    ListeDossiers* dibKordavin = nullptr;
    QLabel* Label2 = nullptr;
    ListeFichiers* flbDir = nullptr;
    QToolButton* cmdNewDir = nullptr;
    QToolButton* cmdKillDir = nullptr;
    QPushButton* cmdSaveDIR = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkMROF = nullptr;
    QComboBox* cboMROF = nullptr;
    QCheckBox* chkToolTip = nullptr;
    QGroupBox* fraSGH = nullptr;
    std::vector<QRadioButton*> optSGH;          // 0 "système classique", 1 "système SGH"
    QGroupBox* fraConnexion = nullptr;
    std::vector<QLabel*> lblEMAIL;              // 0..6
    std::vector<QLineEdit*> txtEMAIL;           // 0 sender, 1 server, 2 port, 3 user name
    QComboBox* cboSecuriteSMTP = nullptr;       // "Sécurité SMTP" 0..3
    QLineEdit* txtMotDePasseSMTP = nullptr;     // hidden echo; kept in the keyring, never in a file
    QLabel* lblTrousseau = nullptr;             // where the password is kept
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    std::vector<QRadioButton*> optPref;         // 0 "Polices", 1 "Couleurs"
    QPushButton* cmdFontDefaut = nullptr;
    QLabel* picExemple = nullptr;
    std::vector<ZoneCliquable*> imgFontETQ;     // 0..11
    std::vector<FormeHachuree*> shpFontColor;   // 0..11

    void Form_Load();
    void dibKordavin_Change();
    void cmdNewDir_Click();
    void cmdKillDir_Click();
    void cmdSaveDIR_Click();
    void chkMROF_Click();
    void cboMROF_Click();
    void chkToolTip_Click();
    void optSGH_Click(int index);
    void imgFontETQ_Click(int zone);
    void cmdFontDefaut_Click();

    // Opened for the mail settings (from the data sheet editor's sending): the focus in the
    // server's field, or in the sender's when the server is set.
    void Montrer_Messagerie();

    // The GHS pictograms of the sample label (methanol), in their places' order.
    static std::vector<QString> Pictogrammes_Exemple();

    // The rectangle (pixels of picExemple) of each zone on the sample label.
    std::array<QRect, 12> Zones_Exemple() const { return zones_; }
    // The rectangles (pixels of picExemple) of each zone's own texts on the sample label.
    std::array<std::vector<QRect>, 12> Textes_Exemple() const { return textes_; }

protected:
    void done(int r) override;

private:
    void Form_Unload();
    // Shows in the controls what the settings file and the shared state hold (after a refused
    // write, the stored value again).
    void Afficher_Reglages();
    void dessinerExemple();
    void peindreNuances();
    bool decharge_ = false;
    std::array<QRect, 12> zones_;
    std::array<std::vector<QRect>, 12> textes_;
    static frmPref* ouverte_;
};
