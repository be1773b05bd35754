// The three transport windows driven as a user drives them: opening, sorting, copying,
// fields and their rules, saving, adding, deleting, row buttons, global replace, and the
// failures and cancellations that must leave file and grid as they were.
#include "KordavinTest.h"
#include "DisquePlein.h"
#include "LecturesRatees.h"
#include "Proprietes.h"

#include "document/Outils_Texte.h"
#include "platform/Aide.h"
#include "platform/ErreurVB.h"
#include "platform/GrilleTable.h"
#include "platform/ini.h"
#include "transport/Traitement_Transport.h"
#include "transport/frmTransport.h"
#include "transport/modTransport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

class FenetreTransportTest : public KordavinTest {
protected:
    std::unique_ptr<frmTransport> ouvrir(ModeTransport mode, bool avecFixture = true) {
        const QString nom = Description_Table(mode).fichier;
        fichier_ = donnees_ + nom;
        if (avecFixture) {
            QFile::copy(fixture(QStringLiteral("transport/") + nom), fichier_);
            QFile::setPermissions(fichier_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        IniFile::viderCache();
        std::unique_ptr<frmTransport> f;
        switch (mode) {
        case ModeTransport::Route: f.reset(new frmADR); break;
        case ModeTransport::Mer: f.reset(new frmIMDG); break;
        case ModeTransport::Air: f.reset(new frmIATA); break;
        }
        return f;
    }
    static void cliquer(frmTransport* f, int r) {
        f->fgd->setRow(r);
        f->fgd->setCol(0);
        f->fgd_Click();
    }
    static void Selectionner(frmTransport* f, int r) { f->Selectionner_Ligne(r); }
    static std::vector<QString> colonne(frmTransport* f, int c) {
        std::vector<QString> v;
        for (int r = 1; r < f->fgd->Rows(); ++r) v.push_back(f->fgd->TextMatrix(r, c));
        return v;
    }
    static int ligneDe(frmTransport* f, const QString& un, const QString& groupe = QStringLiteral("II")) {
        for (int r = 1; r < f->fgd->Rows(); ++r)
            if (f->fgd->TextMatrix(r, 0) == un && f->fgd->TextMatrix(r, 4) == groupe) return r;
        return -1;
    }
    // The road window shown and active on a table holding these bytes.
    std::unique_ptr<frmTransport> ouvrirRoute(const QByteArray& octets) {
        fichier_ = donnees_ + QStringLiteral("ADR.clp");
        QFile t(fichier_);
        EXPECT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(octets);
        t.close();
        auto f = ouvrir(ModeTransport::Route, false);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    QString fichier_;
};

TEST_F(FenetreTransportTest, AnEmptyTableOpensSilentlyAndCreatesNoFile) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        auto f = ouvrir(m, false);
        EXPECT_TRUE(f->Charge_Reussi);
        EXPECT_EQ(frmTransport::ouverte(m), f.get());
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 0"));
        EXPECT_EQ(f->fgd->Rows(), 1);
        EXPECT_FALSE(QFile::exists(fichier_));
        EXPECT_EQ(f->fgd->TextMatrix(0, 0), Description_Table(m).entetes[0].mid(1));
        EXPECT_EQ(f->cboColSort->count(), 14);
        EXPECT_EQ(f->cboColSort->currentIndex(), 0);
        EXPECT_EQ(f->cboActionRempl->currentIndex(), 0);
        EXPECT_EQ(f->cmdRempl->text(), QStringLiteral("AJOUTER"));
        EXPECT_FALSE(f->txtOldCode->isEnabled());
        // The UN number is no target of the replace.
        EXPECT_EQ(f->cboColRempl[0]->count(), 13);
        EXPECT_EQ(f->cboColRempl[0]->currentText(), m == ModeTransport::Route ? QStringLiteral("7a")
                                                    : m == ModeTransport::Mer ? QStringLiteral("7b")
                                                                              : QStringLiteral("C"));
        EXPECT_EQ(f->cboColRempl[1]->currentText(), f->cboColRempl[0]->currentText());
        // Nothing to click, delete or move on: nothing happens. "Enregistrer" without a UN
        // number says why nothing is saved.
        cliquer(f.get(), 1);
        f->cmdRowDown_Click();
        f->cmdKill_Click();
        EXPECT_TRUE(dialogues().messages.empty());
        f->cmdOK_Click();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le numéro ONU est nécessaire pour enregistrer l'entrée."));
        dialogues().messages.clear();
        EXPECT_FALSE(QFile::exists(fichier_));
        f->reject();
        EXPECT_EQ(frmTransport::ouverte(m), nullptr);
    }
}

TEST_F(FenetreTransportTest, AReadErrorIsReportedAndTheWindowStaysOpen) {
    QDir().mkpath(donnees_ + QStringLiteral("IMDG.clp"));
    auto f = ouvrir(ModeTransport::Mer, false);
    EXPECT_TRUE(f->Charge_Reussi);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(
        QStringLiteral("Erreur lors de la lecture du fichier IMDG.clp.\r\nCode : 75. Description : ")));
    EXPECT_EQ(f->fgd->Rows(), 1);
}

TEST_F(FenetreTransportTest, OpensInUNOrderSortsByAColumnAndCopies) {
    auto f = ouvrir(ModeTransport::Route);
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 6"));
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1090", "1170", "1170", "1230", "1789", "1830"}));
    EXPECT_EQ(colonne(f.get(), 4), (std::vector<QString>{"II", "II", "III", "II", "II", "II"}));
    // By the classification code (3b): C1 before F1 before FT1, UN numbers ascending inside.
    f->cboColSort->setCurrentIndex(3);
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1789", "1830", "1090", "1170", "1170", "1230"}));
    EXPECT_EQ(f->fgd->TextMatrix(1, 14), QStringLiteral("C1___6FD"));
    // Copy: the header line and the selected rows, fourteen cells each, CR ends.
    f->fgd->setRow(2);
    f->fgd->setRowSel(3);
    f->cmdCopy_Click();
    const QString texte = QApplication::clipboard()->text();
    const QStringList lignes = texte.split(u'\r');
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_TRUE(lignes[3].isEmpty());
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("N° ONU (1)\tNom et description (2)\t")));
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("1830\tACIDE SULFURIQUE")));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lignes[i].count(u'\t'), 13);
    EXPECT_FALSE(texte.contains(u'\n'));
    // A double click on a heading fits that column only; on a data row it changes no width.
    const double largeur4 = f->fgd->ColWidth(4), largeur1 = f->fgd->ColWidth(1);
    f->fgd->setColWidth(2, 4000);
    emit f->fgd->horizontalHeader()->sectionDoubleClicked(2);
    EXPECT_LT(f->fgd->ColWidth(2), 4000);
    EXPECT_EQ(f->fgd->ColWidth(4), largeur4);
    EXPECT_EQ(f->fgd->ColWidth(1), largeur1);
}

TEST_F(FenetreTransportTest, EveryColumnOfEveryWindowSorts) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        auto f = ouvrir(m);
        for (int k = 0; k < kChampsTransport; ++k) {
            f->cboColSort->setCurrentIndex(k);
            for (int r = 2; r < f->fgd->Rows(); ++r) {
                const QString a = Forme_Tri_Texte(k ? f->fgd->TextMatrix(r - 1, k) : QString());
                const QString b = Forme_Tri_Texte(k ? f->fgd->TextMatrix(r, k) : QString());
                const int ua = f->fgd->TextMatrix(r - 1, 0).toInt(), ub = f->fgd->TextMatrix(r, 0).toInt();
                EXPECT_TRUE(a < b || (a == b && ua <= ub)) << int(m) << " " << k << " " << r;
            }
        }
        f->cboColSort->setCurrentIndex(0);
        // The copy of the whole selection of one row: two lines.
        Selectionner(f.get(), 1);
        f->cmdCopy_Click();
        EXPECT_EQ(QApplication::clipboard()->text().count(u'\r'), 2);
    }
}

// A long table opens sorted, each row with the hidden key of its sort (the keys of a long
// table are made side by side), and so after a sort on a text column.
TEST_F(FenetreTransportTest, ALongTableOpensSortedWithTheKeyOfEachRow) {
    QByteArray b;
    const char* const groupes[] = {"", "I", "II", "III"};
    for (int i = 0; i < 12000; ++i)
        b += "[" + QByteArray::number(1000 + (i * 7919) % 2500) + "-" + groupes[i % 4] + "-T" + QByteArray::number(i) +
             "]\r\nCol1=MATIERE " + QByteArray::number(i % 97) + "\r\nCol4=" + groupes[i % 4] + "\r\nCol6=S" +
             QByteArray::number(i % 13) + "\r\n";
    QFile t(donnees_ + QStringLiteral("ADR.clp"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly) && t.write(b) == b.size());
    t.close();
    auto f = ouvrir(ModeTransport::Route, false);
    for (const int k : {0, 1, 6}) {
        f->cboColSort->setCurrentIndex(k);
        const int n = f->fgd->Rows() - 1;
        ASSERT_EQ(n, 12000);
        std::vector<LigneTransport> lignes;
        for (int r = 1; r <= n; ++r) lignes.emplace_back(f->fgd->Ligne(r).begin(), f->fgd->Ligne(r).end());
        int fautes = 0;
        for (int i = 0; i < n && fautes < 5; ++i)
            if (lignes[size_t(i)][14] != Cle_Tri_Transport(ModeTransport::Route, k, lignes[size_t(i)])) {
                ++fautes;
                ADD_FAILURE() << "column " << k << ", row " << i + 1;
            }
        for (int i = 1; i < n && fautes < 5; ++i) {
            const std::vector<LigneTransport> paire = {lignes[size_t(i - 1)], lignes[size_t(i)]};
            if (Ordre_Tri_Transport(ModeTransport::Route, k, 2, [&](int j) -> const LigneTransport& { return paire[size_t(j)]; }) !=
                std::vector<int>{0, 1}) {
                ++fautes;
                ADD_FAILURE() << "column " << k << ", rows " << i << " and " << i + 1 << " out of order";
            }
        }
    }
}

TEST_F(FenetreTransportTest, FieldRulesPackingGroupBracketsAndMarking) {
    // Shown and active, so that the focus can be asked of it: only the air window gives the
    // UN box the focus after a grid click, its text selected.
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer}) {
        auto autre = ouvrir(m);
        autre->show();
        QApplication::setActiveWindow(autre.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(autre.get()));
        autre->fgd->setFocus();
        cliquer(autre.get(), 1);
        EXPECT_FALSE(autre->txt[0]->hasFocus());
        EXPECT_TRUE(autre->fgd->hasFocus());
    }
    auto f = ouvrir(ModeTransport::Air);
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->fgd->setFocus();
    cliquer(f.get(), 1);
    EXPECT_EQ(f->Texte(0), QStringLiteral("1090"));
    EXPECT_TRUE(f->txt[0]->hasFocus());
    // The whole text is selected once the focus event is handled (after the mouse's own work).
    QApplication::processEvents();
    EXPECT_EQ(static_cast<QLineEdit*>(f->txt[0])->selectedText(), QStringLiteral("1090"));
    for (int i = 0; i < kChampsTransport; ++i) EXPECT_FALSE(f->Rouge(i)) << i;
    // The packing group follows its length as it is typed.
    auto* groupe = static_cast<QLineEdit*>(f->txt[4]);
    groupe->clear();
    const char* attendus[] = {"I", "II", "III", ""};
    for (const char* a : attendus) {
        QTest::keyClick(groupe, Qt::Key_2);
        EXPECT_EQ(groupe->text(), QString::fromLatin1(a));
    }
    EXPECT_TRUE(f->Rouge(4));
    // Brackets of the designation become parentheses, the caret stays after them.
    auto* designation = static_cast<QPlainTextEdit*>(f->txt[1]);
    designation->moveCursor(QTextCursor::End);
    QTest::keyClicks(designation, QStringLiteral(" [x]"));
    EXPECT_EQ(designation->toPlainText(), QStringLiteral("Acétone (x)"));
    EXPECT_EQ(designation->textCursor().position(), int(designation->toPlainText().size()));
    // Changing back clears the marking; a letter case change marks.
    f->setTexte(1, QStringLiteral("Acétone"));
    EXPECT_FALSE(f->Rouge(1));
    f->setTexte(1, QStringLiteral("ACÉTONE"));
    EXPECT_TRUE(f->Rouge(1));
    // "Effacer": every field and record empty, nothing marked.
    f->cmdRAZ_Click();
    for (int i = 0; i < kChampsTransport; ++i) {
        EXPECT_TRUE(f->Texte(i).isEmpty());
        EXPECT_FALSE(f->Rouge(i));
    }
    // A loaded packing group that is none of I, II, III keeps its text, shown red, unchanged.
    f->fgd->setTextMatrix(1, 4, QStringLiteral("2"));
    cliquer(f.get(), 1);
    EXPECT_EQ(f->Texte(4), QStringLiteral("2"));
    EXPECT_TRUE(f->Rouge(4));
    EXPECT_FALSE(f->Modifie());
}

TEST_F(FenetreTransportTest, SavingAChangedFieldWritesItsKeyOnceAndKeepsTheRow) {
    auto f = ouvrir(ModeTransport::Route);
    const int r = ligneDe(f.get(), QStringLiteral("1230"));
    cliquer(f.get(), r);
    // A letter case change alone is saved.
    f->setTexte(6, QStringLiteral("sp279"));
    const quint64 avant = IniFile::ecrituresDisque();
    f->cmdOK_Click();
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col6")), QStringLiteral("sp279"));
    f->setTexte(6, QStringLiteral("SP279"));
    EXPECT_TRUE(f->Rouge(6));
    f->cmdOK_Click();
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col6")), QStringLiteral("SP279"));
    EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), 6), QStringLiteral("SP279"));
    EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), 0), QStringLiteral("1230"));
    EXPECT_FALSE(f->Rouge(6));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 6"));
    // Unchanged: nothing written. Empty designation: the message, nothing written.
    const QByteArray octets = lireOctets(fichier_);
    f->cmdOK_Click();
    f->setTexte(1, QStringLiteral("  "));
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Vous devez saisir la désignation exacte d'expédition."));
    EXPECT_EQ(lireOctets(fichier_), octets);
}

TEST_F(FenetreTransportTest, ChangingThePackingGroupAsksToReplaceTheOldEntry) {
    auto f = ouvrir(ModeTransport::Route);
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1090")));
    f->setTexte(13, QStringLiteral("TP1"));
    f->setTexte(4, QStringLiteral("III"));
    dialogues().reponses.push_back(vbYes);
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Voulez-vous remplacer le n°ONU 1090 (GEII) - \r\npar le n°ONU 1090 (GEIII) - TP1 ?"));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
    EXPECT_EQ(dialogues().messages[0].boutons(), vbYesNo);
    EXPECT_FALSE(IniFile::sections(fichier_).contains(QStringLiteral("1090-II-")));
    EXPECT_TRUE(IniFile::sections(fichier_).contains(QStringLiteral("1090-III-TP1")));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 6"));
    EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), 4), QStringLiteral("III"));
    EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), 13), QStringLiteral("TP1"));
    // The second half names the fields as they now stand, the UN number included.
    f->setTexte(0, QStringLiteral("1091"));
    f->setTexte(4, QStringLiteral("II"));
    dialogues().reponses.push_back(vbNo);
    f->cmdOK_Click();
    EXPECT_EQ(dialogues().messages.back().texte,
              QStringLiteral("Voulez-vous remplacer le n°ONU 1090 (GEIII) - TP1\r\npar le n°ONU 1091 (GEII) - TP1 ?"));
    EXPECT_TRUE(IniFile::sections(fichier_).contains(QStringLiteral("1091-II-TP1")));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 7"));
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1090"), QStringLiteral("III")));
    // No: the old entry stays beside the new one.
    f->setTexte(4, QStringLiteral("I"));
    dialogues().reponses.push_back(vbNo);
    f->cmdOK_Click();
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 8"));
    EXPECT_TRUE(IniFile::sections(fichier_).contains(QStringLiteral("1090-III-TP1")));
    EXPECT_TRUE(IniFile::sections(fichier_).contains(QStringLiteral("1090-I-TP1")));
    // What the data-sheet editor relies on holds after every write.
    const QByteArray octets = lireOctets(fichier_);
    EXPECT_EQ(octets.count("\r\n"), octets.count("\n"));
    for (const QString& s : IniFile::sections(fichier_)) {
        EXPECT_TRUE(s.contains(u'-'));
        EXPECT_EQ(IniFile::entrees(fichier_, s).front().first, QStringLiteral("Col1"));
    }
}

TEST_F(FenetreTransportTest, CancelAtAnyQuestionLeavesFileAndGridAsTheyWere) {
    // Sea: Cancel on the replace question.
    {
        auto f = ouvrir(ModeTransport::Mer);
        const QByteArray octets = lireOctets(fichier_);
        cliquer(f.get(), 1);
        f->setTexte(4, QStringLiteral("III"));
        dialogues().reponses.push_back(vbCancel);
        f->cmdOK_Click();
        EXPECT_EQ(dialogues().messages.back().boutons(), vbYesNoCancel);
        EXPECT_EQ(lireOctets(fichier_), octets);
        EXPECT_TRUE(f->Rouge(4));
        EXPECT_EQ(f->fgd->TextMatrix(1, 4), QStringLiteral("II"));
    }
    // Air: Yes to the designation question, then Cancel: nothing removed.
    dialogues().messages.clear();
    auto f = ouvrir(ModeTransport::Air);
    const QByteArray octets = lireOctets(fichier_);
    cliquer(f.get(), 1);
    f->setTexte(1, QStringLiteral("Acétone pure"));
    f->setTexte(4, QStringLiteral("III"));
    dialogues().reponses = {vbYes, vbCancel};
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La désignation de la substance a été modifiée.\r\n\r\n"
                                                            "Voulez-vous supprimer l'ancienne substance :\r\nAcétone"));
    EXPECT_EQ(dialogues().messages[1].texte,
              QStringLiteral("Voulez-vous remplacer le n°ONU 1090 (GEII)\r\npar le n°ONU 1090 (GEIII) ?"));
    EXPECT_EQ(lireOctets(fichier_), octets);
    EXPECT_EQ(f->fgd->Rows(), 6);
    // Yes and Yes: filed under the new name, the old one gone.
    dialogues().reponses = {vbYes, vbYes};
    f->cmdOK_Click();
    EXPECT_TRUE(IniFile::sections(fichier_).contains(QStringLiteral("1090-III-Acétone pure")));
    EXPECT_FALSE(IniFile::sections(fichier_).contains(QStringLiteral("1090-II-Acétone")));
    EXPECT_EQ(f->fgd->Rows(), 6);
    EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), 1), QStringLiteral("Acétone pure"));
}

TEST_F(FenetreTransportTest, SavingUnderAnotherEntrysNameAsksFirstAndUpdatesThatRow) {
    auto f = ouvrir(ModeTransport::Route);
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III")));
    f->setTexte(4, QStringLiteral("II"));  // 1170-II- exists already
    const QByteArray octets = lireOctets(fichier_);
    dialogues().reponses = {vbNo, vbNo};
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Une autre entrée du fichier ADR.clp porte déjà le nom 1170-II-.\r\n"
                                                            "Voulez-vous la remplacer par celle-ci ?"));
    EXPECT_EQ(lireOctets(fichier_), octets);
    dialogues().reponses = {vbNo, vbYes};
    f->cmdOK_Click();
    // The entry named 1170-II- took the texts; the loaded entry 1170-III- keeps its row.
    const int ii = ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("II"));
    const int iii = ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III"));
    ASSERT_GT(ii, 0);
    ASSERT_GT(iii, 0);
    EXPECT_EQ(f->fgd->TextMatrix(ii, 1), f->fgd->TextMatrix(iii, 1));
    EXPECT_EQ(f->fgd->Row(), ii);
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 6"));
}

TEST_F(FenetreTransportTest, AddingANewEntry) {
    auto f = ouvrir(ModeTransport::Mer, false);
    f->cmdRAZ_Click();
    f->setTexte(0, QStringLiteral("1993"));
    f->setTexte(1, QStringLiteral("LIQUIDE INFLAMMABLE, N.S.A.\nsur deux lignes"));
    f->setTexte(2, QStringLiteral("3"));
    f->setTexte(13, QStringLiteral("TP1]"));
    f->cmdOK_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(IniFile::sections(fichier_), QStringList{QStringLiteral("1993-3-TP1)")});
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1993-3-TP1)"), QStringLiteral("Description")),
              QStringLiteral("LIQUIDE INFLAMMABLE, N.S.A. sur deux lignes"));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 1"));
    EXPECT_EQ(f->fgd->Row(), 1);
    EXPECT_FALSE(f->Modifie());
}

TEST_F(FenetreTransportTest, DeletingFirstMiddleLastAndOnly) {
    auto f = ouvrir(ModeTransport::Mer);
    // No: nothing changes.
    cliquer(f.get(), 2);
    dialogues().reponses.push_back(vbNo);
    const QByteArray octets = lireOctets(fichier_);
    f->cmdKill_Click();
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Êtes-vous sûr de vouloir supprimer le n° ONU 1170 - Groupe d'emballage II de la liste ? "));
    EXPECT_EQ(lireOctets(fichier_), octets);
    EXPECT_EQ(f->Texte(0), QStringLiteral("1170"));
    dialogues().reponseParDefaut = vbYes;
    // Middle: the row above becomes current; fields and record emptied.
    f->cmdKill_Click();
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1090", "1230", "1789", "1830"}));
    EXPECT_EQ(f->fgd->Row(), 1);
    EXPECT_TRUE(f->Texte(0).isEmpty());
    // First, last, then the only one.
    f->fgd->setRow(1);
    f->cmdKill_Click();
    f->fgd->setRow(3);
    f->cmdKill_Click();
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1230", "1789"}));
    f->fgd->setRow(1);
    f->cmdKill_Click();
    f->fgd->setRow(1);
    f->cmdKill_Click();
    EXPECT_EQ(f->fgd->Rows(), 1);
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 0"));
    EXPECT_EQ(lireOctets(fichier_), QByteArray());
}

TEST_F(FenetreTransportTest, ADeletionThatFindsNothingOrCannotWriteKeepsTheRow) {
    auto f = ouvrir(ModeTransport::Route);
    dialogues().reponseParDefaut = vbYes;
    // Another program removed the entry meanwhile.
    ASSERT_TRUE(IniFile::supprimerSection(fichier_, QStringLiteral("1090-II-")));
    f->fgd->setRow(1);
    f->cmdKill_Click();
    EXPECT_EQ(dialogues().messages.back().texte,
              QStringLiteral("L'entrée 1090-II- n'est plus dans le fichier ADR.clp : le fichier a changé depuis l'ouverture de la "
                             "fenêtre (un autre programme l'a modifié). Rien n'a été supprimé ; fermez la fenêtre et rouvrez-la "
                             "pour voir le fichier tel qu'il est."));
    EXPECT_EQ(f->fgd->Rows(), 7);
    // A full disk: the old file byte for byte, the row kept.
    const QByteArray octets = lireOctets(fichier_);
    {
        DisquePlein plein(64);
        f->fgd->setRow(2);
        f->cmdKill_Click();
    }
    EXPECT_EQ(lireOctets(fichier_), octets);
    EXPECT_EQ(f->fgd->Rows(), 7);
    EXPECT_EQ(dialogues().messages.back().icone(), vbCritical);
    // A full disk during a save: the same.
    cliquer(f.get(), 3);
    f->setTexte(6, QStringLiteral("nouveau"));
    {
        DisquePlein plein(64);
        f->cmdOK_Click();
    }
    EXPECT_EQ(lireOctets(fichier_), octets);
    EXPECT_TRUE(f->Rouge(6));
    EXPECT_NE(f->fgd->TextMatrix(3, 6), QStringLiteral("nouveau"));
}

// A table that another program made unreadable after the window read it (a folder in its
// place, a read error of the disk): the deletion says the file could not be read and why,
// not that it could not be rewritten; the row and the file's place stay as they were.
TEST_F(FenetreTransportTest, ADeletionOnATableThatCannotBeReadSaysSo) {
    for (const TableIllisible& c : kTablesIllisibles) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        auto f = ouvrir(ModeTransport::Route);
        f->show();
        QApplication::setActiveWindow(f.get());
        const int lignes = f->fgd->Rows();
        c.mettre(fichier_);
        cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
        dialogues().reponses.push_back(vbYes);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 2u);
        EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Le fichier ADR.clp n'a pas pu être lu : ") + QString::fromUtf8(c.raison) +
                                                     QStringLiteral(". L'entrée 1230-II- n'a pas été supprimée."));
        EXPECT_EQ(dialogues().messages[1].icone(), vbCritical);
        EXPECT_EQ(f->fgd->Rows(), lignes);
        EXPECT_GT(ligneDe(f.get(), QStringLiteral("1230")), 0);
        f.reset();
        Retirer_Table_Illisible(fichier_);
    }
}

// A save refused by the table: a folder in its place or a read error after the window read it
// (said as the opening and the deletion say it: the file could not be read, and why), a
// read-only table, a full disk (the writer's reason). Each says its own reason, never
// "illisible, protégé en écriture ou le disque est plein" for all; the file and the row stay,
// the typed value stays in its field.
TEST_F(FenetreTransportTest, ASaveTheTableRefusesSaysWhy) {
    struct Cas {
        const char* quoi;
        std::function<void(const QString&)> mettre;
        QString attendu;
    };
    const QString ecriture = QStringLiteral("L'entrée 1230-II- n'a pas pu être enregistrée dans le fichier ADR.clp : %1. Rien n'a été modifié.");
    std::vector<Cas> cas;
    for (const TableIllisible& t : kTablesIllisibles)
        cas.push_back({t.quoi, t.mettre,
                       QStringLiteral("Le fichier ADR.clp n'a pas pu être lu : ") + QString::fromUtf8(t.raison) +
                           QStringLiteral(". L'entrée 1230-II- n'a pas été enregistrée.")});
    cas.push_back({"read-only", [](const QString& c) { QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::ReadGroup); },
                   ecriture.arg(QStringLiteral("le fichier est en lecture seule"))});
    // A table another user owns and only that user may write, in a folder this user writes: a
    // save would replace it by a file of this user's. Refused by its owner and bits, for the
    // administrator too.
    cas.push_back({"another user's",
                   [](const QString& c) {
                       ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 4242, 4242), 0) << "the tests run as root";
                       ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0644), 0);
                   },
                   ecriture.arg(QStringLiteral("le fichier est en lecture seule"))});
    cas.push_back({"full disk", {}, ecriture.arg(QStringLiteral("le disque est plein"))});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        auto f = ouvrir(ModeTransport::Route);
        f->show();
        QApplication::setActiveWindow(f.get());
        const int r = ligneDe(f.get(), QStringLiteral("1230"));
        cliquer(f.get(), r);
        QWidget* champ = f->txt[6];
        champ->setFocus();
        QTest::keyClick(champ, Qt::Key_End);
        QTest::keyClicks(champ, "9");
        const QString tape = f->Texte(6);
        const QString avant = f->fgd->TextMatrix(r, 6);
        ASSERT_NE(tape, avant);
        const QByteArray octets = lireOctets(fichier_);
        if (c.mettre) c.mettre(fichier_);
        {
            std::unique_ptr<DisquePlein> plein(c.mettre ? nullptr : new DisquePlein(64));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        }
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte.toStdString(), c.attendu.toStdString());
        EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
        EXPECT_EQ(f->fgd->TextMatrix(r, 6), avant);
        EXPECT_EQ(f->Texte(6), tape);
        const QFileInfo table(fichier_);
        if (table.isFile() && !table.isSymLink()) EXPECT_EQ(lireOctets(fichier_), octets);
        f.reset();
        if (table.isFile() && !table.isSymLink()) QFile::setPermissions(fichier_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Retirer_Table_Illisible(fichier_);
    }
}

TEST_F(FenetreTransportTest, RowButtonsAndGridClicksAskBeforeDroppingChanges) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        SCOPED_TRACE(Description_Table(m).prefixe.toStdString());
        auto f = ouvrir(m);
        cliquer(f.get(), 1);
        f->cmdRowUp_Click();  // on row 1: stays, reloads
        EXPECT_EQ(f->fgd->Row(), 1);
        f->setTexte(6, QStringLiteral("SP1"));
        // Cancel: stays on the row with the change.
        dialogues().reponses.push_back(vbCancel);
        f->cmdRowDown_Click();
        EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Voulez-vous enregistrer vos modifications ?"));
        EXPECT_EQ(f->fgd->Row(), 1);
        EXPECT_EQ(f->Texte(6), QStringLiteral("SP1"));
        // A grid click, Cancel: back on the loaded row.
        dialogues().reponses.push_back(vbCancel);
        cliquer(f.get(), 4);
        EXPECT_EQ(f->fgd->Row(), 1);
        EXPECT_EQ(f->Texte(6), QStringLiteral("SP1"));
        // No: moves on, the change dropped.
        dialogues().reponses.push_back(vbNo);
        f->cmdRowDown_Click();
        EXPECT_EQ(f->fgd->Row(), 2);
        EXPECT_EQ(f->Texte(0), f->fgd->TextMatrix(2, 0));
        EXPECT_FALSE(f->Modifie());
        // Yes: saved, then moves on from the saved row.
        f->setTexte(6, QStringLiteral("SP2"));
        dialogues().reponses.push_back(vbYes);
        f->cmdRowDown_Click();
        EXPECT_EQ(f->fgd->Row(), 3);
        EXPECT_EQ(f->fgd->TextMatrix(2, 6), QStringLiteral("SP2"));
        // Last row: stays.
        const int derniere = f->fgd->Rows() - 1;
        f->fgd->setRow(derniere);
        f->cmdRowDown_Click();
        EXPECT_EQ(f->fgd->Row(), derniere);
        dialogues().messages.clear();
    }
}

// A road entry without a packing group is named by its classification code: correcting the
// code asks, as a change of packing group asks, whether the corrected entry replaces the old
// one; Yes leaves one entry, under the corrected name, in the file and in the grid. No keeps
// both. Its "Enregistrer" with the UN number box emptied says why nothing is saved.
TEST_F(FenetreTransportTest, CorrectingTheCodeOfAnEntryWithoutPackingGroupAsksToReplaceIt) {
    QByteArray octets = "[1950-5F-]\r\nCol1=AÉROSOLS\r\nCol2=2\r\nCol3=5F\r\n";
    for (int k = 4; k <= 13; ++k) octets += "Col" + QByteArray::number(k) + "=\r\n";
    auto f = ouvrirRoute(octets);
    ASSERT_EQ(f->fgd->Rows(), 2);
    cliquer(f.get(), 1);
    f->setTexte(3, QStringLiteral("5A"));
    dialogues().reponses.push_back(vbYes);
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous remplacer le n°ONU 1950 (code 5F) - \r\npar le n°ONU 1950 (code 5A) -  ?"));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
    EXPECT_EQ(dialogues().messages[0].boutons(), vbYesNo);
    EXPECT_EQ(IniFile::sections(fichier_), QStringList{QStringLiteral("1950-5A-")});
    ASSERT_EQ(f->fgd->Rows(), 2);
    EXPECT_EQ(f->fgd->TextMatrix(1, 3), QStringLiteral("5A"));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 1"));
    // No: the corrected entry is saved beside the old one.
    f->setTexte(3, QStringLiteral("5T"));
    dialogues().reponses.push_back(vbNo);
    f->cmdOK_Click();
    EXPECT_EQ(IniFile::sections(fichier_), (QStringList{QStringLiteral("1950-5A-"), QStringLiteral("1950-5T-")}));
    EXPECT_EQ(f->fgd->Rows(), 3);

    // "Enregistrer" without a UN number: told, nothing written, the fields kept.
    dialogues().messages.clear();
    const QByteArray avant = lireOctets(fichier_);
    f->setTexte(0, QString());
    f->setTexte(6, QStringLiteral("SP9"));
    f->cmdOK_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le numéro ONU est nécessaire pour enregistrer l'entrée."));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
    EXPECT_EQ(f->Texte(6), QStringLiteral("SP9"));
    EXPECT_EQ(lireOctets(fichier_), avant);
}

TEST_F(FenetreTransportTest, YesWithAnEmptyUNBoxIsToldAndKeepsWhatWasTyped) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        SCOPED_TRACE(Description_Table(m).prefixe.toStdString());
        auto f = ouvrir(m);
        const QByteArray octets = lireOctets(fichier_);
        // A loaded entry whose UN number was erased, and a new entry typed after "Effacer".
        for (bool nouvelle : {false, true}) {
            SCOPED_TRACE(nouvelle);
            cliquer(f.get(), 2);
            if (nouvelle) f->cmdRAZ_Click();
            f->setTexte(0, QString());
            f->setTexte(1, QStringLiteral("DÉSIGNATION SAISIE"));
            f->setTexte(6, QStringLiteral("SP9"));
            // The row buttons and a grid click: the question, Yes, then the message; no move.
            for (int geste = 0; geste < 3; ++geste) {
                SCOPED_TRACE(geste);
                dialogues().messages.clear();
                dialogues().reponses.push_back(vbYes);
                if (geste == 0) f->cmdRowDown_Click();
                else if (geste == 1) f->cmdRowUp_Click();
                else cliquer(f.get(), 3);
                ASSERT_EQ(dialogues().messages.size(), 2u);
                EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous enregistrer vos modifications ?"));
                EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("Le numéro ONU est nécessaire pour enregistrer l'entrée.")));
                EXPECT_EQ(dialogues().messages[1].titre, QStringLiteral("Kordavin - Enregistrement"));
                // A loaded entry keeps its row; a new one has none (a click leaves the row clicked).
                if (!nouvelle || geste < 2) EXPECT_EQ(f->fgd->Row(), 2);
                EXPECT_EQ(f->Texte(1), QStringLiteral("DÉSIGNATION SAISIE"));
                EXPECT_EQ(f->Texte(6), QStringLiteral("SP9"));
                EXPECT_TRUE(f->Modifie());
                EXPECT_EQ(lireOctets(fichier_), octets);
            }
            // No drops the changes and moves on.
            const int ligne = f->fgd->Row();
            dialogues().reponses.push_back(vbNo);
            f->cmdRowDown_Click();
            EXPECT_EQ(f->fgd->Row(), ligne + 1);
            EXPECT_FALSE(f->Modifie());
        }
        dialogues().messages.clear();
    }
}

TEST_F(FenetreTransportTest, AnOpeningErrorGivesItsOwnNumberAndReason) {
    struct Cas {
        std::function<void()> lancer;
        const char* attendu;
    };
    const Cas cas[] = {
        {[] { throw ErreurVB(CodeErreurVB::PermissionRefusee, QStringLiteral("Permission refusée")); },
         "Erreur n°70 dans module frmIMDG_Load à la ligne 308\r\nErreur : Permission refusée"},
        {[] { throw std::bad_alloc(); }, "Erreur n°7 dans module frmIMDG_Load à la ligne 308\r\nErreur : Mémoire insuffisante"},
        {[] { throw std::runtime_error("table abîmée"); }, "Erreur n°51 dans module frmIMDG_Load à la ligne 308\r\nErreur : table abîmée"},
    };
    for (const Cas& c : cas) {
        try {
            c.lancer();
        } catch (const std::exception& e) {
            EXPECT_EQ(frmTransport::Message_Erreur_Chargement(e, ModeTransport::Mer, 308), QString::fromUtf8(c.attendu));
        }
    }
}

TEST_F(FenetreTransportTest, GlobalReplaceFromTheFrame) {
    auto f = ouvrir(ModeTransport::Route);
    // Both codes empty: nothing, not even the question.
    f->cmdRempl_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    // Add "SP1" in column 6 of every class 8 entry: no question with a class filter.
    f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
    f->txtNewCode->setText(QStringLiteral("SP1"));
    f->chkClasse->click();
    EXPECT_TRUE(f->cboClasseRempl->isEnabled());
    f->cboClasseRempl->setCurrentIndex(f->cboClasseRempl->findText(QStringLiteral("8")));
    const quint64 avant = IniFile::ecrituresDisque();
    f->cmdRempl_Click();
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1789-II-"), QStringLiteral("Col6")), QStringLiteral("SP1"));
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1090-II-"), QStringLiteral("Col6")), QString());
    EXPECT_EQ(f->fgd->TextMatrix(ligneDe(f.get(), QStringLiteral("1830")), 6), QStringLiteral("SP1"));
    // Every entry, after the question; "Remplacer" in the packing group column re-files them.
    f->chkClasse->click();
    f->chkClasse->setChecked(false);
    f->cboActionRempl->setCurrentIndex(1);
    EXPECT_EQ(f->cmdRempl->text(), QStringLiteral("REMPLACER"));
    f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("4")));
    f->txtOldCode->setText(QStringLiteral("II"));
    f->txtNewCode->setText(QStringLiteral("I"));
    f->txtONU[1]->setText(QStringLiteral("1230"));
    dialogues().reponses = {vbYes};
    f->cmdRempl_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Etes-vous sûr de vouloir modifier tous les n° ONU ?"));
    EXPECT_EQ(IniFile::sections(fichier_),
              (QStringList{"1170-III-", "1230-II-", "1090-I-", "1170-I-", "1789-I-", "1830-I-"}));
    EXPECT_EQ(colonne(f.get(), 4), (std::vector<QString>{"I", "I", "III", "II", "I", "I"}));
    EXPECT_EQ(f->lbTotalData->text(), QStringLiteral("Total des entrées : 6"));
    // Re-filing 1170-III- as 1170-I- would merge it into another entry: left alone and said.
    f->txtOldCode->setText(QStringLiteral("III"));
    f->txtONU[0]->setText(QStringLiteral("1170"));
    const QByteArray octets = lireOctets(fichier_);
    f->cmdRempl_Click();
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].texte,
              QStringLiteral("Ces entrées n'ont pas été modifiées : leur nouveau nom est déjà celui d'une autre entrée.\r\n"
                             "1170-III- → 1170-I-"));
    EXPECT_EQ(lireOctets(fichier_), octets);
    EXPECT_EQ(colonne(f.get(), 4), (std::vector<QString>{"I", "I", "III", "II", "I", "I"}));
    // The small buttons beside the UN lists empty them.
    f->cmdErase_Click(0);
    EXPECT_TRUE(f->txtONU[0]->text().isEmpty());
    // "Effacer" of the frame.
    f->cmdEraseRempl_Click();
    EXPECT_TRUE(f->txtOldCode->text().isEmpty());
    EXPECT_TRUE(f->txtONU[1]->text().isEmpty());
    EXPECT_EQ(f->cboActionRempl->currentIndex(), 1);
}

TEST_F(FenetreTransportTest, AGlobalReplaceLeavesTheRowsInOrderWithTheirKeys) {
    // The sort item, the column replaced, and what was done to the grid since its last sort.
    enum class Avant { Rien, LignesDeplacees, ItemChangeSansTri };
    struct Cas {
        const char* nom;
        ModeTransport mode;
        int item;
        int colonne;
        Avant avant;
    };
    const Cas cas[] = {
        {"a column the sort does not read", ModeTransport::Route, 0, 6, Avant::Rien},
        {"the column sorted on", ModeTransport::Route, 6, 6, Avant::Rien},
        {"the column of the air class", ModeTransport::Air, 5, 2, Avant::Rien},
        {"rows moved since the sort", ModeTransport::Route, 0, 6, Avant::LignesDeplacees},
        {"sort item changed without a sort", ModeTransport::Mer, 0, 6, Avant::ItemChangeSansTri},
    };
    for (const Cas& c : cas) {
        auto f = ouvrir(c.mode);
        f->cboColSort->setCurrentIndex(c.item);
        const int n = f->fgd->Rows() - 1;
        if (c.avant == Avant::LignesDeplacees) {
            std::vector<int> inverse(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) inverse[size_t(i)] = n - 1 - i;
            f->fgd->Reordonner(inverse);
        } else if (c.avant == Avant::ItemChangeSansTri) {
            const QSignalBlocker b(f->cboColSort);
            f->cboColSort->setCurrentIndex(c.item == 0 ? 1 : 0);
        }
        f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(Description_Table(c.mode).codes[size_t(c.colonne)]));
        f->txtNewCode->setText(QStringLiteral("0A"));
        f->txtONU[0]->setText(f->fgd->TextMatrix(n, 0));  // one UN number only: one cell moves
        f->cmdRempl_Click();
        const int k = f->cboColSort->currentIndex();
        std::vector<LigneTransport> lignes;
        for (int r = 1; r <= n; ++r) lignes.emplace_back(f->fgd->Ligne(r).begin(), f->fgd->Ligne(r).end());
        std::vector<int> enOrdre(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) enOrdre[size_t(i)] = i;
        EXPECT_EQ(Ordre_Tri_Transport(c.mode, k, n, [&](int i) -> const LigneTransport& { return lignes[size_t(i)]; }), enOrdre)
            << c.nom;
        for (const LigneTransport& l : lignes) EXPECT_EQ(l[14], Cle_Tri_Transport(c.mode, k, l)) << c.nom;
        EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(), [](const LigneTransport& l) { return l[size_t(0)].isEmpty(); }), 0);
    }
}

// The excepted quantities of UN 1090 are "E2" in each table, and the window is shown and active
// for a user's mouse and keys.
class RemplacementEnregistrementTest : public FenetreTransportTest {
protected:
    // Grid column of the excepted quantities: road "7b", sea "7b", air "F".
    static int colonneQE(ModeTransport m) { return m == ModeTransport::Route ? 8 : m == ModeTransport::Mer ? 7 : 5; }
    static QString section1090(ModeTransport m) {
        return m == ModeTransport::Air ? QStringLiteral("1090-II-Acétone") : QStringLiteral("1090-II-");
    }
    QString cleQE(ModeTransport m) const { return Description_Table(m).cles[size_t(colonneQE(m) - 1)]; }

    std::unique_ptr<frmTransport> ouvrirMontree(ModeTransport m) {
        const QString nom = Description_Table(m).fichier;
        const QString f = donnees_ + nom;
        QFile::remove(f);
        EXPECT_TRUE(QFile::copy(fixture(QStringLiteral("transport/") + nom), f));
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString& un : {QStringLiteral("1090"), QStringLiteral("1170")})
            for (const QString& s : IniFile::sections(f))
                if (s.startsWith(un + u'-')) EXPECT_TRUE(IniFile::ecrire(f, s, cleQE(m), QStringLiteral("E2")));
        auto fenetre = ouvrir(m, false);
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        return fenetre;
    }
    // A click on a cell of the grid, with the mouse.
    static void cliquerCellule(frmTransport* f, int r, int c = 0) {
        GrilleTable* g = f->fgd;
        const QModelIndex i = g->model()->index(r - g->FixedRows(), c);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // A click into a box, its text selected, then the text typed into the widget that has the focus.
    static void taper(QWidget* boite, const QString& texte) {
        QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(8, boite->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), boite);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), texte);
    }
    // The item of a list chosen from the keyboard: the focus given to it, then keys.
    static void choisir(QComboBox* liste, const std::function<void()>& touches) {
        liste->setFocus();
        QApplication::processEvents();
        touches();
    }
    // The replace frame filled as a user fills it: "Remplacer" E2 by E1 in the excepted
    // quantities of UN 1090, started with the mouse.
    void remplacerE2ParE1(frmTransport* f, ModeTransport m) {
        choisir(f->cboActionRempl, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); });
        ASSERT_EQ(f->cboActionRempl->currentText(), QStringLiteral("Remplacer"));
        const QString code = Description_Table(m).codes[size_t(colonneQE(m))];
        choisir(f->cboColRempl[0], [&] { QTest::keyClicks(QApplication::focusWidget(), code); });
        ASSERT_EQ(f->cboColRempl[0]->currentText(), code);
        taper(f->txtOldCode, QStringLiteral("E2"));
        taper(f->txtNewCode, QStringLiteral("E1"));
        taper(f->txtONU[0], QStringLiteral("1090"));
        QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
    }
};

// The record of UN 1090 shown, "E2" replaced by "E1" in its excepted quantities, then another
// field changed and saved: the file holds "E1" and the new field, in each window.
TEST_F(RemplacementEnregistrementTest, ReplaceThenSaveKeepsTheReplacedValue) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        SCOPED_TRACE(Description_Table(m).prefixe.toStdString());
        auto f = ouvrirMontree(m);
        const int c = colonneQE(m);
        cliquerCellule(f.get(), ligneDe(f.get(), QStringLiteral("1090")));
        ASSERT_EQ(f->Texte(0), QStringLiteral("1090"));
        ASSERT_EQ(f->Texte(c), QStringLiteral("E2"));
        remplacerE2ParE1(f.get(), m);
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(IniFile::lire(fichier_, section1090(m), cleQE(m)), QStringLiteral("E1"));
        EXPECT_EQ(f->fgd->TextMatrix(ligneDe(f.get(), QStringLiteral("1090")), c), QStringLiteral("E1"));
        // The record shows the entry as it now is, unmarked.
        EXPECT_EQ(f->Texte(c), QStringLiteral("E1"));
        EXPECT_FALSE(f->Modifie());
        // Another field typed, then "Enregistrer".
        taper(f->txt[6], QStringLiteral("SP9"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(IniFile::lire(fichier_, section1090(m), cleQE(m)), QStringLiteral("E1"));
        EXPECT_EQ(IniFile::lire(fichier_, section1090(m), Description_Table(m).cles[5]), QStringLiteral("SP9"));
        // Entries the replace left alone keep their value.
        for (const QString& s : IniFile::sections(fichier_))
            if (s.startsWith(QStringLiteral("1170-"))) EXPECT_EQ(IniFile::lire(fichier_, s, cleQE(m)), QStringLiteral("E2")) << s.toStdString();
        // Typed after the replace, a value is saved as typed.
        taper(f->txt[c], QStringLiteral("E3"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(IniFile::lire(fichier_, section1090(m), cleQE(m)), QStringLiteral("E3"));
        f->reject();
    }
}

// Unsaved changes in the record of an entry that the replace changes are asked about first,
// as a row change asks: Cancel stops the replace, No drops them, Yes saves them before.
TEST_F(RemplacementEnregistrementTest, UnsavedChangesOfTheRecordAreAskedAboutBeforeAReplace) {
    struct Cas {
        const char* nom;
        int reponse;
        const char* qeFichier;   // the excepted quantities of 1090 in the file afterwards
        const char* spFichier;   // its special provisions in the file afterwards
    };
    const Cas cas[] = {
        {"Cancel: nothing replaced, the typing kept", vbCancel, "E2", ""},
        {"No: replaced, the typing dropped", vbNo, "E1", ""},
        {"Yes: the typing saved, then replaced", vbYes, "E1", "SP7"},
    };
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        for (const Cas& k : cas) {
            SCOPED_TRACE(Description_Table(m).prefixe.toStdString() + ": " + k.nom);
            auto f = ouvrirMontree(m);
            const int c = colonneQE(m);
            cliquerCellule(f.get(), ligneDe(f.get(), QStringLiteral("1090")));
            taper(f->txt[6], QStringLiteral("SP7"));
            dialogues().messages.clear();
            dialogues().reponses = {k.reponse};
            remplacerE2ParE1(f.get(), m);
            ASSERT_EQ(dialogues().messages.size(), 1u);
            EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous enregistrer vos modifications ?"));
            EXPECT_EQ(IniFile::lire(fichier_, section1090(m), cleQE(m)), QString::fromLatin1(k.qeFichier));
            EXPECT_EQ(IniFile::lire(fichier_, section1090(m), Description_Table(m).cles[5]), QString::fromLatin1(k.spFichier));
            const int r = ligneDe(f.get(), QStringLiteral("1090"));
            EXPECT_EQ(f->fgd->TextMatrix(r, c), QString::fromLatin1(k.qeFichier));
            // The record shows the entry as the grid holds it, save after Cancel: the typing.
            EXPECT_EQ(f->Texte(0), QStringLiteral("1090"));
            EXPECT_EQ(f->Texte(c), QString::fromLatin1(k.qeFichier));
            EXPECT_EQ(f->Texte(6), k.reponse == vbNo ? QString() : QStringLiteral("SP7"));
            EXPECT_EQ(f->Modifie(), k.reponse == vbCancel);
            // Whatever came after, a save never puts "E2" back.
            dialogues().reponses.clear();
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            EXPECT_EQ(IniFile::lire(fichier_, section1090(m), cleQE(m)), QString::fromLatin1(k.qeFichier));
            f->reject();
            dialogues().messages.clear();
        }
    }
}

// A code of several words, such as the quantity "5 L" of the limited quantities, typed into the
// frame as a person types: it is replaced or deleted where its words stand together in the
// cell (whole words, letter case counting), in each window, in the grid and in the file; a
// replace that finds it nowhere says so and changes nothing.
TEST_F(RemplacementEnregistrementTest, ACodeOfSeveralWordsIsReplacedAndDeletedWhole) {
    // The cells of the target column, entry by entry in file order (a sixth road entry: empty).
    const std::vector<const char*> cellules = {"5 L", "15 L", "5 LX", "5 l", "LQ7 5 L 5 L"};
    struct Cas {
        const char* nom;
        int action;  // 1 "Remplacer", 2 "Supprimer"
        const char* ancien;
        const char* nouveau;
        std::vector<const char*> attendu;  // the cells afterwards, in the same order
        bool introuvable;                  // told that the old code stands nowhere
    };
    const Cas cas[] = {
        {"replace a quantity", 1, "5 L", "1 L", {"1 L", "15 L", "5 LX", "5 l", "LQ7 1 L 5 L"}, false},
        {"delete a quantity", 2, "5 L", "", {"", "15 L", "5 LX", "5 l", "LQ7 5 L"}, false},
        {"letter case counts", 1, "5 l", "1 L", {"5 L", "15 L", "5 LX", "1 L", "LQ7 5 L 5 L"}, false},
        {"a code of one word, as before", 1, "LQ7", "LQ8", {"5 L", "15 L", "5 LX", "5 l", "LQ8 5 L 5 L"}, false},
        {"a quantity that stands nowhere", 1, "5 ml", "1 L", {"5 L", "15 L", "5 LX", "5 l", "LQ7 5 L 5 L"}, true},
        {"delete a code that stands nowhere", 2, "1 L", "", {"5 L", "15 L", "5 LX", "5 l", "LQ7 5 L 5 L"}, true},
    };
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        const auto& d = Description_Table(m);
        // Road and sea "7a", air "H": where the quantities stand.
        const int t = m == ModeTransport::Mer ? 6 : 7;
        for (const Cas& k : cas) {
            SCOPED_TRACE(d.prefixe.toStdString() + ": " + k.nom);
            // The table with its cells, then the window shown.
            const QString chemin = donnees_ + d.fichier;
            QFile::remove(chemin);
            ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("transport/") + d.fichier), chemin));
            QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            const QStringList sections = IniFile::sections(chemin);
            for (int i = 0; i < sections.size(); ++i)
                ASSERT_TRUE(IniFile::ecrire(chemin, sections[i], d.cles[size_t(t - 1)],
                                            i < int(cellules.size()) ? QString::fromUtf8(cellules[size_t(i)]) : QString()));
            auto f = ouvrir(m, false);
            f->show();
            QApplication::setActiveWindow(f.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
            const QByteArray avant = lireOctets(fichier_);

            choisir(f->cboActionRempl, [&] {
                for (int i = 0; i < k.action; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            });
            ASSERT_EQ(f->cmdRempl->text(), k.action == 1 ? QStringLiteral("REMPLACER") : QStringLiteral("SUPPRIMER"));
            choisir(f->cboColRempl[0], [&] { QTest::keyClicks(QApplication::focusWidget(), d.codes[size_t(t)]); });
            ASSERT_EQ(f->cboColRempl[0]->currentData().toInt(), t);
            taper(f->txtOldCode, QString::fromUtf8(k.ancien));
            if (k.action == 1) taper(f->txtNewCode, QString::fromUtf8(k.nouveau));
            dialogues().reponses = {vbYes};  // "modifier tous les n° ONU ?"
            QTest::mouseClick(f->cmdRempl, Qt::LeftButton);

            const QString ancien = QString::fromUtf8(k.ancien);
            std::vector<QString> textes = {QStringLiteral("Etes-vous sûr de vouloir modifier tous les n° ONU ?")};
            if (k.introuvable)
                textes.push_back(QStringLiteral("L'ancien code « %1 » n'a été trouvé dans la colonne %2 d'aucune des entrées "
                                                "traitées : rien n'a été %3.")
                                     .arg(ancien, d.codes[size_t(t)],
                                          k.action == 1 ? QStringLiteral("remplacé") : QStringLiteral("supprimé")));
            std::vector<QString> dits;
            for (const auto& msg : dialogues().messages) dits.push_back(msg.texte);
            EXPECT_EQ(dits, textes);
            if (k.introuvable) EXPECT_EQ(lireOctets(fichier_), avant);
            // The file, entry by entry, and the grid row of each entry.
            ASSERT_EQ(IniFile::sections(fichier_), sections);
            for (int i = 0; i < sections.size(); ++i) {
                const QString attendu = i < int(k.attendu.size()) ? QString::fromUtf8(k.attendu[size_t(i)]) : QString();
                EXPECT_EQ(IniFile::lire(fichier_, sections[i], d.cles[size_t(t - 1)]), attendu) << sections[i].toStdString();
                int r = 1;
                while (r < f->fgd->Rows() && Nom_Section_Transport(m, f->fgd->Ligne(r)) != sections[i]) ++r;
                ASSERT_LT(r, f->fgd->Rows()) << sections[i].toStdString();
                EXPECT_EQ(f->fgd->TextMatrix(r, t), attendu) << sections[i].toStdString();
            }
            f->reject();
            dialogues().messages.clear();
            dialogues().reponses.clear();
        }
    }
}

// A sort keeps the record shown on the highlighted row, in each window and for every item.
TEST_F(RemplacementEnregistrementTest, AfterASortTheHighlightedRowIsTheRecordShown) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        SCOPED_TRACE(Description_Table(m).prefixe.toStdString());
        auto f = ouvrirMontree(m);
        cliquerCellule(f.get(), ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("II")), 2);
        ASSERT_EQ(f->Texte(0), QStringLiteral("1170"));
        const std::vector<QString> record = f->Champs();
        choisir(f->cboColSort, [] {});
        for (int k = 1; k < kChampsTransport; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_EQ(f->cboColSort->currentIndex(), k);
            const int r = f->fgd->Row();
            for (int i = 0; i < kChampsTransport; ++i)
                EXPECT_EQ(Trim(f->fgd->TextMatrix(r, i)), record[size_t(i)]) << "item " << k << ", column " << i;
            EXPECT_EQ(f->fgd->RowSel(), r);
            EXPECT_EQ(f->Champs(), record);
        }
        // Then a row button moves on from that row.
        QTest::mouseClick(f->cmdRowDown, Qt::LeftButton);
        const int r = f->fgd->Row();
        EXPECT_EQ(f->Texte(0), f->fgd->TextMatrix(r, 0));
        EXPECT_EQ(f->Texte(4), f->fgd->TextMatrix(r, 4));
        f->reject();
    }
}

TEST_F(FenetreTransportTest, F1OpensTheTopicAndTheWindowLooksRight) {
    std::vector<int> topics;
    InstallerAfficheurAide([&topics](const QString&, int topic) { topics.push_back(topic); });
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        auto f = ouvrir(m);
        f->show();
        QTest::keyClick(f->txt[3], Qt::Key_F1);
        cliquer(f.get(), 4);
        const QImage image = f->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(chemin(QStringLiteral("transport_%1.png").arg(Description_Table(m).prefixe))));
    }
    InstallerAfficheurAide({});
    EXPECT_EQ(topics, (std::vector<int>{4600, 4700, 4800}));
}

TEST_F(FenetreTransportTest, ModuleProceduresWorkOnTheOpenWindow) {
    int reponse = 0;
    SupprimerIMDG(reponse);  // no window open: nothing
    EXPECT_EQ(reponse, vbNo);
    auto f = ouvrir(ModeTransport::Mer);
    cliquer(f.get(), 1);
    ValeursChamps anciennes = f->Anciennes_Valeurs;
    f->setTexte(5, QStringLiteral("223"));
    EXPECT_TRUE(EnregistrerIMDG(anciennes));
    EXPECT_EQ(anciennes[5], QStringLiteral("223"));
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1090-II-"), QStringLiteral("Dispositions")), QStringLiteral("223"));
    f->fgd->setRow(5);
    dialogues().reponses.push_back(vbYes);
    SupprimerIMDG(reponse);
    EXPECT_EQ(reponse, vbYes);
    EXPECT_EQ(f->fgd->Rows(), 5);
    f->cboColSort->setCurrentIndex(1);
    f->fgd->setTextMatrix(1, 1, QStringLiteral("zzz"));
    TrierIMDG();
    EXPECT_EQ(f->fgd->TextMatrix(4, 1), QStringLiteral("zzz"));
}

TEST_F(FenetreTransportTest, EnterInAFieldPressesNoButton) {
    auto f = ouvrir(ModeTransport::Route);
    f->show();
    QApplication::setActiveWindow(f.get());
    const QByteArray octets = lireOctets(fichier_);
    cliquer(f.get(), 1);
    // Buttons the user clicked, and a code ready in the global replace.
    QTest::mouseClick(f->cmdRAZ, Qt::LeftButton);
    f->txtNewCode->setText(QStringLiteral("SP9"));
    auto* onu = static_cast<QLineEdit*>(f->txt[0]);
    onu->setFocus();
    QTest::keyClicks(onu, QStringLiteral("1993"));
    auto* dispositions = static_cast<QLineEdit*>(f->txt[6]);
    dispositions->setFocus();
    QTest::keyClicks(dispositions, QStringLiteral("274"));
    QTest::keyClick(dispositions, Qt::Key_Return);
    QTest::keyClick(onu, Qt::Key_Enter);
    // Nothing asked, nothing erased, nothing written.
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->Texte(0), QStringLiteral("1993"));
    EXPECT_EQ(f->Texte(6), QStringLiteral("274"));
    EXPECT_EQ(lireOctets(fichier_), octets);
    for (QPushButton* b : f->findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
}

// A road table with binary bytes in UN 1230's special provisions, then one cut right after a
// line inside its last entry, then one cut inside a line, then one cut right after an entry:
// the window tells the first three once, as it opens, naming the file, the line and the entry
// and what it did (only the one that stops inside a line is said to be cut: the second ends
// with its line end, and its last entry is told as short of keys); the damaged value is empty
// in the grid and the fields; the file is only read. The last cannot be seen and opens
// silently with the entries it holds.
TEST_F(FenetreTransportTest, ADamagedOrCutTableIsToldOnceWhenTheWindowOpens) {
    QByteArray fixture;
    {
        QFile f(KordavinTest::fixture(QStringLiteral("transport/ADR.clp")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        fixture = f.readAll();
    }
    QByteArray abimee = fixture;
    abimee.insert(abimee.indexOf("Col6=", abimee.indexOf("[1230-II-]")) + 5, QByteArray("\xFF\xFE\x9F\x95\x95\x01" "8ua-\xDB\xBF\xA9\x85\x02" "279", 17));
    const struct {
        const char* nom;
        QByteArray octets;
        int entrees;
        QStringList dits;   // what the message says, "" for no message
    } cas[] = {
        {"binary bytes", abimee, 6, {"ADR.clp", "ligne 49, entrée « 1230-II- » : la valeur « Dispositions spéciales (6) » est laissée vide",
                                     "n'a pas été modifié"}},
        {"cut after a line inside an entry", fixture.left(fixture.indexOf("Col7=", fixture.indexOf("[1830-II-]"))), 6,
         {"ADR.clp", "ligne 71, entrée « 1830-II- » : l'entrée n'a que 6 de ses 13 champs, les autres sont laissés vides"}},
        {"cut inside a line", fixture.left(fixture.indexOf("[1830-II-]") + 4), 5, {"ADR.clp", "semble coupé", "au milieu de sa ligne 71"}},
        {"cut after an entry", fixture.left(fixture.indexOf("[1830-II-]")), 5, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fichier_ = donnees_ + QStringLiteral("ADR.clp");
        QFile::remove(fichier_);
        {
            QFile t(fichier_);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(c.octets);
        }
        dialogues().messages.clear();
        auto f = ouvrir(ModeTransport::Route, false);
        EXPECT_TRUE(f->Charge_Reussi);
        EXPECT_EQ(f->fgd->Rows() - 1, c.entrees);
        if (c.dits.isEmpty()) {
            EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages[0].texte.toStdString();
        } else {
            ASSERT_EQ(dialogues().messages.size(), 1u);
            EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
            for (const QString& d : c.dits) EXPECT_TRUE(dialogues().messages[0].texte.contains(d)) << dialogues().messages[0].texte.toStdString();
            EXPECT_EQ(dialogues().messages[0].texte.contains(QStringLiteral("semble coupé")), c.dits.contains(QStringLiteral("semble coupé")))
                << dialogues().messages[0].texte.toStdString();
        }
        const int r = ligneDe(f.get(), QStringLiteral("1230"));
        ASSERT_GT(r, 0);
        cliquer(f.get(), r);
        EXPECT_EQ(f->fgd->TextMatrix(r, 6), QString());
        EXPECT_EQ(f->Champs()[6], QString());
        EXPECT_EQ(f->Champs()[5], QStringLiteral("3 6.1"));
        EXPECT_EQ(lireOctets(fichier_), c.octets);
        f.reset();
        EXPECT_EQ(lireOctets(fichier_), c.octets);
    }
}

namespace {
// The lines of the entry whose header starts at `debut`, up to the next header line.
QByteArray lignesEntree(const QByteArray& b, qsizetype debut) {
    const qsizetype fin = b.indexOf("\r\n[", debut);
    return b.mid(debut, fin < 0 ? -1 : fin + 2 - debut);
}
}  // namespace

// Two bytes before the header of 1230 ("\x01\x02[1230-II-]"): the entry is left out and named
// in the message; deleting 1170-III-, the entry before it in the file, and saving 1170-II-,
// keep every byte of its lines.
TEST_F(FenetreTransportTest, AnEntryWithADamagedHeaderIsNamedAndNoOtherEntrysWriteTouchesItsLines) {
    QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const qsizetype entete = b.indexOf("[1230-II-]");
    b.insert(entete, "\x01\x02");
    const QByteArray cachee = lignesEntree(b, entete);
    ASSERT_TRUE(cachee.startsWith("\x01\x02[1230-II-]\r\nCol1="));
    auto f = ouvrirRoute(b);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(
        QStringLiteral("ligne 43, entrée « 1230-II- » : en-tête d'entrée illisible, l'entrée est laissée de côté")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1090", "1170", "1170", "1789", "1830"}));
    // "Supprimer" on 1170-III-.
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III")));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(colonne(f.get(), 0), (std::vector<QString>{"1090", "1170", "1789", "1830"}));
    QByteArray apres = lireOctets(fichier_);
    EXPECT_FALSE(apres.contains("[1170-III-]"));
    EXPECT_TRUE(apres.contains(cachee)) << apres.toStdString();
    // A value of 1170-II- typed and saved.
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170")));
    f->txt[6]->setFocus();
    QTest::keyClicks(f->txt[6], QStringLiteral("601"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    apres = lireOctets(fichier_);
    EXPECT_TRUE(apres.contains("Col6=601")) << apres.toStdString();
    EXPECT_TRUE(apres.contains(cachee)) << apres.toStdString();
    // The bytes of every other entry are as they were too.
    for (const char* nom : {"[1090-II-]", "[1789-II-]", "[1830-II-]"})
        EXPECT_TRUE(apres.contains(lignesEntree(b, b.indexOf(nom)))) << nom;
}

// A new entry typed and saved under the name of an entry the reading leaves out (its header
// damaged, without its "]", or joined to the line before it by a lost line end): written as
// before, a new entry at the end beside the one left out, whose lines keep their bytes; told
// once, in the words of the damage message, naming that header's line and what to do.
TEST_F(FenetreTransportTest, ANewEntryBesideAnEntryLeftOutUnderItsNameIsTold) {
    const QByteArray sain = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const qsizetype entete = sain.indexOf("[1230-II-]");
    const struct {
        const char* quoi;
        QByteArray octets;
        QString dit;
        bool retape = false;   // the UN number of the row 1170-II- typed over, instead of a new entry
    } cas[] = {
        {"en-tête abîmé", QByteArray(sain).insert(entete, "\x01\x02"),
         QStringLiteral("ligne 43, entrée « 1230-II- » : en-tête d'entrée illisible, l'entrée est laissée de côté")},
        {"en-tête abîmé, numéro d'une autre entrée retapé", QByteArray(sain).insert(entete, "\x01\x02"),
         QStringLiteral("ligne 43, entrée « 1230-II- » : en-tête d'entrée illisible, l'entrée est laissée de côté"), true},
        {"en-tête sans ]", QByteArray(sain).remove(entete + 9, 1),
         QStringLiteral("ligne 43, entrée « 1230-II- » : en-tête d'entrée illisible, l'entrée est laissée de côté")},
        {"en-tête joint", QByteArray(sain).remove(entete - 2, 2),
         QStringLiteral("ligne 42, entrée « 1170-III- » : la valeur « ") + Libelle_Champ_Transport(ModeTransport::Route, 13) +
             QStringLiteral(" » se termine par l'en-tête « [1230-II-] » d'une autre entrée (une fin de ligne perdue) : elle n'est "
                            "pas sûre, l'entrée « 1230-II- » est laissée de côté")},
        {"table saine, un autre nom", sain, QString()},
    };
    for (const auto& c : cas) {
        auto f = ouvrirRoute(c.octets);
        dialogues().messages.clear();
        const qsizetype total = f->fgd->Rows();
        if (c.retape) {
            // The row 1170-II- shown, its UN number typed over: filed anew under 1230-II-.
            cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170")));
            f->txt[0]->setFocus();
            QTest::keyClick(f->txt[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->txt[0], QStringLiteral("1230"));
        } else {
            // "Vider", then the entry typed: UN number, designation, packing group.
            QTest::mouseClick(f->cmdRAZ, Qt::LeftButton);
            const QString groupe = c.dit.isEmpty() ? QStringLiteral("III") : QStringLiteral("II");
            for (const auto& [champ, texte] : {std::pair{0, QStringLiteral("1230")}, std::pair{1, QStringLiteral("MÉTHANOL")},
                                               std::pair{4, groupe}}) {
                f->txt[size_t(champ)]->setFocus();
                QTest::keyClicks(f->txt[size_t(champ)], texte);
            }
        }
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        const QByteArray apres = lireOctets(fichier_);
        // Written as before: the file as it was, then the new entry.
        EXPECT_TRUE(apres.startsWith(c.octets)) << c.quoi;
        EXPECT_TRUE(apres.mid(c.octets.size())
                        .startsWith((c.dit.isEmpty() ? "[1230-III-]" : "[1230-II-]") +
                                    QByteArray(c.retape ? "\r\nCol1=" : "\r\nCol1=M\xC9THANOL\r\n")))
            << c.quoi << "\n" << apres.mid(c.octets.size()).toStdString();
        EXPECT_EQ(f->fgd->Rows(), total + 1) << c.quoi;
        EXPECT_FALSE(f->Modifie()) << c.quoi;
        if (c.dit.isEmpty()) {
            EXPECT_TRUE(dialogues().messages.empty()) << c.quoi;
            continue;
        }
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.quoi;
        const QString& m = dialogues().messages[0].texte;
        EXPECT_TRUE(m.startsWith(QStringLiteral("L'entrée « 1230-II- » a été enregistrée comme une nouvelle entrée du fichier "
                                                "ADR.clp, qui contient déjà une entrée de ce nom que la lecture laisse de côté :\r\n") +
                                 c.dit + QStringLiteral("\r\n\r\n")))
            << c.quoi << "\n" << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("le nom figurera deux fois : supprimez alors l'entrée qui est en trop."))) << c.quoi;
    }
}

// A global replace that finds nothing, in a table where another entry's value was damaged at
// reading: the damaged bytes stay, and "rien n'a été remplacé" is said since nothing was
// written; a replace that does change entries leaves that value's bytes as they are and names
// its entry.
TEST_F(FenetreTransportTest, AGlobalReplaceNeverWritesBackAValueDamagedAtReading) {
    QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const QByteArray binaire("\xFF\xFE\x01" "8ua-\x02" "279", 10);
    b.insert(b.indexOf("Col6=", b.indexOf("[1230-II-]")) + 5, binaire);
    const QByteArray ligneAbimee = QByteArray("Col6=") + binaire + "\r\n";
    auto f = ouvrirRoute(b);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    dialogues().messages.clear();
    // "Remplacer" "XYZ" by "ABC" in column 6 of every entry: found nowhere.
    f->cboActionRempl->setCurrentIndex(1);
    f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
    f->txtOldCode->setFocus();
    QTest::keyClicks(f->txtOldCode, QStringLiteral("XYZ"));
    f->txtNewCode->setFocus();
    QTest::keyClicks(f->txtNewCode, QStringLiteral("ABC"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
    EXPECT_EQ(lireOctets(fichier_), b);
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("illisible ou peut-être coupée")));
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("1230-II-")));
    EXPECT_TRUE(dialogues().messages[2].texte.contains(QStringLiteral("rien n'a été remplacé")));
    // "Ajouter" "SP9" in column 6 of every entry: the others take it, 1230's line stays.
    dialogues().messages.clear();
    f->cboActionRempl->setCurrentIndex(0);
    f->txtNewCode->setFocus();
    f->txtNewCode->selectAll();
    QTest::keyClicks(f->txtNewCode, QStringLiteral("SP9"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
    const QByteArray apres = lireOctets(fichier_);
    EXPECT_TRUE(apres.contains(ligneAbimee)) << apres.toStdString();
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1789-II-"), QStringLiteral("Col6")), QStringLiteral("SP9"));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("1230-II-")));
    EXPECT_EQ(f->fgd->TextMatrix(ligneDe(f.get(), QStringLiteral("1230")), 6), QString());
}

// Saving an entry whose value was damaged at reading, that value left as shown (empty): the
// save says that the value would be saved so, and No saves nothing.
TEST_F(FenetreTransportTest, SavingAnEntryWithAValueNotReadSureAsksFirst) {
    QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    b.insert(b.indexOf("Col6=", b.indexOf("[1230-II-]")) + 5, QByteArray("\x01\x02" "279", 5));
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
    f->txt[7]->setFocus();
    QTest::keyClicks(f->txt[7], QStringLiteral(" X"));
    dialogues().reponses = {vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Ces valeurs de l'entrée 1230-II- n'ont pas pu être lues sûrement dans le fichier ADR.clp (illisibles "
                             "ou peut-être coupées) : « Dispositions spéciales (6) ».\r\nElles seront enregistrées telles qu'elles "
                             "sont affichées. Voulez-vous enregistrer l'entrée ?"));
    EXPECT_EQ(lireOctets(fichier_), b);
    // The value typed again: saved without a word.
    f->txt[6]->setFocus();
    QTest::keyClicks(f->txt[6], QStringLiteral("279"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col6")), QStringLiteral("279"));
}

// Another user removes an entry while the window is open; a global replace over the grid then
// writes the entries the file still holds, names the one it no longer holds, and does not put
// it back.
TEST_F(FenetreTransportTest, AGlobalReplaceNamesAnEntryTheFileNoLongerHoldsAndDoesNotAddIt) {
    const QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    const qsizetype debut = b.indexOf("[1789-II-]");
    const qsizetype fin = b.indexOf("\r\n[", debut);
    QByteArray sans = b;
    sans.remove(debut, fin < 0 ? b.size() - debut : fin + 2 - debut);
    ASSERT_FALSE(sans.contains("[1789-II-]"));
    {
        QFile autre(fichier_);
        ASSERT_TRUE(autre.open(QIODevice::WriteOnly | QIODevice::Truncate));
        autre.write(sans);
    }
    // "Ajouter" "SP9" in column 6 of every entry.
    f->cboActionRempl->setCurrentIndex(0);
    f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
    f->txtNewCode->setFocus();
    QTest::keyClicks(f->txtNewCode, QStringLiteral("SP9"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
    const QByteArray apres = lireOctets(fichier_);
    EXPECT_FALSE(apres.contains("[1789-II-]")) << apres.toStdString();
    EXPECT_TRUE(IniFile::lire(fichier_, QStringLiteral("1090-II-"), QStringLiteral("Col6")).endsWith(QStringLiteral("SP9")));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("Ces entrées n'ont pas été modifiées : le fichier ADR.clp "
                                                                        "ne les contient pas")));
    EXPECT_TRUE(dialogues().messages[1].texte.endsWith(QStringLiteral("\r\n1789-II-")));
}

// A name standing twice ("[1230-II-TP1]" with Col6 "AAA", then "BBB": two tables merged by
// hand) is told at opening; each row's save, deletion and global replace write that row's own
// entry, and the grid shows what the file holds.
TEST_F(FenetreTransportTest, ANameStandingTwiceIsToldAndEachRowWritesItsOwnEntry) {
    QByteArray t;
    const auto entree = [&](const QByteArray& nom, const QByteArray& col6) {
        t += "[" + nom + "]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=" + col6 +
             "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP1\r\n";
    };
    entree("1230-II-TP1", "AAA");
    entree("1090-II-TP1", "X");
    entree("1230-II-TP1", "BBB");
    const QString nom = QStringLiteral("1230-II-TP1");
    const auto fichierCol6 = [&] {
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, fichier_);
        QStringList v;
        for (size_t i = 0; i < l.nombre(); ++i)
            if (l.sections[i] == nom) v << l.ligne(i)[6];
        return v;
    };
    const auto grilleCol6 = [&](frmTransport* f) {
        QStringList v;
        for (int r = 1; r < f->fgd->Rows(); ++r)
            if (f->fgd->TextMatrix(r, 0) == QStringLiteral("1230")) v << f->fgd->TextMatrix(r, 6);
        v.sort();
        return v;
    };
    const auto ligneCol6 = [](frmTransport* f, const QString& v) {
        for (int r = 1; r < f->fgd->Rows(); ++r)
            if (f->fgd->TextMatrix(r, 6) == v) return r;
        return -1;
    };
    {
        auto f = ouvrirRoute(t);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(
            QStringLiteral("Ces noms d'entrée figurent plusieurs fois dans le fichier ADR.clp :\r\n[1230-II-TP1] (2 fois)\r\n")));
        dialogues().messages.clear();
        // The second entry's row saved: its own entry changes.
        cliquer(f.get(), ligneCol6(f.get(), QStringLiteral("BBB")));
        f->txt[6]->setFocus();
        QTest::keyClicks(f->txt[6], QStringLiteral(" Z"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(fichierCol6(), QStringList({QStringLiteral("AAA"), QStringLiteral("BBB Z")}));
        EXPECT_EQ(grilleCol6(f.get()), QStringList({QStringLiteral("AAA"), QStringLiteral("BBB Z")}));
        // "Ajouter" "SP9" in column 6 of every entry: each into its own.
        f->cboActionRempl->setCurrentIndex(0);
        f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
        f->txtNewCode->setFocus();
        QTest::keyClicks(f->txtNewCode, QStringLiteral("SP9"));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
        EXPECT_EQ(fichierCol6(), QStringList({QStringLiteral("AAA SP9"), QStringLiteral("BBB Z SP9")}));
        EXPECT_EQ(grilleCol6(f.get()), QStringList({QStringLiteral("AAA SP9"), QStringLiteral("BBB Z SP9")}));
        // The first entry's row saved, then the second's deleted.
        cliquer(f.get(), ligneCol6(f.get(), QStringLiteral("AAA SP9")));
        f->txt[7]->setFocus();
        QTest::keyClick(f->txt[7], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->txt[7], QStringLiteral("5 L"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(IniFile::lire(fichier_, nom, QStringLiteral("Col7")), QStringLiteral("5 L"));
        EXPECT_EQ(fichierCol6(), QStringList({QStringLiteral("AAA SP9"), QStringLiteral("BBB Z SP9")}));
        Selectionner(f.get(), ligneCol6(f.get(), QStringLiteral("BBB Z SP9")));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(fichierCol6(), QStringList({QStringLiteral("AAA SP9")}));
        EXPECT_EQ(grilleCol6(f.get()), QStringList({QStringLiteral("AAA SP9")}));
    }
    {
        // The file changed since the opening (another user removed one of the two): which entry
        // is the row's cannot be told; nothing is written, and it is said.
        dialogues().messages.clear();
        auto f = ouvrirRoute(t);
        dialogues().messages.clear();
        ASSERT_EQ(Supprimer_Entree_Transport(fichier_, nom, 0), ResultatSuppression::Supprimee);
        const QByteArray avant = lireOctets(fichier_);
        Selectionner(f.get(), ligneCol6(f.get(), QStringLiteral("BBB")));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(lireOctets(fichier_), avant);
        ASSERT_EQ(dialogues().messages.size(), 2u);
        EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("Le nom 1230-II-TP1 figure plusieurs fois dans le fichier "
                                                                            "ADR.clp, et l'entrée de cette ligne ne peut pas être "
                                                                            "reconnue")));
        EXPECT_EQ(grilleCol6(f.get()), QStringList({QStringLiteral("AAA"), QStringLiteral("BBB")}));
    }
    {
        // Another entry renamed into the name both bear (its UN number typed over): which of
        // the two it would replace cannot be told; nothing is written, and it is said.
        ecrireFichier(QStringLiteral("ADR.clp"), t);
        auto f = ouvrirRoute(t);
        dialogues().messages.clear();
        const QByteArray avant = lireOctets(fichier_);
        cliquer(f.get(), ligneCol6(f.get(), QStringLiteral("X")));
        f->txt[0]->setFocus();
        QTest::keyClick(f->txt[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->txt[0], QStringLiteral("1230"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(lireOctets(fichier_), avant);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte,
                  QStringLiteral("Plusieurs entrées du fichier ADR.clp portent déjà le nom 1230-II-TP1 (2 entrées) : celle que "
                                 "l'entrée remplacerait ne peut pas être reconnue parmi elles. Rien n'a été enregistré ; changez "
                                 "les champs qui font le nom, ou supprimez d'abord les entrées en trop."));
        EXPECT_EQ(grilleCol6(f.get()), QStringList({QStringLiteral("AAA"), QStringLiteral("BBB")}));
        EXPECT_EQ(f->fgd->Rows(), 4);
        EXPECT_TRUE(f->Modifie());
    }
}

namespace {
// The road fixture's bytes with UN 1230's Col6 line damaged, "Co\x01l6=279" after "Col5=3 6.1";
// where that entry's header stands goes to `entree`.
QByteArray routeCleAbimee(QByteArray b, qsizetype* entree) {
    *entree = b.indexOf("[1230-II-]");
    const qsizetype c6 = b.indexOf("Col6=", *entree);
    b.replace(c6, b.indexOf("\r\n", c6) - c6, QByteArray("Co\x01l6=279", 9));
    return b;
}
}  // namespace

// "Co\x01l6=279" after "Col5=3 6.1": the damaged line is Col6's (its key, damage aside, is
// Col6, which the entry lacks): Col6 read empty, Col5 as written. The save's question names Col6
// only; retyped and saved, the damaged line becomes Col6's line where it stood, Col8 is written
// over its own line, no other byte changes, and the next reading is sound.
TEST_F(FenetreTransportTest, ADamagedKeyLineIsRepairedByASave) {
    qsizetype e = 0;
    const QByteArray b = routeCleAbimee(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))), &e);
    const qsizetype c6 = b.indexOf("Co\x01l6", e);
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
    EXPECT_EQ(f->Texte(5), QStringLiteral("3 6.1"));
    EXPECT_EQ(f->Texte(6), QString());
    f->txt[8]->setFocus();
    QTest::keyClicks(f->txt[8], QStringLiteral("E1"));
    dialogues().reponses = {vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Ces valeurs de l'entrée 1230-II- n'ont pas pu être lues sûrement dans le fichier ADR.clp (illisibles "
                             "ou peut-être coupées) : « Dispositions spéciales (6) ».\r\nElles seront "
                             "enregistrées telles qu'elles sont affichées. Voulez-vous enregistrer l'entrée ?"));
    EXPECT_EQ(lireOctets(fichier_), b);
    f->txt[6]->setFocus();
    QTest::keyClicks(f->txt[6], QStringLiteral("279"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialogues().messages.size(), 1u);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, fichier_);
    EXPECT_TRUE(l.degats.empty());
    for (size_t i = 0; i < l.nombre(); ++i)
        if (l.sections[i] == QStringLiteral("1230-II-")) {
            EXPECT_EQ(l.ligne(i)[5], QStringLiteral("3 6.1"));
            EXPECT_EQ(l.ligne(i)[6], QStringLiteral("279"));
            EXPECT_EQ(l.ligne(i)[8], QStringLiteral("E1"));
        }
    // Every other entry keeps its bytes.
    const QByteArray apres = lireOctets(fichier_);
    EXPECT_EQ(apres.left(e), b.left(e));
    const qsizetype suite = b.indexOf("\r\n[", c6);
    EXPECT_TRUE(apres.endsWith(b.mid(suite)));
    // The entry itself: each line at its place.
    QByteArray attendu = b;
    attendu.replace(attendu.indexOf(QByteArray("Co\x01l6=279", 9), e), 9, "Col6=279");
    attendu.replace(attendu.indexOf("Col8=", e), 5, "Col8=E1");
    EXPECT_EQ(apres, attendu);
}

// The same entry, only Col8 typed and the question answered "Oui": Col6 is saved as shown
// (empty), its line where the damaged line stood, Col5 keeps its bytes, and no other byte
// changes; the next reading is sound.
TEST_F(FenetreTransportTest, ADamagedKeyLineAnsweredYesBecomesItsKeysLineWhereItStood) {
    qsizetype e = 0;
    const QByteArray b = routeCleAbimee(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))), &e);
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
    f->txt[8]->setFocus();
    QTest::keyClicks(f->txt[8], QStringLiteral("E1"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("(illisibles ou peut-être coupées) : « Dispositions spéciales (6) ».\r\n")))
        << dialogues().messages[0].texte.toStdString();
    QByteArray attendu = b;
    attendu.replace(attendu.indexOf(QByteArray("Co\x01l6=279", 9), e), 9, "Col6=");
    attendu.replace(attendu.indexOf("Col8=", e), 5, "Col8=E1");
    EXPECT_EQ(lireOctets(fichier_), attendu);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, fichier_);
    EXPECT_TRUE(l.degats.empty());
}

// The same save with the entry short of a key after a lost line end ("Col6=144 601Col7=1 L"):
// the question names those two only.
TEST_F(FenetreTransportTest, TheSaveQuestionNamesOnlyTheValuesALostLineEndMadeUnsure) {
    QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const qsizetype e = b.indexOf("[1170-II-]");
    const qsizetype c6 = b.indexOf("Col6=", e);
    b.replace(c6, b.indexOf("\r\n", b.indexOf("Col7=", e)) - c6, "Col6=144 601Col7=1 L");
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170")));
    f->txt[8]->setFocus();
    QTest::keyClicks(f->txt[8], QStringLiteral("E1"));
    dialogues().reponses = {vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(
        QStringLiteral(" : « Dispositions spéciales (6) », « Quantités limitées (7a) ».\r\n")))
        << dialogues().messages[0].texte.toStdString();
}

// Two headers "[1230-II-TP1]", the first entry's line end lost between "Col3=F1" and "Col4=II"
// (its values name it otherwise): the second entry's row is the second entry of that name in
// the file, and its save writes there, never into the first (found by the damaged table
// property, in the air table, a line end lost between a header and its first key).
TEST_F(FenetreTransportTest, ARowIsPlacedAmongTheHeadersOfItsNameNotAmongTheNamesItsValuesMake) {
    QByteArray t;
    const auto entree = [&](const QByteArray& col3, const QByteArray& col6) {
        t += "[1230-II-TP1]\r\nCol1=ACETONE\r\nCol2=3\r\n" + col3 + "\r\nCol5=3\r\nCol6=" + col6 +
             "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP1\r\n";
    };
    entree("Col3=F1Col4=II", "AAA");
    entree("Col3=F1\r\nCol4=II", "BBB");
    auto f = ouvrirRoute(t);
    dialogues().messages.clear();
    int r = -1;
    for (int i = 1; i < f->fgd->Rows(); ++i)
        if (f->fgd->TextMatrix(i, 6) == QStringLiteral("BBB")) r = i;
    ASSERT_GE(r, 1);
    cliquer(f.get(), r);
    f->txt[8]->setFocus();
    QTest::keyClicks(f->txt[8], QStringLiteral("1"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    const QByteArray apres = lireOctets(fichier_);
    EXPECT_TRUE(apres.startsWith(t.left(t.indexOf("[", 1)))) << apres.toStdString();
    EXPECT_TRUE(apres.contains("Col6=BBB\r\nCol7=1 L\r\nCol8=E21\r\n")) << apres.toStdString();
}

// The repair of a damaged key line by a save holds after other commands moved the entry in the
// file: the reading's damaged lines are found by their place in the entry, not by line numbers
// that a deletion, a save or a replace before the entry changed.
TEST_F(FenetreTransportTest, ADamagedKeyLineIsRepairedAfterACommandMovedItsEntry) {
    enum class Avant { Suppression, Enregistrement, Remplacement };
    const auto ecrireOctets = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(octets), octets.size());
    };
    for (const Avant avant : {Avant::Suppression, Avant::Enregistrement, Avant::Remplacement}) {
        SCOPED_TRACE(int(avant));
        qsizetype e = 0;
        const QByteArray b = routeCleAbimee(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))), &e);
        auto f = ouvrirRoute(b);
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
        if (avant == Avant::Suppression) {
            // The entry before it goes: the damaged entry moves 14 lines up.
            cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III")));
            f->cmdKill_Click();
        } else if (avant == Avant::Enregistrement) {
            // A line added to the first entry moves it one line down.
            QByteArray c = lireOctets(fichier_);
            c.replace("Col13=\r\n[1170-II-]", "Col13=\r\nNote=ajout\r\n[1170-II-]");
            ecrireOctets(fichier_, c);
            cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1090")));
            f->txt[8]->setFocus();
            QTest::keyClicks(f->txt[8], QStringLiteral("E1"));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        } else {
            // Another program took the entry before it out after the opening; a code added to
            // the first entry.
            QByteArray c = lireOctets(fichier_);
            const qsizetype e = c.indexOf("[1170-III-]");
            c.remove(e, c.indexOf("[1230-II-]") - e);
            ecrireOctets(fichier_, c);
            f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
            f->txtNewCode->setText(QStringLiteral("SP1"));
            f->txtONU[0]->setText(QStringLiteral("1090"));
            f->cmdRempl_Click();
            EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1090-II-"), QStringLiteral("Col6")), QStringLiteral("SP1"));
        }
        cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
        f->txt[6]->setFocus();
        QTest::keyClicks(f->txt[6], QStringLiteral("279"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        const QByteArray apres = lireOctets(fichier_);
        EXPECT_FALSE(apres.contains("Co\x01l6")) << apres.toStdString();
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, fichier_);
        EXPECT_TRUE(l.degats.empty());
        bool vue = false;
        for (size_t i = 0; i < l.nombre(); ++i)
            if (l.sections[i] == QStringLiteral("1230-II-")) {
                vue = true;
                EXPECT_EQ(l.ligne(i)[5], QStringLiteral("3 6.1"));
                EXPECT_EQ(l.ligne(i)[6], QStringLiteral("279"));
            }
        EXPECT_TRUE(vue);
        f.reset();
    }
}

// A no-break space is a character of the tables' code page and no line mark of theirs: typed or
// pasted into any box of an entry, it is saved as itself, shown as itself, and nothing is said.
TEST_F(FenetreTransportTest, ANoBreakSpaceTypedOrPastedIsSavedAsItself) {
    const QString nbsp(QChar(0x00A0));
    struct Cas {
        const char* nom;
        int champ;
        bool colle;
        const char* crochets;  // typed after the text: brackets the designation turns to parentheses
    };
    const Cas cas[] = {{"designation pasted", 1, true, ""},
                       {"designation typed", 1, false, ""},
                       {"designation typed with brackets", 1, false, "[x]"},
                       {"special provisions pasted", 6, true, ""},
                       {"special provisions typed", 6, false, ""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dialogues().messages.clear();
        auto f = ouvrirRoute(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))));
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        const int r = ligneDe(f.get(), QStringLiteral("1230"));
        ASSERT_GT(r, 0);
        cliquer(f.get(), r);
        QWidget* boite = f->txt[size_t(c.champ)];
        boite->setFocus();
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        const QString texte = QStringLiteral("MM") + nbsp + QStringLiteral("A") + nbsp + nbsp + QStringLiteral("B");
        if (c.colle) {
            QApplication::clipboard()->setText(texte);
            QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(boite, texte);
        }
        QTest::keyClicks(boite, QString::fromLatin1(c.crochets));
        QString entre = texte + QString::fromLatin1(c.crochets);
        entre.replace(u'[', u'(').replace(u']', u')');
        EXPECT_EQ(f->Texte(c.champ), entre);
        f->cmdOK_Click();
        EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col%1").arg(c.champ)), entre);
        EXPECT_TRUE(lireOctets(fichier_).contains(QByteArray("MM\xA0" "A\xA0\xA0" "B")));
        EXPECT_EQ(f->fgd->TextMatrix(f->fgd->Row(), c.champ), entre);
        EXPECT_EQ(f->Texte(c.champ), entre);
    }
}

// Cases the property below shrank to: a designation of one no-break space is no empty
// designation (only blanks are trimmed) and is saved as it stands; a bracket typed after one
// turns to a parenthesis and leaves it as it is.
TEST_F(FenetreTransportTest, ADesignationOfNoBreakSpacesIsSavedAsItStands) {
    const QString nbsp(QChar(0x00A0));
    const std::pair<QString, QString> cas[] = {{nbsp, nbsp}, {nbsp + QStringLiteral("["), nbsp + QStringLiteral("(")}};
    for (const auto& [tape, attendu] : cas) {
        dialogues().messages.clear();
        auto f = ouvrirRoute(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))));
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1230")));
        f->txt[1]->setFocus();
        QTest::keyClick(f->txt[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->txt[1], Qt::Key_Delete);
        for (QChar c : tape) QTest::sendKeyEvent(QTest::Click, f->txt[1], Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(f->Texte(1), attendu);
        f->cmdOK_Click();
        EXPECT_TRUE(dialogues().messages.empty());
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col1")), attendu);
    }
}

// Any text of letters, blanks, no-break spaces and letters of the code page's upper half, typed
// or pasted into a value box of a road entry, is saved exactly as the box holds it: the file
// gives it back as itself (without blanks at either end, as the profile functions read every
// value), the grid shows it, nothing is said. A designation of blanks alone is asked for again
// and nothing is written. (The UN number and column 13 name the entry and the packing group has
// its own typing rule: their boxes stay out; brackets and line breaks of the designation have
// their own rules too.)
PROPRIETE_F(FenetreTransportProprietes, FenetreTransportTest, UnTexteSaisiEstEnregistreTelQuel, 12, 300) {
    const auto texte = [](auto caractere) {
        return rc::gen::map(rc::gen::nonEmpty(rc::gen::container<std::vector<char16_t>>(caractere)),
                            [](const std::vector<char16_t>& codes) {
                                QString t;
                                for (char16_t c : codes) t += QChar(c);
                                return t;
                            });
    };
    // The designation (its brackets become parentheses as they are typed) and one other value
    // box, each typed or pasted.
    const int autre = *rc::gen::element(2, 3, 5, 6, 7, 8, 9, 10, 11, 12);
    const QString designation =
        *texte(rc::gen::element<char16_t>(u'a', u'Z', u' ', 0x00A0, 0x00E9, 0x0178, u'-', u'[', u']'));
    const std::map<int, QString> entres{
        {1, designation}, {autre, *texte(rc::gen::element<char16_t>(u'a', u'Z', u' ', 0x00A0, 0x00E9, 0x0178, u'-', u'1'))}};
    auto f = ouvrirRoute(lireOctets(fixture(QStringLiteral("transport/ADR.clp"))));
    RC_ASSERT(QTest::qWaitForWindowActive(f.get()));
    const int r = ligneDe(f.get(), QStringLiteral("1230"));
    RC_ASSERT(r > 0);
    cliquer(f.get(), r);
    for (const auto& [champ, entre] : entres) {
        QWidget* boite = f->txt[size_t(champ)];
        boite->setFocus();
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_Delete);
        if (*rc::gen::arbitrary<bool>()) {
            QApplication::clipboard()->setText(entre);
            QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Key by key, each with its character (a letter past Latin-1 has no key code of its own).
            for (QChar c : entre) QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QString attendu = entre;
        if (champ == 1) attendu.replace(u'[', u'(').replace(u']', u')');
        RC_ASSERT(f->Texte(champ) == attendu);
    }
    const QByteArray avant = lireOctets(fichier_);
    f->cmdOK_Click();
    if (designation.count(u' ') == designation.size()) {
        RC_ASSERT(dialogues().messages.size() == 1u);
        RC_ASSERT(lireOctets(fichier_) == avant);
        return;
    }
    RC_ASSERT(dialogues().messages.empty());
    IniFile::viderCache();
    for (const auto& [champ, entre] : entres) {
        QString attendu = proprietes::CommeLu(entre);
        if (champ == 1) attendu.replace(u'[', u'(').replace(u']', u')');
        RC_ASSERT(IniFile::lire(fichier_, QStringLiteral("1230-II-"), QStringLiteral("Col%1").arg(champ)) == attendu);
        RC_ASSERT(f->fgd->TextMatrix(f->fgd->Row(), champ) == attendu);
    }
}

// The box that tells names standing twice names them by the file's own headers, as written:
// "[1230-II-TP1]" twice over entries whose values make another name ("…-TP2", a header written
// by hand), and two spellings of one name (letter case aside) each as the file spells it.
TEST_F(FenetreTransportTest, NamesStandingTwiceAreToldByTheFilesOwnHeaders) {
    const auto entree = [](const QByteArray& entete, const QByteArray& col13) {
        return "[" + entete + "]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=\r\nCol7=1 L\r\nCol8=E2\r\n"
                              "Col9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=" + col13 + "\r\n";
    };
    const struct {
        QByteArray table;
        QString ligne;
    } cas[] = {
        {entree("1230-II-TP1", "TP2") + entree("1090-II-TP1", "TP1") + entree("1230-II-TP1", "TP2"),
         QStringLiteral("[1230-II-TP1] (2 fois)")},
        {entree("1230-II-TP1", "TP1") + entree("1230-ii-tp1", "TP1") + entree("1230-II-TP1", "TP1"),
         QStringLiteral("[1230-II-TP1], [1230-ii-tp1] (3 fois)")},
    };
    for (const auto& c : cas) {
        dialogues().messages.clear();
        auto f = ouvrirRoute(c.table);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_EQ(dialogues().messages[0].texte,
                  QStringLiteral("Ces noms d'entrée figurent plusieurs fois dans le fichier ADR.clp :\r\n") + c.ligne +
                      QStringLiteral("\r\n\r\nToutes leurs entrées sont dans la liste. L'enregistrement, la suppression et le "
                                     "traitement global d'une ligne portent sur l'entrée du fichier dont elle a été lue ; donnez "
                                     "un autre nom à l'une d'elles pour les distinguer."))
            << dialogues().messages[0].texte.toStdString();
    }
}

namespace {
// The bytes of the entry whose header is `entete` in a table (its header to the next one).
QByteArray octetsEntree(const QByteArray& t, const QByteArray& entete) {
    const qsizetype debut = t.indexOf(entete);
    if (debut < 0) return {};
    const qsizetype fin = t.indexOf("\r\n[", debut);
    return t.mid(debut, fin < 0 ? t.size() - debut : fin + 2 - debut);
}
}  // namespace

// Another program changes the road table while the window is open: it sets a value of entry
// 1170 II (its special provisions), or removes that entry. Then the user saves 1170 II with
// another field changed, deletes it, or adds a code to every entry of UN 1170. The window
// writes nothing over the other program's change and does not put the removed entry back: the
// entry keeps the file's bytes, and the user is told that the file changed since the window
// opened it and how to see it (close and reopen). The other entries are written as before.
TEST_F(FenetreTransportTest, ACommandNeverWritesOverWhatAnotherProgramChanged) {
    enum class Changement { Valeur, Retiree };
    enum class Commande { Enregistrer, Supprimer, Remplacer };
    struct Cas {
        const char* nom;
        Changement changement;
        Commande commande;
        QString dit;   // what the last message says
    };
    const QString change = QStringLiteral("L'entrée 1170-II- du fichier ADR.clp a changé depuis l'ouverture de la fenêtre");
    const QString plusLa = QStringLiteral("L'entrée 1170-II- n'est plus dans le fichier ADR.clp : le fichier a changé depuis "
                                          "l'ouverture de la fenêtre");
    const QString remplacement = QStringLiteral("Ces entrées n'ont pas été modifiées : elles ont changé dans le fichier ADR.clp "
                                                "depuis l'ouverture de la fenêtre");
    const QString introuvable = QStringLiteral("Ces entrées n'ont pas été modifiées : le fichier ADR.clp ne les contient pas");
    const Cas cas[] = {
        {"a value changed, then a save", Changement::Valeur, Commande::Enregistrer, change},
        {"a value changed, then a deletion", Changement::Valeur, Commande::Supprimer, change},
        {"a value changed, then a global replace", Changement::Valeur, Commande::Remplacer, remplacement},
        {"the entry removed, then a save", Changement::Retiree, Commande::Enregistrer, plusLa},
        {"the entry removed, then a deletion", Changement::Retiree, Commande::Supprimer, plusLa},
        {"the entry removed, then a global replace", Changement::Retiree, Commande::Remplacer, introuvable},
    };
    const QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const QByteArray entree = octetsEntree(b, "[1170-II-]");
    ASSERT_TRUE(entree.contains("Col6=\r\n"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto f = ouvrirRoute(b);
        dialogues().messages.clear();
        const int lignes = f->fgd->Rows();
        // The other program's write.
        QByteArray autre = b;
        if (c.changement == Changement::Valeur) autre.replace(entree, QByteArray(entree).replace("Col6=\r\n", "Col6=SP601\r\n"));
        else autre.replace(entree, QByteArray());
        ASSERT_NE(autre, b);
        {
            QFile o(fichier_);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(o.write(autre), autre.size());
        }
        const int r = ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("II"));
        ASSERT_GE(r, 1);
        switch (c.commande) {
        case Commande::Enregistrer:
            cliquer(f.get(), r);
            f->txt[7]->setFocus();
            QTest::keyClicks(f->txt[7], QStringLiteral("5 L"));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            break;
        case Commande::Supprimer:
            Selectionner(f.get(), r);
            dialogues().reponses = {vbYes};
            QTest::mouseClick(f->cmdKill, Qt::LeftButton);
            break;
        case Commande::Remplacer:
            // "Ajouter" "SP9" in column 7b of the entries of UN 1170 (no question: a UN number given).
            f->cboActionRempl->setCurrentIndex(0);
            f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("7b")));
            f->txtNewCode->setFocus();
            QTest::keyClicks(f->txtNewCode, QStringLiteral("SP9"));
            f->txtONU[0]->setFocus();
            QTest::keyClicks(f->txtONU[0], QStringLiteral("1170"));
            QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
            break;
        }
        const QByteArray apres = lireOctets(fichier_);
        if (c.commande == Commande::Remplacer) {
            // 1170 III, read as it is, gets its code; 1170 II keeps what the other program left.
            EXPECT_TRUE(octetsEntree(apres, "[1170-III-]").contains("Col8=SP9\r\n")) << apres.toStdString();
            EXPECT_EQ(octetsEntree(apres, "[1170-II-]"), octetsEntree(autre, "[1170-II-]")) << apres.toStdString();
            EXPECT_EQ(apres.count("[1170-II-]"), autre.count("[1170-II-]"));
        } else {
            EXPECT_EQ(apres, autre) << apres.toStdString();
        }
        // The grid as it was read: the row kept, nothing shown as written.
        EXPECT_EQ(f->fgd->Rows(), lignes);
        const int apresR = ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("II"));
        ASSERT_GE(apresR, 1);
        EXPECT_EQ(f->fgd->TextMatrix(apresR, 7), QString());
        EXPECT_EQ(f->fgd->TextMatrix(apresR, 8), QString());
        ASSERT_FALSE(dialogues().messages.empty());
        const QString dit = dialogues().messages.back().texte;
        EXPECT_TRUE(dit.startsWith(c.dit)) << dit.toStdString();
        EXPECT_TRUE(dit.contains(QStringLiteral("1170-II-"))) << dit.toStdString();
        if (c.commande != Commande::Remplacer || c.changement == Changement::Valeur)
            EXPECT_TRUE(dit.contains(QStringLiteral("fermez la fenêtre et rouvrez-la"), Qt::CaseInsensitive)) << dit.toStdString();
        EXPECT_FALSE(dit.contains(QStringLiteral("disque est plein"))) << dit.toStdString();
        f.reset();
    }
}

// The road window's everyday sequence on one row, typed and clicked as a person works: a value
// saved, saved again, a global replace that reaches the row, a rename (the packing group
// changed, "Oui" to replacing the old entry), a value saved under the new name, a new entry
// typed and saved, then both deleted. Each command checks that the file still holds what the
// window read; the window's own earlier writes never count as another program's change: no
// command is refused, and the file holds every step. On the table as shipped and on one where
// the row's name stands twice (two tables merged by hand: the row is the second entry).
TEST_F(FenetreTransportTest, TheEverydaySequenceOnOneRowIsNeverRefused) {
    const QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const QByteArray entree = octetsEntree(b, "[1230-II-]");
    ASSERT_FALSE(entree.isEmpty());
    // The twin: the same name, another designation, first in the file.
    const QByteArray jumeau = QByteArray(entree).replace("Col1=M", "Col1=AUTRE M");
    struct Cas {
        const char* quoi;
        QByteArray table;
    };
    const Cas cas[] = {{"the table as shipped", b}, {"the row's name standing twice", jumeau + b}};
    const QStringList refus = {QStringLiteral("a changé depuis l'ouverture"), QStringLiteral("n'est plus dans le fichier"),
                               QStringLiteral("n'ont pas été modifiées"), QStringLiteral("ne peut pas être reconnue"),
                               QStringLiteral("n'a pas pu"), QStringLiteral("ne les contient pas")};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        auto f = ouvrirRoute(c.table);
        dialogues().messages.clear();
        const auto refuses = [&] {
            QStringList r;
            for (const auto& m : dialogues().messages)
                for (const QString& mot : refus)
                    if (m.texte.contains(mot)) r << m.texte;
            return r.join(QStringLiteral(" | ")).toStdString();
        };
        // The row of 1230 of that group that holds the designation "M...THANOL".
        const auto ligne = [&](const QString& groupe) {
            for (int r = 1; r < f->fgd->Rows(); ++r)
                if (f->fgd->TextMatrix(r, 0) == QStringLiteral("1230") && f->fgd->TextMatrix(r, 4) == groupe &&
                    !f->fgd->TextMatrix(r, 1).startsWith(QStringLiteral("AUTRE")))
                    return r;
            return -1;
        };
        const auto taper = [&](int champ, const QString& texte) {
            f->txt[size_t(champ)]->setFocus();
            QTest::keyClick(f->txt[size_t(champ)], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->txt[size_t(champ)], texte);
        };
        const auto enregistrer = [&] { QTest::mouseClick(f->cmdOK, Qt::LeftButton); };
        // 1. A value saved, then saved again.
        ASSERT_GE(ligne(QStringLiteral("II")), 1);
        cliquer(f.get(), ligne(QStringLiteral("II")));
        taper(6, QStringLiteral("SP279"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        taper(6, QStringLiteral("SP279 SP601"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        EXPECT_EQ(f->fgd->TextMatrix(ligne(QStringLiteral("II")), 6), QStringLiteral("SP279 SP601"));
        // 2. A global replace that reaches the row (and its twin, of the same UN number): "Ajouter"
        // "E2" in column 8 of UN 1230.
        f->cboActionRempl->setCurrentIndex(0);
        f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("8")));
        f->txtNewCode->setFocus();
        QTest::keyClicks(f->txtNewCode, QStringLiteral("E2"));
        f->txtONU[0]->setFocus();
        QTest::keyClicks(f->txtONU[0], QStringLiteral("1230"));
        QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
        EXPECT_EQ(refuses(), "");
        ASSERT_GE(ligne(QStringLiteral("II")), 1);
        // (The targets list the columns from 1, the UN number being none of them.)
        EXPECT_EQ(f->fgd->TextMatrix(ligne(QStringLiteral("II")), f->cboColRempl[0]->currentIndex() + 1), QStringLiteral("E2"));
        // 3. Saved again after the replace.
        cliquer(f.get(), ligne(QStringLiteral("II")));
        taper(7, QStringLiteral("1 L"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        // 4. A rename: the packing group III, "Oui" to replacing the old entry.
        cliquer(f.get(), ligne(QStringLiteral("II")));
        taper(4, QStringLiteral("III"));
        dialogues().reponses.push_back(vbYes);
        enregistrer();
        EXPECT_EQ(refuses(), "");
        ASSERT_GE(ligne(QStringLiteral("III")), 1);
        EXPECT_EQ(ligne(QStringLiteral("II")), -1);
        // 5. A value saved under the new name.
        cliquer(f.get(), ligne(QStringLiteral("III")));
        taper(9, QStringLiteral("P001"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        // 6. A new entry typed and saved.
        QTest::mouseClick(f->cmdRAZ, Qt::LeftButton);
        taper(0, QStringLiteral("1993"));
        taper(1, QStringLiteral("LIQUIDE INFLAMMABLE, N.S.A."));
        taper(2, QStringLiteral("3"));
        taper(4, QStringLiteral("III"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        int nouvelle = -1;
        for (int r = 1; r < f->fgd->Rows(); ++r)
            if (f->fgd->TextMatrix(r, 0) == QStringLiteral("1993")) nouvelle = r;
        ASSERT_GE(nouvelle, 1);
        // 7. The new entry saved again, then deleted; the renamed row deleted.
        cliquer(f.get(), nouvelle);
        taper(6, QStringLiteral("SP274"));
        enregistrer();
        EXPECT_EQ(refuses(), "");
        Selectionner(f.get(), nouvelle);
        dialogues().reponses.push_back(vbYes);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(refuses(), "");
        Selectionner(f.get(), ligne(QStringLiteral("III")));
        dialogues().reponses.push_back(vbYes);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(refuses(), "");
        // The file holds every step: both entries gone, the twin (when there is one) first, with
        // its designation.
        const QByteArray fin = lireOctets(fichier_);
        EXPECT_FALSE(fin.contains("[1993-")) << fin.toStdString();
        EXPECT_FALSE(fin.contains("[1230-III-]")) << fin.toStdString();
        EXPECT_EQ(fin.count("[1230-II-]"), c.table.count("[1230-II-]") - 1) << fin.toStdString();
        if (c.table.startsWith(jumeau)) EXPECT_TRUE(fin.startsWith("[1230-II-]\r\nCol1=AUTRE M")) << fin.toStdString();
        f.reset();
    }
}

// A rename onto the name one other entry bears ("1170-III-" given the packing group II of
// "1170-II-", both questions answered "Oui"): the entry bearing the new name, which the save
// would replace, was changed by another program meanwhile. Nothing is written, and
// the message names that entry, the one that changed, not the row's own entry.
TEST_F(FenetreTransportTest, ARenameRefusedForTheEntryBearingTheNewNameNamesThatEntry) {
    const QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const QByteArray entree = octetsEntree(b, "[1170-II-]");
    ASSERT_TRUE(entree.contains("Col6=\r\n"));
    // (Removed, the name would be borne by no entry: the save would ask nothing more and file
    // the row under it, as a rename onto a free name.)
    const QByteArray autre = QByteArray(b).replace(entree, QByteArray(entree).replace("Col6=\r\n", "Col6=SP601\r\n"));
    auto f = ouvrirRoute(b);
    dialogues().messages.clear();
    {
        QFile o(fichier_);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(o.write(autre), autre.size());
    }
    cliquer(f.get(), ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III")));
    f->txt[4]->setFocus();
    QTest::keyClick(f->txt[4], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->txt[4], QStringLiteral("II"));
    dialogues().reponses = {vbYes, vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(lireOctets(fichier_), autre);
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("Une autre entrée du fichier ADR.clp porte déjà le nom 1170-II-.")));
    EXPECT_EQ(dialogues().messages[2].texte,
              QStringLiteral("L'entrée 1170-II- du fichier ADR.clp a changé depuis l'ouverture de la fenêtre (un autre programme l'a "
                             "modifiée) : ses valeurs ne sont plus celles que la fenêtre montre. Rien n'a été enregistré, pour ne "
                             "pas effacer ces changements ; fermez la fenêtre et rouvrez-la pour les voir."));
    EXPECT_GT(ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("III")), 0);
    EXPECT_GT(ligneDe(f.get(), QStringLiteral("1170"), QStringLiteral("II")), 0);
}

// A name standing twice ("[1230-II-TP1]" with Col6 "AAA", then "BBB"): another program removes
// the first and appends a third entry of that name ("CCC"). The count of that name is
// unchanged, but the second row's place now names the third entry: its save and its deletion
// write nothing over it, and say that the file changed.
TEST_F(FenetreTransportTest, ATwinRemovedAndAnotherAppendedIsNotTakenForTheRowsEntry) {
    QByteArray t;
    const auto entree = [](const QByteArray& nom, const QByteArray& col6) {
        return "[" + nom + "]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=" + col6 +
               "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP1\r\n";
    };
    t = entree("1230-II-TP1", "AAA") + entree("1090-II-TP1", "X") + entree("1230-II-TP1", "BBB");
    const QByteArray autre = entree("1090-II-TP1", "X") + entree("1230-II-TP1", "BBB") + entree("1230-II-TP1", "CCC");
    for (const bool suppression : {false, true}) {
        SCOPED_TRACE(suppression);
        auto f = ouvrirRoute(t);
        dialogues().messages.clear();
        {
            QFile o(fichier_);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(o.write(autre), autre.size());
        }
        int r = -1;
        for (int i = 1; i < f->fgd->Rows(); ++i)
            if (f->fgd->TextMatrix(i, 6) == QStringLiteral("BBB")) r = i;
        ASSERT_GE(r, 1);
        if (suppression) {
            Selectionner(f.get(), r);
            dialogues().reponses = {vbYes};
            QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        } else {
            cliquer(f.get(), r);
            f->txt[7]->setFocus();
            QTest::keyClick(f->txt[7], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->txt[7], QStringLiteral("5 L"));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        }
        EXPECT_EQ(lireOctets(fichier_), autre) << lireOctets(fichier_).toStdString();
        ASSERT_FALSE(dialogues().messages.empty());
        const QString dit = dialogues().messages.back().texte;
        EXPECT_TRUE(dit.contains(QStringLiteral("1230-II-TP1"))) << dit.toStdString();
        EXPECT_TRUE(dit.contains(QStringLiteral("a changé depuis l'ouverture de la fenêtre"))) << dit.toStdString();
        EXPECT_EQ(f->fgd->Rows(), 4);
        f.reset();
    }
}

// Rows whose header the file holds otherwise than their values make it ("[1263-II-]" with its
// tank provisions "LGBF"; three headers "[1000-II-A]", "[1000-II-B]", "[1000-II-C]" whose
// entries all hold "LGBF"): the global replace leaves them alone and names each by its header
// as the file holds it, never by a name the file does not hold.
TEST_F(FenetreTransportTest, AGlobalReplaceNamesEachEntryByItsHeaderAsTheFileHoldsIt) {
    const auto entree = [](const QByteArray& entete, const QByteArray& un, const QByteArray& col6) {
        return "[" + entete + "]\r\nCol1=" + un + "\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=" + col6 +
               "\r\nCol7=\r\nCol8=\r\nCol9=\r\nCol10=\r\nCol11=\r\nCol12=\r\nCol13=LGBF\r\n";
    };
    struct Cas {
        const char* nom;
        QByteArray octets;
        QStringList nommees;   // the entries named, in the rows' order after the opening sort
    };
    const Cas cas[] = {
        {"a header without its last part", entree("1263-II-", "PEINTURE", "") + entree("1090-II-LGBF", "ACETONE", ""),
         {QStringLiteral("1263-II-")}},
        {"three headers whose values make one name",
         entree("1000-II-A", "X", "") + entree("1000-II-B", "Y", "") + entree("1000-II-C", "Z", ""),
         {QStringLiteral("1000-II-A"), QStringLiteral("1000-II-B"), QStringLiteral("1000-II-C")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto f = ouvrirRoute(c.octets);
        dialogues().messages.clear();
        f->cboActionRempl->setCurrentIndex(0);
        f->cboColRempl[0]->setCurrentIndex(f->cboColRempl[0]->findText(QStringLiteral("6")));
        f->txtNewCode->setFocus();
        QTest::keyClicks(f->txtNewCode, QStringLiteral("SP9"));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdRempl, Qt::LeftButton);
        ASSERT_FALSE(dialogues().messages.empty());
        const QString dit = dialogues().messages.back().texte;
        const QStringList lignes = dit.split(QStringLiteral("\r\n")).mid(1);
        EXPECT_EQ(lignes, c.nommees) << dit.toStdString();
        EXPECT_FALSE(dit.contains(QStringLiteral("LGBF")) && !c.octets.contains("[1090-II-LGBF]")) << dit.toStdString();
        f.reset();
    }
}
