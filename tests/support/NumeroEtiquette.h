#pragma once
// The label's UN number as the user gives it: typed into its box on the main window (keys into
// the focused box, over what it held; nothing typed empties it), then the label saved through
// its menu, so that the data-sheet editor's next opening reads it.

#include "main_window/frmKordavin.h"
#include "platform/MaskedEdit.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QTabWidget>
#include <QTest>

inline void Taper_Numero_Etiquette(frmKordavin* f, const QString& numero) {
    f->sstKordavin->setCurrentIndex(1);
    MaskedEdit* onu = f->mebCAS_EINECS[5];
    QApplication::setActiveWindow(f);
    onu->setFocus();
    onu->home(false);
    if (numero.isEmpty()) {
        onu->end(true);
        QTest::keyClick(onu, Qt::Key_Delete);
    }
    QTest::keyClicks(onu, numero);
    f->txtData[11]->setFocus();
    f->Mnu_Save->trigger();
}
