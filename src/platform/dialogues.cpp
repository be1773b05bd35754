#include "platform/dialogues.h"
#include "platform/version.h"
#include "platform/ZoneEcran.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QMargins>
#include <QEvent>
#include <QStyle>

namespace {

// Where a file dialog starts: the folder, with the proposed name in it when there is one.
QString Depart_Dialogue(const DemandeFichier& d) {
    if (d.nomPropose.isEmpty()) return d.dossier;
    return (d.dossier.isEmpty() ? QString() : (d.dossier.endsWith(u'/') ? d.dossier : d.dossier + u'/')) + d.nomPropose;
}

// The window a message box stands over. A box that has just closed (a question before this
// one) took the activation with it: until the window manager gives it back, no window is
// active, and a box without a parent opens in the screen's middle, not over its window. The
// modal window then, else the window the box before stood over.
QWidget* Fenetre_Du_Message() {
    static QPointer<QWidget> precedente;
    QWidget* fenetre = QApplication::activeWindow();
    if (!fenetre) fenetre = QApplication::activeModalWidget();
    if (!fenetre && precedente && precedente->isVisible()) fenetre = precedente;
    precedente = fenetre;
    return fenetre;
}

class DialoguesQt : public FournisseurDialogues {
public:
    int message(const QString& texte, int style, const QString& titre) override {
        QMessageBox box(Fenetre_Du_Message());
        box.setWindowTitle(titre.isEmpty() ? QStringLiteral("Kordavin") : titre);
        box.setText(texte);
        // Above a window that stays on top (the splash window of the start-up, a floating
        // window kept on top), where the message would otherwise stand hidden behind it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
                break;
            }
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // The buttons answer to their underlined letter, with Alt or alone, as the system's own
        // questions do ("OK" and "Annuler" to Enter and Escape).
        struct Bouton { const char* texte; int code; QMessageBox::ButtonRole role; };
        std::vector<Bouton> boutons;
        switch (style & 0x7) {
        case vbOKCancel: boutons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
        case vbAbortRetryIgnore: boutons = {{"&Abandonner", vbAbort, QMessageBox::RejectRole}, {"&Réessayer", vbRetry, QMessageBox::AcceptRole}, {"&Ignorer", vbIgnore, QMessageBox::AcceptRole}}; break;
        case vbYesNoCancel: boutons = {{"&Oui", vbYes, QMessageBox::YesRole}, {"&Non", vbNo, QMessageBox::NoRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
        case vbYesNo: boutons = {{"&Oui", vbYes, QMessageBox::YesRole}, {"&Non", vbNo, QMessageBox::NoRole}}; break;
        case vbRetryCancel: boutons = {{"&Réessayer", vbRetry, QMessageBox::AcceptRole}, {"Annuler", vbCancel, QMessageBox::RejectRole}}; break;
        default: boutons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
        }
        std::vector<QPushButton*> widgets;
        for (const auto& b : boutons) widgets.push_back(box.addButton(QString::fromUtf8(b.texte), b.role));
        const int defaut = (style >> 8) & 0x3;
        if (defaut < int(widgets.size())) box.setDefaultButton(widgets[defaut]);
        box.exec();
        for (size_t i = 0; i < widgets.size(); ++i)
            if (box.clickedButton() == widgets[i]) return boutons[i].code;
        // Closed with Escape or the window button: the cancel answer, else the only button.
        if ((style & 0x7) == vbYesNo) return vbNo;
        return boutons.size() == 1 ? vbOK : vbCancel;
    }
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), titre, invite,
                                                QLineEdit::Normal, defaut, &ok);
        return ok ? t : QString();
    }
    QString motDePasse(const QString& invite, const QString& titre) override {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), titre, invite, QLineEdit::Password, QString(), &ok);
        return ok ? t : QString();
    }
    QString ouvrirFichier(const DemandeFichier& d) override {
        // A proposed name is selected in the start folder (typed in the name box when absent).
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), d.titre, Depart_Dialogue(d), d.filtre);
    }
    QString enregistrerFichier(const DemandeFichier& d) override {
        // The program asks its own question before it replaces a file.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), d.titre, Depart_Dialogue(d), d.filtre, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    QString choisirDossier(const QString& titre, const QString& depart) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titre, depart);
    }
    bool choisirCouleur(QColor& couleur, const QList<QColor>& personnalisees) override {
        std::unique_ptr<QColorDialog> d(Creer_Dialogue_Couleur(couleur, personnalisees, QApplication::activeWindow()));
        if (d->exec() != QDialog::Accepted) return false;
        couleur = d->selectedColor();
        return true;
    }
    bool choisirPolice(QFont& police) override {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, police, QApplication::activeWindow());
        if (ok) police = f;
        return ok;
    }
    bool configurerImprimante(QPrinter& imprimante) override {
        QPrintDialog d(&imprimante, QApplication::activeWindow());
        d.setWindowTitle(QStringLiteral("Configuration de l'impression"));
        // Printing to a file stays: it is the only printer of a machine without a queue.
        d.setOptions(QAbstractPrintDialog::PrintToFile);
        return d.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<FournisseurDialogues>& courant() {
    static std::unique_ptr<FournisseurDialogues> d = std::make_unique<DialoguesQt>();
    return d;
}

}  // namespace

bool FournisseurDialogues::configurerImprimante(QPrinter&) { return false; }

namespace {
// The band of a word, at the bottom of its window, in room the window makes for it: while it
// is shown, the window's contents end above it (the window's bottom contents margin, which its
// layout keeps free, grows by the band's height), so that no control lies under it; the room
// is given back when it goes. It follows the window's width. The window keeps its size: where
// its content cannot end above the band, the content scrolls instead.
class BandeAvis : public QFrame {
public:
    explicit BandeAvis(QWidget* fenetre) : QFrame(fenetre), fenetre_(fenetre), marges_(fenetre->contentsMargins()) {
        fenetre->installEventFilter(this);
    }
    // Goes, the room given back (deleted later). A band that its window takes with it when it
    // is destroyed gives nothing back.
    void retirer() {
        rendre();
        hide();
        deleteLater();
    }
    void placer() {
        if (!fenetre_) return;
        const int largeur = std::max(1, fenetre_->width() - 2 * kBord);
        const int voulue = heightForWidth(largeur) > 0 ? heightForWidth(largeur) : sizeHint().height();
        const int hauteur = std::min(voulue, std::max(1, fenetre_->height() / 2));
        if (hauteur != reservee_) {
            // The room never makes the window taller: a content that cannot end above it (its
            // least height and the room more than the window's height) scrolls in the window.
            if (QLayout* l = fenetre_->layout()) {
                const int sansBande = l->totalMinimumSize().height() - (fenetre_->contentsMargins().bottom() - marges_.bottom());
                if (sansBande + hauteur + 2 * kBord > fenetre_->height()) Defiler_Contenu(fenetre_);
            }
            reservee_ = hauteur;
            fenetre_->setContentsMargins(marges_.left(), marges_.top(), marges_.right(), marges_.bottom() + hauteur + 2 * kBord);
        }
        setGeometry(kBord, std::max(0, fenetre_->height() - hauteur - kBord), largeur, hauteur);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == fenetre_ && e->type() == QEvent::Resize && reservee_ > 0) placer();
        return false;
    }

private:
    static constexpr int kBord = 4;
    void rendre() {
        if (reservee_ > 0 && fenetre_) fenetre_->setContentsMargins(marges_);
        reservee_ = 0;
    }
    QPointer<QWidget> fenetre_;
    QMargins marges_;    // the window's own margins, given back
    int reservee_ = 0;   // the height the window keeps free for the band (0: none)
};
}  // namespace

void FournisseurDialogues::avis(const QString& texte, const QString& titre, QWidget* pres) {
    // A band at the bottom of the window: a part of the window, not a window of its own, so
    // that no window manager can give it the focus; nothing in it takes the focus (its button
    // is clicked with the mouse), so the keys go on to the box the user types into.
    QWidget* fenetre = pres ? pres->window() : QApplication::activeWindow();
    if (!fenetre) return;
    static QPointer<BandeAvis> present;
    // The same words again while the band still shows them (the same key in another box, a
    // second paste) would leave the band as it was, the new event seemingly untold: the band
    // then counts them.
    static int fois = 1;
    QString affiche = texte;
    if (present && present->isVisible() && present->window() == fenetre && present->property("motsAvis").toString() == texte) {
        ++fois;
        affiche += QStringLiteral(" (%1e fois)").arg(fois);
    } else {
        fois = 1;
    }
    if (present) present->retirer();
    auto* bande = new BandeAvis(fenetre);
    present = bande;
    bande->setObjectName(QStringLiteral("avisSaisie"));
    bande->setProperty("motsAvis", texte);
    bande->setFocusPolicy(Qt::NoFocus);
    bande->setFrameShape(QFrame::Box);
    bande->setAutoFillBackground(true);
    QPalette p = bande->palette();
    p.setColor(QPalette::Window, QColor(255, 248, 200));
    bande->setPalette(p);
    bande->setToolTip(titre);
    auto* rangee = new QHBoxLayout(bande);
    auto* icone = new QLabel(bande);
    icone->setPixmap(bande->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    rangee->addWidget(icone);
    auto* mot = new QLabel(affiche, bande);
    mot->setObjectName(QStringLiteral("texte"));
    mot->setWordWrap(true);
    mot->setFocusPolicy(Qt::NoFocus);
    rangee->addWidget(mot, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), bande);
    ok->setFocusPolicy(Qt::NoFocus);
    QObject::connect(ok, &QPushButton::clicked, bande, [bande] { bande->retirer(); });
    rangee->addWidget(ok);
    bande->placer();
    bande->show();
    bande->raise();
}

void Avis(const QString& texte, QWidget* pres, const QString& titre) { Dialogues().avis(texte, titre, pres); }

FournisseurDialogues& Dialogues() { return *courant(); }

QColorDialog* Creer_Dialogue_Couleur(const QColor& initiale, const QList<QColor>& personnalisees, QWidget* parent) {
    for (int k = 0; k < personnalisees.size() && k < QColorDialog::customCount(); ++k)
        QColorDialog::setCustomColor(k, personnalisees[k]);
    auto* d = new QColorDialog(initiale, parent);
    d->setOption(QColorDialog::DontUseNativeDialog);
    d->setWindowTitle(Titre_Choix_Couleur());
    if (auto* boutons = d->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = boutons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("Appliquer"));
        if (QPushButton* annuler = boutons->button(QDialogButtonBox::Cancel)) annuler->setText(QStringLiteral("Annuler"));
        // The button that adds the current colour to the custom colours stands outside the box.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == QColorDialog::tr("&Add to Custom Colors")) b->setText(QStringLiteral("Ajouter aux couleurs personnalisées"));
    }
    // Centred on the screen, whatever its owner.
    d->adjustSize();
    if (QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->geometry();
        d->move(zone.left() + (zone.width() - d->width()) / 2, zone.top() + (zone.height() - d->height()) / 2);
    }
    return d;
}

std::unique_ptr<FournisseurDialogues> InstallerDialogues(std::unique_ptr<FournisseurDialogues> f) {
    auto ancien = std::move(courant());
    courant() = f ? std::move(f) : std::make_unique<DialoguesQt>();
    return ancien;
}

int MsgBox(const QString& texte, int style, const QString& titre) {
    return Dialogues().message(texte, style, titre);
}

QString InputBox(const QString& invite, const QString& titre, const QString& defaut) {
    return Dialogues().saisie(invite, titre, defaut);
}

QString FournisseurDialogues::motDePasse(const QString&, const QString&) { return QString(); }

QString Demander_Mot_De_Passe(const QString& invite, const QString& titre) { return Dialogues().motDePasse(invite, titre); }

int CouleurVB(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QColor CouleurQt(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

