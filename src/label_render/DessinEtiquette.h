#pragma once
// The layout and drawing of one portrait label in millimetres, from a plain description of
// the label (DonneesEtiquette), on any SurfaceMm: the label window, a label picture, or a
// printer page (the surface is then placed and scaled by the caller).
//
// Sections, top to bottom: pictograms with captions (top row and left column), logo,
// supplier name and address, product name, other names, composition and component notes,
// signal word, identification numbers, physico-chemical data, hazard and precautionary
// statements in French and a second language, mandatory protection, references, barcode.
//
// The drawing never asks the user anything: what it could not draw (a missing picture, an
// unknown element symbol) comes back in ResultatDessin for the caller to report once.

#include "label_render/Code_Barre.h"
#include "label_render/Composer_Phrases.h"
#include "label_render/Etiquettes_chimie.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class SurfaceMm;

// One of the twelve text styles of the label.
struct StyleTexte {
    QString nom = QStringLiteral("Tahoma");
    double taille = 7;   // points
    bool gras = false;
    bool italique = false;
    int couleur = 0;     // VB colour 0x00BBGGRR
};

// Text style zones.
enum ZoneTexteEtiquette : int {
    ZoneFournisseur = 0, ZoneNomProduit = 1, ZoneLegendePicto = 2, ZoneAutresNoms = 3, ZoneNumeros = 4,
    ZoneDonnees = 5, ZonePhrases = 6, ZoneReferences = 7, ZoneComposition = 8, ZoneNotes = 9,
    ZoneAdresse = 10, ZoneMentionAvertissement = 11,
};

// The twelve styles of the shared state (Police_Nom ... Police_Couleur).
std::array<StyleTexte, 12> Styles_Etiquette();

// Sets the surface's font to a style: size, name, size again, bold, italic, colour.
void Appliquer_Style(SurfaceMm& surface, const StyleTexte& style);

struct ComposantEtiquette {
    QString note;    // note numbers, as typed
    QString nom;
    QString cas, ce, index;
};

struct DonneesEtiquette {
    // Size and system.
    int largeur = 74;          // mm; widened by the drawing when the pictograms need it
    int hauteur = 105;         // mm
    int indexCapacite = 1;     // 0..4
    bool sgh = true;           // false: old European system
    bool redimensionnement = false;  // "Redimensionnement automatique"
    int tauxPicto = 0;         // pictogram size slider, -50..+50 %

    // The six pictogram places of the system in force.
    std::array<QString, 6> pictoCode;
    std::array<QString, 6> pictoFichier;    // picture file; "" for a code without picture
    std::array<bool, 6> legendeVisible{};
    std::array<QString, 6> legende;         // caption, lines separated by CR LF

    std::array<StyleTexte, 12> styles;

    // Head.
    QImage logo;
    double logoLargeur = 0, logoHauteur = 0;  // mm at natural size
    int tauxLogo = 0;                          // logo enlargement, %
    QString fabricant, adresse;
    std::array<QString, 4> noms;               // product name, other names, INCI, further information
    std::array<bool, 4> voirComposants{};      // composition, component CAS, EC, index numbers
    std::vector<ComposantEtiquette> composants;
    QStringList notesComposants;               // "number : text"

    // Signal word.
    int indexMention = 0;                      // 0 none, 1 Danger, 2 Attention, 3 Avertissement
    QString mention;                           // its French text
    bool mentionSousNom = true;                // else at the head of the hazard statements
    bool mentionRouge = false;
    bool mentionCadre = false, mentionCadreRempli = false;
    QString langue2 = QStringLiteral("FR");    // second language code, "FR" for none

    // Identification numbers: CAS, index, EC, Colour Index, REACH, with their captions.
    std::array<QString, 5> numeros;
    std::array<QString, 5> legendesNumeros = {QStringLiteral("N° CAS :"), QStringLiteral("N° Index :"),
                                              QStringLiteral("N° CE :"), QStringLiteral("Colour Index :"),
                                              QStringLiteral("N° REACH :")};
    // Physico-chemical data (txtData 0..11) and their "A afficher" boxes (chkViewSubs 0..6).
    std::array<QString, 12> donnees;
    std::array<bool, 7> voirDonnees{};
    // Vertical offsets (mm): hazard statements, data, numbers, precautionary statements, protection.
    std::array<double, 5> decalages{};

    BlocPhrases danger, prudence;
    std::array<QString, 3> suffixes;           // variant letters of H350, H360, H361

    std::array<bool, 10> protections{};        // chkProtec 0..9
    std::array<QString, 4> references;         // reference, batch, quantity, date
    int positionQuantite = 0;                  // 0 left, 1 centred, 2 right

    bool voirCodeBarre = false, codeBarrePresent = false, centrerCodeBarre = false;
    QImage codeBarre;
    double codeBarreLargeur = 0, codeBarreHauteur = 0;  // mm
    // The barcode tab's values and orientation, when known: a printer builds the barcode
    // again from them at its own resolution instead of scaling the picture above.
    bool codeBarreReconstructible = false;
    DonneesCodeBarre codeBarreDonnees;
    double codeBarreAngle = 0;

    QString fichierPhrases;        // phrasesHP_multilingue.clp
    QString documentEtiquette;     // the label document, for the user's statement texts
    QString dossierPictogrammes;   // Pictogrammes_SGH/, ending with "/"
};

struct ResultatDessin {
    int largeur = 0;               // label width after the automatic widening
    double hauteurAtteinte = 0;    // height the content needs (mm), at least the pictogram column
    bool depasse = false;          // the content needs more height than the label has (cut), or
                                   // a line is illegible or wider than the label (below)
    bool illisible = false;        // the fitting of a line took its font below kHauteurXLisible
    QStringList textesIllisibles;  // every such line, in the order drawn, each once
    bool horsLargeur = false;      // a caption wider than the label even at its smallest size,
                                   // or a row of pictograms wider than the label
    double cote = 0;               // pictogram side used
    QStringList symbolesInconnus;  // element symbols of the formula that are no element
    QStringList imagesManquantes;  // picture files that could not be read
};

// Smallest x-height (mm) of legible label text: the minimum that CLP, as revised by
// Regulation (EU) 2024/2865, sets for the text of a label. A font the user chose smaller is
// the user's; but when the drawing shrinks a line to fit (names, supplier, data, captions...)
// and the line ends below this height, the label counts as overflowing.
inline constexpr double kHauteurXLisible = 1.2;

// Names of the mandatory-protection pictures, chkProtec 0..9 ("PO_" & name & ".jpg").
extern const std::array<const char*, 10> kNomsProtections;

// Draws the label. `elargissement` (may be empty) is called after each round of the
// automatic widening with the new width, for the window to follow. `legendes` are the
// shrinking steps of the pictogram captions (the label window's by default; the printer
// shrinks by finer steps). `barresAuPixel` (the printer): the barcode is built again for the
// surface's resolution and painted pixel for pixel, each module a whole number of device
// pixels, when the label carries the barcode tab's values.
void Dessiner_Etiquette(SurfaceMm& surface, DonneesEtiquette& d, ResultatDessin& resultat,
                        const std::function<void(int)>& elargissement = {},
                        const ReglesLegende& legendes = ReglesLegende(), bool barresAuPixel = false);

// True when content reaching down to `hauteurAtteinte` mm does not fit a label `hauteur` mm
// high (a hundredth of a millimetre is let pass).
inline bool Depasse_Hauteur(double hauteurAtteinte, double hauteur) { return hauteurAtteinte > hauteur + 0.01; }

// The hazard (GenreBloc::Danger) or precautionary block of the label, drawn as Dessiner_Etiquette
// draws it, from the running position: x the left edge of the text column, y the top of its
// first line, b the bottom of the pictogram column (below it the text starts 1 mm from the
// label's left edge). y is left below the block's last line; a block that is not shown
// leaves both unchanged.
void Dessiner_Bloc_Phrases(SurfaceMm& surface, DonneesEtiquette& d, GenreBloc bloc, double& x, double& y, double b);

// A picture file, read once and kept while its size and date stay the same; a null image
// when it cannot be read.
QImage Charger_Image(const QString& chemin);
