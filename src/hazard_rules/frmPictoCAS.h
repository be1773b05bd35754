#pragma once
// The pictogram picker "Sélection des pictogrammes": the 21 pictures of the GHS pictograms and
// old EU symbols side by side, each with a check box, ticked from a substance's pictogram list;
// OK writes the ticked codes back (GHS first, then EU, in place order). Codes of the list that
// name no place stay in it, after the ticked ones.

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

class frmPictoCAS : public QDialog {
    Q_OBJECT
public:
    // liste: the substance's pictogram list (txtSGH(2) of the substance editor).
    explicit frmPictoCAS(const QString& liste, QWidget* parent = nullptr);

    std::vector<QLabel*> imgPictoCAS;       // 0..20
    std::vector<QCheckBox*> chkPictoCAS;    // 0..20
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The list as it stands: the one handed in, or the one OK wrote.
    QString Liste;

    void Form_Load();
    void imgPictoCAS_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_KeyDown(int keyCode);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

// Shows the picker modally on a pictogram list; OK writes the new list into it, Cancel and the
// close box leave it as it was. Returns true after OK.
bool Selection_Pictogrammes(QString& liste, QWidget* parent = nullptr);
