/*
 * Turns the texts typed for six barcode symbologies into strings with one character per barcode
 * glyph, and those strings into a picture. Dessiner_Code_Barre is the hub: it picks the encoder
 * for the type, has the resulting string converted to bars, then sizes and paints the image, which
 * Rotation_Image can turn afterwards. An encoder answers a text it refuses with an empty string,
 * and Refus_Code_Barre words the reason separately. PDF417 takes the longest path: bytes are cut
 * into blocks by mode, compacted into codewords, padded, given error correction and written row by
 * row.
 */
#include "label_render/Code_Barre.h"

#include "label_render/TablesPDF417.h"
#include "platform/BarresCodes.h"
#include "platform/cp1252.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// True for an empty text too, so callers test the size or emptiness themselves.
bool queDesChiffres(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The index must be in range and the character already checked as a digit; nothing is tested here.
int chiffre(const QString& t, int i) { return t[i].unicode() - '0'; }

// Maps a Code 128 symbol value to its font character: 0 to 94 give 32 to 126, and 95 to 106 give
// 200 to 211. The checksum loop of Code_128 applies the inverse, so the two must change together.
QChar car128(int v) { return QChar(v < 95 ? v + 32 : v + 105); }

}  // namespace

QString Code_EAN13(QString& texte)
{
    // A refused text is left untouched; the check digit is appended only after this test.
    if (texte.size() != 12 || !queDesChiffres(texte))
        return QString();
    texte += QChar(u'0' + CleEAN(texte));
    // The first digit gets no bars of its own. It selects the parity pattern of the next six: a
    // digit 3 becomes "D" (65 + 3) where the pattern says A, and "N" (75 + 3) otherwise.
    const int d1 = chiffre(texte, 0);
    QString s = texte.left(1);
    for (int i = 1; i <= 6; ++i)
        s += QChar((PariteEAN13(d1)[i - 1] == 'A' ? 65 : 75) + chiffre(texte, i));
    s += u'*';
    // Runs to index 12, so the check digit appended above is encoded as the last of the right-hand
    // digits.
    for (int i = 7; i <= 12; ++i)
        s += QChar(97 + chiffre(texte, i));
    s += u'+';
    return s;
}

QString Code_EAN8(QString& texte)
{
    if (texte.size() != 7 || !queDesChiffres(texte))
        return QString();
    // From here the text has 8 digits, which the two loops below split into 4 and 4. EAN 8 has no
    // parity choice, so the left half always uses 65 + digit.
    texte += QChar(u'0' + CleEAN(texte));
    QString s = QStringLiteral(" :");
    for (int i = 0; i < 4; ++i)
        s += QChar(65 + chiffre(texte, i));
    s += u'*';
    for (int i = 4; i < 8; ++i)
        s += QChar(97 + chiffre(texte, i));
    s += u'+';
    return s;
}

QString Code_128(const QString& texte)
{
    // Code set B holds the codes 32 to 126 only. Code 203 is refused: it is symbol value 98,
    // SHIFT in code set B, which would change the meaning of the next character.
    if (texte.isEmpty())
        return QString();
    for (QChar c : texte)
        if (c.unicode() < 32 || c.unicode() > 126)
            return QString();

    const int n = texte.size();
    // Tells whether `longueur` digits start at i. A run that would pass the end of the text is
    // refused first, so the loop never reads outside it.
    auto chiffresDe = [&](int i, int longueur) {
        if (i + longueur > n)
            return false;
        for (int k = i; k < i + longueur; ++k)
            if (texte[k] < u'0' || texte[k] > u'9')
                return false;
        return true;
    };
    QString s;
    bool jeuB = true;
    int i = 0;  // 0-based position in the text
    // "12345" gives 210 (start C), the pairs 12 and 34 as characters 44 and 66, then 205 (back to
    // B) and "5". "AB123456" gives 209 (start B), "A", "B", 204 (to C), then the pairs 12, 34 and
    // 56.
    while (i < n) {
        if (jeuB) {
            // Worth switching to C: 4 digits at the start or 4 digits that end the text, else 6.
            const int seuil = (i == 0 || i + 4 == n) ? 4 : 6;
            if (chiffresDe(i, seuil)) {
                s += QChar(i == 0 ? 210 : 204);
                jeuB = false;
            } else if (i == 0) {
                s += QChar(209);
            }
        }
        // Not an else: when the test above has just switched to C, the first pair is written in
        // this same pass. In C, fewer than two remaining digits force the return to B, and the
        // current character is then written below.
        if (!jeuB) {
            if (chiffresDe(i, 2)) {
                s += car128(chiffre(texte, i) * 10 + chiffre(texte, i + 1));
                i += 2;
                continue;
            }
            s += QChar(205);
            jeuB = true;
        }
        // In set B the font character is the text character itself, since symbol value = code -
        // 32.
        s += texte[i];
        ++i;
    }
    int somme = 0;
    // The start character and the first character after it both weigh 1, then 2, 3 and so on. For
    // "A": 104 + 1 × 33 = 137, modulo 103 = 34, written as character 66. Reducing at each step
    // keeps the sum small on long texts.
    for (int k = 0; k < s.size(); ++k) {
        const int u = s[k].unicode();
        const int v = u < 127 ? u - 32 : u - 105;
        somme = (somme + (k == 0 ? 1 : k) * v) % 103;
    }
    s += car128(somme);
    s += QChar(211);
    return s;
}

QString Code_39(const QString& texte)
{
    // "*" is missing on purpose: it is the start and stop character, and inside the text it would
    // end the barcode early.
    static const QString jeu = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
    if (texte.isEmpty())
        return QString();
    for (QChar c : texte)
        if (!jeu.contains(c))
            return QString();
    return u'*' + texte + u'*';
}

QString Code_2de5_Entrelace(const QString& texte)
{
    if (texte.isEmpty() || texte.size() % 2 != 0 || !queDesChiffres(texte))
        return QString();
    QString s(QChar(201));
    for (int i = 0; i < texte.size(); i += 2) {
        const int v = chiffre(texte, i) * 10 + chiffre(texte, i + 1);
        // Pairs 00 to 93 give 33 to 126 and pairs 94 to 99 give 195 to 200, which stays clear of
        // the start 201 and stop 202. "0794" gives characters 40 and 195 between them.
        s += QChar(v < 94 ? v + 33 : v + 101);
    }
    s += QChar(202);
    return s;
}

namespace {

// The first character of `texte` that `accepte` refuses, quoted, or "".
template <typename F>
QString premierRefuse(const QString& texte, F accepte)
{
    for (QChar c : texte)
        if (!accepte(c))
            return QStringLiteral("« ") + c + QStringLiteral(" »");
    return QString();
}

bool estChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

QString refusEAN(const QString& texte, int chiffres, const QString& nom)
{
    // The masked box shows a place not yet typed as "_".
    const QString saisi = QString(texte).remove(u'_').remove(u' ');
    // A box with only placeholders counts as nothing typed, which is no refusal.
    if (saisi.isEmpty())
        return QString();
    // Works on a copy because the encoder appends the check digit to its argument. The encoder
    // itself decides, so message and drawing cannot disagree; `nom` chooses which one is called.
    QString t = texte;
    if (!(nom == u"EAN 13" ? Code_EAN13(t) : Code_EAN8(t)).isEmpty())
        return QString();
    return QStringLiteral("Un code %1 se saisit avec %2 chiffres, sa clef de contrôle est ajoutée : %3 sont saisis.")
        .arg(nom)
        .arg(chiffres)
        .arg(saisi.size());
}

}  // namespace

QString Refus_Code_Barre(const DonneesCodeBarre& d)
{
    switch (d.type) {
    case kEAN13:
        return refusEAN(d.ean13, 12, QStringLiteral("EAN 13"));
    case kEAN8:
        return refusEAN(d.ean8, 7, QStringLiteral("EAN 8"));
    case kCode128: {
        // These limits must stay equal to those of Code_128, or a text could be refused without a
        // message. An empty text has no refused character and so gives no message.
        const QString c = premierRefuse(d.textes[0], [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
        if (c.isEmpty())
            return QString();
        return QStringLiteral("Le code 128 n'accepte que les lettres sans accent, les chiffres, l'espace et les signes du clavier "
                              "anglais : ") + c + QStringLiteral(" n'y a pas de place.");
    }
    case kCode39: {
        // Must hold the same characters as the set in Code_39, which decides whether the barcode
        // is drawn.
        static const QString jeu = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
        const QString c = premierRefuse(d.textes[1], [](QChar c) { return jeu.contains(c); });
        if (c.isEmpty())
            return QString();
        return QStringLiteral("Le code 39 n'accepte que les chiffres, les lettres majuscules sans accent, l'espace et les signes "
                              "- . $ / + % : ") + c + QStringLiteral(" n'y a pas de place.");
    }
    case kCode2de5: {
        const QString& t = d.textes[2];
        // A wrong character is reported before an odd count, because removing it changes the
        // count. An empty text passes both tests.
        const QString c = premierRefuse(t, estChiffre);
        if (!c.isEmpty())
            return QStringLiteral("Le code 2 parmi 5 entrelacé n'accepte que des chiffres : ") + c + QStringLiteral(" n'y a pas de place.");
        if (t.size() % 2 != 0)
            return QStringLiteral("Le code 2 parmi 5 entrelacé demande un nombre pair de chiffres : %1 sont saisis.").arg(t.size());
        return QString();
    }
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------
// PDF417

namespace {

enum Mode { kTexte = 900, kOctets = 901, kNumerique = 902 };
// One bit each, so that a character found in several sub-modes can carry them all and two
// characters can be compared with "&".
constexpr int kAlpha = 1, kMinuscule = 2, kMixte = 4, kPonctuation = 8;

// A run of consecutive bytes in one mode. It holds no start position: Code_PDF417 finds it by
// adding up the lengths, so the blocks must stay in order and their lengths must total the byte
// count.
struct Bloc {
    int longueur;
    Mode mode;
};

// Text compaction sub-modes and values of ISO/IEC 15438 table 2 (Alpha, Lower, Mixed and
// Punctuation), for the codes 0 to 126; a code in no sub-mode has the set 0.
struct CarTexte {
    int sousModes = 0;
    int valeur = 0;
};

constexpr std::array<CarTexte, 127> tableTexte()
{
    std::array<CarTexte, 127> t{};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[std::size_t(c)] = {kAlpha, c - 'A'};
    for (int c = 'a'; c <= 'z'; ++c)
        t[std::size_t(c)] = {kMinuscule, c - 'a'};
    // The space has the value 26 in all three sub-modes, which is why a single `valeur` per
    // character is enough.
    t[' '] = {kAlpha | kMinuscule | kMixte, 26};
    for (int c = '0'; c <= '9'; ++c)
        t[std::size_t(c)] = {kMixte, c - '0'};
    // Mixed sub-mode, values 10 to 24.
    constexpr const char* mixte = "&\r\t,:#-.$/+%*=^";
    for (int i = 0; mixte[i]; ++i)
        t[std::size_t(mixte[i])] = {kMixte, 10 + i};
    // Punctuation sub-mode, values 0 to 28; a mark of both tables has the same value in both.
    constexpr const char* ponctuation = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    for (int i = 0; ponctuation[i]; ++i) {
        // Adds the punctuation bit to what the mixed loop stored. This loop must come second,
        // since the mixed loop overwrites the whole entry and would lose the bit.
        CarTexte& e = t[std::size_t(ponctuation[i])];
        e = {e.sousModes | kPonctuation, i};
    }
    return t;
}
constexpr std::array<CarTexte, 127> kCarTexte = tableTexte();

// Latch values from one sub-mode to another (rows and columns: Alpha, Lower, Mixed, Punct.).
const std::vector<int>& verrou(int de, int vers)
{
    // Punctuation is entered through Mixed (28, 25 from Alpha or Lower) and left through Alpha (29
    // first). Lower has no direct latch to Alpha either, hence 28, 28 by way of Mixed. The
    // diagonal is empty: no change, no value.
    static const std::array<std::array<std::vector<int>, 4>, 4> t = {{
        {{{}, {27}, {28}, {28, 25}}},
        {{{28, 28}, {}, {28}, {28, 25}}},
        {{{28}, {27}, {}, {25}}},
        {{{29}, {29, 27}, {29, 28}, {}}},
    }};
    auto index = [](int m) { return m == kAlpha ? 0 : m == kMinuscule ? 1 : m == kMixte ? 2 : 3; };
    return t[std::size_t(index(de))][std::size_t(index(vers))];
}

int premierSousMode(int ensemble)
{
    // The order of the list is the preference when several sub-modes would do; an empty set falls
    // back to Alpha.
    for (int m : {kAlpha, kMinuscule, kMixte, kPonctuation})
        if (ensemble & m)
            return m;
    return kAlpha;
}

void compacterTexte(const QByteArray& o, int debut, int longueur, std::vector<int>& mots)
{
    std::vector<int> v;
    // Every text block starts in Alpha, the state at the start of the symbol and after a 900
    // latch, so no sub-mode carries over from an earlier block.
    int m = kAlpha;
    for (int k = debut; k < debut + longueur; ++k) {
        // The table has 127 entries; decouper puts only bytes 9, 10, 13 and 32 to 126 in text
        // blocks, which keeps this index in range.
        const CarTexte& c = kCarTexte[std::size_t(quint8(o[k]))];
        const bool dernier = k == debut + longueur - 1;
        const int suivant = dernier ? 0 : kCarTexte[std::size_t(quint8(o[k + 1]))].sousModes;
        // A character is alone when the next one shares no sub-mode with it, or when it is the
        // last. A one-character shift is then preferred to a latch where one exists.
        const bool seul = dernier || (c.sousModes & suivant) == 0;
        if (c.sousModes & m) {
            v.push_back(c.valeur);
            continue;
        }
        // In Lower, 27 is a shift to Alpha for one character, so `m` stays as it is. From Alpha
        // the same 27 is the latch to Lower, hence the test on `m`.
        if (seul && (c.sousModes & kAlpha) && m == kMinuscule) {
            v.insert(v.end(), {27, c.valeur});
            continue;
        }
        // 29 shifts to Punctuation for one character from the three other sub-modes. In
        // Punctuation it would mean a latch to Alpha, but there such a character was already taken
        // by the first test.
        if (seul && (c.sousModes & kPonctuation)) {
            v.insert(v.end(), {29, c.valeur});
            continue;
        }
        // For a character that is not alone, the sub-mode is chosen among those it shares with the
        // next one, so that one latch serves both.
        const int nouveau = premierSousMode(seul ? c.sousModes : (c.sousModes & suivant));
        const std::vector<int>& l = verrou(m, nouveau);
        v.insert(v.end(), l.begin(), l.end());
        v.push_back(c.valeur);
        m = nouveau;
    }
    // Values go two to a codeword. 29 is a shift or a latch in each sub-mode, so it fills the last
    // place without adding a character.
    if (v.size() % 2)
        v.push_back(29);
    // "Ab1" gives the values 0, 27, 1, 28, 1 and the filler 29, hence the codewords 27, 58 and 59.
    for (std::size_t i = 0; i < v.size(); i += 2)
        mots.push_back(30 * v[i] + v[i + 1]);
}

// `apresChiffres`: the block follows a numeric block. The one-byte shift 913 exists in text
// compaction only (ISO/IEC 15438 5.4.2.4); after numeric compaction a reader would not
// take it, so a lone byte there is latched with 901 instead.
void compacterOctets(const QByteArray& o, int debut, int longueur, bool apresChiffres, std::vector<int>& mots)
{
    if (longueur == 1 && !apresChiffres) {
        mots.push_back(913);
        mots.push_back(quint8(o[debut]));
        return;
    }
    // 924 announces a byte count that is a multiple of 6, 901 any other; the reader needs this to
    // know whether single bytes follow the groups.
    mots.push_back(longueur % 6 == 0 ? 924 : 901);
    int k = debut;
    // Six bytes become five base-900 digits, highest first, which fits because 256^6 is below
    // 900^5. The bytes 0, 0, 0, 0, 4, 0 make 1024 and give 0, 0, 0, 1, 124.
    for (; k + 6 <= debut + longueur; k += 6) {
        quint64 n = 0;
        for (int i = 0; i < 6; ++i)
            n = (n << 8) | quint8(o[k + i]);
        std::array<int, 5> g{};
        for (int i = 4; i >= 0; --i) {
            g[std::size_t(i)] = int(n % 900);
            n /= 900;
        }
        mots.insert(mots.end(), g.begin(), g.end());
    }
    // The 1 to 5 bytes left over take one codeword each; after 924 there are none.
    for (; k < debut + longueur; ++k)
        mots.push_back(quint8(o[k]));
}

void compacterChiffres(const QByteArray& o, int debut, int longueur, std::vector<int>& mots)
{
    mots.push_back(902);
    // 44 digits with the leading 1 fit in 15 codewords. The 1 preserves leading zeros: "0012"
    // becomes 10012 = 11 × 900 + 112, hence 11 and 112.
    for (int k = debut; k < debut + longueur; k += 44) {
        // "1" and the group's digits, divided by 900 again and again (long division).
        std::vector<int> nombre{1};
        for (int i = k; i < std::min(k + 44, debut + longueur); ++i)
            nombre.push_back(o[i] - '0');
        std::vector<int> groupe;
        while (!nombre.empty()) {
            std::vector<int> quotient;
            int reste = 0;
            for (int d : nombre) {
                reste = reste * 10 + d;
                const int q = reste / 900;
                reste %= 900;
                // Leading zeros of the quotient are dropped, so the number shrinks to nothing and
                // the outer loop ends.
                if (!quotient.empty() || q != 0)
                    quotient.push_back(q);
            }
            groupe.push_back(reste);
            nombre = std::move(quotient);
        }
        // The remainders come out lowest first, while the codewords are written highest first.
        mots.insert(mots.end(), groupe.rbegin(), groupe.rend());
    }
}

void fusionner(std::vector<Bloc>& b)
{
    std::vector<Bloc> r;
    for (const Bloc& x : b) {
        if (!r.empty() && r.back().mode == x.mode)
            r.back().longueur += x.longueur;
        else
            r.push_back(x);
    }
    b = std::move(r);
}

std::vector<Bloc> decouper(const QByteArray& o)
{
    auto modeDe = [](quint8 c) {
        if (c >= '0' && c <= '9')
            return kNumerique;
        if (c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126))
            return kTexte;
        return kOctets;
    };
    std::vector<Bloc> b;
    for (char c : o) {
        const Mode m = modeDe(quint8(c));
        if (!b.empty() && b.back().mode == m)
            ++b.back().longueur;
        else
            b.push_back({1, m});
    }
    // With a single block there is no neighbour to join, so a text of digits alone stays numeric
    // however short it is.
    const std::size_t n = b.size();
    // Numeric blocks too short for their own latch.
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        // Neighbouring blocks differ in mode, so a numeric block never has a numeric neighbour.
        // Changing modes in place therefore does not affect the decisions for later blocks.
        Bloc& x = b[i];
        if (x.mode != kNumerique)
            continue;
        if (i == 0) {
            if (b[1].mode == kTexte && x.longueur < 8)
                x.mode = kTexte;
            else if (b[1].mode == kOctets && x.longueur == 1)
                x.mode = kOctets;
        } else if (i == n - 1) {
            if (b[i - 1].mode == kTexte && x.longueur < 7)
                x.mode = kTexte;
            else if (b[i - 1].mode == kOctets && x.longueur == 1)
                x.mode = kOctets;
        } else {
            const Mode p = b[i - 1].mode, s = b[i + 1].mode;
            if (p == kOctets && s == kOctets && x.longueur < 4)
                x.mode = kOctets;
            else if (p == kTexte && s == kOctets && x.longueur < 5)
                x.mode = kTexte;
            else if (p == kTexte && s == kTexte && x.longueur < 8)
                x.mode = kTexte;
        }
    }
    // Needed before the next pass, which judges text blocks by their joined length. One accented
    // letter, two digits and another accented letter end up here as a single block of four bytes.
    fusionner(b);
    // Text blocks too short for their own latch (never the first block).
    const std::size_t m = b.size();
    for (std::size_t i = 1; i < m; ++i) {
        Bloc& x = b[i];
        if (x.mode != kTexte)
            continue;
        if (i == m - 1) {
            if (b[i - 1].mode == kOctets && x.longueur == 1)
                x.mode = kOctets;
        } else {
            // Fewer than 5 text characters between two byte blocks, or fewer than 3 beside just
            // one, are cheaper to write as bytes. i + 1 exists because the last block was handled
            // above.
            const bool p = b[i - 1].mode == kOctets, s = b[i + 1].mode == kOctets;
            if (p && s && x.longueur < 5)
                x.mode = kOctets;
            else if (p != s && x.longueur < 3)
                x.mode = kOctets;
        }
    }
    // Joins the blocks just turned into bytes with their neighbours, so that they share one latch.
    fusionner(b);
    return b;
}

// Coefficients of the error-correction generator (x - 3)(x - 3^2)...(x - 3^k) modulo 929,
// lowest order first, k = 2^(niveau + 1) (ISO/IEC 15438 annex F).
std::vector<int> coefficients(int niveau)
{
    const int k = 1 << (niveau + 1);
    std::vector<int> p{1};  // lowest order first
    int racine = 1;
    for (int i = 1; i <= k; ++i) {
        racine = racine * 3 % 929;
        std::vector<int> q(p.size() + 1, 0);
        // Multiplies p by (x - racine): each coefficient moves up one order and is also subtracted
        // times the root. Adding 929 keeps the values from going negative. Level 0 has the roots 3
        // and 9, so x² - 12x + 27 gives 27 and 917.
        for (std::size_t j = 0; j < p.size(); ++j) {
            q[j + 1] = (q[j + 1] + p[j]) % 929;
            q[j] = (q[j] + 929 - p[j] * racine % 929) % 929;
        }
        p = std::move(q);
    }
    p.pop_back();  // the leading 1
    return p;
}

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int arrondiPair(double x) { return int(std::nearbyint(x)); }

}  // namespace

QString Code_PDF417(const QString& texte, int& niveau, int& colonnes, int& code)
{
    code = kPDF417_Ok;
    if (texte.isEmpty()) {
        code = kPDF417_TexteVide;
        return QString();
    }
    // Characters are taken by their Windows code page bytes; a character that the code page
    // cannot hold would be read back as "?": refused rather than encoded as other data.
    if (!representable(texte)) {
        code = kPDF417_CaractereHorsPage;
        return QString();
    }
    const QByteArray o = encodeCp1252(texte);

    std::vector<int> mots;
    int position = 0;
    const std::vector<Bloc> blocs = decouper(o);
    for (std::size_t i = 0; i < blocs.size(); ++i) {
        const Bloc& b = blocs[i];
        if (b.mode == kTexte) {
            // The symbol starts in text compaction, so only a later text block needs the latch
            // 900.
            if (i > 0)
                mots.push_back(900);
            compacterTexte(o, position, b.longueur, mots);
        } else if (b.mode == kOctets) {
            compacterOctets(o, position, b.longueur, i > 0 && blocs[i - 1].mode == kNumerique, mots);
        } else {
            compacterChiffres(o, position, b.longueur, mots);
        }
        position += b.longueur;
    }

    // Data codewords only: the length codeword, the padding and the error correction are added to
    // it below.
    const int t = int(mots.size());
    if (niveau < 0)
        niveau = t <= 40 ? 2 : t <= 160 ? 3 : t <= 320 ? 4 : 5;
    niveau = std::min(niveau, 8);
    if (colonnes > 30)
        colonnes = 30;
    if (colonnes < 1) {
        const double total = t + 1 + (1 << (niveau + 1));
        // Solves 17c + 69 = 3 × total / c, a square symbol with rows three modules high, then
        // widens the result by 1.3. With t = 100 at level 3, total = 117 and the formula gives
        // 3.83, so 4 columns.
        colonnes = arrondiPair((std::sqrt(204 * total + 4761) - 69) / (34 / 1.3));
        // A very short text can round to 0 columns, which would divide by zero below.
        if (colonnes == 0)
            colonnes = 1;
    }
    // Codewords at level l, rounded up to whole rows: 117 codewords in 4 columns count as 120.
    // Both the 928-codeword limit and the row limit are judged on this padded number.
    auto arrondi = [&](int l) {
        const int n = t + 1 + (1 << (l + 1));
        return (n + colonnes - 1) / colonnes * colonnes;
    };
    if (niveau >= 1) {
        while (arrondi(niveau) >= 929) {
            --niveau;
            code = kPDF417_NiveauAbaisse;
            if (niveau == 0) {
                code = kPDF417_TropDeMots;
                return QString();
            }
        }
    } else if (arrondi(0) >= 929) {
        code = kPDF417_TropDeMots;
        return QString();
    }
    if (arrondi(niveau) / colonnes > 90) {
        code = kPDF417_TropDeLignes;
        return QString();
    }

    const int k = 1 << (niveau + 1);
    const int total = t + 1 + k;
    // Completes the last row, and fills at least three rows: 29 codewords in 20 columns get 31 of
    // padding, while 117 in 4 columns get 3.
    const int bourrage = total / colonnes < 3 ? 3 * colonnes - total
                                              : (total % colonnes == 0 ? 0 : colonnes - total % colonnes);
    // The padding goes in before the length codeword, which counts itself, the data and the
    // padding but not the error correction. In the example of 100 data codewords and 3 of padding
    // it is 104.
    mots.insert(mots.end(), std::size_t(bourrage), 900);
    mots.insert(mots.begin(), int(mots.size()) + 1);

    const std::vector<int> a = coefficients(niveau);
    std::vector<int> e(std::size_t(k), 0);
    // Divides the codewords by the generator polynomial, keeping the remainder in e. The inner
    // loop runs downwards because each place needs the value its lower neighbour had before this
    // step.
    for (int d : mots) {
        const int s = (d + e[std::size_t(k - 1)]) % 929;
        for (int j = k - 1; j >= 1; --j)
            e[std::size_t(j)] = (e[std::size_t(j - 1)] + 929 - s * a[std::size_t(j)] % 929) % 929;
        e[0] = (929 - s * a[0] % 929) % 929;
    }
    // The remainder is written negated modulo 929, highest order first. Zero is kept apart because
    // 929 - 0 would not be a valid codeword.
    for (int j = k - 1; j >= 0; --j)
        mots.push_back(e[std::size_t(j)] == 0 ? 0 : 929 - e[std::size_t(j)]);

    // Divides exactly, since the padding made the total a multiple of the column count.
    const int rangs = int(mots.size()) / colonnes;
    QString s;
    s.reserve(rangs * (4 * colonnes + 13));
    auto ecrire = [&](int grappe, int mot) {
        s += QLatin1String(LettresMotPDF417(grappe, mot), 3);
        s += u'*';
    };
    for (int i = 0; i < rangs; ++i) {
        // The indicators at both ends of a row spread the row count, column count and level over
        // three successive rows. With 30 rows, 4 columns and level 3, rows 0, 1 and 2 get 9, 11
        // and 3 on the left and 3, 9 and 11 on the right; each further group of three adds 30.
        const int b = 30 * (i / 3);
        int gauche, droite;
        switch (i % 3) {
        case 0:
            gauche = b + (rangs - 1) / 3;
            droite = b + colonnes - 1;
            break;
        case 1:
            gauche = b + 3 * niveau + (rangs - 1) % 3;
            droite = b + (rangs - 1) / 3;
            break;
        default:
            gauche = b + colonnes - 1;
            droite = b + 3 * niveau + (rangs - 1) % 3;
            break;
        }
        // Clusters 0, 3 and 6 alternate from row to row, in step with the indicators above.
        const int grappe = 3 * (i % 3);
        s += QStringLiteral("+*");
        ecrire(grappe, gauche);
        for (int c = 0; c < colonnes; ++c)
            ecrire(grappe, mots[std::size_t(i * colonnes + c)]);
        ecrire(grappe, droite);
        s += QStringLiteral("-\r\n");
    }
    return s;
}

QString Message_Erreur_PDF417(int code)
{
    if (code < 2 || code == kPDF417_NiveauAbaisse)
        return QString();
    QString m = QStringLiteral("Erreur N° ") + QString::number(code) + QStringLiteral("\r\n");
    if (code == kPDF417_TropDeMots)
        m += QStringLiteral("Chaine$ contient trop de données, on dépasse le nombre de 928 MC. / "
                            "Chaine$ contain too many datas, we go beyong the 928 MCs.");
    else if (code == kPDF417_TropDeLignes)
        m += QStringLiteral("Nombre de MC par ligne trop faible, on dépasse 90 lignes. / "
                            "Number of CWs per row too small, we go beyong 90 rows.");
    else if (code == kPDF417_CaractereHorsPage)
        m += QStringLiteral("Le texte contient des caractères que le code PDF-417 ne peut pas coder.");
    return m;
}

// ---------------------------------------------------------------------------------------------
// The barcode picture

ResultatCodeBarre Dessiner_Code_Barre(const DonneesCodeBarre& d, double pixelsParMm)
{
    ResultatCodeBarre r;
    Symbologie symbologie = Symbologie::EAN8;
    QString texteSous;
    bool afficher = false;
    switch (d.type) {
    case kEAN13: {
        // A copy, because the encoder appends the check digit to its argument and the caller's
        // data must stay as typed.
        QString t = d.ean13;
        r.chaine = Code_EAN13(t);
        if (!r.chaine.isEmpty())
            r.eanComplet = t;
        symbologie = Symbologie::EAN13;
        break;
    }
    case kEAN8: {
        QString t = d.ean8;
        r.chaine = Code_EAN8(t);
        if (!r.chaine.isEmpty())
            r.eanComplet = t;
        break;
    }
    case kCode128:
        r.chaine = Code_128(d.textes[0]);
        symbologie = Symbologie::Code128;
        texteSous = d.textes[0];
        afficher = d.afficherTexte[0];
        break;
    case kCode39:
        r.chaine = Code_39(d.textes[1]);
        symbologie = Symbologie::Code39;
        texteSous = r.chaine;  // with its two "*", as the Code 39 font shows it
        afficher = d.afficherTexte[1];
        break;
    case kCode2de5:
        r.chaine = Code_2de5_Entrelace(d.textes[2]);
        symbologie = Symbologie::Entrelace2de5;
        texteSous = d.textes[2];
        afficher = d.afficherTexte[2];
        break;
    case kPDF417:
    default:
        // The encoder overwrites these with the level and columns really used, so the result
        // starts from the values asked.
        r.niveau = d.niveau;
        r.colonnes = d.colonnes;
        r.chaine = Code_PDF417(d.textePDF, r.niveau, r.colonnes, r.codePDF);
        symbologie = Symbologie::PDF417;
        texteSous = d.textePDF;
        afficher = d.afficherTexte[3];
        break;
    }

    const int taille = std::clamp(d.hauteur, 1, 400);
    const double x = LargeurModuleMm(taille);
    const double h = HauteurBarresMm(taille);
    const MotifBarres motif = ModulesCodeBarre(symbologie, r.chaine);
    double largeur = 0;
    double hauteur = h * 1.02;
    if (!motif.vide()) {
        largeur = LargeurBarresMm(motif, x);
        hauteur = HauteurDessinMm(motif, x, h) * 1.02;
    } else if (symbologie == Symbologie::EAN13 || symbologie == Symbologie::EAN8) {
        // The width of 13 or 8 characters of the EAN font, 7 modules each, without bars.
        largeur = (symbologie == Symbologie::EAN13 ? 13 : 8) * 7 * x;
    }
    const double emTexte = std::clamp(d.hauteurTexte, 1, 400) * 25.4 / 72.0;
    // Kept before `hauteur` grows by the text's height: this is where the text line begins.
    const double yTexte = hauteur;
    // Does not depend on the bars: a refused Code 128 text can still be shown without any. Code 39
    // uses the built string, which is empty when refused.
    const bool avecTexte = afficher && !texteSous.isEmpty();
    if (avecTexte) {
        const QSizeF t = TailleTexteMm(texteSous, emTexte, true);
        largeur = std::max(largeur, t.width());
        hauteur += t.height() * 1.02;
    }
    if (largeur <= 0)
        largeur = hauteur;  // a refused text and nothing to show: a blank square of one line

    // Whole pixels per module (at least 300 dpi), so that every bar edge falls on a pixel.
    // A very long text would ask for a huge picture: fewer pixels per module then, and at worst
    // fewer than one, so that the picture stays within 16 million pixels.
    constexpr double kPixelsMax = 16e6;
    int pixelsParModule = pixelsParMm > 0 ? std::max(1, int(std::lround(x * pixelsParMm)))
                                          : std::max(2, int(std::lround(x * 300 / 25.4)));
    // Pixel count grows with the square of the module's pixels, so whole pixels are given up one
    // at a time. The scale becomes fractional only if one pixel per module is still too many.
    while (pixelsParModule > 1 && largeur * hauteur * (pixelsParModule / x) * (pixelsParModule / x) > kPixelsMax)
        --pixelsParModule;
    double echelle = pixelsParModule / x;  // pixels per millimetre
    if (largeur * hauteur * echelle * echelle > kPixelsMax)
        echelle = std::sqrt(kPixelsMax / (largeur * hauteur));
    QImage image(int(std::ceil(largeur * echelle)), int(std::ceil(hauteur * echelle)), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(echelle * 1000)));
    image.setDotsPerMeterY(int(std::lround(echelle * 1000)));
    {
        // The inner scope ends the painter before the image is moved into the result. After the
        // scale call, all drawing is in millimetres.
        QPainter p(&image);
        p.scale(echelle, echelle);
        DessinerBarres(p, motif, QPointF(0, 0), x, h, d.couleur);
        if (avecTexte)
            DessinerTexteCentreMm(p, texteSous, QRectF(0, yTexte, largeur, hauteur - yTexte), emTexte, true,
                                  d.couleur);
    }
    // The size of the whole pixels, so that the picture and its size in millimetres agree.
    r.image.largeurMm = image.width() / echelle;
    r.image.hauteurMm = image.height() / echelle;
    // Moved only after its width and height have been read for the sizes above.
    r.image.image = std::move(image);
    r.image.barres = !motif.vide();
    return r;
}

ImageCodeBarre Rotation_Image(const ImageCodeBarre& droite, double angle)
{
    if (droite.vide())
        return {};
    // Brings any angle, negative ones included, to 0 to 3 quarter turns: -90 gives -1, then 3, and
    // 450 gives 5, then 1.
    const int quarts = ((int(std::lround(angle / 90.0)) % 4) + 4) % 4;
    ImageCodeBarre r = droite;
    if (quarts == 0)
        return r;
    r.image = droite.image.transformed(QTransform().rotate(90.0 * quarts));
    if (quarts % 2) {
        std::swap(r.largeurMm, r.hauteurMm);
        // The horizontal resolution of the turned image is the vertical one of the upright image;
        // both are read from `droite`, which is unchanged.
        r.image.setDotsPerMeterX(droite.image.dotsPerMeterY());
        r.image.setDotsPerMeterY(droite.image.dotsPerMeterX());
    }
    return r;
}
