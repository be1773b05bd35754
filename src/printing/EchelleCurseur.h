#pragma once
// A slider of the print dialogs with its scale: each value's text drawn centred under the
// place the slider's thumb takes at that value, whatever the style, font and width, so that
// "0" stands under the thumb at 0 %. The widget holds the slider, set in from both sides by
// half the widest text so that the end texts are not cut.

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QSlider;

class EchelleCurseur : public QWidget {
    Q_OBJECT
public:
    // `graduations`: the values named and their texts, e.g. {-50, "-50%"}. The slider becomes
    // a child of the scale: the caller lays out the scale in its place.
    EchelleCurseur(QSlider* curseur, std::vector<std::pair<int, QString>> graduations, QWidget* parent = nullptr);

    // The horizontal centre, in this widget's pixels, of the slider's thumb at `valeur`.
    double Centre_Valeur(int valeur) const;
    // Where the text of graduation `i` is drawn, in this widget's pixels.
    QRectF Rect_Texte(int i) const;
    const std::vector<std::pair<int, QString>>& graduations() const { return graduations_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QSlider* curseur_;
    std::vector<std::pair<int, QString>> graduations_;
};
