// Section 14 of the editor: the UN numbers of road, sea and air, the entries of each transport
// table for its number, the fields of each mode (filled from its chosen entry, or typed by
// hand when its table has none) and the label pictures of the label fields; and the command
// that opens an existing data sheet.
#include "sds_editor/frmFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "platform/ControlesVB.h"
#include "platform/SaisieStockable.h"
#include "platform/dialogues.h"
#include "sds_document/Picto_TMD.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/TableTransport.h"
#include "transport/modTransport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QPixmap>

#include <algorithm>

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
// A value possibly cut (the table stops in the middle of its last line) or not read sure is
// empty in the entries: `avis` tells it, and tells the entries of the number left out of the
// reading because their header was joined to the line before it or is damaged (`omises`:
// whether there is one).
bool entrees(ModeTransport mode, const QString& onu, std::vector<EntreeTransport>& v, QString& avis, bool* omises = nullptr) {
    v.clear();
    avis.clear();
    if (omises) *omises = false;
    if (onu.isEmpty() || onu.trimmed() != onu) return true;
    int numero = 0;
    QString erreur;
    QString degats;
    QStringList jointes, abimees;
    v = Entrees_Transport_ONU(mode, onu, Chemin_Table(mode), numero, erreur, &degats, &jointes, &abimees);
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
    for (const QString& nom : jointes) coupees << Avis_Entree_Jointe(mode, nom);
    for (const QString& nom : abimees) coupees << Avis_Entree_Abimee(mode, nom);
    if (omises) *omises = !jointes.isEmpty() || !abimees.isEmpty();
    avis = coupees.join(u'\n');
    // An entry without designation is not listed. One whose designation was left out as not
    // sure is: its sound values are the table's, and the line beside the box says why the
    // designation is not there.
    std::erase_if(v, [](const EntreeTransport& e) { return e.valeurs[0].isEmpty() && !Designation_Douteuse(e); });
    return true;
}

// The same, for a caller that only needs the entries (the possibly cut values are empty in
// them all the same).
bool entrees(ModeTransport mode, const QString& onu, std::vector<EntreeTransport>& v) {
    QString avis;
    return entrees(mode, onu, v, avis);
}

// The line an entry is listed under: its name (air: up to its second hyphen), " : " and its
// designation (the table's first key: road "Col1", sea "Description", air "ColB"). An entry
// whose designation was not read sure is listed by its name alone: no text stands in for the
// designation, which the line beside the box names as withheld.
QString ligneListee(ModeTransport mode, const EntreeTransport& e) {
    const QString nom = mode == ModeTransport::Air ? e.section.section(u'-', 0, 1) : e.section;
    return Designation_Douteuse(e) ? nom : nom + QStringLiteral(" : ") + e.valeurs[0];
}

// The entry of a list's chosen line (the lists hold the entries in the same order).
const EntreeTransport* choisie(const std::vector<EntreeTransport>& liste, const ListeCoches* l) {
    const int p = l->ListIndex();
    if (p < 0 || p >= int(liste.size())) return nullptr;
    return &liste[size_t(p)];
}

// Which of the entries of its name the entry at `position` is (0 the first of that name).
int rang(const std::vector<EntreeTransport>& liste, int position) {
    if (position < 0 || position >= int(liste.size())) return 0;
    int r = 0;
    for (int i = 0; i < position; ++i) r += liste[size_t(i)].section == liste[size_t(position)].section;
    return r;
}

// The place of the `r`-th entry named `nom` in the list (-1 when it holds no such entry).
int place(const std::vector<EntreeTransport>& liste, const QString& nom, int r) {
    for (int i = 0; i < int(liste.size()); ++i)
        if (liste[size_t(i)].section == nom && r-- == 0) return i;
    return -1;
}

// The entry a listing of `numero` chooses by itself: the first over which values were typed for
// the number, else the first; -1 when the list is empty.
int positionRegle(const std::map<frmFDS::CleJeu, std::map<int, QString>>& jeux, const QString& numero,
                  const std::vector<EntreeTransport>& liste) {
    for (int i = 0; i < int(liste.size()); ++i)
        if (const auto j = jeux.find({numero, liste[size_t(i)].section, rang(liste, i)}); j != jeux.end() && !j->second.empty()) return i;
    return liste.empty() ? -1 : 0;
}

// How many entries of the list bear a name.
int occurrences(const std::vector<EntreeTransport>& liste, const QString& nom) {
    return int(std::count_if(liste.begin(), liste.end(), [&](const EntreeTransport& e) { return e.section == nom; }));
}

// Which of the entries of its name one is, in words ("(2e de ce nom)").
QString rangEnMots(int r) {
    return QStringLiteral("(%1 de ce nom)").arg(r == 0 ? QStringLiteral("1re") : QStringLiteral("%1e").arg(r + 1));
}

// An entry as the line beside the box names it: by its name, and where the name stands more
// than once, which of them ("1170-II- (2e de ce nom)").
QString nomEntree(const std::vector<EntreeTransport>& liste, const QString& nom, int r) {
    if (r == 0 && occurrences(liste, nom) < 2) return nom;
    return nom + u' ' + rangEnMots(r);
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
    const QString texte = txtONU[size_t(k)]->Text();
    const QString numero = Numero_ONU(k);
    const QString table = Description_Table(ModeTransport(k)).prefixe;
    if (!numero.isEmpty() && texte != numero)
        avis << QStringLiteral("Le numéro saisi commence ou finit par un blanc : aucune entrée de la table %1 ne lui correspond.").arg(table);
    // The sets kept aside: one line per other number, one per other entry of this number.
    const CleJeu affiche = Cle_Jeu_Affiche(k);
    const auto& liste = entreesONU_[size_t(k)];
    // What the opening could not choose again comes first: it is why the fields are not the
    // entry's.
    if (!restitutionONU_[size_t(k)].isEmpty()) avis << restitutionONU_[size_t(k)];
    // The sets are ordered by number: the line of another number is said at its first set.
    const QString* numeroDit = nullptr;
    for (const auto& [cle, valeurs] : jeuxONU_[size_t(k)]) {
        const auto& [numeroJeu, entreeJeu, rangJeu] = cle;
        if (cle == affiche || valeurs.empty()) continue;
        if (numeroJeu != numero) {
            if (numeroDit && *numeroDit == numeroJeu) continue;
            numeroDit = &numeroJeu;
            avis << (numeroJeu.isEmpty()
                         ? QStringLiteral("Valeurs saisies sans numéro non utilisées : elles reviennent si la case est vidée, ou avec "
                                          "un numéro qui a une entrée dans la table %1 et aucune valeur saisie.")
                               .arg(table)
                         : QStringLiteral("Valeurs saisies pour le numéro %1 non utilisées : elles reviennent avec ce numéro.").arg(numeroJeu));
        } else if (entreeJeu.isEmpty()) {
            avis << QStringLiteral("Valeurs saisies pour ce numéro sans entrée de la table non utilisées : elles reviennent quand il "
                                   "n'a aucune entrée.");
        } else {
            const bool listee = place(liste, entreeJeu, rangJeu) >= 0;
            const QString nom = nomEntree(liste, entreeJeu, rangJeu);
            avis << (listee ? QStringLiteral("Valeurs saisies pour l'entrée %1 non utilisées : elles reviennent avec cette entrée.").arg(nom)
                            : QStringLiteral("Valeurs saisies pour l'entrée %1 non utilisées : cette entrée n'est pas dans la liste, "
                                             "elles restent de côté.")
                                  .arg(nom));
        }
    }
    // A list with entries and none chosen (a choice stored as none, for a number that had no
    // entry then): the fields are not the table's.
    if (lstONU[size_t(k)]->ListCount() > 0 && lstONU[size_t(k)]->ListIndex() < 0)
        avis << (Jeu_Affiche(k).valeurs.empty()
                     ? QStringLiteral("Aucune entrée de la table %1 n'est choisie : cliquez une entrée de la liste pour l'utiliser.").arg(table)
                     : QStringLiteral("Aucune entrée de la table %1 n'est choisie : les champs sont les valeurs saisies pour ce numéro "
                                      "sans entrée. Cliquez une entrée de la liste pour utiliser ses valeurs.")
                           .arg(table));
    if (!coupeeONU_[size_t(k)].isEmpty()) avis << coupeeONU_[size_t(k)];
    if (sansEntreeONU_[size_t(k)])
        avis << QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(table);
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

bool frmFDS::ONU_Blancs_Confirmes() {
    QStringList numeros;
    int premier = -1;
    for (int k = 0; k < 3; ++k) {
        const QString numero = Numero_ONU(k);
        if (numero.isEmpty() || numero == txtONU[size_t(k)]->Text() || lstONU[size_t(k)]->ListCount() > 0) continue;
        std::vector<EntreeTransport> v;
        if (!entrees(ModeTransport(k), numero, v) || v.empty()) continue;
        if (premier < 0) premier = k;
        numeros << QStringLiteral("%1 : « %2 »").arg(Description_Table(ModeTransport(k)).prefixe, txtONU[size_t(k)]->Text());
    }
    if (premier < 0) return true;
    const int r = MsgBox(QStringLiteral("Le numéro ONU de la section 14 (%1) commence ou finit par un blanc : aucune entrée de la "
                                        "table n'a été prise pour lui, ses champs seront publiés tels qu'ils sont affichés.\r\n"
                                        "Voulez-vous publier la FDS malgré tout ?")
                             .arg(numeros.join(QStringLiteral(", "))),
                         vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Kordavin - Création FDS"));
    if (r == vbYes) return true;
    Montrer_Champ(txtONU[size_t(premier)]);
    return false;
}

bool frmFDS::ONU_Valeurs_Non_Publiees_Confirmees() {
    // A mode without number is printed "NON RÉGLEMENTÉ" and nothing else: values typed on its
    // page would be left out without a word. (The air rows of an aircraft kind whose box is
    // not ticked are left out by the user's own choice, and ask nothing.)
    QStringList causes;
    QWidget* premier = nullptr;
    for (int k = 0; k < 3; ++k) {
        if (!Numero_ONU(k).isEmpty()) continue;
        for (const auto& [n, v] : Jeu_Affiche(k).valeurs)
            if (!v.trimmed().isEmpty()) {
                causes << QStringLiteral("%1 : sans numéro ONU, la FDS indiquera « NON RÉGLEMENTÉ » sans les valeurs saisies")
                              .arg(Description_Table(ModeTransport(k)).prefixe);
                if (!premier) premier = Champ_Transport(k, n);
                break;
            }
    }
    if (causes.isEmpty()) return true;
    const int r = MsgBox(QStringLiteral("La section 14 affiche des valeurs saisies que la FDS ne publiera pas :\r\n") +
                             causes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nVoulez-vous publier la FDS malgré tout ?"),
                         vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Kordavin - Création FDS"));
    if (r == vbYes) return true;
    if (premier) Montrer_Champ(premier);
    return false;
}

bool frmFDS::ONU_Valeurs_Douteuses_Confirmees() {
    // A value of the chosen entry that the table did not give sure is left empty on the sheet,
    // where a reader takes an empty line for "none". Only what the sheet prints counts: a mode
    // with a number, a field with no typed value over it, an air row of a kind of aircraft
    // ticked.
    QStringList causes;
    QWidget* premier = nullptr;
    for (int k = 0; k < 3; ++k) {
        const EntreeTransport* e = choisie(entreesONU_[size_t(k)], lstONU[size_t(k)]);
        if (Numero_ONU(k).isEmpty() || !e) continue;
        std::vector<int> indices = e->douteuses;
        for (const int i : {e->coupee, e->jointe}) indices.push_back(i);
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        const auto tapees = Jeu_Affiche(k).valeurs;
        QStringList champs;
        for (const int i : indices) {
            const int n = i + 1;
            ZoneTexte* champ = Champ_Transport(k, n);
            if (i < 0 || !champ || tapees.contains(n)) continue;
            if (k == 2 && n >= 6 && n <= 11 && !chkIATA[n <= 9 ? 0 : 1]->isChecked()) continue;
            champs << QStringLiteral("« ") + Libelle_Champ_Transport(ModeTransport(k), n) + QStringLiteral(" »");
            if (!premier) premier = champ;
        }
        if (!champs.isEmpty())
            causes << QStringLiteral("%1, entrée %2 : %3")
                          .arg(Description_Table(ModeTransport(k)).prefixe, e->section, champs.join(QStringLiteral(", ")));
    }
    if (causes.isEmpty()) return true;
    const int r = MsgBox(QStringLiteral("Des valeurs de la table n'ont pas pu être lues sûrement : la FDS les publiera vides, et "
                                        "un lecteur pourrait lire « aucune » sur ces lignes.\r\n") +
                             causes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nVoulez-vous publier la FDS malgré tout ?"),
                         vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Kordavin - Création FDS"));
    if (r == vbYes) return true;
    if (premier) Montrer_Champ(premier);
    return false;
}

QString frmFDS::Numero_ONU(int k) const { return txtONU[size_t(k)]->Text().trimmed(); }

QString frmFDS::Entree_ONU(int k) const {
    const EntreeTransport* e = choisie(entreesONU_[size_t(k)], lstONU[size_t(k)]);
    return e ? e->section : QString();
}

int frmFDS::Rang_Entree_ONU(int k, int position) const { return rang(entreesONU_[size_t(k)], position); }

frmFDS::CleJeu frmFDS::Cle_Jeu_Affiche(int k) const {
    const int p = lstONU[size_t(k)]->ListIndex();
    return {Numero_ONU(k), Entree_ONU(k), Entree_ONU(k).isEmpty() ? 0 : Rang_Entree_ONU(k, p)};
}

frmFDS::JeuTransport frmFDS::Jeu_Affiche(int k) const {
    const CleJeu cle = Cle_Jeu_Affiche(k);
    JeuTransport j{std::get<0>(cle), std::get<1>(cle), {}, std::get<2>(cle)};
    if (const auto t = jeuxONU_[size_t(k)].find(cle); t != jeuxONU_[size_t(k)].end()) j.valeurs = t->second;
    return j;
}

std::vector<frmFDS::JeuTransport> frmFDS::Jeux_De_Cote(int k) const {
    std::vector<JeuTransport> v;
    const CleJeu affiche = Cle_Jeu_Affiche(k);
    for (const auto& [cle, valeurs] : jeuxONU_[size_t(k)])
        if (cle != affiche && !valeurs.empty()) v.push_back({std::get<0>(cle), std::get<1>(cle), valeurs, std::get<2>(cle)});
    return v;
}

QString frmFDS::Valeur_Montree_Transport(int k, int n) const {
    return Texte_Repris_Stockable(Champ_Transport(k, n), Valeur_Entree_Transport(k, n));
}

void frmFDS::Afficher_Jeu_Transport(int k) {
    const auto jeu = jeuxONU_[size_t(k)].find(Cle_Jeu_Affiche(k));
    const QScopedValueRollback remplissage(remplissageONU_, true);
    const auto mode = ModeTransport(k);
    for (int n = 1; n <= 13; ++n) {
        ZoneTexte* t = Champ_Transport(k, n);
        if (!t) continue;
        const QString nom = QStringLiteral("section 14, %1, « %2 »").arg(Description_Table(mode).prefixe, Libelle_Champ_Transport(mode, n));
        QString valeur;
        if (jeu != jeuxONU_[size_t(k)].end() && jeu->second.contains(n)) {
            valeur = jeu->second.at(n);
            // The user's own value: a word not yet told about the entry's is not the field's.
            std::erase_if(Marques_Reprises, [&](const MarqueReprise& m) { return m.champ == nom; });
        } else {
            // The entry's value as an entry into the field leaves it (the field's line mark left
            // out, never cut at), told when it comes into the field.
            valeur = Valeur_Montree_Transport(k, n);
            if (t->Text() != valeur) (void)Valeur_Reprise(t, nom, Valeur_Entree_Transport(k, n));
        }
        if (t->Text() != valeur) t->setText(valeur);
    }
    // The load tells once at its end; a number typed or an entry clicked, at once, beside the
    // number's box, leaving the keys to it.
    if (!etape_) Dire_Marques_Reprises(txtONU[size_t(k)]);
}

void frmFDS::Champ_Transport_Saisi(int k, int n) {
    if (remplissageONU_) return;
    const ZoneTexte* t = Champ_Transport(k, n);
    if (!t) return;
    auto& jeux = jeuxONU_[size_t(k)];
    const CleJeu cle = Cle_Jeu_Affiche(k);
    const QString texte = t->Text();
    if (texte != Valeur_Montree_Transport(k, n)) {
        jeux[cle][n] = texte;
    } else if (const auto j = jeux.find(cle); j != jeux.end()) {
        // Made equal to the entry's own value: no longer a typed value.
        j->second.erase(n);
        if (j->second.empty()) jeux.erase(j);
    }
    Avis_ONU(k);
}

void frmFDS::Restituer_Jeux_Transport(int k, std::vector<JeuTransport> jeux, const QString& entree, int position, bool suitEtiquette,
                                      bool rangDevine) {
    ListeCoches* l = lstONU[size_t(k)];
    const auto& liste = entreesONU_[size_t(k)];
    restitutionONU_[size_t(k)].clear();
    // The entry of the save: at its stored place when that place bears its name (a name may
    // stand twice in a table); else the one entry of that name; where the name stands more
    // than once elsewhere, none is chosen, and the line says so. -2: the listing's choice
    // stands (the entry of the save is not listed any more: its set stays aside).
    // A place that bears the name but holds another entry of it than the set shown at the
    // save (a place kept from an earlier save, which the save writes only when the lists
    // changed) gives way to that entry: the set says which of its name it was typed over.
    int p = -2;
    if (l->ListCount() > 0 && !entree.isNull()) {
        const int fois = occurrences(liste, entree);
        const bool jeuAffiche = !jeux.empty() && jeux.front().numero == Numero_ONU(k) && jeux.front().entree == entree;
        const int sauvee = jeuAffiche ? place(liste, entree, jeux.front().rang) : -1;
        if (position >= 0 && position < int(liste.size()) && liste[size_t(position)].section == entree) {
            p = sauvee >= 0 ? sauvee : position;
        } else if (fois == 1) {
            p = place(liste, entree, 0);
        } else if (fois > 1) {
            p = -1;
            restitutionONU_[size_t(k)] =
                QStringLiteral("L'entrée %1 choisie à l'enregistrement figure %2 fois dans la table %3 et n'est plus à sa place "
                               "dans la liste : aucune n'est choisie. Cliquez celle dont les valeurs sont à utiliser.")
                    .arg(entree)
                    .arg(fois)
                    .arg(Description_Table(ModeTransport(k)).prefixe);
            // A sheet that did not say which entry of the name its values were typed over: they
            // go with the first, which may not be the one.
            if (rangDevine && jeuAffiche && !jeux.front().valeurs.empty())
                restitutionONU_[size_t(k)] += QStringLiteral(" La fiche ne dit pas sur laquelle les valeurs saisies l'ont été : elles sont "
                                                             "gardées avec la 1re de ce nom.");
        }
        // The set shown at the save belongs to the entry chosen again.
        if (jeuAffiche && p >= 0) jeux.front().rang = Rang_Entree_ONU(k, p);
    }
    for (const JeuTransport& j : jeux)
        if (!j.valeurs.empty()) jeuxONU_[size_t(k)].try_emplace({j.numero, j.entree, j.rang}, j.valeurs);
    // A box that took the label's number at this opening comes back on the entry it was left
    // on for that number, and takes the values typed with it empty, as when that number is
    // typed into the box.
    const int retenue = suitEtiquette && l->ListCount() > 0 ? Place_Retenue_ONU(k) : -2;
    if (suitEtiquette && retenue != -1) Reporter_Jeu_Sans_Numero(k, std::max(retenue, 0));
    if (l->ListCount() > 0) {
        if (p == -2 && !entree.isNull()) p = retenue != -2 ? retenue : Position_Choisie_ONU(k);
        if (p >= -1) {
            const QSignalBlocker bloque(l);
            l->setListIndex(p);
        }
    }
    Afficher_Jeu_Transport(k);
    Avis_ONU(k);
}

QString frmFDS::Entree_Table_ONU(int k, const QString& numero, int position, int* r) const {
    if (r) *r = 0;
    std::vector<EntreeTransport> v;
    if (!entrees(ModeTransport(k), numero, v) || v.empty()) return QString();
    const int p = position >= 0 && position < int(v.size()) ? position : 0;
    if (r) *r = rang(v, p);
    return v[size_t(p)].section;
}

std::vector<EntreeTransport> frmFDS::Liste_Numero_ONU(int k, const QString& numero) const {
    if (numero == numeroListeONU_[size_t(k)]) return entreesONU_[size_t(k)];
    // Read quietly (the save and the load count names with it): a damaged or unreadable table
    // is told where its number is listed.
    if (numero.isEmpty() || numero.trimmed() != numero) return {};
    return Entrees_Transport_ONU(ModeTransport(k), numero, Chemin_Table(ModeTransport(k)));
}

int frmFDS::Fois_Entree_ONU(int k, const QString& numero, const QString& nom) const {
    return nom.isEmpty() ? 0 : occurrences(Liste_Numero_ONU(k, numero), nom);
}

int frmFDS::Rang_Par_Place_ONU(int k, const QString& numero, const QString& nom, int position) const {
    const std::vector<EntreeTransport> liste = Liste_Numero_ONU(k, numero);
    if (position >= 0 && position < int(liste.size()) && liste[size_t(position)].section == nom) return rang(liste, position);
    return occurrences(liste, nom) > 1 ? -1 : 0;
}

int frmFDS::Position_Choisie_ONU(int k) const { return positionRegle(jeuxONU_[size_t(k)], Numero_ONU(k), entreesONU_[size_t(k)]); }

std::vector<frmFDS::ChoixLaisse> frmFDS::Choix_Laisses(int k) const {
    std::vector<ChoixLaisse> v;
    for (const auto& [numero, choix] : choixRetenusONU_[size_t(k)]) {
        if (numero == Numero_ONU(k)) continue;
        const auto& [nom, r] = choix;
        std::vector<EntreeTransport> liste;
        if (entrees(ModeTransport(k), numero, liste) && !liste.empty()) {
            const int p = positionRegle(jeuxONU_[size_t(k)], numero, liste);
            if (!nom.isEmpty() && liste[size_t(p)].section == nom && rang(liste, p) == r) continue;
        }
        v.push_back({numero, nom, r});
    }
    return v;
}

void frmFDS::Restituer_Choix_Laisses(int k, const std::vector<ChoixLaisse>& laisses) {
    auto& retenus = choixRetenusONU_[size_t(k)];
    retenus.clear();
    for (const ChoixLaisse& c : laisses)
        if (!c.numero.isEmpty()) retenus[c.numero] = {c.entree, c.rang};
}

// A damaged or cut table is told when the page of its number box comes up, before a number
// is typed there: told at the first key of a number, its box would take the keys typed after
// that key, and they would be lost.
void frmFDS::Signaler_Tables_Page() {
    QWidget* page = sstFDS->currentWidget();
    if (!page) return;
    // Each table is looked at once while the editor is open (a sound table is not read again at
    // every return to its page); a table damaged later is told at the reading for a number.
    const char* cle = "kordavin_tables_vues";
    QStringList vues = property(cle).toStringList();
    for (int k = 0; k < int(txtONU.size()); ++k) {
        const auto mode = ModeTransport(k);
        const QString fichier = Description_Table(mode).fichier;
        if (!txtONU[size_t(k)] || !page->isAncestorOf(txtONU[size_t(k)]) || vues.contains(fichier)) continue;
        setProperty(cle, vues << fichier);
        if (Degats_Transport_Signales(mode, frmFDS::instance())) continue;
        Signaler_Degats_Transport(mode, Message_Degats_Transport(mode, Lire_Table_Transport(mode, Chemin_Table(mode))), frmFDS::instance());
    }
}

void frmFDS::Lister_ONU_FDS(int k) {
    // Only this mode's table is read: what the user typed in the other modes is theirs.
    const auto mode = ModeTransport(k);
    ListeCoches* l = lstONU[size_t(k)];
    const QString onu = txtONU[size_t(k)]->Text();
    // The entry in force for the number listed so far is kept for it: typed again, that number
    // comes back on it.
    if (!numeroListeONU_[size_t(k)].isEmpty() && l->ListCount() > 0) {
        const int p = l->ListIndex();
        choixRetenusONU_[size_t(k)][numeroListeONU_[size_t(k)]] = {Entree_ONU(k), p < 0 ? 0 : Rang_Entree_ONU(k, p)};
    }
    const QSignalBlocker bloque(l);
    l->Clear();
    restitutionONU_[size_t(k)].clear();
    bool omises = false;
    const bool lue = entrees(mode, onu, entreesONU_[size_t(k)], coupeeONU_[size_t(k)], &omises);
    // Entries of one name (tables merged by hand) are told apart by their rank among them.
    const auto& liste = entreesONU_[size_t(k)];
    for (int i = 0; i < int(liste.size()); ++i) {
        const EntreeTransport& e = liste[size_t(i)];
        l->AddItem(occurrences(liste, e.section) < 2 ? ligneListee(mode, e) : ligneListee(mode, e) + u' ' + rangEnMots(rang(liste, i)));
    }
    numeroListeONU_[size_t(k)] = onu;
    // A number without entry is said once, beside its box. The tables ship empty: this is
    // the common case, not an error. An entry of the number left out of the reading (its
    // header joined to the line before, or damaged) is said instead.
    const bool entree = l->ListCount() > 0;
    sansEntreeONU_[size_t(k)] = lue && !Numero_ONU(k).isEmpty() && !entree && !omises;
    if (entree) {
        const int retenue = Place_Retenue_ONU(k);
        if (retenue != -1) Reporter_Jeu_Sans_Numero(k, std::max(retenue, 0));
        l->setListIndex(retenue == -2 ? Position_Choisie_ONU(k) : retenue);
    }
    // Every field shows the number's entry, with what was typed for this number over it:
    // a value typed for another number is never shown, saved or published under this one.
    Afficher_Jeu_Transport(k);
    Avis_ONU(k);
}

int frmFDS::Place_Retenue_ONU(int k) {
    const auto& retenus = choixRetenusONU_[size_t(k)];
    const auto c = retenus.find(txtONU[size_t(k)]->Text());
    if (c == retenus.end()) return -2;
    const auto& [nom, r] = c->second;
    if (nom.isEmpty()) return -1;
    const auto& liste = entreesONU_[size_t(k)];
    if (const int p = place(liste, nom, r); p >= 0) return p;
    if (occurrences(liste, nom) == 0) return -2;
    // The table changed while the number was away: fewer entries of that name than the rank
    // chosen. Which of them was the user's cannot be known; none is taken in its place.
    restitutionONU_[size_t(k)] =
        QStringLiteral("L'entrée %1 choisie pour ce numéro n'est plus dans la table %2, qui a changé depuis : aucune n'est "
                       "choisie. Cliquez celle dont les valeurs sont à utiliser.")
            .arg(nomEntree({}, nom, r), Description_Table(ModeTransport(k)).prefixe);
    return -1;
}

void frmFDS::Reporter_Jeu_Sans_Numero(int k, int position) {
    // The values typed while the box was empty come to its number, over the entry it chooses,
    // when the number lists entries and holds no typed values yet; they are its own from then on.
    const auto& liste = entreesONU_[size_t(k)];
    const QString numero = Numero_ONU(k);
    if (position < 0 || position >= int(liste.size()) || numero.isEmpty()) return;
    auto& jeux = jeuxONU_[size_t(k)];
    const auto vide = jeux.find({QString(), QString(), 0});
    if (vide == jeux.end() || vide->second.empty()) return;
    for (const auto& [cle, valeurs] : jeux)
        if (std::get<0>(cle) == numero && !valeurs.empty()) return;
    jeux[{numero, liste[size_t(position)].section, rang(liste, position)}] = vide->second;
    jeux.erase(vide);
}

void frmFDS::Remplir_Transport_FDS(int k) {
    if (lstONU[size_t(k)]->ListCount() == 0) return;
    restitutionONU_[size_t(k)].clear();
    // The pictures follow the label fields (their Change), so they follow this fill too.
    Afficher_Jeu_Transport(k);
    Avis_ONU(k);
}

void frmFDS::Afficher_Pictos_TMD() {
    for (ImageVB* i : imgTMD)
        if (i) i->setPicture(QPixmap());
    const QString route = txtADR[5]->Text();
    // Road labels: places 0 to 4, repeated in 7 to 11 and 12 to 16; the frame's five places
    // are the limit. Cut as the published sheet cuts them ("+" and blanks, mixed too),
    // so that a road label the sea labels leave to the road frame shows there.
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
        // A click on an entry shows it with what was typed over it (the entry already
        // chosen too: nothing typed gives way to a click).
        for (auto signal : {&ListeCoches::Click, &ListeCoches::ClickSurCourant})
            connect(lstONU[size_t(k)], signal, this,
                    [this, k] { Appel_Protege(QStringLiteral("lstONU_Click"), [this, k] { Remplir_Transport_FDS(k); }); });
        // A field typed by the user belongs to the number in the box and the entry chosen.
        for (int n = 1; n <= 13; ++n)
            if (ZoneTexte* t = Champ_Transport(k, n))
                connect(t, &ZoneTexte::Change, this,
                        [this, k, n] { Appel_Protege(QStringLiteral("txtTransport_Change"), [this, k, n] { Champ_Transport_Saisi(k, n); }); });
    }
    for (ZoneTexte* etiquettes : {txtADR[5], txtIMDG[3]})
        connect(etiquettes, &ZoneTexte::Change, this,
                [this] { Appel_Protege(QStringLiteral("Afficher_Pictos_TMD"), [this] { Afficher_Pictos_TMD(); }); });
    connect(cmdOpenPDF, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdOpenPDF_Click"), [this] { cmdOpenPDF_Click(); }); });
}
