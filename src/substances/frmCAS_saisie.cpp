// The substance window: entry fields, the marks of change and showing a grid row.
#include "substances/frmCAS.h"

#include "document/Outils_Texte.h"
#include "document/modMEB.h"
#include "hazard_rules/SGH_Interface.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/Donnees_Atomes.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/TableSubstances.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QColor kRouge(255, 0, 0);

void colorer(QWidget* w, const QColor& c) {
    if (!w) return;
    QPalette p = w->palette();
    if (p.color(QPalette::Text) == c) return;
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// Every "[" becomes "(" and every "]" becomes ")"; the caret goes after the first character.
void crochetsEnParentheses(QLineEdit* boite) {
    const QString avant = boite->text();
    QString t = avant;
    Crochets_Parentheses(t);
    if (t != avant) boite->setText(t);
    boite->setCursorPosition(std::min<int>(1, int(t.size())));
}

}  // namespace

// The program writes into the fields for as long as it lives: nothing it writes is marked as
// the user's change.
class Remplissage {
public:
    explicit Remplissage(frmCAS* f) : f_(f) { ++f_->remplissage_; }
    ~Remplissage() { --f_->remplissage_; }
    Remplissage(const Remplissage&) = delete;
    Remplissage& operator=(const Remplissage&) = delete;

private:
    frmCAS* f_;
};

void frmCAS::Marquer_Changement(QWidget* champ) {
    if (remplissage_ > 0) return;
    cmdOK->setEnabled(true);
    colorer(champ, kRouge);
}

void frmCAS::Saisie_Oubliee() {
    Champs_En_Noir();
    uniteChoisie_ = false;
    cmdOK->setEnabled(false);
}

bool frmCAS::Saisie_En_Cours() const {
    if (uniteChoisie_ || Champ_Modifie(txtName[0])) return true;
    for (const auto* champs : {&txtData, &txtSGH})
        for (const QLineEdit* t : *champs)
            if (Champ_Modifie(t)) return true;
    for (const MaskedEdit* m : mebAjout)
        if (Champ_Modifie(m)) return true;
    return false;
}

bool frmCAS::Champ_Modifie(const QWidget* champ) const { return champ && champ->palette().color(QPalette::Text) == kRouge; }

void frmCAS::Champs_En_Noir() {
    colorer(txtName[0], Qt::black);
    for (MaskedEdit* m : mebAjout) colorer(m, Qt::black);
    for (QLineEdit* t : txtData) colorer(t, Qt::black);
    for (QLineEdit* t : txtSGH) colorer(t, Qt::black);
}

void frmCAS::Retenir_Fiche(int r) {
    Fiche_Montree.clear();
    for (int c = 0; c <= kNombreClesTable; ++c) Fiche_Montree << fgdCAS->TextMatrix(r, c);
}

bool frmCAS::Ligne_De_La_Fiche(int r, bool nomUnique) const {
    if (Fiche_Montree.isEmpty() || Fiche_Montree[0].trimmed().isEmpty()) return false;
    if (!IniFile::memeSection(fgdCAS->TextMatrix(r, 0), IniFile::nomSectionPlie(Fiche_Montree[0]))) return false;
    if (nomUnique) return true;
    for (int c = 1; c <= kNombreClesTable; ++c)
        if (fgdCAS->TextMatrix(r, c) != Fiche_Montree.value(c)) return false;
    return true;
}

void frmCAS::fgdCAS_Click() { Afficher_Ligne(true); }

void frmCAS::Afficher_Ligne(bool enregistrerLargeurs) {
    QString etape = QStringLiteral("1");
    // Nothing shown is the user's change: the fields are the record's.
    const Remplissage remplissage(this);
    try {
        if (enregistrerLargeurs) Enregistrer_Largeurs_Colonnes();
        etape = QStringLiteral("2");
        // The emptying shows each tab in turn, which moves the focus into their boxes; the
        // focus goes back where it was (the grid, after a click), so that no box is left
        // holding it: leaving the name box would turn the brackets of the name shown into
        // parentheses and mark a change that nobody typed. A number box then takes it.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        Effacer_Champs_Substance();
        if (focus && !sstCAS->isAncestorOf(focus)) focus->setFocus();
        const int r = fgdCAS->Row();
        Retenir_Fiche(r);
        etape = QStringLiteral("4");
        txtName[0]->setText(fgdCAS->TextMatrix(r, 0));
        etape = QStringLiteral("5");
        const QString masseStockee = fgdCAS->TextMatrix(r, 7);
        // Columns 14 down to 6 into their data boxes; the formula last, so that its mass
        // replaces the stored one.
        const int boites[9] = {11, 10, 9, 7, 5, 3, 2, 1, 0};
        for (int i = 0; i < 9; ++i) txtData[size_t(boites[i])]->setText(fgdCAS->TextMatrix(r, 14 - i));
        // A formula that gives no mass (none, or one the computation cannot weigh) leaves the
        // stored mass shown: a save then keeps it, where an empty box would erase it.
        if (txtData[1]->text().trimmed().isEmpty()) txtData[1]->setText(masseStockee.trimmed());
        for (int i = 0; i < 8; ++i) txtSGH[size_t(i)]->setText(fgdCAS->TextMatrix(r, 15 + i));
        etape = QStringLiteral("8");
        for (QComboBox* c : cboVME) c->setCurrentIndex(0);
        const int numeros[5] = {0, 1, 2, 5, 6};
        for (int i = 0; i < 5; ++i) {
            const QString cellule = fgdCAS->TextMatrix(r, 1 + i);
            if (cellule.isEmpty()) continue;
            MaskedEdit* m = mebAjout[size_t(numeros[i])];
            m->setFocus();
            m->setTextVB(WriteInMEBCAS(cellule, numeros[i], m->Mask()));
        }
        // A stored mass other than the one the formula gives (written at another rounding, by
        // an import or by hand, or by an earlier rule of the hydrates) is shown as the formula
        // gives it, and nothing is marked: only what the user types is a change, and a save
        // the user asks for stores the mass the box shows.
        Saisie_Oubliee();
        etape = QStringLiteral("16");
        sstCAS->setCurrentIndex(0);
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur d'exécution n°%1 : %2\r\nà la ligne %3").arg(e.Number()).arg(e.Description(), etape), vbCritical,
               QStringLiteral("Kordavin"));
    }
}

void frmCAS::txtName_Change() {
    Marquer_Changement(txtName[0]);
    QLineEdit* b = txtName[0];
    if (b->text().isEmpty() || !Crochet_Saisi) return;
    const qsizetype p = b->text().indexOf(Derniere_Touche);
    if (p < 0) return;
    Crochet_Saisi = false;
    const QString remplacement = Derniere_Touche == QStringLiteral("[") ? QStringLiteral("(") : QStringLiteral(")");
    QString t = b->text();
    t.replace(p, 1, remplacement);
    const int curseur = b->cursorPosition();
    b->setText(t);
    b->setCursorPosition(curseur);
}

void frmCAS::txtData_Change(int index) {
    if (index == 0) {
        // The mass box is always the mass of the formula as it stands, empty when it gives none.
        const ResultatMasseMolaire r = Masse_Molaire(txtData[0]->text());
        // An unknown symbol is told once, not again at every further key of the same formula.
        ResultatMasseMolaire nouveaux = r;
        nouveaux.symbolesInconnus.clear();
        for (const QString& symbole : r.symbolesInconnus)
            if (!Symboles_Signales.contains(symbole)) nouveaux.symbolesInconnus << symbole;
        Symboles_Signales = r.symbolesInconnus;
        Signaler_Symboles_Inconnus(nouveaux);
        txtData[1]->setText(Texte_Masse_Molaire(r));
    }
    Marquer_Changement(txtData[size_t(index)]);
}

void frmCAS::txtSGH_Change(int index) {
    if (index == 2) {
        const QString liste = txtSGH[2]->text().trimmed();
        const qsizetype blanc = liste.lastIndexOf(u' ');
        const QString code = (blanc < 0 ? liste : liste.mid(blanc + 1)).trimmed().toLower();
        const QString fichier = code.isEmpty() ? QString() : Fichier_Pictogramme(code);
        const QPixmap image = fichier.isEmpty() ? QPixmap() : QPixmap(fichier);
        // A picture that cannot be shown leaves no other pictogram in the preview, and the
        // change is not marked: the installation is damaged, not the substance.
        imgPicto->setPicture(image);
        if (!fichier.isEmpty() && image.isNull()) {
            if (!QFileInfo::exists(fichier))
                MsgBox(QStringLiteral("Le fichier image du pictogramme a été supprimé dans le répertoire de l'applicaton.\r\n") +
                           QStringLiteral("Veuillez procéder à la réinstallation de Kordavin."),
                       vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
            return;
        }
    }
    Marquer_Changement(txtSGH[size_t(index)]);
}

void frmCAS::mebAjout_Change(int index) { Marquer_Changement(mebAjout[size_t(index)]); }

void frmCAS::txtName_LostFocus() { crochetsEnParentheses(txtName[0]); }

void frmCAS::txtData_LostFocus(int index) {
    crochetsEnParentheses(txtData[size_t(index)]);
    // Brackets are told when the user leaves the formula, not at each key while a group is typed.
    if (index == 0) Signaler_Crochets(Masse_Molaire(txtData[0]->text()));
}

void frmCAS::mebAjout_LostFocus(int index) {
    if (index < 0 || index > 2) return;
    (void)Controler_Boite_Numero(mebAjout[size_t(index)], index);
}

void frmCAS::cboVME_Click(int) {
    // Connected to the lists' choice by the user only.
    uniteChoisie_ = true;
    cmdOK->setEnabled(true);
}

void frmCAS::Effacer_Champs_Substance() {
    const Remplissage remplissage(this);
    sstCAS->setCurrentIndex(0);
    txtName[0]->clear();
    colorer(txtName[0], Qt::black);
    for (MaskedEdit* m : mebAjout)
        if (m) {
            m->setTextVB(QString());
            colorer(m, Qt::black);
        }
    sstCAS->setCurrentIndex(1);
    for (QLineEdit* t : txtData)
        if (t) {
            t->clear();
            colorer(t, Qt::black);
        }
    sstCAS->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i) {
        txtSGH[size_t(i)]->clear();
        colorer(txtSGH[size_t(i)], Qt::black);
    }
    sstCAS->setCurrentIndex(3);
    txtSGH[3]->clear();
    colorer(txtSGH[3], Qt::black);
    sstCAS->setCurrentIndex(4);
    for (int i = 4; i < 8; ++i) {
        txtSGH[size_t(i)]->clear();
        colorer(txtSGH[size_t(i)], Qt::black);
    }
}
