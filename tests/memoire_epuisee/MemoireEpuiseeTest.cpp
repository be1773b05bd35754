// Work cut in parts when memory runs out on the calling thread, at any allocation of starting
// the threads: the program goes on, every part runs once or the shortage reaches the caller
// before any part ran. This test program has an operator new of its own, which fails once
// after a set number of allocations on the thread that asks for it (the other test programs
// keep the usual one, and the sanitizer's).
#include "platform/Parallele.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
thread_local int g_allocationsAvantEchec = -1;   // -1: none fails
}  // namespace

void* operator new(std::size_t n) {
    if (g_allocationsAvantEchec == 0) {
        g_allocationsAvantEchec = -1;
        throw std::bad_alloc();
    }
    if (g_allocationsAvantEchec > 0) --g_allocationsAvantEchec;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Parallele, AMemoryShortageWhileStartingThePartsEndsNothing) {
    int manques = 0;
    for (int n = 0; n < 40; ++n) {
        std::vector<std::atomic<int>> faites(4);
        bool manque = false;
        g_allocationsAvantEchec = n;
        try {
            En_Parallele(4, [&](size_t k) { ++faites[k]; });
        } catch (const std::bad_alloc&) {
            manque = true;
        }
        g_allocationsAvantEchec = -1;
        int total = 0;
        for (const auto& f : faites) {
            EXPECT_LE(f.load(), 1) << "allocation " << n;
            total += f.load();
        }
        // Either every part ran once, or the shortage came before any did.
        EXPECT_EQ(total, manque ? 0 : 4) << "allocation " << n;
        manques += manque;
    }
    EXPECT_GE(manques, 1);   // the shortage was met at least once
}
