#pragma once
// The splash window: the program's name, a picture and one line of progress text, shown
// modeless during long actions (start-up with a file to open, emptying, opening and saving
// a label) and closed when they end.

#include <QWidget>

class QLabel;
class QFrame;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    static frmSplash* instance();     // loads the window (its load step runs) on first use
    static bool estCharge();
    static void unload();

    QFrame* fraEtq = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblInfoStart = nullptr;
    QLabel* lblCopyRigth = nullptr;

private:
    frmSplash();
    ~frmSplash() override;
    void Form_Load();
    static frmSplash* instance_;
};

// Shows the splash window with the message as its progress line and lets pending window
// events run once, so the window is on the screen before the long action goes on.
void AfficherSplash(const QString& message);
// Closes the splash window and puts the normal pointer back (nothing to do when it is closed).
void FermerSplash();
