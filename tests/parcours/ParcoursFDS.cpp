#include "ParcoursFDS.h"

#include "document/Etat.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmEtiquette.h"
#include "platform/Aide.h"
#include "platform/Grille.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

void ParcoursFDSTest::SetUp() {
    FenetreKordavinTest::SetUp();
    Definir_Chemin_Programme(QString());
    InstallerAfficheurAide([](const QString&, int) {});
    InstallerOuvreurBureau([this](const QUrl& u) {
        ouvertes_.push_back(u);
        return true;
    });
    Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& o) {
        questionsEtat_.push_back(q);
        return o.value(0);
    };
}

void ParcoursFDSTest::TearDown() {
    frmFDS::Pilote = nullptr;
    frmFDSPhrases::Pilote = nullptr;
    frmFDS::unload();
    InstallerExecuteurModal({});
    Reponse_Scriptee_Etat_Physique = nullptr;
    FenetreKordavinTest::TearDown();
    InstallerOuvreurBureau({});
    InstallerAfficheurAide({});
    Definir_Chemin_Programme(QString());
}

void ParcoursFDSTest::lancer(const QString& ligneCommande) {
    f = demarrer(ligneCommande);
    f->show();
    QApplication::setActiveWindow(f);
}

void ParcoursFDSTest::fermer() {
    f->Terminer_Application();
    frmEtiquette::unload();
    frmKordavin::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = nullptr;
}

void ParcoursFDSTest::rouvrir(const QString& etiquette) {
    fermer();
    lancer();
    dialogues().fichiers.push_back(etiquette);
    f->Mnu_Open->trigger();
}

void ParcoursFDSTest::taper(QWidget* boite, const QString& texte) {
    boite->setFocus();
    for (QChar c : texte) {
        if (c == u'\n') QTest::keyClick(boite, Qt::Key_Return);
        else if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(boite, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, boite, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ParcoursFDSTest::saisirCellule(Grille* g, QPlainTextEdit* editeur, int ligne, int colonne, const QString& texte) {
    ASSERT_FALSE(texte.isEmpty());
    // The floating label window may have taken the activation when it came back.
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setRow(ligne);
    g->setCol(colonne);
    taper(g, texte.left(1));
    ASSERT_TRUE(editeur->isVisible()) << "no editor over cell " << ligne << "," << colonne;
    ASSERT_TRUE(editeur->hasFocus());
    taper(editeur, texte.mid(1));
    QTest::keyClick(editeur, Qt::Key_Return);
    ASSERT_FALSE(editeur->isVisible());
}

void ParcoursFDSTest::doubleCliquer(QAbstractItemView* vue, int ligne, int colonne) {
    const QPoint centre = vue->visualRect(vue->model()->index(ligne, colonne)).center();
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, centre);
}

void ParcoursFDSTest::cocherItem(QWidget* liste, int k) {
    auto* l = qobject_cast<QAbstractItemView*>(liste);
    ASSERT_NE(l, nullptr);
    l->setFocus();
    l->setCurrentIndex(l->model()->index(k, 0));
    QTest::keyClick(l, Qt::Key_Space);
}

void ParcoursFDSTest::editer(const std::function<void(frmFDS&)>& action) {
    bool ouvert = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        action(e);
    };
    f->Mnu_FDS->trigger();
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(ouvert) << "the editor did not open";
}

QByteArray ParcoursFDSTest::executer(const QString& programme, const QStringList& arguments, int* code) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000)) {
        if (code) *code = -1;
        return QByteArray();
    }
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

QString ParcoursFDSTest::textePDF(const QString& pdf) {
    return QString::fromUtf8(executer(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).normalized(QString::NormalizationForm_KC);
}

QString ParcoursFDSTest::valeur(const QString& fichier, const QString& section, const QString& cle) {
    IniFile::viderCache();
    return IniFile::lire(fichier, section, cle);
}

QStringList ParcoursFDSTest::textesMessages() const {
    QStringList t;
    for (const QString& m : Scripts().textes()) t << m;
    return t;
}
