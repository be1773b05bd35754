#pragma once
// Base fixture of every test: its own temporary home (HOME and the XDG folders point into
// it), data folder and storage folder, fresh shared state, and the scripted dialog seam.
// Nothing touches the real home.

#include "DialoguesScriptes.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class KordavinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of a file in tests/fixtures/.
    static QString fixture(const QString& nom);
    // Path inside this test's temporary folder (folders are not created).
    QString chemin(const QString& relatif) const;
    // Writes bytes to a file inside the temporary folder and returns its path.
    QString ecrireFichier(const QString& relatif, const QByteArray& octets) const;
    static QByteArray lireOctets(const QString& chemin);
    // A small label file made whole: the given lines, then an empty header for each section
    // of a saved label they lack (a file without them is an incomplete label, which the
    // program tells when it opens it).
    static QByteArray etiquetteEntiere(const QByteArray& lignes);
    // A new folder outside the system's temporary folder, wherever the project is cloned: beside
    // the test programs when the build is not inside the temporary folder, else under the user's
    // real home (the one of the password file, not this test's), else under /var/tmp. The test
    // fails, naming the places tried, when none can be had; the folder is removed with the object.
    static std::unique_ptr<QTemporaryDir> dossierHorsTemporaire(const QString& prefixe);

    DialoguesScriptes& dialogues() { return Scripts(); }

    std::unique_ptr<QTemporaryDir> racine_;
    QString home_;        // ends with "/"
    QString donnees_;     // Chemin_Donnees
    QString stockage_;    // Chemin_Stockage
};
