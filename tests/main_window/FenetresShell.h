#pragma once
// Fixture of the tests of the shell's windows opened from the main window (preferences,
// about box, label recycle bin, pictogram quiz) and of the commands that open windows and
// pages: the modal loop is replaced by a script that looks at the open window and closes
// it, the desktop's opener records the addresses, and the connection state is chosen.

#include "FenetrePrincipale.h"

#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

class QDialog;

class FenetresShellTest : public FenetrePrincipaleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script run while the next modal window is shown; the window is closed afterwards
    // (Rejected) unless the script closed it.
    std::function<void(QDialog&)> script_;
    std::vector<QString> fenetresOuvertes_;   // object names of the modal windows shown
    std::vector<QUrl> ouvertes_;              // addresses given to the desktop
    bool bureauAccepte_ = true;               // false: the desktop has no program for them
    bool enLigne_ = true;

    // The settings file's bytes.
    QByteArray octetsReglages() const;
    // Paths in the test home's trash, and whether a .trashinfo names the original path.
    QStringList corbeille() const;
    bool dansCorbeille(const QString& original) const;
    void captureEcran(QWidget* w, const QString& nom) const;
};
