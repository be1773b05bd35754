// The recipients of the data sheet: the grid fgdEmail (company, addresses, version last sent,
// tick "A diffuser") under its title grid, with add, delete, in-place edit and tick.
#include "sds_editor/frmFDS.h"

#include "document/Text_in_FlexGrid.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "sds_editor/ZoneTexte.h"
#include "substances/modComposants.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
void caseVide(Grille* g, int r) {
    const int ligne = g->Row(), colonne = g->Col();
    g->setTextMatrix(r, 3, QStringLiteral("q"));
    g->setRow(r);
    g->setCol(3);
    g->setCellFontName(QStringLiteral("Wingdings"));
    g->setCellFontSize(12);
    g->setCellAlignment(4);
    g->setRow(ligne);
    g->setCol(colonne);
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
    fgdEmail->setRows(1);
    fgdEmail->setCols(4);
    for (int c = 0; c < 4; ++c) {
        fgdEmail->setTextMatrix(0, c, QString());
        fgdEmail->setRow(0);
        fgdEmail->setCol(c);
        fgdEmail->setCellAlignment(4);
    }
    caseVide(fgdEmail, 0);
    fgdEmail->setRow(0);
    fgdEmail->setCol(0);
}

namespace {

// The keys of the recipients grid and of its in-place editor, and the end of an edit. A key
// typed on a company or address cell opens the editor with it (Space, F2: on the cell's text;
// Delete empties the cell; Ctrl+C, Ctrl+V copy and paste); in the editor Enter writes the
// text into the cell, Esc drops it, the arrows write and move. Enter and Esc end in the editor:
// they never reach the window's default button. An edit left for another control is written
// into the cell it was opened on, so that nothing typed is lost.
class EditionDestinataires : public QObject {
public:
    EditionDestinataires(frmFDS& f) : QObject(&f), f_(f) {
        f.fgdEmail->installEventFilter(this);
        f.txtEditEmail->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        Grille& g = *f_.fgdEmail;
        ZoneTexte& t = *f_.txtEditEmail;
        if (objet == &t) {
            if (e->type() == QEvent::Show) {
                ligne_ = g.Row();
                colonne_ = g.Col();
                annule_ = false;
            } else if (e->type() == QEvent::FocusOut && t.isVisible() && !annule_) {
                ecrire();
            } else if (e->type() == QEvent::KeyPress) {
                const auto* k = static_cast<QKeyEvent*>(e);
                const int code = Code_Touche_VB(k), shift = Etat_Touches_VB(k->modifiers());
                if (code == 27) {
                    annule_ = true;
                    t.hide();
                    g.setFocus(Qt::OtherFocusReason);
                    return true;
                }
                if (code == 13 || (code >= 37 && code <= 40)) {
                    f_.Appel_Protege(QStringLiteral("txtEditEmail_KeyDown"), [&] { TextBox_KeyDown(g, t, code, shift); });
                    return code == 13 || !t.isVisible();
                }
            }
            return false;
        }
        if (objet == &g && e->type() == QEvent::KeyPress) {
            // The version and the tick are not typed.
            if (g.Col() >= g.Cols() - 2) return false;
            const auto* k = static_cast<QKeyEvent*>(e);
            const int code = Code_Touche_VB(k), shift = Etat_Touches_VB(k->modifiers());
            const bool copieCollage = (code == 67 || code == 86) && shift == 2;
            const bool edition = code == 8 || code == 32 || code == 113 || code == 46 || copieCollage ||
                                 (!k->text().isEmpty() && k->text().at(0).unicode() > 32 && !(shift & 2));
            if (!edition) return false;
            f_.Appel_Protege(QStringLiteral("fgdEmail_KeyDown"), [&] {
                Grid_KeyDown(g, t, code, shift);
                // The character typed goes into the editor it opened.
                if (!copieCollage && code != 46 && code != 113 && !k->text().isEmpty()) {
                    const int caractere = AscCp1252(k->text().at(0));
                    if (caractere != 27 && caractere != 9 && caractere != 13) Show_TextBox_Multiline(g, t, caractere);
                }
            });
            return true;
        }
        return false;
    }

private:
    void ecrire() {
        Grille& g = *f_.fgdEmail;
        ZoneTexte& t = *f_.txtEditEmail;
        if (ligne_ < 0 || ligne_ >= g.Rows() || colonne_ < 0 || colonne_ >= g.Cols() - 2) return;
        g.setTextMatrix(ligne_, colonne_, t.Text());
        t.hide();
    }
    frmFDS& f_;
    int ligne_ = -1, colonne_ = -1;
    bool annule_ = false;
};

}  // namespace

void frmFDS::cmdAddEMAIL_Click() {
    const int r = fgdEmail->Rows();
    fgdEmail->setRows(r + 1);
    for (int c = 0; c < 3; ++c) fgdEmail->setTextMatrix(r, c, QString());
    caseVide(fgdEmail, r);
}

void frmFDS::cmdKillEMAIL_Click() {
    const int r = fgdEmail->Row();
    if (r < 0 || r >= fgdEmail->Rows()) return;
    if (MsgBox(QStringLiteral("Voulez-vous supprimer le contact suivant : ") + fgdEmail->TextMatrix(r, 1) + QStringLiteral(" ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression société")) != vbYes)
        return;
    if (fgdEmail->Rows() == 1) {
        for (int c = 0; c < 4; ++c) fgdEmail->setTextMatrix(0, c, QString());
        caseVide(fgdEmail, 0);
    } else {
        fgdEmail->removeRow(r);
    }
}

void frmFDS::fgdEmail_DblClick() {
    // The version and the tick are not typed.
    if (fgdEmail->Col() >= fgdEmail->Cols() - 2) return;
    if (txtEditEmail->isVisible()) TextBox_KeyDown(*fgdEmail, *txtEditEmail, 13, 0);
    if (txtEditEmail->isVisible()) return;
    Show_TextBox_Multiline(*fgdEmail, *txtEditEmail, 32);
}

void frmFDS::fgdEmail_Coche(int ligne, int colonne) {
    if (colonne != fgdEmail->Cols() - 1 || ligne < 0 || ligne >= fgdEmail->Rows()) return;
    Cocher_Cellule(*fgdEmail, ligne, colonne);
}

void frmFDS::Connecter_Destinataires() {
    new EditionDestinataires(*this);
    connect(cmdAddEMAIL, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdAddEMAIL_Click"), [this] { cmdAddEMAIL_Click(); }); });
    connect(cmdKillEMAIL, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdKillEMAIL_Click"), [this] { cmdKillEMAIL_Click(); }); });
    connect(fgdEmail, &QTableWidget::cellDoubleClicked, this,
            [this] { Appel_Protege(QStringLiteral("fgdEmail_DblClick"), [this] { fgdEmail_DblClick(); }); });
    connect(fgdEmail, &QTableWidget::cellPressed, this, [this](int r, int c) {
        Appel_Protege(QStringLiteral("fgdEmail_MouseDown"), [this, r, c] { fgdEmail_Coche(r, c); });
    });
}
