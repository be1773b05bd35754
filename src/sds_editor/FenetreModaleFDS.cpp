#include "sds_editor/FenetreModaleFDS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <functional>
#include "platform/ControlesVB.h"

namespace {
// The application-wide filter of a window: it sees every event of the program, and serves
// only F1 (the window's own filter, installed on the controls it wires, sees their events
// once each).
class FiltreF1 : public QObject {
public:
    FiltreF1(QWidget* fenetre, std::function<void()> toucheF1)
        : QObject(fenetre), fenetre_(fenetre), toucheF1_(std::move(toucheF1)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && objet->isWidgetType() &&
            static_cast<QWidget*>(objet)->window() == fenetre_) {
            toucheF1_();
            return true;
        }
        return false;
    }

private:
    QWidget* fenetre_;
    std::function<void()> toucheF1_;
};
}  // namespace

FenetreModaleFDS::FenetreModaleFDS(QWidget* parent) : QDialog(parent) {
    qApp->installEventFilter(new FiltreF1(this, [this] { Touche_F1(); }));
}

void FenetreModaleFDS::closeEvent(QCloseEvent* e) {
    if (fermetureAutorisee_ || Form_Unload()) {
        fermetureAutorisee_ = true;
        e->accept();
        QDialog::done(QDialog::Rejected);
    } else {
        e->ignore();
    }
}

void FenetreModaleFDS::showEvent(QShowEvent* e) {
    Sans_Bouton_Par_Defaut(*this);
    QDialog::showEvent(e);
}

void FenetreModaleFDS::reject() { close(); }
