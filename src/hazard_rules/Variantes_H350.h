#pragma once
// The variants of H350 (H350i), H360 (F, D, FD, Fd, Df) and H361 (f, d, fd): when one of
// these statements is ticked in the health-hazard list (list 8, items 20, 22, 23) and no
// variant has been chosen, the user is asked which one applies.

#include <QString>
#include <QStringList>
#include <array>

class EtiquetteClasses;

// The chosen variant letters of H350 (0), H360 (1) and H361 (2); "" when none. The label
// appends them to the statement code; the label document keeps them.
extern std::array<QString, 3> Suffixes_H350_H360_H361;
// True once the user answered that H350 applies without the inhalation variant: the question
// is not asked again until H350 is unticked or the label is emptied.
extern bool H350_Sans_Variante;

// The caption of the option last validated in the physical-state question.
extern QString Reponse_Etat_Physique;

// Asks, for list 8 only, the variant of each of H350, H360 and H361 that is ticked without
// one (in this order), and keeps the answers.
void Preciser_H350_H360_H361(EtiquetteClasses& etiquette, int liste);
// Forgets the variant of item 20, 22 or 23 of list 8 (the statement was unticked).
void Oublier_Variante(int item);
// Forgets every variant (label emptied, GHS part cleared).
void Reinitialiser_Variantes();

// The variants in the label document, section "DangerConseil": keys "Danger SGH additionnel 0"
// to "Danger SGH additionnel 2" (the letters) and "Danger SGH additionnel sans variante" = "1"
// while plain H350 was chosen (a key that older readers ignore). Reading them before the
// statement ticks are restored keeps the question from coming back. False when the document
// could not be written.
[[nodiscard]] bool Ecrire_Variantes(const QString& document);
void Lire_Variantes(const QString& document);

// The option captions of the three questions, as offered.
QStringList Options_H350();
QStringList Options_H360();
QStringList Options_H361();
