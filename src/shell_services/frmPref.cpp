/*
 * Shows the program's preferences and applies them: storage folder, recent files, tooltips,
 * pictogram system, mail connection, and the font and colour of each zone of the label. Most
 * controls act at once: their handler writes the setting, then changes the shared state and
 * refreshes what depends on it. The mail fields and password wait for the window to close, in
 * Form_Unload. Afficher_Reglages fills the controls from the stored values and also puts them back
 * after a refused write. A sample label is drawn twice, once to be seen and once to find where
 * each of its 12 zones lies.
 */
#include "shell_services/Liste_ToolTips.h"
#include "platform/RuntimeVB.h"
#include "shell_services/frmPref.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Reglages.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Systeme_SGH.h"
#include "label_render/DessinEtiquette.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ListesFichiers.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/shell.h"
#include "platform/trousseau.h"
#include "platform/unites.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "shell_services/Fenetre_Annexe.h"
#include "shell_services/ToolTips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <cmath>

using namespace ConfigUtilisateur;

namespace {
constexpr int kTopicPref = 4100;
const QString kTitreChemin = QStringLiteral("Kordavin - Erreur sur chemin d'accés");
const QString kTitreSuppressionDossier = QStringLiteral("Kordavin - Suppression dossier");

// The sample label: 5055 x 7275 twips.
constexpr double kLargeurExemple = TwipsEnMm(5055), kHauteurExemple = TwipsEnMm(7275);

// Where each zone lies on the sample when the drawing does not show it (twips).
constexpr int kZonesParDefaut[12][4] = {
    {1320, 0, 2475, 315},  {1020, 1440, 3075, 375}, {300, 1260, 795, 255},  {1020, 1800, 3075, 255},
    {0, 2760, 2775, 375},  {0, 3180, 2775, 675},    {0, 3840, 5025, 3015},  {0, 6840, 1695, 435},
    {0, 2040, 2595, 135},  {0, 2160, 4935, 285},    {1800, 300, 1455, 615}, {120, 2460, 4815, 285}};

// Gives "/home/x/" for "/home/x" and leaves a path that already ends with a slash as it is, so
// names can be appended directly.
QString avecBarre(const QString& dossier) { return dossier.endsWith(u'/') ? dossier : dossier + u'/'; }

// The real path of a folder (links resolved), or its cleaned path when it does not exist.
QString reel(const QString& dossier) {
    const QString c = QFileInfo(dossier).canonicalFilePath();
    return c.isEmpty() ? Chemin_Liste(dossier) : c;
}

// True for the folders that must never go: the storage, data and program folders, the home
// folder, "/", and every folder holding one of them.
bool dossierProtege(const QString& dossier) {
    const QString d = reel(dossier);
    if (d.isEmpty() || d == QLatin1String("/")) return true;
    // Links are resolved on both sides, so another route to a protected folder is still
    // recognised. With the home folder "/home/ann", "/home" is protected because "/home/ann"
    // starts with "/home/"; the added slash keeps "/home/an" from counting as a parent.
    for (const QString& p : {Chemin_Stockage, Chemin_FDS, Chemin_BMP, Chemin_Donnees, Chemin_Programme(), QDir::homePath()}) {
        if (p.isEmpty()) continue;
        const QString r = reel(p);
        if (r == d || r.startsWith(d + u'/')) return true;
    }
    return false;
}

// The sample label's content: every text zone shows something.
DonneesEtiquette exemple() {
    DonneesEtiquette d;
    // The label's size is in whole millimetres: about 89.2 x 128.3 is cut to 89 x 128, while the
    // drawing surface keeps the exact values.
    d.largeur = int(kLargeurExemple);
    d.hauteur = int(kHauteurExemple);
    d.sgh = true;
    d.dossierPictogrammes = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    d.fichierPhrases = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
    const std::vector<QString> codes = frmPref::Pictogrammes_Exemple();
    // Code and picture file are filled at the same index and must stay in step.
    for (size_t i = 0; i < codes.size(); ++i) {
        d.pictoCode[i] = codes[i];
        d.pictoFichier[i] = Fichier_Pictogramme(d.pictoCode[i]);
    }
    d.legendeVisible[0] = true;
    d.legende[0] = QStringLiteral("Inflammable");
    d.styles = Styles_Etiquette();
    d.fabricant = QStringLiteral("Laboratoires Exemple");
    d.adresse = QStringLiteral("1 rue de la Paix\r\n75000 Paris");
    d.noms = {QStringLiteral("Méthanol"), QStringLiteral("Alcool méthylique"), QString(), QString()};
    // One component is given, so just the first display switch is on.
    d.voirComposants = {true, false, false, false};
    d.composants = {{QStringLiteral("1"), QStringLiteral("méthanol"), QStringLiteral("67-56-1"), QString(), QString()}};
    d.notesComposants = {QStringLiteral("1 : substance pure")};
    d.indexMention = 1;
    d.mention = QStringLiteral("Danger");
    d.numeros = {QStringLiteral("67-56-1"), QString(), QStringLiteral("200-659-6"), QString(), QString()};
    d.donnees[0] = QStringLiteral("CH4O");
    d.donnees[1] = QStringLiteral("32,04");
    d.voirDonnees = {true, true, false, false, false, false, false};
    d.danger.coches = {{7, 11}, {8, 1}, {8, 5}};
    d.prudence.coches = {{3, 2}, {3, 14}, {4, 1}};
    d.references = {QStringLiteral("REF-01"), QStringLiteral("L001"), QStringLiteral("1 L"), QString()};
    return d;
}
}  // namespace

std::vector<QString> frmPref::Pictogrammes_Exemple() {
    // Methanol: Flam. Liq. 2 (GHS02), Acute Tox. 3 (GHS06; no GHS07 beside it), STOT SE 1 (GHS08).
    return {QStringLiteral("sgh2"), QStringLiteral("sgh6"), QStringLiteral("sgh8")};
}

// The hatching is decoration: it lets mouse events through and the click belongs to the
// ZoneCliquable laid on the same rectangle.
FormeHachuree::FormeHachuree(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// Takes the colour in the integer form the settings hold; it is converted when painted, and
// update() asks for that repaint.
void FormeHachuree::setFillColor(int couleurVB) {
    couleur_ = couleurVB;
    update();
}

void FormeHachuree::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Light enough for the sample's text to stay readable under it.
    QColor c = CouleurQt(couleur_);
    c.setAlpha(110);
    p.fillRect(rect(), QBrush(c, Qt::BDiagPattern));
}

ZoneCliquable::ZoneCliquable(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("ZoneCliquable { border: 1px dotted gray; background: transparent; }"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cliquez ici pour changer la police de cette partie de l'étiquette"));
}

// A click counts on release and only with the pointer still inside, so pressing and then dragging
// off the zone cancels it.
void ZoneCliquable::mouseReleaseEvent(QMouseEvent* e) {
    QFrame::mouseReleaseEvent(e);
    if (rect().contains(e->position().toPoint())) emit Click();
}

// The preferences window now open, or null. Set by the constructor and cleared by the destructor.
frmPref* frmPref::ouverte_ = nullptr;

frmPref* frmPref::ouverte() { return ouverte_; }

// The order matters at the end: controls are created, laid out, connected and named, then the
// sample is drawn, and Form_Load comes last because it fills the controls and looks them up by
// name.
frmPref::frmPref(QWidget* parent) : FenetreAnnexe(kTopicPref, parent) {
    setObjectName(QStringLiteral("frmPref"));
    setWindowTitle(QStringLiteral("Préférences"));
    ouverte_ = this;

    // Storage folder.
    fraDIR = new QGroupBox(QStringLiteral("Répertoire d'installation des étiquettes et des FDS :"), this);
    Label9 = new QLabel(QStringLiteral("Répertoire :"), fraDIR);
    dibKordavin = new ListeDossiers(fraDIR);
    Nommer(dibKordavin, "dibKordavin");
    Label2 = new QLabel(QStringLiteral("Fichiers présents :"), fraDIR);
    flbDir = new ListeFichiers(fraDIR);
    Nommer(flbDir, "flbDir");
    flbDir->Hidden = true;
    // The files are listed for information; nothing in this window acts on a chosen file.
    flbDir->setSelectionMode(QAbstractItemView::NoSelection);
    cmdNewDir = new QToolButton(fraDIR);
    cmdNewDir->setIcon(QIcon(Chemin_Programme() + QStringLiteral("icons/list-add.png")));
    cmdNewDir->setToolTip(QStringLiteral("Nouveau dossier"));
    cmdKillDir = new QToolButton(fraDIR);
    cmdKillDir->setIcon(QIcon(Chemin_Programme() + QStringLiteral("icons/edit-delete.png")));
    cmdKillDir->setToolTip(QStringLiteral("Supprimer un dossier"));
    cmdSaveDIR = new QPushButton(QIcon(Chemin_Programme() + QStringLiteral("icons/document-save.png")),
                                 QStringLiteral("Enregistrer répertoire"), fraDIR);
    // Stays off until another folder is chosen; saving turns it off again.
    cmdSaveDIR->setEnabled(false);
    auto* gDir = new QGridLayout(fraDIR);
    gDir->addWidget(Label9, 0, 0);
    gDir->addWidget(Label2, 0, 1);
    gDir->addWidget(dibKordavin, 1, 0);
    gDir->addWidget(flbDir, 1, 1);
    auto* bDir = new QHBoxLayout;
    bDir->addWidget(cmdNewDir);
    bDir->addWidget(cmdKillDir);
    bDir->addStretch();
    bDir->addWidget(cmdSaveDIR);
    gDir->addLayout(bDir, 2, 0, 1, 2);

    // Recent files and tooltips.
    Frame2 = new QGroupBox(QStringLiteral("Liste des fichiers récents inscrits dans le menu Fichier : "), this);
    chkMROF = new QCheckBox(QStringLiteral("Afficher les"), Frame2);
    chkMROF->setChecked(true);
    cboMROF = new QComboBox(Frame2);
    // Entry i stands for kMROFMin + i files. The handlers rely on this to turn an index into a
    // number and back.
    for (int n = kMROFMin; n <= kMROFMax; ++n) cboMROF->addItem(QString::number(n));
    cboMROF->setCurrentIndex(-1);
    auto* lMROF = new QHBoxLayout(Frame2);
    lMROF->addWidget(chkMROF);
    lMROF->addWidget(cboMROF);
    lMROF->addWidget(new QLabel(QStringLiteral("fichiers ouverts les plus récents"), Frame2));
    lMROF->addStretch();
    chkToolTip = new QCheckBox(QStringLiteral("Affichage des info-bulles"), this);

    // Pictogram system.
    fraSGH = new QGroupBox(QStringLiteral("Pictogrammes : "), this);
    optSGH = {new QRadioButton(QStringLiteral("système classique"), fraSGH), new QRadioButton(QStringLiteral("système SGH"), fraSGH)};
    optSGH[0]->setChecked(true);
    auto* lSGH = new QHBoxLayout(fraSGH);
    for (auto* o : optSGH) lSGH->addWidget(o);

    // Mail.
    fraConnexion = new QGroupBox(QStringLiteral("Paramètres de connexion messagerie : "), this);
    lblEMAIL = {new QLabel(QStringLiteral("e-mail expéditeur :"), fraConnexion), new QLabel(QStringLiteral("Serveur SMTP :"), fraConnexion),
                new QLabel(QStringLiteral("(exemple : smtp.fournisseur.fr)"), fraConnexion),
                new QLabel(QStringLiteral("Port :"), fraConnexion), new QLabel(QStringLiteral("Sécurité :"), fraConnexion),
                new QLabel(QStringLiteral("Utilisateur :"), fraConnexion), new QLabel(QStringLiteral("Mot de passe :"), fraConnexion)};
    // Fixed order: 0 sender's address, 1 server, 2 port, 3 user. Form_Load and Form_Unload pair
    // these indexes with their setting keys.
    txtEMAIL = {new QLineEdit(fraConnexion), new QLineEdit(fraConnexion), new QLineEdit(fraConnexion), new QLineEdit(fraConnexion)};
    txtEMAIL[2]->setPlaceholderText(QStringLiteral("465 en SSL/TLS, sinon 25"));
    cboSecuriteSMTP = new QComboBox(fraConnexion);
    // The index of the choice is what the settings file stores, so reordering these entries would
    // change the meaning of saved values.
    cboSecuriteSMTP->addItems({QStringLiteral("automatique"), QStringLiteral("aucune"), QStringLiteral("STARTTLS obligatoire"),
                               QStringLiteral("SSL/TLS")});
    txtMotDePasseSMTP = new QLineEdit(fraConnexion);
    txtMotDePasseSMTP->setEchoMode(QLineEdit::Password);
    lblTrousseau = new QLabel(fraConnexion);
    lblTrousseau->setWordWrap(true);
    // Keeps room for three lines, since the text set later wraps and its length depends on whether
    // a keyring exists.
    lblTrousseau->setMinimumHeight(lblTrousseau->fontMetrics().lineSpacing() * 3 + 6);
    auto* gMail = new QGridLayout(fraConnexion);
    gMail->addWidget(lblEMAIL[0], 0, 0);
    gMail->addWidget(txtEMAIL[0], 0, 1, 1, 3);
    gMail->addWidget(lblEMAIL[1], 1, 0);
    gMail->addWidget(txtEMAIL[1], 1, 1, 1, 3);
    gMail->addWidget(lblEMAIL[2], 2, 1, 1, 3);
    gMail->addWidget(lblEMAIL[3], 3, 0);
    gMail->addWidget(txtEMAIL[2], 3, 1);
    gMail->addWidget(lblEMAIL[4], 3, 2);
    gMail->addWidget(cboSecuriteSMTP, 3, 3);
    gMail->addWidget(lblEMAIL[5], 4, 0);
    gMail->addWidget(txtEMAIL[3], 4, 1, 1, 3);
    gMail->addWidget(lblEMAIL[6], 5, 0);
    gMail->addWidget(txtMotDePasseSMTP, 5, 1, 1, 3);
    gMail->addWidget(lblTrousseau, 6, 0, 1, 4);
    txtEMAIL[2]->setMinimumWidth(int(TwipsEnPixels(1000)));
    gMail->setColumnStretch(3, 1);

    // Fonts and colours of the zones over the sample label.
    Frame1 = new QGroupBox(QStringLiteral("Polices et couleurs : "), this);
    Label1 = new QLabel(QStringLiteral("Sélectionnez ci-contre  le paramètre à modifier :"), Frame1);
    Label1->setWordWrap(true);
    optPref = {new QRadioButton(QStringLiteral("Polices"), Frame1), new QRadioButton(QStringLiteral("Couleurs"), Frame1)};
    optPref[0]->setChecked(true);
    cmdFontDefaut = new QPushButton(QStringLiteral("Valeurs par défaut"), Frame1);
    cmdFontDefaut->setToolTip(QStringLiteral("Police : Tahoma; Couleurs : noir"));
    picExemple = new QLabel(Frame1);
    picExemple->setFixedSize(int(TwipsEnPixels(5055)), int(TwipsEnPixels(7275)));
    picExemple->setFrameShape(QFrame::Box);
    // Both are children of the picture. The clickable zone is created after the hatching and so
    // lies above it.
    for (int n = 0; n < 12; ++n) {
        shpFontColor.push_back(new FormeHachuree(picExemple));
        imgFontETQ.push_back(new ZoneCliquable(picExemple));
    }
    auto* gPolices = new QGridLayout(Frame1);
    gPolices->addWidget(Label1, 0, 0);
    gPolices->addWidget(optPref[0], 1, 0);
    gPolices->addWidget(optPref[1], 2, 0);
    gPolices->addWidget(cmdFontDefaut, 3, 0);
    gPolices->setRowStretch(4, 1);
    gPolices->addWidget(picExemple, 0, 1, 5, 1);
    // The band of a word about a box of the window lies under the sample label, in the free
    // bottom of this column: the window, as tall as a 768-pixel screen allows, has no height
    // to spare for a strip at its bottom.
    auto* lieuAvis = new QWidget(Frame1);
    lieuAvis->setObjectName(QStringLiteral("lieuAvis"));
    Lieu_Des_Avis(lieuAvis);
    gPolices->addWidget(lieuAvis, 5, 0, 1, 2);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(fraDIR, 1);
    gauche->addWidget(Frame2);
    gauche->addWidget(chkToolTip);
    gauche->addWidget(fraSGH);
    gauche->addWidget(fraConnexion);
    auto* page = new QHBoxLayout(this);
    page->addLayout(gauche, 1);
    page->addWidget(Frame1);

    connect(dibKordavin, &ListeDossiers::Change, this, [this] { dibKordavin_Change(); });
    connect(cmdNewDir, &QToolButton::clicked, this, [this] { cmdNewDir_Click(); });
    connect(cmdKillDir, &QToolButton::clicked, this, [this] { cmdKillDir_Click(); });
    connect(cmdSaveDIR, &QPushButton::clicked, this, [this] { cmdSaveDIR_Click(); });
    // The toggled signal also fires when the code changes the box, which is why Afficher_Reglages
    // blocks it while filling.
    connect(chkMROF, &QCheckBox::toggled, this, [this] { chkMROF_Click(); });
    connect(cboMROF, &QComboBox::currentIndexChanged, this, [this] { cboMROF_Click(); });
    connect(chkToolTip, &QCheckBox::toggled, this, [this] { chkToolTip_Click(); });
    // Changing the system toggles both buttons, one off and one on. Acting on the checked one
    // alone gives a single save and a single redraw.
    for (int i = 0; i < 2; ++i)
        connect(optSGH[size_t(i)], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) optSGH_Click(i);
        });
    for (int n = 0; n < 12; ++n) connect(imgFontETQ[size_t(n)], &ZoneCliquable::Click, this, [this, n] { imgFontETQ_Click(n); });
    connect(cmdFontDefaut, &QPushButton::clicked, this, [this] { cmdFontDefaut_Click(); });

    // The design's names: the tooltip table and the tests find the controls by them.
    Nommer(fraDIR, "fraDIR");
    Nommer(Label9, "Label9");
    Nommer(Label2, "Label2");
    Nommer(cmdNewDir, "cmdNewDir");
    Nommer(cmdKillDir, "cmdKillDir");
    Nommer(cmdSaveDIR, "cmdSaveDIR");
    Nommer(Frame2, "Frame2");
    Nommer(chkMROF, "chkMROF");
    Nommer(cboMROF, "cboMROF");
    Nommer(chkToolTip, "chkToolTip");
    Nommer(fraSGH, "fraSGH");
    Nommer(fraConnexion, "fraConnexion");
    Nommer(cboSecuriteSMTP, "cboSecuriteSMTP");
    Nommer(txtMotDePasseSMTP, "txtMotDePasseSMTP");
    Nommer(lblTrousseau, "lblTrousseau");
    Nommer(Frame1, "Frame1");
    Nommer(Label1, "Label1");
    Nommer(cmdFontDefaut, "cmdFontDefaut");
    Nommer(picExemple, "picExemple");
    for (int i = 0; i < int(optSGH.size()); ++i) Nommer(optSGH[size_t(i)], "optSGH", i);
    for (int i = 0; i < int(lblEMAIL.size()); ++i) Nommer(lblEMAIL[size_t(i)], "lblEMAIL", i);
    for (int i = 0; i < int(txtEMAIL.size()); ++i) Nommer(txtEMAIL[size_t(i)], "txtEMAIL", i);
    for (int i = 0; i < int(optPref.size()); ++i) Nommer(optPref[size_t(i)], "optPref", i);
    for (int i = 0; i < 12; ++i) {
        Nommer(imgFontETQ[size_t(i)], "imgFontETQ", i);
        Nommer(shpFontColor[size_t(i)], "shpFontColor", i);
    }

    // Needs the 12 shapes and zones created above, since it gives them their places.
    dessinerExemple();
    Bordure_Fixe();
    Form_Load();
}

frmPref::~frmPref() {
    // Covers a window deleted without passing through done(). After a normal closing the call
    // returns at once.
    Form_Unload();
    // Cleared only if it still points here: a window opened since then may have taken its place.
    if (ouverte_ == this) ouverte_ = nullptr;
}

void frmPref::Form_Load() {
    ToolTipsPref(this);
    // The menu entry stays ticked while the window is open; Form_Unload removes the tick.
    if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_Pref->setChecked(true);
    Masquer_Fenetres_Flottantes();
    Afficher_Reglages();
    txtEMAIL[0]->setText(LireINI(Fichier_INI, Preferences, EMail));
    txtEMAIL[1]->setText(LireINI(Fichier_INI, Preferences, ServeurSMTP));
    txtEMAIL[2]->setText(LireINI(Fichier_INI, Preferences, PortSMTP));
    txtEMAIL[3]->setText(LireINI(Fichier_INI, Preferences, UtilisateurSMTP));
    // The default and the bounds passed here must match the ones used in Form_Unload, otherwise an
    // untouched choice would look changed on closing.
    cboSecuriteSMTP->setCurrentIndex(LireEntier(Preferences, SecuriteSMTP, kSecuriteSMTPDefaut, 0, kSecuriteSMTPMax));
    // The password itself is never shown: the field stays empty unless the user types a new one.
    const bool trousseau = Trousseau_Disponible();
    lblTrousseau->setText(trousseau ? QStringLiteral("Le mot de passe est gardé dans le trousseau de mots de passe du bureau.")
                                    : QStringLiteral("Aucun trousseau de mots de passe n'est disponible : le mot de passe est "
                                                     "demandé au premier envoi et gardé jusqu'à la fermeture du programme."));
    txtMotDePasseSMTP->setPlaceholderText(QString());
    const ParametresSMTP smtp = Lire_Parametres_SMTP();
    // A password is filed under the user and the server together, so without a user there is
    // nothing to look for.
    if (!smtp.utilisateur.isEmpty()) {
        const QString cle = CleMotDePasseSMTP(smtp.utilisateur, smtp.hote);
        // The password kept for this run is tried first; the keyring is read only if memory has
        // none and a keyring is available. The result just decides whether "(enregistré)" is
        // shown.
        if (!Mot_De_Passe_Memorise(cle).isEmpty() || (trousseau && Trousseau_Lire(cle)))
            txtMotDePasseSMTP->setPlaceholderText(QStringLiteral("(enregistré)"));
    }

    // The folder shown is the saved one, else the current storage folder, else, after a message,
    // the data folder. This changes the display alone: Chemin_Stockage keeps its value until the
    // user saves.
    QString dossier = LireINI(Fichier_INI, Preferences, DirBmpFds).trimmed();
    if (dossier.isEmpty()) dossier = Chemin_Stockage;
    if (!QFileInfo(dossier).isDir()) {
        MsgBox(QStringLiteral("Le répertoire de stockage des fichiers : ") + dossier + kCRLF + QStringLiteral("ne semble pas accessible.") +
                   kCRLF + QStringLiteral("Vérifiez que le périphérique est bien connecté ou que le répertoire n'a pas été supprimé."),
               vbInformation, QStringLiteral("Kordavin - Chemin d'accés introuvable"));
        dossier = Chemin_Donnees;
    }
    dibKordavin->setPath(dossier);
    dibKordavin_Change();
    // Must come after dibKordavin_Change, which enables the button: on opening, no new folder has
    // been chosen yet.
    cmdSaveDIR->setEnabled(false);
}

void frmPref::Montrer_Messagerie() {
    // Puts the cursor where something is missing. The sender's field is chosen when the server is
    // filled and the sender is blank; in the other cases, both blank included, it is the server's.
    QLineEdit* champ = txtEMAIL[1]->text().trimmed().isEmpty() || !txtEMAIL[0]->text().trimmed().isEmpty() ? txtEMAIL[1] : txtEMAIL[0];
    champ->setFocus();
}

void frmPref::Afficher_Reglages() {
    // The controls are filled without running their change handlers: opening the window
    // writes nothing, applies nothing and leaves the label and its caption as they are.
    const QSignalBlocker b1(cboMROF), b2(chkMROF), b3(chkToolTip), b4(optSGH[0]), b5(optSGH[1]);
    Nb_Fichiers_Recents = LireEntier(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax);
    // Turns the number of files into the index of its entry, the reverse of the sum done in the
    // handlers.
    cboMROF->setCurrentIndex(Nb_Fichiers_Recents - kMROFMin);
    chkMROF->setChecked(LireInterrupteur(Preferences, ShowMROF, kShowMROFDefaut));
    // Done by hand because the blocked signal does not run chkMROF_Click, which otherwise sets it.
    cboMROF->setEnabled(chkMROF->isChecked());
    chkToolTip->setChecked(LireInterrupteur(Preferences, ShowToolTip, kShowToolTipDefaut));
    // Only the normalised value "0" selects the old system; anything else selects the GHS.
    optSGH[Systeme_Normalise(Systeme_SGH) == QLatin1String("0") ? 0 : 1]->setChecked(true);
    peindreNuances();
}

// Saves what the window holds back until closing. Both done() and the destructor call it, and
// decharge_ lets it run once, so no setting is written and no message shown twice.
void frmPref::Form_Unload() {
    if (decharge_) return;
    decharge_ = true;
    // The mail fields are written as typed, without surrounding blanks, and only when changed;
    // a refused write is told (the window closes all the same).
    std::vector<Reglage> messagerie;
    // Same order as the fields of txtEMAIL; the loop below pairs them by index.
    const QString cles[4] = {EMail, ServeurSMTP, PortSMTP, UtilisateurSMTP};
    for (int i = 0; i < 4; ++i) {
        const QString valeur = txtEMAIL[size_t(i)]->text().trimmed();
        if (valeur != LireINI(Fichier_INI, Preferences, cles[i])) messagerie.push_back({Preferences, cles[i], valeur});
    }
    if (cboSecuriteSMTP->currentIndex() != LireEntier(Preferences, SecuriteSMTP, kSecuriteSMTPDefaut, 0, kSecuriteSMTPMax))
        messagerie.push_back({Preferences, SecuriteSMTP, QString::number(cboSecuriteSMTP->currentIndex())});
    // Comes before the mail parameters are read again below, so that a new password is filed under
    // the user and server just typed.
    if (!messagerie.empty()) Enregistrer_Reglages(messagerie);
    // A typed password goes to the keyring and, for this run, into memory; never into a file.
    const QString motDePasse = txtMotDePasseSMTP->text();
    const ParametresSMTP smtp = Lire_Parametres_SMTP();
    // An empty field means "unchanged", not "erase": the stored password stays. Without a user
    // there is no key to keep one under.
    if (!motDePasse.isEmpty() && !smtp.utilisateur.isEmpty()) {
        const QString cle = CleMotDePasseSMTP(smtp.utilisateur, smtp.hote);
        // Memory comes first, so the password serves for this run even if the keyring then refuses
        // it.
        Memoriser_Mot_De_Passe(cle, motDePasse);
        // The window said the password would be kept in the keyring: a refusal is told.
        // Without any keyring the window said it would be asked at each sending.
        QString raison;
        if (Trousseau_Disponible() && !Trousseau_Ecrire(cle, motDePasse, &raison))
            MsgBox(QStringLiteral("Le mot de passe n'a pas pu être gardé dans le trousseau de mots de passe : ") + raison + u'.' +
                       kCRLF + QStringLiteral("Il reste en mémoire jusqu'à la fermeture du programme ; il sera demandé de "
                                              "nouveau au prochain démarrage."),
                   vbExclamation, QStringLiteral("Kordavin - Trousseau de mots de passe"));
    }
    // The field is emptied whatever happened above, so the typed password does not stay in the
    // closed window.
    txtMotDePasseSMTP->clear();
    if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_Pref->setChecked(false);
}

// QDialog brings accept() and reject() here, so every way of closing the dialog saves. The saving
// comes first, before the base class hides the window and announces the result.
void frmPref::done(int r) {
    Form_Unload();
    QDialog::done(r);
}



// Runs for each change of folder, by the user or by the code: the files shown follow, and the
// folder can be saved.
void frmPref::dibKordavin_Change() {
    flbDir->setPath(dibKordavin->Path());
    cmdSaveDIR->setEnabled(true);
}

void frmPref::cmdNewDir_Click() {
    // Cancelling and typing only blanks both end as an empty name, and nothing happens.
    const QString nom = InputBox(QStringLiteral("Nom : "), QStringLiteral("Nouveau dossier")).trimmed();
    if (nom.isEmpty()) return;
    const QString titre = QStringLiteral("Kordavin - Nouveau dossier");
    // The name must be a single folder name: a "/" would lead to another level, and "." and ".."
    // mean existing folders.
    if (nom.contains(u'/') || nom == QLatin1String(".") || nom == QLatin1String("..") || nom.contains(QChar(0))) {
        MsgBox(QStringLiteral("Le nom « ") + nom + QStringLiteral(" » ne peut pas être un nom de dossier."), vbExclamation, titre);
        return;
    }
    const QString chemin = avecBarre(dibKordavin->Path()) + nom;
    if (QFileInfo::exists(chemin)) {
        MsgBox(QStringLiteral("Le dossier ") + chemin + QStringLiteral(" existe déjà."), vbExclamation, titre);
        return;
    }
    // mkdir creates this one level and does not build missing parents.
    if (!QDir().mkdir(chemin)) {
        MsgBox(QStringLiteral("Le dossier ") + chemin + QStringLiteral(" n'a pas pu être créé."), vbExclamation, titre);
        return;
    }
    dibKordavin->setPath(chemin);
    dibKordavin->Refresh();
}

// Moves the folder shown in the list to the trash with its contents. Protected folders are refused
// before any question is asked.
void frmPref::cmdKillDir_Click() {
    const QString dossier = dibKordavin->Path();
    if (dossierProtege(dossier)) {
        MsgBox(QStringLiteral("Le dossier ") + dossier + QStringLiteral(" ne peut pas être supprimé :") + kCRLF +
                   QStringLiteral("il s'agit du dossier de stockage des étiquettes, du dossier des données, du dossier du "
                                  "programme ou du dossier personnel, ou il en contient un."),
               vbExclamation, kTitreSuppressionDossier);
        return;
    }
    // Hidden and system entries count as contents, so a folder that merely looks empty still needs
    // a yes. A really empty one goes without a question.
    if (!QDir(dossier).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
        MsgBox(QStringLiteral("Le dossier ") + dossier + QStringLiteral(" contient des fichiers.") + kCRLF +
                   QStringLiteral("Voulez-vous tout de même supprimer ce dossier ?"),
               vbYesNo + vbInformation, QStringLiteral("Suppression dossier")) != vbYes)
        return;
    QString raison;
    if (!Mettre_A_La_Corbeille(dossier, raison)) {
        MsgBox(QStringLiteral("Le dossier ") + dossier + QStringLiteral(" n'a pas pu être jeté dans la corbeille.") + kCRLF + raison,
               vbExclamation, kTitreSuppressionDossier);
        flbDir->Refresh();
        return;
    }
    // The deleted folder can no longer be shown, so the list moves up to its parent: "/data/old"
    // leads to "/data".
    dibKordavin->setPath(QFileInfo(dossier).absolutePath());
    dibKordavin->Refresh();
}

void frmPref::cmdSaveDIR_Click() {
    const QString dossier = dibKordavin->Path().trimmed();
    const QString stockage = avecBarre(dossier);
    // The three folders first: a folder that cannot hold labels, sheets and pictures is not taken.
    for (const QString& d : {stockage, stockage + QStringLiteral("FDS/"), stockage + QStringLiteral("BMP/")}) {
        // The first folder that cannot be created ends the saving, before any setting or path has
        // changed. Folders already made by then remain.
        if (Creer_Dossier(d)) continue;
        MsgBox(QStringLiteral("Le dossier ") + d + QStringLiteral(" n'a pas pu être créé.") + kCRLF +
                   QStringLiteral("Le répertoire de stockage reste : ") + Chemin_Stockage,
               vbCritical, kTitreChemin);
        return;
    }
    // A refused write is told; the storage folder stays the old one.
    if (!Enregistrer_Reglages({{Preferences, DirBmpFds, dossier}})) return;
    // The shared paths change only once the setting is written, so file and memory agree. For
    // "/home/x/labels" the storage becomes "/home/x/labels/", the sheets go to its "FDS/" and the
    // pictures to its "BMP/".
    Chemin_Stockage = stockage;
    cmdSaveDIR->setEnabled(false);
    Chemin_Fournisseur = Chemin_Donnees;
    Chemin_FDS = Chemin_Stockage + QStringLiteral("FDS/");
    Chemin_BMP = Chemin_Stockage + QStringLiteral("BMP/");
}

void frmPref::chkMROF_Click() {
    // With no number chosen the default is taken, and the blocker keeps this from running
    // cboMROF_Click, which would save on its own.
    if (cboMROF->currentIndex() < 0) {
        const QSignalBlocker bloque(cboMROF);
        cboMROF->setCurrentIndex(kMROFDefaut - kMROFMin);
    }
    const int nombre = cboMROF->currentIndex() + kMROFMin;
    // The number and the switch go in one call. If it is refused, Afficher_Reglages reads the
    // stored values back into both controls.
    if (!Enregistrer_Reglages({{FichiersEtiquettes, MROF, QString::number(nombre)},
                               {Preferences, ShowMROF, chkMROF->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}})) {
        Afficher_Reglages();
        return;
    }
    // The menu is rebuilt from this count, so it is set before Update_MROF.
    Nb_Fichiers_Recents = nombre;
    cboMROF->setEnabled(chkMROF->isChecked());
    Update_MROF();
}

void frmPref::cboMROF_Click() {
    // An index of -1 means no choice, which is no number of files to save.
    if (cboMROF->currentIndex() < 0) return;
    const int nombre = cboMROF->currentIndex() + kMROFMin;
    if (!Enregistrer_Reglages({{FichiersEtiquettes, MROF, QString::number(nombre)}})) {
        Afficher_Reglages();
        return;
    }
    Nb_Fichiers_Recents = nombre;
    Update_MROF();
}

// Saved first, applied next. On a refusal the box goes back to the stored state and tooltips stay
// as they were.
void frmPref::chkToolTip_Click() {
    if (!Enregistrer_Reglages({{Preferences, ShowToolTip, chkToolTip->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}})) {
        Afficher_Reglages();
        return;
    }
    // Inverted: the box says "show", the function takes "off".
    SetToolTipOff(!chkToolTip->isChecked());
    if (frmKordavin::estCharge()) frmKordavin::instance()->ShowToolTip = chkToolTip->isChecked();
}

void frmPref::optSGH_Click(int index) {
    // The label takes the system at once, as with the toolbar's switch; the choice is kept for
    // the next start when the settings file allows it.
    const QString valeur = index == 0 ? QStringLiteral("0") : QStringLiteral("1");
    // The result is not tested on purpose of the rule above: the system changes for this run even
    // if it cannot be kept.
    Retenir_Defaut_Demarrage({{Preferences, SystemeSGH, valeur}});
    Systeme_SGH = valeur;
    if (frmKordavin::estCharge()) Afficher_Systeme();
    RafraichirEtiquette();
}

// Opens the font or the colour dialog for one of the zones 0 to 11, according to optPref.
// Cancelling leaves everything as it was. For zone 11 the new font size also moves the slider of
// the main window: 10.5 gives 10 and 11.5 gives 12.
void frmPref::imgFontETQ_Click(int zone) {
    if (zone < 0 || zone > 11) return;
    const size_t n = size_t(zone);
    const QString section = SectionPolice(zone);
    if (optPref[0]->isChecked()) {
        // The shared font values are texts, read here as numbers. A size of zero or less, or an
        // unreadable one, leaves Qt's default size, as setPointSizeF needs a positive value.
        QFont police(Police_Nom[n]);
        const double taille = Val(Police_Taille[n]);
        if (taille > 0) police.setPointSizeF(taille);
        police.setBold(Val(Police_Gras[n]) != 0);
        police.setItalic(Val(Police_Italique[n]) != 0);
        if (!Dialogues().choisirPolice(police)) return;
        // The size as the font dialog gives it: a single-precision number, "10.5" or "10".
        const float choisie = float(police.pointSizeF());
        const QString gras = police.bold() ? QStringLiteral("1") : QStringLiteral("0");
        const QString italique = police.italic() ? QStringLiteral("1") : QStringLiteral("0");
        // The label takes the font; it is the default of the next labels too.
        Retenir_Defaut_Demarrage({{section, PoliceNom, police.family()},
                                  {section, PoliceTaille, QString::number(choisie)},
                                  {section, PoliceGras, gras},
                                  {section, PoliceItalique, italique}});
        // The four values of a zone are parallel lists under the same index and must change
        // together.
        Police_Nom[n] = police.family();
        Police_Taille[n] = QString::number(choisie);
        Police_Gras[n] = gras;
        Police_Italique[n] = italique;
        // Halves go to the even neighbour.
        if (zone == 11 && frmKordavin::estCharge()) frmKordavin::instance()->sldSizeWarning->setValue(int(std::nearbyint(choisie)));
    } else {
        QList<QColor> gris;
        // Offers 16 greys in steps of 15, from 15 for k = 0 to 240 for k = 15, so neither pure
        // black nor pure white is among them.
        for (int k = 0; k < 16; ++k) gris << QColor(15 * (k + 1), 15 * (k + 1), 15 * (k + 1));
        // The stored text becomes a number, then a Qt colour for the dialog; CouleurVB makes the
        // way back before saving.
        QColor couleur = CouleurQt(int(CLng(Val(Police_Couleur[n]))));
        if (!Dialogues().choisirCouleur(couleur, gris)) return;
        const int vb = CouleurVB(couleur);
        Retenir_Defaut_Demarrage({{section, PoliceCouleur, QString::number(vb)}});
        shpFontColor[n]->setFillColor(vb);
        Police_Couleur[n] = QString::number(vb);
    }
    dessinerExemple();
    RafraichirEtiquette();
}

// The defaults are restored first, since the hatching, the sample and the label are then redrawn
// from the shared values.
void frmPref::cmdFontDefaut_Click() {
    Reset_Polices();
    peindreNuances();
    dessinerExemple();
    RafraichirEtiquette();
}

void frmPref::peindreNuances() {
    for (size_t n = 0; n < 12; ++n) shpFontColor[n]->setFillColor(int(CLng(Val(Police_Couleur[n]))));
}

// Draws the sample and sets the place of each zone on it. Called again after each font or colour
// change, because a larger font moves the texts and their clickable zones must follow.
void frmPref::dessinerExemple() {
    const QSize taille = picExemple->size();
    // At 15 twips a pixel the picture is 337 pixels wide for about 89.16 mm, or 3.78 pixels a
    // millimetre; the image is given the matching 3780 dots a metre.
    const double pixelsParMm = taille.width() / kLargeurExemple;
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(pixelsParMm * 1000));
    image.setDotsPerMeterY(qRound(pixelsParMm * 1000));
    image.fill(Qt::white);
    DonneesEtiquette d = exemple();
    ResultatDessin r;
    {
        // The inner block ends the surface before the image is turned into a pixmap.
        SurfaceMm s(&image);
        s.ScaleWidth = kLargeurExemple;
        s.ScaleHeight = kHauteurExemple;
        Dessiner_Etiquette(s, d, r);
    }
    picExemple->setPixmap(QPixmap::fromImage(image));

    // Where each zone's text fell: the same drawing again, recorded, each zone in a colour of
    // its own.
    DonneesEtiquette marque = exemple();
    // The colour serves as a tag: zone 0 draws in colour 1, zone 11 in colour 12. These values are
    // only recorded, and the visible sample above keeps its real colours.
    for (int n = 0; n < 12; ++n) marque.styles[size_t(n)].couleur = n + 1;
    ResultatDessin r2;
    // No image is behind this surface; with recording on, it keeps a trace of each drawing step
    // and its rectangle.
    SurfaceMm trace(nullptr);
    trace.ScaleWidth = kLargeurExemple;
    trace.ScaleHeight = kHauteurExemple;
    trace.setEnregistrement(true);
    Dessiner_Etiquette(trace, marque, r2);
    const auto enPixels = [pixelsParMm](const QRectF& mm) {
        // toAlignedRect rounds outwards to whole pixels, so no edge of a text falls outside its
        // zone.
        return QRectF(mm.x() * pixelsParMm, mm.y() * pixelsParMm, mm.width() * pixelsParMm, mm.height() * pixelsParMm).toAlignedRect();
    };
    std::array<QRectF, 12> vus{};
    // Emptied first, as the rectangles of an earlier drawing would otherwise pile up.
    for (auto& t : textes_) t.clear();
    for (const TraceSurface& t : trace.traces()) {
        // Blank texts are skipped: they would stretch a zone over a place where nothing is seen.
        if (t.genre != TraceSurface::Texte || t.texte.trimmed().isEmpty()) continue;
        // The signal word keeps its own red or black whatever its zone's colour: it is known by
        // its text.
        const bool mention = !marque.mention.isEmpty() && t.texte.startsWith(marque.mention);
        // The tag minus 1 gives the zone. A text without a valid tag is zone 11 if it starts with
        // the signal word, and is ignored otherwise.
        const int n = t.couleur >= 1 && t.couleur <= 12 ? t.couleur - 1 : mention ? 11 : -1;
        if (n < 0) continue;
        QRectF& z = vus[size_t(n)];
        // The first text sets the rectangle and later ones widen it, so a zone of several lines
        // becomes one area around them all.
        z = z.isNull() ? t.rect : z.united(t.rect);
        textes_[size_t(n)].push_back(enPixels(t.rect));
    }
    for (size_t n = 0; n < 12; ++n) {
        QRect z;
        if (!vus[n].isNull()) {
            z = enPixels(vus[n]);
        } else {
            const auto& p = kZonesParDefaut[n];
            // A zone without a recorded text takes its place from the table, so it can still be
            // clicked. Row 0 gives 1320 / 15 = 88 pixels from the left, 165 wide and 21 high.
            z = QRect(int(TwipsEnPixels(p[0])), int(TwipsEnPixels(p[1])), int(TwipsEnPixels(p[2])), int(TwipsEnPixels(p[3])));
        }
        // Cut to the picture, so that no zone reaches beyond the sample.
        z = z.intersected(QRect(QPoint(0, 0), taille));
        zones_[n] = z;
        shpFontColor[n]->setGeometry(z);
        imgFontETQ[n]->setGeometry(z);
    }
}
