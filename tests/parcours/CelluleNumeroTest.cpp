// The number cells of the components grids (CAS, EC, index), in the main window and in the
// data-sheet editor's section 3, typed as the user types them: a text that is no number of the
// column's kind is told once as the cell is left, kept as typed and not looked up, and the user
// goes on; a number the table holds, every substance offered declined, leaves the component
// with the name it had and says so.
#include "DialoguesScriptes.h"
#include "ParcoursFDS.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>

namespace cellule_numero {

const QString kProduitNumero = QStringLiteral("Peinture murale");
const QString kTitreSaisieNumero = QStringLiteral("Kordavin - Erreur sur saisie");

// A grid of the components, in the window that holds it.
struct GrilleComposants {
    const char* nom;
    bool editeur;  // the data-sheet editor's section 3; false: the main window's grid
};
const GrilleComposants kGrillesNumero[] = {{"the main window's grid", false}, {"the editor's section 3", true}};

}  // namespace cellule_numero

using namespace cellule_numero;

class CelluleNumeroTest : public ParcoursFDSTest {
protected:
    // The program started with the Annex VI table (it holds EC 231-595-7, hydrogen chloride),
    // the label named and saved.
    void demarrerAvecTable() {
        copierTableAnnexeVI();
        lancer();
        taper(f->txtName[0], kProduitNumero);
        raccourci(Qt::Key_S);
        ASSERT_TRUE(QFile::exists(stockage_ + kProduitNumero + QStringLiteral(".sgh"))) << textesMessages().join(u'|').toStdString();
        f->sstKordavin->setCurrentIndex(2);
        dialogues().messages.clear();
    }
    // Runs `action` on the grid and its cell editor, in the main window or in the editor opened
    // from the menu (its section 3 shown).
    void dansGrille(const GrilleComposants& gc, const std::function<void(Grille*, QPlainTextEdit*)>& action) {
        if (!gc.editeur) {
            action(f->fgdComposants, f->txtEdit);
            return;
        }
        editer([&](frmFDS& e) {
            for (int i = 0; i < e.sstFDS->count(); ++i)
                if (e.sstFDS->widget(i)->isAncestorOf(e.fgdComposants)) e.sstFDS->setCurrentIndex(i);
            QApplication::setActiveWindow(&e);
            action(e.fgdComposants, e.txtEdit);
        });
    }
    // The cell opened again with F2 and left with Enter, its text unchanged.
    static void rouvrirEtQuitter(Grille* g, QPlainTextEdit* editeur, int ligne, int colonne) {
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        g->setRow(ligne);
        g->setCol(colonne);
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(editeur->isVisible());
        QTest::keyClick(editeur, Qt::Key_Return);
        ASSERT_FALSE(editeur->isVisible());
    }
    QStringList textesTitres(const QString& titre) const {
        QStringList t;
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.titre == titre) t << m.texte;
        return t;
    }
};

// A number cell left holding what is no number of its kind: a name typed on after the number,
// a letter in a CAS number, a character after an index number's check place, a wrong check
// digit, a part missing. Told once, as it is left, under the main window's title for a wrong
// number, the text kept as typed and not looked up (no question); left again unchanged, nothing
// more is said; the user goes on to the next cell.
TEST_F(CelluleNumeroTest, ANumberCellHoldingNoNumberOfItsKindIsToldOnceWhenLeft) {
    struct Cas {
        int colonne;
        const char* texte;
        const char* dit;  // words of the message
    };
    const Cas cas[] = {
        {4, "231-595-7d'hydrogène", "n'est pas un numéro EINECS"},
        {3, "7647-0l-0", "n'est pas un numéro CAS"},
        {5, "017-002-01-Xa", "n'est pas un numéro INDEX"},
        {4, "231-595-8", "saisi est erroné"},
        {3, "7647-01", "saisi est incomplet"},
    };
    demarrerAvecTable();
    // A row of its own for each case, in both grids (the editor's rows are the main window's).
    int ligne = 0;
    for (const GrilleComposants& gc : kGrillesNumero) {
        for (const Cas& c : cas) {
            const QString texte = QString::fromUtf8(c.texte);
            SCOPED_TRACE(std::string(gc.nom) + ", \"" + c.texte + "\"");
            dialogues().messages.clear();
            dansGrille(gc, [&](Grille* g, QPlainTextEdit* editeur) {
                while (g->Rows() <= ligne) g->window() == f ? f->cmdADD->click() : static_cast<frmFDS*>(g->window())->cmdADD->click();
                saisirCellule(g, editeur, ligne, c.colonne, texte);
                EXPECT_EQ(g->TextMatrix(ligne, c.colonne), texte);
                EXPECT_EQ(f->fgdComposants->TextMatrix(ligne, c.colonne), texte);
                const QStringList dits = textesTitres(kTitreSaisieNumero);
                ASSERT_EQ(dits.size(), 1) << textesMessages().join(u'|').toStdString();
                EXPECT_TRUE(dits.front().contains(QString::fromUtf8(c.dit))) << dits.front().toStdString();
                EXPECT_EQ(textesMessages().size(), 1) << textesMessages().join(u'|').toStdString();
                // Left again as it is: nothing more.
                rouvrirEtQuitter(g, editeur, ligne, c.colonne);
                EXPECT_EQ(textesMessages().size(), 1) << textesMessages().join(u'|').toStdString();
                // The user goes on: the name typed into the next cell goes there.
                saisirCellule(g, editeur, ligne, 2, QStringLiteral("Zetanol"));
                EXPECT_EQ(g->TextMatrix(ligne, 2), QStringLiteral("Zetanol"));
                EXPECT_EQ(g->TextMatrix(ligne, c.colonne), texte);
            });
            ++ligne;
        }
    }
}

// A number of the table typed and its cell left; every substance of that number offered is
// declined ("Non"): the component keeps the name it had (or stays without one), and the
// message says so, never that the table lacks a number it holds.
TEST_F(CelluleNumeroTest, NonToEverySubstanceOfTheNumberSaysTheNameIsKept) {
    demarrerAvecTable();
    dialogues().reponseParDefaut = vbNo;
    for (const GrilleComposants& gc : kGrillesNumero)
        for (const bool nomme : {true, false}) {
            SCOPED_TRACE(std::string(gc.nom) + (nomme ? ", a name typed" : ", no name"));
            dansGrille(gc, [&](Grille* g, QPlainTextEdit* editeur) {
                const int ligne = g->Rows() - 1;
                if (nomme) saisirCellule(g, editeur, ligne, 2, QStringLiteral("Zetanol"));
                dialogues().messages.clear();
                saisirCellule(g, editeur, ligne, 4, QStringLiteral("231-595-7"));
                const QStringList dits = textesMessages();
                ASSERT_GE(dits.size(), 2) << dits.join(u'|').toStdString();
                EXPECT_TRUE(dits.front().startsWith(QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : ")))
                    << dits.join(u'|').toStdString();
                EXPECT_EQ(dits.back(), QStringLiteral("Aucune des substances ayant le n° 231-595-7 n'a été retenue : ") +
                                           (nomme ? QStringLiteral("le composant garde le nom saisi « Zetanol ».")
                                                  : QStringLiteral("le composant reste sans nom.")));
                for (const QString& d : dits) EXPECT_FALSE(d.contains(QStringLiteral("n'est pas présente"))) << d.toStdString();
                EXPECT_EQ(g->TextMatrix(ligne, 2), nomme ? QStringLiteral("Zetanol") : QString());
                EXPECT_EQ(g->TextMatrix(ligne, 4), QStringLiteral("231-595-7"));
                // The next case on a row of its own.
                g->window() == f ? f->cmdADD->click() : static_cast<frmFDS*>(g->window())->cmdADD->click();
            });
        }
}
