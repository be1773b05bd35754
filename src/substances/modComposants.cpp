/*
 * Prepares the component grids of the label's main window and of the safety data sheet editor,
 * fills their rows from the substance table, and writes the main window's rows to the document. A
 * grid's current row and column are working state that many functions here move and put back, and
 * look-ups write to the current row of both grids while the editor is open. Row data ties a row to
 * its section in the document: it holds the section number plus one, or 0 for none. Saving reads
 * the old sections, deletes them, writes the named rows again from number 0, and then updates the
 * row data. Notes are shown in cells as numbers but stored as texts, so a change to the notes list
 * renumbers the cells and saves the components.
 */
#include "substances/modComposants.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "platform/unites.h"
#include "sds_editor/frmFDS.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <map>

QString Type_Composant;

// The order is the order of the grid's columns: key number c is written from column c. The same
// list also decides which keys of a section belong to the grid, since Enregistrer_Composants
// carries over the others unchanged. A key added or moved here must move with its column.
const std::array<QString, 13>& Cles_Composant() {
    static const std::array<QString, 13> cles = {
        QStringLiteral("Note"),  QStringLiteral("Type"),  QStringLiteral("Denomination"), QStringLiteral("CAS"),
        QStringLiteral("CE"),    QStringLiteral("INDEX"), QStringLiteral("REACH"),        QStringLiteral("%min"),
        QStringLiteral("%max"),  QStringLiteral("ClasseSGH"), QStringLiteral("Danger1"),  QStringLiteral("Danger2"),
        QStringLiteral("Danger3")};
    return cles;
}

// One share per column, in the same order as the keys. They add up to 1, so columns that all get
// their share fill the width exactly; the excess worked out in Preparer_Grilles_Composants rests
// on that sum.
const std::vector<double>& Parts_Colonnes_Composants() {
    static const std::vector<double> parts = {0.04, 0.04, 0.142, 0.07, 0.07, 0.08, 0.14, 0.03, 0.03, 0.1, 0.086, 0.086, 0.086};
    return parts;
}

namespace {
// The narrowest width (pixels) at which a title, wrapped at its blanks, takes at most
// `lignes` lines in the grid's font, with the cell's margins.
int Largeur_Titre(const QFontMetrics& fm, const QString& titre, int lignes) {
    const QStringList mots = titre.split(u' ', Qt::SkipEmptyParts);
    // The search starts at the widest word, because no narrower width could hold it. It ends for
    // any `lignes` of 1 or more, since a wide enough line takes all the words; an empty title
    // counts as one line and gives just the margins.
    int large = 0;
    for (const QString& m : mots) large = std::max(large, fm.horizontalAdvance(m));
    const int marges = 2 * fm.horizontalAdvance(u' ') + 6;
    for (int w = large;; w += 2) {
        int n = 1, ligne = 0;
        for (const QString& m : mots) {
            const int l = fm.horizontalAdvance(m);
            // A blank is counted only between two words. The first word of a line is placed
            // without a test, so a line is never left empty.
            if (ligne > 0 && ligne + fm.horizontalAdvance(u' ') + l > w) {
                ++n;
                ligne = l;
            } else {
                ligne += (ligne > 0 ? fm.horizontalAdvance(u' ') : 0) + l;
            }
        }
        if (n <= lignes) return w + marges;
    }
}
}  // namespace

// Sets up the header grid `e` and the data grid `g` with the same 13 column widths, so that titles
// stand over their values. Widths are in twips, and `minimums` may be shorter than 13 or empty: a
// missing entry counts as 0. Both grids are emptied, and `g` is left with one blank row that has
// no section in the document.
void Preparer_Grilles_Composants(Grille& e, Grille& g, double largeur, const std::vector<double>& minimums) {
    frmKordavin* f = frmKordavin::instance();
    e.setRows(3);
    e.setFixedRows(2);
    e.setCols(13);
    e.setFixedCols(0);
    e.Clear();
    // With no main window or no list, the index falls back to 0 and the title reads "N° CE".
    const int numeroCE = f && f->cboNumCE ? f->cboNumCE->currentIndex() : 0;
    const QString ce = numeroCE == 1 ? QStringLiteral("EINECS") : numeroCE == 2 ? QStringLiteral("ELINCS") : QStringLiteral("CE");
    // A title set by the user in the settings wins; an empty or absent one gives way to the
    // default.
    auto titre = [](int ligne, int colonne, const QString& defaut) {
        const QString v = LireINI(Fichier_INI, ConfigUtilisateur::Composants, ConfigUtilisateur::CleEntete(ligne, colonne));
        return v.isEmpty() ? defaut : v;
    };
    const QStringList ligne0 = {QStringLiteral("Notes"), QStringLiteral("Type"), QStringLiteral("Dénomination"), QStringLiteral("N° CAS"),
                                QStringLiteral("N° ") + ce, QStringLiteral("N° INDEX"), QStringLiteral("N° REACH"), QStringLiteral("%"),
                                QStringLiteral("%"), QStringLiteral("Classification CLP")};
    const QString presentant = titre(0, 13, ConfigUtilisateur::EnteteDefaut013);
    const QStringList defauts1 = {ConfigUtilisateur::EnteteDefaut110, ConfigUtilisateur::EnteteDefaut111, ConfigUtilisateur::EnteteDefaut112};
    for (int c = 0; c < 13; ++c) {
        const QString t0 = c < 10 ? ligne0[c] : presentant;
        // The lower title starts as a copy of the upper one. Equal texts in both rows mark a title
        // that spans them, which the width calculation below tests with t0 == t1; only columns 7,
        // 8 and 10 to 12 are given a lower title of their own.
        QString t1 = t0;
        if (c == 7) t1 = QStringLiteral("mini");
        if (c == 8) t1 = QStringLiteral("maxi");
        if (c >= 10) t1 = titre(1, c, defauts1[c - 10]);
        e.setTextMatrix(0, c, t0);
        e.setTextMatrix(1, c, t1);
        for (int r = 0; r < 3; ++r) {
            e.setRow(r);
            e.setCol(c);
            e.setCellAlignment(4);
        }
    }
    e.setRowHeight(1, 540);
    // The third row is there because the header has two fixed rows out of three; at height 0 it
    // does not show.
    e.setRowHeight(2, 0);
    e.MergeCells = true;
    // Comes after the loop because merging works on titles already in place.
    e.Fusionner_Titres(2);
    g.setRows(1);
    g.setCols(13);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.Clear();
    // 0 means that the row comes from no section; section 0 would be 1.
    g.setRowData(0, 0);
    for (int c = 0; c < 13; ++c) {
        g.setRow(0);
        g.setCol(c);
        g.setCellAlignment(c == 2 ? 1 : 4);
    }
    g.setRowHeight(0, 240);
    // Each column takes its share of the width, but never less than its titles need (the
    // second title row holds two lines, a title over both rows three, one over several
    // columns is shared) nor than `minimums`; what the wider columns have beyond their need
    // pays for it.
    const std::vector<double>& parts = Parts_Colonnes_Composants();
    const QFontMetrics fm(e.font());
    std::vector<double> besoin(13), colonnes(13);
    for (int c = 0; c < 13; ++c) {
        const QString t0 = e.TextMatrix(0, c), t1 = e.TextMatrix(1, c);
        // An upper title equal to its neighbour's is shared, as with "%" over columns 7 and 8. Its
        // width is then not demanded of a single column, and only the lower title counts.
        const bool partage = (c > 0 && e.TextMatrix(0, c - 1) == t0) || (c < 12 && e.TextMatrix(0, c + 1) == t0);
        int pixels = t0 == t1 ? Largeur_Titre(fm, t0, 3) : Largeur_Titre(fm, t1, 2);
        if (!partage && t0 != t1) pixels = std::max(pixels, Largeur_Titre(fm, t0, 1));
        besoin[size_t(c)] = std::max(PixelsEnTwips(pixels), c < int(minimums.size()) ? minimums[size_t(c)] : 0.0);
        colonnes[size_t(c)] = std::max(largeur * parts[size_t(c)], besoin[size_t(c)]);
    }
    // `exces` is how far the columns overrun the width, and `marge` is the total that columns
    // wider than their need could give up.
    double exces = -largeur, marge = 0;
    for (int c = 0; c < 13; ++c) {
        exces += colonnes[size_t(c)];
        marge += std::max(0.0, largeur * parts[size_t(c)] - besoin[size_t(c)]);
    }
    if (exces > 0 && marge > 0)
        for (int c = 0; c < 13; ++c) {
            // Each column gives in proportion to its spare width. With an excess of 300 and a
            // total margin of 1200, a column with 400 to spare gives 300 * 400 / 1200 = 100. The
            // min stops a column at its need when the excess is larger than the margin, and the
            // grid is then wider than asked.
            const double libre = std::max(0.0, largeur * parts[size_t(c)] - besoin[size_t(c)]);
            colonnes[size_t(c)] -= std::min(libre, exces * libre / marge);
        }
    for (int c = 0; c < 13; ++c) {
        e.setColWidth(c, colonnes[size_t(c)]);
        g.setColWidth(c, colonnes[size_t(c)]);
    }
    e.setRow(0);
    e.setCol(0);
    e.clearSelection();
    g.clearSelection();
    Cases_Vides_Composant(g, 0);
    g.setRow(0);
    g.setCol(0);
}

// Needs the main window with its grids, tick boxes and notes list already built, as it uses them
// without a test. The widths must be set before Placer_Cases_Composants, which places boxes that
// stand above the columns.
void Init_Grille_Composants() {
    frmKordavin* f = frmKordavin::instance();
    // The tab control's width less its margins and the width of the add button, in twips.
    const double onglets = std::max(PixelsEnTwips(f->sstKordavin->width()), 14055.0);
    // The four "A afficher" boxes stand above columns 2 to 5: those are at least as wide.
    std::vector<double> minimums(13, 0.0);
    for (size_t k = 0; k < 4; ++k) minimums[k + 2] = PixelsEnTwips(f->chkViewComposants[k]->sizeHint().width());
    Preparer_Grilles_Composants(*f->fgdEntete, *f->fgdComposants, onglets - 360 - PixelsEnTwips(f->cmdADD->sizeHint().width()), minimums);
    // The header shows its title rows whole, whatever the font makes of their height.
    Grille& e = *f->fgdEntete;
    // Counts the frame at top and bottom and the fixed rows, so the hidden third row adds nothing.
    // It comes after the grid has been prepared because that sets the row heights.
    int titres = 2 * e.frameWidth();
    for (int r = 0; r < e.FixedRows(); ++r) titres += e.rowHeight(r);
    e.setFixedHeight(titres);
    f->Placer_Cases_Composants();
    f->sstKordavin->setCurrentIndex(0);
    Charger_Notes_Composants(*f->lstNotesComposants);
}

// Puts an unticked box in the last three columns of row `r`. Cell font and alignment apply to the
// current cell, so the cursor is moved there and then put back, which lets callers use this in the
// middle of their own work on another cell.
void Cases_Vides_Composant(Grille& g, int r) {
    const int ligne = g.Row(), colonne = g.Col();
    g.setRow(r);
    for (int c = g.Cols() - 3; c < g.Cols(); ++c) {
        g.setCol(c);
        g.setCellFontName(QStringLiteral("Wingdings"));
        g.setCellFontSize(12);
        g.setCellAlignment(4);
        g.setText(QStringLiteral("q"));
    }
    g.setRow(ligne);
    g.setCol(colonne);
}

// Adds a row at the end without moving the user's current cell. The new row gets row data 0, so
// the next save finds no old section whose extra keys or notes it should take over.
void Ajouter_Ligne_Composant(Grille& g) {
    const int r = g.Rows();
    g.setRows(r + 1);
    const int ligne = g.Row(), colonne = g.Col();
    g.setRow(r);
    for (int c = 0; c <= g.Cols() - 3; ++c) {
        g.setCol(c);
        g.setCellAlignment(4);
    }
    g.setRow(ligne);
    g.setCol(colonne);
    // Must follow the alignment loop: this call sets up the last three columns in full, font and
    // mark included.
    Cases_Vides_Composant(g, r);
    g.setRowHeight(r, 240);
    g.setRowData(r, 0);
}

// Keeps at least one row in the grid. While there are several, row `r` is removed if it exists;
// the last one is emptied instead, whatever `r` is, and returned to the state of a new row. The
// document is not touched here: a save must follow.
void Retirer_Ligne_Composant(Grille& g, int r, QWidget& forme) {
    if (g.Rows() > 1) {
        if (r >= 0 && r < g.Rows()) g.RemoveItem(r);
        return;
    }
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(0, c, QString());
    Cases_Vides_Composant(g, 0);
    if (QLabel* l = forme.findChild<QLabel*>(QStringLiteral("lblWordWrap"))) l->setText(QString());
    g.setRowHeight(0, 240);
    // Cuts the tie with the old section, so that a component typed in this row does not inherit
    // its exposure limits or retained notes.
    g.setRowData(0, 0);
}

// ------------------------------------------------------------------------------ ticks

namespace {
const QString kCoche = QStringLiteral("þ");
const QString kVide = QStringLiteral("q");
const QString kTitreRecherche = QStringLiteral("Kordavin - Recherche d'une substance");
const QString kTitreNotes = QStringLiteral("Kordavin - Notes des composants");

void Marquer_Modifiee() {
    if (frmKordavin* f = frmKordavin::instance()) f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
}

// `forme` may be the measuring label itself or a window that contains it. The result is null when
// there is neither, and Hauteur_Texte then uses the font of `forme`.
QLabel* Etiquette_Mesure(QWidget& forme) {
    if (auto* l = qobject_cast<QLabel*>(&forme); l && l->objectName() == QLatin1String("lblWordWrap")) return l;
    return forme.findChild<QLabel*>(QStringLiteral("lblWordWrap"));
}

// Height in twips of a text wrapped at a width in twips, as the hidden label shows it.
double Hauteur_Texte(QWidget& forme, double largeur, const QString& texte) {
    QLabel* l = Etiquette_Mesure(forme);
    const QFontMetrics fm = l ? l->fontMetrics() : forme.fontMetrics();
    // At least one pixel, so that a very narrow or negative width still gives a usable rectangle.
    const int px = std::max(1, int(TwipsEnPixels(largeur)));
    if (l) l->setText(texte);
    // The rectangle is tall enough not to limit the wrapped text. An empty text is measured as one
    // blank, which gives an empty cell the height of a line instead of 0.
    const QRect r = fm.boundingRect(QRect(0, 0, px, 1000000), Qt::TextWordWrap, texte.isEmpty() ? QStringLiteral(" ") : texte);
    return PixelsEnTwips(r.height());
}

// The row's height after the name: the name wrapped in the width of the current cell.
void Hauteur_Selon_Texte(QWidget& forme, Grille& g, const QString& texte) {
    g.setRowHeight(g.Row(), Hauteur_Texte(forme, g.CellWidth(), texte) + 45);
}

// Leaves the current row on `ligne` but puts the column back. A caller that had moved the column
// itself must restore its own starting column afterwards.
void Ecrire_Cellule(Grille& g, int ligne, int colonne, const QString& texte, int alignement) {
    const int ancienne = g.Col();
    g.setRow(ligne);
    g.setCol(colonne);
    g.setText(texte);
    g.setCellAlignment(alignement);
    g.setCol(ancienne);
}

// Values of a substance record by key name; "" when missing.
QString Valeur(const EnregistrementSubstance& e, const QString& cle) {
    const int k = Place_Cle_Table(cle);
    return k < 0 ? QString() : e.valeurs[size_t(k)];
}

// One grid and its form, the main window's first, then the editor's while it is open.
struct GrilleForme {
    Grille* g;
    QWidget* forme;
};
std::vector<GrilleForme> Grilles_Composants() {
    std::vector<GrilleForme> v;
    frmKordavin* f = frmKordavin::instance();
    if (f) v.push_back({f->fgdComposants, f});
    if (Grille* m = Grille_Composants_FDS()) v.push_back({m, frmFDS::instance()});
    return v;
}
}  // namespace

// Anything but the unticked mark becomes unticked, so an empty cell first turns into an empty box
// and is ticked at the next call. The window title then shows the document as modified.
void Cocher_Cellule(Grille& g, int ligne, int colonne) {
    g.setTextMatrix(ligne, colonne, g.TextMatrix(ligne, colonne) == kVide ? kCoche : kVide);
    Marquer_Modifiee();
}

// Null unless the editor's menu entry is checked and its window exists. Grilles_Composants relies
// on this to add the editor's grid only while it is open.
Grille* Grille_Composants_FDS() {
    frmKordavin* f = frmKordavin::instance();
    if (!f || !f->Mnu_FDS || !f->Mnu_FDS->isChecked()) return nullptr;
    frmFDS* e = frmFDS::instance();
    return e ? e->fgdComposants : nullptr;
}

// ------------------------------------------------------------------------------ row height

double Ajuster_Hauteur_Ligne(QWidget& forme, Grille& g, int ligne, int colonne, int premiere) {
    double hauteur = 0;
    const int ancienne = g.Row();
    for (int c = std::max(0, premiere); c < g.Cols(); ++c) {
        QString t = Trim(g.TextMatrix(ligne, c));
        t = Trim(t.remove(u'\r').remove(u'\n'));
        hauteur = std::max(hauteur, Hauteur_Texte(forme, g.ColWidth(c) - 60, t) + 45);
    }
    g.setRow(ancienne);
    g.setCol(colonne);
    return hauteur;
}

// ------------------------------------------------------------------------------ look-ups

void Remplir_Composant_Base() {
    frmKordavin* f = frmKordavin::instance();
    if (!f) return;
    Grille* principale = f->fgdComposants;
    const QString nom = principale->TextMatrix(principale->Row(), 2);
    const EnregistrementSubstance* trouve = nullptr;
    // Declared outside the block because `trouve` points into its records until the safe copy is
    // made.
    LectureTable table;
    if (!Trim(nom).isEmpty()) {
        table = Lire_Table(Fichier_Table_Substances());
        // A name the table holds more than once (a hand edit, a table from another machine)
        // whose records give other numbers or classes: none is taken for the others.
        int fois = 0;
        bool differents = false;
        for (const EnregistrementSubstance& e : table.contenu.enregistrements) {
            if (e.nom.compare(Trim(nom), Qt::CaseInsensitive) != 0) continue;
            ++fois;
            if (!trouve) {
                trouve = &e;
                continue;
            }
            // The first record of the name is the reference for the later ones. If these four
            // values agree, the duplicates do no harm and the first record is used; one difference
            // is enough to refuse them all.
            for (const char* cle : {"CAS", "EINECS", "CE", "ClasseSGH"})
                differents = differents || Valeur(e, QLatin1String(cle)) != Valeur(*trouve, QLatin1String(cle));
        }
        // A record of that name whose header damage touched is never taken: said damaged, and
        // a sound record of the same name is not taken for it either.
        for (const EnteteAbime& a : table.contenu.entetesAbimes) {
            if (a.nom.compare(Trim(nom), Qt::CaseInsensitive) != 0) continue;
            QString m = Message_Fiche_Abimee(a.nom);
            if (trouve)
                m += QStringLiteral("\r\nUne autre fiche de ce nom est lisible, mais rien n'a été recopié dans la ligne du composant : "
                                    "saisissez ses numéros, ou cherchez-le par son n° CAS.");
            MsgBox(m, vbExclamation, kTitreRecherche);
            trouve = nullptr;
            // Cleared so that the user gets the message about damage alone, not a second one about
            // differing duplicates.
            differents = false;
            break;
        }
        if (differents) {
            trouve = nullptr;
            // The count is put in before the pieces are joined, so a "%1" inside the substance's
            // name stays as it is.
            MsgBox(QStringLiteral("La substance « ") + Trim(nom) + QStringLiteral(" » figure %1 fois dans le fichier ").arg(fois) +
                       kNomTableSubstances + QStringLiteral(", avec des numéros ou des classes qui diffèrent : rien n'a été recopié ") +
                       QStringLiteral("dans la ligne du composant.") + QStringLiteral("\r\n") +
                       QStringLiteral("Saisissez ses numéros, ou cherchez-le par son n° CAS."),
                   vbInformation, kTitreRecherche);
        }
    }
    // A damaged record: its doubtful values are named and none is copied.
    EnregistrementSubstance sure;
    if (trouve) {
        if (const QString a = Texte_Fiche_Douteuse(trouve->nom, trouve->degats); !a.isEmpty())
            MsgBox(a, vbExclamation, kTitreRecherche);
        // The copy keeps the name but takes the values from Valeurs_Sures, and `trouve` then
        // points to it. The writes below can thus use one pointer for sound and damaged records
        // alike.
        sure = *trouve;
        sure.valeurs = Valeurs_Sures(*trouve);
        trouve = &sure;
    }
    for (const GrilleForme& gf : Grilles_Composants()) {
        Grille& g = *gf.g;
        const int r = g.Row();
        const int colonne = g.Col();
        g.setCol(2);
        Hauteur_Selon_Texte(*gf.forme, g, nom);
        g.setCol(colonne);
        if (!trouve) continue;
        // These are the table's keys, not the document's. The table's EINECS goes to column 4,
        // which is saved under "CE", and its CE goes to column 5, which is saved under "INDEX". An
        // empty value is not written, so a number typed by the user stays.
        const QString cles[3] = {QStringLiteral("CAS"), QStringLiteral("EINECS"), QStringLiteral("CE")};
        for (int k = 0; k < 3; ++k) {
            const QString v = Valeur(*trouve, cles[k]);
            if (!v.isEmpty()) Ecrire_Cellule(g, r, 3 + k, v, 4);
        }
        const QString classe = Valeur(*trouve, QStringLiteral("ClasseSGH"));
        if (!classe.isEmpty()) {
            g.setCol(9);
            Hauteur_Selon_Texte(*gf.forme, g, classe);
            Ecrire_Cellule(g, r, 9, classe, 4);
            // Needed although Ecrire_Cellule restores the column: what it restores here is column
            // 9, selected for the height measurement, and not the user's column.
            g.setCol(colonne);
        }
    }
}

// Offers the substances with that number one after another until the user accepts one, which then
// fills the current row of each open grid. `cle` names the table key to search. An empty number or
// an absent table ends the search without a message.
void Recherche_Composant(const QString& numero, const QString& cle) {
    const QString n = Trim(numero);
    if (n.isEmpty() || Table_Substances_Absente()) return;
    QString texte;
    if (!Texte_Table_Recherche(texte, kTitreRecherche)) return;
    // The candidates in file order, as the main window's look-up by number offers them; a
    // record never offered (its header damaged, the number a doubtful value of it) is said
    // damaged, and then the number is not said absent.
    qsizetype depart = 0;
    std::vector<SubstanceTrouvee> douteuses;
    bool ditAbimee = false;
    // A substance of that number was offered (and declined).
    bool offertes = false;
    // Reports the doubtful records gathered by the last search step, then empties the list so that
    // each is told once. `ditAbimee` keeps the fact that something was reported after the list is
    // gone.
    auto direDouteuses = [&] {
        for (const SubstanceTrouvee& d : douteuses)
            MsgBox(Message_Numero_Douteux(n, d.place.nom, d.enregistrement.degats, Place_Cle_Table(Trim(cle))), vbExclamation,
                   kTitreRecherche);
        ditAbimee = ditAbimee || !douteuses.empty();
        douteuses.clear();
    };
    while (const std::optional<SubstanceTrouvee> fiche = Substance_Par_Numero(texte, cle, n, depart, &douteuses)) {
        direDouteuses();
        const PlaceSection& place = fiche->place;
        if (place.abimee) {
            MsgBox(Message_Fiche_Abimee(place.nom), vbExclamation, kTitreRecherche);
            ditAbimee = true;
            continue;
        }
        // A damaged record's doubtful values are named before the question and never copied.
        offertes = true;
        if (MsgBox(Question_Fiche(*fiche, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : ") +
                                              QStringLiteral("\r\n") + place.nom),
                   vbInformation + vbYesNo, kTitreRecherche) != vbYes)
            continue;
        const EnregistrementSubstance e = fiche->sure().enregistrement;
        for (const GrilleForme& gf : Grilles_Composants()) {
            Grille& g = *gf.g;
            const int r = g.Row();
            const int colonne = g.Col();
            g.setRowHeight(r, Ajuster_Hauteur_Ligne(*gf.forme, g, r, colonne));
            Ecrire_Cellule(g, r, 2, e.nom, 1);
            const QString cles[3] = {QStringLiteral("CAS"), QStringLiteral("EINECS"), QStringLiteral("CE")};
            for (int k = 0; k < 3; ++k) {
                const QString v = Valeur(e, cles[k]);
                if (!v.isEmpty()) Ecrire_Cellule(g, r, 3 + k, v, 4);
            }
            // Unlike the numbers, the class is written even when empty, so that the class of a
            // former substance does not stay beside the new name.
            Ecrire_Cellule(g, r, 9, Valeur(e, QStringLiteral("ClasseSGH")), 4);
            // Measured after the writes, as the new name and class may wrap onto more lines than
            // the old ones.
            g.setRowHeight(r, Ajuster_Hauteur_Ligne(*gf.forme, g, r, colonne));
        }
        return;
    }
    // The last search step can add doubtful records and still return nothing, so they have to be
    // told after the loop too.
    direDouteuses();
    if (ditAbimee) return;
    if (!offertes) {
        MsgBox(QStringLiteral("La substance ayant le n° ") + n + QStringLiteral(" n'est pas présente dans la base de données."), vbInformation,
               kTitreRecherche);
        return;
    }
    // Every substance of that number declined: the table holds it, the component keeps the name
    // the user gave it.
    QString nom;
    if (frmKordavin* f = frmKordavin::instance()) nom = Trim(f->fgdComposants->TextMatrix(f->fgdComposants->Row(), 2));
    MsgBox(QStringLiteral("Aucune des substances ayant le n° ") + n + QStringLiteral(" n'a été retenue : ") +
               (nom.isEmpty() ? QStringLiteral("le composant reste sans nom.")
                              : QStringLiteral("le composant garde le nom saisi « ") + nom + QStringLiteral(" ».")),
           vbInformation, kTitreRecherche);
}

namespace {
// The text told last in each number cell of the main window's grid, kept on the cell: a
// text is told once there, and the mark follows its row.
constexpr int kRoleNumeroSignale = Qt::UserRole + 41;
}  // namespace

// Checks a number when its cell is left: columns 3, 4 and 5 map to the keys by colonne - 3, and
// other columns are ignored. A number that raises no message starts the look-up; a faulty one is
// reported. Without a cell to hold the mark, the report comes at each call.
void Quitter_Cellule_Numero(int ligne, int colonne, const QString& texte) {
    static const QString cles[3] = {QStringLiteral("CAS"), QStringLiteral("EINECS"), QStringLiteral("CE")};
    if (colonne < 3 || colonne > 5) return;
    const QString n = Trim(texte);
    frmKordavin* f = frmKordavin::instance();
    QTableWidgetItem* cellule = f && ligne >= 0 && ligne < f->fgdComposants->Rows() ? f->fgdComposants->item(ligne, colonne) : nullptr;
    const QString& cle = cles[colonne - 3];
    const QString message = Message_Numero_Cellule(n, cle);
    if (message.isEmpty()) {
        // Forgets the text told before, so the same faulty number is reported again if it is typed
        // after a good one.
        if (cellule) cellule->setData(kRoleNumeroSignale, QVariant());
        if (!n.isEmpty()) Recherche_Composant(n, cle);
        return;
    }
    if (cellule && cellule->data(kRoleNumeroSignale).toString() == n) return;
    // Set before the message opens, so a call made while it is on screen finds the text already
    // told.
    if (cellule) cellule->setData(kRoleNumeroSignale, n);
    MsgBox(message, vbOKOnly + vbInformation, QStringLiteral("Kordavin - Erreur sur saisie"));
}

// ------------------------------------------------------------------------------ records

namespace {
// The whole name must match, in upper or lower case: "Composant12" gives 12, while "Composants" or
// "Composant" without digits is not taken as a component.
const QRegularExpression& Motif_Section_Composant() {
    static const QRegularExpression m(QStringLiteral("^Composant(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    return m;
}
}  // namespace

// Finds rows that hold a value but no name. Enregistrer_Composants leaves out rows without a name,
// so these are the rows whose entries would not reach the document. A ticked box counts as a
// value, and a wholly blank row is not listed.
QList<int> Lignes_Composants_Sans_Nom(const Grille& g) {
    QList<int> lignes;
    for (int r = 0; r < g.Rows(); ++r) {
        if (!Trim(g.TextMatrix(r, 2)).isEmpty()) continue;
        bool valeur = false;
        for (int c = 0; c < 13 && !valeur; ++c) {
            if (c == 2) continue;
            const QString v = Trim(g.TextMatrix(r, c));
            // An unticked mark ("q" in Wingdings) is no value.
            valeur = !v.isEmpty() && !(c >= 10 && v == QStringLiteral("q"));
        }
        if (valeur) lignes << r;
    }
    return lignes;
}

// Replaces all component sections of the document with the named rows of the main window's grid.
// Unnamed rows take no number: with rows A, blank and B, A becomes section 0 and B section 1, and
// the row data become 1, 0 and 2. It returns false when the window is missing or a write fails,
// and then leaves the row data and retained notes as they were.
bool Enregistrer_Composants() {
    frmKordavin* f = frmKordavin::instance();
    if (!f) return false;
    Grille* g = f->fgdComposants;
    const QString doc = Chemin_Document_Etiquette();
    const std::vector<NoteComposant> notes = Lire_Notes_Composants();
    const std::array<QString, 13>& cles = Cles_Composant();

    // The keys of the present sections that are not record keys (exposure limits), by section.
    std::map<int, std::vector<std::pair<QString, QString>>> autres;
    // The note texts the grid cannot show as numbers (Notes_Hors_Liste_Retenues), by the row's
    // section; they follow their row to its new section.
    std::map<int, QStringList> notesHorsListe;
    QStringList anciennes;
    for (const QString& s : IniFile::sections(doc)) {
        const QRegularExpressionMatch m = Motif_Section_Composant().match(s.trimmed());
        if (!m.hasMatch()) continue;
        anciennes << s;
        bool ok = false;
        const int k = m.captured(1).toInt(&ok);
        // If two sections carry the same number, such as "Composant1" and "Composant01", the first
        // one met supplies the extra keys.
        if (!ok || autres.count(k)) continue;
        auto& v = autres[k];
        // A named pair, not a structured binding: clang 14 (the fuzz build) cannot capture one.
        for (const auto& entree : IniFile::entrees(doc, s)) {
            const QString& cle = entree.first;
            if (std::none_of(cles.begin(), cles.end(), [&](const QString& c) { return c.compare(cle, Qt::CaseInsensitive) == 0; }))
                v.emplace_back(cle, entree.second);
        }
    }

    IniFile::Lot lot(doc);
    bool ok = true;
    // The old sections go first because rows may have moved or disappeared; a section left from a
    // longer list would otherwise come back as a component. Their extra keys are already held in
    // `autres`. From here on the first failure stops the remaining deletes and writes.
    for (const QString& s : anciennes) ok = ok && IniFile::supprimerSection(doc, s);
    std::vector<long long> origines(size_t(g->Rows()), 0);
    int n = 0;
    for (int r = 0; ok && r < g->Rows(); ++r) {
        if (Trim(g->TextMatrix(r, 2)).isEmpty()) continue;
        const QString section = Section_Composant(n);
        for (int c = 0; ok && c < 13; ++c) {
            QString v = g->TextMatrix(r, c);
            if (c == 0) {
                // The cell holds numbers such as "1 3", but the document gets the texts, so that
                // it does not depend on the order of the notes list. The retained texts are found
                // by the row's old section number and filed under the new one; a row with data 0
                // looks for -1.
                QStringList textes = {Texte_Notes_Cellule(v, notes)};
                if (auto it = Notes_Hors_Liste_Retenues().find(int(g->RowData(r) - 1)); it != Notes_Hors_Liste_Retenues().end()) {
                    textes += it->second;
                    notesHorsListe[n] = it->second;
                }
                // Empty pieces go before the join, so that the value has no stray separator when
                // the cell has no listed note.
                textes.removeAll(QString());
                v = textes.join(Chr(159));
            }
            ok = IniFile::ecrire(doc, section, cles[size_t(c)], v);
        }
        const long long origine = g->RowData(r) - 1;
        // Row data 4 means old section 3. If that row is now the second named one, the extra keys
        // of section 3 are written to section 1 with it.
        if (auto it = autres.find(int(origine)); origine >= 0 && it != autres.end())
            for (const auto& [cle, valeur] : it->second) ok = ok && IniFile::ecrire(doc, section, cle, valeur);
        origines[size_t(r)] = n + 1;
        ++n;
    }
    // Reached with `ok` true only when every delete and write above succeeded.
    if (ok) ok = lot.valider();
    if (!ok) {
        MsgBox(QStringLiteral("Les composants n'ont pas pu être enregistrés dans le document de l'étiquette.") + QStringLiteral("\r\n") +
                   QStringLiteral("Vérifiez le dossier temporaire et l'espace disque."),
               vbExclamation, QStringLiteral("Kordavin - Enregistrement"));
        return false;
    }
    // Done after the save has succeeded, because until then the old numbers are the ones that
    // match the document. Unnamed rows get 0. The retained notes are replaced whole in the same
    // step, as they are keyed by these numbers.
    for (int r = 0; r < g->Rows(); ++r) g->setRowData(r, origines[size_t(r)]);
    Notes_Hors_Liste_Retenues() = std::move(notesHorsListe);
    return true;
}

bool Supprimer_Composant(int n) {
    Q_UNUSED(n);
    // The removed row is gone from the grid: writing the grid again leaves no gap and no
    // section of the removed component.
    return Enregistrer_Composants();
}

// ------------------------------------------------------------------------------ notes

std::vector<NoteComposant> Lire_Notes_Composants() {
    std::vector<NoteComposant> notes;
    const QStringList phrases = PhrasesFDS::Lire(PhrasesFDS::kNotesComposants);
    for (int i = 0; i < phrases.size(); ++i)
        if (!Trim(phrases[i]).isEmpty()) notes.push_back({i + 1, Trim(phrases[i])});
    return notes;
}

// Turns the numbers of a cell into their texts, in the cell's order, joined by Chr(159). A piece
// that is not a number reads as 0 and matches nothing, since notes start at 1; an unknown number
// is dropped.
QString Texte_Notes_Cellule(const QString& cellule, const std::vector<NoteComposant>& notes) {
    QStringList textes;
    for (const QString& morceau : cellule.split(u' ', Qt::SkipEmptyParts)) {
        const int numero = int(CLng(Val(Trim(morceau))));
        for (const NoteComposant& n : notes)
            if (n.numero == numero) {
                textes << n.texte;
                break;
            }
    }
    return textes.join(Chr(159));
}

// One map for the whole program, keyed by section number and handed out by reference, so callers
// change it in place. It keeps texts the grid has no number for, which a save would otherwise
// lose.
std::map<int, QStringList>& Notes_Hors_Liste_Retenues() {
    static std::map<int, QStringList> retenues;
    return retenues;
}

// Splits a stored notes value at Chr(159) and returns the texts absent from the list. The
// comparison is exact, so a difference in case or inner spacing makes a text count as unlisted.
QStringList Notes_Hors_Liste(const QString& valeur, const std::vector<NoteComposant>& notes) {
    QStringList hors;
    for (QString piece : Split_Compact(valeur, Chr(159).at(0))) {
        piece = Trim(piece.remove(Chr(159).at(0)));
        if (piece.isEmpty()) continue;
        if (std::none_of(notes.begin(), notes.end(), [&](const NoteComposant& n) { return n.texte == piece; })) hors << piece;
    }
    return hors;
}

// Reads the part before the first colon. With Texte_Entree_Note it undoes the "number : text" form
// built by Charger_Notes_Composants: "3 : Voir : annexe" gives "3" and "Voir : annexe". An entry
// without a colon is returned whole by both.
QString Numero_Entree_Note(const QString& entree) {
    const qsizetype p = entree.indexOf(u':');
    return Trim(p < 0 ? entree : entree.left(p));
}

QString Texte_Entree_Note(const QString& entree) {
    const qsizetype p = entree.indexOf(u':');
    return Trim(p < 0 ? entree : entree.mid(p + 1));
}

void Charger_Notes_Composants(ListeCoches& liste) {
    liste.Clear();
    for (const NoteComposant& n : Lire_Notes_Composants()) liste.AddItem(QString::number(n.numero) + QStringLiteral(" : ") + n.texte);
    liste.setListIndex(-1);
}

namespace {

// Rewrites the notes section with the texts in that order, reloads the list from the file,
// and carries the notes cells of the components over to the new numbers by note text; the
// components are then saved. `ancien` is the list as it stood before the change (number ->
// text). A failed write is reported; the list then shows the file as it is.
bool Reecrire_Notes(const QStringList& textes, const std::map<QString, QString>& ancien) {
    frmKordavin* f = frmKordavin::instance();
    const bool ecrit = PhrasesFDS::Reecrire(PhrasesFDS::kNotesComposants, textes, true);
    if (!ecrit)
        MsgBox(QStringLiteral("La liste des notes n'a pas pu être enregistrée dans le fichier « lstPhrase.fds ».") +
                   QStringLiteral("\r\n") + QStringLiteral("Le fichier est peut-être en lecture seule."),
               vbExclamation, kTitreNotes);
    Charger_Notes_Composants(*f->lstNotesComposants);
    if (!ecrit) return false;
    std::map<QString, QString> nouveau;  // text -> number
    // If a text stands twice in the list, its first number is kept.
    for (const NoteComposant& n : Lire_Notes_Composants()) nouveau.emplace(n.texte, QString::number(n.numero));
    bool change = false;
    for (const GrilleForme& gf : Grilles_Composants()) {
        for (int r = 0; r < gf.g->Rows(); ++r) {
            const QString cellule = gf.g->TextMatrix(r, 0);
            QStringList numeros;
            for (const QString& m : cellule.split(u' ', Qt::SkipEmptyParts)) {
                // The text links the old number to the new one. With 1 A, 2 B and 3 C, removing B
                // turns a cell "2 3" into "2": B has no new number and is dropped, and C moves
                // from 3 to 2.
                const auto t = ancien.find(Trim(m));
                if (t == ancien.end()) continue;
                const auto nv = nouveau.find(t->second);
                if (nv != nouveau.end()) numeros << nv->second;
            }
            const QString v = numeros.join(u' ');
            if (v != cellule) {
                gf.g->setTextMatrix(r, 0, v);
                change = true;
            }
        }
    }
    Q_UNUSED(change);
    // The document stores texts, so a note removed from the cells leaves it with this save.
    Enregistrer_Composants();
    return true;
}

std::map<QString, QString> Liste_Actuelle(const ListeCoches& l) {
    std::map<QString, QString> m;
    for (int k = 0; k < l.ListCount(); ++k) m.emplace(Numero_Entree_Note(l.List(k)), Texte_Entree_Note(l.List(k)));
    return m;
}

QStringList Textes_Liste(const ListeCoches& l) {
    QStringList t;
    for (int k = 0; k < l.ListCount(); ++k) t << Texte_Entree_Note(l.List(k));
    return t;
}

}  // namespace

// Adds each line of the text box as a note at the end of the list. Lines already listed are
// reported and skipped while the others go on. If the list cannot be written, the box keeps its
// text for another try.
void Ajout_Note_Composant() {
    frmKordavin* f = frmKordavin::instance();
    ListeCoches& l = *f->lstNotesComposants;
    l.setListIndex(-1);
    QString texte = Trim(f->txtADDtoLST->toPlainText());
    if (texte.isEmpty()) return;
    Crochets_Parentheses(texte);
    const QStringList existants = Textes_Liste(l);
    QStringList nouvelles;
    for (QString ligne : texte.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        ligne = Trim(ligne);
        if (ligne.isEmpty()) continue;
        if (existants.contains(ligne)) {
            MsgBox(QStringLiteral("La phrase :") + QStringLiteral("\r\n") + ligne + QStringLiteral("\r\n") + QStringLiteral("est déjà dans la liste.") +
                       QStringLiteral("\r\n") + QStringLiteral("Elle ne sera donc pas rajoutée."),
                   vbInformation, QStringLiteral("Kordavin"));
            continue;
        }
        nouvelles << ligne;
    }
    // The ticks stay on the notes that were ticked.
    QStringList cochees;
    // Ticks are remembered by text because the rewrite clears and reloads the list; positions may
    // not match afterwards.
    for (int k = 0; k < l.ListCount(); ++k)
        if (l.Selected(k)) cochees << Texte_Entree_Note(l.List(k));
    if (!Reecrire_Notes(existants + nouvelles, Liste_Actuelle(l))) return;
    for (int k = 0; k < l.ListCount(); ++k)
        if (cochees.contains(Texte_Entree_Note(l.List(k)))) l.setSelected(k, true);
    l.setListIndex(-1);
    f->txtADDtoLST->setPlainText(QString());
}

// Moves the ticked notes out of the list and into the text box, where they can be edited and then
// added again with Ajout_Note_Composant. The components that used them lose those numbers at this
// step, since Reecrire_Notes no longer finds the texts.
void Modif_Note_Composant() {
    frmKordavin* f = frmKordavin::instance();
    ListeCoches& l = *f->lstNotesComposants;
    QStringList reprises, restantes;
    for (int k = 0; k < l.ListCount(); ++k) (l.Selected(k) ? reprises : restantes) << Texte_Entree_Note(l.List(k));
    if (reprises.isEmpty()) {
        MsgBox(QStringLiteral("Cochez une phrase pour pouvoir la modifier."), vbInformation, QStringLiteral("Kordavin - Ajout de notes"));
        l.setListIndex(-1);
        return;
    }
    const std::map<QString, QString> ancien = Liste_Actuelle(l);
    if (!Reecrire_Notes(restantes, ancien)) return;
    // The box is filled after the rewrite has succeeded, so on failure the phrases stay in the
    // list alone. Text already in the box is kept, and the phrases follow it one per line.
    QString boite = f->txtADDtoLST->toPlainText();
    for (const QString& t : reprises) boite += (boite.isEmpty() ? QString() : QStringLiteral("\n")) + t;
    f->txtADDtoLST->setPlainText(boite);
}

// Rewrites the list with the notes that are not ticked, once the user has confirmed. The remaining
// notes move up to fill the gaps, and Reecrire_Notes renumbers the component cells to match. After
// a refusal or a failed write, the text box is left as it is.
void Suppr_Notes_Composants() {
    frmKordavin* f = frmKordavin::instance();
    ListeCoches& l = *f->lstNotesComposants;
    if (MsgBox(QStringLiteral("Toutes les phrases cochées vont être supprimées.") + QStringLiteral("\r\n") +
                   QStringLiteral("Confirmez-vous votre choix ?"),
               vbInformation + vbYesNo, QStringLiteral("Kordavin - Suppression de phrases")) != vbYes)
        return;
    QStringList restantes;
    for (int k = 0; k < l.ListCount(); ++k)
        if (!l.Selected(k)) restantes << Texte_Entree_Note(l.List(k));
    if (!Reecrire_Notes(restantes, Liste_Actuelle(l))) return;
    f->txtADDtoLST->setPlainText(QString());
    l.setListIndex(-1);
}
