// The stock-phrase file "lstPhrase.fds" on any bytes, read as the phrase windows of the
// data-sheet editor and the component notes read it: the phrases and the three switches of
// every field section, the notes "Notes Composants" of the components grid; then the first
// field's list rewritten as the phrase window saves it. Whatever the bytes, a list never holds
// more than 32767 phrases (a missing key inside the count is an empty phrase, none is invented
// beyond the last stored one, and a key beyond 32767 is none), the notes are numbered in order,
// and a list rewritten reads back as written, up to that count.
#include "Fuzz.h"

#include "platform/ini.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "substances/modComposants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Environnement_Fuzz();
    const QString fichier = PhrasesFDS::Fichier();
    if (!Ecrire_Fichier_Fuzz(fichier, Octets(data, size))) return 0;

    const QStringList sections = IniFile::sections(fichier);
    int lues = 0;
    for (const QString& s : sections) {
        if (++lues > 40) break;
        (void)PhrasesFDS::Mode_Lignes(s);
        const QStringList phrases = PhrasesFDS::Lire(s);
        FUZZ_VERIFIER(phrases.size() <= 32767, s);
        for (const QString& cle : {PhrasesFDS::kNewLine, PhrasesFDS::kAddNewLine, PhrasesFDS::kTriees})
            (void)PhrasesFDS::Lire_Option(s, cle, QStringLiteral("0"));
    }
    int numero = 0;
    for (const NoteComposant& n : Lire_Notes_Composants()) {
        FUZZ_VERIFIER(n.numero > numero && !n.texte.isEmpty(), n.texte);
        numero = n.numero;
    }

    // The phrase window's save: the list of the first section, one phrase more, read back.
    const QString section = sections.isEmpty() ? QStringLiteral("4-0") : sections.front();
    if (section.trimmed().isEmpty()) return 0;
    QStringList phrases = PhrasesFDS::Lire(section);
    phrases << QStringLiteral("Rincer à l'eau ; « ne pas » faire vomir €");
    if (!PhrasesFDS::Reecrire(section, phrases, true)) return 0;
    // A list is read up to the format's 16-bit count: a full list given one more phrase reads
    // back without it.
    const QStringList relues = PhrasesFDS::Lire(section);
    FUZZ_VERIFIER(relues == phrases.mid(0, 32767), QStringLiteral("%1: %2 phrases written, %3 read").arg(section).arg(phrases.size()).arg(relues.size()));
    return 0;
}
