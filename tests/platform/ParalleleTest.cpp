// Work cut in parts side by side: every index done once, the parts joined in order, and the
// parallel stable sort giving the order of std::stable_sort, ties kept in their order.
#include "platform/Parallele.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <new>
#include <random>
#include <thread>
#include <utility>
#include <vector>

TEST(Parallele, EveryIndexOnceAndThePartsJoinedInOrder) {
    for (const qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(7), qsizetype(4096), qsizetype(100003)}) {
        std::vector<std::atomic<int>> vus(static_cast<size_t>(n));
        En_Parallele_Tranches(n, 1000, [&](qsizetype de, qsizetype a) {
            for (qsizetype i = de; i < a; ++i) ++vus[size_t(i)];
        });
        for (qsizetype i = 0; i < n; ++i) ASSERT_EQ(vus[size_t(i)].load(), 1) << n << " " << i;
    }
    std::vector<std::vector<QString>> parties(4);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < k * 3; ++i) parties[size_t(k)].push_back(QString::number(k * 100 + i));
    const std::vector<QString> tout = Mettre_Bout_A_Bout(parties, 5);
    std::vector<QString> attendu;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < k * 3; ++i) attendu.push_back(QString::number(k * 100 + i));
    EXPECT_EQ(tout, attendu);
    EXPECT_GE(tout.capacity(), tout.size() + 5);
    for (const auto& p : parties) EXPECT_TRUE(p.empty());
}

// Rows read by parts straight into one vector: whether a part makes as many rows as its room,
// fewer (the gap closed), more (kept aside, then put in their place) or none, the vector holds
// every part's rows in order, each row whole, with room for `enPlus` more.
TEST(Parallele, RowsReadIntoTheirPartsRoomAreJoinedInOrder) {
    struct Cas {
        std::vector<size_t> bornes, faites;
    };
    const Cas cas[] = {{{3, 2, 4}, {3, 2, 4}}, {{3, 2, 4}, {1, 0, 4}}, {{3, 2, 4}, {3, 5, 1}}, {{0, 0}, {2, 0}},
                       {{0}, {0}},             {{5}, {2}},             {{1, 1, 1, 1}, {0, 1, 0, 3}}};
    constexpr size_t kLargeur = 3, kEnPlus = 3;
    for (const Cas& c : cas) {
        RangeesEnParties<QString> rangees(c.bornes, kLargeur, kEnPlus);
        std::vector<QString> attendu;
        En_Parallele(c.bornes.size(), [&](size_t k) {
            for (size_t r = 0; r < c.faites[k]; ++r) {
                QString* rangee = rangees.partie(k).ajouter();
                for (size_t j = 0; j < kLargeur; ++j) EXPECT_TRUE(rangee[j].isNull());
                for (size_t j = 0; j < kLargeur; ++j) rangee[j] = QStringLiteral("%1.%2.%3").arg(k).arg(r).arg(j);
            }
        });
        for (size_t k = 0; k < c.bornes.size(); ++k) {
            EXPECT_EQ(rangees.partie(k).nombre(), c.faites[k]);
            for (size_t r = 0; r < c.faites[k]; ++r)
                for (size_t j = 0; j < kLargeur; ++j) {
                    attendu.push_back(QStringLiteral("%1.%2.%3").arg(k).arg(r).arg(j));
                    EXPECT_EQ(rangees.partie(k).rangee(r)[j], attendu.back());
                }
        }
        const TextesTable tout = rangees.joindre();
        EXPECT_EQ(std::vector<QString>(tout.begin(), tout.end()), attendu) << ::testing::PrintToString(c.bornes) << " " << ::testing::PrintToString(c.faites);
        EXPECT_GE(tout.capacity(), tout.size() + kEnPlus);
    }
}

// A table read in parts into one vector: each part's lines that open with "[" open a row (as
// `ouvre` counts them), and a line "+" makes a row no count sees (a header joined to the line
// before it). Whether the rows of each part are counted after decoding, or told beforehand by
// a bound that is exact, high (a gap to close), low (rows sent aside) or none, the vector
// holds every part's rows in order, and nothing else.
TEST(Parallele, TableRowsReadInPartsAreTheSameWhateverTheBoundGivenBeforehand) {
    constexpr size_t kLargeur = 2;
    const std::vector<QStringList> tables = {
        {QStringLiteral("[a]\nx\n[b]\n"), QStringLiteral("[c]\n+\n+\n"), QStringLiteral("[d]\n"), QStringLiteral("x\n[]\n[e]")},
        {QStringLiteral("[a]\n"), QStringLiteral("")},
        {QStringLiteral("+\n+\n"), QStringLiteral("[a]\n[b]\n[c]\n"), QStringLiteral("[d]\n+\n[e]\n"), QStringLiteral("[f]\n"),
         QStringLiteral("[g]\n[h]\n")}};
    const auto ouvre = [](QStringView l) { return l.size() > 2 && l.startsWith(u'['); };
    // The bound of each part from its exact count: 0 exact, 1 high, 2 low, 3 high for the
    // first part only (every row after it moved down), 4 no bound (the parts counted).
    for (const QStringList& table : tables)
        for (int sorte = 0; sorte <= 4; ++sorte) {
            const size_t n = size_t(table.size());
            std::vector<QString> attendu;
            std::vector<size_t> comptes(n, 0);
            for (size_t k = 0; k < n; ++k)
                for (const QString& l : table[qsizetype(k)].split(u'\n', Qt::SkipEmptyParts)) {
                    if (ouvre(l)) ++comptes[k];
                    if (ouvre(l) || l == QStringLiteral("+")) attendu.insert(attendu.end(), {QString::number(k), l});
                }
            std::vector<size_t> bornes = comptes;
            for (size_t k = 0; k < n; ++k)
                if (sorte == 1) bornes[k] += k % 2 + 1;
                else if (sorte == 2) bornes[k] = comptes[k] / 2;
                else if (sorte == 3 && k == 0) bornes[k] += 3;
            std::atomic<int> appels{0};
            const std::function<std::vector<size_t>()> avant = [&] {
                ++appels;
                return bornes;
            };
            const TextesTable tout = Lire_Rangees_En_Parties(
                n, kLargeur, 1,
                [&](size_t k, QString& tampon) {
                    tampon = table[qsizetype(k)];   // (a copy: the part's own text, as a decoding makes it)
                    return QStringView(tampon);
                },
                ouvre,
                [&](size_t k, QStringView texte, RangeesEnParties<QString>::Partie& rangees) {
                    for (const QStringView l : texte.split(u'\n', Qt::SkipEmptyParts))
                        if (ouvre(l) || l == u"+") {
                            QString* r = rangees.ajouter();
                            EXPECT_TRUE(r[0].isNull() && r[1].isNull());
                            r[0] = QString::number(k);
                            r[1] = l.toString();
                        }
                },
                sorte == 4 ? std::function<std::vector<size_t>()>() : avant);
            EXPECT_EQ(std::vector<QString>(tout.begin(), tout.end()), attendu) << table.join(u'|').toStdString() << " bound " << sorte;
            EXPECT_GE(tout.capacity(), tout.size() + kLargeur / 2);
            EXPECT_EQ(appels.load(), sorte == 4 ? 0 : 1);
        }
}

// A failure while the parts decode, or while the room is made from the bounds, reaches the
// caller once the work is done, and no row is read after it (nor does any thread wait for a
// room that will not come).
TEST(Parallele, AFailureInADecodingOrInTheRoomReachesTheCallerAndNoRowIsRead) {
    constexpr size_t kParties = 5;
    for (int ou = 0; ou <= int(kParties) + 1; ++ou) {
        // ou < kParties: that part's decoding fails; kParties: the bounds; kParties + 1: the
        // count of the reading that has no bounds, through its decoding of part 3.
        std::atomic<int> lues{0};
        const bool sansBornes = ou == int(kParties) + 1;
        try {
            Lire_Rangees_En_Parties(
                kParties, 1, 0,
                [&](size_t k, QString& tampon) {
                    if (int(k) == ou || (sansBornes && k == 3)) throw std::bad_alloc();
                    tampon = QStringLiteral("[a]\n[b]\n");
                    return QStringView(tampon);
                },
                [](QStringView) { return true; }, [&](size_t, QStringView, RangeesEnParties<QString>::Partie&) { ++lues; },
                sansBornes ? std::function<std::vector<size_t>()>() : [&]() -> std::vector<size_t> {
                    if (ou == int(kParties)) throw std::bad_alloc();
                    return std::vector<size_t>(kParties, 2);
                });
            ADD_FAILURE() << "no exception, failure at " << ou;
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(lues.load(), 0) << ou;
    }
}

// A part that throws (a memory shortage in a reader) does not end the program: every part
// still runs to its end, and the exception reaches the caller as if the parts had run there.
TEST(Parallele, AnExceptionInAPartReachesTheCallerOnceAllPartsAreDone) {
    for (const size_t lanceuse : {size_t(0), size_t(2)}) {
        std::vector<std::atomic<int>> faites(4);
        try {
            En_Parallele(4, [&](size_t k) {
                if (k == lanceuse) throw std::bad_alloc();
                ++faites[k];
            });
            ADD_FAILURE() << "no exception from part " << lanceuse;
        } catch (const std::bad_alloc&) {
        }
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(faites[k].load(), k == lanceuse ? 0 : 1) << lanceuse << " " << k;
    }
}

// The threads kept from one work to the next serve works started from several threads at
// once, and works started inside a part (a part that cuts its own work): every part of every
// work runs once, each work's part 0 on the thread that started it, and none waits forever.
TEST(Parallele, WorksFromSeveralThreadsAndWorksInsideAPartEachRunEveryPartOnce) {
    constexpr size_t kAppelants = 6, kTours = 200, kParties = 4;
    std::vector<std::atomic<int>> faites(kAppelants * kTours * kParties * kParties);
    std::atomic<int> partiesZeroAilleurs{0};
    const auto travail = [&](size_t appelant) {
        for (size_t tour = 0; tour < kTours; ++tour) {
            const std::thread::id appelantId = std::this_thread::get_id();
            En_Parallele(kParties, [&](size_t k) {
                if (k == 0 && std::this_thread::get_id() != appelantId) ++partiesZeroAilleurs;
                const std::thread::id ici = std::this_thread::get_id();
                // A work inside the part: its part 0 on the thread that runs the part.
                En_Parallele(kParties, [&](size_t j) {
                    if (j == 0 && std::this_thread::get_id() != ici) ++partiesZeroAilleurs;
                    ++faites[((appelant * kTours + tour) * kParties + k) * kParties + j];
                });
            });
        }
    };
    std::vector<std::thread> appelants;
    for (size_t a = 1; a < kAppelants; ++a) appelants.emplace_back(travail, a);
    travail(0);
    for (std::thread& t : appelants) t.join();
    for (size_t i = 0; i < faites.size(); ++i) ASSERT_EQ(faites[i].load(), 1) << i;
    EXPECT_EQ(partiesZeroAilleurs.load(), 0);
}

// Pairs (key, place): the sort reads the key only, so equal keys must keep their places in
// order. Lengths around the parts' size, few or many distinct keys, and runs already sorted
// or reversed.
TEST(Parallele, TheParallelStableSortIsStdStableSort) {
    std::mt19937 hasard(11);
    struct Cas {
        size_t n;
        int cles;
        qsizetype partieMin;
        int forme;   // 0 random, 1 sorted, 2 reversed
    };
    const Cas cas[] = {{0, 5, 1, 0},    {1, 5, 1, 0},     {2, 1, 1, 0},      {3, 2, 1, 0},     {5, 3, 1, 2},
                       {4095, 7, 4096, 0}, {8192, 7, 4096, 0}, {8193, 3, 4096, 0}, {50000, 10, 4096, 0}, {50000, 50000, 4096, 0},
                       {30001, 4, 1000, 1}, {30001, 4, 1000, 2}, {17, 17, 2, 0}};
    for (const Cas& c : cas) {
        std::vector<std::pair<int, int>> v(c.n);
        for (size_t i = 0; i < c.n; ++i) {
            const int cle = c.forme == 0 ? int(hasard() % unsigned(c.cles)) : int(i * size_t(c.cles) / std::max<size_t>(c.n, 1));
            v[i] = {c.forme == 2 ? -cle : cle, int(i)};
        }
        std::vector<std::pair<int, int>> attendu = v;
        const auto avant = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
        std::stable_sort(attendu.begin(), attendu.end(), avant);
        const std::vector<std::pair<int, int>> source = v;
        Trier_Stable_En_Parallele(v, avant, c.partieMin);
        EXPECT_EQ(v, attendu) << c.n << " elements, " << c.cles << " keys, parts of " << c.partieMin;
        // The elements made by the sort's own parts, each run before it is sorted: the same
        // order, each element made once.
        std::vector<std::pair<int, int>> w(c.n, {-1, -1});
        std::vector<std::atomic<int>> faits(c.n);
        Trier_Stable_En_Parallele(w, avant, c.partieMin, [&](size_t de, size_t a) {
            for (size_t i = de; i < a; ++i) {
                w[i] = source[i];
                ++faits[i];
            }
        });
        EXPECT_EQ(w, attendu) << c.n << " elements made by the parts, parts of " << c.partieMin;
        for (size_t i = 0; i < c.n; ++i) ASSERT_EQ(faits[i].load(), 1) << i;
    }
}
