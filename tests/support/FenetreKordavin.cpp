/*
 * Wraps the base fixture around the main window's start-up: the static work area and instance name
 * are set once the base is ready, and cleared before it is torn down.
 */
#include "FenetreKordavin.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

void FenetreKordavinTest::SetUp() {
    KordavinTest::SetUp();
    frmKordavin::ZoneTravail = zoneTravail_;
    frmKordavin::NomInstance = QStringLiteral("kordavin-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

void FenetreKordavinTest::TearDown() {
    frmEtiquette::unload();
    FermerSplash();
    frmKordavin::unload();
    // Destroys objects waiting on deleteLater now, while the temporary home and the scripted
    // dialogs still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmKordavin::ZoneTravail = QRect();
    frmKordavin::NomInstance.clear();
    KordavinTest::TearDown();
}

frmKordavin* FenetreKordavinTest::demarrer(const QString& ligneCommande) {
    frmKordavin* f = frmKordavin::instance();
    const IssueDemarrage issue = f->Form_Load(ligneCommande);
    QString messages;
    for (const QString& t : dialogues().textes()) messages += t + u'|';
    // A failed expectation does not stop the function, so the caller gets the window pointer even
    // when the start-up did not open it.
    EXPECT_EQ(issue, IssueDemarrage::Ouverte) << messages.toStdString();
    return f;
}
