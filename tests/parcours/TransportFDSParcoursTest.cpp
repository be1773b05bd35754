// The road of a transport entry into a safety data sheet, as a user walks it: an ADR entry
// typed in the road transport window and saved; a label with that UN number; the data-sheet
// editor fills its section 14 from the number and publishes it; the label saved, opened again
// in a fresh program, still holds all of it. The hostile steps: a road table that holds a
// damaged record, and a PDF destination that cannot be written.
#include "ParcoursFDS.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "document/DocumentEtiquette.h"
#include "sds_document/Picto_TMD.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/frmTransport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kAcetoneTechnique = QStringLiteral("Acétone technique");
// The entry as the user types it in the fields of the road window: UN number, designation,
// class, classification code, packing group, labels, special provisions, limited quantities.
const QStringList kChamps = {QStringLiteral("1090"), QStringLiteral("ACÉTONE"), QStringLiteral("3"), QStringLiteral("F1"),
                             QStringLiteral("II"),   QStringLiteral("3"),       QString(),           QStringLiteral("1 L")};

}  // namespace

class TransportFDSParcoursTest : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + kAcetoneTechnique + QStringLiteral(".sgh"); }
    QString pdf() const { return stockage_ + QStringLiteral("FDS/") + kAcetoneTechnique + QStringLiteral(".pdf"); }
    QString tableRoute() const { return donnees_ + QStringLiteral("ADR.clp"); }

    // "Réglement ADR" from the main window's menu: "Effacer", the fields typed, "Enregistrer".
    void saisirEntreeADR() {
        bool vue = false;
        InstallerExecuteurModal([&](QDialog& d) {
            auto* t = qobject_cast<frmTransport*>(&d);
            EXPECT_NE(t, nullptr);
            if (!t) return int(QDialog::Rejected);
            vue = true;
            d.show();
            QTest::mouseClick(t->cmdRAZ, Qt::LeftButton);
            for (int i = 0; i < kChamps.size(); ++i)
                if (!kChamps[i].isEmpty()) taper(t->txt[size_t(i)], kChamps[i]);
            QTest::mouseClick(t->cmdOK, Qt::LeftButton);
            EXPECT_FALSE(t->Modifie());
            d.reject();
            return d.result();
        });
        f->Mnu_ADR->trigger();
        InstallerExecuteurModal({});
        EXPECT_TRUE(vue);
    }
    // The product named and its UN number typed on the main window, then File > Save.
    void etiquetteONU() {
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kAcetoneTechnique);
        MaskedEdit* onu = f->mebCAS_EINECS[5];
        onu->setFocus();
        onu->home(false);
        QTest::keyClicks(onu, QStringLiteral("1090"));
        f->txtData[11]->setFocus();
        EXPECT_EQ(onu->Text().trimmed(), QStringLiteral("1090"));
        f->Mnu_Save->trigger();
        ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")), QStringLiteral("1090"));
    }
    // Section 14 of the open editor as filled from the road table.
    static void verifierSection14(frmFDS& e) {
        for (ZoneTexte* t : e.txtONU) EXPECT_EQ(t->Text(), QStringLiteral("1090"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_TRUE(e.lstONU[0]->List(0).startsWith(QStringLiteral("1090-II-")));
        EXPECT_EQ(e.txtADR[1]->Text(), QStringLiteral("ACÉTONE"));
        EXPECT_EQ(e.txtADR[2]->Text(), QStringLiteral("3"));
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("F1"));
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("II"));
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3"));
        EXPECT_EQ(e.txtADR[7]->Text(), QStringLiteral("1 L"));
        EXPECT_TRUE(e.imgTMD[0]->HasPicture());
        EXPECT_FALSE(e.imgTMD[1]->HasPicture());
    }
    // Section 14 of the published sheet: the entry's values (its designation is not printed)
    // and its class 3 label picture.
    void verifierPDF() {
        int code = -1;
        executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf()}, &code);
        EXPECT_EQ(code, 0);
        const QString texte = textePdf(pdf());
        const qsizetype s14 = texte.indexOf(QStringLiteral("SECTION 14 :")), s15 = texte.indexOf(QStringLiteral("SECTION 15 :"));
        ASSERT_GT(s14, 0);
        ASSERT_GT(s15, s14);
        const QString section = texte.mid(s14, s15 - s14);
        for (const QString& t : {QStringLiteral("N° UN : 1090"), QStringLiteral("Classe : 3"), QStringLiteral("Code : F1"),
                                 QStringLiteral("Groupe : II"), QStringLiteral("Etiquettes : 3"), QStringLiteral("Quantités limitées : 1 L")})
            EXPECT_TRUE(section.contains(t)) << t.toStdString() << "\n" << section.toStdString();
        const QByteArray classe3 = lireOctets(Fichier_Picto_TMD(QStringLiteral("3")));
        ASSERT_FALSE(classe3.isEmpty());
        EXPECT_TRUE(imagesPubliees(pdf()).contains(classe3));
    }
};

TEST_F(TransportFDSParcoursTest, AnAdrEntryTypedInTheRoadWindowFillsSection14OfTheSheet) {
    lancer();
    dialogues().messages.clear();
    saisirEntreeADR();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    IniFile::viderCache();
    EXPECT_EQ(IniFile::sections(tableRoute()), QStringList{QStringLiteral("1090-II-")});
    EXPECT_EQ(valeur(tableRoute(), QStringLiteral("1090-II-"), QStringLiteral("Col1")), QStringLiteral("ACÉTONE"));
    EXPECT_EQ(valeur(tableRoute(), QStringLiteral("1090-II-"), QStringLiteral("Col7")), QStringLiteral("1 L"));

    etiquetteONU();
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        verifierSection14(e);
        e.chkShell->setChecked(false);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    verifierPDF();
    // The chosen entry is kept with the sheet.
    EXPECT_TRUE(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_GE")).startsWith(QStringLiteral("0")));

    // Opened again in a fresh program: the same bytes, the number, the sheet's section 14.
    rouvrirEtComparer(etiquette());
    EXPECT_EQ(f->txtName[0]->toPlainText(), kAcetoneTechnique);
    EXPECT_EQ(f->mebCAS_EINECS[5]->Text().trimmed(), QStringLiteral("1090"));
    editer([&](frmFDS& e) { verifierSection14(e); });
}

TEST_F(TransportFDSParcoursTest, ADamagedRoadTableAndAnUnwritablePdfDestinationLoseNothing) {
    // The road table already holds a damaged record: a line of binary bytes, a header without
    // its closing bracket, an entry cut short at the end of the file.
    static const char binaire[] = "[1170-II-]\r\nCol1=ÉTHANOL\r\nCol2=3\r\n\x01\x02\xFF\xFE garbage \0\0 line\r\n";
    const QByteArray abime = QByteArray(binaire, sizeof(binaire) - 1) +
                             QByteArray("[1230-II-\r\nCol1=MÉTHANOL\r\n[1993-III-]\r\nCol1=LIQUIDE INFLAM");
    {
        QFile t(tableRoute());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(abime);
    }
    lancer();
    dialogues().messages.clear();
    saisirEntreeADR();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    // The new entry is added after the others, whose bytes are all still there.
    const QByteArray apres = lireOctets(tableRoute());
    EXPECT_TRUE(apres.startsWith(abime.left(abime.size() - 1))) << apres.toStdString();
    IniFile::viderCache();
    EXPECT_EQ(valeur(tableRoute(), QStringLiteral("1090-II-"), QStringLiteral("Col1")), QStringLiteral("ACÉTONE"));

    // The storage folder's "FDS" is taken by a file: the sheet cannot be written there.
    etiquetteONU();
    QDir(stockage_ + QStringLiteral("FDS")).removeRecursively();
    {
        QFile bouchon(stockage_ + QStringLiteral("FDS"));
        ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
        bouchon.write("pas un dossier");
    }
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        verifierSection14(e);
        e.chkShell->setChecked(true);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(stockage_ + QStringLiteral("FDS"))) << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Création FDS"));
        // Nothing opened, no revision date recorded; the editor stays open with its fields.
        EXPECT_TRUE(ouvertes_.empty());
        EXPECT_TRUE(valeur(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev")).isEmpty());
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(e.cmdPDF->isEnabled());
        // The obstacle removed, the same click publishes.
        QFile::remove(stockage_ + QStringLiteral("FDS"));
        dialogues().messages.clear();
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
    ASSERT_EQ(ouvertes_.size(), 1u);
    verifierPDF();
    EXPECT_FALSE(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev")).isEmpty());
}
