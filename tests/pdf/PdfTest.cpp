/*
 * Prepares writers and sample pictures for the PDF tests and reads the finished files back.
 * commencer gives a writer its fonts, date, file and unit before the test begins the document;
 * once PDFEndDoc has run, the readers either start a command line tool through executer or search
 * the raw bytes. A tool that fails leaves a non-zero code, which the callers check before they
 * rely on its text.
 */
#include "PdfTest.h"

#include "DureeSuite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>

QString PdfTest::dossierPolices() { return QStringLiteral(KORDAVIN_SOURCE_DIR "/resources/program/Fonts"); }

QDateTime PdfTest::dateFixe() { return QDateTime(QDate(2024, 1, 31), QTime(14, 25, 5)); }

ResultatOutil PdfTest::executer(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    ResultatOutil r;
    // No start or a timeout returns the defaults, code -1 and empty texts; a crash also ends as -1
    // below.
    if (!p.waitForStarted() || !p.waitForFinished(Duree_Suite_Ms())) return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString PdfTest::defautsQpdf(const QString& chemin) {
    const ResultatOutil r = executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), chemin});
    // (The JPEG decoder of qpdf may chatter on stderr about harmless header fields.)
    if (r.code == 0 && r.sortie.contains(QLatin1String("No syntax or stream encoding errors found"))
        && !r.sortie.contains(QLatin1String("WARNING")) && !r.erreurs.contains(QLatin1String("WARNING")))
        return QString();
    return QStringLiteral("code %1\n%2\n%3").arg(r.code).arg(r.sortie, r.erreurs);
}

QString PdfTest::texteDe(const QString& chemin) {
    const ResultatOutil r =
        executer(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), chemin, QStringLiteral("-")});
    EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
    return r.sortie.normalized(QString::NormalizationForm_KC);
}

QString PdfTest::infoDe(const QString& chemin, const QString& cle) {
    const ResultatOutil r = executer(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), chemin});
    EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
    for (const QString& ligne : r.sortie.split(QLatin1Char('\n'))) {
        // The colon ends the key, so a shorter key cannot match a longer one. The rest is trimmed
        // because pdfinfo pads its columns.
        if (ligne.startsWith(cle + QLatin1Char(':'))) return ligne.mid(cle.size() + 1).trimmed();
    }
    return QStringLiteral("<absent>");
}

void PdfTest::commencer(KelvoPDF& pdf, const QString& nom) {
    pdf.PDFLoadAfm(dossierPolices());
    pdf.PDFSetCreationDate(dateFixe());
    pdf.PDFFileName(chemin(nom));
    pdf.PDFSetUnit(0);
}

QByteArray PdfTest::contenu(const QString& chemin) {
    const QByteArray d = lireOctets(chemin);
    QByteArray tout;
    qsizetype p = 0;
    while ((p = d.indexOf("<< /Length ", p)) >= 0) {
        // The 8 skips "stream" and its line break. Image dictionaries do not open with "<< /Length
        // ", so their data stays out.
        const qsizetype debut = d.indexOf("stream\r\n", p) + 8;
        const qsizetype fin = d.indexOf("endstream", debut);
        tout += d.mid(debut, fin - debut);
        p = fin;
    }
    return tout;
}

QString PdfTest::jpeg(const QString& nom, int largeur, int hauteur, bool gris, bool progressif) const {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted and saved.
        QPainter p(&image);
        p.setPen(QPen(Qt::red, 3));
        p.drawEllipse(QRect(2, 2, largeur - 4, hauteur - 4));
        p.fillRect(QRect(largeur / 3, hauteur / 3, largeur / 3, hauteur / 3), Qt::blue);
    }
    if (gris) image = image.convertToFormat(QImage::Format_Grayscale8);
    const QString c = chemin(nom);
    QImageWriter w(c, "jpeg");
    w.setQuality(90);
    w.setProgressiveScanWrite(progressif);
    EXPECT_TRUE(w.write(image)) << w.errorString().toStdString();
    return c;
}
