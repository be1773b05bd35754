#include "KordavinTest.h"

#include "label_render/Etiquettes_chimie.h"
#include "platform/SurfaceMm.h"
#include "platform/cp1252.h"
#include "document/Outils_Texte.h"

#include <QRegularExpression>
#include <tuple>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Every character but blanks and no-break spaces, in order: what wrapping must keep.
QString sansBlancs(QString s) {
    s.remove(u' ');
    s.remove(QChar(0x00A0));
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

class Wrap : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        s.setFontName(QStringLiteral("Tahoma"));
        s.setFontSize(7);
    }
    SurfaceMm s;
};

QString longTexte(int n) {
    QString t;
    const QStringList mots = {QStringLiteral("Tenir"), QStringLiteral("à"), QStringLiteral("l'écart"), QStringLiteral("de"),
                              QStringLiteral("la"), QStringLiteral("chaleur/des"), QStringLiteral("surfaces-chaudes."),
                              QStringLiteral("1.25:3"), QStringLiteral("étincelles")};
    for (int i = 0; t.size() < n; ++i) t += mots.at(i % mots.size()) + (i % 17 == 16 ? CRLF : QStringLiteral(" "));
    return t.left(n);
}

TEST_F(Wrap, TextLinesStayWithinTheColumnAndKeepEveryCharacter) {
    const QString mot = QString(60, u'W');
    struct Cas {
        const char* nom;
        QString texte;
    };
    const Cas cas[] = {
        {"court", QStringLiteral("H225 Liquide et vapeurs très inflammables.")},
        {"long", longTexte(600)},
        {"5000", longTexte(5000)},
        {"insecables", QStringLiteral("Premier paragraphe") + Chr(160) + QStringLiteral("second paragraphe qui est plus long que la colonne de texte de l'étiquette")},
        {"mot long", QStringLiteral("avant ") + mot + QStringLiteral(" après")},
        {"ponctuation", QStringLiteral("P303+P361+P353 EN CAS DE CONTACT AVEC LA PEAU (ou les cheveux): enlever immédiatement tous les vêtements contaminés/rincer la peau à l'eau.")},
    };
    for (const Cas& c : cas) {
        for (const auto& [x, y, finColonne] : {std::tuple{25.0, 1.0, 40.0}, std::tuple{1.0, 50.0, 10.0}}) {
            const QStringList lignes = Wrap_Texte(s, c.texte, x, y, finColonne, 74);
            ASSERT_FALSE(lignes.isEmpty()) << c.nom;
            EXPECT_EQ(sansBlancs(lignes.join(QString())), sansBlancs(c.texte)) << c.nom;
            const double blanc = s.TextWidth(QStringLiteral(" "));
            double yy = y, xx = x;
            for (const QString& l : lignes) {
                if (Arrondi(finColonne, 0) <= Arrondi(yy, 0)) xx = 1;
                const double w = 74 - xx - 1;
                if (!l.contains(mot)) EXPECT_LE(s.TextWidth(l), w + blanc) << c.nom << ": " << l.toStdString();
                yy += s.TextHeight(l);
            }
        }
    }
}

// The lines of a text broken the plain way: at every break character the piece so far is
// measured, and the line ends at the break before the first piece too wide.
QStringList lignesMotAMot(SurfaceMm& s, const QString& texte, double x, double y, double finColonne, int largeur) {
    QStringList lignes;
    if (texte.isEmpty()) return lignes;
    const QChar insecable(0x00A0);
    const double fin = Arrondi(finColonne, 0);
    if (fin <= Arrondi(y, 0)) x = 1;
    double w = largeur - x - 1;
    QString t = texte;
    t.replace(u'\r', insecable);
    t.remove(u'\n');
    auto nettoyer = [&](const QString& m) {
        QString r = Trim(m);
        r.remove(insecable);
        return Trim(r);
    };
    auto emettre = [&](const QString& morceau) {
        lignes << Justify_Ligne(s, nettoyer(morceau), w);
        y += s.TextHeight(lignes.last());
        if (fin <= Arrondi(y, 0)) w = largeur - 2;
    };
    qsizetype debut = 0, dernier = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c == u' ' || c == u'-' || c == u'/' || c == u':' || c == u'.' || c == insecable)) continue;
        if (s.TextWidth(t.mid(debut, i - debut)) > w) {
            emettre(t.mid(debut, dernier - debut));
            debut = dernier;
        }
        if (c == insecable) {
            emettre(t.mid(debut, i - debut));
            debut = i;
        }
        dernier = i;
    }
    if (s.TextWidth(nettoyer(t.mid(debut))) > w) {
        emettre(t.mid(debut, dernier - debut));
        debut = dernier;
    }
    lignes << Justify_Ligne(s, nettoyer(t.mid(debut)), w);
    return lignes;
}

// Wrapping measures only a few pieces of each line: it breaks every text where measuring at
// every break character does, in several fonts, sizes, columns and places by the pictograms.
TEST_F(Wrap, BreaksWhereMeasuringAtEveryBreakDoes) {
    const QString mot = QString(60, u'W');
    const QString textes[] = {
        longTexte(3000),
        QStringLiteral("P303+P361+P353 EN CAS DE CONTACT AVEC LA PEAU (ou les cheveux): enlever immédiatement tous les vêtements contaminés/rincer la peau à l'eau.") +
            Chr(160) + QStringLiteral("P370+P378 En cas d'incendie: utiliser ... pour l'extinction.") + Chr(160) + Chr(160) + QStringLiteral("fin"),
        QStringLiteral("avant ") + mot + QStringLiteral(" après ") + mot + QStringLiteral("-") + mot,
        QStringLiteral("a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z/a/b/c/d:e:f:g-h-i-j ") + QString(40, u'.'),
    };
    int lignes = 0;
    for (const char* police : {"Tahoma", "Arial"})
        for (double taille : {5.0, 7.0, 9.5})
            for (const auto& [x, y, finColonne, largeur] :
                 {std::tuple{25.0, 1.0, 40.0, 74}, std::tuple{1.0, 50.0, 10.0, 52}, std::tuple{33.0, 2.0, 12.0, 105}})
                for (const QString& t : textes) {
                    s.setFontName(QLatin1String(police));
                    s.setFontSize(taille);
                    const QStringList attendu = lignesMotAMot(s, t, x, y, finColonne, largeur);
                    EXPECT_EQ(Wrap_Texte(s, t, x, y, finColonne, largeur), attendu) << police << " " << taille << " " << x;
                    lignes += int(attendu.size());
                }
    EXPECT_GT(lignes, 500);
}

TEST_F(Wrap, TextEdges) {
    EXPECT_TRUE(Wrap_Texte(s, QString(), 1, 1, 0, 74).isEmpty());
    EXPECT_EQ(Wrap_Texte(s, QStringLiteral("   "), 1, 1, 0, 74), QStringList{QString()});
    // A paragraph end always ends a line; two in a row give an empty line; a final one an empty last line.
    EXPECT_EQ(Wrap_Texte(s, QStringLiteral("a") + CRLF + QStringLiteral("b"), 1, 1, 0, 74), (QStringList{"a", "b"}));
    EXPECT_EQ(Wrap_Texte(s, QStringLiteral("a") + CRLF + CRLF + QStringLiteral("b"), 1, 1, 0, 74), (QStringList{"a", "", "b"}));
    EXPECT_EQ(Wrap_Texte(s, QStringLiteral("a b") + CRLF, 1, 1, 0, 74), (QStringList{"a b", ""}));
    // A first word wider than the column: an empty line first, then the word alone.
    const QString mot = QString(200, u'M');
    const QStringList l = Wrap_Texte(s, mot + QStringLiteral(" suite"), 1, 1, 0, 74);
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l.at(0), QString());
    EXPECT_EQ(l.at(1), mot);
    // Decimal numbers break at the point like any break character.
    const QStringList n = Wrap_Texte(s, QString(40, u'x') + QStringLiteral(" 12.50"), 1, 1, 0, 74);
    EXPECT_EQ(sansBlancs(n.join(QString())), QString(40, u'x') + QStringLiteral("12.50"));
}

TEST_F(Wrap, ColumnWidensBelowThePictograms) {
    // Beside a 30 mm pictogram column the first lines are narrower than those below it.
    const QStringList lignes = Wrap_Texte(s, longTexte(800), 32, 1, 12, 74);
    ASSERT_GT(lignes.size(), 6);
    EXPECT_LE(s.TextWidth(lignes.at(0)), 74 - 32 - 1 + 0.5);
    double max = 0;
    for (int i = 3; i < lignes.size() - 1; ++i) max = std::max(max, s.TextWidth(lignes.at(i)));
    EXPECT_GT(max, 74 - 32);
}

TEST_F(Wrap, JustifyWidensOnlyNearlyFullLines) {
    const QString ligne = QStringLiteral("un deux trois quatre cinq six sept huit");
    const double m = s.TextWidth(ligne);
    const double blanc = s.TextWidth(QStringLiteral(" "));
    const QString j = Justify_Ligne(s, ligne, m / 0.9);
    EXPECT_GE(s.TextWidth(j), m / 0.9);
    EXPECT_LT(s.TextWidth(j), m / 0.9 + blanc);
    EXPECT_EQ(j.simplified(), ligne);
    EXPECT_EQ(Justify_Ligne(s, ligne, m / 0.8), ligne);  // more than 15 % short
    EXPECT_EQ(Justify_Ligne(s, ligne, m), ligne);        // already full
    // No blank at all: pushed right by leading blanks.
    const QString seul = QStringLiteral("Anticonstitutionnellement");
    const QString js = Justify_Ligne(s, seul, s.TextWidth(seul) / 0.95);
    EXPECT_TRUE(js.startsWith(u' '));
    EXPECT_EQ(js.trimmed(), seul);
}

// A line justified the plain way: one blank added at a time, after the first blank, then the
// next one, round again, the line measured after each, until it is wide enough.
QString justifieBlancParBlanc(SurfaceMm& s, const QString& ligne, double largeur) {
    QString l = ligne;
    double m = s.TextWidth(l);
    qsizetype p = l.indexOf(u' ') + 1;
    for (int tours = 0; m < largeur && largeur - m < 0.15 * largeur && tours < 10000; ++tours) {
        l.insert(p, u' ');
        const qsizetype suivant = p + 2 <= l.size() ? l.indexOf(u' ', p + 1) : -1;
        p = suivant >= 0 ? suivant + 1 : l.indexOf(u' ') + 1;
        const double avant = m;
        m = s.TextWidth(l);
        if (m <= avant) break;
    }
    return l;
}

// Justifying adds the very blanks that adding one at a time and measuring each time adds, for
// lines of one to many words (none, one, several blanks), in two fonts and three sizes, at
// widths from just over the line's own to more than 15 % over it.
TEST_F(Wrap, JustifyAddsTheBlanksThatAddingThemOneByOneDoes) {
    const QString lignes[] = {
        QStringLiteral("Inflammable"),
        QStringLiteral("H225 Liquide"),
        QStringLiteral("et vapeurs très inflammables. H301 Toxique en cas d'ingestion."),
        QStringLiteral(" P210 Tenir à l'écart de la chaleur, des surfaces chaudes,  des étincelles,"),
        QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9 0"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW i"),
    };
    int elargies = 0;
    for (const char* police : {"Tahoma", "Arial"})
        for (double taille : {5.0, 7.0, 12.0}) {
            s.setFontName(QLatin1String(police));
            s.setFontSize(taille);
            for (const QString& ligne : lignes) {
                const double m = s.TextWidth(ligne);
                for (double f = 1.0; f <= 1.2; f += 0.0025) {
                    const double largeur = m * f;
                    const QString attendu = justifieBlancParBlanc(s, ligne, largeur);
                    EXPECT_EQ(Justify_Ligne(s, ligne, largeur), attendu) << police << " " << taille << " " << f << " " << ligne.toStdString();
                    elargies += attendu != ligne;
                }
            }
        }
    EXPECT_GT(elargies, 1000);
}

TEST_F(Wrap, IndentedLinesStartUnderTheFirst) {
    const QString texte = QStringLiteral("64-17-5, 7732-18-5, 67-56-1, 64-18-6, 200-579-1, 231-791-2, 603-001-00-X, 607-001-00-0/ab.cd");
    QString r;
    double h = 0;
    const double x = 20;
    Wrap_Indent(s, x, 0, texte, 74, r, h);
    const QStringList lignes = r.split(CRLF);
    ASSERT_GT(lignes.size(), 1);
    EXPECT_EQ(sansBlancs(r), sansBlancs(texte));
    EXPECT_NEAR(h, lignes.size() * s.TextHeight(QString()), 1e-9);
    EXPECT_LE(s.TextWidth(lignes.at(0)), 74 - 2 - x);
    for (int i = 1; i < lignes.size(); ++i) {
        const QString& l = lignes.at(i);
        const qsizetype blancs = l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^ +"))).size();
        EXPECT_GE(s.TextWidth(QString(blancs, u' ')), x);
        EXPECT_LE(s.TextWidth(l.trimmed()), 74 - 2 - x);
    }
    // A text that fits comes back unchanged.
    Wrap_Indent(s, x, 0, QStringLiteral("64-17-5"), 74, r, h);
    EXPECT_EQ(r, QStringLiteral("64-17-5"));
    // A first word wider than the room leaves the first line empty.
    const QString mot = QString(150, u'M');
    Wrap_Indent(s, x, 0, mot + QStringLiteral(" fin"), 74, r, h);
    EXPECT_TRUE(r.startsWith(CRLF));
    EXPECT_EQ(sansBlancs(r), mot + QStringLiteral("fin"));
    // 5,000 characters end.
    Wrap_Indent(s, x, 0, longTexte(5000), 74, r, h);
    EXPECT_EQ(sansBlancs(r), sansBlancs(longTexte(5000)));
    // A component name of a damaged file, megabytes long, is wrapped too (its whole width
    // overflows the font engine and once read as fitting on one line) and the wrapping ends
    // (the rest of the text was measured whole for each line).
    const QString enorme = QStringLiteral("mot ").repeated(500000);
    Wrap_Indent(s, x, 0, enorme, 74, r, h);
    EXPECT_EQ(sansBlancs(r), sansBlancs(enorme));
    EXPECT_GT(r.count(CRLF), 10000);
    EXPECT_GT(h, 10000);
}

TEST_F(Wrap, CaptionsShrinkToTheLabelWidthDownToFourPoints) {
    s.setEnregistrement(true);
    double y = 30;
    // One word (nothing to wrap at) far wider than the label.
    const QString large = QStringLiteral("Unelégendebientroplonguepourtenirsouslepictogramme");
    Fit_Texte_Largeur(s, QStringLiteral("Toxique") + CRLF + large + CRLF, 1, y, 20, 40);
    ASSERT_EQ(s.traces().size(), 2u);  // the empty last line is not drawn
    EXPECT_EQ(s.traces()[0].taille, 7);
    EXPECT_LT(s.traces()[1].taille, 7);
    EXPECT_GE(s.traces()[1].taille, 4);
    EXPECT_NEAR(s.traces()[0].rect.center().x(), 11, 1e-9);  // centred on the pictogram
    EXPECT_GT(y, 30 + s.traces()[0].rect.height());
    // The size reached stays for the next caption.
    EXPECT_EQ(s.FontSize(), s.traces()[1].taille);
    const double avant = y;
    Fit_Texte_Largeur(s, QString(), 1, y, 20, 40);
    EXPECT_EQ(y, avant);
}

}  // namespace
