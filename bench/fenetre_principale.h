#pragma once
// The main window of a benchmark program, opened as the program opens it (no label file),
// offscreen, in a home folder of its own, every message answered with its default button.

#include "entrelace.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace banc {

// Answers every message with its default button; shows nothing.
class DialoguesMuets : public FournisseurDialogues {
public:
    int message(const QString&, int style, const QString&) override {
        const int boutons = style & 7;
        return boutons == vbYesNo || boutons == vbYesNoCancel ? vbNo : vbOK;
    }
    QString saisie(const QString&, const QString&, const QString&) override { return QString(); }
    QString ouvrirFichier(const DemandeFichier&) override { return QString(); }
    QString enregistrerFichier(const DemandeFichier&) override { return QString(); }
    QString choisirDossier(const QString&, const QString&) override { return QString(); }
    bool choisirCouleur(QColor&, const QList<QColor>&) override { return false; }
    bool choisirPolice(QFont&) override { return false; }
};

// Mean time of one QFile::readAll of a file, in nanoseconds (the unit of the ratios).
inline double lireTout(const QString& chemin) {
    QElapsedTimer t;
    const int n = 20;
    t.start();
    for (int i = 0; i < n; ++i) {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    return double(t.nsecsElapsed()) / n;
}

// Opens the main window and its label window, lets `preparer` fill the label, runs the
// benchmarks, then `apres` (before the windows close). Returns the program's exit code.
inline int executer(int argc, char** argv, const std::function<void(frmKordavin*)>& preparer,
                    const std::function<void()>& apres = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (maison.path() + QStringLiteral("/.config")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    InstallerDialogues(std::make_unique<DialoguesMuets>());
    frmKordavin::NomInstance = QStringLiteral("kordavin-bench-") + QString::number(QCoreApplication::applicationPid());
    frmKordavin::ZoneTravail = QRect(0, 0, 1600, 1200);
    frmKordavin* f = frmKordavin::instance();
    if (f->Form_Load(QString()) != IssueDemarrage::Ouverte || !frmEtiquette::estCharge()) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    if (preparer) preparer(f);
    benchmark::RunSpecifiedBenchmarks();
    imprimer_figures();
    if (apres) apres();
    benchmark::Shutdown();
    frmEtiquette::unload();
    frmKordavin::unload();
    return 0;
}

}  // namespace banc
