#include "platform/GrandsBlocs.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under the sanitizers the blocks are ordinary ones: their allocator must see them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KORDAVIN_BLOCS_ORDINAIRES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KORDAVIN_BLOCS_ORDINAIRES 1
#endif
#endif
#if !defined(__linux__)
#define KORDAVIN_BLOCS_ORDINAIRES 1
#endif

namespace {

constexpr uintptr_t kGrandePage = uintptr_t(2) << 20;
uintptr_t arrondir(uintptr_t n, uintptr_t a) { return (n + a - 1) & ~(a - 1); }

#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
// The pages of [debut, debut + taille) asked for large pages (a hint: nothing changes where the
// system has none).
void conseillerGrandesPages(void* debut, size_t taille) { (void)madvise(debut, taille, MADV_HUGEPAGE); }

// The ranges of the heap asked for large pages (placeAlignee), until the memory is given back.
std::mutex g_verrouTas;
// (Never destroyed: a giving back may come from a static destroyed at the program's end.)
std::vector<std::pair<void*, size_t>>& g_tas = *new std::vector<std::pair<void*, size_t>>;

// The place, in a buffer of its own of `total` bytes starting at `tampon`, where `utile` bytes
// begin on a 2 MB boundary, asked for large pages; `total` leaves 2 MB before and after them.
template <typename C>
C* placeAlignee(C* tampon, size_t utile) {
    C* debut = reinterpret_cast<C*>(arrondir(reinterpret_cast<uintptr_t>(tampon), kGrandePage));
    conseillerGrandesPages(debut, arrondir(utile, kGrandePage));
    const std::lock_guard l(g_verrouTas);
    g_tas.emplace_back(debut, arrondir(utile, kGrandePage));
    return debut;
}

// The heap's ranges asked for large pages no longer asked. The buffer is the C library's heap:
// once freed, its pages hold other blocks, and the system's background merging (khugepaged)
// would make any 2 MB of a range so asked with one page in use a whole large page again, after
// malloc_trim gave the rest back. (A buffer still in use keeps the large pages it has.)
void oublierTas() {
    std::vector<std::pair<void*, size_t>> tas;
    {
        const std::lock_guard l(g_verrouTas);
        tas.swap(g_tas);
    }
    for (const auto& [debut, taille] : tas) (void)madvise(debut, taille, MADV_NOHUGEPAGE);
}

// The size of a buffer holding `utile` bytes from a 2 MB boundary, with no other write of its
// allocator or of Qt (its header, its last '\0') on their pages. It comes from the C library's
// heap below 32 MB (its largest threshold for mapping a buffer on its own): a buffer mapped on
// its own is unmapped when freed, and loads one after another had their text's and their
// file's memory anew each time (a third slower than the heap's).
size_t tailleTampon(size_t utile) { return arrondir(utile, kGrandePage) + 2 * kGrandePage; }
#endif

}  // namespace

#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
namespace {

// The blocks freed while the program keeps its freed memory (Garder_Grands_Blocs), by place,
// those that touch made one, for the next ones asked: given back by Rendre_Grands_Blocs, as the
// allocator's free memory is by malloc_trim. A block asked takes the smallest kept one it fits
// in, the rest of that one kept. No more than kGardeMax bytes are kept.
constexpr size_t kGardeMax = size_t(256) << 20;
std::mutex g_verrou;
// (Never destroyed: a block may be freed by a static destroyed at the program's end.)
std::map<uintptr_t, size_t>& g_libres = *new std::map<uintptr_t, size_t>;
size_t g_garde = 0;
bool g_garder = false;

void* blocGarde(size_t longueur) {
    const std::lock_guard l(g_verrou);
    auto choisi = g_libres.end();
    for (auto it = g_libres.begin(); it != g_libres.end(); ++it)
        if (it->second >= longueur && (choisi == g_libres.end() || it->second < choisi->second)) choisi = it;
    if (choisi == g_libres.end()) return nullptr;
    const uintptr_t debut = choisi->first;
    const size_t taille = choisi->second;
    g_libres.erase(choisi);
    if (taille > longueur) g_libres.emplace(debut + longueur, taille - longueur);
    g_garde -= longueur;
    return reinterpret_cast<void*>(debut);
}

// Keeps [debut, debut + longueur), joined to the kept blocks it touches; false when that would
// keep more than kGardeMax bytes. Under g_verrou.
bool garder(uintptr_t debut, size_t longueur) {
    if (!g_garder || g_garde + longueur > kGardeMax) return false;
    g_garde += longueur;
    auto apres = g_libres.lower_bound(debut);
    if (apres != g_libres.end() && debut + longueur == apres->first) {
        longueur += apres->second;
        apres = g_libres.erase(apres);
    }
    if (apres != g_libres.begin()) {
        const auto avant = std::prev(apres);
        if (avant->first + avant->second == debut) {
            avant->second += longueur;
            return true;
        }
    }
    g_libres.emplace(debut, longueur);
    return true;
}

}  // namespace
#endif

void Garder_Grands_Blocs(bool garder) {
#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
    {
        const std::lock_guard l(g_verrou);
        g_garder = garder;
    }
    if (!garder) Rendre_Grands_Blocs();
#else
    (void)garder;
#endif
}

bool Grands_Blocs_Mappes() {
#if defined(KORDAVIN_BLOCS_ORDINAIRES)
    return false;
#else
    return true;
#endif
}

void Rendre_Grands_Blocs() {
#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
    oublierTas();
    std::map<uintptr_t, size_t> libres;
    {
        const std::lock_guard l(g_verrou);
        libres.swap(g_libres);
        g_garde = 0;
    }
    for (const auto& [debut, taille] : libres) munmap(reinterpret_cast<void*>(debut), taille);
#endif
}

namespace {
std::atomic<bool (*)(size_t)> g_refus{nullptr};
}  // namespace

void Installer_Refus_Grands_Blocs(bool (*refuser)(size_t taille)) { g_refus = refuser; }

void* Allouer_Grand_Bloc(size_t taille) {
    if (bool (*refuser)(size_t) = g_refus.load(); refuser && refuser(taille)) throw std::bad_alloc();
#if defined(KORDAVIN_BLOCS_ORDINAIRES)
    return ::operator new(taille);
#else
    const size_t longueur = arrondir(taille, kGrandePage);
    if (longueur < taille || longueur + kGrandePage < longueur) throw std::bad_alloc();
    if (void* garde = blocGarde(longueur)) return garde;
    // Mapped 2 MB more than rounded up, then cut down to the 2 MB boundaries inside.
    void* m = mmap(nullptr, longueur + kGrandePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t debut = reinterpret_cast<uintptr_t>(m), aligne = arrondir(debut, kGrandePage);
    if (aligne > debut) munmap(m, aligne - debut);
    if (const size_t apres = debut + longueur + kGrandePage - (aligne + longueur); apres > 0)
        munmap(reinterpret_cast<void*>(aligne + longueur), apres);
    conseillerGrandesPages(reinterpret_cast<void*>(aligne), longueur);
    return reinterpret_cast<void*>(aligne);
#endif
}

void Liberer_Grand_Bloc(void* bloc, size_t taille) noexcept {
    if (!bloc) return;
#if defined(KORDAVIN_BLOCS_ORDINAIRES)
    (void)taille;
    ::operator delete(bloc);
#else
    const size_t longueur = arrondir(taille, kGrandePage);
    {
        const std::lock_guard l(g_verrou);
        if (garder(reinterpret_cast<uintptr_t>(bloc), longueur)) return;
    }
    munmap(bloc, longueur);
#endif
}

BlocDeTravail::BlocDeTravail(size_t taille)
    : taille_(taille),
      bloc_(taille >= kTailleGrandBloc ? Allouer_Grand_Bloc(taille) : nullptr),
      arene_(bloc_ ? std::pmr::monotonic_buffer_resource(bloc_, taille_, std::pmr::new_delete_resource())
                   : std::pmr::monotonic_buffer_resource(std::pmr::new_delete_resource())) {}

BlocDeTravail::~BlocDeTravail() {
    arene_.release();
    Liberer_Grand_Bloc(bloc_, taille_);
}

QString Tampon_Grandes_Pages(qsizetype capacite) {
#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
    if (const size_t utile = size_t(std::max<qsizetype>(capacite, 0) + 1) * sizeof(char16_t); utile >= kTailleGrandBloc) {
        QString porteur(qsizetype(tailleTampon(utile) / sizeof(char16_t)), Qt::Uninitialized);
        QStringPrivate& p = porteur.data_ptr();
        char16_t* debut = placeAlignee(p.data(), utile);
        // The same buffer, empty at `debut`: the porteur's reference handed over.
        p.d_ptr()->ref();
        QString s(QStringPrivate(p.d_ptr(), debut, 0));
        debut[0] = u'\0';
        return s;
    }
#endif
    QString s;
    s.reserve(std::max<qsizetype>(capacite, 0));
    return s;
}

QByteArray Octets_Grandes_Pages(qsizetype n) {
#if !defined(KORDAVIN_BLOCS_ORDINAIRES)
    if (const size_t utile = size_t(std::max<qsizetype>(n, 0) + 1); utile >= kTailleGrandBloc) {
        QByteArray porteur(qsizetype(tailleTampon(utile)), Qt::Uninitialized);
        QByteArrayData& p = porteur.data_ptr();
        char* debut = placeAlignee(p.data(), utile);
        p.d_ptr()->ref();
        QByteArray o(QByteArrayData(p.d_ptr(), debut, n));
        debut[n] = '\0';
        return o;
    }
#endif
    return QByteArray(std::max<qsizetype>(n, 0), Qt::Uninitialized);
}
