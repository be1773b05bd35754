// A damaged or cut transport table never lends a false value. A sound generated table (road,
// sea or air; Windows-1252 or UTF-8), then one damage at a generated place: bytes that are not
// text before a header's "[", inside a header, after its "]", inside a key, inside a value;
// the file cut at any byte; a line end lost; a key line copied by hand at its entry's end. Then the table is read (as the window reads it),
// listed for section 14 (the entries of each UN number, as the data-sheet editor lists them),
// an entry saved, an entry deleted, and a global replace run over the rows read. After each
// step: no entry shows a value of another; reading changes no byte; a write of one entry
// changes no line of another (and never the lines of an entry whose header is damaged, nor a
// value damaged at reading); every damage the file can show is told.
// What must keep its bytes, which values are unsure and which headers are sound is found by the
// test from where it put the damage (never from the reader's flags). Names stand twice often
// (the parts of a name drawn from a few texts, and now and then copied from an entry before):
// each save, removal and replace must land on the row's own entry. A save may rename the entry;
// an entry saved reads back as written, a new one too, whatever the file held (lines before the
// first header, a cut among them). A lost line end that joins an entry's header to the last value
// before it: that value is unsure (never listed, published or written back), the joined entry
// has no row and lends nothing, and no write changes its bytes; a row whose name is made of an
// unsure value is neither saved nor removed (the window says so instead), but for an entry whose
// key line was copied at its end: its header bears its name, and the window's "Oui" writes the
// values shown and takes the copied line away, the entry then read sound.
#include "KordavinTest.h"
#include "Proprietes.h"
#include "Communs.h"

#include "document/Etat.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"

#include <QRegularExpression>

#include <array>
#include <map>
#include <set>

// Texts shown in a failing case: showValue of tests/support/Proprietes.h.

namespace {

// Every value carries the tag of its entry and column at both ends ("E03C09 ... E03C09"), so
// that a value shown in another entry's row is seen at once.
QString etiquette(int e, int c) {
    return QStringLiteral("E%1C%2").arg(e, 2, 10, QChar(u'0')).arg(c, 2, 10, QChar(u'0'));
}

// The pieces values are made of: codes as the tables hold them, and the characters where
// faults live (the separators of the format, Chr(159), Chr(160), U+FFFD, accents).
const std::vector<QString>& morceaux() {
    static const std::vector<QString> m = {
        QStringLiteral("P001"), QStringLiteral("IBC02"), QStringLiteral("LP01"), QStringLiteral("5 L"),
        QStringLiteral("6.1"), QStringLiteral("TP1"), QStringLiteral("="), QStringLiteral(";"),
        QStringLiteral("["), QStringLiteral("]"), QStringLiteral("[1230-II-]"), QStringLiteral("MÉTHANOL"),
        QString(QChar(0x0178)), QString(QChar(0x00A0)), QString(QChar(0xFFFD)), QStringLiteral("Col6=279"),
    };
    return m;
}

struct Modele {
    ModeTransport mode = ModeTransport::Route;
    struct Entree {
        QString un, nom;
        std::array<QString, kChampsTransport> valeurs;   // 1 to 13
    };
    std::vector<Entree> entrees;
    QByteArray preambule;   // lines before the first header (a hand edit, a damage)
};

enum class AutreProgramme { Rien, Valeur, Retiree, Jumelle };

enum class Sorte { AvantCrochet, DansEntete, ApresCrochet, DansCle, DansValeur, Coupe, FinDeLignePerdue, LigneCopiee };
const char* nomSorte(Sorte s) {
    switch (s) {
    case Sorte::AvantCrochet: return "bytes before [";
    case Sorte::DansEntete: return "inside a header";
    case Sorte::ApresCrochet: return "after ]";
    case Sorte::DansCle: return "inside a key";
    case Sorte::DansValeur: return "inside a value";
    case Sorte::Coupe: return "cut";
    case Sorte::FinDeLignePerdue: return "line end lost";
    case Sorte::LigneCopiee: return "a key line copied at the entry's end";
    }
    return "";
}

// The file's bytes with where each entry and each of its lines stands.
struct Fichier {
    QByteArray octets;
    bool utf8 = false;
    struct Ligne {
        qsizetype debut, fin;   // bytes, the line end after `fin`
        qsizetype egal = -1;    // the "=" of a key line
    };
    qsizetype debutPreambule = 0, finPreambule = 0;   // the lines before the first header
    std::vector<qsizetype> debuts, fins;            // each entry's bytes
    std::vector<std::vector<Ligne>> lignes;         // line 0 the header, 1 to 13 the keys
};

Fichier ecrire(const Modele& m) {
    const auto& d = Description_Table(m.mode);
    bool representables = true;
    for (const auto& e : m.entrees)
        for (const QString& v : e.valeurs) representables = representables && representable(v);
    Fichier f;
    f.utf8 = !representables;
    if (f.utf8) f.octets = "\xEF\xBB\xBF";
    f.debutPreambule = f.octets.size();
    f.octets += m.preambule;
    f.finPreambule = f.octets.size();
    for (const auto& e : m.entrees) {
        f.debuts.push_back(f.octets.size());
        std::vector<Fichier::Ligne> lignes;
        auto ajouter = [&](const QString& texte, qsizetype egal) {
            const qsizetype debut = f.octets.size();
            const QByteArray b = f.utf8 ? texte.toUtf8() : encodeCp1252(texte);
            f.octets += b;
            lignes.push_back({debut, f.octets.size(), egal < 0 ? -1 : debut + (f.utf8 ? texte.left(egal).toUtf8().size() : egal)});
            f.octets += "\r\n";
        };
        ajouter(u'[' + e.nom + u']', -1);
        for (int c = 1; c <= kClesTransport; ++c) ajouter(d.cles[size_t(c - 1)] + u'=' + e.valeurs[size_t(c)], d.cles[size_t(c - 1)].size());
        f.fins.push_back(f.octets.size());
        f.lignes.push_back(std::move(lignes));
    }
    return f;
}

struct Degat {
    Sorte sorte = Sorte::Coupe;
    int entree = 0;        // the entry it falls in
    int ligne = 0;         // the line of that entry (0 the header)
    int place = 0;         // a place drawn within the line, the file or the key
    QByteArray octets;     // the bytes put in
    bool avantEntetes = false;   // a cut: inside the lines before the first header, if any
    bool versEntete = false;     // a line end lost: the one before a header (an entry's last line)
    bool premiereCle = false;    // inside a key: the entry's first key (its line follows the header)
};

// The key (1 to 12) whose line the entry lacks before a header joined to its last line.
int cleManquante(const Degat& g) { return 1 + g.ligne % (kClesTransport - 1); }

// The key line (1 to 13) that bytes put inside a key (or a value) fall in.
int ligneCle(const Degat& g) {
    if (g.sorte == Sorte::DansCle && g.premiereCle) return 1;
    return 1 + g.ligne % kClesTransport;
}

// The line whose end a lost line end takes, counted over the entries' lines (14 an entry):
// any line but the file's last, or (`versEntete`) an entry's last line before the next header.
int lignePerdue(const Degat& g, int entrees) {
    if (g.versEntete && entrees >= 2) return (g.place % (entrees - 1)) * 14 + 13;
    return g.place % (entrees * 14 - 1);
}

// Where a cut falls (the file's length after it).
qsizetype coupure(const Fichier& f, const Degat& g) {
    if (g.avantEntetes && f.finPreambule > f.debutPreambule + 1)
        return f.debutPreambule + 1 + g.place % (f.finPreambule - f.debutPreambule - 1);
    return 1 + g.place % (f.octets.size() - 1);
}

// The bytes that no writer puts in a file: controls but tab, CR and LF, DEL; in a UTF-8 file,
// bytes that are not UTF-8 too; in a Windows-1252 file, the five bytes the code page gives no
// character.
rc::Gen<QByteArray> octetsNonTexte(bool utf8) {
    std::vector<int> choix = {0x00, 0x01, 0x02, 0x08, 0x0B, 0x0C, 0x1B, 0x1F, 0x7F};
    // (Bytes that no UTF-8 sequence holds: those put in side by side are never UTF-8.)
    if (utf8) choix.insert(choix.end(), {0xFF, 0xFE, 0xC0, 0xF8});
    else choix.insert(choix.end(), {0x81, 0x8D, 0x8F, 0x90, 0x9D});
    return rc::gen::map(rc::gen::resize(3, rc::gen::nonEmpty(rc::gen::container<std::vector<int>>(rc::gen::elementOf(choix)))),
                        [](const std::vector<int>& v) {
                            QByteArray b;
                            for (int x : v) b += char(x);
                            return b;
                        });
}

// Where the bytes of each entry stand once the damage is done, and which entries a lost
// line end joined (`jointe`: the entry whose header was joined to the line before; -1).
struct Apres {
    QByteArray octets;
    std::vector<qsizetype> debuts, fins;   // -1: the entry is gone (cut off)
    int jointe = -1;
    bool visible = true;                   // the file can show the damage
};

Apres endommager(const Fichier& f, const Degat& g) {
    Apres a;
    a.octets = f.octets;
    a.debuts = f.debuts;
    a.fins = f.fins;
    const auto& lignes = f.lignes[size_t(g.entree)];
    auto inserer = [&](qsizetype p) {
        a.octets.insert(p, g.octets);
        for (size_t j = 0; j < a.debuts.size(); ++j) {
            if (a.debuts[j] > p) a.debuts[j] += g.octets.size();
            if (a.fins[j] > p) a.fins[j] += g.octets.size();
        }
    };
    switch (g.sorte) {
    case Sorte::AvantCrochet:
        // Inside the entry's own header line: the entry's bytes start with them.
        a.octets.insert(lignes[0].debut, g.octets);
        for (size_t j = 0; j < a.debuts.size(); ++j) {
            if (a.debuts[j] > lignes[0].debut) a.debuts[j] += g.octets.size();
            if (a.fins[j] > lignes[0].debut) a.fins[j] += g.octets.size();
        }
        break;
    case Sorte::DansEntete: {
        const qsizetype n = lignes[0].fin - lignes[0].debut - 2;   // between "[" and "]"
        inserer(lignes[0].debut + 1 + (n > 0 ? g.place % (n + 1) : 0));
        break;
    }
    case Sorte::ApresCrochet: inserer(lignes[0].fin); break;
    case Sorte::DansCle: {
        const auto& l = lignes[size_t(ligneCle(g))];
        const qsizetype n = l.egal - l.debut;   // the key's length: strictly inside it
        inserer(l.debut + 1 + g.place % std::max<qsizetype>(1, n - 1));
        break;
    }
    case Sorte::DansValeur: {
        const auto& l = lignes[size_t(1 + g.ligne % kClesTransport)];
        inserer(l.egal + 1 + g.place % (l.fin - l.egal));
        break;
    }
    case Sorte::Coupe: {
        const qsizetype p = coupure(f, g);
        a.octets.truncate(p);
        for (size_t j = 0; j < a.debuts.size(); ++j) {
            if (a.debuts[j] >= p) a.debuts[j] = a.fins[j] = -1;
            else a.fins[j] = std::min(a.fins[j], p);
        }
        // A cut at an entry's end (or between its last CR and LF) leaves a whole table of
        // whole entries: nothing in the file tells it.
        for (qsizetype fin : f.fins) a.visible = a.visible && p != fin && p != fin - 1;
        // Before the first header, a cut after a line end leaves no trace either.
        if (p <= f.finPreambule && (a.octets.endsWith('\r') || a.octets.endsWith('\n'))) a.visible = false;
        break;
    }
    case Sorte::LigneCopiee: {
        // A key line copied by hand at the end of its entry.
        const auto& l = lignes[size_t(1 + g.ligne % kClesTransport)];
        const qsizetype p = f.fins[size_t(g.entree)];
        a.octets.insert(p, f.octets.mid(l.debut, l.fin + 2 - l.debut));
        const qsizetype n = l.fin + 2 - l.debut;
        for (size_t j = 0; j < a.debuts.size(); ++j) {
            if (a.debuts[j] >= p) a.debuts[j] += n;
            if (a.fins[j] >= p) a.fins[j] += n;
        }
        break;
    }
    case Sorte::FinDeLignePerdue: {
        // Any line of the file but its last.
        const int k = lignePerdue(g, int(f.lignes.size()));
        const auto& l = f.lignes[size_t(k / 14)][size_t(k % 14)];
        a.octets.remove(l.fin, 2);
        for (size_t j = 0; j < a.debuts.size(); ++j) {
            if (a.debuts[j] > l.fin) a.debuts[j] -= 2;
            if (a.fins[j] > l.fin) a.fins[j] -= 2;
        }
        if (k % 14 == 13) a.jointe = k / 14 + 1;
        // Before a header joined so, half the time the entry lacks one of its other keys (a hand
        // edit took its line out): the joined entry's line of that key must not be lent to it.
        if (k % 14 == 13 && g.premiereCle) {
            const auto& x = f.lignes[size_t(k / 14)][size_t(cleManquante(g))];
            const qsizetype n = x.fin + 2 - x.debut;
            a.octets.remove(x.debut, n);
            for (size_t j = 0; j < a.debuts.size(); ++j) {
                if (a.debuts[j] > x.debut) a.debuts[j] -= n;
                if (a.fins[j] > x.debut) a.fins[j] -= n;
            }
        }
        break;
    }
    }
    return a;
}

QString lesEtiquettes(const QString& texte, std::set<int>& entrees) {
    static const QRegularExpression re(QStringLiteral("E(\\d\\d)C(\\d\\d)"));
    for (auto it = re.globalMatch(texte); it.hasNext();) entrees.insert(it.next().captured(1).toInt());
    return texte;
}

// The entry a row shows (by the tags of its values), -1 when none tells.
// (`jointe`: the entry whose header a lost line end joined to the last value before it.)
int entreeDe(VueLigneTransport ligne, int jointe) {
    std::set<int> e;
    for (int c = 1; c < kChampsTransport; ++c) {
        std::set<int> t;
        lesEtiquettes(ligne[size_t(c)], t);
        if (jointe >= 0 && c == kClesTransport && t.count(jointe - 1)) t.erase(jointe);
        e.insert(t.begin(), t.end());
    }
    return e.size() == 1 ? *e.begin() : -1;
}

}  // namespace

PROPRIETE_F(TableTransportAbimee, KordavinTest, AValueIsNeverLentToAnotherEntry, 250, 10000) {
    Modele m;
    m.mode = *rc::gen::element(ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air);
    const auto& d = Description_Table(m.mode);
    const int n = *rc::gen::inRange(2, 5);
    for (int e = 0; e < n; ++e) {
        Modele::Entree x;
        x.un = *rc::gen::element(QStringLiteral("1090"), QStringLiteral("1170"), QStringLiteral("1230"));
        for (int c = 1; c <= kClesTransport; ++c) {
            const bool partieNom = c == 4 || c == d.colonneRepli || c == d.colonneFin;
            if (c == 4) {
                x.valeurs[4] = *rc::gen::element(QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QString());
                continue;
            }
            // The parts of the name drawn from a few texts, untagged: two entries of a table
            // often bear one name (two tables merged by hand).
            if (partieNom) {
                x.valeurs[size_t(c)] = c == d.colonneRepli ? *rc::gen::element(QStringLiteral("F1"), QStringLiteral("3"))
                                                           : *rc::gen::element(QStringLiteral("TP1"), QStringLiteral("ÉTHANOL"));
                continue;
            }
            QString v = etiquette(e, c);
            {
                const auto choix = *rc::gen::resize(6, rc::gen::container<std::vector<size_t>>(rc::gen::inRange<size_t>(0, morceaux().size())));
                for (size_t k : choix) v += (k % 3 == 0 ? QString() : QStringLiteral(" ")) + morceaux()[k];
                // Now and then a value longer than 10,239 characters.
                if (*rc::gen::weightedElement<int>({{30, 0}, {1, 1}})) v += QString(10300, u'x');
                v += u' ' + etiquette(e, c);
            }
            x.valeurs[size_t(c)] = v;
        }
        // Now and then the name of an entry before, made by the same values.
        if (e > 0 && *rc::gen::weightedElement<int>({{3, 0}, {1, 1}})) {
            const auto& y = m.entrees[size_t(*rc::gen::inRange(0, e))];
            x.un = y.un;
            for (int c : {4, d.colonneRepli, d.colonneFin}) x.valeurs[size_t(c)] = y.valeurs[size_t(c)];
        }
        const QString milieu = x.valeurs[4].isEmpty() ? x.valeurs[size_t(d.colonneRepli)] : x.valeurs[4];
        x.nom = x.un + u'-' + milieu + u'-' + x.valeurs[size_t(d.colonneFin)];
        m.entrees.push_back(x);
    }
    // Now and then lines before the first header: a note, or bytes that are not text.
    switch (*rc::gen::weightedElement<int>({{2, 0}, {1, 1}, {2, 2}})) {
    case 1: m.preambule = "; table fusionnée\r\n"; break;
    case 2: m.preambule = "C" + *octetsNonTexte(false) + "333-[ab]]\r\nCol5" + *octetsNonTexte(false) + "c5=\r\n"; break;
    }
    if (!m.preambule.isEmpty()) RC_TAG("lines before the first header");
    const Fichier sain = ecrire(m);

    Degat g;
    // (Cuts twice as often: they fall anywhere, before the first header as well.)
    g.sorte = *rc::gen::weightedElement<Sorte>({{1, Sorte::AvantCrochet}, {1, Sorte::DansEntete}, {1, Sorte::ApresCrochet},
                                                {1, Sorte::DansCle}, {1, Sorte::DansValeur}, {2, Sorte::Coupe},
                                                {1, Sorte::FinDeLignePerdue}, {1, Sorte::LigneCopiee}});
    g.entree = *rc::gen::inRange(0, n);
    g.ligne = *rc::gen::inRange(0, kClesTransport);
    g.place = *rc::gen::inRange(0, 1 << 20);
    g.octets = *octetsNonTexte(sain.utf8);
    if (std::any_of(g.octets.begin(), g.octets.end(), [](char b) { return QByteArrayView("\x81\x8D\x8F\x90\x9D").contains(b); }))
        RC_TAG("a byte Windows-1252 gives no character");
    // A character that a Windows-1252 table cannot hold as itself, for the writes below: a
    // letter the code page lacks, or U+0081 (written as its byte, it would read back as a byte
    // that is no text). A line holding it turns the table UTF-8.
    const QString kHorsCp1252 = *rc::gen::element(QStringLiteral("\u03B1"), QString(QChar(0x81)));
    g.avantEntetes = *rc::gen::arbitrary<bool>();
    // (Half the lost line ends join a header to the line before it; half the damaged keys are
    // an entry's first, whose damaged line no key of the entry takes.)
    g.versEntete = *rc::gen::arbitrary<bool>();
    g.premiereCle = *rc::gen::arbitrary<bool>();
    RC_TAG(nomSorte(g.sorte));
    const Apres a = endommager(sain, g);
    RC_LOG() << nomSorte(g.sorte) << " in entry " << g.entree << ", file:\n" << a.octets.left(3000).toStdString() << "\n";
    const bool enteteAbime = g.sorte == Sorte::AvantCrochet || g.sorte == Sorte::DansEntete || g.sorte == Sorte::ApresCrochet;

    // ---- What the damage made unsure, found from where it was put (the rules: a damaged
    // value is unsure; a damaged key line that names, damage aside, a key the entry lacks is
    // that key's line, its value unsure; one that names none is its own key missing and, as it
    // may hold the line end of the line before, the value before it unsure (all of the entry's
    // when it follows the header); in an entry short of keys, each key missing and each value holding a
    // missing key's line ("Col6=144 601Col7=1 L"); the file cut in a value: that value).
    std::vector<std::set<int>> douteuses(static_cast<size_t>(n));
    // An entry's header as the file holds it is sound (a row, and a place among its name's).
    std::vector<bool> enteteSain(static_cast<size_t>(n), true);
    // A damaged key line taken for its own key: its entry holds all its keys.
    bool cleDeLaLigne = false;
    {
        const auto toutes = [&](int e) {
            for (int c = 1; c <= kClesTransport; ++c) douteuses[size_t(e)].insert(c);
        };
        // The keys missing in entry e, and the values (as the file now holds them) that hold
        // the line of one: key, blanks, "=", letter case aside.
        const auto manquent = [&](int e, const std::set<int>& cles, const std::map<int, QString>& lues) {
            for (int c : cles) {
                douteuses[size_t(e)].insert(c);
                const QString cle = d.cles[size_t(c - 1)];
                for (const auto& [v, texte] : lues) {
                    for (qsizetype i = texte.indexOf(cle, 0, Qt::CaseInsensitive); i >= 0;
                         i = texte.indexOf(cle, i + 1, Qt::CaseInsensitive)) {
                        qsizetype j = i + cle.size();
                        while (j < texte.size() && (texte[j] == u' ' || texte[j] == u'\t')) ++j;
                        if (j < texte.size() && texte[j] == u'=') douteuses[size_t(e)].insert(v);
                    }
                }
            }
        };
        const auto valeursSauf = [&](int e, const std::set<int>& sauf) {
            std::map<int, QString> v;
            for (int c = 1; c <= kClesTransport; ++c)
                if (!sauf.count(c)) v[c] = m.entrees[size_t(e)].valeurs[size_t(c)];
            return v;
        };
        const int e = g.entree;
        switch (g.sorte) {
        case Sorte::AvantCrochet:
        case Sorte::DansEntete:
        case Sorte::ApresCrochet: enteteSain[size_t(e)] = false; break;
        case Sorte::DansValeur: douteuses[size_t(e)].insert(1 + g.ligne % kClesTransport); break;
        // A key standing twice: every value from its first line down (the later lines may be
        // another entry's); the entry's lines are in key order.
        case Sorte::LigneCopiee:
            for (int c = 1 + g.ligne % kClesTransport; c <= kClesTransport; ++c) douteuses[size_t(e)].insert(c);
            break;
        case Sorte::DansCle: {
            // The key the damaged line names once the bytes put in are set aside. The entry was
            // written with each key once: it lacks that key when the line is the key's own. Then
            // the line is that key's line, and its value alone is unsure (the line before ended
            // with its line end). Else the line may hold the line end of the line before: its
            // own key is missing and the value before it unsure (all of the entry's after the
            // header).
            const int c = ligneCle(g);
            const auto& s = sain.lignes[size_t(e)][size_t(c)];
            QByteArray cle;
            for (const char x : a.octets.mid(s.debut, s.egal + g.octets.size() - s.debut))
                if (!g.octets.contains(x)) cle += x;
            int nommee = -1;
            for (int k = 1; k <= kClesTransport; ++k)
                if (QString::fromLatin1(cle).trimmed().compare(d.cles[size_t(k - 1)], Qt::CaseInsensitive) == 0) nommee = k;
            if (nommee == c) {
                douteuses[size_t(e)].insert(c);
                cleDeLaLigne = true;
            } else if (c == 1) {
                toutes(e);
            } else {
                douteuses[size_t(e)].insert(c - 1);
                manquent(e, {c}, valeursSauf(e, {c}));
            }
            break;
        }
        case Sorte::Coupe: {
            const qsizetype p = coupure(sain, g);
            for (int j = 0; j < n; ++j) {
                const auto& lignes = sain.lignes[size_t(j)];
                if (lignes[0].debut >= p) {
                    enteteSain[size_t(j)] = false;   // cut off
                    continue;
                }
                if (p < lignes[0].fin) {
                    enteteSain[size_t(j)] = false;   // "[" without its "]"
                    continue;
                }
                if (p >= sain.fins[size_t(j)] - 1) continue;   // whole (its last line end at least begun)
                std::set<int> absentes;
                std::map<int, QString> lues;
                for (int c = 1; c <= kClesTransport; ++c) {
                    const auto& l = lignes[size_t(c)];
                    if (p >= l.fin + 1) {
                        lues[c] = m.entrees[size_t(j)].valeurs[size_t(c)];
                    } else if (p > l.egal) {
                        douteuses[size_t(j)].insert(c);   // possibly cut: what is left of it
                        const QString& v = m.entrees[size_t(j)].valeurs[size_t(c)];
                        qsizetype octets = l.egal + 1, k = 0;
                        while (k < v.size() && octets + (sain.utf8 ? v.mid(k, 1).toUtf8().size() : 1) <= p)
                            octets += sain.utf8 ? v.mid(k++, 1).toUtf8().size() : (++k, 1);
                        lues[c] = v.left(k);
                    } else {
                        absentes.insert(c);
                    }
                }
                manquent(j, absentes, lues);
            }
            break;
        }
        case Sorte::FinDeLignePerdue: {
            const int k = lignePerdue(g, n);
            const int j = k / 14, ligne = k % 14;
            if (ligne == 13) {
                // The header joined to the last value before it: that value holds it, unsure.
                enteteSain[size_t(j + 1)] = false;
                douteuses[size_t(j)].insert(kClesTransport);
                RC_TAG("a header joined to the value before it");
                if (g.premiereCle) {
                    const int c = cleManquante(g);
                    std::map<int, QString> lues = valeursSauf(j, {c});
                    lues[kClesTransport] += u'[' + m.entrees[size_t(j + 1)].nom + u']';
                    manquent(j, {c}, lues);
                    RC_TAG("a header joined to the value of an entry short of a key");
                }
            } else if (ligne == 0) {
                manquent(j, {1}, valeursSauf(j, {1}));
            } else {
                std::map<int, QString> lues = valeursSauf(j, {ligne + 1});
                lues[ligne] += d.cles[size_t(ligne)] + u'=' + m.entrees[size_t(j)].valeurs[size_t(ligne + 1)];
                douteuses[size_t(j)].insert(ligne);
                manquent(j, {ligne + 1}, lues);
            }
            break;
        }
        }
        for (int j = 0; j < n; ++j)
            if (!douteuses[size_t(j)].empty()) RC_TAG("values unsure");
    }
    // The place of entry e among the entries of its name whose header is sound, in file order.
    const auto rangDe = [&](int e) {
        int r = 0;
        for (int j = 0; j < e; ++j)
            r += enteteSain[size_t(j)] && m.entrees[size_t(j)].nom.compare(m.entrees[size_t(e)].nom, Qt::CaseInsensitive) == 0;
        return r;
    };
    for (int e = 1; e < n; ++e)
        if (rangDe(e) > 0) RC_TAG("a name standing twice");
    // Another program's change to the file between the window's reading of entry e and a
    // command on it (drawn, made in `base`, the file as read): a value of e changed (a column
    // outside its name, read sure), e removed, or another entry of e's name removed and a copy
    // of it added at the end (`jumelle`). Only where the test knows e's bytes, its header sound
    // and `place`: the command looks for e at its place among its name's.
    const auto autreProgramme = [&](int e, bool place, QByteArray& base, int* jumelle) {
        const int choix = *rc::gen::inRange(0, 4);
        if (e < 0 || !place || choix == 0 || a.debuts[size_t(e)] < 0 || e == a.jointe || !enteteSain[size_t(e)])
            return AutreProgramme::Rien;
        const qsizetype d0 = a.debuts[size_t(e)], d1 = a.fins[size_t(e)];
        if (choix == 1) {
            const int c = *rc::gen::inRange(5, 13);
            if (e == g.entree || douteuses[size_t(e)].count(c)) return AutreProgramme::Rien;
            const QByteArray cle = "\r\n" + d.cles[size_t(c - 1)].toLatin1() + "=";
            const qsizetype k = base.indexOf(cle, d0);
            if (k < 0 || k + cle.size() > d1) return AutreProgramme::Rien;
            base.insert(k + cle.size(), "AUTRE ");
            RC_TAG("another program changed a value of the entry");
            return AutreProgramme::Valeur;
        }
        if (choix == 2) {
            base.remove(d0, d1 - d0);
            RC_TAG("another program removed the entry");
            return AutreProgramme::Retiree;
        }
        std::vector<int> jumelles;
        for (int j = 0; j < n; ++j)
            if (j != e && enteteSain[size_t(j)] && a.debuts[size_t(j)] >= 0 && j != g.entree && j != a.jointe && j + 1 != a.jointe &&
                g.sorte != Sorte::Coupe && m.entrees[size_t(j)].nom.compare(m.entrees[size_t(e)].nom, Qt::CaseInsensitive) == 0)
                jumelles.push_back(j);
        if (jumelles.empty() || !base.endsWith('\n')) return AutreProgramme::Rien;
        const int j = jumelles[*rc::gen::inRange<size_t>(0, jumelles.size())];
        const QByteArray copie = a.octets.mid(a.debuts[size_t(j)], a.fins[size_t(j)] - a.debuts[size_t(j)]);
        base.remove(a.debuts[size_t(j)], a.fins[size_t(j)] - a.debuts[size_t(j)]);
        base += copie;
        *jumelle = j;
        RC_TAG(j < e ? "another program removed a twin before the entry and added one" : "another program removed a twin after the entry and added one");
        return AutreProgramme::Jumelle;
    };

    const QString chemin = donnees_ + d.fichier;
    auto poser = [&] {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        RC_ASSERT(f.write(a.octets) == a.octets.size());
        f.close();
        IniFile::viderCache();
    };
    poser();

    // ---- Read as the window reads it.
    const LectureTransport l = Lire_Table_Transport(m.mode, chemin);
    RC_ASSERT(KordavinTest::lireOctets(chemin) == a.octets);
    const QString message = Message_Degats_Transport(m.mode, l);
    // Every damage the file can show is told; an inserted one names its entry.
    if (a.visible) RC_ASSERT(!message.isEmpty());
    const QString nomAbime = m.entrees[size_t(g.entree)].nom;
    if (g.sorte != Sorte::Coupe && g.sorte != Sorte::FinDeLignePerdue) RC_ASSERT(message.contains(QStringLiteral("« ") + nomAbime + QStringLiteral(" »")));
    // The file is told cut when, and only when, it stops inside a line: a cut right after a line
    // end leaves entries short of keys (told as such), and a damaged key line leaves its entry
    // short of that key without anything cut.
    const bool finDansLigne = g.sorte == Sorte::Coupe && !a.octets.endsWith('\n') && !a.octets.endsWith('\r') &&
                              a.octets != QByteArray("\xEF\xBB\xBF");
    RC_ASSERT(message.contains(QStringLiteral("semble coupé")) == finDansLigne);
    if (cleDeLaLigne) RC_ASSERT(!message.contains(QStringLiteral("l'entrée n'a que")));
    // No row shows a value of another entry; a value shown is the entry's own, whole, or
    // empty (damaged), or the possibly cut last value (a beginning of it), or the value a lost
    // line end joined to the next line (it begins with the entry's own).
    auto verifierLigne = [&](VueLigneTransport ligne, bool coupee, int colonneCoupee) {
        std::array<std::set<int>, kChampsTransport> parColonne;
        std::set<int> toutes;
        for (int c = 1; c < kChampsTransport; ++c) {
            lesEtiquettes(ligne[size_t(c)], parColonne[size_t(c)]);
            // The header that a lost line end joined to the last value of the entry before
            // is read as part of that value: the file cannot tell where the value ended
            // (it is told as the joined entry's keys standing twice).
            if (a.jointe >= 0 && c == kClesTransport && parColonne[size_t(c)].count(a.jointe - 1))
                parColonne[size_t(c)].erase(a.jointe);
            toutes.insert(parColonne[size_t(c)].begin(), parColonne[size_t(c)].end());
        }
        const int e = toutes.size() == 1 ? *toutes.begin() : -1;
        for (int c = 1; c < kChampsTransport; ++c) {
            for (int t : parColonne[size_t(c)]) {
                RC_LOG() << "row " << ligne[0].toStdString() << " column " << c << ": " << ligne[size_t(c)].toStdString() << "\n";
                RC_ASSERT(t == e);
            }
        }
        if (e < 0) return;
        const auto& x = m.entrees[size_t(e)];
        RC_ASSERT(ligne[0] == x.un);
        for (int c = 1; c < kChampsTransport; ++c) {
            const QString& v = ligne[size_t(c)];
            if (v.isEmpty() || v == x.valeurs[size_t(c)]) continue;
            if (coupee && c == colonneCoupee && x.valeurs[size_t(c)].startsWith(v)) continue;
            RC_LOG() << nomSorte(g.sorte) << " entry " << e << " column " << c << ": " << v.toStdString() << " / "
                     << x.valeurs[size_t(c)].toStdString() << "\nfile: " << a.octets.toStdString() << "\n";
            RC_ASSERT(g.sorte == Sorte::FinDeLignePerdue);
            RC_ASSERT(v.startsWith(x.valeurs[size_t(c)]));
        }
    };
    for (size_t r = 0; r < l.nombre(); ++r) verifierLigne(l.ligne(r), int(r) == l.rangeeCoupee, l.colonneCoupee);

    // ---- Listed for section 14: never a cut value, and the line beside the box says why.
    std::set<QString> numeros;
    for (const auto& x : m.entrees) numeros.insert(x.un);
    for (const QString& un : numeros) {
        int numero = 0;
        QString erreur, degats;
        const auto v = Entrees_Transport_ONU(m.mode, un, chemin, numero, erreur, &degats);
        RC_ASSERT(numero == 0);
        RC_ASSERT(degats == message);
        for (const EntreeTransport& e : v) {
            LigneTransport ligne(kColonnesTransport);
            ligne[0] = un;
            for (int c = 1; c <= kClesTransport; ++c) ligne[size_t(c)] = e.valeurs[size_t(c - 1)];
            verifierLigne(ligne, false, -1);
            if (e.coupee >= 0) RC_ASSERT(!Avis_Valeur_Coupee(m.mode, e).isEmpty());
            // An unsure value is never listed, and the line beside the box says why; every
            // other value is.
            const int x = entreeDe(ligne, a.jointe);
            if (x < 0) continue;
            for (int c = 1; c <= kClesTransport; ++c) {
                const bool douteuse = douteuses[size_t(x)].count(c) > 0;
                RC_LOG() << "section 14, entry " << x << " column " << c << ": " << e.valeurs[size_t(c - 1)].toStdString() << "\n";
                if (douteuse) RC_ASSERT(e.valeurs[size_t(c - 1)].isEmpty());
                else if (c != 4) RC_ASSERT(!e.valeurs[size_t(c - 1)].isEmpty());
            }
            const bool avecDouteuses = std::any_of(douteuses[size_t(x)].begin(), douteuses[size_t(x)].end(), [&](int c) {
                return !m.entrees[size_t(x)].valeurs[size_t(c)].isEmpty() && g.sorte != Sorte::DansValeur && g.sorte != Sorte::DansCle;
            });
            if (avecDouteuses) RC_ASSERT(!Avis_Valeur_Coupee(m.mode, e).isEmpty());
        }
    }
    RC_ASSERT(KordavinTest::lireOctets(chemin) == a.octets);

    // The bytes of entry j, when they are still in the file.
    auto octetsEntree = [&](size_t j) { return a.debuts[j] < 0 ? QByteArray() : a.octets.mid(a.debuts[j], a.fins[j] - a.debuts[j]); };
    // Whether the bytes of entry j are all in `apres` (an entry the cut took away has none).
    // Bytes of the file as read, as `apres` holds them when a write turned the file UTF-8.
    auto commeEcrits = [&](const QByteArray& apres, const QByteArray& o) {
        return !a.octets.startsWith("\xEF\xBB\xBF") && apres.startsWith("\xEF\xBB\xBF") ? Cp1252_Vers_Utf8_Table(o) : o;
    };
    auto garde = [&](const QByteArray& apres, size_t j) {
        const QByteArray e = octetsEntree(j);
        return e.isEmpty() || apres.contains(commeEcrits(apres, e));
    };
    // Entries whose rows the reading did not give: the damaged header's, and the one a lost
    // line end joined to the entry before.
    std::vector<int> rangees(l.nombre());
    // Row k is the k-th entry whose header the damage left sound (found from where the damage
    // was put); by the tags its values show where the count differs.
    {
        std::vector<int> saines;
        for (int j = 0; j < n; ++j)
            if (enteteSain[size_t(j)]) saines.push_back(j);
        for (size_t r = 0; r < l.nombre(); ++r)
            rangees[r] = saines.size() == l.nombre() ? saines[r] : entreeDe(l.ligne(r), a.jointe);
    }

    // ---- A save of one entry (a value of a column outside the name changed, or the entry
    // renamed), a deletion of another, and a global replace: no other entry's bytes change.
    // Whether the name a row's values make is sure: the packing group, the last part, and the
    // fall-back part when the entry has no group.
    const auto nomSur = [&](int e) {
        if (e < 0) return false;
        const auto& x = douteuses[size_t(e)];
        return !x.count(4) && !x.count(d.colonneFin) && !(m.entrees[size_t(e)].valeurs[4].isEmpty() && x.count(d.colonneRepli));
    };
    // Whether no value of the name columns is unsure (a replace files nothing of such an entry).
    const auto partiesNomSures = [&](int e) {
        return e >= 0 && std::none_of(d.colonnesNom.begin(), d.colonnesNom.end(),
                                      [&](int c) { return douteuses[size_t(e)].count(c) > 0; });
    };
    // The values of the name a row shows that the reading did not read sure: the window saves
    // and removes no row named by one (it says so); the model knows them from the damage.
    const auto nomDouteux = [&](size_t r) {
        return !Valeurs_Nom_Douteuses(m.mode, l.ligne(r), [&](int c) { return l.celluleAbimee(r, c); }).isEmpty();
    };
    if (l.nombre() > 0) {
        // A third of the saves rename another entry into the name of the entry the damage was put
        // in (its damaged lines must give way).
        const bool versAbimee = *rc::gen::weightedElement<int>({{2, 0}, {1, 1}}) == 1;
        size_t r = *rc::gen::inRange<size_t>(0, l.nombre());
        if (versAbimee && rangees[r] == g.entree) r = (r + 1) % l.nombre();
        // (The entry whose key line was copied, half the time: its save after "Oui".)
        if (!versAbimee && g.sorte == Sorte::LigneCopiee && *rc::gen::arbitrary<bool>())
            for (size_t k = 0; k < l.nombre(); ++k)
                if (rangees[k] == g.entree) r = k;
        const int e = rangees[r];
        if (e >= 0) RC_ASSERT(nomDouteux(r) == !nomSur(e));
        // A key line copied at the entry's end: its header, sound, bears the name its values
        // make, so the window saves the row even when a part of its name comes after the key's
        // first line; it asks first, naming the values not sure, and "Oui" writes the values
        // shown and takes the copied line away (the test knows it: the line after the entry's
        // thirteen keys). The next reading of the entry is then sound.
        const bool copieeOui = g.sorte == Sorte::LigneCopiee && e == g.entree && *rc::gen::arbitrary<bool>();
        if (copieeOui) RC_TAG("a key standing twice saved with Oui");
        else if (nomDouteux(r)) RC_TAG("a save of a row named by an unsure value: nothing written");
      if (!nomDouteux(r) || copieeOui) {
        const int c = *rc::gen::inRange(5, 13);
        LigneTransport ligne(l.ligne(r).begin(), l.ligne(r).end());
        // Now and then, in a Windows-1252 table, a value it cannot hold: the save turns it UTF-8.
        const bool horsCp1252 = !sain.utf8 && *rc::gen::weightedElement<int>({{2, 0}, {1, 1}});
        if (horsCp1252) RC_TAG("a save with a letter Windows-1252 lacks");
        ligne[size_t(c)] = QStringLiteral("NOUVEAU") + (horsCp1252 ? kHorsCp1252 : QString()) + u' ' + ligne[size_t(c)];
        // The values not read sure are typed anew: the window says, before saving such an
        // entry, that they would be saved as shown (the user's own choice then).
        if (e >= 0 && !copieeOui)
            for (int k : douteuses[size_t(e)]) ligne[size_t(k)] = QStringLiteral("NOUVEAU ");
        const QString ancienNom = Nom_Section_Transport(m.mode, l.ligne(r));
        // Now and then the entry renamed, the old one removed: another packing group, or (as
        // often) the name of another entry, whose UN number and name parts it takes.
        bool renomme = !copieeOui && nomSur(e) && (versAbimee || *rc::gen::arbitrary<bool>());
        if (renomme) {
            LigneTransport autre = ligne;
            // (The entry the damage was put in, and an entry whose name another bears, as often
            // as any other.)
            std::vector<int> enDouble;
            for (int j = 0; j < n; ++j)
                if (rangDe(j) > 0) enDouble.push_back(j);
            const int choix = versAbimee ? 0 : *rc::gen::inRange(0, 3);
            const int j = choix == 0 ? g.entree
                          : choix == 1 && !enDouble.empty() ? enDouble[*rc::gen::inRange<size_t>(0, enDouble.size())]
                                                            : *rc::gen::inRange<int>(0, n);
            if (j >= 0 && j < n && j != e && (versAbimee || *rc::gen::weightedElement<int>({{1, 0}, {2, 1}}))) {
                autre[0] = m.entrees[size_t(j)].un;
                for (int c : d.colonnesNom) autre[size_t(c)] = m.entrees[size_t(j)].valeurs[size_t(c)];
            } else {
                autre[4] = ligne[4] == QStringLiteral("III") ? QStringLiteral("I") : ligne[4] + u'I';
            }
            renomme = Nom_Section_Transport(m.mode, autre).compare(ancienNom, Qt::CaseInsensitive) != 0;
            if (renomme) ligne = autre;
        }
        const QString nom = Nom_Section_Transport(m.mode, ligne);
        // The entries, their header read sound, that bear the name the save files under: renamed
        // into a name several of them bear, which one it would replace cannot be told, and the
        // save writes nothing (one of them: it is written into, after the window's question).
        int porteuses = 0;
        for (int j = 0; j < n; ++j)
            porteuses += enteteSain[size_t(j)] && m.entrees[size_t(j)].nom.compare(nom, Qt::CaseInsensitive) == 0;
        RC_TAG(!renomme ? "a save" : porteuses > 1 ? "a save that renames into a name borne twice"
                                   : porteuses == 1 ? "a save that renames into another entry's name"
                                                    : "a save that renames");
        std::vector<QString> valeurs(ligne.begin() + 1, ligne.begin() + kChampsTransport);
        // As the window saves: the entry the row was read from (its place among the entries of
        // its name), and the damaged lines the reading took for a key give way to its value.
        // Renamed into the name one other entry bears, that entry is written (after the window's
        // question), and its own damaged lines give way.
        int cible = -1;   // that entry
        for (int j = 0; j < n && renomme && porteuses == 1; ++j)
            if (enteteSain[size_t(j)] && m.entrees[size_t(j)].nom.compare(nom, Qt::CaseInsensitive) == 0) cible = j;
        int rangeeEcrite = int(r);
        if (cible >= 0)
            for (size_t k = 0; k < l.nombre(); ++k)
                if (rangees[k] == cible) rangeeEcrite = int(k);
        PlaceEntreeTransport place;
        if (nomSur(e) || copieeOui) place.rang = place.rangAncien = rangDe(e);
        if (copieeOui) place.lignesAbimees.emplace_back(1 + g.ligne % kClesTransport, kClesTransport + 1);
        for (const DegatTransport& x : l.degats)
            if (x.rangee == rangeeEcrite && (!renomme || cible >= 0)) {
                if (x.sorte == DegatTransport::Sorte::ValeurVidee || x.sorte == DegatTransport::Sorte::LigneIgnoree)
                    place.lignesAbimees.emplace_back(Cle_Ligne_Abimee(x), x.decalage);
            }
        // As the window gives them: the values it read of the entry it writes (or, renamed, removes),
        // and, renamed into the name one other entry bears, of that entry.
        if (e >= 0 && (nomSur(e) || copieeOui)) place.lue.assign(l.ligne(r).begin(), l.ligne(r).end());
        if (cible >= 0 && rangeeEcrite != int(r)) place.lueAutre.assign(l.ligne(size_t(rangeeEcrite)).begin(), l.ligne(size_t(rangeeEcrite)).end());
        // Another program's change between the reading and the save: a value of the saved entry
        // changed, the saved entry removed, or another entry of its name removed and a copy of it
        // added at the end. The rule: the entry at the row's place among its name's (sound headers,
        // file order) must still be the row's own, holding what it held; else nothing is written.
        QByteArray base = a.octets;
        int jumelle = -1;
        const auto autre = autreProgramme(e, nomSur(e) || copieeOui, base, &jumelle);
        const bool refusAttendu = autre == AutreProgramme::Valeur || autre == AutreProgramme::Retiree ||
                                  (autre == AutreProgramme::Jumelle && rangDe(jumelle) < rangDe(e));
        // Now and then another program added a line before the first header since the reading:
        // every entry moved in the file, no line moved within its entry.
        if (*rc::gen::arbitrary<bool>()) {
            base.insert(base.startsWith("\xEF\xBB\xBF") ? 3 : 0, QByteArray("; ajout\r\n"));
            RC_TAG("the file changed before the save");
        }
        if (base != a.octets) {
            QFile f(chemin);
            RC_ASSERT(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            RC_ASSERT(f.write(base) == base.size());
            f.close();
        }
        std::vector<DegatTransport> aCote;
        const bool ecrit = Ecrire_Entree_Transport(m.mode, chemin, renomme ? ancienNom : (nomSur(e) || copieeOui ? nom : QString()), nom,
                                                   valeurs, place, nullptr, nullptr, &aCote);
        const QByteArray apres = KordavinTest::lireOctets(chemin);
        // Filed under a name no sound header bears, the entry is added, beside the entries of
        // that name whose header the reading leaves out: damaged (its name, the bytes put in set
        // aside, is the entry's), joined to the value before it by a lost line end, or cut
        // right before its "]". Those are named for the window to tell (the rule: an entry of
        // that name that no write by name finds).
        int laissees = 0;
        for (int j = 0; j < n && ecrit && porteuses == 0; ++j) {
            if (enteteSain[size_t(j)] || m.entrees[size_t(j)].nom.compare(nom, Qt::CaseInsensitive) != 0) continue;
            const bool entier = g.sorte != Sorte::Coupe || coupure(sain, g) == sain.lignes[size_t(j)][0].fin - 1;
            laissees += entier ? 1 : 0;
        }
        if (laissees > 0) RC_TAG("a new entry beside an entry of its name left out");
        RC_ASSERT(int(aCote.size()) == laissees);
        for (const DegatTransport& x : aCote) {
            RC_ASSERT((x.sorte == DegatTransport::Sorte::EnteteJoint ? x.autre : x.entree).compare(nom, Qt::CaseInsensitive) == 0);
            RC_ASSERT(Message_Entree_A_Cote_Transport(m.mode, nom, aCote).contains(QStringLiteral("« ") + nom + QStringLiteral(" »")));
        }
        if (refusAttendu) {
            RC_ASSERT(!ecrit);
            RC_ASSERT(apres == base);
        }
      if (!refusAttendu) {
        RC_LOG() << "save of row " << r << " (entry " << e << ") as " << nom.toStdString() << ", read as "
                 << ancienNom.toStdString() << (renomme ? ", renamed" : "") << ", " << porteuses << " bearing it\n";
        if (renomme && porteuses > 1) {
            RC_ASSERT(!ecrit);
            RC_ASSERT(apres == base);
        } else {
            RC_LOG() << "file before the save: " << base.left(3000).toStdString() << "\nafter: " << apres.left(3000).toStdString() << "\n";
            RC_ASSERT(ecrit);
        }
        // A damaged key line repaired where it stood. The test wrote every entry's keys in table
        // order and put the damage inside one key: the entry saved holds its thirteen key lines
        // in that order, the damaged key's line at the damaged line's place, each with the value
        // saved, and nothing else up to the next header; saved as read (not renamed), every line
        // of a value the save left as it was keeps its bytes.
        const bool repare = g.sorte == Sorte::DansCle && ecrit && ((!renomme && e == g.entree) || (renomme && cible == g.entree));
        if (repare) {
            RC_TAG("a damaged key line repaired");
            QList<QByteArray> lignes = apres.split('\n');
            for (QByteArray& x : lignes)
                if (x.endsWith('\r')) x.chop(1);
            if (!lignes.isEmpty() && lignes[0].startsWith("\xEF\xBB\xBF")) lignes[0].remove(0, 3);
            const bool utf8 = apres.startsWith("\xEF\xBB\xBF");
            const auto texte = [&](const QByteArray& x) { return utf8 ? QString::fromUtf8(x) : decodeCp1252(x); };
            std::vector<int> entetes;
            for (int i = 0; i < int(lignes.size()); ++i)
                if (texte(lignes[i]).trimmed().compare(u'[' + nom + u']', Qt::CaseInsensitive) == 0) entetes.push_back(i);
            const size_t rang = renomme ? 0 : size_t(place.rang);
            RC_ASSERT(rang < entetes.size());
            const int h = entetes[rang];
            RC_LOG() << "damaged key " << ligneCle(g) << ", entry saved from line " << h << "\n";
            for (int k = 1; k <= kClesTransport; ++k) {
                RC_ASSERT(h + k < int(lignes.size()));
                const QString x = texte(lignes[h + k]);
                const QString cle = d.cles[size_t(k - 1)];
                RC_LOG() << "line " << k << " of the entry: " << x.left(80).toStdString() << "\n";
                RC_ASSERT(x.startsWith(cle + u'='));
                RC_ASSERT(x.mid(cle.size() + 1).trimmed() == Valeur_Transport(valeurs[size_t(k - 1)]).trimmed());
                if (!renomme && k != c && k != ligneCle(g) && !douteuses[size_t(e)].count(k)) {
                    const auto& s0 = sain.lignes[size_t(e)][size_t(k)];
                    RC_ASSERT(lignes[h + k] == commeEcrits(apres, sain.octets.mid(s0.debut, s0.fin - s0.debut)));
                }
            }
            RC_ASSERT(h + kClesTransport + 1 >= int(lignes.size()) || lignes[h + kClesTransport + 1].isEmpty() ||
                      lignes[h + kClesTransport + 1].startsWith('['));
        }
        for (size_t j = 0; j < m.entrees.size(); ++j) {
            if (int(j) == e) continue;
            // (An entry renamed into the name one other entry bears writes into that one.)
            if (cible >= 0 && int(j) == cible) continue;
            RC_ASSERT(garde(apres, j));
        }
        const LectureTransport l2 = Lire_Table_Transport(m.mode, chemin);
        for (size_t k = 0; k < l2.nombre(); ++k) {
            LigneTransport sans(l2.ligne(k).begin(), l2.ligne(k).end());
            for (QString& v : sans)
                if (v.startsWith(QStringLiteral("NOUVEAU"))) {
                    v = v.mid(7);
                    if (v.startsWith(kHorsCp1252)) v = v.mid(kHorsCp1252.size());
                    if (v.startsWith(u' ')) v = v.mid(1);
                }
            // (The entry filed anew holds the renamed row's values, its packing group aside; the
            // other entries of that name, when nothing was written, keep their own.)
            // (An entry a lost line end had joined to the renamed one's last line may bear that
            // name too: the renamed entry gone, its header has its line back.)
            std::set<int> tagsHorsNom;
            for (int c = 1; c <= kClesTransport; ++c)
                if (std::find(d.colonnesNom.begin(), d.colonnesNom.end(), c) == d.colonnesNom.end()) lesEtiquettes(sans[size_t(c)], tagsHorsNom);
            if (renomme && ecrit && l2.sections[k].compare(nom, Qt::CaseInsensitive) == 0 && tagsHorsNom.count(e)) {
                sans[0] = m.entrees[size_t(e)].un;
                for (int c : d.colonnesNom) sans[size_t(c)] = m.entrees[size_t(e)].valeurs[size_t(c)];
            }
            verifierLigne(sans, int(k) == l2.rangeeCoupee, l2.colonneCoupee);
        }
        // What was saved reads back as written: the entry of that name at the row's place (or,
        // filed under another name, the one of that name holding the row's values: an entry
        // whose header a lost line end had joined to the renamed one may bear that name too),
        // every value, none unsure.
        if (e >= 0 && (nomSur(e) || renomme || copieeOui)) {
            std::vector<size_t> duNom;
            for (size_t k = 0; k < l2.nombre(); ++k)
                if (l2.sections[k].compare(nom, Qt::CaseInsensitive) == 0) duNom.push_back(k);
            if (!renomme || porteuses <= 1) {
                size_t i = renomme ? duNom.size() : size_t(place.rang);
                for (size_t x = 0; x < duNom.size() && renomme; ++x) {
                    std::set<int> tags;
                    for (int c = 1; c <= kClesTransport; ++c)
                        if (std::find(d.colonnesNom.begin(), d.colonnesNom.end(), c) == d.colonnesNom.end())
                            lesEtiquettes(l2.ligne(duNom[x])[size_t(c)], tags);
                    if (tags.count(e)) i = x;
                }
                RC_ASSERT(i < duNom.size());
                const size_t k = duNom[i];
                for (int col = 1; col <= kClesTransport; ++col) {
                    RC_LOG() << "read back, column " << col << ": " << l2.ligne(k)[size_t(col)].toStdString() << "\n";
                    RC_ASSERT(l2.ligne(k)[size_t(col)] == Valeur_Transport(valeurs[size_t(col - 1)]).trimmed());
                    // (A key line copied stays after a save: it may be another entry's, and the
                    // values from its key's first line down stay unsure.)
                    if (int(k) != l2.rangeeCoupee &&
                        (copieeOui || !(g.sorte == Sorte::LigneCopiee && (e == g.entree || cible == g.entree))))
                        RC_ASSERT(!l2.celluleAbimee(k, col));
                }
            }
        }
      }
      }
    }
    // ---- A new entry saved into the file as read (the data sheet's own check of the fuzzing
    // too): it reads back as written, and every entry keeps its bytes.
    poser();
    {
        // (Now and then, in a Windows-1252 table, with a letter it cannot hold: the file turns UTF-8.)
        const bool horsCp1252 = !sain.utf8 && *rc::gen::weightedElement<int>({{2, 0}, {1, 1}});
        if (horsCp1252) RC_TAG("a new entry with a letter Windows-1252 lacks");
        std::vector<QString> champs(kChampsTransport);
        champs[0] = QStringLiteral("9999");
        champs[1] = QStringLiteral("ENTRÉE\r\nDE [CONTRÔLE]");
        champs[4] = QStringLiteral("III");
        for (int c = 2; c < kChampsTransport; ++c)
            if (c != 4) champs[size_t(c)] = QStringLiteral("v%1 € œ").arg(c) + (horsCp1252 ? kHorsCp1252 : QString());
        const QString nom = Nom_Section_Transport(m.mode, champs);
        const std::vector<QString> valeurs(champs.begin() + 1, champs.end());
        RC_ASSERT(Ecrire_Entree_Transport(m.mode, chemin, QString(), nom, valeurs));
        const QByteArray apres = KordavinTest::lireOctets(chemin);
        for (size_t j = 0; j < m.entrees.size(); ++j) RC_ASSERT(garde(apres, j));
        const std::vector<EntreeTransport> relues = Entrees_Transport_ONU(m.mode, QStringLiteral("9999"), chemin);
        RC_ASSERT(relues.size() == 1u);
        for (int k = 0; k < kClesTransport; ++k) {
            RC_LOG() << "new entry, key " << k << ": " << relues[0].valeurs[size_t(k)].toStdString() << "\n";
            RC_ASSERT(relues[0].valeurs[size_t(k)] == Valeur_Transport(valeurs[size_t(k)]).trimmed());
        }
    }
    poser();
    if (l.nombre() > 0) {
        size_t r = *rc::gen::inRange<size_t>(0, l.nombre());
        // (Half the time, the entry whose last value holds the next entry's header.)
        if (a.jointe >= 1 && *rc::gen::arbitrary<bool>())
            for (size_t k = 0; k < l.nombre(); ++k)
                if (rangees[k] == a.jointe - 1) r = k;
        const int e = rangees[r];
        if (e >= 0) RC_ASSERT(nomDouteux(r) == !nomSur(e));
        // The entry whose last value holds the next entry's header, a line end lost between them:
        // its own header is sound and names it (as the test wrote it); its removal takes its lines
        // and gives the joined header its line back.
        const bool jointe = e >= 0 && a.jointe >= 1 && e == a.jointe - 1;
        if (jointe) RC_TAG("a deletion of an entry whose last value holds a joined header");
        // (Else a row whose name is made of an unsure value names no entry of its own: the window
        // removes nothing, and says so.)
        if (!nomDouteux(r) || jointe) {
            // Another program's change since the reading: the entry is removed only while it holds
            // what the row shows, at its place among its name's.
            QByteArray base = a.octets;
            int jumelle = -1;
            const auto autre = autreProgramme(e, jointe || nomSur(e), base, &jumelle);
            if (base != a.octets) {
                QFile f(chemin);
                RC_ASSERT(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                RC_ASSERT(f.write(base) == base.size());
            }
            const bool refusAttendu = autre == AutreProgramme::Valeur || autre == AutreProgramme::Retiree ||
                                      (autre == AutreProgramme::Jumelle && rangDe(jumelle) < rangDe(e));
            const QString nom = jointe ? m.entrees[size_t(e)].nom : Nom_Section_Transport(m.mode, l.ligne(r));
            const ResultatSuppression s =
                Supprimer_Entree_Transport(m.mode, chemin, nom, e >= 0 && (jointe || nomSur(e)) ? rangDe(e) : 0, l.ligne(r));
            RC_ASSERT(s != ResultatSuppression::Echec);
            const QByteArray apres = KordavinTest::lireOctets(chemin);
            if (refusAttendu) {
                RC_ASSERT(s != ResultatSuppression::Supprimee);
                RC_ASSERT(apres == base);
            } else if (e >= 0) {
                // The row's own entry, read as it is: removed, every other entry's bytes kept.
                RC_ASSERT(s == ResultatSuppression::Supprimee);
                for (size_t j = 0; j < m.entrees.size(); ++j) {
                    if (int(j) == e) continue;
                    RC_ASSERT(garde(apres, j));
                }
            }
            if (jointe && !refusAttendu) {
                // Its bytes taken out up to the joined header, which now opens its line: the entry
                // it heads reads whole, each of its values its own.
                QByteArray attendu = base;
                attendu.remove(a.debuts[size_t(e)], a.fins[size_t(e)] - a.debuts[size_t(e)]);
                RC_ASSERT(apres == attendu);
                const LectureTransport l3 = Lire_Table_Transport(m.mode, chemin);
                int trouvee = -1;
                for (size_t k = 0; k < l3.nombre(); ++k)
                    if (entreeDe(l3.ligne(k), -1) == a.jointe) trouvee = int(k);
                RC_ASSERT(trouvee >= 0);
                for (int c = 1; c <= kClesTransport; ++c) {
                    RC_ASSERT(l3.ligne(size_t(trouvee))[size_t(c)] == m.entrees[size_t(a.jointe)].valeurs[size_t(c)]);
                    RC_ASSERT(!l3.celluleAbimee(size_t(trouvee), c));
                }
            }
        }
    }
    poser();
    {
        // Another user may have removed an entry since the rows were read: the replace must
        // neither put it back nor add any entry for it.
        QByteArray base = a.octets;
        int retiree = -1;
        if (*rc::gen::arbitrary<bool>()) {
            const int j = *rc::gen::inRange<int>(0, int(m.entrees.size()));
            // (Not the entry a lost line end joined to the one before, nor that one: their bytes
            // run into each other.)
            if (a.debuts[size_t(j)] >= 0 && j != a.jointe && !(a.jointe >= 0 && j == a.jointe - 1) &&
                !(enteteAbime && j == g.entree)) {
                retiree = j;
                base.remove(a.debuts[size_t(j)], a.fins[size_t(j)] - a.debuts[size_t(j)]);
                QFile f(chemin);
                RC_ASSERT(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                RC_ASSERT(f.write(base) == base.size());
            }
        }
        // Or another program emptied a value of an entry (a column outside the name, read sure):
        // the replace writes nothing of that entry, which keeps the bytes the file now holds.
        int videe = -1;
        QByteArray octetsVidee;
        if (retiree < 0 && *rc::gen::arbitrary<bool>()) {
            const int j = *rc::gen::inRange<int>(0, int(m.entrees.size()));
            const int c = *rc::gen::inRange(5, 13);
            if (a.debuts[size_t(j)] >= 0 && j != a.jointe && j + 1 != a.jointe && j != g.entree && enteteSain[size_t(j)] &&
                !douteuses[size_t(j)].count(c)) {
                const QByteArray cle = "\r\n" + d.cles[size_t(c - 1)].toLatin1() + "=";
                const qsizetype k = base.indexOf(cle, a.debuts[size_t(j)]);
                const qsizetype f = k < 0 ? -1 : base.indexOf("\r\n", k + cle.size());
                if (k >= 0 && f >= 0 && f <= a.fins[size_t(j)] && f > k + cle.size()) {
                    videe = j;
                    base.remove(k + cle.size(), f - k - cle.size());
                    octetsVidee = base.mid(a.debuts[size_t(j)], a.fins[size_t(j)] - a.debuts[size_t(j)] - (f - k - cle.size()));
                    QFile o(chemin);
                    RC_ASSERT(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    RC_ASSERT(o.write(base) == base.size());
                }
            }
        }
        RC_TAG(retiree >= 0 ? "an entry removed under the window" : videe >= 0 ? "a value emptied under the window" : "the table as read");
        // The lines that open with "[" (headers, sound or damaged).
        auto entetes = [](const QByteArray& t) { return int(t.startsWith('[')) + int(t.count("\n[")) + int(t.count("\r[")); };
        ParametresRemplacement p;
        // A code added changes every cell; one replaced, only the cells that hold it.
        p.action = *rc::gen::element(ActionRemplacement::Remplacer, ActionRemplacement::Ajouter);
        // Column 13 is part of the road and sea names: the entry is then filed anew.
        p.colonne = *rc::gen::arbitrary<bool>() ? 13 : *rc::gen::inRange(5, 13);
        p.ancienCode = *rc::gen::element(QStringLiteral("P001"), QStringLiteral("ZZZ"), QStringLiteral("6.1"));
        // (Now and then, in a Windows-1252 table, a code it cannot hold: the file turns UTF-8.)
        p.nouveauCode = QStringLiteral("NOUVEAU");
        if (!sain.utf8 && *rc::gen::weightedElement<int>({{2, 0}, {1, 1}})) {
            p.nouveauCode += kHorsCp1252;
            RC_TAG("a replace with a letter Windows-1252 lacks");
        }
        // As the window gives them: each row's place among the headers of its name.
        std::map<QString, std::vector<int>> parEntete;
        for (size_t r = 0; r < l.nombre(); ++r) parEntete[l.sections[r].trimmed().toCaseFolded()].push_back(int(r));
        const auto place = [&](int i, const QString& nom) {
            const auto it = parEntete.find(nom.toCaseFolded());
            if (it == parEntete.end() || it->second.size() < 2) return PlaceNomTransport{};
            const auto k = std::find(it->second.begin(), it->second.end(), i);
            return PlaceNomTransport{k == it->second.end() ? -1 : int(k - it->second.begin()), int(it->second.size())};
        };
        const ResultatRemplacement res = Remplacer_Transport(
            m.mode, chemin, int(l.nombre()), [&](int i) { return l.ligne(size_t(i)); }, p, {},
            [&](int i, int c) { return l.celluleAbimee(size_t(i), c); }, {}, place);
        RC_ASSERT(res.ecrit);
        const QByteArray apres = KordavinTest::lireOctets(chemin);
        RC_ASSERT(res.change == (apres != base));
        RC_ASSERT(entetes(apres) <= entetes(base));
        // Entries without a row, and entries whose target value was not read sure, keep
        // every byte.
        std::set<int> gardees;
        if (enteteAbime) gardees.insert(g.entree);
        // The entry whose header a lost line end joined to the value before it: no row, its
        // bytes kept (that value, unsure, is never written back).
        if (a.jointe >= 0) gardees.insert(a.jointe);
        const bool colonneNomCible = std::find(d.colonnesNom.begin(), d.colonnesNom.end(), p.colonne) != d.colonnesNom.end();
        for (size_t r = 0; r < l.nombre(); ++r) {
            const int e = rangees[r];
            if (e < 0) continue;
            // Its target value unsure, its name made of one, or filed anew with one.
            if (douteuses[size_t(e)].count(p.colonne) || !partiesNomSures(e) || (colonneNomCible && !douteuses[size_t(e)].empty()))
                gardees.insert(e);
        }
        if (retiree >= 0) gardees.erase(retiree);
        // The entry another program changed keeps what it made of it.
        if (videe >= 0) {
            gardees.erase(videe);
            RC_ASSERT(apres.contains(commeEcrits(apres, octetsVidee)));
        }
        for (int j : gardees) RC_ASSERT(garde(apres, size_t(j)));
        // An entry's other lines never change: its bytes up to its target line, and after it
        // (unless the column is part of the name: the entry is then filed anew under its new
        // name, and only the reading below checks it).
        const bool colonneNom = std::find(d.colonnesNom.begin(), d.colonnesNom.end(), p.colonne) != d.colonnesNom.end();
        for (size_t j = 0; j < m.entrees.size() && !colonneNom; ++j) {
            if (a.debuts[j] < 0 || gardees.count(int(j)) || int(j) == retiree || int(j) == videe) continue;
            const QByteArray e = octetsEntree(j);
            const QByteArray cle = d.cles[size_t(p.colonne - 1)].toLatin1() + '=';
            const qsizetype k = e.indexOf("\r\n" + cle);
            if (k < 0) continue;
            RC_ASSERT(apres.contains(commeEcrits(apres, e.left(k + 2))));
            const qsizetype fin = e.indexOf("\r\n", k + 2);
            if (fin >= 0) RC_ASSERT(apres.contains(commeEcrits(apres, e.mid(fin))));
        }
        // The tags each entry's target value showed at reading (a line end lost before a
        // header puts that header's text in the value before it: told at reading, and kept).
        std::map<int, std::set<int>> tagsLus;
        for (size_t r = 0; r < l.nombre(); ++r) lesEtiquettes(l.ligne(r)[size_t(p.colonne)], tagsLus[rangees[r]]);
        const LectureTransport l2 = Lire_Table_Transport(m.mode, chemin);
        for (size_t k = 0; k < l2.nombre(); ++k) {
            // The target value is the replaced one: its tags are its entry's, or the ones it
            // showed at reading; the others as read.
            LigneTransport sans(l2.ligne(k).begin(), l2.ligne(k).end());
            std::set<int> tags;
            lesEtiquettes(sans[size_t(p.colonne)], tags);
            const int e = entreeDe(l2.ligne(k), a.jointe);
            for (int t : tags) RC_ASSERT(t == e || tagsLus[e].count(t) > 0);
            sans[size_t(p.colonne)].clear();
            verifierLigne(sans, int(k) == l2.rangeeCoupee, l2.colonneCoupee);
        }
        // A code added reaches every entry read sure that the file still holds, each its own
        // (a name standing twice: both), outside the name columns.
        if (p.action == ActionRemplacement::Ajouter && !colonneNomCible) {
            for (size_t k = 0; k < l2.nombre(); ++k) {
                const int e = entreeDe(l2.ligne(k), a.jointe);
                if (e < 0 || gardees.count(e) || e == retiree || e == videe) continue;
                // (Another entry of its name removed since the reading: which entry is the row's
                // cannot be told, and neither is written.)
                if (retiree >= 0 && m.entrees[size_t(retiree)].nom.compare(m.entrees[size_t(e)].nom, Qt::CaseInsensitive) == 0)
                    continue;
                RC_LOG() << "replaced, entry " << e << ": " << l2.ligne(k)[size_t(p.colonne)].toStdString() << "\n";
                RC_ASSERT(l2.ligne(k)[size_t(p.colonne)].split(u' ').contains(p.nouveauCode));
            }
        }
    }
}

// Cases the property shrank to, kept as they are.
class TableAbimeeCas : public KordavinTest {};

// A table cut inside the header of its second entry: deleting the first entry keeps what is
// left of the second (its header without "]" is no line of the first).
TEST_F(TableAbimeeCas, DeletingTheEntryBeforeAHeaderCutShortKeepsIt) {
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), "[1090-II-]\r\nCol1=A\r\n[1170-I");
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1090-II-")), ResultatSuppression::Supprimee);
    EXPECT_EQ(lireOctets(f), QByteArray("[1170-I"));
    // The same line inside the file is told, and no entry takes the lines after it.
    const LectureTransport l = Lire_Texte_Transport(ModeTransport::Route, QStringLiteral("[1090-II-]\r\nCol1=A\r\n[1170-I\r\nCol2=3\r\n"));
    ASSERT_EQ(l.nombre(), 1u);
    EXPECT_EQ(l.ligne(0)[2], QString());
    EXPECT_TRUE(Message_Degats_Transport(ModeTransport::Route, l).contains(QStringLiteral("« 1170-I » : en-tête d'entrée illisible")));
}

// A table that stops in the middle of its last value ("P0"): a new entry goes before the entry
// that value belongs to, so that the value still reads as possibly cut, never as whole.
TEST_F(TableAbimeeCas, ANewEntryNeverEndsAValueCutShort) {
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), "[1090-II-]\r\nCol1=A\r\nCol9=P0");
    std::vector<QString> valeurs(kClesTransport);
    valeurs[0] = QStringLiteral("B");
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, f, QString(), QStringLiteral("1230-II-"), valeurs));
    const QByteArray apres = lireOctets(f);
    EXPECT_TRUE(apres.startsWith("[1230-II-]\r\nCol1=B\r\n")) << apres.toStdString();
    EXPECT_TRUE(apres.endsWith("[1090-II-]\r\nCol1=A\r\nCol9=P0")) << apres.toStdString();
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
    ASSERT_EQ(l.nombre(), 2u);
    EXPECT_EQ(l.rangeeCoupee, 1);
    EXPECT_EQ(l.colonneCoupee, 9);
    // A key the cut entry lacks goes before its cut line too.
    {
        EcritureTransport e(f);
        ASSERT_TRUE(e.ecrire(QStringLiteral("1090-II-"), QStringLiteral("Col2"), QStringLiteral("3")));
        ASSERT_TRUE(e.valider());
    }
    EXPECT_TRUE(lireOctets(f).endsWith("Col1=A\r\nCol2=3\r\nCol9=P0")) << lireOctets(f).toStdString();
}

// Two sea entries "[1230-III-ÉTHANOL]", the second's key "Code" damaged ("C\x1Fode=3"): its
// name stays sure (its packing group is set), and its save lands on it, never on the first.
TEST_F(TableAbimeeCas, ASaveOfTheSecondEntryOfANameWhoseFallBackKeyIsDamagedLandsOnIt) {
    QByteArray t;
    for (const QByteArray& code : {QByteArray("Code=3"), QByteArray("C\x1F" "ode=3")})
        t += "[1230-III-ETHANOL]\r\nDescription=X\r\n" + code +
             "\r\nEtiquettes=\r\nGroupe=III\r\nDispositions=\r\nQL=\r\nQE=\r\nEmbalInstruc=\r\nEmbalDispo=\r\nGRVInstruc=\r\n"
             "GRVDispo=\r\nCiternInstruc=\r\nCiternDispo=ETHANOL\r\n";
    const QString f = ecrireFichier(QStringLiteral("IMDG.clp"), t);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Mer, f);
    ASSERT_EQ(l.nombre(), 2u);
    EXPECT_TRUE(l.celluleAbimee(1, 2));
    std::vector<QString> valeurs(l.ligne(1).begin() + 1, l.ligne(1).begin() + kChampsTransport);
    valeurs[0] = QStringLiteral("Y");
    valeurs[1] = QStringLiteral("3");
    PlaceEntreeTransport place;
    place.rang = place.rangAncien = 1;
    for (const DegatTransport& g : l.degats)
        if (g.sorte == DegatTransport::Sorte::ValeurVidee && g.rangee == 1) place.lignesAbimees.emplace_back(g.colonne, g.decalage);
    const QString nom = Nom_Section_Transport(ModeTransport::Mer, l.ligne(1));
    ASSERT_EQ(nom, QStringLiteral("1230-III-ETHANOL"));
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Mer, f, nom, nom, valeurs, place));
    const QByteArray apres = lireOctets(f);
    EXPECT_TRUE(apres.startsWith(t.left(t.indexOf("[", 1))));
    const LectureTransport l2 = Lire_Table_Transport(ModeTransport::Mer, f);
    ASSERT_EQ(l2.nombre(), 2u);
    EXPECT_EQ(l2.ligne(1)[1], QStringLiteral("Y"));
    EXPECT_EQ(l2.ligne(1)[2], QStringLiteral("3"));
    EXPECT_TRUE(l2.degats.empty());
}

// Road entries 1090-III-ÉTHANOL (its key "Col1" damaged), 1230-I-ÉTHANOL, 1090-III-ÉTHANOL
// again and 1090-II-ÉTHANOL: the last renamed into 1090-III-ÉTHANOL, which two entries bear,
// writes nothing (it landed on the first, the damaged one). Renamed into 1230-I-ÉTHANOL, which
// one entry bears, it replaces that entry whole, and reads back as written, nothing unsure.
TEST_F(TableAbimeeCas, ARenameIntoANameTwoEntriesBearWritesNothing) {
    QByteArray t;
    const auto entree = [&](const QByteArray& un, const QByteArray& classe, const QByteArray& groupe, const QByteArray& col1,
                            const QByteArray& tag) {
        t += "[" + un + "-" + groupe + "-\xC9THANOL]\r\n" + col1 + "=" + tag + "C01\r\nCol2=" + tag + "C02\r\nCol3=" + classe +
             "\r\nCol4=" + groupe + "\r\n";
        for (int c = 5; c <= 12; ++c) t += "Col" + QByteArray::number(c) + "=" + tag + "C" + QByteArray::number(c) + "\r\n";
        t += "Col13=\xC9THANOL\r\n";
    };
    entree("1090", "3", "III", "C\x1F" "ol1", "E00");
    entree("1230", "F1", "I", "Col1", "E01");
    entree("1090", "3", "III", "Col1", "E02");
    entree("1090", "F1", "II", "Col1", "E03");
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), t);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
    ASSERT_EQ(l.nombre(), 4u);
    LigneTransport ligne(l.ligne(3).begin(), l.ligne(3).end());
    ASSERT_EQ(Nom_Section_Transport(ModeTransport::Route, ligne), QStringLiteral("1090-II-\u00C9THANOL"));
    ligne[5] = QStringLiteral("NOUVEAU");
    ligne[4] = QStringLiteral("III");
    const std::vector<QString> valeurs(ligne.begin() + 1, ligne.begin() + kChampsTransport);
    const QString ancien = QStringLiteral("1090-II-\u00C9THANOL");
    EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, f, ancien, Nom_Section_Transport(ModeTransport::Route, ligne),
                                         valeurs, PlaceEntreeTransport()));
    EXPECT_EQ(lireOctets(f), t);

    ligne[3] = QStringLiteral("F1");
    ligne[4] = QStringLiteral("I");
    ligne[0] = QStringLiteral("1230");
    const std::vector<QString> valeurs2(ligne.begin() + 1, ligne.begin() + kChampsTransport);
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, f, ancien, QStringLiteral("1230-I-\u00C9THANOL"), valeurs2,
                                        PlaceEntreeTransport()));
    const QByteArray apres = lireOctets(f);
    EXPECT_FALSE(apres.contains("E01C")) << apres.toStdString();
    EXPECT_TRUE(apres.startsWith(t.left(t.indexOf("[1230"))));
    const LectureTransport l2 = Lire_Table_Transport(ModeTransport::Route, f);
    ASSERT_EQ(l2.nombre(), 3u);
    const auto k = size_t(std::find(l2.sections.begin(), l2.sections.end(), QStringLiteral("1230-I-\u00C9THANOL")) - l2.sections.begin());
    ASSERT_LT(k, l2.nombre());
    for (int c = 1; c <= kClesTransport; ++c) {
        EXPECT_EQ(l2.ligne(k)[size_t(c)], valeurs2[size_t(c - 1)]) << c;
        EXPECT_FALSE(l2.celluleAbimee(k, c)) << c;
    }
}

// Renamed into the name of one other entry, whose key line is damaged: in the road table
// "Co\x01l6=" (its value taken for no key, or for the key before), in the air table "C\x08olB="
// (a line of no known key, which leaves no value of the entry sure), in the sea table
// "D\x0Cescription=" (the entry's first key: the shrunk case of the property). The entry
// replaced takes the values, and its damaged lines give way, each to the key it names where it
// stood: it reads back sound, its keys in table order.
TEST_F(TableAbimeeCas, ARenameIntoTheNameOfADamagedEntryReplacesItsDamagedLines) {
    struct Cas {
        ModeTransport mode;
        QByteArray fichier, ancien, cible, cleAbimee;
    };
    const Cas cas[] = {
        {ModeTransport::Route, "ADR.clp", "1170-III-TP1", "1170-II-TP1", "Co\x01l6"},
        {ModeTransport::Air, "IATA.clp", "1230-3-\xC9THANOL", "1230-I-\xC9THANOL", "C\x08olB"},
        {ModeTransport::Mer, "IMDG.clp", "1170-3-TP1", "1170-I-TP1", "D\x0C" "escription"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cible.toStdString());
        const auto& d = Description_Table(c.mode);
        QByteArray t;
        for (const QByteArray& nom : {c.ancien, c.cible}) {
            t += "[" + nom + "]\r\n";
            for (int k = 1; k <= kClesTransport; ++k) {
                const QByteArray cle = d.cles[size_t(k - 1)].toLatin1();
                const QByteArray v = k == 4 ? nom.split('-')[1] : k == d.colonneFin ? nom.split('-')[2] : "V" + QByteArray::number(k);
                t += (nom == c.cible && cle == QByteArray(c.cleAbimee).replace('\x01', "").replace('\x08', "").replace('\x0C', "")
                          ? c.cleAbimee : cle) +
                     "=" + (k == 4 && c.mode != ModeTransport::Route && nom == c.ancien ? QByteArray() : v) + "\r\n";
            }
        }
        const QString f = ecrireFichier(QString::fromLatin1(c.fichier), t);
        const LectureTransport l = Lire_Table_Transport(c.mode, f);
        ASSERT_EQ(l.nombre(), 2u);
        ASSERT_TRUE(l.celluleAbimee(1, -1));
        // The fields of the first entry, its name made the second's.
        LigneTransport ligne(l.ligne(0).begin(), l.ligne(0).end());
        for (int k = 1; k < kChampsTransport; ++k) ligne[size_t(k)] = QStringLiteral("NOUVEAU %1").arg(k);
        ligne[4] = QString::fromLatin1(c.cible.split('-')[1]);
        ligne[size_t(d.colonneFin)] = QString::fromLatin1(c.cible.split('-')[2]);
        const QString nom = Nom_Section_Transport(c.mode, ligne);
        ASSERT_EQ(nom, QString::fromLatin1(c.cible));
        // As the window gives them: the damaged lines of the entry bearing that name.
        PlaceEntreeTransport place;
        for (const DegatTransport& g : l.degats)
            if (g.rangee == 1 && (g.sorte == DegatTransport::Sorte::ValeurVidee || g.sorte == DegatTransport::Sorte::LigneIgnoree))
                place.lignesAbimees.emplace_back(Cle_Ligne_Abimee(g), g.decalage);
        ASSERT_FALSE(place.lignesAbimees.empty());
        const std::vector<QString> valeurs(ligne.begin() + 1, ligne.begin() + kChampsTransport);
        ASSERT_TRUE(Ecrire_Entree_Transport(c.mode, f, QString::fromLatin1(c.ancien), nom, valeurs, place));
        const QByteArray apres = lireOctets(f);
        EXPECT_FALSE(apres.contains(c.cleAbimee)) << apres.toStdString();
        // The old entry gone, the one left holds its keys in table order.
        QByteArray attendu = "[" + c.cible + "]\r\n";
        for (int k = 1; k <= kClesTransport; ++k) attendu += d.cles[size_t(k - 1)].toLatin1() + "=" + encodeCp1252(valeurs[size_t(k - 1)]) + "\r\n";
        EXPECT_EQ(apres, attendu);
        const LectureTransport l2 = Lire_Table_Transport(c.mode, f);
        ASSERT_EQ(l2.nombre(), 1u);
        EXPECT_TRUE(l2.degats.empty());
        for (int k = 1; k <= kClesTransport; ++k) {
            EXPECT_EQ(l2.ligne(0)[size_t(k)], valeurs[size_t(k - 1)]) << k;
            EXPECT_FALSE(l2.celluleAbimee(0, k)) << k;
        }
    }
}
