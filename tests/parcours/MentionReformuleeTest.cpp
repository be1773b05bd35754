// A statement reworded in the box below the statement lists: "Valider" writes the box into the
// statement the box shows, and into none when the box shows none. A statement just ticked shows
// its text there: typed over and validated, the new text is the statement's and the save writes
// it. An untick empties the box: "Valider" then changes no statement (the one clicked before
// keeps its text, which the empty box would otherwise have replaced).
#include "ParcoursFDS.h"

#include "platform/ControlesVB.h"

#include <QAction>
#include <QApplication>
#include <functional>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Item k of list L holds the statement `code` (its text starts with the code and a blank).
int itemDe(const ListeCoches* l, const QString& code) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->List(k).section(u' ', 0, 0) == code) return k;
    return -1;
}

}  // namespace

class MentionReformuleeTest : public ParcoursFDSTest {
protected:
    // A click on the statement's text.
    void cliquerTexte(ListeCoches* l, int k) {
        montrerListeMentions(f, l);
        cliquerTexteItem(l, k);
    }
    // Space on the statement: its tick turned.
    void basculer(ListeCoches* l, int k) {
        montrerListeMentions(f, l);
        cocherItem(l, k);
    }
    // The box's text replaced as the user types it, then "Valider".
    void reformuler(const QString& texte) {
        f->txtModifPhrasesHP->setFocus();
        QTest::keyClick(f->txtModifPhrasesHP, Qt::Key_A, Qt::ControlModifier);
        taper(f->txtModifPhrasesHP, texte);
        cliquer(f->cmdValidMention);
    }
};

TEST_F(MentionReformuleeTest, ValiderWritesTheBoxIntoTheStatementItShowsAndIntoNoneWhenItShowsNone) {
    lancer();
    ListeCoches* p = f->lstS[2];
    ListeCoches* h = f->lstS[7];
    const int p102 = itemDe(p, QStringLiteral("P102"));
    const int h225 = itemDe(h, QStringLiteral("H225"));
    ASSERT_GE(p102, 0);
    ASSERT_GE(h225, 0);
    const QString texteH225 = h->List(h225);

    // Ticked with Space: the box shows it, and the text typed over it is validated into it.
    basculer(p, p102);
    ASSERT_TRUE(p->Selected(p102));
    ASSERT_EQ(f->txtModifPhrasesHP->toPlainText(), p->List(p102));
    const QString nouveau = QStringLiteral("P102 Garder hors de la portée des enfants et des visiteurs.");
    reformuler(nouveau);
    EXPECT_EQ(p->List(p102), nouveau);

    // H225 ticked and clicked, then P102 unticked: the box empties, and "Valider" changes
    // neither statement.
    basculer(h, h225);
    cliquerTexte(h, h225);
    ASSERT_EQ(f->txtModifPhrasesHP->toPlainText(), texteH225);
    basculer(p, p102);
    ASSERT_FALSE(p->Selected(p102));
    EXPECT_EQ(f->txtModifPhrasesHP->toPlainText(), QString());
    cliquer(f->cmdValidMention);
    EXPECT_EQ(p->List(p102), nouveau);
    EXPECT_EQ(h->List(h225), texteH225);

    // The save writes the text given, and P102's tick gone.
    taper(f->txtName[0], QStringLiteral("essai"));
    raccourci(Qt::Key_S);
    const QString fichier = stockage_ + QStringLiteral("essai.sgh");
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Specifique2-%1").arg(p102)), nouveau);
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Checked2-%1").arg(p102)), QString());
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Checked7-%1").arg(h225)), QStringLiteral("1"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Specifique7-%1").arg(h225)), QString());
    quitter();
}

// An old European risk phrase whose whole text the user typed over keeps its code in the data
// sheet's section 2, where the old classification is written as symbol, "; " and code: "F; R11",
// not the first word of the text typed over it.
TEST_F(MentionReformuleeTest, UnePhraseDeRisqueReformuleeGardeSonCodeEnSection2) {
    lancer();
    taper(f->txtName[0], QStringLiteral("essai"));
    // The old European system, chosen with the tool bar's first button.
    QApplication::setActiveWindow(f);
    QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(1)), Qt::LeftButton);
    ASSERT_FALSE(f->sstCE->isHidden());
    ListeCoches* r = f->lstS[11];
    const int r11 = itemDe(r, QStringLiteral("R11"));
    ASSERT_GE(r11, 0);
    basculer(r, r11);
    ASSERT_TRUE(r->Selected(r11));
    const QString texte = QStringLiteral("Facilement inflammable au contact d'une flamme.");
    reformuler(texte);
    ASSERT_EQ(r->List(r11), texte);
    QString ce;
    editer([&](frmFDS& e) { ce = e.txtSec2[5]->Text(); });
    EXPECT_EQ(ce.trimmed(), QStringLiteral("F; R11"));
}

// A text typed into the box while it shows no statement, after an untick or after a click on an
// unticked statement, then "Valider": the user is told that it went into no statement, once
// (a second "Valider" says nothing more); the text stays in the box and no statement changes.
TEST_F(MentionReformuleeTest, ATextValidatedWhileTheBoxShowsNoStatementIsToldOnceAndStaysInTheBox) {
    const QString kNullePart = QStringLiteral(
        "Le texte saisi n'a été écrit dans aucune phrase : aucune phrase cochée n'est sélectionnée.\r\n"
        "Cliquez sur la phrase cochée à modifier (son texte remplace alors celui de la zone), "
        "puis saisissez le nouveau texte et validez.");
    lancer();
    ListeCoches* p = f->lstS[2];
    const int p102 = itemDe(p, QStringLiteral("P102"));
    const int p103 = itemDe(p, QStringLiteral("P103"));
    ASSERT_GE(p102, 0);
    ASSERT_GE(p103, 0);
    const QString texteP102 = p->List(p102), texteP103 = p->List(p103);
    struct Route {
        const char* quoi;
        std::function<void()> faire;
    };
    const Route routes[] = {
        {"an untick", [&] {
             basculer(p, p102);
             ASSERT_TRUE(p->Selected(p102));
             basculer(p, p102);
             ASSERT_FALSE(p->Selected(p102));
         }},
        {"a click on an unticked statement", [&] {
             basculer(p, p102);
             cliquerTexte(p, p102);
             cliquerTexte(p, p103);
             ASSERT_FALSE(p->Selected(p103));
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.quoi);
        r.faire();
        ASSERT_EQ(f->txtModifPhrasesHP->toPlainText(), QString());
        dialogues().messages.clear();
        const QString tape = QStringLiteral("Garder hors de la portee des enfants.");
        reformuler(tape);
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{kNullePart});
        cliquer(f->cmdValidMention);
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{kNullePart});
        EXPECT_EQ(f->txtModifPhrasesHP->toPlainText(), tape);
        EXPECT_EQ(p->List(p102), texteP102);
        EXPECT_EQ(p->List(p103), texteP103);
        // The box emptied: nothing typed, nothing said.
        f->txtModifPhrasesHP->setFocus();
        QTest::keyClick(f->txtModifPhrasesHP, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->txtModifPhrasesHP, Qt::Key_Delete);
        cliquer(f->cmdValidMention);
        EXPECT_EQ(dialogues().textes().size(), 1u);
        if (p->Selected(p102)) basculer(p, p102);
    }
    taper(f->txtName[0], QStringLiteral("essai"));
    raccourci(Qt::Key_S);
    quitter();
}
