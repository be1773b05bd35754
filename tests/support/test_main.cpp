// Test main: one QApplication on the offscreen platform for the whole executable (the
// desktop tests: on the display their script gives).
#include "platform/Apparence.h"
#include "platform/SaisieStockable.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The desktop tests run on a virtual display with a window manager, which their script
    // starts and names (scripts/avec-gestionnaire-fenetres.sh); every other test offscreen.
    if (qEnvironmentVariableIsEmpty("KORDAVIN_TEST_BUREAU")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    // As the program does at its start: what the user pastes into a box holds only what can be stored.
    Garder_Saisie_Stockable();
    // And every window keeps the room of the band of a word, as in the program.
    Garder_Place_Des_Avis();
    Installer_Apparence();
    Suivre_La_Frappe();
    return RUN_ALL_TESTS();
}
