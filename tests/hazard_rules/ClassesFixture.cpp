/*
 * Gives each test a blank in-memory label, with shared state cleared before the class tree and
 * phrase lists are filled.
 */
#include "ClassesFixture.h"

#include "document/Etat.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"

#include <QFile>

void ClassesTest::SetUp() {
    KordavinTest::SetUp();
    NouvelleEtiquette();
}

void ClassesTest::NouvelleEtiquette() {
    for (QString& p : Pictogrammes) p.clear();
    Reinitialiser_Variantes();
    Phrase_Selectionnee.clear();
    QFile::remove(Chemin_Document_Etiquette());
    e = EtiquetteMemoire();
    Remplir_TreeView_Classes(e.arbre_);
    Charger_Listes_Phrases(e);
    Etiquette_Prete = true;
    // Reset last, so that a test counts only its own redraws.
    e.redessins = 0;
}
