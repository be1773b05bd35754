#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include "Proprietes.h"
#include <iconv.h>

namespace {

// glibc's iconv as the independent truth for the 251 bytes Windows-1252 defines.
QString iconvDecode(unsigned char b, bool* ok) {
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    char in[1] = {static_cast<char>(b)};
    char16_t out[4] = {};
    char* pin = in;
    char* pout = reinterpret_cast<char*>(out);
    size_t nin = 1, nout = sizeof(out);
    const size_t r = iconv(cd, &pin, &nin, &pout, &nout);
    iconv_close(cd);
    *ok = (r != size_t(-1));
    return QString::fromUtf16(out, (sizeof(out) - nout) / 2);
}

}  // namespace

TEST(Cp1252, AllBytesRoundTripAndMatchIconv) {
    int definis = 0;
    for (int b = 0; b < 256; ++b) {
        const QByteArray octet(1, static_cast<char>(b));
        const QString t = decodeCp1252(octet);
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(encodeCp1252(t), octet) << "byte " << b;
        EXPECT_TRUE(representable(t));
        EXPECT_EQ(Chr(b), t);
        bool ok = false;
        const QString ref = iconvDecode(static_cast<unsigned char>(b), &ok);
        if (ok) {
            ++definis;
            EXPECT_EQ(t, ref) << "byte " << b;
        } else {
            EXPECT_EQ(t.at(0).unicode(), b) << "undefined byte maps to the C1 control";
        }
    }
    EXPECT_EQ(definis, 251);
}

TEST(Cp1252, LongTextsDecodeAsTheirBytesOneByOne) {
    // Every byte at every place of an eight-byte word and in the tail after the last word,
    // alone among plain letters or beside other bytes of 0x80-0x9F: a long text decodes as
    // its bytes decoded one by one.
    for (int longueur : {1, 7, 8, 9, 16, 23, 64}) {
        for (int b = 0; b < 256; ++b) {
            for (int place = 0; place < longueur; place += 3) {
                QByteArray octets(longueur, 'a');
                octets[place] = static_cast<char>(b);
                if (place + 1 < longueur) octets[place + 1] = '\x9F';
                QString attendu;
                for (char c : octets) attendu += Chr(static_cast<unsigned char>(c));
                ASSERT_EQ(decodeCp1252(octets), attendu) << "byte " << b << " at " << place << " of " << longueur;
            }
        }
    }
}

TEST(Cp1252, TextsEncodeAsTheirCharactersOneByOne) {
    // Characters of each kind (their own code, a letter of 0x80-0x9F, a C1 control the code page
    // holds, ones it lacks) at every place of texts around the blocks of eight, alone or beside
    // one the code page lacks: the bytes, the count of "?" and the data file's bytes are those
    // the characters give one by one.
    const QString sortes = QStringLiteral("zéÿ€Ā中");
    for (int longueur : {1, 2, 7, 8, 9, 12, 15, 16, 17, 23, 24, 40}) {
        for (QChar c : sortes) {
            for (int place = 0; place < longueur; ++place) {
                for (bool autre : {false, true}) {
                    QString texte(longueur, u'a');
                    if (autre) texte[(place * 5 + 3) % longueur] = QChar(0x4E2D);
                    texte[place] = c;
                    QByteArray attendu;
                    qsizetype remplaces = 0;
                    for (QChar t : texte) {
                        const int a = AscCp1252(t);
                        if (a < 0) ++remplaces;
                        attendu += a < 0 ? '?' : static_cast<char>(a);
                    }
                    const std::string cas = texte.toStdString();
                    ASSERT_EQ(encodeCp1252(texte), attendu) << cas;
                    QByteArray octets(longueur, '\0');
                    ASSERT_EQ(encodeCp1252Into(texte, octets.data()), remplaces) << cas;
                    ASSERT_EQ(octets, attendu) << cas;
                    ASSERT_EQ(encodeDataFile(texte), remplaces ? QByteArray("\xEF\xBB\xBF") + texte.toUtf8() : attendu) << cas;
                }
            }
        }
    }
}

TEST(Cp1252, NamedCharacters) {
    EXPECT_EQ(Chr(160), QString(QChar(0x00A0)));
    EXPECT_EQ(Chr(159), QStringLiteral("Ÿ"));
    EXPECT_EQ(Chr(254), QStringLiteral("þ"));
    EXPECT_EQ(Chr(128), QStringLiteral("€"));
    EXPECT_EQ(AscCp1252(QChar(0x20AC)), 128);
    EXPECT_EQ(AscCp1252(QChar(0x4E2D)), -1);
}

TEST(Cp1252, DataFilesKeepEveryCharacter) {
    const QString latin = QStringLiteral("Préférences – œuvre €");
    EXPECT_EQ(encodeDataFile(latin), encodeCp1252(latin));
    EXPECT_EQ(decodeDataFile(encodeDataFile(latin)), latin);

    const QString greek = QStringLiteral("α-Pinène ≥ 95 %");
    const QByteArray octets = encodeDataFile(greek);
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(decodeDataFile(octets), greek);
}

// A file written from its lines has the bytes of its joined text: Windows-1252 while every
// character fits (ASCII runs of any length, Latin-1, the 0x80-0x9F letters), else UTF-8 with
// its mark for the whole file, whichever line holds the character.
TEST(Cp1252, DataFileLinesAreTheBytesOfTheirText) {
    const std::vector<QStringList> cas = {
        {},
        {QString()},
        {QStringLiteral("[Section]"), QStringLiteral("Col6=274 640D"), QString(), QStringLiteral("a")},
        {QStringLiteral("Préférences"), QStringLiteral("abcdéfgh€œŸ"), QStringLiteral("abcdefghijklmnop\u00a0q")},
        {QStringLiteral("[1203-II-TP1]"), QStringLiteral("Col1=α-Pinène")},
        {QStringLiteral("abcdefgh"), QStringLiteral("abc"), QStringLiteral("\u4e2d")},
        {QStringLiteral("abc\u0081"), QStringLiteral("x\u0152\u2122yz")},
        // Other characters at every place of a run of eight and of four ASCII ones.
        {QStringLiteral("abcdefg\u00e9ijklmnopq"), QStringLiteral("abcdefghijklmnop\u00ffqrs"), QStringLiteral("Col6=274 640D SP9")},
        {QStringLiteral("\u00e9bcdefghijkl"), QStringLiteral("abcdefghijk\u20acm")},
        {QStringLiteral("abcdefghijklmnopqrstuvw\u0080")},
        {QStringLiteral("abcdefgh\u0100jklmnop")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"), QStringLiteral("abcdefghijklmno\u4e2d")},
    };
    for (const QStringList& lignes : cas) {
        QString texte;
        for (const QString& l : lignes) texte += l + QStringLiteral("\r\n");
        EXPECT_EQ(encodeDataFileLines(lignes), encodeDataFile(texte)) << texte.toStdString();
        EXPECT_EQ(decodeDataFile(encodeDataFileLines(lignes)), texte) << texte.toStdString();
    }
    // Against the characters' own codes, not only against the other function.
    EXPECT_EQ(encodeDataFileLines({QStringLiteral("é€"), QStringLiteral("ab")}), QByteArray("\xE9\x80\r\nab\r\n"));
}

// Every byte string survives the code page: what a Windows-era file holds is read and written
// back unchanged, whatever bytes it holds (the five bytes the code page leaves undefined too).
PROPRIETE(Cp1252Propriete, EveryByteStringRoundTrips, 300, 20000, (const std::string& octets)) {
    const QByteArray avant(octets.data(), static_cast<qsizetype>(octets.size()));
    const QString texte = decodeCp1252(avant);
    RC_ASSERT(texte.size() == avant.size());
    RC_ASSERT(representable(texte));
    RC_ASSERT(encodeCp1252(texte) == avant);
}

// A data table's reading of Windows-1252: every byte the code page defines (iconv's answer)
// reads as that character; each of the five it leaves undefined reads as a NUL, a byte that
// is no text. A table turned UTF-8 holds each defined byte as its character's UTF-8 and each
// undefined one as that one byte. A text a table can hold as itself: every character has a
// byte, and none is one that would be written as an undefined byte.
TEST(Cp1252, TablesReadTheUndefinedBytesAsNoTextAndKeepThemAsOneByte) {
    QByteArray tous;
    QString attendu;
    QByteArray utf8Attendu;
    for (int b = 0; b < 256; ++b) {
        bool ok = false;
        const QString c = iconvDecode(static_cast<unsigned char>(b), &ok);
        const QByteArray octet(1, static_cast<char>(b));
        EXPECT_EQ(decodeCp1252Table(octet), ok ? c : QString(QChar(0))) << b;
        EXPECT_EQ(cp1252ToUtf8KeepingNonCharacters(octet), ok ? c.toUtf8() : octet) << b;
        if (!ok) EXPECT_FALSE(representableInTable(decodeCp1252(octet))) << b;
        else EXPECT_TRUE(representableInTable(c)) << b;
        tous += octet;
        attendu += ok ? c : QString(QChar(0));
        utf8Attendu += ok ? c.toUtf8() : octet;
    }
    // Long texts, decoded at once and into a text made beforehand (as parts are).
    const QByteArray long_ = tous.repeated(40);
    EXPECT_EQ(decodeCp1252Table(long_), attendu.repeated(40));
    QString dans(long_.size(), QChar(u'?'));
    decodeCp1252TableInto(long_, dans.data());
    EXPECT_EQ(dans, attendu.repeated(40));
    EXPECT_EQ(cp1252ToUtf8KeepingNonCharacters(long_), utf8Attendu.repeated(40));
    EXPECT_EQ(decodeTableFile(long_), attendu.repeated(40));
    EXPECT_FALSE(representableInTable(QStringLiteral("MÉTHANOL α")));
    EXPECT_TRUE(representableInTable(QStringLiteral("MÉTHANOL € œ Ÿ")));
}
