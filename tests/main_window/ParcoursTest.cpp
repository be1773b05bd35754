// A user's whole path through the main window: a methanol label typed, classed, reworded,
// given a supplier and barcodes and saved; the program closed and started again; the label
// opened from the File menu and the recent files, every control back, saved again to the same
// bytes; printed to a PDF that pdftotext and zxing-cpp read back; a class unticked; a new
// label that keeps nothing of the old one.
#include "../label_render/DecodageZXing.h"
#include "Parcours.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/Composer_Phrases.h"
#include "label_render/Impression_Etiquette.h"
#include "main_window/frmEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/SurfaceMm.h"
#include "platform/ini.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <map>
#include <set>

namespace {

const QString kProduit = QStringLiteral("Méthanol pur à 99,9 %");
const QString kFichier = QStringLiteral("Méthanol pur à 99,9 %.sgh");
const QString kH370 = QStringLiteral("H370 : Risque avéré d'effets graves\npour le nerf optique et le système nerveux central");
const QString kTextePDF417 = QStringLiteral("Méthanol pur - Lot 2026-118 - Brelvane");
const char* const kClasses[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)",
                                "STOT SE 1"};

}  // namespace

class ParcoursTest : public Parcours {
protected:
    ParcoursTest() { nomFichier_ = kFichier; }
    // Step 1: the methanol label as a user makes it, then File > Save.
    void creerEtiquette();
};

void ParcoursTest::creerEtiquette() {
    lancer();
    dialogues().messages.clear();

    // Product name, formula and its molar mass.
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kProduit);
    EXPECT_EQ(Fichier_Etiquette, kFichier);
    taper(f->txtData[0], QStringLiteral("CH4O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("32,04"));
    f->chkViewSubs[2]->click();

    // CAS number with a wrong check digit: told and kept as typed, selected for the user, who
    // types the right number; a right EC number.
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("_____67-56-2"));
    quitter(f->mebCAS_EINECS[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("_____67-56-2"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("doit être égale à 1 et non à 2")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->mebCAS_EINECS[0]);
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("_____67-56-1"));
    quitter(f->mebCAS_EINECS[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("_____67-56-1"));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    f->mebCAS_EINECS[2]->setTextVB(QStringLiteral("200-659-6"));
    quitter(f->mebCAS_EINECS[2]);
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-659-6"));
    EXPECT_EQ(dialogues().messages.size(), 1u);

    // Capacity class 2 (105 x 148 mm) turned to landscape, its size kept whatever the text.
    f->sstKordavin->setCurrentIndex(0);
    ASSERT_TRUE(f->chkRedim->isChecked());
    f->chkRedim->click();
    f->optCapacite[2]->click();
    f->optFormat[1]->click();
    EXPECT_EQ(Largeur_Etiquette, 148);
    EXPECT_EQ(Hauteur_Etiquette, 105);

    // The classes of methanol ticked in the tree.
    f->sstKordavin->setCurrentIndex(5);
    for (const char* c : kClasses) cliquerClasse(QString::fromLatin1(c), true);
    const Classement c = classement();
    EXPECT_EQ(c.pictos, (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6"), QStringLiteral("SGH8")}));
    EXPECT_EQ(c.mention, QStringLiteral("Danger"));
    for (const char* h : {"H225"}) EXPECT_TRUE(c.coches.count({7, item(7, QString::fromLatin1(h))})) << h;
    for (const char* h : {"H301+H311+H331", "H370"}) EXPECT_TRUE(c.coches.count({8, item(8, QString::fromLatin1(h))})) << h;
    EXPECT_FALSE(c.coches.count({8, item(8, QStringLiteral("H301"))}));
    EXPECT_TRUE(questions_.empty());

    // H370 reworded on two lines; English as the label's second language.
    f->sstKordavin->setCurrentIndex(4);
    const int h370 = item(8, QStringLiteral("H370"));
    f->lstS[8]->setListIndex(h370);
    EXPECT_TRUE(f->txtModifPhrasesHP->toPlainText().startsWith(QStringLiteral("H370")));
    f->txtModifPhrasesHP->setPlainText(kH370);
    f->cmdValidMention->click();
    EXPECT_EQ(f->lstS[8]->List(h370), QString(kH370).replace(u'\n', QChar(0xA0)));
    const int en = f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith);
    ASSERT_GE(en, 0);
    f->cboLangue[0]->setCurrentIndex(en);

    // The supplier, kept in the supplier book and chosen back from its list.
    f->sstKordavin->setCurrentIndex(0);
    taper(f->txtFabricant, QStringLiteral("Laboratoires Brelvane\nService chimie"));
    f->txtAdresse->setPlainText(QStringLiteral("12 rue des Essais\n69000 Lyon"));
    f->cmdFab_Save->click();
    f->cmdFab_Clear->click();
    EXPECT_TRUE(f->txtFabricant->toPlainText().isEmpty());
    ASSERT_EQ(f->lsbFournisseur->count(), 1);
    const QRect r = f->lsbFournisseur->visualItemRect(f->lsbFournisseur->item(0));
    QTest::mouseClick(f->lsbFournisseur->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("Laboratoires Brelvane\nService chimie"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("12 rue des Essais\n69000 Lyon"));

    // Barcodes: an EAN-13 first (its check digit computed), then the PDF417 the label keeps.
    f->sstKordavin->setCurrentIndex(3);
    f->chkViewCodBar->click();
    f->optCodBar[0]->click();
    f->mebCodBar[0]->setFocus();
    f->mebCodBar[0]->home(false);
    QTest::keyClicks(f->mebCodBar[0], QStringLiteral("400638133393"));
    EXPECT_EQ(f->txtCodCD[0]->text(), QStringLiteral("4006381333931"));
    f->optCodBar[5]->click();
    f->txtCodBarPDF->setText(kTextePDF417);
    EXPECT_TRUE(f->picCodeBarre->HasPicture());

    EXPECT_TRUE(modifie());
    EXPECT_TRUE(questions_.empty());
    f->Mnu_Save->trigger();
    ASSERT_TRUE(QFile::exists(fichier())) << (dialogues().messages.empty() ? std::string() : dialogues().messages.back().texte.toStdString());
    EXPECT_FALSE(modifie());
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(ParcoursTest, MethanolLabelIsTypedClassedAndSaved) {
    creerEtiquette();
    IniFile::viderCache();
    const QString sgh = fichier();
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Substance"), QStringLiteral("Substance")), kProduit);
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Substance"), QStringLiteral("CAS")), QStringLiteral("67-56-1"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Substance"), QStringLiteral("EINECS")), QStringLiteral("200-659-6"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Substance"), QStringLiteral("Masse moléculaire")), QStringLiteral("32,04"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Etiquette"), QStringLiteral("Largeur Etiquette")), QStringLiteral("148"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Etiquette"), QStringLiteral("Portrait/Paysage")), QStringLiteral("1"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Codebarres"), QStringLiteral("Texte code-barres")), kTextePDF417);
    EXPECT_EQ(LireINI(sgh, QStringLiteral("Fournisseur"), QStringLiteral("Nom Fabricant")),
              QStringLiteral("Laboratoires Brelvane") + QChar(0xA0) + QStringLiteral("Service chimie"));
    EXPECT_EQ(LireINI(sgh, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-%1").arg(item(8, QStringLiteral("H370")))),
              QString(kH370).replace(u'\n', QChar(0xA0)));
    // The saved ticks are those shown.
    EXPECT_EQ(cochesDocument(), classement().coches);
    EXPECT_EQ(reglage(ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(1)), sgh);
}

TEST_F(ParcoursTest, ReopenedInAFreshProgramEveryControlComesBackAndSavesToTheSameBytes) {
    creerEtiquette();
    const Classement avant = classement();
    const int h370 = item(8, QStringLiteral("H370"));
    const QString texteH370 = f->lstS[8]->List(h370);
    std::map<int, QString> legendes;
    for (int i = 0; i < 12; ++i) legendes[i] = f->txtLabelPicto[size_t(i)]->toPlainText();
    std::map<int, bool> noeuds;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) noeuds[n] = f->tvwClasses->Checked(n);
    const QByteArray premier = lireOctets(fichier());

    // The program closed and started again; the label opened from the recent files.
    fermer();
    lancer();
    dialogues().messages.clear();
    ASSERT_TRUE(f->Mnu_FileSave[1]->isVisible());
    EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("1 ") + kFichier);
    f->Mnu_FileSave[1]->trigger();

    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(questions_.empty());
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    EXPECT_EQ(Fichier_Etiquette, kFichier);
    EXPECT_EQ(f->txtName[0]->toPlainText(), kProduit);
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH4O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("32,04"));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f->chkViewSubs[size_t(i)]->isChecked(), i == 0 || i == 2) << i;
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("_____67-56-1"));
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-659-6"));
    EXPECT_TRUE(f->optCapacite[2]->isChecked());
    EXPECT_TRUE(f->optFormat[1]->isChecked());
    EXPECT_EQ(Index_Capacite, 2);
    EXPECT_EQ(Largeur_Etiquette, 148);
    EXPECT_EQ(Hauteur_Etiquette, 105);
    EXPECT_EQ(f->txtLargeur[2]->text(), QStringLiteral("148"));
    EXPECT_EQ(f->txtHauteur[2]->text(), QStringLiteral("105"));
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) EXPECT_EQ(f->tvwClasses->Checked(n), noeuds[n]) << "node " << n;
    EXPECT_EQ(classement(), avant);
    EXPECT_EQ(f->lstS[8]->List(h370), texteH370);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f->txtLabelPicto[size_t(i)]->toPlainText(), legendes[i]) << i;
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p + 6)].isEmpty()) << p;
    EXPECT_EQ(f->cboLangue[0]->currentText().left(2), QStringLiteral("EN"));
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("Laboratoires Brelvane\nService chimie"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("12 rue des Essais\n69000 Lyon"));
    EXPECT_TRUE(f->chkViewCodBar->isChecked());
    EXPECT_TRUE(f->optCodBar[5]->isChecked());
    EXPECT_EQ(f->txtCodBarPDF->text(), kTextePDF417);
    EXPECT_TRUE(f->picCodeBarre->HasPicture());
    EXPECT_EQ(cochesDocument(), avant.coches);
    // The floating label window shows the label at its size.
    ASSERT_TRUE(frmEtiquette::estCharge());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    EXPECT_FALSE(frmEtiquette::instance()->picEtiq->Picture().isNull());
    EXPECT_GT(frmEtiquette::instance()->picEtiq->width(), frmEtiquette::instance()->picEtiq->height());
    // Two languages of statements do not fit 105 mm: the window says so.
    EXPECT_TRUE(frmEtiquette::instance()->Depassement_Signale());

    // Saved again at once: the same bytes.
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(lireOctets(fichier()), premier);

    // The same through File > Open in another fresh program.
    rouvrir();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(questions_.empty());
    EXPECT_FALSE(modifie());
    EXPECT_EQ(classement(), avant);
    EXPECT_EQ(Largeur_Etiquette, 148);
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);
}

TEST_F(ParcoursTest, ReopenedLabelPrintsEveryStatementAndADecodablePdf417) {
    creerEtiquette();
    rouvrir();
    ASSERT_EQ(f->txtName[0]->toPlainText(), kProduit);

    const QString pdf = chemin(QStringLiteral("methanol.pdf"));
    // Printed whole, the two-language label is taller than an A4 page.
    const QString texte = imprimer(pdf, QPageSize::A3);
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    ASSERT_FALSE(texte.isEmpty());
    QStringList attendus{kProduit, QStringLiteral("Danger")};
    // Every ticked statement of the lists shown, in French as the list shows it (the reworded
    // H370 included) and in English from the statement file.
    for (int L : {7, 8, 9, 10, 3, 4, 5, 6})
        for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k) {
            if (!f->lstS[size_t(L)]->Selected(k)) continue;
            QString fr = f->lstS[size_t(L)]->List(k);
            fr = fr.mid(fr.indexOf(u' ') + 1);
            if (fr.startsWith(QStringLiteral(": "))) fr = fr.mid(2);
            // The statement file's "<...>" placeholders are not printed.
            attendus << Sans_Indications(fr) << Sans_Indications(Texte_Item_Fichier(L, k, QStringLiteral("EN")).section(u' ', 1));
        }
    EXPECT_GT(attendus.size(), 10);
    for (const QString& a : attendus) EXPECT_TRUE(texte.contains(compacter(a))) << a.toStdString();
    for (const char* h : {"H225", "H301+H311+H331", "H370"}) EXPECT_TRUE(texte.contains(QLatin1String(h))) << h;

    const QString racine = chemin(QStringLiteral("page300"));
    executer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, racine});
    const QImage page(racine + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Decoder(page, ZXing::BarcodeFormat::PDF417).texte, kTextePDF417);

    // An EAN-13 instead (the label keeps one barcode text, that of the chosen type): saved,
    // opened and printed, it reads back with its check digit.
    f->sstKordavin->setCurrentIndex(3);
    f->optCodBar[0]->click();
    EXPECT_EQ(f->mebCodBar[0]->Text(), QStringLiteral("____________"));
    f->mebCodBar[0]->setFocus();
    f->mebCodBar[0]->home(false);
    QTest::keyClicks(f->mebCodBar[0], QStringLiteral("400638133393"));
    f->Mnu_Save->trigger();
    rouvrir();
    EXPECT_TRUE(f->optCodBar[0]->isChecked());
    EXPECT_EQ(f->mebCodBar[0]->Text(), QStringLiteral("400638133393"));
    EXPECT_EQ(f->txtCodCD[0]->text(), QStringLiteral("4006381333931"));
    const QString pdfEan = chemin(QStringLiteral("ean13.pdf"));
    imprimer(pdfEan, QPageSize::A3);
    const QString racineEan = chemin(QStringLiteral("ean300"));
    executer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdfEan, racineEan});
    EXPECT_EQ(Decoder(QImage(racineEan + QStringLiteral(".png")), ZXing::BarcodeFormat::EAN13).texte, QStringLiteral("4006381333931"));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
}

TEST_F(ParcoursTest, UntickingAClassTakesOnlyItsElementsAndNewKeepsNothing) {
    creerEtiquette();
    rouvrir();
    const Classement avant = classement();

    // STOT SE 1 unticked: its pictogram and the statements no other ticked class carries go.
    f->sstKordavin->setCurrentIndex(5);
    cliquerClasse(QStringLiteral("STOT SE 1"), false);
    std::set<QString> gardes;
    for (const char* c : kClasses)
        if (QLatin1String(c) != QLatin1String("STOT SE 1")) {
            Charger_Elements_Classe(QString::fromLatin1(c));
            for (const QString& e : Elements_Classe) gardes.insert(e);
        }
    Charger_Elements_Classe(QStringLiteral("STOT SE 1"));
    Classement attendu = avant;
    for (const QString& e : Elements_Classe) {
        if (gardes.count(e)) continue;
        int L = 0, k = 0;
        if (Item_Du_Code(e, L, k)) attendu.coches.erase({L, k});
        attendu.pictos.erase(e.toUpper());
    }
    EXPECT_EQ(attendu.pictos, (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6")}));
    EXPECT_FALSE(attendu.coches.count({8, item(8, QStringLiteral("H370"))}));
    const Classement apres = classement();
    EXPECT_EQ(apres, attendu);
    EXPECT_EQ(cochesDocument(), apres.coches);
    EXPECT_TRUE(modifie());
    EXPECT_TRUE(questions_.empty());
    // On paper too: H370 and its pictogram caption gone, the other statements there.
    const QString texte = imprimer(chemin(QStringLiteral("sans_stot.pdf")));
    EXPECT_FALSE(texte.contains(QStringLiteral("H370"))) << texte.toStdString();
    for (const char* h : {"H225", "H301+H311+H331", "Danger"}) EXPECT_TRUE(texte.contains(QLatin1String(h))) << h;

    // Saved and opened again: the class stays off.
    f->Mnu_Save->trigger();
    rouvrir();
    EXPECT_EQ(classement(), apres);
    EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("STOT SE 1"))));

    // New: an empty label, whose working document holds nothing of the methanol label.
    f->txtName[3]->setPlainText(QStringLiteral("modifié"));
    dialogues().reponses.push_back(vbNo);
    f->Mnu_New->trigger();
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_TRUE(f->txtName[0]->toPlainText().isEmpty());
    EXPECT_TRUE(f->txtData[0]->text().isEmpty());
    EXPECT_TRUE(f->txtFabricant->toPlainText().isEmpty());
    EXPECT_TRUE(f->txtCodBarPDF->text().isEmpty());
    const Classement vide = classement();
    EXPECT_TRUE(vide.coches.empty());
    EXPECT_TRUE(vide.pictos.empty());
    EXPECT_EQ(f->cboWarning->currentIndex(), 0);
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) EXPECT_FALSE(f->tvwClasses->Checked(n)) << n;
    EXPECT_EQ(f->lstS[8]->List(item(8, QStringLiteral("H370"))), Texte_Item_Fichier(8, item(8, QStringLiteral("H370")), QStringLiteral("FR")));
    const QByteArray document = lireOctets(Chemin_Document_Etiquette());
    for (const char* trace : {"thanol", "Brelvane", "Checked", "Specifique", "67-56-1"})
        EXPECT_FALSE(document.contains(trace)) << trace;
    EXPECT_TRUE(Origine_Document_Etiquette().isEmpty());

    // The next label saved holds nothing of the methanol label either.
    taper(f->txtName[0], QStringLiteral("Eau"));
    f->Mnu_Save->trigger();
    const QByteArray eau = lireOctets(stockage_ + QStringLiteral("Eau.sgh"));
    ASSERT_FALSE(eau.isEmpty());
    for (const char* trace : {"thanol", "Brelvane", "\nChecked", "Specifique", "67-56-1", "CH4O", "Flam. Liq."})
        EXPECT_FALSE(eau.contains(trace)) << trace;
    EXPECT_TRUE(questions_.empty());
}

TEST_F(ParcoursTest, VariantsOfH350AndH360AreAskedOnceAndComeBackWithoutAQuestion) {
    // Answers: H350 without the inhalation variant, then H360FD.
    std::deque<int> choix{1, 2};
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList& o) {
        questions_.push_back(q);
        const int c = choix.empty() ? 0 : choix.front();
        if (!choix.empty()) choix.pop_front();
        return o.value(c);
    };
    lancer();
    taper(f->txtName[0], QStringLiteral("Dichromate"));
    f->sstKordavin->setCurrentIndex(5);
    cliquerClasse(QStringLiteral("Carc. 1A"), true);
    cliquerClasse(QStringLiteral("Repr. 1A"), true);
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    // Another health statement ticked by hand: nothing is asked again.
    f->lstS[8]->setSelected(item(8, QStringLiteral("H370")), true);
    EXPECT_EQ(questions_.size(), 2u);
    f->Mnu_Save->trigger();
    const QString sgh = stockage_ + QStringLiteral("Dichromate.sgh");
    ASSERT_TRUE(QFile::exists(sgh));
    const QByteArray premier = lireOctets(sgh);
    EXPECT_EQ(LireINI(sgh, QStringLiteral("DangerConseil"), QStringLiteral("Danger SGH additionnel 1")), QStringLiteral("FD"));

    // A fresh program: the label opens without a question, keeps its variants and asks
    // nothing when list 8 changes.
    fermer();
    Reinitialiser_Variantes();
    lancer();
    dialogues().messages.clear();
    dialogues().fichiers.push_back(sgh);
    f->Mnu_Open->trigger();
    EXPECT_EQ(questions_.size(), 2u);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_TRUE(f->lstS[8]->Selected(item(8, QStringLiteral("H350"))));
    EXPECT_TRUE(Suffixes_H350_H360_H361[0].isEmpty());
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(sgh), premier);
    f->sstKordavin->setCurrentIndex(4);
    f->lstS[8]->setListIndex(item(8, QStringLiteral("H350")));
    f->lstS[8]->setSelected(item(8, QStringLiteral("H370")), false);
    EXPECT_EQ(questions_.size(), 2u);

    // H350 unticked with its class and ticked again: the question comes back once.
    f->sstKordavin->setCurrentIndex(5);
    cliquerClasse(QStringLiteral("Carc. 1A"), false);
    EXPECT_FALSE(f->lstS[8]->Selected(item(8, QStringLiteral("H350"))));
    choix = {0};
    cliquerClasse(QStringLiteral("Carc. 1A"), true);
    ASSERT_EQ(questions_.size(), 3u);
    EXPECT_TRUE(questions_.back().startsWith(QStringLiteral("Mention de danger H350")));
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
}

TEST_F(ParcoursTest, AnUnansweredH350QuestionIsStillOpenAfterTheLabelIsOpenedAgain) {
    // The question closed without an answer: it comes back at the next click in the list,
    // before and after the label is saved and opened again.
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList&) {
        questions_.push_back(q);
        return QString();
    };
    lancer();
    taper(f->txtName[0], QStringLiteral("Benzene"));
    f->sstKordavin->setCurrentIndex(5);
    cliquerClasse(QStringLiteral("Carc. 1A"), true);
    ASSERT_EQ(questions_.size(), 1u);
    f->sstKordavin->setCurrentIndex(4);
    const int h350 = item(8, QStringLiteral("H350"));
    f->lstS[8]->setListIndex(h350);
    EXPECT_EQ(questions_.size(), 2u);
    f->Mnu_Save->trigger();
    const QString sgh = stockage_ + QStringLiteral("Benzene.sgh");
    ASSERT_TRUE(QFile::exists(sgh));

    fermer();
    Reinitialiser_Variantes();
    lancer();
    dialogues().fichiers.push_back(sgh);
    f->Mnu_Open->trigger();
    EXPECT_EQ(questions_.size(), 2u);
    ASSERT_TRUE(f->lstS[8]->Selected(h350));
    f->sstKordavin->setCurrentIndex(4);
    f->lstS[8]->setListIndex(h350);
    EXPECT_EQ(questions_.size(), 3u);
}
