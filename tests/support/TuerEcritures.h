#pragma once
// Proves that a save is atomic: the save runs in a child process (a fork of the test) traced
// with ptrace, which is killed with SIGKILL as it enters its n-th call that changes a file
// (write, rename, link, unlink, truncate, copy between files), for n = 1, 2, ... until a run
// ends by itself. After each kill the caller checks what is on disk: the old file or the new
// one, byte for byte, never a mixture.
//
// The child runs the save on a copy of the test's state and leaves with _exit (no gtest
// assertion may be used in it). Whatever the save changes on disk stays changed for the
// parent: `remettre` puts the old files back before every run.

#include <QByteArray>
#include <QString>
#include <functional>

struct IssueSauvegarde {
    bool tuee = false;     // killed at the asked call
    bool terminee = false; // ran to its end (then `reussie` says what the save returned)
    bool reussie = false;
    int appels = 0;        // file-changing calls seen before the end or the kill
};

// Runs `sauvegarde` in a traced child and kills it as it enters its n-th file-changing call
// (n = 0: never). A child that neither ends nor is killed within a minute is killed and
// reported as neither killed nor ended.
IssueSauvegarde Sauvegarder_Et_Tuer(const std::function<bool()>& sauvegarde, int n);

// The whole proof: `remettre()`, then a run without kill gives the new files and the number of
// calls (`verifier(0)` is called then, to take the new files); then for n = 1 to that number
// `remettre()` puts the old state back, the save is killed at call n and `verifier(n)` checks
// the disk; finally `remettre()` runs once more. Returns the number of kill points
// (0 when the save did not end or failed in the run without kill).
int Tuer_A_Chaque_Ecriture(const std::function<bool()>& sauvegarde, const std::function<void()>& remettre,
                           const std::function<void(int n)>& verifier);

// The proof on one file that holds `ancien` before the save: `remettre` writes `ancien` back
// (then calls `remettreAussi`, for the other state the save changes) before every run. After
// each kill the file must hold `ancien` or the bytes of the run without kill; `relire(octets)`
// is then called for the caller's reading of the file with the program's own reader.
struct PreuveFichier {
    int points = 0;      // kill points (0: the save did not end or failed without kill)
    int anciens = 0;     // kills that left the old bytes
    int nouveaux = 0;    // kills that left the new bytes
    int melanges = 0;    // kills that left anything else (a missing file included)
    QByteArray nouveau;  // the file after the run without kill
};
PreuveFichier Prouver_Fichier_Atomique(const QString& fichier, const QByteArray& ancien, const std::function<bool()>& sauvegarde,
                                       const std::function<void()>& remettreAussi = {},
                                       const std::function<void(const QByteArray& octets)>& relire = {});
