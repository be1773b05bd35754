// The substance window's grid: loading the CLP Annex VI table (4,441 substances) and a
// generated table of 20,000, searching a name that none has and sorting on the CAS column,
// each printed as a ratio to one QFile::readAll of the same file, measured in the same run;
// beside them, the Annex VI rows put into the item grid Grille, which the model grid replaces.
#include "fenetre_principale.h"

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

namespace {

struct Tables {
    QTemporaryDir annexe;      // data folder holding the Annex VI table
    QTemporaryDir generee;     // data folder holding the generated table
    double nsAnnexe = 0;       // one readAll of each file
    double nsGeneree = 0;
};

Tables* g_tables = nullptr;

// Opens the substance window on the table of a data folder (the window reads it once).
frmCAS* ouvrir(const QTemporaryDir& dossier) {
    frmCAS::unload();
    Chemin_Donnees = dossier.path() + QLatin1Char('/');
    Fichier_INI = Chemin_Donnees + QStringLiteral("ConfETQ_banc.ini");
    return frmCAS::instance();
}

// Loads the table of a data folder into the grid again and again.
void charger(benchmark::State& state, const QTemporaryDir& dossier, int lignes, double nsReadAll) {
    frmCAS* f = ouvrir(dossier);
    QElapsedTimer t;
    qint64 total = 0, n = 0;
    for (auto _ : state) {
        t.start();
        Charger_Table_Substances();
        total += t.nsecsElapsed();
        ++n;
    }
    if (f->fgdCAS->Rows() != lignes + 1) state.SkipWithError("the table did not load whole");
    state.counters["ratio_to_readAll"] = double(total) / double(n) / nsReadAll;
}

void BM_ChargerAnnexeVI(benchmark::State& state) { charger(state, g_tables->annexe, 4441, g_tables->nsAnnexe); }
void BM_Charger20000(benchmark::State& state) { charger(state, g_tables->generee, 20000, g_tables->nsGeneree); }

// For comparison: the same Annex VI rows put into the item grid Grille (a QTableWidget).
void BM_RemplirGrilleItemsAnnexeVI(benchmark::State& state) {
    const LectureTable l = Lire_Table(g_tables->annexe.path() + QStringLiteral("/DataSubs.sbs"));
    QElapsedTimer t;
    qint64 total = 0, n = 0;
    for (auto _ : state) {
        t.start();
        Grille g;
        g.setCols(kColonnesGrilleSubstances);
        g.setRows(int(l.contenu.enregistrements.size()) + 1);
        int r = 1;
        for (const EnregistrementSubstance& e : l.contenu.enregistrements) {
            g.setTextMatrix(r, 0, e.nom);
            for (int k = 0; k < kNombreClesTable; ++k) g.setTextMatrix(r, k + 1, e.valeurs[size_t(k)]);
            ++r;
        }
        total += t.nsecsElapsed();
        ++n;
    }
    state.counters["ratio_to_readAll"] = double(total) / double(n) / g_tables->nsAnnexe;
}

void BM_RechercheSansResultat20000(benchmark::State& state) {
    frmCAS* f = ouvrir(g_tables->generee);
    {
        const QSignalBlocker b(f->txtSub);
        f->txtSub->setText(QStringLiteral("aucune substance de ce nom"));
    }
    QElapsedTimer t;
    qint64 total = 0, n = 0;
    for (auto _ : state) {
        int debut = 1;
        t.start();
        Rechercher_Substance(debut);
        total += t.nsecsElapsed();
        ++n;
    }
    state.counters["ratio_to_readAll"] = double(total) / double(n) / g_tables->nsGeneree;
}

void BM_TriCAS20000(benchmark::State& state) {
    frmCAS* f = ouvrir(g_tables->generee);
    QElapsedTimer t;
    qint64 total = 0, n = 0;
    for (auto _ : state) {
        t.start();
        Tri_Simple_1colonne(f->fgdCAS, 1, int(n % 2));
        total += t.nsecsElapsed();
        ++n;
    }
    state.counters["ratio_to_readAll"] = double(total) / double(n) / g_tables->nsGeneree;
}

}  // namespace

BENCHMARK(BM_ChargerAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Charger20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemplirGrilleItemsAnnexeVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheSansResultat20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriCAS20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallerDialogues(std::make_unique<banc::DialoguesMuets>());

    Tables tables;
    g_tables = &tables;
    const QString annexe = QStringLiteral(KORDAVIN_SOURCE_DIR "/../shared/data/DataSubs-annexe6.sbs");
    if (!QFile::copy(annexe, tables.annexe.path() + QStringLiteral("/DataSubs.sbs"))) {
        std::fprintf(stderr, "Annex VI table not found: %s\n", qPrintable(annexe));
        return 1;
    }
    QFile::setPermissions(tables.annexe.path() + QStringLiteral("/DataSubs.sbs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray texte;
    for (int i = 0; i < 20000; ++i) {
        texte += "[substance n" + QByteArray::number(i * 7919 % 20000) + "]\r\nCAS=" + QByteArray::number(50 + (i * 7919) % 999983) + "-" +
                 QByteArray::number(i % 97) + "-" + QByteArray::number(i % 10) + "\r\nCE=603-" + QByteArray::number(i % 1000) +
                 "-00-5\r\nEINECS=200-578-6\r\nFormChim=C2H6O\r\nMasseMol=46,07\r\nDanger=H225 H319\r\nPrudence=P210 P233\r\n"
                 "Picto=SGH2 SGH7\r\nClasseSGH=Flam. Liq. 2; Eye Irrit. 2\r\n";
    }
    QFile g(tables.generee.path() + QStringLiteral("/DataSubs.sbs"));
    g.open(QIODevice::WriteOnly);
    g.write(texte);
    g.close();
    tables.nsAnnexe = banc::lireTout(tables.annexe.path() + QStringLiteral("/DataSubs.sbs"));
    tables.nsGeneree = banc::lireTout(tables.generee.path() + QStringLiteral("/DataSubs.sbs"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    frmCAS::unload();
    return 0;
}
