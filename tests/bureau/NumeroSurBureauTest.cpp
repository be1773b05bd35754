// A number typed through the X server, as a user types it on a desktop with a window manager
// (run by scripts/avec-gestionnaire-fenetres.sh), after a click in the main window's CAS and UN
// boxes: left of the mask, on a free place, right of it (the boxes are far wider than their
// masks), in an empty box and one partly filled. Every digit goes into the box; no word.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"
#include "NumeroClique.h"

#include "main_window/frmKordavin.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <utility>

namespace {
// `texte` typed through the X server: its runs of digits by xdotool's "type" (which takes every
// word after it as text to type, so one run a time), each hyphen by its key's name (xdotool
// would read "-17-5" as an option).
bool Taper_X(const QString& texte) {
    QString suite;
    const auto taperSuite = [&] { return suite.isEmpty() || Gestes_X({QStringLiteral("type"), std::exchange(suite, QString())}); };
    for (const QChar c : texte) {
        if (c != u'-') {
            suite += c;
            continue;
        }
        if (!taperSuite() || !Gestes_X({QStringLiteral("key"), QStringLiteral("minus")})) return false;
    }
    return taperSuite();
}
}  // namespace

class NumeroSurBureau : public FenetreSurBureauTest {};

TEST_F(NumeroSurBureau, ANumberTypedThroughTheServerAfterAClickGoesIntoTheBox) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 10000));
    struct Boite { int index; std::vector<numero_clique::Cas> cas; };
    for (const Boite& b : {Boite{0, numero_clique::Cas_CAS()}, Boite{5, numero_clique::Cas_ONU()}}) {
        MaskedEdit* m = f->mebCAS_EINECS[size_t(b.index)];
        numero_clique::Montrer(m);
        QCoreApplication::processEvents();
        const auto global = [m](numero_clique::Ou ou) { return m->mapToGlobal(numero_clique::Point(m, ou)); };
        // The box in view, no other window over it (the label window, which may step aside
        // once the tab is shown, as the manager moves it).
        const auto enVue = [&] {
            for (const numero_clique::Ou ou : {numero_clique::Ou::Gauche, numero_clique::Ou::Dedans, numero_clique::Ou::Droite})
                if (QApplication::widgetAt(global(ou)) != m) return false;
            return true;
        };
        ASSERT_TRUE(QTest::qWaitFor(enVue, 10000) && Attendre_Gestionnaire(10000)) << "another window covers the box " << b.index;
        for (const numero_clique::Cas& c : b.cas) {
            SCOPED_TRACE(std::to_string(b.index) + ": \"" + c.avant.toStdString() + "\", click " + numero_clique::nom(c.ou) +
                         ", \"" + c.tape.toStdString() + "\"");
            m->setTextVB(QString());
            dialogues().messages.clear();
            // A click at the box's left, the first digits typed; then the click and the rest.
            ASSERT_TRUE(Clic_X(global(numero_clique::Ou::Gauche)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m; }, 10000));
            if (!c.avant.isEmpty()) {
                ASSERT_TRUE(Taper_X(c.avant));
                ASSERT_TRUE(QTest::qWaitFor([&] { return m->ClipText().remove(u'-') == QString(c.avant).remove(u'-'); }, 10000))
                    << m->Text().toStdString();
            }
            ASSERT_TRUE(Gestes_X({QStringLiteral("mousemove"), QString::number(global(c.ou).x()), QString::number(global(c.ou).y()),
                                  QStringLiteral("click"), QStringLiteral("1")}));
            ASSERT_TRUE(Taper_X(c.tape));
            // Every key typed has come (the digits in the box, or a word at a refused one).
            QTest::qWaitFor([&] { return m->Text() == c.attendu || !dialogues().messages.empty(); }, 10000);
            QCoreApplication::processEvents();
            EXPECT_EQ(m->Text(), c.attendu);
            EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
        }
    }
}
