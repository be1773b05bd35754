#pragma once
// Fixture of the main-window tests: the start-up fixture with a work area of 1366 x 738
// pixels, the help topics recorded instead of shown.

#include "FenetreKordavin.h"

#include "main_window/frmKordavin.h"

#include <QString>
#include <vector>

class FenetrePrincipaleTest : public FenetreKordavinTest {
protected:
    FenetrePrincipaleTest() { zoneTravail_ = QRect(0, 0, 1366, 738); }
    void SetUp() override;
    void TearDown() override;
    // The settings file's value.
    QString reglage(const QString& section, const QString& cle) const;
    // Titles of the messages shown so far.
    std::vector<QString> titres() const;

    std::vector<int> topics_;  // help topics asked for, in order
};

// Fills the main window with a label holding every kind of content it has (names on several
// lines, supplier and logo, data, numbers, options of every tab, barcode, fonts).
void remplir(frmKordavin* f, const QString& logo);
