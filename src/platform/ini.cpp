#include "platform/ini.h"

#include "platform/cp1252.h"
#include "platform/hachage.h"
#include "platform/ErreurVB.h"
#include "platform/lignes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QDir>
#include <QTemporaryFile>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>
#include <time.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace IniFile {
namespace {

struct Section {
    int entete = -1;                 // line of the header
    int fin = 0;                     // one past the last line of the section
    // A long section has its keys indexed when it is first looked into; a short one (most of
    // them: a table of 20,000 entries of a dozen keys each) is read line by line instead, which
    // costs less than building an index that a global change over the table would use once.
    bool clesIndexees = false;
    QHash<QString, int> cles;        // folded key -> line (first match)
};

// A folded section name as the key of a file's index of sections, under the plain hash of
// platform/hachage.h: a global change over a table looks a section up for every entry.
struct NomPlie {
    QString nom;
    bool operator==(const NomPlie& autre) const { return nom == autre.nom; }
};

size_t qHash(const NomPlie& n, size_t graine) noexcept { return size_t(Hacher_Texte(n.nom, graine)); }

// What the file system says of a file: a cached parse is used only while all of it is unchanged.
struct Etat {
    qint64 taille = -1;
    qint64 modif = 0;   // modification time, ns since the epoch
    qint64 change = 0;  // status-change time, ns
    quint64 inode = 0;
    quint64 volume = 0;
    bool operator==(const Etat&) const = default;
};

// The last content number given (see IniFile::version).
quint64 g_versions = 0;

// A parsed file. Read from disk, it keeps the file's bytes; the first look-up reads its value
// by one pass over them (below). From the second look-up on, the text is decoded once with a
// view of each line in it (no string per line) and the sections are indexed; the lines as
// strings are made only when a write needs them.
// A line of a UTF-8 file holding bytes that are part of no UTF-8 character: the decoding
// reads each as NUL, which cannot give them back. The line's text as decoded (once the lines
// are strings, the very string of the line, shared) and its bytes as the file holds them.
struct LigneBrute {
    QString texte;
    QByteArray octets;
    int ligne = 0;  // its place among the lines, while they are views
};

struct Parse {
    QByteArray octets;               // the file's bytes, until they are decoded
    QString texte;
    std::vector<QStringView> vues;   // the lines of `texte`, while `lignes` is not made
    QStringList lignes;
    bool lignesFaites = false;
    // The file is UTF-8 (it starts with the byte-order mark): it is written back so.
    bool utf8 = false;
    // The lines whose bytes the decoding lost, in file order: a write that leaves such a line
    // as it is writes these bytes back (`octetsUtf8`).
    std::vector<LigneBrute> brutes;
    // Decodes the bytes into lines, once.
    void preparer() {
        if (lignesFaites || octets.isNull()) return;
        texte = decodeDataFile(octets);
        vues = Lignes_Texte(texte);
        if (utf8 && texte.contains(QChar(0))) garderBrutes();
        octets = QByteArray();
    }
    // The bytes of each line that decoded to a NUL, found by cutting the bytes as the text was
    // cut: CR and LF are never part of a longer UTF-8 character, so both cuts fall alike.
    void garderBrutes() {
        const char* d = octets.constData();
        const qsizetype n = octets.size();
        std::vector<std::pair<qsizetype, qsizetype>> places;
        places.reserve(vues.size());
        for (qsizetype i = 3; i < n;) {
            qsizetype fin = i;
            while (fin < n && !Est_Fin_De_Ligne(d[fin])) ++fin;
            places.emplace_back(i, fin);
            i = fin < n ? Apres_Fin_De_Ligne(d, fin, n) : n;
        }
        if (places.size() != vues.size()) return;
        for (size_t i = 0; i < vues.size(); ++i)
            if (vues[i].contains(QChar(0)))
                brutes.push_back({vues[i].toString(), QByteArray(d + places[i].first, places[i].second - places[i].first), int(i)});
    }
    int nombre() const { return lignesFaites ? int(lignes.size()) : int(vues.size()); }
    QStringView ligne(int i) const { return lignesFaites ? QStringView(lignes[i]) : vues[size_t(i)]; }
    const QStringList& toutes() {
        preparer();
        if (!lignesFaites) {
            lignes.reserve(qsizetype(vues.size()));
            for (QStringView v : vues) lignes.append(v.toString());
            lignesFaites = true;
            vues.clear();
            vues.shrink_to_fit();
            // Each kept line is now told by its string itself, which moves with the line.
            for (LigneBrute& b : brutes) b.texte = lignes[b.ligne];
        }
        return lignes;
    }
    void fixer(const QStringList& l) {
        lignes = l;
        lignesFaites = true;
        vues.clear();
        texte.clear();
        octets = QByteArray();
    }
    QHash<NomPlie, Section> sections;  // folded name -> first section of that name
    // The section last looked up by name, as the name was given: the writes of one entry
    // name its section once per key, and the name is then neither folded nor hashed again.
    // Only `indexer` changes `sections`, and it forgets this.
    QString dernierNom;
    Section* derniere = nullptr;
    bool dernierConnu = false;
    // A file read from disk is indexed at its second look-up (of another section): the first
    // one reads its section's values in one pass over the bytes, so that reading one value of
    // a file read once costs about one pass over its text.
    bool indexe = false;
    QString nomPremiere;                  // folded name of the section of that pass
    bool premiereTrouvee = false;
    QHash<QString, QString> valeursPremiere;  // folded key -> value, first key of a name wins
    Etat etat;
    quint64 version = ++g_versions;  // changed with every change of the content
    // File times advance by clock ticks of a few milliseconds on many kernels: a file
    // rewritten in place with the same size within the same tick looks unchanged. While the
    // cached content is that recent, its bytes are compared again before it is trusted.
    bool recent = false;
    size_t empreinte = 0;  // hash of the bytes the lines came from
};

struct Cache {
    QHash<QString, std::shared_ptr<Parse>> fichiers;
};

Cache& cache() {
    static Cache c;
    return c;
}

// A path with a Lot alive: whether it holds unwritten changes, and then the parsed copy that
// holds them (the one in the cache, kept here so that each write of a Lot finds it without
// looking the path up again; empty after `viderCache`, as the cache is).
struct EtatLot {
    bool modifie = false;
    std::shared_ptr<Parse> copie;
};

QHash<QString, EtatLot>& lots() {
    static QHash<QString, EtatLot> l;
    return l;
}

quint64 g_ecritures = 0;

QString plier(QStringView s) {
    s = s.trimmed();
    // Keys and names are nearly always ASCII: folded as they are copied, in one pass.
    for (QChar c : s)
        if (c.unicode() >= 0x80) return s.toString().toCaseFolded();
    QString r(s.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < s.size(); ++i) d[i] = QChar(Plier_Ascii(s[i].unicode()));
    return r;
}

// The text between the brackets of a header line, as written; false when the line is no header.
bool texteEntete(QStringView ligne, QStringView& texte) {
    qsizetype i = 0;
    while (i < ligne.size() && (ligne[i] == u' ' || ligne[i] == u'\t')) ++i;
    if (i >= ligne.size() || ligne[i] != u'[') return false;
    const qsizetype fin = ligne.indexOf(u']', i + 1);
    if (fin < 0) return false;
    texte = ligne.mid(i + 1, fin - i - 1);
    return true;
}

// Name of a header line, trimmed, or a null string when the line is no header.
QString nomEntete(QStringView ligne) {
    QStringView texte;
    if (!texteEntete(ligne, texte)) return QString();
    QString nom = texte.trimmed().toString();
    if (nom.isNull()) nom = QLatin1String("");  // "[]" is a header with an empty name
    return nom;
}

// Folded name of a header line (as `plier` folds it), or a null string when the line is no
// header: the name is trimmed and folded in one copy.
QString nomEntetePlie(QStringView ligne) {
    QStringView texte;
    if (!texteEntete(ligne, texte)) return QString();
    QString nom = plier(texte);
    if (nom.isNull()) nom = QLatin1String("");
    return nom;
}

bool estCommentaire(QStringView ligne) {
    for (QChar c : ligne) {
        if (c == u' ' || c == u'\t') continue;
        return c == u';';
    }
    return false;
}

void indexer(Parse& p) {
    p.preparer();
    p.sections.clear();
    p.dernierConnu = false;
    p.derniere = nullptr;
    p.dernierNom = QString();
    p.indexe = true;
    p.nomPremiere = QString();
    p.valeursPremiere.clear();
    Section* courante = nullptr;
    const int n = p.nombre();
    // Lines holding a character that is no text, found in one pass over the decoded text
    // (lines made strings by a write are looked at one by one).
    std::optional<VeilleNonTexte> veille;
    if (!p.lignesFaites) veille.emplace(QStringView(p.texte));
    for (int i = 0; i < n; ++i) {
        const QStringView l = p.ligne(i);
        if (veille ? veille->abimee(l) : Prochain_Non_Texte(l) < l.size()) {
            // A header that damage touched ("\x01\x02[méthanol]", "[eau]\x01") ends the section
            // before it and opens none: no write by a name takes or changes its lines.
            if (Entete_Abime(l)) {
                if (courante) courante->fin = i;
                courante = nullptr;
            }
            continue;
        }
        const QString cle = nomEntetePlie(l);
        if (cle.isNull()) continue;
        if (courante) courante->fin = i;
        if (p.sections.contains(NomPlie{cle})) {
            courante = nullptr;  // a later section of the same name is never read
        } else {
            Section s;
            s.entete = i;
            courante = &p.sections.insert(NomPlie{cle}, s).value();
        }
    }
    if (courante) courante->fin = n;
}

void indexerClesSection(const Parse& p, Section& s);

QString sansBlancs(const QString& s);

// Text of bytes of the file: Windows-1252, or UTF-8 after a byte-order mark.
QString decoderPiece(const Parse& p, const char* d, qsizetype n) {
    return isUtf8DataFile(p.octets) ? decodeUtf8Text(QByteArrayView(d, n)) : decodeCp1252(QByteArrayView(d, n));
}

// A value as the reads give it: each NUL of the decoded text (a NUL byte, or a byte that is
// part of no UTF-8 character in a file marked UTF-8) as one U+FFFD, the program's stand-in for
// bytes that are not text, whichever way the value was found. `nonTexte`, when given, tells
// whether there was one.
QString valeurLue(QString v, bool* nonTexte = nullptr) {
    const bool abime = v.contains(QChar(0));
    if (abime) v.replace(QChar(0), QChar(0xFFFD));
    if (nonTexte) *nonTexte = abime;
    return v;
}

// Whether the header name between the two pointers, trimmed, is the folded name `plie`. An
// ASCII name is compared byte by byte; any other is decoded first.
bool memeNom(const Parse& p, const char* debut, const char* fin, const QString& plie, bool asciiPlie) {
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    const char* a = debut;
    const char* b = fin;
    while (a < b && blanc(*a)) ++a;
    while (b > a && blanc(*(b - 1))) --b;
    bool ascii = asciiPlie;
    for (const char* c = a; ascii && c < b; ++c) ascii = static_cast<unsigned char>(*c) < 0x80;
    if (ascii) {
        if (b - a != plie.size()) return false;
        for (qsizetype k = 0; k < plie.size(); ++k) {
            char c = a[k];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (char16_t(c) != plie.at(k).unicode()) return false;
        }
        return true;
    }
    return memeSection(decoderPiece(p, debut, fin - debut), plie);
}

// Whether bytes of a line may decode to a character that is no text: a control byte, or in a
// UTF-8 file a byte above 0x7F (a sequence that is not UTF-8 decodes to NUL).
bool octetsAbimes(const Parse& p, const char* d, qsizetype n) {
    const bool utf8 = isUtf8DataFile(p.octets);
    for (qsizetype k = 0; k < n; ++k) {
        const auto c = static_cast<unsigned char>(d[k]);
        if ((c < 0x20 && c != '\t') || c == 0x7F || (utf8 && c >= 0x80)) return true;
    }
    return false;
}

// One pass over the bytes: the values of the first section of that name, read as the indexed
// look-up reads them (blanks around names, comments, first key of a name).
void chercherOctets(Parse& p, const QString& plie) {
    bool asciiPlie = true;
    for (QChar c : plie) asciiPlie = asciiPlie && c.unicode() < 0x80;
    p.nomPremiere = plie;
    p.premiereTrouvee = false;
    p.valeursPremiere.clear();
    const char* d = p.octets.constData();
    const qsizetype n = p.octets.size();
    qsizetype i = isUtf8DataFile(p.octets) ? 3 : 0;
    // Where the next LF stands, looked for again only once the lines have passed it: a file
    // whose lines end in CR alone has none, and a search from every line to the end of the
    // file would make the pass quadratic.
    qsizetype prochainLf = -1;
    while (i < n) {
        // The end of the line: its first CR or LF.
        if (prochainLf < i) {
            const char* lf = static_cast<const char*>(std::memchr(d + i, '\n', size_t(n - i)));
            prochainLf = lf ? lf - d : n;
        }
        qsizetype fin = prochainLf;
        if (const char* cr = static_cast<const char*>(std::memchr(d + i, '\r', size_t(fin - i)))) fin = cr - d;
        qsizetype j = i;
        while (j < fin && (d[j] == ' ' || d[j] == '\t')) ++j;
        const char* ferme = j < fin && d[j] == '[' ? static_cast<const char*>(std::memchr(d + j + 1, ']', size_t(fin - j - 1))) : nullptr;
        // A header that damage touched ends the section being read and matches no name
        // ("[eau]\x01" is not the section "eau"). Looked at on a header line, and on the lines
        // of the section being read.
        if ((ferme || p.premiereTrouvee) && octetsAbimes(p, d + i, fin - i)) {
            const QString l = decoderPiece(p, d + i, fin - i);
            if (Entete_Abime(l)) {
                if (p.premiereTrouvee) break;
                i = fin < n ? Apres_Fin_De_Ligne(d, fin, n) : n;
                continue;
            }
        }
        if (ferme) {
            if (p.premiereTrouvee) break;
            p.premiereTrouvee = memeNom(p, d + j + 1, ferme, plie, asciiPlie);
        } else if (p.premiereTrouvee && !(j < fin && d[j] == ';')) {
            if (const char* eg = static_cast<const char*>(std::memchr(d + i, '=', size_t(fin - i)))) {
                const QString k = plier(decoderPiece(p, d + i, eg - (d + i)));
                if (!p.valeursPremiere.contains(k)) p.valeursPremiere.insert(k, sansBlancs(decoderPiece(p, eg + 1, d + fin - (eg + 1))));
            }
        }
        i = fin < n ? Apres_Fin_De_Ligne(d, fin, n) : n;
    }
}

// The value of a key read by that pass, when the file was not indexed yet and the section is
// the one of the pass (or the first one asked); false when the index must answer.
bool lirePremiere(Parse& p, const QString& section, const QString& cle, QString* valeur) {
    if (p.indexe) return false;
    // Already decoded (its sections were listed): the index answers.
    if (p.octets.isNull()) {
        indexer(p);
        return false;
    }
    const QString plie = plier(section);
    if (!p.nomPremiere.isNull() && p.nomPremiere != plie) {
        indexer(p);
        return false;
    }
    if (p.nomPremiere.isNull()) chercherOctets(p, plie);
    const auto it = p.valeursPremiere.constFind(plier(cle));
    if (it == p.valeursPremiere.constEnd()) return true;
    if (valeur) *valeur = it.value();
    return true;
}

// The first section of that name; null when there is none.
Section* trouverSection(Parse& p, const QString& section) {
    if (!p.indexe) indexer(p);
    if (p.dernierConnu && p.dernierNom == section) return p.derniere;
    // A short ASCII name (nearly all of them) is folded on the stack and looked up without a
    // copy on the heap; any other is folded by `plier`.
    const QStringView nom = QStringView(section).trimmed();
    char16_t tampon[128];
    bool court = nom.size() <= qsizetype(std::size(tampon));
    for (qsizetype i = 0; court && i < nom.size(); ++i) {
        const char16_t c = nom[i].unicode();
        court = c < 0x80;
        tampon[i] = Plier_Ascii(c);
    }
    const auto it = court ? p.sections.find(NomPlie{QString::fromRawData(reinterpret_cast<const QChar*>(tampon), nom.size())})
                          : p.sections.find(NomPlie{plier(section)});
    p.dernierNom = section;
    p.derniere = it == p.sections.end() ? nullptr : &it.value();
    p.dernierConnu = true;
    return p.derniere;
}

void indexerClesSection(const Parse& p, Section& s) {
    if (!s.clesIndexees) {
        for (int i = s.entete + 1; i < s.fin; ++i) {
            const QStringView l = p.ligne(i);
            if (estCommentaire(l)) continue;
            const qsizetype eg = l.indexOf(u'=');
            if (eg < 0) continue;
            const QString k = plier(l.left(eg));
            if (!s.cles.contains(k)) s.cles.insert(k, i);  // the first key of a name wins
        }
        s.clesIndexees = true;
    }
}

// Sections longer than this many lines have their keys indexed.
constexpr int kLignesSansIndex = 32;

// Whether a key as written in a line (before its "=") is the folded key `plie`: the same answer
// as plier(nom) == plie, without a copy when the key is ASCII.
bool memeCle(QStringView nom, const QString& plie, bool asciiPlie) {
    nom = nom.trimmed();
    for (QChar c : nom)
        if (c.unicode() >= 0x80) return plier(nom) == plie;
    // An ASCII key folds to ASCII: it cannot be a folded key holding another character.
    if (!asciiPlie || nom.size() != plie.size()) return false;
    for (qsizetype k = 0; k < nom.size(); ++k)
        if (Plier_Ascii(nom[k].unicode()) != plie.at(k).unicode()) return false;
    return true;
}

bool blancAscii(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Line of the key in the section (the first key of that name), or -1.
int ligneDeCle(const Parse& p, Section* s, const QString& cle) {
    if (!s) return -1;
    const QStringView c = QStringView(cle).trimmed();
    bool asciiCle = true;
    for (QChar x : c) asciiCle = asciiCle && x.unicode() < 0x80;
    if (s->fin - s->entete - 1 > kLignesSansIndex || !asciiCle) {
        const QString plie = plier(cle);
        if (s->fin - s->entete - 1 > kLignesSansIndex) {
            indexerClesSection(p, *s);
            return s->cles.value(plie, -1);
        }
        bool asciiPlie = true;
        for (QChar x : plie) asciiPlie = asciiPlie && x.unicode() < 0x80;
        for (int i = s->entete + 1; i < s->fin; ++i) {
            const QStringView l = p.ligne(i);
            if (estCommentaire(l)) continue;
            const qsizetype eg = l.indexOf(u'=');
            if (eg >= 0 && memeCle(l.left(eg), plie, asciiPlie)) return i;
        }
        return -1;
    }
    // An ASCII key, as nearly all are: each line is looked at once, in place. A line whose key
    // holds another character is folded as the index folds it. The key is folded once.
    const qsizetype m = c.size();
    QVarLengthArray<char16_t, 64> plie(m);
    for (qsizetype k = 0; k < m; ++k) plie[k] = Plier_Ascii(c[k].unicode());
    // A line written "key=value", as every writer writes it, is told at once: when the
    // character after its first m characters is "=" and neither of their ends is blank, its
    // key is those m characters if no "=" comes before (and is shorter than the key if one
    // does). An ASCII character that differs then rules the line out; a key holding "=" or
    // starting with ";" (never found: comments are passed over), or a line holding another
    // character there, takes the general way below.
    bool direct = m > 0 && plie[0] != u';';
    for (qsizetype k = 0; direct && k < m; ++k) direct = plie[k] != u'=';
    for (int i = s->entete + 1; i < s->fin; ++i) {
        const QStringView l = p.ligne(i);
        const auto* d = reinterpret_cast<const char16_t*>(l.data());
        const qsizetype n = l.size();
        if (direct && n > m && d[m] == u'=' && !blancAscii(d[0]) && !blancAscii(d[m - 1])) {
            qsizetype k = 0;
            while (k < m && d[k] < 0x80 && Plier_Ascii(d[k]) == plie[k]) ++k;
            if (k == m) return i;
            if (d[k] < 0x80) continue;
        }
        qsizetype eg = 0;
        bool ascii = true;
        for (; eg < n && d[eg] != u'='; ++eg)
            if (d[eg] >= 0x80) ascii = false;
        if (eg == n || estCommentaire(l)) continue;
        if (!ascii) {
            if (plier(l.left(eg)) == plier(c)) return i;
            continue;
        }
        qsizetype debut = 0, fin = eg;
        while (debut < fin && blancAscii(d[debut])) ++debut;
        while (fin > debut && blancAscii(d[fin - 1])) --fin;
        if (fin - debut != m) continue;
        bool egal = true;
        for (qsizetype k = 0; egal && k < m; ++k) egal = Plier_Ascii(d[debut + k]) == plie[k];
        if (egal) return i;
    }
    return -1;
}

// Size, times and identity straight from the file system (one call): QFileInfo's
// lastModified() converts to local time, which re-reads the time zone at every call, and a
// file is looked up here for every value read. False for a missing entry or a folder.
bool etatFichier(const QString& chemin, Etat& e) {
    struct stat st;
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    e.taille = st.st_size;
    e.modif = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    e.change = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    e.inode = st.st_ino;
    e.volume = st.st_dev;
    return true;
}

// Longer than the time step of file times on local file systems (one kernel clock tick, at
// most 10 ms). Comparing the bytes again costs at most this long after each change.
constexpr qint64 kPasHorlogeNs = 100'000'000;

qint64 maintenantNs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool estRecent(const Etat& e) { return maintenantNs() - e.modif < kPasHorlogeNs; }

size_t empreinte(const QByteArray& octets) { return qHash(QByteArrayView(octets)); }

std::shared_ptr<Parse> analyser(const QByteArray& octets, const Etat& etat) {
    auto p = std::make_shared<Parse>();
    p->octets = octets;
    p->utf8 = isUtf8DataFile(octets);
    p->etat = etat;
    p->recent = estRecent(etat);
    // The bytes are compared again only while the file is recent.
    if (p->recent) p->empreinte = empreinte(octets);
    return p;
}

std::shared_ptr<Parse> charger(const QString& chemin) {
    if (const auto lot = lots().constFind(chemin); lot != lots().constEnd() && lot->modifie) return lot->copie;
    Etat etat;
    if (!etatFichier(chemin, etat)) {
        cache().fichiers.remove(chemin);
        return nullptr;
    }
    std::shared_ptr<Parse> connu;
    if (auto it = cache().fichiers.constFind(chemin); it != cache().fichiers.constEnd() && it.value()->etat == etat) {
        connu = it.value();
        if (!connu->recent) return connu;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // A read that fails or stops short of the file's size is no reading: a write made from
    // that part would cut the file.
    const qint64 taille = f.size();
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError || octets.size() < taille) {
        cache().fichiers.remove(chemin);
        return nullptr;
    }
    if (connu && empreinte(octets) == connu->empreinte) {
        connu->recent = estRecent(etat);
        return connu;
    }
    auto p = analyser(octets, etat);
    cache().fichiers.insert(chemin, p);
    return p;
}

// Blanks and tabs taken off both ends; Chr(160), the label files' own field separator, stays
// (a range whose "from" is empty starts with it).
QString sansBlancs(const QString& s) {
    qsizetype d = 0, f = s.size();
    while (d < f && (s[d] == u' ' || s[d] == u'\t')) ++d;
    while (f > d && (s[f - 1] == u' ' || s[f - 1] == u'\t')) --f;
    return s.mid(d, f - d);
}

QString valeurDeLigne(QStringView ligne) {
    const qsizetype eg = ligne.indexOf(u'=');
    return sansBlancs(ligne.mid(eg + 1).toString());
}

// True for a file of the program's temporary folders (the working document of the open
// label): it does not outlive the program, so its rewrites are not waited for on the disk.
bool temporaire(const QString& chemin) {
    static const QString systeme = QDir(QDir::tempPath()).canonicalPath() + u'/';
    const QString dossier = QFileInfo(chemin).absolutePath() + u'/';
    return dossier.startsWith(Dossier_Temporaire()) || dossier.startsWith(systeme) || chemin.startsWith(QDir::tempPath() + u'/');
}

}  // namespace
}  // namespace IniFile

namespace {

// The place of the first CR or LF of d[i..n), n when none, and when `avecEgal` the place of
// the first "=" before it into `egal` (-1 when none). Most characters are none of them: where
// the processor has SSE2 they are looked at eight at a time.
template <bool avecEgal>
Q_ALWAYS_INLINE qsizetype chercherFinDeLigne(const char16_t* d, qsizetype i, qsizetype n, qsizetype& egal) {
    egal = -1;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(short(u'\n')), cr = _mm_set1_epi16(short(u'\r')), eg = _mm_set1_epi16(short(u'='));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const unsigned fin = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr))));
        if constexpr (avecEgal) {
            // The "=" signs before the end only: those of the bits below the end's.
            const unsigned egaux = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, eg))) & (fin != 0 ? (fin & (0u - fin)) - 1 : ~0u);
            if (egal < 0 && egaux != 0) egal = i + std::countr_zero(egaux) / 2;
        }
        if (fin != 0) return i + std::countr_zero(fin) / 2;
    }
#endif
    for (; i < n && !Est_Fin_De_Ligne(d[i]); ++i)
        if (avecEgal && egal < 0 && d[i] == u'=') egal = i;
    return i;
}

}  // namespace

qsizetype Compter_Debuts_De_Ligne(QStringView texte, char16_t c) {
    const char16_t* d = texte.utf16();
    const qsizetype n = texte.size();
    if (n == 0) return 0;
    qsizetype total = d[0] == c ? 1 : 0;
    qsizetype i = 1;
#if defined(__SSE2__)
    // Each character against c, the one before it against LF and CR.
    const __m128i x = _mm_set1_epi16(short(c)), lf = _mm_set1_epi16(short(u'\n')), cr = _mm_set1_epi16(short(u'\r'));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i avant = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i - 1));
        const __m128i fin = _mm_or_si128(_mm_cmpeq_epi16(avant, lf), _mm_cmpeq_epi16(avant, cr));
        // (Rare: counted only where there is one, popcount being a call without POPCNT.)
        if (const unsigned m = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(v, x), fin))); m != 0) total += std::popcount(m) / 2;
    }
#endif
    for (; i < n; ++i) total += d[i] == c && (d[i - 1] == u'\n' || d[i - 1] == u'\r');
    return total;
}

size_t Rangees_A_Reserver(QStringView texte) {
    constexpr qsizetype kRangeesMax = 200000;
    return size_t(std::min(Compter_Debuts_De_Ligne(texte, u'['), kRangeesMax) + 1);
}

qsizetype Prochain_Non_Texte(QStringView texte, qsizetype depuis) {
    const char16_t* d = texte.utf16();
    const qsizetype n = texte.size();
    qsizetype i = std::max<qsizetype>(depuis, 0);
#if defined(__SSE2__)
    // A character up to 0x1F (0 after subtracting 0x1F with saturation) other than tab, CR
    // and LF, or DEL.
    const __m128i seuil = _mm_set1_epi16(0x1F), zero = _mm_setzero_si128();
    const __m128i tab = _mm_set1_epi16(short(u'\t')), lf = _mm_set1_epi16(short(u'\n')), cr = _mm_set1_epi16(short(u'\r'));
    const __m128i del = _mm_set1_epi16(0x7F);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i controle = _mm_cmpeq_epi16(_mm_subs_epu16(v, seuil), zero);
        const __m128i permis = _mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
        const __m128i autres = _mm_cmpeq_epi16(v, del);
        const unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(permis, controle), autres)));
        if (m != 0) return i + std::countr_zero(m) / 2;
    }
#endif
    for (; i < n; ++i)
        if (Est_Non_Texte(d[i])) return i;
    return n;
}

QString Retirer_Non_Stockables(const QString& texte, qsizetype* retires) {
    const qsizetype n = texte.size();
    const char16_t* d = reinterpret_cast<const char16_t*>(texte.utf16());
    qsizetype i = 0;
    // The usual text holds none: one quick look, and the text itself back, not a copy.
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (Est_Non_Texte(c)) break;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(d[i + 1])) { ++i; continue; }
            break;
        }
        if (QChar::isLowSurrogate(c)) break;
    }
    if (retires) *retires = 0;
    if (i == n) return texte;
    QString sortie;
    sortie.reserve(n);
    sortie.append(QStringView(d, i));
    qsizetype compte = 0;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
            sortie.append(QChar(c));
            sortie.append(QChar(d[++i]));
        } else if (Est_Non_Texte(c) || QChar::isSurrogate(c)) {
            ++compte;
        } else {
            sortie.append(QChar(c));
        }
    }
    if (retires) *retires = compte;
    return sortie;
}

bool CurseurLignes::suivante(QStringView& ligne, qsizetype* egal) {
    if (debut_ >= n_) return false;
    qsizetype e = -1;
    qsizetype i = egal ? chercherFinDeLigne<true>(d_, debut_, n_, e) : chercherFinDeLigne<false>(d_, debut_, n_, e);
    ligne = QStringView(d_ + debut_, i - debut_);
    if (egal) *egal = e < 0 ? -1 : e - debut_;
    debut_ = i < n_ ? Apres_Fin_De_Ligne(d_, i, n_) : n_;
    return true;
}

std::vector<QStringView> Lignes_Texte(const QString& texte) {
    std::vector<QStringView> vues;
    vues.reserve(size_t(texte.count(u'\n') + 1));
    CurseurLignes curseur(texte);
    for (QStringView ligne; curseur.suivante(ligne);) vues.push_back(ligne);
    return vues;
}

namespace {
// Whether `chemin` passes the system's limit on a path (PATH_MAX counts the ending zero).
bool cheminTropLong(const QString& chemin) { return QFile::encodeName(QFileInfo(chemin).absoluteFilePath()).size() > PATH_MAX - 1; }
}  // namespace

bool Nom_Trop_Long_Pour_Temporaire(const QString& chemin) {
    return QFile::encodeName(QFileInfo(chemin).fileName()).size() > NAME_MAX - 7 || cheminTropLong(chemin + QStringLiteral(".XXXXXX"));
}

namespace {

// The process's file-creation mask, read without changing it (umask() can only be read by
// setting it, which another thread could see half done).
mode_t masqueCreation() {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (statut.open(QIODevice::ReadOnly)) {
        for (const QByteArray& ligne : statut.readAll().split('\n')) {
            if (!ligne.startsWith("Umask:")) continue;
            bool ok = false;
            const uint masque = ligne.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(masque & 0777);
        }
    }
    static std::mutex verrou;
    std::lock_guard<std::mutex> garde(verrou);
    const mode_t masque = ::umask(022);
    ::umask(masque);
    return masque;
}

// The file a write of `chemin` replaces: a link outside the temporary folders is written
// through to its target (a data file shared through a link stays shared), as QSaveFile does;
// in the temporary folders, which hold only the program's own files, the name itself is
// replaced.
QString fichierRemplace(const QString& chemin, bool suivreLiens) {
    QFileInfo info(chemin);
    if (!suivreLiens || !info.isSymLink()) return chemin;
    for (int profondeur = 0; profondeur < 128 && info.isSymLink(); ++profondeur) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? chemin : info.filePath();
}

}  // namespace

namespace {

// What a watched file is expected to hold.
struct Surveille {
    bool present = false;  // false: no file is expected
    QByteArray contenu;
    bool altere = false;
};

QHash<QString, Surveille>& surveilles() {
    static QHash<QString, Surveille> s;
    return s;
}

// Whether the file holds what is expected (`actuel`: its bytes, when the caller has them).
bool tientAttendu(const QString& chemin, const Surveille& s, const QByteArray* actuel) {
    const QFileInfo info(chemin);
    if (!s.present) return !info.exists() && !info.isSymLink();
    if (actuel) return *actuel == s.contenu;
    if (!info.isFile() || info.isSymLink() || info.size() != s.contenu.size()) return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = f.readAll();
    return f.error() == QFileDevice::NoError && octets == s.contenu;
}

}  // namespace

void Surveiller_Fichier(const QString& chemin, const QByteArray* contenu) {
    Surveille& s = surveilles()[chemin];
    s.present = contenu != nullptr;
    s.contenu = contenu ? *contenu : QByteArray();
    s.altere = false;
}

bool Fichier_Altere(const QString& chemin, const QByteArray* actuel) {
    const auto it = surveilles().constFind(chemin);
    if (it == surveilles().constEnd()) return false;
    return it->altere || !tientAttendu(chemin, *it, actuel);
}

bool Remplacer_Fichier(const QString& chemin, const QByteArray& octets, QString* raison) {
    using IniFile::temporaire;
    auto echec = [&](const QString& pourquoi) {
        if (raison) *raison = pourquoi;
        return false;
    };
    if (chemin.isEmpty()) return echec(QStringLiteral("Fichier introuvable"));
    // A watched file that no longer holds what was last written is marked before it is
    // written over: what comes next may be made from what another program left there.
    Surveille* surveille = nullptr;
    if (const auto it = surveilles().find(chemin); it != surveilles().end()) {
        surveille = &it.value();
        if (!surveille->altere) surveille->altere = !tientAttendu(chemin, *surveille, nullptr);
    }
    // Files that outlive the program reach the disk before they replace the old one; those of
    // the temporary folders are only renamed.
    const bool synchroniser = !temporaire(chemin);
    const QString cible = fichierRemplace(chemin, synchroniser);
    const QByteArray nomCible = QFile::encodeName(cible);
    // The new file takes the old one's permissions and, where the process may give it, its
    // group: a data folder shared by a laboratory stays shared after anyone saved in it. A new
    // file gets what the creation mask gives any new file.
    struct stat ancien {};
    const bool existe = ::stat(nomCible.constData(), &ancien) == 0 && S_ISREG(ancien.st_mode);
    const mode_t mode = existe ? (ancien.st_mode & 07777) : (0666 & ~masqueCreation());

    // The new file goes beside the old one under a temporary name made from it (its name plus
    // 7 characters); for a name near the system's limit of 255 bytes (a long product name), or
    // a path near its limit on a path, that name cannot be made, and a short hidden one stands in.
    const QFileInfo destination(cible);
    const QString modele = Nom_Trop_Long_Pour_Temporaire(cible) ? destination.absolutePath() + QStringLiteral("/.kordavin-XXXXXX")
                                                                : cible + QStringLiteral(".XXXXXX");
    // No temporary name fits beside a file whose path is at the system's limit on a path: Qt
    // would open a file without a name, which could not then replace the old one.
    if (cheminTropLong(modele)) return echec(Raison_Erreur_Fichier(cible, ENAMETOOLONG, true));
    QTemporaryFile f(modele);
    if (!f.open()) return echec(Raison_Erreur_Fichier(f, cible, true));
    // A short write (a full disk, a file-size limit) is not always an error of the device:
    // the size that reached the new file is checked before it replaces the old one.
    if (f.write(octets) != octets.size() || !f.flush() || f.size() != octets.size())
        return echec(f.error() != QFileDevice::NoError && f.error() != QFileDevice::ResourceError ? Raison_Erreur_Fichier(f, cible, true)
                                                                                                    : QStringLiteral("Le disque est plein"));
    // The group first, as changing it may clear the set-group bit that the mode then sets
    // again.
    if (existe && ::fchown(f.handle(), uid_t(-1), ancien.st_gid) != 0) {
        // A group the process may not give (not one of its own) is no failure: the file then
        // has the process's group, as any file it creates.
    }
    if (::fchmod(f.handle(), mode) != 0) return echec(Raison_Erreur_Fichier(cible, errno, true));
    if (synchroniser && ::fsync(f.handle()) != 0) return echec(Raison_Erreur_Fichier(cible, errno, true));
    f.close();
    if (::rename(QFile::encodeName(f.fileName()).constData(), nomCible.constData()) != 0)
        return echec(Raison_Erreur_Fichier(cible, errno, true));
    f.setAutoRemove(false);
    // A parsed copy of the file replaced is no longer its content. The INI layer trusts what it
    // wrote itself into the temporary folders without comparing the bytes again; a file put
    // there by this function (the working document, often right after the layer wrote or the
    // program removed it) can keep the same size, the same file number and, within a clock
    // tick, the same time stamps.
    IniFile::cache().fichiers.remove(chemin);
    if (cible != chemin) IniFile::cache().fichiers.remove(cible);
    if (surveille) {
        surveille->present = true;
        surveille->contenu = octets;
    }
    return true;
}

namespace IniFile {
namespace {

// The bytes of a UTF-8 file made of these lines, each followed by CR LF. A line of the file
// read (`brutes`) that the write left as it is keeps its bytes, those that are no UTF-8
// included: it is the same string, or, for lines given back from outside the layer, the next
// such line of the same text in file order. The lines so kept go to `gardees`.
QByteArray octetsUtf8(const QStringList& lignes, const std::vector<LigneBrute>& brutes, std::vector<LigneBrute>& gardees) {
    if (brutes.empty()) {
        // Nothing to put back (the usual file): the text encoded at once.
        qsizetype total = 0;
        for (const QString& l : lignes) total += l.size() + 2;
        QString texte;
        texte.reserve(total);
        for (const QString& l : lignes) {
            texte += l;
            texte += QLatin1String("\r\n");
        }
        return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
    }
    QHash<const QChar*, size_t> memes;
    for (size_t j = 0; j < brutes.size(); ++j) memes.insert(brutes[j].texte.constData(), j);
    QByteArray out("\xEF\xBB\xBF");
    size_t suivante = 0;  // lines of `brutes` before this one are passed
    for (const QString& l : lignes) {
        std::optional<size_t> brute;
        if (!brutes.empty() && l.contains(QChar(0))) {
            if (const auto it = memes.constFind(l.constData()); it != memes.constEnd() && brutes[*it].texte.size() == l.size()) {
                brute = *it;
            } else {
                for (size_t j = suivante; j < brutes.size() && !brute; ++j)
                    if (brutes[j].texte == l) brute = j;
            }
        }
        if (brute) {
            out += brutes[*brute].octets;
            gardees.push_back({l, brutes[*brute].octets, 0});
            suivante = *brute + 1;
        } else {
            out += l.toUtf8();
        }
        out += "\r\n";
    }
    return out;
}

// Writes the lines of `p` to disk and makes `p` the cached copy of the file. A copy already
// indexed keeps its index (a Lot's copy whose values changed in place: no line moved). A file
// keeps its encoding, and goes from Windows-1252 to UTF-8 when a character needs it; every
// line keeps its bytes but those the write changed (a letter of a Windows-1252 file is written
// in UTF-8 when the file turns; a byte that is not text stays that one byte either way).
bool ecrireSurDisque(const QString& chemin, const std::shared_ptr<Parse>& p) {
    if (lectureSeule(chemin)) return false;
    const QStringList& lignes = p->toutes();
    QByteArray octets;
    if (!p->utf8) {
        octets = encodeDataFileLines(lignes);
        p->utf8 = isUtf8DataFile(octets);
    } else {
        std::vector<LigneBrute> gardees;
        octets = octetsUtf8(lignes, p->brutes, gardees);
        p->brutes = std::move(gardees);
    }
    if (!Remplacer_Fichier(chemin, octets)) return false;
    ++g_ecritures;
    // Keep the cache in step with what is now on disk.
    if (!etatFichier(chemin, p->etat)) {
        cache().fichiers.remove(chemin);
        return true;
    }
    // The program's own temporary files have no other writer: what was just written is known.
    p->recent = !temporaire(chemin) && estRecent(p->etat);
    // The bytes are compared again only while the file is recent (`charger`).
    p->empreinte = p->recent ? empreinte(octets) : 0;
    if (!p->indexe) indexer(*p);
    cache().fichiers.insert(chemin, p);
    return true;
}

// `source`: the parsed file the lines were made from (null for a new file), whose encoding and
// kept bytes go on.
bool ecrireLignes(const QString& chemin, const QStringList& lignes, const Parse* source) {
    // No file has an empty name: refused before anything is made on the disk (a temporary
    // file would be written in the current folder and only its renaming would fail).
    if (chemin.isEmpty()) return false;
    auto p = std::make_shared<Parse>();
    p->fixer(lignes);
    if (source) {
        p->utf8 = source->utf8;
        p->brutes = source->brutes;
    }
    if (lots().contains(chemin)) {
        // Inside a Lot the lines wait in the cache; Lot::valider writes them at once.
        indexer(*p);
        cache().fichiers.insert(chemin, p);
        lots()[chemin] = EtatLot{true, p};
        return true;
    }
    return ecrireSurDisque(chemin, p);
}

// A plain loop: most values are a few characters long, where two QStringView::contains cost more.
bool contientSaut(QStringView s) {
    for (QChar c : s)
        if (c == u'\r' || c == u'\n') return true;
    return false;
}

// The line "key=value", made in one allocation.
QString ligneCleValeur(QStringView cle, QStringView valeur) {
    QString l(cle.size() + 1 + valeur.size(), Qt::Uninitialized);
    QChar* d = l.data();
    std::copy(cle.begin(), cle.end(), d);
    d[cle.size()] = u'=';
    std::copy(valeur.begin(), valeur.end(), d + cle.size() + 1);
    return l;
}

QString sansSauts(const QString& valeur) {
    if (!contientSaut(valeur)) return valeur;
    QString v = valeur;
    v.replace(QLatin1String("\r\n"), Chr(160));
    v.replace(u'\r', ChrC(160));
    v.replace(u'\n', ChrC(160));
    return v;
}

// Names a write may put in a file: a section name that is not empty and holds no "]" nor line
// break; a key that is not empty, holds no "=" nor line break and does not start with "[" or
// ";" (it would read back as a header or a comment). Neither holds a character that cannot be
// stored (`Est_Non_Texte`): a header or key so written would read back as damage, its values
// lost. Blanks around either are dropped.
// One look at each character, no copy: a write checks its names every time.
bool sectionEcrivable(const QString& section) {
    bool nonBlanc = false;
    for (QChar c : section) {
        if (c == u']' || c == u'\r' || c == u'\n' || Est_Non_Texte(c.unicode())) return false;
        if (!nonBlanc && !c.isSpace()) nonBlanc = true;
    }
    return nonBlanc;
}

bool cleEcrivable(const QString& cle) {
    bool debut = true;  // no character but blanks yet
    for (QChar c : cle) {
        if (c == u'=' || c == u'\r' || c == u'\n' || Est_Non_Texte(c.unicode())) return false;
        if (debut && !c.isSpace()) {
            if (c == u'[' || c == u';') return false;
            debut = false;
        }
    }
    return !debut;
}

// The lines after `premiere` in the section that hold the same key (compared as the look-up
// compares it), in file order.
std::vector<int> copiesDeCle(const Parse& p, const Section& s, int premiere, const QString& cle) {
    std::vector<int> copies;
    const QString plie = plier(cle);
    bool asciiPlie = true;
    for (QChar x : plie) asciiPlie = asciiPlie && x.unicode() < 0x80;
    for (int i = premiere + 1; i < s.fin; ++i) {
        const QStringView l = p.ligne(i);
        if (estCommentaire(l)) continue;
        const qsizetype eg = l.indexOf(u'=');
        if (eg >= 0 && memeCle(l.left(eg), plie, asciiPlie)) copies.push_back(i);
    }
    return copies;
}

}  // namespace

QString valeurDeLigneLue(QStringView ligne) { return valeurLue(valeurDeLigne(ligne)); }

QStringList decouperLignes(const QString& texte) {
    const std::vector<QStringView> vues = Lignes_Texte(texte);
    QStringList lignes;
    lignes.reserve(qsizetype(vues.size()));
    for (QStringView v : vues) lignes.append(v.toString());
    return lignes;
}

bool lectureSeule(const QString& chemin) {
    return !Ecriture_Permise_Par_Les_Droits(chemin);
}

QString lire(const QString& chemin, const QString& section, const QString& cle, bool* nonTexte) {
    if (nonTexte) *nonTexte = false;
    if (section.isEmpty() || cle.isEmpty()) return QString();
    const auto p = charger(chemin);
    if (!p) return QString();
    if (QString v; lirePremiere(*p, section, cle, &v)) return valeurLue(std::move(v), nonTexte);
    const int k = ligneDeCle(*p, trouverSection(*p, section), cle);
    return k < 0 ? QString() : valeurLue(valeurDeLigne(p->ligne(k)), nonTexte);
}

bool existe(const QString& chemin, const QString& section, const QString& cle) {
    if (section.isEmpty() || cle.isEmpty()) return false;
    const auto p = charger(chemin);
    if (!p) return false;
    if (!p->indexe) indexer(*p);
    return ligneDeCle(*p, trouverSection(*p, section), cle) >= 0;
}

bool ecrire(const QString& chemin, const QString& section, const QString& cle, const QString& valeur) {
    const QString sec = section.trimmed();
    const QString k = cle.trimmed();
    if (chemin.isEmpty() || !sectionEcrivable(section) || !cleEcrivable(cle)) return false;
    const QString v = sansSauts(valeur);
    // The line of a new key, made only when the key is not there yet.
    const auto ligneCle = [&] { return ligneCleValeur(k, v); };

    QStringList lignes;
    // A Lot may hold lines of a file that is not on disk yet: the cache is asked first. The
    // Lot is looked up once for the whole write.
    const auto lot = lots().find(chemin);
    const bool dansLot = lot != lots().end();
    const auto p = dansLot && lot->modifie ? lot->copie : charger(chemin);
    if (!p && QFileInfo::exists(chemin)) return false;  // exists but unreadable: never overwrite it blindly
    if (p) {
        Section* s = trouverSection(*p, sec);
        p->toutes();  // the lines as strings, in p->lignes
        if (s) {
            const int kl = ligneDeCle(*p, s, k);
            if (kl >= 0) {
                // Later lines of the same key in the section (a file edited by hand, "CAS=" then
                // "cas="): never read here, where the first wins, but a reader that keeps the
                // last value of a key (the substance table's) would go on showing one of them
                // over the value written. They go with this write.
                const std::vector<int> copies = copiesDeCle(*p, *s, kl, k);
                // Keep the key's own spelling in the file; an unchanged line is not rewritten.
                const QString& ancienne = p->lignes.at(kl);
                const QStringView nomCle = QStringView(ancienne).left(ancienne.indexOf(u'='));
                const QStringView nomTrimme = nomCle.trimmed();
                if (copies.empty() && nomTrimme.size() == nomCle.size() && QStringView(ancienne).mid(nomCle.size() + 1) == v) return true;
                QString nouvelle = ligneCleValeur(nomTrimme, v);
                if (dansLot && copies.empty()) {
                    // Inside a Lot a changed value is changed in the parsed copy itself: no
                    // line moves, so its indexes stay true, and many writes cost one each.
                    p->lignes[kl] = std::move(nouvelle);
                    p->version = ++g_versions;
                    if (!lot->modifie) *lot = EtatLot{true, p};  // p is the cached copy
                    return true;
                }
                lignes = p->lignes;
                lignes[kl] = nouvelle;
                for (auto c = copies.rbegin(); c != copies.rend(); ++c) lignes.removeAt(*c);
            } else {
                // After the last non-blank line of the section.
                lignes = p->lignes;
                int pos = s->fin;
                while (pos - 1 > s->entete && lignes[pos - 1].trimmed().isEmpty()) --pos;
                lignes.insert(pos, ligneCle());
            }
            return ecrireLignes(chemin, lignes, p.get());
        }
        lignes = p->lignes;
    }
    lignes.append(u'[' + sec + u']');
    lignes.append(ligneCle());
    return ecrireLignes(chemin, lignes, p.get());
}

bool supprimerCle(const QString& chemin, const QString& section, const QString& cle) {
    if (section.isEmpty() || cle.isEmpty()) return true;
    const auto p = charger(chemin);
    if (!p) return !QFileInfo::exists(chemin);
    Section* s = trouverSection(*p, section);
    const int k = ligneDeCle(*p, s, cle);
    if (k < 0) return true;
    // Later lines of the same key go too: a reader that keeps a key's last value would
    // otherwise find one of them once the first is gone.
    const std::vector<int> copies = copiesDeCle(*p, *s, k, cle);
    QStringList lignes = p->toutes();
    for (auto c = copies.rbegin(); c != copies.rend(); ++c) lignes.removeAt(*c);
    lignes.removeAt(k);
    return ecrireLignes(chemin, lignes, p.get());
}

namespace {

// The lines of the parsed file without the sections of that name (`nom` case-folded): every
// one, or the first only. `trouve` tells whether one was left out.
QStringList lignesSansSection(Parse& p, const QString& nom, Portee portee, bool& trouve) {
    const QStringList& existantes = p.toutes();
    QStringList lignes;
    lignes.reserve(existantes.size());
    bool dedans = false;
    trouve = false;
    for (const QString& l : existantes) {
        // A damaged header belongs to no name: it ends the section before it and is kept.
        if (Prochain_Non_Texte(l) < l.size() && Entete_Abime(l)) {
            dedans = false;
            lignes.append(l);
            continue;
        }
        const QString entete = nomEntetePlie(l);
        if (!entete.isNull()) {
            dedans = entete == nom && !(trouve && portee == Portee::Premiere);
            trouve = trouve || dedans;
        }
        if (!dedans) lignes.append(l);
    }
    return lignes;
}

}  // namespace

bool supprimerSection(const QString& chemin, const QString& section, Portee portee, bool* trouvee) {
    if (trouvee) *trouvee = false;
    const QString nom = plier(section);
    if (nom.isEmpty()) return true;
    const auto p = charger(chemin);
    if (!p) return !QFileInfo::exists(chemin);
    bool trouve = false;
    const QStringList lignes = lignesSansSection(*p, nom, portee, trouve);
    if (!trouve) return true;
    if (trouvee) *trouvee = true;
    const bool ok = ecrireLignes(chemin, lignes, p.get());
    if (!ok && trouvee) *trouvee = false;
    return ok;
}

bool remplacerSection(const QString& chemin, const QString& section,
                      const std::vector<std::pair<QString, QString>>& valeurs) {
    if (chemin.isEmpty() || !sectionEcrivable(section)) return false;
    const QString sec = section.trimmed();
    QStringList nouvelles;
    nouvelles.reserve(qsizetype(valeurs.size()) + 1);
    if (!valeurs.empty()) nouvelles.append(u'[' + sec + u']');
    for (const auto& [cle, valeur] : valeurs) {
        if (!cleEcrivable(cle)) return false;
        nouvelles.append(cle.trimmed() + u'=' + sansSauts(valeur));
    }
    const auto p = charger(chemin);
    if (!p && QFileInfo::exists(chemin)) return false;  // exists but unreadable: never overwrite it blindly
    bool trouve = false;
    QStringList lignes = p ? lignesSansSection(*p, plier(sec), Portee::Toutes, trouve) : QStringList();
    if (!trouve && nouvelles.isEmpty()) return true;
    lignes.append(nouvelles);
    return ecrireLignes(chemin, lignes, p.get());
}

QString nomSection(QStringView ligne) { return nomEntete(ligne); }

bool Entete_Abime(QStringView ligne, QString* nom) {
    if (Prochain_Non_Texte(ligne) >= ligne.size()) return false;
    QString propre;
    propre.reserve(ligne.size());
    for (QChar c : ligne)
        if (!Est_Non_Texte(c.unicode())) propre.append(c);
    const QString n = nomEntete(propre);
    if (n.isNull()) return false;
    if (nom) *nom = n;
    return true;
}

bool nomSection(QStringView ligne, QStringView& nom) {
    QStringView texte;
    if (!texteEntete(ligne, texte)) return false;
    nom = texte.trimmed();
    return true;
}

QString nomSectionPlie(QStringView nom) { return plier(nom); }

quint64 hacheNomSection(QStringView nom) {
    nom = nom.trimmed();
    QVarLengthArray<char16_t, 64> plie(nom.size());
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const char16_t c = nom[i].unicode();
        if (c >= 0x80) return Hacher_Texte(plier(nom));
        plie[i] = Plier_Ascii(c);
    }
    return Hacher_Texte(QStringView(plie.data(), plie.size()));
}

bool memeSection(QStringView nom, QStringView plie) { return nom.trimmed().compare(plie, Qt::CaseInsensitive) == 0; }

QStringList sections(const QString& chemin) {
    QStringList noms;
    const auto p = charger(chemin);
    if (!p) return noms;
    p->preparer();
    for (int i = 0; i < p->nombre(); ++i) {
        const QString nom = nomEntete(p->ligne(i));
        if (!nom.isNull()) noms.append(nom);
    }
    return noms;
}

std::vector<std::pair<QString, QString>> entrees(const QString& chemin, const QString& section) {
    std::vector<std::pair<QString, QString>> res;
    const auto p = charger(chemin);
    if (!p) return res;
    if (!p->indexe) indexer(*p);
    const auto s = p->sections.constFind(NomPlie{plier(section)});
    if (s == p->sections.constEnd()) return res;
    for (int i = s->entete + 1; i < s->fin; ++i) {
        const QStringView l = p->ligne(i);
        if (estCommentaire(l)) continue;
        const qsizetype eg = l.indexOf(u'=');
        if (eg < 0) continue;
        res.emplace_back(l.left(eg).trimmed().toString(), valeurLue(sansBlancs(l.mid(eg + 1).toString())));
    }
    return res;
}

bool reecrire(const QString& chemin, const QStringList& lignes) {
    // The file as it stands (or as a Lot holds it), so that the lines given back keep their
    // bytes and the file its encoding.
    const auto lot = lots().constFind(chemin);
    const auto p = lot != lots().constEnd() && lot->modifie ? lot->copie : charger(chemin);
    if (p) p->preparer();
    return ecrireLignes(chemin, lignes, p.get());
}

quint64 ecrituresDisque() { return g_ecritures; }

void compterEcriture() { ++g_ecritures; }

quint64 version(const QString& chemin) {
    if (chemin.isEmpty()) return 0;
    const auto p = charger(chemin);
    return p ? p->version : 0;
}

void viderCache() {
    cache().fichiers.clear();
    for (EtatLot& lot : lots()) lot.copie.reset();
}

Lot::Lot(const QString& chemin) : chemin_(chemin) {
    if (lots().contains(chemin_)) return;
    lots().insert(chemin_, EtatLot{});
    actif_ = true;
}

Lot::~Lot() {
    if (!actif_) return;
    if (lots().take(chemin_).modifie) cache().fichiers.remove(chemin_);
}

bool Lot::valider() {
    if (!actif_) return true;
    actif_ = false;
    const EtatLot lot = lots().take(chemin_);
    if (!lot.modifie) return true;
    const auto& p = lot.copie;
    if (p && !chemin_.isEmpty() && ecrireSurDisque(chemin_, p)) return true;
    // The changes are lost: the next read sees the file as it is on disk.
    cache().fichiers.remove(chemin_);
    return false;
}

}  // namespace IniFile

QString Dossier_Temporaire() {
    static const QString dossier = [] {
        auto utilisable = [](const QString& d) {
            const QFileInfo info(d);
            return !d.isEmpty() && info.isDir() && info.isWritable();
        };
        QString d = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!utilisable(d)) d = QStringLiteral("/dev/shm");
        if (!utilisable(d)) d = QDir::tempPath();
        return QDir(d).canonicalPath() + u'/';
    }();
    return dossier;
}
