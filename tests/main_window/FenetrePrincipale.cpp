/*
 * Puts each main-window test in a known state and gives tests their shared helpers. The base
 * fixture is set up first, then the program path is cleared and help requests go into topics_. The
 * read helpers look at the settings file and the recorded messages, while remplir drives the
 * form's controls and writes some document globals directly, so it needs a loaded window.
 */
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Aide.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include "document/modMEB.h"
#include "platform/MaskedEdit.h"
#include "platform/cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QEvent>
#include <QUuid>

void FenetrePrincipaleTest::SetUp() {
    FenetreKordavinTest::SetUp();
    Definir_Chemin_Programme(QString());
    // The callback captures this fixture, so it must not outlive it; TearDown replaces it with an
    // empty one.
    InstallerAfficheurAide([this](const QString&, int topic) { topics_.push_back(topic); });
}

void FenetrePrincipaleTest::TearDown() {
    // The base goes first, so the help recorder is still installed while it runs.
    FenetreKordavinTest::TearDown();
    InstallerAfficheurAide({});
    Definir_Chemin_Programme(QString());
}

QString FenetrePrincipaleTest::reglage(const QString& section, const QString& cle) const {
    // Without emptying the cache, a value read earlier could be returned instead of what the file
    // now holds.
    IniFile::viderCache();
    return LireINI(Fichier_INI, section, cle);
}

std::vector<QString> FenetrePrincipaleTest::titres() const {
    std::vector<QString> t;
    for (const auto& m : Scripts().messages) t.push_back(m.titre);
    return t;
}

void remplir(frmKordavin* f, const QString& logo) {
    f->chkRedim->setChecked(false);
    f->optCapacite[2]->setChecked(true);
    f->optFormat[1]->setChecked(true);
    // Class 2 has a design size of 105 x 148, so 123 x 98 stands apart from the default. The
    // globals and the boxes of index 2 must agree.
    Largeur_Etiquette = 123;
    Hauteur_Etiquette = 98;
    f->txtLargeur[2]->setText(QStringLiteral("123"));
    f->txtHauteur[2]->setText(QStringLiteral("98"));
    f->vsbYHP[3]->setValue(2);
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acide ac"));
    // Typed "Acide ac" plus "étique" inserted at the cursor gives "Acide acétique", the name a
    // test expects for the saved file.
    f->txtName[0]->insertPlainText(QStringLiteral("étique"));
    f->txtName[1]->setPlainText(QStringLiteral("Vinaigre\nglacial"));
    f->txtName[3]->setPlainText(QStringLiteral("Réservé au laboratoire"));
    f->txtFabricant->setPlainText(QStringLiteral("Chimie & Cie\nService qualité"));
    f->txtAdresse->setPlainText(QStringLiteral("1 rue des Acides\n75000 Paris"));
    Chemin_Logo = logo;
    f->sldLogo->setValue(3);
    f->optSubstance[1]->setChecked(true);
    f->txtData[0]->setText(QStringLiteral("C2H4O2"));
    f->txtData[3]->setText(QStringLiteral("1,05"));
    f->txtData[6]->setText(QStringLiteral("à 20 °C"));
    f->txtData[10]->setText(QStringLiteral("118"));
    f->chkViewSubs[3]->setChecked(true);
    f->mebCAS_EINECS[0]->setTextVB(WriteInMEBCAS(QStringLiteral("64-19-7"), 0));
    f->txtRef[0]->setText(QStringLiteral("R-12"));
    f->txtRef[1]->setText(QStringLiteral("L2026"));
    f->cboPosQuantite->setCurrentIndex(1);
    f->chkViewComposants[2]->setChecked(false);
    f->chkLabelPicto[7]->setChecked(false);
    f->txtLabelPicto[6]->setPlainText(QStringLiteral("Inflammable"));
    f->chkProtec[2]->setChecked(true);
    f->optColorWarng[1]->setChecked(true);
    f->chkFrameWarng[0]->setChecked(true);
    f->optPosWarning[1]->setChecked(true);
    f->cboLangue[0]->setCurrentIndex(3);
    f->optCode[7]->setChecked(true);
    f->chkTitreHP[1]->setChecked(false);
    f->optDispoHP[4]->setChecked(true);
    f->chkMentions_Groupees[1]->setChecked(true);
    f->chkViewCodBar->setChecked(true);
    f->optCodBar[2]->setChecked(true);
    f->txtCodBar[0]->setText(QStringLiteral("ABC-123"));
    f->chkCodBar[0]->setChecked(true);
    f->optCodBar_Rot[1]->setChecked(true);
    f->sldDimCodeBarres[0]->setValue(30);
    // Fonts are set straight in the globals, with sizes and flags held as text.
    Police_Nom[3] = QStringLiteral("Liberation Serif");
    Police_Taille[3] = QStringLiteral("11");
    Police_Gras[5] = QStringLiteral("1");
}
