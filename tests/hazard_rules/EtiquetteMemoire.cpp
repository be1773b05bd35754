/*
 * Plays the user's clicks and the window's replies on plain arrays, so the class rules run without
 * widgets. A node click stores the tick and calls the rules, which act back on this object; each
 * item tick they change goes on to the lists' own handling. Pictograms, variant suffixes and the
 * system flag are globals shared with the rules, so a new object does not reset them.
 */
#include "EtiquetteMemoire.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/SGH_Interface.h"

#include <gtest/gtest.h>

EtiquetteMemoire::EtiquetteMemoire() {
    // Without this fill the zero-initialised array would make item 0 current in each list; -1
    // stands for none.
    courants.fill(-1);
    libellesAffiches.fill(true);
}

void EtiquetteMemoire::fixerTexteItem(int l, int i, const QString& t) {
    auto& liste = listes.at(size_t(l));
    // An index equal to the size appends an unticked item, so lists are filled in order; a larger
    // one throws from at(). Replacing a text keeps the tick.
    if (i == int(liste.size())) liste.push_back({t, false});
    else liste.at(size_t(i)).texte = t;
}

void EtiquetteMemoire::cocherItem(int l, int i, bool v) {
    auto& item = listes.at(size_t(l)).at(size_t(i));
    // An unchanged tick runs no handling; a changed one is stored first, so the handler reads the
    // new state.
    if (item.coche == v) return;
    item.coche = v;
    Apres_Coche_Item(*this, l, i);
}

void EtiquetteMemoire::basculerVersSGH() {
    eu = false;
    ++bascules;
    Systeme_SGH = QStringLiteral("1");
    Etiquette_Prete = true;
}

QString EtiquetteMemoire::questionEtatPhysique(const QString& question, const QStringList& options) {
    questions.push_back(question);
    if (!repondre) {
        ADD_FAILURE() << "unexpected variant question: " << question.toStdString();
        // The test has already failed here; the first option lets the rules carry on.
        return options.value(0);
    }
    return repondre(options);
}

void EtiquetteMemoire::rafraichir() {
    if (!Effacement_Etiquette && Etiquette_Prete) ++redessins;
}

void EtiquetteMemoire::cliquerNoeud(int noeud, bool valeur) {
    // Setting a tick by code raises nothing, so the handling is called explicitly, after the new
    // state is stored.
    arbre_.cocher(noeud, valeur);
    Traiter_Coche_Noeud(*this, noeud);
}

void EtiquetteMemoire::cliquerClasse(const QString& code, bool valeur) {
    const int n = Numero_Noeud_Classe(code);
    // Node numbers start at 1 and 0 means no such class. The assertion leaves only this method,
    // not the calling test.
    ASSERT_NE(n, 0) << code.toStdString();
    cliquerNoeud(n, valeur);
}

// A multiset keeps duplicates, so a pictogram standing in two places shows up twice.
std::multiset<QString> EtiquetteMemoire::pictogrammes() const {
    std::multiset<QString> s;
    for (int p = 6; p <= 11; ++p)
        if (!Pictogrammes[size_t(p)].isEmpty()) s.insert(Pictogrammes[size_t(p)].toUpper());
    return s;
}

std::set<QString> EtiquetteMemoire::codesCoches(int l) const {
    std::set<QString> s;
    const QStringList codes = Codes_Liste(l);
    for (int i = 0; i < nombreItems(l); ++i) {
        if (!itemCoche(l, i)) continue;
        QString c = codes.value(i);
        // These three rows of list 8 share one code among variants: with suffix 1 holding "FD",
        // row 22 gives its code followed by FD.
        if (l == 8 && i == 20) c += Suffixes_H350_H360_H361[0];
        if (l == 8 && i == 22) c += Suffixes_H350_H360_H361[1];
        if (l == 8 && i == 23) c += Suffixes_H350_H360_H361[2];
        s.insert(c);
    }
    return s;
}

std::set<QString> EtiquetteMemoire::codesCoches() const {
    std::set<QString> s;
    for (int l = 2; l <= 10; ++l) {
        const auto c = codesCoches(l);
        s.insert(c.begin(), c.end());
    }
    return s;
}

QString EtiquetteMemoire::motSignal() const {
    static const QStringList mots = {QStringLiteral("Pas de mention"), QStringLiteral("Danger"),
                                     QStringLiteral("Attention"), QStringLiteral("Avertissement")};
    // An index outside the four entries gives an empty string.
    return mots.value(mention_);
}
