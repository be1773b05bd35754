// The 90-pictogram sheet and the 27-label batch page printed into a PDF file, each against
// one pictogram or one batch label printed the same way. The pictures of a sheet are read
// once per job, so the cost per item should stay within 1.5 times that of a single item.

#include "fenetre_principale.h"

#include "printing/Draw_on_Printer.h"
#include "printing/Planches.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

QTemporaryDir* g_dossier = nullptr;

void preparer(frmKordavin*) {
    Largeur_Page = 210;
    Hauteur_Page = 297;
}

std::unique_ptr<QPrinter> imprimante() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(g_dossier->path() + QStringLiteral("/planche.pdf"));
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return p;
}

// 90 pictograms at 40 mm, or one.
bool pictogrammes(bool tous) {
    ReglagesPictogrammes r;
    r.nombres = tous ? std::array<int, 9>{10, 10, 10, 10, 10, 10, 10, 10, 10} : std::array<int, 9>{1, 0, 0, 0, 0, 0, 0, 0, 0};
    r.taux = 2;
    auto p = imprimante();
    QString erreur;
    return Dessiner_Pictogrammes(*p, r, 0, 0, 1, erreur);
}

// The default batch page (27 labels), or one label.
bool lot(bool tous) {
    ReglagesLot r;
    if (!tous) r.gauche = r.droite = 85;  // one label across
    if (!tous) r.haut = r.bas = 138;      // one down
    auto p = imprimante();
    return Dessiner_Lot(*p, r, 0, 0, 1);
}

void BM_Planche90Pictogrammes(benchmark::State& state) {
    for (auto _ : state) pictogrammes(true);
}
BENCHMARK(BM_Planche90Pictogrammes)->Unit(benchmark::kMillisecond);
void BM_UnPictogramme(benchmark::State& state) {
    for (auto _ : state) pictogrammes(false);
}
BENCHMARK(BM_UnPictogramme)->Unit(benchmark::kMillisecond);
void BM_Lot27(benchmark::State& state) {
    for (auto _ : state) lot(true);
}
BENCHMARK(BM_Lot27)->Unit(benchmark::kMillisecond);
void BM_UneEtiquetteLot(benchmark::State& state) {
    for (auto _ : state) lot(false);
}
BENCHMARK(BM_UneEtiquetteLot)->Unit(benchmark::kMillisecond);

// The fastest of several alternating runs of a whole sheet and of a single item; the ratio
// per item.
void ratio(const char* nom, const std::function<bool(bool)>& imprimer, int items) {
    if (!imprimer(true) || !imprimer(false)) {
        std::printf("%s: could not be printed\n", nom);
        return;
    }
    qint64 tout = std::numeric_limits<qint64>::max(), un = tout;
    for (int k = 0; k < 9; ++k) {
        QElapsedTimer t;
        t.start();
        imprimer(true);
        tout = std::min(tout, t.nsecsElapsed());
        t.restart();
        imprimer(false);
        un = std::min(un, t.nsecsElapsed());
    }
    std::printf("%s : par element / un seul element : %.2f (objectif <= 1.5)\n", nom, double(tout) / items / double(un));
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dossier;
    g_dossier = &dossier;
    return banc::executer(argc, argv, preparer, [] {
        ratio("planche de 90 pictogrammes", pictogrammes, 90);
        ratio("page de 27 etiquettes a increment", lot, 27);
    });
}
