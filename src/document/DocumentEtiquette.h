#pragma once
// The working document of the open label: one label file in the program's temporary folder.
// While a label is edited, every reader and writer of "the label document" (statement ticks
// and user texts, components, the data-sheet section, the drawing, the saving) uses this
// file, never the file the label was opened from or will be saved to. Opening a label copies
// the chosen file into it; a new or emptied label starts from an empty one; saving writes the
// label's values into it and then copies it, atomically, over the destination. The file
// format is that of every label file.

#include <QString>
#include <QStringList>

#include <functional>

// Path of the working document (the file need not exist: a missing file reads as empty).
QString Chemin_Document_Etiquette();

// Empties the working document (a new or emptied label): the file is removed. When it cannot
// be, it stays where it is and the working document takes another name in the temporary
// folder, which no file holds: the working document is empty in every case, and nothing of the
// previous label reaches the next. False in that case, `raison` naming the file left behind
// and why it could not be removed.
bool Vider_Document_Etiquette(QString* raison = nullptr);

// What the user is told when the working document cannot be written: the program's temporary
// folder named, with `detail` (why, when known), and the label file cleared of blame.
QString Raison_Document_Non_Ecrit(QString detail = QString());

// Why a label file was not replaced by a working document that another program changed.
QString Raison_Document_Altere();

// Largest label file that is opened, in bytes; a larger file is refused.
constexpr qint64 kTailleMaxDocument = 8 * 1024 * 1024;

// The sections of a label file that the saving writes, in writer order.
QStringList Sections_Etiquette();

// Whether a file can be opened as a label, without reading it into the label. Refused (false,
// `raison` says why) for a missing or unreadable file, a folder, a file larger than
// kTailleMaxDocument (EtatFichierEtiquette::Illisible), or a file that is no label file: NUL
// bytes (bytes that are not UTF-8 in a UTF-8 file read as NUL), or none of the label's
// sections, as an empty or one-line file (EtatFichierEtiquette::PasUneEtiquette). The other
// control characters that cannot be stored (a form feed an earlier version saved) do not
// refuse the file: the loading leaves them out of their values.
enum class EtatFichierEtiquette { Lisible, Illisible, PasUneEtiquette };
EtatFichierEtiquette Examiner_Fichier_Etiquette(const QString& source, QString& raison);

// Copies a label file into the working document. Refused as Examiner_Fichier_Etiquette
// refuses (false, `raison` says why, the working document unchanged); a working document that
// cannot be written is told as Raison_Document_Non_Ecrit says.
bool Charger_Document_Etiquette(const QString& source, QString& raison);

// The label's sections (Sections_Etiquette) that the working document lacks: a truncated or
// damaged file.
QStringList Sections_Absentes_Document_Etiquette();

// Copies the working document over `destination` through a temporary file renamed over it:
// the destination is either the complete new file or left as it was. Refused for a read-only
// destination, and when the working document is not what the program last wrote there
// (another program changed, cut, emptied or removed it): the destination is then kept from
// every later copy until the working document is made anew (Refaire_Document_Etiquette), or
// the label is opened, emptied or copied to another file. False with `raison` on failure.
// Every copy of the working document over a file goes through here.
bool Copier_Document_Etiquette(const QString& destination, QString& raison);

// After a failed save to `destination`: true when the working document was found altered and
// not made anew since (the destination is then kept as Copier_Document_Etiquette keeps it).
bool Document_Etiquette_Altere(const QString& destination);

// Makes the working document anew after it was found altered: the file the label came from,
// when it reads as a label, else nothing; then `ecrireEtiquette` writes the label on screen
// into it. An old working document that cannot be removed (a folder in its place) stays where
// it is, `reste` naming it and why, and the new one takes another name: that is no failure.
// Once all of it is written the working document is the program's own again, and the label
// file takes it at the next save. False with `raison` when it could not be written; the label
// file then stays kept from the copy.
bool Refaire_Document_Etiquette(const std::function<bool()>& ecrireEtiquette, QString* raison, QString* reste = nullptr);

// Which working document the open label has: the number changes whenever the document is
// emptied, loaded from a file or made anew, never when the program writes into it. A window
// that remembers what it wrote into the working document compares it to know whether that
// document is still the one it wrote into.
unsigned Numero_Document_Etiquette();

// The lines of the file last loaded into the working document whose control characters (all
// but tab, CR and LF, and DEL; never NUL, which refuses the file) were left out of their
// values, each as "la ligne 97 (partie [FDS], clé « Sec7_1 ») : 1 caractère retiré"; empty
// when none, and after the working document is emptied.
QStringList Caracteres_Retires_Document_Etiquette();

// The lines of the file last loaded into the working document that a profile file's reader
// would pass over without a word, each as "ligne 57 : ...": a section header that lost its
// "]" (read as the header it was, "[FDS" as "[FDS]", the working document holding it mended, so
// that its keys stay its own and a save writes the header whole instead of adding a second
// one), and a line that is neither a header nor a key with its "=" (the end of a line cut in
// two: passed over, and left out of the working document, so that no save writes it again).
// The last line of a file cut short is told by Document_Etiquette_Coupe (left out too when it
// holds no value).
// Empty when none, and after the working document is emptied.
QStringList Lignes_Abimees_Document_Etiquette();
// Whether one of them was a header mended in the working document.
bool Entete_Repare_Document_Etiquette();

// Whether the file last loaded into the working document looked cut short (its last line
// without its end, or cut inside a key); `section`: the section where it stops.
bool Document_Etiquette_Coupe(QString* section = nullptr);

// The data sheet of a label file follows that file. A file's "sheet" is what the label's save
// does not write: its section "FDS", the product's own exposure-limit rows ("Pays" & k of
// "Substance") and every section that is not one of the label's (Sections_Etiquette, and the
// components' "Composant" & n, which the components grid writes with their own rows). The
// working document carries one sheet, that of one file: the file the label was opened from or
// last saved to (the data-sheet editor saves as it opens), none for a new label.
//
// At every save into `destination` (Decision_Fiche, then Accorder_Fiche):
// - the carried sheet is the destination's own: it goes there, with what was typed for it;
// - else, a Save command giving the label a new name (`precedent`: the previous document, ""
//   for any other save) while the working document still carries that previous document's
//   sheet: it goes under the new name (the copy of the previous document, its section 15
//   choices "TMP" and "ICPE" included), replacing the destination's own; the data-sheet
//   editor writes into the new product's record of the substance table only the choices the
//   user changes there, never those the copy brought;
// - else, an unnamed label's sheet (a new label, or one saved only as "Inconnu.sgh") goes
//   with the name it is then given, when the destination holds no sheet of its own;
// - otherwise the destination keeps its own sheet (none when it does not exist yet), and the
//   working document takes it in place of the carried one: the editor then shows the sheet of
//   the file named after the label, and no other product's sheet or choices reach it.
// The unnamed files (Fichier_Sans_Produit: "Inconnu.sgh", and "Substance inconnue.sgh", where
// "Enregistrer" without a product name leaves the label) belong to no product: each holds the
// sheet of the unnamed label saved into it last. An unnamed label's sheet always goes there
// (second case aside), and a named one's never does: that file's sheet is then emptied, never
// taken up, so that a sheet left there by an earlier unnamed label reaches neither a new label
// nor the name it is given. A label carrying an unnamed file's sheet has no previous name:
// no Save command copies that file under a new name or offers it for deletion.
// "Tout effacer" (Ecarter_Fiche_Produit) leaves the carried sheet only to its own file: after
// it, the second and third cases no longer apply until the next save or opening.
// An unnamed label's sheet holding something the user entered, that the destination does not
// take (its own sheet stands there, or "Tout effacer" withdrew it) would stay only in an
// unnamed file, which the next unnamed label writes over: the save that leaves it moves that
// file aside (Mettre_De_Cote_Fiche_Sans_Nom) and tells the user where it is. An unnamed sheet
// saved into the other unnamed file leaves the first one (emptied there): each sheet stands in
// one file, and the file a message names holds all of it.
enum class SortFiche {
    Garder,      // the carried sheet goes into the destination (its own, the copy, an unnamed one)
    Remplacer,   // the destination keeps its own sheet (or none), which the label takes
    Vider,       // the unnamed file's sheet and the carried one are emptied
};
struct DecisionFiche {
    SortFiche sort = SortFiche::Garder;
    bool precedent = false;        // the carried sheet is the previous document's, copied under the new name
    bool copie = false;            // the carried sheet replaces the destination's own (a new name)
    bool ficheDestination = false; // the destination holds a sheet of its own
    // An unnamed label's sheet holding something the user entered (a text of the sheet or an
    // exposure row, the rule that guards the unnamed files: `DonneesFDS::Texte_Saisi_FDS`), that
    // the destination does not take (it holds its own, or "Tout effacer" withdrew the sheet):
    // the user is told once; the unnamed file that holds it, when it was saved, which the save
    // moves aside. A sheet an editor saved with nothing typed is neither told nor moved.
    bool ficheSansNomLaissee = false;
    QString ficheSansNomDans;
    // The destination, a file named for no product, holds the sheet of another unnamed label
    // (saved there before "Nouveau" or a restart): Accorder_Fiche moves it aside first, to
    // `ficheSansNomAbri`, which the user is told.
    QString ficheSansNomEcrasee;
    QString ficheSansNomAbri;
    // The unnamed file whose sheet goes into the destination (the name it is given, or the
    // other file named for no product): the save empties it there (Lacher_Fiche_Sans_Nom), so
    // that the sheet stands in one file only.
    QString ficheSansNomNommee;
    // The destination cannot be read (a folder, bytes that are no text...): its sheet cannot
    // be kept, nothing is written. Why, when so.
    QString illisible;
    // The components of a destination that is not the label's own file ("Composant" & n, with
    // their exposure-limit rows): kept when the label on screen lists none (the label then
    // lists them), replaced by the label's own otherwise. Their names, the file's and the label's.
    bool composantsGardes = false;
    bool composantsRemplaces = false;
    QStringList composantsFichier, composantsEtiquette;
};
DecisionFiche Decision_Fiche(const QString& destination, const QString& precedent = QString());
// Applies the decision to the working document before it is copied over `destination`; from
// then on the working document carries the destination's sheet, even when that copy fails.
// False with `raison` when the destination cannot be read, holds another unnamed label's sheet
// that could not be moved aside, or the working document cannot be written: the working
// document then keeps the sheet it carried.
bool Accorder_Fiche(const QString& destination, const QString& precedent, QString* raison, DecisionFiche* decision = nullptr);
// The unnamed file `fichier` without its sheet, which went with a name. False when it could
// not be written: the next unnamed label's save then moves it aside.
bool Lacher_Fiche_Sans_Nom(const QString& fichier);
// Whether the label file `fichier` holds a data sheet (a file that cannot be read counts as one).
bool Fichier_A_Fiche(const QString& fichier);
// Whether the working document carries the sheet of `fichier` now.
bool Fiche_Du_Fichier(const QString& fichier);
// "Tout effacer": the carried sheet goes only to its own file from now on (above).
void Ecarter_Fiche_Produit();
// Whether `fichier` (a name or a path) is one of the files named for no product:
// "Inconnu.sgh", the untitled label's, and "Substance inconnue.sgh", where "Enregistrer"
// without a product name leaves the label; letter case aside.
bool Fichier_Sans_Produit(const QString& fichier);
// Moves the unnamed file `fichier`, which holds a sheet a save left out, to the first free
// name "Fiche sans nom.sgh", "Fiche sans nom (2).sgh"... of its folder (letter case aside),
// which no unnamed label writes: `abri` gets its path. False with `raison` when it could not
// be moved: the file stays where it is.
bool Mettre_De_Cote_Fiche_Sans_Nom(const QString& fichier, QString& abri, QString& raison);

// Full path of the file the working document was last loaded from or copied to; "" for a new
// label.
QString Origine_Document_Etiquette();
// The label as if opened from `chemin` (absolute): its file, and the sheet it carries.
void Fixer_Origine_Document_Etiquette(const QString& chemin);
