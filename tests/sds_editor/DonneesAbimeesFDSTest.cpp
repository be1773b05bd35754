// Absurd stored values, missing code lists, empty or unreadable transport tables: the editor
// opens with every valid value, and the next save keeps every stored value it could not take.
#include "EditeurFDS.h"
#include "Communs.h"

#include "DialoguesScriptes.h"
#include "document/DocumentEtiquette.h"
#include "document/modINI.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "substances/modComposants.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <map>

namespace {

std::map<QString, QString> sectionFDS() {
    IniFile::viderCache();
    std::map<QString, QString> m;
    for (const auto& [cle, valeur] : IniFile::entrees(Chemin_Document_Etiquette(), QStringLiteral("FDS"))) m[cle] = valeur;
    return m;
}
}  // namespace

class DonneesAbimeesFDSTest : public EditeurFDSTest {
protected:
    void fichier(const QString& nom, const QByteArray& octets) {
        QFile f(donnees_ + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    void stocker(const QString& cle, const QString& valeur) {
        ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), cle, valeur));
    }
};

TEST_F(DonneesAbimeesFDSTest, AbsurdValuesOpenAndTheNextSaveKeepsWhatWasNotLoaded) {
    // Code lists missing but the rubric list, which holds a rubric of list 8; transport tables
    // empty or missing.
    for (const char* nom : {"CED.clp", "CTD.clp", "TMP.clp", "IMDG.clp", "IATA.clp"}) QFile::remove(donnees_ + QLatin1String(nom));
    fichier(QStringLiteral("ICPE.clp"), "[1000]\r\nRubrique=Rubrique d'essai#A\r\n[4510]\r\nRubrique=Dangereux pour l'environnement#DC\r\n");
    fichier(QStringLiteral("ADR.clp"), QByteArray());
    // A component whose CAS cell holds 10,000 characters.
    f->fgdComposants->setTextMatrix(0, 2, QStringLiteral("Eau"));
    f->fgdComposants->setTextMatrix(0, 3, QString(10000, u'7'));
    ASSERT_TRUE(Enregistrer_Composants());
    editer([](frmFDS&) {});  // a first save: the section holds every key

    const QString enorme = QString(1 << 20, u'z');
    QStringList email = {QStringLiteral("Chimie SA"), QStringLiteral("a@chimie.fr"), QStringLiteral("3-1"), QStringLiteral("q")};
    while (email.size() < 50) email << QStringLiteral("x");
    const std::vector<std::pair<QString, QString>> abimees = {
        {QStringLiteral("Absence N° REACH"), QStringLiteral("99")},
        {QStringLiteral("Sec9_opt3"), QStringLiteral("abc")},
        {QStringLiteral("Sec9_opt5"), QStringLiteral("99")},
        {QStringLiteral("Taille logo"), QStringLiteral("abc")},
        {QStringLiteral("NotViewWarning"), QStringLiteral("abc")},
        {QStringLiteral("Sec16_2"), QStringLiteral("99999")},
        {QStringLiteral("Sec16_3"), QStringLiteral("abc")},
        {QStringLiteral("Sec1_2"), enorme},
        {QStringLiteral("Sec14_GE"), QStringLiteral("garbage") + S160 + S160 + QStringLiteral("zz")},
        {QStringLiteral("Sec14_CTD"), QStringLiteral("2804") + S160 + QStringLiteral("2807")},
        {QStringLiteral("Sec13_CED"), QStringLiteral("07 01 04* : autres solvants")},
        {QStringLiteral("TMP"), QStringLiteral("4 84")},
        {QStringLiteral("ICPE"), QStringLiteral("1000 4510 9999")},
        {QStringLiteral("EMail0"), email.join(S160)},
        {QStringLiteral("Clé inconnue"), QStringLiteral("gardée")},
        {QStringLiteral("Date_PreviousRev"), QStringLiteral("01/02/2020")},
    };
    for (const auto& [cle, valeur] : abimees) stocker(cle, valeur);
    // The label file is this document: the opening writes the label over it first.
    ASSERT_TRUE(QFile::remove(cheminEtiquette()));
    ASSERT_TRUE(QFile::copy(Chemin_Document_Etiquette(), cheminEtiquette()));
    const std::map<QString, QString> avant = sectionFDS();
    Scripts().messages.clear();

    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.Chargement_Complet);
        EXPECT_EQ(e.txtSec1[2]->Text().size(), enorme.size());
        EXPECT_TRUE(e.optSec9[7]->isChecked());   // property 3: "non disponible"
        EXPECT_TRUE(e.optSec9[11]->isChecked());  // property 5
        EXPECT_EQ(e.sldLogo->value(), e.sldLogo->minimum());
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("99999"));
        // The counter at the top of its course, its highest number (9999).
        EXPECT_EQ(e.vscNumVersion[0]->value(), e.vscNumVersion[0]->minimum());
        EXPECT_EQ(e.fgdEmail->Rows(), 1);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QStringLiteral("Chimie SA"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 2), QStringLiteral("3-1"));
        // Rubric 1000 is in list 8, ticked; no transport entry listed.
        ASSERT_EQ(e.lstICPE[8]->ListCount(), 2);
        EXPECT_TRUE(e.lstICPE[8]->Selected(0));
        EXPECT_TRUE(e.lstICPE[8]->List(0).startsWith(QStringLiteral("1000 : ")));
        for (ListeCoches* l : e.lstONU) EXPECT_EQ(l->ListCount(), 0);
        EXPECT_EQ(e.fgdComposants->TextMatrix(0, 3).size(), 10000);
        // One field the user changes.
        e.txtSec1[5]->setText(QStringLiteral("01 45 42 59 59"));
    });
    EXPECT_TRUE(Scripts().messages.empty()) << Scripts().textes().front().toStdString();

    // File-level comparison of the section: every stored value stays, the change is saved.
    const std::map<QString, QString> apres = sectionFDS();
    for (const auto& [cle, valeur] : avant) {
        if (cle == QStringLiteral("Sec1_5")) continue;
        const auto it = apres.find(cle);
        ASSERT_NE(it, apres.end()) << cle.toStdString();
        EXPECT_EQ(it->second.size(), valeur.size()) << cle.toStdString();
        EXPECT_TRUE(it->second == valeur) << cle.toStdString() << " = " << it->second.left(80).toStdString();
    }
    EXPECT_EQ(apres.at(QStringLiteral("Sec1_5")), QStringLiteral("01 45 42 59 59"));

    // The values the editor could take come back; what it could not is still stored.
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[5]->Text(), QStringLiteral("01 45 42 59 59"));
        EXPECT_TRUE(e.lstICPE[8]->Selected(1));
    });
    EXPECT_EQ(stocke(QStringLiteral("TMP")), QStringLiteral("4 84"));
    EXPECT_EQ(stocke(QStringLiteral("Sec14_CTD")), QStringLiteral("2804") + S160 + QStringLiteral("2807"));
}

TEST_F(DonneesAbimeesFDSTest, AChangedChoiceIsSavedOverTheStoredOne) {
    fichier(QStringLiteral("ICPE.clp"), "[1000]\r\nRubrique=Rubrique d'essai\r\n[4510]\r\nRubrique=Environnement\r\n");
    editer([](frmFDS&) {});
    stocker(QStringLiteral("ICPE"), QStringLiteral("1000 9999"));
    stocker(QStringLiteral("Sec9_opt3"), QStringLiteral("abc"));
    ASSERT_TRUE(QFile::remove(cheminEtiquette()));
    ASSERT_TRUE(QFile::copy(Chemin_Document_Etiquette(), cheminEtiquette()));
    editer([](frmFDS& e) {
        ASSERT_EQ(e.lstICPE[8]->ListCount(), 2);
        e.lstICPE[8]->setSelected(1, true);
        e.optSec9[6]->setChecked(true);  // property 3: "non pertinent"
    });
    EXPECT_EQ(stocke(QStringLiteral("ICPE")), QStringLiteral("1000 4510"));
    EXPECT_EQ(stocke(QStringLiteral("Sec9_opt3")), QStringLiteral("6"));
}

TEST_F(DonneesAbimeesFDSTest, AnUnreadableTransportTableIsReportedADamagedOneListsNothing) {
    // A folder in place of the road table cannot be read; the sea table is garbage.
    QFile::remove(donnees_ + QStringLiteral("ADR.clp"));
    ASSERT_TRUE(QDir(donnees_).mkdir(QStringLiteral("ADR.clp")));
    static const char imdg[] = "\x00\x01[\xff\r\n===\r\n[1230-\r\n\xfe";
    fichier(QStringLiteral("IMDG.clp"), QByteArray(imdg, sizeof(imdg) - 1));
    QFile::remove(donnees_ + QStringLiteral("IATA.clp"));
    editer([](frmFDS& e) {
        Scripts().messages.clear();
        e.txtONU[1]->setText(QStringLiteral("1230"));
        // The garbage of the sea table is told, once.
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
        EXPECT_TRUE(Scripts().messages[0].texte.startsWith(QStringLiteral("Le fichier IMDG.clp est endommagé"))) << Scripts().messages[0].texte.toStdString();
        Scripts().messages.clear();
        e.txtONU[1]->setText(QStringLiteral("123"));
        e.txtONU[1]->setText(QStringLiteral("1230"));
        e.txtONU[2]->setText(QStringLiteral("1230"));
        EXPECT_TRUE(Scripts().messages.empty()) << "no road number: the road table is not read";
        e.txtONU[0]->setText(QStringLiteral("1230"));
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_TRUE(Scripts().messages[0].texte.startsWith(QStringLiteral("Erreur lors de la lecture du fichier ADR.clp.\r\nCode : 75. ")));
        for (ListeCoches* l : e.lstONU) EXPECT_EQ(l->ListCount(), 0);
    });
    // The damaged sea table alone lists nothing and is told once per opening of the editor.
    ASSERT_TRUE(QDir(donnees_).rmdir(QStringLiteral("ADR.clp")));
    Scripts().messages.clear();
    editer([](frmFDS& e) {
        // Told as the editor opens on the sea number kept with the sheet.
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_TRUE(Scripts().messages[0].texte.startsWith(QStringLiteral("Le fichier IMDG.clp est endommagé"))) << Scripts().messages[0].texte.toStdString();
        Scripts().messages.clear();
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1230"));
        EXPECT_TRUE(Scripts().messages.empty());
        for (ListeCoches* l : e.lstONU) EXPECT_EQ(l->ListCount(), 0);
    });
}

TEST_F(DonneesAbimeesFDSTest, AValueSetBackAfterASaveIsSavedAgain) {
    editer([](frmFDS& e) { e.txtSec1[5]->setText(QStringLiteral("01 02 03 04 05")); });
    editer([](frmFDS& e) {
        e.txtSec1[5]->setText(QStringLiteral("09 08 07 06 05"));
        e.cmdSave_Click();
        e.txtSec1[5]->setText(QStringLiteral("01 02 03 04 05"));
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec1_5")), QStringLiteral("01 02 03 04 05"));
}
