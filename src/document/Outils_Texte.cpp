/*
 * Turns data files into text, cuts that text into items and joins items back into lines, takes
 * paths apart and rounds numbers. File reading reports failure through two output arguments, so a
 * caller has to clear the error number beforehand to tell an empty file from a failed read. The
 * path functions build on one search for the last separator, which accepts both slashes. Apart
 * from file reading and the folder lookups, the functions work on their arguments alone, and no
 * state is kept between calls.
 */
#include "document/Outils_Texte.h"

#include "platform/ErreurVB.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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
    // Folders are turned away before the existence test, which they would pass.
    if (fi.isDir()) {
        numeroErreur = 75;
        texteErreur = QStringLiteral("Erreur d'accès au chemin/fichier");
        return QString();
    }
    if (!fi.exists()) {
        // A missing parent folder is an error of its own; only the file itself is ever created,
        // not the folders above it.
        if (!QFileInfo(fi.absolutePath()).isDir()) {
            numeroErreur = 76;
            texteErreur = QStringLiteral("Chemin d'accès introuvable");
            return QString();
        }
        // Opening for writing creates the empty file. The error is set only if that fails, so a
        // newly created file returns an empty text with the error number untouched.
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
    // A read that fails, or stops short of the size the file had when opened (another program
    // cut it meanwhile), gives nothing: callers rewrite whole files from this text.
    const qint64 taille = f.size();
    // Cleared so that a value left by an earlier call cannot be taken for the cause of a failed
    // read.
    errno = 0;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        // Copied at once, since the calls that follow may change errno.
        const int systeme = errno;
        numeroErreur = Numero_Erreur_Fichier(chemin, systeme, false);
        texteErreur = Raison_Erreur_Fichier(chemin, systeme, false);
        return QString();
    }
    // Only a shorter result fails; a file that grew after its size was taken is accepted.
    if (octets.size() < taille) {
        numeroErreur = static_cast<int>(CodeErreurVB::ErreurAccesChemin);
        texteErreur = QStringLiteral("Le fichier n'a été lu qu'en partie (%1 octets sur %2)").arg(octets.size()).arg(taille);
        return QString();
    }
    return decodeDataFile(octets);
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
            // One separator stands for the whole run: with ";", ";;a;;b" gives "a;" and "b".
            courant += sep;
            items.append(courant);
            courant.clear();
            continue;
        }
        // An LF between two separators still ends a run: cut at CR, "a", CR LF, CR LF, "b" gives
        // "a" CR, a lone CR, then "b".
        if (c != u'\n') courant += c;
        ++i;
    }
    // A text made only of LF still yields one empty item, while a text ending in a separator gets
    // no extra one.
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
    // With ";", "a;;b;" gives "a", "" and "b": inner empty items stay, the one after the final
    // delimiter does not.
    if (debut < texte.size()) items.append(texte.mid(debut));
    return items;
}

void Supprimer_Sauts_Ligne(QString& texte) {
    texte.remove(u'\n');
    texte.remove(u'\r');
}

QString Separer_Lignes(const QString& texte, QChar sep) {
    if (texte.isEmpty()) return QString();
    const QStringList pieces = Split_Exact(texte, sep);
    QString res;
    bool commence = false;
    for (const QString& p0 : pieces) {
        const QString p = Trim(p0);
        if (!commence) {
            // Only empty pieces before the first text are dropped; later ones become blank lines,
            // so ";a;;b" gives "a", a blank line and "b".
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

QString Nom_Fichier_Present(const QString& dossier, const QString& nom) {
    // The exact name is tried first, so it wins over entries that differ only in case.
    if (nom.isEmpty() || QFileInfo::exists(QDir(dossier).filePath(nom))) return nom;
    const QStringList presents = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& present : presents)
        if (present.compare(nom, Qt::CaseInsensitive) == 0) return present;
    return nom;
}

QString Nom_Fichier(const QString& chemin) {
    const qsizetype p = dernierSeparateur(chemin);
    return p < 0 ? chemin : chemin.mid(p + 1);
}

QString Dossier_Fichier(const QString& chemin) {
    const qsizetype p = dernierSeparateur(chemin);
    if (p < 0 || p == chemin.size() - 1) return QString();
    const QString dossier = chemin.left(p + 1);
    // A single character passes only when it is "/", so "/a.txt" gives "/" but "\a.txt" gives "".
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
    // An ending of five characters or more does not count as an extension and stays: "a.backup" is
    // returned whole, as is "a." with its dot.
    if (Extension_Fichier(nom).isEmpty()) return nom;
    return nom.left(nom.lastIndexOf(u'.'));
}

double Arrondi(double x, int n) {
    const double f = std::pow(10.0, n);
    // Floor makes negative halves go up too: with n = 0, 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x * f + 0.5) / f;
}


