#include "shell_services/Fenetre_Annexe.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>
#include <QTabWidget>
#include <QWidget>

void Aide_Fenetre(int topic) {
    if (frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    Aide_HTML().CHMFile = Chemin_Programme() + QStringLiteral("kordavin.chm");
    Aide_HTML().HHTopicID = topic;
    Aide_HTML().HHDisplayTopicID();
}

void Placer_Pres_Onglets(QWidget* fenetre) {
    if (!frmKordavin::estCharge()) return;
    const QTabWidget* onglets = frmKordavin::instance()->sstKordavin;
    const QPoint coin = onglets->mapToGlobal(QPoint(0, 0));
    const int haut = coin.y() + (onglets->height() - fenetre->height()) / 2 + int(TwipsEnPixels(600));
    fenetre->move(coin.x(), std::max(0, haut));
}
