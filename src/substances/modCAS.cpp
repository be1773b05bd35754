#include "substances/modCAS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/modMEB.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "hazard_rules/Systeme_SGH.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/Regles_Transfert.h"
#include "substances/frmCAS.h"
#include "substances/modComposants.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <array>
#include <set>

namespace {

// The statement lists of the hazard statements: H2, H3, H4 and EUH.
constexpr int kPremiereListeDangers = 7;
constexpr int kDerniereListeDangers = 10;

// ---- The steps shared by both transfers, on the main window

// The twelve places and the captions the rule gives them.
void Remplir_Places(frmKordavin* f, const PlacesPictogrammes& places) {
    for (size_t i = 0; i < 12; ++i) {
        Pictogrammes[i] = places.codes[i];
        if (places.libelles[i]) f->txtLabelPicto[i]->setPlainText(*places.libelles[i]);
    }
}

// The codes of a record that put nothing on the label, by key.
struct ValeursNonLues {
    QStringList dangers, prudences;
    QStringList pictos;        // codes in no place showing a picture
    QStringList autreSysteme;  // pictograms of the other system, when the label shows none of its own
    bool vide() const { return dangers.isEmpty() && prudences.isEmpty() && pictos.isEmpty() && autreSysteme.isEmpty(); }
};

// The variants of H350, H360 and H361 (list 8, items 20, 22, 23) that stay with what the user
// kept: the statement of a kept class or a kept statement keeps the variant it had. The copy
// unselects every statement and an untick forgets its variant, so without this the class pass
// that ticks the statement again would ask for a variant anew, the first one offered.
struct VariantesGardees {
    std::array<bool, 3> gardee{};
    std::array<QString, 3> suffixes;
    bool h350SansVariante = false;
    // Put back once every statement is unselected, before anything is ticked again.
    void remettre() const {
        for (size_t k = 0; k < 3; ++k)
            if (gardee[k]) Suffixes_H350_H360_H361[k] = suffixes[k];
        if (gardee[0]) H350_Sans_Variante = h350SansVariante;
    }
};

VariantesGardees Variantes_Gardees(const ResteAutreProduit& reste) {
    VariantesGardees v;
    if (!reste.garder) return v;
    QStringList classes;
    for (int n : reste.classes) classes << Code_Categorie(n);
    const QStringList desClasses = Phrases_Des_Codes_Classes(classes);
    static const std::array<std::pair<int, const char*>, 3> variables = {{{20, "H350"}, {22, "H360"}, {23, "H361"}}};
    for (size_t k = 0; k < 3; ++k) {
        const auto& [item, code] = variables[k];
        bool gardee = desClasses.contains(QLatin1String(code));
        for (const MentionGardee& m : reste.mentions) gardee = gardee || (m.liste == 8 && m.item == item);
        v.gardee[k] = gardee;
        v.suffixes[k] = Suffixes_H350_H360_H361[k];
    }
    v.h350SansVariante = H350_Sans_Variante;
    return v;
}

// Every statement unticked, then the codes of both texts ticked in their lists, but for the
// statements the classes of the classification will put there themselves. The codes that
// tick nothing (no list, or no item of their list has that code) go to `nonLues`.
void Cocher_Phrases(frmKordavin* f, const QString& dangers, const QString& prudences, const QString& classification,
                    ValeursNonLues* nonLues = nullptr, const VariantesGardees& variantes = {}) {
    const QStringList desClasses = Phrases_Des_Classes(classification);
    for (ListeCoches* l : f->lstS)
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->Selected(i)) l->setSelected(i, false);
    variantes.remettre();
    for (const auto& [texte, perdus] : {std::pair{&dangers, nonLues ? &nonLues->dangers : nullptr},
                                        std::pair{&prudences, nonLues ? &nonLues->prudences : nullptr}})
        for (const QString& code : Codes_Separes(*texte)) {
            const int liste = Liste_Code_Phrase(code);
            const bool lue = liste >= 0 && (desClasses.contains(code.toUpper()) || Selectionner_Phrase(liste, code));
            if (!lue && perdus && !perdus->contains(code)) perdus->append(code);
        }
}

// A record's values that a look-up puts nothing on the label for, named once, before the
// label is drawn (a label printed without them would otherwise show no sign of it), with the
// form the look-up reads; the classes the tree does not know are said in the same message.
void Signaler_Valeurs_Non_Lues(const QString& nom, const ValeursNonLues& v, const QStringList& classesInconnues) {
    const QString saut = QStringLiteral("\r\n");
    QString m = QStringLiteral("La fiche « ") + nom +
                QStringLiteral(" » de la table des substances porte des valeurs que la recherche ne sait pas lire : "
                               "elles ne sont pas sur l'étiquette.");
    const auto ligne = [&](const QString& cle, const QStringList& codes) {
        if (!codes.isEmpty()) m += saut + QStringLiteral("« ") + cle + QStringLiteral(" » : ") + codes.join(u' ');
    };
    ligne(QStringLiteral("Danger"), v.dangers);
    ligne(QStringLiteral("Prudence"), v.prudences);
    ligne(QStringLiteral("Picto"), v.pictos);
    if (!v.autreSysteme.isEmpty())
        m += saut + QStringLiteral("« Picto » : ") + v.autreSysteme.join(u' ') +
             (Rang_Systeme() == 1 ? QStringLiteral(" (symboles de l'ancien système européen : l'étiquette est en SGH)")
                                  : QStringLiteral(" (pictogrammes du SGH : l'étiquette est dans l'ancien système européen)"));
    m += saut + Forme_Lue_Par_La_Recherche() + saut +
         QStringLiteral("Cochez ces mentions et pictogrammes sur l'étiquette, ou corrigez la fiche dans la fenêtre des substances.");
    if (!classesInconnues.isEmpty())
        m += saut + QStringLiteral("Ces classes de la fiche ne sont pas connues du programme et n'ont pas été cochées : ") +
             classesInconnues.join(QStringLiteral(" ; ")) + QStringLiteral(".");
    Masquer_Fenetres_Flottantes();
    MsgBox(m, vbExclamation, QStringLiteral("Kordavin - Sélection substance"));
    Montrer_Fenetres_Flottantes();
}

// The components of `lignes` (rows of the main window's grid) removed, from the last to the
// first, as the grid's deletion removes one, then the working document's records written again.
void Retirer_Composants(frmKordavin* f, const std::vector<int>& lignes) {
    Grille* g = f->fgdComposants;
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) Retirer_Ligne_Composant(*g, *it, *f);
    Enregistrer_Composants();
}

// The classes of a classification text ticked in the tree and applied in one tick pass; its
// EUH codes ticked in the EUH list. Codes in no table are ignored.
void Cocher_Classes(frmKordavin* f, EtiquetteFenetre& etiquette, const QString& classification) {
    int dernier = 0;
    for (const QString& code : Classes_Nettoyees(classification)) {
        if (const int noeud = Noeud_Classe_Transfert(code)) {
            etiquette.arbre().cocher(noeud, true);
            etiquette.arbre().deplier(noeud, true);
            dernier = noeud;
            continue;
        }
        const int item = Position_EUH(code);
        ListeCoches* euh = f->lstS[10];
        if (item >= 0 && item < euh->ListCount()) euh->setSelected(item, true);
    }
    // Classes the user kept from the product before, with a record that ticks none: their
    // statements were unselected with the others, so they are applied again as well; the label
    // shows what the tree ticks.
    if (dernier == 0)
        for (int n = 1; n <= f->tvwClasses->NodeCount() && dernier == 0; ++n)
            if (Est_Noeud_Categorie(n) && f->tvwClasses->Checked(n)) dernier = n;
    if (dernier == 0) return;
    // The tree's own pass applies every ticked class again, in node order.
    Noeud_Classe = dernier;
    Traiter_Coche_Noeud(etiquette, dernier);
}

// Classes of the record that ticked nothing, told once after the copy: the label would
// otherwise lack them with nothing to show it.
void Signaler_Classes_Inconnues(const QString& classification) {
    const QStringList inconnues = Classes_Inconnues(classification);
    if (inconnues.isEmpty()) return;
    Masquer_Fenetres_Flottantes();
    MsgBox(QStringLiteral("Ces classes de la fiche ne sont pas connues du programme et n'ont pas été cochées :") + QStringLiteral("\r\n") +
               inconnues.join(QStringLiteral(" ; ")) + QStringLiteral("\r\n") +
               QStringLiteral("Cochez les classes voulues dans l'onglet « Classe de dangers »."),
           vbExclamation, QStringLiteral("Kordavin - Sélection substance"));
    Montrer_Fenetres_Flottantes();
}

// Precedence on each place, then the places of the shown system left empty lose their
// picture and caption.
void Finir_Pictogrammes(frmKordavin* f, EtiquetteFenetre& etiquette) {
    const ContextePriorite contexte = Contexte_Priorite(etiquette);
    for (int place = 0; place < 12; ++place) PrioritePictogrammes(place, contexte);
    const int premiere = Rang_Systeme() == 1 ? 6 : 0;
    for (int r = 0; r < 6; ++r) {
        if (!Pictogrammes[size_t(premiere + r)].isEmpty()) continue;
        f->imgPictoSel[size_t(r)]->setPicture(QPixmap());
        f->txtLabelPicto[size_t(premiere + r)]->setPlainText(QString());
    }
}

void Ecrire_Intervalle(frmKordavin* f, int boite, const std::pair<QString, QString>& intervalle) {
    f->txtData[size_t(boite)]->setText(intervalle.first);
    f->txtData[size_t(boite + 1)]->setText(intervalle.second);
}

bool Est_Boite_Intervalle(int boite) { return boite == 3 || boite == 5 || boite == 7; }

// The keys of the physical data boxes 0 to 11 (ranges on their first box).
const QString& Cle_Donnee(int boite) {
    static const std::array<QString, 12> cles = {
        QStringLiteral("FormChim"), QStringLiteral("MasseMol"), QStringLiteral("Teneur"), QStringLiteral("Densité"), QString(),
        QStringLiteral("Pouvoir rotatoire"), QString(), QStringLiteral("Indice réfraction"), QString(),
        QStringLiteral("TF"), QStringLiteral("PE"), QStringLiteral("FP")};
    return cles[size_t(boite)];
}

// The record's values for the seven number boxes, in box order: CAS, index ("CE"), EC
// ("EINECS"), Colour Index, REACH, UN ("ONU"), RTECS.
std::array<QString, 7> Numeros_Fiche(const SubstanceTrouvee& fiche) {
    return {fiche.valeur(QStringLiteral("CAS")), fiche.valeur(QStringLiteral("CE")), fiche.valeur(QStringLiteral("EINECS")),
            fiche.ci, fiche.reach, fiche.valeur(QStringLiteral("ONU")), fiche.valeur(QStringLiteral("RTECS"))};
}

// The names of the number boxes, as the question names them.
const std::array<QString, 7>& Noms_Numeros() {
    static const std::array<QString, 7> noms = {QStringLiteral("N° CAS"), QStringLiteral("N° Index"), QStringLiteral("N° CE"),
                                                QStringLiteral("Colour Index"), QStringLiteral("N° REACH"),
                                                QStringLiteral("N° ONU"), QStringLiteral("N° RTECS")};
    return noms;
}

}  // namespace

ResteAutreProduit Reste_Autre_Produit(const SubstanceTrouvee& fiche) {
    frmKordavin* f = frmKordavin::instance();
    ResteAutreProduit r;
    std::vector<int> cochees;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n)
        if (Est_Noeud_Categorie(n) && f->tvwClasses->Checked(n)) cochees.push_back(n);
    r.classes = Classes_Restantes(cochees, fiche.valeur(QStringLiteral("ClasseSGH")));
    const Grille* g = f->fgdComposants;
    for (int ligne = 0; ligne < g->Rows(); ++ligne)
        if (!Trim(g->TextMatrix(ligne, 2)).isEmpty()) r.composants.push_back(ligne);
    // The numbers the record has none of, put for another product than the record's (typed for
    // it, or brought by its record or its label file); one put for this product stays unasked.
    const std::array<QString, 7> numeros = Numeros_Fiche(fiche);
    const QString produit = Forme_Nom_Substance(Trim(fiche.place.nom));
    for (int k = 0; k < 7; ++k)
        if (numeros[size_t(k)].isEmpty() && !f->mebCAS_EINECS[size_t(k)]->TexteImprimable().isEmpty() &&
            Forme_Nom_Substance(Trim(f->Produit_Des_Numeros[size_t(k)])) != produit)
            r.numeros.push_back(k);

    // The items the copy ticks for the record: its "Danger" codes but for those its classes
    // place, and the EUH codes of its classification.
    const QString classification = fiche.valeur(QStringLiteral("ClasseSGH"));
    QStringList desClasses = Phrases_Des_Classes(classification);
    std::set<std::pair<int, int>> deLaFiche;
    for (const QString& code : Codes_Separes(fiche.valeur(QStringLiteral("Danger")))) {
        const int liste = Liste_Code_Phrase(code);
        if (liste >= 0 && !desClasses.contains(code.toUpper())) deLaFiche.insert({liste, Item_Du_Code_Phrase(liste, code)});
    }
    for (const QString& code : Classes_Nettoyees(classification))
        if (Noeud_Classe_Transfert(code) == 0) deLaFiche.insert({10, Position_EUH(code)});
    // Its "Prudence" codes, whatever list they go to.
    for (const QString& code : Codes_Separes(fiche.valeur(QStringLiteral("Prudence"))))
        if (const int liste = Liste_Code_Phrase(code); liste >= 0) deLaFiche.insert({liste, Item_Du_Code_Phrase(liste, code)});
    // The statements of every class ticked now (those that stay, and those the copy removes or
    // replaces, whose statements go with them) and of the record's classes.
    QStringList codesCoches;
    for (int n : cochees) codesCoches << Code_Categorie(n);
    desClasses += Phrases_Des_Codes_Classes(codesCoches);
    const QStringList conseilsClasses = Conseils_Des_Codes_Classes(codesCoches + Classes_Cochables(classification));
    for (int liste = kPremiereListeDangers; liste <= kDerniereListeDangers; ++liste) {
        const ListeCoches* l = f->lstS[size_t(liste)];
        for (int item = 0; item < l->ListCount(); ++item) {
            if (!l->Selected(item) || deLaFiche.count({liste, item})) continue;
            const QString code = Code_Item_Liste(liste, item);
            if (!Mention_Des_Classes(code, desClasses)) r.mentions.push_back({liste, item, code});
        }
    }
    // The other lists: the risk phrases, then the precautionary statements and safety phrases
    // (those a class puts on the label go with it).
    for (int liste = 0; liste < int(f->lstS.size()); ++liste) {
        if (liste >= kPremiereListeDangers && liste <= kDerniereListeDangers) continue;
        const ListeCoches* l = f->lstS[size_t(liste)];
        const bool risque = liste > kDerniereListeDangers;
        for (int item = 0; item < l->ListCount(); ++item) {
            if (!l->Selected(item) || deLaFiche.count({liste, item})) continue;
            const QString code = Code_Item_Liste(liste, item);
            if (risque) r.risques.push_back({liste, item, code});
            else if (!conseilsClasses.contains(code.toUpper())) r.conseils.push_back({liste, item, code});
        }
    }
    // Every statement on the label whose wording the user typed: the record gives none.
    QString langue = Cle_Langue(f->cboLangue[1]->currentText());
    if (langue.isEmpty()) langue = QStringLiteral("FR");
    for (int liste = 0; liste < int(f->lstS.size()); ++liste) {
        const ListeCoches* l = f->lstS[size_t(liste)];
        for (int item = 0; item < l->ListCount(); ++item)
            if (l->Selected(item) && Texte_Item_Modifie(liste, item, l->List(item), langue))
                r.reformulees.push_back({liste, item, Code_Item_Liste(liste, item)});
    }
    return r;
}

ResteAutreProduit Demander_Reste_Autre_Produit(const SubstanceTrouvee& fiche, const QString& titre) {
    ResteAutreProduit r = Reste_Autre_Produit(fiche);
    if (r.vide()) return r;
    frmKordavin* f = frmKordavin::instance();
    QStringList classes, composants, mentions, risques, conseils, reformulees;
    for (int n : r.classes) classes << Code_Categorie(n);
    for (int ligne : r.composants) composants << Trim(f->fgdComposants->TextMatrix(ligne, 2));
    for (const MentionGardee& m : r.mentions) mentions << m.code;
    for (const MentionGardee& m : r.risques) risques << m.code;
    for (const MentionGardee& m : r.conseils) conseils << m.code;
    for (const MentionGardee& m : r.reformulees) reformulees << m.code;
    QStringList numeros;
    for (int k : r.numeros) numeros << Noms_Numeros()[size_t(k)] + QLatin1Char(' ') + f->mebCAS_EINECS[size_t(k)]->TexteImprimable();
    Masquer_Fenetres_Flottantes();
    const int reponse = MsgBox(Question_Reste_Autre_Produit(fiche.place.nom, classes, composants, mentions, numeros, risques, conseils, reformulees),
                               vbYesNo + vbExclamation, titre);
    Montrer_Fenetres_Flottantes();
    r.garder = reponse == vbYes;
    return r;
}

void Recopier_Fiche_Substance(const SubstanceTrouvee& fiche, VarianteRecherche variante, const ResteAutreProduit& reste) {
    frmKordavin* f = frmKordavin::instance();
    EtiquetteFenetre etiquette(f);
    // One label-document write and one answer per precedence question for the whole copy; a
    // failed write is told once, and the label keeps its "*" (Save writes what it shows).
    IniFile::Lot lot(Chemin_Document_Etiquette());
    SessionPriorite reponses;
    // The pictograms of the classes left off for want of a place are told once, at the end.
    GroupeClasses groupe(etiquette);

    // What the user chose not to keep of the product before goes first, so that the record's
    // own statements and pictograms are placed afterwards and none is withdrawn with it.
    if (!reste.garder && !reste.classes.empty()) Decocher_Classes(etiquette, reste.classes);
    if (!reste.garder && !reste.composants.empty()) Retirer_Composants(f, reste.composants);
    // The wording the user typed goes with "Non": a statement the record gives comes with its
    // own text, and one it does not give is not printed in another product's words later.
    bool textes = true;
    if (!reste.garder)
        for (const MentionGardee& m : reste.reformulees) textes = Oublier_Texte_Item(etiquette, m.liste, m.item) && textes;

    // Physical data: every box is rewritten, an absent key empties it.
    for (int boite = 0; boite < 12; ++boite) {
        if (Cle_Donnee(boite).isEmpty()) continue;
        const QString valeur = fiche.valeur(Cle_Donnee(boite));
        if (Est_Boite_Intervalle(boite)) Ecrire_Intervalle(f, boite, Separer_Intervalle_Table(valeur));
        else f->txtData[size_t(boite)]->setText(valeur);
    }
    // Numbers: a box whose key is empty keeps what it holds, unless the user chose not to keep
    // the product before's numbers.
    const std::array<QString, 7> numeros = Numeros_Fiche(fiche);
    if (!reste.garder)
        for (int k : reste.numeros) f->mebCAS_EINECS[size_t(k)]->setTextVB(QString());
    for (int k = 0; k < 7; ++k)
        if (!numeros[size_t(k)].isEmpty()) f->mebCAS_EINECS[size_t(k)]->setTextVB(WriteInMEBCAS(numeros[size_t(k)], k));

    ValeursNonLues nonLues;
    const PlacesPictogrammes places = Placer_Pictogrammes(fiche.valeur(QStringLiteral("Picto")), SensPlacement::Croissant);
    nonLues.pictos = places.perdus;
    Remplir_Places(f, places);
    Afficher_Systeme();

    if (variante == VarianteRecherche::ParNom) f->sstKordavin->setCurrentIndex(4);
    Cocher_Phrases(f, fiche.valeur(QStringLiteral("Danger")), fiche.valeur(QStringLiteral("Prudence")),
                   fiche.valeur(QStringLiteral("ClasseSGH")), &nonLues, Variantes_Gardees(reste));
    if (variante == VarianteRecherche::ParNom) f->sstKordavin->setCurrentIndex(5);
    Cocher_Classes(f, etiquette, fiche.valeur(QStringLiteral("ClasseSGH")));
    // The statements the user kept, which neither the record nor the classes give, selected
    // again as the user's tick selects them.
    if (reste.garder)
        for (const auto* gardees : {&reste.mentions, &reste.risques, &reste.conseils})
            for (const MentionGardee& m : *gardees) {
                ListeCoches* l = f->lstS[size_t(m.liste)];
                if (m.item < l->ListCount() && !l->Selected(m.item)) l->setSelected(m.item, true);
            }

    // Pictograms of the other system only, the classes having put none of the system in use
    // (ticking a class may have switched the label to the GHS): the label shows no pictogram
    // of the record. With one of its own, the other system's stay in their places unsaid.
    const int premiere = Rang_Systeme() == 1 ? 6 : 0;
    bool aucunDuSysteme = true;
    for (int r = 0; r < 6; ++r) aucunDuSysteme = aucunDuSysteme && Pictogrammes[size_t(premiere + r)].isEmpty();
    if (aucunDuSysteme)
        for (const QString& code : Codes_Separes(fiche.valeur(QStringLiteral("Picto"))))
            if (Est_Code_SGH(code) != (premiere == 6) && !nonLues.pictos.contains(code) && !nonLues.autreSysteme.contains(code))
                nonLues.autreSysteme << code;

    Finir_Pictogrammes(f, etiquette);
    Ajouter_Synonymes(fiche.place.nom);
    Signaler_Ecriture_Document(etiquette, lot.valider() && textes);
    const QString classification = fiche.valeur(QStringLiteral("ClasseSGH"));
    if (!nonLues.vide()) Signaler_Valeurs_Non_Lues(fiche.place.nom, nonLues, Classes_Inconnues(classification));
    RafraichirEtiquette();
    if (nonLues.vide()) Signaler_Classes_Inconnues(classification);
}

void Ecrire_Nom_Produit(const QString& nom) {
    frmKordavin* f = frmKordavin::instance();
    if (nom.size() <= kLongueurMaxLigne) {
        f->txtName[0]->setPlainText(nom);
        return;
    }
    f->txtName[0]->setPlainText(nom.left(kLongueurMaxLigne));
    Masquer_Fenetres_Flottantes();
    MsgBox(QStringLiteral("Le nom de cette substance a %1 caractères ; le nom du produit en accepte %2 au plus.").arg(nom.size()).arg(kLongueurMaxLigne) +
               QStringLiteral("\r\n") + QStringLiteral("L'étiquette reçoit ses %1 premiers caractères.").arg(kLongueurMaxLigne),
           vbExclamation, QStringLiteral("Kordavin - Sélection substance"));
    Montrer_Fenetres_Flottantes();
}

void Transfert_Substance() {
    frmCAS* c = frmCAS::instance();
    const QString nom = c->txtName[0]->text();
    if (nom.isEmpty()) return;
    frmKordavin* f = frmKordavin::instance();

    // The fields in key order: the boxes of the numbers, of the data, then txtSGH(0) to (3).
    const int boitesNumeros[5] = {0, 1, 2, 5, 6};
    const int boitesDonnees[9] = {0, 1, 2, 3, 5, 7, 9, 10, 11};
    auto champ = [&](int k) -> QString {
        if (k < 5) return Numero_Stocke(c->mebAjout[size_t(boitesNumeros[k])]);
        if (k < 14) return Trim(c->txtData[size_t(boitesDonnees[k - 5])]->text());
        return k < 18 ? Trim(c->txtSGH[size_t(k - 14)]->text()) : QString();
    };
    // A doubtful value of the table (possibly cut by a file stopping inside it, read after a key
    // standing twice: perhaps another record's), still in its field as read, is never copied
    // (a cut "H2" would tick H200), and the user is told why first.
    // A number is compared as its masked box shows it once shown from the table: the mask may
    // reshape a value read in another number's form (another record's EC number in the index
    // box), which must not pass for a value the user typed.
    auto montre = [&](int k, const QString& lu) -> QString {
        if (k >= 5) return lu;
        const MaskedEdit* boite = c->mebAjout[size_t(boitesNumeros[k])];
        MaskedEdit essai;
        essai.setMask(boite->Mask());
        essai.setTextVB(WriteInMEBCAS(lu, boitesNumeros[k], boite->Mask()));
        return Numero_Stocke(&essai);
    };
    DegatsFiche retenues;
    for (const EnregistrementSubstance& e : Fiches_Douteuses_Table()) {
        if (e.nom != nom) continue;
        for (int k = 0; k < 18; ++k) {
            const quint32 bit = 1u << k;
            const QString& lu = e.valeurs[size_t(k)];
            if (!(e.degats.douteuses() & bit) || lu.isEmpty()) continue;
            QString blancs = lu;
            blancs.replace(QChar(0xA0), u' ');
            if (champ(k) != lu && champ(k) != blancs && champ(k) != montre(k, lu)) continue;
            retenues.abimees |= e.degats.abimees & bit;
            retenues.doubles |= e.degats.doubles & bit;
            retenues.melees |= e.degats.melees & bit;
            retenues.jointes |= e.degats.jointes & bit;
            if (e.degats.coupee == k) retenues.coupee = k;
        }
    }
    if (const quint32 bits = retenues.douteuses(); bits != 0) {
        if (retenues.coupee >= 0 && bits == 1u << retenues.coupee)
            MsgBox(QStringLiteral("La valeur de « ") + Cles_Table()[size_t(retenues.coupee)] + QStringLiteral(" » de la substance « ") + nom +
                       QStringLiteral(" » est peut-être coupée : le fichier ") + kNomTableSubstances +
                       QStringLiteral(" s'arrête sur elle. Elle n'est pas recopiée sur l'étiquette ; vérifiez-la, puis enregistrez-la."),
                   vbExclamation, QStringLiteral("Kordavin"));
        else
            MsgBox(Texte_Fiche_Douteuse(nom, retenues) + QStringLiteral("\r\nVérifiez-les, puis enregistrez-les."), vbExclamation,
                   QStringLiteral("Kordavin"));
    }
    auto texte = [&](int k, const QString& t) { return retenues.douteuses() & (1u << k) ? QString() : t; };

    EtiquetteFenetre etiquette(f);
    IniFile::Lot lot(Chemin_Document_Etiquette());
    SessionPriorite reponses;
    // The pictograms of the classes left off for want of a place are told once, at the end.
    GroupeClasses groupe(etiquette);

    Ecrire_Nom_Produit(nom);
    for (int i = 0; i < 9; ++i) {
        const int boite = boitesDonnees[i];
        const QString t = texte(5 + i, c->txtData[size_t(boite)]->text());
        if (Est_Boite_Intervalle(boite)) Ecrire_Intervalle(f, boite, Separer_Intervalle_Saisie(t));
        else f->txtData[size_t(boite)]->setText(Trim(t));
    }
    for (int i = 0; i < 5; ++i) {
        const int k = boitesNumeros[i];
        const QString numero = texte(i, Numero_Stocke(c->mebAjout[size_t(k)]));
        f->mebCAS_EINECS[size_t(k)]->setTextVB(numero.isEmpty() ? QString() : WriteInMEBCAS(numero, k));
    }
    Ajouter_Synonymes(nom);

    Remplir_Places(f, Placer_Pictogrammes(texte(16, c->txtSGH[2]->text()), SensPlacement::Decroissant));
    Afficher_Systeme();
    Cocher_Phrases(f, texte(14, c->txtSGH[0]->text()), texte(15, c->txtSGH[1]->text()), texte(17, c->txtSGH[3]->text()));
    Cocher_Classes(f, etiquette, texte(17, c->txtSGH[3]->text()));
    Finir_Pictogrammes(f, etiquette);
    Signaler_Ecriture_Document(etiquette, lot.valider());
    RafraichirEtiquette();
    const QString classification = texte(17, c->txtSGH[3]->text());
    c->close();
    Signaler_Classes_Inconnues(classification);
}
