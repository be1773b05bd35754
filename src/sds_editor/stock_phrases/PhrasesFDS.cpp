#include "sds_editor/stock_phrases/PhrasesFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "platform/ini.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace PhrasesFDS {

QString Fichier() { return Chemin_Donnees + QStringLiteral("lstPhrase.fds"); }

bool Mode_Lignes(const QString& section) {
    const QString v = IniFile::lire(Fichier(), section, kNewLine).trimmed();
    return v.isEmpty() || v == QLatin1String("0");
}

QStringList Lire(const QString& section) {
    const QString fichier = Fichier();
    const double v = Val(IniFile::lire(fichier, section, kNbrPhrases));
    if (!(v >= 1)) return {};
    // The count is a 16-bit number in the file's format: a larger one is damage.
    constexpr int kPhrasesMax = 32767;
    // One pass over the section: the highest "Phrases_" & k bounds the count, and each phrase
    // is the value of the first key that reads as "Phrases_" & k (names compared without case,
    // as a key is looked up), so that a damaged count costs no look-up per missing phrase. A
    // key beyond 32767, which no list can reach, is no stored phrase: it does not stretch a
    // damaged count into thousands of empty phrases.
    int dernier = 0;
    QHash<int, QString> valeurs;
    const QString prefixe = QStringLiteral("phrases_");
    for (const auto& [cle, valeur] : IniFile::entrees(fichier, section)) {
        const QString pliee = cle.toCaseFolded();
        if (!pliee.startsWith(prefixe)) continue;
        const QString reste = pliee.mid(prefixe.size());
        bool ok = false;
        const int k = reste.toInt(&ok);
        if (!ok || k > kPhrasesMax) continue;
        dernier = std::max(dernier, k);
        if (reste == QString::number(k) && !valeurs.contains(k)) valeurs.insert(k, valeur);
    }
    const int n = int(std::min<double>({std::floor(v), double(dernier), double(kPhrasesMax)}));
    QStringList phrases;
    phrases.reserve(n);
    for (int k = 1; k <= n; ++k) phrases.append(valeurs.value(k));
    return phrases;
}

bool Reecrire(const QString& section, const QStringList& phrases, bool nombreSiVide) {
    const QString fichier = Fichier();
    std::vector<std::pair<QString, QString>> valeurs;
    valeurs.reserve(size_t(phrases.size()) + 1);
    // The field's switches stay with it: its text mode decides how its text is stored.
    for (const QString& option : {kNewLine, kAddNewLine, kTriees})
        if (IniFile::existe(fichier, section, option)) valeurs.emplace_back(option, IniFile::lire(fichier, section, option));
    for (int k = 0; k < phrases.size(); ++k) valeurs.emplace_back(Cle_Phrase(k + 1), phrases[k]);
    if (nombreSiVide || !phrases.isEmpty()) valeurs.emplace_back(kNbrPhrases, QString::number(phrases.size()));
    // One pass over the file however long the list; nothing reaches the disk unless every step
    // held: the old list stays whole.
    IniFile::Lot lot(fichier);
    return IniFile::remplacerSection(fichier, section, valeurs) && lot.valider();
}

QString Lire_Option(const QString& section, const QString& cle, const QString& defaut) {
    const QString v = IniFile::lire(Fichier(), section, cle).trimmed();
    return v.isEmpty() ? defaut : v;
}

bool Ecrire_Option(const QString& section, const QString& cle, const QString& valeur) {
    return IniFile::ecrire(Fichier(), section, cle, valeur);
}

}  // namespace PhrasesFDS
