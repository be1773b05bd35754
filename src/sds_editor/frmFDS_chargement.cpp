// The load of the sixteen sections when the editor opens: each field as stored in the label's
// section "FDS", else its default built from the main window; section 2 (all but "Autres
// dangers") is rebuilt from the main window at every opening and never stored.
#include "sds_editor/frmFDS.h"
#include "platform/RuntimeVB.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Variantes_H350.h"
#include "label_render/Composer_Phrases.h"
#include "hazard_rules/Symbole_Phrase_R.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/modComposants.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/Titres_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <utility>

using namespace DonneesFDS;

namespace {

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

QString Couper_P3(const QString& texte) {
    QString t = texte;
    for (;;) {
        const int p = t.indexOf(QStringLiteral("P3"));
        if (p < 0) return t;
        const int blanc = t.indexOf(u' ', p);
        // A code with no blank after it has no statement text to keep: the text stays as it is.
        if (blanc < 0) return t;
        t = t.mid(blanc + 1);
    }
}

QString Identifiant_FDS(const QString& texte) {
    QString t = texte;
    t.remove(u'_');
    QString reste = t;
    reste.remove(u'-');
    return reste.trimmed().isEmpty() ? QString() : t;
}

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
    const QString cle = Cle_Texte(section, index);
    if (!valeur.isEmpty() && !Defauts_Offerts.contains(cle)) Defauts_Offerts.append(cle);
    if (Restituer_Texte_FDS(*this, section, index)) {
        if (Textes_Repris.contains(cle)) Defauts_Poses[cle] = t->Text();
        return;
    }
    // Emptied by the user over its default: empty.
    if (Textes_Vides.contains(cle)) {
        t->setText(QString());
        return;
    }
    // A default that holds the field's line mark (a letter typed in the main window) is not
    // cut at it: the mark is left out, the rest stays on its line, and the user is told.
    t->setText(Decoder_Texte(Valeur_Reprise(t, section, index, valeur), PhrasesFDS::Mode_Lignes(Cle_Champ(section, index))));
    if (!t->Text().isEmpty()) Defauts_Poses[cle] = t->Text();
}

QString frmFDS::Valeur_Reprise(ZoneTexte* champ, int section, int index, const QString& valeur) {
    const QString titre = Titre_Champ_FDS(section, index);
    return Valeur_Reprise(champ, QStringLiteral("section %1, « %2 »").arg(section).arg(titre.isEmpty() ? Cle_Champ(section, index) : titre.trimmed()),
                          valeur);
}

QString frmFDS::Valeur_Reprise(const QWidget* champ, const QString& nom, const QString& valeur) {
    qsizetype retires = 0;
    QChar caractere;
    const QString v = Texte_Repris_Stockable(champ, valeur, &retires, &caractere);
    if (retires > 0 &&
        std::none_of(Marques_Reprises.begin(), Marques_Reprises.end(), [&](const MarqueReprise& m) { return m.champ == nom; }))
        Marques_Reprises.push_back({nom, caractere});
    return v;
}

void frmFDS::Dire_Marques_Reprises(QWidget* pres) {
    if (Marques_Reprises.empty()) return;
    const std::vector<MarqueReprise> champs = std::exchange(Marques_Reprises, {});
    const QString titre = QStringLiteral("Kordavin - Fiche de données de sécurité");
    if (pres) Avis(Message_Marques_Reprises(champs), pres, titre);
    else MsgBox(Message_Marques_Reprises(champs), vbInformation, titre);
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
    // The product's name: the sheet publishes the main window's name, so the box shows that
    // name, takes no typing, and its button says where it is changed.
    txtSec1[0]->setReadOnly(true);
    txtSec1[0]->setText(defauts[0]);
    for (int i = 1; i <= 10; ++i) Texte_Defaut_FDS(1, i, defauts[i]);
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
        // The statements as the label composes them in French: a variant code with its official
        // text, no "<...>" placeholder of a general text, a text the user typed as typed.
        const QString fichierPhrases = Fichier_Phrases();
        const QString document = Chemin_Document_Etiquette();
        auto composer = [&](GenreBloc genre, std::initializer_list<int> listes) {
            BlocPhrases bloc;  // code and phrase, one per line, no group caption
            for (int l : listes)
                for (int k = 0; k < m->lstS[size_t(l)]->ListCount(); ++k)
                    if (m->lstS[size_t(l)]->Selected(k)) bloc.coches.emplace_back(l, k);
            return Composer_Texte_Phrases(genre, bloc, QStringLiteral("FR"), true, fichierPhrases, document,
                                          Suffixes_H350_H360_H361);
        };
        dangers = composer(GenreBloc::Danger, {7, 8, 9, 10});
        for (int l = 2; l <= 6; ++l) {
            const QString groupe = composer(GenreBloc::Prudence, {l});
            if (groupe.isEmpty()) continue;
            ajouterLigne(conseils, m->sstSGH->tabText(l + 2) + QStringLiteral(" : "));
            ajouterLigne(conseils, groupe);
        }
        for (int l = 11; l <= 12; ++l)
            for (int k = 0; k < m->lstS[size_t(l)]->ListCount(); ++k) {
                if (!m->lstS[size_t(l)]->Selected(k)) continue;
                // The item's code, whatever text the user typed over the phrase.
                const QString code = Code_Item_Liste(l, k);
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
    // The page-head boxes as the sheet stored them; a sheet that stored none takes the setting.
    const QString entete = LireINI(Fichier_INI, QStringLiteral("FDS"), QStringLiteral("Affichage pictos entete"));
    for (size_t i = 0; i < chkViewPicto_Entete.size(); ++i)
        chkViewPicto_Entete[i]->setChecked(Decoder_Interrupteur(Lire_FDS(Cle_NotViewPicto_Entete(int(i))), entete.isEmpty() || Val(entete) != 0));
}

void frmFDS::Charger_Section3() {
    frmKordavin* m = frmKordavin::estCharge() ? frmKordavin::instance() : nullptr;
    const QString doc = Chemin_Document_Etiquette();
    txtSec3[0]->setText(Nom_Produit_FDS());
    if (m) {
        const int ce = m->cboNumCE->currentIndex();
        chkSec3[2]->setText(ce == 1 ? QStringLiteral("Numéro EINECS") : ce == 2 ? QStringLiteral("Numéro ELINCS") : QStringLiteral("Numéro CE"));
    }
    // Identifier: key of the section "Substance", masked field of the main window, text box.
    const struct { const char* cle; int masque; int boite; } ids[] = {
        {"CAS", 0, 1}, {"Index", 1, 3}, {"EINECS", 2, 2}, {"CI", 3, 7}, {"REACH", 4, 8}};
    for (const auto& id : ids) {
        QString v = LireINI(doc, QStringLiteral("Substance"), QLatin1String(id.cle));
        if (v.isEmpty() && m) v = m->mebCAS_EINECS[size_t(id.masque)]->Text();
        txtSec3[size_t(id.boite)]->setText(Identifiant_FDS(v));
    }
    if (m) {
        txtSec3[4]->setText(m->txtData[0]->text());
        txtSec3[5]->setText(m->txtData[1]->text());
    }
    fraREACHAbsences->setVisible(txtSec3[8]->Text().isEmpty());
    Restituer_Sec3_6(*this);
    Charger_Composants_FDS();
}

void frmFDS::Charger_Sections_4_a_8() {
    // Response statements ticked on the main window for the first-aid fields and the
    // extinguishing media, by item number of the response list.
    static const std::vector<int> items[5] = {
        {3, 27, 28, 29, 58, 59, 69},
        {1, 2, 5, 20, 21, 23, 30, 31, 32, 33, 34, 35, 36, 37, 54, 55, 56, 57, 61, 65, 66, 67},
        {4, 25, 26, 60, 68},
        {0, 9, 10, 11, 18, 19, 51, 52, 53},
        {39, 46, 71}};
    auto defaut = [&](int champ) {
        QString v;
        if (!frmKordavin::estCharge()) return v;
        ListeCoches* l = frmKordavin::instance()->lstS[4];
        for (int j = 0; j < l->ListCount(); ++j)
            if (l->Selected(j) && std::find(items[champ].begin(), items[champ].end(), j) != items[champ].end())
                ajouterLigne(v, Couper_P3(l->List(j)));
        return v;
    };
    etape_(4);
    for (int i = 0; i < Nombre_Textes(4); ++i) Texte_Defaut_FDS(4, i, i < 4 ? defaut(i) : QString());
    etape_(5);
    for (int i = 0; i < Nombre_Textes(5); ++i) Texte_Defaut_FDS(5, i, i == 0 ? defaut(4) : QString());
    for (int n = 6; n <= 8; ++n) {
        etape_(n);
        if (n == 8) Lister_Composants_VLE();
        for (int i = 0; i < Nombre_Textes(n); ++i) Restituer_Texte_FDS(*this, n, i);
    }
}

void frmFDS::Charger_Section9() {
    for (int i = 0; i < 24; ++i) Restituer_Sec9(*this, i);
    if (!frmKordavin::estCharge()) return;
    const std::vector<QLineEdit*>& d = frmKordavin::instance()->txtData;
    auto remplir = [&](int propriete, const QString& texte) {
        const QString cle = Cle_Texte(9, propriete);
        if (!texte.isEmpty() && !Defauts_Offerts.contains(cle)) Defauts_Offerts.append(cle);
        if (!txtSec9[size_t(propriete)]->Text().isEmpty()) {
            if (Textes_Repris.contains(cle)) Defauts_Poses[cle] = txtSec9[size_t(propriete)]->Text();
            return;
        }
        if (texte.isEmpty() || Textes_Vides.contains(cle)) return;
        txtSec9[size_t(propriete)]->setText(texte);
        Defauts_Poses[cle] = txtSec9[size_t(propriete)]->Text();
        // A property filled from the main window is neither "non pertinent" nor "non disponible".
        optSec9[size_t(2 * propriete + 1)]->setAutoExclusive(false);
        optSec9[size_t(2 * propriete + 1)]->setChecked(false);
        optSec9[size_t(2 * propriete + 1)]->setAutoExclusive(true);
    };
    const std::pair<int, int> temperatures[] = {{5, 9}, {6, 10}, {7, 11}};
    for (const auto& [p, source] : temperatures) {
        QString t = d[size_t(source)]->text();
        if (t.trimmed().isEmpty()) continue;
        if (!t.trimmed().endsWith(u'C')) t += QStringLiteral(" °C");
        remplir(p, t);
    }
    auto intervalle = [&](int de, int a, const QString& avant, const QString& apres) {
        const QString x = d[size_t(de)]->text(), y = d[size_t(a)]->text();
        if ((x + u' ' + y).trimmed().isEmpty()) return QString();
        return u'[' + x + (y.trimmed().isEmpty() ? QString() : avant + y + apres) + u']';
    };
    remplir(14, intervalle(3, 4, QStringLiteral("-"), QString()));
    remplir(21, intervalle(5, 6, QStringLiteral("° - "), QStringLiteral("°")));
    remplir(20, intervalle(7, 8, QStringLiteral("-"), QString()));
}

void frmFDS::Charger_Sections_10_a_16() {
    const QString doc = Chemin_Document_Etiquette();
    const bool nomme = !Nom_Produit_FDS().isEmpty();
    const QString rtecs = nomme ? LireINI(doc, QStringLiteral("Substance"), QStringLiteral("RTECS")).trimmed() : QString();
    for (int n = 10; n <= 15; ++n) {
        etape_(n);
        if (n == 11 && !rtecs.isEmpty()) txtRTECS->setText(rtecs);
        if (n == 14) {
            // Each box gets its number (Restituer_ONU_FDS: as stored, or the label's); its change
            // lists that mode's entries and chooses the first. The fields stored are put back
            // over them once the stored choices are applied (Restituer_Transport_FDS).
            for (int k = 0; k < 3; ++k) {
                const QString numero = Restituer_ONU_FDS(k);
                if (!numero.isEmpty()) txtONU[size_t(k)]->setText(numero);
            }
            continue;
        }
        for (int i = 0; i < Nombre_Textes(n); ++i) Restituer_Texte_FDS(*this, n, i);
    }
    etape_(16);
    Texte_Defaut_FDS(16, 0, kSec16_Reglement);
    Texte_Defaut_FDS(16, 1, QString());
    for (int k = 0; k < 2; ++k) {
        QString v = Lire_FDS(Cle_Texte(16, k + 2)).trimmed();
        if (v.isEmpty()) v = QStringLiteral("0");
        // A number the counter cannot take is shown as stored; the counter keeps its nearest
        // value, so that nothing the user sees is lost.
        // (The counter's value is minus the number.)
        QScrollBar* compteur = vscNumVersion[size_t(k)];
        const int borne = int(std::clamp(-Val(v), double(compteur->minimum()), double(compteur->maximum())));
        {
            const QSignalBlocker bloque(compteur);
            compteur->setValue(borne);
        }
        txtSec16[size_t(k + 2)]->setText(v);
    }
    lblNumVersionPrevious[1]->setText((txtSec16[2]->Text() + u'-' + txtSec16[3]->Text()).trimmed());
    Texte_Defaut_FDS(16, 4, kSec16_Abreviations);
    for (int i = 5; i < Nombre_Textes(16); ++i) Texte_Defaut_FDS(16, i, QString());
    // The sender the sheet kept (typed over the settings' one), else the settings'.
    txtExpediteurFDS->setText(IniFile::existe(doc, kSection, kExpediteur) ? Lire_FDS(kExpediteur).trimmed() : Expediteur_Reglages());
    // The mail's subject and body the sheet kept, else the window's own.
    if (IniFile::existe(doc, kSection, kTitreMessage)) txtTitreMsgEmail->setText(Lire_FDS(kTitreMessage));
    if (IniFile::existe(doc, kSection, kCorpsMessage)) txtCorpsMsgEmail->setText(Decoder_Corps_Message(Lire_FDS(kCorpsMessage)));
}

void frmFDS::Appel_Protege(const QString& procedure, const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Rapport_Erreur_FDS(procedure);
    }
}

void frmFDS::Rapport_Erreur_FDS(const QString& procedure) {
    const ErreurRapportee e = Erreur_En_Cours();
    MsgBox(QStringLiteral("Erreur n°%1 (%2) ").arg(e.numero).arg(e.description) +
               QStringLiteral("\r\ndans la procédure %1 du module frmFDS.").arg(procedure),
           vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
}

void frmFDS::txtSec3_Change() {
    fraREACHAbsences->setVisible(txtSec3[8]->Text().isEmpty());
}

void frmFDS::txtSec9_Change(int n) {
    QRadioButton* nd = optSec9[size_t(2 * n + 1)];
    const bool vide = txtSec9[size_t(n)]->Text().trimmed().isEmpty();
    if (vide) {
        nd->setChecked(true);
    } else if (nd->isChecked()) {
        nd->setAutoExclusive(false);
        nd->setChecked(false);
        nd->setAutoExclusive(true);
    }
}

void frmFDS::vscNumVersion_Change(int k) {
    // The number is minus the counter's value: its upper arrow raises the number.
    txtSec16[size_t(k + 2)]->setText(QString::number(-vscNumVersion[size_t(k)]->value()));
}

void frmFDS::Connecter_Chargement() {
    for (size_t i : {0, 1, 2, 3, 4, 5, 7, 8})
        if (txtSec3[i]) connect(txtSec3[i], &ZoneTexte::Change, this, [this] { Appel_Protege(QStringLiteral("txtSec3_Change"), [this] { txtSec3_Change(); }); });
    for (int n = 0; n < 24; ++n) connect(txtSec9[size_t(n)], &ZoneTexte::Change, this, [this, n] { Appel_Protege(QStringLiteral("txtSec9_Change"), [this, n] { txtSec9_Change(n); }); });
    for (int k = 0; k < 2; ++k) {
        connect(vscNumVersion[size_t(k)], &QScrollBar::valueChanged, this, [this, k] { Appel_Protege(QStringLiteral("vscNumVersion_Change"), [this, k] { vscNumVersion_Change(k); }); });
    }
}

void frmFDS::Write_ChampsFDS() {
    // Cleared while the load runs: a load that stops half way leaves the flag down, so that the
    // closing asks before writing the fields that were never loaded over the stored ones.
    Chargement_Complet = false;
    Valeurs_Chargees.clear();
    Defauts_Offerts.clear();
    Textes_Vides = Decoder_Liste(Lire_FDS(kTextesVides));
    Defauts_Poses.clear();
    Textes_Repris = Decoder_Liste(Lire_FDS(kTextesRepris));
    Lire_Modes_Textes(*this);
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
    etape_ = etape;
    try {
        etape(1);
        Charger_Section1();
        etape(2);
        Charger_Section2();
        etape(3);
        Charger_Section3();
        Charger_Sections_4_a_8();
        etape(9);
        Charger_Section9();
        Charger_Sections_10_a_16();
        Restituer_Choix_FDS(*this);
        Restituer_Transport_FDS(*this);
        Memoriser_Valeurs_Chargees(*this);
        Chargement_Complet = true;
    } catch (...) {
        const ErreurRapportee e = Erreur_En_Cours();
        rapport(QStringLiteral("Erreur n°%1 : %2").arg(e.numero).arg(e.description));
    }
    etape_ = nullptr;
    pgbFDS->setValue(0);
    if (principale) principale->setValue(0);
    if (Chargement_Complet) sstFDS->setCurrentIndex(0);
    Dire_Marques_Reprises();
    if (std::exchange(REACH_Ancien_A_Verifier, false))
        MsgBox(QStringLiteral("Cette fiche a été enregistrée par une version précédente de Kordavin, qui enregistrait l'explication "
                              "« Substance préenregistrée bénéficiant d'un régime transitoire » aussi quand aucune explication "
                              "n'était choisie. Vérifiez l'explication sur l'absence de numéro d'enregistrement (section 3) avant "
                              "de publier la fiche."),
               vbInformation, QStringLiteral("Kordavin - Fiche de données de sécurité"));
}
