// The substance table rewritten while the writing process is killed at every write: the
// deletion and the save of the substance window and the spreadsheet import leave on disk the
// old table or the new one, byte for byte, and the table reads whole with the old or the new
// substances. Proven in the test's temporary folder and in a folder outside it (the files
// there are synced to the disk before their renaming, through another path of the writer).
#include "KordavinTest.h"
#include "TuerEcritures.h"

#include "document/Etat.h"
#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "substances/Importer_XLS.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class EcritureAtomiqueTable : public KordavinTest {
protected:
    void TearDown() override {
        frmCAS::unload();
        KordavinTest::TearDown();
    }

    // The names of the table's records and the melting point ("TF") of each, as the window
    // reads them; the read must skip nothing.
    static QStringList lue(const QString& chemin) {
        const LectureTable t = Lire_Table(chemin);
        EXPECT_EQ(t.etat, LectureTable::Etat::Lue);
        EXPECT_TRUE(t.contenu.avertissements.empty());
        QStringList noms;
        for (const EnregistrementSubstance& e : t.contenu.enregistrements) noms << e.nom + QStringLiteral("=") + e.valeurs[11];
        return noms;
    }

    static int ligne(const QString& nom) {
        const GrilleTable* g = frmCAS::instance()->fgdCAS;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == nom) return r;
        return -1;
    }
};

}  // namespace

TEST_F(EcritureAtomiqueTable, DeletionSaveAndImportLeaveTheOldOrTheNewTableAfterAKillAtEveryWrite) {
    // Outside the temporary folder, where every write is synced.
    const auto horsTemporaire = dossierHorsTemporaire(QStringLiteral("ecriture-atomique"));
    ASSERT_TRUE(horsTemporaire);
    QTemporaryDir& disque = *horsTemporaire;
    const QString fixtureTable = fixture(QStringLiteral("substances/DataSubs.sbs"));
    const QByteArray ancien = lireOctets(fixtureTable);

    struct Cas {
        const char* nom;
        std::function<void(frmCAS*)> preparer;  // in the window, before the save
        std::function<bool()> sauvegarde;
        std::function<void(QStringList&)> attendu;  // the old records into the new ones
    };
    const Cas cas[] = {
        {"deletion of three rows",
         [](frmCAS* f) {
             f->fgdCAS->setRow(5);
             f->fgdCAS->setCol(0);
             f->fgdCAS->setRowSel(3);
         },
         [] { return Supprimer_Substances(); },
         [](QStringList& r) {
             const GrilleTable* g = frmCAS::instance()->fgdCAS;
             for (int k = 3; k <= 5; ++k)
                 r.removeIf([&](const QString& s) { return s.startsWith(g->TextMatrix(k, 0) + QStringLiteral("=")); });
         }},
        {"save of a changed substance",
         [](frmCAS* f) {
             f->fgdCAS->setRow(ligne(QStringLiteral("toluène")));
             f->fgdCAS->setCol(0);
             f->fgdCAS_Click();
             f->txtData[9]->setText(QStringLiteral("-95"));
             Scripts().reponses = {vbYes};
         },
         [] { return Enregistrer_Ligne_Substance(); },
         [](QStringList& r) {
             for (QString& s : r)
                 if (s.startsWith(QStringLiteral("toluène="))) s = QStringLiteral("toluène=-95");
         }},
        {"save of a new substance",
         [](frmCAS* f) {
             f->txtName[0]->setText(QStringLiteral("Acide nitrique"));
             f->txtData[9]->setText(QStringLiteral("-42"));
         },
         [] { return Enregistrer_Ligne_Substance(); },
         [](QStringList& r) { r << QStringLiteral("Acide nitrique=-42"); }},
        {"spreadsheet import", [](frmCAS*) {},
         [] {
             std::array<bool, 23> mappees{};
             mappees[0] = mappees[1] = mappees[12] = true;
             LigneImportee nouvelle, existante;
             nouvelle[0] = QStringLiteral("Acide Formique");
             nouvelle[1] = QStringLiteral("64-18-6");
             nouvelle[12] = QStringLiteral("8");
             existante[0] = QStringLiteral("eau");
             existante[12] = QStringLiteral("0,5");
             return Ecrire_Lignes_Importees(Fichier_Table_Substances(), {nouvelle, existante}, mappees).ecrit;
         },
         [](QStringList& r) {
             for (QString& s : r)
                 if (s.startsWith(QStringLiteral("eau="))) s = QStringLiteral("eau=0,5");
             r << QStringLiteral("Acide Formique=8");  // the name as the sheet writes it
         }},
    };

    for (const QString& dossier : {donnees_, disque.path() + QStringLiteral("/")}) {
        Chemin_Donnees = dossier;
        const QString table = Fichier_Table_Substances();
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + " in " + dossier.toStdString());
            frmCAS::unload();
            dialogues().reponses.clear();
            QFile::remove(table);
            ASSERT_TRUE(QFile::copy(fixtureTable, table));
            QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            IniFile::viderCache();
            frmCAS* f = frmCAS::instance();
            f->show();
            c.preparer(f);
            const QStringList anciens = lue(table);
            ASSERT_EQ(anciens.size(), 12);
            QStringList nouveaux = anciens;
            c.attendu(nouveaux);

            const PreuveFichier p = Prouver_Fichier_Atomique(
                table, ancien, c.sauvegarde, [] { IniFile::viderCache(); },
                [&](const QByteArray& octets) { EXPECT_EQ(lue(table), octets == ancien ? anciens : nouveaux); });
            EXPECT_GE(p.points, 2);
            EXPECT_EQ(p.melanges, 0);
            EXPECT_GT(p.anciens, 0);
            EXPECT_EQ(p.anciens + p.nouveaux, p.points);
            EXPECT_NE(p.nouveau, ancien);
        }
    }
    Chemin_Donnees = donnees_;
}
