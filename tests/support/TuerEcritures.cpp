/*
 * Replays a save in forked children, killing each one at a later file-changing call, and sorts
 * what is left on disk. Prouver_Fichier_Atomique supplies the callbacks that restore and compare
 * one file; Tuer_A_Chaque_Ecriture runs the save once whole to count its calls, then once per
 * call; Sauvegarder_Et_Tuer does the fork, the tracing and the kill. The whole run must come
 * first, since it gives both the number of kill points and the new bytes that later runs are
 * compared with.
 */
#include "TuerEcritures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// System calls that change a file or a folder entry (x86-64 and the generic table).
bool changeUnFichier(unsigned long long nr) {
    // Only the call number is looked at, so a write to a pipe or a terminal counts as well. Each
    // case is guarded because architectures do not all define the same calls.
    switch (nr) {
#ifdef SYS_write
    case SYS_write:
#endif
#ifdef SYS_pwrite64
    case SYS_pwrite64:
#endif
#ifdef SYS_writev
    case SYS_writev:
#endif
#ifdef SYS_pwritev
    case SYS_pwritev:
#endif
#ifdef SYS_pwritev2
    case SYS_pwritev2:
#endif
#ifdef SYS_rename
    case SYS_rename:
#endif
#ifdef SYS_renameat
    case SYS_renameat:
#endif
#ifdef SYS_renameat2
    case SYS_renameat2:
#endif
#ifdef SYS_link
    case SYS_link:
#endif
#ifdef SYS_linkat
    case SYS_linkat:
#endif
#ifdef SYS_unlink
    case SYS_unlink:
#endif
#ifdef SYS_unlinkat
    case SYS_unlinkat:
#endif
#ifdef SYS_truncate
    case SYS_truncate:
#endif
#ifdef SYS_ftruncate
    case SYS_ftruncate:
#endif
#ifdef SYS_fallocate
    case SYS_fallocate:
#endif
#ifdef SYS_copy_file_range
    case SYS_copy_file_range:
#endif
#ifdef SYS_sendfile
    case SYS_sendfile:
#endif
        return true;
    default:
        return false;
    }
}

}  // namespace

IssueSauvegarde Sauvegarder_Et_Tuer(const std::function<bool()>& sauvegarde, int n) {
    IssueSauvegarde issue;
    // Text still buffered would be copied into the child, where a flush during the save would
    // print it twice and add a write to the count.
    std::fflush(nullptr);
    const pid_t enfant = fork();
    if (enfant < 0) return issue;
    if (enfant == 0) {
        // The child: stopped until the parent traces it, then the save, then out at once
        // (no destructor of the forked test process runs).
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(90);
        // The parent's first waitpid takes this stop, so the tracing options are set before the
        // save makes its first call.
        raise(SIGSTOP);
        const bool ok = sauvegarde();
        _exit(ok ? 0 : 1);
    }

    // A watchdog: a child stuck for a minute is killed.
    std::mutex m;
    std::condition_variable fin;
    bool fini = false;
    std::atomic<bool> bloque{false};
    std::thread chien([&] {
        std::unique_lock<std::mutex> verrou(m);
        if (!fin.wait_for(verrou, std::chrono::seconds(60), [&] { return fini; })) {
            bloque = true;
            kill(enfant, SIGKILL);
        }
    });
    // Needed on every way out once the thread runs: destroying a std::thread that was not joined
    // ends the program. Setting fini under the mutex keeps the watchdog from missing the wake-up.
    auto terminer = [&] {
        {
            std::lock_guard<std::mutex> verrou(m);
            fini = true;
        }
        fin.notify_all();
        chien.join();
    };

    int etat = 0;
    if (waitpid(enfant, &etat, 0) != enfant || !WIFSTOPPED(etat)) {
        terminer();
        return issue;
    }
    // TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from a real
    // SIGTRAP; EXITKILL ends the child if the test process dies.
    ptrace(PTRACE_SETOPTIONS, enfant, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int signal = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, enfant, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) break;
        signal = 0;
        if (waitpid(enfant, &etat, 0) != enfant) break;
        if (WIFEXITED(etat)) {
            // An exit that crosses the watchdog's kill is not reported as a finished run.
            issue.terminee = !bloque;
            issue.reussie = WEXITSTATUS(etat) == 0;
            break;
        }
        if (WIFSIGNALED(etat)) break;
        if (!WIFSTOPPED(etat)) continue;
        if (WSTOPSIG(etat) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(etat);  // a signal of the child's own: delivered
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, enfant, reinterpret_cast<void*>(sizeof info), &info) <= 0) continue;
        // The child stops at the entry and at the exit of a call; counting entries alone counts
        // each call once. With n = 3, two counted calls have gone through and the third is cut off
        // at its entry. With n = 0 nothing matches, as appels is at least 1 here.
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !changeUnFichier(info.entry.nr)) continue;
        ++issue.appels;
        if (issue.appels == n) {
            kill(enfant, SIGKILL);
            waitpid(enfant, &etat, 0);
            issue.tuee = true;
            break;
        }
    }
    terminer();
    return issue;
}

int Tuer_A_Chaque_Ecriture(const std::function<bool()>& sauvegarde, const std::function<void()>& remettre,
                           const std::function<void(int n)>& verifier) {
    remettre();
    const IssueSauvegarde entiere = Sauvegarder_Et_Tuer(sauvegarde, 0);
    if (!entiere.terminee || !entiere.reussie) return 0;
    verifier(0);
    // If the whole run made 5 calls, the save runs 6 times in all and 5 is returned. A run that
    // ends before its n-th call stops the proof with 0.
    for (int n = 1; n <= entiere.appels; ++n) {
        remettre();
        const IssueSauvegarde i = Sauvegarder_Et_Tuer(sauvegarde, n);
        if (!i.tuee) {
            std::fprintf(stderr, "save not killed at call %d of %d\n", n, entiere.appels);
            return 0;
        }
        verifier(n);
    }
    remettre();
    return entiere.appels;
}

PreuveFichier Prouver_Fichier_Atomique(const QString& fichier, const QByteArray& ancien, const std::function<bool()>& sauvegarde,
                                       const std::function<void()>& remettreAussi,
                                       const std::function<void(const QByteArray& octets)>& relire) {
    PreuveFichier preuve;
    const QFileInfo info(fichier);
    // The flag tells a missing file from an empty one, so a missing file counts in melanges even
    // when the old content was empty.
    auto lire = [&](bool* present) {
        QFile f(fichier);
        *present = f.open(QIODevice::ReadOnly);
        return *present ? f.readAll() : QByteArray();
    };
    preuve.points = Tuer_A_Chaque_Ecriture(
        sauvegarde,
        [&] {
            // The temporary file a killed run leaves beside the file goes: every child draws
            // the temporary names of the test process it is forked from, and a save that meets
            // a file left under its name fails, which a program started again would not.
            QDir dossier = info.dir();
            for (const QString& reste : dossier.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
                dossier.remove(reste);
            QFile f(fichier);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ancien);
            f.close();
            if (remettreAussi) remettreAussi();
        },
        [&](int n) {
            bool present = false;
            const QByteArray surDisque = lire(&present);
            if (n == 0) {
                preuve.nouveau = surDisque;
                if (present && relire) relire(surDisque);
                return;
            }
            // The old bytes are tested first: a save that writes the same content again counts in
            // anciens. When the proof completes, the three counts add up to points.
            if (present && surDisque == ancien) ++preuve.anciens;
            else if (present && surDisque == preuve.nouveau) ++preuve.nouveaux;
            else {
                ++preuve.melanges;
                std::fprintf(stderr, "%s: neither old nor new after a kill at call %d\n", qPrintable(fichier), n);
                return;
            }
            if (relire) relire(surDisque);
        });
    return preuve;
}
