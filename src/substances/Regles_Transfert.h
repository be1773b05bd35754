#pragma once
// The rules that turn the codes of a substance (from its record in the table or from the
// substance window's fields) into the label's state, shared by both transfers: where each
// pictogram goes and which caption it gets, which statement list a code belongs to, which
// node of the class tree a class code ticks, which item of the EUH list an EUH code ticks,
// how a classification text is cut into codes and how a range value is split. No widget.
//
// The four fixed tables are in Tables_Transfert.cpp.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// ---- The fixed tables

// A GHS pictogram code: "sgh" in any case, then anything; the other codes are old EU symbols.
inline bool Est_Code_SGH(const QString& code) { return code.left(3).compare(QLatin1String("sgh"), Qt::CaseInsensitive) == 0; }

// Caption of a pictogram place for a code: "sgh1".."sgh9" (any case) give the GHS captions
// ("Explosif" ... "Polluant"); any other code is an old EU symbol whose caption is chosen by
// its first letter ("e", "o", "f"/"f+", "t"/"t+", "x"/"xn", "c", "n"). No caption (nullopt)
// for "sgh" followed by anything but 1 to 9, for "io", "bi", an empty code or another letter.
std::optional<QString> Libelle_Pictogramme_Transfert(const QString& code);

// The statement list 0..12 of a statement code, by its first characters (any case): h2 7,
// h3 8, h4 9, eu 10, p1..p5 2..6, r 11 (12 with "/"), s 0 (1 with "/"); -1 for none.
int Liste_Code_Phrase(const QString& code);

// The class-tree node that a class code ticks (compared exactly), 0 for none. The 92 codes
// of the CLP classes the transfers carry; "Aquatic Acute 2" and "Aquatic Acute 3" are not
// among them.
int Noeud_Classe_Transfert(const QString& code);
struct ClasseTransfert {
    const char* code;
    int noeud;
};
// The table itself, in tree order.
const std::array<ClasseTransfert, 92>& Classes_Transfert();

// The EUH codes in the order of the items of the EUH list lstS(10).
const std::array<const char*, 26>& Codes_EUH_Transfert();
// Item of lstS(10) of an EUH code (compared exactly), -1 for none.
int Position_EUH(const QString& code);

// ---- The rules

// The codes of a text separated by blanks, each trimmed, empty ones left out.
QStringList Codes_Separes(const QString& texte);

// Which end of each kind the places are filled from: the copy of a stored record fills EU
// places 0, 1 ... and GHS places 6, 7 ...; the transfer from the substance window fills EU
// places 5, 4 ... and GHS places 11, 10 ...
enum class SensPlacement { Croissant, Decroissant };

// The twelve pictogram places of a "Picto" text. Each place gets a code ("" for empty) and,
// where `libelles` holds one, the caption its caption box receives; nullopt leaves that box
// as it was.
struct PlacesPictogrammes {
    std::array<QString, 12> codes;
    std::array<std::optional<QString>, 12> libelles;
    // The codes of the text that end in no place showing a picture: a "sgh" code without a
    // known number ("SGH02", "sgh2;sgh7"), an EU code whose first two characters name no
    // symbol ("GHS02;GHS07" gives "gh"), a symbol without a caption replaced by the next EU
    // code ("io e": "io"), a code whose kind has no free place left. In the text's order.
    QStringList perdus;
};
// Codes are read one by one. "sgh1".."sgh9" (any case) take the next free GHS place (6..11)
// in lower case; any other code takes the next free EU place (0..5) as its first two
// characters in lower case, and only a code that has a caption moves on to the next place,
// so that an "io" or "bi" is replaced by a following EU code. A code whose kind has no free
// place left is ignored, as is a "sgh" code without a known number.
PlacesPictogrammes Placer_Pictogrammes(const QString& texte, SensPlacement sens);

// Whether a "Picto" code, on its own, is a pictogram the transfers put on the label: "sgh1" to
// "sgh9", or an old EU symbol whose first two characters are a symbol of the EU palette ("Xi",
// "F+", "E", "IO"), letter case aside.
bool Pictogramme_Lisible(const QString& code);

// The form of "Danger", "Prudence" and "Picto" values that the look-ups read, in one sentence
// for the messages that name values they cannot read.
QString Forme_Lue_Par_La_Recherche();

// The items of a classification text ("Flam. Liq. 2; Eye Irrit. 2; EUH066"), each trimmed,
// cleared of one final ";" and trimmed again; empty items left out.
QStringList Classes_Nettoyees(const QString& texte);

// The items of a classification text that tick nothing: neither a class of the tree nor an
// EUH statement of the EUH list ("Acute Tox. 3" without its route, a misspelt code). A copy
// names them to the user rather than letting a class vanish from the label unseen.
QStringList Classes_Inconnues(const QString& texte);

// The class-tree nodes a classification text ticks, in its order (codes that tick no node
// left out).
std::vector<int> Noeuds_Classification(const QString& texte);

// The ticked category nodes (`cochees`) that stay ticked when a record of this classification
// is copied onto the label: those it does not tick itself and that the copy's tick pass does
// not replace (the categories its last class excludes, Categories_Exclues). In the order given.
std::vector<int> Classes_Restantes(const std::vector<int>& cochees, const QString& classification);

// The question a look-up asks, before copying the record `nom`, when classes stay ticked,
// components stay listed, identification numbers stay in their boxes or hazard statements
// are selected that the record does not give
// (the classes by the codes the tree shows, the components by their names, the statements by
// their codes; 20 of each named, the rest counted): "Oui" keeps them, "Non" removes them from
// the label.
// The identification numbers (`numeros`: the box's name and the number, "N° ONU 1170") are
// those of the label's number boxes the record holds no value for.
// The risk phrases (`risques`, R) and the precautionary statements and safety phrases
// (`conseils`, P and S) ticked that the record does not give are named the same way.
// The statements ticked whose wording the user typed (`reformulees`, by their codes) are named
// on a line of their own, which says what "Non" does with them: their wording goes, and those
// the record gives come back with their own text.
QString Question_Reste_Autre_Produit(const QString& nom, const QStringList& classes, const QStringList& composants,
                                     const QStringList& mentions = {}, const QStringList& numeros = {},
                                     const QStringList& risques = {}, const QStringList& conseils = {},
                                     const QStringList& reformulees = {});

// The hazard statements (H and EUH codes, in capitals) that the classes of a classification
// text put on the label themselves when their nodes are ticked. The transfers leave these
// codes of the record's statement list to the classes, which combine the acute-toxicity
// statements ("H301+H311+H331"): ticked beforehand on their own they would stay on the label
// beside their combination.
QStringList Phrases_Des_Classes(const QString& classification);
// The class codes of a classification text that tick a node of the class tree, in its order.
QStringList Classes_Cochables(const QString& classification);
// The same for class codes as the class table writes them (codes of no class left out).
QStringList Phrases_Des_Codes_Classes(const QStringList& classes);
// The precautionary statements (P codes, in capitals, combined ones whole: "P303+P361+P353")
// that these classes put on the label when their nodes are ticked.
QStringList Conseils_Des_Codes_Classes(const QStringList& classes);
// Whether a statement item's code ("H225", "H301+H311+H331", "H360Df") is one the classes put
// on the label: each of its parts, split at "+", begins with one of their codes (`desClasses`,
// in capitals). The class pass combines the acute-toxicity statements of its routes and keeps
// the variant of H360/H361 the user chose, so a combination or a variant goes with its classes.
bool Mention_Des_Classes(const QString& code, const QStringList& desClasses);

// A range value of the table (lower bound, Chr(160), upper bound): the text before the first
// Chr(160), and the trimmed text after it; without Chr(160) the value and "".
std::pair<QString, QString> Separer_Intervalle_Table(const QString& valeur);
// A range typed in the substance window: split at the first blank, or else at the first
// Chr(160); both parts trimmed. Without either the trimmed text and "".
std::pair<QString, QString> Separer_Intervalle_Saisie(const QString& texte);

// ---- Saving the label's substance

// The "Picto" value of the twelve places: EU codes with their first letter in capitals
// ("Xn", "F+"), GHS codes in capitals, joined by one blank, places 0 to 11 in order.
QString Picto_Des_Places(const std::array<QString, 12>& places);
// The code of a statement item's text: the text up to its first blank, trimmed.
QString Code_Item_Phrase(const QString& texte);
// The class code of a ticked class node's text: the text before its Chr(160), trimmed, for
// every class node, those without a hazard statement too ("Expl. 1.6", "Ozone"); "" for a
// group node.
QString Code_Noeud_Enregistre(const QString& texte);
// The "ClasseSGH" value: class codes then EUH codes joined by "; ".
QString Classes_Enregistrees(const QStringList& classes, const QStringList& euh);
