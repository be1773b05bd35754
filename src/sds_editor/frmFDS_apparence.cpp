// Title colours of the published sheet and the screen font of the editor's text boxes. Every
// choice goes at once into the settings file, section "FDS".
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "platform/dialogues.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"

#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

using namespace ConfigUtilisateur;

// Reports a run of failed writes once. The caller owns signale: the first failure sets it and
// shows the message, later ones only return false, and a success clears it so that the next
// failure is reported again. The flag is raised before the box opens, so a write failing meanwhile
// opens no second one.
bool frmFDS::Ecriture_Signalee(bool ok, const QString& fichier, const QString& quoi, bool& signale) {
    if (ok) {
        signale = false;
        return true;
    }
    if (!signale) {
        signale = true;
        MsgBox(quoi + QStringLiteral("\r\n") + fichier + QStringLiteral("\r\n") + Raison_Echec_Ecriture(fichier), vbCritical,
               QStringLiteral("Kordavin - Enregistrement"));
    }
    return false;
}

bool frmFDS::Ecrire_Reglage_FDS(const QString& section, const QString& cle, const QString& valeur) {
    return Enregistrer_Reglages_Une_Fois({{section, cle, valeur}},
                                         QStringLiteral("Les réglages de l'éditeur de la fiche de données de sécurité ") +
                                             QStringLiteral("(couleurs, taille des caractères, titres d'entête) n'ont pas pu être enregistrés"));
}

int Lire_Couleur_FDS(int index) {
    // A colour is a whole number 0..16777215; any other text (not a number, negative, too
    // large) takes the default.
    const QString v = LireINI(Fichier_INI, FDS, CleColorFondTitre(index)).trimmed();
    // Only the first character is tested: an empty entry, "-5" or "+5" takes the default here,
    // while "12abc" goes on to LireEntier. The index is not checked, so callers must pass a valid
    // one.
    if (v.isEmpty() || !v[0].isDigit()) return kColorFondTitreDefaut[index];
    return LireEntier(FDS, CleColorFondTitre(index), kColorFondTitreDefaut[index], 0, 0xFFFFFF);
}

int frmFDS::Couleur_Echantillon(int index) const {
    return CouleurVB(shpColorFondTitre[size_t(index)]->BackColor());
}

void frmFDS::setCouleur_Echantillon(int index, int couleurVB) {
    shpColorFondTitre[size_t(index)]->setBackColor(CouleurQt(couleurVB));
}

// Colour 4 is the text colour of the section titles and tab captions. It is read back from the
// settings file, not from the swatch, so a new choice must be written before this call.
void frmFDS::Couleur_Titres_FDS() {
    const QColor c = CouleurQt(Lire_Couleur_FDS(4));
    auto colorer = [&c](QLabel* l) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };
    for (auto* tableau : {&lblSec1, &lblSec2, &lblSec3, &lblSec5, &lblSec6, &lblSec7, &lblSec10, &lblSec12, &lblSec13, &lblSec15})
        for (QLabel* l : *tableau)
            if (l) colorer(l);
    for (QTabWidget* t : {sstSec4, sstVLEVME, sstSec11})
        for (int i = 0; i < t->count(); ++i) t->tabBar()->setTabTextColor(i, c);
}

// The file is written only when the stored text differs from the slider's value. With ouverture
// true the write's result is dropped; otherwise it goes through Ecrire_Reglage_FDS. The boxes get
// the new size whether or not the write succeeds.
void frmFDS::Taille_Police_FDS(bool ouverture) {
    const int taille = sldFont->value();
    const QString valeur = QString::number(taille);
    if (LireINI(Fichier_INI, FDS, FontSize) != valeur) {
        if (ouverture)
            (void)EcrireINI(Fichier_INI, FDS, FontSize, valeur);
        else
            Ecrire_Reglage_FDS(FDS, FontSize, valeur);
    }
    // Sections 9 and 14 are left out and keep their font.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16}) {
        const std::vector<ZoneTexte*>& t = txtSec(n);
        // In section 3 only boxes 0 to 5 are resized.
        const size_t fin = n == 3 ? 6 : t.size();
        for (size_t i = 0; i < fin && i < t.size(); ++i) {
            ZoneTexte* z = t[i];
            if (!z || !z->MultiLine()) continue;
            QFont police(QStringLiteral("Tahoma"));
            police.setPointSize(taille);
            z->setFont(police);
        }
    }
}

void frmFDS::sldFont_Scroll() { Taille_Police_FDS(); }

void frmFDS::optColorFondTitre_Click(int index) {
    // The interlines' option goes into its own key: the titles' option stays as chosen.
    Ecrire_Reglage_FDS(FDS, index < 2 ? OptColorFondTitre : OptColorInterlignes, QString::number(index));
}

void frmFDS::imgColorFondTitre_Click(int index) {
    if (index < 0 || index > 4) return;
    // Colour 4 has no option button. The option is ticked before the dialog opens, so it stays
    // ticked after a cancel, while swatch and stored colour stay unchanged.
    if (index < 4) optColorFondTitre[size_t(index)]->setChecked(true);
    // Sixteen grey levels as custom colours, afresh at every opening of the dialog.
    QList<QColor> gris;
    // Runs from 15 (k = 0) to 240 (k = 15), so neither pure black nor pure white is among them.
    for (int k = 0; k < 16; ++k) gris.append(QColor(15 * (k + 1), 15 * (k + 1), 15 * (k + 1)));
    QColor couleur = CouleurQt(Lire_Couleur_FDS(index));
    if (!Dialogues().choisirCouleur(couleur, gris) || !couleur.isValid()) return;
    setCouleur_Echantillon(index, CouleurVB(couleur));
    Ecrire_Reglage_FDS(FDS, CleColorFondTitre(index), QString::number(CouleurVB(couleur)));
    // Must follow the write, since it rereads colour 4 from the file; for indexes 0 to 3 the
    // titles' colour does not change.
    Couleur_Titres_FDS();
}
