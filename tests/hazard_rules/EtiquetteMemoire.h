#pragma once
// A label kept in memory with the same behaviour as the main window's controls: a class tree
// whose ticks set by code raise nothing, six pictogram rows, thirteen check-box lists whose tick
// changes run the lists' tick handling, the signal word entry. The rules under test act on it
// exactly as on the window.

#include "hazard_rules/Arbre_Classes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ArbreMemoire : public ArbreClasses {
public:
    struct Noeud {
        QString cle, parent, texte;
        int image = 0;
        bool coche = false;
        bool deplie = false;
    };
    std::vector<Noeud> noeuds;  // numbers from 1 = index + 1

    int nombre() const override { return int(noeuds.size()); }
    QString texte(int n) const override { return noeuds.at(size_t(n - 1)).texte; }
    bool coche(int n) const override { return noeuds.at(size_t(n - 1)).coche; }
    void cocher(int n, bool v) override { noeuds.at(size_t(n - 1)).coche = v; }
    void deplier(int n, bool v) override { noeuds.at(size_t(n - 1)).deplie = v; }
    void ajouter(const QString& parent, const QString& cle, const QString& texte, int image) override {
        noeuds.push_back({cle, parent, texte, image, false, false});
    }
};

class EtiquetteMemoire : public EtiquetteClasses {
public:
    struct Item {
        QString texte;
        bool coche = false;
    };

    ArbreMemoire arbre_;
    int rangee = 0;                           // row 0 chosen at start, as designed
    std::array<QString, 6> images;            // picture file shown by each row
    std::array<QString, 12> libelles;
    std::array<bool, 12> libellesAffiches{};
    std::array<std::vector<Item>, 13> listes;
    std::array<int, 13> courants{};
    std::array<QString, 13> compteurs;
    QString edition;
    QString langue = QStringLiteral("FR");
    int mention_ = 0;
    bool eu = false;
    int bascules = 0;
    int onglet = -1;
    std::vector<int> onglets;                 // every tab selection, in order
    int redessins = 0;
    std::vector<QString> questions;           // variant questions asked
    // Answers to the variant questions: given the options, the one chosen. Unset: the test fails.
    std::function<QString(const QStringList&)> repondre;

    EtiquetteMemoire();

    ArbreClasses& arbre() override { return arbre_; }
    const ArbreClasses& arbre() const override { return arbre_; }
    int rangeeChoisie() const override { return rangee; }
    void choisirRangee(int r) override { rangee = r; }
    bool rangeeAfficheImage(int r) const override { return !images.at(size_t(r)).isEmpty(); }
    void afficherRangee(int r, const QString& f) override { images.at(size_t(r)) = f; }
    void fixerLibellePicto(int p, const QString& t) override { libelles.at(size_t(p)) = t; }
    void fixerLibelleAffiche(int p, bool v) override { libellesAffiches.at(size_t(p)) = v; }
    int nombreItems(int l) const override { return int(listes.at(size_t(l)).size()); }
    QString texteItem(int l, int i) const override { return listes.at(size_t(l)).at(size_t(i)).texte; }
    void fixerTexteItem(int l, int i, const QString& t) override;
    bool itemCoche(int l, int i) const override { return listes.at(size_t(l)).at(size_t(i)).coche; }
    void cocherItem(int l, int i, bool v) override;
    int itemCourant(int l) const override { return courants.at(size_t(l)); }
    void fixerItemCourant(int l, int i) override { courants.at(size_t(l)) = i; }
    void fixerCompteur(int l, const QString& t) override { compteurs.at(size_t(l)) = t; }
    QString texteEdition() const override { return edition; }
    void fixerTexteEdition(const QString& t) override { edition = t; }
    QString langueAffichage() const override { return langue; }
    int mention() const override { return mention_; }
    void fixerMention(int i) override { mention_ = i; }
    bool systemeEUAffiche() const override { return eu; }
    void basculerVersSGH() override;
    void selectionnerOnglet(int o) override { onglet = o; onglets.push_back(o); }
    QString questionEtatPhysique(const QString& question, const QStringList& options) override;
    void rafraichir() override;

    // The user's click on a node's check box.
    void cliquerNoeud(int noeud, bool valeur);
    // Ticks (true) or unticks the category node of a class code, as the user does.
    void cliquerClasse(const QString& code, bool valeur);

    // GHS codes in places 6 to 11, upper case, sorted ("SGH2", "SGH6").
    std::multiset<QString> pictogrammes() const;
    // Codes of the ticked items of lists 2 to 10 (with the variant letters of H350/H360/H361).
    std::set<QString> codesCoches() const;
    std::set<QString> codesCoches(int liste) const;
    // Text of the signal word entry.
    QString motSignal() const;
};
