#include "document/Etiquettes_chimie.h"
#include "platform/RuntimeVB.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Migration_Etiquette.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "document/modFournisseur.h"
#include "document/modMEB.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Listes_Phrases.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Systeme_SGH.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/CodeBarre_Onglet.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/CurseurSaisie.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/Sablier.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "shell_services/ToolTips.h"
#include "substances/modComposants.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QChar kSep(0x00A0);

const QString kSGH = QStringLiteral("SGH");
const QString kEtiquette = QStringLiteral("Etiquette");
const QString kFournisseur = QStringLiteral("Fournisseur");
const QString kSubstance = QStringLiteral("Substance");
const QString kComposants = QStringLiteral("Composants");
const QString kPictogramme = QStringLiteral("Pictogramme");
const QString kClasses = QStringLiteral("Classes dangers");
const QString kDangerConseil = QStringLiteral("DangerConseil");
const QString kCodebarres = QStringLiteral("Codebarres");
const QString kPolices = QStringLiteral("Polices");

// Keys of the product names txtName(0..3), of the data txtData, of the numbers
// mebCAS_EINECS(0..6) and of the references txtRef(0..2).
const QString kCleNoms[4] = {QStringLiteral("Substance"), QStringLiteral("Autres désignations"), QStringLiteral("INCI"),
                             QStringLiteral("Info Complémentaires")};
const QString kCleNumeros[7] = {QStringLiteral("CAS"), QStringLiteral("Index"), QStringLiteral("EINECS"), QStringLiteral("CI"),
                                QStringLiteral("REACH"), QStringLiteral("ONU"), QStringLiteral("RTECS")};
// The fields' names in the notice of a text cut to its box's limit.
const QString kChampsNoms[4] = {QStringLiteral("Nom du produit"), QStringLiteral("Autres désignations"), QStringLiteral("Nom INCI"),
                                QStringLiteral("Informations complémentaires")};
const QString kCleRefs[3] = {QStringLiteral("Référence"), QStringLiteral("Numéro lot"), QStringLiteral("Quantité nominale")};
// The preparation date txtRef(3), printed beside the batch number, and the PDF417 level and
// column boxes: kept with the label, so that a reprint of the saved label shows what was printed.
const QString kCleDatePreparation = QStringLiteral("Date préparation");
const QString kCleNiveauPDF417 = QStringLiteral("Niveau sécurité PDF417");
const QString kCleColonnesPDF417 = QStringLiteral("Colonnes PDF417");
// The EC number's caption on the label (cboNumCE), the label's own, not the user's default.
const QString kCleNomNumeroCE = QStringLiteral("Nom numéro CE");
const QString kClePositions[5] = {QStringLiteral("Position Phrases HP"), QStringLiteral("Position Data PhysicoChimiques"),
                                  QStringLiteral("Position Numeros"), QStringLiteral("Position Conseils Prudence"),
                                  QStringLiteral("Position Protection Obligatoire")};
const QString kCleCodes[4] = {QStringLiteral("CodeEU danger"), QStringLiteral("CodeEU conseil"), QStringLiteral("CodeSGH danger"),
                              QStringLiteral("CodeSGH conseil")};
// Columns 0..12 of the components grid and their keys in the sections "Composant" & n.
const QString kColonnesComposant[13] = {QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("Denomination"),
                                        QStringLiteral("CAS"), QStringLiteral("CE"), QStringLiteral("INDEX"),
                                        QStringLiteral("REACH"), QStringLiteral("%min"), QStringLiteral("%max"),
                                        QStringLiteral("ClasseSGH"), QStringLiteral("Danger1"), QStringLiteral("Danger2"),
                                        QStringLiteral("Danger3")};
// A label has at most this many components: a damaged file cannot make the grid endless.
constexpr int kComposantsMax = 500;

QString multiLigne(const QPlainTextEdit* t) { return Trim(Joindre_Lignes(t->toPlainText(), kSep)); }

void fixerLignes(QPlainTextEdit* t, const QString& valeur) {
    QString s = Separer_Lignes(valeur, kSep);
    s.replace(kCRLF, QStringLiteral("\n"));
    if (t->toPlainText() != s) t->setPlainText(s);
}

QString caseACocher(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

QString indexOption(const std::vector<QRadioButton*>& options, int debut, int fin) {
    for (int i = debut; i <= fin; ++i)
        if (options[size_t(i)]->isChecked()) return QString::number(i);
    return QString();
}

QString numero(const MaskedEdit* m) {
    const QString t = Trim(Remplacer_Texte(m->Text(), QStringLiteral("_"), QString()));
    const QString u = Remplacer_Texte(t, QStringLiteral("-"), QString());
    return Trim(u).isEmpty() ? QString() : t;
}

// True when the text begins (after blanks) with a number as VB's Val reads one.
bool commenceParUnNombre(const QString& v) {
    qsizetype i = 0;
    while (i < v.size() && v[i] == u' ') ++i;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) ++i;
    if (i < v.size() && v[i] == u'.') ++i;
    return i < v.size() && v[i].isDigit();
}

// Values of the working document, with their defaults when absent, empty or out of range.
struct Lecteur {
    QString doc;
    mutable QStringList champsCoupes;  // the fields whose value was longer than their box takes
    QString lire(const QString& section, const QString& cle) const { return IniFile::lire(doc, section, cle); }
    // A value for a text box, cut to the box's length limit; the field is noted once.
    QString texte(const QString& section, const QString& cle, const QString& champ, int limite = kLongueurMaxLigne) const {
        QString v = lire(section, cle);
        if (v.size() > limite) {
            v.truncate(limite);
            if (!champsCoupes.contains(champ)) champsCoupes << champ;
        }
        return v;
    }
    // The leading number, rounded half to even; the default when empty, when the value does
    // not begin with a number, or beyond any sense.
    int nombre(const QString& section, const QString& cle, int defaut) const {
        const QString v = lire(section, cle);
        if (!commenceParUnNombre(v)) return defaut;
        const double x = Val(v);
        if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return defaut;
        return int(CLng(x));
    }
    int borne(const QString& section, const QString& cle, int defaut, int mini, int maxi) const {
        const int n = nombre(section, cle, defaut);
        return n < mini || n > maxi ? defaut : n;
    }
    void cocher(QCheckBox* c, const QString& section, const QString& cle, int defaut) const {
        const int n = borne(section, cle, defaut, 0, 2);
        c->setCheckState(n == 0 ? Qt::Unchecked : Qt::Checked);
    }
    void glisser(QAbstractSlider* s, const QString& section, const QString& cle, int defaut) const {
        s->setValue(borne(section, cle, defaut, s->minimum(), s->maximum()));
    }
};

// Builds the note numbers of a component's "Note" value from the note list.
QString numerosNotes(const QString& valeur, const ListeCoches* notes) {
    QStringList numeros;
    for (QString piece : Split_Compact(valeur, Chr(159).at(0))) {
        piece = Trim(QString(piece).remove(Chr(159).at(0)));
        for (int k = 0; k < notes->ListCount(); ++k) {
            const QString item = notes->List(k);
            const qsizetype dp = item.indexOf(u':');
            if (dp < 0) continue;
            if (Trim(item.mid(dp + 1)) == piece) {
                numeros << Trim(item.left(dp));
                break;
            }
        }
    }
    return numeros.join(u' ');
}

void remplirComposants(frmKordavin* f, const Lecteur& l) {
    Grille* g = f->fgdComposants;
    g->setVisible(false);
    const QFontMetrics fm(g->font());
    const std::vector<NoteComposant> notes = Lire_Notes_Composants();
    Notes_Hors_Liste_Retenues().clear();
    // Components numbered with gaps are numbered again first: the grid shows every one.
    (void)Resserrer_Composants(l.doc);
    for (int n = 0; n < kComposantsMax; ++n) {
        const QString section = QStringLiteral("Composant") + QString::number(n);
        if (l.lire(section, kColonnesComposant[2]).isEmpty()) break;
        g->setRows(n + 1);
        double hauteur = 240;
        for (int j = 0; j < 13; ++j) {
            const QString v = l.lire(section, kColonnesComposant[j]);
            if (j == 0) {
                g->setTextMatrix(n, 0, v.isEmpty() ? QString() : numerosNotes(v, f->lstNotesComposants));
                if (const QStringList hors = Notes_Hors_Liste(v, notes); !hors.isEmpty()) Notes_Hors_Liste_Retenues()[n] = hors;
                continue;
            }
            g->setTextMatrix(n, j, v);
            // The height the wrapped text needs in its column, in twips.
            const int largeur = std::max(1, int(g->ColWidth(j) / 15.0));
            const QRect r = fm.boundingRect(QRect(0, 0, largeur, 100000), Qt::TextWordWrap, v);
            hauteur = std::max(hauteur, r.height() * 15.0 + 45);
        }
        for (int j = 0; j < 13; ++j) {
            g->setRow(n);
            g->setCol(j);
            if (j >= 10) {
                g->setCellFontName(QStringLiteral("Wingdings"));
                g->setCellFontSize(12);
            }
            g->setCellAlignment(j == 2 ? 1 : 4);
        }
        g->setRowHeight(n, hauteur);
        // The row remembers its section, whose other keys follow it when the records are rewritten.
        g->setRowData(n, n + 1);
    }
    g->setVisible(true);
}

// The class code of a node of the class tree, "" for a node that names no class. The three
// categories without a hazard statement ("Expl. 1.6", "Self-react. G", "Ox. Perox. G") show
// no statement mark in their text; their code is the category's own.
QString codeClasseNoeud(const ArbreCoches* t, int n) {
    const QString code = Est_Noeud_Categorie(n) ? Code_Categorie(n) : Code_Classe_Noeud(t->Text(n));
    return Est_Code_Classe(code) ? code : QString();
}

// Ticks of the class tree from the class codes of "NodeChecked".
void restaurerClasses(frmKordavin* f, const QString& valeur) {
    QStringList codes;
    for (const QString& p : Split_Compact(valeur, kSep)) codes << Trim(QString(p).remove(kSep));
    ArbreCoches* t = f->tvwClasses;
    for (int n = 1; n <= t->NodeCount(); ++n) {
        t->setChecked(n, false);
        const QString code = codeClasseNoeud(t, n);
        if (!Est_Code_Classe(code) || !codes.contains(code)) continue;
        t->setChecked(n, true);
        t->setNodeExpanded(n, true);
        Coherence_Noeuds_Classe(code, n);
    }
}

// "NodeChecked": the codes of the ticked nodes that name a class of the class table.
QString classesCochees(const frmKordavin* f) {
    QStringList codes;
    const ArbreCoches* t = f->tvwClasses;
    const int nombre = t->NodeCount();
    for (int n = 1; n <= nombre; ++n) {
        if (!t->Checked(n)) continue;
        const QString code = codeClasseNoeud(t, n);
        if (!code.isEmpty()) codes << code;
    }
    return codes.join(kSep);
}

QString prefixeLangue(const frmKordavin* f) {
    const QString l = f->cboLangue[1]->currentText().left(2).trimmed();
    return l == QStringLiteral("FR") ? QString() : l;
}

// The statement lists: user texts and ticks. The ticks are set without the tick handler
// (which would write the same keys again and ask the H350/H360/H361 variant questions whose
// answers the file already holds); the counters are set here.
void restaurerListes(frmKordavin* f, const Lecteur& l) {
    const QString langue = prefixeLangue(f);
    for (int L = 0; L < 13; ++L) {
        ListeCoches* liste = f->lstS[size_t(L)];
        int coches = 0;
        {
            const QSignalBlocker bloque(liste);
            for (int k = 0; k < liste->ListCount(); ++k) {
                const QString suffixe = QString::number(L) + u'-' + QString::number(k);
                const QString texte = l.lire(kDangerConseil, langue + QStringLiteral("Specifique") + suffixe);
                if (!texte.isEmpty()) liste->setList(k, texte);
                const QString coche = l.lire(kDangerConseil, QStringLiteral("Checked") + suffixe);
                const bool c = !coche.isEmpty() && coche != QStringLiteral("0");
                liste->setSelected(k, c);
                if (c) ++coches;
            }
            liste->setListIndex(-1);
        }
        f->llNbrSelLst[size_t(L)]->setText(Libelle_Compteur(coches));
    }
}

void lireLigneeCodeBarre(frmKordavin* f, const Lecteur& l) {
    int type = -1;
    for (int i = 0; i < 6; ++i)
        if (f->optCodBar[size_t(i)]->isChecked()) {
            type = i;
            break;
        }
    // A PDF417 symbol holds up to 2,710 digits.
    const QString texte = l.texte(kCodebarres, QStringLiteral("Texte code-barres"), QStringLiteral("Texte du code-barres"), kLongueurMaxTexte);
    if (type == 0 || type == 1) {
        if (texte.isEmpty()) return;
        try {
            f->mebCodBar[size_t(type)]->setTextVB(WriteInMEBCodBar(texte, type));
        } catch (const ErreurVB&) {
            // A value that does not fit the mask leaves the box as it was.
        }
        return;
    }
    if (type < 2) return;
    QLineEdit* boite = type == 5 ? f->txtCodBarPDF : f->txtCodBar[size_t(type - 2)];
    if (type == 5) {
        // The security level and column count the label was saved with (automatic in a file
        // without them), in place before its text builds the barcode.
        const QSignalBlocker b1(f->txtSecu), b2(f->txtNbCol);
        f->txtSecu->setText(Borner_Niveau_PDF417(l.lire(kCodebarres, kCleNiveauPDF417).left(2)));
        f->txtNbCol->setText(Borner_Colonnes_PDF417(l.lire(kCodebarres, kCleColonnesPDF417).left(2)));
        if (f->txtSecu->text().isEmpty()) f->txtSecu->setText(QStringLiteral("-1"));
        if (f->txtNbCol->text().isEmpty()) f->txtNbCol->setText(QStringLiteral("0"));
    }
    if (boite->text() == texte && type == 5) f->txtCodBarPDF_Change();
    boite->setText(texte);
    l.cocher(f->chkCodBar[size_t(type - 2)], kCodebarres, QStringLiteral("Affichage texte sous code-barres"), 0);
}

// Steps of the reading after the copy into the working document.
void lireDocument(frmKordavin* f, const Lecteur& l) {
    // Fonts, system.
    Systeme_SGH = l.lire(kSGH, QStringLiteral("Systeme retenu"));
    if (Systeme_SGH.isEmpty()) Systeme_SGH = QStringLiteral("1");
    Afficher_Systeme();
    Etiquette_Prete = false;
    Load_Polices();

    // Size. The capacity and orientation are chosen first, the stored size last, so that the
    // handlers of those options cannot put their default sizes in its place.
    const int capacite = l.borne(kEtiquette, QStringLiteral("Capacité"), 1, 0, 4);
    f->optCapacite[size_t(capacite)]->setChecked(true);
    Index_Capacite = capacite;
    l.cocher(f->chkRedim, kEtiquette, QStringLiteral("Redimensionnement Etiquette"), 1);
    const QString orientation = l.lire(kEtiquette, QStringLiteral("Portrait/Paysage"));
    f->optFormat[orientation.isEmpty() || orientation == QStringLiteral("0") ? 0 : 1]->setChecked(true);
    Largeur_Etiquette = l.borne(kEtiquette, QStringLiteral("Largeur Etiquette"), 74, 1, 2000);
    Hauteur_Etiquette = l.borne(kEtiquette, QStringLiteral("Hauteur Etiquette"), 105, 1, 2000);
    f->txtLargeur[size_t(capacite)]->setText(QString::number(Largeur_Etiquette));
    f->txtHauteur[size_t(capacite)]->setText(QString::number(Hauteur_Etiquette));
    // Again after the boxes' own handlers: the stored size is the label's size.
    Largeur_Etiquette = l.borne(kEtiquette, QStringLiteral("Largeur Etiquette"), 74, 1, 2000);
    Hauteur_Etiquette = l.borne(kEtiquette, QStringLiteral("Hauteur Etiquette"), 105, 1, 2000);
    for (int i = 0; i < 5; ++i) l.glisser(f->vsbYHP[size_t(i)], kEtiquette, kClePositions[i], 0);

    // Supplier.
    Chemin_Logo = l.lire(kFournisseur, QStringLiteral("Répertoire logo"));
    if (!Chemin_Logo.isEmpty()) {
        // Only a regular file is read: a named pipe or a device given as the logo would block
        // the opening or never end.
        if (!Charger_Logo(Chemin_Logo)) {
            Masquer_Fenetres_Flottantes();
            if (frmSplash::estCharge()) frmSplash::instance()->hide();
            MsgBox(QStringLiteral("Le logo du fabricant n'est plus dans le dossier d'installation.") + kCRLF +
                       QStringLiteral("L'image ne sera donc pas chargée."),
                   vbInformation, QStringLiteral("Kordavin - Erreur sur chargement"));
            if (frmSplash::estCharge()) frmSplash::instance()->show();
            f->picLogoHidden->setPicture(QPixmap());
            Montrer_Fenetres_Flottantes();
        }
    }
    fixerLignes(f->txtFabricant, l.texte(kFournisseur, QStringLiteral("Nom Fabricant"), QStringLiteral("Nom du fabricant"), kLongueurMaxTexte));
    fixerLignes(f->txtAdresse, l.texte(kFournisseur, QStringLiteral("Adresse"), QStringLiteral("Adresse"), kLongueurMaxTexte));
    l.glisser(f->sldLogo, kFournisseur, QStringLiteral("Taille logo"), 0);

    // Substance.
    f->optSubstance[size_t(l.borne(kSubstance, QStringLiteral("Substance ou mélange"), 0, 0, 1))]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        fixerLignes(f->txtName[size_t(i)], l.texte(kSubstance, kCleNoms[i], kChampsNoms[i], i == 0 ? kLongueurMaxLigne : kLongueurMaxTexte));
    const QString donnees[3] = {QStringLiteral("Formule"), QStringLiteral("Masse moléculaire"), QStringLiteral("Teneur mini")};
    const QString champsDonnees[3] = {QStringLiteral("Formule chimique"), QStringLiteral("Masse moléculaire"), QStringLiteral("Teneur mini")};
    for (int i = 0; i < 3; ++i) f->txtData[size_t(i)]->setText(l.texte(kSubstance, donnees[i], champsDonnees[i]));
    const QString plages[3] = {QStringLiteral("Densité"), QStringLiteral("Pouvoir rotatoire"), QStringLiteral("Indice réfraction")};
    for (int i = 0; i < 3; ++i) {
        // Two values in one key: each box takes its limit.
        const QString v = l.texte(kSubstance, plages[i], plages[i], 2 * kLongueurMaxLigne + 1);
        const qsizetype p = v.indexOf(kSep);
        f->txtData[size_t(3 + 2 * i)]->setText(p < 0 ? v : v.left(p));
        f->txtData[size_t(4 + 2 * i)]->setText(p < 0 ? QString() : v.mid(p + 1));
    }
    const QString temperatures[3] = {QStringLiteral("TF"), QStringLiteral("PE"), QStringLiteral("FP")};
    const QString champsTemperatures[3] = {QStringLiteral("Température de fusion"), QStringLiteral("Température d'ébullition"),
                                           QStringLiteral("Point éclair")};
    for (int i = 0; i < 3; ++i) f->txtData[size_t(9 + i)]->setText(l.texte(kSubstance, temperatures[i], champsTemperatures[i]));
    for (int i = 0; i < 7; ++i) l.cocher(f->chkViewSubs[size_t(i)], kSubstance, QStringLiteral("ViewDataPhyChim") + QString::number(i), 0);
    for (int i = 0; i < 7; ++i) {
        const QString v = Trim(l.lire(kSubstance, kCleNumeros[i]));
        if (!v.isEmpty()) f->mebCAS_EINECS[size_t(i)]->setTextVB(WriteInMEBCAS(v, i));
    }
    const QString champsRefs[3] = {QStringLiteral("Référence produit"), QStringLiteral("Numéro de lot"), QStringLiteral("Quantité nominale")};
    for (int i = 0; i < 3; ++i) f->txtRef[size_t(i)]->setText(l.texte(kSubstance, kCleRefs[i], champsRefs[i]));
    f->txtRef[3]->setText(l.texte(kSubstance, kCleDatePreparation, QStringLiteral("Date de préparation")));
    // The EC number's name the label was saved with; a file without it shows the user's own.
    if (const int nomCE = l.borne(kSubstance, kCleNomNumeroCE, -1, 0, f->cboNumCE->count() - 1); nomCE >= 0)
        f->Montrer_Nom_Numero_CE(nomCE);
    f->cboPosQuantite->setCurrentIndex(l.borne(kSubstance, QStringLiteral("Position Quant Nom"), 0, 0, f->cboPosQuantite->count() - 1));

    // Components.
    f->sstKordavin->setCurrentIndex(2);
    for (int i = 0; i < 4; ++i)
        l.cocher(f->chkViewComposants[size_t(i)], kComposants, QStringLiteral("View Composants ") + QString::number(i), 1);
    Migrer_Composants_FDS(l.doc);
    Eclater_Composants(l.doc);
    remplirComposants(f, l);

    // Pictograms.
    for (int i = 0; i < 12; ++i) {
        const QString v = Convertir_Code_Picto(l.doc, i, l.lire(kPictogramme, QStringLiteral("Picto") + QString::number(i)));
        Pictogrammes[size_t(i)] = v.toLower();
        l.cocher(f->chkLabelPicto[size_t(i)], kPictogramme, QStringLiteral("PictoChecked") + QString::number(i), 0);
        fixerLignes(f->txtLabelPicto[size_t(i)], l.texte(kPictogramme, QStringLiteral("PictoLabel") + QString::number(i),
                                                         QStringLiteral("Légende de pictogramme"), kLongueurMaxTexte));
    }
    for (int k = 0; k < 6; ++k) {
        const QString code = Pictogrammes[size_t(Systeme_SGH == QStringLiteral("0") ? k : k + 6)];
        if (!code.isEmpty()) f->imgPictoSel[size_t(k)]->setPicture(QPixmap(Fichier_Pictogramme(code)));
    }
    l.glisser(f->sldTauxPicto, kPictogramme, QStringLiteral("PictoWidth"), 0);
    for (int k = 0; k < 10; ++k)
        f->chkProtec[size_t(k)]->setChecked(l.borne(kPictogramme, QStringLiteral("Protection") + QString::number(k), 0, 0, 2) != 0);

    // Signal word.
    f->cboWarning->setCurrentIndex(l.borne(kClasses, QStringLiteral("Avertissement sélection"), 0, 0, f->cboWarning->count() - 1));
    const QString rouge = l.lire(kClasses, QStringLiteral("Avertissement couleur rouge"));
    f->optColorWarng[rouge.isEmpty() || rouge == QStringLiteral("0") ? 0 : 1]->setChecked(true);
    l.cocher(f->chkFrameWarng[0], kClasses, QStringLiteral("Avertissement cadre"), 0);
    l.cocher(f->chkFrameWarng[1], kClasses, QStringLiteral("Avertissement cadre remplissage"), 0);
    const QString position = l.lire(kClasses, QStringLiteral("Avertissement position"));
    f->optPosWarning[position.isEmpty() || position == QStringLiteral("0") ? 0 : 1]->setChecked(true);
    f->sldSizeWarning->setValue(std::clamp(int(CLng(Val(Police_Taille[11]))), f->sldSizeWarning->minimum(), f->sldSizeWarning->maximum()));

    // Classes.
    Migrer_Noeuds_Coches(l.doc);
    f->show();
    f->sstKordavin->setCurrentIndex(5);
    restaurerClasses(f, l.lire(kClasses, QStringLiteral("NodeChecked")));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Statements.
    // The variants (and the plain-H350 answer) before the ticks, so that no question comes back.
    Lire_Variantes(l.doc);
    f->cboLangue[0]->setCurrentIndex(l.borne(kDangerConseil, QStringLiteral("Langues"), 0, 0, f->cboLangue[0]->count() - 1));
    f->cboLangue[1]->setCurrentIndex(l.borne(kDangerConseil, QStringLiteral("Langues phrases HP"), 0, 0, f->cboLangue[1]->count() - 1));
    for (int g = 0; g < 4; ++g)
        f->optCode[size_t(l.borne(kDangerConseil, kCleCodes[g], 3 * g, 3 * g, 3 * g + 2))]->setChecked(true);
    restaurerListes(f, l);
    f->txtModifPhrasesHP->clear();
    for (int i = 0; i < 8; ++i) l.cocher(f->chkViewHP[size_t(i)], kDangerConseil, QStringLiteral("ViewHP") + QString::number(i), 1);
    for (int i = 0; i < 4; ++i) l.cocher(f->chkTitreHP[size_t(i)], kDangerConseil, QStringLiteral("ViewTitreHP") + QString::number(i), 1);
    for (int i = 0; i < 8; ++i)
        if (l.lire(kDangerConseil, QStringLiteral("DispoHP") + QString::number(i)) != QStringLiteral("0"))
            f->optDispoHP[size_t(i)]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        l.cocher(f->chkConseils_Groupes[size_t(i)], kDangerConseil, QStringLiteral("Conseils regroupes") + QString::number(i), 0);
    for (int i = 0; i < 2; ++i)
        l.cocher(f->chkMentions_Groupees[size_t(i)], kDangerConseil, QStringLiteral("Mentions regroupees") + QString::number(i), 0);

    // Barcode.
    l.cocher(f->chkViewCodBar, kCodebarres, QStringLiteral("Show"), 0);
    f->optCodBar[size_t(l.borne(kCodebarres, QStringLiteral("Type"), 0, 0, 5))]->setChecked(true);
    f->optCodBar_Rot[size_t(l.borne(kCodebarres, QStringLiteral("Orientation"), 0, 0, 3))]->setChecked(true);
    l.cocher(f->chkCentrerCodeBar, kCodebarres, QStringLiteral("Position"), 0);
    f->picColor->setBackColor(CouleurQt(l.borne(kCodebarres, QStringLiteral("Couleur"), 0, 0, 0xFFFFFF)));
    l.glisser(f->sldDimCodeBarres[0], kCodebarres, QStringLiteral("Hauteur code-barres"), 24);
    l.glisser(f->sldDimCodeBarres[1], kCodebarres, QStringLiteral("Hauteur texte"), 12);
    lireLigneeCodeBarre(f, l);

    Taille_Pictogramme();
}

}  // namespace

QString Chemin_Image_Etiquette(const QString& nomEtiquette) {
    return Chemin_BMP + nomEtiquette.left(nomEtiquette.size() - 4) + QStringLiteral(".bmp");
}

void Masquer_Fenetres_Flottantes() {
    if (!frmKordavin::estCharge()) return;
    if (frmKordavin::instance()->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge()) frmEtiquette::instance()->hide();
}

void Montrer_Fenetres_Flottantes() {
    if (!frmKordavin::estCharge()) return;
    if (frmKordavin::instance()->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge()) frmEtiquette::instance()->Montrer_Sans_Activer();
}

namespace {
bool g_incomplete = false;

// What the reader of a partly missing file is told for each absent section.
QString nomPartie(const QString& section) {
    static const QHash<QString, QString> noms = {
        {QStringLiteral("SGH"), QStringLiteral("le système d'étiquetage (SGH ou CE)")},
        {QStringLiteral("Etiquette"), QStringLiteral("les dimensions de l'étiquette")},
        {QStringLiteral("Fournisseur"), QStringLiteral("le fournisseur")},
        {QStringLiteral("Substance"), QStringLiteral("les noms, numéros (CAS, CE...) et données de la substance")},
        {QStringLiteral("Composants"), QStringLiteral("l'affichage des composants")},
        {QStringLiteral("Pictogramme"), QStringLiteral("les pictogrammes")},
        {QStringLiteral("Classes dangers"), QStringLiteral("les classes de danger et la mention d'avertissement")},
        {QStringLiteral("DangerConseil"), QStringLiteral("les mentions de danger et les conseils de prudence")},
        {QStringLiteral("Codebarres"), QStringLiteral("le code-barres")},
        {QStringLiteral("Polices"), QStringLiteral("les polices")}};
    return noms.value(section, section);
}
}  // namespace

bool Refuser_Fichier_Etiquette(const QString& chemin) {
    QString raison;
    const EtatFichierEtiquette etat = Examiner_Fichier_Etiquette(chemin, raison);
    if (etat == EtatFichierEtiquette::Lisible) return false;
    FermerSplash();
    Masquer_Fenetres_Flottantes();
    if (etat == EtatFichierEtiquette::PasUneEtiquette)
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'est pas un fichier d'étiquette Kordavin ou il est endommagé.") + kCRLF +
                   raison,
               vbCritical, QStringLiteral("Kordavin - Ouvrir un fichier"));
    else
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert.") + kCRLF + raison, vbCritical,
               QStringLiteral("Kordavin - Ouvrir un fichier"));
    Montrer_Fenetres_Flottantes();
    return true;
}

bool Etiquette_Incomplete() { return g_incomplete; }

bool Open_Etiquette() {
    g_incomplete = false;
    Oublier_Echec_Document();
    // The opened label's height is its own.
    Oublier_Hauteurs_Balancees();
    if (Fichier_Etiquette.compare(QStringLiteral("inconnu.sgh"), Qt::CaseInsensitive) == 0) return true;
    const QString chemin = Chemin_Stockage + Fichier_Etiquette;
    // A folder named like a label file goes on to be refused with its reason.
    if (!QFileInfo::exists(chemin)) return true;
    frmKordavin* f = frmKordavin::instance();
    QString raison;
    if (Refuser_Fichier_Etiquette(chemin)) return false;
    if (!Charger_Document_Etiquette(chemin, raison)) {
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert.") + kCRLF + raison, vbCritical,
               QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
        return false;
    }
    // A truncated or damaged file: what it lacks takes its defaults, and the user is told.
    const QStringList absentes = Sections_Absentes_Document_Etiquette();
    QString sectionCoupee;
    const bool coupe = Document_Etiquette_Coupe(&sectionCoupee);
    Sablier sablier;
    const int onglet = f->sstKordavin->currentIndex();
    Fichier_Etiquette_Precedent = Fichier_Etiquette;
    Taux_Agrandissement = 1;
    const QString nomDocument = Fichier_Etiquette;
    const QString dossier = Chemin_Stockage;
    Lecteur l{Chemin_Document_Etiquette(), {}};
    bool ok = true;
    bool ecrit = true;
    {
        // Every write into the working document while it is read (the upgrades) reaches the
        // disk once, at the end.
        IniFile::Lot lot(l.doc);
        try {
            lireDocument(f, l);
        } catch (const std::exception&) {
            ok = false;
        }
        ecrit = lot.valider();
    }
    if (!ecrit) {
        // The upgraded layout could not reach the working document (the temporary folder is
        // full or cannot be written): the label would be edited over the old layout. Nothing
        // is wrong with the file; the caller empties the label.
        Fichier_Etiquette = nomDocument;
        Chemin_Stockage = dossier;
        Etiquette_Prete = true;
        f->sstKordavin->setCurrentIndex(onglet);
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert.") + kCRLF + Raison_Document_Non_Ecrit(),
               vbCritical, QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
        return false;
    }
    if (!absentes.isEmpty() && !IniFile::existe(l.doc, kDangerConseil, QStringLiteral("ViewHP0"))) {
        // A file cut before its statements: the label must not claim that the substance is
        // not concerned.
        for (int i : {0, 1, 4, 5}) f->chkViewHP[size_t(i)]->setChecked(false);
    }
    // The product name box names the document after the product as it is read; the label
    // keeps the name and folder of the file it was opened from.
    Fichier_Etiquette = nomDocument;
    Chemin_Stockage = dossier;
    if (frmEtiquette::estCharge() && f->Mnu_Etiquette->isChecked()) frmEtiquette::instance()->Dimensionner();
    AfficherSplash(QStringLiteral("Inscription sur l'étiquette. Veuillez patienter SVP ..."));
    // Whatever happened, the label is drawn again and the tab comes back.
    Etiquette_Prete = true;
    RafraichirEtiquette();
    f->sstKordavin->setCurrentIndex(onglet);
    if (!ok) {
        FermerSplash();
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" est endommagé : une partie de l'étiquette a pris ses valeurs par défaut."),
               vbExclamation, QStringLiteral("Kordavin - Ouvrir un fichier"));
    }
    if (!absentes.isEmpty() || coupe) {
        // A file cut short (the program ends every line it writes) is read as far as it goes.
        g_incomplete = true;
        const QString fin = coupe ? QStringLiteral("Il semble coupé avant sa fin : sa dernière ligne est incomplète.") + kCRLF : QString();
        QString texte;
        if (!absentes.isEmpty()) {
            QString parties;
            for (const QString& a : absentes) parties += kCRLF + QStringLiteral("- ") + nomPartie(a);
            texte = QStringLiteral("Le fichier ") + chemin + QStringLiteral(" est incomplet ou endommagé. ") + fin +
                    QStringLiteral("Ces parties de l'étiquette n'ont pas pu être lues et ont pris leurs valeurs par défaut :") + parties;
        } else {
            texte = QStringLiteral("Le fichier ") + chemin + QStringLiteral(" est incomplet. ") + fin +
                    (sectionCoupee.compare(QStringLiteral("FDS"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("La fiche de données de sécurité s'arrête avant sa fin : ce qui lui manque reprend ses valeurs par défaut.")
                         : QStringLiteral("Ce qui lui manque a pris ses valeurs par défaut."));
        }
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(texte + kCRLF + QStringLiteral("Vérifiez l'étiquette avant de l'imprimer et enregistrez-la."), vbExclamation,
               QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
    }
    if (const QStringList retraits = Caracteres_Retires_Document_Etiquette(); !retraits.isEmpty()) {
        // Control characters that no text box lets in any more (a form feed pasted from a PDF
        // and saved by an earlier version): each value keeps the rest of its text.
        constexpr qsizetype kLignesDites = 10;
        QString lignes;
        for (qsizetype i = 0; i < retraits.size() && i < kLignesDites; ++i) lignes += kCRLF + QStringLiteral("- ") + retraits[i];
        if (retraits.size() > kLignesDites) lignes += kCRLF + QStringLiteral("- et %1 autre(s) ligne(s)").arg(retraits.size() - kLignesDites);
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier ") + chemin +
                   QStringLiteral(" contient des caractères de contrôle (saut de page...) qui ne peuvent pas être enregistrés. "
                                  "Ils ont été retirés de leur valeur, le reste du texte est gardé :") +
                   lignes + kCRLF + QStringLiteral("Enregistrez l'étiquette pour que le fichier ne les contienne plus."),
               vbExclamation, QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
    }
    if (const QStringList abimees = Lignes_Abimees_Document_Etiquette(); !abimees.isEmpty()) {
        // Lines a profile file's reader would pass over in silence: a header without its "]"
        // (read as its header, so that its values stay its own), the end of a line cut in two.
        constexpr qsizetype kLignesDites = 10;
        QString lignes;
        for (qsizetype i = 0; i < abimees.size() && i < kLignesDites; ++i) lignes += kCRLF + QStringLiteral("- ") + abimees[i] + u'.';
        if (abimees.size() > kLignesDites) lignes += kCRLF + QStringLiteral("- et %1 autre(s) ligne(s).").arg(abimees.size() - kLignesDites);
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" est endommagé (une modification à la main ?) :") + lignes + kCRLF +
                   (Entete_Repare_Document_Etiquette()
                        ? QStringLiteral("Vérifiez l'étiquette et sa fiche de données de sécurité, puis enregistrez l'étiquette : "
                                         "l'en-tête sera écrit en entier.")
                        : QStringLiteral("Vérifiez l'étiquette et sa fiche de données de sécurité avant de les imprimer.")),
               vbExclamation, QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
    }
    if (!l.champsCoupes.isEmpty()) {
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" contient des textes trop longs pour leur champ.") + kCRLF +
                   QStringLiteral("Ils ont été coupés à la longueur que le champ accepte : ") + l.champsCoupes.join(QStringLiteral(", ")) +
                   QStringLiteral("."),
               vbExclamation, QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
    }
    return true;
}

bool Ouvrir_Etiquette_Ou_Vider() {
    if (Open_Etiquette()) {
        Update_MROF();
        return true;
    }
    New_Etiquette();
    Fichier_Etiquette = Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
    return false;
}

namespace {
// Writes the label on screen into the working document `doc`, in one write; false when it
// could not be written.
bool ecrireEtiquetteAffichee(frmKordavin* f, const QString& doc) {
    IniFile::Lot lot(doc);
    bool ok = true;
    auto w = [&](const QString& section, const QString& cle, const QString& valeur) {
        if (ok) ok = IniFile::ecrire(doc, section, cle, valeur);
    };
    auto effacer = [&](const QString& section, const QString& cle) {
        if (ok && IniFile::existe(doc, section, cle)) ok = IniFile::supprimerCle(doc, section, cle);
    };
    w(kSGH, QStringLiteral("Systeme retenu"), Trim(Systeme_SGH));

    w(kEtiquette, QStringLiteral("Capacité"), QString::number(Index_Capacite));
    w(kEtiquette, QStringLiteral("Largeur Etiquette"), QString::number(Largeur_Etiquette));
    w(kEtiquette, QStringLiteral("Hauteur Etiquette"), QString::number(Hauteur_Etiquette));
    w(kEtiquette, QStringLiteral("Redimensionnement Etiquette"), caseACocher(f->chkRedim));
    w(kEtiquette, QStringLiteral("Portrait/Paysage"), f->optFormat[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    for (int i = 0; i < 5; ++i) w(kEtiquette, kClePositions[i], QString::number(f->vsbYHP[size_t(i)]->value()));

    w(kFournisseur, QStringLiteral("Répertoire logo"), Trim(Chemin_Logo));
    w(kFournisseur, QStringLiteral("Nom Fabricant"), multiLigne(f->txtFabricant));
    w(kFournisseur, QStringLiteral("Adresse"), multiLigne(f->txtAdresse));
    w(kFournisseur, QStringLiteral("Taille logo"), QString::number(f->sldLogo->value()));

    w(kSubstance, QStringLiteral("Substance ou mélange"), f->optSubstance[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    for (int i = 0; i < 4; ++i) w(kSubstance, kCleNoms[i], multiLigne(f->txtName[size_t(i)]));
    w(kSubstance, QStringLiteral("Formule"), Trim(f->txtData[0]->text()));
    w(kSubstance, QStringLiteral("Masse moléculaire"), Trim(f->txtData[1]->text()));
    w(kSubstance, QStringLiteral("Teneur mini"), Trim(f->txtData[2]->text()));
    const QString plages[3] = {QStringLiteral("Densité"), QStringLiteral("Pouvoir rotatoire"), QStringLiteral("Indice réfraction")};
    for (int i = 0; i < 3; ++i)
        w(kSubstance, plages[i], Trim(f->txtData[size_t(3 + 2 * i)]->text() + kSep + f->txtData[size_t(4 + 2 * i)]->text()));
    w(kSubstance, QStringLiteral("TF"), Trim(f->txtData[9]->text()));
    w(kSubstance, QStringLiteral("PE"), Trim(f->txtData[10]->text()));
    w(kSubstance, QStringLiteral("FP"), Trim(f->txtData[11]->text()));
    for (int i = 0; i < 7; ++i) w(kSubstance, QStringLiteral("ViewDataPhyChim") + QString::number(i), caseACocher(f->chkViewSubs[size_t(i)]));
    for (int i = 0; i < 7; ++i) w(kSubstance, kCleNumeros[i], numero(f->mebCAS_EINECS[size_t(i)]));
    for (int i = 0; i < 3; ++i) w(kSubstance, kCleRefs[i], Trim(f->txtRef[size_t(i)]->text()));
    w(kSubstance, kCleDatePreparation, Trim(f->txtRef[3]->text()));
    w(kSubstance, kCleNomNumeroCE, QString::number(f->cboNumCE->currentIndex()));
    w(kSubstance, QStringLiteral("Position Quant Nom"), QString::number(f->cboPosQuantite->currentIndex()));

    for (int i = 0; i < 4; ++i)
        w(kComposants, QStringLiteral("View Composants ") + QString::number(i), caseACocher(f->chkViewComposants[size_t(i)]));

    for (int i = 0; i < 12; ++i) {
        // Codes are written as the reading keeps them (lower case), so that a label saved,
        // opened and saved again gives the same file.
        w(kPictogramme, QStringLiteral("Picto") + QString::number(i), Trim(Pictogrammes[size_t(i)]).toLower());
        w(kPictogramme, QStringLiteral("PictoChecked") + QString::number(i), caseACocher(f->chkLabelPicto[size_t(i)]));
        w(kPictogramme, QStringLiteral("PictoLabel") + QString::number(i), multiLigne(f->txtLabelPicto[size_t(i)]));
    }
    w(kPictogramme, QStringLiteral("PictoWidth"), QString::number(f->sldTauxPicto->value()));
    for (int i = 0; i < 10; ++i)
        w(kPictogramme, QStringLiteral("Protection") + QString::number(i), f->chkProtec[size_t(i)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    w(kClasses, QStringLiteral("Avertissement sélection"), QString::number(f->cboWarning->currentIndex()));
    w(kClasses, QStringLiteral("Avertissement couleur rouge"), f->optColorWarng[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    w(kClasses, QStringLiteral("Avertissement cadre"), caseACocher(f->chkFrameWarng[0]));
    w(kClasses, QStringLiteral("Avertissement cadre remplissage"), caseACocher(f->chkFrameWarng[1]));
    w(kClasses, QStringLiteral("Avertissement position"), f->optPosWarning[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    w(kClasses, QStringLiteral("NodeChecked"), classesCochees(f));

    for (int g = 0; g < 4; ++g) {
        QString v = indexOption(f->optCode, 3 * g, 3 * g + 2);
        w(kDangerConseil, kCleCodes[g], v.isEmpty() ? QString::number(3 * g) : v);
    }
    w(kDangerConseil, QStringLiteral("Langues"), QString::number(f->cboLangue[0]->currentIndex()));
    w(kDangerConseil, QStringLiteral("Langues phrases HP"), QString::number(f->cboLangue[1]->currentIndex()));
    if (ok) ok = Ecrire_Variantes(doc);
    // The statement ticks and the user's texts of the display language, as the lists show
    // them: the save does not rely on the writes made at each tick, which a full or
    // read-only temporary folder may have lost.
    const QString langue = Cle_Langue(f->cboLangue[1]->currentText());
    const QString prefixe = prefixeLangue(f);
    for (int L = 0; L < 13; ++L) {
        const ListeCoches* liste = f->lstS[size_t(L)];
        for (int k = 0; k < liste->ListCount(); ++k) {
            const QString suffixe = QString::number(L) + u'-' + QString::number(k);
            if (liste->Selected(k)) w(kDangerConseil, QStringLiteral("Checked") + suffixe, QStringLiteral("1"));
            else effacer(kDangerConseil, QStringLiteral("Checked") + suffixe);
            const QString cleTexte = prefixe + QStringLiteral("Specifique") + suffixe;
            if (liste->List(k) != Texte_Item_Fichier(L, k, langue)) w(kDangerConseil, cleTexte, liste->List(k));
            else effacer(kDangerConseil, cleTexte);
        }
    }
    for (int i = 0; i < 8; ++i) w(kDangerConseil, QStringLiteral("ViewHP") + QString::number(i), caseACocher(f->chkViewHP[size_t(i)]));
    for (int i = 0; i < 4; ++i) w(kDangerConseil, QStringLiteral("ViewTitreHP") + QString::number(i), caseACocher(f->chkTitreHP[size_t(i)]));
    for (int i = 0; i < 8; ++i)
        w(kDangerConseil, QStringLiteral("DispoHP") + QString::number(i), f->optDispoHP[size_t(i)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < 2; ++i) {
        w(kDangerConseil, QStringLiteral("Conseils regroupes") + QString::number(i), caseACocher(f->chkConseils_Groupes[size_t(i)]));
        w(kDangerConseil, QStringLiteral("Mentions regroupees") + QString::number(i), caseACocher(f->chkMentions_Groupees[size_t(i)]));
    }

    w(kCodebarres, QStringLiteral("Show"), caseACocher(f->chkViewCodBar));
    const QString type = indexOption(f->optCodBar, 0, 5);
    if (!type.isEmpty()) w(kCodebarres, QStringLiteral("Type"), type);
    const QString orientation = indexOption(f->optCodBar_Rot, 0, 3);
    if (!orientation.isEmpty()) w(kCodebarres, QStringLiteral("Orientation"), orientation);
    w(kCodebarres, QStringLiteral("Position"), caseACocher(f->chkCentrerCodeBar));
    w(kCodebarres, QStringLiteral("Couleur"), QString::number(CouleurVB(f->picColor->BackColor())));
    w(kCodebarres, QStringLiteral("Hauteur code-barres"), QString::number(f->sldDimCodeBarres[0]->value()));
    w(kCodebarres, QStringLiteral("Hauteur texte"), QString::number(f->sldDimCodeBarres[1]->value()));
    const int t = type.isEmpty() ? -1 : type.toInt();
    if (t == 0 || t == 1) {
        w(kCodebarres, QStringLiteral("Texte code-barres"), Trim(f->mebCodBar[size_t(t)]->Text()));
        w(kCodebarres, QStringLiteral("Affichage texte sous code-barres"), QStringLiteral("0"));
    } else if (t >= 2) {
        const QLineEdit* boite = t == 5 ? f->txtCodBarPDF : f->txtCodBar[size_t(t - 2)];
        w(kCodebarres, QStringLiteral("Texte code-barres"), Trim(boite->text()));
        w(kCodebarres, QStringLiteral("Affichage texte sous code-barres"), caseACocher(f->chkCodBar[size_t(t - 2)]));
        if (t == 5) {
            w(kCodebarres, kCleNiveauPDF417, Trim(f->txtSecu->text()));
            w(kCodebarres, kCleColonnesPDF417, Trim(f->txtNbCol->text()));
        }
    }

    for (int i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        w(kPolices, QStringLiteral("Name") + n, Trim(Police_Nom[size_t(i)]));
        w(kPolices, QStringLiteral("Size") + n, Trim(Police_Taille[size_t(i)]));
        w(kPolices, QStringLiteral("Bold") + n, Trim(Police_Gras[size_t(i)]));
        w(kPolices, QStringLiteral("Italic") + n, Trim(Police_Italique[size_t(i)]));
        w(kPolices, QStringLiteral("Color") + n, Trim(Police_Couleur[size_t(i)]));
    }
    return lot.valider() && ok;
}
}  // namespace

QString Nom_Etiquette_Dans_Dossier(const QString& dossier, const QString& nom) {
    const QString origine = Origine_Document_Etiquette();
    const QString propre = QFileInfo(origine).fileName();
    if (!origine.isEmpty() && propre.compare(nom, Qt::CaseInsensitive) == 0 &&
        QFileInfo(QDir(dossier).filePath(propre)).absoluteFilePath() == origine)
        return propre;
    return Nom_Fichier_Present(dossier, nom);
}

bool Ecriture_Acceptee(const QString& cible, const QString& precedent, bool toujours, QString* accord) {
    const QFileInfo info(cible);
    const QString chemin = info.absoluteFilePath();
    if (!info.exists()) return true;
    if (!toujours) {
        if (chemin == Origine_Document_Etiquette()) return true;
        // The unnamed files belong to no product.
        if (Fichier_Sans_Produit(chemin)) return true;
    }
    FermerSplash();
    Masquer_Fenetres_Flottantes();
    const bool oui = MsgBox(QStringLiteral("Le fichier : ") + info.fileName() + QStringLiteral(" existe déjà.") + kCRLF +
                                QStringLiteral("Voulez-vous le remplacer ?") + frmKordavin::instance()->Sort_Fiche_Remplacee(chemin, precedent),
                            vbYesNo + vbInformation, QStringLiteral("Kordavin - Enregistrer le fichier")) == vbYes;
    Montrer_Fenetres_Flottantes();
    if (oui && accord) *accord = chemin;
    return oui;
}

bool Save_Etiquette(const QString& precedent, const QString& accord) {
    frmKordavin* f = frmKordavin::instance();
    Fichier_Etiquette = Nom_Etiquette_Dans_Dossier(Chemin_Stockage, Fichier_Etiquette);
    const QString destination = Chemin_Stockage + Fichier_Etiquette;
    // Nothing is written into a file the user did not agree to replace, for this very save.
    if ((accord.isEmpty() || QFileInfo(destination).absoluteFilePath() != QFileInfo(accord).absoluteFilePath()) &&
        !Ecriture_Acceptee(destination, precedent))
        return false;
    Sablier sablier;
    QString raison;
    // The label as shown, then the data sheet that the file keeps or takes.
    DecisionFiche fiche;
    bool ok = ecrireEtiquetteAffichee(f, Chemin_Document_Etiquette()) && Accorder_Fiche(destination, precedent, &raison, &fiche);
    if (ok && !Copier_Document_Etiquette(destination, raison)) ok = false;
    // Another unnamed label's sheet, which stood in the file named for no product this save
    // writes: where it is kept now, said once, whatever becomes of the save.
    const QString misDeCote = fiche.ficheSansNomAbri.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Le fichier ") + destination +
                                        QStringLiteral(" contenait la fiche de données de sécurité d'une autre étiquette sans nom : "
                                                       "elle est gardée dans le fichier ") +
                                        fiche.ficheSansNomAbri + QStringLiteral(" (« Ouvrir » pour la reprendre).");
    const QString puisMisDeCote = misDeCote.isEmpty() ? QString() : kCRLF + misDeCote;
    if (!ok && Document_Etiquette_Altere(destination)) {
        // Another program changed the working document: the label file stays as it was, and
        // the working document is made anew from the label's file, the components grid and
        // the label on screen. From then on it is the program's own again: the next save
        // writes the label file as any other.
        const QString altere = Raison_Document_Altere();
        const QString source = Origine_Document_Etiquette();
        QString pourquoi, reste;
        QString suite;
        if (Refaire_Document_Etiquette([f] { return Enregistrer_Composants() && ecrireEtiquetteAffichee(f, Chemin_Document_Etiquette()); },
                                       &pourquoi, &reste)) {
            suite = QStringLiteral("Le document de travail a été refait à partir de l'étiquette affichée") +
                    (source.isEmpty() ? QString() : QStringLiteral(" et du fichier ") + source) +
                    QStringLiteral(" : enregistrez de nouveau l'étiquette pour l'écrire dans son fichier.");
            if (!reste.isEmpty())
                suite += kCRLF + QStringLiteral("L'ancien document de travail n'a pas pu être supprimé et reste dans le dossier temporaire (") +
                         reste + QStringLiteral(") ; le nouveau porte un autre nom.");
        } else {
            suite = QStringLiteral("Le document de travail n'a pas pu être refait : ") + pourquoi + kCRLF +
                    QStringLiteral("Enregistrez l'étiquette sous un autre nom (« Enregistrer l'étiquette sous ... »).");
        }
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette n'a pas été enregistrée dans le fichier :") + kCRLF + destination + kCRLF + altere + kCRLF + suite +
                   puisMisDeCote,
               vbCritical, QStringLiteral("Kordavin - Enregistrer le fichier"));
        Montrer_Fenetres_Flottantes();
        return false;
    }
    if (!ok) {
        if (raison.isEmpty()) raison = Raison_Document_Non_Ecrit();
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette n'a pas pu être enregistrée dans le fichier :") + kCRLF + destination + kCRLF + raison + puisMisDeCote,
               vbCritical, QStringLiteral("Kordavin - Enregistrer le fichier"));
        Montrer_Fenetres_Flottantes();
        return false;
    }
    if (!misDeCote.isEmpty()) {
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(misDeCote, vbExclamation, QStringLiteral("Kordavin - Enregistrer le fichier"));
        Montrer_Fenetres_Flottantes();
    }
    // The sheet went with the name: the unnamed file it was saved in lets it go, so that no
    // later unnamed label's save sets it aside again. Not emptied, it is only set aside then.
    if (!fiche.ficheSansNomNommee.isEmpty()) (void)Lacher_Fiche_Sans_Nom(fiche.ficheSansNomNommee);
    if (fiche.ficheSansNomLaissee) {
        // A sheet typed before the label had a name, left out of this file (it keeps its own,
        // or "Tout effacer" withdrew the sheet): the unnamed file holding it, which the next
        // unnamed label would write over, is moved aside, and the user told where it is.
        QString ou = QStringLiteral(".");
        if (!fiche.ficheSansNomDans.isEmpty()) {
            QString abri, pourquoi;
            if (Mettre_De_Cote_Fiche_Sans_Nom(fiche.ficheSansNomDans, abri, pourquoi))
                ou = QStringLiteral(" ; elle est gardée dans le fichier ") + abri + QStringLiteral(" (« Ouvrir » pour la reprendre).");
            else
                ou = QStringLiteral(" ; elle reste dans le fichier ") + fiche.ficheSansNomDans + QStringLiteral(", qui n'a pas pu être renommé en ") +
                     abri + QStringLiteral(" (") + pourquoi + QStringLiteral(").");
        }
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox((fiche.sort == SortFiche::Remplacer && fiche.ficheDestination
                    ? QStringLiteral("Le fichier ") + destination + QStringLiteral(" a déjà sa fiche de données de sécurité : elle est gardée. ") +
                          QStringLiteral("La fiche saisie avant que l'étiquette ait un nom n'y a pas été écrite")
                    : QStringLiteral("La fiche de données de sécurité saisie avant que l'étiquette ait un nom n'a pas été écrite dans le fichier ") +
                          destination + QStringLiteral(" : « Tout effacer » l'a écartée de l'étiquette")) +
                   ou,
               vbExclamation, QStringLiteral("Kordavin - Enregistrer le fichier"));
        Montrer_Fenetres_Flottantes();
    }
    // A label's first save under a name (the editor's opening's too) gives it that name: a
    // later save under another name is a new name, which takes its previous document's sheet.
    // A file named for no product is no name.
    if (Fichier_Sans_Produit(Fichier_Etiquette_Precedent) && !Fichier_Sans_Produit(Fichier_Etiquette))
        Fichier_Etiquette_Precedent = Fichier_Etiquette;
    if (fiche.composantsGardes) {
        // The file's components, which the label did not list, stay in it: the label lists
        // them from now on, as the file does.
        remplirComposants(f, Lecteur{Chemin_Document_Etiquette(), {}});
        RafraichirEtiquette();
    }
    // One Ctrl+Z after the save goes back to the saved text, not to what was typed before it.
    Clore_Annulations(f);
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    Update_MROF();
    return true;
}

void New_Etiquette() {
    frmKordavin* f = frmKordavin::instance();
    Sablier sablier;
    // The new label's height is its own.
    Oublier_Hauteurs_Balancees();
    // The new label starts from an empty working document: nothing of the previous label
    // (components, user texts, data-sheet section, fonts) can show up in it. When the previous
    // label's file cannot be removed, the new label takes another, empty one, and the user is
    // told which file stays behind.
    QString raisonVider;
    if (!Vider_Document_Etiquette(&raisonVider)) {
        FermerSplash();
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le document de travail de l'étiquette précédente n'a pas pu être supprimé :") + kCRLF + raisonVider + kCRLF +
                   QStringLiteral("La nouvelle étiquette part d'un document de travail vide ; l'ancien reste dans le dossier temporaire."),
               vbExclamation, QStringLiteral("Kordavin - Etiquette"));
        Montrer_Fenetres_Flottantes();
    }
    g_incomplete = false;
    Oublier_Echec_Document();
    Effacement_Etiquette = true;

    f->chkRedim->setChecked(true);
    Index_Capacite = 1;
    Taille_Pictogramme();
    f->picLogoHidden->setPicture(QPixmap());
    f->picLogo->setPicture(QPixmap());
    Chemin_Logo.clear();
    f->txtFabricant->clear();
    f->txtAdresse->clear();
    f->sldLogo->setValue(0);

    f->cboLangue[0]->setCurrentIndex(0);
    f->cboLangue[1]->setCurrentIndex(0);
    // The EC number's caption: the user's own, as at start-up, until a file gives its own.
    {
        using namespace ConfigUtilisateur;
        f->Montrer_Nom_Numero_CE(LireEntier(Preferences, NomNumeroCE, kNomNumeroCEDefaut, 0, kNomNumeroCEMax));
    }

    // A new label is a substance until the user says otherwise, as at start-up: a mixture's
    // choice left over would go into the next label's file and its data sheet.
    f->optSubstance[0]->setChecked(true);
    for (int i = 0; i < 4; ++i) f->txtName[size_t(i)]->clear();
    for (int i = 0; i < 7; ++i) f->mebCAS_EINECS[size_t(i)]->setTextVB(QString());
    for (int i = 0; i < 12; ++i) f->txtData[size_t(i)]->clear();
    for (int i = 0; i < 4; ++i) f->txtRef[size_t(i)]->clear();

    f->fgdComposants->Clear();
    Init_Grille_Composants();
    for (int i = 0; i < 4; ++i) f->chkViewComposants[size_t(i)]->setChecked(true);

    f->cboWarning->setCurrentIndex(0);

    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) {
        f->tvwClasses->setChecked(n, false);
        f->tvwClasses->setNodeExpanded(n, false);
    }

    for (int k = 0; k < 6; ++k) f->imgPictoSel[size_t(k)]->setPicture(QPixmap());
    for (int i = 0; i < 12; ++i) {
        f->chkLabelPicto[size_t(i)]->setChecked(true);
        f->txtLabelPicto[size_t(i)]->clear();
        Pictogrammes[size_t(i)].clear();
    }

    for (int L = 0; L < 13; ++L) {
        ListeCoches* liste = f->lstS[size_t(L)];
        for (int k = 0; k < liste->ListCount(); ++k)
            if (liste->Selected(k)) liste->setSelected(k, false);
        liste->setListIndex(-1);
    }
    // The user's reworded statements belonged to the previous label: the items take the
    // statement file's texts again (the working document is empty now). Before the lists are
    // first filled at start-up there is nothing to give back.
    if (f->lstS[0]->ListCount() > 0) Charger_Listes_Phrases();

    for (int i : {0, 1, 4, 5}) f->chkViewHP[size_t(i)]->setChecked(false);
    for (int i : {2, 3, 6, 7}) f->chkViewHP[size_t(i)]->setChecked(true);
    Reinitialiser_Variantes();
    for (int k = 0; k < 10; ++k) f->chkProtec[size_t(k)]->setChecked(false);

    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));

    f->optFormat[0]->setChecked(true);
    f->txtLargeur[1]->setText(QStringLiteral("74"));
    f->txtHauteur[1]->setText(QStringLiteral("105"));
    f->optCapacite[1]->setChecked(true);
    // After the handlers of the options and boxes: class 1, 74 x 105 mm.
    Index_Capacite = 1;
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;

    Load_Polices();
    f->sldSizeWarning->setValue(int(CLng(Val(Police_Taille[11]))));

    for (int i = 0; i < 2; ++i) {
        f->mebCodBar[size_t(i)]->setTextVB(QString());
        f->txtCodCD[size_t(i)]->clear();
    }
    for (int i = 0; i < 3; ++i) f->txtCodBar[size_t(i)]->clear();
    f->txtCodBarPDF->clear();
    f->txtSecu->setText(QStringLiteral("-1"));
    f->txtNbCol->setText(QStringLiteral("0"));
    // The PDF417 level and columns the previous label's text gave: none for no text.
    f->COsecu->clear();
    f->COnbcol->clear();
    f->picCodeBarre_Rot->setPicture(QPixmap());

    f->sldTauxPicto->setValue(0);
    // Every block offset, the five of them: a new label takes none from the label before.
    for (int i = 0; i < 5; ++i) f->vsbYHP[size_t(i)]->setValue(0);

    Effacement_Etiquette = false;
    // The new label's texts are where each box's undo starts: no Ctrl+Z brings back the
    // previous label's.
    Repartir_Annulations(f);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (f->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge()) {
        frmEtiquette::instance()->Dimensionner_Nouvelle_Etiquette();
        RafraichirEtiquette();
    }
}

void Load_Polices() {
    using namespace ConfigUtilisateur;
    const QString doc = Chemin_Document_Etiquette();
    // A value of the document, else of the settings file, else the default; a value that
    // is not what the property holds counts as missing.
    auto choisir = [&](const QString& cleDoc, const QString& section, const QString& cleIni, const QString& defaut,
                       const auto& valide) {
        const QString d = Trim(IniFile::lire(doc, kPolices, cleDoc));
        if (!d.isEmpty() && valide(d)) return d;
        const QString r = Trim(LireINI(Fichier_INI, section, cleIni));
        if (!r.isEmpty() && valide(r)) return r;
        return defaut;
    };
    auto toujours = [](const QString&) { return true; };
    auto taille = [](const QString& v) {
        bool ok = false;
        const double x = v.toDouble(&ok);
        return ok && x >= 1 && x <= 400;
    };
    auto interrupteur = [](const QString& v) { return v == QStringLiteral("0") || v == QStringLiteral("1"); };
    auto couleur = [](const QString& v) {
        bool ok = false;
        const qlonglong x = v.toLongLong(&ok);
        return ok && x >= 0 && x <= 0xFFFFFF;
    };
    for (int i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        const QString section = SectionPolice(i);
        Police_Nom[size_t(i)] = choisir(QStringLiteral("Name") + n, section, PoliceNom, PoliceNomDefaut, toujours);
        Police_Taille[size_t(i)] = choisir(QStringLiteral("Size") + n, section, PoliceTaille, QString::number(kPoliceTaillesDefaut[i]), taille);
        Police_Gras[size_t(i)] = choisir(QStringLiteral("Bold") + n, section, PoliceGras,
                                         PoliceGrasDefaut(i) ? QStringLiteral("1") : QStringLiteral("0"), interrupteur);
        Police_Italique[size_t(i)] = choisir(QStringLiteral("Italic") + n, section, PoliceItalique, PoliceItaliqueDefaut, interrupteur);
        Police_Couleur[size_t(i)] = choisir(QStringLiteral("Color") + n, section, PoliceCouleur, PoliceCouleurDefaut, couleur);
    }
}

int Ask_Save() {
    if (!frmKordavin::instance()->Caption().endsWith(QLatin1Char('*'))) return 0;
    Masquer_Fenetres_Flottantes();
    const int r = MsgBox(QStringLiteral("Les données saisies n'ont pas été sauvegardées.") + kCRLF +
                             QStringLiteral("Voulez-vous les sauvegarder maintenant ?"),
                         vbYesNoCancel + vbInformation, QStringLiteral("Kordavin - Sauvegarde"));
    Montrer_Fenetres_Flottantes();
    return r;
}

bool Sauvegarde_Demandee(bool choisirNom) {
    const int r = Ask_Save();
    if (r == vbCancel) return false;
    return r != vbYes || frmKordavin::instance()->Enregistrer_Etiquette(choisirNom);
}

namespace {

QStringList lireRecents() {
    QStringList fichiers;
    for (int n = 1; n <= 15; ++n)
        fichiers << LireINI(Fichier_INI, ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(n));
    return fichiers;
}

// The keys that change, in one write of the settings file; a refusal is told once per cause
// (the list then stays as it was stored).
void ecrireRecents(const QStringList& fichiers) {
    std::vector<Reglage> changes;
    for (int n = 1; n <= 15; ++n) {
        const QString v = n - 1 < fichiers.size() ? fichiers[n - 1] : QString();
        if (LireINI(Fichier_INI, ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(n)) != v)
            changes.push_back({ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(n), v});
    }
    if (!changes.empty())
        (void)Enregistrer_Reglages_Une_Fois(changes, QStringLiteral("La liste des fichiers récents n'a pas pu être mise à jour"));
}

// Widest file name of the recent-file entries, in average characters of the menu's font: a
// longer name is elided in its middle, so that the File menu keeps a usable width.
constexpr int kLargeurNomRecent = 60;

// Entries 1 to Nb_Fichiers_Recents of the File menu from the list; entry 1 reads "Liste des
// fichiers récents", disabled, when none is shown. Each entry shows the file name, elided in
// its middle when long; its tooltip and status tip give the whole path.
void afficherRecents(frmKordavin* f) {
    const int nombre = std::clamp(Nb_Fichiers_Recents, 1, 15);
    const QFontMetrics mesure(f->Mnu_File->font());
    const int largeur = mesure.averageCharWidth() * kLargeurNomRecent;
    for (int n = 1; n <= 15; ++n) f->Mnu_FileSave[size_t(n)]->setVisible(false);
    for (int n = 1; n <= nombre; ++n) {
        const QString fichier = LireINI(Fichier_INI, ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(n));
        QAction* a = f->Mnu_FileSave[size_t(n)];
        a->setText(fichier.isEmpty() ? QString()
                                     : QString::number(n) + QLatin1Char(' ') + mesure.elidedText(Nom_Fichier(fichier), Qt::ElideMiddle, largeur));
        a->setToolTip(fichier);
        a->setStatusTip(fichier);
        a->setVisible(!fichier.isEmpty());
        a->setEnabled(true);
    }
    if (!f->Mnu_FileSave[1]->isVisible()) {
        f->Mnu_FileSave[1]->setText(QStringLiteral("Liste des fichiers récents"));
        f->Mnu_FileSave[1]->setEnabled(false);
        f->Mnu_FileSave[1]->setVisible(true);
    }
}

}  // namespace

void Update_MROF() {
    using namespace ConfigUtilisateur;
    const QString chemin = Chemin_Stockage + Fichier_Etiquette;
    if (Fichier_Etiquette.compare(QStringLiteral("inconnu.sgh"), Qt::CaseInsensitive) != 0 &&
        Fichier_Etiquette.endsWith(QStringLiteral("sgh"), Qt::CaseInsensitive)) {
        QStringList fichiers = lireRecents();
        // The same document is the same file name, letter case aside, in the same folder: a
        // label of the same name in another folder is another label, with its own entry.
        const QString dossier = QDir::cleanPath(QFileInfo(chemin).absolutePath());
        int place = 14;
        for (int n = 0; n < 15; ++n)
            if (Nom_Fichier(fichiers[n]).compare(Fichier_Etiquette, Qt::CaseInsensitive) == 0 &&
                QDir::cleanPath(QFileInfo(fichiers[n]).absolutePath()) == dossier) {
                place = n;
                break;
            }
        fichiers.removeAt(place);
        fichiers.prepend(chemin);
        ecrireRecents(fichiers);
    }
    if (!frmKordavin::estCharge()) return;
    frmKordavin* f = frmKordavin::instance();
    const QString montrer = LireINI(Fichier_INI, Preferences, ShowMROF);
    if (!montrer.isEmpty() && CLng(Val(montrer)) != 1) {
        for (int n = 1; n <= 15; ++n) f->Mnu_FileSave[size_t(n)]->setVisible(false);
        f->Mnu_Separ_f7->setVisible(false);
        return;
    }
    f->Mnu_Separ_f7->setVisible(true);
    afficherRecents(f);
}

void Remove_MROF(const QString& chemin) {
    QStringList fichiers = lireRecents();
    // Paths compared without letter case.
    int place = -1;
    for (int n = 0; place < 0 && n < int(fichiers.size()); ++n)
        if (fichiers[n].compare(chemin, Qt::CaseInsensitive) == 0) place = n;
    if (chemin.isEmpty() || place < 0) return;
    fichiers.removeAt(place);
    fichiers.append(QString());
    ecrireRecents(fichiers);
    if (frmKordavin::estCharge()) afficherRecents(frmKordavin::instance());
}

void Retenir_Dernier_Fichier() {
    // Nothing reads the key back: a settings file that refuses it loses nothing the user will
    // see, and nothing is told.
    if (Fichier_INI.isEmpty()) return;
    QString raison;
    (void)Ecrire_Reglages({{ConfigUtilisateur::File, ConfigUtilisateur::FileAtStartup, Chemin_Stockage + Fichier_Etiquette}}, raison);
}

void Fin_Application(int& reponse) {
    frmKordavin* f = frmKordavin::instance();
    // The label is saved as Save As saves it: a cancelled or failed save keeps the program.
    if (!Sauvegarde_Demandee(true)) return;
    Masquer_Fenetres_Flottantes();
    reponse = MsgBox(QStringLiteral("Voulez-vous quitter l'application ?"), vbYesNo + vbQuestion, QStringLiteral("Kordavin - Quitter"));
    if (reponse != vbYes) return;
    Retenir_Dernier_Fichier();
    RemoveToolTip();
    f->Terminer_Application();
}
