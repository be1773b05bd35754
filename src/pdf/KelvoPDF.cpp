// KelvoPDF: document model, units, page formats, margins, page life cycle and file output.
#include "pdf/KelvoPDF.h"
#include "pdf/LignePDF.h"

#include "platform/ErreurVB.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>

namespace {

// Two bytes long: PDFRecordOffset counts exactly 2 for it after a block, so a change of length
// here must be made there too.
const QByteArray kFinLigne("\r\n");

// Page formats in points, portrait.
struct Format {
    double largeur, hauteur;
};
// The position in this table is the number PDFFormatPage accepts, so the order is part of the
// interface; entry 0 is also the fallback and the starting format.
constexpr std::array<Format, 5> kFormats{{
    {595.28, 841.89},   // A4
    {841.89, 1190.55},  // A3
    {420.94, 595.28},   // A5
    {612, 792},         // Letter
    {612, 1008},        // Legal
}};

// Turns a failed file operation into an ErreurVB and never returns. errno is copied before
// anything else because the calls that follow may overwrite it. A ResourceError of the device is
// reported as a full disk; other failures take their number and reason from the copied errno.
[[noreturn]] void echecFichier(const QSaveFile& f, const QString& chemin, const QString& quoi) {
    const int systeme = errno;
    const QString raison = f.error() == QFileDevice::ResourceError ? Raison_Erreur_Fichier(f, chemin, true)
                                                                    : Raison_Erreur_Fichier(chemin, systeme, true);
    const int numero = f.error() == QFileDevice::ResourceError ? static_cast<int>(CodeErreurVB::DisqueSature)
                                                                : Numero_Erreur_Fichier(chemin, systeme, true);
    throw ErreurVB(numero, quoi + QStringLiteral(" ") + chemin + QStringLiteral(" : ") + raison, chemin);
}

}  // namespace

KelvoPDF::KelvoPDF(const QString& dossierMetriques) : dossierMetriques_(dossierMetriques) { PDFInit(); }

KelvoPDF::~KelvoPDF() = default;  // an uncommitted output is discarded: the old file stays

void KelvoPDF::messageErreur(const QString& texte, const QString& titre) const {
    MsgBox(texte, vbOKOnly + vbCritical, titre);
}

// ---------------------------------------------------------------------------------------------
// Initialisation and settings

void KelvoPDF::PDFInit() {
    if (!dossierMetriques_.isEmpty()) PDFLoadAfm(dossierMetriques_);

    offsets_.clear();
    objPages_.clear();
    objPolices_.clear();
    liens_.clear();
    // No document is begun yet; PDFBeginDoc sets the real count. slot_ counts from 1, so the size
    // tables are read at slot_ - 1.
    nbPages_ = -1;
    slot_ = 1;
    souligne_ = gras_ = italique_ = false;

    // Points per user unit, centimetres by default: 72 / 2.54 = 28.346.
    k_ = 72.0 / 2.54;
    // Gives 28.346 / 28.35 = 0.9999, rounded to 1. The cell margin below then becomes 1 / 10 *
    // 28.346 = 2.83, rounded to 3.
    margeDefaut_ = static_cast<int>(CLng(k_ / 28.35));
    margeGauche_ = margeHaut_ = margeDroite_ = margeBas_ = margeDefaut_;
    margeCellule_ = static_cast<int>(CLng(margeDefaut_ / 10.0 * k_));
    x_ = margeGauche_;
    y_ = margeHaut_;

    largeurLigne_ = 0.567;
    objet_.clear();
    contenu_.clear();
    couleurLigne_ = QStringLiteral("0 G");
    couleurRemplissage_ = QStringLiteral("0 g");
    couleurTexte_ = QStringLiteral("0 g");

    // A new document starts from one A4 slot; slots of an earlier document are not inherited.
    largeurSlot_.assign(1, kFormats[0].largeur);
    hauteurSlot_.assign(1, kFormats[0].hauteur);
    lettreSlot_.assign(1, QLatin1Char('p'));

    producteur_.clear();
    auteur_.clear();
    createur_.clear();
    motsCles_.clear();
    sujet_.clear();
}

// Takes 0 for points, 1 for millimetres and 2 for centimetres; another value is reported and
// centimetres are used. Only the factor changes: margins and the current position already stored
// are not converted.
void KelvoPDF::PDFSetUnit(int str_Unite) {
    switch (str_Unite) {
    case 0: k_ = 1; break;
    case 1: k_ = 72.0 / 25.4; break;
    case 2: k_ = 72.0 / 2.54; break;
    default:
        messageErreur(QStringLiteral("Incorrect Unit of Measure : %1.\r\nUsing centimeter ").arg(str_Unite),
                      QStringLiteral("Error in measurement unit - Kordavin"));
        k_ = 72.0 / 2.54;
    }
}

// Exact comparison of doubles works here because k_ is given by these same constant expressions in
// PDFInit and PDFSetUnit; a factor computed another way could match none of them and give an empty
// text.
QString KelvoPDF::PDFGetUnit() const {
    if (k_ == 1) return QStringLiteral("pt");
    if (k_ == 72.0 / 25.4) return QStringLiteral("mm");
    if (k_ == 72.0 / 2.54) return QStringLiteral("cm");
    return QString();
}

// Sets the size of the current slot from a list of two numbers, taken as width and height in
// points whatever the unit, or from a number 0 to 4 of kFormats. Anything else is reported and
// gives A4. Call it before PDFOrientation: it writes width and height afresh but leaves the
// orientation letter alone.
void KelvoPDF::PDFFormatPage(const QVariant& str_FormatPage) {
    const int i = slot_ - 1;
    const auto type = str_FormatPage.typeId();
    QList<double> dimensions;
    if (type == QMetaType::QVariantList)
        for (const QVariant& v : str_FormatPage.toList()) dimensions.append(v.toDouble());
    else if (type == QMetaType::fromType<QList<double>>().id())
        dimensions = str_FormatPage.value<QList<double>>();
    if (dimensions.size() >= 2) {
        largeurSlot_[i] = dimensions.at(0);
        hauteurSlot_[i] = dimensions.at(1);
        return;
    }
    bool nombre = false;
    const bool numerique = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                           || type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Short;
    // A text keeps -1 and goes to the error branch even when it spells a digit, so "3" does not
    // select Letter.
    const int n = numerique ? str_FormatPage.toInt(&nombre) : -1;
    if (nombre && n >= 0 && n < static_cast<int>(kFormats.size())) {
        largeurSlot_[i] = kFormats[n].largeur;
        hauteurSlot_[i] = kFormats[n].hauteur;
        return;
    }
    if (numerique)
        messageErreur(QStringLiteral("Format page set incorrectly : %1.\r\nFormat page set to A4.")
                          .arg(CLng(str_FormatPage.toDouble())),
                      QStringLiteral("Format Page - Kordavin"));
    else
        messageErreur(QStringLiteral("Format page set incorrectly : %1.\r\nFormat page set to A4")
                          .arg(str_FormatPage.toString()),
                      QStringLiteral("Format Page - Kordavin"));
    largeurSlot_[i] = kFormats[0].largeur;
    hauteurSlot_[i] = kFormats[0].hauteur;
}

// 0 turns the current slot to landscape by exchanging its present width and height, which must
// therefore still be portrait; 1 keeps them in place. Both round the sizes to whole points: A4,
// 595.28 x 841.89, becomes 842 x 595 in landscape.
void KelvoPDF::PDFOrientation(int str_Orientation) {
    const int i = slot_ - 1;
    const double w = static_cast<double>(CLng(largeurSlot_[i]));
    const double h = static_cast<double>(CLng(hauteurSlot_[i]));
    if (str_Orientation == 0) {
        largeurSlot_[i] = h;
        hauteurSlot_[i] = w;
        lettreSlot_[i] = QLatin1Char('l');
        return;
    }
    if (str_Orientation != 1)
        messageErreur(QStringLiteral("Orientation set incorrectly: %1.\r\nOrientation set to portrait.").arg(str_Orientation),
                      QStringLiteral("Error in orientation - Kordavin"));
    largeurSlot_[i] = w;
    hauteurSlot_[i] = h;
    lettreSlot_[i] = QLatin1Char('p');
}

// Page sizes are read and written in points for the current slot, without applying k_.
void KelvoPDF::PDFPageHeight(double in_PageHeight) { hauteurSlot_[slot_ - 1] = in_PageHeight; }
double KelvoPDF::PDFGetPageHeight() const { return hauteurSlot_[slot_ - 1]; }
void KelvoPDF::PDFPageWidth(double in_PageWidth) { largeurSlot_[slot_ - 1] = in_PageWidth; }
double KelvoPDF::PDFGetPageWidth() const { return largeurSlot_[slot_ - 1]; }
double KelvoPDF::hauteurPage() const { return hauteurSlot_[slot_ - 1]; }

void KelvoPDF::PDFSetLeftMargin(double in_left) { margeGauche_ = static_cast<int>(CLng(in_left)); }
void KelvoPDF::PDFSetRightMargin(double in_right) { margeDroite_ = static_cast<int>(CLng(in_right)); }
void KelvoPDF::PDFSetTopMargin(double in_top) { margeHaut_ = static_cast<int>(CLng(in_top)); }
void KelvoPDF::PDFSetBottomMargin(double in_bottom) { margeBas_ = static_cast<int>(CLng(in_bottom)); }
void KelvoPDF::PDFSetCellMargin(double in_cell) { margeCellule_ = static_cast<int>(CLng(in_cell)); }

// -1 copies the opposite side: (20, 30, -1, -1) gives left and right 20, top and bottom 30.
void KelvoPDF::PDFSetMargins(int in_left, int in_top, int in_right, int in_bottom) {
    margeGauche_ = in_left;
    margeHaut_ = in_top;
    margeDroite_ = in_right == -1 ? in_left : in_right;
    margeBas_ = in_bottom == -1 ? in_top : in_bottom;
}

int KelvoPDF::PDFGetX() const { return static_cast<int>(CLng(x_)); }
int KelvoPDF::PDFGetY() const { return static_cast<int>(CLng(y_)); }

QString KelvoPDF::Replace(const QString& Chaine, const QString& str0, const QString& str1) const {
    return Remplacer_Texte(Chaine, str0, str1);
}

// ---------------------------------------------------------------------------------------------
// Numbers, escaping, encoding

QString KelvoPDF::PDFFormatNumber(double valeur, int decimales) {
    // QString::number ignores the locale: the decimal separator is always a point.
    return QString::number(valeur, 'f', std::max(0, decimales));
}

namespace {
// The characters of a number (decimales >= 0, no negative zero) with that many decimals, as
// QString::number writes them, into `chiffres`: their end, or nullptr when only QString::number
// writes them alike. std::to_chars rounds the exact binary value to the nearest, as
// QString::number does, except at an exact tie, which QString::number rounds away from zero: a
// number whose next digit could be that 5, and what std::to_chars would not write alike (not
// finite, too long for the buffer), are left to QString::number.
char* chiffresNombre(char (&chiffres)[48], double valeur, int decimales) {
    if (!std::isfinite(valeur)) return nullptr;
    // The numbers of a page (below 10^9, up to 6 decimals) are rounded here in whole numbers:
    // |valeur| is m 2^-s exactly, so |valeur| 10^d is m 10^d 2^-s, whose quotient and remainder
    // by 2^s give the nearest whole number; an exact tie is left to QString::number.
    static constexpr quint64 kPuissances[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // The bounds keep the arithmetic exact: m is below 2^53 and 10^6 below 2^20, so the product
    // fits 128 bits, and the rounded result stays at or below 10^15, within 64 bits.
    if (decimales <= 6 && std::fabs(valeur) < 1e9) {
        int e = 0;
        const double f = std::frexp(std::fabs(valeur), &e);  // |valeur| = f 2^e, f in [0.5, 1)
        // A double carries 53 significant bits, so scaling f by 2^53 gives a whole number and the
        // cast loses nothing. Zero gives m = 0 and s = 53 and passes through the same steps.
        const auto m = static_cast<quint64>(std::ldexp(f, 53));
        const int s = 53 - e;  // |valeur| = m 2^-s; s >= 24 below 10^9
        // Tiny numbers have a large s; past this limit they go to std::to_chars below, so the
        // 128-bit shifts stay within their width.
        if (s < 127) {
            quint64 q = 0;
            // The test on s is needed as well as the one on the decimals, since shifting a 64-bit
            // number by 64 or more is undefined.
            if (decimales <= 3 && s < 64) {
                // m 10^d < 2^53 2^10: whole numbers of 64 bits are enough.
                const quint64 produit = m * kPuissances[decimales];
                const quint64 moitie = quint64(1) << (s - 1);
                // The mask keeps the low s bits, which are the remainder of the division by 2^s.
                // For 1.25 with 2 decimals, s is 52, the remainder is 0 and q becomes 125.
                const quint64 reste = produit & ((moitie << 1) - 1);
                // An exact tie: 0.5 with no decimals gives m = 2^52 and s = 53, so the remainder
                // equals half of 2^53.
                if (reste == moitie) return nullptr;
                q = (produit >> s) + (reste > moitie ? 1 : 0);
            } else {
                const unsigned __int128 produit = static_cast<unsigned __int128>(m) * kPuissances[decimales];
                const unsigned __int128 moitie = static_cast<unsigned __int128>(1) << (s - 1);
                const unsigned __int128 reste = produit & ((moitie << 1) - 1);
                if (reste == moitie) return nullptr;
                q = static_cast<quint64>(produit >> s) + (reste > moitie ? 1 : 0);
            }
            char* p = chiffres;
            // The sign comes from the value before rounding, so -0.001 with 2 decimals is written
            // "-0.00".
            if (valeur < 0) *p++ = '-';
            const quint64 entier = q / kPuissances[decimales];
            const auto r = std::to_chars(p, chiffres + sizeof chiffres, entier);
            p = r.ptr;
            if (decimales > 0) {
                *p++ = '.';
                // Filled from the right over a fixed count of digits, so inner zeros are kept:
                // 1.05 with 2 decimals gives q = 105, a whole part 1 and a fraction 5 written
                // "05".
                quint64 fraction = q % kPuissances[decimales];
                for (int i = decimales - 1; i >= 0; --i) {
                    p[i] = static_cast<char>('0' + fraction % 10);
                    fraction /= 10;
                }
                p += decimales;
            }
            return p;
        }
    }
    // One decimal more than asked is written just to look at its last digit; the second call then
    // overwrites the buffer with the real result. A number too long for the buffer comes back as
    // an error and is refused.
    auto r = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur, std::chars_format::fixed, decimales + 1);
    if (r.ec != std::errc() || r.ptr[-1] == '5') return nullptr;
    r = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur, std::chars_format::fixed, decimales);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

// The characters of a number as PDFFormatNumber writes them: in `chiffres`, or in `repli` for
// the few that only QString::number writes alike. A negative zero is written "0" by both roads.
QByteArrayView caracteresNombre(char (&chiffres)[48], QByteArray& repli, double valeur, int decimales) {
    // The returned view points into `chiffres` or `repli`, so both must outlive it; the callers
    // keep them as locals until the characters are copied.
    decimales = std::max(0, decimales);
    // Not a no-op: -0.0 compares equal to 0, and the assignment replaces it with a positive zero.
    if (valeur == 0) valeur = 0;
    if (const char* fin = chiffresNombre(chiffres, valeur, decimales)) return QByteArrayView(chiffres, fin - chiffres);
    repli = KelvoPDF::PDFFormatNumber(valeur, decimales).toLatin1();
    return repli;
}
}  // namespace

void KelvoPDF::PDFAppendNumber(QByteArray& tampon, double valeur, int decimales) {
    char chiffres[48];
    QByteArray repli;
    tampon.append(caracteresNombre(chiffres, repli, valeur, decimales));
}

LignePDF& LignePDF::nombre(double valeur, int decimales) {
    char chiffres[48];
    QByteArray repli;
    return *this << caracteresNombre(chiffres, repli, valeur, decimales);
}

std::string nombrePDF(double valeur, int decimales) {
    char chiffres[48];
    QByteArray repli;
    const QByteArrayView v = caracteresNombre(chiffres, repli, valeur, decimales);
    return std::string(v.data(), size_t(v.size()));
}

// 24 characters hold the longest long long, 19 digits and a sign, so the conversion cannot run out
// of room and its error code is not tested.
LignePDF& LignePDF::entier(long long valeur) {
    char chiffres[24];
    const auto r = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur);
    ajouter(chiffres, size_t(r.ptr - chiffres));
    return *this;
}

// Writes ten decimals, then drops the trailing zeros and a point left bare: 595.28 stays "595.28"
// and 612 becomes "612". A tiny negative such as -1e-12 shrinks to "-0", which is turned into "0".
QString KelvoPDF::nombreCourt(double valeur) {
    QString s = QString::number(valeur, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// Pads to the ten digits of a cross-reference offset: "1234" gives "0000001234". A longer text is
// returned as it is.
QString KelvoPDF::PDFZeroPad(const QString& texte) {
    return texte.size() >= 10 ? texte : QString(10 - texte.size(), QLatin1Char('0')) + texte;
}

QString KelvoPDF::PDFEscape(const QString& texte) {
    // One pass; a text without any of the three signs is shared, not copied.
    const auto special = [](QChar c) { return c == u'\\' || c == u'(' || c == u')'; };
    if (std::none_of(texte.cbegin(), texte.cend(), special)) return texte;
    QString r;
    r.reserve(texte.size() + 8);
    for (const QChar c : texte) {
        if (special(c)) r += u'\\';
        r += c;
    }
    return r;
}

// Balanced parentheses may stand unescaped in a PDF string, so only unpaired ones get a backslash:
// "(a)" is unchanged, while both signs of "a) (b" are escaped. `ouvertes` is the stack of
// positions still waiting for their ")"; what remains in it at the end is unpaired. A backslash is
// doubled in either case.
QString KelvoPDF::PDFEscapeInfo(const QString& texte) {
    // Pair each ")" with the nearest open "("; whatever stays unpaired is escaped.
    std::vector<bool> echapper(texte.size(), false);
    std::vector<qsizetype> ouvertes;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('(')) ouvertes.push_back(i);
        else if (c == QLatin1Char(')')) {
            if (ouvertes.empty()) echapper[i] = true;
            else ouvertes.pop_back();
        }
    }
    for (qsizetype i : ouvertes) echapper[i] = true;
    QString r;
    r.reserve(texte.size() + 8);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('\\') || echapper[i]) r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// Returns the string with its enclosing parentheses. Escaping is done first, on the Unicode text;
// the added backslashes are plain ASCII and pass through unchanged. A character without a code
// becomes "?" and is counted in remplaces_, once per UTF-16 unit, so a surrogate pair counts
// twice.
QByteArray KelvoPDF::chaineInfo(const QString& texte) {
    // Strings outside content streams (document information, bookmark titles) are read by
    // PDFDocEncoding, which places the typographic signs of Windows-1252 elsewhere.
    static const QHash<char16_t, char> signes{
        {0x2022, '\x80'}, {0x2020, '\x81'}, {0x2021, '\x82'}, {0x2026, '\x83'}, {0x2014, '\x84'}, {0x2013, '\x85'},
        {0x0192, '\x86'}, {0x2044, '\x87'}, {0x2039, '\x88'}, {0x203A, '\x89'}, {0x2212, '\x8A'}, {0x2030, '\x8B'},
        {0x201E, '\x8C'}, {0x201C, '\x8D'}, {0x201D, '\x8E'}, {0x2018, '\x8F'}, {0x2019, '\x90'}, {0x201A, '\x91'},
        {0x2122, '\x92'}, {0xFB01, '\x93'}, {0xFB02, '\x94'}, {0x0141, '\x95'}, {0x0152, '\x96'}, {0x0160, '\x97'},
        {0x0178, '\x98'}, {0x017D, '\x99'}, {0x0131, '\x9A'}, {0x0142, '\x9B'}, {0x0153, '\x9C'}, {0x0161, '\x9D'},
        {0x017E, '\x9E'}, {0x20AC, '\xA0'}, {0x02C6, '\x1A'}, {0x02DC, '\x1F'}, {0x00A0, ' '},
    };
    const QString echappe = PDFEscapeInfo(texte);
    QByteArray r("(");
    r.reserve(echappe.size() + 2);
    for (QChar c : echappe) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA1 && u <= 0xFF)) {
            r += static_cast<char>(u);
        } else if (const auto s = signes.constFind(u); s != signes.constEnd()) {
            r += *s;
        } else {
            r += '?';
            ++remplaces_;
        }
    }
    return r + ")";
}

// Encodes into a buffer supplied by the caller and returns that same buffer, which lets it be
// reused from one text to the next. It is sized beforehand to one byte per UTF-16 unit, and what
// encodeCp1252Into returns is added to remplaces_.
const QByteArray& KelvoPDF::versCp1252(QStringView texte, QByteArray& octets) {
    octets.resize(texte.size());
    remplaces_ += int(encodeCp1252Into(texte, octets.data()));
    // The fonts have no glyph for a tab: one kept in a text is drawn as a blank (and so measured,
    // and a cell's line may end at it), never dropped between the words it separates.
    std::replace(octets.begin(), octets.end(), '\t', ' ');
    return octets;
}

QByteArray KelvoPDF::enCp1252(QStringView texte) {
    QByteArray octets;
    versCp1252(texte, octets);
    return octets;
}

// ---------------------------------------------------------------------------------------------
// Writing

void KelvoPDF::PDFAppendLine(QByteArray& tampon, const QString& ligne) {
    // This overload encodes to Windows-1252. Bytes already encoded, such as those of chaineInfo,
    // must go through the QByteArray overload or they would be converted a second time.
    tampon += enCp1252(ligne);
    tampon += kFinLigne;
}

// Writes one text-showing operator: the bytes a(b come out as (a\(b) Tj, and an empty text as ()
// Tj.
void KelvoPDF::ajouterTexteAffiche(LignePDF& ligne, QByteArrayView octets) {
    // Backslash and parentheses escaped in the Windows-1252 bytes (none of the three is the
    // code of another character there): each run between them goes at once.
    ligne << '(';
    const char* debut = octets.data();
    const char* const fin = debut + octets.size();
    const char* p = debut;
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the first run that holds one of the three.
    const __m128i barre = _mm_set1_epi8('\\'), ouvrante = _mm_set1_epi8('('), fermante = _mm_set1_epi8(')');
    // Only p moves; `debut` stays at the start, so the blocks skipped here belong to the first run
    // and are copied with it. From the first block holding a sign onward, the loop below reads
    // byte by byte.
    for (; fin - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i signes = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, barre), _mm_cmpeq_epi8(v, ouvrante)),
                                            _mm_cmpeq_epi8(v, fermante));
        if (_mm_movemask_epi8(signes) != 0) break;
    }
#endif
    for (; p != fin; ++p) {
        if (*p != '\\' && *p != '(' && *p != ')') continue;
        ligne.ajouter(debut, size_t(p - debut));
        ligne << '\\';
        debut = p;  // the sign itself starts the next run
    }
    // The last run, from the last sign found or from the start of the text when there was none.
    ligne.ajouter(debut, size_t(fin - debut));
    ligne << ") Tj\r\n";
}

void KelvoPDF::PDFAppendLine(QByteArray& tampon, const QByteArray& ligne) {
    tampon += ligne;
    tampon += kFinLigne;
}

// Records where the block being written ends, its closing CRLF included, which is where the next
// one starts. The header is the first block: 8 bytes and 2 give offsets_[0] = 10, the position of
// object 1. So offsets_[i - 1] is the start of object i, provided that an object goes out as
// exactly one block and in the order of the numbers.
void KelvoPDF::PDFRecordOffset(qint64 longueur) {
    offset_ += longueur + 2;
    offsets_.push_back(offset_);
}

// Writes without touching the offsets: bytes that come before the cross-reference table must also
// be counted through PDFRecordOffset. A short write counts as a failure.
void KelvoPDF::ecrireBrut(const QByteArray& octets) {
    if (!sortie_)
        throw ErreurVB(52, QStringLiteral("Aucun fichier PDF n'est ouvert en écriture."), chemin_);
    if (sortie_->write(octets) != octets.size()) {
        const QSaveFile& f = *sortie_;
        echecFichier(f, chemin_, QStringLiteral("Erreur d'écriture du fichier"));
    }
}

void KelvoPDF::ecrireBloc(const QByteArray& bloc) {
    PDFRecordOffset(bloc.size());
    ecrireBrut(bloc);
    ecrireBrut(kFinLigne);
}

// Numbers start at 1 after PDFBeginDoc and stop at 32767; beyond that the document is abandoned
// with an overflow error. Since offsets are stored by position, a number taken here must be
// written before the next object is.
int KelvoPDF::nouvelObjet() {
    if (objets_ >= 32767)
        throw ErreurVB(6, QStringLiteral("Dépassement de capacité : le document PDF a trop d'objets."), chemin_);
    return ++objets_;
}

// Opens the output and must precede PDFBeginDoc, which writes at once. An empty name just drops
// the present output.
void KelvoPDF::PDFFileName(const QString& str_FileName) {
    nomFichier_ = str_FileName;
    sortie_.reset();  // an unfinished earlier output is discarded
    if (str_FileName.isEmpty()) return;
    chemin_ = str_FileName;
    auto f = std::make_unique<QSaveFile>(chemin_);
    // Without the fallback, opening fails when no temporary file can be made, rather than writing
    // straight over the existing file.
    f->setDirectWriteFallback(false);
    if (!f->open(QIODevice::WriteOnly)) echecFichier(*f, chemin_, QStringLiteral("Impossible de créer le fichier"));
    // Kept only after a successful open, so a failure leaves no output and a later write raises an
    // error.
    sortie_ = std::move(f);
}

// Starts a page's stream object in objet_. Its length is not known yet, so /Length refers to the
// next object, s + 1, which fermerFlux writes. No other object may be numbered between the two
// calls. With the information dictionary as object 1, page 1 has stream 2 and length 3, page 2 has
// 4 and 5.
void KelvoPDF::ouvrirFlux() {
    const int s = nouvelObjet();
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(s));
    PDFAppendLine(objet_, QStringLiteral("<< /Length %1 0 R").arg(s + 1));
    PDFAppendLine(objet_, QByteArrayLiteral(" >>"));
    PDFAppendLine(objet_, QByteArrayLiteral("stream"));
}

void KelvoPDF::fermerFlux(bool parNouvellePage) {
    // Taken before the content is emptied; both the offset and the length object need it.
    const qsizetype longueur = contenu_.size();
    // The stream object is written in its three parts, the content without a copy; the content
    // keeps its room for the next page.
    QByteArray fin;
    PDFAppendLine(fin, QByteArrayLiteral("endstream"));
    PDFAppendLine(fin, QByteArrayLiteral("endobj"));
    if (parNouvellePage) PDFAppendLine(fin, QByteArrayLiteral("%FIN_OBJ/%"));
    // The three parts form one object, so a single offset is recorded for their total; ecrireBrut
    // then adds none of its own.
    PDFRecordOffset(objet_.size() + longueur + fin.size());
    ecrireBrut(objet_);
    ecrireBrut(contenu_);
    ecrireBrut(fin);
    ecrireBrut(kFinLigne);
    contenu_.resize(0);

    // Receives the number that ouvrirFlux announced in /Length.
    const int m = nouvelObjet();
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(m));
    PDFAppendLine(objet_, QString::number(longueur));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    if (parNouvellePage) PDFAppendLine(objet_, QByteArrayLiteral("%FIN_OBJ/%"));
    ecrireBloc(objet_);
    objet_.clear();
}

// Resets numbering and offsets, then writes the header, the information dictionary and the opening
// of page 1's stream. Author, title and the other information fields must be set beforehand
// because they go to the file here. Page slots, margins and colours are kept.
void KelvoPDF::PDFBeginDoc() {
    page_ = 1;
    nbPages_ = 1;
    objets_ = 0;
    offset_ = 0;
    offsets_.clear();
    objPages_.clear();
    objPolices_.clear();
    liens_.clear();
    images_.clear();
    racineSignets_ = 0;
    remplaces_ = 0;
    objet_.clear();
    oublierMetriques();  // each document sees the metric files as they are now

    // Written as a block so that the recorded offset after it is the position of object 1.
    ecrireBloc(QByteArrayLiteral("%PDF-1.3"));

    const QDateTime d = dateCreation_.isValid() ? dateCreation_ : QDateTime::currentDateTime();
    const QString date = QString::asprintf("%04d%02d%02d%02d%02d%02d", d.date().year(), d.date().month(),
                                           d.date().day(), d.time().hour(), d.time().minute(), d.time().second());
    // The first number given out, 1, which the trailer names as /Info 1 0 R.
    const int n = nouvelObjet();
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(n));
    PDFAppendLine(objet_, QByteArrayLiteral("<<"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Producer ") + chaineInfo(producteur_));
    PDFAppendLine(objet_, QByteArrayLiteral("/Author ") + chaineInfo(auteur_));
    PDFAppendLine(objet_, QStringLiteral("/CreationDate (D:") + date + QStringLiteral(")"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Creator ") + chaineInfo(createur_));
    PDFAppendLine(objet_, QByteArrayLiteral("/Keywords ") + chaineInfo(motsCles_));
    PDFAppendLine(objet_, QByteArrayLiteral("/Subject ") + chaineInfo(sujet_));
    PDFAppendLine(objet_, QByteArrayLiteral("/Title ") + chaineInfo(titre_));
    PDFAppendLine(objet_, QByteArrayLiteral("/ModDate ()"));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);

    ouvrirFlux();
    // Content drawn before this point is dropped, and page 1 starts empty.
    contenu_.clear();
}

// Moves to the slot of the next page, copying the last format when there is none yet, so format
// and orientation set after this call apply to that page. The stream is left open: PDFNewPage or
// PDFEndDoc closes it.
void KelvoPDF::PDFEndPage() {
    ++slot_;
    if (slot_ > static_cast<int>(largeurSlot_.size())) {
        largeurSlot_.push_back(largeurSlot_.back());
        hauteurSlot_.push_back(hauteurSlot_.back());
        lettreSlot_.push_back(lettreSlot_.back());
    }
}

void KelvoPDF::PDFNewPage() {
    x_ = margeGauche_;
    y_ = margeHaut_;
    ++page_;
    // The old stream must be closed before the new one is opened, since its length object has to
    // take the number right after it.
    fermerFlux(true);  // empties the content, keeping its room
    ouvrirFlux();
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_OBJ/%"));
}

// Finishes the file: last stream, fonts, page tree, resources, images, pages, outlines, catalogue,
// then the cross-reference table. The order matters because several references are computed before
// their objects exist.
void KelvoPDF::PDFEndDoc() {
    if (!sortie_) throw ErreurVB(52, QStringLiteral("Aucun fichier PDF n'est ouvert en écriture."), chemin_);
    fermerFlux(false);
    PDFWriteFonts();

    // Page tree
    pagesObj_ = nouvelObjet();
    const int nbImages = static_cast<int>(images_.size());
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(pagesObj_));
    PDFAppendLine(objet_, QByteArrayLiteral("<< /Type /Pages"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Kids ["));
    // The numbers are foreseen: with the tree at 10 and two images, resources take 11, images 12
    // and 13, and page 1 is 10 + 1 + 2 + 1 = 14. An object inserted in between, or an image using
    // more than one, would make these references wrong.
    for (int i = 1; i <= page_; ++i) PDFAppendLine(objet_, QStringLiteral("%1 0 R").arg(pagesObj_ + 1 + nbImages + i));
    PDFAppendLine(objet_, QByteArrayLiteral("]"));
    PDFAppendLine(objet_, QStringLiteral("/Count %1").arg(page_));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);
    nbPages_ = page_;

    // Shared resources
    ressourcesObj_ = nouvelObjet();
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(ressourcesObj_));
    PDFAppendLine(objet_, QByteArrayLiteral("<< /ProcSet [ /PDF /Text /ImageC]"));
    PDFAppendLine(objet_, QByteArrayLiteral("/XObject << "));
    for (int c = 1; c <= nbImages; ++c)
        PDFAppendLine(objet_, QStringLiteral("/ImgJPEG%1 %2 0 R").arg(c).arg(ressourcesObj_ + c));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Font << "));
    for (size_t j = 0; j < objPolices_.size(); ++j)
        PDFAppendLine(objet_, QStringLiteral("/F%1 %2 0 R ").arg(j + 1).arg(objPolices_[j]));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);

    // Images come directly after the resources, in the order of the numbers written in /XObject
    // above.
    for (int c = 1; c <= nbImages; ++c) PDFWriteImage(c);

    // Page objects; a page opened without its own slot takes the last one.
    for (int i = 1; i <= page_; ++i) {
        const int g = nouvelObjet();
        objPages_.push_back(g);
        // With two slots, page 3 gives min(3, 2) - 1 = 1, the last slot.
        const size_t s = std::min<size_t>(i, largeurSlot_.size()) - 1;
        objet_.clear();
        PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(g));
        PDFAppendLine(objet_, QByteArrayLiteral("<< /Type /Page"));
        PDFAppendLine(objet_, QStringLiteral("/Parent %1 0 R").arg(pagesObj_));
        PDFAppendLine(objet_, QStringLiteral("/MediaBox [ 0 0 ") + nombreCourt(largeurSlot_[s]) + QStringLiteral(" ")
                                  + nombreCourt(hauteurSlot_[s]) + QStringLiteral("]"));
        PDFAppendLine(objet_, QStringLiteral("/Resources %1 0 R").arg(ressourcesObj_));
        const auto liens = liens_.find(i);
        if (liens != liens_.end()) {
            QString annotations = QStringLiteral("/Annots [");
            for (const Lien& l : liens->second) {
                // A link without a target gets no annotation.
                if (l.cible.isEmpty()) continue;
                // l.y is the upper edge: the rectangle runs from there down to l.y - l.hauteur.
                annotations += QStringLiteral("<</Type /Annot /Subtype /Link /Rect [") + nombreCourt(l.x) + QStringLiteral(" ")
                               + nombreCourt(l.y) + QStringLiteral(" ") + nombreCourt(l.x + l.largeur) + QStringLiteral(" ")
                               + nombreCourt(l.y - l.hauteur) + QStringLiteral("] /Border [0 0 0] /A <</S /URI /URI (")
                               + PDFEscape(l.cible) + QStringLiteral(")>>>>\r\n");
            }
            annotations += QStringLiteral("]");
            PDFAppendLine(objet_, annotations);
        }
        // Relies on the numbering of ouvrirFlux: the stream of page i is object 2 * i.
        PDFAppendLine(objet_, QStringLiteral("/Contents %1 0 R").arg(2 * i));
        PDFAppendLine(objet_, QByteArrayLiteral(">>"));
        PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
        PDFAppendLine(objet_, QByteArrayLiteral("%FIN_OBJ/%"));
        ecrireBloc(objet_);
    }

    PDFWriteOutlines();
    PDFWriteCatalog();

    // Cross-reference section and trailer
    const int X = objets_ + 1;
    objet_.clear();
    PDFAppendLine(objet_, QByteArrayLiteral("xref"));
    // The count includes entry 0, the head of the free list, which has no object behind it.
    PDFAppendLine(objet_, QStringLiteral("0 %1").arg(X));
    PDFAppendLine(objet_, QByteArrayLiteral("0000000000 65535 f"));
    // Ten digits, the generation, the letter and CRLF make the 20 bytes that the format requires
    // of an entry.
    for (int i = 1; i < X; ++i)
        PDFAppendLine(objet_, PDFZeroPad(QString::number(offsets_[i - 1])) + QStringLiteral(" 00000 n"));
    PDFAppendLine(objet_, QByteArrayLiteral("trailer"));
    PDFAppendLine(objet_, QStringLiteral("<< /Size %1").arg(X));
    PDFAppendLine(objet_, QStringLiteral("/Root %1 0 R").arg(catalogueObj_));
    PDFAppendLine(objet_, QByteArrayLiteral("/Info 1 0 R"));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("startxref"));
    // The end of the last object is where the table starts: with three objects X is 4, and
    // offsets_[3] was recorded after the third.
    PDFAppendLine(objet_, QString::number(offsets_[X - 1]));
    ecrireBrut(objet_ + kFinLigne);
    ecrireBrut(QByteArrayLiteral("%%EOF\r\n"));
    objet_.clear();

    // The finished file replaces the previous one only here; an error raised earlier leaves the
    // old file as it was.
    if (!sortie_->commit()) {
        // Taken out of the member first, so that after the exception no output counts as open,
        // while echecFichier can still read the error from it.
        const std::unique_ptr<QSaveFile> f = std::move(sortie_);
        echecFichier(*f, chemin_, QStringLiteral("Impossible d'enregistrer le fichier"));
    }
    sortie_.reset();
}
