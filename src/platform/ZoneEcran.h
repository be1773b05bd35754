#pragma once
// Every window of the program within the work area of the screen. Installed once by the main
// window's start-up, one filter on the whole program sees each window as it is shown (and
// while its size settles, before it is first painted) and:
// - gives it a size within the work area, its frame included: a window larger than the work
//   area is made smaller, down to what its content needs;
// - when its content needs more than the work area, puts that content in a scrolling area
//   inside the window, so every button stays reachable;
// - moves it back inside the work area when its place (its own, or the one the program gave
//   it) would put its frame, title bar and close box off the screen; fitted before the
//   manager has framed it (with another window's frame), it is fitted once more with its own
//   frame after its first paint framed.
// Maximised and full-screen windows, menus, tooltips and the splash window are left to the
// window system. A window the user moves or sizes within the work area stays as the user puts it.

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

// Installs the filter (once; a later call only changes the work area's source).
void Garder_Fenetres_Dans_Zone(std::function<QRect()> zoneTravail);

// The frame the window manager drew around the window, as the window system tells it now;
// none while the window is not framed (not made or shown yet, or its frame still being built).
// Qt's own frameGeometry() can hold a frame read while the manager was still building it.
QMargins Cadre_Fenetre(const QWidget* fenetre);

// The frame the window manager gives a window: the window's own once it is framed, else the
// one of another framed window of the program (the same manager frames them alike; one of
// fixed size has no grip at its bottom, so one sized as this one is comes first), else none.
QMargins Cadre_Gestionnaire(const QWidget* fenetre);

// Puts the window's content (its layout and the controls it places) into a scrolling area that
// fills the window, once per window; the content's least size then no longer holds the window
// up. Not for a main window (its content is its central widget).
void Defiler_Contenu(QWidget* fenetre);

// Fits the window now, as the filter does when it is shown.
void Ajuster_A_La_Zone(QWidget* fenetre, const QRect& zone);
