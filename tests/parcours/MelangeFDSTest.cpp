// The road of a mixture's safety data sheet, as a user walks it: three components typed in the
// main window's grid (two found in the substance table, one typed whole), a note, the classes
// ticked; the data-sheet editor loads its sections from the label, a stock phrase and a waste
// code are picked, the sheet is published and mailed to a real SMTP server on loopback; the
// label saved, opened again in a fresh program, still holds all of it.
#include "ParcoursFDS.h"
#include "ServeurSMTP.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"
#include "main_window/Fenetres_Modales.h"
#include "shell_services/frmPref.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <array>
#include <set>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <QToolButton>

namespace {

const QString kDegraissant = QStringLiteral("Dégraissant éthanolique NS-40");
const QString kEthanol = QStringLiteral("ethanol; ethyl alcohol");
const QString kAcetone = QStringLiteral("acetone; propan-2-one; propanone");
const QString kNote = QStringLiteral("Eau de qualité laboratoire (conductivité < 5 µS/cm)");
const QStringList kClasses = {QStringLiteral("Flam. Liq. 2"), QStringLiteral("Eye Irrit. 2"), QStringLiteral("STOT SE 3 - Somnol.")};
const QString kPhraseStockage = QStringLiteral("Tenir à l'écart de la chaleur et des sources d'ignition.");
const QString kCodeDechet = QStringLiteral("14 06 03");

// Position of the first item of the list that is (or begins with) the text; -1 when none.
int position(const ListeCoches* l, const QString& texte, bool debut = false) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (debut ? l->List(k).startsWith(texte) : l->List(k) == texte) return k;
    return -1;
}

}  // namespace

class MelangeFDSTest : public ParcoursFDSTest {
protected:
    void SetUp() override {
        ParcoursFDSTest::SetUp();
        ASSERT_TRUE(QFile::exists(copierTableAnnexeVI()));
    }
    QString etiquette() const { return stockage_ + kDegraissant + QStringLiteral(".sgh"); }
    Grille* grille() const { return f->fgdComposants; }
    std::set<QString> pictogrammes() const {
        std::set<QString> p;
        for (int k = 6; k < 12; ++k)
            if (!Pictogrammes[size_t(k)].isEmpty()) p.insert(Pictogrammes[size_t(k)].toUpper());
        return p;
    }
    QStringList colonne(int c) const {
        QStringList v;
        for (int r = 0; r < grille()->Rows(); ++r) v << grille()->TextMatrix(r, c);
        return v;
    }
    // A recipient typed in the editor's grid (double click on a cell opens its editor) and
    // ticked "A diffuser" with a click.
    void destinataire(frmFDS& e, int r, const QString& societe, const QString& adresses) {
        Grille* g = e.fgdEmail;
        const QString textes[2] = {societe, adresses};
        for (int c = 0; c < 2; ++c) {
            g->setRow(r);
            g->setCol(c);
            doubleCliquer(g, r, c);
            ASSERT_TRUE(e.txtEditEmail->isVisible()) << r << "," << c;
            taper(e.txtEditEmail, textes[c]);
            QTest::keyClick(e.txtEditEmail, Qt::Key_Return);
            ASSERT_FALSE(e.txtEditEmail->isVisible());
            EXPECT_EQ(g->TextMatrix(r, c).trimmed(), textes[c]);
        }
        const QRect coche = g->visualRect(g->model()->index(r, 3));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, coche.center());
        EXPECT_EQ(g->TextMatrix(r, 3), QStringLiteral("þ"));
    }
    // The mixture as the user makes it on the main window, then saved: the mail settings in
    // the preferences, the product name, three components with their percentages, a note
    // typed and given to the water, the classes ticked.
    void composerMelange(int portSMTP);
    void cliquerClasse(const QString& code) {
        const int n = Numero_Noeud_Classe(code);
        ASSERT_NE(n, 0) << code.toStdString();
        f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    }
};

void MelangeFDSTest::composerMelange(int portSMTP) {
    lancer();
    dialogues().messages.clear();
    InstallerExecuteurModal([&](QDialog& d) {
        auto* p = qobject_cast<frmPref*>(&d);
        EXPECT_NE(p, nullptr);
        if (!p) return int(QDialog::Rejected);
        taper(p->txtEMAIL[0], QStringLiteral("fds@labo.fr"));
        taper(p->txtEMAIL[1], QStringLiteral("127.0.0.1:%1").arg(portSMTP));
        p->cboSecuriteSMTP->setCurrentIndex(1);
        d.reject();
        return d.result();
    });
    f->Mnu_Pref->trigger();
    InstallerExecuteurModal({});

    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kDegraissant);
    f->txtData[11]->setFocus();
    QTest::mouseClick(f->optSubstance[1], Qt::LeftButton);
    EXPECT_TRUE(f->optSubstance[1]->isChecked());

    // Ethanol by its CAS number (its name is asked to be kept), acetone by its name, water
    // typed whole: the table lacks it, which is told.
    f->sstKordavin->setCurrentIndex(2);
    dialogues().reponses = {vbYes};
    saisirCellule(grille(), f->txtEdit, 0, 3, QStringLiteral("64-17-5"));
    f->cmdADD->click();
    saisirCellule(grille(), f->txtEdit, 1, 2, kAcetone);
    f->cmdADD->click();
    saisirCellule(grille(), f->txtEdit, 2, 2, QStringLiteral("Eau déminéralisée"));
    saisirCellule(grille(), f->txtEdit, 2, 3, QStringLiteral("7732-18-5"));
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("La substance ayant le n° 7732-18-5 n'est pas présente dans la base de données."));
    const QStringList pourcents[2] = {{"40", "10", "20"}, {"60", "20", "50"}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) saisirCellule(grille(), f->txtEdit, r, 7 + k, pourcents[k][r]);
    EXPECT_EQ(colonne(2), (QStringList{kEthanol, kAcetone, QStringLiteral("Eau déminéralisée")}));
    EXPECT_EQ(colonne(3), (QStringList{QStringLiteral("64-17-5"), QStringLiteral("67-64-1"), QStringLiteral("7732-18-5")}));
    EXPECT_EQ(colonne(4), (QStringList{QStringLiteral("200-578-6"), QStringLiteral("200-662-2"), QString()}));
    EXPECT_EQ(grille()->TextMatrix(0, 9), QStringLiteral("Flam. Liq. 2"));
    taper(f->txtADDtoLST, kNote);
    f->cmdADDNotes->click();
    const int note = f->lstNotesComposants->ListCount() - 1;
    ASSERT_GE(note, 0);
    EXPECT_TRUE(f->lstNotesComposants->List(note).endsWith(kNote));
    grille()->setRow(2);
    grille()->setCol(0);
    cocherItem(f->lstNotesComposants, note);
    f->cmdOK->click();
    EXPECT_EQ(grille()->TextMatrix(2, 0), QString::number(note + 1));

    f->sstKordavin->setCurrentIndex(5);
    for (const QString& c : kClasses) cliquerClasse(c);
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    EXPECT_EQ(pictogrammes(), (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH7")}));
    f->Mnu_Save->trigger();
    ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance ou mélange")), QStringLiteral("1"));
}

TEST_F(MelangeFDSTest, MixtureSheetIsLoadedFromTheLabelPublishedMailedAndKept) {
    ServeurSMTPTest serveur;
    ASSERT_TRUE(serveur.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")), nullptr,
                                 {QStringLiteral("--refuser"), QStringLiteral("inconnu@exemple.fr")}))
        << serveur.erreur.toStdString();
    composerMelange(serveur.port());
    const QStringList composants[4] = {colonne(0), colonne(2), colonne(3), colonne(7)};

    // The data sheet editor: its sections loaded from the label.
    const QString pdf = stockage_ + QStringLiteral("FDS/") + kDegraissant + QStringLiteral(".pdf");
    QString version;
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.Chargement_Complet);
        EXPECT_EQ(e.txtSec1[0]->Text(), kDegraissant);
        const QStringList classification = e.txtSec2[0]->Text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(classification.size(), kClasses.size());
        for (int k = 0; k < kClasses.size(); ++k) EXPECT_TRUE(classification[k].startsWith(kClasses[k])) << classification[k].toStdString();
        EXPECT_EQ(e.txtSec2[1]->Text(), QStringLiteral("Danger"));
        ASSERT_EQ(e.fgdComposants->Rows(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c : {0, 2, 3, 7, 8}) EXPECT_EQ(e.fgdComposants->TextMatrix(r, c), grille()->TextMatrix(r, c)) << r << "," << c;

        // A stock phrase for the storage conditions (7-1).
        e.sstFDS->setCurrentIndex(8);
        bool phrases = false;
        frmFDSPhrases::Pilote = [&](frmFDSPhrases& p) {
            phrases = true;
            const int k = position(p.lstFDSPhrases[0], kPhraseStockage);
            ASSERT_GE(k, 0);
            cocherItem(p.lstFDSPhrases[0], k);
            QTest::mouseClick(p.cmdOK, Qt::LeftButton);
        };
        QTest::mouseClick(e.cmdSec7[1], Qt::LeftButton);
        frmFDSPhrases::Pilote = nullptr;
        EXPECT_TRUE(phrases);
        EXPECT_TRUE(e.txtSec7[1]->Text().contains(kPhraseStockage)) << e.txtSec7[1]->Text().toStdString();

        // A waste code of chapter 14.
        e.sstFDS->setCurrentIndex(16);
        const int chapitre = e.cboCED->findText(QStringLiteral("14 : "), Qt::MatchStartsWith);
        ASSERT_GE(chapitre, 0);
        e.cboCED->setCurrentIndex(chapitre);
        const int code = position(e.lstCED, kCodeDechet, true);
        ASSERT_GE(code, 0);
        cocherItem(e.lstCED, code);
        ASSERT_EQ(e.lstCEDsel->ListCount(), 1);
        EXPECT_TRUE(e.lstCEDsel->List(0).startsWith(kCodeDechet));

        // Published, then opened by the desktop. A flammable mixture: the first try with the UN
        // boxes blank is stopped at the question whether road transport really does not
        // regulate it (No), the focus put in the road UN box; its UN number typed, published.
        e.chkShell->setChecked(true);
        dialogues().messages.clear();
        dialogues().reponses = {vbNo};
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("SGH02"))) << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(e.focusWidget(), e.txtONU[0]);
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1993"));
        dialogues().messages.clear();
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(pdf)) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();

        // Mailed: two recipients typed in the grid; the server refuses the second one, which
        // is named, and only the first row gets the sheet's version.
        e.sstFDS->setCurrentIndex(24);
        destinataire(e, 0, QStringLiteral("Client A"), QStringLiteral("client@exemple.fr"));
        QTest::mouseClick(e.cmdAddEMAIL, Qt::LeftButton);
        destinataire(e, 1, QStringLiteral("Client B"), QStringLiteral("inconnu@exemple.fr"));
        QTest::mouseClick(e.cmdSendFDS, Qt::LeftButton);
        ASSERT_FALSE(dialogues().messages.empty());
        const QString resume = dialogues().messages.back().texte;
        EXPECT_TRUE(resume.startsWith(QStringLiteral("La FDS a été envoyée à 1 adresse(s) sur 2."))) << resume.toStdString();
        EXPECT_TRUE(resume.contains(QStringLiteral("inconnu@exemple.fr : Le serveur a refusé le message : 550"))) << resume.toStdString();
        version = e.txtSec16[2]->Text() + u'-' + e.txtSec16[3]->Text();
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 2), version);
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 2), QString());
    });

    // The PDF: sound, sixteen sections in order, the mixture's components and hazards.
    int code = -1;
    executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(ouvertes_.size(), 1u);
    EXPECT_EQ(ouvertes_[0].toLocalFile(), pdf);
    const QString texte = textePdf(pdf);
    qsizetype depuis = 0;
    for (int n = 1; n <= 16; ++n) {
        const qsizetype p = texte.indexOf(QStringLiteral("SECTION %1 :").arg(n), depuis);
        EXPECT_GE(p, depuis) << "section " << n;
        if (p >= 0) depuis = p + 1;
    }
    // A mixture: no substance table under 3.1, the components under 3.2.
    const qsizetype s31 = texte.indexOf(QStringLiteral("3.1 Substances")), s32 = texte.indexOf(QStringLiteral("3.2 Mélanges"));
    ASSERT_GT(s32, s31);
    EXPECT_FALSE(texte.mid(s31, s32 - s31).contains(QStringLiteral("H225"))) << texte.mid(s31, s32 - s31).toStdString();
    for (const QString& t : {kEthanol, kAcetone, QStringLiteral("Eau déminéralisée"), QStringLiteral("64-17-5"),
                             QStringLiteral("67-64-1"), QStringLiteral("7732-18-5"), QStringLiteral("H225"),
                             QStringLiteral("H319"), QStringLiteral("H336"), kPhraseStockage, kCodeDechet, kNote})
        EXPECT_TRUE(compacter(texte).contains(compacter(t))) << t.toStdString();
    // The label's pictograms are in the sheet: the shipped pictures, byte for byte.
    const QSet<QByteArray> extraites = imagesPubliees(pdf);
    for (const char* p : {"flamme.jpg", "exclam.jpg"})
        EXPECT_TRUE(extraites.contains(lireOctets(Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/") + QLatin1String(p)))) << p;

    // The message received carries the published file, byte for byte.
    const auto recus = serveur.messages();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0][QStringLiteral("to")].toString(), QStringLiteral("client@exemple.fr"));
    EXPECT_EQ(recus[0][QStringLiteral("from")].toString(), QStringLiteral("fds@labo.fr"));
    const QJsonArray pj = recus[0][QStringLiteral("attachments")].toArray();
    ASSERT_EQ(pj.size(), 1);
    EXPECT_EQ(pj[0][QStringLiteral("filename")].toString(), kDegraissant + QStringLiteral(".pdf"));
    EXPECT_EQ(QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1()), lireOctets(pdf));

    // The label file, opened again in a fresh program, holds all of it and saves to the same
    // bytes.
    rouvrirEtComparer(etiquette());
    EXPECT_EQ(f->txtName[0]->toPlainText(), kDegraissant);
    EXPECT_EQ((std::array<QStringList, 4>{colonne(0), colonne(2), colonne(3), colonne(7)}),
              (std::array<QStringList, 4>{composants[0], composants[1], composants[2], composants[3]}));
    EXPECT_EQ(pictogrammes(), (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH7")}));
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    // The sheet comes back as it was left (the "A diffuser" ticks are for one sending only).
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.txtSec7[1]->Text().contains(kPhraseStockage));
        ASSERT_EQ(e.lstCEDsel->ListCount(), 1);
        EXPECT_TRUE(e.lstCEDsel->List(0).startsWith(kCodeDechet));
        ASSERT_EQ(e.fgdEmail->Rows(), 2);
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 1), QStringLiteral("client@exemple.fr"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 2), version);
        EXPECT_EQ(e.fgdEmail->TextMatrix(1, 1), QStringLiteral("inconnu@exemple.fr"));
    });
}

TEST_F(MelangeFDSTest, AComponentNamedWithTwoThousandCharactersIsKeptWholeInTheLabelAndTheSheet) {
    composerMelange(1);
    // A name of 2,000 characters without a blank, pasted into a fourth row.
    QString nom;
    while (nom.size() < 2000) nom += QStringLiteral("poly(oxy-1,2-éthanediyl)-alpha-tridécyl-oméga-hydroxy-");
    nom.truncate(2000);
    f->sstKordavin->setCurrentIndex(2);
    f->cmdADD->click();
    QApplication::clipboard()->setText(nom);
    // The label window comes back after the save; the user then clicks the grid.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(f);
    grille()->setFocus();
    grille()->setRow(3);
    grille()->setCol(2);
    dialogues().messages.clear();
    QTest::keyClick(grille(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(grille()->TextMatrix(3, 2), nom);
    saisirCellule(grille(), f->txtEdit, 3, 7, QStringLiteral("1"));
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("Composant3"), QStringLiteral("Denomination")), nom);

    // The sheet takes the name whole and prints it whole, wrapped in its cell, between the
    // other components.
    const QString pdf = stockage_ + QStringLiteral("FDS/") + kDegraissant + QStringLiteral(".pdf");
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.fgdComposants->Rows(), 4);
        EXPECT_EQ(e.fgdComposants->TextMatrix(3, 2), nom);
        e.chkShell->setChecked(false);
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1993"));  // a flammable mixture
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    int code = -1;
    executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    const QString texte = compacter(textePdf(pdf));
    const qsizetype eau = texte.indexOf(compacter(QStringLiteral("Eau déminéralisée"))), long_ = texte.indexOf(compacter(nom));
    EXPECT_GT(eau, 0);
    EXPECT_GT(long_, eau);
    EXPECT_TRUE(texte.contains(compacter(QStringLiteral("SECTION 16 :"))));

    // Nothing lost: opened again, the fourth component is whole.
    rouvrir(etiquette());
    ASSERT_EQ(grille()->Rows(), 4);
    EXPECT_EQ(grille()->TextMatrix(3, 2), nom);
    EXPECT_EQ(grille()->TextMatrix(2, 2), QStringLiteral("Eau déminéralisée"));
}
