/*
 * Converts between the barcode tab's boxes and pictures and plain values, without touching the
 * form. Verifier_PDF417 reads both boxes as 16-bit numbers, passes them to the encoder and fetches
 * a message only when no string comes back. Pixmap_Code_Barre and Image_Code_Barre are inverses in
 * size only because both use kPixelsEcranParMm.
 */
#include "main_window/CodeBarre_Onglet.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"

#include <algorithm>
#include <limits>

bool Ecrire_Preference_CodeBarre(const QString& cle, int valeur)
{
    return Enregistrer_Reglages({{ConfigUtilisateur::Preferences, cle, QString::number(valeur)}}, Portee_Reglage::Defaut_Demarrage);
}

std::array<int, 16> Couleurs_Personnalisees()
{
    std::array<int, 16> c{};
    for (int k = 0; k < 16; ++k) {
        // k = 0 gives 15 and k = 15 gives 240, so each channel fits its byte.
        const int g = 15 * (k + 1);
        c[std::size_t(k)] = g | (g << 8) | (g << 16);
    }
    return c;
}

int Nombre_Boite_PDF417(const QString& texte)
{
    // Clamped before rounding, so "40000" gives 32767 instead of leaving the 16-bit range.
    const double v = std::clamp(Val(texte), double(std::numeric_limits<qint16>::min()),
                                double(std::numeric_limits<qint16>::max()));
    return int(CLng(v));
}

QString Borner_Niveau_PDF417(const QString& texte)
{
    const double v = Val(texte);
    if (v < 0)
        return QStringLiteral("-1");
    if (v > 8)
        return QStringLiteral("8");
    return texte;
}

QString Borner_Colonnes_PDF417(const QString& texte)
{
    const double v = Val(texte);
    // "0.5" becomes "0" here, while the level box keeps it.
    if (v < 1)
        return QStringLiteral("0");
    if (v > 30)
        return QStringLiteral("30");
    return texte;
}

VerificationPDF417 Verifier_PDF417(const QString& texte, const QString& boiteNiveau, const QString& boiteColonnes)
{
    VerificationPDF417 v;
    v.niveau = Nombre_Boite_PDF417(boiteNiveau);
    v.colonnes = Nombre_Boite_PDF417(boiteColonnes);
    const QString chaine = Code_PDF417(texte, v.niveau, v.colonnes, v.code);
    if (chaine.isEmpty())
        v.message = Message_Erreur_PDF417(v.code);
    return v;
}

CodeBarreConstruit Reconstruire_Code_Barre(const DonneesCodeBarre& donnees, double angle)
{
    CodeBarreConstruit c;
    c.droit = Dessiner_Code_Barre(donnees);
    c.tourne = Rotation_Image(c.droit.image, angle);
    return c;
}

namespace {
constexpr double kPixelsEcranParMm = 96 / 25.4;
}

QPixmap Pixmap_Code_Barre(const ImageCodeBarre& image)
{
    if (image.vide() || image.largeurMm <= 0)
        return QPixmap();
    QPixmap p = QPixmap::fromImage(image.image);
    // A picture 960 pixels wide for 25.4 mm gets ratio 10 and shows 96 units wide.
    p.setDevicePixelRatio(image.image.width() / (image.largeurMm * kPixelsEcranParMm));
    return p;
}

ImageCodeBarre Image_Code_Barre(const QPixmap& pixmap)
{
    ImageCodeBarre i;
    if (pixmap.isNull())
        return i;
    i.image = pixmap.toImage();
    i.image.setDevicePixelRatio(1);
    // Measured on the pixmap, which still has its ratio: 96 units give back 25.4 mm.
    const QSizeF taille = pixmap.deviceIndependentSize();
    i.largeurMm = taille.width() / kPixelsEcranParMm;
    i.hauteurMm = taille.height() / kPixelsEcranParMm;
    return i;
}
