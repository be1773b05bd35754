/*
 * Drives the two picker dialogs, one for hazard classes and one for pictograms, by real clicks and
 * keys without running them modally. Both turn a text into ticks when built and turn the ticks
 * back into text on OK, in the order of the dialog, with unknown items kept at the end. The class
 * picker exchanges its text through the global Classe_SGH_Courante, so that must be set before the
 * dialog is constructed; the pictogram picker takes its text in the constructor and returns it in
 * Liste. A table test in between compares the class descriptions with CLP.
 */
#include "KordavinTest.h"
#include "Communs.h"

#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Classes_SGH.h"
#include "hazard_rules/frmClasseSGH.h"
#include "hazard_rules/frmPictoCAS.h"
#include "platform/Aide.h"
#include "platform/cp1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The descriptions have a non-breaking space before the dash of the hazard statement, so an
// expected text typed with a plain space would not match.
const QString NBSP = Chr(160);

// Texts of the ticked entries in the order of the list, not in the order of the text they came
// from.
QStringList Coches(const QListWidget* liste) {
    QStringList r;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) r << liste->item(i)->text();
    return r;
}

// Finds an entry by its code alone or by the code followed by a space, so that EUH201 does not
// match the entry of EUH201A. Returns null when there is none.
QListWidgetItem* Entree(QListWidget* liste, const QString& debut) {
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == debut || liste->item(i)->text().startsWith(debut + L(" ")))
            return liste->item(i);
    return nullptr;
}

// Records the help topics asked for instead of opening the help window.
class AideEnregistree {
public:
    std::vector<int> topics;
    AideEnregistree() {
        // The installer hands back the previous viewer. The destructor puts it in place again,
        // since the lambda captures this and must not outlive the object.
        precedent_ = InstallerAfficheurAide([this](const QString&, int topic) { topics.push_back(topic); });
    }
    ~AideEnregistree() { InstallerAfficheurAide(precedent_); }

private:
    AfficheurAide precedent_;
};

class ClassPicker : public KordavinTest {
protected:
    // Opens the picker on a text, lets `agir` work on it, then closes it with OK or Cancel
    // and returns the text as the caller copies it back.
    template <typename F>
    QString ouvrir(const QString& texte, bool ok, F&& agir) {
        // Must come before the dialog is built, because the constructor reads this global and
        // fills the ticks from it.
        Classe_SGH_Courante = texte;
        frmClasseSGH f;
        agir(f);
        // The dialog is not run with exec(); the click alone sets result() and the global text.
        QTest::mouseClick(ok ? f.cmdOK : f.cmdCancel, Qt::LeftButton);
        EXPECT_EQ(f.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        return Classe_SGH_Courante;
    }
    QString ouvrir(const QString& texte, bool ok) {
        return ouvrir(texte, ok, [](frmClasseSGH&) {});
    }
};

TEST_F(ClassPicker, OpensWithTheTicksOfTheTextAndWritesThemBackInListOrder) {
    Classe_SGH_Courante = L("EUH066; Flam. Liq. 2; Acute Tox. 4 - oral");
    frmClasseSGH f;
    EXPECT_EQ(f.windowTitle(), L("Classes de danger CLP"));
    EXPECT_EQ(f.lstClasseSGH->count(), 94);
    EXPECT_EQ(f.lstEUH->count(), 26);
    // The older notation with the dash is recognised and ticks the entry with the brackets. The
    // statement EUH066 belongs to the second list.
    EXPECT_EQ(Coches(f.lstClasseSGH), (QStringList{L("Flam. Liq. 2"), L("Acute Tox. 4 (Oral)")}));
    EXPECT_EQ(Coches(f.lstEUH).size(), 1);
    EXPECT_TRUE(Coches(f.lstEUH).value(0).startsWith(L("EUH066 ")));
    EXPECT_EQ(f.lblInfoClasse->text(), L(""));

    // On OK the text is rebuilt: classes in list order, then EUH statements, so EUH066 moves from
    // first to last.
    EXPECT_EQ(ouvrir(L("EUH066; Flam. Liq. 2; Acute Tox. 4 - oral"), true),
              L("Flam. Liq. 2; Acute Tox. 4 (Oral); EUH066"));
    // Cancel gives back the text handed in, its older notations rewritten.
    EXPECT_EQ(ouvrir(L("EUH066; Flam. Liq. 2; Acute Tox. 4 - oral"), false),
              L("EUH066; Flam. Liq. 2; Acute Tox. 4 (Oral)"));
    EXPECT_EQ(ouvrir(L("EUH014; Water-react. 1"), true), L("Water-react. 1; EUH014"));
    EXPECT_EQ(ouvrir(L(""), true), L(""));
}

// A classification that the picker does not know is never lost: it stays after the known
// items, whatever is ticked or unticked.
TEST_F(ClassPicker, KeepsEveryItemItDoesNotKnow) {
    struct Cas { const char* avant; const char* apres; };
    // Known classes come first, then known EUH statements, then the unknown items in their
    // original order. Codes match by exact case and spacing, so "flam. liq. 2" and "Flam.Liq. 2"
    // count as unknown and are kept as typed, apart from blanks at their ends. Empty items are
    // dropped, and a known class given twice comes back once.
    const Cas cas[] = {
        {"Org. Perox. D; Flam. Liq. 2", "Flam. Liq. 2; Org. Perox. D"},
        {"Aerosol 1; Acute Tox. 4 *; EUH066", "EUH066; Aerosol 1; Acute Tox. 4 *"},
        {"flam. liq. 2;Flam.Liq. 2 ; Desens. Expl. 1", "flam. liq. 2; Flam.Liq. 2; Desens. Expl. 1"},
        {"EUH212; euh066; EUH201A", "EUH201A; EUH212; euh066"},
        {"Skin Irrit. 2;; Skin Irrit. 2 ;", "Skin Irrit. 2"},
    };
    for (const auto& c : cas) EXPECT_EQ(ouvrir(L(c.avant), true), L(c.apres)) << c.avant;

    // "Tout décoché" unticks what the picker shows; the unknown items stay.
    EXPECT_EQ(ouvrir(L("Carc. 2; Aerosol 1; EUH070"), true,
                     [](frmClasseSGH& f) {
                         // A marker text, to show that unticking by the button leaves the info
                         // line alone.
                         f.lblInfoClasse->setText(L("x"));
                         QTest::mouseClick(f.cmdUnchecked, Qt::LeftButton);
                         EXPECT_TRUE(Coches(f.lstClasseSGH).isEmpty());
                         EXPECT_TRUE(Coches(f.lstEUH).isEmpty());
                         EXPECT_EQ(f.lblInfoClasse->text(), L("x"));
                     }),
              L("Aerosol 1"));
}

TEST_F(ClassPicker, OlderNotationsAreRewrittenOnce) {
    struct Cas { const char* avant; const char* apres; };
    // Subtypes such as "D ii)" shrink to the type letter, routes after a dash become routes in
    // brackets, and a list of subcategories shrinks to category 1.
    const Cas cas[] = {
        {"Self-react. D ii); Ozone 1", "Self-react. D; Ozone"},
        {"Ox. Perox. D i)", "Ox. Perox. D"},
        {"Ox. Perox. D iii); Self-react. D i)", "Ox. Perox. D; Self-react. D"},
        {"Acute Tox. 3 - skin; Acute Tox. 1 - inhal.", "Acute Tox. 3 (Dermal); Acute Tox. 1 (Inhalation)"},
        {"Resp. Sens. 1, 1A, 1B; Skin Sens. 1, 1A, 1B", "Resp. Sens. 1; Skin Sens. 1"},
        // Each older notation is replaced at its first occurrence only.
        {"Acute Tox. 4 - oral; Acute Tox. 4 - oral", "Acute Tox. 4 (Oral); Acute Tox. 4 - oral"},
    };
    for (const auto& c : cas) EXPECT_EQ(Normaliser_Classes_SGH(L(c.avant)), L(c.apres)) << c.avant;

    Classe_SGH_Courante = L("Self-react. D ii); Ozone 1");
    frmClasseSGH f;
    // The constructor already writes the rewritten text to the global, before any button is
    // pressed. That is why Cancel returns newer notations too.
    EXPECT_EQ(Classe_SGH_Courante, L("Self-react. D; Ozone"));
    EXPECT_EQ(Coches(f.lstClasseSGH), (QStringList{L("Self-react. D"), L("Ozone")}));
}

TEST_F(ClassPicker, F1OpensItsHelpTopicFromAnyControl) {
    AideEnregistree aide;
    frmClasseSGH f;
    f.show();
    // The key goes to a child list, not to the dialog, so the test shows that F1 is handled
    // wherever the focus is.
    QTest::keyClick(f.lstEUH, Qt::Key_F1);
    QTest::keyClick(f.lstClasseSGH, Qt::Key_F1);
    EXPECT_EQ(aide.topics, (std::vector<int>{4900, 4900}));
}

TEST_F(ClassPicker, LeadEntriesAreToldApart) {
    Classe_SGH_Courante = L("EUH201A");
    frmClasseSGH f;
    // A match on the start of the text alone could also tick an entry with a shorter code such as
    // EUH201; exactly one tick is expected.
    EXPECT_EQ(Coches(f.lstEUH), (QStringList{L("EUH201A Attention! Contient du plomb.")}));
}

TEST_F(ClassPicker, InfoLineShowsTheDescriptionOfTheClickedEntry) {
    Classe_SGH_Courante.clear();
    frmClasseSGH f;
    struct Cas { const char* code; QString attendu; };
    const Cas cas[] = {
        {"Flam. Liq. 2", L("Liquide inflammable - Catégorie 2") + NBSP + L("- H225")},
        {"Expl. 1.6", L("Explosible - Division 1.6 - pas de mention de danger")},
        {"Self-heat. 1", L("Substance auto-échauffante ou mélange auto-échauffant - Catégorie 1") + NBSP + L("- H251")},
    };
    for (const auto& c : cas) {
        auto* item = Entree(f.lstClasseSGH, L(c.code));
        ASSERT_NE(item, nullptr);
        // visualItemRect() is relative to the viewport, so an entry scrolled out of view would
        // have its centre outside and the click would miss it.
        f.lstClasseSGH->scrollToItem(item);
        // Item views take mouse events on their viewport, so the click is sent there and not to
        // the list widget.
        QTest::mouseClick(f.lstClasseSGH->viewport(), Qt::LeftButton, {},
                          f.lstClasseSGH->visualItemRect(item).center());
        EXPECT_EQ(f.lblInfoClasse->text(), c.attendu) << c.code;
    }
}

// The descriptions follow CLP: the hazard statement of each category (Annex I) and the French
// name of its hazard class (Annex VI, table 1.1, French text), for a sample of codes.
TEST(ClassDescriptions, MatchClp) {
    struct Cas { const char* code; const char* classe; const char* mention; };
    const Cas cas[] = {
        {"Unst. Expl.", "Explosible instable", "H200"},
        {"Flam. Gas 1", "Gaz Inflammable", "H220"},
        {"Flam. Aerosol 2", "Aérosol inflammable", "H223"},
        {"Ox. Gas 1", "Gaz comburant", "H270"},
        {"Press. Gas 3", "Gaz sous pression", "H281"},
        {"Flam. Liq. 1", "Liquide inflammable", "H224"},
        {"Flam. Liq. 3", "Liquide inflammable", "H226"},
        {"Flam. Sol. 2", "Matière solide inflammable", "H228"},
        {"Self-react. B", "Substance autoréactive", "H241"},
        {"Pyr. Liq. 1", "Liquide pyrophorique", "H250"},
        {"Self-heat. 2", "Substance auto-échauffante", "H252"},
        {"Water-react. 1", "au contact de l'eau, émet des gaz inflammables", "H260"},
        {"Water-react. 3", "au contact de l'eau, émet des gaz inflammables", "H261"},
        {"Ox. Liq. 1", "Liquide comburant", "H271"},
        {"Ox. Sol. 3", "Matière solide comburante", "H272"},
        {"Ox. Perox. A", "Peroxyde organique", "H240"},
        {"Met. Corr. 1", "corrosif pour les métaux", "H290"},
        {"Acute Tox. 2 (Oral)", "Toxicité aiguë par voie orale", "H300"},
        {"Acute Tox. 3 (Dermal)", "Toxicité aiguë par voie cutanée", "H311"},
        {"Acute Tox. 4 (Inhalation)", "Toxicité aiguë par voie inhalation", "H332"},
        {"Skin Corr. 1A", "Corrosion cutanée", "H314"},
        {"Skin Irrit. 2", "Irritation cutanée", "H315"},
        {"Eye Dam. 1", "Lésions oculaires graves", "H318"},
        {"Eye Irrit. 2", "Irritation oculaire", "H319"},
        {"Resp. Sens. 1", "Sensibilisation respiratoire", "H334"},
        {"Skin Sens. 1", "Sensibilisation cutanée", "H317"},
        {"Muta. 1B", "Mutagénicité sur les cellules germinales", "H340"},
        {"Muta. 2", "Mutagénicité sur les cellules germinales", "H341"},
        {"Carc. 1A", "Cancérogénicité", "H350"},
        {"Carc. 2", "Cancérogénicité", "H351"},
        {"Repr. 1B", "Toxicité pour la reproduction", "H360"},
        {"Repr. 2", "Toxicité pour la reproduction", "H361"},
        {"Lact.", "allaitement", "H362"},
        {"STOT SE 1", "Exposition unique", "H370"},
        {"STOT SE 3 - Resp. Irrit.", "Exposition unique", "H335"},
        {"STOT SE 3 - Somnol.", "Exposition unique", "H336"},
        {"STOT RE 2", "Exposition répétée", "H373"},
        {"Asp. Tox. 1", "Danger par aspiration", "H304"},
        {"Aquatic Acute 1", "milieu aquatique - Toxicité aiguë", "H400"},
        {"Aquatic Chronic 2", "milieu aquatique - Toxicité chronique", "H411"},
        {"Aquatic Chronic 4", "milieu aquatique - Toxicité chronique", "H413"},
        {"Ozone", "couche d'ozone", "H420"},
    };
    for (const auto& c : cas) {
        const QString libelle = Libelle_Classe_SGH(L(c.code));
        // The class name is matched as a part, since the category stands in the description too.
        // The statement is matched at the end with its separator, so a code elsewhere in the text
        // would not pass.
        EXPECT_TRUE(libelle.contains(L(c.classe))) << c.code;
        EXPECT_TRUE(libelle.endsWith(NBSP + L("- ") + L(c.mention))) << c.code << " " << libelle.toStdString();
    }
    EXPECT_EQ(Libelle_Classe_SGH(L("Ox. Perox. A")), L("Peroxyde organique - Type A") + NBSP + L("- H240"));
    // The lookup is exact. An EUH statement, an empty code, a missing full stop ("Self-heat 1" for
    // "Self-heat. 1") and small letters give an empty description, not a near match.
    for (const char* autre : {"EUH066", "", "Self-heat 1", "Org. Perox. A", "flam. liq. 2"})
        EXPECT_EQ(Libelle_Classe_SGH(L(autre)), L("")) << autre;
    // Every class of the class table has a description.
    for (int i = 0; i < Nombre_Classes(); ++i) EXPECT_FALSE(Libelle_Classe_SGH(Code_Classe(i)).isEmpty()) << i;
}

class PictogramPicker : public KordavinTest {
protected:
    // Places of the ticked boxes, 0 to 20: SGH1 to SGH9 take 0 to 8, and the older symbols follow
    // from E at 9 to Bi at 20.
    static std::vector<int> Cochees(const frmPictoCAS& f) {
        std::vector<int> r;
        for (int i = 0; i < 21; ++i)
            if (f.chkPictoCAS[size_t(i)]->isChecked()) r.push_back(i);
        return r;
    }
};

TEST_F(PictogramPicker, OpensWithTheListTickedAndWritesItBackInPlaceOrder) {
    struct Cas {
        const char* liste;
        std::vector<int> places;
        const char* apresOK;
    };
    // Codes are read without regard to case and written back in the spelling of the caption. In
    // "xn XN Xn sgh2" the three spellings tick one box, 15, and SGH2 at place 1 comes out first.
    // Double spaces yield no empty code.
    const Cas cas[] = {
        {"sgh2 sgh7 xn", {1, 6, 15}, "SGH2 SGH7 Xn"},
        {"SGH9  N", {8, 18}, "SGH9 N"},
        {"n sgh9", {8, 18}, "SGH9 N"},
        {"xn XN Xn sgh2", {1, 15}, "SGH2 Xn"},
        {"IO bi F+ t+ e", {9, 11, 13, 19, 20}, "E F+ T+ Io Bi"},
        {"", {}, ""},
    };
    for (const auto& c : cas) {
        frmPictoCAS f(L(c.liste));
        EXPECT_EQ(f.windowTitle(), L("Sélection des pictogrammes"));
        EXPECT_EQ(Cochees(f), c.places) << c.liste;
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Liste, L(c.apresOK)) << c.liste;
    }
}

// A code the picker does not know stays in the list after OK, after the known ones.
TEST_F(PictogramPicker, KeepsCodesItDoesNotKnow) {
    // Codes are split at spaces only, so "Xn/Xi" stays one unknown code and ticks neither Xn nor
    // Xi. The repeated sgh5 comes back once, at its place after the newly ticked SGH1.
    frmPictoCAS f(L("GHS05 sgh5 Xn/Xi sgh5"));
    EXPECT_EQ(Cochees(f), std::vector<int>{4});
    f.chkPictoCAS[0]->setChecked(true);
    f.cmdOK_Click();
    EXPECT_EQ(f.Liste, L("SGH1 SGH5 GHS05 Xn/Xi"));
}

TEST_F(PictogramPicker, CaptionsPicturesAndClicks) {
    // Box 0 starts ticked, so the double click on its picture further down must end with it ticked
    // again, while box 6 goes from empty to ticked.
    frmPictoCAS f(L("sgh1"));
    // This order is the order of the boxes, and so also the order of the codes that OK writes.
    const char* legendes[] = {"SGH1", "SGH2", "SGH3", "SGH4", "SGH5", "SGH6", "SGH7", "SGH8", "SGH9", "E", "O",
                              "F+", "F", "T+", "T", "Xn", "C", "Xi", "N", "Io", "Bi"};
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(f.chkPictoCAS[size_t(i)]->text(), L(legendes[i]));
        // Every picture of the program folder is shown.
        EXPECT_FALSE(f.imgPictoCAS[size_t(i)]->pixmap().isNull()) << legendes[i];
    }
    // A click on a picture toggles its box; twice leaves it as it was.
    QTest::mouseClick(f.imgPictoCAS[6], Qt::LeftButton);
    EXPECT_TRUE(f.chkPictoCAS[6]->isChecked());
    QTest::mouseClick(f.imgPictoCAS[0], Qt::LeftButton);
    QTest::mouseClick(f.imgPictoCAS[0], Qt::LeftButton);
    EXPECT_TRUE(f.chkPictoCAS[0]->isChecked());
    // OK with nothing ticked empties the list.
    for (auto* c : f.chkPictoCAS) c->setChecked(false);
    f.cmdOK_Click();
    EXPECT_EQ(f.Liste, L(""));
}

TEST_F(PictogramPicker, F1OpensItsHelpTopic) {
    AideEnregistree aide;
    frmPictoCAS f(L(""));
    f.show();
    // Sent to a check box, so the key has to reach the help handling of the dialog from a child
    // control.
    QTest::keyClick(f.chkPictoCAS[3], Qt::Key_F1);
    EXPECT_EQ(aide.topics, std::vector<int>{5200});
}

TEST_F(PictogramPicker, CancelLeavesTheList) {
    // Small letters and an unknown code show that Cancel returns the text exactly as given; OK
    // would have written SGH2 in capitals.
    frmPictoCAS f(L("sgh2 foo"));
    f.chkPictoCAS[1]->setChecked(false);
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Liste, L("sgh2 foo"));
}

}  // namespace
