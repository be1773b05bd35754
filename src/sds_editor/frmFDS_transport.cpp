// Section 14 of the editor: the UN numbers of road, sea and air, the entries of each transport
// table for its number, the fields and label pictures of the chosen entries; and the command
// that opens an existing data sheet.
#include "sds_editor/frmFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "platform/ControlesVB.h"
#include "platform/dialogues.h"
#include "sds_document/Picto_TMD.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/TableTransport.h"

#include <QFileInfo>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QPixmap>

namespace {
// Value of a key of a transport entry (the keys in the table's order).
QString valeur(const EntreeTransport* e, ModeTransport mode, const QString& cle) {
    if (!e) return QString();
    const auto& cles = Description_Table(mode).cles;
    for (size_t k = 0; k < cles.size(); ++k)
        if (cles[k].compare(cle, Qt::CaseInsensitive) == 0) return e->valeurs[k];
    return QString();
}

// The entries of the UN number of a box as listed (its text as typed). A table that exists
// but cannot be read is reported and gives false; a missing or empty one lists nothing.
bool entrees(ModeTransport mode, const QString& onu, std::vector<EntreeTransport>& v) {
    v.clear();
    if (onu.isEmpty() || onu.trimmed() != onu) return true;
    int numero = 0;
    QString erreur;
    v = Entrees_Transport_ONU(mode, onu, Chemin_Table(mode), numero, erreur);
    if (numero != 0) {
        MsgBox(QStringLiteral("Erreur lors de la lecture du fichier %1.\r\nCode : %2. Description : %3")
                   .arg(Description_Table(mode).fichier)
                   .arg(numero)
                   .arg(erreur));
        v.clear();
        return false;
    }
    // An entry without designation is not listed.
    std::erase_if(v, [](const EntreeTransport& e) { return e.valeurs[0].isEmpty(); });
    return true;
}

// The designation an entry is listed under (the table's first key): road "Col1", sea
// "Description", air "ColB".
QString designation(const EntreeTransport& e) { return e.valeurs[0]; }

// The entry of a list's chosen line (the lists hold the entries in the same order).
const EntreeTransport* choisie(const std::vector<EntreeTransport>& liste, ListeCoches* l) {
    const int p = l->ListIndex();
    if (p < 0 || p >= int(liste.size())) return nullptr;
    return &liste[size_t(p)];
}

const QString kIMDG[12] = {QStringLiteral("Code"), QStringLiteral("Etiquettes"), QStringLiteral("Groupe"), QStringLiteral("Dispositions"),
                           QStringLiteral("QL"), QStringLiteral("QE"), QStringLiteral("EmbalInstruc"), QStringLiteral("EmbalDispo"),
                           QStringLiteral("GRVInstruc"), QStringLiteral("GRVDispo"), QStringLiteral("CiternInstruc"), QStringLiteral("CiternDispo")};
}  // namespace

void frmFDS::Effacer_Pictos_TMD() {
    for (ImageVB* i : imgTMD)
        if (i) i->setPicture(QPixmap());
}

void frmFDS::txtONU_Change() {
    QColor couleurs[3] = {Qt::black, Qt::black, Qt::black};
    const QString t[3] = {txtONU[0]->Text(), txtONU[1]->Text(), txtONU[2]->Text()};
    const std::pair<int, int> paires[] = {{0, 1}, {0, 2}, {2, 1}};
    for (const auto& [a, b] : paires)
        if (t[a] != t[b]) couleurs[a] = couleurs[b] = Qt::red;
    for (int k = 0; k < 3; ++k) {
        QPalette p = txtONU[size_t(k)]->palette();
        p.setColor(QPalette::Text, couleurs[k]);
        txtONU[size_t(k)]->setPalette(p);
    }
    Actualiser_ONU_FDS();
}

void frmFDS::Actualiser_ONU_FDS() {
    Effacer_Pictos_TMD();
    for (int n = 1; n <= 13; ++n) txtADR[size_t(n)]->setText(QString());
    Lister_ONU_FDS();
}

void frmFDS::Lister_ONU_FDS() {
    // The tables are read once per listing, road, sea, air; an empty or missing table lists
    // nothing. A table that cannot be read is reported and ends the listing: the lists after
    // it keep what they held.
    const ModeTransport modes[3] = {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air};
    for (int k = 0; k < 3; ++k) {
        ListeCoches* l = lstONU[size_t(k)];
        const QSignalBlocker bloque(l);
        l->Clear();
        if (!entrees(modes[k], txtONU[size_t(k)]->Text(), entreesONU_[size_t(k)])) break;
        for (const EntreeTransport& e : entreesONU_[size_t(k)]) {
            QString nom = e.section;
            if (k == 2) nom = nom.section(u'-', 0, 1);
            l->AddItem(nom + QStringLiteral(" : ") + designation(e));
        }
        if (l->ListCount() > 0) l->setListIndex(0);
    }
    Remplir_Transport_FDS();
}

void frmFDS::Remplir_Transport_FDS() {
    Effacer_Pictos_TMD();
    const EntreeTransport* route = choisie(entreesONU_[0], lstONU[0]);
    const EntreeTransport* mer = choisie(entreesONU_[1], lstONU[1]);
    const EntreeTransport* air = choisie(entreesONU_[2], lstONU[2]);
    for (int n = 1; n <= 13; ++n)
        txtADR[size_t(n)]->setText(valeur(route, ModeTransport::Route, QStringLiteral("Col") + QString::number(n)));
    // Road labels: places 0 to 4, repeated in 7 to 11 and 12 to 16; the frame's five places
    // are the limit. Cut as the published sheet cuts them ("+" when the text holds one, else
    // blanks), so that a road label the sea labels leave to the road frame shows there.
    int k = 0;
    for (const QString& code : Etiquettes_Route_TMD(valeur(route, ModeTransport::Route, QStringLiteral("Col5")))) {
        if (k >= 5) break;
        const QString fichier = Fichier_Picto_TMD(code);
        if (fichier.isEmpty() || !QFileInfo::exists(fichier)) continue;
        const QPixmap image(fichier);
        for (int place : {k, k + 7, k + 12})
            if (place < int(imgTMD.size())) imgTMD[size_t(place)]->setPicture(image);
        ++k;
    }
    // Sea labels the road labels lack (whole codes, as the published sheet): places 5 and 6.
    int m = 5;
    for (const QString& code : Etiquettes_Mer_Seules_TMD(txtADR[5]->Text(), valeur(mer, ModeTransport::Mer, QStringLiteral("Etiquettes")))) {
        if (m > 6) break;
        const QString fichier = Fichier_Picto_TMD(code);
        if (fichier.isEmpty() || !QFileInfo::exists(fichier)) continue;
        imgTMD[size_t(m++)]->setPicture(QPixmap(fichier));
    }
    for (int n = 2; n <= 13; ++n) txtIMDG[size_t(n)]->setText(valeur(mer, ModeTransport::Mer, kIMDG[n - 2]));
    for (int n = 2; n <= 13; ++n)
        txtIATA[size_t(n)]->setText(valeur(air, ModeTransport::Air, QStringLiteral("Col") + QChar(u'A' + n)));
}

void frmFDS::cmdOpenPDF_Click() {
    DemandeFichier d;
    d.titre = QStringLiteral("Ouvrir une FDS existante");
    d.filtre = QStringLiteral("Fichiers PDF (*.pdf)");
    d.dossier = Chemin_FDS;
    d.nomPropose = QFileInfo(Fichier_Etiquette).completeBaseName() + QStringLiteral(".pdf");
    const QString chemin = Dialogues().ouvrirFichier(d);
    if (chemin.isEmpty()) return;
    if (!QFileInfo(chemin).isFile()) {
        MsgBox(QStringLiteral("Le fichier sélectionné n'existe pas\r\ndans le répertoire choisi."), vbCritical,
               QStringLiteral("Kordavin - Erreur sur fichier"));
        return;
    }
    (void)Lancer_Lecteur_PDF(chemin);  // tells when no program opens PDF files
}

void frmFDS::Connecter_Transport() {
    for (int k = 0; k < 3; ++k) {
        connect(txtONU[size_t(k)], &ZoneTexte::Change, this, [this] { Appel_Protege(QStringLiteral("txtONU_Change"), [this] { txtONU_Change(); }); });
        connect(lstONU[size_t(k)], &ListeCoches::Click, this,
                [this] { Appel_Protege(QStringLiteral("lstONU_Click"), [this] { Remplir_Transport_FDS(); }); });
    }
    connect(cmdOpenPDF, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdOpenPDF_Click"), [this] { cmdOpenPDF_Click(); }); });
}
