#include "shell_services/Legendes_Menu.h"

#include <algorithm>

LegendeMenu Lire_Legende(const QString& legende) {
    LegendeMenu l;
    const QString c = legende.left(199);
    const int premier = c.indexOf(u'|');
    const bool aide = premier >= 0;
    if (aide) {
        const int second = c.indexOf(u'|', premier + 1);
        if (second < 0) {
            l.valide = false;
            return l;
        }
        l.sMenuHelp = c.mid(premier + 1, second - premier - 1);
        l.sMenuText = c.mid(second + 1);
    } else {
        l.sMenuText = c;
    }
    const QChar marqueur = c.isEmpty() ? QChar() : c.at(0);
    if (marqueur == u'-') {
        l.separateur = true;
        if (!aide) l.sMenuText = c.mid(1);
    } else if (marqueur == u'#' || marqueur == u'*') {
        l.bAsMark = true;
        l.bAsCheck = marqueur == u'#';
        if (!aide) l.sMenuText = c.mid(1);
    } else if (c.size() >= 3 && marqueur == u'&' && c.at(1) >= u'1' && c.at(1) <= u'9' && c.at(2) == u' ') {
        l.bAsMark = true;
    }
    l.cache = l.sMenuText.startsWith(u'!');
    return l;
}

QString Ecrire_Legende(const LegendeMenu& l) {
    QString prefixe;
    if (l.separateur) prefixe = QStringLiteral("-");
    else if (l.bAsMark) prefixe = l.bAsCheck ? QStringLiteral("#") : QStringLiteral("*");
    if (!l.sMenuHelp.isEmpty()) prefixe += u'|' + l.sMenuHelp + u'|';
    return prefixe + l.sMenuText;
}

int Image_Menu(const QStringList& tags, const QString& texte) {
    const QString t = texte.toUpper();
    for (int k = 0; k < tags.size(); ++k) {
        if (tags[k].isEmpty()) continue;
        const QString tag = tags[k].toUpper();
        const int n = std::min(tag.size(), t.size());
        if (tag.left(n) == t.left(n)) return k;
    }
    return -1;
}
