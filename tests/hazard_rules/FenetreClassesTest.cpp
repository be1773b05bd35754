// The class rules on the real main window: ticks in tvwClasses, the statement lists, the
// pictogram rows, the signal word and the GHS/EU switch, through the window's own handlers.

#include "FenetreKordavin.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Systeme_SGH.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <iterator>

class FenetreClasses : public FenetreKordavinTest {
protected:
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& o) {
            questions.push_back(q);
            return o.value(reponse);
        };
        f = demarrer();
        ASSERT_FALSE(HasFailure());
        Reinitialiser_Variantes();
        Etiquette_Prete = true;
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        FenetreKordavinTest::TearDown();
    }
    // The user's click on the check box of the node of a class code.
    void cliquer(const QString& code, bool coche) {
        const int n = Numero_Noeud_Classe(code);
        ASSERT_NE(n, 0);
        f->tvwClasses->Node(n)->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    }
    int itemDuCode(int liste, const QString& code) { return int(Codes_Liste(liste).indexOf(code)); }

    frmKordavin* f = nullptr;
    std::vector<QString> questions;
    int reponse = 0;
};

TEST_F(FenetreClasses, TheTreeIsBuiltWithItsNodes) {
    ASSERT_EQ(f->tvwClasses->NodeCount(), kNombreNoeuds);
    EXPECT_EQ(f->tvwClasses->Key(28), QStringLiteral("Noeud1_6_2"));
    EXPECT_EQ(f->tvwClasses->Text(28), Noeud_Arbre(28).texte);
    EXPECT_EQ(f->tvwClasses->Node(28)->parent(), f->tvwClasses->Node(26));
    EXPECT_EQ(f->tvwClasses->topLevelItemCount(), 4);
    EXPECT_EQ(f->tvwClasses->Node(112)->childCount(), 2);
    for (int l = 0; l < kNombreListes; ++l) EXPECT_EQ(f->lstS[size_t(l)]->ListCount(), Borne_Liste(l) + 1);
}

TEST_F(FenetreClasses, TickingClassesInTheTreeFillsTheLabel) {
    for (const char* c : {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)", "STOT SE 1"})
        cliquer(QString::fromLatin1(c), true);
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH2"));
    EXPECT_EQ(Pictogrammes[10], QStringLiteral("SGH6"));
    EXPECT_EQ(Pictogrammes[9], QStringLiteral("SGH8"));
    EXPECT_TRUE(f->imgPictoSel[5]->HasPicture());
    EXPECT_TRUE(f->imgPictoSel[3]->HasPicture());
    EXPECT_FALSE(f->imgPictoSel[2]->HasPicture());
    EXPECT_EQ(f->txtLabelPicto[11]->toPlainText(), QStringLiteral("Inflammable"));
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    EXPECT_TRUE(f->lstS[7]->Selected(itemDuCode(7, QStringLiteral("H225"))));
    EXPECT_TRUE(f->lstS[8]->Selected(itemDuCode(8, QStringLiteral("H301+H311+H331"))));
    EXPECT_FALSE(f->lstS[8]->Selected(itemDuCode(8, QStringLiteral("H301"))));
    EXPECT_TRUE(f->lstS[8]->Selected(itemDuCode(8, QStringLiteral("H370"))));
    EXPECT_EQ(f->llNbrSelLst[8]->text(), QStringLiteral("2 items cochés"));
    EXPECT_EQ(f->sstKordavin->currentIndex(), 5);
    EXPECT_TRUE(f->tvwClasses->Checked(1) && f->tvwClasses->Checked(26) && f->tvwClasses->Checked(109));
    // The ticks are in the label document at once.
    EXPECT_EQ(LireINI(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"),
                      QStringLiteral("Checked7-%1").arg(itemDuCode(7, QStringLiteral("H225")))), QStringLiteral("1"));
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));

    // Unticking everything empties the label again.
    for (const char* c : {"STOT SE 1", "Acute Tox. 3 (Dermal)", "Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Inhalation)"})
        cliquer(QString::fromLatin1(c), false);
    for (int p = 6; p < 12; ++p) EXPECT_TRUE(Pictogrammes[size_t(p)].isEmpty()) << p;
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(f->imgPictoSel[size_t(r)]->HasPicture()) << r;
    EXPECT_EQ(f->cboWarning->currentIndex(), 0);
    for (int l = 2; l <= 10; ++l) EXPECT_EQ(f->llNbrSelLst[size_t(l)]->text(), QStringLiteral("Aucun item coché"));
    EXPECT_TRUE(IniFile::entrees(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil")).empty());
}

// The statement box shows the statement changed last by a tick of the tree: the text of the
// statement ticked last, or nothing when the last change was an untick; a tick that changes
// no statement leaves the box as it was. The box and the label are seen once the click is
// handled.
TEST_F(FenetreClasses, TheStatementBoxShowsTheLastStatementATickChanged) {
    QString attendu = f->txtModifPhrasesHP->toPlainText();
    int changes = 0;
    for (int l = 0; l < 13; ++l)
        QObject::connect(f->lstS[size_t(l)], &ListeCoches::ItemCheck, f, [&, l](int item) {
            attendu = f->lstS[size_t(l)]->Selected(item) ? f->lstS[size_t(l)]->List(item) : QString();
            ++changes;
        });
    const char* const classes[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)", "STOT SE 1"};
    for (const char* c : classes) {
        cliquer(QString::fromLatin1(c), true);
        EXPECT_EQ(f->txtModifPhrasesHP->toPlainText(), attendu) << c;
    }
    for (auto it = std::rbegin(classes); it != std::rend(classes); ++it) {
        cliquer(QString::fromLatin1(*it), false);
        EXPECT_EQ(f->txtModifPhrasesHP->toPlainText(), attendu) << *it;
    }
    EXPECT_GT(changes, 10);
}

namespace {

// What the user sees after a click: the pictogram rows (option chosen, picture, caption of the
// place), the pictogram places, the statements ticked, the signal word and the label drawn in
// the label window.
struct VueEtiquette {
    std::vector<bool> options;
    std::vector<QImage> images;
    std::vector<QString> libelles, places, coches;
    int mention = -1;
    QImage etiquette;
    bool operator==(const VueEtiquette&) const = default;
};

VueEtiquette Vue(frmKordavin* f) {
    VueEtiquette v;
    for (int r = 0; r < 6; ++r) {
        v.options.push_back(f->optPicto[size_t(r)]->isChecked());
        v.images.push_back(f->imgPictoSel[size_t(r)]->Picture().toImage());
    }
    for (int p = 0; p < 12; ++p) {
        v.libelles.push_back(f->txtLabelPicto[size_t(p)]->toPlainText());
        v.places.push_back(Pictogrammes[size_t(p)]);
    }
    for (int l = 0; l < 13; ++l)
        for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i)
            if (f->lstS[size_t(l)]->Selected(i)) v.coches.push_back(f->lstS[size_t(l)]->List(i));
    v.mention = f->cboWarning->currentIndex();
    v.etiquette = frmEtiquette::instance()->picEtiq->Picture().toImage();
    return v;
}

// Each row shows the picture and the caption of the pictogram of its place, or nothing, and the
// label window shows the label as it is drawn now.
void VerifierRangeesEtEtiquette(frmKordavin* f, const std::string& etape) {
    for (int r = 0; r < 6; ++r) {
        const QString code = Pictogrammes[size_t(6 + r)];
        const QImage attendue = code.isEmpty() ? QImage() : Image_Pictogramme(Fichier_Pictogramme(code)).toImage();
        EXPECT_EQ(f->imgPictoSel[size_t(r)]->Picture().toImage(), attendue) << etape << ", row " << r;
        const QString libelle = code.isEmpty() ? QString() : Libelle_Palette(code.mid(3).toInt() - 1, true);
        EXPECT_EQ(f->txtLabelPicto[size_t(6 + r)]->toPlainText(), libelle) << etape << ", row " << r;
    }
    const QImage montree = frmEtiquette::instance()->picEtiq->Picture().toImage();
    Redessiner_Etiquette();
    EXPECT_EQ(frmEtiquette::instance()->picEtiq->Picture().toImage(), montree) << etape;
}

}  // namespace

// Classes ticked and unticked again, with pictograms that one class carries alone, that several
// share, that replace another (GHS05 over GHS07) and a category that replaces another of its
// class, leave the window exactly as ticking the remaining classes in a new window does. The
// label keeps its size (an automatic height keeps the taller of two heights it swings between,
// which depends on the way there).
TEST_F(FenetreClasses, TickingAndUntickingLeavesTheWindowAsAFreshApplication) {
    ASSERT_TRUE(frmEtiquette::estCharge());
    f->chkRedim->setChecked(false);
    const char* const restantes[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "STOT SE 1"};
    const std::vector<std::pair<const char*, bool>> clics = {
        {"Flam. Liq. 2", true},           {"Acute Tox. 3 (Oral)", true},   {"Skin Irrit. 2", true},
        {"Aquatic Chronic 2", true},      {"STOT SE 1", true},             {"Acute Tox. 3 (Dermal)", true},
        {"Skin Corr. 1B", true},          {"Aquatic Chronic 2", false},    {"Acute Tox. 3 (Dermal)", false},
        {"Skin Corr. 1B", false},         {"Ox. Liq. 2", true},            {"Ox. Liq. 2", false},
    };
    for (const auto& [code, coche] : clics) {
        cliquer(QString::fromLatin1(code), coche);
        VerifierRangeesEtEtiquette(f, std::string(code) + (coche ? " ticked" : " unticked"));
    }
    const VueEtiquette apresHistoire = Vue(f);

    frmEtiquette::unload();
    frmKordavin::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Reinitialiser_Etat();
    Reinitialiser_Variantes();
    f = demarrer();
    ASSERT_FALSE(HasFailure());
    Etiquette_Prete = true;
    f->chkRedim->setChecked(false);
    for (const char* code : restantes) cliquer(QString::fromLatin1(code), true);
    const VueEtiquette neuve = Vue(f);

    EXPECT_EQ(apresHistoire.options, neuve.options);
    EXPECT_EQ(apresHistoire.images, neuve.images);
    EXPECT_EQ(apresHistoire.libelles, neuve.libelles);
    EXPECT_EQ(apresHistoire.places, neuve.places);
    EXPECT_EQ(apresHistoire.coches, neuve.coches);
    EXPECT_EQ(apresHistoire.mention, neuve.mention);
    EXPECT_EQ(apresHistoire.etiquette, neuve.etiquette);
    EXPECT_FALSE(neuve.places[11].isEmpty());

    // The last class unticked empties the last row it filled, and that row stays chosen for
    // the next pictogram.
    for (const char* code : {"STOT SE 1", "Acute Tox. 3 (Oral)", "Flam. Liq. 2"}) {
        cliquer(QString::fromLatin1(code), false);
        VerifierRangeesEtEtiquette(f, std::string(code) + " unticked in the new window");
    }
    for (int r = 0; r < 6; ++r) EXPECT_EQ(f->optPicto[size_t(r)]->isChecked(), r == 5) << r;
}

TEST_F(FenetreClasses, ATickWhileTheEuSystemIsShownSwitchesBackToGhs) {
    QAction* bouton = f->tlbMenu->Button(1);
    BarreOutils::setPressed(bouton, true);
    f->tlbMenu_ButtonClick(bouton);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_FALSE(f->sstCE->isHidden());
    EXPECT_FALSE(f->imgPicto[11]->isHidden());
    cliquer(QStringLiteral("Ox. Gas 1"), true);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(BarreOutils::Pressed(bouton));
    EXPECT_EQ(LireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH), QStringLiteral("1"));
    EXPECT_FALSE(f->sstSGH->isHidden());
    EXPECT_TRUE(f->sstCE->isHidden());
    EXPECT_TRUE(f->imgPicto[9]->isHidden());
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH3"));
}

TEST_F(FenetreClasses, AnyStoredSystemButZeroShowsTheGhsFramesAndPalette) {
    Pictogrammes[6] = QStringLiteral("SGH2");
    Systeme_SGH = QStringLiteral("2");
    Afficher_Systeme();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(f->fraMentions->isHidden());
    EXPECT_TRUE(f->fraRisques->isHidden());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f->imgPicto[size_t(i)]->isHidden(), i >= 9) << i;
    EXPECT_EQ(f->imgPicto[0]->toolTip(), QStringLiteral("SGH01"));
    EXPECT_EQ(f->imgPicto[8]->toolTip(), QStringLiteral("SGH09"));
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    EXPECT_FALSE(f->imgPictoSel[1]->HasPicture());
    for (int p = 0; p < 12; ++p) EXPECT_EQ(f->cmdRAZ[size_t(p)]->isHidden(), p < 6) << p;
    EXPECT_TRUE(Etiquette_Prete);

    Systeme_SGH = QStringLiteral("0");
    Afficher_Systeme();
    EXPECT_TRUE(BarreOutils::Pressed(f->tlbMenu->Button(1)));
    EXPECT_EQ(f->imgPicto[0]->toolTip(), QStringLiteral("E - Explosif"));
    EXPECT_EQ(f->imgPicto[11]->toolTip(), QStringLiteral("Risque biologique"));
    EXPECT_FALSE(f->imgPictoSel[0]->HasPicture());
    EXPECT_EQ(Pictogrammes[6], QStringLiteral("SGH2"));
}

TEST_F(FenetreClasses, AMissingPictureShowsNothingAndIsReportedOnce) {
    const QString absent = chemin(QStringLiteral("absent/skull.jpg"));
    EXPECT_TRUE(Image_Pictogramme(absent).isNull());
    EXPECT_TRUE(Image_Pictogramme(absent).isNull());
    EXPECT_TRUE(Image_Pictogramme(QString()).isNull());
    // A second missing picture (a damaged picture folder) raises no further message.
    EXPECT_TRUE(Image_Pictogramme(chemin(QStringLiteral("absent/acid.jpg"))).isNull());
    EXPECT_FALSE(Image_Pictogramme(Fichier_Pictogramme(QStringLiteral("SGH5"))).isNull());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(absent));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier manquant"));
}

TEST_F(FenetreClasses, ListsFollowTheDisplayLanguageAndKeepTheirCounts) {
    cliquer(QStringLiteral("Skin Irrit. 2"), true);
    EXPECT_EQ(f->llNbrSelLst[3]->text(), QStringLiteral("2 items cochés"));
    f->cboLangue[1]->setCurrentIndex(2);  // "DE : allemand"
    EXPECT_EQ(f->lstS[8]->List(8), QStringLiteral("H315 ") + Texte_Phrase(QStringLiteral("H315"), QStringLiteral("DE")));
    EXPECT_TRUE(f->lstS[8]->Selected(8));
    EXPECT_EQ(f->llNbrSelLst[3]->text(), QStringLiteral("2 items cochés"));
    EXPECT_EQ(f->llNbrSelLst[8]->text(), QStringLiteral("1 item coché"));
}

TEST_F(FenetreClasses, AnEditedStatementIsStoredForItsLanguage) {
    f->cboLangue[1]->setCurrentIndex(3);  // "EN : anglais"
    f->lstS[9]->setSelected(0, true);
    f->lstS[9]->setListIndex(0);
    EXPECT_EQ(f->txtModifPhrasesHP->toPlainText(), f->lstS[9]->List(0));
    f->txtModifPhrasesHP->setPlainText(QStringLiteral("H400 Very toxic\nto aquatic life."));
    f->cmdValidMention_Click();
    const QString attendu = QStringLiteral("H400 Very toxic") + Chr(160) + QStringLiteral("to aquatic life.");
    EXPECT_EQ(f->lstS[9]->List(0), attendu);
    EXPECT_EQ(LireINI(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"), QStringLiteral("ENSpecifique9-0")), attendu);
    f->cmdReset_Click(9);
    EXPECT_EQ(f->lstS[9]->List(0), QStringLiteral("H400 ") + Texte_Phrase(QStringLiteral("H400"), QStringLiteral("EN")));
    EXPECT_TRUE(LireINI(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"), QStringLiteral("ENSpecifique9-0")).isEmpty());
    f->cmdSel_Click(9);
    EXPECT_FALSE(f->lstS[9]->Selected(0));
    EXPECT_EQ(f->llNbrSelLst[9]->text(), QStringLiteral("Aucun item coché"));
}

TEST_F(FenetreClasses, VariantQuestionAndItsSuffix) {
    reponse = 2;
    cliquer(QStringLiteral("Repr. 1A"), true);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    f->lstS[8]->setSelected(22, false);
    EXPECT_TRUE(Suffixes_H350_H360_H361[1].isEmpty());
}

TEST_F(FenetreClasses, EffacerSghClearsOnlyTheGhsPart) {
    Pictogrammes[2] = QStringLiteral("t");
    cliquer(QStringLiteral("Flam. Liq. 1"), true);
    f->txtLabelPicto[11]->setPlainText(QStringLiteral("texte"));
    f->chkLabelPicto[11]->setChecked(false);
    Suffixes_H350_H360_H361[0] = QStringLiteral("i");
    Effacer_SGH();
    for (int p = 6; p < 12; ++p) {
        EXPECT_TRUE(Pictogrammes[size_t(p)].isEmpty());
        EXPECT_TRUE(f->chkLabelPicto[size_t(p)]->isChecked());
        EXPECT_TRUE(f->txtLabelPicto[size_t(p)]->toPlainText().isEmpty());
    }
    EXPECT_EQ(Pictogrammes[2], QStringLiteral("t"));
    EXPECT_TRUE(Suffixes_H350_H360_H361[0].isEmpty());
    for (int l = 2; l <= 10; ++l)
        for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i) EXPECT_FALSE(f->lstS[size_t(l)]->Selected(i));
}

TEST_F(FenetreClasses, PaletteAndRowsOfPictograms) {
    f->optPicto[5]->setChecked(true);
    f->imgPicto_Click(4);
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH5"));
    EXPECT_EQ(f->txtLabelPicto[11]->toPlainText(), QStringLiteral("Corrosif"));
    EXPECT_TRUE(f->optPicto[0]->isChecked());
    f->txtLabelPicto_Click(9);
    EXPECT_TRUE(f->optPicto[3]->isChecked());
    f->imgPictoSel_Click(1);
    EXPECT_TRUE(f->optPicto[1]->isChecked());
    f->cmdRAZ_Click(11);
    EXPECT_TRUE(f->optPicto[5]->isChecked());
    EXPECT_FALSE(f->imgPictoSel[5]->HasPicture());
    EXPECT_TRUE(Pictogrammes[11].isEmpty());
}

TEST_F(FenetreClasses, ProtectionAndSignalWordSettings) {
    f->chkProtec[2]->setChecked(true);
    EXPECT_EQ(f->chkProtec[2]->palette().color(QPalette::Button), QColor(255, 0, 0));
    f->cmdUncheck_Click();
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(f->chkProtec[size_t(k)]->isChecked());
        EXPECT_EQ(f->chkProtec[size_t(k)]->palette().color(QPalette::Button), QColor(0, 255, 255));
    }

    f->chkFrameWarng[0]->setChecked(true);
    EXPECT_TRUE(f->chkFrameWarng[1]->isEnabled());
    f->chkFrameWarng[1]->setChecked(true);
    f->optPosWarning[1]->setChecked(true);
    EXPECT_FALSE(f->chkFrameWarng[0]->isEnabled());
    EXPECT_FALSE(f->chkFrameWarng[1]->isEnabled());
    EXPECT_TRUE(f->chkFrameWarng[0]->isChecked() && f->chkFrameWarng[1]->isChecked());
    f->optPosWarning[0]->setChecked(true);
    EXPECT_TRUE(f->chkFrameWarng[0]->isEnabled() && f->chkFrameWarng[1]->isEnabled());
    f->chkFrameWarng[0]->setChecked(false);
    EXPECT_FALSE(f->chkFrameWarng[1]->isEnabled());
    EXPECT_FALSE(f->chkFrameWarng[1]->isChecked());

    f->sldSizeWarning->setValue(20);
    f->sldSizeWarning_Click();
    EXPECT_EQ(Police_Taille[11], QStringLiteral("20"));
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("Font11"), QStringLiteral("Size")), QStringLiteral("20"));
}

// Six classes with six different pictograms fill the six places. A seventh class whose
// pictogram is new finds no room: the six stay, the new one is left off and the user is told
// once, naming it and its class. Unticking a class frees a place, which the pictogram left off
// then takes. A seventh pictogram that the precedence rules let in by removing another one
// (GHS06 over GHS07) takes its place and nothing is told.
TEST_F(FenetreClasses, ASeventhPictogramIsToldAndReplacesNone) {
    const char* const six[] = {"Flam. Liq. 2", "Ox. Liq. 1", "Skin Corr. 1A", "STOT SE 1", "Aquatic Chronic 1", "Acute Tox. 4 (Oral)"};
    for (const char* c : six) cliquer(QString::fromLatin1(c), true);
    auto codes = [] {
        QStringList l;
        for (int p = 6; p < 12; ++p) l << Pictogrammes[size_t(p)];
        l.sort();
        return l;
    };
    const QStringList pleins = {QStringLiteral("SGH2"), QStringLiteral("SGH3"), QStringLiteral("SGH5"),
                                QStringLiteral("SGH7"), QStringLiteral("SGH8"), QStringLiteral("SGH9")};
    ASSERT_EQ(codes(), pleins);
    ASSERT_TRUE(dialogues().messages.empty());

    struct Cas {
        const char* classe;
        std::vector<int> reponses;   // the precedence questions, answered Yes: both stay
        const char* pictogramme;     // the code the message names
    };
    const Cas cas[] = {
        {"Expl. 1.1", {vbYes, vbYes}, "SGH01"},
        {"Press. Gas 1", {vbYes}, "SGH04"},
    };
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        dialogues().reponses.assign(c.reponses.begin(), c.reponses.end());
        cliquer(QString::fromLatin1(c.classe), true);
        EXPECT_EQ(codes(), pleins) << c.classe;
        VerifierRangeesEtEtiquette(f, std::string(c.classe) + " ticked");
        ASSERT_EQ(dialogues().messages.size(), c.reponses.size() + 1) << c.classe;
        const auto& m = dialogues().messages.back();
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Pictogrammes")) << c.classe;
        EXPECT_EQ(m.texte, QStringLiteral("Les six emplacements de pictogrammes sont occupés : le pictogramme ") +
                               QString::fromLatin1(c.pictogramme) + QStringLiteral(" de la classe « ") +
                               QString::fromLatin1(c.classe) +
                               QStringLiteral(" » n'a pas été ajouté à l'étiquette.\r\n"
                                              "Retirez un pictogramme pour lui faire de la place."))
            << c.classe;
        EXPECT_EQ(m.icone(), vbExclamation);
        // Other ticks apply every ticked class again: nothing is told or asked again.
        dialogues().messages.clear();
        cliquer(QStringLiteral("Aquatic Acute 1"), true);
        cliquer(QStringLiteral("Aquatic Acute 1"), false);
        EXPECT_EQ(codes(), pleins) << c.classe;
        EXPECT_TRUE(dialogues().messages.empty()) << c.classe;
        cliquer(QString::fromLatin1(c.classe), false);
    }

    // A place freed: the pictogram left off comes.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbYes};
    cliquer(QStringLiteral("Expl. 1.1"), true);
    dialogues().reponses = {vbYes, vbYes};  // the pictogram comes beside GHS02 and GHS03
    cliquer(QStringLiteral("Aquatic Chronic 1"), false);
    EXPECT_TRUE(codes().contains(QStringLiteral("SGH1")));
    EXPECT_FALSE(codes().contains(QStringLiteral("SGH9")));
    VerifierRangeesEtEtiquette(f, "a place freed");
    cliquer(QStringLiteral("Expl. 1.1"), false);
    dialogues().reponses.clear();
    cliquer(QStringLiteral("Aquatic Chronic 1"), true);
    ASSERT_EQ(codes(), pleins);

    // GHS06 takes the place of GHS07, which it keeps off the label: nothing to tell.
    dialogues().messages.clear();
    cliquer(QStringLiteral("Acute Tox. 3 (Dermal)"), true);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("SGH2"), QStringLiteral("SGH3"), QStringLiteral("SGH5"),
                                    QStringLiteral("SGH6"), QStringLiteral("SGH8"), QStringLiteral("SGH9")}));
    EXPECT_TRUE(dialogues().messages.empty());
    VerifierRangeesEtEtiquette(f, "GHS06 over GHS07");
}
