#pragma once
// How the process keeps the memory it frees.

// Makes the allocator keep the memory the program frees for its next use instead of giving it
// back to the system at once: loading a table of 20,000 entries, a global replace or a save
// each take and free some tens of megabytes (the file, its text, the cells), and memory newly
// had from the system costs a page fault per page the first time it is written, which on a
// virtual machine can cost more than the work itself. Blocks of up to 32 MB come from the
// heap, and the heap is given back only past 256 MB free at its top. Called once, first thing
// in main().
void Garder_Memoire_Liberee();
