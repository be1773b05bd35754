/*
 * Opens, reuses and closes one help window that browses the HTML pages of a help folder. A topic
 * request goes to the installed viewer or, when there is none, becomes a page name for
 * Aide_Afficher_Page. That function and Aide_Afficher_Index first check the page on disk, then get
 * the window from fenetre(), then choose its page and tab. The window builds its contents tree
 * from index.html and its keyword list from the pages once, in its constructor. The tree, the
 * index and the links all open pages through afficherPage, while Back and Forward act on the
 * browser's own history.
 */
#include "platform/Aide.h"

#include "platform/RuntimeVB.h"
#include "platform/FenetreAide.h"
#include "platform/ZoneEcran.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWindow>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// Empty until a viewer is installed; Afficher_Aide takes empty to mean the help window.
AfficheurAide g_afficheur;
// The window deletes itself when closed, so this pointer has to be one that turns null by itself;
// a plain pointer would dangle after the user closes the help.
QPointer<FenetreAide> g_fenetre;

const QString kTitreAide = QStringLiteral("Kordavin - Fichier d'aide");

// The text used to compare keywords: lower case, without accents.
QString cleComparaison(const QString& texte) {
    // Trimming makes a word of blanks compare as empty, which Filtrer_Index relies on to drop it.
    QString t = texte.trimmed().toLower();
    Supprimer_Accents(t);
    return t;
}

// Decodes the five entities handled here. The ampersand comes last: "&amp;lt;" must give the text
// "&lt;", and decoding it first would turn that into "<".
QString decoderEntites(QString t) {
    t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&#39;"), QLatin1String("'"));
    return t.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The warning of the help for a file that is not there.
void fichierIntrouvable(const QString& chemin) {
    // The path is shown in full, so the user sees which folder was searched.
    MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas été trouvé.") + QChar(10) +
               QStringLiteral("Assurez-vous qu'il se trouve bien sur le répertoire de l'application."),
           vbOKOnly | vbExclamation, kTitreAide);
}

// A text browser that loads local files of the help folder only.
class NavigateurAide : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // An address with another scheme, such as http, yields an invalid QVariant, so nothing is
    // loaded for it. Relative names pass through, because images and links in the pages are
    // written that way; the base class resolves them.
    QVariant loadResource(int type, const QUrl& nom) override {
        if (!nom.isLocalFile() && !nom.isRelative()) return QVariant();
        return QTextBrowser::loadResource(type, nom);
    }
};

// The window that asks for help: the active window (F1 goes to it), else the modal window
// that runs; never the help window itself.
QWidget* demandeur() {
    // The order matters: while the help window itself is active the first candidate is rejected
    // and the modal window, if one runs, is taken. Without that rejection the help window could
    // become its own owner.
    for (QWidget* w : {QApplication::activeWindow(), QApplication::activeModalWidget()})
        if (w && w->isVisible() && !qobject_cast<FenetreAide*>(w)) return w->window();
    return nullptr;
}

// Shows the help window in front of the window that asked for it. It is made that window's
// own window for the window manager (a transient window), so the manager keeps it above the
// asking window and gives it the keyboard, and Qt does not block it while the asking window
// runs modally: the page can be read, scrolled and closed while that window stays open. A
// help window already open for another window is moved over to the new one (hidden first, as
// the manager reads the owner when the window is mapped).
void montrerAide(FenetreAide* aide) {
    // May be null, for example when the help window is the only one visible; the owner and the
    // position are then left as they are.
    QWidget* qui = demandeur();
    aide->winId();  // its native window, to which the owner is given
    QWindow* proprietaire = qui && qui->windowHandle() ? qui->windowHandle() : nullptr;
    QWindow* natif = aide->windowHandle();
    if (natif && natif->transientParent() != proprietaire && qui) {
        if (aide->isVisible()) aide->hide();
        // Must come before show(), since the owner is read when the window is mapped.
        natif->setTransientParent(proprietaire);
    }
    // Opened, it stands centred over the asking window (within the work area, as every window),
    // the asking window taken with the manager's frame as the window system tells it.
    if (!aide->isVisible() && qui) {
        // For a top-level window geometry() leaves out the frame, so the frame margins are added
        // to centre on what the user sees.
        const QRect cadre = qui->geometry().marginsAdded(Cadre_Gestionnaire(qui));
        // The help window's own title bar counts too: half its height is taken off so that window
        // and frame together are centred. With the asking window's centre at y 500, a help window
        // 600 high and a top margin of 30, y is 500 - 299 - 15 = 186.
        aide->move(cadre.center() - aide->rect().center() - QPoint(0, Cadre_Gestionnaire(aide).top() / 2));
    }
    // An already visible window is not moved, but it is still raised and activated, so a second
    // request brings it back to the front.
    aide->show();
    aide->raise();
    aide->activateWindow();
    // The keyboard in the page: arrows and page keys scroll it at once.
    aide->navigateur->setFocus();
}

// Returns the single window for this folder, shown and active. The folder is fixed when a window
// is built, since its tree and index come from there, so another folder needs a new window.
FenetreAide* fenetre(const QString& dossier) {
    if (g_fenetre && g_fenetre->dossier() != dossier) {
        g_fenetre->close();
        // Closing only schedules the deletion for the event loop. Deleting here empties g_fenetre
        // at once, so the test below builds the new window; the pending deletion goes away with
        // the object.
        delete g_fenetre;
    }
    if (!g_fenetre) {
        g_fenetre = new FenetreAide(dossier);
        // Set before the window is first shown, so that closing it by any route frees it and
        // empties g_fenetre.
        g_fenetre->setAttribute(Qt::WA_DeleteOnClose);
    }
    montrerAide(g_fenetre);
    return g_fenetre;
}

// The default viewer: topic 0 gives "index.html", topic 12 gives "12.html". The contents tab is
// brought forward in both cases.
void afficherFenetre(const QString& fichier, int topic) {
    const QString page = topic == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(topic);
    Aide_Afficher_Page(Dossier_Aide(fichier), page, VueAide::Sommaire);
}

}  // namespace

// The test is made at each call, so a viewer installed or removed later takes effect from the next
// request.
void Afficher_Aide(const QString& fichier, int topic) {
    if (g_afficheur) g_afficheur(fichier, topic);
    else afficherFenetre(fichier, topic);
}

// The previous viewer is moved out before the new one is stored, so a caller can put it back by
// passing the returned value in again.
AfficheurAide InstallerAfficheurAide(AfficheurAide afficheur) {
    AfficheurAide ancien = std::move(g_afficheur);
    g_afficheur = std::move(afficheur);
    return ancien;
}

// Only "/" counts as a folder separator. "/opt/k/manuel.hlp" gives "/opt/k/aide/", and a bare
// "manuel.hlp" gives the folder below the program's. The result ends with "/", which the other
// functions need because they append page names directly.
QString Dossier_Aide(const QString& fichier) {
    if (!fichier.contains(u'/')) return Chemin_Programme() + QStringLiteral("aide/");
    return QFileInfo(fichier).absolutePath() + QStringLiteral("/aide/");
}

// Reads each page of the folder once and makes one entry per keyword, so a page with "a; b" gives
// two entries with the same page and title. A page that cannot be opened is skipped, and one
// without keywords adds nothing.
QList<MotCleAide> Index_Aide(const QString& dossier) {
    // The pattern wants name before content, both in double quotes; a page that writes the tag
    // otherwise gives no keywords.
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titre(QStringLiteral("<title>([^<]*)</title>"), QRegularExpression::CaseInsensitiveOption);
    QList<MotCleAide> index;
    // Sorted by name, so the order of pages is the same on each run; the stable sort below keeps
    // it for equal keywords.
    const QStringList pages = QDir(dossier).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        QFile f(dossier + page);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Reads at most 1 MiB (1048576 bytes) of a page; the title and keywords are looked for in
        // that part only.
        const QString html = QString::fromUtf8(f.read(1 << 20));
        const QString t = decoderEntites(titre.match(html).captured(1).trimmed());
        // Entities are decoded before the split, because the ";" that ends an entity such as
        // "&amp;" would otherwise cut a keyword in two.
        const QString mots = decoderEntites(meta.match(html).captured(1));
        for (const QString& m : mots.split(u';', Qt::SkipEmptyParts))
            if (!m.trimmed().isEmpty()) index.append({m.trimmed(), page, t});
    }
    // Compares the reduced forms, so "Écran" sorts with the words in "e". The displayed spelling
    // is untouched.
    std::stable_sort(index.begin(), index.end(), [](const MotCleAide& a, const MotCleAide& b) {
        return cleComparaison(a.motCle) < cleComparaison(b.motCle);
    });
    return index;
}

// The words are alternatives, not conditions to be met together: "page; marge" keeps each entry
// containing either one. Order is kept, so a sorted index stays sorted, which filtrerIndex needs
// to find repeated keywords side by side.
QList<MotCleAide> Filtrer_Index(const QList<MotCleAide>& index, const QString& filtre) {
    QStringList mots;
    for (const QString& m : filtre.split(u';', Qt::SkipEmptyParts))
        if (!cleComparaison(m).isEmpty()) mots << cleComparaison(m);
    // A filter of only blanks and semicolons holds no word and counts as empty.
    if (mots.isEmpty()) return index;
    QList<MotCleAide> retenus;
    for (const MotCleAide& e : index) {
        const QString cle = cleComparaison(e.motCle);
        if (std::any_of(mots.begin(), mots.end(), [&](const QString& m) { return cle.contains(m); })) retenus.append(e);
    }
    return retenus;
}

// Returns nullptr after a warning when the page is not there. The check comes before fenetre(), so
// a wrong topic neither opens an empty window nor replaces one open on another folder.
QWidget* Aide_Afficher_Page(const QString& dossier, const QString& page, VueAide vue) {
    // The anchor is not part of the file name: "12.html#b" is looked up as "12.html".
    const QString fichier = dossier + page.section(u'#', 0, 0);
    if (!QFileInfo(fichier).isFile()) {
        fichierIntrouvable(fichier);
        return nullptr;
    }
    FenetreAide* f = fenetre(dossier);
    f->afficherPage(page);
    f->montrerOnglet(vue);
    return f;
}

QWidget* Aide_Afficher_Index(const QString& dossier, const QString& filtre, bool focusFiltre) {
    if (!QFileInfo(dossier + QStringLiteral("index.html")).isFile()) {
        fichierIntrouvable(dossier + QStringLiteral("index.html"));
        return nullptr;
    }
    FenetreAide* f = fenetre(dossier);
    // A new window has no page yet and gets the contents page; a window already in use keeps the
    // page being read.
    if (f->pageCourante().isEmpty()) f->afficherPage(QStringLiteral("index.html"));
    f->montrerOnglet(VueAide::Index);
    f->filtrerIndex(filtre);
    // Must follow fenetre(), which gives the keyboard to the page each time it shows the window.
    if (focusFiltre) f->filtre->setFocus();
    return f;
}

QWidget* Fenetre_Aide() { return g_fenetre.data(); }

// Closing also deletes the window, so callers must not keep the pointer returned by the display
// functions.
void Fermer_Aide() {
    if (g_fenetre) g_fenetre->close();
}

void Aide_Bulle(const QString& texte, const QFont& police, const QColor& texteCouleur, const QColor& fond) {
    QString style = QStringLiteral("font-family:'%1'; font-size:%2pt;").arg(police.family()).arg(police.pointSizeF());
    if (police.bold()) style += QStringLiteral(" font-weight:bold;");
    if (police.italic()) style += QStringLiteral(" font-style:italic;");
    if (police.underline()) style += QStringLiteral(" text-decoration:underline;");
    style += QStringLiteral(" color:%1;").arg(texteCouleur.name());
    if (fond.isValid()) style += QStringLiteral(" background-color:%1;").arg(fond.name());
    // The text is escaped first and its line ends replaced after, otherwise the "<br>" tags would
    // be shown as text. Passing both values in one arg() call keeps a "%1" inside the text from
    // being taken for a placeholder.
    const QString html = QStringLiteral("<div style=\"%1\">%2</div>").arg(style, texte.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    QWhatsThis::showText(QCursor::pos(), html);
}

void Aide_Mode_QuestCeQue() { QWhatsThis::enterWhatsThisMode(); }

// ------------------------------------------------------------------------------ window

FenetreAide::FenetreAide(const QString& dossier) : dossier_(dossier) {
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Kordavin"));
    resize(860, 600);

    // Makes one toolbar button. A missing icon file leaves the button with its text alone.
    auto bouton = [this](const QString& texte, const QString& icone, const QString& nom) {
        auto* b = new QToolButton(this);
        b->setText(texte);
        b->setObjectName(nom);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const QString image = Chemin_Programme() + QStringLiteral("icons/") + icone + QStringLiteral(".png");
        if (QFileInfo::exists(image)) b->setIcon(QIcon(image));
        b->setAutoRaise(true);
        return b;
    };
    precedent = bouton(QStringLiteral("Précédent"), QStringLiteral("go-previous"), QStringLiteral("precedent"));
    suivant = bouton(QStringLiteral("Suivant"), QStringLiteral("go-next"), QStringLiteral("suivant"));
    accueil = bouton(QStringLiteral("Sommaire"), QStringLiteral("help-contents"), QStringLiteral("accueil"));
    imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("document-print"), QStringLiteral("imprimer"));
    auto* barre = new QHBoxLayout;
    for (QToolButton* b : {precedent, suivant, accueil, imprimer}) barre->addWidget(b);
    barre->addStretch(1);

    onglets = new QTabWidget(this);
    onglets->setObjectName(QStringLiteral("onglets"));
    sommaire = new QTreeWidget;
    sommaire->setObjectName(QStringLiteral("sommaire"));
    sommaire->header()->hide();
    // Long titles scroll sideways rather than being cut.
    sommaire->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the last section stretched, the column would be held to the width of the view and could
    // not scroll sideways.
    sommaire->header()->setStretchLastSection(false);
    onglets->addTab(sommaire, QStringLiteral("Sommaire"));
    auto* pageIndex = new QWidget;
    auto* li = new QVBoxLayout(pageIndex);
    li->setContentsMargins(4, 4, 4, 4);
    filtre = new QLineEdit;
    filtre->setObjectName(QStringLiteral("filtre"));
    filtre->setPlaceholderText(QStringLiteral("Mot-clé à rechercher"));
    filtre->setClearButtonEnabled(true);
    index = new QListWidget;
    index->setObjectName(QStringLiteral("index"));
    li->addWidget(filtre);
    li->addWidget(index, 1);
    onglets->addTab(pageIndex, QStringLiteral("Index"));

    navigateur = new NavigateurAide;
    navigateur->setObjectName(QStringLiteral("navigateur"));
    // A click must not make the browser load the target itself: it is reported by anchorClicked
    // and handled in lienClique, which checks the address and the file.
    navigateur->setOpenLinks(false);
    navigateur->setOpenExternalLinks(false);
    // Lets the browser find files named relative to the help folder.
    navigateur->setSearchPaths({dossier_});

    auto* separateur = new QSplitter(Qt::Horizontal);
    separateur->addWidget(onglets);
    separateur->addWidget(navigateur);
    // Extra width goes to the page; the tabs keep their size when the window grows.
    separateur->setStretchFactor(1, 1);
    separateur->setSizes({270, 590});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(barre);
    l->addWidget(separateur, 1);

    // Nothing has been visited yet, and the browser signals only later changes of its history, so
    // the starting state is set by hand.
    precedent->setEnabled(false);
    suivant->setEnabled(false);
    connect(navigateur, &QTextBrowser::backwardAvailable, precedent, &QWidget::setEnabled);
    connect(navigateur, &QTextBrowser::forwardAvailable, suivant, &QWidget::setEnabled);
    connect(precedent, &QToolButton::clicked, navigateur, &QTextBrowser::backward);
    connect(suivant, &QToolButton::clicked, navigateur, &QTextBrowser::forward);
    connect(accueil, &QToolButton::clicked, this, [this] { afficherPage(QStringLiteral("index.html")); });
    connect(imprimer, &QToolButton::clicked, this, &FenetreAide::imprimerPage);
    connect(navigateur, &QTextBrowser::anchorClicked, this, &FenetreAide::lienClique);
    // Opens the page stored in the entry; an entry without a link stores none and does nothing.
    auto ouvrirEntree = [this](QTreeWidgetItem* i) {
        const QString page = i ? i->data(0, Qt::UserRole).toString() : QString();
        if (!page.isEmpty()) afficherPage(page);
    };
    // Activation covers the keyboard, and the click signal makes a single click enough whatever
    // the desktop's rule for activation is. The index list below is connected in the same way.
    connect(sommaire, &QTreeWidget::itemActivated, this, ouvrirEntree);
    connect(sommaire, &QTreeWidget::itemClicked, this, ouvrirEntree);
    connect(filtre, &QLineEdit::textChanged, this, &FenetreAide::filtrerIndex);
    auto ouvrirMotCle = [this](QListWidgetItem* i) {
        if (i) afficherPage(i->data(Qt::UserRole).toString());
    };
    connect(index, &QListWidget::itemActivated, this, ouvrirMotCle);
    connect(index, &QListWidget::itemClicked, this, ouvrirMotCle);
    // Enter in the filter field opens the first entry found, the one filtrerIndex has selected;
    // with no entry it does nothing.
    connect(filtre, &QLineEdit::returnPressed, this, [this, ouvrirMotCle] {
        if (index->count() > 0) ouvrirMotCle(index->item(0));
    });

    // Last, because both fill widgets created above: construireIndex goes through filtrerIndex,
    // which uses the filter field and the list.
    construireSommaire();
    construireIndex();
}

// Gives the name relative to the help folder, as afficherPage takes it but without the anchor, or
// an empty string before the first page. Aide_Afficher_Index uses the empty result to recognise a
// new window.
QString FenetreAide::pageCourante() const {
    const QUrl source = navigateur->source();
    if (source.isEmpty()) return QString();
    return QDir(dossier_).relativeFilePath(source.toLocalFile());
}

// Returns false after a warning when the file is missing; the page shown before then stays in
// place.
bool FenetreAide::afficherPage(const QString& page) {
    const QString fichier = dossier_ + page.section(u'#', 0, 0);
    if (!QFileInfo(fichier).isFile()) {
        fichierIntrouvable(fichier);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(fichier);
    const QString ancre = page.section(u'#', 1);
    // The anchor is set as a fragment: left in the path, its "#" would be encoded as part of the
    // file name.
    if (!ancre.isEmpty()) url.setFragment(ancre);
    navigateur->setSource(url);
    return true;
}

// The numbers are the order in which the constructor adds the tabs: 0 for the contents, 1 for the
// index.
void FenetreAide::montrerOnglet(VueAide vue) { onglets->setCurrentIndex(vue == VueAide::Index ? 1 : 0); }

// Reached both from typing and from code. When typing, the field already holds the text and is
// left alone, so the cursor stays where it is. From code, the field is updated with its signals
// blocked; otherwise textChanged would call this method again inside itself.
void FenetreAide::filtrerIndex(const QString& texte) {
    if (filtre->text() != texte) {
        const QSignalBlocker bloque(filtre);
        filtre->setText(texte);
    }
    index->clear();
    const QList<MotCleAide> retenus = Filtrer_Index(motsCles_, texte);
    for (int k = 0; k < retenus.size(); ++k) {
        const MotCleAide& e = retenus[k];
        // A keyword of several pages names each page.
        const bool double_ = (k > 0 && retenus[k - 1].motCle == e.motCle) ||
                             (k + 1 < retenus.size() && retenus[k + 1].motCle == e.motCle);
        // The list given to the constructor adds the item and owns it.
        auto* item = new QListWidgetItem(double_ ? e.motCle + QStringLiteral(" — ") + e.titre : e.motCle, index);
        item->setData(Qt::UserRole, e.page);
    }
    if (index->count() > 0) index->setCurrentRow(0);
}

// Walks index.html as XML and keeps a stack with one parent per open list. For A holding a nested
// list with B, followed by C: the outer list pushes null and A goes to the top level, the nested
// list pushes A and B goes under it, its end pops A, and C is again at the top level.
void FenetreAide::construireSommaire() {
    // The contents page's lists of class "sommaire", nested lists giving the tree.
    QFile f(dossier_ + QStringLiteral("index.html"));
    if (!f.open(QIODevice::ReadOnly)) return;
    // The page has to be well-formed XML: a syntax error ends the loop, and the tree keeps the
    // entries read so far.
    QXmlStreamReader xml(&f);
    int profondeur = 0;                      // depth of "ul" elements inside the contents list
    QList<QTreeWidgetItem*> parents;         // parent of the items of each open list
    QTreeWidgetItem* courant = nullptr;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto nom = xml.name();
            if (nom == QLatin1String("ul")) {
                // A list outside the contents is skipped without raising the depth, so its items
                // and its end tag are ignored by the tests below.
                if (profondeur == 0 && !xml.attributes().value(QLatin1String("class")).contains(QLatin1String("sommaire"))) continue;
                parents.append(profondeur == 0 ? nullptr : courant);
                ++profondeur;
            } else if (profondeur > 0 && nom == QLatin1String("li")) {
                QTreeWidgetItem* parent = parents.last();
                courant = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(sommaire);
            } else if (profondeur > 0 && nom == QLatin1String("a") && courant) {
                // The address is read before the text, because readElementText moves the reader on
                // to the end of the link and its attributes are then gone.
                courant->setData(0, Qt::UserRole, xml.attributes().value(QLatin1String("href")).toString());
                courant->setText(0, xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
            }
        } else if (xml.isEndElement() && profondeur > 0 && xml.name() == QLatin1String("ul")) {
            --profondeur;
            // Back to the entry that held the closed list, or to null after the outermost one.
            courant = parents.takeLast();
        }
    }
    sommaire->expandAll();
}

// The pages are read here once; typing in the filter then works on motsCles_ in memory. The empty
// filter fills the list with all the keywords.
void FenetreAide::construireIndex() {
    motsCles_ = Index_Aide(dossier_);
    filtrerIndex(QString());
}

void FenetreAide::lienClique(const QUrl& lien) {
    // Links stay inside the help folder; other addresses are not followed.
    if (!lien.scheme().isEmpty() && !lien.isLocalFile()) return;
    // Links are relative to the page being read, so they are resolved against it. On "12.html" the
    // link "#b" becomes "12.html" with fragment "b", which is passed on as "12.html#b".
    QUrl cible = navigateur->source().resolved(lien);
    if (cible.isLocalFile()) {
        QString page = QDir(dossier_).relativeFilePath(cible.toLocalFile());
        if (page.isEmpty()) page = pageCourante();
        if (!cible.fragment().isEmpty()) page += u'#' + cible.fragment();
        // Goes through afficherPage, so a link to a missing file gives the usual warning and keeps
        // the current page.
        afficherPage(page);
    }
}

void FenetreAide::imprimerPage() {
    QPrinter imprimante;
    QPrintDialog dialogue(&imprimante, this);
    dialogue.setWindowTitle(QStringLiteral("Imprimer la rubrique d'aide"));
    // Prints the page shown, with the printer as the dialog has set it up; cancelling prints
    // nothing.
    if (dialogue.exec() == QDialog::Accepted) navigateur->print(&imprimante);
}
