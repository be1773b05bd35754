#pragma once
// A modal window of the data sheet editor with the closing and key preview of the Windows
// design's forms: closing by the window's button, Escape or code runs Form_Unload, which may
// keep the window open; F1 pressed anywhere in the window reaches Touche_F1 before the control
// that has the focus (the one key that a filter on the whole program serves: the window's own
// filter sees the events of the controls it is installed on, once each). No button is pressed
// by Enter: the forms of the Windows design have no default button, and Enter in a one-line
// box must not open a file dialog or publish.

#include <QDialog>

class FenetreModaleFDS : public QDialog {
    Q_OBJECT
public:
    explicit FenetreModaleFDS(QWidget* parent = nullptr);
    // The closing step; false keeps the window open.
    virtual bool Form_Unload() = 0;

protected:
    virtual void Touche_F1() = 0;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;
    // Set once the closing step has run (or must not run): the window then closes at once.
    bool fermetureAutorisee_ = false;
};
