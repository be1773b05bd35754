/*
 * Runs a quiz window that shows six hazard pictograms, each with a list of possible meanings, and
 * keeps a running score. The constructor builds and names the controls, then loads the state and
 * draws the first series. From there two buttons alternate: validating checks that the six lists
 * are answered and marks them, and asking for a new series draws again. The drawn indices in Serie
 * link the two halves, since they choose the pictures and later give the right list entries. The
 * pictogram system is read once at load, so pictures, letters and answers agree while the window
 * is open.
 */
#include "shell_services/Liste_ToolTips.h"
#include "shell_services/frmTest.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "hazard_rules/SGH_Interface.h"
#include "main_window/frmKordavin.h"
#include "shell_services/Fenetre_Annexe.h"
#include "platform/dialogues.h"
#include "shell_services/Test_Picto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr int kTopicTest = 4300;
// At 1440 twips per inch and 96 pixels per inch, 1200 / 1440 * 96 = 80 pixels.
constexpr int kCote = 80;   // 1200 twips

// A grey square with the code, in place of a picture that cannot be read.
QPixmap remplacant(const QString& code) {
    QPixmap p(kCote, kCote);
    p.fill(QColor(230, 230, 230));
    QPainter peintre(&p);
    peintre.setPen(Qt::darkGray);
    // A one-pixel pen draws one pixel beyond the given width and height, so 79 puts the right and
    // bottom edges on the last pixels of the 80-pixel square.
    peintre.drawRect(0, 0, kCote - 1, kCote - 1);
    peintre.setPen(Qt::black);
    peintre.drawText(p.rect(), Qt::AlignCenter, code);
    return p;
}
}  // namespace

// When set, it seeds the draws so that a run can be repeated; when empty, the system generator
// supplies the seed. It is read in the constructor, so a value set later has no effect on a window
// already built.
std::optional<quint32> frmTest::Graine;

frmTest::frmTest(QWidget* parent) : FenetreAnnexe(kTopicTest, parent), hasard_(Graine ? *Graine : QRandomGenerator::system()->generate()) {
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Test pictogrammes"));

    fraPicto = new QGroupBox(QStringLiteral("Symboles de danger : "), this);
    auto* lignes = new QGridLayout(fraPicto);
    QFont gras12 = font();
    gras12.setBold(true);
    gras12.setPointSize(12);
    for (int i = 0; i < 6; ++i) {
        auto* image = new QLabel(fraPicto);
        image->setFixedSize(kCote, kCote);
        image->setScaledContents(true);
        // The letter is a child of the picture, so it is drawn over it and its position counts
        // from the picture's corner.
        auto* lettre = new QLabel(image);
        lettre->setFont(gras12);
        lettre->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        lettre->move(4, 4);
        lettre->hide();
        auto* liste = new QComboBox(fraPicto);
        liste->setMinimumWidth(230);
        auto* reponse = new QLabel(fraPicto);
        QFont rouge = font();
        rouge.setBold(true);
        reponse->setFont(rouge);
        reponse->setStyleSheet(QStringLiteral("color: red;"));
        reponse->hide();
        auto* colonne = new QVBoxLayout;
        colonne->addWidget(liste);
        colonne->addWidget(reponse);
        colonne->addStretch();
        lignes->addWidget(image, i, 0);
        lignes->addLayout(colonne, i, 1);
        imgPicto.push_back(image);
        lblPicto.push_back(lettre);
        cboPicto.push_back(liste);
        lblReponse.push_back(reponse);
    }
    chkReponse = new QCheckBox(QStringLiteral("Afficher les corrections"), this);
    chkReponse->setChecked(true);
    cmdAgain = new QPushButton(QStringLiteral("Nouvelle série"), this);
    fraScore = new QGroupBox(QStringLiteral("Score : "), this);
    cmdValid = new QPushButton(QStringLiteral("Valider les réponses"), fraScore);
    lblNote = new QLabel(QStringLiteral("Votre note : "), fraScore);
    lblNote->setFont(gras12);
    auto* score = new QVBoxLayout(fraScore);
    score->addWidget(cmdValid);
    score->addWidget(lblNote);
    imgLogo = new QLabel(this);
    const QPixmap logo(Fichier_Pictogramme(QStringLiteral("sgh7")));
    if (!logo.isNull()) imgLogo->setPixmap(logo.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgLogo->setAlignment(Qt::AlignCenter);

    auto* droite = new QVBoxLayout;
    droite->addWidget(imgLogo, 1);
    droite->addWidget(chkReponse);
    droite->addWidget(cmdAgain);
    droite->addWidget(fraScore);
    auto* page = new QHBoxLayout(this);
    page->addWidget(fraPicto);
    page->addLayout(droite);

    // The design's names: the tooltip table and the tests find the controls by them.
    Nommer(fraPicto, "fraPicto");
    for (int i = 0; i < 6; ++i) {
        Nommer(imgPicto[size_t(i)], "imgPicto", i);
        Nommer(lblPicto[size_t(i)], "lblPicto", i);
        Nommer(cboPicto[size_t(i)], "cboPicto", i);
        Nommer(lblReponse[size_t(i)], "lblReponse", i);
    }
    Nommer(chkReponse, "chkReponse");
    Nommer(cmdAgain, "cmdAgain");
    Nommer(fraScore, "fraScore");
    Nommer(cmdValid, "cmdValid");
    Nommer(lblNote, "lblNote");
    Nommer(imgLogo, "imgLogo");

    connect(cmdAgain, &QPushButton::clicked, this, [this] { cmdAgain_Click(); });
    connect(cmdValid, &QPushButton::clicked, this, [this] { cmdValid_Click(); });
    Bordure_Fixe();
    // Must stay last: loading uses the control names for the tooltips and fills lists and buttons
    // created above.
    Form_Load();
}

frmTest::~frmTest() { Form_Unload(); }

void frmTest::Form_Load() {
    ToolTipsTest(this);
    // Every value except "0" after normalising selects the SGH system.
    sgh_ = Systeme_Normalise(Systeme_SGH) != QLatin1String("0");
    if (frmKordavin::estCharge()) {
        frmKordavin* f = frmKordavin::instance();
        f->Mnu_Test->setChecked(true);
        f->sstKordavin->hide();
    }
    Masquer_Fenetres_Flottantes();
    Total_Points = Cumul_Points = 0;
    // The answers and the draw must use the same sgh_, because marking compares list positions
    // with drawn indices.
    const QStringList reponses = Liste_Reponses_Quiz(sgh_);
    for (QComboBox* liste : cboPicto) {
        liste->clear();
        liste->addItems(reponses);
    }
    NouvelleSerie();
}

void frmTest::Form_Unload() {
    // Closing through done() and then destroying the window both lead here; the flag makes the
    // second call do nothing.
    if (decharge_) return;
    decharge_ = true;
    if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_Test->setChecked(false);
}

void frmTest::done(int r) {
    Form_Unload();
    QDialog::done(r);
}

// Starts a series without touching the totals, so the score runs on over the series. Serie must
// hold at least six entries, as the loop reads them unchecked.
void frmTest::NouvelleSerie() {
    cmdValid->setEnabled(true);
    cmdAgain->setEnabled(false);
    for (QLabel* l : lblReponse) l->hide();
    Serie = Tirer_Serie(hasard_, sgh_);
    Serie_Tiree = Texte_Serie(Serie);
    Image_Manquante.assign(6, false);
    for (size_t i = 0; i < 6; ++i) {
        const int k = Serie[i];
        const QString code = Code_Quiz(k, sgh_);
        QImageReader lecteur(Fichier_Pictogramme(code));
        const QImage image = lecteur.read();
        // A missing file and an unreadable one both give a null image; the grey square then shows
        // the code so the question can still be answered.
        Image_Manquante[i] = image.isNull();
        imgPicto[i]->setPixmap(image.isNull() ? remplacant(code) : QPixmap::fromImage(image));
        const QString lettre = Lettre_Quiz(k, sgh_);
        lblPicto[i]->setText(lettre);
        lblPicto[i]->adjustSize();
        lblPicto[i]->setVisible(!lettre.isEmpty());
        // Entry 0 counts as unanswered, so each list must return to it before the next validation.
        cboPicto[i]->setCurrentIndex(0);
        cboPicto[i]->setEnabled(true);
    }
}

void frmTest::cmdAgain_Click() { NouvelleSerie(); }

void frmTest::cmdValid_Click() {
    // Stops at the first unanswered list, numbered from 1 for the user: i = 2 is reported as n°3.
    // Nothing is marked until all six are answered.
    for (int i = 0; i < 6; ++i)
        if (cboPicto[size_t(i)]->currentIndex() <= 0) {
            MsgBox(QStringLiteral("Vous n'avez pas répondu au pictogramme n°") + QString::number(i + 1), vbInformation,
                   QStringLiteral("Kordavin"));
            return;
        }
    CorrigerTest();
}

void frmTest::CorrigerTest() {
    // Disabled at once so that the same series cannot be counted twice; the next draw enables it
    // again.
    cmdValid->setEnabled(false);
    cmdAgain->setEnabled(true);
    for (QComboBox* liste : cboPicto) liste->setEnabled(false);
    for (size_t i = 0; i < 6 && i < Serie.size(); ++i) {
        // The answers start at list position 1, after the unanswered entry, so a drawn index of 4
        // is right at position 5.
        const int juste = Serie[i] + 1;
        if (cboPicto[i]->currentIndex() == juste) {
            ++Cumul_Points;
        } else if (chkReponse->isChecked()) {
            lblReponse[i]->setText(cboPicto[i]->itemText(juste));
            lblReponse[i]->show();
        }
    }
    // Both totals are cumulative: 4 right, then 5 right in a second series, gives 9 points out of
    // 12.
    Total_Points += 6;
    lblNote->setText(Texte_Note(Cumul_Points, Total_Points));
}


