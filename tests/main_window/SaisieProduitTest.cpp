// The product identification tab, driven as a user drives it: the document's file name
// follows the product name and stays a plain file of the storage folder, wrong check digits
// are told and corrected, the formula box takes only what a formula holds (typed or pasted)
// and the molar mass follows every change of the formula.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/frmEtiquette.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class SaisieProduitTest : public FenetrePrincipaleTest {
protected:
    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        f = demarrer();
        f->sstKordavin->setCurrentIndex(1);
        QApplication::setActiveWindow(f);
        dialogues().messages.clear();
    }

    // Empties the box and types the text as the user does.
    static void taper(QWidget* boite, const QString& texte) {
        if (auto* l = qobject_cast<QLineEdit*>(boite)) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Delete);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(boite)) {
            t->selectAll();
            QTest::keyClick(t, Qt::Key_Delete);
        }
        for (QChar c : texte) {
            if (c == QLatin1Char('\n')) QTest::keyClick(boite, Qt::Key_Return);
            else if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(boite, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, boite, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Pastes the text over the whole content with Ctrl+V.
    static void coller(QWidget* boite, const QString& texte) {
        QApplication::clipboard()->setText(texte);
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    }

    // Moves the focus from the box to another one, as Tab does.
    void quitter(QWidget* boite) {
        boite->setFocus();
        f->txtData[11]->setFocus();
    }

    frmKordavin* f = nullptr;
};

TEST_F(SaisieProduitTest, FileNameFollowsTheProductNameAndStaysInTheStorageFolder) {
    struct Cas {
        QString saisi;        // what the user types or pastes
        bool colle;
        QString nom;          // the text the box keeps
        QString fichier;      // Fichier_Etiquette
    };
    const Cas cas[] = {
        {QStringLiteral("Acétone"), false, QStringLiteral("Acétone"), QStringLiteral("Acétone.sgh")},
        {QStringLiteral("Acide\\chlorhydrique"), false, QStringLiteral("Acidechlorhydrique"), QStringLiteral("Acidechlorhydrique.sgh")},
        {QStringLiteral("  Acide  \n  sulfurique "), false, QStringLiteral("  Acide  \n  sulfurique "), QStringLiteral("Acide sulfurique.sgh")},
        {QStringLiteral("Sulfate de Na/K"), false, QStringLiteral("Sulfate de Na/K"), QStringLiteral("Sulfate de Na-K.sgh")},
        {QStringLiteral("../../.bashrc"), false, QStringLiteral("../../.bashrc"), QStringLiteral("---..-.bashrc.sgh")},
        {QStringLiteral(".."), false, QStringLiteral(".."), QStringLiteral("--.sgh")},
        {QStringLiteral("."), false, QStringLiteral("."), QStringLiteral("-.sgh")},
        {QStringLiteral(".cache"), false, QStringLiteral(".cache"), QStringLiteral("-cache.sgh")},
        {QStringLiteral("A:B*C?D\"E<F>G|H"), false, QStringLiteral("A:B*C?D\"E<F>G|H"), QStringLiteral("A-B-C-D-E-F-G-H.sgh")},
        // Control characters pasted are kept out at the paste, with one word (below).
        {QStringLiteral("Eau\tsalée\x01\x7f"), true, QStringLiteral("Eau\tsalée"), QStringLiteral("Eau-salée.sgh")},
        {QStringLiteral("/"), true, QStringLiteral("/"), QStringLiteral("-.sgh")},
        {QStringLiteral("   "), false, QStringLiteral("   "), QStringLiteral("Inconnu.sgh")},
        {QStringLiteral(" \\ \\ "), false, QStringLiteral("   "), QStringLiteral("Inconnu.sgh")},
    };
    for (const Cas& c : cas) {
        if (c.colle) coller(f->txtName[0], c.saisi);
        else taper(f->txtName[0], c.saisi);
        EXPECT_EQ(f->txtName[0]->toPlainText(), c.nom) << c.saisi.toStdString();
        EXPECT_EQ(Fichier_Etiquette, c.fichier) << c.saisi.toStdString();
        // A plain visible file of the storage folder.
        const QFileInfo fichier(Chemin_Stockage + Fichier_Etiquette);
        EXPECT_EQ(QDir(fichier.absolutePath()).canonicalPath(), QDir(Chemin_Stockage).canonicalPath()) << c.saisi.toStdString();
        EXPECT_FALSE(Fichier_Etiquette.startsWith(QLatin1Char('.'))) << c.saisi.toStdString();
        // The new name shows in the caption.
        EXPECT_TRUE(f->Caption().endsWith(Fichier_Etiquette + QStringLiteral(" - *"))) << c.saisi.toStdString();
    }
    EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Caracteres_Retires(2)});
    dialogues().messages.clear();

    // A very long name still gives a name the file system takes (255 bytes at most).
    const QString long_ = QString(300, QChar(0xE9));
    coller(f->txtName[0], long_);
    EXPECT_EQ(f->txtName[0]->toPlainText(), long_);
    EXPECT_LE(Fichier_Etiquette.toUtf8().size(), 255);
    EXPECT_TRUE(Fichier_Etiquette.startsWith(QString(100, QChar(0xE9))));
    EXPECT_TRUE(Fichier_Etiquette.endsWith(QStringLiteral(".sgh")));
    QFile essai(Chemin_Stockage + Fichier_Etiquette);
    EXPECT_TRUE(essai.open(QIODevice::WriteOnly));

    // Erasing the name names the document "Inconnu.sgh" again.
    f->cmdErase[0]->click();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QString());
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
}

// A wrong check digit is told and the number stays as typed: the usual typo is in another
// digit, and the digit that fits would make the well-formed number of another substance. The
// number is selected in its box, which takes the focus back; leaving it again with the same
// number goes on without a second message.
TEST_F(SaisieProduitTest, WrongCheckDigitsAreToldAndKeptAsTypedWhenTheBoxIsLeft) {
    struct Cas {
        int boite;
        QString saisi;
        QString apres;
        QString message;  // "" when the number is right
    };
    auto message = [](const char* genre, const char* attendu, const char* donne) {
        return QStringLiteral("Le numéro %1 saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à %2 et non à %3.\r\n"
                              "Le numéro %1 est laissé tel que saisi : corrigez le chiffre erroné.")
            .arg(QLatin1String(genre), QLatin1String(attendu), QLatin1String(donne));
    };
    const Cas cas[] = {
        {0, QStringLiteral("_____64-17-6"), QStringLiteral("_____64-17-6"), message("CAS", "5", "6")},
        {0, QStringLiteral("_____64-18-5"), QStringLiteral("_____64-18-5"), message("CAS", "6", "5")},  // 64-18-6 is another substance
        {0, QStringLiteral("___7732-18-5"), QStringLiteral("___7732-18-5"), QString()},
        {0, QString(), QStringLiteral("_______-__-_"), QString()},
        {2, QStringLiteral("200-578-7"), QStringLiteral("200-578-7"), message("EINECS", "6", "7")},
        {2, QStringLiteral("200-587-6"), QStringLiteral("200-587-6"), message("EINECS", "5", "6")},
        {2, QStringLiteral("200-578-6"), QStringLiteral("200-578-6"), QString()},
        {1, QStringLiteral("603-001-00-1"), QStringLiteral("603-001-00-1"), message("INDEX", "X", "1")},
        {1, QStringLiteral("603-002-00-5"), QStringLiteral("603-002-00-5"), QString()},
        {1, QString(), QStringLiteral("___-___-__-_"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi.toStdString());
        dialogues().messages.clear();
        MaskedEdit* boite = f->mebCAS_EINECS[size_t(c.boite)];
        boite->setTextVB(c.saisi);
        quitter(boite);
        QCoreApplication::processEvents();
        EXPECT_EQ(boite->Text(), c.apres);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogues().messages.empty());
            EXPECT_EQ(QApplication::focusWidget(), f->txtData[11]);
            continue;
        }
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, c.message);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur saisie"));
        EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
        // Selected in its box for the correction.
        EXPECT_EQ(QApplication::focusWidget(), boite);
        EXPECT_EQ(boite->selectedText(), boite->displayText());
        // Left again unchanged: no second message, the focus goes on.
        f->txtData[11]->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), f->txtData[11]);
        EXPECT_EQ(boite->Text(), c.apres);
    }

    // A digit typed wrong in each place of published numbers: wherever the check sees it, the
    // number stays as typed, and what the label prints is that number.
    const struct {
        int boite;
        QString juste;
    } numeros[] = {{0, QStringLiteral("___7732-18-5")}, {2, QStringLiteral("200-578-6")}, {1, QStringLiteral("603-002-00-5")}};
    for (const auto& n : numeros) {
        MaskedEdit* boite = f->mebCAS_EINECS[size_t(n.boite)];
        for (qsizetype i = 0; i < n.juste.size(); ++i) {
            if (!n.juste[i].isDigit()) continue;
            QString faux = n.juste;
            faux[i] = QChar(u'0' + (n.juste[i].digitValue() + 3) % 10);
            SCOPED_TRACE(faux.toStdString());
            dialogues().messages.clear();
            boite->setTextVB(faux);
            quitter(boite);
            QCoreApplication::processEvents();
            EXPECT_EQ(boite->Text(), faux);
            EXPECT_EQ(Lire_Donnees_Etiquette().numeros[size_t(n.boite)], boite->TexteImprimable());
            f->txtData[11]->setFocus();
        }
    }

    // A number typed key by key into the box: the digits fill the mask and the check runs
    // when the box is left.
    dialogues().messages.clear();
    MaskedEdit* ec = f->mebCAS_EINECS[2];
    ec->setTextVB(QString());
    ec->setFocus();
    ec->home(false);
    QTest::keyClicks(ec, QStringLiteral("2000010"));
    EXPECT_EQ(ec->Text(), QStringLiteral("200-001-0"));
    quitter(ec);
    QCoreApplication::processEvents();
    EXPECT_EQ(ec->Text(), QStringLiteral("200-001-0"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    // The user corrects the number: it passes.
    EXPECT_EQ(QApplication::focusWidget(), ec);
    ec->setTextVB(QStringLiteral("200-001-8"));
    quitter(ec);
    EXPECT_EQ(ec->Text(), QStringLiteral("200-001-8"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(SaisieProduitTest, FormulaBoxRefusesTypedAndPastedCharactersAlikeAndTheMassFollowsEveryChange) {
    QLineEdit* formule = f->txtData[0];
    QLineEdit* masse = f->txtData[1];
    formule->setFocus();
    auto refus = [this](size_t n) {
        ASSERT_EQ(dialogues().messages.size(), n);
        const auto& m = dialogues().messages.back();
        EXPECT_EQ(m.texte, QStringLiteral("Veuillez saisir un chiffre ou une lettre."));
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur sur saisie"));
        EXPECT_EQ(m.icone(), vbExclamation);
    };

    taper(formule, QStringLiteral("CuSO4,5H2O"));
    EXPECT_EQ(formule->text(), QStringLiteral("CuSO4,5H2O"));
    EXPECT_TRUE(dialogues().messages.empty());

    taper(formule, QStringLiteral("H2O"));
    EXPECT_EQ(masse->text(), QStringLiteral("18,02"));
    // A refused key leaves the formula and its mass as they were...
    QTest::keyClicks(formule, QStringLiteral("."));
    refus(1);
    EXPECT_EQ(formule->text(), QStringLiteral("H2O"));
    EXPECT_EQ(masse->text(), QStringLiteral("18,02"));
    QTest::keyClicks(formule, QStringLiteral("["));
    refus(2);
    // ... and the next key, or a change by code, computes the mass as always.
    QTest::keyClicks(formule, QStringLiteral("2"));
    EXPECT_EQ(formule->text(), QStringLiteral("H2O2"));
    EXPECT_EQ(masse->text(), QStringLiteral("34,01"));
    QTest::keyClicks(formule, QStringLiteral("*"));
    refus(3);
    formule->setText(QStringLiteral("NaCl"));
    EXPECT_EQ(masse->text(), QStringLiteral("58,44"));

    // A refused key in the middle of the formula: the caret stays where it was.
    formule->setCursorPosition(2);
    QTest::keyClicks(formule, QStringLiteral("%"));
    refus(4);
    EXPECT_EQ(formule->text(), QStringLiteral("NaCl"));
    EXPECT_EQ(formule->cursorPosition(), 2);

    // Pasting is typing: a text with a character a formula cannot hold is refused whole,
    // so the formula never becomes another one ("CuSO45H2O").
    coller(formule, QStringLiteral("CuSO4.5H2O"));
    refus(5);
    EXPECT_EQ(formule->text(), QStringLiteral("NaCl"));
    EXPECT_EQ(masse->text(), QStringLiteral("58,44"));
    coller(formule, QStringLiteral("Ca(OH)2"));
    EXPECT_EQ(dialogues().messages.size(), 5u);
    EXPECT_EQ(formule->text(), QStringLiteral("Ca(OH)2"));
    EXPECT_EQ(masse->text(), QStringLiteral("74,09"));

    // A formula that gives no mass empties the mass: no earlier mass stays on the label.
    taper(formule, QStringLiteral("Z"));
    EXPECT_EQ(masse->text(), QString());
    formule->setText(QStringLiteral("H2O"));
    EXPECT_EQ(masse->text(), QStringLiteral("18,02"));
    formule->clear();
    EXPECT_EQ(masse->text(), QString());

    // A formula put by code (a label file, a substance) is kept as it is, and the user may
    // still edit it: only what an edit adds is checked.
    dialogues().messages.clear();
    formule->setText(QStringLiteral("CuSO4.5H2O"));
    EXPECT_EQ(formule->text(), QStringLiteral("CuSO4.5H2O"));
    formule->end(false);
    QTest::keyClick(formule, Qt::Key_Backspace);
    EXPECT_EQ(formule->text(), QStringLiteral("CuSO4.5H2"));
    QTest::keyClicks(formule, QStringLiteral("O"));
    EXPECT_EQ(formule->text(), QStringLiteral("CuSO4.5H2O"));
    EXPECT_TRUE(dialogues().messages.empty());
    QTest::keyClicks(formule, QStringLiteral("."));
    refus(1);
    EXPECT_EQ(formule->text(), QStringLiteral("CuSO4.5H2O"));
}

TEST_F(SaisieProduitTest, UnknownElementSymbolIsToldOnceAndGivesNoMass) {
    QLineEdit* formule = f->txtData[0];
    formule->setFocus();
    taper(formule, QStringLiteral("Xy2O"));
    EXPECT_EQ(f->txtData[1]->text(), QString());
    // "X" alone may be the start of "Xe": nothing is told before the "y".
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Xy")));
    QTest::keyClicks(formule, QStringLiteral("3"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    taper(formule, QStringLiteral("Xe"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("131,29"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(SaisieProduitTest, BracketsBecomeParenthesesAndEmptyingTheProductKeepsTheOptions) {
    taper(f->txtName[1], QStringLiteral("[Co(NH3)6]Cl3"));
    quitter(f->txtName[1]);
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("(Co(NH3)6)Cl3"));
    taper(f->txtRef[0], QStringLiteral("Lot [A]"));
    quitter(f->txtRef[0]);
    EXPECT_EQ(f->txtRef[0]->text(), QStringLiteral("Lot (A)"));

    taper(f->txtName[0], QStringLiteral("Ethanol"));
    f->txtData[0]->setText(QStringLiteral("C2H6O"));
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("_____64-17-5"));
    f->mebCAS_EINECS[6]->setTextVB(QStringLiteral("KQ6300000"));
    f->optSubstance[1]->click();
    f->chkViewSubs[3]->click();
    f->cmdRAZProd->click();
    for (QPlainTextEdit* t : f->txtName) EXPECT_EQ(t->toPlainText(), QString());
    for (QLineEdit* t : f->txtData) EXPECT_EQ(t->text(), QString());
    for (QLineEdit* t : f->txtRef) EXPECT_EQ(t->text(), QString());
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("_______-__-_"));
    EXPECT_EQ(f->mebCAS_EINECS[6]->Text(), QStringLiteral("_________"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_TRUE(f->optSubstance[1]->isChecked());
    EXPECT_TRUE(f->chkViewSubs[3]->isChecked());
    EXPECT_TRUE(f->chkViewSubs[0]->isChecked());
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(SaisieProduitTest, EcNumberNameGoesToTheCaptionTooltipAndSettings) {
    f->cboNumCE->setCurrentIndex(2);
    EXPECT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° ELINCS :"));
    EXPECT_EQ(f->mebCAS_EINECS[2]->toolTip(), QStringLiteral("Saisir le numéro ELINCS de la substance"));
    EXPECT_EQ(reglage(ConfigUtilisateur::Preferences, ConfigUtilisateur::NomNumeroCE), QStringLiteral("2"));
}

TEST_F(SaisieProduitTest, DateButtonAppendsTodayAndSearchesKeepTheTab) {
    taper(f->txtRef[3], QStringLiteral("Préparé le "));
    f->cmdDate->click();
    EXPECT_EQ(f->txtRef[3]->text(), QStringLiteral("Préparé le ") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    for (int i = 0; i < 5; ++i) {
        f->cmdSearch[size_t(i)]->click();
        EXPECT_EQ(f->sstKordavin->currentIndex(), 1);
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

// Text pasted into a number box, with the words, blanks, tabs and line breaks that come with
// it from a document or a web page: the box keeps what its mask takes, in order, and the
// label prints a number only once every part of it is there.
TEST_F(SaisieProduitTest, PastesKeepWhatEachMaskTakesAndTheLabelPrintsNoHalfNumber) {
    struct Cas {
        int boite;
        const char* colle;
        const char* texte;     // the box's text after the paste
        const char* imprime;   // what the label prints
    };
    const Cas cas[] = {
        {2, "CE 200-578-6 ", "200-578-6", "200-578-6"},
        {0, "CAS : 7732-18-5\n", "7732___-18-5", "7732-18-5"},
        {0, "\t64-17-5\r\n", "64_____-17-5", "64-17-5"},
        {1, " 603-001-00-X\t", "603-001-00-X", "603-001-00-X"},
        {3, "CI 77 891", "77891", "77891"},
        {4, "01-2119471307-38-0001\n", "01-2119471307-38-0001", "01-2119471307-38-0001"},
        {5, "UN 1090\r\n", "1090", "1090"},
        {6, "ab 12\t34 567", "ab1234567", "ab1234567"},
        {2, "abc", "___-___-_", ""},           // nothing the mask takes
        {0, "67630", "67630__-__-_", ""},       // half a number: not on the label
        {2, "200-578", "200-578-_", ""},
    };
    for (const Cas& c : cas) {
        MaskedEdit* boite = f->mebCAS_EINECS[size_t(c.boite)];
        boite->setTextVB(QString());
        boite->setFocus();
        coller(boite, QString::fromUtf8(c.colle));
        EXPECT_EQ(boite->Text(), QString::fromUtf8(c.texte)) << c.colle;
        EXPECT_EQ(boite->TexteImprimable(), QString::fromUtf8(c.imprime)) << c.colle;
    }
    // What the label drawing receives: never the prompts, never separators alone.
    f->mebCAS_EINECS[2]->setTextVB(QStringLiteral("___-___-C"));
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("67630__-__-2"));
    const DonneesEtiquette d = Lire_Donnees_Etiquette();
    EXPECT_EQ(d.numeros[2], QString());
    EXPECT_EQ(d.numeros[0], QString());

    // A paste at the caret fills from there; a paste over a selection empties it first.
    MaskedEdit* ce = f->mebCAS_EINECS[2];
    ce->setTextVB(QStringLiteral("200-___-_"));
    ce->setCursorPosition(4);
    QApplication::clipboard()->setText(QStringLiteral("578-6"));
    QTest::keyClick(ce, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ce->Text(), QStringLiteral("200-578-6"));
    ce->setSelection(4, 5);
    QApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(ce, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ce->Text(), QStringLiteral("200-9__-_"));
}

// Only a number whose parts are all there is corrected; one with a part missing is told so
// and left as typed for the user to finish.
TEST_F(SaisieProduitTest, IncompleteNumbersAreToldAndLeftAsTyped) {
    auto incomplet = [](const char* genre) {
        return QStringLiteral("Le numéro %1 saisi est incomplet.\r\nVeuillez le compléter : sa somme de contrôle (dernier chiffre) "
                              "ne peut être vérifiée que sur un numéro complet.")
            .arg(QLatin1String(genre));
    };
    struct Cas {
        int boite;
        const char* saisi;
        const char* apres;
        QString message;  // "" when nothing is said
    };
    const Cas cas[] = {
        {0, "67630__-__-_", "67630__-__-_", incomplet("CAS")},
        {0, "_____64-_7-5", "_____64-_7-5", incomplet("CAS")},
        {0, "______6-17-5", "______6-17-5", incomplet("CAS")},   // one digit in the first part
        {2, "200-57_-6", "200-57_-6", incomplet("EINECS")},
        {2, "200-578-_", "200-578-6", QStringLiteral("Le numéro EINECS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit "
                                                     "être égale à 6 et non à 0.\r\nLe numéro EINECS va être corrigé automatiquement.")},  // an empty check place is filled
        {1, "603-001-__-1", "603-001-__-1", incomplet("INDEX")},
        {0, "_____50-00-_", "_____50-00-0", QString()},           // a check digit of 0 is filled in silently
    };
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        MaskedEdit* boite = f->mebCAS_EINECS[size_t(c.boite)];
        boite->setTextVB(QString::fromLatin1(c.saisi));
        quitter(boite);
        EXPECT_EQ(boite->Text(), QString::fromLatin1(c.apres)) << c.saisi;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogues().messages.empty()) << c.saisi;
            continue;
        }
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.saisi << " " << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(dialogues().messages[0].texte, c.message) << c.saisi;
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur saisie"));
    }

    // Typed without the hyphens, as the user of the report did: the digits stay as typed.
    dialogues().messages.clear();
    MaskedEdit* cas_ = f->mebCAS_EINECS[0];
    cas_->setTextVB(QString());
    cas_->setFocus();
    cas_->home(false);
    QTest::keyClicks(cas_, QStringLiteral("67630"));
    quitter(cas_);
    EXPECT_EQ(cas_->Text(), QStringLiteral("67630__-__-_"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, incomplet("CAS"));
    EXPECT_EQ(Lire_Donnees_Etiquette().numeros[0], QString());
}

// Full-width digits ("６４-17-5", a number copied from a Japanese page) pasted into the CAS box
// have no place in its mask: the box says so at the paste, naming them (by their codes alone
// where the words' font lacks them), before its check says
// "incomplet" when the focus leaves it. A number with its margins (blanks, a line end) is no loss
// and draws no word.
TEST_F(SaisieProduitTest, APasteIntoANumberBoxThatLeavesCharactersOutSaysSo) {
    struct Cas {
        QString colle, texte;
        QString mot;
    };
    const auto laisses = [](const QString& noms) {
        return QStringLiteral("Des caractères du texte collé n'ont pas de place dans ce numéro et ont été laissés de côté : ") + noms +
               QStringLiteral(". Le reste du texte est gardé.");
    };
    const Cas cas[] = {
        {QStringLiteral("\uFF16\uFF14-17-5"), QStringLiteral("_______-17-5"), laisses(QStringLiteral("« U+FF16 », « U+FF14 »"))},
        {QStringLiteral("N\u00B0 CAS 64-17-5"), QStringLiteral("64_____-17-5"),
         laisses(QStringLiteral("« N », « \u00B0 », « espace », « C », « A », « S »"))},
        {QStringLiteral("\u0101 64-17-5"), QStringLiteral("64_____-17-5"), laisses(QStringLiteral("« \u0101 (U+0101) », « espace »"))},
        {QStringLiteral(" 64-17-5\r\n"), QStringLiteral("64_____-17-5"), QString()},
    };
    // The window's words in DejaVu Sans alone, no other font merged into it: it draws "ā" and
    // no full-width digit, which the words name by their codes alone (not as empty boxes).
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setStyleStrategy(QFont::NoFontMerging);
    f->setFont(police);
    MaskedEdit* boite = f->mebCAS_EINECS[0];
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle.toStdString());
        boite->setTextVB(QString());
        boite->setFocus();
        dialogues().messages.clear();
        coller(boite, c.colle);
        EXPECT_EQ(boite->Text(), c.texte);
        ASSERT_EQ(dialogues().messages.size(), c.mot.isEmpty() ? 0u : 1u);
        if (c.mot.isEmpty()) continue;
        EXPECT_EQ(dialogues().messages[0].texte, c.mot);
        EXPECT_TRUE(dialogues().messages[0].avis);
    }
}

// A megabyte pasted into the product name is cut to the box's limit at once, with a message;
// the window stays responsive and the document is named after what stays.
TEST_F(SaisieProduitTest, AHugePasteIntoTheProductNameIsCutToItsLimit) {
    f->txtName[0]->setFocus();
    coller(f->txtName[0], QString(1024 * 1024, u'N'));
    EXPECT_EQ(f->txtName[0]->toPlainText().size(), kLongueurMaxLigne);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("1000 caractères au plus")));
    EXPECT_TRUE(Fichier_Etiquette.startsWith(QStringLiteral("NNNN")) && Fichier_Etiquette.endsWith(QStringLiteral(".sgh")));
    f->sstKordavin->setCurrentIndex(0);
    EXPECT_FALSE(f->grab().isNull());
}

// Typing past the product name's limit is told as a cut paste is, with the same box and
// title, once per cut: keys held down against a full box add no second message; once the box
// has room again, the next cut is told again.
TEST_F(SaisieProduitTest, TypingPastTheProductNamesLimitIsToldOncePerCut) {
    QPlainTextEdit* nom = f->txtName[0];
    nom->setPlainText(QString(kLongueurMaxLigne - 2, u'N'));
    nom->setFocus();
    nom->moveCursor(QTextCursor::End);
    ASSERT_EQ(QApplication::focusWidget(), nom);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abcde"));
    EXPECT_EQ(nom->toPlainText().size(), kLongueurMaxLigne);
    EXPECT_TRUE(nom->toPlainText().endsWith(QStringLiteral("Nab")));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const auto m = dialogues().messages[0];
    EXPECT_TRUE(m.texte.contains(QStringLiteral("1000 caractères au plus"))) << m.texte.toStdString();
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur sur saisie"));
    EXPECT_EQ(m.style, vbExclamation);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogues().messages.size(), 1u);

    // Room again, then a new cut: told again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    EXPECT_TRUE(nom->toPlainText().endsWith(QStringLiteral("Nax")));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].titre, m.titre);

    // A paste that is cut is told, each time, in the same box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("123"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(nom->toPlainText().endsWith(QStringLiteral("Na1")));
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_EQ(dialogues().messages[2].titre, m.titre);
    EXPECT_TRUE(dialogues().messages[2].texte.contains(QStringLiteral("1000 caractères au plus")));
}

// Characters typed into the CAS box that no place of its mask takes (a letter, full-width digits
// given by an input method's keyboard, a blank): the box tells at the key, naming the character,
// as its paste tells, with a word that leaves the keys to the box (the digits typed after it go
// in); a key held down against the same refusal is told once, and so is a digit past the box's
// last place. Keys the mask takes (digits, a
// hyphen that moves on to its place) draw no word.
TEST_F(SaisieProduitTest, ACharacterTypedIntoANumberBoxThatItRefusesIsTold) {
    struct Cas {
        QString tape;     // typed, one key a character
        QString texte;    // the box after the keys
        QString refuses;  // the characters named, one word each, in order; "" none
    };
    const Cas cas[] = {
        {QStringLiteral("64a17"), QStringLiteral("6417___-__-_"), QStringLiteral("a")},
        {QStringLiteral("\uFF16\uFF14-17-5"), QStringLiteral("_______-17-5"), QStringLiteral("\uFF16\uFF14")},
        {QStringLiteral("6\u01014"), QStringLiteral("64_____-__-_"), QStringLiteral("\u0101")},
        {QStringLiteral("64 x-17-5"), QStringLiteral("64_____-17-5"), QStringLiteral(" x")},
        {QStringLiteral("6aaaa4"), QStringLiteral("64_____-__-_"), QStringLiteral("a")},
        {QStringLiteral("64-17-5"), QStringLiteral("64_____-17-5"), QString()},
        // A digit more than the box holds.
        {QStringLiteral("12345671289"), QStringLiteral("1234567-12-8"), QStringLiteral("9")},
    };
    // The window's words in DejaVu Sans alone, no other font merged into it: it draws "ā" and
    // no full-width digit.
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setStyleStrategy(QFont::NoFontMerging);
    f->setFont(police);
    MaskedEdit* boite = f->mebCAS_EINECS[0];
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape.toStdString());
        boite->setTextVB(QString());
        boite->setFocus();
        boite->home(false);
        ASSERT_EQ(QApplication::focusWidget(), boite);
        dialogues().messages.clear();
        for (const QChar k : c.tape) {
            if (k.unicode() < 0x7F) QTest::keyClicks(QApplication::focusWidget(), QString(k));
            else QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(k), Qt::NoModifier);
        }
        EXPECT_EQ(QApplication::focusWidget(), boite);
        EXPECT_EQ(boite->Text(), c.texte);
        ASSERT_EQ(dialogues().messages.size(), size_t(c.refuses.size()));
        for (qsizetype i = 0; i < c.refuses.size(); ++i) {
            const MessageEnregistre& m = dialogues().messages[size_t(i)];
            EXPECT_TRUE(m.avis);
            // A character outside the Windows code page is named with its code beside it, by
            // its code alone where the words' font lacks it (not an empty box).
            const QString code = QStringLiteral("U+%1").arg(c.refuses[i].unicode(), 4, 16, QChar(u'0')).toUpper();
            const QString nom = c.refuses[i] == u' '              ? QStringLiteral("espace")
                                : c.refuses[i].unicode() < 0x100 ? QString(c.refuses[i])
                                : c.refuses[i] == QChar(0x0101)  ? QString(c.refuses[i]) + QStringLiteral(" (") + code + u')'
                                                                  : code;
            EXPECT_TRUE(m.texte.contains(QStringLiteral("« ") + nom + QStringLiteral(" »"))) << m.texte.toStdString();
            EXPECT_TRUE(m.texte.contains(QStringLiteral("numéro"))) << m.texte.toStdString();
        }
    }
}

// A hydrate written with a point, put by a look-up or a label file, weighs as written with a
// comma; a formula whose brackets do not pair gives no mass on the label, and is told: at
// once when put by code, when the box is left when typed (not at each key of a group).
TEST_F(SaisieProduitTest, HydrateWithAPointAndABracketWithoutPartner) {
    QLineEdit* formule = f->txtData[0];
    QLineEdit* masse = f->txtData[1];
    const QString crochets = QStringLiteral("Les parenthèses ou les crochets de la formule ne vont pas par paires : "
                                            "aucune masse molaire n'est calculée.\r\nVeuillez vérifier votre saisie.");
    formule->setText(QStringLiteral("CuSO4,5H2O"));
    const QString pentahydrate = masse->text();
    EXPECT_TRUE(pentahydrate.startsWith(QStringLiteral("249,")));
    formule->setText(QStringLiteral("CuSO4.5H2O"));
    EXPECT_EQ(masse->text(), pentahydrate);
    formule->setText(QStringLiteral("NaCl,2KCl,3H2O"));
    EXPECT_EQ(masse->text(), QStringLiteral("261,59"));
    EXPECT_TRUE(dialogues().messages.empty());

    formule->setText(QStringLiteral("OH)2Na"));
    EXPECT_EQ(masse->text(), QString());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, crochets);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Formule chimique"));

    dialogues().messages.clear();
    formule->setFocus();
    taper(formule, QStringLiteral("Ca(OH)2"));
    EXPECT_EQ(masse->text(), QStringLiteral("74,09"));
    EXPECT_TRUE(dialogues().messages.empty());
    taper(formule, QStringLiteral("Ca(OH2"));
    EXPECT_EQ(masse->text(), QString());
    EXPECT_TRUE(dialogues().messages.empty());
    quitter(formule);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, crochets);
}
