#pragma once
// A drawing surface in millimetres with the vocabulary of a VB picture box or printer:
// a current position (CurrentX, CurrentY), a current font (name, size in points, bold,
// italic, struck through, underlined, colour), TextWidth / TextHeight in millimetres, Print
// at the current position, Line and boxes, PaintPicture stretched into a rectangle.
//
// It draws on any QPaintDevice (a QImage for the label window and label pictures, a QPrinter
// or QPdfWriter for paper), or on nothing at all. Every operation can also be recorded
// (`setEnregistrement`) with its rectangle in the surface's own millimetres, which is how
// the tests check the geometry of a drawing.
//
// Coordinates: the surface's millimetres, origin at its top left corner. `setPlacement`
// puts that origin at (x0, y0) mm of the device and multiplies every length and font size
// by a scale, so that one label drawing serves the screen (0, 0, 1) and a label printed at
// any place and scale of a page. Text metrics are returned in the surface's millimetres.
//
// Print follows the picture box: a text holding CR LF prints its further lines from the
// left edge (x = 0) of the surface, one line height lower each; afterwards CurrentX is 0
// and CurrentY is below the last line. A tab is measured, printed and recorded as a blank.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QFontMetricsF;

// One recorded operation, in the surface's millimetres.
struct TraceSurface {
    enum Genre { Texte, Ligne, Cadre, Image };
    Genre genre = Texte;
    QRectF rect;          // text: its box (CurrentX, CurrentY, TextWidth, TextHeight); line: from
                          // topLeft to bottomRight; picture: where it is stretched
    QString texte;        // text printed, or the name given to a picture
    QString police;
    double taille = 0;    // points, before the placement scale
    bool gras = false;
    bool italique = false;
    int couleur = 0;      // VB colour 0x00BBGGRR
    bool rempli = false;  // a filled box
};

class SurfaceMm {
public:
    // Draws on `peripherique` (not owned; may be null: then nothing is painted). The device
    // must outlive the surface.
    //
    // Text is measured, and drawn, with the font's metrics at one reference resolution
    // (1200 dpi) whatever the device: at screen resolution the font engine rounds glyph
    // advances and heights to whole pixels, which would make a line some per cent wider or
    // narrower on screen than on paper. So the label window, a label picture, a PDF and a
    // printer of any resolution break and fit the same lines at the same places.
    explicit SurfaceMm(QPaintDevice* peripherique = nullptr);
    ~SurfaceMm();
    SurfaceMm(const SurfaceMm&) = delete;
    SurfaceMm& operator=(const SurfaceMm&) = delete;

    // Origin (mm of the device) and scale of the surface's millimetres.
    void setPlacement(double x0, double y0, double echelle);
    double echelle() const { return echelle_; }

    void setEnregistrement(bool oui) { enregistrer_ = oui; }

    // Deferred painting: from here on the device is not painted at once; what would be painted
    // waits, in order, until PeindreDiffere paints it exactly as it would have been. A drawing
    // laid out only to learn its size, then superseded by another, is dropped with the surface
    // without costing its painting. Measures, positions and recorded traces are not affected.
    void setPeintureDifferee(bool oui) { differer_ = oui; }
    bool peintureDifferee() const { return differer_; }
    void PeindreDiffere();
    const std::vector<TraceSurface>& traces() const { return traces_; }
    void viderTraces() { traces_.clear(); }

    // Size of the drawing area in the surface's millimetres (the label size on screen).
    double ScaleWidth = 0;
    double ScaleHeight = 0;

    double CurrentX = 0;
    double CurrentY = 0;

    QString FontName() const { return police_.family(); }
    void setFontName(const QString& nom);
    double FontSize() const { return taille_; }
    void setFontSize(double points);            // sizes under 0.5 point are taken as 0.5
    bool FontBold() const { return police_.bold(); }
    void setFontBold(bool oui);
    bool FontItalic() const { return police_.italic(); }
    void setFontItalic(bool oui);
    bool FontStrikethru() const { return police_.strikeOut(); }
    void setFontStrikethru(bool oui);
    bool FontUnderline() const { return police_.underline(); }
    void setFontUnderline(bool oui);
    // Text drawn at an angle, in degrees counter-clockwise, turning around the text's top left.
    double FontAngle() const { return angle_; }
    void setFontAngle(double degres) { angle_ = degres; }
    int ForeColor() const { return couleur_; }  // VB colour 0x00BBGGRR
    void setForeColor(int couleurVB) { couleur_ = couleurVB; }
    // Line width in screen pixels (1/96 inch), scaled like every length.
    double DrawWidth = 1;

    double TextWidth(const QString& texte);   // widest line, mm
    // Lines x line height, mm; "" is one line. A line is as high as Windows makes it: the
    // font's Windows ascent and descent, so the accents of capitals fit inside their own line.
    double TextHeight(const QString& texte);
    double HauteurX();                        // x-height of the current font, mm

    void Print(const QString& texte);
    // A line from (x1, y1) to (x2, y2); couleur -1 takes ForeColor.
    void Line(double x1, double y1, double x2, double y2, int couleur = -1);
    // A rectangle between two corners, outlined or filled.
    void Box(double x1, double y1, double x2, double y2, int couleur, bool rempli);
    // The picture stretched into the rectangle; `nom` is only recorded. On a printer or PDF
    // the picture goes to the device whole, at its own resolution; on a picture it is
    // resampled once for its size in pixels, on a worker thread from this call on, so that
    // with deferred painting the resampling goes on while the drawing continues.
    void PaintPicture(const QImage& image, double x, double y, double largeur, double hauteur,
                      const QString& nom = QString());
    // The picture at one image pixel per device pixel, its top left corner at (x, y) moved to
    // the nearest device pixel, so that the pixel edges of the picture (the bars of a barcode)
    // fall on the device's. Returns its size in the surface's millimetres.
    QSizeF PaintPicturePixels(const QImage& image, double x, double y, const QString& nom = QString());
    // Device pixels per millimetre of the surface (placement scale included).
    double PixelsParMm() const { return pixelsParMm_ * echelle_; }
    // Limits what is drawn to a rectangle between two corners (the surface's millimetres)
    // until FinZone: a text longer than its zone is cut at the zone's edge. Recorded traces
    // are cut the same way.
    void DebutZone(double x1, double y1, double x2, double y2);
    void FinZone();
    // Limits what is drawn to the device's own page until FinZone, as paper does: a preview,
    // which records each page whole, then shows no more than the printer prints.
    void DebutZonePeripherique();
    // Begins painting on the device before anything is drawn (a printer's document starts).
    void Commencer() { (void)peintre(); }
    // Fills the drawing area (ScaleWidth x ScaleHeight) with white and resets the position.
    void Cls();

    // Forgets the string widths and scaled pictures kept between drawings.
    static void viderCaches();

    struct Metriques;  // font metrics and measured widths, shared between surfaces

private:
    Metriques& metriques();
    void appliquerPolice();
    QPainter* peintre();
    // Runs f on the painter now, or keeps it for PeindreDiffere; nothing without a device.
    void peindre(std::function<void(QPainter&)> f);
    bool peintreOuvert() const { return peintre_ || (differer_ && !enAttente_.empty()); }
    QPointF versPeripherique(double x, double y) const;
    void enregistrer(TraceSurface::Genre g, const QRectF& r, const QString& texte, int couleur, bool rempli);

    QPaintDevice* peripherique_;
    std::unique_ptr<QPainter> peintre_;
    std::shared_ptr<Metriques> metriques_;    // of the current font, from the shared cache
    QFont police_;
    double taille_ = 8.25;
    double angle_ = 0;
    int couleur_ = 0;
    double x0_ = 0, y0_ = 0, echelle_ = 1;
    double pixelsParMm_ = 96 / 25.4;          // device pixels per device millimetre
    bool enregistrer_ = false;
    bool differer_ = false;
    std::vector<std::function<void(QPainter&)>> enAttente_;  // deferred painting, in order
    std::vector<TraceSurface> traces_;
    QRectF zone_;                             // the limit of DebutZone; null when none
};

// VB colour 0x00BBGGRR to QColor.
inline QColor CouleurDepuisVB(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
