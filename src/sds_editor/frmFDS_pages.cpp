// The 25 pages of the data sheet editor and their controls. Each page scrolls when the window
// is too low for it; text boxes and lists take the page's width.
#include "sds_editor/frmFDS.h"
#include "sds_editor/DonneesFDS.h"

#include "platform/Grille.h"
#include "sds_editor/Titres_FDS.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Wraps a page so that it can scroll. With the resizable flag the content follows the viewport's
// width and height and is never squeezed below its minimum size, where scroll bars appear instead;
// it also lets controls be added to the content after the wrapping, as construirePages does. The
// scroll area owns the content from setWidget on, and is itself created without a parent: the
// addTab that receives it takes it over.
QScrollArea* defilement(QWidget* contenu) {
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(contenu);
    return s;
}

// The buttons of the fields filled from the main window: red, drawn flat so that the colour
// shows in every style, and answering with a notice.
void proteger(QPushButton* b) {
    // The style sheet replaces the native drawing of the button. The button stays enabled on
    // purpose of its notice: a disabled one would receive no click.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); color: white; padding: 2px 8px; }"));
    // Bouton_Protege reads this property by the same name, and cmdSec_Click then shows a message
    // instead of opening the stock phrases. Renaming it in one place only would silently open the
    // phrases for label fields.
    b->setProperty("protege", true);
}

// Builds the controls of one page into a vertical layout.
class Page {
public:
    // The layout is installed on the widget here, so the widget must have no layout yet. A Page is
    // a short-lived helper on the stack: the controls it creates belong to the Qt parents their
    // layout gives them and remain after it is gone.
    Page(frmFDS& f, QWidget* w) : f_(f), v_(new QVBoxLayout(w)) { v_->setSpacing(3); }
    QVBoxLayout* layout() const { return v_; }

    // Adds a bold sub-section title and keeps its label in the given array. The array must already
    // have more than i slots, since the write is unchecked. The title text is more lenient:
    // value(i) gives an empty string when the section has fewer titles.
    void titre(std::vector<QLabel*>& tableau, int section, int i) {
        auto* l = new QLabel(Titres_Sous_Sections_FDS(section).value(i));
        l->setObjectName(QStringLiteral("lblSec%1_%2").arg(section).arg(i));
        QFont police = l->font();
        police.setBold(true);
        l->setFont(police);
        l->setWordWrap(true);
        tableau[size_t(i)] = l;
        v_->addWidget(l);
    }

    // The stock-phrase button captioned with the field's title, the text box under it.
    ZoneTexte* champ(int section, int i, bool multiLigne = true) {
        // Both arrays of the section must be sized before this runs, as the button and the box are
        // stored by index without a check. The caption and the protection come from the same
        // section and index pair that cmdSec_Click later receives, so the three always speak of
        // the same field.
        auto* b = new QPushButton(Titre_Champ_FDS(section, i));
        b->setObjectName(QStringLiteral("cmdSec%1_%2").arg(section).arg(i));
        // The button is reached with Tab but a mouse click does not move the focus to it. The box
        // being typed in keeps the focus until cmdSec_Click puts it in the field's own box.
        b->setFocusPolicy(Qt::TabFocus);
        if (Champ_Protege_FDS(section, i)) proteger(b);
        f_.cmdSec(section)[size_t(i)] = b;
        auto* t = new ZoneTexte(multiLigne);
        // A field built from the label at every opening takes no typing: what it shows is
        // what the sheet publishes, and it is changed on the label.
        if (Champ_Protege_FDS(section, i)) t->setReadOnly(true);
        // The object names follow one pattern, section then index: field 6 of section 1 is the box
        // "txtSec1_6" under the button "cmdSec1_6".
        t->setObjectName(QStringLiteral("txtSec%1_%2").arg(section).arg(i));
        f_.txtSec(section)[size_t(i)] = t;
        auto* h = new QHBoxLayout;
        h->addWidget(b);
        h->addStretch(1);
        v_->addLayout(h);
        v_->addWidget(t);
        // The lambda captures the editor's pointer and copies of the two numbers, not this Page,
        // which is destroyed at the end of its block, long before a click. The editor is also the
        // connection's context object, so the connection ends with it.
        frmFDS* f = &f_;
        QObject::connect(b, &QPushButton::clicked, f, [f, section, i] { f->cmdSec_Click(section, i); });
        return t;
    }

    // Adds an explanatory line and returns its label, which lets the caller keep it in a member.
    // The wrapping keeps a long sentence from setting the page's minimum width.
    QLabel* note(const QString& texte) {
        auto* l = new QLabel(texte);
        l->setWordWrap(true);
        v_->addWidget(l);
        return l;
    }

    // Ends a page with an elastic space that takes the spare height, so the controls stay packed
    // at the top. It has to be the last call on a page. Pages ending in a list or grid added with
    // a stretch do without it, and that control grows instead.
    void fin() { v_->addStretch(1); }

private:
    // A reference, so the editor must outlive the Page; here each Page lives within
    // construirePages.
    frmFDS& f_;
    QVBoxLayout* v_;
};

QCheckBox* caseACocher(const QString& texte, const QString& nom) {
    auto* c = new QCheckBox(texte);
    c->setObjectName(nom);
    return c;
}

// Builds a square picture frame of the given side in pixels. The fixed size keeps the rows of
// pictograms aligned whether or not a picture is loaded, and the stretch option goes with it so
// that pictures of other sizes fit the square.
ImageVB* image(int cote) {
    auto* i = new ImageVB;
    i->setFixedSize(cote, cote);
    i->setStretch(true);
    i->setFrameShape(QFrame::StyledPanel);
    return i;
}

// Creates a code list; "cases" chooses between a list with tick boxes, used to pick codes, and a
// plain one, used to show chosen items or entries. The list has no parent until a layout or a tab
// takes it.
ListeCoches* liste(bool cases, const QString& nom) {
    auto* l = new ListeCoches(nullptr, cases);
    l->setObjectName(nom);
    return l;
}

}  // namespace

// No range check: n must be below the number of pages already created by the first loop of
// construirePages.
QWidget* frmFDS::page(int n) { return pages_[size_t(n)]; }

// Creates the controls of the editor and stores them in its members; it reads no sheet data. It
// works in two passes: first the arrays are sized and the empty pages created, then each page is
// filled. It must run once per editor, with sstFDS present and still without tabs, because pages_
// is appended to and tab numbers are taken to equal page numbers.
void frmFDS::construirePages() {
    // The arrays are sized with null pointers first because the fields are created in screen
    // order, not index order, and stored by direct index. A new field needs its array enlarged
    // here, otherwise the write goes past the end.
    txtSec1.assign(11, nullptr); txtSec2.assign(8, nullptr); txtSec3.assign(9, nullptr); txtSec4.assign(16, nullptr);
    txtSec5.assign(6, nullptr); txtSec6.assign(7, nullptr); txtSec7.assign(8, nullptr); txtSec8.assign(11, nullptr);
    txtSec9.assign(24, nullptr); txtSec10.assign(6, nullptr); txtSec11.assign(12, nullptr); txtSec12.assign(6, nullptr);
    txtSec13.assign(4, nullptr); txtSec15.assign(4, nullptr); txtSec16.assign(7, nullptr);
    // Section 14 is skipped because the transport and customs pages keep their controls in arrays
    // of their own. Section 9 gets at least 24 slots, one per frame of pages 10 to 12, even if the
    // count given for it is lower. Section 15 needs at least six, since its slot 5 is filled by
    // hand below.
    for (int n = 1; n <= 16; ++n)
        if (n != 14) cmdSec(n).assign(size_t(std::max(Nombre_Boutons_FDS(n), n == 9 ? 24 : 0)), nullptr);
    lblSec1.assign(4, nullptr); lblSec2.assign(3, nullptr); lblSec3.assign(2, nullptr); lblSec4.assign(2, nullptr);
    lblSec5.assign(3, nullptr); lblSec6.assign(4, nullptr); lblSec7.assign(3, nullptr); lblSec8.assign(4, nullptr);
    lblSec10.assign(6, nullptr); lblSec12.assign(6, nullptr); lblSec13.assign(1, nullptr); lblSec15.assign(2, nullptr);

    // Tabs are added in page order to an empty tab widget, so page n is also tab n; the tooltip
    // call depends on that. The pages are still empty at this point. The blocks below address
    // pages 0 to 24, so kPages must be at least 25.
    for (int n = 0; n < kPages; ++n) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("Page%1").arg(n));
        pages_.push_back(w);
        sstFDS->addTab(defilement(w), Onglet_Page_FDS(n));
        sstFDS->setTabToolTip(n, Titre_Page_FDS(n));
    }

    // Five notes telling the user that some fields come from the label. They are created out of
    // index order: slot 4 on page 0, slots 0, 1 and 2 on pages 2, 3 and 4, and slot 3 on page 14.
    lblEtiquette.assign(5, nullptr);
    // Page 0: identification of the substance.
    {
        // The order of the calls is the order on screen from top to bottom, while the numbers are
        // the fixed array positions. Here field 1 is followed by 6, 7 and 8, and field 2 by 9 and
        // 10. Moving a line moves the control; changing a number changes which field it is.
        Page p(*this, page(0));
        p.titre(lblSec1, 1, 0);
        p.champ(1, 0);
        lblEtiquette[4] = p.note(QStringLiteral("Le nom du produit vient de l'étiquette : il se modifie dans la fenêtre principale "
                                                "(« Nom du produit : »)."));
        p.champ(1, 1);
        Label1 = p.note(QStringLiteral("(autres noms, numéros, ...)"));
        p.champ(1, 6);
        p.champ(1, 7);
        p.champ(1, 8);
        p.titre(lblSec1, 1, 1);
        p.champ(1, 2);
        p.champ(1, 9);
        p.champ(1, 10);
        p.fin();
    }
    // Page 1: the company.
    {
        // Section 1 is spread over two tabs: this page holds its fields 3, 4 and 5 and its titles
        // 2 and 3, and page 0 holds the rest.
        Page p(*this, page(1));
        p.titre(lblSec1, 1, 2);
        p.champ(1, 3);
        p.champ(1, 4);
        auto* logo = new QHBoxLayout;
        lblLogo = new QLabel(QStringLiteral("Logo de la société/entreprise :"));
        picLogo = image(90);
        picLogo->setObjectName(QStringLiteral("picLogo"));
        lblTauxLogo = new QLabel(QStringLiteral("Taux d'agrandissement du logo :"));
        sldLogo = new QSlider(Qt::Horizontal);
        sldLogo->setObjectName(QStringLiteral("sldLogo"));
        // The slider gives whole values from 0 to 100. Its width is capped and the stretch added
        // last takes what is left of the row, so the logo and its slider stay together on the
        // left.
        sldLogo->setRange(0, 100);
        sldLogo->setMaximumWidth(220);
        logo->addWidget(lblLogo);
        logo->addWidget(picLogo);
        logo->addSpacing(20);
        logo->addWidget(lblTauxLogo);
        logo->addWidget(sldLogo);
        logo->addStretch(1);
        p.layout()->addLayout(logo);
        p.titre(lblSec1, 1, 3);
        p.champ(1, 5);
        Label3 = p.note(QStringLiteral("(en cas de restriction, indiquer les heures de fonctionnement, ...)"));
        p.fin();
    }
    // Page 2: hazards under CLP.
    {
        Page p(*this, page(2));
        lblEtiquette[0] = p.note(QStringLiteral("La classification, la mention d'avertissement, les pictogrammes, les mentions de danger et les "
                                                "conseils de prudence viennent de l'étiquette : ils se modifient dans la fenêtre principale."));
        p.titre(lblSec2, 2, 0);
        p.champ(2, 0);
        p.titre(lblSec2, 2, 1);
        // Created before the field but added to the layout after it, which places the box to tick
        // under the text it concerns.
        chkSec2_1 = caseACocher(QStringLiteral("Ne pas afficher dans la FDS"), QStringLiteral("chkSec2_1"));
        p.champ(2, 1, false);
        p.layout()->addWidget(chkSec2_1);
        lblPictos = new QLabel(QStringLiteral("Pictogrammes sélectionnés : "));
        auto* pictos = new QHBoxLayout;
        pictos->addWidget(lblPictos);
        // The array serves two pages: slots 0 to 5 are filled here and 6 to 11 on page 3. It is
        // sized here, so this block must come before page 3; sizing it again there would lose the
        // first six pointers.
        picPicto.assign(12, nullptr);
        for (int i = 0; i < 6; ++i) {
            picPicto[size_t(i)] = image(48);
            pictos->addWidget(picPicto[size_t(i)]);
        }
        // Slot 0 belongs to this page; slots 1 and 2 are filled by the first two transport pages.
        // This sizing therefore has to run before the transport loop.
        chkViewPicto_Entete.assign(3, nullptr);
        chkViewPicto_Entete[0] = caseACocher(QStringLiteral("Ne pas afficher les pictogrammes en en-tête de la FDS"),
                                             QStringLiteral("chkViewPicto_Entete_0"));
        pictos->addStretch(1);
        p.layout()->addLayout(pictos);
        p.layout()->addWidget(chkViewPicto_Entete[0]);
        chkViewHP.assign(2, nullptr);
        p.champ(2, 2);
        chkViewHP[0] = caseACocher(QStringLiteral("Substance non concernée"), QStringLiteral("chkViewHP_0"));
        p.layout()->addWidget(chkViewHP[0]);
        p.champ(2, 3);
        chkViewHP[1] = caseACocher(QStringLiteral("Substance non concernée"), QStringLiteral("chkViewHP_1"));
        p.layout()->addWidget(chkViewHP[1]);
        p.titre(lblSec2, 2, 2);
        p.champ(2, 4);
        Label4 = p.note(QStringLiteral("(formation de contaminants de l'air, dangers d'explosion de poussières, suffocation, ...)"));
        p.fin();
    }
    // Page 3: hazards under the former EU directives.
    {
        // Continues section 2 with its fields 5, 6 and 7, still stored in the arrays shared with
        // page 2.
        Page p(*this, page(3));
        lblEtiquette[1] = p.note(QStringLiteral("La classification CE, les symboles et les phrases R et S viennent de l'étiquette : ils se "
                                                "modifient dans la fenêtre principale."));
        p.champ(2, 5);
        chkSec2_5 = caseACocher(QStringLiteral("Ne pas afficher dans la FDS"), QStringLiteral("chkSec2_5"));
        p.layout()->addWidget(chkSec2_5);
        lblSymboles = new QLabel(QStringLiteral("Symboles sélectionnés : "));
        auto* symboles = new QHBoxLayout;
        symboles->addWidget(lblSymboles);
        for (int i = 6; i < 12; ++i) {
            picPicto[size_t(i)] = image(48);
            symboles->addWidget(picPicto[size_t(i)]);
        }
        symboles->addStretch(1);
        p.layout()->addLayout(symboles);
        p.champ(2, 6);
        p.champ(2, 7);
        p.fin();
    }
    // Page 4: composition.
    {
        Page p(*this, page(4));
        p.titre(lblSec3, 3, 0);
        // The captions are indexed by field number. Entry 6 is null because field 6 is not a
        // one-line row with a tick box: it is built further down by p.champ(3, 6).
        static const char* const kChk[9] = {"Dénomination", "Numéro CAS", "Numéro CE", "Numéro Index", "Formule chimique",
                                            "Masse molaire", nullptr, "Numéro CI", "Numéro REACH"};
        // Nine slots, but slot 6 is left null here, so code that walks this array must test the
        // pointer.
        chkSec3.assign(9, nullptr);
        auto* g = new QGridLayout;
        int ligne = 0;
        // The list gives the display order and leaves out 6; "ligne" counts the rows separately.
        // Field 7 thus lands on row 4, right after field 3, field 8 on row 5, and field 5 on the
        // last row, 7. Using i as the row would separate these numbers from their neighbours.
        for (int i : {0, 1, 2, 3, 7, 8, 4, 5}) {
            chkSec3[size_t(i)] = caseACocher(QString::fromUtf8(kChk[i]), QStringLiteral("chkSec3_%1").arg(i));
            auto* t = new ZoneTexte(false);
            t->setObjectName(QStringLiteral("txtSec3_%1").arg(i));
            // Built from the label at every opening: changed on the label (the note below).
            t->setReadOnly(true);
            txtSec3[size_t(i)] = t;
            g->addWidget(chkSec3[size_t(i)], ligne, 0);
            g->addWidget(t, ligne, 1);
            ++ligne;
        }
        g->setColumnStretch(1, 1);
        p.layout()->addLayout(g);
        lblEtiquette[2] = p.note(QStringLiteral("La dénomination, les numéros, la formule chimique et la masse molaire viennent de "
                                                "l'étiquette : ils se modifient dans la fenêtre principale."));
        fraREACHAbsences = new QGroupBox(QStringLiteral("Explication sur l'absence de numéro d'enregistrement : "));
        fraREACHAbsences->setObjectName(QStringLiteral("fraREACHAbsences"));
        auto* r = new QVBoxLayout(fraREACHAbsences);
        // The two radio buttons end up as children of the same group box, which is what makes Qt
        // treat them as exclusive. The three boxes to tick are not exclusive with each other.
        optREACHAbsences = {new QRadioButton(QStringLiteral("Substance exemptée des obligations d'enregistrement conformément  :")),
                            new QRadioButton(QStringLiteral("Substance préenregistrée bénéficiant d'un régime transitoire"))};
        chkREACHAbsences = {caseACocher(QStringLiteral("au titre II de REACH"), QStringLiteral("chkREACHAbsences_0")),
                            caseACocher(QStringLiteral("aux titres V et VI de REACH pour les substances valorisées"),
                                        QStringLiteral("chkREACHAbsences_1")),
                            caseACocher(QStringLiteral("aux dispositions de l'article 2, paragraphe 7, point a) et de l'annexe IV de REACH"),
                                        QStringLiteral("chkREACHAbsences_2"))};
        // The three tick boxes are placed between the two radio buttons and indented by 24 pixels,
        // showing that they detail the first choice only.
        r->addWidget(optREACHAbsences[0]);
        for (int i = 0; i < 3; ++i) {
            auto* h = new QHBoxLayout;
            h->addSpacing(24);
            h->addWidget(chkREACHAbsences[size_t(i)], 1);
            r->addLayout(h);
        }
        r->addWidget(optREACHAbsences[1]);
        p.layout()->addWidget(fraREACHAbsences);
        p.champ(3, 6);
        p.titre(lblSec3, 3, 1);
        // The headings live in a grid of their own above the data grid, so they stay in place
        // while the rows scroll. Both grids need the same number of columns, 13 here, for the
        // headings to stand over their data.
        fgdEntete = new Grille;
        fgdEntete->setObjectName(QStringLiteral("fgdEntete"));
        fgdEntete->setCols(13);
        fgdEntete->setRows(3);
        fgdEntete->setFixedRows(2);
        fgdEntete->setFixedHeight(60);
        fgdComposants = new Grille;
        fgdComposants->setObjectName(QStringLiteral("fgdComposants"));
        fgdComposants->setCols(13);
        fgdComposants->setRows(1);
        fgdComposants->setMinimumHeight(100);
        // One text box is shared by the cells of the grid. It is a child of the grid, so its
        // coordinates are the grid's, and it starts hidden until a cell is edited.
        txtEdit = new ZoneTexte(true, fgdComposants);
        txtEdit->hide();
        cmdADD = new QPushButton(QStringLiteral("+"));
        cmdADD->setObjectName(QStringLiteral("cmdADD"));
        cmdRemove = new QPushButton(QStringLiteral("-"));
        cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
        for (auto* b : {cmdADD, cmdRemove}) b->setFixedWidth(26);
        auto* grilles = new QGridLayout;
        grilles->setSpacing(0);
        grilles->addWidget(fgdEntete, 0, 0);
        grilles->addWidget(fgdComposants, 1, 0);
        // Without this link, scrolling the data sideways would leave the headings standing over
        // the wrong columns. The zero spacing above makes the two grids look like one table.
        Grille::Lier_Defilement_Horizontal(fgdEntete, fgdComposants);
        auto* boutons = new QVBoxLayout;
        boutons->addWidget(cmdADD);
        boutons->addWidget(cmdRemove);
        boutons->addStretch(1);
        // The column of buttons spans both grid rows, so that "+" and "-" start level with the
        // headings.
        grilles->addLayout(boutons, 0, 1, 2, 1);
        p.layout()->addLayout(grilles);
        lblTypeComposant = p.note(QStringLiteral("Type composant : (C) : constituant ; (I) : impureté ; (A) : additif stabilisant"));
        p.fin();
    }
    // Page 5: first aid, on three inner pages.
    {
        // This page carries an inner tab widget, so it gets a plain layout instead of a Page. Each
        // inner tab has its own scroll area and its own Page.
        auto* v = new QVBoxLayout(page(5));
        sstSec4 = new QTabWidget;
        sstSec4->setObjectName(QStringLiteral("sstSec4"));
        v->addWidget(sstSec4);
        const QStringList onglets = {QStringLiteral("4.1 Description des premiers secours"),
                                     QStringLiteral("4.2 Principaux symptômes et effets, aigus et différés"),
                                     QStringLiteral("4.3 Indication des éventuels soins médicaux immédiats et traitements particuliers nécessaires")};
        for (int k = 0; k < 3; ++k) {
            auto* w = new QWidget;
            sstSec4->addTab(defilement(w), onglets[k]);
            Page p(*this, w);
            // The sixteen fields of section 4 are shared out without overlap: 0 to 3, 6 and 7 on
            // the first inner tab, 4 and 8 to 14 on the second, 5 and 15 on the third. A field
            // placed twice would leave its array pointing at the second box only.
            if (k == 0) for (int i : {0, 1, 2, 3, 6, 7}) p.champ(4, i);
            if (k == 1) {
                p.titre(lblSec4, 4, 0);
                p.champ(4, 4);
                for (int i : {8, 9, 10}) p.champ(4, i);
                p.titre(lblSec4, 4, 1);
                for (int i : {11, 12, 13, 14}) p.champ(4, i);
            }
            if (k == 2) for (int i : {5, 15}) p.champ(4, i);
            p.fin();
        }
    }
    // Pages 6 to 8: fire fighting, accidental release, handling and storage.
    {
        // The three pages that follow use the same pattern: a sub-section title, then its fields.
        // Where the numbers jump, as field 3 after field 0 in sections 6 and 7, the screen order
        // differs from the array order.
        Page p(*this, page(6));
        p.titre(lblSec5, 5, 0); p.champ(5, 0); p.champ(5, 1);
        p.titre(lblSec5, 5, 1); p.champ(5, 2); p.champ(5, 3);
        p.titre(lblSec5, 5, 2); p.champ(5, 4); p.champ(5, 5);
        p.fin();
    }
    {
        Page p(*this, page(7));
        p.titre(lblSec6, 6, 0); p.champ(6, 0); p.champ(6, 3);
        p.titre(lblSec6, 6, 1); p.champ(6, 1);
        p.titre(lblSec6, 6, 2); p.champ(6, 2); p.champ(6, 4); p.champ(6, 5);
        p.titre(lblSec6, 6, 3); p.champ(6, 6);
        p.fin();
    }
    {
        Page p(*this, page(8));
        p.titre(lblSec7, 7, 0); p.champ(7, 0); p.champ(7, 3);
        p.titre(lblSec7, 7, 1); p.champ(7, 1); p.champ(7, 4); p.champ(7, 5); p.champ(7, 6);
        p.titre(lblSec7, 7, 2); p.champ(7, 2); p.champ(7, 7);
        p.fin();
    }
    // Page 9: exposure controls, on two inner pages.
    {
        // As on page 5, the page only holds the inner tabs. Fields 0 to 2 of section 8 go on the
        // first one, fields 3 to 10 on the second.
        auto* v = new QVBoxLayout(page(9));
        sstVLEVME = new QTabWidget;
        sstVLEVME->setObjectName(QStringLiteral("sstVLEVME"));
        v->addWidget(sstVLEVME);
        auto* w0 = new QWidget;
        sstVLEVME->addTab(defilement(w0), QStringLiteral("8.1 Paramètres de contrôle"));
        {
            Page p(*this, w0);
            p.titre(lblSec8, 8, 0);
            Label5 = p.note(QStringLiteral("Avant de saisir les VLEP, sélectionner au préalable le composant dans la liste ci-dessous :"));
            // A plain list without ticks: it is there to select one component before its limits
            // are typed, as the note above it asks.
            lstComposantsVLE = liste(false, QStringLiteral("lstComposantsVLE"));
            lstComposantsVLE->setFixedWidth(200);
            lstComposantsVLE->setFixedHeight(110);
            // Again a heading grid over a data grid, both with six columns; a change to one count
            // must be made to the other.
            fgdEnteteVLE = new Grille;
            fgdEnteteVLE->setObjectName(QStringLiteral("fgdEnteteVLE"));
            fgdEnteteVLE->setCols(6);
            fgdEnteteVLE->setRows(3);
            fgdEnteteVLE->setFixedRows(2);
            fgdEnteteVLE->setFixedHeight(60);
            fgdVLE = new Grille;
            fgdVLE->setObjectName(QStringLiteral("fgdVLE"));
            fgdVLE->setCols(6);
            fgdVLE->setRows(1);
            fgdVLE->setFixedHeight(80);
            // A country's limits are typed across its row: Tab goes on to the next cell.
            fgdVLE->Tab_Par_Cellules(true);
            // The hidden cell editor of this grid, a one-line box where the composition grid has a
            // multi-line one.
            txtVLE = new ZoneTexte(false, fgdVLE);
            txtVLE->hide();
            cmdAddVLE = new QPushButton(QStringLiteral("+"));
            cmdRemoveVLE = new QPushButton(QStringLiteral("-"));
            cmdIFA = new QPushButton(QStringLiteral("IFA"));
            for (auto* b : {cmdAddVLE, cmdRemoveVLE, cmdIFA}) b->setFixedWidth(40);
            auto* h = new QHBoxLayout;
            h->addWidget(lstComposantsVLE, 0, Qt::AlignTop);
            auto* grilles = new QVBoxLayout;
            grilles->setSpacing(0);
            grilles->addWidget(fgdEnteteVLE);
            grilles->addWidget(fgdVLE);
            h->addLayout(grilles, 1);
            auto* boutons = new QVBoxLayout;
            boutons->addWidget(cmdAddVLE);
            boutons->addWidget(cmdRemoveVLE);
            boutons->addWidget(cmdIFA);
            boutons->addStretch(1);
            h->addLayout(boutons);
            p.layout()->addLayout(h);
            p.titre(lblSec8, 8, 1);
            for (int i = 0; i < 3; ++i) p.champ(8, i);
            p.fin();
        }
        auto* w1 = new QWidget;
        sstVLEVME->addTab(defilement(w1), QStringLiteral("8.2 Contrôles de l'exposition"));
        {
            Page p(*this, w1);
            p.champ(8, 3);
            p.champ(8, 4);
            p.titre(lblSec8, 8, 2);
            for (int i = 5; i < 10; ++i) p.champ(8, i);
            p.titre(lblSec8, 8, 3);
            p.champ(8, 10);
            p.fin();
        }
    }
    // Pages 10 to 12: the physical and chemical properties, eight frames each.
    fraSec9.assign(24, nullptr);
    // Two radio buttons per property, side by side in one array: property i has "non pertinent" at
    // 2i and "non disponible" at 2i + 1. Property 10, for example, owns slots 20 and 21.
    optSec9.assign(48, nullptr);
    for (int pg = 0; pg < 3; ++pg) {
        auto* g = new QGridLayout(page(10 + pg));
        for (int k = 0; k < 8; ++k) {
            // Turns the page and the position on it into the field number: the third frame (k = 2)
            // of the second page (pg = 1, page 11) is field 10. The three pages together cover
            // fields 0 to 23.
            const int i = pg * 8 + k;
            auto* fr = new QGroupBox(Titre_Champ_FDS(9, i));
            fr->setObjectName(QStringLiteral("fraSec9_%1").arg(i));
            // A group box that is not checkable emits no clicked signal. With this filter the
            // editor receives the frame's events first and can react to them.
            fr->installEventFilter(this);
            fraSec9[size_t(i)] = fr;
            auto* t = new ZoneTexte(false);
            t->setObjectName(QStringLiteral("txtSec9_%1").arg(i));
            txtSec9[size_t(i)] = t;
            // These fields are not built by Page::champ, because the title is on the frame and the
            // button has a fixed caption. The names, the array slots and the connection to
            // cmdSec_Click must therefore be kept in line with champ by hand.
            auto* b = new QPushButton(QStringLiteral("Phrases types"));
            b->setObjectName(QStringLiteral("cmdSec9_%1").arg(i));
            cmdSec9[size_t(i)] = b;
            connect(b, &QPushButton::clicked, this, [this, i] { cmdSec_Click(9, i); });
            // Both radio buttons become children of this frame through its layout, so the choice
            // is exclusive within one property and independent of the other frames.
            auto* np = new QRadioButton(QStringLiteral("non pertinent"));
            auto* nd = new QRadioButton(QStringLiteral("non disponible"));
            optSec9[size_t(2 * i)] = np;
            optSec9[size_t(2 * i + 1)] = nd;
            auto* h = new QHBoxLayout(fr);
            h->addWidget(t, 1);
            h->addWidget(np);
            h->addWidget(nd);
            h->addWidget(b);
            g->addWidget(fr, k, 0);
        }
        // Row 8 lies just below the eight frames (rows 0 to 7) and takes the spare height, as
        // fin() does on the other pages.
        g->setRowStretch(8, 1);
    }
    // Pages 13 to 15: stability, toxicology, ecology.
    {
        Page p(*this, page(13));
        // One title per field here, with the same index for both; section 12 on page 15 is built
        // the same way.
        for (int i = 0; i < 6; ++i) {
            p.titre(lblSec10, 10, i);
            p.champ(10, i);
        }
        p.fin();
    }
    {
        auto* v = new QVBoxLayout(page(14));
        sstSec11 = new QTabWidget;
        sstSec11->setObjectName(QStringLiteral("sstSec11"));
        v->addWidget(sstSec11);
        auto* w0 = new QWidget;
        sstSec11->addTab(defilement(w0), QStringLiteral("11.1 Informations sur les effets toxicologiques"));
        {
            Page p(*this, w0);
            for (int i = 0; i < 6; ++i) p.champ(11, i);
            // Only slot 6 is filled here; slots 0 to 5 remain null and must be tested before use.
            cmdRTECS.assign(7, nullptr);
            cmdRTECS[6] = new QPushButton(QStringLiteral("Numéro RTECS"));
            txtRTECS = new ZoneTexte(false);
            txtRTECS->setObjectName(QStringLiteral("txtRTECS"));
            // Read-only, since the number is taken from the label; the note under it sends the
            // user to the main window.
            txtRTECS->setReadOnly(true);
            auto* h = new QHBoxLayout;
            h->addWidget(cmdRTECS[6]);
            h->addWidget(txtRTECS, 1);
            p.layout()->addLayout(h);
            lblEtiquette[3] = p.note(QStringLiteral("Le numéro RTECS vient de l'étiquette : il se modifie dans la fenêtre principale "
                                                    "(« N° RTECS : »)."));
            p.fin();
        }
        auto* w1 = new QWidget;
        sstSec11->addTab(defilement(w1), QStringLiteral("11.1 Informations sur les effets toxicologiques (suite)"));
        {
            Page p(*this, w1);
            for (int i = 6; i < 12; ++i) p.champ(11, i);
            p.fin();
        }
    }
    {
        Page p(*this, page(15));
        for (int i = 0; i < 6; ++i) {
            p.titre(lblSec12, 12, i);
            p.champ(12, i);
        }
        p.fin();
    }
    // Page 16: disposal and the European waste codes.
    {
        Page p(*this, page(16));
        p.titre(lblSec13, 13, 0);
        for (int i = 0; i < 4; ++i) p.champ(13, i);
        fraSec13 = new QGroupBox(QStringLiteral("Codes européens des déchets (CED) : "));
        fraSec13->setObjectName(QStringLiteral("fraSec13"));
        auto* v = new QVBoxLayout(fraSec13);
        cboCED = new QComboBox;
        cboCED->setObjectName(QStringLiteral("cboCED"));
        // The combo box takes its width from a length of 30 characters rather than from its
        // longest entry. Otherwise one long entry would widen the whole page.
        cboCED->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cboCED->setMinimumContentsLength(30);
        // The two lists work as a pair: the codes of the current choice with tick boxes, and under
        // them the codes retained. Changing the combo box refills the first, and recocher ticks
        // again what the second already holds.
        lstCED = liste(true, QStringLiteral("lstCED"));
        lstCEDsel = liste(false, QStringLiteral("lstCEDsel"));
        lstCED->setMinimumHeight(110);
        lstCEDsel->setMinimumHeight(70);
        v->addWidget(cboCED);
        v->addWidget(lstCED);
        v->addWidget(lstCEDsel);
        p.layout()->addWidget(fraSec13, 1);
    }
    // Page 17: customs tariff codes.
    fraSec14.assign(6, nullptr);
    {
        Page p(*this, page(17));
        // The six slots of fraSec14 are split by use: 0 to 2 are the transport tables, 3 and 4 the
        // extra pictogram frames of the sea and air pages, and 5 this customs frame.
        fraSec14[5] = new QGroupBox(QStringLiteral("Codes des tarifs douaniers : "));
        auto* v = new QVBoxLayout(fraSec14[5]);
        cboCTD = new QComboBox;
        cboCTD->setObjectName(QStringLiteral("cboCTD"));
        cboCTD->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cboCTD->setMinimumContentsLength(30);
        lstCTD = liste(true, QStringLiteral("lstCTD"));
        lstCTDSel = liste(false, QStringLiteral("lstCTDSel"));
        // A fixed-width font keeps text aligned with spaces in columns, in both lists alike. The
        // style hint lets Qt choose another monospaced font where this one is not installed.
        QFont fixe(QStringLiteral("Liberation Mono"));
        fixe.setStyleHint(QFont::Monospace);
        lstCTD->setFont(fixe);
        lstCTDSel->setFont(fixe);
        v->addWidget(cboCTD);
        v->addWidget(lstCTD, 2);
        v->addWidget(lstCTDSel, 1);
        p.layout()->addWidget(fraSec14[5], 1);
    }
    // Pages 18 to 20: road, sea and air transport.
    txtONU.assign(3, nullptr);
    lstONU.assign(3, nullptr);
    lblONU.assign(3, nullptr);
    // Indexes 2 to 13 are the twelve table values of each mode. Slot 1 is filled for the road mode
    // only, and slot 0 for none, so code walking these arrays must expect null pointers.
    txtADR.assign(14, nullptr);
    txtIMDG.assign(14, nullptr);
    txtIATA.assign(14, nullptr);
    imgTMD.assign(17, nullptr);
    imgLogo.assign(3, nullptr);
    chkIATA.assign(2, nullptr);
    // One pass per transport mode: 0 is ADR, 1 IMDG, 2 IATA, on pages 18, 19 and 20. The same
    // number indexes txtONU when cmdPDF_Click brings the user back to an unconfirmed box, so the
    // order must not change.
    for (int k = 0; k < 3; ++k) {
        Page p(*this, page(18 + k));
        static const char* const kNoms[3] = {"ADR - Nom et description de la substance :",
                                             "IMDG - Désignation officielle de trnsport (2)",
                                             "IATA - Nom et description de la substance :"};
        p.note(QString::fromUtf8(kNoms[k]));
        // A reference, not a copy: the boxes created below have to land in the editor's own array.
        std::vector<ZoneTexte*>& champs = k == 0 ? txtADR : k == 1 ? txtIMDG : txtIATA;
        if (k == 0) {
            txtADR[1] = new ZoneTexte(true);
            txtADR[1]->setObjectName(QStringLiteral("txtADR_1"));
            p.layout()->addWidget(txtADR[1]);
        }
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Numéro ONU :")));
        txtONU[size_t(k)] = new ZoneTexte(false);
        txtONU[size_t(k)]->setObjectName(QStringLiteral("txtONU_%1").arg(k));
        txtONU[size_t(k)]->setFixedWidth(90);
        h->addWidget(txtONU[size_t(k)]);
        // Said quietly beside the box: the number has no entry in the mode's table, its
        // fields are typed by hand, values typed are kept aside. Its lines wrap within the
        // page: a long line never widens the page past the window.
        lblONU[size_t(k)] = new QLabel;
        lblONU[size_t(k)]->setObjectName(QStringLiteral("lblONU_%1").arg(k));
        lblONU[size_t(k)]->setForegroundRole(QPalette::PlaceholderText);
        lblONU[size_t(k)]->setWordWrap(true);
        lblONU[size_t(k)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(lblONU[size_t(k)], 1);
        // The logos are stored in reverse: road in slot 2, sea in slot 1, air in slot 0. Code that
        // sets a logo from the mode number has to apply the same 2 - k.
        imgLogo[size_t(2 - k)] = image(40);
        h->addWidget(imgLogo[size_t(2 - k)]);
        h->addStretch(1);
        p.layout()->addLayout(h);
        lstONU[size_t(k)] = liste(false, QStringLiteral("lstONU_%1").arg(k));
        lstONU[size_t(k)]->setFixedHeight(70);
        p.layout()->addWidget(lstONU[size_t(k)]);
        static const char* const kCadres[3] = {"ADR/RID : ", "IMDG : ", "IATA : "};
        fraSec14[size_t(k)] = new QGroupBox(QString::fromUtf8(kCadres[k]));
        // The rows of the regulation's table, titled as the published sheet titles them.
        static const char* const kLignes[3][12] = {
            {"Classe", "Code", "Groupe", "Etiquettes", "Dispositions spéciales", "Quantités limitées", "Quantités exceptées",
             "Emballage : Instructions", "Emballage : Dispositions spéciales", "Emballage : Dispositions pour l'emballage en commun",
             "Citernes et conteneurs : Instructions de transport", "Citernes et conteneurs : Dispositions spéciales"},
            {"Classe ou division", "Risque(s) subsidiaire(s)", "Groupe d'emballage", "Dispositions spéciales", "Quantités limitées",
             "Quantités exceptées", "Emballage : Instructions", "Emballage : Dispositions", "GRV : Instructions", "GRV : Dispositions",
             "Citernes et conteneurs : Instructions", "Citernes et conteneurs : Dispositions"},
            {"Classe ou division (Risq. sub.)", "Etiquettes", "Groupe d'emballage", "Quantités exceptées", "QL : Instructions emballage",
             "QL : Quantité maxi nette / colis", "Instructions emballage", "Quantité maxi nette / colis", "Instructions emballage",
             "Quantité maxi nette / colis", "Dispositions particulières", "Indicatif de consigne d'intervention d'urgence (IDC)"}};
        auto* g = new QGridLayout(fraSec14[size_t(k)]);
        // Starts at 2 because the titles are stored from 0: box i takes title i - 2. The names are
        // built from the mode and the same index, for instance "txtIMDG_2" for the class or
        // division.
        for (int i = 2; i <= 13; ++i) {
            champs[size_t(i)] = new ZoneTexte(false);
            champs[size_t(i)]->setObjectName(QStringLiteral("txt%1_%2").arg(QLatin1String(k == 0 ? "ADR" : k == 1 ? "IMDG" : "IATA")).arg(i));
            champs[size_t(i)]->setMinimumWidth(120);
            auto* titre = new QLabel(QString::fromUtf8(kLignes[k][i - 2]) + QStringLiteral(" :"));
            titre->setWordWrap(true);
            // Lays the twelve values out two to a row, each as a title and a box. Box 5, for
            // example, has rank 3, hence row 1 and title column 2, with its box in column 3.
            const int ligne = (i - 2) / 2, colonne = 2 * ((i - 2) % 2);
            g->addWidget(titre, ligne, colonne);
            g->addWidget(champs[size_t(i)], ligne, colonne + 1);
        }
        // The box columns, 1 and 3, share the spare width equally; the title columns wrap and keep
        // what they need.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        p.layout()->addWidget(fraSec14[size_t(k)]);
        auto* pictos = new QHBoxLayout;
        const int premier = k == 0 ? 0 : k == 1 ? 5 : 12;
        const int nombre = k == 1 ? 2 : 5;
        for (int i = premier; i < premier + nombre; ++i) {
            imgTMD[size_t(i)] = image(56);
            pictos->addWidget(imgTMD[size_t(i)]);
        }
        if (k < 2) {
            // Road and sea fill slots 1 and 2 of the array sized on page 2. The air page has no
            // such option and shows the two aircraft choices in its place.
            chkViewPicto_Entete[size_t(k + 1)] = caseACocher(QStringLiteral("Ne pas afficher les pictogrammes en en-tête de la FDS"),
                                                             QStringLiteral("chkViewPicto_Entete_%1").arg(k + 1));
            pictos->addWidget(chkViewPicto_Entete[size_t(k + 1)]);
        } else {
            chkIATA[0] = caseACocher(QStringLiteral("Avion Passagers et Cargo"), QStringLiteral("chkIATA_0"));
            chkIATA[1] = caseACocher(QStringLiteral("Avion Cargo seulement"), QStringLiteral("chkIATA_1"));
            pictos->addWidget(chkIATA[0]);
            pictos->addWidget(chkIATA[1]);
        }
        pictos->addStretch(1);
        p.layout()->addLayout(pictos);
        if (k > 0) {
            // Sea and air pages get a further frame for the pictograms of the road rules, stored
            // in slots 3 and 4 of fraSec14.
            fraSec14[size_t(k + 2)] = new QGroupBox(QStringLiteral("Pictogrammes définis par l'ADR : "));
            auto* hp = new QHBoxLayout(fraSec14[size_t(k + 2)]);
            const int copie = k == 1 ? 7 : 12;
            for (int i = copie; i < copie + 5; ++i) {
                imgTMD[size_t(i)] = image(48);
                hp->addWidget(imgTMD[size_t(i)]);
            }
            hp->addStretch(1);
            p.layout()->addWidget(fraSec14[size_t(k + 2)]);
        }
        p.fin();
    }
    // Page 21: Seveso and the occupational-disease tables.
    {
        Page p(*this, page(21));
        p.titre(lblSec15, 15, 0);
        for (int i = 0; i < 3; ++i) p.champ(15, i);
        p.titre(lblSec15, 15, 1);
        p.champ(15, 3);
        // Built by hand because this entry has a button but no text box: the list below takes its
        // place. Page::champ would write to slot 5 of txtSec15, which has only four.
        auto* b = new QPushButton(Titre_Champ_FDS(15, 5));
        b->setObjectName(QStringLiteral("cmdSec15_5"));
        // Marked as protected, so a click gives the notice that the data is changed in the main
        // window and opens no stock phrases.
        proteger(b);
        cmdSec15[5] = b;
        connect(b, &QPushButton::clicked, this, [this] { cmdSec_Click(15, 5); });
        auto* h = new QHBoxLayout;
        h->addWidget(b);
        h->addStretch(1);
        p.layout()->addLayout(h);
        lstTMP = liste(true, QStringLiteral("lstTMP"));
        lstTMP->setMinimumHeight(120);
        p.layout()->addWidget(lstTMP, 1);
    }
    // Page 22: classified installations.
    {
        auto* v = new QVBoxLayout(page(22));
        // The frames are numbered differently from their place on screen: they are shown as 0, 2,
        // 1, with heights shared 3, 3 and 1.
        fraSec15 = {new QGroupBox(QStringLiteral("Substances")), new QGroupBox(QStringLiteral("Rubriques 47 à 329")),
                    new QGroupBox(QStringLiteral("Activités"))};
        // Lists 0 to 7 are the inner tabs of the first frame, list 8 is in "Activités" and list 9
        // in "Rubriques 47 à 329".
        lstICPE.assign(10, nullptr);
        sstICPE = new QTabWidget;
        sstICPE->setObjectName(QStringLiteral("sstICPE"));
        static const char* const kPagesICPE[8] = {"Toxiques", "Comburantes", "Explosibles", "Inflammables", "Combustibles",
                                                  "Corrosives", "Radioactives", "Réactives avec l'eau"};
        for (int k = 0; k < 8; ++k) {
            lstICPE[size_t(k)] = liste(true, QStringLiteral("lstICPE_%1").arg(k));
            sstICPE->addTab(lstICPE[size_t(k)], QString::fromUtf8(kPagesICPE[k]));
        }
        (new QVBoxLayout(fraSec15[0]))->addWidget(sstICPE);
        // The numbers cross over here: list 8 goes into frame 2 and list 9 into frame 1.
        lstICPE[8] = liste(true, QStringLiteral("lstICPE_8"));
        lstICPE[9] = liste(true, QStringLiteral("lstICPE_9"));
        (new QVBoxLayout(fraSec15[2]))->addWidget(lstICPE[8]);
        (new QVBoxLayout(fraSec15[1]))->addWidget(lstICPE[9]);
        v->addWidget(fraSec15[0], 3);
        v->addWidget(fraSec15[2], 3);
        v->addWidget(fraSec15[1], 1);
    }
    // Page 23: other information, version and revision.
    {
        Page p(*this, page(23));
        p.champ(16, 0);
        p.champ(16, 1);
        auto* g = new QGridLayout;
        vscNumVersion.assign(2, nullptr);
        static const char* const kVersions[2] = {"Numéro de la version : ", "Numéro de la révision : "};
        // Version and revision are fields 2 and 3 of section 16, hence k + 2, while their scroll
        // bars are numbered from 0. Confirmer_FDS_Envoyee reads the same two boxes to tell which
        // version the editor shows.
        for (int k = 0; k < 2; ++k) {
            auto* t = new ZoneTexte(false);
            t->setObjectName(QStringLiteral("txtSec16_%1").arg(k + 2));
            t->setFixedWidth(70);
            txtSec16[size_t(k + 2)] = t;
            vscNumVersion[size_t(k)] = new QScrollBar(Qt::Vertical);
            // The number is minus the bar's value: the upper arrow (which lowers a scroll bar's
            // value) raises it, and the thumb climbs from the bottom, 0, as the number rises.
            vscNumVersion[size_t(k)]->setRange(-9999, 0);
            vscNumVersion[size_t(k)]->setFixedHeight(t->height());
            // Each number takes three grid columns: title, box, bar. The version is in columns 0
            // to 2 and the revision in 3 to 5; the empty column 6 takes the spare width.
            g->addWidget(new QLabel(QString::fromUtf8(kVersions[k])), 0, 3 * k);
            g->addWidget(t, 0, 3 * k + 1);
            g->addWidget(vscNumVersion[size_t(k)], 0, 3 * k + 2);
        }
        // Only slot 1 gets a label, a single one for the previous version and revision together;
        // slot 0 remains null.
        lblNumVersionPrevious.assign(2, nullptr);
        lblNumVersionPrevious[1] = new QLabel;
        lblNumVersionPrevious[1]->setObjectName(QStringLiteral("lblNumVersionPrevious_1"));
        g->addWidget(new QLabel(QStringLiteral("Numéro de la version/révision précédente : ")), 1, 0, 1, 4);
        g->addWidget(lblNumVersionPrevious[1], 1, 4);
        g->setColumnStretch(6, 1);
        p.layout()->addLayout(g);
        for (int i : {4, 5, 6}) p.champ(16, i);
        p.fin();
    }
    // Page 24: e-mail distribution.
    {
        Page p(*this, page(24));
        auto* g = new QGridLayout;
        txtExpediteurFDS = new ZoneTexte(false);
        txtExpediteurFDS->setObjectName(QStringLiteral("txtExpediteurFDS"));
        // The sender, title and body get starting texts here, before any stored value is loaded.
        txtExpediteurFDS->setText(QStringLiteral("fds@exemple.fr"));
        txtTitreMsgEmail = new ZoneTexte(false);
        txtTitreMsgEmail->setObjectName(QStringLiteral("txtTitreMsgEmail"));
        txtTitreMsgEmail->setText(DonneesFDS::kTitreMessageDefaut);
        txtCorpsMsgEmail = new ZoneTexte(true);
        txtCorpsMsgEmail->setObjectName(QStringLiteral("txtCorpsMsgEmail"));
        txtCorpsMsgEmail->setText(DonneesFDS::kCorpsMessageDefaut);
        g->addWidget(new QLabel(QStringLiteral("Email expéditeur / société :")), 0, 0);
        g->addWidget(txtExpediteurFDS, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Titre du message :")), 1, 0);
        g->addWidget(txtTitreMsgEmail, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Corps du message :")), 2, 0, Qt::AlignTop);
        g->addWidget(txtCorpsMsgEmail, 2, 1);
        p.layout()->addLayout(g);
        fraEMAIL = new QGroupBox(QStringLiteral("Diffusion de la FDS : "));
        fraEMAIL->setObjectName(QStringLiteral("fraEMAIL"));
        fgdEnteteEmail = new Grille;
        fgdEnteteEmail->setObjectName(QStringLiteral("fgdEnteteEmail"));
        fgdEnteteEmail->setCols(4);
        fgdEnteteEmail->setRows(3);
        fgdEnteteEmail->setFixedRows(2);
        fgdEnteteEmail->setFixedHeight(60);
        fgdEmail = new Grille;
        fgdEmail->setObjectName(QStringLiteral("fgdEmail"));
        // Four columns, as in the heading grid above. Column 2 is where cmdSendFDS_Click writes
        // the version sent to each recipient who was served, so a column inserted before it would
        // shift that record.
        fgdEmail->setCols(4);
        fgdEmail->setRows(1);
        fgdEmail->setTextMatrix(0, 3, QStringLiteral("q"));
        // The cell font calls name no cell: they act on the current one, so column 3 is made
        // current first. The letter put there is displayed as a Wingdings symbol, not as text.
        fgdEmail->setCol(3);
        fgdEmail->setCellFontName(QStringLiteral("Wingdings"));
        fgdEmail->setCellFontSize(12);
        fgdEmail->setCellAlignment(4);
        // Puts the current cell back on the first column, so that later work on the current cell
        // does not start on the symbol.
        fgdEmail->setCol(0);
        // A recipient is typed across its row, as a country's limits are: Tab goes on to the
        // next cell, its edit ended with the text typed.
        fgdEmail->Tab_Par_Cellules(true);
        fgdEmail->setMinimumHeight(120);
        // The hidden cell editor of the recipients. Text still in it is not yet in the grid, which
        // is why cmdSendFDS_Click ends the edits before it sends.
        txtEditEmail = new ZoneTexte(false, fgdEmail);
        txtEditEmail->hide();
        cmdAddEMAIL = new QPushButton(QStringLiteral("+"));
        cmdKillEMAIL = new QPushButton(QStringLiteral("-"));
        for (auto* b : {cmdAddEMAIL, cmdKillEMAIL}) b->setFixedWidth(26);
        auto* h = new QHBoxLayout(fraEMAIL);
        auto* grilles = new QVBoxLayout;
        grilles->setSpacing(0);
        grilles->addWidget(fgdEnteteEmail);
        grilles->addWidget(fgdEmail, 1);
        h->addLayout(grilles, 1);
        auto* boutons = new QVBoxLayout;
        boutons->addWidget(cmdAddEMAIL);
        boutons->addWidget(cmdKillEMAIL);
        boutons->addStretch(1);
        h->addLayout(boutons);
        // The recipients' frame takes the spare height, so the page needs no closing stretch and
        // the send button stays at the bottom right.
        p.layout()->addWidget(fraEMAIL, 1);
        cmdSendFDS = new QPushButton(QStringLiteral("Envoyer la FDS"));
        cmdSendFDS->setObjectName(QStringLiteral("cmdSendFDS"));
        connect(cmdSendFDS, &QPushButton::clicked, this, [this] { cmdSendFDS_Click(); });
        auto* e = new QHBoxLayout;
        e->addStretch(1);
        e->addWidget(cmdSendFDS);
        p.layout()->addLayout(e);
    }
}
