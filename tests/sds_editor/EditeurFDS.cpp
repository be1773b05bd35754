/*
 * Starts the real main window before each data sheet editor test and unloads every form after it.
 * In between, editer puts the test's action in the static frmFDS::Pilote and clicks the menu
 * entry, and stocke and etiquette read back what was written. The forms' static members and
 * Fichier_Etiquette are shared state, so SetUp sets them before the editor is opened.
 */
#include "EditeurFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Aide.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QUuid>

void EditeurFDSTest::SetUp() {
    KordavinTest::SetUp();
    frmKordavin::ZoneTravail = QRect(0, 0, 1366, 738);
    frmKordavin::NomInstance = QStringLiteral("kordavin-fds-") + QUuid::createUuid().toString(QUuid::Id128);
    Definir_Chemin_Programme(QString());
    InstallerAfficheurAide([this](const QString&, int topic) { topics_.push_back(topic); });
    f = frmKordavin::instance();
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(f->Form_Load(QString()), IssueDemarrage::Ouverte);
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétique"));
    Fichier_Etiquette = QStringLiteral("Fiche.sgh");
}

void EditeurFDSTest::TearDown() {
    frmFDS::Pilote = nullptr;
    frmFDSPhrases::Pilote = nullptr;
    frmFDS::unload();
    frmEtiquette::unload();
    FermerSplash();
    frmKordavin::unload();
    // Runs the pending deleteLater deletions now, so that no widget outlives its test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The handler set in SetUp captures this, so it must go before the fixture is destroyed.
    InstallerAfficheurAide({});
    frmKordavin::ZoneTravail = QRect();
    frmKordavin::NomInstance.clear();
    KordavinTest::TearDown();
}

void EditeurFDSTest::editer(const std::function<void(frmFDS&)>& action) {
    bool ouvert = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        action(e);
    };
    f->Mnu_FDS_Click();
    // The pilot refers to locals of this call and must not outlive it.
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(ouvert) << "the editor did not open";
}

QString EditeurFDSTest::stocke(const QString& cle) const {
    IniFile::viderCache();
    return LireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), cle);
}

QString EditeurFDSTest::cheminEtiquette() const { return Chemin_Stockage + Fichier_Etiquette; }

QString EditeurFDSTest::etiquette(const QString& section, const QString& cle) const {
    IniFile::viderCache();
    return LireINI(cheminEtiquette(), section, cle);
}

void EditeurFDSTest::phrases(const QString& section, const QString& cle, const QString& valeur) {
    ASSERT_TRUE(EcrireINI(PhrasesFDS::Fichier(), section, cle, valeur));
}

std::vector<QString> EditeurFDSTest::titres() const {
    std::vector<QString> t;
    for (const auto& m : Scripts().messages) t.push_back(m.titre);
    return t;
}
