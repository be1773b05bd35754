#pragma once
// The lines of a decoded data file as views into its text, without copying them.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <vector>

// What ends a line in every data file the program reads, whatever system wrote it: CR LF, LF,
// or CR alone, each one end. Every reader of the INI-style files cuts its lines by these three
// (through `CurseurLignes` and `Lignes_Texte` below, or these when it walks a text itself).
constexpr bool Est_Fin_De_Ligne(char16_t c) { return c == u'\r' || c == u'\n'; }
constexpr bool Est_Fin_De_Ligne(char c) { return c == '\r' || c == '\n'; }
constexpr bool Est_Fin_De_Ligne(QChar c) { return Est_Fin_De_Ligne(c.unicode()); }

// Where the line after the end that stands at d[i] begins (a CR followed by LF is one end).
template <typename Car>
constexpr qsizetype Apres_Fin_De_Ligne(const Car* d, qsizetype i, qsizetype n) {
    return i + (d[i] == Car('\r') && i + 1 < n && d[i + 1] == Car('\n') ? 2 : 1);
}

// The lines of `texte`, cut at CR LF, CR or LF (a last line without its end counts, an end at
// the very end of the text makes no empty line after it). The views point into `texte`.
std::vector<QStringView> Lignes_Texte(const QString& texte);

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
// readers side by side: each part but the first begins at a line (after any of the three line
// ends) that opens with `ouvre`, at or past its share of the text, at the first one that
// `debutConvient(place)` accepts; fewer parts when the text has no such place left. The
// text's length closes the list. `Texte` is a QString, or the QByteArray of a code page of
// one byte a character (the same places; `ouvre` then an ASCII character).
template <typename Texte, typename Convient>
std::vector<qsizetype> Debuts_Parties(const Texte& texte, int parts, char16_t ouvre, Convient debutConvient) {
    const typename Texte::value_type c(ouvre);
    std::vector<qsizetype> debuts{0};
    for (int k = 1; k < parts; ++k) {
        qsizetype p = std::max(debuts.back() + 1, texte.size() * k / parts);
        for (; (p = texte.indexOf(c, p)) >= 0; ++p)
            if (Est_Fin_De_Ligne(texte[p - 1]) && debutConvient(p)) break;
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
