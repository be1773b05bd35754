#pragma once
// The run-time errors that the program's handlers trap, with the numbers the Windows design
// reports them under. Thrown by the platform layer, caught by the handlers, which show the
// program's own message text through the dialog seam.

#include <QString>
#include <stdexcept>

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
