#pragma once
// The lines of a decoded data file as views into its text, without copying them.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <vector>

// The lines of `texte`, cut at CR LF, CR or LF (a last line without its end counts, an end at
// the very end of the text makes no empty line after it). The views point into `texte`.
std::vector<QStringView> Lignes_Texte(const QString& texte);

// The place of the first CR or LF of d[i..n) (n when none), and into `egal` the place of the
// first "=" before it (-1 when none): a line's end and its "=" in one pass.
qsizetype Fin_De_Ligne(const char16_t* d, qsizetype i, qsizetype n, qsizetype& egal);

// How many lines of `texte` begin with `c` (eight characters at a time): the rows a reader
// will make, told before it makes them, from the character that opens each.
qsizetype Compter_Debuts_De_Ligne(QStringView texte, char16_t c);

// The rows to make room for, at once, before reading a table whose sections open with "[":
// as many as the text has lines opening with "[", and one more (the grid of a window puts its
// title row after them). A vector grown by doubling would move every text it holds and touch
// new memory each time. No more than a table could hold: a file of nothing but "[" lines
// makes no row, and past that the vector grows as it goes.
size_t Rangees_A_Reserver(QStringView texte);

// Where a text of `taille` characters is cut into `parts` parts of about equal length for
// readers side by side: each part but the first begins just after an occurrence of `marque`
// (a line end followed by what opens the lines a part may begin with) at or past its share
// of the text, at the first one that `debutConvient(place)` accepts; fewer parts when the
// text has no such place left. The text's length closes the list. `Texte` is a QString, or
// the QByteArray of a code page of one byte a character (the same places).
template <typename Texte, typename Convient>
std::vector<qsizetype> Debuts_Parties(const Texte& texte, int parts, const Texte& marque, Convient debutConvient) {
    std::vector<qsizetype> debuts{0};
    for (int k = 1; k < parts; ++k) {
        qsizetype p = std::max(debuts.back(), texte.size() * k / parts);
        while ((p = texte.indexOf(marque, p)) >= 0 && !debutConvient(++p)) {
        }
        if (p < 0) break;
        debuts.push_back(p);
    }
    debuts.push_back(texte.size());
    return debuts;
}

// The same lines one after the other, without keeping them: for a reader that looks at each
// line once (a table of hundreds of thousands of lines needs no vector of them).
class CurseurLignes {
public:
    explicit CurseurLignes(QStringView texte) : d_(texte.utf16()), n_(texte.size()) {}
    // The next line into `ligne` (a view into the text); false after the last. When `egal` is
    // given, the place in the line of its first "=" goes there (-1 when none), found in the
    // same pass as the line's end.
    bool suivante(QStringView& ligne, qsizetype* egal = nullptr);
    // Where the next line begins, from 0 to the text's length.
    qsizetype position() const { return debut_; }

private:
    const char16_t* d_;
    qsizetype n_;
    qsizetype debut_ = 0;
};
