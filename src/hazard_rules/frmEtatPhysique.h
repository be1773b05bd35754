#pragma once
// The small modal question "Informations supplémentaires nécessaires": a question and up to
// seven answers offered as option buttons; "Valider" keeps the caption of the chosen one in
// Reponse_Etat_Physique. Used for the variants of H350, H360 and H361 and by the conversion
// of old EU classifications. Positions are in twips.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

class frmEtatPhysique : public QDialog {
    Q_OBJECT
public:
    explicit frmEtatPhysique(QWidget* parent = nullptr);

    QLabel* lblInfoClassification = nullptr;
    std::array<QRadioButton*, 7> optReponseClassification{};
    QPushButton* cmdOK = nullptr;

    // Outer height of the dialog in twips, as the layout step sets it.
    int Height() const { return hauteurTwips_; }
    // Top and height of a control in twips.
    static int TopTwips(const QWidget* w);
    static int HeightTwips(const QWidget* w);

    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The window manager's close (Alt+F4) is refused: only "Valider" ends the question.
    void closeEvent(QCloseEvent* event) override;

private:
    friend void Disposer_Etat_Physique(frmEtatPhysique& f, int n);
    int hauteurTwips_ = 0;
};

// Lays the dialog out for options 0 to n - 1 (n from 1 to 7), below the question.
void Disposer_Etat_Physique(frmEtatPhysique& f, int n);

// One question by the protocol of the dialog: question, captions, layout, modal show; returns
// Reponse_Etat_Physique. Tests answer through Reponse_Scriptee_Etat_Physique instead.
QString Poser_Question_Etat_Physique(const QString& question, const QStringList& options);
extern std::function<QString(const QString& question, const QStringList& options)> Reponse_Scriptee_Etat_Physique;
