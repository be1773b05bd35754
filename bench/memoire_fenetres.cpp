// The memory the program holds after a large table window closes: the road transport window
// opened from the main window's menu on a generated table of 20,000 entries, a global replace
// over every entry, then closed, ten times over; then three times on a table of about 50 MB. The
// resident memory (VmRSS, /proc/self/statm) is printed before the first opening, while the
// window is open (right after the replace, and once the program has given the memory back, the
// user idle), and after each closing, once the frees handed to worker threads have ended.
// Memory is no time: the figures do not depend on how busy the machine is. Aim: after the tenth
// closing, within 20 % of the first closing; and what the program still holds then beyond what
// it held before the first opening.
//
// Then the substance window, opened from the main window's menu on a generated table of 20,000
// substances, a name searched in it, then closed, twenty times over: the same figures and check,
// but for what it holds after the last closing: less than a third of what the open window
// added (it held +2.6 MB of 28 to 33 MB; with the large blocks of its load kept at the closing,
// +14.6 MB of 24.4 MB). Each window's figures end with its growth per round: the slope, by least
// squares, of what its closings left.
//
// With --verifier (the CTest entry bench.MemoireRendue of `make test`): the ten openings only,
// without the idle waits, and the program fails unless the closings give back what the open
// window took: after the tenth closing the program holds beyond what it held before the first
// opening less than two thirds of what the open window added to it, and the last five closings
// add less than half of it (the memory levels off rather than growing with each opening). Kept
// memory, as when the windows' closing no longer gives it back, holds about all of it. The
// margins hold on a busy machine: there the worker threads use more arenas of the allocator,
// and twelve runs at a load of 10 on 8 cores held up to 31 % and added up to 17 %.
#include "fenetre_principale.h"
#include "table_substances_banc.h"
#include "table_transport_banc.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/GrilleTable.h"
#include "platform/memoire.h"
#include "substances/frmCAS.h"
#include "transport/frmTransport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstring>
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

// The resident memory around the openings of one window: before the first, the largest while
// open, after each closing.
struct Releves {
    long long avant = 0, ouverte = 0;
    std::vector<long long> apres;
};

// Prints the closings of `r` and what they held; true when the closings gave back what the open
// window took (see the file's head): what it held after the last closing beyond the memory
// before the first opening less than `tiers` thirds of what the open window added, the last
// half of the closings adding less than half of it.
bool imprimer_closings(const Releves& r, int tiers) {
    for (size_t i = 0; i < r.apres.size(); ++i)
        std::printf("  after closing %2zu             %8.1f MB  (%+.1f %% of the first closing)\n", i + 1, mo(r.apres[i]),
                    100.0 * double(r.apres[i] - r.apres[0]) / double(r.apres[0]));
    const size_t moitie = r.apres.size() / 2;
    const long long prise = r.ouverte - r.avant, gardee = r.apres.back() - r.avant, fin = r.apres.back() - r.apres[moitie - 1];
    std::printf("  held after the last closing beyond the memory before the first opening: %+.1f MB"
                " (the open window added %.1f MB)\n", mo(gardee), mo(prise));
    std::printf("  the last %zu closings added %+.1f MB\n", r.apres.size() - moitie, mo(fin));
    // The growth per round: the slope, by least squares, of what each closing left.
    const double n = double(r.apres.size());
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (size_t i = 0; i < r.apres.size(); ++i) {
        const double x = double(i), y = mo(r.apres[i]);
        sx += x, sy += y, sxy += x * y, sxx += x * x;
    }
    if (n > 1) std::printf("  growth per round (slope over the %zu closings): %+.3f MB\n", r.apres.size(), (n * sxy - sx * sy) / (n * sxx - sx * sx));
    const bool rendue = prise > 0 && 3 * gardee < tiers * prise;
    const bool palier = 2 * fin < prise;
    std::printf("  check: what the open window took given back at its closing: %s; the memory levels off: %s\n",
                rendue ? "yes" : "NO", palier ? "yes" : "NO");
    return rendue && palier;
}

}  // namespace

int main(int argc, char** argv) {
    bool verifier = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--verifier") == 0) {
            verifier = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    constexpr int kOuvertures = 10;
    // A table of about 50 MB, opened three times after the ten openings (not in the check).
    constexpr int kEntreesGrande = 250000;
    QTemporaryDir donnees;
    std::vector<long long> apres;
    long long avant = 0, ouverte = 0, auRepos = 0, avantGrande = 0, ouverteGrande = 0;
    std::vector<long long> apresGrande;
    qint64 octetsGrande = 0;
    int entrees = kEntreesBanc;
    constexpr int kSubstances = 20000;
    constexpr int kOuverturesSubstances = 20;
    Releves substances;
    const int code = banc::executer(argc, argv, [&](frmKordavin* principale) {
        Chemin_Donnees = donnees.path() + QLatin1Char('/');
        auto ecrire = [&](int n) {
            QFile f(Chemin_Donnees + QStringLiteral("ADR.clp"));
            f.open(QIODevice::WriteOnly);
            const QByteArray octets = Table_Transport_Banc(n);
            f.write(octets);
            f.close();
            entrees = n;
            return qint64(octets.size());
        };
        ecrire(kEntreesBanc);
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
            if (t.fgd->Rows() != entrees + 1) std::fprintf(stderr, "the table did not load whole\n");
            const long long maintenant = residente();
            if (entrees == kEntreesBanc) ouverte = std::max(ouverte, maintenant);
            else ouverteGrande = maintenant;
            // The user idle after the replace: the memory given back, the window still open.
            if (!verifier) {
                const unsigned long long rendue = Memoire_Rendue_Fois();
                QElapsedTimer attente;
                attente.start();
                while (Memoire_Rendue_Fois() == rendue && attente.elapsed() < 120000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    QThread::msleep(10);
                }
                if (entrees == kEntreesBanc) auRepos = std::max(auRepos, residente());
            }
            ++n;
            d.close();
            return 0;
        });
        avant = residente();
        for (int i = 0; i < kOuvertures; ++i) {
            principale->Mnu_ADR_Click();
            apres.push_back(residente());
        }
        if (!verifier) {
            octetsGrande = ecrire(kEntreesGrande);
            avantGrande = apres.back();  // the file written is no part of it
            for (int i = 0; i < 3; ++i) {
                principale->Mnu_ADR_Click();
                apresGrande.push_back(residente());
            }
        }
        InstallerExecuteurModal(ancien);

        // The substance window: a name typed into "Rechercher" (the searches keep forms of the
        // table's names), the resident memory read, the window closed; each time from the menu.
        QFile t(Chemin_Donnees + QStringLiteral("DataSubs.sbs"));
        t.open(QIODevice::WriteOnly);
        t.write(Table_Substances_Banc(kSubstances));
        t.close();
        Rendre_Memoire_Liberee();   // the file's text written is no part of it
        substances.avant = residente();
        for (int i = 0; i < kOuverturesSubstances; ++i) {
            QTimer::singleShot(0, [&, i] {
                auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
                if (!c) {
                    std::fprintf(stderr, "the substance window did not open\n");
                    return;
                }
                if (c->fgdCAS->Rows() != kSubstances + 1) std::fprintf(stderr, "the substance table did not load whole\n");
                c->txtSub->setText(QStringLiteral("substance n1") + QString::number(i));
                QCoreApplication::processEvents();
                substances.ouverte = std::max(substances.ouverte, residente());
                c->close();
            });
            principale->Mnu_CAS_Click();
            substances.apres.push_back(residente());
        }
    });
    if (code != 0 || apres.size() != size_t(kOuvertures)) return 1;
    std::printf("\nResident memory, road transport window of %d entries opened (with a global replace) and closed %d times:\n",
                kEntreesBanc, kOuvertures);
    std::printf("  before the first opening     %8.1f MB\n", mo(avant));
    std::printf("  window open, replace just ended (largest)  %8.1f MB\n", mo(ouverte));
    if (!verifier) std::printf("  window open, the user idle %d s after it (largest)  %8.1f MB\n", kReposAvantRendre / 1000, mo(auRepos));
    std::printf("  peak (during loads, replaces) %7.1f MB\n", mo(pointe()));
    const bool transportRendue = imprimer_closings(Releves{avant, ouverte, apres}, 2);
    if (!verifier) {
        std::printf("  a table of %.1f MB (%d entries) opened and closed three times: before %.1f MB, open %.1f MB, after",
                    mo(octetsGrande), kEntreesGrande, mo(avantGrande), mo(ouverteGrande));
        for (long long a : apresGrande) std::printf(" %.1f MB (%+.1f)", mo(a), mo(a - avantGrande));
        std::printf("\n");
        const bool tenu = double(apres.back()) <= 1.2 * double(apres[0]);
        std::printf("  aim: after the last closing within 20 %% of the first: %s\n", tenu ? "held" : "NOT HELD");
    }
    if (substances.apres.size() != size_t(kOuverturesSubstances)) return 1;
    std::printf("\nResident memory, substance window of %d substances opened (with a search) and closed %d times:\n", kSubstances,
                kOuverturesSubstances);
    std::printf("  before the first opening     %8.1f MB\n", mo(substances.avant));
    std::printf("  window open, a search made (largest)  %8.1f MB\n", mo(substances.ouverte));
    const bool substancesRendue = imprimer_closings(substances, 1);
    if (!verifier) return 0;
    return transportRendue && substancesRendue ? 0 : 1;
}
