// Look-ups in the substance table from the main window's search buttons, and the two small
// services of every transfer onto the label: ticking a statement by its code and adding the
// other names of the same CAS number.

#include "substances/Liste_CAS_EINECS.h"

#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"
#include "substances/Recherche_Table.h"
#include "substances/Regles_Transfert.h"
#include "substances/TableSubstances.h"
#include "substances/modCAS.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <vector>

namespace {

const QString kSautLigne = QStringLiteral("\r\n");

// The table's text for the other names: "" when it is missing or cannot be read (the look-up
// that found the substance has told an unreadable table already).
QString Texte_Table() {
    QString texte;
    if (!Lire_Texte_Fichier_Table(Fichier_Table_Substances(), texte)) return QString();
    return texte;
}

}  // namespace

bool Table_Substances_Absente() {
    const QFileInfo info(Fichier_Table_Substances());
    return !info.exists() && !info.isSymLink();
}

bool Texte_Table_Recherche(QString& texte, const QString& titre) {
    texte.clear();
    if (Table_Substances_Absente()) return true;
    QString erreur;
    if (Lire_Texte_Fichier_Table(Fichier_Table_Substances(), texte, &erreur)) return true;
    texte.clear();
    Masquer_Fenetres_Flottantes();
    MsgBox(Message_Table_Illisible(erreur), vbExclamation, titre);
    Montrer_Fenetres_Flottantes();
    return false;
}

void Recherche_Par_Nom(const QString& nom) {
    if (Trim(nom).isEmpty()) return;
    QString texte;
    if (!Texte_Table_Recherche(texte, QStringLiteral("Kordavin"))) return;
    // Every section of that name: a table may hold a name twice (a hand edit, a table from
    // another machine), each with its own numbers.
    // A record whose header damage touched is never offered: it is said damaged instead.
    std::vector<SubstanceTrouvee> fiches, abimees;
    qsizetype depuis = 0;
    while (std::optional<SubstanceTrouvee> s = Substance_Par_Nom(texte, nom, depuis))
        (s->place.abimee ? abimees : fiches).push_back(std::move(*s));
    Masquer_Fenetres_Flottantes();
    const QString titre = QStringLiteral("Kordavin - Sélection substance");
    for (const SubstanceTrouvee& a : abimees) MsgBox(Message_Fiche_Abimee(a.place.nom), vbExclamation, titre);
    if (fiches.empty()) {
        if (abimees.empty())
            MsgBox(QStringLiteral("La substance : ") + Trim(nom) + kSautLigne + QStringLiteral("n'existe pas dans la base de données."),
                   vbInformation, QStringLiteral("Kordavin"));
        Montrer_Fenetres_Flottantes();
        return;
    }
    // A damaged record's doubtful values are named before the question and never copied.
    if (fiches.size() == 1) {
        const int reponse = MsgBox(
            Question_Fiche(fiches.front(), QStringLiteral("La substance : ") + nom + kSautLigne +
                                               QStringLiteral("est effectivement présente dans la base de données.") + kSautLigne +
                                               QStringLiteral("Souhaitez-vous recopier les données de cette substance depuis la base de données sur l'étiquette ?")),
            vbYesNo + vbInformation, titre);
        // What another product left on the label is asked about before the window comes back.
        const ResteAutreProduit retirer = reponse == vbYes ? Demander_Reste_Autre_Produit(fiches.front().sure(), titre) : ResteAutreProduit{};
        Montrer_Fenetres_Flottantes();
        if (reponse == vbYes) Recopier_Fiche_Substance(fiches.front().sure(), VarianteRecherche::ParNom, retirer);
        return;
    }
    // Several: each offered in turn with its CAS number, none taken silently for the others.
    const qsizetype n = qsizetype(fiches.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString cas = fiches[size_t(i)].sure().valeur(QStringLiteral("CAS"));
        Masquer_Fenetres_Flottantes();
        const int reponse =
            MsgBox(Question_Fiche(fiches[size_t(i)],
                                  QStringLiteral("La substance : ") + nom + kSautLigne +
                                      QStringLiteral("figure %1 fois dans la base de données ; fiche %2 sur %3 : ").arg(n).arg(i + 1).arg(n) +
                                      (cas.isEmpty() ? QStringLiteral("sans n° CAS") : QStringLiteral("n° CAS ") + cas) + QStringLiteral(".") +
                                      kSautLigne + QStringLiteral("Souhaitez-vous recopier les données de cette fiche depuis la base de données sur l'étiquette ?")),
                   vbYesNo + vbInformation, titre);
        const ResteAutreProduit retirer = reponse == vbYes ? Demander_Reste_Autre_Produit(fiches[size_t(i)].sure(), titre) : ResteAutreProduit{};
        Montrer_Fenetres_Flottantes();
        if (reponse == vbYes) {
            Recopier_Fiche_Substance(fiches[size_t(i)].sure(), VarianteRecherche::ParNom, retirer);
            return;
        }
    }
}

void Recherche_Par_Numero(const QString& numero, const QString& cle) {
    if (Trim(numero).isEmpty()) return;
    // No table: nothing to search, and nothing said.
    if (Table_Substances_Absente()) return;
    const QString titre = QStringLiteral("Kordavin - Recherche d'une substance");
    QString texte;
    if (!Texte_Table_Recherche(texte, titre)) return;
    // The candidates one after the other, in file order, until the user takes one. A record
    // whose header damage touched, or that holds the number only as a doubtful value, is never
    // offered: it is said damaged instead, and then the number is not said absent.
    qsizetype depuis = 0;
    std::optional<SubstanceTrouvee> retenue;
    std::vector<SubstanceTrouvee> douteuses;
    bool ditAbimee = false;
    auto direDouteuses = [&] {
        for (const SubstanceTrouvee& d : douteuses) {
            Masquer_Fenetres_Flottantes();
            MsgBox(Message_Numero_Douteux(numero, d.place.nom, d.enregistrement.degats, Place_Cle_Table(Trim(cle))), vbExclamation, titre);
            ditAbimee = true;
        }
        douteuses.clear();
    };
    while (const std::optional<SubstanceTrouvee> candidat = Substance_Par_Numero(texte, cle, numero, depuis, &douteuses)) {
        direDouteuses();
        Masquer_Fenetres_Flottantes();
        // A damaged record's doubtful values are named before the question and never copied.
        if (candidat->place.abimee) {
            MsgBox(Message_Fiche_Abimee(candidat->place.nom), vbExclamation, titre);
            ditAbimee = true;
            continue;
        }
        if (MsgBox(Question_Fiche(*candidat, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : ") + kSautLigne +
                                                 candidat->place.nom),
                   vbYesNo + vbInformation, titre) == vbYes) {
            retenue = candidat;
            break;
        }
    }
    direDouteuses();
    if (!retenue) {
        Masquer_Fenetres_Flottantes();
        if (!ditAbimee)
            MsgBox(QStringLiteral("La substance ayant le n° ") + numero + QStringLiteral(" n'est pas présente dans la base de données."),
                   vbInformation, titre);
        Montrer_Fenetres_Flottantes();
        return;
    }
    const ResteAutreProduit retirer = Demander_Reste_Autre_Produit(retenue->sure(), titre);
    Montrer_Fenetres_Flottantes();
    Ecrire_Nom_Produit(retenue->place.nom);
    Recopier_Fiche_Substance(retenue->sure(), VarianteRecherche::ParNumero, retirer);
}

int Item_Du_Code_Phrase(int liste, const QString& code) {
    if (code.isEmpty() || liste < 0 || liste > 12) return -1;
    // By the items' codes, not their texts: a statement the user reworded is still its item.
    const ListeCoches* l = frmKordavin::instance()->lstS[size_t(liste)];
    const QStringList codes = Codes_Liste(liste);
    for (int i = 0; i < l->ListCount() && i < codes.size(); ++i)
        if (codes[i].left(code.size()).compare(code, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Selectionner_Phrase(int liste, const QString& code) {
    const int i = Item_Du_Code_Phrase(liste, code);
    if (i < 0) return false;
    frmKordavin::instance()->lstS[size_t(liste)]->setSelected(i, true);
    return true;
}

bool Phrase_Lisible(const QString& code) {
    const int liste = Liste_Code_Phrase(code);
    if (liste < 0) return false;
    // The look-ups tick by the items' codes (Item_Du_Code_Phrase): the same codes answer here.
    for (const QString& c : Codes_Liste(liste))
        if (c.left(code.size()).compare(code, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Ajouter_Synonymes(const QString& nom) {
    frmKordavin* f = frmKordavin::instance();
    QString numero = f->mebCAS_EINECS[0]->Text();
    numero.remove(u'_');
    if (numero == QLatin1String("--") || Trim(numero).isEmpty()) return;
    const QString texte = Texte_Table();
    QString propre = nom;
    Supprimer_Accents(propre);
    QPlainTextEdit* autres = f->txtName[1];
    qsizetype depuis = 0;
    while (const std::optional<SubstanceTrouvee> s = Substance_Par_Numero(texte, QStringLiteral("CAS"), numero, depuis)) {
        // The search goes on after this section, so that a section is met once.
        depuis = std::max(depuis, s->place.fin);
        if (s->place.abimee) continue;   // a name damage touched is no other name
        // The search finds the number as the start of a value: a record holding a longer
        // number, or several (a mixture), is no other name of this substance.
        if (Trim(s->valeur(QStringLiteral("CAS"))) != Trim(numero)) continue;
        const QString& section = s->place.nom;
        QString sansAccents = section;
        Supprimer_Accents(sansAccents);
        if (sansAccents.compare(propre, Qt::CaseInsensitive) == 0) continue;
        const QString ligne = autres->toPlainText();
        if (ligne.contains(section, Qt::CaseInsensitive)) continue;
        autres->setPlainText(ligne.isEmpty() ? section : ligne + QStringLiteral("; ") + section);
    }
}
