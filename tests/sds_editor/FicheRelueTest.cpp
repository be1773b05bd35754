// What the sheet states, through the editor: the values the user gave are published as the
// boxes show them, and read back as they were saved at the next opening.

#include "EditeurFDS.h"
#include "OutilsPdf.h"

#include "DialoguesScriptes.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class FicheRelue : public EditeurFDSTest {
protected:
    // Publishes the sheet from the editor and returns its text, lines joined.
    static QString publier(frmFDS& e) { return Texte_Pdf_Publie(e).simplified(); }
    // Publishes the sheet from the editor and returns its text, line by line.
    static QString Texte_Pdf_Publie(frmFDS& e) {
        e.chkShell->setChecked(false);
        e.cmdPDF->click();
        return Texte_Pdf(Chemin_FDS + QStringLiteral("Fiche.pdf"));
    }
};

}  // namespace

// A REACH number box holding only blanks is no number: the exemption chosen is stated.
TEST_F(FicheRelue, BlanksInTheReachBoxCountAsNoNumber) {
    QString t;
    editer([&](frmFDS& e) {
        e.chkSec3[8]->setChecked(true);
        // The box takes no typing (it shows the label's number): blanks as a label can bring them.
        e.txtSec3[8]->setText(QStringLiteral("   "));
        ASSERT_EQ(e.txtSec3[8]->Text(), QStringLiteral("   "));
        e.optREACHAbsences[0]->setChecked(true);
        e.chkREACHAbsences[0]->setChecked(true);
        t = publier(e);
    });
    EXPECT_TRUE(t.contains(QStringLiteral("Aucun numéro d'enregistrement n'est donné pour cette substance puisqu'elle est "
                                          "exemptée des obligations d'enregistrement conformément au titre II de REACH")))
        << t.toStdString();
}

// The product's name of section 1.1 is the main window's: the box takes no typing, the line
// under it and its button say where the name is changed, and the sheet publishes the name the
// box shows, also after a name stored by an older save that differs from it.
TEST_F(FicheRelue, TheProductNameBoxShowsWhatIsPublishedAndTakesNoTyping) {
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec1_0"), QStringLiteral("Vieux nom")));
    QString t;
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("Acide acétique"));
        // The first page, where the box stands, shows the line.
        e.sstFDS->setCurrentIndex(0);
        const QLabel* note = e.lblEtiquette.size() > 4 ? e.lblEtiquette[4] : nullptr;
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(),
                  QStringLiteral("Le nom du produit vient de l'étiquette : il se modifie dans la fenêtre principale (« Nom du produit : »)."));
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(e.txtSec1[0]->parentWidget()->isAncestorOf(note));
        e.txtSec1[0]->setFocus();
        e.txtSec1[0]->setSelStart(0);
        QTest::keyClicks(e.txtSec1[0], QStringLiteral("Nouveau "));
        EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("Acide acétique"));
        Scripts().messages.clear();
        // A button that opened its stock phrases instead would close them at once.
        frmFDSPhrases::Pilote = [](frmFDSPhrases&) {};
        e.cmdSec1[0]->click();
        frmFDSPhrases::Pilote = nullptr;
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Ces données sont modifiables uniquement à partir de l'interface principale."));
        t = publier(e);
    });
    EXPECT_TRUE(t.contains(QStringLiteral("Nom du produit : Acide acétique"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Vieux nom")));
    // Renamed in the main window: the box follows.
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétique glacial"));
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("Acide acétique glacial")); });
}

// After a load that stopped half way, "Enregistrer" and "Lancer la création PDF" ask as the
// closing does before writing the fields never loaded over the stored ones; No leaves the
// stored sheet and publishes nothing, Yes is asked once.
TEST_F(FicheRelue, SaveAndPublishAfterAnIncompleteLoadAsk) {
    editer([](frmFDS& e) { e.txtSec10[0]->setText(QStringLiteral("Stable")); });
    ASSERT_EQ(stocke(QStringLiteral("Sec10_0")), QStringLiteral("Stable"));
    const QByteArray avant = lireOctets(Chemin_Document_Etiquette());
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    QFile::remove(pdf);
    const QString question = QStringLiteral("La fiche de données de sécurité n'a pas été entièrement chargée.\r\n"
                                            "L'enregistrer remplacerait les données qui n'ont pas été chargées.\r\n"
                                            "Enregistrer quand même ?");
    editer([&](frmFDS& e) {
        // Sections 7 to 16 never loaded.
        e.Chargement_Complet = false;
        e.txtSec10[0]->setText(QString());
        e.chkShell->setChecked(false);
        Scripts().messages.clear();
        Scripts().reponses = {vbNo};
        e.cmdSave->click();
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].texte, question);
        EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), avant);
        Scripts().reponses = {vbNo};
        e.cmdPDF->click();
        ASSERT_EQ(Scripts().messages.size(), 2u);
        EXPECT_EQ(Scripts().messages[1].texte, question);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), avant);
        // The closing asks too (No: nothing written).
        Scripts().reponses = {vbNo};
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec10_0")), QStringLiteral("Stable"));
    editer([&](frmFDS& e) {
        e.Chargement_Complet = false;
        e.txtSec10[0]->setText(QStringLiteral("Stable à 20 °C"));
        Scripts().messages.clear();
        Scripts().reponses = {vbYes};
        e.cmdSave->click();
        EXPECT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(stocke(QStringLiteral("Sec10_0")), QStringLiteral("Stable à 20 °C"));
    });
    // Asked once: the closing saved without asking again.
    EXPECT_EQ(Scripts().messages.size(), 1u);
}

// A field the user empties over its default (built from the main window) is stored so and
// comes back empty at the next opening, and stays out of the sheet; a sheet that never stored
// the field takes the default, as one stored by an older save with the field empty does.
TEST_F(FicheRelue, AFieldEmptiedOverItsDefaultComesBackEmpty) {
    f->txtFabricant->setPlainText(QStringLiteral("Chimie SA"));
    f->txtData[9]->setText(QStringLiteral("80"));
    ListeCoches* reponses = f->lstS[4];
    reponses->setSelected(18, true);  // P330: section 4's ingestion
    const QString premiersSecours = Couper_P3(reponses->List(18));
    struct Cas {
        const char* nom;
        std::function<ZoneTexte*(frmFDS&)> champ;
        QString cle;
        QString defaut;
    };
    const Cas cas[] = {
        {"supplier", [](frmFDS& e) { return e.txtSec1[3]; }, QStringLiteral("Sec1_3"), QStringLiteral("Chimie SA")},
        {"first aid", [](frmFDS& e) { return e.txtSec4[3]; }, QStringLiteral("Sec4_3"), premiersSecours},
        {"boiling point", [](frmFDS& e) { return e.txtSec9[5]; }, QStringLiteral("Sec9_5"), QStringLiteral("80 °C")},
        {"regulation", [](frmFDS& e) { return e.txtSec16[0]; }, QStringLiteral("Sec16_0"),
         QStringLiteral("(CE) N° 1272/2008 du 16 décembre 2008")},
    };
    QString t;
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) {
            ZoneTexte* z = c.champ(e);
            ASSERT_EQ(z->Text(), c.defaut) << c.nom;
            z->setFocus();
            QTest::keyClick(z, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(z, Qt::Key_Delete);
            ASSERT_EQ(z->Text(), QString()) << c.nom;
        }
    });
    for (const Cas& c : cas) {
        EXPECT_EQ(stocke(c.cle), QString()) << c.nom;
        EXPECT_TRUE(stocke(QStringLiteral("Textes vidés")).split(QChar(160)).contains(c.cle)) << c.nom;
    }
    for (int ouverture = 0; ouverture < 2; ++ouverture)
        editer([&](frmFDS& e) {
            for (const Cas& c : cas) EXPECT_EQ(c.champ(e)->Text(), QString()) << c.nom << " " << ouverture;
            if (ouverture == 1) t = publier(e);
        });
    EXPECT_FALSE(t.contains(QStringLiteral("Chimie SA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("80 °C"))) << t.toStdString();
    // Typed again: the field holds its text and is no longer stored as emptied.
    editer([&](frmFDS& e) { e.txtSec1[3]->setText(QStringLiteral("Chimie SARL")); });
    EXPECT_FALSE(stocke(QStringLiteral("Textes vidés")).contains(QStringLiteral("Sec1_3")));
    // An older sheet: the keys stored empty, nothing said of emptied fields: the defaults.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec1_3"), QString()));
    ASSERT_TRUE(SupprimerCleINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Textes vidés")));
    editer([&](frmFDS& e) {
        for (const Cas& c : cas) EXPECT_EQ(c.champ(e)->Text(), c.defaut) << c.nom;
    });
}

// A text reads back as it was saved whatever the field's "NewLine" switch says at the next
// opening: a text on two lines saved as lines, the field then set to run its phrases on in the
// stock-phrase window; a text holding "Ÿ" saved as typed, the field's list then rewritten by a
// new phrase (its switches stay) and its switch then taken away by hand.
TEST_F(FicheRelue, EachTextReadsBackAsSavedWhateverItsSwitchSaysNow) {
    phrases(QStringLiteral("7-2"), QStringLiteral("NewLine"), QStringLiteral("1"));
    const QString deuxLignes = QStringLiteral("Ligne un\r\nLigne deux");
    const QString tapee = QStringLiteral("Livré à L'HA") + QChar(0x178) + QStringLiteral("-LES-ROSES");
    editer([&](frmFDS& e) {
        e.txtSec7[1]->setText(deuxLignes);
        e.txtSec7[2]->setFocus();
        // The letters as the keyboard gives them, "Ÿ" as its text.
        for (const QChar c : tapee) QTest::sendKeyEvent(QTest::Click, e.txtSec7[2], Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(e.txtSec7[2]->Text(), tapee);
    });
    auto phrasesDe = [&](frmFDS& e, int i, const std::function<void(frmFDSPhrases&)>& action) {
        bool ouverte = false;
        frmFDSPhrases::Pilote = [&](frmFDSPhrases& p) {
            ouverte = true;
            action(p);
        };
        e.cmdSec7[size_t(i)]->click();
        frmFDSPhrases::Pilote = nullptr;
        EXPECT_TRUE(ouverte);
    };
    editer([&](frmFDS& e) {
        // 7.1 set to run on: nothing chosen to add, the field as it was.
        phrasesDe(e, 1, [](frmFDSPhrases& p) {
            p.optNewLine[1]->setChecked(true);
            p.cmdOK->click();
        });
        EXPECT_EQ(e.txtSec7[1]->Text(), deuxLignes);
        // 7.2: a phrase archived rewrites its list.
        phrasesDe(e, 2, [](frmFDSPhrases& p) {
            p.txtADDtoLST->setText(QStringLiteral("Stocker au frais"));
            p.cmdADD->click();
        });
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(PhrasesFDS::Fichier(), QStringLiteral("7-1"), QStringLiteral("NewLine")), QStringLiteral("1"));
    EXPECT_EQ(LireINI(PhrasesFDS::Fichier(), QStringLiteral("7-2"), QStringLiteral("NewLine")), QStringLiteral("1"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec7[1]->Text(), deuxLignes);
        EXPECT_EQ(e.txtSec7[2]->Text(), tapee);
    });
    // Both switches back to lines between two openings.
    phrases(QStringLiteral("7-1"), QStringLiteral("NewLine"), QStringLiteral("0"));
    phrases(QStringLiteral("7-2"), QStringLiteral("NewLine"), QString());
    for (int ouverture = 0; ouverture < 2; ++ouverture)
        editer([&](frmFDS& e) {
            EXPECT_EQ(e.txtSec7[1]->Text(), deuxLignes) << ouverture;
            EXPECT_EQ(e.txtSec7[2]->Text(), tapee) << ouverture;
        });
}

// Two lines typed into 3.6 print as two lines, and again after a reopening, whether the field
// runs its phrases on or keeps one per line; the field then shows the two lines. The same for
// 7.1 running its phrases on: the sheet published (a save), then the editor closed (a save that
// leaves the text as stored and records the mode it was stored in). And 3.6 running its
// phrases on, holding the two phrases one after the other (Chr(160) between them, as the
// stock-phrase window puts them) from an opening before: the two lines typed anew over them
// store the same value, read back as lines. Shrunk by the sheet's round-trip property: 3.6 run
// on, two lines typed, its switch turned to lines between the two openings.
TEST_F(FicheRelue, TwoLinesTypedPrintAsTwoLinesAfterAReopening) {
    struct Cas {
        const char* cle;
        const char* mode;
        ZoneTexte* (*champ)(frmFDS&);
        QString avant;
        const char* modeApres = nullptr;  // the switch turned between the two openings
    };
    const Cas cas[] = {{"3-6", "1", [](frmFDS& e) { return e.txtSec3[6]; }, QString()},
                       {"3-6", "0", [](frmFDS& e) { return e.txtSec3[6]; }, QString()},
                       {"7-1", "1", [](frmFDS& e) { return e.txtSec7[1]; }, QString()},
                       {"3-6", "1", [](frmFDS& e) { return e.txtSec3[6]; }, QStringLiteral("Eau 2 %\u00A0Chlorures 1 %")},
                       {"3-6", "1", [](frmFDS& e) { return e.txtSec3[6]; }, QString(), "0"}};
    auto deuxLignes = [](const QString& pdf) {
        return pdf.contains(QStringLiteral("Eau 2 %\nChlorures 1 %")) && !pdf.contains(QStringLiteral("Eau 2 % Chlorures 1 %"));
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + " NewLine=" + c.mode + (c.avant.isEmpty() ? "" : ", a text before") +
                     (c.modeApres ? std::string(", then NewLine=") + c.modeApres : std::string()));
        phrases(QString::fromLatin1(c.cle), QStringLiteral("NewLine"), QString::fromLatin1(c.mode));
        if (!c.avant.isEmpty()) {
            editer([&](frmFDS& e) { c.champ(e)->setText(c.avant); });
            editer([&](frmFDS& e) { ASSERT_EQ(c.champ(e)->Text(), c.avant); });
        }
        editer([&](frmFDS& e) {
            ZoneTexte* champ = c.champ(e);
            champ->setText(QString());
            e.activateWindow();
            QApplication::setActiveWindow(&e);
            for (int i = 0; i < e.sstFDS->count(); ++i)
                if (e.sstFDS->widget(i)->isAncestorOf(champ)) e.sstFDS->setCurrentIndex(i);
            champ->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), champ);
            QTest::keyClicks(champ, QStringLiteral("Eau 2 %"));
            QTest::keyClick(champ, Qt::Key_Return);
            QTest::keyClicks(champ, QStringLiteral("Chlorures 1 %"));
            const QString avant = Texte_Pdf_Publie(e);
            EXPECT_TRUE(deuxLignes(avant)) << avant.toStdString();
        });
        if (c.modeApres) phrases(QString::fromLatin1(c.cle), QStringLiteral("NewLine"), QString::fromLatin1(c.modeApres));
        editer([&](frmFDS& e) {
            EXPECT_EQ(c.champ(e)->Text(), QStringLiteral("Eau 2 %\r\nChlorures 1 %"));
            const QString apres = Texte_Pdf_Publie(e);
            EXPECT_TRUE(deuxLignes(apres)) << apres.toStdString();
        });
    }
}
