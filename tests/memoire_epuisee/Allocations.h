#pragma once
// The operator new of this test program (Allocations.cpp): it fails on demand, so that a test
// meets a memory shortage where one may really come. The other test programs keep the usual
// one, and the sanitizer's.

#include <atomic>
#include <cstddef>

// On the thread that sets it: the number of allocations that succeed before one fails
// (once); -1, none fails.
extern thread_local int g_allocationsAvantEchec;
// The first allocation of at least this many bytes (through operator new, or a large block of
// platform/GrandsBlocs.h), on any thread, fails, and the value goes
// back to 0; 0, none fails.
extern std::atomic<std::size_t> g_grandeAllocation;
