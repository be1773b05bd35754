#include "substances/modComposants.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/unites.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

void Init_Grille_Composants() {
    frmKordavin* f = frmKordavin::instance();
    Grille* e = f->fgdEntete;
    e->setRows(3);
    e->setFixedRows(2);
    e->setCols(13);
    e->setFixedCols(0);
    const QString ce = f->cboNumCE->currentIndex() == 1 ? QStringLiteral("EINECS")
                       : f->cboNumCE->currentIndex() == 2 ? QStringLiteral("ELINCS") : QStringLiteral("CE");
    auto titre = [](int ligne, int colonne, const QString& defaut) {
        const QString v = LireINI(Fichier_INI, ConfigUtilisateur::Composants, ConfigUtilisateur::CleEntete(ligne, colonne));
        return v.isEmpty() ? defaut : v;
    };
    const QStringList ligne0 = {QStringLiteral("Notes"), QStringLiteral("Type"), QStringLiteral("Dénomination"), QStringLiteral("N° CAS"),
                                QStringLiteral("N° ") + ce, QStringLiteral("N° INDEX"), QStringLiteral("N° REACH"), QStringLiteral("%"),
                                QStringLiteral("%"), QStringLiteral("Classification CLP")};
    const QString presentant = titre(0, 13, ConfigUtilisateur::EnteteDefaut013);
    const QStringList defauts1 = {ConfigUtilisateur::EnteteDefaut110, ConfigUtilisateur::EnteteDefaut111, ConfigUtilisateur::EnteteDefaut112};
    for (int c = 0; c < 13; ++c) {
        const QString t0 = c < 10 ? ligne0[c] : presentant;
        QString t1 = t0;
        if (c == 7) t1 = QStringLiteral("mini");
        if (c == 8) t1 = QStringLiteral("maxi");
        if (c >= 10) t1 = titre(1, c, defauts1[c - 10]);
        e->setTextMatrix(0, c, t0);
        e->setTextMatrix(1, c, t1);
        for (int r = 0; r < 3; ++r) {
            e->setRow(r);
            e->setCol(c);
            e->setCellAlignment(4);
        }
    }
    e->setRowHeight(1, 540);
    e->setRowHeight(2, 0);
    Grille* g = f->fgdComposants;
    g->setRows(1);
    g->setCols(13);
    g->setFixedRows(0);
    g->setFixedCols(0);
    for (int c = 0; c < 13; ++c) {
        g->setRow(0);
        g->setCol(c);
        g->setCellAlignment(c == 2 ? 1 : 4);
    }
    g->setRowHeight(0, 240);
    // The tab control's width less its margins and the width of the add button, in twips.
    const double onglets = std::max(PixelsEnTwips(f->sstKordavin->width()), 14055.0);
    const double largeur = onglets - 360 - PixelsEnTwips(f->cmdADD->sizeHint().width());
    const double parts[13] = {0.04, 0.04, 0.142, 0.07, 0.07, 0.08, 0.14, 0.03, 0.03, 0.1, 0.086, 0.086, 0.086};
    for (int c = 0; c < 13; ++c) {
        e->setColWidth(c, largeur * parts[c]);
        g->setColWidth(c, largeur * parts[c]);
    }
    e->setRow(0);
    e->setCol(0);
    g->setRow(0);
    g->setCol(0);
    e->clearSelection();
    g->clearSelection();
}
