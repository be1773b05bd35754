// Product identification and data fields of the main window.
#include "main_window/frmKordavin.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Nom_Fichier_Sur.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/CodeBarre_Onglet.h"
#include "main_window/Saisie_Controlee.h"
#include "shell_services/Liste_ToolTips.h"
#include "platform/CurseurSaisie.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"
#include "substances/Donnees_Atomes.h"
#include "substances/Liste_CAS_EINECS.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

#include <algorithm>

namespace {

// What a chemical formula may hold: letters, digits, blanks, brackets for groups, braces
// for exponents, "+" and "-" for charges and "," before the water of a hydrate.
bool caractereFormule(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' || u == '(' || u == ')' ||
           u == '+' || u == ',' || u == '-' || u == '{' || u == '}';
}

// "[" and "]" become "(" and ")" in a one-line box; the caret goes to the start.
void crochetsEnParentheses(QLineEdit* boite) {
    QString texte = boite->text();
    if (texte.contains(QLatin1Char('[')) || texte.contains(QLatin1Char(']'))) boite->setText(Crochets_Parentheses(texte));
    boite->setCursorPosition(0);
}

// The molar mass as the mass box shows it: two decimals with a comma, no leading zero below
// 1 (",46"); "" when the formula gives no mass. Rounded once: rounding to three decimals
// first would show 34,02 for H2O2 (34.0147 g/mol).
QString texteMasse(double masse) {
    const double m = Arrondi(masse, 2);
    if (!(m > 0)) return QString();
    QString t = QString::number(m, 'f', 2);
    if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
    return Point_En_Virgule(t);
}

}  // namespace

void frmKordavin::txtName_Tronque(int index, bool colle) {
    const int limite = index == 0 ? kLongueurMaxLigne : kLongueurMaxTexte;
    Message_Saisie(QStringLiteral("Ce champ accepte %1 caractères au plus : le texte %2 a été coupé.")
                       .arg(limite)
                       .arg(colle ? QStringLiteral("collé") : QStringLiteral("saisi")),
                   vbExclamation, QStringLiteral("Kordavin - Erreur sur saisie"));
}

void frmKordavin::txtName_Change(int index) {
    if (index == 0) {
        // A "\" is taken out of the product name as soon as it is typed or pasted; taking it
        // out changes the text again, and that change names the document.
        QPlainTextEdit* nom = txtName[0];
        if (nom->toPlainText().contains(QLatin1Char('\\'))) {
            QTextCursor c(nom->document());
            c.beginEditBlock();
            const QString texte = nom->toPlainText();
            for (qsizetype i = texte.size() - 1; i >= 0; --i) {
                if (texte.at(i) != QLatin1Char('\\')) continue;
                c.setPosition(int(i));
                c.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            c.endEditBlock();
            return;
        }
        Fichier_Etiquette = Nom_Fichier_Etiquette_Produit(nom->toPlainText());
    }
    RafraichirEtiquette();
}

void frmKordavin::txtName_GotFocus(int index) {
    txtName[size_t(index)]->moveCursor(QTextCursor::End);
}

void frmKordavin::txtName_LostFocus(int index) {
    QPlainTextEdit* boite = txtName[size_t(index)];
    QString texte = boite->toPlainText();
    if (texte.contains(QLatin1Char('[')) || texte.contains(QLatin1Char(']'))) boite->setPlainText(Crochets_Parentheses(texte));
    boite->moveCursor(QTextCursor::Start);
}

bool frmKordavin::Terminer_Saisie_En_Cours(QWidget* suivant) {
    // The search buttons and the toolbar take no focus at a click, and Ctrl+S leaves the focus
    // where it is: the box typed in would run
    // its check as the focus leaves it (a wrong check digit told, a name's
    // brackets turned into parentheses) only after the command had used what it held as typed.
    // The focus goes to `suivant` first (a button, as a click on a button gives it the focus),
    // or leaves the box and comes back to it.
    // A cell of the components grid still being typed: its editor has the focus and no other
    // control takes it before the command reads the grid or the working document.
    Grille::Finir_Edition(*fgdComposants, *txtEdit);
    QWidget* saisie = focusWidget();
    const bool boite = std::find(mebCAS_EINECS.begin(), mebCAS_EINECS.end(), saisie) != mebCAS_EINECS.end() ||
                       std::find(txtName.begin(), txtName.end(), saisie) != txtName.end() ||
                       std::find(txtData.begin(), txtData.end(), saisie) != txtData.end() ||
                       std::find(txtRef.begin(), txtRef.end(), saisie) != txtRef.end() || saisie == txtFabricant ||
                       saisie == txtAdresse;
    if (!boite) return true;
    const int signales = numerosSignales_;
    if (suivant) {
        suivant->setFocus(Qt::OtherFocusReason);
        // A number told wrong: the command stops, the user is back on the number, selected.
        if (auto* numero = qobject_cast<MaskedEdit*>(saisie); numero && numerosSignales_ != signales) {
            numero->setFocus(Qt::OtherFocusReason);
            numero->selectAll();
        }
    } else {
        // The box keeps the focus: it keeps its caret and selection too, which its leave and
        // enter handlers move (the text they change keeps its length); a number told wrong is
        // selected for its correction.
        const CurseurSaisie curseur = Lire_Curseur(saisie);
        saisie->clearFocus();
        saisie->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == saisie && numerosSignales_ == signales) Rendre_Curseur(curseur);
        if (auto* numero = qobject_cast<MaskedEdit*>(saisie); numero && numerosSignales_ != signales) numero->selectAll();
    }
    return numerosSignales_ == signales;
}

void frmKordavin::cmdSearch_Click(int index) {
    // A number just told wrong is looked up only once the user has corrected it or goes on.
    if (index >= 0 && index < int(cmdSearch.size()) && !Terminer_Saisie_En_Cours(cmdSearch[size_t(index)])) return;
    const int onglet = sstKordavin->currentIndex();
    if (index == 0 || index == 1) {
        const QString nom = Joindre_Lignes(txtName[size_t(index)]->toPlainText(), QLatin1Char(' ')).trimmed();
        if (!nom.isEmpty()) Recherche_Par_Nom(nom);
    } else if (index >= 2 && index <= 4) {
        static const char* const cles[] = {"CAS", "CE", "EINECS"};
        QString numero = mebCAS_EINECS[size_t(index - 2)]->Text();
        numero.remove(QLatin1Char('_'));
        // Only the mask's separators left: nothing was typed.
        if (!QString(numero).remove(QLatin1Char('-')).trimmed().isEmpty())
            Recherche_Par_Numero(numero, QLatin1String(cles[index - 2]));
    }
    sstKordavin->setCurrentIndex(onglet);
}

void frmKordavin::cmdErase_Click(int index) {
    txtName[size_t(index)]->clear();
}

void frmKordavin::optSubstance_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::cmdRAZProd_Click() {
    // Only the product's own fields: options, display boxes, supplier, components and
    // statements stay. Each field that changes redraws the label through its handler.
    // The data sheet was the emptied product's: it goes only to that product's file now.
    Ecarter_Fiche_Produit();
    for (QPlainTextEdit* t : txtName) t->clear();
    for (QLineEdit* t : txtData) t->clear();
    for (QLineEdit* t : txtRef) t->clear();
    for (MaskedEdit* m : mebCAS_EINECS) m->setTextVB(QString());
}

void frmKordavin::mebCAS_EINECS_Change(int index) {
    if (index >= 0 && index < int(Produit_Des_Numeros.size()))
        Produit_Des_Numeros[size_t(index)] = Joindre_Lignes(txtName[0]->toPlainText(), u' ');
    RafraichirEtiquette();
}

void frmKordavin::mebCAS_EINECS_LostFocus(int index) {
    // The CAS, index and EC numbers end with a check digit: a wrong one is told to the user
    // and the number selected in its box for correction.
    if (index < 0 || index > 2) return;
    if (!Controler_Boite_Numero(mebCAS_EINECS[size_t(index)], index)) ++numerosSignales_;
}

void frmKordavin::Montrer_Nom_Numero_CE(int index) {
    {
        const QSignalBlocker sansHandler(cboNumCE);
        cboNumCE->setCurrentIndex(index);
    }
    lblNumero[2]->setText(cboNumCE->currentText() + QStringLiteral(" :"));
    mebCAS_EINECS[2]->setToolTip(Texte_Infobulle_CE(cboNumCE->currentIndex()));
}

void frmKordavin::cboNumCE_Click() {
    // The name of the EC number: the caption of lblNumero(2), the tooltip of its box and the
    // settings key (the default of the next start).
    using namespace ConfigUtilisateur;
    const int n = cboNumCE->currentIndex();
    if (n < 0) return;
    Retenir_Defaut_Demarrage({{Preferences, NomNumeroCE, QString::number(n)}});
    lblNumero[2]->setText(cboNumCE->currentText() + QStringLiteral(" :"));
    mebCAS_EINECS[2]->setToolTip(Texte_Infobulle_CE(n));
    RafraichirEtiquette();
}

void frmKordavin::cboPosQuantite_Click() {
    RafraichirEtiquette();
}

void frmKordavin::txtData_Change(int index) {
    if (index == 0) {
        // The molar mass follows every change of the formula, by the user or by code; a
        // formula that gives no mass empties the box, so no earlier mass stays on the label.
        const QString formule = txtData[0]->text();
        const ResultatMasseMolaire r = Masse_Molaire(formule);
        // Element symbols that are no element are told once, as the label drawing tells them:
        // not again at the next key nor when the label is drawn.
        ResultatDessin inconnus;
        inconnus.symbolesInconnus = r.symbolesInconnus;
        Signaler_Diagnostics(inconnus, formule.trimmed());
        // A formula put in by a look-up or an opening is told at once; a typed one when the
        // box is left, not at each key while a group is typed.
        if (!txtData[0]->isModified()) Signaler_Crochets(r);
        // The label is drawn once, below, with the new mass.
        const QSignalBlocker bloque(txtData[1]);
        txtData[1]->setText(r.valide() ? texteMasse(r.masse) : QString());
    }
    RafraichirEtiquette();
}

void frmKordavin::txtData_Saisie(int index) {
    // The formula box takes what a formula can hold; an edit that adds anything else, typed
    // or pasted, is undone whole and the box keeps its text.
    if (index != 0) return;
    QLineEdit* boite = txtData[0];
    if (Caracteres_Refuses(boite, caractereFormule).isEmpty()) return;
    Annuler_Saisie(boite);
    Message_Saisie(QStringLiteral("Veuillez saisir un chiffre ou une lettre."), vbExclamation, QStringLiteral("Kordavin - Erreur sur saisie"));
}

void frmKordavin::txtData_GotFocus(int index) {
    txtData[size_t(index)]->end(false);
}

void frmKordavin::txtData_LostFocus(int index) {
    crochetsEnParentheses(txtData[size_t(index)]);
    // Brackets are told when the user leaves the formula, not at each key while a group is typed.
    if (index == 0) Signaler_Crochets(Masse_Molaire(txtData[0]->text()));
}

void frmKordavin::chkViewSubs_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::txtRef_Change(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::txtRef_GotFocus(int index) {
    txtRef[size_t(index)]->end(false);
}

void frmKordavin::txtRef_LostFocus(int index) {
    crochetsEnParentheses(txtRef[size_t(index)]);
}

void frmKordavin::cmdDate_Click() {
    // Today's date in the system's short format, at the end of the date box.
    QLineEdit* date = txtRef[3];
    date->end(false);
    date->insert(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void frmKordavin::cmdDate_LostFocus() {
    txtRef[3]->setCursorPosition(0);
}

void frmKordavin::vsbYHP_Change(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::txtSecu_Change() {
    // Level -1 (automatic) to 8; a corrected text raises this handler again.
    const QString borne = Borner_Niveau_PDF417(txtSecu->text());
    if (borne != txtSecu->text()) {
        txtSecu->setText(borne);
        return;
    }
    txtCodBarPDF_Change();
}

void frmKordavin::txtNbCol_Change() {
    // Columns 0 (automatic) to 30; a corrected text raises this handler again.
    const QString borne = Borner_Colonnes_PDF417(txtNbCol->text());
    if (borne != txtNbCol->text()) {
        txtNbCol->setText(borne);
        return;
    }
    txtCodBarPDF_Change();
}
