#pragma once
// The VB run-time functions the program's modules rely on, with VB's behaviour at the edges
// (blanks, halves, texts that are not numbers). Pure: no file, no window.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cmath>

// VB vbCrLf: the line break of the files and texts the program writes.
inline const QString kCRLF = QStringLiteral("\r\n");

// VB Replace: every occurrence replaced, searching on after each inserted replacement; an
// empty search text returns the text as it is.
QString Remplacer_Texte(const QString& texte, const QString& recherche, const QString& remplacement);
// VB Trim: the blanks (Chr(32) only) taken off both ends; Chr(160) and tabs stay.
QString Trim(const QString& texte);
// The same on a view, without copying: the part of `texte` between the blanks of its ends.
inline QStringView Trim(QStringView texte) {
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut] == u' ') ++debut;
    while (fin > debut && texte[fin - 1] == u' ') --fin;
    return texte.mid(debut, fin - debut);
}
// Multi-line text to one line: cut at every line break (CR LF, LF or CR), trim the blanks of
// each line, skip the leading empty lines and a final empty line, join with the separator.
// A text without any line break is returned as it is. Never leaves CR or LF in the result.
QString Joindre_Lignes(const QString& texte, QChar separateur);
// VB InStrRev: 1-based position of the last occurrence at or before start (-1: from the end),
// 0 when none. Mode 0 compares exactly, 1 without letter case.
int InStrRev(const QString& texte, const QString& recherche, int depart = -1, int mode = 0);
// VB Val: the leading number of the text (period as decimal mark, blanks skipped), 0 when the
// text does not begin with a number.
double Val(const QString& texte);
// VB CInt/CLng: nearest integer, halves to the even neighbour; 0 for NaN, clamped far out.
// Inline: the PDF writer rounds once per character it measures.
inline long long CLng(double x) {
    // Below 2^52 adding 2^52 leaves no fraction, so the sum is x rounded to the nearest, halves
    // to even (the parity of 2^52 + n is that of n), as std::nearbyint rounds in the default
    // mode; taking 2^52 off again is exact. Without a library call.
    constexpr double k2p52 = 4503599627370496.0;
    if (x >= 0 && x < k2p52) return static_cast<long long>((x + k2p52) - k2p52);
    if (x < 0 && x > -k2p52) return static_cast<long long>((x - k2p52) + k2p52);
    if (!std::isfinite(x)) return 0;
    if (x > 9.2e18) return 9200000000000000000LL;
    if (x < -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(x);  // 2^52 and beyond: a whole number already
}
// The accented Latin-1 letters of French (À-Ü, à-ü, Ç, ç) replaced by their bare letter, in
// place; used to compare texts without accents.
void Supprimer_Accents(QString& texte);
// The lines of a text box: CR LF separates them, and a lone CR or LF also breaks, as text boxes
// may hold them; an end at the very end makes an empty last line (a data file's lines: lignes.h).
QStringList Decouper_Lignes(const QString& texte);
