#pragma once
// What the small windows of the shell (preferences, about box, label recycle bin, pictogram
// quiz) share: their F1 key, and the place beside the main window's tab control where the
// about box and the recycle bin open.

#include <QDialog>

class QKeyEvent;
class QWidget;

// Base of those windows: F1 (Form_KeyDown) shows the window's help topic; other keys go on
// to the dialog.
class FenetreAnnexe : public QDialog {
    Q_OBJECT
public:
    FenetreAnnexe(int topicAide, QWidget* parent);
    void Form_KeyDown(int keyCode);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // A fixed single border with a close box alone: a fixed size, and hints that ask the window
    // manager for neither a minimise nor a maximise button. Called once the window's controls
    // are laid out.
    void Bordure_Fixe();

private:
    int topicAide_;
};

// The F1 key of such a window: closes the floating label window when Mnu_Etiquette is
// ticked, then shows the help page of the topic.
void Aide_Fenetre(int topic);

// Places the window at the left edge of the main window's tab control, centred on its
// height and 600 twips lower, the window reckoned with the frame the window manager gives it
// and kept within the work area; placed again when it is shown, its size then final, and once
// more when its own frame is known. A window without a parent widget is made the main
// window's for the window manager. Call it with the window's size final and before the window
// is first shown: on X11 a window moved once its native window is made, and before the
// manager has framed it, is placed by its inside, not its frame (it is then placed once more).
// Nothing when the main window is not loaded.
void Placer_Pres_Onglets(QWidget* fenetre);
