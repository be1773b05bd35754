#pragma once
// What every fuzz target of tests/fuzz shares. A target defines
//   extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
// which makes, once, what every input needs (Environnement_Fuzz(), and the windows the target
// opens its inputs in), and
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
// which reads one input. libFuzzer calls the first before any input, so that the set-up (a
// QApplication, the program folder, a main window: seconds on a busy machine) is not counted
// in the first input's time, which its -timeout bounds. The same source is linked with
// libFuzzer (make fuzz) or with the corpus replay of RejeuCorpus.cpp (a CTest test of make
// test), which calls both the same way.
//
// The environment is made once per process, as the test harness makes it for a test: an
// offscreen QApplication, a temporary home (HOME and the XDG folders point into it) with its
// own data and storage folders, fresh shared state, and a dialog seam that answers every
// question with No (Cancel where there is no No), the physical-state question with its first
// answer, and every file dialog with the path queued by the target. Nothing touches the real home.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

struct EnvironnementFuzz {
    QString racine;    // the temporary folder of this process, ends with "/"
    QString donnees;   // Chemin_Donnees
    std::deque<QString> fichiers;  // answers of the next file dialogs ("" when none is queued)
    int messages = 0;              // message boxes shown so far
    std::vector<QString> textes;   // title and text of each message since a target last cleared them
};

// Made on the first call; the same for the whole process.
EnvironnementFuzz& Environnement_Fuzz();

class frmKordavin;
// The main window, started once per process on a 1366 x 738 work area (an instance name of its
// own) and kept open; a start-up that does not open it stops the process.
frmKordavin* Fenetre_Principale_Fuzz();

// Gives the main window a single-instance name of this process's own, whose local socket is
// removed when the process ends (the window is never destroyed, so nothing else removes it).
void Nom_Instance_Fuzz();

// The fuzzer's bytes as a QByteArray (a deep copy: libFuzzer's buffer ends where size says).
inline QByteArray Octets(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes the bytes to the file (created or replaced in place, folders made); false when any
// of them did not reach it. QFile keeps a short write in its buffer until the file is closed:
// a write refused there (a full disk) is told too, so that a target skips that input instead
// of reading a file that does not hold it.
inline bool Ecrire_Fichier_Fuzz(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ecrit = f.write(octets) == octets.size() && f.flush();
    f.close();
    return ecrit && f.error() == QFileDevice::NoError && QFileInfo(chemin).size() == octets.size();
}

// For the message of a failed check: whether the file still holds `attendu`, the bytes the
// target wrote there. A file removed or changed by another process (a cleaner of the temporary
// folder) then tells itself apart from a fault of the reader.
QString Temoin_Fichier_Fuzz(const QString& chemin, const QByteArray& attendu);

// Stops the process with a message on stderr when a property of the reader does not hold, so
// that libFuzzer and the corpus replay report the input (abort, as a failed assert would).
[[noreturn]] void Echec_Fuzz(const char* quoi, const QString& detail = QString());
#define FUZZ_VERIFIER(condition, detail) \
    do { \
        if (!(condition)) Echec_Fuzz(#condition, (detail)); \
    } while (0)
