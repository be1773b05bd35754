#pragma once
// The one seam for every message box, input box and common dialog of the program.
// The program installs the Qt implementation (French texts; Yes/No/Cancel answer with the VB
// codes 6/7/2). Tests install a scripted implementation that records every message and
// returns queued answers. A cancelled dialog gives an empty answer (the VB error 32755 that
// the Windows version of Kordavin met there is never reported).

#include <QColor>
#include <QList>
#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QColorDialog;
class QWidget;

// MsgBox buttons, icons and default button, as VB combines them by addition.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// MsgBox answers.
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct DemandeFichier {
    QString titre;
    QString filtre;        // Qt filter syntax: "Etiquettes (*.sgh);;Tous (*)"
    QString dossier;       // start folder
    QString nomPropose;    // proposed file name, selected in the start folder
};

class FournisseurDialogues {
public:
    virtual ~FournisseurDialogues() = default;
    // A message box; returns the VB code of the button pressed.
    virtual int message(const QString& texte, int style, const QString& titre) = 0;
    // An input box; returns the text, or a null string when cancelled.
    virtual QString saisie(const QString& invite, const QString& titre, const QString& defaut) = 0;
    // Open and save dialogs: the chosen path, or "" when cancelled.
    virtual QString ouvrirFichier(const DemandeFichier& d) = 0;
    virtual QString enregistrerFichier(const DemandeFichier& d) = 0;
    virtual QString choisirDossier(const QString& titre, const QString& depart) = 0;
    // Colour and font dialogs: false when cancelled (the value is then left as it was). The
    // colour dialog offers `personnalisees` as its custom colours (at most 16).
    virtual bool choisirCouleur(QColor& couleur, const QList<QColor>& personnalisees = {}) = 0;
    virtual bool choisirPolice(QFont& police) = 0;
    // The printer set-up dialog on the program's printer: printer (a queue, or print to a PDF
    // file), paper, orientation and copies, which it changes in place. False when cancelled
    // (the printer is then left as it was).
    virtual bool configurerImprimante(QPrinter& imprimante);
    // A password box (the typed text hidden); returns the text, or a null string when cancelled.
    // The base implementation answers "cancelled".
    virtual QString motDePasse(const QString& invite, const QString& titre);
    // A word that does not stop the user: shown in the window of `pres` (the box whose entry
    // it is about) without taking the focus or the keys, so that what the user types next still
    // reaches the box. It stays until its "OK" is clicked or the next word of the kind takes its
    // place (one such word in a window at a time). The base implementation is the program's: a
    // band in the room the window keeps for it (Garder_Place_Des_Avis).
    virtual void avis(const QString& texte, const QString& titre, QWidget* pres);
};

// The implementation in use (the Qt dialogs unless a test installed its own).
FournisseurDialogues& Dialogues();
// Installs another implementation; returns the previous one.
std::unique_ptr<FournisseurDialogues> InstallerDialogues(std::unique_ptr<FournisseurDialogues> f);

// The program's colour dialog (the Qt implementation of choisirCouleur): titled "Kordavin
// v.<major>.<minor> - Choix de la couleur", centred on the screen, its buttons "Appliquer",
// "Annuler" and "Ajouter aux couleurs personnalisées", the custom colours set from
// `personnalisees`. The caller owns the dialog. (Qt's dialog shows its custom colours at
// once: it has no "Définir les couleurs personnalisées >>" button to name.)
QColorDialog* Creer_Dialogue_Couleur(const QColor& initiale, const QList<QColor>& personnalisees, QWidget* parent = nullptr);

// VB vocabulary over the seam.
int MsgBox(const QString& texte, int style = vbOKOnly, const QString& titre = QString());
QString InputBox(const QString& invite, const QString& titre = QString(), const QString& defaut = QString());
// Every window that holds a box the user types into keeps room for the band of a word from
// before it first shows: the part it names for it (Lieu_Des_Avis), else its status bar (made
// as tall as the band), else a strip at its bottom, so that a band shown later moves nothing. One filter on the whole program, installed at
// start-up by the program and the tests (later calls do nothing).
void Garder_Place_Des_Avis();
// The time of the user's last key kept, for the message boxes: the keys of a typing still going
// on as a box shows (the key that raised it counted) are not its answer. One filter on the
// whole program, installed at start-up by the program and the tests (later calls do nothing).
void Suivre_La_Frappe();
// Names `lieu`, an empty part of its window that the window's layout keeps (no control lies
// there), as the place of the window's band: it is made as tall as the band, and the window
// keeps no strip at its bottom (for a window that has no height to spare for one).
void Lieu_Des_Avis(QWidget* lieu);
// A word that does not stop the user (FournisseurDialogues::avis), through the seam.
void Avis(const QString& texte, QWidget* pres, const QString& titre = QStringLiteral("Kordavin"));
// A password box through the seam: the text, or a null string when cancelled.
QString Demander_Mot_De_Passe(const QString& invite, const QString& titre);

// Colour values as the Windows version of Kordavin stores them: 0x00BBGGRR (red in the low byte).
int CouleurVB(const QColor& c);
QColor CouleurQt(int couleurVB);
