// Cost of writing a data-sheet-like PDF with KelvoPDF (20 pages of word-wrapped cells, about
// 60,000 characters) against writing the same bytes with QFile, printed as the counter
// ratio_QFile.
#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include "principal_qt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Folder of the files written, removed at the end of the program.
QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

QString paragraphe(int n) {
    static const char* const mots[] = {"Conserver", "le", "récipient", "bien", "fermé", "dans", "un", "endroit", "frais",
                                       "et", "sec", "à", "l'écart", "des", "sources", "d'ignition", "Éviter", "tout",
                                       "contact", "avec", "la", "peau", "les", "yeux", "porter", "des", "gants",
                                       "appropriés", "(nitrile)", "œil", "coût", "10", "€", "mg/m3"};
    constexpr int nombre = sizeof(mots) / sizeof(mots[0]);
    QString t;
    for (int i = 0; t.size() < 500; ++i) t += QString::fromUtf8(mots[(i * 7 + n * 3) % nombre]) + QLatin1Char(' ');
    return t.trimmed();
}

qint64 ecrireDocument(const QString& fichier) {
    KelvoPDF pdf;
    pdf.PDFLoadAfm(Chemin_Programme() + QStringLiteral("Fonts"));
    pdf.PDFSetCreationDate(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 5)));
    pdf.PDFTitle(QStringLiteral("Kordavin - banc d'essai"));
    pdf.PDFFileName(fichier);
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
    qint64 caracteres = 0;
    for (int page = 1; page <= 20; ++page) {
        if (page > 1) {
            pdf.PDFEndPage();
            pdf.PDFNewPage();
        }
        pdf.PDFSetFont(0, 9);
        for (int c = 0; c < 6; ++c) {
            const QString texte = paragraphe(page * 6 + c);
            caracteres += texte.size();
            pdf.PDFSetBorder(1);
            pdf.PDFSetAlignement(c % 2 == 0 ? 1 : 3);
            pdf.PDFCell(texte, 40, 60 + c * 120, 515, 11);
        }
    }
    pdf.PDFEndDoc();
    return caracteres;
}

// Both measures write the document once per iteration; the QFile time is taken inside the same
// run, so the ratio compares like with like.
void BM_KelvoPDF(benchmark::State& state) {
    const QString fichier = dossier().filePath(QStringLiteral("kelvo.pdf"));
    const QString copie = dossier().filePath(QStringLiteral("qfile.pdf"));
    qint64 caracteres = 0, nsKelvo = 0, nsQFile = 0;
    QByteArray octets;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        caracteres = ecrireDocument(fichier);
        nsKelvo += t.nsecsElapsed();
        state.PauseTiming();
        QFile lu(fichier);
        lu.open(QIODevice::ReadOnly);
        octets = lu.readAll();
        lu.close();
        state.ResumeTiming();
        t.restart();
        QFile f(copie);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
        f.close();
        nsQFile += t.nsecsElapsed();
    }
    state.counters["caracteres"] = static_cast<double>(caracteres);
    state.counters["octets"] = static_cast<double>(octets.size());
    state.counters["ratio_QFile"] = nsQFile > 0 ? static_cast<double>(nsKelvo) / static_cast<double>(nsQFile) : 0;
}

}  // namespace

BENCHMARK(BM_KelvoPDF)->Unit(benchmark::kMillisecond);

KORDAVIN_BENCHMARK_MAIN()
