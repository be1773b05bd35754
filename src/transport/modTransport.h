#pragma once
// The module procedures of the three tables (modADR, modIMDG, modIATA), each working on the
// open window of its table and doing nothing when that window is not open:
// - Charger<T>: reads the table file into the grid (the window's load step);
// - Trier<T>: sorts the grid by the column chosen in its sort list;
// - Supprimer<T>(reponse): deletes the entry of the grid's current row after a question;
//   reponse receives vbYes, or vbNo (also when the entry could not be deleted);
// - Remplacer<T>: the global replace with the settings of the window's frame;
// - Enregistrer<T>(Anciennes_Valeurs): saves the entry of the fields and refreshes the record
//   of loaded texts; true when saved or nothing to save.
// The rules are in TableTransport.h and Traitement_Transport.h, the handlers in frmTransport.h.

#include "transport/TableTransport.h"

#include <array>

class QObject;

using ValeursChamps = std::array<QString, kChampsTransport>;

// modADR
void ChargerADR();
void TrierADR();
void SupprimerADR(int& reponse);
void RemplacerADR();
bool EnregistrerADR(ValeursChamps& Anciennes_Valeurs);

// modIMDG
void ChargerIMDG();
void TrierIMDG();
void SupprimerIMDG(int& reponse);
void RemplacerIMDG();
bool EnregistrerIMDG(ValeursChamps& Anciennes_Valeurs);

// modIATA
void ChargerIATA();
void TrierIATA();
void SupprimerIATA(int& reponse);
void RemplacerIATA();
bool EnregistrerIATA(ValeursChamps& Anciennes_Valeurs);

// Tells the message of a damaged or cut table file (Message_Degats_Transport), titled
// kTitreTableEndommagee, once per file for one reader: `lecteur` is the window or the editor
// that reads the table, and remembers for as long as it lives which files it told. Nothing
// for an empty message.
void Signaler_Degats_Transport(ModeTransport mode, const QString& message, QObject* lecteur);
// Whether `lecteur` has told the damage of that mode's table already.
bool Degats_Transport_Signales(ModeTransport mode, const QObject* lecteur);
