#pragma once
// The hourglass pointer for the life of the object, while a long step runs. Nothing without
// a GUI application (tests of the pure logic, command-line tools).

#include <QCursor>
#include <QGuiApplication>

class Sablier {
public:
    Sablier() : actif_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (actif_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Sablier() { terminer(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
    // Gives the pointer back before the end of the object's life.
    void terminer() {
        if (actif_) QGuiApplication::restoreOverrideCursor();
        actif_ = false;
    }

private:
    bool actif_;
};
