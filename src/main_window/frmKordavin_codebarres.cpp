// Barcode settings of the main window: the handlers read the controls, call the barcode
// logic (main_window/CodeBarre_Onglet.h) and show what comes back.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/CodeBarre_Onglet.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

DonneesCodeBarre Donnees_Code_Barre(const frmKordavin& f)
{
    DonneesCodeBarre d;
    d.type = kPDF417;
    for (int k = 0; k < 6; ++k)
        if (f.optCodBar[k]->isChecked()) {
            d.type = k;
            break;
        }
    d.ean13 = f.mebCodBar[0]->Text();
    d.ean8 = f.mebCodBar[1]->Text();
    for (int k = 0; k < 3; ++k)
        d.textes[std::size_t(k)] = f.txtCodBar[k]->text();
    d.textePDF = f.txtCodBarPDF->text();
    d.niveau = Nombre_Boite_PDF417(f.txtSecu->text());
    d.colonnes = Nombre_Boite_PDF417(f.txtNbCol->text());
    for (int k = 0; k < 4; ++k)
        d.afficherTexte[std::size_t(k)] = f.chkCodBar[k]->isChecked();
    d.hauteur = f.sldDimCodeBarres[0]->value();
    d.hauteurTexte = f.sldDimCodeBarres[1]->value();
    d.couleur = f.picColor->BackColor();
    return d;
}

namespace {

// Turns the upright picture into picCodeBarre_Rot by Angle_CodeBarre; nothing to turn leaves
// the turned picture as it was.
void rotation(frmKordavin& f)
{
    const ImageCodeBarre droite = Image_Code_Barre(f.picCodeBarre->Picture());
    if (droite.vide())
        return;
    f.picCodeBarre_Rot->setPicture(Pixmap_Code_Barre(Rotation_Image(droite, Angle_CodeBarre)));
}

// Rebuilds the string and the upright and turned pictures, then redraws the label.
void reconstruire(frmKordavin& f)
{
    const DonneesCodeBarre d = Donnees_Code_Barre(f);
    const CodeBarreConstruit c = Reconstruire_Code_Barre(d, Angle_CodeBarre);
    Chaine_Code_Barre = c.droit.chaine;
    if (d.type == kEAN13 || d.type == kEAN8)
        f.txtCodCD[d.type]->setText(c.droit.eanComplet);
    f.picCodeBarre->setPicture(Pixmap_Code_Barre(c.droit.image));
    f.picCodeBarre_Rot->setPicture(Pixmap_Code_Barre(c.tourne));
    RafraichirEtiquette();
}

void ecrire(const QString& cle, int valeur)
{
    // A settings file that cannot be written keeps the old default, which is told; the label
    // itself is not concerned, so the change goes on.
    (void)Ecrire_Preference_CodeBarre(cle, valeur);
}

}  // namespace

void frmKordavin::chkViewCodBar_Click() {
    RafraichirEtiquette();
}

void frmKordavin::optCodBar_Click(int index) {
    // Only the chosen type's frame shows; the preview stands below the frames in the layout.
    for (int i = 0; i < 6; ++i) fraCodBar[i]->setVisible(i == index);
    ecrire(ConfigUtilisateur::TypeBarCode, index);
    reconstruire(*this);
}

void frmKordavin::optCodBar_Rot_Click(int index) {
    Angle_CodeBarre = static_cast<float>(90 * index);
    ecrire(ConfigUtilisateur::OrientationBarCode, index);
    rotation(*this);
    RafraichirEtiquette();
}

void frmKordavin::chkCentrerCodeBar_Click() {
    ecrire(ConfigUtilisateur::CentrerBarCode, chkCentrerCodeBar->isChecked() ? 1 : 0);
    reconstruire(*this);
}

void frmKordavin::cmdPalette_Click() {
    QList<QColor> gris;
    for (int c : Couleurs_Personnalisees()) gris.append(CouleurQt(c));
    QColor couleur = picColor->BackColor();
    if (!Dialogues().choisirCouleur(couleur, gris)) return;
    picColor->setBackColor(couleur);
    ecrire(ConfigUtilisateur::ColorBarCode, CouleurVB(couleur));
    reconstruire(*this);
}

void frmKordavin::sldDimCodeBarres_Click(int index) {
    // A drag is one change: the barcode follows it, the setting is written once, when the
    // slider is let go.
    if (!sldDimCodeBarres[index]->isSliderDown())
        ecrire(index == 0 ? ConfigUtilisateur::HauteurBarCode : ConfigUtilisateur::HauteurTexteBarCode,
               sldDimCodeBarres[index]->value());
    reconstruire(*this);
}

void frmKordavin::chkCodBar_Click(int index) {
    Q_UNUSED(index);
    reconstruire(*this);
}

void frmKordavin::mebCodBar_Change(int index) {
    if (Effacement_Etiquette) return;
    txtCodCD[index]->clear();
    reconstruire(*this);
}

void frmKordavin::mebCodBar_GotFocus(int index) {
    mebCodBar[index]->setCursorPosition(0);
}

void frmKordavin::CodBar_LostFocus() {
    // The barcode of a refused text is left off the label and the print: the user learns it
    // here, where the text is typed, not from a missing barcode on the printed label.
    const QString refus = Refus_Code_Barre(Donnees_Code_Barre(*this));
    if (refus.isEmpty() || refus == codeBarreSignale_) {
        codeBarreSignale_ = refus;
        return;
    }
    codeBarreSignale_ = refus;
    MsgBox(refus + QStringLiteral("\r\n") +
               QStringLiteral("Le code-barres n'est ni sur l'étiquette ni à l'impression tant que ce texte n'est pas corrigé."),
           vbExclamation, QStringLiteral("Kordavin - Code-barres"));
}

void frmKordavin::txtCodBar_Change(int index) {
    Q_UNUSED(index);
    if (Effacement_Etiquette) return;
    reconstruire(*this);
}

void frmKordavin::txtCodBarPDF_Change() {
    if (Effacement_Etiquette) return;
    const VerificationPDF417 v = Verifier_PDF417(txtCodBarPDF->text(), txtSecu->text(), txtNbCol->text());
    COsecu->setText(QString::number(v.niveau));
    COnbcol->setText(QString::number(v.colonnes));
    if (!v.message.isEmpty()) MsgBox(v.message, vbExclamation, QStringLiteral("Kordavin"));
    reconstruire(*this);
}
