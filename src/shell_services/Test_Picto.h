#pragma once
// The rules of the pictogram quiz, free of widgets: the pictogram codes and right answers of
// each system, the drawing of a series of six different pictograms, and the note out of 20.

#include <QString>
#include <QStringList>
#include <vector>

class QRandomGenerator;

// Pictograms of the quiz: 9 under the GHS, 10 under the old European system.
int Nombre_Pictos_Quiz(bool sgh);
// Code of pictogram k ("SGH1", "f+"...), its right answer, and the letter shown over an old
// system symbol ("" for none, and always under the GHS).
QString Code_Quiz(int k, bool sgh);
QString Reponse_Quiz(int k, bool sgh);
QString Lettre_Quiz(int k, bool sgh);
// The items of an answer list: the prompt "(Sélectionnez votre réponse)", then the answers.
QStringList Liste_Reponses_Quiz(bool sgh);

// Six different numbers of 0 to Nombre_Pictos_Quiz - 1, in drawing order.
std::vector<int> Tirer_Serie(QRandomGenerator& hasard, bool sgh);
// "3-0-7-5-1-8-" for the numbers 3, 0, 7, 5, 1, 8.
QString Texte_Serie(const std::vector<int>& serie);

// "Votre note : " & the note & " / 20": right answers out of questions, times 20, cut (not
// rounded) to one decimal, with a decimal comma. Counted in integers, so 141 of 150 gives
// exactly "18,8". No question yet: "0,0".
QString Texte_Note(int justes, int questions);
