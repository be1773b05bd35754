#include "platform/ini.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <memory>

#include <sys/stat.h>
#include <time.h>

namespace IniFile {
namespace {

struct Section {
    int entete = -1;                 // line of the header
    int fin = 0;                     // one past the last line of the section
    bool clesIndexees = false;       // the keys are indexed when the section is first looked into
    QHash<QString, int> cles;        // folded key -> line (first match)
};

// What the file system says of a file: a cached parse is used only while all of it is unchanged.
struct Etat {
    qint64 taille = -1;
    qint64 modif = 0;   // modification time, ns since the epoch
    qint64 change = 0;  // status-change time, ns
    quint64 inode = 0;
    quint64 volume = 0;
    bool operator==(const Etat&) const = default;
};

struct Parse {
    QStringList lignes;
    QHash<QString, Section> sections;  // folded name -> first section of that name
    Etat etat;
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

// Paths with a Lot alive, and whether they hold unwritten changes.
QHash<QString, bool>& lots() {
    static QHash<QString, bool> l;
    return l;
}

quint64 g_ecritures = 0;

QString plier(const QString& s) { return s.trimmed().toCaseFolded(); }

// Name of a header line, or a null string when the line is no header.
QString nomEntete(const QString& ligne) {
    qsizetype i = 0;
    while (i < ligne.size() && (ligne[i] == u' ' || ligne[i] == u'\t')) ++i;
    if (i >= ligne.size() || ligne[i] != u'[') return QString();
    const qsizetype fin = ligne.indexOf(u']', i + 1);
    if (fin < 0) return QString();
    return ligne.mid(i + 1, fin - i - 1).trimmed();
}

bool estCommentaire(const QString& ligne) {
    for (QChar c : ligne) {
        if (c == u' ' || c == u'\t') continue;
        return c == u';';
    }
    return false;
}

void indexer(Parse& p) {
    p.sections.clear();
    Section* courante = nullptr;
    for (int i = 0; i < p.lignes.size(); ++i) {
        const QString nom = nomEntete(p.lignes[i]);
        if (nom.isNull()) continue;
        if (courante) courante->fin = i;
        const QString cle = nom.toCaseFolded();
        if (p.sections.contains(cle)) {
            courante = nullptr;  // a later section of the same name is never read
        } else {
            Section s;
            s.entete = i;
            courante = &p.sections.insert(cle, s).value();
        }
    }
    if (courante) courante->fin = p.lignes.size();
}

// The first section of that name, with its keys indexed; null when there is none.
Section* trouverSection(Parse& p, const QString& section) {
    const auto it = p.sections.find(plier(section));
    if (it == p.sections.end()) return nullptr;
    Section& s = it.value();
    if (!s.clesIndexees) {
        for (int i = s.entete + 1; i < s.fin; ++i) {
            const QString& l = p.lignes[i];
            if (estCommentaire(l)) continue;
            const qsizetype eg = l.indexOf(u'=');
            if (eg < 0) continue;
            const QString k = plier(l.left(eg));
            if (!s.cles.contains(k)) s.cles.insert(k, i);  // the first key of a name wins
        }
        s.clesIndexees = true;
    }
    return &s;
}

// Line of the key in the section, or -1.
int ligneDeCle(const Section* s, const QString& cle) {
    if (!s) return -1;
    return s->cles.value(plier(cle), -1);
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
    p->lignes = decouperLignes(decodeDataFile(octets));
    p->etat = etat;
    p->recent = estRecent(etat);
    p->empreinte = empreinte(octets);
    indexer(*p);
    return p;
}

std::shared_ptr<Parse> charger(const QString& chemin) {
    if (lots().value(chemin)) return cache().fichiers.value(chemin);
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
    const QByteArray octets = f.readAll();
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

QString valeurDeLigne(const QString& ligne) {
    const qsizetype eg = ligne.indexOf(u'=');
    return sansBlancs(ligne.mid(eg + 1));
}

bool ecrireLignes(const QString& chemin, const QStringList& lignes) {
    // No file has an empty name: refused before anything is made on the disk (a temporary
    // file would be written in the current folder and only its renaming would fail).
    if (chemin.isEmpty()) return false;
    if (lots().contains(chemin)) {
        // Inside a Lot the lines wait in the cache; Lot::valider writes them at once.
        auto p = std::make_shared<Parse>();
        p->lignes = lignes;
        indexer(*p);
        cache().fichiers.insert(chemin, p);
        lots()[chemin] = true;
        return true;
    }
    if (lectureSeule(chemin)) return false;
    QString texte;
    qsizetype total = 0;
    for (const QString& l : lignes) total += l.size() + 2;
    texte.reserve(total);
    for (const QString& l : lignes) {
        texte += l;
        texte += QLatin1String("\r\n");
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray octets = encodeDataFile(texte);
    // A short write (a full disk) is not always a device error: the size that reached the
    // temporary file is checked before it replaces the old file.
    if (f.write(octets) != octets.size() || !f.flush() || f.size() != octets.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) return false;
    ++g_ecritures;
    // Keep the cache in step with what is now on disk.
    auto p = std::make_shared<Parse>();
    p->lignes = lignes;
    if (!etatFichier(chemin, p->etat)) {
        cache().fichiers.remove(chemin);
        return true;
    }
    p->recent = estRecent(p->etat);
    p->empreinte = empreinte(octets);
    indexer(*p);
    cache().fichiers.insert(chemin, p);
    return true;
}

bool contientSaut(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

QString sansSauts(const QString& valeur) {
    if (!contientSaut(valeur)) return valeur;
    QString v = valeur;
    v.replace(QLatin1String("\r\n"), Chr(160));
    v.replace(u'\r', ChrC(160));
    v.replace(u'\n', ChrC(160));
    return v;
}

}  // namespace

QStringList decouperLignes(const QString& texte) {
    QStringList lignes;
    const QChar* d = texte.constData();
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == u'\r' || d[i] == u'\n') {
            lignes.append(QString(d + debut, i - debut));
            if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n') ++i;
            debut = i + 1;
        }
    }
    if (debut < n) lignes.append(QString(d + debut, n - debut));
    return lignes;
}

bool lectureSeule(const QString& chemin) {
    const QFileInfo fi(chemin);
    if (!fi.exists()) return false;
    return !(fi.permissions() & QFileDevice::WriteOwner);
}

QString lire(const QString& chemin, const QString& section, const QString& cle) {
    if (section.isEmpty() || cle.isEmpty()) return QString();
    const auto p = charger(chemin);
    if (!p) return QString();
    const int k = ligneDeCle(trouverSection(*p, section), cle);
    return k < 0 ? QString() : valeurDeLigne(p->lignes[k]);
}

bool existe(const QString& chemin, const QString& section, const QString& cle) {
    if (section.isEmpty() || cle.isEmpty()) return false;
    const auto p = charger(chemin);
    if (!p) return false;
    return ligneDeCle(trouverSection(*p, section), cle) >= 0;
}

bool ecrire(const QString& chemin, const QString& section, const QString& cle, const QString& valeur) {
    const QString sec = section.trimmed();
    const QString k = cle.trimmed();
    if (chemin.isEmpty() || sec.isEmpty() || k.isEmpty() || sec.contains(u']') || contientSaut(section) ||
        k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || contientSaut(cle))
        return false;
    const QString v = sansSauts(valeur);
    const QString ligneCle = k + u'=' + v;

    QStringList lignes;
    // A Lot may hold lines of a file that is not on disk yet: the cache is asked first.
    const auto p = charger(chemin);
    if (!p && QFileInfo::exists(chemin)) return false;  // exists but unreadable: never overwrite it blindly
    if (p) {
        const Section* s = trouverSection(*p, sec);
        if (s) {
            const int kl = ligneDeCle(s, k);
            if (kl >= 0) {
                // Keep the key's own spelling in the file; an unchanged line is not rewritten.
                const QString& ancienne = p->lignes.at(kl);
                QString nouvelle = ancienne.left(ancienne.indexOf(u'=')).trimmed() + u'=' + v;
                if (nouvelle == ancienne) return true;
                if (lots().contains(chemin)) {
                    // Inside a Lot a changed value is changed in the parsed copy itself: no
                    // line moves, so its indexes stay true, and many writes cost one each.
                    p->lignes[kl] = std::move(nouvelle);
                    lots()[chemin] = true;
                    return true;
                }
                lignes = p->lignes;
                lignes[kl] = nouvelle;
            } else {
                // After the last non-blank line of the section.
                lignes = p->lignes;
                int pos = s->fin;
                while (pos - 1 > s->entete && lignes[pos - 1].trimmed().isEmpty()) --pos;
                lignes.insert(pos, ligneCle);
            }
            return ecrireLignes(chemin, lignes);
        }
        lignes = p->lignes;
    }
    lignes.append(u'[' + sec + u']');
    lignes.append(ligneCle);
    return ecrireLignes(chemin, lignes);
}

bool supprimerCle(const QString& chemin, const QString& section, const QString& cle) {
    if (section.isEmpty() || cle.isEmpty()) return true;
    const auto p = charger(chemin);
    if (!p) return !QFileInfo::exists(chemin);
    const int k = ligneDeCle(trouverSection(*p, section), cle);
    if (k < 0) return true;
    QStringList lignes = p->lignes;
    lignes.removeAt(k);
    return ecrireLignes(chemin, lignes);
}

bool supprimerSection(const QString& chemin, const QString& section, Portee portee, bool* trouvee) {
    if (trouvee) *trouvee = false;
    const QString nom = plier(section);
    if (nom.isEmpty()) return true;
    const auto p = charger(chemin);
    if (!p) return !QFileInfo::exists(chemin);
    QStringList lignes;
    lignes.reserve(p->lignes.size());
    bool dedans = false, trouve = false;
    for (const QString& l : p->lignes) {
        const QString entete = nomEntete(l);
        if (!entete.isNull()) {
            dedans = entete.toCaseFolded() == nom && !(trouve && portee == Portee::Premiere);
            trouve = trouve || dedans;
        }
        if (!dedans) lignes.append(l);
    }
    if (!trouve) return true;
    if (trouvee) *trouvee = true;
    const bool ok = ecrireLignes(chemin, lignes);
    if (!ok && trouvee) *trouvee = false;
    return ok;
}

QString nomSection(const QString& ligne) { return nomEntete(ligne); }

QStringList sections(const QString& chemin) {
    QStringList noms;
    const auto p = charger(chemin);
    if (!p) return noms;
    for (const QString& l : p->lignes) {
        const QString nom = nomEntete(l);
        if (!nom.isNull()) noms.append(nom);
    }
    return noms;
}

std::vector<std::pair<QString, QString>> entrees(const QString& chemin, const QString& section) {
    std::vector<std::pair<QString, QString>> res;
    const auto p = charger(chemin);
    if (!p) return res;
    const auto s = p->sections.constFind(plier(section));
    if (s == p->sections.constEnd()) return res;
    for (int i = s->entete + 1; i < s->fin; ++i) {
        const QString& l = p->lignes[i];
        if (estCommentaire(l)) continue;
        const qsizetype eg = l.indexOf(u'=');
        if (eg < 0) continue;
        res.emplace_back(l.left(eg).trimmed(), sansBlancs(l.mid(eg + 1)));
    }
    return res;
}

bool reecrire(const QString& chemin, const QStringList& lignes) { return ecrireLignes(chemin, lignes); }

quint64 ecrituresDisque() { return g_ecritures; }

void viderCache() { cache().fichiers.clear(); }

Lot::Lot(const QString& chemin) : chemin_(chemin) {
    if (lots().contains(chemin_)) return;
    lots().insert(chemin_, false);
    actif_ = true;
}

Lot::~Lot() {
    if (!actif_) return;
    if (lots().take(chemin_)) cache().fichiers.remove(chemin_);
}

bool Lot::valider() {
    if (!actif_) return true;
    actif_ = false;
    if (!lots().take(chemin_)) return true;
    const auto p = cache().fichiers.value(chemin_);
    if (p && ecrireLignes(chemin_, p->lignes)) return true;
    // The changes are lost: the next read sees the file as it is on disk.
    cache().fichiers.remove(chemin_);
    return false;
}

}  // namespace IniFile
