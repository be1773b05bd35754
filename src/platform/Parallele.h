#pragma once
// Work cut in parts, run side by side on threads of its own.
#include "platform/GrandsBlocs.h"
#include "platform/lignes.h"

#include <QString>
#include <QStringView>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The number of threads that a work is cut for: the machine's cores
// (QThread::idealThreadCount()), or the number installed by InstallerNombreFils. 0: none
// installed.
inline std::atomic<int>& Nombre_Fils_Installe() {
    static std::atomic<int> n{0};
    return n;
}
// Makes the works be cut as on a machine of `fils` cores (0: the machine's own again), so that
// a test meets the several threads of a long work on any machine. Returns the previous number.
inline int InstallerNombreFils(int fils) { return Nombre_Fils_Installe().exchange(std::max(fils, 0)); }

// How many parts to cut a work of `taille` units into, at least `partieMin` units a part: no
// more than eight, nor than the machine has cores.
inline int Nombre_Parties(qsizetype taille, qsizetype partieMin) {
    const int installe = Nombre_Fils_Installe().load();
    const qsizetype fils = std::clamp(installe > 0 ? installe : QThread::idealThreadCount(), 1, 8);
    return int(std::clamp<qsizetype>(partieMin > 0 ? taille / partieMin : 1, 1, fils));
}

namespace parallele_detail {

// The threads that take the parts of the works after their first: started once, as many as
// the works have needed (no more than seven: a work is cut into eight parts at most), then
// waiting for the next work. A work's caller takes its part 0, then any part that no thread
// has taken yet, so that a work never waits for a thread that is busy or slow to wake; a
// work that must have a part on a thread of its own leaves its last part to a thread free to
// take it. On a machine where starting a thread costs a few hundred microseconds, the works
// of one command (a table's reading, its sort, its column fitting) no longer start threads
// each.
class Equipe {
public:
    static Equipe& instance() {
        static Equipe* const e = new Equipe;   // never destroyed: its threads wait until the program ends
        return *e;
    }

    void executer(size_t parties, const std::function<void(size_t)>& partie, bool unePartieAilleurs) {
        Travail t{&partie, parties};
        {
            std::unique_lock l(m_);
            recruter(std::min<size_t>(parties - 1, kFilsMax), l);
            file_.push_back(&t);   // (a memory shortage here reaches the caller before any part ran)
        }
        // As many threads woken as the work has parts for them (waking every thread of the team
        // for a work of two parts costs each of the others a wake-up for nothing).
        for (size_t i = 1; i < parties && i <= kFilsMax; ++i) travailler_.notify_one();
        partie(0);
        std::unique_lock l(m_);
        while (t.suivante < t.parties) {
            // The parts no thread took yet are the caller's; with `unePartieAilleurs`, but the
            // last one while a thread is free to take it (woken for it, or starting).
            if (unePartieAilleurs && libres_ > 0 && t.suivante + 1 == t.parties) {
                ++attendentUnFil_;
                // (A free thread woken for it: the one woken with the work may have taken a
                // part of another work queued before.)
                travailler_.notify_one();
                fini_.wait(l);
                --attendentUnFil_;
                continue;
            }
            const size_t k = prendre(t);
            l.unlock();
            partie(k);
            l.lock();
        }
        fini_.wait(l, [&] { return t.enCours == 0; });
    }

private:
    static constexpr size_t kFilsMax = 7;
    struct Travail {
        const std::function<void(size_t)>* partie;
        size_t parties;
        size_t suivante = 1;   // the next part no thread took (part 0 is the caller's)
        size_t enCours = 0;    // parts the team's threads took and are doing
    };

    // The next part of `t`; the work leaves the queue with its last part. Under m_.
    size_t prendre(Travail& t) {
        const size_t k = t.suivante++;
        if (t.suivante >= t.parties) file_.erase(std::find(file_.begin(), file_.end(), &t));
        return k;
    }

    // Up to `voulus` threads; fewer when none can be had (the callers then do the parts).
    void recruter(size_t voulus, std::unique_lock<std::mutex>&) {
        while (fils_ < voulus) {
            try {
                std::thread([this] { boucle(); }).detach();
            } catch (...) {
                return;
            }
            ++fils_;
            ++libres_;
        }
    }

    void boucle() {
        std::unique_lock l(m_);
        for (;;) {
            travailler_.wait(l, [&] { return !file_.empty(); });
            --libres_;
            Travail& t = *file_.front();
            const size_t k = prendre(t);
            ++t.enCours;
            if (attendentUnFil_ > 0) fini_.notify_all();   // (a caller waiting for a thread to take its last part)
            l.unlock();
            (*t.partie)(k);
            l.lock();
            ++libres_;
            if (--t.enCours == 0) fini_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable travailler_, fini_;
    std::vector<Travail*> file_;   // the works with parts left to take, oldest first
    size_t fils_ = 0;
    size_t libres_ = 0;            // the threads doing no part (waiting for a work, or starting)
    size_t attendentUnFil_ = 0;    // the callers waiting for a thread to take their last part
};

}  // namespace parallele_detail

// faire(0) .. faire(parties - 1), side by side: part 0 on the calling thread, the others on the
// threads kept for the works (see parallele_detail::Equipe), or on the calling thread when it
// is free before them, or when no thread can be had; returns when all are done. With
// `unePartieAilleurs`, the last part is left to a thread as long as one is free to take it
// (a table reader: its parts' memory is taken on threads of their own, as a shortage there
// is told). An exception a part throws (a memory shortage on a huge file) is thrown again
// here once every part is done, the first part's first, as if the parts had run here.
inline void En_Parallele(size_t parties, const std::function<void(size_t)>& faire, bool unePartieAilleurs = false) {
    if (parties == 0) return;
    std::vector<std::exception_ptr> erreurs(parties);
    const std::function<void(size_t)> partie = [&](size_t k) {
        try {
            faire(k);
        } catch (...) {
            erreurs[k] = std::current_exception();
        }
    };
    if (parties == 1) partie(0);
    else parallele_detail::Equipe::instance().executer(parties, partie, unePartieAilleurs);
    for (const std::exception_ptr& e : erreurs)
        if (e) std::rethrow_exception(e);
}

// The indices 0 .. n - 1 cut into runs of about equal length, at least `partieMin` each (see
// Nombre_Parties), and faire(de, a) called for each run [de, a), side by side.
inline void En_Parallele_Tranches(qsizetype n, qsizetype partieMin, const std::function<void(qsizetype, qsizetype)>& faire) {
    if (n <= 0) return;
    const int parts = Nombre_Parties(n, partieMin);
    En_Parallele(size_t(parts), [&](size_t p) { faire(n * qsizetype(p) / parts, n * qsizetype(p + 1) / parts); });
}

// The vectors of the parts put end to end, in the first one's (room made for `enPlus` more):
// each part moves its elements to their place on a thread of its own, and is left empty.
template <typename T>
std::vector<T> Mettre_Bout_A_Bout(std::vector<std::vector<T>>& parties, size_t enPlus = 0) {
    if (parties.empty()) return {};
    std::vector<size_t> places(parties.size() + 1, 0);
    for (size_t k = 0; k < parties.size(); ++k) places[k + 1] = places[k] + parties[k].size();
    std::vector<T> tout = std::move(parties[0]);
    tout.reserve(places.back() + enPlus);
    tout.resize(places.back());
    En_Parallele(parties.size(), [&](size_t k) {
        if (k > 0) std::move(parties[k].begin(), parties[k].end(), tout.begin() + std::ptrdiff_t(places[k]));
        parties[k] = {};
    });
    return tout;
}

// Rows of `largeur` elements that parts read side by side put straight into one vector, with
// no vector a part to join afterwards (a join moves every element once more, and touches as
// much new memory again), a large block of its own (GrandsBlocs.h): part k has room for
// bornes[k] rows, after the room of the parts before it. A reader that counts before reading the rows it will make (see
// Compter_Lignes_Entete) fills its room exactly; `joindre` closes the gap a part leaves when
// it makes fewer, and a part that makes more keeps them aside until `joindre` puts them in
// their place. The room is made at once (the elements as T() makes them), `enPlus` more
// reserved.
template <typename T>
class RangeesEnParties {
public:
    using Vecteur = std::vector<T, AllocateurGrandsBlocs<T>>;
    class Partie {
    public:
        // The elements of the part's next row, as T() made them: written through while the
        // part makes no other row.
        T* ajouter() {
            if (nombre_ < place_) return debut_ + largeur_ * nombre_++;
            const size_t d = surplus_.size();
            surplus_.resize(d + largeur_);
            ++nombre_;
            return surplus_.data() + d;
        }
        size_t nombre() const { return nombre_; }   // the rows made
        // The elements of row i of the part (i < nombre()).
        T* rangee(size_t i) { return i < place_ ? debut_ + largeur_ * i : surplus_.data() + largeur_ * (i - place_); }

    private:
        friend class RangeesEnParties;
        T* debut_ = nullptr;
        size_t place_ = 0, largeur_ = 0, nombre_ = 0;
        std::vector<T> surplus_;   // the rows past the room
    };

    RangeesEnParties(const std::vector<size_t>& bornes, size_t largeur, size_t enPlus = 0)
        : largeur_(largeur), enPlus_(enPlus), parties_(bornes.size()) {
        size_t total = 0;
        for (const size_t b : bornes) total += b;
        tout_.reserve(total * largeur + enPlus);
        tout_.resize(total * largeur);
        size_t rangee = 0;
        for (size_t k = 0; k < bornes.size(); ++k) {
            parties_[k].debut_ = tout_.data() + rangee * largeur;
            parties_[k].place_ = bornes[k];
            parties_[k].largeur_ = largeur;
            rangee += bornes[k];
        }
    }
    RangeesEnParties(const RangeesEnParties&) = delete;
    RangeesEnParties& operator=(const RangeesEnParties&) = delete;

    Partie& partie(size_t k) { return parties_[k]; }

    // The rows of the parts end to end, in order of the parts; the parts are left empty.
    Vecteur joindre() {
        size_t rangees = 0;
        bool surplus = false;
        for (const Partie& p : parties_) {
            rangees += p.nombre_;
            surplus = surplus || !p.surplus_.empty();
        }
        Vecteur tout;
        if (surplus) {
            // Rows past a part's room: everything moved into a vector of its own.
            tout.reserve(rangees * largeur_ + enPlus_);
            for (Partie& p : parties_) {
                std::move(p.debut_, p.debut_ + std::min(p.nombre_, p.place_) * largeur_, std::back_inserter(tout));
                std::move(p.surplus_.begin(), p.surplus_.end(), std::back_inserter(tout));
            }
        } else {
            // Each part's rows moved down to follow the rows before them, where a part made
            // fewer than its room (none moves when every part filled its room).
            size_t ici = 0;
            for (Partie& p : parties_) {
                if (p.debut_ != tout_.data() + ici)
                    std::move(p.debut_, p.debut_ + p.nombre_ * largeur_, tout_.begin() + std::ptrdiff_t(ici));
                ici += p.nombre_ * largeur_;
            }
            tout_.resize(ici);
            tout = std::move(tout_);
        }
        tout_ = {};
        for (Partie& p : parties_) p = Partie();
        return tout;
    }

private:
    size_t largeur_, enPlus_;
    Vecteur tout_;
    std::vector<Partie> parties_;
};

// The rows of `largeur` texts that a table reader makes from a text cut in `parties` parts,
// read side by side into one vector (see RangeesEnParties): part k is partie(k, tampon), a
// view valid while `tampon` lives, made on the thread that counts it (a decoding); its lines
// that `ouvre` accepts (the reader's own rule for a line that opens a row) are counted there;
// room is made for them all at once; then lire(k, texte, rangees) reads the part's rows into
// its room. One work does the three: each of its threads counts the parts none has taken yet,
// the one that counts the last makes the room, and each then reads the parts none has taken
// yet (no second hand-off of the parts to the threads; a thread only waits for the counts and
// the room that threads already at work are making). With `bornesAvant` (a text of more than
// one part), the rows of each part are told from the text before it is decoded (the reader's
// lines that open with "[", say), so that nothing is counted: the first thread of the team
// to come makes the room for them while the others decode the parts, and the parts are read
// once all are decoded and the room is made (the room no longer waits for the counts, nor
// the reading for the room after them). A part's bound that is high leaves a gap that
// `joindre` closes, one that is low sends its further rows aside (see RangeesEnParties): the
// rows are the same. A failure (a
// memory shortage, the room included) is thrown here once the work is done, and no row is
// read after it. `enPlus` more reserved.
template <typename Ouvre, typename Lire>
TextesTable Lire_Rangees_En_Parties(size_t parties, size_t largeur, size_t enPlus,
                                             const std::function<QStringView(size_t, QString&)>& partie, Ouvre ouvre, Lire lire,
                                             const std::function<std::vector<size_t>()>& bornesAvant = {}) {
    std::vector<QString> tampons(parties);
    std::vector<QStringView> textes(parties);
    std::vector<size_t> bornes(parties);
    std::optional<RangeesEnParties<QString>> rangees;
    std::mutex m;
    std::condition_variable salleFaite;
    size_t comptees = 0;      // the parts counted (with the bounds: decoded)
    bool salle = false;       // the room is made
    std::atomic<bool> echec{false};   // a count, a decoding or the room failed: nothing more is read
    std::atomic<size_t> aCompter{0}, aLire{0};
    std::atomic<bool> salleLancee{false};
    const auto echouer = [&] {
        const std::lock_guard l(m);
        echec = true;
        salleFaite.notify_all();
    };
    // (The bounds told inside: a failure there is the room's.)
    const auto faireSalle = [&](const std::function<std::vector<size_t>()>& b) {
        try {
            rangees.emplace(b(), largeur, enPlus);
        } catch (...) {
            echouer();
            throw;
        }
        const std::lock_guard l(m);
        salle = true;
        salleFaite.notify_all();
    };
    // True once the room is made; false when something failed.
    const auto attendreSalle = [&] {
        std::unique_lock l(m);
        salleFaite.wait(l, [&] { return (salle && comptees == parties) || echec; });
        return !echec;
    };
    const auto decoder = [&](size_t k) {
        try {
            textes[k] = partie(k, tampons[k]);
        } catch (...) {
            echouer();
            throw;
        }
    };
    const auto lirePartie = [&](size_t k) {
        lire(k, textes[k], rangees->partie(k));
        tampons[k] = QString();
    };
    // With the bounds, the room is made by a thread of the team when one comes, else by the
    // caller once no part is left to decode: a thread only waits for a room that a thread at
    // work makes.
    const bool avance = bornesAvant && parties > 1;
    const auto salleDesBornes = [&] {
        if (avance && !salleLancee.exchange(true)) faireSalle(bornesAvant);
    };
    En_Parallele(parties, [&](size_t voie) {
        if (voie > 0) salleDesBornes();
        for (size_t k; (k = aCompter.fetch_add(1)) < parties;) {
            decoder(k);
            if (!avance) {
                try {
                    bornes[k] = Compter_Lignes_Entete(textes[k], ouvre);
                } catch (...) {
                    echouer();
                    throw;
                }
            }
            bool derniere = false;
            {
                const std::lock_guard l(m);
                derniere = ++comptees == parties && !echec;
                if (derniere && avance) salleFaite.notify_all();
            }
            if (derniere && !avance) faireSalle([&] { return bornes; });
        }
        salleDesBornes();
        if (!attendreSalle()) return;
        for (size_t k; (k = aLire.fetch_add(1)) < parties;) lirePartie(k);
    }, true);
    return rangees->joindre();
}

// std::stable_sort of `v` (the same order) on several threads for a long vector: runs of at
// least `partieMin` sorted side by side, then merged two by two (runs 0 and 1, 2 and 3...,
// then those merged pairs two by two, a last one alone carried up), each merge done by the
// thread that finishes the second of its two halves, in the same work: no thread waits for
// another, and no further hand-off to the threads. (A merge keeps the left run's elements
// first among equals, so the whole stays stable.) `avant` is called from those threads at
// once: it must only read. With `preparer`, each run [de, a) is first made by
// preparer(de, a), on the thread that then sorts it; every index of `v` falls in one run, and
// `avant` compares elements of runs already made.
template <typename T, typename A, typename Avant, typename Preparer>
void Trier_Stable_En_Parallele(std::vector<T, A>& v, Avant avant, qsizetype partieMin, Preparer preparer) {
    const size_t parts = size_t(Nombre_Parties(qsizetype(v.size()), partieMin));
    if (parts <= 1) {
        preparer(size_t(0), v.size());
        std::stable_sort(v.begin(), v.end(), avant);
        return;
    }
    std::vector<size_t> bornes;
    for (size_t p = 0; p <= parts; ++p) bornes.push_back(v.size() * p / parts);
    // Level L of the merges: node i holds runs [i * 2^L, (i + 1) * 2^L) (as many as there
    // are), merged from its two nodes of level L - 1, in the vector of its level (v for the
    // even levels, `tampon` for the odd ones).
    int niveaux = 0;
    while ((size_t(1) << niveaux) < parts) ++niveaux;
    std::vector<T, A> tampon(v.size(), v.get_allocator());
    std::vector<T, A>* const vecteurs[2] = {&v, &tampon};
    std::vector<std::atomic<int>> arrivees(size_t(niveaux + 1) * parts);   // the halves done, per node
    const auto debut = [](std::vector<T, A>& w, size_t i) { return w.begin() + std::ptrdiff_t(i); };
    En_Parallele(parts, [&](size_t p) {
        preparer(bornes[p], bornes[p + 1]);
        std::stable_sort(debut(v, bornes[p]), debut(v, bornes[p + 1]), avant);
        size_t i = p;
        for (int niveau = 1; niveau <= niveaux; ++niveau) {
            i /= 2;
            const size_t premier = i << niveau, dernier = std::min((i + 1) << niveau, parts);
            const size_t milieu = std::min(premier + (size_t(1) << (niveau - 1)), dernier);
            // The thread that finishes the first half leaves the merge to the other one.
            if (milieu < dernier && arrivees[size_t(niveau) * parts + i].fetch_add(1, std::memory_order_acq_rel) == 0) return;
            std::vector<T, A>& de = *vecteurs[(niveau - 1) % 2];
            std::vector<T, A>& vers = *vecteurs[niveau % 2];
            const size_t a = bornes[premier], b = bornes[milieu], c = bornes[dernier];
            std::merge(std::make_move_iterator(debut(de, a)), std::make_move_iterator(debut(de, b)), std::make_move_iterator(debut(de, b)),
                       std::make_move_iterator(debut(de, c)), debut(vers, a), avant);
        }
    });
    if (niveaux % 2 == 1) v.swap(tampon);
}

template <typename T, typename A, typename Avant>
void Trier_Stable_En_Parallele(std::vector<T, A>& v, Avant avant, qsizetype partieMin = 4096) {
    Trier_Stable_En_Parallele(v, avant, partieMin, [](size_t, size_t) {});
}
