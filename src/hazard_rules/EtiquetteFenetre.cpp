#include "hazard_rules/EtiquetteFenetre.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

#include <array>
#include <optional>

QPixmap Image_Pictogramme(const QString& fichier) {
    if (fichier.isEmpty()) return QPixmap();
    QPixmap image(fichier);
    // One report per picture folder.
    static QSet<QString> dossiersSignales;
    const QString dossier = QFileInfo(fichier).absolutePath();
    if (image.isNull() && !dossiersSignales.contains(dossier)) {
        dossiersSignales.insert(dossier);
        MsgBox(QStringLiteral("L'image d'un pictogramme est introuvable ou illisible :") + QStringLiteral("\r\n") + fichier +
                   QStringLiteral("\r\n\r\nLes pictogrammes sont conservés sur l'étiquette ; ceux dont l'image manque ne sont "
                                  "pas affichés dans cette fenêtre."),
               vbExclamation, QStringLiteral("Kordavin - Fichier manquant"));
    }
    return image;
}

// ---------------------------------------------------------------- tree

int ArbreFenetre::nombre() const { return arbre_->NodeCount(); }
QString ArbreFenetre::texte(int noeud) const { return arbre_->Text(noeud); }
bool ArbreFenetre::coche(int noeud) const { return arbre_->Checked(noeud); }
void ArbreFenetre::cocher(int noeud, bool valeur) { arbre_->setChecked(noeud, valeur); }
void ArbreFenetre::deplier(int noeud, bool valeur) { arbre_->setNodeExpanded(noeud, valeur); }
void ArbreFenetre::rafraichir() { arbre_->viewport()->update(); }

void ArbreFenetre::ajouter(const QString& cleParent, const QString& cle, const QString& texte, int image) {
    if (cleParent.isEmpty()) {
        // A root goes after the previous root.
        const QString precedente = arbre_->topLevelItemCount() > 0
                                       ? arbre_->Key(arbre_->Index(arbre_->topLevelItem(arbre_->topLevelItemCount() - 1)))
                                       : QString();
        arbre_->Add(precedente, tvwNext, cle, texte, image);
    } else {
        arbre_->Add(cleParent, tvwChild, cle, texte, image);
    }
}

// ---------------------------------------------------------------- label

namespace {
int g_imbrication = 0;  // objects alive, one inside the handling of another
int g_onglet = -1;      // the tab to show, -1 when none is asked for
}  // namespace

EtiquetteFenetre::EtiquetteFenetre(frmKordavin* f) : f_(f), arbre_(f->tvwClasses) { ++g_imbrication; }

EtiquetteFenetre::~EtiquetteFenetre() {
    if (!Passe_En_Cours()) ecrireRangeesEnAttente();
    ecrireTexteEditionEnAttente();
    if (--g_imbrication == 0) montrerOnglet();
}

void EtiquetteFenetre::montrerOnglet() {
    if (g_onglet < 0) return;
    const int onglet = g_onglet;
    g_onglet = -1;
    f_->sstKordavin->setCurrentIndex(onglet);
}

namespace {
// The pictogram rows as a tick pass leaves them. Each ticked class is applied again at every
// tick: a pictogram carried by one class alone is taken out of its row and put back, so the
// rows would be emptied and filled again with the same picture and caption. During the pass
// the rows are kept here, read and written by the rules, and once the pass has ended only what
// differs from the window is written to it.
struct ImageRangee {
    QString fichier;  // the pictogram file; "" for no picture
    QPixmap image;    // its picture, null when the file is "" or could not be read
};
struct RangeesEnAttente {
    std::optional<int> choisie;                       // the option button chosen last
    std::array<std::optional<ImageRangee>, 6> images;  // picture set last in each row
    std::array<std::optional<QString>, 12> libelles;   // caption set last for each place
};
std::optional<RangeesEnAttente> g_rangeesEnAttente;

// The mark of the picture shown in a row: the file it was read from and the picture itself.
const char* const kFichierPictogramme = "fichierPictogramme";
QString Marque_Image(const QString& fichier, const QPixmap& image) { return fichier + u'|' + QString::number(image.cacheKey()); }

RangeesEnAttente& Rangees_En_Attente() {
    if (!g_rangeesEnAttente) g_rangeesEnAttente.emplace();
    return *g_rangeesEnAttente;
}
}  // namespace

void EtiquetteFenetre::ecrireRangeesEnAttente() {
    if (!g_rangeesEnAttente) return;
    const RangeesEnAttente rangees = std::move(*g_rangeesEnAttente);
    g_rangeesEnAttente.reset();
    if (rangees.choisie && !f_->optPicto[size_t(*rangees.choisie)]->isChecked()) f_->optPicto[size_t(*rangees.choisie)]->setChecked(true);
    for (size_t r = 0; r < rangees.images.size(); ++r) {
        if (!rangees.images[r]) continue;
        ImageVB* image = f_->imgPictoSel[r];
        // The same picture (a null one included) is left in place.
        if (image->Picture().cacheKey() != rangees.images[r]->image.cacheKey()) image->setPicture(rangees.images[r]->image);
        image->setProperty(kFichierPictogramme, Marque_Image(rangees.images[r]->fichier, image->Picture()));
    }
    for (size_t place = 0; place < rangees.libelles.size(); ++place) {
        if (!rangees.libelles[place]) continue;
        QPlainTextEdit* boite = f_->txtLabelPicto[place];
        if (boite->toPlainText() == *rangees.libelles[place]) continue;
        // The caption's change handler would redraw the label: whoever ends the pass redraws
        // it once (during the pass the label is not ready and the handler draws nothing).
        const QSignalBlocker bloque(boite);
        boite->setPlainText(*rangees.libelles[place]);
    }
}

int EtiquetteFenetre::rangeeChoisie() const {
    if (g_rangeesEnAttente && g_rangeesEnAttente->choisie) return *g_rangeesEnAttente->choisie;
    for (int r = 5; r >= 0; --r)
        if (f_->optPicto[size_t(r)]->isChecked()) return r;
    return -1;
}

void EtiquetteFenetre::choisirRangee(int rangee) {
    if (Passe_En_Cours()) {
        Rangees_En_Attente().choisie = rangee;
        return;
    }
    ecrireRangeesEnAttente();
    f_->optPicto[size_t(rangee)]->setChecked(true);
}

bool EtiquetteFenetre::rangeeAfficheImage(int rangee) const {
    if (g_rangeesEnAttente && g_rangeesEnAttente->images[size_t(rangee)]) return !g_rangeesEnAttente->images[size_t(rangee)]->image.isNull();
    return f_->imgPictoSel[size_t(rangee)]->HasPicture();
}

void EtiquetteFenetre::afficherRangee(int rangee, const QString& fichier) {
    // The picture already shown for that file stays: placing the same pictogram again (every
    // ticked class is applied again at each tick) reads and scales nothing.
    ImageVB* image = f_->imgPictoSel[size_t(rangee)];
    const auto montree = [&] {
        return !fichier.isEmpty() && image->HasPicture() &&
               image->property(kFichierPictogramme).toString() == Marque_Image(fichier, image->Picture());
    };
    if (Passe_En_Cours()) {
        // A row emptied and filled again with the picture it shows keeps that picture: the
        // file is not read again.
        std::optional<ImageRangee>& enAttente = Rangees_En_Attente().images[size_t(rangee)];
        if (fichier.isEmpty()) enAttente = ImageRangee{};
        else if (enAttente && enAttente->fichier == fichier && !enAttente->image.isNull()) return;
        else if (montree()) enAttente = ImageRangee{fichier, image->Picture()};
        else enAttente = ImageRangee{fichier, Image_Pictogramme(fichier)};
        return;
    }
    ecrireRangeesEnAttente();
    if (montree()) return;
    image->setPicture(Image_Pictogramme(fichier));
    image->setProperty(kFichierPictogramme, Marque_Image(fichier, image->Picture()));
}

void EtiquetteFenetre::fixerLibellePicto(int place, const QString& texte) {
    if (Passe_En_Cours()) {
        Rangees_En_Attente().libelles[size_t(place)] = texte;
        return;
    }
    ecrireRangeesEnAttente();
    f_->txtLabelPicto[size_t(place)]->setPlainText(texte);
}
void EtiquetteFenetre::fixerLibelleAffiche(int place, bool valeur) { f_->chkLabelPicto[size_t(place)]->setChecked(valeur); }

int EtiquetteFenetre::nombreItems(int liste) const { return f_->lstS[size_t(liste)]->ListCount(); }
QString EtiquetteFenetre::texteItem(int liste, int item) const { return f_->lstS[size_t(liste)]->List(item); }
void EtiquetteFenetre::fixerTexteItem(int liste, int item, const QString& texte) {
    ListeCoches* l = f_->lstS[size_t(liste)];
    if (item >= l->ListCount()) l->AddItem(texte);
    else l->setList(item, texte);
}
bool EtiquetteFenetre::itemCoche(int liste, int item) const { return f_->lstS[size_t(liste)]->Selected(item); }
void EtiquetteFenetre::cocherItem(int liste, int item, bool valeur) { f_->lstS[size_t(liste)]->setSelected(item, valeur); }
int EtiquetteFenetre::itemCourant(int liste) const { return f_->lstS[size_t(liste)]->ListIndex(); }
void EtiquetteFenetre::fixerItemCourant(int liste, int item) { f_->lstS[size_t(liste)]->setListIndex(item); }
void EtiquetteFenetre::fixerCompteur(int liste, const QString& texte) { f_->llNbrSelLst[size_t(liste)]->setText(texte); }
namespace {
// The text of the statement box set during a tick pass of the class tree: each statement ticked
// in the pass sets it, and only the last one stays, so the box is written once, when the pass
// has ended (the box lays its text out at every write).
std::optional<QString> g_texteEditionEnAttente;
}  // namespace

void EtiquetteFenetre::ecrireTexteEditionEnAttente() {
    if (!g_texteEditionEnAttente || Passe_En_Cours()) return;
    const QString texte = std::move(*g_texteEditionEnAttente);
    g_texteEditionEnAttente.reset();
    f_->txtModifPhrasesHP->setPlainText(texte);
}
QString EtiquetteFenetre::texteEdition() const {
    if (g_texteEditionEnAttente) return *g_texteEditionEnAttente;
    return f_->txtModifPhrasesHP->toPlainText();
}
void EtiquetteFenetre::fixerTexteEdition(const QString& texte) {
    g_texteEditionEnAttente = texte;
    ecrireTexteEditionEnAttente();
}

QString EtiquetteFenetre::langueAffichage() const {
    const QString cle = Cle_Langue(f_->cboLangue[1]->currentText());
    return cle.isEmpty() ? QStringLiteral("FR") : cle;
}

int EtiquetteFenetre::mention() const { return f_->cboWarning->currentIndex(); }
void EtiquetteFenetre::fixerMention(int index) { f_->cboWarning->setCurrentIndex(index); }

bool EtiquetteFenetre::systemeEUAffiche() const {
    QAction* bouton = f_->tlbMenu->Button(1);
    return bouton && BarreOutils::Pressed(bouton);
}

void EtiquetteFenetre::basculerVersSGH() {
    // The toolbar's own handling of its released "SGH" button: settings key, system, display.
    QAction* bouton = f_->tlbMenu->Button(1);
    if (!bouton) return;
    ecrireRangeesEnAttente();  // the switch shows the rows of the other system from the window
    BarreOutils::setPressed(bouton, false);
    f_->tlbMenu_ButtonClick(bouton);
}

void EtiquetteFenetre::selectionnerOnglet(int onglet) {
    f_->sstKordavin->setTabEnabled(onglet, true);
    g_onglet = onglet;
}

QString EtiquetteFenetre::questionEtatPhysique(const QString& question, const QStringList& options) {
    ecrireRangeesEnAttente();  // the window behind the question shows the rows as they are
    return Poser_Question_Etat_Physique(question, options);
}

void EtiquetteFenetre::masquerFenetresFlottantes(bool masquer) {
    ecrireRangeesEnAttente();  // the window behind a message shows the rows as they are
    ecrireTexteEditionEnAttente();  // before a message shows the window
    if (!f_->Mnu_Etiquette->isChecked() || !frmEtiquette::estCharge()) return;
    if (masquer)
        frmEtiquette::instance()->hide();
    else
        frmEtiquette::instance()->Montrer_Sans_Activer();
}

void EtiquetteFenetre::rafraichir() {
    if (!Passe_En_Cours()) ecrireRangeesEnAttente();
    ecrireTexteEditionEnAttente();
    RafraichirEtiquette();
}
