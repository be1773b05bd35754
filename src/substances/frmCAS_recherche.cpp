// The substance window: search, sort, mouse actions on the grid, its context menu and copy.
#include "substances/frmCAS.h"

#include "document/Etat.h"
#include "document/Outils_Grille.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "platform/GrilleTable.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/frmImportXLS.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

void frmCAS::Nouvelle_Recherche() {
    int debut = cboSens->currentIndex() <= 0 ? 1 : fgdCAS->Rows() - 1;
    Rechercher_Substance(debut);
}

void frmCAS::Recherche_Suivante() {
    int debut = 0;
    if (cboSens->currentIndex() > 0) {
        debut = std::max(1, fgdCAS->Row() - 1);
    } else {
        debut = fgdCAS->Row() + 1;
        if (debut > fgdCAS->Rows() - 1) debut = fgdCAS->Rows();
    }
    Rechercher_Substance(debut);
}

// A search only moves the grid: the entry fields keep the record they hold (the one that
// "Copier" and "Enregistrer" act on, named in the name box) until a click in the grid shows
// another. The keys typed into the search box all stay there, and nothing is marked changed.
void frmCAS::txtSub_Change() {
    cmdErase->setEnabled(!txtSub->text().trimmed().isEmpty());
    Nouvelle_Recherche();
}

void frmCAS::optSearch_Click() { Nouvelle_Recherche(); }
void frmCAS::cboSens_Click() {
    ligneCherchee_ = true;
    Recherche_Suivante();
}
void frmCAS::cmdNext_Click() {
    ligneCherchee_ = true;
    Recherche_Suivante();
}

void frmCAS::cmdErase_Click() {
    txtSub->clear();
    cboSens->setCurrentIndex(0);
    txtSub->setFocus();
}

void frmCAS::Trier_Grille(bool toujoursCroissant) {
    const int entree = cboTri->currentIndex();
    const bool croissant = toujoursCroissant || optTriCAS[0]->isChecked();
    GrilleTable* g = fgdCAS;
    if (entree > 0) {
        Tri_Simple_1colonne(g, Colonne_Tri(entree), croissant ? 0 : 1);
    } else if (entree == 0 && g->Rows() > 2) {
        // The grid's own sort of rows 1 to the last on the name, letter case aside.
        g->setRow(1);
        g->setCol(0);
        g->setRowSel(g->Rows() - 1);
        g->setColSel(0);
        g->setSort(croissant ? 5 : 6);
    }
}

void frmCAS::cboTri_Click() {
    Trier_Grille();
    Nouvelle_Recherche();
}

void frmCAS::optTriCAS_Click() {
    Trier_Grille();
    Nouvelle_Recherche();
}

void frmCAS::Enregistrer_Largeurs_Colonnes() {
    // The 25 widths in one write of the settings file (a click in the grid stays quick).
    std::vector<Reglage> largeurs;
    for (int c = 0; c < fgdCAS->Cols(); ++c)
        largeurs.push_back({ConfigUtilisateur::LargeurColonnes, ConfigUtilisateur::CleLargeurColonne(c),
                            QString::number(qRound(fgdCAS->ColWidth(c)))});
    // The widths are written at every click in the grid: a refusal is told once per cause
    // while the program runs, and a write that succeeds again ends the silence.
    (void)Enregistrer_Reglages_Une_Fois(largeurs, QStringLiteral("Les largeurs des colonnes de la table des substances n'ont pas pu être enregistrées"));
}

void frmCAS::fgdCAS_DblClick() {
    // On the title row only: the column under the mouse fits its texts.
    if (fgdCAS->MouseRow() != 0 || fgdCAS->MouseCol() < 0) return;
    Ajuster_Colonnes(fgdCAS, fgdCAS->MouseCol(), fgdCAS->MouseCol());
}

QString frmCAS::Libelle_Suppression() const {
    const int n = std::abs(fgdCAS->RowSel() - fgdCAS->Row()) + 1;
    return n == 1 ? QStringLiteral("Supprimer la substance sélectionnée")
                  : QStringLiteral("Supprimer les %1 substances sélectionnées").arg(n);
}

void frmCAS::fgdCAS_MouseDown(int bouton, int x, int y) {
    if (bouton != 2) return;
    Mnu_Kill->setText(Libelle_Suppression());
    Mnu_Context->popup(fgdCAS->viewport()->mapToGlobal(QPoint(x, y)));
}

void frmCAS::Mnu_AjustCol_Click() { Ajuster_Colonnes(fgdCAS, 0, fgdCAS->Cols() - 3); }
void frmCAS::Mnu_Copy_Click() { cmdCopy_Click(); }
void frmCAS::Mnu_Kill_Click() { cmdKill_Click(); }
void frmCAS::cmdCopyGrid_Click() { Copier_Grille(fgdCAS, 3); }

void frmCAS::cmdXLS_Click() {
    frmImportXLS dialogue(this);
    dialogue.exec();
}
