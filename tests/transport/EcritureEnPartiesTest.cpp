// A long transport table is read by the writer in parts side by side, and a global replace
// looks up its entries side by side in the order the grid holds them: the file written must be
// the one that the writes made one after the other, on one thread, give — whatever the number
// of parts, the reading order, the encoding and the damage standing at or near a cut.
#include "KordavinTest.h"

#include "platform/Parallele.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"

#include <QFile>

namespace {

// The section name of entry i of the table below.
QByteArray nomEntree(int i) {
    const char* groupes[] = {"I", "II", "III", ""};
    const QByteArray ge = groupes[i % 4];
    return QByteArray::number(1000 + (i * 7919) % 2500) + "-" + (ge.isEmpty() ? QByteArray("F1") : ge) + "-TP" +
           QByteArray::number(i);
}

// A table of about 1.1 MB, four parts of the reading: sound entries, and every 97 entries one of the shapes that the
// reading treats apart, so that some stand at or near wherever a part is cut. The file stops
// without its last line end.
QByteArray tableLongue(bool utf8) {
    QByteArray t = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray e = utf8 ? QByteArray("\xC3\xA9") : QByteArray("\xE9");   // "é"
    const char* groupes[] = {"I", "II", "III", ""};
    for (int i = 0; i < 6500; ++i) {
        const QByteArray ge = groupes[i % 4];
        QByteArray entete = "[" + nomEntree(i) + "]";
        QByteArray col6 = "Col6=274 640D";
        QByteArray fin = "\r\n";
        QByteArray col9 = "Col9=P001 IBC02 R001";
        QByteArray groupe = ge, col13 = "TP" + QByteArray::number(i);
        bool sansCol6 = false;
        switch (i % 97 == 0 ? (i / 97) % 8 : -1) {
        case 0: entete = "\x01\x02" + entete; break;                         // a damaged header
        case 1: entete.chop(1); break;                                       // a header without its "]"
        case 2: col6 = "Col6=27\x01 4"; break;                               // a damaged value
        case 3: entete = "   " + entete + "  "; break;                       // blanks around a header
        case 4: col9 = "Col9=P001 [IBC] R001"; break;                        // brackets in a value
        case 5:                                                              // a name borne twice
            entete = "[" + nomEntree(i - 1) + "]";
            groupe = groupes[(i - 1) % 4];
            col13 = "TP" + QByteArray::number(i - 1);
            break;
        case 6: sansCol6 = true; break;                                      // a key missing
        case 7: fin = "\r"; break;                                           // CR alone as line end
        }
        if (utf8 && i == 1500) col6 = "Col6=\xFF\xFE";                        // bytes that are not UTF-8
        t += entete + fin + "Col1=MATI" + e + "RE N" + QByteArray::number(i) + fin + "Col2=3" + fin + "Col3=F1" + fin +
             "Col4=" + groupe + fin + "Col5=3" + fin + (sansCol6 ? QByteArray() : col6 + fin) + "Col7=1 L" + fin + "Col8=E2" +
             fin + col9 + fin + "Col10=" + fin + "Col11=MP19" + fin + "Col12=T4" + fin + "Col13=" + col13 + fin;
    }
    t.chop(2);
    return t;
}

class EcritureEnParties : public KordavinTest {
protected:
    void TearDown() override {
        InstallerNombreFils(filsAvant_);
        KordavinTest::TearDown();
    }
    // The table written afresh under `nom`, and read as the window reads it.
    QString table(const QString& nom, const QByteArray& octets) { return ecrireFichier(nom, octets); }
    int filsAvant_ = InstallerNombreFils(0);
};

}  // namespace

TEST_F(EcritureEnParties, AGlobalReplaceWritesWhatTheWritesOneAfterTheOtherWriteWhateverTheParts) {
    ParametresRemplacement p;
    p.action = ActionRemplacement::Ajouter;
    p.colonne = 6;
    p.nouveauCode = QStringLiteral("SP9");
    const auto& d = Description_Table(ModeTransport::Route);
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        const QByteArray octets = tableLongue(utf8);
        ASSERT_GT(octets.size(), 4 * 256 * 1024);   // four parts
        InstallerNombreFils(1);
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, table(QStringLiteral("lu.clp"), octets));
        ASSERT_GT(l.nombre(), 6400u);
        const int n = int(l.nombre());
        const auto ligne = [&](int i) { return l.ligne(size_t(i)); };
        const auto abimee = [&](int i, int c) { return l.celluleAbimee(size_t(i), c); };

        // The writes one after the other, on one thread: every entry whose column 6 and name
        // were read sure, and that the file holds under its name, each into its own entry (a
        // name borne twice: the row's place among the rows of that name, the file's order).
        const QString attendu = table(QStringLiteral("attendu.clp"), octets);
        int nonEcrites = 0;
        {
            EcritureTransport f(attendu);
            QHash<QString, int> vus;
            for (int i = 0; i < n; ++i) {
                const QString nom = Nom_Section_Transport(ModeTransport::Route, l.ligne(size_t(i)));
                const int rang = vus[nom.toCaseFolded()]++;
                if (nom.isEmpty() || abimee(i, 6) || abimee(i, 3) || abimee(i, 4) || abimee(i, 13) || !f.existe(nom, rang)) {
                    ++nonEcrites;
                    continue;
                }
                ASSERT_TRUE(f.ecrire(nom, d.cles[5], Cellule_Remplacee(p, l.ligne(size_t(i))[6]), rang));
            }
            ASSERT_TRUE(f.valider());
        }
        // Damaged values, entries short of a key, the cut last one (part of its name).
        EXPECT_GT(nonEcrites, 0);
        const QByteArray octetsAttendus = lireOctets(attendu);
        ASSERT_NE(octetsAttendus, octets);
        // A name borne twice: each entry is written, the one of each row.
        const LectureTransport relue = Lire_Table_Transport(ModeTransport::Route, attendu);
        QStringList valeurs;
        for (size_t i = 0; i < relue.nombre(); ++i)
            if (relue.sections[i] == QString::fromLatin1(nomEntree(484))) valeurs << relue.ligne(i)[6];
        EXPECT_EQ(valeurs, QStringList({QStringLiteral("274 640D SP9"), QStringLiteral("274 640D SP9")}));

        std::vector<int> aRebours(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) aRebours[size_t(i)] = n - 1 - i;
        for (const int fils : {1, 4}) {
            for (const bool rebours : {false, true}) {
                SCOPED_TRACE(testing::Message() << fils << " threads, " << (rebours ? "read backwards" : "read in order"));
                InstallerNombreFils(fils);
                const QString c = table(QStringLiteral("remplace.clp"), octets);
                const ResultatRemplacement r = Remplacer_Transport(ModeTransport::Route, c, n, ligne, p, {}, abimee,
                                                                   rebours ? std::span<const int>(aRebours) : std::span<const int>());
                ASSERT_TRUE(r.ecrit);
                EXPECT_TRUE(lireOctets(c) == octetsAttendus);
                EXPECT_EQ(int(r.gardees.size() + r.introuvables.size()), nonEcrites);
            }
        }
    }
}

TEST_F(EcritureEnParties, ASaveAndARemovalWriteTheSameBytesInOnePartOrInFour) {
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        const QByteArray octets = tableLongue(utf8);
        std::vector<QString> valeurs(13, QStringLiteral("X"));
        QByteArray ecrits[2], retires[2];
        for (const int k : {0, 1}) {
            InstallerNombreFils(k == 0 ? 1 : 4);
            const QString c = table(QStringLiteral("t.clp"), octets);
            // An entry in the middle of the file, renamed; one whose key is missing; a new one.
            ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, c, QString::fromLatin1(nomEntree(1501)),
                                                QStringLiteral("1230-II-TP9999"), valeurs));
            ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, c, QString(), QString::fromLatin1(nomEntree(582)), valeurs));
            ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, c, QString(), QStringLiteral("9999-I-NEUVE"), valeurs));
            // The second entry of a name borne twice.
            PlaceEntreeTransport seconde;
            seconde.rang = 1;
            const QString double_ = QString::fromLatin1(nomEntree(484));
            ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, c, double_, double_, valeurs, seconde));
            ecrits[k] = lireOctets(c);
            EXPECT_EQ(Supprimer_Entree_Transport(c, double_, 1), ResultatSuppression::Supprimee);
            retires[k] = lireOctets(c);
            // The first entry of that name keeps its value; the second was written, then removed.
            const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, c);
            QStringList col6;
            for (size_t i = 0; i < l.nombre(); ++i)
                if (l.sections[i] == double_) col6 << l.ligne(i)[6];
            EXPECT_EQ(col6, QStringList({QStringLiteral("274 640D")}));
            EXPECT_TRUE(ecrits[k].contains("[" + nomEntree(484) + "]\r\nCol1=X\r\n") || ecrits[k].contains("[" + nomEntree(484) + "]\rCol1=X\r"));
        }
        EXPECT_TRUE(ecrits[0] == ecrits[1]);
        EXPECT_TRUE(retires[0] == retires[1]);
        EXPECT_NE(ecrits[0], octets);
    }
}
