#pragma once
// The menu engine of the main window: every entry of the window's menus shows its picture
// from an image list (found by Tag, see Legendes_Menu.h; menu-bar entries get none), check
// and mark items, separators with captions, hidden items, all in one font and with one
// selection colour; disabled pictures are drawn embossed. The highlighted entry's help text
// goes to a help object, whose MenuHelp event the window shows in its status bar.
//
// Captions may be changed by the window at any time: a menu converts its entries again
// (reading their markers) each time it opens. Qt draws the items; the engine sets their
// text, icon, check state, font and palette.

#include <QObject>
#include <QString>

class ListeImages;
class QWidget;

// The help-text event of the menu engine.
class InfosContextuelles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void RaiseHelpEvent(const QString& texte, const QString& aide, bool actif) { emit MenuHelp(texte, aide, actif); }
signals:
    // Hovered entry: its text, its help text, whether it is enabled. ("", "", true) for a
    // submenu title, a menu-bar entry and when a menu closes.
    void MenuHelp(const QString& MenuText, const QString& MenuHelp, bool Enabled);
};

// An action whose dynamic property "legendeLitterale" is true shows its caption as it is,
// without reading markers or a help part (captions made of user data such as file names,
// which may hold "|", "#" or "!").
inline constexpr const char* kLegendeLitterale = "legendeLitterale";

// Installs the engine on a window with a menu bar (a QMainWindow) and converts its menus.
// aide and images may be null; the image list must outlive the installation. A second
// install of the same window replaces the first. Always true.
bool InstallCoolMenu(QWidget* fenetre, InfosContextuelles* aide, const ListeImages* images);
// Forgets the window: its menus keep their look; false when nothing is installed or fenetre
// is null.
bool UninstallCoolMenu(QWidget* fenetre);

// Selection colour (VB colour 0x00BBGGRR). Without a value returns the window's; with one
// stores it and returns it. A window that is not installed: the value passed, or 0.
int MenuSelectColor(QWidget* fenetre);
int MenuSelectColor(QWidget* fenetre, int couleur);
// Point size of the menu font; the value may be a number's text. Returns the value as a number
// (0 when it does not convert or the window is not installed and no value was given).
int MenuFontSize(QWidget* fenetre);
int MenuFontSize(QWidget* fenetre, const QString& taille);
// Face name of the menu font ("" uses the window's own font).
QString MenuFontName(QWidget* fenetre);
QString MenuFontName(QWidget* fenetre, const QString& nom);
