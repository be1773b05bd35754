#pragma once
// Memory of their own for the large buffers of a table's load: the bytes of its file, its
// decoded text, the texts kept from it and the grid's cells.
//
// The program gives its free memory back to the system when a table window closes
// (memoire.h), so that every opening of a table has all of its memory anew from the system,
// and memory newly had costs a page fault for each page of 4 KB the first time it is written
// (on a virtual machine, up to tens of microseconds each: the Annex VI table's load wrote some
// 1,600 new pages, four fifths of its time). A large block here is asked of the system for
// large pages (Linux's transparent huge pages, MADV_HUGEPAGE, 2 MB aligned): where the system
// has them, a block costs one fault and one clearing per 2 MB; elsewhere it is ordinary
// memory. The blocks the program maps itself (`Allouer_Grand_Bloc`, the cells) are kept once
// freed, as the C library keeps its free memory, and given back with it (Rendre_Memoire_Liberee);
// the texts are strings of Qt's own whose buffer comes from the C library's heap, given back
// by malloc_trim as the rest of it (a buffer of 32 MB and more the C library maps on its own
// and unmaps when it is freed): loads one after another reuse that memory, its pages already
// had, as they reuse the kept blocks. Only the pages written are taken: the room reserved
// beyond them costs address space, not memory.
//
// Under the sanitizers, every block is an ordinary one.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

// Blocks of at least this many bytes are large blocks; smaller ones are ordinary allocations.
// (A large page cleared for half its size costs about what the page faults of that half cost
// on a machine that is not virtual, and far less on one that is.)
constexpr size_t kTailleGrandBloc = size_t(512) << 10;

// A block of `taille` bytes (taille >= kTailleGrandBloc), aligned on 2 MB, of its own; throws
// std::bad_alloc when the system refuses it. Freed by Liberer_Grand_Bloc with the same size.
// A block freed while the program keeps its freed memory (Garder_Grands_Blocs, with
// Garder_Memoire_Liberee) is kept for the next large block, its pages already had, until
// Rendre_Grands_Blocs gives them all back (Rendre_Memoire_Liberee); otherwise it goes back to
// the system at once. Rendre_Grands_Blocs also stops asking for large pages the ranges of the
// heap that Tampon_Grandes_Pages and Octets_Grandes_Pages asked them for.
void* Allouer_Grand_Bloc(size_t taille);
void Liberer_Grand_Bloc(void* bloc, size_t taille) noexcept;
void Garder_Grands_Blocs(bool garder = true);
void Rendre_Grands_Blocs();
// True where the large blocks are mapped on their own (Linux, no sanitizer); elsewhere they
// are ordinary allocations, neither kept nor given back here.
bool Grands_Blocs_Mappes();
// Tests: a large block of a size that `refuser` refuses is refused as the system refuses
// memory it lacks (std::bad_alloc), on any thread; nullptr, none is.
void Installer_Refus_Grands_Blocs(bool (*refuser)(size_t taille));

// An array of `n` elements of a trivial type, not initialised: a large block from
// kTailleGrandBloc bytes on (a long table's decoded text, read and dropped by its load).
template <typename T>
class TableauGrandsBlocs {
public:
    explicit TableauGrandsBlocs(size_t n) : n_(n), p_(static_cast<T*>(allouer(n * sizeof(T)))) {}
    ~TableauGrandsBlocs() { liberer(p_, n_ * sizeof(T)); }
    TableauGrandsBlocs(const TableauGrandsBlocs&) = delete;
    TableauGrandsBlocs& operator=(const TableauGrandsBlocs&) = delete;
    T* data() { return p_; }

private:
    static void* allouer(size_t octets) { return octets < kTailleGrandBloc ? ::operator new(octets) : Allouer_Grand_Bloc(octets); }
    static void liberer(void* p, size_t octets) {
        if (octets < kTailleGrandBloc) ::operator delete(p);
        else Liberer_Grand_Bloc(p, octets);
    }
    size_t n_;
    T* p_;
};

// The allocator of the vectors that hold a table's cells: a vector of kTailleGrandBloc bytes
// and more is a large block, a smaller one an ordinary allocation.
template <typename T>
struct AllocateurGrandsBlocs {
    using value_type = T;
    AllocateurGrandsBlocs() noexcept = default;
    template <typename U>
    AllocateurGrandsBlocs(const AllocateurGrandsBlocs<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
        const size_t octets = n * sizeof(T);
        if (octets < kTailleGrandBloc) return static_cast<T*>(::operator new(octets));
        return static_cast<T*>(Allouer_Grand_Bloc(octets));
    }
    void deallocate(T* p, size_t n) noexcept {
        const size_t octets = n * sizeof(T);
        if (octets < kTailleGrandBloc) ::operator delete(p);
        else Liberer_Grand_Bloc(p, octets);
    }
    template <typename U>
    bool operator==(const AllocateurGrandsBlocs<U>&) const noexcept { return true; }
};

// The texts of a table's rows side by side (the grids' cells, a reader's rows).
using TextesTable = std::vector<QString, AllocateurGrandsBlocs<QString>>;

// The working memory of one command (a sort's keys and places): the vectors it makes with
// ressource() take their room one after another from one block of `taille` bytes (a large
// block from kTailleGrandBloc on), all freed at once when it goes; room asked past the block
// comes from ordinary allocations. One thread at a time makes its vectors.
class BlocDeTravail {
public:
    explicit BlocDeTravail(size_t taille);
    ~BlocDeTravail();
    BlocDeTravail(const BlocDeTravail&) = delete;
    BlocDeTravail& operator=(const BlocDeTravail&) = delete;
    std::pmr::memory_resource* ressource() { return &arene_; }

private:
    size_t taille_;
    void* bloc_;
    std::pmr::monotonic_buffer_resource arene_;
};

// An empty string with room for `capacite` characters after it in its buffer, for texts that
// share the buffer (MagasinTextes): from kTailleGrandBloc bytes on, the room begins on a 2 MB
// boundary of its buffer, 2 MB of it left before and after, and is asked for large pages (only
// the pages written are taken). An ordinary QString otherwise (its buffer freed with its last
// copy).
QString Tampon_Grandes_Pages(qsizetype capacite);
// `n` bytes, not initialised (the one after them is '\0'), to be written once, placed as
// Tampon_Grandes_Pages places its room.
QByteArray Octets_Grandes_Pages(qsizetype n);
