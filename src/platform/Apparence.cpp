/*
 * Wraps the application's style in a proxy that repaints the scroll bar thumb and leaves the other
 * drawing to the base style. Installer_Apparence sets the proxy once for the whole application.
 */
#include "platform/Apparence.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {

class StyleKordavin : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex* option, QPainter* p, const QWidget* w) const override {
        QProxyStyle::drawComplexControl(controle, option, p, w);
        if (controle != CC_ScrollBar) return;
        const auto* barre = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // With an empty range there is nothing to scroll, so no thumb is painted.
        if (!barre || barre->maximum <= barre->minimum || !(barre->subControls & SC_ScrollBarSlider)) return;
        const QRect poignee = subControlRect(CC_ScrollBar, barre, SC_ScrollBarSlider, w);
        if (poignee.width() < 4 || poignee.height() < 4) return;
        const bool actif = barre->state & State_Enabled;
        // Darker only while the pointer is on the thumb itself, not on the arrows or groove.
        const bool survolee = actif && (barre->activeSubControls & SC_ScrollBarSlider) && (barre->state & (State_MouseOver | State_Sunken));
        QColor fond = barre->palette.color(QPalette::Mid);
        if (survolee) fond = fond.darker(115);
        if (!actif) fond = barre->palette.color(QPalette::Disabled, QPalette::Button);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(barre->palette.color(QPalette::Dark));
        p->setBrush(fond);
        // The inset keeps the outline inside the thumb's own rectangle: 12 wide gives 9.
        const QRectF dedans = QRectF(poignee).adjusted(1.5, 1.5, -1.5, -1.5);
        p->drawRoundedRect(dedans, 2.5, 2.5);
        p->restore();
    }
};

}  // namespace

void Installer_Apparence() {
    // A second call would otherwise stack one proxy on another.
    if (dynamic_cast<StyleKordavin*>(QApplication::style())) return;
    // The proxy takes the current style as its base and is owned by the application.
    QApplication::setStyle(new StyleKordavin(QApplication::style()->name()));
}
