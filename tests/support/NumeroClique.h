#pragma once
// A number typed into a masked number box after a click, as a user does it: the click left of
// the mask, on one of its free places, or right of it (the boxes are far wider than their
// masks), in an empty box or one partly filled. The table of cases and where each click aims;
// the tests play them through the focused widget and through the X server.

#include "DialoguesScriptes.h"
#include "platform/MaskedEdit.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace numero_clique {

enum class Ou { Gauche, Dedans, Droite };

inline const char* nom(Ou o) { return o == Ou::Gauche ? "left of the mask" : o == Ou::Dedans ? "on a free place" : "right of the mask"; }

struct Cas {
    QString avant;    // typed first, from the box's first place ("" leaves it empty)
    Ou ou;            // where the click lands next
    QString tape;     // typed after the click
    QString attendu;  // the box's text then
};

// The cases for the CAS box (mask "#######-##-#") and for a UN box ("####"). A click on a free
// place lands on the first free place before it; "Dedans" aims at the mask's fourth place.
inline std::vector<Cas> Cas_CAS() {
    const QString numero = QStringLiteral("64_____-17-5");
    return {
        {{}, Ou::Gauche, QStringLiteral("64-17-5"), numero},
        {{}, Ou::Dedans, QStringLiteral("64-17-5"), numero},
        {{}, Ou::Droite, QStringLiteral("64-17-5"), numero},
        {QStringLiteral("64"), Ou::Dedans, QStringLiteral("-17-5"), numero},
        {QStringLiteral("64"), Ou::Droite, QStringLiteral("-17-5"), numero},
        {QStringLiteral("64-17"), Ou::Droite, QStringLiteral("5"), numero},
    };
}
inline std::vector<Cas> Cas_ONU() {
    return {
        {{}, Ou::Gauche, QStringLiteral("1230"), QStringLiteral("1230")},
        {{}, Ou::Dedans, QStringLiteral("1230"), QStringLiteral("1230")},
        {{}, Ou::Droite, QStringLiteral("1230"), QStringLiteral("1230")},
        {QStringLiteral("12"), Ou::Dedans, QStringLiteral("30"), QStringLiteral("1230")},
        {QStringLiteral("12"), Ou::Droite, QStringLiteral("30"), QStringLiteral("1230")},
        {QStringLiteral("123"), Ou::Droite, QStringLiteral("0"), QStringLiteral("1230")},
    };
}

// Where the click aims, in the box: a pixel in from its left edge, the middle of the mask's
// fourth place, or a few pixels in from its right edge (past the end of the mask).
inline QPoint Point(MaskedEdit* m, Ou ou) {
    const int y = m->height() / 2;
    if (ou == Ou::Gauche) return {2, y};
    if (ou == Ou::Droite) return {m->width() - 6, y};
    // The middle of the fourth place: between the points where a click goes before it and after.
    const auto premier = [&](int place) {
        int x = 0;
        while (x < m->width() && m->cursorPositionAt({x, y}) < place) ++x;
        return x;
    };
    return {(premier(3) + premier(4)) / 2, y};
}

// Brings the box's tab (and the pages holding it) to the front.
inline void Montrer(QWidget* w) {
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
        auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!pile) continue;
        if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(p);
        else pile->setCurrentWidget(p);
    }
}

// Through the focused widget: the box emptied and given the focus, `avant` typed from its first
// place, the click, `tape` typed. The box's text then.
inline QString Jouer(MaskedEdit* m, const Cas& c) {
    Montrer(m);
    m->setTextVB(QString());
    m->setFocus();
    QTest::keyClick(m, Qt::Key_Home);
    QTest::keyClicks(m, c.avant);
    QTest::mouseClick(m, Qt::LeftButton, {}, Point(m, c.ou));
    QTest::keyClicks(m, c.tape);
    return m->Text();
}

// The table played through the focused widget in a window's CAS box (index 0) and UN box
// (index 5), `boite` giving the box of an index: each typing goes in, and no word is shown.
inline void Jouer_CAS_Et_ONU(const std::function<MaskedEdit*(int)>& boite) {
    struct Boite { int index; std::vector<Cas> cas; };
    for (const Boite& b : {Boite{0, Cas_CAS()}, Boite{5, Cas_ONU()}}) {
        MaskedEdit* m = boite(b.index);
        Montrer(m);
        // The right of the box is past the mask's last place.
        ASSERT_EQ(m->cursorPositionAt(Point(m, Ou::Droite)), m->Text().size());
        for (const Cas& c : b.cas) {
            SCOPED_TRACE(std::to_string(b.index) + ": \"" + c.avant.toStdString() + "\", click " + nom(c.ou) + ", \"" +
                         c.tape.toStdString() + "\"");
            Scripts().messages.clear();
            EXPECT_EQ(Jouer(m, c), c.attendu);
            EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
        }
    }
}

}  // namespace numero_clique
