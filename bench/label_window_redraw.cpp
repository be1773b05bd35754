// One redraw of the label in the floating window after a change in the main window, as the
// user sees it after every keystroke: the controls are read, the label is laid out and
// painted into the window's picture. The label is the dense one of the drawing tests.

#include "document/Etat.h"
#include "fenetre_principale.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

void remplir(frmKordavin* f) {
    Etiquette_Prete = false;
    f->txtFabricant->setPlainText(QStringLiteral("Laboratoires Brelvane"));
    f->txtAdresse->setPlainText(QStringLiteral("12 rue des Essais\n69000 Lyon"));
    f->txtName[0]->setPlainText(QStringLiteral("Solution de méthanol"));
    f->txtName[1]->setPlainText(QStringLiteral("CH3OH en solution"));
    const char* codes[6] = {"sgh2", "sgh6", "sgh5", "sgh8", "sgh7", "sgh9"};
    for (size_t i = 0; i < 6; ++i) Pictogrammes[6 + i] = QLatin1String(codes[i]);
    f->cboWarning->setCurrentIndex(1);
    f->cboLangue[0]->setCurrentIndex(3);  // English
    f->txtData[0]->setText(QStringLiteral("CH4O"));
    f->chkViewHP[2]->setChecked(true);
    f->chkViewHP[3]->setChecked(true);
    const std::pair<int, int> phrases[] = {{7, 11}, {8, 1}, {8, 5}, {8, 13}, {8, 7}, {8, 15}, {8, 25}, {8, 32}, {9, 4},
                                           {10, 2}, {3, 2}, {3, 4}, {3, 14}, {3, 15}, {3, 16}, {3, 17}, {3, 22}, {3, 30},
                                           {4, 1},  {4, 4}, {4, 9}, {4, 30}, {5, 2}, {5, 7}, {6, 0}};
    for (const auto& [l, i] : phrases) f->lstS[size_t(l)]->setSelected(i, true);
    f->chkProtec[0]->setChecked(true);
    f->chkProtec[2]->setChecked(true);
    f->chkProtec[4]->setChecked(true);
    f->txtRef[0]->setText(QStringLiteral("REF-2044"));
    f->txtRef[1]->setText(QStringLiteral("L123"));
    f->chkViewCodBar->setChecked(true);
    f->txtCodBarPDF->setText(QStringLiteral("Solution de methanol - REF-2044 - L123"));
    Etiquette_Prete = true;
}

void BM_RedessinFenetre(benchmark::State& state) {
    frmKordavin* f = frmKordavin::instance();
    RafraichirEtiquette();  // first drawing: widths measured, pictures scaled
    int n = 0;
    for (auto _ : state) {
        // One keystroke in the batch number, then the redraw it asks for.
        f->txtRef[1]->setText(QStringLiteral("L") + QString::number(n++ % 1000));
        RafraichirEtiquette();
    }
}
BENCHMARK(BM_RedessinFenetre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banc::executer(argc, argv, remplir, [] {
        if (qEnvironmentVariableIsSet("KORDAVIN_BENCH_PNG"))
            frmEtiquette::instance()->picEtiq->Picture().save(qEnvironmentVariable("KORDAVIN_BENCH_PNG"));
    });
}
