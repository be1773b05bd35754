/*
 * Prints the label being edited on a surface the caller has opened, and turns a failure caught on
 * the way into one message and a false return. The pictures are checked first, then the shared
 * drawing routine lays out the label and fills a result, whose width and pictogram side go back
 * into the program's globals. The border comes last because it needs that final size.
 */
#include "label_render/Impression_Etiquette.h"

#include "document/Etat.h"
#include "label_render/DessinEtiquette.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ErreurVB.h"
#include "platform/SurfaceMm.h"

#include <QFileInfo>

#include <cmath>

void Verifier_Images_Etiquette(const DonneesEtiquette& d) {
    auto verifier = [](const QString& fichier, bool obligatoire) {
        if (!Charger_Image(fichier).isNull()) return;
        // The load has already failed here; this test only tells a missing file (53) from an
        // unreadable one (481).
        const bool existe = QFileInfo(fichier).isFile();
        if (!existe && !obligatoire) return;
        throw ErreurVB(existe ? 481 : 53, (existe ? QStringLiteral("Image incorrecte : ") : QStringLiteral("Fichier introuvable : ")) + fichier);
    };
    for (size_t i = 0; i < 6; ++i)
        if (!d.pictoCode[i].isEmpty() && !d.pictoFichier[i].isEmpty()) verifier(d.pictoFichier[i], true);
    for (size_t i = 0; i < 10; ++i)
        if (d.protections[i])
            verifier(d.dossierPictogrammes + QStringLiteral("PO_") + QLatin1String(kNomsProtections[i]) + QStringLiteral(".jpg"), false);
}

bool Impression_Etiquette_Portrait(SurfaceMm& imprimante, double x0, double y0, bool encadrer) {
    if (!frmKordavin::estCharge()) return false;
    ResultatDessin r;
    DonneesEtiquette d;
    try {
        // A storage folder ends with "/"; an unset one stays empty rather than become the root.
        if (!Chemin_Stockage.isEmpty() && !Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
        Taille_Pictogramme();
        d = Lire_Donnees_Etiquette();
        Verifier_Images_Etiquette(d);

        // A rate of zero or below counts as 1, which also keeps the border's divisions by the
        // scale defined.
        const double echelle = Taux_Agrandissement > 0 ? double(Taux_Agrandissement) : 1.0;
        imprimante.setPlacement(x0, y0, echelle);
        imprimante.CurrentX = 0;
        imprimante.CurrentY = 0;
        Dessiner_Etiquette(imprimante, d, r, [](int largeur) {
            Largeur_Etiquette = largeur;
            Ajuster_Fenetre_Etiquette();
        }, kLegendesImprimante, true);
        Largeur_Etiquette = r.largeur;
        Cote_Pictogramme = r.cote;

        imprimante.DrawWidth = 1;
        if (encadrer) {
            // Width and height in whole millimetres of the page (halves to even).
            const double l = std::nearbyint(echelle * Largeur_Etiquette) / echelle;
            // A height of 75 at scale 1.5 gives 112.5, rounded to 112; divided back it is 74.67
            // label mm, which the placement enlarges to 112 mm on the page.
            const double h = std::nearbyint(echelle * Hauteur_Etiquette) / echelle;
            imprimante.Box(0, 0, l, h, 0, false);
        }
    } catch (const ErreurVB& e) {
        Rapport_Erreur_Etiquette(e.Number());
        return false;
    } catch (const std::exception&) {
        // Other standard exceptions carry no such number, so they are all reported as 5.
        Rapport_Erreur_Etiquette(5);
        return false;
    }
    Signaler_Diagnostics(r, d.donnees[0].trimmed());
    return true;
}
