#pragma once
// Conversion of an old EU classification (ticked risk phrases and danger symbols) into CLP
// classes, following the conversion table of CLP Annex VII (table 1.1).
//
// For every ticked risk phrase of lists 11 (single phrases) and 12 (combined phrases) the
// conversion ticks the supplemental EUH statement that replaces it (list 10) and the CLP
// categories that the phrase converts to. Most phrases convert only when their danger symbol
// is on the label (places 0 to 5 of `Pictogrammes`); where the phrase alone does not fix the
// category, the user is asked (physical state, category). Ticking a category goes through the
// class tree's own handling, so each brings its pictograms, signal word and statements.

#include <QString>
#include <QStringList>

class EtiquetteClasses;

// What the conversion reads and changes of the label; the main window implements it.
class CibleConversion {
public:
    virtual ~CibleConversion() = default;
    // Switches the label to the GHS system (the toolbar's handler), empties the last answer of
    // the question dialog and gives the focus to the class tree.
    virtual void debutConversion() = 0;
    // Ticks of the statement lists (lstS): lists 11 and 12 are read, list 10 is ticked.
    virtual bool itemCoche(int liste, int item) const = 0;
    virtual void cocherItem(int liste, int item) = 0;
    // Ticks the category node of that class code and applies it (Cocher_Classe).
    virtual void cocherClasse(const QString& code) = 0;
    // Asks one question in the question dialog; returns the caption of the option chosen.
    virtual QString question(const QString& texte, const QStringList& options) = 0;
    // Sets suffix 0 (H350), 1 (H360) or 2 (H361) of Suffixes_H350_H360_H361.
    virtual void fixerSuffixe(int index, const QString& suffixe) = 0;
    // At the end, once: the ticked phrases that the conversion could not take, each with its
    // reason (a danger symbol missing from the label, no CLP class for it), in one message.
    virtual void signalerNonConverties(const QStringList& /*phrases*/) {}
};

// True when one of the places 0 to 5 of `Pictogrammes` holds that symbol code; letter case
// does not count ("xn", "Xn" and "XN" are the same symbol).
bool Symbole_Present(const QString& code);

// Converts one ticked phrase of list 11 (its EUH statement is ticked by the caller) or of
// list 12 (its EUH statement included).
void Convertir_Phrase_R(CibleConversion& cible, int item);
void Convertir_Phrases_R_Combinees(CibleConversion& cible, int item);

// The whole conversion: GHS system, then every ticked item of list 11 (EUH statement first,
// then the phrase), then every ticked item of list 12. A failure while one phrase is converted
// ends that phrase only. A ticked phrase that ticks nothing and asks nothing is named at the
// end (signalerNonConverties), with the danger symbol it lacks or as having no CLP class.
void Conversion_Annexe_VII(CibleConversion& cible);

// The conversion on a label: lists and class tree of the label, the question dialog of the
// physical state, the suffixes of H350, H360 and H361.
void Conversion_Annexe_VII(EtiquetteClasses& etiquette);
