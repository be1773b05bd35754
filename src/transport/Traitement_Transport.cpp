#include "transport/Traitement_Transport.h"

#include "document/Outils_Grille.h"
#include "document/Outils_Texte.h"
#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "platform/Parallele.h"
#include "platform/ReserveTextes.h"

#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <numeric>

namespace {

// (Val passes over the blanks of both ends itself: the number of the trimmed text, read
// without a copy or a share of it.)
double numeroONU(VueLigneTransport l) { return Val(l[0]); }

bool contientCode(const QStringList& codes, const QString& code, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    for (const QString& c : codes)
        if (c.compare(code, cs) == 0) return true;
    return false;
}

// The first place where the codes of the old code stand together, in their order, among the
// codes of a cell (whole codes): the index of the first of them, or -1. A code of several words
// ("5 L") is found only as those words side by side.
qsizetype placeCode(const QStringList& codes, const QStringList& ancien, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    const qsizetype m = ancien.size();
    if (m == 0) return -1;
    for (qsizetype i = 0; i + m <= codes.size(); ++i)
        if (std::equal(ancien.cbegin(), ancien.cend(), codes.cbegin() + i,
                       [cs](const QString& a, const QString& b) { return a.compare(b, cs) == 0; }))
            return i;
    return -1;
}

}  // namespace

int Chiffre_Groupe(const QString& cellule) {
    // "I", "II" or "III": as many "I" as the group's number (read for every row of a sort).
    const qsizetype n = cellule.size();
    if (n == 0) return 0;
    if (n <= 3 && std::all_of(cellule.cbegin(), cellule.cend(), [](QChar c) { return c == u'I'; })) return int(n);
    return 4;
}

QString Cle_Tri_Transport(ModeTransport mode, int k, VueLigneTransport l) {
    // Each key is put together in one allocation: a sort makes one per row.
    if (k <= 0) return l[0] % u',' % QChar(char16_t(u'0' + Chiffre_Groupe(l[4])));  // a digit from 0 to 4
    const QString& texte = l[size_t(k)];
    if (mode == ModeTransport::Air) return texte % l[0] % (l[4].isEmpty() ? l[2] : l[4]);
    return texte % Cle_Hex6(qint32(std::clamp<long long>(CLng(numeroONU(l)), INT32_MIN, INT32_MAX)));
}

std::vector<int> Ordre_Tri_Transport(ModeTransport mode, int k, int n,
                                     const std::function<VueLigneTransport(int)>& ligne) {
    // The texts compared in their sort form, seen in place in the row when that is the text
    // itself (the rows stay as they are while the order is made).
    // (Views only: the keys of a long table are small and nothing to free, the sort reading
    // them in any order.)
    struct Cle {
        QStringView texte;
        QStringView classe;
        double un = 0;
        int groupe = 0;
    };
    std::vector<Cle> cles(size_t(std::max(n, 0)));
    // The sort forms that differ from their texts (few), which the keys' views show: a form
    // keeps its characters where they are when its string moves.
    std::mutex gardees;
    std::vector<QString> formes;
    // The keys of a long table made in parts side by side (`ligne` only reads).
    En_Parallele_Tranches(n, 4096, [&](qsizetype de, qsizetype a) {
        std::vector<QString> siennes;
        const auto forme = [&](const QString& t) -> QStringView {
            QString autre;
            if (!Forme_Tri_Texte_Autre(t, autre)) return t;
            siennes.push_back(std::move(autre));
            return siennes.back();
        };
        for (qsizetype i = de; i < a; ++i) {
            const VueLigneTransport l = ligne(int(i));
            Cle& c = cles[size_t(i)];
            if (k > 0 && k < kChampsTransport) c.texte = forme(l[size_t(k)]);
            c.un = numeroONU(l);
            c.groupe = Chiffre_Groupe(l[4]);
            if (mode == ModeTransport::Air && k > 0) c.classe = forme(l[2]);
        }
        const std::lock_guard verrou(gardees);
        std::move(siennes.begin(), siennes.end(), std::back_inserter(formes));
    });
    std::vector<int> ordre(cles.size());
    for (int i = 0; i < n; ++i) ordre[size_t(i)] = i;
    const auto avant = [&](int a, int b) {
        const Cle& x = cles[size_t(a)];
        const Cle& y = cles[size_t(b)];
        // (Two empty texts, every text of a sort on the UN number, are equal without a call.)
        if (!x.texte.isEmpty() || !y.texte.isEmpty())
            if (const int c = x.texte.compare(y.texte); c != 0) return c < 0;
        if (x.un != y.un) return x.un < y.un;
        if (x.groupe != y.groupe) return x.groupe < y.groupe;
        return (!x.classe.isEmpty() || !y.classe.isEmpty()) && x.classe.compare(y.classe) < 0;
    };
    // Rows already in order (a sort after a change that moved nothing) keep their order: the
    // stable sort would give the same, at the cost of n log n comparisons.
    bool enOrdre = true;
    for (int i = 1; enOrdre && i < n; ++i) enOrdre = !avant(i, i - 1);
    if (!enOrdre) Trier_Stable_En_Parallele(ordre, avant);
    return ordre;
}

bool Tri_Lit_Colonne(ModeTransport mode, int k, int colonne) {
    // The UN number and the packing group always count; then the column sorted on, and for
    // air the class (the last tie-break, and the key's end for an entry without group).
    if (colonne == 0 || colonne == 4) return true;
    if (k <= 0) return false;
    return colonne == k || (mode == ModeTransport::Air && colonne == 2);
}

QStringList Codes_Transport(const QString& texte) {
    QStringList codes;
    for (const QString& morceau : Split_Compact(texte, u' ')) {
        const QString c = Trim(morceau);
        if (!c.isEmpty()) codes << c;
    }
    return codes;
}

QString Ajouter_Code(const QString& cellule, const QString& code) {
    QStringList codes = Codes_Transport(cellule);
    const QStringList c = Codes_Transport(code);
    if (!c.isEmpty() && placeCode(codes, c, Qt::CaseInsensitive) < 0) codes << c.join(u' ');
    return Tri_Liste_Numerique(codes).join(u' ');
}

bool Contient_Code(const QString& cellule, const QString& ancien) {
    return placeCode(Codes_Transport(cellule), Codes_Transport(ancien)) >= 0;
}

QString Remplacer_Code(const QString& cellule, const QString& ancien, const QString& nouveau) {
    const QStringList n = Codes_Transport(nouveau);
    const QStringList a = Codes_Transport(ancien);
    if (a.isEmpty()) return n.join(u' ');
    QStringList codes = Codes_Transport(cellule);
    const qsizetype i = placeCode(codes, a);
    if (i < 0) return cellule;
    codes.remove(i, a.size());
    for (qsizetype k = 0; k < n.size(); ++k) codes.insert(i + k, n[k]);
    return codes.join(u' ');
}

QString Supprimer_Code(const QString& cellule, const QString& ancien) {
    if (Trim(ancien).isEmpty()) return cellule;
    return Remplacer_Code(cellule, ancien, QString());
}

namespace {

// The filters of a replace with their texts read once: a replace passes every row through them.
class Filtres {
public:
    explicit Filtres(const ParametresRemplacement& p)
        : p_(p),
          avecInclus_(!Trim(p.inclus).isEmpty()),
          avecExclus_(!Trim(p.exclus).isEmpty()),
          avecCondition_(!Trim(p.condition).isEmpty()),
          inclus_(avecInclus_ ? Codes_Transport(p.inclus) : QStringList()),
          exclus_(avecExclus_ ? Codes_Transport(p.exclus) : QStringList()),
          condition_(avecCondition_ ? Codes_Transport(p.condition) : QStringList()),
          classe_(Trim(p.classe)) {}

    bool passe(VueLigneTransport l) const {
        if (avecInclus_ || avecExclus_) {
            const QString un = Trim(l[0]);
            if (avecInclus_ && !contientCode(inclus_, un)) return false;
            if (avecExclus_ && contientCode(exclus_, un)) return false;
        }
        if (p_.filtreClasse && Trim(l[2]) != classe_) return false;
        if (p_.filtreGroupe) {
            const QString g = Trim(l[4]);
            if (g == QLatin1String("I") && !p_.groupes[0]) return false;
            if (g == QLatin1String("II") && !p_.groupes[1]) return false;
            if (g == QLatin1String("III") && !p_.groupes[2]) return false;
        }
        if (avecCondition_) {
            const int c = std::clamp(p_.colonneCondition, 0, kChampsTransport - 1);
            const QStringList cellule = Codes_Transport(Trim(l[size_t(c)]));
            if (cellule.isEmpty()) return false;
            if (std::none_of(condition_.begin(), condition_.end(),
                             [&](const QString& code) { return contientCode(cellule, code); }))
                return false;
        }
        return true;
    }

private:
    const ParametresRemplacement& p_;
    bool avecInclus_, avecExclus_, avecCondition_;
    QStringList inclus_, exclus_, condition_;
    QString classe_;
};

}  // namespace

bool Passe_Filtres(const ParametresRemplacement& p, VueLigneTransport l) { return Filtres(p).passe(l); }

QString Cellule_Remplacee(const ParametresRemplacement& p, const QString& cellule) {
    const QString t = Trim(cellule);
    switch (p.action) {
    case ActionRemplacement::Ajouter: return Ajouter_Code(t, p.nouveauCode);
    case ActionRemplacement::Remplacer: return Remplacer_Code(t, p.ancienCode, p.nouveauCode);
    case ActionRemplacement::Supprimer: return Supprimer_Code(t, p.ancienCode);
    case ActionRemplacement::Aucune: break;
    }
    return t;
}

bool Remplacement_Change_Entree(const ParametresRemplacement& p, VueLigneTransport ligne) {
    if (p.colonne < 1 || p.colonne >= kChampsTransport || !Passe_Filtres(p, ligne)) return false;
    const QString& cellule = ligne[size_t(p.colonne)];
    return Cellule_Remplacee(p, cellule) != cellule;
}

ResultatRemplacement Remplacer_Transport(ModeTransport mode, const QString& chemin, int n,
                                         const std::function<VueLigneTransport(int)>& ligne,
                                         const ParametresRemplacement& p, const std::function<void(int)>& avancement,
                                         const std::function<bool(int, int)>& abimee, std::span<const int> ordreDeLecture,
                                         const std::function<PlaceNomTransport(int, const QString&)>& placeDonnee,
                                         const std::function<QString(int)>& nomLu) {
    ResultatRemplacement res;
    const auto& d = Description_Table(mode);
    const int t = p.colonne;
    if (t < 1 || t >= kChampsTransport) {
        res.ecrit = true;
        return res;
    }
    const bool colonneNom = std::find(d.colonnesNom.begin(), d.colonnesNom.end(), t) != d.colonnesNom.end();
    // Names borne in the table, folded, with how many entries bear each.
    QHash<QString, int> noms;
    if (colonneNom || !placeDonnee)
        for (int i = 0; i < n; ++i) ++noms[Nom_Section_Transport(mode, ligne(i)).toCaseFolded()];
    // Without the caller's places, the rows are in file order: each row's place among the
    // rows of its name.
    std::vector<PlaceNomTransport> places;
    if (!placeDonnee) {
        places.resize(size_t(std::max(n, 0)));
        QHash<QString, int> vus;
        for (int i = 0; i < n; ++i) {
            const QString plie = Nom_Section_Transport(mode, ligne(i)).toCaseFolded();
            places[size_t(i)] = {vus[plie]++, noms.value(plie)};
        }
        if (!colonneNom) noms.clear();
    }
    const auto place = [&](int i, const QString& nom) {
        return placeDonnee ? placeDonnee(i, nom) : places[size_t(i)];
    };

    // Nothing of the grid changes unless the file was written.
    const auto echec = [&res] {
        res.lignes.clear();
        res.ecrit = false;
        return res;
    };
    // A column of codes holds few distinct cells (the same provisions recur over the table):
    // each is changed once, and the entries that share it take the same result.
    // With it, whether the cell holds the old code (replace and delete).
    const bool chercheAncien = (p.action == ActionRemplacement::Remplacer || p.action == ActionRemplacement::Supprimer) &&
                               !Trim(p.ancienCode).isEmpty();
    struct Remplacee {
        QString texte;
        bool trouve = false;
    };
    QHash<QString, Remplacee> remplacees;
    auto remplaceeDans = [&](QHash<QString, Remplacee>& cache, const QString& cellule) -> const Remplacee& {
        auto it = cache.constFind(cellule);
        if (it == cache.constEnd())
            it = cache.insert(cellule, {Cellule_Remplacee(p, cellule), chercheAncien && Contient_Code(cellule, p.ancienCode)});
        return it.value();
    };
    auto remplacee = [&](const QString& cellule) -> const Remplacee& { return remplaceeDans(remplacees, cellule); };
    // An entry named in the lists as its header holds its name.
    const auto nomDit = [&](int i, const QString& nom) {
        if (!nomLu) return nom;
        const QString lu = nomLu(i);
        return lu.isEmpty() ? nom : lu;
    };
    const Filtres filtres(p);
    EcritureTransport fichier(chemin, mode);
    if (!fichier.lue()) return echec();
    // A name read more than once whose entries the file no longer holds as many: which entry
    // is the row's cannot be told, and none of them is written.
    QHash<QString, bool> nombresSurs;
    const auto placeSure = [&](const QString& nom, const PlaceNomTransport& pl) {
        if (pl.nombre <= 1 && pl.rang == 0) return true;
        if (pl.rang < 0) return false;
        const QString plie = nom.toCaseFolded();
        auto it = nombresSurs.constFind(plie);
        if (it == nombresSurs.constEnd()) it = nombresSurs.insert(plie, fichier.nombre(nom) == pl.nombre);
        return it.value();
    };
    if (!colonneNom) {
        // One key of each entry: the rows are looked at side by side (filters, name, the new
        // text of the target cell, each distinct cell changed once per run of rows), and the
        // entries written in the rows' order.
        struct Vue {
            Remplacee remplacee;
            bool lue = false;      // passed the filters: its cell looked at
            bool ecrite = false;
            bool change = false;   // the cell's text changes
            QString gardee;        // the name of an entry kept as the file holds it
            QString nom;           // the name of an entry written
            PlaceNomTransport place;
            QString douteux;       // the name of an entry whose place cannot be told
        };
        std::vector<Vue> vues(size_t(std::max(n, 0)));
        const QStringView cle = d.cles[size_t(t - 1)];
        if (avancement) avancement(0);
        std::vector<int> ordre;
        if (qsizetype(ordreDeLecture.size()) == qsizetype(n)) {
            ordre.assign(ordreDeLecture.begin(), ordreDeLecture.end());
        } else {
            ordre.resize(size_t(std::max(n, 0)));
            std::iota(ordre.begin(), ordre.end(), 0);
        }
        // An entry the file does not hold under the row's name (the file changed since it was
        // read, or its header is not the name its values make) is named, never added.
        std::vector<qsizetype> absentes, changees;
        const bool ecrit = fichier.ecrire(ordre, [&](qsizetype de, qsizetype a, std::span<EcritureTransport::Ecriture> ecritures) {
            QHash<QString, Remplacee> cache;
            // The names of the run's entries kept side by side in one buffer (`ReserveTextes`):
            // made here, on the run's thread, they are not freed one by one on the calling thread
            // when the replace ends. A name is no longer than the cells it is made of and its two
            // "-": room enough.
            qsizetype placeNoms = 0;
            for (qsizetype j = de; j < a; ++j) {
                const VueLigneTransport l = ligne(ordre[size_t(j)]);
                placeNoms += 3 + (l.empty() ? 0 : l[0].size());
                for (const int c : d.colonnesNom)
                    if (c >= 0 && size_t(c) < l.size()) placeNoms += l[size_t(c)].size();
            }
            ReserveTextes noms(placeNoms);
            for (qsizetype j = de; j < a; ++j) {
                const qsizetype i = ordre[size_t(j)];
                const VueLigneTransport l = ligne(int(i));
                if (!filtres.passe(l)) continue;
                QString nom = noms.garder(Nom_Section_Transport(mode, l));
                if (nom.isEmpty()) continue;
                Vue& v = vues[size_t(i)];
                // A value damaged or cut at reading is not the file's: carrying it back would
                // write the empty or cut text over what the file holds (and what it held, the
                // replace cannot tell).
                if (abimee && abimee(int(i), t)) {
                    v.gardee = std::move(nom);
                    continue;
                }
                const QString& cellule = l[size_t(t)];
                v.remplacee = remplaceeDans(cache, cellule);
                v.lue = true;
                v.change = v.remplacee.texte != cellule;
                // A cell the replace leaves as it is needs no write.
                if (!v.change) continue;
                // A name made of a value damaged or cut at reading is not the entry's.
                if (abimee && std::any_of(d.colonnesNom.begin(), d.colonnesNom.end(), [&](int c) { return abimee(int(i), c); })) {
                    v.gardee = std::move(nom);
                    continue;
                }
                v.place = place(int(i), nom);
                // (The file's names are indexed before the rows are looked at: counting them
                // only reads.)
                if ((v.place.nombre > 1 || v.place.rang != 0) && (v.place.rang < 0 || fichier.nombre(nom) != v.place.nombre)) {
                    v.douteux = std::move(nom);
                    continue;
                }
                v.ecrite = true;
                v.nom = nom;
                ecritures[size_t(i)] = {std::move(nom), cle, v.remplacee.texte, v.place.rang, l};
            }
        }, &absentes, &changees);
        if (!ecrit) return echec();
        for (const qsizetype i : absentes) vues[size_t(i)].ecrite = false, res.introuvables << nomDit(int(i), vues[size_t(i)].nom);
        for (const qsizetype i : changees) vues[size_t(i)].ecrite = false, res.changees << nomDit(int(i), vues[size_t(i)].nom);
        for (int i = 0; i < n; ++i) {
            const Vue& v = vues[size_t(i)];
            if (!v.gardee.isEmpty()) res.gardees << nomDit(i, v.gardee);
            if (!v.douteux.isEmpty()) res.doubles << nomDit(i, v.douteux);
            if (v.lue && v.gardee.isEmpty() && v.remplacee.trouve) ++res.trouvees;
            if (v.ecrite) res.lignes.emplace_back(i, v.remplacee.texte);
        }
        if (avancement) avancement(n);
        res.change = fichier.change();
        if (!fichier.valider()) return echec();
        res.ecrit = true;
        return res;
    }
    for (int i = 0; i < n; ++i) {
        if (avancement && i % 200 == 0) avancement(i);
        const VueLigneTransport l = ligne(i);
        if (!filtres.passe(l)) continue;
        const QString ancienNom = Nom_Section_Transport(mode, l);
        if (ancienNom.isEmpty()) continue;
        // A value damaged or cut at reading is not the file's: carrying it back would write
        // the empty or cut text over what the file holds (and what it held, the replace
        // cannot tell).
        if (abimee && abimee(i, t)) {
            res.gardees << nomDit(i, ancienNom);
            continue;
        }
        // Only the target cell changes; an entry whose cell stays as it is needs no write.
        const Remplacee& r = remplacee(l[size_t(t)]);
        const QString cellule = r.texte;
        const bool change = cellule != l[size_t(t)];
        if (!change) {
            if (r.trouve) ++res.trouvees;
            continue;
        }
        // Filed anew, every value of the entry is written: none may be one damaged or cut.
        if (abimee && abimee(i, -1)) {
            res.gardees << nomDit(i, ancienNom);
            continue;
        }
        if (r.trouve) ++res.trouvees;
        const PlaceNomTransport pl = place(i, ancienNom);
        if (!placeSure(ancienNom, pl)) {
            res.doubles << nomDit(i, ancienNom);
            continue;
        }
        // An entry the file does not hold under the row's name is named, never added; one that
        // another program changed since the row was read is left as the file holds it.
        switch (fichier.tient(ancienNom, pl.rang, l)) {
        case EcritureTransport::Tenue::Absente: res.introuvables << nomDit(i, ancienNom); continue;
        case EcritureTransport::Tenue::Changee: res.changees << nomDit(i, ancienNom); continue;
        case EcritureTransport::Tenue::Tenue: break;
        }
        if (!colonneNom) {
            if (!fichier.ecrire(ancienNom, d.cles[size_t(t - 1)], cellule, pl.rang)) return echec();
            if (change) res.lignes.emplace_back(i, cellule);
            continue;
        }
        LigneTransport nouvelle(l.begin(), l.end());
        nouvelle[size_t(t)] = cellule;
        const QString nom = Nom_Section_Transport(mode, nouvelle);
        const QString ancienPlie = ancienNom.toCaseFolded(), plie = nom.toCaseFolded();
        int rang = pl.rang;
        if (plie != ancienPlie) {
            if (noms.value(plie) > 0) {
                res.ignorees << QStringLiteral("%1 → %2").arg(nomDit(i, ancienNom), nom);
                continue;
            }
            fichier.retirer(ancienNom, pl.rang);
            if (--noms[ancienPlie] <= 0) noms.remove(ancienPlie);
            ++noms[plie];
            rang = 0;
        }
        for (int c = 1; c < kChampsTransport; ++c)
            if (!fichier.ecrire(nom, d.cles[size_t(c - 1)], Trim(nouvelle[size_t(c)]), rang)) return echec();
        if (change) res.lignes.emplace_back(i, cellule);
    }
    if (avancement) avancement(n);
    res.change = fichier.change();
    if (!fichier.valider()) return echec();
    res.ecrit = true;
    return res;
}
