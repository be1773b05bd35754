// The exposure limits of the data-sheet editor when the working document of the open label is
// damaged behind the program's back and made anew: the save after the remake writes the rows of
// every entry the user changed since the last save that reached the label file, and only
// those; rows only looked at come back from the remade document. Keys and clicks go to the
// widget that has the focus, the editor's window shown and active.
#include "DocumentsAbimes.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/RuntimeVB.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <ostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

const QChar kSep(160);

// A row as stored: its six cells.
using Ligne = QStringList;

Ligne ligne(const QString& pays, const QString& ppm8 = QString(), const QString& base = QString()) {
    return {pays, ppm8, QString(), QString(), QString(), base};
}

}  // namespace

class LimitesDocumentRefait : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + QStringLiteral("Acide.sgh"); }

    // The label file as an earlier session saved it: a mixture of water and ethanol; ethanol
    // has a Swiss limit; with `toutes`, the mixture and water have limits too.
    void ecrireEtiquette(bool toutes) {
        QFile::remove(etiquette());
        ecrireFichier(QDir(chemin(QString())).relativeFilePath(etiquette()),
                      etiquetteEntiere(QByteArray("[Substance]\r\nSubstance=Acide\r\nSubstance ou m\xE9lange=1\r\n") +
                                       (toutes ? "Pays0=Belgique\xA0" "1\xA0\xA0\xA0\xA0" "AR\r\n" : "") +
                                       "[FDS]\r\nSec16_2=Revision 3\r\n"
                                       "[Composant0]\r\nDenomination=Eau\r\n%min=40\r\n" +
                                       (toutes ? "Pays0=Espagne\xA0\xA0\xA0\xA0\xA0RD\r\nPays1=Danemark\xA0" "2\xA0\xA0\xA0\xA0\r\n" : "") +
                                       "[Composant1]\r\nDenomination=Ethanol\r\n%min=60\r\n"
                                       "Pays0=Suisse\xA0" "500\xA0\xA0\xA0\xA0SUVA\r\n"));
    }
    void ouvrirEtiquette(bool toutes = false) {
        ecrireEtiquette(toutes);
        dialogues().fichiers.push_back(etiquette());
        f->Mnu_Open->trigger();
        ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
    }

    // The rows of an entry's section in a label file, as stored.
    static std::vector<Ligne> lignesFichier(const QString& fichier, const QString& section) {
        IniFile::viderCache();
        std::vector<Ligne> lignes;
        for (int k = 0;; ++k) {
            const QString v = valeur(fichier, section, QStringLiteral("Pays") + QString::number(k));
            if (v.isEmpty()) break;
            lignes.push_back(v.split(kSep));
        }
        return lignes;
    }
    // The rows the grid shows.
    static std::vector<Ligne> lignesGrille(const frmFDS& e) {
        std::vector<Ligne> lignes;
        for (int r = 0; r < e.fgdVLE->Rows(); ++r) {
            Ligne l;
            for (int c = 0; c < 6; ++c) l << e.fgdVLE->TextMatrix(r, c);
            lignes.push_back(l);
        }
        return lignes;
    }

    // The page of section 8.1 in front, as a click on its tab brings it.
    static void pageLimites(frmFDS& e) {
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(e.fgdVLE)) e.sstFDS->setCurrentIndex(i);
        QApplication::setActiveWindow(&e);
    }
    // A click on entry k of the list of the product and its components.
    static void choisirEntree(frmFDS& e, int k) {
        pageLimites(e);
        ListeCoches* l = e.lstComposantsVLE;
        const QRect r = l->visualItemRect(l->item(k));
        ASSERT_TRUE(r.isValid()) << k;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(l->currentRow(), k);
    }
    // A click on a cell of the limits grid, which takes the focus.
    static void cliquerCellule(frmFDS& e, int r, int c) {
        pageLimites(e);
        Grille* g = e.fgdVLE;
        QCoreApplication::processEvents();
        g->setFocus();
        const QRect rect = g->visualRect(g->model()->index(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
        g->setRow(r);
        g->setCol(c);
    }
    void taperLimite(frmFDS& e, int ligne, int colonne, const QString& texte) {
        pageLimites(e);
        saisirCellule(e.fgdVLE, e.txtVLE, ligne, colonne, texte);
    }
};

// After a damage, the list only moved to a component to look at its limits (the grid read
// nothing from the damaged document), "Enregistrer" twice, the editor closed: the component's
// Swiss limit, stored in the label file, is still there, and the grid shows it again once the
// working document is made anew.
TEST_F(LimitesDocumentRefait, RowsOnlyLookedAtAfterADamageStayAsTheLabelFileHoldsThem) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(69)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        const std::vector<Ligne> suisse = lignesFichier(etiquette(), QStringLiteral("Composant1"));
        ASSERT_EQ(suisse, (std::vector<Ligne>{{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}}));
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            d.abimer(Chemin_Document_Etiquette());
            choisirEntree(e, 2);
            cliquer(e.cmdSave);
            // The first save after the damage is refused and told once; the label file keeps
            // its rows.
            ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
            EXPECT_EQ(lignesGrille(e), suisse);
            // The first country is the current cell, as the user starts typing there.
            EXPECT_EQ(e.fgdVLE->Row(), 0);
            EXPECT_EQ(e.fgdVLE->Col(), 0);
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
            EXPECT_EQ(lignesGrille(e), suisse);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Substance")).empty());
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Limits typed for the mixture, the list moved to a component and a limit typed there, then the
// damage: the save after the remake writes both entries' rows, and the closing keeps them.
TEST_F(LimitesDocumentRefait, EveryEntryChangedBeforeTheDamageIsWrittenAfterTheRemake) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(70)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            choisirEntree(e, 0);
            taperLimite(e, 0, 0, QStringLiteral("Belgique"));
            taperLimite(e, 0, 1, QStringLiteral("20"));
            choisirEntree(e, 2);
            taperLimite(e, 0, 5, QStringLiteral("OAW"));
            ASSERT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            d.abimer(Chemin_Document_Etiquette());
            cliquer(e.cmdSave);
            ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")),
                      (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                      (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
            // The other entries show what was typed.
            choisirEntree(e, 0);
            EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Composant0")).empty());
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Found by the property: a folder in the working document's place (every write of the rows
// fails, told), a limit typed, a row added, "Enregistrer": the refused save tried the rows again
// with the row added, which no edit or key had stored yet, and the label file got it after the
// remake. The rows written are those the user changed: the limit typed; the row added goes with
// the rows loaded again from the new document, as it goes whenever they are loaded, and a row
// added from then on is stored by its key.
TEST_F(LimitesDocumentRefait, ARowAddedWaitsForItsKeyAlsoWhenTheRowsCouldNotBeStored) {
    lancer();
    ouvrirEtiquette();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        const QByteArray avant = lireOctets(etiquette());
        Degats_Fichier(0)[4].abimer(Chemin_Document_Etiquette());
        taperLimite(e, 0, 0, QStringLiteral("V[1]"));
        cliquer(e.cmdAddVLE);
        ASSERT_EQ(e.fgdVLE->Rows(), 2);
        dialogues().messages.clear();
        cliquer(e.cmdSave);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_EQ(lireOctets(etiquette()), avant);
        dialogues().messages.clear();
        cliquer(e.cmdSave);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("V[1]"))}));
        EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("V[1]"))}));
        // A row added, a key stores it.
        cliquer(e.cmdAddVLE);
        e.fgdVLE->setFocus();
        QTest::keyClick(e.fgdVLE, Qt::Key_Down);
        cliquer(e.cmdSave);
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("V[1]")), ligne(QString())}));
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
              (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
}

// Found by the property on the old code: a damage, "Enregistrer" (refused, the document made
// anew), a row added to the mixture's limits, the editor closed: the closing wrote the grid as
// it showed it, the row added included, though no edit or key stored it and nothing of the
// mixture's rows had changed.
TEST_F(LimitesDocumentRefait, AfterARemakeTheClosingWritesNoRowsThatWereNotChanged) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(71)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            d.abimer(Chemin_Document_Etiquette());
            cliquer(e.cmdSave);
            ASSERT_FALSE(dialogues().messages.empty());
            dialogues().messages.clear();
            pageLimites(e);
            cliquer(e.cmdAddVLE);
            ASSERT_EQ(e.fgdVLE->Rows(), 2);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Substance")).empty());
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Found by the long run: a limit typed for the mixture, the list moved to water, the damage,
// the list moved back to the mixture (the grid read nothing from the damaged document), the
// closing refused and "Fermer quand même ?" answered No, a key that moves, the editor closed:
// the grid had kept the rows read from the damaged document for an entry the user had changed,
// and the key stored them over the limit typed.
TEST_F(LimitesDocumentRefait, AnEntryChangedBeforeTheDamageShowsItsRowsAgainAfterTheRemake) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(72)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            taperLimite(e, 0, 0, QStringLiteral("x;y"));
            choisirEntree(e, 1);
            d.abimer(Chemin_Document_Etiquette());
            choisirEntree(e, 0);
            dialogues().reponses = {vbNo};
            e.close();
            ASSERT_TRUE(dialogues().reponses.empty());
            ASSERT_TRUE(e.isVisible());
            EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("x;y"))}));
            dialogues().messages.clear();
            e.fgdVLE->setFocus();
            QTest::keyClick(e.fgdVLE, Qt::Key_Left);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("x;y"))}));
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// The working document damaged, the list moved to a component whose rows the damaged document
// does not hold (the grid shows one empty row), cells typed there, "Enregistrer" twice: the
// label file keeps the component's stored rows with the typed cells over them, row by row in
// their order (a row added goes over the next stored row, or after the last), and the user is
// told once that the rows shown were not the label's. Before, the grid's rows went in whole:
// "|||||OAW" in place of the Swiss limit.
TEST_F(LimitesDocumentRefait, CellsTypedOverRowsReadFromADamagedDocumentGoOverTheStoredRows) {
    lancer();
    struct Cas {
        int entree;
        const char* section;
        std::vector<std::tuple<int, int, QString>> cellules;  // row, column, text (row 1 added first)
        std::vector<Ligne> attendues;
        bool doubleClic = false;  // the cell opened by a double click, else by typing over it
        bool toutes = true;       // every entry has rows, else ethanol's only
    };
    const std::vector<Cas> cas = {
        {2, "Composant1", {{0, 5, QStringLiteral("OAW")}},
         {{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("OAW")}}},
        // Water stores two rows; the grid showed one: the typed cells go over both in order.
        {1, "Composant0", {{0, 5, QStringLiteral("RD 1")}, {1, 1, QStringLiteral("3")}},
         {{QStringLiteral("Espagne"), {}, {}, {}, {}, QStringLiteral("RD 1")}, {QStringLiteral("Danemark"), QStringLiteral("3"), {}, {}, {}, {}}}},
        // A row added past the stored ones comes after them.
        {2, "Composant1", {{0, 2, QStringLiteral("900")}, {1, 0, QStringLiteral("Autriche")}},
         {{QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("900"), {}, {}, QStringLiteral("SUVA")}, ligne(QStringLiteral("Autriche"))}},
        // The cell opened by a double click, as a user opens it with the mouse, on a label
        // whose ethanol alone has rows.
        {2, "Composant1", {{0, 5, QStringLiteral("OAW")}},
         {{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("OAW")}}, true, false},
        {2, "Composant1", {{0, 5, QStringLiteral("OAW")}},
         {{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("OAW")}}, true, true},
    };
    for (const Cas& c : cas)
        for (const DegatFichier& d : Degats_Fichier(73)) {
            SCOPED_TRACE(std::string(d.quoi) + " " + c.section + " " + std::to_string(c.cellules.size()) + (c.doubleClic ? " double-clic" : "") +
                         (c.toutes ? "" : " éthanol seul"));
            ouvrirEtiquette(c.toutes);
            const std::vector<Ligne> autres = lignesFichier(etiquette(), QStringLiteral("Substance"));
            dialogues().messages.clear();
            editer([&](frmFDS& e) {
                d.abimer(Chemin_Document_Etiquette());
                choisirEntree(e, c.entree);
                // A cut document may still hold the rows: the grid then shows them, and what
                // is typed goes over them all the same.
                if (std::string(d.quoi) != "coupé") ASSERT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QString())}));
                for (const auto& [r, col, texte] : c.cellules) {
                    if (r >= e.fgdVLE->Rows()) {
                        cliquer(e.cmdAddVLE);
                        e.fgdVLE->setFocus();
                    }
                    if (c.doubleClic) {
                        // A message box takes the focus while it stands, as the real one does,
                        // and gives it back to the editor's window when it closes.
                        dialogues().pendantMessage = [&e] {
                            QWidget boite;
                            boite.setFocusPolicy(Qt::StrongFocus);
                            boite.show();
                            QApplication::setActiveWindow(&boite);
                            boite.setFocus();
                            QCoreApplication::processEvents();
                            boite.hide();
                            QApplication::setActiveWindow(&e);
                            QCoreApplication::processEvents();
                        };
                        pageLimites(e);
                        doubleCliquer(e.fgdVLE, r, col);
                        ASSERT_TRUE(e.txtVLE->isVisible()) << "no editor over cell " << r << "," << col;
                        ASSERT_TRUE(e.txtVLE->hasFocus());
                        // What the cell showed is selected and typed over.
                        QTest::keyClick(e.txtVLE, Qt::Key_A, Qt::ControlModifier);
                        taper(e.txtVLE, texte);
                        QTest::keyClick(e.txtVLE, Qt::Key_Return);
                        ASSERT_FALSE(e.txtVLE->isVisible());
                        dialogues().pendantMessage = nullptr;
                    } else {
                        taperLimite(e, r, col, texte);
                    }
                    // The cell keeps what was typed; nothing says the entry is not in the
                    // label: its rows wait for the save that makes the document anew.
                    EXPECT_EQ(e.fgdVLE->TextMatrix(r, col), texte);
                    for (const QString& m : textesMessages())
                        EXPECT_FALSE(m.contains(QStringLiteral("n'a pas été trouvé"))) << m.toStdString();
                }
                dialogues().messages.clear();
                cliquer(e.cmdSave);
                int dits = 0;
                for (const QString& m : textesMessages()) dits += m.contains(QStringLiteral("n'étaient pas celles de l'étiquette"));
                EXPECT_EQ(dits, 1) << textesMessages().join(u'|').toStdString();
                dialogues().messages.clear();
                cliquer(e.cmdSave);
                EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
                EXPECT_EQ(lignesFichier(etiquette(), QString::fromUtf8(c.section)), c.attendues);
                EXPECT_EQ(lignesGrille(e), c.attendues);
            });
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QString::fromUtf8(c.section)), c.attendues);
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), autres);
            raccourci(Qt::Key_N);
            dialogues().messages.clear();
        }
}

// The working document damaged (random bytes, emptied, removed, a folder in its place), the
// list moved to a component whose rows the damaged document does not hold (the grid shows one
// empty row), a value typed into a cell and then taken away again, "Enregistrer" twice: the
// cell shows again what the damaged reading showed, so it is not the user's, and the label
// file keeps its stored value there. Before, the cell counted as typed empty: ethanol's legal
// basis "SUVA" was lost. A cell typed beside it and left so is kept.
TEST_F(LimitesDocumentRefait, ACellTypedOverADamagedReadingAndSetBackKeepsTheStoredValue) {
    lancer();
    enum class Retour { Supprimer, Effacer, Retaper };
    struct Cas {
        const char* quoi;
        Retour retour;
        std::vector<std::tuple<int, QString>> gardees;  // columns typed and left so
        Ligne attendue;
    };
    const std::vector<Cas> cas = {
        {"Suppr", Retour::Supprimer, {}, {QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}},
        {"effacé dans la cellule", Retour::Effacer, {}, {QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}},
        {"une autre valeur, puis Suppr", Retour::Retaper, {}, {QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}},
        {"une cellule voisine gardée", Retour::Supprimer, {{2, QStringLiteral("900")}},
         {QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("900"), {}, {}, QStringLiteral("SUVA")}},
    };
    for (const Cas& c : cas)
        for (const DegatFichier& d : Degats_Fichier(76)) {
            // A document cut in half may still show ethanol's row: typing over what it shows is
            // another case (the cell then differs from what was shown).
            if (std::string(d.quoi) == "coupé") continue;
            SCOPED_TRACE(std::string(d.quoi) + " / " + c.quoi);
            ouvrirEtiquette();
            ASSERT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                      (std::vector<Ligne>{{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}}));
            dialogues().messages.clear();
            editer([&](frmFDS& e) {
                d.abimer(Chemin_Document_Etiquette());
                choisirEntree(e, 2);
                ASSERT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QString())}));
                for (const auto& [col, texte] : c.gardees) taperLimite(e, 0, col, texte);
                taperLimite(e, 0, 5, QStringLiteral("OAW"));
                if (c.retour == Retour::Retaper) taperLimite(e, 0, 5, QStringLiteral("GKV"));
                if (c.retour == Retour::Effacer) {
                    // F2 opens the cell with its text, Backspace takes it away, Enter ends.
                    cliquerCellule(e, 0, 5);
                    QTest::keyClick(e.fgdVLE, Qt::Key_F2);
                    ASSERT_TRUE(e.txtVLE->isVisible());
                    for (int i = 0; i < 3; ++i) QTest::keyClick(e.txtVLE, Qt::Key_Backspace);
                    QTest::keyClick(e.txtVLE, Qt::Key_Return);
                    ASSERT_FALSE(e.txtVLE->isVisible());
                } else {
                    cliquerCellule(e, 0, 5);
                    QTest::keyClick(e.fgdVLE, Qt::Key_Delete);
                }
                ASSERT_EQ(e.fgdVLE->TextMatrix(0, 5), QString());
                dialogues().messages.clear();
                cliquer(e.cmdSave);
                // A cell kept beside it changes the stored row: told once, at the remake.
                int dits = 0;
                for (const QString& m : textesMessages()) dits += m.contains(QStringLiteral("n'étaient pas celles de l'étiquette"));
                EXPECT_EQ(dits, c.gardees.empty() ? 0 : 1) << textesMessages().join(u'|').toStdString();
                dialogues().messages.clear();
                cliquer(e.cmdSave);
                EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
                EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), std::vector<Ligne>{c.attendue});
                EXPECT_EQ(lignesGrille(e), std::vector<Ligne>{c.attendue});
            });
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), std::vector<Ligne>{c.attendue});
            raccourci(Qt::Key_N);
            dialogues().messages.clear();
        }
}

// Texts pasted with Ctrl+V into a limit cell, two values on two lines: each line end (CR LF,
// LF, CR, a line or a paragraph separator) and each control character that cannot be stored
// between them becomes one blank (the label file would read them as the end of the row); at
// an end, they are left out; a paste that leaves out or joins says so once. The cell holds one
// value of the row, as the label file stores it. The first case was a road the property shrank
// to with the line separator left in the cell.
TEST_F(LimitesDocumentRefait, APasteOnTwoLinesIsOneValueOfTheCell) {
    lancer();
    struct Cas {
        QString colle;
        QString cellule;
        bool dit;
    };
    const std::vector<Cas> cas = {
        {QString::fromUtf16(u"V[1]\u20280,5"), QStringLiteral("V[1] 0,5"), true},
        {QString::fromUtf16(u"TRGS\u2029" u"900"), QStringLiteral("TRGS 900"), true},
        {QStringLiteral("Allemagne \r\nSuisse"), QStringLiteral("Allemagne Suisse"), true},
        {QStringLiteral("a=b\f\r\n50"), QStringLiteral("a=b  50"), true},
        {QStringLiteral("x;y\n\x01V[1]"), QStringLiteral("x;y  V[1]"), true},
        {QStringLiteral("\x7F" "Belgique\x02"), QStringLiteral("Belgique"), true},
    };
    ouvrirEtiquette();
    editer([&](frmFDS& e) {
        pageLimites(e);
        for (const Cas& c : cas) {
            std::ostringstream nom;
            showValue(c.colle, nom);
            SCOPED_TRACE(nom.str());
            dialogues().messages.clear();
            QGuiApplication::clipboard()->setText(c.colle);
            cliquerCellule(e, 0, 5);
            QTest::keyClick(e.fgdVLE, Qt::Key_V, Qt::ControlModifier);
            EXPECT_FALSE(e.txtVLE->isVisible());
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 5), c.cellule);
            EXPECT_EQ(dialogues().messages.size(), c.dit ? 1u : 0u) << textesMessages().join(u'|').toStdString();
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{{{}, {}, {}, {}, {}, c.cellule}}));
        }
    });
}

// Found by the property: the document damaged with random bytes, the list moved to water,
// "Allemagne " pasted with Ctrl+V into its first country: the paste's store said "Le composant
// sélectionné n'a pas été trouvé dans l'étiquette" (the damaged document has no section for
// water), though the cell is kept and goes over water's stored row at the remake.
TEST_F(LimitesDocumentRefait, APasteOverADamagedReadingSaysNothingAndGoesOverTheStoredRow) {
    lancer();
    ouvrirEtiquette(true);
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        Degats_Fichier(75)[0].abimer(Chemin_Document_Etiquette());
        choisirEntree(e, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("Allemagne "));
        cliquerCellule(e, 0, 0);
        QTest::keyClick(e.fgdVLE, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("Allemagne"));
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        cliquer(e.cmdSave);
        ASSERT_FALSE(dialogues().messages.empty());
        dialogues().messages.clear();
        cliquer(e.cmdSave);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    });
    EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant0")),
              (std::vector<Ligne>{{QStringLiteral("Allemagne"), {}, {}, {}, {}, QStringLiteral("RD")}, ligne(QStringLiteral("Danemark"), QStringLiteral("2"))}));
}

// A limit typed for ethanol, ethanol renamed in the components grid of section 3, then the
// damage: the save after the remake writes the typed limit under the new name. Before, the
// changed entry was looked for by its old name and the limit dropped without a word.
TEST_F(LimitesDocumentRefait, ARenamedComponentKeepsItsTypedLimitsThroughARemake) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(74)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            choisirEntree(e, 2);
            taperLimite(e, 0, 5, QStringLiteral("OAW"));
            for (int i = 0; i < e.sstFDS->count(); ++i)
                if (e.sstFDS->widget(i)->isAncestorOf(e.fgdComposants)) e.sstFDS->setCurrentIndex(i);
            saisirCellule(e.fgdComposants, e.txtEdit, 1, 2, QStringLiteral("Alcool"));
            ASSERT_EQ(e.lstComposantsVLE->List(2), QStringLiteral("Alcool"));
            d.abimer(Chemin_Document_Etiquette());
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            ASSERT_FALSE(dialogues().messages.empty());
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            choisirEntree(e, 2);
            EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
        });
        dialogues().messages.clear();
        IniFile::viderCache();
        EXPECT_EQ(valeur(etiquette(), QStringLiteral("Composant1"), QStringLiteral("Denomination")), QStringLiteral("Alcool"));
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// ------------------------------------------------------------------------------------------
// The rule as a property: generated roads of the list moved between entries, cells typed,
// pasted or emptied, rows added or deleted, keys that move, the working document damaged in
// one of the five ways, "Enregistrer", the editor closed and opened again; after each save that
// reached the label file and after each closing, the label file's rows of every entry are the
// model's.

namespace {

using Lignes = std::vector<Ligne>;
constexpr int kEntrees = 3;  // the mixture, water, ethanol

// A stored cell holds no no-break space (the cell separator): it reads back as a blank.
Ligne forme(Ligne l) {
    while (l.size() < 6) l << QString();
    for (QString& c : l) c.replace(kSep, u' ');
    return l.mid(0, 6);
}
Lignes forme(const Lignes& lignes) {
    Lignes r;
    for (const Ligne& l : lignes) r.push_back(forme(l));
    // An entry without rows shows, and stores at its first save, one empty row.
    if (r.empty()) r.push_back(forme(Ligne{}));
    return r;
}

// The model, written from the rule: each entry's rows as the user left them (`lignes`), what
// the label file holds (`fichier`), the grid's entry and rows, the entries changed since the
// last save that reached the label file. A grid save stores the rows shown; rows that differ
// from those last read or stored are a change of the entry. Rows the grid read from the
// damaged document (`lueAbimee`) are not the entry's: a cell typed over them (one whose text
// differs from what the grid showed) is kept by the entry's row it stands over (`Dessus`: grid
// row i stands over the entry's row i, a row added over the next one, a row deleted takes its
// entry's row out). A save after a damage is refused and the document made anew: every entry
// has the rows the user left it (the label file's for one not changed) with the cells typed
// over a damaged reading brought over them, and the grid shows them (a row added and not
// stored goes, as at any loading of the rows).
struct Dessus {
    std::vector<int> sources;                  // the entry's row each grid row stands over
    std::map<std::pair<int, int>, QString> cellules;  // (entry's row, column): the text typed
    std::set<int> retirees;                    // the entry's rows deleted in the grid
    std::map<int, Ligne> montrees;             // entry's row: what the damaged reading showed there
    bool vide() const { return sources.empty() && cellules.empty() && retirees.empty(); }
};

struct Attendu {
    std::array<Lignes, kEntrees> fichier, lignes;
    std::array<Dessus, kEntrees> dessus;
    Lignes grille, lues;
    int courante = 0;
    bool abime = false;
    bool lueAbimee = false;
    int degat = -1;
    std::set<int> changees;
    int atteints = 0;
    int ligneRetiree = -1;

    // What the damaged document holds of each entry: the rows the grid stored into it since
    // the damage. Random bytes, an emptied or removed document hold no section the program
    // did not write there since; the product's section is written as any other key, a
    // component's is not (its record is not there: nothing is written, and that is told); a
    // folder takes nothing.
    std::map<int, Lignes> dansAbime;

    void stocker() {
        if (abime && degat != 4 && courante == 0) dansAbime[0] = grille;
        if (grille != lues) {
            changees.insert(courante);
            if (lueAbimee) {
                Dessus& d = dessus[size_t(courante)];
                // A row added stands over the entry's row after the last one shown or deleted.
                // Each entry's row keeps what the grid showed over it when the user first
                // changed the rows read from the damaged document (an added row: empty cells).
                Lignes avant = lues;
                auto etendre = [&d, &avant](size_t n) {
                    while (d.sources.size() < n) {
                        int suivante = 0;
                        for (int x : d.sources) suivante = std::max(suivante, x + 1);
                        for (int x : d.retirees) suivante = std::max(suivante, x + 1);
                        const size_t i = d.sources.size();
                        d.montrees[suivante] = i < avant.size() ? avant[i] : forme(Ligne{});
                        d.sources.push_back(suivante);
                    }
                };
                etendre(avant.size());
                if (ligneRetiree >= 0 && avant.size() == grille.size() + 1) {
                    const int retiree = d.sources[size_t(ligneRetiree)];
                    d.retirees.insert(retiree);
                    std::erase_if(d.cellules, [retiree](const auto& x) { return x.first.first == retiree; });
                    d.sources.erase(d.sources.begin() + ligneRetiree);
                    avant.erase(avant.begin() + ligneRetiree);
                }
                etendre(grille.size());
                // A cell the user changes is typed while its text is not what the reading
                // showed there: typed and then set back, it is not, and the entry keeps its own
                // value. (A cell the grid reads again from the damaged document is no change
                // of the user's: what was typed there stays typed.)
                for (size_t i = 0; i < grille.size(); ++i)
                    for (int c = 0; c < 6; ++c) {
                        if (grille[i][c] == (i < avant.size() ? avant[i][c] : QString())) continue;
                        const int s = d.sources[i];
                        if (grille[i][c] != d.montrees[s][c]) d.cellules[{s, c}] = grille[i][c];
                        else d.cellules.erase({s, c});
                    }
            } else {
                lignes[size_t(courante)] = grille;
            }
        }
        ligneRetiree = -1;
        lues = grille;
    }
    // The entry's rows with the cells typed over a damaged reading.
    static Lignes dessous(const Lignes& base, const Dessus& d) {
        int fin = int(base.size());
        for (int s : d.sources) fin = std::max(fin, s + 1);
        for (const auto& [cle, t] : d.cellules) fin = std::max(fin, cle.first + 1);
        Lignes r;
        for (int i = 0; i < fin; ++i) {
            const bool montree = std::find(d.sources.begin(), d.sources.end(), i) != d.sources.end();
            if (!montree && (i >= int(base.size()) || d.retirees.count(i))) continue;
            Ligne l = i < int(base.size()) ? base[size_t(i)] : forme(Ligne{});
            for (int c = 0; c < 6; ++c)
                if (const auto t = d.cellules.find({i, c}); t != d.cellules.end()) l[c] = t->second;
            r.push_back(l);
        }
        return forme(r);
    }
    // Whether the cells typed over a damaged reading change entry k's rows (then told once).
    bool changeDessous(int k) const {
        const Dessus& d = dessus[size_t(k)];
        return !d.vide() && dessous(lignes[size_t(k)], d) != forme(lignes[size_t(k)]);
    }
    void refaire() {
        abime = false;
        lueAbimee = false;
        dansAbime.clear();
        for (int k = 0; k < kEntrees; ++k) {
            if (!dessus[size_t(k)].vide()) lignes[size_t(k)] = dessous(lignes[size_t(k)], dessus[size_t(k)]);
            dessus[size_t(k)] = {};
        }
        grille = lues = lignes[size_t(courante)];
    }
    void atteindreFichier() {
        ++atteints;
        fichier = lignes;
        changees.clear();
    }
};

// What generation knows: whether the document is damaged now (a second damage needs the file
// the first one left).
struct Etat {
    bool abime = false;
    int courante = 0;
};

}  // namespace

class LimitesDocumentRefaitPropriete;

namespace {

struct Banc {
    LimitesDocumentRefaitPropriete* t = nullptr;
    frmFDS* e = nullptr;
    Attendu m;
    std::vector<DegatFichier> degats;
    bool ferme = false;  // the editor was closed: open it again before the next action
    // What the road reached, told once per run (RC_TAG).
    int refaitsAvecChangees = 0, refaitsSurEntreeLue = 0, lecturesAbimees = 0, fichiersAtteints = 0, renommes = 0, dessus = 0;
};

using Commande = rc::state::Command<Etat, Banc>;

// A command's own values are drawn at full size: the road's length is kept short by its size,
// which would otherwise narrow every range to its first values.
template <typename T>
T tirer(rc::Gen<T> g) {
    return *rc::gen::resize(100, std::move(g));
}

// Texts typed: ordinary ones, "=", ";", brackets, Chr(159), a no-break space inside, a blank
// at the end (trimmed). A typed text starts with a letter or a digit: a blank or a control
// character on the grid opens the cell with its own text (F2), which is not typing. No
// control characters: what cannot be stored is kept out where it is typed, a rule of its own;
// no "France": that country takes values of the substance table, also a rule of its own. A
// no-break space is what a row's cells are stored apart with: a cell cannot hold it, so it is
// kept out where it is typed or pasted, with a word, and the rest of the text is kept.
rc::Gen<QString> texteTape() {
    return rc::gen::map(rc::gen::element<std::string>("Suisse", "Belgique", "Allemagne ", "50", "0,5", "TRGS 900", "a=b", "x;y",
                                                      "V[1]", "1\u00A02", "VME \u0178 VLE", "Autriche  "),
                        [](const std::string& s) { return QString::fromStdString(s); });
}
// Texts pasted: also blanks at both ends, one longer than a stored value's 10,239
// characters, and two values on two lines (CR LF, LF, CR, U+2028, U+2029 between them) with
// control characters that cannot be stored at the ends or beside the line end.
rc::Gen<QString> texteColle() {
    const auto lignes = rc::gen::apply(
        [](const QString& a, int f, const QString& b) {
            const QString a0 = Trim(a), b0 = Trim(b);
            switch (f) {
            case 0: return a + QStringLiteral("\r\n") + b;
            case 1: return a + QStringLiteral("\f\r\n") + b;
            case 2: return a + QStringLiteral("\n\x01") + b;
            case 3: return a + QStringLiteral("\x1B\r") + b + QStringLiteral("\n");
            case 4: return a0 + QChar(0x2028) + b0;
            case 5: return a0 + QChar(0x2029) + b0;
            default: return QStringLiteral("\x7F") + a + QStringLiteral("\x02");
            }
        },
        texteTape(), rc::gen::inRange(0, 7), texteTape());
    return rc::gen::weightedOneOf<QString>(
        {{6, texteTape()},
         {2, rc::gen::map(texteTape(), [](const QString& t) { return QStringLiteral("  ") + t + QStringLiteral(" "); })},
         {6, lignes},
         {1, rc::gen::just(QStringLiteral("Base ").repeated(2100))}});
}

}  // namespace

class LimitesDocumentRefaitPropriete : public LimitesDocumentRefait {
public:
    // The label file's rows of every entry.
    std::array<Lignes, kEntrees> lignesEtiquette() const {
        return {forme(lignesFichier(etiquette(), QStringLiteral("Substance"))), forme(lignesFichier(etiquette(), QStringLiteral("Composant0"))),
                forme(lignesFichier(etiquette(), QStringLiteral("Composant1")))};
    }
    void verifierFichier(const Attendu& m) const {
        const auto f = lignesEtiquette();
        for (int k = 0; k < kEntrees; ++k) RC_ASSERT(f[size_t(k)] == m.fichier[size_t(k)]);
    }
    static Lignes grille(const frmFDS& e) { return forme(lignesGrille(e)); }
    // The editor just opened: the label saved by its opening, the mixture's rows shown.
    void ouvert(Banc& b) {
        b.m.atteindreFichier();
        b.m.courante = 0;
        b.m.lueAbimee = false;
        b.m.grille = b.m.lues = b.m.lignes[0];
        verifierFichier(b.m);
        RC_ASSERT(b.e->lstComposantsVLE->ListIndex() == 0);
        RC_ASSERT(grille(*b.e) == b.m.grille);
    }
    // A cell clicked, as the user picks it.
    using LimitesDocumentRefait::cliquerCellule;
    using LimitesDocumentRefait::dialogues;
    using LimitesDocumentRefait::pageLimites;
    using ParcoursFDSTest::cliquer;
    using ParcoursFDSTest::saisirCellule;
    void fermerEditeur(frmFDS& e) { e.close(); }

    void executer(const rc::state::Commands<Commande>& commandes);
};

namespace {

// Messages while the document is sound: none. A damage is told by the save it refuses.
void sansMessage(Banc& b, size_t avant) {
    const auto& m = b.t->dialogues().messages;
    if (!b.m.abime) RC_ASSERT(m.size() == avant);
    // While the document is damaged a write may fail and be told; the entry is never said to
    // be missing from the label: its changed rows wait for the remake.
    for (size_t i = avant; i < m.size(); ++i) RC_ASSERT(!m[i].texte.contains(QStringLiteral("n'a pas été trouvé dans l'étiquette")));
}
void grilleCommeModele(Banc& b) {
    if (!b.m.abime) RC_ASSERT(LimitesDocumentRefaitPropriete::grille(*b.e) == b.m.grille);
}

// The rows the grid shows for an entry read from the damaged document: those the grid
// stored into it since the damage, else one empty row, as a grid with no data shows. A
// document cut in half may still hold the entry's rows, whole or cut: what the program's own
// reading makes of them is taken as shown (only as what the typed cells are told from: the
// entry's rows are the label file's all the same).
Lignes lueAbimee(Banc& b) {
    const Lignes montrees = LimitesDocumentRefaitPropriete::grille(*b.e);
    if (b.m.degat == 1) return montrees;
    const auto ecrites = b.m.dansAbime.find(b.m.courante);
    RC_ASSERT(montrees == (ecrites == b.m.dansAbime.end() ? forme(Lignes{}) : ecrites->second));
    return montrees;
}

struct Choisir : Commande {
    int k = tirer(rc::gen::inRange(0, kEntrees));
    void checkPreconditions(const Etat& s) const override { RC_PRE(k != s.courante); }
    void apply(Etat& s) const override { s.courante = k; }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        LimitesDocumentRefaitPropriete::pageLimites(e);
        ListeCoches* l = e.lstComposantsVLE;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k)).center());
        if (l->currentRow() != k) {
            // Rows that could not be stored keep the list on their entry (told): only while
            // the document is damaged.
            RC_ASSERT(b.m.abime);
            RC_ASSERT(b.t->dialogues().messages.size() > avant);
            return;
        }
        if (k != b.m.courante) {
            b.m.courante = k;
            b.m.lueAbimee = b.m.abime;
            b.m.grille = b.m.lues = b.m.abime ? lueAbimee(b) : b.m.lignes[size_t(k)];
            if (b.m.abime) ++b.lecturesAbimees;
        }
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Choisir(" << k << ")"; }
};

// What a cell keeps of a text typed or pasted, written from the rule every grid follows
// (`proprietes::Cellule`): the no-break space (the cell separator) kept out when typed, an
// ordinary space in its place when pasted (`insecable`, either way); a line
// end, a line or paragraph separator and a character that cannot be stored between two values
// become one blank (`lignes` counts the line ends and separators, `retires` the characters that
// cannot be stored and the halves of pairs standing alone); the cell without the blanks at its
// ends.
QString celluleGardee(const QString& texte, bool colle, bool* insecable = nullptr, qsizetype* retires = nullptr,
                      qsizetype* lignes = nullptr) {
    qsizetype marques = 0, controles = 0, seules = 0, l = 0;
    const QChar nbsp(0x00A0);
    const QString t = proprietes::Cellule(colle ? QString(texte).replace(nbsp, u' ') : texte, colle ? QChar() : nbsp, &l, &controles,
                                          &seules, &marques);
    if (insecable) *insecable = marques > 0 || (colle && texte.contains(nbsp));
    if (retires) *retires = controles + seules;
    if (lignes) *lignes = l;
    return forme(Ligne{Trim(t)})[0];
}

// A cell typed (`colle` false) or pasted with Ctrl+V, and the model's cell as the rule keeps it.
void saisirDans(Banc& b, int ligne, int c, const QString& texte, bool colle) {
    const size_t avant = b.t->dialogues().messages.size();
    frmFDS& e = *b.e;
    if (colle) {
        QGuiApplication::clipboard()->setText(texte);
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
        QTest::keyClick(e.fgdVLE, Qt::Key_V, Qt::ControlModifier);
    } else {
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
        b.t->saisirCellule(e.fgdVLE, e.txtVLE, ligne, c, texte);
    }
    RC_ASSERT(!e.txtVLE->isVisible());
    bool insecable = false;
    qsizetype retires = 0, lignes = 0;
    b.m.grille[size_t(ligne)][c] = celluleGardee(texte, colle, &insecable, &retires, &lignes);
    b.m.stocker();
    const auto& messages = b.t->dialogues().messages;
    if (insecable) {
        // The no-break space is told once, where it was typed or pasted.
        // While the document is damaged, the store's own refusal may be told as well.
        RC_ASSERT(std::count_if(messages.begin() + qsizetype(avant), messages.end(), [](const auto& m) {
                      return m.texte.contains(QStringLiteral("L'espace insécable"));
                  }) == 1);
    }
    if (insecable || retires > 0 || lignes > 0) {
        // What the paste left out or joined is told once.
        if (!b.m.abime) RC_ASSERT(messages.size() == avant + 1);
        for (size_t i = avant; i < messages.size(); ++i)
            RC_ASSERT(!messages[i].texte.contains(QStringLiteral("n'a pas été trouvé dans l'étiquette")));
    } else if (texte.contains(QChar(0x2028)) || texte.contains(QChar(0x2029))) {
        // A separator turned into a blank: at most one word.
        if (!b.m.abime) RC_ASSERT(messages.size() <= avant + 1);
    } else {
        sansMessage(b, avant);
    }
    grilleCommeModele(b);
}

struct Saisir : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    int c = tirer(rc::gen::inRange(0, 6));
    bool colle = tirer(rc::gen::element(false, false, true));
    QString texte = tirer(colle ? texteColle() : texteTape());
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        RC_ASSERT(size_t(b.e->fgdVLE->Rows()) == b.m.grille.size());
        saisirDans(b, r % b.e->fgdVLE->Rows(), c, texte, colle);
    }
    void show(std::ostream& os) const override {
        os << (colle ? "Coller(" : "Taper(") << r << ", " << c << ", ";
        showValue(texte.left(40), os);
        os << ")";
    }
};

// A cell typed over, then set back to what it showed: emptied with Delete when it showed
// nothing, else what it showed pasted back. While the rows shown were read from a damaged
// document, such a cell is not the user's: the entry keeps its own value there.
struct Remettre : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    int c = tirer(rc::gen::inRange(0, 6));
    QString texte = tirer(texteTape());
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        const QString montre = b.m.grille[size_t(ligne)][c];
        saisirDans(b, ligne, c, texte, false);
        if (!montre.isEmpty()) {
            saisirDans(b, ligne, c, montre, true);
            RC_ASSERT(b.m.grille[size_t(ligne)][c] == montre);
            return;
        }
        const size_t avant = b.t->dialogues().messages.size();
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
        QTest::keyClick(e.fgdVLE, Qt::Key_Delete);
        b.m.grille[size_t(ligne)][c].clear();
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Remettre(" << r << ", " << c << ", \"" << texte.toStdString() << "\")"; }
};

struct Vider : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    int c = tirer(rc::gen::inRange(0, 6));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
        QTest::keyClick(e.fgdVLE, Qt::Key_Delete);
        b.m.grille[size_t(ligne)][c].clear();
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Vider(" << r << ", " << c << ")"; }
};

// A key that moves in the grid: it stores the rows, and changes nothing.
struct Naviguer : Commande {
    Qt::Key touche = tirer(rc::gen::element(Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        LimitesDocumentRefaitPropriete::pageLimites(e);
        e.fgdVLE->setFocus();
        QTest::keyClick(e.fgdVLE, touche);
        RC_ASSERT(!e.txtVLE->isVisible());
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Naviguer(" << QKeySequence(touche).toString().toStdString() << ")"; }
};

struct Ajouter : Commande {
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        LimitesDocumentRefaitPropriete::pageLimites(*b.e);
        LimitesDocumentRefaitPropriete::cliquer(b.e->cmdAddVLE);
        // Stored with the next edit, key or deletion.
        b.m.grille.push_back(forme(Ligne{}));
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Ajouter"; }
};

struct Supprimer : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    bool oui = tirer(rc::gen::element(true, true, false));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, 0);
        const size_t avant = b.t->dialogues().messages.size();
        b.t->dialogues().reponses = {oui ? vbYes : vbNo};
        LimitesDocumentRefaitPropriete::cliquer(e.cmdRemoveVLE);
        RC_ASSERT(b.t->dialogues().reponses.empty());
        if (!oui) return;
        if (b.m.grille.size() > 1) {
            b.m.grille.erase(b.m.grille.begin() + ligne);
            b.m.ligneRetiree = ligne;
        } else {
            b.m.grille[0] = forme(Ligne{});
        }
        b.m.stocker();
        // The question only.
        sansMessage(b, avant + 1);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Supprimer(" << r << (oui ? ", Oui)" : ", Non)"); }
};

// Another program damages the working document.
struct Abimer : Commande {
    int d = tirer(rc::gen::inRange(0, 5));
    void checkPreconditions(const Etat& s) const override { RC_PRE(!s.abime); }
    void apply(Etat& s) const override { s.abime = true; }
    void run(const Etat&, Banc& b) const override {
        b.degats[size_t(d)].abimer(Chemin_Document_Etiquette());
        RC_ASSERT(!proprietes::EchecDuCas(true));
        b.m.abime = true;
        b.m.degat = d;
        b.m.dansAbime.clear();
    }
    void show(std::ostream& os) const override { os << "Abimer(" << Degats_Fichier(0)[size_t(d)].quoi << ")"; }
};

// A component renamed in the components grid of section 3 (a name no other entry has: two
// components of one name are another rule's). The list of entries is made again and shows
// the product's rows. While the document is sound only: the components' own records written
// into a damaged document are another rule's; the rename's road to the damage is that of a
// rename made before it.
struct Renommer : Commande {
    int k = 1;
    // Most often the component whose limits the grid shows: the user renames what was typed for.
    explicit Renommer(const Etat& s) {
        k = s.courante >= 1 && tirer(rc::gen::inRange(0, 4)) > 0 ? s.courante : tirer(rc::gen::inRange(1, kEntrees));
    }
    QString nom = tirer(rc::gen::element(QStringLiteral("Alcool"), QStringLiteral("Eau pure"), QStringLiteral("Ethanol 96")));
    void checkPreconditions(const Etat& s) const override { RC_PRE(!s.abime); }
    void apply(Etat& s) const override { s.courante = 0; }
    void run(const Etat&, Banc& b) const override {
        frmFDS& e = *b.e;
        for (int i = 1; i < kEntrees; ++i)
            if (i != k && e.lstComposantsVLE->List(i) == nom) {
                // Taken by the other component: nothing typed, the list as it is.
                return;
            }
        const size_t avant = b.t->dialogues().messages.size();
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(e.fgdComposants)) e.sstFDS->setCurrentIndex(i);
        QApplication::setActiveWindow(&e);
        b.t->saisirCellule(e.fgdComposants, e.txtEdit, k - 1, 2, nom);
        RC_ASSERT(e.lstComposantsVLE->List(k) == nom);
        RC_ASSERT(e.lstComposantsVLE->ListIndex() == 0);
        b.m.courante = 0;
        b.m.lueAbimee = false;
        b.m.grille = b.m.lues = b.m.lignes[0];
        ++b.renommes;
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Renommer(" << k << ", " << nom.toStdString() << ")"; }
};

// After a refused save: told, the label file as it was, the document made anew.
void refusee(Banc& b, size_t avant) {
    if (!b.m.changees.empty()) ++b.refaitsAvecChangees;
    if (!b.m.changees.count(b.m.courante)) ++b.refaitsSurEntreeLue;
    const auto& m = b.t->dialogues().messages;
    RC_ASSERT(m.size() > avant);
    bool dit = false;
    int pasLes = 0;
    for (size_t i = avant; i < m.size(); ++i) {
        dit = dit || m[i].texte.contains(QStringLiteral("n'est plus ce que Kordavin y a écrit"));
        pasLes += m[i].texte.contains(QStringLiteral("n'étaient pas celles de l'étiquette"));
    }
    RC_ASSERT(dit);
    // Cells typed over rows read from the damaged document that change the entry's rows: told
    // once, at the remake.
    bool dessus = false;
    for (int k = 0; k < kEntrees; ++k) dessus = dessus || b.m.changeDessous(k);
    if (dessus) ++b.dessus;
    RC_ASSERT(pasLes == (dessus ? 1 : 0));
    b.t->verifierFichier(b.m);
    b.m.refaire();
    RC_ASSERT(LimitesDocumentRefaitPropriete::grille(*b.e) == b.m.grille);
}

struct Enregistrer : Commande {
    void apply(Etat& s) const override { s.abime = false; }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        LimitesDocumentRefaitPropriete::cliquer(b.e->cmdSave);
        if (b.m.abime) {
            refusee(b, avant);
            return;
        }
        RC_ASSERT(b.t->dialogues().messages.size() == avant);
        b.m.atteindreFichier();
        b.t->verifierFichier(b.m);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Enregistrer"; }
};

// The editor's close button; after a damage the save is refused and "Fermer quand même ?"
// answered.
struct Fermer : Commande {
    bool oui = tirer(rc::gen::arbitrary<bool>());
    void apply(Etat& s) const override {
        if (!s.abime || oui) s.courante = 0;
        s.abime = false;
    }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        if (b.m.abime) b.t->dialogues().reponses = {oui ? vbYes : vbNo};
        b.t->fermerEditeur(*b.e);
        RC_ASSERT(b.t->dialogues().reponses.empty());
        if (b.m.abime) {
            refusee(b, avant);
            if (!oui) {
                RC_ASSERT(b.e->isVisible());
                return;
            }
        } else {
            RC_ASSERT(b.t->dialogues().messages.size() == avant);
            b.m.atteindreFichier();
            b.t->verifierFichier(b.m);
        }
        RC_ASSERT(!b.e->isVisible());
        b.ferme = true;
    }
    void show(std::ostream& os) const override { os << (oui ? "Fermer(Oui)" : "Fermer(Non)"); }
};

}  // namespace

void LimitesDocumentRefaitPropriete::executer(const rc::state::Commands<Commande>& commandes) {
    Banc b;
    b.t = this;
    b.degats = Degats_Fichier(69);
    b.m.fichier = b.m.lignes = lignesEtiquette();
    Etat etat;
    size_t i = 0;
    std::exception_ptr echec;
    // One opening of the editor per stretch of the road between two closings.
    do {
        b.ferme = false;
        editer([&](frmFDS& e) {
            b.e = &e;
            try {
                ouvert(b);
                while (i < commandes.size() && !b.ferme) {
                    const Commande& c = *commandes[i++];
                    // LIMITES_TRACE=1: each action of the road printed as it runs.
                    if (std::getenv("LIMITES_TRACE")) c.show(std::cerr << "  "), std::cerr << std::endl;
                    c.checkPreconditions(etat);
                    c.run(etat, b);
                    c.apply(etat);
                }
                RC_ASSERT(b.e->lstComposantsVLE->ListIndex() == b.m.courante);
                // The road ends on a damage: its closing is refused, and closed all the same.
                if (!b.ferme && b.m.abime) dialogues().reponses = {vbYes};
                if (std::getenv("LIMITES_TRACE"))
                    std::cerr << "  (end: abime " << b.m.abime << ", ferme " << b.ferme << ", reponses " << dialogues().reponses.size() << ")\n";
            } catch (...) {
                echec = std::current_exception();
                // The closing of a failed road must not hide its failure behind a question.
                if (b.m.abime) dialogues().reponses = {vbYes};
            }
            b.e = nullptr;
        });
        if (echec) std::rethrow_exception(echec);
        RC_ASSERT(!proprietes::EchecDuCas());
        // The closing at the end of the road saves, unless a damage refuses it.
        if (!b.ferme) {
            RC_ASSERT(dialogues().reponses.empty());
            if (!b.m.abime) b.m.atteindreFichier();
            verifierFichier(b.m);
        }
    } while (i < commandes.size());
    RC_CLASSIFY(b.refaitsAvecChangees > 0, "made anew with entries changed");
    RC_CLASSIFY(b.refaitsSurEntreeLue > 0, "made anew, the grid's entry only looked at");
    RC_CLASSIFY(b.lecturesAbimees > 0, "an entry read from the damaged document");
    RC_CLASSIFY(b.dessus > 0, "cells typed over a damaged reading, made anew");
    RC_CLASSIFY(b.renommes > 0, "a component renamed");
}

PROPRIETE_F(LimitesDocumentRefaitProprietes, LimitesDocumentRefaitPropriete, ChangedRowsSurviveARemakeAndRowsOnlyLookedAtComeFromTheLabelFile, 30, 1000) {
    lancer();
    // Every entry has rows: whatever a damaged document gives the grid differs from them.
    ouvrirEtiquette(true);
    // While the document is damaged, the list is moved more often: what the grid then reads
    // is where rows only looked at could be taken for the user's.
    // Damages come often; while the document is damaged, the list moves and cells are typed
    // more: the rows the grid then reads, and what is typed over them, are the road of the
    // rule.
    const auto sain = rc::state::gen::execOneOfWithArgs<Choisir, Choisir, Saisir, Saisir, Saisir, Vider, Remettre, Naviguer, Ajouter, Supprimer,
                                                        Abimer, Abimer, Abimer, Renommer, Enregistrer, Fermer>();
    const auto abime = rc::state::gen::execOneOfWithArgs<Choisir, Choisir, Choisir, Choisir, Saisir, Saisir, Saisir, Saisir, Vider, Remettre,
                                                         Remettre, Naviguer, Ajouter, Ajouter, Supprimer, Enregistrer, Enregistrer, Fermer>();
    const auto commandes = *rc::gen::resize(
        20, rc::state::gen::commands(Etat{}, [&](const Etat& s) { return s.abime ? abime(s) : sain(s); }));
    executer(commandes);
}
