// The transport tables rewritten while the writing process is killed at every write: saving an
// entry (renamed, or new), removing one and the global replace leave on disk the old table or
// the new one, byte for byte, and the table reads whole with the old or the new entries.
#include "KordavinTest.h"
#include "TuerEcritures.h"

#include "platform/ini.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Every entry of a table as the window reads it: its section name, then its thirteen values.
using Entrees = std::vector<QStringList>;

Entrees entrees(ModeTransport mode, const QString& chemin) {
    const LectureTransport l = Lire_Table_Transport(mode, chemin);
    EXPECT_EQ(l.numeroErreur, 0) << l.texteErreur.toStdString();
    Entrees e;
    for (size_t i = 0; i < l.nombre(); ++i) {
        QStringList r{l.sections[i]};
        for (int k = 1; k <= 13; ++k) r << l.ligne(i)[size_t(k)];
        e.push_back(r);
    }
    return e;
}

void retirer(Entrees& e, const QString& section) {
    std::erase_if(e, [&](const QStringList& r) { return r[0] == section; });
}

}  // namespace

using EcritureAtomiqueTransport = KordavinTest;

TEST_F(EcritureAtomiqueTransport, SaveRemovalAndReplaceLeaveTheOldOrTheNewTableAfterAKillAtEveryWrite) {
    std::vector<QString> valeurs(13);
    valeurs[0] = QStringLiteral("ACÉTONE\r\nen solution");
    valeurs[1] = QStringLiteral("3");
    valeurs[3] = QStringLiteral("III");
    auto entreeEcrite = [&](const QString& section) {
        QStringList r{section};
        for (const QString& v : valeurs) r << Valeur_Transport(v);
        return r;
    };
    // The global replace: road class 6.1 added to the labels of every entry.
    ParametresRemplacement remplacement;
    remplacement.action = ActionRemplacement::Ajouter;
    remplacement.colonne = 3;
    remplacement.nouveauCode = QStringLiteral("6.1");
    LectureTransport lecture;

    struct Cas {
        const char* nom;
        ModeTransport mode;
        std::function<bool(const QString& chemin)> sauvegarde;
        std::function<void(Entrees&)> attendu;  // the old entries into the new ones
    };
    const Cas cas[] = {
        {"road entry renamed", ModeTransport::Route,
         [&](const QString& c) {
             bool retire = false;
             return Ecrire_Entree_Transport(ModeTransport::Route, c, QStringLiteral("1090-II-"), QStringLiteral("1090-III-"), valeurs,
                                            &retire) &&
                    retire;
         },
         [&](Entrees& e) {
             retirer(e, QStringLiteral("1090-II-"));
             e.push_back(entreeEcrite(QStringLiteral("1090-III-")));
         }},
        {"new sea entry", ModeTransport::Mer,
         [&](const QString& c) { return Ecrire_Entree_Transport(ModeTransport::Mer, c, QString(), QStringLiteral("9999-III-"), valeurs); },
         [&](Entrees& e) { e.push_back(entreeEcrite(QStringLiteral("9999-III-"))); }},
        {"air entry removed", ModeTransport::Air,
         [](const QString& c) { return Supprimer_Entree_Transport(c, QStringLiteral("1170-II-Éthanol")) == ResultatSuppression::Supprimee; },
         [](Entrees& e) { retirer(e, QStringLiteral("1170-II-Éthanol")); }},
        {"road global replace", ModeTransport::Route,
         [&](const QString& c) {
             lecture = Lire_Table_Transport(ModeTransport::Route, c);
             const auto ligne = [&](int i) { return lecture.ligne(size_t(i)); };
             return Remplacer_Transport(ModeTransport::Route, c, int(lecture.nombre()), ligne, remplacement).ecrit;
         },
         [&](Entrees& e) {
             for (QStringList& r : e) r[3] = Cellule_Remplacee(remplacement, r[3]);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString table = Chemin_Table(c.mode);
        const QString source = fixture(QStringLiteral("transport/") + QFileInfo(table).fileName());
        const QByteArray ancien = lireOctets(source);
        ASSERT_FALSE(ancien.isEmpty());
        QFile::remove(table);
        ASSERT_TRUE(QFile::copy(source, table));
        QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IniFile::viderCache();
        const Entrees anciennes = entrees(c.mode, table);
        ASSERT_GE(anciennes.size(), 3u);
        Entrees nouvelles = anciennes;
        c.attendu(nouvelles);
        ASSERT_NE(nouvelles, anciennes);

        const PreuveFichier p = Prouver_Fichier_Atomique(
            table, ancien, [&] { return c.sauvegarde(table); }, [] { IniFile::viderCache(); },
            [&](const QByteArray& octets) { EXPECT_EQ(entrees(c.mode, table), octets == ancien ? anciennes : nouvelles); });
        EXPECT_GE(p.points, 2);
        EXPECT_EQ(p.melanges, 0);
        // Nothing is written after the table: every kill leaves the old one.
        EXPECT_EQ(p.anciens, p.points);
        EXPECT_NE(p.nouveau, ancien);
    }
}
