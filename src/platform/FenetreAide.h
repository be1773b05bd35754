#pragma once
// The help window "Aide de Kordavin": a "Sommaire" tab (the tree of the contents page's
// lists), an "Index" tab (the keywords of the pages with a filter field), the page itself,
// and the buttons back, forward, home (the contents page) and print. Pages load from the
// help folder only: nothing comes from the network; a link to a missing page gives the
// help's "file not found" warning.

#include <QList>
#include <QWidget>

#include "platform/Aide.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QUrl;

class FenetreAide : public QWidget {
    Q_OBJECT
public:
    explicit FenetreAide(const QString& dossier);

    // Shows a page of the help folder (relative path, "#anchor" allowed); false when the
    // file is missing (the warning has been shown and the page is unchanged).
    bool afficherPage(const QString& page);
    void montrerOnglet(VueAide vue);
    void filtrerIndex(const QString& filtre);

    QString dossier() const { return dossier_; }
    // File name of the page shown, relative to the help folder ("" before the first page).
    QString pageCourante() const;

    QTabWidget* onglets = nullptr;       // "Sommaire", "Index"
    QTreeWidget* sommaire = nullptr;
    QLineEdit* filtre = nullptr;
    QListWidget* index = nullptr;
    QTextBrowser* navigateur = nullptr;
    QToolButton* precedent = nullptr;
    QToolButton* suivant = nullptr;
    QToolButton* accueil = nullptr;
    QToolButton* imprimer = nullptr;

private:
    void construireSommaire();
    void construireIndex();
    void lienClique(const QUrl& lien);
    void imprimerPage();

    QString dossier_;
    QList<MotCleAide> motsCles_;
};
