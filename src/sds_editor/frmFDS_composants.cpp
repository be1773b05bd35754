// Section 3.2 of the editor: the components grid under its header grid. It holds the same rows
// as the main window's components grid, row for row: every change made here (a row added or
// removed, a cell typed, pasted or cleared, a type or class chosen, a box ticked) is made in
// both grids, and the component records are then written from the main window's grid
// (Enregistrer_Composants). Cells are edited in place with the editor txtEdit, through the
// same in-place editing as the main window's grid (Text_in_FlexGrid).
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/Text_in_FlexGrid.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_SGH.h"
#include "hazard_rules/frmClasseSGH.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "platform/unites.h"
#include "sds_editor/ZoneTexte.h"
#include "shell_services/ToolTips.h"
#include "substances/frmTypeComposant.h"
#include "substances/modComposants.h"

#include <QPushButton>
#include <QTabWidget>

namespace {
bool colonneCochee(const Grille& g, int c) { return c >= g.Cols() - 3 && c < g.Cols(); }

frmKordavin* principale() { return frmKordavin::estCharge() ? frmKordavin::instance() : nullptr; }

void marquerModifiee() {
    if (frmKordavin* m = principale()) m->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
}

// Cell (r, c) of `vers` takes the text of the same cell of `de`, aligned as its column wants
// (the name left, the rest centred; the ticks in their symbol font).
void copierCellule(const Grille& de, Grille& vers, int r, int c) {
    if (r < 0 || r >= de.Rows() || r >= vers.Rows() || c < 0 || c >= vers.Cols()) return;
    const int ligne = vers.Row(), colonne = vers.Col();
    vers.setTextMatrix(r, c, de.TextMatrix(r, c));
    vers.setRow(r);
    vers.setCol(c);
    if (colonneCochee(vers, c)) {
        vers.setCellFontName(QStringLiteral("Wingdings"));
        vers.setCellFontSize(12);
    }
    vers.setCellAlignment(c == 2 ? 1 : 4);
    vers.setRow(ligne);
    vers.setCol(colonne);
}
}  // namespace

void frmFDS::Init_Grille_Composants_FDS() {
    sstFDS->setCurrentIndex(4);
    const double largeur = PixelsEnTwips(std::max(1, fgdComposants->viewport()->width()));
    Preparer_Grilles_Composants(*fgdEntete, *fgdComposants, largeur);
}

void frmFDS::Charger_Composants_FDS() {
    // Row for row the main window's grid, which the opening has just written into the label
    // document; a row without a name stays (it is not stored until it gets one).
    Grille* g = fgdComposants;
    while (g->Rows() > 1) g->RemoveItem(g->Rows() - 1);
    for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(0, c, colonneCochee(*g, c) ? QStringLiteral("q") : QString());
    frmKordavin* m = principale();
    if (!m) return;
    const Grille* source = m->fgdComposants;
    g->setRows(std::max(1, source->Rows()));
    for (int r = 0; r < source->Rows(); ++r)
        for (int c = 0; c < g->Cols() && c < source->Cols(); ++c) copierCellule(*source, *g, r, c);
    // The number in column 0 is left out (a row whose only long text is there keeps one line).
    Ajuster_Lignes(*g, 1);
    g->setRow(0);
    g->setCol(0);
}

void frmFDS::Ajuster_Lignes(Grille& g, int premiere) {
    const int colonne = g.Col();
    for (int r = 0; r < g.Rows(); ++r) g.setRowHeight(r, std::max(240.0, Ajuster_Hauteur_Ligne(*this, g, r, colonne, premiere)));
}

void frmFDS::Lister_Composants_VLE(int renommee) {
    // A component renamed keeps the limits changed for it: they follow its new name.
    if (renommee >= 0 && renommee < fgdComposants->Rows() && lstComposantsVLE->ListCount() == fgdComposants->Rows() + 1)
        for (auto& [p, entree] : VLE_Modifiees)
            if (p > 0 && Position_VLE(p, entree.nom) == renommee + 1) entree.nom = fgdComposants->TextMatrix(renommee, 2);
    lstComposantsVLE->Clear();
    lstComposantsVLE->AddItem(txtSec3[0]->Text());
    for (int r = 0; r < fgdComposants->Rows(); ++r) lstComposantsVLE->AddItem(fgdComposants->TextMatrix(r, 2));
    lstComposantsVLE->setListIndex(0);
}

void frmFDS::Reporter_Composant(int ligne, int colonne) {
    frmKordavin* m = principale();
    if (!m) return;
    Grille* p = m->fgdComposants;
    // The grids hold the same rows; a main grid that has fewer (it never should) grows.
    while (p->Rows() < fgdComposants->Rows()) Ajouter_Ligne_Composant(*p);
    copierCellule(*fgdComposants, *p, ligne, colonne);
    const double h = Ajuster_Hauteur_Ligne(*m, *p, ligne, p->Col());
    p->setRowHeight(ligne, std::max(240.0, h));
    marquerModifiee();
}

void frmFDS::Composant_Modifie() {
    (void)Enregistrer_Composants();
    if (principale()) RafraichirEtiquette();
}

void frmFDS::cmdADD_Click() {
    Ajouter_Ligne_Composant(*fgdComposants);
    if (frmKordavin* m = principale()) Ajouter_Ligne_Composant(*m->fgdComposants);
    // Nothing is stored: a row without a name is never saved.
}

void frmFDS::cmdRemove_Click() {
    Grille* g = fgdComposants;
    const int r = g->Row();
    if (r < 0 || r >= g->Rows()) return;
    if (MsgBox(QStringLiteral("Voulez-vous supprimer le composant : ") + g->TextMatrix(r, 2) + QStringLiteral(" ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression composants")) != vbYes)
        return;
    txtEdit->hide();
    Retirer_Ligne_Composant(*g, r, *this);
    if (frmKordavin* m = principale()) {
        Retirer_Ligne_Composant(*m->fgdComposants, r, *m);
        (void)Supprimer_Composant(r);
        RafraichirEtiquette();
        marquerModifiee();
    }
    Lister_Composants_VLE();
}

void frmFDS::fgdComposants_DblClick() {
    Grille* g = fgdComposants;
    const int r = g->Row(), c = g->Col();
    if (r < 0 || r >= g->Rows()) return;
    if (colonneCochee(*g, c)) {
        Composant_Modifie();
        return;
    }
    if (c == 1 || c == g->Cols() - 4) {
        if (c == 1) {
            Type_Composant = g->TextMatrix(r, 1);
            frmTypeComposant dlg(this);
            Afficher_Modale(dlg);
            g->setTextMatrix(r, 1, Type_Composant);
        } else {
            Classe_SGH_Courante = g->TextMatrix(r, c);
            {
                frmClasseSGH dlg(this);
                Afficher_Modale(dlg);
            }
            g->setTextMatrix(r, c, Classe_SGH_Courante);
        }
        g->setRowHeight(r, std::max(240.0, Ajuster_Hauteur_Ligne(*this, *g, r, c)));
        if (frmKordavin* m = principale()) m->txtEdit->hide();
        Reporter_Composant(r, c);
        Composant_Modifie();
        return;
    }
    Double_Clic_Edition(*g, *txtEdit);
}

void frmFDS::fgdComposants_Coche(int ligne, int colonne) {
    Grille* g = fgdComposants;
    if (!colonneCochee(*g, colonne) || ligne < 0 || ligne >= g->Rows()) return;
    Cocher_Cellule(*g, ligne, colonne);
    Reporter_Composant(ligne, colonne);
    Composant_Modifie();
}

void frmFDS::fgdComposants_KeyDown(int keyCode, int shift) {
    Grille* g = fgdComposants;
    // The type and the ticks are chosen, not typed.
    if (g->Col() == 1 || colonneCochee(*g, g->Col())) return;
    // The character that comes with Ctrl+C or Ctrl+V is not typed into the cell.
    copieCollage_ = (keyCode == 67 || keyCode == 86) && shift == 2;
    const QString avant = g->Text();
    const int r = g->Row(), c = g->Col();
    Grid_KeyDown(*g, *txtEdit, keyCode, shift);
    g->setRowHeight(g->Row(), std::max(240.0, Ajuster_Hauteur_Ligne(*this, *g, g->Row(), g->Col())));
    // A cell emptied by Delete is a change like any other: it reaches the main window's grid
    // and the records, or the erased value would come back at the next opening.
    if (keyCode == 46 && !avant.isEmpty()) {
        Reporter_Composant(r, c);
        if (c == 2) Lister_Composants_VLE(r);
        Composant_Modifie();
    }
}

void frmFDS::fgdComposants_KeyPress(int keyAscii) {
    Grille* g = fgdComposants;
    if (g->Col() == 1 || colonneCochee(*g, g->Col())) return;
    const bool copieCollage = std::exchange(copieCollage_, false);
    if (copieCollage || keyAscii == 3 || keyAscii == 27 || keyAscii == 22 || keyAscii == 9 || keyAscii == 13) return;
    Show_TextBox_Multiline(*g, *txtEdit, keyAscii);
}

void frmFDS::txtEdit_LostFocus() {
    if (validation_) return;
    const Garde garde(validation_);
    Grille* g = fgdComposants;
    const int ligneCourante = g->Row(), colonneCourante = g->Col();
    const int r = Ligne_Cellule, c = Colonne_Cellule;
    QString texte;
    if (!Ecrire_Cellule_Editee(*g, *txtEdit, texte)) return;
    Reporter_Composant(r, c);
    // The look-ups work on the edited row of both grids, whatever cell was clicked to leave it.
    g->setRow(r);
    g->setCol(c);
    frmKordavin* m = principale();
    if (m) {
        m->fgdComposants->setRow(r);
        m->fgdComposants->setCol(c);
        if (c == 2) Remplir_Composant_Base();
        Quitter_Cellule_Numero(r, c, texte);
    }
    const double h = std::max(240.0, Ajuster_Hauteur_Ligne(*this, *g, r, c));
    g->setRowHeight(r, h);
    if (m) m->fgdComposants->setRowHeight(r, std::max(240.0, Ajuster_Hauteur_Ligne(*m, *m->fgdComposants, r, c)));
    g->setRow(ligneCourante);
    g->setCol(colonneCourante);
    Lister_Composants_VLE(c == 2 ? r : -1);
    Composant_Modifie();
}

void frmFDS::fgdEntete_DblClick() {
    Grille* e = fgdEntete;
    const int c = e->Col(), r = e->Row();
    if (c < e->Cols() - 3 || c >= e->Cols() || r < 0 || r > 1) return;
    QString titre = InputBox(QStringLiteral("Saisir le nouveau titre d'entête :"), QStringLiteral("Kordavin - Composants"), e->TextMatrix(r, c));
    if (titre.isEmpty()) titre = Trim(e->TextMatrix(r, c));
    frmKordavin* m = principale();
    std::vector<Grille*> entetes = {e};
    if (m) entetes.push_back(m->fgdEntete);
    for (Grille* x : entetes) {
        if (r == 1) {
            x->setTextMatrix(1, c, titre);
        } else {
            for (int k = x->Cols() - 3; k < x->Cols(); ++k) x->setTextMatrix(0, k, titre);
        }
        x->Fusionner_Titres(2);
    }
    const QString cle = r == 1 ? ConfigUtilisateur::CleEntete(1, c) : ConfigUtilisateur::CleEntete(0, e->Cols());
    Ecrire_Reglage_FDS(ConfigUtilisateur::Composants, cle, titre);
}

void frmFDS::Infobulles_Composants(Grille* grille, int colonne) {
    if (GetToolTipOff()) return;
    if (grille == fgdComposants)
        fgdComposants->setToolTip(colonne < 10 ? QStringLiteral("Double-cliquer pour saisir les données")
                                               : QStringLiteral("Cliquer pour cocher ou décocher"));
    else if (grille == fgdEntete)
        fgdEntete->setToolTip(colonne > 9 ? QStringLiteral("Double-cliquer pour modifier le titre d'entête") : QString());
}

void frmFDS::Connecter_Composants() {
    connect(cmdADD, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdADD_Click"), [this] { cmdADD_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdRemove_Click"), [this] { cmdRemove_Click(); }); });
    connect(fgdComposants, &Grille::DblClick, this,
            [this] { Appel_Protege(QStringLiteral("fgdComposants_DblClick"), [this] { fgdComposants_DblClick(); }); });
    connect(fgdComposants, &Grille::MouseDown, this, [this](int bouton, int, double x, double y) {
        if ((bouton & 1) == 0) return;
        const int r = fgdComposants->rowAt(int(TwipsEnPixels(y))), c = fgdComposants->columnAt(int(TwipsEnPixels(x)));
        Appel_Protege(QStringLiteral("fgdComposants_MouseDown"), [this, r, c] { fgdComposants_Coche(r, c); });
    });
    connect(fgdEntete, &Grille::DblClick, this,
            [this] { Appel_Protege(QStringLiteral("fgdEntete_DblClick"), [this] { fgdEntete_DblClick(); }); });
    for (Grille* g : {fgdComposants, fgdEntete}) {
        g->setMouseTracking(true);
        g->viewport()->setMouseTracking(true);
        connect(g, &QTableWidget::cellEntered, this, [this, g](int, int c) { Infobulles_Composants(g, c); });
    }
    Brancher_Editeur(fgdComposants, txtEdit, QStringLiteral("fgdComposants"), QStringLiteral("txtEdit"),
                     [this](int k, int s) { fgdComposants_KeyDown(k, s); }, [this](int k) { fgdComposants_KeyPress(k); },
                     [this] { txtEdit_LostFocus(); });
}
