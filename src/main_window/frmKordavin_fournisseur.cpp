// Supplier, address and logo of the main window.
#include "main_window/frmKordavin.h"
#include "platform/RuntimeVB.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modFournisseur.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/unites.h"

#include <QAction>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextCursor>
#include <QToolButton>

namespace {

// Design size of the logo preview, twips; its width never grows past the first.
constexpr double kLargeurApercu = 1995;
constexpr double kHauteurApercu = 1035;

// The floating label window steps aside while a question or a dialog is shown.
class FenetresEcartees {
public:
    explicit FenetresEcartees(frmKordavin* f) : f_(f) {
        if (ouverte()) frmEtiquette::instance()->hide();
    }
    ~FenetresEcartees() {
        if (ouverte()) frmEtiquette::instance()->Montrer_Sans_Activer();
    }

private:
    bool ouverte() const { return f_->Mnu_Etiquette->isEnabled() && f_->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge(); }
    frmKordavin* f_;
};

// "[" and "]" of a free-text box become "(" and ")"; the caret goes to the start. The box is
// set again only when its text changes, so that leaving it does not mark the label changed.
void Remplacer_Crochets(QPlainTextEdit* boite) {
    QString texte = boite->toPlainText();
    if (texte.contains(u'[') || texte.contains(u']')) boite->setPlainText(Crochets_Parentheses(texte));
    QTextCursor c = boite->textCursor();
    c.movePosition(QTextCursor::Start);
    boite->setTextCursor(c);
}

// Paints the hidden logo into the preview at the preview's present height, keeping the
// logo's proportions; `limiter` keeps the preview within its design width.
void Ajuster_Apercu(frmKordavin* f, bool limiter) {
    const QPixmap logo = f->picLogoHidden->Picture();
    if (logo.isNull() || logo.width() <= 0 || logo.height() <= 0) return;
    const int maxi = qRound(TwipsEnPixels(kLargeurApercu));
    int hauteur = f->picLogo->height();
    int largeur = qRound(double(hauteur) * logo.width() / logo.height());
    if (limiter && largeur > maxi) {
        largeur = maxi;
        hauteur = qRound(double(maxi) * logo.height() / logo.width());
    }
    largeur = qMax(largeur, 1);
    hauteur = qMax(hauteur, 1);
    f->picLogo->setFixedSize(largeur, hauteur);
    f->picLogo->setPicture(logo.scaled(largeur, hauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

void frmKordavin::lsbFournisseur_Click() {
    Sablier sablier;
    Search_Data_Fournisseur();
}

void frmKordavin::cmdFab_Save_Click() {
    if (txtFabricant->toPlainText().trimmed().isEmpty()) {
        const FenetresEcartees ecartees(this);
        MsgBox(QStringLiteral("Aucun nom de fournisseur saisi.") + kCRLF + QStringLiteral("Veuillez compléter le(s) champ(s) manquant(s)."),
               vbInformation, QStringLiteral("Kordavin - Enregistrement fournisseur"));
        return;
    }
    const FenetresEcartees ecartees(this);
    Enregistrer_Fournisseur();
}

void frmKordavin::cmdFab_Clear_Click() {
    picLogoHidden->setPicture(QPixmap());
    picLogo->setPicture(QPixmap());
    Chemin_Logo.clear();
    txtFabricant->clear();
    txtAdresse->clear();
    lsbFournisseur->setCurrentRow(-1);
}

void frmKordavin::cmdFab_Kill_Click() {
    const FenetresEcartees ecartees(this);
    const QString titre = QStringLiteral("Kordavin - Supprimer un fournisseur");
    if (lsbFournisseur->count() == 0) {
        MsgBox(QStringLiteral("Il n'y a actuellement aucun fournisseur dans votre liste."), vbInformation, titre);
        txtFabricant->setFocus();
    } else if (lsbFournisseur->currentRow() < 0) {
        MsgBox(QStringLiteral("Aucun fournisseur n'a été sélectionné dans la liste."), vbInformation, titre);
        lsbFournisseur->setFocus();
    } else if (MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ce fournisseur de la liste."), vbYesNo + vbInformation, titre) ==
               vbYes) {
        Supprimer_Fournisseur();
    }
}

void frmKordavin::cmdKillLogo_Click() {
    picLogo->setPicture(QPixmap());
    {
        // One redraw, below, once the path is emptied too.
        const QSignalBlocker bloque(picLogoHidden);
        picLogoHidden->setPicture(QPixmap());
    }
    picLogo->setFixedSize(qRound(TwipsEnPixels(kLargeurApercu)), qRound(TwipsEnPixels(kHauteurApercu)));
    Chemin_Logo.clear();
    RafraichirEtiquette();
}

void frmKordavin::picLogo_Click() {
    const FenetresEcartees ecartees(this);
    cdgOpenLogo.DialogTitle.clear();
    cdgOpenLogo.Filter = QStringLiteral("Fichiers image (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
    cdgOpenLogo.DefaultExt = QStringLiteral(".bmp");
    cdgOpenLogo.InitDir = Chemin_Stockage;
    cdgOpenLogo.FileName.clear();
    if (!cdgOpenLogo.ShowOpen() || cdgOpenLogo.FileName.isEmpty()) return;
    const QString chemin = cdgOpenLogo.FileName;
    // A file that holds no readable picture changes nothing: the label keeps its logo.
    if (!Charger_Logo(chemin)) {
        MsgBox(QStringLiteral("Le fichier ") + chemin + kCRLF + QStringLiteral("ne contient pas une image lisible.") + kCRLF +
                   QStringLiteral("Le logo n'a pas été changé."),
               vbInformation, QStringLiteral("Kordavin - Erreur sur chargement"));
        return;
    }
    Chemin_Logo = chemin;
    setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
}

void frmKordavin::txtFabricant_Change() { RafraichirEtiquette(); }

void frmKordavin::txtFabricant_LostFocus() { Remplacer_Crochets(txtFabricant); }

void frmKordavin::txtAdresse_Change() { RafraichirEtiquette(); }

void frmKordavin::txtAdresse_LostFocus() { Remplacer_Crochets(txtAdresse); }

void frmKordavin::sldLogo_Change() {
    Ajuster_Apercu(this, false);
    RafraichirEtiquette();
}

void frmKordavin::picLogoHidden_Change() {
    Ajuster_Apercu(this, true);
    RafraichirEtiquette();
}
