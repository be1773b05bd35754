#pragma once
// Print layout models: small INI files (".mtq" for the label sheet, ".mts" for the
// label-picture sheet) read and written through one key table each. A table lists, for every
// key, its section, its name, its kind, its default and its range; one reader and one writer
// serve every table.
//
// Reading never stops half-way: a missing or empty key takes its default; a value out of its
// range or that is no number takes its default too and is counted as damage. A file that is
// not a model at all (missing, larger than 64 KiB, holding NUL bytes) gives every default.
// Writing puts every key of the table into the file in one atomic write (other keys and
// sections of the file stay); a failed write leaves the old file as it was.
//
// The default-model rule of a dialog (Modele_Au_Chargement): the model named in the settings
// file, else the shared default model of the data folder when it exists (it is read, never
// overwritten), else the dialog's built-in layout, written to that default model.

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

struct CleModele {
    enum Genre {
        Nombre,  // a whole number in [min, max] (the leading number of the text, rounded)
        Choix,   // exactly "0" is 0, any other non-empty text is 1
        Texte,   // any text
    };
    const char* section;   // UTF-8
    const char* cle;       // UTF-8
    Genre genre;
    int defaut;            // Nombre and Choix
    int min = 0, max = 0;  // Nombre
    // A key a model may leave out: read as "" when missing (no default), written only with a
    // value (an empty value removes it from the file).
    bool facultative = false;
};

// The values read, one per key of the table, as text: numbers in decimal, choices "0"/"1".
struct LectureModele {
    QStringList valeurs;
    bool illisible = false;   // not a model: every value is its default
    QStringList abimees;      // keys whose value was out of range or no number
    bool endommage() const { return illisible || !abimees.isEmpty(); }
};

// `defautsTexte`: the default of each Texte key, in table order.
LectureModele Lire_Modele(const QString& chemin, std::span<const CleModele> table, const QStringList& defautsTexte = {});
// Writes every value (in table order) in one atomic write; false when the file could not be
// written (it is then unchanged).
[[nodiscard]] bool Ecrire_Modele(const QString& chemin, std::span<const CleModele> table, const QStringList& valeurs);
// The same for several tables of one file (a model and its optional keys), in one atomic write.
struct PartieModele {
    std::span<const CleModele> table;
    QStringList valeurs;
};
[[nodiscard]] bool Ecrire_Modele(const QString& chemin, std::initializer_list<PartieModele> parties);

// The ".mtq" model of the label sheet: labels across and down, scale in per cent,
// orientation, vertical and horizontal spacing, frame, black and white, copies index.
namespace ModeleImpression {
enum Cle { NbrX, NbrY, Taux, Orientation, Marge4, Marge5, Encadrement, Couleur, Copies, NombreCles };
std::span<const CleModele> table();
// The four page margins (left, right, top, bottom), optional: a model saved with the labels
// centred on an axis holds no margin of that axis and centres them again when it is read.
enum Marge { Gauche, Droite, Haut, Bas, NombreMarges };
std::span<const CleModele> marges();
}  // namespace ModeleImpression

// The ".mts" model of the label-picture sheet: picture folder, scale in per cent, orientation,
// size mode, the six margins, frame, black and white, copies index.
namespace ModeleMultiEtiquettes {
enum Cle { Repertoire, Taux, Orientation, Taille, Marge0, Marge1, Marge2, Marge3, Marge4, Marge5, Encadrement, Couleur,
           Copies, NombreCles };
std::span<const CleModele> table();
}  // namespace ModeleMultiEtiquettes

// Before a dialog's "Enregistrer" writes its model to `chemin`, an existing file there: one
// that is no model of `table` (not a small text file, or one holding none of its sections,
// a label file for one) is refused, told, and left as it is; another model is replaced only
// after the user says so. The model the dialog last opened or saved (`cleSettings`) is saved
// again without a question. True when the write may go on.
bool Remplacement_Modele_Accepte(const QString& chemin, std::span<const CleModele> table, const QString& cleSettings);

// Records `chemin` under the dialog's key of section "Impression" of the settings file as the
// model to open next time; false, told once in a message, when the settings file cannot be
// written.
bool Retenir_Modele(const QString& cleSettings, const QString& chemin);

// What a dialog does with its model when it opens. `cleSettings`: its key of section
// "Impression" of the settings file; `nomDefaut`: "Defaut.mtq" or "Defaut.mts" in the data
// folder; `lire(path)` applies a model; `integre()` applies the built-in layout; `ecrire(path)`
// writes the dialog's layout. A model named in the settings but missing is told once; the
// default written back into the settings, when refused, is told once per cause while the
// program runs. Returns the name to show as the current model.
QString Modele_Au_Chargement(const QString& cleSettings, const QString& nomDefaut,
                             const std::function<void(const QString&)>& lire, const std::function<void()>& integre,
                             const std::function<bool(const QString&)>& ecrire);
