#pragma once
// Equal short texts read from one file share one string. The columns of a table repeat the
// same few values (a class, a packing group, a code, a pictogram list) thousands of times: a
// shared string costs neither the allocation, nor the memory, nor the freeing of each copy.
// A column whose values are mostly different (names, numbers) stops being looked up after a
// few hundred values, so that it costs next to nothing either.
//
// Given a ReserveTextes, the values not shared are kept in its buffer rather than each in a
// string of its own.
//
// Strings are shared as Qt shares them: a change made to one copy later detaches it, and the
// texts read are the same as their copies would be.
//
// The values are kept in a small open-addressing table under the plain hash of
// platform/hachage.h (one multiplication a character): the values are short and read by the hundred thousand,
// where a general hash table's seeded hash and buckets cost more than the look-up itself.

#include "platform/ReserveTextes.h"
#include "platform/hachage.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

class TextesPartages {
public:
    // The new values are kept in `reserve` (which must outlive the reading), when given.
    void garderDans(ReserveTextes* reserve) { reserve_ = reserve; }

    QString texte(QStringView v) {
        if (v.isEmpty() || v.size() > kLongueurMax || abandonne_) return copie(v);
        // The value of the row before, most often the same in a table grouped or sorted.
        if (dernier_ >= 0 && egal(valeurs_[size_t(dernier_)], v)) {
            ++trouves_;
            return partage(valeurs_[size_t(dernier_)]);
        }
        const quint32 h = quint32(Hacher_Texte(v));
        if (!cases_.empty())
            for (quint32 i = h & masque();; i = (i + 1) & masque()) {
                const qint32 k = cases_[i];
                if (k < 0) break;
                if (egal(valeurs_[size_t(k)], v)) {
                    ++trouves_;
                    dernier_ = k;
                    return partage(valeurs_[size_t(k)]);
                }
            }
        QString nouveau = copie(v);
        dernier_ = -1;
        if (valeurs_.size() < size_t(kTextesMax)) {
            ajouter(partage(nouveau), h);
            dernier_ = qint32(valeurs_.size() - 1);
        }
        if (++nouveaux_ >= kEssai && trouves_ < nouveaux_) abandonne_ = true;
        return nouveau;
    }

private:
    QString copie(QStringView v) const { return reserve_ ? reserve_->garder(v) : v.toString(); }
    // A copy of a value kept (through the reserve: no count shared with other threads touched).
    QString partage(const QString& s) const { return reserve_ ? reserve_->partager(s) : s; }
    static bool egal(const QString& s, QStringView v) { return Textes_Egaux(s, v); }
    quint32 masque() const { return quint32(cases_.size()) - 1; }
    // The table of places grows to keep at least half of it free: probes stay short.
    void ajouter(QString&& s, quint32 h) {
        valeurs_.push_back(std::move(s));
        hachages_.push_back(h);
        if (valeurs_.size() * 2 > cases_.size()) {
            cases_.assign(std::max<size_t>(64, cases_.size() * 2), -1);
            for (size_t k = 0; k < valeurs_.size(); ++k) placer(hachages_[k], qint32(k));
        } else {
            placer(h, qint32(valeurs_.size() - 1));
        }
    }
    void placer(quint32 h, qint32 k) {
        quint32 i = h & masque();
        while (cases_[i] >= 0) i = (i + 1) & masque();
        cases_[i] = k;
    }

    static constexpr qsizetype kLongueurMax = 40;
    static constexpr int kTextesMax = 4096;
    static constexpr int kEssai = 256;   // new values seen before a column may be given up
    std::vector<QString> valeurs_;       // the values kept, in the order first seen
    std::vector<quint32> hachages_;      // and their hashes
    std::vector<qint32> cases_;          // places: the index of a value, -1 when free
    qint32 dernier_ = -1;                // the value given last, when it is one kept
    ReserveTextes* reserve_ = nullptr;
    int trouves_ = 0, nouveaux_ = 0;
    bool abandonne_ = false;
};
