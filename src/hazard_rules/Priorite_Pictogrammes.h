#pragma once
// Precedence between the pictograms of a label (CLP Article 26) and between the old EU danger
// symbols (Directive 67/548/EEC, Annex VI).
//
// `PrioritePictogrammes` runs after a pictogram or symbol has been put into one place of
// `Pictogrammes` (Etat.h). It compares it with the other places of the same system (0 to 5 old
// EU symbols, 6 to 11 GHS pictograms) and, where one of them makes the other optional, asks
// the user through the dialog seam (MsgBox, Yes/No) whether the optional one stays; a No
// empties its place. Where CLP forbids the pair (GHS07 beside GHS06) the exclamation mark is
// removed without a question. The answers are not remembered from one user action to the next;
// within one action (a tick in the class tree applies every ticked class again, a conversion
// ticks many classes) a `SessionPriorite` keeps them, so that the same question is asked once
// and its answer holds for the whole action.

#include <QString>
#include <functional>

class EtiquetteClasses;

struct ContextePriorite {
    // True while the category of that class code ("Skin Irrit. 2", "Resp. Sens. 1") is ticked
    // in the class tree. Without it no category counts as ticked.
    std::function<bool(const QString& codeClasse)> classeCochee;
    // Called with false before each question and with true after it: the window hides its
    // floating label window meanwhile (when that window is shown).
    std::function<void(bool visible)> fenetresFlottantes;
};

// place: 0..11, the place of `Pictogrammes` that has just been filled. May empty that place
// (the new pictogram is refused) and other places of the same system. Codes are compared
// without letter case; "vrai" and "faux" are no pictograms and empty the place.
void PrioritePictogrammes(int place, const ContextePriorite& contexte = {});

// The same rules for a pictogram or symbol code that has no place yet (the six places of its
// system are full): they may empty other places of its system, as they would beside it.
// False when they refuse the code itself.
bool Priorite_Hors_Place(const QString& code, const ContextePriorite& contexte);

// While one is alive (they nest), each answer is kept and the same question gets the same
// answer without being asked again; the answers are forgotten when the outermost one ends.
class SessionPriorite {
public:
    SessionPriorite();
    ~SessionPriorite();
    SessionPriorite(const SessionPriorite&) = delete;
    SessionPriorite& operator=(const SessionPriorite&) = delete;
};

// The context of a label: the ticks of its class tree and its floating windows.
ContextePriorite Contexte_Priorite(EtiquetteClasses& etiquette);
