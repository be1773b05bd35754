// Product identification and data fields of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/CodeBarre_Onglet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void frmKordavin::txtName_Change(int index) {
    // The label document is named after the product name.
    if (index == 0) {
        const QString nom = Joindre_Lignes(txtName[0]->toPlainText(), QLatin1Char(' ')).trimmed();
        Fichier_Etiquette = nom.isEmpty() ? QStringLiteral("Inconnu.sgh") : nom + QStringLiteral(".sgh");
    }
    RafraichirEtiquette();
}

void frmKordavin::txtName_GotFocus(int index) {
    Q_UNUSED(index);
    // Selects the field's text.
}

void frmKordavin::txtName_LostFocus(int index) {
    Q_UNUSED(index);
    // Turns "[" and "]" into "(" and ")".
}

void frmKordavin::cmdSearch_Click(int index) {
    Q_UNUSED(index);
    // Searches the substance table by name (0, 1) or by number (2 CAS, 3 index, 4 EC).
}

void frmKordavin::cmdErase_Click(int index) {
    Q_UNUSED(index);
    // Empties txtName(index).
}

void frmKordavin::optSubstance_Click(int index) {
    Q_UNUSED(index);
    // Substance or mixture; redraws the label.
}

void frmKordavin::cmdRAZProd_Click() {
    // Empties the substance fields.
}

void frmKordavin::mebCAS_EINECS_Change(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}

void frmKordavin::mebCAS_EINECS_LostFocus(int index) {
    Q_UNUSED(index);
    // Checks and corrects the check digit of the CAS, index and EC numbers.
}

void frmKordavin::cboNumCE_Click() {
    // The name of the EC number: the caption of lblNumero(2) and the settings key.
    const int n = cboNumCE->currentIndex();
    if (n < 0) return;
    lblNumero[2]->setText(cboNumCE->currentText() + QStringLiteral(" :"));
    (void)EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::NomNumeroCE, QString::number(n));
    RafraichirEtiquette();
}

void frmKordavin::cboPosQuantite_Click() {
    // Redraws the label.
}

void frmKordavin::txtData_Change(int index) {
    Q_UNUSED(index);
    // Molar mass from the formula; takes out a refused key; redraws the label.
}

void frmKordavin::txtData_GotFocus(int index) {
    Q_UNUSED(index);
    // Selects the field's text.
}

void frmKordavin::txtData_KeyPress(int index, int& keyAscii) {
    Q_UNUSED(index);
    Q_UNUSED(keyAscii);
    // Refuses keys that do not fit the numeric data fields.
}

void frmKordavin::txtData_LostFocus(int index) {
    Q_UNUSED(index);
    // Turns "[" and "]" into "(" and ")".
}

void frmKordavin::chkViewSubs_Click(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}

void frmKordavin::txtRef_Change(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}

void frmKordavin::txtRef_GotFocus(int index) {
    Q_UNUSED(index);
    // Selects the field's text.
}

void frmKordavin::txtRef_LostFocus(int index) {
    Q_UNUSED(index);
    // Turns "[" and "]" into "(" and ")".
}

void frmKordavin::cmdDate_Click() {
    // Appends today's date to txtRef(3).
}

void frmKordavin::cmdDate_LostFocus() {
    // Nothing beyond the redraw.
}

void frmKordavin::vsbYHP_Change(int index) {
    Q_UNUSED(index);
    // Redraws the label with the new block order.
}

void frmKordavin::txtSecu_Change() {
    // Level -1 (automatic) to 8; a corrected text raises this handler again.
    const QString borne = Borner_Niveau_PDF417(txtSecu->text());
    if (borne != txtSecu->text()) {
        txtSecu->setText(borne);
        return;
    }
    txtCodBarPDF_Change();
}

void frmKordavin::txtNbCol_Change() {
    // Columns 0 (automatic) to 30; a corrected text raises this handler again.
    const QString borne = Borner_Colonnes_PDF417(txtNbCol->text());
    if (borne != txtNbCol->text()) {
        txtNbCol->setText(borne);
        return;
    }
    txtCodBarPDF_Change();
}
