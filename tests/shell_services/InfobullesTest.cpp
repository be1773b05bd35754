// The tooltip popup's layout rules: prefixes, wrapping, placing on the screen.
#include "shell_services/ToolTips.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QFontMetrics metriques() { return QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 9)); }

TEST(Infobulles, PrefixesAlignAndAreDropped) {
    struct Cas { const char* texte; const char* reste; AlignementInfobulle alignement; };
    const Cas cas[] = {
        {"<c>Centré", "Centré", AlignementInfobulle::Centre},
        {"<C>Centré", "Centré", AlignementInfobulle::Centre},
        {"<r>Droite", "Droite", AlignementInfobulle::Droite},
        {"<R>Droite", "Droite", AlignementInfobulle::Droite},
        {"<c>", "", AlignementInfobulle::Centre},
        {"<b>Gras", "<b>Gras", AlignementInfobulle::Gauche},
        {"Texte <c>", "Texte <c>", AlignementInfobulle::Gauche},
        {"Un\r\nDeux\rTrois", "Un\nDeux\nTrois", AlignementInfobulle::Gauche},
        {"", "", AlignementInfobulle::Gauche},
    };
    for (const Cas& c : cas) {
        const TexteInfobulle t = Lire_Texte_Infobulle(QString::fromUtf8(c.texte));
        EXPECT_EQ(t.texte, QString::fromUtf8(c.reste)) << c.texte;
        EXPECT_EQ(t.alignement, c.alignement) << c.texte;
    }
}

TEST(Infobulles, TextWrapsAtTheMaximumWidthAndALongWordWidens) {
    const QFontMetrics fm = metriques();
    const QString phrase = QStringLiteral("Sélectionner les phrases types indiquant les risques particuliers dérivant "
                                          "des dangers de l'utilisation de la substance (phrase R)");
    const QSize s = Disposer_Infobulle(phrase, fm, 250);
    EXPECT_LE(s.width(), 250 + 6);
    EXPECT_GT(s.height(), 3 * fm.lineSpacing());
    // Lines of CR LF are kept.
    const QSize deux = Disposer_Infobulle(QStringLiteral("Un\nDeux"), fm, 250);
    EXPECT_GE(deux.height(), 2 * fm.height() + 6);
    // A word of 300 characters is not broken: the tooltip widens.
    const QString mot(300, u'm');
    EXPECT_GT(Disposer_Infobulle(mot, fm, 250).width(), 250 + 6);
    // A tab moves to the next tab stop.
    EXPECT_GT(Disposer_Infobulle(QStringLiteral("a\tb"), fm, 250).width(), Disposer_Infobulle(QStringLiteral("a b"), fm, 250).width());
    // Empty and very long texts give a size, no crash.
    EXPECT_EQ(Disposer_Infobulle(QString(), fm, 250), QSize(6, 6));
    const QSize longue = Disposer_Infobulle(QString(10000, u'a').replace(QRegularExpression(QStringLiteral("a{9}")), QStringLiteral("aaaaaaaa ")), fm, 250);
    EXPECT_LE(longue.width(), 256);
    EXPECT_GT(longue.height(), 100 * fm.lineSpacing());
}

TEST(Infobulles, PopupIsCentredOnThePointerAndKeptOnTheScreen) {
    struct Cas { int pointeur, largeur, gauche, ecran, x; };
    const Cas cas[] = {
        {500, 100, 0, 1024, 450},     // centred
        {1000, 100, 0, 1024, 924},    // ends at the right edge
        {20, 100, 0, 1024, 0},        // starts at the left edge
        {500, 1500, 0, 1024, 0},      // wider than the screen: starts at 0, never left of it
        {1300, 100, 1024, 1280, 1250},  // a second screen on the right
        {1030, 100, 1024, 1280, 1024},
    };
    for (const Cas& c : cas) EXPECT_EQ(Placer_Infobulle(c.pointeur, c.largeur, c.gauche, c.ecran), c.x) << c.pointeur << " " << c.largeur;
}

}  // namespace
