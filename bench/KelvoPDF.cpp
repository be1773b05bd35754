// Cost of writing a data-sheet-like PDF with KelvoPDF (20 pages of word-wrapped cells, about
// 60,000 characters) against writing the same bytes the same way (temporary file, sync,
// rename), measured side by side.
#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include "principal_qt.h"

#include <QFile>
#include <QSaveFile>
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
    KelvoPDF pdf(Chemin_Programme() + QStringLiteral("Fonts"));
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

// The same bytes written as KelvoPDF writes its file: a temporary file beside the
// destination, synced to the disk and renamed over it (QSaveFile).
void ecrireCommeKelvo(const QString& fichier, const QByteArray& octets) {
    QSaveFile f(fichier);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    f.commit();
}

// Each round writes the document with KelvoPDF, then the same bytes with QSaveFile right
// after; the figure is the median of the rounds' ratios.
void BM_KelvoPDF(benchmark::State& state) {
    const QString fichier = dossier().filePath(QStringLiteral("kelvo.pdf"));
    const QString copie = dossier().filePath(QStringLiteral("qfile.pdf"));
    qint64 caracteres = 0;
    QByteArray octets;
    banc::Rapports r;
    for (auto _ : state) {
        const double kelvo = banc::ns([&] { caracteres = ecrireDocument(fichier); });
        state.PauseTiming();
        QFile lu(fichier);
        lu.open(QIODevice::ReadOnly);
        octets = lu.readAll();
        lu.close();
        r.ajouter(kelvo, banc::ns([&] { ecrireCommeKelvo(copie, octets); }));
        state.ResumeTiming();
    }
    state.counters["caracteres"] = static_cast<double>(caracteres);
    state.counters["octets"] = static_cast<double>(octets.size());
    banc::annoncer(state, "KelvoPDF/same_bytes_written", r);
}

}  // namespace

BENCHMARK(BM_KelvoPDF)->Unit(benchmark::kMillisecond);

KORDAVIN_BENCHMARK_MAIN()
