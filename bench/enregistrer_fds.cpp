// One save of a complete safety data sheet (every field filled, 20 recipients): the disk
// writes it makes (IniFile::ecrituresDisque, aim: one per file) and its time as a ratio to the
// writes a save cannot do without, measured side by side round by round: one IniFile write of
// one value into the same working document, and the label file's bytes written the way the
// label file is written (atomically through QSaveFile, synced to the disk) beside it. The
// label file is what the user keeps, so its synced write is part of the floor; a baseline of
// one unsynced write alone would count the disk's sync as the save's own work.
#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "fenetre_principale.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QPlainTextEdit>

namespace {

frmFDS* g_fds = nullptr;

void remplir(frmKordavin* f) {
    f->txtName[0]->setPlainText(QStringLiteral("Solution de méthanol"));
    Fichier_Etiquette = QStringLiteral("Banc.sgh");
    g_fds = new frmFDS;
    g_fds->Form_Load();
    for (int n = 1; n <= 16; ++n)
        for (ZoneTexte* t : g_fds->txtSec(n))
            if (t) t->setText(QStringLiteral("Première ligne du champ %1\r\nDeuxième ligne, un peu plus longue, du même champ").arg(n));
    g_fds->fgdEmail->setRows(20);
    for (int r = 0; r < 20; ++r) {
        g_fds->fgdEmail->setTextMatrix(r, 0, QStringLiteral("Société %1").arg(r));
        g_fds->fgdEmail->setTextMatrix(r, 1, QStringLiteral("contact%1@exemple.fr").arg(r));
        g_fds->fgdEmail->setTextMatrix(r, 2, QStringLiteral("1-0"));
    }
    for (int k = 0; k < 5 && k < g_fds->lstTMP->ListCount(); ++k) g_fds->lstTMP->setSelected(k, true);
    Enregistrer_FDS();
}

void BM_Enregistrer_FDS(benchmark::State& state) {
    int i = 0;
    quint64 ecritures = 0;
    int64_t sauvegardes = 0;
    const QString doc = Chemin_Document_Etiquette();
    banc::Rapports r;
    for (auto _ : state) {
        g_fds->txtSec16[6]->setText(QStringLiteral("Version %1").arg(i));
        const quint64 avant = IniFile::ecrituresDisque();
        banc::tour(state, r, [] { Enregistrer_FDS(); }, [&] {
            // The baseline: one value written into the same working document, then the label
            // file's bytes written atomically and synced, as the save writes them.
            IniFile::ecrire(doc, QStringLiteral("Banc"), QStringLiteral("Valeur"), QString::number(i));
            QFile etiquette(Chemin_Stockage + Fichier_Etiquette);
            const QByteArray octets = etiquette.open(QIODevice::ReadOnly) ? etiquette.readAll() : QByteArray();
            QSaveFile copie(Chemin_Stockage + QStringLiteral("copie-") + Fichier_Etiquette);
            if (octets.isEmpty()) state.SkipWithError("the label file was not written");
            if (!copie.open(QIODevice::WriteOnly) || copie.write(octets) != octets.size() || !copie.commit())
                state.SkipWithError("the baseline's write failed");
        });
        ecritures += IniFile::ecrituresDisque() - avant - 1;
        ++sauvegardes;
        ++i;
    }
    state.counters["ecritures_par_sauvegarde"] = double(ecritures) / double(sauvegardes);
    banc::annoncer(state, "data-sheet save/its writes (label file synced)", r, "under 20");
}
BENCHMARK(BM_Enregistrer_FDS)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banc::executer(argc, argv, remplir, [] {
        delete g_fds;
        g_fds = nullptr;
    });
}
