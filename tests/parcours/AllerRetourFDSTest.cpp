// A published data sheet says, after a save, a close, a new start of the program and a
// reopening of its label, what it said before: fixed roads, then a property over generated
// sheets.
//
// The roads: a sheet without REACH number and neither explanation of its absence chosen; the
// boxes filled from the label at each opening (section 2's classification, signal word and
// statements, section 3's name, numbers, formula and molar mass, section 11's RTECS number),
// which take no typing and say where they are changed; the three "Ne pas afficher les
// pictogrammes en en-tête de la FDS" boxes, kept with the sheet; the sender typed in the "@"
// tab.
//
// The property: a label (a substance with or without classes, so with or without pictograms,
// with or without REACH and UN numbers, with or without a supplier), its editor opened,
// controls of the sixteen sections and of the "@" tab typed or chosen as the user does (keys
// into the focused control; option groups also left with nothing chosen; keys typed into the
// boxes that take none; fields showing a default emptied; a customs code of two designations
// chosen by either), the page-head boxes ticked or not, published; the editor closed, the main
// window's page-head setting changed or not, the "NewLine" switch of a field typed into turned
// the other way (in the field's stock-phrase window or in the file), the program quit and
// started again, the label opened, the editor opened and the sheet published again. The
// second publication's text (the printing dates aside) and its pictures, page by page with
// their drawn sizes, are the first's; every control of the editor shows at the second opening
// what it showed when the sheet was published (the model: what the boxes showed, read before
// the publication).
#include "NumeroEtiquette.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <map>
#include <sstream>
#include <vector>

namespace aller_retour {

const QString kProduit = QStringLiteral("Acétone technique");
const char* const kTables[3] = {"ADR.clp", "IMDG.clp", "IATA.clp"};
const QString kPreenregistree = QStringLiteral("préenregistrée bénéficiant d'un régime transitoire");

// What a publication says: its text as pdftotext reads it, compacted, without the printing
// dates; its pictures, page by page, with their pixel sizes and drawn resolutions (a
// pictogram of the page head is drawn larger than one of section 2).
struct Publication {
    QString texte;
    QStringList images;
    bool operator==(const Publication&) const = default;
};

// Every control of the editor the user types into or chooses, by name, with what it shows.
using Etat = std::map<QString, QString>;

// Brings a control to the front: each tab page that holds it is made current.
void montrer(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!pile) continue;
        if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(p);
    }
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::MouseFocusReason);
}

}  // namespace aller_retour

using namespace aller_retour;

class AllerRetourFDS : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + kProduit + QStringLiteral(".sgh"); }
    QString pdf() const { return stockage_ + QStringLiteral("FDS/") + kProduit + QStringLiteral(".pdf"); }

    // The label as the user makes it on the main window, then saved: the product's name, the
    // classes (pictograms and signal word follow), the REACH and UN numbers when given.
    void demarrer(const QStringList& classes = {}, const QString& reach = QString(), const QString& onu = QString(),
                  const QString& fournisseur = QString()) {
        for (const char* t : kTables) {
            const QString c = donnees_ + QLatin1String(t);
            QFile::remove(c);
            QFile::copy(fixture(QStringLiteral("transport/") + QLatin1String(t)), c);
            QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
        }
        lancer();
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kProduit);
        if (!fournisseur.isEmpty()) taper(f->txtFabricant, fournisseur);
        if (!reach.isEmpty()) {
            MaskedEdit* m = f->mebCAS_EINECS[4];
            QApplication::setActiveWindow(f);
            m->setFocus();
            m->home(false);
            QTest::keyClicks(m, reach);
            f->txtData[11]->setFocus();
        }
        for (const QString& c : classes) {
            const int n = Numero_Noeud_Classe(c);
            ASSERT_NE(n, 0) << c.toStdString();
            f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
        }
        if (onu.isEmpty()) f->Mnu_Save->trigger();
        else Taper_Numero_Etiquette(f, onu);
        ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
    }

    // "Lancer la création PDF" pressed with the Space key; what the PDF says.
    Publication publier(frmFDS& e) {
        QFile::remove(pdf());
        if (e.chkShell->isChecked()) {
            montrer(e.chkShell);
            QTest::keyClick(e.chkShell, Qt::Key_Space);
        }
        montrer(e.cmdPDF);
        QTest::keyClick(e.cmdPDF, Qt::Key_Space);
        Publication p;
        if (!QFile::exists(pdf())) return p;
        p.texte = compacter(textePdf(pdf()));
        p.texte.remove(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d")));
        // pdfimages -list: page, number, type, width, height, colour, components, bits,
        // encoding, interpolation, object, generation, x-ppi, y-ppi, size, ratio.
        for (const QString& l : executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}).split(u'\n').mid(2)) {
            const QStringList c = l.simplified().split(u' ');
            if (c.size() < 14) continue;
            p.images << QStringList{c[0], c[3], c[4], c[12], c[13]}.join(u' ');
        }
        return p;
    }

    // The program quit and started again, the label opened.
    void redemarrer() { rouvrir(etiquette()); }

    // The editor's controls the user types into or chooses, with what each shows.
    static Etat etat(frmFDS& e) {
        Etat s;
        for (int n = 1; n <= 16; ++n)
            for (size_t i = 0; i < e.txtSec(n).size(); ++i)
                if (const ZoneTexte* t = e.txtSec(n)[i]) s[QStringLiteral("txtSec%1(%2)").arg(n).arg(i)] = t->Text();
        for (const auto& [nom, boite] : std::vector<std::pair<QString, ZoneTexte*>>{
                 {QStringLiteral("txtRTECS"), e.txtRTECS}, {QStringLiteral("txtExpediteurFDS"), e.txtExpediteurFDS},
                 {QStringLiteral("txtTitreMsgEmail"), e.txtTitreMsgEmail}, {QStringLiteral("txtCorpsMsgEmail"), e.txtCorpsMsgEmail}})
            s[nom] = boite->Text();
        auto cases = [&](const auto& v, const QString& nom) {
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i]) s[QStringLiteral("%1(%2)").arg(nom).arg(i)] = v[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        };
        cases(e.chkSec3, QStringLiteral("chkSec3"));
        cases(e.chkViewHP, QStringLiteral("chkViewHP"));
        cases(e.chkViewPicto_Entete, QStringLiteral("chkViewPicto_Entete"));
        cases(e.chkREACHAbsences, QStringLiteral("chkREACHAbsences"));
        cases(e.chkIATA, QStringLiteral("chkIATA"));
        cases(e.optREACHAbsences, QStringLiteral("optREACHAbsences"));
        cases(e.optSec9, QStringLiteral("optSec9"));
        cases(std::vector<QCheckBox*>{e.chkSec2_1, e.chkSec2_5}, QStringLiteral("chkSec2_1/5"));
        s[QStringLiteral("sldLogo")] = QString::number(e.sldLogo->value());
        s[QStringLiteral("lstTMP")] = codesCoches(e.lstTMP).join(u' ');
        for (size_t k = 0; k < e.lstICPE.size(); ++k) s[QStringLiteral("lstICPE(%1)").arg(k)] = codesCoches(e.lstICPE[k]).join(u' ');
        for (const auto& [nom, liste] : {std::pair{QStringLiteral("lstCEDsel"), e.lstCEDsel}, std::pair{QStringLiteral("lstCTDSel"), e.lstCTDSel}}) {
            QStringList choisis;
            for (int k = 0; k < liste->ListCount(); ++k) choisis << liste->List(k);
            s[nom] = choisis.join(u'|');
        }
        return s;
    }

    static std::string differences(const Etat& avant, const Etat& apres) {
        std::ostringstream o;
        for (const auto& [nom, valeur] : avant) {
            const auto a = apres.find(nom);
            const QString v = a == apres.end() ? QStringLiteral("<absent>") : a->second;
            if (v != valeur) o << nom.toStdString() << ": showed '" << valeur.toStdString() << "', shows '" << v.toStdString() << "'\n";
        }
        return o.str();
    }

    static std::string differences(const Publication& avant, const Publication& apres) {
        std::ostringstream o;
        if (avant.texte != apres.texte) {
            qsizetype i = 0;
            while (i < avant.texte.size() && i < apres.texte.size() && avant.texte[i] == apres.texte[i]) ++i;
            o << "text differs at " << i << ": before '" << avant.texte.mid(std::max<qsizetype>(0, i - 60), 160).toStdString()
              << "'\nafter '" << apres.texte.mid(std::max<qsizetype>(0, i - 60), 160).toStdString() << "'\n";
        }
        if (avant.images != apres.images)
            o << "pictures before: " << avant.images.join(u'|').toStdString() << "\npictures after: " << apres.images.join(u'|').toStdString()
              << "\n";
        return o.str();
    }
};

// ---------------------------------------------------------------------------------------------
// Fixed roads

// Acetone's sheet without REACH number, neither explanation chosen: it says « Numéro REACH : »
// alone on the first day and on the second, nothing changed between.
TEST_F(AllerRetourFDS, NeitherReachExplanationChosenReadsBackAsNeither) {
    demarrer();
    Publication premiere;
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.txtSec3[8]->Text().isEmpty());
        EXPECT_FALSE(e.optREACHAbsences[0]->isChecked());
        EXPECT_FALSE(e.optREACHAbsences[1]->isChecked());
        premiere = publier(e);
    });
    ASSERT_FALSE(premiere.texte.isEmpty());
    EXPECT_TRUE(premiere.texte.contains(compacter(QStringLiteral("Numéro REACH : "))));
    EXPECT_FALSE(premiere.texte.contains(compacter(kPreenregistree)));
    redemarrer();
    editer([&](frmFDS& e) {
        EXPECT_FALSE(e.optREACHAbsences[0]->isChecked());
        EXPECT_FALSE(e.optREACHAbsences[1]->isChecked());
        const Publication seconde = publier(e);
        EXPECT_FALSE(seconde.texte.contains(compacter(kPreenregistree)));
        EXPECT_EQ(differences(premiere, seconde), "");
    });
    // Each explanation chosen comes back as chosen.
    for (int k : {1, 0}) {
        editer([&](frmFDS& e) {
            montrer(e.optREACHAbsences[size_t(k)]);
            QTest::keyClick(e.optREACHAbsences[size_t(k)], Qt::Key_Space);
            ASSERT_TRUE(e.optREACHAbsences[size_t(k)]->isChecked());
        });
        redemarrer();
        editer([&](frmFDS& e) {
            EXPECT_TRUE(e.optREACHAbsences[size_t(k)]->isChecked()) << k;
            EXPECT_FALSE(e.optREACHAbsences[size_t(1 - k)]->isChecked()) << k;
        });
    }
}

// A sheet saved by an older version holds "1" for neither explanation as well as for the
// pre-registration: nothing tells them apart, so the value keeps the meaning it was written
// with for a user who chose it (the pre-registration).
TEST_F(AllerRetourFDS, AnOlderSheetsStoredOneStillChoosesThePreRegistration) {
    demarrer();
    editer([](frmFDS&) {});
    quitter();
    IniFile::viderCache();
    ASSERT_TRUE(EcrireINI(etiquette(), QStringLiteral("FDS"), QStringLiteral("Absence N° REACH"), QStringLiteral("1")));
    // An older version wrote none of the page-head boxes.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SupprimerCleINI(etiquette(), QStringLiteral("FDS"), QStringLiteral("NotViewPicto_Entete%1").arg(i)));
    IniFile::viderCache();
    lancer();
    dialogues().fichiers.push_back(etiquette());
    f->Mnu_Open->trigger();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.optREACHAbsences[1]->isChecked());
        // Said once, as the sheet will print that explanation.
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(dialogues().messages[0].texte,
                  QStringLiteral("Cette fiche a été enregistrée par une version précédente de Kordavin, qui enregistrait l'explication "
                                 "« Substance préenregistrée bénéficiant d'un régime transitoire » aussi quand aucune explication "
                                 "n'était choisie. Vérifiez l'explication sur l'absence de numéro d'enregistrement (section 3) avant "
                                 "de publier la fiche."));
        EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
        EXPECT_TRUE(publier(e).texte.contains(compacter(kPreenregistree)));
    });
    // Saved since by this version: the choice is the user's, nothing more is said.
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.optREACHAbsences[1]->isChecked());
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
}

// The boxes filled from the label at each opening take no typing: keys typed there change
// nothing, the page says where the value is changed, and the sheet publishes what the box
// showed, before and after a reopening. With the exemption chosen and no number on the label,
// no REACH number typed can take its place.
TEST_F(AllerRetourFDS, BoxesFilledFromTheLabelTakeNoTypingAndSayWhereTheyAreChanged) {
    demarrer({QStringLiteral("Flam. Liq. 2")});
    Publication premiere;
    editer([&](frmFDS& e) {
        std::vector<ZoneTexte*> boites = {e.txtRTECS};
        for (size_t i : {0, 1, 2, 3, 4, 5, 7, 8}) boites.push_back(e.txtSec3[i]);
        for (size_t i : {0, 1, 2, 3, 5, 6, 7}) boites.push_back(e.txtSec2[i]);
        for (ZoneTexte* b : boites) {
            const QString avant = b->Text();
            montrer(b);
            taper(b, QStringLiteral("01-2119471330-49\nX"));
            EXPECT_EQ(b->Text(), avant) << b->objectName().toStdString();
        }
        for (const QLabel* l : e.lblEtiquette) {
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->text().contains(QStringLiteral("se modifie"))) << l->text().toStdString();
        }
        EXPECT_EQ(e.lblEtiquette[3]->text(),
                  QStringLiteral("Le numéro RTECS vient de l'étiquette : il se modifie dans la fenêtre principale (« N° RTECS : »)."));
        // The statements' buttons answer with the notice instead of adding phrases that the
        // next opening would not show.
        for (int i : {2, 3, 6, 7}) {
            dialogues().messages.clear();
            e.cmdSec2[size_t(i)]->click();
            ASSERT_EQ(dialogues().messages.size(), 1u) << i;
            EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Ces données sont modifiables uniquement à partir de l'interface principale."));
        }
        montrer(e.optREACHAbsences[0]);
        QTest::keyClick(e.optREACHAbsences[0], Qt::Key_Space);
        montrer(e.chkREACHAbsences[0]);
        QTest::keyClick(e.chkREACHAbsences[0], Qt::Key_Space);
        premiere = publier(e);
    });
    EXPECT_TRUE(premiere.texte.contains(compacter(QStringLiteral("exemptée des obligations d'enregistrement conformément au titre II de REACH"))));
    EXPECT_FALSE(premiere.texte.contains(compacter(QStringLiteral("2119471330"))));
    redemarrer();
    editer([&](frmFDS& e) { EXPECT_EQ(differences(premiere, publier(e)), ""); });
}

// The page-head boxes are the sheet's: unticked on the first day (the pictograms and the
// road label in the page head), they stay so on the second, whatever the main window's
// setting says meanwhile; a sheet that stored none takes the setting.
TEST_F(AllerRetourFDS, ThePageHeadBoxesAreKeptWithTheSheet) {
    demarrer({QStringLiteral("Flam. Liq. 2")}, QString(), QStringLiteral("1170"));
    ASSERT_TRUE(f->chkPictoFDS->isChecked());
    Publication sans, premiere;
    editer([&](frmFDS& e) {
        for (QCheckBox* c : e.chkViewPicto_Entete) EXPECT_TRUE(c->isChecked());
        sans = publier(e);
        for (QCheckBox* c : e.chkViewPicto_Entete) {
            montrer(c);
            QTest::keyClick(c, Qt::Key_Space);
            EXPECT_FALSE(c->isChecked());
        }
        premiere = publier(e);
    });
    ASSERT_GT(premiere.images.size(), sans.images.size()) << "the page head shows its pictures";
    redemarrer();
    editer([&](frmFDS& e) {
        for (QCheckBox* c : e.chkViewPicto_Entete) EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(differences(premiere, publier(e)), "");
    });
    // The setting changed on the main window does not change the sheet.
    montrer(f->chkPictoFDS);
    QTest::keyClick(f->chkPictoFDS, Qt::Key_Space);
    ASSERT_FALSE(f->chkPictoFDS->isChecked());
    QTest::keyClick(f->chkPictoFDS, Qt::Key_Space);
    ASSERT_TRUE(f->chkPictoFDS->isChecked());
    f->Mnu_Save->trigger();
    editer([&](frmFDS& e) {
        for (QCheckBox* c : e.chkViewPicto_Entete) EXPECT_FALSE(c->isChecked());
    });
    // A sheet of an older version, without the boxes: the setting.
    quitter();
    IniFile::viderCache();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SupprimerCleINI(etiquette(), QStringLiteral("FDS"), QStringLiteral("NotViewPicto_Entete%1").arg(i)));
    IniFile::viderCache();
    lancer();
    dialogues().fichiers.push_back(etiquette());
    f->Mnu_Open->trigger();
    editer([&](frmFDS& e) {
        for (QCheckBox* c : e.chkViewPicto_Entete) EXPECT_TRUE(c->isChecked());
        EXPECT_EQ(differences(sans, publier(e)), "");
    });
}

// The sender typed in the "@" tab comes back at the next opening; set back to the settings'
// sender, it follows the settings again. So do the mail's subject and body, their lines and
// blanks as typed.
TEST_F(AllerRetourFDS, TheSenderTypedInTheMailTabComesBack) {
    demarrer();
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("Préférences"), QStringLiteral("EMail"), QStringLiteral("fds@labo.fr")));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtExpediteurFDS->Text(), QStringLiteral("fds@labo.fr"));
        montrer(e.txtExpediteurFDS);
        QTest::keyClick(e.txtExpediteurFDS, Qt::Key_A, Qt::ControlModifier);
        taper(e.txtExpediteurFDS, QStringLiteral("qualite@labo.fr"));
        montrer(e.txtTitreMsgEmail);
        QTest::keyClick(e.txtTitreMsgEmail, Qt::Key_End);
        taper(e.txtTitreMsgEmail, QStringLiteral(" acétone, version 2"));
        montrer(e.txtCorpsMsgEmail);
        QTest::keyClick(e.txtCorpsMsgEmail, Qt::Key_End, Qt::ControlModifier);
        taper(e.txtCorpsMsgEmail, QStringLiteral("\n  Cordialement,\n\nLe laboratoire"));
    });
    redemarrer();
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtExpediteurFDS->Text(), QStringLiteral("qualite@labo.fr"));
        EXPECT_EQ(e.txtTitreMsgEmail->Text(), QStringLiteral("FDS acétone, version 2"));
        EXPECT_EQ(e.txtCorpsMsgEmail->Text(), QStringLiteral("Bonjour,\r\nje vous prie de trouver ci-joint la FDS ...\r\n\r\n"
                                                             "  Cordialement,\r\n\r\nLe laboratoire"));
        montrer(e.txtExpediteurFDS);
        QTest::keyClick(e.txtExpediteurFDS, Qt::Key_A, Qt::ControlModifier);
        taper(e.txtExpediteurFDS, QStringLiteral("fds@labo.fr"));
    });
    EXPECT_FALSE(IniFile::existe(etiquette(), QStringLiteral("FDS"), QStringLiteral("Expediteur")));
    EXPECT_TRUE(IniFile::existe(etiquette(), QStringLiteral("FDS"), QStringLiteral("CorpsMessage")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("Préférences"), QStringLiteral("EMail"), QStringLiteral("labo@exemple.fr")));
    redemarrer();
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtExpediteurFDS->Text(), QStringLiteral("labo@exemple.fr")); });
}

// ---------------------------------------------------------------------------------------------
// The property

namespace aller_retour {

// What the user does before the first publication, drawn before the program starts.
struct Saisies {
    bool classes = false, reach = false, onu = false;
    std::vector<std::pair<int, int>> textes;  // (place among the fields that take typing, text number)
    std::vector<int> fermes;                  // places among the boxes filled from the label
    std::vector<bool> cases;                  // each check box of the editor clicked or not
    int optionREACH = 0;                      // 0 none clicked, 1 the exemption, 2 the pre-registration
    std::vector<std::pair<int, int>> sec9;    // (property, 0 a text only, 1 a text and "non pertinent", 2 "non pertinent")
    int tmp = -1, icpe = -1, ced = -1;        // item ticked, -1 none
    int logo = 0;                             // Page Up keys on the logo's slider
    int version[2] = {0, 0};                  // Up keys on the version and revision counters
    bool expediteur = false;                  // a sender typed
    bool message = false;                     // words added to the mail's subject and body
    bool reglage = false;                     // the main window's page-head setting changed between
    bool fournisseur = false;                 // a supplier on the main window (a default of section 1)
    std::vector<int> vides;                   // places among the fields showing a default at the opening, emptied
    int bascule = -1;                         // place in kBasculables of a field typed into whose switch turns between
    bool aLaSuite = false;                    // that field's switch before: its phrases run on (else lines)
    bool deuxLignesALaSuite = false;          // run on before: two lines typed all the same (else a text
                                              // holding "Ÿ")
    bool parFenetre = false;                  // the switch turned in the field's stock-phrase window (else
                                              // in the file, as another session's window writes it)
    int ctd = 0;                              // 0 the shipped customs list; else a list with a code of two
                                              // designations, 1 the first chosen, 2 the second, 3 both
};

// Fields that take typing on several lines and have a "NewLine" switch in the stock-phrase
// file, by section and place.
constexpr std::pair<int, int> kBasculables[] = {{6, 0}, {7, 1}, {7, 2}, {10, 0}, {12, 0}, {13, 0}, {15, 0}, {16, 4}, {3, 6}};

// What such a field is given, by its switch before: on lines, a text of two lines (stored
// with "Ÿ" between them, Chr(160) for 3.6); run on, a text holding "Ÿ" (stored as typed), or
// the two lines all the same (stored as lines: as typed they would come back as one).
const QString kDeuxLignes = QStringLiteral("Tenir au frais\nÀ l'abri de la lumière");
const QString kAvecY = QStringLiteral("Livré à L'HA") + QChar(0x178) + QStringLiteral("-LES-ROSES");

// A customs list of two chapters whose one code has two designations, each with its duty rate
// (as the file is written: code page 1252).
const QString kDouanes = QStringLiteral("[01]\r\nDesign1=ANIMAUX VIVANTS\r\n[02]\r\nDesign1=VIANDES\r\n[0201 10 00]\r\nDesign1=Carcasses") +
                         QChar(160) + QStringLiteral("12,8") + QChar(160) + QStringLiteral("kg\r\nDesign2=Demi-carcasses") + QChar(160) +
                         QStringLiteral("15,4") + QChar(160) + QStringLiteral("-\r\n");

// The check boxes of the editor in a fixed order.
std::vector<QAbstractButton*> casesEditeur(frmFDS& e) {
    std::vector<QAbstractButton*> v = {e.chkSec2_1, e.chkSec2_5};
    for (auto* c : e.chkViewHP) v.push_back(c);
    for (auto* c : e.chkSec3)
        if (c) v.push_back(c);
    for (auto* c : e.chkREACHAbsences) v.push_back(c);
    for (auto* c : e.chkIATA) v.push_back(c);
    for (auto* c : e.chkViewPicto_Entete) v.push_back(c);
    return v;
}
constexpr int kCases = 21;

// A choice drawn over its whole range whatever the case's size (a case's size would otherwise
// narrow each range to its first values in the first cases).
template <typename T>
T tirer(rc::Gen<T> g) {
    return *rc::gen::resize(100, std::move(g));
}

}  // namespace aller_retour

PROPRIETE_F(AllerRetourFDSPropriete, AllerRetourFDS, APublishedSheetSaysAfterAReopeningWhatItSaidBefore, 3, 100) {
    Saisies s;
    s.classes = tirer(rc::gen::arbitrary<bool>());
    s.reach = tirer(rc::gen::weightedElement<bool>({{1, true}, {3, false}}));
    s.onu = tirer(rc::gen::arbitrary<bool>());
    s.textes = tirer(rc::gen::container<std::vector<std::pair<int, int>>>(
        tirer(rc::gen::inRange(0, 4)), rc::gen::pair(rc::gen::inRange(0, 1000), rc::gen::inRange(0, 3))));
    s.fermes = tirer(rc::gen::container<std::vector<int>>(tirer(rc::gen::weightedElement<int>({{1, 0}, {2, 1}, {1, 2}})), rc::gen::inRange(0, 16)));
    s.cases = tirer(rc::gen::container<std::vector<bool>>(kCases, rc::gen::weightedElement<bool>({{1, true}, {3, false}})));
    // The page-head boxes as often ticked as not.
    for (int i = kCases - 3; i < kCases; ++i) s.cases[size_t(i)] = tirer(rc::gen::arbitrary<bool>());
    s.optionREACH = tirer(rc::gen::weightedElement<int>({{2, 0}, {1, 1}, {1, 2}}));
    s.sec9 = tirer(rc::gen::container<std::vector<std::pair<int, int>>>(tirer(rc::gen::inRange(0, 3)),
                                                                        rc::gen::pair(rc::gen::inRange(0, 24), rc::gen::inRange(0, 3))));
    s.tmp = tirer(rc::gen::weightedElement<int>({{2, -1}, {1, 0}, {1, 3}}));
    s.icpe = tirer(rc::gen::weightedElement<int>({{2, -1}, {1, 0}, {1, 1}}));
    s.ced = tirer(rc::gen::weightedElement<int>({{2, -1}, {1, 0}, {1, 2}}));
    s.logo = tirer(rc::gen::inRange(0, 3));
    for (int& v : s.version) v = tirer(rc::gen::inRange(0, 3));
    s.expediteur = tirer(rc::gen::arbitrary<bool>());
    s.message = tirer(rc::gen::arbitrary<bool>());
    s.reglage = tirer(rc::gen::arbitrary<bool>());
    s.fournisseur = tirer(rc::gen::arbitrary<bool>());
    s.vides = tirer(rc::gen::container<std::vector<int>>(tirer(rc::gen::weightedElement<int>({{1, 0}, {2, 1}, {1, 2}})), rc::gen::inRange(0, 16)));
    s.bascule = tirer(rc::gen::weightedOneOf<int>(
        {{1, rc::gen::just(-1)}, {3, rc::gen::inRange(0, int(std::size(kBasculables)))}}));
    s.aLaSuite = tirer(rc::gen::arbitrary<bool>());
    s.parFenetre = tirer(rc::gen::arbitrary<bool>());
    s.ctd = tirer(rc::gen::weightedElement<int>({{1, 0}, {1, 1}, {3, 2}, {2, 3}}));
    s.deuxLignesALaSuite = tirer(rc::gen::arbitrary<bool>());
    RC_TAG(s.reach ? "REACH number" : "no REACH number", s.classes ? "pictograms" : "no pictogram", s.onu ? "UN number" : "no UN number");
    RC_TAG(s.optionREACH == 0 ? "neither explanation" : "an explanation", s.fermes.empty() ? "no key in a closed box" : "keys in closed boxes");
    RC_TAG(s.reglage ? "setting changed between" : "setting kept");
    RC_TAG(s.vides.empty() ? "no default emptied" : "defaults emptied",
           s.bascule < 0 ? "no switch turned" : s.parFenetre ? "a switch turned in its window" : "a switch turned in the file",
           s.ctd >= 2 ? "second customs designation" : "no second customs designation");
    if (s.bascule >= 0 && s.aLaSuite) RC_TAG(s.deuxLignesALaSuite ? "two lines run on" : "a text holding Y run on");

    static const QString kTextes[3] = {QStringLiteral("Porter des gants"), QStringLiteral("Éviter l'inhalation\nRincer à l'eau"),
                                       QStringLiteral("Voir fiche n° 12")};
    if (s.ctd > 0) {
        QFile liste(donnees_ + QStringLiteral("CTD.clp"));
        const QByteArray octets = encodeCp1252(kDouanes);
        RC_ASSERT(liste.open(QIODevice::WriteOnly | QIODevice::Truncate) && liste.write(octets) == octets.size());
        liste.close();
        IniFile::viderCache();
    }
    demarrer(s.classes ? QStringList{QStringLiteral("Flam. Liq. 2"), QStringLiteral("Eye Irrit. 2")} : QStringList{},
             s.reach ? QStringLiteral("01211947133049") : QString(), s.onu ? QStringLiteral("1170") : QString(),
             s.fournisseur ? QStringLiteral("Chimie SA") : QString());
    // The stock-phrase file (the program's own, copied at the first start) as the stock-phrase
    // window left it: the switch of the field the case types into.
    const QString phrases = donnees_ + QStringLiteral("lstPhrase.fds");
    const QString cleBascule =
        s.bascule < 0 ? QString() : QStringLiteral("%1-%2").arg(kBasculables[s.bascule].first).arg(kBasculables[s.bascule].second);
    if (s.bascule >= 0) RC_ASSERT(EcrireINI(phrases, cleBascule, QStringLiteral("NewLine"), s.aLaSuite ? QStringLiteral("1") : QStringLiteral("0")));
    Publication premiere;
    Etat montre;
    bool ouvert = false;
    editer([&](frmFDS& e) {
        ouvert = true;
        // The boxes filled from the label at each opening; every other text field of the
        // sixteen sections but the version counters' boxes.
        std::vector<ZoneTexte*> champs, fermes{e.txtRTECS, e.txtSec1[0]};
        for (size_t i : {0, 1, 2, 3, 5, 6, 7}) fermes.push_back(e.txtSec2[i]);
        for (size_t i : {0, 1, 2, 3, 4, 5, 7, 8}) fermes.push_back(e.txtSec3[i]);
        for (int n = 1; n <= 16; ++n)
            for (ZoneTexte* t : e.txtSec(n))
                if (t && t != e.txtSec16[2] && t != e.txtSec16[3] && std::find(fermes.begin(), fermes.end(), t) == fermes.end())
                    champs.push_back(t);
        // The fields that show a default (built from the main window) at this first opening,
        // emptied as the user does.
        std::vector<ZoneTexte*> defauts;
        for (ZoneTexte* t : champs)
            if (!t->Text().isEmpty()) defauts.push_back(t);
        RC_CLASSIFY(!s.vides.empty() && defauts.empty(), "nothing to empty");
        if (!defauts.empty())
            for (int place : s.vides) {
                ZoneTexte* t = defauts[size_t(place) % defauts.size()];
                montrer(t);
                QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(t, Qt::Key_Delete);
            }
        for (const auto& [place, texte] : s.textes) {
            ZoneTexte* t = champs[size_t(place) % champs.size()];
            montrer(t);
            QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
            taper(t, kTextes[texte]);
        }
        if (s.bascule >= 0) {
            ZoneTexte* t = e.txtSec(kBasculables[s.bascule].first)[size_t(kBasculables[s.bascule].second)];
            if (t) {
                montrer(t);
                QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
                taper(t, s.aLaSuite && !s.deuxLignesALaSuite ? kAvecY : kDeuxLignes);
            }
        }
        for (int place : s.fermes) {
            ZoneTexte* t = fermes[size_t(place) % fermes.size()];
            montrer(t);
            taper(t, QStringLiteral("X-1"));
        }
        const std::vector<QAbstractButton*> cases = casesEditeur(e);
        for (size_t i = 0; i < cases.size() && i < s.cases.size(); ++i)
            if (s.cases[i]) {
                montrer(cases[i]);
                QTest::keyClick(cases[i], Qt::Key_Space);
            }
        if (s.optionREACH > 0) {
            montrer(e.optREACHAbsences[size_t(s.optionREACH - 1)]);
            QTest::keyClick(e.optREACHAbsences[size_t(s.optionREACH - 1)], Qt::Key_Space);
        }
        for (const auto& [n, genre] : s.sec9) {
            if (genre < 2) {
                montrer(e.txtSec9[size_t(n)]);
                QTest::keyClick(e.txtSec9[size_t(n)], Qt::Key_A, Qt::ControlModifier);
                taper(e.txtSec9[size_t(n)], QStringLiteral("56 °C"));
            }
            if (genre > 0) {
                montrer(e.optSec9[size_t(2 * n)]);
                QTest::keyClick(e.optSec9[size_t(2 * n)], Qt::Key_Space);
            }
        }
        if (s.tmp >= 0) cocherItem(e.lstTMP, s.tmp);
        if (s.icpe >= 0) {
            montrer(e.lstICPE[0]);
            cocherItem(e.lstICPE[0], s.icpe);
        }
        if (s.ced >= 0) {
            montrer(e.lstCED);
            cocherItem(e.lstCED, s.ced);
        }
        // The customs list shows its last chapter: its title, then the code's two designations.
        for (int k : {1, 2})
            if (s.ctd & k) {
                montrer(e.lstCTD);
                cocherItem(e.lstCTD, k);
            }
        for (int k = 0; k < s.logo; ++k) {
            montrer(e.sldLogo);
            QTest::keyClick(e.sldLogo, Qt::Key_PageUp);
        }
        for (size_t k = 0; k < 2; ++k)
            for (int n = 0; n < s.version[k]; ++n) {
                montrer(e.vscNumVersion[k]);
                QTest::keyClick(e.vscNumVersion[k], Qt::Key_Up);
            }
        if (s.expediteur) {
            montrer(e.txtExpediteurFDS);
            QTest::keyClick(e.txtExpediteurFDS, Qt::Key_A, Qt::ControlModifier);
            taper(e.txtExpediteurFDS, QStringLiteral("qualite@labo.fr"));
        }
        if (s.message) {
            montrer(e.txtTitreMsgEmail);
            QTest::keyClick(e.txtTitreMsgEmail, Qt::Key_End);
            taper(e.txtTitreMsgEmail, QStringLiteral(" n° 2"));
            montrer(e.txtCorpsMsgEmail);
            QTest::keyClick(e.txtCorpsMsgEmail, Qt::Key_End, Qt::ControlModifier);
            taper(e.txtCorpsMsgEmail, QStringLiteral("Cordialement,\n"));
        }
        montre = etat(e);
        premiere = publier(e);
    });
    RC_ASSERT(ouvert);
    if (premiere.texte.isEmpty()) RC_FAIL("nothing published: " + textesMessages().join(u'|').toStdString());
    if (s.reglage) {
        montrer(f->chkPictoFDS);
        QTest::keyClick(f->chkPictoFDS, Qt::Key_Space);
    }
    // The field's switch turned the other way between the two openings: in its stock-phrase
    // window, opened from the editor opened again (OK with nothing chosen leaves the field as it
    // is; the closing saves the sheet again), or in the file by another session's window.
    if (s.bascule >= 0 && s.parFenetre) {
        bool phrasesOuvertes = false;
        editer([&](frmFDS& e) {
            QPushButton* b = e.cmdSec(kBasculables[s.bascule].first)[size_t(kBasculables[s.bascule].second)];
            if (!b) return;
            frmFDSPhrases::Pilote = [&](frmFDSPhrases& p) {
                phrasesOuvertes = true;
                QRadioButton* o = p.optNewLine[s.aLaSuite ? 0 : 1];
                o->setFocus();
                QTest::keyClick(o, Qt::Key_Space);
                p.cmdOK->setFocus();
                QTest::keyClick(p.cmdOK, Qt::Key_Space);
            };
            montrer(b);
            QTest::keyClick(b, Qt::Key_Space);
            frmFDSPhrases::Pilote = nullptr;
        });
        RC_ASSERT(phrasesOuvertes);
    } else if (s.bascule >= 0) {
        RC_ASSERT(EcrireINI(phrases, cleBascule, QStringLiteral("NewLine"), s.aLaSuite ? QStringLiteral("0") : QStringLiteral("1")));
    }
    // The road taken: the switch says the other mode now.
    if (s.bascule >= 0) {
        IniFile::viderCache();
        RC_ASSERT(LireINI(phrases, cleBascule, QStringLiteral("NewLine")) == (s.aLaSuite ? QStringLiteral("0") : QStringLiteral("1")));
    }
    redemarrer();
    std::string ecart;
    editer([&](frmFDS& e) {
        // What the boxes show and what the sheet says, both told.
        ecart = differences(montre, etat(e)) + differences(premiere, publier(e));
    });
    if (!ecart.empty()) RC_FAIL(ecart);
}

// A label bearing the pictogram of a hazard transport regulates, its sheet published with the
// UN boxes blank ("NON RÉGLEMENTÉ"): the publication asks once for each blank mode. Published
// again as it stands, also after the label was saved and the program started again, it asks
// nothing more (it asked at every publication). A mode whose box was filled meanwhile, then
// emptied again, and a pictogram added to the label, ask again.
TEST_F(AllerRetourFDS, ATransportConfirmedNotRegulatedIsNotAskedAgainForTheSameSheet) {
    demarrer({QStringLiteral("Flam. Liq. 2")});
    dialogues().reponseParDefaut = 0;
    const auto questions = [&] {
        QStringList modes;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral("vraiment pas réglementé pour le transport ")))
                modes << m.texte.section(QStringLiteral("Le N° ONU du transport "), 1).section(u' ', 0, 0);
        dialogues().messages.clear();
        return modes;
    };
    const auto publierAvec = [&](frmFDS& e, std::deque<int> reponses) {
        dialogues().reponses = std::move(reponses);
        const Publication p = publier(e);
        EXPECT_TRUE(dialogues().reponses.empty());
        EXPECT_TRUE(p.texte.contains(QStringLiteral("NONRÉGLEMENTÉ"))) << p.texte.toStdString();
    };
    const QStringList tous = {QStringLiteral("terrestre"), QStringLiteral("maritime"), QStringLiteral("aérien")};
    editer([&](frmFDS& e) {
        publierAvec(e, {vbYes, vbYes, vbYes});
        EXPECT_EQ(questions(), tous);
        publierAvec(e, {});
        EXPECT_EQ(questions(), QStringList());
    });
    f->Mnu_Save->trigger();
    redemarrer();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        publierAvec(e, {});
        EXPECT_EQ(questions(), QStringList());
        // The road box filled and published, then emptied: the road is asked again.
        montrer(e.txtONU[0]);
        taper(e.txtONU[0], QStringLiteral("1090"));
        dialogues().reponses.clear();
        dialogues().reponseParDefaut = vbYes;
        (void)publier(e);
        dialogues().reponseParDefaut = 0;
        EXPECT_EQ(questions(), QStringList());
        montrer(e.txtONU[0]);
        QTest::keyClick(e.txtONU[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e.txtONU[0], Qt::Key_Delete);
        publierAvec(e, {vbYes});
        EXPECT_EQ(questions(), QStringList{QStringLiteral("terrestre")});
    });
    // Another pictogram on the label: every blank mode is asked again.
    const int n = Numero_Noeud_Classe(QStringLiteral("Acute Tox. 3 (Oral)"));
    ASSERT_NE(n, 0);
    f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        publierAvec(e, {vbYes, vbYes, vbYes});
        EXPECT_EQ(questions(), tous);
    });
}
