#include "printing/frmPrintLot.h"

#include "document/Outils_Texte.h"
#include "main_window/frmKordavin.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"
#include "printing/Draw_on_Printer.h"
#include "printing/Planches.h"
#include "printing/VignettePage.h"
#include "shell_services/Rubriques_Aide.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {
QAction* entreeMenuLot() { return frmKordavin::estCharge() ? frmKordavin::instance()->Mnu_PrintLot : nullptr; }

// The start box: empty, or one character that a run can start from, however the text came
// (typed, pasted or dropped). It keeps the first character of the text it last checked that
// no run can start from, for the message the box gives when it refuses that text.
class ValidateurDebut : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        refuse_.clear();
        for (qsizetype i = 0; i < texte.size() && refuse_.isEmpty(); ++i)
            if (!Debut_Lot_Accepte(texte.at(i)))
                refuse_ = texte.mid(i, texte.at(i).isHighSurrogate() ? 2 : 1);  // a whole character
        if (texte.isEmpty()) return Acceptable;
        return texte.size() == 1 && refuse_.isEmpty() ? Acceptable : Invalid;
    }
    // The refused character; empty when the text was refused only for being too long.
    const QString& refuse() const { return refuse_; }

private:
    mutable QString refuse_;
};
}  // namespace

frmPrintLot::frmPrintLot()
    : DialoguePlanche(QStringLiteral("Impression étiquettes à incrément"), entreeMenuLot(), kAideImpressionLot,
                      {30, 30, 30, 30, 5, 5}, QStringLiteral("Taille étiquette :")) {
    auto* onglet = new QWidget;
    auto* f = new QFormLayout(onglet);
    txtTexte = new QPlainTextEdit(onglet);
    txtTexte->setPlainText(QStringLiteral("Groupe n°#"));
    txtTexte->setMaximumHeight(70);
    txtTexte->setToolTip(QStringLiteral("Saisir ici votre texte. Le caractère # est la variable"));
    mebDeb = new QLineEdit(QStringLiteral("1"), onglet);
    auto* validateur = new ValidateurDebut(mebDeb);
    mebDeb->setValidator(validateur);
    // Every refused input (a key, a paste, a drop) comes here once: a character no run can
    // start from is named; a second accepted character is simply not taken.
    connect(mebDeb, &QLineEdit::inputRejected, this, [validateur] {
        if (!validateur->refuse().isEmpty()) Refuser_Caractere(validateur->refuse());
    });
    mebDeb->setToolTip(QStringLiteral("Caractère alphanumérique définissant le début de l'incrémentation"));
    mebPas = new QLineEdit(QStringLiteral("1"), onglet);
    mebPas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), mebPas));
    mebPas->setToolTip(QStringLiteral("Nombre définissant le pas de l'incrémentation"));
    cmdFont = new QPushButton(QStringLiteral("Police"), onglet);
    cmdFont->setToolTip(QStringLiteral("Pour changer la police de caractère du texte de l'étiquette"));
    lblChoixFont = new QLabel(QStringLiteral("Arial - 10"), onglet);
    lblChoixFont->setToolTip(QStringLiteral("Police sélectionnée pour l'étiquette"));
    cmdCouleurFont = new QPushButton(QStringLiteral("Couleur"), onglet);
    cmdCouleurFont->setToolTip(QStringLiteral("Pour changer la couleur du texte de l'étiquette"));
    auto* fraTexte = new QGroupBox(QStringLiteral("Texte de l'étiquette : "), onglet);
    auto* vt = new QVBoxLayout(fraTexte);
    vt->addWidget(txtTexte);
    auto* hf = new QHBoxLayout;
    hf->addWidget(cmdFont);
    hf->addWidget(cmdCouleurFont);
    hf->addWidget(lblChoixFont, 1);
    vt->addLayout(hf);
    f->addRow(fraTexte);
    auto* hi = new QHBoxLayout;
    hi->addWidget(new QLabel(QStringLiteral("Début : "), onglet));
    hi->addWidget(mebDeb);
    hi->addWidget(new QLabel(QStringLiteral("-  Pas : "), onglet));
    hi->addWidget(mebPas);
    f->addRow(QStringLiteral("Incrémentation :"), hi);
    picTexte = new QLabel(onglet);
    picTexte->setToolTip(QStringLiteral("Modéle de l'étiquette"));
    picTexte->setAlignment(Qt::AlignCenter);
    picTexte->setMinimumHeight(100);
    f->addRow(picTexte);

    // "Dimensions": the label's size, taken when a box is left or with "Valider".
    auto* ongletDim = new QWidget;
    auto* vd = new QVBoxLayout(ongletDim);
    auto* fraDim = new QGroupBox(QStringLiteral("Taille de l'étiquette : "), ongletDim);
    auto* fd = new QFormLayout(fraDim);
    txtDim[0] = new QLineEdit(QStringLiteral("20"), fraDim);
    txtDim[0]->setToolTip(QStringLiteral("Définir la hauteur de l'étiquette"));
    txtDim[1] = new QLineEdit(QStringLiteral("40"), fraDim);
    txtDim[1]->setToolTip(QStringLiteral("Définir la largeur de l'étiquette"));
    cmdOK = new QPushButton(QStringLiteral("Valider"), fraDim);
    cmdOK->setToolTip(QStringLiteral("Valider les dimensions de l'étiquette"));
    fd->addRow(QStringLiteral("Largeur (mm)"), txtDim[1]);
    fd->addRow(QStringLiteral("Hauteur (mm)"), txtDim[0]);
    fd->addRow(cmdOK);
    vd->addWidget(fraDim);
    vd->addStretch();
    ajouterOnglet(ongletDim, QStringLiteral("Dimensions"));
    ajouterOnglet(onglet, QStringLiteral("Texte"));

    connect(txtTexte, &QPlainTextEdit::textChanged, this, [this] { Apercu(); });
    // The sample follows each key typed into the start and the step, before the box is left.
    for (QLineEdit* boite : {mebDeb, mebPas})
        connect(boite, &QLineEdit::textChanged, this, [this] {
            if (!chargement_) Draw_Echantillon();
        });
    connect(mebDeb, &QLineEdit::editingFinished, this, &frmPrintLot::mebDeb_LostFocus);
    connect(mebPas, &QLineEdit::editingFinished, this, &frmPrintLot::mebPas_LostFocus);
    for (int i = 0; i < 2; ++i) connect(txtDim[size_t(i)], &QLineEdit::editingFinished, this, [this, i] { txtDim_LostFocus(i); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintLot::cmdOK_Click);
    connect(cmdFont, &QPushButton::clicked, this, &frmPrintLot::cmdFont_Click);
    connect(cmdCouleurFont, &QPushButton::clicked, this, &frmPrintLot::cmdCouleurFont_Click);
    montrerCouleur();
    chargement_ = false;
    txtDim_LostFocus(1);
}

frmPrintLot::~frmPrintLot() {
    for (QObject* boite : std::initializer_list<QObject*>{mebDeb, mebPas, txtDim[0], txtDim[1], txtTexte}) boite->disconnect(this);
}

ReglagesLot frmPrintLot::Reglages() const {
    ReglagesLot r = police_;
    r.hauteur = Val(txtDim[0]->text());
    r.largeur = Val(txtDim[1]->text());
    Lire_Commun(r);
    r.texte = txtTexte->toPlainText();
    r.debut = mebDeb->text().trimmed().isEmpty() ? QStringLiteral("0") : mebDeb->text().trimmed();
    r.pas = std::clamp(int(Val(mebPas->text())), 0, 99);
    return r;
}

void frmPrintLot::txtDim_LostFocus(int i) {
    if (txtDim[0]->text().isEmpty() || txtDim[1]->text().isEmpty()) return;
    // No label under 5 mm, and none larger than a page can hold.
    const double v = Val(txtDim[size_t(i)]->text());
    if (!(v >= 5)) txtDim[size_t(i)]->setText(QStringLiteral("5"));
    else if (v > 2000) txtDim[size_t(i)]->setText(QStringLiteral("2000"));
    Apercu();
}

void frmPrintLot::cmdOK_Click() {
    // The sizes as typed: the caption, the sample and the thumbnail follow them.
    Apercu();
}

void frmPrintLot::mebDeb_LostFocus() {
    if (mebDeb->text().isEmpty()) mebDeb->setText(QStringLiteral("0"));
    Apercu();
}

void frmPrintLot::mebPas_LostFocus() {
    if (Val(mebPas->text()) == 0) mebPas->setText(QStringLiteral("1"));
    Apercu();
}

void frmPrintLot::cmdFont_Click() {
    QFont police(police_.police);
    police.setPointSizeF(police_.taillePolice);
    police.setBold(police_.gras);
    police.setItalic(police_.italique);
    police.setStrikeOut(police_.barre);
    police.setUnderline(police_.souligne);
    if (!Dialogues().choisirPolice(police)) return;
    police_.police = police.family();
    police_.taillePolice = std::max(1.0, std::nearbyint(police.pointSizeF()));
    police_.gras = police.bold();
    police_.italique = police.italic();
    police_.barre = police.strikeOut();
    police_.souligne = police.underline();
    lblChoixFont->setText(police_.police.trimmed() + QStringLiteral(" -  ") + QString::number(police_.taillePolice));
    Apercu();
}

void frmPrintLot::cmdCouleurFont_Click() {
    QColor c = CouleurQt(police_.couleurTexte);
    if (!Dialogues().choisirCouleur(c) || !c.isValid()) return;
    police_.couleurTexte = CouleurVB(c);
    montrerCouleur();
    Apercu();
}

void frmPrintLot::montrerCouleur() {
    QPixmap pastille(14, 14);
    pastille.fill(CouleurQt(police_.couleurTexte));
    cmdCouleurFont->setIcon(QIcon(pastille));
}

void frmPrintLot::Apercu() {
    if (chargement_) return;
    const ReglagesLot r = Reglages();
    Fit_Lot(r, Largeur_Page, Hauteur_Page, Nbr_Etq_X, Nbr_Etq_Y);
    Marges_Impression = {float(r.gauche), float(r.droite), float(r.haut), float(r.bas), float(r.espaceH), float(r.espaceV)};
    lblFormat_Etq->setText(QStringLiteral("%1 x %2 mm").arg(std::lround(r.largeur)).arg(std::lround(r.hauteur)));
    const QColor remplissage = Page_Vignette(r.gauche, r.droite, r.haut, r.bas);
    const std::vector<ItemPlace> items = Placer_Lot(r, Largeur_Page, Hauteur_Page);
    for (const ItemPlace& it : items) picApercu->ajouterRectangle(it.rect, Qt::black, remplissage);
    Draw_Echantillon();
    const int n = int(items.size());
    lblCopie->setText(QString::number(n) + (n > 1 ? QStringLiteral(" étiquettes") : QStringLiteral(" étiquette")));
    // The spacing frame is hidden while at most one label fits, unless smaller spacings would
    // fit more: then they are what keeps the others out.
    ReglagesLot sansEspace = r;
    sansEspace.espaceH = sansEspace.espaceV = 0;
    int nx0 = 0, ny0 = 0;
    Fit_Lot(sansEspace, Largeur_Page, Hauteur_Page, nx0, ny0);
    fraEspacement->setVisible(n > 1 || nx0 * ny0 > n);
}

void frmPrintLot::Draw_Echantillon() {
    const ReglagesLot r = Reglages();
    if (!(r.largeur >= 1) || !(r.hauteur >= 1)) {
        picTexte->clear();
        return;
    }
    // The label scaled to the sample's room, its text drawn by the routine that prints it.
    const double k = std::min(300.0 / r.largeur, 95.0 / r.hauteur);
    QImage img(std::max(1, int(r.largeur * k)), std::max(1, int(r.hauteur * k)), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(k * 1000));
    img.setDotsPerMeterY(int(k * 1000));
    {
        SurfaceMm s(&img);
        ReglagesLot e = r;
        e.couleur = true;  // the sample shows the chosen colour whatever the colour option
        e.encadrer = true;
        Draw_Texte_Lot(s, e, QRectF(0, 0, r.largeur, r.hauteur), Valeurs_Lot(r.debut, r.pas, 1).front());
    }
    picTexte->setPixmap(QPixmap::fromImage(img));
}

QString frmPrintLot::Page(QPrinter& p) {
    (void)Dessiner_Lot(p, Reglages(), 0, 0, 1);
    return QString();
}

bool frmPrintLot::Imprimable() { return Lot_Imprimable(Reglages()); }

bool frmPrintLot::Imprimer() { return Print_Incrementation(Reglages()); }

double frmPrintLot::Dimension(bool horizontal) const { return Val(txtDim[horizontal ? 1 : 0]->text()); }
