/*
 * Keeps control values in one hash per kind, keyed by control name, and reads them back with
 * bounds checks. Setters replace or grow entries, Transcrits derives a converted copy, and
 * Serialises flattens all the hashes into bytes meant for comparison.
 */
#include "sds_document/ControlesFDS.h"

#include <algorithm>

namespace {
// A text with its length first, so that no value runs into the next one.
void ajouter(QByteArray& sortie, const QString& texte) {
    // The length counts UTF-8 bytes, not characters: "é" is written with length 2. "ab","c" gives
    // 2:ab1:c, but "a","bc" gives 1:a2:bc.
    const QByteArray u = texte.toUtf8();
    sortie += QByteArray::number(u.size());
    sortie += ':';
    sortie += u;
}

template <typename V, typename F>
void table(QByteArray& sortie, char genre, const QHash<QString, V>& valeurs, F ecrire) {
    // QHash has no stable order, so equal contents could otherwise give different bytes.
    QStringList noms = valeurs.keys();
    std::sort(noms.begin(), noms.end());
    sortie += genre;
    sortie += QByteArray::number(noms.size());
    for (const QString& n : noms) {
        ajouter(sortie, n);
        ecrire(valeurs.value(n));
    }
}
}  // namespace

bool ControlesFDS::Choisi(const QString& nom, int k) const {
    const QList<bool> c = choisis_.value(nom);
    return k >= 0 && k < c.size() && c[k];
}

QString ControlesFDS::Cellule(const QString& grille, int ligne, int colonne) const {
    const auto it = grilles_.constFind(grille);
    if (it == grilles_.constEnd() || ligne < 0 || ligne >= it->size()) return QString();
    const QStringList& l = (*it)[ligne];
    return colonne >= 0 && colonne < l.size() ? l[colonne] : QString();
}

void ControlesFDS::setElements(const QString& nom, const QStringList& elements, const QList<bool>& choisis) {
    elements_.insert(nom, elements);
    choisis_.insert(nom, choisis);
}

void ControlesFDS::setCellule(const QString& grille, int ligne, int colonne, const QString& texte) {
    // Checked before grilles_[grille], which creates a missing grid. Rows grow separately: setting
    // cell (2,1) of a new grid leaves rows of 0, 0 and 2 cells, which is why Cellule checks each
    // row's length.
    if (ligne < 0 || colonne < 0) return;
    QList<QStringList>& g = grilles_[grille];
    while (g.size() <= ligne) g.append(QStringList());
    QStringList& l = g[ligne];
    while (l.size() <= colonne) l.append(QString());
    l[colonne] = texte;
}

void ControlesFDS::setLignes(const QString& grille, int lignes) {
    // Creates the grid even for 0 rows; it then reads like an unknown one but still counts in
    // Serialises. A negative count removes nothing.
    QList<QStringList>& g = grilles_[grille];
    while (g.size() < lignes) g.append(QStringList());
    while (g.size() > lignes && lignes >= 0) g.removeLast();
}

ControlesFDS ControlesFDS::Transcrits(const std::function<QString(const QString&)>& f) const {
    // The loops change only this copy, as Qt's containers detach on write. Names are not passed
    // through f, so lookups still work.
    ControlesFDS r = *this;
    for (QString& t : r.textes_) t = f(t);
    for (QString& t : r.legendes_) t = f(t);
    for (QStringList& l : r.elements_)
        for (QString& t : l) t = f(t);
    for (QList<QStringList>& g : r.grilles_)
        for (QStringList& ligne : g)
            for (QString& t : ligne) t = f(t);
    return r;
}

QByteArray ControlesFDS::Serialises() const {
    QByteArray s;
    const auto texte = [&s](const QString& t) { ajouter(s, t); };
    const auto liste = [&s](const QStringList& l) {
        s += QByteArray::number(l.size()) + '[';
        for (const QString& t : l) ajouter(s, t);
    };
    table(s, 'T', textes_, texte);
    table(s, 'L', legendes_, texte);
    table(s, 'C', coches_, [&s](bool b) { s += b ? '1' : '0'; });
    table(s, 'E', elements_, liste);
    table(s, 'S', choisis_, [&s](const QList<bool>& l) {
        s += QByteArray::number(l.size()) + '[';
        for (const bool b : l) s += b ? '1' : '0';
    });
    // Rows carry their own counts, so uneven grids stay distinct: a row holding "a" then an empty
    // row gives 2{1[1:a0[.
    table(s, 'G', grilles_, [&](const QList<QStringList>& g) {
        s += QByteArray::number(g.size()) + '{';
        for (const QStringList& l : g) liste(l);
    });
    // The semicolon ends the number, which would otherwise run into the length of the next name.
    table(s, 'V', valeurs_, [&s](int v) { s += QByteArray::number(v) + ';'; });
    return s;
}
