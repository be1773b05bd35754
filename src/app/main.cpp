// Entry point: starts the application and shows the main window. Any error that escapes the
// program's own handlers is shown once through the dialog seam.
#include "platform/ErreurVB.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    try {
        QMainWindow fenetre;
        fenetre.setWindowTitle(QStringLiteral("Kordavin"));
        fenetre.resize(900, 650);
        fenetre.show();
        return app.exec();
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur n°%1 (%2)").arg(e.Number()).arg(e.Description()), vbCritical,
               QStringLiteral("Kordavin - Erreur"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical, QStringLiteral("Kordavin - Erreur"));
    }
    return 1;
}
