#pragma once
// The scale under a slider of the print dialogs: each value's text drawn centred under the
// place the slider's thumb takes at that value, whatever the style, font and width, so that
// "0" stands under the thumb at 0 %.

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QSlider;

class EchelleCurseur : public QWidget {
    Q_OBJECT
public:
    // `graduations`: the values named and their texts, e.g. {-50, "-50%"}.
    EchelleCurseur(QSlider* curseur, std::vector<std::pair<int, QString>> graduations, QWidget* parent = nullptr);

    // The horizontal centre, in this widget's pixels, of the slider's thumb at `valeur`.
    double Centre_Valeur(int valeur) const;
    // Where the text of graduation `i` is drawn, in this widget's pixels.
    QRectF Rect_Texte(int i) const;
    const std::vector<std::pair<int, QString>>& graduations() const { return graduations_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QSlider* curseur_;
    std::vector<std::pair<int, QString>> graduations_;
};
