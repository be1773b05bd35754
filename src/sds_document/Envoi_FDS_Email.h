#pragma once
// Mailing the published safety data sheet of the label being edited to the ticked recipients
// of the editor's grid fgdEmail (column 1 the addresses separated by blanks, column 3 the tick
// "þ"), one message per address, through the SMTP server of the settings.

#include "platform/courriel.h"

#include <QString>
#include <functional>
#include <vector>

// The server settings of [Préférences]: "Serveur SMTP" ("host" or "host:port"), "Port SMTP",
// "Sécurité SMTP", "Utilisateur SMTP" (the password is not read here). A port that is not a
// number from 1 to 65535 takes the default: 465 with SSL/TLS, else 25.
ParametresSMTP Analyser_Parametres_SMTP(const QString& serveur, const QString& port, const QString& securite,
                                        const QString& utilisateur);
ParametresSMTP Lire_Parametres_SMTP();

// What became of one address of one row.
struct EnvoiDestinataire {
    int ligne = 0;
    QString adresse;
    ResultatEnvoi resultat;
};

// Test settings: a CA file to trust instead of the system's store, a shorter total time-out.
struct OptionsEnvoiFDS {
    QString fichierCA;
    int delaiTotal = 0;   // seconds; 0: the program's
};
OptionsEnvoiFDS& Options_Envoi_FDS();

// Checks the settings, the sender and the published file; asks for the password when the
// server needs one and none is known for this run or in the keyring; sends in a worker thread
// while a modal progress dialog ("Annuler" stops before the next message) keeps the window
// painted; ends with one summary. Returns the result of every address of every ticked row, and
// of every ticked row without an address (named in the summary, never sent; its `adresse` the
// row's company, or "ligne n"), empty when it stopped before sending. Needs the open editor.
// A server or sender not set: when `ouvrirReglages` is given, the message asks whether to open
// the preferences (Yes/No); Yes runs it (the preferences' mail settings, shown modally) and the
// checks run again, so that the sending goes on once the settings are set.
// `confirmerPiece`, when given, is asked once the recipients are known and something is to be
// sent, before the password: false sends nothing (it has told the user why).
std::vector<EnvoiDestinataire> Envoi_FDS_Email(const std::function<void()>& ouvrirReglages = {},
                                               const std::function<bool()>& confirmerPiece = {});

// The published sheet: Chemin_FDS & the label document's name without extension & ".pdf".
QString Chemin_FDS_Publiee();
