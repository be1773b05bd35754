// make screenshots: the sample label made by the program itself, then the pictures of docs/
// taken from the real windows (QWidget::grab), run under a virtual X server. See README.md.
#include "FenetreKordavin.h"
#include "Communs.h"

#include "document/Etat.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/MaskedEdit.h"
#include "platform/Apparence.h"
#include "platform/dialogues.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmPrint.h"
#include "sds_editor/frmFDS.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QString g_docs;  // the folder the pictures go to (docs/)

QString exemple() { return g_docs + QStringLiteral("/exemples/methanol.sgh"); }

// Lets the window lay itself out and paint, then writes its picture.
void photographier(QWidget* w, const QString& nom) {
    ASSERT_NE(w, nullptr) << nom.toStdString();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(50);
    }
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << nom.toStdString();
    const QString chemin = g_docs + u'/' + nom + QStringLiteral(".png");
    ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
    std::printf("%s (%d x %d)\n", qPrintable(chemin), image.width(), image.height());
}

// The data folder's substance table: the harmonised classifications of CLP Annex VI, the
// table of the test fixtures (linked, never copied: the pictures only read it).
void tableSubstances(const QString& donnees) {
    const QString table = donnees + QStringLiteral("DataSubs.sbs");
    QFile::remove(table);
    ASSERT_TRUE(QFile::link(annexeVI(), table));
}

class Captures : public FenetreKordavinTest {
protected:
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        Reponse_Scriptee_Etat_Physique = [](const QString&, const QStringList& options) { return options.value(0); };
        tableSubstances(donnees_);
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        frmCAS::unload();
        frmPrint::unload();
        frmFDS::unload();
        Imprimante::reinitialiser();
        FenetreKordavinTest::TearDown();
    }
    frmKordavin* lancer(const QString& ligneCommande = QString()) {
        frmKordavin* f = demarrer(ligneCommande);
        f->setGeometry(zoneTravail_);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
};

}  // namespace

// The sample label as a user makes it: the product looked up by name in the substance table
// and copied onto the label, English as the label's second language, a supplier; saved.
TEST_F(Captures, EtiquetteExemple) {
    frmKordavin* f = lancer();
    f->sstKordavin->setCurrentIndex(1);
    dialogues().reponses = {vbYes};
    f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
    f->cmdSearch[0]->click();
    ASSERT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("67-56-1"));

    // An A5 label (148 x 210 mm): room for both languages.
    f->sstKordavin->setCurrentIndex(0);
    f->optCapacite[3]->click();
    const int en = f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith);
    ASSERT_GE(en, 0);
    f->cboLangue[0]->setCurrentIndex(en);
    f->txtFabricant->setPlainText(QStringLiteral("Laboratoires Brelvane"));
    f->txtAdresse->setPlainText(QStringLiteral("12 rue des Essais\n69000 Lyon\nTél. 04 00 00 00 00"));

    dialogues().messages.clear();
    f->Mnu_Save->trigger();
    const QString sauve = Chemin_Stockage + Fichier_Etiquette;
    ASSERT_TRUE(QFile::exists(sauve)) << (dialogues().textes().empty() ? std::string() : dialogues().textes().back().toStdString());
    QDir().mkpath(QFileInfo(exemple()).absolutePath());
    QFile::remove(exemple());
    ASSERT_TRUE(QFile::copy(sauve, exemple()));
}

// The windows with the sample label, opened from the command line as a file manager does.
TEST_F(Captures, Fenetres) {
    // A copy in the storage folder: the label's own folders (BMP/, FDS/) stay out of docs/.
    const QString etiquette = stockage_ + QStringLiteral("Méthanol.sgh");
    ASSERT_TRUE(QFile::copy(exemple(), etiquette));
    QFile::setPermissions(etiquette, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString pdf = chemin(QStringLiteral("impression.pdf"));
    Imprimante::reinitialiser();
    Imprimante::instance().setFichierPdf(pdf);
    // The sample's two-language label is taller than an A4 page: printed whole on A3.
    Imprimante::instance().setPageSize(QPageSize(QPageSize::A3));

    frmKordavin* f = lancer(etiquette);
    f->resize(1000, zoneTravail_.height());  // the controls end there; the rest would be empty
    ASSERT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    f->sstKordavin->setCurrentIndex(5);
    photographier(f, QStringLiteral("fenetre-principale"));

    frmEtiquette::Show();
    photographier(frmEtiquette::instance(), QStringLiteral("etiquette"));

    // The substance table, the sample's substance found by the search bar.
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vu = true;
        c->txtSub->setText(QStringLiteral("methanol"));
        c->fgdCAS_Click();
        photographier(c, QStringLiteral("substances"));
        c->close();
    });
    f->Mnu_CAS->trigger();
    EXPECT_TRUE(vu) << "the substance table did not open";

    // The print dialog, then the page printed into the PDF file.
    vu = false;
    QTimer::singleShot(0, [&] {
        frmPrint* p = frmPrint::instance();
        if (!p) return;
        vu = true;
        photographier(p, QStringLiteral("impression"));
        EXPECT_TRUE(Print_Etiquette()) << (dialogues().textes().empty() ? std::string() : dialogues().textes().back().toStdString());
        p->close();
    });
    f->Mnu_Print->trigger();
    EXPECT_TRUE(vu) << "the print dialog did not open";
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                 QStringLiteral("-singlefile"), pdf, g_docs + QStringLiteral("/page-imprimee")});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0) << pdftoppm.readAllStandardError().toStdString();

    // The data sheet editor, its sections loaded from the label.
    vu = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        vu = true;
        e.setGeometry(zoneTravail_);
        e.sstFDS->setCurrentIndex(2);
        photographier(&e, QStringLiteral("fds"));
    };
    dialogues().reponseParDefaut = vbOK;
    f->Mnu_FDS_Click();
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(vu) << "the data sheet editor did not open";
}

// Usage: captures <folder of the pictures> [GoogleTest options]
int main(int argc, char** argv) {
    qputenv("LC_ALL", "C.UTF-8");
    // The working copies of the labels go to a folder of this run, removed when it ends.
    const QTemporaryDir execution;
    qputenv("XDG_RUNTIME_DIR", execution.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    // The windows as the program shows them, with the room each keeps for the band of a word.
    Garder_Place_Des_Avis();
    Installer_Apparence();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder of the pictures>\n", argv[0]);
        return 2;
    }
    g_docs = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_docs);
    return RUN_ALL_TESTS();
}
