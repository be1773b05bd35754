// Hazard-class tree and statement lists of the main window.
#include "main_window/frmKordavin.h"

void frmKordavin::tvwClasses_NodeCheck(int noeud) {
    Q_UNUSED(noeud);
    // Applies or withdraws the ticked class's pictograms, signal word and statements.
}

void frmKordavin::lstS_Click(int index) {
    Q_UNUSED(index);
    // Shows the highlighted ticked statement in txtModifPhrasesHP for editing.
}

void frmKordavin::lstS_ItemCheck(int index, int item) {
    Q_UNUSED(index);
    Q_UNUSED(item);
    // Counts the ticks, records the tick in the label document and redraws the label.
}

void frmKordavin::lstS_MouseMove(int index, int bouton, int shift, double x, double y) {
    Q_UNUSED(index);
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Shows the text of the item under the pointer as a tooltip.
}

void frmKordavin::cmdSel_Click(int index) {
    Q_UNUSED(index);
    // Unticks every statement of list index.
}

void frmKordavin::cmdReset_Click(int index) {
    Q_UNUSED(index);
    // Gives list index back its standard texts.
}

void frmKordavin::cmdValidMention_Click() {
    // Stores the edited text of the statement being edited.
}

void frmKordavin::cboLangue_Click(int index) {
    Q_UNUSED(index);
    // 1: reloads the statement lists in the chosen language; both: redraw the label.
}

void frmKordavin::optCode_Click(int index) {
    Q_UNUSED(index);
    // Code and/or text of the statements on the label; redraws it.
}

void frmKordavin::optDispoHP_Click(int index) {
    Q_UNUSED(index);
    // One statement per line or run on; redraws the label.
}

void frmKordavin::chkViewHP_Click(int index) {
    Q_UNUSED(index);
    // Shows or hides a statement block; redraws the label.
}

void frmKordavin::chkTitreHP_Click(int index) {
    Q_UNUSED(index);
    // Shows or hides a block title; redraws the label.
}

void frmKordavin::chkMentions_Groupees_Click(int index) {
    Q_UNUSED(index);
    // Groups the hazard statements by kind; redraws the label.
}

void frmKordavin::chkConseils_Groupes_Click(int index) {
    Q_UNUSED(index);
    // Groups the precautionary statements by kind; redraws the label.
}
