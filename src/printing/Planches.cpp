#include "printing/Planches.h"

#include "document/Etat.h"
#include "hazard_rules/SGH_Interface.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/Sablier.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"
#include "printing/Draw_on_Printer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QProgressBar>

#include <algorithm>
#include <array>

namespace {

const QString kTitreErreur = QStringLiteral("Kordavin - Erreur d'impression");
const QString kPageRefusee = QStringLiteral("L'imprimante a refusé une nouvelle page.");

// The main window's progress bar, or null.
QProgressBar* barre() {
    frmKordavin* k = frmKordavin::estCharge() ? frmKordavin::instance() : nullptr;
    return k ? k->pgbKordavin : nullptr;
}

// Follows a long job on the progress bar, and puts it back to 0 at the end.
struct Progression {
    explicit Progression(int total) : b(barre()) {
        if (!b) return;
        b->setMinimum(0);
        b->setMaximum(std::max(1, total));
        b->setValue(0);
    }
    ~Progression() {
        if (b) b->setValue(0);
    }
    void avancer(int n) {
        if (b) b->setValue(std::min(n, b->maximum()));
    }
    QProgressBar* b;
};

// Draws the pages of `items` (sorted by page), each page `copies` times: `dessiner` is
// called for each item with the surface of the page.
bool Dessiner_Pages(QPrinter& p, const std::vector<ItemPlace>& items, int copies,
                    const std::function<void(SurfaceMm&, const ItemPlace&)>& dessiner) {
    copies = std::clamp(copies, 1, 999);
    const int pages = items.empty() ? 1 : items.back().page + 1;
    Progression progression(int(items.size()) * copies);
    int fait = 0;
    bool premiere = true;
    size_t debut = 0;
    // One surface (one painter) for the whole job: ending a painter on a printer ends its
    // document.
    SurfaceMm surface(&p);
    // The job starts now, so that a page whose items draw nothing (a sheet of pictures that
    // cannot be read) still prints, blank, and the next page can follow it.
    surface.Commencer();
    for (int page = 0; page < pages; ++page) {
        size_t fin = debut;
        while (fin < items.size() && items[fin].page == page) ++fin;
        for (int c = 0; c < copies; ++c) {
            if (!premiere && !p.newPage()) return false;
            premiere = false;
            for (size_t i = debut; i < fin; ++i) {
                dessiner(surface, items[i]);
                progression.avancer(++fait);
            }
        }
        debut = fin;
    }
    return true;
}

// Runs one job on the program's printer: `dessiner` draws on its printer with the offsets.
bool Lancer_Travail(const QString& nomDocument, const QString& notice, bool portrait, bool couleur, int copies,
                    const std::function<QString(QPrinter&, double, double, int)>& dessiner) {
    Imprimante& imprimante = Imprimante::instance();
    imprimante.setCopies(std::clamp(copies, 1, 999));
    imprimante.setColorMode(couleur ? 2 : 1);
    // The question before an existing PDF file is replaced is not an error: titled as a question.
    TravailImpression travail(imprimante, nomDocument, kTitreErreur, QStringLiteral("Kordavin - Impression"));
    if (!travail.begin(portrait ? 1 : 2, Chemin_Stockage, nomDocument + QStringLiteral(".pdf"))) return false;
    const Decalages d = Lire_Decalages(imprimante.DeviceName(), portrait);
    Sablier sablier;
    const QString erreur = dessiner(*travail.printer(), d.horizontal, d.vertical, copies);
    if (!erreur.isEmpty()) {
        travail.abandonner();
        sablier.terminer();
        MsgBox(erreur + QStringLiteral("\r\nRien n'a été envoyé à l'imprimante."), vbCritical, kTitreErreur);
        return false;
    }
    if (!travail.terminer()) return false;
    sablier.terminer();
    Annoncer_Impression(notice);
    return true;
}

void Rien_A_Imprimer(bool aucuneSelection) {
    MsgBox(aucuneSelection ? QStringLiteral("Aucune étiquette n'est sélectionnée.")
                           : QStringLiteral("Aucune étiquette ne tient sur la page avec ces marges."),
           vbInformation, QStringLiteral("Kordavin - Impression"));
}

// Reads a picture, refusing files too large to hold (the reader's allocation limit).
QImage Lire_Image(const QString& fichier) {
    if (!QFileInfo(fichier).isFile()) return QImage();
    QImageReader lecteur(fichier);
    return lecteur.read();
}

}  // namespace

const QString kNoticePlanche = QStringLiteral("L'impression de votre planche contact va être lancée.");
const QString kNoticeEtiquettes = QStringLiteral("L'impression de vos étiquettes va être lancée.");

QSizeF Zone_Imprimable() { return QSizeF(Largeur_Zone, Hauteur_Zone); }

void Annoncer_Impression(const QString& notice) {
    MsgBox(notice, vbInformation, QStringLiteral("Kordavin - Impression en cours"));
}

// ---- Pictograms ---------------------------------------------------------------------------

QString Fichier_Place(const ReglagesPictogrammes& r, int place) {
    const PlacePictogramme& p = Places_Pictogrammes()[size_t(place)];
    return Fichier_Pictogramme(QString::fromLatin1(r.sgh ? p.codeSGH : p.codeCE));
}

bool Dessiner_Pictogrammes(QPrinter& p, const ReglagesPictogrammes& r, double dx, double dy, int copies,
                           QString& erreur) {
    const std::vector<ItemPlace> items = Placer_Pictogrammes(r, Largeur_Page, Hauteur_Page, Zone_Imprimable());
    // Each picture is read once per job, before anything is drawn.
    std::array<QImage, 9> images;
    std::array<int, 9> places{};
    for (const ItemPlace& it : items) {
        const int place = Place_Pictogramme(r, it.index + 1);
        places[size_t(place)] = 1;
    }
    for (int i = 0; i < 9; ++i) {
        if (!places[size_t(i)]) continue;
        images[size_t(i)] = Lire_Image(Fichier_Place(r, i));
        if (images[size_t(i)].isNull()) {
            erreur = QStringLiteral("L'image du pictogramme ne peut pas être lue :\r\n") + Fichier_Place(r, i);
            return false;
        }
    }
    return Dessiner_Pages(p, items, copies, [&](SurfaceMm& s, const ItemPlace& it) {
        const int place = Place_Pictogramme(r, it.index + 1);
        const QRectF q = it.rect.translated(dx, dy);
        s.PaintPicture(images[size_t(place)], q.x(), q.y(), q.width(), q.height(), Fichier_Place(r, place));
        if (r.encadrer) {
            // The frame just inside the pictogram: 0.1/20 of its size from the top and left
            // edges, 0.4/20 from the right and bottom ones.
            const double k = q.width() / 20;
            s.DrawWidth = 1;
            s.Box(q.x() + 0.1 * k, q.y() + 0.1 * k, q.x() + 19.6 * k, q.y() + 19.6 * k, 0, false);
        }
    });
}

bool Pictogrammes_Imprimables(const ReglagesPictogrammes& r) {
    if (Nombre_Pictogrammes(r) == 0) {
        Rien_A_Imprimer(true);
        return false;
    }
    if (Placer_Pictogrammes(r, Largeur_Page, Hauteur_Page, Zone_Imprimable()).empty()) {
        Rien_A_Imprimer(false);
        return false;
    }
    return true;
}

bool Print_Pictogrammes(const ReglagesPictogrammes& r) {
    if (!Pictogrammes_Imprimables(r)) return false;
    return Lancer_Travail(QStringLiteral("Planche pictogrammes"), kNoticePlanche, r.portrait, r.couleur, r.copies,
                          [&](QPrinter& p, double dx, double dy, int copies) {
                              QString erreur;
                              if (!Dessiner_Pictogrammes(p, r, dx, dy, copies, erreur) && erreur.isEmpty())
                                  erreur = kPageRefusee;
                              return erreur;
                          });
}

// ---- Numbered batch -----------------------------------------------------------------------

void Draw_Texte_Lot(SurfaceMm& s, const ReglagesLot& r, const QRectF& etiquette, const QString& valeur) {
    s.setPlacement(etiquette.x(), etiquette.y(), 1);
    s.ScaleWidth = etiquette.width();
    s.ScaleHeight = etiquette.height();
    s.setFontName(r.police);
    s.setFontSize(r.taillePolice);
    s.setFontBold(r.gras);
    s.setFontItalic(r.italique);
    s.setFontStrikethru(r.barre);
    s.setFontUnderline(r.souligne);
    s.setForeColor(r.couleur ? r.couleurTexte : 0);
    // The block of lines centred vertically, each line centred on its own.
    const QString texte = Texte_Lot(r.texte, valeur);
    const QStringList lignes = QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    double y = (etiquette.height() - s.TextHeight(texte)) / 2;
    for (const QString& ligne : lignes) {
        s.CurrentX = (etiquette.width() - s.TextWidth(ligne)) / 2;
        s.CurrentY = y;
        s.Print(ligne);
        y += s.TextHeight(ligne);
    }
    if (r.encadrer) s.Box(0, 0, 0.99 * etiquette.width(), 0.99 * etiquette.height(), 0, false);
    s.setPlacement(0, 0, 1);
}

bool Dessiner_Lot(QPrinter& p, const ReglagesLot& r, double dx, double dy, int copies) {
    const std::vector<ItemPlace> items = Placer_Lot(r, Largeur_Page, Hauteur_Page);
    const std::vector<QString> valeurs = Valeurs_Lot(r.debut, r.pas, int(items.size()));
    return Dessiner_Pages(p, items, copies, [&](SurfaceMm& s, const ItemPlace& it) {
        Draw_Texte_Lot(s, r, it.rect.translated(dx, dy), valeurs[size_t(it.index)]);
    });
}

bool Lot_Imprimable(const ReglagesLot& r) {
    if (!Placer_Lot(r, Largeur_Page, Hauteur_Page).empty()) return true;
    Rien_A_Imprimer(false);
    return false;
}

bool Print_Incrementation(const ReglagesLot& r) {
    if (!Lot_Imprimable(r)) return false;
    // A run of letters comes round past its last letter: labels of the page would bear the same
    // number, which the user learns before the job, and may stop it there (No by default).
    const QString fin = Fin_Lot_Repetee(r.debut, r.pas, int(Placer_Lot(r, Largeur_Page, Hauteur_Page).size()));
    if (!fin.isEmpty() &&
        MsgBox(QStringLiteral("Des numéros de lot se répètent sur cette page : après « ") + fin +
                   QStringLiteral(" », la suite reprend à la lettre de départ, et plusieurs étiquettes portent le même numéro.") +
                   QStringLiteral("\r\n") +
                   QStringLiteral("Pour des numéros tous différents, choisissez une autre lettre de départ, un pas plus petit ou des chiffres.") +
                   QStringLiteral("\r\n") + QStringLiteral("Imprimer quand même ?"),
               vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Impression")) != vbYes)
        return false;
    return Lancer_Travail(QStringLiteral("Etiquettes incrément"), kNoticeEtiquettes, r.portrait, r.couleur, r.copies,
                          [&](QPrinter& p, double dx, double dy, int copies) {
                              return Dessiner_Lot(p, r, dx, dy, copies) ? QString() : kPageRefusee;
                          });
}

// ---- Label pictures -----------------------------------------------------------------------

QSizeF Resolution_Image(const QString& fichier) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray t = f.read(64 * 1024);
    const auto octet = [&](qsizetype i) { return quint32(quint8(t[i])); };
    if (t.size() >= 46 && t.startsWith("BM")) {
        // BITMAPINFOHEADER (40 bytes) or a later one: biXPelsPerMeter and biYPelsPerMeter.
        const auto le32 = [&](qsizetype i) { return qint32(octet(i) | octet(i + 1) << 8 | octet(i + 2) << 16 | octet(i + 3) << 24); };
        if (le32(14) < 40) return {};
        const qint32 x = le32(38), y = le32(42);
        return x > 0 && y > 0 ? QSizeF(x, y) : QSizeF();
    }
    if (t.size() >= 4 && octet(0) == 0xFF && octet(1) == 0xD8) {
        // The JFIF segment among the segments before the picture data.
        const auto be16 = [&](qsizetype i) { return octet(i) << 8 | octet(i + 1); };
        qsizetype i = 2;
        while (i + 4 <= t.size() && octet(i) == 0xFF) {
            const quint32 marqueur = octet(i + 1), longueur = be16(i + 2);
            if (marqueur == 0xE0 && longueur >= 14 && i + 16 <= t.size() && t.mid(i + 4, 5) == QByteArray("JFIF\0", 5)) {
                const double x = be16(i + 12), y = be16(i + 14);
                if (x <= 0 || y <= 0) return {};
                if (octet(i + 11) == 1) return QSizeF(x / 0.0254, y / 0.0254);  // dots per inch
                if (octet(i + 11) == 2) return QSizeF(x * 100, y * 100);        // dots per cm
                return {};                                                      // an aspect ratio only
            }
            if (marqueur == 0xDA || longueur < 2) break;
            i += 2 + qsizetype(longueur);
        }
    }
    return {};
}

ImagesEtqs Charger_Etqs(const std::vector<EtiquetteChoisie>& choix) {
    ImagesEtqs r;
    r.images.reserve(choix.size());
    r.tailles.reserve(choix.size());
    for (const EtiquetteChoisie& c : choix) {
        r.images.push_back(Lire_Image(c.fichier));
        const QImage& i = r.images.back();
        r.tailles.push_back(i.isNull() ? QSizeF() : Taille_Image_Mm(i.size(), Resolution_Image(c.fichier)));
        if (i.isNull()) r.illisibles << c.fichier;
    }
    return r;
}

QSizeF Cellule_Etqs(const ImagesEtqs& images) {
    std::vector<QSizeF> tailles;
    for (const QSizeF& t : images.tailles)
        if (!t.isEmpty()) tailles.push_back(t);
    return Taille_Cellule(tailles);
}

QSizeF Taille_Dans_Cellule(const QSizeF& image, const QSizeF& cellule, bool memeLargeur) {
    if (!memeLargeur || image.width() <= 0 || image.height() <= 0) return image;
    QSizeF t(cellule.width(), image.height() * cellule.width() / image.width());
    if (t.height() > cellule.height()) t = QSizeF(image.width() * cellule.height() / image.height(), cellule.height());
    return t;
}

namespace {
int Cellules(const std::vector<EtiquetteChoisie>& choix) {
    long long n = 0;
    for (const EtiquetteChoisie& c : choix) n += std::clamp(c.copies, 0, 999);
    return int(std::min<long long>(n, 1000000));
}
// The picture of each cell (index in `choix`).
std::vector<int> Image_De_Cellule(const std::vector<EtiquetteChoisie>& choix) {
    std::vector<int> v;
    for (size_t i = 0; i < choix.size(); ++i)
        for (int c = 0; c < std::clamp(choix[i].copies, 0, 999); ++c) v.push_back(int(i));
    return v;
}
}  // namespace

bool Dessiner_Etqs(QPrinter& p, const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix,
                   const ImagesEtqs& images, double dx, double dy, int copies) {
    const QSizeF cellule = Cellule_Etqs(images);
    const std::vector<ItemPlace> items = Placer_Etqs(r, cellule, Cellules(choix), Largeur_Page, Hauteur_Page, Zone_Imprimable());
    const std::vector<int> image = Image_De_Cellule(choix);
    return Dessiner_Pages(p, items, copies, [&](SurfaceMm& s, const ItemPlace& it) {
        const size_t n = size_t(image[size_t(it.index)]);
        const QImage& img = images.images[n];
        if (img.isNull()) return;  // a missing picture leaves its cell blank
        const QSizeF propre = images.tailles[n];
        const QSizeF t = Taille_Dans_Cellule(propre, cellule, r.memeLargeur) * r.taux;
        const double x = it.rect.x() + dx, y = it.rect.y() + dy;
        // A picture larger than the paper is cut at its edge: on paper by the paper itself,
        // in the preview (which would draw it past the page) by a limit of the page's own.
        const bool coupee = x + t.width() > Largeur_Page || y + t.height() > Hauteur_Page;
        if (coupee) s.DebutZonePeripherique();
        s.PaintPicture(img, x, y, t.width(), t.height(), choix[n].fichier);
        if (r.encadrer) {
            const double kx = t.width() / propre.width();
            const double ky = t.height() / propre.height();
            s.Box(x, y, x + t.width() - 0.3 * kx, y + t.height() - 0.2 * ky, 0, false);
        }
        if (coupee) s.FinZone();
    });
}

bool Etqs_Imprimables(const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix, const ImagesEtqs& images) {
    if (Cellules(choix) == 0) {
        Rien_A_Imprimer(true);
        return false;
    }
    const QSizeF cellule = Cellule_Etqs(images);
    if (cellule.isEmpty()) {
        MsgBox(QStringLiteral("Aucune des images choisies ne peut être lue :\r\n") + images.illisibles.join(QStringLiteral("\r\n")),
               vbExclamation, QStringLiteral("Kordavin - Impression"));
        return false;
    }
    if (Placer_Etqs(r, cellule, Cellules(choix), Largeur_Page, Hauteur_Page, Zone_Imprimable()).empty()) {
        Rien_A_Imprimer(false);
        return false;
    }
    return true;
}

bool Print_Etqs(const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix, const ImagesEtqs& images) {
    if (!Etqs_Imprimables(r, choix, images)) return false;
    // A cell larger than the paper prints at its size from the left and top margins, one to a
    // row or a page: the user learns before the job that the pictures will be cut.
    if (Etqs_Coupees(r, Cellule_Etqs(images), Largeur_Page, Hauteur_Page, Zone_Imprimable()))
        MsgBox(QStringLiteral("Les étiquettes dépassent de la zone imprimable de la page : elles seront imprimées à leur taille, "
                              "depuis les marges de gauche et du haut, et coupées au bord.") +
                   QStringLiteral("\r\n") + QStringLiteral("Réduisez le taux d'agrandissement pour les imprimer entières."),
               vbExclamation, QStringLiteral("Kordavin - Impression"));
    return Lancer_Travail(QStringLiteral("Planche étiquettes"), kNoticeEtiquettes, r.portrait, r.couleur, r.copies,
                          [&](QPrinter& p, double dx, double dy, int copies) {
                              return Dessiner_Etqs(p, r, choix, images, dx, dy, copies) ? QString() : kPageRefusee;
                          });
}
