/*
 * Translates a Windows virtual-key code into a Qt key and delivers a synthetic press and release
 * directly to widgets. No system input is produced, so other programs see nothing.
 */
#include "shell_services/SendKeys_for_VISTA.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

int Touche_Qt(int code) {
    switch (code) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    default: break;
    }
    // Digits, letters and function keys are consecutive in both numberings, so an offset is
    // enough: 67 is 65 + 2 and gives Key_C.
    if (code >= 48 && code <= 57) return Qt::Key_0 + (code - 48);
    if (code >= 65 && code <= 90) return Qt::Key_A + (code - 65);
    if (code >= 112 && code <= 123) return Qt::Key_F1 + (code - 112);
    return 0;
}

void SendKeyPress(int code) {
    const int touche = Touche_Qt(code);
    QWidget* cible = QApplication::focusWidget();
    if (!touche || !cible) return;
    QString texte;
    if (touche == Qt::Key_Return) texte = QStringLiteral("\r");
    else if (touche == Qt::Key_Tab) texte = QStringLiteral("\t");
    else if (touche == Qt::Key_Space) texte = QStringLiteral(" ");
    else if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) texte = QChar(code).toLower();
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    // sendEvent delivers before it returns and does not take ownership, which is why the event can
    // live on the stack.
    QApplication::sendEvent(cible, &appui);
    // The press may have moved the focus: the release goes to the widget that has it now.
    QWidget* apres = QApplication::focusWidget() ? QApplication::focusWidget() : cible;
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(apres, &relache);
}
