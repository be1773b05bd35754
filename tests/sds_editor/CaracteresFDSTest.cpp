// What the data sheet editor saves, the label opens again: a form feed pasted into 7.1 (a copy of
// a PDF's text brings one between pages) is kept out at the paste with a word, the rest kept;
// the sheet's fields keep every character that can be stored, but the mark their field is
// stored with between its lines, which is kept out where it is typed or pasted, with a word.
// The grids' own paste (Ctrl+V on a cell, no editor open) keeps out the same characters.
#include "EditeurFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/Grille.h"
#include "platform/lignes.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <map>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

class CaracteresFDSTest : public EditeurFDSTest {
protected:
    // The field's tab shown, the window active, the focus in it, the caret at its end.
    static void entrer(frmFDS& e, QWidget* champ) {
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        for (QTabWidget* onglets : e.findChildren<QTabWidget*>())
            for (int i = 0; i < onglets->count(); ++i)
                if (onglets->widget(i)->isAncestorOf(champ)) onglets->setCurrentIndex(i);
        champ->setFocus();
        QTest::keyClick(champ, Qt::Key_End, Qt::ControlModifier);
    }
    // The field of the sheet's section and index emptied, entered, no word told yet; null when
    // the sheet has no such field.
    ZoneTexte* viderEtEntrer(frmFDS& e, int section, int index) {
        ZoneTexte* champ = e.Champ(section, index);
        if (!champ) return nullptr;
        champ->setText(QString());
        entrer(e, champ);
        dialogues().messages.clear();
        return champ;
    }
    // Ctrl+V into the field, as the user pastes.
    static void coller(frmFDS& e, QWidget* champ, const QString& texte) {
        entrer(e, champ);
        QGuiApplication::clipboard()->setText(texte);
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    }
    // Keys typed as the keyboard gives them: a character QTest cannot name as a key (Ÿ, the
    // no-break space, U+FFFD, from a layout, a compose key or an input method) comes as a key
    // event carrying its text; a pair of surrogates as one key.
    static void taper(QWidget* w, const QString& texte) {
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const QChar c = texte[i];
            if (c.unicode() < 0x7F && c.unicode() >= 0x20) {
                QTest::keyClick(w, char(c.unicode()));
            } else {
                const qsizetype n = c.isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, texte.mid(i, n), Qt::NoModifier);
                i += n - 1;
            }
        }
    }
    // A click on the cell of a grid (its page in front), then Ctrl+V on the grid: no editor open.
    static void collerCellule(frmFDS& e, Grille* g, int r, int c, const QString& texte) {
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(g)) e.sstFDS->setCurrentIndex(i);
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, c)).center());
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText(texte);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    }
};

const QChar kLigne(0x0178);     // Chr(159), "Ÿ"
const QChar kInsecable(0x00A0);  // Chr(160)

}  // namespace

// "Au chaud", a form feed, "page 2" pasted into 7.1, "Enregistrer": the form feed is kept out
// with a word at the paste, the rest saved; the label file opens without a word.
TEST_F(CaracteresFDSTest, AFormFeedPastedIntoSevenOneIsKeptOutAndTheLabelOpens) {
    editer([&](frmFDS& e) {
        coller(e, e.txtSec7[1], QStringLiteral("Au chaud\x0cpage 2"));
        EXPECT_EQ(e.txtSec7[1]->Text(), QStringLiteral("Au chaudpage 2"));
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Caracteres_Retires(1)});
        dialogues().messages.clear();
        e.cmdSave->click();
        EXPECT_TRUE(dialogues().messages.empty());
    });
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au chaudpage 2"));
    QString raison;
    EXPECT_EQ(Examiner_Fichier_Etiquette(cheminEtiquette(), raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
    ASSERT_TRUE(Charger_Document_Etiquette(cheminEtiquette(), raison)) << raison.toStdString();
    EXPECT_EQ(Caracteres_Retires_Document_Etiquette(), QStringList());
}

// "RD 1", a form feed, "page 2" pasted with Ctrl+V on the limits grid, a cell chosen by a click
// and no editor open: the form feed, which cannot be stored, is a blank between the two values,
// with a word; the rest is the cell's and the label file's. The recipients grid's paste is the
// same.
TEST_F(CaracteresFDSTest, TheGridsOwnPasteKeepsOutWhatCannotBeStored) {
    editer([&](frmFDS& e) {
        ASSERT_GE(e.lstComposantsVLE->ListCount(), 1);
        e.lstComposantsVLE->setListIndex(0);
        dialogues().messages.clear();
        collerCellule(e, e.fgdVLE, 0, 0, QStringLiteral("RD 1\x0cpage 2"));
        EXPECT_FALSE(e.txtVLE->isVisible());
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("RD 1 page 2"));
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Controles_Remplaces(1)});

        // A line end: the cell is one value on one line; a blank in its place, with a word.
        dialogues().messages.clear();
        collerCellule(e, e.fgdVLE, 0, 5, QStringLiteral("Code du\r\ntravail"));
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 5), QStringLiteral("Code du travail"));
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Lignes_Remplacees(1)});

        dialogues().messages.clear();
        collerCellule(e, e.fgdEmail, 0, 0, QStringLiteral("Chimie\x01 SA"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QStringLiteral("Chimie SA"));
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Controles_Remplaces(1)});
        // A no-break space separates the cells of a recipient's row in the file: an ordinary
        // space takes its place in a cell, with a word.
        dialogues().messages.clear();
        collerCellule(e, e.fgdEmail, 0, 1, QStringLiteral("a@chimie.fr") + kInsecable + QStringLiteral("x"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 1), QStringLiteral("a@chimie.fr x"));
        EXPECT_EQ(dialogues().messages.size(), 1u);
        dialogues().messages.clear();
        e.cmdSave->click();
        EXPECT_TRUE(dialogues().messages.empty());
    });
    EXPECT_EQ(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(kInsecable, 0, 0), QStringLiteral("RD 1 page 2"));
    EXPECT_EQ(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(kInsecable, 5, 5), QStringLiteral("Code du travail"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).split(kInsecable).mid(0, 2),
              (QStringList{QStringLiteral("Chimie SA"), QStringLiteral("a@chimie.fr x")}));
    QString raison;
    EXPECT_EQ(Examiner_Fichier_Etiquette(cheminEtiquette(), raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
    ASSERT_TRUE(Charger_Document_Etiquette(cheminEtiquette(), raison)) << raison.toStdString();
    EXPECT_EQ(Caracteres_Retires_Document_Etiquette(), QStringList());
}

// "début Ÿ fin" typed in 7.1 (stored as lines, Chr(159) between them): the "Ÿ" is kept out
// with a word, so that the field comes back as typed, on one line. A field stored unchanged
// (run-on mode, section 9) keeps it; "Sec4_1", read back split at Chr(159) in every mode, keeps
// it out in run-on mode too; "Sec3_6", stored with Chr(160) between its lines, keeps "Ÿ" and
// keeps out the no-break space.
TEST_F(CaracteresFDSTest, TheMarkAFieldIsStoredWithIsKeptOutWhereItIsTyped) {
    phrases(QStringLiteral("7-2"), QStringLiteral("NewLine"), QStringLiteral("1"));
    phrases(QStringLiteral("4-1"), QStringLiteral("NewLine"), QStringLiteral("1"));
    const QString tape = QStringLiteral("début ") + kLigne + QStringLiteral(" fin");
    const QString sans = QStringLiteral("début  fin");
    struct Cas {
        int section, index;
        QString tape, attendu;
        size_t mots;
    };
    const std::vector<Cas> cas = {
        {7, 1, tape, sans, 1},
        {7, 2, tape, tape, 0},
        {9, 3, tape, tape, 0},
        {4, 1, tape, sans, 1},
        {3, 6, QStringLiteral("a") + kLigne + kInsecable + QStringLiteral("b"), QStringLiteral("a") + kLigne + QStringLiteral("b"), 1},
        {12, 2, QStringLiteral("a") + kInsecable + QStringLiteral("b"), QStringLiteral("a") + kInsecable + QStringLiteral("b"), 0},
    };
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) {
            ZoneTexte* champ = viderEtEntrer(e, c.section, c.index);
            ASSERT_NE(champ, nullptr);
            taper(champ, c.tape);
            EXPECT_EQ(champ->Text(), c.attendu) << c.section << "-" << c.index;
            EXPECT_EQ(dialogues().messages.size(), c.mots) << c.section << "-" << c.index;
            for (const MessageEnregistre& m : dialogues().messages)
                EXPECT_TRUE(m.texte.contains(c.section == 3 ? QStringLiteral("espace insécable") : QString(kLigne))) << m.texte.toStdString();
        }
        // Pasted, the same.
        e.txtSec7[1]->setText(QString());
        dialogues().messages.clear();
        coller(e, e.txtSec7[1], tape);
        EXPECT_EQ(e.txtSec7[1]->Text(), sans);
        EXPECT_EQ(dialogues().messages.size(), 1u);
        dialogues().messages.clear();
        e.cmdSave->click();
        EXPECT_TRUE(dialogues().messages.empty());
    });
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) EXPECT_EQ(e.Champ(c.section, c.index)->Text(), c.attendu) << c.section << "-" << c.index;
    });
}

// "abŸcd" typed in 7.1, "ab", a no-break space, "cd" in 3.6, as a person types, on the shown
// and active editor: the mark is kept out with one word, and the keys typed after it reach the
// field (the word takes neither the focus nor the keys: the program's band in the window).
TEST_F(CaracteresFDSTest, KeysTypedAfterAKeptOutMarkReachTheField) {
    dialogues().montrerAvis = true;
    struct Cas {
        int section, index;
        QChar marque;
    };
    const Cas cas[] = {{7, 1, kLigne}, {3, 6, kInsecable}};
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) {
            ZoneTexte* champ = viderEtEntrer(e, c.section, c.index);
            ASSERT_NE(champ, nullptr);
            taper(champ, QStringLiteral("ab") + c.marque);
            taper(QApplication::focusWidget(), QStringLiteral("cd"));
            EXPECT_EQ(champ->Text(), QStringLiteral("abcd")) << c.section << "-" << c.index;
            EXPECT_EQ(QApplication::focusWidget(), champ);
            ASSERT_EQ(dialogues().messages.size(), 1u);
            EXPECT_TRUE(dialogues().messages[0].avis);
            int bandes = 0;
            for (QWidget* w : e.findChildren<QWidget*>(QStringLiteral("avisSaisie"))) bandes += w->isVisible() ? 1 : 0;
            EXPECT_EQ(bandes, 1);
        }
    });
}

// A product name, a supplier and an address typed in the main window with "Ÿ" (an address in
// capitals: L'HAŸ-LES-ROSES), the sheet opened: section 1 takes them as its defaults, and
// "Ÿ" is the mark of its fields stored as lines. A default is not cut at it: the letter is
// left out as typing leaves it out, the rest stays on its line, its own lines kept, and the
// user is told once, each field named with the character. A field stored unchanged (run-on
// mode) keeps the letter. Saved, the sheet opens again with the same texts and no word.
TEST_F(CaracteresFDSTest, ADefaultFromTheLabelHoldingTheFieldsMarkIsNotCutAtIt) {
    phrases(QStringLiteral("1-8"), QStringLiteral("NewLine"), QStringLiteral("1"));
    struct Cas {
        QPlainTextEdit* boite;
        QString tape;
        int index;
        QString attendu;
        QString titre;  // "" for a field that keeps the letter, named in no word
    };
    const QString y(kLigne);
    const std::vector<Cas> cas = {
        // The product's name is shown as the main window and the sheet have it (the box takes
        // no typing and is never read back).
        {f->txtName[0], QStringLiteral("Ethanol HA") + y + QStringLiteral(" abc"), 0, QStringLiteral("Ethanol HA") + y + QStringLiteral(" abc"),
         QString()},
        {f->txtFabricant, QStringLiteral("Chimie HA") + y, 3, QStringLiteral("Chimie HA"), QStringLiteral("Nom de la société")},
        {f->txtAdresse, QStringLiteral("12 rue HA") + y + QStringLiteral(" abc\n94240 L'HA") + y + QStringLiteral("-LES-ROSES"), 4,
         QStringLiteral("12 rue HA abc\r\n94240 L'HA-LES-ROSES"), QStringLiteral("Adresse complète")},
        {f->txtName[2], QStringLiteral("INCI HA") + y, 8, QStringLiteral("INCI HA") + y, QString()},
    };
    for (const Cas& c : cas) {
        c.boite->setPlainText(QString());
        c.boite->setFocus();
        const QStringList lignes = c.tape.split(u'\n');
        for (qsizetype k = 0; k < lignes.size(); ++k) {
            if (k > 0) QTest::keyClick(c.boite, Qt::Key_Return);
            taper(c.boite, lignes[k]);
        }
        ASSERT_EQ(c.boite->toPlainText(), c.tape);
    }
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) EXPECT_EQ(e.txtSec1[size_t(c.index)]->Text(), c.attendu) << c.index;
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const QString mot = dialogues().messages[0].texte;
        EXPECT_TRUE(mot.contains(QStringLiteral("« ") + y + QStringLiteral(" »"))) << mot.toStdString();
        for (const Cas& c : cas)
            if (!c.titre.isEmpty()) EXPECT_TRUE(mot.contains(c.titre)) << mot.toStdString();
        EXPECT_FALSE(mot.contains(QStringLiteral("INCI"))) << mot.toStdString();
        dialogues().messages.clear();
        e.cmdSave->click();
        EXPECT_TRUE(dialogues().messages.empty());
    });
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec1_4")),
              QStringLiteral("12 rue HA abc") + y + QStringLiteral("94240 L'HA-LES-ROSES"));
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) EXPECT_EQ(e.txtSec1[size_t(c.index)]->Text(), c.attendu) << c.index;
        EXPECT_TRUE(dialogues().messages.empty());
    });
}

// A text copied with a line separator (U+2028, as some programs copy a line break) pasted
// into the one-line "Apparence" box of section 9, or dropped there, or given by an input
// method: the box shows the text it will store, the separator as the blank a line break
// becomes in a one-line box, not only the part after it; saved and opened again, it reads
// the same. The lines joined are told once, in the words a grid's cell gives, and the user
// goes on typing in the box.
TEST_F(CaracteresFDSTest, AOneLineBoxShowsTheTextItWillStore) {
    const QString colle = QStringLiteral("Liquide incolore\u2028limpide\u2029sans d\u00E9p\u00F4t");
    const QString attendu = QStringLiteral("Liquide incolore limpide sans d\u00E9p\u00F4t");
    const QString joint = QStringLiteral("Les lignes du texte collé ont été jointes par une espace : ce champ tient sur une seule ligne. "
                                         "Le reste du texte est gardé.");
    enum class Route { Coller, Deposer, Methode };
    const Route routes[] = {Route::Coller, Route::Deposer, Route::Methode};
    editer([&](frmFDS& e) {
        for (Route r : routes) {
            ZoneTexte* champ = e.txtSec9[1];
            ASSERT_FALSE(champ->MultiLine());
            champ->setText(QString());
            entrer(e, champ);
            dialogues().messages.clear();
            if (r == Route::Coller) {
                coller(e, champ, colle);
            } else if (r == Route::Deposer) {
                QMimeData donnees;
                donnees.setText(colle);
                const QPoint p = champ->viewport()->rect().center();
                QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(champ->viewport(), &entree);
                QDragMoveEvent deplacement(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(champ->viewport(), &deplacement);
                QDropEvent depot(QPointF(p), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(champ->viewport(), &depot);
            } else {
                QInputMethodEvent methode;
                methode.setCommitString(colle);
                QCoreApplication::sendEvent(champ, &methode);
            }
            const int cas = int(r);
            EXPECT_EQ(champ->document()->toRawText(), attendu) << cas;
            EXPECT_EQ(champ->document()->blockCount(), 1) << cas;
            EXPECT_EQ(champ->Text(), attendu) << cas;
            ASSERT_EQ(dialogues().textes(), std::vector<QString>{joint}) << cas;
            EXPECT_TRUE(dialogues().messages[0].avis) << cas;
            // The keys after the word still reach the box.
            EXPECT_EQ(QApplication::focusWidget(), champ) << cas;
            taper(champ, QStringLiteral("!"));
            EXPECT_EQ(champ->Text(), attendu + u'!') << cas;
            champ->setText(attendu);
        }
        // A form feed between two words: kept out as in any text box, with that word (the
        // two words are not parted by a blank: it is no line end); a line end beside it is
        // joined as above, each with its word.
        ZoneTexte* champ = e.txtSec9[1];
        const QString retire = QStringLiteral("Un caractère de contrôle a été retiré du texte collé : il ne peut pas être "
                                              "enregistré. Le reste du texte est gardé.");
        const struct {
            QString colle, garde;
            std::vector<QString> mots;
        } cas[] = {
            {QStringLiteral("a\x0cz"), QStringLiteral("az"), {retire}},
            {QStringLiteral("a\x0cz\nb"), QStringLiteral("az b"), {retire + u'\n' + joint}},
        };
        for (const auto& c : cas) {
            champ->setText(QString());
            entrer(e, champ);
            dialogues().messages.clear();
            coller(e, champ, c.colle);
            EXPECT_EQ(champ->Text(), c.garde) << c.colle.toStdString();
            EXPECT_EQ(dialogues().textes(), c.mots) << c.colle.toStdString();
        }
        champ->setText(attendu);
        e.cmdSave->click();
    });
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec9_1")), attendu);
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec9[1]->document()->toRawText(), attendu); });
}

// A cell copied in a spreadsheet and pasted into each one-line box of the editor: its text and
// the line end the spreadsheet puts after it (LF, or CR LF). One line end at the end of a paste
// ends no line: the box takes what the same paste without it gives, and says nothing of lines
// joined. Two lines are still joined, with that word.
TEST_F(CaracteresFDSTest, ASpreadsheetCellPastedIntoAOneLineBoxLeavesItsLineEndOutWithoutAWord) {
    const QString cellule = QStringLiteral("Liquide incolore");
    const QString joint = QStringLiteral("Les lignes du texte collé ont été jointes par une espace : ce champ tient sur une seule ligne. "
                                         "Le reste du texte est gardé.");
    editer([&](frmFDS& e) {
        int vues = 0;
        for (ZoneTexte* champ : e.findChildren<ZoneTexte*>()) {
            if (champ->MultiLine() || champ->isReadOnly() || !champ->isEnabled()) continue;
            const std::string nom = champ->objectName().toStdString();
            // What the box takes of the cell alone (some boxes have their own rules).
            champ->setText(QString());
            entrer(e, champ);
            if (QApplication::focusWidget() != champ) continue;
            ++vues;
            dialogues().messages.clear();
            coller(e, champ, cellule);
            const QString seule = champ->Text();
            const std::vector<QString> mots = dialogues().textes();
            for (const QString& fin : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r\n\r\n")}) {
                champ->setText(QString());
                dialogues().messages.clear();
                coller(e, champ, cellule + fin);
                EXPECT_EQ(champ->Text(), seule) << nom << " " << fin.size();
                EXPECT_EQ(dialogues().textes(), mots) << nom << " " << fin.size();
            }
            // Two lines, the second ended as a spreadsheet ends it: joined, told.
            champ->setText(QString());
            dialogues().messages.clear();
            coller(e, champ, cellule + QStringLiteral("\nlimpide\r\n"));
            EXPECT_TRUE(champ->Text().startsWith(seule)) << nom;
            const std::vector<QString> textes = dialogues().textes();
            EXPECT_TRUE(std::any_of(textes.begin(), textes.end(), [&](const QString& t) { return t.contains(joint); })) << nom;
            champ->setText(QString());
        }
        EXPECT_GE(vues, 20);
    });
}

// Every box and grid of the editor that the user can change, against the separator its value
// is stored with in the label file, written here from the sheet's format (not read from the
// program): the free texts stored as lines are joined by Chr(159) (none in run-on mode, but
// "Sec4_1", read back split at Chr(159) in every mode); "Sec3_6" by Chr(160) (none in run-on
// mode); section 9 as typed; the typed transport fields and UN numbers of section 14 as lines;
// the rows of the exposure-limit and recipient grids are their cells joined by Chr(160); the
// fields rebuilt from the main window at every opening, the components grid (a key per cell)
// and the boxes stored nowhere have none. Checked in lines mode, then with every field in
// run-on mode. A box this table does not name fails the test.
TEST_F(CaracteresFDSTest, TheRuleKnowsTheSeparatorOfEveryBoxOfTheEditor) {
    const QChar aucun;
    auto attendu = [&](const QString& nom, bool auFil, bool& connu) -> QChar {
        connu = true;
        static const QRegularExpression texte(QStringLiteral("^txtSec(\\d+)_(\\d+)$"));
        if (const QRegularExpressionMatch m = texte.match(nom); m.hasMatch()) {
            const int n = m.captured(1).toInt(), i = m.captured(2).toInt();
            if (n == 3) return i == 6 && !auFil ? kInsecable : aucun;
            if (n == 9) return aucun;
            if (n == 2) return i == 4 && !auFil ? kLigne : aucun;
            if (n == 4 && i == 1) return kLigne;
            if (n == 14) return kLigne;
            return auFil ? aucun : kLigne;
        }
        static const QRegularExpression transport(QStringLiteral("^txt(ONU|ADR|IMDG|IATA)_\\d+$"));
        if (transport.match(nom).hasMatch()) return kLigne;
        static const std::map<QString, QChar> autres = {
            {QStringLiteral("fgdVLE"), kInsecable},        {QStringLiteral("txtVLE"), kInsecable},
            {QStringLiteral("fgdEmail"), kInsecable},      {QStringLiteral("txtEditEmail"), kInsecable},
            {QStringLiteral("fgdComposants"), aucun},      {QStringLiteral("fgdEntete"), aucun},
            {QStringLiteral("fgdEnteteVLE"), aucun},      {QStringLiteral("fgdEnteteEmail"), aucun},
            // Read from the label ("RTECS"), stored as one line (the sender, the mail's
            // subject), or with its lines joined by Chr(159) (the mail's body).
            {QStringLiteral("txtRTECS"), aucun},           {QStringLiteral("txtExpediteurFDS"), aucun},
            {QStringLiteral("txtTitreMsgEmail"), aucun},   {QStringLiteral("txtCorpsMsgEmail"), kLigne},
        };
        if (const auto it = autres.find(nom); it != autres.end()) return it->second;
        connu = false;
        return aucun;
    };
    auto modifiable = [](QWidget* w) {
        if (auto* l = qobject_cast<QLineEdit*>(w)) return !l->isReadOnly();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
        if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
        return qobject_cast<Grille*>(w) != nullptr;
    };
    editer([&](frmFDS& e) {
        for (bool auFil : {false, true}) {
            if (auFil)
                for (int n = 1; n <= 16; ++n)
                    for (int i = 0; i < 30; ++i) phrases(QStringLiteral("%1-%2").arg(n).arg(i), QStringLiteral("NewLine"), QStringLiteral("1"));
            size_t vues = 0;
            for (QWidget* w : e.findChildren<QWidget*>()) {
                if (!modifiable(w)) continue;
                QWidget* nomme = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget() : w;
                const QString nom = nomme->objectName();
                bool connu = false;
                const QChar marque = attendu(nom, auFil, connu);
                if (!connu) {
                    ADD_FAILURE() << "a box the table does not name: " << nom.toStdString() << " (" << w->metaObject()->className() << ")";
                    continue;
                }
                ++vues;
                EXPECT_EQ(Marque_De_Ligne(w), marque) << nom.toStdString() << (auFil ? " run-on" : " lines");
            }
            EXPECT_GE(vues, 150u);
        }
    });
}

// A label saved before with "Ÿ" in 7.1 keeps reading as it did: two lines.
TEST_F(CaracteresFDSTest, ASheetSavedWithChr159InALinesFieldStillReadsAsTwoLines) {
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1"),
                          QStringLiteral("début") + kLigne + QStringLiteral("fin")));
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec7[1]->Text(), QStringLiteral("début\r\nfin")); });
}

// The sheet's field road as a property: generated strings of any Unicode typed or pasted into
// two of the sheet's stored fields and pasted into a recipient's cell by the grid's own paste,
// "Enregistrer", the editor closed and opened again: each field shows what it kept, what cannot
// be stored and its field's line mark kept out at the entry with a word, and the label opens.
namespace {

// The stored fields and the mark each is stored with between its lines, from the sheet's
// rules: the texts stored as lines (lines mode: no "NewLine" in the stock-phrase file) take
// Chr(159); "Sec4_1" is read back split at Chr(159) in run-on mode as well; "Sec3_6" is
// stored with Chr(160) between its lines; a text stored unchanged (run-on mode, section 9)
// has none.
struct ChampFDS {
    int section, index;
    bool auFil;  // "NewLine" "1" written for it: run-on mode
    QChar marque;
};
const std::vector<ChampFDS> kChamps = {
    {1, 1, false, kLigne}, {1, 5, false, kLigne}, {2, 4, false, kLigne}, {4, 1, true, kLigne},
    {4, 7, false, kLigne}, {5, 2, false, kLigne}, {6, 3, false, kLigne}, {7, 1, false, kLigne},
    {7, 2, true, QChar()}, {8, 9, false, kLigne}, {9, 5, false, QChar()}, {10, 5, false, kLigne},
    {11, 11, false, kLigne}, {12, 0, false, kLigne}, {13, 2, false, kLigne}, {15, 3, false, kLigne},
    {16, 5, false, kLigne}, {3, 6, false, kInsecable}, {3, 6, true, QChar()}, {16, 0, true, QChar()},
};

// Text between "a" and "z" (the blanks at either end of a field and the lines of a
// multi-line field follow the sheet's own rules of trimming and joining, which its own tests
// check): pieces of letters and the characters where faults live, or a value longer than the
// 10,239 characters a profile read once held.
rc::Gen<QString> texteFDS(bool tape, bool longs = true) {
    using namespace rc;
    std::vector<QString> rares = {QStringLiteral("\uFFFD"), QString(kLigne), QString(kInsecable), QStringLiteral("["),
                                  QStringLiteral("]"), QStringLiteral("="), QStringLiteral(";"), QStringLiteral(" "),
                                  QStringLiteral("é"), QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")};
    // Keys type no control character: those come only with a paste.
    if (!tape) {
        for (const char* c : {"\x01", "\x0c", "\x7f", "\t"}) rares.push_back(QString::fromLatin1(c));
        rares.push_back(QString(QChar(0)));
    }
    const auto morceaux = gen::map(
        gen::scale(0.4, gen::container<std::vector<QString>>(gen::weightedOneOf<QString>(
                            {{3, gen::map(gen::scale(0.3, gen::container<std::string>(gen::inRange('a', 'z'))), [](const std::string& s) { return QString::fromStdString(s); })},
                             {3, gen::elementOf(rares)}}))),
        [](const std::vector<QString>& v) { return QStringLiteral("a") + QStringList(v.begin(), v.end()).join(QString()) + QStringLiteral("z"); });
    if (tape || !longs) return morceaux;
    return gen::weightedOneOf<QString>({{8, morceaux},
                                        {1, gen::map(gen::inRange(10240, 12000), [](int n) {
                                             return QStringLiteral("a") + QString(n, QLatin1Char('x')) + QStringLiteral("\x0c") + QString(kLigne) +
                                                    QString(kInsecable) + QStringLiteral("\uFFFDz");
                                         })}});
}

// Section 1's defaults: the main window's boxes the editor takes them from when a field has
// no stored value, the field they fill and the words that name it.
struct DefautFDS {
    QPlainTextEdit* frmKordavin::*boite = nullptr;
    int indexBoite;  // in txtName, -1 for the supplier and address boxes
    int index;       // txtSec1(index)
    const char* titre;
};
const std::vector<DefautFDS> kDefauts = {
    {nullptr, 0, 0, "Identification de la substance"}, {nullptr, 1, 1, "Autres moyens d'identification"},
    {&frmKordavin::txtFabricant, -1, 3, "Nom de la société"}, {&frmKordavin::txtAdresse, -1, 4, "Adresse complète"},
    {nullptr, 2, 8, "Dénomination INCI"},
};

}  // namespace

// The long run (make proprietes) runs 1,000 sequences, as the windows' properties do: 498 s
// beside the label's property on a busy machine (load 10 on 8 cores); 10,000 would take about
// an hour and a half (KORDAVIN_PROPRIETES_CAS=10000 by hand).
PROPRIETE_F(ProprieteCaracteresFDS, CaracteresFDSTest, WhatTheSheetSavesTheLabelOpensAgain, 6, 1000) {
    struct Entree {
        ChampFDS champ;
        bool tape;
        QString texte;
    };
    std::vector<Entree> entrees;
    const size_t premier = *rc::gen::inRange<size_t>(0, kChamps.size());
    size_t second = *rc::gen::inRange<size_t>(0, kChamps.size() - 1);
    if (second >= premier) ++second;
    // The two texts of "Sec3_6" (lines and run-on mode) are one field: one of them.
    if (kChamps[premier].section == 3 && kChamps[second].section == 3) second = 0;
    for (size_t k : {premier, second}) {
        const bool tape = *rc::gen::arbitrary<bool>();
        entrees.push_back({kChamps[k], tape, *texteFDS(tape)});
    }
    const QString cellule = *texteFDS(false);
    RC_TAG(entrees[0].tape ? "tapé" : "collé");
    for (const Entree& en : entrees)
        if (en.champ.auFil) phrases(QStringLiteral("%1-%2").arg(en.champ.section).arg(en.champ.index), QStringLiteral("NewLine"), QStringLiteral("1"));

    // Section 1's defaults, pasted into the main window's boxes before the editor opens (a
    // value one line long: the lines of a default are the main window's own rule). A field with
    // no stored value takes what its box holds: on one line, without the field's mark (none in
    // run-on mode, drawn for the INCI name), never cut at it; one word at the opening names
    // each field that lost it, with the mark, and no other field.
    struct Defaut {
        DefautFDS d;
        bool auFil;
        QString attendu;
        bool nomme;
    };
    std::vector<Defaut> defauts;
    for (const DefautFDS& d : kDefauts) {
        if (!*rc::gen::arbitrary<bool>()) continue;
        const QString texte = *texteFDS(false, false);
        const bool auFil = d.index == 8 && *rc::gen::arbitrary<bool>();
        QPlainTextEdit* boite = d.boite ? f->*d.boite : f->txtName[size_t(d.indexBoite)];
        for (QTabWidget* onglets : f->findChildren<QTabWidget*>())
            for (int i = 0; i < onglets->count(); ++i)
                if (onglets->widget(i)->isAncestorOf(boite)) onglets->setCurrentIndex(i);
        f->activateWindow();
        QApplication::setActiveWindow(f);
        boite->setPlainText(QString());
        boite->setFocus();
        QGuiApplication::clipboard()->setText(texte);
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        // What the main window gives the editor (its own rules made it: not this test's); one
        // line.
        // The box left, as Tab leaves it: the main window's rules for it have run (its brackets
        // become parentheses).
        f->txtData[11]->setFocus();
        const QString source = boite->toPlainText();
        RC_ASSERT(!source.contains(u'\n'));
        if (auFil) phrases(QStringLiteral("1-8"), QStringLiteral("NewLine"), QStringLiteral("1"));
        qsizetype marques = 0;
        const QString garde = proprietes::Garde(source, auFil ? QChar() : kLigne, nullptr, &marques);
        // The product's name is shown as the main window holds it, the name the sheet
        // publishes (its box takes no typing and is never read back): nothing left out.
        const bool nom = d.index == 0;
        defauts.push_back({d, auFil, nom ? source : garde, !nom && marques > 0});
        RC_TAG(marques > 0 ? "défaut avec Ÿ" : "défaut sans Ÿ");
    }
    const bool unMot = std::any_of(defauts.begin(), defauts.end(), [](const Defaut& d) { return d.nomme; });
    dialogues().messages.clear();

    std::vector<QString> gardes;
    editer([&](frmFDS& e) {
        for (const Defaut& d : defauts) RC_ASSERT(e.txtSec1[size_t(d.d.index)]->Text() == d.attendu);
        RC_ASSERT(dialogues().messages.size() == (unMot ? 1u : 0u));
        if (unMot) {
            const QString mot = dialogues().messages[0].texte;
            RC_ASSERT(mot.contains(QStringLiteral("« ") + QString(kLigne) + QStringLiteral(" »")));
            for (const Defaut& d : defauts) RC_ASSERT(mot.contains(QString::fromUtf8(d.d.titre)) == d.nomme);
        }
        for (const Entree& en : entrees) {
            ZoneTexte* champ = e.Champ(en.champ.section, en.champ.index);
            RC_ASSERT(champ != nullptr);
            champ->setText(QString());
            qsizetype retires = 0, marques = 0;
            const QString garde = proprietes::Garde(en.texte, en.champ.marque, &retires, &marques);
            dialogues().messages.clear();
            if (en.tape) {
                entrer(e, champ);
                taper(champ, en.texte);
                // A key that would type the mark is refused, one word per key.
                RC_ASSERT(dialogues().messages.size() == size_t(marques));
            } else {
                coller(e, champ, en.texte);
                RC_ASSERT(dialogues().messages.size() == (retires + marques > 0 ? 1u : 0u));
                if (retires > 0 && marques == 0) RC_ASSERT(dialogues().messages[0].texte == Message_Caracteres_Retires(retires));
            }
            RC_ASSERT(champ->Text() == garde);
            gardes.push_back(garde);
        }
        // A recipient's cell: the grid's own paste; its cells are joined by Chr(160) in the file,
        // and a cell is one value (a control character between two values is a blank). A cell
        // holds one line: a pasted no-break space, which it cannot store, becomes an ordinary
        // space, told as the mark is.
        qsizetype retires = 0, marques = 0, lignes = 0, controles = 0;
        const QString garde =
            proprietes::Cellule(QString(cellule).replace(kInsecable, u' '), QChar(), &lignes, &controles, &retires, &marques);
        marques += cellule.count(kInsecable);
        dialogues().messages.clear();
        collerCellule(e, e.fgdEmail, 0, 0, cellule);
        RC_ASSERT(e.fgdEmail->TextMatrix(0, 0) == garde);
        RC_ASSERT(dialogues().messages.size() == (retires + marques + lignes + controles > 0 ? 1u : 0u));
        gardes.push_back(garde);
        dialogues().messages.clear();
        e.cmdSave->click();
        RC_ASSERT(dialogues().messages.empty());
    });
    QString raison;
    RC_ASSERT(Examiner_Fichier_Etiquette(cheminEtiquette(), raison) == EtatFichierEtiquette::Lisible);
    // What a field kept holds neither a line break nor its mark: it is stored as it stands and
    // comes back so.
    editer([&](frmFDS& e) {
        for (size_t k = 0; k < entrees.size(); ++k) RC_ASSERT(e.Champ(entrees[k].champ.section, entrees[k].champ.index)->Text() == gardes[k]);
        for (const Defaut& d : defauts)
            if (std::none_of(entrees.begin(), entrees.end(), [&](const Entree& en) { return en.champ.section == 1 && en.champ.index == d.d.index; }))
                RC_ASSERT(e.txtSec1[size_t(d.d.index)]->Text() == d.attendu);
        RC_ASSERT(e.fgdEmail->TextMatrix(0, 0) == gardes.back());
    });
}
