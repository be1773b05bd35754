// The editor window: its opening from the main window and closing, the section tree and the
// tabs, F1, the appearance settings (title colours, screen font) and their defaults.
#include "EditeurFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
const QString kFDS = QStringLiteral("FDS");

QString cle(frmFDS& e) { return e.Cle_Noeud(e.tvwSection->currentItem()); }
}  // namespace

class FenetreFDSTest : public EditeurFDSTest {
protected:
    QString reglage(const QString& k) const {
        IniFile::viderCache();
        return LireINI(Fichier_INI, kFDS, k);
    }
};

TEST_F(FenetreFDSTest, OpensFromTheMenuOverTheSavedLabelAndTicksItsEntry) {
    bool vu = false;
    editer([&](frmFDS& e) {
        vu = true;
        EXPECT_TRUE(f->Mnu_FDS->isChecked());
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Elaboration de la fiche de données de sécurité (FDS)"));
        EXPECT_TRUE(e.isModal());
        EXPECT_EQ(e.sstFDS->count(), 25);
        EXPECT_EQ(e.sstFDS->currentIndex(), 0);
        EXPECT_EQ(e.pgbFDS->maximum(), 16);
        EXPECT_EQ(e.pgbFDS->value(), 0);
        // The label was written before the sheet was read.
        EXPECT_TRUE(QFileInfo::exists(cheminEtiquette()));
        // While the editor is open the toolbar button opens nothing more.
        f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("FDS")));
        EXPECT_EQ(frmFDS::instance(), &e);
    });
    EXPECT_TRUE(vu);
    EXPECT_FALSE(f->Mnu_FDS->isChecked());
    EXPECT_EQ(frmFDS::instance(), nullptr);
    // The toolbar button opens it too.
    vu = false;
    frmFDS::Pilote = [&](frmFDS&) { vu = true; };
    f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("FDS")));
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(vu);
}

TEST_F(FenetreFDSTest, TheSectionTreeAndTheTabsFollowEachOther) {
    editer([](frmFDS& e) {
        ASSERT_EQ(e.tvwSection->topLevelItemCount(), 1);
        int noeuds = 0;
        for (QTreeWidgetItemIterator it(e.tvwSection); *it; ++it) ++noeuds;
        EXPECT_EQ(noeuds, 32);
        EXPECT_EQ(e.Noeud(QStringLiteral("K23"))->text(0), e.Noeud(QStringLiteral("Section 16"))->text(0));

        // A group node changes neither the page nor the tree.
        e.sstFDS->setCurrentIndex(3);
        e.setHauteur_Arbre(375);
        e.tvwSection_NodeClick(e.Noeud(QStringLiteral("Section 9")));
        EXPECT_EQ(e.sstFDS->currentIndex(), 3);
        EXPECT_EQ(e.Hauteur_Arbre(), 375);
        // A page node shows its page and drops the tree down; again, folds it.
        e.tvwSection_NodeClick(e.Noeud(QStringLiteral("K10")));
        EXPECT_EQ(e.sstFDS->currentIndex(), 10);
        EXPECT_EQ(e.sstFDS->tabText(10), QStringLiteral("9.1"));
        EXPECT_EQ(e.Hauteur_Arbre(), 5200);
        e.tvwSection_NodeClick(e.Noeud(QStringLiteral("K12")));
        EXPECT_EQ(e.Hauteur_Arbre(), 375);
        // The root drops the tree down.
        e.Noeud(QStringLiteral("Table"))->setExpanded(false);
        EXPECT_EQ(e.Hauteur_Arbre(), 375);
        e.tvwSection_NodeClick(e.Noeud(QStringLiteral("Table")));
        EXPECT_EQ(e.Hauteur_Arbre(), 5600);

        // The tabs select the page's node.
        e.sstFDS->setCurrentIndex(24);
        EXPECT_EQ(cle(e), QStringLiteral("K24"));
        EXPECT_EQ(e.tvwSection->currentItem()->text(0), QStringLiteral("Diffusion par email de la FDS"));
        e.sstFDS->setCurrentIndex(5);
        EXPECT_EQ(cle(e), QStringLiteral("K5"));

        // After a resize the tree shows its root only, selected, one line high.
        e.resize(e.width() - 40, e.height());
        QCoreApplication::processEvents();
        EXPECT_EQ(cle(e), QStringLiteral("Table"));
        EXPECT_EQ(e.Hauteur_Arbre(), 375);
    });
}

TEST_F(FenetreFDSTest, F1OpensTopic5000AndTheLabelWindowComesBack) {
    if (!f->Mnu_Etiquette->isChecked()) f->Mnu_Etiquette_Click();
    ASSERT_TRUE(f->Mnu_Etiquette->isChecked());
    ASSERT_TRUE(frmEtiquette::estCharge());
    editer([&](frmFDS& e) {
        EXPECT_FALSE(frmEtiquette::instance()->isVisible());
        e.txtSec4[1]->setFocus();
        QTest::keyClick(e.txtSec4[1], Qt::Key_F1);
        EXPECT_EQ(topics_, std::vector<int>{5000});
    });
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

TEST_F(FenetreFDSTest, WithoutSettingsTheAppearanceHasItsDefaults) {
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.sldFont->value(), 8);
        EXPECT_EQ(reglage(QStringLiteral("FontSize")), QStringLiteral("8"));
        EXPECT_EQ(e.txtSec4[0]->font().pointSize(), 8);
        EXPECT_EQ(e.txtSec4[0]->font().family(), QStringLiteral("Tahoma"));
        EXPECT_FALSE(e.chkShell->isChecked());
        EXPECT_TRUE(e.optShell[1]->isChecked());
        const int attendues[5] = {15785140, 15785140, 16777215, 14803425, 16711680};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(e.Couleur_Echantillon(k), attendues[k]) << k;
        EXPECT_TRUE(e.optColorFondTitre[0]->isChecked());
        EXPECT_TRUE(e.optColorFondTitre[2]->isChecked());
        EXPECT_EQ(e.lblSec5[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    });
}

TEST_F(FenetreFDSTest, StoredSettingsOutOfRangeTakeTheirDefaults) {
    struct Cas {
        const char* taille;
        int attendue;
        const char* pleinePage;
        bool pageEntiere;
        const char* option;
        int optionAttendue;
        const char* couleur;
        int couleurAttendue;
    } cas[] = {
        {"0", 8, "1", true, "7", 0, "abc", 15785140},
        {"999", 8, "1.0", true, "3", 3, "-5", 15785140},
        {"abc", 8, "2", false, "1", 1, "255", 255},
        {"12", 12, "", false, "", 0, "", 15785140},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(EcrireINI(Fichier_INI, kFDS, QStringLiteral("FontSize"), QString::fromUtf8(c.taille)));
        ASSERT_TRUE(EcrireINI(Fichier_INI, kFDS, QStringLiteral("FullPage"), QString::fromUtf8(c.pleinePage)));
        ASSERT_TRUE(EcrireINI(Fichier_INI, kFDS, QStringLiteral("OptColorFondTitre"), QString::fromUtf8(c.option)));
        ASSERT_TRUE(EcrireINI(Fichier_INI, kFDS, QStringLiteral("ColorFondTitre0"), QString::fromUtf8(c.couleur)));
        frmFDS::Pilote = [&](frmFDS& e) {
            EXPECT_EQ(e.sldFont->value(), c.attendue) << c.taille;
            EXPECT_EQ(e.optShell[0]->isChecked(), c.pageEntiere) << c.pleinePage;
            EXPECT_TRUE(e.optColorFondTitre[size_t(c.optionAttendue)]->isChecked()) << c.option;
            EXPECT_EQ(e.Couleur_Echantillon(0), c.couleurAttendue) << c.couleur;
            frmFDS::unload();  // no closing save: the next case keeps its own settings
        };
        f->Mnu_FDS_Click();
        frmFDS::Pilote = nullptr;
    }
}

TEST_F(FenetreFDSTest, SwatchesAndTheFontSliderStoreEachChoiceAtOnce) {
    editer([&](frmFDS& e) {
        // Swatch 1, cancelled: its option is chosen all the same.
        dialogues().couleurs.push_back(QColor());
        e.imgColorFondTitre[1]->Click();
        EXPECT_TRUE(e.optColorFondTitre[1]->isChecked());
        EXPECT_EQ(reglage(QStringLiteral("OptColorFondTitre")), QStringLiteral("1"));
        EXPECT_EQ(e.Couleur_Echantillon(1), 15785140);
        // Swatch 4: no option; the sub-section titles and the inner tabs take the colour.
        dialogues().couleurs.push_back(QColor(200, 0, 0));
        e.imgColorFondTitre[4]->Click();
        EXPECT_EQ(reglage(QStringLiteral("ColorFondTitre4")), QString::number(200));
        EXPECT_EQ(reglage(QStringLiteral("OptColorFondTitre")), QStringLiteral("1"));
        EXPECT_EQ(e.lblSec12[3]->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        EXPECT_EQ(e.sstVLEVME->tabBar()->tabTextColor(1), QColor(200, 0, 0));
        // Option 3 of the interlines chosen last: stored apart, the titles' option 1 kept.
        e.optColorFondTitre[3]->setChecked(true);
        EXPECT_EQ(reglage(QStringLiteral("OptColorInterlignes")), QStringLiteral("3"));
        EXPECT_EQ(reglage(QStringLiteral("OptColorFondTitre")), QStringLiteral("1"));
        // The slider: every multi-line field of the listed arrays, not the single-line ones.
        e.sldFont->setValue(12);
        EXPECT_EQ(reglage(QStringLiteral("FontSize")), QStringLiteral("12"));
        EXPECT_EQ(e.txtSec16[6]->font().pointSize(), 12);
        EXPECT_NE(e.txtSec16[2]->font().pointSize(), 12);
        EXPECT_NE(e.txtSec9[0]->font().pointSize(), 12);
    });
    editer([](frmFDS& e) {
        EXPECT_TRUE(e.optColorFondTitre[3]->isChecked());
        EXPECT_TRUE(e.optColorFondTitre[1]->isChecked());
        EXPECT_EQ(e.Couleur_Echantillon(4), 200);
        EXPECT_EQ(e.sldFont->value(), 12);
    });
}

TEST_F(FenetreFDSTest, TheProtectedButtonsAnswerWithTheNotice) {
    // A button that opened its stock phrases instead would close them at once.
    frmFDSPhrases::Pilote = [](frmFDSPhrases&) {};
    editer([&](frmFDS& e) {
        // Every field of section 2 built from the label at each opening (its statements too:
        // phrases added there would be gone at the next opening).
        const std::pair<int, int> proteges[] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}, {2, 6}, {2, 7}, {15, 5}};
        for (const auto& [n, i] : proteges) {
            Scripts().messages.clear();
            e.cmdSec(n)[size_t(i)]->click();
            ASSERT_EQ(Scripts().messages.size(), 1u) << n << "-" << i;
            EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Ces données sont modifiables uniquement à partir de l'interface principale."));
            EXPECT_EQ(Scripts().messages[0].icone(), vbInformation);
        }
        EXPECT_EQ(e.cmdSec2[0]->text(), QStringLiteral("Classification CLP de la substance"));
        EXPECT_FALSE(frmFDS::Bouton_Protege(e.cmdSec2[4]));
    });
}

TEST_F(FenetreFDSTest, ClosingAfterAnIncompleteLoadAsksBeforeSaving) {
    editer([](frmFDS&) {});
    const QByteArray avant = lireOctets(Chemin_Document_Etiquette());
    dialogues().reponses = {vbNo};
    editer([](frmFDS& e) {
        e.Chargement_Complet = false;
        e.txtSec10[0]->setText(QStringLiteral("non chargé"));
    });
    EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), avant);
    EXPECT_FALSE(f->Mnu_FDS->isChecked());
}

TEST_F(FenetreFDSTest, TheModalWindowClosesByItsButtonAndSaves) {
    // The program's own path: the window's event loop, closed as by its close button.
    QTimer::singleShot(0, [] {
        frmFDS* e = frmFDS::instance();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->windowState() & Qt::WindowMaximized);
        e->txtSec11[1]->setText(QStringLiteral("DL50 orale rat : 3310 mg/kg"));
        e->close();
    });
    // Should the close be refused, the loop still ends (the test then fails on the checks).
    // The timer belongs to this test: it ends with it and never closes a later test's window.
    QTimer secours;
    secours.setSingleShot(true);
    QObject::connect(&secours, &QTimer::timeout, [] {
        if (frmFDS* e = frmFDS::instance()) e->done(0);
    });
    secours.start(5000);
    f->Mnu_FDS_Click();
    EXPECT_EQ(frmFDS::instance(), nullptr);
    EXPECT_FALSE(f->Mnu_FDS->isChecked());
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec11_1")), QStringLiteral("DL50 orale rat : 3310 mg/kg"));
}
