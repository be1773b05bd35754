#pragma once
// The program's tooltips: while installed, the program shows every tooltip in its own popup
// instead of Qt's: the control's text with its CR LF lines kept, tabs expanded, wrapped at a
// maximum width (a word longer than it widens the tooltip), centred (prefix "<c>") or
// right-aligned ("<r>") when the text starts with that prefix in any case, placed centred
// horizontally on the pointer and kept on the screen, in the desktop's tooltip font. One
// switch turns every tooltip of the program off.
//
// The layout rules are pure functions (Disposer_Infobulle, Placer_Infobulle) tested without
// a window.

#include <QRect>
#include <QString>

class QFontMetrics;

// Installs the tooltip popup; false when it was already installed (nothing changes).
// The maximum width becomes unlimited.
bool InstallToolTip();
// Maximum width of a tooltip's text, pixels (250 after the main window's start-up).
void SetToolTipMaxWidth(int pixels);
int GetToolTipMaxWidth();
// True stops every tooltip from showing.
void SetToolTipOff(bool eteint);
bool GetToolTipOff();
// Gives the tooltips back to Qt; the switch and the width keep their values.
void RemoveToolTip();
// The popup while it is shown, else nullptr (for tests and screenshots).
class QWidget;
QWidget* Infobulle_Affichee();

// Alignment prefix of a tooltip text.
enum class AlignementInfobulle { Gauche, Centre, Droite };
struct TexteInfobulle {
    QString texte;            // without its prefix, CR LF and CR made LF
    AlignementInfobulle alignement = AlignementInfobulle::Gauche;
};
TexteInfobulle Lire_Texte_Infobulle(const QString& texte);

// Size of the popup of a text: the text's wrapped rectangle plus 3 pixels (a border and
// a margin of 2) on each side. The text wraps at largeurMax.
QSize Disposer_Infobulle(const QString& texte, const QFontMetrics& metriques, int largeurMax);
// Left edge of a popup of width `largeur` centred on the pointer's x, kept inside the screen
// [ecranGauche, ecranGauche + ecranLargeur).
int Placer_Infobulle(int xPointeur, int largeur, int ecranGauche, int ecranLargeur);
