// A lost line end that joins the next entry's header to the last value of the entry before
// ("CiternDispo=ÉTHANOL[1170-III-TP1]"): that value is not read sure (never listed nor
// published, and section 14 says why), the entry whose header was joined lends none of its keys
// to the entry before and is named as left out, and no write of another entry changes its
// bytes; a row whose name is made of that value names no entry of the file.
#include "KordavinTest.h"

#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"
#include "transport/frmTransport.h"

#include <QApplication>
#include <QTest>

namespace {

// An entry of the table with every key: value "<tag>C<column>" outside the name; the name
// parts given. `sauf`: a key left out.
QByteArray entree(ModeTransport mode, const QByteArray& un, const QByteArray& groupe, const QByteArray& fin, const QByteArray& tag,
                  int sauf = -1) {
    const auto& d = Description_Table(mode);
    QByteArray t = "[" + un + "-" + groupe + "-" + fin + "]\r\n";
    for (int c = 1; c <= kClesTransport; ++c) {
        if (c == sauf) continue;
        QByteArray v = tag + "C" + QByteArray::number(c);
        if (c == 4) v = groupe;
        else if (c == d.colonneFin) v = fin;
        t += d.cles[size_t(c - 1)].toLatin1() + "=" + v + "\r\n";
    }
    return t;
}

struct Table {
    ModeTransport mode;
    QByteArray fichier;
    QByteArray octets;   // 1090 (no "Col6"-like key 6, its last line end lost), 1170 joined to it, 1230
    QByteArray avant, joint, apres;   // the bytes of each entry (1090's without the lost line end)
    QByteArray fin1090;               // 1090's last part of the name
};

Table table(ModeTransport mode) {
    const auto& d = Description_Table(mode);
    Table t;
    t.mode = mode;
    t.fichier = d.fichier.toLatin1();
    t.fin1090 = mode == ModeTransport::Air ? QByteArray("E00C1") : QByteArray("TP1");
    t.avant = entree(mode, "1090", "II", t.fin1090, "E00", 6);
    t.avant.chop(2);
    t.joint = entree(mode, "1170", "III", mode == ModeTransport::Air ? QByteArray("E01C1") : QByteArray("TP2"), "E01");
    t.apres = entree(mode, "1230", "II", mode == ModeTransport::Air ? QByteArray("E02C1") : QByteArray("TP3"), "E02");
    t.octets = t.avant + t.joint + t.apres;
    return t;
}

int rangeeDe(const LectureTransport& l, const QString& un) {
    for (size_t i = 0; i < l.nombre(); ++i)
        if (l.ligne(i)[0] == un) return int(i);
    return -1;
}

}  // namespace

class EnteteJointTest : public KordavinTest {};

// Read as the window and the data sheet read it, in the three tables.
TEST_F(EnteteJointTest, TheValueHoldingAHeaderIsUnsureAndTheJoinedEntryLendsNothing) {
    for (const ModeTransport mode : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        const Table t = table(mode);
        SCOPED_TRACE(t.fichier.toStdString());
        const auto& d = Description_Table(mode);
        const QString f = ecrireFichier(QString::fromLatin1(t.fichier), t.octets);
        const LectureTransport l = Lire_Table_Transport(mode, f);
        ASSERT_EQ(l.nombre(), 2u);
        const int r = rangeeDe(l, QStringLiteral("1090"));
        ASSERT_EQ(r, 0);
        EXPECT_EQ(rangeeDe(l, QStringLiteral("1170")), -1);
        // The joined entry's keys are not 1090's values: its key 6 stays missing, no value of it
        // shows in 1090's row.
        for (int c = 1; c < kClesTransport; ++c) EXPECT_FALSE(l.ligne(0)[size_t(c)].contains(QStringLiteral("E01C"))) << c;
        EXPECT_TRUE(l.ligne(0)[6].isEmpty());
        EXPECT_TRUE(l.celluleAbimee(0, 6));
        // The value that holds the header: shown as read, not sure; the others sure.
        EXPECT_TRUE(l.ligne(0)[kClesTransport].contains(QStringLiteral("[1170-III-")));
        EXPECT_TRUE(l.celluleAbimee(0, kClesTransport));
        for (int c = 1; c < kClesTransport; ++c)
            if (c != 6) EXPECT_FALSE(l.celluleAbimee(0, c)) << c;
        const QString message = Message_Degats_Transport(mode, l);
        EXPECT_TRUE(message.contains(QStringLiteral("l'en-tête « [1170-III-"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("est laissée de côté"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("figure deux fois"))) << message.toStdString();
        // Section 14: the value is neither listed nor published, and the line beside the box
        // says why; the joined entry is not offered.
        const std::vector<EntreeTransport> e = Entrees_Transport_ONU(mode, QStringLiteral("1090"), f);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_TRUE(e[0].valeurs[kClesTransport - 1].isEmpty());
        EXPECT_TRUE(e[0].valeurs[5].isEmpty());
        EXPECT_EQ(e[0].valeurs[1], QStringLiteral("E00C2"));
        const QString avis = Avis_Valeur_Coupee(mode, e[0]);
        EXPECT_TRUE(avis.contains(QStringLiteral("« ") + Libelle_Champ_Transport(mode, kClesTransport) + QStringLiteral(" » se termine par "
                                                                                                                      "l'en-tête")))
            << avis.toStdString();
        EXPECT_TRUE(Entrees_Transport_ONU(mode, QStringLiteral("1170"), f).empty());
        EXPECT_EQ(lireOctets(f), t.octets);
        (void)d;
    }
}

// The joined entry's designation damaged, or lacking in the entry before: the header is still
// seen, by the first key of the joined entry that the entry before holds.
TEST_F(EnteteJointTest, TheJoinedHeaderIsSeenByAnyKeyTheEntryBeforeHolds) {
    for (const QByteArray& suite : {QByteArray("C\x01ol1=B\r\nCol2=8\r\nCol6=PRETEE\r\n"), QByteArray("Col6=PRETEE\r\nCol2=8\r\n")}) {
        const QByteArray t = "[1090-II-TP1]\r\nCol2=3\r\nCol4=II\r\nCol13=TP1[1170-II-TP2]\r\n" + suite;
        const LectureTransport l = Lire_Texte_Transport(ModeTransport::Route, QString::fromLatin1(t));
        ASSERT_EQ(l.nombre(), 1u);
        EXPECT_EQ(l.ligne(0)[6], QString());
        EXPECT_EQ(l.ligne(0)[2], QStringLiteral("3"));
        EXPECT_TRUE(l.celluleAbimee(0, 13));
        EXPECT_FALSE(l.celluleAbimee(0, 2));
        EXPECT_TRUE(Message_Degats_Transport(ModeTransport::Route, l).contains(QStringLiteral("« 1170-II-TP2 » est laissée de côté")));
    }
}

// A value that merely ends with brackets, followed by another key or a header, is a value.
TEST_F(EnteteJointTest, AValueEndingInBracketsIsAValue) {
    const QByteArray t = "[1090-II-]\r\nCol1=A\r\nCol5=3 [1170-III-]\r\nCol6=B\r\nCol13=C [1230-II-]\r\n[1170-II-]\r\nCol1=D\r\n";
    const LectureTransport l = Lire_Texte_Transport(ModeTransport::Route, QString::fromLatin1(t));
    ASSERT_EQ(l.nombre(), 2u);
    EXPECT_EQ(l.ligne(0)[5], QStringLiteral("3 [1170-III-]"));
    EXPECT_EQ(l.ligne(0)[13], QStringLiteral("C [1230-II-]"));
    EXPECT_FALSE(l.celluleAbimee(0, 5));
    EXPECT_FALSE(l.celluleAbimee(0, 13));
}

// Writes of the other entries, a new entry, a global replace over every row: the joined pair
// keeps its bytes. Where the name of the entry whose last value holds the header is sure (the
// air table): its save leaves that line as it is and writes the key's value before it; its
// removal gives the header its line back, and the joined entry reads again.
TEST_F(EnteteJointTest, NoWriteChangesTheJoinedEntrysBytes) {
    for (const ModeTransport mode : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        const Table t = table(mode);
        SCOPED_TRACE(t.fichier.toStdString());
        const auto& d = Description_Table(mode);
        const QString f = ecrireFichier(QString::fromLatin1(t.fichier), t.octets);
        const QByteArray paire = t.avant + t.joint;
        // A save of 1230.
        {
            const LectureTransport l = Lire_Table_Transport(mode, f);
            const int r = rangeeDe(l, QStringLiteral("1230"));
            ASSERT_GE(r, 0);
            std::vector<QString> v(l.ligne(size_t(r)).begin() + 1, l.ligne(size_t(r)).begin() + kChampsTransport);
            v[7] = QStringLiteral("NOUVEAU");
            const QString nom = Nom_Section_Transport(mode, l.ligne(size_t(r)));
            ASSERT_TRUE(Ecrire_Entree_Transport(mode, f, nom, nom, v));
            EXPECT_TRUE(lireOctets(f).startsWith(paire)) << lireOctets(f).toStdString();
        }
        // A new entry, the table ending without its last line end: it goes before the entry
        // of that line, never between the value and the header it holds.
        {
            ecrireFichier(QString::fromLatin1(t.fichier), t.avant + t.joint.chopped(2));
            std::vector<QString> v(kClesTransport, QStringLiteral("N"));
            v[3] = QStringLiteral("I");
            ASSERT_TRUE(Ecrire_Entree_Transport(mode, f, QString(), QStringLiteral("9999-I-N"), v));
            const QByteArray apres = lireOctets(f);
            EXPECT_TRUE(apres.contains(t.avant + t.joint.chopped(2))) << apres.toStdString();
            EXPECT_TRUE(apres.startsWith("[9999-I-N]")) << apres.toStdString();
        }
        // A global replace adding a code to key 7 of every row, then to the last key.
        for (const int colonne : {7, kClesTransport}) {
            ecrireFichier(QString::fromLatin1(t.fichier), t.octets);
            const LectureTransport l = Lire_Table_Transport(mode, f);
            ParametresRemplacement p;
            p.action = ActionRemplacement::Ajouter;
            p.colonne = colonne;
            p.nouveauCode = QStringLiteral("SP9");
            const ResultatRemplacement res = Remplacer_Transport(
                mode, f, int(l.nombre()), [&](int i) { return l.ligne(size_t(i)); }, p, {},
                [&](int i, int c) { return l.celluleAbimee(size_t(i), c); });
            ASSERT_TRUE(res.ecrit);
            const QByteArray apres = lireOctets(f);
            EXPECT_TRUE(apres.contains(t.joint)) << apres.toStdString();
            if (colonne == kClesTransport) EXPECT_TRUE(apres.contains(paire)) << apres.toStdString();
            else EXPECT_TRUE(apres.contains(t.avant.mid(t.avant.lastIndexOf("\r\n")))) << apres.toStdString();
        }
        // The removal and the save of 1090 by the library, where its name is sure.
        if (mode != ModeTransport::Air) continue;
        ecrireFichier(QString::fromLatin1(t.fichier), t.octets);
        {
            const LectureTransport l = Lire_Table_Transport(mode, f);
            std::vector<QString> v(l.ligne(0).begin() + 1, l.ligne(0).begin() + kChampsTransport);
            v[kClesTransport - 1] = QStringLiteral("NOUVEAU");
            v[5] = QStringLiteral("F6");
            const QString nom = Nom_Section_Transport(mode, l.ligne(0));
            ASSERT_EQ(nom, QStringLiteral("1090-II-E00C1"));
            ASSERT_TRUE(Ecrire_Entree_Transport(mode, f, nom, nom, v));
            // The line holding the header stays as it is (the lost line end stays visible); the
            // key's new line goes before it, and so does the key the entry lacked.
            const QByteArray apres = lireOctets(f);
            EXPECT_TRUE(apres.contains("ColG=F6\r\nColN=NOUVEAU\r\n" + t.avant.mid(t.avant.lastIndexOf("\r\n") + 2) + t.joint))
                << apres.toStdString();
            const LectureTransport l2 = Lire_Table_Transport(mode, f);
            ASSERT_EQ(l2.nombre(), 2u);
            EXPECT_EQ(l2.ligne(0)[kClesTransport], QStringLiteral("NOUVEAU"));
            EXPECT_EQ(l2.ligne(0)[6], QStringLiteral("F6"));
            for (int c = 1; c <= kClesTransport; ++c) EXPECT_FALSE(l2.celluleAbimee(0, c)) << c;
            EXPECT_TRUE(Message_Degats_Transport(mode, l2).contains(QStringLiteral("est laissée de côté")));
        }
        ecrireFichier(QString::fromLatin1(t.fichier), t.octets);
        ASSERT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1090-II-E00C1")), ResultatSuppression::Supprimee);
        EXPECT_EQ(lireOctets(f), t.joint + t.apres);
        const LectureTransport l3 = Lire_Table_Transport(mode, f);
        ASSERT_EQ(l3.nombre(), 2u);
        EXPECT_EQ(l3.ligne(0)[2], QStringLiteral("E01C2"));
        EXPECT_TRUE(l3.degats.empty());
        (void)d;
    }
}

// The road window: the row whose name is made of the value holding the header names no entry
// of the file by that name: its save writes nothing, and says so once. Its header is sound
// and names it: "Supprimer", after the confirmation, removes its lines, and the joined header
// gets its own line back (the entry it opens reads whole), whether that row is the first or the
// second entry of its header's name; the message names nothing by the joined value.
TEST_F(EnteteJointTest, TheWindowSavesNothingForARowNamedByTheJoinedValueAndDeletesItByItsHeader) {
    for (const int place : {0, 1}) {
        SCOPED_TRACE(place);
        const Table t = table(ModeTransport::Route);
        // At place 1: another entry of its header's name before it.
        const QByteArray octets = (place == 1 ? entree(ModeTransport::Route, "1090", "II", "TP1", "E09") : QByteArray()) +
                                  t.octets;
        const QString f = donnees_ + QStringLiteral("ADR.clp");
        {
            QFile o(f);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(o.write(octets), octets.size());
        }
        IniFile::viderCache();
        auto w = std::make_unique<frmADR>();
        w->show();
        QApplication::setActiveWindow(w.get());
        dialogues().messages.clear();
        int r = -1;
        for (int i = 1; i < w->fgd->Rows(); ++i)
            if (w->fgd->TextMatrix(i, 2) == QStringLiteral("E00C2")) r = i;
        ASSERT_GE(r, 1);
        w->fgd->setRow(r);
        w->fgd->setCol(0);
        w->fgd_Click();
        w->txt[8]->setFocus();
        QTest::keyClicks(w->txt[8], QStringLiteral("X"));
        dialogues().reponseParDefaut = vbYes;
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(lireOctets(f), octets);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Rien n'a été enregistré")))
            << dialogues().messages[0].texte.toStdString();
        const int lignes = w->fgd->Rows();
        dialogues().messages.clear();
        w->fgd->setRow(r);
        QTest::mouseClick(w->cmdKill, Qt::LeftButton);
        const QByteArray avant = place == 1 ? entree(ModeTransport::Route, "1090", "II", "TP1", "E09") : QByteArray();
        EXPECT_EQ(lireOctets(f), avant + t.joint + t.apres) << lireOctets(f).toStdString();
        EXPECT_EQ(w->fgd->Rows(), lignes - 1);
        ASSERT_EQ(dialogues().messages.size(), 1u);   // the confirmation only
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Êtes-vous sûr de vouloir supprimer le n° ONU 1090")));
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
        EXPECT_TRUE(l.degats.empty()) << Message_Degats_Transport(ModeTransport::Route, l).toStdString();
        ASSERT_EQ(l.nombre(), size_t(place) + 2);
        EXPECT_EQ(l.ligne(size_t(place))[0], QStringLiteral("1170"));
        EXPECT_EQ(l.ligne(size_t(place))[2], QStringLiteral("E01C2"));
        w.reset();
    }
}

// A key standing twice in an entry: its later lines may be another entry's (a header lost
// among them, here one whose line after it is damaged, or two tables merged by hand), so every
// value read from that key's first line down is not sure: shown as read (the first line),
// never listed nor published; the values read before it stay sure.
TEST_F(EnteteJointTest, AKeyStandingTwiceLeavesNoValueFromItsFirstLineSure) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        int premiere;   // the first column not sure (they run to 13)
        QString col6;   // what row 0 shows in column 6
    };
    QByteArray debut = "[1090-II-TP1]\r\nCol1=A\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\n";
    for (int c = 7; c <= 12; ++c) debut += "Col" + QByteArray::number(c) + "=V" + QByteArray::number(c) + "\r\n";
    const Cas cas[] = {
        // 1090 has no Col6; the header of the entry after it lost whole: that entry's lines
        // read as 1090's, its Col6 shown as read but not sure.
        {"a header line lost", debut + "Col13=TP1\r\nCol1=B\r\nCol2=8\r\nCol6=PRETEE\r\n", 1, QStringLiteral("PRETEE")},
        // A line copied at the end of the entry by hand.
        {"a line copied by hand", debut + "Col13=TP1\r\nCol5=3\r\n", 5, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = ecrireFichier(QStringLiteral("ADR.clp"), c.octets);
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
        ASSERT_EQ(l.nombre(), 1u);
        EXPECT_EQ(l.ligne(0)[6], c.col6);
        EXPECT_EQ(l.ligne(0)[2], QStringLiteral("3"));
        for (int k = 1; k <= kClesTransport; ++k) EXPECT_EQ(l.celluleAbimee(0, k), k >= c.premiere) << k;
        EXPECT_TRUE(Message_Degats_Transport(ModeTransport::Route, l).contains(QStringLiteral("figure deux fois")));
        const std::vector<EntreeTransport> e = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("1090"), f);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_TRUE(e[0].valeurs[5].isEmpty());
        if (c.premiere > 1) EXPECT_EQ(e[0].valeurs[0], QStringLiteral("A"));
        for (int k = c.premiere; k <= kClesTransport; ++k) EXPECT_TRUE(e[0].valeurs[size_t(k - 1)].isEmpty()) << k;
        EXPECT_FALSE(Avis_Valeur_Coupee(ModeTransport::Route, e[0]).isEmpty());
    }
}

// The text before the first header ends with a joined header, and the file stops inside its
// last line: a new entry cannot go before the cut entry (no line starts there: its header would
// be joined to "Col12=" in turn and the entry lost at its own reading); it goes at the end.
// Found by the fuzzer.
TEST_F(EnteteJointTest, ANewEntryIsNeverJoinedToTheTextBeforeTheFirstHeader) {
    const QByteArray octets = "Col1=avant\r\nCol12=[1090-II-TP1]\r\nCol1=A\r\nCol2=3\r\nCol1=B\r\nCol3=cou";
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), octets);
    std::vector<QString> valeurs(kClesTransport);
    valeurs[3] = QStringLiteral("III");
    valeurs[12] = QStringLiteral("TP9");
    valeurs[0] = QStringLiteral("NOUVELLE");
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, f, QString(), QStringLiteral("9999-III-TP9"), valeurs));
    const QByteArray ecrit = lireOctets(f);
    EXPECT_TRUE(ecrit.startsWith(octets)) << ecrit.toStdString();
    const std::vector<EntreeTransport> e = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("9999"), f);
    ASSERT_EQ(e.size(), 1u) << ecrit.toStdString();
    EXPECT_EQ(e[0].valeurs[0], QStringLiteral("NOUVELLE"));
}
