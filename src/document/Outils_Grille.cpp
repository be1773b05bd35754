#include "document/Outils_Grille.h"

#include "document/Outils_Texte.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/Parallele.h"
#include "platform/unites.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QListWidget>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Reordering of the data rows of each kind of grid: ordre[i] is the present data row that
// becomes data row i.
void reordonner(GrilleTable* g, const std::vector<int>& ordre) { g->Reordonner(ordre); }

void reordonner(Grille* g, const std::vector<int>& ordre) {
    const int f = g->FixedRows();
    const int cols = g->columnCount();
    std::vector<std::vector<QTableWidgetItem*>> lignes(ordre.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        for (int c = 0; c < cols; ++c) lignes[i].push_back(g->takeItem(f + int(i), c));
    for (size_t i = 0; i < ordre.size(); ++i)
        for (int c = 0; c < cols; ++c) g->setItem(f + int(i), c, lignes[size_t(ordre[i])][size_t(c)]);
}

// A cell's text: read in place in the model grid, copied from the item grid.
const QString& cellule(const GrilleTable* g, int r, int c) { return g->Ligne(r)[size_t(c)]; }
QString cellule(const Grille* g, int r, int c) { return g->TextMatrix(r, c); }

// Text before the first "-" (the whole text without one), and between the first and the
// second "-" ("" with fewer than two).
QString premierePartie(const QString& t) {
    const qsizetype i = t.indexOf(u'-');
    return i < 0 ? t : t.left(i);
}

QString deuxiemePartie(const QString& t) {
    const qsizetype i = t.indexOf(u'-');
    if (i < 0) return QString();
    const qsizetype j = t.indexOf(u'-', i + 1);
    return j < 0 ? QString() : t.mid(i + 1, j - i - 1);
}

// Ranks of the rows after a stable numeric sort of their texts: 0 for the first, growing by
// one at every text that differs from the one before.
std::vector<int> rangs(const std::vector<QString>& textes) {
    std::vector<int> ordre(textes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::vector<double> valeurs(textes.size());
    for (size_t i = 0; i < textes.size(); ++i) valeurs[i] = Val(textes[i]);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return valeurs[size_t(a)] < valeurs[size_t(b)]; });
    std::vector<int> rang(textes.size(), 0);
    int r = -1;
    for (size_t i = 0; i < ordre.size(); ++i) {
        if (i == 0 || textes[size_t(ordre[i])] != textes[size_t(ordre[i - 1])]) ++r;
        rang[size_t(ordre[i])] = r;
    }
    return rang;
}

template <typename G>
void trier(G* g, int colonne, int ordre) {
    if (colonne < 0 || colonne >= g->Cols() || g->Cols() < 3) return;
    const int f = g->FixedRows();
    const int n = g->Rows() - f;
    if (n <= 0) return;
    const int cle = g->Cols() - 2, travail = g->Cols() - 1;
    g->setRedraw(false);
    // What the key text of a row orders by, kept as parts: the ranks of a number's two parts
    // (or the row's place, for a text column) and the sort form of the text that follows them.
    struct Cle {
        int rang1 = 0, rang2 = 0;
        QString forme;
    };
    std::vector<Cle> cles(static_cast<size_t>(n));
    const bool numero = colonne >= 1 && colonne <= 3;
    if (numero) {
        // A number column: the value of the first part, then of the second part, then the name.
        std::vector<QString> parties(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) parties[size_t(i)] = premierePartie(cellule(g, f + i, colonne));
        const std::vector<int> r1 = rangs(parties);
        for (int i = 0; i < n; ++i) parties[size_t(i)] = deuxiemePartie(cellule(g, f + i, colonne));
        const std::vector<int> r2 = rangs(parties);
        for (int i = 0; i < n; ++i) {
            Cle& k = cles[size_t(i)];
            k.rang1 = r1[size_t(i)];
            k.rang2 = r2[size_t(i)];
            k.forme = Forme_Tri_Texte(cellule(g, f + i, 0));
            g->setTextMatrix(f + i, travail, parties[size_t(i)]);
            g->setTextMatrix(f + i, cle, Cle_Hex6(k.rang1) + Cle_Hex6(k.rang2) + cellule(g, f + i, 0));
        }
    } else {
        // Any other column: its text, then the row's place (equal texts keep their order).
        for (int i = 0; i < n; ++i) {
            Cle& k = cles[size_t(i)];
            k.rang1 = i;
            k.forme = Forme_Tri_Texte(cellule(g, f + i, colonne));
            g->setTextMatrix(f + i, travail, QString());
            g->setTextMatrix(f + i, cle, cellule(g, f + i, colonne) + Cle_Hex6(i + 1) + cellule(g, f + i, 0));
        }
    }
    std::vector<int> ordreLignes(static_cast<size_t>(n));
    std::iota(ordreLignes.begin(), ordreLignes.end(), 0);
    const bool descendant = ordre != 0;
    std::stable_sort(ordreLignes.begin(), ordreLignes.end(), [&](int a, int b) {
        const Cle& x = cles[size_t(a)];
        const Cle& y = cles[size_t(b)];
        int k = 0;
        if (numero) {
            k = x.rang1 != y.rang1 ? (x.rang1 < y.rang1 ? -1 : 1) : x.rang2 != y.rang2 ? (x.rang2 < y.rang2 ? -1 : 1) : x.forme.compare(y.forme);
        } else {
            k = x.forme.compare(y.forme);
            if (k == 0) k = x.rang1 < y.rang1 ? -1 : x.rang1 > y.rang1 ? 1 : 0;
        }
        return descendant ? k > 0 : k < 0;
    });
    reordonner(g, ordreLignes);
    g->setCol(cle);
    g->setRedraw(true);
}

// A cell's text without a copy where the grid keeps its texts itself.
const QString& texteCellule(const GrilleTable* g, int r, int c) {
    static const QString vide;
    const std::span<const QString> ligne = g->Ligne(r);
    return c >= 0 && size_t(c) < ligne.size() ? ligne[size_t(c)] : vide;
}
QString texteCellule(const Grille* g, int r, int c) { return g->TextMatrix(r, c); }

// The width of a text told from its characters' own advances and the kerning of each pair
// of neighbours, each measured once for the whole grid: what shaping gives for the plain
// texts of a table, without shaping every text. A text holding a character whose width
// depends on more than its neighbour (a tab, a line break, half of a surrogate pair, a
// character of the scripts past the first table) gets no estimate and is always measured.
class EstimationLargeur {
public:
    explicit EstimationLargeur(const QFont& police) : fm_(police) {
        avances_.fill(-1);
        crenagesAscii_.fill(std::numeric_limits<float>::quiet_NaN());
    }
    static constexpr double kInconnue = std::numeric_limits<double>::infinity();
    static constexpr double kAMesurer = std::numeric_limits<double>::quiet_NaN();
    // The estimate of an ASCII text whose advances and pairs are all measured already, by a
    // loop that calls nothing and changes nothing (several threads may run it side by side);
    // NaN for any other text.
    double connue(QStringView t) const {
        const char16_t* p = t.utf16();
        const qsizetype n = t.size();
        double somme = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = p[i];
            if (u < 0x20 || u >= 0x7F || avances_[u] < 0) return kAMesurer;
            somme += avances_[u];
            if (i > 0) {
                const float k = crenagesAscii_[size_t(p[i - 1]) << 7 | u];
                if (std::isnan(k)) return kAMesurer;
                somme += double(k);
            }
        }
        return somme;
    }
    double de(QStringView t) {
        if (const double e = connue(t); !std::isnan(e)) return e;
        // An ASCII text (most of a table's) in two passes: its advances and pairs measured
        // where they are not yet, then summed by a loop that calls nothing, so that the sum
        // stays in a register (the same additions in the same order: the same estimate).
        const char16_t* p = t.utf16();
        const qsizetype n = t.size();
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i) {
            const char16_t u = p[i];
            ascii = u >= 0x20 && u < 0x7F;
            if (ascii) {
                if (avances_[u] < 0) avance(u);
                if (i > 0 && std::isnan(crenagesAscii_[size_t(p[i - 1]) << 7 | u])) crenage(p[i - 1], u);
            }
        }
        if (!ascii) return deLettreALettre(t);
        double somme = 0;
        for (qsizetype i = 0; i < n; ++i) {
            somme += avances_[p[i]];
            if (i > 0) somme += double(crenagesAscii_[size_t(p[i - 1]) << 7 | p[i]]);
        }
        return somme;
    }

private:
    double deLettreALettre(QStringView t) {
        double somme = 0;
        char16_t avant = 0;
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || u >= avances_.size() || (u >= 0x7F && u < 0xA0)) return kInconnue;
            somme += avance(u);
            if (avant) somme += crenage(avant, u);
            avant = u;
        }
        return somme;
    }
    double avance(char16_t u) {
        double& a = avances_[u];
        if (a < 0) a = fm_.horizontalAdvance(QChar(u));
        return a;
    }
    double crenage(char16_t a, char16_t b) {
        if (a < 0x80 && b < 0x80) {
            float& k = crenagesAscii_[size_t(a) << 7 | b];
            if (std::isnan(k)) k = float(mesurerCrenage(a, b));
            return k;
        }
        const quint32 cle = quint32(a) << 16 | b;
        auto it = crenages_.constFind(cle);
        if (it == crenages_.constEnd()) it = crenages_.insert(cle, mesurerCrenage(a, b));
        return *it;
    }
    double mesurerCrenage(char16_t a, char16_t b) {
        const QChar paire[2] = {QChar(a), QChar(b)};
        return fm_.horizontalAdvance(QString(paire, 2)) - avance(a) - avance(b);
    }

    const QFontMetricsF fm_;
    std::array<double, 0x0530> avances_;  // Latin, Greek and Cyrillic: the texts of the tables
    std::array<float, 128 * 128> crenagesAscii_;  // pairs of ASCII characters, the most of a table
    QHash<quint32, double> crenages_;
};

// The estimates of the texts of a grid, by where their characters are: equal texts of a table
// are mostly one shared string (TextesPartages), whose estimate is made once. The cache is
// keyed by the characters' address and the length, which name the same text as long as the
// grid is not changed, which it is not while the columns are fitted.
class EstimationsPartagees {
public:
    explicit EstimationsPartagees(EstimationLargeur& e) : estimation_(e) {}
    double de(const QString& t) { return cachee<true>(t); }
    // Without measuring anything (NaN where a measure is missing): for a thread of its own.
    double connue(const QString& t) { return cachee<false>(t); }

private:
    template <bool mesurer>
    double cachee(const QString& t) {
        if (t.isEmpty()) return 0;
        Case& k = cases_[(quintptr(t.constData()) >> 4 ^ quintptr(t.size())) % cases_.size()];
        if (k.donnees != t.constData() || k.taille != t.size()) {
            k.donnees = t.constData();
            k.taille = t.size();
            k.estimee = mesurer ? estimation_.de(t) : estimation_.connue(t);
        }
        return k.estimee;
    }
    struct Case {
        const QChar* donnees = nullptr;
        qsizetype taille = -1;
        double estimee = 0;
    };
    EstimationLargeur& estimation_;
    std::array<Case, 256> cases_{};
};

// The estimates of the cells of columns premiere .. premiere + m - 1 of every row, in the order
// `ordre` gives the rows (a permutation of 0 .. lignes - 1), column after column:
// valeurs[k * lignes + i] for the cell (ordre[i], premiere + k).
struct Estimations {
    std::vector<double> valeurs;
    std::vector<int> ordre;
};

// The item grid: the rows in their order, each text copied out of its item and estimated
// straight (a copy's address may be given again to another text).
Estimations estimerCellules(const Grille* g, int premiere, int m, int lignes, EstimationLargeur& estimation) {
    Estimations est;
    est.valeurs.resize(size_t(m) * size_t(lignes));
    est.ordre.resize(size_t(lignes));
    std::iota(est.ordre.begin(), est.ordre.end(), 0);
    for (int r = 0; r < lignes; ++r)
        for (int k = 0; k < m; ++k) {
            const QString t = texteCellule(g, r, premiere + k);
            est.valeurs[size_t(k) * size_t(lignes) + size_t(r)] = t.isEmpty() ? 0 : estimation.de(t);
        }
    return est;
}

// The model grid keeps its texts itself, in place while the columns are fitted: its rows are
// read in the order their texts lie in memory (after a sort, row order would jump about the
// table at every row), and an equal text shared by many cells (TextesPartages) is estimated
// once, through a cache keyed by its characters' address and length. A long table is
// estimated in parts side by side: the first rows here, which measure the advances and pairs
// of most of the table's characters, then the other rows on threads that measure nothing and
// leave the cells they cannot estimate so (NaN), then those cells here. Every estimate is the
// one made alone.
Estimations estimerCellules(const GrilleTable* g, int premiere, int m, int lignes, EstimationLargeur& estimation) {
    Estimations est;
    est.ordre = g->LignesEnPlace();
    est.valeurs.resize(size_t(m) * size_t(lignes));
    const auto estimerLignes = [&](int de, int a, EstimationsPartagees& partagees, bool mesurer) {
        for (int i = de; i < a; ++i) {
            const std::span<const QString> ligne = g->Ligne(est.ordre[size_t(i)]);
            for (int k = 0; k < m; ++k) {
                const size_t c = size_t(premiere + k);
                double& e = est.valeurs[size_t(k) * size_t(lignes) + size_t(i)];
                if (c >= ligne.size()) e = 0;
                else e = mesurer ? partagees.de(ligne[c]) : partagees.connue(ligne[c]);
            }
        }
    };
    EstimationsPartagees ici(estimation);
    constexpr int kPremieres = 512;
    const int premieres = std::min(lignes, kPremieres);
    estimerLignes(0, premieres, ici, true);
    const int reste = lignes - premieres;
    const qsizetype partieMin = 16 * 1024 / m + 1;   // rows: some 16,000 cells a part
    if (Nombre_Parties(reste, partieMin) <= 1) {
        estimerLignes(premieres, lignes, ici, true);
        return est;
    }
    // Each part notes the cells it left so, as they come (few, mostly none): they are
    // estimated here afterwards, column after column, without a pass over every cell.
    std::mutex notees;
    std::vector<size_t> inconnues;
    En_Parallele_Tranches(reste, partieMin, [&](qsizetype de, qsizetype a) {
        EstimationsPartagees partagees(estimation);
        estimerLignes(premieres + int(de), premieres + int(a), partagees, false);
        std::vector<size_t> siennes;
        for (int k = 0; k < m; ++k)
            for (int i = premieres + int(de); i < premieres + int(a); ++i)
                if (const size_t c = size_t(k) * size_t(lignes) + size_t(i); std::isnan(est.valeurs[c])) siennes.push_back(c);
        const std::lock_guard verrou(notees);
        inconnues.insert(inconnues.end(), siennes.begin(), siennes.end());
    });
    std::sort(inconnues.begin(), inconnues.end());
    for (const size_t c : inconnues)
        est.valeurs[c] = ici.de(g->Ligne(est.ordre[c % size_t(lignes)])[size_t(premiere) + c / size_t(lignes)]);
    return est;
}

template <typename G>
void ajuster(G* g, int premiere, int derniere) {
    const QFontMetricsF fm(g->font());
    premiere = std::max(0, premiere);
    derniere = std::min(derniere, g->Cols() - 1);
    if (derniere < premiere) return;
    // The texts are measured widest first by their estimated width, each distinct text once,
    // until none left can be wider than the widest measured, give or take a quarter of a pixel
    // (the fitted width carries a margin of ten): a table of 20,000 rows is fitted by
    // measuring a handful of its cells.
    EstimationLargeur estimation(g->font());
    const int lignes = std::max(0, g->Rows());
    const int m = derniere - premiere + 1;
    // Every cell estimated in one pass over the rows: each row's texts are read together,
    // once, rather than every row again for each column.
    const Estimations estimees = estimerCellules(g, premiere, m, lignes, estimation);
    const std::vector<int>& ordre = estimees.ordre;
    // The columns' estimates looked over side by side (they only read); the texts measured
    // here, on the grid's thread.
    const auto colonnesEnParallele = [&](const std::function<void(int)>& faire) {
        const qsizetype partieMin = std::max<qsizetype>(1, 16 * 1024 / std::max(lignes, 1));   // some 16,000 cells a part
        En_Parallele_Tranches(m, partieMin, [&](qsizetype de, qsizetype a) {
            for (qsizetype k = de; k < a; ++k) faire(int(k));
        });
    };
    // The widest estimate of each column, the first row that has it.
    std::vector<int> plusLongues(size_t(m), -1);
    colonnesEnParallele([&](int k) {
        const double* e = estimees.valeurs.data() + size_t(k) * size_t(lignes);
        int plusLongue = -1;
        double plusGrande = 0;
        for (int i = 0; i < lignes; ++i) {
            const double x = e[i];
            const int r = ordre[size_t(i)];
            if (x > 0 && (plusLongue < 0 || x > plusGrande || (x == plusGrande && r < plusLongue))) {
                plusLongue = r;
                plusGrande = x;
            }
        }
        plusLongues[size_t(k)] = plusLongue;
    });
    std::vector<double> largeurs(size_t(m), 0);
    for (int k = 0; k < m; ++k)
        if (plusLongues[size_t(k)] >= 0) largeurs[size_t(k)] = fm.horizontalAdvance(texteCellule(g, plusLongues[size_t(k)], premiere + k));
    // The few texts whose estimate passes the widest measured, widest first (those of equal
    // estimates in row order, as they are taken in).
    std::vector<std::vector<std::pair<double, int>>> candidatsColonnes(static_cast<size_t>(m));
    colonnesEnParallele([&](int k) {
        const double* e = estimees.valeurs.data() + size_t(k) * size_t(lignes);
        std::vector<std::pair<double, int>>& candidats = candidatsColonnes[size_t(k)];
        for (int i = 0; i < lignes; ++i)
            if (ordre[size_t(i)] != plusLongues[size_t(k)] && e[i] > largeurs[size_t(k)] + 0.25) candidats.emplace_back(e[i], ordre[size_t(i)]);
        std::sort(candidats.begin(), candidats.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        std::sort(candidats.begin(), candidats.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    });
    for (int c = premiere; c <= derniere; ++c) {
        double largeur = largeurs[size_t(c - premiere)];
        QSet<QString> vus;
        for (const auto& [estimee, r] : candidatsColonnes[size_t(c - premiere)]) {
            if (estimee <= largeur + 0.25) break;
            const QString t = texteCellule(g, r, c);
            if (vus.contains(t)) continue;
            vus.insert(t);
            largeur = std::max(largeur, fm.horizontalAdvance(t));
        }
        g->setColWidth(c, Largeur_Ajustee(qRound(largeur)));
    }
}

template <typename G>
QString copie(const G* g, int sauter) {
    const int derniere = g->Cols() - sauter;
    auto ligne = [&](int r) {
        QStringList cellules;
        for (int c = 0; c <= derniere && c < g->Cols(); ++c) cellules << g->TextMatrix(r, c);
        return cellules.join(QLatin1Char('\t')) + QLatin1Char('\r');
    };
    QString texte = ligne(0);
    const int de = std::min(g->Row(), g->RowSel()), a = std::max(g->Row(), g->RowSel());
    for (int r = std::max(de, 1); r <= a && r < g->Rows(); ++r) texte += ligne(r);
    return texte;
}

struct Entree {
    QString texte;
    QVariant donnee;
    int origine = 0;   // place of the entry before the sort
};

// The number > 0 that a text begins with at a position (its leading digits, once the text
// is cut before its first "." and then before its first blank); 0 when none.
long long nombreExamine(const QString& texte, qsizetype p) {
    // Looked at in place: this runs for every position of every entry of a sorted list.
    QStringView reste = QStringView(texte).mid(std::min(p, texte.size()));
    if (const qsizetype i = reste.indexOf(u'.'); i >= 0) reste = reste.left(i);
    if (const qsizetype i = reste.indexOf(u' '); i >= 0) reste = reste.left(i);
    long long v = 0;
    qsizetype i = 0;
    while (i < reste.size() && reste[i] >= u'0' && reste[i] <= u'9' && v < 1000000000000LL) v = v * 10 + (reste[i++].unicode() - u'0');
    return i > 0 ? v : 0;
}

void trierEntrees(std::vector<Entree>& e) {
    const size_t total = e.size();
    // Each move puts an entry after entries of smaller numbers; the guard only keeps a
    // pathological list from looping.
    size_t mouvements = 0;
    const size_t maxMouvements = total * total + 16;
    for (size_t k = 0; k < total && k < e.size(); ++k) {
        const QString& t = e[k].texte;
        qsizetype p = -1;
        long long v = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            v = nombreExamine(t, i);
            if (v > 0) { p = i; break; }
        }
        if (p < 0) continue;
        const QString prefixe = t.left(p);
        std::optional<size_t> d;
        for (size_t j = k + 1; j < e.size(); ++j) {
            const QString& u = e[j].texte;
            if (prefixe.isEmpty() ? !(Val(u) > 0) : !u.startsWith(prefixe)) break;
            if (Val(u.mid(p)) < double(v)) d = j;
        }
        if (!d || ++mouvements > maxMouvements) continue;
        Entree deplacee = std::move(e[k]);
        e.erase(e.begin() + qsizetype(k));
        e.insert(e.begin() + qsizetype(*d), std::move(deplacee));
        --k;  // position k again
    }
}

}  // namespace

double Largeur_Ajustee(int pixels) {
    if (pixels <= 0) return 0;
    return std::min(8000.0, std::round(PixelsEnTwips(pixels + 10)));
}

void Ajuster_Colonnes(Grille* grille, int premiere, int derniere) { if (grille) ajuster(grille, premiere, derniere); }
void Ajuster_Colonnes(GrilleTable* grille, int premiere, int derniere) { if (grille) ajuster(grille, premiere, derniere); }

void Tri_Simple_1colonne(GrilleTable* grille, int colonne, int ordre) { if (grille) trier(grille, colonne, ordre); }
void Tri_Simple_1colonne(Grille* grille, int colonne, int ordre) { if (grille) trier(grille, colonne, ordre); }

QString Cle_Hex6(qint32 n) {
    const QString hex = QString::number(quint32(n), 16).toUpper();
    return (QStringLiteral("______") + hex).right(6);
}

void Tri_Liste_Numerique(QComboBox* liste) {
    if (!liste) return;
    std::vector<Entree> e;
    for (int i = 0; i < liste->count(); ++i) e.push_back({liste->itemText(i), liste->itemData(i), i});
    trierEntrees(e);
    const QString courant = liste->currentText();
    const QSignalBlocker bloque(liste);
    liste->clear();
    for (const Entree& x : e) liste->addItem(x.texte, x.donnee);
    liste->setCurrentIndex(liste->findText(courant));
}

void Tri_Liste_Numerique(QListWidget* liste) {
    if (!liste) return;
    std::vector<Entree> e;
    for (int i = 0; i < liste->count(); ++i) e.push_back({liste->item(i)->text(), QVariant(), i});
    trierEntrees(e);
    // The items themselves move, with their data and tick.
    std::vector<QListWidgetItem*> items;
    while (liste->count() > 0) items.push_back(liste->takeItem(0));
    for (const Entree& x : e) liste->addItem(items[size_t(x.origine)]);
}

QStringList Tri_Liste_Numerique(const QStringList& entrees) {
    std::vector<Entree> e;
    for (int i = 0; i < entrees.size(); ++i) e.push_back({entrees[i], QVariant(), i});
    trierEntrees(e);
    QStringList res;
    for (const Entree& x : e) res << x.texte;
    return res;
}

QString Texte_Copie_Grille(const Grille* grille, int sauter) { return grille ? copie(grille, sauter) : QString(); }
QString Texte_Copie_Grille(const GrilleTable* grille, int sauter) { return grille ? copie(grille, sauter) : QString(); }

void Copier_Grille(const Grille* grille, int sauter) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Texte_Copie_Grille(grille, sauter));
}
void Copier_Grille(const GrilleTable* grille, int sauter) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Texte_Copie_Grille(grille, sauter));
}
