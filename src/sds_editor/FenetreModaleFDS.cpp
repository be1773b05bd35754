#include "sds_editor/FenetreModaleFDS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include "platform/ControlesVB.h"

FenetreModaleFDS::FenetreModaleFDS(QWidget* parent) : QDialog(parent) { qApp->installEventFilter(this); }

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

bool FenetreModaleFDS::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->window() == this) {
        Touche_F1();
        return true;
    }
    return QDialog::eventFilter(objet, e);
}
