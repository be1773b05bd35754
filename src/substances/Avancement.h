#pragma once
// The main window's progress bar followed by long work on the substance table (loading,
// deleting, importing): moved at most every 50 ms, with the pending window events (user input
// excluded) processed so that it repaints.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>

class Avancement {
public:
    explicit Avancement(QProgressBar* barre) : barre_(barre) { horloge_.start(); }
    void poser(int valeur, bool forcer = false) {
        if (!barre_ || (!forcer && horloge_.elapsed() < 50)) return;
        horloge_.restart();
        barre_->setValue(std::clamp(valeur, barre_->minimum(), barre_->maximum()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar* barre_;
    QElapsedTimer horloge_;
};

// The main window's bar pgbKordavin, null when the main window is not loaded.
QProgressBar* barrePrincipale();
