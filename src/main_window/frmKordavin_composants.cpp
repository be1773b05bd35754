// Components grid, header grid and component notes of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/Text_in_FlexGrid.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_SGH.h"
#include "hazard_rules/frmClasseSGH.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/Saisie_Controlee.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "platform/unites.h"
#include "shell_services/ToolTips.h"
#include "substances/frmTypeComposant.h"
#include "substances/modComposants.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <utility>

namespace {


// The tick columns are the last three, counted from the end of the grid: with 13 columns they are
// 10, 11 and 12. Column 9, just before them, is then the one whose double click opens the class
// dialog.
bool Colonne_Cochee(const Grille* g, int c) { return c >= g->Cols() - 3 && c <= g->Cols() - 1; }
// Column 1 takes its value from the frmTypeComposant dialog, so the key handlers refuse typing
// there.
bool Colonne_Type(int c) { return c == 1; }

// The run-time error box of the handlers of this tab.
void Signaler(const std::exception& erreur, const QString& debut, int etape, const QString& procedure, const QString& module,
              bool contact) {
    const ErreurRapportee r = Erreur_Rapportee(erreur);
    QString t = debut + QString::number(r.numero) + QStringLiteral(" (") + r.description + QStringLiteral(") ") + QStringLiteral("\r\n");
    // A negative step means that none is known: the line number is left out and the next part
    // starts without its leading blank. Step 1 gives "à la ligne 1 dans la procédure".
    if (etape >= 0) t += QStringLiteral("à la ligne ") + QString::number(etape);
    t += (etape >= 0 ? QStringLiteral(" dans la procédure ") : QStringLiteral("dans la procédure ")) + procedure +
         QStringLiteral(" du module ") + module + QStringLiteral(".");
    if (contact) t += QStringLiteral("\r\n") + QStringLiteral("Contactez l'auteur pour résoudre ce problème.");
    MsgBox(t, vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
}

// Shows unsaved changes by a star in the caption. The caption is rebuilt whole, so repeated calls
// still leave a single star.
void Marquer(frmKordavin* f) { f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *")); }

}  // namespace

// Shows the notes of the current row by ticking their entries in the list; cmdOK_Click goes the
// other way, from the ticks to column 0.
void frmKordavin::fgdComposants_Click() {
    ListeCoches* l = lstNotesComposants;
    // The ticks of the row shown before are cleared first, otherwise they would add to those of
    // this row and cmdOK_Click would write them into it.
    for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    const QString cellule = Trim(fgdComposants->TextMatrix(fgdComposants->Row(), 0));
    if (!cellule.isEmpty()) {
        // Entries are found by their number, not by their place in the list.
        for (const QString& m : cellule.split(u' ', Qt::SkipEmptyParts)) {
            // Going through a number brings the cell's text to plain digits before the comparison:
            // "03" becomes "3". A cell holding "1 4" ticks the entries numbered 1 and 4.
            const QString numero = QString::number(CLng(Val(m)));
            for (int k = 0; k < l->ListCount(); ++k)
                if (Numero_Entree_Note(l->List(k)) == numero) l->setSelected(k, true);
        }
    }
    l->setListIndex(-1);
}

// The column decides the action: nothing on a tick column, a dialog for the type or the class, the
// in-place editor elsewhere.
void frmKordavin::fgdComposants_DblClick() {
    try {
        Grille* g = fgdComposants;
        const int c = g->Col(), r = g->Row();
        if (Colonne_Cochee(g, c)) return;
        if (Colonne_Type(c)) {
            // Type_Composant carries the cell's text to the dialog and the result back. As it is
            // set beforehand, a dialog that leaves it alone puts the same text back, and the label
            // is still marked as changed.
            Type_Composant = g->TextMatrix(r, 1);
            frmTypeComposant dlg(this);
            Afficher_Modale(dlg);
            g->setTextMatrix(r, 1, Type_Composant);
            Marquer(this);
            Enregistrer_Composants();
            return;
        }
        if (c == g->Cols() - 4) {
            // Classe_SGH_Courante is used the same way, as input and as result of the class
            // dialog.
            Classe_SGH_Courante = g->TextMatrix(r, c);
            {
                // The inner block destroys the dialog before the grid is updated.
                frmClasseSGH dlg(this);
                Afficher_Modale(dlg);
            }
            g->setTextMatrix(r, c, Classe_SGH_Courante);
            // The height is worked out after the text is set, since it depends on the new content
            // of the cell.
            g->setRowHeight(r, Ajuster_Hauteur_Ligne(*this, *g, r, c));
            Marquer(this);
            Enregistrer_Composants();
            return;
        }
        Double_Clic_Edition(*g, *txtEdit);
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur n°"), -1, QStringLiteral("fgdComposants_DblClick"), QStringLiteral("frmKordavin"), false);
    }
}

// Takes over an edit that is still open when the grid gets the focus back. If txtEdit_LostFocus
// ran first, the editor is already hidden and nothing is written here.
void frmKordavin::fgdComposants_GotFocus() {
    try {
        if (!txtEdit->isVisible()) return;
        fgdComposants->setText(Valeur_Editeur(*txtEdit));
        txtEdit->hide();
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur n°"), 1, QStringLiteral("fgdComposants_GotFocus"), QStringLiteral("frmkordavin"), true);
    }
}

void frmKordavin::fgdComposants_KeyDown(int keyCode, int shift) {
    Grille* g = fgdComposants;
    if (Colonne_Type(g->Col()) || Colonne_Cochee(g, g->Col())) return;
    // The character that comes with Ctrl+C or Ctrl+V is not typed into the cell.
    copieCollage_ = (keyCode == 67 || keyCode == 86) && shift == 2;
    // The text is read before Grid_KeyDown, which may empty the cell. Comparing with it afterwards
    // means that Delete on an already empty cell saves and redraws nothing.
    const QString avant = g->Text();
    Grid_KeyDown(*g, *txtEdit, keyCode, shift);
    g->setRowHeight(g->Row(), Ajuster_Hauteur_Ligne(*this, *g, g->Row(), g->Col()));
    // A cell emptied by Delete is a change like any other: the records follow the grid at once
    // (an erased name must not come back when the label is reopened).
    if (keyCode == 46 && !avant.isEmpty()) {
        Enregistrer_Composants();
        RafraichirEtiquette();
    }
}

void frmKordavin::fgdComposants_KeyPress(int& keyAscii) {
    int etape = 0;
    try {
        Grille* g = fgdComposants;
        if (Colonne_Type(g->Col()) || Colonne_Cochee(g, g->Col())) return;
        // From here on an error is reported with step 1 instead of 0.
        etape = 1;
        // Ctrl+C and Esc do nothing; Ctrl+V was handled as a key; Tab leaves the cell alone.
        const bool copieCollage = std::exchange(copieCollage_, false);
        // The flag set by fgdComposants_KeyDown is read and cleared in one step, so it holds back
        // one character and not the next one typed. The codes are Ctrl+C (3), Esc (27), Ctrl+V
        // (22) and Tab (9).
        if (copieCollage || keyAscii == 3 || keyAscii == 27 || keyAscii == 22 || keyAscii == 9) return;
        Show_TextBox_Multiline(*g, *txtEdit, keyAscii);
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur d'exécution n°"), etape, QStringLiteral("fgdComposants_KeyPress"), QStringLiteral("frmKordavin"),
                 false);
    }
}

void frmKordavin::fgdComposants_MouseDown(int bouton, int shift, double x, double y) {
    Q_UNUSED(shift);
    // Bit 1 is the left button; a press without it changes no tick.
    if ((bouton & 1) == 0) return;
    Grille* g = fgdComposants;
    if (!Colonne_Cochee(g, g->Col())) return;
    // The cell is found from the pointer, whose position arrives in twips and must be in pixels
    // for rowAt and columnAt. A negative result means that no cell lies there.
    const int r = g->rowAt(int(TwipsEnPixels(y)));
    const int c = g->columnAt(int(TwipsEnPixels(x)));
    if (r < 0 || c < 0) return;
    Cocher_Cellule(*g, r, c);
    Enregistrer_Composants();
}

void frmKordavin::fgdComposants_MouseMove(int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(y);
    if (GetToolTipOff()) return;
    const int c = fgdComposants->columnAt(int(TwipsEnPixels(x)));
    // The limit is the fixed column 10, while Colonne_Cochee counts from the end of the grid. Both
    // agree for 13 columns, so a change in the number of columns concerns this line too.
    fgdComposants->setToolTip(c < 10 ? QStringLiteral("Double-cliquer pour saisir les données") : QStringLiteral("Cliquer pour cocher ou décocher"));
}

void frmKordavin::fgdEntete_DblClick() {
    Grille* e = fgdEntete;
    const int c = e->Col(), r = e->Row();
    // Titles can be changed in the first two rows above the three tick columns, nowhere else.
    if (c < e->Cols() - 3 || r > 1) return;
    Masquer_Fenetres_Flottantes();
    QString titre = InputBox(QStringLiteral("Saisir le nouveau titre d'entête :"), QStringLiteral("Kordavin - Composants"), e->TextMatrix(r, c));
    // A cancelled or empty input keeps the present title, which then goes through the same steps
    // as a new one.
    if (titre.isEmpty()) titre = Trim(e->TextMatrix(r, c));
    // Row 1 has one key for each column. Row 0 has a single title over the three columns, kept
    // under the column count: with 13 columns its key is CleEntete(0, 13), which no real column
    // uses.
    const QString cle = r == 1 ? ConfigUtilisateur::CleEntete(1, c) : ConfigUtilisateur::CleEntete(0, e->Cols());
    // The grid shows the title; it is the default of the next start when the settings file
    // allows it.
    Retenir_Defaut_Demarrage({{ConfigUtilisateur::Composants, cle, titre}});
    if (r == 1) {
        e->setTextMatrix(1, c, titre);
    } else {
        // The shared title goes into all three cells, so they stay equal when Fusionner_Titres
        // runs.
        for (int k = e->Cols() - 3; k < e->Cols(); ++k) e->setTextMatrix(0, k, titre);
    }
    e->Fusionner_Titres(2);
    Montrer_Fenetres_Flottantes();
}

void frmKordavin::fgdEntete_MouseMove(int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(y);
    if (GetToolTipOff()) return;
    const int c = fgdEntete->columnAt(int(TwipsEnPixels(x)));
    // The empty text removes the hint when the pointer moves to a column whose title cannot be
    // changed.
    fgdEntete->setToolTip(c > 9 ? QStringLiteral("Double-cliquer pour modifier le titre d'entête") : QString());
}

// Turns the text red once it differs from what was there, while the edit is still to be written to
// the grid.
void frmKordavin::txtEdit_Change() {
    QPalette p = txtEdit->palette();
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    txtEdit->setPalette(p);
}

void frmKordavin::txtEdit_GotFocus() {
    try {
        // The caret stays where the start of the editing put it (after a typed character, or
        // after the cell's text).
        Ligne_Cellule = fgdComposants->Row();
        // The edited cell is remembered because the grid's current cell may be another one by the
        // time txtEdit_LostFocus writes the text. Texte_Cellule is what Esc puts back.
        Colonne_Cellule = fgdComposants->Col();
        Texte_Cellule = fgdComposants->Text();
        QPalette p = txtEdit->palette();
        p.setColor(QPalette::Base, Qt::white);
        txtEdit->setPalette(p);
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur n°"), 2, QStringLiteral("txtEdit_GotFocus"), QStringLiteral("frmkordavin"), false);
    }
}

void frmKordavin::txtEdit_KeyDown(int keyCode, int shift) {
    try {
        // Backspace is left to the editor itself.
        if (keyCode == 8) return;
        // Esc restores the first text before the key is passed on, so whatever ends the edit
        // afterwards writes the old value.
        if (keyCode == 27) Fixer_Texte_Editeur(*txtEdit, Texte_Cellule);
        fgdComposants->setCol(Colonne_Cellule);
        TextBox_KeyDown(*fgdComposants, *txtEdit, keyCode, shift);
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur n°"), 1, QStringLiteral("txtEdit_KeyDown"), QStringLiteral("frmkordavin"), false);
    }
}

void frmKordavin::txtEdit_KeyPress(int& keyAscii) { Q_UNUSED(keyAscii); }

void frmKordavin::txtEdit_LostFocus() {
    // A hidden editor's edit has ended: its text was written, and the question its number
    // raised answered. A later loss of the focus (the window coming back from a message box)
    // writes and asks nothing again.
    if (commitEnCours_ || txtEdit->isHidden()) return;
    // Set before hide(), because hiding the editor or opening a message box can take the focus
    // away again and call this handler while it is still running.
    commitEnCours_ = true;
    try {
        Grille* g = fgdComposants;
        txtEdit->hide();
        // The cell the user has moved to is kept, to be made current again once the edited one is
        // dealt with.
        const int ligneCourante = g->Row(), colonneCourante = g->Col();
        const int r = Ligne_Cellule, c = Colonne_Cellule;
        // The lines of the text (a pasted text may have several) joined by one blank.
        const QString texte = Trim(Valeur_Editeur(*txtEdit));
        Fixer_Texte_Editeur(*txtEdit, texte);
        // The look-ups work on the edited row, whatever cell was clicked to leave it.
        g->setRow(r);
        g->setCol(c);
        // setText and setCellAlignment act on the current cell, hence the move to the edited one
        // just before.
        g->setText(texte);
        g->setCellAlignment(c == 2 ? 1 : 4);
        if (c == 2) Remplir_Composant_Base();
        Quitter_Cellule_Numero(r, c, texte);
        g->setRowHeight(r, Ajuster_Hauteur_Ligne(*this, *g, r, c));
        // The user's own cell comes back before the records are saved. Saving waits until the
        // look-ups have run, and the label is redrawn last.
        g->setRow(ligneCourante);
        g->setCol(colonneCourante);
        Enregistrer_Composants();
        RafraichirEtiquette();
    } catch (const std::exception& e) {
        Signaler(e, QStringLiteral("Erreur n°"), 1, QStringLiteral("txtEdit_LostFocus"), QStringLiteral("frmKordavin"), false);
    }
    // Also reached after a caught error. If the flag stayed set, the following edits would never
    // be written.
    commitEnCours_ = false;
}

void frmKordavin::cmdADD_Click() { Ajouter_Ligne_Composant(*fgdComposants); }

void frmKordavin::cmdRemove_Click() {
    Grille* g = fgdComposants;
    // The row is read once, before the question, and the same number then serves for the grid and
    // for the records, wherever the current row stands after the removal.
    const int r = g->Row();
    if (Message_Saisie(QStringLiteral("Voulez-vous supprimer le composant : ") + g->TextMatrix(r, 2) + QStringLiteral(" ?"), vbInformation + vbYesNo,
                       QStringLiteral("Kordavin - Suppression composants")) != vbYes)
        return;
    Retirer_Ligne_Composant(*g, r, *this);
    // The record is removed directly by its row, where the other changes of the grid go through
    // Enregistrer_Composants.
    Supprimer_Composant(r);
    RafraichirEtiquette();
    Marquer(this);
}

// Writes the numbers of the ticked notes into column 0, separated by blanks: entries 1 and 4 give
// "1 4". With nothing ticked the cell is emptied.
void frmKordavin::cmdOK_Click() {
    Grille* g = fgdComposants;
    QStringList numeros;
    for (int k = 0; k < lstNotesComposants->ListCount(); ++k)
        if (lstNotesComposants->Selected(k)) numeros << Numero_Entree_Note(lstNotesComposants->List(k));
    g->setTextMatrix(g->Row(), 0, Trim(numeros.join(u' ')));
    // Column 0 must be current for the alignment to reach the cell just filled; it stays current
    // afterwards.
    g->setCol(0);
    g->setCellAlignment(4);
    lstNotesComposants->setListIndex(-1);
    Enregistrer_Composants();
    RafraichirEtiquette();
}

void frmKordavin::cmdADDNotes_Click() { Ajout_Note_Composant(); }

void frmKordavin::cmdEraseNotes_Click() { Suppr_Notes_Composants(); }

void frmKordavin::cmdEDIT_Click() { Modif_Note_Composant(); }

// Empties the note input box; the list of notes is not touched.
void frmKordavin::cmdEffacer_Click() { txtADDtoLST->setPlainText(QString()); }

// The index is not needed, as the redraw is the same whichever box was clicked.
void frmKordavin::chkViewComposants_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}
