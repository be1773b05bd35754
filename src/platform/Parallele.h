#pragma once
// Work cut in parts, run side by side on threads of its own.
#include <QThread>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

// How many parts to cut a work of `taille` units into, at least `partieMin` units a part: no
// more than four, nor than the machine has cores.
inline int Nombre_Parties(qsizetype taille, qsizetype partieMin) {
    const qsizetype fils = std::clamp(QThread::idealThreadCount(), 1, 4);
    return int(std::clamp<qsizetype>(partieMin > 0 ? taille / partieMin : 1, 1, fils));
}

// faire(0) .. faire(parties - 1), each on a thread of its own but the first, which runs on the
// calling thread; returns when all are done. Should a thread not be had, its part runs on the
// calling thread.
inline void En_Parallele(size_t parties, const std::function<void(size_t)>& faire) {
    std::vector<std::thread> fils;
    for (size_t k = 1; k < parties; ++k) {
        try {
            fils.emplace_back(faire, k);
        } catch (const std::system_error&) {
            faire(k);
        }
    }
    if (parties > 0) faire(0);
    for (std::thread& f : fils) f.join();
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
