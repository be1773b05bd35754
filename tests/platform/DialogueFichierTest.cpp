// The program's own open and save dialogs (Qt's, not the tests' scripted seam): a proposed
// name is selected in the start folder.
#include "KordavinTest.h"

#include "platform/dialogues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <memory>

class DialogueFichier : public KordavinTest {};

TEST_F(DialogueFichier, TheProposedNameIsSelectedInTheStartFolder) {
    const QString dossier = chemin(QStringLiteral("FDS/"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    {
        QFile f(dossier + QStringLiteral("Fiche.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.3\n");
    }
    std::unique_ptr<FournisseurDialogues> scripts = InstallerDialogues(nullptr);
    DemandeFichier d;
    d.titre = QStringLiteral("Ouvrir une FDS existante");
    d.filtre = QStringLiteral("Fichiers PDF (*.pdf)");
    d.dossier = dossier;
    d.nomPropose = QStringLiteral("Fiche.pdf");
    for (const bool ouvrir : {true, false}) {
        SCOPED_TRACE(ouvrir ? "open" : "save");
        QStringList choisis;
        QString nomSaisi;
        bool vu = false;
        // Looks at the dialog once it is shown, then accepts what it proposes.
        std::function<void()> regarder = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* fd = qobject_cast<QFileDialog*>(w);
                if (!fd || !fd->isVisible()) continue;
                vu = true;
                choisis = fd->selectedFiles();
                if (auto* nom = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nomSaisi = nom->text();
                QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
                return;
            }
            QTimer::singleShot(20, regarder);
        };
        QTimer::singleShot(0, regarder);
        const QString choisi = ouvrir ? Dialogues().ouvrirFichier(d) : Dialogues().enregistrerFichier(d);
        ASSERT_TRUE(vu);
        EXPECT_EQ(choisis, QStringList{dossier + QStringLiteral("Fiche.pdf")});
        EXPECT_EQ(nomSaisi, QStringLiteral("Fiche.pdf"));
        EXPECT_EQ(choisi, dossier + QStringLiteral("Fiche.pdf"));
    }
    InstallerDialogues(std::move(scripts));
}

// A message shown while a window that stays on top is open (the splash window of the start-up)
// comes above it: it stood behind the splash, and the program looked hung.
TEST_F(DialogueFichier, AMessageComesAboveAWindowThatStaysOnTop) {
    std::unique_ptr<FournisseurDialogues> scripts = InstallerDialogues(nullptr);
    for (const bool dessus : {true, false}) {
        SCOPED_TRACE(dessus ? "a window on top" : "none");
        QWidget fenetre(nullptr, dessus ? Qt::SplashScreen | Qt::WindowStaysOnTopHint : Qt::Window);
        fenetre.show();
        bool vu = false, auDessus = false;
        std::function<void()> regarder = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                vu = true;
                auDessus = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
                return;
            }
            QTimer::singleShot(20, regarder);
        };
        QTimer::singleShot(0, regarder);
        MsgBox(QStringLiteral("Message"), vbExclamation, QStringLiteral("Kordavin - Réglages"));
        ASSERT_TRUE(vu);
        EXPECT_EQ(auDessus, dessus);
    }
    InstallerDialogues(std::move(scripts));
}
