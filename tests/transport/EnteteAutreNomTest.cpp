// The window's save and removal of a row find the row's entry by the name its values make.
// A header written by hand otherwise ("[1090-II-T4]" over a last part "TP1") bears another
// name: a save by the values' name would add a new entry (the row's own keeping its old
// values, grid and file disagreeing), a removal would reach another entry bearing that name.
// Such a row is neither saved nor removed, and the user is told once. A row whose header bears
// its values' name is saved even when a value of its name was not read sure (a key standing
// twice): the save asks, naming the values, and "Oui" writes the shown values over the key's
// first line and takes its later lines away, so that the next reading is sound.
#include "KordavinTest.h"

#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "transport/TableTransport.h"
#include "transport/frmTransport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// An entry with every key: "<tag>C<column>" outside the name, the name parts given; the header
// as given (by default the name the values make).
QByteArray entreeNommee(ModeTransport mode, const QByteArray& un, const QByteArray& groupe, const QByteArray& fin, const QByteArray& tag,
                  const QByteArray& entete = QByteArray()) {
    const auto& d = Description_Table(mode);
    QByteArray t = "[" + (entete.isEmpty() ? un + "-" + groupe + "-" + fin : entete) + "]\r\n";
    for (int c = 1; c <= kClesTransport; ++c) {
        QByteArray v = tag + "C" + QByteArray::number(c);
        if (c == 4) v = groupe;
        else if (c == d.colonneFin) v = fin;
        t += d.cles[size_t(c - 1)].toLatin1() + "=" + v + "\r\n";
    }
    return t;
}

}  // namespace

class EnteteAutreNomTest : public KordavinTest {
protected:
    QString ecrire(const QByteArray& octets) {
        const QString f = donnees_ + QStringLiteral("ADR.clp");
        QFile o(f);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(o.write(octets), octets.size());
        o.close();
        IniFile::viderCache();
        return f;
    }
    static int ligneDe(frmTransport& w, const QString& valeurColonne2) {
        for (int i = 1; i < w.fgd->Rows(); ++i)
            if (w.fgd->TextMatrix(i, 2) == valeurColonne2) return i;
        return -1;
    }
    // The row chosen by a click, one key typed into the box of column 8, "Enregistrer".
    static void changerEtEnregistrer(frmTransport& w, int r) {
        w.fgd->setRow(r);
        w.fgd->setCol(0);
        w.fgd_Click();
        w.txt[8]->setFocus();
        QTest::keyClicks(w.txt[8], QStringLiteral("X"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
};

// A header that bears another name than the values make: neither saved nor removed, one word
// each time; with another entry bearing the values' name, that entry is not touched either.
TEST_F(EnteteAutreNomTest, ARowWhoseHeaderBearsAnotherNameIsNeitherSavedNorRemoved) {
    for (const bool autreEntree : {false, true}) {
        SCOPED_TRACE(autreEntree);
        const QByteArray octets = entreeNommee(ModeTransport::Route, "1090", "II", "TP1", "E00", "1090-II-T4") +
                                  (autreEntree ? entreeNommee(ModeTransport::Route, "1090", "II", "TP1", "E01") : QByteArray()) +
                                  entreeNommee(ModeTransport::Route, "1230", "II", "TP3", "E02");
        const QString f = ecrire(octets);
        auto w = std::make_unique<frmADR>();
        w->show();
        QApplication::setActiveWindow(w.get());
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
        const int r = ligneDe(*w, QStringLiteral("E00C2"));
        ASSERT_GE(r, 1);
        const int lignes = w->fgd->Rows();
        changerEtEnregistrer(*w, r);
        EXPECT_EQ(lireOctets(f), octets);
        EXPECT_EQ(w->fgd->Rows(), lignes);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("un autre nom")))
            << dialogues().messages[0].texte.toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Rien n'a été enregistré")));
        dialogues().messages.clear();
        w->fgd->setRow(ligneDe(*w, QStringLiteral("E00C2")));
        w->cmdKill_Click();
        EXPECT_EQ(lireOctets(f), octets);
        EXPECT_EQ(w->fgd->Rows(), lignes);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Rien n'a été supprimé")))
            << dialogues().messages[0].texte.toStdString();
        // The sound rows are saved as before (the changes of the refused row dropped when the
        // row changes).
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbNo;
        changerEtEnregistrer(*w, ligneDe(*w, QStringLiteral("E02C2")));
        EXPECT_TRUE(lireOctets(f).contains(Description_Table(ModeTransport::Route).cles[7].toLatin1() + "=E02C8X\r\n"))
            << lireOctets(f).toStdString();
        EXPECT_TRUE(lireOctets(f).startsWith(entreeNommee(ModeTransport::Route, "1090", "II", "TP1", "E00", "1090-II-T4")));
        w.reset();
    }
}

// A key standing twice (a line copied by hand at the end of the entry): the name's last part
// comes after the key's first line, so it is not read sure, but the header bears the name. The
// save asks, naming the values; "Non" writes nothing; "Oui" writes the shown values and takes
// the copied line away: the next reading is sound.
TEST_F(EnteteAutreNomTest, AKeyStandingTwiceIsSavedAfterTheQuestionAndTheFileIsSoundAgain) {
    for (const ModeTransport mode : {ModeTransport::Route, ModeTransport::Air}) {
        SCOPED_TRACE(int(mode));
        const auto& d = Description_Table(mode);
        const QString fichier = donnees_ + d.fichier;
        const QByteArray fin = mode == ModeTransport::Air ? QByteArray("E00C1") : QByteArray("TP1");
        QByteArray e = entreeNommee(mode, "1090", "II", fin, "E00");
        const QByteArray copie = d.cles[5].toLatin1() + "=COPIE\r\n";
        const QByteArray octets = e + copie + entreeNommee(mode, "1230", "II", mode == ModeTransport::Air ? "E02C1" : "TP3", "E02");
        {
            QFile o(fichier);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(o.write(octets), octets.size());
        }
        IniFile::viderCache();
        std::unique_ptr<frmTransport> w;
        if (mode == ModeTransport::Air) w = std::make_unique<frmIATA>();
        else w = std::make_unique<frmADR>();
        w->show();
        QApplication::setActiveWindow(w.get());
        dialogues().messages.clear();
        const int r = ligneDe(*w, QStringLiteral("E00C2"));
        ASSERT_GE(r, 1);
        dialogues().reponseParDefaut = vbNo;
        changerEtEnregistrer(*w, r);
        EXPECT_EQ(lireOctets(fichier), octets);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("n'ont pas pu être lues sûrement")))
            << dialogues().messages[0].texte.toStdString();
        EXPECT_FALSE(dialogues().messages[0].texte.contains(QStringLiteral("Rien n'a été enregistré")));
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        const QByteArray ecrit = lireOctets(fichier);
        EXPECT_FALSE(ecrit.contains(copie)) << ecrit.toStdString();
        EXPECT_TRUE(ecrit.contains(d.cles[7].toLatin1() + "=E00C8X\r\n")) << ecrit.toStdString();
        const LectureTransport l = Lire_Table_Transport(mode, fichier);
        EXPECT_TRUE(l.degats.empty()) << Message_Degats_Transport(mode, l).toStdString();
        EXPECT_EQ(l.nombre(), 2u);
        w.reset();
    }
}
