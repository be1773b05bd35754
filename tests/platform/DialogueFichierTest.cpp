// The program's own open and save dialogs (Qt's, not the tests' scripted seam): a proposed
// name is selected in the start folder; a message comes above a window on top; a question's
// buttons answer to their letter.
#include "KordavinTest.h"

#include "platform/dialogues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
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

// The buttons of a question answer to their letter, as a user of the keyboard expects of
// "Oui" and "Non": Alt and the letter (the letter underlined), or the letter alone.
TEST_F(DialogueFichier, AQuestionsButtonsAnswerToTheirLetter) {
    std::unique_ptr<FournisseurDialogues> scripts = InstallerDialogues(nullptr);
    struct Cas {
        int style;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int reponse;
    };
    for (const Cas c : {Cas{vbYesNo, Qt::Key_N, Qt::AltModifier, vbNo}, Cas{vbYesNo, Qt::Key_O, Qt::AltModifier, vbYes},
                        Cas{vbYesNo + 256, Qt::Key_O, Qt::NoModifier, vbYes}, Cas{vbYesNo, Qt::Key_N, Qt::NoModifier, vbNo},
                        Cas{vbYesNoCancel, Qt::Key_N, Qt::AltModifier, vbNo},
                        Cas{vbAbortRetryIgnore, Qt::Key_I, Qt::AltModifier, vbIgnore},
                        Cas{vbAbortRetryIgnore, Qt::Key_A, Qt::AltModifier, vbAbort},
                        Cas{vbRetryCancel, Qt::Key_R, Qt::AltModifier, vbRetry}}) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.touche));
        bool vu = false, clique = false;
        std::function<void()> regarder = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                vu = true;
                QObject::connect(box, &QMessageBox::buttonClicked, box, [&] { clique = true; });
                QApplication::setActiveWindow(box);
                QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : box;
                QTest::keyClick(cible, c.touche, c.modificateurs);
                // A key the box did not take leaves it open: closed so that the test goes on.
                // (A button's shortcut clicks it after a short flash; the box goes with it.)
                QTimer::singleShot(5000, box, [box] { box->reject(); });
                return;
            }
            QTimer::singleShot(20, regarder);
        };
        QTimer::singleShot(0, regarder);
        const int r = MsgBox(QStringLiteral("Question ?"), c.style + vbQuestion, QStringLiteral("Kordavin"));
        ASSERT_TRUE(vu);
        EXPECT_TRUE(clique);
        EXPECT_EQ(r, c.reponse);
    }
    InstallerDialogues(std::move(scripts));
}
