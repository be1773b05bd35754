// The label file on any bytes, opened through the File menu of the main window as a user
// opens a file: the copy into the working document, the upgrades of older layouts, every
// section and key read into the window (components, classes, statements, barcode, fonts) and
// the label drawn. Whatever the bytes, the opening ends, refused with a message or read with
// defaults for what is damaged (no step of the reading gives up half-way), the file opened is
// left as it was, and the label is ready.
#include "Fuzz.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "main_window/frmKordavin.h"

#include <QCoreApplication>
#include <QFile>

// The main window every input is opened in.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fenetre_Principale_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    frmKordavin* f = Fenetre_Principale_Fuzz();
    // Two names in turn: the label already open is never read again.
    static int numero = 0;
    numero = 1 - numero;
    const QString chemin = env.donnees + QStringLiteral("fuzz%1.sgh").arg(numero);
    const QByteArray octets = Octets(data, size);
    if (!Ecrire_Fichier_Fuzz(chemin, octets)) return 0;
    env.fichiers.push_back(chemin);
    env.textes.clear();
    f->Mnu_Open_Click();
    env.fichiers.clear();
    FUZZ_VERIFIER(Etiquette_Prete, QStringLiteral("label not ready"));
    // A reading step that gave up half-way says "est endommagé : une partie...". A file that
    // holds none of a label's sections is refused whole, which is sound.
    for (const QString& m : env.textes)
        FUZZ_VERIFIER(!m.contains(QStringLiteral("est endommagé :")), m);
    QFile ouvert(chemin);
    FUZZ_VERIFIER(ouvert.open(QIODevice::ReadOnly) && ouvert.readAll() == octets,
                  QStringLiteral("the file opened changed") + Temoin_Fichier_Fuzz(chemin, octets));
    QCoreApplication::sendPostedEvents();
    return 0;
}
