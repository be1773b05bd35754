#include "Allocations.h"

#include "platform/GrandsBlocs.h"

#include <cstdlib>
#include <new>

thread_local int g_allocationsAvantEchec = -1;
std::atomic<std::size_t> g_grandeAllocation{0};

namespace {
bool grandeRefusee(std::size_t n) {
    std::size_t seuil = g_grandeAllocation.load();
    return seuil > 0 && n >= seuil && g_grandeAllocation.compare_exchange_strong(seuil, 0);
}
// The large blocks of a table's load are mapped on their own, not through operator new: they
// are refused the same way.
const bool g_grandsBlocs = (Installer_Refus_Grands_Blocs(grandeRefusee), true);
}  // namespace

void* operator new(std::size_t n) {
    if (g_allocationsAvantEchec == 0) {
        g_allocationsAvantEchec = -1;
        throw std::bad_alloc();
    }
    if (g_allocationsAvantEchec > 0) --g_allocationsAvantEchec;
    if (grandeRefusee(n)) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
