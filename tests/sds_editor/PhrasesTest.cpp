// The stock phrases of a field: the window opened by the field's button, archiving, taking
// out, erasing, choosing and handing phrases over, and the file "lstPhrase.fds" behind them.
#include "DisquePlein.h"
#include "EditeurFDS.h"
#include "Communs.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {


int position(const ListeCoches* l, const QString& texte) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->List(k) == texte) return k;
    return -1;
}
}  // namespace

class PhrasesTest : public EditeurFDSTest {
protected:
    // Opens the editor, then the stock phrases of field n-i through its button.
    void phrasesDe(int n, int i, const std::function<void(frmFDS&, frmFDSPhrases&)>& action,
                   const std::function<void(frmFDS&)>& avant = {}) {
        editer([&](frmFDS& e) {
            if (avant) avant(e);
            bool ouverte = false;
            frmFDSPhrases::Pilote = [&](frmFDSPhrases& p) {
                ouverte = true;
                action(e, p);
            };
            // A click on a property's frame opens the same window as its button.
            if (n == 9) QTest::mouseClick(e.fraSec9[size_t(i)], Qt::LeftButton, {}, QPoint(3, 3));
            else e.cmdSec(n)[size_t(i)]->click();
            frmFDSPhrases::Pilote = nullptr;
            EXPECT_TRUE(ouverte) << n << "-" << i;
            if (apres) apres(e);
        });
    }
    QString lu(const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(PhrasesFDS::Fichier(), section, cle);
    }
    void stocker(const QString& section, const QStringList& liste) {
        ASSERT_TRUE(PhrasesFDS::Reecrire(section, liste, true));
    }
    std::function<void(frmFDS&)> apres;
};

TEST_F(PhrasesTest, NewPhrasesAreArchivedFirstWithoutBracketsOrLineBreaks) {
    stocker(QStringLiteral("4-0"), {QStringLiteral("Ancienne"), QStringLiteral("Eau")});
    phrasesDe(4, 0, [&](frmFDS&, frmFDSPhrases& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Phrases types à ajouter pour \"Procédure à suivre en cas d'inhalation\""));
        p.txtADDtoLST->setText(QStringLiteral("a [b]\r\nc\r\nc\r\nEau\r\neau"));
        p.cmdADD->click();
        // "Eau" is there already (exact comparison); "eau" is another phrase; two equal new lines both go.
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("La phrase :\r\nEau\r\nest déjà dans la liste.\r\nElle ne sera donc pas rajoutée."));
        EXPECT_EQ(items(p.lstFDSPhrases[1]), (QStringList{QStringLiteral("a (b)"), QStringLiteral("c"), QStringLiteral("c"),
                                                          QStringLiteral("eau"), QStringLiteral("Ancienne"), QStringLiteral("Eau")}));
        EXPECT_EQ(p.txtADDtoLST->Text(), QString());
        // One phrase over several lines.
        p.optTypeAjout[1]->setChecked(true);
        p.txtADDtoLST->setText(QStringLiteral(" x \r\n  y\r\nz "));
        p.cmdADD->click();
        EXPECT_EQ(p.lstFDSPhrases[1]->List(0), QStringLiteral("x") + S160 + QStringLiteral("y") + S160 + QStringLiteral("z"));
        // Only line breaks and blanks: nothing happens.
        IniFile::viderCache();
        const quint64 ecritures = IniFile::ecrituresDisque();
        p.txtADDtoLST->setText(QStringLiteral("\r\n \r\n\r\n"));
        p.cmdADD->click();
        EXPECT_EQ(IniFile::ecrituresDisque(), ecritures);
        EXPECT_EQ(p.lstFDSPhrases[1]->ListCount(), 7);
        p.txtADDtoLST->setText(QString());
    });
    EXPECT_EQ(lu(QStringLiteral("4-0"), QStringLiteral("NbrPhrases")), QStringLiteral("7"));
    EXPECT_EQ(lu(QStringLiteral("4-0"), QStringLiteral("Phrases_2")), QStringLiteral("a (b)"));
    EXPECT_EQ(lu(QStringLiteral("4-0"), QStringLiteral("Phrases_7")), QStringLiteral("Eau"));
    // The other fields' sections are untouched.
    EXPECT_EQ(lu(QStringLiteral("4-1"), QStringLiteral("NbrPhrases")), QStringLiteral("2"));
}

TEST_F(PhrasesTest, OpeningTicksThePhrasesTheFieldHolds) {
    stocker(QStringLiteral("4-2"), {QStringLiteral("Rincer"), QStringLiteral("Consulter"), QStringLiteral("Ne pas frotter"),
                                    QStringLiteral("Avec") + S160 + QStringLiteral("séparateur")});
    phrasesDe(4, 2,
              [](frmFDS&, frmFDSPhrases& p) {
                  EXPECT_EQ(items(p.lstADDToFDS), (QStringList{QStringLiteral("Consulter"), QStringLiteral("Rincer")}));
                  EXPECT_TRUE(p.lstFDSPhrases[1]->Selected(position(p.lstFDSPhrases[1], QStringLiteral("Rincer"))));
                  EXPECT_FALSE(p.lstFDSPhrases[0]->Selected(position(p.lstFDSPhrases[0], QStringLiteral("Ne pas frotter"))));
                  EXPECT_EQ(p.lstFDSPhrases[0]->ListIndex(), -1);
                  EXPECT_TRUE(p.lstFDSPhrases[0]->isVisibleTo(&p));
                  EXPECT_FALSE(p.lstFDSPhrases[1]->isVisibleTo(&p));
                  p.lstADDToFDS->Clear();
                  for (ListeCoches* l : p.lstFDSPhrases)
                      for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
                  p.lstADDToFDS->Clear();
              },
              [](frmFDS& e) { e.txtSec4[2]->setText(QStringLiteral("  CONSULTER \r\n rincer") + S160 + QStringLiteral("ne pas frott")); });
    EXPECT_EQ(lu(QStringLiteral("4-2"), QStringLiteral("FDS Phrases checked")), QStringLiteral("0"));
}

TEST_F(PhrasesTest, HandingOverAddsOrReplacesOnLinesOrInARow) {
    stocker(QStringLiteral("7-1"), {QStringLiteral("A"), QStringLiteral("B")});
    struct Cas {
        int mode;       // optNewLine 2 replace, 3 add
        int layout;     // optNewLine 0 per line, 1 run on
        bool choisir;
        QString attendu;
    } cas[] = {
        {3, 0, true, QStringLiteral("X \r\nA \r\nB")},
        {3, 1, true, QStringLiteral("X") + S160 + QStringLiteral("A") + S160 + QStringLiteral("B")},
        {2, 0, true, QStringLiteral("A \r\nB")},
        {2, 1, true, QStringLiteral("A") + S160 + QStringLiteral("B")},
        {2, 0, false, QString()},
    };
    for (const Cas& c : cas) {
        apres = [&](frmFDS& e) {
            EXPECT_EQ(e.txtSec7[1]->Text(), c.attendu) << c.mode << c.layout;
            EXPECT_EQ(e.txtSec7[1]->SelStart(), int(c.attendu.size()));
        };
        phrasesDe(7, 1,
                  [&](frmFDS&, frmFDSPhrases& p) {
                      p.cmdUnchecked->click();
                      if (c.choisir) {
                          p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("A")), true);
                          p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("B")), true);
                      }
                      p.optNewLine[size_t(c.mode)]->setChecked(true);
                      p.optNewLine[size_t(c.layout)]->setChecked(true);
                      p.cmdOK->click();
                      EXPECT_FALSE(p.isVisible());
                  },
                  [](frmFDS& e) { e.txtSec7[1]->setText(QStringLiteral("X")); });
        EXPECT_EQ(lu(QStringLiteral("7-1"), QStringLiteral("AddNewLine")), QString::number(c.mode));
        EXPECT_EQ(lu(QStringLiteral("7-1"), QStringLiteral("NewLine")), QString::number(c.layout));
    }
    apres = nullptr;
    // Replacing with nothing chosen emptied the field, and the save stored it so.
    EXPECT_EQ(stocke(QStringLiteral("Sec7_1")), QString());
}

TEST_F(PhrasesTest, PhrasesTakenOutAreNeverLostByClosing) {
    stocker(QStringLiteral("13-0"), {QStringLiteral("Incinérer"), QStringLiteral("Recycler")});
    // Cancel keeps the window; Yes archives the edited text again.
    dialogues().reponses = {vbCancel, vbYes};
    phrasesDe(13, 0, [&](frmFDS&, frmFDSPhrases& p) {
        frmFDSPhrases::Liste_Cliquee = 0;
        p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("Recycler")), true);
        p.cmdEDIT->click();
        EXPECT_EQ(p.txtADDtoLST->Text(), QStringLiteral("Recycler"));
        EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("NbrPhrases")), QStringLiteral("1"));
        p.txtADDtoLST->setText(QStringLiteral("Recycler les emballages"));
        p.close();
        EXPECT_TRUE(p.isVisible());
        p.close();
        EXPECT_FALSE(p.isVisible());
    });
    EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("NbrPhrases")), QStringLiteral("2"));
    EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("Phrases_1")), QStringLiteral("Recycler les emballages"));
    // No gives the text up knowingly; the field is unchanged and no switch is written.
    dialogues().reponses = {vbNo};
    phrasesDe(13, 0, [&](frmFDS& e, frmFDSPhrases& p) {
        frmFDSPhrases::Liste_Cliquee = 1;
        p.lstFDSPhrases[1]->setSelected(0, true);
        p.cmdEDIT->click();
        p.close();
        EXPECT_EQ(e.txtSec13[0]->Text(), QString());
    });
    EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("NbrPhrases")), QStringLiteral("1"));
    EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("NewLine")), QString());
    EXPECT_EQ(lu(QStringLiteral("13-0"), QStringLiteral("AddNewLine")), QString());
    // Nothing ticked: the notice.
    phrasesDe(13, 0, [&](frmFDS&, frmFDSPhrases& p) {
        Scripts().messages.clear();
        p.cmdEDIT->click();
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Sélectionner une phrase pour pouvoir la modifier."));
    });
}

TEST_F(PhrasesTest, ErasingRemovesExactlyThePhraseTicked) {
    stocker(QStringLiteral("5-0"), {QStringLiteral("Eau"), QStringLiteral("EAU"), QStringLiteral("Mousse")});
    dialogues().reponses = {vbYes};
    phrasesDe(5, 0, [&](frmFDS&, frmFDSPhrases& p) {
        p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("EAU")), true);
        p.cmdErase->click();
        EXPECT_EQ(items(p.lstFDSPhrases[1]), (QStringList{QStringLiteral("Eau"), QStringLiteral("Mousse")}));
        EXPECT_EQ(p.lstADDToFDS->ListCount(), 0);
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Suppression de phrases FDS"));
        // Tick all, then the order of the chosen phrases.
        p.chkSorted->setCheckState(Qt::Checked);
        p.cmdChecked->click();
        EXPECT_EQ(items(p.lstADDToFDS), (QStringList{QStringLiteral("Eau"), QStringLiteral("Mousse")}));
        p.lstADDToFDS->setListIndex(1);
        p.cmdUp->click();
        EXPECT_EQ(items(p.lstADDToFDS), (QStringList{QStringLiteral("Mousse"), QStringLiteral("Eau")}));
        p.cmdUp->click();
        EXPECT_EQ(p.lstADDToFDS->ListIndex(), 0);
        p.lstADDToFDS->Clear();
        QTest::keyClick(p.lstADDToFDS, Qt::Key_F1);
    });
    EXPECT_EQ(topics_, std::vector<int>{5100});
    EXPECT_EQ(lu(QStringLiteral("5-0"), QStringLiteral("NbrPhrases")), QStringLiteral("2"));
    EXPECT_EQ(lu(QStringLiteral("5-0"), QStringLiteral("FDS Phrases checked")), QStringLiteral("1"));
}

TEST_F(PhrasesTest, ADamagedCountAndAMissingFile) {
    QFile::remove(PhrasesFDS::Fichier());
    phrasesDe(9, 7, [&](frmFDS&, frmFDSPhrases& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Phrases types à ajouter pour \"Point d'éclair\""));
        EXPECT_EQ(p.SectionFDS, QStringLiteral("9-7"));
        EXPECT_EQ(p.lstFDSPhrases[0]->ListCount(), 0);
        EXPECT_TRUE(p.optNewLine[0]->isChecked());
        EXPECT_TRUE(p.optNewLine[3]->isChecked());
    });
    EXPECT_EQ(lu(QStringLiteral("9-7"), QStringLiteral("FDS Phrases checked")), QStringLiteral("0"));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("NbrPhrases"), QStringLiteral("abc")));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("Phrases_1"), QStringLiteral("un")));
    EXPECT_TRUE(PhrasesFDS::Lire(QStringLiteral("1-1")).isEmpty());
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("NbrPhrases"), QStringLiteral("99999")));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("Phrases_3"), QStringLiteral("trois")));
    EXPECT_EQ(PhrasesFDS::Lire(QStringLiteral("1-1")), (QStringList{QStringLiteral("un"), QString(), QStringLiteral("trois")}));
    // A far key and a huge count: a key no list can reach (beyond the format's 16-bit count)
    // makes no empty phrases up to it; one within the count is read, the list bounded.
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("NbrPhrases"), QStringLiteral("2000000000")));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("Phrases_1999999999"), QStringLiteral("loin")));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("Phrases_32768"), QStringLiteral("loin")));
    EXPECT_EQ(PhrasesFDS::Lire(QStringLiteral("1-1")), (QStringList{QStringLiteral("un"), QString(), QStringLiteral("trois")}));
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("Phrases_32767"), QStringLiteral("dernière")));
    const QStringList pleine = PhrasesFDS::Lire(QStringLiteral("1-1"));
    ASSERT_EQ(pleine.size(), 32767);
    EXPECT_EQ(pleine.back(), QStringLiteral("dernière"));
    // A key beyond a count that is not damaged: the count holds, a missing key inside it is an
    // empty phrase.
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), QStringLiteral("1-1"), QStringLiteral("NbrPhrases"), QStringLiteral("2")));
    EXPECT_EQ(PhrasesFDS::Lire(QStringLiteral("1-1")), (QStringList{QStringLiteral("un"), QString()}));

    // Keys of other case, leading zeros, blanks, a repeated key and a repeated section: each
    // phrase is what a look-up of its own key gives.
    QFile f(PhrasesFDS::Fichier());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[2-2]\r\nNbrPhrases=6\r\nPHRASES_2=deux\r\nPhrases_01=zero un\r\n Phrases_3 = trois \r\n"
            "Phrases_3=encore\r\nPhrases_+4=plus\r\nPhrases_6=six\r\n[2-2]\r\nPhrases_1=autre section\r\n");
    f.close();
    IniFile::viderCache();
    QStringList attendues;
    for (int k = 1; k <= 6; ++k) attendues << IniFile::lire(PhrasesFDS::Fichier(), QStringLiteral("2-2"), PhrasesFDS::Cle_Phrase(k));
    EXPECT_EQ(attendues, (QStringList{QString(), QStringLiteral("deux"), QStringLiteral("trois"), QString(), QString(), QStringLiteral("six")}));
    EXPECT_EQ(PhrasesFDS::Lire(QStringLiteral("2-2")), attendues);
}

TEST_F(PhrasesTest, AFailedWriteIsReportedAndTheWindowKeepsItsLists) {
    stocker(QStringLiteral("6-0"), {QStringLiteral("Evacuer la zone")});
    const QString fichier = PhrasesFDS::Fichier();
    phrasesDe(6, 0, [&](frmFDS&, frmFDSPhrases& p) {
        const QByteArray avant = lireOctets(fichier);
        ASSERT_TRUE(QFile::setPermissions(fichier, QFileDevice::ReadOwner));
        Scripts().messages.clear();
        p.txtADDtoLST->setText(QStringLiteral("Porter un appareil respiratoire"));
        p.cmdADD->click();
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
        EXPECT_EQ(lireOctets(fichier), avant);
        EXPECT_EQ(items(p.lstFDSPhrases[1]), (QStringList{QStringLiteral("Porter un appareil respiratoire"), QStringLiteral("Evacuer la zone")}));
        EXPECT_EQ(p.txtADDtoLST->Text(), QStringLiteral("Porter un appareil respiratoire"));
        // With the file writable again the next change stores the whole list, in one write.
        QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IniFile::viderCache();
        const quint64 ecritures = IniFile::ecrituresDisque();
        p.txtADDtoLST->setText(QStringLiteral("Ventiler"));
        p.cmdADD->click();
        EXPECT_EQ(IniFile::ecrituresDisque() - ecritures, 1u);
    });
    EXPECT_EQ(lu(QStringLiteral("6-0"), QStringLiteral("NbrPhrases")), QStringLiteral("3"));
}

TEST_F(PhrasesTest, SwitchesThatCannotBeWrittenAreToldAndThePhrasesStillHandedOver) {
    stocker(QStringLiteral("7-1"), {QStringLiteral("A"), QStringLiteral("B")});
    const QString fichier = PhrasesFDS::Fichier();
    const QString message = QStringLiteral("Les réglages des phrases types n'ont pas pu être enregistrés dans le fichier :\r\n") + fichier;
    apres = [](frmFDS& e) { EXPECT_EQ(e.txtSec7[1]->Text(), QStringLiteral("A")); };
    phrasesDe(7, 1, [&](frmFDS&, frmFDSPhrases& p) {
        const QByteArray avant = lireOctets(fichier);
        Scripts().messages.clear();
        {
            // A full disk, for the superuser too.
            DisquePlein plein(16);
            // The sort switch, then the mode and the layout of the handing over (one message).
            p.chkSorted->click();
            ASSERT_EQ(Scripts().messages.size(), 1u);
            EXPECT_TRUE(Scripts().messages[0].texte.startsWith(message)) << Scripts().messages[0].texte.toStdString();
            EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
            p.cmdUnchecked->click();
            p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("A")), true);
            p.optNewLine[2]->setChecked(true);
            p.optNewLine[1]->setChecked(true);
            p.cmdOK->click();
            ASSERT_EQ(Scripts().messages.size(), 2u);
            EXPECT_TRUE(Scripts().messages[1].texte.startsWith(message));
        }
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(lireOctets(fichier), avant);
    });
    apres = nullptr;
}

TEST_F(PhrasesTest, TheAlphabeticalListReadsInFrenchOrder) {
    stocker(QStringLiteral("7-1"), {QStringLiteral("Zinc"), QStringLiteral("éther"), QStringLiteral("acide"), QStringLiteral("Éthanol")});
    phrasesDe(7, 1, [&](frmFDS&, frmFDSPhrases& p) {
        // Letters first, case and accents aside; the other list keeps the stored order.
        EXPECT_EQ(items(p.lstFDSPhrases[0]), (QStringList{QStringLiteral("acide"), QStringLiteral("Éthanol"), QStringLiteral("éther"),
                                                          QStringLiteral("Zinc")}));
        EXPECT_EQ(items(p.lstFDSPhrases[1]), (QStringList{QStringLiteral("Zinc"), QStringLiteral("éther"), QStringLiteral("acide"),
                                                          QStringLiteral("Éthanol")}));
        // A new phrase takes its place in that order.
        p.txtADDtoLST->setText(QStringLiteral("Ester"));
        p.cmdADD->click();
        EXPECT_EQ(items(p.lstFDSPhrases[0]), (QStringList{QStringLiteral("acide"), QStringLiteral("Ester"), QStringLiteral("Éthanol"),
                                                          QStringLiteral("éther"), QStringLiteral("Zinc")}));
        EXPECT_EQ(position(p.lstFDSPhrases[1], QStringLiteral("Ester")), 0);
    });
}

// The phrases a field holds come ticked at the opening; handing over in add mode (the default)
// writes only what the user chose this time, by "OK" as by "Oui" at the closing, and a window
// closed with nothing chosen asks nothing and leaves the field as it is.
TEST_F(PhrasesTest, AddingHandsOverOnlyThePhrasesChosenThisTime) {
    stocker(QStringLiteral("4-2"), {QStringLiteral("Rincer"), QStringLiteral("Consulter"), QStringLiteral("Ne pas frotter")});
    const QString champ = QStringLiteral("Rincer \r\nConsulter");
    struct Cas {
        const char* nom;
        bool choisir;      // "Ne pas frotter" ticked by the user
        bool parOK;        // handed over by OK, else by closing the window
        QString attendu;
    } cas[] = {
        {"OK", true, true, champ + QStringLiteral(" \r\nNe pas frotter")},
        {"closing, Oui", true, false, champ + QStringLiteral(" \r\nNe pas frotter")},
        {"OK, nothing chosen", false, true, champ},
        {"closing, nothing chosen", false, false, champ},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Scripts().messages.clear();
        Scripts().reponses = {vbYes};
        apres = [&](frmFDS& e) { EXPECT_EQ(e.txtSec4[2]->Text(), c.attendu); };
        phrasesDe(4, 2,
                  [&](frmFDS&, frmFDSPhrases& p) {
                      ASSERT_TRUE(p.optNewLine[3]->isChecked());
                      EXPECT_EQ(items(p.lstADDToFDS), (QStringList{QStringLiteral("Rincer"), QStringLiteral("Consulter")}));
                      if (c.choisir) p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("Ne pas frotter")), true);
                      if (c.parOK) p.cmdOK->click();
                  },
                  [&](frmFDS& e) { e.txtSec4[2]->setText(champ); });
        // The question at the closing only when something chosen waits.
        EXPECT_EQ(Scripts().messages.size(), size_t(!c.parOK && c.choisir ? 1 : 0));
        Scripts().reponses.clear();
    }
    apres = nullptr;
}

// The replace mode chosen, the window closed by its close button: the field holds a stock phrase
// and a line the user typed. Nothing else chosen: no question, the field as it was. A phrase
// chosen: the question, whose "Oui" adds it after the field's lines (the typed line stays),
// "Non" leaves the field as it was. Only "OK" replaces.
TEST_F(PhrasesTest, ClosingInTheReplaceModeAddsWhatWasChosenAndKeepsTheLinesTyped) {
    stocker(QStringLiteral("4-2"), {QStringLiteral("Rincer"), QStringLiteral("Consulter"), QStringLiteral("Ne pas frotter")});
    const QString champ = QStringLiteral("Rincer \r\nEau tiède pendant 15 minutes");
    const QString kQuestion = QStringLiteral("Des phrases sélectionnées sont en attente d'être ajoutées à la FDS.\r\n"
                                             "Voulez-vous les rajouter maintenant ?");
    struct Cas {
        const char* nom;
        bool choisir;  // "Ne pas frotter" ticked by the user
        int reponse;   // the answer to the closing's question (0: none asked)
        QString attendu;
    } cas[] = {
        {"nothing chosen", false, 0, champ},
        {"a phrase chosen, Oui", true, vbYes, champ + QStringLiteral(" \r\nNe pas frotter")},
        {"a phrase chosen, Non", true, vbNo, champ},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Scripts().messages.clear();
        if (c.reponse) Scripts().reponses = {c.reponse};
        apres = [&](frmFDS& e) { EXPECT_EQ(e.txtSec4[2]->Text(), c.attendu); };
        phrasesDe(4, 2,
                  [&](frmFDS&, frmFDSPhrases& p) {
                      p.activateWindow();
                      QTest::mouseClick(p.optNewLine[2], Qt::LeftButton, {}, QPoint(6, p.optNewLine[2]->height() / 2));
                      ASSERT_TRUE(p.optNewLine[2]->isChecked());
                      EXPECT_EQ(items(p.lstADDToFDS), QStringList{QStringLiteral("Rincer")});
                      if (c.choisir) p.lstFDSPhrases[0]->setSelected(position(p.lstFDSPhrases[0], QStringLiteral("Ne pas frotter")), true);
                      p.close();
                      EXPECT_FALSE(p.isVisible());
                  },
                  [&](frmFDS& e) { e.txtSec4[2]->setText(champ); });
        std::vector<QString> attendues;
        if (c.reponse) attendues.push_back(kQuestion);
        EXPECT_EQ(Scripts().textes(), attendues);
        EXPECT_TRUE(Scripts().reponses.empty());
        Scripts().reponses.clear();
    }
    apres = nullptr;
}

// A phrase archived while others are chosen: the chosen ones keep their ticks and the order in
// which the user put them, and are handed over in that order.
TEST_F(PhrasesTest, ArchivingANewPhraseKeepsTheChosenOnesInTheirOrder) {
    QStringList stock;
    for (int k = 1; k <= 12; ++k) stock << QStringLiteral("Phrase %1").arg(k, 2, 10, QLatin1Char('0'));
    stocker(QStringLiteral("7-1"), stock);
    apres = [&](frmFDS& e) {
        EXPECT_EQ(e.txtSec7[1]->Text(), QStringLiteral("Phrase 11 \r\nPhrase 03 \r\nPhrase 02"));
    };
    phrasesDe(7, 1, [&](frmFDS&, frmFDSPhrases& p) {
        ListeCoches* l = p.lstFDSPhrases[0];
        for (const char* t : {"Phrase 11", "Phrase 02", "Phrase 03"}) l->setSelected(position(l, QString::fromLatin1(t)), true);
        // "Phrase 03" moved up above "Phrase 02".
        p.lstADDToFDS->setListIndex(2);
        p.cmdUp->click();
        const QStringList ordre{QStringLiteral("Phrase 11"), QStringLiteral("Phrase 03"), QStringLiteral("Phrase 02")};
        ASSERT_EQ(items(p.lstADDToFDS), ordre);
        p.txtADDtoLST->setFocus();
        QTest::keyClicks(p.txtADDtoLST, QStringLiteral("Phrase 00"));
        p.cmdADD->click();
        EXPECT_EQ(items(p.lstADDToFDS), ordre);
        for (const QString& t : ordre) EXPECT_TRUE(l->Selected(position(l, t))) << t.toStdString();
        EXPECT_FALSE(l->Selected(position(l, QStringLiteral("Phrase 00"))));
        p.cmdOK->click();
    }, [](frmFDS& e) { e.txtSec7[1]->setText(QString()); });
    apres = nullptr;
}
