#pragma once
// Equal short texts read from one file share one string. The columns of a table repeat the
// same few values (a class, a packing group, a code, a pictogram list) thousands of times: a
// shared string costs neither the allocation, nor the memory, nor the freeing of each copy.
// A column whose values are mostly different (names, numbers) stops being looked up after a
// few hundred values, so that it costs next to nothing either.
//
// Strings are shared as Qt shares them: a change made to one copy later detaches it, and the
// texts read are the same as their copies would be.

#include <QHash>
#include <QString>
#include <QStringView>

class TextesPartages {
public:
    QString texte(QStringView v) {
        if (v.isEmpty() || v.size() > kLongueurMax || abandonne_) return v.toString();
        auto it = vus_.constFind(v);
        if (it != vus_.constEnd()) {
            ++trouves_;
            return *it;
        }
        QString s = v.toString();
        // The key views the stored string's own characters, which stay in place as long as
        // the stored string is never changed (a copy handed out detaches before a change).
        if (vus_.size() < kTextesMax) vus_.insert(QStringView(s), s);
        if (++nouveaux_ >= kEssai && trouves_ < nouveaux_) abandonne_ = true;
        return s;
    }

private:
    static constexpr qsizetype kLongueurMax = 40;
    static constexpr qsizetype kTextesMax = 4096;
    static constexpr int kEssai = 256;   // new values seen before a column may be given up
    QHash<QStringView, QString> vus_;
    int trouves_ = 0, nouveaux_ = 0;
    bool abandonne_ = false;
};
