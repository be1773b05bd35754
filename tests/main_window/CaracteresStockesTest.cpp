// What the program writes, it opens again: a label saved with any character the boxes let in
// (U+FFFD, Chr(159), brackets, "=", ";", blanks) opens with it; what cannot be stored, and the
// no-break space that marks the lines of its multi-line texts, is kept out where it is typed
// or pasted, with a word; a label file an earlier version saved with a
// control character opens, the character told and left out.
#include "FenetrePrincipale.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"

#include <QApplication>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextCursor>
#include <map>
#include <QTest>

// A QString as RapidCheck shows a case: every character that is not plain ASCII as \uXXXX.

namespace {

// Keys typed as the keyboard gives them: a character QTest cannot name as a key (U+FFFD, from
// an input method or a compose key) comes as a key event carrying its text.
// A pair of surrogates comes as one key.
void taper(QWidget* w, const QString& texte) {
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c.unicode() < 0x7F && c.isPrint()) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            const qsizetype n = c.isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, texte.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
    }
}

const QChar kInsecableEtiquette(0x00A0);

class CaracteresStockesTest : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        f = demarrer();
        f->activateWindow();
        QApplication::setActiveWindow(f);
    }
    // A box of the window, its tab shown, the focus in it.
    void entrer(QWidget* boite, int onglet) {
        // The main window active, as when the user clicks into it (the label's floating window
        // takes the activation when it shows).
        f->activateWindow();
        QApplication::setActiveWindow(f);
        (void)onglet;
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(boite)) f->sstKordavin->setCurrentIndex(i);
        boite->setFocus();
        QApplication::processEvents();
        RC_ASSERT(QApplication::focusWidget() == boite);
    }
    void coller(QWidget* boite, const QString& texte) {
        QGuiApplication::clipboard()->setText(texte);
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    }
    // Ctrl+S, as the user presses it in the box that has the focus.
    void enregistrer() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(f), Qt::Key_S, Qt::ControlModifier);
    }
    // Ctrl+S in the product name, the window active again (the floating label window took the
    // activation, the window manager gives it back), "x" typed: the name then.
    QString xApresCtrlS() {
        enregistrer();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f->txtName[0]);
        QTest::keyClick(f->txtName[0], 'x');
        return f->txtName[0]->toPlainText();
    }
    // "Fichier" > "Ouvrir ...", the file chosen in the dialog.
    void ouvrir(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open->trigger();
    }
    void nouvelle() {
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        f->Mnu_New->trigger();
    }
    std::vector<QString> textesMessages() { return dialogues().textes(); }
    // Some boxes drawn among `boites`, each entered, a few letters typed at its end and one
    // Ctrl+Z: the box holds `tenus` (what the rule says it held at the save or the opening).
    // A box too full for the letters is left out: its own count cuts what is typed.
    template <typename Boites>
    void annulerApres(const Boites& boites, const std::map<QString, QString>& tenus, const char* quand) {
        const auto vu = [](const QString& t) {
            std::ostringstream os;
            showValue(t, os);
            return os.str();
        };
        const int combien = *rc::gen::inRange(1, 4);
        for (int k = 0; k < combien; ++k) {
            const auto& b = boites[*rc::gen::inRange<size_t>(0, boites.size())];
            const QString suite = *rc::gen::element(QStringLiteral("x"), QStringLiteral(" ab"), QStringLiteral("Z9"), QStringLiteral("suite"));
            // A line break counts twice in a multi-line box's count, as the Windows box counted CR LF.
            const QString avant = b.texte();
            if (b.w->isHidden() || avant.size() + avant.count(u'\n') + suite.size() > b.longueurMax) continue;
            entrer(b.w, 0);
            QTest::keyClick(b.w, Qt::Key_End, qobject_cast<QLineEdit*>(b.w) ? Qt::NoModifier : Qt::ControlModifier);
            QTest::keyClicks(b.w, suite);
            RC_ASSERT(b.texte() != tenus.at(b.nom));
            QTest::keyClick(b.w, Qt::Key_Z, Qt::ControlModifier);
            if (b.texte() != tenus.at(b.nom))
                RC_FAIL(b.nom.toStdString() + ", \"" + suite.toStdString() + "\" typed " + quand + " then Ctrl+Z: the box shows " + vu(b.texte()) +
                        " where it held " + vu(tenus.at(b.nom)));
        }
    }
    QString valeur(const QString& fichier, const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(fichier, section, cle);
    }
};

}  // namespace

// "Produit", U+FFFD, "test" typed as the product name and U+FFFD as the reference, Ctrl+S (no
// word), then File > Open of that file: the label opens with the U+FFFD, no message.
TEST_F(CaracteresStockesTest, AProductNameHoldingUFFFDIsSavedAndOpensAgain) {
    nouvelle();
    entrer(f->txtName[0], 0);
    const QString nom = QStringLiteral("Produit\uFFFDtest");
    taper(f->txtName[0], nom);
    ASSERT_EQ(f->txtName[0]->toPlainText(), nom);
    // And in a one-line box (shrunk by the property: U+FFFD typed alone as the reference).
    entrer(f->txtRef[0], 0);
    taper(f->txtRef[0], QStringLiteral("\uFFFD"));
    entrer(f->txtName[0], 0);
    dialogues().messages.clear();
    enregistrer();
    EXPECT_TRUE(dialogues().messages.empty()) << (dialogues().messages.empty() ? "" : dialogues().messages[0].texte.toStdString());
    const QString fichier = stockage_ + Fichier_Etiquette;
    ASSERT_TRUE(QFileInfo::exists(fichier)) << fichier.toStdString();
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Substance")), nom);
    nouvelle();
    ASSERT_EQ(f->txtName[0]->toPlainText(), QString());
    dialogues().messages.clear();
    ouvrir(fichier);
    EXPECT_TRUE(dialogues().messages.empty()) << (dialogues().messages.empty() ? "" : dialogues().messages[0].texte.toStdString());
    EXPECT_EQ(f->txtName[0]->toPlainText(), nom);
    EXPECT_EQ(f->txtRef[0]->text(), QStringLiteral("\uFFFD"));
}

// A form feed pasted into the product name's box is kept out at the paste, with a word, the
// rest kept; the label saves and opens again.
TEST_F(CaracteresStockesTest, AFormFeedPastedIntoABoxIsKeptOutWithAWord) {
    nouvelle();
    entrer(f->txtName[0], 0);
    dialogues().messages.clear();
    coller(f->txtName[0], QStringLiteral("Au chaud\x0cpage 2"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Au chaudpage 2"));
    EXPECT_EQ(textesMessages(), std::vector<QString>{Message_Caracteres_Retires(1)});
    entrer(f->txtRef[0], 0);
    coller(f->txtRef[0], QStringLiteral("R\x01" "ef"));
    EXPECT_EQ(f->txtRef[0]->text(), QStringLiteral("Ref"));
    EXPECT_EQ(textesMessages().size(), 2u);
    dialogues().messages.clear();
    enregistrer();
    EXPECT_TRUE(dialogues().messages.empty());
    const QString fichier = stockage_ + Fichier_Etiquette;
    nouvelle();
    ouvrir(fichier);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Au chaudpage 2"));
    EXPECT_EQ(f->txtRef[0]->text(), QStringLiteral("Ref"));
}

// The formula box takes a paste whole or refuses it whole, on what its greatest length holds
// of it: a character no formula holds past that length is no reason to refuse the part it
// keeps (the case the label-boxes property shrank to: a long paste, a form feed past the end).
TEST_F(CaracteresStockesTest, TheFormulaBoxChecksWhatItKeepsOfAPaste) {
    nouvelle();
    QLineEdit* formule = f->txtData[0];
    const int longueur = formule->maxLength();
    ASSERT_GT(longueur, 10);
    struct Cas {
        QString colle, attendu;
        bool refus;
    };
    const Cas cas[] = {
        {QStringLiteral("C2H6O"), QStringLiteral("C2H6O"), false},
        {QStringLiteral("C2H6O!"), QString(), true},
        {QString(longueur + 240, u'x') + QStringLiteral("\x0c" "fin"), QString(longueur, u'x'), false},
        {QString(longueur - 1, u'x') + QStringLiteral("!"), QString(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle.left(20).toStdString() + "... (" + std::to_string(c.colle.size()) + ")");
        formule->clear();
        entrer(formule, 0);
        dialogues().messages.clear();
        coller(formule, c.colle);
        EXPECT_EQ(formule->text(), c.attendu);
        const std::vector<QString> mots = textesMessages();
        EXPECT_EQ(std::count(mots.begin(), mots.end(), QStringLiteral("Veuillez saisir un chiffre ou une lettre.")), c.refus ? 1 : 0);
    }
}

// A label file an earlier version saved with a form feed in 7.1 and a control character in the
// product name: it opens, one message names each line and says what was done, the values keep
// the rest of their text; the next save writes them without the characters.
TEST_F(CaracteresStockesTest, ALabelFileWithAFormFeedSavedByAnEarlierVersionOpensWithTheCharacterToldAndLeftOut) {
    const QString fichier = ecrireFichier(QDir(chemin(QString())).relativeFilePath(stockage_ + QStringLiteral("Ancien.sgh")),
                                          etiquetteEntiere("[Substance]\r\nSubstance=Anc\x02ien\r\n[FDS]\r\nSec7_1=Au chaud\x0cpage 2\r\n"));
    nouvelle();
    dialogues().messages.clear();
    ouvrir(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Ouvrir un fichier"));
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_TRUE(m.texte.contains(QStringLiteral("caractères de contrôle"))) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("la ligne 2 (partie [Substance], clé « Substance ») : 1 caractère retiré"))) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("la ligne 4 (partie [FDS], clé « Sec7_1 ») : 1 caractère retiré"))) << m.texte.toStdString();
    EXPECT_FALSE(m.texte.contains(QStringLiteral("abîmé")));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ancien"));
    EXPECT_EQ(valeur(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au chaudpage 2"));
    dialogues().messages.clear();
    entrer(f->txtName[0], 0);
    enregistrer();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au chaudpage 2"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Ancien"));
}

// A no-break space typed or pasted into the product name: the label file stores the name's
// lines joined by Chr(160), so that the box cannot hold one as itself. It is kept out with a
// word, typed or pasted, instead of becoming a blank without a word; "Ÿ" is kept.
TEST_F(CaracteresStockesTest, ANoBreakSpaceTypedOrPastedIntoTheProductNameIsKeptOutWithAWord) {
    nouvelle();
    entrer(f->txtName[0], 0);
    dialogues().messages.clear();
    taper(f->txtName[0], QStringLiteral("Eau") + QChar(0x00A0) + QStringLiteral("pure") + QChar(0x0178));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Eaupure") + QChar(0x0178));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("espace insécable"))) << dialogues().messages[0].texte.toStdString();
    // A word that leaves the user typing: "pure" reached the box.
    EXPECT_TRUE(dialogues().messages[0].avis);
    dialogues().messages.clear();
    coller(f->txtName[0], QStringLiteral(" de") + QChar(0x00A0) + QStringLiteral("source"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Eaupure") + QChar(0x0178) + QStringLiteral(" desource"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    entrer(f->txtAdresse, 0);
    dialogues().messages.clear();
    taper(f->txtAdresse, QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("rue"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("1rue"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    entrer(f->txtName[0], 0);
    dialogues().messages.clear();
    enregistrer();
    EXPECT_TRUE(dialogues().messages.empty());
    const QString fichier = stockage_ + Fichier_Etiquette;
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Eaupure") + QChar(0x0178) + QStringLiteral(" desource"));
    nouvelle();
    ouvrir(fichier);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Eaupure") + QChar(0x0178) + QStringLiteral(" desource"));
}

// The three ranges of the label are stored as their first box, Chr(160), their second box, and
// read back cut at the first Chr(160). A value, a no-break space and its unit typed (or pasted)
// into the first box, a second value into the second: the no-break space is kept out of the
// first box (pasted, an ordinary space takes its place) with the word the other boxes give, so
// that both boxes open as they were left; the
// second box keeps one (the reading keeps all after the first separator).
TEST_F(CaracteresStockesTest, ANoBreakSpaceIsKeptOutOfTheFirstBoxOfEachRange) {
    struct Cas {
        int premiere;
        QString cle;
        bool colle;
    };
    const Cas cas[] = {{3, QStringLiteral("Densité"), false},
                       {5, QStringLiteral("Pouvoir rotatoire"), true},
                       {7, QStringLiteral("Indice réfraction"), false}};
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QStringLiteral("Plages"));
    for (const Cas& c : cas) {
        QLineEdit* de = f->txtData[size_t(c.premiere)];
        QLineEdit* a = f->txtData[size_t(c.premiere + 1)];
        entrer(de, 0);
        dialogues().messages.clear();
        const QString valeur = QStringLiteral("0,79") + kInsecableEtiquette + QStringLiteral("g/ml");
        if (c.colle)
            coller(de, valeur);
        else
            taper(de, valeur);
        // Pasted, an ordinary space takes its place; typed, the key types nothing.
        const QString premiere = c.colle ? QStringLiteral("0,79 g/ml") : QStringLiteral("0,79g/ml");
        EXPECT_EQ(de->text(), premiere) << c.cle.toStdString();
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.cle.toStdString();
        EXPECT_TRUE(dialogues().messages[0].avis);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("L'espace insécable ne peut pas être enregistré dans ce champ")))
            << dialogues().messages[0].texte.toStdString();
        entrer(a, 0);
        dialogues().messages.clear();
        taper(a, QStringLiteral("0,81") + kInsecableEtiquette + QStringLiteral("g/ml"));
        EXPECT_EQ(a->text(), QStringLiteral("0,81") + kInsecableEtiquette + QStringLiteral("g/ml")) << c.cle.toStdString();
        EXPECT_TRUE(dialogues().messages.empty()) << c.cle.toStdString();
    }
    entrer(f->txtName[0], 0);
    dialogues().messages.clear();
    enregistrer();
    EXPECT_TRUE(dialogues().messages.empty());
    const QString fichier = stockage_ + Fichier_Etiquette;
    for (const Cas& c : cas)
        EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), c.cle),
                  (c.colle ? QStringLiteral("0,79 g/ml") : QStringLiteral("0,79g/ml")) + kInsecableEtiquette + QStringLiteral("0,81") +
                      kInsecableEtiquette + QStringLiteral("g/ml"))
            << c.cle.toStdString();
    nouvelle();
    ouvrir(fichier);
    for (const Cas& c : cas) {
        EXPECT_EQ(f->txtData[size_t(c.premiere)]->text(), c.colle ? QStringLiteral("0,79 g/ml") : QStringLiteral("0,79g/ml"))
            << c.cle.toStdString();
        EXPECT_EQ(f->txtData[size_t(c.premiere + 1)]->text(), QStringLiteral("0,81") + kInsecableEtiquette + QStringLiteral("g/ml"))
            << c.cle.toStdString();
    }
}

// "0,78", a no-break space, "9" typed into the first box of "Densité" just after the same key
// in the product name: the band still showed the name's word, and the range's word, the same,
// left it as it was, as if the key had gone by untold. The band counts the words said again;
// the keys still reach the box.
TEST_F(CaracteresStockesTest, TheSameWordAgainInAnotherBoxIsShownAsANewOne) {
    dialogues().montrerAvis = true;
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QStringLiteral("Eau") + kInsecableEtiquette);
    QLineEdit* densite = f->txtData[3];
    entrer(densite, 0);
    taper(densite, QStringLiteral("0,78") + kInsecableEtiquette + QStringLiteral("9"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(densite->text(), QStringLiteral("0,789"));
    EXPECT_EQ(QApplication::focusWidget(), densite);
    const QString mot = QStringLiteral("L'espace insécable ne peut pas être enregistré dans ce champ : le fichier s'en sert pour séparer "
                                       "les lignes ou les valeurs de ce champ. Il n'a pas été saisi.");
    EXPECT_EQ(textesMessages(), (std::vector<QString>{mot, mot}));
    QList<QLabel*> bandes;
    for (QWidget* b : f->findChildren<QWidget*>(QStringLiteral("avisSaisie")))
        if (b->isVisible()) bandes << b->findChild<QLabel*>(QStringLiteral("texte"));
    ASSERT_EQ(bandes.size(), 1);
    ASSERT_NE(bandes[0], nullptr);
    EXPECT_EQ(bandes[0]->text(), mot + QStringLiteral(" (2e fois)"));
}

// A line break that reaches the first box of a range (pasted, dropped, typed, given by an input method)
// was kept by the line box and written as Chr(160), the range's separator: at the next opening
// what followed it moved into the second box. Every line box of the label holds one line: a
// line break of an entry becomes a blank there, with the word the grids' cells give, so the
// range opens as it was shown. The line ends of every system, and the Unicode line and
// paragraph separators.
TEST_F(CaracteresStockesTest, ALineBreakReachingTheFirstBoxOfARangeBecomesABlank) {
    struct Cas {
        int premiere;
        QString cle;
        QString saut;
        enum { Colle, Depose, Methode, Tape } route;
    };
    const Cas cas[] = {{3, QStringLiteral("Densité"), QStringLiteral("\r"), Cas::Colle},
                       {5, QStringLiteral("Pouvoir rotatoire"), QStringLiteral("\n"), Cas::Methode},
                       {7, QStringLiteral("Indice réfraction"), QStringLiteral("\r\n"), Cas::Colle},
                       {3, QStringLiteral("Densité"), QString(QChar(0x2028)), Cas::Depose},
                       {5, QStringLiteral("Pouvoir rotatoire"), QString(QChar(0x2029)), Cas::Colle},
                       {7, QStringLiteral("Indice réfraction"), QString(QChar(0x2028)), Cas::Tape}};
    for (const Cas& c : cas) {
        const std::string nom = c.cle.toStdString() + " " + std::to_string(int(c.route)) + " U+" + QString::number(c.saut.back().unicode(), 16).toStdString();
        nouvelle();
        entrer(f->txtName[0], 0);
        taper(f->txtName[0], QStringLiteral("Sauts") + QChar(int('a' + (&c - cas))));
        QLineEdit* de = f->txtData[size_t(c.premiere)];
        QLineEdit* a = f->txtData[size_t(c.premiere + 1)];
        entrer(de, 0);
        dialogues().messages.clear();
        const QString entree = QStringLiteral("12") + c.saut + QStringLiteral("3");
        if (c.route == Cas::Colle) {
            coller(de, entree);
        } else if (c.route == Cas::Tape) {
            taper(de, entree);
        } else if (c.route == Cas::Methode) {
            QInputMethodEvent e;
            e.setCommitString(entree);
            QApplication::sendEvent(de, &e);
        } else {
            auto* donnees = new QMimeData;
            donnees->setText(entree);
            const QPoint p = de->rect().center();
            QDragEnterEvent entre(p, Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(de, &entre);
            QDropEvent lache(QPointF(p), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(de, &lache);
            delete donnees;
        }
        EXPECT_EQ(de->text(), QStringLiteral("12 3")) << nom;
        // A key gives the blank a line break becomes, as the separator's own key would.
        if (c.route == Cas::Tape)
            EXPECT_TRUE(textesMessages().empty()) << nom;
        else
            EXPECT_EQ(textesMessages(), std::vector<QString>{Message_Lignes_Remplacees(1)}) << nom;
        entrer(a, 0);
        taper(a, QStringLiteral("4"));
        entrer(f->txtName[0], 0);
        dialogues().messages.clear();
        enregistrer();
        EXPECT_TRUE(dialogues().messages.empty()) << nom;
        const QString fichier = stockage_ + Fichier_Etiquette;
        EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), c.cle), QStringLiteral("12 3") + kInsecableEtiquette + QStringLiteral("4")) << nom;
        nouvelle();
        ouvrir(fichier);
        EXPECT_EQ(f->txtData[size_t(c.premiere)]->text(), QStringLiteral("12 3")) << nom;
        EXPECT_EQ(f->txtData[size_t(c.premiere + 1)]->text(), QStringLiteral("4")) << nom;
    }
}

// The second box of a range holds one line too: a line break pasted there becomes a blank with
// the word (kept, it was written as Chr(160) and the box opened with a no-break space where it
// had shown a line). A line end pasted alone leaves nothing (the case the property shrank to),
// and no word: it ended no line, nothing was joined.
TEST_F(CaracteresStockesTest, ALineBreakPastedIntoTheSecondBoxOfARangeBecomesABlank) {
    struct Cas {
        int seconde;
        QString cle;
        QString colle;
        QString garde;
    };
    const Cas cas[] = {{8, QStringLiteral("Indice réfraction"), QStringLiteral("\r\n"), QString()},
                       {4, QStringLiteral("Densité"), QStringLiteral("12\r\n3"), QStringLiteral("12 3")},
                       {6, QStringLiteral("Pouvoir rotatoire"), QStringLiteral("12") + QChar(0x2029) + QStringLiteral("3"), QStringLiteral("12 3")}};
    for (const Cas& c : cas) {
        const std::string nom = c.cle.toStdString();
        nouvelle();
        entrer(f->txtName[0], 0);
        taper(f->txtName[0], QStringLiteral("Seconde") + QChar(int('a' + (&c - cas))));
        QLineEdit* de = f->txtData[size_t(c.seconde - 1)];
        QLineEdit* a = f->txtData[size_t(c.seconde)];
        entrer(de, 0);
        taper(de, QStringLiteral("1"));
        entrer(a, 0);
        dialogues().messages.clear();
        coller(a, c.colle);
        EXPECT_EQ(a->text(), c.garde) << nom;
        EXPECT_EQ(textesMessages(), c.colle == QStringLiteral("\r\n") ? std::vector<QString>{}
                                                                      : std::vector<QString>{Message_Lignes_Remplacees(1)})
            << nom;
        entrer(f->txtName[0], 0);
        enregistrer();
        const QString fichier = stockage_ + Fichier_Etiquette;
        EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), c.cle), QStringLiteral("1") + kInsecableEtiquette + c.garde) << nom;
        nouvelle();
        ouvrir(fichier);
        EXPECT_EQ(de->text(), QStringLiteral("1")) << nom;
        EXPECT_EQ(a->text(), c.garde) << nom;
    }
}

// Ctrl+S pressed while the focus is still in the box typed in, its edit not ended by a change
// of focus: the file gets what was typed, as leaving the box would have given it ("[" and "]"
// as parentheses), and the label opens with it.
TEST_F(CaracteresStockesTest, CtrlSWithTheFocusStillInABoxSavesWhatWasTyped) {
    struct Cas {
        QString boite;
        QString section, cle;
        QString tape;
        QString stocke;
    };
    const Cas cas[] = {
        {QStringLiteral("txtRef(0)"), QStringLiteral("Substance"), QStringLiteral("Référence"), QStringLiteral("R[12]"), QStringLiteral("R(12)")},
        {QStringLiteral("txtData(4)"), QStringLiteral("Substance"), QStringLiteral("Densité"), QStringLiteral("0,81[a]"),
         kInsecableEtiquette + QStringLiteral("0,81(a)")},
        {QStringLiteral("txtData(0)"), QStringLiteral("Substance"), QStringLiteral("Formule"), QStringLiteral("H2O"), QStringLiteral("H2O")},
        {QStringLiteral("txtName(1)"), QStringLiteral("Substance"), QStringLiteral("Autres désignations"), QStringLiteral("Alcool [absolu]"),
         QStringLiteral("Alcool (absolu)")},
        {QStringLiteral("txtAdresse"), QStringLiteral("Fournisseur"), QStringLiteral("Adresse"), QStringLiteral("1 rue [B]"), QStringLiteral("1 rue (B)")},
        {QStringLiteral("txtLabelPicto(6)"), QStringLiteral("Pictogramme"), QStringLiteral("PictoLabel6"), QStringLiteral("Inflammable"),
         QStringLiteral("Inflammable")},
        // The case the property shrank to: "]" typed at the end of the product name.
        {QStringLiteral("txtName(0)"), QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("]"), QStringLiteral("Focusg)")},
    };
    for (const Cas& c : cas) {
        const std::string nom = c.boite.toStdString();
        nouvelle();
        entrer(f->txtName[0], 0);
        taper(f->txtName[0], QStringLiteral("Focus") + QChar(int('a' + (&c - cas))));
        auto* boite = f->findChild<QWidget*>(c.boite);
        ASSERT_NE(boite, nullptr) << nom;
        entrer(boite, 0);
        taper(boite, c.tape);
        ASSERT_EQ(QApplication::focusWidget(), boite) << nom;
        dialogues().messages.clear();
        enregistrer();
        EXPECT_TRUE(dialogues().messages.empty()) << nom;
        const QString fichier = stockage_ + Fichier_Etiquette;
        EXPECT_EQ(valeur(fichier, c.section, c.cle), c.stocke) << nom;
        nouvelle();
        ouvrir(fichier);
        EXPECT_EQ(valeur(Chemin_Document_Etiquette(), c.section, c.cle), c.stocke) << nom;
    }
}

// Every box and grid of the main window that the user can change, against the separator its
// value is stored with in the label file, written here from the file's format (not read from
// the program): the multi-line texts (product names, supplier, address, pictogram captions) are
// joined by Chr(160); a range is its first box, Chr(160), its second box, read back cut at the
// first Chr(160); every other box is one value with no separator (texts, numbers, identifiers,
// barcode texts), or is not stored at all. `valeur` says how the label file keeps the box's
// text, for the property below that types into them.
namespace {
enum class Stockage {
    Lignes,   // a multi-line text: its lines trimmed, joined by Chr(160)
    Texte,    // a one-line text, trimmed
    PlageDe,  // the first box of a range: first, Chr(160), second, the whole trimmed
    PlageA,   // the second box of a range
    Formule,  // a text, the box taking only what a chemical formula holds
    Autre     // a number, an identifier, a list index, a grid, or not stored by the save
};
struct Champ {
    QChar separateur;
    Stockage valeur;
};
std::map<QString, Champ> champsEtiquette() {
    const QChar aucun;
    const Champ lignes{kInsecableEtiquette, Stockage::Lignes}, autre{aucun, Stockage::Autre};
    std::map<QString, Champ> formats;
    for (int i = 0; i < 4; ++i) formats[QStringLiteral("txtName(%1)").arg(i)] = lignes;
    formats[QStringLiteral("txtFabricant")] = lignes;
    formats[QStringLiteral("txtAdresse")] = lignes;
    for (int i = 0; i < 12; ++i) formats[QStringLiteral("txtLabelPicto(%1)").arg(i)] = lignes;
    for (int i = 0; i < 12; ++i) formats[QStringLiteral("txtData(%1)").arg(i)] = {aucun, Stockage::Texte};
    formats[QStringLiteral("txtData(0)")] = {aucun, Stockage::Formule};
    // The molar mass: read only, the formula gives it.
    formats[QStringLiteral("txtData(1)")] = autre;
    for (int i : {3, 5, 7}) {
        formats[QStringLiteral("txtData(%1)").arg(i)] = {kInsecableEtiquette, Stockage::PlageDe};
        formats[QStringLiteral("txtData(%1)").arg(i + 1)] = {aucun, Stockage::PlageA};
    }
    for (int i = 0; i < 3; ++i) formats[QStringLiteral("txtRef(%1)").arg(i)] = {aucun, Stockage::Texte};
    // The preparation date is not stored.
    formats[QStringLiteral("txtRef(3)")] = autre;
    for (int i = 0; i < 7; ++i) formats[QStringLiteral("mebCAS_EINECS(%1)").arg(i)] = autre;
    for (int i = 0; i < 2; ++i) formats[QStringLiteral("mebCodBar(%1)").arg(i)] = autre;
    // The barcode texts: one value each, stored only for the type chosen.
    for (int i = 0; i < 3; ++i) formats[QStringLiteral("txtCodBar(%1)").arg(i)] = autre;
    formats[QStringLiteral("txtCodBarPDF")] = autre;
    // The barcode's PDF-417 settings and the label-size boxes: numbers, or not stored.
    for (const char* n : {"txtSecu", "COsecu", "txtNbCol", "COnbcol"}) formats[QString::fromLatin1(n)] = autre;
    for (int i = 0; i < 8; ++i) {
        formats[QStringLiteral("txtCodCD(%1)").arg(i)] = autre;
        formats[QStringLiteral("txtHauteur(%1)").arg(i)] = autre;
        formats[QStringLiteral("txtLargeur(%1)").arg(i)] = autre;
    }
    // The components grid: each cell is a key of its own in a section "Composant" & n; the
    // header grid's titles are keys of the settings file; the cell editor is the cell's.
    formats[QStringLiteral("fgdComposants")] = autre;
    formats[QStringLiteral("fgdEntete")] = autre;
    formats[QStringLiteral("txtEdit")] = autre;
    // The user's own text of a statement ("Specifique" keys of "DangerConseil"): its lines
    // joined by Chr(160), which the label shows as its line breaks. Written by its own button,
    // not by the save.
    formats[QStringLiteral("txtModifPhrasesHP")] = {kInsecableEtiquette, Stockage::Autre};
    // The components' notes: one entry of the stock-phrase file per line.
    formats[QStringLiteral("txtADDtoLST")] = autre;
    // List indexes ("Avertissement sélection", "Position Quant Nom").
    formats[QStringLiteral("cboWarning")] = autre;
    formats[QStringLiteral("cboPosQuantite")] = autre;
    return formats;
}
}  // namespace

// A box this table does not name fails the test: a new box is added there with its file's
// separator.
TEST_F(CaracteresStockesTest, TheRuleKnowsTheSeparatorOfEveryBoxOfTheMainWindow) {
    const std::map<QString, Champ> formats = champsEtiquette();

    auto modifiable = [](QWidget* w) {
        if (auto* l = qobject_cast<QLineEdit*>(w)) return !l->isReadOnly();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
        if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
        return qobject_cast<Grille*>(w) != nullptr;
    };
    size_t vues = 0;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (!modifiable(w)) continue;
        // The line of an editable combo box or a spin box is named by its owner.
        QWidget* nomme = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget() : w;
        const QString nom = nomme->objectName();
        const auto it = formats.find(nom);
        if (it == formats.end()) {
            ADD_FAILURE() << "a box the table does not name: " << nom.toStdString() << " (" << w->metaObject()->className() << ")";
            continue;
        }
        ++vues;
        EXPECT_EQ(Marque_De_Ligne(w), it->second.separateur) << nom.toStdString();
    }
    EXPECT_GE(vues, 40u);
}

// Shrunk by the property (a case its model had wrong): "=" and two empty lines pasted as the
// other names are saved as "=" and Chr(160) (the empty last line left out) and read back as
// "=" (nothing after the last Chr(160) makes no line).
TEST_F(CaracteresStockesTest, EmptyLinesAfterTheTextOfAMultiLineBoxAreNotKept) {
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QStringLiteral("Eau"));
    entrer(f->txtName[1], 0);
    coller(f->txtName[1], QStringLiteral("=\r\n\r"));
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("=\n\n"));
    entrer(f->txtName[0], 0);
    enregistrer();
    const QString fichier = stockage_ + Fichier_Etiquette;
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Autres désignations")), QStringLiteral("=") + QChar(0x00A0));
    nouvelle();
    ouvrir(fichier);
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("="));
}

// Shrunk by the property (its undo after the save): a blank typed as a pictogram's caption, the
// label saved, "Z9" typed after it: one Ctrl+Z gives back the blank, not an empty caption.
TEST_F(CaracteresStockesTest, OneUndoAfterTheSaveKeepsTheBlankOfAPictogramCaption) {
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QStringLiteral("Eau"));
    QPlainTextEdit* legende = f->txtLabelPicto[10];
    entrer(legende, 0);
    taper(legende, QStringLiteral(" "));
    enregistrer();
    ASSERT_TRUE(QFileInfo::exists(stockage_ + QStringLiteral("Eau.sgh")));
    entrer(legende, 0);
    QTest::keyClick(legende, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(legende, "Z9");
    ASSERT_EQ(legende->toPlainText(), QStringLiteral(" Z9"));
    QTest::keyClick(legende, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(legende->toPlainText(), QStringLiteral(" "));
}

// Shrunk by the property (the caret of the box that keeps the focus): "!" typed as the product
// name, the caret put before it with Left, Ctrl+S, the window active again: "x" goes before "!".
TEST_F(CaracteresStockesTest, TheCaretPutBackWithLeftStaysThereThroughCtrlS) {
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QStringLiteral("!"));
    QTest::keyClick(f->txtName[0], Qt::Key_Left);
    EXPECT_EQ(xApresCtrlS(), QStringLiteral("x!"));
    EXPECT_TRUE(QFileInfo::exists(stockage_ + QStringLiteral("!.sgh")));
}

// A right-to-left character (U+05C6) as the product name, Left, Ctrl+S, "x": Left moves on the
// screen, so in such a text the caret goes the other way in the text; wherever it went, the
// save gives it back there, and "x" goes in at that place.
TEST_F(CaracteresStockesTest, TheCaretInARightToLeftNameStaysWhereLeftPutItThroughCtrlS) {
    nouvelle();
    entrer(f->txtName[0], 0);
    taper(f->txtName[0], QString(QChar(0x05C6)));
    QTest::keyClick(f->txtName[0], Qt::Key_Left);
    const int place = f->txtName[0]->textCursor().position();
    EXPECT_EQ(xApresCtrlS(), QString(QChar(0x05C6)).insert(place, u'x'));
}

// A right-to-left name of three letters, the caret moved inside it with an arrow, or one
// letter selected with Shift and an arrow, Ctrl+S, "x": the save gives back that caret, or that
// selection, and "x" goes in there. (The save ends the edit by taking the focus from the box and
// giving it back: its leave handler puts the caret at the start, its enter handler at the end.
// A caret left at an end of the text, as in the one-letter name above, could be lost unseen.)
TEST_F(CaracteresStockesTest, TheCaretOrSelectionInsideARightToLeftNameStaysThroughCtrlS) {
    struct Cas {
        const char* quoi;
        QString nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modif;
    };
    const Cas cas[] = {{"Right, the caret inside", QStringLiteral("\u05D0\u05D1\u05D2"), Qt::Key_Right, Qt::NoModifier},
                       {"Shift+Right, a letter selected", QStringLiteral("\u05D3\u05D4\u05D5"), Qt::Key_Right, Qt::ShiftModifier}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const QString& nom = c.nom;
        nouvelle();
        entrer(f->txtName[0], 0);
        taper(f->txtName[0], nom);
        QTest::keyClick(f->txtName[0], c.touche, c.modif);
        const QTextCursor avant = f->txtName[0]->textCursor();
        // Inside the text, or a selection: where neither handler puts the caret.
        ASSERT_TRUE(avant.hasSelection() || (avant.position() > 0 && avant.position() < nom.size())) << avant.position();
        QString attendu = nom;
        attendu.replace(avant.selectionStart(), avant.selectionEnd() - avant.selectionStart(), QStringLiteral("x"));
        EXPECT_EQ(xApresCtrlS().toStdString(), attendu.toStdString());
    }
}

// ---- The label file's road as a property: strings of any Unicode typed or pasted into the main
// window's boxes, Ctrl+S, a new label, File > Open of the saved file. Each box holds what the
// rule keeps of the entry and reads back as the label file's rules make it; what cannot be
// stored, and the no-break space that marks the lines of the label's multi-line texts, was
// kept out at the entry with a word.

namespace {

const QChar kInsecable(0x00A0);

// The characters where faults live, and ordinary text between them. `tape`: what keys give
// (no control character, no line break). `uneLigne`: a box that holds one line, where the line
// and paragraph separators are drawn too (a multi-line box's document takes them for its own
// line structure).
rc::Gen<QString> morceau(bool tape, bool uneLigne) {
    using namespace rc;
    // Where the rule has been wrong before: U+FFFD taken for damage, Chr(159) and Chr(160)
    // taken for line marks, control characters let in.
    std::vector<QString> fautes = {QStringLiteral("\uFFFD"), QString(QChar(0x0178)), QString(kInsecable)};
    std::vector<QString> rares = {QStringLiteral("["), QStringLiteral("]"), QStringLiteral("="), QStringLiteral(";"), QStringLiteral(" "),
                                  QStringLiteral("  "), QStringLiteral("\\"), QStringLiteral("é"), QStringLiteral("\u20AC"),
                                  QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600"),
                                  // What a chemical formula holds, so that the formula box keeps some.
                                  QStringLiteral("H2O"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("{"),
                                  QStringLiteral("}"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(",")};
    if (uneLigne)
        for (const QString& c : {QString(QChar(0x2028)), QString(QChar(0x2029))}) fautes.push_back(c);
    if (!tape) {
        for (const QString& c : {QString(QChar(0)), QStringLiteral("\x01"), QStringLiteral("\x0c"), QStringLiteral("\x1b"), QStringLiteral("\x7f")})
            fautes.push_back(c);
        for (const QString& c : {QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) rares.push_back(c);
    }
    return gen::weightedOneOf<QString>({
        {4, gen::map(gen::scale(0.1, gen::container<std::string>(gen::inRange('a', 'z'))), [](const std::string& s) { return QString::fromStdString(s); })},
        {3, gen::elementOf(fautes)},
        {2, gen::elementOf(rares)},
        // Any character of the first plane. Left
        // out: the halves of surrogate pairs (no character alone), and the characters that
        // Qt's text document takes as its own structure (U+2028, U+2029, U+FDD0, U+FDD1,
        // U+FFFC): the box, not the file, changes them, and no user types them.
        {1, gen::map(gen::inRange<int>(1, 0xFFFF), [tape](int c) {
             const char16_t u = char16_t(c);
             if (QChar::isSurrogate(u) || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC) return QString();
             // A key gives a character of the keyboard: one that is printed (not a control, not
             // a code point no script assigns), which a line box takes from a key.
             if (tape && !QChar::isPrint(char32_t(u))) return QString();
             return QString(QChar(u));
         })},
    });
}

rc::Gen<QString> texteGenere(bool tape, bool uneLigne = false) {
    using namespace rc;
    const auto court = gen::map(gen::scale(0.3, gen::container<std::vector<QString>>(morceau(tape, uneLigne))),
                                [](const std::vector<QString>& v) { return v.empty() ? QString() : QStringList(v.begin(), v.end()).join(QString()); });
    if (tape) return court;
    return gen::weightedOneOf<QString>({
        {20, court},
        // Longer than the 10,239 characters that a profile read once held (the boxes cut it at
        // their own greatest length).
        {1, gen::map(gen::inRange(10240, 12000), [](int n) { return QString(n, QLatin1Char('x')) + QStringLiteral("\x0c" "fin"); })},
    });
}

// The model, from the label file's rules (written here, not taken from the program).
// Blanks (Chr(32) only) off both ends.
QString sansBlancs(const QString& t) {
    qsizetype d = 0, f = t.size();
    while (d < f && t[d] == u' ') ++d;
    while (f > d && t[f - 1] == u' ') --f;
    return t.mid(d, f - d);
}

// What the label shows after the box lost the focus ("[" "]" as parentheses), was saved and was
// opened again.
QString relu(QString boite, bool multiligne, bool crochets = true) {
    if (crochets) boite.replace(u'[', u'(').replace(u']', u')');
    if (!multiligne) {
        // A one-line box: trimmed of blanks; a line break it holds is written as Chr(160), as
        // the profile files write every line break inside a value; read without the blanks and
        // tabs at either end.
        QString v = sansBlancs(boite);
        v.replace(QStringLiteral("\r\n"), QString(kInsecable)).replace(u'\r', kInsecable).replace(u'\n', kInsecable);
        return proprietes::CommeLu(v);
    }
    // Saved: each line trimmed of blanks; the empty lines before the first with text left out,
    // an empty last line left out, the others joined by Chr(160); the whole trimmed. Read
    // without the blanks and tabs at either end, cut at each Chr(160) (nothing after the last
    // one makes no piece), each piece trimmed, the empty pieces before the first with text
    // left out.
    QStringList lignes = boite.split(u'\n');
    for (QString& l : lignes) l = sansBlancs(l);
    while (!lignes.isEmpty() && lignes.first().isEmpty()) lignes.removeFirst();
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    const QString stocke = proprietes::CommeLu(sansBlancs(lignes.join(kInsecable)));
    if (stocke.isEmpty()) return QString();
    QStringList pieces = stocke.split(kInsecable);
    if (pieces.size() > 1 && pieces.last().isEmpty()) pieces.removeLast();
    for (QString& p : pieces) p = sansBlancs(p);
    while (!pieces.isEmpty() && pieces.first().isEmpty()) pieces.removeFirst();
    return pieces.join(u'\n');
}

// The messages of the rule: a word about what was kept out.
size_t motsDeLaRegle(const std::vector<MessageEnregistre>& messages) {
    size_t n = 0;
    for (const MessageEnregistre& m : messages)
        if (m.texte.contains(QStringLiteral("ne peut pas être enregistré dans ce champ")) || m.texte.contains(QStringLiteral("retiré")) ||
            m.texte.contains(QStringLiteral("jointes par une espace")) || m.texte.contains(QStringLiteral("remplacé")))
            ++n;
    return n;
}

}  // namespace


namespace {

// What a chemical formula holds, as the formula box takes it, key by key or a paste whole: the
// letters A to Z and a to z, the digits, the blank, "(", ")", "+", ",", "-", "{" and "}".
bool deFormule(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '(' || u == ')' ||
           u == '+' || u == ',' || u == '-' || u == '{' || u == '}';
}
const QString kRefusFormule = QStringLiteral("Veuillez saisir un chiffre ou une lettre.");
// The formula's notice of a bracket without its partner.
const QString kCrochetsFormule = QStringLiteral(
    "Les parenthèses ou les crochets de la formule ne vont pas par paires : aucune masse molaire n'est calculée.\r\n"
    "Veuillez vérifier votre saisie.");

// Whether each bracket of a formula has its partner: "(" or "[" opens, ")" or "]" closes the
// last one still open; a closing one with none open, or one left open, has no partner.
bool crochetsEnPaires(const QString& formule) {
    qsizetype ouverts = 0;
    for (QChar c : formule) {
        if (c == u'(' || c == u'[') {
            ++ouverts;
        } else if (c == u')' || c == u']') {
            if (ouverts == 0) return false;
            --ouverts;
        }
    }
    return ouverts == 0;
}

// The keys that type `t`: one per character, a surrogate pair being one key.
QStringList touches(const QString& t) {
    QStringList r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype n = t[i].isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
        r << t.mid(i, n);
        i += n - 1;
    }
    return r;
}

// A range as the label file keeps it: its first box, Chr(160), its second box, the whole
// without blanks (Chr(32)) at its ends; read back without the blanks and tabs at either end and
// cut at the first Chr(160): the first box gets what stands before it, the second the rest.
// "[" and "]" of both boxes are "(" and ")" by then, as leaving a box makes them.
std::pair<QString, QString> plageRelue(QString de, QString a) {
    de.replace(u'[', u'(').replace(u']', u')');
    a.replace(u'[', u'(').replace(u']', u')');
    const QString lu = proprietes::CommeLu(sansBlancs(de + kInsecable + a));
    const qsizetype i = lu.indexOf(kInsecable);
    if (i < 0) return {lu, QString()};
    return {lu.left(i), lu.mid(i + 1)};
}

std::string montre(const QString& t) {
    std::ostringstream os;
    showValue(t, os);
    return os.str();
}

size_t compter(const std::vector<QString>& textes, const QString& t) { return size_t(std::count(textes.begin(), textes.end(), t)); }

// A box of the property: its field, how the file keeps it, and what the rule says it holds
// after the entry drawn for it.
struct BoiteTiree {
    QString nom;
    QWidget* w = nullptr;
    Stockage valeur = Stockage::Texte;
    QChar marque;
    int longueurMax = 0;
    bool tape = false;
    QString entree;
    QString attendu;   // what the box holds once the entry went in
    bool exact = true; // false near its greatest length: the box's own count cuts it
    QString texte() const {
        if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    }
};

// What the rule keeps of the entry `b.entree` into the empty box `b`, and the words it gives:
// `mots`, the guard's words about what was kept out or replaced; `refus`, the formula box's
// refusals.
void regle(BoiteTiree& b, size_t* mots, size_t* refus) {
    *mots = 0;
    *refus = 0;
    qsizetype retires = 0, marques = 0, lignes = 0, controles = 0;
    switch (b.valeur) {
    case Stockage::Lignes: {
        QString t = proprietes::Garde(b.entree, b.marque, &retires, &marques);
        // A multi-line box keeps its lines with LF between them.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // The product name's box takes "\\" out as soon as it is typed or pasted.
        if (b.nom == QStringLiteral("txtName(0)")) t.remove(u'\\');
        b.attendu = t;
        b.exact = t.size() < b.longueurMax / 2;
        break;
    }
    case Stockage::Texte:
        b.attendu = proprietes::Garde(b.entree, b.marque, &retires, &marques).left(b.longueurMax);
        break;
    case Stockage::PlageDe:
    case Stockage::PlageA:
        // A range's box holds one line: a key giving a line or paragraph separator gives a
        // blank; a paste is one value (line ends and controls between two values a blank, with
        // a word). The first box keeps the range's separator out, with a word: a key typing it
        // types nothing; pasted, an ordinary space takes its place (it stood between two words).
        if (b.tape) {
            for (const QString& k : touches(b.entree)) {
                if (!b.marque.isNull() && k == QString(b.marque)) ++marques;
                else if (k == QString(QChar(0x2028)) || k == QString(QChar(0x2029))) b.attendu += u' ';
                else b.attendu += k;
            }
        } else if (b.marque == kInsecable) {
            b.attendu = proprietes::Cellule(QString(b.entree).replace(kInsecable, u' '), QChar(), &lignes, &controles, &retires, &marques);
            marques += b.entree.count(kInsecable);
        } else {
            b.attendu = proprietes::Cellule(b.entree, b.marque, &lignes, &controles, &retires, &marques);
        }
        b.attendu = b.attendu.left(b.longueurMax);
        break;
    case Stockage::Formule:
        if (b.tape) {
            for (const QString& k : touches(b.entree)) {
                if (k.size() == 1 && deFormule(k[0])) b.attendu += k;
                else ++*refus;
            }
        } else {
            // The box takes what its greatest length holds of a paste, then checks that part.
            const QString garde = proprietes::Garde(b.entree, QChar(), &retires).left(b.longueurMax);
            if (std::all_of(garde.cbegin(), garde.cend(), deFormule)) b.attendu = garde;
            else *refus = 1;
        }
        b.attendu = b.attendu.left(b.longueurMax);
        break;
    case Stockage::Autre:
        break;
    }
    // Told once for a paste that lost or replaced something, once per key that typed the mark.
    *mots = b.tape ? size_t(marques) : (retires + marques + lignes + controles > 0 ? 1u : 0u);
}

}  // namespace

// Every box of the label's table whose text the save stores is drawn: the four names, the
// supplier, the address, the captions of the pictograms shown, the formula, the data boxes
// and the ranges as pairs, the reference, batch and quantity. Left out, each with its reason:
// the molar mass (read only: the formula gives it); the captions of the old system's places
// (not shown while the GHS system is, so that no key reaches them); the masked boxes and the
// barcode texts (their masks and checks are the masked boxes' property; a barcode text is
// stored only for the type chosen); the statement's own text (stored by its button, not by the
// save); the components grid (each cell a key of its own, the grids' properties).
//
// The last box typed in keeps the focus, in two sequences out of three, when Ctrl+S is pressed:
// its edit not yet ended by a change of focus. What the file gets is what leaving the box would
// have given ("[" and "]" as parentheses), so that no road to the file keeps a square bracket
// from these boxes. That box's caret is put back a few places with Left before Ctrl+S: the next
// key after the save goes there. After the save, and again after the opening, a few boxes get
// letters typed and one Ctrl+Z, which gives back what the box held then and nothing older.
//
// The long run (make proprietes) runs 1,000 sequences, as the windows' properties do: 303 s
// beside the sheet's property on a busy machine (load 10 on 8 cores) with three boxes; 10,000
// would take hours (KORDAVIN_PROPRIETES_CAS=10000 by hand).
PROPRIETE_F(ProprieteCaracteresStockes, CaracteresStockesTest, WhatTheLabelSavesItOpensAgain, 8, 1000) {
    nouvelle();
    std::vector<BoiteTiree> boites;
    for (const auto& [nom, champ] : champsEtiquette()) {
        if (champ.valeur == Stockage::Autre) continue;
        auto* w = f->findChild<QWidget*>(nom);
        RC_ASSERT(w != nullptr);
        if (w->isHidden()) continue;
        BoiteTiree b;
        b.nom = nom;
        b.w = w;
        b.valeur = champ.valeur;
        b.marque = champ.separateur;
        if (auto* l = qobject_cast<QLineEdit*>(w)) b.longueurMax = l->maxLength();
        else b.longueurMax = nom == QStringLiteral("txtName(0)") ? kLongueurMaxLigne : kLongueurMaxTexte;
        boites.push_back(b);
    }
    // The product name first (the label is saved under it); the box that keeps the focus last.
    const auto nom = std::find_if(boites.begin(), boites.end(), [](const BoiteTiree& b) { return b.nom == QStringLiteral("txtName(0)"); });
    RC_ASSERT(nom != boites.end());
    std::iter_swap(boites.begin(), nom);
    const size_t dernier = *rc::gen::inRange<size_t>(0, boites.size());
    std::swap(boites[dernier], boites.back());
    const bool focusGarde = *rc::gen::inRange(0, 3) != 0;
    RC_TAG(focusGarde ? "Ctrl+S dans la boîte" : "Ctrl+S après la boîte");
    for (BoiteTiree& b : boites) {
        b.tape = *rc::gen::arbitrary<bool>();
        b.entree = *texteGenere(b.tape, b.valeur == Stockage::PlageDe || b.valeur == Stockage::PlageA);
        // The range's separator typed into its first box between a value and what follows
        // ("0,78", U+00A0, "9"), in one range typed out of two: each key of it is told.
        if (b.tape && b.valeur == Stockage::PlageDe && *rc::gen::arbitrary<bool>()) {
            qsizetype i = *rc::gen::inRange<qsizetype>(0, b.entree.size() + 1);
            if (i > 0 && i < b.entree.size() && b.entree[i].isLowSurrogate()) --i;
            b.entree.insert(i, kInsecable);
        }
    }
    const auto produitTire = [&]() -> const BoiteTiree& {
        return *std::find_if(boites.begin(), boites.end(), [](const BoiteTiree& b) { return b.nom == QStringLiteral("txtName(0)"); });
    };
    RC_TAG(produitTire().tape ? "nom tapé" : "nom collé");
    // What leaving a box changes ("[" and "]" become parentheses) is what an edit not ended by
    // a change of focus would lose: the box that keeps the focus gets one in half the sequences.
    if (focusGarde && *rc::gen::arbitrary<bool>()) boites.back().entree += *rc::gen::element(QStringLiteral("["), QStringLiteral("]"));
    for (BoiteTiree& b : boites) {
        dialogues().messages.clear();
        entrer(b.w, 0);
        if (b.tape)
            taper(b.w, b.entree);
        else
            coller(b.w, b.entree);
        size_t mots = 0, refus = 0;
        regle(b, &mots, &refus);
        const std::string quoi = b.nom.toStdString() + (b.tape ? " tapé" : " collé");
        if (b.exact) {
            if (b.texte() != b.attendu) RC_FAIL(quoi + ": the box shows " + montre(b.texte()) + " where the rule gives " + montre(b.attendu));
        } else {
            // Near or past its greatest length the box cuts the entry by its own count (a line
            // break counts twice, as the Windows box counted CR LF), which its own tests
            // check: here, what entered is the start of what the rule keeps.
            RC_ASSERT(b.attendu.startsWith(b.texte()));
            b.attendu = b.texte();
        }
        if (motsDeLaRegle(dialogues().messages) != mots || compter(dialogues().textes(), kRefusFormule) != refus)
            RC_FAIL(quoi + ": " + std::to_string(motsDeLaRegle(dialogues().messages)) + " words and " +
                    std::to_string(compter(dialogues().textes(), kRefusFormule)) + " refusals where the rule gives " + std::to_string(mots) +
                    " and " + std::to_string(refus));
    }
    // What each box gives back after the save and the opening, from what it holds now.
    if (!focusGarde) entrer(f->txtRef[3], 0);
    std::map<QString, QString> relus;
    for (const BoiteTiree& b : boites) {
        const bool crochets = !b.nom.startsWith(QStringLiteral("txtLabelPicto"));
        if (b.valeur == Stockage::Lignes) relus[b.nom] = relu(b.attendu, true, crochets);
        else if (b.valeur == Stockage::Texte || b.valeur == Stockage::Formule) relus[b.nom] = relu(b.attendu, false);
    }
    const auto attenduDe = [&](const QString& n) {
        return std::find_if(boites.begin(), boites.end(), [&](const BoiteTiree& b) { return b.nom == n; })->attendu;
    };
    for (int i : {3, 5, 7}) {
        const QString de = QStringLiteral("txtData(%1)").arg(i), a = QStringLiteral("txtData(%1)").arg(i + 1);
        std::tie(relus[de], relus[a]) = plageRelue(attenduDe(de), attenduDe(a));
    }
    const QString masse = f->txtData[1]->text();
    // The box that keeps the focus: the caret put a few characters back from the end with Left
    // (over characters that are each one place: no half of a pair, no accent laid over the one
    // before), where it must stand again after the save. Left moves on the screen: in a text
    // holding a right-to-left character (or a mark of direction) it goes another way in the
    // text, so the caret is moved only in a text written left to right (the fixed test of a
    // right-to-left name checks that road).
    qsizetype recul = 0;
    const auto gaucheADroite = [](const QString& t) {
        const QList<uint> points = t.toUcs4();
        return std::none_of(points.begin(), points.end(), [](uint u) {
            switch (QChar::direction(char32_t(u))) {
            case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
            case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
            case QChar::DirFSI: case QChar::DirPDI:
                return true;
            default:
                return false;
            }
        });
    };
    if (focusGarde && gaucheADroite(boites.back().texte())) {
        const QString t = boites.back().texte();
        const auto unePlace = [](QChar c) {
            return !c.isSurrogate() && c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining &&
                   c.category() != QChar::Mark_Enclosing;
        };
        qsizetype simples = 0;
        while (simples < t.size() && simples < 4 && unePlace(t[t.size() - 1 - simples])) ++simples;
        recul = *rc::gen::inRange<qsizetype>(0, simples + 1);
        for (qsizetype i = 0; i < recul; ++i) QTest::keyClick(boites.back().w, Qt::Key_Left);
        RC_TAG(recul > 0 ? "caret reculé" : "caret au bout");
    }
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbYes;
    enregistrer();
    // A product name of nothing but blanks of any kind names no file: the save asks for one.
    const QString produit = produitTire().texte();
    if (std::all_of(produit.cbegin(), produit.cend(), [](QChar c) { return c.isSpace(); })) {
        RC_TAG("nom vide");
        RC_ASSERT(dialogues().textes() == std::vector<QString>{QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier.")});
        return;
    }
    const QString fichier = stockage_ + Fichier_Etiquette;
    RC_ASSERT(QFileInfo::exists(fichier));
    // What each box holds once saved: what the entry put in, "[" and "]" as parentheses once the
    // box was left or its edit ended by the save (the pictograms' captions keep them).
    std::map<QString, QString> enregistres;
    for (const BoiteTiree& b : boites) {
        QString t = b.attendu;
        if (!b.nom.startsWith(QStringLiteral("txtLabelPicto"))) t.replace(u'[', u'(').replace(u']', u')');
        enregistres[b.nom] = t;
    }
    // The box that kept the focus gets the next key at its caret, though its leave handler put
    // the caret at the start while the save ended its edit and while the label window had the
    // activation (the window manager gives it back).
    if (focusGarde) {
        const BoiteTiree& b = boites.back();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        RC_ASSERT(QApplication::focusWidget() == b.w);
        const QString tenu = enregistres[b.nom];
        if (tenu.size() + tenu.count(u'\n') < b.longueurMax) {
            QTest::keyClick(b.w, 'x');
            const QString attendu = QString(tenu).insert(tenu.size() - recul, u'x');
            if (b.texte() != attendu)
                RC_FAIL(b.nom.toStdString() + ": \"x\" typed after the save, the caret " + std::to_string(recul) + " back from the end: the box shows " +
                        montre(b.texte()) + " where the rule gives " + montre(attendu));
            QTest::keyClick(b.w, Qt::Key_Z, Qt::ControlModifier);
            RC_ASSERT(b.texte() == tenu);
        }
    }
    // Typing after the save, then one Ctrl+Z: the box goes back to what it held at the save,
    // never further (what was typed before the save stays).
    annulerApres(boites, enregistres, "after the save");
    nouvelle();
    dialogues().messages.clear();
    ouvrir(fichier);
    // What the program wrote opens without a word: nothing damaged, nothing left out (the
    // formula's own notices come with the formula, whatever brings it: a symbol that is no
    // element, and once a bracket without its partner).
    const bool horsPaires = !crochetsEnPaires(relus[QStringLiteral("txtData(0)")]);
    if (horsPaires) RC_TAG("formule sans paires");
    RC_ASSERT(compter(dialogues().textes(), kCrochetsFormule) == (horsPaires ? 1u : 0u));
    for (const QString& t : dialogues().textes())
        RC_ASSERT(t == kCrochetsFormule || t.contains(QStringLiteral("n'est pas le symbole d'un élément")));
    for (const BoiteTiree& b : boites) {
        RC_ASSERT(relus.count(b.nom) == 1u);
        if (b.texte() != relus[b.nom])
            RC_FAIL(b.nom.toStdString() + " opened again shows " + montre(b.texte()) + " where the rule gives " + montre(relus[b.nom]));
    }
    RC_ASSERT(f->txtData[1]->text() == masse);
    // The same from the opened texts.
    annulerApres(boites, relus, "after the opening");
}

// Shrunk by the property (a case its model had wrong): "-" pasted as the product name, "("
// typed as the formula, the box left, Ctrl+S, a new label, the file opened: the formula comes
// back with its bracket and the formula's notice of a bracket without partner, once, and no
// other word.
TEST_F(CaracteresStockesTest, AFormulaWithABracketWithoutPartnerOpensWithItsNoticeOnce) {
    nouvelle();
    entrer(f->txtName[0], 0);
    coller(f->txtName[0], QStringLiteral("-"));
    entrer(f->txtData[0], 0);
    taper(f->txtData[0], QStringLiteral("("));
    entrer(f->txtRef[3], 0);
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbYes;
    enregistrer();
    const QString fichier = stockage_ + QStringLiteral("-.sgh");
    ASSERT_TRUE(QFileInfo::exists(fichier));
    nouvelle();
    dialogues().messages.clear();
    ouvrir(fichier);
    EXPECT_EQ(textesMessages(), std::vector<QString>{kCrochetsFormule});
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("("));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("-"));
}
