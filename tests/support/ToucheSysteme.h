#pragma once
// A key pressed with the text the window system gives it. QTest gives some keys another text
// than a desktop does (or none); the desktop gives Delete the text DEL (127), Escape ESC (27),
// Tab 9, Enter 13, Backspace 8, and a Ctrl letter its control code (Ctrl+A 1 ... Ctrl+Z 26);
// Ctrl+Backspace is DEL, as on Windows. Some platforms give a Ctrl letter its own letter instead:
// `texte` sets the text outright.

#include <QFile>
#include <QString>
#include <QTest>
#include <QWidget>
#include <optional>

inline QString texteDuSysteme(Qt::Key k, Qt::KeyboardModifiers m) {
    const bool ctrl = m & Qt::ControlModifier;
    if (k == Qt::Key_Delete) return QString(QChar(0x7F));
    if (k == Qt::Key_Backspace) return QString(QChar(ctrl ? 0x7F : 8));
    if (k == Qt::Key_Escape) return QString(QChar(27));
    if (k == Qt::Key_Tab) return QString(QChar(9));
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return QString(QChar(13));
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return ctrl ? QString(QChar(k - Qt::Key_A + 1)) : QString(QChar((m & Qt::ShiftModifier) ? k : k + 32));
    if (k == Qt::Key_Space) return QStringLiteral(" ");
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return QString(QChar(k));
    return {};
}

// Presses and releases `k` on `w` (or on the focused widget when `w` is null).
inline void toucheSysteme(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}, std::optional<QString> texte = {}) {
    const QString t = texte ? *texte : texteDuSysteme(k, m);
    QTest::sendKeyEvent(QTest::Press, w, k, t, m);
    QTest::sendKeyEvent(QTest::Release, w, k, t, m);
}

// Whether a text holds a control character other than the line ends and Tab of a file.
inline bool tientCaractereDeControle(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t') return true;
    return false;
}

// The first control character byte of a stored file other than its line ends and Tab (as a
// code), or -1 when it holds none; -2 when it cannot be read.
inline int octetDeControle(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return -2;
    for (char o : f.readAll())
        if ((uchar(o) < 32 && o != '\r' && o != '\n' && o != '\t') || uchar(o) == 0x7F) return uchar(o);
    return -1;
}
