// The number cells of the components grids (CAS, EC, index), in the main window and in the
// data-sheet editor's section 3, typed as the user types them: a text that is no number of the
// column's kind is told once as the cell is left, kept as typed and not looked up, and the user
// goes on; a number the table holds, every substance offered declined, leaves the component
// with the name it had and says so.
#include "DialoguesScriptes.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <utility>
#include <vector>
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
        {3, "7647-01-1", "saisi est erroné"},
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
                // Left again as it is, or typed again whole: nothing more.
                rouvrirEtQuitter(g, editeur, ligne, c.colonne);
                saisirCellule(g, editeur, ligne, c.colonne, texte);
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

// ---------------------------------------------------------------------------------------------
// The property: texts typed into the number cells of the main window's grid and of the editor's
// section 3, each left with Enter: numbers of each kind as published, the same with a wrong
// check digit, or with the next cell's text typed on after them. The model, from the rule "a
// number cell holding what is no number of its kind is told once when it is left, and keeps its
// text": a text that is no number is told once for that text in that cell (the cell's mark
// goes when a number is left there), never looked up; a number is never told; the cell holds
// the text as typed. Every look-up's question is answered "Non".

namespace cellule_numero {

struct Saisie {
    bool editeur;  // typed in the editor's section 3; false: in the main window
    int ligne;     // 0 or 1
    int colonne;   // 3 CAS, 4 EC, 5 index
    QString texte;
    bool numero;   // a number of the column's kind
    bool encore;   // the entry before typed again into its cell (this one's grid kept)
};

// Published numbers of each column (all in the Annex VI table), and a wrong check digit of each.
const std::vector<std::vector<const char*>> kNumeros = {
    {"7647-01-0", "64-17-5", "67-56-1"}, {"231-595-7", "200-578-6", "200-659-6"}, {"017-002-01-X", "603-002-00-5", "603-001-00-X"}};
const std::vector<std::vector<const char*>> kFaux = {
    {"7647-01-1", "64-17-6", "67-56-2"}, {"231-595-8", "200-578-7", "200-659-7"}, {"017-002-01-5", "603-002-00-6", "603-001-00-4"}};
const char* const kSuites[] = {"d'hydrogène", " acide", "Méthanol", "o"};

rc::Gen<Saisie> genSaisie() {
    return rc::gen::exec([] {
        Saisie s;
        s.editeur = *rc::gen::arbitrary<bool>();
        s.encore = *rc::gen::inRange(0, 3) == 0;
        s.ligne = *rc::gen::inRange(0, 2);
        s.colonne = *rc::gen::inRange(3, 6);
        const int k = *rc::gen::inRange(0, 3);
        const int sorte = *rc::gen::inRange(0, 3);  // 0 a number, 1 a wrong check digit, 2 a text typed on
        s.numero = sorte == 0;
        s.texte = QString::fromUtf8(sorte == 1 ? kFaux[size_t(s.colonne - 3)][size_t(k)] : kNumeros[size_t(s.colonne - 3)][size_t(k)]);
        if (sorte == 2) s.texte += QString::fromUtf8(kSuites[*rc::gen::inRange(0, 4)]);
        return s;
    });
}

}  // namespace cellule_numero

// 6 sequences of two to six entries in `make test`, one start of the program each.
PROPRIETE_F(CelluleNumeroPropriete, CelluleNumeroTest, ANumberCellIsToldOnceWhatIsNoNumberAndKeepsItsText, 6, 100) {
    const int nombre = *rc::gen::inRange(2, 7);
    const std::vector<Saisie> saisies = *rc::gen::container<std::vector<Saisie>>(size_t(nombre), genSaisie());
    demarrerAvecTable();
    f->cmdADD->click();
    dialogues().reponseParDefaut = vbNo;
    std::map<std::pair<int, int>, QString> signale;  // the text last told in each cell
    for (size_t i = 0; i < saisies.size(); ++i) {
        Saisie s = saisies[i];
        if (s.encore && i > 0) {
            const Saisie& avant = saisies[i - 1];
            s.ligne = avant.ligne;
            s.colonne = avant.colonne;
            s.texte = avant.texte;
            s.numero = avant.numero;
        }
        dialogues().messages.clear();
        const auto cle = std::make_pair(s.ligne, s.colonne);
        // The text the cell holds before: the same text typed again is left as it is.
        const bool dite = !s.numero && signale[cle] != s.texte;
        dansGrille(GrilleComposants{s.editeur ? "the editor's section 3" : "the main window's grid", s.editeur},
                   [&](Grille* g, QPlainTextEdit* editeur) { saisirCellule(g, editeur, s.ligne, s.colonne, s.texte); });
        if (s.numero) signale[cle].clear();
        else signale[cle] = s.texte;
        const QStringList dits = textesTitres(kTitreSaisieNumero);
        const QString vus = textesMessages().join(u'|');
        RC_ASSERT(f->fgdComposants->TextMatrix(s.ligne, s.colonne) == s.texte);
        if (!s.numero) {
            if (dits.size() != (dite ? 1 : 0)) RC_FAIL("told " + std::to_string(dits.size()) + " times: " + vus.toStdString());
            if (textesMessages().size() != dits.size()) RC_FAIL("a look-up of no number: " + vus.toStdString());
        } else if (!dits.isEmpty()) {
            RC_FAIL("a number told wrong: " + vus.toStdString());
        }
    }
}
