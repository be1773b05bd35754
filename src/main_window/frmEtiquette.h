#pragma once
// The floating label window: shows the label drawn to scale in millimetres, stays above the
// other windows and is sized to the label, within the screen's work area: a label larger than
// the work area scrolls in the window. Open while the main window's menu entry
// Mnu_Etiquette is ticked. Sizes and places are computed in twips
// (the window is 140 twips wider and 510 twips taller than the label, its picture 90 and 480
// twips smaller than the window) and converted to pixels.

#include "platform/ControlesVB.h"
#include "shell_services/FrmFlottante.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;

class frmEtiquette : public QWidget {
    Q_OBJECT
public:
    // The shared instance, created (not shown) on first use.
    static frmEtiquette* instance();
    static bool estCharge();
    // Loads the window when needed (its load step sizes it, shows it and draws the label)
    // and shows it, without making it the active window (Montrer_Sans_Activer).
    static void Show();
    // Shows the window, or brings it back from minimised, without making it the active
    // window: the box the user types in keeps the keyboard, also under a window manager that
    // gives the keyboard to the windows it maps or restores. Every road by which the program
    // shows the window by itself goes through here; the user's click on the window, or the view
    // menu's command that opens it, makes it the active window.
    void Montrer_Sans_Activer();
    // Closes the window: its unload step removes the tick of Mnu_Etiquette.
    static void unload();

    void Form_Load();
    void Form_KeyDown(int keyCode, int shift);
    void Form_Unload();
    // Sizes the window to the label size and fits picEtiq (Form_Load steps 3 to 5): against
    // the right edge of the work area, centred vertically (at the top when taller than it).
    void Dimensionner();
    // The same for a new label, keeping the user's left edge unless the window would pass
    // the right edge of the work area; the window is centred vertically as above.
    void Dimensionner_Nouvelle_Etiquette();
    // After a change of the label size, and at every redraw: the window takes the label's
    // size and stays where it is (where the user put it), moving only when it would pass an
    // edge of the work area: left as far as it must to keep 120 twips from the right edge,
    // to the middle of the work area's height when it would run past its bottom, never with
    // its top above the work area; where the program places it, never above the lower edge of
    // the main window's tabs (a window taller than the room below them is that much shorter,
    // its label scrolling), and off the box the keyboard is in (Degager_Barres_Et_Clavier).
    void Suivre_Taille_Etiquette();
    // Placed again where the program places it (a window the user has moved stays): the main
    // window, shown, maximised or moved, has its menus, tool bar and tabs in another place.
    void Replacer();
    // Where the screen leaves no room beside the main window's tab (a screen 1024 pixels
    // wide), the window at its place covers controls of the shown tab: it then moves to the
    // first of six places (against the right edge of the work area, then the left, each in the
    // middle of the height, at the bottom and at the top, always below the main window's tabs)
    // that covers fewer of the controls the user can reach (boxes, lists, grids, buttons, tick
    // boxes, option buttons) than any place before it, its own place first; the menus, the tool
    // bar, the tabs and the box the keyboard is in weigh more than every control; where every
    // place covers as many, it stays. Where every place still covers the box the keyboard is in
    // (a window as wide as the work area, a box across the tab), the window is shortened to the
    // room below that box, or above it where that is larger, its label scrolling.
    // Run when the main window shows another tab; a window the user has moved stays where the
    // user put it (until the window is placed anew by Dimensionner).
    void Degager_Les_Boites();
    // The size in pixels of the picture (the window's client area) for a label of that size:
    // a drawing laid out before the window takes the label's new size is made at it.
    static QSize Taille_Image(int largeurMm, int hauteurMm);
    // Applies Width, Height, Left and Top (twips) to the window and fits picEtiq to it; the
    // window is moved only when its place differs.
    void appliquerGeometrie();
    // Shows the red band across the bottom of the label that says what is wrong with its text
    // (`message`: "Le texte dépasse l'étiquette : ...", or a text shrunk below a legible size;
    // laid out on as many lines as the window's width asks), and `resume`, two words, in the
    // caption, which a narrow window cuts; an empty message takes both away.
    void Signaler_Depassement(const QString& message, const QString& resume);
    bool Depassement_Signale() const;

    ImageVB* picEtiq = nullptr;
    FrmFlottante& Flottante() { return flottante_; }

    // The window's size and place in twips, as last computed.
    double Width = 0, Height = 0, Left = 0, Top = 0;

    // Stays hidden while the data-sheet editor is open (Mnu_FDS ticked): the editor's load hid
    // it and the editor's opener shows it again once the editor has closed; a message shown
    // inside the editor, whose caller shows the floating windows again, does not bring it
    // back over the editor.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The user (through the window manager) moved the window: Left and Top take its place.
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The window back on the screen after a restore: it takes the keyboard again when given it.
    bool eventFilter(QObject* o, QEvent* e) override;
    // Looks, once the events of the moment are handled, whether the window covers the bars or the
    // box the keyboard is in, and steps aside when it does.
    void Degager_Boite_Suivie();
    // The main window's box the keyboard is in, followed until it leaves it.
    QPointer<QWidget> boiteSuivie_;

private:
    frmEtiquette();
    ~frmEtiquette() override;
    FrmFlottante flottante_;
    QLabel* lblDepasse_ = nullptr;
    void placerBandeau();
    // Top never above the work area, so the title bar stays within reach.
    void Garder_Titre_Accessible();
    // Dimensionner (aDroite) and Dimensionner_Nouvelle_Etiquette.
    void placerCentree(bool aDroite);
    // Degager_Les_Boites without applying the place: true when Left or Top changed.
    bool choisirPlaceDegagee();
    // Width and Height of the label's window within the work area between `haut` and `bas`
    // (twips from its top), the label scrolling in it when it does not fit.
    void Taille_Entre(double haut, double bas);
    // The window's frame on the screen at that place (twips from the work area's corner).
    QRect cadreA(double gauche, double haut);
    // At its place (Left, Top) the window covers the main window's menus, tool bar or tabs, or
    // the box the keyboard is in (a grid's cell): a few rectangles, looked at on every redraw.
    bool Couvre_Barres_Ou_Clavier();
    // Where the program places it and it covers them, the window takes the place
    // Degager_Les_Boites would choose (not applied: the caller applies its geometry). Also run
    // when the keyboard goes into a box of the main window.
    void Degager_Barres_Et_Clavier();
    // The user moved the window: the program no longer chooses its place (until Dimensionner).
    bool placeUtilisateur_ = false;
    // The window's place in pixels for Left and Top.
    QPoint placeCalculee() const;
    // The frame the window manager draws around the window, as last seen while it framed this
    // window or an earlier one (the window is made anew each time the view menu shows it); before
    // any, the frame of another window of the program; none framed yet: null. Qt forgets it when
    // the window is hidden and shown again, and knows none for a new window not framed yet.
    QMargins bordCadre();
    static QMargins bord_;
    // Takes (false) or refuses (true) the keyboard when the window manager gives it.
    void refuserClavier(bool refuser);
    bool clavierRefuse_ = false;
    bool charge_ = false;
    bool placement_ = false;  // appliquerGeometrie is moving the window
    // The places (pixels) appliquerGeometrie asked the manager for since the window last stood
    // where the program placed it: the manager's move event for one of them, come late after the
    // program moved the window again (the keyboard going from box to box), is the program's, not
    // the user's.
    std::vector<QPoint> placesDemandees_;
    static frmEtiquette* instance_;
};
