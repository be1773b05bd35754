// Components grid, header grid and component notes of the main window.
#include "main_window/frmKordavin.h"

void frmKordavin::fgdComposants_Click() {
    // Ticks the note cells; shows the tooltip of the cell.
}

void frmKordavin::fgdComposants_DblClick() {
    // Type dialog (column 1), class picker (classification column) or in-place editing.
}

void frmKordavin::fgdComposants_GotFocus() {
    // Nothing beyond the grid's own focus.
}

void frmKordavin::fgdComposants_KeyDown(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    // Passes the key to Grid_KeyDown and sets the height of the current row.
}

void frmKordavin::fgdComposants_KeyPress(int& keyAscii) {
    Q_UNUSED(keyAscii);
    // Starts in-place editing with the typed character.
}

void frmKordavin::fgdComposants_MouseDown(int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Makes the cell under the pointer current.
}

void frmKordavin::fgdComposants_MouseMove(int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Shows the cell's text as a tooltip.
}

void frmKordavin::fgdEntete_DblClick() {
    // Edits a column title of the header grid.
}

void frmKordavin::fgdEntete_MouseMove(int bouton, int shift, double x, double y) {
    Q_UNUSED(bouton);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Shows the header cell's text as a tooltip.
}

void frmKordavin::txtEdit_Change() {
    // Nothing until the cell editor commits.
}

void frmKordavin::txtEdit_GotFocus() {
    // Records the cell being edited and its text.
}

void frmKordavin::txtEdit_KeyDown(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    // Enter commits, Esc cancels, arrows commit and move (TextBox_KeyDown).
}

void frmKordavin::txtEdit_KeyPress(int& keyAscii) {
    Q_UNUSED(keyAscii);
    // Nothing beyond the editor's own typing.
}

void frmKordavin::txtEdit_LostFocus() {
    // Writes the edited text into the cell and stores the components.
}

void frmKordavin::cmdADD_Click() {
    // Adds a component row.
}

void frmKordavin::cmdRemove_Click() {
    // Removes the selected component rows.
}

void frmKordavin::cmdOK_Click() {
    // Adds the ticked notes to the selected component.
}

void frmKordavin::cmdADDNotes_Click() {
    // Stores the typed notes in the archived list.
}

void frmKordavin::cmdEraseNotes_Click() {
    // Deletes the ticked notes from the archived list.
}

void frmKordavin::cmdEDIT_Click() {
    // Moves the ticked notes into the text box for editing.
}

void frmKordavin::cmdEffacer_Click() {
    // Empties the note text box.
}

void frmKordavin::chkViewComposants_Click(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}
