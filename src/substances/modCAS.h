#pragma once
// Transfers from the substance table onto the label being edited in the main window.

// Puts the substance shown in the substance window's entry fields onto the label (numbers,
// physical data, pictograms, statements, classes), redraws the label and closes the
// substance window. Does nothing when the window's name box is empty.
void Transfert_Substance();
