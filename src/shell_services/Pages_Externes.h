#pragma once
// The outside web pages that the Help menu, the about box and the data-sheet editor open,
// with their addresses in one table. A page opens in the desktop's browser only when the computer is on line;
// otherwise the user is told so and nothing is opened. The maker's and the product's pages
// have no public address: a page of the program's own help opens in their place (the about
// page for the maker's, the contents for the product's), on line or not, without message.

#include <QString>

enum class PageExterne {
    ECHA,          // the European Chemicals Agency
    ESIS,          // substance information (the ESIS site closed; the agency's information pages)
    Radarire,      // statement search (the CLP Regulation, with every statement)
    SiteAuteur,    // the maker's site
    SiteProduit,   // the product's site
    GestisValeursLimites,  // the IFA's GESTIS database of international occupational limit values
};

// The page's address; "" when it has none (a help page stands in).
QString Adresse_Page(PageExterne page);
// The text of a link label for the page.
QString Libelle_Page(PageExterne page);

// Opens the page. Off line: hides the floating windows when `masquer`, shows the message
// "Vous n'êtes pas actuellement connecté à Internet." and shows them again.
void Ouvrir_Page_Externe(PageExterne page, bool masquer = true);
