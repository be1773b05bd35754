#include "hazard_rules/Classes_Listes_Dangers.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Conseils_Prudence.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"

#include <QHash>

#include <exception>

EntreeClasse Elements_Classe;

namespace {
// Depth of the tick passes under way: inside a pass the classes applied one after the other
// do not redraw the label; the pass redraws it once at its end.
int g_passes = 0;

// One tick pass. The statement ticks of all the classes applied again are written into the
// working document of the label once, when the outermost pass ends (also when it is left by
// an exception: the ticks made so far are kept, as when each was written on its own).
// `reussie` tells whether that write reached the disk.
class Passe {
public:
    Passe() : lot_(Chemin_Document_Etiquette()) { ++g_passes; }
    ~Passe() {
        if (!valide_) (void)valider();
    }
    bool valider() {
        valide_ = true;
        --g_passes;
        return lot_.valider();
    }
    Passe(const Passe&) = delete;
    Passe& operator=(const Passe&) = delete;

private:
    IniFile::Lot lot_;
    bool valide_ = false;
};

// The pictograms left off for want of a place, to tell: code and class, in the order met.
struct PictogrammeOmis {
    QString code;
    QString classe;
};
std::vector<PictogrammeOmis> g_omis;
int g_noeudClique = 0;  // the node of the user's tick, during its pass
int g_groupes = 0;      // GroupeClasses alive

void Signaler_Pictogrammes_Omis(EtiquetteClasses& etiquette) {
    if (g_omis.empty()) return;
    // "SGH1" is shown as the pictogram is named, "SGH01".
    auto nom = [](const PictogrammeOmis& o) { return QStringLiteral("SGH0") + o.code.mid(3); };
    const QString debut = QStringLiteral("Les six emplacements de pictogrammes sont occupés : ");
    QString texte;
    if (g_omis.size() == 1) {
        texte = debut + QStringLiteral("le pictogramme ") + nom(g_omis[0]) + QStringLiteral(" de la classe « ") +
                g_omis[0].classe + QStringLiteral(" » n'a pas été ajouté à l'étiquette.\r\n") +
                QStringLiteral("Retirez un pictogramme pour lui faire de la place.");
    } else {
        texte = debut + QStringLiteral("ces pictogrammes n'ont pas été ajoutés à l'étiquette :");
        for (const PictogrammeOmis& o : g_omis)
            texte += QStringLiteral("\r\n- ") + nom(o) + QStringLiteral(" de la classe « ") + o.classe + QStringLiteral(" »");
        texte += QStringLiteral("\r\nRetirez des pictogrammes pour leur faire de la place.");
    }
    g_omis.clear();
    etiquette.masquerFenetresFlottantes(true);
    MsgBox(texte, vbExclamation, QStringLiteral("Kordavin - Pictogrammes"));
    etiquette.masquerFenetresFlottantes(false);
}

// The row of the class that a node's text names, or the default row. The queries look up the
// rows of all the ticked nodes many times in one tick, and the node texts never change: each
// text is looked up in the table once.
const EntreeClasse& Ligne_Texte_Noeud(const QString& texte) {
    static QHash<QString, EntreeClasse> lignes;
    const auto it = lignes.constFind(texte);
    if (it != lignes.cend()) return *it;
    if (lignes.size() >= 1024) lignes.clear();  // texts of many trees: the table stays small
    return *lignes.insert(texte, Ligne_Classe(Index_Classe(Code_Classe_Noeud(texte))));
}

// The row of a node's class, or the default row; Elements_Classe holds it too, as after
// Charger_Elements_Classe.
EntreeClasse Ligne_Noeud(const ArbreClasses& arbre, int noeud) {
    Elements_Classe = Ligne_Texte_Noeud(arbre.texte(noeud));
    return Elements_Classe;
}
}  // namespace

void Charger_Elements_Classe(const QString& code) {
    Elements_Classe = Ligne_Classe(Index_Classe(code));
}

QString Code_Classe_Noeud(const QString& texte) {
    static const QString marqueurs[] = {
        Chr(160) + QStringLiteral("- H2"), Chr(160) + QStringLiteral("- H3"),
        Chr(160) + QStringLiteral("- H4"), Chr(160) + QStringLiteral("- EU")};
    for (const QString& m : marqueurs) {
        const qsizetype p = texte.indexOf(m);
        if (p >= 0) return texte.left(p).trimmed();
    }
    return texte;
}

bool Element_Dans_Classes_Cochees(const ArbreClasses& arbre, const QString& valeur) {
    const int n = arbre.nombre();
    for (int k = 1; k <= n; ++k) {
        if (!arbre.coche(k)) continue;
        const EntreeClasse ligne = Ligne_Noeud(arbre, k);
        if (ligne.value(0) == QStringLiteral("-1")) continue;
        if (ligne.contains(valeur)) return true;
    }
    return false;
}

bool Mention_Dans_Classes_Cochees(const ArbreClasses& arbre, const QString& valeur) {
    // The signal code is found wherever it stands in the row: after two pictograms
    // ("Self-react. B") or first of all when the class has no pictogram ("Expl. 1.5"). No
    // other element of a row is ever "D", "A", "W" or "N".
    return Element_Dans_Classes_Cochees(arbre, valeur);
}

bool Pictogramme_Dans_Autre_Classe(const ArbreClasses& arbre, const QString& pictogramme, int noeud) {
    const int n = arbre.nombre();
    for (int a = 1; a <= n; ++a) {
        if (a != noeud && !arbre.coche(a)) continue;
        const EntreeClasse ligne = Ligne_Noeud(arbre, a);
        if (a != noeud && ligne.value(0).compare(pictogramme, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void Appliquer_Classe(EtiquetteClasses& etiquette, int noeud) {
    Etiquette_Prete = false;
    const ArbreClasses& arbre = etiquette.arbre();
    const bool coche = arbre.coche(noeud);
    Charger_Elements_Classe(Code_Classe_Noeud(arbre.texte(noeud)));
    const EntreeClasse ligne = Elements_Classe;  // the queries below reload Elements_Classe
    for (const QString& element : ligne) {
        if (coche)
            Appliquer_Element_Classe(etiquette, element, -1, noeud);
        else if (!Element_Dans_Classes_Cochees(arbre, element))
            Appliquer_Element_Classe(etiquette, element, 0, noeud);
    }
    if (g_passes == 0) {
        Etiquette_Prete = true;
        etiquette.rafraichir();
    }
}

void Decocher_Classes(EtiquetteClasses& etiquette, const std::vector<int>& noeuds) {
    ArbreClasses& arbre = etiquette.arbre();
    bool ecrit = true;
    bool decoche = false;
    {
        Passe passe;
        SessionPriorite reponses;
        for (int n : noeuds) {
            if (n < 1 || n > arbre.nombre() || !arbre.coche(n)) continue;
            arbre.cocher(n, false);
            Traiter_Coche_Noeud(etiquette, n);
            decoche = true;
        }
        ecrit = passe.valider();
    }
    if (!decoche || g_passes > 0) return;
    Signaler_Ecriture_Document(etiquette, ecrit);
    Etiquette_Prete = true;
    etiquette.rafraichir();
}

bool Application_Nouvelle(int noeud) { return g_groupes > 0 || g_passes == 0 || noeud == g_noeudClique; }

void Noter_Pictogramme_Omis(const ArbreClasses& arbre, const QString& code, int noeud) {
    for (const PictogrammeOmis& o : g_omis)
        if (o.code == code) return;
    g_omis.push_back({code, Code_Classe_Noeud(arbre.texte(noeud))});
}

GroupeClasses::GroupeClasses(EtiquetteClasses& etiquette) : etiquette_(etiquette) { ++g_groupes; }

GroupeClasses::~GroupeClasses() {
    if (--g_groupes > 0) return;
    if (std::uncaught_exceptions() > 0) {
        g_omis.clear();
        return;
    }
    Signaler_Pictogrammes_Omis(etiquette_);
}

bool Passe_En_Cours() { return g_passes > 0; }

void Traiter_Coche_Noeud(EtiquetteClasses& etiquette, int noeud) {
    // A category ticked takes the place of the other categories of its class: each is unticked
    // and goes through the usual removal, so the label loses exactly what it gave.
    ArbreClasses& tree = etiquette.arbre();
    if (noeud >= 1 && noeud <= tree.nombre() && tree.coche(noeud))
        for (int autre : Categories_Exclues(noeud))
            if (autre <= tree.nombre() && tree.coche(autre)) {
                tree.cocher(autre, false);
                Traiter_Coche_Noeud(etiquette, autre);
            }
    bool ecrit = true;
    const int noeudAvant = g_noeudClique;
    if (g_passes == 0) g_noeudClique = noeud;
    {
        Passe passe;
        // Every ticked class is placed again below: a precedence question is asked once.
        SessionPriorite reponses;
        Etiquette_Prete = false;
        if (etiquette.systemeEUAffiche()) {
            etiquette.basculerVersSGH();
            Etiquette_Prete = false;  // the switch lets the label be drawn again
        }
        ArbreClasses& arbre = etiquette.arbre();
        arbre.deplier(noeud, arbre.coche(noeud));
        const int n = arbre.nombre();
        for (int k = 1; k <= n; ++k) {
            if (k != noeud && !arbre.coche(k)) continue;
            const QString code = Code_Classe_Noeud(arbre.texte(k));
            if (Est_Code_Classe(code)) Appliquer_Classe(etiquette, k);
            // Only the node clicked opens what is above it: the classes applied again leave
            // the tree as the user has it, so the rows under the pointer stay in place.
            Coherence_Noeuds_Classe(etiquette, code, k, k == noeud);
        }
        etiquette.selectionnerOnglet(5);
        ecrit = passe.valider();
    }
    // An inner pass (a class ticked by the conversion inside another pass) leaves the telling
    // to the outermost one.
    if (g_passes == 0) Signaler_Ecriture_Document(etiquette, ecrit);
    if (g_passes == 0) {
        Etiquette_Prete = true;
        etiquette.rafraichir();
        g_noeudClique = noeudAvant;
        if (g_groupes == 0) Signaler_Pictogrammes_Omis(etiquette);
    }
}
