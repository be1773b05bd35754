/*
 * Builds the controls common to the sheet printing dialogs and turns a change in one of them into
 * corrected margins and a new thumbnail. An edited margin goes from its spin box's handler to
 * Marge_Change, which ties it to its partner, then to the pure virtual Apercu, where the derived
 * class draws. These change handlers ask for no redraw while chargement_ is true, as it is from
 * construction on, so a derived class must clear it once its own controls are ready. Orientation,
 * colour and copies are passed to the printer through the shared Imprimante instance, and the
 * configuration step reads orientation and copies back from it. The pages themselves come from the
 * derived class, through Page for the preview and Imprimer for the print.
 */
#include "printing/DialoguePlanche.h"

#include "platform/Imprimante.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/lignes.h"
#include "platform/ControlesVB.h"
#include "printing/Draw_on_Printer.h"
#include "printing/EnteteImpression.h"
#include "printing/Icones_Orientation.h"
#include "printing/Planches_Calcul.h"
#include "printing/VignettePage.h"
#include "printing/frmApercu.h"

#include <QAction>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Nothing in here may reach Apercu or Dimension: both are pure virtual and the derived part does
// not exist yet. The initial values are therefore set before the signals are connected, and
// chargement_ starts true.
DialoguePlanche::DialoguePlanche(const QString& titre, QAction* entree, int rubriqueAide, const std::array<int, 6>& marges,
                                 const QString& legendeTaille, bool egaliser)
    : entree_(entree), rubrique_(rubriqueAide) {
    setWindowTitle(titre);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background: rgb(255, 255, 192); }"));
    // The tick follows the life of the object, not its visibility: the destructor takes it off.
    // The action is not owned, so one that is not null must outlive the dialog.
    if (entree_) entree_->setChecked(true);

    auto* principal = new QVBoxLayout(this);
    // Only carries the label pointers out of Creer_Entete_Impression; they are copied to the
    // members because afficherImprimante, at the end of this constructor, writes to them.
    EnteteImpression e;
    principal->addLayout(Creer_Entete_Impression(this, legendeTaille, e));
    lblImprimante = e.lblImprimante;
    lblFormat = e.lblFormat;
    lblFormat_Etq = e.lblFormat_Etq;
    lblDimPrint = e.lblDimPrint;

    auto* milieu = new QHBoxLayout;
    sstPrint = new QTabWidget(this);
    milieu->addWidget(sstPrint, 1);
    auto* apercu = new QGroupBox(QStringLiteral("Aperçu"), this);
    auto* va = new QVBoxLayout(apercu);
    picApercu = new VignettePage(apercu);
    lblCopie = new QLabel(apercu);
    lblCopie->setAlignment(Qt::AlignCenter);
    va->addWidget(picApercu, 1, Qt::AlignCenter);
    va->addWidget(lblCopie);
    milieu->addWidget(apercu);
    principal->addLayout(milieu, 1);

    // "Marges": top, bottom, left, right, the centring control, then the spacings.
    auto* ongletMarges = new QWidget;
    auto* vm = new QVBoxLayout(ongletMarges);
    auto* fm = new QFormLayout;
    fraEspacement = new QGroupBox(QStringLiteral("Espacement"), ongletMarges);
    auto* fe = new QFormLayout(fraEspacement);
    static const char* const noms[6] = {"Gauche :", "Droite :", "Haut :", "Bas :", "vertical :", "horizontal :"};
    for (int i = 0; i < 6; ++i) {
        QSpinBox* b = new QSpinBox(ongletMarges);
        // The range comes before the value: a spin box starts with 0 to 99, so a margin of 120 set
        // first would be cut to 99.
        b->setRange(0, i < 4 ? 300 : 50);
        b->setSuffix(QStringLiteral(" mm"));
        b->setValue(marges[size_t(i)]);
        vsbMarge[size_t(i)] = b;
        connect(b, &QSpinBox::valueChanged, this, [this, i] {
            // During a load the margins arrive one at a time, and tying a pair after its first
            // value would use the old value of the other. The rule waits for Tenir_Marges, called
            // when all are set.
            if (chargement_) return;
            if (i < 4) Marge_Change(i);
            Apercu();
        });
    }
    // The rows show top and bottom first, while the indexes keep left and right at 0 and 1.
    // Marge_Change and Centrer_Marges rely on that numbering, so only the order of display may be
    // changed here.
    for (int i : {2, 3, 0, 1}) fm->addRow(QString::fromUtf8(noms[i]), vsbMarge[size_t(i)]);
    for (int i : {4, 5}) fe->addRow(QString::fromUtf8(noms[i]), vsbMarge[size_t(i)]);
    // Just one of the two controls is made and the other pointer stays null, so code that uses
    // either must test it first. Both lead to Centrer_Marges.
    if (egaliser) {
        cmdEgaliserMarges = new QPushButton(ongletMarges);
        cmdEgaliserMarges->setIcon(QIcon(Icone_Centrer()));
        cmdEgaliserMarges->setToolTip(QStringLiteral("Egaliser les marges"));
        fm->addRow(QStringLiteral("Egaliser les marges:"), cmdEgaliserMarges);
        connect(cmdEgaliserMarges, &QPushButton::clicked, this, &DialoguePlanche::Centrer_Marges);
    } else {
        imgRecentrer = new ImageVB(ongletMarges);
        imgRecentrer->setPicture(Icone_Centrer());
        imgRecentrer->setToolTip(QStringLiteral("Cliquer ici pour centrer l'étiquette"));
        fm->addRow(QStringLiteral("Centrer :"), imgRecentrer);
        connect(imgRecentrer, &ImageVB::Click, this, &DialoguePlanche::Centrer_Marges);
    }
    vm->addLayout(fm);
    vm->addWidget(fraEspacement);
    vm->addStretch();
    sstPrint->addTab(ongletMarges, QStringLiteral("Marges"));

    // "Options"
    auto* ongletOptions = new QWidget;
    auto* vo = new QVBoxLayout(ongletOptions);
    // The four radio buttons start with the same parent, which would make them a single exclusive
    // group. Adding them to the layouts of the two group boxes below gives them separate parents,
    // so orientation and colour are chosen independently.
    optOrientation[0] = new QRadioButton(QStringLiteral("Portrait"), ongletOptions);
    optOrientation[1] = new QRadioButton(QStringLiteral("Paysage"), ongletOptions);
    optColor[0] = new QRadioButton(QStringLiteral("Imprime en couleur"), ongletOptions);
    optColor[1] = new QRadioButton(QStringLiteral("Imprime en noir et blanc"), ongletOptions);
    auto* fraOrientation = new QGroupBox(QStringLiteral("Orientation"), ongletOptions);
    auto* ho = new QHBoxLayout(fraOrientation);
    auto* vOpt = new QVBoxLayout;
    vOpt->addWidget(optOrientation[0]);
    vOpt->addWidget(optOrientation[1]);
    ho->addLayout(vOpt);
    imgPortrait = new QLabel(fraOrientation);
    ho->addWidget(imgPortrait);
    ho->addStretch();
    auto* fraCouleur = new QGroupBox(QStringLiteral("Couleur"), ongletOptions);
    auto* hc = new QHBoxLayout(fraCouleur);
    hc->addWidget(optColor[0]);
    hc->addWidget(optColor[1]);
    auto* fraOption = new QGroupBox(QStringLiteral("Options "), ongletOptions);
    chkOption[0] = new QCheckBox(QStringLiteral("Encadrer les étiquettes"), fraOption);
    (new QVBoxLayout(fraOption))->addWidget(chkOption[0]);
    auto* fraCopies = new QGroupBox(QStringLiteral("Copies"), ongletOptions);
    cboCopies = new QComboBox(fraCopies);
    // Item n stands at index n - 1, which copies() and cmdConfig_Click count on.
    for (int i = 1; i <= 20; ++i) cboCopies->addItem(QString::number(i));
    (new QFormLayout(fraCopies))->addRow(QStringLiteral("Nombre de Copies : "), cboCopies);
    vo->addWidget(fraOrientation);
    vo->addWidget(fraCouleur);
    vo->addWidget(fraOption);
    vo->addWidget(fraCopies);
    vo->addStretch();
    sstPrint->addTab(ongletOptions, QStringLiteral("Options"));

    auto* boutons = new QHBoxLayout;
    cmdConfig = new QPushButton(QStringLiteral("Configuration"), this);
    cmdConfig->setToolTip(QStringLiteral("Pour choisir une autre imprimante"));
    cmdView = new QPushButton(QStringLiteral("Aperçu"), this);
    cmdView->setToolTip(QStringLiteral("Pour visualiser la page d'impression"));
    cmdPrint = new QPushButton(QStringLiteral("&Imprimer"), this);
    cmdPrint->setToolTip(QStringLiteral("Pour lancer l'impression"));
    cmdEnd = new QPushButton(QStringLiteral("Fermer"), this);
    cmdEnd->setToolTip(QStringLiteral("Fermer cette fenêtre"));
    for (QPushButton* b : {cmdConfig, cmdView, cmdPrint, cmdEnd}) boutons->addWidget(b);
    principal->addLayout(boutons);

    // Portrait at every opening: the printer keeps the orientation of its last job.
    optOrientation[0]->setChecked(true);
    optColor[0]->setChecked(true);
    // Listening to one button of the pair is enough: they exclude each other, so a change either
    // way toggles this one once. The page picture and printable area follow even during a load;
    // only the redraw waits.
    connect(optOrientation[0], &QRadioButton::toggled, this, [this] {
        afficherZone();
        if (!chargement_) Apercu();
    });
    connect(optColor[0], &QRadioButton::toggled, this, [this] {
        if (!chargement_) Apercu();
    });
    connect(cboCopies, &QComboBox::currentIndexChanged, this, [this] {
        if (!chargement_) Apercu();
    });
    connect(cmdConfig, &QPushButton::clicked, this, &DialoguePlanche::cmdConfig_Click);
    connect(cmdView, &QPushButton::clicked, this, &DialoguePlanche::cmdView_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &DialoguePlanche::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &QDialog::reject);
    afficherImprimante();
}

// The placing is done once, before the native window exists. A dialog hidden and shown again keeps
// the position the user gave it.
void DialoguePlanche::setVisible(bool visible) {
    // Placed over the main window's tabs once the dialog's own tab is in and its size final
    // (the base's constructor runs before the tab is added), and before its native window is
    // made, so that the window manager places its frame, not its inside, at that point.
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        // A size already set explicitly is kept.
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        Placer_Dialogue_Impression(this);
    }
    QDialog::setVisible(visible);
}

DialoguePlanche::~DialoguePlanche() {
    if (entree_) entree_->setChecked(false);
}

// Takes 0 to 3 only: 4 or 5 would tie the two spacings as if they were vertical margins. It does
// not redraw, so the caller follows it with Apercu.
void DialoguePlanche::Marge_Change(int i) {
    const int partenaire = i ^ 1;  // 0 with 1, 2 with 3
    const bool horizontal = i < 2;
    int cette = vsbMarge[size_t(i)]->value(), autre = vsbMarge[size_t(partenaire)]->value();
    Coupler_Marges(cette, autre, horizontal ? Largeur_Page : Hauteur_Page, Dimension(horizontal));
    // Without the blockers, writing the partner back would run its own handler, which would call
    // this method again with the roles of the two margins exchanged.
    QSignalBlocker b0(vsbMarge[size_t(i)]), b1(vsbMarge[size_t(partenaire)]);
    vsbMarge[size_t(i)]->setValue(cette);
    vsbMarge[size_t(partenaire)]->setValue(autre);
}

// Passing 1 and 3 makes the left and top margins the partners that give way. One redraw serves
// both pairs.
void DialoguePlanche::Tenir_Marges() {
    Marge_Change(1);
    Marge_Change(3);
    Apercu();
}

// A tab inserted in front does not become the current one by itself, hence the second call.
void DialoguePlanche::ajouterOnglet(QWidget* onglet, const QString& titre) {
    sstPrint->insertTab(0, onglet, titre);
    sstPrint->setCurrentIndex(0);
}

// Also serves the spacings, at 4 and 5. The index is not checked.
double DialoguePlanche::marge(int i) const { return vsbMarge[size_t(i)]->value(); }
bool DialoguePlanche::portrait() const { return optOrientation[0]->isChecked(); }
bool DialoguePlanche::couleur() const { return optColor[0]->isChecked(); }
bool DialoguePlanche::encadrer() const { return chkOption[0]->isChecked(); }
int DialoguePlanche::copies() const { return cboCopies->currentIndex() + 1; }

void DialoguePlanche::afficherImprimante() {
    Imprimante& imprimante = Imprimante::instance();
    lblImprimante->setText(imprimante.DeviceName());
    QString nom;
    Format_Papier(imprimante.PageSize(), nom);
    lblFormat->setText(nom);
    afficherZone();
}

void DialoguePlanche::afficherZone() { Afficher_Zone_Impression(portrait(), imgPortrait, lblDimPrint); }

void DialoguePlanche::Centrer_Marges() {
    for (int paire : {0, 2}) {
        // The mean is taken before either box is written, since the first setValue runs
        // Marge_Change, which may move the other margin. With the default rounding mode, 10 and 15
        // give 12.5 and so 12, while 11 and 16 give 13.5 and so 14.
        const int moyenne = int(std::nearbyint((marge(paire) + marge(paire + 1)) / 2));
        vsbMarge[size_t(paire)]->setValue(moyenne);
        vsbMarge[size_t(paire + 1)]->setValue(moyenne);
    }
    // Needed even though the handlers redraw: a box that already holds the mean emits no signal.
    Apercu();
}

void DialoguePlanche::Refuser_Caractere(const QString& caractere) {
    const QChar c = caractere.isEmpty() ? QChar() : caractere.at(0);
    const int code = AscCp1252(c);
    // A character the code page does not hold has no code of it: it is named alone. One with no
    // glyph to show (a control character of a pasted text, a line or paragraph separator) is named
    // by its Unicode number.
    QString nom = caractere;
    // isPrint accepts the line and paragraph separators, hence the second test. A tab becomes
    // "U+0009", the zeros coming from the padding to four digits. Half of a surrogate pair is left
    // out because its number alone would name no character; the text is then shown as received.
    if (!c.isNull() && (!c.isPrint() || Est_Saut_De_Ligne(c)) && !c.isSurrogate())
        nom = QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    MsgBox(QStringLiteral("Le caractère '") + nom + QLatin1Char('\'') +
               (code >= 0 ? QStringLiteral(" (ascii : ") + QString::number(code) + QLatin1Char(')') : QString()) +
               QStringLiteral(" n'est pas autorisé dans la saisie."),
           vbInformation, QStringLiteral("Kordavin - Erreur sur saisie"));
}

void DialoguePlanche::Resume(int pages) {
    // A sheet with no page yet is announced as "1 page".
    pages = std::max(pages, 1);
    const int c = copies();
    lblCopie->setText(QString::number(pages) + (pages == 1 ? QStringLiteral(" page x ") : QStringLiteral(" pages x ")) +
                      cboCopies->currentText() + (c == 1 ? QStringLiteral(" exemplaire") : QStringLiteral(" exemplaires")));
}

// The right and bottom margins are measured from the far edges: on a page 210 wide, a right margin
// of 10 puts its guide at 200.
QColor DialoguePlanche::Page_Vignette(double gauche, double droite, double haut, double bas) {
    picApercu->setPage(Largeur_Page, Hauteur_Page, portrait() ? 1500 : 2121);
    const QColor guide(200, 200, 200);
    picApercu->ajouterTrait(QLineF(gauche, 0, gauche, Hauteur_Page), guide, true);
    picApercu->ajouterTrait(QLineF(Largeur_Page - droite, 0, Largeur_Page - droite, Hauteur_Page), guide, true);
    picApercu->ajouterTrait(QLineF(0, haut, Largeur_Page, haut), guide, true);
    picApercu->ajouterTrait(QLineF(0, Hauteur_Page - bas, Largeur_Page, Hauteur_Page - bas), guide, true);
    return couleur() ? QColor(222, 140, 41) : QColor(230, 230, 230);
}

void DialoguePlanche::cmdView_Click() {
    if (!Imprimable()) return;
    Imprimante::instance().setColorMode(couleur() ? 2 : 1);
    // The window may draw its pages more than once: a failure is told the first time.
    bool dit = false;
    // The function passed holds dit by reference, so it must not be called once this method has
    // returned. Each call draws the pages again; only the message is limited to the first failure.
    frmApercu::Afficher(
        [this, &dit](QPrinter& p) {
            const QString erreur = Page(p);
            if (erreur.isEmpty() || dit) return;
            dit = true;
            MsgBox(erreur, vbExclamation, QStringLiteral("Kordavin - Aperçu"));
        },
        portrait() ? 1 : 2, this);
}

void DialoguePlanche::cmdPrint_Click() { (void)Imprimer(); }

void DialoguePlanche::cmdConfig_Click() {
    Imprimante& imprimante = Imprimante::instance();
    // The dialog's choices go to the printer first, so that the configuration starts from them.
    // They stay there even when it returns false.
    imprimante.setOrientation(portrait() ? 1 : 2);
    imprimante.setCopies(copies());
    if (!Dialogues().configurerImprimante(imprimante.printer())) return;
    const bool p = imprimante.Orientation() == 1;
    // Checking the other button fires the orientation handler, which updates the page picture and
    // the printable area.
    if (p != portrait()) optOrientation[p ? 0 : 1]->setChecked(true);
    // The list holds 1 to 20 only: 50 copies set in the configuration become 20, at index 19, and
    // 0 becomes 1, at index 0.
    cboCopies->setCurrentIndex(std::clamp(imprimante.Copies(), 1, 20) - 1);
    // Called even when the orientation is unchanged, because the printer or its paper may be
    // different.
    afficherImprimante();
    Apercu();
}

// F1 stops here; other keys go on to QDialog, which keeps Escape closing the dialog.
void DialoguePlanche::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Aide_Dialogue_Impression(rubrique_);
        return;
    }
    QDialog::keyPressEvent(e);
}
