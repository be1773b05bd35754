// The road transport window over a generated table of 20,000 entries: loading it into the
// grid (as at the window's opening, and for comparison loads one after another), sorting by
// UN number and by a text column (each a ratio to one QFile::readAll of the file), and one
// save, one deletion and one global replace over every entry (each a ratio to one plain write
// of the file, with the number of disk writes the command made); each ratio measured side by
// side, round by round.
#include "fenetre_principale.h"
#include "table_transport_banc.h"

#include "document/Etat.h"
#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "transport/frmTransport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr int kEntrees = kEntreesBanc;

struct Banc {
    QTemporaryDir dossier;
    QString fichier;
    QByteArray octets;
    frmADR* fenetre = nullptr;
};
Banc* g = nullptr;

// Every question answered Yes: the deletion goes ahead.
class DialoguesOui : public banc::DialoguesMuets {
public:
    int message(const QString&, int style, const QString&) override {
        const int boutons = style & 7;
        return boutons == vbYesNo || boutons == vbYesNoCancel ? vbYes : vbOK;
    }
};

// The baselines: one QFile::readAll of the table, one plain write of its bytes.
void lire() { banc::lireUneFois(g->fichier); }
void ecrireCopie() {
    QFile f(Chemin_Donnees + QStringLiteral("copie.clp"));
    f.open(QIODevice::WriteOnly);
    f.write(g->octets);
}

// The load as a user waits for it, at the window's opening: the grid without rows, the memory
// given back to the system beforehand (see banc::tourOuverture).
void BM_Charger20000(benchmark::State& state) {
    banc::Rapports r;
    for (auto _ : state) banc::tourOuverture(state, r, [] { g->fenetre->fgd->setRows(1); }, [] { g->fenetre->Charger(); }, g->fichier);
    if (g->fenetre->fgd->Rows() != kEntrees + 1) state.SkipWithError("the table did not load whole");
    banc::annoncer(state, "transport load/readAll, 20,000", r, "under 30");
}

// For comparison: loads one right after another in the same window (no opening does that),
// each reusing the memory the ones before it had and dropping the rows of the last one.
void BM_ChargerALaSuite20000(benchmark::State& state) {
    banc::Rapports r;
    for (auto _ : state) banc::tourLecture(state, r, [] { g->fenetre->Charger(); }, g->fichier);
    if (g->fenetre->fgd->Rows() != kEntrees + 1) state.SkipWithError("the table did not load whole");
    banc::annoncer(state, "transport loads in a row/readAll, 20,000", r);
}

void trier(benchmark::State& state, int item, const std::string& nom) {
    banc::Rapports r;
    int n = 0;
    for (auto _ : state) {
        {
            const QSignalBlocker b(g->fenetre->cboColSort);
            g->fenetre->cboColSort->setCurrentIndex(n++ % 2 ? 0 : item);
        }
        banc::tour(state, r, [] { g->fenetre->Trier(); }, lire);
    }
    banc::annoncer(state, nom, r);
}
void BM_TriONU20000(benchmark::State& state) { trier(state, 0, "transport sort on UN/readAll"); }
void BM_TriDesignation20000(benchmark::State& state) { trier(state, 1, "transport sort on a text/readAll"); }

// The commands below sort the grid again after writing (the save, and the replace when the
// column is one the sort reads): each starts from the sort on UN numbers, the window's own at
// its opening, whatever sort the benchmark before it left, so that its figure does not depend
// on how many rounds that one ran.
void trierSurONU() {
    {
        const QSignalBlocker b(g->fenetre->cboColSort);
        g->fenetre->cboColSort->setCurrentIndex(0);
    }
    g->fenetre->Trier();
}

void compter(benchmark::State& state, const banc::Rapports& r, const std::string& nom, const std::string& but, qint64 n,
             quint64 ecritures) {
    banc::annoncer(state, nom, r, but);
    if (n > 0) state.counters["disk_writes_per_command"] = double(ecritures) / double(n);
}

void BM_Enregistrer20000(benchmark::State& state) {
    frmADR* f = g->fenetre;
    trierSurONU();
    banc::Rapports r;
    qint64 n = 0;
    quint64 ecritures = 0;
    for (auto _ : state) {
        f->fgd->setRow(kEntrees / 2);
        f->fgd_Click();
        f->setTexte(6, n % 2 ? QStringLiteral("SP1") : QStringLiteral("SP2"));
        const quint64 avant = IniFile::ecrituresDisque();
        banc::tour(state, r, [&] {
            if (!f->Enregistrer()) state.SkipWithError("the save failed");
        }, ecrireCopie);
        ecritures += IniFile::ecrituresDisque() - avant;
        ++n;
    }
    compter(state, r, "transport save/one write", "", n, ecritures);
}

void BM_Supprimer20000(benchmark::State& state) {
    frmADR* f = g->fenetre;
    trierSurONU();
    banc::Rapports r;
    qint64 n = 0;
    quint64 ecritures = 0;
    for (auto _ : state) {
        const int ligneSupprimee = f->fgd->Rows() / 2;
        f->fgd->setRow(ligneSupprimee);
        const std::span<const QString> vue = f->fgd->Ligne(ligneSupprimee);
        const std::vector<QString> ligne(vue.begin(), vue.end());
        const quint64 avant = IniFile::ecrituresDisque();
        banc::tour(state, r, [&] {
            if (f->Supprimer() != vbYes) state.SkipWithError("the deletion failed");
        }, ecrireCopie);
        ecritures += IniFile::ecrituresDisque() - avant;
        ++n;
        // The entry back, in the file and in the grid, outside the measure.
        state.PauseTiming();
        Ecrire_Entree_Transport(ModeTransport::Route, g->fichier, QString(), Nom_Section_Transport(ModeTransport::Route, ligne),
                                std::vector<QString>(ligne.begin() + 1, ligne.begin() + kChampsTransport));
        f->fgd->setRows(f->fgd->Rows() + 1);
        for (int c = 0; c < kChampsTransport; ++c) f->fgd->setTextMatrix(f->fgd->Rows() - 1, c, ligne[size_t(c)]);
        state.ResumeTiming();
    }
    compter(state, r, "transport deletion/one write", "", n, ecritures);
}

void BM_RemplacerTout20000(benchmark::State& state) {
    frmADR* f = g->fenetre;
    trierSurONU();
    f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
    banc::Rapports r;
    qint64 n = 0;
    quint64 ecritures = 0;
    for (auto _ : state) {
        // Adds "SP9" to every entry, then takes it away again.
        f->cboActionRempl->setCurrentIndex(n % 2 ? 2 : 0);
        (n % 2 ? f->txtOldCode : f->txtNewCode)->setText(QStringLiteral("SP9"));
        const quint64 avant = IniFile::ecrituresDisque();
        banc::tour(state, r, [&] { f->Remplacer(); }, ecrireCopie);
        ecritures += IniFile::ecrituresDisque() - avant;
        ++n;
    }
    compter(state, r, "transport global replace/one write", "under 10", n, ecritures);
}

}  // namespace

BENCHMARK(BM_Charger20000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ChargerALaSuite20000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TriONU20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriDesignation20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enregistrer20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Supprimer20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplacerTout20000)->Unit(benchmark::kMillisecond)->Iterations(12);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallerDialogues(std::make_unique<DialoguesOui>());

    Banc banc;
    g = &banc;
    Chemin_Donnees = banc.dossier.path() + QLatin1Char('/');
    banc.fichier = Chemin_Donnees + QStringLiteral("ADR.clp");
    banc.octets = Table_Transport_Banc();
    QFile ecrit(banc.fichier);
    ecrit.open(QIODevice::WriteOnly);
    ecrit.write(banc.octets);
    ecrit.close();

    // The window's first opening loads the table: the program's first load, timed, then one
    // readAll of the file right after (in memory the process holds, see banc::nsLecture).
    std::unique_ptr<frmADR> ouverte;
    const double nsOuverture = banc::ns([&] { ouverte = std::make_unique<frmADR>(); });
    banc::noter_une_fois("transport window opened/readAll, 20,000", nsOuverture, banc::nsLecture(banc.fichier));
    std::printf("transport window's first opening (table of 20,000 loaded): %.0f ms\n", nsOuverture / 1e6);
    frmADR& fenetre = *ouverte;
    banc.fenetre = &fenetre;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    banc::imprimer_figures();
    benchmark::Shutdown();
    return 0;
}
