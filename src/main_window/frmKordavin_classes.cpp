// Hazard-class tree and statement lists of the main window.
#include "main_window/frmKordavin.h"

#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "label_render/RafraichirEtiquette.h"

#include <QCursor>
#include <QGuiApplication>

// Connects the hazard-class tree, the statement lists and their display options to the hazard
// rules and the label. Handlers that change classes or statements build a local EtiquetteFenetre
// on this window and pass it to a free function that does the work; the adapter lives for that one
// call. The option handlers keep nothing and just ask for a redraw. A reset of a list and a change
// of language do both, the redraw last.
void frmKordavin::tvwClasses_NodeCheck(int noeud) {
    // Every ticked class is applied again in node order, the clicked one withdrawn when
    // unticked; the class and group nodes follow.
    EtiquetteFenetre e(this);
    Traiter_Coche_Noeud(e, noeud);
}

void frmKordavin::lstS_Click(int index) {
    EtiquetteFenetre e(this);
    Apres_Clic_Liste(e, index);
}

void frmKordavin::lstS_ItemCheck(int index, int item) {
    EtiquetteFenetre e(this);
    Apres_Coche_Item(e, index, item);
}

// The index alone counts. The cursor goes on the viewport because in a Qt scroll area that child
// widget, not the frame round it, lies under the mouse.
void frmKordavin::lstS_MouseMove(int index, int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The lists' own pointer, distinct from the arrow.
    lstS[size_t(index)]->viewport()->setCursor(Qt::PointingHandCursor);
}

// An index outside 0 to 12 is dropped before the adapter is built. Unlike cmdReset_Click, this
// handler asks for no redraw itself.
void frmKordavin::cmdSel_Click(int index) {
    if (index < 0 || index > 12) return;
    EtiquetteFenetre e(this);
    Deselectionner_Liste(e, index);
}

void frmKordavin::cmdReset_Click(int index) {
    if (index < 0 || index > 12) return;
    EtiquetteFenetre e(this);
    Reinitialiser_Liste_Phrases(e, index);
    RafraichirEtiquette();
}

void frmKordavin::cmdValidMention_Click() {
    EtiquetteFenetre e(this);
    Valider_Mention(e);
}

// Language box 1 reloads the statement lists, and only when list 0 already has entries: a choice
// made while it is empty loads nothing. The other boxes go straight to the redraw.
void frmKordavin::cboLangue_Click(int index) {
    if (index == 1 && lstS[0]->ListCount() > 0) {
        EtiquetteFenetre e(this);
        Charger_Listes_Phrases(e);
    }
    RafraichirEtiquette();
}

void frmKordavin::optCode_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::optDispoHP_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkViewHP_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkTitreHP_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkMentions_Groupees_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkConseils_Groupes_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}
