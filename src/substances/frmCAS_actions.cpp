// The substance window: save, clear, new substance, copy onto the label, delete, pickers.
#include "substances/frmCAS.h"

#include "hazard_rules/frmClasseSGH.h"
#include "hazard_rules/frmPictoCAS.h"
#include "document/Etiquettes_chimie.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/frmSuppr.h"
#include "substances/modCAS.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

void frmCAS::cmdOK_Click() { Enregistrer_Ligne_Substance(); }

void frmCAS::cmdRAZ_Click() {
    Effacer_Champs_Substance();
    Fiche_Montree.clear();
    ligneCherchee_ = false;
    Saisie_Oubliee();
}

void frmCAS::cmdADD_Click() {
    const QString s = txtSub->text();
    txtName[0]->setText(s.left(1).toUpper() + s.mid(1).toLower());
    mebAjout[0]->setFocus();
    mebAjout_GotFocus(0);
}

void frmCAS::cmdCopy_Click() {
    // What is copied is the highlighted row: a search moves the highlight and leaves the fields
    // on the record clicked before (or empty, in a window just opened, its row highlighted), so
    // that row is shown in the fields first. Fields the user typed into since are what the user
    // works on, and fields emptied ("Effacer") and searched in by nobody since hold no record:
    // they stay as they stand.
    const int r = fgdCAS->Row();
    if (!Saisie_En_Cours() && (!Fiche_Montree.isEmpty() || ligneCherchee_) && r >= 1 && r < fgdCAS->Rows() &&
        !fgdCAS->TextMatrix(r, 0).trimmed().isEmpty() && !Ligne_De_La_Fiche(r, false))
        Afficher_Ligne(false);
    // Nothing to copy without a name: the label is left as it is.
    if (txtName[0]->text().trimmed().isEmpty()) return;
    // The label is emptied first: its unsaved changes are offered a save, as "Nouveau" offers.
    if (!Sauvegarde_Demandee(true)) return;
    New_Etiquette();
    copieEnCours_ = true;
    Transfert_Substance();
    copieEnCours_ = false;
}

void frmCAS::cmdKill_Click() {
    if (fgdCAS->TextMatrix(fgdCAS->Row(), 0).isEmpty()) return;
    frmSuppr dialogue(this);
    dialogue.exec();
}

void frmCAS::cmdClasseSGH_Click() {
    QString classes = txtSGH[3]->text();
    Choisir_Classes_SGH(classes, this);
    txtSGH[3]->setText(classes);
}

void frmCAS::cmdSelPictoCAS_Click() {
    QString liste = txtSGH[2]->text();
    if (Selection_Pictogrammes(liste, this)) txtSGH[2]->setText(liste);
}

void frmCAS::cmdCopyName_Click() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(txtName[0]->text().trimmed());
}

void frmCAS::cmdPasteName_Click() {
    // The clipboard's text as the box's own paste takes it: what cannot be stored kept out, told.
    if (QClipboard* c = QGuiApplication::clipboard()) txtName[0]->setText(Texte_Colle_Stockable(txtName[0], c->text()));
}
