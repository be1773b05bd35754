#include "substances/TableSubstances.h"

#include "substances/FinFiche.h"

#include "document/Etat.h"
#include "platform/cp1252.h"
#include "platform/hachage.h"
#include "platform/lignes.h"
#include "platform/TextesPartages.h"
#include "platform/ReserveTextes.h"
#include "platform/RuntimeVB.h"
#include "platform/ini.h"
#include "platform/GrandsBlocs.h"
#include "platform/Parallele.h"

#include <QFile>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include <sys/stat.h>

namespace {

qsizetype debutLigne(const QString& texte, qsizetype position) {
    if (position <= 0) return 0;
    const qsizetype lf = texte.lastIndexOf(u'\n', position - 1);
    const qsizetype cr = texte.lastIndexOf(u'\r', position - 1);
    return std::max(lf, cr) + 1;
}

// Position of the "[" of a line, leading blanks aside; -1 when the line does not begin with "[".
qsizetype crochetDeLigne(const QString& texte, qsizetype debut) {
    qsizetype i = debut;
    while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'\t')) ++i;
    return i < texte.size() && texte[i] == u'[' ? i : -1;
}

qsizetype finDeLigne(const QString& texte, qsizetype i) {
    while (i < texte.size() && !Est_Fin_De_Ligne(texte[i])) ++i;
    return i;
}

// Start of the next line after position i (past its CR LF, LF or CR).
qsizetype ligneSuivante(const QString& texte, qsizetype i) {
    i = finDeLigne(texte, i);
    return i < texte.size() ? Apres_Fin_De_Ligne(reinterpret_cast<const char16_t*>(texte.constData()), i, texte.size()) : i;
}

// Whether the line starting at `debut` is a header that damage touched (`Entete_Abime`),
// its name then in `nom` when given.
bool enteteAbime(const QString& texte, qsizetype debut, QString* nom = nullptr) {
    const QStringView l = QStringView(texte).sliced(debut, finDeLigne(texte, debut) - debut);
    return Prochain_Non_Texte(l) < l.size() && IniFile::Entete_Abime(l, nom);
}

// Where the line starting at `debut` opens a section (`Ouvre_Fiche`): the "[" of a line that
// begins with "[" (leading blanks aside), or the line's start for a line damage touched; -1
// otherwise.
qsizetype debutSection(const QString& texte, qsizetype debut) {
    if (!Ouvre_Fiche(QStringView(texte).sliced(debut, finDeLigne(texte, debut) - debut))) return -1;
    const qsizetype c = crochetDeLigne(texte, debut);
    return std::max(c, debut);
}

// The end of the section whose header starts at `debut`: where the next line opens a section
// (`debutSection`), or the end of the text.
qsizetype finSection(const QString& texte, qsizetype debut) {
    qsizetype l = ligneSuivante(texte, debut);
    while (l < texte.size()) {
        const qsizetype c = debutSection(texte, l);
        if (c >= 0) return c;
        l = ligneSuivante(texte, l);
    }
    return texte.size();
}

// The name of the header line whose "[" stands at `crochet`.
QStringView nomEntete(const QString& texte, qsizetype crochet) {
    return Nom_Entete_Section(QStringView(texte).sliced(crochet, finDeLigne(texte, crochet) - crochet));
}

}  // namespace

QStringView Nom_Ligne_Entete(QStringView ligne) {
    QStringView t = Trim(ligne);
    while (!t.isEmpty() && (t.front() == u' ' || t.front() == u'\t')) t = t.sliced(1);
    if (t.isEmpty() || t.front() != u'[') return QStringView();
    return t.size() < 2 ? t.sliced(1) : Trim(t.sliced(1, t.size() - 2));
}

QStringView Nom_Entete_Section(QStringView ligne) {
    QStringView nom;
    if (IniFile::nomSection(ligne, nom)) return nom;
    const QStringView t = ligne.trimmed();
    return t.startsWith(u'[') ? t.sliced(1).trimmed() : QStringView();
}

const std::array<QString, kNombreClesTable>& Cles_Table() {
    static const std::array<QString, kNombreClesTable> cles = {
        QStringLiteral("CAS"), QStringLiteral("CE"), QStringLiteral("EINECS"), QStringLiteral("ONU"),
        QStringLiteral("RTECS"), QStringLiteral("FormChim"), QStringLiteral("MasseMol"), QStringLiteral("Teneur"),
        QStringLiteral("Densité"), QStringLiteral("Pouvoir rotatoire"), QStringLiteral("Indice réfraction"),
        QStringLiteral("TF"), QStringLiteral("PE"), QStringLiteral("FP"), QStringLiteral("Danger"),
        QStringLiteral("Prudence"), QStringLiteral("Picto"), QStringLiteral("ClasseSGH"), QStringLiteral("VME"),
        QStringLiteral("VLE"), QStringLiteral("TMP"), QStringLiteral("ICPE")};
    return cles;
}

int Place_Cle_Table(QStringView cle) {
    // A handful of keys: compared directly, those of the same length only, without regard to
    // letter case (as the profile functions find a key).
    const auto& cles = Cles_Table();
    for (int k = 0; k < kNombreClesTable; ++k) {
        const QString& c = cles[size_t(k)];
        if (c.size() == cle.size() && Textes_Egaux_Sans_Casse(c, cle)) return k;
    }
    return -1;
}

QString Fichier_Table_Substances() { return Chemin_Donnees + kNomTableSubstances; }

namespace {

// A record's name as a message names it: its first 40 characters.
QString nomAbrege(const QString& nom) { return nom.size() <= 40 ? nom : nom.left(40) + QStringLiteral("…"); }

// The name a damaged header without its "]" would have: the text after its "[", without the
// characters that are no text, blanks around it aside (for the message that tells it).
QString nomSansCrochet(QStringView ligne) {
    const QString propre = Retirer_Non_Stockables(ligne.toString());
    const qsizetype c = propre.indexOf(u'[');
    return c < 0 ? QString() : QStringView(propre).sliced(c + 1).trimmed().toString();
}

// The key of the table that a line cut before its "=" began: the key whose name it is, or the
// only one whose name begins with it (letter case aside); -1 when none or several.
int Cle_Commencee(QStringView ligne) {
    const QStringView l = Trim(ligne);
    if (l.isEmpty()) return -1;
    if (const int k = Place_Cle_Table(l); k >= 0) return k;
    int trouvee = -1;
    const auto& cles = Cles_Table();
    for (int k = 0; k < kNombreClesTable; ++k) {
        const QString& c = cles[size_t(k)];
        if (c.size() > l.size() && Textes_Egaux_Sans_Casse(QStringView(c).left(l.size()), l)) {
            if (trouvee >= 0) return -1;
            trouvee = k;
        }
    }
    return trouvee;
}

// A record being read, as the reading's caller holds it: its 22 values in key order, and
// where its damage is noted (none for the grid's rows, whose warnings say it all).
struct FicheOuverte {
    QString* valeurs = nullptr;
    DegatsFiche* degats = nullptr;
};

// The reading of a table text, whatever holds its records: ouvrir(nom, ligne) opens a record
// (its name given to keep, not copied) and gives a `FicheOuverte`; a header damage touched
// goes to `entetes` when given.
//
// Lines end at CR LF, LF or CR alone (`CurseurLignes`), wherever each stands: a block of
// lines written on another system inside a file reads as its lines. The lines are numbered
// from 1 on; the number of the last is given back (no line after an end at the very end).
// The names and values are kept in `magasin` when given (shared with the other parts of a
// long text), else in a buffer of the reading's own.
template <class Ouvrir>
int lireTexteTable(QStringView texte, std::vector<AvertissementTable>& avertissements, Ouvrir ouvrir,
                   std::vector<EnteteAbime>* entetes = nullptr, MagasinTextes* magasin = nullptr) {
    QString* courant = nullptr;
    DegatsFiche* degats = nullptr;
    quint32 vues = 0;              // the keys met in the record being read
    quint32 dits = 0;              // those of them told as standing twice
    QStringList clesDoubles;       // their names, in the order found
    int avertissementDouble = -1;  // the record's warning that tells them
    bool sectionSansNom = false;
    bool avantSection = true;
    bool omise = false;            // in a record left out for its damaged header
    QStringView nomCourant;        // the name of the record being read (its row holds it)
    int clePrecedente = -1;        // the key the line before set, when it was a key line
    bool enteteDerniere = false;   // the last line read was the header of the record
    int numero = 0;
    // Damaged lines (characters that are no text) are found in one pass over the text besides.
    VeilleNonTexte veille(texte);
    const auto& cles = Cles_Table();
    auto dans = [&] { return courant ? QStringLiteral("substance « ") + nomAbrege(nomCourant.toString()) + QStringLiteral(" » : ") : QString(); };
    auto degat = [&](const QString& raison) { avertissements.push_back({numero, raison, true}); };
    auto abimer = [&](int k, const QString& raison) {
        courant[k] = QString();
        if (degats) degats->abimees |= 1u << k;
        degat(dans() + raison);
    };
    // A key met again in a record: the last value is read (as the grid always read it), told.
    // A lost line end may have joined another record's header to a line of this one, and every
    // key line after it to this record: from the first line of a key standing twice to the
    // record's end, no value can be told from another record's (`melees`). Where each key
    // stood is looked for only then, in the record's lines read again (rare), so that a sound
    // record costs nothing more.
    const QChar* entete = nullptr;   // the header line of the record being read
    int numeroEntete = 0;
    int seuil = std::numeric_limits<int>::max();   // the first line of a key standing twice
    quint32 melees = 0;
    // The record's key lines from its header up to `fin` (the current line) read again: the
    // first and the last line of each key, the current line's key `k` included.
    auto relire = [&](const QChar* fin, int k) {
        std::array<int, kNombreClesTable> premiere, derniere;
        premiere.fill(0);
        derniere.fill(0);
        auto noter = [&](int j, int n) {
            if (!premiere[size_t(j)]) premiere[size_t(j)] = n;
            derniere[size_t(j)] = n;
        };
        CurseurLignes lignes(QStringView(entete, fin));
        QStringView l;
        int n = numeroEntete - 1;
        while (lignes.suivante(l)) {
            if (++n == numeroEntete || n >= numero) continue;
            const QString propre = Prochain_Non_Texte(l) < l.size() ? Retirer_Non_Stockables(l.toString()) : QString();
            const QStringView v = Trim(propre.isNull() ? l : QStringView(propre));
            const qsizetype egal = v.indexOf(u'=');
            if (const int j = egal > 0 ? Place_Cle_Table(v.left(egal)) : -1; j >= 0) noter(j, n);
        }
        noter(k, numero);
        for (int j = 0; j < kNombreClesTable; ++j)
            if (premiere[size_t(j)] && premiere[size_t(j)] != derniere[size_t(j)]) seuil = std::min(seuil, premiere[size_t(j)]);
        for (int j = 0; j < kNombreClesTable; ++j)
            if (premiere[size_t(j)] && derniere[size_t(j)] >= seuil) melees |= 1u << j;
        return premiere[size_t(k)];
    };
    auto marquerVue = [&](int k, const QChar* ici) {
        const quint32 bit = 1u << k;
        if (!(vues & bit)) {
            vues |= bit;
            if (numero >= seuil) {
                melees |= bit;
                if (degats) degats->melees = melees;
            }
            return;
        }
        const int premiere = relire(ici, k);
        if (degats) {
            degats->melees = melees;
            degats->ligneMelee = seuil;
        }
        if (dits & bit) return;
        dits |= bit;
        if (degats) degats->doubles |= bit;
        // Told once per record, at the first line from which the values are doubtful, with
        // every key standing twice (a lost line end doubles most of a record's keys at once).
        clesDoubles << QStringLiteral("« ") + cles[size_t(k)] + QStringLiteral(" »");
        const QString raison =
            dans() +
            (clesDoubles.size() == 1 ? QStringLiteral("la clé ") + clesDoubles.front() + QStringLiteral(" figure deux fois")
                                     : QStringLiteral("les clés ") + clesDoubles.join(QStringLiteral(", ")) +
                                           QStringLiteral(" figurent deux fois")) +
            QStringLiteral(" dans la fiche (ici et plus bas) : une ligne d'une autre fiche a pu s'y mêler ; les valeurs lues de cette "
                           "ligne à la fin de la fiche sont douteuses et ne seront pas recopiées");
        if (avertissementDouble >= 0) {
            AvertissementTable& a = avertissements[size_t(avertissementDouble)];
            a.ligne = std::min(a.ligne, premiere);
            a.raison = raison;
        } else {
            avertissementDouble = int(avertissements.size());
            avertissements.push_back({premiere, raison, true});
        }
    };
    // Names and values kept side by side in one buffer; a line holds its value and more (the
    // key and "=", the brackets of a name), so the text's length is room enough.
    ReserveTextes reserve = magasin ? ReserveTextes(*magasin) : ReserveTextes(texte.size());
    std::array<TextesPartages, kNombreClesTable> partages;   // the values of each key
    for (TextesPartages& p : partages) p.garderDans(&reserve);
    int suivante = 0;   // the place of the key expected next
    // Lines are looked at in place; only names and values are copied. A line's end and its
    // first "=" are found in one pass.
    CurseurLignes curseur(texte);
    QStringView ligne;
    qsizetype premierEgal = -1;
    // The text stops inside its last line (the program ends every line it writes): that line
    // is told once, with the cut, in words that say what is done with it.
    const bool textCoupe = Fin_Sans_Fin_De_Ligne(texte);
    const QChar* const finTexte = texte.data() + texte.size();
    bool coupeDite = false;   // the cut line already told with the cut
    // A header that a lost line end joined to a line of the record (`Entete_Joint`): looked for
    // once per record, at its first line that may hold one; the header then reads as a line
    // of its own (`reportee`) right after the part of the line before it.
    bool jointCherche = false;
    const QChar* joint = nullptr;
    QStringView reportee;
    for (;;) {
        bool partieJointe = false;   // the line is the part before a joined header
        if (!reportee.isNull()) {
            ligne = reportee;
            reportee = QStringView();
            premierEgal = -1;
        } else {
            if (!curseur.suivante(ligne, &premierEgal)) break;
            ++numero;
        }
        const int avant = clePrecedente;
        clePrecedente = -1;
        enteteDerniere = false;
        const bool derniereCoupee = textCoupe && ligne.data() + ligne.size() == finTexte;
        bool abimee = veille.abimee(ligne);
        if (abimee && Trace_De_Coupe_Seule(texte, ligne)) {
            // The first bytes of a letter a cut went through: no line end, no value, no damage
            // of their own. The line reads as the cut left it, without them.
            while (!ligne.isEmpty() && ligne.back() == QChar(0)) ligne.chop(1);
            abimee = false;
        }
        if (abimee) {
            if (Crochet_Ouvrant(ligne) >= 0) {
                // A damaged header, with or without its "]": its name cannot be trusted; the
                // record is left out, up to the next header, and no record before takes its
                // lines.
                QString nomAbime;
                if (!IniFile::Entete_Abime(ligne, &nomAbime)) nomAbime = nomSansCrochet(ligne);
                avantSection = false;
                courant = nullptr;
                degats = nullptr;
                omise = true;
                if (entetes) entetes->push_back({nomAbime, numero});
                degat(QStringLiteral("la substance « ") + nomAbrege(nomAbime) +
                      QStringLiteral(" » a un nom abîmé (octets qui ne sont pas du texte) : elle est laissée de côté"));
                continue;
            }
            if (omise || !courant) {
                if (!omise) degat(QStringLiteral("octets qui ne sont pas du texte : ligne ignorée"));
                continue;
            }
            // The line with those characters set aside tells which key it held.
            const QString propre = Retirer_Non_Stockables(ligne.toString());
            const QStringView l = Trim(QStringView(propre));
            const qsizetype egal = l.indexOf(u'=');
            const int k = egal >= 0 ? Place_Cle_Table(l.left(egal)) : -1;
            if (k >= 0) {
                marquerVue(k, ligne.data());
                abimer(k, QStringLiteral("octets qui ne sont pas du texte : la valeur de « ") + cles[size_t(k)] +
                              QStringLiteral(" » est laissée vide"));
            } else if (avant >= 0) {
                // Damaged bytes holding a line end cut the value before them: it may end with
                // a part of them, and is left empty too. (The half of a letter a cut left at
                // the very end holds no line end: the value before reads as written.)
                abimer(avant, QStringLiteral("octets qui ne sont pas du texte après la valeur de « ") + cles[size_t(avant)] +
                                  QStringLiteral(" », laissée vide"));
            } else {
                degat(dans() + QStringLiteral("octets qui ne sont pas du texte : ligne ignorée"));
            }
            continue;
        }
        // The line trimmed as Trim trims it (blanks only), in one pass each way; the "=" as a
        // place in the line once trimmed (it stays where it is).
        qsizetype n = ligne.size();
        while (n > 0 && ligne[n - 1] == u' ') --n;
        qsizetype blancs = 0;
        while (blancs < n && ligne[blancs] == u' ') ++blancs;
        ligne = ligne.sliced(blancs, n - blancs);
        if (ligne.isEmpty()) continue;
        if (courant && Peut_Etre_Jointe(ligne) && Crochet_Ouvrant(ligne) < 0) {
            if (!jointCherche) {
                jointCherche = true;
                const qsizetype c = Crochet_Joint(texte, entete - texte.data());
                joint = c < 0 ? nullptr : texte.data() + c;
            }
            if (joint && joint > ligne.data() && joint < ligne.data() + ligne.size()) {
                reportee = QStringView(joint, ligne.data() + ligne.size());
                ligne = QStringView(ligne.data(), joint);
                // (Blanks and tabs before the "[" are the header's.)
                while (!ligne.isEmpty() && (ligne.back() == u' ' || ligne.back() == u'\t')) ligne.chop(1);
                n = blancs + ligne.size();
                partieJointe = true;
                degat(dans() + QStringLiteral("cette ligne a perdu sa fin de ligne : l'en-tête « ") + Trim(reportee).toString() +
                      QStringLiteral(" » y est collé et ouvre une fiche à part ; la valeur lue avant lui est douteuse et ne sera "
                                     "pas recopiée"));
            }
        }
        if (const qsizetype crochet = Crochet_Ouvrant(ligne); crochet >= 0) {
            // (Tabs before the "[" are the header's blanks too.)
            ligne = ligne.sliced(crochet);
            avantSection = false;
            QString nom = ligne.size() < 2 ? QString() : reserve.garder(Nom_Ligne_Entete(ligne));
            omise = false;
            if (nom.isEmpty()) {
                courant = nullptr;
                degats = nullptr;
                sectionSansNom = true;
                avertissements.push_back({numero, QStringLiteral("section sans nom")});
            } else {
                nomCourant = nom;
                const FicheOuverte f = ouvrir(std::move(nom), numero);
                courant = f.valeurs;
                degats = f.degats;
                if (degats) degats->sansCrochet = !ligne.contains(u']');
                entete = ligne.data();
                numeroEntete = numero;
                jointCherche = false;
                joint = nullptr;
                vues = 0;
                dits = 0;
                clesDoubles.clear();
                avertissementDouble = -1;
                seuil = std::numeric_limits<int>::max();
                melees = 0;
                suivante = 0;
                sectionSansNom = false;
                enteteDerniere = true;
            }
        } else if (omise) {
            // The lines of a record left out: told with its header.
        } else if (avantSection) {
            avertissements.push_back({numero, QStringLiteral("ligne avant la première section")});
        } else if (sectionSansNom) {
            avertissements.push_back({numero, QStringLiteral("ligne d'une section sans nom")});
        } else if (courant) {
            const qsizetype egal = premierEgal < 0 || premierEgal >= n ? -1 : premierEgal - blancs;
            if (egal < 0 && derniereCoupee && !partieJointe) {
                // Cut before its "=": no value. Its key, when the line read is a key's whole
                // name or the beginning of one key's name only, and no line before gave it a
                // value, is told as left empty (a value a whole line gave stands).
                int k = Cle_Commencee(ligne);
                if (k >= 0 && !courant[k].isEmpty()) k = -1;
                if (degats) {
                    degats->finCoupee = true;
                    degats->videeParCoupe = k;
                }
                coupeDite = true;
                degat(dans() + QStringLiteral("le fichier s'arrête au milieu de cette ligne, avant son « = » (il semble coupé) : ") +
                      (k >= 0 ? QStringLiteral("la valeur de « ") + cles[size_t(k)] + QStringLiteral(" » est laissée vide")
                              : QStringLiteral("elle ne donne aucune valeur")));
            } else if (egal < 0) {
                avertissements.push_back({numero, QStringLiteral("ligne sans « = »")});
            } else {
                // A record written by the program holds its keys in order (those it has),
                // spelled as the program spells them: the keys after the last found are tried
                // first, as they are; any other spelling is looked up without regard to letter
                // case. (No two keys are the same letter case aside: the key found as it is,
                // is the one the look-up finds.)
                const QStringView cle = ligne.left(egal);
                int k = -1;
                for (int j = suivante; j < kNombreClesTable && k < 0; ++j)
                    if (Textes_Egaux(cles[size_t(j)], cle)) k = j;
                if (k < 0) k = Place_Cle_Table(cle);
                if (k >= 0 && partieJointe && (vues & (1u << k))) {
                    // The record's own lines above gave this key its value: the part before the
                    // joined header gives none.
                } else if (k >= 0) {
                    suivante = k + 1;
                    marquerVue(k, ligne.data());
                    // The value, blanks before it aside (the line has none at its end).
                    qsizetype debutValeur = egal + 1;
                    while (debutValeur < ligne.size() && ligne[debutValeur] == u' ') ++debutValeur;
                    const QStringView v = ligne.sliced(debutValeur);
                    courant[k] = v.isEmpty() ? QString() : partages[size_t(k)].texte(v);
                    if (degats) {
                        degats->abimees &= ~(1u << k);
                        if (partieJointe) degats->jointes |= 1u << k;
                    }
                    clePrecedente = k;
                }
            }
        }
    }
    // Every line the program writes ends with CR LF: a text that stops inside a line was cut
    // there (a part of a long text read in parts ends with a line end, save the last). The
    // value is kept as read, and told as possibly cut.
    if (textCoupe && !coupeDite) {
        if (courant && (clePrecedente >= 0 || enteteDerniere)) {
            QString quoi;
            if (clePrecedente >= 0) {
                if (degats) degats->coupee = clePrecedente;
                quoi = QStringLiteral("la valeur de « ") + cles[size_t(clePrecedente)] + QStringLiteral(" »");
            } else {
                if (degats) degats->nomCoupe = true;
                quoi = QStringLiteral("le nom de la substance");
            }
            avertissements.push_back({numero, dans() + QStringLiteral("le fichier s'arrête au milieu de ") + quoi +
                                                  QStringLiteral(" (il semble coupé) ; ce qui a été lu est repris tel quel, vérifiez-le"),
                                      true});
        } else {
            // The last line gave no value (damaged, without a key of the list, before the first
            // record...): the cut is told with what was said of that line, if anything.
            if (courant && degats) degats->finCoupee = true;
            const QString coupe = QStringLiteral("le fichier s'arrête au milieu de cette ligne (il semble coupé)");
            if (!avertissements.empty() && avertissements.back().ligne == numero) {
                AvertissementTable& a = avertissements.back();
                a.raison += QStringLiteral(" ; ") + coupe;
                a.degat = true;
            } else {
                avertissements.push_back({numero, dans() + coupe + QStringLiteral(" : elle ne donne aucune valeur"), true});
            }
        }
    }
    return numero;
}

// True for a line that opens a row of the grid's reading (the line as CurseurLignes cuts it):
// a header that damage did not touch, whose name is not empty. The reading makes a row for
// each such line, so that the rows of a part are counted before it is read.
bool ouvreUneFiche(QStringView ligne) { return Prochain_Non_Texte(ligne) >= ligne.size() && !Nom_Ligne_Entete(ligne).isEmpty(); }

// The records of a table text as rows of n texts side by side (see Lire_Lignes_Table), into
// the room of a part (`RangeesEnParties`).
int lireLignes(QStringView texte, RangeesEnParties<QString>::Partie& rangees, std::vector<AvertissementTable>& avertissements,
               MagasinTextes& magasin) {
    // (The values of a record are written through the place given for it, before the part
    // makes its next row.)
    return lireTexteTable(texte, avertissements, [&](QString&& nom, int) {
        QString* rangee = rangees.ajouter();
        rangee[0] = std::move(nom);
        return FicheOuverte{rangee + 1, nullptr};
    }, nullptr, &magasin);
}

}  // namespace

ContenuTable Lire_Texte_Table(const QString& texte) {
    ContenuTable c;
    lireTexteTable(texte, c.avertissements, [&](QString&& nom, int ligne) {
        EnregistrementSubstance& e = c.enregistrements.emplace_back();
        e.nom = std::move(nom);
        e.ligne = ligne;
        return FicheOuverte{e.valeurs.data(), &e.degats};
    }, &c.entetesAbimes);
    return c;
}

namespace {

// A long text is read in parts on several threads. A part begins with a line that opens
// with "[" (a section, named or not, that ends whatever came before), so that each part
// reads as the whole text would: its rows and warnings are those of the whole, in order,
// once the lines of the parts before are added to its warnings' line numbers. The parts
// begin at `debuts` (the text's length closing the list); part k is partie(k, tampon), a
// view valid while `tampon` lives, made on that part's thread.
// `bornes` tells, before any part is decoded, the rows of each part (its lines that open with
// "["): their room is made while the parts decode, and nothing is counted.
TextesTable lireLignesEnParties(const std::vector<qsizetype>& debuts, size_t n, const std::function<QStringView(size_t, QString&)>& partie,
                                const std::function<std::vector<size_t>()>& bornes, std::vector<AvertissementTable>& avertissements) {
    struct Partie {
        std::vector<AvertissementTable> avertissements;
        int lignes = 0;
    };
    std::vector<Partie> resultats(debuts.size() - 1);
    // The names and values of every part in one buffer: room for the whole text, as a part's
    // reading has, and for the last run each part's reader leaves partly unused.
    MagasinTextes magasin(debuts.back() + qsizetype(resultats.size()) * MagasinTextes::kTranche);
    // The rows of every part read straight into one vector, each part into room made for the
    // rows it counted (`ouvreUneFiche`): no vector a part to join afterwards.
    TextesTable cellules = Lire_Rangees_En_Parties(resultats.size(), n, n, partie, ouvreUneFiche,
                                                   [&](size_t k, QStringView texte, RangeesEnParties<QString>::Partie& rangees) {
        Partie& r = resultats[k];
        r.lignes = lireLignes(texte, rangees, r.avertissements, magasin);
    }, bornes);
    // A part but the last ends with a line end: its lines are those of the whole text there.
    int avant = 0;
    for (Partie& r : resultats) {
        for (AvertissementTable a : r.avertissements) {
            a.ligne += avant;
            avertissements.push_back(a);
        }
        avant += r.lignes;
    }
    return cellules;
}

// Where the parts of a text (its characters, or its Windows-1252 bytes: one byte a
// character) begin: at lines that open with "[", any such line.
template <typename Texte>
std::vector<qsizetype> debutsParties(const Texte& texte) {
    constexpr qsizetype kPartieMin = 256 * 1024;
    return Debuts_Parties(texte, Nombre_Parties(texte.size(), kPartieMin), u'[', [](qsizetype) { return true; });
}

// The lines of each part (its characters, or its Windows-1252 bytes) that open with "[": as
// many rows as the part's reading makes when no header is damaged or nameless
// (`ouvreUneFiche`), told without decoding it.
template <typename Vue>
std::vector<size_t> lignesOuvertes(Vue texte, const std::vector<qsizetype>& debuts) {
    std::vector<size_t> n(debuts.size() - 1);
    for (size_t k = 0; k + 1 < debuts.size(); ++k)
        n[k] = Compter_Lignes_Entete(texte.sliced(debuts[k], debuts[k + 1] - debuts[k]), [](auto) { return true; });
    return n;
}

size_t largeurLignes(int colonnes) { return size_t(std::max(colonnes, 1 + kNombreClesTable)); }

}  // namespace

TextesTable Lire_Lignes_Table(const QString& texte, int colonnes, std::vector<AvertissementTable>& avertissements) {
    const std::vector<qsizetype> debuts = debutsParties(texte);
    return lireLignesEnParties(debuts, largeurLignes(colonnes), [&](size_t k, QString&) {
        return QStringView(texte).sliced(debuts[k], debuts[k + 1] - debuts[k]);
    }, [&] { return lignesOuvertes(QStringView(texte), debuts); }, avertissements);
}

TextesTable Lire_Lignes_Table(const QByteArray& octets, int colonnes, std::vector<AvertissementTable>& avertissements) {
    if (isUtf8DataFile(octets)) return Lire_Lignes_Table(decodeTableFile(octets), colonnes, avertissements);
    // Windows-1252 keeps line ends and "[" as they are, one byte a character: each part is
    // decoded into its place in one text, on the thread that reads it.
    const std::vector<qsizetype> debuts = debutsParties(octets);
    TableauGrandsBlocs<QChar> texte(size_t(octets.size()));
    QChar* const caracteres = texte.data();
    return lireLignesEnParties(debuts, largeurLignes(colonnes), [&](size_t k, QString&) {
        const QByteArrayView part = QByteArrayView(octets).sliced(debuts[k], debuts[k + 1] - debuts[k]);
        decodeCp1252TableInto(part, caracteres + debuts[k]);
        return QStringView(caracteres + debuts[k], part.size());
    }, [&] { return lignesOuvertes(QByteArrayView(octets), debuts); }, avertissements);
}

bool Lire_Texte_Fichier_Table(const QString& chemin, QString& texte, QString* erreur) {
    QByteArray octets;
    if (!Lire_Octets_Fichier_Table(chemin, octets, erreur)) return false;
    texte = decodeTableFile(octets);
    return true;
}

bool Lire_Octets_Fichier_Table(const QString& chemin, QByteArray& octets, QString* erreur) {
    auto echec = [&](const QString& pourquoi) {
        if (erreur) *erreur = pourquoi;
        return false;
    };
    struct stat st {};
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return echec(QStringLiteral("le fichier est introuvable"));
    // A named pipe or a device would block the reading or never end.
    if (!S_ISREG(st.st_mode)) return echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return echec(QStringLiteral("le fichier ne peut pas être ouvert (accès refusé)"));
    // A long table is read into a large block (GrandsBlocs.h) of the size the file had when
    // opened; what the file holds past it (it grew meanwhile) is read after, as readAll would.
    const qint64 taille = st.st_size;
    if (taille >= qint64(kTailleGrandBloc) && taille < (qint64(1) << 40)) {
        octets = Octets_Grandes_Pages(taille);
        qint64 lus = 0;
        while (lus < taille) {
            const qint64 n = f.read(octets.data() + lus, taille - lus);
            if (n <= 0) break;
            lus += n;
        }
        octets.resize(lus);
        if (lus == taille && f.error() == QFileDevice::NoError) octets += f.readAll();
    } else {
        octets = f.readAll();
    }
    if (f.error() != QFileDevice::NoError) return echec(QStringLiteral("erreur de lecture sur le disque"));
    return true;
}

QString Message_Table_Illisible(const QString& erreur) {
    return QStringLiteral("Le fichier ") + kNomTableSubstances + QStringLiteral(" n'a pas pu être lu : ") + erreur + QStringLiteral(".");
}

LectureTable Lire_Table(const QString& chemin) {
    LectureTable l;
    if (!QFile::exists(chemin)) return l;
    QString texte;
    if (!Lire_Texte_Fichier_Table(chemin, texte, &l.erreur)) {
        l.etat = LectureTable::Etat::Illisible;
        return l;
    }
    l.etat = LectureTable::Etat::Lue;
    l.contenu = Lire_Texte_Table(texte);
    return l;
}

namespace {

// The first 20 items of a list, one a line (CR LF between them), then "... et n autres "
// & `autres` & "." when there are more.
template <class T, class Ligne>
QString listeBornee(const std::vector<T>& items, Ligne ligne, const QString& autres, size_t kMontres = 20) {
    QStringList lignes;
    for (size_t i = 0; i < items.size() && i < kMontres; ++i) lignes << ligne(items[i]);
    if (items.size() == kMontres + 1)
        lignes << QStringLiteral("... et 1 autre ") + autres.chopped(autres.endsWith(u's') ? 1 : 0) + u'.';
    else if (items.size() > kMontres)
        lignes << QStringLiteral("... et %1 autres ").arg(items.size() - kMontres) + autres + u'.';
    return lignes.join(QStringLiteral("\r\n"));
}

}  // namespace

QString Message_Avertissements_Table(const std::vector<AvertissementTable>& avertissements, bool apresEcriture) {
    std::vector<AvertissementTable> ignorees, abimees;
    for (const AvertissementTable& a : avertissements) (a.degat ? abimees : ignorees).push_back(a);
    auto ligne = [](const AvertissementTable& a) { return QStringLiteral("ligne %1 : %2").arg(a.ligne).arg(a.raison); };
    QStringList parties;
    // Twenty lines listed in all, the damaged ones getting what the skipped ones leave.
    const size_t montrees = std::min<size_t>(ignorees.size(), abimees.empty() ? 20 : 10);
    if (!ignorees.empty())
        parties << QStringLiteral("Des lignes du fichier ") + kNomTableSubstances + QStringLiteral(" n'ont pas pu être lues et ont été ignorées :\r\n") +
                       listeBornee(ignorees, ligne, QStringLiteral("lignes"), montrees);
    if (!abimees.empty())
        parties << QStringLiteral("Le fichier ") + kNomTableSubstances +
                       QStringLiteral(" est endommagé (octets qui ne sont pas du texte, fichier coupé ou fin de ligne perdue) ; ") +
                       (apresEcriture ? QStringLiteral("ses lignes endommagées ont été gardées telles quelles :\r\n")
                                      : QStringLiteral("le fichier lui-même n'a pas été modifié :\r\n")) +
                       listeBornee(abimees, ligne, QStringLiteral("lignes"), 20 - montrees);
    return parties.join(QStringLiteral("\r\n\r\n"));
}

PlaceSection Section_A_Position(const QString& texte, qsizetype position) {
    PlaceSection p;
    if (texte.isEmpty()) return p;
    position = std::clamp<qsizetype>(position, 0, texte.size() - 1);
    qsizetype l = debutLigne(texte, position);
    for (;;) {
        // (A position in the blanks before a header's "[" is in the section before it: a
        // section starts at its "[".)
        const qsizetype c = debutSection(texte, l);
        if (c >= 0 && c <= position) {
            p.debut = c;
            p.fin = finSection(texte, c);
            p.abimee = Ouverture_Fiche(QStringView(texte).sliced(l, finDeLigne(texte, l) - l)) == OuvertureFiche::Abimee;
            if (p.abimee && !enteteAbime(texte, l, &p.nom)) p.nom = Retirer_Non_Stockables(nomEntete(texte, c).toString()).trimmed();
            if (!p.abimee) p.nom = nomEntete(texte, c).toString();
            // A header a lost line end joined to a line of the section opens a record of its
            // own (`Entete_Joint`): the section ends at its "[", the place after it is in its
            // record.
            while (!p.abimee) {
                const qsizetype j = Crochet_Joint(texte, p.debut);
                if (j < 0 || j >= p.fin) break;
                if (position < j) {
                    p.fin = j;
                    break;
                }
                p.debut = j;
                p.nom = nomEntete(texte, j).toString();
            }
            return p;
        }
        if (l == 0) return p;
        l = debutLigne(texte, l - 1);
    }
}

namespace {

// Whether the line at `l`, whose "[" stands at `c`, is the header of a row named `plie`
// (folded as IniFile::nomSectionPlie folds): a header for the table's reading and for the
// profile functions alike (a line without its "]" is neither's section), untouched by damage,
// whose name as the reading gives it (`Nom_Ligne_Entete`: "[a]b]" is "a]b", "[ eau ]" is
// "eau") is that name, letter case aside.
bool enteteDeLaLigne(const QString& texte, qsizetype l, qsizetype c, QStringView plie) {
    const QStringView ligne = QStringView(texte).sliced(l, finDeLigne(texte, c) - l);
    QStringView nomIni;
    return IniFile::nomSection(ligne, nomIni) && !IniFile::Entete_Abime(ligne) &&
           IniFile::memeSection(Nom_Ligne_Entete(ligne), plie);
}

// The first section headed by a row's name (`enteteDeLaLigne`) that `retenue(debut, fin)`
// keeps.
template <class Retenue>
PlaceSection chercherSection(const QString& texte, const QString& nom, Retenue retenue) {
    PlaceSection p;
    const QString plie = IniFile::nomSectionPlie(nom);
    if (plie.isEmpty()) return p;
    qsizetype l = 0;
    while (l < texte.size()) {
        const qsizetype c = crochetDeLigne(texte, l);
        if (c >= 0 && enteteDeLaLigne(texte, l, c, plie)) {
            const qsizetype fin = finSection(texte, c);
            if (retenue(c, fin)) {
                p.debut = c;
                p.fin = fin;
                p.nom = nomEntete(texte, c).toString();
                return p;
            }
            l = fin;
            continue;
        }
        l = ligneSuivante(texte, l);
    }
    return p;
}

}  // namespace

PlaceSection Trouver_Section(const QString& texte, const QString& nom, const std::vector<qsizetype>& passees) {
    return chercherSection(texte, nom, [&](qsizetype debut, qsizetype) {
        return std::find(passees.begin(), passees.end(), debut) == passees.end();
    });
}

int Nombre_Fiches_Du_Nom(const QString& texte, const QString& nom) {
    const QString plie = IniFile::nomSectionPlie(nom);
    if (plie.isEmpty()) return 0;
    int n = 0;
    for (qsizetype l = 0; l < texte.size(); l = ligneSuivante(texte, l))
        if (const qsizetype c = crochetDeLigne(texte, l); c >= 0 && enteteDeLaLigne(texte, l, c, plie)) ++n;
    return n;
}

PlaceSection Trouver_Section_Valeurs(const QString& texte, const QString& nom,
                                     const std::array<QString, kNombreClesTable>& valeurs,
                                     const std::vector<qsizetype>& passees) {
    return chercherSection(texte, nom, [&](qsizetype debut, qsizetype fin) {
        if (std::find(passees.begin(), passees.end(), debut) != passees.end()) return false;
        const ContenuTable lu = Lire_Texte_Table(texte.mid(debut, fin - debut));
        return !lu.enregistrements.empty() && lu.enregistrements.front().valeurs == valeurs;
    });
}

bool Retirer_Section(QString& texte, const QString& nom) { return Retirer_Section(texte, Trouver_Section(texte, nom)); }

bool Retirer_Section(QString& texte, const PlaceSection& p) {
    if (!p.trouvee()) return false;
    texte.remove(p.debut, p.fin - p.debut);
    qsizetype fin = texte.size();
    while (fin > 0 && (texte[fin - 1] == u'\r' || texte[fin - 1] == u'\n')) --fin;
    texte.truncate(fin);
    return true;
}

bool Ecrire_Texte_Table(const QString& chemin, const QString& texte, QString* erreur) {
    if (IniFile::lectureSeule(chemin)) {
        if (erreur) *erreur = QStringLiteral("le fichier est en lecture seule.");
        return false;
    }
    QStringList lignes = IniFile::decouperLignes(texte);
    if (lignes.isEmpty()) lignes << QString();
    if (!IniFile::reecrire(chemin, lignes)) {
        if (erreur) *erreur = QStringLiteral("l'écriture du fichier a échoué (disque plein ou accès refusé).");
        return false;
    }
    return true;
}

namespace {

// A section name as the profile functions compare it.
QString nomPlie(const QString& nom) { return IniFile::nomSectionPlie(nom); }

}  // namespace

std::vector<NomEnDouble> Noms_En_Double(const QStringList& noms) {
    return Noms_En_Double(noms.size(), [&](qsizetype i) -> const QString& { return noms[i]; });
}

std::vector<NomEnDouble> Noms_En_Double(qsizetype nombre, const std::function<const QString&(qsizetype)>& noms) {
    // The names by the hash of their folded form (`IniFile::hacheNomSection`, which folds an
    // ASCII name without making a text of it), in open addressing: a name goes to the first
    // place from its hash on that is free or holds its folded name. Two names of one hash are
    // compared folded, so that a collision of hashes never makes a double. A table's names
    // are nearly all different: a text is made for a name only when it stands twice. The
    // table holds indices only (4 bytes a place, the hashes beside it in name order), so that
    // its places, met at random, stay in the processor's caches for a table of tens of
    // thousands of names.
    size_t taille = 16;
    while (taille < 2 * size_t(std::max<qsizetype>(nombre, 0))) taille *= 2;
    const size_t masque = taille - 1;
    std::vector<int> places(taille, -1);           // the name first met there, -1: free
    std::vector<quint64> haches(size_t(std::max<qsizetype>(nombre, 0)));
    std::vector<char> vides(haches.size(), 0);
    // The hashes made first, in parts side by side (each name read where it stands: most of
    // the time goes to reaching the names, met at random in memory).
    En_Parallele_Tranches(nombre, 2048, [&](qsizetype de, qsizetype a) {
        for (qsizetype i = de; i < a; ++i) {
            const QString& nom = noms(i);
            if (nom.isEmpty()) vides[size_t(i)] = 1;
            else haches[size_t(i)] = IniFile::hacheNomSection(nom);
        }
    });
    QHash<int, size_t> placesDoubles;              // a name first met -> its place in `doubles`
    std::vector<NomEnDouble> doubles;
    for (qsizetype i = 0; i < nombre; ++i) {
        if (vides[size_t(i)]) continue;
        const quint64 h = haches[size_t(i)];
        size_t p = size_t(h) & masque;
        while (places[p] >= 0 && (haches[size_t(places[p])] != h || nomPlie(noms(places[p])) != nomPlie(noms(i)))) p = (p + 1) & masque;
        if (places[p] < 0) {
            places[p] = int(i);
            continue;
        }
        auto it = placesDoubles.find(places[p]);
        if (it == placesDoubles.end()) {
            it = placesDoubles.insert(places[p], doubles.size());
            doubles.push_back({noms(places[p]).trimmed(), 1});
        }
        ++doubles[it.value()].fois;
    }
    return doubles;
}

int Nombre_Sections_Du_Nom(const QStringList& noms, const QString& nom) {
    const QString plie = nomPlie(nom);
    if (plie.isEmpty()) return 0;
    int n = 0;
    for (const QString& s : noms)
        if (IniFile::memeSection(s, plie)) ++n;
    return n;
}

QString Message_Noms_En_Double(const std::vector<NomEnDouble>& doubles) {
    return Message_Noms_En_Double(doubles, QStringLiteral("Toutes leurs fiches sont dans la liste, mais aucune ne peut être "
                                                          "enregistrée tant que son nom figure plusieurs fois : l'enregistrement "
                                                          "irait dans la première fiche de ce nom."));
}

QString Message_Noms_En_Double(const std::vector<NomEnDouble>& doubles, const QString& effet) {
    if (doubles.empty()) return QString();
    return QStringLiteral("Ces noms de substance figurent plusieurs fois dans le fichier ") + kNomTableSubstances +
           QStringLiteral(" :\r\n") +
           listeBornee(doubles, [](const NomEnDouble& d) { return QStringLiteral("%1 (%2 fois)").arg(d.nom).arg(d.fois); },
                       QStringLiteral("noms")) +
           QStringLiteral("\r\n\r\n") + effet +
           QStringLiteral(" Donnez un autre nom à l'une d'elles (nom modifié, puis « Enregistrer »), puis supprimez la ligne "
                          "qu'elle remplace.");
}

QString Entete_Lu_Autrement(const QString& texte, const QString& nom) {
    const QString plie = IniFile::nomSectionPlie(nom);
    if (plie.isEmpty()) return QString();
    for (qsizetype l = 0; l < texte.size(); l = ligneSuivante(texte, l)) {
        const QStringView ligne = QStringView(texte).sliced(l, finDeLigne(texte, l) - l);
        QStringView nomIni;
        const bool ini = IniFile::nomSection(ligne, nomIni) && IniFile::memeSection(nomIni, plie);
        const bool abime = IniFile::Entete_Abime(ligne);
        const QStringView lu = abime || Prochain_Non_Texte(ligne) < ligne.size() ? QStringView() : Nom_Ligne_Entete(ligne);
        const bool luSous = !lu.isNull() && IniFile::memeSection(lu, plie);
        if (ini != luSous && (ini || luSous)) return Trim(ligne).toString();
        if (ini && abime) return Trim(ligne).toString();
        // A header that a lost line end joined to a key line ("ICPE=1000[beta]"): the reading
        // shows its record as a row, the writes by name do not find it (they would add a
        // second record of the name).
        if (!ini && !luSous && !abime && Peut_Etre_Jointe(ligne) && Crochet_Ouvrant(ligne) < 0) {
            const qsizetype fin = l + ligne.size();
            if (const PlaceSection p = Section_A_Position(texte, fin - 1);
                p.trouvee() && !p.abimee && p.debut > l && p.debut < fin && IniFile::memeSection(p.nom, plie))
                return Trim(ligne).toString();
        }
    }
    return QString();
}

QString Message_Enregistrement_Nom_En_Double(const QString& nom, int fois) {
    return QStringLiteral("La substance « ") + nom + QStringLiteral(" » figure %1 fois dans le fichier ").arg(fois) +
           kNomTableSubstances +
           QStringLiteral(" : rien n'a été enregistré, pour ne pas écrire dans la fiche d'une autre substance de ce nom.");
}

namespace {

// Why the value of key k of a record is doubtful, in a look-up's words.
QStringList raisonsDoute(const DegatsFiche& degats, int k) {
    const quint32 bit = 1u << k;
    QStringList pourquoi;
    if (degats.abimees & bit) pourquoi << QStringLiteral("abîmée, laissée vide");
    if (degats.coupee == k) pourquoi << QStringLiteral("peut-être coupée : le fichier s'arrête sur elle");
    if (degats.jointes & bit)
        pourquoi << QStringLiteral("sa ligne a perdu sa fin de ligne : l'en-tête d'une autre fiche y est collé");
    if (degats.doubles & bit) pourquoi << QStringLiteral("la clé figure deux fois");
    else if (degats.melees & bit)
        pourquoi << QStringLiteral("lue après une clé qui figure deux fois : une ligne d'une autre fiche a pu s'y mêler");
    return pourquoi;
}

}  // namespace

QString Texte_Fiche_Douteuse(const QString& nom, const DegatsFiche& degats, const QStringList& autres) {
    QStringList valeurs;
    const auto& cles = Cles_Table();
    for (int k = 0; k < kNombreClesTable; ++k) {
        if (!(degats.douteuses() & (1u << k))) continue;
        valeurs << QStringLiteral("« ") + cles[size_t(k)] + QStringLiteral(" » (") + raisonsDoute(degats, k).join(QStringLiteral(", ")) + u')';
    }
    for (const QString& a : autres) valeurs << QStringLiteral("« ") + a + QStringLiteral(" » (abîmée ou peut-être coupée)");
    const bool endommagee = !valeurs.isEmpty() || degats.nomCoupe || degats.finCoupee;
    if (!endommagee && !degats.sansCrochet) return QString();
    QString t;
    if (endommagee) {
        t = QStringLiteral("Attention : la fiche « ") + nomAbrege(nom) + QStringLiteral(" » du fichier ") + kNomTableSubstances +
            QStringLiteral(" est endommagée.");
        if (degats.sansCrochet) t += QStringLiteral(" Son en-tête n'a pas son « ] ».");
    } else {
        t = QStringLiteral("Attention : dans le fichier ") + kNomTableSubstances + QStringLiteral(", l'en-tête de la fiche « ") +
            nomAbrege(nom) +
            QStringLiteral(" » n'a pas son « ] » (une modification à la main ?) : ses valeurs sont bien les siennes et peuvent "
                           "être recopiées. Ajoutez ce « ] » dans le fichier pour le réparer.");
    }
    if (degats.nomCoupe) t += QStringLiteral(" Le fichier s'arrête sur son nom, qui est peut-être coupé.");
    if (degats.finCoupee)
        t += QStringLiteral(" Le fichier s'arrête au milieu de sa dernière ligne (il semble coupé)") +
             (degats.videeParCoupe >= 0 ? QStringLiteral(", avant le « = » de « ") + cles[size_t(degats.videeParCoupe)] +
                                              QStringLiteral(" », laissée vide")
                                        : QString()) +
             QStringLiteral(" : cette ligne ne donne aucune valeur, et des lignes qui la suivaient ont pu être perdues.");
    if (!valeurs.isEmpty())
        t += QStringLiteral(" Ces valeurs ne seront pas recopiées :\r\n") + valeurs.join(QStringLiteral(" ;\r\n")) + u'.';
    return t;
}

QString Message_Numero_Douteux(const QString& numero, const QString& nom, const DegatsFiche& degats, int cle) {
    return QStringLiteral("Le n° ") + numero + QStringLiteral(" figure dans la fiche « ") + nomAbrege(nom) +
           QStringLiteral(" » du fichier ") + kNomTableSubstances + QStringLiteral(", mais sa valeur « ") + Cles_Table()[size_t(cle)] +
           QStringLiteral(" » y est douteuse (") + raisonsDoute(degats, cle).join(QStringLiteral(", ")) +
           QStringLiteral(") : cette fiche n'est pas proposée pour ce numéro et rien n'en est recopié.\r\n"
                          "Vérifiez la fiche dans la fenêtre des substances, ou saisissez ce numéro vous-même.");
}

QString Message_Fiche_Abimee(const QString& nom) {
    return QStringLiteral("La fiche de la substance « ") + nomAbrege(nom) + QStringLiteral(" » est abîmée dans le fichier ") +
           kNomTableSubstances +
           QStringLiteral(" (octets qui ne sont pas du texte dans son nom) : elle n'est pas proposée et rien n'en est recopié.\r\n"
                          "Réparez le fichier, ou saisissez cette substance à nouveau dans la table.");
}

std::array<QString, kNombreClesTable> Valeurs_Sures(const EnregistrementSubstance& e) {
    std::array<QString, kNombreClesTable> v = e.valeurs;
    const quint32 douteuses = e.degats.douteuses();
    for (int k = 0; k < kNombreClesTable; ++k)
        if (douteuses & (1u << k)) v[size_t(k)].clear();
    return v;
}
