// Head area of page 1 and the text sections of the data sheet: 1, 2, 4 to 7, 9 to 13.

#include "sds_document/modCreateFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/SGH_Interface.h"
#include "pdf/KelvoPDF.h"
#include "sds_document/ControlesFDS.h"
#include "sds_document/Picto_TMD.h"

namespace {
// Items of a list field: its lines trimmed and joined by Chr(159), cut there again.
QStringList listeChamp(const QString& texte) {
    // The emptiness test uses a join without the 0x178 separator, because separators between blank
    // lines would make a blank text look filled. 0x178 is the Unicode value of character 159 in
    // Windows-1252.
    QStringList pieces;
    if (Trim(Joindre_Lignes(texte, QChar())).isEmpty()) return pieces;
    const QString t = Trim(Joindre_Lignes(texte, QChar(0x178)));
    // Blank pieces are dropped, so lines "H225", "" and "H319" give two items.
    for (QString p : Split_Compact(t, QChar(0x178))) {
        p.remove(QChar(0x178));
        p = Trim(p);
        if (!p.isEmpty()) pieces << p;
    }
    return pieces;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Head area of page 1: signal word, hazard pictograms, transport labels

QStringList CreationFDS::etiquettesRoute() const { return Etiquettes_Route_TMD(c.Texte(QStringLiteral("txtADR"), 5)); }

// For example, with "3" in txtADR(5) and "6.1/3" in txtIMDG(3), only "6.1" is returned.
QStringList CreationFDS::etiquettesMer() const {
    // Sea labels (subsidiary risks) the road labels lack, as the editor shows them.
    return Etiquettes_Mer_Seules_TMD(c.Texte(QStringLiteral("txtADR"), 5), c.Texte(QStringLiteral("txtIMDG"), 3));
}

// Draws up to two bands below Y_Courant_FDS. The signal word and the hazard pictograms share the
// first, so the position moves down 65 once even if both are drawn; the transport labels form the
// second, 50 high. A band with nothing in it takes no height.
void CreationFDS::Tete_Page1() {
    const double W = Largeur_Page_FDS;
    bool dessine = false;

    const QString mot = Trim(c.Texte(QStringLiteral("txtSec2"), 1));
    if (!c.Coche(QStringLiteral("chkSec2_1")) && !mot.isEmpty()) {
        Pdf_FDS.PDFSetTextColor(255);
        int t = 0;
        // The text starts 40 right of the left margin and may be W - X_Gauche_FDS - 60 wide, so it
        // ends at least 20 before the page edge.
        const QString s = ajuster(Joindre_Lignes(mot, QLatin1Char(' ')), Taille_Police_FDS + 10,
                                  QStringLiteral("Arial-Bold"), 2, W - X_Gauche_FDS - 60, t);
        Pdf_FDS.PDFTextOut(s, X_Gauche_FDS + 40, Y_Courant_FDS + 30 + th() / 2);
        Pdf_FDS.PDFSetTextColor(0);
        dessine = true;
    }

    // Hazard pictograms, 60 points wide, 65 apart; the row starts further left when it would
    // pass the right margin.
    if (!c.Coche(QStringLiteral("chkViewPicto_Entete"), 0)) {
        QStringList images;
        // Places 6 to 11 of Pictogrammes are the ones Section2 prints under Regulation 1272/2008;
        // 0 to 5 are the symbols of the older directives. The files are collected before drawing
        // because the start of the row depends on how many there are.
        for (int i = 6; i <= 11; ++i) {
            const QString code = Pictogrammes[size_t(i)];
            if (code.isEmpty()) continue;
            const QString f = Image_JPEG(Fichier_Pictogramme(code));
            if (!f.isEmpty()) images << f;
        }
        // With W = 600, five pictures give min(235, 255) and start at 235; six give min(235, 190)
        // and start at 190.
        double x = std::min(W / 2 - 65, W - 20 - images.size() * 65.0);
        for (const QString& f : images) {
            Pdf_FDS.PDFImage(f, x, Y_Courant_FDS, 60, 60);
            x += 65;
            dessine = true;
        }
    }
    if (dessine) Y_Courant_FDS += 65;
    // Cleared so that the second band is judged by its own pictures and not by the signal word or
    // pictograms above.
    dessine = false;

    // Road labels, then the sea subsidiary-risk labels that are not already among them.
    QStringList images;
    // Ticks 0, 1 and 2 of chkViewPicto_Entete hide the hazard, road and sea pictures in turn.
    // Fichier_Picto_TMD does not test that its file exists, so both loops do.
    if (!c.Coche(QStringLiteral("chkViewPicto_Entete"), 1))
        for (const QString& e : etiquettesRoute()) {
            const QString f = Fichier_Picto_TMD(e);
            if (!f.isEmpty() && Fichier_Existe(f)) images << f;
        }
    if (!c.Coche(QStringLiteral("chkViewPicto_Entete"), 2))
        for (const QString& e : etiquettesMer()) {
            const QString f = Fichier_Picto_TMD(e);
            if (!f.isEmpty() && Fichier_Existe(f)) images << f;
        }
    // The 5 added back is the gap that the last label does not need. With W = 600, six labels
    // start at min(300, 255) = 255 and the last ends at 255 + 5 * 55 + 50 = 580, which is 20
    // before the edge.
    double x = std::min(W / 2, W - 20 - images.size() * 55.0 + 5);
    for (const QString& f : images) {
        Pdf_FDS.PDFImage(f, x, Y_Courant_FDS, 50, 50);
        x += 55;
        dessine = true;
    }
    if (dessine) Y_Courant_FDS += 50;

    const double h = th();
    Ligne_Suivante_FDS(Y_Courant_FDS, h / 2, h);
    // Body font and black text are restored so that what follows does not depend on which bands
    // were drawn.
    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    Pdf_FDS.PDFSetTextColor(0);
}

// ---------------------------------------------------------------------------------------------
// Section 1

void CreationFDS::Section1() {
    // titreSection opens a section and finSection closes it; the section methods keep the two
    // paired on every path. The four sub-headings come from lblSec1(0) to lblSec1(3).
    titreSection(QStringLiteral("SECTION 1 : IDENTIFICATION DE LA SUBSTANCE/DU MÉLANGE ET DE LA SOCIÉTÉ/ENTREPRISE"));
    sousTitre(c.Legende(QStringLiteral("lblSec1"), 0));
    ligne(QStringLiteral("Nom du produit : ") + Nom_Substance_FDS, 15, 0);
    // A field of txtSec1 and its caption in cmdSec1 share one index, here and for fields 6 and 1
    // further down. A blank field loses its whole line, caption included.
    for (int k : {7, 8}) {
        const QString v = Trim(c.Texte(QStringLiteral("txtSec1"), k));
        if (!v.isEmpty()) ligne(c.Legende(QStringLiteral("cmdSec1"), k) + QStringLiteral(" : ") + v, 15, 0);
    }
    // The list gives the printing order, which is not the index order. The tick alone decides
    // whether a line appears, so a ticked entry with an empty field still prints its caption.
    for (int k : {1, 2, 3, 8, 7, 4, 5}) {
        if (!c.Coche(QStringLiteral("chkSec3"), k)) continue;
        QString t = c.Legende(QStringLiteral("chkSec3"), k) + QStringLiteral(" : ");
        // Field 8 is the registration number. When it is blank, a sentence chosen by
        // optREACHAbsences explains its absence; with neither option ticked only the caption is
        // printed.
        if (k == 8 && Trim(c.Texte(QStringLiteral("txtSec3"), 8)).isEmpty()) {  // blanks are no number
            if (c.Coche(QStringLiteral("optREACHAbsences"), 0)) {
                t += QStringLiteral("Aucun numéro d'enregistrement n'est donné pour cette substance puisqu'elle est "
                                    "exemptée des obligations d'enregistrement conformément");
                // The ticks are independent and add to the same sentence in this order, so each
                // fragment has to begin with a blank.
                if (c.Coche(QStringLiteral("chkREACHAbsences"), 0)) t += QStringLiteral(" au titre II de REACH");
                if (c.Coche(QStringLiteral("chkREACHAbsences"), 1))
                    t += QStringLiteral(" aux titres V et VI car c'est une substance valorisée");
                if (c.Coche(QStringLiteral("chkREACHAbsences"), 2))
                    t += QStringLiteral(" aux dispositions de l'article 2, paragraphe 7, point a) et de l'annexe IV de "
                                        "REACH.");
            } else if (c.Coche(QStringLiteral("optREACHAbsences"), 1)) {
                t += QStringLiteral("Aucun numéro d'enregistrement n'est encore donné pour cette substance "
                                    "préenregistrée bénéficiant d'un régime transitoire puisque la période transitoire "
                                    "pour son enregistrement conformément à l'article 23 de REACH n'a pas encore "
                                    "expiré.");
            }
        } else {
            t += Trim(c.Texte(QStringLiteral("txtSec3"), k));
            if (k == 5) t += QStringLiteral(" g/mol");
        }
        ligne(t, 15, 0);
    }
    const QString code = Trim(c.Texte(QStringLiteral("txtSec1"), 6));
    if (!code.isEmpty()) ligne(c.Legende(QStringLiteral("cmdSec1"), 6) + QStringLiteral(" : ") + code, 15, 0);
    if (!c.Texte(QStringLiteral("txtSec1"), 1).isEmpty()) {
        ligne(c.Legende(QStringLiteral("cmdSec1"), 1) + QStringLiteral(" : "), 15, 0);
        ligne(c.Texte(QStringLiteral("txtSec1"), 1), 20, 0);
    }

    demiLigne();
    sousTitre(c.Legende(QStringLiteral("lblSec1"), 1));
    for (int k : {2, 9, 10}) element(QStringLiteral("1"), k, 10);

    demiLigne();
    sousTitre(c.Legende(QStringLiteral("lblSec1"), 2));
    // Field 3 is joined into a single line, whereas field 4 is passed on with its own line breaks.
    ligne(Trim(Joindre_Lignes(c.Texte(QStringLiteral("txtSec1"), 3), QLatin1Char(' '))), 15, 0);
    ligne(c.Texte(QStringLiteral("txtSec1"), 4), 15, 0);

    demiLigne();
    sousTitre(c.Legende(QStringLiteral("lblSec1"), 3));
    ligne(c.Texte(QStringLiteral("txtSec1"), 5), 15, 0);
    finSection();
}

// ---------------------------------------------------------------------------------------------
// Section 2

void CreationFDS::rangeePictogrammes(int premier, bool sgh) {
    // Prints the six places from `premier`: 6 for the regulation's pictograms, 0 for the
    // directives' symbols. A first pass measures the row to decide on a page break, a second draws
    // it; `sgh` changes only the gap left below. Each place i has its caption in txtLabelPicto(i).
    const double W = Largeur_Page_FDS, H = Hauteur_Page_FDS;
    // Caption lines of a place; captions never break the page, so a row goes to the next page
    // when its pictures and its longest caption would not end above the foot.
    auto lignesLegende = [&](int i) {
        // Splitting an empty caption yields one empty string, so a pictogram without a caption
        // still counts as one caption line.
        return Joindre_Lignes(c.Texte(QStringLiteral("txtLabelPicto"), i), QChar(0xA0)).split(QChar(0xA0));
    };
    // The body font must be set before th() and the widths are used, since the captions are drawn
    // in it.
    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    qsizetype lignesMaxi = 0;
    bool rangee = false;
    for (int i = premier; i < premier + 6; ++i)
        if (!Pictogrammes[size_t(i)].isEmpty()) {
            lignesMaxi = std::max(lignesMaxi, lignesLegende(i).size());
            rangee = true;
        }
    // Captions begin 50 below the top of the row, under a picture 40 high. With three caption
    // lines and th() at 10, the row needs 80.
    const double hauteurRangee = 50 + lignesMaxi * th();
    // The heading above goes to the next page with the row (which breaks the page at equality).
    if (rangee) {
        Ecrire_Entetes(hauteurRangee + 0.001);
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    }
    // yRangee is the top of the row being drawn. After each page break it is copied back to
    // Y_Courant_FDS, so both have to stay in step.
    double yRangee = Y_Courant_FDS;
    if (Y_Courant_FDS + hauteurRangee >= H - 20) {
        Ecrire_Titre_Section(Taille_Titre_FDS, 65, yRangee, Titre_Section_Courant, hauteurRangee, false);
        Y_Courant_FDS = yRangee;
    }
    double x = X_Gauche_FDS + 20;
    double yBas = -1;  // lowest caption line of the row
    // Codes whose picture file is missing are skipped here and take up no column.
    for (int i = premier; i < premier + 6; ++i) {
        const QString code = Pictogrammes[size_t(i)];
        if (code.isEmpty()) continue;
        const QString chemin = Fichier_Pictogramme(code);
        if (chemin.isEmpty() || !Fichier_Existe(chemin)) continue;
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        const double h = th();
        const QStringList legendes = lignesLegende(i);
        // A cell is as wide as its longest caption and at least 50, so short captions do not pull
        // the pictures together.
        double largeurCellule = 50;
        for (const QString& l : legendes) largeurCellule = std::max(largeurCellule, largeur(l, QStringLiteral("Arial"), Taille_Police_FDS));
        // A caption wider than the column is cut at the column's width; a cell that would pass
        // the right margin starts a new row below the captions of this one.
        largeurCellule = std::min(largeurCellule, W - 20 - (X_Gauche_FDS + 20));
        // yBas is still -1 until a cell has been drawn, so the first cell never wraps, however
        // wide it is. With W = 600 and X_Gauche_FDS = 30, cells 200 wide stand at 50 and 250; the
        // third would reach 650, past the limit of 580, and wraps.
        if (x + largeurCellule > W - 20 && yBas >= 0) {
            yRangee = yBas + h;
            Y_Courant_FDS = yRangee;
            if (Y_Courant_FDS + hauteurRangee >= H - 20) {
                Ecrire_Titre_Section(Taille_Titre_FDS, 65, yRangee, Titre_Section_Courant, hauteurRangee, false);
                Y_Courant_FDS = yRangee;
            }
            x = X_Gauche_FDS + 20;
        }
        const QString image = Image_JPEG(chemin);
        // Centres the picture over its captions: in a cell 100 wide it starts 30 from the left. If
        // no image could be obtained, the captions are still written.
        if (!image.isEmpty()) Pdf_FDS.PDFImage(image, x + (largeurCellule - 40) / 2, yRangee, 40, 40);
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        double y = yRangee + 50;
        for (const QString& l0 : legendes) {
            // ajuster may settle on a smaller size; t is then used to measure the text, so that
            // the caption is centred at the size it is drawn in.
            int t = Taille_Police_FDS;
            const QString l = ajuster(l0, Taille_Police_FDS, QStringLiteral("Arial"), 0, largeurCellule, t);
            Pdf_FDS.PDFTextOut(l, x + (largeurCellule - largeur(l, QStringLiteral("Arial"), t)) / 2, y);
            yBas = std::max(yBas, y);
            y += h;
        }
        if (legendes.isEmpty()) yBas = std::max(yBas, yRangee + 50);
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        x += largeurCellule;
    }
    // If no cell was drawn, Y_Courant_FDS keeps its value and the next text follows the heading
    // directly.
    if (yBas >= 0) Y_Courant_FDS = yBas + (sgh ? 1.0 : 1.2) * th();
}

void CreationFDS::Section2() {
    // Classification and labelling are each given twice, for Regulation 1272/2008 and for the
    // older directives. The chkSec2_5 tick leaves out both parts on the directives, so its two
    // tests must stay in agreement.
    titreSection(QStringLiteral("SECTION 2 : IDENTIFICATION DES DANGERS"));
    sousTitre(c.Legende(QStringLiteral("lblSec2"), 0));
    // j is the index of the classification field and also selects the texts: 0 goes with the H
    // statements in txtSec2(2), 5 with the R statements in txtSec2(6).
    for (int j : {0, 5}) {
        if (j == 5 && c.Coche(QStringLiteral("chkSec2_5"))) continue;
        entete(j == 0 ? QStringLiteral("Classification conformément au Règlement (UE) n°1272/2008")
                      : QStringLiteral("Classification conformément aux Directives (UE) n°67/548/CEE ou 1999/45/CE"),
               10);
        const QString t = Trim(c.Texte(QStringLiteral("txtSec2"), j));
        ligne(t, 15, 0);
        // The pointer stands wherever section 16 gives full texts: a classification, or
        // statements listed without one.
        if (!Trim(Joindre_Lignes(t, QChar())).isEmpty() || !listeChamp(c.Texte(QStringLiteral("txtSec2"), j == 0 ? 2 : 6)).isEmpty())
            ligne(j == 0 ? QStringLiteral("Pour le texte complet des phrases H-  voir la section 16.")
                         : QStringLiteral("Pour le texte complet des phrases R-  voir la section 16."),
                  25, 0);
    }
    // This heading is fixed text, while its neighbours come from lblSec2(0) and lblSec2(2).
    sousTitre(QStringLiteral("2.2 Éléments d'étiquetage"));
    entete(QStringLiteral("Étiquetage conformément au Règlement (UE) n°1272/2008"), 10);
    entete(QStringLiteral("Pictogrammes de danger : "), 15);
    rangeePictogrammes(6, true);

    const QString mention = c.Legende(QStringLiteral("cmdSec2"), 1) + QStringLiteral(" :    ");
    ligne(mention, 15, 2);
    const QString mot = Trim(c.Texte(QStringLiteral("txtSec2"), 1));
    if (!mot.isEmpty()) {
        // The caption has already moved the position down; going back 1.2 line heights puts the
        // signal word beside it. If the caption is 80 wide, the word starts at indent 95.
        Y_Courant_FDS -= 1.2 * th();
        const double w = largeur(mention, QStringLiteral("Arial"), Taille_Police_FDS);
        ligne(mot, 15 + w, 0);
    }

    entete(c.Legende(QStringLiteral("cmdSec2"), 2) + QStringLiteral(" : "), 15);
    const QStringList h = listeChamp(c.Texte(QStringLiteral("txtSec2"), 2));
    for (const QString& p : h) ligne(QStringLiteral("- ") + p, 20, 0);
    // An empty list is explained only when the matching chkViewHP box is ticked; otherwise the
    // heading stands alone.
    if (h.isEmpty() && c.Coche(QStringLiteral("chkViewHP"), 0)) ligne(QStringLiteral("Substance non concernée"), 20, 0);

    entete(c.Legende(QStringLiteral("cmdSec2"), 3) + QStringLiteral(" : "), 15);
    const QStringList p = listeChamp(c.Texte(QStringLiteral("txtSec2"), 3));
    for (const QString& piece : p) {
        // Pieces beginning with "p" or "P", such as "P210", are listed with a dash; others, such
        // as "Stockage", are written without one and in another style.
        if (piece.startsWith(QLatin1Char('p'), Qt::CaseInsensitive)) ligne(QStringLiteral("- ") + piece, 20, 0);
        else ligne(piece, 20, 1);
    }
    if (p.isEmpty() && c.Coche(QStringLiteral("chkViewHP"), 1)) ligne(QStringLiteral("Substance non concernée"), 20, 0);

    if (!c.Coche(QStringLiteral("chkSec2_5"))) {
        blanc();
        entete(QStringLiteral("Étiquetage conformément aux Directives (UE) n°67/548/CEE ou 1999/45/CE"), 10);
        entete(QStringLiteral("Symbole(s) : "), 15);
        rangeePictogrammes(0, false);
        // Caption and text share the index k. The heading is printed even when the field yields no
        // item.
        for (int k : {6, 7}) {
            entete(c.Legende(QStringLiteral("cmdSec2"), k) + QStringLiteral(" : "), 15);
            for (const QString& piece : listeChamp(c.Texte(QStringLiteral("txtSec2"), k)))
                ligne(QStringLiteral("- ") + piece, 20, 0);
        }
    }
    demiLigne();
    sousTitre(c.Legende(QStringLiteral("lblSec2"), 2));
    for (const QString& piece : listeChamp(c.Texte(QStringLiteral("txtSec2"), 4))) ligne(piece, 15, 0);
    finSection();
}

// ---------------------------------------------------------------------------------------------
// Sections 4 to 7

void CreationFDS::Sections4a7() {
    // One sub-heading and the fields printed under it. Sections 4 to 7 differ only in this data,
    // so the loops below serve all four.
    struct SousSection {
        const char* section;   // "4"..."7"
        const char* source;    // tab control or label array of the heading
        int index;
        // Asks for a blank line before the sub-heading; it is false for the first of each section,
        // which directly follows the title.
        bool blanc;
        std::vector<int> elements;  // negative: text only (-1 - index)
        double retrait = 10;
    };
    // Fields are printed in the order listed, not by index: section 4 begins with field 6. An
    // index removed from a list disappears from the document. Only the first part of section 7
    // replaces the default indent of 10, with 0.
    const std::vector<std::pair<QString, std::vector<SousSection>>> sections = {
        {QStringLiteral("SECTION 4 : PREMIERS SECOURS"),
         {{"4", "sstSec4", 0, false, {6, 0, 1, 2, 3, 7}},
          {"4", "sstSec4", 1, true, {4, 8, 9, 10, 11, 12, 13, 14}},
          {"4", "sstSec4", 2, true, {5, 15}}}},
        {QStringLiteral("SECTION 5 : MESURES DE LUTTE CONTRE L'INCENDIE"),
         {{"5", "lblSec5", 0, false, {0, 1}}, {"5", "lblSec5", 1, true, {2, 3}}, {"5", "lblSec5", 2, true, {4, 5}}}},
        {QStringLiteral("SECTION 6 : MESURES A PRENDRE EN CAS DE DISPERSION ACCIDENTELLE"),
         {{"6", "lblSec6", 0, false, {0, 3}},
          {"6", "lblSec6", 1, true, {-2}},
          {"6", "lblSec6", 2, true, {2, 4, 5}},
          {"6", "lblSec6", 3, true, {-7}}}},
        {QStringLiteral("SECTION 7 : MANIPULATION ET STOCKAGE"),
         {{"7", "lblSec7", 0, false, {0, 3}, 0},
          {"7", "lblSec7", 1, true, {1, 4, 5, 6}},
          {"7", "lblSec7", 2, true, {2, 7}}}},
    };
    for (const auto& [titre, sousSections] : sections) {
        titreSection(titre);
        for (const SousSection& s : sousSections) {
            if (s.blanc) blanc();
            sousTitre(c.Legende(QLatin1String(s.source), s.index));
            for (int e : s.elements) {
                // Subtracting from -1 lets index 0 be marked as well, which a plain minus sign
                // could not do: -1 stands for field 0, -2 for field 1 and -7 for field 6. The
                // indent is not used for these.
                if (e < 0) texteSeul(QLatin1String(s.section), -1 - e);
                else element(QLatin1String(s.section), e, s.retrait);
            }
        }
        finSection();
    }
}

// ---------------------------------------------------------------------------------------------
// Section 9

void CreationFDS::Section9() {
    titreSection(QStringLiteral("SECTION 9 : PROPRIÉTÉS PHYSIQUES ET CHIMIQUES"));
    // Rows 0 to 21 are printed even without a value; 22 and 23 only when filled. The list keeps
    // the field index, so a row's position and its index can differ.
    std::vector<int> lignes;
    for (int i = 0; i <= 21; ++i) lignes.push_back(i);
    for (int i : {22, 23})
        if (!Trim(c.Texte(QStringLiteral("txtSec9"), i)).isEmpty()) lignes.push_back(i);

    Ecrire_Entetes(0);  // the title bar keeps room for the first row itself
    Y_Courant_FDS -= th();
    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    const double hauteur = 2 * th();
    const double largeurRangee = Largeur_Page_FDS - (X_Gauche_FDS + 10) - 20;
    // haut is the top of the current row and takes the place of Y_Courant_FDS inside the loop; the
    // latter is brought up to date only around a long value and after the last row.
    double haut = Y_Courant_FDS;
    for (size_t pos = 0; pos < lignes.size(); ++pos) {
        const int i = lignes[pos];
        Pdf_FDS.PDFSetFill(true);
        // Colours alternate by position, not by field index, so the banding stays regular when row
        // 22 is left out and 23 follows 21.
        Pdf_FDS.PDFSetDrawColor(couleurReglage(pos % 2 == 1 ? 3 : 2));
        Pdf_FDS.PDFSetBorder(1);
        // The filled cell is drawn before the texts, which would otherwise be covered by it.
        Pdf_FDS.PDFCell(QStringLiteral(" "), X_Gauche_FDS + 10, haut, largeurRangee, hauteur);

        Pdf_FDS.PDFSetTextColor(0);
        int t = Taille_Police_FDS;
        // The label is fitted into 60 % of the row, which keeps at least 40 % for the value. Its
        // trailing blank separates the two, and t is kept to measure where the value starts.
        const QString libelle =
            ajuster(Trim(c.Legende(QStringLiteral("fraSec9"), i)) + QLatin1Char(' '), Taille_Police_FDS,
                    QStringLiteral("Arial-Bold"), 2, largeurRangee * 0.6, t);
        Pdf_FDS.PDFTextOut(libelle, X_Gauche_FDS + 10, haut + 1.4 * th());
        const double largeurLibelle = largeur(libelle, QStringLiteral("Arial-Bold"), t);

        // Line breaks become blanks because a row holds a single line of text.
        QString valeur = Joindre_Lignes(Trim(c.Texte(QStringLiteral("txtSec9"), i)), QLatin1Char(' '));
        QString reste;  // a value too long for its row even at the smallest size
        if (valeur.isEmpty()) {
            // Each row owns two options, 2i and 2i + 1: row 3 looks at 6 and 7. The first one
            // ticked wins, and with none ticked the value stays empty.
            for (int o : {2 * i, 2 * i + 1}) {
                if (!c.Coche(QStringLiteral("optSec9"), o)) continue;
                const QString l = c.Legende(QStringLiteral("optSec9"), o);
                valeur = l.compare(QStringLiteral("non disponible"), Qt::CaseInsensitive) == 0  ? QStringLiteral("N.D.")
                         : l.compare(QStringLiteral("non pertinent"), Qt::CaseInsensitive) == 0 ? QStringLiteral("S.O.")
                                                                                                 : l;
                break;
            }
            Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        } else {
            int taille = Taille_Police_FDS;
            const double place = largeurRangee - largeurLibelle;
            while (taille > 4 && largeur(valeur, QStringLiteral("Arial"), taille) > place) --taille;
            // The size goes down one at a time and stops at 4, so the width is tested again to
            // tell a value that fits from one that is still too wide.
            if (largeur(valeur, QStringLiteral("Arial"), taille) > place) {
                reste = valeur;
                valeur.clear();
            }
            Pdf_FDS.PDFSetFont(0, taille, 0, 0);
        }
        if (!valeur.isEmpty()) Pdf_FDS.PDFTextOut(valeur, X_Gauche_FDS + 10 + largeurLibelle, haut + 1.4 * th());
        // The value may have been written smaller; the body font is restored before the positions
        // below are worked out with th().
        Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
        if (!reste.isEmpty()) {
            // Written in full under its row, as running text that breaks the page itself; the
            // next row follows the text.
            Y_Courant_FDS = haut + hauteur + th();
            ligne(reste, 15, 0);
            // After a long value in the last row the position is already below its text, so the
            // section is closed here instead of by the step after the loop, which counts from the
            // top of a row.
            if (pos + 1 == lignes.size()) {
                finSection();
                return;
            }
            // Goes from the text position back to the top of a row, with the same shift of one
            // th() as before the loop.
            haut = Y_Courant_FDS - th();
            if (haut + hauteur >= Hauteur_Page_FDS - 20)
                Ecrire_Titre_Section(Taille_Titre_FDS, 65, haut, Titre_Section_Courant, hauteur, false);
            continue;
        }
        // The last row makes no step, so that haut is still its top when the loop ends.
        if (pos + 1 < lignes.size()) Ligne_Suivante_FDS(haut, hauteur / 2 * 1.66, hauteur);
    }
    // Two line heights for the row itself and one of space: with th() at 10 and haut at 500, the
    // row ends at 520 and the position becomes 530.
    Y_Courant_FDS = haut + 3 * th();
    finSection();
}

// ---------------------------------------------------------------------------------------------
// Sections 10 to 13

void CreationFDS::Sections10a13() {
    titreSection(QStringLiteral("SECTION 10 : STABILITÉ ET RÉACTIVITÉ"));
    for (int i = 0; i <= 5; ++i) {
        // The blank line goes between the parts here, whereas section 12 puts one after each part,
        // the last included.
        if (i > 0) blanc();
        sousTitre(c.Legende(QStringLiteral("lblSec10"), i));
        texteSeul(QStringLiteral("10"), i);
    }
    finSection();

    titreSection(QStringLiteral("SECTION 11 : INFORMATIONS TOXICOLOGIQUES"));
    sousTitre(c.Legende(QStringLiteral("sstSec11"), 0));
    // Without a number, Trim takes off the blank left after the colon.
    ligne(Trim(QStringLiteral("N° RTECS : ") + Numero_RTECS_FDS), 5, 2);
    for (int i = 0; i <= 11; ++i) element(QStringLiteral("11"), i);
    finSection();

    titreSection(QStringLiteral("SECTION 12 : INFORMATIONS ÉCOLOGIQUES"));
    for (int i = 0; i <= 5; ++i) {
        sousTitre(c.Legende(QStringLiteral("lblSec12"), i));
        texteSeul(QStringLiteral("12"), i);
        blanc();
    }
    finSection();

    titreSection(QStringLiteral("SECTION 13 : CONSIDÉRATIONS RELATIVES A L'ÉLIMINATION"));
    sousTitre(c.Legende(QStringLiteral("lblSec13"), 0));
    const QStringList codes = c.Elements(QStringLiteral("lstCEDsel"));
    // The heading is tied to the list, so that it does not stand without a code below it.
    if (!codes.isEmpty()) {
        entete(QStringLiteral("Code européen des déchets (CED) : "), 10);
        for (const QString& code : codes) ligne(code, 15, 0);
    }
    // The three further fields of 13.1 follow as element blocks: nothing typed is dropped.
    for (int k = 0; k <= 3; ++k) element(QStringLiteral("13"), k);
    finSection();
}
