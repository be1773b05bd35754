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

// Whether the file last loaded into the working document looked cut short (its last line
// without its end, or cut inside a key); `section`: the section where it stops.
bool Document_Etiquette_Coupe(QString* section = nullptr);

// "Tout effacer" empties the product, not the working document: the data sheet it holds (its
// section "FDS" and the product's own exposure-limit rows "Pays" & k of "Substance") was
// written for `produit` (the product name before the emptying, lines joined by blanks). It is
// set aside until the label is next saved (the data-sheet editor saves it as it opens), when
// Statuer_Fiche_Ecartee decides: dropped from the working document when the label names
// another product, so that no sheet bears another product's name or choices; kept when it
// names that product again (letter case and end blanks aside), so that emptying and typing a
// product again loses nothing of its sheet. A second emptying before that keeps the first
// product. Opening, emptying or loading the working document forgets it.
void Ecarter_Fiche_Produit(const QString& produit);
// The decision above for the label's product name now; true when nothing was set aside, when
// the sheet is kept, or when it was dropped. False with `raison` when the working document
// could not be written: the sheet stays set aside (and in the document), the caller refuses
// to save it under the other product.
// `fichierProduit`: the label file the save writes; when it exists (a label of the product now
// named, saved earlier), the dropped sheet gives way to that file's own sheet and exposure-limit
// rows, which the save would otherwise write over.
bool Statuer_Fiche_Ecartee(const QString& produit, QString* raison = nullptr, const QString& fichierProduit = QString());

// Full path of the file the working document was last loaded from or copied to; "" for a new
// label.
QString Origine_Document_Etiquette();
void Fixer_Origine_Document_Etiquette(const QString& chemin);
