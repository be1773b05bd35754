// The data-sheet section [FDS] of the label document on any bytes, read back by the data-sheet
// editor as it opens from the main window (every free text, section 3's identifiers, the
// section 9 properties and options, the switches, the chosen waste, customs, TMP and ICPE
// codes, the transport positions and the recipient rows "EMail" & r), then saved as the editor
// saves it when it closes. The bytes follow a line "[FDS]" at the end of the working document,
// so that they may also hold the sections the editor reads beside it (components, exposure
// limits). Whatever the bytes, the editor opens and loads every field (no step of the load
// gives up), and each recipient row shown is saved so that it reads back as it was shown.
#include "Fuzz.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/frmFDS.h"

#include <QCoreApplication>

// The main window the editor opens from, with a product name and a label file; then the
// editor opened once on an empty section, so that what its first opening loads once (10 s on
// a busy machine against 5 to 8 s for the next ones) is not counted in the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    frmKordavin* f = Fenetre_Principale_Fuzz();
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétique"));
    Fichier_Etiquette = QStringLiteral("Fiche.sgh");
    LLVMFuzzerTestOneInput(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    frmKordavin* f = Fenetre_Principale_Fuzz();
    const QString doc = Chemin_Document_Etiquette();
    if (!Ecrire_Fichier_Fuzz(doc, QByteArrayLiteral("[Etiquette]\r\nCapacit\xe9=0\r\n[FDS]\r\n") + Octets(data, size))) return 0;
    IniFile::viderCache();
    env.textes.clear();

    bool ouvert = false, complet = false;
    std::vector<QStringList> lignes;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        complet = e.Chargement_Complet;
        // The rows read back: as many as the stored rows "EMail" & 0, 1 ... up to the first empty.
        for (int r = 0; !DonneesFDS::Decoder_Ligne_Email(Lire_FDS(DonneesFDS::Cle_Email(r)), e.fgdEmail->Cols()).isEmpty(); ++r) {
            FUZZ_VERIFIER(r < e.fgdEmail->Rows(), QStringLiteral("row %1 not shown").arg(r));
            QStringList cellules;
            for (int c = 0; c < e.fgdEmail->Cols(); ++c) cellules << e.fgdEmail->TextMatrix(r, c);
            lignes.push_back(cellules);
        }
    };
    f->Mnu_FDS_Click();
    frmFDS::Pilote = nullptr;
    FUZZ_VERIFIER(ouvert, QStringLiteral("the editor did not open"));
    for (const QString& m : env.textes) FUZZ_VERIFIER(!m.contains(QStringLiteral("Write_ChampsFDS")), m);
    FUZZ_VERIFIER(complet, QStringLiteral("the load did not end"));

    // The save of the closing: every row shown is stored as shown.
    IniFile::viderCache();
    for (size_t r = 0; r < lignes.size(); ++r) {
        const QString stocke = LireINI(doc, DonneesFDS::kSection, DonneesFDS::Cle_Email(int(r)));
        const QStringList relue = DonneesFDS::Decoder_Ligne_Email(stocke, int(lignes[r].size()));
        FUZZ_VERIFIER(relue == lignes[r], QStringLiteral("row %1: %2 shown, %3 stored").arg(r).arg(lignes[r].join(u'|'), stocke));
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
