/*
 * Runs the modal window that picks stock phrases for one free-text field of the data sheet and
 * edits the stored list. Two tick lists hold the same phrases, one alphabetical and one in entry
 * order, with one on screen at a time; a tick in either is mirrored in the other and feeds the
 * list to hand over. Adding, editing or erasing phrases rewrites the field's section from the
 * entry-order list. The field key must be set before Form_Load, which restores the switches and
 * then ticks the phrases the field already holds. Handing over settles the text waiting in the box
 * first, then writes the field.
 */
#include "sds_editor/stock_phrases/frmFDSPhrases.h"
#include "platform/RuntimeVB.h"

#include "document/Outils_Texte.h"
#include "platform/ControlesVB.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/unites.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

// Null while no window of this kind exists. Charger_Phrases_FDS, a free function, reaches the
// window through it.
frmFDSPhrases* frmFDSPhrases::instance_ = nullptr;
// Index in lstFDSPhrases of the list last clicked. Being static, it keeps its value from one
// window to the next.
int frmFDSPhrases::Liste_Cliquee = 0;
// When set, Afficher hands the window to this function instead of waiting for the user.
std::function<void(frmFDSPhrases&)> frmFDSPhrases::Pilote;

namespace {

const QString kTitre = QStringLiteral("Kordavin");

// Places a control at its design place, given in twips.
void placer(QWidget* w, int gauche, int haut, int largeur = 0, int hauteur = 0) {
    w->move(int(TwipsEnPixels(gauche)), int(TwipsEnPixels(haut)));
    // Without both a width and a height the control takes the size its own content asks for, as
    // the labels do.
    if (largeur > 0 && hauteur > 0) w->resize(int(TwipsEnPixels(largeur)), int(TwipsEnPixels(hauteur)));
    else w->adjustSize();
}

QStringList entrees(const ListeCoches* l) {
    QStringList t;
    for (int k = 0; k < l->ListCount(); ++k) t.append(l->List(k));
    return t;
}

// Removes the first item whose text is `texte` (exact comparison).
void retirerPremier(ListeCoches* l, const QString& texte) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->List(k) == texte) {
            // Taking out the current item can move the selection; with signals blocked, no handler
            // runs while the list is changing.
            const QSignalBlocker bloque(l);
            // takeItem gives up the list's ownership of the item, so it has to be deleted here.
            delete l->takeItem(k);
            return;
        }
}

QPushButton* bouton(QWidget* parent, QStyle::StandardPixmap image, const QString& bulle, const QString& nom) {
    auto* b = new QPushButton(parent);
    b->setIcon(parent->style()->standardIcon(image));
    b->setToolTip(bulle);
    b->setObjectName(nom);
    return b;
}

// Tells that a file could not be written: what was not saved, the file, then what to check.
void signalerEchecEnregistrement(const QString& quoi, const QString& fichier) {
    MsgBox(quoi + kCRLF + fichier + kCRLF +
               QStringLiteral("Vérifiez que ce fichier n'est pas en lecture seule et que le disque n'est pas plein."),
           vbCritical, QStringLiteral("Kordavin - Enregistrement"));
}

}  // namespace

frmFDSPhrases* frmFDSPhrases::instance() { return instance_; }

frmFDSPhrases::frmFDSPhrases(QWidget* parent) : FenetreModaleFDS(parent) {
    // Set at the start of the constructor and cleared by the destructor, so the pointer is valid
    // just as long as the window.
    instance_ = this;
    setObjectName(QStringLiteral("frmFDSPhrases"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The design's places in twips, a little wider and taller for the fonts of this system.
    setFixedSize(int(TwipsEnPixels(12100)), int(TwipsEnPixels(8760)));

    lblFDS = {new QLabel(QStringLiteral("Phrases à rajouter à la liste archivée :"), this),
              new QLabel(QStringLiteral("Phrases sélectionnées à ajouter à la FDS :"), this),
              new QLabel(QStringLiteral("Liste des phrases actuellement archivées : "), this)};
    placer(lblFDS[0], 120, 60);
    placer(lblFDS[2], 120, 1740);
    placer(lblFDS[1], 120, 4860);
    optTypeAjout = {new QRadioButton(QStringLiteral("Une phrase par ligne"), this),
                    new QRadioButton(QStringLiteral("Phrase multilignes"), this)};
    placer(optTypeAjout[0], 4200, 30, 2600, 255);
    placer(optTypeAjout[1], 6900, 30, 2600, 255);
    optTypeAjout[0]->setChecked(true);
    txtADDtoLST = new ZoneTexte(true, this);
    txtADDtoLST->setObjectName(QStringLiteral("txtADDtoLST"));
    placer(txtADDtoLST, 60, 300, 10755, 1335);
    cmdADD = bouton(this, QStyle::SP_DialogSaveButton, QStringLiteral("Enregistrer la phrase dans la liste"), QStringLiteral("cmdADD"));
    cmdEffacer = bouton(this, QStyle::SP_DialogResetButton, QStringLiteral("Effacer toute la phrase"), QStringLiteral("cmdEffacer"));
    placer(cmdADD, 10920, 300, 495, 495);
    placer(cmdEffacer, 10920, 840, 495, 495);

    lstFDSPhrases = {new ListeCoches(this), new ListeCoches(this)};
    lstFDSPhrases[0]->setObjectName(QStringLiteral("lstFDSPhrases_0"));
    lstFDSPhrases[1]->setObjectName(QStringLiteral("lstFDSPhrases_1"));
    // Only list 0 sorts itself. List 1 keeps the order of insertion, which is the order written to
    // the file.
    lstFDSPhrases[0]->setSorted(true);
    // Both lists take the same place, since chkSorted_Click shows one and hides the other.
    for (ListeCoches* l : lstFDSPhrases) placer(l, 60, 2040, 10755, 2760);
    lstFDSPhrases[1]->hide();
    cmdEDIT = bouton(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("Modifier le texte"), QStringLiteral("cmdEDIT"));
    cmdErase = bouton(this, QStyle::SP_TrashIcon, QStringLiteral("Effacer la phrase de la liste"), QStringLiteral("cmdErase"));
    cmdChecked = bouton(this, QStyle::SP_DialogApplyButton, QStringLiteral("Tout cocher"), QStringLiteral("cmdChecked"));
    cmdUnchecked = bouton(this, QStyle::SP_DialogCancelButton, QStringLiteral("Tout décocher"), QStringLiteral("cmdUnchecked"));
    placer(cmdEDIT, 10920, 2040, 495, 495);
    placer(cmdErase, 10920, 2580, 495, 495);
    placer(cmdChecked, 10920, 3240, 495, 495);
    placer(cmdUnchecked, 10920, 3780, 495, 495);
    chkSorted = new QCheckBox(this);
    chkSorted->setObjectName(QStringLiteral("chkSorted"));
    chkSorted->setTristate(true);
    // Starting from this third state means that setting either 0 or 1 in Form_Load is a change, so
    // stateChanged is emitted and chkSorted_Click runs in both cases.
    chkSorted->setCheckState(Qt::PartiallyChecked);  // neither 0 nor 1 until the load sets it
    placer(chkSorted, 10920, 4320, 1000, 495);
    lstADDToFDS = new ListeCoches(this, false);
    lstADDToFDS->setObjectName(QStringLiteral("lstADDToFDS"));
    placer(lstADDToFDS, 60, 5160, 10755, 1815);
    cmdUp = bouton(this, QStyle::SP_ArrowUp, QStringLiteral("Monter la phrase"), QStringLiteral("cmdUp"));
    cmdDown = bouton(this, QStyle::SP_ArrowDown, QStringLiteral("Descendre la phrase"), QStringLiteral("cmdDown"));
    placer(cmdUp, 10920, 5160, 495, 495);
    placer(cmdDown, 10920, 5700, 495, 495);

    fraMode = new QGroupBox(this);
    fraDisposition = new QGroupBox(this);
    placer(fraMode, 120, 7020, 10695, 780);
    placer(fraDisposition, 120, 7860, 10695, 780);
    // Radio buttons exclude each other within one parent: 0 and 1 (line breaks or run on) form one
    // choice in fraDisposition, 2 and 3 (replace or add) another in fraMode. Under a single
    // parent, choosing one would clear the other pair.
    optNewLine = {new QRadioButton(QStringLiteral("Faire un saut de ligne à chaque phrase dans la FDS"), fraDisposition),
                  new QRadioButton(QStringLiteral("Mettre toutes les phrases à la suite dans la FDS"), fraDisposition),
                  new QRadioButton(QStringLiteral("Ecraser les phrases précédemment présente dans la FDS"), fraMode),
                  new QRadioButton(QStringLiteral("Rajouter les phrases sélectionnées aux phrases existantes dns la FDS"), fraMode)};
    placer(optNewLine[0], 300, 60);
    placer(optNewLine[1], 300, 390);
    placer(optNewLine[2], 300, 60);
    placer(optNewLine[3], 300, 390);
    cmdOK = bouton(this, QStyle::SP_DialogOkButton, QStringLiteral("Ajouter les phrases sélectionnées à la FDS"), QStringLiteral("cmdOK"));
    placer(cmdOK, 10920, 7140, 495, 495);
    lstNumeroPhrasesChecked = new ListeCoches(this, false);
    lstNumeroPhrasesChecked->setSorted(true);
    lstNumeroPhrasesChecked->hide();

    connect(chkSorted, &QCheckBox::stateChanged, this, [this] { chkSorted_Click(); });
    for (int l = 0; l < 2; ++l) {
        connect(lstFDSPhrases[size_t(l)], &ListeCoches::ItemCheck, this, [this, l](int item) { lstFDSPhrases_ItemCheck(l, item); });
        connect(lstFDSPhrases[size_t(l)], &ListeCoches::Click, this, [l] { Liste_Cliquee = l; });
    }
    connect(txtADDtoLST, &ZoneTexte::Change, this, &frmFDSPhrases::txtADDtoLST_Change);
    connect(cmdADD, &QPushButton::clicked, this, [this] { cmdADD_Click(); });
    connect(cmdEffacer, &QPushButton::clicked, this, &frmFDSPhrases::cmdEffacer_Click);
    connect(cmdEDIT, &QPushButton::clicked, this, &frmFDSPhrases::cmdEDIT_Click);
    connect(cmdErase, &QPushButton::clicked, this, &frmFDSPhrases::cmdErase_Click);
    connect(cmdChecked, &QPushButton::clicked, this, &frmFDSPhrases::cmdChecked_Click);
    connect(cmdUnchecked, &QPushButton::clicked, this, &frmFDSPhrases::cmdUnchecked_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmFDSPhrases::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmFDSPhrases::cmdDown_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmFDSPhrases::cmdOK_Click);
}

frmFDSPhrases::~frmFDSPhrases() {
    // Cleared only if it still points to this window, so that a later one is not forgotten.
    if (instance_ == this) instance_ = nullptr;
}

void frmFDSPhrases::Afficher(const QString& sectionFDS, QWidget* parent) {
    frmFDSPhrases f(parent);
    // Section() and Index() read this key, so it has to be there before Form_Load.
    f.SectionFDS = sectionFDS;
    f.Form_Load();
    if (Pilote) {
        f.show();
        Pilote(f);
        // The driving function may have closed the window itself, for instance through
        // cmdOK_Click.
        if (f.isVisible()) f.close();
        return;
    }
    f.exec();
}

// The key "4-12" gives section 4 and index 12. A key without a hyphen or number, such as "Notes
// Composants", gives 0 for both, as toInt returns 0 on failure.
int frmFDSPhrases::Section() const { return SectionFDS.section(u'-', 0, 0).toInt(); }
int frmFDSPhrases::Index() const { return SectionFDS.section(u'-', 1).toInt(); }

void frmFDSPhrases::Form_Load() {
    frmFDS* fds = frmFDS::instance();
    const int n = Section(), i = Index();
    QString titre;
    // Section 9 takes the title from its group boxes, the other sections from their buttons. An
    // index out of range leaves the title empty.
    if (fds && n == 9 && i >= 0 && i < int(fds->fraSec9.size())) titre = fds->fraSec9[size_t(i)]->title();
    else if (fds && i >= 0 && size_t(i) < fds->cmdSec(n).size() && fds->cmdSec(n)[size_t(i)]) titre = fds->cmdSec(n)[size_t(i)]->text();
    // Keeps what stands before the first colon: "Stockage : conditions" becomes "Stockage".
    if (titre.contains(u':')) titre = Trim(titre.section(u':', 0, 0));
    setWindowTitle(QStringLiteral("Phrases types à ajouter pour \"") + titre + u'"');
    Fichier_Phrases = PhrasesFDS::Fichier();

    const QString newLine = PhrasesFDS::Lire_Option(SectionFDS, PhrasesFDS::kNewLine, QStringLiteral("0"));
    // Any stored value other than "1" counts as one phrase per line, so a damaged switch falls
    // back to the default.
    optNewLine[newLine == QLatin1String("1") ? 1 : 0]->setChecked(true);
    const QString ajout = PhrasesFDS::Lire_Option(SectionFDS, PhrasesFDS::kAddNewLine, QStringLiteral("3"));
    optNewLine[ajout == QLatin1String("2") ? 2 : 3]->setChecked(true);
    // Setting the switch writes it back and shows the matching list.
    const QString triees = PhrasesFDS::Lire_Option(SectionFDS, PhrasesFDS::kTriees, QStringLiteral("0"));
    chkSorted->setCheckState(triees == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    // The third state was needed only until the load; from here a click goes back and forth
    // between the two orders.
    chkSorted->setTristate(false);

    Charger_Phrases_FDS(SectionFDS);
    // Until remettre sets it, closing the window goes through the questions of Form_Unload.
    Fermeture_OK = false;
}

void Charger_Phrases_FDS(const QString& sectionFDS) {
    frmFDSPhrases* p = frmFDSPhrases::instance();
    frmFDS* fds = frmFDS::instance();
    if (!p) return;
    for (ListeCoches* l : p->lstFDSPhrases) l->Clear();
    // Phrases_Du_Champ holds the stored phrases found in the field when it was loaded.
    // Phrases_A_Ajouter leaves them out when adding, so it must be emptied with the lists.
    p->Phrases_Du_Champ.clear();
    for (const QString& phrase : PhrasesFDS::Lire(sectionFDS))
        for (ListeCoches* l : p->lstFDSPhrases) l->AddItem(phrase);
    const int n = sectionFDS.section(u'-', 0, 0).toInt(), i = sectionFDS.section(u'-', 1).toInt();
    const ZoneTexte* champ = fds ? fds->Champ(n, i) : nullptr;
    if (champ && n != 14) {
        // The field's lines are joined with the mark that separates run-on phrases, so one split
        // serves both layouts of the text.
        const QString ligne = Trim(Joindre_Lignes(champ->Text(), ChrC(160)));
        if (!ligne.isEmpty()) {
            ListeCoches* triee = p->lstFDSPhrases[0];
            for (QString piece : Split_Compact(ligne, ChrC(160))) {
                // A piece may still end with the mark, which would make the comparison with the
                // stored phrase fail.
                if (piece.endsWith(ChrC(160))) piece.chop(1);
                piece = Trim(piece);
                for (int k = 0; k < triee->ListCount(); ++k)
                    if (Trim(triee->List(k)).compare(piece, Qt::CaseInsensitive) == 0) {
                        // Signals are left on here: lstFDSPhrases_ItemCheck copies the tick to the
                        // other list and puts the phrase in lstADDToFDS, in the field's order.
                        triee->setSelected(k, true);
                        // The list's spelling is kept, not the field's, because the match ignores
                        // case while Phrases_A_Ajouter compares exactly.
                        p->Phrases_Du_Champ.append(triee->List(k));
                    }
            }
        }
    }
    for (ListeCoches* l : p->lstFDSPhrases) l->setListIndex(-1);
}

void frmFDSPhrases::chkSorted_Click() {
    if (chkSorted->checkState() == Qt::PartiallyChecked) return;
    // Despite the name, true means the entry-order list, lstFDSPhrases[1], is shown, and false the
    // alphabetical one. The stored switch has the same sense.
    const bool trie = chkSorted->checkState() == Qt::Checked;
    ecrireOptions({{PhrasesFDS::kTriees, trie ? QStringLiteral("1") : QStringLiteral("0")}});
    // The picture and the tooltip name what the next click does.
    if (trie) {
        chkSorted->setText(QStringLiteral("A→Z"));
        chkSorted->setToolTip(QStringLiteral("Trier les phrases par ordre alphabétique"));
    } else {
        chkSorted->setText(QStringLiteral("1→2"));
        chkSorted->setToolTip(QStringLiteral("Placer les phrases dans l'ordre de saisie"));
    }
    lstFDSPhrases[1]->setVisible(trie);
    lstFDSPhrases[0]->setVisible(!trie);
}

void frmFDSPhrases::lstFDSPhrases_ItemCheck(int liste, int item) {
    ListeCoches* l = lstFDSPhrases[size_t(liste)];
    ListeCoches* autre = lstFDSPhrases[size_t(1 - liste)];
    const QString texte = l->List(item);
    const bool coche = l->Selected(item);
    for (int k = 0; k < autre->ListCount(); ++k)
        if (autre->List(k) == texte) {
            // Without the block, the tick set in the other list would call this handler again for
            // the first one.
            const QSignalBlocker bloque(autre);
            autre->setSelected(k, coche);
            break;
        }
    // Removed first in both cases: unticking takes the phrase out, while ticking puts it at the
    // end without doubling it. The list to hand over thus follows the order of ticking.
    retirerPremier(lstADDToFDS, texte);
    if (coche) lstADDToFDS->AddItem(texte);
}

void frmFDSPhrases::txtADDtoLST_Change() {
    const QString t = txtADDtoLST->Text();
    // Both lists are searched, hidden one included, so the match is already in place when the
    // order is switched. Blocking the signals keeps this search from counting as a click and
    // changing Liste_Cliquee.
    for (ListeCoches* l : lstFDSPhrases) {
        const QSignalBlocker bloque(l);
        l->setListIndex(-1);
        l->clearSelection();
    }
    if (t.isEmpty()) return;
    // Finds the first phrase in each list that begins with the typed text, whatever the case:
    // "por" stops at "Porter des gants". This helps the user see a phrase that is already stored.
    for (ListeCoches* l : lstFDSPhrases)
        for (int k = 0; k < l->ListCount(); ++k)
            if (l->List(k).left(t.size()).compare(t, Qt::CaseInsensitive) == 0) {
                const QSignalBlocker bloque(l);
                l->setListIndex(k);
                l->scrollToItem(l->item(k));
                break;
            }
}

// Line breaks are turned into null characters and then dropped, so a box holding nothing but line
// breaks is not a text waiting to be stored.
bool frmFDSPhrases::texteEnAttente() const { return !Trim(Joindre_Lignes(txtADDtoLST->Text(), QChar())).remove(QChar()).isEmpty(); }

bool frmFDSPhrases::reecrireListe(bool nombreSiVide) {
    // The entry-order list is the one saved; writing the sorted list would lose that order for
    // good. The whole section is rewritten, so both lists must be up to date before the call.
    if (PhrasesFDS::Reecrire(SectionFDS, entrees(lstFDSPhrases[1]), nombreSiVide)) return true;
    signalerEchecEnregistrement(QStringLiteral("Les phrases types n'ont pas pu être enregistrées dans le fichier :"),
                                Fichier_Phrases);
    return false;
}

bool frmFDSPhrases::ecrireOptions(const std::vector<std::pair<QString, QString>>& options) {
    const QString fichier = PhrasesFDS::Fichier();
    bool ok = true;
    {
        IniFile::Lot lot(fichier);
        // The write stands before "&& ok" so that it is still tried after an earlier one failed.
        for (const auto& [cle, valeur] : options) ok = PhrasesFDS::Ecrire_Option(SectionFDS, cle, valeur) && ok;
        ok = lot.valider() && ok;
    }
    if (ok) return true;
    signalerEchecEnregistrement(
        QStringLiteral("Les réglages des phrases types n'ont pas pu être enregistrés dans le fichier :"), fichier);
    return false;
}

// Returns false only when the write failed. An empty box or phrases already present give true, so
// questionArchivage can go on.
bool frmFDSPhrases::cmdADD_Click() {
    QString t = Trim(txtADDtoLST->Text());
    // Only line breaks and blanks: nothing to store.
    QString sansSauts = t;
    sansSauts.remove(u'\r').remove(u'\n');
    if (Trim(sansSauts).isEmpty()) return true;
    Crochets_Parentheses(t);
    // In this mode the typed lines become a single phrase, joined by the mark, and the split at
    // line breaks below finds one piece.
    if (optTypeAjout[1]->isChecked()) t = Joindre_Lignes(t, ChrC(160));
    ListeCoches* triee = lstFDSPhrases[0];
    ListeCoches* ordre = lstFDSPhrases[1];
    // Taken before anything is added, for the exact, case-sensitive test: "Lavage" and "lavage"
    // are two phrases.
    const QStringList avant = entrees(triee);
    QStringList nouvelles;
    // Every kind of line break is first brought down to a single carriage return, so one split
    // covers pasted and typed text.
    for (QString c : Split_Compact(t.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r'), u'\r')) {
        c.remove(u'\r').remove(u'\n');
        if (c.isEmpty()) continue;
        if (avant.contains(c)) {
            MsgBox(QStringLiteral("La phrase :") + kCRLF + c + kCRLF + QStringLiteral("est déjà dans la liste.") + kCRLF +
                       QStringLiteral("Elle ne sera donc pas rajoutée."),
                   vbInformation, kTitre);
            continue;
        }
        nouvelles.append(c);
    }
    // The phrases chosen keep their ticks and their order in the list to hand over: a new
    // phrase takes its place among them without re-ticking them.
    for (const QString& c : nouvelles) triee->AddItem(c);
    {
        const QSignalBlocker bloque(ordre);
        // New phrases go to the top of the entry order. Running backwards keeps their own order:
        // with A and B new and X stored, B is moved first (B, X), then A (A, B, X).
        for (int k = int(nouvelles.size()) - 1; k >= 0; --k) {
            // AddItem builds the item as the list's other items are built; it is then moved from
            // the end to the front.
            ordre->AddItem(nouvelles[k]);
            ordre->insertItem(0, ordre->takeItem(ordre->count() - 1));
        }
    }
    const bool ecrit = reecrireListe(true);
    // A text that could not be stored stays in the box.
    if (ecrit) txtADDtoLST->setText(QString());
    return ecrit;
}

void frmFDSPhrases::cmdEffacer_Click() { txtADDtoLST->setText(QString()); }

void frmFDSPhrases::cmdEDIT_Click() {
    // Ticks are mirrored, so the list last clicked mainly decides the order in which the phrases
    // reach the box.
    ListeCoches* l = lstFDSPhrases[size_t(Liste_Cliquee)];
    ListeCoches* autre = lstFDSPhrases[size_t(1 - Liste_Cliquee)];
    bool aucune = true;
    for (int k = 0; k < l->ListCount(); ++k) aucune = aucune && !l->Selected(k);
    if (aucune) {
        MsgBox(QStringLiteral("Sélectionner une phrase pour pouvoir la modifier."), vbInformation, kTitre);
        return;
    }
    QString boite = txtADDtoLST->Text();
    // The index advances only past an unticked phrase. After a removal the next item has moved to
    // position k, and advancing would skip it.
    for (int k = 0; k < l->ListCount();) {
        if (!l->Selected(k)) {
            ++k;
            continue;
        }
        const QString texte = l->List(k);
        // The separator follows the typing mode: with line breaks the phrases are stored again one
        // by one, with a space they merge into one phrase.
        if (boite.isEmpty()) boite = texte;
        else boite += (optTypeAjout[0]->isChecked() ? kCRLF : QStringLiteral(" ")) + texte;
        {
            const QSignalBlocker bloque(l);
            delete l->takeItem(k);
        }
        retirerPremier(autre, texte);
        retirerPremier(lstADDToFDS, texte);
    }
    // From here the box holds the text of the phrases taken out, and cmdADD_Click puts them back
    // in the list once edited.
    txtADDtoLST->setText(boite);
    (void)reecrireListe(false);
}

void frmFDSPhrases::cmdErase_Click() {
    if (MsgBox(QStringLiteral("Toutes les phrases cochées vont être supprimées.") + kCRLF + QStringLiteral("Confirmez-vous votre choix ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression de phrases FDS")) == vbNo)
        return;
    // Works on the alphabetical list even when it is hidden, which relies on the ticks being the
    // same in both.
    ListeCoches* triee = lstFDSPhrases[0];
    for (int k = 0; k < triee->ListCount();) {
        if (!triee->Selected(k)) {
            ++k;
            continue;
        }
        // Phrases may differ only in letter case: the one erased is exactly the one ticked.
        const QString texte = triee->List(k);
        // The other two lists are cleared of the phrase before its item is deleted, using the copy
        // of its text.
        retirerPremier(lstADDToFDS, texte);
        retirerPremier(lstFDSPhrases[1], texte);
        const QSignalBlocker bloque(triee);
        delete triee->takeItem(k);
    }
    (void)reecrireListe(true);
    txtADDtoLST->setText(QString());
}

void frmFDSPhrases::cmdChecked_Click() {
    // Only the list on screen is ticked; the item handler carries each tick over. New phrases
    // therefore join the list to hand over in the order the user sees, and those already ticked
    // keep their place.
    ListeCoches* l = lstFDSPhrases[chkSorted->checkState() == Qt::Checked ? 1 : 0];
    for (int k = 0; k < l->ListCount(); ++k)
        if (!l->Selected(k)) l->setSelected(k, true);
}

void frmFDSPhrases::cmdUnchecked_Click() {
    for (ListeCoches* l : lstFDSPhrases)
        for (int k = 0; k < l->ListCount(); ++k)
            if (l->Selected(k)) l->setSelected(k, false);
    // Unticking already removes the phrases one by one; this makes sure that nothing stays chosen
    // without a tick.
    lstADDToFDS->Clear();
}

void frmFDSPhrases::cmdUp_Click() {
    const int k = lstADDToFDS->ListIndex();
    // Covers both no selection (-1) and the first phrase, which cannot go higher.
    if (k <= 0) return;
    lstADDToFDS->insertItem(k - 1, lstADDToFDS->takeItem(k));
    lstADDToFDS->setListIndex(k - 1);
}

void frmFDSPhrases::cmdDown_Click() {
    const int k = lstADDToFDS->ListIndex();
    if (k < 0 || k >= lstADDToFDS->ListCount() - 1) return;
    // The position counts after the removal: in A, B, C with k = 0, taking A leaves B, C, and
    // inserting at 1 gives B, A, C.
    lstADDToFDS->insertItem(k + 1, lstADDToFDS->takeItem(k));
    lstADDToFDS->setListIndex(k + 1);
}

// True means the caller may go on. Cancelling, or a "Oui" whose write fails, gives false and keeps
// the window and its text; "Non" drops the text.
bool frmFDSPhrases::questionArchivage() {
    if (!texteEnAttente()) return true;
    const int r = MsgBox(QStringLiteral("Des phrases sont en attente d'être archivées.") + kCRLF +
                             QStringLiteral("Souhaitez-vous les archiver maintenant ?"),
                         vbYesNoCancel + vbInformation, QStringLiteral("Kordavin - Enregistrement"));
    if (r == vbCancel) return false;
    if (r == vbYes) return cmdADD_Click();
    txtADDtoLST->setText(QString());
    return true;
}

QStringList frmFDSPhrases::Phrases_A_Ajouter(bool ajouter) const {
    QStringList l = entrees(lstADDToFDS);
    // Phrases found in the field at loading are ticked too, so adding them again would double
    // them. In replace mode the whole list is needed, as the old text goes.
    if (ajouter) l.removeIf([this](const QString& phrase) { return Phrases_Du_Champ.contains(phrase); });
    return l;
}

void frmFDSPhrases::cmdOK_Click() { remettre(optNewLine[3]->isChecked()); }

void frmFDSPhrases::remettre(bool ajouter) {
    // Asked before anything is written: a cancel here leaves the switches, the field and the
    // window as they were.
    if (!questionArchivage()) return;
    const bool parLigne = optNewLine[0]->isChecked();
    // The stored mode comes from the radio button, not from `ajouter`: Form_Unload always adds,
    // and that must not alter the user's setting. A failed write is reported but does not stop the
    // phrases from reaching the field.
    ecrireOptions({{PhrasesFDS::kAddNewLine, optNewLine[3]->isChecked() ? QStringLiteral("3") : QStringLiteral("2")},
                   {PhrasesFDS::kNewLine, parLigne ? QStringLiteral("0") : QStringLiteral("1")}});
    // With "A" in the field and "B" chosen, the result is "A", a space, a line break and "B", or
    // else "A" and "B" around the mark 160.
    const QString separateur = parLigne ? QStringLiteral(" \r\n") : Chr(160);
    const QString p = Phrases_A_Ajouter(ajouter).join(separateur);
    frmFDS* fds = frmFDS::instance();
    // Adding nothing leaves the field as it is.
    if (ZoneTexte* champ = fds ? fds->Champ(Section(), Index()) : nullptr; champ && Section() != 14 && !(ajouter && p.isEmpty())) {
        // Left empty in replace mode, so only the new text remains.
        const QString ancien = ajouter ? champ->Text() : QString();
        // A stock phrase holding the field's line mark (in the mode just chosen) is not cut at
        // it when the field is read back: the mark is left out, with a word.
        const QString ajout = fds->Valeur_Reprise(champ, Section(), Index(), p);
        champ->setText(ancien.isEmpty() ? Trim(ajout) : Trim(ancien + separateur + ajout));
        fds->Dire_Marques_Reprises();
    }
    // Set before close() so that Form_Unload, if it runs again, returns at once instead of
    // repeating its questions.
    Fermeture_OK = true;
    fermetureAutorisee_ = true;
    close();
}

// True lets the window close. Only an unsettled text in the box holds it open; refusing to add the
// chosen phrases gives them up and closes.
bool frmFDSPhrases::Form_Unload() {
    if (Fermeture_OK) return true;
    // Phrases taken out for editing are no longer in the file: they are stored or given up
    // knowingly, never lost by closing the window.
    if (!questionArchivage()) return false;
    // The question offers to add what was chosen: "Oui" adds it to the field in either mode, the
    // lines the field holds kept (only "OK" in the replace mode replaces them, at the user's say).
    if (!Phrases_A_Ajouter(true).isEmpty() &&
        MsgBox(QStringLiteral("Des phrases sélectionnées sont en attente d'être ajoutées à la FDS.") + kCRLF +
                   QStringLiteral("Voulez-vous les rajouter maintenant ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Phrases types")) != vbNo)
        remettre(true);
    return true;
}

void frmFDSPhrases::Form_KeyDown(int keyCode) {
    // Key code 112 is the only one handled, and opens this window's help topic.
    if (keyCode != 112) return;
    Afficher_Rubrique_Aide(kAidePhrasesFDS);
}
