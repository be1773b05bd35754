// The data sheet stored in the label: every kind of row written by the editor's save and read
// back at the next opening, across a restart of the program; the writes of one save; failed
// saves reported once with the old files kept byte for byte.
#include "DisquePlein.h"
#include "Communs.h"
#include "EditeurFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <map>

#include <sys/stat.h>

namespace {
const QString S159 = Chr(159);

int item(const ListeCoches* l, const QString& debut) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->List(k).startsWith(debut)) return k;
    return -1;
}

void effacerOptions(QRadioButton* a, QRadioButton* b) {
    for (QRadioButton* o : {a, b}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void lignesEmail(Grille* g, const std::vector<QStringList>& lignes) {
    g->setRows(int(lignes.size()));
    for (int r = 0; r < int(lignes.size()); ++r)
        for (int c = 0; c < 4; ++c) g->setTextMatrix(r, c, lignes[size_t(r)].value(c));
}
}  // namespace

class StockageTest : public EditeurFDSTest {};

TEST_F(StockageTest, EveryKindOfRowComesBackAfterARestart) {
    phrases(QStringLiteral("5-0"), QStringLiteral("NewLine"), QStringLiteral("1"));
    phrases(QStringLiteral("5-1"), QStringLiteral("NewLine"), QStringLiteral("1"));
    const QString longue = QString(30000, u'x') + QStringLiteral("fin");
    editer([&](frmFDS& e) {
        e.txtSec1[3]->setText(QStringLiteral("a\r\n  b\r\n"));
        e.txtSec5[0]->setText(QStringLiteral("x") + S160 + QStringLiteral("y"));
        e.txtSec5[1]->setText(QStringLiteral("p\nq"));  // a line break in run-on mode: stored as lines
        e.txtSec3[6]->setText(QStringLiteral("Eau\r\nAcide formique"));
        e.txtSec2[4]->setText(QStringLiteral("Poussières explosives"));
        e.txtSec9[2]->setText(QStringLiteral("piquante"));
        effacerOptions(e.optSec9[4], e.optSec9[5]);
        e.optSec9[6]->setChecked(true);
        effacerOptions(e.optREACHAbsences[0], e.optREACHAbsences[1]);
        e.chkREACHAbsences[2]->setChecked(true);
        e.chkSec3[7]->setChecked(false);
        e.chkSec2_5->setChecked(true);
        e.chkViewHP[1]->setChecked(true);
        e.sldLogo->setValue(40);
        e.chkShell->setChecked(true);
        e.optShell[0]->setChecked(true);
        e.cboCED->setCurrentIndex(0);
        e.lstCED->setSelected(0, true);
        e.cboCTD->setCurrentIndex(27);
        e.lstCTD->setSelected(item(e.lstCTD, QStringLiteral("2807")), true);
        e.lstTMP->setSelected(item(e.lstTMP, QStringLiteral("1 ")), true);
        e.lstTMP->setSelected(item(e.lstTMP, QStringLiteral("30bis ")), true);
        e.lstICPE[8]->setSelected(item(e.lstICPE[8], QStringLiteral("4510 ")), true);
        e.txtSec16[2]->setText(QStringLiteral("3"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        e.txtSec16[6]->setText(longue);
        lignesEmail(e.fgdEmail, {{QString(), QStringLiteral("qualite@labo.fr"), QStringLiteral("2-0"), QStringLiteral("þ")},
                                 {QStringLiteral("Labo B"), QStringLiteral("b@labo.fr"), QString(), QString()},
                                 {QStringLiteral("Labo C"), QStringLiteral("c@labo.fr"), QString(), QStringLiteral("q")}});
    });

    // The values as stored in the label file itself.
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec1_3")), QStringLiteral("a") + S159 + QStringLiteral("b"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec5_0")), QStringLiteral("x") + S160 + QStringLiteral("y"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec5_1")), QStringLiteral("p") + S159 + QStringLiteral("q"));
    // Sec5_0 stored as typed, Sec5_1 as lines: the record says which.
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Textes à la suite")).split(QChar(160)).contains(QStringLiteral("Sec5_0")), true);
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Textes à la suite")).split(QChar(160)).contains(QStringLiteral("Sec5_1")), false);
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec3_6")), QStringLiteral("Eau") + S160 + QStringLiteral("Acide formique"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec9_opt2")), QStringLiteral("-1"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec9_opt3")), QStringLiteral("6"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Absence N° REACH")), QStringLiteral(""));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec14_GE")), QStringLiteral("-1") + S160 + QStringLiteral("-1") + S160 + QStringLiteral("-1"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec14_CTD")), QStringLiteral("2807 00 00"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")),
              S160 + QStringLiteral("qualite@labo.fr") + S160 + QStringLiteral("2-0") + S160 + QStringLiteral("þ"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail1")).right(2), S160 + QStringLiteral("q"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec16_6")), longue);
    // The product has no section in the substance table: its choices are kept in the label.
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("TMP")), QStringLiteral("1 30bis"));
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("ICPE")), QStringLiteral("4510"));
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("FDS"), QStringLiteral("Publication")), QStringLiteral("1"));
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("FDS"), QStringLiteral("FullPage")), QStringLiteral("1"));

    // A document of an older version without the option of property 0.
    {
        IniFile::viderCache();
        ASSERT_TRUE(SupprimerCleINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec9_opt0")));
    }
    // The program is restarted and the label opened again.
    Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
    f->Terminer_Application();
    frmKordavin::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    IniFile::viderCache();
    f = frmKordavin::instance();
    ASSERT_EQ(f->Form_Load(QString()), IssueDemarrage::Ouverte);
    dialogues().fichiers.push_back(stockage_ + QStringLiteral("Fiche.sgh"));
    f->Mnu_Open_Click();
    ASSERT_EQ(Fichier_Etiquette, QStringLiteral("Fiche.sgh"));

    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[3]->Text(), QStringLiteral("a\r\nb"));
        EXPECT_EQ(e.txtSec5[0]->Text(), QStringLiteral("x") + S160 + QStringLiteral("y"));
        EXPECT_EQ(e.txtSec5[1]->Text(), QStringLiteral("p\r\nq"));
        EXPECT_EQ(e.txtSec3[6]->Text(), QStringLiteral("Eau\r\nAcide formique"));
        EXPECT_EQ(e.txtSec2[4]->Text(), QStringLiteral("Poussières explosives"));
        EXPECT_EQ(e.txtSec9[2]->Text(), QStringLiteral("piquante"));
        EXPECT_FALSE(e.optSec9[4]->isChecked());
        EXPECT_FALSE(e.optSec9[5]->isChecked());
        EXPECT_TRUE(e.optSec9[6]->isChecked());
        EXPECT_TRUE(e.optSec9[1]->isChecked()) << "a document without the key: non disponible";
        // Neither explanation was chosen: neither comes back.
        EXPECT_FALSE(e.optREACHAbsences[0]->isChecked());
        EXPECT_FALSE(e.optREACHAbsences[1]->isChecked());
        EXPECT_TRUE(e.chkREACHAbsences[2]->isChecked());
        EXPECT_FALSE(e.chkSec3[7]->isChecked());
        EXPECT_TRUE(e.chkSec3[0]->isChecked());
        EXPECT_TRUE(e.chkSec2_5->isChecked());
        EXPECT_TRUE(e.chkViewHP[1]->isChecked());
        EXPECT_EQ(e.sldLogo->value(), 40);
        EXPECT_TRUE(e.chkShell->isChecked());
        EXPECT_TRUE(e.optShell[0]->isChecked());
        ASSERT_EQ(e.lstCEDsel->ListCount(), 1);
        EXPECT_TRUE(e.lstCEDsel->List(0).startsWith(QStringLiteral("01 01 01 : ")));
        EXPECT_TRUE(e.lstCED->Selected(0)) << "the chosen code shows ticked in its chapter";
        ASSERT_EQ(e.lstCTDSel->ListCount(), 1);
        EXPECT_TRUE(e.lstCTDSel->List(0).startsWith(QStringLiteral("2807 00 00   : Acide sulfurique")));
        EXPECT_TRUE(e.lstTMP->Selected(item(e.lstTMP, QStringLiteral("1 "))));
        EXPECT_TRUE(e.lstTMP->Selected(item(e.lstTMP, QStringLiteral("30bis "))));
        EXPECT_FALSE(e.lstTMP->Selected(item(e.lstTMP, QStringLiteral("30 "))));
        EXPECT_TRUE(e.lstICPE[8]->Selected(item(e.lstICPE[8], QStringLiteral("4510 "))));
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("3"));
        EXPECT_EQ(e.txtSec16[6]->Text(), longue);
        ASSERT_EQ(e.fgdEmail->Rows(), 3);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QString());
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 1), QStringLiteral("qualite@labo.fr"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 2), QStringLiteral("2-0"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 3), QStringLiteral("þ")) << "the tick \"A diffuser\" is kept";
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 3), QStringLiteral("q"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(2, 0), QStringLiteral("Labo C"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(2, 3), QStringLiteral("q"));
        // Two recipients now.
        e.fgdEmail->setRows(2);
    });
    EXPECT_FALSE(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail1")).isEmpty());
    EXPECT_FALSE(IniFile::existe(cheminEtiquette(), QStringLiteral("FDS"), QStringLiteral("EMail2")));
    editer([&](frmFDS& e) { EXPECT_EQ(e.fgdEmail->Rows(), 2); });
}

// 3.6 running its phrases on: phrases joined by Chr(160) on one line are shown as stored; two
// lines are stored joined by Chr(160) too, and come back as the two lines they were.
TEST_F(StockageTest, RunOnImpuritiesAreShownAsStored) {
    phrases(QStringLiteral("3-6"), QStringLiteral("NewLine"), QStringLiteral("1"));
    const QString aLaSuite = QStringLiteral("Eau") + S160 + QStringLiteral("Sel");
    editer([&](frmFDS& e) { e.txtSec3[6]->setText(aLaSuite); });
    EXPECT_EQ(stocke(QStringLiteral("Sec3_6")), aLaSuite);
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec3[6]->Text(), aLaSuite);
        e.txtSec3[6]->setText(QStringLiteral("Eau\r\nSel"));
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec3_6")), aLaSuite);
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec3[6]->Text(), QStringLiteral("Eau\r\nSel")); });
}

TEST_F(StockageTest, AnEmptiedFieldIsNotStoredAndAnEmptySheetStaysEmpty) {
    editer([](frmFDS& e) { e.txtSec7[2]->setText(QStringLiteral("Stocker au frais")); });
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtSec7[2]->Text(), QStringLiteral("Stocker au frais"));
        e.txtSec7[2]->setText(QString());
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec7_2")), QString());
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec7[2]->Text(), QString()); });
}

TEST_F(StockageTest, TheSubstanceTableKeepsTheChoicesOfItsOwnSection) {
    const QString table = donnees_ + QStringLiteral("DataSubs.sbs");
    // A value naming the product in brackets is not its section.
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"),
                  QByteArray("[Ethanol]\r\nSynonymes=[Acide acétique] non\r\n[ACIDE ACÉTIQUE]\r\nCAS=64-19-7\r\n").replace(
                      "É", QByteArray("\xC9")).replace("é", QByteArray("\xE9")));
    IniFile::viderCache();
    ASSERT_EQ(Section_Produit_Table(table, Nom_Produit_FDS()), QStringLiteral("ACIDE ACÉTIQUE"));
    editer([](frmFDS& e) {
        e.lstTMP->setSelected(item(e.lstTMP, QStringLiteral("4 ")), true);
        e.lstTMP->AddItem(QStringLiteral("  99  "));  // an entry without ":"
        e.lstTMP->setSelected(e.lstTMP->ListCount() - 1, true);
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(table, QStringLiteral("Acide acétique"), QStringLiteral("TMP")), QStringLiteral("4 99"));
    EXPECT_EQ(IniFile::sections(table), (QStringList{QStringLiteral("Ethanol"), QStringLiteral("ACIDE ACÉTIQUE")}));
    // The table's choice comes back when the label holds none.
    ASSERT_TRUE(SupprimerCleINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("TMP")));
    editer([](frmFDS& e) { EXPECT_TRUE(e.lstTMP->Selected(item(e.lstTMP, QStringLiteral("4 ")))); });
}

TEST_F(StockageTest, OneSaveWritesTheWorkingDocumentOnceThenTheLabelFile) {
    editer([&](frmFDS& e) {
        for (int i = 0; i < 6; ++i) e.txtSec10[size_t(i)]->setText(QStringLiteral("texte %1").arg(i));
        IniFile::viderCache();
        const quint64 avant = IniFile::ecrituresDisque();
        const QByteArray etiquetteAvant = lireOctets(cheminEtiquette());
        e.cmdSave->click();
        // The settings file and the working document, once each; the label file is a copy.
        EXPECT_LE(IniFile::ecrituresDisque() - avant, 2u);
        EXPECT_NE(lireOctets(cheminEtiquette()), etiquetteAvant);
        EXPECT_EQ(lireOctets(cheminEtiquette()), lireOctets(Chemin_Document_Etiquette()));
        EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec10_5")), QStringLiteral("texte 5"));
        EXPECT_TRUE(Scripts().messages.empty());
    });
    EXPECT_FALSE(f->Mnu_FDS->isChecked());
}

TEST_F(StockageTest, AReadOnlyLabelFileIsReportedKeptAndTheClosingAsks) {
    editer([](frmFDS&) {});
    const QString fichier = cheminEtiquette();
    const QByteArray avant = lireOctets(fichier);
    ASSERT_TRUE(QFile::setPermissions(fichier, QFileDevice::ReadOwner));
    dialogues().reponses = {vbNo, vbYes};
    editer([&](frmFDS& e) {
        e.txtSec12[0]->setText(QStringLiteral("Très toxique pour les organismes aquatiques"));
        Scripts().messages.clear();
        e.close();
        // No: the editor stays open with the user's text.
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(frmFDS::instance(), &e);
        EXPECT_EQ(e.txtSec12[0]->Text(), QStringLiteral("Très toxique pour les organismes aquatiques"));
        e.close();
    });
    EXPECT_EQ(frmFDS::instance(), nullptr);
    EXPECT_EQ(lireOctets(fichier), avant);
    // Each failed save: the label's own message, then the question.
    const std::vector<QString> t = titres();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], QStringLiteral("Kordavin - Enregistrer le fichier"));
    EXPECT_EQ(Scripts().messages[1].texte, QStringLiteral("La fiche de données de sécurité n'a pas pu être enregistrée. Fermer quand même ?"));
    EXPECT_FALSE(f->Mnu_FDS->isChecked());
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(StockageTest, AFullDiskKeepsTheWorkingDocumentAndReportsOnce) {
    editer([](frmFDS&) {});
    const QString doc = Chemin_Document_Etiquette();
    const QByteArray docAvant = lireOctets(doc);
    const QByteArray etiquetteAvant = lireOctets(cheminEtiquette());
    editer([&](frmFDS& e) {
        e.txtSec13[0]->setText(QString(20000, u'd'));
        Scripts().messages.clear();
        {
            DisquePlein plein(docAvant.size() + 100);
            e.cmdSave->click();
        }
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
        EXPECT_TRUE(Scripts().messages[0].texte.contains(doc));
        EXPECT_EQ(lireOctets(doc), docAvant);
        EXPECT_EQ(lireOctets(cheminEtiquette()), etiquetteAvant);
        EXPECT_FALSE(e.Derniere_Sauvegarde_Reussie);
        // With room again the closing saves everything.
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec13_0")), QString(20000, u'd'));
}

TEST_F(StockageTest, ADamagedSectionOpensAndItsUnknownKeysStay) {
    editer([](frmFDS&) {});
    const QString doc = Chemin_Document_Etiquette();
    const QString enorme = QString(1 << 20, u'z');
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec4_2"), enorme));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec4_3"), QString(500, ChrC(159)) + QString(500, ChrC(160))));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Clé inconnue"), QStringLiteral("gardée")));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec9_opt4"), QStringLiteral("47")));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("EMail0"), QString(300, ChrC(160))));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_GE"), QStringLiteral("99999") + S160 + QStringLiteral("abc")));
    // The editor opens without writing the label first over this document: it is the label.
    ASSERT_TRUE(QFile::remove(cheminEtiquette()));
    ASSERT_TRUE(QFile::copy(doc, cheminEtiquette()));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec4[2]->Text(), enorme);
        EXPECT_TRUE(e.optSec9[9]->isChecked()) << "an option of another property gives the default";
        EXPECT_EQ(e.fgdEmail->Rows(), 1);
    });
    EXPECT_EQ(stocke(QStringLiteral("Clé inconnue")), QStringLiteral("gardée"));
    EXPECT_EQ(stocke(QStringLiteral("Sec4_2")), enorme);
    EXPECT_TRUE(Scripts().messages.empty());
}

TEST_F(StockageTest, HugeStoredNumbersGiveTheDefaultLogoSizeAndNoTransportChoice) {
    editer([](frmFDS&) {});
    const QString doc = Chemin_Document_Etiquette();
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Taille logo"), QStringLiteral("-99999999999")));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_GE"),
                          QStringLiteral("1e300") + S160 + QStringLiteral("-4e12") + S160 + QStringLiteral("0")));
    ASSERT_TRUE(QFile::remove(cheminEtiquette()));
    ASSERT_TRUE(QFile::copy(doc, cheminEtiquette()));
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.Chargement_Complet);
        EXPECT_EQ(e.sldLogo->value(), 0);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), -1);
        EXPECT_EQ(e.lstONU[1]->ListIndex(), -1);
    });
    // The slider was left as the load set it: the stored value is kept, as every value the
    // load could not take.
    EXPECT_EQ(stocke(QStringLiteral("Taille logo")), QStringLiteral("-99999999999"));
    EXPECT_TRUE(Scripts().messages.empty());
}

namespace {
// A file rewritten (atomically, as every write here is) gets a new inode.
ino_t inode(const QString& chemin) {
    struct stat st {};
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

TEST_F(StockageTest, OpeningClosingAndPublishingWithoutAChangeRewriteNoFile) {
    // The product is listed in the substance table, without a choice of tables or rubrics.
    const QString table = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"),
                                        "[Eau]\r\nCAS=7732-18-5\r\n[Acide ac\xE9tique]\r\nCAS=64-19-7\r\nVME=10\r\n");
    IniFile::viderCache();
    const QByteArray tableAvant = lireOctets(table);
    const ino_t tableInode = inode(table);
    editer([](frmFDS&) {});
    // Nothing was chosen: the table reads the same and is not written.
    EXPECT_EQ(lireOctets(table), tableAvant);
    EXPECT_EQ(inode(table), tableInode);

    // Opened and closed again: neither the label file nor the settings are written.
    const ino_t etiquetteInode = inode(cheminEtiquette()), reglagesInode = inode(Fichier_INI);
    ASSERT_NE(etiquetteInode, ino_t(0));
    editer([](frmFDS&) {});
    EXPECT_EQ(inode(cheminEtiquette()), etiquetteInode);
    EXPECT_EQ(inode(Fichier_INI), reglagesInode);

    // Publishing twice the same day: the second writes the sheet only.
    auto publier = [this] { editer([](frmFDS& e) {
        e.chkShell->setChecked(false);
        e.cmdPDF->click();
    }); };
    publier();
    const ino_t apresPublication = inode(cheminEtiquette());
    const QByteArray etiquetteApres = lireOctets(cheminEtiquette());
    publier();
    EXPECT_EQ(inode(cheminEtiquette()), apresPublication);
    EXPECT_EQ(lireOctets(cheminEtiquette()), etiquetteApres);
    EXPECT_EQ(inode(table), tableInode);
    EXPECT_TRUE(Scripts().messages.empty());

    // A change is written.
    editer([](frmFDS& e) { e.txtSec10[0]->setText(QStringLiteral("Stable.")); });
    EXPECT_NE(inode(cheminEtiquette()), apresPublication);
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec10_0")), QStringLiteral("Stable."));
}

// The editor's own settings (title colours, screen font size, the components' header titles)
// with a settings file that refuses every write, the editor opened three times: the refusal
// was told again at each opening. Each cause is told once while the program runs.
TEST_F(StockageTest, TheEditorsSettingsRefusedAreToldOnceWhileTheProgramRuns) {
    const QString reglages = Fichier_INI;
    // A file where the settings' folder should be: no write can succeed, also as root.
    const QString bloque = ecrireFichier(QStringLiteral("bloque"), "x") + QStringLiteral("/ConfETQ.ini");
    Fichier_INI = bloque;
    IniFile::viderCache();
    Scripts().messages.clear();
    for (int ouverture = 0; ouverture < 3; ++ouverture) {
        SCOPED_TRACE(ouverture);
        editer([&](frmFDS& e) {
            e.optColorFondTitre[1]->setChecked(true);
            e.sldFont->setValue(e.sldFont->value() + 1);
            Scripts().saisies = {QStringLiteral("CMR %1").arg(ouverture)};
            e.fgdEntete->setRow(1);
            e.fgdEntete->setCol(12);
            emit e.fgdEntete->DblClick();
            EXPECT_EQ(e.fgdEntete->TextMatrix(1, 12), QStringLiteral("CMR %1").arg(ouverture));
        });
    }
    Fichier_INI = reglages;
    // Every message that names the settings file, by its text: each told once; the editor's
    // settings among them once (the recent files of the label's saves are another thing).
    std::map<QString, int> dits;
    for (const auto& m : Scripts().messages)
        if (m.texte.contains(bloque)) ++dits[m.texte];
    int editeur = 0;
    for (const auto& [texte, fois] : dits) {
        EXPECT_EQ(fois, 1) << texte.toStdString();
        if (!texte.startsWith(QStringLiteral("La liste des fichiers récents"))) ++editeur;
    }
    EXPECT_EQ(editeur, 1);
}

TEST_F(StockageTest, SettingsThatCannotBeWrittenAreToldOnceAtATime) {
    // The messages "Kordavin - Réglages" shown (the input box of the title aside).
    auto avertissements = [] {
        std::vector<QString> t;
        for (const auto& m : Scripts().messages)
            if (m.titre == QStringLiteral("Kordavin - Réglages")) t.push_back(m.texte);
        return t;
    };
    // A file where the settings' folder should be: no write can succeed, also as root.
    const QString bloque = ecrireFichier(QStringLiteral("bloque"), "x");
    editer([&](frmFDS& e) {
        const QString reglages = Fichier_INI;
        Fichier_INI = bloque + QStringLiteral("/ConfETQ.ini");
        Scripts().messages.clear();
        // Title colour option, screen font size, a header title: one message for the run of
        // failures.
        e.optColorFondTitre[1]->setChecked(true);
        e.sldFont->setValue(e.sldFont->value() + 2);
        Scripts().saisies = {QStringLiteral("CMR")};
        e.fgdEntete->setRow(1);
        e.fgdEntete->setCol(12);
        emit e.fgdEntete->DblClick();
        const QString bloque_ = Fichier_INI;
        Fichier_INI = reglages;
        std::vector<QString> dits = avertissements();
        ASSERT_EQ(dits.size(), 1u);
        EXPECT_EQ(dits[0], QStringLiteral("Les réglages de l'éditeur de la fiche de données de sécurité (couleurs, taille des ") +
                               QStringLiteral("caractères, titres d'entête) n'ont pas pu être enregistrés : Dossier introuvable.\r\n") +
                               QStringLiteral("Fichier des réglages : ") + bloque_ +
                               QStringLiteral("\r\nCe message ne sera plus affiché tant que la cause restera la même."));
        // Once a write succeeds, the next failure is told again.
        e.sldFont->setValue(e.sldFont->value() - 1);
        EXPECT_EQ(avertissements().size(), 1u);
        Fichier_INI = bloque_;
        e.optColorFondTitre[0]->setChecked(true);
        Fichier_INI = reglages;
        EXPECT_EQ(avertissements().size(), 2u);
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("Composants"), QStringLiteral("Entete112")), QString());
}
