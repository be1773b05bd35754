#pragma once
// Passwords kept out of every file: the desktop's keyring (Secret Service, through
// QtKeychain, service "Kordavin"), and a copy in memory for the rest of the run.
// Without a session bus or a keyring service (CI, ssh, minimal desktops) the keyring is
// "not available" and only the memory copy exists. Calls run on the GUI thread and wait at
// most a few seconds for the keyring.

#include <QString>
#include <optional>

// True when a keyring answers on the session bus.
bool Trousseau_Disponible();
// The stored password, or nothing (not stored, no keyring, keyring locked or refusing).
std::optional<QString> Trousseau_Lire(const QString& cle);
// Stores the password; false when there is no keyring or it refused, with the keyring's
// reason in French in `raison` when given ("aucun trousseau ne répond", "le trousseau a
// refusé l'accès"..., followed by the keyring's own words in parentheses when it gave any).
bool Trousseau_Ecrire(const QString& cle, const QString& motDePasse, QString* raison = nullptr);

// The copy in memory for this run ("" when none), and forgetting them all (tests).
QString Mot_De_Passe_Memorise(const QString& cle);
void Memoriser_Mot_De_Passe(const QString& cle, const QString& motDePasse);
void Oublier_Mots_De_Passe();
// A password the server refused: the memory copy is forgotten and, until the program ends,
// the keyring's password for that key is not to be used (Mot_De_Passe_Refuse; a new one
// written into the keyring is), so that the next sending asks for it.
void Refuser_Mot_De_Passe(const QString& cle);
bool Mot_De_Passe_Refuse(const QString& cle);
