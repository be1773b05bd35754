// A grid cell still being typed when a command runs: the command takes it as leaving the cell
// would. The keys of the main window's shortcuts, its toolbar and its closing leave the focus in
// the cell's editor; so do the data-sheet editor's closing and a button pressed without taking
// the focus. Each road saves, prints or publishes the typed text, never the cell as it was.
#include "DialoguesScriptes.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "printing/frmPrint.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/ZoneTexte.h"
#include "substances/modComposants.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

const QString kProduitCellule = QStringLiteral("Peinture murale");
// A name no table, statement or title of the program holds: found in a file or a PDF, it is
// the one typed.
const QString kComposant = QStringLiteral("Zetanol");

}  // namespace

class CelluleEnCoursTest : public ParcoursFDSTest {
protected:
    // The program started, the filter of the windows that take no keyboard before the main window's.
    void demarrerProgramme() {
        lancer();
        qApp->installEventFilter(&sansClavier_);
    }
    void TearDown() override {
        if (f) {
            fermerSansQuestion();
        }
        qApp->removeEventFilter(&sansClavier_);
        ParcoursFDSTest::TearDown();
    }
    FenetresSansClavier sansClavier_;
    QString etiquette() const { return stockage_ + kProduitCellule + QStringLiteral(".sgh"); }
    QString composantDuFichier() const { return valeur(etiquette(), Section_Composant(0), QStringLiteral("Denomination")); }

    // The label named and saved with Ctrl+S, then the first component's name typed into the
    // main window's grid: the first key on the cell opens its editor, the others go into it,
    // and the cell is not left.
    void taperSansQuitter() {
        demarrerProgramme();
        dialogues().messages.clear();
        taper(f->txtName[0], kProduitCellule);
        raccourci(Qt::Key_S);
        ASSERT_TRUE(QFile::exists(etiquette())) << textesMessages().join(u'|').toStdString();
        ASSERT_FALSE(modifie());
        ASSERT_TRUE(composantDuFichier().isEmpty());
        commencerComposant(f, kComposant.left(1));
        ASSERT_TRUE(f->txtEdit->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), f->txtEdit);
        taper(f->txtEdit, kComposant.mid(1));
        ASSERT_TRUE(f->txtEdit->isVisible());
        ASSERT_TRUE(f->fgdComposants->TextMatrix(0, 2).isEmpty());
    }
    // A shortcut typed where the focus is: in the cell's editor.
    static void ctrl(Qt::Key touche) { QTest::keyClick(QApplication::focusWidget(), touche, Qt::ControlModifier); }
    // The program gone after a road that ends it.
    void oublierFenetre() {
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
    void fermerSansQuestion() {
        f->Terminer_Application();
        oublierFenetre();
    }
    // The page of the editor that holds the widget, shown.
    static void montrer(frmFDS& e, QWidget* w) {
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(w)) e.sstFDS->setCurrentIndex(i);
    }
};

// Every command of the main window that saves, quits, closes it, prints or opens the data-sheet
// editor, reached by a road that leaves the focus in the cell being typed: what it saves, prints
// or shows holds the typed name. The answers are those a user who wants the label kept gives.
TEST_F(CelluleEnCoursTest, EveryCommandOfTheMainWindowTakesTheCellBeingTyped) {
    struct Commande {
        const char* nom;
        // Runs the command; returns the component's name as the command used it.
        std::function<QString()> faire;
    };
    const Commande commandes[] = {
        {"Ctrl+S",
         [this] {
             ctrl(Qt::Key_S);
             return composantDuFichier();
         }},
        {"the toolbar's Save",
         [this] {
             f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("Save")));
             return composantDuFichier();
         }},
        {"Ctrl+Q, Oui to saving into the label's file, Oui to quitting",
         [this] {
             dialogues().reponses = {vbYes, vbYes, vbYes};
             dialogues().fichiers.push_back(etiquette());
             ctrl(Qt::Key_Q);
             EXPECT_TRUE(textesMessages().contains(QStringLiteral("Les données saisies n'ont pas été sauvegardées.\r\n"
                                                                    "Voulez-vous les sauvegarder maintenant ?")))
                 << textesMessages().join(u'|').toStdString();
             EXPECT_FALSE(f->isVisible());
             oublierFenetre();
             return composantDuFichier();
         }},
        {"Ctrl+N, Oui to saving into the label's file",
         [this] {
             dialogues().reponses = {vbYes, vbYes};
             dialogues().fichiers.push_back(etiquette());
             ctrl(Qt::Key_N);
             EXPECT_TRUE(f->txtName[0]->toPlainText().isEmpty());
             return composantDuFichier();
         }},
        {"the window closed (Alt+F4), Oui to replacing the label's file",
         [this] {
             dialogues().reponses = {vbYes};
             EXPECT_TRUE(f->close());
             EXPECT_EQ(textesMessages().size(), 1) << textesMessages().join(u'|').toStdString();
             oublierFenetre();
             return composantDuFichier();
         }},
        {"Ctrl+P",
         [this] {
             QString vu = QStringLiteral("(the print window did not open)");
             InstallerExecuteurModal([&](QDialog& d) {
                 EXPECT_NE(qobject_cast<frmPrint*>(&d), nullptr);
                 vu = f->txtEdit->isVisible() ? QStringLiteral("(still being typed)") : f->fgdComposants->TextMatrix(0, 2);
                 d.reject();
                 return d.result();
             });
             ctrl(Qt::Key_P);
             InstallerExecuteurModal({});
             return vu;
         }},
        {"the toolbar's data-sheet button",
         [this] {
             QString vu = QStringLiteral("(the editor did not open)");
             frmFDS::Pilote = [&](frmFDS& e) {
                 // The editor's opening saved the label: the file and the editor's grid hold it.
                 vu = composantDuFichier();
                 EXPECT_EQ(e.fgdComposants->TextMatrix(0, 2), kComposant);
             };
             f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("FDS")));
             frmFDS::Pilote = nullptr;
             return vu;
         }},
    };
    for (const Commande& c : commandes) {
        SCOPED_TRACE(c.nom);
        taperSansQuitter();
        if (HasFatalFailure()) return;
        EXPECT_EQ(c.faire(), kComposant);
        if (f) {
            EXPECT_FALSE(f->txtEdit->isVisible());
            fermerSansQuestion();
        }
        QFile::remove(etiquette());
        dialogues().reponses.clear();
        dialogues().fichiers.clear();
    }
}

// The road: the component typed, the editor's button clicked at once, the sheet
// published: the PDF names the component, and the label file the editor's opening wrote holds it.
TEST_F(CelluleEnCoursTest, TheEditorOpenedAtOncePublishesTheCellBeingTyped) {
    taperSansQuitter();
    const QString pdf = stockage_ + QStringLiteral("FDS/") + kProduitCellule + QStringLiteral(".pdf");
    dialogues().reponseParDefaut = vbYes;
    editer([&](frmFDS& e) {
        EXPECT_EQ(composantDuFichier(), kComposant);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    });
    ASSERT_TRUE(QFile::exists(pdf)) << textesMessages().join(u'|').toStdString();
    EXPECT_GE(occurrences(compacter(textePdf(pdf)), kComposant), 1);
    EXPECT_EQ(composantDuFichier(), kComposant);
}

// The data-sheet editor's three grids, a cell typed and not left, then the sheet saved by
// "Enregistrer" or published by "Lancer la création PDF", each pressed without taking the focus
// (as an accessibility tool presses it), or the editor closed by its window's
// button: the label's working document holds the typed text.
TEST_F(CelluleEnCoursTest, TheEditorsGridsGiveTheCellBeingTypedToTheSaveAndTheClosing) {
    struct Grille_ {
        const char* nom;
        Grille* frmFDS::*grille;
        ZoneTexte* frmFDS::*editeur;
        int ligne, colonne;
        QString texte;
    };
    const Grille_ grilles[] = {
        {"components", &frmFDS::fgdComposants, &frmFDS::txtEdit, 0, 2, kComposant},
        {"exposure limits", &frmFDS::fgdVLE, &frmFDS::txtVLE, 0, 0, QStringLiteral("Zetaland")},
        {"recipients", &frmFDS::fgdEmail, &frmFDS::txtEditEmail, 0, 0, QStringLiteral("Zetafirma")},
    };
    struct Fin {
        const char* nom;
        QPushButton* frmFDS::*bouton;  // pressed without taking the focus; null: the window closed
    };
    const Fin fins[] = {{"Enregistrer", &frmFDS::cmdSave},
                        {"Lancer la création PDF", &frmFDS::cmdPDF},
                        {"the window's close button", nullptr}};
    // The publication's questions answered "Oui".
    dialogues().reponseParDefaut = vbYes;

    demarrerProgramme();
    taper(f->txtName[0], kProduitCellule);
    raccourci(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(etiquette()));
    int numero = 0;
    for (const Grille_& gr : grilles)
        for (const Fin& fin : fins) {
            SCOPED_TRACE(std::string(gr.nom) + ", " + fin.nom);
            // A text of its own for each case: the file does not hold it yet.
            const QString texte = gr.texte + QString::number(++numero);
            ASSERT_FALSE(lireOctets(Chemin_Document_Etiquette()).contains(texte.toLatin1()));
            editer([&](frmFDS& e) {
                Grille* g = e.*gr.grille;
                ZoneTexte* editeur = e.*gr.editeur;
                montrer(e, g);
                if (g == e.fgdVLE) montrerVLE(e);
                QApplication::setActiveWindow(&e);
                g->setFocus();
                g->setRow(gr.ligne);
                g->setCol(gr.colonne);
                taper(g, texte.left(1));
                ASSERT_TRUE(editeur->isVisible());
                taper(editeur, texte.mid(1));
                ASSERT_TRUE(editeur->isVisible());
                if (!fin.bouton) {
                    EXPECT_TRUE(e.close());
                } else {
                    (e.*fin.bouton)->click();
                    EXPECT_FALSE(editeur->isVisible());
                    EXPECT_TRUE(lireOctets(Chemin_Document_Etiquette()).contains(texte.toLatin1()));
                }
            });
            EXPECT_TRUE(lireOctets(Chemin_Document_Etiquette()).contains(texte.toLatin1()));
        }
}

// ---------------------------------------------------------------------------------------------
// The property: names typed into the main window's components grid, a cell left (Enter) or
// not, rows added, and the label saved by every road that leaves the focus where it is (Ctrl+S,
// the toolbar, Save As from the menu, the save question of Ctrl+Q answered "Oui" and the quit
// question "Non"). After each save the label file holds, row by row, the names the grid's cells
// hold, the cell still being typed included: the model keeps what the user typed, from the rule
// "a cell being typed is saved with the rest", never what the program read back.

namespace cellule_propriete {

const QStringList kNoms = {QStringLiteral("Zetanol"), QStringLiteral("Xylomar"), QStringLiteral("Quibrine"), QStringLiteral("Vorapex")};

struct Modele {
    int lignes = 1;                       // rows of the grid (a new label has one)
    std::map<int, QString> grille;        // the name each cell holds once left
    std::optional<std::pair<int, QString>> enCours;  // a cell typed and not left
    std::map<int, QString> fichier;       // the names the label file holds, by row
    void quitterCellule() {
        if (!enCours) return;
        grille[enCours->first] = enCours->second;
        enCours.reset();
    }
};

class Systeme;
using Action = rc::state::Command<Modele, Systeme>;

}  // namespace cellule_propriete

class CelluleEnCoursPropriete : public CelluleEnCoursTest {
public:
    // The label named and saved once, the components tab shown.
    void demarrer() {
        demarrerProgramme();
        dialogues().messages.clear();
        taper(f->txtName[0], kProduitCellule);
        raccourci(Qt::Key_S);
        RC_ASSERT(QFile::exists(etiquette()));
        f->sstKordavin->setCurrentIndex(2);
    }
    // The file's names compared with the model's, row by row.
    std::string comparer(const cellule_propriete::Modele& m) const {
        std::string e;
        for (int r = 0; r < m.lignes; ++r) {
            const auto i = m.fichier.find(r);
            const QString attendu = i == m.fichier.end() ? QString() : i->second;
            const QString lu = valeur(etiquette(), Section_Composant(r), QStringLiteral("Denomination"));
            if (lu != attendu)
                e += "row " + std::to_string(r) + ": the file holds \"" + lu.toStdString() + "\", typed \"" + attendu.toStdString() + "\"\n";
        }
        return e;
    }
    frmKordavin* fenetre() const { return f; }
    DialoguesScriptes& scripts() { return dialogues(); }
    using CelluleEnCoursTest::etiquette;
};

namespace cellule_propriete {

class Systeme {
public:
    explicit Systeme(CelluleEnCoursPropriete& t) : t(t) {}
    CelluleEnCoursPropriete& t;
};

struct Taper : Action {
    int ligne;
    QString nom;
    bool quitter;
    explicit Taper(const Modele& m)
        : ligne(*rc::gen::inRange(0, m.lignes)), nom(kNoms[*rc::gen::inRange(0, int(kNoms.size()))]), quitter(*rc::gen::arbitrary<bool>()) {}
    void checkPreconditions(const Modele& m) const override { RC_PRE(ligne < m.lignes); }
    void apply(Modele& m) const override {
        m.quitterCellule();
        if (quitter) m.grille[ligne] = nom;
        else m.enCours = {ligne, nom};
    }
    void run(const Modele&, Systeme& s) const override {
        frmKordavin* f = s.t.fenetre();
        Grille* g = f->fgdComposants;
        QApplication::setActiveWindow(f);
        // The grid taking the focus leaves a cell still being typed, as a click on it does.
        g->setFocus();
        g->setRow(ligne);
        g->setCol(2);
        QTest::keyClicks(g, nom.left(1));
        RC_ASSERT(f->txtEdit->isVisible());
        QTest::keyClicks(f->txtEdit, nom.mid(1));
        if (quitter) QTest::keyClick(f->txtEdit, Qt::Key_Return);
        RC_ASSERT(f->txtEdit->isVisible() == !quitter);
    }
    void show(std::ostream& os) const override {
        os << "type \"" << nom.toStdString() << "\" into row " << ligne << (quitter ? ", Enter" : ", the cell not left");
    }
};

struct AjouterLigne : Action {
    explicit AjouterLigne(const Modele&) {}
    void checkPreconditions(const Modele& m) const override { RC_PRE(m.lignes < 3 && !m.enCours); }
    void apply(Modele& m) const override { ++m.lignes; }
    void run(const Modele&, Systeme& s) const override { s.t.fenetre()->cmdADD->click(); }
    void show(std::ostream& os) const override { os << "add a row"; }
};

struct Enregistrer : Action {
    int route;  // 0 Ctrl+S, 1 the toolbar, 2 Save As from the menu, 3 Ctrl+Q (save "Oui", quit "Non")
    explicit Enregistrer(const Modele&) : route(*rc::gen::inRange(0, 4)) {}
    void apply(Modele& m) const override {
        m.quitterCellule();
        m.fichier = m.grille;
    }
    void run(const Modele& m, Systeme& s) const override {
        frmKordavin* f = s.t.fenetre();
        DialoguesScriptes& d = s.t.scripts();
        QApplication::setActiveWindow(f);
        // "Oui" to saving and to replacing the label's own file, "Non" to quitting.
        d.pendantMessage = [&d] {
            d.reponses = {d.messages.back().texte == QStringLiteral("Voulez-vous quitter l'application ?") ? vbNo : vbYes};
        };
        d.fichiers = {s.t.etiquette()};
        // The cell typed and not left is still being typed when the command comes.
        RC_ASSERT(f->txtEdit->isVisible() == bool(m.enCours));
        QWidget* saisie = QApplication::focusWidget() ? QApplication::focusWidget() : f;
        switch (route) {
        case 0: QTest::keyClick(saisie, Qt::Key_S, Qt::ControlModifier); break;
        case 1: f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("Save"))); break;
        case 2: f->Mnu_SaveSous->trigger(); break;
        default: QTest::keyClick(saisie, Qt::Key_Q, Qt::ControlModifier); break;
        }
        d.pendantMessage = nullptr;
        d.reponses.clear();
        d.fichiers.clear();
        RC_ASSERT(f->isVisible());
        Modele apres = m;
        apply(apres);
        if (const std::string e = s.t.comparer(apres); !e.empty()) RC_FAIL(e);
    }
    void show(std::ostream& os) const override {
        static const char* const noms[] = {"Ctrl+S", "the toolbar's Save", "Save As", "Ctrl+Q, Oui to saving, Non to quitting"};
        os << "save: " << noms[route];
    }
};

}  // namespace cellule_propriete

// 15 sequences of up to ten actions in `make test`, one start of the program each.
PROPRIETE_F(CelluleEnCoursSauvee, CelluleEnCoursPropriete, EverySaveHoldsTheCellBeingTyped, 15, 200) {
    using namespace cellule_propriete;
    demarrer();
    Systeme s(*this);
    const auto actions =
        *rc::gen::resize(10, rc::state::gen::commands(Modele{}, rc::state::gen::execOneOfWithArgs<Taper, Taper, Taper, AjouterLigne, Enregistrer, Enregistrer>()));
    // Whether a save came while a cell was being typed (read once: most sequences hold one).
    Modele m;
    bool enCours = false;
    for (const auto& a : actions) {
        if (dynamic_cast<const Enregistrer*>(a.get()) && m.enCours) enCours = true;
        a->apply(m);
    }
    RC_TAG(enCours ? "a save while a cell is being typed" : "no save while a cell is being typed");
    rc::state::runAll(actions, Modele{}, s);
}
