/*
 * Turns already encoded bar code strings into rows of modules (1 for bar, 0 for space) and draws
 * them in millimetres. ModulesCodeBarre picks the function for the symbology; it checks the string
 * and returns a pattern without rows when anything in it is wrong. The measuring functions and
 * DessinerBarres then work from that pattern and a module width x, so the size reserved and the
 * drawing follow the same figures. Text is measured and drawn through the same font and line
 * splitting.
 */
#include "platform/BarresCodes.h"
#include "platform/RuntimeVB.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

using Modules = std::vector<std::uint8_t>;

// Appends elements of alternating colour, starting with a bar, of the given widths.
void ajouterLargeurs(Modules& m, std::string_view largeurs, bool barre = true)
{
    // Each digit is a width in modules: "212222" gives 11011001100, 11 modules.
    for (char c : largeurs) {
        m.insert(m.end(), std::size_t(c - '0'), barre ? 1 : 0);
        barre = !barre;
    }
}

// EAN/UPC number set A (odd parity) of ISO/IEC 15420, table 1, digit 0 to 9, as 7 modules.
// Set B is set C read backwards; set C is set A with bars and spaces swapped.
constexpr std::array<std::string_view, 10> kEanA = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011"};
// Parity of digits 2 to 7 of EAN-13 by the leading digit, ISO/IEC 15420 table 3 (A or B).
constexpr std::array<const char*, 10> kEanParite = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Appends the 7 modules of one digit, deriving sets B and C from the table of set A. For digit 0,
// A is 0001101, C is its inverse 1110010, and B is C read from the end, 0100111.
void ajouterEan(Modules& m, int chiffre, char jeu)
{
    std::string_view a = kEanA[std::size_t(chiffre)];
    std::array<std::uint8_t, 7> motif{};
    for (int i = 0; i < 7; ++i) {
        const bool barreA = a[std::size_t(i)] == '1';
        if (jeu == 'A')
            motif[std::size_t(i)] = barreA;
        else if (jeu == 'C')
            motif[std::size_t(i)] = !barreA;
        else  // B: C backwards
            motif[std::size_t(6 - i)] = !barreA;
    }
    m.insert(m.end(), motif.begin(), motif.end());
}

// Symbol character widths (bar, space, bar, space, bar, space) of Code 128, values 0 to 105,
// ISO/IEC 15417 table 1; the stop character (106) has a seventh element.
constexpr std::array<std::string_view, 107> kMotifsCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Code 39 characters of ISO/IEC 16388 table 1: the character, then its nine elements (bar,
// space, ... bar), "1" for a wide element.
struct Car39 { char c; std::string_view elements; };
constexpr std::array<Car39, 44> kMotifsCode39 = {{
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}}};
// Wide elements are 3 modules, narrow ones 1 (ISO/IEC 16388 allows a ratio of 2 to 3; 3 reads
// best when the module is small). Characters are 1 module apart.
constexpr int kLarge = 3;

// Interleaved 2 of 5 digits of ISO/IEC 16390 table 1: five elements, "1" wide.
constexpr std::array<std::string_view, 10> kItf = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

// PDF417 start and stop patterns, ISO/IEC 15438 5.4.
constexpr std::string_view kStartPDF = "81111113";
// The stop pattern has an odd number of elements, so it ends with a bar that closes the row.
constexpr std::string_view kStopPDF = "711311121";

// Gives the 5-bit value of a letter: "A" to "F" are 0 to 5, "a" to "z" are 6 to 31. Other
// characters give -1, which makes the caller refuse the whole string.
int valeurLettrePDF(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'F')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 6;
    return -1;
}

// Decodes and checks both EAN forms. The strings are, for EAN-13, the leading digit, six capitals,
// "*", six small letters and "+"; for EAN-8, " :", four capitals, "*", four small letters and "+".
// Hence the lengths 15 and 12.
MotifBarres motifEan(const QString& s, bool ean13)
{
    MotifBarres m;
    m.symbologie = ean13 ? Symbologie::EAN13 : Symbologie::EAN8;
    const int n = ean13 ? 15 : 12;
    if (s.size() != n)
        return m;
    const int moitie = ean13 ? 6 : 4;
    const int debutGauche = ean13 ? 1 : 2;
    // isDigit() also accepts the digits of other scripts, so the upper bound limits it to "0" to
    // "9".
    if (ean13 ? !s[0].isDigit() || s[0].unicode() > '9' : (s[0] != u' ' || s[1] != u':'))
        return m;
    if (s[debutGauche + moitie] != u'*' || s[n - 1] != u'+')
        return m;
    // The leading digit of EAN-13 has no bars of its own; it is carried by the choice of sets A
    // and B in the left half.
    const int premier = ean13 ? s[0].unicode() - '0' : 0;
    std::vector<int> chiffres;
    if (ean13)
        chiffres.push_back(premier);
    QString parite;
    for (int i = 0; i < moitie; ++i) {
        const char16_t u = s[debutGauche + i].unicode();
        // The letter gives both digit and set: "C" is 2 in set A, "M" is 2 in set B. EAN-8 has no
        // set B.
        if (u >= 'A' && u <= 'J') {
            parite += u'A';
            chiffres.push_back(u - 'A');
        } else if (ean13 && u >= 'K' && u <= 'T') {
            parite += u'B';
            chiffres.push_back(u - 'K');
        } else {
            return m;
        }
    }
    // The sets used must be those of the leading digit, since a scanner works that digit out from
    // them.
    if (ean13 && parite != QLatin1String(kEanParite[std::size_t(premier)]))
        return m;
    for (int i = 0; i < moitie; ++i) {
        const char16_t u = s[debutGauche + moitie + 1 + i].unicode();
        if (u < 'a' || u > 'j')
            return m;
        chiffres.push_back(u - 'a');
    }
    QString texte;
    for (int c : chiffres)
        texte += QChar(u'0' + c);
    // Recomputes the check digit from all digits but the last, so a mistyped number is not drawn.
    if (CleEAN(texte.chopped(1)) != chiffres.back())
        return m;

    // l holds the modules and g marks those of the guard patterns; the two must stay the same
    // length, as the drawing reads them with one index.
    Modules l;
    Modules g;
    auto garde = [&](std::string_view motif) {
        for (char c : motif) {
            l.push_back(c == '1');
            g.push_back(1);
        }
    };
    garde("101");
    const std::size_t decalage = ean13 ? 1 : 0;
    for (int i = 0; i < moitie; ++i)
        ajouterEan(l, chiffres[decalage + std::size_t(i)], ean13 ? parite[i].toLatin1() : 'A');
    // Fills g with zeros for the digits just added, so that the next guard is marked at the right
    // place.
    g.resize(l.size(), 0);
    garde("01010");
    for (int i = 0; i < moitie; ++i)
        ajouterEan(l, chiffres[decalage + std::size_t(moitie + i)], 'C');
    g.resize(l.size(), 0);
    garde("101");

    // Positions count from the first bar, so -8 puts the leading digit in the left quiet zone. The
    // left half begins after the 3 guard modules; the right half follows 5 more, at 3 + 42 + 5 =
    // 50 for EAN-13.
    if (ean13)
        m.chiffres.push_back({texte.left(1), -8, 7});
    m.chiffres.push_back({texte.mid(int(decalage), moitie), 3, 7 * moitie});
    m.chiffres.push_back({texte.mid(int(decalage) + moitie), 3 + 7 * moitie + 5, 7 * moitie});
    m.lignes.push_back(std::move(l));
    m.garde = std::move(g);
    m.zoneCalmeGauche = ean13 ? 11 : 7;
    m.zoneCalmeDroite = 7;
    return m;
}

// Characters 32 to 126 are values 0 to 94, and 200 to 211 are 95 to 106. So 209 and 210 are the
// starts B and C, and 211 is the stop.
int valeur128(QChar c)
{
    const int u = c.unicode();
    if (u >= 32 && u <= 126)
        return u - 32;
    if (u >= 200 && u <= 211)
        return u - 105;
    return -1;
}

MotifBarres motif128(const QString& s)
{
    MotifBarres m;
    m.symbologie = Symbologie::Code128;
    if (s.size() < 3)
        return m;
    std::vector<int> v;
    for (QChar c : s) {
        const int x = valeur128(c);
        if (x < 0)
            return m;
        v.push_back(x);
    }
    // Start B or C first, stop last, nowhere else; the check character before the stop.
    if ((v.front() != 104 && v.front() != 105) || v.back() != 106)
        return m;
    // Check sum: the start value, then each value times its position, modulo 103. Start B (104)
    // followed by "A" (33) gives 137 mod 103 = 34, so the check character must have value 34. The
    // last two characters, check and stop, stay out of the sum.
    int somme = v.front();
    for (std::size_t k = 1; k + 2 < v.size(); ++k) {
        if (v[k] > 102)
            return m;
        somme = (somme + int(k) * v[k]) % 103;
    }
    if (v[v.size() - 2] != somme)
        return m;
    Modules l;
    // Each character starts with a bar and ends with a space, so they follow one another without a
    // gap; the stop's seventh element closes the symbol.
    for (int x : v)
        ajouterLargeurs(l, kMotifsCode128[std::size_t(x)]);
    m.lignes.push_back(std::move(l));
    m.zoneCalmeGauche = m.zoneCalmeDroite = 10;
    return m;
}

// The asterisks at both ends are part of the string and are drawn as start and stop, so they may
// not appear in between. No check character is verified. Small letters are not in the table and
// make the string invalid.
MotifBarres motif39(const QString& s)
{
    MotifBarres m;
    m.symbologie = Symbologie::Code39;
    if (s.size() < 3 || s.front() != u'*' || s.back() != u'*')
        return m;
    Modules l;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'*' && i > 0 && i < s.size() - 1)
            return m;
        auto it = std::find_if(kMotifsCode39.begin(), kMotifsCode39.end(),
                               [c](const Car39& x) { return c.unicode() == char16_t(x.c); });
        if (it == kMotifsCode39.end())
            return m;
        // The narrow space between characters; without it the last bar of one would merge with the
        // first bar of the next. "*A*" takes 3 times 15 modules and 2 spaces, 47 in all.
        if (i > 0)
            l.push_back(0);
        bool barre = true;
        for (char e : it->elements) {
            l.insert(l.end(), std::size_t(e == '1' ? kLarge : 1), barre ? 1 : 0);
            barre = !barre;
        }
    }
    m.lignes.push_back(std::move(l));
    m.zoneCalmeGauche = m.zoneCalmeDroite = 10;
    return m;
}

// Each character between the start (201) and the stop (202) carries two digits, so the number of
// digits is always even.
MotifBarres motifItf(const QString& s)
{
    MotifBarres m;
    m.symbologie = Symbologie::Entrelace2de5;
    if (s.size() < 3 || s.front().unicode() != 201 || s.back().unicode() != 202)
        return m;
    // The start pattern: four narrow elements, bar first.
    Modules l = {1, 0, 1, 0};
    for (int i = 1; i < s.size() - 1; ++i) {
        const int u = s[i].unicode();
        int v;
        // Characters 33 to 126 are pairs 00 to 93, and 195 to 200 are pairs 94 to 99.
        if (u >= 33 && u <= 126)
            v = u - 33;
        else if (u >= 195 && u <= 200)
            v = u - 101;
        else
            return m;
        // The tens digit is drawn in the bars and the units digit in the spaces between them. For
        // 12, "10001" and "01001" give widths 3 1, 1 3, 1 1, 1 1, 3 3: 18 modules, as for each
        // pair.
        std::string_view barres = kItf[std::size_t(v / 10)];
        std::string_view espaces = kItf[std::size_t(v % 10)];
        for (int k = 0; k < 5; ++k) {
            l.insert(l.end(), std::size_t(barres[std::size_t(k)] == '1' ? kLarge : 1), 1);
            l.insert(l.end(), std::size_t(espaces[std::size_t(k)] == '1' ? kLarge : 1), 0);
        }
    }
    // The stop pattern: a wide bar, a narrow space and a narrow bar.
    l.insert(l.end(), std::size_t(kLarge), 1);
    l.push_back(0);
    l.push_back(1);
    m.lignes.push_back(std::move(l));
    m.zoneCalmeGauche = m.zoneCalmeDroite = 10;
    return m;
}

// Reads one row per line, each ended by CR LF. A codeword takes 17 modules, but its three letters
// give only 15 bits: the bar that opens it and the space that closes it are added here.
// Neighbouring patterns share those additions, which is why the start loses its last module and
// the stop its first.
MotifBarres motifPdf(const QString& s)
{
    MotifBarres m;
    m.symbologie = Symbologie::PDF417;
    Modules debut;
    ajouterLargeurs(debut, kStartPDF);
    // Drops the final space of the start; the 0 pushed at the head of each row puts it back.
    debut.pop_back();
    Modules fin;
    ajouterLargeurs(fin, kStopPDF);
    fin.erase(fin.begin());

    const QStringList lignes = s.split(QStringLiteral("\r\n"));
    // The split must leave an empty last piece, so a string that does not end with CR LF is
    // refused.
    if (lignes.size() < 2 || !lignes.back().isEmpty())
        return m;
    std::vector<Modules> rangs;
    for (int r = 0; r + 1 < lignes.size(); ++r) {
        const QString& t = lignes[r];
        // "+*", then groups of three letters and "*", then "-".
        if (t.size() < 7 || (t.size() - 3) % 4 != 0 || t[0] != u'+' || t[1] != u'*' || t.back() != u'-')
            return m;
        // Rows of unequal length would not form a rectangle, and largeurModules() measures only
        // the first.
        if (!rangs.empty() && t.size() != lignes[0].size())
            return m;
        Modules l = debut;
        l.push_back(0);
        l.push_back(1);
        for (int i = 2; i + 1 < t.size(); i += 4) {
            for (int k = 0; k < 3; ++k) {
                const int v = valeurLettrePDF(t[i + k]);
                if (v < 0)
                    return m;
                // Five modules per letter, highest bit first: "a" is 6 and gives 00110.
                for (int b = 4; b >= 0; --b)
                    l.push_back((v >> b) & 1);
            }
            if (t[i + 3] != u'*')
                return m;
            // The space that ends this codeword and the bar that opens the next one; after the
            // last codeword that bar is the first module of the stop.
            l.push_back(0);
            l.push_back(1);
        }
        l.insert(l.end(), fin.begin(), fin.end());
        rangs.push_back(std::move(l));
    }
    m.lignes = std::move(rangs);
    m.zoneCalmeGauche = m.zoneCalmeDroite = m.zoneCalmeHautBas = 2;
    m.hauteurLigne = 3;
    return m;
}

constexpr double kCentiemes = 100;  // text is laid out in hundredths of a millimetre

// Letter height in hundredths of a millimetre, because pixel sizes are whole numbers: 3.25 mm
// becomes 325, where plain millimetres would round to 3. The minimum of 1 is there because a font
// size must be above zero.
QFont policeMm(double emMm, bool gras)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(emMm * kCentiemes))));
    f.setBold(gras);
    return f;
}


// EAN: guard bars go 5 modules below the data bars; the digits fill 8 modules under them.
constexpr int kDescenteGarde = 5;
// In modules, more than the guards' 5, so the lowered guard bars stay within the height given by
// HauteurDessinMm.
constexpr int kHauteurChiffres = 9;

}  // namespace

// Counts both quiet zones: 11 + 95 + 7 = 113 for EAN-13. The first row stands for all of them.
int MotifBarres::largeurModules() const
{
    if (lignes.empty())
        return 0;
    return zoneCalmeGauche + int(lignes.front().size()) + zoneCalmeDroite;
}

// Expects the string already encoded for the symbology; nothing is encoded here. A value outside
// the enumeration gives an empty pattern.
MotifBarres ModulesCodeBarre(Symbologie symbologie, const QString& chaine)
{
    switch (symbologie) {
    case Symbologie::EAN13: return motifEan(chaine, true);
    case Symbologie::EAN8: return motifEan(chaine, false);
    case Symbologie::Code128: return motif128(chaine);
    case Symbologie::Code39: return motif39(chaine);
    case Symbologie::Entrelace2de5: return motifItf(chaine);
    case Symbologie::PDF417: return motifPdf(chaine);
    }
    return {};
}

// Returns a constant string that the caller must not free, or nullptr outside 0 to 9.
const char* PariteEAN13(int premier)
{
    return premier >= 0 && premier <= 9 ? kEanParite[std::size_t(premier)] : nullptr;
}

// Weights run from the right, 3 for the last digit, then 1, 3 and so on, so one function serves
// both lengths. For "1234567" the sum is 60 and the result 0: the outer modulo turns 10 into 0.
// The string must hold digits only, without the check digit.
int CleEAN(const QString& chiffres)
{
    int s = 0;
    for (int i = 0; i < chiffres.size(); ++i)
        s += (chiffres[i].unicode() - '0') * ((chiffres.size() - 1 - i) % 2 == 0 ? 3 : 1);
    return (10 - s % 10) % 10;
}

// Proportional to the size, 0.33 mm at 24 points, but never below 0.254 mm: 18 points would give
// 0.2475 and is raised to the limit.
double LargeurModuleMm(int taillePoints)
{
    return std::max(0.254, 0.33 * taillePoints / 24.0);
}

double HauteurBarresMm(int taillePoints)
{
    // Points to millimetres, 72 points to 25.4 mm: 36 points give 12.7 mm.
    return taillePoints * 25.4 / 72.0;
}

double LargeurBarresMm(const MotifBarres& motif, double x)
{
    return motif.largeurModules() * x;
}

// For PDF417 the height comes from the rows alone and hauteur is ignored: 10 rows take (4 + 30)
// modules. A pattern with digits adds the space for them below the bars.
double HauteurDessinMm(const MotifBarres& motif, double x, double hauteur)
{
    if (motif.vide())
        return 0;
    if (motif.symbologie == Symbologie::PDF417)
        return (2 * motif.zoneCalmeHautBas + motif.hauteurLigne * int(motif.lignes.size())) * x;
    if (!motif.chiffres.empty())
        return hauteur + kHauteurChiffres * x;
    return hauteur;
}

// The origin is the top left corner of the whole drawing, quiet zones included, in millimetres. An
// empty pattern draws nothing and the painter's state is restored at the end.
void DessinerBarres(QPainter& p, const MotifBarres& motif, QPointF origine, double x, double hauteur,
                    const QColor& couleur)
{
    if (motif.vide())
        return;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    // Smoothing would blur the bar edges into grey, and scanners read the widths from those edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool pdf = motif.symbologie == Symbologie::PDF417;
    const double hLigne = pdf ? motif.hauteurLigne * x : hauteur;
    const double y0 = origine.y() + (pdf ? motif.zoneCalmeHautBas * x : 0);
    const double x0 = origine.x() + motif.zoneCalmeGauche * x;
    for (std::size_t r = 0; r < motif.lignes.size(); ++r) {
        const Modules& l = motif.lignes[r];
        const double y = y0 + double(r) * hLigne;
        std::size_t i = 0;
        while (i < l.size()) {
            if (!l[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            // Symbologies without guards leave garde empty, so it must be tested before it is
            // indexed.
            const bool garde = !motif.garde.empty() && motif.garde[i];
            // Adjacent bar modules are drawn as one rectangle, since separate ones could leave
            // fine lines between them. A run also ends where the guard mark changes, as the two
            // parts differ in height.
            while (j < l.size() && l[j] && (motif.garde.empty() || bool(motif.garde[j]) == garde))
                ++j;
            const double h = hLigne + (garde ? kDescenteGarde * x : 0);
            p.drawRect(QRectF(x0 + double(i) * x, y, double(j - i) * x, h));
            i = j;
        }
    }
    for (const MotifBarres::Chiffres& c : motif.chiffres) {
        // The box starts half a module below the data bars to keep the digits clear of them.
        const QRectF boite(x0 + c.debut * x, origine.y() + hauteur + 0.5 * x, c.largeur * x, (kHauteurChiffres - 0.5) * x);
        DessinerTexteCentreMm(p, c.texte, boite, (kHauteurChiffres - 1) * x, false, couleur);
    }
    p.restore();
}

// Width of the widest line and height of all lines together, split and measured as
// DessinerTexteCentreMm draws them, so the result can be used to reserve its box.
QSizeF TailleTexteMm(const QString& texte, double emMm, bool gras)
{
    const QFontMetricsF fm(policeMm(emMm, gras));
    const QStringList lignes = Decouper_Lignes(texte);
    double largeur = 0;
    for (const QString& l : lignes)
        largeur = std::max(largeur, fm.horizontalAdvance(l));
    return QSizeF(largeur / kCentiemes, fm.height() * double(lignes.size()) / kCentiemes);
}

// Centres each line across the box and stacks the lines from its top edge. Nothing is clipped: a
// line wider than the box sticks out equally on both sides.
void DessinerTexteCentreMm(QPainter& p, const QString& texte, const QRectF& boite, double emMm, bool gras,
                           const QColor& couleur)
{
    const QFont f = policeMm(emMm, gras);
    const QFontMetricsF fm(f);
    p.save();
    // The painter's unit is taken as one millimetre. After the scaling it is a hundredth, the unit
    // of the font, so the box is multiplied by the same factor below.
    p.scale(1 / kCentiemes, 1 / kCentiemes);
    p.setFont(f);
    p.setPen(couleur);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    double y = boite.y() * kCentiemes;
    for (const QString& l : Decouper_Lignes(texte)) {
        const double x = boite.x() * kCentiemes + (boite.width() * kCentiemes - fm.horizontalAdvance(l)) / 2;
        // Text is placed by its baseline, so the ascent is added to start the line at y.
        p.drawText(QPointF(x, y + fm.ascent()), l);
        y += fm.height();
    }
    p.restore();
}
