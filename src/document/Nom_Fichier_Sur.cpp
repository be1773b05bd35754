#include "document/Nom_Fichier_Sur.h"

#include "document/Outils_Texte.h"

#include <algorithm>

namespace {

bool interdit(QChar c) {
    switch (c.unicode()) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        break;
    }
    const QChar::Category cat = c.category();
    return cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

}  // namespace

QString Nom_Fichier_Sur(const QString& nom, const QString& extension) {
    QString n = nom;
    for (QChar& c : n)
        if (interdit(c)) c = QLatin1Char('-');
    for (qsizetype i = 0; i < n.size() && n.at(i) == QLatin1Char('.'); ++i) n[i] = QLatin1Char('-');
    const qsizetype maximum = std::max<qsizetype>(0, 255 - extension.toUtf8().size());
    // Every character takes at least one byte: what lies beyond `maximum` characters is cut
    // at once, so that a very long name is not encoded again for each character taken off.
    if (n.size() > maximum) {
        n.truncate(maximum);
        if (!n.isEmpty() && n.back().isHighSurrogate()) n.chop(1);
    }
    while (!n.isEmpty() && n.toUtf8().size() > maximum) {
        n.chop(1);
        if (!n.isEmpty() && n.back().isHighSurrogate()) n.chop(1);
    }
    n = n.trimmed();
    return n.isEmpty() ? QString() : n + extension;
}

QString Nom_Fichier_Etiquette_Produit(const QString& nomProduit) {
    const QString nom = Nom_Fichier_Sur(Joindre_Lignes(nomProduit, QLatin1Char(' ')).trimmed(), QStringLiteral(".sgh"));
    return nom.isEmpty() ? QStringLiteral("Inconnu.sgh") : nom;
}
