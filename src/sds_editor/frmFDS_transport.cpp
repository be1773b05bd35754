// Section 14 of the editor: the UN numbers of road, sea and air, the entries of each transport
// table for its number, the fields of each mode (filled from its chosen entry, or typed by
// hand when its table has none) and the label pictures of the label fields; and the command
// that opens an existing data sheet.
#include "sds_editor/frmFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "platform/ControlesVB.h"
#include "platform/dialogues.h"
#include "sds_document/Picto_TMD.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/TableTransport.h"
#include "transport/modTransport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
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
// A value possibly cut (the table stops in the middle of its last line) is empty in the
// entries: `avis` tells it.
bool entrees(ModeTransport mode, const QString& onu, std::vector<EntreeTransport>& v, QString& avis) {
    v.clear();
    avis.clear();
    if (onu.isEmpty() || onu.trimmed() != onu) return true;
    int numero = 0;
    QString erreur;
    QString degats;
    v = Entrees_Transport_ONU(mode, onu, Chemin_Table(mode), numero, erreur, &degats);
    // A damaged or cut table is told once while the editor is open.
    Signaler_Degats_Transport(mode, degats, frmFDS::instance());
    if (numero != 0) {
        MsgBox(QStringLiteral("Erreur lors de la lecture du fichier %1.\r\nCode : %2. Description : %3")
                   .arg(Description_Table(mode).fichier)
                   .arg(numero)
                   .arg(erreur));
        v.clear();
        return false;
    }
    QStringList coupees;
    for (const EntreeTransport& e : v)
        if (const QString a = Avis_Valeur_Coupee(mode, e); !a.isEmpty()) coupees << a;
    avis = coupees.join(u'\n');
    // An entry without designation is not listed.
    std::erase_if(v, [](const EntreeTransport& e) { return e.valeurs[0].isEmpty(); });
    return true;
}

// The designation an entry is listed under (the table's first key): road "Col1", sea
// "Description", air "ColB".
QString designation(const EntreeTransport& e) { return e.valeurs[0]; }

// The entry of a list's chosen line (the lists hold the entries in the same order).
const EntreeTransport* choisie(const std::vector<EntreeTransport>& liste, const ListeCoches* l) {
    const int p = l->ListIndex();
    if (p < 0 || p >= int(liste.size())) return nullptr;
    return &liste[size_t(p)];
}

const QString kIMDG[12] = {QStringLiteral("Code"), QStringLiteral("Etiquettes"), QStringLiteral("Groupe"), QStringLiteral("Dispositions"),
                           QStringLiteral("QL"), QStringLiteral("QE"), QStringLiteral("EmbalInstruc"), QStringLiteral("EmbalDispo"),
                           QStringLiteral("GRVInstruc"), QStringLiteral("GRVDispo"), QStringLiteral("CiternInstruc"), QStringLiteral("CiternDispo")};

// The table key that fills field n of a mode: road "Col" & n, sea the twelve keys above for
// fields 2 to 13, air "ColC" to "ColN" for fields 2 to 13.
QString cleChamp(ModeTransport mode, int n) {
    switch (mode) {
        case ModeTransport::Route: return QStringLiteral("Col") + QString::number(n);
        case ModeTransport::Mer: return kIMDG[n - 2];
        case ModeTransport::Air: return QStringLiteral("Col") + QChar(u'A' + n);
    }
    return QString();
}
}  // namespace

ZoneTexte* frmFDS::Champ_Transport(int k, int n) const {
    const std::vector<ZoneTexte*>* champs = k == 0 ? &txtADR : k == 1 ? &txtIMDG : k == 2 ? &txtIATA : nullptr;
    if (!champs || n < (k == 0 ? 1 : 2) || n >= int(champs->size())) return nullptr;
    return (*champs)[size_t(n)];
}

QString frmFDS::Valeur_Entree_Transport(int k, int n) const {
    if (k < 0 || k > 2 || !Champ_Transport(k, n)) return QString();
    const auto mode = ModeTransport(k);
    return valeur(choisie(entreesONU_[size_t(k)], lstONU[size_t(k)]), mode, cleChamp(mode, n));
}

void frmFDS::txtONU_Change(int k) {
    QColor couleurs[3] = {Qt::black, Qt::black, Qt::black};
    const QString t[3] = {txtONU[0]->Text(), txtONU[1]->Text(), txtONU[2]->Text()};
    const std::pair<int, int> paires[] = {{0, 1}, {0, 2}, {2, 1}};
    for (const auto& [a, b] : paires)
        if (t[a] != t[b]) couleurs[a] = couleurs[b] = Qt::red;
    for (int i = 0; i < 3; ++i) {
        QPalette p = txtONU[size_t(i)]->palette();
        p.setColor(QPalette::Text, couleurs[i]);
        txtONU[size_t(i)]->setPalette(p);
    }
    Lister_ONU_FDS(k);
}

QString frmFDS::ONU_Etiquette_Different(int k) const {
    const QString etiquette = ONU_Etiquette_FDS();
    const QString boite = txtONU[size_t(k)]->Text().trimmed();
    return !etiquette.isEmpty() && !boite.isEmpty() && boite != etiquette ? etiquette : QString();
}

void frmFDS::Avis_ONU(int k) {
    // The label's number first: two numbers for one product matter more than a table that
    // lacks the entry. Each on its own line when several hold.
    QStringList avis;
    if (const QString etiquette = ONU_Etiquette_Different(k); !etiquette.isEmpty())
        avis << QStringLiteral("Le numéro ONU de l'étiquette est %1.").arg(etiquette);
    if (const SaisieTransport& s = saisieONU_[size_t(k)]; !Saisie_Transport_Affichee(k) && !s.valeurs.empty())
        avis << (s.numero.isEmpty() ? QStringLiteral("Valeurs saisies sans numéro non utilisées : elles reviennent si la case est vidée.")
                                    : QStringLiteral("Valeurs saisies pour le numéro %1 non utilisées : elles reviennent avec ce numéro.")
                                          .arg(s.numero));
    if (!coupeeONU_[size_t(k)].isEmpty()) avis << coupeeONU_[size_t(k)];
    if (sansEntreeONU_[size_t(k)])
        avis << QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(Description_Table(ModeTransport(k)).prefixe);
    lblONU[size_t(k)]->setText(avis.join(u'\n'));
}

bool frmFDS::ONU_Differents_Confirmes() {
    QStringList numeros;
    QString etiquette;
    int premier = -1;
    for (int k = 0; k < 3; ++k) {
        const QString e = ONU_Etiquette_Different(k);
        if (e.isEmpty()) continue;
        etiquette = e;
        if (premier < 0) premier = k;
        numeros << QStringLiteral("%1 : %2").arg(Description_Table(ModeTransport(k)).prefixe, txtONU[size_t(k)]->Text().trimmed());
    }
    if (premier < 0) return true;
    const int r = MsgBox(QStringLiteral("Le numéro ONU de la section 14 (%1) n'est pas celui de l'étiquette (%2) : la FDS et "
                                        "l'étiquette indiqueront deux numéros pour le même produit.\r\n"
                                        "Voulez-vous publier la FDS malgré tout ?")
                             .arg(numeros.join(QStringLiteral(", ")), etiquette),
                         vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Kordavin - Création FDS"));
    if (r == vbYes) return true;
    Montrer_Champ(txtONU[size_t(premier)]);
    return false;
}

bool frmFDS::Saisie_Transport_Affichee(int k) const { return numeroListeONU_[size_t(k)] == saisieONU_[size_t(k)].numero; }

frmFDS::SaisieTransport frmFDS::Saisie_Transport(int k) const {
    if (!Saisie_Transport_Affichee(k)) return saisieONU_[size_t(k)];
    SaisieTransport s{numeroListeONU_[size_t(k)], {}, lstONU[size_t(k)]->ListIndex()};
    for (int n = 1; n <= 13; ++n)
        if (const ZoneTexte* t = Champ_Transport(k, n); t && t->Text() != Valeur_Entree_Transport(k, n)) s.valeurs[n] = t->Text();
    return s;
}

void frmFDS::Champ_Transport_Saisi(int k) {
    if (remplissageONU_ || Saisie_Transport_Affichee(k)) return;
    // Typed under the number shown: the fields are this number's now, and what was kept
    // aside for another number is let go (the line that told it goes too).
    saisieONU_[size_t(k)] = SaisieTransport{numeroListeONU_[size_t(k)], {}, -1};
    Avis_ONU(k);
}

void frmFDS::Restituer_Saisie_Transport(int k, const SaisieTransport& saisie) {
    if (saisie.valeurs.empty()) return;
    if (saisie.numero != numeroListeONU_[size_t(k)]) {
        saisieONU_[size_t(k)] = saisie;
        Avis_ONU(k);
        return;
    }
    const QScopedValueRollback remplissage(remplissageONU_, true);
    for (const auto& [n, v] : saisie.valeurs)
        if (ZoneTexte* t = Champ_Transport(k, n)) t->setText(v);
    saisieONU_[size_t(k)] = SaisieTransport{numeroListeONU_[size_t(k)], {}, -1};
}

void frmFDS::Lister_ONU_FDS(int k) {
    // Only this mode's table is read: what the user typed in the other modes is theirs.
    const auto mode = ModeTransport(k);
    ListeCoches* l = lstONU[size_t(k)];
    const QString onu = txtONU[size_t(k)]->Text();
    // What was typed for the number listed so far is kept with that number, before its
    // entries go.
    saisieONU_[size_t(k)] = Saisie_Transport(k);
    const QSignalBlocker bloque(l);
    l->Clear();
    const bool lue = entrees(mode, onu, entreesONU_[size_t(k)], coupeeONU_[size_t(k)]);
    for (const EntreeTransport& e : entreesONU_[size_t(k)]) {
        QString nom = e.section;
        if (mode == ModeTransport::Air) nom = nom.section(u'-', 0, 1);
        l->AddItem(nom + QStringLiteral(" : ") + designation(e));
    }
    numeroListeONU_[size_t(k)] = onu;
    // A number without entry is said once, beside its box. The tables ship empty: this is
    // the common case, not an error.
    const bool entree = l->ListCount() > 0;
    sansEntreeONU_[size_t(k)] = lue && !onu.isEmpty() && !entree;
    // Every field takes the number's entry (nothing without one): a value typed for another
    // number is never shown, saved or published under this one. Back at the number it was
    // typed for, it comes back over the entry it was typed over.
    const SaisieTransport& saisie = saisieONU_[size_t(k)];
    const bool sienne = Saisie_Transport_Affichee(k);
    if (entree) l->setListIndex(sienne && saisie.position >= 0 && saisie.position < l->ListCount() ? saisie.position : 0);
    {
        const QScopedValueRollback remplissage(remplissageONU_, true);
        for (int n = 1; n <= 13; ++n) {
            ZoneTexte* t = Champ_Transport(k, n);
            if (!t) continue;
            const auto tapee = sienne ? saisie.valeurs.find(n) : saisie.valeurs.end();
            const QString valeur = tapee != saisie.valeurs.end() ? tapee->second : Valeur_Entree_Transport(k, n);
            if (t->Text() != valeur) t->setText(valeur);
        }
    }
    // Shown again, the typed values are the fields' own: nothing is kept aside any more.
    if (sienne) saisieONU_[size_t(k)] = SaisieTransport{onu, {}, -1};
    Avis_ONU(k);
}

void frmFDS::Remplir_Transport_FDS(int k) {
    ListeCoches* l = lstONU[size_t(k)];
    if (l->ListCount() == 0) return;
    // The pictures follow the label fields (their Change), so they follow this fill too.
    const QScopedValueRollback remplissage(remplissageONU_, true);
    for (int n = 1; n <= 13; ++n)
        if (ZoneTexte* t = Champ_Transport(k, n)) t->setText(Valeur_Entree_Transport(k, n));
}

void frmFDS::Afficher_Pictos_TMD() {
    for (ImageVB* i : imgTMD)
        if (i) i->setPicture(QPixmap());
    const QString route = txtADR[5]->Text();
    // Road labels: places 0 to 4, repeated in 7 to 11 and 12 to 16; the frame's five places
    // are the limit. Cut as the published sheet cuts them ("+" when the text holds one, else
    // blanks), so that a road label the sea labels leave to the road frame shows there.
    int k = 0;
    for (const QString& code : Etiquettes_Route_TMD(route)) {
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
    for (const QString& code : Etiquettes_Mer_Seules_TMD(route, txtIMDG[3]->Text())) {
        if (m > 6) break;
        const QString fichier = Fichier_Picto_TMD(code);
        if (fichier.isEmpty() || !QFileInfo::exists(fichier)) continue;
        imgTMD[size_t(m++)]->setPicture(QPixmap(fichier));
    }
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
        connect(txtONU[size_t(k)], &ZoneTexte::Change, this,
                [this, k] { Appel_Protege(QStringLiteral("txtONU_Change"), [this, k] { txtONU_Change(k); }); });
        // A click on the entry already chosen fills the mode from it again: what was typed
        // over its values gives way to them.
        for (auto signal : {&ListeCoches::Click, &ListeCoches::ClickSurCourant})
            connect(lstONU[size_t(k)], signal, this,
                    [this, k] { Appel_Protege(QStringLiteral("lstONU_Click"), [this, k] { Remplir_Transport_FDS(k); }); });
        // A field typed by the user belongs to the number in the box.
        for (int n = 1; n <= 13; ++n)
            if (ZoneTexte* t = Champ_Transport(k, n))
                connect(t, &ZoneTexte::Change, this,
                        [this, k] { Appel_Protege(QStringLiteral("txtTransport_Change"), [this, k] { Champ_Transport_Saisi(k); }); });
    }
    for (ZoneTexte* etiquettes : {txtADR[5], txtIMDG[3]})
        connect(etiquettes, &ZoneTexte::Change, this,
                [this] { Appel_Protege(QStringLiteral("Afficher_Pictos_TMD"), [this] { Afficher_Pictos_TMD(); }); });
    connect(cmdOpenPDF, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdOpenPDF_Click"), [this] { cmdOpenPDF_Click(); }); });
}
