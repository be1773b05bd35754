// The exposure limits of the data-sheet editor when the working document of the open label is
// damaged behind the program's back and made anew: the save after the remake writes the rows of
// every entry the user changed since the last save that reached the label file, and only
// those; rows only looked at come back from the remade document. Keys and clicks go to the
// widget that has the focus, the editor's window shown and active.
#include "DocumentsAbimes.h"
#include "ParcoursFDS.h"

#include "document/DocumentEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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
    // has a Swiss limit, the mixture none.
    void ecrireEtiquette() {
        QFile::remove(etiquette());
        ecrireFichier(QDir(chemin(QString())).relativeFilePath(etiquette()),
                      etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\nSubstance ou m\xE9lange=1\r\n"
                                       "[FDS]\r\nSec16_2=Revision 3\r\n"
                                       "[Composant0]\r\nDenomination=Eau\r\n%min=40\r\n"
                                       "[Composant1]\r\nDenomination=Ethanol\r\n%min=60\r\n"
                                       "Pays0=Suisse\xA0" "500\xA0\xA0\xA0\xA0SUVA\r\n"));
    }
    void ouvrirEtiquette() {
        ecrireEtiquette();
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
