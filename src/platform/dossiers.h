#pragma once
// Folders, user name, registry look-ups, the ".sgh" file association and the connection
// test, in place of the Windows shell and registry. Folder paths end with "/".

#include <QByteArray>
#include <QString>
#include <functional>

// Shell folder numbers the program asks for.
enum : int { CSIDL_DESKTOP = 0, CSIDL_COMMON_APPDATA = 35, CSIDL_COMMON_DOCUMENTS = 46 };

// 0: the desktop; 35 and 46: the user's data location (~/.local/share/). Ends with "/".
// Any other id gives "" (a path relative to the working folder), never the root folder.
QString GetSpecialFolder(int id);

// The program folder: <folder of the program>/../share/kordavin/, ending with "/".
QString Chemin_Programme();
// Puts another program folder in place (tests of a damaged installation); "" restores the
// folder beside the program.
void Definir_Chemin_Programme(const QString& dossier);

// The shared data folder: GetSpecialFolder(46) & "Brelvane/Kordavin/".
QString Dossier_Donnees_Defaut();

// Copies every file of the program's "donnees/" folder that the data folder lacks (code
// lists, stock phrases, empty tables...); an existing file is never replaced. Sub-folders are
// copied the same way. A file that cannot be copied is skipped (the program then works
// without it, as with a missing file).
void Copier_Donnees_Initiales(const QString& donneesProgramme, const QString& dossierDonnees);

// Creates a folder with every missing parent; true when it exists afterwards.
bool Creer_Dossier(const QString& chemin);

// Name of the logged-on user: the account name, else $USER, else "Inconnu".
QString Nom_Utilisateur();

// Registry reads have nothing to read on this system: always "". QueryRegValue reads one
// value of an open key (no key can be open here); GetRegValue opens the key and reads it.
QString QueryRegValue(quintptr cle, const QString& nom);
QString GetRegValue(const QString& racine, const QString& chemin, const QString& nom);

// Registers the label document type with the desktop, as the Windows version of Kordavin
// writes its registry keys at every start: a desktop entry (the program path quoted in Exec, so blanks
// in it are safe) and a shared-mime-info glob for "*" & extension, under the user's
// ~/.local/share. The extension may come with or without its dot. The user's MIME database is
// then brought up to date with update-mime-database, when the desktop has that tool and the
// database does not know the glob yet or the type changed; without the tool the type is known
// once the program is installed (make install) or the desktop updates its database.
// True when both files were written and the update, when run, succeeded; otherwise false and,
// when raison is given, a French sentence saying what failed.
bool CreateAssociation(const QString& extension, const QString& nomType, const QString& description,
                       const QString& programme, const QString& icone, QString* raison = nullptr);

// True when the system reports a network connection; true as well when it cannot tell.
bool IsOnLine();
// Replaces the connection test (tests run on line and off line); an empty function restores
// the system's. Returns the previous one.
using TestConnexion = std::function<bool()>;
TestConnexion InstallerTestConnexion(TestConnexion test);
