// The caption grammar of the menu engine and the picture look-up by Tag.
#include "shell_services/Legendes_Menu.h"

#include <gtest/gtest.h>

namespace {

// Checks how a caption is split into a LegendeMenu and written back, and how a menu text finds an
// index in a list of Tags. Lire_Legende takes off the leading mark, then the help between two
// bars, and the rest becomes the menu text. Ecrire_Legende goes the other way, so the round-trip
// test leans on both. Image_Menu is tried apart from them, on plain strings. The tests share no
// state and can run in any order.
TEST(LegendesMenu, CaptionsGiveTextHelpAndMarks) {
    struct Cas {
        const char* legende;
        const char* texte;
        const char* aide;
        bool separateur, marque, coche, cache;
    };
    // Only the first two bars delimit: "x|aide|texte|reste" drops the "x", gives "aide" as help
    // and keeps the third bar in the text. "!" hides the item but stays in its text, even behind a
    // "#".
    const Cas cas[] = {
        {"-", "", "", true, false, false, false},
        {"-Options", "Options", "", true, false, false, false},
        {"#Etiquette", "Etiquette", "", false, true, true, false},
        {"*Portrait", "Portrait", "", false, true, false, false},
        {"&1 essai.sgh", "&1 essai.sgh", "", false, true, false, false},
        {"&12 essai.sgh", "&12 essai.sgh", "", false, false, false, false},   // two digits: no box
        {"1 essai.sgh", "1 essai.sgh", "", false, false, false, false},       // no "&": no box
        {"&0 essai.sgh", "&0 essai.sgh", "", false, false, false, false},
        {"&Nouveau", "&Nouveau", "", false, false, false, false},
        {"#|Affiche l'étiquette|Etiquette", "Etiquette", "Affiche l'étiquette", false, true, true, false},
        {"-|aide|Titre", "Titre", "aide", true, false, false, false},
        {"x|aide|texte|reste", "texte|reste", "aide", false, false, false, false},
        {"!Caché", "!Caché", "", false, false, false, true},
        {"#!Caché", "!Caché", "", false, true, true, true},
        {"", "", "", false, false, false, false},
    };
    for (const Cas& c : cas) {
        const LegendeMenu l = Lire_Legende(QString::fromUtf8(c.legende));
        SCOPED_TRACE(c.legende);
        EXPECT_TRUE(l.valide);
        EXPECT_EQ(l.sMenuText, QString::fromUtf8(c.texte));
        EXPECT_EQ(l.sMenuHelp, QString::fromUtf8(c.aide));
        EXPECT_EQ(l.separateur, c.separateur);
        EXPECT_EQ(l.bAsMark, c.marque);
        EXPECT_EQ(l.bAsCheck, c.coche);
        EXPECT_EQ(l.cache, c.cache);
    }
}

TEST(LegendesMenu, OneBarOnlyStopsTheConversion) {
    // The first bar opens the help and the second must close it, so a lone bar makes the caption
    // invalid, with or without a mark before it.
    EXPECT_FALSE(Lire_Legende(QStringLiteral("#|aide sans fin")).valide);
    EXPECT_FALSE(Lire_Legende(QStringLiteral("|")).valide);
}

TEST(LegendesMenu, CaptionsAreReadUpTo199Characters) {
    const QString longue = QString(300, u'x');
    EXPECT_EQ(Lire_Legende(longue).sMenuText.size(), 199);
    // The limit counts the mark too: 301 characters are cut to 199, and taking off "#" leaves 198.
    EXPECT_EQ(Lire_Legende(u'#' + longue).sMenuText.size(), 198);
}

TEST(LegendesMenu, WrittenBackCaptionReadsTheSame) {
    for (const char* c : {"#Etiquette", "*Portrait", "-", "-Titre", "#|aide|Texte", "&Nouveau"}) {
        const LegendeMenu l = Lire_Legende(QString::fromUtf8(c));
        EXPECT_EQ(Ecrire_Legende(l), QString::fromUtf8(c));
    }
    // A numbered entry comes back as a mark item, which reads as the same item.
    const LegendeMenu numero = Lire_Legende(QStringLiteral("&3 fichier.sgh"));
    EXPECT_EQ(Ecrire_Legende(numero), QStringLiteral("*&3 fichier.sgh"));
    const LegendeMenu relu = Lire_Legende(Ecrire_Legende(numero));
    EXPECT_EQ(relu.sMenuText, numero.sMenuText);
    EXPECT_TRUE(relu.bAsMark);
    EXPECT_FALSE(relu.bAsCheck);
}

TEST(LegendesMenu, PictureByTag) {
    // The empty Tag holds a place, so "Etiquette" keeps index 3; it must be skipped, or it would
    // match whatever text is given.
    const QStringList tags = {QStringLiteral("&Nouveau"), QStringLiteral("&Copier"), QString(),
                              QStringLiteral("Etiquette"), QStringLiteral("Enregistrer une image de l'étiquette")};
    struct Cas { const char* texte; int image; };
    // Text and Tag are compared over the shorter of the two lengths: "&Cop" meets only the first
    // four characters of "&Copier". "Enregistrer l'étiquette..." parts from the last Tag right
    // after "Enregistrer ", hence -1.
    const Cas cas[] = {
        {"&Copier l'étiquette", 1},      // the caption goes on after the Tag
        {"&copier", 1},                  // case does not count
        {"&Cop", 1},                     // a shorter caption matches a longer Tag
        {"ETIQUETTE", 3},
        {"Etiquette\tCtrl+E", 3},
        {"Enregistrer l'étiquette aux formats BMP et JPEG", -1},
        {"Quitter", -1},
        {"", 0},                         // an empty text matches the first picture with a Tag
    };
    for (const Cas& c : cas) EXPECT_EQ(Image_Menu(tags, QString::fromUtf8(c.texte)), c.image) << c.texte;
    EXPECT_EQ(Image_Menu({}, QStringLiteral("&Nouveau")), -1);
    EXPECT_EQ(Image_Menu({QString(), QString()}, QString()), -1);
}

}  // namespace
