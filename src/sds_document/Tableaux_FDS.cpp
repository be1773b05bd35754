// The tables of the data sheet: section 3 (substance and components) and section 8 (exposure
// limits of the product and of each component).

#include "sds_document/modCreateFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "pdf/KelvoPDF.h"
#include "sds_document/Caracteres_FDS.h"
#include "sds_document/ControlesFDS.h"

#include <array>
#include <functional>

#include <QColor>

namespace {
const QString kComposants = QStringLiteral("fgdComposants");
const QString kArial = QStringLiteral("Arial");
const QString kArialGras = QStringLiteral("Arial-Bold");
const QColor kFondEntete(180, 200, 180);
// Each value is a column's share of the table width, and the shares add up to 1. A share of 0
// removes the column from both the heading and the rows, so the substance table shows eight
// columns.
constexpr std::array<double, 9> kRatiosSubstance{0.25, 0.1, 0.1, 0.1, 0.15, 0.05, 0.05, 0.2, 0};
// The ninth column takes its 0.05 from the eighth, so the first seven columns are as wide as in
// the substance table.
constexpr std::array<double, 9> kRatiosComposants{0.25, 0.1, 0.1, 0.1, 0.15, 0.05, 0.05, 0.15, 0.05};
// Grid column read for each printed column; grid column 1 is printed last. Grid column 0 holds the
// note numbers, which are joined to the name, and columns 10 to 12 hold the marks that sort
// components into tables.
constexpr std::array<int, 9> kColonnesComposants{2, 3, 4, 5, 6, 7, 8, 9, 1};
// Shares of the exposure table: one column, two pairs of columns, then a wide last one. They too
// add up to 1.
constexpr std::array<double, 6> kRatiosVLE{0.2, 0.1, 0.1, 0.1, 0.1, 0.4};

// Packs a colour with red in the lowest byte: 180, 200, 180 gives 180 + 51200 + 11796480 =
// 11847860.
QVariant rvb(const QColor& c) { return QVariant(c.red() + 256 * c.green() + 65536 * c.blue()); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Section 3

void CreationFDS::Tableau_Composants_FDS(double x, double& y, const double* r) {
    // Draws the two-level heading of the component tables and leaves y at its lower edge, where
    // the first row starts. x is a copy, so the caller's left edge does not move. The width is
    // worked out from x by the same formula as Largeur_Tableau_FDS; both must stay equal for
    // headings and rows to line up.
    const int s = Taille_Tableau_FDS;
    const double W = Largeur_Page_FDS - x - 20;
    Pdf_FDS.PDFSetFont(0, s, 2, 0);
    const double hh = hauteurEntete(th()) / 2;
    Pdf_FDS.PDFSetFill(true);
    Pdf_FDS.PDFSetDrawColor(rvb(kFondEntete));
    // base is the lower edge of the cell, and the baseline is set so that letters 0.8 * th() high
    // stand in the middle. With a height of 20 and th() at 10 the baseline is 6 above the edge,
    // which leaves 6 above the letters. The table font is set again afterwards, since ajuster may
    // settle on another size for a long title.
    auto titre = [&](const QString& texte, double xc, double w, double base, double hauteur) {
        int t = s;
        const QString l = ajuster(texte, s, kArialGras, 2, std::max(1.0, w - 5), t);
        const double lw = largeur(l, kArialGras, t);
        Pdf_FDS.PDFTextOut(l, xc + (w - lw) / 2 - 3, base - (hauteur - 0.8 * th()) / 2);
        Pdf_FDS.PDFSetFont(0, s, 2, 0);
    };
    auto cellule = [&](double xc, double yc, double w, double h) {
        Pdf_FDS.PDFSetBorder(1);
        Pdf_FDS.PDFCell(QStringLiteral(" "), xc, yc, w, h);
    };
    // The first five headings fill the full height and come from heading columns 2 to 6, in step
    // with kColonnesComposants.
    for (int k = 0; k <= 4; ++k) {
        const double w = r[k] * W;
        if (w != 0) {
            cellule(x, y, w, 2 * hh);
            titre(c.Cellule(QStringLiteral("fgdEntete"), 0, k + 2), x, w, y + 2 * hh, 2 * hh);
        }
        x += w;
    }
    // One title spans columns 5 and 6 in the upper half. x is not advanced here, because the two
    // lower cells start from the same left edge.
    double w = (r[5] + r[6]) * W;
    if (w != 0) {
        cellule(x, y, w, hh);
        titre(c.Cellule(QStringLiteral("fgdEntete"), 0, 7), x, w, y + hh, hh);
    }
    for (int k : {5, 6}) {
        w = r[k] * W;
        if (w != 0) {
            cellule(x, y + hh, w, hh);
            titre(k == 5 ? QStringLiteral("mini") : QStringLiteral("maxi"), x, w, y + 2 * hh, hh);
        }
        x += w;
    }
    // The last two headings come from heading columns 9 and 1, again matching kColonnesComposants.
    // With the substance ratios the second has no width and is not drawn.
    for (int k : {7, 8}) {
        w = r[k] * W;
        if (w != 0) {
            cellule(x, y, w, 2 * hh);
            titre(Trim(c.Cellule(QStringLiteral("fgdEntete"), 0, k == 7 ? 9 : 1)), x, w, y + 2 * hh, 2 * hh);
        }
        x += w;
    }
    y += 2 * hh;
}

// Writes 3.1 as a one-row table when the document is a substance, 3.2 as up to four tables of
// components, and 3.3 as plain text. While a table is drawn the position is kept in Y_Tableau_FDS,
// the top edge of the next row; finTableau hands it back to Y_Courant_FDS for the text that
// follows.
void CreationFDS::Section3() {
    titreSection(QStringLiteral("SECTION 3 : COMPOSITION / INFORMATION SUR LES COMPOSANTS"));
    sousTitre(QStringLiteral("3.1 Substances"));
    // Only the stored value "1" means a mixture. Any other value, a missing one included, prints
    // the substance table.
    const bool melange =
        Trim(LireINI(Fichier_Document_FDS, QStringLiteral("Substance"), QStringLiteral("Substance ou mélange"))) ==
        QLatin1String("1");
    const double H = Hauteur_Page_FDS;
    X_Tableau_FDS = X_Gauche_FDS + 10;
    Largeur_Tableau_FDS = Largeur_Page_FDS - X_Tableau_FDS - 20;
    // Most lines a cell may take: a row always fits below the page head, header and title bar.
    const auto lignesMaxi = [&](double facteur) {
        // facteur must be the line factor used for the row's height, or a full cell could outgrow
        // the page. For H = 842 and a text size of 8, a factor of 1.2 gives 653.2 / 9.6, so 68
        // lines, and 1.35 gives 60.
        return std::max(1, static_cast<int>((H - 20 - 124 - 4 * 1.4 * Taille_Tableau_FDS) / (facteur * Taille_Tableau_FDS)));
    };
    // Set by the first cut in any cell of the section, so that a single warning is added at the
    // end however many cells were cut.
    bool coupe = false;
    // Lines of a cell text at a width, cut to what a row can hold.
    auto lignesCellule = [&](const QString& texte, double w, int maxi) {
        // The text keeps 3 points from each side of its framed cell.
        QStringList l = Decouper_Texte_FDS(std::max(1.0, w - 6), Trim(texte), 0, Taille_Tableau_FDS, 0);
        if (l.size() > maxi) {
            l = l.mid(0, maxi);
            l.last() = Trim(l.last()) + QChar(0x2026);
            coupe = true;
        }
        return l;
    };
    // Lines are 1.2 text sizes apart. Rows are measured with a factor of at least 1.2 per line,
    // and a smaller one would let the text run out of its frame.
    auto ecrireCellule = [&](const QStringList& lignes, double x, double w, double y0, bool centre) {
        Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
        double y = y0;
        for (const QString& l : lignes) {
            const double lw = largeur(l, kArial, Taille_Tableau_FDS);
            Pdf_FDS.PDFTextOut(l, centre ? x + (w - lw) / 2 - 3 : x - 2, y);
            y += 1.2 * Taille_Tableau_FDS;
        }
    };

    // One row of framed cells; `premiere(k, lignes)` gives the first baseline of column k.
    auto dessinerRangee = [&](const double* ratios, int colonnes, const QStringList* lignes, double h,
                              const std::function<double(int, const QStringList&)>& premiere) {
        // Y_Tableau_FDS must not change until the last cell is drawn, because the premiere
        // callbacks work out each baseline from it. The first column is aligned left, the others
        // are centred, and cells without text still get their frame.
        double x = X_Tableau_FDS;
        for (int k = 0; k < colonnes; ++k) {
            const double w = ratios[k] * Largeur_Tableau_FDS;
            if (w == 0) continue;
            Pdf_FDS.PDFSetBorder(1);
            Pdf_FDS.PDFCell(QStringLiteral(" "), x, Y_Tableau_FDS, w, h);
            ecrireCellule(lignes[k], x, w, premiere(k, lignes[k]), k != 0);
            x += w;
        }
        Y_Tableau_FDS += h;
    };
    // Text after a table is placed from Y_Courant_FDS, so skipping this step would print it over
    // the table.
    auto finTableau = [&] {
        Y_Courant_FDS = Y_Tableau_FDS;
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        blanc();
    };

    if (!melange) {
        Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
        const double t6 = th();
        Hauteur_Ligne_Base_FDS = 1.4 * t6;
        // One text per printed column. The fifth and sixth entries, the minimum and maximum, stay
        // empty for a substance, and the classification comes from section 2.
        const QString textes[8] = {c.Texte(QStringLiteral("txtSec3"), 0), c.Texte(QStringLiteral("txtSec3"), 1),
                                   c.Texte(QStringLiteral("txtSec3"), 2), c.Texte(QStringLiteral("txtSec3"), 3),
                                   c.Texte(QStringLiteral("txtSec3"), 8), QString(), QString(),
                                   c.Texte(QStringLiteral("txtSec2"), 0)};
        std::array<QStringList, 8> lignes;
        // The row is as high as its longest cell, but at least one base line. With t6 = 8 the
        // minimum is 11.2, and a cell of three lines raises it to 28.8.
        double h = Hauteur_Ligne_Base_FDS;
        for (int k = 0; k < 8; ++k) {
            const double w = kRatiosSubstance[size_t(k)] * Largeur_Tableau_FDS;
            if (w == 0 || Trim(Joindre_Lignes(textes[k], QChar())).isEmpty()) continue;
            lignes[size_t(k)] = lignesCellule(textes[k], w, lignesMaxi(1.2));
            h = std::max(h, lignes[size_t(k)].size() * t6 * 1.2);
        }
        Hauteur_Ligne_FDS = h;
        // The headings above go with the table's heading rows and row (which break at equality).
        Ecrire_Entetes(hauteurEntete(t6) + h - Taille_Police_FDS + 0.001);
        // Y_Courant_FDS is a text baseline while Y_Tableau_FDS is a top edge, so the table starts
        // one body text size higher. The room asked for the headings just above is reduced by the
        // same amount.
        Y_Tableau_FDS = Y_Courant_FDS - Taille_Police_FDS;
        Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
        // The heading rows go to the next page with the row when both do not fit above the foot.
        if (Y_Tableau_FDS + hauteurEntete(t6) + h >= H - 20)
            Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Tableau_FDS, Titre_Section_Courant, hauteurEntete(t6) + h, false);
        Tableau_Composants_FDS(X_Tableau_FDS, Y_Tableau_FDS, kRatiosSubstance.data());
        Pdf_FDS.PDFSetFill(true);
        Pdf_FDS.PDFSetDrawColor(couleurReglage(2));
        dessinerRangee(kRatiosSubstance.data(), 8, lignes.data(), h, [&](int k, const QStringList& l) {
            // The classification starts at the top; one-line texts are centred in the row.
            return (k == 7 || l.size() > 1) ? Y_Tableau_FDS + t6 : Y_Tableau_FDS + h - (h - 0.8 * t6) / 2;
        });
        finTableau();
    }

    // Titles of tables 2 to 4; the sheet's own default for the common title is plural.
    namespace CU = ConfigUtilisateur;
    // The first three titles belong to tables 2 to 4; the fourth is the common beginning put in
    // front of each of them.
    const QString cles[4] = {CU::CleEntete(1, 10), CU::CleEntete(1, 11), CU::CleEntete(1, 12), CU::CleEntete(0, 13)};
    const QString defauts[4] = {CU::EnteteDefaut110, CU::EnteteDefaut111, CU::EnteteDefaut112,
                                QStringLiteral("Composants présentant")};
    QString titres[4];
    for (int i = 0; i < 4; ++i) {
        // A title missing from the settings file, or empty there, falls back to its default.
        titres[i] = Texte_Ecrivible_FDS(LireINI(Fichier_INI, CU::Composants, cles[i]));
        if (titres[i].isEmpty()) titres[i] = defauts[i];
    }

    blanc();
    sousTitre(QStringLiteral("3.2 Mélanges"));
    const int n = c.Lignes(kComposants);
    // A grid holding a single row without a name counts as having no component.
    const bool aucun = n == 0 || (n == 1 && c.Cellule(kComposants, 0, 2).isEmpty());
    if (aucun) {
        ligne(QStringLiteral("Non applicable"), 15, 0);
    } else {
        Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
        // The base height is measured with the table font in force, then the body font is put back
        // for the headings that follow.
        Hauteur_Ligne_Base_FDS = 1.6 * th();
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        // Any content other than "q" counts as ticked, an empty cell included.
        auto coche = [&](int r, int col) { return c.Cellule(kComposants, r, col) != QLatin1String("q"); };
        // Table 1 takes the components with no mark in columns 10 to 12; tables 2, 3 and 4 take
        // those marked in column 10, 11 and 12 respectively. A component with two marks therefore
        // appears in two tables.
        for (int table = 1; table <= 4; ++table) {
            std::vector<int> rangs;
            bool nomme = false;
            for (int r = 0; r < n; ++r) {
                const bool liste = table == 1 ? !coche(r, 10) && !coche(r, 11) && !coche(r, 12) : coche(r, 8 + table);
                if (!liste) continue;
                rangs.push_back(r);
                if (!c.Cellule(kComposants, r, 2).isEmpty()) nomme = true;
            }
            // Table 1 is also dropped when none of its rows has a name; the other tables need only
            // one marked row.
            if (rangs.empty() || (table == 1 && !nomme)) continue;
            if (table > 1) blanc();
            entete(table == 1 ? QStringLiteral("Composants du mélange :")
                              : titres[3] + QLatin1Char(' ') + titres[table - 2] + QStringLiteral(" :"),
                   10);
            Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
            const double t6 = th();
            // The cell lines of a component's row and the row's height.
            auto mesurer = [&](int r, std::array<QStringList, 9>& lignes) {
                // Fills the caller's cell lines and returns the height, so measuring and drawing
                // share the same wrapping. A note is added to the name before wrapping: "Acétone"
                // with note "1" becomes "Acétone (1)" and may need one line more.
                std::array<QString, 9> textes;
                for (int k = 0; k < 9; ++k) textes[size_t(k)] = Trim(c.Cellule(kComposants, r, kColonnesComposants[size_t(k)]));
                const QString note = c.Cellule(kComposants, r, 0);
                if (!Trim(note).isEmpty()) textes[0] += QStringLiteral(" (") + note + QLatin1Char(')');
                double h = Hauteur_Ligne_Base_FDS;
                for (int k = 0; k < 9; ++k) {
                    if (textes[size_t(k)].isEmpty()) continue;
                    lignes[size_t(k)] = lignesCellule(textes[size_t(k)], kRatiosComposants[size_t(k)] * Largeur_Tableau_FDS,
                                                      lignesMaxi(1.35));
                    h = std::max(h, lignes[size_t(k)].size() * t6 * 1.35);
                }
                return h;
            };
            // The heading rows never end a page without the first row under them.
            std::array<QStringList, 9> premiere;
            // The first row is measured here only to reserve its place together with the heading;
            // it is measured again when it is drawn.
            const double tete = hauteurEntete(t6) + mesurer(rangs.front(), premiere);
            // The table's title (and any heading above it) goes along (the rows break at equality).
            Ecrire_Entetes(tete - Taille_Police_FDS + 0.001);
            Y_Tableau_FDS = Y_Courant_FDS - Taille_Police_FDS;
            Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
            // When the heading rows and the first row do not both fit, they go to a new page
            // together, under the repeated section title.
            if (Y_Tableau_FDS + tete >= H - 20) {
                Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Tableau_FDS, Titre_Section_Courant, tete, false);
                Y_Tableau_FDS -= th();
            }
            Tableau_Composants_FDS(X_Tableau_FDS, Y_Tableau_FDS, kRatiosComposants.data());
            int compte = 0;
            for (int r : rangs) {
                std::array<QStringList, 9> lignes;
                const double h = mesurer(r, lignes);
                Hauteur_Ligne_FDS = h;
                // A row is never split over two pages. The one that does not fit starts a new
                // page, where the column headings are drawn again above it.
                if (Y_Tableau_FDS + h >= H - 20) {
                    Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Tableau_FDS, Titre_Section_Courant, h, false);
                    Y_Tableau_FDS -= th();
                    Tableau_Composants_FDS(X_Tableau_FDS, Y_Tableau_FDS, kRatiosComposants.data());
                }
                Pdf_FDS.PDFSetFill(true);
                // Rows alternate between two colours from the settings. The count restarts with
                // each table but runs on across a page break.
                Pdf_FDS.PDFSetDrawColor(couleurReglage(compte % 2 == 0 ? 2 : 3));
                ++compte;
                // Names and classifications use this band instead of the full height, so their
                // first lines align however high the row is. With t6 = 8 the band is 12.8 and the
                // baseline lies 9.6 below the top of the row.
                const double B = Hauteur_Ligne_Base_FDS;
                dessinerRangee(kRatiosComposants.data(), 9, lignes.data(), h, [&](int k, const QStringList& l) {
                    // Names and classifications start in the top band and run down; the other
                    // cells are centred in the row when they hold one line.
                    return (k == 0 || k == 7 || l.size() > 1) ? Y_Tableau_FDS + B - (B - 0.8 * t6) / 2
                                                             : Y_Tableau_FDS + h - (h - 0.8 * t6) / 2;
                });
            }
            finTableau();
            ligne(c.Legende(QStringLiteral("lblTypeComposant")), 10, 0, Taille_Tableau_FDS);
        }

        // The notes the components refer to, in increasing order, each once.
        const int N = static_cast<int>(CLng(Val(
            LireINI(Fichier_Phrases_FDS, QStringLiteral("Notes Composants"), QStringLiteral("NbrPhrases")))));
        // Walking the note numbers rather than the components gives the order and the single
        // printing: cells "3 1" and "1" give note 1, then note 3. A number above N is never
        // printed.
        for (int note = 1; note <= N; ++note) {
            bool cite = false;
            for (int r = 0; r < n && !cite; ++r) {
                const QString cellule = c.Cellule(kComposants, r, 0);
                if (cellule.isEmpty()) continue;
                // A cell may cite several notes separated by blanks, and each piece is compared as
                // a number.
                for (const QString& p : Split_Compact(cellule, QLatin1Char(' ')))
                    if (CLng(Val(Trim(p))) == note) cite = true;
            }
            if (cite)
                ligne(QStringLiteral("Note (%1) : ").arg(note) +
                          Texte_Ecrivible_FDS(LireINI(Fichier_Phrases_FDS, QStringLiteral("Notes Composants"),
                                                      QStringLiteral("Phrases_%1").arg(note))),
                      10, 0, Taille_Tableau_FDS);
        }
    }

    blanc();
    sousTitre(QStringLiteral("3.3 ") + c.Legende(QStringLiteral("cmdSec3"), 6));
    ligne(c.Texte(QStringLiteral("txtSec3"), 6), 20, 0);
    if (coupe)
        Avertissements << QStringLiteral("Un texte trop long pour une cellule des tableaux de la section 3 a été coupé "
                                         "(« … »).");
    finSection();
}

// ---------------------------------------------------------------------------------------------
// Section 8

void CreationFDS::Imprimer_VLE_FDS(double x, double& y, const double* r) {
    // Draws the two-level heading of the exposure table. Row 0 of the heading grid gives the
    // titles of the upper level, row 1 those under the two paired groups. As in the component
    // heading, y ends at the lower edge and a column of width 0 is left out.
    const int s = Taille_Tableau_FDS;
    const double W = Largeur_Page_FDS - x - 20;
    const QString g = QStringLiteral("fgdEnteteVLE");
    Pdf_FDS.PDFSetFont(0, s, 2, 0);
    const double hh = hauteurEntete(th()) / 2;
    Pdf_FDS.PDFSetFill(true);
    Pdf_FDS.PDFSetDrawColor(rvb(kFondEntete));
    auto cellule = [&](double xc, double yc, double w, double h) {
        Pdf_FDS.PDFSetBorder(1);
        Pdf_FDS.PDFCell(QStringLiteral(" "), xc, yc, w, h);
    };
    auto titre = [&](const QString& texte, double xc, double w, double base, double hauteur, double decalage) {
        int t = s;
        const QString l = ajuster(texte, s, kArialGras, 2, std::max(1.0, w - 5), t);
        const double lw = largeur(l, kArialGras, t);
        Pdf_FDS.PDFTextOut(l, xc + (w - lw) / 2 - decalage, base - (hauteur - 0.8 * th()) / 2);
        Pdf_FDS.PDFSetFont(0, s, 2, 0);
    };
    double w = r[0] * W;
    if (w != 0) {
        cellule(x, y, w, 2 * hh);
        titre(c.Cellule(g, 0, 0), x, w, y + 2 * hh, 2 * hh, 3);
    }
    x += w;
    // Columns 1-2 and 3-4 form two pairs: the shared title fills the upper half, and each column
    // has its own title below it. x moves only in the inner loop, so the shared cell and its first
    // column start at the same place.
    for (int groupe : {1, 3}) {
        w = (r[groupe] + r[groupe + 1]) * W;
        if (w != 0) {
            cellule(x, y, w, hh);
            titre(c.Cellule(g, 0, groupe), x, w, y + hh, hh, 5);
        }
        for (int k : {groupe, groupe + 1}) {
            w = r[k] * W;
            if (w != 0) {
                cellule(x, y + hh, w, hh);
                titre(c.Cellule(g, 1, k), x, w, y + 2 * hh, hh, 5);
            }
            x += w;
        }
    }
    w = r[5] * W;
    if (w != 0) {
        cellule(x, y, w, 2 * hh);
        titre(Trim(c.Cellule(g, 0, 5)), x, w, y + 2 * hh, 2 * hh, 5);
    }
    y += 2 * hh;
    // Sets white (255 in each of the three bytes) so that the heading's colour does not carry over
    // to what is drawn next.
    Pdf_FDS.PDFSetDrawColor(16777215);
}

// Writes the exposure limits of the product and of each component, then the remaining entries of
// the section. The tables advance Y_Tableau_FDS alone, while Y_Courant_FDS stays where the waiting
// headings will be written until the first row is about to be drawn.
void CreationFDS::Section8() {
    titreSection(QStringLiteral("SECTION 8 : CONTRÔLES DE L'EXPOSITION/PROTECTION INDIVIDUELLE"));
    sousTitre(c.Legende(QStringLiteral("sstVLEVME"), 0));
    entete(QStringLiteral("Valeurs limites d'exposition professionnelle :"), 10);
    const double H = Hauteur_Page_FDS;
    X_Tableau_FDS = X_Gauche_FDS + 10;
    Largeur_Tableau_FDS = Largeur_Page_FDS - X_Tableau_FDS - 20;
    Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
    const double t6 = th();
    Y_Tableau_FDS = Y_Courant_FDS - t6;

    // Entry 0 is the product, entry n the component section "Composant" & (n - 1); the walk
    // ends at the first component section without a name. An empty product name skips the
    // product only.
    const QStringList noms = c.Elements(QStringLiteral("lstComposantsVLE"));
    for (int n = 0;; ++n) {
        const QString section = n == 0 ? QStringLiteral("Substance") : QStringLiteral("Composant%1").arg(n - 1);
        const QString cleNom = n == 0 ? QStringLiteral("Substance") : QStringLiteral("Denomination");
        const QString nomStocke = Texte_Ecrivible_FDS(LireINI(Fichier_Document_FDS, section, cleNom));
        if (n > 0 && nomStocke.isEmpty()) break;
        if (n == 0 && nomStocke.isEmpty()) continue;

        QList<QStringList> rangees;
        // Rows are read from Pays0 upwards until the first empty value, so the keys must be
        // numbered without a gap.
        for (int k = 0;; ++k) {
            const QString v = Texte_Ecrivible_FDS(LireINI(Fichier_Document_FDS, section, QStringLiteral("Pays%1").arg(k)));
            if (v.isEmpty()) break;
            QStringList cellules = Split_Exact(v, QChar(0xA0));
            while (cellules.size() < 6) cellules.append(QString());
            // Each row ends up with exactly six cells, as the loops below index them without a
            // check: a value with three parts gets three empty cells, and parts after the sixth
            // are dropped.
            cellules = cellules.mid(0, 6);
            bool vide = true;
            for (const QString& x : cellules) vide = vide && Trim(x).isEmpty();
            // A row made only of blanks is left out but does not end the reading.
            if (!vide) rangees.append(cellules);
        }

        // The name shown in the list is preferred, and the stored one serves when the list is
        // shorter. As entry 0 is the product, component n is found in grid row n - 1.
        const QString nom = n < noms.size() ? noms[n] : nomStocke;
        const QString cas = n == 0 ? c.Texte(QStringLiteral("txtSec3"), 1) : c.Cellule(kComposants, n - 1, 3);
        // Inside this loop the name entete means this lambda, which hides the method used for the
        // headings elsewhere in the section. It writes the entry's name line and the column
        // headings, and leaves Y_Tableau_FDS at the top of the first row.
        auto entete = [&]() {
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 2, 0);
            int t = Taille_Police_FDS;
            // The name may take at most 70% of the line, which keeps room for the number written
            // after it.
            const QString titre = ajuster(Joindre_Lignes(nom, QLatin1Char(' ')), Taille_Police_FDS, kArialGras, 2,
                                          (Largeur_Page_FDS - X_Gauche_FDS - 40) * 0.7, t);
            Ecrire_Texte_PDF(-1, titre, X_Gauche_FDS + 20, Y_Tableau_FDS, Largeur_Page_FDS - X_Gauche_FDS - 40, 2,
                             Taille_Police_FDS, true);
            // Back to the line of the name, so that the number is written beside it and not
            // underneath.
            Y_Tableau_FDS -= 1.2 * th();
            const double w = largeur(titre, kArialGras, Taille_Police_FDS);
            const double x = X_Gauche_FDS + 20 + w;
            Ecrire_Texte_PDF(-1, QStringLiteral("   : ") + Joindre_Lignes(cas, QLatin1Char(' ')), x, Y_Tableau_FDS,
                             Largeur_Page_FDS - x - 20, 0, Taille_Police_FDS, true);
            Y_Tableau_FDS -= th();
            Imprimer_VLE_FDS(X_Tableau_FDS, Y_Tableau_FDS, kRatiosVLE.data());
        };
        for (int k = 0; k < rangees.size(); ++k) {
            const QStringList& cellules = rangees[k];
            Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
            std::array<QStringList, 6> lignes;
            double h = 1.4 * t6;
            // Limit on the lines of a cell, so that a row still fits on a page below the repeated
            // headings. With H = 842 and t6 = 8 it is 634 / 9.6, so 66 lines.
            const int maxi = std::max(1, static_cast<int>((H - 20 - 124 - 40 - 3 * t6) / (1.2 * t6)));
            for (int i = 0; i < 6; ++i) {
                if (Trim(cellules[i]).isEmpty()) continue;
                QStringList l = Decouper_Texte_FDS(kRatiosVLE[size_t(i)] * Largeur_Tableau_FDS - 6, Trim(cellules[i]), 0,
                                                   Taille_Tableau_FDS, 0);
                if (l.size() > maxi) {
                    l = l.mid(0, maxi);
                    l.last() = Trim(l.last()) + QChar(0x2026);
                    Avertissements << QStringLiteral("Une valeur limite d'exposition trop longue pour sa cellule a été "
                                                     "coupée (« … »).");
                }
                lignes[size_t(i)] = l;
                h = std::max(h, l.size() * t6 * 1.2);
            }
            Hauteur_Ligne_FDS = h;
            // Above the first row: the gap, the entry's name line and the heading rows.
            const double tete = k == 0 ? t6 + 0.2 * Taille_Police_FDS + hauteurEntete(t6) : 3 * t6;
            // The headings above the first table go to the next page with its first row (which
            // breaks at equality); the table stands as far below them as it did below the
            // place they were waiting at.
            if (!entetes_.empty()) {
                // The distance is 0 when the first entry has rows. Each earlier entry without rows
                // has already moved Y_Tableau_FDS down by a line, and that shift is kept when the
                // headings move to another page.
                const double decalage = Y_Tableau_FDS - (Y_Courant_FDS - t6);
                Ecrire_Entetes(decalage - t6 + h + tete + 0.001);
                Y_Tableau_FDS = Y_Courant_FDS - t6 + decalage;
                Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
            }
            // The break can come at any row, and the name line and column headings are repeated on
            // the new page. On the same page they are written only before the first row, after a
            // gap of t6.
            if (Y_Tableau_FDS + h + tete >= H - 20) {
                Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Tableau_FDS, Titre_Section_Courant, h + tete, false);
                entete();
            } else if (k == 0) {
                Y_Tableau_FDS += t6;
                entete();
            }
            double x = X_Tableau_FDS;
            Pdf_FDS.PDFSetFill(true);
            Pdf_FDS.PDFSetDrawColor(16777215);
            for (int i = 0; i < 6; ++i) {
                const double w = kRatiosVLE[size_t(i)] * Largeur_Tableau_FDS;
                Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
                Pdf_FDS.PDFSetBorder(1);
                Pdf_FDS.PDFCell(QStringLiteral(" "), x, Y_Tableau_FDS, w, h);
                double y = Y_Tableau_FDS + t6;
                for (const QString& l : lignes[size_t(i)]) {
                    const double lw = largeur(l, kArial, Taille_Tableau_FDS);
                    Pdf_FDS.PDFTextOut(l, x + (w - lw) / 2 - 3, y);
                    y += 1.2 * t6;
                }
                x += w;
            }
            Y_Tableau_FDS += h;
        }
        Pdf_FDS.PDFSetFont(0, Taille_Tableau_FDS, 0, 0);
        // Every entry that is reached adds this gap, even one without any limit.
        Y_Tableau_FDS += th();
    }
    // The warning is added once for each cell cut, so the repeats are merged here.
    Avertissements.removeDuplicates();
    // No limit at all: the headings stand above the room the entries took.
    if (!entetes_.empty()) {
        // Headings still waiting here mean that no row was drawn. They are written now, since the
        // text below would otherwise come before them.
        const double decalage = Y_Tableau_FDS - (Y_Courant_FDS - t6);
        Ecrire_Entetes(0);
        Y_Tableau_FDS = Y_Courant_FDS - t6 + decalage;
    }

    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 2, 0);
    // The position goes back to Y_Courant_FDS, from which the rest of the section is written.
    Y_Courant_FDS = Y_Tableau_FDS + 0.2 * th();
    for (int i = 0; i <= 2; ++i) element(QStringLiteral("8"), i);
    blanc();
    sousTitre(c.Legende(QStringLiteral("sstVLEVME"), 1));
    // Entries 4 and 10 each open a group, so their heading is written just before them.
    for (int i = 3; i <= 10; ++i) {
        if (i == 4) entete(c.Legende(QStringLiteral("lblSec8"), 2), 5);
        if (i == 10) entete(c.Legende(QStringLiteral("lblSec8"), 3), 5);
        element(QStringLiteral("8"), i);
    }
    finSection();
}
