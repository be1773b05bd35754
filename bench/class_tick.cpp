// Ticking a hazard class in the class tree of the main window, as a click does it: every
// ticked class is applied again, the statements it brings are ticked in the lists and kept in
// the working document of the label, and the label is redrawn. The classes are those of
// methanol, ticked one after the other, then unticked in the reverse order.
// Besides the time, each run says what one class tick costs in redraws of the label (each tick
// against a redraw of the label it leaves, timed right after it) and how many files one class
// tick writes.

#include "document/Etat.h"
#include "fenetre_principale.h"
#include "hazard_rules/TreeView_Classes.h"
#include "label_render/RafraichirEtiquette.h"
#include "platform/ini.h"

#include <QPlainTextEdit>
#include <QTreeWidgetItem>

#include <vector>

namespace {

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

void BM_CocheClasse(benchmark::State& state) {
    frmKordavin* f = frmKordavin::instance();
    const std::vector<int> noeuds = noeudsMethanol();
    for (int n : noeuds)
        if (n == 0) {
            state.SkipWithError("a methanol class is missing from the class tree");
            return;
        }
    // Each tick is followed, untimed for the benchmark, by one redraw of the very label the
    // tick leaves; the figure is the median over all ticks of (tick / that redraw).
    banc::Rapports rapports;
    qint64 coches = 0;
    const quint64 ecrituresAvant = IniFile::ecrituresDisque();
    auto cocher = [&](int n, bool coche) {
        const double tick = banc::ns([&] { cliquer(f, n, coche); });
        state.PauseTiming();
        rapports.ajouter(tick, banc::ns([] { RafraichirEtiquette(); }));
        state.ResumeTiming();
        ++coches;
    };
    for (auto _ : state) {
        for (int n : noeuds) cocher(n, true);
        for (auto it = noeuds.rbegin(); it != noeuds.rend(); ++it) cocher(*it, false);
    }
    if (coches == 0) return;
    banc::annoncer(state, "class_tick/redraw", rapports, "under 1.5");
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
