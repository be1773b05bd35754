// KelvoPDF: viewer settings, bookmarks (the outline tree) and the catalog.
#include "pdf/KelvoPDF.h"

#include <algorithm>

// Each decimal digit of the number switches on one viewer entry when PDFWriteCatalog runs, so 14
// asks for both 1 and 4. The flag tells a value of 0 from no call: after a call with 0 the
// dictionary is still written, with no entries.
void KelvoPDF::PDFSetViewerPreferences(int pViewerPref) {
    preferences_ = pViewerPref;
    preferencesFixees_ = true;
}

void KelvoPDF::PDFSetLayoutMode(int pLayoutMode) {
    // Mode 3 is accepted but has no name in PDFWriteCatalog, which then leaves /PageLayout out and
    // the choice to the reader.
    if (pLayoutMode >= 0 && pLayoutMode <= 3) {
        disposition_ = pLayoutMode;
        return;
    }
    messageErreur(QStringLiteral("Layout incorrect : %1.\r\nLayout will be set to simple single page.").arg(pLayoutMode),
                  QStringLiteral("Layout Mode - Kordavin"));
    disposition_ = 0;
}

// Only records the bookmark, with the page current at the time of the call. The level is kept as
// given, since it can be corrected only once the items before it are known, in PDFWriteOutlines.
void KelvoPDF::PDFSetBookmark(const QString& str_Text, int iLevel, double y) {
    Signet s;
    s.titre = str_Text;
    s.niveau = iLevel;
    // -1 stands for the current vertical position, so it cannot be used as a real height.
    s.y = y == -1 ? y_ : y;
    s.page = page_;
    signetsListe_.push_back(s);
}

// Runs once the page objects have their numbers, because each destination refers to one, and
// before PDFWriteCatalog, which refers to the root made here. A first pass links the items by
// index, a second writes them. Levels 0, 1, 1, 0 make items 1 and 2 children of item 0, and item 3
// its next sibling.
void KelvoPDF::PDFWriteOutlines() {
    const int b = static_cast<int>(signetsListe_.size());
    if (b == 0 || objPages_.empty()) return;

    // Links between the items. A level that does not fit the tree (below 0, or more than one
    // level under the item before) is brought back to the nearest level that has a parent.
    std::vector<int> dernier;  // last item seen at each level
    int niveauPrecedent = 0;
    for (int i = 0; i < b; ++i) {
        Signet& s = signetsListe_[i];
        int niveau = std::max(0, s.niveau);
        if (i == 0) niveau = 0;
        else niveau = std::min(niveau, niveauPrecedent + 1);
        // -1 means no link. Later items fill in the links of earlier ones, never the reverse, so
        // this reset loses nothing.
        s.parent = s.precedent = s.suivant = s.premier = s.dernier = -1;
        if (niveau == 0) {
            // Index b, one past the last item, stands for the outline root.
            s.parent = b;
        } else {
            // The level is at most one deeper than the previous item's, so this entry is already
            // filled.
            const int p = dernier[niveau - 1];
            s.parent = p;
            signetsListe_[p].dernier = i;
            if (niveau > niveauPrecedent) signetsListe_[p].premier = i;
        }
        // A deeper item starts a new list of siblings. It must not be chained to dernier[niveau],
        // which may still hold an item from an earlier branch.
        if (i >= 1 && niveau <= niveauPrecedent) {
            const int q = dernier[niveau];
            signetsListe_[q].suivant = i;
            s.precedent = q;
        }
        if (static_cast<int>(dernier.size()) <= niveau) dernier.resize(niveau + 1);
        dernier[niveau] = i;
        niveauPrecedent = niveau;
    }

    // Links become object numbers by adding this base, even for items not yet written. This needs
    // consecutive numbers: no other object may be created before the root, which takes premier +
    // b.
    const int premier = objets_ + 1;
    for (int i = 0; i < b; ++i) {
        const Signet& s = signetsListe_[i];
        const int n = nouvelObjet();
        // Pages count from 1; a bookmark set before the first page leads to page 1.
        const int page = std::clamp(s.page, 1, static_cast<int>(objPages_.size()));
        const size_t slot = std::min<size_t>(page, hauteurSlot_.size()) - 1;
        objet_.clear();
        PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(n));
        PDFAppendLine(objet_, QByteArrayLiteral("<</Title ") + chaineInfo(s.titre));
        PDFAppendLine(objet_, QStringLiteral("/Parent %1 0 R").arg(premier + s.parent));
        if (s.precedent >= 0) PDFAppendLine(objet_, QStringLiteral("/Prev %1 0 R").arg(premier + s.precedent));
        if (s.suivant >= 0) PDFAppendLine(objet_, QStringLiteral("/Next %1 0 R").arg(premier + s.suivant));
        if (s.premier >= 0) PDFAppendLine(objet_, QStringLiteral("/First %1 0 R").arg(premier + s.premier));
        if (s.dernier >= 0) PDFAppendLine(objet_, QStringLiteral("/Last %1 0 R").arg(premier + s.dernier));
        // PDF heights run upwards from the bottom of the page, hence the subtraction. The final
        // null keeps the reader's current zoom.
        PDFAppendLine(objet_, QStringLiteral("/Dest [%1 0 R /XYZ 0 ").arg(objPages_[page - 1])
                                  + PDFFormatNumber(hauteurSlot_[slot] - s.y * k_, 2) + QStringLiteral(" null]"));
        PDFAppendLine(objet_, QByteArrayLiteral("/Count 0>>"));
        PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
        ecrireBloc(objet_);
    }

    racineSignets_ = nouvelObjet();
    // The first item is forced to level 0, so /First is always item 0 and only the last top-level
    // item has to be searched for.
    int dernierNiveau0 = 0;
    for (int i = 0; i < b; ++i)
        if (signetsListe_[i].parent == b) dernierNiveau0 = i;
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(racineSignets_));
    PDFAppendLine(objet_, QStringLiteral("<</Type /Outlines /First %1 0 R").arg(premier));
    PDFAppendLine(objet_, QStringLiteral("/Last %1 0 R>>").arg(premier + dernierNiveau0));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);
}

// Written after the page tree and the outlines, whose object numbers it uses.
void KelvoPDF::PDFWriteCatalog() {
    catalogueObj_ = nouvelObjet();
    const int g = objPages_.empty() ? 0 : objPages_.front();
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(catalogueObj_));
    PDFAppendLine(objet_, QByteArrayLiteral("<<"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Type /Catalog"));
    PDFAppendLine(objet_, QStringLiteral("/Pages %1 0 R").arg(pagesObj_));
    // 0, 1 and 2 are modes: whole page, page width, real size. Any other value is a percentage, so
    // 150 gives a scale of 1.5.
    switch (zoom_) {
    case 0: PDFAppendLine(objet_, QStringLiteral("/OpenAction [%1 0 R /Fit]").arg(g)); break;
    case 1: PDFAppendLine(objet_, QStringLiteral("/OpenAction [%1 0 R /FitH null]").arg(g)); break;
    case 2: PDFAppendLine(objet_, QStringLiteral("/OpenAction [%1 0 R /XYZ null null 1]").arg(g)); break;
    default:
        PDFAppendLine(objet_, QStringLiteral("/OpenAction [%1 0 R /XYZ null null ").arg(g)
                                  + PDFFormatNumber(zoom_ / 100.0, 2) + QStringLiteral("]"));
    }
    switch (disposition_) {
    case 0: PDFAppendLine(objet_, QByteArrayLiteral("/PageLayout /SinglePage")); break;
    case 1: PDFAppendLine(objet_, QByteArrayLiteral("/PageLayout /OneColumn")); break;
    case 2: PDFAppendLine(objet_, QByteArrayLiteral("/PageLayout /TwoColumnLeft")); break;
    default: break;
    }
    // A dictionary holds each key once: with both panels asked for, the outline panel is the
    // one readers would open (the later entry), so only it is written.
    if (vignettes_ && !signets_) PDFAppendLine(objet_, QByteArrayLiteral("/PageMode /UseThumbs"));
    if (signets_) {
        // Zero means no outline tree was written, so there is nothing to refer to.
        if (racineSignets_ != 0) PDFAppendLine(objet_, QStringLiteral("/Outlines %1 0 R").arg(racineSignets_));
        PDFAppendLine(objet_, QByteArrayLiteral("/PageMode /UseOutlines"));
    }
    if (preferencesFixees_) {
        static const std::array<std::pair<char, const char*>, 6> entrees{{
            {'2', "/HideMenubar true"},
            {'1', "/HideToolbar true"},
            {'3', "/HideWindowUI true"},
            {'6', "/DisplayDocTitle true"},
            {'5', "/CenterWindow true"},
            {'4', "/FitWindow true"},
        }};
        const QString chiffres = QString::number(preferences_);
        PDFAppendLine(objet_, QByteArrayLiteral("/ViewerPreferences<<"));
        // The table sets the order of the entries, and a repeated digit still gives one entry: 41
        // and 141 both write /HideToolbar, then /FitWindow.
        for (const auto& [chiffre, entree] : entrees)
            if (chiffres.contains(QLatin1Char(chiffre))) PDFAppendLine(objet_, QByteArray(entree));
        PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    }
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);
}
