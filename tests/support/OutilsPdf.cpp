/*
 * Runs the PDF command-line tools and turns what they print or write into text, a page count or
 * pictures. Sortie_Programme is the one place that starts a process, and its empty result on
 * failure flows on as empty text or, in Pages_Pdf, as -1. The picture comparison starts no
 * process.
 */
#include "OutilsPdf.h"

#include "DureeSuite.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

QString Sortie_Programme(const QString& programme, const QStringList& arguments, int* code) {
    QProcess p;
    p.start(programme, arguments);
    const bool fini = p.waitForFinished(Duree_Suite_Ms()) && p.exitStatus() == QProcess::NormalExit;
    if (code) *code = fini ? p.exitCode() : -1;
    if (!fini || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Texte_Pdf(const QString& pdf) {
    return Sortie_Programme(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
}

int Pages_Pdf(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(Sortie_Programme(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Texte_Compact(const QString& texte) {
    QString r = texte.normalized(QString::NormalizationForm_KC);
    r.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{00AD}-]")));
    return r;
}

std::vector<QImage> Images_Pdf(const QString& pdf, const QString& racine) {
    Sortie_Programme(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, racine});
    std::vector<QImage> images;
    for (int i = 0;; ++i) {
        // pdfimages numbers its files from 000 with at least three digits, so the third picture is
        // racine-002.png; the first missing number ends the list.
        const QString fichier = racine + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFile::exists(fichier)) break;
        images.emplace_back(fichier);
    }
    return images;
}

double Ecart_Images(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull()) return 255;
    // Ignoring the aspect ratio gives both pictures the same 64 x 64 grid whatever their sizes, so
    // the pixels pair up one to one.
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long somme = 0;
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c) somme += std::abs(int(x.constScanLine(r)[c]) - int(y.constScanLine(r)[c]));
    return double(somme) / (64 * 64);
}

// The limit is 20.4 grey levels: a mean difference of 20 matches, 21 does not, and an empty
// picture (255) matches nothing.
bool Meme_Image(const QImage& a, const QImage& b) { return Ecart_Images(a, b) < 255 * 0.08; }
