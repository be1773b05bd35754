// The product's occupational-disease tables and classified-installation rubrics, chosen in
// section 15 and saved into the product's record of the substance table: the rest of the table
// keeps its bytes (a record cut inside its last line stays cut, a header without its "]" ends
// the record before it), a character Windows-1252 cannot hold turns the table UTF-8, a record
// read unsure is asked about as the substance window's save asks, and a record no write by name
// can take (its name standing twice, its header damaged) is left as it is, told once.
#include "EditeurFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/modINI.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "sds_editor/Listes_Codes_FDS.h"
#include "substances/TableSubstances.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <utility>

namespace choix_table {

// "Acide acétique" as the table holds it in Windows-1252.
const QByteArray kProduit = "[Acide ac\xE9tique]\r\n";

int entree(const ListeCoches* l, const QString& debut) {
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->List(k).startsWith(debut)) return k;
    return -1;
}

}  // namespace choix_table

class ChoixTableSubstancesTest : public EditeurFDSTest {
protected:
    QString table() const { return donnees_ + QStringLiteral("DataSubs.sbs"); }
    void ecrireTable(const QByteArray& octets) {
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), octets);
        IniFile::viderCache();
    }
    // The tables of occupational diseases the list offers (sections of TMP.clp).
    void tablesTMP(const QByteArray& octets) {
        QFile::remove(donnees_ + QStringLiteral("TMP.clp"));
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/TMP.clp"), octets);
        IniFile::viderCache();
    }
    // Opens the editor, ticks the tables whose entries begin with `codes`, clicks
    // "Enregistrer" and closes the editor.
    void cocherEtEnregistrer(const QStringList& codes) {
        editer([&](frmFDS& e) {
            for (const QString& c : codes) {
                const int k = choix_table::entree(e.lstTMP, c + QStringLiteral(" :"));
                ASSERT_GE(k, 0) << c.toStdString();
                e.lstTMP->setSelected(k, true);
            }
            e.cmdSave->click();
        });
    }
};

// Another product's record last, cut inside its "Danger" value; a header "[eau" without its
// "]" after the product's record holding the key the save writes; the product's choices
// holding the five characters Windows-1252 gives no byte of their own. Each time the product's
// record takes its choice, every other byte stays, and the table still reads as it did.
TEST_F(ChoixTableSubstancesTest, TheChoiceGoesIntoTheProductsRecordAndEveryOtherByteStays) {
    const QString cinq = QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    QByteArray tmpUtf8 = "\xEF\xBB\xBF";
    for (int k = 0; k < 5; ++k)
        tmpUtf8 += (QStringLiteral("[%1").arg(k + 4) + cinq[k] + QStringLiteral("]\r\nTMP=Tableau %1\r\n").arg(k + 4)).toUtf8();
    struct Cas {
        const char* nom;
        QByteArray table;       // DataSubs.sbs before
        QByteArray tmp;         // TMP.clp ("" the shipped list)
        QStringList coches;     // the tables ticked
        QByteArray attendu;     // DataSubs.sbs after
        QString lu;             // the product's "TMP" read back from it
    };
    const std::vector<Cas> cas = {
        {"another record cut last",
         choix_table::kProduit + "CAS=64-19-7\r\n[Eau]\r\nCAS=7732-18-5\r\nDanger=H2", "", {QStringLiteral("4")},
         choix_table::kProduit + "CAS=64-19-7\r\nTMP=4\r\n[Eau]\r\nCAS=7732-18-5\r\nDanger=H2", QStringLiteral("4")},
        {"a header without its ] after the product",
         choix_table::kProduit + "CAS=64-19-7\r\n[eau\r\nTMP=12\r\n", "", {QStringLiteral("4")},
         choix_table::kProduit + "CAS=64-19-7\r\nTMP=4\r\n[eau\r\nTMP=12\r\n", QStringLiteral("4")},
        // The table's choice ticked at the opening, another one added: both, in list order.
        {"the product's key already there",
         choix_table::kProduit + "TMP=30\r\nCAS=64-19-7\r\n[Eau]\r\nCAS=7732-18-5\r\n", "", {QStringLiteral("4")},
         choix_table::kProduit + "TMP=4 30\r\nCAS=64-19-7\r\n[Eau]\r\nCAS=7732-18-5\r\n", QStringLiteral("4 30")},
        // A product the table does not hold: no record is added.
        {"no record of the product", "[Eau]\r\nCAS=7732-18-5\r\nDanger=H2", "", {QStringLiteral("4")},
         "[Eau]\r\nCAS=7732-18-5\r\nDanger=H2", QString()},
        {"five characters without a Windows-1252 byte",
         choix_table::kProduit + "CAS=64-19-7\r\n[Eau]\r\nCAS=7732-18-5\r\n", tmpUtf8,
         {QStringLiteral("4") + cinq[0], QStringLiteral("5") + cinq[1], QStringLiteral("6") + cinq[2], QStringLiteral("7") + cinq[3],
          QStringLiteral("8") + cinq[4]},
         "\xEF\xBB\xBF" + QStringLiteral("[Acide acétique]\r\nCAS=64-19-7\r\nTMP=4%1 5%2 6%3 7%4 8%5\r\n[Eau]\r\nCAS=7732-18-5\r\n")
                              .arg(cinq[0]).arg(cinq[1]).arg(cinq[2]).arg(cinq[3]).arg(cinq[4]).toUtf8(),
         QStringList{QStringLiteral("4") + cinq[0], QStringLiteral("5") + cinq[1], QStringLiteral("6") + cinq[2],
                     QStringLiteral("7") + cinq[3], QStringLiteral("8") + cinq[4]}.join(u' ')},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.tmp.isEmpty()) tablesTMP(c.tmp);
        ecrireTable(c.table);
        for (const QString& doc : {Chemin_Document_Etiquette(), cheminEtiquette()}) (void)SupprimerCleINI(doc, QStringLiteral("FDS"), QStringLiteral("TMP"));
        Scripts().messages.clear();
        cocherEtEnregistrer(c.coches);
        EXPECT_EQ(lireOctets(table()), c.attendu);
        EXPECT_TRUE(Scripts().messages.empty()) << (Scripts().messages.empty() ? "" : Scripts().messages[0].texte.toStdString());
        // The record of the product reads its choice back whole; the cut record is still cut.
        const LectureTable lu = Lire_Table(table());
        for (const EnregistrementSubstance& e : lu.contenu.enregistrements) {
            if (e.nom == QStringLiteral("Acide acétique")) {
                EXPECT_TRUE(e.degats.sain());
                EXPECT_EQ(e.valeurs[size_t(Place_Cle_Table(QStringLiteral("TMP")))], c.lu);
            }
            if (e.nom == QStringLiteral("Eau") && c.attendu.endsWith("Danger=H2")) EXPECT_EQ(e.degats.coupee, Place_Cle_Table(QStringLiteral("Danger")));
        }
    }
}

// The product's own record read unsure. A value the save writes over that was read unsure (the
// file cut inside it) is asked about first, as the substance window's save asks, once: "Oui"
// writes the choice in its place, "Non" leaves the record byte for byte. A record no write by
// name can take for the product's (the name standing twice, its header damaged) is left as it
// is and told once over the save and the closing. A damaged value the save does not write
// keeps its bytes and asks nothing.
TEST_F(ChoixTableSubstancesTest, AnUnsureRecordIsAskedAboutOrLeftAndToldOnce) {
    const QString nonEcrits = QStringLiteral("n'ont pas été enregistrés dans le fichier DataSubs.sbs");
    struct Cas {
        const char* nom;
        QByteArray table;
        std::deque<int> reponses;
        QByteArray attendu;
        int questions;          // questions asked over the save and the closing
        QString ditUneFois;     // a message told once that holds this ("" none)
    };
    const QByteArray coupee = choix_table::kProduit + "CAS=64-19-7\r\nTMP=4 3";
    const QByteArray double_ = choix_table::kProduit + "CAS=64-19-7\r\n[ACIDE AC\xC9TIQUE]\r\nTMP=5\r\n";
    const QByteArray abimee = "[Eau]\r\nCAS=7732-18-5\r\n[Acide ac\xE9tique]\x01\r\nTMP=4\r\n";
    const std::vector<Cas> cas = {
        {"cut value, Non", coupee, {vbNo}, coupee, 1, QString()},
        {"cut value, Oui", coupee, {vbYes}, choix_table::kProduit + "CAS=64-19-7\r\nTMP=30\r\n", 1, QString()},
        {"name twice", double_, {}, double_, 0, QStringLiteral("y figure 2 fois")},
        {"damaged header", abimee, {}, abimee, 0, QStringLiteral("est un en-tête abîmé")},
        {"a damaged value not written", choix_table::kProduit + "CAS=64\x01-19-7\r\n[Eau]\r\nCAS=1\r\n", {},
         choix_table::kProduit + "CAS=64\x01-19-7\r\nTMP=30\r\n[Eau]\r\nCAS=1\r\n", 0, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireTable(c.table);
        for (const QString& doc : {Chemin_Document_Etiquette(), cheminEtiquette()}) (void)SupprimerCleINI(doc, QStringLiteral("FDS"), QStringLiteral("TMP"));
        Scripts().messages.clear();
        Scripts().reponses = c.reponses;
        cocherEtEnregistrer({QStringLiteral("30")});
        EXPECT_EQ(lireOctets(table()), c.attendu);
        EXPECT_TRUE(Scripts().reponses.empty());
        int questions = 0, dits = 0;
        for (const auto& m : Scripts().messages) {
            if (m.boutons() == vbYesNo) {
                ++questions;
                EXPECT_TRUE(m.texte.contains(QStringLiteral("« TMP »"))) << m.texte.toStdString();
                EXPECT_TRUE(m.texte.contains(QStringLiteral("« Acide acétique »"))) << m.texte.toStdString();
            }
            if (m.texte.contains(nonEcrits)) {
                ++dits;
                EXPECT_TRUE(m.texte.contains(c.ditUneFois)) << m.texte.toStdString();
            }
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(dits, c.ditUneFois.isEmpty() ? 0 : 1);
        // The label keeps the choice whatever the table got.
        EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("TMP")), QStringLiteral("30"));
    }
}

// A table that refuses the write (read-only, which the program checks also when run as root):
// the sheet's save is told failed once, naming the table and why, the table keeps its bytes,
// and the label keeps the choice.
TEST_F(ChoixTableSubstancesTest, ATableThatRefusesTheWriteIsToldAndKeptByteForByte) {
    const QByteArray avant = choix_table::kProduit + "CAS=64-19-7\r\n[Eau]\r\nCAS=7732-18-5\r\n";
    ecrireTable(avant);
    QFile::setPermissions(table(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Scripts().messages.clear();
    editer([&](frmFDS& e) {
        const int k = choix_table::entree(e.lstTMP, QStringLiteral("4 :"));
        ASSERT_GE(k, 0);
        e.lstTMP->setSelected(k, true);
        e.cmdSave->click();
        EXPECT_FALSE(e.Derniere_Sauvegarde_Reussie);
        Scripts().reponses = {vbYes};   // the closing asks whether to close all the same
    });
    QFile::setPermissions(table(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lireOctets(table()), avant);
    int dits = 0;
    for (const auto& m : Scripts().messages)
        if (m.texte.startsWith(QStringLiteral("La fiche de données de sécurité n'a pas pu être enregistrée")) && m.texte.contains(table())) {
            ++dits;
            EXPECT_TRUE(m.texte.contains(QStringLiteral("lecture seule"))) << m.texte.toStdString();
        }
    EXPECT_GE(dits, 1);
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("TMP")), QStringLiteral("4"));
}

// The product's record, whose last line "ICPE=1312" lost its line end: "[Eau]" stands at the
// end of it and Eau's lines follow, a record of their own; the product's "ICPE" is read unsure.
// Its choices go into the record both, above the joined line (which keeps its bytes with every
// line of Eau), after the question the substance window's save asks there; "Non" writes
// neither, asked once over the save and the closing. Choices come back from the label file
// untouched are the label's: nothing is written or asked; with one from the label and the other
// ticked, only the ticked one goes, above the joined line, without a question (the value read
// unsure is not written over). A product named after the joined header is told once, in
// the substance window's words, and the table keeps its bytes.
TEST_F(ChoixTableSubstancesTest, AJoinedRecordTakesBothChoicesOrNeitherAndIsTold) {
    const QByteArray propres = choix_table::kProduit + "CAS=64-19-7\r\nTMP=4\r\n";
    const QByteArray jointe = "ICPE=1312[Eau]\r\nCAS=7732-18-5\r\nTMP=12\r\nICPE=2101\r\n";
    struct Cas {
        const char* nom;
        QString produit;
        QString tmpEtiquette, icpeEtiquette;   // the label's keys ("" none)
        QStringList coches;                     // the tables ticked in this opening
        QStringList rubriques;                  // the rubrics ticked in this opening
        std::deque<int> reponses;
        QByteArray attendu;
        int questions;
        QStringList dit;                        // a message told once that holds these
    };
    const std::vector<Cas> cas = {
        {"both from the label, Oui", QStringLiteral("Acide acétique"), QStringLiteral("30"), QStringLiteral("1413"), {}, {}, {vbYes},
         propres + jointe, 0, {}},
        {"both from the label, Non", QStringLiteral("Acide acétique"), QStringLiteral("30"), QStringLiteral("1413"), {}, {}, {vbNo},
         propres + jointe, 0, {}},
        {"one from the label, one ticked", QStringLiteral("Acide acétique"), QString(), QStringLiteral("1413"),
         {QStringLiteral("30")}, {}, {}, choix_table::kProduit + "CAS=64-19-7\r\nTMP=4 30\r\n" + jointe, 0, {}},
        // Not joined: a damaged "ICPE", which the load did not tick and the user did not
        // touch, keeps its bytes; the table ticked goes, without a question.
        {"a damaged value and one ticked", QStringLiteral("Acide acétique"), QString(), QString(), {QStringLiteral("30")}, {}, {},
         choix_table::kProduit + "CAS=64-19-7\r\nTMP=4 30\r\nICPE=13\x01" "12\r\n[Eau]\r\nCAS=7732-18-5\r\n", 0, {}},
        // Both ticked, "Non": the closing, which saves again, writes neither (the case the
        // property shrank to).
        {"a damaged value and both ticked, Non", QStringLiteral("Acide acétique"), QString(), QString(), {QStringLiteral("30")},
         {QStringLiteral("1413")}, {vbNo}, propres + "ICPE=13\x01" "12\r\n[Eau]\r\nCAS=7732-18-5\r\n", 1, {}},
        {"the product named after the joined header", QStringLiteral("Eau"), QString(), QString(), {QStringLiteral("30")}, {}, {},
         propres + jointe, 0,
         {QStringLiteral("« ICPE=1312[Eau] »"), QStringLiteral("a perdu sa fin de ligne"),
          QStringLiteral("remettez « [Eau] » au début d'une ligne à lui")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool abimee = c.attendu.contains("ICPE=\r\n") || c.attendu.contains("ICPE=13\x01");
        ecrireTable(abimee ? propres + "ICPE=13\x01" "12\r\n[Eau]\r\nCAS=7732-18-5\r\n" : propres + jointe);
        f->txtName[0]->setPlainText(c.produit);
        for (const QString& doc : {Chemin_Document_Etiquette(), cheminEtiquette()}) {
            for (const auto& [cle, valeur] : {std::pair{QStringLiteral("TMP"), c.tmpEtiquette}, std::pair{QStringLiteral("ICPE"), c.icpeEtiquette}}) {
                if (valeur.isEmpty()) (void)SupprimerCleINI(doc, QStringLiteral("FDS"), cle);
                else ASSERT_TRUE(EcrireINI(doc, QStringLiteral("FDS"), cle, valeur));
            }
        }
        // The label is that file's, as if opened from it: its editor writes there without asking.
        Fixer_Origine_Document_Etiquette(QFileInfo(cheminEtiquette()).absoluteFilePath());
        IniFile::viderCache();
        Scripts().messages.clear();
        Scripts().reponses = c.reponses;
        editer([&](frmFDS& e) {
            for (const QString& code : c.coches) {
                const int k = choix_table::entree(e.lstTMP, code + QStringLiteral(" :"));
                ASSERT_GE(k, 0);
                e.lstTMP->setSelected(k, true);
            }
            for (const QString& code : c.rubriques) {
                ListeCoches* l = e.lstICPE[size_t(Liste_ICPE(code))];
                const int k = choix_table::entree(l, code + QStringLiteral(" :"));
                ASSERT_GE(k, 0);
                l->setSelected(k, true);
            }
            e.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        });
        Scripts().reponses.clear();
        EXPECT_EQ(lireOctets(table()).toStdString(), c.attendu.toStdString());
        int questions = 0, dits = 0;
        for (const auto& m : Scripts().messages) {
            if (m.boutons() == vbYesNo) {
                ++questions;
                EXPECT_TRUE(m.texte.contains(QStringLiteral(": « ICPE »."))) << m.texte.toStdString();
                if (!abimee)
                    for (const QString& mot : {QStringLiteral("« Eau »"), QStringLiteral("(« ICPE=1312[Eau] ») a perdu sa fin de ligne")})
                        EXPECT_TRUE(m.texte.contains(mot)) << m.texte.toStdString();
            } else if (m.texte.contains(QStringLiteral("n'ont pas été enregistrés dans le fichier DataSubs.sbs"))) {
                ++dits;
                for (const QString& mot : c.dit) EXPECT_TRUE(m.texte.contains(mot)) << m.texte.toStdString();
            } else if (!abimee || !m.texte.contains(QStringLiteral("« ICPE »"))) {
                // The opening tells the damaged value it did not tick, and nothing else is said.
                ADD_FAILURE() << m.texte.toStdString();
            }
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(dits, c.dit.isEmpty() ? 0 : 1);
    }
}
