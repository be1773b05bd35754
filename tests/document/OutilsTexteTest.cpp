/*
 * Checks the helpers that split, clean and join text, take paths apart, round numbers and read
 * files. Most tests are tables of inputs and expected results run by one loop, which prints the
 * input when a row fails. Several helpers change the string they are given, so the tests look at
 * the variable after the call. Joining and separating lines are two halves of one storage form:
 * line breaks become a single character and come back as CR LF. The file tests use a fixture for
 * their paths, and check the returned text together with the error number and message set through
 * the arguments.
 */
#include "KordavinTest.h"
#include "Communs.h"
#include "LecturesRatees.h"

#include "document/Outils_Texte.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Takes the place of a line break in joined text. It differs from the plain space, so blanks
// inside a line are not mistaken for breaks.
const QString NBSP = Chr(160);
}  // namespace

TEST(Decoupage, SplitCompact) {
    struct Cas { QString texte; QChar sep; QStringList attendu; };
    // Each piece keeps the separator that ended it, runs of separators count as one and leading
    // ones vanish: "--ab--c-" gives "ab-" and "c-". Separators alone still give one empty piece,
    // while an empty text gives none.
    const Cas cas[] = {
        {L(" a  b "), u' ', {L("a "), L("b ")}},
        {L("x\r\ny"), u'\r', {L("x\r"), L("y")}},
        {L("--ab--c-"), u'-', {L("ab-"), L("c-")}},
        {L("---"), u'-', {L("")}},
        {L("abc"), u'-', {L("abc")}},
        {L(""), u'-', {}},
        {L("a\nb c\n"), u' ', {L("ab "), L("c")}},   // LF is dropped
    };
    for (const auto& c : cas) EXPECT_EQ(Split_Compact(c.texte, c.sep), c.attendu) << c.texte.toStdString();
}

TEST(Decoupage, SplitExact) {
    struct Cas { QString texte; QStringList attendu; };
    // Here the separator ends a piece and is not kept, and empty pieces count: "a;;b;" gives "a",
    // "" and "b". A separator at the very end opens no further piece, so "a;" and "a" would split
    // alike, and ";" gives a single empty piece.
    const Cas cas[] = {
        {L("a;;b;"), {L("a"), L(""), L("b")}},
        {L(";a"), {L(""), L("a")}},
        {L("abc"), {L("abc")}},
        {L(";"), {L("")}},
        {L("a;"), {L("a")}},
        {L(""), {}},
    };
    for (const auto& c : cas) EXPECT_EQ(Split_Exact(c.texte, u';'), c.attendu) << c.texte.toStdString();
}

TEST(Textes, AccentTableOverTheWholeCodePage) {
    // Codes that become a plain letter; every other character of the code page stays.
    struct Groupe { int de, a; char lettre; };
    // Both bounds are included. The ranges are not symmetrical: 198 (Æ) falls in the A group, but
    // 230 (æ) lies just past the 224 to 229 group and stays as it is.
    const Groupe groupes[] = {{192, 198, 'A'}, {200, 203, 'E'}, {204, 207, 'I'}, {210, 214, 'O'}, {217, 220, 'U'},
                              {224, 229, 'a'}, {232, 235, 'e'}, {236, 239, 'i'}, {242, 246, 'o'}, {249, 252, 'u'},
                              {199, 199, 'C'}, {231, 231, 'c'}};
    // Running through all 256 codes also proves that characters outside the groups, such as Ñ
    // (209) or ÿ (255), are left alone.
    for (int code = 0; code < 256; ++code) {
        QString attendu = Chr(code);
        for (const auto& g : groupes)
            if (code >= g.de && code <= g.a) attendu = QString(QChar(g.lettre));
        QString t = Chr(code);
        Supprimer_Accents(t);
        EXPECT_EQ(t, attendu) << "code " << code;
    }
}

TEST(Textes, ReplaceAccentsAndBrackets) {
    QString t = L("ÀÉÎÕÜàéîõüÇç Æ æ Ñ ß ÿ");
    Supprimer_Accents(t);
    EXPECT_EQ(t, L("AEIOUaeiouCc A æ Ñ ß ÿ"));


    QString b = L("[x] and [y]");
    // The result is returned and also written into the argument, so both are checked.
    EXPECT_EQ(Crochets_Parentheses(b), L("(x) and (y)"));
    EXPECT_EQ(b, L("(x) and (y)"));

    QString s = L("a\r\nb\nc\rd");
    // The breaks are removed with nothing put in their place, so words on neighbouring lines run
    // together.
    Supprimer_Sauts_Ligne(s);
    EXPECT_EQ(s, L("abcd"));
}

TEST(Textes, JoinAndSplitLinesWithEveryKindOfLineBreak) {
    struct Cas { QString texte; QString attendu; };
    // CR LF counts as one break. A leading break and one final break disappear, but inner empty
    // lines stay, so "a", an empty line and "b" are joined by two separators. Blanks around "a"
    // are trimmed when the text has a break; a text without one is returned with its blanks.
    const Cas cas[] = {
        {L("  a  \r\n\r\nb\r\n"), L("a") + NBSP + NBSP + L("b")},
        {L("  a  \n\nb\n"), L("a") + NBSP + NBSP + L("b")},       // Qt text boxes give LF
        {L("a\rb"), L("a") + NBSP + L("b")},
        {L("\r\nx"), L("x")},
        {L("\r\n"), L("")},
        {L("\n"), L("")},
        {L("  no break  "), L("  no break  ")},
        {L("a\r\n\r\n"), L("a") + NBSP},
    };
    for (const auto& c : cas) {
        const QString r = Joindre_Lignes(c.texte, ChrC(160));
        EXPECT_EQ(r, c.attendu) << c.texte.toStdString();
        EXPECT_FALSE(r.contains(u'\r') || r.contains(u'\n'));
    }
    // A leading separator is dropped, and the others each become CR LF, even when two follow each
    // other.
    EXPECT_EQ(Separer_Lignes(NBSP + L("a") + NBSP + NBSP + L("b"), ChrC(160)), L("a\r\n\r\nb"));
    EXPECT_EQ(Separer_Lignes(L(""), ChrC(160)), L(""));
    // A round trip keeps inner empty lines.
    EXPECT_EQ(Separer_Lignes(Joindre_Lignes(L("l1\n\nl3"), ChrC(159)), ChrC(159)), L("l1\r\n\r\nl3"));
}

TEST(Chemins, TakePathsApart) {
    struct Cas { const char* chemin; const char* nom; const char* dossier; const char* ext; const char* sansExt; };
    // The folder keeps its final separator, and a path that ends with one gives four empty
    // results. Dots in folder names are ignored. "text" is taken as an extension but "backup" is
    // not, and then the name without extension stays whole.
    const Cas cas[] = {
        {"/home/u/abc/abc", "abc", "/home/u/abc/", "", "abc"},
        {"/home/u/dir/", "", "", "", ""},
        {"bare.sgh", "bare.sgh", "", "sgh", "bare"},
        {"/x/sgh.sgh", "sgh.sgh", "/x/", "sgh", "sgh"},
        {"/x/notes.text", "notes.text", "/x/", "text", "notes"},
        {"/x/archive.backup", "archive.backup", "/x/", "", "archive.backup"},
        {"/home/u/.local/share/file", "file", "/home/u/.local/share/", "", "file"},   // dot folders
        {"/a.b/fi", "fi", "/a.b/", "", "fi"},
        {"C:\\a.b\\fi", "fi", "C:\\a.b\\", "", "fi"},                                  // stored Windows paths
        {"/f", "f", "/", "", "f"},
    };
    for (const auto& c : cas) {
        const QString p = L(c.chemin);
        EXPECT_EQ(Nom_Fichier(p), L(c.nom)) << c.chemin;
        EXPECT_EQ(Dossier_Fichier(p), L(c.dossier)) << c.chemin;
        EXPECT_EQ(Extension_Fichier(p), L(c.ext)) << c.chemin;
        EXPECT_EQ(Nom_Sans_Extension(p), L(c.sansExt)) << c.chemin;
    }
}

TEST(Nombres, RoundHalvesUp) {
    EXPECT_EQ(Arrondi(2.5, 0), 3.0);
    // Halves go towards the higher number, not away from zero, so -2.5 gives -2 and not -3.
    EXPECT_EQ(Arrondi(-2.5, 0), -2.0);
    EXPECT_EQ(Arrondi(1.005, 2), 1.0);  // 1.005 * 100 is just under 100.5
    // 180.15588 * 100 is 18015.588, which rounds to 18016. The comparison allows for the last bits
    // lost in the division.
    EXPECT_DOUBLE_EQ(Arrondi(180.15588, 2), 180.16);
}

class Fichiers : public KordavinTest {};

TEST_F(Fichiers, ReadWholeFiles) {
    int err = 0;
    QString texte;
    // 0xE9 is "é" in Windows-1252 and is not valid UTF-8 here, so the expected text shows which
    // decoding was used. The CR LF must come through unchanged.
    const QString f = ecrireFichier(QStringLiteral("a.txt"), QByteArray("caf\xE9\r\n"));
    EXPECT_EQ(Lire_Fichier(f, err, texte), L("café\r\n"));
    EXPECT_EQ(err, 0);

    // Missing file in an existing folder: "" without an error, and an empty file is left.
    const QString m = chemin(QStringLiteral("missing.txt"));
    EXPECT_EQ(Lire_Fichier(m, err, texte), L(""));
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(QFileInfo::exists(m));

    // Missing folder: "" with the error set.
    EXPECT_EQ(Lire_Fichier(chemin(QStringLiteral("no/dir/x.txt")), err, texte), L(""));
    EXPECT_EQ(err, 76);
    EXPECT_FALSE(texte.isEmpty());

    EXPECT_TRUE(Fichier_Existe(f));
    // A path without a file name, an empty path and a name that is not there all count as no file.
    EXPECT_FALSE(Fichier_Existe(chemin(QString())));
    EXPECT_FALSE(Fichier_Existe(QString()));
    EXPECT_FALSE(Fichier_Existe(chemin(QStringLiteral("nothing"))));
}

// A read that fails or stops short of the file's size gives no text at all, with the error
// number and its text: a part of a file must never pass for the whole of it.
TEST_F(Fichiers, AReadThatFailsOrComesBackShortGivesItsErrorAndNoText) {
    for (const LectureRatee& c : kLecturesRatees) {
        SCOPED_TRACE(c.quoi);
        const QString f = chemin(QStringLiteral("lu.txt"));
        // Sets up the failing read at this path; the same path serves each case in turn.
        c.lier(f);
        // Both are declared inside the loop, so an error left by one case cannot make the next one
        // pass.
        int err = 0;
        QString texte;
        EXPECT_EQ(Lire_Fichier(f, err, texte), QString());
        EXPECT_NE(err, 0);
        EXPECT_FALSE(texte.isEmpty());
    }
}
