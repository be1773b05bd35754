// IniFile on any bytes: the Windows-1252 and UTF-8 decoding of data files, the parse of
// sections and keys, one write into the parsed file and the reading back. Every byte
// round-trips through Windows-1252; every key listed reads back as listed; a value written
// reads back and leaves every other section as it was.
#include "Fuzz.h"

#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QHash>

namespace {

// The values of the first section of each name, keyed by folded key (first match wins).
QHash<QString, QHash<QString, QString>> contenu(const QString& chemin) {
    QHash<QString, QHash<QString, QString>> c;
    for (const QString& s : IniFile::sections(chemin)) {
        const QString nom = s.trimmed().toCaseFolded();
        if (c.contains(nom) || s.trimmed().isEmpty()) continue;
        QHash<QString, QString>& cles = c[nom];
        for (const auto& [cle, valeur] : IniFile::entrees(chemin, s))
            // An empty name is never looked up (it reads as missing).
            if (!cle.trimmed().isEmpty() && !cles.contains(cle.toCaseFolded())) cles.insert(cle.toCaseFolded(), valeur);
    }
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const EnvironnementFuzz& env = Environnement_Fuzz();
    const QByteArray octets = Octets(data, size);

    // Windows-1252 keeps every byte, undefined ones included.
    FUZZ_VERIFIER(encodeCp1252(decodeCp1252(octets)) == octets, QString());
    // A data file decodes to text that encodes again without loss of what it holds.
    const QString texte = decodeDataFile(octets);
    FUZZ_VERIFIER(decodeDataFile(encodeDataFile(texte)) == texte, QString());
    (void)IniFile::decouperLignes(texte);

    const QString chemin = env.racine + QStringLiteral("fuzz.ini");
    if (!Ecrire_Fichier_Fuzz(chemin, octets)) return 0;
    IniFile::viderCache();

    const auto avant = contenu(chemin);
    // A failure says whether the file still holds the input (the detail is made only then).
    const auto detail = [&](const QString& section, const QString& cle) {
        return section + QLatin1Char('/') + cle + Temoin_Fichier_Fuzz(chemin, octets);
    };
    for (auto s = avant.cbegin(); s != avant.cend(); ++s)
        for (auto c = s.value().cbegin(); c != s.value().cend(); ++c) {
            FUZZ_VERIFIER(IniFile::existe(chemin, s.key(), c.key()), detail(s.key(), c.key()));
            FUZZ_VERIFIER(IniFile::lire(chemin, s.key(), c.key()) == c.value(), detail(s.key(), c.key()));
        }

    // One value written into the file: it reads back, from the cache and from the disk, and
    // every other section keeps its values.
    const QString section = QStringLiteral("Kordavin fuzz");
    const QString cle = QStringLiteral("Valeur");
    const QString valeur = QStringLiteral("été ") + QString::number(size) + QStringLiteral(" €");
    if (IniFile::ecrire(chemin, section, cle, valeur)) {
        FUZZ_VERIFIER(IniFile::lire(chemin, section, cle) == valeur, QStringLiteral("cached"));
        IniFile::viderCache();
        FUZZ_VERIFIER(IniFile::lire(chemin, section, cle) == valeur, QStringLiteral("from disk"));
        auto apres = contenu(chemin);
        auto attendu = avant;
        attendu.remove(section.toCaseFolded());
        apres.remove(section.toCaseFolded());
        FUZZ_VERIFIER(apres == attendu, QStringLiteral("other sections changed"));
    }
    return 0;
}
