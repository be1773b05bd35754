#include "shell_services/Fenetre_Annexe.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

void Aide_Fenetre(int topic) {
    if (frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    Afficher_Rubrique_Aide(topic);
}

void Placer_Pres_Onglets(QWidget* fenetre) {
    if (!frmKordavin::estCharge()) return;
    const QTabWidget* onglets = frmKordavin::instance()->sstKordavin;
    const QPoint coin = onglets->mapToGlobal(QPoint(0, 0));
    const int haut = coin.y() + (onglets->height() - fenetre->height()) / 2 + int(TwipsEnPixels(600));
    fenetre->move(coin.x(), std::max(0, haut));
}

FenetreAnnexe::FenetreAnnexe(int topicAide, QWidget* parent) : QDialog(parent), topicAide_(topicAide) {}

void FenetreAnnexe::Form_KeyDown(int keyCode) {
    if (keyCode == Qt::Key_F1) Aide_Fenetre(topicAide_);
}

void FenetreAnnexe::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Form_KeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}
