#pragma once
// How the process keeps the memory it frees, and when it gives it back.

// Makes the allocator keep the memory the program frees for its next use instead of giving it
// back to the system at once: loading a table of 20,000 entries, a global replace or a save
// each take and free some tens of megabytes (the file, its text, the cells), and memory newly
// had from the system costs a page fault per page the first time it is written, which on a
// virtual machine can cost more than the work itself. Blocks of up to 32 MB come from the
// heap, and the heap is given back only past 256 MB free at its top; the large blocks of a
// table's load (GrandsBlocs.h) are kept too. Called once, first thing in main().
void Garder_Memoire_Liberee();

// Gives back to the system the memory the program no longer uses, in every arena (the main
// thread's and the worker threads') and the large blocks kept, now: called when a table window has closed, so that the
// program does not hold the peak of its largest table for the rest of the session beside the
// user's other programs. Frees still running on a worker thread (LiberationEnCours) are waited
// for: the last one to end gives the memory back. Costs a pass over the free blocks (a few
// milliseconds after a table of 20,000 entries); the next large command pays its page faults
// again, as the first one of a session does.
void Rendre_Memoire_Liberee();

// Gives the memory back once the program has been idle for kReposAvantRendre milliseconds
// after the last large command (a table's load, a global replace): commands that follow one
// another (a replace, then another) reuse the memory the first one had, as the allocator's
// settings mean them to; a user who stops gets it back. Each call starts the wait again; while
// a command runs (MemoireRendueEnFin alive) nothing is given back. Without a running Qt
// application (a program of pure logic), the memory is given back at once.
constexpr int kReposAvantRendre = 2000;
void Rendre_Memoire_Au_Repos();

// How many times the memory has been given back since the program started (a measuring
// program waits for the next one).
unsigned long long Memoire_Rendue_Fois();

// A large command: while it runs, the memory is not given back; when it ends (the object goes
// out of scope, after every other local of the command is freed, on every way out), the memory
// is given back once the program is idle (Rendre_Memoire_Au_Repos). Declared first in the
// command.
class MemoireRendueEnFin {
public:
    MemoireRendueEnFin();
    ~MemoireRendueEnFin();
    MemoireRendueEnFin(const MemoireRendueEnFin&) = delete;
    MemoireRendueEnFin& operator=(const MemoireRendueEnFin&) = delete;
};

// A free handed to a worker thread: while one is alive, Rendre_Memoire_Liberee leaves the
// giving back to the last of them to end. Made before the work is handed over.
class LiberationEnCours {
public:
    LiberationEnCours();
    ~LiberationEnCours();
    LiberationEnCours(const LiberationEnCours&) = delete;
    LiberationEnCours& operator=(const LiberationEnCours&) = delete;
};

// The memory the process holds in RAM (resident set), in bytes; 0 where it cannot be read.
long long Memoire_Residente();
