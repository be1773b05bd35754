// The page frame and the layout faults mended: line cutting, fitted sizes, rows of pictures
// kept inside the page, page breaks before a line rather than after the last one.

#include "FicheFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "pdf/KelvoPDF.h"
#include "platform/RuntimeVB.h"
#include "sds_document/modCreateFDS.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
struct ImagePlacee {
    double x, y, w, h;  // points, y from the top of the page
};

// Pictures drawn on each page, read from the page content (the writer does not compress it).
QList<QList<ImagePlacee>> ImagesParPage(const QString& pdf) {
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    const QString octets = QString::fromLatin1(f.readAll());
    QList<QList<ImagePlacee>> pages;
    static const QRegularExpression debut(QStringLiteral(R"re(/Type /Page\b)re"));
    static const QRegularExpression image(
        QStringLiteral(R"re(q\r?\n?([\d.]+) 0 0 ([\d.]+) ([\d.]+) ([\d.]+) cm /ImgJPEG\d+ Do Q)re"));
    // Content streams come before their page objects: split at "stream" ... "endstream".
    static const QRegularExpression flux(QStringLiteral(R"re(stream\r?\n(.*?)endstream)re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    auto it = flux.globalMatch(octets);
    while (it.hasNext()) {
        const QString contenu = it.next().captured(1);
        if (!contenu.contains(QLatin1String(" Tf")) && !contenu.contains(QLatin1String("Do Q"))) continue;
        QList<ImagePlacee> l;
        auto im = image.globalMatch(contenu);
        while (im.hasNext()) {
            const auto m = im.next();
            const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
            l.append({m.captured(3).toDouble(), 842 - m.captured(4).toDouble() - h, w, h});
        }
        pages.append(l);
    }
    Q_UNUSED(debut);
    return pages;
}

// Top and bottom (points from the top of the page) of the filled cells drawn, all pages.
QList<QPair<double, double>> Cellules(const QString& pdf) {
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    const QString octets = QString::fromLatin1(f.readAll());
    static const QRegularExpression re(QStringLiteral(R"re(([\d.]+) ([\d.]+) ([\d.]+) -([\d.]+) re)re"));
    QList<QPair<double, double>> l;
    auto it = re.globalMatch(octets);
    while (it.hasNext()) {
        const auto m = it.next();
        const double haut = 842 - m.captured(2).toDouble();
        l.append({haut, haut + m.captured(4).toDouble()});
    }
    return l;
}

// A writer ready to measure, as the publication sets it up.
struct Redacteur {
    KelvoPDF pdf;
    Redacteur() {
        pdf.PDFPathConfiguration(Dossier_Metriques_FDS());
        pdf.PDFInit();
        pdf.PDFLoadAfm(Dossier_Metriques_FDS());
        pdf.PDFSetUnit(0);
    }
};
}  // namespace

using MiseEnPageFDS = DocumentFDSTest;

TEST_F(MiseEnPageFDS, LinesAreCutAtBreakCharactersAndLongWordsWhereTheyReachTheEdge) {
    Redacteur r;
    const ControlesFDS c;
    CreationFDS doc(c, r.pdf, {});
    auto largeur = [&](const QString& t) { return r.pdf.PDFGetStringWidth(t, QStringLiteral("Arial"), 8); };

    // A 200-character word in a 50-point cell: full lines cut at the edge, none of one character.
    const QString mot(200, QLatin1Char('W'));
    const QStringList lignes = doc.Decouper_Texte_FDS(50, mot, 0, 8, 0);
    ASSERT_GT(lignes.size(), 1);
    EXPECT_EQ(lignes.join(QString()), mot);
    for (int i = 0; i < lignes.size(); ++i) {
        EXPECT_LE(largeur(lignes[i]), 50.0) << i;
        if (i + 1 < lignes.size()) EXPECT_GT(largeur(lignes[i] + QLatin1Char('W')), 50.0) << i;
    }

    struct Cas {
        const char* texte;
        double largeur;
        QStringList attendu;
    };
    const double aaa = largeur(QStringLiteral("AAA BBB CCC"));
    const Cas cas[] = {
        // fits: one line, unchanged
        {"AAA BBB", 500, {QStringLiteral("AAA BBB")}},
        // cut after the last blank that fits; the break character stays at the end of its line
        {"AAA BBB CCC DDD", aaa - 1, {QStringLiteral("AAA BBB "), QStringLiteral("CCC DDD")}},
        // a first word wider than the column is cut where it reaches the edge, the rest follows
        {"AAAAAAAAAAAA B", largeur(QStringLiteral("AAAAAA")) + 0.1,
         {QStringLiteral("AAAAAA"), QStringLiteral("AAAAAA"), QStringLiteral("B")}},
        // line breaks of the text are kept, empty lines vanish
        {"AAA\r\n\r\nBBB", 500, {QStringLiteral("AAA"), QStringLiteral("BBB")}},
    };
    for (const Cas& k : cas) EXPECT_EQ(doc.Decouper_Texte_FDS(k.largeur, QString::fromUtf8(k.texte), 0, 8, 0), k.attendu) << k.texte;

    // A column of no width gives one character a line and nothing is lost.
    for (double vide : {0.0, -40.0}) {
        const QStringList l = doc.Decouper_Texte_FDS(vide, QStringLiteral("Ab c"), 0, 8, 0);
        EXPECT_EQ(l.join(QString()), QStringLiteral("Abc")) << vide;
    }

    // Chr(159) and Chr(160), the separators of stored texts, are break characters.
    const QString sep = QStringLiteral("AAA") + QChar(0xA0) + QStringLiteral("BBB") + QChar(0x178) + QStringLiteral("CCC");
    const QStringList l = doc.Decouper_Texte_FDS(largeur(QStringLiteral("AAA BBB CCC")) - 1, sep, 0, 8, 0);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].endsWith(QChar(0x178)));
}

// A text of blanks and line breaks only writes nothing; any other character is written. The
// widths the cutting gives are those of the lines it returns, the trimmed last one included.
TEST_F(MiseEnPageFDS, BlankTextsWriteNothingAndCutLinesComeWithTheirWidths) {
    Redacteur r;
    const ControlesFDS c;
    CreationFDS doc(c, r.pdf, {});
    const struct {
        const char* texte;
        bool ecrit;
    } vides[] = {{"", false}, {"   ", false}, {"\r\n", false}, {" \r\n \n\r  ", false}, {"\n\n", false},
                 {" a\r\n", true}, {"\r\n\r\n.", true}, {"\t", true}};
    for (const auto& k : vides) {
        double y = 100;
        doc.Ecrire_Texte_PDF(-1, QString::fromUtf8(k.texte), 65, y, 400, 0, 8);
        EXPECT_EQ(y != 100, k.ecrit) << k.texte;
    }
    for (const char* texte : {"AAA BBB CCC DDD EEE   ", "  AAAAAAAAAAAAAAAAAAAA  B   ", "Sécurité € Ω\r\nsuite  \n fin",
                              "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW ", ""}) {
        for (int style : {0, 2}) {
            QList<qint64> largeurs;
            const QStringList lignes = doc.Decouper_Texte_FDS(40, QString::fromUtf8(texte), 0, 8, style, &largeurs);
            ASSERT_EQ(largeurs.size(), lignes.size()) << texte;
            const QString police = style == 2 ? QStringLiteral("Arial-Bold") : QStringLiteral("Arial");
            for (qsizetype i = 0; i < lignes.size(); ++i)
                EXPECT_EQ(largeurs[i], qint64(r.pdf.PDFGetStringWidth(lignes[i], police, 1000))) << texte << " " << i;
        }
    }
}

TEST_F(MiseEnPageFDS, TitleBarAndLineAdvanceBreakThePageAtTheirLimits) {
    Redacteur r;
    const QString pdf = chemin(QStringLiteral("cadre.pdf"));
    r.pdf.PDFFileName(pdf);
    r.pdf.PDFFormatPage(0);
    r.pdf.PDFOrientation(1);
    r.pdf.PDFSetUnit(0);
    r.pdf.PDFBeginDoc();
    const ControlesFDS c;
    CreationFDS doc(c, r.pdf, {});
    doc.Titre_Section_Courant = QStringLiteral("SECTION 4 : PREMIERS SECOURS");
    doc.Entete_FDS();

    double y = 777;  // 777 + 25 = 802 is not past the limit
    doc.Ecrire_Titre_Section(10, 65, y, doc.Titre_Section_Courant, 25, true);
    EXPECT_EQ(y, 777 + 24);
    EXPECT_EQ(doc.Numero_Page_FDS, 1);
    y = 780;  // 780 + 25 > 802: new page, the bar below its head
    doc.Ecrire_Titre_Section(10, 65, y, doc.Titre_Section_Courant, 25, true);
    EXPECT_EQ(doc.Numero_Page_FDS, 2);
    EXPECT_EQ(y, 124);

    y = 800;
    doc.Ligne_Suivante_FDS(y, 8, 8);
    EXPECT_DOUBLE_EQ(y, 809.6);
    y = 810;
    doc.Ligne_Suivante_FDS(y, 8, 8);
    EXPECT_EQ(doc.Numero_Page_FDS, 3);
    EXPECT_EQ(y, 124);

    // A text ending near the bottom: its last line is the last of the page, and the writer
    // does not open a page for nothing after it.
    y = 842 - 20 - 1.2 * 8 - 0.1;
    doc.Ecrire_Texte_PDF(-1, QStringLiteral("Dernière ligne"), 80, y, 400, 0, 8);
    EXPECT_EQ(doc.Numero_Page_FDS, 3);
    doc.Ecrire_Texte_PDF(-1, QStringLiteral("Suivante"), 80, y, 400, 0, 8);
    EXPECT_EQ(doc.Numero_Page_FDS, 4);
    r.pdf.PDFEndDoc();
    const QString t = Texte(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("SECTION 4 : PREMIERS SECOURS (suite)")));
    EXPECT_EQ(t.count(QStringLiteral("Suite sur la page suivante")), 3);
}

TEST_F(MiseEnPageFDS, TextWrittenAfterItsHeadingOnTheLastLineOfAPageStaysOnThatLine) {
    Redacteur r;
    const QString pdf = chemin(QStringLiteral("ligne.pdf"));
    r.pdf.PDFFileName(pdf);
    r.pdf.PDFSetUnit(0);
    r.pdf.PDFBeginDoc();
    ControlesFDS c;
    c.setLegende(QStringLiteral("cmdSec16(1)"), QStringLiteral("FDS rédigé par"));
    c.setTexte(QStringLiteral("txtSec16(1)"), QStringLiteral("Service qualité"));
    CreationFDS doc(c, r.pdf, {});
    doc.Entete_FDS();
    r.pdf.PDFSetFont(0, 8, 0, 0);
    // The bar fits at 780; the caption then lands on the last line of the page (baseline 804).
    doc.Y_Courant_FDS = 780;
    doc.Section16_FDS();
    r.pdf.PDFEndDoc();
    MotPDF legende, texte;
    for (const MotPDF& m : Mots(pdf)) {
        if (m.texte == QStringLiteral("rédigé")) legende = m;
        if (m.texte == QStringLiteral("Service")) texte = m;
    }
    EXPECT_EQ(legende.page, 1);
    EXPECT_EQ(texte.page, 1) << "the text went to a page of its own";
    EXPECT_NEAR(texte.boite.bottom(), legende.boite.bottom(), 0.5);
    EXPECT_GT(texte.boite.left(), legende.boite.right());
    EXPECT_EQ(Pages(pdf), 1);
}

TEST_F(MiseEnPageFDS, PictureRowsStayInsideThePageAndWholeLabelCodesAreCompared) {
    ControlesFDS c = Complete();
    // Six pictograms with captions far wider than their cells.
    for (int i = 6; i <= 11; ++i)
        c.setTexte(ControlesFDS::Nom(QStringLiteral("txtLabelPicto"), i),
                   QStringLiteral("Légende très longue du pictogramme numéro %1 qui déborde").arg(i));
    // Sea "3" beside road "2.3": not a repeat of a road label.
    c.setTexte(QStringLiteral("txtADR(5)"), QStringLiteral("2.3"));
    c.setTexte(QStringLiteral("txtIMDG(3)"), QStringLiteral("3"));
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    const auto pages = ImagesParPage(pdf);
    int total = 0;
    for (int p = 0; p < pages.size(); ++p)
        for (const ImagePlacee& im : pages[p]) {
            ++total;
            EXPECT_GE(im.x, 20 - 0.01) << "page " << p + 1;
            EXPECT_LE(im.x + im.w, 595 - 20 + 0.01) << "page " << p + 1;
            EXPECT_LE(im.y + im.h, 842 - 20 + 0.01) << "page " << p + 1;
        }
    // Head: 6 pictograms, road 2.3, sea 3; section 2: 12; section 14: road 2.3, sea 3.
    EXPECT_EQ(total, 8 + 12 + 2);
    for (const MotPDF& m : Mots(pdf)) EXPECT_LE(m.boite.right(), 595 - 20 + 0.5) << m.texte.toStdString();
}

TEST_F(MiseEnPageFDS, FittedTextsKeepAFloorAndLongValuesAreNotLost) {
    ControlesFDS c = Complete();
    // A property value no size can fit on its row, and one that fits once smaller.
    const QString longue = QStringLiteral("Mesure ") + QString(60, QLatin1Char('x')) + QStringLiteral(" fin de la valeur longue") +
                           QString(400, QLatin1Char('y'));
    c.setTexte(QStringLiteral("txtSec9(0)"), longue);
    c.setTexte(QStringLiteral("txtSec9(3)"), QString(90, QLatin1Char('z')));
    // A wide logo (slider at 400: 500 points asked) in a PNG picture.
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    Chemin_Logo = chemin(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(Chemin_Logo));
    c.setValeur(QStringLiteral("sldLogo"), 400);
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(dialogues().messages.empty());
    const QString t = Texte(pdf).remove(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("fin de la valeur"))) << "the long value vanished";
    EXPECT_GE(t.count(QLatin1Char('y')), 400);
    EXPECT_TRUE(t.contains(QString(90, QLatin1Char('z'))));
    EXPECT_TRUE(t.contains(QStringLiteral("FICHE DE DONN")));
    // The logo is on every page, as a JPEG made from the PNG.
    EXPECT_EQ(Images(pdf), 9 + 12 + 3 + Pages(pdf));
    const auto pages = ImagesParPage(pdf);
    ASSERT_FALSE(pages.isEmpty());
    ASSERT_FALSE(pages[0].isEmpty());
    const ImagePlacee logoPage1 = pages[0][0];
    EXPECT_LE(logoPage1.w, 595 - 220 + 0.01);  // the centre boxes keep 100 points
    // Nothing of the first page is written over the logo.
    for (const ImagePlacee& im : pages[0].mid(1)) EXPECT_GE(im.y, logoPage1.y + logoPage1.h) << im.x;
    for (const MotPDF& m : Mots(pdf)) {
        if (m.page == 1 && m.boite.top() < logoPage1.y + logoPage1.h)
            EXPECT_GE(m.boite.left(), logoPage1.x + logoPage1.w) << m.texte.toStdString();
        EXPECT_LE(m.boite.right(), 595 - 20 + 0.5) << m.texte.toStdString();
        EXPECT_GE(m.boite.height(), 3.0) << m.texte.toStdString();  // nothing under 4 points
    }
    Chemin_Logo.clear();
}

TEST_F(MiseEnPageFDS, DamagedLogoIsToldOnceAndTheSheetIsPublishedWithoutIt) {
    Chemin_Logo = ecrireFichier(QStringLiteral("logo.jpg"), QByteArray(4000, 'x'));
    bool ok = false;
    const QString pdf = Publier(Complete(), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("logo"))) << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(Images(pdf), 9 + 12 + 3);
    Chemin_Logo.clear();
}

TEST_F(MiseEnPageFDS, TableHeadingsNeverEndAPageAloneAndNothingCrossesTheFoot) {
    // A short sheet pushed down line by line by a padded field above the table, so that the
    // table's heading rows reach the foot of page 1 at every position the line step gives.
    struct Cas {
        const char* nom;
        bool melange;
        const char* champ;   // the padded field above the table
        const char* entete;  // a word of the heading rows
        const char* rangee;  // a word of the first row
        bool pictos = false; // the GHS pictograms of 2.2, with three caption lines
    };
    const Cas cas[] = {
        {"substance", false, "txtSec2(4)", "Dénomination", "64-19-7"},
        {"components", true, "txtSec2(4)", "Dénomination", "Méthanol"},
        {"exposure limits", false, "txtSec7(7)", "Pays", "France"},
        {"pictogram captions", false, "txtSec2(0)", "Haut", "Bas", true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EcrireDocumentEtiquette(k.melange);
        ControlesFDS c = Vierge();
        c.setTexte(QStringLiteral("txtSec3(0)"), QStringLiteral("Acide acétique"));
        c.setTexte(QStringLiteral("txtSec3(1)"), QStringLiteral("64-19-7"));
        Pictogrammes.fill(QString());
        if (k.pictos)
            for (int i = 6; i <= 8; ++i) {
                Pictogrammes[size_t(i)] = QStringLiteral("SGH%1").arg(i - 1);
                c.setTexte(ControlesFDS::Nom(QStringLiteral("txtLabelPicto"), i), QStringLiteral("Haut\r\nMilieu\r\nBas"));
            }
        for (int m = 0; m < 3; ++m) c.setTexte(ControlesFDS::Nom(QStringLiteral("txtONU"), m), QStringLiteral("1993"));
        if (k.melange) {
            const QStringList r = {QString(), QStringLiteral("(I)"), QStringLiteral("Méthanol"), QStringLiteral("67-56-1"),
                                   QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("3"), QString(),
                                   QStringLiteral("q"), QStringLiteral("q"), QStringLiteral("q")};
            for (int i = 0; i < r.size(); ++i) c.setCellule(QStringLiteral("fgdComposants"), 0, i, r[i]);
        }
        const QString champ = QString::fromUtf8(k.champ), entete = QString::fromUtf8(k.entete), rangee = QString::fromUtf8(k.rangee);
        auto publier = [&](int lignes) {
            QStringList l;
            for (int i = 0; i < lignes; ++i) l << QStringLiteral("Ligne %1").arg(i);
            c.setTexte(champ, l.join(QStringLiteral("\r\n")));
            bool ok = false;
            const QString pdf = Publier(c, &ok);
            EXPECT_TRUE(ok);
            for (const auto& [haut, bas] : Cellules(pdf))
                EXPECT_FALSE(haut < 822 - 0.01 && bas > 822 + 0.01) << "a cell crosses the foot's rule: " << haut << "-" << bas;
            return Mots(pdf);
        };
        auto trouver = [](const QList<MotPDF>& mots, const QString& texte) {
            for (const MotPDF& m : mots)
                if (m.texte == texte) return m;
            return MotPDF{};
        };
        // Where the heading stands unpadded, and how many lines bring it to the foot.
        const MotPDF depart = trouver(publier(0), entete);
        ASSERT_GT(depart.page, 0);
        const int n = int((842 - 20 - depart.boite.top()) / 9.6);
        std::set<int> pages;  // the heading's pages: the runs go past the foot
        for (int lignes = std::max(0, n - 4); lignes <= n + 1; ++lignes) {
            SCOPED_TRACE(lignes);
            const QList<MotPDF> mots = publier(lignes);
            const MotPDF e = trouver(mots, entete), r = trouver(mots, rangee);
            ASSERT_GT(e.page, 0);
            ASSERT_GT(r.page, 0);
            EXPECT_EQ(e.page, r.page) << "the heading ends a page alone";
            pages.insert(e.page);
            for (const MotPDF& m : mots)
                EXPECT_FALSE(m.boite.top() < 822 && m.boite.bottom() > 822)
                    << m.texte.toStdString() << " crosses the foot's rule on page " << m.page;
        }
        EXPECT_EQ(pages.size(), 2u);
    }
}

TEST_F(MiseEnPageFDS, AHeadingGoesToTheNextPageWithTheFirstLineOfItsText) {
    // Section 7 with a text in every field, pushed down line by line by a padded field above
    // the heading, so that the heading reaches the foot of page 1 at every position the line
    // step gives: a block's label, a sub-section heading with the block under it, a section's
    // title bar with its sub-section and block; and in section 14 the road table's title with
    // its first row, a row's title with its value.
    struct Cas {
        const char* nom;
        const char* champ;     // the padded field above the heading
        const char* entetes[3];  // a word of each heading, in order
        const char* texte;     // a word of the first line under them
    };
    const Cas cas[] = {
        {"block label", "txtSec7(1)", {"Matériaux"}, "Texte4"},
        {"sub-section", "txtSec7(3)", {"incompatibilités", "techniques"}, "Texte1"},
        {"section", "txtSec6(6)", {"MANIPULATION", "manipulation"}, "Texte0"},
        {"transport table", "txtSec13(3)", {"terrestre"}, "1993"},
        {"transport row", "txtSec13(3)", {"Groupe"}, "GrpII"},
    };
    EcrireDocumentEtiquette(false);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ControlesFDS c = Vierge();
        c.setTexte(QStringLiteral("txtSec3(0)"), QStringLiteral("Acide acétique"));
        for (int m = 0; m < 3; ++m) c.setTexte(ControlesFDS::Nom(QStringLiteral("txtONU"), m), QStringLiteral("1993"));
        for (int i = 0; i <= 7; ++i) c.setTexte(ControlesFDS::Nom(QStringLiteral("txtSec7"), i), QStringLiteral("Texte%1 du bloc").arg(i));
        c.setTexte(QStringLiteral("txtADR(4)"), QStringLiteral("GrpII"));
        const QString champ = QString::fromUtf8(k.champ);
        const QString premier = champ.startsWith(QLatin1String("txtSec7")) ? c.Texte(champ) : QString();
        auto publier = [&](int lignes) {
            QStringList l;
            if (!premier.isEmpty()) l << premier;
            for (int i = 0; i < lignes; ++i) l << QStringLiteral("Ligne %1").arg(i);
            c.setTexte(champ, l.join(QStringLiteral("\r\n")));
            bool ok = false;
            const QString pdf = Publier(c, &ok);
            EXPECT_TRUE(ok);
            return Mots(pdf);
        };
        auto trouver = [](const QList<MotPDF>& mots, const QString& texte) {
            for (const MotPDF& m : mots)
                if (m.texte == texte) return m;
            return MotPDF{};
        };
        const MotPDF depart = trouver(publier(0), QString::fromUtf8(k.entetes[0]));
        ASSERT_GT(depart.page, 0);
        const int n = int((842 - 20 - depart.boite.top()) / 9.6);
        std::set<int> pages;
        for (int lignes = std::max(0, n - 6); lignes <= n + 1; ++lignes) {
            SCOPED_TRACE(lignes);
            const QList<MotPDF> mots = publier(lignes);
            const MotPDF t = trouver(mots, QString::fromUtf8(k.texte));
            ASSERT_GT(t.page, 0);
            double haut = -1;
            for (const char* e : k.entetes) {
                if (!e) break;
                const MotPDF m = trouver(mots, QString::fromUtf8(e));
                ASSERT_GT(m.page, 0) << e;
                EXPECT_EQ(m.page, t.page) << e << " ends a page without its text";
                EXPECT_GT(m.boite.top(), haut) << e << " is not below the heading before it";
                haut = m.boite.top();
            }
            EXPECT_LE(haut, t.boite.top());  // a row's value stands on its title's line
            pages.insert(t.page);
        }
        EXPECT_EQ(pages.size(), 2u);
    }
}

// A mixture's section 3 opens with its bar, "3.1 Substances" (empty for a mixture), a blank
// line, "3.2 Mélanges" and the title of the components table: that chain of headings goes to
// the next page with the table's first row, never stays alone at the foot of page 1. Section 2
// is padded with stock lines, one at a time, until the bar has crossed the foot.
TEST_F(MiseEnPageFDS, ASectionBarAndTheHeadingsUnderItGoWithTheFirstLineOfItsContent) {
    ControlesFDS c = Complete();  // a mixture: water in the first table, without ticks
    // Sections 1 and 2 short enough for section 3 to start on page 1.
    Pictogrammes.fill(QString());
    c.setCoche(QStringLiteral("chkSec2_5"), true);
    for (int k : {1, 2, 9, 10}) c.setTexte(ControlesFDS::Nom(QStringLiteral("txtSec1"), k), QString());
    c.setTexte(QStringLiteral("txtSec2(3)"), QString());

    const QString barre = QStringLiteral("SECTION 3 : COMPOSITION / INFORMATION SUR LES COMPOSANTS");
    const QStringList chaine = {barre, QStringLiteral("3.1 Substances"), QStringLiteral("3.2 Mélanges"),
                                QStringLiteral("Composants du mélange :"), QStringLiteral("7732-18-5")};

    // What a heading line reads: a bar, a numbered sub-section, a caption of the editor's
    // fields and sub-sections, or one of the document's own labels.
    QSet<QString> entetes = {QStringLiteral("3.1 Substances"), QStringLiteral("3.2 Mélanges"),
                             QStringLiteral("Composants du mélange :"), QStringLiteral("2.2 Éléments d'étiquetage"),
                             QStringLiteral("Classification conformément au Règlement (UE) n°1272/2008"),
                             QStringLiteral("Étiquetage conformément au Règlement (UE) n°1272/2008"),
                             QStringLiteral("Pictogrammes de danger :"),
                             QStringLiteral("Valeurs limites d'exposition professionnelle :"),
                             QStringLiteral("Code européen des déchets (CED) :"), QStringLiteral("Code Tarif Douanier :"),
                             QStringLiteral("Textes complets des phrases R-, H- et EUH-")};
    for (const char* controle : {"cmdSec", "lblSec", "sstSec"})
        for (int n = 1; n <= 16; ++n)
            for (int k = 0; k <= 30; ++k) {
                const QString l = Trim(c.Legende(ControlesFDS::Nom(QStringLiteral("%1%2").arg(QLatin1String(controle)).arg(n), k)));
                if (!l.isEmpty()) entetes << l << l + QStringLiteral(" :");
            }
    for (int k = 0; k <= 3; ++k) entetes << Trim(c.Legende(ControlesFDS::Nom(QStringLiteral("sstVLEVME"), k)));
    entetes.remove(QString());
    auto estEntete = [&](const QString& ligne) {
        return ligne.startsWith(QLatin1String("SECTION ")) || entetes.contains(ligne) ||
               QRegularExpression(QStringLiteral(R"(^\d{1,2}\.\d\.? )")).match(ligne).hasMatch();
    };

    struct Publie {
        QStringList pages;    // the text of pages 1 to 3 (pdftotext -f N -l N), NFKC
        QList<MotPDF> mots;
        int dernierePage = 0;
        int page(const QString& s) const {
            for (int n = 0; n < pages.size(); ++n)
                if (pages[n].contains(s)) return n + 1;
            return 0;
        }
    };
    auto publier = [&](int lignes) {
        QStringList l;
        for (int i = 0; i < lignes; ++i) l << QStringLiteral("Aucun autre danger connu (%1).").arg(i);
        c.setTexte(QStringLiteral("txtSec2(4)"), l.join(QStringLiteral("\r\n")));
        bool ok = false;
        const QString pdf = Publier(c, &ok);
        EXPECT_TRUE(ok);
        Publie p;
        for (int n = 1; n <= 3; ++n)
            p.pages << QString::fromUtf8(Executer(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                   QString::number(n), pdf, QStringLiteral("-")}))
                           .normalized(QString::NormalizationForm_KC);
        p.mots = Mots(pdf);
        for (const MotPDF& m : p.mots) p.dernierePage = std::max(p.dernierePage, m.page);
        return p;
    };
    auto trouver = [](const QList<MotPDF>& mots, const QString& texte) {
        for (const MotPDF& m : mots)
            if (m.texte == texte) return m;
        return MotPDF{};
    };

    // Unpadded, the bar stands on page 1; each stock line moves it one line step (9.6) down.
    const Publie depart = publier(0);
    ASSERT_EQ(depart.page(barre), 1);
    const MotPDF mot = trouver(depart.mots, QStringLiteral("COMPOSITION"));
    ASSERT_EQ(mot.page, 1);
    const int n = int((842 - 20 - mot.boite.top()) / 9.6);
    ASSERT_GT(n, 12) << "section 3 starts too low on page 1 to be brought to its foot";

    std::set<int> pagesBarre;
    int derniere = -1;  // the most padding that keeps the bar on page 1
    double basPremiere = 0;  // the bottom of the first row there
    for (int lignes = n - 12; lignes <= n + 1; ++lignes) {
        SCOPED_TRACE(lignes);
        const Publie p = publier(lignes);
        const int page = p.page(barre);
        ASSERT_GT(page, 0);
        pagesBarre.insert(page);
        for (const QString& s : chaine) EXPECT_EQ(p.page(s), page) << s.toStdString() << " is not on the bar's page";
        if (page == 1) {
            derniere = lignes;
            for (const MotPDF& m : p.mots)
                if (m.page == 1 && m.texte == QStringLiteral("7732-18-5")) basPremiere = m.boite.bottom();
        }
        // The last line of the text of every page above its foot is not a heading.
        for (int q = 1; q <= p.dernierePage; ++q) {
            double bas = 0;
            for (const MotPDF& m : p.mots)
                if (m.page == q && m.boite.top() > 85 && m.boite.bottom() < 842 - 20) bas = std::max(bas, m.boite.bottom());
            QList<MotPDF> ligne;
            for (const MotPDF& m : p.mots)
                if (m.page == q && m.boite.top() > 85 && std::abs(m.boite.bottom() - bas) < 1) ligne << m;
            std::sort(ligne.begin(), ligne.end(), [](const MotPDF& a, const MotPDF& b) { return a.boite.left() < b.boite.left(); });
            QStringList texte;
            for (const MotPDF& m : ligne) texte << m.texte;
            const QString derniereLigne = texte.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC);
            EXPECT_FALSE(estEntete(derniereLigne)) << "page " << q << " ends with the heading " << derniereLigne.toStdString();
        }
    }
    // The padding brought the bar to the foot: it crossed to page 2, and the last padding that
    // kept it on page 1 left the table's first row within two line steps of the foot.
    EXPECT_EQ(pagesBarre, (std::set<int>{1, 2}));
    ASSERT_GE(derniere, n - 12);
    EXPECT_GT(basPremiere, 842 - 20 - 2 * 9.6);
}
