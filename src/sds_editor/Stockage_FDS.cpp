#include "sds_editor/Stockage_FDS.h"
#include "platform/RuntimeVB.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/Sablier.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Listes_Codes_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "substances/EcritureFiches.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

using namespace DonneesFDS;

namespace {


}  // namespace

QString Raison_Echec_Ecriture(const QString& chemin) {
    const QFileInfo fi(chemin);
    if (IniFile::lectureSeule(chemin)) return QStringLiteral("Le fichier est en lecture seule.");
    const QFileInfo dossier(fi.absolutePath());
    if (!dossier.isDir()) return QStringLiteral("Le dossier n'existe pas.");
    if (!dossier.isWritable()) return QStringLiteral("Le dossier n'est pas accessible en écriture.");
    return QStringLiteral("L'écriture a échoué (disque plein ?).");
}

namespace {

QString textesCoches(const ListeCoches* l, QStringList& entrees) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->Selected(k)) entrees.append(l->List(k));
    return QString();
}

// The section "FDS" of the document as stored, keys in lower case (the INI layer ignores
// their case).
std::map<QString, QString> valeursStockees(const QString& doc) {
    std::map<QString, QString> stockees;
    for (const auto& [cle, valeur] : IniFile::entrees(doc, kSection)) stockees.emplace(cle.toLower(), valeur);
    return stockees;
}

QStringList itemsListe(const ListeCoches* l) {
    QStringList items;
    for (int k = 0; k < l->ListCount(); ++k) items.append(l->List(k));
    return items;
}

// The opening of what the store says when it leaves the product's record as it is.
QString Choix_Non_Ecrits(const QString& raison) {
    return QStringLiteral("Les tableaux de maladies professionnelles et les rubriques ICPE choisis n'ont pas été enregistrés dans "
                          "le fichier ") +
           kNomTableSubstances + QStringLiteral(" : ") + raison + kCRLF +
           QStringLiteral("Ils restent enregistrés dans l'étiquette ; la fiche de la substance est laissée telle qu'elle est.");
}

}  // namespace

ChoixTablePrepare Preparer_Choix_Table(const QString& produit, const std::vector<ChoixTable>& choix,
                                       const std::function<bool(const QString&)>& demander) {
    ChoixTablePrepare res;
    const QString nom = produit.trimmed();
    if (nom.isEmpty() || choix.empty()) return res;
    const QString chemin = Fichier_Table_Substances();
    if (!QFileInfo::exists(chemin) && !QFileInfo(chemin).isSymLink()) return res;
    // One rule on every road: the choices go into the product's record together, or none does
    // and the user is told which record and why (once per opening: Signaler_Table_FDS), when
    // the record does not hold them already. A table that cannot be read says nothing of what
    // it holds: told for a choice the user made.
    bool aEcrire = std::any_of(choix.begin(), choix.end(), [](const ChoixTable& c) { return c.change; });
    auto table = std::make_unique<EcritureFiches>(chemin);
    auto laisser = [&](const QString& raison) {
        if (aEcrire) res.laissee = Choix_Non_Ecrits(raison);
        return std::move(res);
    };
    if (!table->lue()) return laisser(QStringLiteral("il n'a pas pu être lu (") + table->erreur() + QStringLiteral(")."));
    const QString& texte = table->texte();
    QStringList cles;
    for (const ChoixTable& c : choix) cles << c.cle;
    // The record as the profile functions find it by the name. It lacks the choices when a
    // value it reads sure is another, or when the user chose over a value read unsure; a value
    // read unsure that the lists give as the load left it asks for no write by itself.
    // Only a choice the user changed in the editor for this product reaches its record: the
    // choices a label file brought (a label copied under another product's name keeps the
    // previous product's) are the label's, not the record's.
    const ValeursFiche lu = Valeurs_Fiche_Section(texte, nom, cles);
    auto tenue = [&](qsizetype k) {
        return !choix[size_t(k)].change || (!lu.douteuses.contains(cles[k]) && lu.valeurs[k] == choix[size_t(k)].valeur);
    };
    aEcrire = false;
    for (qsizetype k = 0; k < cles.size(); ++k) aEcrire = aEcrire || !tenue(k);
    if (!aEcrire) return res;
    // A record no write by name can take for the product's: its name standing twice (which
    // one is the product's, nothing says), a header the profile functions and the table's
    // reading name differently (a header joined to another line, a malformed one: in the
    // substance window's words), a header that damage touched.
    if (const int fois = Nombre_Fiches_Du_Nom(texte, nom); fois > 1)
        return laisser(QStringLiteral("la substance « ") + nom + QStringLiteral(" » y figure %1 fois, et rien ne dit laquelle de ces "
                                                                               "fiches est celle du produit.").arg(fois));
    if (const QString entete = Entete_Lu_Autrement(texte, nom); !entete.isNull())
        return laisser(Raison_Entete_Lu_Autrement(entete, nom, false));
    const int fiche = table->fiche(nom);
    if (fiche < 0) {
        // Only a record whose header is damaged bears the name: never read, never written.
        if (!lu.douteuses.isEmpty()) return laisser(QStringLiteral("l'en-tête de la fiche « ") + nom + QStringLiteral(" » y est abîmé."));
        // The table does not hold the product: no record is added.
        return res;
    }
    // Every key the record does not hold as the lists give it, both when both differ: a value
    // read unsure is written as the lists show it, after the question.
    std::vector<std::pair<QString, QString>> valeurs;
    for (qsizetype k = 0; k < cles.size(); ++k)
        if (!tenue(k)) valeurs.emplace_back(cles[k], choix[size_t(k)].valeur);
    // A record read unsure (a value damaged, possibly cut, its key twice, the part of a joined
    // line): asked as the substance window's save asks, naming the record joined to it and
    // where its keys go; "Non" leaves the record, the question having said which and why.
    if (const QString q = Question_Valeurs_Douteuses(nom, table->degats(fiche), valeurs, {}, table->jointe(fiche)); !q.isEmpty()) {
        res.question = QStringLiteral("Les tableaux de maladies professionnelles et les rubriques ICPE choisis vont dans la fiche de la "
                                      "substance du fichier ") +
                       kNomTableSubstances + QStringLiteral(" (et dans l'étiquette dans tous les cas).") + kCRLF + q;
        if (!demander(res.question)) return res;
    }
    if (!table->ecrire(nom, valeurs, {}, true)) return laisser(QStringLiteral("le nom « ") + nom + QStringLiteral(" » ne peut pas y être écrit."));
    res.ecriture = std::move(table);
    return res;
}

QString Nom_Produit_FDS() {
    if (!frmKordavin::estCharge()) return QString();
    return Joindre_Lignes(frmKordavin::instance()->txtName[0]->toPlainText(), u' ');
}

QString Section_Produit_Table(const QString& table, const QString& produit) {
    const QString nom = produit.trimmed().toCaseFolded();
    if (nom.isEmpty()) return QString();
    for (const QString& s : IniFile::sections(table))
        if (s.toCaseFolded() == nom) return s;
    return QString();
}

void Signaler_Table_FDS(frmFDS& f, const QString& avertissement) {
    if (avertissement.isEmpty() || f.Fiches_Table_Signalees.contains(avertissement)) return;
    f.Fiches_Table_Signalees.append(avertissement);
    MsgBox(avertissement, vbExclamation, QStringLiteral("Kordavin - Fiche de données de sécurité"));
}

QString Expediteur_Reglages() { return LireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::EMail).trimmed(); }

QString Lire_FDS(const QString& cle) { return LireINI(Chemin_Document_Etiquette(), kSection, cle); }

std::vector<ValeurFDS> Valeurs_FDS(frmFDS& f) {
    std::vector<ValeurFDS> v;
    int section = 1;
    auto w = [&](const QString& cle, const QString& valeur) { v.push_back({section, cle, valeur}); };
    // The fields left empty over a default, or stored so and still empty.
    QStringList vides;
    auto vide = [&](const QString& cle, const QString& valeur) {
        if (valeur.isEmpty() && (f.Defauts_Offerts.contains(cle) || f.Textes_Vides.contains(cle))) vides.append(cle);
    };
    // The fields that still show the text the editor put there itself.
    QStringList repris;
    auto reprise = [&](const QString& cle, const QString& texteChamp) {
        const auto pose = f.Defauts_Poses.find(cle);
        if (!texteChamp.isEmpty() && pose != f.Defauts_Poses.end() && pose->second == texteChamp) repris.append(cle);
    };
    auto texte = [&](int n, int i) {
        const ZoneTexte* t = f.Champ(n, i);
        if (!t) return;
        // A text on several lines is stored as lines also where the field runs its phrases
        // on (its mode is recorded with it, "Textes à la suite").
        const QString texteChamp = t->Text();
        const bool lignes = Texte_En_Lignes(PhrasesFDS::Mode_Lignes(Cle_Champ(n, i)), texteChamp, ChrC(159));
        w(Cle_Texte(n, i), Coder_Texte(texteChamp, lignes));
        reprise(Cle_Texte(n, i), texteChamp);
        v.back().modeLignes = lignes ? 1 : 0;
        if (const auto m = f.Modes_Charges.find(v.back().cle); m != f.Modes_Charges.end())
            v.back().modeChargeTient = Decoder_Texte(v.back().valeur, m->second || (n == 4 && i == 1)) == texteChamp;
        vide(v.back().cle, v.back().valeur);
    };
    for (int i = 0; i <= 10; ++i) texte(1, i);
    w(kTailleLogo, QString::number(f.sldLogo->value()));

    section = 2;
    texte(2, 4);
    w(kNotViewWarning, Coder_Interrupteur(f.chkSec2_1->isChecked()));
    w(kNotViewCE, Coder_Interrupteur(f.chkSec2_5->isChecked()));
    for (int i = 0; i < 2; ++i) w(Cle_ViewHP(i), Coder_Interrupteur(f.chkViewHP[size_t(i)]->isChecked()));
    w(Cle_NotViewPicto_Entete(0), Coder_Interrupteur(f.chkViewPicto_Entete[0]->isChecked()));

    section = 3;
    for (int k = 0; k < 8; ++k) w(kClesSec3[k], Coder_Interrupteur(f.chkSec3[size_t(kIndexChkSec3[k])]->isChecked()));
    // Joined by Chr(160) in either mode; read back by the same rule as the other texts.
    const QString texte3_6 = f.txtSec3[6]->Text();
    w(kSec3_6, Coder_Sec3_6(texte3_6));
    v.back().modeLignes = Texte_En_Lignes(PhrasesFDS::Mode_Lignes(Cle_Champ(3, 6)), texte3_6, ChrC(160)) ? 1 : 0;
    if (const auto m = f.Modes_Charges.find(kSec3_6); m != f.Modes_Charges.end())
        v.back().modeChargeTient = Decoder_Sec3_6(v.back().valeur, m->second) == texte3_6;
    w(kAbsenceREACH, Coder_Absence_REACH(f.optREACHAbsences[0]->isChecked() ? 0 : f.optREACHAbsences[1]->isChecked() ? 1 : -1));
    for (int i = 0; i < 3; ++i) w(Cle_RaisonREACH(i), Coder_Interrupteur(f.chkREACHAbsences[size_t(i)]->isChecked()));

    for (int n = 4; n <= 8; ++n) {
        section = n;
        for (int i = 0; i < Nombre_Textes(n); ++i) texte(n, i);
    }

    section = 9;
    for (int n = 0; n < 24; ++n) {
        w(Cle_Texte(9, n), Coder_Sec9(f.txtSec9[size_t(n)]->Text()));
        vide(v.back().cle, v.back().valeur);
        reprise(Cle_Texte(9, n), f.txtSec9[size_t(n)]->Text());
        int choisi = -1;
        if (f.optSec9[size_t(2 * n)]->isChecked()) choisi = 2 * n;
        else if (f.optSec9[size_t(2 * n + 1)]->isChecked()) choisi = 2 * n + 1;
        w(Cle_Sec9_Option(n), Coder_Option_Sec9(choisi));
    }

    for (int n = 10; n <= 12; ++n) {
        section = n;
        for (int i = 0; i < Nombre_Textes(n); ++i) texte(n, i);
    }

    section = 13;
    w(kSec13_CED, Coder_Liste(itemsListe(f.lstCEDsel)));
    for (int i = 0; i < 4; ++i) texte(13, i);

    section = 14;
    // The UN numbers as the boxes show them, with the label's number beside them: a box that
    // showed the label's number follows the label (a corrected label reaches the sheet), any
    // other stays as typed, an emptied box included (a mode the product is not regulated
    // for). Of the fields, only what the user typed, in sets by number and entry: the set the
    // fields show, then every set kept aside. A field that shows what its table entry gives
    // has no key, so that a corrected table reaches the sheet; an empty value is a field the
    // user emptied where the table gives something.
    const QString onuEtiquette = ONU_Etiquette_FDS();
    v.push_back({section, kSec14_ONU_Etiquette, onuEtiquette, true});
    auto champs = [&](int k, const std::map<int, QString>& valeurs, auto cle) {
        for (int n = 1; n <= 13; ++n) {
            if (!f.Champ_Transport(k, n)) continue;
            const auto tapee = valeurs.find(n);
            const bool duTableau = tapee == valeurs.end();
            v.push_back({section, cle(n), duTableau ? QString() : Coder_Texte(tapee->second, true), true, duTableau});
        }
    };
    // Which entry of its name a set or an entry left is: written whenever the name stands more
    // than once for its number, the first included, so that a sheet holding no such key reads
    // as one stored before they were told apart (the entry at its stored place).
    auto rang = [&](int k, const QString& cle, const QString& numero, const QString& entree, int r) {
        const bool ecrit = r != 0 || f.Fois_Entree_ONU(k, numero, entree) > 1;
        v.push_back({section, cle, QString::number(r), true, !ecrit});
    };
    for (int k = 0; k < 3; ++k) {
        v.push_back({section, Cle_ONU(k), Coder_Texte(f.txtONU[size_t(k)]->Text(), true), true});
        // Older sheets kept the fields of another number under this key: the sets say it now.
        v.push_back({section, Cle_ONU_Saisie(k), QString(), true, true});
        const frmFDS::JeuTransport affiche = f.Jeu_Affiche(k);
        v.push_back({section, Cle_Entree(k), affiche.entree, true});
        rang(k, Cle_Rang(k), f.txtONU[size_t(k)]->Text(), affiche.entree, affiche.rang);
        champs(k, affiche.valeurs, [k](int n) { return Cle_Transport(k, n); });
        int j = 0;
        for (const frmFDS::JeuTransport& jeu : f.Jeux_De_Cote(k)) {
            ++j;
            v.push_back({section, Cle_Jeu(Cle_ONU(k), j), Coder_Texte(jeu.numero, true), true});
            v.push_back({section, Cle_Jeu(Cle_Entree(k), j), jeu.entree, true});
            rang(k, Cle_Jeu(Cle_Rang(k), j), jeu.numero, jeu.entree, jeu.rang);
            champs(k, jeu.valeurs, [k, j](int n) { return Cle_Jeu(Cle_Transport(k, n), j); });
        }
        // The entries the box was left on for other numbers, where a listing would not choose
        // them again by itself.
        j = 0;
        for (const frmFDS::ChoixLaisse& c : f.Choix_Laisses(k)) {
            ++j;
            v.push_back({section, Cle_Jeu(Cle_Laissee(k), j), Coder_Texte(c.numero, true), true});
            v.push_back({section, Cle_Jeu(Cle_Laissee_Entree(k), j), c.entree, true});
            rang(k, Cle_Jeu(Cle_Laissee_Rang(k), j), c.numero, c.entree, c.rang);
        }
    }
    for (int i = 0; i < 2; ++i) w(Cle_Avion(i), Coder_Interrupteur(f.chkIATA[size_t(i)]->isChecked()));
    for (int i = 1; i < 3; ++i) w(Cle_NotViewPicto_Entete(i), Coder_Interrupteur(f.chkViewPicto_Entete[size_t(i)]->isChecked()));
    // The entry chosen for each number stored. A box whose text is stored otherwise than it
    // was listed (a blank after the number lists nothing, and is not stored) has no choice
    // made for the number stored: it gets that number's first entry, as a listing gives it.
    int positions[3];
    for (int k = 0; k < 3; ++k) {
        const QString boite = f.txtONU[size_t(k)]->Text();
        const bool autreNumero = f.lstONU[size_t(k)]->ListCount() == 0 && Decoder_Texte(Coder_Texte(boite, true), true) != boite;
        positions[k] = autreNumero ? 0 : f.lstONU[size_t(k)]->ListIndex();
    }
    w(kSec14_GE, Coder_Positions_ONU(positions[0], positions[1], positions[2]));
    QStringList codesCTD, designationsCTD;
    bool autreDesignation = false;
    for (const QString& e : itemsListe(f.lstCTDSel)) {
        codesCTD.append(Code_Entree(e));
        const int k = Numero_Designation_CTD(Fichier_Code_FDS(QStringLiteral("CTD.clp")), e);
        autreDesignation = autreDesignation || k != 1;
        designationsCTD.append(QString::number(k));
    }
    w(kSec14_CTD, Coder_Liste(codesCTD));
    // A code stored alone means its first designation: the numbers only when one is another.
    v.push_back({section, kSec14_CTD_Design, autreDesignation ? Coder_Liste(designationsCTD) : QString(), false, !autreDesignation});

    section = 15;
    for (int i = 0; i < 4; ++i) texte(15, i);
    QStringList tmp, icpe;
    textesCoches(f.lstTMP, tmp);
    for (int k = 0; k < 10; ++k) textesCoches(f.lstICPE[size_t(k)], icpe);
    w(kTMP, Coder_Codes(tmp));
    w(kICPE, Coder_Codes(icpe));

    section = 16;
    for (int i = 0; i < 7; ++i) texte(16, i);
    v.push_back({section, kTextesVides, Coder_Liste(vides), false, vides.isEmpty()});
    v.push_back({section, kTextesRepris, Coder_Liste(repris), false, repris.isEmpty()});

    // Recipient rows; an empty tick cell is the unticked box.
    const Grille* g = f.fgdEmail;
    const int derniereColonne = g->Cols() - 1;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList cellules;
        for (int c = 0; c <= derniereColonne; ++c) cellules.append(g->TextMatrix(r, c));
        if (derniereColonne >= 0 && cellules.last().isEmpty()) cellules.last() = QStringLiteral("q");
        w(Cle_Email(r), Coder_Ligne_Email(cellules));
    }
    // The sender: kept where the user typed another than the settings' one.
    const QString expediteur = f.txtExpediteurFDS->Text().trimmed();
    v.push_back({section, kExpediteur, expediteur, true, expediteur == Expediteur_Reglages()});
    // The mail's subject and body, where they are not the window's own.
    const QString titre = f.txtTitreMsgEmail->Text(), corps = f.txtCorpsMsgEmail->Text();
    v.push_back({section, kTitreMessage, titre, true, titre == kTitreMessageDefaut});
    v.push_back({section, kCorpsMessage, Coder_Corps_Message(corps), true, corps == kCorpsMessageDefaut});
    return v;
}

void Marquer_Fins_De_Ligne_FDS(frmFDS& f) {
    const QChar ligne(0x0178), insecable(0x00A0);
    auto texte = [&](int n, int i) {
        ZoneTexte* t = f.Champ(n, i);
        if (!t) return;
        const QString cle = Cle_Champ(n, i);
        // "Sec4_1" is read back split at Chr(159) whatever its mode.
        const bool toujours = n == 4 && i == 1;
        Marque_De_Ligne(t, [cle, toujours, ligne] { return toujours || PhrasesFDS::Mode_Lignes(cle) ? ligne : QChar(); });
    };
    for (int i = 0; i <= 10; ++i) texte(1, i);
    texte(2, 4);
    for (int n : {4, 5, 6, 7, 8, 10, 11, 12})
        for (int i = 0; i < Nombre_Textes(n); ++i) texte(n, i);
    for (int i = 0; i < 4; ++i) texte(13, i);
    for (int i = 0; i < 4; ++i) texte(15, i);
    for (int i = 0; i < 7; ++i) texte(16, i);
    const QString cle3_6 = Cle_Champ(3, 6);
    Marque_De_Ligne(f.txtSec3[6], [cle3_6, insecable] { return PhrasesFDS::Mode_Lignes(cle3_6) ? insecable : QChar(); });
    for (int k = 0; k < 3; ++k) {
        Marque_De_Ligne(f.txtONU[size_t(k)], ligne);
        for (int n = 1; n <= 13; ++n)
            if (ZoneTexte* t = f.Champ_Transport(k, n)) Marque_De_Ligne(t, ligne);
    }
    // The rows of the recipients and exposure-limit grids are their cells joined by Chr(160):
    // the grids and their cells' editors.
    for (QWidget* w : std::initializer_list<QWidget*>{f.fgdEmail, f.txtEditEmail, f.fgdVLE, f.txtVLE}) Marque_De_Ligne(w, insecable);
    // The mail's body is stored with Chr(159) between its lines.
    Marque_De_Ligne(f.txtCorpsMsgEmail, ligne);
    // A recipient's cell is one value on one line, also one the program puts there (the
    // version sent: Texte_Repris_Stockable).
    Une_Seule_Ligne(f.fgdEmail);
}

void Memoriser_Valeurs_Chargees(frmFDS& f) {
    f.Valeurs_Chargees.clear();
    f.Valeurs_Non_Reprises.clear();
    f.Document_Valeurs = Numero_Document_Etiquette();
    const std::map<QString, QString> stockees = valeursStockees(Chemin_Document_Etiquette());
    for (const ValeurFDS& v : Valeurs_FDS(f)) {
        f.Valeurs_Chargees.emplace(v.cle, v.valeur);
        if (const auto d = f.Cles_Table_Douteuses.find(v.cle); d != f.Cles_Table_Douteuses.end()) d->second = v.valeur;
        const auto stockee = stockees.find(v.cle.toLower());
        if (stockee != stockees.end() && !stockee->second.isEmpty() && stockee->second != v.valeur)
            f.Valeurs_Non_Reprises.emplace(v.cle, v.valeur);
    }
}

bool Enregistrer_FDS() {
    frmFDS* f = frmFDS::instance();
    if (!f) return false;
    // A cell being typed goes into its grid and its store before the sheet is saved (the
    // window's close button and its shortcuts take no focus from the cell's editor).
    Grille::Finir_Editions(*f);
    std::optional<Sablier> sablier(std::in_place);
    if (!Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
    const QString doc = Chemin_Document_Etiquette();

    // A working document made anew since the last save holds the label file's sheet, not
    // what the editor wrote into the one before: every value is written again but those the
    // load could not show, which the label file keeps as stored.
    if (f->Document_Valeurs != Numero_Document_Etiquette()) {
        f->Valeurs_Chargees = f->Valeurs_Non_Reprises;
        f->Document_Valeurs = Numero_Document_Etiquette();
    }
    // The exposure-limit rows the user changed went with the old document too; those only
    // looked at are the label file's.
    f->Reprendre_VLE();

    // What is stored now, before anything is written.
    std::map<QString, QString> stockees = valeursStockees(doc);
    // A value its control still gives as the load left it is not written: a stored value
    // that the load could not take (a code of a missing list, a transport entry that is not
    // there, an option out of range) stays as it is stored.
    auto inchangee = [&](const QString& cle, const QString& valeur) {
        const auto chargee = f->Valeurs_Chargees.find(cle);
        if (chargee == f->Valeurs_Chargees.end() || chargee->second != valeur) return false;
        const auto stockee = stockees.find(cle.toLower());
        return stockee != stockees.end() && !stockee->second.isEmpty();
    };

    // Each file is changed in memory first and written once at the end.
    IniFile::Lot lotDoc(doc);
    std::vector<ChoixTable> choixTable;
    QStringList choisisMaintenant;  // the choices changed since the load or the last save

    std::map<QString, QString> ecrites;
    auto w = [&](const QString& cle, const QString& valeur, bool toujours = false) {
        if (!toujours && inchangee(cle, valeur)) return;
        (void)IniFile::ecrire(doc, kSection, cle, valeur);
        ecrites[cle] = valeur;
    };

    // 1-2. Publishing options, those the user changed: settings of the editor, not of the
    // sheet, whose refusal is told once per cause and does not make the sheet's save fail.
    std::vector<Reglage> options;
    if (f->chkShell->isChecked() != Publication_Ouverte_Stockee())
        options.push_back({ConfigUtilisateur::FDS, ConfigUtilisateur::Publication, Coder_Interrupteur(f->chkShell->isChecked())});
    if (f->optShell[0]->isChecked() != Pleine_Page_Stockee())
        options.push_back({ConfigUtilisateur::FDS, ConfigUtilisateur::FullPage, Coder_Interrupteur(f->optShell[0]->isChecked())});

    // The version and revision numbers as typed, before the rest of the section.
    w(Cle_Texte(16, 2), f->txtSec16[2]->Text());
    w(Cle_Texte(16, 3), f->txtSec16[3]->Text());

    // The keys in their order, the progress bar on the section being written.
    const std::vector<ValeurFDS> valeurs = Valeurs_FDS(*f);
    for (const auto& [section, cle, valeur, toujours, retirer, modeLignes, modeChargeTient] : valeurs) {
        f->pgbFDS->setValue(section);
        if (retirer) {
            (void)IniFile::supprimerCle(doc, kSection, cle);
            continue;
        }
        w(cle, valeur, toujours);
        // The choices belong to the substance: into its record of the substance table when
        // it has one (Preparer_Choix_Table), and always into the label, so that they are not
        // lost for a product the table does not hold.
        // Both go, together: a value of the table the load did not use (damaged, possibly cut,
        // joined) is no choice of the user's while the list gives what the load gave without it.
        if (cle == kTMP || cle == kICPE) {
            const auto d = f->Cles_Table_Douteuses.find(cle);
            const bool douteuse = d != f->Cles_Table_Douteuses.end() && d->second == valeur;
            const auto chargee = f->Valeurs_Chargees.find(cle);
            const bool nouveau = !douteuse && (chargee == f->Valeurs_Chargees.end() || chargee->second != valeur);
            choixTable.push_back({cle, inchangee(cle, valeur) ? stockees[cle.toLower()] : valeur,
                                  nouveau || f->Choix_Table_Non_Ecrits.contains(cle)});
            if (nouveau) choisisMaintenant << cle;
        }
    }
    // The mode each stored text is in: the field's mode for a text written now, the mode it
    // was read in for one left as stored.
    QStringList aLaSuite;
    std::map<QString, bool> modesEcrits;
    for (const ValeurFDS& x : valeurs) {
        if (x.modeLignes < 0) continue;
        bool lignes = x.modeLignes == 1;
        if (!ecrites.count(x.cle)) {
            if (const auto m = f->Modes_Charges.find(x.cle); m != f->Modes_Charges.end() && x.modeChargeTient) lignes = m->second;
        } else {
            modesEcrits[x.cle] = lignes;
        }
        if (!lignes) aLaSuite.append(x.cle);
    }
    w(kTextesALaSuite, Coder_Liste(aLaSuite), true);
    // The substance table through its one writer, asked about first where the product's
    // record was not read sure.
    // A question answered "Non" is not put again while the editor is open, until the user
    // chooses anew (the closing saves again).
    const bool choisi = !choisisMaintenant.isEmpty();
    ChoixTablePrepare choix = Preparer_Choix_Table(Nom_Produit_FDS(), choixTable, [&](const QString& question) {
        if (!choisi && f->Questions_Table_Refusees.contains(question)) return false;
        sablier.reset();
        const int r = MsgBox(question, vbYesNo | vbExclamation, QStringLiteral("Kordavin - Enregistrement"));
        sablier.emplace();
        if (r != vbYes && !f->Questions_Table_Refusees.contains(question)) f->Questions_Table_Refusees.append(question);
        return r == vbYes;
    });
    Signaler_Table_FDS(*f, choix.laissee);
    const std::unique_ptr<EcritureFiches> table = std::move(choix.ecriture);

    // Recipient rows: an empty tick cell shows the unticked box it was stored as; the keys of
    // rows deleted since the last save go.
    Grille* g = f->fgdEmail;
    const int derniereColonne = g->Cols() - 1;
    for (int r = 0; r < g->Rows() && derniereColonne >= 0; ++r)
        if (g->TextMatrix(r, derniereColonne).isEmpty()) g->setTextMatrix(r, derniereColonne, QStringLiteral("q"));
    for (int r = g->Rows(); IniFile::existe(doc, kSection, Cle_Email(r)); ++r)
        (void)IniFile::supprimerCle(doc, kSection, Cle_Email(r));
    // Section 14: the keys of sets no longer kept aside (typed back to the entry's values), and
    // of entries left no longer kept.
    for (int k = 0; k < 3; ++k) {
        for (int j = int(f->Jeux_De_Cote(k).size()) + 1; IniFile::existe(doc, kSection, Cle_Jeu(Cle_ONU(k), j)); ++j) {
            for (const QString& cle : {Cle_ONU(k), Cle_Entree(k), Cle_Rang(k)}) (void)IniFile::supprimerCle(doc, kSection, Cle_Jeu(cle, j));
            for (int n = 1; n <= 13; ++n) (void)IniFile::supprimerCle(doc, kSection, Cle_Jeu(Cle_Transport(k, n), j));
        }
        for (int j = int(f->Choix_Laisses(k).size()) + 1; IniFile::existe(doc, kSection, Cle_Jeu(Cle_Laissee(k), j)); ++j)
            for (const QString& cle : {Cle_Laissee(k), Cle_Laissee_Entree(k), Cle_Laissee_Rang(k)})
                (void)IniFile::supprimerCle(doc, kSection, Cle_Jeu(cle, j));
    }
    // Exposure-limit rows whose own save failed go with this write of the document.
    const bool vle = f->VLE_Non_Enregistrees;
    if (vle) (void)f->Enregistrer_VLE(true);

    // Writing: each file once; a failure leaves that file as it was.
    QStringList echecs;
    const bool docEcrit = lotDoc.valider();
    // What is stored now is what the next save compares with: a value changed, saved, then
    // set back is saved again.
    if (docEcrit)
        for (const auto& [cle, valeur] : ecrites) {
            f->Valeurs_Chargees[cle] = valeur;
            // So is the mode it was stored in, for a next save that leaves it as it is.
            if (const auto m = modesEcrits.find(cle); m != modesEcrits.end()) f->Modes_Charges[cle] = m->second;
            // A value the load could not show is the user's once the control gives another
            // (written where nothing was stored, as into a damaged document, it is not).
            if (const auto n = f->Valeurs_Non_Reprises.find(cle); n != f->Valeurs_Non_Reprises.end() && n->second != valeur)
                f->Valeurs_Non_Reprises.erase(n);
        }
    if (vle) f->VLE_Non_Enregistrees = !docEcrit;
    if (!docEcrit) echecs.append(doc + kCRLF + Raison_Echec_Ecriture(doc));
    const bool tableEcrite = table && table->valider();
    if (table && !tableEcrite) echecs.append(Fichier_Table_Substances() + kCRLF + Raison_Echec_Ecriture(Fichier_Table_Substances()));
    // The user's choices stay to be written into the record until a write of it goes through.
    f->Choix_Table_Non_Ecrits.clear();
    if (!tableEcrite)
        for (const ChoixTable& c : choixTable)
            if (c.change) f->Choix_Table_Non_Ecrits << c.cle;
    f->pgbFDS->setValue(0);
    sablier.reset();
    if (!options.empty())
        (void)Enregistrer_Reglages_Une_Fois(
            options, QStringLiteral("Les options de publication de la fiche de données de sécurité n'ont pas pu être enregistrées"));
    if (!echecs.isEmpty())
        MsgBox(QStringLiteral("La fiche de données de sécurité n'a pas pu être enregistrée dans :") + kCRLF + echecs.join(kCRLF),
               vbCritical, QStringLiteral("Kordavin - Enregistrement"));
    // The label file gets the working document; Save_Etiquette reports its own failure.
    const bool etiquette = docEcrit && frmKordavin::estCharge() && Save_Etiquette();
    if (etiquette) f->VLE_Dans_Etiquette();
    // A working document made anew by that save (it was damaged) takes the limits the user
    // changed at once, and the grid shows what it holds.
    f->Reprendre_VLE();
    const bool ok = echecs.isEmpty() && etiquette;
    f->Derniere_Sauvegarde_Reussie = ok;
    return ok;
}

bool Publication_Ouverte_Stockee() {
    return LireINI(Fichier_INI, ConfigUtilisateur::FDS, ConfigUtilisateur::Publication).trimmed() == QLatin1String("1");
}

bool Pleine_Page_Stockee() { return Val(LireINI(Fichier_INI, ConfigUtilisateur::FDS, ConfigUtilisateur::FullPage)) == 1; }

// ---------------------------------------------------------------- reading back

// The mode a stored text was saved in: as the sheet recorded it, else (older saves) as the
// field's switch says; remembered for the save.
static bool Mode_Stocke(frmFDS& f, const QString& cle, const QString& champ) {
    const bool lignes = f.Textes_A_La_Suite_Stockes ? !f.Textes_A_La_Suite_Stockes->contains(cle) : PhrasesFDS::Mode_Lignes(champ);
    f.Modes_Charges[cle] = lignes;
    return lignes;
}

bool Restituer_Texte_FDS(frmFDS& f, int section, int index) {
    ZoneTexte* t = f.Champ(section, index);
    if (!t) return false;
    const QString cle = Cle_Texte(section, index);
    const bool lignes = Mode_Stocke(f, cle, Cle_Champ(section, index)) || (section == 4 && index == 1);
    const QString v = Lire_FDS(cle);
    if (v.isEmpty()) return false;
    t->setText(Decoder_Texte(v, lignes));
    return true;
}

bool Restituer_Sec3_6(frmFDS& f) {
    const bool lignes = Mode_Stocke(f, kSec3_6, Cle_Champ(3, 6));
    const QString v = Lire_FDS(kSec3_6);
    if (v.isEmpty()) return false;
    f.txtSec3[6]->setText(Decoder_Sec3_6(v, lignes));
    return true;
}

void Lire_Modes_Textes(frmFDS& f) {
    f.Modes_Charges.clear();
    f.Textes_A_La_Suite_Stockes.reset();
    if (IniFile::existe(Chemin_Document_Etiquette(), kSection, kTextesALaSuite))
        f.Textes_A_La_Suite_Stockes = Decoder_Liste(Lire_FDS(kTextesALaSuite));
}

bool Restituer_Sec9(frmFDS& f, int n) {
    const QString v = Lire_FDS(Cle_Texte(9, n));
    if (!v.isEmpty()) f.txtSec9[size_t(n)]->setText(v);
    QRadioButton* options[2] = {f.optSec9[size_t(2 * n)], f.optSec9[size_t(2 * n + 1)]};
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
    }
    const int choisi = Decoder_Option_Sec9(Lire_FDS(Cle_Sec9_Option(n)), n);
    if (choisi >= 0) options[choisi - 2 * n]->setChecked(true);
    for (QRadioButton* o : options) o->setAutoExclusive(true);
    return !v.isEmpty();
}

void Restituer_Interrupteur(QCheckBox* c, const QString& cle, bool defaut) {
    c->setChecked(Decoder_Interrupteur(Lire_FDS(cle), defaut));
}

void Cocher_Codes(ListeCoches* liste, const QString& codes) {
    const QStringList c = Decoder_Codes(codes);
    if (c.isEmpty()) return;
    for (int k = 0; k < liste->ListCount(); ++k)
        if (c.contains(Code_Entree(liste->List(k)), Qt::CaseInsensitive)) liste->setSelected(k, true);
}

bool Restituer_Emails_FDS(frmFDS& f) {
    Grille* g = f.fgdEmail;
    const int colonnes = g->Cols();
    int r = 0;
    for (;; ++r) {
        const QStringList cellules = Decoder_Ligne_Email(Lire_FDS(Cle_Email(r)), colonnes);
        if (cellules.isEmpty()) break;
        if (r >= g->Rows()) g->setRows(r + 1);
        for (int c = 0; c < colonnes; ++c) g->setTextMatrix(r, c, cellules[c]);
        f.Former_Ligne_Email(r);
    }
    return r > 0;
}

QString Restituer_ONU_FDS(int mode) {
    const QString doc = Chemin_Document_Etiquette();
    const QString etiquette = ONU_Etiquette_FDS();
    if (!IniFile::existe(doc, kSection, Cle_ONU(mode))) return etiquette;
    const QString stocke = Trim(Decoder_Texte(Lire_FDS(Cle_ONU(mode)), true));
    // Saved beside the label's number of that time: the box followed the label when it
    // showed that number.
    if (IniFile::existe(doc, kSection, kSec14_ONU_Etiquette)) return stocke == Trim(Lire_FDS(kSec14_ONU_Etiquette)) ? etiquette : stocke;
    return stocke.isEmpty() ? etiquette : stocke;
}

QString ONU_Etiquette_FDS() {
    if (Nom_Produit_FDS().isEmpty()) return QString();
    return LireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("ONU")).trimmed();
}

namespace {
// The UN number of mode k as the sheet stored it (trimmed); null when it stored none.
QString Numero_Stocke_ONU(int mode) {
    if (!IniFile::existe(Chemin_Document_Etiquette(), kSection, Cle_ONU(mode))) return QString();
    const QString numero = Decoder_Texte(Lire_FDS(Cle_ONU(mode)), true).trimmed();
    return numero.isNull() ? QStringLiteral("") : numero;
}

// True when box k shows the number the sheet stored for it, or the sheet stored none (an
// older sheet): what was stored with that number applies to it.
bool Boite_Comme_Stockee(const frmFDS& f, int mode) {
    const QString stocke = Numero_Stocke_ONU(mode);
    return stocke.isNull() || f.txtONU[size_t(mode)]->Text() == stocke;
}
}  // namespace

void Restituer_Transport_FDS(frmFDS& f) {
    const QString doc = Chemin_Document_Etiquette();
    const QStringList positions = Decoder_Liste(Lire_FDS(kSec14_GE));
    // A sheet stored before entries of one name were told apart holds no key saying which of
    // them (nor any entry left for another number, stored since with it): the entry chosen is
    // the one at its stored place. A sheet holding any of these keys writes the rank of every
    // entry whose name stands twice (no key: the first), as it was read before.
    bool rangsStockes = false;
    for (const auto& [cle, valeur] : valeursStockees(doc))
        rangsStockes = rangsStockes || cle.startsWith(QLatin1String("sec14_rang")) || cle.startsWith(QLatin1String("sec14_laissee"));
    auto champs = [&](int k, auto cle) {
        std::map<int, QString> valeurs;
        for (int n = 1; n <= 13; ++n)
            if (f.Champ_Transport(k, n) && IniFile::existe(doc, kSection, cle(n))) valeurs[n] = Decoder_Texte(Lire_FDS(cle(n)), true);
        return valeurs;
    };
    for (int k = 0; k < 3; ++k) {
        std::vector<frmFDS::JeuTransport> jeux;
        frmFDS::JeuTransport affiche;
        affiche.valeurs = champs(k, [k](int n) { return Cle_Transport(k, n); });
        const bool commeStockee = Boite_Comme_Stockee(f, k);
        const QString partie = k < positions.size() ? positions[k].trimmed() : QString();
        const int position = partie == QLatin1String("-1") ? -1 : Decoder_Entier(partie, 0, 9999, -2);
        // Which entry of its name the set was typed over (a name standing twice in a table).
        auto rangStocke = [&](const QString& cle) { return Decoder_Entier(Lire_FDS(cle), 0, 9999, 0); };
        // The entry to choose again: null keeps the list's choice (an older sheet's stored
        // position, or no choice stored as "-1"); "" lets the listing's rule choose.
        QString entree = QStringLiteral("");
        bool rangDevine = false;
        std::vector<frmFDS::ChoixLaisse> laisses;
        for (int j = 1; IniFile::existe(doc, kSection, Cle_Jeu(Cle_Laissee(k), j)); ++j)
            laisses.push_back({Decoder_Texte(Lire_FDS(Cle_Jeu(Cle_Laissee(k), j)), true).trimmed(),
                               Lire_FDS(Cle_Jeu(Cle_Laissee_Entree(k), j)).trimmed(), rangStocke(Cle_Jeu(Cle_Laissee_Rang(k), j))});
        if (IniFile::existe(doc, kSection, Cle_ONU_Saisie(k))) {
            // An older sheet: typed for another number, over that number's first entry.
            affiche.numero = Decoder_Texte(Lire_FDS(Cle_ONU_Saisie(k)), true).trimmed();
            affiche.entree = f.Entree_Table_ONU(k, affiche.numero, 0, &affiche.rang);
        } else {
            // Typed for the box's number as stored (the box may follow the label to another
            // one since); a sheet that stored no number gives them to the box's.
            affiche.numero = Numero_Stocke_ONU(k);
            if (affiche.numero.isNull()) affiche.numero = f.Numero_ONU(k);
            if (IniFile::existe(doc, kSection, Cle_Entree(k))) {
                affiche.entree = Lire_FDS(Cle_Entree(k)).trimmed();
                affiche.rang = rangStocke(Cle_Rang(k));
                if (!rangsStockes && !affiche.entree.isEmpty()) {
                    // Its stored place in the listing of the number stored (the box's own when
                    // it shows it, else as the table lists that number now).
                    affiche.rang = f.Rang_Par_Place_ONU(k, affiche.numero, affiche.entree, position);
                    rangDevine = affiche.rang < 0;
                    affiche.rang = std::max(affiche.rang, 0);
                }
                if (commeStockee) entree = affiche.entree.isNull() ? QStringLiteral("") : affiche.entree;
                if (commeStockee && affiche.entree.isEmpty() && partie == QLatin1String("-1")) entree = QString();
                // The box no longer shows the number stored (it follows the label): the entry
                // chosen then is the one that number was left on.
                if (!commeStockee && !affiche.numero.isEmpty() && !affiche.entree.isEmpty())
                    laisses.push_back({affiche.numero, affiche.entree, affiche.rang});
            } else if (commeStockee) {
                // An older sheet: the entry at the stored position, chosen already.
                affiche.entree = f.Entree_ONU(k);
                affiche.rang = f.Rang_Entree_ONU(k, f.lstONU[size_t(k)]->ListIndex());
                entree = QString();
            } else {
                affiche.entree = f.Entree_Table_ONU(k, affiche.numero, std::max(position, 0), &affiche.rang);
            }
        }
        jeux.push_back(affiche);
        for (int j = 1; IniFile::existe(doc, kSection, Cle_Jeu(Cle_ONU(k), j)); ++j) {
            frmFDS::JeuTransport jeu;
            jeu.numero = Decoder_Texte(Lire_FDS(Cle_Jeu(Cle_ONU(k), j)), true).trimmed();
            jeu.entree = Lire_FDS(Cle_Jeu(Cle_Entree(k), j)).trimmed();
            jeu.rang = rangStocke(Cle_Jeu(Cle_Rang(k), j));
            jeu.valeurs = champs(k, [k, j](int n) { return Cle_Jeu(Cle_Transport(k, n), j); });
            jeux.push_back(jeu);
        }
        f.Restituer_Choix_Laisses(k, laisses);
        f.Restituer_Jeux_Transport(k, jeux, entree, position, !commeStockee, rangDevine);
    }
}

void Restituer_Choix_FDS(frmFDS& f) {
    const QString doc = Chemin_Document_Etiquette();
    // Section 1: the logo's enlargement (empty: 0).
    f.sldLogo->setValue(Decoder_Entier(Lire_FDS(kTailleLogo), f.sldLogo->minimum(), f.sldLogo->maximum(), 0));

    // Section 2.
    Restituer_Interrupteur(f.chkSec2_1, kNotViewWarning, false);
    Restituer_Interrupteur(f.chkSec2_5, kNotViewCE, false);
    for (int i = 0; i < 2; ++i) {
        QString v = Lire_FDS(Cle_ViewHP(i));
        if (v.isEmpty()) v = LireINI(doc, QStringLiteral("DangerConseil"), Cle_ViewHP(i));
        if (v.isEmpty() && frmKordavin::estCharge())
            v = Coder_Interrupteur(frmKordavin::instance()->chkViewHP[size_t(i)]->isChecked());
        f.chkViewHP[size_t(i)]->setChecked(Decoder_Interrupteur(v, false));
    }

    // Section 3.
    for (int k = 0; k < 8; ++k) Restituer_Interrupteur(f.chkSec3[size_t(kIndexChkSec3[k])], kClesSec3[k], true);
    const int absence = Decoder_Absence_REACH(Lire_FDS(kAbsenceREACH));
    for (size_t k = 0; k < f.optREACHAbsences.size(); ++k) {
        QRadioButton* o = f.optREACHAbsences[k];
        o->setAutoExclusive(false);
        o->setChecked(int(k) == absence);
        o->setAutoExclusive(true);
    }
    for (int i = 0; i < 3; ++i) Restituer_Interrupteur(f.chkREACHAbsences[size_t(i)], Cle_RaisonREACH(i), false);
    // An older save (none of the page-head keys it did not write) holds "1" for neither
    // explanation as well as for the pre-registration: kept as the pre-registration, said
    // where the sheet will print it.
    f.REACH_Ancien_A_Verifier = absence == 1 && Lire_FDS(kAbsenceREACH).trimmed() == QLatin1String("1") &&
                                !IniFile::existe(doc, kSection, Cle_NotViewPicto_Entete(0)) && f.txtSec3[8]->Text().isEmpty() &&
                                f.chkSec3[8]->isChecked();

    // Section 13: the chosen waste codes as shown. A code that no item of its list matches any
    // more (a changed title, a code gone from the list) stays chosen, where it can be seen and
    // taken out with Delete; so do the customs codes.
    const QStringList ced = Decoder_Codes_Choisis(Lire_FDS(kSec13_CED));
    if (!ced.isEmpty()) {
        f.lstCEDsel->Clear();
        for (const QString& e : ced) f.lstCEDsel->AddItem(e);
    }
    // Section 14: the chosen customs codes, with their designations, and the transport lists.
    const QStringList ctd = Decoder_Codes_Choisis(Lire_FDS(kSec14_CTD));
    if (!ctd.isEmpty()) {
        f.lstCTDSel->Clear();
        const QStringList designations = Decoder_Liste(Lire_FDS(kSec14_CTD_Design));
        for (int k = 0; k < ctd.size(); ++k) {
            // The designation chosen, when the list still has it; else the first.
            const int d = std::max(1, designations.value(k).toInt());
            const QString designation = Designation_CTD(ctd[k], d);
            f.lstCTDSel->AddItem(Entree_CTD(ctd[k], d > 1 && designation.isEmpty() ? Designation_CTD(ctd[k]) : designation));
        }
    }
    // Each combo moves to the chapter of the last code restored (when it holds it), which
    // lists that chapter and ticks the codes chosen in it; the chapter shown is ticked too.
    // True when the chapter changed (its handler then ran).
    auto chapitre = [](QComboBox* combo, const QStringList& codes) {
        const int c = codes.isEmpty() ? -1 : Chapitre_Code(codes.last());
        if (c < 0 || c >= combo->count() || c == combo->currentIndex()) return false;
        combo->setCurrentIndex(c);
        return true;
    };
    if (!chapitre(f.cboCED, ced)) f.cboCED_Click();
    if (!chapitre(f.cboCTD, ctd)) f.cboCTD_Click();
    // The transport choices, for lists that hold entries: a position the list holds, or "-1"
    // for no choice (the first entry chosen by the listing is then let go).
    const QStringList positions = Decoder_Liste(Lire_FDS(kSec14_GE));
    // A box moved to another number than the stored one (following the label) keeps the
    // first entry of its own number.
    for (int k = 0; k < 3 && k < positions.size(); ++k) {
        ListeCoches* l = f.lstONU[size_t(k)];
        if (l->ListCount() == 0 || !Boite_Comme_Stockee(f, k)) continue;
        const int p = positions[k].trimmed() == QLatin1String("-1") ? -1 : Decoder_Entier(positions[k], 0, l->ListCount() - 1, -2);
        if (p >= -1) l->setListIndex(p);
    }

    // The air rows of each kind of aircraft, published only when ticked.
    for (int i = 0; i < 2; ++i) Restituer_Interrupteur(f.chkIATA[size_t(i)], Cle_Avion(i), false);

    // Section 15: the label's own choices, else those of the substance table.
    // The product's record as the profile functions find it by the product's name; a value
    // that is damaged or possibly cut ticks nothing and is told.
    QString tmp = Lire_FDS(kTMP), icpe = Lire_FDS(kICPE);
    QStringList cles;
    if (tmp.isEmpty()) cles << kTMP;
    if (icpe.isEmpty()) cles << kICPE;
    QString texteTable;
    const bool table = !Trim(Nom_Produit_FDS()).isEmpty() && Lire_Texte_Fichier_Table(Fichier_Table_Substances(), texteTable);
    auto lire = [&](const QString& cle, const ValeursFiche& v) {
        const qsizetype i = cles.indexOf(cle);
        return i < 0 ? QString() : v.valeurs[i];
    };
    ValeursFiche fiche;
    if (table && !cles.isEmpty()) {
        fiche = Valeurs_Fiche_Section(texteTable, Nom_Produit_FDS(), cles);
        if (tmp.isEmpty()) tmp = lire(kTMP, fiche);
        if (icpe.isEmpty()) icpe = lire(kICPE, fiche);
    }
    Cocher_Codes(f.lstTMP, tmp);
    // Rubrics: each code in its own list, compared exactly; the named toxic substances of
    // rubrics 1150 and 1151 tick their rubrics by the substance's CAS number, read only then.
    const QStringList codes = Decoder_Codes(icpe);
    QString cas;
    if (table && std::any_of(codes.begin(), codes.end(), [](const QString& c) {
            return c.startsWith(QLatin1String("1150")) || c.startsWith(QLatin1String("1151"));
        })) {
        cles << QStringLiteral("CAS");
        fiche = Valeurs_Fiche_Section(texteTable, Nom_Produit_FDS(), cles);
        cas = lire(QStringLiteral("CAS"), fiche).trimmed();
    }
    Signaler_Table_FDS(f, fiche.avertissement);
    f.Cles_Table_Douteuses.clear();
    for (const QString& cle : {kTMP, kICPE})
        if (fiche.douteuses.contains(cle)) f.Cles_Table_Douteuses[cle] = QString();
    for (const QString& code : codes) {
        const int n = Liste_ICPE(code);
        if (n < 0 || n >= int(f.lstICPE.size())) continue;
        ListeCoches* l = f.lstICPE[size_t(n)];
        for (int k = 0; k < l->ListCount(); ++k) {
            if (Code_Entree(l->List(k)) != code) continue;
            if (!cas.isEmpty() && (code.startsWith(QLatin1String("1150")) || code.startsWith(QLatin1String("1151")))) Cocher_ICPE_CAS(cas);
            l->setSelected(k, true);
        }
    }

    // Section 16 and the recipients.
    Restituer_Emails_FDS(f);
}
