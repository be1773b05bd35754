#pragma once
// The class picker "Classes de danger CLP": the user ticks the CLP class and category codes
// and the EUH codes of a substance or component. The classification text goes in and out
// through Classe_SGH_Courante (Classes_SGH.h): the caller sets it, shows the dialog modally
// and copies it back afterwards, whichever button closed the dialog. Pieces of the text that
// the picker does not know stay in it, after the known ones.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

class frmClasseSGH : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog and runs Form_Load (the lists are filled from Classe_SGH_Courante).
    explicit frmClasseSGH(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* lstClasseSGH = nullptr;
    QLabel* lblInfoClasse = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstEUH = nullptr;
    QPushButton* cmdUnchecked = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    // Cleans up Classe_SGH_Courante, fills the EUH list and ticks what the text names.
    void Init_Classes_SGH();
    // Builds the classification text from the ticks into Classe_SGH_Courante and closes.
    void Liste_Classes_SGH();
    void lstClasseSGH_Click();
    void cmdUnchecked_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_KeyDown(int keyCode);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString texteOuverture_;   // the cleaned-up text at opening: its unknown pieces are kept
};

// Shows the picker modally for a classification text and writes the result back into it (the
// older notations are rewritten even on Cancel).
void Choisir_Classes_SGH(QString& texte, QWidget* parent = nullptr);
