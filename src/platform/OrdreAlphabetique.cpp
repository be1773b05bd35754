/*
 * Compares two texts in up to three passes, each reached only when the one before finds a tie.
 */
#include "platform/OrdreAlphabetique.h"

#include <QCollator>
#include <QLocale>

namespace {

// One collator per thread (a QCollator is not shared between threads).
const QCollator& collateur(Qt::CaseSensitivity casse) {
    // Built at a thread's first call and kept, so that a sort does not build one per comparison.
    thread_local const QCollator sans = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    thread_local const QCollator avec = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return casse == Qt::CaseInsensitive ? sans : avec;
}

}  // namespace

int Comparer_Alphabetique(const QString& a, const QString& b) {
    // "acide" and "Acide" tie here; the next pass, minding case, can part them.
    if (const int r = collateur(Qt::CaseInsensitive).compare(a, b)) return r;
    if (const int r = collateur(Qt::CaseSensitive).compare(a, b)) return r;
    return a.compare(b);
}
