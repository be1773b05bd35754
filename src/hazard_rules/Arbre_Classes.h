#pragma once
// What the class rules see of the main window: the class tree and the label's controls
// (pictogram rows, statement lists, signal word). The main window implements both over its
// widgets; the rules themselves hold no widget, so they run the same on the window and on a
// label kept in memory.

#include <QString>
#include <QStringList>

// The hazard-class tree: nodes numbered from 1 in the order they were added. Setting a tick
// from code raises no tick event.
class ArbreClasses {
public:
    virtual ~ArbreClasses() = default;
    virtual int nombre() const = 0;
    virtual QString texte(int noeud) const = 0;
    virtual bool coche(int noeud) const = 0;
    virtual void cocher(int noeud, bool valeur) = 0;
    virtual void deplier(int noeud, bool valeur) = 0;
    // Adds a node after the node keyed cleParent (as its last child) or, with an empty
    // cleParent, as the next root; image 1 or 2 of the tree's image list.
    virtual void ajouter(const QString& cleParent, const QString& cle, const QString& texte, int image) = 0;
    virtual void rafraichir() {}
};

// The label as the class rules change it, through the same handling as the user's clicks.
class EtiquetteClasses {
public:
    virtual ~EtiquetteClasses() = default;

    virtual ArbreClasses& arbre() = 0;
    virtual const ArbreClasses& arbre() const = 0;

    // Pictogram rows 0..5 of the current system (optPicto, imgPictoSel) and the caption of
    // each place 0..11 (txtLabelPicto). A row shows the picture of a file, or none for "".
    virtual int rangeeChoisie() const = 0;            // -1 when no option button is chosen
    virtual void choisirRangee(int rangee) = 0;
    virtual bool rangeeAfficheImage(int rangee) const = 0;
    virtual void afficherRangee(int rangee, const QString& fichier) = 0;
    virtual void fixerLibellePicto(int place, const QString& texte) = 0;
    virtual void fixerLibelleAffiche(int place, bool valeur) = 0;   // chkLabelPicto

    // Statement lists 0..12 (lstS). Setting a tick raises the list's tick handling
    // (Apres_Coche_Item) when the tick changes; setting a text keeps the tick.
    virtual int nombreItems(int liste) const = 0;
    virtual QString texteItem(int liste, int item) const = 0;
    virtual void fixerTexteItem(int liste, int item, const QString& texte) = 0;  // adds when item == count
    virtual bool itemCoche(int liste, int item) const = 0;
    virtual void cocherItem(int liste, int item, bool valeur) = 0;
    virtual int itemCourant(int liste) const = 0;
    virtual void fixerItemCourant(int liste, int item) = 0;
    virtual void fixerCompteur(int liste, const QString& texte) = 0;      // llNbrSelLst
    virtual QString texteEdition() const = 0;                              // txtModifPhrasesHP
    virtual void fixerTexteEdition(const QString& texte) = 0;
    // Language key of the display language of the lists (cboLangue(1)): "FR", "EN"...
    virtual QString langueAffichage() const = 0;

    // Signal word (cboWarning): 0 "Pas de mention", 1 "Danger", 2 "Attention", 3 "Avertissement".
    virtual int mention() const = 0;
    virtual void fixerMention(int index) = 0;

    // The window around: the old EU system is shown (toolbar switch pressed); switch to GHS
    // (settings key written, Systeme_SGH, Afficher_Systeme); select a tab of sstKordavin.
    virtual bool systemeEUAffiche() const = 0;
    virtual void basculerVersSGH() = 0;
    virtual void selectionnerOnglet(int onglet) = 0;

    // The variant question of H350, H360 and H361: the caption of the option chosen.
    virtual QString questionEtatPhysique(const QString& question, const QStringList& options) = 0;

    // The label-changed hook (RafraichirEtiquette).
    virtual void rafraichir() = 0;
};
