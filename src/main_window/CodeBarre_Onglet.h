#pragma once
// What the handlers of the barcode tab of the main window do, on plain values: the settings
// they write, the PDF417 level and column boxes, the colours offered by the colour dialog,
// rebuilding the barcode picture and its turned copy, and where the picture goes on the label.
// The form reads its controls into DonneesCodeBarre and shows what comes back.

#include "label_render/Code_Barre.h"

#include <QPixmap>
#include <QString>

#include <array>

// Writes one barcode setting of the per-user settings file (section "Préférences") as
// decimal text: "Type BarCode", "Orientation BarCode", "Centrer BarCode", "Color BarCode",
// "Hauteur BarCode" or "Hauteur Texte BarCode": a default of the next start that the label
// has already taken. False when the file could not be written, which is told (see
// Retenir_Defaut_Demarrage).
[[nodiscard]] bool Ecrire_Preference_CodeBarre(const QString& cle, int valeur);

// The sixteen custom colours of the colour dialog: greys RGB(15·(k + 1)) for k = 0 to 15, as
// VB colour values (red in the low byte).
std::array<int, 16> Couleurs_Personnalisees();

// The number in a level or column box: its leading number rounded to the nearest integer
// (halves to even), kept within a 16-bit integer; 0 for a text without a number.
int Nombre_Boite_PDF417(const QString& texte);
// The text a level box must show: "-1" for a value below 0, "8" above 8, else the text as it
// is. The column box likewise: "0" below 1, "30" above 30.
QString Borner_Niveau_PDF417(const QString& texte);
QString Borner_Colonnes_PDF417(const QString& texte);

// The PDF417 data change: the level and columns really used (shown as "Réel :") and the
// warning to show ("" for none).
struct VerificationPDF417 {
    int niveau = -1;
    int colonnes = 0;
    int code = 0;
    QString message;
};
VerificationPDF417 Verifier_PDF417(const QString& texte, const QString& boiteNiveau, const QString& boiteColonnes);

class frmKordavin;
// The values of the barcode tab of the main window.
DonneesCodeBarre Donnees_Code_Barre(const frmKordavin& f);

// Rebuilding the barcode: the string and upright picture, and the copy turned by `angle`.
struct CodeBarreConstruit {
    ResultatCodeBarre droit;
    ImageCodeBarre tourne;
};
CodeBarreConstruit Reconstruire_Code_Barre(const DonneesCodeBarre& donnees, double angle);

// The picture boxes of the barcode tab hold QPixmaps: a barcode picture as a pixmap whose
// device-independent size is its size at 96 dpi (the picture keeps its own resolution through
// the device pixel ratio), and back, with its size in millimetres (whether it holds bars is
// not known from a pixmap: `barres` comes back false).
QPixmap Pixmap_Code_Barre(const ImageCodeBarre& image);
ImageCodeBarre Image_Code_Barre(const QPixmap& pixmap);
