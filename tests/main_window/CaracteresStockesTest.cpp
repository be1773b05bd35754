// What the program writes, it opens again: a label saved with any character the boxes let in
// (U+FFFD, Chr(159), Chr(160), brackets, "=", ";", blanks) opens with it; what cannot be stored
// is kept out where it is pasted, with a word; a label file an earlier version saved with a
// control character opens, the character told and left out.
#include "FenetrePrincipale.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"

#include <QApplication>
#include <cstdio>
#include <ostream>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// A QString as RapidCheck shows a case: every character that is not plain ASCII as \uXXXX.

namespace {

// Keys typed as the keyboard gives them: a character QTest cannot name as a key (U+FFFD, from
// an input method or a compose key) comes as a key event carrying its text.
void taper(QWidget* w, const QString& texte) {
    for (QChar c : texte) {
        if (c.unicode() < 0x7F && c.isPrint())
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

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
    QString valeur(const QString& fichier, const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(fichier, section, cle);
    }
};

}  // namespace

// "Produit", U+FFFD, "test" typed as the product name, Ctrl+S (no word), then File > Open of
// that file: the label opens with the U+FFFD, no message.
TEST_F(CaracteresStockesTest, AProductNameHoldingUFFFDIsSavedAndOpensAgain) {
    nouvelle();
    entrer(f->txtName[0], 0);
    const QString nom = QStringLiteral("Produit\uFFFDtest");
    taper(f->txtName[0], nom);
    ASSERT_EQ(f->txtName[0]->toPlainText(), nom);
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

// ---- The label file's road as a property: strings of any Unicode pasted into the main window's
// boxes, Ctrl+S, a new label, File > Open of the saved file. Each box reads back as the label
// file's rules make it; what cannot be stored was kept out at the paste, with one word.

namespace {

// The characters where faults live, and ordinary text between them.
rc::Gen<QString> morceau() {
    using namespace rc;
    const std::vector<QString> rares = {
        QString(QChar(0)), QStringLiteral("\x01"), QStringLiteral("\x0c"), QStringLiteral("\x1b"), QStringLiteral("\x7f"),
        QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\uFFFD"), QString(Chr(159)),
        QString(Chr(160)), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("="), QStringLiteral(";"), QStringLiteral(" "),
        QStringLiteral("  "), QStringLiteral("é"), QStringLiteral("\u20AC"), QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")};
    return gen::weightedOneOf<QString>({
        {4, gen::map(gen::scale(0.1, gen::container<std::string>(gen::inRange('a', 'z'))), [](const std::string& s) { return QString::fromStdString(s); })},
        {4, gen::elementOf(rares)},
        // Any character of the first plane. Left out: the halves of surrogate pairs (no
        // character alone), and the characters that Qt's text document takes as its own
        // structure (U+2028, U+2029, U+FDD0, U+FDD1, U+FFFC): the box, not the file, changes
        // them, and no user types them.
        {1, gen::map(gen::inRange<int>(1, 0xFFFF), [](int c) {
             const char16_t u = char16_t(c);
             if (QChar::isSurrogate(u) || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC) return QString();
             return QString(QChar(u));
         })},
    });
}

rc::Gen<QString> texteGenere() {
    using namespace rc;
    return gen::weightedOneOf<QString>({
        {20, gen::map(gen::scale(0.3, gen::container<std::vector<QString>>(morceau())), [](const std::vector<QString>& v) { return v.empty() ? QString() : QStringList(v.begin(), v.end()).join(QString()); })},
        // Longer than the 10,239 characters that a profile read once held (the boxes cut it at
        // their own greatest length).
        {1, gen::map(gen::inRange(10240, 12000), [](int n) { return QString(n, QLatin1Char('x')) + QStringLiteral("\x0c" "fin"); })},
    });
}

// The model, from the label file's rules. What a box holds after the paste: the text without
// what cannot be stored, cut at the box's greatest length; a one-line box holds one line.
QString apresCollage(QString t, bool multiligne, int longueurMax) {
    t = Retirer_Non_Stockables(t);
    if (multiligne) {
        // A multi-line box keeps its lines with LF between them; Qt's text document gives a
        // no-break space back as a blank (toPlainText).
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        t.replace(QChar(0x00A0), u' ');
    }
    if (longueurMax > 0 && t.size() > longueurMax) t = t.left(longueurMax);
    return t;
}


// What the label shows after the box lost the focus ("[" "]" as parentheses), was saved and was
// opened again.
QString relu(QString boite, bool multiligne) {
    Crochets_Parentheses(boite);
    // A one-line box: trimmed; a line break it was given is written as Chr(160), as the
    // profile files write every line break inside a value.
    if (!multiligne) return proprietes::CommeLu(Trim(boite).replace(QStringLiteral("\r\n"), Chr(160)).replace(u'\r', ChrC(160)).replace(u'\n', ChrC(160)));
    // Saved: each line trimmed, joined at Chr(160), trimmed; opened: cut again at Chr(160).
    const QString stocke = proprietes::CommeLu(Trim(Joindre_Lignes(QString(boite).replace(u'\n', QStringLiteral("\r\n")), ChrC(160))));
    return Separer_Lignes(stocke, ChrC(160)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

PROPRIETE_F(ProprieteCaracteresStockes, CaracteresStockesTest, WhatTheLabelSavesItOpensAgain, 6, 200) {
    const QString nomProduit = QStringLiteral("P") + *texteGenere();
    const QString autres = *texteGenere();
    const QString reference = *texteGenere();
    RC_TAG(Retirer_Non_Stockables(nomProduit + autres + reference).size() != (nomProduit + autres + reference).size() ? "non stockable" : "stockable");

    nouvelle();
    struct Boite {
        QWidget* w;
        int onglet;
        QString colle;
        bool multiligne;
        int longueurMax;
        std::function<QString()> texte;
    };
    std::vector<Boite> boites = {
        {f->txtName[0], 0, nomProduit, true, kLongueurMaxLigne, [this] { return f->txtName[0]->toPlainText(); }},
        {f->txtName[1], 0, autres, true, kLongueurMaxTexte, [this] { return f->txtName[1]->toPlainText(); }},
        {f->txtRef[0], 0, reference, false, f->txtRef[0]->maxLength(), [this] { return f->txtRef[0]->text(); }},
    };
    for (Boite& b : boites) {
        dialogues().messages.clear();
        entrer(b.w, b.onglet);
        coller(b.w, b.colle);
        qsizetype retires = 0;
        Retirer_Non_Stockables(b.colle, &retires);
        QString attendu = apresCollage(b.colle, b.multiligne, b.longueurMax);
        // The product name's box takes "\\" out as soon as it is typed or pasted.
        if (b.w == f->txtName[0]) attendu.remove(u'\\');
        const QString complet = apresCollage(b.colle, b.multiligne, 0);
        if (!b.multiligne) {
            // A one-line box of Qt takes a pasted text's lines as one line.
            RC_ASSERT(b.texte().size() <= attendu.size());
            RC_ASSERT(Retirer_Non_Stockables(b.texte()) == b.texte());
        } else if (complet.size() < b.longueurMax / 2) {
            RC_ASSERT(b.texte() == attendu);
        } else {
            // Near or past its greatest length the box cuts the paste by its own count (a line
            // break counts twice, as the Windows box counted CR LF), which its own tests
            // check: here, what entered is the start of the paste without what cannot be
            // stored.
            RC_ASSERT(complet.startsWith(b.texte()));
        }
        bool dit = false;
        for (const MessageEnregistre& m : dialogues().messages) dit = dit || m.texte == Message_Caracteres_Retires(retires);
        RC_ASSERT(dit == (retires > 0));
    }
    // What each box holds once left (the focus moved on), as the save takes it.
    entrer(f->txtData[2], 0);
    std::vector<QString> attendus;
    for (Boite& b : boites) attendus.push_back(relu(b.texte(), b.multiligne));
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbYes;
    enregistrer();
    const QString fichier = stockage_ + Fichier_Etiquette;
    RC_ASSERT(QFileInfo::exists(fichier));
    nouvelle();
    dialogues().messages.clear();
    ouvrir(fichier);
    for (const MessageEnregistre& m : dialogues().messages) {
        RC_ASSERT(!m.texte.contains(QStringLiteral("abîmé")));
        RC_ASSERT(!m.texte.contains(QStringLiteral("endommagé")));
    }
    for (size_t i = 0; i < boites.size(); ++i) RC_ASSERT(boites[i].texte() == attendus[i]);
}
