#pragma once
// What the data-sheet roads share: the program started on its own home and data folder, closed
// and started again; text typed key by key into a box or a grid cell; the data-sheet editor
// opened from the main window's menu with a pilot in place of its event loop; the published
// sheet read back with the command-line PDF tools; the desktop's opener recorded.

#include "FenetreKordavin.h"

#include "main_window/frmKordavin.h"
#include "sds_editor/frmFDS.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

class Grille;
class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

class ParcoursFDSTest : public FenetreKordavinTest {
protected:
    ParcoursFDSTest() { zoneTravail_ = QRect(0, 0, 1366, 738); }
    void SetUp() override;
    void TearDown() override;

    // The program started (with the label file on the command line when one is given) and
    // shown; closed as the Quit command ends it, without its questions.
    void lancer(const QString& ligneCommande = QString());
    void fermer();
    // A fresh program that opens the label through File > Open.
    void rouvrir(const QString& etiquette);

    // Types the text key by key into the focused box (a line break is Enter).
    static void taper(QWidget* boite, const QString& texte);
    // Types into a grid cell as the user does: the first key on the grid opens the editor over
    // the cell, the others go into it, Enter commits.
    void saisirCellule(Grille* g, QPlainTextEdit* editeur, int ligne, int colonne, const QString& texte);
    // A double click on a cell as the window system delivers it: press, release, press,
    // double click, release.
    static void doubleCliquer(QAbstractItemView* vue, int ligne, int colonne);
    // Ticks or unticks item k of a list of check boxes with the Space key.
    static void cocherItem(QWidget* liste, int k);

    // Opens the editor from the menu, runs `action` on it, then closes it by its close button.
    void editer(const std::function<void(frmFDS&)>& action);

    // The standard output of a program and its exit code.
    static QByteArray executer(const QString& programme, const QStringList& arguments, int* code = nullptr);
    // pdftotext of the file (reading order kept), NFKC so that ligatures read as letters.
    static QString textePDF(const QString& pdf);
    // The text of the label file's value, read from the disk.
    static QString valeur(const QString& fichier, const QString& section, const QString& cle);
    QStringList textesMessages() const;

    frmKordavin* f = nullptr;
    std::vector<QUrl> ouvertes_;   // what was handed to the desktop's opener
    std::vector<QString> questionsEtat_;  // questions of the physical-state window
};
