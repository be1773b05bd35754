#pragma once
// Fixture of the main-window tests: a work area of 1366 x 768 pixels, a single-instance
// server name of its own, the help topics recorded instead of shown, and every window of
// the start-up closed after each test.

#include "KordavinTest.h"

#include "main_window/frmKordavin.h"

#include <QString>
#include <vector>

class FenetrePrincipaleTest : public KordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up and checks that the main window opened.
    frmKordavin* demarrer(const QString& ligneCommande = QString());
    // The settings file's value.
    QString reglage(const QString& section, const QString& cle) const;
    // Titles of the messages shown so far.
    std::vector<QString> titres() const;

    std::vector<int> topics_;  // help topics asked for, in order
};

// Fills the main window with a label holding every kind of content it has (names on several
// lines, supplier and logo, data, numbers, options of every tab, barcode, fonts).
void remplir(frmKordavin* f, const QString& logo);
