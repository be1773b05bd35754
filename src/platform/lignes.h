#pragma once
// The lines of a decoded data file as views into its text, without copying them.
#include <QByteArrayView>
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
// A line break as a typed or pasted text may give it: one of those ends, or the line or
// paragraph separator (U+2028, U+2029) that some programs copy for a line break.
constexpr bool Est_Saut_De_Ligne(QChar c) { return Est_Fin_De_Ligne(c) || c.unicode() == 0x2028 || c.unicode() == 0x2029; }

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

namespace lignes_detail {
template <typename Vue, typename Entete>
size_t compterLignesEntete(Vue texte, Entete entete) {
    const typename Vue::value_type crochet(u'[');
    size_t n = 0;
    const qsizetype taille = texte.size();
    for (qsizetype p = texte.indexOf(crochet); p >= 0; p = texte.indexOf(crochet, p + 1)) {
        qsizetype debut = p;
        while (debut > 0 && (texte[debut - 1] == u' ' || texte[debut - 1] == u'\t')) --debut;
        if (debut > 0 && !Est_Fin_De_Ligne(texte[debut - 1])) continue;
        qsizetype fin = p + 1;
        while (fin < taille && !Est_Fin_De_Ligne(texte[fin])) ++fin;
        if (entete(texte.sliced(debut, fin - debut))) ++n;
        p = fin;
    }
    return n;
}
}  // namespace lignes_detail

// How many lines of `texte` open with "[" (after blanks: spaces, tabs) and are accepted by
// `entete(ligne)` (the line without its end, cut as CurseurLignes cuts it): the rows a table
// reader will make, counted before it reads them when `entete` is its own rule for a line
// that opens a row. Each "[" of the text is looked at; a line only once.
template <typename Entete>
size_t Compter_Lignes_Entete(QStringView texte, Entete entete) {
    return lignes_detail::compterLignesEntete(texte, entete);
}
// The same lines in the bytes of a code page of one byte a character (the same line ends,
// blanks and "["), each handed to `entete` as its bytes: with a rule that accepts every line,
// a bound on the rows a reader of the decoded text counts, told before any decoding.
template <typename Entete>
size_t Compter_Lignes_Entete(QByteArrayView octets, Entete entete) {
    return lignes_detail::compterLignesEntete(octets, entete);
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

// ---- Characters that can be stored, and bytes that are not text
// One rule for every writer and every reader of the data files. A character can be stored
// when it is not a control character other than tab, CR and LF (the bytes 0x00 to 0x1F, DEL):
// every writer keeps it and every reader takes it as text. U+FFFD typed by a user is a
// character like any other (written as UTF-8). The characters that cannot be stored are kept
// out where they are typed or pasted (`Retirer_Non_Stockables`, with a word to the user); a
// half of a surrogate pair stands for no character and is kept out too.
//
// At reading, damage is exactly what the writers cannot produce: a control character of that
// kind (binary bytes written over or into the file), or bytes that are not UTF-8 in a file
// that starts with the UTF-8 byte-order mark, which the decoding of the data files turns into
// NUL (`decodeDataFile`), never into a U+FFFD that could be the user's. The bytes 0x80 to 0xFF
// of a Windows-1252 file are its letters (accents) and are text.
constexpr bool Est_Non_Texte(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F;
}
constexpr bool Est_Stockable(char16_t c) { return !Est_Non_Texte(c); }

// `texte` without the characters that cannot be stored (and without unpaired surrogates);
// `retires` (when given) receives how many were left out.
QString Retirer_Non_Stockables(const QString& texte, qsizetype* retires = nullptr);

// The place of the first character of `texte` at or after `depuis` that is no text; the
// text's length when there is none. Eight characters at a time where the processor can.
qsizetype Prochain_Non_Texte(QStringView texte, qsizetype depuis = 0);

// Which lines of a text hold a character that is no text, for a reader that walks the lines
// in order (views into that text, as `CurseurLignes` gives them): the text is looked at once
// in all, from one damaged character to the next, so that a sound file costs one quick pass.
class VeilleNonTexte {
public:
    explicit VeilleNonTexte(QStringView texte) : texte_(texte), prochain_(Prochain_Non_Texte(texte)) {}
    // True when the line holds such a character.
    bool abimee(QStringView ligne) {
        const qsizetype debut = ligne.data() - texte_.data(), fin = debut + ligne.size();
        if (prochain_ < debut) prochain_ = Prochain_Non_Texte(texte_, debut);
        if (prochain_ >= fin) return false;
        prochain_ = Prochain_Non_Texte(texte_, fin);
        return true;
    }

private:
    QStringView texte_;
    qsizetype prochain_;
};

// True when a text that is not empty stops without a line end: the program ends every line
// it writes, so its last line was cut (or written by hand without its end).
inline bool Fin_Sans_Fin_De_Ligne(QStringView texte) { return !texte.isEmpty() && !Est_Fin_De_Ligne(texte.back()); }

// A cut inside a character of a UTF-8 file leaves that character's first bytes, at most three,
// which the decoding gives as NUL (`decodeDataFile`): the cut's own trace. True when the only
// characters of `ligne` (a line of `texte`, a view into it) that are no text are such NULs
// ending a text that stops without a line end. Those bytes come from the cut alone: they hold
// no line end, so they cast no doubt on the line before theirs, which the file holds whole.
// (A NUL byte ending a Windows-1252 file is damage of its own, yet it too stands after its
// line's text at the very end, with no line end in it.)
inline bool Trace_De_Coupe_Seule(QStringView texte, QStringView ligne) {
    if (!Fin_Sans_Fin_De_Ligne(texte) || ligne.data() + ligne.size() != texte.data() + texte.size()) return false;
    qsizetype n = ligne.size();
    while (n > 0 && ligne.size() - n < 3 && ligne[n - 1] == QChar(0)) --n;
    return n < ligne.size() && Prochain_Non_Texte(ligne.left(n)) == n;
}
