#pragma once
// The hourglass pointer for the life of the object, while a long step runs. Nothing without
// a GUI application (tests of the pure logic, command-line tools).

#include <QCursor>
#include <QGuiApplication>

class Sablier {
public:
    Sablier() { reprendre(); }
    ~Sablier() { terminer(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
    // Gives the pointer back before the end of the object's life.
    void terminer() {
        if (actif_) QGuiApplication::restoreOverrideCursor();
        actif_ = false;
    }
    // The hourglass again after `terminer` (a question asked in the middle of a long step).
    void reprendre() {
        if (actif_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        actif_ = true;
    }

private:
    bool actif_ = false;
};
