/*
 * Keeps a page's size in millimetres and pixels together with lists of lines and rectangles, and
 * redraws them all at each paint. Shapes stay in millimetres until dessinerPage scales them, and
 * the widget and image() share that routine, so both show the same page. Set the page before
 * adding shapes, since setPage empties the lists.
 */
#include "printing/VignettePage.h"

#include "platform/unites.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
const int kOmbre = int(std::lround(TwipsEnPixels(60)));
}

VignettePage::VignettePage(QWidget* parent) : QWidget(parent) { resize(sizeHint()); }

QSize VignettePage::sizeHint() const { return page_ + QSize(kOmbre, kOmbre); }

void VignettePage::setPage(double largeurMm, double hauteurMm, double largeurTwips) {
    largeurMm_ = largeurMm > 0 ? largeurMm : 210;
    hauteurMm_ = hauteurMm > 0 ? hauteurMm : 297;
    const double l = TwipsEnPixels(largeurTwips);
    // The height follows from the width: 100 pixels for 210 x 297 mm gives 100 / 210 * 297 =
    // 141.4, so 141. The minimum of 1 keeps image() from getting an empty picture to paint on.
    page_ = QSize(std::max(1, int(std::lround(l))), std::max(1, int(std::lround(l / largeurMm_ * hauteurMm_))));
    resize(sizeHint());
    vider();
}

void VignettePage::vider() {
    traits_.clear();
    rectangles_.clear();
    update();
}

void VignettePage::ajouterTrait(const QLineF& ligne, const QColor& couleur, bool pointille) {
    traits_.push_back({ligne, couleur, pointille});
    update();
}

void VignettePage::ajouterRectangle(const QRectF& rect, const QColor& contour, const QColor& remplissage) {
    rectangles_.push_back({rect, contour, remplissage});
    update();
}

void VignettePage::copierDe(const VignettePage& autre) {
    largeurMm_ = autre.largeurMm_;
    hauteurMm_ = autre.hauteurMm_;
    page_ = autre.page_;
    traits_ = autre.traits_;
    rectangles_ = autre.rectangles_;
    resize(sizeHint());
    update();
}

void VignettePage::centrerDans(const QRect& cadre) {
    move(cadre.x() + (cadre.width() - page_.width()) / 2, cadre.y() + (cadre.height() - page_.height()) / 2);
}

void VignettePage::dessinerPage(QPainter& p) const {
    p.fillRect(QRect(QPoint(0, 0), page_), Qt::white);
    // Set before the scaling, so the clip is in pixels.
    p.setClipRect(QRect(QPoint(0, 0), page_));
    p.save();
    p.scale(page_.width() / largeurMm_, page_.height() / hauteurMm_);
    for (const Trait& t : traits_) {
        QPen stylo(t.couleur, 0);  // cosmetic: one pixel whatever the scale
        stylo.setStyle(t.pointille ? Qt::DotLine : Qt::SolidLine);
        p.setPen(stylo);
        p.drawLine(t.ligne);
    }
    // Drawn after the lines, so a filled rectangle hides those beneath it.
    for (const Rectangle& r : rectangles_) {
        p.setPen(r.contour.isValid() ? QPen(r.contour, 0) : QPen(Qt::NoPen));
        p.setBrush(r.remplissage.isValid() ? QBrush(r.remplissage) : QBrush(Qt::NoBrush));
        p.drawRect(r.rect);
    }
    p.restore();
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than its rectangle's size, hence the 1 taken off
    // to keep it inside the page.
    p.drawRect(QRect(QPoint(0, 0), page_ - QSize(1, 1)));
}

QImage VignettePage::image() const {
    QImage img(page_, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    dessinerPage(p);
    return img;
}

void VignettePage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted first: the page then covers all but the right and bottom strips.
    p.fillRect(QRect(QPoint(kOmbre, kOmbre), page_), QColor(128, 128, 128));
    dessinerPage(p);
}
