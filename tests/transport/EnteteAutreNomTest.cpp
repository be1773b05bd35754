// The window's save and removal of a row find the row's entry by the name its values make.
// A header written by hand otherwise ("[1090-II-T4]" over a last part "TP1") bears another
// name: a save by the values' name would add a new entry (the row's own keeping its old
// values, grid and file disagreeing), a removal would reach another entry bearing that name.
// Such a row is neither saved nor removed, and the user is told once. A row whose header bears
// its values' name is saved even when a value of its name was not read sure (a key standing
// twice): the save asks, naming the values, and "Oui" writes the shown values over the key's
// first line and takes its later lines away, so that the next reading is sound.
#include "KordavinTest.h"
#include "Proprietes.h"

#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "transport/TableTransport.h"
#include "transport/frmTransport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>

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

// The window's save and removal of a generated row, against what the test knows of the entry
// it was read from. A table of two to four entries in any mode (names often borne twice), each
// entry sound, or with a header written by hand otherwise than its values make ("…-T4"), or
// with a key line copied by hand at its end (the key standing twice, a later value "COPIE").
// The user clicks a row, types a letter into the box of column 8 and saves, or removes the row;
// every question is answered as drawn (Oui or Non).
// - A row whose header bears another name: neither saved nor removed, told once, the file's
//   bytes unchanged.
// - A key standing twice, saved with "Oui": the next reading of that entry is sound (the copied
//   line gone, the value shown kept, the letter typed there); with "Non": nothing written.
// - Whatever is written, the bytes of every other entry stay as they were: the file is the
//   bytes before the row's entry, something in its place, the bytes after it.
PROPRIETE_F(EnteteAutreNomPropriete, EnteteAutreNomTest, AWriteLandsOnlyOnTheRowsOwnSureEntry, 100, 3000) {
    const ModeTransport mode = *rc::gen::element(ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air);
    const auto& d = Description_Table(mode);
    const int n = *rc::gen::inRange(2, 5);
    enum Sorte { Saine, AutreNom, CleDouble };
    std::vector<Sorte> sortes;
    std::vector<int> copiees;   // the column whose key stands twice
    std::vector<QByteArray> blocs;
    for (int e = 0; e < n; ++e) {
        const QByteArray un = *rc::gen::element(QByteArray("1090"), QByteArray("1230"));
        const QByteArray groupe = *rc::gen::element(QByteArray("I"), QByteArray("II"));
        const QByteArray fin = *rc::gen::element(QByteArray("TP1"), QByteArray("TP3"));
        const Sorte s = *rc::gen::element(Saine, AutreNom, CleDouble);
        const QByteArray tag = "E0" + QByteArray::number(e);
        QByteArray b = entreeNommee(mode, un, groupe, fin, tag, s == AutreNom ? un + "-" + groupe + "-T4" : QByteArray());
        // A key outside the name and outside column 8 (the one typed).
        int c = -1;
        if (s == CleDouble) {
            std::vector<int> choix;
            for (int k = 5; k <= kClesTransport; ++k)
                if (k != 8 && std::find(d.colonnesNom.begin(), d.colonnesNom.end(), k) == d.colonnesNom.end()) choix.push_back(k);
            c = *rc::gen::elementOf(choix);
            b += d.cles[size_t(c - 1)].toLatin1() + "=COPIE\r\n";
        }
        sortes.push_back(s);
        copiees.push_back(c);
        blocs.push_back(b);
    }
    QByteArray octets;
    for (const QByteArray& b : blocs) octets += b;
    const int cible = *rc::gen::inRange(0, n);
    const bool suppression = *rc::gen::arbitrary<bool>();
    const bool oui = *rc::gen::arbitrary<bool>();
    RC_TAG(sortes[size_t(cible)] == Saine ? "a sound entry" : sortes[size_t(cible)] == AutreNom ? "a header bearing another name"
                                                                                               : "a key standing twice");
    RC_TAG(suppression ? "removed" : "saved", oui ? "Oui" : "Non");

    const QString fichier = donnees_ + d.fichier;
    {
        QFile o(fichier);
        RC_ASSERT(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        RC_ASSERT(o.write(octets) == octets.size());
    }
    IniFile::viderCache();
    std::unique_ptr<frmTransport> w;
    if (mode == ModeTransport::Route) w = std::make_unique<frmADR>();
    else if (mode == ModeTransport::Mer) w = std::make_unique<frmIMDG>();
    else w = std::make_unique<frmIATA>();
    w->show();
    QApplication::setActiveWindow(w.get());
    dialogues().messages.clear();
    dialogues().reponseParDefaut = oui ? vbYes : vbNo;
    const QString tag = QStringLiteral("E0%1").arg(cible);
    const int r = ligneDe(*w, tag + QStringLiteral("C2"));
    RC_ASSERT(r >= 1);
    if (suppression) {
        w->fgd->setRow(r);
        w->fgd->setCol(0);
        w->fgd_Click();
        QTest::mouseClick(w->cmdKill, Qt::LeftButton);
    } else {
        changerEtEnregistrer(*w, r);
    }
    const QByteArray apres = lireOctets(fichier);
    std::vector<std::string> messages;
    for (const auto& m : dialogues().messages) messages.push_back(m.texte.toStdString());
    RC_LOG() << "messages: " << ::testing::PrintToString(messages) << "\nfile after: " << apres.toStdString() << "\n";
    w.reset();

    qsizetype debut = 0;
    for (int e = 0; e < cible; ++e) debut += blocs[size_t(e)].size();
    const QByteArray avant = octets.left(debut), suite = octets.mid(debut + blocs[size_t(cible)].size());
    // Every other entry keeps its bytes.
    RC_ASSERT(apres.startsWith(avant));
    RC_ASSERT(apres.endsWith(suite));
    RC_ASSERT(apres.size() >= avant.size() + suite.size());
    const QByteArray place = apres.mid(avant.size(), apres.size() - avant.size() - suite.size());
    const Sorte s = sortes[size_t(cible)];
    if (s == AutreNom) {
        RC_ASSERT(apres == octets);
        int dits = 0;
        for (const auto& m : dialogues().messages)
            dits += m.texte.contains(suppression ? QStringLiteral("Rien n'a été supprimé") : QStringLiteral("Rien n'a été enregistré"));
        RC_ASSERT(dits == 1);
        return;
    }
    if (!oui) {
        // "Non" to the deletion's confirmation, or to the question before saving an entry that
        // holds values not read sure: nothing written. (A sound entry's save asks nothing.)
        if (suppression || s == CleDouble) RC_ASSERT(apres == octets);
        if (suppression || s == CleDouble) return;
    }
    if (suppression) {
        RC_ASSERT(place.isEmpty());
        return;
    }
    // Saved: the entry in its place reads sound, with the letter typed and its own values.
    RC_ASSERT(!place.contains("COPIE"));
    const QString bloc = donnees_ + QStringLiteral("bloc.clp");
    {
        QFile o(bloc);
        RC_ASSERT(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(place);
    }
    const LectureTransport l = Lire_Table_Transport(mode, bloc);
    RC_ASSERT(l.nombre() == 1u);
    RC_ASSERT(l.degats.empty());
    for (int c = 1; c <= kClesTransport; ++c) {
        if (c == 4 || c == d.colonneFin) continue;
        const QString attendu = tag + QStringLiteral("C%1").arg(c) + (c == 8 ? QStringLiteral("X") : QString());
        RC_ASSERT(l.ligne(0)[size_t(c)] == attendu);
    }
}
