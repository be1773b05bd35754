/*
 * Asks one modal question with up to seven option buttons and returns the caption of the chosen
 * one through the global Reponse_Etat_Physique. Poser_Question_Etat_Physique drives it: a scripted
 * answer, if installed, replaces the dialog; otherwise the captions are set,
 * Disposer_Etat_Physique fits the window to them, and exec blocks until cmdOK_Click stores the
 * answer. Vertical positions are added up in twips and converted to pixels when applied to a
 * control.
 */
#include "hazard_rules/frmEtatPhysique.h"

#include "hazard_rules/Variantes_H350.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QAction>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// Empty by default, and that emptiness is what makes Poser_Question_Etat_Physique show the real
// dialog.
std::function<QString(const QString&, const QStringList&)> Reponse_Scriptee_Etat_Physique;

namespace {
int Tw(int px) { return int(PixelsEnTwips(px)); }

constexpr int kBordureTitreTwips = 345;  // title bar and borders counted in the outer height
}  // namespace

frmEtatPhysique::frmEtatPhysique(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmEtatPhysique"));
    setWindowTitle(QStringLiteral("Informations supplémentaires nécessaires"));
    setModal(true);

    lblInfoClassification = new QLabel(this);
    lblInfoClassification->setObjectName(QStringLiteral("lblInfoClassification"));
    lblInfoClassification->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInfoClassification->setWordWrap(true);
    lblInfoClassification->setGeometry(TwipsEnPixelsArrondis(105), TwipsEnPixelsArrondis(60), TwipsEnPixelsArrondis(4425), TwipsEnPixelsArrondis(375));

    // All seven buttons exist from the start and are later shown or hidden as needed. The step of
    // 495 is a height of 375 plus a gap of 120; these tops are provisional, but the left edge of
    // 120 is kept by the layout step.
    for (int i = 0; i < 7; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("optReponseClassification_%1").arg(i));
        o->setGeometry(TwipsEnPixelsArrondis(120), TwipsEnPixelsArrondis(600 + 495 * i), TwipsEnPixelsArrondis(4455), TwipsEnPixelsArrondis(375));
        optReponseClassification[size_t(i)] = o;
    }
    // Radio buttons with the same parent exclude one another, so with one ticked from the start
    // "Valider" finds a choice even if the user touches nothing.
    optReponseClassification[0]->setChecked(true);

    cmdOK = new QPushButton(QStringLiteral("Valider"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsEnPixelsArrondis(1440), TwipsEnPixelsArrondis(4200), TwipsEnPixelsArrondis(1695), TwipsEnPixelsArrondis(495));
    connect(cmdOK, &QPushButton::clicked, this, &frmEtatPhysique::cmdOK_Click);

    Disposer_Etat_Physique(*this, 2);
}

int frmEtatPhysique::TopTwips(const QWidget* w) { return Tw(w->y()); }
int frmEtatPhysique::HeightTwips(const QWidget* w) { return Tw(w->height()); }

// The caption is stored unchanged because callers compare it with the options they passed in, as
// Demander_Variante does.
void frmEtatPhysique::cmdOK_Click() {
    for (QRadioButton* o : optReponseClassification)
        if (o->isChecked()) Reponse_Etat_Physique = o->text();
    accept();
}

void frmEtatPhysique::keyPressEvent(QKeyEvent* event) {
    // No close box and no Escape: "Valider" always gives an answer.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_F1) {
        // The floating label window is closed first, as F1 on the main window does.
        if (frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge())
            frmEtiquette::unload();
        Afficher_Rubrique_Aide(kAideEtiquette);
        return;
    }
    // Other keys keep their usual dialog behaviour, such as Enter pressing the button.
    QDialog::keyPressEvent(event);
}

// The result becomes Accepted through accept(), so a close request arriving before "Valider" is
// ignored.
void frmEtatPhysique::closeEvent(QCloseEvent* event) {
    if (result() == QDialog::Accepted) QDialog::closeEvent(event);
    else event->ignore();
}

// Widths are settled first, since the height of the wrapped question depends on its width; the
// controls are then stacked downwards. It can be run again whenever captions or their number
// change.
void Disposer_Etat_Physique(frmEtatPhysique& f, int n) {
    // Out-of-range counts are brought to 1 or 7, which keeps the indexing of the button array
    // valid.
    n = qBound(1, n, 7);
    // The options are widened to their text (a caption longer than the usual width is never
    // cut), the question and the dialog with them; "Valider" stays centred.
    int largeur = TwipsEnPixelsArrondis(4455);
    // Only the options to be shown are measured, so the caption of a hidden one cannot widen the
    // dialog.
    for (int i = 0; i < n; ++i) largeur = qMax(largeur, f.optReponseClassification[size_t(i)]->sizeHint().width());
    for (QRadioButton* o : f.optReponseClassification) o->setFixedWidth(largeur);
    QLabel* l = f.lblInfoClassification;
    l->setFixedWidth(largeur - TwipsEnPixelsArrondis(30));
    f.setFixedWidth(TwipsEnPixelsArrondis(120) + largeur + TwipsEnPixelsArrondis(120));
    f.cmdOK->move((f.width() - f.cmdOK->width()) / 2, f.cmdOK->y());
    l->setFixedHeight(qMax(TwipsEnPixelsArrondis(375), l->heightForWidth(l->width())));
    // Example before pixel rounding: a one-line question at 60 with height 375 puts the first of
    // two options at 555, the second at 1050 and the button at 1545.
    int y = frmEtatPhysique::TopTwips(l) + frmEtatPhysique::HeightTwips(l) + 120;
    for (int i = 0; i < 7; ++i) {
        QRadioButton* o = f.optReponseClassification[size_t(i)];
        if (i < n) {
            o->setVisible(true);
            o->move(o->x(), TwipsEnPixelsArrondis(y));
            y += frmEtatPhysique::HeightTwips(o) + 120;
        } else {
            o->setVisible(false);
        }
    }
    f.cmdOK->move(f.cmdOK->x(), TwipsEnPixelsArrondis(y));
    // Of the 460 twips added, 345 are the title bar and borders taken off again below, leaving 115
    // under the button. With the button at 1545 and 495 high, the outer height is 2500 and the
    // inner one 2155.
    f.hauteurTwips_ = y + frmEtatPhysique::HeightTwips(f.cmdOK) + 460;
    f.setFixedHeight(TwipsEnPixelsArrondis(f.hauteurTwips_ - kBordureTitreTwips));
}

QString Poser_Question_Etat_Physique(const QString& question, const QStringList& options) {
    // The scripted answer is also stored in the global, so code that reads it there afterwards
    // sees the same value as after a real dialog.
    if (Reponse_Scriptee_Etat_Physique) {
        Reponse_Etat_Physique = Reponse_Scriptee_Etat_Physique(question, options);
        return Reponse_Etat_Physique;
    }
    FermerSplash();
    // Takes off one override cursor, so that a busy cursor set by the caller does not stay over
    // the question. It is not put back afterwards.
    QGuiApplication::restoreOverrideCursor();
    frmEtatPhysique f(QApplication::activeWindow());
    f.lblInfoClassification->setText(question);
    // Options beyond the seventh are not offered.
    const int n = int(qMin<qsizetype>(options.size(), 7));
    for (int i = 0; i < n; ++i) f.optReponseClassification[size_t(i)]->setText(options[i]);
    Disposer_Etat_Physique(f, n);
    // Centring uses the dialog's own size, so it has to follow the layout step.
    if (QScreen* s = QGuiApplication::primaryScreen()) f.move(s->availableGeometry().center() - f.rect().center());
    // An answer of an earlier question never stands for this one.
    Reponse_Etat_Physique.clear();
    f.exec();
    return Reponse_Etat_Physique;
}
