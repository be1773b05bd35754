/*
 * Builds the about box, fills in its texts and answers its buttons, links and keys. The
 * constructor creates every control, connects it and lays it out, then calls Form_Load last,
 * because that step writes into the labels made before it. A click on a link goes through its
 * handler to the external page opener, and OK, Enter and Esc meet in cmdOK_Click, which accepts
 * the dialog.
 */
#include "shell_services/frmAbout.h"
#include "platform/version.h"

#include "document/Etiquettes_chimie.h"
#include "platform/dossiers.h"
#include "shell_services/Fenetre_Annexe.h"
#include "shell_services/Pages_Externes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTopicAbout = 1300;
const QString kTitre = QStringLiteral("Kordavin");

// Makes a label that looks like a link. Its target is only "#": activating it emits linkActivated,
// and the handler connected by the caller chooses the page. The page's label is escaped, so a "&"
// or "<" in it shows as text and is not read as markup.
QLabel* lien(QWidget* parent, PageExterne page) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setText(QStringLiteral("<a href=\"#\" style=\"color:#0000ff; font-weight:bold;\">%1</a>").arg(Libelle_Page(page).toHtmlEscaped()));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : FenetreAnnexe(kTopicAbout, parent) {
    setObjectName(QStringLiteral("frmAbout"));
    // A child widget may be shown on the desktop theme's colour; the palette's Window role is made
    // white and the automatic fill paints it over the whole box.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    picIcon = new QLabel(this);
    // The path is built from the program folder. If the icon cannot be read the pixmap is empty
    // and the box still opens.
    picIcon->setPixmap(QIcon(Chemin_Programme() + QStringLiteral("Kordavin_48x48.ico")).pixmap(48, 48));
    lblTitle = new QLabel(this);
    // The bitmap "MS Sans Serif" of the desktop does not scale to 24 points: Tahoma does.
    QFont titre(QStringLiteral("Tahoma"), 24);
    titre.setBold(true);
    lblTitle->setFont(titre);
    lblVersion = new QLabel(this);
    lblCopyright = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Dans l'aide du programme :"), this);
    lblWeb = lien(this, PageExterne::SiteAuteur);
    lblWWWkordavin = lien(this, PageExterne::SiteProduit);
    // The lambda drops the link target that the signal carries, since it is the same "#" for both
    // links.
    connect(lblWeb, &QLabel::linkActivated, this, [this] { lblWeb_Click(); });
    connect(lblWWWkordavin, &QLabel::linkActivated, this, [this] { lblWWWkordavin_Click(); });

    const char* descriptions[4] = {
        "KORDAVIN, logiciel de conception et d'impression d'étiquettes de substances dangereuses et d'aide à "
        "l'élaboration de la rédaction des FDS, est conforme :",
        "-  au règlement (CE) n°1272/2008 du Parlement Européen du 16 décembre 2008 relatif à la classification, à "
        "l'étiquetage et à l'emballage des substances et mélanges.",
        "-  au règlement (UE) n°286/2011 de la Commission du 10 mars 2011 modifiant le réglement (CE) n°1272/2008",
        // The data sheets follow annex II of REACH as Regulation (EU) 2020/878 gives it (453/2010 is repealed).
        "-  au règlement (UE) 2020/878 de la Commission du 18 juin 2020 modifiant l'annexe II du règlement (CE) "
        "n°1907/2006"};
    // The texts are UTF-8 bytes with accents, hence fromUtf8. Item 0, the introduction, is set in
    // bold; the three regulations below it keep the normal font.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(descriptions[i]), this);
        l->setWordWrap(true);
        if (i == 0) {
            QFont gras = l->font();
            gras.setBold(true);
            l->setFont(gras);
        }
        lblDescription.push_back(l);
    }
    // Two lines are created so that Line1 has the indexes 0 and 1, but just the first, sunken one
    // enters the layout.
    for (int i = 0; i < 2; ++i) {
        auto* ligne = new QFrame(this);
        ligne->setFrameShape(QFrame::HLine);
        ligne->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        Line1.push_back(ligne);
    }
    lblDisclaimer = new QLabel(QStringLiteral("Ce programme est protégé par le droit d'auteur. Toute reproduction ou "
                                              "diffusion non autorisée, totale ou partielle, est interdite."),
                               this);
    Label1 = new QLabel(QStringLiteral("Kordavin appartient à ses auteurs. Il est fourni pour la préparation "
                                       "d'étiquettes et de fiches de données de sécurité dans les laboratoires."),
                        this);
    Label2 = new QLabel(QStringLiteral("Les étiquettes et les fiches produites restent sous la responsabilité de "
                                       "leur utilisateur, qui vérifie la classification de chaque produit. Les auteurs "
                                       "ne répondent d'aucun dommage né de leur usage."),
                        this);
    for (QLabel* l : {lblDisclaimer, Label1, Label2}) l->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK takes the Enter key; keyPressEvent covers the keys that reach the
    // dialog itself.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* tete = new QHBoxLayout;
    tete->addWidget(picIcon, 0, Qt::AlignTop);
    auto* titres = new QVBoxLayout;
    titres->addWidget(lblTitle);
    titres->addWidget(lblVersion);
    titres->addWidget(lblCopyright);
    titres->addSpacing(6);
    titres->addWidget(Label3);
    titres->addWidget(lblWeb);
    titres->addWidget(lblWWWkordavin);
    tete->addLayout(titres, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(tete);
    // The descriptions are added in the order of the vector, which is the reading order of the
    // box.
    for (QLabel* l : lblDescription) page->addWidget(l);
    page->addWidget(Line1[0]);
    page->addWidget(lblDisclaimer);
    page->addWidget(Label1);
    page->addWidget(Label2);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(cmdOK);
    page->addLayout(bas);
    // Line1[1] belongs to no layout; left visible, it would be drawn over the top left corner.
    Line1[1]->hide();
    // 8280 x 7230 twips.
    setFixedSize(552, 482);
    Bordure_Fixe();
    Form_Load();
}

QString frmAbout::Texte_Version(NumerosVersion v) {
    return QStringLiteral("Version ") + Version_Complete(v);
}

void frmAbout::Form_Load() {
    Masquer_Fenetres_Flottantes();
    Placer_Pres_Onglets(this);
    setWindowTitle(QStringLiteral("À propos de ") + kTitre);
    lblVersion->setText(Texte_Version());
    lblTitle->setText(kTitre);
    lblCopyright->setText(QStringLiteral("Copyright © les auteurs de Kordavin. Tous droits réservés."));
}


void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::lblWeb_Click() { Ouvrir_Page_Externe(PageExterne::SiteAuteur, false); }

void frmAbout::lblWWWkordavin_Click() { Ouvrir_Page_Externe(PageExterne::SiteProduit, false); }

// Any other key goes to the base class, which must keep receiving them for the keys common to
// these windows.
void frmAbout::keyPressEvent(QKeyEvent* e) {
    // Enter presses OK, Esc too (the cancel button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        cmdOK_Click();
        return;
    }
    FenetreAnnexe::keyPressEvent(e);
}
