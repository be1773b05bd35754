#pragma once
// The desktop shell in place of the Windows shell: opening a document or a web page with the
// program the desktop associates with it (xdg-open, through QDesktopServices or followed to
// its exit status), and moving a
// file or folder to the desktop's trash (the freedesktop.org trash, from which the file
// manager restores it). Tests replace the opener to record what would be opened.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Opens a local file path or an address ("https://...") with the desktop's program for it.
// True when the desktop accepted the request; what the program then does is not followed.
bool Ouvrir_Avec_Le_Bureau(const QString& cheminOuAdresse);

// Opens a local file with the desktop's program for its type and follows the desktop's opener
// (xdg-open) to its end, since the opener starts even where no program takes the file: its
// exit status tells. False when it is known at once that nothing opens the file (no opener, or
// it could not start); otherwise `siEchec` is called from the event loop with the opener's exit
// code if it ends without having opened it (`kAucunProgramme`: no program for the type;
// `kProgrammeEchoue`: the one found failed; `kFichierAbsent`: the file is gone). On a desktop
// without a session of its own the opener runs the program in its foreground and ends with it;
// an opener still running when the program ends is left running.
bool Ouvrir_Fichier_Suivi(const QString& chemin, std::function<void(int)> siEchec);
// The ends of the desktop's opener that say why a file was not opened (xdg-open's exit codes),
// and the opener itself missing.
constexpr int kFichierAbsent = 2;
constexpr int kAucunProgramme = 3;
constexpr int kProgrammeEchoue = 4;
constexpr int kSansOuvreur = -1;
// Whether the desktop's opener (xdg-open) is installed.
bool Ouvreur_Bureau_Present();
// How many of those openers are still followed (tests wait for them to end).
int Ouvreurs_En_Cours();

// Starts a program on its own, without a shell and without waiting, with the arguments as they
// are (no quoting needed). False when it could not be started.
bool Demarrer_Programme(const QString& programme, const QStringList& arguments);

// Moves a file or a folder to the desktop's trash. False, with a French reason, when it is
// missing or its volume has no usable trash (the home trash is made when it is missing); then
// nothing is deleted and the file stays where it was.
bool Mettre_A_La_Corbeille(const QString& chemin, QString& raison);

// Replaces the opener (tests record the addresses asked for); returns the previous one. An
// empty function restores the desktop.
using OuvreurBureau = std::function<bool(const QUrl& adresse)>;
OuvreurBureau InstallerOuvreurBureau(OuvreurBureau ouvreur);
