// The transport table windows: layout, opening and closing, sorting and copying, entry
// fields and their rules, row buttons, save, delete, global replace.
#include "transport/frmTransport.h"

#include "platform/memoire.h"
#include "transport/modTransport.h"

#include "document/Outils_Grille.h"
#include "document/Outils_Texte.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/GrilleTable.h"
#include "platform/Parallele.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/Scroll_molette.h"
#include "substances/TableSubstances.h"   // NomEnDouble

#include <QAction>
#include <new>
#include <numeric>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

frmTransport* g_ouvertes[3] = {nullptr, nullptr, nullptr};

const QString kTitreEnregistrement = QStringLiteral("Kordavin - Enregistrement");

QIcon icone(const QString& nom) { return QIcon(Chemin_Programme() + QStringLiteral("icons/") + nom + QStringLiteral(".png")); }


QProgressBar* barrePrincipale() { return frmKordavin::estCharge() ? frmKordavin::instance()->pgbKordavin : nullptr; }

QAction* entreeMenu(ModeTransport mode) {
    if (!frmKordavin::estCharge()) return nullptr;
    frmKordavin* k = frmKordavin::instance();
    return mode == ModeTransport::Route ? k->Mnu_ADR : mode == ModeTransport::Mer ? k->Mnu_IMDG : k->Mnu_IATA;
}

// Progress on the main window's bar, the pending events other than user input processed.
void avancer(int valeur, int maximum) {
    if (QProgressBar* b = barrePrincipale()) {
        b->setMinimum(0);
        b->setMaximum(std::max(1, maximum));
        b->setValue(std::clamp(valeur, 0, std::max(1, maximum)));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void remettreBarre() {
    if (QProgressBar* b = barrePrincipale()) b->setValue(0);
}

QString sansAlignement(const QString& entete) {
    return entete.startsWith(u'<') || entete.startsWith(u'^') ? entete.mid(1) : entete;
}

// The length rule of the packing group as the user types it.
QString groupeTape(const QString& texte) {
    switch (Trim(texte).size()) {
    case 1: return QStringLiteral("I");
    case 2: return QStringLiteral("II");
    case 3: return QStringLiteral("III");
    default: return QString();
    }
}

}  // namespace

// ---------------------------------------------------------------- construction

frmTransport::frmTransport(ModeTransport mode, QWidget* parent)
    : FenetreAnnexe(Description_Table(mode).rubriqueAide, parent ? parent : (frmKordavin::estCharge() ? frmKordavin::instance() : nullptr)),
      mode_(mode) {
    const auto& d = table();
    setObjectName(QStringLiteral("frm") + d.prefixe);
    setWindowTitle(d.titreFenetre);
    setWindowIcon(QIcon(Chemin_Programme() + QStringLiteral("icons/x-office-spreadsheet.png")));
    setModal(true);
    construire();
    // Enter in a field must not erase the fields, delete the entry or run the global replace.
    Sans_Bouton_Par_Defaut(*this);
    brancher();
    Form_Load();
}

frmTransport::~frmTransport() { Form_Unload(); }

frmTransport* frmTransport::ouverte(ModeTransport mode) { return g_ouvertes[int(mode)]; }

frmADR::frmADR(QWidget* parent) : frmTransport(ModeTransport::Route, parent) {}
frmIMDG::frmIMDG(QWidget* parent) : frmTransport(ModeTransport::Mer, parent) {}
frmIATA::frmIATA(QWidget* parent) : frmTransport(ModeTransport::Air, parent) {}

void frmTransport::construire() {
    const auto& d = table();
    resize(TwipsEnPixelsArrondis(d.largeurTwips), TwipsEnPixelsArrondis(d.hauteurTwips));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);

    // Top line: logo, sort list, count.
    auto* haut = new QHBoxLayout;
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(windowIcon().pixmap(TwipsEnPixelsArrondis(480), TwipsEnPixelsArrondis(480)));
    lblColSort = new QLabel(QStringLiteral("Colonne à trier :"), this);
    cboColSort = new QComboBox(this);
    cboColSort->setObjectName(QStringLiteral("cboColSort"));
    lbTotalData = new QLabel(QStringLiteral("Total des entrées :"), this);
    lbTotalData->setObjectName(QStringLiteral("lbTotalData"));
    // The band of a word about a box of the window lies in the line's free middle: the
    // window, as tall as a 768-pixel screen allows (the air table's), has no height to spare
    // for a strip at its bottom.
    auto* lieuAvis = new QWidget(this);
    lieuAvis->setObjectName(QStringLiteral("lieuAvis"));
    Lieu_Des_Avis(lieuAvis);
    haut->addWidget(imgLogo);
    haut->addWidget(lblColSort);
    haut->addWidget(cboColSort);
    haut->addWidget(lieuAvis, 1);
    haut->addWidget(lbTotalData);
    principal->addLayout(haut);

    // Grid, and the global-replace frame at its right.
    auto* milieu = new QHBoxLayout;
    fgd = new GrilleTable(this);
    fgd->setObjectName(QStringLiteral("fgd") + d.prefixe);
    fgd->setMinimumWidth(TwipsEnPixelsArrondis(120));
    fgd->setCols(kColonnesTransport);
    fgd->setFixedRows(1);
    fgd->setRows(1);
    cmdCopy = new QToolButton(fgd);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setIcon(icone(QStringLiteral("edit-copy")));
    cmdCopy->setFixedSize(TwipsEnPixelsArrondis(375), TwipsEnPixelsArrondis(315));
    cmdCopy->setToolTip(QStringLiteral("Copier dans le presse-papiers les données sélectionnées"));
    milieu->addWidget(fgd, 1);

    fraRempl = new QGroupBox(QStringLiteral("Traitement global des données : "), this);
    fraRempl->setObjectName(QStringLiteral("fra") + d.prefixe + QStringLiteral("Rempl"));
    fraRempl->setFixedWidth(TwipsEnPixelsArrondis(4335));
    auto* r = new QVBoxLayout(fraRempl);
    r->setSpacing(2);
    // The short captions beside their boxes, the long ones above: the frame stays as tall as
    // the grid beside it.
    auto* action = new QGridLayout;
    action->addWidget(new QLabel(QStringLiteral("Action à entreprendre :"), fraRempl), 0, 0);
    cboActionRempl = new QComboBox(fraRempl);
    cboActionRempl->setObjectName(QStringLiteral("cboActionRempl"));
    cboActionRempl->setEditable(true);
    cboActionRempl->addItems({QStringLiteral("Ajouter"), QStringLiteral("Remplacer"), QStringLiteral("Supprimer")});
    action->addWidget(cboActionRempl, 0, 1);
    action->addWidget(new QLabel(QStringLiteral("dans la colonne :"), fraRempl), 1, 0);
    for (int i = 0; i < 2; ++i) {
        cboColRempl.push_back(new QComboBox(fraRempl));
        cboColRempl.back()->setObjectName(QStringLiteral("cboColRempl(%1)").arg(i));
    }
    action->addWidget(cboColRempl[0], 1, 1);
    action->setColumnStretch(1, 1);
    r->addLayout(action);
    auto* codes = new QGridLayout;
    lblOldCode = new QLabel(QStringLiteral("ancien code :"), fraRempl);
    txtOldCode = new QLineEdit(fraRempl);
    txtOldCode->setObjectName(QStringLiteral("txtOldCode"));
    lblNewCode = new QLabel(QStringLiteral("nouveau code :"), fraRempl);
    txtNewCode = new QLineEdit(fraRempl);
    txtNewCode->setObjectName(QStringLiteral("txtNewCode"));
    codes->addWidget(lblOldCode, 0, 0);
    codes->addWidget(txtOldCode, 0, 1);
    codes->addWidget(lblNewCode, 1, 0);
    codes->addWidget(txtNewCode, 1, 1);
    r->addLayout(codes);
    auto* classe = new QHBoxLayout;
    chkClasse = new QCheckBox(QStringLiteral("pour les rubriques de la classe : "), fraRempl);
    chkClasse->setObjectName(QStringLiteral("chkClasse"));
    cboClasseRempl = new QComboBox(fraRempl);
    cboClasseRempl->setObjectName(QStringLiteral("cboClasseRempl"));
    classe->addWidget(chkClasse);
    classe->addWidget(cboClasseRempl, 1);
    r->addLayout(classe);
    chkGEValid = new QCheckBox(QStringLiteral("pour le groupe d'emballage : "), fraRempl);
    chkGEValid->setObjectName(QStringLiteral("chkGEValid"));
    r->addWidget(chkGEValid);
    auto* groupe = new QHBoxLayout;
    groupe->addSpacing(20);
    const char* const romains[3] = {"I", "II", "III"};
    QFont times(QStringLiteral("Times New Roman"));
    times.setPointSizeF(8.25);
    for (int i = 0; i < 3; ++i) {
        chkGE.push_back(new QCheckBox(QString::fromLatin1(romains[i]), fraRempl));
        chkGE.back()->setObjectName(QStringLiteral("chkGE(%1)").arg(i));
        chkGE.back()->setFont(times);
        chkGE.back()->setEnabled(false);
        groupe->addWidget(chkGE.back());
    }
    groupe->addStretch(1);
    r->addLayout(groupe);
    auto* condition = new QHBoxLayout;
    condition->addWidget(new QLabel(QStringLiteral("pour lesquelles : "), fraRempl));
    txtConditionRempl = new QLineEdit(fraRempl);
    txtConditionRempl->setObjectName(QStringLiteral("txtConditionRempl"));
    condition->addWidget(txtConditionRempl, 1);
    r->addLayout(condition);
    r->addWidget(new QLabel(QStringLiteral("est (sont) attribué(s) dans la colonne n° :"), fraRempl));
    r->addWidget(cboColRempl[1]);
    const char* const onu[2] = {"pour les Nos ONU suivants : ", "à l'exception des Nos ONU suivants :"};
    for (int i = 0; i < 2; ++i) {
        r->addWidget(new QLabel(QString::fromUtf8(onu[i]), fraRempl));
        auto* ligne = new QHBoxLayout;
        txtONU.push_back(new QLineEdit(fraRempl));
        txtONU.back()->setObjectName(QStringLiteral("txtONU(%1)").arg(i));
        cmdErase.push_back(new QToolButton(fraRempl));
        cmdErase.back()->setObjectName(QStringLiteral("cmdErase(%1)").arg(i));
        cmdErase.back()->setIcon(icone(QStringLiteral("edit-undo")));
        ligne->addWidget(txtONU.back(), 1);
        ligne->addWidget(cmdErase.back());
        r->addLayout(ligne);
    }
    r->addStretch(1);
    auto* boutons = new QHBoxLayout;
    cmdRempl = new QPushButton(QStringLiteral("AJOUTER"), fraRempl);
    cmdRempl->setObjectName(QStringLiteral("cmd") + d.prefixe + QStringLiteral("Rempl"));
    cmdEraseRempl = new QPushButton(QStringLiteral("Effacer"), fraRempl);
    cmdEraseRempl->setObjectName(QStringLiteral("cmdEraseRempl"));
    boutons->addWidget(cmdRempl);
    boutons->addWidget(cmdEraseRempl);
    r->addLayout(boutons);
    milieu->addWidget(fraRempl);
    principal->addLayout(milieu, 1);

    // Edit frame: the fourteen fields and the buttons.
    fra = new QGroupBox(d.titreCadre, this);
    fra->setObjectName(QStringLiteral("fra") + d.prefixe);
    auto* f = new QHBoxLayout(fra);
    auto* champs = new QVBoxLayout;
    for (int i = 0; i < kChampsTransport; ++i) {
        lbl.push_back(new QLabel(d.libelles[size_t(i)], fra));
        lbl.back()->setObjectName(QStringLiteral("lbl%1(%2)").arg(d.prefixe).arg(i));
        QWidget* w;
        if (i == 1) {
            auto* p = new QPlainTextEdit(fra);
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            p->setTabChangesFocus(true);
            p->setFixedHeight(fontMetrics().height() * 2 + 12);
            w = p;
        } else {
            w = new QLineEdit(fra);
        }
        w->setObjectName(QStringLiteral("txt%1(%2)").arg(d.prefixe).arg(i));
        txt.push_back(w);
    }
    auto* premiere = new QHBoxLayout;
    premiere->addWidget(lbl[0]);
    txt[0]->setFixedWidth(TwipsEnPixelsArrondis(900));
    premiere->addWidget(txt[0]);
    premiere->addWidget(lbl[1]);
    premiere->addWidget(txt[1], 1);
    champs->addLayout(premiere);
    // The lines of their own, one under the other, then the groups side by side; a group held
    // by another's frame stands at the left inside that frame.
    auto* groupes = new QHBoxLayout;
    std::vector<QWidget*> boites(d.groupes.size(), nullptr);
    std::vector<QHBoxLayout*> dedans(d.groupes.size(), nullptr);
    for (size_t k = 0; k < d.groupes.size(); ++k) {
        const GroupeChamps& g = d.groupes[k];
        for (int i : g.champs) txt[size_t(i)]->setMinimumWidth(TwipsEnPixelsArrondis(1200));
        if (g.ligne) {
            auto* ligne = new QHBoxLayout;
            for (int i : g.champs) {
                ligne->addWidget(lbl[size_t(i)]);
                ligne->addWidget(txt[size_t(i)], 1);
            }
            champs->addLayout(ligne);
            continue;
        }
        QWidget* boite = g.titre.isEmpty() ? new QWidget(fra) : new QGroupBox(g.titre, fra);
        boites[k] = boite;
        auto* cote = new QHBoxLayout(boite);
        dedans[k] = cote;
        auto* fl = new QFormLayout;
        fl->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        fl->setVerticalSpacing(2);
        // Labels above their boxes inside the frames, beside them elsewhere.
        if (g.titre.isEmpty())
            cote->setContentsMargins(0, 0, 0, 0);
        else
            fl->setRowWrapPolicy(QFormLayout::WrapAllRows);
        for (int i : g.champs) fl->addRow(lbl[size_t(i)], txt[size_t(i)]);
        cote->addLayout(fl, 1);
    }
    for (size_t k = 0; k < d.groupes.size(); ++k) {
        if (!boites[k]) continue;
        const int hote = d.groupes[k].dans;
        if (hote >= 0 && size_t(hote) < d.groupes.size() && dedans[size_t(hote)])
            dedans[size_t(hote)]->insertWidget(0, boites[k]);
        else
            groupes->addWidget(boites[k]);
    }
    champs->addLayout(groupes);
    f->addLayout(champs, 1);
    auto* actions = new QGridLayout;
    cmdRowUp = new QToolButton(fra);
    cmdRowUp->setObjectName(QStringLiteral("cmdRowUp"));
    cmdRowUp->setArrowType(Qt::UpArrow);
    cmdRowUp->setToolTip(QStringLiteral("Ligne précédente"));
    cmdRowDown = new QToolButton(fra);
    cmdRowDown->setObjectName(QStringLiteral("cmdRowDown"));
    cmdRowDown->setArrowType(Qt::DownArrow);
    cmdRowDown->setToolTip(QStringLiteral("Ligne suivante"));
    cmdOK = new QPushButton(icone(QStringLiteral("document-save")), QStringLiteral("Enregistrer"), fra);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Enregistrer la substance dans la base de données"));
    cmdRAZ = new QPushButton(icone(QStringLiteral("edit-undo")), QStringLiteral("Effacer"), fra);
    cmdRAZ->setObjectName(QStringLiteral("cmdRAZ"));
    cmdRAZ->setToolTip(QStringLiteral("Effacer les champs ci-contre"));
    cmdKill = new QPushButton(icone(QStringLiteral("edit-delete")), QStringLiteral("Supprimer"), fra);
    cmdKill->setObjectName(QStringLiteral("cmdKill"));
    cmdKill->setToolTip(QStringLiteral("Supprimer la substance de la base de données"));
    actions->addWidget(cmdRowUp, 0, 0);
    actions->addWidget(cmdRowDown, 0, 1);
    actions->addWidget(cmdOK, 1, 0, 1, 2);
    actions->addWidget(cmdRAZ, 2, 0, 1, 2);
    actions->addWidget(cmdKill, 3, 0, 1, 2);
    actions->setRowStretch(4, 1);
    f->addLayout(actions);
    principal->addWidget(fra);
}

void frmTransport::brancher() {
    connect(fgd, &GrilleTable::Click, this, &frmTransport::fgd_Click);
    connect(fgd, &GrilleTable::DblClick, this, &frmTransport::fgd_DblClick);
    connect(cboColSort, &QComboBox::currentIndexChanged, this, &frmTransport::cboColSort_Click);
    connect(cmdCopy, &QToolButton::clicked, this, &frmTransport::cmdCopy_Click);
    for (int i = 0; i < kChampsTransport; ++i) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(txt[size_t(i)]))
            connect(p, &QPlainTextEdit::textChanged, this, [this, i] { txt_Change(i); });
        else
            connect(static_cast<QLineEdit*>(txt[size_t(i)]), &QLineEdit::textChanged, this, [this, i] { txt_Change(i); });
        txt[size_t(i)]->installEventFilter(this);
    }
    // The packing group is written in Roman numerals as it is typed (the texts set by the
    // program are kept as they are).
    auto* groupe = static_cast<QLineEdit*>(txt[4]);
    connect(groupe, &QLineEdit::textEdited, this, [groupe](const QString& t) {
        const QString g = groupeTape(t);
        if (g != t) groupe->setText(g);
    });
    connect(cmdRAZ, &QPushButton::clicked, this, &frmTransport::cmdRAZ_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransport::cmdOK_Click);
    connect(cmdKill, &QPushButton::clicked, this, &frmTransport::cmdKill_Click);
    connect(cmdRowUp, &QToolButton::clicked, this, &frmTransport::cmdRowUp_Click);
    connect(cmdRowDown, &QToolButton::clicked, this, &frmTransport::cmdRowDown_Click);
    for (int k = 0; k < 2; ++k) connect(cmdErase[size_t(k)], &QToolButton::clicked, this, [this, k] { cmdErase_Click(k); });
    connect(cboActionRempl, &QComboBox::currentIndexChanged, this, &frmTransport::cboActionRempl_Click);
    connect(chkClasse, &QCheckBox::clicked, this, &frmTransport::chkClasse_Click);
    connect(chkGEValid, &QCheckBox::clicked, this, &frmTransport::chkGEValid_Click);
    connect(cmdRempl, &QPushButton::clicked, this, &frmTransport::cmdRempl_Click);
    connect(cmdEraseRempl, &QPushButton::clicked, this, &frmTransport::cmdEraseRempl_Click);
    fgd->installEventFilter(this);
}

// ---------------------------------------------------------------- opening and closing

void frmTransport::Form_Load() {
    const auto& d = table();
    try {
        Activer_Molette(this, fgd);
        ouvert_ = true;
        g_ouvertes[int(mode_)] = this;
        Ligne_Erreur = 302;
        if (QAction* m = entreeMenu(mode_)) m->setChecked(true);
        Sablier sablier;
        Ligne_Erreur = 305;
        fgd->setCols(kColonnesTransport);
        {
            const QSignalBlocker b1(cboColSort), b2(cboColRempl[0]), b3(cboColRempl[1]), b4(cboClasseRempl);
            for (int i = 0; i < kChampsTransport; ++i) {
                cboColSort->addItem(d.codes[size_t(i)]);
                cboColRempl[1]->addItem(d.codes[size_t(i)], i);
                // The UN number has no key of its own: it is no target of the replace.
                if (i > 0) cboColRempl[0]->addItem(d.codes[size_t(i)], i);
            }
            cboColSort->setCurrentIndex(0);
            cboColRempl[0]->setCurrentIndex(d.colonneRemplacement - 1);
            cboColRempl[1]->setCurrentIndex(d.colonneRemplacement);
            cboClasseRempl->addItems(d.classes);
            cboClasseRempl->setCurrentIndex(0);
            cboClasseRempl->setEnabled(false);
        }
        cboActionRempl->setCurrentIndex(0);
        cboActionRempl_Click();
        Ligne_Erreur = 308;
        Charger();
        Ligne_Erreur = 310;
    } catch (const std::exception& e) {
        Charge_Reussi = false;
        Form_Unload();
        MsgBox(Message_Erreur_Chargement(e, mode_, Ligne_Erreur), vbCritical, QStringLiteral("Erreur"));
    }
}

QString frmTransport::Message_Erreur_Chargement(const std::exception& e, ModeTransport mode, int ligne) {
    const ErreurRapportee erreur = Erreur_Rapportee(e);
    return QStringLiteral("Erreur n°%1 dans module frm%2_Load à la ligne %3\r\nErreur : %4")
        .arg(erreur.numero)
        .arg(Description_Table(mode).prefixe)
        .arg(ligne)
        .arg(erreur.description);
}

void frmTransport::Form_Unload() {
    if (!ouvert_) return;
    ouvert_ = false;
    Desactiver_Molette();
    if (g_ouvertes[int(mode_)] == this) g_ouvertes[int(mode_)] = nullptr;
    if (QAction* m = entreeMenu(mode_)) m->setChecked(false);
}

void frmTransport::done(int resultat) {
    Form_Unload();
    FenetreAnnexe::done(resultat);
}

void frmTransport::closeEvent(QCloseEvent* e) {
    Form_Unload();
    FenetreAnnexe::closeEvent(e);
}

void frmTransport::Charger() {
    // The file, its text and the old rows freed, given back to the system.
    const MemoireRendueEnFin rendue;
    const auto& d = table();
    Sablier sablier;
    // The table read before the grid's rows are dropped: the rows of the grid are freed (on a
    // worker thread) while the new ones are sorted, not while they are read.
    // The sort keys (the hidden last column) made by the reading's threads, each row once it is
    // read: the sort after the grid's fill finds them in place, instead of making them again
    // and writing them one by one.
    const int k = itemTri();
    QString nomsDoubles;
    LectureTransport l = Lire_Table_Transport(mode_, cheminTable(), [](int fait, int total) { avancer(fait, total); }, false,
                                              [&](QString* rangee) {
        rangee[kColonnesTransport - 1] = Cle_Tri_Transport(mode_, k, VueLigneTransport(rangee, size_t(kColonnesTransport)));
    });
    fgd->setRedraw(false);
    // The rows dropped first: the cells emptied are then only the titles.
    fgd->setRows(1);
    fgd->Clear();
    for (int c = 0; c < kColonnesTransport; ++c) {
        fgd->setTextMatrix(0, c, sansAlignement(d.entetes[size_t(c)]));
        fgd->setColWidth(c, d.largeurs[size_t(c)]);
        fgd->setColAlignment(c, c == 1 ? 1 : 4);
    }
    fgd->setBackColorFixed(QColor(0, 255, 255));
    if (l.numeroErreur != 0) {
        fgd->setRedraw(true);
        remettreBarre();
        MsgBox(QStringLiteral("Erreur lors de la lecture du fichier %1.\r\nCode : %2. Description : %3")
                   .arg(d.fichier)
                   .arg(l.numeroErreur)
                   .arg(l.texteErreur));
        return;
    }
    abimees_.clear();
    doubles_.clear();
    std::vector<int> rangees{l.rangeeCoupee, l.rangeeDerniere};
    for (const DegatTransport& g : l.degats) rangees.push_back(g.rangee);
    QHash<int, Abimee> abimees;   // by row of the reading
    for (const int r : rangees) {
        if (r < 0 || abimees.contains(r) || !l.celluleAbimee(size_t(r), -1)) continue;
        Abimee& a = abimees[r];
        for (int c = 1; c < kChampsTransport; ++c)
            if (l.celluleAbimee(size_t(r), c)) a.colonnes.insert(c);
    }
    // The damaged lines a save of the row replaces: those taken for a key, and those of no
    // known key (column 0), which leave no value of the entry sure while they stand.
    // A key's later lines, where it stands twice, go too: the first takes the value.
    for (const DegatTransport& g : l.degats)
        if ((g.sorte == DegatTransport::Sorte::ValeurVidee || g.sorte == DegatTransport::Sorte::LigneIgnoree ||
             g.sorte == DegatTransport::Sorte::CleDouble) &&
            g.rangee >= 0 && abimees.contains(g.rangee))
            abimees[g.rangee].lignes.emplace_back(Cle_Ligne_Abimee(g), g.decalage);
    fgd->Remplir(std::move(l.cellules), kColonnesTransport);
    // (The rows in file order until the sort.)
    for (auto it = abimees.begin(); it != abimees.end(); ++it) abimees_.insert(fgd->IdLigne(it.key() + 1), std::move(it.value()));
    entetesAutres_.clear();
    for (const int r : l.entetesAutres) entetesAutres_.insert(fgd->IdLigne(r + 1));
    entetes_.clear();
    for (const auto& [r, nom] : l.entetesEcrits) entetes_.insert(fgd->IdLigne(r + 1), nom);
    jointes_.clear();
    for (const DegatTransport& g : l.degats)
        if (g.sorte == DegatTransport::Sorte::EnteteJoint && g.rangee >= 0 && g.colonne >= 1) jointes_.insert(fgd->IdLigne(g.rangee + 1));
    // Names borne by more than one entry (their headers): told, and each row kept to its own
    // entry.
    {
        const std::vector<std::vector<int>> groupes = Noms_En_Double_Transport(l.hachesNoms);
        // Told by the file's own headers, as written (a header may bear another name than the
        // row's values make, and one name may be spelled otherwise in letter case): the
        // reading above keeps no header, so the file is read again for them, which happens
        // only when a name stands twice. Should the file have changed in between, the names
        // the rows' values make stand in.
        LectureTransport entetes;
        if (!groupes.empty()) entetes = Lire_Table_Transport(mode_, cheminTable());
        const bool memeFichier = entetes.hachesNoms == l.hachesNoms && entetes.sections.size() == l.hachesNoms.size();
        std::vector<NomEnDouble> doubles;
        for (const std::vector<int>& rangees : groupes) {
            std::vector<int>& ids = doubles_[l.hachesNoms[size_t(rangees.front())]];
            for (const int r : rangees) ids.push_back(fgd->IdLigne(r + 1));
            QStringList ecrits;
            if (memeFichier)
                for (const int r : rangees)
                    if (const QString e = u'[' + entetes.sections[size_t(r)] + u']'; !ecrits.contains(e)) ecrits << e;
            doubles.push_back({memeFichier ? ecrits.join(QStringLiteral(", ")) : Nom_Section_Transport(mode_, fgd->Ligne(rangees.front() + 1)),
                               int(rangees.size())});
        }
        nomsDoubles = Message_Noms_En_Double_Transport(mode_, doubles);
    }
    trier(true);
    fgd->setRedraw(true);
    remettreBarre();
    Ajuster_Colonnes(fgd, 0, kChampsTransport - 1);
    fgd->setColWidth(kColonnesTransport - 1, 0);
    Afficher_Total();
    if (!nomsDoubles.isEmpty()) MsgBox(nomsDoubles, vbExclamation, QStringLiteral("Kordavin"));
    Signaler_Degats_Transport(mode_, Message_Degats_Transport(mode_, l), this);
}

void frmTransport::Afficher_Total() {
    lbTotalData->setText(QStringLiteral("Total des entrées : ") + QString::number(std::max(0, fgd->Rows() - 1)));
}

// ---------------------------------------------------------------- sorting and copying

int frmTransport::itemTri() const { return std::clamp(cboColSort->currentIndex(), 0, kChampsTransport - 1); }

void frmTransport::Trier() { trier(false); }

void frmTransport::trier(bool clesEnPlace) {
    const int k = itemTri();
    const int n = fgd->Rows() - 1;
    if (n <= 0) return;
    const bool redessiner = fgd->Redraw();
    fgd->setRedraw(false);
    if (!clesEnPlace) {
        // The keys of a long table made in parts side by side (each only reads the grid), then
        // written here where they changed.
        std::vector<QString> cles(static_cast<size_t>(n));
        En_Parallele_Tranches(n, 4096, [&](qsizetype de, qsizetype a) {
            for (qsizetype i = de; i < a; ++i) cles[size_t(i)] = Cle_Tri_Transport(mode_, k, fgd->Ligne(int(i) + 1));
        });
        for (int r = 1; r <= n; ++r)
            if (cles[size_t(r - 1)] != fgd->Ligne(r)[kColonnesTransport - 1])
                fgd->setTextMatrix(r, kColonnesTransport - 1, std::move(cles[size_t(r - 1)]));
    }
    const std::vector<int> ordre =
        Ordre_Tri_Transport(mode_, k, n, [this](int i) { return fgd->Ligne(i + 1); });
    // The entry of the record shown and the highlighted entry keep their rows through the
    // move: the highlighted row stays the record shown, and "Supprimer" and the row buttons
    // work on the entry the user sees highlighted.
    const int courante = fgd->Row(), colonne = fgd->Col(), colonneSel = fgd->ColSel();
    int nouvelleChargee = ligneChargee_, nouvelleCourante = -1;
    for (int i = 0; i < n; ++i) {
        const int avant = ordre[size_t(i)] + 1;
        if (avant == ligneChargee_) nouvelleChargee = i + 1;
        if (avant == courante) nouvelleCourante = i + 1;
    }
    ligneChargee_ = nouvelleChargee;
    fgd->Reordonner(ordre);
    if (nouvelleCourante >= 1 && nouvelleCourante != courante) {
        fgd->setRow(nouvelleCourante);
        fgd->setCol(colonne);
        fgd->setColSel(colonneSel);
        fgd->scrollTo(fgd->model()->index(nouvelleCourante - fgd->FixedRows(), colonne));
    }
    fgd->setRedraw(redessiner);
    versionTriee_ = fgd->Version();
    itemTrie_ = k;
}

void frmTransport::cboColSort_Click() {
    if (cboColSort->currentIndex() < 0) return;
    Sablier sablier;
    Trier();
}

void frmTransport::cmdCopy_Click() { Copier_Grille(fgd, 2); }

// ---------------------------------------------------------------- fields

QString frmTransport::Texte(int i) const {
    if (auto* p = qobject_cast<QPlainTextEdit*>(txt[size_t(i)])) return Texte_Boite(*p);
    return static_cast<QLineEdit*>(txt[size_t(i)])->text();
}

void frmTransport::setTexte(int i, const QString& texte) {
    if (Texte(i) == texte) return;
    if (auto* p = qobject_cast<QPlainTextEdit*>(txt[size_t(i)]))
        p->setPlainText(texte);
    else
        static_cast<QLineEdit*>(txt[size_t(i)])->setText(texte);
}

std::vector<QString> frmTransport::Champs() const {
    std::vector<QString> c;
    for (int i = 0; i < kChampsTransport; ++i) c.push_back(Texte(i));
    return c;
}

bool frmTransport::Modifie(int i) const { return Texte(i) != Anciennes_Valeurs[size_t(i)]; }

bool frmTransport::Modifie() const {
    for (int i = 0; i < kChampsTransport; ++i)
        if (Modifie(i)) return true;
    return false;
}

void frmTransport::colorer(int i) {
    // Red: changed since loaded; also a packing group that is none of "", I, II, III.
    const bool rouge = Modifie(i) || (i == 4 && Chiffre_Groupe(Texte(4)) == 4);
    rouge_[size_t(i)] = rouge;
    QPalette p = txt[size_t(i)]->palette();
    p.setColor(QPalette::Text, rouge ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txt[size_t(i)]->setPalette(p);
}

void frmTransport::txt_Change(int i) {
    if (!regles_) return;
    if (i == 1) {
        auto* p = static_cast<QPlainTextEdit*>(txt[1]);
        const QString t = Texte_Boite(*p);
        if (t.contains(u'[') || t.contains(u']')) {
            const int position = p->textCursor().position();
            QString u = t;
            Crochets_Parentheses(u);
            p->setPlainText(u);  // raises this rule again, which finds nothing more to change
            QTextCursor c = p->textCursor();
            c.setPosition(std::min(position, int(u.size())));
            p->setTextCursor(c);
            return;
        }
    }
    colorer(i);
}

void frmTransport::Charger_Ligne(int r) {
    if (r < 1 || r >= fgd->Rows()) return;
    regles_ = false;
    for (int i = 0; i < kChampsTransport; ++i) {
        QString t = Trim(fgd->TextMatrix(r, i));
        if (i == 1) Crochets_Parentheses(t);
        setTexte(i, t);
        Anciennes_Valeurs[size_t(i)] = Texte(i);
    }
    regles_ = true;
    for (int i = 0; i < kChampsTransport; ++i) colorer(i);
    ligneChargee_ = r;
}

void frmTransport::cmdRAZ_Click() {
    regles_ = false;
    for (int i = 0; i < kChampsTransport; ++i) {
        Anciennes_Valeurs[size_t(i)].clear();
        setTexte(i, QString());
    }
    regles_ = true;
    for (int i = 0; i < kChampsTransport; ++i) colorer(i);
    ligneChargee_ = -1;
}

void frmTransport::cmdErase_Click(int k) {
    txtONU[size_t(k)]->clear();
    txtONU[size_t(k)]->setFocus();
}

bool frmTransport::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // A field receiving the focus shows its whole text selected.
        if (auto* l = qobject_cast<QLineEdit*>(objet); l && std::find(txt.begin(), txt.end(), l) != txt.end())
            QTimer::singleShot(0, l, &QLineEdit::selectAll);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(objet))
            QTimer::singleShot(0, p, &QPlainTextEdit::selectAll);
    } else if (e->type() == QEvent::Resize && objet == fgd) {
        // The copy button in the grid's bottom right corner.
        cmdCopy->move(fgd->width() - cmdCopy->width(), fgd->height() - cmdCopy->height());
        cmdCopy->raise();
    }
    return FenetreAnnexe::eventFilter(objet, e);
}

// ---------------------------------------------------------------- grid and row buttons

int frmTransport::Ligne_De_Nom(const QString& nom) const {
    if (nom.isEmpty()) return -1;
    for (int r = 1; r < fgd->Rows(); ++r)
        if (Nom_Section_Transport(mode_, fgd->Ligne(r)).compare(nom, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

void frmTransport::Selectionner_Ligne(int r) {
    if (r < 1 || r >= fgd->Rows()) return;
    fgd->setRow(r);
    fgd->setCol(0);
    fgd->setRowSel(r);
    fgd->setColSel(fgd->Cols() - 1);
    fgd->setTopRow(r);
}

bool frmTransport::Demander_Enregistrement() {
    if (!Modifie()) return true;
    const int reponse = MsgBox(QStringLiteral("Voulez-vous enregistrer vos modifications ?"), vbYesNoCancel | vbInformation,
                               kTitreEnregistrement);
    if (reponse == vbCancel) return false;
    if (reponse == vbNo) return true;
    // An entry is filed under its UN number: without one the save cannot be made, and the
    // user is told instead of the move being refused in silence. The fields stay as typed.
    if (Trim(Texte(0)).isEmpty()) {
        MsgBox(QStringLiteral("Le numéro ONU est nécessaire pour enregistrer l'entrée.") + QStringLiteral("\r\n") +
                   QStringLiteral("Saisissez-le, puis enregistrez, ou répondez Non pour abandonner les modifications."),
               vbExclamation, kTitreEnregistrement);
        txt[0]->setFocus();
        return false;
    }
    return Enregistrer();
}

void frmTransport::fgd_Click() {
    int cible = fgd->Row();
    if (Modifie()) {
        const QString nomCible = cible >= 1 && cible < fgd->Rows() ? Nom_Section_Transport(mode_, fgd->Ligne(cible)) : QString();
        if (!Demander_Enregistrement()) {
            // The changes stay in the fields, on the entry they belong to.
            if (ligneChargee_ >= 1) Selectionner_Ligne(ligneChargee_);
            return;
        }
        cible = Ligne_De_Nom(nomCible);
        if (cible >= 1) Selectionner_Ligne(cible);
    }
    if (cible < 1 || cible >= fgd->Rows()) return;
    Charger_Ligne(cible);
    if (mode_ == ModeTransport::Air) txt[0]->setFocus();
}

void frmTransport::fgd_DblClick() {
    if (fgd->MouseRow() != 0) return;
    const int c = fgd->MouseCol();
    if (c >= 0 && c < kChampsTransport) Ajuster_Colonnes(fgd, c, c);
}

void frmTransport::Deplacer(int pas) {
    if (!Demander_Enregistrement()) return;
    if (fgd->Rows() <= 1) return;
    const int r = std::clamp(fgd->Row() + pas, 1, fgd->Rows() - 1);
    Selectionner_Ligne(r);
    Charger_Ligne(r);
}

void frmTransport::cmdRowDown_Click() { Deplacer(1); }
void frmTransport::cmdRowUp_Click() { Deplacer(-1); }

// ---------------------------------------------------------------- saving

bool frmTransport::Enregistrer() {
    const auto& d = table();
    // An entry is filed under its UN number: without one nothing is saved, and the user is told.
    if (Trim(Texte(0)).isEmpty()) {
        MsgBox(QStringLiteral("Le numéro ONU est nécessaire pour enregistrer l'entrée."), vbExclamation, kTitreEnregistrement);
        txt[0]->setFocus();
        return false;
    }
    if (Trim(Valeur_Transport(Texte(1))).isEmpty()) {
        MsgBox(d.messageDesignation, vbInformation);
        return false;
    }
    if (!Modifie()) return true;
    const std::vector<QString> champs = Champs();
    const std::vector<QString> anciens(Anciennes_Valeurs.begin(), Anciennes_Valeurs.end());
    const QString nom = Nom_Section_Transport(mode_, champs);
    const QString ancienNom = Nom_Section_Transport(mode_, anciens);
    const QString& R0 = Anciennes_Valeurs[0];
    const QString& R4 = Anciennes_Valeurs[4];

    // Values of the entry that were not read sure (damaged, or possibly cut), still as read:
    // saved, they would stand in the file as sound values. Said first.
    const int idChargee = ligneChargee_ >= 1 && ligneChargee_ < fgd->Rows() &&
                                  Nom_Section_Transport(mode_, fgd->Ligne(ligneChargee_)).compare(ancienNom, Qt::CaseInsensitive) == 0
                              ? fgd->IdLigne(ligneChargee_)
                              : -1;
    const int rangeeChargee = idChargee >= 0 ? ligneChargee_ : -1;
    // A row named by a value not read sure names no entry of the file: nothing is written
    // (nor a new entry under that name, nor another entry's lines), said at once.
    if (rangeeChargee >= 1 && !Nom_Sur(rangeeChargee, QStringLiteral("enregistré"))) return false;
    PlaceEntreeTransport place;
    if (const auto it = abimees_.constFind(idChargee); idChargee >= 0 && it != abimees_.constEnd()) {
        if (Nom_Section_Transport(mode_, champs).compare(ancienNom, Qt::CaseInsensitive) == 0) place.lignesAbimees = it->lignes;
        QStringList valeurs;
        for (int c = 1; c < kChampsTransport; ++c)
            if (it->colonnes.contains(c) && !Modifie(c)) valeurs << QStringLiteral("« ") + Libelle_Champ_Transport(mode_, c) + QStringLiteral(" »");
        if (!valeurs.isEmpty() &&
            MsgBox(QStringLiteral("Ces valeurs de l'entrée %1 n'ont pas pu être lues sûrement dans le fichier %2 (illisibles ou "
                                  "peut-être coupées) : %3.\r\nElles seront enregistrées telles qu'elles sont affichées. "
                                  "Voulez-vous enregistrer l'entrée ?")
                       .arg(ancienNom, d.fichier, valeurs.join(QStringLiteral(", "))),
                   vbYesNo | vbExclamation, kTitreEnregistrement) != vbYes)
            return false;
    }
    // Every question first: a Cancel anywhere leaves file, grid and fields as they are.
    bool retirer = false;
    if (mode_ != ModeTransport::Air) {
        // A road entry without a packing group is named by its classification code: a corrected
        // code renames it as a new packing group does, and is asked about the same way.
        const bool parCode = mode_ == ModeTransport::Route && R4.isEmpty() && Trim(Texte(4)).isEmpty() && Modifie(3);
        if (!R0.isEmpty() && (Modifie(4) || Modifie(13) || parCode)) {
            const QString q = QStringLiteral("Voulez-vous remplacer le n°ONU %1 (%2) - %3\r\npar le n°ONU %4 (%5) - %6 ?")
                                  .arg(R0, parCode ? QStringLiteral("code ") + Anciennes_Valeurs[3] : QStringLiteral("GE") + R4,
                                       Anciennes_Valeurs[13], Texte(0),
                                       parCode ? QStringLiteral("code ") + Texte(3) : QStringLiteral("GE") + Texte(4), Texte(13));
            const int rep = MsgBox(q, (mode_ == ModeTransport::Route ? vbYesNo : vbYesNoCancel) | vbInformation,
                                   kTitreEnregistrement);
            if (rep == vbCancel) return false;
            retirer = rep == vbYes;
        }
    } else {
        if (Modifie(1) && !Modifie(0)) {
            const QString q = QStringLiteral("La désignation de la substance a été modifiée.\r\n\r\n"
                                             "Voulez-vous supprimer l'ancienne substance :\r\n") +
                              Anciennes_Valeurs[1];
            retirer = MsgBox(q, vbYesNo | vbInformation, kTitreEnregistrement) == vbYes;
        }
        if (!R0.isEmpty() && Modifie(4) && !Modifie(0)) {
            const QString q = QStringLiteral("Voulez-vous remplacer le n°ONU %1 (GE%2)\r\npar le n°ONU %3 (GE%4) ?")
                                  .arg(R0, R4, Texte(0), Texte(4));
            const int rep = MsgBox(q, vbYesNoCancel | vbInformation, kTitreEnregistrement);
            if (rep == vbCancel) return false;
            retirer = retirer || rep == vbYes;
        }
    }
    const bool memeEntree = !ancienNom.isEmpty() && ancienNom.compare(nom, Qt::CaseInsensitive) == 0;
    // The entry the row was read from, among the entries of its name.
    if (rangeeChargee >= 1 && (memeEntree || retirer)) {
        if (!Place_Sure(rangeeChargee, ancienNom, QStringLiteral("enregistrée"))) return false;
        const PlaceNomTransport pl = Place(rangeeChargee, ancienNom);
        place.rangAncien = pl.rang;
        place.rang = pl.rang;
        // What the window read of it: the entry written or removed must still hold it.
        const VueLigneTransport lue = fgd->Ligne(rangeeChargee);
        place.lue.assign(lue.begin(), lue.end());
    }
    const int porteuses = memeEntree ? 0 : Nombre_Entrees_Transport(cheminTable(), nom);
    if (porteuses > 1) {
        // Which of them the user means to replace cannot be told: all are left as they are.
        MsgBox(QStringLiteral("Plusieurs entrées du fichier %1 portent déjà le nom %2 (%3 entrées) : celle que l'entrée "
                              "remplacerait ne peut pas être reconnue parmi elles. Rien n'a été enregistré ; changez "
                              "les champs qui font le nom, ou supprimez d'abord les entrées en trop.")
                   .arg(d.fichier, nom)
                   .arg(porteuses),
               vbExclamation, kTitreEnregistrement);
        return false;
    }
    // The row of the entry bearing the name, which this one replaces.
    int cible = -1;
    if (porteuses == 1) {
        const QString q = QStringLiteral("Une autre entrée du fichier %1 porte déjà le nom %2.\r\n"
                                         "Voulez-vous la remplacer par celle-ci ?")
                              .arg(d.fichier, nom);
        if (MsgBox(q, vbYesNo | vbExclamation, kTitreEnregistrement) != vbYes) return false;
        // Replaced by this one: the lines of that entry the reading found damaged give way too.
        cible = Ligne_De_Nom(nom);
        const auto it = cible >= 1 ? abimees_.constFind(fgd->IdLigne(cible)) : abimees_.constEnd();
        place.lignesAbimees = it != abimees_.constEnd() ? it->lignes : std::vector<std::pair<int, int>>();
        // And it still holds what its row shows (the row the user saw when answering).
        if (cible >= 1) {
            const VueLigneTransport lue = fgd->Ligne(cible);
            (retirer ? place.lueAutre : place.lue).assign(lue.begin(), lue.end());
        }
    }

    std::vector<QString> valeurs;
    for (int c = 1; c < kChampsTransport; ++c) valeurs.push_back(champs[size_t(c)]);
    bool retire = false;
    RefusEcritureTransport refus = RefusEcritureTransport::Aucun;
    std::vector<DegatTransport> aCote;
    QString raison;
    if (!Ecrire_Entree_Transport(mode_, cheminTable(), retirer ? ancienNom : QString(), nom, valeurs, place, &retire, &refus,
                                 &aCote, &raison)) {
        // Each refusal with its own reason: the file changed since the window read it (named
        // by the entry that changed: the old one, or the one bearing the name that this one
        // was to replace), or it could not be read or written.
        if (refus == RefusEcritureTransport::Absente || refus == RefusEcritureTransport::Changee) {
            const bool ancienne = !place.lue.empty() && (memeEntree || retirer);
            Dire_Fichier_Change(ancienne ? Nom_Entree(rangeeChargee) : cible >= 1 ? Nom_Entree(cible) : nom,
                                refus == RefusEcritureTransport::Absente,
                                QStringLiteral("enregistré"));
        } else if (refus == RefusEcritureTransport::AutreAbsente || refus == RefusEcritureTransport::AutreChangee) {
            Dire_Fichier_Change(cible >= 1 ? Nom_Entree(cible) : nom, refus == RefusEcritureTransport::AutreAbsente,
                                QStringLiteral("enregistré"));
        } else if (refus == RefusEcritureTransport::NomEnDouble) {
            MsgBox(QStringLiteral("Plusieurs entrées du fichier %1 portent déjà le nom %2 : celle que l'entrée remplacerait ne "
                                  "peut pas être reconnue parmi elles (le fichier a changé depuis l'ouverture de la fenêtre). "
                                  "Rien n'a été enregistré ; fermez la fenêtre et rouvrez-la pour relire le fichier.")
                       .arg(d.fichier, nom),
                   vbExclamation, kTitreEnregistrement);
        } else if (refus == RefusEcritureTransport::Illisible) {
            // Named as the opening and the deletion name it.
            MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être lu : %2. L'entrée %3 n'a pas été enregistrée.").arg(d.fichier, raison, nom),
                   vbCritical);
        } else {
            // The writer's reason (a read-only table, a full disk...); the words of old where
            // none was given.
            MsgBox(QStringLiteral("L'entrée %1 n'a pas pu être enregistrée dans le fichier %2 : %3. Rien n'a été modifié.")
                       .arg(nom, d.fichier,
                            raison.isEmpty() ? QStringLiteral("le fichier est illisible, protégé en écriture ou le disque est plein") : raison),
                   vbCritical);
        }
        return false;
    }

    // The grid, now that the file holds the entry.
    int r = -1;
    if (retire) {
        const int ancienne = rangeeChargee >= 1 ? rangeeChargee : Ligne_De_Nom(ancienNom);
        if (ancienne >= 1) {
            Oublier_Abimee(ancienne);
            Oublier_Place(ancienne, ancienNom);
            Oublier_Entete(ancienne);
            fgd->RemoveItem(ancienne);
        }
        ligneChargee_ = -1;
    } else if (memeEntree && rangeeChargee >= 1) {
        r = rangeeChargee;   // the row's own entry was written
        Oublier_Abimee(r);
    }
    if (r < 1) r = Ligne_De_Nom(nom);
    if (r >= 1 && !memeEntree) Oublier_Abimee(r);
    if (r < 1) {
        fgd->setRows(fgd->Rows() + 1);
        r = fgd->Rows() - 1;
        fgd->setTextMatrix(r, 0, Partie_Nom_Transport(Texte(0)));
    }
    for (int c = 1; c < kChampsTransport; ++c) fgd->setTextMatrix(r, c, Trim(Valeur_Transport(Texte(c))));
    ligneChargee_ = r;
    Afficher_Total();
    Trier();
    Selectionner_Ligne(ligneChargee_);

    // The fields show what the file holds, unmarked.
    regles_ = false;
    for (int i = 0; i < kChampsTransport; ++i) {
        if (i > 0) setTexte(i, Valeur_Transport(Texte(i)));
        Anciennes_Valeurs[size_t(i)] = Texte(i);
    }
    regles_ = true;
    for (int i = 0; i < kChampsTransport; ++i) colorer(i);
    // Written as a new entry beside an entry of its name that the reading left out: the name
    // stands twice once that header is mended. Told once; the save stays.
    if (const QString m = Message_Entree_A_Cote_Transport(mode_, nom, aCote); !m.isEmpty())
        MsgBox(m, vbExclamation, kTitreEnregistrement);
    return true;
}

void frmTransport::cmdOK_Click() { Enregistrer(); }

// ---------------------------------------------------------------- deleting

int frmTransport::Supprimer() {
    const auto& d = table();
    const int r = fgd->Row();
    if (r < 1 || r >= fgd->Rows()) return vbNo;
    // A row whose last value holds the next entry's header (a line end lost between them) is
    // found by its own header, sound: the removal of its lines gives that header its line back.
    const int id = fgd->IdLigne(r);
    const bool parEntete = jointes_.contains(id) && entetes_.contains(id);
    if (!parEntete && !Nom_Sur(r, QStringLiteral("supprimé"))) return vbNo;
    const QString groupe = fgd->TextMatrix(r, 4);
    QString q = QStringLiteral("Êtes-vous sûr de vouloir supprimer le n° ONU ") + fgd->TextMatrix(r, 0);
    if (mode_ != ModeTransport::Route || !Trim(groupe).isEmpty()) q += QStringLiteral(" - Groupe d'emballage ") + groupe;
    q += QStringLiteral(" de la liste ? ");
    if (MsgBox(q, vbYesNo | vbExclamation) != vbYes) return vbNo;
    const QString nom = parEntete ? entetes_.value(id) : Nom_Section_Transport(mode_, fgd->Ligne(r));
    if (!Place_Sure(r, nom, QStringLiteral("supprimée"))) return vbNo;
    // Removed only while it holds what the row shows: another program's changes are not lost.
    QString illisible;
    switch (Supprimer_Entree_Transport(mode_, cheminTable(), nom, Place(r, nom).rang, fgd->Ligne(r), &illisible)) {
    case ResultatSuppression::Absente:
        Dire_Fichier_Change(Nom_Entree(r), true, QStringLiteral("supprimé"));
        return vbNo;
    case ResultatSuppression::Changee:
        Dire_Fichier_Change(Nom_Entree(r), false, QStringLiteral("supprimé"));
        return vbNo;
    case ResultatSuppression::Illisible:
        MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être lu : %2. L'entrée %3 n'a pas été supprimée.")
                   .arg(d.fichier, illisible, Nom_Entree(r)),
               vbCritical);
        return vbNo;
    case ResultatSuppression::Echec:
        MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être réécrit : l'entrée %2 n'a pas été supprimée.").arg(d.fichier, Nom_Entree(r)),
               vbCritical);
        return vbNo;
    case ResultatSuppression::Supprimee:
        break;
    }
    Oublier_Abimee(r);
    Oublier_Place(r, nom);
    Oublier_Entete(r);
    fgd->RemoveItem(r);
    if (ligneChargee_ == r) ligneChargee_ = -1;
    else if (ligneChargee_ > r) --ligneChargee_;
    fgd->setRedraw(true);
    Afficher_Total();
    Trier();
    return vbYes;
}

void frmTransport::cmdKill_Click() {
    const int apres = std::max(1, fgd->Row() - 1);
    if (Supprimer() != vbYes) return;
    if (fgd->Rows() > 1) Selectionner_Ligne(std::min(apres, fgd->Rows() - 1));
    cmdRAZ_Click();
}

// ---------------------------------------------------------------- global replace

void frmTransport::cboActionRempl_Click() {
    const int a = cboActionRempl->currentIndex();
    if (a < 0) return;
    cmdRempl->setText(cboActionRempl->itemText(a).toUpper());
    if (a == 0) {
        txtOldCode->clear();
        txtOldCode->setEnabled(false);
        lblOldCode->setEnabled(false);
        txtNewCode->setEnabled(true);
        lblNewCode->setEnabled(true);
    } else if (a == 1) {
        for (QWidget* w : {static_cast<QWidget*>(txtOldCode), static_cast<QWidget*>(lblOldCode),
                           static_cast<QWidget*>(txtNewCode), static_cast<QWidget*>(lblNewCode)})
            w->setEnabled(true);
    } else {
        txtNewCode->clear();
        txtOldCode->setEnabled(true);
        lblOldCode->setEnabled(true);
        txtNewCode->setEnabled(false);
        lblNewCode->setEnabled(false);
    }
}

void frmTransport::chkClasse_Click() { cboClasseRempl->setEnabled(!cboClasseRempl->isEnabled()); }

void frmTransport::chkGEValid_Click() {
    for (QCheckBox* c : chkGE) c->setEnabled(!c->isEnabled());
}

void frmTransport::cmdEraseRempl_Click() {
    for (QLineEdit* l : {txtOldCode, txtNewCode, txtConditionRempl, txtONU[0], txtONU[1]}) l->clear();
    cboClasseRempl->setCurrentIndex(0);
    for (QCheckBox* c : chkGE) c->setChecked(false);
}

ParametresRemplacement frmTransport::Parametres_Remplacement() const {
    ParametresRemplacement p;
    // A typed text that is none of the items chooses no action.
    const int a = cboActionRempl->findText(cboActionRempl->currentText());
    p.action = a < 0 ? ActionRemplacement::Aucune : ActionRemplacement(a);
    p.colonne = cboColRempl[0]->currentData().toInt();
    p.colonneCondition = cboColRempl[1]->currentData().toInt();
    p.filtreClasse = chkClasse->isChecked();
    p.classe = Trim(cboClasseRempl->currentText());
    p.filtreGroupe = chkGEValid->isChecked();
    for (int i = 0; i < 3; ++i) p.groupes[size_t(i)] = chkGE[size_t(i)]->isChecked();
    p.inclus = Trim(txtONU[0]->text());
    p.exclus = Trim(txtONU[1]->text());
    p.ancienCode = Trim(txtOldCode->text());
    p.nouveauCode = Trim(txtNewCode->text());
    p.condition = txtConditionRempl->text();
    return p;
}

void frmTransport::Oublier_Abimee(int r) {
    if (!abimees_.isEmpty()) abimees_.remove(fgd->IdLigne(r));
}

void frmTransport::Oublier_Entete(int r) {
    if (r < 1 || r >= fgd->Rows()) return;
    const int id = fgd->IdLigne(r);
    entetes_.remove(id);
    jointes_.remove(id);
    entetesAutres_.remove(id);
}

QString frmTransport::Nom_Entree(int r) const {
    if (r >= 1 && r < fgd->Rows())
        if (const auto it = entetes_.constFind(fgd->IdLigne(r)); it != entetes_.constEnd()) return *it;
    return r >= 1 && r < fgd->Rows() ? Nom_Section_Transport(mode_, fgd->Ligne(r)) : QString();
}

void frmTransport::Dire_Fichier_Change(const QString& nom, bool absente, const QString& action) {
    const auto& d = table();
    MsgBox(absente ? QStringLiteral("L'entrée %1 n'est plus dans le fichier %2 : le fichier a changé depuis l'ouverture de la "
                                    "fenêtre (un autre programme l'a modifié). Rien n'a été %3 ; fermez la fenêtre et rouvrez-la "
                                    "pour voir le fichier tel qu'il est.")
                         .arg(nom, d.fichier, action)
                   : QStringLiteral("L'entrée %1 du fichier %2 a changé depuis l'ouverture de la fenêtre (un autre programme l'a "
                                    "modifiée) : ses valeurs ne sont plus celles que la fenêtre montre. Rien n'a été %3, pour ne "
                                    "pas effacer ces changements ; fermez la fenêtre et rouvrez-la pour les voir.")
                         .arg(nom, d.fichier, action),
           vbExclamation);
}

PlaceNomTransport frmTransport::Place(int r, const QString& nom) const {
    if (doubles_.isEmpty()) return {};
    const auto it = doubles_.constFind(Hache_Nom_Transport(nom));
    if (it == doubles_.constEnd()) return {};
    // (A row whose header bears another name is none of the entries of this one.)
    const auto p = std::find(it->begin(), it->end(), fgd->IdLigne(r));
    return {p == it->end() ? -1 : int(p - it->begin()), int(it->size())};
}

void frmTransport::Oublier_Place(int r, const QString& nom) {
    if (doubles_.isEmpty()) return;
    const auto it = doubles_.find(Hache_Nom_Transport(nom));
    if (it == doubles_.end()) return;
    std::erase(*it, fgd->IdLigne(r));
}

bool frmTransport::Nom_Sur(int r, const QString& action) {
    // A row whose header bears the name its values make is found by it, whatever was read
    // sure: its header says the name.
    if (entetesAutres_.isEmpty() || r < 1 || r >= fgd->Rows() || !entetesAutres_.contains(fgd->IdLigne(r))) return true;
    const auto it = abimees_.constFind(fgd->IdLigne(r));
    const QStringList valeurs =
        it == abimees_.constEnd()
            ? QStringList()
            : Valeurs_Nom_Douteuses(mode_, fgd->Ligne(r), [&](int c) { return it->colonnes.contains(c); });
    if (valeurs.isEmpty()) {
        // A header written otherwise than the values make it: a write by the name the values
        // make would add an entry, or reach another one.
        MsgBox(QStringLiteral("L'en-tête de l'entrée de cette ligne porte, dans le fichier %1, un autre nom que %2, celui "
                              "que ses valeurs lui donnent : l'entrée ne peut pas être reconnue par ce nom. Rien n'a été %3 ; "
                              "corrigez l'en-tête dans le fichier, puis fermez la fenêtre et rouvrez-la pour le relire.")
                   .arg(table().fichier, Nom_Section_Transport(mode_, fgd->Ligne(r)), action),
               vbExclamation);
        return false;
    }
    MsgBox(QStringLiteral("Le nom %1 de cette ligne est fait de valeurs qui n'ont pas pu être lues sûrement dans le fichier %2 "
                          "(%3) : l'entrée dont la ligne a été lue ne peut pas être reconnue par ce nom. Rien n'a été %4 ; "
                          "corrigez le fichier, puis fermez la fenêtre et rouvrez-la pour le relire.")
               .arg(Nom_Section_Transport(mode_, fgd->Ligne(r)), table().fichier, valeurs.join(QStringLiteral(", ")), action),
           vbExclamation);
    return false;
}

bool frmTransport::Place_Sure(int r, const QString& nom, const QString& action) {
    const PlaceNomTransport p = Place(r, nom);
    if (p.nombre <= 1 && p.rang == 0) return true;
    if (p.rang >= 0) {
        const int n = Nombre_Entrees_Transport(cheminTable(), nom);
        if (n < 0 || n == p.nombre) return true;   // (a file that cannot be read is told by the write)
    }
    MsgBox(QStringLiteral("Le nom %1 figure plusieurs fois dans le fichier %2, et l'entrée de cette ligne ne peut pas être "
                          "reconnue parmi elles (le fichier a changé depuis l'ouverture de la fenêtre, ou l'en-tête de l'entrée "
                          "porte un autre nom). Rien n'a été %3 ; fermez la fenêtre et rouvrez-la pour relire le fichier.")
               .arg(Nom_Entree(r), table().fichier, action),
           vbExclamation);
    return false;
}

void frmTransport::cmdRempl_Click() {
    if (Trim(txtOldCode->text()).isEmpty() && Trim(txtNewCode->text()).isEmpty()) return;
    if (Trim(txtONU[0]->text()).isEmpty() && !chkClasse->isChecked() && !chkGEValid->isChecked() &&
        MsgBox(QStringLiteral("Etes-vous sûr de vouloir modifier tous les n° ONU ?"), vbYesNo | vbInformation) != vbYes)
        return;
    Remplacer();
    txtONU[0]->setFocus();
}

void frmTransport::Remplacer() {
    // The file's text and the lines made by the replace freed, given back to the system.
    const MemoireRendueEnFin rendue;
    const auto& d = table();
    const ParametresRemplacement p = Parametres_Remplacement();
    // The record shown is an entry the replace is going to change: its unsaved changes are
    // asked about first, as a row change asks (Cancel: nothing replaced). Afterwards the record
    // shows the entry as the replace left it, so that no later save writes the old values back.
    bool abandonnees = false;
    if (ligneChargee_ >= 1 && ligneChargee_ < fgd->Rows() && Modifie() &&
        Remplacement_Change_Entree(p, fgd->Ligne(ligneChargee_))) {
        if (!Demander_Enregistrement()) return;
        abandonnees = Modifie();  // answered No
    }
    Sablier sablier;
    const int n = fgd->Rows() - 1;
    const bool colonneNom = std::find(d.colonnesNom.begin(), d.colonnesNom.end(), p.colonne) != d.colonnesNom.end();
    // Rows the last sort left in order, untouched since, stay in order when the replace changes
    // no cell the sort reads.
    const int k = std::clamp(cboColSort->currentIndex(), 0, kChampsTransport - 1);
    const bool ordreGarde = n > 0 && itemTrie_ == k && versionTriee_ == fgd->Version() && !Tri_Lit_Colonne(mode_, k, p.colonne);
    std::function<bool(int, int)> abimee;
    if (!abimees_.isEmpty())
        abimee = [this](int i, int c) {
            const auto it = abimees_.constFind(fgd->IdLigne(i + 1));
            return it != abimees_.constEnd() && (c < 0 || it->colonnes.contains(c));
        };
    // (Always given: without it the replace would place the rows itself, from their names.)
    const std::function<PlaceNomTransport(int, const QString&)> place = [this](int i, const QString& nom) {
        return Place(i + 1, nom);
    };
    // The names the rows bear before the replace (a row filed anew leaves its name's places).
    QStringList nomsAvant;
    if (!doubles_.isEmpty())
        for (int r = 1; r <= n; ++r) nomsAvant << Nom_Section_Transport(mode_, fgd->Ligne(r));
    // The data rows read in the order their texts lie in memory (the file's order after a load).
    std::vector<int> enPlace;
    enPlace.reserve(size_t(std::max(n, 0)));
    for (const int r : fgd->LignesEnPlace())
        if (r >= 1) enPlace.push_back(r - 1);
    const ResultatRemplacement res = Remplacer_Transport(
        mode_, cheminTable(), n, [this](int i) { return fgd->Ligne(i + 1); }, p,
        [n](int fait) { avancer(fait, n); }, abimee, enPlace, place,
        [this](int i) { return entetes_.isEmpty() ? QString() : entetes_.value(fgd->IdLigne(i + 1)); });
    remettreBarre();
    if (!res.ecrit) {
        MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être écrit : aucune entrée n'a été modifiée.").arg(d.fichier),
               vbCritical);
        return;
    }
    fgd->setRedraw(false);
    bool chargeeChangee = abandonnees;
    for (const auto& [i, cellule] : res.lignes) {
        fgd->setTextMatrix(i + 1, p.colonne, cellule);
        if (!nomsAvant.isEmpty() &&
            Nom_Section_Transport(mode_, fgd->Ligne(i + 1)).compare(nomsAvant[i], Qt::CaseInsensitive) != 0)
            Oublier_Place(i + 1, nomsAvant[i]);
        // (Filed anew under the name its values make: the header as read is gone.)
        if (colonneNom) Oublier_Entete(i + 1);
        chargeeChangee = chargeeChangee || i + 1 == ligneChargee_;
    }
    Afficher_Total();
    if (ordreGarde) {
        // What the sort would do with rows in order: the same order, the selection put back.
        std::vector<int> memeOrdre(static_cast<size_t>(n));
        std::iota(memeOrdre.begin(), memeOrdre.end(), 0);
        fgd->Reordonner(memeOrdre);
        versionTriee_ = fgd->Version();
    } else {
        Trier();
    }
    if (chargeeChangee) Charger_Ligne(ligneChargee_);
    fgd->setRedraw(true);
    // A replace or a delete whose old code stands in none of the entries changed nothing: said,
    // so that a code typed otherwise than the cells hold it is not taken for done.
    // Entries left alone, listed (at most 20) after what happened to them.
    const auto lister = [](const QString& pourquoi, const QStringList& entrees) {
        if (entrees.isEmpty()) return;
        constexpr int kMontrees = 20;
        QString t = pourquoi + QStringLiteral("\r\n") + entrees.mid(0, kMontrees).join(QStringLiteral("\r\n"));
        if (entrees.size() > kMontrees) t += QStringLiteral("\r\n... et %1 autres.").arg(entrees.size() - kMontrees);
        MsgBox(t, vbExclamation);
    };
    lister(QStringLiteral("Ces entrées n'ont pas été modifiées : une de leurs valeurs était illisible ou peut-être coupée à la "
                          "lecture du fichier %1, et le fichier la garde telle quelle.")
               .arg(d.fichier),
           res.gardees);
    lister(QStringLiteral("Ces entrées n'ont pas été modifiées : leur nom figure plusieurs fois dans le fichier %1, et l'entrée "
                          "de chaque ligne ne peut pas être reconnue parmi elles (le fichier n'en compte plus autant qu'à "
                          "l'ouverture de la fenêtre, ou leur en-tête porte un autre nom) ; aucune d'elles n'a été touchée.")
               .arg(d.fichier),
           res.doubles);
    lister(QStringLiteral("Ces entrées n'ont pas été modifiées : le fichier %1 ne les contient pas sous le nom que leurs valeurs "
                          "leur donnent (il a peut-être changé depuis l'ouverture de la fenêtre, ou leur en-tête porte un autre "
                          "nom), et aucune entrée n'a été ajoutée.")
               .arg(d.fichier),
           res.introuvables);
    lister(QStringLiteral("Ces entrées n'ont pas été modifiées : elles ont changé dans le fichier %1 depuis l'ouverture de la "
                          "fenêtre (un autre programme les a modifiées), et le fichier les garde telles qu'il les contient. "
                          "Fermez la fenêtre et rouvrez-la pour voir ces changements.")
               .arg(d.fichier),
           res.changees);
    // "Nothing replaced" only when the file did not change at all.
    if ((p.action == ActionRemplacement::Remplacer || p.action == ActionRemplacement::Supprimer) &&
        !p.ancienCode.isEmpty() && res.trouvees == 0 && !res.change)
        MsgBox(QStringLiteral("L'ancien code « %1 » n'a été trouvé dans la colonne %2 d'aucune des entrées traitées : "
                              "rien n'a été %3.")
                   .arg(p.ancienCode, d.codes[size_t(std::clamp(p.colonne, 0, kChampsTransport - 1))],
                        p.action == ActionRemplacement::Remplacer ? QStringLiteral("remplacé") : QStringLiteral("supprimé")),
               vbInformation);
    lister(QStringLiteral("Ces entrées n'ont pas été modifiées : leur nouveau nom est déjà celui d'une autre entrée."),
           res.ignorees);
}
