#include "document/Outils_Texte.h"

#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {
bool estSeparateurChemin(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype dernierSeparateur(const QString& chemin) {
    for (qsizetype i = chemin.size() - 1; i >= 0; --i)
        if (estSeparateurChemin(chemin[i])) return i;
    return -1;
}
}  // namespace

QString Lire_Fichier(const QString& chemin, int& numeroErreur, QString& texteErreur) {
    QFile f(chemin);
    const QFileInfo fi(chemin);
    if (chemin.isEmpty()) {
        numeroErreur = 75;
        texteErreur = QStringLiteral("Erreur d'accès au chemin/fichier");
        return QString();
    }
    if (fi.isDir()) {
        numeroErreur = 75;
        texteErreur = QStringLiteral("Erreur d'accès au chemin/fichier");
        return QString();
    }
    if (!fi.exists()) {
        if (!QFileInfo(fi.absolutePath()).isDir()) {
            numeroErreur = 76;
            texteErreur = QStringLiteral("Chemin d'accès introuvable");
            return QString();
        }
        if (!f.open(QIODevice::WriteOnly)) {
            numeroErreur = 70;
            texteErreur = QStringLiteral("Permission refusée");
        }
        return QString();
    }
    if (!f.open(QIODevice::ReadOnly)) {
        numeroErreur = 70;
        texteErreur = QStringLiteral("Permission refusée");
        return QString();
    }
    return decodeDataFile(f.readAll());
}

QStringList Split_Compact(const QString& texte, QChar sep) {
    QStringList items;
    if (texte.isEmpty()) return items;
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && texte[i] == sep) ++i;
    if (i == n) {
        items.append(QString());
        return items;
    }
    QString courant;
    while (i < n) {
        const QChar c = texte[i];
        if (c == sep) {
            while (i < n && texte[i] == sep) ++i;
            courant += sep;
            items.append(courant);
            courant.clear();
            continue;
        }
        if (c != u'\n') courant += c;
        ++i;
    }
    if (!courant.isEmpty() || items.isEmpty()) items.append(courant);
    return items;
}

QStringList Split_Exact(const QString& texte, QChar delim) {
    QStringList items;
    if (texte.isEmpty()) return items;
    qsizetype debut = 0;
    qsizetype pos = texte.indexOf(delim);
    if (pos < 0) {
        items.append(texte);
        return items;
    }
    while (pos >= 0) {
        items.append(texte.mid(debut, pos - debut));
        debut = pos + 1;
        pos = texte.indexOf(delim, debut);
    }
    if (debut < texte.size()) items.append(texte.mid(debut));
    return items;
}

void Supprimer_Accents(QString& texte) {
    struct Groupe { int de, a; char lettre; };
    static constexpr Groupe groupes[] = {
        {192, 198, 'A'}, {200, 203, 'E'}, {204, 207, 'I'}, {210, 214, 'O'}, {217, 220, 'U'},
        {224, 229, 'a'}, {232, 235, 'e'}, {236, 239, 'i'}, {242, 246, 'o'}, {249, 252, 'u'},
        {199, 199, 'C'}, {231, 231, 'c'}};
    for (QChar& c : texte) {
        const char16_t u = c.unicode();
        if (u < 192 || u > 252) continue;  // no accented letter outside this range
        for (const auto& g : groupes)
            if (u >= g.de && u <= g.a) {
                c = QChar(g.lettre);
                break;
            }
    }
}

QString Remplacer_Texte(const QString& texte, const QString& recherche, const QString& remplacement) {
    if (recherche.isEmpty()) return texte;
    QString res = texte;
    qsizetype pos = res.indexOf(recherche);
    while (pos >= 0) {
        res.replace(pos, recherche.size(), remplacement);
        pos = res.indexOf(recherche, pos + remplacement.size());
    }
    return res;
}

void Supprimer_Sauts_Ligne(QString& texte) {
    texte.remove(u'\n');
    texte.remove(u'\r');
}

QString Trim(const QString& texte) {
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut] == u' ') ++debut;
    while (fin > debut && texte[fin - 1] == u' ') --fin;
    return texte.mid(debut, fin - debut);
}

QString Joindre_Lignes(const QString& texte, QChar sep) {
    if (!texte.contains(u'\r') && !texte.contains(u'\n')) return texte;
    QStringList lignes;
    {
        const qsizetype n = texte.size();
        qsizetype debut = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (texte[i] == u'\r' || texte[i] == u'\n') {
                lignes.append(texte.mid(debut, i - debut));
                if (texte[i] == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
                debut = i + 1;
            }
        }
        lignes.append(texte.mid(debut));
    }
    QString res;
    bool commence = false;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString l = Trim(lignes[i]);
        const bool derniere = (i == lignes.size() - 1);
        if (!commence) {
            if (l.isEmpty()) continue;
            commence = true;
            res = l;
            continue;
        }
        if (derniere && l.isEmpty()) break;
        res += sep;
        res += l;
    }
    return res;
}

QString Separer_Lignes(const QString& texte, QChar sep) {
    if (texte.isEmpty()) return QString();
    const QStringList pieces = Split_Exact(texte, sep);
    QString res;
    bool commence = false;
    for (const QString& p0 : pieces) {
        const QString p = Trim(p0);
        if (!commence) {
            if (p.isEmpty()) continue;
            commence = true;
            res = p;
            continue;
        }
        res += QLatin1String("\r\n");
        res += p;
    }
    return res;
}

QString Crochets_Parentheses(QString& texte) {
    texte.replace(u'[', u'(');
    texte.replace(u']', u')');
    return texte;
}

bool Fichier_Existe(const QString& chemin) {
    if (chemin.isEmpty()) return false;
    const QFileInfo fi(chemin);
    return fi.exists() && !fi.isDir();
}

QString Nom_Fichier(const QString& chemin) {
    const qsizetype p = dernierSeparateur(chemin);
    return p < 0 ? chemin : chemin.mid(p + 1);
}

QString Dossier_Fichier(const QString& chemin) {
    const qsizetype p = dernierSeparateur(chemin);
    if (p < 0 || p == chemin.size() - 1) return QString();
    const QString dossier = chemin.left(p + 1);
    return dossier.size() >= 2 || dossier == QLatin1String("/") ? dossier : QString();
}

QString Extension_Fichier(const QString& chemin) {
    const QString nom = Nom_Fichier(chemin);
    const qsizetype p = nom.lastIndexOf(u'.');
    if (p < 0) return QString();
    const QString ext = nom.mid(p + 1);
    return ext.size() < 5 ? ext : QString();
}

QString Nom_Sans_Extension(const QString& chemin) {
    const QString nom = Nom_Fichier(chemin);
    if (Extension_Fichier(nom).isEmpty()) return nom;
    return nom.left(nom.lastIndexOf(u'.'));
}

double Arrondi(double x, int n) {
    const double f = std::pow(10.0, n);
    return std::floor(x * f + 0.5) / f;
}

int InStrRev(const QString& texte, const QString& recherche, int depart, int mode) {
    const int n = int(texte.size());
    if (n < recherche.size() || depart < -1 || depart == 0 || depart > n) return 0;
    const int p0 = depart == -1 ? n : depart;
    const auto cs = mode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int p = p0; p >= 1; --p) {
        const QString piece = texte.mid(p - 1, recherche.size());
        if (QString::compare(piece, recherche, cs) == 0) return p;
    }
    return 0;
}

double Val(const QString& texte) {
    QString s;
    bool point = false, chiffre = false, exposant = false;
    qsizetype i = 0;
    const qsizetype n = texte.size();
    auto sauter = [&] { while (i < n && (texte[i] == u' ' || texte[i] == u'\t')) ++i; };
    sauter();
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) s += texte[i++];
    for (; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u' ' || c == u'\t') continue;
        if (c.isDigit() && c.unicode() < 128) { s += c; chiffre = true; continue; }
        if (c == u'.' && !point && !exposant) { s += c; point = true; continue; }
        if ((c == u'e' || c == u'E') && chiffre && !exposant) {
            // An exponent only when digits follow.
            qsizetype j = i + 1;
            if (j < n && (texte[j] == u'-' || texte[j] == u'+')) ++j;
            if (j < n && texte[j].isDigit()) {
                s += u'e';
                exposant = true;
                if (texte[i + 1] == u'-' || texte[i + 1] == u'+') s += texte[++i];
                continue;
            }
        }
        break;
    }
    if (!chiffre) return 0.0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

long long CLng(double x) {
    if (!std::isfinite(x)) return 0;
    if (x > 9.2e18) return 9200000000000000000LL;
    if (x < -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(std::nearbyint(x));  // default rounding: halves to even
}
