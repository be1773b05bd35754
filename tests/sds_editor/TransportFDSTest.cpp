// Section 14 of the editor: a UN number lists the entries of the transport tables and fills the
// road, sea and air fields and the label pictures of the chosen entries.
#include "EditeurFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/modINI.h"
#include "document/modMEB.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "platform/MaskedEdit.h"
#include "sds_editor/ZoneTexte.h"
#include "DialoguesScriptes.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QTest>

class TransportFDSTest : public EditeurFDSTest {
protected:
    void copierTables() {
        for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) {
            const QString c = donnees_ + QLatin1String(nom);
            QFile::remove(c);
            ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("transport/") + QLatin1String(nom)), c));
            QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    static bool image(frmFDS& e, int k) { return e.imgTMD[size_t(k)]->HasPicture(); }
    // The box's text turned into `texte` as the user edits it: the focus in the box of the
    // active editor, the cursor at the end, erased back to the start both share, the rest
    // typed (1230 into 1203 passes through 123, 12 and 120).
    static void corriger(frmFDS& e, ZoneTexte* boite, const QString& texte) {
        QApplication::setActiveWindow(&e);
        boite->setFocus(Qt::MouseFocusReason);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, boite);
        const QString avant = boite->Text();
        qsizetype commun = 0;
        while (commun < avant.size() && commun < texte.size() && avant[commun] == texte[commun]) ++commun;
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        for (qsizetype i = commun; i < avant.size(); ++i) QTest::keyClick(focus, Qt::Key_Backspace);
        QTest::keyClicks(focus, texte.mid(commun));
        ASSERT_EQ(boite->Text(), texte);
    }
};

TEST_F(TransportFDSTest, AUnNumberFillsRoadSeaAndAirWithTheirPictures) {
    copierTables();
    editer([](frmFDS& e) {
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1230"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_TRUE(e.lstONU[0]->List(0).startsWith(QStringLiteral("1230-II- : ")));
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3 6.1"));
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("FT1"));
        // Road labels 3 and 6.1 in places 0 and 1 and their copies; sea label 6.1 is a road one.
        for (int k : {0, 1, 7, 8, 12, 13}) EXPECT_TRUE(image(e, k)) << k;
        for (int k : {2, 5, 6, 9, 14}) EXPECT_FALSE(image(e, k)) << k;
        EXPECT_EQ(e.txtIMDG[3]->Text(), QStringLiteral("6.1"));
        ASSERT_EQ(e.lstONU[2]->ListCount(), 1);
        EXPECT_TRUE(e.lstONU[2]->List(0).startsWith(QStringLiteral("1230-II : ")));
        EXPECT_EQ(e.txtIATA[2]->Text(), QStringLiteral("3 (6.1)"));
        for (ZoneTexte* t : e.txtONU) EXPECT_EQ(t->palette().color(QPalette::Text), QColor(Qt::black));

        // Numbers that differ are shown red; 109 does not list UN 1090.
        e.txtONU[1]->setText(QStringLiteral("109"));
        EXPECT_EQ(e.txtONU[0]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(e.txtONU[1]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(e.txtONU[2]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(e.lstONU[1]->ListCount(), 0);
        // A number without entry empties the sea fields the 1230 entry gave (its labels are
        // not UN 109's) and says so beside its box; the road and air modes are not touched.
        EXPECT_TRUE(e.txtIMDG[3]->Text().isEmpty());
        EXPECT_EQ(e.lblONU[1]->text(), QStringLiteral("Aucune entrée pour ce numéro dans la table IMDG."));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
        EXPECT_EQ(e.txtIATA[2]->Text(), QStringLiteral("3 (6.1)"));
        e.txtONU[1]->setText(QStringLiteral("1230"));
        EXPECT_TRUE(e.lblONU[1]->text().isEmpty());
        EXPECT_EQ(e.txtIMDG[3]->Text(), QStringLiteral("6.1"));
    });
    // The chosen positions are stored with the sheet.
    EXPECT_TRUE(stocke(QStringLiteral("Sec14_GE")).startsWith(QStringLiteral("0")));
}

TEST_F(TransportFDSTest, MoreRoadLabelsThanPlacesAndMissingTablesStayQuiet) {
    QFile f(donnees_ + QStringLiteral("ADR.clp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[1999-I-]\r\nCol1=ESSAI\r\nCol5=1 2.1 3 4.1 5.1 6.1 8 9\r\n");
    f.close();
    QFile::remove(donnees_ + QStringLiteral("IMDG.clp"));
    editer([](frmFDS& e) {
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1999"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(image(e, k)) << k;
        // The sea frame's places keep no road label.
        EXPECT_FALSE(image(e, 5));
        EXPECT_FALSE(image(e, 6));
        EXPECT_EQ(e.lstONU[1]->ListCount(), 0);
    });
}

TEST_F(TransportFDSTest, AHandlerErrorIsReportedAndTheEditorGoesOn) {
    editer([](frmFDS& e) {
        e.Appel_Protege(QStringLiteral("cmdSave_Click"), [] { throw ErreurVB(5, QStringLiteral("Argument incorrect")); });
        e.Appel_Protege(QStringLiteral("lstONU_Click"), [] { throw std::runtime_error("panne"); });
        EXPECT_TRUE(e.isVisible());
    });
    const auto& m = Scripts().messages;
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Kordavin - Erreur d'exécution"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Erreur n°5 (Argument incorrect) \r\ndans la procédure cmdSave_Click du module frmFDS."));
    EXPECT_EQ(m[0].icone(), int(vbCritical));
    EXPECT_TRUE(m[1].texte.contains(QStringLiteral("lstONU_Click")));
}

TEST_F(TransportFDSTest, RecipientsAreAddedTickedAndDeleted) {
    editer([](frmFDS& e) {
        ASSERT_EQ(e.fgdEmail->Rows(), 1);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 3), QStringLiteral("q"));
        EXPECT_EQ(e.fgdEnteteEmail->TextMatrix(0, 2), QStringLiteral("N° version FDS précédente"));
        e.fgdEmail->setTextMatrix(0, 0, QStringLiteral("Chimie SA"));
        e.fgdEmail->setTextMatrix(0, 1, QStringLiteral("a@chimie.fr b@chimie.fr"));
        e.cmdAddEMAIL_Click();
        ASSERT_EQ(e.fgdEmail->Rows(), 2);
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 3), QStringLiteral("q"));
        e.fgdEmail->setTextMatrix(1, 0, QStringLiteral("Labo"));
        e.fgdEmail_Coche(1, 3);
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 3), QStringLiteral("þ"));
        e.fgdEmail_Coche(1, 1);  // not the tick column
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 1), QString());
        // Deleting asks first; "Non" keeps the row.
        e.fgdEmail->setRow(0);
        Scripts().reponses = {vbNo, vbYes};
        e.cmdKillEMAIL_Click();
        EXPECT_EQ(e.fgdEmail->Rows(), 2);
        e.cmdKillEMAIL_Click();
        ASSERT_EQ(e.fgdEmail->Rows(), 1);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QStringLiteral("Labo"));
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Suppression société"));
    });
    // The rows are stored with the sheet.
    editer([](frmFDS& e) {
        ASSERT_EQ(e.fgdEmail->Rows(), 1);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QStringLiteral("Labo"));
    });
}

TEST_F(TransportFDSTest, BoxColoursAndANumberTypedWithABlank) {
    copierTables();
    editer([](frmFDS& e) {
        // The same number in two boxes only: each differs from the empty one, all three red.
        e.txtONU[0]->setText(QStringLiteral("1230"));
        e.txtONU[1]->setText(QStringLiteral("1230"));
        for (ZoneTexte* t : e.txtONU) EXPECT_EQ(t->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(e.lstONU[1]->ListCount(), 1);
        // A number typed with a trailing blank lists nothing; the fields the entry gave are
        // emptied, and filled again once the number is typed right.
        e.txtONU[0]->setText(QStringLiteral("1230 "));
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        EXPECT_TRUE(e.txtADR[5]->Text().isEmpty());
        e.txtONU[0]->setText(QStringLiteral("1230"));
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3 6.1"));
        // Choosing an entry of a list shows it with what was typed over it: an emptied field
        // stays empty until the user types it again.
        e.txtADR[3]->setText(QString());
        e.lstONU[0]->setListIndex(-1);
        EXPECT_TRUE(e.txtADR[5]->Text().isEmpty());
        e.lstONU[0]->setListIndex(0);
        EXPECT_TRUE(e.txtADR[3]->Text().isEmpty());
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3 6.1"));
        e.txtADR[3]->setText(QStringLiteral("FT1"));
        e.txtONU[0]->setText(QStringLiteral("1090"));
        e.txtONU[0]->setText(QStringLiteral("1230"));
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("FT1"));
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty());
    });
}

TEST_F(TransportFDSTest, StoredTransportChoicesAreAppliedToListsThatHoldEntries) {
    copierTables();
    f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(QStringLiteral("1230"), 5));
    // Road: no choice; sea: a position the list does not hold; air: the first entry.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_GE"),
                          QStringLiteral("-1") + QChar(160) + QStringLiteral("7") + QChar(160) + QStringLiteral("0")));
    editer([](frmFDS& e) {
        ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1230"));
        ASSERT_GT(e.lstONU[0]->ListCount(), 0);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), -1);
        // The road fields and pictures follow: nothing chosen, nothing shown.
        EXPECT_TRUE(e.txtADR[5]->Text().isEmpty());
        EXPECT_FALSE(image(e, 0));
        EXPECT_EQ(e.lstONU[1]->ListIndex(), 0);
        EXPECT_EQ(e.lstONU[2]->ListIndex(), 0);
    });
    EXPECT_TRUE(stocke(QStringLiteral("Sec14_GE")).startsWith(QStringLiteral("-1")));
}

TEST_F(TransportFDSTest, ADocumentWithoutTheSection14KeysTakesTheLabelsNumberAndTheTables) {
    // No table, as the program ships: the label's number lists nothing, the fields stay empty,
    // each box says that its table has no entry, and no message box is shown.
    for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) QFile::remove(donnees_ + QLatin1String(nom));
    f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(QStringLiteral("1090"), 5));
    Scripts().messages.clear();
    editer([](frmFDS& e) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e.txtONU[size_t(k)]->Text(), QStringLiteral("1090")) << k;
            EXPECT_FALSE(e.lblONU[size_t(k)]->text().isEmpty()) << k;
        }
        EXPECT_TRUE(e.txtADR[3]->Text().isEmpty());
        EXPECT_FALSE(e.imgTMD[0]->HasPicture());
    });
    EXPECT_TRUE(Scripts().messages.empty());

    // Tables that hold the label's number and a sheet without stored numbers: the three boxes
    // get the label's number and each mode its table's entry.
    copierTables();
    f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(QStringLiteral("1230"), 5));
    const QString doc = Chemin_Document_Etiquette();
    for (const QString& cle : {QStringLiteral("Sec14_ONU0"), QStringLiteral("Sec14_ONU1"), QStringLiteral("Sec14_ONU2"), QStringLiteral("Sec14_ONU_Etiquette")})
        ASSERT_TRUE(IniFile::supprimerCle(doc, QStringLiteral("FDS"), cle));
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_GE"),
                          QStringLiteral("0") + QChar(160) + QStringLiteral("0") + QChar(160) + QStringLiteral("0")));
    editer([](frmFDS& e) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e.txtONU[size_t(k)]->Text(), QStringLiteral("1230")) << k;
            EXPECT_EQ(e.lstONU[size_t(k)]->ListIndex(), 0) << k;
            EXPECT_TRUE(e.lblONU[size_t(k)]->text().isEmpty()) << k;
        }
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("FT1"));
        EXPECT_EQ(e.txtIMDG[3]->Text(), QStringLiteral("6.1"));
        EXPECT_EQ(e.txtIATA[2]->Text(), QStringLiteral("3 (6.1)"));
        EXPECT_TRUE(e.imgTMD[0]->HasPicture());
    });
    // Stored now: the number beside the label's number of the save, and no table value, so
    // that a corrected label or table reaches the sheet: the label's number corrected later
    // fills the boxes and the fields from its entries.
    EXPECT_EQ(stocke(QStringLiteral("Sec14_ONU0")), QStringLiteral("1230"));
    EXPECT_EQ(stocke(QStringLiteral("Sec14_ONU_Etiquette")), QStringLiteral("1230"));
    EXPECT_TRUE(stocke(QStringLiteral("Sec14_ADR3")).isEmpty());
    f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(QStringLiteral("1090"), 5));
    editer([](frmFDS& e) {
        for (ZoneTexte* t : e.txtONU) EXPECT_EQ(t->Text(), QStringLiteral("1090"));
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("F1"));
    });
}

TEST_F(TransportFDSTest, ACorrectedTableReachesTheSheetWhileWhatWasTypedOverItStays) {
    copierTables();
    editer([](frmFDS& e) {
        e.txtONU[0]->setText(QStringLiteral("1230"));
        ASSERT_EQ(e.txtADR[3]->Text(), QStringLiteral("FT1"));
        e.txtADR[4]->setText(QStringLiteral("I"));      // over the entry's "II"
        e.txtADR[6]->setText(QStringLiteral("279"));    // where the entry has nothing
        ASSERT_EQ(e.txtADR[2]->Text(), QStringLiteral("3"));
        e.txtADR[2]->setText(QString());                // the entry's value emptied
    });
    const QString doc = Chemin_Document_Etiquette();
    EXPECT_EQ(stocke(QStringLiteral("Sec14_ADR4")), QStringLiteral("I"));
    EXPECT_EQ(stocke(QStringLiteral("Sec14_ADR6")), QStringLiteral("279"));
    EXPECT_FALSE(IniFile::existe(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_ADR3")));
    EXPECT_TRUE(IniFile::existe(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_ADR2")));
    EXPECT_TRUE(stocke(QStringLiteral("Sec14_ADR2")).isEmpty());
    // The road table corrected since: its value shows, the user's own texts too.
    ASSERT_TRUE(EcrireINI(donnees_ + QStringLiteral("ADR.clp"), QStringLiteral("1230-II-"), QStringLiteral("Col3"), QStringLiteral("FT2")));
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtADR[3]->Text(), QStringLiteral("FT2"));
        EXPECT_EQ(e.txtADR[4]->Text(), QStringLiteral("I"));
        EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("279"));
        EXPECT_EQ(e.txtADR[5]->Text(), QStringLiteral("3 6.1"));
        EXPECT_TRUE(e.txtADR[2]->Text().isEmpty());
    });
}

TEST_F(TransportFDSTest, ANewUnNumberShowsItsOwnEntryAndWhatWasTypedComesBackWithItsNumber) {
    // The road number edited from one number into another, some road fields typed by hand in
    // between or not. 1230 and 1090 have road entries, 1993 and 1203 none.
    const std::map<int, QString> saisis = {{3, QStringLiteral("FT2")}, {6, QStringLiteral("144 601")},
                                           {8, QStringLiteral("E1")}, {9, QStringLiteral("P001 IBC03")}};
    // The road fields an entry of the fixture gives (the others are empty).
    const std::map<QString, std::map<int, QString>> entrees = {
        {QStringLiteral("1090"), {{1, QStringLiteral("ACÉTONE")}, {2, QStringLiteral("3")}, {3, QStringLiteral("F1")},
                                  {4, QStringLiteral("II")}, {5, QStringLiteral("3")}}},
        {QStringLiteral("1230"), {{1, QStringLiteral("MÉTHANOL")}, {2, QStringLiteral("3")}, {3, QStringLiteral("FT1")},
                                  {4, QStringLiteral("II")}, {5, QStringLiteral("3 6.1")}}}};
    const QString sansEntree = QStringLiteral("Aucune entrée pour ce numéro dans la table ADR.");
    struct Cas {
        QString avant;
        bool saisie;
        QString apres;
    };
    const Cas cas[] = {
        {QStringLiteral("1230"), false, QStringLiteral("1203")}, {QStringLiteral("1230"), true, QStringLiteral("1203")},
        {QStringLiteral("1230"), false, QStringLiteral("1090")}, {QStringLiteral("1230"), true, QStringLiteral("1090")},
        {QStringLiteral("1993"), false, QStringLiteral("1090")}, {QStringLiteral("1993"), true, QStringLiteral("1090")},
        {QStringLiteral("1993"), false, QStringLiteral("1203")}, {QStringLiteral("1993"), true, QStringLiteral("1203")},
    };
    copierTables();
    const QString doc = Chemin_Document_Etiquette();
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.avant + (c.saisie ? QStringLiteral(" typed ") : QStringLiteral(" ")) + c.apres).toStdString());
        for (const auto& [cle, valeur] : IniFile::entrees(doc, QStringLiteral("FDS")))
            if (cle.startsWith(QStringLiteral("Sec14_"))) ASSERT_TRUE(IniFile::supprimerCle(doc, QStringLiteral("FDS"), cle));
        // Under a number, every road field is its entry's value (empty without entry), and
        // under the number they were typed for, the typed values over it.
        const auto attendus = [&](const QString& numero) {
            std::map<int, QString> a;
            const auto entree = entrees.find(numero);
            for (int n = 1; n <= 13; ++n)
                a[n] = entree != entrees.end() && entree->second.contains(n) ? entree->second.at(n) : QString();
            if (numero == c.avant && c.saisie)
                for (const auto& [n, v] : saisis) a[n] = v;
            return a;
        };
        const auto verifier = [&](frmFDS& e, const QString& numero) {
            EXPECT_EQ(e.txtONU[0]->Text(), numero);
            for (const auto& [n, v] : attendus(numero)) EXPECT_EQ(e.txtADR[size_t(n)]->Text().toStdString(), v.toStdString()) << "field " << n;
        };
        // The line beside the box: the values typed for the number before are not used.
        QStringList avis;
        if (c.saisie) avis << QStringLiteral("Valeurs saisies pour le numéro %1 non utilisées : elles reviennent avec ce numéro.").arg(c.avant);
        if (!entrees.contains(c.apres)) avis << sansEntree;
        const QString avisApres = avis.join(u'\n');
        const QString avisAvant = entrees.contains(c.avant) ? QString() : sansEntree;
        editer([&](frmFDS& e) {
            e.sstFDS->setCurrentIndex(18);
            corriger(e, e.txtONU[0], c.avant);
            for (const auto& [n, v] : saisis)
                if (c.saisie) corriger(e, e.txtADR[size_t(n)], v);
            corriger(e, e.txtONU[0], c.apres);
            verifier(e, c.apres);
            EXPECT_EQ(e.lblONU[0]->text(), avisApres);
            // Back to the number before, within the same editing: what was typed comes back.
            corriger(e, e.txtONU[0], c.avant);
            verifier(e, c.avant);
            EXPECT_EQ(e.lblONU[0]->text(), avisAvant);
            corriger(e, e.txtONU[0], c.apres);
        });
        // Saved as the editor closed, with the number it was typed for: the same at the next
        // opening, and back at that number, the typed values again.
        editer([&](frmFDS& e) {
            verifier(e, c.apres);
            EXPECT_EQ(e.lblONU[0]->text(), avisApres);
            e.sstFDS->setCurrentIndex(18);
            corriger(e, e.txtONU[0], c.avant);
            verifier(e, c.avant);
            EXPECT_EQ(e.lblONU[0]->text(), avisAvant);
        });
        editer([&](frmFDS& e) {
            verifier(e, c.avant);
            EXPECT_EQ(e.lblONU[0]->text(), avisAvant);
            // A field typed under another number is that number's own: what was typed for this
            // one stays, the line still tells it, and back at this number it comes back.
            if (!c.saisie) return;
            e.sstFDS->setCurrentIndex(18);
            corriger(e, e.txtONU[0], c.apres);
            EXPECT_EQ(e.lblONU[0]->text(), avisApres);
            corriger(e, e.txtADR[13], QStringLiteral("TP2"));
            EXPECT_EQ(e.lblONU[0]->text(), avisApres);
            corriger(e, e.txtONU[0], c.avant);
            verifier(e, c.avant);
            // Under the other number, its own typed value is back too.
            corriger(e, e.txtONU[0], c.apres);
            EXPECT_EQ(e.txtADR[13]->Text(), QStringLiteral("TP2"));
            corriger(e, e.txtONU[0], c.avant);
        });
        // Both kept through the closing.
        if (c.saisie)
            editer([&](frmFDS& e) {
                verifier(e, c.avant);
                e.sstFDS->setCurrentIndex(18);
                corriger(e, e.txtONU[0], c.apres);
                EXPECT_EQ(e.txtADR[13]->Text(), QStringLiteral("TP2"));
            });
    }
}

TEST_F(TransportFDSTest, ABoxThatShowsTheLabelsNumberFollowsItsCorrection) {
    // No table: only the numbers matter here.
    for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) QFile::remove(donnees_ + QLatin1String(nom));
    struct Cas {
        QString stocke;    // the sheet's number as stored before the opening
        QString etiquette; // the label's number while the sheet is edited and saved
        QString boite;     // the three boxes at the save
        QString corrige;   // the label's number at the next opening
        QString attendu;   // the three boxes then
    };
    const Cas cas[] = {
        {QString(), QStringLiteral("1230"), QStringLiteral("1230"), QStringLiteral("1090"), QStringLiteral("1090")},
        {QString(), QStringLiteral("1230"), QStringLiteral("1993"), QStringLiteral("1090"), QStringLiteral("1993")},
        // A box the user emptied while the label had a number (a mode the product is not
        // regulated for) stays empty; one that was empty with the label follows it.
        {QString(), QStringLiteral("1230"), QString(), QStringLiteral("1090"), QString()},
        {QString(), QString(), QString(), QStringLiteral("1090"), QStringLiteral("1090")},
        // A number stored by an earlier save without the label's number beside it shows as
        // stored; saved again beside the label's, it follows the label.
        {QStringLiteral("1230"), QStringLiteral("1230"), QStringLiteral("1230"), QStringLiteral("1090"), QStringLiteral("1090")},
    };
    const QString doc = Chemin_Document_Etiquette();
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.stocke + u'|' + c.etiquette + u'|' + c.boite + u'|' + c.corrige).toStdString());
        ASSERT_TRUE(IniFile::supprimerCle(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_ONU_Etiquette")));
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), QStringLiteral("Sec14_ONU") + QString::number(k), c.stocke));
        f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(c.etiquette, 5));
        editer([&](frmFDS& e) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(e.txtONU[size_t(k)]->Text(), c.stocke.isEmpty() ? c.etiquette : c.stocke);
                e.sstFDS->setCurrentIndex(18 + k);
                corriger(e, e.txtONU[size_t(k)], c.boite);
            }
        });
        EXPECT_EQ(stocke(QStringLiteral("Sec14_ONU_Etiquette")), c.etiquette);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(stocke(QStringLiteral("Sec14_ONU") + QString::number(k)), c.boite) << k;
        f->mebCAS_EINECS[5]->setTextVB(WriteInMEBCAS(c.corrige, 5));
        editer([&](frmFDS& e) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(e.txtONU[size_t(k)]->Text(), c.attendu) << k;
        });
    }
}

// A road and a sea entry whose values hold "Ÿ", the mark the typed fields of section 14 are
// stored with between their lines (an address in capitals: L'HAŸ-LES-ROSES). The number typed
// in its box, as a person types it: the fields take the entry's values without the letter,
// never cut at it, each on its line, and the user is told once per number, by a word that
// leaves the keys to the box, naming the field and the letter; a clean value is taken as the
// table gives it and named in no word. A text typed after it in the road field is saved on one
// line and comes back so; the sea field, shown as its entry gives it, is told again at the
// next opening, once.
TEST_F(TransportFDSTest, AValueFromTheTableHoldingTheFieldsMarkIsNotCutAtIt) {
    const QString y(QChar(0x0178));
    struct Cas {
        int k;  // 0 road, 1 sea
        QString fichier, entree, cle;
        int n;  // the field of the mode the key fills
        QString valeur, montre;
        QString libelle;  // the field's caption, "" for a value named in no word
    };
    const std::vector<Cas> cas = {
        {0, QStringLiteral("ADR.clp"), QStringLiteral("1993-III-"), QStringLiteral("Col1"), 1,
         QStringLiteral("LIQUIDE DE L'HA") + y + QStringLiteral("-LES-ROSES"), QStringLiteral("LIQUIDE DE L'HA-LES-ROSES"),
         QStringLiteral("Désignation exacte d'expédition (2)")},
        {0, QStringLiteral("ADR.clp"), QStringLiteral("1993-III-"), QStringLiteral("Col3"), 3, QStringLiteral("F1"), QStringLiteral("F1"), QString()},
        {1, QStringLiteral("IMDG.clp"), QStringLiteral("1993-III"), QStringLiteral("Description"), 1, QStringLiteral("LIQUIDE"),
         QString(), QString()},
        {1, QStringLiteral("IMDG.clp"), QStringLiteral("1993-III"), QStringLiteral("Dispositions"), 5,
         QStringLiteral("223 ") + y + QStringLiteral(" 955") + y, QStringLiteral("223  955"), QStringLiteral("Dispositions spéciales (6)")},
    };
    for (const char* nom : {"ADR.clp", "IMDG.clp", "IATA.clp"}) QFile::remove(donnees_ + QLatin1String(nom));
    // Whole entries (an entry short of keys is damaged, its values withheld): the keys of each
    // table, the cases' values over them.
    QStringList route, mer{QStringLiteral("Description")};
    for (int i = 1; i <= 13; ++i) route << QStringLiteral("Col%1").arg(i);
    mer << QStringList{QStringLiteral("Code"), QStringLiteral("Etiquettes"), QStringLiteral("Groupe"), QStringLiteral("Dispositions"),
                       QStringLiteral("QL"), QStringLiteral("QE"), QStringLiteral("EmbalInstruc"), QStringLiteral("EmbalDispo"),
                       QStringLiteral("GRVInstruc"), QStringLiteral("GRVDispo"), QStringLiteral("CiternInstruc"), QStringLiteral("CiternDispo")};
    for (const auto& [fichier, entree, cles] : {std::tuple{QStringLiteral("ADR.clp"), QStringLiteral("1993-III-"), route},
                                                std::tuple{QStringLiteral("IMDG.clp"), QStringLiteral("1993-III"), mer}})
        for (const QString& cle : cles) {
            QString v = QStringLiteral("-");
            for (const Cas& c : cas)
                if (c.fichier == fichier && c.cle == cle) v = c.valeur;
            ASSERT_TRUE(EcrireINI(donnees_ + fichier, entree, cle, v));
        }
    auto champ = [](frmFDS& e, const Cas& c) { return e.Champ_Transport(c.k, c.n); };
    auto nomme = [&](const QString& mot, int k) {
        EXPECT_TRUE(mot.contains(QStringLiteral("« ") + y + QStringLiteral(" »"))) << mot.toStdString();
        for (const Cas& c : cas)
            if (c.k == k && !c.libelle.isEmpty()) EXPECT_TRUE(mot.contains(c.libelle)) << mot.toStdString();
        EXPECT_FALSE(mot.contains(QStringLiteral("Code de classification"))) << mot.toStdString();
    };
    editer([&](frmFDS& e) {
        for (int k : {0, 1}) {
            dialogues().messages.clear();
            e.sstFDS->setCurrentIndex(18 + k);
            corriger(e, e.txtONU[size_t(k)], QStringLiteral("1993"));
            EXPECT_EQ(QApplication::focusWidget(), e.txtONU[size_t(k)]);
            ASSERT_EQ(e.lstONU[size_t(k)]->ListCount(), 1) << k;
            for (const Cas& c : cas)
                if (c.k == k && champ(e, c)) EXPECT_EQ(champ(e, c)->Text(), c.montre) << c.cle.toStdString();
            EXPECT_EQ(dialogues().messages.size(), 1u) << k;
            for (const MessageEnregistre& m : dialogues().messages) {
                EXPECT_TRUE(m.avis) << k;
                nomme(m.texte, k);
            }
        }
        // Typed after the road designation: the user's, on one line.
        dialogues().messages.clear();
        e.sstFDS->setCurrentIndex(18);
        e.txtADR[1]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e.txtADR[1], Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(e.txtADR[1], QStringLiteral(" x"));
        EXPECT_TRUE(dialogues().messages.empty());
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec14_ADR1")), cas[0].montre + QStringLiteral(" x"));
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtADR[1]->Text(), cas[0].montre + QStringLiteral(" x"));
        EXPECT_EQ(e.txtIMDG[5]->Text(), cas[3].montre);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const QString mot = dialogues().messages[0].texte;
        EXPECT_TRUE(mot.contains(cas[3].libelle)) << mot.toStdString();
        EXPECT_FALSE(mot.contains(cas[0].libelle)) << mot.toStdString();
        // A letter typed into the sea field and erased: the field shows the entry's value as
        // taken again, no value of the user's.
        e.sstFDS->setCurrentIndex(19);
        e.txtIMDG[5]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e.txtIMDG[5], Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(e.txtIMDG[5], QStringLiteral("y"));
        QTest::keyClick(e.txtIMDG[5], Qt::Key_Backspace);
        EXPECT_EQ(e.txtIMDG[5]->Text(), cas[3].montre);
    });
    EXPECT_FALSE(IniFile::existe(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_IMDG5")));
}
