// The large blocks of a table's load: what they hold reads and changes as in any vector or
// string, and their memory goes back to the system at once, or, while the program keeps its
// freed memory (as it does from its start), when the program gives it back
// (Rendre_Memoire_Liberee: a table window closed, the user idle). Where the blocks are
// ordinary allocations (the sanitizer build), the same contents are checked, and the
// sanitizer checks that nothing is freed early or left behind.
#include "platform/GrandsBlocs.h"
#include "platform/memoire.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <memory_resource>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// True while the page at `p` is mapped in the process (given back to the system: false).
bool mappee(const void* p) {
#if defined(__linux__)
    unsigned char v = 0;
    void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(4095));
    errno = 0;
    return mincore(page, 4096, &v) == 0 || errno != ENOMEM;
#else
    (void)p;
    return true;
#endif
}

// A table's cells: more than a large block's worth of texts.
TextesTable cellules(size_t n) {
    TextesTable t;
    t.reserve(n);
    for (size_t i = 0; i < n; ++i) t.push_back(QString::number(i));
    return t;
}

// The flags of the mapping that holds `p` (VmFlags in /proc/self/smaps: "hg", asked for large
// pages; "nh", asked for none), or "" when no mapping holds it.
std::string drapeaux(const void* p) {
    std::ifstream f("/proc/self/smaps");
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    bool dedans = false;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.rfind("VmFlags:", 0) == 0) {
            if (dedans) return ligne.substr(8) + " ";
            continue;
        }
        const size_t tiret = ligne.find('-');
        const size_t blanc = ligne.find(' ');
        if (tiret == std::string::npos || blanc == std::string::npos || tiret > blanc || ligne.find(':') < tiret) continue;
        const uintptr_t debut = std::strtoull(ligne.substr(0, tiret).c_str(), nullptr, 16);
        const uintptr_t fin = std::strtoull(ligne.substr(tiret + 1, blanc - tiret - 1).c_str(), nullptr, 16);
        dedans = debut <= a && a < fin;
    }
    return {};
}

// The keeping of freed blocks put back as it was, whatever happens.
struct Garde {
    explicit Garde(bool garder) { Garder_Grands_Blocs(garder); }
    ~Garde() { Garder_Grands_Blocs(false); }
};

}  // namespace

TEST(GrandsBlocs, ABlockFreedGoesBackToTheSystemAtOnceOrWhenTheMemoryIsGivenBack) {
    constexpr size_t n = kTailleGrandBloc / sizeof(QString) + 1000;
    {
        // Not kept (as in a program that keeps none of its freed memory): back at once.
        const Garde g(false);
        const void* place = nullptr;
        {
            TextesTable t = cellules(n);
            place = t.data();
            EXPECT_EQ(t[n - 1], QString::number(n - 1));
        }
        EXPECT_EQ(mappee(place), !Grands_Blocs_Mappes());
    }
    {
        // Kept: the next block of its size takes it; given back with the program's free memory.
        const Garde g(true);
        const void* place = nullptr;
        {
            TextesTable t = cellules(n);
            place = t.data();
        }
        EXPECT_TRUE(mappee(place));
        if (Grands_Blocs_Mappes()) {
            void* encore = Allouer_Grand_Bloc(n * sizeof(QString));
            EXPECT_EQ(encore, place);
            Liberer_Grand_Bloc(encore, n * sizeof(QString));
        }
        Rendre_Memoire_Liberee();
        EXPECT_EQ(mappee(place), !Grands_Blocs_Mappes());
    }
}

// Blocks kept side by side make one: a larger block takes them, the rest of a larger kept one
// stays kept.
TEST(GrandsBlocs, KeptBlocksJoinAndSplit) {
    if (!Grands_Blocs_Mappes()) {
        // Ordinary allocations: what the blocks hold is all there is to check.
        const TextesTable t = cellules(100000);
        EXPECT_EQ(t[99999], QStringLiteral("99999"));
        return;
    }
    const Garde g(true);
    constexpr size_t deuxMo = size_t(2) << 20;
    char* grand = static_cast<char*>(Allouer_Grand_Bloc(3 * deuxMo));
    for (size_t i = 0; i < 3 * deuxMo; i += 4096) grand[i] = char(i / 4096);
    Liberer_Grand_Bloc(grand, 3 * deuxMo);
    // Taken in two: the first part, then the rest, their pages kept as they were written.
    char* a = static_cast<char*>(Allouer_Grand_Bloc(deuxMo));
    char* b = static_cast<char*>(Allouer_Grand_Bloc(2 * deuxMo));
    EXPECT_EQ(a, grand);
    EXPECT_EQ(b, grand + deuxMo);
    EXPECT_EQ(b[4096], char(deuxMo / 4096 + 1));
    // Freed in either order: one block again, which a block of the whole size takes.
    Liberer_Grand_Bloc(b, 2 * deuxMo);
    Liberer_Grand_Bloc(a, deuxMo);
    char* tout = static_cast<char*>(Allouer_Grand_Bloc(3 * deuxMo));
    EXPECT_EQ(tout, grand);
    Liberer_Grand_Bloc(tout, 3 * deuxMo);
    Rendre_Grands_Blocs();
    EXPECT_FALSE(mappee(grand));
    EXPECT_FALSE(mappee(grand + 2 * deuxMo));
}

// A long file's bytes are read into the C library's heap, in a range asked for large pages.
// Once the program gives its memory back, that range is no longer asked for them: its pages
// hold other blocks after the bytes are freed, and the system's background merging would make
// every 2 MB of it with one block in use a whole large page again, after malloc_trim gave the
// rest back.
TEST(GrandsBlocs, TheHeapIsNoLongerAskedForLargePagesOnceTheMemoryIsGivenBack) {
    // The heap as the program has it from its start (buffers up to 32 MB in it).
    const Garde g(true);
    Garder_Memoire_Liberee();
    constexpr qsizetype n = qsizetype(3) << 20;
    const void* place = nullptr;
    void* apres = nullptr;   // a block after the bytes, kept: the heap is not cut below it
    {
        QByteArray o = Octets_Grandes_Pages(n);
        std::memset(o.data(), 'x', size_t(n));
        place = o.constData() + n / 2;
        apres = std::malloc(size_t(1) << 20);
        if (Grands_Blocs_Mappes()) {
            EXPECT_NE(drapeaux(place).find(" hg "), std::string::npos) << drapeaux(place);
            EXPECT_GT(static_cast<const void*>(apres), place);
        }
        EXPECT_EQ(o.count('x'), n);
    }
    Rendre_Memoire_Liberee();
    const std::string d = drapeaux(place);
    if (Grands_Blocs_Mappes()) {
        EXPECT_FALSE(d.empty());
    }
    EXPECT_EQ(d.find(" hg "), std::string::npos) << d;
    std::free(apres);
}

// A vector of cells that grows, shrinks and is copied as a table's grid does it, across the
// size of a large block both ways.
TEST(GrandsBlocs, CellsGrowAndShrinkAcrossTheSizeOfALargeBlock) {
    const Garde g(true);
    TextesTable t;
    for (int i = 0; i < 60000; ++i) t.push_back(QString::number(i));
    TextesTable copie = t;
    t.resize(10);
    t.shrink_to_fit();
    t.insert(t.begin(), QStringLiteral("premier"));
    ASSERT_EQ(copie.size(), 60000u);
    for (int i = 0; i < 60000; i += 1999) EXPECT_EQ(copie[size_t(i)], QString::number(i));
    EXPECT_EQ(t.size(), 11u);
    EXPECT_EQ(t.front(), QStringLiteral("premier"));
    EXPECT_EQ(t.back(), QStringLiteral("9"));
    copie.clear();
    copie.shrink_to_fit();
    Rendre_Grands_Blocs();
    EXPECT_EQ(t[1], QStringLiteral("0"));
}

// The bytes of a long file read into a large block: an ordinary QByteArray, ending in a '\0',
// that grows in place, shares and detaches as any other.
TEST(GrandsBlocs, BytesInLargePagesAreAnOrdinaryByteArray) {
    for (const qsizetype n : {qsizetype(0), qsizetype(100), qsizetype(kTailleGrandBloc), qsizetype(kTailleGrandBloc) * 5 + 7}) {
        QByteArray o = Octets_Grandes_Pages(n);
        ASSERT_EQ(o.size(), n);
        for (qsizetype i = 0; i < n; ++i) o.data()[i] = char('a' + i % 26);
        EXPECT_EQ(o.constData()[n], '\0') << n;
        const QByteArray copie = o;
        o.append("fin");
        o.resize(n + 2);
        EXPECT_EQ(o.size(), n + 2);
        EXPECT_TRUE(o.endsWith("fi"));
        EXPECT_EQ(copie.size(), n);
        if (n > 0) {
            EXPECT_EQ(copie.back(), char('a' + (n - 1) % 26)) << n;
        }
        EXPECT_EQ(o.left(n), copie);
    }
}

// A command's working memory: its vectors take their room from one block, more room asked past
// it comes from ordinary allocations; all of it goes with the block.
TEST(GrandsBlocs, AWorkingBlockHoldsTheVectorsOfACommand) {
    for (const size_t taille : {size_t(1000), size_t(kTailleGrandBloc) * 2}) {
        BlocDeTravail travail(taille);
        std::pmr::vector<int> a(taille / 8, 7, travail.ressource());
        std::pmr::vector<QString> b(travail.ressource());
        for (int i = 0; i < 5000; ++i) b.push_back(QString::number(i));   // past the block
        EXPECT_EQ(a.back(), 7);
        EXPECT_EQ(b[4999], QStringLiteral("4999"));
        a.assign(a.size(), 9);
        EXPECT_EQ(a.front(), 9);
    }
}
