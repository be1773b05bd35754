// Work cut in parts when memory runs out on the calling thread, at any allocation of starting
// the threads: the program goes on, every part runs once or the shortage reaches the caller
// before any part ran. The allocation that fails is set through Allocations.h.
#include "Allocations.h"

#include "platform/Parallele.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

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
