/*
 * Asks for confirmation before rows selected in the substance grid are deleted, with wording and
 * window height that depend on whether one row or several are selected. The constructor builds the
 * controls, then Form_Load reads the selection from the grid of frmCAS and sets the question and
 * the range of the progress bar. A click passes its button index to cmdChoix_Click, where only
 * index 0 starts the deletion, which is handed the bar. F1 opens the help topic whichever control
 * has the focus.
 */
#include "substances/frmSuppr.h"

#include "platform/GrilleTable.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/frmCAS.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {
}  // namespace

frmSuppr::frmSuppr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSuppr"));
    setWindowTitle(QStringLiteral("Suppression de données"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Image1 = new QLabel(this);
    Image1->setGeometry(TwipsEnPixelsArrondis(120), TwipsEnPixelsArrondis(120), TwipsEnPixelsArrondis(480), TwipsEnPixelsArrondis(480));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(TwipsEnPixelsArrondis(480), TwipsEnPixelsArrondis(480)));
    lblInfo = new QLabel(this);
    lblInfo->setGeometry(TwipsEnPixelsArrondis(780), TwipsEnPixelsArrondis(180), TwipsEnPixelsArrondis(4965), TwipsEnPixelsArrondis(615));
    lblInfo->setWordWrap(true);
    QFont police(QStringLiteral("Tahoma"));
    police.setPointSizeF(8.25);
    lblInfo->setFont(police);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("Oui") : QStringLiteral("Non"), this);
        b->setGeometry(TwipsEnPixelsArrondis(i == 0 ? 3000 : 4440), TwipsEnPixelsArrondis(960), TwipsEnPixelsArrondis(1275), TwipsEnPixelsArrondis(315));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdChoix_Click(i); });
        cmdChoix.push_back(b);
    }
    pgbSuppr = new QProgressBar(this);
    pgbSuppr->setGeometry(TwipsEnPixelsArrondis(120), TwipsEnPixelsArrondis(1440), TwipsEnPixelsArrondis(5655), TwipsEnPixelsArrondis(315));
    installEventFilter(this);
    // Key presses go to the focused child first, so each child is filtered as well as the dialog.
    // This has to follow the creation of the controls, since findChildren sees only those that
    // already exist.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Form_Load();
}

void frmSuppr::Form_Load() {
    GrilleTable* g = frmCAS::instance()->fgdCAS;
    g->viewport()->update();
    // The selection may run upwards or downwards, hence the absolute value: Row 7 with RowSel 4
    // gives 4 rows, and equal values give 1.
    const int n = std::abs(g->RowSel() - g->Row()) + 1;
    pgbSuppr->setMinimum(0);
    pgbSuppr->setValue(0);
    QString question;
    if (n == 1) {
        setFixedSize(TwipsEnPixelsArrondis(5895), TwipsEnPixelsArrondis(1830) - 30);
        pgbSuppr->setMaximum(1);
        pgbSuppr->hide();
        question = QStringLiteral("Êtes-vous sûr de vouloir supprimer la substance ") + g->TextMatrix(g->Row(), 0) +
                   QStringLiteral(" de la base de données ?");
    } else {
        setFixedSize(TwipsEnPixelsArrondis(5895), TwipsEnPixelsArrondis(2310) - 30);
        pgbSuppr->setMaximum(n);
        pgbSuppr->show();
        question = QStringLiteral("Êtes-vous sûr de vouloir supprimer de la base de données les %1 substances sélectionnées ?").arg(n);
    }
    lblInfo->setText(question);
}

void frmSuppr::cmdChoix_Click(int index) {
    if (index == 0) {
        // Both buttons go grey before the work starts, so a second click cannot launch another
        // deletion. The event pass lets them repaint while leaving user input queued.
        for (QPushButton* b : cmdChoix) b->setEnabled(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Supprimer_Substances(pgbSuppr);
    }
    // Both answers end in accept(), so the dialog's result does not tell the caller which one was
    // chosen.
    accept();
}

void frmSuppr::Form_KeyDown(int keyCode) {
    if (keyCode != Qt::Key_F1) return;
    Afficher_Rubrique_Aide(kAideSubstances);
}

bool frmSuppr::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        Form_KeyDown(Qt::Key_F1);
        // Consuming the key stops it from propagating to the parent dialog, whose own filter would
        // open the help a second time.
        return true;
    }
    return QDialog::eventFilter(objet, e);
}
