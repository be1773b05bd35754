#pragma once
// The run-time errors that the program's handlers trap, with the numbers the Windows version
// of Kordavin reports them under. Thrown by the platform layer, caught by the handlers, which
// show the program's own message text through the dialog seam. The reasons given with a
// failed file operation are French, from one table (Raison_Erreur_Fichier).

#include <QString>
#include <stdexcept>

class QFileDevice;

enum class CodeErreurVB : int {
    FichierIntrouvable = 53,   // file not found
    DisqueSature = 61,         // disk full
    PermissionRefusee = 70,    // permission denied
    ErreurAccesChemin = 75,    // path/file access error
    CheminIntrouvable = 76,    // path not found
    DialogueAnnule = 32755,    // a common dialog cancelled: never reported
};

class ErreurVB : public std::runtime_error {
public:
    ErreurVB(int numero, const QString& description, const QString& chemin = QString())
        : std::runtime_error(description.toStdString()), numero_(numero),
          description_(description), chemin_(chemin) {}
    ErreurVB(CodeErreurVB code, const QString& description, const QString& chemin = QString())
        : ErreurVB(static_cast<int>(code), description, chemin) {}

    int Number() const { return numero_; }
    const QString& Description() const { return description_; }
    const QString& Chemin() const { return chemin_; }

private:
    int numero_;
    QString description_;
    QString chemin_;
};

// What a handler's error report says of an exception it caught: an ErreurVB's own number and
// description, 7 "Mémoire insuffisante" for a lack of memory, 51 (internal error) and the
// exception's own words for any other.
struct ErreurRapportee {
    int numero = 51;
    QString description;
};
ErreurRapportee Erreur_Rapportee(const std::exception& e);
// The same for the exception being handled, whatever its kind (call it in a catch block; an
// exception that is no std::exception is 51 "Erreur interne").
ErreurRapportee Erreur_En_Cours();

// The reason, in French, that an operation on the file or folder `chemin` failed:
// "Fichier introuvable", "Dossier introuvable", "Permission refusée", "Le disque est plein",
// "Le fichier est utilisé", "C'est un dossier, pas un fichier"... Taken from the system's
// error number when the failing call left one (errno, 0 when none), else from what the
// path is. `ecriture`: the operation wrote (a read-only file or folder is then the reason).
QString Raison_Erreur_Fichier(const QString& chemin, int numeroSysteme, bool ecriture);
// The same for a file device whose operation failed; call it at once, errno is read.
QString Raison_Erreur_Fichier(const QFileDevice& fichier, const QString& chemin, bool ecriture);
// What visibly prevents writing the file `chemin` before anything is tried: a folder in its
// place, a missing or read-only folder, a read-only file; "" when nothing does.
QString Obstacle_Ecriture(const QString& chemin);
// Whether the permission bits of what stands at `chemin` let this user write it: the owner's
// bits when the user owns it, the group's when one of the user's groups does, the others'
// otherwise. The bits are read, not tried, so that they hold for the administrator too: a
// table another user owns, writable by that user only, is refused as a read-only one would be
// (a save that replaces it would make it the user's). True when nothing stands there.
bool Ecriture_Permise_Par_Les_Droits(const QString& chemin);
// What prevents reading the file `chemin` that stands there: a folder in its place, an entry
// that is no plain file (a named pipe, a device), a file that cannot be opened for reading;
// "" when it reads, or when nothing stands there (a missing file reads as empty). A pipe is
// looked at, never opened.
QString Obstacle_Lecture(const QString& chemin);
// The VB error number of the same failure (53, 61, 70, 75, 76).
int Numero_Erreur_Fichier(const QString& chemin, int numeroSysteme, bool ecriture);
