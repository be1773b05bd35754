// Cost of publishing a 20-page data sheet with Creer_FDS against writing the same bytes with
// QFile, printed as the counter ratio_QFile (both measured in the same run).
#include "document/Etat.h"
#include "platform/dossiers.h"
#include "sds_document/ControlesFDS.h"
#include "sds_document/modCreateFDS.h"

#include "principal_qt.h"
#include "texte_banc.h"

#include <QTemporaryDir>

namespace {


// A sheet of twenty pages: every free text of sections 4 to 13 filled, 20 components.
ControlesFDS fiche() {
    ControlesFDS c;
    c.setTexte(QStringLiteral("txtSec3(0)"), QStringLiteral("Acide acétique"));
    c.setTexte(QStringLiteral("txtName(0)"), QStringLiteral("Acide acétique"));
    // Indexed by section number: entries 0 to 3 only pad the array, and section 9 has no field, so
    // the inner loop skips it. Sections 4 to 13 add up to 76 texts.
    const int tailles[] = {0, 0, 0, 0, 16, 6, 7, 8, 11, 0, 6, 12, 6, 4};
    int n = 0;
    for (int s = 4; s <= 13; ++s)
        for (int i = 0; i < tailles[s]; ++i) {
            c.setLegende(ControlesFDS::Nom(QStringLiteral("cmdSec%1").arg(s), i), QStringLiteral("Rubrique %1-%2").arg(s).arg(i));
            // The counter runs on across sections, from 1 to 76, so no two fields ask for the same
            // paragraph.
            c.setTexte(ControlesFDS::Nom(QStringLiteral("txtSec%1").arg(s), i), Paragraphe_Banc(++n, 2100));
        }
    for (int r = 0; r < 20; ++r) {
        c.setCellule(QStringLiteral("fgdComposants"), r, 2, QStringLiteral("Composant numéro %1").arg(r));
        c.setCellule(QStringLiteral("fgdComposants"), r, 3, QStringLiteral("100-00-%1").arg(r));
        c.setCellule(QStringLiteral("fgdComposants"), r, 9, QStringLiteral("Flam. Liq. 2 ; Acute Tox. 3 ; STOT SE 1"));
        for (int k = 10; k <= 12; ++k) c.setCellule(QStringLiteral("fgdComposants"), r, k, QStringLiteral("q"));
    }
    return c;
}

void BM_Creer_FDS(benchmark::State& state) {
    // These globals are pointed into the benchmark's folder before anything is published. Folder
    // paths keep their trailing slash because names are appended to them directly, as for
    // reglages.ini.
    Chemin_Stockage = Dossier_Banc().path() + QStringLiteral("/");
    Chemin_FDS = Chemin_Stockage + QStringLiteral("FDS/");
    Chemin_Donnees = Chemin_Stockage;
    Fichier_INI = Chemin_Stockage + QStringLiteral("reglages.ini");
    Fichier_Etiquette = QStringLiteral("banc.sgh");
    const ControlesFDS c = fiche();
    OptionsFDS o;
    o.aujourdhui = QDate(2026, 3, 14);
    o.dateCreation = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    // The sheet and its options are built once, outside the measured lambda; a false return from
    // Creer_FDS marks the run as an error.
    const QByteArray octets = Mesurer_Contre_QFile(state, "Creer_FDS/same_bytes_written", Fichier_PDF_Etiquette(), [&] {
        if (!Creer_FDS(c, o)) state.SkipWithError("publication failed");
    }, "under 5");
    // The line ending is part of each pattern so that the page tree's "/Type /Pages" is not
    // counted as a page.
    state.counters["pages"] = static_cast<double>(octets.count("/Type /Page\n") + octets.count("/Type /Page\r\n"));
}

}  // namespace

BENCHMARK(BM_Creer_FDS)->Unit(benchmark::kMillisecond);

KORDAVIN_BENCHMARK_MAIN()
