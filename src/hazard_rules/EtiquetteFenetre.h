#pragma once
// The class rules on the main window: the tree tvwClasses, the pictogram rows, the statement
// lists lstS, the signal word cboWarning and the system switch of frmKordavin, seen through
// ArbreClasses and EtiquetteClasses. Setting a list tick or the signal word raises the
// window's own handlers, as the user's click does.

#include "hazard_rules/Arbre_Classes.h"

class ArbreCoches;
class frmKordavin;

class ArbreFenetre : public ArbreClasses {
public:
    explicit ArbreFenetre(ArbreCoches* arbre) : arbre_(arbre) {}
    int nombre() const override;
    QString texte(int noeud) const override;
    bool coche(int noeud) const override;
    void cocher(int noeud, bool valeur) override;
    void deplier(int noeud, bool valeur) override;
    void ajouter(const QString& cleParent, const QString& cle, const QString& texte, int image) override;
    void rafraichir() override;

private:
    ArbreCoches* arbre_;
};

// The tab asked for last by selectionnerOnglet is shown once, when the outermost of the nested
// objects goes (the end of the user's action): a pass that applies every ticked class asks for
// its tabs many times, and each change of tab lays out a whole page.
class EtiquetteFenetre : public EtiquetteClasses {
public:
    explicit EtiquetteFenetre(frmKordavin* f);
    ~EtiquetteFenetre() override;
    EtiquetteFenetre(const EtiquetteFenetre&) = delete;
    EtiquetteFenetre& operator=(const EtiquetteFenetre&) = delete;

    ArbreClasses& arbre() override { return arbre_; }
    const ArbreClasses& arbre() const override { return arbre_; }
    int rangeeChoisie() const override;
    void choisirRangee(int rangee) override;
    bool rangeeAfficheImage(int rangee) const override;
    void afficherRangee(int rangee, const QString& fichier) override;
    void fixerLibellePicto(int place, const QString& texte) override;
    void fixerLibelleAffiche(int place, bool valeur) override;
    int nombreItems(int liste) const override;
    QString texteItem(int liste, int item) const override;
    void fixerTexteItem(int liste, int item, const QString& texte) override;
    bool itemCoche(int liste, int item) const override;
    void cocherItem(int liste, int item, bool valeur) override;
    int itemCourant(int liste) const override;
    void fixerItemCourant(int liste, int item) override;
    void fixerCompteur(int liste, const QString& texte) override;
    QString texteEdition() const override;
    void fixerTexteEdition(const QString& texte) override;
    QString langueAffichage() const override;
    int mention() const override;
    void fixerMention(int index) override;
    bool systemeEUAffiche() const override;
    void basculerVersSGH() override;
    void selectionnerOnglet(int onglet) override;
    QString questionEtatPhysique(const QString& question, const QStringList& options) override;
    void masquerFenetresFlottantes(bool masquer) override;
    void rafraichir() override;

private:
    // Writes the statement box's text set during a tick pass, once the pass has ended.
    void ecrireTexteEditionEnAttente();
    // Writes to the window what a tick pass changed in the pictogram rows (chosen row,
    // pictures, captions), only where it differs from what the window shows.
    void ecrireRangeesEnAttente();
    void montrerOnglet();

    frmKordavin* f_;
    ArbreFenetre arbre_;
};

// The picture of a pictogram file; an empty picture for "" and for a file that cannot be read.
// The first file of a folder that cannot be read is reported, once in the program's life: a
// damaged picture folder would otherwise raise one message per picture at every start and at
// every system switch.
class QPixmap;
QPixmap Image_Pictogramme(const QString& fichier);
