/*
 * Turns a page identifier into a table row and opens what that row names. The address decides the
 * path: a row without one leads to a help topic, and the others go to the desktop if the
 * connection test passes, or else to a message.
 */
#include "shell_services/Pages_Externes.h"

#include "document/Etiquettes_chimie.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/shell.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

namespace {
struct Page {
    PageExterne page;
    const char* adresse;   // "" for none: the help topic stands in
    const char* libelle;
    int rubrique;          // the help topic of a page without address
};

// Rows are found by their identifier, not their position, so their order is free except that the
// first one is also the fallback of trouver.
constexpr Page kPages[] = {
    {PageExterne::ECHA, "https://echa.europa.eu/fr/", "Agence européenne des produits chimiques (ECHA)", 0},
    {PageExterne::ESIS, "https://echa.europa.eu/fr/information-on-chemicals", "Informations sur les substances chimiques (ECHA)", 0},
    {PageExterne::Radarire, "https://eur-lex.europa.eu/eli/reg/2008/1272/oj?locale=fr", "Règlement CLP (CE) n°1272/2008 sur EUR-Lex", 0},
    {PageExterne::SiteAuteur, "", "Kordavin : à propos du programme", kAideAPropos},
    {PageExterne::SiteProduit, "", "Kordavin : aide du programme", kAideSommaire},
    {PageExterne::GestisValeursLimites, "https://limitvalue.ifa.dguv.de/", "GESTIS : valeurs limites internationales (IFA)", 0},
};

const Page& trouver(PageExterne page) {
    for (const Page& p : kPages)
        if (p.page == page) return p;
    // An identifier with no row gets the first page rather than an invalid reference.
    return kPages[0];
}

}  // namespace

QString Adresse_Page(PageExterne page) { return QString::fromUtf8(trouver(page).adresse); }

QString Libelle_Page(PageExterne page) { return QString::fromUtf8(trouver(page).libelle); }

void Ouvrir_Page_Externe(PageExterne page, bool masquer) {
    const QString adresse = Adresse_Page(page);
    // Tested before the connection, so the help topic opens off line as well.
    if (adresse.isEmpty()) {
        // No public page: the program's own help page, which needs no connection.
        Afficher_Rubrique_Aide(trouver(page).rubrique);
        return;
    }
    if (IsOnLine()) {
        Ouvrir_Avec_Le_Bureau(adresse);
        return;
    }
    if (masquer) Masquer_Fenetres_Flottantes();
    MsgBox(QStringLiteral("Vous n'êtes pas actuellement connecté à Internet."), vbInformation,
           QStringLiteral("Kordavin - Accés Internet"));
    // Runs after MsgBox returns, under the same condition as the hiding, so the two calls stay
    // paired.
    if (masquer) Montrer_Fenetres_Flottantes();
}
