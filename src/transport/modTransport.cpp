// The module procedures of the three tables: one body each, on the open window of the table.
#include "transport/modTransport.h"
#include "transport/frmTransport.h"

#include "platform/dialogues.h"

#include <QObject>
#include <QVariant>

namespace {

// Binds each table's procedures to one shared body by passing a fixed mode; the body looks up that
// mode's open window at every call and hands the work to its method. With no window open, loading,
// sorting and replacing do nothing, a deletion answers vbNo and a save returns false. The last two
// functions report table damage, keeping what was already told on the reader object itself.
void charger(ModeTransport m) {
    if (frmTransport* f = frmTransport::ouverte(m)) f->Charger();
}
void trier(ModeTransport m) {
    if (frmTransport* f = frmTransport::ouverte(m)) f->Trier();
}
void supprimer(ModeTransport m, int& reponse) {
    frmTransport* f = frmTransport::ouverte(m);
    reponse = f ? f->Supprimer() : vbNo;
}
void remplacer(ModeTransport m) {
    if (frmTransport* f = frmTransport::ouverte(m)) f->Remplacer();
}
// The caller's texts become the window's record before the save and are copied back after it, even
// when it returns false. Without a window they stay untouched.
bool enregistrer(ModeTransport m, std::array<QString, kChampsTransport>& anciennes) {
    frmTransport* f = frmTransport::ouverte(m);
    if (!f) return false;
    // The caller may pass the window's own record, which then needs no copying.
    if (&anciennes != &f->Anciennes_Valeurs) f->Anciennes_Valeurs = anciennes;
    const bool ok = f->Enregistrer();
    anciennes = f->Anciennes_Valeurs;
    return ok;
}

}  // namespace

void ChargerADR() { charger(ModeTransport::Route); }
void TrierADR() { trier(ModeTransport::Route); }
void SupprimerADR(int& reponse) { supprimer(ModeTransport::Route, reponse); }
void RemplacerADR() { remplacer(ModeTransport::Route); }
bool EnregistrerADR(ValeursChamps& a) { return enregistrer(ModeTransport::Route, a); }

void ChargerIMDG() { charger(ModeTransport::Mer); }
void TrierIMDG() { trier(ModeTransport::Mer); }
void SupprimerIMDG(int& reponse) { supprimer(ModeTransport::Mer, reponse); }
void RemplacerIMDG() { remplacer(ModeTransport::Mer); }
bool EnregistrerIMDG(ValeursChamps& a) { return enregistrer(ModeTransport::Mer, a); }

void ChargerIATA() { charger(ModeTransport::Air); }
void TrierIATA() { trier(ModeTransport::Air); }
void SupprimerIATA(int& reponse) { supprimer(ModeTransport::Air, reponse); }
void RemplacerIATA() { remplacer(ModeTransport::Air); }
bool EnregistrerIATA(ValeursChamps& a) { return enregistrer(ModeTransport::Air, a); }

namespace {
const char* const kTablesSignalees = "kordavin_tables_signalees";
}

// A reader that has told nothing has no such property: the invalid QVariant gives an empty list,
// hence false. A null reader also gives false, so without one the message is shown at every call.
bool Degats_Transport_Signales(ModeTransport mode, const QObject* lecteur) {
    return lecteur && lecteur->property(kTablesSignalees).toStringList().contains(Description_Table(mode).fichier);
}

void Signaler_Degats_Transport(ModeTransport mode, const QString& message, QObject* lecteur) {
    if (message.isEmpty() || Degats_Transport_Signales(mode, lecteur)) return;
    // Recorded before the box is shown, so a call made while it is open finds the file already
    // told.
    if (lecteur) lecteur->setProperty(kTablesSignalees, lecteur->property(kTablesSignalees).toStringList() << Description_Table(mode).fichier);
    MsgBox(message, vbExclamation, kTitreTableEndommagee);
}
