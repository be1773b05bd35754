// The transport tables rewritten while the writing process is killed at every write: saving an
// entry (renamed, or new) and removing one leave on disk the old table or the new one, byte
// for byte, and the table reads whole with the old or the new entries.
#include "KordavinTest.h"
#include "TuerEcritures.h"

#include "platform/ini.h"
#include "transport/TableTransport.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// The section names and designations of a table, as the window reads them.
QStringList entrees(ModeTransport mode, const QString& chemin) {
    const LectureTransport l = Lire_Table_Transport(mode, chemin);
    EXPECT_EQ(l.numeroErreur, 0) << l.texteErreur.toStdString();
    QStringList e;
    for (size_t i = 0; i < l.lignes.size(); ++i) e << l.sections[i] + QStringLiteral(" : ") + l.lignes[i][1];
    return e;
}

}  // namespace

using EcritureAtomiqueTransport = KordavinTest;

TEST_F(EcritureAtomiqueTransport, SaveAndRemovalLeaveTheOldOrTheNewTableAfterAKillAtEveryWrite) {
    std::vector<QString> valeurs(13);
    valeurs[0] = QStringLiteral("ACÉTONE\r\nen solution");
    valeurs[1] = QStringLiteral("3");
    valeurs[3] = QStringLiteral("III");
    struct Cas {
        const char* nom;
        ModeTransport mode;
        std::function<bool(const QString& chemin)> sauvegarde;
        std::function<void(QStringList&)> attendu;  // the old entries into the new ones
    };
    const Cas cas[] = {
        {"road entry renamed", ModeTransport::Route,
         [&](const QString& c) {
             bool retire = false;
             return Ecrire_Entree_Transport(ModeTransport::Route, c, QStringLiteral("1090-II-"), QStringLiteral("1090-III-"), valeurs,
                                            &retire) &&
                    retire;
         },
         [](QStringList& e) {
             e.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("1090-II- :")); });
             e << QStringLiteral("1090-III- : ACÉTONE en solution");
         }},
        {"new sea entry", ModeTransport::Mer,
         [&](const QString& c) { return Ecrire_Entree_Transport(ModeTransport::Mer, c, QString(), QStringLiteral("9999-III-"), valeurs); },
         [](QStringList& e) { e << QStringLiteral("9999-III- : ACÉTONE en solution"); }},
        {"air entry removed", ModeTransport::Air,
         [](const QString& c) { return Supprimer_Entree_Transport(c, QStringLiteral("1170-II-Éthanol")) == ResultatSuppression::Supprimee; },
         [](QStringList& e) { e.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("1170-II-Éthanol :")); }); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString table = Chemin_Table(c.mode);
        const QString source = fixture(QStringLiteral("transport/") + QFileInfo(table).fileName());
        const QByteArray ancien = lireOctets(source);
        ASSERT_FALSE(ancien.isEmpty());
        ASSERT_TRUE(QFile::copy(source, table));
        QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IniFile::viderCache();
        const QStringList anciennes = entrees(c.mode, table);
        ASSERT_GE(anciennes.size(), 3);
        QStringList nouvelles = anciennes;
        c.attendu(nouvelles);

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
