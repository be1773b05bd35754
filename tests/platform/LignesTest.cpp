// The lines of a decoded data file: cut at CR LF, CR or LF, the last line without its end
// counted, no empty line after an end at the very end; the cursor gives the same lines as
// the vector, one after the other. Lines long and short are cut alike (the search for the
// ends looks at several characters at once).
#include "platform/ini.h"
#include "platform/cp1252.h"
#include "platform/lignes.h"

#include <gtest/gtest.h>

#include "Proprietes.h"

#include <vector>

namespace {

std::vector<QString> parCurseur(const QString& texte) {
    std::vector<QString> l;
    CurseurLignes c(texte);
    for (QStringView v; c.suivante(v);) {
        l.push_back(v.toString());
        EXPECT_LE(c.position(), texte.size());
    }
    EXPECT_EQ(c.position(), texte.size());
    return l;
}

std::vector<QString> parVecteur(const QString& texte) {
    std::vector<QString> l;
    for (const QStringView v : Lignes_Texte(texte)) l.push_back(v.toString());
    return l;
}

}  // namespace

TEST(Lignes, CutAtEveryKindOfLineEnd) {
    const QString longue = QStringLiteral("0123456789abcdefghij").repeated(3);
    struct Cas {
        QString texte;
        std::vector<QString> lignes;
    };
    const std::vector<Cas> cas = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\nc\rd"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("\n\n"), {QString(), QString()}},
        {QStringLiteral("\r\r\n\n\r"), {QString(), QString(), QString(), QString()}},
        {QStringLiteral("a\n\r"), {QStringLiteral("a"), QString()}},
        {longue + QStringLiteral("\r\n") + longue + QStringLiteral("\r") + longue, {longue, longue, longue}},
        {QStringLiteral("1234567\r\n12345678\n123456789\r\r\n"),
         {QStringLiteral("1234567"), QStringLiteral("12345678"), QStringLiteral("123456789"), QString()}},
        {QStringLiteral("\t\u00e9\u2028x\u000b\u000cy\n"), {QStringLiteral("\t\u00e9\u2028x\u000b\u000cy")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(parVecteur(c.texte), c.lignes);
        EXPECT_EQ(parCurseur(c.texte), c.lignes);
    }
    // Every place of a line end in a long text, at every offset from a block of eight.
    for (int p = 0; p < 40; ++p)
        for (const QString fin : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
            const QString texte = longue.left(p) + fin + longue.mid(p);
            const std::vector<QString> attendu = {longue.left(p), longue.mid(p)};
            EXPECT_EQ(parVecteur(texte), attendu) << p;
            EXPECT_EQ(parCurseur(texte), attendu) << p;
        }
}

// The cursor gives with each line the place of its first "=" (-1 when none), found with the
// line's end: at every place of the "=" and of the end from a block of eight, the signs of
// the next line (even in the same eight characters) never counted for the line before.
TEST(Lignes, TheFirstEqualSignOfEachLine) {
    for (int egal = 0; egal < 24; ++egal)
        for (int fin = 0; fin < 24; ++fin)
            for (const QString finDeLigne : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
                QString premiere(fin, u'x');
                if (egal < fin) premiere[egal] = u'=';
                if (egal + 2 < fin) premiere[egal + 2] = u'=';   // a second sign: the first one counts
                QString seconde = QStringLiteral("abc");
                if (egal < 3) seconde[egal] = u'=';
                const QString texte = premiere + finDeLigne + seconde + QStringLiteral("=yy=");
                SCOPED_TRACE(texte.toStdString());
                CurseurLignes c(texte);
                QStringView v;
                qsizetype e = -2;
                ASSERT_TRUE(c.suivante(v, &e));
                EXPECT_EQ(v, premiere);
                EXPECT_EQ(e, egal < fin ? egal : -1);
                ASSERT_TRUE(c.suivante(v, &e));
                EXPECT_EQ(e, egal < 3 ? egal : 3);
                EXPECT_FALSE(c.suivante(v, &e));
            }
}

// The lines that open with a character, counted: at the start of the text, after an LF, a CR
// or a CR LF, never after another character or a blank, at every place from a block of eight.
TEST(Lignes, LinesOpeningWithACharacterAreCounted) {
    const std::pair<const char*, qsizetype> cas[] = {{"", 0}, {"[", 1}, {"a[", 0}, {"\n[", 1}, {"[\r\n[x\n [", 2},
                                                     {"[]\r[]\r\r[", 3}, {"x[[[\n[[", 1}};
    for (const auto& [texte, n] : cas) EXPECT_EQ(Compter_Debuts_De_Ligne(QString::fromLatin1(texte), u'['), n) << texte;
    for (int p = 0; p < 40; ++p)
        for (const char* fin : {"\n", "\r", "\r\n", " "}) {
            const QString texte = QString(p, u'x') + QString::fromLatin1(fin) + QStringLiteral("[a[") + QString(p % 9, u'[');
            EXPECT_EQ(Compter_Debuts_De_Ligne(texte, u'['), std::string(fin) == " " ? 0 : 1) << p << fin;
        }
}

// The header lines of a text are counted as its lines cut one by one would give them: a line
// opening with "[" after spaces and tabs, whatever end it follows (CR alone among them), each
// handed whole to the rule that accepts it; a "[" inside a line or after another character
// opens nothing.
TEST(Lignes, HeaderLinesAreCountedAsTheLinesCutOneByOne) {
    const char* const cas[] = {"",          "[",           "[a]",          "a[b]\n[c]",   " \t [a]\r\n\t[b",  "x=[a]\r[b]\r\r[",
                               "[a]\n  x [b]", "[[a]]\n[a][b]", "[a]\r\n\r\n[b]\r\n", "=\t[a]\n \n[",  "a\n\r[b]\r\n c [d]\r"};
    const auto entete = [](QStringView l) {
        QStringView nom;
        return IniFile::nomSection(l, nom);
    };
    for (const char* t : cas) {
        const QString texte = QString::fromLatin1(t);
        size_t ouvrent = 0, sections = 0;
        for (const QStringView l : Lignes_Texte(texte)) {
            qsizetype i = 0;
            while (i < l.size() && (l[i] == u' ' || l[i] == u'\t')) ++i;
            if (i < l.size() && l[i] == u'[') {
                ++ouvrent;
                sections += entete(l);
            }
        }
        std::vector<QString> vues;
        EXPECT_EQ(Compter_Lignes_Entete(texte, [&](QStringView l) {
                      vues.push_back(l.toString());
                      return true;
                  }),
                  ouvrent)
            << t;
        EXPECT_EQ(vues.size(), ouvrent) << t;
        for (const QString& l : vues) EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r')) << t;
        EXPECT_EQ(Compter_Lignes_Entete(texte, entete), sections) << t;
        // The same lines in the bytes of a one-byte code page, before any decoding.
        size_t vuesOctets = 0;
        EXPECT_EQ(Compter_Lignes_Entete(QByteArrayView(t), [&](QByteArrayView l) {
                      vuesOctets += !l.contains('\n') && !l.contains('\r');
                      return true;
                  }),
                  ouvrent)
            << t;
        EXPECT_EQ(vuesOctets, ouvrent) << t;
    }
}

TEST(Lignes, ASectionNameAsAViewIsTheNameOfTheLine) {
    for (const char* l : {"[a]", "  [ nom long ] reste", "\t[]", "[x", "x]", "", " a=[b]", "[[a]]"}) {
        const QString ligne = QString::fromUtf8(l);
        QStringView vue;
        const bool entete = IniFile::nomSection(ligne, vue);
        const QString nom = IniFile::nomSection(ligne);
        EXPECT_EQ(entete, !nom.isNull()) << l;
        if (entete) EXPECT_EQ(vue.toString(), nom) << l;
    }
}

// A text cut for readers side by side is cut only where a line opens with the character asked
// for, after any of the three line ends (never between the CR and the LF of one end, never
// after another character), the text's characters and its one-byte bytes at the same places.
TEST(Lignes, PartsBeginAtLinesAfterEveryKindOfLineEnd) {
    for (const char* fin : {"\r\n", "\n", "\r"}) {
        QByteArray octets;
        for (int i = 0; i < 400; ++i) octets += "[s" + QByteArray::number(i) + "]" + fin + "a=[b" + fin;
        const QString texte = QString::fromLatin1(octets);
        for (int parts = 1; parts <= 5; ++parts) {
            const std::vector<qsizetype> debuts = Debuts_Parties(texte, parts, u'[', [](qsizetype) { return true; });
            EXPECT_EQ(debuts, Debuts_Parties(octets, parts, u'[', [](qsizetype) { return true; })) << fin;
            ASSERT_EQ(debuts.size(), size_t(parts + 1)) << fin;
            EXPECT_EQ(debuts.front(), 0);
            EXPECT_EQ(debuts.back(), texte.size());
            for (size_t k = 1; k + 1 < debuts.size(); ++k) {
                EXPECT_GT(debuts[k], debuts[k - 1]);
                EXPECT_EQ(texte[debuts[k]], u'[');
                EXPECT_EQ(texte[debuts[k] + 1], u's') << "a part begins at a section line, not inside a value";
                EXPECT_TRUE(texte[debuts[k] - 1] == u'\n' || (texte[debuts[k] - 1] == u'\r' && std::string(fin) == "\r"));
            }
        }
    }
}

// Bytes that are not text: the control characters but tab, CR and LF, and DEL, found wherever
// they stand (before, inside and after the blocks of eight looked at together); Windows-1252
// letters, Chr(159), Chr(160), the five undefined bytes and U+FFFD (a character a user may
// type and store) are text. The lines that hold one are told in order, each once.
TEST(Lignes, BytesThatAreNotTextAreFoundAndTheirLinesTold) {
    const QString sain = QStringLiteral("Méthanol\tŸ\u00A0\u0081é€\uFFFD=279 ;[]\r\n");
    EXPECT_EQ(Prochain_Non_Texte(sain), sain.size());
    for (const char16_t c : {u'\0', char16_t(0x01), char16_t(0x08), char16_t(0x0B), char16_t(0x0C), char16_t(0x1A), char16_t(0x1F),
                             char16_t(0x7F)}) {
        for (const int place : {0, 3, 7, 8, 15, 16, 21}) {
            QString t = QStringLiteral("Col6=279 274 601 é").leftJustified(22, u'x');
            t[place] = QChar(c);
            EXPECT_EQ(Prochain_Non_Texte(t), place) << int(c) << " " << place;
            EXPECT_EQ(Prochain_Non_Texte(t, place + 1), t.size());
            EXPECT_TRUE(Est_Non_Texte(c));
        }
    }
    const QString texte = QStringLiteral("[1230-II-]\r\nCol1=MÉTHANOL\r\nCol6=\u0001\u0002279\r\n\r\nCol7=\u0000\r\nCol8=E2");
    VeilleNonTexte veille(texte);
    std::vector<int> abimees;
    int n = 0;
    for (const QStringView l : Lignes_Texte(texte)) {
        ++n;
        if (veille.abimee(l)) abimees.push_back(n);
    }
    EXPECT_EQ(abimees, (std::vector<int>{3, 5}));
    EXPECT_TRUE(Fin_Sans_Fin_De_Ligne(texte));
    EXPECT_FALSE(Fin_Sans_Fin_De_Ligne(QStringLiteral("a\r\n")));
    EXPECT_FALSE(Fin_Sans_Fin_De_Ligne(QString()));
}

// What the writers cannot store is what the readers tell as damage: the decoding of a UTF-8
// data file turns bytes that are not UTF-8 into NUL (damage), while a U+FFFD written as UTF-8
// stays the user's character; the removal at typing keeps everything else, surrogate pairs
// whole.
TEST(Lignes, OnlyWhatNoWriterStoresIsDamageAtReading) {
    const QByteArray marque("\xEF\xBB\xBF");
    EXPECT_EQ(decodeDataFile(marque + QStringLiteral("a\uFFFDb").toUtf8()), QStringLiteral("a\uFFFDb"));
    const QString abime = decodeDataFile(marque + QByteArray("a\xFF\xFE" "b\xC3"));
    EXPECT_EQ(abime, QString::fromUtf16(u"a\0\0b\0", 5));
    EXPECT_EQ(Prochain_Non_Texte(abime), 1);
    // A second byte-order mark is a character of the text.
    EXPECT_EQ(decodeDataFile(marque + marque + QByteArray("x")), QStringLiteral("\uFEFFx"));

    qsizetype retires = -1;
    const QString garde = QStringLiteral("Au chaud\u00A0Ÿ\uFFFD\t\U0001F600");
    EXPECT_EQ(Retirer_Non_Stockables(garde, &retires), garde);
    EXPECT_EQ(retires, 0);
    QString sale = QStringLiteral("Au chaud") + QChar(0x0C) + QStringLiteral("page 2") + QChar(0x7F) + QChar(0);
    sale += QChar(0xD800);
    sale += QStringLiteral("\U0001F600");
    EXPECT_EQ(Retirer_Non_Stockables(sale, &retires), QStringLiteral("Au chaudpage 2\U0001F600"));
    EXPECT_EQ(retires, 4);
}

// Every text survives the removal as far as it can be stored: what is left holds no
// character that a reader would take for damage, and the removal takes nothing else.
PROPRIETE(LignesPropriete, RemovalLeavesOnlyStorableTextAndNothingElseGoes, 300, 10000,
          (const std::u16string& brut)) {
    const QString texte = QString::fromStdU16String(brut);
    qsizetype retires = 0;
    const QString reste = Retirer_Non_Stockables(texte, &retires);
    RC_ASSERT(Prochain_Non_Texte(reste) == reste.size());
    RC_ASSERT(reste.size() + retires == texte.size());
    // What is left, read back through the UTF-8 writer and reader, is the same text.
    const QByteArray octets = QByteArray("\xEF\xBB\xBF") + reste.toUtf8();
    RC_ASSERT(decodeDataFile(octets) == reste);
}
