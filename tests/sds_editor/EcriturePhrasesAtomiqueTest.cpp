// The stock-phrase file rewritten while the writing process is killed at every write: a list
// replaced, a list emptied and the component notes rewritten leave on disk the old file or the
// new one, byte for byte, and every list reads as it was or as it was saved.
#include "KordavinTest.h"
#include "TuerEcritures.h"

#include "platform/ini.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"

#include <QFile>
#include <functional>

namespace {

const QString kSectionsPhrases[] = {QStringLiteral("4-0"), QStringLiteral("4-1"), QStringLiteral("9-0"), PhrasesFDS::kNotesComposants};

// Every list of the file, as the stock-phrase window reads them.
std::vector<QStringList> listes() {
    IniFile::viderCache();
    std::vector<QStringList> l;
    for (const QString& s : kSectionsPhrases) l.push_back(PhrasesFDS::Lire(s));
    return l;
}

}  // namespace

using EcriturePhrasesAtomique = KordavinTest;

TEST_F(EcriturePhrasesAtomique, ListsAreOldOrNewAfterAKillAtEveryWrite) {
    // The shipped file, then a long list and component notes, as years of use leave it.
    const QString fichier = PhrasesFDS::Fichier();
    QFile::remove(fichier);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORDAVIN_SOURCE_DIR "/resources/donnees/lstPhrase.fds"), fichier));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QStringList longue;
    for (int k = 1; k <= 300; ++k) longue << QStringLiteral("Phrase n°%1 : éviter le contact avec la peau et les yeux — ").arg(k).repeated(3);
    ASSERT_TRUE(PhrasesFDS::Reecrire(QStringLiteral("9-0"), longue, false));
    ASSERT_TRUE(PhrasesFDS::Reecrire(PhrasesFDS::kNotesComposants, {QStringLiteral("Note un"), QStringLiteral("Note deux")}, true));
    const QByteArray ancien = lireOctets(fichier);
    const std::vector<QStringList> anciennes = listes();
    ASSERT_EQ(anciennes[0].size(), 2);
    ASSERT_EQ(anciennes[1].size(), 2);
    ASSERT_EQ(anciennes[2].size(), 300);

    const QStringList trois = {QStringLiteral("Laver à l'eau et au savon."), QStringLiteral("Consulter un médecin €."),
                               QStringLiteral("Retirer les vêtements.")};
    const QStringList notes = {QStringLiteral("Note un"), QStringLiteral("Note deux"), QStringLiteral("Note trois (ajoutée)")};
    struct Cas {
        const char* nom;
        std::function<bool()> sauvegarde;
        size_t liste;       // the list it changes
        QStringList apres;  // that list once saved
    };
    const Cas cas[] = {
        {"list replaced", [&] { return PhrasesFDS::Reecrire(QStringLiteral("4-1"), trois, false); }, 1, trois},
        {"list emptied", [] { return PhrasesFDS::Reecrire(QStringLiteral("4-0"), {}, false); }, 0, {}},
        {"component notes", [&] { return PhrasesFDS::Reecrire(PhrasesFDS::kNotesComposants, notes, true); }, 3, notes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<QStringList> nouvelles = anciennes;
        nouvelles[c.liste] = c.apres;
        const PreuveFichier p = Prouver_Fichier_Atomique(fichier, ancien, c.sauvegarde, [] { IniFile::viderCache(); },
                                                         [&](const QByteArray& octets) {
                                                             EXPECT_TRUE(listes() == (octets == ancien ? anciennes : nouvelles));
                                                         });
        EXPECT_GE(p.points, 2);
        EXPECT_EQ(p.melanges, 0);
        EXPECT_EQ(p.anciens, p.points);
        EXPECT_NE(p.nouveau, ancien);
    }
}
