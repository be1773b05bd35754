#include "platform/RuntimeVB.h"

#include <cmath>

QString Remplacer_Texte(const QString& texte, const QString& recherche, const QString& remplacement) {
    // An empty search text is found at every position, so the loop below would not end.
    if (recherche.isEmpty()) return texte;
    QString res = texte;
    qsizetype pos = res.indexOf(recherche);
    while (pos >= 0) {
        res.replace(pos, recherche.size(), remplacement);
        // Resuming past the inserted text lets "a" become "aa" without matching its own output
        // again.
        pos = res.indexOf(recherche, pos + remplacement.size());
    }
    return res;
}

QString Trim(const QString& texte) {
    const QStringView tout(texte);
    const QStringView v = Trim(tout);
    // The view points into the characters of `texte`, so the pointer difference is the offset of
    // the part kept.
    return texte.mid(v.data() - tout.data(), v.size());
}

QString Joindre_Lignes(const QString& texte, QChar sep) {
    if (!texte.contains(u'\r') && !texte.contains(u'\n')) return texte;
    QStringList lignes;
    {
        const qsizetype n = texte.size();
        qsizetype debut = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (texte[i] == u'\r' || texte[i] == u'\n') {
                lignes.append(texte.mid(debut, i - debut));
                if (texte[i] == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
                debut = i + 1;
            }
        }
        // What follows the last break, empty when the text ends with one.
        lignes.append(texte.mid(debut));
    }
    QString res;
    bool commence = false;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString l = Trim(lignes[i]);
        const bool derniere = (i == lignes.size() - 1);
        if (!commence) {
            if (l.isEmpty()) continue;
            commence = true;
            res = l;
            continue;
        }
        // Only one empty piece is dropped at the end, and inner ones keep their separator: with
        // '/', "\na\n\nb\n" gives "a//b" and "a\n\n" gives "a/".
        if (derniere && l.isEmpty()) break;
        res += sep;
        res += l;
    }
    return res;
}

int InStrRev(const QString& texte, const QString& recherche, int depart, int mode) {
    const int n = int(texte.size());
    if (n < recherche.size() || depart < -1 || depart == 0 || depart > n) return 0;
    const int p0 = depart == -1 ? n : depart;
    const auto cs = mode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int p = p0; p >= 1; --p) {
        // Near the end mid() gives fewer characters than `recherche` has, and the comparison then
        // fails without a bounds test.
        const QString piece = texte.mid(p - 1, recherche.size());
        if (QString::compare(piece, recherche, cs) == 0) return p;
    }
    return 0;
}

namespace {

// Val of a text holding a whole number of up to 15 digits (UN numbers, sizes, positions: the
// usual case), read in place: a double holds such a number exactly, as the conversion of the
// general case gives it. False for any other text (a point, an exponent, more digits).
bool valEntier(const QString& texte, double& valeur) {
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && (texte[i] == u' ' || texte[i] == u'\t')) ++i;
    bool negatif = false;
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) negatif = texte[i++] == u'-';
    long long v = 0;
    int chiffres = 0;
    for (; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        if (c == u' ' || c == u'\t') continue;
        if (c >= u'0' && c <= u'9') {
            // Leading zeros count too; the limit also keeps `v` far from overflow.
            if (++chiffres > 15) return false;
            v = v * 10 + (c - u'0');
            continue;
        }
        if (c == u'.' || c == u'e' || c == u'E') return false;
        break;
    }
    // The sign is applied to the double, so "-0" keeps its negative zero.
    valeur = chiffres == 0 ? 0.0 : negatif ? -double(v) : double(v);
    return true;
}

}  // namespace

double Val(const QString& texte) {
    if (double v; valEntier(texte, v)) return v;
    QString s;
    bool point = false, chiffre = false, exposant = false;
    qsizetype i = 0;
    const qsizetype n = texte.size();
    auto sauter = [&] { while (i < n && (texte[i] == u' ' || texte[i] == u'\t')) ++i; };
    sauter();
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) s += texte[i++];
    for (; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u' ' || c == u'\t') continue;
        // isDigit() also accepts the digits of other scripts; the second test ends the number
        // there.
        if (c.isDigit() && c.unicode() < 128) { s += c; chiffre = true; continue; }
        if (c == u'.' && !point && !exposant) { s += c; point = true; continue; }
        if ((c == u'e' || c == u'E') && chiffre && !exposant) {
            // An exponent only when digits follow.
            qsizetype j = i + 1;
            if (j < n && (texte[j] == u'-' || texte[j] == u'+')) ++j;
            if (j < n && texte[j].isDigit()) {
                s += u'e';
                exposant = true;
                // Takes the sign along with the 'e'; otherwise the next turn would stop on it.
                // "12e+" does not get here and reads as 12.
                if (texte[i + 1] == u'-' || texte[i + 1] == u'+') s += texte[++i];
                continue;
            }
        }
        break;
    }
    if (!chiffre) return 0.0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

void Supprimer_Accents(QString& texte) {
    struct Groupe { int de, a; char lettre; };
    static constexpr Groupe groupes[] = {
        {192, 198, 'A'}, {200, 203, 'E'}, {204, 207, 'I'}, {210, 214, 'O'}, {217, 220, 'U'},
        {224, 229, 'a'}, {232, 235, 'e'}, {236, 239, 'i'}, {242, 246, 'o'}, {249, 252, 'u'},
        {199, 199, 'C'}, {231, 231, 'c'}};
    for (QChar& c : texte) {
        const char16_t u = c.unicode();
        // Codes inside the range but in no group, such as 241 (ñ) or 247 (÷), stay as they are.
        if (u < 192 || u > 252) continue;  // no accented letter outside this range
        for (const auto& g : groupes)
            if (u >= g.de && u <= g.a) {
                c = QChar(g.lettre);
                break;
            }
    }
}

QStringList Decouper_Lignes(const QString& texte) {
    QString t = texte;
    // CR LF must be reduced before the lone CR, or "a\r\nb" would give an empty line between "a"
    // and "b".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}
