#pragma once
// The scripted dialog seam of the tests: records every message box (title, text, icon,
// buttons) and every other dialog, and answers from queues. A question, input box or file
// dialog with no queued answer fails the test (it never blocks); a plain OK message needs none.

#include "platform/dialogues.h"

#include <QColor>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

// One answer of the printer set-up dialog: a queue or a PDF file (or neither: the printer
// stays), orientation 1 portrait / 2 landscape, copies, an optional paper; or a cancel.
struct ReponseImprimante {
    bool annuler = false;
    QString file;          // a CUPS queue
    QString pdf;           // a PDF file
    int orientation = 1;
    int copies = 1;
    int papier = -1;       // QPageSize::PageSizeId, -1: unchanged
};

struct MessageEnregistre {
    QString titre;
    QString texte;
    int style = 0;
    // A word that did not stop the user (Avis): shown without taking the focus or the keys.
    bool avis = false;
    int icone() const { return style & 0x70; }
    int boutons() const { return style & 0x7; }
};

class DialoguesScriptes : public FournisseurDialogues {
public:
    std::vector<MessageEnregistre> messages;
    std::deque<int> reponses;            // answers of message boxes with buttons
    int reponseParDefaut = 0;            // answer when the queue is empty; 0: the question fails the test
    std::deque<QString> saisies;         // input boxes (null QString: cancelled)
    std::deque<QString> fichiers;        // open/save/folder dialogs ("" cancelled)
    std::deque<QColor> couleurs;         // colour dialogs (invalid: cancelled)
    std::deque<QFont> polices;           // font dialogs
    std::vector<QString> demandesFichier;  // titles of the file dialogs shown
    std::vector<DemandeFichier> detailsFichier;  // the open and save dialogs asked for, whole
    std::deque<ReponseImprimante> imprimantes;  // printer set-up dialogs
    int configurationsImprimante = 0;           // printer set-up dialogs shown
    std::deque<QString> motsDePasse;            // password boxes (null QString: cancelled)
    std::vector<QString> demandesMotDePasse;    // prompts of the password boxes shown
    // Run while a message box stands, as long as a user would leave it there: the real box
    // turns the event loop meanwhile (the window manager acts on the other windows).
    std::function<void()> pendantMessage;
    // A word that does not stop the user (avis) is also shown as the program shows it.
    bool montrerAvis = false;

    int message(const QString& texte, int style, const QString& titre) override;
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    QString ouvrirFichier(const DemandeFichier& d) override;
    QString enregistrerFichier(const DemandeFichier& d) override;
    QString choisirDossier(const QString& titre, const QString& depart) override;
    bool choisirCouleur(QColor& couleur, const QList<QColor>& personnalisees) override;
    bool choisirPolice(QFont& police) override;
    bool configurerImprimante(QPrinter& imprimante) override;
    QString motDePasse(const QString& invite, const QString& titre) override;
    // Recorded in `messages` (avis set, the style of an exclamation); never runs pendantMessage:
    // nothing stands in the user's way.
    void avis(const QString& texte, const QString& titre, QWidget* pres) override;

    // Texts of all messages shown so far, for readable assertions.
    std::vector<QString> textes() const;
};

// The scripted seam installed for the current test.
DialoguesScriptes& Scripts();
