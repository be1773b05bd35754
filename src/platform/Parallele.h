#pragma once
// Work cut in parts, run side by side on threads of its own.
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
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
// more than four, nor than the machine has cores.
inline int Nombre_Parties(qsizetype taille, qsizetype partieMin) {
    const int installe = Nombre_Fils_Installe().load();
    const qsizetype fils = std::clamp(installe > 0 ? installe : QThread::idealThreadCount(), 1, 4);
    return int(std::clamp<qsizetype>(partieMin > 0 ? taille / partieMin : 1, 1, fils));
}

// faire(0) .. faire(parties - 1), each on a thread of its own but the first, which runs on the
// calling thread; returns when all are done. Should a thread not be had, its part runs on the
// calling thread. An exception a part throws (a memory shortage on a huge file) is thrown
// again here once every part is done, the first part's first, as if the parts had run here.
inline void En_Parallele(size_t parties, const std::function<void(size_t)>& faire) {
    std::vector<std::exception_ptr> erreurs(parties);
    const auto partie = [&](size_t k) {
        try {
            faire(k);
        } catch (...) {
            erreurs[k] = std::current_exception();
        }
    };
    // The threads started are joined whatever happens after them (a thread left joinable
    // would end the program).
    struct Fils {
        std::vector<std::thread> v;
        ~Fils() {
            for (std::thread& f : v)
                if (f.joinable()) f.join();
        }
    } fils;
    fils.v.reserve(parties);
    for (size_t k = 1; k < parties; ++k) {
        try {
            fils.v.emplace_back(partie, k);
        } catch (...) {
            partie(k);   // no thread to be had (none left, or no memory for its state)
        }
    }
    if (parties > 0) partie(0);
    for (std::thread& f : fils.v) f.join();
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

// std::stable_sort of `v` (the same order) on several threads for a long vector: runs of at
// least `partieMin` sorted side by side, then merged two by two, each level's merges side by
// side (a merge keeps the left run's elements first among equals, so the whole stays stable).
// `avant` is called from those threads at once: it must only read.
template <typename T, typename Avant>
void Trier_Stable_En_Parallele(std::vector<T>& v, Avant avant, qsizetype partieMin = 4096) {
    const int parts = Nombre_Parties(qsizetype(v.size()), partieMin);
    if (parts <= 1) {
        std::stable_sort(v.begin(), v.end(), avant);
        return;
    }
    std::vector<size_t> bornes;
    for (int p = 0; p <= parts; ++p) bornes.push_back(v.size() * size_t(p) / size_t(parts));
    const auto debut = [](std::vector<T>& w, size_t i) { return w.begin() + std::ptrdiff_t(i); };
    En_Parallele(size_t(parts), [&](size_t p) { std::stable_sort(debut(v, bornes[p]), debut(v, bornes[p + 1]), avant); });
    std::vector<T> tampon(v.size());
    while (bornes.size() > 2) {
        const size_t runs = bornes.size() - 1;
        En_Parallele((runs + 1) / 2, [&](size_t i) {
            const size_t a = bornes[2 * i], b = bornes[std::min(2 * i + 1, runs)], c = bornes[std::min(2 * i + 2, runs)];
            std::merge(std::make_move_iterator(debut(v, a)), std::make_move_iterator(debut(v, b)), std::make_move_iterator(debut(v, b)),
                       std::make_move_iterator(debut(v, c)), debut(tampon, a), avant);
        });
        std::vector<size_t> suivantes;
        for (size_t i = 0; i < bornes.size(); i += 2) suivantes.push_back(bornes[i]);
        if (suivantes.back() != bornes.back()) suivantes.push_back(bornes.back());
        bornes = std::move(suivantes);
        v.swap(tampon);
    }
}
