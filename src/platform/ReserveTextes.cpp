#include "platform/ReserveTextes.h"

#include <cstring>

namespace {
// References to the buffer are taken this many at a time: one atomic addition for thousands
// of texts rather than one each.
constexpr int kAvance = 4096;
}  // namespace

ReserveTextes::ReserveTextes(qsizetype capacite) {
    if (capacite <= 0) return;
    tampon_ = QString(capacite, Qt::Uninitialized);
    QStringPrivate& p = tampon_.data_ptr();
    entete_ = p.d_ptr();
    debut_ = p.data();
    capacite_ = entete_ ? capacite : 0;
}

ReserveTextes::~ReserveTextes() {
    // The references taken ahead and not given are handed back; the buffer's own (tampon_)
    // keeps the count above zero until tampon_ goes, which frees the buffer when no text
    // kept is left.
    if (entete_ && avance_ > 0) entete_->ref_.fetchAndSubOrdered(avance_);
}

QString ReserveTextes::garder(QStringView v) {
    const qsizetype n = v.size();
    if (n == 0 || n + 1 > capacite_ - utilise_) return v.toString();
    if (avance_ == 0) {
        entete_->ref_.fetchAndAddOrdered(kAvance);
        avance_ = kAvance;
    }
    --avance_;
    char16_t* ici = debut_ + utilise_;
    std::memcpy(ici, v.utf16(), size_t(n) * sizeof(char16_t));
    ici[n] = u'\0';
    utilise_ += n + 1;
    return QString(QStringPrivate(entete_, ici, n));
}
