// A page of 2 x 4 labels printed into a PDF file, against one label printed the same way.
// The labels of a page share their pictures and text measures, so the page should cost far
// less than eight single labels: the ratio printed at the end aims under 10.

#include "fenetre_principale.h"

#include "document/Etat.h"
#include "printing/Draw_on_Printer.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

QTemporaryDir* g_dossier = nullptr;

void remplir(frmKordavin* f) {
    Etiquette_Prete = false;
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    Pictogrammes[6] = QStringLiteral("sgh2");
    Pictogrammes[7] = QStringLiteral("sgh7");
    f->txtName[0]->setPlainText(QStringLiteral("Acétone"));
    Taux_Agrandissement = 0.6f;
}

// Prints one page of nx x ny labels into a PDF file; false when a label could not be drawn.
bool imprimer(int nx, int ny) {
    Nbr_Etq_X = nx;
    Nbr_Etq_Y = ny;
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(g_dossier->path() + QStringLiteral("/page.pdf"));
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    ReglagesPlanche r;
    r.gauche = 58;
    r.haut = 14;
    r.espaceH = r.espaceV = 5;
    return Dessiner_Planche_Etiquettes(p, r, 0, 0, 1);
}

void BM_PageDeHuitEtiquettes(benchmark::State& state) {
    for (auto _ : state) imprimer(2, 4);
}
BENCHMARK(BM_PageDeHuitEtiquettes)->Unit(benchmark::kMillisecond);

void BM_UneEtiquette(benchmark::State& state) {
    for (auto _ : state) imprimer(1, 1);
}
BENCHMARK(BM_UneEtiquette)->Unit(benchmark::kMillisecond);

// The two measured side by side, alternating, for the ratio.
void ratio() {
    if (!imprimer(2, 4) || !imprimer(1, 1)) {
        std::printf("the labels could not be printed\n");
        return;
    }
    // The fastest of several runs of each, measured alternately: the machine's other work
    // weighs least on it.
    qint64 page = std::numeric_limits<qint64>::max(), une = page;
    for (int k = 0; k < 15; ++k) {
        QElapsedTimer t;
        t.start();
        imprimer(2, 4);
        page = std::min(page, t.nsecsElapsed());
        t.restart();
        imprimer(1, 1);
        une = std::min(une, t.nsecsElapsed());
    }
    std::printf("ratio page de 2 x 4 etiquettes / une etiquette : %.2f (objectif < 10)\n", double(page) / double(une));
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dossier;
    g_dossier = &dossier;
    return banc::executer(argc, argv, remplir, ratio);
}
