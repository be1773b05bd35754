// The substance window's grid: loading the CLP Annex VI table (4,441 substances) and a
// generated table of 20,000, searching a name that none has, sorting on the CAS column and
// looking for names that stand twice, each printed as a ratio to one QFile::readAll of the
// same file, measured side by side round by round; beside them, the Annex VI rows put into
// the window's grid and, for comparison, into the item grid Grille, which the window's grid
// replaced.
#include "fenetre_principale.h"
#include "table_substances_banc.h"

#include "document/Etat.h"
#include "document/Outils_Grille.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/dialogues.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>
#include <functional>

namespace {

struct Tables {
    QTemporaryDir annexe;      // data folder holding the Annex VI table
    QTemporaryDir generee;     // data folder holding the generated table
    QString fichier(const QTemporaryDir& d) const { return d.path() + QStringLiteral("/DataSubs.sbs"); }
};

Tables* g_tables = nullptr;

// Opens the substance window on the table of a data folder (the window reads it once).
frmCAS* ouvrir(const QTemporaryDir& dossier) {
    frmCAS::unload();
    Chemin_Donnees = dossier.path() + QLatin1Char('/');
    Fichier_INI = Chemin_Donnees + QStringLiteral("ConfETQ_banc.ini");
    return frmCAS::instance();
}

// Each round loads the table of a data folder into the window's grid as a user waits for it,
// at the window's opening: the grid without rows, the memory given back to the system
// beforehand (see banc::tourOuverture); then reads the file once with QFile::readAll, right
// after. `aLaSuite`, for comparison: loads one right after another, each reusing the memory
// the ones before it had and dropping the rows of the last one.
void charger(benchmark::State& state, const QTemporaryDir& dossier, int lignes, const std::string& nom, const std::string& but,
             bool aLaSuite = false) {
    frmCAS* f = ouvrir(dossier);
    const QString fichier = g_tables->fichier(dossier);
    banc::Rapports r;
    for (auto _ : state) {
        if (aLaSuite) banc::tourLecture(state, r, [] { Charger_Table_Substances(); }, fichier);
        else banc::tourOuverture(state, r, [f] { Disposer_Grille_Substances(f->fgdCAS); }, [] { Charger_Table_Substances(); }, fichier);
    }
    if (f->fgdCAS->Rows() != lignes + 1) state.SkipWithError("the table did not load whole");
    banc::annoncer(state, nom, r, but);
}

void BM_ChargerAnnexeVI(benchmark::State& state) {
    charger(state, g_tables->annexe, 4441, "substances/readAll, Annex VI (4,441)", "under 15");
}
void BM_ChargerALaSuiteAnnexeVI(benchmark::State& state) {
    charger(state, g_tables->annexe, 4441, "substances in a row/readAll, Annex VI", "", true);
}
void BM_Charger20000(benchmark::State& state) {
    charger(state, g_tables->generee, 20000, "substances/readAll, 20,000 rows", "under 20");
}

// The Annex VI rows put into a grid, the table read once (outside the measure): the grid the
// substance window uses (GrilleTable, a view over a model, filled at once as the window fills
// it), and for comparison the item grid Grille (a QTableWidget, one item per cell), each
// against one readAll of the file.
void remplirGrille(benchmark::State& state, const std::function<void(const ContenuTable&)>& remplir, const std::string& nom,
                   const std::string& but) {
    const QString fichier = g_tables->fichier(g_tables->annexe);
    const LectureTable l = Lire_Table(fichier);
    banc::Rapports r;
    for (auto _ : state) banc::tour(state, r, [&] { remplir(l.contenu); }, [&] { banc::lireUneFois(fichier); });
    banc::annoncer(state, nom, r, but);
}
void BM_RemplirGrilleAnnexeVI(benchmark::State& state) {
    remplirGrille(state, [](const ContenuTable& c) {
        GrilleTable g;
        g.setCols(kColonnesGrilleSubstances);
        g.setFixedRows(1);
        // The rows side by side, as wide as the grid, as the window gives them (its reader's
        // vector of cells, which the grid keeps as it is).
        TextesTable cellules;
        cellules.reserve(c.enregistrements.size() * size_t(kColonnesGrilleSubstances));
        for (const EnregistrementSubstance& e : c.enregistrements) {
            cellules.push_back(e.nom);
            cellules.insert(cellules.end(), e.valeurs.begin(), e.valeurs.end());
            cellules.resize(cellules.size() + size_t(kColonnesGrilleSubstances - 1 - kNombreClesTable));
        }
        g.Remplir(std::move(cellules), kColonnesGrilleSubstances);
        benchmark::DoNotOptimize(g.Rows());
    }, "window grid filled/readAll, Annex VI", "under 30");
}
void BM_RemplirGrilleItemsAnnexeVI(benchmark::State& state) {
    remplirGrille(state, [](const ContenuTable& c) {
        Grille g;
        g.setCols(kColonnesGrilleSubstances);
        g.setRows(int(c.enregistrements.size()) + 1);
        int ligne = 1;
        for (const EnregistrementSubstance& e : c.enregistrements) {
            g.setTextMatrix(ligne, 0, e.nom);
            for (int k = 0; k < kNombreClesTable; ++k) g.setTextMatrix(ligne, k + 1, e.valeurs[size_t(k)]);
            ++ligne;
        }
        benchmark::DoNotOptimize(g.Rows());
    }, "item grid filled/readAll, Annex VI", "");
}

void BM_RechercheSansResultat20000(benchmark::State& state) {
    frmCAS* f = ouvrir(g_tables->generee);
    {
        const QSignalBlocker b(f->txtSub);
        f->txtSub->setText(QStringLiteral("aucune substance de ce nom"));
    }
    const QString fichier = g_tables->fichier(g_tables->generee);
    banc::Rapports r;
    for (auto _ : state)
        banc::tour(state, r, [] {
            int debut = 1;
            Rechercher_Substance(debut);
        }, [&] { banc::lireUneFois(fichier); });
    banc::annoncer(state, "search, no result/readAll, 20,000 rows", r);
}

void BM_TriCAS20000(benchmark::State& state) {
    frmCAS* f = ouvrir(g_tables->generee);
    const QString fichier = g_tables->fichier(g_tables->generee);
    banc::Rapports r;
    int n = 0;
    for (auto _ : state) banc::tour(state, r, [&] { Tri_Simple_1colonne(f->fgdCAS, 1, n++ % 2); }, [&] { banc::lireUneFois(fichier); });
    banc::annoncer(state, "sort on CAS/readAll, 20,000 rows", r);
}

// The check of the window's opening for names that stand twice: one pass over the rows, a
// small part of the load it follows (aim: half the load's own aim).
void BM_NomsEnDouble20000(benchmark::State& state) {
    ouvrir(g_tables->generee);
    const QString fichier = g_tables->fichier(g_tables->generee);
    banc::Rapports r;
    for (auto _ : state) banc::tour(state, r, [] { Signaler_Noms_En_Double(); }, [&] { banc::lireUneFois(fichier); });
    banc::annoncer(state, "names twice/readAll, 20,000 rows", r, "under 10");
}

}  // namespace

BENCHMARK(BM_ChargerAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargerALaSuiteAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Charger20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplirGrilleAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplirGrilleItemsAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheSansResultat20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriCAS20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NomsEnDouble20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallerDialogues(std::make_unique<banc::DialoguesMuets>());

    Tables tables;
    g_tables = &tables;
    // The Annex VI table of the test fixtures (4,441 substances).
    const QString annexe = QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/fixtures/annexe6/DataSubs-annexe6.sbs");
    if (!QFile::copy(annexe, tables.annexe.path() + QStringLiteral("/DataSubs.sbs"))) {
        std::fprintf(stderr, "Annex VI table not found: %s\n", qPrintable(annexe));
        return 1;
    }
    const QString annexe6 = tables.annexe.path() + QStringLiteral("/DataSubs.sbs");
    QFile::setPermissions(annexe6, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray texte = Table_Substances_Banc(20000);
    QFile g(tables.generee.path() + QStringLiteral("/DataSubs.sbs"));
    g.open(QIODevice::WriteOnly);
    g.write(texte);
    g.close();

    // The substance window's first opening on the Annex VI table, as a user opens it: the window
    // made (it loads the table) and shown, its first paint done; then a second opening. Each
    // against one readAll of the file right after (in memory the process holds, see
    // banc::nsLecture).
    // Beside the time on the clock: the processor time the program used meanwhile (the rest is
    // waiting: for a processor on a busy machine, or for the disk), and the page faults (those
    // that read the disk apart: the program's libraries and fonts not yet in the system's cache).
    for (const char* nom : {"substance window opened/readAll, Annex VI, first", "substance window opened/readAll, Annex VI, second"}) {
        rusage avant{}, apres{};
        getrusage(RUSAGE_SELF, &avant);
        const double nsOuverture = banc::ns([] {
            frmCAS* f = ouvrir(g_tables->annexe);
            f->show();
            QCoreApplication::processEvents();
        });
        getrusage(RUSAGE_SELF, &apres);
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        const double processeur = ms(apres.ru_utime) - ms(avant.ru_utime) + ms(apres.ru_stime) - ms(avant.ru_stime);
        banc::noter_une_fois(nom, nsOuverture, banc::nsLecture(annexe6));
        std::printf("%s: %.0f ms on the clock, %.0f ms of processor (all threads), %ld page faults, %ld of them reading the disk\n",
                    nom, nsOuverture / 1e6, processeur, apres.ru_minflt - avant.ru_minflt + apres.ru_majflt - avant.ru_majflt,
                    apres.ru_majflt - avant.ru_majflt);
        frmCAS::instance()->hide();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    banc::imprimer_figures();
    benchmark::Shutdown();
    frmCAS::unload();
    return 0;
}
