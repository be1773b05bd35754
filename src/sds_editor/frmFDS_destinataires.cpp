// The recipients of the data sheet: the grid fgdEmail (company, addresses, version last sent,
// tick "A diffuser") under its title grid, with add, delete, in-place edit and tick.
#include "sds_editor/frmFDS.h"

#include "document/Text_in_FlexGrid.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "platform/unites.h"
#include "sds_editor/ZoneTexte.h"
#include "substances/modComposants.h"

#include <QPushButton>

void frmFDS::Former_Ligne_Email(int r) {
    Grille* g = fgdEmail;
    if (r < 0 || r >= g->Rows()) return;
    const int ligne = g->Row(), colonne = g->Col();
    g->setRow(r);
    for (int c = 0; c < g->Cols(); ++c) {
        g->setCol(c);
        if (c == g->Cols() - 1) {
            g->setCellFontName(QStringLiteral("Wingdings"));
            g->setCellFontSize(12);
        }
        g->setCellAlignment(4);
    }
    g->setRow(ligne);
    g->setCol(colonne);
}

namespace {
// An unticked recipient row, its cells centred.
void caseVide(frmFDS& f, int r) {
    f.fgdEmail->setTextMatrix(r, f.fgdEmail->Cols() - 1, QStringLiteral("q"));
    f.Former_Ligne_Email(r);
}
}  // namespace

void frmFDS::Init_Grille_Email() {
    static const QStringList titres = {QStringLiteral("Société"), QStringLiteral("Email"), QStringLiteral("N° version FDS précédente"),
                                       QStringLiteral("A diffuser")};
    Grille* e = fgdEnteteEmail;
    e->setRows(3);
    e->setCols(4);
    e->setFixedCols(0);
    e->setFixedRows(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            e->setTextMatrix(r, c, titres[c]);
            e->setRow(r);
            e->setCol(c);
            e->setCellAlignment(4);
        }
    // Each title once over the two title rows.
    e->Fusionner_Titres(2);
    e->setRowHeight(2, 0);  // the third row is never shown
    fgdEmail->setRows(1);
    fgdEmail->setCols(4);
    for (int c = 0; c < 4; ++c) fgdEmail->setTextMatrix(0, c, QString());
    caseVide(*this, 0);
    fgdEmail->setRow(0);
    fgdEmail->setCol(0);
}

void frmFDS::cmdAddEMAIL_Click() {
    const int r = fgdEmail->Rows();
    fgdEmail->setRows(r + 1);
    for (int c = 0; c < 3; ++c) fgdEmail->setTextMatrix(r, c, QString());
    caseVide(*this, r);
}

void frmFDS::cmdKillEMAIL_Click() {
    const int r = fgdEmail->Row();
    if (r < 0 || r >= fgdEmail->Rows()) return;
    if (MsgBox(QStringLiteral("Voulez-vous supprimer le contact suivant : ") + fgdEmail->TextMatrix(r, 1) + QStringLiteral(" ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression société")) != vbYes)
        return;
    if (fgdEmail->Rows() == 1) {
        for (int c = 0; c < 4; ++c) fgdEmail->setTextMatrix(0, c, QString());
        caseVide(*this, 0);
    } else {
        fgdEmail->removeRow(r);
    }
}

void frmFDS::fgdEmail_DblClick() {
    // The version and the tick are not typed.
    if (fgdEmail->Col() >= fgdEmail->Cols() - 2) return;
    Double_Clic_Edition(*fgdEmail, *txtEditEmail);
}

void frmFDS::fgdEmail_Coche(int ligne, int colonne) {
    if (colonne != fgdEmail->Cols() - 1 || ligne < 0 || ligne >= fgdEmail->Rows()) return;
    Cocher_Cellule(*fgdEmail, ligne, colonne);
}

void frmFDS::fgdEmail_KeyDown(int keyCode, int shift) {
    Grille* g = fgdEmail;
    if (g->Col() >= g->Cols() - 2) return;
    copieCollage_ = (keyCode == 67 || keyCode == 86) && shift == 2;
    Grid_KeyDown(*g, *txtEditEmail, keyCode, shift);
}

void frmFDS::fgdEmail_KeyPress(int keyAscii) {
    Grille* g = fgdEmail;
    if (g->Col() >= g->Cols() - 2) return;
    const bool copieCollage = std::exchange(copieCollage_, false);
    if (copieCollage || keyAscii == 3 || keyAscii == 27 || keyAscii == 22 || keyAscii == 9 || keyAscii == 13) return;
    Show_TextBox_Multiline(*g, *txtEditEmail, keyAscii);
}

void frmFDS::txtEditEmail_LostFocus() {
    Grille* g = fgdEmail;
    txtEditEmail->hide();
    const int r = Ligne_Cellule, c = Colonne_Cellule;
    if (r < 0 || r >= g->Rows() || c < 0 || c >= g->Cols()) return;
    // The text as typed (not trimmed), one value on one line: what the file would read as the
    // row's cell separator becomes a blank, so that the addresses stay apart and in their column.
    g->setTextMatrix(r, c, Valeur_Editeur(*txtEditEmail));
    const int ligne = g->Row(), colonne = g->Col();
    g->setRow(r);
    g->setCol(c);
    g->setCellAlignment(4);
    g->setRow(ligne);
    g->setCol(colonne);
}

void frmFDS::Connecter_Destinataires() {
    Brancher_Editeur(fgdEmail, txtEditEmail, QStringLiteral("fgdEmail"), QStringLiteral("txtEditEmail"),
                     [this](int k, int s) { fgdEmail_KeyDown(k, s); }, [this](int k) { fgdEmail_KeyPress(k); },
                     [this] { txtEditEmail_LostFocus(); });
    connect(cmdAddEMAIL, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdAddEMAIL_Click"), [this] { cmdAddEMAIL_Click(); }); });
    connect(cmdKillEMAIL, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdKillEMAIL_Click"), [this] { cmdKillEMAIL_Click(); }); });
    connect(fgdEmail, &QTableWidget::cellDoubleClicked, this,
            [this] { Appel_Protege(QStringLiteral("fgdEmail_DblClick"), [this] { fgdEmail_DblClick(); }); });
    // Only the left button ticks; the pressed cell is already the current one.
    connect(fgdEmail, &Grille::MouseDown, this, [this](int bouton, int, double x, double y) {
        if (bouton != 1) return;
        const int r = fgdEmail->rowAt(int(TwipsEnPixels(y))), c = fgdEmail->columnAt(int(TwipsEnPixels(x)));
        Appel_Protege(QStringLiteral("fgdEmail_MouseDown"), [this, r, c] { fgdEmail_Coche(r, c); });
    });
}
