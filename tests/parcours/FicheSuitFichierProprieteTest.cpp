// A label file's data sheet follows its file, as a property: generated sequences of what a user
// does with labels and their sheets, on the real main window (one start per sequence), checked
// against a small model after every action.
//
// Words. A label file's "sheet" is its section [FDS], the product's own exposure-limit rows
// ("Pays" & k of [Substance]) and every section that is not one of the label's own. The label
// being edited carries one sheet, which belongs to one file (none for a new label):
// - "Ouvrir", a recent file or the command line of F: F's sheet, file F (the label's file is
//   F, whatever product name it holds); "Nouveau" and a start without a label: none. The label
//   already open (F is the file it carries the sheet of, it bears F's name and holds no change
//   the user chose not to save) is not read again.
// - "Tout effacer" empties the product, never the carried sheet: it sets a mark "emptied",
//   cleared by the next save, an opening or "Nouveau". A name typed or looked up changes
//   nothing of the carried sheet.
// - At every save of the label into its file D (the label's file name; a file spelled
//   otherwise in letter case is that file):
//   1. the carried sheet's file is D: D gets the carried sheet;
//   2. else, for the Save commands (Ctrl+S, menu, toolbar, "Enregistrer sous", the save
//      questions of "Nouveau", "Ouvrir", a recent file, "Quitter" and the window's closing)
//      giving the label a new name (the previous name P, set by an opening and by the last save
//      under a new name, is not a file named for no product and is not D's), when the carried sheet is P's
//      and the product was not emptied since, and the carried sheet is a sheet or D holds none:
//      D gets the carried sheet (the previous document copied under the new name), its "TMP"
//      and "ICPE" included (a previous label without a sheet takes none away from D);
//   3. else, when the carried sheet belongs to no named file (a new label, or one saved only
//      into a file named for no product), the product was not emptied since, and D does not exist or holds no
//      sheet: D gets the carried sheet (a sheet typed before the label had a name goes with
//      the name it is then given);
//   4. otherwise D keeps its own sheet (none for a new file) and the label carries it from
//      then on; when the carried sheet belongs to no named file and holds something typed (a
//      text of the sheet, an exposure-limit row: here the telephone or the country; an editor
//      opened and closed with nothing typed leaves none) and D's own sheet stood in the way of
//      rule 3, or the product was emptied, the user is told once,
//      and the file named for no product that holds it is moved to the first free name
//      "Fiche sans nom.sgh", "Fiche sans nom (2).sgh"..., where no later save writes.
//   The files named for no product, "Inconnu.sgh" and "Substance inconnue.sgh" (where
//   "Enregistrer" without a product name leaves the label), belong to no product: rule 3
//   holds there whatever they hold, rule 4 empties their sheet (a sheet an earlier unnamed
//   label left there reaches no other label), their replacement asks nothing, and neither is
//   a previous name P (a save into one leaves P as it was). A save into one of them that does
//   not carry its sheet, while that sheet holds something typed (an earlier unnamed label's,
//   before "Nouveau" or a start), first moves it to "Fiche sans nom.sgh"... and tells it once;
//   a sheet that went with a name under rule 3, or into the other file named for no product,
//   leaves its file named for no product (emptied): a sheet stands in one file, and the file a
//   message names holds all of it.
//   After the save the carried sheet is D's. The data sheet editor saves as it opens, so it
//   always shows the sheet of the file named after the label.
// - Section 15's "TMP" and "ICPE" choices shown by the editor are the carried sheet's when it
//   holds them, else those of the product's record of the substance table; each closing
//   writes the choices shown into the sheet, and a choice the user changed in the editor into
//   the product's record (name compared without letter case) when that record holds another:
//   no record takes a choice the user did not touch for its product (a copy under another
//   product's name brings the previous product's).
// - The rest of the file: the label's own part (its product name, its CAS number, the class
//   "Flam. Liq. 2" ticked or not, the ticked statements, the texts the user gave statements)
//   and its components ("Composant" & n, each with its name and
//   its exposure-limit rows) are the label's: every save writes the label on screen's. But a
//   save into another label's file (not the label's own, not "Inconnu.sgh") that holds
//   components while the label lists none keeps them, and the label lists them from then on;
//   the question on replacing that file says which components are kept, or which replace
//   them. The label on screen takes a file's part and components at its opening, none at
//   "Nouveau"; "Tout effacer" empties the number only; ticking the class ticks its hazard
//   statement H225 and its precautionary statements (P210 P233 P240 P241 P242 P243 P280
//   P303+P361+P353 P370+P378 P403+P235 P501); a statement is ticked or unticked by the user,
//   and a ticked one reworded (its item keeps that text, ticked or not, until "Nouveau" or an
//   opening; a look-up changes no text); a
//   look-up of a record ("Oui") puts the record's CAS number and its statements (none here) in
//   place of the label's, and first asks whether to keep what the record does not give (a
//   ticked class, components, statements no ticked class gives): "Oui" keeps them, the
//   class with its statements; "Non" takes them off, the class with its statements. A
//   component typed into the grid is the label's at once, the cell being left or not.
//
// The model (plain structs) holds each file's sheet as the marker texts typed for it (the
// telephone of section 1.5, the country of the product's exposure-limit row) and its "TMP" and
// "ICPE", each file's product name, the label's name, file name and previous name, the
// carried sheet and its file, the "emptied" mark, the unsaved-change mark, the recent files
// and the substance table's records. After every action the test reads the files itself (a
// small INI reading of its own, never the program's loaders) and checks:
// - no file changes but the one the action saves into (and the old label its deletion takes);
// - every file's CAS number, ticked class, ticked statements (the keys "Checked" & list & "-"
//   & item of section "DangerConseil", read through the lists' item codes), statement texts
//   (the keys "Specifique" & list & "-" & item) and components
//   (names in the order of their sections' numbers, the country of each one's first
//   exposure-limit row) are the model's;
// - a file saved into by a Save command holds, as its sheet, exactly the carried sheet (rules
//   1 to 3: what the file of the carried sheet held) or exactly its own sheet as it was (rule
//   4); every file's markers, "TMP" and "ICPE" are the model's;
// - the editor shows, as it opens, the model's sheet of the file named after the label
//   (telephone, exposure-limit country, ticked "TMP" and "ICPE" codes);
// - the substance table's records hold the model's "TMP" and "ICPE" after every action (its
//   bytes unchanged while the model changed none): two products of the table have different
//   choices, so a record that receives choices shown for another product is seen;
// - the questions asked and the words shown are those the model expects, in order (the question
//   on replacing another label's file that holds a sheet ends by saying whether that sheet is
//   kept or replaced by the previous label's); the label's name, file name, previous name and
//   unsaved-change mark are the model's.
//
// Doors. Every save the rule names is drawn: Ctrl+S (keys into the focused window), the menu
// and the toolbar "Enregistrer", "Enregistrer l'étiquette sous", the save questions of
// "Nouveau", "Ouvrir", a recent file and "Quitter" (each answered Oui or Non; "Non" to
// "Voulez-vous quitter l'application ?"), the main window's closing (the last action of a
// sequence), and the editor's opening, "Enregistrer", closing and "Lancer la création PDF".
// A component row given a value and no name (a percentage), which every Save command asks about
// before its other questions ("Non" stops the save, nothing written); the close box, drawn among
// the actions where its save so stops ("Oui" to its question, "Non" to saving without the row),
// or last, followed by the editor's opening when its save stopped: a "Oui" covers the one save
// it was given for. A sequence starts one time in two with a saved label named on the command line (the
// desktop's double click), which the program opens as it starts. Also drawn: a component typed
// into the empty components grid, its cell left open for the next action; the class ticked; a
// statement ticked or unticked (H225, H319, P102), P102 ticked and reworded; "Non" to keeping what a record
// does not give;
// the editor's occupational-disease table chosen anew; and, one sequence in four, as its last
// action (before the window's closing), "Enregistrer l'étiquette sous" into another folder
// under the label's own file name (the model does not follow the label into that folder). Left out: the recycle bin (a
// deletion, not a save); another program changing a label file between two actions (the
// program reads a label only at its opening and writes over a file changed meanwhile: README,
// "What it does not do"); "Annuler" to the save question (nothing is saved or changed);
// "Inconnu.sgh" and "Substance inconnue.sgh" chosen in the open dialog (the opening of
// "Inconnu.sgh" reads nothing; a recent file of the second name is drawn); a damaged label
// file (refused before any of this, its own tests).
//
// Where the program keeps the label on a refused save (a save question answered Oui whose save
// is then refused: "Non" to replacing a file, or no product name), "Nouveau", "Ouvrir", a
// recent file and "Quitter" go no further: the model follows that choice of the program, which
// loses nothing.
#include "Communs.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/Etat.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace fiche_fichier {

const QString kInconnu = QStringLiteral("Inconnu.sgh");
const QString kSubstanceInconnue = QStringLiteral("Substance inconnue.sgh");
// Another folder, beside the labels, that "Enregistrer sous" may save into.
const QString kAilleurs = QStringLiteral("autre/");

QString bas(const QString& s) { return s.toLower(); }
// The files named for no product: the untitled label's, and the one "Enregistrer" without a
// product name leaves the label on.
bool sansProduit(const QString& nom) { return bas(nom) == bas(kInconnu) || bas(nom) == bas(kSubstanceInconnue); }
std::string texte(const QString& s) { return s.toStdString(); }
QString sansExtension(const QString& nom) { return nom.endsWith(QStringLiteral(".sgh"), Qt::CaseInsensitive) ? nom.chopped(4) : nom; }

// ---------------------------------------------------------------------------------------------
// What the files hold, read by the test itself: sections and keys compared without letter
// case, the first key of a name kept, blanks (spaces and tabs, never the no-break space, a
// character of the value) around "=" and at the ends of a value ignored; a
// file is UTF-8 when it starts with a byte-order mark, else one byte per character (the
// markers are plain ASCII, the no-break space the same byte in Windows-1252 and Latin-1).

using Ini = std::map<QString, std::map<QString, QString>>;

Ini lireIni(const QByteArray& octets) {
    QString t = octets.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(octets.mid(3)) : QString::fromLatin1(octets);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    Ini ini;
    QString section;
    bool dansSection = false;
    for (const QString& ligne : t.split(u'\n')) {
        const QString l = ligne.trimmed();
        if (l.startsWith(u'[')) {
            const qsizetype fin = l.indexOf(u']');
            section = bas((fin < 0 ? l.mid(1) : l.mid(1, fin - 1)).trimmed());
            ini[section];
            dansSection = true;
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (!dansSection || egal < 0) continue;
        const QString cle = bas(ligne.left(egal).trimmed());
        auto& s = ini[section];
        if (!s.contains(cle)) s[cle] = proprietes::CommeLu(ligne.mid(egal + 1));
    }
    return ini;
}

QString valeurIni(const Ini& ini, const QString& section, const QString& cle) {
    const auto s = ini.find(bas(section));
    if (s == ini.end()) return {};
    const auto v = s->second.find(bas(cle));
    return v == s->second.end() ? QString() : v->second;
}

// The label's own sections: the rest of a label file is its sheet.
bool sectionEtiquette(const QString& s) {
    static const QStringList propres = {QStringLiteral("sgh"), QStringLiteral("etiquette"), QStringLiteral("fournisseur"),
                                        QStringLiteral("substance"), QStringLiteral("composants"), QStringLiteral("pictogramme"),
                                        QStringLiteral("classes dangers"), QStringLiteral("dangerconseil"),
                                        QStringLiteral("codebarres"), QStringLiteral("polices")};
    if (propres.contains(s)) return true;
    if (!s.startsWith(QStringLiteral("composant"))) return false;
    bool nombre = false;
    s.mid(9).toInt(&nombre);
    return nombre;
}

// A file's whole sheet: "section/key" = value.
using Feuille = std::map<QString, QString>;

Feuille feuilleDe(const Ini& ini) {
    Feuille f;
    for (const auto& [s, cles] : ini) {
        if (s == QStringLiteral("substance")) {
            for (const auto& [c, v] : cles)
                if (c.startsWith(QStringLiteral("pays"))) f[s + u'/' + c] = v;
            continue;
        }
        if (sectionEtiquette(s)) continue;
        f[s + QStringLiteral("/")] = QString();  // the section, even empty
        for (const auto& [c, v] : cles) f[s + u'/' + c] = v;
    }
    return f;
}

std::string montrerFeuille(const Feuille& f) {
    std::ostringstream o;
    for (const auto& [c, v] : f)
        if (!c.endsWith(u'/')) o << "    " << texte(c) << " = " << texte(v) << "\n";
    return o.str();
}

// ---------------------------------------------------------------------------------------------
// The model.

// A sheet as the model knows it: whether the file holds one, what was typed for it (the
// telephone of section 1.5, the country of the product's first exposure-limit row) and its
// section 15 choices.
struct Fiche {
    bool existe = false;
    QString tel, pays, tmp, icpe;
    bool tapee() const { return !tel.isEmpty() || !pays.isEmpty(); }
    bool operator==(const Fiche&) const = default;
};

std::string montrer(const Fiche& f) {
    if (!f.existe) return "(no sheet)";
    return "{tel '" + texte(f.tel) + "', country '" + texte(f.pays) + "', TMP '" + texte(f.tmp) + "', ICPE '" + texte(f.icpe) + "'}";
}

// The label's own part beside its product name, as the model follows it: the CAS number,
// whether the class "Flam. Liq. 2" is ticked, the codes of the ticked statements and the texts
// the user gave statements (by code).
struct Partie {
    QString cas;
    bool classe = false;
    std::set<QString> mentions;
    std::map<QString, QString> textes;
    bool operator==(const Partie&) const = default;
};

// The statements of the GHS lists, by list number, in item order: a tick is stored as
// "Checked" & list & "-" & item in section "DangerConseil".
const std::map<int, QStringList>& listesMentions() {
    static const std::map<int, QStringList> listes = [] {
        std::map<int, QStringList> l;
        auto codes = [](const char* t) { return QString::fromLatin1(t).split(u' ', Qt::SkipEmptyParts); };
        l[2] = codes("P101 P102 P103");
        l[3] = codes("P201 P202 P210 P211 P220 P221 P222 P223 P230 P231 P232 P233 P234 P235 P240 P241 P242 P243 P244 P250 P251 "
                     "P260 P261 P262 P263 P264 P270 P271 P272 P273 P280 P281 P282 P283 P284 P285 P231+P232 P235+P410");
        l[4] = codes("P301 P302 P303 P304 P305 P306 P307 P308 P309 P310 P311 P312 P313 P314 P315 P320 P321 P322 P330 P331 P332 "
                     "P333 P334 P335 P336 P337 P338 P340 P341 P342 P350 P351 P352 P353 P360 P361 P362 P363 P370 P371 P372 P373 "
                     "P374 P375 P376 P377 P378 P380 P381 P390 P391 P301+P310 P301+P312 P301+P330+P331 P302+P334 P302+P350 "
                     "P302+P352 P303+P361+P353 P304+P340 P304+P341 P305+P351+P338 P306+P360 P307+P311 P308+P313 P309+P311 "
                     "P332+P313 P333+P313 P335+P334 P337+P313 P342+P311 P370+P376 P370+P378 P370+P380 P370+P380+P375 "
                     "P371+P380+P375");
        l[5] = codes("P401 P402 P403 P404 P405 P406 P407 P410 P411 P412 P413 P420 P422 P402+P404 P403+P233 P403+P235 P410+P403 "
                     "P410+P412 P411+P235");
        l[6] = codes("P501 P502");
        l[7] = codes("H200 H201 H202 H203 H204 H205 H220 H221 H222 H223 H224 H225 H226 H228 H240 H241 H242 H250 H251 H252 H260 "
                     "H261 H270 H271 H272 H280 H281 H290");
        l[8] = codes("H300 H301 H302 H304 H310 H311 H312 H314 H315 H317 H318 H319 H330 H331 H332 H334 H335 H336 H340 H341 H350 "
                     "H351 H360 H361 H362 H370 H371 H372 H373 H300+H310 H300+H330 H310+H330 H300+H310+H330 H301+H311 "
                     "H301+H331 H311+H331 H301+H311+H331 H302+H312 H302+H332 H312+H332 H302+H312+H332");
        l[9] = codes("H400 H401 H402 H410 H411 H412 H413 H420");
        return l;
    }();
    return listes;
}

// The list and item of a statement code.
std::pair<int, int> placeMention(const QString& code) {
    for (const auto& [liste, codes] : listesMentions())
        if (const qsizetype k = codes.indexOf(code); k >= 0) return {liste, int(k)};
    return {-1, -1};
}

// What ticking "Flam. Liq. 2" puts on the label: its hazard statement and its precautionary
// statements, each ticked.
const std::set<QString>& mentionsClasse() {
    static const std::set<QString> m = {QStringLiteral("H225"), QStringLiteral("P210"), QStringLiteral("P233"),
                                        QStringLiteral("P240"), QStringLiteral("P241"), QStringLiteral("P242"),
                                        QStringLiteral("P243"), QStringLiteral("P280"), QStringLiteral("P303+P361+P353"),
                                        QStringLiteral("P370+P378"), QStringLiteral("P403+P235"), QStringLiteral("P501")};
    return m;
}

std::string montrerMentions(const std::set<QString>& m) {
    QStringList l(m.begin(), m.end());
    return l.isEmpty() ? std::string("none") : texte(l.join(u' '));
}

std::string montrerTextes(const std::map<QString, QString>& t) {
    std::string r;
    for (const auto& [code, x] : t) r += " " + texte(code) + " '" + texte(x) + "'";
    return r.empty() ? std::string(" none") : r;
}

// A component of the mixture: its name and the country of its first exposure-limit row ("" none).
struct Composant {
    QString nom, pays;
    bool operator==(const Composant&) const = default;
};

struct Fichier {
    QString nom;      // as spelled on the disk
    QString produit;  // the product name the label sections hold
    Fiche fiche;
    Partie partie;
    std::vector<Composant> composants;
};

struct Choix {
    QString tmp, icpe;
    bool operator==(const Choix&) const = default;
};

enum class Ev { Sauver, Remplacer, Supprimer, Quitter, Fermer, Selection, Reste, Image, NomVide, LigneSansNom, Absente, PlusPresent, Dit, PeutEtreDit, Mot, Inconnue };

struct Evenement {
    Ev quoi;
    QString nom;
    QString fin;  // the question's last line on the replaced (or deleted) file's sheet ("" none)
};

std::string montrer(const Evenement& e) {
    switch (e.quoi) {
        case Ev::Sauver: return "save question";
        case Ev::Remplacer: return "question: replace " + texte(e.nom) + (e.fin.isEmpty() ? "" : " / " + texte(e.fin));
        case Ev::Supprimer: return "question: delete the old label " + texte(e.nom) + (e.fin.isEmpty() ? "" : " / " + texte(e.fin));
        case Ev::Quitter: return "question: quit";
        case Ev::Fermer: return "question at the closing: save " + texte(e.nom) + (e.fin.isEmpty() ? "" : " / " + texte(e.fin));
        case Ev::Selection: return "question: copy the record of " + texte(e.nom);
        case Ev::Reste: return "question: keep on the label what the record does not give";
        case Ev::Image: return "question: replace the label picture " + texte(e.nom) + " written for another label";
        case Ev::NomVide: return "word: no product name";
        case Ev::LigneSansNom: return "question: save without the component row that has no name";
        case Ev::Absente: return "word: " + texte(e.nom) + " not in the table";
        case Ev::PlusPresent: return "word: recent file gone";
        case Ev::Dit: return "word: the file keeps its own sheet";
        case Ev::PeutEtreDit: return "(perhaps) word: the file keeps its own sheet";
        case Ev::Mot: return "word: " + texte(e.nom);
        case Ev::Inconnue: return "unexpected question: " + texte(e.nom);
    }
    return "?";
}

enum class Porte { Commande, Editeur };

// One save as the model made it: into which file, by which rule, through which door.
struct Ecriture {
    QString fichier;  // lower case
    int regle = 0;
    Porte porte = Porte::Commande;
};

// What an action leads to beyond the model's state: the questions and words in order, the
// saves, what the editor shows as it opens, the names the file dialogs are answered with.
struct Journal {
    std::vector<Evenement> evenements;
    std::vector<Ecriture> ecritures;
    std::vector<QString> lachees;  // unnamed files whose sheet went with a name (lower case)
    bool editeur = false;
    Fiche montree;  // the sheet the editor shows (with the choices it ticks)
    QStringList dialogues;
};

struct Modele {
    std::map<QString, Fichier> fichiers;  // the label files of the storage folder, by lower-case name
    std::map<QString, Choix> table;       // the substance table's records, by lower-case name
    QString nom;                          // the product name on the main window
    QString fichier = kInconnu;           // the label's file name
    QString precedent = kInconnu;         // the previous name P
    QString porteDe;                      // the carried sheet's file, lower case ("" none)
    Fiche porte;                          // the carried sheet
    bool vide = false;                    // "Tout effacer" clicked since the last save, opening or "Nouveau"
    bool modifie = false;                 // the caption marks an unsaved change
    Partie partie;                        // the label's own part on the main window
    bool saisieEnCours = false;           // a component's cell still being typed (no "*" needed yet)
    bool ligneSansNom = false;            // the components grid holds a row with a value and no name
    std::set<QString> images;             // the label files (as spelled) whose picture a Save command wrote
    std::vector<Composant> composants;    // the components grid
    bool ferme = false;                   // the main window was closed
    QStringList recents;                  // the recent files, most recent first (names as saved)

    const Fichier* trouver(const QString& nomFichier) const {
        const auto it = fichiers.find(bas(nomFichier));
        return it == fichiers.end() ? nullptr : &it->second;
    }
    // The name a file is saved under: an existing file spelled otherwise is that file.
    QString surDisque(const QString& nomFichier) const {
        const Fichier* f = trouver(nomFichier);
        return f ? f->nom : nomFichier;
    }
    const Choix* fiche(const QString& produit) const {
        const auto it = table.find(bas(produit.trimmed()));
        return it == table.end() ? nullptr : &it->second;
    }
    bool sansNom() const { return porteDe.isEmpty() || sansProduit(porteDe); }
    void retenirRecent(const QString& nomFichier) {
        if (bas(nomFichier) == bas(kInconnu)) return;
        for (qsizetype i = 0; i < recents.size(); ++i)
            if (bas(recents[i]) == bas(nomFichier)) {
                recents.removeAt(i);
                break;
            }
        recents.prepend(nomFichier);
        while (recents.size() > 15) recents.removeLast();
    }
};

// The label saved into file d (as spelled) through door `porte`, as the rule says.
// The rule a save of the label into file d through door `porte` takes.
int regleDe(const Modele& m, const QString& d, Porte porte) {
    const QString k = bas(d);
    const Fichier* present = m.trouver(d);
    if (m.porteDe == k) return 1;
    if (porte == Porte::Commande && !sansProduit(m.precedent) && bas(m.precedent) != k && m.porteDe == bas(m.precedent) && !m.vide &&
        (m.porte.existe || !(present && present->fiche.existe)))
        return 2;
    if (m.sansNom() && !m.vide && (!(present && present->fiche.existe) || sansProduit(k))) return 3;
    // A label carrying a named file's sheet, saved without a product name: it keeps its sheet.
    if (sansProduit(k) && !m.vide && !m.porteDe.isEmpty()) return 3;
    return 4;
}

// Whether a save into file d keeps d's components: another label's file (not the unnamed one)
// holding components, while the label lists none (the label then lists them).
bool composantsGardes(const Modele& m, const QString& d) {
    const Fichier* present = m.trouver(d);
    return present && bas(d) != m.porteDe && !sansProduit(d) && !present->composants.empty() && m.composants.empty();
}

// The line of the question on replacing file d (another label's) on its components, when it
// holds some: kept where the label lists none, else replaced by the label's.
QString finComposants(const Modele& m, const QString& d) {
    const Fichier* present = m.trouver(d);
    if (!present || bas(d) == m.porteDe || sansProduit(d) || present->composants.empty()) return {};
    auto noms = [](const std::vector<Composant>& l) {
        QStringList n;
        for (const Composant& c : l) n << c.nom;
        return QStringLiteral("« ") + n.join(QStringLiteral(" », « ")) + QStringLiteral(" »");
    };
    if (m.composants.empty())
        return QStringLiteral("Ses composants (") + noms(present->composants) +
               QStringLiteral(") sont gardés avec leurs valeurs limites d'exposition ; l'étiquette les reprend.");
    return QStringLiteral("Ses composants (") + noms(present->composants) +
           QStringLiteral(") et leurs valeurs limites d'exposition seront remplacés par ceux de l'étiquette affichée (") +
           noms(m.composants) + QStringLiteral(").");
}

QString lignes(const QString& a, const QString& b) { return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral("\r\n") + b; }

// The last lines of the question on replacing file d by a Save command: what becomes of the
// file's sheet, when it holds one and is not the label's own, and of its components.
QString finRemplacement(const Modele& m, const QString& d) {
    const Fichier* present = m.trouver(d);
    const int regle = regleDe(m, d, Porte::Commande);
    QString fiche;
    if (!present || !present->fiche.existe || regle == 1) fiche.clear();
    else if (regle == 2)
        fiche = QStringLiteral("Sa fiche de données de sécurité sera remplacée par celle de l'étiquette « ") + sansExtension(m.precedent) +
                QStringLiteral(" ».");
    else fiche = QStringLiteral("Sa fiche de données de sécurité est gardée.");
    return lignes(fiche, finComposants(m, d));
}

// File k moved to the first free "Fiche sans nom.sgh", "Fiche sans nom (2).sgh"...
void mettreDeCote(Modele& m, const QString& k) {
    const auto source = m.fichiers.find(k);
    if (source == m.fichiers.end()) return;
    QString abri = QStringLiteral("Fiche sans nom.sgh");
    for (int n = 2; m.trouver(abri); ++n) abri = QStringLiteral("Fiche sans nom (%1).sgh").arg(n);
    Fichier deCote = source->second;
    deCote.nom = abri;
    m.fichiers.erase(source);
    m.fichiers[bas(abri)] = deCote;
}

void enregistrer(Modele& m, const QString& d, Porte porte, Journal& j) {
    const QString k = bas(d);
    const Fichier* present = m.trouver(d);
    Fiche resultat;
    const int regle = regleDe(m, d, porte);
    // A file named for no product holding a sheet typed for another label (not the carried
    // one): moved aside before it is written over, and that told.
    if (sansProduit(k) && m.porteDe != k && present && present->fiche.tapee()) {
        j.evenements.push_back({Ev::Dit, {}});
        mettreDeCote(m, k);
        present = nullptr;
    }
    if (regle < 4) {
        // The previous document copied under a new name goes whole, section 15's choices
        // included.
        resultat = m.porte;
    } else {
        if (present && !sansProduit(k)) resultat = present->fiche;
        // The unnamed label's sheet left out (the file keeps its own, or "Tout effacer"
        // withdrew it), when it holds something typed: told, and the unnamed file holding it
        // moved aside to the first free "Fiche sans nom.sgh", "Fiche sans nom (2).sgh"... A
        // sheet an editor saved with nothing typed is neither told nor moved.
        if (m.sansNom() && m.porte.tapee()) {
            j.evenements.push_back({Ev::Dit, {}});
            mettreDeCote(m, m.porteDe);
        }
    }
    // The unnamed label's sheet gone with a name, or into the other file named for no product:
    // the unnamed file it came from lets it go (a sheet stands in one file).
    if (regle == 3 && m.porteDe != k && sansProduit(m.porteDe))
        if (const auto source = m.fichiers.find(m.porteDe); source != m.fichiers.end()) {
            source->second.fiche = Fiche{};
            j.lachees.push_back(m.porteDe);
        }
    // The label's own part is the label's; the components the label's, but where another
    // label's file keeps its own (the label then lists them).
    if (composantsGardes(m, d)) {
        m.composants = m.trouver(d)->composants;
        m.ligneSansNom = false;
    }
    Fichier& f = m.fichiers[k];
    if (!present) f.nom = d;
    f.produit = m.nom;
    f.fiche = resultat;
    f.partie = m.partie;
    f.composants = m.composants;
    m.porte = resultat;
    m.porteDe = k;
    m.vide = false;
    m.modifie = false;
    m.retenirRecent(f.nom);
    // A label's first save under a name gives it its previous name; a file named for no
    // product is no name.
    if (sansProduit(m.precedent) && !sansProduit(f.nom)) m.precedent = f.nom;
    j.ecritures.push_back({k, regle, porte});
}

struct Reponses {
    bool sauver = true;     // the save question
    bool remplacer = true;  // « ... existe déjà. Voulez-vous le remplacer ? »
    bool supprimer = false; // « Souhaitez-vous supprimer l'ancienne étiquette »
    bool garder = true;     // « L'étiquette porte des éléments que la fiche ... ne donne pas » (a look-up)
    bool quandMeme = true;  // « La ligne 1 du tableau des composants n'a pas de nom ... Enregistrer l'étiquette quand même ? »
};

std::string montrer(const Reponses& r) {
    return std::string("save ") + (r.sauver ? "Oui" : "Non") + ", replace " + (r.remplacer ? "Oui" : "Non") + ", delete " +
           (r.supprimer ? "Oui" : "Non") + (r.quandMeme ? "" : ", Non to saving without the row");
}

// The question offering the old label (the previous name) for deletion, when a Save command
// gives the label a new name and the old label stands: its sheet, when it holds one that does
// not go under the new name d, would go with it. Whether it is asked.
bool questionAncienne(const Modele& m, const QString& d, bool nouveauNom, Journal& j) {
    const Fichier* vieux = m.trouver(m.precedent);
    if (!nouveauNom || !vieux) return false;
    const bool perdue = vieux->fiche.existe && regleDe(m, d, Porte::Commande) != 2;
    j.evenements.push_back({Ev::Supprimer, sansExtension(m.precedent),
                            perdue ? QStringLiteral("Sa fiche de données de sécurité n'est pas reprise sous le nouveau nom : "
                                                    "elle serait supprimée avec elle.")
                                   : QString()});
    return true;
}

// The save of the label under d by one of the Save commands, once its name is known: the
// question on the old label when the name is new, the save, the old label deleted on "Oui".
void sauverSous(Modele& m, const QString& d, const Reponses& r, Journal& j) {
    const QString ancien = m.precedent;
    const bool nouveauNom = bas(d) != bas(ancien) && !sansProduit(ancien);
    const bool question = questionAncienne(m, d, nouveauNom, j);
    enregistrer(m, d, Porte::Commande, j);
    m.fichier = m.surDisque(d);
    if (nouveauNom) m.precedent = m.fichier;
    m.images.insert(m.fichier);
    if (question && r.supprimer) {
        m.fichiers.erase(bas(ancien));
        m.images.erase(ancien);
    }
}

// A component row with a value and no name, which the label file would not keep: every Save
// command asks whether to save without it, before its question on replacing a file and its
// dialog; "Non" stops the save, nothing written (true: the save goes on).
bool questionLigneSansNom(const Modele& m, const Reponses& r, Journal& j) {
    if (!m.ligneSansNom) return true;
    j.evenements.push_back({Ev::LigneSansNom, {}});
    return r.quandMeme;
}

// "Enregistrer" (Ctrl+S, menu, toolbar, the recent file's save question; the window's closing
// without the question on replacing, which its own question asked, for that save alone): false
// when nothing was saved.
bool commandeEnregistrer(Modele& m, const Reponses& r, Journal& j, bool demanderRemplacement = true) {
    if (m.nom.trimmed().isEmpty()) {
        m.fichier = kSubstanceInconnue;
        j.evenements.push_back({Ev::NomVide, {}});
        return false;
    }
    if (!questionLigneSansNom(m, r, j)) return false;
    const QString d = m.surDisque(m.nom.trimmed() + QStringLiteral(".sgh"));
    if (demanderRemplacement && m.trouver(d) && bas(d) != m.porteDe) {
        j.evenements.push_back({Ev::Remplacer, d, finRemplacement(m, d)});
        if (!r.remplacer) return false;
    }
    sauverSous(m, d, r, j);
    return true;
}

// The name the user gives in the save dialog: the one it proposes (the product name, its
// first letter in upper case) or another of the set.
QString nomDialogue(const Modele& m, const QString& autre) {
    if (!autre.isEmpty()) return autre + QStringLiteral(".sgh");
    const QString p = m.nom.trimmed();
    return p.left(1).toUpper() + p.mid(1) + QStringLiteral(".sgh");
}

// "Enregistrer l'étiquette sous" and the save questions of "Nouveau", "Ouvrir" and "Quitter".
bool commandeEnregistrerSous(Modele& m, const QString& autre, const Reponses& r, Journal& j) {
    if (m.nom.trimmed().isEmpty()) {
        m.fichier = kInconnu;
        j.evenements.push_back({Ev::NomVide, {}});
        return false;
    }
    if (!questionLigneSansNom(m, r, j)) return false;
    const QString choisi = nomDialogue(m, autre);
    j.dialogues << choisi;
    const QString d = m.surDisque(choisi);
    if (m.trouver(d)) {
        j.evenements.push_back({Ev::Remplacer, d, finRemplacement(m, d)});
        if (!r.remplacer) return false;
    }
    sauverSous(m, d, r, j);
    return true;
}

// File F read into the label.
void ouvrir(Modele& m, const QString& f) {
    const Fichier& lu = *m.trouver(f);
    m.nom = lu.produit;
    // The label is the file opened, whatever product name it holds (a label saved under
    // another name by "Enregistrer sous"): its saves go there until a name is typed.
    m.precedent = m.fichier = lu.nom;
    m.porte = lu.fiche;
    m.partie = lu.partie;
    m.composants = lu.composants;
    m.ligneSansNom = false;
    m.porteDe = bas(lu.nom);
    m.vide = false;
    m.modifie = false;
    m.retenirRecent(lu.nom);
}

// The label already open is not read again: the file the label was read from or last saved
// to, under its own name, nothing changed since (or the change just saved by the question).
// Any other file, or that file while the label bears another name or holds a change the user
// chose not to save ("Non": renamed, emptied, looked up), is read: the user asked for that
// label as it was saved.
bool dejaOuverte(const Modele& m, const QString& f) { return bas(f) == m.porteDe && bas(f) == bas(m.fichier) && !m.modifie; }

// The names the user types (a saved label with its sheet in two letter cases, another saved
// label, a product of the table without label, a new product), the table's products and the
// marker texts.
const QStringList kNoms = {QStringLiteral("gamma"), QStringLiteral("Gamma"), QStringLiteral("toluene"), QStringLiteral("delta"),
                           QStringLiteral("epsilon")};
const QStringList kRecherches = {QStringLiteral("gamma"), QStringLiteral("toluene"), QStringLiteral("delta"), QStringLiteral("epsilon")};

// The table: gamma and delta with different choices; toluene's label holds choices other than
// its record's (the user's, kept in the label: its first closing writes them into the record).
constexpr const char* kTable =
    "[gamma]\r\nCAS=64-17-5\r\nTMP=4\r\nICPE=4331\r\n"
    "[delta]\r\nCAS=67-64-1\r\nTMP=84\r\nICPE=4330\r\n"
    "[toluene]\r\nCAS=108-88-3\r\nTMP=4\r\nICPE=4330\r\n";

QByteArray etiquetteSauvee(const char* produit, const char* cas, const char* tel, const char* pays, const char* tmp, const char* icpe,
                           const QByteArray& autres = QByteArray()) {
    return QByteArray("[Substance]\r\nSubstance=") + produit + "\r\nCAS=" + cas + "\r\nPays0=" + pays +
           "\xA0\xA0\xA0\xA0\xA0\r\n[FDS]\r\nSec1_0=" + produit + "\r\nSec1_5=" + tel + "\r\nTMP=" + tmp + "\r\nICPE=" + icpe + "\r\n" +
           autres;
}

// The saved labels' own parts beyond the sheet: gamma's ticked class, toluene's component with
// its exposure-limit row.
const QByteArray kGammaAutres = "[Classes dangers]\r\nNodeChecked=Flam. Liq. 2\r\n[DangerConseil]\r\nChecked7-11=1\r\n";
const QByteArray kTolueneAutres = "[Composant0]\r\nDenomination=eau\r\nCAS=7732-18-5\r\nPays0=Autriche\xA0\xA0\xA0\xA0\xA0\r\n";

// The CAS numbers of the table's records, which a look-up puts on the label.
QString casTable(const QString& produit) {
    static const std::map<QString, QString> cas = {{QStringLiteral("gamma"), QStringLiteral("64-17-5")},
                                                   {QStringLiteral("delta"), QStringLiteral("67-64-1")},
                                                   {QStringLiteral("toluene"), QStringLiteral("108-88-3")}};
    const auto it = cas.find(bas(produit.trimmed()));
    return it == cas.end() ? QString() : it->second;
}

Modele modeleDepart() {
    Modele m;
    m.fichiers[QStringLiteral("gamma.sgh")] = {QStringLiteral("gamma.sgh"), QStringLiteral("gamma"),
                                               {true, QStringLiteral("01 gamma"), QStringLiteral("Belgique"), QStringLiteral("4"), QStringLiteral("4331")}};
    m.fichiers[QStringLiteral("toluene.sgh")] = {QStringLiteral("toluene.sgh"), QStringLiteral("toluene"),
                                                 {true, QStringLiteral("02 toluene"), QStringLiteral("Suisse"), QStringLiteral("84"), QStringLiteral("4331")}};
    m.fichiers[QStringLiteral("gamma.sgh")].partie = {QStringLiteral("64-17-5"), true, {QStringLiteral("H225")}};
    m.fichiers[QStringLiteral("toluene.sgh")].partie = {QStringLiteral("108-88-3"), false, {}};
    m.fichiers[QStringLiteral("toluene.sgh")].composants = {{QStringLiteral("eau"), QStringLiteral("Autriche")}};
    m.table[QStringLiteral("gamma")] = {QStringLiteral("4"), QStringLiteral("4331")};
    m.table[QStringLiteral("delta")] = {QStringLiteral("84"), QStringLiteral("4330")};
    m.table[QStringLiteral("toluene")] = {QStringLiteral("4"), QStringLiteral("4330")};
    return m;
}

template <typename T>
T tirer(rc::Gen<T> g) {
    return *rc::gen::resize(100, std::move(g));
}
QString tirerDe(const QStringList& l) { return tirer(rc::gen::elementOf(std::vector<QString>(l.begin(), l.end()))); }
bool oui(int sur = 2) { return tirer(rc::gen::inRange(0, sur)) == 0; }

Reponses tirerReponses() {
    Reponses r;
    r.sauver = oui();
    r.remplacer = tirer(rc::gen::inRange(0, 3)) > 0;
    r.supprimer = tirer(rc::gen::inRange(0, 3)) == 0;
    r.quandMeme = oui();
    return r;
}

// The save dialog's name: the proposal three times in four.
QString tirerAutre() { return oui(4) ? tirerDe(kNoms) : QString(); }

}  // namespace fiche_fichier

// ---------------------------------------------------------------------------------------------
// The system: the real main window, the files as the test last read them.

class FicheSuitFichierTest : public ParcoursFDSTest {
public:
    void TestBody() override {}

    // The table and the two saved labels, then the program started.
    // `etiquette`: a saved label named on the command line ("" none).
    void preparer(const QString& etiquette = QString()) {
        using namespace fiche_fichier;
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
        QFile::remove(table_);
        ecrireFichier(table_.mid(racine_->path().size() + 1), kTable);
        ecrireFichier((stockage_ + QStringLiteral("gamma.sgh")).mid(racine_->path().size() + 1),
                      etiquetteEntiere(etiquetteSauvee("gamma", "64-17-5", "01 gamma", "Belgique", "4", "4331", kGammaAutres)));
        ecrireFichier((stockage_ + QStringLiteral("toluene.sgh")).mid(racine_->path().size() + 1),
                      etiquetteEntiere(etiquetteSauvee("toluene", "108-88-3", "02 toluene", "Suisse", "84", "4331", kTolueneAutres)));
        QDir().mkpath(stockage_ + kAilleurs);
        lancer(etiquette.isEmpty() ? QString() : stockage_ + etiquette);
        ASSERT_NE(f, nullptr);
        qApp->installEventFilter(&sansClavier_);
        dialogues().messages.clear();
    }

    frmKordavin* fenetre() const { return f; }
    DialoguesScriptes& scripts() { return dialogues(); }
    QString stockage() const { return stockage_; }
    QString table() const { return table_; }
    static QByteArray octets(const QString& chemin) { return lireOctets(chemin); }
    void taperDans(QWidget* w, const QString& t) { taper(w, t); }
    void cliquerSur(QWidget* w) { cliquer(w); }
    void cellule(Grille* g, QPlainTextEdit* e, const QString& t, int colonne = 0) { saisirCellule(g, e, 0, colonne, t); }
    void editerFiche(const std::function<void(frmFDS&)>& a) { editer(a); }
    static void cocher(QWidget* liste, int k) { cocherItem(liste, k); }
    void TearDown() override {
        qApp->removeEventFilter(&sansClavier_);
        ParcoursFDSTest::TearDown();
    }

    // The desktop keeps the keyboard in a cell being typed while a command runs (see the class).
    FenetresSansClavier sansClavier_;

    QString table_;
};

namespace fiche_fichier {

// What the editor showed as it opened.
struct Vu {
    bool ouvert = false;
    Fiche fiche;
};

struct Banc {
    FicheSuitFichierTest* t = nullptr;
    std::map<QString, QByteArray> octets;  // each label file's bytes after the last action, by lower-case name
    Feuille porte;                         // the carried sheet as its file held it
    QByteArray tableDepart, table;
    Vu vu;
    Reponses reponses;
    std::vector<Evenement> vus;            // the questions and words of the action
};

// The label files of the storage folder, by lower-case name; `doubles` gets the names that
// stand twice in other letter case.
std::map<QString, QString> fichiersSurDisque(const QString& dossier, QStringList* doubles) {
    std::map<QString, QString> r;
    // The labels' folder, and the other folder "Enregistrer sous" may save into (its files by
    // their path from the labels' folder).
    for (const QString& sous : {QString(), kAilleurs})
        for (const QString& fichier : QDir(dossier + sous).entryList({QStringLiteral("*.sgh")}, QDir::Files)) {
            const QString n = sous + fichier;
            if (r.contains(bas(n)) && doubles) *doubles << n;
            r[bas(n)] = n;
        }
    return r;
}

void releverFichiers(Banc& b) {
    b.octets.clear();
    for (const auto& [k, n] : fichiersSurDisque(b.t->stockage(), nullptr)) b.octets[k] = FicheSuitFichierTest::octets(b.t->stockage() + n);
    b.table = FicheSuitFichierTest::octets(b.t->table());
}

// The question or word a message is, answered as the action says (pushed ahead of the queue).
Evenement classer(const MessageEnregistre& q) {
    const QString& t = q.texte;
    const bool question = !q.avis && q.boutons() != vbOKOnly;
    if (q.titre == QStringLiteral("Kordavin - Sauvegarde") && question) return {Ev::Sauver, {}};
    const QString fin = t.section(QStringLiteral("Voulez-vous le remplacer ?"), 1).trimmed();
    if (t.startsWith(QStringLiteral("Le fichier : ")) && t.contains(QStringLiteral(" existe déjà.")) && question)
        return {Ev::Remplacer, t.mid(13, t.indexOf(QStringLiteral(" existe déjà.")) - 13), fin};
    if (t.startsWith(QStringLiteral("Le fichier nommé ")) && question)
        return {Ev::Fermer, t.mid(17, t.indexOf(QStringLiteral(" existe déjà.")) - 17), fin};
    if (t == QStringLiteral("Voulez-vous sauvegarder ce fichier avant de quitter ?")) return {Ev::Fermer, {}};
    if (t.startsWith(QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette")) && question)
        return {Ev::Supprimer, t.section(QStringLiteral("\r\n"), 1, 1).trimmed(), t.section(QStringLiteral("\r\n"), 2).trimmed()};
    if (t == QStringLiteral("Voulez-vous quitter l'application ?")) return {Ev::Quitter, {}};
    if (t.startsWith(QStringLiteral("L'étiquette porte des éléments que la fiche")) && question) return {Ev::Reste, {}};
    if (t.contains(QStringLiteral(" a été écrit pour l'étiquette ")) && question)
        return {Ev::Image, t.section(QStringLiteral("/BMP/"), 1).section(QStringLiteral(".bmp"), 0, 0) + QStringLiteral(".sgh")};
    if (q.titre == QStringLiteral("Kordavin - Sélection substance") && question) return {Ev::Selection, {}};
    if (t.contains(QStringLiteral("Veuillez saisir un nom de substance"))) return {Ev::NomVide, {}};
    if (t.startsWith(QStringLiteral("La ligne ")) && t.contains(QStringLiteral(" du tableau des composants n'a pas de nom")) && question)
        return {Ev::LigneSansNom, {}};
    if (t.contains(QStringLiteral("n'existe pas dans la base de données"))) return {Ev::Absente, t.section(QStringLiteral("La substance : "), 1).section(u'\r', 0, 0).section(u'\n', 0, 0).trimmed()};
    if (t.contains(QStringLiteral("n'est plus présent dans le dossier"))) return {Ev::PlusPresent, {}};
    return {question ? Ev::Inconnue : Ev::Mot, q.titre + QStringLiteral(" | ") + t};
}

void installerReponses(Banc& b) {
    DialoguesScriptes& d = b.t->scripts();
    d.messages.clear();
    d.reponses.clear();
    d.fichiers.clear();
    b.vus.clear();
    d.pendantMessage = [&b, &d] {
        const MessageEnregistre& q = d.messages.back();
        // The publication's question on a transport left "NON RÉGLEMENTÉ" while the label bears a
        // pictogram of danger ("Flam. Liq. 2" ticked) is about the sheet's section 14, not about
        // a file: answered "Oui" (publish as it stands), and outside this model.
        if (q.titre == QStringLiteral("Kordavin - Création FDS") && q.texte.contains(QStringLiteral("« NON RÉGLEMENTÉ »"))) {
            d.reponses.push_front(vbYes);
            return;
        }
        const Evenement e = classer(q);
        b.vus.push_back(e);
        int r = 0;
        switch (e.quoi) {
            case Ev::Sauver: r = b.reponses.sauver ? vbYes : vbNo; break;
            case Ev::Remplacer:
            case Ev::Fermer: r = (e.quoi == Ev::Remplacer ? b.reponses.remplacer : b.reponses.sauver) ? vbYes : vbNo; break;
            case Ev::Supprimer: r = b.reponses.supprimer ? vbYes : vbNo; break;
            case Ev::Quitter: r = vbNo; break;
            case Ev::Reste: r = b.reponses.garder ? vbYes : vbNo; break;
            case Ev::LigneSansNom: r = b.reponses.quandMeme ? vbYes : vbNo; break;
            case Ev::Selection:
            case Ev::Image: r = vbYes; break;
            case Ev::Inconnue: r = q.boutons() == vbYesNo ? vbNo : vbCancel; break;
            default: return;
        }
        d.reponses.push_front(r);
    };
}

std::string comparerEvenements(const std::vector<Evenement>& attendus, const std::vector<Evenement>& vus) {
    size_t i = 0, k = 0;
    auto memes = [](const Evenement& a, const Evenement& v) {
        if (a.quoi == Ev::Dit) return v.quoi == Ev::Mot;
        if (a.quoi == Ev::Mot) return v.quoi == Ev::Mot && v.nom.startsWith(a.nom);
        if (a.quoi != v.quoi) return false;
        // The closing's question names the label's file only in one of its two forms (the
        // other asks whether to save).
        if (a.quoi == Ev::Fermer) return v.nom.isEmpty() || a.fin == v.fin;
        return a.nom.compare(v.nom, Qt::CaseInsensitive) == 0 && a.fin == v.fin;
    };
    while (i < attendus.size() || k < vus.size()) {
        if (i < attendus.size() && attendus[i].quoi == Ev::PeutEtreDit) {
            if (k < vus.size() && vus[k].quoi == Ev::Mot) ++k;
            ++i;
            continue;
        }
        if (i < attendus.size() && k < vus.size() && memes(attendus[i], vus[k])) {
            ++i;
            ++k;
            continue;
        }
        std::ostringstream o;
        o << "questions and words: expected\n";
        for (const Evenement& e : attendus) o << "    " << montrer(e) << "\n";
        o << "  shown\n";
        for (const Evenement& e : vus) o << "    " << montrer(e) << "\n";
        return o.str();
    }
    return {};
}

Choix choixTable(const Ini& t, const QString& produit) {
    return {valeurIni(t, produit, QStringLiteral("TMP")), valeurIni(t, produit, QStringLiteral("ICPE"))};
}

Fiche ficheDe(const Ini& ini) {
    Fiche f;
    f.existe = ini.contains(QStringLiteral("fds"));
    f.tel = valeurIni(ini, QStringLiteral("FDS"), QStringLiteral("Sec1_5"));
    f.pays = valeurIni(ini, QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(0xA0), 0, 0);
    f.tmp = valeurIni(ini, QStringLiteral("FDS"), QStringLiteral("TMP"));
    f.icpe = valeurIni(ini, QStringLiteral("FDS"), QStringLiteral("ICPE"));
    return f;
}

// A file's own part and components, as the model has them.
std::string verifierPartieEtComposants(const Fichier& f, const Ini& ini) {
    std::ostringstream o;
    Partie lue;
    lue.cas = valeurIni(ini, QStringLiteral("Substance"), QStringLiteral("CAS"));
    for (const QString& c : valeurIni(ini, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")).split(QChar(0xA0)))
        lue.classe = lue.classe || c.trimmed() == QStringLiteral("Flam. Liq. 2");
    // The ticked statements: every key "Checked" & list & "-" & item neither empty nor "0"; the
    // user's texts of the statements, in French: "Specifique" & list & "-" & item.
    if (const auto dc = ini.find(QStringLiteral("dangerconseil")); dc != ini.end())
        for (const auto& [cle, v] : dc->second) {
            const auto code = [&](const QString& prefixe) {
                const int liste = cle.mid(prefixe.size()).section(u'-', 0, 0).toInt();
                const int item = cle.section(u'-', 1).toInt();
                const auto l = listesMentions().find(liste);
                return l != listesMentions().end() && item < l->second.size() ? l->second[item] : cle;
            };
            if (cle.startsWith(QStringLiteral("specifique")) && !v.trimmed().isEmpty()) lue.textes[code(QStringLiteral("specifique"))] = v.trimmed();
            if (!cle.startsWith(QStringLiteral("checked")) || v.trimmed().isEmpty() || v.trimmed() == QStringLiteral("0")) continue;
            lue.mentions.insert(code(QStringLiteral("checked")));
        }
    if (!(lue == f.partie))
        o << "file " << texte(f.nom) << " holds CAS '" << texte(lue.cas) << "', class ticked " << lue.classe << ", statements "
          << montrerMentions(lue.mentions) << "; the model CAS '" << texte(f.partie.cas) << "', class ticked " << f.partie.classe
          << ", statements " << montrerMentions(f.partie.mentions) << ", texts" << montrerTextes(lue.textes) << "; the model's texts"
          << montrerTextes(f.partie.textes) << "\n";
    // The components: every section "Composant" & n with a name, in the order of n.
    std::map<int, Composant> parNumero;
    for (const auto& [section, cles] : ini) {
        if (!section.startsWith(QStringLiteral("composant"))) continue;
        bool nombre = false;
        const int n = section.mid(9).toInt(&nombre);
        const QString nom = valeurIni(ini, section, QStringLiteral("Denomination"));
        if (nombre && !nom.isEmpty())
            parNumero[n] = {nom, valeurIni(ini, section, QStringLiteral("Pays0")).section(QChar(0xA0), 0, 0)};
    }
    std::vector<Composant> lus;
    for (const auto& [n, c] : parNumero) lus.push_back(c);
    if (lus != f.composants) {
        auto montrerListe = [](const std::vector<Composant>& l) {
            std::string t;
            for (const Composant& c : l) t += " '" + texte(c.nom) + "' (" + texte(c.pays) + ")";
            return t.empty() ? std::string(" none") : t;
        };
        o << "file " << texte(f.nom) << " holds the components" << montrerListe(lus) << "; the model" << montrerListe(f.composants) << "\n";
    }
    return o.str();
}

// Everything the model says of the files, the table, the editor and the label after an action.
std::string verifier(const Modele& apres, const Journal& j, const Banc& b) {
    std::ostringstream o;
    if (const std::string e = comparerEvenements(j.evenements, b.vus); !e.empty()) o << e;
    if (j.editeur) {
        if (!b.vu.ouvert) o << "the data sheet editor did not open\n";
        else if (!(b.vu.fiche == j.montree))
            o << "the editor showed " << montrer(b.vu.fiche) << ", the model " << montrer(j.montree) << " (the sheet of "
              << texte(j.ecritures.empty() ? QString() : j.ecritures.front().fichier) << ")\n";
    }
    QStringList doubles;
    const std::map<QString, QString> disque = fichiersSurDisque(b.t->stockage(), &doubles);
    if (!doubles.isEmpty()) o << "label files spelled twice in other letter case: " << texte(doubles.join(u' ')) << "\n";
    std::set<QString> ecrits;
    for (const Ecriture& e : j.ecritures) ecrits.insert(e.fichier);
    ecrits.insert(j.lachees.begin(), j.lachees.end());
    for (const auto& [k, n] : disque)
        if (!apres.fichiers.contains(k)) o << "file " << texte(n) << " is there, not in the model\n";
    for (const auto& [k, f] : apres.fichiers) {
        if (!disque.contains(k)) {
            o << "file " << texte(f.nom) << " is missing\n";
            continue;
        }
        const QByteArray maintenant = FicheSuitFichierTest::octets(b.t->stockage() + disque.at(k));
        const Ini ini = lireIni(maintenant);
        const auto avantOctets = b.octets.find(k);
        if (!ecrits.contains(k) && avantOctets != b.octets.end() && avantOctets->second != maintenant)
            o << "file " << texte(f.nom) << " changed, though nothing was saved into it\n";
        const Fiche lue = ficheDe(ini);
        if (!(lue == f.fiche)) o << "file " << texte(f.nom) << " holds the sheet " << montrer(lue) << ", the model " << montrer(f.fiche) << "\n";
        const QString produit = valeurIni(ini, QStringLiteral("Substance"), QStringLiteral("Substance"));
        if (produit != f.produit) o << "file " << texte(f.nom) << " names the product '" << texte(produit) << "', the model '" << texte(f.produit) << "'\n";
        o << verifierPartieEtComposants(f, ini);
    }
    // A Save command's file holds exactly the sheet the rule gives it.
    for (const Ecriture& e : j.ecritures) {
        if (e.porte != Porte::Commande || !disque.contains(e.fichier)) continue;
        const Feuille maintenant = feuilleDe(lireIni(FicheSuitFichierTest::octets(b.t->stockage() + disque.at(e.fichier))));
        Feuille attendue;
        if (e.regle < 4) {
            attendue = b.porte;
        } else if (const auto it = b.octets.find(e.fichier); it != b.octets.end() && !sansProduit(e.fichier)) {
            attendue = feuilleDe(lireIni(it->second));
        }
        if (maintenant != attendue)
            o << "file " << texte(e.fichier) << " saved by rule " << e.regle << " holds the sheet\n"
              << montrerFeuille(maintenant) << "  expected\n"
              << montrerFeuille(attendue);
    }
    // The substance table.
    const QByteArray table = FicheSuitFichierTest::octets(b.t->table());
    const Ini t = lireIni(table);
    for (const auto& [p, c] : apres.table) {
        const Choix lu = choixTable(t, p);
        if (!(lu == c))
            o << "record " << texte(p) << " of the substance table holds TMP '" << texte(lu.tmp) << "' ICPE '" << texte(lu.icpe)
              << "', the model '" << texte(c.tmp) << "' '" << texte(c.icpe) << "'\n";
    }
    if (apres.table == modeleDepart().table && table != b.tableDepart) o << "the substance table's bytes changed\n";
    // The label on the main window.
    if (!apres.ferme) {
        frmKordavin* f = b.t->fenetre();
        if (f->txtName[0]->toPlainText() != apres.nom)
            o << "product name '" << texte(f->txtName[0]->toPlainText()) << "', the model '" << texte(apres.nom) << "'\n";
        if (Fichier_Etiquette.compare(apres.fichier, Qt::CaseInsensitive) != 0)
            o << "label file name '" << texte(Fichier_Etiquette) << "', the model '" << texte(apres.fichier) << "'\n";
        if (Fichier_Etiquette_Precedent.compare(apres.precedent, Qt::CaseInsensitive) != 0)
            o << "previous name '" << texte(Fichier_Etiquette_Precedent) << "', the model '" << texte(apres.precedent) << "'\n";
        const bool marque = f->Caption().endsWith(QStringLiteral(" - *"));
        // A cell still being typed marks the label changed when it is left.
        if (marque != apres.modifie && !apres.saisieEnCours)
            o << "unsaved-change mark " << marque << ", the model " << apres.modifie << "\n";
    }
    return o.str();
}

// ---------------------------------------------------------------------------------------------
// The user's actions.

using Base = rc::state::Command<Modele, Banc>;

struct Action : Base {
    // The model's part: the state after the action and what it leads to.
    virtual void faire(Modele& m, Journal& j) const = 0;
    // The user's part, on the real windows.
    virtual void agir(const Modele& avant, const Journal& j, Banc& b) const = 0;
    virtual Reponses reponses() const { return {}; }
    virtual void preconditions(const Modele&) const {}
    // Whether the action leaves a cell being typed as it is (every other one takes it).
    virtual bool laisseLaSaisie() const { return false; }
    void faireTout(Modele& m, Journal& j) const {
        if (!laisseLaSaisie()) m.saisieEnCours = false;
        faire(m, j);
    }

    void checkPreconditions(const Modele& m) const final {
        RC_PRE(!m.ferme);
        preconditions(m);
    }
    void apply(Modele& m) const final {
        Journal j;
        faireTout(m, j);
    }
    void run(const Modele& m, Banc& b) const final {
        Modele apres = m;
        Journal j;
        faireTout(apres, j);
        DialoguesScriptes& d = b.t->scripts();
        installerReponses(b);
        // The answers refer to this action's bench: gone with it, whatever happens.
        struct Fin {
            DialoguesScriptes& d;
            ~Fin() { d.pendantMessage = nullptr; }
        } fin{d};
        b.reponses = reponses();
        for (const QString& n : j.dialogues) d.fichiers.push_back(n.isEmpty() ? QString() : b.t->stockage() + n);
        b.vu = {};
        agir(m, j, b);
        d.pendantMessage = nullptr;
        std::ostringstream o;
        show(o);
        std::string e = verifier(apres, j, b);
        if (!d.fichiers.empty()) e += std::to_string(d.fichiers.size()) + " file dialog answers left unused\n";
        d.fichiers.clear();
        d.reponses.clear();
        d.messages.clear();
        if (!e.empty()) RC_FAIL("after " + o.str() + ":\n" + e);
        releverFichiers(b);
        const auto porte = b.octets.find(apres.porteDe);
        b.porte = porte == b.octets.end() ? Feuille{} : feuilleDe(lireIni(porte->second));
    }
};

// The product name typed into its box (all its text selected first), on the "Substance" tab.
void taperNom(Banc& b, const QString& nom) {
    frmKordavin* f = b.t->fenetre();
    f->sstKordavin->setCurrentIndex(1);
    QApplication::setActiveWindow(f);
    f->txtName[0]->setFocus();
    QTest::keyClick(f->txtName[0], Qt::Key_A, Qt::ControlModifier);
    b.t->taperDans(f->txtName[0], nom);
}

void faireNom(Modele& m, const QString& nom) {
    m.nom = nom;
    m.fichier = nom + QStringLiteral(".sgh");
    m.modifie = true;
}

// A record copied onto the label ("Oui"). The table's records give a CAS number and no
// statement, class or component. What the label holds that the record does not give (a ticked
// class, components, statements that no ticked class gives) is asked about: "Oui" keeps it on
// the label, the class with its statements; "Non" takes it off, the class with its statements,
// and the wording the user typed for a statement ticked goes with it.
void rechercheCopiee(Modele& m, const QString& nom, bool garder, Journal& j) {
    std::set<QString> dangers;
    for (const QString& code : m.partie.mentions)
        if (!(m.partie.classe && mentionsClasse().count(code))) dangers.insert(code);
    bool reformulee = false;
    for (const QString& code : m.partie.mentions) reformulee = reformulee || m.partie.textes.count(code);
    const bool reste = m.partie.classe || !m.composants.empty() || !dangers.empty() || reformulee;
    std::set<QString> mentions;
    if (reste) {
        j.evenements.push_back({Ev::Reste, {}});
        if (garder) {
            mentions = dangers;
            if (m.partie.classe) mentions.insert(mentionsClasse().begin(), mentionsClasse().end());
        } else {
            m.partie.classe = false;
            m.composants.clear();
            for (const QString& code : m.partie.mentions) m.partie.textes.erase(code);
        }
    }
    m.partie.mentions = mentions;
    if (const QString cas = casTable(nom); !cas.isEmpty()) m.partie.cas = cas;
}

struct TaperNom : Action {
    QString nom;
    explicit TaperNom(const Modele&) : nom(tirerDe(kNoms)) {}
    explicit TaperNom(QString n) : nom(std::move(n)) {}
    void faire(Modele& m, Journal&) const override { faireNom(m, nom); }
    void agir(const Modele&, const Journal&, Banc& b) const override { taperNom(b, nom); }
    void show(std::ostream& os) const override { os << "TaperNom(\"" << texte(nom) << "\")"; }
};

// A name typed and looked up with the search button beside it ("Oui" to copying the record).
struct Chercher : Action {
    QString nom;
    bool garder = true;  // the answer to keeping what the record does not give
    explicit Chercher(const Modele&) : nom(tirerDe(kRecherches)), garder(!oui(3)) {}
    explicit Chercher(QString n, bool g = true) : nom(std::move(n)), garder(g) {}
    // A row without a name is not drawn with a look-up (what the look-up asks about it is
    // the components grid's own tests).
    void preconditions(const Modele& m) const override { RC_PRE(!m.ligneSansNom); }
    Reponses reponses() const override {
        Reponses r;
        r.garder = garder;
        return r;
    }
    void faire(Modele& m, Journal& j) const override {
        faireNom(m, nom);
        j.evenements.push_back(m.fiche(nom) ? Evenement{Ev::Selection, {}} : Evenement{Ev::Absente, nom});
        if (m.fiche(nom)) rechercheCopiee(m, nom, garder, j);
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        taperNom(b, nom);
        b.t->cliquerSur(b.t->fenetre()->cmdSearch[0]);
    }
    void show(std::ostream& os) const override { os << "Chercher(\"" << texte(nom) << "\"" << (garder ? "" : ", Non to keeping") << ")"; }
};

struct ToutEffacer : Action {
    explicit ToutEffacer(const Modele& = {}) {}
    // The product's boxes are set empty, the number boxes their masks: a change of the label
    // even when they were empty already.
    void faire(Modele& m, Journal&) const override {
        m.nom.clear();
        m.fichier = kInconnu;
        m.modifie = true;
        m.vide = true;
        // The product's boxes only: the number emptied, the classes and components stay.
        m.partie.cas.clear();
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        f->sstKordavin->setCurrentIndex(1);
        QApplication::setActiveWindow(f);
        b.t->cliquerSur(f->cmdRAZProd);
    }
    void show(std::ostream& os) const override { os << "ToutEffacer()"; }
};

// The save question of "Nouveau", "Ouvrir" and "Quitter": "Oui" saves as "Enregistrer sous"
// does; false when the command goes no further (a refused save).
bool questionSauver(Modele& m, const Reponses& r, const QString& autre, Journal& j) {
    if (!m.modifie) return true;
    j.evenements.push_back({Ev::Sauver, {}});
    if (!r.sauver) return true;
    return commandeEnregistrerSous(m, autre, r, j);
}

// An action that asks the save question first: its answers and the save dialog's name.
struct AvecQuestion : Action {
    Reponses r;
    QString autre;
    explicit AvecQuestion(const Modele&) : r(tirerReponses()), autre(tirerAutre()) {}
    AvecQuestion(Reponses rr, QString a) : r(rr), autre(std::move(a)) {}
    Reponses reponses() const override { return r; }
};

struct Nouveau : AvecQuestion {
    using AvecQuestion::AvecQuestion;
    void faire(Modele& m, Journal& j) const override {
        if (!questionSauver(m, r, autre, j)) return;
        m.nom.clear();
        m.fichier = m.precedent = kInconnu;
        m.porte = {};
        m.porteDe.clear();
        m.vide = m.modifie = false;
        m.partie = {};
        m.composants.clear();
        m.ligneSansNom = false;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->Mnu_New->trigger(); }
    void show(std::ostream& os) const override { os << "Nouveau(" << montrer(r) << ", dialog '" << texte(autre) << "')"; }
};

// A saved label a dialog may open: one with a product name.
QStringList ouvrables(const Modele& m) {
    QStringList l;
    for (const auto& [k, f] : m.fichiers)
        if (!f.produit.trimmed().isEmpty()) l << f.nom;
    return l;
}

struct Ouvrir : AvecQuestion {
    QString fichier;
    explicit Ouvrir(const Modele& m) : AvecQuestion(m) {
        const QStringList l = ouvrables(m);
        RC_PRE(!l.isEmpty());
        fichier = tirerDe(l);
    }
    Ouvrir(QString f, Reponses rr, QString a) : AvecQuestion(rr, std::move(a)), fichier(std::move(f)) {}
    void preconditions(const Modele& m) const override { RC_PRE(ouvrables(m).contains(fichier, Qt::CaseInsensitive)); }
    void faire(Modele& m, Journal& j) const override {
        if (!questionSauver(m, r, autre, j)) return;
        // The file may have gone with the old label's deletion: the dialog lists what is there.
        const Fichier* f = m.trouver(fichier);
        if (!f) {
            j.dialogues << QString();  // cancelled
            return;
        }
        j.dialogues << f->nom;
        if (dejaOuverte(m, f->nom)) {
            m.modifie = false;
            return;
        }
        ouvrir(m, f->nom);
    }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->Mnu_Open->trigger(); }
    void show(std::ostream& os) const override {
        os << "Ouvrir(\"" << texte(fichier) << "\", " << montrer(r) << ", dialog '" << texte(autre) << "')";
    }
};

// "Enregistrer": Ctrl+S into the focused window, the menu or the toolbar.
struct Enregistrer : Action {
    int voie;
    Reponses r;
    explicit Enregistrer(const Modele&) : voie(tirer(rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 2}}))), r(tirerReponses()) {}
    Enregistrer(int v, Reponses rr) : voie(v), r(rr) {}
    Reponses reponses() const override { return r; }
    void faire(Modele& m, Journal& j) const override { commandeEnregistrer(m, r, j); }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        if (voie == 1) {
            f->Mnu_Save->trigger();
        } else if (voie == 2) {
            f->tlbMenu->Button(QStringLiteral("Save"))->trigger();
        } else {
            f->activateWindow();
            QApplication::setActiveWindow(f);
            QWidget* w = QApplication::focusWidget();
            if (!w || w->window() != f) w = f;
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        }
    }
    void show(std::ostream& os) const override {
        const char* voies[] = {"Ctrl+S", "menu", "toolbar"};
        os << "Enregistrer(" << voies[voie] << ", " << montrer(r) << ")";
    }
};

struct EnregistrerSous : Action {
    QString autre;
    Reponses r;
    explicit EnregistrerSous(const Modele&) : autre(tirerAutre()), r(tirerReponses()) {}
    EnregistrerSous(QString a, Reponses rr) : autre(std::move(a)), r(rr) {}
    Reponses reponses() const override { return r; }
    void faire(Modele& m, Journal& j) const override { commandeEnregistrerSous(m, autre, r, j); }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->Mnu_SaveSous->trigger(); }
    void show(std::ostream& os) const override { os << "EnregistrerSous(dialog '" << texte(autre) << "', " << montrer(r) << ")"; }
};

// "Quitter", "Non" to "Voulez-vous quitter l'application ?": the sequence goes on.
struct Quitter : AvecQuestion {
    using AvecQuestion::AvecQuestion;
    void faire(Modele& m, Journal& j) const override {
        if (!questionSauver(m, r, autre, j)) return;
        j.evenements.push_back({Ev::Quitter, {}});
    }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->Mnu_End->trigger(); }
    void show(std::ostream& os) const override { os << "Quitter(" << montrer(r) << ", dialog '" << texte(autre) << "')"; }
};

// A recent file of the "Fichier" menu: its save question saves as "Enregistrer" does.
struct Recent : Action {
    QString fichier;
    Reponses r;
    explicit Recent(const Modele& m) : r(tirerReponses()) {
        RC_PRE(!m.recents.isEmpty());
        fichier = tirerDe(m.recents);
    }
    Recent(QString f, Reponses rr) : fichier(std::move(f)), r(rr) {}
    Reponses reponses() const override { return r; }
    void preconditions(const Modele& m) const override { RC_PRE(m.recents.contains(fichier, Qt::CaseInsensitive)); }
    void faire(Modele& m, Journal& j) const override {
        if (m.modifie) {
            j.evenements.push_back({Ev::Sauver, {}});
            if (r.sauver && !commandeEnregistrer(m, r, j)) return;
        }
        const Fichier* f = m.trouver(fichier);
        if (!f) {
            j.evenements.push_back({Ev::PlusPresent, {}});
            for (qsizetype i = 0; i < m.recents.size(); ++i)
                if (bas(m.recents[i]) == bas(fichier)) {
                    m.recents.removeAt(i);
                    break;
                }
            return;
        }
        if (dejaOuverte(m, f->nom)) return;
        ouvrir(m, f->nom);
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        // The entry is found by its file name: "n name".
        frmKordavin* f = b.t->fenetre();
        for (int n = 1; n <= 15; ++n) {
            QAction* a = f->Mnu_FileSave[size_t(n)];
            if (a && a->isVisible() && a->isEnabled() && a->text().section(u' ', 1).compare(fichier, Qt::CaseInsensitive) == 0) {
                a->trigger();
                return;
            }
        }
        QStringList entrees;
        for (int n = 1; n <= 15; ++n)
            if (QAction* a = f->Mnu_FileSave[size_t(n)]; a && a->isVisible()) entrees << a->text();
        RC_FAIL("no recent file entry for " + texte(fichier) + "; the menu lists: " + texte(entrees.join(QStringLiteral(" | "))));
    }
    void show(std::ostream& os) const override { os << "Recent(\"" << texte(fichier) << "\", " << montrer(r) << ")"; }
};

// The main window closed (its close box): the last action of a sequence, unless its save stops
// ("Non" to saving without a component row that has no name): the window then stays open with
// the label, and the "Oui" its question got was for that save alone.
struct Fermer : Action {
    Reponses r;
    explicit Fermer(const Modele&) : r(tirerReponses()) {}
    explicit Fermer(Reponses rr) : r(rr) {}
    Reponses reponses() const override { return r; }
    void faire(Modele& m, Journal& j) const override {
        if (m.modifie && !m.nom.isEmpty()) {
            const QString d = m.surDisque(m.nom.trimmed() + QStringLiteral(".sgh"));
            j.evenements.push_back({Ev::Fermer, d, finRemplacement(m, d)});
            if (r.sauver && !commandeEnregistrer(m, r, j, false)) return;
        } else if (m.modifie) {
            // A changed label without a product name is asked about too ("Non" drawn only: its
            // "Oui", a save refused for want of a name, is FermetureTest's road).
            j.evenements.push_back({Ev::Fermer, {}});
        }
        m.ferme = true;
    }
    void preconditions(const Modele& m) const override { RC_PRE(!(m.modifie && m.nom.isEmpty() && r.sauver)); }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->close(); }
    void show(std::ostream& os) const override { os << "Fermer(" << montrer(r) << ")"; }
};

// The close box clicked while a component row has no name and the label bears another saved
// label's name, "Oui" to replacing that file, "Non" to saving without the row: the save stops
// and the window stays open. Drawn among the other actions, only where it stops so over
// another label's file (where a "Oui" to replacing is given).
struct FermerArrete : Fermer {
    explicit FermerArrete(const Modele& m) : Fermer(m) {
        r.sauver = true;
        r.quandMeme = false;
    }
    explicit FermerArrete(Reponses rr) : Fermer(rr) {}
    void preconditions(const Modele& m) const override {
        RC_PRE(m.modifie && !m.nom.trimmed().isEmpty() && m.ligneSansNom && r.sauver && !r.quandMeme);
        const QString d = m.surDisque(m.nom.trimmed() + QStringLiteral(".sgh"));
        RC_PRE(m.trouver(d) && bas(d) != m.porteDe);
    }
    void show(std::ostream& os) const override { os << "FermerArrete(" << montrer(r) << ")"; }
};

// The data sheet editor opened (the menu or the toolbar), something typed into it or nothing,
// then closed; before the closing, one time in four, its "Enregistrer" or "Lancer la création
// PDF".
struct Editer : Action {
    int saisie;  // 0 nothing, 1 the telephone of 1.5, 2 the country of the product's first exposure-limit row
    QString valeur;
    int fin;     // 0 closed, 1 "Enregistrer" then closed, 2 "Lancer la création PDF" then closed
    bool barre;  // opened from the toolbar
    bool remplacer = true;  // the answer to replacing a saved label's file
    explicit Editer(const Modele&) {
        saisie = tirer(rc::gen::weightedElement<int>({{2, 0}, {3, 1}, {2, 2}}));
        valeur = (saisie == 2 ? QStringLiteral("Pays ") : QStringLiteral("tel ")) + QString::number(tirer(rc::gen::inRange(10, 100)));
        fin = tirer(rc::gen::weightedElement<int>({{6, 0}, {1, 1}, {1, 2}}));
        barre = oui(4);
        remplacer = oui(3);
    }
    Editer(int s, QString v, int f = 0, bool b = false, bool r = true) : saisie(s), valeur(std::move(v)), fin(f), barre(b), remplacer(r) {}
    Reponses reponses() const override {
        Reponses r;
        r.remplacer = remplacer;
        return r;
    }
    void faire(Modele& m, Journal& j) const override {
        // The editor saves the label into the file named after it as it opens: into a saved
        // label's file that is not the label's own, only on "Oui" to the question Ctrl+S asks;
        // on "Non" it does not open, and says how to go on.
        const QString d = m.surDisque(m.fichier);
        if (const Fichier* present = m.trouver(d); present && bas(d) != m.porteDe && !sansProduit(d)) {
            j.evenements.push_back({Ev::Remplacer, d,
                                    lignes(present->fiche.existe ? QStringLiteral("Sa fiche de données de sécurité est gardée.") : QString(),
                                           finComposants(m, d))});
            if (!remplacer) {
                j.evenements.push_back({Ev::Mot, QStringLiteral("Kordavin - Fiche de données de sécurité | La fiche de données de "
                                                                 "sécurité n'a pas été ouverte")});
                return;
            }
        }
        enregistrer(m, d, Porte::Editeur, j);
        Fiche montree = m.porte;
        const Choix* c = m.fiche(m.nom);
        if (montree.tmp.isEmpty()) montree.tmp = c ? c->tmp : QString();
        if (montree.icpe.isEmpty()) montree.icpe = c ? c->icpe : QString();
        // The editor always shows a sheet: the file's own, or one it builds.
        montree.existe = true;
        j.editeur = true;
        j.montree = montree;
        if (saisie == 1) montree.tel = valeur;
        if (saisie == 2) montree.pays = valeur;
        choisir(m, montree);
        // Its closing (and its "Enregistrer", its publication) stores the sheet shown; a
        // choice of section 15 reaches the product's record only when the user changed it.
        m.porte = montree;
        enregistrer(m, d, Porte::Editeur, j);
    }
    void agir(const Modele&, const Journal&, Banc& b) const override;
    // What the user changes of section 15's choices, in the model and in the editor.
    virtual void choisir(Modele&, Fiche&) const {}
    virtual void choisirDans(frmFDS&, Banc&) const {}
    void show(std::ostream& os) const override {
        const char* saisies[] = {"nothing", "telephone", "country"};
        const char* fins[] = {"closed", "Enregistrer, closed", "PDF, closed"};
        os << "Editer(" << saisies[saisie] << (saisie ? " '" + texte(valeur) + "'" : std::string()) << ", " << fins[fin]
           << (barre ? ", toolbar" : "") << (remplacer ? "" : ", Non to replacing") << ")";
    }
};

// The codes of the ticked entries of a list, joined by blanks as the store joins them.
QString codesCoches(const std::vector<ListeCoches*>& listes) {
    QStringList c;
    for (const ListeCoches* l : listes)
        for (int k = 0; k < l->ListCount(); ++k)
            if (l->Selected(k)) c << l->List(k).section(u':', 0, 0).trimmed();
    return c.join(u' ');
}

void montrerPage(frmFDS& e, QWidget* champ) {
    for (int i = 0; i < e.sstFDS->count(); ++i)
        if (e.sstFDS->widget(i)->isAncestorOf(champ)) e.sstFDS->setCurrentIndex(i);
    QApplication::setActiveWindow(&e);
}

void Editer::agir(const Modele&, const Journal&, Banc& b) const {
    frmFDS::Pilote = [this, &b](frmFDS& e) {
        b.vu.ouvert = true;
        Fiche& vu = b.vu.fiche;
        vu.existe = true;
        vu.tel = e.txtSec1[5]->Text();
        montrerPage(e, e.fgdVLE);
        e.lstComposantsVLE->setListIndex(0);
        vu.pays = e.fgdVLE->TextMatrix(0, 0);
        vu.tmp = codesCoches({e.lstTMP});
        vu.icpe = codesCoches(e.lstICPE);
        if (saisie == 1) {
            montrerPage(e, e.txtSec1[5]);
            e.txtSec1[5]->setFocus();
            QTest::keyClick(e.txtSec1[5], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e.txtSec1[5], Qt::Key_Delete);
            b.t->taperDans(e.txtSec1[5], valeur);
        } else if (saisie == 2) {
            b.t->cellule(e.fgdVLE, e.txtVLE, valeur);
        }
        choisirDans(e, b);
        QApplication::setActiveWindow(&e);
        if (fin == 1) {
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        } else if (fin == 2) {
            e.chkShell->setChecked(false);
            QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        }
    };
    frmKordavin* f = b.t->fenetre();
    if (barre) f->tlbMenu->Button(QStringLiteral("FDS"))->trigger();
    else f->Mnu_FDS->trigger();
    frmFDS::Pilote = nullptr;
}


// A component typed into the empty components grid of the main window: the first key opens the
// cell's editor, the others go into it, and the cell is not left; whatever comes next (a save,
// "Quitter", the window's closing) takes it as leaving the cell would.
struct TaperComposant : Action {
    QString nom;
    explicit TaperComposant(const Modele&) : nom(tirerDe({QStringLiteral("acetone"), QStringLiteral("xylene")})) {}
    explicit TaperComposant(QString n) : nom(std::move(n)) {}
    void preconditions(const Modele& m) const override { RC_PRE(m.composants.empty()); }
    bool laisseLaSaisie() const override { return true; }
    void faire(Modele& m, Journal&) const override {
        // Typed into the first row's name cell: a row without a name there is named.
        m.composants = {{nom, QString()}};
        m.ligneSansNom = false;
        m.modifie = true;
        m.saisieEnCours = true;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        FicheSuitFichierTest::commencerComposant(f, nom.left(1));
        b.t->taperDans(f->txtEdit, nom.mid(1));
    }
    void show(std::ostream& os) const override { os << "TaperComposant(\"" << texte(nom) << "\")"; }
};

// A percentage typed into the first row of the empty components grid, and the cell left: a row
// with a value and no name, which every Save command then asks about.
struct ComposantSansNom : Action {
    explicit ComposantSansNom(const Modele& = {}) {}
    void preconditions(const Modele& m) const override { RC_PRE(m.composants.empty() && !m.ligneSansNom); }
    void faire(Modele& m, Journal&) const override {
        m.ligneSansNom = true;
        m.modifie = true;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        f->sstKordavin->setCurrentIndex(2);
        b.t->cellule(f->fgdComposants, f->txtEdit, QStringLiteral("10"), 7);
    }
    void show(std::ostream& os) const override { os << "ComposantSansNom()"; }
};

// The class "Flam. Liq. 2" ticked in the class tree.
struct CocherClasse : Action {
    explicit CocherClasse(const Modele& = {}) {}
    void preconditions(const Modele& m) const override { RC_PRE(!m.partie.classe); }
    bool laisseLaSaisie() const override { return true; }
    void faire(Modele& m, Journal&) const override {
        m.partie.classe = true;
        m.partie.mentions.insert(mentionsClasse().begin(), mentionsClasse().end());
        m.modifie = true;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        f->sstKordavin->setCurrentIndex(5);
        QApplication::setActiveWindow(f);
        const int n = Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"));
        if (n <= 0) RC_FAIL("no node of the class tree for Flam. Liq. 2");
        f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    }
    void show(std::ostream& os) const override { os << "CocherClasse(\"Flam. Liq. 2\")"; }
};

// A statement ticked or unticked by the user in its list of the "Dangers / Prudences" tab: the
// class's hazard statement, a hazard statement no class here gives, a precautionary statement.
struct BasculerMention : Action {
    QString code;
    explicit BasculerMention(const Modele&)
        : code(tirerDe({QStringLiteral("H225"), QStringLiteral("H319"), QStringLiteral("P102")})) {}
    explicit BasculerMention(QString c) : code(std::move(c)) {}
    void faire(Modele& m, Journal&) const override {
        if (!m.partie.mentions.erase(code)) m.partie.mentions.insert(code);
        m.modifie = true;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        const auto [liste, item] = placeMention(code);
        if (liste < 0) RC_FAIL("no list for " + texte(code));
        FicheSuitFichierTest::montrerListeMentions(f, f->lstS[size_t(liste)]);
        if (f->lstS[size_t(liste)]->List(item).section(u' ', 0, 0) != code)
            RC_FAIL("item " + std::to_string(item) + " of list " + std::to_string(liste) + " reads " + texte(f->lstS[size_t(liste)]->List(item)));
        FicheSuitFichierTest::cocher(f->lstS[size_t(liste)], item);
    }
    void show(std::ostream& os) const override { os << "BasculerMention(\"" << texte(code) << "\")"; }
};

// P102 reworded by the user: ticked first where it is not (Space on its item), its item's text
// clicked (or, just ticked, shown in the box below the lists already: not clicked one time in
// two), the text in that box replaced (all selected first), "Valider" clicked. The item keeps
// its text, ticked or not, until "Nouveau" or an opening.
struct ReformulerMention : Action {
    QString nouveau;
    bool clic = true;  // the item's text clicked after a tick
    explicit ReformulerMention(const Modele&)
        : nouveau(QStringLiteral("P102 Garder hors de la portee des enfants ") + QString::number(tirer(rc::gen::inRange(10, 100)))),
          clic(oui()) {}
    explicit ReformulerMention(QString t, bool c = true) : nouveau(std::move(t)), clic(c) {}
    void faire(Modele& m, Journal&) const override {
        m.partie.mentions.insert(QStringLiteral("P102"));
        m.partie.textes[QStringLiteral("P102")] = nouveau;
        m.modifie = true;
    }
    void agir(const Modele&, const Journal&, Banc& b) const override {
        frmKordavin* f = b.t->fenetre();
        const auto [liste, item] = placeMention(QStringLiteral("P102"));
        ListeCoches* l = f->lstS[size_t(liste)];
        FicheSuitFichierTest::montrerListeMentions(f, l);
        const bool coche = !l->Selected(item);
        if (coche) FicheSuitFichierTest::cocher(l, item);
        if (clic || !coche) FicheSuitFichierTest::cliquerTexteItem(l, item);
        if (!f->txtModifPhrasesHP->toPlainText().startsWith(QStringLiteral("P102")))
            RC_FAIL("the box below the lists shows '" + texte(f->txtModifPhrasesHP->toPlainText()) + "' after a click on P102");
        f->txtModifPhrasesHP->setFocus();
        QTest::keyClick(f->txtModifPhrasesHP, Qt::Key_A, Qt::ControlModifier);
        b.t->taperDans(f->txtModifPhrasesHP, nouveau);
        b.t->cliquerSur(f->cmdValidMention);
        if (l->List(item) != nouveau) RC_FAIL("P102 reads '" + texte(l->List(item)) + "' after Valider; box '" + texte(f->txtModifPhrasesHP->toPlainText()) + "'");
    }
    void show(std::ostream& os) const override {
        os << "ReformulerMention(\"" << texte(nouveau) << "\"" << (clic ? "" : ", typed without a click after the tick") << ")";
    }
};

// The data sheet editor opened, its occupational-disease tables chosen anew: the one of code
// "65" alone ticked; then closed. The product's record of the substance table takes that choice
// when the user changed it (the editor showed another) and the record holds another; the
// rubrics, untouched, reach no record.
struct CocherTMP : Editer {
    static constexpr const char* kCode = "65";
    explicit CocherTMP(const Modele&) : Editer(0, QString(), 0, oui(4), oui(3)) {}
    explicit CocherTMP(bool remplacerFichier) : Editer(0, QString(), 0, false, remplacerFichier) {}
    void choisir(Modele& m, Fiche& montree) const override {
        const QString code = QString::fromLatin1(kCode);
        const bool change = montree.tmp != code;
        montree.tmp = code;
        const Choix* c = m.fiche(m.nom);
        if (change && c && c->tmp != code) m.table[bas(m.nom.trimmed())].tmp = code;
    }
    void choisirDans(frmFDS& e, Banc&) const override {
        montrerPage(e, e.lstTMP);
        for (int k = 0; k < e.lstTMP->ListCount(); ++k) {
            const bool voulu = e.lstTMP->List(k).section(u':', 0, 0).trimmed() == QLatin1String(kCode);
            if (e.lstTMP->Selected(k) != voulu) FicheSuitFichierTest::cocher(e.lstTMP, k);
        }
    }
    void show(std::ostream& os) const override {
        os << "CocherTMP(" << kCode << (barre ? ", toolbar" : "") << (remplacer ? "" : ", Non to replacing") << ")";
    }
};

// "Enregistrer l'étiquette sous" into another folder under the label's own file name: the copy
// holds the whole file as a save under a new name would (the label's part, its components, the
// sheet the rules give). Drawn last (before the window's closing): the model does not follow
// the label into that folder.
struct EnregistrerSousAilleurs : Action {
    Reponses r;
    explicit EnregistrerSousAilleurs(Reponses rr) : r(rr) {}
    Reponses reponses() const override { return r; }
    void faire(Modele& m, Journal& j) const override {
        if (m.nom.trimmed().isEmpty()) {
            m.fichier = kInconnu;
            j.evenements.push_back({Ev::NomVide, {}});
            return;
        }
        if (!questionLigneSansNom(m, r, j)) return;
        const QString nom = m.surDisque(m.nom.trimmed() + QStringLiteral(".sgh"));
        j.dialogues << kAilleurs + nom;
        // A label renamed since its previous name: the old label is offered for deletion.
        const QString ancien = m.precedent;
        const bool nouveauNom = bas(nom) != bas(ancien) && !sansProduit(ancien);
        const QString d = kAilleurs + nom;
        const bool question = questionAncienne(m, d, nouveauNom, j);
        const bool premier = sansProduit(ancien);
        enregistrer(m, d, Porte::Commande, j);
        // The label picture of that name, written for the label's first file: asked, "Oui".
        if (m.images.count(nom)) j.evenements.push_back({Ev::Image, nom});
        m.fichier = nom;
        if (nouveauNom || premier) m.precedent = nom;
        if (question && r.supprimer) m.fichiers.erase(bas(ancien));
    }
    void agir(const Modele&, const Journal&, Banc& b) const override { b.t->fenetre()->Mnu_SaveSous->trigger(); }
    void show(std::ostream& os) const override { os << "EnregistrerSousAilleurs(" << montrer(r) << ")"; }
};

// Runs the actions on the model and the program, checking after each one.
void derouler(FicheSuitFichierTest& t, const Modele& m0, const std::vector<std::shared_ptr<const Base>>& actions) {
    Banc b;
    b.t = &t;
    releverFichiers(b);
    b.tableDepart = b.table;
    // A label opened as the program starts carries its file's sheet.
    if (const auto porte = b.octets.find(m0.porteDe); porte != b.octets.end()) b.porte = feuilleDe(lireIni(porte->second));
    Modele m = m0;
    for (const auto& a : actions) {
        a->checkPreconditions(m);
        a->run(m, b);
        a->apply(m);
    }
}

// A road the property found, run as a fixed test: its failure is told as the property tells it.
void rejouer(FicheSuitFichierTest& t, const std::vector<std::shared_ptr<const Base>>& actions, const QString& depart = QString()) {
    t.preparer(depart);
    if (::testing::Test::HasFatalFailure()) return;
    Modele m0 = modeleDepart();
    if (!depart.isEmpty()) ouvrir(m0, depart);
    try {
        derouler(t, m0, actions);
    } catch (const rc::detail::CaseResult& r) {
        ADD_FAILURE() << r.description;
    }
}

template <typename T, typename... A>
std::shared_ptr<const Base> faire(A&&... a) {
    return std::make_shared<const T>(std::forward<A>(a)...);
}

Reponses repondre(bool sauver, bool remplacer, bool supprimer, bool quandMeme = true) {
    Reponses r;
    r.quandMeme = quandMeme;
    r.sauver = sauver;
    r.remplacer = remplacer;
    r.supprimer = supprimer;
    return r;
}

// What a sequence reaches, for RC_TAG: the rules its saves take, a word told, a record written.
std::vector<std::string> etiquettes(const Modele& m0, const std::vector<std::shared_ptr<const Base>>& actions) {
    std::set<std::string> t;
    Modele m = m0;
    for (const auto& a : actions) {
        const auto* action = dynamic_cast<const Action*>(a.get());
        const auto table = m.table;
        const bool vide = m.vide;
        Journal j;
        action->faireTout(m, j);
        for (const Ecriture& e : j.ecritures) {
            t.insert("rule " + std::to_string(e.regle) + (e.porte == Porte::Commande ? " (Save command)" : " (editor)"));
            if (vide && e.regle == 4) t.insert("a save after Tout effacer");
        }
        for (const Evenement& e : j.evenements) {
            if (e.quoi == Ev::Dit) t.insert("told: the file keeps its own sheet");
            if (e.quoi == Ev::Reste) t.insert("a look-up asked what to keep");
            if (e.quoi == Ev::LigneSansNom) t.insert("a save asked about a row without a name");
        }
        if (dynamic_cast<const Fermer*>(action) && !m.ferme) t.insert("the closing's save stopped, the window open");
        for (const Ecriture& e : j.ecritures)
            if (!m.partie.mentions.empty()) t.insert("a save with statements ticked");
        if (m.table != table) t.insert("a record of the table written");
    }
    return {t.begin(), t.end()};
}

}  // namespace fiche_fichier

// The property: sequences of a dozen actions, one start of the program each; the main window
// closed as the last action one time in four, and one sequence in six ending on a closing whose
// save stops, then the editor's opening. `make test`: 50 sequences (about 25 s); `make
// proprietes`: 400 (about 5 minutes).
PROPRIETE_F(FicheSuitSonFichier, FicheSuitFichierTest, NoSheetChangesButByWhatWasTypedForItOrTheSaveCommandsCopy, 50, 400) {
    using namespace fiche_fichier;
    const QString depart =
        *rc::gen::weightedElement<QString>({{2, QString()}, {1, QStringLiteral("gamma.sgh")}, {1, QStringLiteral("toluene.sgh")}});
    preparer(depart);
    Modele m0 = modeleDepart();
    if (!depart.isEmpty()) ouvrir(m0, depart);
    auto actions = *rc::gen::resize(
        12, rc::state::gen::commands(m0, rc::state::gen::execOneOfWithArgs<TaperNom, TaperNom, TaperNom, TaperNom, Chercher, Chercher, ToutEffacer,
                                                                           ToutEffacer, ToutEffacer, Nouveau, Ouvrir, Ouvrir, Enregistrer,
                                                                           Enregistrer, Enregistrer, EnregistrerSous, Quitter, Recent, Editer,
                                                                           Editer, Editer, Editer, TaperComposant, TaperComposant,
                                                                           CocherClasse, CocherTMP, BasculerMention, BasculerMention,
                                                                           BasculerMention, ReformulerMention, ReformulerMention,
                                                                           ComposantSansNom, ComposantSansNom, ComposantSansNom, FermerArrete,
                                                                           FermerArrete, FermerArrete>()));
    const bool ailleurs = *rc::gen::weightedElement<bool>({{1, true}, {3, false}});
    if (ailleurs) {
        Reponses r;
        r.supprimer = *rc::gen::arbitrary<bool>();
        actions.push_back(std::make_shared<const EnregistrerSousAilleurs>(r));
    }
    const auto apres = [&] {
        Modele m = m0;
        for (const auto& a : actions) a->apply(m);
        return m;
    };
    // One sequence in six (but for a label saved into the other folder) ends on a closing whose
    // save stops: a saved label's name typed, a component row without a name typed where the
    // grid lists none, the close box ("Oui" to its question, "Non" to saving without the row),
    // then the editor's opening. Else one in four ends on the close box as drawn.
    const bool arret = !ailleurs && *rc::gen::weightedElement<bool>({{1, true}, {5, false}});
    if (arret) actions.push_back(std::make_shared<const TaperNom>(*rc::gen::elementOf(std::vector<QString>{
                   QStringLiteral("gamma"), QStringLiteral("Gamma"), QStringLiteral("toluene")})));
    const Modele fin = apres();
    if (arret || *rc::gen::weightedElement<bool>({{1, true}, {3, false}})) {
        if (arret && !fin.ligneSansNom && fin.composants.empty()) actions.push_back(std::make_shared<const ComposantSansNom>());
        Reponses r;
        r.sauver = arret || *rc::gen::arbitrary<bool>();
        r.supprimer = *rc::gen::arbitrary<bool>();
        r.quandMeme = !arret && *rc::gen::arbitrary<bool>();
        actions.push_back(std::make_shared<const Fermer>(r));
        // A closing whose save stopped leaves the window open: the editor is opened then (but
        // for a label saved into the other folder, which the model does not follow).
        if (const Modele m = apres(); !m.ferme && !ailleurs) actions.push_back(std::make_shared<const Editer>(m));
    }
    RC_TAG(depart.isEmpty() ? "started without a label" : "started with a label on the command line");
    for (const std::string& e : etiquettes(m0, actions)) RC_TAG(e);
    derouler(*this, m0, actions);
}

// ---------------------------------------------------------------------------------------------
// Roads the property found (shrunk), each a fixed test of its own: on main before the rule, on
// the rule's first version, or with one of the faults of the rule put back. A road is run as
// the property runs it, its checks included.

namespace fiche_fichier {

struct Route {
    const char* nom;
    const char* depart;  // a saved label on the command line ("" none)
    std::function<std::vector<std::shared_ptr<const Base>>()> actions;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.nom; }

const Reponses kOui = repondre(true, true, false), kNonRemplacer = repondre(true, false, false);
const Reponses kSauverNon = repondre(false, false, false), kToutOui = repondre(true, true, true);
QString q(const char* t) { return QString::fromUtf8(t); }

std::vector<Route> routes() {
    return {
        // The editor's opening wrote the label over a saved label's file without its sheet:
        // the editor showed an empty one, and a second file "Gamma.sgh" came beside gamma.sgh.
        {"NameInOtherLetterCaseThenEditor", "", [] { return std::vector{faire<TaperNom>(q("Gamma")), faire<Editer>(1, q("tel 10"), 0, true)}; }},
        {"NameInOtherLetterCaseThenEditorSaves", "",
         [] { return std::vector{faire<TaperNom>(q("Gamma")), faire<Editer>(0, QString(), 1, true)}; }},
        {"NameTypedThenSheetPublished", "", [] { return std::vector{faire<TaperNom>(q("gamma")), faire<Editer>(0, QString(), 2, true)}; }},
        // The publication of a label bearing a pictogram of danger asks about its transport.
        {"ClassTickedThenSheetPublished", "", [] { return std::vector{faire<CocherClasse>(), faire<Editer>(1, q("tel 10"), 2, true)}; }},
        // A look-up that keeps the class ticked ("Oui" to keeping what the record does not give)
        // keeps it with its statements; "Non" takes it off with them.
        {"ClassKeptByALookUpKeepsItsStatements", "",
         [] { return std::vector{faire<CocherClasse>(), faire<Chercher>(q("delta"), true), faire<Enregistrer>(0, kOui)}; }},
        {"ClassTakenOffByALookUpTakesItsStatements", "",
         [] { return std::vector{faire<CocherClasse>(), faire<BasculerMention>(q("H319")), faire<BasculerMention>(q("P102")),
                                 faire<Chercher>(q("delta"), false), faire<Enregistrer>(0, kOui)}; }},
        {"RewordedStatementThenNouveau", "",
         [] {
             return std::vector{faire<BasculerMention>(q("P102")), faire<ReformulerMention>(q("P102 Garder hors de la portee des enfants 12")),
                                faire<TaperNom>(q("epsilon")), faire<Enregistrer>(0, kOui), faire<Nouveau>(kOui, QString()),
                                faire<BasculerMention>(q("P102")), faire<TaperNom>(q("delta")), faire<Enregistrer>(0, kOui)};
         }},
        // A class's tick put its last statement in the box below the lists; a click on P102,
        // still its list's current item, left it there, and "Valider" would have reworded it.
        {"ClassTickedThenTheCurrentStatementClickedAndReworded", "",
         [] {
             return std::vector{faire<ReformulerMention>(q("P102 Garder hors de la portee des enfants 10")), faire<CocherClasse>(),
                                faire<ReformulerMention>(q("P102 Garder hors de la portee des enfants 11")), faire<TaperNom>(q("epsilon")),
                                faire<Enregistrer>(0, kOui)};
         }},
        {"StatementsKeptByALookUp", "gamma.sgh",
         [] { return std::vector{faire<BasculerMention>(q("H319")), faire<BasculerMention>(q("P102")), faire<Chercher>(q("delta"), true),
                                 faire<Enregistrer>(0, kOui)}; }},
        // Its own choices (other than its record's) were lost, the record kept the others.
        {"NameTypedThenEditorShowsItsOwnChoices", "",
         [] { return std::vector{faire<TaperNom>(q("toluene")), faire<Editer>(0, QString(), 0, true)}; }},
        {"LookedUpThenEditor", "", [] { return std::vector{faire<Chercher>(q("toluene")), faire<Editer>(0, QString(), 0, true)}; }},
        // A renamed label's editor showed the previous product's sheet and wrote its choices
        // into the new product's record.
        {"RenamedThenEditorShowsTheNewNamesSheet", "",
         [] {
             return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, q("delta")), faire<TaperNom>(q("epsilon")),
                                faire<Editer>(1, q("tel 10"), 0, true)};
         }},
        {"RenamedToATableProductThenEditor", "toluene.sgh",
         [] { return std::vector{faire<Chercher>(q("delta")), faire<Editer>(1, q("tel 10"), 0, true)}; }},
        {"EmptiedThenEditor", "toluene.sgh", [] { return std::vector{faire<ToutEffacer>(), faire<Editer>(1, q("tel 10"), 0, true)}; }},
        // "Oui" to replacing a saved label lost its sheet; then, its exposure-limit row lost
        // the no-break spaces of its empty cells (read as blanks at the value's end).
        {"CtrlSReplacesALookedUpLabel", "", [] { return std::vector{faire<Chercher>(q("toluene")), faire<Enregistrer>(0, kToutOui)}; }},
        {"ToolbarReplacesALookedUpLabel", "", [] { return std::vector{faire<Chercher>(q("toluene")), faire<Enregistrer>(2, kToutOui)}; }},
        {"CtrlSReplacesATypedName", "", [] { return std::vector{faire<TaperNom>(q("gamma")), faire<Enregistrer>(0, kToutOui)}; }},
        {"CtrlSReplacesANameInOtherLetterCase", "", [] { return std::vector{faire<TaperNom>(q("Gamma")), faire<Enregistrer>(0, kToutOui)}; }},
        {"SavedAsOverASavedLabel", "", [] { return std::vector{faire<TaperNom>(q("gamma")), faire<EnregistrerSous>(QString(), kToutOui)}; }},
        // The copy under a new name: the question saying whose sheet replaces the file's; the
        // copy once left out the previous product's choices (lost with the old label's deletion).
        {"RenamedOverAnotherLabelCopiesWithItsChoices", "",
         [] {
             return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, QString()), faire<TaperNom>(q("gamma")),
                                faire<Enregistrer>(0, kToutOui)};
         }},
        {"RenamedOverAnotherLabelQuestionNamesTheCopy", "",
         [] {
             return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, QString()), faire<TaperNom>(q("gamma")),
                                faire<Enregistrer>(0, kNonRemplacer)};
         }},
        {"SavedAsAnotherNameCopiesWithItsChoices", "toluene.sgh",
         [] { return std::vector{faire<EnregistrerSous>(q("delta"), kNonRemplacer)}; }},
        {"CommandLineLabelSavedAsANewName", "toluene.sgh", [] { return std::vector{faire<EnregistrerSous>(q("epsilon"), kNonRemplacer)}; }},
        {"SavedAsItsOwnFile", "",
         [] { return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, q("toluene")), faire<EnregistrerSous>(QString(), kNonRemplacer)}; }},
        // "Tout effacer" withdraws the copy under a new name and an unnamed label's sheet.
        {"EmptiedThenAnotherNameSaved", "gamma.sgh",
         [] { return std::vector{faire<ToutEffacer>(), faire<TaperNom>(q("delta")), faire<Enregistrer>(2, kNonRemplacer)}; }},
        // A Save command under a new name copies the previous document's sheet only when the
        // label carries it: after "Tout effacer" and the editor's save it carries another's.
        {"EmptiedEditedThenSavedUnderANewName", "toluene.sgh",
         [] {
             return std::vector{faire<ToutEffacer>(), faire<Editer>(0, QString(), 0, true), faire<TaperNom>(q("epsilon")),
                                faire<Enregistrer>(0, repondre(true, false, true))};
         }},
        {"UnnamedSheetEmptiedThenALabelsNameLookedUp", "",
         [] {
             return std::vector{faire<Editer>(0, QString(), 0, true), faire<ToutEffacer>(), faire<Chercher>(q("toluene")),
                                faire<Editer>(0, QString(), 0, true)};
         }},
        {"EmptiedTwiceThenARecentFile", "",
         [] {
             return std::vector{faire<Enregistrer>(0, kNonRemplacer), faire<Editer>(0, QString(), 0, true), faire<ToutEffacer>(),
                                faire<Editer>(0, QString(), 0, true), faire<ToutEffacer>(), faire<Chercher>(q("delta")),
                                faire<Recent>(q("Substance inconnue.sgh"), kNonRemplacer)};
         }},
        {"UnnamedSheetGoesWithTheNameAtTheClosing", "toluene.sgh",
         [] {
             return std::vector{faire<ToutEffacer>(), faire<TaperNom>(q("epsilon")), faire<Nouveau>(repondre(true, false, true), q("epsilon")),
                                faire<Editer>(2, q("Pays 10"), 0, true), faire<Chercher>(q("epsilon")), faire<Fermer>(repondre(true, true, false))};
         }},
        {"EmptyLabelEmptied", "", [] { return std::vector{faire<ToutEffacer>()}; }},
        // A sheet typed on an unnamed label went with its name, and stayed in "Inconnu.sgh":
        // the next new label's editor showed it, and the name that label was given took it.
        {"UnnamedSheetNamedThenANewLabelsEditor", "",
         [] {
             return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<TaperNom>(q("epsilon")), faire<Enregistrer>(0, kToutOui),
                                faire<Nouveau>(kSauverNon, QString()), faire<Editer>(0, QString(), 0, true),
                                faire<TaperNom>(q("zeta")), faire<Enregistrer>(0, kToutOui)};
         }},
        {"EmptiedLabelsEditorAfterAnUnnamedSheet", "",
         [] {
             return std::vector{faire<Editer>(2, q("Pays 10"), 0, true), faire<Chercher>(q("delta")), faire<Enregistrer>(0, kToutOui),
                                faire<ToutEffacer>(), faire<Editer>(0, QString(), 0, true), faire<TaperNom>(q("zeta")),
                                faire<Enregistrer>(0, kToutOui)};
         }},
        // A sheet typed on an unnamed label, left out of a saved label's file, was told to stay
        // in "Inconnu.sgh", which the next unnamed label's editor wrote over; after "Tout
        // effacer" it was left out without a word; "Substance inconnue.sgh" handed its sheet
        // to the next label saved without a name.
        {"UnnamedSheetLeftOutThenANewLabelsEditor", "",
         [] {
             return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<TaperNom>(q("gamma")), faire<Enregistrer>(0, kOui),
                                faire<Nouveau>(kSauverNon, QString()), faire<Editer>(0, QString(), 0, true)};
         }},
        // A sheet typed on an unnamed label, its editor closed, then "Nouveau": the next
        // unnamed label's editor wrote over "Inconnu.sgh" without a word.
        {"UnnamedSheetThenNouveauThenANewLabelsEditor", "",
         [] {
             return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<Nouveau>(kSauverNon, QString()),
                                faire<Editer>(0, QString(), 0, true), faire<Nouveau>(kSauverNon, QString()),
                                faire<Editer>(0, QString(), 0, true)};
         }},
        {"UnnamedSheetEmptiedThenNamed", "",
         [] { return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<ToutEffacer>(), faire<TaperNom>(q("epsilon")), faire<Enregistrer>(0, kOui)}; }},
        {"SavedWithoutANameThenANewLabelSavedWithoutAName", "",
         [] {
             return std::vector{faire<Enregistrer>(0, kOui), faire<Editer>(1, q("tel 10"), 0, true), faire<Nouveau>(kSauverNon, QString()),
                                faire<Enregistrer>(0, kOui), faire<Editer>(0, QString(), 0, true), faire<TaperNom>(q("epsilon")),
                                faire<Enregistrer>(0, kOui)};
         }},
        // Opening the label's own file after a change answered "Non" reads it again; a file
        // named as the label typed, never opened, is read.
        {"RenamedThenItsFileOpenedAgain", "",
         [] {
             return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, q("Gamma")), faire<TaperNom>(q("gamma")),
                                faire<Ouvrir>(q("toluene.sgh"), kSauverNon, QString())};
         }},
        {"NameInOtherLetterCaseThenItsFileOpenedAgain", "gamma.sgh",
         [] { return std::vector{faire<TaperNom>(q("Gamma")), faire<Ouvrir>(q("gamma.sgh"), kSauverNon, q("gamma"))}; }},
        {"NameTypedThenThatLabelOpened", "",
         [] { return std::vector{faire<TaperNom>(q("gamma")), faire<Ouvrir>(q("gamma.sgh"), kSauverNon, q("delta"))}; }},
        // A label saved under another product's file name, opened from the recent files.
        // The editor's opening wrote the label over a saved label's file without a question,
        // also just after "Non" to Ctrl+S's.
        {"NoToCtrlSThenTheEditorAsksAgain", "",
         [] {
             return std::vector{faire<TaperNom>(q("gamma")), faire<Enregistrer>(0, kNonRemplacer), faire<Editer>(1, q("tel 10"), 0, false, false),
                                faire<Editer>(0, QString(), 0, true, true)};
         }},
        // A label's first save since the start (Ctrl+S, or its editor's opening) left its
        // previous name "Inconnu.sgh": renamed and saved, the new file had no sheet.
        {"FirstSavedByTheEditorThenRenamedTakesItsSheet", "",
         [] {
             return std::vector{faire<TaperNom>(q("epsilon")), faire<Editer>(1, q("tel 10"), 0, false), faire<TaperNom>(q("zeta")),
                                faire<Enregistrer>(0, kOui)};
         }},
        {"FirstSavedByCtrlSThenRenamedTakesItsSheet", "",
         [] {
             return std::vector{faire<TaperNom>(q("epsilon")), faire<Enregistrer>(0, kOui), faire<Editer>(2, q("Pays 10"), 0, false),
                                faire<TaperNom>(q("zeta")), faire<Enregistrer>(0, kOui), faire<Editer>(0, QString(), 0, false)};
         }},
        // The closing's "Oui" to replacing gamma.sgh outlived its save, stopped by "Non" to saving
        // without a component row that has no name: the editor's opening then wrote the label
        // over gamma.sgh without a question; so did Ctrl+S saving without the row.
        {"ClosingStoppedByARowWithoutANameThenTheEditor", "",
         [] {
             return std::vector{faire<TaperNom>(q("gamma")), faire<ComposantSansNom>(), faire<FermerArrete>(repondre(true, true, false, false)),
                                faire<Editer>(0, QString(), 0, false, false)};
         }},
        {"CommandLineLabelRenamedThenClosingStoppedThenTheEditor", "gamma.sgh",
         [] {
             return std::vector{faire<TaperNom>(q("toluene")), faire<ComposantSansNom>(), faire<Fermer>(repondre(true, false, false, false)),
                                faire<Editer>(0, QString(), 0, true)};
         }},
        {"ClosingStoppedByARowWithoutANameThenCtrlS", "",
         [] {
             return std::vector{faire<ComposantSansNom>(), faire<TaperNom>(q("toluene")), faire<FermerArrete>(repondre(true, true, false, false)),
                                faire<Enregistrer>(0, repondre(true, false, false, true))};
         }},
        // An unnamed label's editor opened and closed with nothing typed, then the label given a
        // saved label's name: its sheet of defaults was set aside and told as typed.
        {"UntypedUnnamedSheetThenASavedLabelsName", "",
         [] { return std::vector{faire<Editer>(0, QString(), 0, true), faire<TaperNom>(q("gamma")), faire<Enregistrer>(0, kOui)}; }},
        // The same with a choice of section 15 made (a choice is not typed), named at the closing.
        {"UnnamedSheetWithAChoiceOnlyThenASavedLabelsEditor", "",
         [] { return std::vector{faire<CocherTMP>(true), faire<TaperNom>(q("Gamma")), faire<CocherTMP>(true)}; }},
        {"UnnamedSheetWithAChoiceOnlyThenASavedLabelsNameAtTheClosing", "",
         [] { return std::vector{faire<CocherTMP>(true), faire<TaperNom>(q("Gamma")), faire<Fermer>(repondre(true, true, false, false))}; }},
        // An unnamed label's sheet saved into "Inconnu.sgh", then into "Substance inconnue.sgh"
        // and typed further: "Inconnu.sgh" kept the older copy, which the next unnamed label's
        // editor set aside and told as the sheet.
        {"UnnamedSheetTypedAgainAfterASaveWithoutAName", "",
         [] {
             return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<Enregistrer>(0, repondre(true, false, true)),
                                faire<Editer>(1, q("tel 10"), 0, true)};
         }},
        {"UnnamedSheetMovedToTheOtherUnnamedFileThenANewLabelsEditor", "",
         [] {
             return std::vector{faire<Editer>(1, q("tel 10"), 0, true), faire<Enregistrer>(0, kOui), faire<Editer>(1, q("tel 11"), 0, true),
                                faire<Nouveau>(kSauverNon, QString()), faire<Editer>(0, QString(), 0, true)};
         }},
        {"LabelSavedUnderAnotherNameOpenedFromTheRecentFiles", "",
         [] {
             return std::vector{faire<Ouvrir>(q("toluene.sgh"), kNonRemplacer, q("toluene")),
                                faire<EnregistrerSous>(q("gamma"), kToutOui), faire<EnregistrerSous>(QString(), repondre(true, false, false)),
                                faire<Recent>(q("gamma.sgh"), kNonRemplacer)};
         }},
    };
}

}  // namespace fiche_fichier

class RoutesFicheSuitFichier : public FicheSuitFichierTest, public ::testing::WithParamInterface<fiche_fichier::Route> {};

TEST_P(RoutesFicheSuitFichier, HoldsTheRule) {
    const fiche_fichier::Route& r = GetParam();
    fiche_fichier::rejouer(*this, r.actions(), QString::fromUtf8(r.depart));
}

INSTANTIATE_TEST_SUITE_P(Trouvees, RoutesFicheSuitFichier, ::testing::ValuesIn(fiche_fichier::routes()),
                         [](const ::testing::TestParamInfo<fiche_fichier::Route>& i) { return std::string(i.param.nom); });
