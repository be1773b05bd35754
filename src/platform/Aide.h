#pragma once
// The help viewer in place of HTML Help: French HTML pages in the folder "aide/" beside the
// help file's name (the program folder), one page "<topic>.html" per topic number and
// "index.html" for the contents, shown in the help window "Aide de Kordavin" (FenetreAide.h).
//
// Topic displays go through a replaceable viewer, so tests record the topics asked for
// instead of opening a window. The other views (index, keyword, page, popups) act on the
// help window directly.

#include <QString>
#include <functional>

class QFont;
class QColor;
class QWidget;

// topic 0: the contents page. fichier: the help file named by the caller; its folder holds
// the folder "aide/".
using AfficheurAide = std::function<void(const QString& fichier, int topic)>;

// Shows a topic with the installed viewer (default: the help window on that page).
void Afficher_Aide(const QString& fichier, int topic);
// Installs another viewer; returns the previous one. An empty function restores the window.
AfficheurAide InstallerAfficheurAide(AfficheurAide afficheur);

// The help folder of a help file: its folder followed by "aide/" (the program folder's help
// when the name carries no folder).
QString Dossier_Aide(const QString& fichier);

// One keyword of the index: the word, the page (file name inside the help folder) and the
// page's title.
struct MotCleAide {
    QString motCle;
    QString page;
    QString titre;
};
// The index of a help folder, built from each page's <meta name="keywords" content="a; b">,
// sorted without regard to case or accents. A missing folder gives an empty list.
QList<MotCleAide> Index_Aide(const QString& dossier);
// The index entries whose keyword contains one of the ";"-separated words of `filtre`
// (case and accents ignored; an empty filter keeps all).
QList<MotCleAide> Filtrer_Index(const QList<MotCleAide>& index, const QString& filtre);

// The help window, created when needed, shown in front of the window that asks (the active
// window), as that window's own window, with the keyboard in the page.
enum class VueAide { Sommaire, Index };
// Shows `page` (path relative to the help folder, may carry "#anchor") on tab `vue`.
QWidget* Aide_Afficher_Page(const QString& dossier, const QString& page, VueAide vue);
// Shows the Index tab filtered by `filtre`; `focusFiltre` puts the focus in the filter
// field. Returns the window.
QWidget* Aide_Afficher_Index(const QString& dossier, const QString& filtre, bool focusFiltre);
// The help window while it exists, else nullptr.
QWidget* Fenetre_Aide();
// Closes the help window (nothing when none is open).
void Fermer_Aide();

// A text popup at the mouse pointer (What's This style), in the given font and colours.
void Aide_Bulle(const QString& texte, const QFont& police, const QColor& texteCouleur, const QColor& fond);
// Puts the program into What's This mode: the next click shows a control's help text.
void Aide_Mode_QuestCeQue();
