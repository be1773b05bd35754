#pragma once
// What the published sheet in "FDS/" is, for its mailing. Each publication notes, beside the
// record of the label the file was written for (document/Origine_Fichier.h, the folder's
// "Kordavin_Etiquettes.ini"), the version the file states (section "Versions": version & "-" &
// revision), a fingerprint of the sheet it was made from ("Fiches") and one of the file's
// bytes ("Octets"), each under the file's key. Before mailing, the file is compared with that
// note and the sheet with the one the editor shows: the file may be this label's publication
// of the sheet shown, an older publication of it, a publication of another label of the same
// name (the storage folder's "FDS/" is shared), or a file no note describes.

#include <QString>

class frmFDS;

// Fingerprint of the sheet as a publication would print it now: every control the document
// reads (Lire_Controles_FDS; the opening of the file after publishing, the logo box's size on
// screen and the highlighted line of the lists that are not choices aside), the exposure-limit
// rows it reads from the working document, and the label's pictograms.
QString Empreinte_Fiche_FDS(const frmFDS& f);
// Fingerprint of a file's bytes; "" when it cannot be read.
QString Empreinte_Fichier(const QString& chemin);

// Notes the publication just written to `pdf` from the sheet the editor shows, in one write of
// the folder's record file (Fichier_Origines). False when the note could not be written.
[[nodiscard]] bool Noter_Publication_FDS(const frmFDS& f, const QString& pdf);

// The published file `pdf` against its note, the label `etiquette` (its file, absolute) and
// the sheet the editor shows.
struct PieceFDS {
    enum Genre {
        AJour,           // this label's publication of the sheet shown
        Ancienne,        // this label's publication, the sheet changed since
        AutreEtiquette,  // last published for another label file that still exists
        Inconnue,        // no note describes this file (an earlier version's, or replaced)
    };
    Genre genre = Inconnue;
    QString version;  // the version the file states; "" when unknown
    QString autre;    // AutreEtiquette: that label's file
};
PieceFDS Piece_FDS(const frmFDS& f, const QString& pdf, const QString& etiquette);
