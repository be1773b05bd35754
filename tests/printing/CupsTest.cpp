// Printing to a real CUPS queue: a private cupsd with a cups-pdf queue writing into the test's
// folder. Labelled "cups" in CTest; it needs root (cupsd and the cups-pdf backend), as CI has.

#include "DureeSuite.h"
#include "ImpressionFixture.h"

#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmApercu.h"
#include "printing/frmPrint.h"
#include "printing/frmPrintLot.h"
#include "platform/RuntimeVB.h"
#include "label_render/Impression_Etiquette.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cups/cups.h>
#include <unistd.h>

namespace {

const QString kFile = QStringLiteral("kordavin-essai");
// The suffix of this file must be the queue name: it ties these settings to the device
// cups-pdf:/kordavin-essai created in SetUp.
const QString kConfCupsPdf = QStringLiteral("/etc/cups/cups-pdf-") + kFile + QStringLiteral(".conf");

// False when the file cannot be opened or the write reports an error. The file is closed on
// return, so a program started afterwards finds the text in it.
bool ecrire(const QString& chemin, const QString& texte) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texte.toUtf8()) >= 0;
}

// The PDF files cups-pdf has finished writing.
QStringList sorties(const QString& dossier) {
    // The match is on the name alone, so a file still being written is listed too; the first test
    // therefore waits for the end of its contents as well. A missing folder gives an empty list.
    return QDir(dossier).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

}  // namespace

// SetUp builds a whole print server in a temporary folder, points this process and its children at
// the server's socket, then creates the queue. The tests choose that queue and look for its PDFs
// in the "out" folder. TearDown stops the server before removing its files.
class Cups : public ImpressionTest {
protected:
    void SetUp() override {
        // Tested before anything is created: on a skip racineCups_ stays null, which tells
        // TearDown that there is nothing to undo.
        if (geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")) ||
            !QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            GTEST_SKIP() << "needs root, cupsd and the cups-pdf backend (labelled cups)";
        ImpressionTest::SetUp();
        racineCups_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kordavin-cups-XXXXXX"));
        ASSERT_TRUE(racineCups_->isValid());
        const QString t = racineCups_->path();
        // QTemporaryDir creates a folder only its owner can enter. The filters run as another
        // user, so group and others get the right to read and cross it.
        QFile::setPermissions(t, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::ExeOther);
        for (const char* d : {"etc", "spool", "cache", "run", "log", "out"}) QDir().mkpath(t + u'/' + QLatin1String(d));
        QDir().mkpath(t + QStringLiteral("/tmp"));
        // The filters run as lp and write their temporary files here.
        ::chmod(QFile::encodeName(t + QStringLiteral("/tmp")).constData(), 01777);
        socket_ = t + QStringLiteral("/cups.sock");
        // The server listens on its own socket and opens no network port, so it does not compete
        // with a cupsd already running. Authentication is off, which lets lpadmin work without a
        // password prompt.
        ASSERT_TRUE(ecrire(t + QStringLiteral("/cupsd.conf"),
                           QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(socket_)));
        // The single arg(t) replaces every %1, so the spool, cache, state and logs all stay under
        // the temporary folder and disappear with it.
        ASSERT_TRUE(ecrire(t + QStringLiteral("/cups-files.conf"),
                           QStringLiteral("User lp\nGroup lp\nSystemGroup root\nServerRoot %1/etc\nRequestRoot %1/spool\n"
                                          "CacheDir %1/cache\nStateDir %1/run\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                                          "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                               .arg(t)));
        // The backend reads its per-queue settings only beside its own.
        ASSERT_TRUE(ecrire(kConfCupsPdf, QStringLiteral("Out %1/out\n").arg(t)));
        // With -f cupsd stays in the foreground, so the process held here is the server itself and
        // TearDown can stop it.
        cupsd_.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), t + QStringLiteral("/cupsd.conf"),
                                                         QStringLiteral("-s"), t + QStringLiteral("/cups-files.conf")});
        ASSERT_TRUE(cupsd_.waitForStarted(Duree_Suite_Ms()));
        // waitForStarted only says that the program was launched. The socket's appearance shows
        // that the server is listening, and lpadmin would fail before that.
        QElapsedTimer montre;
        montre.start();
        while (!QFileInfo::exists(socket_) && montre.elapsed() < Duree_Suite_Ms()) QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(socket_));
        // The environment variable reaches child processes such as lpadmin; cupsSetServer does the
        // same for the libcups calls made in this process.
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        cupsSetServer(socket_.toLocal8Bit().constData());
        QProcess lpadmin;
        // Placed after -p, -E enables the queue and makes it accept jobs; before it, the option
        // would ask for encryption instead.
        lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kFile, QStringLiteral("-E"), QStringLiteral("-v"),
                                                   QStringLiteral("cups-pdf:/") + kFile, QStringLiteral("-P"),
                                                   QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd")});
        ASSERT_TRUE(lpadmin.waitForFinished(Duree_Suite_Ms()));
        ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
        // Comes last, once the server is set and the queue exists, so that no printer state from
        // before the change is carried into the test.
        Imprimante::reinitialiser();
    }
    void TearDown() override {
        // After a skip the base SetUp has not run either, so its TearDown is left out too.
        if (!racineCups_) return;
        if (cupsd_.state() != QProcess::NotRunning) {
            // The server is asked to stop and killed only if it has not ended after 10 seconds.
            // The last wait lets a killed process end before its folder is removed.
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
        // This file lies outside the temporary folder, so nothing else would remove it.
        QFile::remove(kConfCupsPdf);
        qunsetenv("CUPS_SERVER");
        // A null name brings libcups back to its default server.
        cupsSetServer(nullptr);
        ImpressionTest::TearDown();
        racineCups_.reset();
    }
    std::unique_ptr<QTemporaryDir> racineCups_;
    QProcess cupsd_;
    QString socket_;
};

TEST_F(Cups, SheetReachesTheQueueWithItsCopies) {
    ASSERT_TRUE(Imprimante::sansFileAttente() == false);
    ASSERT_TRUE(Imprimante::instance().choisirFileAttente(kFile));
    EXPECT_FALSE(Imprimante::instance().versFichier());
    frmPrint* f = ouvrirDialogue();
    EXPECT_EQ(f->lblImprimante->text(), kFile);
    // The list starts at one copy, so index 2 asks for three, the number of pages expected in the
    // PDF below.
    f->cboCopies->setCurrentIndex(2);
    ASSERT_TRUE(Print_Etiquette());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString sortie = racineCups_->path() + QStringLiteral("/out");
    QElapsedTimer montre;
    montre.start();
    QStringList pdf;
    while ((pdf = sorties(sortie)).isEmpty() && montre.elapsed() < Duree_Suite_Ms()) QThread::msleep(200);
    // An empty list here means that the wait ran out. One file is expected, not three: the copies
    // are pages of a single job.
    ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue";
    // cups-pdf writes the file in place, at the pace of a busy machine (a pause of its writer
    // is no end): the file is whole once it ends with the PDF trailer.
    const QString fichier = sortie + u'/' + pdf.front();
    // Reads at most the last 64 bytes, or the whole file when it is shorter, the maximum keeping
    // the position from going below 0. Trimming drops the line end that may follow the trailer.
    // The file is opened anew at each call to see its current size.
    const auto entier = [&] {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(std::max<qint64>(0, f.size() - 64))) return false;
        return f.readAll().trimmed().endsWith("%%EOF");
    };
    while (!entier() && montre.elapsed() < Duree_Suite_Ms()) QThread::msleep(200);
    ASSERT_TRUE(entier()) << "the PDF of the queue never ended";
    EXPECT_EQ(pages(fichier), 3);
    const QImage img = page(fichier, 50);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(couleur(img));
    sauver(img, QStringLiteral("cups"));
}

TEST_F(Cups, QueueRemovedBeforePrintingAbandonsTheJob) {
    ASSERT_TRUE(Imprimante::instance().choisirFileAttente(kFile));
    // The dialog is opened while the queue still exists and lpadmin -x removes it afterwards, so
    // the loss has to be noticed at printing time.
    ouvrirDialogue();
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kFile});
    ASSERT_TRUE(lpadmin.waitForFinished(Duree_Suite_Ms()));
    EXPECT_FALSE(Print_Etiquette());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("n'est plus disponible")));
    // There is no event to wait for when nothing should happen: a job sent by mistake gets one
    // second to produce its file.
    QThread::msleep(1000);
    EXPECT_TRUE(sorties(racineCups_->path() + QStringLiteral("/out")).isEmpty());
}

// "Fichier PDF" chosen after a queue: the queue's unprintable edges do not follow the file.
// The dialog shows the whole page as printable, the PDF's page is A4 and the label stands at
// the margins the dialog shows, as it would on a full page; the preview's page the same.
TEST_F(Cups, PdfFileChosenAfterAQueueHasTheWholePage) {
    frmPrint* f = ouvrirDialogue();
    ReponseImprimante file;
    file.file = kFile;
    // The answer is queued before the click, because the printer choice takes it while the click
    // is being handled.
    dialogues().imprimantes.push_back(file);
    f->cmdConfig->click();
    ASSERT_EQ(f->lblImprimante->text(), kFile);
    // The queue's own printable area is smaller than the page, and turns with it.
    const QString largeurFile = f->lblDimPrint[0]->text(), hauteurFile = f->lblDimPrint[1]->text();
    // Without these margins the rest would prove nothing: a queue printing to the edges would show
    // 210 by 297 from the start.
    ASSERT_LT(largeurFile.toInt(), 210);
    ASSERT_LT(hauteurFile.toInt(), 297);
    f->optOrientation[1]->click();
    EXPECT_EQ(f->lblDimPrint[0]->text(), hauteurFile);
    EXPECT_EQ(f->lblDimPrint[1]->text(), largeurFile);
    // Back to portrait before the PDF is chosen, since the sizes expected next are 210 wide and
    // 297 high.
    f->optOrientation[0]->click();
    ReponseImprimante pdf;
    pdf.pdf = chemin(QStringLiteral("apres-file.pdf"));
    dialogues().imprimantes.push_back(pdf);
    f->cmdConfig->click();
    EXPECT_EQ(f->lblImprimante->text(), QStringLiteral("Fichier PDF"));
    EXPECT_EQ(f->lblDimPrint[0]->text(), QStringLiteral("210"));
    EXPECT_EQ(f->lblDimPrint[1]->text(), QStringLiteral("297"));

    std::unique_ptr<frmApercu> a(frmApercu::Charger([](QPrinter& p) { Apercu_Page_Etiquette(p); }, 1, f));
    const QPageLayout apercu = a->printer().pageLayout();
    // The two rectangles are equal only when the page has no margins left.
    EXPECT_EQ(apercu.paintRect(QPageLayout::Millimeter), apercu.fullRect(QPageLayout::Millimeter));
    a.reset();

    f->cmdPrint->click();
    const QString sortie = chemin(QStringLiteral("apres-file.pdf"));
    ASSERT_TRUE(QFile::exists(sortie));
    const QString info = lancer(QStringLiteral("pdfinfo"), {sortie});
    const auto taille = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(taille.hasMatch()) << info.toStdString();
    // pdfinfo gives points, 72 to the inch: a width of 595 makes 595 * 25.4 / 72 = 209.9 mm,
    // within the half millimetre allowed.
    EXPECT_NEAR(taille.captured(1).toDouble() * 25.4 / 72, 210, 0.5);
    EXPECT_NEAR(taille.captured(2).toDouble() * 25.4 / 72, 297, 0.5);
    // The same label drawn on a full page at the dialog's margins.
    const QString reference = chemin(QStringLiteral("reference.pdf"));
    {
        // The inner block ends the surface, then the printer, so the reference PDF is complete
        // before its words are looked up.
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(reference);
        p.setPageSize(QPageSize(QPageSize::A4));
        // The origin is then the corner of the paper and not that of the printable area, so the
        // margins count from the edge.
        p.setFullPage(true);
        SurfaceMm s(&p);
        ASSERT_TRUE(Impression_Etiquette_Portrait(s, Val(f->txtMarge[0]->text()), Val(f->txtMarge[2]->text())));
    }
    const std::vector<QRectF> imprime = mots(sortie, QStringLiteral("Acétone"));
    const std::vector<QRectF> attendu = mots(reference, QStringLiteral("Acétone"));
    ASSERT_FALSE(imprime.empty());
    ASSERT_FALSE(attendu.empty());
    // Margins left over from the queue would move the word away from its place in the reference.
    EXPECT_NEAR(imprime.front().left(), attendu.front().left(), 0.2);
    EXPECT_NEAR(imprime.front().top(), attendu.front().top(), 0.2);

    // A sheet dialog after the same two choices shows the whole page too.
    frmPrint::unload();
    // f must not be used after the unload above. The two answers can serve again because push_back
    // stored copies of them.
    frmPrintLot lot;
    dialogues().imprimantes.push_back(file);
    lot.cmdConfig->click();
    ASSERT_LT(lot.lblDimPrint[0]->text().toInt(), 210);
    dialogues().imprimantes.push_back(pdf);
    lot.cmdConfig->click();
    EXPECT_EQ(lot.lblDimPrint[0]->text(), QStringLiteral("210"));
    EXPECT_EQ(lot.lblDimPrint[1]->text(), QStringLiteral("297"));
}
