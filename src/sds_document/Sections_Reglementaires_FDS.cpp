// Sections 14 (transport), 15 (regulations) and 16 (other information) of the data sheet.

#include "sds_document/modCreateFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_SGH.h"
#include "pdf/KelvoPDF.h"
#include "sds_document/Caracteres_FDS.h"
#include "sds_document/ControlesFDS.h"
#include "sds_document/Picto_TMD.h"
#include "sds_editor/Listes_Codes_FDS.h"

#include <QRegularExpression>

namespace {
// Row titles of the road, sea and air tables; row 0 is the table's heading.
const char* const kTitresTransport[3][14] = {
    {"Transport terrestre : ADR/RID", "N° UN", "Classe", "Code", "Groupe", "Etiquettes", "Dispositions spéciales",
     "Quantités limitées", "Quantités exceptées", "Emballage : Instructions", "Emballage : Dispositions spéciales",
     "Emballage : Dispositions pour l'emballage en commun", "Citernes et conteneurs : Instructions de transport",
     "Citernes et conteneurs : Dispositions spéciales"},
    {"Transport maritime : IMO-IMDG", "N° UN", "Classe ou division", "Risque(s) subsidiaire(s)", "Groupe d'emballage",
     "Dispositions spéciales", "Quantités limitées", "Quantités exceptées", "Emballage : Instructions",
     "Emballage : Dispositions", "GRV : Instructions", "GRV : Dispositions", "Citernes et conteneurs : Instructions",
     "Citernes et conteneurs : Dispositions"},
    {"Transport aérien : IATA", "N° UN", "Classe ou division (Risq. sub.)", "Etiquettes", "Groupe d'emballage",
     "Quantités exceptées", "QL : Instructions emballage", "QL : Quantité maxi nette / colis", "Instructions emballage",
     "Quantité maxi nette / colis", "Instructions emballage", "Quantité maxi nette / colis",
     "Dispositions particulières", "Indicatif de consigne d'intervention d'urgence (IDC)"},
};
// Indexed by genre (0 road, 1 sea, 2 air), in the same order as kTitresTransport. From row 2 on,
// the title's row number is also the index of the field that holds its value, so inserting or
// moving a title shifts every value read after it.
const char* const kChampsModes[3] = {"txtADR", "txtIMDG", "txtIATA"};

// "text#A 3": the text, then " || Régime : A || Rayon d'affichage : 3 km".
QString Regime(const QString& texte) {
    // A text without '#' comes back unchanged. Only the first '#' and the first blank after it
    // count: "x#D" gives "x || Régime : D" with no radius, because nothing follows the regime
    // letter.
    const qsizetype diese = texte.indexOf(QLatin1Char('#'));
    if (diese < 0) return texte;
    const QString R = texte.mid(diese + 1);
    const qsizetype blanc = R.indexOf(QLatin1Char(' '));
    const QString regime = blanc < 0 ? R : R.left(blanc);
    const QString rayon = blanc < 0 ? QString() : R.mid(blanc + 1);
    QString t = texte.left(diese) + QStringLiteral(" || Régime : ") + regime;
    if (!rayon.isEmpty()) t += QStringLiteral(" || Rayon d'affichage : ") + rayon + QStringLiteral(" km");
    return t;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Section 14

void CreationFDS::tableauTransport(int genre) {
    // Prints one mode's table, a title and its value per row, moving Y_Courant_FDS down as it
    // goes. Row 0 is the heading and row 1 the UN number, which decides whether the other rows are
    // printed at all.
    const double X = X_Gauche_FDS, W = Largeur_Page_FDS, H = Hauteur_Page_FDS;
    const QString champ = QLatin1String(kChampsModes[genre]);
    Ecrire_Entetes(1.2 * Taille_Police_FDS);
    // The next `lignes` lines go to the next page unless all fit above the foot: a row's title
    // never stands without its value (written as running text), a heading of the table (its
    // title, an aircraft group's) never without the row under it.
    auto placer = [&](int lignes) {
        // The font is set before th() is read, so that the room is measured in the size the rows
        // are written in. With lignes = 2 the break comes once less than 2.4 * th() is left above
        // the 20-point foot.
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        if (Y_Courant_FDS + lignes * 1.2 * th() > H - 20)
            Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Courant_FDS, Titre_Section_Courant, 2 * H, false);
    };
    for (int n = 0; n <= 13; ++n) {
        double x = X + 100;
        // In the air table rows 6 to 9 belong to passenger aircraft and rows 10 and 11 to cargo
        // aircraft. A group whose box is not ticked is skipped before any room is reserved or any
        // line is used.
        if (genre == 2 && n >= 6 && n <= 11) {
            const bool passagers = n <= 9;
            if (!c.Coche(QStringLiteral("chkIATA"), passagers ? 0 : 1)) continue;
            // Rows 6 and 10 open their groups, so the group's heading is written just ahead of
            // them. placer(2) keeps room for that heading and the row below it.
            if (n == 6 || n == 10) {
                placer(2);
                Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
                Pdf_FDS.PDFTextOut(passagers ? QStringLiteral("Avion Passagers et Cargo : ")
                                             : QStringLiteral("Avion Cargo seulement : "),
                                   X + 100, Y_Courant_FDS);
                Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
            }
            // Rows of an aircraft group stand 20 points further in than the others, under their
            // group's heading.
            x = X + 120;
        }
        const QString titre = QString::fromUtf8(kTitresTransport[genre][n]) + QStringLiteral(" : ");
        placer(n == 0 ? 2 : 1);
        if (n == 0) {
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 2, 0);
            Pdf_FDS.PDFTextOut(titre, X + 10, Y_Courant_FDS);
        } else if (n == 1) {
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
            Pdf_FDS.PDFTextOut(titre, x, Y_Courant_FDS);
            // The UN numbers of the three modes share one field array indexed by genre, unlike the
            // other rows, which read the mode's own array. Line breaks become blanks, so the
            // number stays on one line.
            const QString onu = Trim(Joindre_Lignes(c.Texte(QStringLiteral("txtONU"), genre), QLatin1Char(' ')));
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 2, 0);
            const double w = largeur(titre, QStringLiteral("Arial-Bold"), Taille_Police_FDS);
            int t = Taille_Police_FDS;
            // The value is fitted to what is left between the end of the title and 20 points from
            // the page's right edge, so it stays on the title's line.
            const QString v = ajuster(QLatin1Char(' ') + (onu.isEmpty() ? QStringLiteral("NON RÉGLEMENTÉ") : onu),
                                      Taille_Police_FDS, QStringLiteral("Arial-Bold"), 2, W - (x + w) - 20, t);
            Pdf_FDS.PDFTextOut(v, x + w, Y_Courant_FDS);
            // Without a UN number the table ends after "NON RÉGLEMENTÉ", and the other fields are
            // not printed even if they are filled in. The line advance is done here because the
            // return skips the one at the end of the loop.
            if (onu.isEmpty()) {
                Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
                return;
            }
            // The road entry's designation is the official transport designation a data sheet
            // must give beside the UN number: printed on the line below when it is known.
            const QString designation = genre == 0 ? Trim(Joindre_Lignes(c.Texte(champ, 1), QLatin1Char(' '))) : QString();
            if (!designation.isEmpty()) {
                Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
                const QString titreD = QStringLiteral("Désignation officielle de transport : ");
                Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
                Pdf_FDS.PDFTextOut(titreD, x, Y_Courant_FDS);
                const double xv = x + largeur(titreD, QStringLiteral("Arial"), Taille_Police_FDS);
                Ecrire_Texte_PDF(-1, designation, xv + 2, Y_Courant_FDS, W - xv - 22, 0, Taille_Police_FDS);
                // The text writer leaves Y_Courant_FDS one line below what it wrote. Stepping back
                // puts it on the last written line, so the shared advance at the end of the loop
                // does not leave an empty line.
                Y_Courant_FDS -= 1.2 * th();
            }
        } else {
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
            Pdf_FDS.PDFTextOut(titre, x, Y_Courant_FDS);
            // An empty field still leaves its title on the page; only the value is left out.
            const QString valeur = Joindre_Lignes(c.Texte(champ, n), QLatin1Char(' '));
            if (!Trim(valeur).isEmpty()) {
                // A value longer than the line is wrapped under itself, never past the margin.
                const double xv = x + largeur(titre, QStringLiteral("Arial"), Taille_Police_FDS);
                // (the text writer starts its lines 2 points left of the x it is given)
                if (W - xv - 20 < 60) {
                    // With less than 60 points beside the title, the value starts on the next
                    // line, 20 points in from the title. A title ending 50 points short of the
                    // right limit, for example, sends its value below.
                    Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
                    Ecrire_Texte_PDF(-1, valeur, x + 22, Y_Courant_FDS, W - x - 42, 0, Taille_Police_FDS);
                } else {
                    Ecrire_Texte_PDF(-1, valeur, xv + 2, Y_Courant_FDS, W - xv - 22, 0, Taille_Police_FDS);
                }
                Y_Courant_FDS -= 1.2 * th();
            }
        }
        Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
    }
}

// Draws the hazard labels of the road table or of the sea table in rows of 60-point squares,
// starting at Y_Courant_FDS. Here Y_Courant_FDS is the top edge of the current row of images, not
// a text baseline.
void CreationFDS::picturesTransport(bool mer) {
    const double X = X_Gauche_FDS, W = Largeur_Page_FDS, H = Hauteur_Page_FDS;
    QStringList images;
    // A sea label already among the road labels is shown with them.
    for (const QString& e : mer ? etiquettesMer() : etiquettesRoute()) {
        // Labels with no picture name, or whose file is not on disk, are dropped before the
        // layout, so they leave no gap in the row.
        const QString f = Fichier_Picto_TMD(e);
        if (!f.isEmpty() && Fichier_Existe(f)) images << f;
    }
    double x = X + 20;
    for (int i = 0; i < images.size(); ++i) {
        if (x + 60 > W - 20) {  // a row that would pass the margin goes on below
            x = X + 20;
            Y_Courant_FDS += 65;
        }
        // An image is never split: when its 60 points would pass the foot, the section title is
        // repeated on a new page and the row goes on from the y handed back.
        if (Y_Courant_FDS + 60 > H - 20) {
            double y = Y_Courant_FDS;
            Ecrire_Titre_Section(Taille_Titre_FDS, 65, y, Titre_Section_Courant, 60, false);
            Y_Courant_FDS = y;
        }
        Pdf_FDS.PDFImage(images[i], x, Y_Courant_FDS, 60, 60);
        x += 65;
    }
    // After the loop Y_Courant_FDS is still the top of the last row, so the height of the images
    // is added once. Without images only the one-line advance below separates the tables.
    if (!images.isEmpty()) Y_Courant_FDS += 60;
    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    Ligne_Suivante_FDS(Y_Courant_FDS, th(), th());
}

// Writes the general sentence, the customs codes if there are any, then the three tables in the
// order road, sea, air. The label pictures follow the road and sea tables; the air table has none
// after it.
void CreationFDS::Section14() {
    titreSection(QStringLiteral("SECTION 14 : INFORMATIONS RELATIVES AU TRANSPORT"));
    ligne(QStringLiteral("Le produit doit être transporté conformément aux dispositions de l'ADR pour la route, du RID "
                         "pour le rail, de l'IMDG pour la mer et de l'ICAO/IATA pour le transport par air."),
          5, 0);
    const QStringList codes = c.Elements(QStringLiteral("lstCTDSel"));
    if (!codes.isEmpty()) {
        blanc();
        entete(QStringLiteral("Code Tarif Douanier : "), 10);
        for (const QString& item : codes) {
            // The part before the first ':' is both printed and used as the section name in the
            // customs file, so "3208 : Peintures" looks up section "3208".
            const QString code = Trim(item.section(QLatin1Char(':'), 0, 0));
            ligne(QStringLiteral("Code NC : ") + code, 15, 0);
            // Designation, duty rate and supplementary unit; an empty description writes
            // nothing more, parts after the third are not part of the description.
            // The designation the entry shows, when the code has several.
            const QString design = QStringLiteral("Design") + QString::number(Numero_Designation_CTD(Fichier_CTD_FDS, item));
            // The stored record holds its parts separated by no-break spaces, in the order of the
            // prefixes below. Parts "Peintures", "6.5" and "kg" give three lines, the second
            // reading "Taux du droit conventionnel : 6.5 (en %)".
            const QStringList parts = Split_Compact(Texte_Ecrivible_FDS(LireINI(Fichier_CTD_FDS, code, design)), QChar(0xA0));
            const QString prefixes[3] = {QStringLiteral("Désignation des marchandises : "),
                                         QStringLiteral("Taux du droit conventionnel : "),
                                         QStringLiteral("Unité supplémentaire : ")};
            for (int i = 0; i < std::min<qsizetype>(3, parts.size()); ++i) {
                QString p = parts[i];
                p.remove(QChar(0xA0));
                // A blank part is skipped without shifting the others, since the prefix is chosen
                // by position.
                if (Trim(p).isEmpty()) continue;
                if (i == 0) p = Remplacer_Texte(p, QStringLiteral(". ."), QString());
                ligne(prefixes[i] + p + (i == 1 ? QStringLiteral(" (en %)") : QString()), 15, 0);
            }
        }
        blanc();
    }
    tableauTransport(0);
    picturesTransport(false);
    tableauTransport(1);
    picturesTransport(true);
    tableauTransport(2);
}

// ---------------------------------------------------------------------------------------------
// Section 15

void CreationFDS::Section15_FDS() {
    // Section14 ends without calling finSection, so the call is made here before the new title.
    // Section16_FDS begins the same way after this section.
    finSection();
    titreSection(QStringLiteral("SECTION 15 : INFORMATIONS RÉGLEMENTAIRES"));
    sousTitre(c.Legende(QStringLiteral("lblSec15"), 0));
    for (int i : {0, 1}) element(QStringLiteral("15"), i, 10);

    // Occupational-disease tables: the numbers of the selected items.
    const QStringList tmp = c.Elements(QStringLiteral("lstTMP"));
    QStringList numeros;
    for (int k = 0; k < tmp.size(); ++k) {
        if (!c.Choisi(QStringLiteral("lstTMP"), k)) continue;
        const QString num = Trim(tmp[k].section(QLatin1Char(':'), 0, 0));
        // One item may name several tables: "4, 4bis : ..." gives "4" and "4bis", and the empty
        // piece between comma and blank is dropped. The number is upper-cased only for printing,
        // while the file is read with it as typed. A number found in two selected items is printed
        // twice.
        for (QString p : num.split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts)) numeros << p;
    }
    if (!numeros.isEmpty()) {
        entete(QStringLiteral("Tableau des maladies professionnelles (TMP) : "), 10);
        for (const QString& n : numeros)
            ligne(QStringLiteral("Tableau n°") + n.toUpper() + QStringLiteral(" : ") +
                      Texte_Ecrivible_FDS(LireINI(Fichier_TMP_FDS, n, QStringLiteral("TMP"))),
                  15, 0);
    }

    // Classified installations: the selected headings of the ten lists.
    bool icpe = false;
    // This first pass only finds out whether anything is selected and stops at the first hit, so
    // that the heading is not printed above an empty list.
    for (int l = 0; l <= 9 && !icpe; ++l)
        for (int k = 0; k < c.Elements(QStringLiteral("lstICPE"), l).size() && !icpe; ++k)
            icpe = c.Choisi(ControlesFDS::Nom(QStringLiteral("lstICPE"), l), k);
    if (icpe) {
        entete(QStringLiteral("Nomenclature des installations classées pour l'environnement (ICPE) : "), 10);
        for (int l = 0; l <= 9; ++l) {
            const QString nom = ControlesFDS::Nom(QStringLiteral("lstICPE"), l);
            const QStringList items = c.Elements(nom);
            for (int k = 0; k < items.size(); ++k) {
                if (!c.Choisi(nom, k)) continue;
                // The heading number is what stands before " :", and it names the section read
                // from the ICPE file. "1510 : Entrepôts" gives "1510"; an item without the
                // separator is used whole.
                const qsizetype fin = items[k].indexOf(QStringLiteral(" :"));
                const QString rubrique = fin < 0 ? Trim(items[k]) : items[k].left(fin);
                ligne(Regime(QStringLiteral("N°") + rubrique + QStringLiteral(" : ") +
                             Texte_Ecrivible_FDS(LireINI(Fichier_ICPE_FDS, rubrique, QStringLiteral("Rubrique")))),
                      10, 0);
                // Keys Quantite0, Quantite1 and so on are read until the first empty one, so a gap
                // in the numbering hides what follows it. The heading text and the quantities both
                // go through Regime, as either may carry a '#' mark.
                for (int q = 0;; ++q) {
                    const QString v = Texte_Ecrivible_FDS(LireINI(Fichier_ICPE_FDS, rubrique, QStringLiteral("Quantite%1").arg(q)));
                    if (v.isEmpty()) break;
                    ligne(Regime(v), 20, 0);
                }
            }
        }
    }
    element(QStringLiteral("15"), 2, 10);
    blanc();
    sousTitre(c.Legende(QStringLiteral("lblSec15"), 1));
    element(QStringLiteral("15"), 3, 10);
}

// ---------------------------------------------------------------------------------------------
// Section 16

void CreationFDS::Section16_FDS() {
    finSection();
    titreSection(QStringLiteral("SECTION 16 : AUTRES INFORMATIONS"));
    // Entry 6 is not in this list because it is printed at the very end, after the full texts of
    // the statements. An empty entry leaves out its label too.
    for (int i : {1, 4, 5}) {
        const QString texte = c.Texte(QStringLiteral("txtSec16"), i);
        if (texte.isEmpty()) continue;
        const QString legende = Trim(c.Legende(QStringLiteral("cmdSec16"), i));
        double decalage = 0;
        if (i == 1) {
            // The text follows its label on the same line.
            ligne(legende, 10, 2);
            // ligne has already moved down, so the cursor goes back up one line and the text
            // starts to the right of the label, shifted by the label's width.
            Y_Courant_FDS -= 1.2 * th();
            decalage = largeur(legende, QStringLiteral("Arial"), Taille_Police_FDS);
        } else {
            entete(legende, 10);
        }
        ligne(texte, 15 + decalage, 0);
    }

    const QString clp = Trim(c.Texte(QStringLiteral("txtSec2"), 0));
    const QString directives = Trim(c.Texte(QStringLiteral("txtSec2"), 5));
    // The full texts of the statements wherever statements stand, a classification given or
    // not (section 2 points here for both).
    auto donne = [](const QString& champ) { return !Trim(Joindre_Lignes(champ, QChar())).isEmpty(); };
    const bool textesH = donne(c.Texte(QStringLiteral("txtSec2"), 2));
    // The same box is tested again before the second call to phrases. The two tests must agree, or
    // the heading would depend on statements that are not printed.
    const bool textesR = !c.Coche(QStringLiteral("chkSec2_5")) && donne(c.Texte(QStringLiteral("txtSec2"), 6));
    if (!clp.isEmpty() || !directives.isEmpty() || textesH || textesR)
        entete(QStringLiteral("Textes complets des phrases R-, H- et EUH-"), 10);
    auto phrases = [&](const QString& champ) {
        if (!donne(champ)) return;
        // Line breaks are turned into the character U+0178, which serves only as a separator here;
        // each piece then becomes a line of its own.
        const QString T = Trim(Joindre_Lignes(champ, QChar(0x178)));
        for (QString p : Split_Compact(T, QChar(0x178))) {
            p.remove(QChar(0x178));
            ligne(Trim(p), 15, 0);
        }
    };
    if (!clp.isEmpty()) {
        QString lignes = clp;
        // The three kinds of line ending are reduced to '\r', so "A\r\nB\nC" becomes "A\rB\rC".
        // The pair is replaced first, otherwise it would turn into two separators.
        lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        for (QString p : Split_Compact(lignes, QLatin1Char('\r'))) {
            p.remove(QLatin1Char('\r'));
            p.remove(QLatin1Char('\n'));
            p = Trim(p);
            // Whatever follows the first no-break space is dropped, so the class is looked up and
            // printed by its bare name. The description is cut in the same way below.
            if (p.contains(QChar(0xA0))) p = p.left(p.indexOf(QChar(0xA0)));
            if (p.isEmpty()) continue;
            const QString tete = p + QStringLiteral(" : ");
            ligne(tete, 15, 0);
            QString description = Texte_Ecrivible_FDS(Libelle_Classe_SGH(p));
            if (description.contains(QChar(0xA0))) description = description.left(description.indexOf(QChar(0xA0)));
            // A class without a description keeps its line with the name and colon alone.
            // Otherwise the description is written on that same line, starting where the name
            // ends.
            if (!Trim(description).isEmpty()) {
                Y_Courant_FDS -= 1.2 * th();
                ligne(description, 15 + largeur(tete, QStringLiteral("Arial"), Taille_Police_FDS), 0);
            }
        }
    }
    phrases(c.Texte(QStringLiteral("txtSec2"), 2));
    if (!c.Coche(QStringLiteral("chkSec2_5"))) phrases(c.Texte(QStringLiteral("txtSec2"), 6));

    // This text closes the section, and its label is printed only when there is a text.
    const QString avis = c.Texte(QStringLiteral("txtSec16"), 6);
    if (!avis.isEmpty()) {
        entete(Trim(c.Legende(QStringLiteral("cmdSec16"), 6)), 10);
        ligne(avis, 15, 0);
    }
}
