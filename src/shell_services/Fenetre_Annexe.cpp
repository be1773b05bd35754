#include "shell_services/Fenetre_Annexe.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "platform/ZoneEcran.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>
#include <QKeyEvent>
#include <QLayout>
#include <QMargins>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void Aide_Fenetre(int topic) {
    if (frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    Afficher_Rubrique_Aide(topic);
}

namespace {

bool Encadree(const QWidget* fenetre) { return !Cadre_Fenetre(fenetre).isNull(); }

// The manager's frame around the window: its own once it is shown and framed, else the main
// window's (the same manager frames both), else none.
QMargins Cadre(const QWidget* fenetre) {
    if (fenetre->isVisible() && Encadree(fenetre)) return Cadre_Fenetre(fenetre);
    const QWidget* principale = frmKordavin::instance();
    return principale->isVisible() ? Cadre_Fenetre(principale) : QMargins();
}

void Placer(QWidget* fenetre) {
    if (!frmKordavin::estCharge()) return;
    const QTabWidget* onglets = frmKordavin::instance()->sstKordavin;
    const QPoint coin = onglets->mapToGlobal(QPoint(0, 0));
    // The window's height with its frame, as the place is reckoned on the whole window.
    const QMargins cadre = Cadre(fenetre);
    const int hauteur = fenetre->height() + cadre.top() + cadre.bottom();
    const int haut = coin.y() + (onglets->height() - hauteur) / 2 + int(TwipsEnPixels(600));
    // Kept within the work area: a tall window on a short screen would otherwise lose its
    // bottom, where its buttons are. Its top, with the title bar, comes first.
    const QRect zone = frmKordavin::Zone_Travail();
    fenetre->move(coin.x(), std::max(zone.top(), std::min(haut, zone.bottom() + 1 - hauteur)));
}

// Places the window again when it is shown, and when its size changes before it is first
// painted: its size is final only then (its layout done, its own load step run). Until the
// manager has framed it, its frame is taken to be the main window's; a window whose frame
// differs (a resizable dialog has a grip at its bottom that a fixed one has not) is placed
// once more when its own frame is first known, before the user can have moved it. A window
// the user moves or sizes afterwards stays where the user puts it.
class PlacementAffichage : public QObject {
public:
    explicit PlacementAffichage(QWidget* fenetre) : QObject(fenetre) { fenetre->installEventFilter(this); }
    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* fenetre = static_cast<QWidget*>(objet);
        switch (e->type()) {
        case QEvent::Show:
            // A window without a parent widget is made a window of the main window for the
            // window manager, which otherwise places it where it likes, ignoring its place.
            if (!fenetre->parentWidget() && fenetre->windowHandle() && frmKordavin::estCharge() &&
                frmKordavin::instance()->windowHandle() && !fenetre->windowHandle()->transientParent())
                fenetre->windowHandle()->setTransientParent(frmKordavin::instance()->windowHandle());
            ouverture_ = true;
            cadreConnu_ = Encadree(fenetre);
            Placer(fenetre);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (!cadreConnu_ && Encadree(fenetre)) {
                cadreConnu_ = true;
                Placer(fenetre);
            } else if (ouverture_ && e->type() == QEvent::Resize) {
                Placer(fenetre);
            }
            break;
        case QEvent::Paint:
            if (ouverture_) {
                ouverture_ = false;
                // Painted for the first time: should it stand partly off the work area (placed
                // while its size was not final, and not sized since), it is placed once more,
                // after this paint.
                QTimer::singleShot(0, fenetre, [fenetre] {
                    if (frmKordavin::estCharge() &&
                        !frmKordavin::Zone_Travail().contains(fenetre->geometry().marginsAdded(Cadre(fenetre))))
                        Placer(fenetre);
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool ouverture_ = false;
    bool cadreConnu_ = false;
};

}  // namespace

void Placer_Pres_Onglets(QWidget* fenetre) {
    if (!frmKordavin::estCharge()) return;
    Placer(fenetre);
    // One follower per window, however often the window is placed.
    if (!fenetre->property("placementSuivi").toBool()) {
        fenetre->setProperty("placementSuivi", true);
        new PlacementAffichage(fenetre);
    }
}

FenetreAnnexe::FenetreAnnexe(int topicAide, QWidget* parent) : QDialog(parent), topicAide_(topicAide) {}

void FenetreAnnexe::Form_KeyDown(int keyCode) {
    if (keyCode == Qt::Key_F1) Aide_Fenetre(topicAide_);
}

void FenetreAnnexe::Bordure_Fixe() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Its size is the one its layout gives it, or the one it was given.
    if (minimumSize() != maximumSize() && layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FenetreAnnexe::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Form_KeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}
