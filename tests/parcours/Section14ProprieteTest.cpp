// Section 14 of the data-sheet editor as a property: generated sequences of what a user does
// (a field typed in a mode, a digit typed or erased in a UN box, a blank typed, a number typed
// or pasted, an entry clicked, the label's number changed on the main window, the editor
// closed and opened again, a publication) are checked against a small model of what was typed
// for which number and entry. After each action the fields and the line beside each box are
// the model's; after each closing the label file's section-14 keys are; after each
// publication, section 14 of the PDF as pdftotext reads it is.
//
// The model's rules: typed values are kept per mode, per number (the box's text without its
// end blanks) and per entry (its section name, "" when the number lists nothing). The fields
// show the set of the box's number and chosen entry over the entry's values. Only a field
// typed changes a set, and a text equal to the entry's own value is no longer typed. A number
// lists the entries whose section begins with it and "-", nothing when the box has a blank at
// either end; a number the box listed before comes back on the entry it was left on (by its
// name and which entry of that name; none when none was chosen), while the editor is open and
// at a later opening (the sheet keeps each such entry that a listing would not choose again by
// itself; an opening whose box follows the label away from the number stored keeps the entry
// stored as the one that number was left on); any other chooses the first entry over which
// values were typed for it, else the first.
// Values typed while the box is empty go to the entry chosen (the first for a number not
// listed before) of a number typed into the box that lists entries and has no typed values,
// or that the box takes from the label at an opening. At the closing every set is stored (values in lines mode: blanks at the ends go);
// at the opening a box whose number was the label's follows the label, and the entry stored
// for the box's number is chosen again when listed; a list stored without a choice stays so
// (its line says that no entry is chosen). Publishing asks before a number other than the
// label's, a box that lists nothing only because of a blank, and typed values shown that the
// sheet will not print; each question is answered Oui or Non.
//
// The label starts without UN number as often as with one; its number changes between two
// openings (emptied too; one time in three it comes back after one opening with the other
// number), and the road table goes and comes back between two openings.
//
// Half the sequences run on a road table that lost a line end before one of its headers: the
// header joined to the last line of the entry before it, that line being its last key or (as
// often) its designation written last. The model knows from the damage it placed: the value
// that holds the header is not sure (never shown, listed or published: the field is empty), the
// entry is listed all the same with its sound values (by its name alone when its designation is
// the value not sure), and the line beside the box names the value and why; the joined entry
// is read by no one: its number lists nothing of it, and the line beside the box says that the
// table holds an entry of that number whose header was joined to the line before.
//
// Two sequences in three also run on a road table with another damage: a second entry "[1170-II-]"
// at its end (two tables merged by hand, its own special provisions), an entry of 1170 short
// of its "Col3" line, or a byte Windows-1252 gives no character in a "Col3" value. The model
// names each listed entry by its name and which entry of that name it is: typed values belong
// to one twin, the opening chooses the entry at its stored place when it bears the stored name
// (else the one entry of that name; a name standing twice elsewhere: none, and the line says
// so). A value not read sure is empty, named on the line, and publishing asks before printing
// it empty unless a value was typed over it.
//
// Between two openings the sheet may become one stored by the version before entries of one
// name were told apart (no "Sec14_Rang…", no "Sec14_Laissee…" key): the opening takes the
// entry stored at its stored place when that place bears its name, else the first of that
// name, and where the name stands twice it says that the values typed went with the first as
// a guess; a set kept aside goes with the first of its name. Every closing stores which entry
// of its name a set or an entry left is whenever the name stands twice, the first included.
#include "ParcoursFDS.h"

#include "NumeroEtiquette.h"
#include "Proprietes.h"
#include "document/DocumentEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ini.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <iostream>
#include <sstream>

namespace section14_propriete {

const QString kProduit = QStringLiteral("Solvant");
const char* const kPrefixes[3] = {"ADR", "IMDG", "IATA"};
const char* const kFichiers[3] = {"ADR.clp", "IMDG.clp", "IATA.clp"};
const char* const kMer[12] = {"Code", "Etiquettes", "Groupe", "Dispositions", "QL", "QE",
                              "EmbalInstruc", "EmbalDispo", "GRVInstruc", "GRVDispo", "CiternInstruc", "CiternDispo"};
// Titles of the published rows, field n of each mode (row titles of the sheet's tables).
const char* const kTitres[3][14] = {
    {"", "", "Classe", "Code", "Groupe", "Etiquettes", "Dispositions spéciales", "Quantités limitées", "Quantités exceptées",
     "Emballage : Instructions", "Emballage : Dispositions spéciales", "Emballage : Dispositions pour l'emballage en commun",
     "Citernes et conteneurs : Instructions de transport", "Citernes et conteneurs : Dispositions spéciales"},
    {"", "", "Classe ou division", "Risque(s) subsidiaire(s)", "Groupe d'emballage", "Dispositions spéciales",
     "Quantités limitées", "Quantités exceptées", "Emballage : Instructions", "Emballage : Dispositions", "GRV : Instructions",
     "GRV : Dispositions", "Citernes et conteneurs : Instructions", "Citernes et conteneurs : Dispositions"},
    {"", "", "Classe ou division (Risq. sub.)", "Etiquettes", "Groupe d'emballage", "Quantités exceptées", "", "", "", "", "",
     "", "Dispositions particulières", "Indicatif de consigne d'intervention d'urgence (IDC)"},
};

int premierChamp(int k) { return k == 0 ? 1 : 2; }

// Every choice is drawn over its whole range: the sequence's size (a dozen actions) would
// otherwise narrow each range to its first values.
template <typename T>
T tirer(rc::Gen<T> g) {
    return *rc::gen::resize(100, std::move(g));
}
int entier(int min, int max) { return tirer(rc::gen::inRange(min, max)); }

// A mode: three times in four the mode of the last action (a user works in one mode for a while),
// else the road more often (its table has a number with two entries, 1170).
int modeTire(int dernier) {
    if (entier(0, 4) > 0) return dernier;
    return tirer(rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 2}}));
}

// The table key of field n of mode k.
QString cleChamp(int k, int n) {
    if (k == 0) return QStringLiteral("Col") + QString::number(n);
    if (k == 1) return QLatin1String(kMer[n - 2]);
    return QStringLiteral("Col") + QChar(u'A' + n);
}

// One transport table as the fixture file holds it: entries in file order, keys trimmed.
struct EntreeFixture {
    QString section;
    std::map<QString, QString> valeurs;
    QString douteuse;     // the key whose value holds the next entry's header ("" none)
    QString enteteJoint;  // that header's name
    QString abimee;       // the key whose line is missing or holds a byte that is no character ("" none)
};
using TableFixture = std::vector<EntreeFixture>;

TableFixture lireTable(const QString& chemin) {
    QFile f(chemin);
    TableFixture t;
    if (!f.open(QIODevice::ReadOnly)) return t;
    for (const QByteArray& brute : f.readAll().split('\n')) {
        const QString ligne = QString::fromLatin1(brute).trimmed();
        if (ligne.startsWith(u'[') && ligne.endsWith(u']')) {
            t.push_back({ligne.mid(1, ligne.size() - 2), {}});
        } else if (const qsizetype egal = ligne.indexOf(u'='); egal > 0 && !t.empty()) {
            t.back().valeurs.emplace(ligne.left(egal).trimmed().toLower(), ligne.mid(egal + 1).trimmed());
        }
    }
    return t;
}

std::array<TableFixture, 3>& tables() {
    static std::array<TableFixture, 3> t;
    return t;
}

// The road table's damage: the entry whose header lost its line end (0: none), and whether
// the entry before it holds its designation last (else its last key), and the name of the
// entry left out of the reading.
struct DegatRoute {
    int jointe = 0;
    bool designationDerniere = false;
    QString omise;
    // Another damage, placed first: 0 none, 1 a second entry "[1170-II-]" at the table's end
    // (two tables merged by hand) with its own special provisions, 2 the line "Col3" of
    // 1170-III- missing (an entry short of a key), 3 a byte Windows-1252 gives no character
    // (0x81) in the value "Col3" of 1170-II-.
    int autre = 0;
    bool placee() const { return jointe > 0 || autre > 0; }
};
DegatRoute& degatRoute() {
    static DegatRoute d;
    return d;
}

// The road table's bytes with the damage placed (the fixture's entries are a header and its
// thirteen keys in order, lines ending in CR LF), and the model of what reads sure in it.
QByteArray abimerRoute(const QByteArray& sain, TableFixture& t) {
    DegatRoute& d = degatRoute();
    d.omise.clear();
    if (d.jointe <= 0 || d.jointe >= int(t.size())) return sain;
    QList<QByteArray> lignes = sain.split('\n');
    // Line numbers of the headers.
    std::vector<int> entetes;
    for (int i = 0; i < int(lignes.size()); ++i)
        if (lignes[i].startsWith('[')) entetes.push_back(i);
    const int debutAvant = entetes[size_t(d.jointe - 1)], entete = entetes[size_t(d.jointe)];
    if (d.designationDerniere) {
        // "Col1=…" moved after the entry's last key.
        const QByteArray col1 = lignes.takeAt(debutAvant + 1);
        lignes.insert(entete - 1, col1);
    }
    // The line end before the header lost.
    QByteArray& derniere = lignes[entete - 1];
    if (derniere.endsWith('\r')) derniere.chop(1);
    derniere += lignes.takeAt(entete);
    lignes[entete - 1] = derniere;
    EntreeFixture& avant = t[size_t(d.jointe - 1)];
    avant.douteuse = d.designationDerniere ? QStringLiteral("col1") : QStringLiteral("col13");
    avant.valeurs[avant.douteuse] = QString();
    avant.enteteJoint = t[size_t(d.jointe)].section;
    d.omise = t[size_t(d.jointe)].section;
    t.erase(t.begin() + d.jointe);
    return lignes.join('\n');
}

// The other damage, in the sound bytes (lines ending in CR LF), and in the model.
QByteArray autreDegat(QByteArray octets, TableFixture& t) {
    const int genre = degatRoute().autre;
    auto entree = [&t](const QString& nom) -> EntreeFixture& {
        return *std::find_if(t.begin(), t.end(), [&](const EntreeFixture& e) { return e.section == nom; });
    };
    if (genre == 1) {
        EntreeFixture jumelle = entree(QStringLiteral("1170-II-"));
        jumelle.valeurs[QStringLiteral("col1")] = QStringLiteral("ETHANOL (TABLE AJOUTEE)");
        jumelle.valeurs[QStringLiteral("col6")] = QStringLiteral("330 640C");
        octets += "[1170-II-]\r\n";
        for (int n = 1; n <= 13; ++n)
            octets += QStringLiteral("Col%1=%2\r\n").arg(n).arg(jumelle.valeurs[QStringLiteral("col%1").arg(n)]).toLatin1();
        t.push_back(jumelle);
    } else if (genre >= 2) {
        const QString nom = genre == 2 ? QStringLiteral("1170-III-") : QStringLiteral("1170-II-");
        const qsizetype debut = octets.indexOf(('[' + nom + ']').toLatin1());
        const qsizetype ligne = octets.indexOf("Col3=", debut);
        const qsizetype fin = octets.indexOf("\r\n", ligne) + 2;
        if (genre == 2) octets.remove(ligne, fin - ligne);
        else octets.insert(ligne + 6, '\x81');
        EntreeFixture& e = entree(nom);
        e.abimee = QStringLiteral("col3");
        e.valeurs[e.abimee] = QString();
    }
    return octets;
}

// A listed entry is named by the model as the table names it, with which entry of that name
// it is when the name stands twice: "1170-II-", "1170-II-#1" for the second.
QString nomDe(const QString& id) { return id.section(u'#', 0, 0); }
int rangDe(const QString& id) { return id.contains(u'#') ? id.section(u'#', 1).toInt() : 0; }

QString valeurEntree(int k, const QString& id, int n) {
    if (id.isEmpty()) return QString();
    int rang = rangDe(id);
    for (const EntreeFixture& e : tables()[size_t(k)])
        if (e.section == nomDe(id) && rang-- == 0) {
            const auto v = e.valeurs.find(cleChamp(k, n).toLower());
            return v == e.valeurs.end() ? QString() : v->second;
        }
    return QString();
}

// The keys of an entry the table does not give sure.
QStringList douteusesDe(int k, const QString& id) {
    int rang = rangDe(id);
    for (const EntreeFixture& e : tables()[size_t(k)])
        if (e.section == nomDe(id) && rang-- == 0) {
            QStringList d;
            for (const QString& c : {e.douteuse, e.abimee})
                if (!c.isEmpty()) d << c;
            return d;
        }
    return {};
}

// The entries a box's text lists (11.113: as typed, so a blank at either end lists nothing;
// an entry without designation is not listed).
QStringList listees(int k, const QString& texte, bool absente = false) {
    QStringList s;
    if (absente || texte.isEmpty() || texte.trimmed() != texte) return s;
    const QString designation = k == 0 ? QStringLiteral("col1") : k == 1 ? QStringLiteral("description") : QStringLiteral("colb");
    // (One whose designation is not sure is listed: its other values are the table's.)
    // (Each entry by its identity: which of the listed entries of its name it is.)
    std::map<QString, int> vus;
    for (const EntreeFixture& e : tables()[size_t(k)]) {
        const auto d = e.valeurs.find(designation);
        if (e.section.startsWith(texte + u'-') && ((d != e.valeurs.end() && !d->second.isEmpty()) || e.douteuse == designation)) {
            const int r = vus[e.section]++;
            s << (r == 0 ? e.section : e.section + u'#' + QString::number(r));
        }
    }
    return s;
}

// What the line beside the road box says of the damage, for the box's text: each entry of the
// number whose value holds the next header, then the entry of the number left out.
QStringList avisDegat(int k, const QString& texte, bool absente) {
    QStringList avis;
    if (k != 0 || absente || texte.isEmpty() || texte.trimmed() != texte) return avis;
    // Entry by entry in file order: the value holding a header, then a value not read sure.
    for (const EntreeFixture& e : tables()[0]) {
        if (!e.section.startsWith(texte + u'-')) continue;
        if (!e.douteuse.isEmpty())
            avis << QStringLiteral("%1 : la valeur « %2 » se termine par l'en-tête [%3] d'une autre entrée (une fin de ligne "
                                   "perdue dans le fichier ADR.clp) ; elle n'est pas reprise.")
                        .arg(e.section,
                             e.douteuse == QStringLiteral("col1") ? QStringLiteral("Désignation exacte d'expédition (2)")
                                                                   : QStringLiteral("Dispositions spéciales (11)"),
                             e.enteteJoint);
        if (!e.abimee.isEmpty())
            avis << QStringLiteral("%1 : la valeur « Code de classification (3b) » n'a pas pu être lue sûrement dans le fichier "
                                   "ADR.clp (une ligne de l'entrée est abîmée ou manque) ; elle n'est pas reprise.")
                        .arg(e.section);
    }
    if (const QString o = degatRoute().omise; !o.isEmpty() && o.startsWith(texte + u'-'))
        avis << QStringLiteral("La table ADR contient une entrée de ce numéro, [%1], dont l'en-tête est joint à la ligne "
                               "d'avant (une fin de ligne perdue dans le fichier ADR.clp) : elle n'est pas listée.")
                    .arg(o);
    return avis;
}

using Jeux = std::map<std::pair<QString, QString>, std::map<int, QString>>;

struct Modele {
    QString etiquette = QStringLiteral("1170");  // the label's UN number on the main window
    // The road table missing (as the program ships it: no tables) since the last opening.
    bool routeAbsente = false;
    QStringList liste(int k, const QString& texte) const { return listees(k, texte, k == 0 && routeAbsente); }
    std::array<QString, 3> boite;                 // the text of each UN box
    std::array<QString, 3> entree;                // the entry chosen, as nomDe/rangDe read it ("" none)
    // What the opening could not choose again (a name standing twice whose stored place no
    // longer holds it): said beside the box until its list is filled again or an entry clicked.
    std::array<QString, 3> restitution;
    std::array<Jeux, 3> jeux;                     // typed values by number and entry
    // The entry each number listed was left on when the box's text changed ("" none chosen),
    // by the box's text; and what the last closing kept of them.
    std::array<std::map<QString, QString>, 3> laissee, laisseeStockee;
    // At the last closing: each box's number, the label's number, the entry of the box.
    std::array<QString, 3> numeroStocke, boiteStockee;
    QString etiquetteStockee;
    std::array<QString, 3> entreeStockee;
    // The sheet as the version before the twins were told apart stored it (no rank key, no
    // entry left for another number) since the last closing; `rangDevine`: the entry stored
    // could not be told by its place while its name stands twice (the first is taken).
    std::array<bool, 3> rangDevine{};
    bool stocke = false;
    int publications = 0;
    int fermetures = 0;
    int dernier = 0;  // the mode of the last action (for the generator only)

    QString numero(int k) const { return boite[size_t(k)].trimmed(); }
    bool aDesValeurs(int k, const QString& numero) const {
        for (const auto& [cle, v] : jeux[size_t(k)])
            if (cle.first == numero && !v.empty()) return true;
        return false;
    }
    QString choixRegle(int k) const { return liste(k, boite[size_t(k)]).isEmpty() ? QString() : regle(k, numero(k)); }
    // The box's text changed (one change as the box sees it).
    void changerBoite(int k, const QString& texte) {
        if (!liste(k, boite[size_t(k)]).isEmpty()) laissee[size_t(k)][boite[size_t(k)]] = entree[size_t(k)];
        boite[size_t(k)] = texte;
        restitution[size_t(k)].clear();
        // (The table does not change while the editor is open: the entry left is listed.)
        choisirApresListe(k);
    }
    // The entry a listing of the box's text chooses: the one the number was left on, else by
    // the rule.
    void choisirApresListe(int k) {
        const QString texte = boite[size_t(k)];
        // (The table does not change while the editor is open, and only goes or comes back
        // whole between two openings: an entry left is listed when the number lists entries.)
        if (const auto l = laissee[size_t(k)].find(texte); l != laissee[size_t(k)].end() && !liste(k, texte).isEmpty()) {
            if (!l->second.isEmpty()) sansNumeroVers(k, l->second);
            entree[size_t(k)] = l->second;
            return;
        }
        sansNumeroVers(k);
        entree[size_t(k)] = choixRegle(k);
    }
    // The entry a listing of `numero` chooses by itself, from the typed sets.
    QString regle(int k, const QString& numero) const {
        const QStringList l = liste(k, numero);
        for (const QString& e : l)
            if (const auto j = jeux[size_t(k)].find({numero, e}); j != jeux[size_t(k)].end() && !j->second.empty()) return e;
        return l.isEmpty() ? QString() : l.first();
    }
    // Values typed while the box was empty go to the entry `cible` (the first listed by
    // default) of a number that lists entries and has no typed values yet.
    void sansNumeroVers(int k, QString cible = QString()) {
        const QStringList l = liste(k, boite[size_t(k)]);
        if (l.isEmpty()) return;
        if (cible.isEmpty()) cible = l.first();
        Jeux& j = jeux[size_t(k)];
        const auto vide = j.find({QString(), QString()});
        if (vide != j.end() && !vide->second.empty() && !aDesValeurs(k, numero(k))) {
            j[{numero(k), cible}] = vide->second;
            j.erase(vide);
        }
    }
    QString champ(int k, int n) const {
        const auto j = jeux[size_t(k)].find({numero(k), entree[size_t(k)]});
        if (j != jeux[size_t(k)].end())
            if (const auto v = j->second.find(n); v != j->second.end()) return v->second;
        return valeurEntree(k, entree[size_t(k)], n);
    }
    void taperChamp(int k, int n, const QString& texte) {
        Jeux& j = jeux[size_t(k)];
        const std::pair<QString, QString> cle{numero(k), entree[size_t(k)]};
        if (texte != valeurEntree(k, entree[size_t(k)], n)) {
            j[cle][n] = texte;
        } else if (const auto it = j.find(cle); it != j.end()) {
            it->second.erase(n);
            if (it->second.empty()) j.erase(it);
        }
    }
    // The line beside box k.
    QString ligne(int k) const {
        QStringList avis;
        const QString n = numero(k);
        const QString table = QLatin1String(kPrefixes[k]);
        if (!etiquette.isEmpty() && !n.isEmpty() && n != etiquette) avis << QStringLiteral("Le numéro ONU de l'étiquette est %1.").arg(etiquette);
        if (!n.isEmpty() && n != boite[size_t(k)])
            avis << QStringLiteral("Le numéro saisi commence ou finit par un blanc : aucune entrée de la table %1 ne lui correspond.").arg(table);
        const QStringList l = liste(k, boite[size_t(k)]);
        if (!restitution[size_t(k)].isEmpty()) avis << restitution[size_t(k)];
        // An entry is named by its name, and which of them where its name stands twice.
        const auto nommer = [&l](const QString& id) {
            const qsizetype fois = std::count_if(l.begin(), l.end(), [&](const QString& e) { return nomDe(e) == nomDe(id); });
            if (rangDe(id) == 0 && fois < 2) return nomDe(id);
            return QStringLiteral("%1 (%2 de ce nom)").arg(nomDe(id), rangDe(id) == 0 ? QStringLiteral("1re") : QStringLiteral("%1e").arg(rangDe(id) + 1));
        };
        std::set<QString> autres;
        for (const auto& [cle, v] : jeux[size_t(k)]) {
            if (v.empty() || (cle.first == n && cle.second == entree[size_t(k)])) continue;
            if (cle.first != n) {
                if (!autres.insert(cle.first).second) continue;
                avis << (cle.first.isEmpty()
                             ? QStringLiteral("Valeurs saisies sans numéro non utilisées : elles reviennent si la case est vidée, ou avec "
                                              "un numéro qui a une entrée dans la table %1 et aucune valeur saisie.")
                                   .arg(table)
                             : QStringLiteral("Valeurs saisies pour le numéro %1 non utilisées : elles reviennent avec ce numéro.").arg(cle.first));
            } else if (cle.second.isEmpty()) {
                avis << QStringLiteral("Valeurs saisies pour ce numéro sans entrée de la table non utilisées : elles reviennent quand il "
                                       "n'a aucune entrée.");
            } else {
                avis << (l.contains(cle.second)
                             ? QStringLiteral("Valeurs saisies pour l'entrée %1 non utilisées : elles reviennent avec cette entrée.").arg(nommer(cle.second))
                             : QStringLiteral("Valeurs saisies pour l'entrée %1 non utilisées : cette entrée n'est pas dans la liste, "
                                              "elles restent de côté.")
                                   .arg(nommer(cle.second)));
            }
        }
        // A list with entries and none chosen: the fields are not the table's.
        if (!l.isEmpty() && entree[size_t(k)].isEmpty()) {
            const auto j = jeux[size_t(k)].find({n, QString()});
            avis << (j == jeux[size_t(k)].end() || j->second.empty()
                         ? QStringLiteral("Aucune entrée de la table %1 n'est choisie : cliquez une entrée de la liste pour l'utiliser.").arg(table)
                         : QStringLiteral("Aucune entrée de la table %1 n'est choisie : les champs sont les valeurs saisies pour ce numéro "
                                          "sans entrée. Cliquez une entrée de la liste pour utiliser ses valeurs.")
                               .arg(table));
        }
        const QStringList degat = avisDegat(k, boite[size_t(k)], k == 0 && routeAbsente);
        avis << degat;
        if (!n.isEmpty() && l.isEmpty() && degat.isEmpty())
            avis << QStringLiteral("Aucune entrée pour ce numéro dans la table %1.").arg(table);
        return avis.join(u'\n');
    }
    // The closing: everything stored; the values in lines mode lose their end blanks.
    // The stored choice of the three lists ("Sec14_GE", one key for the three modes): each
    // list's position, "-1" for none; a box whose text lists nothing because of a blank
    // stores 0 (its number's first entry). A save writes it unless the lists give what the
    // opening (or the last save) left them: a stored choice that the opening could not apply
    // (its table missing) stays stored.
    std::array<int, 3> positionsStockees{};
    bool positionsExistent = false;
    std::array<int, 3> positionsChargees{};
    std::array<int, 3> positions() const {
        std::array<int, 3> p{};
        for (int k = 0; k < 3; ++k) {
            const QStringList l = liste(k, boite[size_t(k)]);
            p[size_t(k)] = l.isEmpty() && boite[size_t(k)].trimmed() != boite[size_t(k)] ? 0 : int(l.indexOf(entree[size_t(k)]));
        }
        return p;
    }
    void enregistrer() {
        if (!positionsExistent || positions() != positionsChargees) {
            positionsStockees = positionsChargees = positions();
            positionsExistent = true;
        }
    }
    void fermer() {
        enregistrer();
        for (int k = 0; k < 3; ++k) {
            numeroStocke[size_t(k)] = numero(k);
            boiteStockee[size_t(k)] = boite[size_t(k)];
            entreeStockee[size_t(k)] = entree[size_t(k)];
            for (auto& [cle, v] : jeux[size_t(k)])
                for (auto& [n, t] : v) t = t.trimmed();
            // The entries left for other numbers than the box's, where a listing would choose
            // another by itself (a number that lists nothing now: kept as it is).
            laisseeStockee[size_t(k)].clear();
            for (const auto& [n, e] : laissee[size_t(k)])
                if (n != numero(k) && (liste(k, n).isEmpty() || e != regle(k, n))) laisseeStockee[size_t(k)][n] = e;
        }
        etiquetteStockee = etiquette;
        stocke = true;
        ++fermetures;
    }
    // The opening: each box's number, then its entry. A box whose stored number was the
    // label's at the save follows the label (a number corrected on the label reaches the
    // sheet); any other comes back as stored, without its end blanks. A box that follows the
    // label to another number takes the values typed with the box empty, as when that number
    // is typed into it, and its entry as a listing chooses it. A box as stored chooses its
    // stored entry again when it is listed; one stored without a choice while its text listed
    // nothing (the table had no entry for it) stays without a choice when the list has entries
    // now; one whose stored text listed nothing only because of a blank, or whose entry left
    // the table, gets the entry a listing chooses.
    void ouvrir() {
        for (int k = 0; k < 3; ++k) {
            restitution[size_t(k)].clear();
            laissee[size_t(k)] = laisseeStockee[size_t(k)];
            const QString s = numeroStocke[size_t(k)];
            const QString b = !stocke || s == etiquetteStockee ? etiquette : s;
            boite[size_t(k)] = b;
            const QStringList l = liste(k, b);
            if (!stocke || b != s) {
                // The box follows the label away from the number stored: that number was left
                // on the entry stored.
                if (stocke && !s.isEmpty() && !entreeStockee[size_t(k)].isEmpty()) laissee[size_t(k)][s] = entreeStockee[size_t(k)];
                choisirApresListe(k);
            } else if (const QString nom = nomDe(entreeStockee[size_t(k)]); !nom.isEmpty() && l.size() > 0 &&
                       std::any_of(l.begin(), l.end(), [&](const QString& e) { return nomDe(e) == nom; })) {
                // The entry at the stored place when it bears the stored name; else the one
                // entry of that name; a name standing twice elsewhere: none, and the line says so.
                // A place bearing the name stands for the entry stored, by its name and which of
                // them: the stored place may be one kept from an earlier closing, the closing
                // writing it only when the lists changed.
                const int p = positionsExistent ? positionsStockees[size_t(k)] : -2;
                const qsizetype fois = std::count_if(l.begin(), l.end(), [&](const QString& e) { return nomDe(e) == nom; });
                if (p >= 0 && p < l.size() && nomDe(l[p]) == nom) {
                    entree[size_t(k)] = l.contains(entreeStockee[size_t(k)]) ? entreeStockee[size_t(k)] : l[p];
                } else if (fois == 1) {
                    entree[size_t(k)] = *std::find_if(l.begin(), l.end(), [&](const QString& e) { return nomDe(e) == nom; });
                } else {
                    entree[size_t(k)] = QString();
                    restitution[size_t(k)] =
                        QStringLiteral("L'entrée %1 choisie à l'enregistrement figure %2 fois dans la table %3 et n'est plus à sa "
                                       "place dans la liste : aucune n'est choisie. Cliquez celle dont les valeurs sont à utiliser.")
                            .arg(nom)
                            .arg(fois)
                            .arg(QLatin1String(kPrefixes[k]));
                    // Stored without its rank: the values typed go with the first, a guess.
                    if (const auto j = jeux[size_t(k)].find({s, entreeStockee[size_t(k)]});
                        rangDevine[size_t(k)] && j != jeux[size_t(k)].end() && !j->second.empty())
                        restitution[size_t(k)] += QStringLiteral(" La fiche ne dit pas sur laquelle les valeurs saisies l'ont été : elles "
                                                                 "sont gardées avec la 1re de ce nom.");
                }
            } else if (entreeStockee[size_t(k)].isEmpty() && !l.isEmpty() && positionsExistent && positionsStockees[size_t(k)] == -1) {
                // Stored without a choice: the list stays without one.
                entree[size_t(k)] = QString();
            } else {
                entree[size_t(k)] = choixRegle(k);
            }
        }
        positionsChargees = positions();
        rangDevine = {};
    }
    // How many entries of a name the listing of `numero` holds.
    qsizetype fois(int k, const QString& numero, const QString& id) const {
        const QStringList l = liste(k, numero);
        return std::count_if(l.begin(), l.end(), [&](const QString& e) { return nomDe(e) == nomDe(id); });
    }
    // That version kept one typed set per number and entry name: a state with sets over two
    // entries of one name is not one it stored.
    bool stockableSansRangs() const {
        for (const Jeux& j : jeux) {
            std::set<std::pair<QString, QString>> vus;
            for (const auto& [cle, v] : j)
                if (!v.empty() && !vus.insert({cle.first, nomDe(cle.second)}).second) return false;
        }
        return true;
    }
    // After a closing, the sheet stored without which entry of its name each entry is, nor the
    // entries left for other numbers. The opening reads a missing rank of the entry stored from
    // its stored place: the entry there when it bears the name stored (as the listing of the
    // number stored gives it now); else the first of that name, a guess when the name stands
    // twice. A set kept aside has no place: it goes with the first of its name.
    void oublierRangs() {
        for (int k = 0; k < 3; ++k) {
            laisseeStockee[size_t(k)].clear();
            const QString ancienne = entreeStockee[size_t(k)];
            const QString nom = nomDe(ancienne);
            QString nouvelle = nom;
            if (!nom.isEmpty()) {
                const QStringList l = liste(k, numeroStocke[size_t(k)]);
                const int p = positionsExistent ? positionsStockees[size_t(k)] : -2;
                if (p >= 0 && p < l.size() && nomDe(l[p]) == nom) nouvelle = l[p];
                else rangDevine[size_t(k)] = fois(k, numeroStocke[size_t(k)], nom) > 1;
            }
            Jeux& j = jeux[size_t(k)];
            Jeux apres;
            for (auto& [cle, v] : j) {
                const bool affiche = cle.first == numeroStocke[size_t(k)] && cle.second == ancienne;
                if (!v.empty()) apres[{cle.first, affiche ? nouvelle : nomDe(cle.second)}] = v;
            }
            j = apres;
            entreeStockee[size_t(k)] = nouvelle;
        }
    }
    // The section-14 keys the label file holds after the closing.
    std::map<QString, QString> cles() const {
        std::map<QString, QString> c;
        c[QStringLiteral("Sec14_ONU_Etiquette")] = etiquette;
        for (int k = 0; k < 3; ++k) {
            const QString ks = QString::number(k);
            const QString prefixe = QStringLiteral("Sec14_") + QLatin1String(kPrefixes[k]);
            c[QStringLiteral("Sec14_ONU") + ks] = numero(k);
            // The entry by its name, and which of them when its name stands twice.
            c[QStringLiteral("Sec14_Entree") + ks] = nomDe(entree[size_t(k)]);
            // Which of them: whenever the name stands twice for the number, the first included.
            const auto rang = [&](const QString& cle, const QString& numero, const QString& id) {
                if (rangDe(id) > 0 || fois(k, numero, id) > 1) c[cle] = QString::number(rangDe(id));
            };
            if (!entree[size_t(k)].isEmpty()) rang(QStringLiteral("Sec14_Rang") + ks, boite[size_t(k)], entree[size_t(k)]);
            const std::pair<QString, QString> affiche{numero(k), entree[size_t(k)]};
            int j = 0;
            for (const auto& [cle, v] : jeux[size_t(k)]) {
                if (v.empty()) continue;
                const QString suffixe = cle == affiche ? QString() : QStringLiteral("_%1").arg(++j);
                if (!suffixe.isEmpty()) {
                    c[QStringLiteral("Sec14_ONU") + ks + suffixe] = cle.first;
                    c[QStringLiteral("Sec14_Entree") + ks + suffixe] = nomDe(cle.second);
                    if (!cle.second.isEmpty()) rang(QStringLiteral("Sec14_Rang") + ks + suffixe, cle.first, cle.second);
                }
                for (const auto& [n, t] : v) c[prefixe + QString::number(n) + suffixe] = t.trimmed();
            }
            j = 0;
            for (const auto& [n, e] : laisseeStockee[size_t(k)]) {
                const QString suffixe = QStringLiteral("_%1").arg(++j);
                c[QStringLiteral("Sec14_Laissee") + ks + suffixe] = n;
                c[QStringLiteral("Sec14_LaisseeEntree") + ks + suffixe] = nomDe(e);
                if (!e.isEmpty()) rang(QStringLiteral("Sec14_LaisseeRang") + ks + suffixe, n, e);
            }
        }
        return c;
    }
};

std::string texte(const QString& s) { return s.toStdString(); }

class Section14Fixture : public ParcoursFDSTest {
public:
    void editerEditeur(const std::function<void(frmFDS&)>& action) { editer(action); }
    DialoguesScriptes& scripts() { return dialogues(); }
    QStringList messages() const { return textesMessages(); }
    static QString lirePdf(const QString& chemin) { return textePdf(chemin); }
    static ContenuEtiquette lire(const QString& chemin) { return lireEtiquette(chemin); }
    QString etiquette() const { return stockage_ + kProduit + QStringLiteral(".sgh"); }
    QString pdf() const { return stockage_ + QStringLiteral("FDS/") + kProduit + QStringLiteral(".pdf"); }
    // The road table taken away (`absente`) or put back.
    void tableRoute(bool absente) {
        const QString c = donnees_ + QLatin1String(kFichiers[0]);
        QFile::remove(c);
        if (absente) return;
        QFile f(c);
        if (f.open(QIODevice::WriteOnly)) f.write(route_);
    }
    QByteArray route_;  // the road table's bytes, damaged or not
    void numeroEtiquette(const QString& numero) { Taper_Numero_Etiquette(f, numero); }
    // `degat`: the road table's damage (none by default).
    void demarrer(const QString& numero = QStringLiteral("1170"), DegatRoute degat = {}) {
        degatRoute() = degat;
        for (int k = 0; k < 3; ++k) {
            const QString c = donnees_ + QLatin1String(kFichiers[k]);
            QFile::remove(c);
            QFile::copy(fixture(QStringLiteral("transport/") + QLatin1String(kFichiers[k])), c);
            QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
            tables()[size_t(k)] = lireTable(c);
        }
        {
            QFile sain(fixture(QStringLiteral("transport/") + QLatin1String(kFichiers[0])));
            if (sain.open(QIODevice::ReadOnly)) route_ = abimerRoute(autreDegat(sain.readAll(), tables()[0]), tables()[0]);
            tableRoute(false);
        }
        lancer();
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kProduit);
        if (numero.isEmpty()) f->Mnu_Save->trigger();
        else numeroEtiquette(numero);
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
    }
};

// What the commands act on: the editor while it is open, the first difference found.
struct Systeme {
    Section14Fixture* t = nullptr;
    frmFDS* e = nullptr;
    std::string echec;
};

ZoneTexte* champ(frmFDS& e, int k, int n) { return (k == 0 ? e.txtADR : k == 1 ? e.txtIMDG : e.txtIATA)[size_t(n)]; }

void focaliser(frmFDS& e, QWidget* w, int page) {
    e.sstFDS->setCurrentIndex(page);
    QApplication::setActiveWindow(&e);
    w->setFocus(Qt::MouseFocusReason);
}

// The editor against the model: every box, field and line.
void comparer(const Modele& m, Systeme& s, const std::string& action) {
    if (!s.echec.empty() || !s.e) return;
    std::ostringstream o;
    for (int k = 0; k < 3; ++k) {
        if (s.e->txtONU[size_t(k)]->Text() != m.boite[size_t(k)])
            o << "box " << k << ": '" << texte(s.e->txtONU[size_t(k)]->Text()) << "', model '" << texte(m.boite[size_t(k)]) << "'\n";
        for (int n = premierChamp(k); n <= 13; ++n)
            if (champ(*s.e, k, n)->Text() != m.champ(k, n))
                o << "mode " << k << " field " << n << ": '" << texte(champ(*s.e, k, n)->Text()) << "', model '" << texte(m.champ(k, n))
                  << "'\n";
        if (s.e->lblONU[size_t(k)]->text() != m.ligne(k))
            o << "line " << k << ": '" << texte(s.e->lblONU[size_t(k)]->text()) << "', model '" << texte(m.ligne(k)) << "'\n";
    }
    if (!o.str().empty()) s.echec = "after " + action + ":\n" + o.str();
}

using Action = rc::state::Command<Modele, Systeme>;

// Closing commands end the editing: they run between two openings.
struct Fermeture : Action {
    virtual void entreOuvertures(const Modele&, Systeme&) const {}
};

struct TaperChamp : Action {
    int k, n;
    QString valeur;
    explicit TaperChamp(const Modele& m) {
        k = modeTire(m.dernier);
        n = entier(premierChamp(k), 14);
        // Ordinary values, values with blanks at the ends, the entry's own value, an emptied field.
        std::vector<QString> choix = {QStringLiteral("Z1"), QStringLiteral("P001 IBC03"), QStringLiteral(" E2 "), QString(),
                                      QStringLiteral("x9"), m.champ(k, n)};
        for (const QString& e : m.liste(k, m.boite[size_t(k)])) choix.push_back(valeurEntree(k, e, n));
        valeur = tirer(rc::gen::elementOf(choix));
        if (valeur == m.champ(k, n) && (entier(0, 2) == 1)) valeur = valeur + QStringLiteral("7");
    }
    void apply(Modele& m) const override {
        m.taperChamp(k, n, valeur);
        m.dernier = k;
    }
    void run(const Modele& m, Systeme& s) const override {
        if (!s.echec.empty()) return;
        ZoneTexte* c = champ(*s.e, k, n);
        focaliser(*s.e, c, 18 + k);
        QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, valeur);
        Modele apres = m;
        apply(apres);
        comparer(apres, s, "field " + std::to_string(n) + " of mode " + std::to_string(k) + " typed '" + texte(valeur) + "'");
    }
    void show(std::ostream& os) const override { os << "TaperChamp(" << k << ", " << n << ", '" << texte(valeur) << "')"; }
};

// Keys into a UN box: a digit typed at the end, the last character erased, a blank typed at
// either end, the whole text replaced by a number (typed key by key, or pasted at once), or
// the last character erased and typed again (away from the number and back).
struct EditerBoite : Action {
    int k, genre;
    QString texte_;
    explicit EditerBoite(const Modele& m) {
        k = modeTire(m.dernier);
        // Erasing the last digit and typing a "0" again goes away from a number and back.
        genre = tirer(rc::gen::weightedElement<int>({{2, 0}, {2, 1}, {1, 2}, {1, 3}, {2, 4}, {1, 5}, {6, 6}}));
        if (genre == 0) texte_ = tirer(rc::gen::weightedElement<QString>({{4, QStringLiteral("0")}, {1, QStringLiteral("7")}, {1, QStringLiteral("9")}}));
        if (genre == 1 || genre == 6) RC_PRE(!m.boite[size_t(k)].isEmpty());
        if (genre >= 4)
            texte_ = tirer(rc::gen::weightedElement<QString>({{3, QStringLiteral("1170")}, {1, QStringLiteral("1230")}, {1, QStringLiteral("1090")},
                                                         {1, QStringLiteral("1993")}, {1, QStringLiteral(" 1230")}, {2, QString()}}));
    }
    // The texts the box goes through, one per change it sees.
    std::vector<QString> etapes(const QString& avant) const {
        switch (genre) {
            case 0: return {avant + texte_};
            case 1: return {avant.left(avant.size() - 1)};
            case 2: return {u' ' + avant};
            case 3: return {avant + u' '};
            case 6: return {avant.left(avant.size() - 1), avant};
            case 4: {  // typed key by key over the whole text selected
                std::vector<QString> v;
                if (texte_.isEmpty()) return {QString()};
                for (qsizetype i = 1; i <= texte_.size(); ++i) v.push_back(texte_.left(i));
                return v;
            }
            default: return {texte_};  // pasted
        }
    }
    void apply(Modele& m) const override {
        for (const QString& t : etapes(m.boite[size_t(k)])) m.changerBoite(k, t);
        m.dernier = k;
    }
    void run(const Modele& m, Systeme& s) const override {
        if (!s.echec.empty()) return;
        ZoneTexte* b = s.e->txtONU[size_t(k)];
        focaliser(*s.e, b, 18 + k);
        switch (genre) {
            case 0: QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier); QTest::keyClicks(b, texte_); break;
            case 1: QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier); QTest::keyClick(b, Qt::Key_Backspace); break;
            case 2: QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier); QTest::keyClick(b, Qt::Key_Space); break;
            case 3: QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier); QTest::keyClick(b, Qt::Key_Space); break;
            case 6:
                QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClick(b, Qt::Key_Backspace);
                QTest::keyClicks(b, m.boite[size_t(k)].right(1));
                break;
            case 4:
                QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
                if (texte_.isEmpty()) QTest::keyClick(b, Qt::Key_Delete);
                else QTest::keyClicks(b, texte_);
                break;
            default:
                QApplication::clipboard()->setText(texte_);
                QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
                if (texte_.isEmpty()) QTest::keyClick(b, Qt::Key_Delete);
                else QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        }
        Modele apres = m;
        apply(apres);
        comparer(apres, s, "box " + std::to_string(k) + " edited (" + std::to_string(genre) + " '" + texte(texte_) + "')");
    }
    void show(std::ostream& os) const override { os << "EditerBoite(" << k << ", " << genre << ", '" << texte(texte_) << "')"; }
};

struct ChoisirEntree : Action {
    int k, i;
    explicit ChoisirEntree(const Modele& m) {
        k = modeTire(m.dernier);
        // The road list while it holds a name twice, one time in two.
        if (const QStringList route = m.liste(0, m.boite[0]);
            std::any_of(route.begin(), route.end(), [](const QString& e) { return rangDe(e) > 0; }) && entier(0, 2) == 0)
            k = 0;
        const QStringList l = m.liste(k, m.boite[size_t(k)]);
        RC_PRE(!l.isEmpty());
        // Another entry than the one chosen, more often; the other entry of its name when the
        // name stands twice, as often.
        const int choisie = int(l.indexOf(m.entree[size_t(k)]));
        const int autre = entier(0, 5);
        int jumelle = -1;
        for (int j = 0; j < int(l.size()); ++j)
            if (j != choisie && choisie >= 0 && nomDe(l[j]) == nomDe(l[choisie])) jumelle = j;
        i = l.size() > 1 && autre > 0 ? (choisie + 1) % int(l.size()) : entier(0, int(l.size()));
        if (autre >= 3 && jumelle >= 0) i = jumelle;
        // A later entry of a name standing twice, one time in three: the entry a sheet that
        // does not store which of them it is loses (the first comes by itself).
        for (int j = 0; j < int(l.size()); ++j)
            if (rangDe(l[j]) > 0 && j != choisie && entier(0, 3) == 0) i = j;
    }
    void checkPreconditions(const Modele& m) const override { RC_PRE(i < m.liste(k, m.boite[size_t(k)]).size()); }
    void apply(Modele& m) const override {
        m.entree[size_t(k)] = m.liste(k, m.boite[size_t(k)])[i];
        m.restitution[size_t(k)].clear();
        m.dernier = k;
    }
    void run(const Modele& m, Systeme& s) const override {
        if (!s.echec.empty()) return;
        ListeCoches* l = s.e->lstONU[size_t(k)];
        s.e->sstFDS->setCurrentIndex(18 + k);
        QApplication::setActiveWindow(s.e);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        Modele apres = m;
        apply(apres);
        comparer(apres, s, "entry " + std::to_string(i) + " of mode " + std::to_string(k) + " clicked");
    }
    void show(std::ostream& os) const override { os << "ChoisirEntree(" << k << ", " << i << ")"; }
};

// "Lancer la création PDF", each question answered as drawn (Oui or Non, the first Non ends
// the publication). At most three per sequence: each is a document written and read back.
struct Publier : Action {
    std::array<bool, 4> oui;
    explicit Publier(const Modele&) {
        for (bool& o : oui) o = tirer(rc::gen::weightedElement<bool>({{3, true}, {1, false}}));
    }
    void checkPreconditions(const Modele& m) const override { RC_PRE(m.publications < 3); }
    // The publication saves the sheet first, whatever the answers.
    void apply(Modele& m) const override {
        ++m.publications;
        m.enregistrer();
    }
    void run(const Modele& m, Systeme& s) const override;
    void show(std::ostream& os) const override {
        os << "Publier(";
        for (size_t q = 0; q < oui.size(); ++q) os << (q ? ", " : "") << (oui[q] ? "Oui" : "Non");
        os << ")";
    }
};

struct Rouvrir : Fermeture {
    void apply(Modele& m) const override {
        m.fermer();
        m.ouvrir();
    }
    void run(const Modele&, Systeme&) const override {}
    void show(std::ostream& os) const override { os << "Rouvrir"; }
};

struct NumeroEtiquette : Fermeture {
    QString numero;
    // One time in three the label's number comes back to `retour` (the number it had) after
    // one opening with the other number, nothing done in it: away and back across openings.
    QString retour;
    explicit NumeroEtiquette(const Modele& m) {
        // The label's number emptied too: the boxes that followed it become empty.
        numero = tirer(rc::gen::elementOf(std::vector<QString>{QStringLiteral("1230"), QStringLiteral("1090"), QStringLiteral("1170"), QString()}));
        RC_PRE(numero != m.etiquette);
        if (entier(0, 3) == 0) retour = m.etiquette.isNull() ? QStringLiteral("") : m.etiquette;
    }
    void checkPreconditions(const Modele& m) const override {
        RC_PRE(numero != m.etiquette);
        RC_PRE(retour.isNull() || retour == m.etiquette);
    }
    void apply(Modele& m) const override {
        m.fermer();
        m.etiquette = numero;
        m.ouvrir();
        if (retour.isNull()) return;
        m.fermer();
        m.etiquette = retour;
        m.ouvrir();
    }
    void entreOuvertures(const Modele&, Systeme& s) const override {
        s.t->numeroEtiquette(numero);
        if (retour.isNull()) return;
        s.t->editerEditeur([](frmFDS&) {});
        s.t->numeroEtiquette(retour);
    }
    void run(const Modele&, Systeme&) const override {}
    void show(std::ostream& os) const override {
        os << "NumeroEtiquette(" << texte(numero);
        if (!retour.isNull()) os << ", back to '" << texte(retour) << "'";
        os << ")";
    }
};

// Between two openings the road table goes (as the program ships it: no table) or comes back:
// a table changed between two openings.
struct ChangerTable : Fermeture {
    explicit ChangerTable(const Modele&) {}
    void apply(Modele& m) const override {
        m.fermer();
        m.routeAbsente = !m.routeAbsente;
        m.ouvrir();
    }
    void entreOuvertures(const Modele& m, Systeme& s) const override { s.t->tableRoute(!m.routeAbsente); }
    void run(const Modele&, Systeme&) const override {}
    void show(std::ostream& os) const override { os << "ChangerTable"; }
};

// The sheet in the working document as the version before the entries of one name were told
// apart stored it: without any "Sec14_Rang…" nor "Sec14_Laissee…" key (it wrote neither).
std::string oterRangs() {
    IniFile::viderCache();
    const QString doc = Chemin_Document_Etiquette();
    std::string echec;
    for (const auto& [cle, valeur] : IniFile::entrees(doc, QStringLiteral("FDS")))
        if (cle.startsWith(QStringLiteral("Sec14_Rang"), Qt::CaseInsensitive) || cle.startsWith(QStringLiteral("Sec14_Laissee"), Qt::CaseInsensitive))
            if (!IniFile::supprimerCle(doc, QStringLiteral("FDS"), cle)) echec = "the key " + texte(cle) + " could not be taken out";
    IniFile::viderCache();
    return echec;
}

// Between two openings the sheet becomes one stored by the version before the entries of one
// name were told apart: the same keys without any "Sec14_Rang…" nor "Sec14_Laissee…" (that
// version wrote neither), in the working document the next opening reads. That version kept
// one typed set per number and entry name: states with sets over two twins are left out.
struct SansRangs : Fermeture {
    explicit SansRangs(const Modele& m) { RC_PRE(m.stockableSansRangs()); }
    void checkPreconditions(const Modele& m) const override { RC_PRE(m.stockableSansRangs()); }
    void apply(Modele& m) const override {
        m.fermer();
        m.oublierRangs();
        m.ouvrir();
    }
    void entreOuvertures(const Modele&, Systeme& s) const override {
        if (const std::string e = oterRangs(); !e.empty() && s.echec.empty()) s.echec = e;
    }
    void run(const Modele&, Systeme&) const override {}
    void show(std::ostream& os) const override { os << "SansRangs"; }
};

// Section 14 of the published sheet: each mode's rows as the model's fields give them.
void Publier::run(const Modele& m, Systeme& s) const {
    if (!s.echec.empty()) return;
    auto& d = s.t->scripts();
    d.messages.clear();
    s.e->chkShell->setChecked(false);
    QApplication::setActiveWindow(s.e);
    std::ostringstream o;
    // The questions, in this order: a number other than the label's; a box that lists nothing
    // only because of a blank at its ends; typed values shown on the page of a mode without
    // number (the sheet prints "NON RÉGLEMENTÉ" only). The air rows of an aircraft kind left
    // unticked are the user's choice of what is printed: no question); values of a chosen
    // entry that the table does not give sure (printed empty) with nothing typed over them.
    bool autre = false, blanc = false, nonImprimees = false, douteuses = false;
    for (int k = 0; k < 3; ++k) {
        const QString n = m.numero(k);
        autre = autre || (!n.isEmpty() && !m.etiquette.isEmpty() && n != m.etiquette);
        blanc = blanc || (!n.isEmpty() && n != m.boite[size_t(k)] && !m.liste(k, n).isEmpty());
        const auto j = m.jeux[size_t(k)].find({n, m.entree[size_t(k)]});
        for (int c = premierChamp(k); c <= 13 && j != m.jeux[size_t(k)].end(); ++c) {
            const auto v = j->second.find(c);
            if (v != j->second.end() && !v->second.trimmed().isEmpty() && n.isEmpty()) nonImprimees = true;
        }
        if (n.isEmpty() || m.entree[size_t(k)].isEmpty()) continue;
        for (const QString& cle : douteusesDe(k, m.entree[size_t(k)]))
            douteuses = douteuses || j == m.jeux[size_t(k)].end() || !j->second.contains(cle.mid(3).toInt());
    }
    const bool attendues[4] = {autre, blanc, nonImprimees, douteuses};
    d.reponses.clear();
    bool publie = true;
    for (int q = 0; q < 4 && publie; ++q)
        if (attendues[q]) {
            d.reponses.push_back(oui[size_t(q)] ? vbYes : vbNo);
            publie = oui[size_t(q)];
        }
    QFile::remove(s.t->pdf());
    QTest::mouseClick(s.e->cmdPDF, Qt::LeftButton);
    bool vues[4] = {false, false, false, false};
    for (const auto& q : d.messages) {
        if (degatRoute().placee() && q.titre == QStringLiteral("Kordavin - Fichier endommagé")) continue;
        if (q.texte.contains(QStringLiteral("n'est pas celui de l'étiquette"))) vues[0] = true;
        else if (q.texte.contains(QStringLiteral("commence ou finit par un blanc"))) vues[1] = true;
        else if (q.texte.contains(QStringLiteral("que la FDS ne publiera pas"))) vues[2] = true;
        else if (q.texte.contains(QStringLiteral("n'ont pas pu être lues sûrement"))) vues[3] = true;
        else o << "message: " << texte(q.texte) << "\n";
    }
    const char* const noms[4] = {"another number", "a blank", "typed values not printed", "values not read sure"};
    bool avant = true;
    for (int q = 0; q < 4; ++q) {
        const bool posee = avant && attendues[q];
        if (vues[q] != posee) o << "question on " << noms[q] << ": " << vues[q] << ", model " << posee << "\n";
        if (attendues[q] && !oui[size_t(q)]) avant = false;
    }
    if (!d.reponses.empty()) o << d.reponses.size() << " answers left\n";
    d.reponses.clear();
    d.messages.clear();
    if (QFile::exists(s.t->pdf()) != publie) o << "published: " << !publie << ", model " << publie << "\n";
    if (!publie || !o.str().empty()) {
        if (!o.str().empty()) s.echec = "after the publication:\n" + o.str();
        Modele apres = m;
        apply(apres);
        comparer(apres, s, "the publication");
        return;
    }
    const QString tout = Section14Fixture::lirePdf(s.t->pdf());
    const qsizetype s14 = tout.indexOf(QStringLiteral("SECTION 14 :")), s15 = tout.indexOf(QStringLiteral("SECTION 15 :"));
    if (s14 < 0 || s15 < s14) o << "no section 14 in the sheet\n";
    const QString section = s14 >= 0 && s15 > s14 ? tout.mid(s14, s15 - s14) : QString();
    const char* const entetes[4] = {"Transport terrestre : ADR/RID", "Transport maritime : IMO-IMDG", "Transport aérien : IATA", "\x01"};
    for (int k = 0; k < 3 && o.str().empty(); ++k) {
        const qsizetype a = section.indexOf(QString::fromUtf8(entetes[k]));
        qsizetype b = section.indexOf(QString::fromUtf8(entetes[k + 1]));
        if (b < 0) b = section.size();
        QStringList lignes;
        for (const QString& l : section.mid(a, b - a).split(u'\n')) lignes << l.simplified();
        const QString n = m.numero(k);
        const QString onu = QStringLiteral("N° UN : ") + (n.isEmpty() ? QStringLiteral("NON RÉGLEMENTÉ") : n);
        if (!lignes.contains(onu)) o << "mode " << k << ": no line '" << texte(onu) << "'\n";
        if (n.isEmpty()) continue;
        for (int c = 1; c <= 13; ++c) {
            const QString v = m.champ(k, c).simplified();
            if (k == 0 && c == 1) {
                if (!v.isEmpty() && !lignes.contains(QStringLiteral("Désignation officielle de transport : ") + v))
                    o << "mode 0: designation '" << texte(v) << "' not published\n";
                continue;
            }
            const QString titre = QString::fromUtf8(kTitres[k][c]);
            if (titre.isEmpty()) continue;
            const QString attendue = v.isEmpty() ? titre + QStringLiteral(" :") : titre + QStringLiteral(" : ") + v;
            if (!lignes.contains(attendue)) o << "mode " << k << " field " << c << ": no line '" << texte(attendue) << "'\n";
        }
    }
    if (!o.str().empty()) s.echec = "after the publication:\n" + o.str() + texte(section);
    Modele apres = m;
    apply(apres);
    comparer(apres, s, "the publication");
}

// The label file's section-14 keys against the model's, after a closing.
std::string comparerFichier(const Modele& m, Section14Fixture& t) {
    std::map<QString, QString> lues;
    const ContenuEtiquette contenu = Section14Fixture::lire(t.etiquette());
    const auto fds = contenu.find(QStringLiteral("FDS"));
    if (fds != contenu.end())
        for (const auto& [cle, v] : fds->second)
        if (cle.startsWith(QStringLiteral("Sec14_")) && cle != QStringLiteral("Sec14_GE") && cle != QStringLiteral("Sec14_CTD") &&
            !cle.startsWith(QStringLiteral("Sec14_Avion")))
                lues[cle] = v;
    const auto attendues = m.cles();
    if (lues == attendues) return {};
    std::ostringstream o;
    o << "label file after closing " << m.fermetures << ":\n";
    for (const auto& [c, v] : attendues)
        if (!lues.contains(c) || lues[c] != v) o << "  " << texte(c) << " = '" << (lues.contains(c) ? texte(lues[c]) : "(none)") << "', model '" << texte(v) << "'\n";
    for (const auto& [c, v] : lues)
        if (!attendues.contains(c)) o << "  " << texte(c) << " = '" << texte(v) << "' not in the model\n";
    return o.str();
}

// One generated road: the editor opened, the commands run, closed and opened again at each
// closing command.
void parcourir(Section14Fixture& t, const Modele& depart, const rc::state::Commands<Action>& actions) {
    Modele m = depart;
    Systeme s{&t, nullptr, {}};
    size_t i = 0;
    for (;;) {
        t.editerEditeur([&](frmFDS& e) {
            s.e = &e;
            comparer(m, s, "the opening");
            for (; i < actions.size() && s.echec.empty(); ++i) {
                if (dynamic_cast<const Fermeture*>(actions[i].get())) break;
                actions[i]->run(m, s);
                actions[i]->apply(m);
            }
        });
        s.e = nullptr;
        if (!s.echec.empty()) RC_FAIL(s.echec);
        Modele ferme = m;
        ferme.fermer();
        if (const std::string d = comparerFichier(ferme, t); !d.empty()) RC_FAIL(d);
        if (i >= actions.size()) break;
        static_cast<const Fermeture*>(actions[i].get())->entreOuvertures(m, s);
        actions[i]->apply(m);
        ++i;
    }
    // The damaged road table is told (once per opening that lists a road number), naming the
    // header joined; nothing else is said.
    auto& messages = t.scripts().messages;
    // (An entry short of a key or a byte without a character is told as damage too; a name
    // standing twice is no damage.)
    std::erase_if(messages, [](const auto& q) {
        const DegatRoute& d = degatRoute();
        if (q.titre != QStringLiteral("Kordavin - Fichier endommagé")) return false;
        if (d.jointe > 0) return q.texte.contains(QStringLiteral("se termine par l'en-tête « [") + d.omise + QStringLiteral("] »"));
        return d.autre >= 2;
    });
    if (!messages.empty()) RC_FAIL(texte(t.messages().join(u'|')));
}

}  // namespace section14_propriete

using section14_propriete::Section14Fixture;

namespace section14_propriete {
// A field of mode k emptied and typed as the user does.
void taperChamp(frmFDS& e, int k, int n, const QString& texte) {
    ZoneTexte* c = champ(e, k, n);
    focaliser(e, c, 18 + k);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Delete);
    if (!texte.isEmpty()) QTest::keyClicks(c, texte);
}
void viderBoite(frmFDS& e, int k) {
    ZoneTexte* b = e.txtONU[size_t(k)];
    focaliser(e, b, 18 + k);
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b, Qt::Key_Delete);
}
}  // namespace section14_propriete

// Values typed in the road fields while the label has no UN number (the box empty), the editor
// closed; 1170 typed as the label's number on the main window, saved, the editor opened again:
// the box takes the label's number, and the values typed come back over its first entry, as
// when the number is typed into the box. Before, they stayed aside and the sheet was published
// without them.
TEST_F(Section14Fixture, ValuesTypedWithTheLabelsNumberEmptyComeBackWhenTheBoxTakesTheLabelsNumber) {
    using namespace section14_propriete;
    demarrer(QString());
    editerEditeur([&](frmFDS& e) {
        ASSERT_TRUE(e.txtONU[0]->Text().isEmpty());
        taperChamp(e, 0, 6, QStringLiteral("Z1"));
        taperChamp(e, 1, 7, QStringLiteral("LQ5"));
    });
    numeroEtiquette(QStringLiteral("1170"));
    scripts().messages.clear();
    editerEditeur([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
        EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("Z1"));
        EXPECT_EQ(e.txtADR[2]->Text(), valeurEntree(0, QStringLiteral("1170-II-"), 2));
        EXPECT_EQ(e.txtIMDG[7]->Text(), QStringLiteral("LQ5"));
        for (int k = 0; k < 2; ++k) EXPECT_FALSE(e.lblONU[size_t(k)]->text().contains(QStringLiteral("sans numéro"))) << k;
    });
    EXPECT_TRUE(scripts().messages.empty()) << messages().join(u'|').toStdString();
}

// Values typed for 1170 at the first opening while the road table was missing (the list
// empty, stored without a choice), the table back at the next opening: the list stays without
// a choice as stored, the fields show the values typed, and the line beside the box says that
// no entry of the table is chosen. Before, the typed set hid the table's entries without a
// word.
TEST_F(Section14Fixture, ATypedSetWithoutEntryDoesNotHideTheTablesEntriesWithoutAWord) {
    using namespace section14_propriete;
    demarrer();
    const QString route = donnees_ + QStringLiteral("ADR.clp");
    ASSERT_TRUE(QFile::rename(route, route + QStringLiteral(".ailleurs")));
    editerEditeur([&](frmFDS& e) {
        ASSERT_EQ(e.lstONU[0]->ListCount(), 0);
        taperChamp(e, 0, 6, QStringLiteral("Z1"));
    });
    ASSERT_TRUE(QFile::rename(route + QStringLiteral(".ailleurs"), route));
    scripts().messages.clear();
    editerEditeur([&](frmFDS& e) {
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), -1);
        EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("Z1"));
        EXPECT_TRUE(e.lblONU[0]->text().contains(QStringLiteral("Aucune entrée de la table ADR n'est choisie"))) << texte(e.lblONU[0]->text());
        // A click on an entry shows it; the values typed without entry are told kept aside.
        e.sstFDS->setCurrentIndex(18);
        QApplication::setActiveWindow(&e);
        ListeCoches* l = e.lstONU[0];
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
        EXPECT_EQ(e.txtADR[6]->Text(), valeurEntree(0, QStringLiteral("1170-II-"), 6));
        EXPECT_TRUE(e.lblONU[0]->text().contains(QStringLiteral("sans entrée de la table non utilisées"))) << texte(e.lblONU[0]->text());
    });
    EXPECT_TRUE(scripts().messages.empty()) << messages().join(u'|').toStdString();
}

// Found by the property (its model had a list stored without a choice where the store kept
// the earlier one): the road table gone at one opening and back at the next, nothing typed.
// The choice stored while the table was there (its first entry) could not be applied while
// it was missing, and stays stored: with the table back the list chooses it again, the fields
// are the entry's and the line says nothing.
TEST_F(Section14Fixture, AChoiceStoredBeforeTheTableWentComesBackWithTheTable) {
    using namespace section14_propriete;
    demarrer();
    editerEditeur([&](frmFDS& e) { EXPECT_EQ(e.lstONU[0]->ListIndex(), 0); });
    tableRoute(true);
    editerEditeur([&](frmFDS& e) { EXPECT_EQ(e.lstONU[0]->ListCount(), 0); });
    tableRoute(false);
    editerEditeur([&](frmFDS& e) {
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
        EXPECT_EQ(e.txtADR[2]->Text(), valeurEntree(0, QStringLiteral("1170-II-"), 2));
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty()) << texte(e.lblONU[0]->text());
    });
    EXPECT_TRUE(scripts().messages.empty()) << messages().join(u'|').toStdString();
}

// "Lancer la création PDF" while the page of a mode without number shows typed values (the
// sheet prints "NON RÉGLEMENTÉ" only for it) asks first (No by default). No publishes nothing
// and shows the field; Yes publishes as before. Values the sheet prints ask nothing, nor do
// the air rows of an aircraft kind left unticked (the user's choice of what is printed).
// Before, the sheet went out without them and without a word.
TEST_F(Section14Fixture, PublishingAsksWhenTypedValuesShownWouldNotBePrinted) {
    using namespace section14_propriete;
    struct Cas {
        const char* quoi;
        int mode, champ;
        bool vider, question;
    };
    const Cas cas[] = {
        {"road without number", 0, 6, true, true},
        {"sea without number", 1, 5, true, true},
        {"air without number", 2, 5, true, true},
        {"air, passenger aircraft not ticked", 2, 7, false, false},
        {"road with its number", 0, 6, false, false},
        {"air with its number, a printed row", 2, 5, false, false},
    };
    demarrer();
    for (const Cas& c : cas) {
        for (const bool oui : {false, true}) {
            SCOPED_TRACE(std::string(c.quoi) + (oui ? " Oui" : " Non"));
            if (!c.question && !oui) continue;
            QFile::remove(pdf());
            editerEditeur([&](frmFDS& e) {
                e.chkShell->setChecked(false);
                for (int k = 0; k < 3; ++k) {
                    if (e.txtONU[size_t(k)]->Text() != QStringLiteral("1170")) {
                        focaliser(e, e.txtONU[size_t(k)], 18 + k);
                        QTest::keyClick(e.txtONU[size_t(k)], Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(e.txtONU[size_t(k)], QStringLiteral("1170"));
                    }
                    for (int n = premierChamp(k); n <= 13; ++n)
                        if (!champ(e, k, n)->Text().isEmpty() && champ(e, k, n)->Text() != valeurEntree(k, e.Entree_ONU(k), n))
                            taperChamp(e, k, n, valeurEntree(k, e.Entree_ONU(k), n));
                }
                if (c.vider) viderBoite(e, c.mode);
                taperChamp(e, c.mode, c.champ, QStringLiteral("V9"));
                scripts().messages.clear();
                scripts().reponses = {c.question ? (oui ? vbYes : vbNo) : vbYes};
                QApplication::setActiveWindow(&e);
                QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
                int questions = 0;
                for (const auto& m : scripts().messages) questions += m.texte.contains(QStringLiteral("ne publiera pas"));
                EXPECT_EQ(questions, c.question ? 1 : 0) << messages().join(u'|').toStdString();
                if (!c.question) scripts().reponses.clear();
                EXPECT_TRUE(scripts().reponses.empty());
                EXPECT_EQ(QFile::exists(pdf()), oui || !c.question);
                if (c.question && !oui) {
                    EXPECT_EQ(e.sstFDS->currentIndex(), 18 + c.mode);
                    EXPECT_TRUE(champ(e, c.mode, c.champ)->hasFocus());
                }
                scripts().messages.clear();
            });
            if (oui || !c.question) {
                const QString tout = lirePdf(pdf());
                if (c.vider) EXPECT_TRUE(tout.contains(QStringLiteral("NON RÉGLEMENTÉ"))) << texte(tout);
                if (!c.question && c.champ != 7) EXPECT_TRUE(tout.contains(QStringLiteral(" : V9"))) << texte(tout);
            }
            scripts().messages.clear();
        }
    }
}

// Found by the property (the shrunk case): a road table holding "[1170-II-]" twice, the label's
// 1170, the second of the two chosen in the road list with nothing typed, the editor closed,
// and the sheet as the version before the twins were told apart stored it (no rank key). The
// next opening chooses that second entry again, its own values in the fields. Before, the
// missing rank read as the first, whose values came without a word.
TEST_F(Section14Fixture, ASheetStoredWithoutTheRankOpensOnTheSecondTwinChosen) {
    using namespace section14_propriete;
    DegatRoute jumelles;
    jumelles.autre = 1;
    demarrer(QStringLiteral("1170"), jumelles);
    const QStringList l = listees(0, QStringLiteral("1170"));
    ASSERT_EQ(l, (QStringList{QStringLiteral("1170-II-"), QStringLiteral("1170-III-"), QStringLiteral("1170-II-#1")}));
    editerEditeur([&](frmFDS& e) {
        ListeCoches* liste = e.lstONU[0];
        focaliser(e, liste, 18);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(2)).center());
        EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("330 640C"));
    });
    ASSERT_EQ(oterRangs(), std::string());
    scripts().messages.clear();
    editerEditeur([&](frmFDS& e) {
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 2);
        for (int n = 1; n <= 13; ++n) EXPECT_EQ(e.txtADR[size_t(n)]->Text(), valeurEntree(0, QStringLiteral("1170-II-#1"), n)) << n;
        EXPECT_TRUE(e.lblONU[0]->text().isEmpty()) << texte(e.lblONU[0]->text());
    });
    EXPECT_TRUE(scripts().messages.empty()) << messages().join(u'|').toStdString();
}

// Found by the property (the shrunk case, with the rank written for the later entries only): a
// road table holding "[1170-II-]" twice, a label without UN number, the editor opened and
// closed, then 1170 typed as the label's number: the box follows the label onto the first of
// the two, and the closing stores which of them it is ("Sec14_Rang0" = "0"), so that a sheet
// without the key is one stored before the twins were told apart.
TEST_F(Section14Fixture, TheFirstOfTwoEntriesOfANameIsStoredWithItsRank) {
    using namespace section14_propriete;
    DegatRoute jumelles;
    jumelles.autre = 1;
    demarrer(QString(), jumelles);
    editerEditeur([&](frmFDS& e) { EXPECT_TRUE(e.txtONU[0]->Text().isEmpty()); });
    numeroEtiquette(QStringLiteral("1170"));
    editerEditeur([&](frmFDS& e) {
        EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
    });
    const ContenuEtiquette contenu = lire(etiquette());
    const auto fds = contenu.find(QStringLiteral("FDS"));
    ASSERT_NE(fds, contenu.end());
    const auto rang = fds->second.find(QStringLiteral("Sec14_Rang0"));
    ASSERT_NE(rang, fds->second.end());
    EXPECT_EQ(rang->second, QStringLiteral("0"));
    EXPECT_TRUE(scripts().messages.empty()) << messages().join(u'|').toStdString();
}

PROPRIETE_F(Section14Saisies, Section14Fixture, EveryTypedValueStaysWithItsNumberAndEntryUntilTheUserChangesIt, 30, 1000) {
    using namespace section14_propriete;
    // The label without UN number as often as with one: the boxes then start empty.
    const bool sansNumero = *rc::gen::arbitrary<bool>();
    // A third of the tables sound; else a header joined to the line before it, the entry
    // before holding its designation last two times in three (1170-II after 1090, 1170-III
    // after 1170-II, 1230 after 1170-III, 1789 after 1230: numbers the boxes take, 1170 the
    // label's most often).
    DegatRoute degat;
    degat.jointe = *rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {2, 2}, {2, 3}, {1, 4}});
    degat.designationDerniere = *rc::gen::weightedElement<bool>({{2, true}, {1, false}});
    // Two tables in three hold another damage: a name standing twice, an entry short of a key, a
    // byte that is no character (all on entries of 1170).
    // Half the sequences of a label with its number start from a sheet stored by the version
    // before the entries of one name were told apart (most often on a table holding a name
    // twice): the road entry drawn (a later entry of a name standing twice three times in
    // four), a value typed over it or not, the editor closed, the rank keys gone.
    const bool ancienne = !sansNumero && *rc::gen::arbitrary<bool>();
    degat.autre = ancienne ? *rc::gen::weightedElement<int>({{1, 0}, {4, 1}, {1, 2}, {1, 3}})
                           : *rc::gen::weightedElement<int>({{2, 0}, {2, 1}, {1, 2}, {1, 3}});
    demarrer(sansNumero ? QString() : QStringLiteral("1170"), degat);
    Modele m0;
    m0.etiquette = sansNumero ? QString() : QStringLiteral("1170");
    m0.ouvrir();
    if (const QStringList l = m0.liste(0, m0.boite[0]); ancienne && !l.isEmpty()) {
        int p = *rc::gen::inRange(0, int(l.size()));
        const auto jumelle = std::find_if(l.begin(), l.end(), [](const QString& e) { return rangDe(e) > 0; });
        if (jumelle != l.end() && *rc::gen::weightedElement<bool>({{3, true}, {1, false}})) p = int(jumelle - l.begin());
        const bool tape = *rc::gen::arbitrary<bool>();
        editerEditeur([&](frmFDS& e) {
            ListeCoches* liste = e.lstONU[0];
            e.sstFDS->setCurrentIndex(18);
            QApplication::setActiveWindow(&e);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(p)).center());
            if (tape) taperChamp(e, 0, 9, QStringLiteral("Z1"));
        });
        m0.entree[0] = l[p];
        if (tape) m0.taperChamp(0, 9, QStringLiteral("Z1"));
        m0.fermer();
        if (const std::string e = oterRangs(); !e.empty()) RC_FAIL(e);
        m0.oublierRangs();
        m0.ouvrir();
        RC_TAG(rangDe(l[p]) > 0 ? "starts from a later twin stored without its rank" : "starts from a sheet stored without ranks");
    }
    const auto actions = *rc::gen::resize(
        16, rc::state::gen::commands(
                m0, rc::state::gen::execOneOfWithArgs<TaperChamp, TaperChamp, TaperChamp, EditerBoite, EditerBoite, EditerBoite,
                                                      ChoisirEntree, ChoisirEntree, ChoisirEntree, Rouvrir, NumeroEtiquette, NumeroEtiquette,
                                                      ChangerTable, SansRangs,
                                                      Publier, Publier>()));
    int publications = 0, fermetures = 0, sansRangs = 0;
    for (const auto& a : actions) {
        publications += dynamic_cast<const Publier*>(a.get()) != nullptr;
        fermetures += dynamic_cast<const Fermeture*>(a.get()) != nullptr;
        sansRangs += dynamic_cast<const SansRangs*>(a.get()) != nullptr;
    }
    // The road this draws for: a second entry of a name stored without its rank.
    bool jumelleSansRang = false;
    {
        Modele mm = m0;
        for (const auto& a : actions) {
            if (dynamic_cast<const SansRangs*>(a.get())) {
                Modele ferme = mm;
                ferme.fermer();
                for (const QString& e : ferme.entreeStockee) jumelleSansRang = jumelleSansRang || rangDe(e) > 0;
            }
            a->apply(mm);
        }
    }
    RC_TAG(jumelleSansRang ? "a second twin stored without its rank" : sansRangs > 0 ? "a sheet stored without ranks" : "ranks stored");
    RC_TAG(publications > 0 ? "published" : "not published", fermetures > 0 ? "reopened" : "one opening");
    RC_TAG(actions.size() < 5 ? "under 5 actions" : actions.size() < 10 ? "5 to 9 actions" : "10 actions or more");
    RC_TAG(sansNumero ? "label without number" : "label with number");
    RC_TAG(degat.jointe == 0 ? "no header joined" : degat.designationDerniere ? "a header joined to a designation" : "a header joined to a last key");
    RC_TAG(degat.autre == 0 ? "no other damage" : degat.autre == 1 ? "a name standing twice" : degat.autre == 2 ? "an entry short of a key" : "a byte without a character");
    parcourir(*this, m0, actions);
}
