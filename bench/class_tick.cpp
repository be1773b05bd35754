// Ticking a hazard class in the class tree of the main window, as a click does it: every
// ticked class is applied again, the statements it brings are ticked in the lists and kept in
// the working document of the label, and the label is redrawn. The classes are those of
// methanol, ticked one after the other, then unticked in the reverse order.
// Besides the time, each run says what one class tick costs in redraws of the label (one
// redraw of the fully ticked label, timed in the same program, so that the figure does not
// depend on the machine) and how many files one class tick writes.

#include "document/Etat.h"
#include "fenetre_principale.h"
#include "hazard_rules/TreeView_Classes.h"
#include "label_render/RafraichirEtiquette.h"
#include "platform/ini.h"

#include <QPlainTextEdit>
#include <QTreeWidgetItem>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

const char* const kClassesMethanol[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)",
                                        "Acute Tox. 3 (Inhalation)", "STOT SE 1"};

std::vector<int> noeudsMethanol() {
    std::vector<int> n;
    for (const char* code : kClassesMethanol) n.push_back(Numero_Noeud_Classe(QLatin1String(code)));
    return n;
}

// A click on the node's box: the tree raises NodeCheck, the main window handles it.
void cliquer(frmKordavin* f, int noeud, bool coche) {
    f->tvwClasses->Node(noeud)->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
}

double secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

double mediane(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_CocheClasse(benchmark::State& state) {
    frmKordavin* f = frmKordavin::instance();
    const std::vector<int> noeuds = noeudsMethanol();
    for (int n : noeuds)
        if (n == 0) {
            state.SkipWithError("a methanol class is missing from the class tree");
            return;
        }
    // Each round ticks the classes one by one and unticks them in the reverse order; in
    // between, untimed, the fully ticked label is redrawn once as the reference. The ratio
    // of a round (mean tick / that redraw) is taken as the median over the rounds, which
    // keeps the figure steady on a busy machine.
    std::vector<double> rapports;
    qint64 coches = 0;
    const quint64 ecrituresAvant = IniFile::ecrituresDisque();
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        for (int n : noeuds) cliquer(f, n, true);
        const auto t1 = Horloge::now();
        state.PauseTiming();
        RafraichirEtiquette();
        const auto t2 = Horloge::now();
        state.ResumeTiming();
        const auto t3 = Horloge::now();
        for (auto it = noeuds.rbegin(); it != noeuds.rend(); ++it) cliquer(f, *it, false);
        const auto t4 = Horloge::now();
        const double tick = (secondes(t1 - t0) + secondes(t4 - t3)) / double(2 * noeuds.size());
        rapports.push_back(tick / secondes(t2 - t1));
        coches += qint64(2 * noeuds.size());
    }
    if (coches == 0) return;
    state.counters["redraws_per_tick"] = mediane(rapports);
    state.counters["writes_per_tick"] = double(IniFile::ecrituresDisque() - ecrituresAvant) / double(coches);
    state.SetItemsProcessed(coches);
}
BENCHMARK(BM_CocheClasse)->Unit(benchmark::kMillisecond);

void remplir(frmKordavin* f) {
    Etiquette_Prete = false;
    f->txtFabricant->setPlainText(QStringLiteral("Laboratoires Brelvane"));
    f->txtAdresse->setPlainText(QStringLiteral("12 rue des Essais\n69000 Lyon"));
    f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
    Etiquette_Prete = true;
}

}  // namespace

int main(int argc, char** argv) { return banc::executer(argc, argv, remplir); }
