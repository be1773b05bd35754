#pragma once
// What the user's roads through the whole program share: a fresh home and data folder (the
// start-up fixture), the program started as the desktop starts it (with or without a label
// file on the command line) and quit through its menu, keys typed into a box, the modal
// windows driven while they are shown, the label file saved, opened again in a fresh program
// and compared, the desktop's opener recorded, and the printed PDF read back with the
// command-line PDF tools.

#include "FenetreKordavin.h"

#include "main_window/frmKordavin.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

// Failed comparisons of texts print them readably.
inline void PrintTo(const QString& texte, std::ostream* os) { *os << '"' << texte.toStdString() << '"'; }

class QDialog;
class GrilleTable;
class QWidget;

// On the desktop neither the splash a command shows (Qt::SplashScreen) nor the floating label
// window (shown without activating) takes the keyboard: a grid cell being typed keeps the focus
// while a command runs. The offscreen platform of the tests activates every window it shows; an
// application-wide filter of this kind keeps that loss of the focus from the program, as the
// desktop spares it, so that a command is seen taking the cell by itself.
class FenetresSansClavier : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override;
};

// The values of a label file, section by section, key by key: what the user did, as the file
// keeps it.
using ContenuEtiquette = std::map<QString, std::map<QString, QString>>;

class ParcoursUtilisateur : public FenetreKordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- the program
    // Starts the program; `etiquette` is the label file named on the command line (quoted, as
    // the desktop passes it), "" for none. The main window is shown and active.
    void lancer(const QString& etiquette = QString());
    // File > Quitter, answering "Oui" to quitting (the label must be saved already).
    void quitter();
    // The program quit and started afresh, the label opened through File > Open: no message,
    // nothing marked changed, the label is the open one.
    void rouvrir(const QString& chemin);
    // The caption marks an unsaved change.
    bool modifie() const;

    // ---- the user's hands
    // Types the text key by key into the box, which gets the focus (Return for "\n").
    static void taper(QWidget* boite, const QString& texte);
    // A key with Ctrl in the main window (a menu's shortcut), the window made active first as
    // the user's click on it does.
    void raccourci(Qt::Key touche);
    // Clicks a widget in its middle with the left button.
    static void cliquer(QWidget* w);
    // Clicks a cell of a table grid (row numbers counting its fixed title row) with the left
    // button.
    static void cliquerCellule(GrilleTable* grille, int ligne, int colonne);
    // Runs `script` on the next modal window once its own loop shows it; the window is closed
    // afterwards if the script left it open. `nom`: the class the window must be (its
    // QMetaObject class name), checked. Call before the command that opens the window.
    void pendantFenetre(const char* nom, std::function<void(QDialog&)> script);
    // Scripts scheduled by pendantFenetre that never ran (their window did not open).
    int fenetresAttendues_ = 0;

    // ---- files
    // The shared Annex VI substance table copied into the data folder (never linked: the
    // program may write it); `avant` is inserted before the section `section` (a damaged
    // record on the way). Returns the table's path.
    QString copierTableAnnexeVI(const QByteArray& avant = QByteArray(), const QByteArray& section = QByteArray());
    // Every key of every section of a label file.
    static ContenuEtiquette lireEtiquette(const QString& chemin);
    // The label saved and compared: opened again in a fresh program (rouvrir), the file's
    // values are those it had, and saving it again writes the same bytes.
    void rouvrirEtComparer(const QString& chemin);

    // The value of a key of an ini file (a label, a table), read from the disk.
    static QString valeur(const QString& fichier, const QString& section, const QString& cle);
    // The settings file's value.
    QString reglage(const QString& section, const QString& cle) const;
    // The texts of the messages shown so far, in order.
    QStringList textesMessages() const;

    // ---- checkers
    // Output of a command-line program; "" when it failed. `code`, when given, receives its
    // exit code (-1 when it did not end normally).
    static QString executer(const QString& programme, const QStringList& arguments, int* code = nullptr);
    // The text of a PDF as pdftotext reads it (reading order and blanks kept, NFKC); compare
    // what the label breaks and justifies through compacter.
    static QString textePdf(const QString& pdf);
    // NFKC (ligatures) and no blank, soft hyphen or hyphen at all: the label breaks,
    // justifies and hyphenates its lines.
    static QString compacter(const QString& texte);
    // Occurrences of `motif` (compacted) in a compacted text.
    static int occurrences(const QString& texteCompact, const QString& motif);
    // Pages of a PDF (pdfinfo), -1 when it cannot be read.
    static int pages(const QString& pdf);

    frmKordavin* f = nullptr;
    std::vector<QUrl> ouvertes_;      // what was handed to the desktop's opener, in order
    std::vector<QString> questions_;  // questions of the physical-state window, in order
    // Answer of the physical-state window: the option at this place (first by default).
    std::function<QString(const QString&, const QStringList&)> etatPhysique_;
};
