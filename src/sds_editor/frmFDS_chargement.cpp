// The load of the sixteen sections when the editor opens: each field as stored in the label's
// section "FDS", else its default built from the main window; section 2 (all but "Autres
// dangers") is rebuilt from the main window at every opening and never stored.
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Symbole_Phrase_R.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/dialogues.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidgetItem>

using namespace DonneesFDS;

namespace {
const QString kCRLF = QStringLiteral("\r\n");

void ajouterLigne(QString& champ, const QString& ligne) {
    if (!champ.isEmpty()) champ += kCRLF;
    champ += ligne;
}

// The class or category code of a tree node: its text up to the first ":", trimmed.
QString codeNoeud(const QString& texte) {
    const int p = texte.indexOf(u':');
    return (p < 0 ? texte : texte.left(p)).trimmed();
}

// Draws the pictures of the pictogram places [premier, dernier] into picPicto from `debut`,
// leaving no gap for a place whose picture file is missing.
void dessinerPictos(frmFDS& f, int premier, int dernier, int debut) {
    int k = debut;
    for (int p = premier; p <= dernier && k < int(f.picPicto.size()); ++p) {
        const QString code = Pictogrammes[size_t(p)];
        if (code.isEmpty()) continue;
        const QString fichier = Fichier_Pictogramme(code);
        if (fichier.isEmpty() || !QFileInfo::exists(fichier)) continue;
        const QPixmap image(fichier);
        if (image.isNull()) continue;
        f.picPicto[size_t(k)]->setStretch(true);
        f.picPicto[size_t(k)]->setPicture(image);
        ++k;
    }
}
}  // namespace

QStringList Classification_CLP(const ArbreCoches& arbre) {
    // Every ticked category in node order. Class nodes, group roots and node 112 carry a tick
    // only as parents of ticked categories; they are not categories themselves.
    QStringList lignes;
    for (int n = 1; n <= arbre.NodeCount(); ++n) {
        const QTreeWidgetItem* noeud = arbre.Node(n);
        if (!noeud || noeud->childCount() > 0 || !noeud->parent() || n == 112) continue;
        if (arbre.Checked(n)) lignes << codeNoeud(arbre.Text(n));
    }
    return lignes;
}

void frmFDS::Texte_Defaut_FDS(int section, int index, const QString& valeur) {
    ZoneTexte* t = Champ(section, index);
    if (!t) return;
    if (Restituer_Texte_FDS(*this, section, index)) return;
    t->setText(Decoder_Texte(valeur, PhrasesFDS::Mode_Lignes(Cle_Champ(section, index))));
}

void frmFDS::Charger_Section1() {
    frmKordavin* m = frmKordavin::estCharge() ? frmKordavin::instance() : nullptr;
    auto texte = [](QPlainTextEdit* e) { return e ? e->toPlainText() : QString(); };
    auto joint = [&](QPlainTextEdit* e) { return Joindre_Lignes(texte(e), u' '); };
    QString defauts[11];
    if (m) {
        defauts[0] = joint(m->txtName[0]);
        defauts[1] = texte(m->txtName[1]);
        defauts[3] = joint(m->txtFabricant);
        defauts[4] = texte(m->txtAdresse);
        defauts[8] = joint(m->txtName[2]);
    }
    for (int i = 0; i <= 10; ++i) Texte_Defaut_FDS(1, i, defauts[i]);
    if (m && m->picLogo) picLogo->setPicture(m->picLogo->Picture());
}

void frmFDS::Charger_Section2() {
    txtSec2[0]->setReadOnly(true);
    for (ImageVB* p : picPicto) p->setPicture(QPixmap());
    QString clp, mention, dangers, conseils, ce, r, s;
    if (frmKordavin::estCharge()) {
        frmKordavin* m = frmKordavin::instance();
        clp = Classification_CLP(*m->tvwClasses).join(kCRLF);
        if (m->cboWarning->currentIndex() > 0) mention = m->cboWarning->currentText();
        auto coches = [&](int liste, QString& champ) {
            for (int k = 0; k < m->lstS[size_t(liste)]->ListCount(); ++k)
                if (m->lstS[size_t(liste)]->Selected(k)) ajouterLigne(champ, m->lstS[size_t(liste)]->List(k));
        };
        for (int l = 7; l <= 10; ++l) coches(l, dangers);
        for (int l = 2; l <= 6; ++l) {
            bool entete = false;
            for (int k = 0; k < m->lstS[size_t(l)]->ListCount(); ++k) {
                if (!m->lstS[size_t(l)]->Selected(k)) continue;
                if (!entete) ajouterLigne(conseils, m->sstSGH->tabText(l + 2) + QStringLiteral(" : "));
                entete = true;
                ajouterLigne(conseils, m->lstS[size_t(l)]->List(k));
            }
        }
        for (int l = 11; l <= 12; ++l)
            for (int k = 0; k < m->lstS[size_t(l)]->ListCount(); ++k) {
                if (!m->lstS[size_t(l)]->Selected(k)) continue;
                const QString entree = m->lstS[size_t(l)]->List(k);
                const int blanc = entree.indexOf(u' ');
                const QString code = (blanc < 0 ? entree : entree.left(blanc)).trimmed();
                const QString symbole = Symbole_Phrase_R(code);
                ajouterLigne(ce, symbole.isEmpty() ? code : symbole + QStringLiteral("; ") + code);
            }
        coches(11, r);
        coches(12, r);
        coches(0, s);
        coches(1, s);
    }
    txtSec2[0]->setText(clp);
    dessinerPictos(*this, 6, 11, 0);
    txtSec2[1]->setText(mention);
    txtSec2[2]->setText(dangers);
    txtSec2[3]->setText(conseils);
    Restituer_Texte_FDS(*this, 2, 4);
    txtSec2[5]->setText(ce);
    dessinerPictos(*this, 0, 5, 6);
    txtSec2[6]->setText(r);
    txtSec2[7]->setText(s);
    const QString entete = LireINI(Fichier_INI, QStringLiteral("FDS"), QStringLiteral("Affichage pictos entete"));
    for (QCheckBox* c : chkViewPicto_Entete) c->setChecked(entete.isEmpty() || Val(entete) != 0);
}

void frmFDS::Write_ChampsFDS() {
    // Cleared while the load runs: a load that stops half way leaves the flag down, so that the
    // closing asks before writing the fields that were never loaded over the stored ones.
    Chargement_Complet = false;
    QProgressBar* principale = frmKordavin::estCharge() ? frmKordavin::instance()->pgbKordavin : nullptr;
    if (principale) principale->setRange(0, 16);
    int section = 1;
    auto etape = [&](int s) {
        section = s;
        pgbFDS->setValue(s);
        if (principale) principale->setValue(s);
    };
    auto rapport = [&](const QString& erreur) {
        MsgBox(QStringLiteral("Erreur dans le module Write_ChampsFDS dans la section %1.").arg(section) + kCRLF + erreur,
               vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
    };
    try {
        etape(1);
        Charger_Section1();
        etape(2);
        Charger_Section2();
        for (int n = 3; n <= 16; ++n) {
            etape(n);
            if (n == 9) {
                for (int i = 0; i < 24; ++i) Restituer_Sec9(*this, i);
                continue;
            }
            if (n == 14) continue;
            for (int i = 0; i < DonneesFDS::Nombre_Textes(n); ++i) Restituer_Texte_FDS(*this, n, i);
            if (n == 3) Restituer_Sec3_6(*this);
        }
        Restituer_Choix_FDS(*this);
        Chargement_Complet = true;
    } catch (const ErreurVB& e) {
        rapport(QStringLiteral("Erreur n°%1 : %2").arg(e.Number()).arg(e.Description()));
    } catch (const std::exception& e) {
        rapport(QStringLiteral("Erreur : %1").arg(QString::fromLocal8Bit(e.what())));
    }
    pgbFDS->setValue(0);
    if (principale) principale->setValue(0);
    if (Chargement_Complet) sstFDS->setCurrentIndex(0);
}
