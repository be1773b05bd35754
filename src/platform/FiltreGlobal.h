#pragma once
// One event filter of a kind on the whole program: made and installed on the application the
// first time it is asked for (later calls do nothing; nothing before the QApplication exists).
// The filter goes with the application.
#include <QCoreApplication>
#include <QPointer>

template <class Filtre>
void Installer_Filtre_Global() {
    static QPointer<Filtre> filtre;
    if (filtre || !qApp) return;
    filtre = new Filtre(qApp);
    qApp->installEventFilter(filtre);
}
