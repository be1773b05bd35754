#include "platform/memoire.h"

#include "platform/GrandsBlocs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <unistd.h>
#endif

namespace {

std::mutex g_verrou;
int g_enCours = 0;          // frees on worker threads not ended yet
bool g_demandee = false;    // a giving back waits for them
std::atomic<unsigned long long> g_rendue{0};
std::atomic<int> g_commandes{0};  // large commands running

void rendre() {
    Rendre_Grands_Blocs();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++g_rendue;
}

// The wait for the program to be idle, on the main thread, made with the application.
QTimer* minuteurRepos() {
    static QPointer<QTimer> t;
    if (!t) {
        t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(kReposAvantRendre);
        QObject::connect(t, &QTimer::timeout, t, [] {
            // A command that started meanwhile ends with a new wait.
            if (g_commandes.load() == 0) Rendre_Memoire_Liberee();
        });
    }
    return t;
}

}  // namespace

void Garder_Memoire_Liberee() {
    Garder_Grands_Blocs();
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

void Rendre_Memoire_Liberee() {
    {
        const std::lock_guard l(g_verrou);
        if (g_enCours > 0) {
            g_demandee = true;
            return;
        }
        g_demandee = false;
    }
    rendre();
}

void Rendre_Memoire_Au_Repos() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        Rendre_Memoire_Liberee();
        return;
    }
    minuteurRepos()->start();
}

unsigned long long Memoire_Rendue_Fois() { return g_rendue.load(); }

MemoireRendueEnFin::MemoireRendueEnFin() { ++g_commandes; }

MemoireRendueEnFin::~MemoireRendueEnFin() {
    --g_commandes;
    Rendre_Memoire_Au_Repos();
}

LiberationEnCours::LiberationEnCours() {
    const std::lock_guard l(g_verrou);
    ++g_enCours;
}

LiberationEnCours::~LiberationEnCours() {
    bool rendreIci = false;
    {
        const std::lock_guard l(g_verrou);
        rendreIci = --g_enCours == 0 && g_demandee;
        if (rendreIci) g_demandee = false;
    }
    if (rendreIci) rendre();
}

long long Memoire_Residente() {
#if defined(__unix__)
    // statm: the program's size, then its resident pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long taille = 0, residentes = 0;
    const bool lu = std::fscanf(f, "%lld %lld", &taille, &residentes) == 2;
    std::fclose(f);
    return lu ? residentes * static_cast<long long>(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}
