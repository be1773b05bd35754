#include "shell_services/FrmFlottante.h"

#include <QWidget>

void FrmFlottante::setOnTop(bool dessus) {
    dessus_ = dessus;
    if (!fenetre_) return;
    const bool visible = fenetre_->isVisible();
    const QRect cadre = fenetre_->geometry();
    fenetre_->setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    // Changing the flags hides the window: put it back where it was.
    fenetre_->setGeometry(cadre);
    if (visible) fenetre_->show();
}
