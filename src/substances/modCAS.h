#pragma once
// Transfers between the substance table and the label being edited in the main window.
//
// Both transfers onto the label (the copy of a record found by a look-up, the transfer from
// the substance window's fields) follow the same rules (Regles_Transfert.h): the physical
// data and numbers go into their boxes, the pictogram places are refilled, every statement
// list is unticked and the substance's statements ticked, its classes ticked in the class tree
// in one tick pass (the tree's handling applies each class's pictograms, signal word and
// statements), the pictogram precedence rules run with each question asked once, the other
// names of the same CAS number are added and the label is redrawn.

#include <QString>
#include <vector>

struct SubstanceTrouvee;

// How the record was found: by its name (the product name stays as typed and the tabs of the
// statements and classes are shown while they are filled) or by a number (the product name
// has already received the stored name).
enum class VarianteRecherche { ParNom, ParNumero };

// Writes a substance's name into the product name box. A name longer than the box accepts
// (kLongueurMaxLigne) is cut there, as opening a label file would cut it, and the user is
// told: the label then saves the name it shows. The table keeps the whole name.
void Ecrire_Nom_Produit(const QString& nom);

// What the label holds that a record found by a look-up does not give, and what the user
// answered about it: the classes ticked in the class tree that stay ticked after the copy
// (Classes_Restantes; the copy unselects every statement and refills the pictogram places, but
// its tick pass applies every ticked class again), the components listed (the rows of the
// components grid that have a name), and the hazard statements selected (lists 7 to 10, H and
// EUH) that the copy would drop: neither the record ticks them ("Danger", the EUH codes of
// "ClasseSGH") nor a class ticked before or given by the record carries them
// (Mention_Des_Classes): those selected by hand or by the previous record alone. A statement of
// a class the record replaces goes with that class. The identification numbers (CAS, index, EC,
// Colour Index, REACH, UN, RTECS) the label prints and the record has none of: the copy writes
// only the numbers the record holds, so these would name another product on the label. The
// risk phrases (lists 11 and 12) and the precautionary statements and safety phrases (lists 0
// to 6) selected that the copy would drop likewise: the record does not give them, and for the
// precautionary statements no class ticked before or given by the record carries them. Every
// selected statement whose wording the user typed (Texte_Item_Modifie), given by the record or
// not: the record gives none. Each statement is known by its item's code (Code_Item_Liste),
// never by the first word of its text.
struct MentionGardee {
    int liste = 0, item = 0;
    QString code;
};
struct ResteAutreProduit {
    std::vector<int> classes;     // category nodes, in tree order
    std::vector<int> composants;  // rows of the main window's components grid, in order
    std::vector<MentionGardee> mentions;  // in list and item order
    std::vector<MentionGardee> risques;   // R phrases, in list and item order
    std::vector<MentionGardee> conseils;  // P statements and S phrases, in list and item order
    std::vector<MentionGardee> reformulees;  // statements worded by the user, in list and item order
    std::vector<int> numeros;     // number boxes (mebCAS_EINECS) printing a number the record has no value for
    bool garder = false;          // the user's "Oui"
    bool vide() const {
        return classes.empty() && composants.empty() && mentions.empty() && risques.empty() && conseils.empty() && numeros.empty() &&
               reformulees.empty();
    }
};
ResteAutreProduit Reste_Autre_Produit(const SubstanceTrouvee& fiche);

// Asked by the look-ups after the user's "Oui" to copying the record and before the copy, under
// the look-up's title: when something stays (Reste_Autre_Produit), it is named once and the
// user asked whether it stays on the label (the floating label window hidden meanwhile).
// Returns what stays, `garder` set on "Oui": the copy then keeps the classes and components
// (as it always did), with the variants of H350, H360 and H361 they had, and selects the
// statements again; on "Non" it removes all of it, the numbers emptied and the user's wordings
// dropped (Oublier_Texte_Item). Nothing when nothing stays.
ResteAutreProduit Demander_Reste_Autre_Produit(const SubstanceTrouvee& fiche, const QString& titre);

// Copies a record of the table onto the label. Without `reste.garder`, the classes and
// components of `reste` are taken off first: each class unticked as the user's untick does (its
// pictograms, signal word and statements withdrawn), the components removed from the grid and
// from the working document as the grid's deletion does. With it, the statements of `reste`
// are selected again after the record's, each as the user's tick selects it (the working
// document notes it). All in the copy's one write of the working document.
void Recopier_Fiche_Substance(const SubstanceTrouvee& fiche, VarianteRecherche variante, const ResteAutreProduit& reste = {});

// Puts the substance shown in the substance window's entry fields onto the label (numbers,
// physical data, pictograms, statements, classes), redraws the label and closes the
// substance window. Does nothing when the window's name box is empty.
void Transfert_Substance();

// Stores the label's substance (name, numbers, physical data, pictograms, ticked statements,
// ticked classes and EUH statements) as one section of the substance table, in one atomic
// write; asks first when a section of that name exists (letter case ignored), and refuses
// with a message, nothing written, when several do (the write would go into the first). The success
// message comes only after the write; on failure a message says why and the table is left as
// it was. True when the substance was written.
bool Enregistrer_Substance();
