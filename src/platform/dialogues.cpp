#include "platform/dialogues.h"
#include "platform/version.h"
#include "platform/FiltreGlobal.h"

#include <QAbstractButton>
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
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QMargins>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QStyle>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <utility>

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

// A dialog about to open stands above the windows that stay on top (the splash window of the
// start-up, the floating label window): it gets their hint while one of them is shown, set on
// the dialog before it first shows. Without it a printer set-up or a file dialog opened under
// the floating label window, the program looking hung.
void Au_Dessus_Des_Fenetres_Dessus(QWidget& dialogue) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &dialogue && w->isVisible() && !w->isMinimized() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            dialogue.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

// A text typed into an input box (`echo` Password hides it): null when cancelled.
QString Saisie_Texte(const QString& invite, const QString& titre, const QString& defaut, QLineEdit::EchoMode echo) {
    QInputDialog d(QApplication::activeWindow());
    d.setWindowTitle(titre);
    d.setLabelText(invite);
    d.setTextEchoMode(echo);
    d.setTextValue(defaut);
    Au_Dessus_Des_Fenetres_Dessus(d);
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

// A path chosen in a file dialog of that mode: "" when cancelled.
QString Chemin_Choisi(const QString& titre, const QString& depart, const QString& filtre, QFileDialog::AcceptMode acceptation,
                      QFileDialog::FileMode mode, QFileDialog::Options options = {}) {
    QFileDialog d(QApplication::activeWindow(), titre, depart, filtre);
    d.setAcceptMode(acceptation);
    d.setFileMode(mode);
    d.setOptions(options);
    Au_Dessus_Des_Fenetres_Dessus(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().constFirst();
}

// A message box that stays readable whatever its text. Qt sizes a box to its whole text: a
// long one (a path near the system's limit, a long list of files) made a box taller than the
// screen, which Qt then shrank into a small scrolling box holding the text and the buttons
// alike, and a word wider than the screen (a folder name of hundreds of characters) was cut.
// Such a text is shown instead in a pane as wide as the screen allows and at most as tall as
// it leaves room for, every overlong word broken, the rest reached by scrolling, the buttons
// below it in sight. The box's own label keeps the text (text() is unchanged) but is hidden.
// A text that fits keeps the box Qt makes.
namespace message_long {

// Where a line may break without help: blanks, and after a path's separators.
bool Coupure(QChar c) { return c.isSpace() || c == u'/' || c == u'\\' || c == u'-'; }

// A word longer than this many characters gets a break opportunity every as many.
constexpr int kMotLong = 40;
// No line of a long message is wider than this, however wide the screen.
constexpr int kLargeurLisible = 760;
// Around the pane: the icon and the margins across; the title bar, the buttons and the
// margins down.
constexpr int kAutourLargeur = 150;
constexpr int kAutourHauteur = 190;

QString Mot_Le_Plus_Long(const QString& texte) {
    qsizetype debut = 0, plus = 0, ou = 0;
    for (qsizetype i = 0; i <= texte.size(); ++i) {
        if (i < texte.size() && !Coupure(texte[i])) continue;
        if (i - debut > plus) plus = i - debut, ou = debut;
        debut = i + 1;
    }
    return texte.mid(ou, plus);
}

// A zero-width space every kMotLong characters of a run without any break.
QString Mots_Coupables(const QString& texte) {
    QString r;
    r.reserve(texte.size() + texte.size() / kMotLong);
    int courant = 0;
    for (const QChar c : texte) {
        r += c;
        courant = Coupure(c) ? 0 : courant + 1;
        if (courant == kMotLong) {
            r += QChar(0x200B);
            courant = 0;
        }
    }
    return r;
}

// Puts the text of `box` into a scrolling pane when the box Qt would make is not readable.
void Rendre_Lisible(QMessageBox& box) {
    auto* grille = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QScreen* ecran = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!grille || !label || !ecran) return;
    const QRect dispo = ecran->availableGeometry();
    // The widest box Qt allows on that screen.
    const int limite = dispo.width() <= 1024 ? dispo.width() : std::min(dispo.width() - 480, 1000);
    const int largeur = std::max(200, std::min(kLargeurLisible, limite - kAutourLargeur));
    const QFontMetrics mesure(label->font());
    // Qt wraps a long text at about half the screen's width (500 pixels at most): the box it
    // would make is as tall as the text is at that width.
    const int largeurQt = std::max(200, std::min(dispo.width() / 2, 500) - kAutourLargeur / 2);
    const int hauteurQt = mesure.boundingRect(QRect(0, 0, largeurQt, 1 << 24), Qt::TextWordWrap, box.text()).height();
    const int hauteurPossible = dispo.height() - kAutourHauteur;
    if (hauteurQt <= hauteurPossible && mesure.horizontalAdvance(Mot_Le_Plus_Long(box.text())) <= largeurQt) return;
    int ligne = 0, colonne = 0, lignes = 1, colonnes = 1;
    grille->getItemPosition(grille->indexOf(label), &ligne, &colonne, &lignes, &colonnes);
    label->hide();
    auto* mots = new QLabel(Mots_Coupables(box.text()));
    mots->setObjectName(QStringLiteral("motsMessage"));
    mots->setTextFormat(Qt::PlainText);
    mots->setWordWrap(true);
    mots->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mots->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(QStringLiteral("defilementMessage"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setWidget(mots);
    const int barre = pane->verticalScrollBar()->sizeHint().width();
    const int visible = std::clamp(mots->heightForWidth(largeur), 4 * mesure.lineSpacing(), std::max(4 * mesure.lineSpacing(), hauteurPossible));
    pane->setFixedSize(largeur + barre + 2, visible + 2);
    grille->addWidget(pane, ligne, colonne, lignes, colonnes);
}

}  // namespace message_long
// The keys the user sent before a message box shows are not its answer. A fast typist's keys
// for the next cell, already sent when leaving a cell raised a question, would answer it by a
// button's letter (or Enter, Space, Escape); those the window system aimed at the window under
// the box once it stood would be dropped without a word by its modality. From the moment the
// box is asked for, every key is taken: the box shows once the typing going on has stopped (no
// key for 0.4 s, the key that raised the box counted: a typist's keys follow each other closer
// than that, and a user who reads a box answers later), and the keys that come until it is on
// the screen, active, and the keys the window system sent until then have come, are taken too.
// None reaches the box or the window under it. Clicks meanwhile aimed elsewhere than at the box
// are held back as the box's modality holds them. The keys taken are then told, in the window
// they were typed into.
// When the user last pressed a key (a modifier alone aside), as the window system gave it.
QElapsedTimer& Derniere_Frappe() {
    static QElapsedTimer t;
    return t;
}

bool Touche_Modificatrice(int touche) {
    switch (touche) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta: case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

class FiltreDerniereFrappe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && e->spontaneous() && o->isWindowType() &&
            !Touche_Modificatrice(static_cast<QKeyEvent*>(e)->key()))
            Derniere_Frappe().restart();
        return false;
    }
};

class TouchesAvantMessage : public QObject {
public:
    explicit TouchesAvantMessage(QWidget& boite) : boite_(&boite), pres_(QApplication::focusWidget()), derniere_(Derniere_Frappe()) {
        qApp->installEventFilter(this);
        // The box shows once the typing going on has stopped: until then the window under it is
        // not held by the box, so that every key sent comes and is taken (a key that came to it
        // once the box stood would be dropped by the window system's modality unseen). At most
        // a few seconds (a key held down repeats).
        QElapsedTimer attente;
        attente.start();
        for (;;) {
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            const qint64 reste = derniere_.isValid() ? kFinFrappe - derniere_.elapsed() : 0;
            if (reste <= 0 || attente.elapsed() > kAttenteMax) break;
            QEventLoop boucle;
            QTimer::singleShot(int(reste), &boucle, &QEventLoop::quit);
            boucle.exec();
        }
        // A box the window manager never makes active: the keys are the user's after a while.
        QTimer::singleShot(3000, this, [this] { tenir_ = false; });
    }
    ~TouchesAvantMessage() override { qApp->removeEventFilter(this); }
    TouchesAvantMessage(const TouchesAvantMessage&) = delete;
    TouchesAvantMessage& operator=(const TouchesAvantMessage&) = delete;
    // Once the box has closed: the keys taken, told (nothing when none was).
    void dire() {
        if (!touches_) return;
        QString mot = QStringLiteral("Les touches tapées avant l'affichage du message n'ont pas été prises en compte");
        const QString texte = tapees_.trimmed();
        mot += texte.isEmpty() ? QStringLiteral(".") : QStringLiteral(" : « ") + texte + QStringLiteral(" ». Retapez-les si besoin.");
        Avis(mot, pres_ ? pres_.data() : QApplication::activeWindow());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!tenir_) return false;
        const QEvent::Type t = e->type();
        if (e->spontaneous() && (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride)) {
            // A key comes first as a check for shortcuts, then as the key: a key the window
            // system aimed at the window under the box is checked, then dropped by the box's
            // modality. It is counted at the first, once.
            if (t == QEvent::ShortcutOverride) {
                prendre(*static_cast<QKeyEvent*>(e));
                surcharge_ = true;
            } else if (t == QEvent::KeyPress && !std::exchange(surcharge_, false)) {
                prendre(*static_cast<QKeyEvent*>(e));
            }
            // Taken whole: no shortcut either.
            e->accept();
            return true;
        }
        if (e->spontaneous() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)) {
            const QWidget* w = qobject_cast<QWidget*>(o);
            if (!boite_ || !w || w->window() != boite_) return true;
        }
        // The box on the screen and active: the keys sent until now come, then are the user's.
        if (!attente_ && boite_ && boite_->isVisible() && boite_->isActiveWindow() && boite_->windowHandle() &&
            boite_->windowHandle()->isExposed()) {
            attente_ = true;
            QTimer::singleShot(0, this, [this] {
                QGuiApplication::sync();
                QCoreApplication::processEvents();
                lever();
            });
        }
        return false;
    }

private:
    // The keys are the user's once the typing that was going on has stopped.
    void lever() {
        const qint64 calme = derniere_.isValid() ? derniere_.elapsed() : kFinFrappe;
        if (calme >= kFinFrappe) {
            tenir_ = false;
            return;
        }
        QTimer::singleShot(int(kFinFrappe - calme) + 1, this, [this] { lever(); });
    }
    void prendre(const QKeyEvent& k) {
        if (Touche_Modificatrice(k.key())) return;
        ++touches_;
        derniere_.restart();
        for (const QChar c : k.text())
            if (c.isPrint()) tapees_ += c;
    }
    QPointer<QWidget> boite_;
    QPointer<QWidget> pres_;
    QElapsedTimer derniere_;  // since the last key pressed, taken or not (the typing going on)
    bool tenir_ = true;
    bool attente_ = false;
    bool surcharge_ = false;  // the last key was counted at its check for shortcuts
    int touches_ = 0;
    QString tapees_;
    static constexpr qint64 kFinFrappe = 400;
    static constexpr qint64 kAttenteMax = 3000;
};

class DialoguesQt : public FournisseurDialogues {
public:
    int message(const QString& texte, int style, const QString& titre) override {
        QMessageBox box(Fenetre_Du_Message());
        box.setWindowTitle(titre.isEmpty() ? QStringLiteral("Kordavin") : titre);
        box.setText(texte);
        Au_Dessus_Des_Fenetres_Dessus(box);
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
        message_long::Rendre_Lisible(box);
        std::vector<QPushButton*> widgets;
        for (const auto& b : boutons) widgets.push_back(box.addButton(QString::fromUtf8(b.texte), b.role));
        const int defaut = (style >> 8) & 0x3;
        if (defaut < int(widgets.size())) box.setDefaultButton(widgets[defaut]);
        {
            TouchesAvantMessage avant(box);
            box.exec();
            avant.dire();
        }
        for (size_t i = 0; i < widgets.size(); ++i)
            if (box.clickedButton() == widgets[i]) return boutons[i].code;
        // Closed with Escape or the window button: the cancel answer, else the only button.
        if ((style & 0x7) == vbYesNo) return vbNo;
        return boutons.size() == 1 ? vbOK : vbCancel;
    }
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override {
        return Saisie_Texte(invite, titre, defaut, QLineEdit::Normal);
    }
    QString motDePasse(const QString& invite, const QString& titre) override {
        return Saisie_Texte(invite, titre, QString(), QLineEdit::Password);
    }
    QString ouvrirFichier(const DemandeFichier& d) override {
        // A proposed name is selected in the start folder (typed in the name box when absent).
        return Chemin_Choisi(d.titre, Depart_Dialogue(d), d.filtre, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    QString enregistrerFichier(const DemandeFichier& d) override {
        // The program asks its own question before it replaces a file.
        return Chemin_Choisi(d.titre, Depart_Dialogue(d), d.filtre, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                             QFileDialog::DontConfirmOverwrite);
    }
    QString choisirDossier(const QString& titre, const QString& depart) override {
        return Chemin_Choisi(titre, depart, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory, QFileDialog::ShowDirsOnly);
    }
    bool choisirCouleur(QColor& couleur, const QList<QColor>& personnalisees) override {
        std::unique_ptr<QColorDialog> d(Creer_Dialogue_Couleur(couleur, personnalisees, QApplication::activeWindow()));
        Au_Dessus_Des_Fenetres_Dessus(*d);
        if (d->exec() != QDialog::Accepted) return false;
        couleur = d->selectedColor();
        return true;
    }
    bool choisirPolice(QFont& police) override {
        QFontDialog d(police, QApplication::activeWindow());
        Au_Dessus_Des_Fenetres_Dessus(d);
        if (d.exec() != QDialog::Accepted) return false;
        police = d.selectedFont();
        return true;
    }
    bool configurerImprimante(QPrinter& imprimante) override {
        QPrintDialog d(&imprimante, QApplication::activeWindow());
        d.setWindowTitle(QStringLiteral("Configuration de l'impression"));
        // Printing to a file stays: it is the only printer of a machine without a queue.
        d.setOptions(QAbstractPrintDialog::PrintToFile);
        Au_Dessus_Des_Fenetres_Dessus(d);
        // Whether the user gave the PDF file's name (typed it, or looked for it): the name the
        // dialog puts in its box by itself ("print.pdf" in the home folder) is no choice, and
        // the print would write there without a word; the print asks for the file instead,
        // proposing the document's own name.
        bool nomDonne = false;
        if (auto* nom = d.findChild<QLineEdit*>(QStringLiteral("filename")))
            QObject::connect(nom, &QLineEdit::textEdited, &d, [&nomDonne] { nomDonne = true; });
        if (auto* parcourir = d.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
            QObject::connect(parcourir, &QAbstractButton::clicked, &d, [&nomDonne] { nomDonne = true; });
        const QString avant = imprimante.outputFileName();
        if (d.exec() != QDialog::Accepted) return false;
        if (imprimante.outputFormat() == QPrinter::PdfFormat && !nomDonne && imprimante.outputFileName() != avant)
            imprimante.setOutputFileName(QString());
        return true;
    }
};

std::unique_ptr<FournisseurDialogues>& courant() {
    static std::unique_ptr<FournisseurDialogues> d = std::make_unique<DialoguesQt>();
    return d;
}

}  // namespace

bool FournisseurDialogues::configurerImprimante(QPrinter&) { return false; }

namespace {
// The band of a word lies in room its window keeps at all times, from before it first shows:
// the empty part the window names for it (Lieu_Des_Avis), else its status bar where it has
// one (each kept as tall as the band), else a strip at its bottom below its contents (the
// window's bottom contents margin, which its layout keeps free, its height grown by as much).
// The band's showing and going then move no control and change neither the window's size nor
// its state (a maximised window stays maximised), and no control lies under it. The room
// holds two lines of words; longer words scroll inside the band.
constexpr int kBord = 4;         // between the band and the window's edges, in a strip
constexpr int kMarge = 2;        // inside the band's frame, around its icon, words and "OK"
constexpr int kCadre = 1;        // the band's frame (a box of one pixel)
constexpr int kIcone = 24;
constexpr int kLignesBande = 2;  // the lines of words the band shows at once
// The band's height a window keeps room for (none yet while not set).
constexpr const char* kPlaceAvis = "placeAvis";

// Two lines of words, the icon or the "OK", whichever is tallest, with the frame and margins.
int Hauteur_Bande(const QWidget* fenetre) {
    QPushButton ok(QStringLiteral("OK"));
    ok.setFont(fenetre->font());
    const int lignes = kLignesBande * QFontMetrics(fenetre->font()).lineSpacing();
    return std::max({kIcone, ok.sizeHint().height(), lignes}) + 2 * (kMarge + kCadre);
}

// A part of a window named as the place of its band (Lieu_Des_Avis).
constexpr const char* kLieuAvis = "lieuAvis";

// Where the band lies in the window: the part it names, else its status bar; none: a strip
// at its bottom.
QWidget* Lieu_Bande(const QWidget* fenetre) {
    QWidget* barre = nullptr;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->window() != fenetre || w->isHidden()) continue;
        if (w->property(kLieuAvis).toBool()) return w;
        if (!barre && qobject_cast<QStatusBar*>(w)) barre = w;
    }
    return barre;
}

// A window that can show a band: it holds a box the user types into (a word is about an
// entry), or a grid whose cells are typed into.
bool Recoit_Saisie(const QWidget* fenetre) {
    for (const QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->window() != fenetre) continue;
        if (auto* l = qobject_cast<const QLineEdit*>(w); l && !l->isReadOnly()) return true;
        if (auto* p = qobject_cast<const QPlainTextEdit*>(w); p && !p->isReadOnly()) return true;
        if (auto* t = qobject_cast<const QTextEdit*>(w); t && !t->isReadOnly()) return true;
        if (auto* v = qobject_cast<const QTableView*>(w); v && v->editTriggers() != QAbstractItemView::NoEditTriggers) return true;
    }
    return false;
}

// Makes the window's room for the band, once. Done as the window is polished, before its
// layout and size are settled for its first showing (its layout and its adjusted size then
// count the strip, as does a place reckoned on its size before it shows), or, for a window
// polished before its boxes were made, as it shows, before it is on the screen.
void Garder_Place(QWidget* fenetre, bool montree) {
    if (fenetre->property(kPlaceAvis).toInt() > 0) return;
    const int hauteur = Hauteur_Bande(fenetre);
    fenetre->setProperty(kPlaceAvis, hauteur);
    if (QWidget* lieu = Lieu_Bande(fenetre)) {
        lieu->setMinimumHeight(std::max(lieu->minimumHeight(), hauteur));
        return;
    }
    const int bande = hauteur + 2 * kBord;
    const QMargins m = fenetre->contentsMargins();
    fenetre->setContentsMargins(m.left(), m.top(), m.right(), m.bottom() + bande);
    // The window grows by the strip: its content keeps its design size above it.
    if (fenetre->minimumHeight() == fenetre->maximumHeight()) {
        fenetre->setFixedHeight(fenetre->maximumHeight() + bande);
    } else {
        // A window without a layout places its controls itself: its least height grows too.
        if (!fenetre->layout() && fenetre->minimumHeight() > 0) fenetre->setMinimumHeight(fenetre->minimumHeight() + bande);
        if (fenetre->maximumHeight() < QWIDGETSIZE_MAX) fenetre->setMaximumHeight(fenetre->maximumHeight() + bande);
        // A window given its size grows; one that will take its layout's size takes it with
        // the strip.
        if ((montree || fenetre->testAttribute(Qt::WA_Resized) || !fenetre->layout()) &&
            !(fenetre->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            fenetre->resize(fenetre->width(), fenetre->height() + bande);
    }
    if (montree)
        if (QLayout* l = fenetre->layout()) l->activate();
}

// A window (an ordinary one or a dialog, not a tool window or a menu) that can show a band and
// has no room for it yet.
bool Peut_Recevoir_Avis(const QWidget* w) {
    if (!w->isWindow() || w->property(kPlaceAvis).toInt() > 0) return false;
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && Recoit_Saisie(w);
}

class FiltrePlaceAvis : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t != QEvent::Polish && t != QEvent::Show) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (Peut_Recevoir_Avis(w)) Garder_Place(w, t == QEvent::Show);
        return false;
    }
};

// The band of a word, in the room its window keeps (over the part of the window named for it
// or its status bar, else in the strip at its bottom); it follows the window's size.
class BandeAvis : public QFrame {
public:
    explicit BandeAvis(QWidget* fenetre) : QFrame(fenetre), fenetre_(fenetre), lieu_(Lieu_Bande(fenetre)) {
        fenetre->installEventFilter(this);
        if (lieu_) lieu_->installEventFilter(this);
    }
    // Goes (deleted later).
    void retirer() {
        hide();
        deleteLater();
    }
    void placer() {
        if (!fenetre_) return;
        QRect r;
        QSizeGrip* poignee = nullptr;
        if (lieu_ && lieu_->isVisible()) {
            r = QRect(lieu_->mapTo(fenetre_.data(), QPoint(0, 0)), lieu_->size());
            poignee = lieu_->findChild<QSizeGrip*>();
        } else {
            const int hauteur = fenetre_->property(kPlaceAvis).toInt();
            r = QRect(kBord, fenetre_->height() - kBord - hauteur, std::max(1, fenetre_->width() - 2 * kBord), hauteur);
            poignee = fenetre_->findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
        }
        // The size grip in the corner (a status bar's, a dialog's) stays free for the user who
        // sizes the window. Told by its side, not its place: its owner moves it after the
        // size change that places the band.
        if (poignee && poignee->isVisible()) {
            const int cote = poignee->width() + 2;
            if (fenetre_->layoutDirection() == Qt::RightToLeft) r.setLeft(r.left() + cote);
            else r.setRight(r.right() - cote);
        }
        setGeometry(r);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((o == fenetre_ && t == QEvent::Resize) ||
            (o == lieu_ && (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show || t == QEvent::Hide)))
            placer();
        return false;
    }

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWidget> lieu_;
};
}  // namespace

void Garder_Place_Des_Avis() { Installer_Filtre_Global<FiltrePlaceAvis>(); }

void Suivre_La_Frappe() { Installer_Filtre_Global<FiltreDerniereFrappe>(); }


void Lieu_Des_Avis(QWidget* lieu) {
    lieu->setProperty(kLieuAvis, true);
    lieu->setMinimumHeight(Hauteur_Bande(lieu));
}

void FournisseurDialogues::avis(const QString& texte, const QString& titre, QWidget* pres) {
    // A band at the bottom of the window: a part of the window, not a window of its own, so
    // that no window manager can give it the focus; nothing in it takes the focus (its button
    // is clicked with the mouse), so the keys go on to the box the user types into.
    QWidget* fenetre = pres ? pres->window() : QApplication::activeWindow();
    if (!fenetre) return;
    // A window whose boxes came after it opened has its room made now.
    Garder_Place(fenetre, fenetre->isVisible());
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
    bande->setLineWidth(kCadre);
    bande->setAutoFillBackground(true);
    QPalette p = bande->palette();
    p.setColor(QPalette::Window, QColor(255, 248, 200));
    bande->setPalette(p);
    bande->setToolTip(titre);
    auto* rangee = new QHBoxLayout(bande);
    rangee->setContentsMargins(kMarge + 2, kMarge, kMarge + 2, kMarge);
    auto* icone = new QLabel(bande);
    icone->setPixmap(bande->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIcone, kIcone));
    rangee->addWidget(icone, 0, Qt::AlignVCenter);
    // The words, wrapped; more lines than the room holds scroll (the wheel, the scroll bar).
    auto* defile = new QScrollArea(bande);
    defile->setFocusPolicy(Qt::NoFocus);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    defile->viewport()->setAutoFillBackground(false);
    auto* mot = new QLabel(affiche);
    mot->setObjectName(QStringLiteral("texte"));
    mot->setWordWrap(true);
    mot->setFocusPolicy(Qt::NoFocus);
    mot->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    defile->setWidget(mot);
    rangee->addWidget(defile, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), bande);
    ok->setFocusPolicy(Qt::NoFocus);
    QObject::connect(ok, &QPushButton::clicked, bande, [bande] { bande->retirer(); });
    rangee->addWidget(ok, 0, Qt::AlignVCenter);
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

