// Saving the label's substance into the substance table (menu "Ajouter la substance").

#include "substances/modCAS.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/Sablier.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Regles_Transfert.h"
#include "substances/EcritureFiches.h"
#include "substances/TableSubstances.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>
#include <vector>

namespace {

const QString kTitre = QStringLiteral("Kordavin - Enregistrement substance");

// The floating label window is off the screen while the routine runs, whatever way it ends.
class FenetresEcartees {
public:
    FenetresEcartees() { Masquer_Fenetres_Flottantes(); }
    ~FenetresEcartees() { Montrer_Fenetres_Flottantes(); }
    FenetresEcartees(const FenetresEcartees&) = delete;
    FenetresEcartees& operator=(const FenetresEcartees&) = delete;
};

// The code of item i of list l: the code its text begins with. A text the user rewrote
// without its code still gives the statement's own code.
QString Code_Item(ListeCoches* liste, int l, int i) {
    const QString code = Code_Item_Phrase(liste->List(i));
    const QStringList codes = Codes_Liste(l);
    if (i < codes.size() && !code.startsWith(codes[i], Qt::CaseInsensitive)) return codes[i];
    return code;
}

QString Codes_Coches(frmKordavin* f, std::initializer_list<int> listes) {
    QStringList codes;
    for (int l : listes) {
        ListeCoches* liste = f->lstS[size_t(l)];
        for (int i = 0; i < liste->ListCount(); ++i)
            if (liste->Selected(i)) codes << Code_Item(liste, l, i);
    }
    return Trim(codes.join(u' '));
}

// The values of the section, keys in the order they are written.
std::vector<std::pair<QString, QString>> Valeurs_Etiquette(frmKordavin* f) {
    std::vector<std::pair<QString, QString>> v;
    static const char* const numeros[7] = {"CAS", "CE", "EINECS", "CI", "REACH", "ONU", "RTECS"};
    for (int k = 0; k < 7; ++k) v.emplace_back(QLatin1String(numeros[k]), Numero_Stocke(f->mebCAS_EINECS[size_t(k)]));
    const std::pair<const char*, int> donnees[9] = {{"FormChim", 0}, {"MasseMol", 1}, {"Teneur", 2},
                                                    {"Densité", 3}, {"Pouvoir rotatoire", 5}, {"Indice réfraction", 7},
                                                    {"TF", 9}, {"PE", 10}, {"FP", 11}};
    for (const auto& [cle, boite] : donnees) {
        QString t = Trim(f->txtData[size_t(boite)]->text());
        // A range keeps its two ends around Chr(160), even when one is empty.
        if (boite == 3 || boite == 5 || boite == 7) t += Chr(160) + Trim(f->txtData[size_t(boite + 1)]->text());
        else if (t.isEmpty()) t = QStringLiteral(" ");
        v.emplace_back(QString::fromUtf8(cle), t);
    }
    v.emplace_back(QStringLiteral("Picto"), Picto_Des_Places(Pictogrammes));
    v.emplace_back(QStringLiteral("Danger"), Codes_Coches(f, {11, 12, 7, 8, 9}));
    v.emplace_back(QStringLiteral("Prudence"), Codes_Coches(f, {0, 1, 2, 3, 4, 5, 6}));
    // Every ticked class, those without a statement too; a class whose ticked sub-classes are
    // stored ("STOT SE 3" above its two effects) is carried by them.
    QStringList classes;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) {
        if (!f->tvwClasses->Checked(n)) continue;
        const QString code = Code_Noeud_Enregistre(f->tvwClasses->Text(n));
        if (code.isEmpty()) continue;
        const QString cle = Noeud_Arbre(n).cle;
        bool parSousClasse = false;
        for (int k = n + 1; k <= f->tvwClasses->NodeCount() && !parSousClasse; ++k)
            parSousClasse = f->tvwClasses->Checked(k) && Noeud_Arbre(k).parent == cle &&
                            !Code_Noeud_Enregistre(f->tvwClasses->Text(k)).isEmpty();
        if (!parSousClasse) classes << code;
    }
    QStringList euh;
    ListeCoches* listeEUH = f->lstS[10];
    const auto& codesEUH = Codes_EUH_Transfert();
    for (int i = 0; i < int(codesEUH.size()) && i < listeEUH->ListCount(); ++i)
        if (listeEUH->Selected(i)) euh << QLatin1String(codesEUH[size_t(i)]);
    v.emplace_back(QStringLiteral("ClasseSGH"), Classes_Enregistrees(classes, euh));
    return v;
}

}  // namespace

bool Enregistrer_Substance() {
    frmKordavin* f = frmKordavin::instance();
    FenetresEcartees ecartees;
    // One line: each line break (CR LF, LF or CR) becomes one blank, as the search buttons do.
    QString nom = Trim(Joindre_Lignes(Trim(f->txtName[0]->toPlainText()), u' '));
    Crochets_Parentheses(nom);
    // The name as the profile functions read its header back: without blanks of any kind (a
    // tab, a no-break space) at either end. A name of such blanks only names no section: as an
    // empty name, nothing is written (the write would fail and be told as a full disk).
    const QString tape = nom;
    nom = nom.trimmed();
    if (nom.isEmpty()) {
        if (!tape.isEmpty()) MsgBox(Message_Substance_Non_Enregistree(tape, Raison_Nom_Blancs()), vbExclamation, kTitre);
        return false;
    }

    const QString chemin = Fichier_Table_Substances();
    const int fois = Nombre_Fiches_Table(chemin, nom);
    // A name the table holds more than once: the write would go into the first section of
    // that name, perhaps another record than the one meant. Nothing is written.
    if (fois > 1) {
        MsgBox(Message_Enregistrement_Nom_En_Double(nom, fois) + QStringLiteral("\r\n") +
                   QStringLiteral("Donnez un autre nom au produit, ou, dans la fenêtre « Ajouter/Modifier une substance », un autre "
                                  "nom à l'une de ces fiches (ou supprimez celle qui est en trop)."),
               vbExclamation, kTitre);
        return false;
    }
    // A header the writes by name and the reading name differently: the write would go into a
    // record the table's reading names otherwise. Nothing is written.
    if (const QString refus = Refus_Entete_Lu_Autrement(chemin, nom); !refus.isEmpty()) {
        MsgBox(refus, vbExclamation, kTitre);
        return false;
    }
    if (fois == 1 &&
        MsgBox(QStringLiteral("La substance ") + nom + QStringLiteral(" est déjà inscrite dans la base de données.") +
                   QStringLiteral("\r\n") + QStringLiteral("Voulez-vous néanmoins la rajouter/modifier ?"),
               vbYesNo + vbInformation, kTitre) != vbYes)
        return false;

    // The whole record in one atomic write; every other line of the file keeps its bytes. The
    // label's values are the user's: they take the place of every line the reading gave their
    // keys, damaged ones included, once the user said so where the reading found them unsure
    // (the substance window's question, on the keys this save writes).
    EcritureFiches fichier(chemin);
    const std::vector<std::pair<QString, QString>> valeurs = Valeurs_Etiquette(f);
    if (fichier.lue()) {
        const int fiche = fichier.fiche(nom);
        if (const QString q = Question_Valeurs_Douteuses(nom, fichier.degats(fiche), valeurs, {}, fichier.jointe(fiche)); !q.isEmpty() &&
            MsgBox(q, vbYesNo | vbExclamation, kTitre) != vbYes)
            return false;
    }
    Sablier sablier;
    QString pourquoi;
    const bool ecrit = fichier.lue() && fichier.ecrire(nom, valeurs, {}, true) && fichier.valider(&pourquoi);
    sablier.terminer();
    if (!ecrit) {
        if (!fichier.lue()) pourquoi = Message_Table_Illisible(fichier.erreur());
        else if (pourquoi.isEmpty()) pourquoi = QStringLiteral("l'écriture du fichier a échoué (disque plein ou accès refusé).");
        MsgBox(QStringLiteral("La substance ") + nom + QStringLiteral(" n'a pas pu être enregistrée dans la base de données : ") +
                   pourquoi,
               vbExclamation, kTitre);
        return false;
    }
    MsgBox(QStringLiteral("La substance ") + nom + QStringLiteral(" a bien été enregistrée dans la base de données."), vbInformation,
           kTitre);
    return true;
}
