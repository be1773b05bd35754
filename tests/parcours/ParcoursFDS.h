#pragma once
// What the data-sheet roads add to the user's roads: a work area the editor fits in, a grid cell
// typed into or double-clicked as the user does, a list item ticked, the data-sheet editor
// opened from the main window's menu with a pilot in place of its event loop.

#include "Parcours.h"

#include "sds_editor/frmFDS.h"

#include <QByteArray>
#include <QSet>
#include <functional>

class Grille;
class ListeCoches;
class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

class ParcoursFDSTest : public ParcoursUtilisateur {
protected:
    ParcoursFDSTest() { zoneTravail_ = QRect(0, 0, 1366, 738); }
    void TearDown() override;

    // Types into a grid cell as the user does: the first key on the grid opens the editor over
    // the cell, the others go into it, Enter commits.
    void saisirCellule(Grille* g, QPlainTextEdit* editeur, int ligne, int colonne, const QString& texte);
    // A double click on a cell as the window system delivers it: press, release, press,
    // double click, release.
    static void doubleCliquer(QAbstractItemView* vue, int ligne, int colonne);
    // Ticks or unticks item k of a list of check boxes with the Space key.
    static void cocherItem(QWidget* liste, int k);

public:
    // Codes of the ticked entries of a list of the editor (the text before ":"), in list order.
    static QStringList codesCoches(const ListeCoches* l);
    // The page of the exposure limits shown, on the product's own entry.
    static void montrerVLE(frmFDS& e);
    // The main window's tab "Dangers / Prudences" and the tab of statement list `l` shown, the
    // window active.
    static void montrerListeMentions(frmKordavin* f, const ListeCoches* l);
    // A click on the text of item k of a list of check boxes (its box is at the left end of the
    // row).
    static void cliquerTexteItem(ListeCoches* l, int k);
    // The first letter of a component's name typed into the first name cell of the main
    // window's components grid: the cell's editor opens, and is left open.
    static void commencerComposant(frmKordavin* f, const QString& premiereLettre);

protected:

    // Opens the editor from the menu, runs `action` on it, then closes it by its close button.
    void editer(const std::function<void(frmFDS&)>& action);
    // The pictures of a published sheet as the file holds them (pdfimages -j), byte for byte:
    // the shipped JPEG pictograms are embedded unchanged.
    QSet<QByteArray> imagesPubliees(const QString& pdf);
};
