// Entry point: the main window's start-up is the program's start. Any error that escapes the
// program's own handlers is shown once through the dialog seam.
#include "main_window/frmKordavin.h"
#include "platform/Apparence.h"
#include "platform/ErreurVB.h"
#include "platform/courriel.h"
#include "platform/SaisieStockable.h"
#include "platform/Traductions.h"
#include "platform/dialogues.h"
#include "platform/memoire.h"

#include <QApplication>

// Sets up the process-wide services, then hands the optional file argument to the main window and
// runs the event loop only if that window reports itself open.
int main(int argc, char** argv) {
    Garder_Memoire_Liberee();
    Initialiser_Courriel();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    // Closing or hiding the last window does not end app.exec(); an explicit quit or exit must.
    QApplication::setQuitOnLastWindowClosed(false);
    Charger_Traductions_Qt();
    Garder_Saisie_Stockable();
    Garder_Place_Des_Avis();
    Installer_Apparence();
    Suivre_La_Frappe();
    try {
        const QStringList arguments = QApplication::arguments();
        // Argument 0 is the program itself: "Kordavin a.sgh" gives size 2 and loads a.sgh, while
        // no argument gives an empty name.
        const QString fichier = arguments.size() > 1 ? arguments.at(1) : QString();
        if (frmKordavin::instance()->Form_Load(fichier) != IssueDemarrage::Ouverte) return 0;
        return app.exec();
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur n°%1 (%2)").arg(e.Number()).arg(e.Description()), vbCritical,
               QStringLiteral("Kordavin - Erreur"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical, QStringLiteral("Kordavin - Erreur"));
    }
    // Reached only after a handler has shown its error.
    return 1;
}
