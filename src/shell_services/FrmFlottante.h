#pragma once
// Keeps a window above all other windows (OnTop true) or takes it back (false), neither
// moving nor sizing it.

class QWidget;

class FrmFlottante {
public:
    void setDevice(QWidget* fenetre) { fenetre_ = fenetre; }
    QWidget* Device() const { return fenetre_; }
    void setOnTop(bool dessus);
    bool OnTop() const { return dessus_; }

private:
    QWidget* fenetre_ = nullptr;
    bool dessus_ = false;
};
