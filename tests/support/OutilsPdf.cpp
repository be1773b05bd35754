#include "OutilsPdf.h"

#include <QProcess>
#include <QRegularExpression>

QString Sortie_Programme(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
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
