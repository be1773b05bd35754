#include "platform/cp1252.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 bytes 0x80-0x9F (Microsoft's bestfit1252 table; undefined bytes map to the
// C1 control of the same value, as MultiByteToWideChar does).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The same bytes as a data table reads them: the five bytes the code page gives no character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become NUL, a character that is no text.
constexpr std::array<char16_t, 32> hautTable() {
    std::array<char16_t, 32> t = kHigh;
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) t[size_t(b - 0x80)] = 0;
    return t;
}
constexpr std::array<char16_t, 32> kHighTable = hautTable();

constexpr char16_t toUnicode(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
}

}  // namespace

QChar ChrC(int n) {
    if (n < 0 || n > 255) return QChar();
    return QChar(toUnicode(static_cast<unsigned char>(n)));
}

QString Chr(int n) {
    if (n < 0 || n > 255) return QString();
    return QString(ChrC(n));
}

int AscCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

namespace {
// The bytes 0x80-0x9F of a text decoded as Latin-1 put right by `haut` (kHigh, or kHighTable
// for a data table): `d()` gives the characters, asked only when one is to change.
template <typename Caracteres>
void corrigerCp1252(QByteArrayView bytes, Caracteres d, const std::array<char16_t, 32>& haut = kHigh) {
    const char* s = bytes.constData();
    const qsizetype n = bytes.size();
    QChar* c = nullptr;
    qsizetype i = 0;
    // Eight bytes at a time: a byte 0x80-0x9F is one whose top three bits are 100.
    constexpr quint64 kUns = 0x0101010101010101ull, kHauts = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, s + i, 8);
        const quint64 x = (w & 0xE0E0E0E0E0E0E0E0ull) ^ kHauts;  // a zero byte where one is
        if (((x - kUns) & ~x & kHauts) == 0) continue;
        for (qsizetype j = i; j < i + 8; ++j) {
            const auto b = static_cast<unsigned char>(s[j]);
            if (b < 0x80 || b > 0x9F) continue;
            if (!c) c = d();
            c[j] = QChar(haut[b - 0x80]);
        }
    }
    for (; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 || b > 0x9F) continue;
        if (!c) c = d();
        c[i] = QChar(haut[b - 0x80]);
    }
}
}  // namespace

QString decodeCp1252(QByteArrayView bytes) {
    // Latin-1 is Windows-1252 but for the bytes 0x80-0x9F: Qt's vectorised Latin-1 decoding
    // first, then those few bytes put right.
    QString out = QString::fromLatin1(bytes);
    corrigerCp1252(bytes, [&] { return out.data(); });
    return out;
}

void decodeCp1252Into(QByteArrayView bytes, QChar* out) {
    QStringDecoder(QStringDecoder::Latin1).appendToBuffer(out, bytes);
    corrigerCp1252(bytes, [out] { return out; });
}

namespace {

// The Windows-1252 bytes of the text into `d` (text.size() bytes). A character the code page
// cannot hold ends the encoding with -1 when `exact`, else becomes "?"; the result is how
// many did.
template <bool exact>
Q_ALWAYS_INLINE qsizetype encoder(QStringView text, char* d) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype remplaces = 0;
    // False when the encoding ends at s[i].
    auto un = [&](qsizetype i) {
        const char16_t u = s[i];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            d[i] = static_cast<char>(u);
            return true;
        }
        const int a = AscCp1252(QChar(u));
        if (a >= 0) {
            d[i] = static_cast<char>(a);
            return true;
        }
        if constexpr (exact) return false;
        ++remplaces;
        d[i] = '?';
        return true;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time when they are all their own code (below U+0100, outside
    // U+0080-U+009F), as accented French text mostly is; one by one otherwise.
    const __m128i hauts = _mm_set1_epi16(short(0xFF00)), c1 = _mm_set1_epi16(short(0xFFE0)),
                  debutC1 = _mm_set1_epi16(short(0x0080));
    // Stores the eight characters from s[k] when they are all such; false otherwise.
    auto huit = [&](qsizetype k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i latin1 = _mm_cmpeq_epi16(_mm_and_si128(v, hauts), _mm_setzero_si128());
        const __m128i controle = _mm_cmpeq_epi16(_mm_and_si128(v, c1), debutC1);
        if (_mm_movemask_epi8(_mm_andnot_si128(controle, latin1)) != 0xFFFF) return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(v, v));
        return true;
    };
    while (i + 8 <= n) {
        // A run of such blocks (its own loop, so that the constants stay in registers),
        // then one block character by character.
        while (i + 8 <= n && huit(i)) i += 8;
        if (i + 8 > n) break;
        for (const qsizetype fin = i + 8; i < fin; ++i)
            if (!un(i)) return -1;
    }
    // The end of a text of eight characters or more as its last eight, some of them stored
    // again with the same bytes: most lines are short.
    if (i < n && n >= 8 && huit(n - 8)) return remplaces;
#endif
    for (; i < n; ++i)
        if (!un(i)) return -1;
    return remplaces;
}

}  // namespace

qsizetype encodeCp1252Into(QStringView text, char* d) { return encoder<false>(text, d); }

QByteArray encodeCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeCp1252Into(text, out.data());
    return out;
}

bool representable(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Most characters are their own code (below U+0100, outside U+0080-U+009F).
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
        if (AscCp1252(c) < 0) return false;
    }
    return true;
}

namespace {

// UTF-8 decoded byte by byte, each byte of a sequence that is not UTF-8 (a stray byte, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF) becoming one NUL.
QString decodeUtf8Strict(QByteArrayView octets) {
    QString out;
    out.reserve(octets.size());
    const auto* d = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = d[i];
        int suite = 0;
        char32_t cp = 0, minimum = 0;
        if (b < 0x80) { out.append(QChar(b)); ++i; continue; }
        if (b >= 0xC2 && b <= 0xDF) { suite = 1; cp = b & 0x1F; minimum = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { suite = 2; cp = b & 0x0F; minimum = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { suite = 3; cp = b & 0x07; minimum = 0x10000; }
        else { out.append(QChar(0)); ++i; continue; }
        bool bon = i + suite < n;
        for (int k = 1; bon && k <= suite; ++k) {
            if ((d[i + k] & 0xC0) != 0x80) bon = false;
            else cp = (cp << 6) | (d[i + k] & 0x3F);
        }
        if (bon && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) bon = false;
        if (!bon) { out.append(QChar(0)); ++i; continue; }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += suite + 1;
    }
    return out;
}

}  // namespace

QString decodeDataFile(const QByteArray& bytes) {
    if (isUtf8DataFile(bytes)) {
        // Bytes that are not UTF-8 become NUL, which no writer of the program produces, so a
        // reader tells them as damage; a U+FFFD the user stored stays a U+FFFD. Qt's quick
        // decoder does the usual file; only a text in which it put a U+FFFD is decoded again
        // byte by byte, to tell the user's U+FFFD from bytes that are not UTF-8.
        return decodeUtf8Text(QByteArrayView(bytes).sliced(3));
    }
    return decodeCp1252(bytes);
}

QString decodeCp1252Table(QByteArrayView bytes) {
    // (The five bytes stand among 0x80-0x9F, which corrigerCp1252 alone visits: the usual
    // table costs no more than decodeCp1252.)
    QString out = QString::fromLatin1(bytes);
    corrigerCp1252(bytes, [&] { return out.data(); }, kHighTable);
    return out;
}

void decodeCp1252TableInto(QByteArrayView bytes, QChar* out) {
    QStringDecoder(QStringDecoder::Latin1).appendToBuffer(out, bytes);
    corrigerCp1252(bytes, [out] { return out; }, kHighTable);
}

QString decodeTableFile(const QByteArray& bytes) {
    return isUtf8DataFile(bytes) ? decodeUtf8Text(QByteArrayView(bytes).sliced(3)) : decodeCp1252Table(bytes);
}

char* cp1252ToUtf8KeepingNonCharactersInto(QByteArrayView bytes, char* out) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80 || isCp1252NonCharacter(b)) {
            *out++ = char(b);
            continue;
        }
        const char16_t u = toUnicode(b);
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

QByteArray cp1252ToUtf8KeepingNonCharacters(QByteArrayView bytes) {
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    out.truncate(cp1252ToUtf8KeepingNonCharactersInto(bytes, out.data()) - out.constData());
    return out;
}

bool representableInTable(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
        if (isCp1252NonCharacter(u) || AscCp1252(c) < 0) return false;
    }
    return true;
}

QString decodeUtf8Text(QByteArrayView bytes) {
    // (Qt's decoder also drops a byte-order mark that starts the text: such a text too.)
    if (bytes.startsWith("\xEF\xBB\xBF")) return decodeUtf8Strict(bytes);
    QString texte = QString::fromUtf8(bytes);
    if (texte.contains(QChar(0xFFFD))) texte = decodeUtf8Strict(bytes);
    return texte;
}

namespace {

// The Windows-1252 bytes of the text into `out` (text.size() bytes); false at the first
// character the code page cannot hold.
Q_ALWAYS_INLINE bool encodeExact(QStringView text, char* out) { return encoder<true>(text, out) >= 0; }

QByteArray utf8AvecMarque(const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

}  // namespace

QByteArray encodeDataFile(const QString& text) {
    // One pass: Windows-1252 until a character it lacks, then the whole text in UTF-8.
    QByteArray out(text.size(), Qt::Uninitialized);
    if (!encodeExact(text, out.data())) return utf8AvecMarque(text);
    return out;
}

QByteArray encodeDataFileLines(const QStringList& lines) {
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 2;
    QByteArray out(total, Qt::Uninitialized);
    char* d = out.data();
    for (const QString& l : lines) {
        if (!encodeExact(l, d)) {
            QString text;
            text.reserve(total);
            for (const QString& m : lines) {
                text += m;
                text += QLatin1String("\r\n");
            }
            return utf8AvecMarque(text);
        }
        d += l.size();
        *d++ = '\r';
        *d++ = '\n';
    }
    return out;
}
