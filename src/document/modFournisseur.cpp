#include "document/modFournisseur.h"

#include "document/Etat.h"
#include "main_window/frmKordavin.h"
#include "platform/ini.h"

#include <QListWidget>

void Liste_Fournisseurs() {
    QListWidget* liste = frmKordavin::instance()->lsbFournisseur;
    const QSignalBlocker bloque(liste);
    liste->clear();
    for (const QString& nom : IniFile::sections(Chemin_Fournisseur + QStringLiteral("Kordavin_Fournisseur.fbq")))
        liste->addItem(QString(nom).replace(QChar(0x00A0), QLatin1Char(' ')));
    liste->setCurrentRow(-1);
}
