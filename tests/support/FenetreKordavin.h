#pragma once
// Fixture of the tests that run the program's start-up: a work area of their own (set in
// the derived fixture's constructor, 1366 x 768 pixels by default), a single-instance server
// name of their own, and every window of the start-up closed after each test.

#include "KordavinTest.h"

#include <QRect>
#include <QString>

class frmKordavin;

class FenetreKordavinTest : public KordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up (Form_Load) and checks that the main window opened; the messages
    // shown, if it did not, are in the failure.
    frmKordavin* demarrer(const QString& ligneCommande = QString());

    QRect zoneTravail_{0, 0, 1366, 768};
};
