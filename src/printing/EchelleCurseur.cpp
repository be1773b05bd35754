/*
 * Draws the texts of a slider's scale under the exact places its thumb can take. The constructor
 * takes the slider into a layout whose margins leave room for the texts. At each paint Rect_Texte
 * asks Centre_Valeur for the thumb's place, and the event filter requests a repaint when the
 * slider moves, is resized or changes style.
 */
#include "printing/EchelleCurseur.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

EchelleCurseur::EchelleCurseur(QSlider* curseur, std::vector<std::pair<int, QString>> graduations, QWidget* parent)
    : QWidget(parent), curseur_(curseur), graduations_(std::move(graduations)) {
    const QFontMetricsF m(font());
    double demi = 0;
    for (const auto& g : graduations_) demi = std::max(demi, m.horizontalAdvance(g.second) / 2);
    auto* l = new QVBoxLayout(this);
    // Half the widest text, rounded up, is kept free on both sides: a text 31 pixels wide gives
    // 16.
    l->setContentsMargins(int(std::ceil(demi)), 0, int(std::ceil(demi)), int(std::ceil(m.height())) + 2);
    l->addWidget(curseur_);
    curseur_->installEventFilter(this);
}

double EchelleCurseur::Centre_Valeur(int valeur) const {
    // The option the slider paints itself with (QSlider::initStyleOption is protected).
    QStyleOptionSlider o;
    o.initFrom(curseur_);
    o.subControls = QStyle::SC_None;
    o.activeSubControls = QStyle::SC_None;
    o.orientation = curseur_->orientation();
    o.maximum = curseur_->maximum();
    o.minimum = curseur_->minimum();
    o.tickPosition = curseur_->tickPosition();
    o.tickInterval = curseur_->tickInterval();
    // Right-to-left layout reverses a horizontal slider, and an inverted appearance reverses it
    // again. A vertical one counts as upside down unless inverted, its minimum being at the
    // bottom.
    o.upsideDown = (curseur_->orientation() == Qt::Horizontal)
                       ? (curseur_->invertedAppearance() != (o.direction == Qt::RightToLeft))
                       : (!curseur_->invertedAppearance());
    o.direction = curseur_->layoutDirection();
    // The graduation's value replaces the current one, so the style tells where the thumb would be
    // without moving it.
    o.sliderPosition = valeur;
    o.sliderValue = valeur;
    o.singleStep = curseur_->singleStep();
    o.pageStep = curseur_->pageStep();
    if (curseur_->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    const QRect poignee = curseur_->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, curseur_);
    const QPoint ici = mapFromGlobal(curseur_->mapToGlobal(poignee.center()));
    // QRect::center rounds down: a thumb over pixels 0 to 9 gives 4 where the middle is 4.5.
    return ici.x() + (poignee.width() % 2 == 0 ? 0.5 : 0);
}

QRectF EchelleCurseur::Rect_Texte(int i) const {
    const QFontMetricsF m(font());
    const auto& [valeur, texte] = graduations_[size_t(i)];
    const double l = m.horizontalAdvance(texte);
    return QRectF(Centre_Valeur(valeur) - l / 2, height() - m.height() - 1, l, m.height());
}

void EchelleCurseur::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < int(graduations_.size()); ++i) p.drawText(Rect_Texte(i), Qt::AlignCenter, graduations_[size_t(i)].second);
}

bool EchelleCurseur::eventFilter(QObject* objet, QEvent* e) {
    if (objet == curseur_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::StyleChange))
        update();
    // The event is passed on, since swallowing it would keep it from the slider.
    return QWidget::eventFilter(objet, e);
}
