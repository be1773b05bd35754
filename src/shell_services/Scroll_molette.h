#pragma once
// The mouse wheel over a table window's grid: while active, every wheel event over the
// grid's viewport (the header row included) that completes a notch (120 eighths of a
// degree; touchpad deltas add up) moves the grid's first visible row by one, whatever the
// number of notches the event carries; the grid's own wheel scrolling is replaced. Up stops
// at the first row; down needs more than two rows and never goes past the last row that
// still fills the view. One grid at a time: a second Activer_Molette replaces the first.

class QTableView;
class QWidget;

void Activer_Molette(QWidget* fenetre, QTableView* grille);
void Desactiver_Molette();
