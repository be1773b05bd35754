#include "platform/SurfaceMm.h"
#include "platform/RuntimeVB.h"

#include "platform/polices.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <utility>

namespace {

constexpr double kMmParPouce = 25.4;
constexpr int kDpiMetrique = 1200;  // resolution at which every text is measured
constexpr double kPixelsMetriqueParMm = kDpiMetrique / kMmParPouce;

// The device text is measured on.
QPaintDevice* peripheriqueMetrique() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kDpiMetrique / 0.0254));
        i.setDotsPerMeterY(qRound(kDpiMetrique / 0.0254));
        return i;
    }();
    return &image;
}

// One picture resampled to a size. The resampling starts on a worker thread as soon as the
// drawing asks for the picture, so that it goes on while the text is laid out; the painting
// takes the result, or resamples the picture itself when no worker has started it yet.
class ImageRedimensionnee {
public:
    ImageRedimensionnee(QImage source, int l, int h) : source_(std::move(source)), l_(l), h_(h), resultat_(promesse_.get_future().share()) {}
    void executer() {
        if (pris_.exchange(true)) return;
        QImage r = source_.scaled(l_, h_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // l x h device pixels, drawn pixel for pixel: the pixel ratio the source carried (a
        // barcode picture's, made for its size on the screen) would shrink the drawing by it.
        r.setDevicePixelRatio(1);
        promesse_.set_value(std::move(r));
        source_ = QImage();
    }
    QImage image() {
        executer();
        return resultat_.get();
    }

private:
    QImage source_;
    const int l_, h_;
    std::atomic<bool> pris_{false};
    std::promise<QImage> promesse_;
    std::shared_future<QImage> resultat_;
};

// Scaled copies of pictures, so that a picture drawn at the same size at every redraw is
// resampled once. Keyed by the picture's cache key and the size in device pixels.
struct CleImage {
    qint64 image;
    int l, h;
    bool operator==(const CleImage& o) const { return image == o.image && l == o.l && h == o.h; }
};
size_t qHash(const CleImage& c, size_t graine = 0) { return ::qHash(c.image, graine) ^ (size_t(c.l) << 16) ^ size_t(c.h); }

QHash<CleImage, std::shared_ptr<ImageRedimensionnee>>& cacheImages() {
    static QHash<CleImage, std::shared_ptr<ImageRedimensionnee>> cache;
    return cache;
}

// The picture resampled to l x h pixels: from the cache, or started on a worker thread.
std::shared_ptr<ImageRedimensionnee> imageRedimensionnee(const QImage& source, int l, int h) {
    auto& cache = cacheImages();
    const CleImage cle{source.cacheKey(), l, h};
    auto it = cache.constFind(cle);
    if (it != cache.constEnd()) return *it;
    if (cache.size() > 256) cache.clear();
    auto r = std::make_shared<ImageRedimensionnee>(source, l, h);
    cache.insert(cle, r);
    QThreadPool::globalInstance()->start([r] { r->executer(); });
    return r;
}

}  // namespace

// A label knows no tab stops (the toolkit would move a tab to a stop of its own, a distance
// that depends on where the text starts and on the resolution): a tab is laid out as a blank,
// measured, recorded and painted as one.
static QString Sans_Tabulations(const QString& texte) {
    if (!texte.contains(u'\t')) return texte;
    QString t = texte;
    return t.replace(u'\t', u' ');
}

// The ascent and descent Windows gives a TrueType font, in pixels for an em of `em` pixels:
// the "Windows" ascent and descent of the font's OS/2 table (usWinAscent, usWinDescent),
// which keep room above the capitals for their accents. The line height is their sum. The
// font engine here may take the shorter typographic ascent instead, for a font that asks for
// it (the Tahoma the program ships does: a quarter of an em less), and the accents of a large
// capital would then be drawn over the line above. {0, 0} when the font has no such table.
static std::pair<double, double> Hauteurs_Windows(const QFont& f, double em) {
    const QRawFont brute = QRawFont::fromFont(f);
    if (!brute.isValid() || brute.unitsPerEm() <= 0) return {0, 0};
    const QByteArray os2 = brute.fontTable("OS/2");
    if (os2.size() < 78) return {0, 0};
    auto mot = [&os2](int i) { return double((quint8(os2[i]) << 8) | quint8(os2[i + 1])); };
    const double unite = em / brute.unitsPerEm();
    return {mot(74) * unite, mot(76) * unite};
}

// Metrics of one font on one resolution, with the widths of the strings measured in it. The
// label is redrawn after every change and most of its strings come back unchanged, so their
// widths are kept between drawings; the cache is emptied when it grows large.
struct SurfaceMm::Metriques {
    explicit Metriques(const QFont& f, QPaintDevice* d)
        : fm(f, d), hauteur(fm.height()), ascent(fm.ascent()), hauteurX(fm.xHeight()) {
        const auto [haut, bas] = Hauteurs_Windows(f, f.pointSizeF() * d->logicalDpiY() / 72.0);
        if (haut + bas > 0) {
            ascent = haut;
            hauteur = haut + bas;
        }
    }
    QFontMetricsF fm;
    double hauteur, ascent, hauteurX;
    QHash<QString, double> largeurs;
    double largeur(const QString& s) {
        auto it = largeurs.constFind(s);
        if (it != largeurs.constEnd()) return *it;
        const double l = fm.horizontalAdvance(Sans_Tabulations(s));
        if (largeurs.size() > 20000) largeurs.clear();
        largeurs.insert(s, l);
        return l;
    }
};


SurfaceMm::SurfaceMm(QPaintDevice* peripherique) : peripherique_(peripherique) {
    Charger_Polices_Application();
    pixelsParMm_ = (peripherique_ ? peripherique_->logicalDpiX() : 96) / kMmParPouce;
    police_ = QFont(QStringLiteral("Tahoma"));
    police_.setStyleStrategy(QFont::PreferAntialias);
    police_.setHintingPreference(QFont::PreferNoHinting);
    appliquerPolice();
}

SurfaceMm::~SurfaceMm() {
    if (peintre_) peintre_->end();
}

void SurfaceMm::setPlacement(double x0, double y0, double echelle) {
    x0_ = x0;
    y0_ = y0;
    echelle_ = echelle > 0 ? echelle : 1;
    appliquerPolice();
}

void SurfaceMm::setFontName(const QString& nom) {
    if (nom == police_.family()) return;
    police_.setFamily(nom);
    appliquerPolice();
}

void SurfaceMm::setFontSize(double points) {
    if (!(points >= 0.5)) points = 0.5;  // also catches NaN
    if (points > 1000) points = 1000;
    if (points == taille_) return;
    taille_ = points;
    appliquerPolice();
}

void SurfaceMm::setFontBold(bool oui) {
    if (oui == police_.bold()) return;
    police_.setBold(oui);
    appliquerPolice();
}

void SurfaceMm::setFontItalic(bool oui) {
    if (oui == police_.italic()) return;
    police_.setItalic(oui);
    appliquerPolice();
}

void SurfaceMm::setFontStrikethru(bool oui) {
    if (oui == police_.strikeOut()) return;
    police_.setStrikeOut(oui);
    appliquerPolice();
}

void SurfaceMm::setFontUnderline(bool oui) {
    if (oui == police_.underline()) return;
    police_.setUnderline(oui);
    appliquerPolice();
}

void SurfaceMm::appliquerPolice() {
    // The font keeps the size of the surface's own millimetres: the placement scale enlarges
    // the drawing, never the measures, so a label lays out the same at every scale.
    police_.setPointSizeF(taille_);
    metriques_.reset();
}

namespace {
QHash<QString, std::shared_ptr<SurfaceMm::Metriques>>& cacheMetriques() {
    static QHash<QString, std::shared_ptr<SurfaceMm::Metriques>> cache;
    return cache;
}
}  // namespace

void SurfaceMm::viderCaches() {
    cacheMetriques().clear();
    cacheImages().clear();
}

SurfaceMm::Metriques& SurfaceMm::metriques() {
    if (!metriques_) {
        auto& cache = cacheMetriques();
        const QString cle = police_.key();
        auto it = cache.find(cle);
        if (it == cache.end()) {
            if (cache.size() > 2000) cache.clear();
            it = cache.insert(cle, std::make_shared<Metriques>(police_, peripheriqueMetrique()));
        }
        metriques_ = *it;
    }
    return *metriques_;
}

double SurfaceMm::TextWidth(const QString& texte) {
    Metriques& m = metriques();
    const double facteur = kPixelsMetriqueParMm;
    if (!texte.contains(u'\r') && !texte.contains(u'\n')) return m.largeur(texte) / facteur;
    double l = 0;
    for (const QString& ligne : Decouper_Lignes(texte)) l = std::max(l, m.largeur(ligne));
    return l / facteur;
}

double SurfaceMm::HauteurX() { return metriques().hauteurX / kPixelsMetriqueParMm; }

double SurfaceMm::TextHeight(const QString& texte) {
    const double h = metriques().hauteur / kPixelsMetriqueParMm;
    if (!texte.contains(u'\r') && !texte.contains(u'\n')) return h;
    return h * Decouper_Lignes(texte).size();
}

QPainter* SurfaceMm::peintre() {
    if (!peripherique_) return nullptr;
    if (!peintre_) {
        peintre_ = std::make_unique<QPainter>(peripherique_);
        peintre_->setRenderHint(QPainter::Antialiasing, true);
        peintre_->setRenderHint(QPainter::TextAntialiasing, true);
        peintre_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    return peintre_.get();
}

void SurfaceMm::peindre(std::function<void(QPainter&)> f) {
    if (!peripherique_) return;
    if (differer_) enAttente_.push_back(std::move(f));
    else f(*peintre());
}

void SurfaceMm::PeindreDiffere() {
    std::vector<std::function<void(QPainter&)>> attente;
    attente.swap(enAttente_);
    for (const auto& f : attente) f(*peintre());
}

QPointF SurfaceMm::versPeripherique(double x, double y) const {
    return QPointF((x0_ + x * echelle_) * pixelsParMm_, (y0_ + y * echelle_) * pixelsParMm_);
}

void SurfaceMm::DebutZone(double x1, double y1, double x2, double y2) {
    zone_ = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QRectF r(versPeripherique(zone_.left(), zone_.top()), versPeripherique(zone_.right(), zone_.bottom()));
    peindre([r](QPainter& p) {
        p.setClipRect(r);
        p.setClipping(true);
    });
}

void SurfaceMm::DebutZonePeripherique() {
    if (!peripherique_) return;
    const QRectF r(0, 0, peripherique_->width(), peripherique_->height());
    peindre([r](QPainter& p) {
        p.setClipRect(r);
        p.setClipping(true);
    });
}

void SurfaceMm::FinZone() {
    zone_ = QRectF();
    if (peintreOuvert()) peindre([](QPainter& p) { p.setClipping(false); });
}

void SurfaceMm::enregistrer(TraceSurface::Genre g, const QRectF& r, const QString& texte, int couleur, bool rempli) {
    if (!enregistrer_) return;
    TraceSurface t;
    t.genre = g;
    t.rect = zone_.isNull() ? r : r.intersected(zone_);
    t.texte = texte;
    t.police = police_.family();
    t.taille = taille_;
    t.gras = police_.bold();
    t.italique = police_.italic();
    t.couleur = couleur;
    t.rempli = rempli;
    traces_.push_back(std::move(t));
}

void SurfaceMm::Print(const QString& texte) {
    const QStringList lignes = Decouper_Lignes(texte);
    const double h = TextHeight(QString());
    // The text was measured with the font at the reference resolution and scale 1. It is
    // drawn in those same units: the painter is scaled from reference pixels to device pixels
    // (placement scale included) and the font given the size that, on this device, has the
    // reference pixel size; so its glyphs advance exactly as they were measured.
    const double rapport = echelle_ * pixelsParMm_ / kPixelsMetriqueParMm;
    struct Ligne {
        QPointF origine;
        QString texte;
    };
    std::vector<Ligne> aPeindre;
    double x = CurrentX;
    double y = CurrentY;
    const double ascent = metriques().ascent;  // reference pixels
    for (const QString& lue : lignes) {
        if (!lue.isEmpty()) {
            const QString ligne = Sans_Tabulations(lue);
            enregistrer(TraceSurface::Texte, QRectF(x, y, TextWidth(ligne), h), ligne, couleur_, false);
            if (peripherique_) aPeindre.push_back({versPeripherique(x, y), ligne});
        }
        x = 0;
        y += h;
    }
    CurrentX = 0;
    CurrentY = y;
    if (!peripherique_) return;
    QFont f = police_;
    f.setPointSizeF(taille_ * kPixelsMetriqueParMm / pixelsParMm_);
    peindre([f, couleur = CouleurDepuisVB(couleur_), aPeindre = std::move(aPeindre), angle = angle_, rapport, ascent](QPainter& p) {
        p.setFont(f);
        p.setPen(couleur);
        for (const Ligne& l : aPeindre) {
            p.save();
            p.translate(l.origine);
            if (angle != 0) p.rotate(-angle);
            p.scale(rapport, rapport);
            p.drawText(QPointF(0, ascent), l.texte);
            p.restore();
        }
    });
}

void SurfaceMm::Line(double x1, double y1, double x2, double y2, int couleur) {
    if (couleur < 0) couleur = couleur_;
    enregistrer(TraceSurface::Ligne, QRectF(QPointF(x1, y1), QPointF(x2, y2)), QString(), couleur, false);
    if (peripherique_) {
        QPen stylo(CouleurDepuisVB(couleur));
        stylo.setWidthF(std::max(1.0, DrawWidth * echelle_ * pixelsParMm_ * kMmParPouce / 96));
        stylo.setCapStyle(Qt::FlatCap);
        peindre([stylo, a = versPeripherique(x1, y1), b = versPeripherique(x2, y2)](QPainter& p) {
            p.setPen(stylo);
            p.drawLine(a, b);
        });
    }
    CurrentX = x2;
    CurrentY = y2;
}

void SurfaceMm::Box(double x1, double y1, double x2, double y2, int couleur, bool rempli) {
    enregistrer(TraceSurface::Cadre, QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), QString(), couleur, rempli);
    if (peripherique_) {
        const QRectF r = QRectF(versPeripherique(x1, y1), versPeripherique(x2, y2)).normalized();
        if (rempli) {
            peindre([r, c = CouleurDepuisVB(couleur)](QPainter& p) { p.fillRect(r, c); });
        } else {
            QPen stylo(CouleurDepuisVB(couleur));
            stylo.setWidthF(std::max(1.0, DrawWidth * echelle_ * pixelsParMm_ * kMmParPouce / 96));
            stylo.setJoinStyle(Qt::MiterJoin);
            peindre([r, stylo](QPainter& p) {
                p.setPen(stylo);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            });
        }
    }
    CurrentX = x2;
    CurrentY = y2;
}

void SurfaceMm::PaintPicture(const QImage& image, double x, double y, double largeur, double hauteur, const QString& nom) {
    enregistrer(TraceSurface::Image, QRectF(x, y, largeur, hauteur), nom, 0, false);
    if (!peripherique_ || image.isNull() || largeur <= 0 || hauteur <= 0) return;
    const QRectF r(versPeripherique(x, y), versPeripherique(x + largeur, y + hauteur));
    // A printer or PDF gets the picture at full resolution and scales it itself.
    if (dynamic_cast<QPagedPaintDevice*>(peripherique_)) {
        peindre([r, image](QPainter& p) { p.drawImage(r, image); });
        return;
    }
    const int l = qRound(r.width()), h = qRound(r.height());
    if (l <= 0 || h <= 0) return;
    // Pictures are resampled once for their size on the device, then drawn pixel for pixel.
    if (l * h <= 4'000'000)
        peindre([r, redimensionnee = imageRedimensionnee(image, l, h)](QPainter& p) {
            p.drawImage(QPointF(r.left(), r.top()), redimensionnee->image());
        });
    else
        peindre([r, image](QPainter& p) { p.drawImage(r, image); });
}

QSizeF SurfaceMm::PaintPicturePixels(const QImage& image, double x, double y, const QString& nom) {
    const QSizeF taille(image.width() / PixelsParMm(), image.height() / PixelsParMm());
    enregistrer(TraceSurface::Image, QRectF(QPointF(x, y), taille), nom, 0, false);
    if (peripherique_ && !image.isNull()) {
        const QPointF o = versPeripherique(x, y);
        peindre([o, image](QPainter& p) {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(QPointF(std::round(o.x()), std::round(o.y())), image);
            p.restore();
        });
    }
    return taille;
}

void SurfaceMm::Cls() {
    traces_.clear();
    CurrentX = 0;
    CurrentY = 0;
    if (peripherique_) {
        const QRectF r(versPeripherique(0, 0), versPeripherique(ScaleWidth, ScaleHeight));
        peindre([r](QPainter& p) { p.fillRect(r, Qt::white); });
    }
}
