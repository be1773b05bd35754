/*
 * Holds the codes of the thirteen statement lists, finds their texts, and keeps the lists, the
 * editing box and the label's working document in step. A statement is identified by its list and
 * item numbers, which name both its section in the statement file and its keys in the document.
 * Filling a list takes the user's text from the document first, then the statement file, then the
 * complements. Ticks and clicks choose, through Phrase_Selectionnee, the statement that
 * Valider_Mention later writes to. Signaler_Ecriture_Document turns a run of failed writes into a
 * single warning.
 */
#include "hazard_rules/Phrases_Multilingues.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Variantes_H350.h"
#include "platform/Sablier.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <sys/stat.h>
#include <array>

// Apres_Coche_Item and Apres_Clic_Liste set it for a ticked item and clear it for an unticked one;
// while it is empty, Valider_Mention writes nothing. "8-20" stands for item 20 of list 8.
QString Phrase_Selectionnee;

namespace {

// Statement codes of each list, in item order (the statement file's "Code" keys follow it).
const std::array<const char*, kNombreListes> kCodes = {
    // 0
    "S1 S2 S3 S4 S5 S6 S7 S8 S9 S12 S13 S14 S15 S16 S17 S18 S20 S21 S22 S23 S24 S25 S26 S27 S28 S29 S30 S33 S35 S36 S37 S38 S39 S40 S41 S42 S43 S45 S46 S47 S48 S49 S50 S51 S52 S53 S56 S57 S59 S60 S61 S62 S63 S64",
    // 1
    "S1/2 S3/7 S3/9/14 S3/9/14/49 S3/9/49 S3/14 S7/8 S7/9 S7/47 S20/21 S24/25 S27/28 S29/35 S29/56 S36/37 S36/37/39 S36/39 S37/39 S47/49",
    // 2
    "P101 P102 P103",
    // 3
    "P201 P202 P210 P211 P220 P221 P222 P223 P230 P231 P232 P233 P234 P235 P240 P241 P242 P243 P244 P250 P251 P260 P261 P262 P263 P264 P270 P271 P272 P273 P280 P281 P282 P283 P284 P285 P231+P232 P235+P410",
    // 4
    // (items 75 to 77: the successors of deleted statements, from the complements file)
    "P301 P302 P303 P304 P305 P306 P307 P308 P309 P310 P311 P312 P313 P314 P315 P320 P321 P322 P330 P331 P332 P333 P334 P335 P336 P337 P338 P340 P341 P342 P350 P351 P352 P353 P360 P361 P362 P363 P370 P371 P372 P373 P374 P375 P376 P377 P378 P380 P381 P390 P391 P301+P310 P301+P312 P301+P330+P331 P302+P334 P302+P350 P302+P352 P303+P361+P353 P304+P340 P304+P341 P305+P351+P338 P306+P360 P307+P311 P308+P313 P309+P311 P332+P313 P333+P313 P335+P334 P337+P313 P342+P311 P370+P376 P370+P378 P370+P380 P370+P380+P375 P371+P380+P375 P308+P311 P370+P372+P380+P373 P302+P335+P334",
    // 5
    "P401 P402 P403 P404 P405 P406 P407 P410 P411 P412 P413 P420 P422 P402+P404 P403+P233 P403+P235 P410+P403 P410+P412 P411+P235",
    // 6
    "P501 P502",
    // 7
    "H200 H201 H202 H203 H204 H205 H220 H221 H222 H223 H224 H225 H226 H228 H240 H241 H242 H250 H251 H252 H260 H261 H270 H271 H272 H280 H281 H290",
    // 8
    "H300 H301 H302 H304 H310 H311 H312 H314 H315 H317 H318 H319 H330 H331 H332 H334 H335 H336 H340 H341 H350 H351 H360 H361 H362 H370 H371 H372 H373 H300+H310 H300+H330 H310+H330 H300+H310+H330 H301+H311 H301+H331 H311+H331 H301+H311+H331 H302+H312 H302+H332 H312+H332 H302+H312+H332",
    // 9
    "H400 H401 H402 H410 H411 H412 H413 H420",
    // 10
    "EUH001 EUH006 EUH014 EUH018 EUH019 EUH029 EUH031 EUH032 EUH044 EUH059 EUH066 EUH070 EUH071 EUH201 EUH201A EUH202 EUH203 EUH204 EUH205 EUH206 EUH207 EUH208 EUH209 EUH209A EUH210 EUH401",
    // 11
    "R1 R2 R3 R4 R5 R6 R7 R8 R9 R10 R11 R12 R14 R15 R16 R17 R18 R19 R20 R21 R22 R23 R24 R25 R26 R27 R28 R29 R30 R31 R32 R33 R34 R35 R36 R37 R38 R39 R40 R41 R42 R43 R44 R45 R46 R48 R49 R50 R51 R52 R53 R54 R55 R56 R57 R58 R59 R60 R61 R62 R63 R64 R65 R66 R67 R68",
    // 12
    "R14/15 R15/29 R20/21 R20/22 R20/21/22 R21/22 R23/24 R23/25 R23/24/25 R24/25 R26/27 R26/28 R26/27/28 R27/28 R36/37 R36/38 R36/37/38 R37/38 R39/23 R39/24 R39/25 R39/23/24 R39/23/25 R39/24/25 R39/23/24/25 R39/26 R39/27 R39/28 R39/26/27 R39/26/28 R39/27/28 R39/26/27/28 R42/43 R48/20 R48/21 R48/22 R48/20/21 R48/20/22 R48/21/22 R48/20/21/22 R48/23 R48/24 R48/25 R48/23/24 R48/23/25 R48/24/25 R48/23/24/25 R50/53 R51/53 R52/53 R68/20 R68/21 R68/22 R68/20/21 R68/20/22 R68/21/22 R68/20/21/22",
};

const QString kSectionDocument = QStringLiteral("DangerConseil");

// The same name serves twice: as the section of an item in the statement file and, behind the
// language prefix, as the key of the user's text in the document. List 8, item 20 gives
// "Specifique8-20", and its English user text sits under "ENSpecifique8-20".
QString Section_Item(int liste, int item) {
    return QStringLiteral("Specifique%1-%2").arg(liste).arg(item);
}

}  // namespace

// Derived from the code table, so it follows any code appended there: list 2 has three codes and
// gives 2. The -1 for an unknown list makes a loop up to the bound run zero times.
int Borne_Liste(int liste) {
    if (liste < 0 || liste >= kNombreListes) return -1;
    return int(Codes_Liste(liste).size()) - 1;
}

// The position of a code in its table row is its item number, and that number is stored in the
// file keys. A new code therefore goes at the end of a row; inserted in the middle, it would shift
// later items onto the texts and ticks of their neighbours.
QStringList Codes_Liste(int liste) {
    if (liste < 0 || liste >= kNombreListes) return {};
    return QString::fromLatin1(kCodes[size_t(liste)]).split(u' ');
}

// Looks the code up in an index built on the first call and kept for the program's life. H350
// gives list 8, item 20; a combined code such as P301+P310 is one entry of its own, list 4, item
// 51. When the code is unknown, liste and item are left untouched, so the result must be tested
// before they are used.
bool Item_Du_Code(const QString& code, int& liste, int& item) {
    static const QHash<QString, QPair<int, int>> index = [] {
        QHash<QString, QPair<int, int>> h;
        for (int l = 2; l <= 10; ++l) {
            const QStringList c = Codes_Liste(l);
            for (int i = 0; i < c.size(); ++i) h.insert(c[i], {l, i});
        }
        return h;
    }();
    const auto it = index.constFind(code);
    if (it == index.constEnd()) return false;
    liste = it->first;
    item = it->second;
    return true;
}

// value() gives an empty string for an item out of range, and an unknown list yields an empty code
// list, so neither needs a check here.
QString Code_Item_Liste(int liste, int item) { return Codes_Liste(liste).value(item); }

QStringList Langues_Phrases() {
    return {QStringLiteral("FR"), QStringLiteral("ES"), QStringLiteral("DE"), QStringLiteral("EN"),
            QStringLiteral("IT"), QStringLiteral("NL"), QStringLiteral("PT")};
}

QString Cle_Langue(const QString& entree) { return entree.left(2).trimmed(); }

QString Prefixe_Langue(const QString& langue) {
    return langue == QStringLiteral("FR") ? QString() : langue;
}

QString Fichier_Phrases() { return Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp"); }

// Keeps everything up to and including the last '/'. A path without one leaves nothing before the
// name, since lastIndexOf then gives -1 and left(0) is empty.
QString Fichier_Voisin_Phrases(const QString& fichierPhrases, const QString& nom) {
    return fichierPhrases.left(fichierPhrases.lastIndexOf(u'/') + 1) + nom;
}

QString Fichier_Complements_De(const QString& fichierPhrases) {
    return Fichier_Voisin_Phrases(fichierPhrases, QStringLiteral("phrasesHP_complements.clp"));
}

QString Lire_Phrase(const QString& fichierPhrases, const QString& section, const QString& cle) {
    // The "Code" key decides for the whole section: once the statement file has it, a language key
    // missing there is not looked for in the complements.
    if (IniFile::existe(fichierPhrases, section, QStringLiteral("Code"))) return LireINI(fichierPhrases, section, cle);
    return LireINI(Fichier_Complements_De(fichierPhrases), section, cle);
}

QString Texte_Item_Fichier(int liste, int item, const QString& langue) {
    const QString f = Fichier_Phrases();
    const QString section = Section_Item(liste, item);
    // The blank is added even when nothing was found, so the result is never empty.
    return Lire_Phrase(f, section, QStringLiteral("Code")) + u' ' + Lire_Phrase(f, section, langue);
}

QString Texte_Phrase(const QString& code, const QString& langue) {
    // Index code -> section, built once per statement file (path, size and date).
    static QString cleFichier;
    static QHash<QString, QString> sections;
    const QString f = Fichier_Phrases();
    // Size and time straight from the file system: QFileInfo::lastModified converts to local
    // time, which costs more than the look-up itself at every statement drawn.
    struct stat st {};
    // When stat fails, st keeps its zeros and the size counts as -1. A missing file thus has a
    // stable key of its own, and the index is not rebuilt at every call.
    const bool present = ::stat(QFile::encodeName(f).constData(), &st) == 0;
    const QString cle = f + u'|' + QString::number(present ? qint64(st.st_size) : -1) + u'|' +
                        QString::number(qint64(st.st_mtim.tv_sec)) + u'.' + QString::number(qint64(st.st_mtim.tv_nsec));
    if (cle != cleFichier) {
        sections.clear();
        for (const QString& s : IniFile::sections(f)) {
            // Only item sections of the statement file are indexed, whatever the case of their
            // names; its other sections are passed over.
            if (!s.startsWith(QStringLiteral("Specifique"), Qt::CaseInsensitive)) continue;
            const QString c = IniFile::lire(f, s, QStringLiteral("Code"));
            // The first section found with a code keeps it. As the statement file is read before
            // the complements, its wording wins over a complement with the same code.
            if (!c.isEmpty() && !sections.contains(c)) sections.insert(c, s);
        }
        const QString complements = Fichier_Complements_De(f);
        for (const QString& s : IniFile::sections(complements)) {
            const QString c = IniFile::lire(complements, s, QStringLiteral("Code"));
            if (!c.isEmpty() && !sections.contains(c)) sections.insert(c, s);
        }
        cleFichier = cle;
    }
    const auto it = sections.constFind(code);
    // The index holds section names only; Lire_Phrase decides again which of the two files the
    // section is read from.
    return it == sections.constEnd() ? QString() : Lire_Phrase(f, *it, langue);
}

QString Libelle_Compteur(int n) {
    if (n == 0) return QStringLiteral("Aucun item coché");
    if (n == 1) return QStringLiteral("1 item coché");
    return QString::number(n) + QStringLiteral(" items cochés");
}

namespace {
// Counts the ticks afresh instead of adding or subtracting one, so the caption cannot drift from
// what the list shows.
void Recompter(EtiquetteClasses& e, int liste) {
    int n = 0;
    for (int i = 0; i < e.nombreItems(liste); ++i)
        if (e.itemCoche(liste, i)) ++n;
    e.fixerCompteur(liste, Libelle_Compteur(n));
}
}  // namespace

void Charger_Listes_Phrases(EtiquetteClasses& e) {
    Sablier sablier;
    const QString document = Chemin_Document_Etiquette();
    const QString langue = e.langueAffichage();
    const QString prefixe = Prefixe_Langue(langue);
    for (int l = 0; l < kNombreListes; ++l) {
        const int borne = Borne_Liste(l);
        for (int i = 0; i <= borne; ++i) {
            QString texte = LireINI(document, kSectionDocument, prefixe + Section_Item(l, i));
            // An empty user text counts as none, so the item falls back to the statement file's
            // wording in the display language.
            if (texte.isEmpty()) texte = Texte_Item_Fichier(l, i, langue);
            e.fixerTexteItem(l, i, texte);
        }
        // The ticks stay as they were: the counter says how many there are.
        Recompter(e, l);
    }
    for (int l = 0; l < kNombreListes; ++l) e.fixerItemCourant(l, -1);
    e.fixerTexteEdition(QString());
}

// Only the texts of the display language go; the ticks and the user's texts in other languages
// stay. A list number out of range does nothing.
void Reinitialiser_Liste_Phrases(EtiquetteClasses& e, int k) {
    if (k < 0 || k >= kNombreListes) return;
    Sablier sablier;
    const QString document = Chemin_Document_Etiquette();
    const QString langue = e.langueAffichage();
    const QString prefixe = Prefixe_Langue(langue);
    const int borne = Borne_Liste(k);
    bool ok = true;
    for (int i = 0; i <= borne; ++i) {
        e.fixerTexteItem(k, i, Texte_Item_Fichier(k, i, langue));
        // The deletion stands before "&& ok" so that it is still tried after an earlier one has
        // failed; with the operands swapped, the first failure would skip the remaining keys.
        ok = SupprimerCleINI(document, kSectionDocument, (prefixe + Section_Item(k, i)).trimmed()) && ok;
    }
    e.fixerTexteEdition(QString());
    Signaler_Ecriture_Document(e, ok);
}

namespace {
// A warning about the statements, the floating windows hidden while it shows.
void Avertir_Etiquette(EtiquetteClasses& e, const QString& texte) {
    e.masquerFenetresFlottantes(true);
    MsgBox(texte, vbExclamation, QStringLiteral("Kordavin - Etiquette"));
    e.masquerFenetresFlottantes(false);
}
// The text typed into the box while it showed no statement, already told as written nowhere
// (forgotten when the box shows another statement or none anew).
QString g_texteSansPhraseSignale;
}  // namespace

void Apres_Coche_Item(EtiquetteClasses& e, int liste, int item) {
    const QString document = Chemin_Document_Etiquette();
    // Runs before the tick and the text are read, so that the box, the counter and the document
    // follow whatever it changes in them.
    Preciser_H350_H360_H361(e, liste);
    const bool coche = e.itemCoche(liste, item);
    // The box below the lists and the item "Valider" writes into always go together: a tick
    // shows the item's text there, so that item is the one edited; an untick empties the box,
    // so none is (else "Valider" would drop a text typed over a ticked item, or write the empty
    // box over the item clicked before).
    g_texteSansPhraseSignale.clear();
    if (coche) {
        e.fixerTexteEdition(e.texteItem(liste, item));
        Phrase_Selectionnee = QStringLiteral("%1-%2").arg(liste).arg(item);
    } else {
        e.fixerTexteEdition(QString());
        Phrase_Selectionnee.clear();
        if (liste == 8) Oublier_Variante(item);
    }
    Recompter(e, liste);
    // The key carries no language prefix: a tick holds for every language. Ticking item 20 of list
    // 8 writes "Checked8-20" as "1", and unticking removes the key instead of writing a zero.
    const QString cle = QStringLiteral("Checked%1-%2").arg(liste).arg(item);
    // Inside a tick pass of the class tree the write waits in memory and the pass tells the
    // outcome once; a single tick is told here.
    const bool ok = coche ? EcrireINI(document, kSectionDocument, cle, QStringLiteral("1"))
                          : SupprimerCleINI(document, kSectionDocument, cle);
    if (!Passe_En_Cours()) Signaler_Ecriture_Document(e, ok);
    e.rafraichir();
}

void Apres_Clic_Liste(EtiquetteClasses& e, int liste) {
    const int i = e.itemCourant(liste);
    // A list without a current item has nothing to show, so the box and the selections of the
    // other lists stay as they are.
    if (i < 0) return;
    // At most one of the thirteen lists keeps a current item, the one just clicked.
    for (int l = 0; l < kNombreListes; ++l)
        if (l != liste) e.fixerItemCourant(l, -1);
    g_texteSansPhraseSignale.clear();
    // Only a ticked statement can be edited: a click on an unticked one empties the box and leaves
    // no target for Valider_Mention.
    if (e.itemCoche(liste, i)) {
        e.fixerTexteEdition(e.texteItem(liste, i));
        Phrase_Selectionnee = QStringLiteral("%1-%2").arg(liste).arg(i);
    } else {
        e.fixerTexteEdition(QString());
        Phrase_Selectionnee.clear();
    }
    Preciser_H350_H360_H361(e, liste);
    e.rafraichir();
}

void Valider_Mention(EtiquetteClasses& e) {
    if (Phrase_Selectionnee.isEmpty()) {
        // A text typed after an untick or a click on an unticked statement belongs to no
        // statement: the user is told once for that text, which stays in the box.
        const QString tape = e.texteEdition().trimmed();
        if (tape.isEmpty() || tape == g_texteSansPhraseSignale) return;
        // Remembered before the message shows, so validating the same text again stays silent; a
        // different text is told anew.
        g_texteSansPhraseSignale = tape;
        Avertir_Etiquette(e, QStringLiteral("Le texte saisi n'a été écrit dans aucune phrase : aucune phrase cochée n'est sélectionnée.\r\n"
                                            "Cliquez sur la phrase cochée à modifier (son texte remplace alors celui de la zone), "
                                            "puis saisissez le nouveau texte et validez."));
        return;
    }
    // Splits the stored pair at its dash: "8-20" gives list 8 and item 20. The range check below
    // comes before any list or document access with these numbers.
    const qsizetype tiret = Phrase_Selectionnee.indexOf(u'-');
    const int liste = Phrase_Selectionnee.left(tiret).toInt();
    const int item = Phrase_Selectionnee.mid(tiret + 1).toInt();
    if (liste < 0 || liste >= kNombreListes || item < 0 || item >= e.nombreItems(liste)) return;
    // The box is multi-line: its lines are joined by Chr(160), the label file's own line
    // separator, so that the value stays on one line of the file and the label shows the breaks.
    const QString texte = Joindre_Lignes(e.texteEdition().trimmed(), ChrC(160));
    e.fixerTexteItem(liste, item, texte);
    // The text is kept for the current display language only; wordings given in other languages
    // are separate keys and do not change.
    const QString cle = Prefixe_Langue(e.langueAffichage()) + Section_Item(liste, item);
    Signaler_Ecriture_Document(e, EcrireINI(Chemin_Document_Etiquette(), kSectionDocument, cle, texte));
    e.rafraichir();
}

// The shown text is compared first, then the document in all seven languages. With French on
// screen and unchanged, a differing text under "ENSpecifique8-20" still gives true. A stored text
// equal to the file's does not count as the user's own.
bool Texte_Item_Modifie(int liste, int item, const QString& texteAffiche, const QString& langue) {
    if (!texteAffiche.isEmpty() && texteAffiche != Texte_Item_Fichier(liste, item, langue)) return true;
    const QString document = Chemin_Document_Etiquette();
    for (const QString& l : Langues_Phrases()) {
        const QString texte = LireINI(document, kSectionDocument, Prefixe_Langue(l) + Section_Item(liste, item));
        if (!texte.isEmpty() && texte != Texte_Item_Fichier(liste, item, l)) return true;
    }
    return false;
}

// The item shows the file's text again even when a deletion fails. The outcome is returned, not
// reported here, so the caller has to deal with it.
bool Oublier_Texte_Item(EtiquetteClasses& e, int liste, int item) {
    e.fixerTexteItem(liste, item, Texte_Item_Fichier(liste, item, e.langueAffichage()));
    const QString document = Chemin_Document_Etiquette();
    bool ok = true;
    // Every language is tried, even after a failure, and one failure is enough to return false.
    for (const QString& l : Langues_Phrases())
        ok = SupprimerCleINI(document, kSectionDocument, Prefixe_Langue(l) + Section_Item(liste, item)) && ok;
    return ok;
}

void Deselectionner_Liste(EtiquetteClasses& e, int liste) {
    Sablier sablier;
    // In the main window, setting a tick raises the same handlers as a user's click, so no counter
    // or document key is updated here.
    for (int i = 0; i < e.nombreItems(liste); ++i) e.cocherItem(liste, i, false);
    e.rafraichir();
}

namespace {
// True from a reported failure until a write succeeds or Oublier_Echec_Document is called.
bool g_echecSignale = false;
}  // namespace

void Oublier_Echec_Document() { g_echecSignale = false; }

// With the outcomes failed, failed, written, failed, the message shows at the first and the fourth
// call, because the success in between clears the flag.
void Signaler_Ecriture_Document(EtiquetteClasses& e, bool reussie) {
    bool& dejaSignale = g_echecSignale;
    if (reussie) {
        dejaSignale = false;
        return;
    }
    if (!dejaSignale) {
        // Set before the message opens, so that another failure arriving while it shows does not
        // open a second one.
        dejaSignale = true;
        Avertir_Etiquette(e, QStringLiteral("Les phrases cochées ou modifiées n'ont pas pu être écrites dans le document de travail "
                                            "de l'étiquette (dossier temporaire plein ou protégé en écriture).\r\n"
                                            "Elles restent affichées : enregistrez l'étiquette pour les garder."));
    }
    // The label differs from its file: the caption takes its "*".
    e.rafraichir();
}
