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
    QString nomPropose;    // proposed file name (save dialogs)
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
};

// The implementation in use (the Qt dialogs unless a test installed its own).
FournisseurDialogues& Dialogues();
// Installs another implementation; returns the previous one.
std::unique_ptr<FournisseurDialogues> InstallerDialogues(std::unique_ptr<FournisseurDialogues> f);

// VB vocabulary over the seam.
int MsgBox(const QString& texte, int style = vbOKOnly, const QString& titre = QString());
QString InputBox(const QString& invite, const QString& titre = QString(), const QString& defaut = QString());

// Loads Qt's own French translations (the buttons, file dialogs and context menus that Qt
// draws), once, at start-up; false when they cannot be found (qt6-translations-l10n).
bool Installer_Traductions_Qt();

// Colour values as the Windows version of Kordavin stores them: 0x00BBGGRR (red in the low byte).
int CouleurVB(const QColor& c);
QColor CouleurQt(int couleurVB);
