#pragma once
// Bytes of content lines gathered on the stack and appended to the content at once: a data
// sheet writes tens of thousands of short pieces (numbers, operators, single signs), and
// QByteArray appends each of them through a call of its own. Whatever the writer appends to
// the same bytes directly must come after vider() (or the end of the LignePDF).

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <string>

// A number as KelvoPDF::PDFFormatNumber writes it (a short one needs no allocation).
std::string nombrePDF(double valeur, int decimales);

class LignePDF {
public:
    explicit LignePDF(QByteArray& destination) : destination_(destination) {}
    ~LignePDF() { vider(); }
    LignePDF(const LignePDF&) = delete;
    LignePDF& operator=(const LignePDF&) = delete;

    LignePDF& operator<<(char c) {
        if (n_ == sizeof tampon_) vider();
        tampon_[n_++] = c;
        return *this;
    }
    template <size_t N>
    LignePDF& operator<<(const char (&litteral)[N]) {
        ajouter(litteral, N - 1);
        return *this;
    }
    LignePDF& operator<<(const std::string& octets) {
        ajouter(octets.data(), octets.size());
        return *this;
    }
    LignePDF& operator<<(QByteArrayView octets) {
        ajouter(octets.data(), size_t(octets.size()));
        return *this;
    }
    void ajouter(const char* octets, size_t n) {
        if (n_ + n > sizeof tampon_) {
            vider();
            if (n > sizeof tampon_) {
                destination_.append(octets, qsizetype(n));
                return;
            }
        }
        std::memcpy(tampon_ + n_, octets, n);
        n_ += n;
    }
    // A number as KelvoPDF::PDFFormatNumber writes it.
    LignePDF& nombre(double valeur, int decimales);
    LignePDF& entier(long long valeur);
    void vider() {
        if (n_ == 0) return;
        destination_.append(tampon_, qsizetype(n_));
        n_ = 0;
    }

private:
    QByteArray& destination_;
    char tampon_[1024];
    size_t n_ = 0;
};
