#pragma once
// The desktop shell in place of the Windows shell: opening a document or a web page with the
// program the desktop associates with it (xdg-open through QDesktopServices), and moving a
// file or folder to the desktop's trash (the freedesktop.org trash, from which the file
// manager restores it). Tests replace the opener to record what would be opened.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Opens a local file path or an address ("https://...") with the desktop's program for it.
// True when the desktop accepted the request; what the program then does is not followed.
bool Ouvrir_Avec_Le_Bureau(const QString& cheminOuAdresse);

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
