// The road of a transport entry into a safety data sheet, as a user walks it: an ADR entry
// typed in the road transport window and saved; a label with that UN number; the data-sheet
// editor fills its section 14 from the number and publishes it; the label saved, opened again
// in a fresh program, still holds all of it. The hostile steps: a road table that holds a
// damaged record, and a PDF destination that cannot be written. Then section 14 typed by hand,
// mode after mode, with the tables empty as the program ships them and with tables that hold
// some of the numbers: nothing typed is lost by typing in another mode or by closing.
#include "NumeroEtiquette.h"
#include "ParcoursFDS.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/dossiers.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "document/DocumentEtiquette.h"
#include "sds_document/Picto_TMD.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/frmTransport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <map>

namespace {

const QString kAcetoneTechnique = QStringLiteral("Acétone technique");
// The entry as the user types it in the fields of the road window: UN number, designation,
// class, classification code, packing group, labels, special provisions, limited quantities.
const QStringList kChamps = {QStringLiteral("1090"), QStringLiteral("ACÉTONE"), QStringLiteral("3"), QStringLiteral("F1"),
                             QStringLiteral("II"),   QStringLiteral("3"),       QString(),           QStringLiteral("1 L")};

// Section 14 typed by hand for UN 1993, field n of each mode's array (road 1..13, sea and air
// 2..13); the road designation on two lines.
const QString kDesignationRoute = QStringLiteral("LIQUIDE INFLAMMABLE, N.S.A.\n(éthanol, acétone)");
const std::map<int, QString> kRoute = {
    {2, QStringLiteral("3")},   {3, QStringLiteral("F1")},       {4, QStringLiteral("II")},   {5, QStringLiteral("3")},
    {6, QStringLiteral("274 601 640D")}, {7, QStringLiteral("1 L")}, {8, QStringLiteral("E2")}, {9, QStringLiteral("P001 IBC02 R001")},
    {10, QStringLiteral("MP19")}, {11, QStringLiteral("PP1")}, {12, QStringLiteral("T7")},  {13, QStringLiteral("TP1 TP8 TP28")}};
const std::map<int, QString> kMer = {
    {2, QStringLiteral("3")},  {3, QStringLiteral("8")},    {4, QStringLiteral("II")},  {5, QStringLiteral("274")},
    {6, QStringLiteral("5 L")}, {7, QStringLiteral("E2")},  {8, QStringLiteral("P001")}, {9, QStringLiteral("PP2")},
    {10, QStringLiteral("IBC02")}, {11, QStringLiteral("B8")}, {12, QStringLiteral("T4")}, {13, QStringLiteral("TP1 TP29")}};
const std::map<int, QString> kAir = {
    {2, QStringLiteral("3 (8)")}, {3, QStringLiteral("Flamm. liquid")}, {4, QStringLiteral("II")}, {5, QStringLiteral("E2")},
    {6, QStringLiteral("Y341")},  {7, QStringLiteral("1 L")},  {8, QStringLiteral("353")},  {9, QStringLiteral("5 L")},
    {10, QStringLiteral("364")},  {11, QStringLiteral("60 L")}, {12, QStringLiteral("A3")}, {13, QStringLiteral("3L")}};

// Section 14 with the fixture tables: road UN 1170, its second entry chosen, the code typed
// over and the limited quantity typed where the entry has nothing; sea UN 1993, which the sea
// table lacks, typed by hand (kMer); air UN 1170, its entry, the packing instruction typed
// where the entry has nothing. Every field of each mode, those the entries leave empty too.
const std::map<int, QString> kRouteTable = {{1, QStringLiteral("ÉTHANOL EN SOLUTION (ALCOOL ÉTHYLIQUE EN SOLUTION)")},
                                            {2, QStringLiteral("3")}, {3, QStringLiteral("F1 (D/E)")}, {4, QStringLiteral("III")},
                                            {5, QStringLiteral("3")}, {6, QString()}, {7, QStringLiteral("2 L")}, {8, QString()},
                                            {9, QString()}, {10, QString()}, {11, QString()}, {12, QString()}, {13, QString()}};
const std::map<int, QString> kAirTable = {{2, QStringLiteral("3")}, {3, QStringLiteral("Liquide inflammable")}, {4, QStringLiteral("II")},
                                          {5, QString()}, {6, QStringLiteral("Y341")}, {7, QString()}, {8, QString()},
                                          {9, QString()}, {10, QString()}, {11, QString()}, {12, QString()}, {13, QString()}};

// The road entry of UN 1230 in the fixture, every field.
const std::map<int, QString> kRouteMethanol = {{1, QStringLiteral("MÉTHANOL")}, {2, QStringLiteral("3")}, {3, QStringLiteral("FT1")},
                                               {4, QStringLiteral("II")}, {5, QStringLiteral("3 6.1")}, {6, QString()},
                                               {7, QString()}, {8, QString()}, {9, QString()}, {10, QString()},
                                               {11, QString()}, {12, QString()}, {13, QString()}};
// Typed over the road entry of UN 1170: special provisions, excepted quantity, packing
// instruction.
const std::map<int, QString> kRouteSaisie1170 = {{6, QStringLiteral("144 601")}, {8, QStringLiteral("E1")}, {9, QStringLiteral("P001 IBC03")}};

// The quiet line beside a box whose number is not the one its fields were typed for.
QString avisNonUtilisees(const QString& numero) {
    return QStringLiteral("Valeurs saisies pour le numéro %1 non utilisées : elles reviennent avec ce numéro.").arg(numero);
}

}  // namespace

class TransportFDSParcoursTest : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + kAcetoneTechnique + QStringLiteral(".sgh"); }
    void verifierEnteteAbimeDitPresDeLaBoite(const QByteArray& entete, const QString& lu);
    // The road table replaced by these bytes.
    void ecrireTableRoute(const QByteArray& route) {
        QFile t(tableRoute());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(t.write(route), route.size());
    }
    // The transport page shown: the damaged table told once, in its box.
    void montrerPageRouteEndommagee(frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        for (int k = 0; k < 200 && dialogues().messages.empty(); ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
    }
    QString pdf() const { return stockage_ + QStringLiteral("FDS/") + kAcetoneTechnique + QStringLiteral(".pdf"); }
    // Section 14 of the published sheet as pdftotext reads it: empty when its bar or the next
    // section's is missing.
    QString sectionTransport() const {
        const QString texte = textePdf(pdf());
        const qsizetype s14 = texte.indexOf(QStringLiteral("SECTION 14 :")), s15 = texte.indexOf(QStringLiteral("SECTION 15 :"));
        return s14 >= 0 && s15 > s14 ? texte.mid(s14, s15 - s14) : QString();
    }
    QString tableRoute() const { return donnees_ + QStringLiteral("ADR.clp"); }
    // The three transport tables as the program ships them: none.
    void tablesVides() {
        for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) QFile::remove(donnees_ + QLatin1String(nom));
    }
    // The tables of the fixture, which hold some of the numbers (1090, 1170, 1230...).
    void tablesDeLaFixture() {
        for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) {
            const QString c = donnees_ + QLatin1String(nom);
            QFile::remove(c);
            ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("transport/") + QLatin1String(nom)), c));
            QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // "Réglement ADR" from the main window's menu: "Effacer", the fields typed, "Enregistrer".
    // The road window opened from the menu, shown, `action` done in it, then closed.
    void dansFenetreRoute(const std::function<void(frmTransport&)>& action) {
        bool vue = false;
        InstallerExecuteurModal([&](QDialog& d) {
            auto* t = qobject_cast<frmTransport*>(&d);
            EXPECT_NE(t, nullptr);
            if (!t) return int(QDialog::Rejected);
            vue = true;
            d.show();
            action(*t);
            d.reject();
            return d.result();
        });
        f->Mnu_ADR->trigger();
        InstallerExecuteurModal({});
        EXPECT_TRUE(vue);
    }
    void saisirEntreeADR() {
        dansFenetreRoute([&](frmTransport& t) {
            QTest::mouseClick(t.cmdRAZ, Qt::LeftButton);
            for (int i = 0; i < kChamps.size(); ++i)
                if (!kChamps[i].isEmpty()) taper(t.txt[size_t(i)], kChamps[i]);
            QTest::mouseClick(t.cmdOK, Qt::LeftButton);
            EXPECT_FALSE(t.Modifie());
        });
    }
    // The product named and its UN number typed on the main window, then File > Save.
    void etiquetteONU(const QString& numero = QStringLiteral("1090")) {
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kAcetoneTechnique);
        MaskedEdit* onu = f->mebCAS_EINECS[5];
        onu->setFocus();
        onu->home(false);
        QTest::keyClicks(onu, numero);
        f->txtData[11]->setFocus();
        EXPECT_EQ(onu->Text().trimmed(), numero);
        f->Mnu_Save->trigger();
        ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")), numero);
    }
    // Keys typed as the user does: a click puts the focus into the box (on the page shown, the
    // window active), the keys go to the widget that has the focus.
    static void saisir(QWidget* boite, const QString& texte) {
        QApplication::setActiveWindow(boite->window());
        boite->setFocus(Qt::MouseFocusReason);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, boite);
        taper(focus, texte);
    }
    // The box emptied as the user does (Ctrl+A, Delete), then typed into.
    static void remplacer(QWidget* boite, const QString& texte) {
        saisir(boite, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        taper(QApplication::focusWidget(), texte);
    }
    // Field n of transport mode k (0 road, 1 sea, 2 air).
    static ZoneTexte* champ(frmFDS& e, int k, int n) { return (k == 0 ? e.txtADR : k == 1 ? e.txtIMDG : e.txtIATA)[size_t(n)]; }
    static void verifierChamps(frmFDS& e, int k, const std::map<int, QString>& valeurs) {
        for (const auto& [n, v] : valeurs) EXPECT_EQ(champ(e, k, n)->Text(), v) << "mode " << k << ", field " << n;
    }
    // The product named on the main window, no UN number, then File > Save.
    void etiquetteSansONU() {
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kAcetoneTechnique);
        f->Mnu_Save->trigger();
        ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")).isEmpty());
    }
    // The program started with the fixture's tables and the product saved without UN number,
    // nothing said so far.
    void lancerSansONU() {
        tablesDeLaFixture();
        lancer();
        etiquetteSansONU();
        dialogues().messages.clear();
    }
    // Road page: UN 1170 typed, the first of its two entries chosen.
    static void route1170(frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        saisir(e.txtONU[0], QStringLiteral("1170"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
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
        const QString section = sectionTransport();
        ASSERT_FALSE(section.isEmpty());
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
    // The window tells, once as it opens, the damaged line (the value before it left empty)
    // and the cut end.
    ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
    for (const char* dit : {"ADR.clp", "ligne 4, entrée « 1170-II- » : la valeur « Classe (3a) » est laissée vide", "semble coupé",
                            "« 1993-III- » n'a que 1 de ses 13 champs"})
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QString::fromUtf8(dit))) << dialogues().messages[0].texte.toStdString();
    // The bytes of the others are all still there. The file stops in the middle of its last
    // line: the new entry goes before the entry cut short, which stays last, still cut (ended
    // by a line after it, its cut value would read as whole).
    const QByteArray apres = lireOctets(tableRoute());
    const qsizetype coupee = abime.indexOf("[1993-III-]");
    EXPECT_TRUE(apres.startsWith(abime.left(coupee) + "[1090-II-]\r\n")) << apres.toStdString();
    EXPECT_TRUE(apres.endsWith(abime.mid(coupee))) << apres.toStdString();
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
        // The editor reads the road table for UN 1090 and tells its damage once.
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("ligne 4, entrée « 1170-II- »")));
        dialogues().messages.clear();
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

TEST_F(TransportFDSParcoursTest, Section14TypedByHandWithEmptyTablesIsKeptModeAfterModeAndAtTheNextOpening) {
    tablesVides();
    lancer();
    etiquetteSansONU();
    dialogues().messages.clear();
    const QString designation = QString(kDesignationRoute).replace(u'\n', QStringLiteral("\r\n"));
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        saisir(e.txtONU[0], QStringLiteral("1993"));
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        saisir(e.txtADR[1], kDesignationRoute);
        for (const auto& [n, v] : kRoute) saisir(champ(e, 0, n), v);

        // A number typed in the sea mode leaves the road fields as typed.
        e.sstFDS->setCurrentIndex(19);
        saisir(e.txtONU[1], QStringLiteral("1993"));
        EXPECT_EQ(e.txtADR[1]->Text(), designation);
        verifierChamps(e, 0, kRoute);
        for (const auto& [n, v] : kMer) saisir(champ(e, 1, n), v);

        // And one typed in the air mode leaves both.
        e.sstFDS->setCurrentIndex(20);
        saisir(e.txtONU[2], QStringLiteral("1993"));
        EXPECT_EQ(e.txtADR[1]->Text(), designation);
        verifierChamps(e, 0, kRoute);
        verifierChamps(e, 1, kMer);
        for (const auto& [n, v] : kAir) saisir(champ(e, 2, n), v);

        // "Enregistrer" writes section 14 into the label file.
        cliquer(e.cmdSave);
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU1")), QStringLiteral("1993"));
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ADR1")),
                  QString(kDesignationRoute).replace(u'\n', ChrC(159)));
    });
    // No table, no message box: the editor says it beside each box.
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();

    const auto verifier = [&](frmFDS& e) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e.txtONU[size_t(k)]->Text(), QStringLiteral("1993")) << k;
            EXPECT_EQ(e.lstONU[size_t(k)]->ListCount(), 0) << k;
            EXPECT_EQ(e.lblONU[size_t(k)]->text(),
                      QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(QLatin1String(k == 0 ? "ADR" : k == 1 ? "IMDG" : "IATA")));
        }
        EXPECT_EQ(e.txtADR[1]->Text(), designation);
        verifierChamps(e, 0, kRoute);
        verifierChamps(e, 1, kMer);
        verifierChamps(e, 2, kAir);
        // The pictures follow the labels typed: road 3 in its places and their copies, sea 8,
        // which the road labels lack, in the sea frame.
        for (int k : {0, 5, 7, 12}) EXPECT_TRUE(e.imgTMD[size_t(k)]->HasPicture()) << k;
        for (int k : {1, 6, 8, 13}) EXPECT_FALSE(e.imgTMD[size_t(k)]->HasPicture()) << k;
    };
    editer(verifier);
    // The label file, opened again in a fresh program, holds it too.
    rouvrirEtComparer(etiquette());
    editer(verifier);
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

TEST_F(TransportFDSParcoursTest, ATableEntryFillsItsOwnModeOnlyAndWhatIsTypedBesideItIsPublishedAndKept) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    editer([&](frmFDS& e) {
        // Road: two entries for 1170, the first chosen as the number is typed.
        ASSERT_NO_FATAL_FAILURE(route1170(e));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("II"));
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
        // The second one chosen with the arrow key fills the road fields from it.
        saisir(e.lstONU[0], QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtADR[1]->Text(), QStringLiteral("ÉTHANOL EN SOLUTION (ALCOOL ÉTHYLIQUE EN SOLUTION)"));
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        // A field the entry leaves empty, and one it fills, typed over by hand.
        saisir(e.txtADR[7], QStringLiteral("2 L"));
        remplacer(e.txtADR[3], QStringLiteral("F1 (D/E)"));

        // Sea: a number the sea table lacks; the fields typed by hand, the road untouched.
        e.sstFDS->setCurrentIndex(19);
        saisir(e.txtONU[1], QStringLiteral("1993"));
        EXPECT_EQ(e.lstONU[1]->ListCount(), 0);
        EXPECT_EQ(e.lblONU[1]->text(), QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        for (const auto& [n, v] : kMer) saisir(champ(e, 1, n), v);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        EXPECT_EQ(e.txtADR[7]->Text(), QStringLiteral("2 L"));
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("F1 (D/E)"));

        // Air: the table's entry fills the air fields; road and sea keep theirs.
        e.sstFDS->setCurrentIndex(20);
        saisir(e.txtONU[2], QStringLiteral("1170"));
        ASSERT_EQ(e.lstONU[2]->ListCount(), 1);
        EXPECT_EQ(e.txtIATA[3]->Text(), QStringLiteral("Liquide inflammable"));
        EXPECT_TRUE(e.lblONU[2]->text().isEmpty());
        verifierChamps(e, 1, kMer);
        EXPECT_EQ(e.txtADR[7]->Text(), QStringLiteral("2 L"));
        saisir(e.txtIATA[6], QStringLiteral("Y341"));
        // Every field of the three modes as the entries filled it or the user typed it.
        verifierChamps(e, 0, kRouteTable);
        verifierChamps(e, 1, kMer);
        verifierChamps(e, 2, kAirTable);

        e.chkShell->setChecked(false);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    // The published sheet holds what the editor showed.
    const QString section = sectionTransport();
    ASSERT_FALSE(section.isEmpty());
    for (const QString& t : {QStringLiteral("N° UN : 1170"), QStringLiteral("Groupe : III"), QStringLiteral("Code : F1 (D/E)"),
                             QStringLiteral("Quantités limitées : 2 L"), QStringLiteral("N° UN : 1993"),
                             QStringLiteral("Risque(s) subsidiaire(s) : 8"), QStringLiteral("GRV : Instructions : IBC02")})
        EXPECT_TRUE(section.contains(t)) << t.toStdString() << "\n" << section.toStdString();

    // Opened again: the entries chosen, every field of the three modes as it was.
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtONU[1]->Text(), QStringLiteral("1993"));
        EXPECT_EQ(e.lblONU[1]->text(), QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        EXPECT_EQ(e.txtONU[2]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[2]->ListIndex(), 0);
        verifierChamps(e, 0, kRouteTable);
        verifierChamps(e, 1, kMer);
        verifierChamps(e, 2, kAirTable);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

TEST_F(TransportFDSParcoursTest, ANumberTypedOverAnotherShowsItsOwnEntryAndNothingTypedForTheOtherIsPublished) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    // Road UN 1170, its entry chosen, three fields typed over it; stored as the editor closes.
    editer([&](frmFDS& e) {
        ASSERT_NO_FATAL_FAILURE(route1170(e));
        for (const auto& [n, v] : kRouteSaisie1170) saisir(champ(e, 0, n), v);
    });
    for (const auto& [n, v] : kRouteSaisie1170)
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ADR%1").arg(n)), v);

    editer([&](frmFDS& e) {
        // Opened again: what was stored, and nothing said beside the box.
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.txtADR[1]->Text(), QStringLiteral("ÉTHANOL (ALCOOL ÉTHYLIQUE)"));
        verifierChamps(e, 0, kRouteSaisie1170);
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
        // UN 1230 typed over it: every road field is methanol's entry, the line says that
        // what was typed for 1170 is not used.
        e.sstFDS->setCurrentIndex(18);
        remplacer(e.txtONU[0], QStringLiteral("1230"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        verifierChamps(e, 0, kRouteMethanol);
        EXPECT_EQ(e.lblONU[0]->text(), avisNonUtilisees(QStringLiteral("1170")));

        // Sea: a number the table lacks, typed by hand; another number the table lacks typed
        // over it: its fields are empty, what was typed for 1993 is not used.
        e.sstFDS->setCurrentIndex(19);
        saisir(e.txtONU[1], QStringLiteral("1993"));
        for (const auto& [n, v] : kMer) saisir(champ(e, 1, n), v);
        remplacer(e.txtONU[1], QStringLiteral("3082"));
        for (const auto& [n, v] : kMer) EXPECT_TRUE(champ(e, 1, n)->Text().isEmpty()) << n;
        EXPECT_EQ(e.lblONU[1]->text(),
                  avisNonUtilisees(QStringLiteral("1993")) + u'\n' + QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        verifierChamps(e, 0, kRouteMethanol);

        e.chkShell->setChecked(false);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    // The published sheet gives methanol's road entry, none of what was typed for ethanol,
    // and nothing typed for 1993 under 3082.
    const QString section = sectionTransport();
    ASSERT_FALSE(section.isEmpty());
    for (const QString& t : {QStringLiteral("N° UN : 1230"), QStringLiteral("MÉTHANOL"), QStringLiteral("Code : FT1"),
                             QStringLiteral("N° UN : 3082")})
        EXPECT_TRUE(section.contains(t)) << t.toStdString() << "\n" << section.toStdString();
    for (const QString& t : {QStringLiteral("144 601"), QStringLiteral("Quantités exceptées : E1"), QStringLiteral("IBC03"),
                             QStringLiteral("IBC02"), QStringLiteral("TP1 TP29")})
        EXPECT_FALSE(section.contains(t)) << t.toStdString() << "\n" << section.toStdString();

    // Stored with the number they were typed for; opened again: the same, and each mode back
    // at that number shows them again.
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU0_1")), QStringLiteral("1170"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU1_1")), QStringLiteral("1993"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1230"));
        verifierChamps(e, 0, kRouteMethanol);
        EXPECT_EQ(e.lblONU[0]->text(), avisNonUtilisees(QStringLiteral("1170")));
        EXPECT_EQ(e.txtONU[1]->Text(), QStringLiteral("3082"));
        for (const auto& [n, v] : kMer) EXPECT_TRUE(champ(e, 1, n)->Text().isEmpty()) << n;
        e.sstFDS->setCurrentIndex(18);
        remplacer(e.txtONU[0], QStringLiteral("1170"));
        verifierChamps(e, 0, kRouteSaisie1170);
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
        e.sstFDS->setCurrentIndex(19);
        remplacer(e.txtONU[1], QStringLiteral("1993"));
        verifierChamps(e, 1, kMer);
    });
    EXPECT_FALSE(IniFile::existe(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU_Saisie0")));
    EXPECT_FALSE(IniFile::existe(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU0_1")));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU0")), QStringLiteral("1170"));
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

namespace {
// A click on entry k of a transport list, as the user's mouse gives it (the list's page shown).
void cliquerEntree(ListeCoches* l, int k) {
    QApplication::setActiveWindow(l->window());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k)).center());
}
}  // namespace

TEST_F(TransportFDSParcoursTest, TheAircraftTicksAreKeptWithTheSheetAndItsAirRowsPublishedAtEveryOpening) {
    tablesVides();
    lancer();
    etiquetteSansONU();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        // A document without the ticks opens with both boxes unticked, as before.
        EXPECT_FALSE(e.chkIATA[0]->isChecked());
        EXPECT_FALSE(e.chkIATA[1]->isChecked());
        e.sstFDS->setCurrentIndex(20);
        saisir(e.txtONU[2], QStringLiteral("1993"));
        for (const auto& [n, v] : kAir) saisir(champ(e, 2, n), v);
        cliquer(e.chkIATA[0]);
        cliquer(e.chkIATA[1]);
        ASSERT_TRUE(e.chkIATA[0]->isChecked());
        ASSERT_TRUE(e.chkIATA[1]->isChecked());
        cliquer(e.cmdSave);
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Avion0")), QStringLiteral("1"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Avion1")), QStringLiteral("1"));

    // Opened again: both ticked; the publication holds the six air rows under their headings.
    const auto publierEtLire = [&](bool passagers, bool cargo) {
        editer([&](frmFDS& e) {
            EXPECT_EQ(e.chkIATA[0]->isChecked(), passagers);
            EXPECT_EQ(e.chkIATA[1]->isChecked(), cargo);
            verifierChamps(e, 2, kAir);
            e.chkShell->setChecked(false);
            QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        const QString texte = textePdf(pdf());
        const qsizetype s14 = texte.indexOf(QStringLiteral("Transport aérien")), s15 = texte.indexOf(QStringLiteral("SECTION 15 :"));
        EXPECT_GT(s14, 0);
        EXPECT_GT(s15, s14);
        return texte.mid(s14, s15 - s14);
    };
    const QStringList passagers = {QStringLiteral("Avion Passagers et Cargo :"), QStringLiteral("QL : Instructions emballage : Y341"),
                                   QStringLiteral("QL : Quantité maxi nette / colis : 1 L"), QStringLiteral("Instructions emballage : 353"),
                                   QStringLiteral("Quantité maxi nette / colis : 5 L")};
    const QStringList cargo = {QStringLiteral("Avion Cargo seulement :"), QStringLiteral("Instructions emballage : 364"),
                               QStringLiteral("Quantité maxi nette / colis : 60 L")};
    QString air = publierEtLire(true, true);
    for (const QString& t : passagers + cargo) EXPECT_TRUE(air.contains(t)) << t.toStdString() << "\n" << air.toStdString();

    // One tick taken off and saved: the next opening and publication follow it.
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(20);
        cliquer(e.chkIATA[0]);
        EXPECT_FALSE(e.chkIATA[0]->isChecked());
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Avion0")), QStringLiteral("0"));
    air = publierEtLire(false, true);
    for (const QString& t : cargo) EXPECT_TRUE(air.contains(t)) << t.toStdString() << "\n" << air.toStdString();
    EXPECT_FALSE(air.contains(QStringLiteral("Avion Passagers et Cargo"))) << air.toStdString();
    EXPECT_FALSE(air.contains(QStringLiteral("Y341"))) << air.toStdString();
}

// A click on an entry shows it with what was typed over it; the entry already chosen too:
// only the user's own edit of a field lets a typed value go.
TEST_F(TransportFDSParcoursTest, AClickOnAnEntryShowsItWithWhatWasTypedOverIt) {
    tablesDeLaFixture();
    // The air entry of UN 1170 as the table gives it (no packing instruction).
    std::map<int, QString> entreeAir = kAirTable;
    entreeAir[6].clear();
    lancer();
    etiquetteSansONU();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        // Air: a number the table lacks, its fields typed by hand; then a number with one entry:
        // its entry fills the air fields at once, what was typed for the other number is not
        // used, and the line says so.
        e.sstFDS->setCurrentIndex(20);
        saisir(e.txtONU[2], QStringLiteral("1993"));
        for (const auto& [n, v] : kAir) saisir(champ(e, 2, n), v);
        remplacer(e.txtONU[2], QStringLiteral("1170"));
        ASSERT_EQ(e.lstONU[2]->ListCount(), 1);
        EXPECT_EQ(e.lstONU[2]->ListIndex(), 0);
        verifierChamps(e, 2, entreeAir);
        EXPECT_EQ(e.lblONU[2]->text(), avisNonUtilisees(QStringLiteral("1993")));
        cliquerEntree(e.lstONU[2], 0);
        verifierChamps(e, 2, entreeAir);

        // Typed over, the entry clicked again: what was typed stays.
        remplacer(e.txtIATA[3], QStringLiteral("Liquide"));
        saisir(e.txtIATA[12], QStringLiteral("A3"));
        cliquerEntree(e.lstONU[2], 0);
        EXPECT_EQ(e.txtIATA[3]->Text(), QStringLiteral("Liquide"));
        EXPECT_EQ(e.txtIATA[12]->Text(), QStringLiteral("A3"));

        // Road: the second entry chosen, typed over, clicked again; then the first entry shows
        // its own values, and the second, clicked again, what was typed over it.
        e.sstFDS->setCurrentIndex(18);
        saisir(e.txtONU[0], QStringLiteral("1170"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        cliquerEntree(e.lstONU[0], 1);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        remplacer(e.txtADR[4], QStringLiteral("I"));
        saisir(e.txtADR[7], QStringLiteral("2 L"));
        cliquerEntree(e.lstONU[0], 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("I"));
        EXPECT_EQ(e.txtADR[7]->Text(), QStringLiteral("2 L"));
        cliquerEntree(e.lstONU[0], 0);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("II"));
        EXPECT_TRUE(e.txtADR[7]->Text().isEmpty());
        EXPECT_EQ(e.lblONU[0]->text(),
                  QStringLiteral("Valeurs saisies pour l'entrée 1170-III- non utilisées : elles reviennent avec cette entrée."));
        cliquerEntree(e.lstONU[0], 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("I"));
        EXPECT_EQ(e.txtADR[7]->Text(), QStringLiteral("2 L"));
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
        // A field typed back to the entry's own value is the table's again.
        remplacer(e.txtADR[4], QStringLiteral("III"));
        remplacer(e.txtADR[7], QString());
        cliquer(e.cmdSave);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    for (const char* cle : {"Sec14_ADR4", "Sec14_ADR7"})
        EXPECT_FALSE(IniFile::existe(etiquette(), QStringLiteral("FDS"), QLatin1String(cle))) << cle;
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_IATA3")), QStringLiteral("Liquide"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_IATA12")), QStringLiteral("A3"));
    // What was typed for 1993 in the air fields is kept aside with its number.
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU2_1")), QStringLiteral("1993"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_IATA13_1")), kAir.at(13));
}

TEST_F(TransportFDSParcoursTest, ABoxWhoseNumberIsNotTheLabelsSaysSoAndPublishingAsksOnce) {
    tablesVides();
    lancer();
    etiquetteSansONU();
    dialogues().messages.clear();
    // The sheet's number typed while the label has none: nothing to compare yet.
    editer([&](frmFDS& e) {
        for (int k = 0; k < 3; ++k) {
            e.sstFDS->setCurrentIndex(18 + k);
            saisir(e.txtONU[size_t(k)], QStringLiteral("1993"));
            EXPECT_EQ(e.lblONU[size_t(k)]->text(),
                      QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(QLatin1String(k == 0 ? "ADR" : k == 1 ? "IMDG" : "IATA")));
        }
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU0")), QStringLiteral("1993"));

    // The label's number set afterwards to 1263.
    f->sstKordavin->setCurrentIndex(1);
    MaskedEdit* onu = f->mebCAS_EINECS[5];
    QApplication::setActiveWindow(f);
    onu->setFocus();
    onu->home(false);
    QTest::keyClicks(onu, QStringLiteral("1263"));
    f->txtData[11]->setFocus();
    f->Mnu_Save->trigger();
    ASSERT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")), QStringLiteral("1263"));

    const QString avis = QStringLiteral("Le numéro ONU de l'étiquette est 1263.");
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        // The typed number stays, and each box says the label's number beside it, before the
        // table's missing entry.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e.txtONU[size_t(k)]->Text(), QStringLiteral("1993"));
            EXPECT_EQ(e.lblONU[size_t(k)]->text(),
                      avis + u'\n' + QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(QLatin1String(k == 0 ? "ADR" : k == 1 ? "IMDG" : "IATA")));
        }
        // The label's number typed in the sea box: its line goes; emptied, the box states no number.
        e.sstFDS->setCurrentIndex(19);
        remplacer(e.txtONU[1], QStringLiteral("1263"));
        EXPECT_EQ(e.lblONU[1]->text(), QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        remplacer(e.txtONU[1], QString());
        EXPECT_TRUE(e.lblONU[1]->text().isEmpty());
        remplacer(e.txtONU[1], QStringLiteral("1993"));
        EXPECT_TRUE(e.lblONU[1]->text().startsWith(avis));

        // Publishing asks once for the three boxes; No publishes nothing and shows the road box.
        e.sstFDS->setCurrentIndex(0);
        e.chkShell->setChecked(false);
        dialogues().reponses = {vbNo};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        const auto& question = dialogues().messages[0];
        EXPECT_EQ(question.titre, QStringLiteral("Kordavin - Création FDS"));
        EXPECT_TRUE(question.texte.contains(QStringLiteral("ADR : 1993, IMDG : 1993, IATA : 1993"))) << question.texte.toStdString();
        EXPECT_TRUE(question.texte.contains(QStringLiteral("(1263)"))) << question.texte.toStdString();
        EXPECT_EQ(question.boutons(), vbYesNo);
        EXPECT_FALSE(QFile::exists(pdf()));
        EXPECT_EQ(QApplication::focusWidget(), e.txtONU[0]);
        EXPECT_EQ(e.sstFDS->currentIndex(), 18);

        // Yes publishes the sheet with its numbers as typed.
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(QFile::exists(pdf()));
    });
    EXPECT_TRUE(textePdf(pdf()).contains(QStringLiteral("N° UN : 1993")));
}

namespace {
// Typed over the road entry of UN 1230: packing group, special provisions, excepted quantity.
const std::map<int, QString> kSaisie1230 = {{4, QStringLiteral("I")}, {6, QStringLiteral("279 X")}, {8, QStringLiteral("E1")}};
// The road entry of UN 1090 in the fixture, every field.
const std::map<int, QString> kRouteAcetone = {{1, QStringLiteral("ACÉTONE")}, {2, QStringLiteral("3")}, {3, QStringLiteral("F1")},
                                              {4, QStringLiteral("II")}, {5, QStringLiteral("3")}, {6, QString()},
                                              {7, QString()}, {8, QString()}, {9, QString()}, {10, QString()},
                                              {11, QString()}, {12, QString()}, {13, QString()}};

// How the road box leaves UN 1230, whose fields the user typed over, and comes back to it.
struct EcartONU {
    const char* nom;
    bool parEtiquette;    // the label's number changed to 1090 on the main window, the editor reopened
    QString ailleurs;     // the road box's number then
    bool entree;          // that number has a road entry (1090's)
    bool avisEtiquette;   // the box then states another number than the label's
};

class TransportFDSNumeroSaisieTest : public TransportFDSParcoursTest, public ::testing::WithParamInterface<EcartONU> {};
}  // namespace

// Fields typed for one UN number are shown, stored and published under that number only:
// under another one (the label's number changed on the main window, a digit erased, a blank
// typed, a number without entry) the fields are that number's entry or empty, the line beside
// the box says that the typed values are not used, and the published sheet holds none of
// them; back at their number they come back, in the same editing and at the next opening.
TEST_P(TransportFDSNumeroSaisieTest, FieldsTypedForOneUnNumberStayWithIt) {
    const EcartONU& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(tablesDeLaFixture());
    lancer();
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kAcetoneTechnique);
    const auto numeroEtiquette = [&](const QString& numero) {
        Taper_Numero_Etiquette(f, numero);
        ASSERT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")), numero);
    };
    ASSERT_NO_FATAL_FAILURE(numeroEtiquette(QStringLiteral("1230")));
    dialogues().messages.clear();

    std::map<int, QString> saisi = kRouteMethanol;
    for (const auto& [n, v] : kSaisie1230) saisi[n] = v;
    std::map<int, QString> ailleurs = c.entree ? kRouteAcetone : std::map<int, QString>{};
    for (int n = 1; n <= 13; ++n) ailleurs.try_emplace(n);
    const QString etiquetteFinale = c.parEtiquette ? QStringLiteral("1090") : QStringLiteral("1230");
    QStringList avis;
    if (c.avisEtiquette) avis << QStringLiteral("Le numéro ONU de l'étiquette est 1230.");
    if (c.ailleurs == QStringLiteral("1230 ")) {
        // A blank after the number: the box lists nothing for it, and says why; the values
        // typed over 1230's entry wait aside until the blank is gone.
        avis << QStringLiteral("Le numéro saisi commence ou finit par un blanc : aucune entrée de la table ADR ne lui correspond.")
             << QStringLiteral("Valeurs saisies pour l'entrée 1230-II- non utilisées : cette entrée n'est pas dans la liste, elles "
                               "restent de côté.");
    } else {
        avis << avisNonUtilisees(QStringLiteral("1230"));
    }
    if (!c.entree) avis << QStringLiteral("Aucune entrée pour ce numéro dans la table ADR.");
    const QString avisAilleurs = avis.join(u'\n');
    const QString avisRetour = c.parEtiquette ? QStringLiteral("Le numéro ONU de l'étiquette est 1090.") : QString();

    // Published: the section's lines, one by one.
    const auto publier = [&](frmFDS& e) {
        e.chkShell->setChecked(false);
        dialogues().messages.clear();
        // A box that states another number than the label's, or whose number has a blank at
        // an end (it lists nothing for it): a question each, answered Yes.
        bool autreNumero = false, blanc = false;
        for (int k = 0; k < 3; ++k) {
            autreNumero = autreNumero || !e.ONU_Etiquette_Different(k).isEmpty();
            const QString t = e.txtONU[size_t(k)]->Text();
            blanc = blanc || (!t.trimmed().isEmpty() && t != t.trimmed());
        }
        const size_t questions = size_t(autreNumero) + size_t(blanc);
        dialogues().reponses = std::deque<int>(questions, vbYes);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_EQ(dialogues().messages.size(), questions) << textesMessages().join(u'|').toStdString();
        QStringList lignes;
        for (const QString& l : sectionTransport().split(u'\n')) lignes << l.trimmed();
        return lignes;
    };
    const auto verifierAilleurs = [&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), c.ailleurs);
        verifierChamps(e, 0, ailleurs);
        EXPECT_EQ(e.lblONU[0]->text(), avisAilleurs);
        const QStringList lignes = publier(e);
        ASSERT_FALSE(lignes.isEmpty());
        EXPECT_TRUE(lignes.contains(QStringLiteral("N° UN : ") + c.ailleurs.trimmed())) << lignes.join(u'\n').toStdString();
        if (c.entree) EXPECT_TRUE(lignes.contains(QStringLiteral("Code : F1"))) << lignes.join(u'\n').toStdString();
        for (const QString& t : {QStringLiteral("Groupe : I"), QStringLiteral("Dispositions spéciales : 279 X"),
                                 QStringLiteral("Quantités exceptées : E1"), QStringLiteral("Code : FT1")})
            EXPECT_FALSE(lignes.contains(t)) << t.toStdString() << "\n" << lignes.join(u'\n').toStdString();
    };
    const auto verifierSaisi = [&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1230"));
        verifierChamps(e, 0, saisi);
        EXPECT_EQ(e.lblONU[0]->text(), avisRetour);
    };

    // UN 1230 from the label; three road fields typed over its entry.
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1230"));
        for (const auto& [n, v] : kSaisie1230) remplacer(champ(e, 0, n), v);
        verifierChamps(e, 0, saisi);
        if (c.parEtiquette) return;
        // The number changed in the box, then back: the typed values go aside and come back.
        remplacer(e.txtONU[0], c.ailleurs);
        verifierChamps(e, 0, ailleurs);
        EXPECT_EQ(e.lblONU[0]->text(), avisAilleurs);
        remplacer(e.txtONU[0], QStringLiteral("1230"));
        verifierSaisi(e);
    });
    // Away again: a digit erased, a blank typed, another number typed; or the label's number
    // changed on the main window, which the box follows at the next opening.
    if (c.parEtiquette) {
        ASSERT_NO_FATAL_FAILURE(numeroEtiquette(QStringLiteral("1090")));
    } else {
        editer([&](frmFDS& e) {
            e.sstFDS->setCurrentIndex(18);
            saisir(e.txtONU[0], QString());
            QWidget* boite = QApplication::focusWidget();
            QTest::keyClick(boite, Qt::Key_End);
            if (c.ailleurs == QStringLiteral("123")) QTest::keyClick(boite, Qt::Key_Backspace);
            else if (c.ailleurs == QStringLiteral("1230 ")) QTest::keyClick(boite, Qt::Key_Space);
            else remplacer(e.txtONU[0], c.ailleurs);
            verifierAilleurs(e);
        });
    }
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        // A blank typed after the number is not stored: the box comes back as 1230.
        if (c.ailleurs == QStringLiteral("1230 ")) {
            verifierSaisi(e);
            return;
        }
        if (c.parEtiquette) verifierAilleurs(e);
        else {
            EXPECT_EQ(e.txtONU[0]->Text(), c.ailleurs);
            verifierChamps(e, 0, ailleurs);
            EXPECT_EQ(e.lblONU[0]->text(), avisAilleurs);
        }
        // Back to 1230: the typed values over its entry.
        remplacer(e.txtONU[0], QStringLiteral("1230"));
        verifierSaisi(e);
    });
    // Stored with their number, published under it.
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        verifierSaisi(e);
        const QStringList lignes = publier(e);
        for (const QString& t : {QStringLiteral("N° UN : 1230"), QStringLiteral("Code : FT1"), QStringLiteral("Groupe : I"),
                                 QStringLiteral("Dispositions spéciales : 279 X"), QStringLiteral("Quantités exceptées : E1")})
            EXPECT_TRUE(lignes.contains(t)) << t.toStdString() << "\n" << lignes.join(u'\n').toStdString();
    });
    for (const auto& [n, v] : kSaisie1230)
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ADR%1").arg(n)), v) << n;
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")), etiquetteFinale);
}

INSTANTIATE_TEST_SUITE_P(Ecarts, TransportFDSNumeroSaisieTest,
                         ::testing::Values(EcartONU{"LabelNumberChanged", true, QStringLiteral("1090"), true, false},
                                           EcartONU{"DigitErased", false, QStringLiteral("123"), false, true},
                                           EcartONU{"BlankTyped", false, QStringLiteral("1230 "), false, false},
                                           EcartONU{"NumberWithoutEntry", false, QStringLiteral("9999"), false, true}),
                         [](const ::testing::TestParamInfo<EcartONU>& i) { return std::string(i.param.nom); });

// Damaged tables read by the editor: the road table with binary bytes in UN 1230's special
// provisions, the sea table cut right after a line inside its last entry (told as an entry short
// of keys: the file ends with its line end), the air table cut right after an entry (which
// cannot be seen). Each damaged table is told once while the editor is open, whatever
// is typed in its box afterwards, and again at the next opening; the damaged value is empty
// in the field and nothing of it reaches the published sheet.
TEST_F(TransportFDSParcoursTest, DamagedTablesAreToldOnceByTheEditorAndNoDamagedByteIsPublished) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    const QByteArray binaire("\xFF\xFE\x9F\x95\x95\x01" "8ua-\xDB\xBF\xA9\x85\x02" "279", 17);
    QByteArray route = lireOctets(tableRoute());
    route.insert(route.indexOf("Col6=", route.indexOf("[1230-II-]")) + 5, binaire);
    QByteArray mer = lireOctets(donnees_ + QStringLiteral("IMDG.clp"));
    mer = mer.left(mer.indexOf("Dispositions=", mer.indexOf("[1830-II-]")));
    QByteArray air = lireOctets(donnees_ + QStringLiteral("IATA.clp"));
    air = air.left(air.indexOf("[1789-II-"));
    for (const auto& [nom, octets] : {std::pair{"ADR.clp", route}, std::pair{"IMDG.clp", mer}, std::pair{"IATA.clp", air}}) {
        QFile t(donnees_ + QLatin1String(nom));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(octets);
    }
    auto verifierMessage = [&](const char* fichier, const QString& dit) {
        // The page's table is told once the command that showed the page is over.
        for (int k = 0; k < 200 && dialogues().messages.empty(); ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QLatin1String(fichier))) << dialogues().messages[0].texte.toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(dit)) << dialogues().messages[0].texte.toStdString();
        dialogues().messages.clear();
    };
    editer([&](frmFDS& e) {
        // Each table is told as its page comes up, before a number is typed: a box that came at
        // the first key of the number would take the keys typed after it.
        e.sstFDS->setCurrentIndex(18);
        verifierMessage("ADR.clp", QStringLiteral("entrée « 1230-II- » : la valeur « Dispositions spéciales (6) » est laissée vide"));
        saisir(e.txtONU[0], QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[1]->Text(), QStringLiteral("MÉTHANOL"));
        EXPECT_EQ(e.txtADR[6]->Text(), QString());
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3 6.1"));
        // The last digit erased and typed again: read again, not told again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        taper(QApplication::focusWidget(), QStringLiteral("0"));
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(e.txtADR[6]->Text(), QString());

        e.sstFDS->setCurrentIndex(19);
        verifierMessage("IMDG.clp", QStringLiteral("entrée « 1830-II- » : l'entrée n'a que 4 de ses 13 champs, les autres sont laissés vides"));
        saisir(e.txtONU[1], QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ASSERT_EQ(e.lstONU[1]->ListCount(), 1);

        e.sstFDS->setCurrentIndex(20);
        saisir(e.txtONU[2], QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ASSERT_EQ(e.lstONU[2]->ListCount(), 1);

        e.chkShell->setChecked(false);
        // The values the table did not give sure are published empty once the question about them
        // is answered Oui: that question, and nothing else.
        dialogues().reponses = {vbYes};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_TRUE(dialogues().reponses.empty());
        std::erase_if(dialogues().messages, [](const auto& m) { return m.texte.contains(QStringLiteral("n'ont pas pu être lues sûrement")); });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
    // Section 14 of the published sheet: the entry, none of the damaged bytes.
    const QString section = sectionTransport();
    ASSERT_FALSE(section.isEmpty());
    EXPECT_TRUE(section.contains(QStringLiteral("MÉTHANOL"))) << section.toStdString();
    for (const QString& abime : {QStringLiteral("279"), QStringLiteral("8ua-"), QStringLiteral("ÿþ"), QStringLiteral("Û¿©")})
        EXPECT_FALSE(section.contains(abime)) << abime.toStdString() << "\n" << section.toStdString();
    EXPECT_EQ(Prochain_Non_Texte(section), section.size());
    // The tables were only read.
    EXPECT_EQ(lireOctets(tableRoute()), route);
    EXPECT_EQ(lireOctets(donnees_ + QStringLiteral("IMDG.clp")), mer);

    // The next opening reads them again and tells each again, once.
    editer([&](frmFDS&) {
        ASSERT_EQ(dialogues().messages.size(), 2u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("ADR.clp")));
        EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("IMDG.clp")));
        dialogues().messages.clear();
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

// A road entry whose special provisions line has one damaged byte in its key ("Co\x01l6=354"),
// after its intact labels line "Col5=3+6.1": the damaged line is the special provisions' line.
// Only that value is left empty and told; the labels read as written (the line before ended
// with its own line end), so the editor shows them with both label pictures and publishes them;
// the window's save answered "Oui" writes the special provisions in the damaged line's place and
// keeps the labels' line.
TEST_F(TransportFDSParcoursTest, ADamagedKeyLineEmptiesOnlyItsOwnValueFromTheTableToTheSheet) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    const QByteArray entree = QByteArray("[1093-I-TP2]\r\nCol1=ACRYLONITRILE STABILISE\r\nCol2=3\r\nCol3=FT1\r\nCol4=I\r\n"
                                         "Col5=3+6.1\r\nCo\x01l6=354\r\nCol7=0\r\nCol8=E0\r\nCol9=P001\r\nCol10=\r\n"
                                         "Col11=MP7 MP17\r\nCol12=T14\r\nCol13=TP2\r\n");
    const QByteArray route = lireOctets(tableRoute()) + entree;
    {
        QFile t(tableRoute());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(route);
    }
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        saisir(e.txtONU[0], QStringLiteral("1093"));
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        const QString m = dialogues().messages[0].texte;
        EXPECT_TRUE(m.contains(QStringLiteral("entrée « 1093-I-TP2 » : la valeur « Dispositions spéciales (6) » est laissée vide")))
            << m.toStdString();
        for (const QString& faux : {QStringLiteral("Etiquettes (5)"), QStringLiteral("champs"), QStringLiteral("ligne ignorée")})
            EXPECT_FALSE(m.contains(faux)) << m.toStdString();
        dialogues().messages.clear();
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3+6.1"));
        EXPECT_EQ(e.txtADR[6]->Text(), QString());
        EXPECT_TRUE(e.imgTMD[0]->HasPicture());
        EXPECT_TRUE(e.imgTMD[1]->HasPicture());
        e.chkShell->setChecked(false);
        // The values the table did not give sure are published empty once the question about them
        // is answered Oui: that question, and nothing else.
        dialogues().reponses = {vbYes};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_TRUE(dialogues().reponses.empty());
        std::erase_if(dialogues().messages, [](const auto& m) { return m.texte.contains(QStringLiteral("n'ont pas pu être lues sûrement")); });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
    const QString section = sectionTransport();
    EXPECT_TRUE(section.contains(QStringLiteral("Etiquettes : 3+6.1"))) << section.toStdString();
    EXPECT_FALSE(section.contains(QStringLiteral("354"))) << section.toStdString();
    const QByteArray classe3 = lireOctets(Fichier_Picto_TMD(QStringLiteral("3")));
    const QByteArray classe61 = lireOctets(Fichier_Picto_TMD(QStringLiteral("6.1")));
    ASSERT_FALSE(classe3.isEmpty());
    ASSERT_FALSE(classe61.isEmpty());
    EXPECT_TRUE(imagesPubliees(pdf()).contains(classe3));
    EXPECT_TRUE(imagesPubliees(pdf()).contains(classe61));
    EXPECT_EQ(lireOctets(tableRoute()), route);

    // The road window: the entry chosen, its emergency code typed, saved and the question
    // answered "Oui": the question names the special provisions only.
    dialogues().messages.clear();
    dansFenetreRoute([&](frmTransport& t) {
        EXPECT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        dialogues().messages.clear();
        int r = -1;
        for (int i = 1; i < t.fgd->Rows(); ++i)
            if (t.fgd->TextMatrix(i, 0) == QStringLiteral("1093")) r = i;
        ASSERT_GE(r, 1);
        cliquerCellule(t.fgd, r, 0);
        EXPECT_EQ(t.Texte(5), QStringLiteral("3+6.1"));
        t.txt[8]->setFocus();
        QTest::keyClick(t.txt[8], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(t.txt[8], QStringLiteral("E5"));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(t.cmdOK, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("(illisibles ou peut-être coupées) : « Dispositions spéciales (6) ».\r\n")))
            << dialogues().messages[0].texte.toStdString();
    });
    QByteArray attendu = route;
    const qsizetype e = attendu.indexOf("[1093-I-TP2]");
    attendu.replace(attendu.indexOf("Co\x01l6=354", e), 9, "Col6=");
    attendu.replace(attendu.indexOf("Col8=E0", e), 7, "Col8=E5");
    EXPECT_EQ(lireOctets(tableRoute()), attendu);
}

// Values typed over the road entry 1170-III, kept aside under 1230, come back over 1170-III at
// the next opening (not over 1170-II, the first entry, never chosen) and are published so.
TEST_F(TransportFDSParcoursTest, ValuesKeptAsideComeBackOverTheEntryTheyWereTypedOver) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    editer([&](frmFDS& e) {
        ASSERT_NO_FATAL_FAILURE(route1170(e));
        cliquerEntree(e.lstONU[0], 1);
        ASSERT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        for (const auto& [n, v] : kRouteSaisie1170) remplacer(champ(e, 0, n), v);
        remplacer(e.txtONU[0], QStringLiteral("1230"));
        verifierChamps(e, 0, kRouteMethanol);
        EXPECT_EQ(e.lblONU[0]->text(), avisNonUtilisees(QStringLiteral("1170")));
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU0_1")), QStringLiteral("1170"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Entree0_1")), QStringLiteral("1170-III-"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.lblONU[0]->text(), avisNonUtilisees(QStringLiteral("1170")));
        e.sstFDS->setCurrentIndex(18);
        remplacer(e.txtONU[0], QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        verifierChamps(e, 0, kRouteSaisie1170);
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
        e.chkShell->setChecked(false);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    QStringList lignes;
    for (const QString& l : sectionTransport().split(u'\n')) lignes << l.simplified();
    for (const QString& t : {QStringLiteral("N° UN : 1170"), QStringLiteral("Groupe : III"), QStringLiteral("Dispositions spéciales : 144 601"),
                             QStringLiteral("Quantités exceptées : E1"), QStringLiteral("Emballage : Instructions : P001 IBC03")})
        EXPECT_TRUE(lignes.contains(t)) << t.toStdString() << "\n" << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(lignes.contains(QStringLiteral("Groupe : II"))) << lignes.join(u'\n').toStdString();
    // Opened again: still over 1170-III.
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        verifierChamps(e, 0, kRouteSaisie1170);
    });
}

// With the tables empty as shipped: twelve sea fields typed before the number. "1993" typed:
// the fields stay empty (the number lists nothing), the values are kept aside and the line
// says so; a field typed under 1993 is 1993's and lets nothing go; the box emptied, the twelve
// come back, at the next opening too. With the fixture's tables, the values typed before a
// number come over the first entry of the number typed.
TEST_F(TransportFDSParcoursTest, ValuesTypedBeforeTheNumberAreKeptAsideAndComeBack) {
    tablesVides();
    lancer();
    etiquetteSansONU();
    dialogues().messages.clear();
    const QString avisSans = QStringLiteral("Valeurs saisies sans numéro non utilisées : elles reviennent si la case est vidée, ou avec un "
                                            "numéro qui a une entrée dans la table IMDG et aucune valeur saisie.");
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(19);
        ASSERT_TRUE(e.txtONU[1]->Text().isEmpty());
        for (const auto& [n, v] : kMer) saisir(champ(e, 1, n), v);
        saisir(e.txtONU[1], QStringLiteral("1993"));
        for (const auto& [n, v] : kMer) EXPECT_TRUE(champ(e, 1, n)->Text().isEmpty()) << n;
        EXPECT_EQ(e.lblONU[1]->text(), avisSans + u'\n' + QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        saisir(e.txtIMDG[5], QStringLiteral("274"));
        EXPECT_EQ(e.lblONU[1]->text(), avisSans + u'\n' + QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        remplacer(e.txtONU[1], QString());
        verifierChamps(e, 1, kMer);
        remplacer(e.txtONU[1], QStringLiteral("1993"));
        EXPECT_EQ(e.txtIMDG[5]->Text(), QStringLiteral("274"));
    });
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[1]->Text(), QStringLiteral("1993"));
        EXPECT_EQ(e.txtIMDG[5]->Text(), QStringLiteral("274"));
        EXPECT_EQ(e.lblONU[1]->text(), avisSans + u'\n' + QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        e.sstFDS->setCurrentIndex(19);
        remplacer(e.txtONU[1], QString());
        verifierChamps(e, 1, kMer);
    });
    // The tables of the fixture: 1230 has a sea entry; the values typed with the box empty
    // come over it, and are 1230's from then on.
    ASSERT_NO_FATAL_FAILURE(tablesDeLaFixture());
    editer([&](frmFDS& e) {
        verifierChamps(e, 1, kMer);
        e.sstFDS->setCurrentIndex(19);
        saisir(e.txtONU[1], QStringLiteral("1230"));
        ASSERT_EQ(e.lstONU[1]->ListCount(), 1);
        verifierChamps(e, 1, kMer);
        EXPECT_EQ(e.lblONU[1]->text(), avisNonUtilisees(QStringLiteral("1993")));
        remplacer(e.txtONU[1], QString());
        for (const auto& [n, v] : kMer) EXPECT_TRUE(champ(e, 1, n)->Text().isEmpty()) << n;
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_ONU1_1")), QStringLiteral("1230"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Entree1_1")), QStringLiteral("1230-II-"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_IMDG13_1")), kMer.at(13));
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

// " 1230" pasted with its blanks into the road box: it lists nothing (the number as typed), the
// line says why, and publishing asks first; No publishes nothing and puts the focus in the box.
TEST_F(TransportFDSParcoursTest, ANumberPastedWithBlanksIsToldAndPublishingAsks) {
    ASSERT_NO_FATAL_FAILURE(tablesDeLaFixture());
    lancer();
    etiquetteONU();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        QApplication::clipboard()->setText(QStringLiteral(" 1230"));
        saisir(e.txtONU[0], QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral(" 1230"));
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        EXPECT_EQ(e.lblONU[0]->text(),
                  QStringLiteral("Le numéro ONU de l'étiquette est 1090.\\n"
                                 "Le numéro saisi commence ou finit par un blanc : aucune entrée de la table ADR ne lui correspond.\\n"
                                 "Aucune entrée pour ce numéro dans la table ADR.")
                      .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        e.sstFDS->setCurrentIndex(0);
        e.chkShell->setChecked(false);
        dialogues().reponses = {vbYes, vbNo};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 2u) << textesMessages().join(u'|').toStdString();
        const auto& question = dialogues().messages[1];
        EXPECT_EQ(question.titre, QStringLiteral("Kordavin - Création FDS"));
        EXPECT_TRUE(question.texte.contains(QStringLiteral("ADR : «  1230 »"))) << question.texte.toStdString();
        EXPECT_TRUE(question.texte.contains(QStringLiteral("commence ou finit par un blanc"))) << question.texte.toStdString();
        EXPECT_EQ(question.boutons(), vbYesNo);
        EXPECT_FALSE(QFile::exists(pdf()));
        EXPECT_EQ(QApplication::focusWidget(), e.txtONU[0]);
        EXPECT_EQ(e.sstFDS->currentIndex(), 18);
        // The blank erased: methanol's entry, the number is the label's other number only.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        verifierChamps(e, 0, kRouteMethanol);
        EXPECT_EQ(e.lblONU[0]->text(), QStringLiteral("Le numéro ONU de l'étiquette est 1090."));
    });
}

// A set typed over an entry that has left the table since: kept aside, told beside the box,
// stored again at the closing; back in the table, it comes back over it.
TEST_F(TransportFDSParcoursTest, ValuesTypedOverAnEntryThatLeftTheTableStayAside) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    editer([&](frmFDS& e) {
        ASSERT_NO_FATAL_FAILURE(route1170(e));
        cliquerEntree(e.lstONU[0], 1);
        for (const auto& [n, v] : kRouteSaisie1170) remplacer(champ(e, 0, n), v);
    });
    const QByteArray table = lireOctets(tableRoute());
    QByteArray sans = table;
    const qsizetype debut = sans.indexOf("[1170-III-]");
    sans.remove(debut, sans.indexOf("[1230-II-]") - debut);
    {
        QFile t(tableRoute());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(sans);
    }
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("II"));
        for (const auto& [n, v] : kRouteSaisie1170) EXPECT_NE(champ(e, 0, n)->Text(), v) << n;
        EXPECT_EQ(e.lblONU[0]->text(), QStringLiteral("Valeurs saisies pour l'entrée 1170-III- non utilisées : cette entrée n'est pas "
                                                      "dans la liste, elles restent de côté."));
    });
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Entree0_1")), QStringLiteral("1170-III-"));
    {
        QFile t(tableRoute());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(table);
    }
    // Back in the table: the entry chosen at the closing stays chosen, the line says the
    // values come back with 1170-III-, and they do when it is clicked.
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
        EXPECT_EQ(e.lblONU[0]->text(),
                  QStringLiteral("Valeurs saisies pour l'entrée 1170-III- non utilisées : elles reviennent avec cette entrée."));
        e.sstFDS->setCurrentIndex(18);
        cliquerEntree(e.lstONU[0], 1);
        verifierChamps(e, 0, kRouteSaisie1170);
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
    });
}

// A case the property shrank to: the label's UN 1170, its second road entry chosen, its
// designation typed over, a blank typed after the number (it lists nothing), the editor
// closed and opened again: the box shows 1170 without its blank, and the values typed over
// 1170-III- come back over that entry, not over 1170-II-.
TEST_F(TransportFDSParcoursTest, ValuesTypedOverTheSecondEntryComeBackAfterABlankAndAReopening) {
    ASSERT_NO_FATAL_FAILURE(tablesDeLaFixture());
    lancer();
    ASSERT_NO_FATAL_FAILURE(etiquetteONU(QStringLiteral("1170")));
    dialogues().messages.clear();
    const QString designation = QStringLiteral("ÉTHANOL EN SOLUTION (ALCOOL ÉTHYLIQUE EN SOLUTION)7");
    editer([&](frmFDS& e) {
        e.sstFDS->setCurrentIndex(18);
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        cliquerEntree(e.lstONU[0], 1);
        remplacer(e.txtADR[1], designation);
        saisir(e.txtONU[0], QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        EXPECT_TRUE(e.txtADR[1]->Text().isEmpty());
    });
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 1);
        EXPECT_EQ(e.txtADR[1]->Text(), designation);
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("III"));
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty()) << e.lblONU[0]->text().toStdString();
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
}

// A road table in Windows-1252 whose entry 1230 holds, in its special provisions, one of the
// five bytes the code page gives no character: a byte that is no text. The editor tells the
// table as damaged when its page comes up, shows the value empty, and the published sheet
// holds nothing of it; the table is only read.
TEST_F(TransportFDSParcoursTest, AByteWithoutACharacterInARoadValueIsToldAndNeverPublished) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    QByteArray route = lireOctets(tableRoute());
    const qsizetype col6 = route.indexOf("Col6=", route.indexOf("[1230-II-]")) + 5;
    ASSERT_EQ(route.mid(col6, 2), QByteArray("\r\n"));
    route.insert(col6, "2\x81" "79");
    ASSERT_NO_FATAL_FAILURE(ecrireTableRoute(route));
    editer([&](frmFDS& e) {
        ASSERT_NO_FATAL_FAILURE(montrerPageRouteEndommagee(e));
        EXPECT_TRUE(dialogues().messages[0].texte.contains(
            QStringLiteral("entrée « 1230-II- » : la valeur « Dispositions spéciales (6) » est laissée vide")))
            << dialogues().messages[0].texte.toStdString();
        dialogues().messages.clear();
        saisir(e.txtONU[0], QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[1]->Text(), QStringLiteral("MÉTHANOL"));
        EXPECT_EQ(e.txtADR[6]->Text(), QString());
        e.chkShell->setChecked(false);
        // The values the table did not give sure are published empty once the question about them
        // is answered Oui: that question, and nothing else.
        dialogues().reponses = {vbYes};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_TRUE(dialogues().reponses.empty());
        std::erase_if(dialogues().messages, [](const auto& m) { return m.texte.contains(QStringLiteral("n'ont pas pu être lues sûrement")); });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
    const QString section = sectionTransport();
    ASSERT_FALSE(section.isEmpty());
    EXPECT_TRUE(section.contains(QStringLiteral("MÉTHANOL"))) << section.toStdString();
    EXPECT_FALSE(section.contains(QStringLiteral("79"))) << section.toStdString();
    EXPECT_FALSE(section.contains(QChar(0x81))) << section.toStdString();
    EXPECT_EQ(lireOctets(tableRoute()), route);
}

// An entry left out for its damaged header (a byte Windows-1252 gives no character inside it,
// or no "]"): the line beside the road box, once the number is typed, says the table holds a
// damaged header read as that number's entry, not "Aucune entrée…"; nothing is listed.
void TransportFDSParcoursTest::verifierEnteteAbimeDitPresDeLaBoite(const QByteArray& entete, const QString& lu) {
    ASSERT_NO_FATAL_FAILURE(lancerSansONU());
    QByteArray route = lireOctets(tableRoute());
    const qsizetype h = route.indexOf("[1230-II-]");
    ASSERT_GE(h, 0);
    route.replace(h, qsizetype(qstrlen("[1230-II-]")), entete);
    ASSERT_NO_FATAL_FAILURE(ecrireTableRoute(route));
    editer([&](frmFDS& e) {
        ASSERT_NO_FATAL_FAILURE(montrerPageRouteEndommagee(e));
        dialogues().messages.clear();
        saisir(e.txtONU[0], QStringLiteral("1230"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        EXPECT_EQ(e.lblONU[0]->text(), QStringLiteral("La table ADR contient un en-tête abîmé qui se lit [%1] (dans le fichier ADR.clp) : "
                                                      "cette entrée n'est pas listée.")
                                           .arg(lu));
    });
    EXPECT_EQ(lireOctets(tableRoute()), route);
}

TEST_F(TransportFDSParcoursTest, AnEntryLeftOutForAByteWithoutACharacterInItsHeaderIsToldBesideTheBox) {
    verifierEnteteAbimeDitPresDeLaBoite("[1230-II-\x9D]", QStringLiteral("1230-II-"));
}

TEST_F(TransportFDSParcoursTest, AnEntryLeftOutForAHeaderWithoutItsBracketIsToldBesideTheBox) {
    verifierEnteteAbimeDitPresDeLaBoite("[1230-II-", QStringLiteral("1230-II-"));
}
