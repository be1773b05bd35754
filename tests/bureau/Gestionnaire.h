#pragma once
// What the window manager says of the program's windows, read from the X server as a pager
// reads it (the EWMH properties the manager keeps on the root window and on each window), and
// the manager's own close command, as its close box gives it. For the desktop tests only.

#include "FenetreKordavin.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QMessageBox;

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QMessageBox;
class frmKordavin;

// The windows the manager stacks, bottom first (_NET_CLIENT_LIST_STACKING).
QList<WId> Pile_Gestionnaire();
// The window the manager has made active (_NET_ACTIVE_WINDOW), 0 when none.
WId Active_Gestionnaire();
// The window stands above the other one in the manager's stacking (both listed).
bool Au_Dessus(const QWidget* haut, const QWidget* bas);
// Asks the manager to close the window as its close box does (_NET_CLOSE_WINDOW): the manager
// then sends the window the close request of the X protocol.
void Fermer_Par_Le_Gestionnaire(const QWidget* fenetre);
// The window's _NET_WM_USER_TIME (on its user time window when it has one): the time of the
// user's last action in it, which the manager compares with the user's last action elsewhere
// before it gives the window the keyboard; 0 asks the manager never to give it the keyboard
// as it maps the window (EWMH). -1 when the window carries none.
qint64 Temps_Utilisateur_X(const QWidget* fenetre);
// Asks the manager to minimise the window as its minimise button does (WM_CHANGE_STATE to
// IconicState, ICCCM 4.1.4).
void Reduire_Par_Le_Gestionnaire(const QWidget* fenetre);
// A key as the user presses it, through the X server (XTEST, by xdotool): it goes to the
// window that has the keyboard focus, as the server and the manager decide. The key is named
// as xdotool names it ("t", "ctrl+v"). False when xdotool could not be run.
bool Touche_X(const QString& touche);
// The user's acts through the X server as one xdotool command chain ("key", "nobreakspace",
// "sleep", "0.05", "click", "1"...), played while the program goes on with its events, as it
// does while a person acts: returns once xdotool has ended, false when it failed or did not
// end within `attente` ms.
bool Gestes_X(const QStringList& chaine, int attente = 10000);
// The user's keys through the X server as one xdotool command chain, all sent while the program
// reads none of them (it is held until xdotool has ended): a fast typist's keys, already on
// their way when the program comes to them. False when xdotool failed.
bool Touches_X_D_Avance(const QStringList& chaine);
// A click of the left button at that place of the screen, through the X server: the manager
// and the window under the pointer see it as the user's.
bool Clic_X(const QPoint& global);
// The window with the frame the manager drew around it (_NET_FRAME_EXTENTS on the window)
// around the place Qt gives it; an empty rectangle while the manager has not framed it.
QRect Cadre_Gestionnaire_X(const QWidget* fenetre);
// The same around the place the X server gives the window's inside: where the user sees it,
// also when Qt is wrong about it (as for a window hidden and shown again).
QRect Cadre_Serveur_X(const QWidget* fenetre);
// The actions the manager offers on the window (_NET_WM_ALLOWED_ACTIONS), without their
// "_NET_WM_ACTION_" prefix: "MINIMIZE", "MAXIMIZE_HORZ", "CLOSE"...
QStringList Actions_Permises(const QWidget* fenetre);

// The window is maximised for the manager (its _NET_WM_STATE holds both maximised states).
bool Maximisee_Gestionnaire(const QWidget* fenetre);
// The work area the manager gives (_NET_WORKAREA of the first desktop); empty when it says none.
QRect Zone_Gestionnaire();
// Returns once the manager has dealt with every request and change the program made before
// the call (it answers a request made after them: the frame extents of a window of this call,
// _NET_REQUEST_FRAME_EXTENTS), false when it did not answer within `attente` ms.
bool Attendre_Gestionnaire(int attente);

// A panel along the screen's bottom, as a desktop's task bar: a dock window `hauteur` pixels
// high across the screen with its strut (_NET_WM_STRUT and _NET_WM_STRUT_PARTIAL), which the
// manager keeps every other window out of, a maximised one too. Gone with the object.
class PanneauBas {
public:
    explicit PanneauBas(int hauteur);
    ~PanneauBas();
    PanneauBas(const PanneauBas&) = delete;
    PanneauBas& operator=(const PanneauBas&) = delete;

private:
    quint32 fenetre_ = 0;
};

// A character put on a key of the keyboard, as a keyboard layout that has it puts it (the
// no-break space of a French layout): a key with no character of its own is given `keysym`
// in the X server's keyboard map, and is given back empty with the object. xdotool then
// presses that key for the character; without it, xdotool rebinds a key for the character at
// each press and binds it back after (changes of the keyboard map that openbox answers by
// grabbing its keys and buttons anew, holding a click the user makes meanwhile back until it
// has done: the keys typed after the click reach the program before it).
class ToucheAjoutee {
public:
    explicit ToucheAjoutee(quint32 keysym);
    ~ToucheAjoutee();
    ToucheAjoutee(const ToucheAjoutee&) = delete;
    ToucheAjoutee& operator=(const ToucheAjoutee&) = delete;
    // The key was found and given the character.
    bool ajoutee() const { return code_ != 0; }

private:
    void lier(quint32 keysym);
    quint8 code_ = 0;
    quint8 symboles_ = 0;  // keysyms per keycode in the server's map
};

// The window manager held still (stopped) while the object lives, then let go: what the
// program asks of it meanwhile waits, as on a machine too busy to run the manager.
class GestionnaireRetenu {
public:
    GestionnaireRetenu();
    ~GestionnaireRetenu();
    GestionnaireRetenu(const GestionnaireRetenu&) = delete;
    GestionnaireRetenu& operator=(const GestionnaireRetenu&) = delete;
    // The manager was found and stopped.
    bool retenu() const { return pid_ > 0; }

private:
    int pid_ = 0;
};

// Plays the manager's first step in framing the window, with the manager held: the window put
// into a new frame window of 1 x 1 pixel (the size the manager creates its frame at, before it
// sizes it and tells the frame's extents), and a configure event sent to it at its place, as
// the manager sends. Runs `pendant` there, then puts the window back on the root window where
// it stood. False when the window system refused a step.
bool Dans_Un_Cadre_En_Construction(const QWidget* fenetre, const std::function<void()>& pendant);

// A rectangle as a failure shows it: "x,y wxh".
inline std::string Texte_Cadre(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The label in French and German with four classes ("Flam. Liq. 2", "Acute Tox. 3 (Oral)",
// "STOT SE 1", "Aquatic Chronic 2") and the 45 first response statements: far taller than the
// screen, automatic height on.
void Etiquette_Haute_Bilingue(frmKordavin* f);
// The label with the three pictograms of three classes ("Flam. Liq. 2", "Acute Tox. 3 (Oral)",
// "Aquatic Chronic 2").
void Etiquette_Trois_Pictogrammes(frmKordavin* f);

// The manager has framed the window (Qt knows its frame).
inline bool Encadree(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

// The program started on the display's real screen, whose work area the window manager keeps.
class FenetreSurBureauTest : public FenetreKordavinTest {
protected:
    FenetreSurBureauTest() { zoneTravail_ = QRect(); }
};

// Runs `action` and hands every message box of the program it shows to `regard`, one at a time,
// as the box stands (looked for every 50 ms): `regard` reads it and answers it as the user does.
void Boites_Pendant(const std::function<void()>& action, const std::function<void(QMessageBox*)>& regard);

// Chooses the menu entry and, in the modal window it shows, runs `regard`, then closes the
// window (rejected). False when no modal window was shown within `attente` ms.
bool Dans_Modale(QAction* entree, const std::function<void(QDialog*)>& regard, int attente);

// Lays a panel `hauteur` pixels high along the screen's bottom into `panneau` and waits (at most
// `attente` ms) until the manager's work area and Qt's available area both end above it.
// Fails the test when not run on a display with a window manager.
void Poser_Panneau_Bas(std::unique_ptr<PanneauBas>& panneau, int hauteur, int attente);

// Runs `action` and, for each message box of the program it shows, once the manager has framed
// it (`encadre` false when it did not within `attente` ms) and a moment later, when it stands
// where the manager keeps it, hands it to `lire`; then answers it as the user clicks: "Oui"
// where it asks, its first button otherwise.
void Pendant_Messages(const std::function<void()>& action, const std::function<void(QMessageBox*, bool encadre)>& lire, int attente);

// The windows the main window's menus open, each with its menu entry: every one of them has a
// help page.
struct FenetreDeMenu {
    const char* quoi;
    QAction* frmKordavin::*entree;
};
const std::vector<FenetreDeMenu>& Fenetres_Des_Menus();
