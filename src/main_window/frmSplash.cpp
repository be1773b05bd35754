/*
 * Builds and drives a single topmost, frameless window that shows progress text while long work
 * runs. AfficherSplash fetches the shared window through instance(), which creates it on first
 * use, then shows it and paints the new message at once. The constructor builds the frame and its
 * labels, and Form_Load then colours them, sets the texts and places the window. FermerSplash
 * destroys the window through unload(), so a later message builds a fresh one. The shared state is
 * the static instance_ pointer, null while no window exists.
 */
#include "main_window/frmSplash.h"
#include "platform/version.h"

#include "platform/dossiers.h"
#include "platform/unites.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

frmSplash* frmSplash::instance_ = nullptr;

frmSplash* frmSplash::instance() {
    if (!instance_) instance_ = new frmSplash;
    return instance_;
}

bool frmSplash::estCharge() { return instance_ != nullptr; }

// The pointer is emptied before the delete, so estCharge() answers false while the window is being
// destroyed; with no window loaded, deleting a null pointer does nothing.
void frmSplash::unload() {
    frmSplash* f = instance_;
    instance_ = nullptr;
    delete f;
}

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(qRound(TwipsEnPixels(8490)), qRound(TwipsEnPixels(6180)));
    fraEtq = new QFrame(this);
    fraEtq->setObjectName(QStringLiteral("fraEtq"));
    fraEtq->setGeometry(qRound(TwipsEnPixels(120)), qRound(TwipsEnPixels(120)), qRound(TwipsEnPixels(8220)), qRound(TwipsEnPixels(5910)));
    fraEtq->setAutoFillBackground(true);
    QPalette blanc = fraEtq->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    fraEtq->setPalette(blanc);

    const int largeur = fraEtq->width();
    imgLogo = new QLabel(fraEtq);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The 70 pixels left at the top make room for the program name, a label 60 pixels high, and
    // are taken off the height so that the bottom edge stays at 4545 twips.
    imgLogo->setGeometry((largeur - qRound(TwipsEnPixels(8085))) / 2, 70, qRound(TwipsEnPixels(8085)), qRound(TwipsEnPixels(4545)) - 70);
    imgLogo->setAlignment(Qt::AlignCenter);
    // The splash picture: the nine GHS pictograms in a row.
    {
        QPixmap image(imgLogo->size());
        image.fill(Qt::white);
        QPainter p(&image);
        const QStringList noms = {QStringLiteral("explos"), QStringLiteral("flamme"), QStringLiteral("rondflam"),
                                  QStringLiteral("bottle"), QStringLiteral("acid"), QStringLiteral("skull"),
                                  QStringLiteral("exclam"), QStringLiteral("silhouete"), QStringLiteral("pollu")};
        const int cote = 90;
        // Five 90-pixel tiles leave the remaining width to six equal gaps, the two edges included:
        // a picture 540 wide gives (540 - 450) / 6 = 15.
        const int ecart = (image.width() - 5 * cote) / 6;
        for (int i = 0; i < noms.size(); ++i) {
            const QPixmap picto(Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/") + noms[i] + QStringLiteral(".jpg"));
            // A pictogram that cannot be loaded leaves its place white; the others keep their
            // positions.
            if (picto.isNull()) continue;
            const int ligne = i < 5 ? 0 : 1;
            const int colonne = i < 5 ? i : i - 5;
            // The second row holds four tiles, so it moves right by half a step to sit between
            // those above: with a gap of 15, (90 + 15) / 2 = 52 pixels.
            const int decalage = ligne == 0 ? 0 : (cote + ecart) / 2;
            p.drawPixmap(QRect(ecart + decalage + colonne * (cote + ecart), 20 + ligne * (cote - 10), cote, cote), picto);
        }
        imgLogo->setPixmap(image);
    }

    lblProductName = new QLabel(fraEtq);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setAlignment(Qt::AlignCenter);
    lblProductName->setGeometry(0, 0, largeur, 60);
    lblProductName->setAttribute(Qt::WA_TranslucentBackground);

    lblInfoStart = new QLabel(fraEtq);
    lblInfoStart->setObjectName(QStringLiteral("lblInfoStart"));
    lblInfoStart->setAlignment(Qt::AlignCenter);
    QFont info(QStringLiteral("MS Sans Serif"), 10);
    info.setBold(true);
    lblInfoStart->setFont(info);
    lblInfoStart->setAutoFillBackground(true);
    lblInfoStart->setGeometry(0, fraEtq->height() - 52, largeur, 24);

    lblCopyRigth = new QLabel(QStringLiteral("Kordavin - étiquettes SGH / CLP"), fraEtq);
    lblCopyRigth->setObjectName(QStringLiteral("lblCopyRigth"));
    lblCopyRigth->setFont(QFont(QStringLiteral("Arial"), 10));
    lblCopyRigth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette rouge = lblCopyRigth->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    lblCopyRigth->setPalette(rouge);
    lblCopyRigth->setGeometry(0, fraEtq->height() - 24, largeur - 8, 22);

    // Must come last: Form_Load uses the labels created above.
    Form_Load();
}

frmSplash::~frmSplash() {
    if (instance_ == this) instance_ = nullptr;
}

void frmSplash::Form_Load() {
    setCursor(Qt::BusyCursor);
    const QColor fond(220, 43, 25);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, fond);
    setPalette(p);
    QPalette pn = lblProductName->palette();
    pn.setColor(QPalette::WindowText, fond);
    lblProductName->setPalette(pn);
    QPalette pi = lblInfoStart->palette();
    pi.setColor(QPalette::Window, Qt::yellow);
    pi.setColor(QPalette::WindowText, Qt::black);
    lblInfoStart->setPalette(pi);
    lblInfoStart->setText(QStringLiteral("Initialisation de l'application."));
    QFont nom(QStringLiteral("Arial"), 32);
    nom.setBold(true);
    lblProductName->setFont(nom);
    lblProductName->setText(QStringLiteral("Kordavin v.") + Version_Programme());
    // Centred on the whole screen, 500 twips above the middle.
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        // The screen's own origin is added because it need not be 0,0 when several screens are
        // joined.
        const QRect r = ecran->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2 - qRound(TwipsEnPixels(500)));
    }
    update();
}

void AfficherSplash(const QString& message) {
    frmSplash* s = frmSplash::instance();
    s->setCursor(Qt::BusyCursor);
    s->update();
    s->show();
    s->raise();
    s->lblInfoStart->setText(message);
    s->lblInfoStart->repaint();
    // Clicks and keys stay queued, so the user cannot start another command from inside the long
    // action.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FermerSplash() {
    // Tested first because instance() would build a window just to close it.
    if (!frmSplash::estCharge()) return;
    frmSplash* s = frmSplash::instance();
    s->lblInfoStart->repaint();
    s->unsetCursor();
    frmSplash::unload();
}
