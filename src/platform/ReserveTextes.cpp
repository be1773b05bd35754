#include "platform/ReserveTextes.h"

#include "platform/GrandsBlocs.h"

#include <algorithm>
#include <cstring>

namespace {
// References to the buffer are taken this many at a time: one atomic addition for thousands
// of texts rather than one each.
constexpr int kAvance = 4096;
}  // namespace

MagasinTextes::MagasinTextes(qsizetype capacite) {
    if (capacite <= 0) return;
    tampon_ = Tampon_Grandes_Pages(capacite);
    QStringPrivate& p = tampon_.data_ptr();
    entete_ = p.d_ptr();
    debut_ = p.data();
    capacite_ = entete_ && tampon_.capacity() >= capacite ? capacite : 0;
}

char16_t* MagasinTextes::prendre(qsizetype n) {
    qsizetype pris = pris_.load(std::memory_order_relaxed);
    do {
        if (n > capacite_ - pris) return nullptr;
    } while (!pris_.compare_exchange_weak(pris, pris + n, std::memory_order_relaxed));
    return debut_ + pris;
}

ReserveTextes::ReserveTextes(qsizetype capacite) {
    if (capacite <= 0) return;
    tampon_ = QString(capacite, Qt::Uninitialized);
    QStringPrivate& p = tampon_.data_ptr();
    entete_ = p.d_ptr();
    debut_ = p.data();
    capacite_ = entete_ ? capacite : 0;
}

ReserveTextes::ReserveTextes(MagasinTextes& magasin) : magasin_(&magasin), entete_(magasin.entete_) {}

ReserveTextes::~ReserveTextes() {
    // The references taken ahead and not given are handed back; the buffer's own (tampon_, or
    // the store's) keeps the count above zero until it goes, which frees the buffer when no
    // text kept is left.
    if (entete_ && avance_ > 0) entete_->ref_.fetchAndSubOrdered(avance_);
}

QString ReserveTextes::garder(QStringView v) {
    const qsizetype n = v.size();
    if (n == 0) return v.toString();
    if (n + 1 > capacite_ - utilise_) {
        // A new run of the store (the rest of the last one left unused).
        char16_t* run = magasin_ ? magasin_->prendre(std::max(n + 1, MagasinTextes::kTranche)) : nullptr;
        if (!run) return v.toString();
        debut_ = run;
        utilise_ = 0;
        capacite_ = std::max(n + 1, MagasinTextes::kTranche);
    }
    prendreReference();
    char16_t* ici = debut_ + utilise_;
    std::memcpy(ici, v.utf16(), size_t(n) * sizeof(char16_t));
    ici[n] = u'\0';
    utilise_ += n + 1;
    return QString(QStringPrivate(entete_, ici, n));
}

QString ReserveTextes::partager(const QString& s) {
    // (data_ptr() reads the string's parts, changing nothing.)
    QStringPrivate& p = const_cast<QString&>(s).data_ptr();
    if (!entete_ || p.d_ptr() != entete_) return s;
    prendreReference();
    return QString(QStringPrivate(entete_, p.data(), s.size()));
}

void ReserveTextes::prendreReference() {
    if (avance_ == 0) {
        entete_->ref_.fetchAndAddOrdered(kAvance);
        avance_ = kAvance;
    }
    --avance_;
}
