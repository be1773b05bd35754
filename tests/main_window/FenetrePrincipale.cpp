#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Aide.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

void FenetrePrincipaleTest::SetUp() {
    KordavinTest::SetUp();
    frmKordavin::ZoneTravail = QRect(0, 0, 1366, 738);
    frmKordavin::NomInstance = QStringLiteral("kordavin-test-") + QUuid::createUuid().toString(QUuid::Id128);
    Definir_Chemin_Programme(QString());
    InstallerAfficheurAide([this](const QString&, int topic) { topics_.push_back(topic); });
}

void FenetrePrincipaleTest::TearDown() {
    frmEtiquette::unload();
    FermerSplash();
    frmKordavin::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallerAfficheurAide({});
    Definir_Chemin_Programme(QString());
    frmKordavin::ZoneTravail = QRect();
    frmKordavin::NomInstance.clear();
    KordavinTest::TearDown();
}

frmKordavin* FenetrePrincipaleTest::demarrer(const QString& ligneCommande) {
    frmKordavin* f = frmKordavin::instance();
    EXPECT_EQ(f->Form_Load(ligneCommande), IssueDemarrage::Ouverte);
    return f;
}

QString FenetrePrincipaleTest::reglage(const QString& section, const QString& cle) const {
    IniFile::viderCache();
    return LireINI(Fichier_INI, section, cle);
}

std::vector<QString> FenetrePrincipaleTest::titres() const {
    std::vector<QString> t;
    for (const auto& m : Scripts().messages) t.push_back(m.titre);
    return t;
}
