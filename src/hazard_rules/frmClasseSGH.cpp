/*
 * Shows a modal list of classification codes and EUH statements to tick, with the global
 * Classe_SGH_Courante carrying the text in and out. Opening the dialog normalises that text, keeps
 * a copy in texteOuverture_ and ticks the entries the text names. OK composes a new text from the
 * ticks and that copy, while Cancel leaves the normalised text in place. The constructor already
 * reads the global, so a caller has to set it before creating the dialog, as Choisir_Classes_SGH
 * does.
 */
#include "hazard_rules/frmClasseSGH.h"

#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Classes_SGH.h"
#include "platform/dossiers.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Giving the list to the item's constructor appends the row and makes the list its owner, so the
// returned pointer must not be deleted by the caller. The explicit Unchecked state matters: a list
// item without a check state is drawn without a box.
QListWidgetItem* Entree_Cochable(QListWidget* liste, const QString& texte) {
    auto* item = new QListWidgetItem(texte, liste);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Returns the ticked rows in list order, as displayed text. For the EUH list that text still has
// to be reduced to its code with Code_Entree_EUH.
QStringList Textes_Coches(const QListWidget* liste) {
    QStringList r;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) r << liste->item(i)->text();
    return r;
}

}  // namespace

frmClasseSGH::frmClasseSGH(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClasseSGH"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Codes de classes et catégories de danger :"), this);
    lstClasseSGH = new QListWidget(this);
    lstClasseSGH->setObjectName(QStringLiteral("lstClasseSGH"));
    // Four columns, filled top to bottom, as a multi-column list box.
    lstClasseSGH->setFlow(QListView::TopToBottom);
    // With a top-to-bottom flow, wrapping starts a new column once the fixed height is used up.
    lstClasseSGH->setWrapping(true);
    lstClasseSGH->setResizeMode(QListView::Adjust);
    lstClasseSGH->setUniformItemSizes(true);
    lstClasseSGH->setGridSize(QSize(200, 20));
    // Four columns of 200 pixels and twelve rows of 20, plus a margin, give 806 by 262. These
    // numbers depend on the grid size set above, so change them together.
    lstClasseSGH->setFixedSize(4 * 200 + 6, 12 * 20 + 22);
    // The class rows are created once, here. Init_Classes_SGH only adds ticks to them, whereas it
    // empties and refills the EUH list.
    for (int i = 0; i < Nombre_Classes(); ++i) Entree_Cochable(lstClasseSGH, Code_Classe(i));

    lblInfoClasse = new QLabel(this);
    lblInfoClasse->setObjectName(QStringLiteral("lblInfoClasse"));
    lblInfoClasse->setWordWrap(true);
    cmdUnchecked = new QPushButton(QStringLiteral("Tout décoché"), this);
    Label2 = new QLabel(QStringLiteral("Codes des mentions additionnelles de danger :"), this);
    lstEUH = new QListWidget(this);
    lstEUH->setObjectName(QStringLiteral("lstEUH"));
    lstEUH->setFixedHeight(8 * 20);
    cmdOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Annuler"), this);

    auto* info = new QHBoxLayout;
    info->addWidget(lblInfoClasse, 1);
    info->addWidget(cmdUnchecked, 0, Qt::AlignTop);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(cmdOK);
    boutons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(lstClasseSGH);
    v->addLayout(info);
    v->addWidget(Label2);
    v->addWidget(lstEUH);
    v->addLayout(boutons);
    // The dialog follows its layout's size hint, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);

    // Two signals lead to the same handler: the row change covers the arrow keys, the click covers
    // a row that is already current. A click on another row runs it twice, which just sets the
    // same text again.
    connect(lstClasseSGH, &QListWidget::currentRowChanged, this, [this] { lstClasseSGH_Click(); });
    connect(lstClasseSGH, &QListWidget::itemClicked, this, [this] { lstClasseSGH_Click(); });
    connect(cmdUnchecked, &QPushButton::clicked, this, &frmClasseSGH::cmdUnchecked_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmClasseSGH::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmClasseSGH::cmdCancel_Click);
    // The form sees F1 whichever control has the focus; Esc answers Cancel (QDialog::reject).
    // The form sees the keys before its controls.
    for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Comes last because loading needs both lists to exist.
    Form_Load();
}

void frmClasseSGH::Form_Load() { Init_Classes_SGH(); }

void frmClasseSGH::Init_Classes_SGH() {
    // Normalising comes before the copy and the ticks, since the comparisons below need the exact
    // text of an entry.
    Normaliser_Classes_SGH();
    texteOuverture_ = Classe_SGH_Courante;
    setWindowTitle(QStringLiteral("Classes de danger CLP"));
    lstEUH->clear();
    for (const auto& t : Textes_EUH()) Entree_Cochable(lstEUH, t);
    lstEUH->sortItems();

    // Each piece of the text is looked up among the class codes and, if it starts with EUH, among
    // the statements too. A piece found in neither ticks nothing and lives on only in
    // texteOuverture_.
    for (const auto& element : Elements_Classes_SGH(Classe_SGH_Courante)) {
        for (int i = 0; i < lstClasseSGH->count(); ++i)
            if (lstClasseSGH->item(i)->text() == element) {
                lstClasseSGH->item(i)->setCheckState(Qt::Checked);
                break;
            }
        if (element.left(3).toUpper() == QLatin1String("EUH"))
            for (int i = 0; i < lstEUH->count(); ++i)
                if (Code_Entree_EUH(lstEUH->item(i)->text()) == element) {
                    lstEUH->item(i)->setCheckState(Qt::Checked);
                    break;
                }
    }
    lblInfoClasse->clear();
}

// Class rows show the bare code and go to the composer as they are, while EUH rows are cut to
// their code first. The opening text goes along because pieces without a row cannot be recovered
// from the ticks.
void frmClasseSGH::Liste_Classes_SGH() {
    QStringList euh;
    for (const auto& t : Textes_Coches(lstEUH)) euh << Code_Entree_EUH(t);
    Classe_SGH_Courante = Composer_Classes_SGH(Textes_Coches(lstClasseSGH), euh, texteOuverture_);
    accept();
}

// The label describes the current row, whether ticked or not, and is emptied when there is no
// current row.
void frmClasseSGH::lstClasseSGH_Click() {
    const auto* item = lstClasseSGH->currentItem();
    lblInfoClasse->setText(item ? Libelle_Classe_SGH(item->text()) : QString());
}

// Changes the boxes of both lists only: the global text stays as it is until OK, and
// texteOuverture_ is untouched.
void frmClasseSGH::cmdUnchecked_Click() {
    for (auto* liste : {lstClasseSGH, lstEUH})
        for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
}

void frmClasseSGH::cmdOK_Click() { Liste_Classes_SGH(); }

void frmClasseSGH::cmdCancel_Click() { reject(); }

void frmClasseSGH::Form_KeyDown(int keyCode) {
    if (keyCode != Qt::Key_F1) return;
    Afficher_Rubrique_Aide(kAideClassesCLP);
}

// Installed on the child controls, so F1 is caught before the focused list or button handles it,
// and returning true ends its delivery. Other keys pass through, which keeps Space ticking rows
// and Escape cancelling.
bool frmClasseSGH::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_F1) {
            Form_KeyDown(touche);
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

// The result of exec is not tested: after OK the global holds the composed text, after Cancel the
// normalised one, and either is copied back.
void Choisir_Classes_SGH(QString& texte, QWidget* parent) {
    Classe_SGH_Courante = texte;
    frmClasseSGH f(parent);
    f.exec();
    texte = Classe_SGH_Courante;
}
