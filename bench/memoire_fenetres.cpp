// The memory the program holds after a large table window closes: the road transport window
// opened from the main window's menu on a generated table of 20,000 entries, a global replace
// over every entry, then closed, five times over. The resident memory (VmRSS, /proc/self/statm)
// is printed before the first opening, while the window is open (right after the replace, and
// once the program has given the memory back, the user idle), and after each closing, once
// the frees handed to worker threads have ended. Memory is no time: the figures do not depend on
// how busy the machine is. Aim: after the fifth closing, within 20 % of the first closing; and
// what the program still holds then beyond what it held before the first opening.
#include "fenetre_principale.h"
#include "table_transport_banc.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/GrilleTable.h"
#include "platform/memoire.h"
#include "transport/frmTransport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <vector>

namespace {

double mo(long long octets) { return double(octets) / (1024.0 * 1024.0); }

// The most the process has held resident since it started (VmHWM of /proc/self/status).
long long pointe() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Once the frees on worker threads have ended (the last gives the memory back).
long long residente() {
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    return Memoire_Residente();
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir donnees;
    std::vector<long long> apres;
    long long avant = 0, ouverte = 0, auRepos = 0;
    const int code = banc::executer(argc, argv, [&](frmKordavin* principale) {
        Chemin_Donnees = donnees.path() + QLatin1Char('/');
        QFile f(Chemin_Donnees + QStringLiteral("ADR.clp"));
        f.open(QIODevice::WriteOnly);
        f.write(Table_Transport_Banc());
        f.close();
        // The window, once open: "SP9" added to column 6 of every entry (then taken away at the
        // next opening), the resident memory read, the window closed.
        int n = 0;
        const ExecuteurModal ancien = InstallerExecuteurModal([&](QDialog& d) {
            auto& t = static_cast<frmTransport&>(d);
            d.show();
            QCoreApplication::processEvents();
            t.cboColRempl[0]->setCurrentIndex(t.cboColRempl[0]->findText(QStringLiteral("6")));
            t.cboActionRempl->setCurrentIndex(n % 2 ? 2 : 0);
            (n % 2 ? t.txtOldCode : t.txtNewCode)->setText(QStringLiteral("SP9"));
            t.Remplacer();
            if (t.fgd->Rows() != kEntreesBanc + 1) std::fprintf(stderr, "the table did not load whole\n");
            ouverte = std::max(ouverte, residente());
            // The user idle after the replace: the memory given back, the window still open.
            const unsigned long long rendue = Memoire_Rendue_Fois();
            QElapsedTimer attente;
            attente.start();
            while (Memoire_Rendue_Fois() == rendue && attente.elapsed() < 120000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(10);
            }
            auRepos = std::max(auRepos, residente());
            ++n;
            d.close();
            return 0;
        });
        avant = residente();
        for (int i = 0; i < 5; ++i) {
            principale->Mnu_ADR_Click();
            apres.push_back(residente());
        }
        InstallerExecuteurModal(ancien);
    });
    if (code != 0 || apres.size() != 5) return 1;
    std::printf("\nResident memory, road transport window of %d entries opened (with a global replace) and closed five times:\n",
                kEntreesBanc);
    std::printf("  before the first opening     %8.1f MB\n", mo(avant));
    std::printf("  window open, replace just ended (largest)  %8.1f MB\n", mo(ouverte));
    std::printf("  window open, the user idle %d s after it (largest)  %8.1f MB\n", kReposAvantRendre / 1000, mo(auRepos));
    std::printf("  peak (during loads, replaces) %7.1f MB\n", mo(pointe()));
    for (size_t i = 0; i < apres.size(); ++i)
        std::printf("  after closing %zu              %8.1f MB  (%+.1f %% of the first closing)\n", i + 1, mo(apres[i]),
                    100.0 * double(apres[i] - apres[0]) / double(apres[0]));
    std::printf("  held after the fifth closing beyond the memory before the first opening: %+.1f MB\n",
                mo(apres[4] - avant));
    const bool tenu = double(apres[4]) <= 1.2 * double(apres[0]);
    std::printf("  aim: after the fifth closing within 20 %% of the first: %s\n", tenu ? "held" : "NOT HELD");
    return 0;
}
