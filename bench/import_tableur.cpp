// Importing a workbook into the substance table: generated sheets of 1,000 and 10,000 rows
// (.xlsx written here with QuaZip, .xls written by Debian's python3 with xlwt). The time of a
// whole import of 10,000 rows (reading, one write of the table, the substance window's grid
// read again), and its linearity: the 10,000-row import against the 1,000-row one, measured
// side by side round by round, which must cost under 12 times as much.
#include "fenetre_principale.h"

#include "document/Etat.h"
#include "platform/GrilleTable.h"
#include "platform/dialogues.h"
#include "substances/Importer_XLS.h"
#include "substances/frmCAS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cstdio>

namespace {

// Borrowed pointer to the folder that main holds on its stack; chemin() dereferences it, so it
// must be set before the first path is built.
QTemporaryDir* g_dossier = nullptr;

QString chemin(const QString& nom) { return g_dossier->path() + u'/' + nom; }

// Builds one sheet row with its text inline, so the workbook needs no shared string table. Row
// numbers start at 1 and the column is a single letter, which limits a row to 26 cells: r = 2 and
// c = 1 give the reference B2. Cell text is inserted without XML escaping, so it must not contain
// markup characters such as & or <.
QByteArray ligneXlsx(int r, const QStringList& cellules) {
    QByteArray x = "<row r=\"" + QByteArray::number(r) + "\">";
    for (int c = 0; c < cellules.size(); ++c)
        x += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>" +
             cellules[c].toUtf8() + "</t></is></c>";
    return x + "</row>";
}

// Only the first three columns depend on i: 7 gives "Substance 00007", "1007-7-7" and
// "603-002-00-7". The second column starts with 1000 + i, so its value is different on each row.
QStringList cellules(int i) {
    return {QStringLiteral("Substance %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("%1-%2-%3").arg(1000 + i).arg(i % 100).arg(i % 10),
            QStringLiteral("603-002-00-%1").arg(i % 10), QStringLiteral("200-578-6"), QStringLiteral("1170"),
            QStringLiteral("KQ6300000"), QStringLiteral("C2H6O"), QStringLiteral("46,07")};
}

bool ecrireXlsx(const QString& fichier, int lignes) {
    QuaZip zip(fichier);
    if (!zip.open(QuaZip::mdCreate)) return false;
    // Writes one archive member. The zip error is read after close(), since closing is what
    // finishes the member.
    const auto membre = [&](const QString& nom, const QByteArray& contenu) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(nom))) return false;
        f.write(contenu);
        f.close();
        return f.getZipError() == 0;
    };
    QByteArray feuille = "<worksheet><sheetData>" + ligneXlsx(1, {QStringLiteral("Substance"), QStringLiteral("CAS"), QStringLiteral("Index"),
                                                                   QStringLiteral("CE"), QStringLiteral("ONU"), QStringLiteral("RTECS"),
                                                                   QStringLiteral("Formule"), QStringLiteral("Masse")});
    // Row 1 holds the headings, so item i goes to row i + 2.
    for (int i = 0; i < lignes; ++i) feuille += ligneXlsx(i + 2, cellules(i));
    feuille += "</sheetData></worksheet>";
    // The three parts depend on each other: the workbook names its sheet by rId1, and the
    // relationships part resolves rId1 to sheet1.xml. The && chain stops at the first member that
    // fails.
    return membre(QStringLiteral("xl/workbook.xml"),
                  "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>") &&
           membre(QStringLiteral("xl/_rels/workbook.xml.rels"),
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>") &&
           membre(QStringLiteral("xl/worksheets/sheet1.xml"), feuille);
}

bool ecrireXls(const QString& fichier, int lignes) {
    // Writes the same headings and values as cellules(), so both formats import the same data.
    // With -c, sys.argv[1] is the output file and sys.argv[2] the row count.
    const QString programme = QStringLiteral(
        "import sys, xlwt\n"
        "w = xlwt.Workbook(encoding='utf-8'); s = w.add_sheet('S')\n"
        "for c, t in enumerate(['Substance', 'CAS', 'Index', 'CE', 'ONU', 'RTECS', 'Formule', 'Masse']): s.write(0, c, t)\n"
        "for i in range(int(sys.argv[2])):\n"
        "    for c, v in enumerate(['Substance %05d' % i, '%d-%d-%d' % (1000 + i, i % 100, i % 10), '603-002-00-%d' % (i % 10),\n"
        "                           '200-578-6', '1170', 'KQ6300000', 'C2H6O', '46,07']): s.write(i + 1, c, v)\n"
        "w.save(sys.argv[1])\n");
    // execute() returns a negative value when the interpreter cannot start or crashes, so that
    // counts as a failure just like a nonzero exit code.
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programme, fichier, QString::number(lignes)}) == 0;
}

QStringList correspondances() {
    QStringList c;
    // Yields eight entries, from "Colonne A : t" to "Colonne H : t", in the order of the generated
    // columns.
    for (int k = 0; k < 8; ++k) c << QStringLiteral("Colonne %1 : t").arg(QChar(u'A' + k));
    return c;
}

// An empty substance table in the data folder, then the nanoseconds of one import of the
// workbook into it (the emptying not timed).
double importer(benchmark::State& state, frmCAS* f, const QString& fichier) {
    state.PauseTiming();
    // The old table must be removed first, because QFile::copy refuses to overwrite an existing
    // file.
    QFile::remove(Chemin_Donnees + QStringLiteral("DataSubs.sbs"));
    QFile::copy(chemin(QStringLiteral("vide.sbs")), Chemin_Donnees + QStringLiteral("DataSubs.sbs"));
    QFile::setPermissions(Chemin_Donnees + QStringLiteral("DataSubs.sbs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList c = correspondances();
    state.ResumeTiming();
    // The import is timed twice over: by the benchmark's running timer and by banc::ns, whose
    // result linearite() needs for its ratio.
    return banc::ns([&] { Importer_XLS(f->fgdCAS, fichier, c); });
}

frmCAS* fenetre() {
    frmCAS::unload();
    return frmCAS::instance();
}

// The time of one whole import of 10,000 rows, with its aim in the label.
void importer10000(benchmark::State& state, const QString& nom, const char* but) {
    const QString fichier = chemin(nom);
    // A failed write in main only prints a message, so a workbook that is absent is caught here.
    if (!QFile::exists(fichier)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    frmCAS* f = fenetre();
    // The returned nanoseconds are dropped; the reported time is the benchmark's own, which leaves
    // out the emptying of the table.
    for (auto _ : state) importer(state, f, fichier);
    // Checked once after the loop, so it tells about the last import; the grid is expected to hold
    // one row more than the data.
    if (f->fgdCAS->Rows() != 10000 + 1) state.SkipWithError("the sheet was not imported whole");
    state.SetLabel(but);
}

// Linearity: each round imports 10,000 rows, then 1,000 rows of the same kind right after.
void linearite(benchmark::State& state, const QString& extension, const std::string& nom, const std::string& but) {
    const QString grand = chemin(QStringLiteral("l10000.") + extension), petit = chemin(QStringLiteral("l1000.") + extension);
    if (!QFile::exists(grand) || !QFile::exists(petit)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    frmCAS* f = fenetre();
    banc::Rapports r;
    for (auto _ : state) {
        // The order matters: the small import comes last, and the row check after the loop relies
        // on it. Rounds of 200 ms and 20 ms would give a ratio of 10, the value of a strictly
        // linear import.
        const double nsGrand = importer(state, f, grand);
        const double nsPetit = importer(state, f, petit);
        r.ajouter(nsGrand, nsPetit);
    }
    if (f->fgdCAS->Rows() != 1000 + 1) state.SkipWithError("the sheet was not imported whole");
    banc::annoncer(state, nom, r, but);
}

void BM_ImporterXlsx10000(benchmark::State& s) { importer10000(s, QStringLiteral("l10000.xlsx"), "aim: under 250 ms"); }
void BM_ImporterXls10000(benchmark::State& s) { importer10000(s, QStringLiteral("l10000.xls"), "aim: under 300 ms"); }
void BM_LineariteXlsx(benchmark::State& s) { linearite(s, QStringLiteral("xlsx"), "xlsx import 10,000 rows/1,000 rows", "under 12"); }
void BM_LineariteXls(benchmark::State& s) { linearite(s, QStringLiteral("xls"), "xls import 10,000 rows/1,000 rows", "under 12"); }

}  // namespace

// The count is fixed at three imports for the whole-import timings, while the linearity benchmarks
// let the library choose their number of rounds.
BENCHMARK(BM_ImporterXlsx10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImporterXls10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LineariteXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineariteXls)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The main window is open (its progress bar follows the import), the substance window too.
    QTemporaryDir dossier;
    // Set before executer(), whose preparation step already builds paths with chemin(). The folder
    // lives until main returns, so the workbooks outlast the benchmarks.
    g_dossier = &dossier;
    return banc::executer(
        argc, argv,
        [&](frmKordavin*) {
            // Opening for writing and closing at once leaves an empty file, the template
            // importer() copies before each import.
            QFile vide(chemin(QStringLiteral("vide.sbs")));
            vide.open(QIODevice::WriteOnly);
            vide.close();
            // A failed write does not stop the program: the other format can still be measured.
            for (int n : {1000, 10000}) {
                if (!ecrireXlsx(chemin(QStringLiteral("l%1.xlsx").arg(n)), n)) std::fprintf(stderr, "xlsx of %d rows not written\n", n);
                if (!ecrireXls(chemin(QStringLiteral("l%1.xls").arg(n)), n)) std::fprintf(stderr, "xls of %d rows not written\n", n);
            }
        },
        [] { frmCAS::unload(); });
}
