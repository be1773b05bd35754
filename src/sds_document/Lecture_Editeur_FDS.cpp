/*
 * Copies the state of an open frmFDS, plus a few widgets of frmKordavin when that window is
 * loaded, into one ControlesFDS value. Small helpers each handle one kind of widget, and
 * Lire_Controles_FDS calls them with the name under which the data is stored. Those names are the
 * contract with the code that writes the sheet: it asks for "txtSec2" or "cmdSec1" and an index,
 * so a name changed on one side must change on the other. Widgets are only read, and null pointers
 * are passed over.
 */
#include "sds_document/Lecture_Editeur_FDS.h"

#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "sds_document/ControlesFDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace {
// The index in the stored name is the position in the vector, so a null slot is skipped without
// shifting its neighbours: with slot 1 null, slot 2 is still stored under index 2.
template <typename T, typename F>
void tableau(const std::vector<T*>& controles, const QString& nom, F lire) {
    for (size_t i = 0; i < controles.size(); ++i)
        if (controles[i]) lire(ControlesFDS::Nom(nom, int(i)), controles[i]);
}

void textes(ControlesFDS& c, const std::vector<ZoneTexte*>& v, const QString& nom) {
    tableau(v, nom, [&](const QString& n, ZoneTexte* z) { c.setTexte(n, z->Text()); });
}

// A template because vectors of QPushButton* and of QLabel* are unrelated types; T only has to
// offer text().
template <typename T>
void legendes(ControlesFDS& c, const std::vector<T*>& v, const QString& nom) {
    tableau(v, nom, [&](const QString& n, T* w) { c.setLegende(n, w->text()); });
}

// Check boxes and option buttons: caption and tick.
template <typename T>
void cases(ControlesFDS& c, const std::vector<T*>& v, const QString& nom) {
    tableau(v, nom, [&](const QString& n, QAbstractButton* b) {
        c.setLegende(n, b->text());
        c.setCoche(n, b->isChecked());
    });
}

// Items and ticks go into two parallel lists, so position k in one must match position k in the
// other. A null list stores nothing, while an empty one is stored with no items.
void liste(ControlesFDS& c, const ListeCoches* l, const QString& nom) {
    if (!l) return;
    QStringList items;
    QList<bool> choisis;
    for (int k = 0; k < l->ListCount(); ++k) {
        items << l->List(k);
        choisis << l->Selected(k);
    }
    c.setElements(nom, items, choisis);
}

// The row count is stored apart from the cells, so a grid without columns still records its rows.
// Rows and columns count from 0.
void grille(ControlesFDS& c, const Grille* g, const QString& nom) {
    if (!g) return;
    c.setLignes(nom, g->Rows());
    for (int r = 0; r < g->Rows(); ++r)
        for (int k = 0; k < g->Cols(); ++k) c.setCellule(nom, r, k, g->TextMatrix(r, k));
}

// Tab captions are stored like an indexed label array, which lets Sections4a7 read the headings of
// "sstSec4" and "lblSec5" through the same Legende call.
void onglets(ControlesFDS& c, const QTabWidget* t, const QString& nom) {
    if (!t) return;
    for (int i = 0; i < t->count(); ++i) c.setLegende(ControlesFDS::Nom(nom, i), t->tabText(i));
}
}  // namespace

// The result is a snapshot: edits made in the windows afterwards reach it only through a new call.
ControlesFDS Lire_Controles_FDS(const frmFDS& f) {
    ControlesFDS c;
    // The table holds pointers to the form's vectors, so building it copies none of them. There is
    // no txtSec14 entry; transport fields such as txtADR and txtIMDG are stored under their own
    // names.
    const std::vector<std::pair<const std::vector<ZoneTexte*>*, const char*>> zones = {
        {&f.txtSec1, "txtSec1"},   {&f.txtSec2, "txtSec2"},   {&f.txtSec3, "txtSec3"},   {&f.txtSec4, "txtSec4"},
        {&f.txtSec5, "txtSec5"},   {&f.txtSec6, "txtSec6"},   {&f.txtSec7, "txtSec7"},   {&f.txtSec8, "txtSec8"},
        {&f.txtSec9, "txtSec9"},   {&f.txtSec10, "txtSec10"}, {&f.txtSec11, "txtSec11"}, {&f.txtSec12, "txtSec12"},
        {&f.txtSec13, "txtSec13"}, {&f.txtSec15, "txtSec15"}, {&f.txtSec16, "txtSec16"}, {&f.txtONU, "txtONU"},
        {&f.txtADR, "txtADR"},     {&f.txtIMDG, "txtIMDG"},   {&f.txtIATA, "txtIATA"},
    };
    for (const auto& [v, nom] : zones) textes(c, *v, QLatin1String(nom));
    const std::vector<std::pair<const std::vector<QPushButton*>*, const char*>> cmd = {
        {&f.cmdSec1, "cmdSec1"},   {&f.cmdSec2, "cmdSec2"},   {&f.cmdSec3, "cmdSec3"},   {&f.cmdSec4, "cmdSec4"},
        {&f.cmdSec5, "cmdSec5"},   {&f.cmdSec6, "cmdSec6"},   {&f.cmdSec7, "cmdSec7"},   {&f.cmdSec8, "cmdSec8"},
        {&f.cmdSec10, "cmdSec10"}, {&f.cmdSec11, "cmdSec11"}, {&f.cmdSec12, "cmdSec12"}, {&f.cmdSec13, "cmdSec13"},
        {&f.cmdSec15, "cmdSec15"}, {&f.cmdSec16, "cmdSec16"},
    };
    for (const auto& [v, nom] : cmd) legendes(c, *v, QLatin1String(nom));
    const std::vector<std::pair<const std::vector<QLabel*>*, const char*>> lbl = {
        {&f.lblSec1, "lblSec1"},   {&f.lblSec2, "lblSec2"},   {&f.lblSec3, "lblSec3"},   {&f.lblSec4, "lblSec4"},
        {&f.lblSec5, "lblSec5"},   {&f.lblSec6, "lblSec6"},   {&f.lblSec7, "lblSec7"},   {&f.lblSec8, "lblSec8"},
        {&f.lblSec10, "lblSec10"}, {&f.lblSec12, "lblSec12"}, {&f.lblSec13, "lblSec13"}, {&f.lblSec15, "lblSec15"},
    };
    for (const auto& [v, nom] : lbl) legendes(c, *v, QLatin1String(nom));
    // QGroupBox has title() instead of text(), so legendes cannot serve here. Section9 prints
    // these titles as its row labels.
    tableau(f.fraSec9, QStringLiteral("fraSec9"), [&](const QString& n, QGroupBox* g) { c.setLegende(n, g->title()); });
    if (f.txtRTECS) c.setTexte(QStringLiteral("txtRTECS"), f.txtRTECS->Text());
    if (f.lblTypeComposant) c.setLegende(QStringLiteral("lblTypeComposant"), f.lblTypeComposant->text());

    cases(c, f.chkSec3, QStringLiteral("chkSec3"));
    cases(c, f.chkViewHP, QStringLiteral("chkViewHP"));
    cases(c, f.chkViewPicto_Entete, QStringLiteral("chkViewPicto_Entete"));
    cases(c, f.chkREACHAbsences, QStringLiteral("chkREACHAbsences"));
    cases(c, f.chkIATA, QStringLiteral("chkIATA"));
    cases(c, f.optREACHAbsences, QStringLiteral("optREACHAbsences"));
    cases(c, f.optSec9, QStringLiteral("optSec9"));
    cases(c, f.optShell, QStringLiteral("optShell"));
    cases(c, f.optColorFondTitre, QStringLiteral("optColorFondTitre"));
    // Single boxes are stored under their plain name and with the tick only, matching the calls to
    // Coche without an index.
    for (const auto& [b, nom] : {std::pair{f.chkSec2_1, "chkSec2_1"}, std::pair{f.chkSec2_5, "chkSec2_5"},
                                 std::pair{f.chkShell, "chkShell"}})
        if (b) c.setCoche(QLatin1String(nom), b->isChecked());

    liste(c, f.lstCEDsel, QStringLiteral("lstCEDsel"));
    liste(c, f.lstCTDSel, QStringLiteral("lstCTDSel"));
    liste(c, f.lstTMP, QStringLiteral("lstTMP"));
    liste(c, f.lstComposantsVLE, QStringLiteral("lstComposantsVLE"));
    // Each list of this array gets its own indexed name; liste itself skips the null ones.
    for (size_t i = 0; i < f.lstICPE.size(); ++i) liste(c, f.lstICPE[i], ControlesFDS::Nom(QStringLiteral("lstICPE"), int(i)));
    grille(c, f.fgdEntete, QStringLiteral("fgdEntete"));
    grille(c, f.fgdComposants, QStringLiteral("fgdComposants"));
    grille(c, f.fgdEnteteVLE, QStringLiteral("fgdEnteteVLE"));
    onglets(c, f.sstSec4, QStringLiteral("sstSec4"));
    onglets(c, f.sstVLEVME, QStringLiteral("sstVLEVME"));
    onglets(c, f.sstSec11, QStringLiteral("sstSec11"));
    if (f.sldLogo) c.setValeur(QStringLiteral("sldLogo"), f.sldLogo->value());

    // When the main window is not loaded, none of the names below enter the result.
    if (frmKordavin::estCharge()) {
        frmKordavin* k = frmKordavin::instance();
        if (!k->txtName.empty() && k->txtName[0]) c.setTexte(QStringLiteral("txtName(0)"), k->txtName[0]->toPlainText());
        tableau(k->txtLabelPicto, QStringLiteral("txtLabelPicto"),
                [&](const QString& n, QPlainTextEdit* t) { c.setTexte(n, t->toPlainText()); });
        // Width and height are stored together or not at all, so a reader finds no zero size under
        // these names.
        if (k->picLogo && k->picLogo->width() > 0 && k->picLogo->height() > 0) {
            c.setValeur(QStringLiteral("picLogo.Width"), k->picLogo->width());
            c.setValeur(QStringLiteral("picLogo.Height"), k->picLogo->height());
        }
    }
    return c;
}
