#pragma once
// The texts read from one file, kept side by side in one buffer. Each text kept is a QString
// that shares the buffer from a place inside it (the copies of a Qt string share its buffer
// from its start; these share one buffer from where each text stands), instead of a string of
// its own: a table of 20,000 rows reads some 200,000 values, and this makes one allocation for
// all of them where there was one each, and leaves nothing to free one by one when the rows go.
//
// A text kept is an ordinary QString: reading, copying, comparing and changing it is as for
// any other. A change made to it while the buffer is shared makes it a string of its own;
// once it is the buffer's last user it changes in place, as Qt does for any string it owns.
// Each text is followed in the buffer by a '\0', as every Qt string is. The buffer lives as
// long as one of its texts does: a text kept from a table keeps that table's texts in memory.

#include <QString>
#include <QStringView>

#include <atomic>

// One buffer that the readers of a long text's parts keep their texts in, side by side (each
// reader, `ReserveTextes`, takes runs of it as it needs them, on its own thread): the texts of
// all the parts in one buffer, in large pages (GrandsBlocs.h), with no room a part left unused
// between them.
class MagasinTextes {
public:
    // `capacite`: the characters the texts to keep may take in all, one more for each text
    // (its '\0'), and a run (kTranche) for each reader, whose last run may stay partly unused.
    explicit MagasinTextes(qsizetype capacite);
    MagasinTextes(const MagasinTextes&) = delete;
    MagasinTextes& operator=(const MagasinTextes&) = delete;

    static constexpr qsizetype kTranche = 4096;   // characters a reader takes at a time

private:
    friend class ReserveTextes;
    // The place of `n` characters more of the buffer, or nullptr when it has no room left.
    char16_t* prendre(qsizetype n);
    QString tampon_;
    QTypedArrayData<char16_t>* entete_ = nullptr;
    char16_t* debut_ = nullptr;
    qsizetype capacite_ = 0;
    std::atomic<qsizetype> pris_{0};
};

class ReserveTextes {
public:
    // `capacite`: the characters the texts to keep may take in all, one more for each text
    // (its '\0'). A text that no longer fits is given as a string of its own.
    explicit ReserveTextes(qsizetype capacite);
    // The texts kept in runs of `magasin` (which must outlive the reading), shared with the
    // readers of the other parts. A text longer than a run has a run to itself.
    explicit ReserveTextes(MagasinTextes& magasin);
    ~ReserveTextes();
    ReserveTextes(const ReserveTextes&) = delete;
    ReserveTextes& operator=(const ReserveTextes&) = delete;

    // A copy of `v` sharing the buffer (an empty view gives what QStringView::toString does).
    QString garder(QStringView v);
    // A copy of `s`, as QString's copy makes it; for a text kept here, its reference to the
    // buffer is one taken ahead: copies made while reading touch no count that the readers of
    // the other parts share (a count touched by several threads at once slows them all).
    QString partager(const QString& s);

private:
    void prendreReference();   // one of the references taken ahead, for a text given
    QString tampon_;
    MagasinTextes* magasin_ = nullptr;
    QTypedArrayData<char16_t>* entete_ = nullptr;   // the buffer's shared header
    char16_t* debut_ = nullptr;      // the run being filled
    qsizetype utilise_ = 0;
    qsizetype capacite_ = 0;
    int avance_ = 0;                 // references taken ahead for texts not yet given
};
