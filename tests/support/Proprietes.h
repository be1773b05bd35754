#pragma once
// Properties: a rule checked on generated cases (RapidCheck), as one GoogleTest test each.
//
//   PROPRIETE(Suite, Nom, casCourts, casLongs, (const std::string& s)) { RC_ASSERT(...); }
//   PROPRIETE_F(Suite, Fixture, Nom, casCourts, casLongs) { ...; }  // a fresh fixture per case
//
// `make test` runs casCourts cases from a fixed seed, so a run is the same on every machine
// and a failure comes back at the next run. The long run (`make proprietes`, or the variable
// KORDAVIN_PROPRIETES=longues) runs casLongs cases from the seed KORDAVIN_PROPRIETES_GRAINE,
// or from one drawn from the clock and printed. A failure prints the shrunk case and the
// seed and number of cases that reproduce it; the shrunk case then becomes a fixed test.

#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

// A QString as a failing case shows it: every character that is not plain ASCII as \uXXXX,
// then its length (RapidCheck finds it by its argument's namespace).
inline void showValue(const QString& s, std::ostream& os) {
    os << '"';
    for (QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            os << char(c.unicode());
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04X", unsigned(c.unicode()));
            os << b;
        }
    }
    os << "\" (" << s.size() << ")";
}

// A list of texts (a grid's row) as a failing case shows it.
inline void showValue(const QStringList& l, std::ostream& os) {
    os << '[';
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (i) os << ", ";
        showValue(l[i], os);
    }
    os << ']';
}

namespace proprietes {

// A value as the profile functions give it back: without the blanks and tabs at either end
// (for the models of the properties that write a file and read it again).
inline QString CommeLu(const QString& v) {
    qsizetype debut = 0, fin = v.size();
    while (debut < fin && (v[debut] == u' ' || v[debut] == u'\t')) ++debut;
    while (fin > debut && (v[fin - 1] == u' ' || v[fin - 1] == u'\t')) --fin;
    return v.mid(debut, fin - debut);
}

// What cannot be stored, written here from the rule and not taken from the program's filter:
// the control characters other than tab, CR and LF, and DEL. Every other character can be
// stored (U+FFFD, Chr(159), Chr(160) and the letters of every script included); a half of a
// surrogate pair standing alone is no character and is kept out too.
inline constexpr char16_t kNonStockables[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C,
                                              0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                              0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x7F};

// An entry as a box keeps it: without what cannot be stored and without the box's line mark
// (`marque`, a null QChar for none); how many of each were kept out go to `retires` and
// `marques`.
inline QString Garde(const QString& t, QChar marque = QChar(), qsizetype* retires = nullptr, qsizetype* marques = nullptr) {
    QString r;
    qsizetype n = 0, m = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const bool paire = QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode());
        if (paire) {
            r.append(t[i]);
            r.append(t[++i]);
            continue;
        }
        bool non = QChar::isSurrogate(c);
        for (char16_t x : kNonStockables) non = non || c == x;
        if (non) {
            ++n;
        } else if (!marque.isNull() && c == marque.unicode()) {
            ++m;
        } else {
            r.append(t[i]);
        }
    }
    if (retires) *retires = n;
    if (marques) *marques = m;
    return r;
}

// One value of a grid's cell, as every grid keeps what comes into a cell, written from the rule
// the grids' files ask (they read a line end as the end of a row of cells): the box's line mark
// (`marque`) taken out first, then the CR and LF that end the text left out (one line end at the
// end of a paste, as a spreadsheet puts after a copied cell, ends no line: not counted), then
// the text cut at each CR LF, CR, LF, line separator U+2028,
// paragraph separator U+2029 and character that cannot be stored (kNonStockables), a half of a
// surrogate pair standing alone taken out; without a cut, the text as it is; else each piece
// without the spaces at its ends, the empty pieces before the first text left out, a last piece
// left out when empty, the rest joined by one space. The counts go to `lignes` (line ends and
// separators), `controles`, `retires` (lone halves) and `marques`.
inline QString Cellule(const QString& t, QChar marque = QChar(), qsizetype* lignes = nullptr, qsizetype* controles = nullptr,
                       qsizetype* retires = nullptr, qsizetype* marques = nullptr) {
    QStringList morceaux{QString()};
    qsizetype l = 0, c = 0, r = 0, m = 0;
    // The end of the text once its last line ends are set aside (marks among them counted).
    qsizetype fin = t.size();
    while (fin > 0 && (t[fin - 1] == u'\r' || t[fin - 1] == u'\n' || (!marque.isNull() && t[fin - 1] == marque))) {
        if (t[fin - 1] != u'\r' && t[fin - 1] != u'\n') ++m;
        --fin;
    }
    for (qsizetype i = 0; i < fin; ++i) {
        const char16_t u = t[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < fin && QChar::isLowSurrogate(t[i + 1].unicode())) {
            morceaux.back() += t[i];
            morceaux.back() += t[++i];
            continue;
        }
        bool non = false;
        for (char16_t x : kNonStockables) non = non || u == x;
        if (!marque.isNull() && u == marque.unicode()) {
            ++m;
        } else if (QChar::isSurrogate(u)) {
            ++r;
        } else if (u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029) {
            if (u == u'\r' && i + 1 < fin && t[i + 1] == u'\n') ++i;
            ++l;
            morceaux.append(QString());
        } else if (non) {
            ++c;
            morceaux.append(QString());
        } else {
            morceaux.back() += t[i];
        }
    }
    if (lignes) *lignes = l;
    if (controles) *controles = c;
    if (retires) *retires = r;
    if (marques) *marques = m;
    if (morceaux.size() == 1) return morceaux.front();
    for (QString& p : morceaux) {
        while (p.startsWith(u' ')) p.remove(0, 1);
        while (p.endsWith(u' ')) p.chop(1);
    }
    while (!morceaux.isEmpty() && morceaux.front().isEmpty()) morceaux.removeFirst();
    if (morceaux.size() > 1 && morceaux.back().isEmpty()) morceaux.removeLast();
    return morceaux.join(u' ');
}

// What a count takes of a paste, written from its rule: the blanks (space, tab, no-break space)
// and line ends (CR, LF, U+2028, U+2029) at the two ends set aside, the rest must be the digits
// 0 to 9; otherwise the paste is refused and `refuse` gets its first other character.
inline bool NombreColle(const QString& t, QString* nombre, QChar* refuse) {
    const auto aCote = [](QChar c) {
        return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    qsizetype a = 0, b = t.size();
    while (a < b && aCote(t[a])) ++a;
    while (b > a && aCote(t[b - 1])) --b;
    for (qsizetype i = a; i < b; ++i)
        if (t[i] < u'0' || t[i] > u'9') {
            *refuse = t[i];
            return false;
        }
    *nombre = t.mid(a, b - a);
    return true;
}

struct Reglage {
    std::uint64_t graineRun = 0;  // KORDAVIN_PROPRIETES_GRAINE=graineRun reproduces the run
    std::uint64_t graine = 0;     // the property's own: drawn from the run's seed and its name
    int cas = 0;
    bool longue = false;
};

// The seed and number of cases of the property named `id` in this run.
Reglage ReglageDe(const std::string& id, int casCourts, int casLongs);

// Runs the property and fails the current GoogleTest test with RapidCheck's report.
void Verifier(const std::string& id, const rc::detail::Property& propriete, const Reglage& reglage);

// Runs one generated case with the GoogleTest failures it makes (an EXPECT or ASSERT in a
// fixture or a helper) kept to the case: each case is judged on its own failures, which fail
// it as an RC_ASSERT would, with their messages. A failure left in the GoogleTest test would
// make every later case fail too (HasFailure() stays true), and a road shrunk on that shrinks
// to nothing.
void JugerSeul(const std::function<void()>& cas);

// True when the case running under JugerSeul has had a GoogleTest failure (fatal only, with
// `fatale`): what HasFailure() and HasFatalFailure() say of the whole test, for the case.
bool EchecDuCas(bool fatale = false);

}  // namespace proprietes

#define PROPRIETE(Suite, Nom, casCourts, casLongs, ArgList)                                  \
    static void kordavinPropriete_##Suite##_##Nom ArgList;                                   \
    TEST(Suite, Nom) {                                                                        \
        const std::string id = #Suite "." #Nom;                                              \
        ::proprietes::Verifier(id, ::rc::detail::toProperty(&kordavinPropriete_##Suite##_##Nom), \
                               ::proprietes::ReglageDe(id, casCourts, casLongs));            \
    }                                                                                         \
    static void kordavinPropriete_##Suite##_##Nom ArgList

// A property whose every case runs on a fresh instance of the fixture (its SetUp before the
// case, its TearDown after): a temporary home and data folder of its own per generated road.
// Each case is judged on its own GoogleTest failures (JugerSeul).
// The body takes no argument: it draws its values with `*rc::gen::...` (or runs an
// rc::state sequence). The GoogleTest name is Suite.Nom; Suite must not be the fixture's name.
#define PROPRIETE_F(Suite, Fixture, Nom, casCourts, casLongs)                                 \
    class KordavinPropriete_##Suite##_##Nom : public Fixture {                               \
    public:                                                                                   \
        void TestBody() override {}                                                           \
        void Cas();                                                                           \
        static void Executer() {                                                              \
            ::proprietes::JugerSeul([] {                                                      \
                KordavinPropriete_##Suite##_##Nom f;                                          \
                f.SetUp();                                                                    \
                try {                                                                         \
                    f.Cas();                                                                  \
                } catch (...) {                                                               \
                    f.TearDown();                                                             \
                    throw;                                                                    \
                }                                                                             \
                f.TearDown();                                                                 \
            });                                                                               \
        }                                                                                     \
    };                                                                                        \
    TEST(Suite, Nom) {                                                                        \
        const std::string id = #Suite "." #Nom;                                              \
        ::proprietes::Verifier(id,                                                            \
            ::rc::detail::toProperty(&KordavinPropriete_##Suite##_##Nom::Executer),           \
            ::proprietes::ReglageDe(id, casCourts, casLongs));                               \
    }                                                                                         \
    void KordavinPropriete_##Suite##_##Nom::Cas()
