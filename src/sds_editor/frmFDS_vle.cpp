// Section 8 of the editor: the exposure limits of the product and of each component, stored
// as rows "Pays" & k in the entry's section of the label document.
#include "sds_editor/frmFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/Text_in_FlexGrid.h"
#include "document/modINI.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "platform/unites.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "shell_services/Pages_Externes.h"
#include "shell_services/ToolTips.h"
#include "substances/Recherche_Table.h"
#include "substances/modComposants.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
const QChar kSep(160);
const QStringList kTitres[2] = {
    {QStringLiteral("Pays"), QStringLiteral("VL - 8 h"), QStringLiteral("VL - 8 h"), QStringLiteral("VL - 15 min"), QStringLiteral("VL - 15 min"), QStringLiteral("Base légale")},
    {QStringLiteral("Pays"), QStringLiteral("ppm"), QStringLiteral("mg/m3"), QStringLiteral("ppm"), QStringLiteral("mg/m3"), QStringLiteral("Base légale")}};
const double kLargeurs[6] = {0.15, 0.08, 0.08, 0.08, 0.08, 0.52};
}  // namespace

QString Coder_Ligne_VLE(const QStringList& cellules) {
    QStringList c;
    for (int i = 0; i < 6; ++i) {
        QString t = i < cellules.size() ? cellules[i] : QString();
        // A no-break space is the cell separator; line breaks would cut the stored line.
        for (QChar x : {QChar(160), QChar(u'\r'), QChar(u'\n')}) t.replace(x, u' ');
        c << t;
    }
    return c.join(kSep);
}

QStringList Decoder_Ligne_VLE(const QString& valeur) {
    QStringList c = valeur.split(kSep);
    while (c.size() < 6) c << QString();
    return c.mid(0, 6);
}

void frmFDS::Init_Grille_VLE() {
    Grille* e = fgdEnteteVLE;
    e->setRows(3);
    e->setCols(6);
    e->setFixedRows(2);
    e->setFixedCols(0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) {
            e->setTextMatrix(r, c, kTitres[r][c]);
            e->setRow(r);
            e->setCol(c);
            e->setCellAlignment(4);
        }
    // "Pays" and "Base légale" over both title rows, "VL - 8 h" and "VL - 15 min" over two
    // columns each.
    e->setWordWrap(true);
    e->Fusionner_Titres(2);
    e->setRowHeight(1, 540);
    e->setRowHeight(2, 0);  // the third row is never shown
    fgdVLE->setRows(1);
    fgdVLE->setCols(6);
    fgdVLE->setFixedRows(0);
    fgdVLE->setFixedCols(0);
    const double largeur = 1440.0 * std::max(1, fgdVLE->viewport()->width()) / 96.0;
    for (int c = 0; c < 6; ++c) {
        e->setColWidth(c, largeur * kLargeurs[c]);
        fgdVLE->setColWidth(c, largeur * kLargeurs[c]);
    }
}

QString frmFDS::Section_VLE(int p) const {
    if (p == 0) return QStringLiteral("Substance");
    if (p < 0 || p >= lstComposantsVLE->ListCount()) return QString();
    const QString doc = Chemin_Document_Etiquette();
    const QString texte = lstComposantsVLE->List(p);
    if (Trim(texte).isEmpty()) return QString();
    // The records are the named rows of the grid in order: the entry's row has the record
    // numbered by the named rows before it. When that record bears the entry's name it is the
    // one; else the first of that name; never a section past the last component.
    int n = 0;
    for (int r = 0; r < p - 1 && r < fgdComposants->Rows(); ++r)
        if (!Trim(fgdComposants->TextMatrix(r, 2)).isEmpty()) ++n;
    if (LireINI(doc, Section_Composant(n), QStringLiteral("Denomination")) == texte) return Section_Composant(n);
    for (int k = 0;; ++k) {
        const QString nom = LireINI(doc, Section_Composant(k), QStringLiteral("Denomination"));
        if (nom.isEmpty()) return QString();
        if (nom == texte) return Section_Composant(k);
    }
}

void frmFDS::Completer_France(const QString& nom, QString& vme, QString& vle) {
    // The record of that name as the profile functions find it; a value damaged or possibly
    // cut is not filled in, and told.
    QStringList cles;
    if (vme.isEmpty()) cles << QStringLiteral("VME");
    if (vle.isEmpty()) cles << QStringLiteral("VLE");
    QString texte;
    if (cles.isEmpty() || !Lire_Texte_Fichier_Table(Fichier_Table_Substances(), texte)) return;
    const ValeursFiche fiche = Valeurs_Fiche_Section(texte, nom, cles);
    if (vme.isEmpty()) vme = fiche.valeurs[cles.indexOf(QStringLiteral("VME"))];
    if (vle.isEmpty()) vle = fiche.valeurs[cles.indexOf(QStringLiteral("VLE"))];
    Signaler_Table_FDS(*this, fiche.avertissement);
}

void frmFDS::Charger_VLE(int& index) {
    if (lstComposantsVLE->ListCount() == 0) return;
    const int p = std::max(0, lstComposantsVLE->ListIndex());
    const QString doc = Chemin_Document_Etiquette();
    const QString section = Section_VLE(p);
    fgdVLE->setRows(1);
    for (int c = 0; c < 6; ++c) fgdVLE->setTextMatrix(0, c, QString());
    fgdVLE->setRowHeight(0, 240);
    for (int k = 0; !section.isEmpty(); ++k) {
        const QString v = LireINI(doc, section, QStringLiteral("Pays") + QString::number(k));
        if (v.isEmpty()) break;
        // A stored row shows as stored: a "France" row's cell the user left empty stays empty
        // (the substance table fills it only when "France" is typed), as the sheet prints it.
        const QStringList c = Decoder_Ligne_VLE(v);
        fgdVLE->setRows(k + 1);
        for (int i = 0; i < 6; ++i) {
            fgdVLE->setTextMatrix(k, i, c[i]);
            fgdVLE->setRow(k);
            fgdVLE->setCol(i);
            fgdVLE->setCellAlignment(i == 0 ? 1 : 4);
        }
    }
    // Each row as high as its tallest wrapped cell.
    Ajuster_Lignes(*fgdVLE, 0);
    // The first country is the current cell, not the last cell aligned above.
    fgdVLE->setRow(0);
    fgdVLE->setCol(0);
    lignesVLELues_ = Lignes_VLE();
    // A working document changed behind the program's back gives rows that may not be the
    // entry's: what is typed over them is kept cell by cell (Saisies_Sur_Lues_VLE).
    vleLuesAbimees_ = Fichier_Altere(doc);
    vleDocumentLu_ = Numero_Document_Etiquette();
    vleLigneRetiree_ = -1;
    index = p;
}

namespace {
// The rows "Pays" & k of a section, those past the last row removed, in the Lot of the caller.
bool ecrireLignesVLE(const QString& doc, const QString& section, const std::vector<QStringList>& lignes) {
    bool ok = true;
    const int n = int(lignes.size());
    for (int k = 0; k < n; ++k) ok = EcrireINI(doc, section, QStringLiteral("Pays") + QString::number(k), Coder_Ligne_VLE(lignes[size_t(k)])) && ok;
    for (int k = n; !LireINI(doc, section, QStringLiteral("Pays") + QString::number(k)).isEmpty(); ++k)
        ok = SupprimerCleINI(doc, section, QStringLiteral("Pays") + QString::number(k)) && ok;
    return ok;
}

const QString kEchecVLE = QStringLiteral("Les valeurs limites d'exposition n'ont pas pu être enregistrées dans le fichier :");

// Rows as a grid shows them: six cells each, one empty row for none.
std::vector<QStringList> Lignes_Completes(std::vector<QStringList> lignes) {
    if (lignes.empty()) lignes.emplace_back();
    for (QStringList& l : lignes) {
        while (l.size() < 6) l << QString();
        l = l.mid(0, 6);
    }
    return lignes;
}

// The rows of a section as the document holds them now (an entry without rows: none).
std::vector<QStringList> lireLignesVLE(const QString& doc, const QString& section) {
    std::vector<QStringList> lignes;
    for (int k = 0;; ++k) {
        const QString v = LireINI(doc, section, QStringLiteral("Pays") + QString::number(k));
        if (v.isEmpty()) break;
        lignes.push_back(Decoder_Ligne_VLE(v));
    }
    return lignes;
}
}  // namespace

std::vector<QStringList> frmFDS::Lignes_Sur_Base(const LignesVLE& m, const std::vector<QStringList>& base) {
    // Row by row in the order of the entry's rows: a grid row over the row it stands for (a
    // row past the entry's last is a new one), the entry's rows no grid row stands for kept,
    // those deleted in the grid left out.
    int fin = int(base.size());
    for (const LignesVLE::Saisie& s : m.saisies) fin = std::max(fin, s.source + 1);
    std::vector<QStringList> lignes;
    for (int i = 0; i < fin; ++i) {
        const auto s = std::find_if(m.saisies.begin(), m.saisies.end(), [i](const LignesVLE::Saisie& x) { return x.source == i; });
        if (s == m.saisies.end() && (i >= int(base.size()) || std::find(m.retirees.begin(), m.retirees.end(), i) != m.retirees.end()))
            continue;
        QStringList l = i < int(base.size()) ? base[size_t(i)] : QStringList();
        while (l.size() < 6) l << QString();
        if (s != m.saisies.end())
            for (int c = 0; c < 6; ++c)
                if (s->cellules[size_t(c)]) l[c] = *s->cellules[size_t(c)];
        lignes.push_back(l);
    }
    return lignes;
}

void frmFDS::Saisies_Sur_Lues_VLE(int p, const std::vector<QStringList>& lignes) {
    auto [it, nouvelle] = VLE_Modifiees.try_emplace(p);
    LignesVLE& m = it->second;
    m.nom = lstComposantsVLE->List(p);
    std::vector<QStringList> lues = lignesVLELues_;
    if (nouvelle) m.completes = false;
    // The grid rows stand over the entry's rows in their order; a row added over the one
    // after the last a grid row stood over (a deleted row does not come back).
    auto etendre = [&m](size_t n) {
        while (m.saisies.size() < n) {
            int source = 0;
            for (const LignesVLE::Saisie& x : m.saisies) source = std::max(source, x.source + 1);
            for (int x : m.retirees) source = std::max(source, x + 1);
            m.saisies.push_back({source, {}, {}});
        }
    };
    etendre(lues.size());
    // A row deleted takes the entry's row it stood over with it.
    const int r = std::exchange(vleLigneRetiree_, -1);
    if (r >= 0 && r < int(lues.size()) && lues.size() == lignes.size() + 1) {
        m.retirees.push_back(m.saisies[size_t(r)].source);
        m.saisies.erase(m.saisies.begin() + r);
        lues.erase(lues.begin() + r);
    }
    etendre(lignes.size());
    // A cell is the user's while its text differs from what the damaged reading showed there:
    // typed and then set back (emptied again, or typed back), it is not, and the entry's row
    // keeps its stored value.
    for (size_t i = 0; i < lignes.size(); ++i) {
        LignesVLE::Saisie& s = m.saisies[i];
        for (size_t c = 0; c < 6; ++c) {
            const QString avant = i < lues.size() ? lues[i][int(c)] : QString();
            if (lignes[i][int(c)] == avant) continue;
            if (!s.cellules[c]) s.montrees[c] = avant;
            if (lignes[i][int(c)] == s.montrees[c]) s.cellules[c].reset();
            else s.cellules[c] = lignes[i][int(c)];
        }
    }
}

std::vector<QStringList> frmFDS::Lignes_VLE() const {
    std::vector<QStringList> lignes;
    for (int k = 0; k < fgdVLE->Rows(); ++k) {
        QStringList c;
        for (int i = 0; i < 6; ++i) c << fgdVLE->TextMatrix(k, i);
        lignes.push_back(c);
    }
    return lignes;
}

bool frmFDS::Enregistrer_VLE(bool reprise) {
    // The rows shown belong to the entry last loaded, whatever the list shows meanwhile.
    const int p = Index_VLE_Courant;
    if (p < 0 || p >= lstComposantsVLE->ListCount()) return false;
    // Rows that differ from those last read or stored are the user's change (a cell typed,
    // pasted or emptied, a row added or deleted): kept until the label file holds them,
    // whatever this write does (a damaged document may not even hold the entry's section).
    // A key that only moves stores the rows as they were. Tried again, the rows of the last
    // try go: a row added since waits for its own edit or key.
    const QString doc = Chemin_Document_Etiquette();
    bool recharger = false;
    if (!reprise) {
        const std::vector<QStringList> lignes = Lignes_VLE();
        if (lignes != lignesVLELues_) {
            if (vleLuesAbimees_) Saisies_Sur_Lues_VLE(p, lignes);
            else VLE_Modifiees[p] = {lstComposantsVLE->List(p), lignes, true, {}, {}};
        }
        lignesVLELues_ = lignes;
        vleLigneRetiree_ = -1;
        // Rows read from a damaged document and changed after it was made anew: the cells
        // typed go over the entry's rows in the new one at once, and the grid shows them.
        if (vleLuesAbimees_ && vleDocumentLu_ != Numero_Document_Etiquette() && !Fichier_Altere(doc)) {
            vleLuesAbimees_ = false;
            if (const auto m = VLE_Modifiees.find(p); m != VLE_Modifiees.end()) {
                lignesVLELues_ = Lignes_Entree_VLE(p, m->second);
                if (lignesVLELues_.empty()) lignesVLELues_.push_back(QStringList{{}, {}, {}, {}, {}, {}});
                m->second = {m->second.nom, lignesVLELues_, true, {}, {}};
                recharger = true;
            }
        }
    }
    const std::vector<QStringList> lignes = lignesVLELues_;
    const QString section = Section_VLE(p);
    if (section.isEmpty()) {
        // A damaged working document may not hold the entry's section: the rows changed are
        // kept (VLE_Modifiees) and go into the document the next save makes anew, which tells
        // the damage and that the rows shown were not the label's. Nothing is said here: a
        // box standing while a cell is edited would end that edit.
        if (Fichier_Altere(doc)) return false;
        MsgBox(QStringLiteral("Le composant sélectionné n'a pas été trouvé dans l'étiquette : les valeurs limites ne sont pas enregistrées."),
               vbExclamation, QStringLiteral("Kordavin - Saisie de données"));
        return false;
    }
    // Every row in one write: a failure leaves the document as it was (and the grid as typed).
    bool ok = true;
    {
        IniFile::Lot lot(doc);
        ok = ecrireLignesVLE(doc, section, lignes);
        ok = lot.valider() && ok;
    }
    VLE_Non_Enregistrees = !ok;
    if (ok && recharger && !txtVLE->isVisible()) Charger_VLE(Index_VLE_Courant);
    return Ecriture_Signalee(ok, doc, kEchecVLE, echecVLESignale_);
}

std::vector<QStringList> frmFDS::Lignes_Entree_VLE(int p, const LignesVLE& m, std::vector<QStringList>* base) const {
    std::vector<QStringList> dessous = m.lignes;
    if (!m.completes) {
        const QString section = p < 0 ? QString() : Section_VLE(p);
        dessous = section.isEmpty() ? std::vector<QStringList>{} : lireLignesVLE(Chemin_Document_Etiquette(), section);
    }
    if (base) *base = dessous;
    if (m.completes && m.saisies.empty() && m.retirees.empty()) return m.lignes;
    return Lignes_Sur_Base(m, dessous);
}

void frmFDS::Reprendre_VLE() {
    const unsigned numero = Numero_Document_Etiquette();
    if (Document_VLE == numero) return;
    // The entries by their names: a component's position may have moved since its change.
    // The rows typed over a damaged reading go over the entry's rows as the new document
    // holds them (the label file's), read before anything is written.
    const QString doc = Chemin_Document_Etiquette();
    std::vector<std::pair<QString, std::vector<QStringList>>> ecritures;
    QStringList surLues;
    for (const auto& [p, entree] : VLE_Modifiees) {
        const int q = Position_VLE(p, entree.nom);
        const QString section = q < 0 ? QString() : Section_VLE(q);
        if (section.isEmpty()) continue;
        std::vector<QStringList> base;
        std::vector<QStringList> lignes = Lignes_Entree_VLE(q, entree, &base);
        if (lignes.empty()) lignes.push_back(QStringList{{}, {}, {}, {}, {}, {}});
        // Told when what was typed over a damaged reading changes the entry's rows (a cell
        // typed and set back changes nothing).
        if ((!entree.saisies.empty() || !entree.retirees.empty()) && Lignes_Completes(lignes) != Lignes_Completes(base))
            surLues << QStringLiteral("« %1 »").arg(q == 0 ? lstComposantsVLE->List(0) : entree.nom);
        ecritures.emplace_back(section, std::move(lignes));
    }
    bool ok = true;
    {
        IniFile::Lot lot(doc);
        for (const auto& [section, lignes] : ecritures) ok = ecrireLignesVLE(doc, section, lignes) && ok;
        ok = lot.valider() && ok;
    }
    // Not written: tried again at the next save, which tells its own failure.
    if (!ok) return;
    // From now on each entry changed holds its whole rows.
    for (auto& [p, entree] : VLE_Modifiees) {
        const int q = Position_VLE(p, entree.nom);
        entree = {entree.nom, Lignes_Entree_VLE(q, entree), true, {}, {}};
    }
    Document_VLE = numero;
    // The grid shows its entry's rows as the new document holds them: those the user changed
    // for it, else the label file's; never what the damaged document gave it. A row added and
    // not stored yet goes, as it goes whenever the rows are loaded again.
    if (!txtVLE->isVisible() && Index_VLE_Courant == lstComposantsVLE->ListIndex()) Charger_VLE(Index_VLE_Courant);
    VLE_Non_Enregistrees = false;
    // Once: the rows the grid showed for those entries were read from the damaged document.
    if (!surLues.isEmpty())
        MsgBox(QStringLiteral("Les valeurs limites d'exposition affichées pour %1 pendant que le document de travail était abîmé "
                              "n'étaient pas celles de l'étiquette. Les cellules saisies ont été reportées sur les valeurs limites "
                              "enregistrées dans l'étiquette ; vérifiez-les.")
                   .arg(surLues.join(QStringLiteral(", "))),
               vbInformation, QStringLiteral("Kordavin - Saisie de données"));
}

int frmFDS::Position_VLE(int p, const QString& nom) const {
    if (p == 0) return 0;
    if (p < lstComposantsVLE->ListCount() && lstComposantsVLE->List(p) == nom) return p;
    for (int k = 1; k < lstComposantsVLE->ListCount(); ++k)
        if (lstComposantsVLE->List(k) == nom) return k;
    return -1;
}

void frmFDS::VLE_Dans_Etiquette() { VLE_Modifiees.clear(); }

void frmFDS::lstComposantsVLE_Click() {
    Reprendre_VLE();
    // Rows that could not be stored are not replaced by another entry's: they are saved
    // first, and while that fails the grid keeps them and the list its entry.
    if (VLE_Non_Enregistrees && Index_VLE_Courant != lstComposantsVLE->ListIndex()) {
        echecVLESignale_ = false;
        if (!Enregistrer_VLE(true)) {
            const QSignalBlocker bloque(lstComposantsVLE);
            lstComposantsVLE->setListIndex(Index_VLE_Courant);
            return;
        }
    }
    Charger_VLE(Index_VLE_Courant);
}

bool frmFDS::Entree_VLE_Valide() const {
    const int p = lstComposantsVLE->ListIndex();
    return p == 0 || (p > 0 && p < lstComposantsVLE->ListCount() && !Trim(lstComposantsVLE->List(p)).isEmpty());
}

bool frmFDS::Entree_VLE_Modifiable() {
    const int p = lstComposantsVLE->ListIndex();
    if (p > 0 && !Entree_VLE_Valide()) {
        MsgBox(QStringLiteral("Le composant sélectionné n'a pas de dénomination : saisissez-la dans le tableau des composants avant ses valeurs limites."),
               vbExclamation, QStringLiteral("Kordavin - Saisie de données"));
        return false;
    }
    return p >= 0;
}

void frmFDS::fgdVLE_DblClick() {
    if (lstComposantsVLE->ListIndex() < 0) {
        MsgBox(QStringLiteral("Vous devez au préalable sélectionner un composant dans la liste de gauche."), vbOKCancel + vbInformation,
               QStringLiteral("Kordavin - Saisie de données"));
        return;
    }
    if (!Entree_VLE_Modifiable()) return;
    Index_VLE_Courant = lstComposantsVLE->ListIndex();
    Grille* g = fgdVLE;
    Double_Clic_Edition(*g, *txtVLE);
}

void frmFDS::fgdVLE_KeyDown(int keyCode, int shift) {
    const bool colle = keyCode == 86 && shift == 2;
    if (!Entree_VLE_Valide()) {
        // The keys that would change a cell are refused with the reason; moving is free.
        if (keyCode == 8 || keyCode == 32 || keyCode == 113 || keyCode == 46 || colle) (void)Entree_VLE_Modifiable();
        return;
    }
    copieCollage_ = (keyCode == 67 && shift == 2) || colle;
    Grille* g = fgdVLE;
    Grid_KeyDown(*g, *txtVLE, keyCode, shift);
    g->setRowHeight(g->Row(), std::max(240.0, Ajuster_Hauteur_Ligne(*this, *g, g->Row(), g->Col())));
    Enregistrer_VLE();  // a failure is told by the save
}

void frmFDS::fgdVLE_KeyPress(int keyAscii) {
    const bool copieCollage = std::exchange(copieCollage_, false);
    if (!Entree_VLE_Valide()) {
        if (keyAscii > 32) (void)Entree_VLE_Modifiable();
        return;
    }
    if (copieCollage || keyAscii == 3 || keyAscii == 27 || keyAscii == 22 || keyAscii == 9 || keyAscii == 13) return;
    Show_TextBox_Multiline(*fgdVLE, *txtVLE, keyAscii);
}

void frmFDS::txtVLE_LostFocus() {
    if (validation_) return;
    const Garde garde(validation_);
    Grille* g = fgdVLE;
    const int ligneCourante = g->Row(), colonneCourante = g->Col();
    const int r = Ligne_Cellule, c = Colonne_Cellule;
    QString texte;
    if (!Ecrire_Cellule_Editee(*g, *txtVLE, texte)) return;
    // France: the substance table gives the 8-hour and 15-minute values the row lacks.
    if (c == 0 && texte.compare(QStringLiteral("france"), Qt::CaseInsensitive) == 0 && Index_VLE_Courant >= 0 &&
        Index_VLE_Courant < lstComposantsVLE->ListCount()) {
        QString vme = g->TextMatrix(r, 1), vle = g->TextMatrix(r, 3);
        if (Trim(vme).isEmpty()) vme.clear();
        if (Trim(vle).isEmpty()) vle.clear();
        Completer_France(lstComposantsVLE->List(Index_VLE_Courant), vme, vle);
        if (Trim(g->TextMatrix(r, 1)).isEmpty()) g->setTextMatrix(r, 1, vme);
        if (Trim(g->TextMatrix(r, 3)).isEmpty()) g->setTextMatrix(r, 3, vle);
    }
    g->setRow(r);
    g->setCol(c);
    g->setCellAlignment(c == 0 ? 1 : 4);
    g->setRowHeight(r, texte.isEmpty() ? 240.0 : std::max(240.0, Ajuster_Hauteur_Ligne(*this, *g, r, c)));
    g->setRow(ligneCourante);
    g->setCol(colonneCourante);
    Enregistrer_VLE();  // a failure is told by the save
    if (lstComposantsVLE->ListIndex() != Index_VLE_Courant) lstComposantsVLE->setListIndex(Index_VLE_Courant);
}

void frmFDS::cmdIFA_Click() {
    // The international limit values of the IFA (GESTIS), in the browser when on line.
    Ouvrir_Page_Externe(PageExterne::GestisValeursLimites, false);
}

void frmFDS::cmdAddVLE_Click() {
    if (!Entree_VLE_Modifiable()) return;
    Grille* g = fgdVLE;
    const int r = g->Rows();
    g->setRows(r + 1);
    g->setRowHeight(r, 240);
    g->setRow(r);
    for (int c = 0; c < g->Cols(); ++c) {
        g->setCol(c);
        g->setCellAlignment(4);
    }
    g->setRow(0);
    g->setCol(0);
    g->setCellAlignment(1);
}

void frmFDS::cmdRemoveVLE_Click() {
    if (!Entree_VLE_Modifiable()) return;
    const int r = fgdVLE->Row();
    if (MsgBox(QStringLiteral("Voulez-vous supprimer les données sur le pays : ") + fgdVLE->TextMatrix(std::max(0, r), 0) + QStringLiteral(" ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression données")) != vbYes)
        return;
    if (fgdVLE->Rows() > 1 && r >= 0 && r < fgdVLE->Rows()) {
        fgdVLE->removeRow(r);
        vleLigneRetiree_ = r;
    } else {
        for (int c = 0; c < 6; ++c) fgdVLE->setTextMatrix(0, c, QString());
    }
    Enregistrer_VLE();  // a failure is told by the save
}

void frmFDS::Connecter_VLE() {
    connect(lstComposantsVLE, &ListeCoches::Click, this,
            [this] { Appel_Protege(QStringLiteral("lstComposantsVLE_Click"), [this] { lstComposantsVLE_Click(); }); });
    connect(cmdAddVLE, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdAddVLE_Click"), [this] { cmdAddVLE_Click(); }); });
    connect(cmdRemoveVLE, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdRemoveVLE_Click"), [this] { cmdRemoveVLE_Click(); }); });
    connect(cmdIFA, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdIFA_Click"), [this] { cmdIFA_Click(); }); });
    if (!GetToolTipOff()) {
        cmdAddVLE->setToolTip(QStringLiteral("Ajouter un pays"));
        cmdRemoveVLE->setToolTip(QStringLiteral("Supprimer un pays"));
        cmdIFA->setToolTip(QStringLiteral("Accéder à la base de données sur les valeurs limites internationales GESTIS"));
    }
    connect(fgdVLE, &Grille::DblClick, this, [this] { Appel_Protege(QStringLiteral("fgdVLE_DblClick"), [this] { fgdVLE_DblClick(); }); });
    fgdVLE->setMouseTracking(true);
    fgdVLE->viewport()->setMouseTracking(true);
    connect(fgdVLE, &QTableWidget::cellEntered, this, [this] {
        if (!GetToolTipOff()) fgdVLE->setToolTip(QStringLiteral("Double-cliquer pour saisir les données"));
    });
    Brancher_Editeur(fgdVLE, txtVLE, QStringLiteral("fgdVLE"), QStringLiteral("txtVLE"), [this](int k, int s) { fgdVLE_KeyDown(k, s); },
                     [this](int k) { fgdVLE_KeyPress(k); }, [this] { txtVLE_LostFocus(); });
}
