#pragma once
// A small picture of a page, as the print dialogs show it: a white page in its orientation
// with a grey drop shadow, and on it, in page millimetres, lines (dotted guides or solid
// strokes) and rectangles (outlined, or filled with a colour). Everything past the page's
// edges is clipped. The same picture is copied into several thumbnails with `copierDe`.
//
// The page's width on screen is given in twips (the dialogs size their thumbnails so); its
// height follows the page's proportions. The shadow lies 60 twips right and down.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QWidget>
#include <vector>

class VignettePage : public QWidget {
    Q_OBJECT
public:
    struct Trait {
        QLineF ligne;      // mm of the page
        QColor couleur;
        bool pointille = false;
    };
    struct Rectangle {
        QRectF rect;       // mm of the page
        QColor contour;    // invalid: no outline
        QColor remplissage;  // invalid: not filled
    };

    explicit VignettePage(QWidget* parent = nullptr);

    // A page of `largeurMm` x `hauteurMm` shown `largeurTwips` wide; empties the drawing.
    void setPage(double largeurMm, double hauteurMm, double largeurTwips);
    void vider();
    void ajouterTrait(const QLineF& ligne, const QColor& couleur, bool pointille);
    void ajouterRectangle(const QRectF& rect, const QColor& contour, const QColor& remplissage);
    // Takes the page and the drawing of another thumbnail.
    void copierDe(const VignettePage& autre);
    // Places the page (shadow included) in the middle of a frame's inner rectangle.
    void centrerDans(const QRect& cadre);

    double largeurPage() const { return largeurMm_; }
    double hauteurPage() const { return hauteurMm_; }
    QSize taillePage() const { return page_; }             // pixels, shadow excluded
    const std::vector<Trait>& traits() const { return traits_; }
    const std::vector<Rectangle>& rectangles() const { return rectangles_; }
    // The page as drawn (shadow excluded), for tests and copies.
    QImage image() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void dessinerPage(QPainter& p) const;
    double largeurMm_ = 210, hauteurMm_ = 297;
    QSize page_{100, 141};
    std::vector<Trait> traits_;
    std::vector<Rectangle> rectangles_;
};
