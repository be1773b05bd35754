// Label size, capacity class and orientation of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/Saisie_Controlee.h"
#include "main_window/frmEtiquette.h"
#include "platform/dialogues.h"
#include "platform/unites.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kCoteMaximale = 210;  // no side of a label may pass 210 mm

// Size of a label in mm, width and height.
struct Format {
    int largeur;
    int hauteur;
};

// The size put into the boxes when a class or an orientation is chosen: the CLP minimum of
// the four capacity classes, and 34 x 64 mm for a free format.
Format formatStandard(int classe, bool paysage) {
    static const Format portrait[5] = {{52, 74}, {74, 105}, {105, 148}, {148, 210}, {34, 64}};
    const Format f = portrait[std::clamp(classe, 0, 4)];
    return paysage ? Format{f.hauteur, f.largeur} : f;
}

// The smallest size allowed for a class (10 x 10 mm for a free format).
Format formatMinimal(int classe, bool paysage) {
    const size_t k = size_t(std::clamp(classe, 0, 4));
    const Format f{Largeurs_Capacite[k], Hauteurs_Capacite[k]};
    return paysage ? Format{f.hauteur, f.largeur} : f;
}

bool chiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int lireMm(const QLineEdit* boite) { return int(std::lround(Val(boite->text()))); }

// The user's edit of a width or height box: whole millimetres only; a value above 210
// becomes 210. The size is applied by "Valider dimensions", a class, an orientation or the
// minimum button.
void verifierCote(QLineEdit* boite) {
    if (!boite->isEnabled()) return;
    const QString refuses = Caracteres_Refuses(boite, chiffre);
    if (!refuses.isEmpty()) {
        Annuler_Saisie(boite);
        const bool decimal = refuses.contains(QLatin1Char(',')) || refuses.contains(QLatin1Char('.'));
        Message_Saisie(decimal ? QStringLiteral("Les nombres décimaux ne sont pas autorisés.") : QStringLiteral("Veuillez saisir un chiffre."),
                       vbCritical, QStringLiteral("Erreur sur saisie."));
        boite->setFocus();
        return;
    }
    if (Val(boite->text()) > kCoteMaximale) boite->setText(QString::number(kCoteMaximale));
}

}  // namespace

void frmKordavin::optCapacite_Click(int index) {
    // The capacity class chooses the label size: every pair of boxes takes its standard size
    // (what was typed is dropped) and only the chosen class's pair is shown.
    Index_Capacite = index;
    const bool paysage = optFormat[1]->isChecked();
    for (int k = 0; k < 5; ++k) {
        const Format f = formatStandard(k, paysage);
        txtLargeur[size_t(k)]->setText(QString::number(f.largeur));
        txtHauteur[size_t(k)]->setText(QString::number(f.hauteur));
    }
    for (int k = 0; k < 5; ++k) {
        txtLargeur[size_t(k)]->setVisible(k == index);
        txtHauteur[size_t(k)]->setVisible(k == index);
        cmdDimMini[size_t(k)]->setVisible(k == index);
    }
    Largeur_Etiquette = lireMm(txtLargeur[size_t(index)]);
    Hauteur_Etiquette = lireMm(txtHauteur[size_t(index)]);
    Oublier_Hauteurs_Balancees();
    Ajuster_Fenetre_Etiquette();
    RafraichirEtiquette();
}

void frmKordavin::optFormat_Click(int index) {
    // Portrait or landscape: the standard sizes of the current class, turned.
    Q_UNUSED(index);
    optCapacite_Click(std::clamp(Index_Capacite, 0, 4));
}

void frmKordavin::cmdValidDim_Click() {
    // Applies the typed size; a side below the class minimum is raised to it after a message.
    const int k = std::clamp(Index_Capacite, 0, 4);
    QLineEdit* largeur = txtLargeur[size_t(k)];
    QLineEdit* hauteur = txtHauteur[size_t(k)];
    const Format minimum = formatMinimal(k, optFormat[1]->isChecked());
    const int l = lireMm(largeur);
    const int h = lireMm(hauteur);
    if (l < minimum.largeur || h < minimum.hauteur) {
        Message_Saisie(QStringLiteral("Les dimensions minimales d'étiquette pour cette capacité\r\n"
                                      "d'emballage et pour cette orientation doivent être de :\r\n") +
                           QString::number(minimum.largeur) + QStringLiteral(" mm par ") + QString::number(minimum.hauteur) + QStringLiteral(" mm."),
                       vbInformation, QStringLiteral("Kordavin - Dimension minimale"));
        if (l < minimum.largeur) largeur->setText(QString::number(minimum.largeur));
        if (h < minimum.hauteur) hauteur->setText(QString::number(minimum.hauteur));
    }
    Largeur_Etiquette = lireMm(largeur);
    Hauteur_Etiquette = lireMm(hauteur);
    Oublier_Hauteurs_Balancees();
    Ajuster_Fenetre_Etiquette();
    largeur->setText(QString::number(Largeur_Etiquette));
    hauteur->setText(QString::number(Hauteur_Etiquette));
    if (Mnu_Etiquette->isChecked() && frmEtiquette::estCharge()) {
        // The window takes the label's size and moves only as far as it must to stay on the
        // screen.
        frmEtiquette::instance()->Suivre_Taille_Etiquette();
    }
    RafraichirEtiquette();
}

void frmKordavin::cmdDimMini_Click(int index) { appliquerDimensionsMinimales(index, true); }

void frmKordavin::appliquerDimensionsMinimales(int index, bool aDroite) {
    // The minimum size of the class for the current orientation, applied at once; the
    // floating window is sized to it against the right edge of the screen (the button), or
    // where the user keeps it as long as it does not pass that edge (a new label).
    const int k = std::clamp(index, 0, 4);
    frmEtiquette* e = frmEtiquette::estCharge() ? frmEtiquette::instance() : nullptr;
    if (e) e->picEtiq->hide();
    const Format minimum = formatMinimal(k, optFormat[1]->isChecked());
    txtLargeur[size_t(k)]->setText(QString::number(minimum.largeur));
    txtHauteur[size_t(k)]->setText(QString::number(minimum.hauteur));
    Largeur_Etiquette = minimum.largeur;
    Hauteur_Etiquette = minimum.hauteur;
    Oublier_Hauteurs_Balancees();
    Ajuster_Fenetre_Etiquette();
    if (e) aDroite ? e->Dimensionner() : e->Dimensionner_Nouvelle_Etiquette();
    RafraichirEtiquette();
    if (e) e->picEtiq->show();
}

void frmKordavin::chkRedim_Click() {
    RafraichirEtiquette();
}

void frmKordavin::txtLargeur_Change(int index) {
    verifierCote(txtLargeur[size_t(index)]);
}

void frmKordavin::txtHauteur_Change(int index) {
    verifierCote(txtHauteur[size_t(index)]);
}

void frmKordavin::txtCote_LostFocus(int index) {
    // The focus going to a message box (a refused key) or to another program is no leaving.
    if (!isActiveWindow() || index != std::clamp(Index_Capacite, 0, 4)) return;
    // An emptied box holds no size to apply.
    if (txtLargeur[size_t(index)]->text().trimmed().isEmpty() || txtHauteur[size_t(index)]->text().trimmed().isEmpty()) return;
    if (lireMm(txtLargeur[size_t(index)]) == Largeur_Etiquette && lireMm(txtHauteur[size_t(index)]) == Hauteur_Etiquette) return;
    cmdValidDim_Click();
}
