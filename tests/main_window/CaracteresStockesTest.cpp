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
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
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
// first box with the word the other boxes give, so that both boxes open as they were left; the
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
        EXPECT_EQ(de->text(), QStringLiteral("0,79g/ml")) << c.cle.toStdString();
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
                  QStringLiteral("0,79g/ml") + kInsecableEtiquette + QStringLiteral("0,81") + kInsecableEtiquette + QStringLiteral("g/ml"))
            << c.cle.toStdString();
    nouvelle();
    ouvrir(fichier);
    for (const Cas& c : cas) {
        EXPECT_EQ(f->txtData[size_t(c.premiere)]->text(), QStringLiteral("0,79g/ml")) << c.cle.toStdString();
        EXPECT_EQ(f->txtData[size_t(c.premiere + 1)]->text(), QStringLiteral("0,81") + kInsecableEtiquette + QStringLiteral("g/ml"))
            << c.cle.toStdString();
    }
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

// Every box and grid of the main window that the user can change, against the separator its
// value is stored with in the label file, written here from the file's format (not read from
// the program): the multi-line texts (product names, supplier, address, pictogram captions) are
// joined by Chr(160); a range is its first box, Chr(160), its second box, read back cut at the
// first Chr(160); every other box is one value with no separator (texts, numbers, identifiers,
// barcode texts), or is not stored at all. A box this table does not name fails the test: a
// new box is added here with its file's separator.
TEST_F(CaracteresStockesTest, TheRuleKnowsTheSeparatorOfEveryBoxOfTheMainWindow) {
    const QChar aucun;
    std::map<QString, QChar> formats;
    for (int i = 0; i < 4; ++i) formats[QStringLiteral("txtName(%1)").arg(i)] = kInsecableEtiquette;
    formats[QStringLiteral("txtFabricant")] = kInsecableEtiquette;
    formats[QStringLiteral("txtAdresse")] = kInsecableEtiquette;
    for (int i = 0; i < 12; ++i) formats[QStringLiteral("txtLabelPicto(%1)").arg(i)] = kInsecableEtiquette;
    for (int i = 0; i < 12; ++i) formats[QStringLiteral("txtData(%1)").arg(i)] = (i == 3 || i == 5 || i == 7) ? kInsecableEtiquette : aucun;
    for (int i = 0; i < 4; ++i) formats[QStringLiteral("txtRef(%1)").arg(i)] = aucun;
    for (int i = 0; i < 7; ++i) formats[QStringLiteral("mebCAS_EINECS(%1)").arg(i)] = aucun;
    for (int i = 0; i < 2; ++i) formats[QStringLiteral("mebCodBar(%1)").arg(i)] = aucun;
    for (int i = 0; i < 3; ++i) formats[QStringLiteral("txtCodBar(%1)").arg(i)] = aucun;
    formats[QStringLiteral("txtCodBarPDF")] = aucun;
    // The barcode's PDF-417 settings and the label-size boxes: numbers, or not stored.
    for (const char* n : {"txtSecu", "COsecu", "txtNbCol", "COnbcol"}) formats[QString::fromLatin1(n)] = aucun;
    for (int i = 0; i < 8; ++i) {
        formats[QStringLiteral("txtCodCD(%1)").arg(i)] = aucun;
        formats[QStringLiteral("txtHauteur(%1)").arg(i)] = aucun;
        formats[QStringLiteral("txtLargeur(%1)").arg(i)] = aucun;
    }
    // The components grid: each cell is a key of its own in a section "Composant" & n; the
    // header grid's titles are keys of the settings file; the cell editor is the cell's.
    formats[QStringLiteral("fgdComposants")] = aucun;
    formats[QStringLiteral("fgdEntete")] = aucun;
    formats[QStringLiteral("txtEdit")] = aucun;
    // The user's own text of a statement ("Specifique" keys of "DangerConseil"): its lines
    // joined by Chr(160), which the label shows as its line breaks.
    formats[QStringLiteral("txtModifPhrasesHP")] = kInsecableEtiquette;
    // The components' notes: one entry of the stock-phrase file per line.
    formats[QStringLiteral("txtADDtoLST")] = aucun;
    // List indexes ("Avertissement sélection", "Position Quant Nom").
    formats[QStringLiteral("cboWarning")] = aucun;
    formats[QStringLiteral("cboPosQuantite")] = aucun;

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
        EXPECT_EQ(Marque_De_Ligne(w), it->second) << nom.toStdString();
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

// ---- The label file's road as a property: strings of any Unicode typed or pasted into the main
// window's boxes, Ctrl+S, a new label, File > Open of the saved file. Each box holds what the
// rule keeps of the entry and reads back as the label file's rules make it; what cannot be
// stored, and the no-break space that marks the lines of the label's multi-line texts, was
// kept out at the entry with a word.

namespace {

const QChar kInsecable(0x00A0);

// The characters where faults live, and ordinary text between them. `tape`: what keys give
// (no control character, no line break).
rc::Gen<QString> morceau(bool tape) {
    using namespace rc;
    // Where the rule has been wrong before: U+FFFD taken for damage, Chr(159) and Chr(160)
    // taken for line marks, control characters let in.
    std::vector<QString> fautes = {QStringLiteral("\uFFFD"), QString(QChar(0x0178)), QString(kInsecable)};
    std::vector<QString> rares = {QStringLiteral("["), QStringLiteral("]"), QStringLiteral("="), QStringLiteral(";"), QStringLiteral(" "),
                                  QStringLiteral("  "), QStringLiteral("\\"), QStringLiteral("é"), QStringLiteral("\u20AC"),
                                  QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")};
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

rc::Gen<QString> texteGenere(bool tape) {
    using namespace rc;
    const auto court = gen::map(gen::scale(0.3, gen::container<std::vector<QString>>(morceau(tape))),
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
QString relu(QString boite, bool multiligne) {
    boite.replace(u'[', u'(').replace(u']', u')');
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
        if (m.texte.contains(QStringLiteral("ne peut pas être enregistré dans ce champ")) || m.texte.contains(QStringLiteral("retiré")))
            ++n;
    return n;
}

}  // namespace

// The long run (make proprietes) runs 1,000 sequences, as the windows' properties do: 303 s
// beside the sheet's property on a busy machine (load 10 on 8 cores); 10,000 would take about
// an hour (KORDAVIN_PROPRIETES_CAS=10000 by hand).
PROPRIETE_F(ProprieteCaracteresStockes, CaracteresStockesTest, WhatTheLabelSavesItOpensAgain, 8, 1000) {
    nouvelle();
    struct Boite {
        QWidget* w;
        bool multiligne;
        int longueurMax;
        QChar marque;
        std::function<QString()> texte;
        bool tape = false;
        QString entree;
    };
    std::vector<Boite> boites = {
        {f->txtName[0], true, kLongueurMaxLigne, kInsecable, [this] { return f->txtName[0]->toPlainText(); }},
        {f->txtName[1], true, kLongueurMaxTexte, kInsecable, [this] { return f->txtName[1]->toPlainText(); }},
        {f->txtRef[0], false, f->txtRef[0]->maxLength(), QChar(), [this] { return f->txtRef[0]->text(); }},
    };
    for (Boite& b : boites) {
        b.tape = *rc::gen::arbitrary<bool>();
        b.entree = *texteGenere(b.tape);
    }
    RC_TAG(boites[0].tape ? "nom tapé" : "nom collé");
    for (Boite& b : boites) {
        dialogues().messages.clear();
        entrer(b.w, 0);
        if (b.tape)
            taper(b.w, b.entree);
        else
            coller(b.w, b.entree);
        qsizetype retires = 0, marques = 0;
        QString attendu = proprietes::Garde(b.entree, b.marque, &retires, &marques);
        if (b.multiligne) {
            // A multi-line box keeps its lines with LF between them.
            attendu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            attendu.replace(u'\r', u'\n');
        }
        // The product name's box takes "\\" out as soon as it is typed or pasted.
        if (b.w == f->txtName[0]) attendu.remove(u'\\');
        if (!b.multiligne) {
            RC_ASSERT(b.texte() == attendu.left(b.longueurMax));
        } else if (attendu.size() < b.longueurMax / 2) {
            RC_ASSERT(b.texte() == attendu);
        } else {
            // Near or past its greatest length the box cuts the entry by its own count (a line
            // break counts twice, as the Windows box counted CR LF), which its own tests
            // check: here, what entered is the start of what the rule keeps.
            RC_ASSERT(attendu.startsWith(b.texte()));
        }
        // Told once for a paste that lost something, once per key that typed the mark.
        RC_ASSERT(motsDeLaRegle(dialogues().messages) == (b.tape ? size_t(marques) : (retires + marques > 0 ? 1u : 0u)));
        if (!b.tape && retires > 0 && marques == 0) {
            bool dit = false;
            for (const MessageEnregistre& m : dialogues().messages) dit = dit || m.texte == Message_Caracteres_Retires(retires);
            RC_ASSERT(dit);
        }
    }
    // What each box holds once left (the focus moved on), as the save takes it.
    entrer(f->txtData[2], 0);
    std::vector<QString> attendus;
    for (Boite& b : boites) attendus.push_back(relu(b.texte(), b.multiligne));
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbYes;
    enregistrer();
    // A product name of nothing but blanks of any kind names no file: the save asks for one.
    const QString nom = boites[0].texte();
    if (std::all_of(nom.cbegin(), nom.cend(), [](QChar c) { return c.isSpace(); })) {
        RC_TAG("nom vide");
        RC_ASSERT(dialogues().textes() == std::vector<QString>{QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier.")});
        return;
    }
    const QString fichier = stockage_ + Fichier_Etiquette;
    RC_ASSERT(QFileInfo::exists(fichier));
    nouvelle();
    dialogues().messages.clear();
    ouvrir(fichier);
    // What the program wrote opens without a word: nothing damaged, nothing left out.
    RC_ASSERT(dialogues().textes().empty());
    for (size_t i = 0; i < boites.size(); ++i) RC_ASSERT(boites[i].texte() == attendus[i]);
}
