#include "printing/frmPrintEtqs.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/Text_in_FlexGrid.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/DialogueCommun.h"
#include "platform/Grille.h"
#include "platform/SaisieStockable.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "platform/Imprimante.h"
#include "printing/Draw_on_Printer.h"
#include "printing/EchelleCurseur.h"
#include "printing/Modeles.h"
#include "printing/VignettePage.h"
#include "shell_services/Rubriques_Aide.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {
// The cell as the caption shows it: its size in mm times the scale, each side rounded to a
// whole millimetre ("0 x 0 mm" with no picture).
QString Texte_Taille_Cellule(const QSizeF& cellule, double taux) {
    const auto mm = [&](double v) { return std::lround(std::max(0.0, v) * taux); };
    return QStringLiteral("%1 x %2 mm").arg(mm(cellule.width())).arg(mm(cellule.height()));
}

QAction* entreeMenuEtqs() { return frmKordavin::estCharge() ? frmKordavin::instance()->Mnu_PrintEtqs : nullptr; }
const QString kCleModeleMulti = QStringLiteral("Modèle multi-étiquettes par défaut");
const QString kCoche = QStringLiteral("þ");
const QString kVide = QStringLiteral("q");
const QString kTitreModele = QStringLiteral("Kordavin - Modèle d'impression");

// Digits only; keeps the first character of the text it last refused, for the word.
class ValidateurChiffres : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        refuse_.clear();
        for (qsizetype i = 0; i < texte.size(); ++i)
            if (!(texte.at(i).isDigit() && texte.at(i).unicode() < 128)) {
                refuse_ = texte.mid(i, texte.at(i).isHighSurrogate() ? 2 : 1);  // a whole character
                return Invalid;
            }
        return Acceptable;
    }
    const QString& refuse() const { return refuse_; }

private:
    mutable QString refuse_;
};
}  // namespace

frmPrintEtqs::frmPrintEtqs()
    : DialoguePlanche(QStringLiteral("Impression sélection d'étiquettes"), entreeMenuEtqs(), kAidePlancheImages,
                      {10, 10, 10, 10, 5, 5}, QStringLiteral("Taille étiquette : "), true) {
    imgOrientation = imgPortrait;
    auto* onglet = new QWidget;
    auto* v = new QVBoxLayout(onglet);
    auto* hd = new QHBoxLayout;
    txtDirBMP = new QLineEdit(onglet);
    txtDirBMP->setReadOnly(true);
    cmdDossier = new QPushButton(QStringLiteral("Parcourir..."), onglet);
    hd->addWidget(new QLabel(QStringLiteral("Répertoire des étiquettes :"), onglet));
    hd->addWidget(txtDirBMP, 1);
    hd->addWidget(cmdDossier);
    v->addLayout(hd);
    flgETQS = new Grille(onglet);
    flgETQS->setCols(3);
    flgETQS->setRows(1);
    flgETQS->setFixedRows(1);
    flgETQS->setFixedCols(0);
    flgETQS->setTextMatrix(0, 0, QStringLiteral("Etiquettes"));
    flgETQS->setTextMatrix(0, 1, QStringLiteral("Nombre"));
    flgETQS->setTextMatrix(0, 2, QStringLiteral("A afficher"));
    flgETQS->setColWidth(0, 3000);
    // The copies and tick columns are narrow, but wide enough for their whole titles.
    const QFontMetrics titres(flgETQS->horizontalHeader()->font());
    flgETQS->setColWidth(1, std::max(800.0, PixelsEnTwips(titres.horizontalAdvance(QStringLiteral("Nombre")) + 24)));
    flgETQS->setColWidth(2, std::max(900.0, PixelsEnTwips(titres.horizontalAdvance(QStringLiteral("A afficher")) + 24)));
    v->addWidget(flgETQS, 1);
    // Tall enough for its titles and several pictures whatever room the controls below take.
    flgETQS->setMinimumHeight(7 * flgETQS->verticalHeader()->defaultSectionSize() + 2 * flgETQS->frameWidth() +
                              flgETQS->horizontalScrollBar()->sizeHint().height());
    txtEdit = new QLineEdit(flgETQS->viewport());
    txtEdit->setFrame(false);
    txtEdit->hide();
    // A count is digits only, however its text comes: a key that types anything else is refused
    // before it reaches the editor (eventFilter); a paste, a drop or an input method's text that
    // is no number is refused whole by the validator, its first other character named, the
    // editor keeping what it held.
    auto* chiffres = new ValidateurChiffres(txtEdit);
    txtEdit->setValidator(chiffres);
    connect(txtEdit, &QLineEdit::inputRejected, this, [this, chiffres] {
        if (!chiffres->refuse().isEmpty()) Refuser_Caractere(chiffres->refuse());
    });
    // What is pasted, dropped or given by an input method goes in as the cell's paste takes it.
    Entree_Nombre(txtEdit, [](const QString& c) { Refuser_Caractere(c); });
    auto* hs = new QHBoxLayout;
    cmdSelection[0] = new QPushButton(QStringLiteral("Tout sélectionner"), onglet);
    cmdSelection[1] = new QPushButton(QStringLiteral("Tout désélectionner"), onglet);
    hs->addWidget(cmdSelection[0]);
    hs->addWidget(cmdSelection[1]);
    v->addLayout(hs);
    auto* fraTaille = new QGroupBox(QStringLiteral("Hauteur / Largeur étiquettes"), onglet);
    auto* ht = new QHBoxLayout(fraTaille);
    optTaille[0] = new QRadioButton(QStringLiteral("Taille normale"), fraTaille);
    optTaille[1] = new QRadioButton(QStringLiteral("Même largeur"), fraTaille);
    optTaille[0]->setChecked(true);
    ht->addWidget(optTaille[0]);
    ht->addWidget(optTaille[1]);
    v->addWidget(fraTaille);
    sldTaux = new QSlider(Qt::Horizontal, onglet);
    sldTaux->setRange(-99, 100);
    sldTaux->setSingleStep(10);
    sldTaux->setPageStep(10);
    fraTaux = new QGroupBox(QStringLiteral("Taux d'agrandissement 0%"), onglet);
    auto* vt = new QVBoxLayout(fraTaux);
    sldTaux->setToolTip(QStringLiteral("Modifier le taux d'agrandissement de l'étiquette"));
    vt->addWidget(new EchelleCurseur(sldTaux, {{-100, QStringLiteral("-100")}, {-50, QStringLiteral("-50")}, {0, QStringLiteral("0")},
                                               {50, QStringLiteral("50")}, {100, QStringLiteral("100")}},
                                     fraTaux));
    v->addWidget(fraTaux);
    auto* hm = new QHBoxLayout;
    cmdOpen = new QPushButton(QStringLiteral("Ouvrir modèle"), onglet);
    cmdOpen->setToolTip(QStringLiteral("Ouvrir un modèle de mise en page"));
    cmdSave = new QPushButton(QStringLiteral("Enregistrer"), onglet);
    cmdSave->setToolTip(QStringLiteral("Enregistrer le modèle défini"));
    lblModele = new QLabel(QStringLiteral("defaut.mts"), onglet);
    hm->addWidget(cmdOpen);
    hm->addWidget(cmdSave);
    hm->addWidget(new QLabel(QStringLiteral("Modèle actuel :"), onglet));
    hm->addWidget(lblModele, 1);
    v->addLayout(hm);
    ajouterOnglet(onglet, QStringLiteral("Etiquettes"));

    connect(cmdDossier, &QPushButton::clicked, this, [this] {
        const QString d = Dialogues().choisirDossier(QStringLiteral("Dossier des étiquettes"), dossier_);
        if (!d.isEmpty()) Lister(d);
    });
    connect(flgETQS, &Grille::MouseDown, this, &frmPrintEtqs::flgETQS_MouseDown);
    connect(flgETQS, &Grille::DblClick, this, &frmPrintEtqs::flgETQS_DblClick);
    flgETQS->setTabKeyNavigation(false);
    flgETQS->installEventFilter(this);
    txtEdit->installEventFilter(this);
    for (int i = 0; i < 2; ++i) connect(cmdSelection[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelection_Click(i); });
    connect(optTaille[0], &QRadioButton::toggled, this, [this] { Apercu(); });
    connect(sldTaux, &QSlider::valueChanged, this, [this](int v) {
        fraTaux->setTitle(QStringLiteral("Taux d'agrandissement %1%").arg(v));
        // The cell as it prints: its size times the scale.
        lblFormat_Etq->setText(Texte_Taille_Cellule(cellule_, 1 + v / 100.0));
        Apercu();
    });
    connect(cmdOpen, &QPushButton::clicked, this, &frmPrintEtqs::cmdOpen_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrintEtqs::cmdSave_Click);

    // The model of the last opening, or the shared default model (read when it exists,
    // written only when missing); the pictures are those of the label-picture folder.
    const QString nom = Modele_Au_Chargement(
        kCleModeleMulti, QStringLiteral("Defaut.mts"), [this](const QString& c) { Load_Modele_Etqs(c); }, [] {},
        [this](const QString& c) { return Save_Modele_Etqs(c); });
    lblModele->setText(nom);
    chargement_ = false;
    // The stored margins stay as the model holds them, whatever the pictures of the folder:
    // a cell larger than the room they leave prints alone at the first margins, at its size,
    // cut where the paper ends (the user is told when printing).
    Lister(Chemin_BMP);
}

int frmPrintEtqs::Copies_Cellule(const QString& texte) {
    const double v = Val(texte);
    if (!std::isfinite(v) || v <= 0) return 0;
    return int(std::min(999.0, std::nearbyint(v)));
}

void frmPrintEtqs::Lister(const QString& dossier) {
    dossier_ = dossier;
    txtDirBMP->setText(QDir::toNativeSeparators(dossier));
    // "*.bmp" in any letter case: each row keeps its file's own name, so that "GRANDE.BMP"
    // is read as it is named on a file system that tells the cases apart.
    const QStringList fichiers = QDir(dossier).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    fichiers_ = fichiers;
    const bool avant = chargement_;
    chargement_ = true;
    flgETQS->setRows(1 + int(fichiers.size()));
    for (int i = 0; i < fichiers.size(); ++i) {
        const int r = i + 1;
        flgETQS->setTextMatrix(r, 0, fichiers[i].left(fichiers[i].size() - 4));
        flgETQS->setRow(r);
        flgETQS->setCol(1);
        flgETQS->setText(QStringLiteral("1"));
        flgETQS->setCellAlignment(4);
        flgETQS->setCol(2);
        flgETQS->setText(kCoche);
        flgETQS->setCellFontName(QStringLiteral("Wingdings"));
        flgETQS->setCellFontSize(14);
        flgETQS->setCellAlignment(4);
    }
    chargement_ = avant;
    dejaSignales_.clear();
    Taille_Cellule_Etqs();
}

std::vector<EtiquetteChoisie> frmPrintEtqs::Choix() const {
    std::vector<EtiquetteChoisie> v;
    for (int r = 1; r < flgETQS->Rows(); ++r) {
        if (flgETQS->TextMatrix(r, 2) != kCoche || r - 1 >= fichiers_.size()) continue;
        v.push_back({QDir(dossier_).filePath(fichiers_[r - 1]), Copies_Cellule(flgETQS->TextMatrix(r, 1))});
    }
    return v;
}

ReglagesEtqs frmPrintEtqs::Reglages() const {
    ReglagesEtqs r;
    Lire_Commun(r);
    r.taux = 1 + sldTaux->value() / 100.0;
    r.memeLargeur = optTaille[1]->isChecked();
    return r;
}

void frmPrintEtqs::Taille_Cellule_Etqs() {
    if (chargement_) return;
    const ImagesEtqs images = Charger_Etqs(Choix());
    Signaler_Illisibles(images);
    cellule_ = Cellule_Etqs(images);
    const QSize entiers = Cellule_Mm_Entiers(cellule_);
    Largeur_Cellule = entiers.width();
    Hauteur_Cellule = entiers.height();
    lblFormat_Etq->setText(cellule_.isEmpty() ? QStringLiteral("Aucune étiquette sélectionnée") : Texte_Taille_Cellule(cellule_, Reglages().taux));
    Apercu();
}

void frmPrintEtqs::Signaler_Illisibles(const ImagesEtqs& images) {
    QStringList nouveaux;
    for (const QString& f : images.illisibles)
        if (!dejaSignales_.contains(f) && !nouveaux.contains(f)) nouveaux << f;
    dejaSignales_ << nouveaux;
    if (!nouveaux.isEmpty())
        MsgBox(QStringLiteral("Ces images ne peuvent pas être lues ; leur place reste vide :\r\n") + nouveaux.join(QStringLiteral("\r\n")),
               vbExclamation, QStringLiteral("Kordavin - Impression"));
}

void frmPrintEtqs::Apercu() {
    if (chargement_) return;
    const ReglagesEtqs r = Reglages();
    Taux_Planche = float(r.taux);
    const QSizeF cellule = cellule_;
    int cellules = 0;
    for (const EtiquetteChoisie& c : Choix()) cellules += c.copies;
    Fit_Etqs(r, cellule, Largeur_Page, Hauteur_Page, Nbr_Etqs_X, Nbr_Etqs_Y, Zone_Imprimable());
    Marges_Impression = {float(r.gauche), float(r.droite), float(r.haut), float(r.bas), float(r.espaceH), float(r.espaceV)};
    const QColor remplissage = Page_Vignette(r.gauche, r.droite, r.haut, r.bas);
    if (!cellule.isEmpty())
        for (const ItemPlace& it : Placer_Etqs(r, cellule, cellules, Largeur_Page, Hauteur_Page, Zone_Imprimable()))
            if (it.page == 0) picApercu->ajouterRectangle(it.rect, Qt::black, remplissage);
    Resume(Pages_Etqs(cellules, Nbr_Etqs_X, Nbr_Etqs_Y));
    // The spacing frame stays shown: the spacing is often what keeps a second cell out.
}

void frmPrintEtqs::flgETQS_MouseDown(int bouton, int, double, double) {
    if (bouton != 1 || flgETQS->Row() < 1 || flgETQS->Col() != 2) return;
    // The selection of pictures to print, not the label: the label is not marked changed.
    const int r = flgETQS->Row();
    flgETQS->setTextMatrix(r, 2, flgETQS->TextMatrix(r, 2) == kCoche ? kVide : kCoche);
    Taille_Cellule_Etqs();
}

void frmPrintEtqs::cmdSelection_Click(int index) {
    for (int r = 1; r < flgETQS->Rows(); ++r) flgETQS->setTextMatrix(r, 2, index == 0 ? kCoche : kVide);
    Taille_Cellule_Etqs();
}

void frmPrintEtqs::flgETQS_DblClick() {
    if (flgETQS->Col() != 1 || flgETQS->Row() < 1) return;
    // The editor opens with the cell's own value.
    Fixer_Texte_Editeur(*txtEdit, flgETQS->Text());
    Show_TextBox(*flgETQS, *txtEdit, 32);
    Texte_Cellule = flgETQS->Text();
}

void frmPrintEtqs::flgETQS_KeyDown(int touche, int shift) {
    if (flgETQS->Col() != 1 || flgETQS->Row() < 1) return;
    if ((touche == 32 || touche == 113) && txtEdit->isHidden()) {
        flgETQS_DblClick();
        return;
    }
    if (touche >= 48 && touche <= 57 && shift == 0) return;  // the typed digit opens the editor
    if (touche == 86 && shift == 2) {
        Coller_Nombre();
        return;
    }
    textBox_in_Grid(*flgETQS, *txtEdit, touche, shift);
    if (!txtEdit->isHidden()) Texte_Cellule = flgETQS->Text();
    if (touche == 46) Taille_Cellule_Etqs();
}

void frmPrintEtqs::flgETQS_KeyPress(int caractere) {
    if (flgETQS->Col() != 1 || flgETQS->Row() < 1) return;
    if (caractere == 27 || caractere == 3 || caractere < 32) return;
    if (caractere >= '0' && caractere <= '9') {
        Texte_Cellule = flgETQS->Text();
        Show_TextBox(*flgETQS, *txtEdit, caractere);
        Ligne_Cellule = flgETQS->Row();
        Colonne_Cellule = 1;
        return;
    }
    if (caractere == 32) return;
    MsgBox(QStringLiteral("Veuillez saisir un chiffre"), vbInformation, QStringLiteral("Kordavin - erreur sur saisie"));
}

void frmPrintEtqs::Coller_Nombre() {
    // A count takes a paste that is one number once the blanks and line ends at its ends are set
    // aside; anything else, a blank, a line end or a control character between two digits
    // included, is refused whole with the word typing that character gives, the cell keeping its
    // count ("1 page 2", or "3" and "4" apart, must not become 12 or 34 copies). The clipboard is
    // read once, as it is: nothing of it is taken out before that check.
    const QClipboard* presse = QGuiApplication::clipboard();
    QString refuse;
    const std::optional<QString> nombre = Nombre_Colle(presse ? presse->text() : QString(), &refuse);
    if (!nombre) {
        Refuser_Caractere(refuse);
        return;
    }
    const QString texte = *nombre;
    if (texte.isEmpty()) return;
    // The editor opens with the number, as a typed digit opens it; Enter writes it.
    Ligne_Cellule = flgETQS->Row();
    Colonne_Cellule = 1;
    Texte_Cellule = flgETQS->Text();
    Show_TextBox(*flgETQS, *txtEdit, 8);
    Fixer_Texte_Editeur(*txtEdit, texte);
}

void frmPrintEtqs::txtEdit_KeyPress(const QString& caractere) {
    // Digits only; the refused character never reaches the text.
    Refuser_Caractere(caractere);
}

void frmPrintEtqs::txtEdit_KeyDown(int touche, int shift) {
    if (touche == 27) Fixer_Texte_Editeur(*txtEdit, Texte_Cellule);
    TextBox_KeyDown(*flgETQS, *txtEdit, touche, shift);
    if (txtEdit->isHidden()) Taille_Cellule_Etqs();
}

void frmPrintEtqs::txtEdit_LostFocus() {
    if (txtEdit->isHidden()) return;
    txtEdit->hide();
    if (Ligne_Cellule >= 1 && Ligne_Cellule < flgETQS->Rows()) {
        flgETQS->setRow(Ligne_Cellule);
        flgETQS->setCol(1);
        flgETQS->setText(txtEdit->text());
    }
    flgETQS->setFocus();
    Taille_Cellule_Etqs();
}

bool frmPrintEtqs::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (objet == flgETQS) {
            // The grid keeps the keys of its editing; F1 (help) goes on to the dialog, Tab and
            // Shift+Tab to the next or previous control.
            if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
            const int vk = Code_Touche_VB(k);
            if (vk) flgETQS_KeyDown(vk, Etat_Touches_VB(k->modifiers()));
            // Delete and a Ctrl chord type no character, whatever text the platform gives them.
            if (const int caractere = Caractere_Tape_VB(k); caractere && txtEdit->isHidden()) flgETQS_KeyPress(caractere);
            return true;
        }
        if (objet == txtEdit) {
            const int vk = Code_Touche_VB(k);
            if (vk == 13 || vk == 27 || (vk >= 37 && vk <= 40)) {
                txtEdit_KeyDown(vk, Etat_Touches_VB(k->modifiers()));
                return true;
            }
            const QString t = k->text();
            // Delete edits the text: it types no character to refuse.
            if (Caractere_Tape_VB(k) >= 32 && !t.at(0).isDigit()) {
                txtEdit_KeyPress(t);
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut && objet == txtEdit) {
        if (QApplication::activeModalWidget() == this || !QApplication::activeModalWidget()) txtEdit_LostFocus();
    }
    return DialoguePlanche::eventFilter(objet, e);
}

bool frmPrintEtqs::Load_Modele_Etqs(const QString& chemin) {
    using namespace ModeleMultiEtiquettes;
    const LectureModele l = Lire_Modele(chemin, table(), {Chemin_Stockage});
    auto v = [&](Cle c) { return l.valeurs[c].toInt(); };
    const bool avant = chargement_;
    chargement_ = true;
    QString dossier = l.valeurs[Repertoire];
    bool dossierManquant = false;
    if (dossier.isEmpty() || !QDir(dossier).exists()) {
        dossierManquant = !dossier.isEmpty();
        dossier = Chemin_Stockage;
    }
    sldTaux->setValue(v(Taux));
    optTaille[v(Taille) == 0 ? 0 : 1]->setChecked(true);
    optOrientation[v(Orientation) == 0 ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 6; ++i) vsbMarge[size_t(i)]->setValue(v(Cle(Marge0 + i)));
    chkOption[0]->setChecked(v(Encadrement) != 0);
    optColor[v(Couleur) == 0 ? 0 : 1]->setChecked(true);
    cboCopies->setCurrentIndex(v(Copies));
    chargement_ = avant;
    Lister(dossier);
    // "Ouvrir modèle": the margins as the model set them may leave no room for the cell of its
    // pictures; the rule that ties each pair applies as after a change by hand. (The dialog's
    // opening keeps the stored values.)
    if (!chargement_) Tenir_Marges();
    if (l.endommage() || dossierManquant) {
        MsgBox(QStringLiteral("Le modèle ") + Nom_Fichier(chemin) + QStringLiteral(" est endommagé ou illisible.") +
                   QStringLiteral("\r\n") + QStringLiteral("Les valeurs incorrectes ont été remplacées par les valeurs par défaut."),
               vbExclamation, kTitreModele);
        return false;
    }
    return true;
}

bool frmPrintEtqs::Save_Modele_Etqs(const QString& chemin) {
    QStringList valeurs{dossier_, QString::number(sldTaux->value()), portrait() ? QStringLiteral("0") : QStringLiteral("1"),
                        optTaille[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")};
    for (int i = 0; i < 6; ++i) valeurs << QString::number(vsbMarge[size_t(i)]->value());
    valeurs << (encadrer() ? QStringLiteral("1") : QStringLiteral("0")) << (couleur() ? QStringLiteral("0") : QStringLiteral("1"))
            << QString::number(std::max(0, cboCopies->currentIndex()));
    if (Ecrire_Modele(chemin, ModeleMultiEtiquettes::table(), valeurs)) return true;
    MsgBox(QStringLiteral("Le modèle ") + chemin + QStringLiteral(" n'a pas pu être enregistré.") + QStringLiteral("\r\n") +
               QStringLiteral("Vérifiez que le dossier existe et que vous pouvez y écrire."),
           vbExclamation, kTitreModele);
    return false;
}

void frmPrintEtqs::cmdOpen_Click() {
    DialogueCommun cdgOpen;
    cdgOpen.DialogTitle = QStringLiteral("Ouvrir modèle");
    cdgOpen.Filter = QStringLiteral("Modèle étiquette (*.mts)|*.mts");
    cdgOpen.InitDir = Chemin_Donnees;
    cdgOpen.FileName = Chemin_Donnees + lblModele->text();
    if (!cdgOpen.ShowOpen()) return;
    if (!Load_Modele_Etqs(cdgOpen.FileName)) return;
    lblModele->setText(Nom_Fichier(cdgOpen.FileName));
    (void)Retenir_Modele(kCleModeleMulti, cdgOpen.FileName);  // a refusal is told there
}

void frmPrintEtqs::cmdSave_Click() {
    DialogueCommun cdgSave;
    cdgSave.DialogTitle = QStringLiteral("Enregistrer");
    cdgSave.Filter = QStringLiteral("Modèle étiquette (*.mts)|*.mts");
    cdgSave.DefaultExt = QStringLiteral("mts");
    cdgSave.InitDir = Chemin_Donnees;
    cdgSave.FileName = Chemin_Donnees + lblModele->text();
    if (!cdgSave.ShowSave()) return;
    QString chemin = cdgSave.FileName;
    if (Extension_Fichier(chemin).isEmpty()) chemin += QStringLiteral(".mts");
    if (!Remplacement_Modele_Accepte(chemin, ModeleMultiEtiquettes::table(), kCleModeleMulti)) return;
    if (!Save_Modele_Etqs(chemin)) return;
    lblModele->setText(Nom_Fichier(chemin));
    (void)Retenir_Modele(kCleModeleMulti, chemin);  // a refusal is told there
}

QString frmPrintEtqs::Page(QPrinter& p) {
    // The sheets as they print, shifted by the printer's alignment offsets.
    const std::vector<EtiquetteChoisie> choix = Choix();
    const ReglagesEtqs r = Reglages();
    const Decalages d = Lire_Decalages(Imprimante::instance().DeviceName(), r.portrait);
    (void)Dessiner_Etqs(p, r, choix, Charger_Etqs(choix), d.horizontal, d.vertical, 1);
    return QString();
}

ImagesEtqs frmPrintEtqs::Images_A_Imprimer(const std::vector<EtiquetteChoisie>& choix) {
    // A picture that cannot be read is named once before the preview or the printing, unless
    // none can be read: printing then refuses with a message naming them all.
    ImagesEtqs images = Charger_Etqs(choix);
    if (!Cellule_Etqs(images).isEmpty()) Signaler_Illisibles(images);
    return images;
}

bool frmPrintEtqs::Imprimable() {
    const std::vector<EtiquetteChoisie> choix = Choix();
    return Etqs_Imprimables(Reglages(), choix, Images_A_Imprimer(choix));
}

bool frmPrintEtqs::Imprimer() {
    const std::vector<EtiquetteChoisie> choix = Choix();
    return Print_Etqs(Reglages(), choix, Images_A_Imprimer(choix));
}

double frmPrintEtqs::Dimension(bool horizontal) const {
    return horizontal ? Largeur_Cellule : Hauteur_Cellule;  // the pictures' own size, unscaled
}
