#pragma once
// The dialog "Suppression de données": asks to confirm the deletion of the substances selected
// in the substance window's grid (from its current row to the other end of the selection)
// and shows the progress of a deletion of several. "Oui" deletes them (Supprimer_Substances)
// and closes the dialog, whether the table could be written or not (a failure is told by the
// deletion itself); "Non" and the close box delete nothing.

#include <QDialog>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

class frmSuppr : public QDialog {
    Q_OBJECT
public:
    explicit frmSuppr(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* lblInfo = nullptr;
    std::vector<QPushButton*> cmdChoix;   // 0 "Oui", 1 "Non"
    QProgressBar* pgbSuppr = nullptr;

    void Form_Load();
    void cmdChoix_Click(int index);
    void Form_KeyDown(int keyCode);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
};
