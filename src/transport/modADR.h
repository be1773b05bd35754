#pragma once
// The road transport table's module procedures, working on its open window (frmADR); each
// does nothing when the window is not open. The rules are in TableTransport.h and
// Traitement_Transport.h, the handlers in frmTransport.h.

#include "transport/TableTransport.h"

#include <array>

// Reads the table file into the grid (the window's load step).
void ChargerADR();
// Sorts the grid by the column chosen in its sort list.
void TrierADR();
// Deletes the entry of the grid's current row after a question; reponse receives vbYes or
// vbNo (vbNo also when the entry could not be deleted).
void SupprimerADR(int& reponse);
// The global replace with the settings of the window's frame.
void RemplacerADR();
// Saves the entry of the fields; the record of the loaded texts is refreshed after a save.
// True when saved or nothing to save.
bool EnregistrerADR(std::array<QString, kChampsTransport>& Anciennes_Valeurs);
