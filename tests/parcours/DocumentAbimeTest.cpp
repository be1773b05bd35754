// After the working document of the open label was damaged behind the program's back: the first
// save is refused and told, the program makes its working document anew from the label file and
// the label on screen, and from then on the user saves as before: Ctrl+S, the data-sheet
// editor's "Enregistrer" and its closing, the label closed and opened again, "Enregistrer sous".
// Every saved file holds the sheet, the components typed and the changes; no message after the
// remake blames another program for what the program wrote. Damaged while the editor stays open
// between two of its saves, the next save of the editor writes what it shows. A working document really changed
// by another program never reaches the label file. And a folder that holds two label files
// whose names differ only in letter case: Ctrl+S writes the open label's own file.
#include "DocumentsAbimes.h"
#include "ParcoursFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kAltere = QStringLiteral("n'est plus ce que Kordavin y a écrit");
const QString kBlame = QStringLiteral("autre programme");
const QString kEau = QStringLiteral("Eau déminéralisée");

}  // namespace

class DocumentAbimeTest : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + QStringLiteral("Acide.sgh"); }
    // The label file as another session left it: a mixture with its data sheet.
    void ecrireEtiquette() {
        QFile::remove(etiquette());
        ecrireFichier(QDir(chemin(QString())).relativeFilePath(etiquette()),
                      etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\nSubstance ou m\xE9lange=1\r\n"
                                       "[FDS]\r\nSec16_2=Revision 3\r\nSec1_1=Acide pour analyse\r\n"));
    }
    void ouvrir(const QString& fichier) {
        dialogues().fichiers.push_back(fichier);
        f->Mnu_Open->trigger();
    }
    // A box of the main window typed into, its tab shown first.
    void saisirPrincipale(int onglet, QWidget* boite, const QString& texte) {
        f->sstKordavin->setCurrentIndex(onglet);
        QApplication::setActiveWindow(f);
        taper(boite, texte);
    }
    // A sheet's box typed into, its page shown first.
    static void saisirFiche(frmFDS& e, int page, ZoneTexte* boite, const QString& texte) {
        e.sstFDS->setCurrentIndex(page);
        QApplication::setActiveWindow(&e);
        boite->setFocus(Qt::MouseFocusReason);
        boite->moveCursor(QTextCursor::End);
        taper(boite, texte);
    }
    // The messages that blame another program.
    QStringList blames() const {
        QStringList b;
        for (const QString& t : textesMessages())
            if (t.contains(kBlame) || t.contains(kAltere)) b << t;
        return b;
    }
    // A saved label file: whole (every section of the label), with the data sheet of the file
    // it came from, the component typed and `valeurs` (section, key, value).
    void verifierEnregistree(const QString& fichier, const std::vector<std::array<QString, 3>>& valeurs) {
        SCOPED_TRACE(fichier.toStdString());
        QString raison;
        EXPECT_EQ(Examiner_Fichier_Etiquette(fichier, raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
        IniFile::viderCache();
        QStringList sections;
        for (const QString& s : IniFile::sections(fichier)) sections << s.trimmed().toLower();
        for (const QString& s : Sections_Etiquette()) EXPECT_TRUE(sections.contains(s.toLower())) << s.toStdString();
        EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));
        EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec1_1")), QStringLiteral("Acide pour analyse"));
        EXPECT_EQ(valeur(fichier, QStringLiteral("Composant0"), QStringLiteral("Denomination")), kEau);
        EXPECT_EQ(valeur(fichier, QStringLiteral("Composant0"), QStringLiteral("%min")), QStringLiteral("40"));
        for (const auto& [section, cle, v] : valeurs) EXPECT_EQ(valeur(fichier, section, cle), v) << cle.toStdString();
    }
};

// Random bytes, a file cut short, emptied or removed, a folder in the working document's place:
// the first save is refused and told once, the label file untouched; then a change typed, and
// every save path writes the label whole, with its sheet, the component typed and the change.
TEST_F(DocumentAbimeTest, AfterTheWorkingDocumentIsMadeAgainEverySaveGoesOnAsBefore) {
    ASSERT_TRUE(QFile::exists(copierTableAnnexeVI()));
    const std::vector<DegatFichier> degats = Degats_Fichier(60);
    lancer();
    int n = 0;
    for (const auto& d : degats) {
        SCOPED_TRACE(d.quoi);
        ++n;
        ecrireEtiquette();
        dialogues().messages.clear();
        ouvrir(etiquette());
        ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
        // A component typed into the grid, written into the working document at once.
        f->sstKordavin->setCurrentIndex(2);
        saisirCellule(f->fgdComposants, f->txtEdit, 0, 2, kEau);
        saisirCellule(f->fgdComposants, f->txtEdit, 0, 7, QStringLiteral("40"));
        ASSERT_EQ(f->fgdComposants->TextMatrix(0, 2), kEau);
        ASSERT_TRUE(blames().isEmpty()) << textesMessages().join(u'|').toStdString();
        const QByteArray avant = lireOctets(etiquette());

        // The damage, then Ctrl+S: refused and told once, the label file as it was.
        d.abimer(Chemin_Document_Etiquette());
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
        const QString refus = dialogues().messages[0].texte;
        EXPECT_TRUE(refus.contains(kAltere)) << refus.toStdString();
        EXPECT_TRUE(refus.contains(QStringLiteral("a été refait"))) << refus.toStdString();
        EXPECT_FALSE(refus.contains(QStringLiteral("n'a pas pu être refait"))) << refus.toStdString();
        EXPECT_EQ(lireOctets(etiquette()), avant);
        EXPECT_TRUE(modifie());
        // The grid and the label on screen went into the working document made anew.
        EXPECT_EQ(valeur(Chemin_Document_Etiquette(), QStringLiteral("Composant0"), QStringLiteral("Denomination")), kEau);
        EXPECT_EQ(valeur(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));

        // From here on the program wrote the working document: nothing is refused.
        dialogues().messages.clear();
        saisirPrincipale(1, f->txtData[0], QStringLiteral("C2H4O2"));
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_FALSE(modifie());
        verifierEnregistree(etiquette(), {{QStringLiteral("Substance"), QStringLiteral("Formule"), QStringLiteral("C2H4O2")}});

        // The data-sheet editor: "Enregistrer", then a further line typed and the editor closed.
        editer([&](frmFDS& e) {
            saisirFiche(e, 8, e.txtSec7[1], QStringLiteral("Au frais"));
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au frais"));
            saisirFiche(e, 8, e.txtSec7[1], QStringLiteral(" et au sec"));
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        verifierEnregistree(etiquette(), {{QStringLiteral("Substance"), QStringLiteral("Formule"), QStringLiteral("C2H4O2")},
                                          {QStringLiteral("FDS"), QStringLiteral("Sec7_1"), QStringLiteral("Au frais et au sec")}});

        // The label closed (Ctrl+N) and opened again: Ctrl+S writes it.
        raccourci(Qt::Key_N);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ouvrir(etiquette());
        EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), kEau);
        saisirPrincipale(1, f->txtData[2], QStringLiteral("99"));
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        verifierEnregistree(etiquette(), {{QStringLiteral("Substance"), QStringLiteral("Formule"), QStringLiteral("C2H4O2")},
                                          {QStringLiteral("Substance"), QStringLiteral("Teneur mini"), QStringLiteral("99")},
                                          {QStringLiteral("FDS"), QStringLiteral("Sec7_1"), QStringLiteral("Au frais et au sec")}});

        // "Enregistrer sous" another name, the old label kept.
        const QString autre = stockage_ + QStringLiteral("Autre%1.sgh").arg(n);
        dialogues().fichiers.push_back(autre);
        dialogues().reponses = {vbNo};
        f->Mnu_SaveSous->trigger();
        EXPECT_TRUE(dialogues().reponses.empty());
        verifierEnregistree(autre, {{QStringLiteral("Substance"), QStringLiteral("Formule"), QStringLiteral("C2H4O2")},
                                    {QStringLiteral("FDS"), QStringLiteral("Sec7_1"), QStringLiteral("Au frais et au sec")}});
        EXPECT_TRUE(blames().isEmpty()) << blames().join(u'|').toStdString();
        raccourci(Qt::Key_N);
    }
}

// The working document damaged while the data-sheet editor stays open, between two of its
// saves: the save after the damage is refused and told once, the label file as the last save
// left it; then whatever saves next, the editor's "Enregistrer" again or its closing, writes
// everything the editor shows, its exposure limits included, and the main window's Ctrl+S
// afterwards keeps it. A stored value
// the editor could not show is kept as stored all along.
TEST_F(DocumentAbimeTest, TheEditorsNextSaveAfterADamageWritesWhatItShows) {
    const std::vector<DegatFichier> degats = Degats_Fichier(65);
    const QString chaud = QStringLiteral("Au chaud");
    const QString sec = QStringLiteral("Au chaud et au sec");
    // The first save after the damage, and what follows it, the editor still open.
    const struct {
        const char* quoi;
        bool fermer;                // the first save is the closing, "Fermer quand même ?" answered No
        bool enregistrerDeNouveau;  // "Enregistrer" clicked again before the closing
    } suites[] = {{"Enregistrer, Enregistrer de nouveau, fermer", false, true},
                  {"Enregistrer, fermer", false, false},
                  {"fermer refusé, Enregistrer, fermer", true, true}};
    lancer();
    for (const auto& d : degats) {
        for (const auto& s : suites) {
            SCOPED_TRACE(std::string(d.quoi) + " / " + s.quoi);
            QFile::remove(etiquette());
            ecrireFichier(QDir(chemin(QString())).relativeFilePath(etiquette()),
                          etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n[FDS]\r\nSec16_2=Revision 3\r\nSec7_1=Au chaud\r\n"
                                           "Sec9_opt5=99\r\n"));
            dialogues().messages.clear();
            ouvrir(etiquette());
            ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
            editer([&](frmFDS& e) {
                ASSERT_EQ(e.txtSec7[1]->Text(), chaud);
                cliquer(e.cmdSave);
                ASSERT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
                ASSERT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), chaud);

                // The damage, an exposure limit typed (stored at once: into the damaged
                // document, or told when it cannot be), the end of 7.1 typed, the first save:
                // refused and told once.
                d.abimer(Chemin_Document_Etiquette());
                for (int i = 0; i < e.sstFDS->count(); ++i)
                    if (e.sstFDS->widget(i)->isAncestorOf(e.fgdVLE)) e.sstFDS->setCurrentIndex(i);
                e.lstComposantsVLE->setListIndex(0);
                saisirCellule(e.fgdVLE, e.txtVLE, 0, 0, QStringLiteral("Belgique"));
                ASSERT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("Belgique"));
                EXPECT_TRUE(blames().isEmpty()) << blames().join(u'|').toStdString();
                dialogues().messages.clear();
                saisirFiche(e, 8, e.txtSec7[1], QStringLiteral(" et au sec"));
                ASSERT_EQ(e.txtSec7[1]->Text(), sec);
                if (s.fermer) {
                    dialogues().reponses = {vbNo};
                    e.close();
                    EXPECT_TRUE(dialogues().reponses.empty());
                    EXPECT_TRUE(e.isVisible());
                } else {
                    cliquer(e.cmdSave);
                }
                ASSERT_EQ(dialogues().messages.size(), s.fermer ? 2u : 1u) << textesMessages().join(u'|').toStdString();
                EXPECT_TRUE(dialogues().messages[0].texte.contains(kAltere)) << dialogues().messages[0].texte.toStdString();
                EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), chaud);
                dialogues().messages.clear();

                if (s.enregistrerDeNouveau) {
                    cliquer(e.cmdSave);
                    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
                    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), sec);
                }
                EXPECT_EQ(e.txtSec7[1]->Text(), sec);
            });
            // The closing asks nothing (a question would fail the test) and the file holds
            // what the editor showed, whole.
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            QString raison;
            EXPECT_EQ(Examiner_Fichier_Etiquette(etiquette(), raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), sec);
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));
            EXPECT_TRUE(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays0")).startsWith(QStringLiteral("Belgique")));
            // A stored value the editor could not show (an option out of range) stays as stored.
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec9_opt5")), QStringLiteral("99"));

            // Then a change on the main window and Ctrl+S: the sheet stays as the editor left it.
            saisirPrincipale(1, f->txtData[0], QStringLiteral("C2H4O2"));
            raccourci(Qt::Key_S);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_FALSE(modifie());
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C2H4O2"));
            EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec7_1")), sec);
            EXPECT_TRUE(blames().isEmpty()) << blames().join(u'|').toStdString();
            raccourci(Qt::Key_N);
        }
    }
}

// A working document that another program rewrote as a label of its own: the save is refused
// and told once, and what that program wrote never reaches the label file; the next save
// writes the label on screen with the file's data sheet.
TEST_F(DocumentAbimeTest, WhatAnotherProgramWroteNeverReachesTheLabelFile) {
    lancer();
    ecrireEtiquette();
    ouvrir(etiquette());
    saisirPrincipale(1, f->txtData[0], QStringLiteral("C2H4O2"));
    const QByteArray avant = lireOctets(etiquette());
    {
        QFile d(Chemin_Document_Etiquette());
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(etiquetteEntiere("[Substance]\r\nSubstance=Base\r\nFormule=NaOH\r\n[FDS]\r\nSec16_2=Autre\r\n"));
    }
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
    EXPECT_TRUE(dialogues().messages[0].texte.contains(kAltere));
    EXPECT_EQ(lireOctets(etiquette()), avant);

    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Acide"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C2H4O2"));
    EXPECT_EQ(valeur(etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));

    // Changed again behind the program's back: refused and told again, once.
    {
        QFile d(Chemin_Document_Etiquette());
        ASSERT_TRUE(d.resize(d.size() / 3));
    }
    const QByteArray enregistre = lireOctets(etiquette());
    saisirPrincipale(1, f->txtData[2], QStringLiteral("99"));
    raccourci(Qt::Key_S);
    ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
    EXPECT_TRUE(dialogues().messages[0].texte.contains(kAltere));
    EXPECT_EQ(lireOctets(etiquette()), enregistre);
}

// A folder left by an earlier version with "methanol.sgh" and "Methanol.sgh", both labels of
// the product "Methanol": Ctrl+S writes the open label's own file, without a question, and the
// other one keeps its bytes.
TEST_F(DocumentAbimeTest, CtrlSWritesTheOpenLabelsOwnFileBesideOneNamedInOtherLetterCase) {
    lancer();
    const QString dossier = QDir(chemin(QString())).relativeFilePath(stockage_);
    const QString minuscule = ecrireFichier(dossier + QStringLiteral("/methanol.sgh"),
                                            etiquetteEntiere("[Substance]\r\nSubstance=Methanol\r\nFormule=CH4O\r\n"));
    const QString majuscule = ecrireFichier(dossier + QStringLiteral("/Methanol.sgh"),
                                            etiquetteEntiere("[Substance]\r\nSubstance=Methanol\r\nFormule=ancienne\r\n"));
    for (const auto& [ouverte, autre] : {std::pair{minuscule, majuscule}, std::pair{majuscule, minuscule}}) {
        SCOPED_TRACE(ouverte.toStdString());
        raccourci(Qt::Key_N);
        ouvrir(ouverte);
        const QByteArray octetsAutre = lireOctets(autre);
        dialogues().messages.clear();
        const QString teneur = ouverte == minuscule ? QStringLiteral("99") : QStringLiteral("98");
        saisirPrincipale(1, f->txtData[2], teneur);
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_FALSE(modifie());
        EXPECT_EQ(valeur(ouverte, QStringLiteral("Substance"), QStringLiteral("Teneur mini")), teneur);
        EXPECT_EQ(lireOctets(autre), octetsAutre);
        EXPECT_EQ(Chemin_Stockage + Fichier_Etiquette, ouverte);
    }
}
