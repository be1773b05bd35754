// The substance window driven as a user drives it: opening, search, sort, showing a row,
// saving, deleting, and the failures that must leave the table file as it was.
#include "KordavinTest.h"
#include "ReponseUnique.h"
#include "Communs.h"
#include "DisquePlein.h"
#include "LecturesRatees.h"
#include "NumeroClique.h"
#include "Proprietes.h"

#include "document/Outils_Grille.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "platform/RuntimeVB.h"
#include "platform/Aide.h"
#include "platform/ControlesVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"
#include "substances/Importer_XLS.h"
#include "substances/frmSuppr.h"
#include "main_window/frmKordavin.h"
#include <QPlainTextEdit>
#include <QUuid>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <optional>

namespace {


void perdreFocus(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

void gagnerFocus(QWidget* w) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Typed as a person types into a field: a click into it, Ctrl+A, the text.
void taperDans(QWidget* champ, const QString& texte) {
    QTest::mouseClick(champ, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), champ);
    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), texte);
}

// The data row whose CAS cell is `cas`; -1 when none.
int ligneCAS(const GrilleTable* g, const QString& cas) {
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == cas) return r;
    return -1;
}

// Where a click lands on data row r (scrolled into view; the title row is the view's header,
// so grid row r is the model's row r - 1).
QPoint pointDeLigne(GrilleTable* g, int r) {
    const QModelIndex i = g->model()->index(r - 1, 0);
    g->scrollTo(i);
    return g->visualRect(i).center();
}

// Answers the deletion dialog, once it is shown, with "Oui" (0) or "Non" (1), recording the
// values its progress bar took.
struct VueSuppression {
    QString question;
    bool barreVisible = false;
    int maximum = 0;
};

void repondreSuppression(int choix, std::vector<int>* valeurs = nullptr, VueSuppression* vue = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<frmSuppr*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (vue) *vue = {d->lblInfo->text(), !d->pgbSuppr->isHidden(), d->pgbSuppr->maximum()};
        if (valeurs) QObject::connect(d->pgbSuppr, &QProgressBar::valueChanged, [valeurs](int v) { valeurs->push_back(v); });
        d->cmdChoix[size_t(choix)]->click();
    });
}

}  // namespace

class FenetreSubstancesTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
    }
    void TearDown() override {
        frmCAS::unload();
        Definir_Chemin_Programme(QString());
        KordavinTest::TearDown();
    }
    frmCAS* ouvrir(const QString& source = fixture(QStringLiteral("substances/DataSubs.sbs"))) {
        if (!source.isEmpty()) {
            QFile::remove(table_);
            EXPECT_TRUE(QFile::copy(source, table_));
            QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        frmCAS* f = frmCAS::instance();
        f->show();
        return f;
    }
    int ligne(const QString& nom) const {
        const GrilleTable* g = frmCAS::instance()->fgdCAS;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == nom) return r;
        return -1;
    }
    void cliquerLigne(int r) {
        frmCAS* f = frmCAS::instance();
        f->fgdCAS->setRow(r);
        f->fgdCAS->setCol(0);
        f->fgdCAS_Click();
    }
    QString table_;
};

TEST_F(FenetreSubstancesTest, OuvertureTrieeParNom) {
    frmCAS* f = ouvrir();
    GrilleTable* g = f->fgdCAS;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ajouter/Modifier une substance"));
    ASSERT_EQ(g->Rows(), 13);
    EXPECT_EQ(g->Cols(), 25);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  12"));
    // Sorted by name, accents aside: acétone comes before acide.
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("acétone"));
    EXPECT_EQ(g->TextMatrix(12, 0), QStringLiteral("toluène"));
    const int eau = ligne(QStringLiteral("eau"));
    EXPECT_EQ(g->TextMatrix(eau, 1), QStringLiteral("7732-18-5"));
    const int methanol = ligne(QStringLiteral("méthanol"));
    EXPECT_EQ(g->TextMatrix(methanol, 2), QStringLiteral("603-001-00-X"));  // key "CE": the index number
    EXPECT_EQ(g->TextMatrix(methanol, 3), QStringLiteral("200-659-6"));     // key "EINECS": the EC number
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("INDEX"));
    EXPECT_EQ(g->ColWidth(23), 0);
    EXPECT_NEAR(g->ColWidth(3), 1000, 15);  // whole pixels of 15 twips
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_EQ(f->txtSub->text(), QString());
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FenetreSubstancesTest, LargeursRetenuesParUtilisateur) {
    ASSERT_TRUE(IniFile::ecrire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW0"), QStringLiteral("3000")));
    ASSERT_TRUE(IniFile::ecrire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW5"), QStringLiteral("0")));
    frmCAS* f = ouvrir();
    EXPECT_EQ(f->fgdCAS->ColWidth(0), 3000);
    EXPECT_EQ(f->fgdCAS->ColWidth(5), 1500);
    f->fgdCAS->setColWidth(1, 2100);
    cliquerLigne(2);
    EXPECT_EQ(IniFile::lire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW1")), QStringLiteral("2100"));
    EXPECT_EQ(IniFile::lire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW24")), QStringLiteral("0"));
}

// Widths the settings file refuses are told, naming them, once per cause while the program
// runs, the window closed and opened again included (a click in the grid saves them, and a
// message at every click would be in the way); the click still shows its row, and a later
// write that succeeds stores them.
TEST_F(FenetreSubstancesTest, LargeursRefuseesSontDites) {
    ASSERT_TRUE(IniFile::ecrire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW1"), QStringLiteral("1200")));
    frmCAS* f = ouvrir();
    // The settings layer keeps a file without its owner's write bit as it is, for root too.
    QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f->fgdCAS->setColWidth(1, 2100);
    cliquerLigne(ligne(QStringLiteral("eau")));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Réglages"));
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(
        QStringLiteral("Les largeurs des colonnes de la table des substances n'ont pas pu être enregistrées : "
                       "Permission refusée : le fichier est en lecture seule")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(dialogues().messages[0].icone(), vbExclamation);
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("eau"));
    cliquerLigne(ligne(QStringLiteral("acétone")));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("acétone"));
    // Opened again while the program runs: the same cause is not told again.
    frmCAS::unload();
    f = ouvrir(QString());
    f->fgdCAS->setColWidth(1, 2100);
    cliquerLigne(ligne(QStringLiteral("eau")));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW1")), QStringLiteral("1200"));
    QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    cliquerLigne(ligne(QStringLiteral("eau")));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(Fichier_INI, QStringLiteral("Largeur colonnes"), QStringLiteral("ColW1")), QStringLiteral("2100"));
}

TEST_F(FenetreSubstancesTest, TableAbsenteOuVide) {
    frmCAS* f = ouvrir(QString());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier DataSubs.sbs n'est plus dans le répertoire ") + donnees_ +
                                                 QStringLiteral("\r\nVeuillez copier à nouveau ce fichier dans ce répertoire."));
    EXPECT_EQ(f->fgdCAS->Rows(), 2);
    frmCAS::unload();
    dialogues().messages.clear();
    f = ouvrir(ecrireFichier(QStringLiteral("vide.sbs"), "  \r\n"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->fgdCAS->Rows(), 2);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées : 0"));
}

TEST_F(FenetreSubstancesTest, LignesIgnoreesDitesUneFois) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("abime.sbs"), "avant\r\n[eau]\r\nCAS=7732-18-5\r\nrien\r\n[]\r\nCAS=1\r\n[sel]\r\n"));
    EXPECT_EQ(f->fgdCAS->Rows(), 3);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString m = dialogues().messages[0].texte;
    for (const char* l : {"ligne 1 :", "ligne 4 :", "ligne 5 :", "ligne 6 :"}) EXPECT_TRUE(m.contains(QString::fromUtf8(l))) << l;
}

TEST_F(FenetreSubstancesTest, AnnexeVIEntiereEtQuaranteMilleLignes) {
    frmCAS* f = ouvrir(annexeVI());
    EXPECT_EQ(f->fgdCAS->Rows(), 4442);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  4441"));
    EXPECT_EQ(f->fgdCAS->TextMatrix(ligne(QStringLiteral("hydrogen")), 1), QStringLiteral("1333-74-0"));
    EXPECT_TRUE(dialogues().messages.empty());
    // The row found is scrolled to the top of the grid.
    f->optSearch[2]->setChecked(true);
    f->txtSub->setText(QStringLiteral("Hydrogen"));
    EXPECT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("hydrogen"));
    EXPECT_EQ(f->fgdCAS->TopRow(), f->fgdCAS->Row());
    EXPECT_GT(f->fgdCAS->Row(), 100);
    frmCAS::unload();

    QByteArray texte;
    for (int i = 0; i < 40000; ++i) texte += "[s" + QByteArray::number(i) + "]\r\nCAS=" + QByteArray::number(i) + "-00-0\r\n";
    f = ouvrir(ecrireFichier(QStringLiteral("grande.sbs"), texte));
    EXPECT_EQ(f->fgdCAS->Rows(), 40001);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  40000"));
}

TEST_F(FenetreSubstancesTest, Recherche) {
    frmCAS* f = ouvrir();
    GrilleTable* g = f->fgdCAS;
    struct Cas {
        int mode;
        int sens;
        const char* texte;
        const char* trouve;   // nullptr: nothing found
    };
    const Cas cas[] = {
        {0, 0, "ace", "acétone"},       {0, 0, "ACÉT", "acétone"},       {0, 0, "cetone", nullptr},
        {0, 0, "acide acetique glacial", nullptr}, {1, 0, "chlor", "acide chlorhydrique"}, {1, 1, "chlor", "chloroforme"},
        {2, 0, "EAU", "eau"},           {2, 0, "ea", nullptr},           {0, 1, "acide", "acide sulfurique"},
        {1, 0, "acide , acetique", nullptr}, {1, 0, "e de s", "hydroxyde de sodium"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        f->optSearch[size_t(c.mode)]->setChecked(true);
        f->cboSens->setCurrentIndex(c.sens);
        f->txtSub->clear();
        QTest::keyClicks(f->txtSub, QString::fromUtf8(c.texte));
        if (c.trouve) {
            EXPECT_EQ(g->TextMatrix(g->Row(), 0), QString::fromUtf8(c.trouve));
            EXPECT_EQ(g->ColSel(), 24);
            EXPECT_FALSE(f->cmdADD->isEnabled());
        } else {
            EXPECT_EQ(g->Row(), 1);
            EXPECT_TRUE(f->cmdADD->isEnabled());
        }
    }
    // Blanks only: back to row 1, "Ajouter" unchanged, "Effacer" disabled.
    f->optSearch[0]->setChecked(true);
    f->cboSens->setCurrentIndex(0);
    f->txtSub->setText(QStringLiteral("eau"));
    EXPECT_FALSE(f->cmdADD->isEnabled());
    EXPECT_TRUE(f->cmdErase->isEnabled());
    f->txtSub->setText(QStringLiteral("   "));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(f->cmdADD->isEnabled());
    EXPECT_FALSE(f->cmdErase->isEnabled());

    // F5 goes on to the next name; F3 empties the search.
    f->txtSub->setText(QStringLiteral("acide"));
    const int premier = g->Row();
    QTest::keyClick(f->txtSub, Qt::Key_F5);
    EXPECT_EQ(g->Row(), premier + 1);
    EXPECT_TRUE(g->TextMatrix(g->Row(), 0).startsWith(QStringLiteral("acide")));
    QTest::keyClick(f->txtSub, Qt::Key_F3);
    EXPECT_TRUE(f->txtSub->text().isEmpty());
    // Downwards from the last row: nothing more is found.
    f->txtSub->setText(QStringLiteral("toluène"));
    f->cmdNext_Click();
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(f->cmdADD->isEnabled());

    // Blanks around "-" do not count, on either side.
    frmCAS::unload();
    f = ouvrir(ecrireFichier(QStringLiteral("tirets.sbs"), "[acide-ac\xe9tique]\r\n[acide - chloro]\r\n"));
    f->optSearch[1]->setChecked(true);
    f->txtSub->setText(QStringLiteral("acide - acetique"));
    EXPECT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("acide-acétique"));
    f->txtSub->setText(QStringLiteral("acide-chloro"));
    EXPECT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("acide - chloro"));
    EXPECT_FALSE(f->cmdADD->isEnabled());

    QString s = QStringLiteral("acide - acetique");
    EXPECT_EQ(Normaliser_Separateurs(s), QStringLiteral("acide-acetique"));
    EXPECT_EQ(s, QStringLiteral("acide-acetique"));
    for (const auto& [avant, apres] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("a  -  b"), QStringLiteral("a - b")}, {QStringLiteral("x ,y"), QStringLiteral("x,y")},
             {QStringLiteral("-ol"), QStringLiteral("-ol")}, {QStringLiteral("- ol"), QStringLiteral("-ol")}}) {
        QString t = avant;
        EXPECT_EQ(Normaliser_Separateurs(t), apres);
    }
}

TEST_F(FenetreSubstancesTest, TriParColonne) {
    frmCAS* f = ouvrir();
    GrilleTable* g = f->fgdCAS;
    f->cboTri->setCurrentIndex(1);  // CAS
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("50-00-0"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("64-17-5"));
    EXPECT_EQ(g->TextMatrix(12, 1), QStringLiteral("7732-18-5"));
    f->optTriCAS[1]->setChecked(true);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("7732-18-5"));
    f->optTriCAS[0]->setChecked(true);
    // "TF" sorts the melting points, column 12, not the rotatory power.
    f->cboTri->setCurrentIndex(10);
    std::vector<QString> tf;
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 12).isEmpty()) tf.push_back(g->TextMatrix(r, 12));
    EXPECT_EQ(tf, (std::vector<QString>{QStringLiteral("-114"), QStringLiteral("-95"), QStringLiteral("0"), QStringLiteral("17")}));
    EXPECT_TRUE(g->TextMatrix(1, 12).isEmpty());
    f->cboTri->setCurrentIndex(11);
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 13), QStringLiteral("78"));
    // Sorting by name descending, then a fresh search from row 1.
    f->cboTri->setCurrentIndex(0);
    f->optTriCAS[1]->setChecked(true);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("toluène"));
    EXPECT_EQ(frmCAS::Colonne_Tri(10), 12);
    EXPECT_EQ(frmCAS::Colonne_Tri(11), 13);
}

TEST_F(FenetreSubstancesTest, UnClicMontreLaLigne) {
    frmCAS* f = ouvrir();
    // Moving the current row by code leaves the fields as they are.
    f->fgdCAS->setRow(ligne(QStringLiteral("acétone")));
    EXPECT_TRUE(f->txtName[0]->text().isEmpty());
    cliquerLigne(ligne(QStringLiteral("acétone")));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("acétone"));
    EXPECT_EQ(f->mebAjout[0]->Text(), QStringLiteral("_____67-64-1"));
    EXPECT_EQ(f->mebAjout[1]->Text(), QStringLiteral("606-001-00-8"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C3H6O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("58,08"));
    EXPECT_EQ(f->txtSGH[3]->text(), QStringLiteral("Flam. Liq. 2; Eye Irrit. 2; STOT SE 3; EUH066"));
    EXPECT_TRUE(f->imgPicto->HasPicture());
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->Champ_Modifie(f->txtData[1]));
    EXPECT_EQ(f->sstCAS->currentIndex(), 0);

    // A stored mass that is not the formula's: the formula's mass shown, nothing typed, so
    // nothing marked and "Enregistrer" disabled.
    frmCAS::unload();
    f = ouvrir(ecrireFichier(QStringLiteral("masse.sbs"), "[eau]\r\nFormChim=H2O\r\nMasseMol=18\r\n[vide]\r\nTF=3\r\n"));
    cliquerLigne(ligne(QStringLiteral("eau")));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("18,02"));
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->Champ_Modifie(f->txtData[1]));
    EXPECT_FALSE(f->Champ_Modifie(f->txtData[0]));
    // Neither formula nor stored mass: nothing out of date.
    cliquerLigne(ligne(QStringLiteral("vide")));
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_TRUE(f->txtData[1]->text().isEmpty());
}

// The pictogram preview shows the last code of the list; a picture file missing from the
// program folder is told (a damaged installation) and the substance is not marked changed; an
// unreadable picture is passed over, unmarked as well.
TEST_F(FenetreSubstancesTest, MissingPictogramPictureIsToldAndMarksNothing) {
    frmCAS* f = ouvrir();
    cliquerLigne(ligne(QStringLiteral("acétone")));
    ASSERT_FALSE(f->cmdOK->isEnabled());
    ASSERT_TRUE(f->imgPicto->HasPicture());
    const QString programme = chemin(QStringLiteral("programme/"));
    ASSERT_TRUE(QDir().mkpath(programme + QStringLiteral("Pictogrammes_SGH")));
    ecrireFichier(QStringLiteral("programme/Pictogrammes_SGH/flamme.jpg"), "pas une image");
    Definir_Chemin_Programme(programme);
    struct Cas {
        const char* liste;
        bool message;
    };
    for (const Cas& c : {Cas{"sgh2 sgh7", true}, Cas{"sgh7 sgh2", false}}) {
        SCOPED_TRACE(c.liste);
        dialogues().messages.clear();
        f->txtSGH[2]->setText(QString::fromLatin1(c.liste));
        EXPECT_FALSE(f->imgPicto->HasPicture()) << "no other pictogram left in the preview";
        EXPECT_FALSE(f->cmdOK->isEnabled());
        EXPECT_FALSE(f->Champ_Modifie(f->txtSGH[2]));
        ASSERT_EQ(dialogues().messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            const auto& m = dialogues().messages.front();
            EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur d'exécution"));
            EXPECT_EQ(m.icone(), vbCritical);
            EXPECT_EQ(m.texte, QStringLiteral("Le fichier image du pictogramme a été supprimé dans le répertoire de l'applicaton.\r\n"
                                              "Veuillez procéder à la réinstallation de Kordavin."));
        }
    }
    // The installation whole again: the picture of the last code, and the change marked.
    Definir_Chemin_Programme(QString());
    dialogues().messages.clear();
    f->txtSGH[2]->setText(QStringLiteral("sgh2 sgh7"));
    EXPECT_TRUE(f->imgPicto->HasPicture());
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_TRUE(f->Champ_Modifie(f->txtSGH[2]));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FenetreSubstancesTest, ChampsSaisis) {
    frmCAS* f = ouvrir();
    // A wrong CAS check digit is told in the window's own box, and the number kept as typed,
    // selected there for the correction.
    f->mebAjout[0]->setTextVB(QStringLiteral("_____64-17-6"));
    perdreFocus(f->mebAjout[0]);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur saisie"));
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("égale à 5 et non à 6")));
    EXPECT_EQ(f->mebAjout[0]->Text(), QStringLiteral("_____64-17-6"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->mebAjout[0]->selectedText(), f->mebAjout[0]->displayText());
    f->mebAjout[1]->setTextVB(QStringLiteral("603-001-00-1"));
    perdreFocus(f->mebAjout[1]);
    EXPECT_EQ(f->mebAjout[1]->Text(), QStringLiteral("603-001-00-1"));

    // The mass follows the formula; a formula without mass empties it; red marks.
    f->txtData[0]->setText(QStringLiteral("H2O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("18,02"));
    EXPECT_TRUE(f->Champ_Modifie(f->txtData[0]));
    EXPECT_TRUE(f->cmdOK->isEnabled());
    dialogues().messages.clear();
    f->txtData[0]->clear();
    QTest::keyClicks(f->txtData[0], QStringLiteral("Xx2O"));
    EXPECT_TRUE(f->txtData[1]->text().isEmpty());
    ASSERT_EQ(dialogues().messages.size(), 1u);  // told once while the formula is typed
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("'Xx'")));

    // Brackets: typed in the name, at once; pasted, when the box is left.
    f->txtName[0]->clear();
    QTest::keyClicks(f->txtName[0], QStringLiteral("sel [2]"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("sel (2)"));
    f->txtName[0]->setText(QStringLiteral("[collé]"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("[collé]"));
    perdreFocus(f->txtName[0]);
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("(collé)"));
    EXPECT_EQ(f->txtName[0]->cursorPosition(), 1);
    f->txtData[0]->setText(QStringLiteral("[Cu(H2O)4]SO4"));
    perdreFocus(f->txtData[0]);
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("(Cu(H2O)4)SO4"));

    // Tabs follow the focus.
    f->sstCAS->setCurrentIndex(0);
    gagnerFocus(f->txtData[7]);
    EXPECT_EQ(f->sstCAS->currentIndex(), 1);
    f->sstCAS->setCurrentIndex(4);
    gagnerFocus(f->mebAjout[5]);
    EXPECT_EQ(f->sstCAS->currentIndex(), 0);
    gagnerFocus(f->txtSGH[4]);  // the boxes of tabs 2 to 4 have no such rule
    EXPECT_EQ(f->sstCAS->currentIndex(), 0);

    // "Effacer": empty masks, tab 4, "Enregistrer" disabled.
    f->cmdRAZ->click();
    EXPECT_EQ(f->mebAjout[0]->Text(), QStringLiteral("_______-__-_"));
    EXPECT_EQ(f->sstCAS->currentIndex(), 4);
    EXPECT_FALSE(f->cmdOK->isEnabled());
}

// The substance window's formula: a hydrate with a point weighs as with a comma; a bracket
// without partner gives no mass, told once the box is left.
TEST_F(FenetreSubstancesTest, FormuleHydrateAuPointEtParentheseSeule) {
    frmCAS* f = ouvrir();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    taperDans(f->txtData[0], QStringLiteral("CuSO4.5H2O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("249,69"));
    dialogues().messages.clear();
    taperDans(f->txtData[0], QStringLiteral("OH)2Na"));
    EXPECT_EQ(f->txtData[1]->text(), QString());
    EXPECT_TRUE(dialogues().messages.empty());
    perdreFocus(f->txtData[0]);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Les parenthèses ou les crochets de la formule ne vont pas par paires : "
                                                            "aucune masse molaire n'est calculée.\r\nVeuillez vérifier votre saisie."));
}

// Closing the window (Escape, the title bar) with a substance typed and not saved asks first:
// "Annuler" keeps the window and the fields, "Oui" saves then closes, "Non" closes.
TEST_F(FenetreSubstancesTest, FermerAvecUneSubstanceNonEnregistreeDemande) {
    const QString question = QStringLiteral("La substance Acide pur n'a pas été enregistrée.\r\n"
                                            "Voulez-vous l'enregistrer avant de fermer ?");
    auto saisir = [this] {
        frmCAS* f = ouvrir(QString());
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->cmdRAZ->click();
        taperDans(f->txtName[0], QStringLiteral("Acide pur"));
        taperDans(f->txtData[0], QStringLiteral("HNO3"));
        dialogues().messages.clear();
        return f;
    };
    QFile::remove(table_);
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("substances/DataSubs.sbs")), table_));
    QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray avant = lireOctets(table_);

    frmCAS* f = saisir();
    dialogues().reponses = {vbCancel};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, question);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("HNO3"));
    EXPECT_EQ(lireOctets(table_), avant);

    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->close();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(lireOctets(table_), avant);
    frmCAS::unload();

    f = saisir();
    dialogues().reponses = {vbYes};
    f->close();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_FALSE(f->isVisible());
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Acide pur"), QStringLiteral("FormChim")), QStringLiteral("HNO3"));

    // Nothing typed: no question.
    frmCAS::unload();
    f = ouvrir(QString());
    dialogues().messages.clear();
    f->close();
    EXPECT_TRUE(dialogues().messages.empty());
}

// The button beside the name box that pastes the clipboard into it keeps out what cannot be
// stored, with a word, as the box's own paste does: the name then saves.
TEST_F(FenetreSubstancesTest, LeBoutonCollerGardeHorsCeQuiNePeutEtreEnregistre) {
    frmCAS* f = ouvrir();
    QApplication::clipboard()->setText(QStringLiteral("Acide\x01 pur\x0c"));
    dialogues().messages.clear();
    f->cmdPasteName->click();
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("Acide pur"));
    EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Caracteres_Retires(2)});
    f->txtData[0]->setText(QStringLiteral("HNO3"));
    dialogues().messages.clear();
    f->cmdOK->click();
    EXPECT_TRUE(dialogues().messages.empty()) << (dialogues().messages.empty() ? "" : dialogues().messages[0].texte.toStdString());
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Acide pur"), QStringLiteral("FormChim")), QStringLiteral("HNO3"));
}

// The same button reads the clipboard once: an owner that answers one request, then another
// text, leaves its first answer in the box.
TEST_F(FenetreSubstancesTest, LeBoutonCollerLitLePressePapiersUneFois) {
    frmCAS* f = ouvrir();
    QApplication::clipboard()->setMimeData(new ReponseUnique(QStringLiteral("Acide pur"), QStringLiteral("AUTRE")));
    f->cmdPasteName->click();
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("Acide pur"));
}

TEST_F(FenetreSubstancesTest, EnregistrerUneNouvelleSubstance) {
    frmCAS* f = ouvrir();
    // F4 with an empty search text empties the name.
    f->txtName[0]->setText(QStringLiteral("x"));
    QTest::keyClick(f->txtSub, Qt::Key_F4);
    EXPECT_TRUE(f->txtName[0]->text().isEmpty());
    f->txtSub->setText(QStringLiteral("aCIDE NITRIQUE"));
    EXPECT_TRUE(f->cmdADD->isEnabled());
    QTest::keyClick(f->txtSub, Qt::Key_F4);
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("Acide nitrique"));
    f->mebAjout[0]->setTextVB(QStringLiteral("___7697-37-2"));
    f->txtData[0]->setText(QStringLiteral("HNO3"));
    f->txtData[3]->setText(QStringLiteral("1,51 1,52"));
    f->txtSGH[0]->setText(QStringLiteral("H272 H314 H331"));
    f->cmdOK->click();
    EXPECT_TRUE(dialogues().messages.empty());
    IniFile::viderCache();
    const QString nom = QStringLiteral("Acide nitrique");
    EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("CAS")), QStringLiteral("7697-37-2"));
    EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("Densité")), QStringLiteral("1,51") + Chr(160) + QStringLiteral("1,52"));
    EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("MasseMol")), QStringLiteral("63,01"));
    EXPECT_FALSE(IniFile::existe(table_, nom, QStringLiteral("CE")));  // an untouched mask writes nothing
    GrilleTable* g = f->fgdCAS;
    EXPECT_EQ(g->Rows(), 14);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  13"));
    EXPECT_EQ(g->TextMatrix(g->Row(), 0), nom);
    EXPECT_EQ(g->TextMatrix(g->Row(), 1), QStringLiteral("7697-37-2"));
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->Champ_Modifie(f->txtName[0]));
    EXPECT_EQ(f->txtSub->text(), nom);
    // The next opening reads the same row.
    frmCAS::unload();
    f = ouvrir(QString());
    EXPECT_EQ(f->fgdCAS->Rows(), 14);
}

TEST_F(FenetreSubstancesTest, PremiereSubstanceDansUneTableVide) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("vide.sbs"), ""));
    f->txtName[0]->setText(QStringLiteral("Eau"));
    f->cmdOK->click();
    EXPECT_EQ(f->fgdCAS->Rows(), 2);
    EXPECT_EQ(f->fgdCAS->TextMatrix(1, 0), QStringLiteral("Eau"));
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  1"));
}

TEST_F(FenetreSubstancesTest, EnregistrerUneSubstanceExistante) {
    frmCAS* f = ouvrir();
    const QByteArray avant = lireOctets(table_);
    cliquerLigne(ligne(QStringLiteral("eau")));
    f->txtData[9]->setText(QStringLiteral("0,5"));
    f->mebAjout[2]->setTextVB(QString());   // the EC number emptied
    dialogues().reponses = {vbNo};
    f->cmdOK->click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Cette substance est déjà inscrite dans la liste.\r\nVoulez-vous néanmoins la rajouter/modifier ?"));
    EXPECT_EQ(lireOctets(table_), avant);
    EXPECT_TRUE(f->cmdOK->isEnabled());

    dialogues().reponses = {vbYes};
    f->txtName[0]->setText(QStringLiteral(" EAU "));
    f->cmdOK->click();
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("eau"), QStringLiteral("TF")), QStringLiteral("0,5"));
    // An emptied number leaves the file with the grid.
    EXPECT_FALSE(IniFile::existe(table_, QStringLiteral("eau"), QStringLiteral("EINECS")));
    EXPECT_EQ(IniFile::sections(table_).size(), 12);
    const int r = ligne(QStringLiteral("eau"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(f->fgdCAS->TextMatrix(r, 12), QStringLiteral("0,5"));
    EXPECT_TRUE(f->fgdCAS->TextMatrix(r, 3).isEmpty());
    EXPECT_EQ(f->fgdCAS->Rows(), 13);
}

TEST_F(FenetreSubstancesTest, ConversionEnPpm) {
    struct Cas {
        const char* valeur;
        const char* masse;
        const char* ppm;   // nullptr: refused
    };
    const Cas cas[] = {{"10", "46,07", "5"}, {"2", "100", "0,489"}, {"3", "60", "1,2"}, {"2", "24,45", "2,"},
                       {"1,5", "24.45", "1,5"}, {"7", "", nullptr}, {"7", "0", nullptr}, {"abc", "18", nullptr}};
    for (const Cas& c : cas) {
        QString r;
        const bool ok = Convertir_En_Ppm(QString::fromUtf8(c.valeur), QString::fromUtf8(c.masse), r);
        EXPECT_EQ(ok, c.ppm != nullptr) << c.valeur << " " << c.masse;
        if (c.ppm) EXPECT_EQ(r, QString::fromUtf8(c.ppm));
    }

    frmCAS* f = ouvrir();
    f->txtName[0]->setText(QStringLiteral("Vapeur"));
    f->txtSGH[4]->setText(QStringLiteral("10"));
    f->cboVME[0]->setCurrentIndex(1);
    const QByteArray avant = lireOctets(table_);
    f->cmdOK->click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Pour convertir la VME (VLE) de mg/m3 en ppm, la masse molaire doit être connue."));
    EXPECT_EQ(lireOctets(table_), avant);
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_TRUE(f->Champ_Modifie(f->txtSGH[4]));

    f->txtData[0]->setText(QStringLiteral("C2H6O"));
    f->cmdOK->click();
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Vapeur"), QStringLiteral("VME")), QStringLiteral("5"));
}

TEST_F(FenetreSubstancesTest, SupprimerUneEtTroisSubstances) {
    frmCAS* f = ouvrir();
    GrilleTable* g = f->fgdCAS;
    // "Non" changes nothing.
    const QByteArray avant = lireOctets(table_);
    g->setRow(ligne(QStringLiteral("eau")));
    VueSuppression vue;
    repondreSuppression(1, nullptr, &vue);
    f->cmdKill->click();
    EXPECT_EQ(vue.question, QStringLiteral("Êtes-vous sûr de vouloir supprimer la substance eau de la base de données ?"));
    EXPECT_FALSE(vue.barreVisible);
    EXPECT_EQ(lireOctets(table_), avant);

    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_EQ(ligne(QStringLiteral("eau")), -1);
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  11"));
    IniFile::viderCache();
    EXPECT_FALSE(IniFile::sections(table_).contains(QStringLiteral("eau")));
    EXPECT_EQ(IniFile::sections(table_).size(), 11);

    // Rows 5 to 3, selected upwards.
    const QStringList trois = {g->TextMatrix(3, 0), g->TextMatrix(4, 0), g->TextMatrix(5, 0)};
    g->setRow(5);
    g->setCol(0);
    g->setRowSel(3);
    EXPECT_EQ(f->Libelle_Suppression(), QStringLiteral("Supprimer les 3 substances sélectionnées"));
    std::vector<int> valeurs;
    repondreSuppression(0, &valeurs, &vue);
    f->cmdKill->click();
    EXPECT_EQ(vue.question, QStringLiteral("Êtes-vous sûr de vouloir supprimer de la base de données les 3 substances sélectionnées ?"));
    EXPECT_TRUE(vue.barreVisible);
    EXPECT_EQ(vue.maximum, 3);
    ASSERT_FALSE(valeurs.empty());
    EXPECT_EQ(valeurs.front(), 1);
    EXPECT_EQ(valeurs.back(), 3);
    EXPECT_TRUE(std::is_sorted(valeurs.begin(), valeurs.end()));
    EXPECT_EQ(g->Rows(), 9);
    IniFile::viderCache();
    const QStringList restantes = IniFile::sections(table_);
    EXPECT_EQ(restantes.size(), 8);
    for (const QString& n : trois) {
        EXPECT_EQ(ligne(n), -1) << n.toStdString();
        EXPECT_FALSE(restantes.contains(n)) << n.toStdString();
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FenetreSubstancesTest, SupprimerLaDerniereSubstance) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("une.sbs"), "[Eau]\r\nFormChim=[H2O]\r\n"));
    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_EQ(lireOctets(table_), QByteArray("\r\n"));
    EXPECT_EQ(f->fgdCAS->Rows(), 2);
    EXPECT_TRUE(f->fgdCAS->TextMatrix(1, 0).isEmpty());
    EXPECT_EQ(f->lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées : 0"));
    // Nothing more to delete: the button does nothing.
    f->cmdKill->click();
    EXPECT_EQ(qobject_cast<frmSuppr*>(QApplication::activeModalWidget()), nullptr);
}

TEST_F(FenetreSubstancesTest, SupprimerResteEnAccordAvecLeFichier) {
    // Two sections of one name (told at the opening): the row deleted takes its own section
    // away, whichever of the two it is; the other stays, in the file and in the grid.
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("doubles.sbs"), "[sel]\r\nTF=1\r\n[SEL]\r\nTF=2\r\n[ eau ]\r\nTF=3\r\n"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    dialogues().messages.clear();
    GrilleTable* g = f->fgdCAS;
    f->cboTri->setCurrentIndex(10);  // TF
    f->optTriCAS[1]->setChecked(true);
    ASSERT_EQ(g->TextMatrix(2, 12), QStringLiteral("2"));
    g->setRow(2);
    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_EQ(lireOctets(table_), QByteArray("[sel]\r\nTF=1\r\n[ eau ]\r\nTF=3\r\n"));
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(ligne(QStringLiteral("SEL")), -1);
    ASSERT_GT(ligne(QStringLiteral("sel")), 0);
    EXPECT_EQ(g->TextMatrix(ligne(QStringLiteral("sel")), 12), QStringLiteral("1"));
    EXPECT_TRUE(dialogues().messages.empty());

    // A section line with blanks inside its brackets is the section of its name, as every
    // save by that name finds it: removed as any other.
    g->setRow(ligne(QStringLiteral("eau")));
    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_EQ(lireOctets(table_), QByteArray("[sel]\r\nTF=1\r\n"));
    EXPECT_EQ(ligne(QStringLiteral("eau")), -1);
    EXPECT_TRUE(dialogues().messages.empty());

    // A row whose section another program took out of the file meanwhile: told, nothing
    // removed.
    const QByteArray autre = "[eau]\r\nTF=3\r\n";
    QFile fichier(table_);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(autre), autre.size());
    fichier.close();
    g->setRow(ligne(QStringLiteral("sel")));
    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_EQ(lireOctets(table_), autre);
    EXPECT_GT(ligne(QStringLiteral("sel")), 0);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("n'ont pas été supprimées :\r\nsel")));
}

// A table that stands there but cannot be read when the deletion reads it (a folder in its
// place, a read error of the disk): its records are not "not found"; the deletion says the
// file could not be read and why, removes nothing and leaves the grid as it was.
TEST_F(FenetreSubstancesTest, SupprimerSurUneTableIllisibleLeDit) {
    for (const TableIllisible& c : kTablesIllisibles) {
        SCOPED_TRACE(c.quoi);
        frmCAS* f = ouvrir();
        GrilleTable* g = f->fgdCAS;
        const int lignes = g->Rows();
        c.mettre(table_);
        dialogues().messages.clear();
        g->setRow(ligne(QStringLiteral("eau")));
        g->setRowSel(ligne(QStringLiteral("eau")));
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const QString& texte = dialogues().messages[0].texte;
        EXPECT_EQ(texte, QStringLiteral("La base de données des substances n'a pas pu être modifiée : Le fichier DataSubs.sbs "
                                        "n'a pas pu être lu : ") +
                             QString::fromUtf8(c.raison) + QStringLiteral(".\r\nAucune substance n'a été supprimée."));
        EXPECT_FALSE(texte.contains(QStringLiteral("trouvée")));
        EXPECT_EQ(dialogues().messages[0].icone(), vbExclamation);
        EXPECT_EQ(g->Rows(), lignes);
        EXPECT_GT(ligne(QStringLiteral("eau")), 0);
        frmCAS::unload();
        Retirer_Table_Illisible(table_);
    }
}

// Names that stand twice in a table (a hand edit, a table from another machine): the INI
// layer finds a section by its name, the first of that name, so a save by name cannot tell
// them apart.
TEST_F(FenetreSubstancesTest, NomsEnDoubleDitsUneFoisALOuverture) {
    struct Cas {
        const char* titre;
        QString source;
        QStringList nommes;   // the names the one message lists; none: no message
        int lignes;           // rows of the grid: every section, twice or not
    };
    const Cas cas[] = {
        {"one name twice", ecrireFichier(QStringLiteral("a.sbs"), "[alpha test]\r\nCAS=64-17-5\r\n[eau]\r\n[alpha test]\r\nCAS=75-05-8\r\n"),
         {QStringLiteral("alpha test")}, 3},
        {"letter case and blanks aside, three times",
         ecrireFichier(QStringLiteral("b.sbs"), "[Sel]\r\n[eau]\r\n[SEL]\r\n[ sel ]\r\n[EAU]\r\n[\xe9thanol]\r\n[ethanol]\r\n"),
         {QStringLiteral("Sel"), QStringLiteral("eau")}, 7},
        {"no name twice", fixture(QStringLiteral("substances/DataSubs.sbs")), {}, 12},
        {"the whole Annex VI table", annexeVI(), {}, 4441},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        dialogues().messages.clear();
        frmCAS* f = ouvrir(c.source);
        if (c.nommes.isEmpty()) {
            EXPECT_TRUE(dialogues().messages.empty());
        } else {
            ASSERT_EQ(dialogues().messages.size(), 1u);
            const auto& m = dialogues().messages[0];
            EXPECT_EQ(m.titre, QStringLiteral("Kordavin"));
            EXPECT_EQ(m.icone(), vbExclamation);
            // Each named once, in one of its spellings, with how many times it stands.
            for (const QString& nom : c.nommes)
                EXPECT_TRUE(m.texte.contains(QStringLiteral("\r\n") + nom + QStringLiteral(" ("), Qt::CaseInsensitive)) << m.texte.toStdString();
            EXPECT_EQ(m.texte.count(QStringLiteral(" fois)")), c.nommes.size());
            EXPECT_FALSE(m.texte.contains(QStringLiteral("thanol"))) << m.texte.toStdString();
            // What to do is said.
            EXPECT_TRUE(m.texte.contains(QStringLiteral("autre nom"))) << m.texte.toStdString();
        }
        EXPECT_EQ(f->fgdCAS->Rows() - 1, c.lignes);
        frmCAS::unload();
    }
}

TEST_F(FenetreSubstancesTest, UnNomEnDoubleNEcritJamaisDansLAutreFiche) {
    const QByteArray premiere = "[alpha test]\r\nCAS=64-17-5\r\nFormChim=C2H6O\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("doubles.sbs"),
                                     premiere + "[eau]\r\nCAS=7732-18-5\r\n[alpha test]\r\nCAS=75-05-8\r\nFormChim=C2H3N\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    dialogues().messages.clear();
    GrilleTable* g = f->fgdCAS;
    const QByteArray avant = lireOctets(table_);

    // The second row shown, a UN number typed, "Enregistrer": refused, said why and what to do;
    // the file as it was, the number still in its box.
    cliquerLigne(ligneCAS(g, QStringLiteral("75-05-8")));
    ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("alpha test"));
    taperDans(f->mebAjout[5], QStringLiteral("1648"));
    ASSERT_EQ(Numero_Stocke(f->mebAjout[5]), QStringLiteral("1648"));
    dialogues().reponses = {vbYes};   // were the question "déjà inscrite" asked
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), avant);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString refus = dialogues().messages[0].texte;
    EXPECT_TRUE(refus.contains(QStringLiteral("« alpha test »"))) << refus.toStdString();
    EXPECT_TRUE(refus.contains(QStringLiteral("2 fois"))) << refus.toStdString();
    EXPECT_TRUE(refus.contains(QStringLiteral("autre nom"))) << refus.toStdString();
    EXPECT_EQ(Numero_Stocke(f->mebAjout[5]), QStringLiteral("1648"));
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_EQ(g->TextMatrix(ligneCAS(g, QStringLiteral("64-17-5")), 4), QString());
    EXPECT_EQ(g->TextMatrix(ligneCAS(g, QStringLiteral("75-05-8")), 4), QString());

    // The way out the message gives: another name, "Enregistrer", then the row in excess
    // deleted. The first record keeps its bytes throughout.
    dialogues().messages.clear();
    taperDans(f->txtName[0], QStringLiteral("alpha test 2"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialogues().messages.empty());
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test 2"), QStringLiteral("CAS")), QStringLiteral("75-05-8"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test 2"), QStringLiteral("ONU")), QStringLiteral("1648"));
    EXPECT_TRUE(lireOctets(table_).startsWith(premiere + "[eau]"));
    const int enTrop = [&] {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QStringLiteral("alpha test") && g->TextMatrix(r, 1) == QStringLiteral("75-05-8")) return r;
        return -1;
    }();
    ASSERT_GT(enTrop, 0);
    g->setRow(enTrop);
    repondreSuppression(0);
    f->cmdKill->click();
    EXPECT_TRUE(dialogues().messages.empty());
    const QByteArray apres = lireOctets(table_);
    EXPECT_TRUE(apres.startsWith(premiere + "[eau]\r\nCAS=7732-18-5\r\n[alpha test 2]\r\n")) << apres.toStdString();
    EXPECT_FALSE(apres.contains("[alpha test]\r\nCAS=75-05-8"));
    EXPECT_EQ(g->Rows() - 1, 3);
    EXPECT_EQ(g->TextMatrix(ligne(QStringLiteral("alpha test")), 1), QStringLiteral("64-17-5"));

    // Now that the name stands once, its row saves into its own section as usual.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    cliquerLigne(ligne(QStringLiteral("alpha test")));
    taperDans(f->mebAjout[5], QStringLiteral("1170"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Cette substance est déjà inscrite dans la liste.")));
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("CAS")), QStringLiteral("64-17-5"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("ONU")), QStringLiteral("1170"));
}

// After a deletion the fields never keep the deleted record: they show the row the grid then
// selects, or nothing when the table is empty. A save that follows (a UN number typed,
// "Enregistrer", "Oui" were it asked) can then not write the deleted values into another
// record, nor bring the deleted one back.
TEST_F(FenetreSubstancesTest, ApresUneSuppressionLesChampsNeGardentPasLaFicheSupprimee) {
    const QByteArray gardee = "[alpha test]\r\nCAS=64-17-5\r\nCE=603-002-00-5\r\nEINECS=200-578-6\r\n";
    struct Cas {
        const char* titre;
        QByteArray table;
        QString casSupprime;      // CAS cell of the row deleted
        bool grilleVide;          // the table empty afterwards
    };
    const Cas cas[] = {
        {"one of two sections of a name, a third row beside",
         gardee + "[alpha test]\r\nCAS=75-05-8\r\nEINECS=200-835-2\r\n[alpha test 2]\r\nCAS=67-56-1\r\n", QStringLiteral("75-05-8"), false},
        {"the only substance", "[alpha test]\r\nCAS=75-05-8\r\nEINECS=200-835-2\r\n", QStringLiteral("75-05-8"), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("suppression.sbs"), c.table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        dialogues().messages.clear();
        GrilleTable* g = f->fgdCAS;
        int r = -1;
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, 1) == c.casSupprime) r = i;
        ASSERT_GT(r, 0);
        // The row clicked with the mouse (the title row is the view's header: grid row r is
        // the model's row r - 1), then "Supprimer", "Oui".
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r - 1, 0)).center());
        ASSERT_EQ(Numero_Stocke(f->mebAjout[0]), c.casSupprime);
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        ASSERT_FALSE(lireOctets(table_).contains(c.casSupprime.toLatin1()));
        EXPECT_TRUE(dialogues().messages.empty());

        if (c.grilleVide) {
            EXPECT_TRUE(f->txtName[0]->text().isEmpty());
            EXPECT_TRUE(Numero_Stocke(f->mebAjout[0]).isEmpty());
            EXPECT_TRUE(Numero_Stocke(f->mebAjout[2]).isEmpty());
            EXPECT_FALSE(f->cmdOK->isEnabled());
        } else {
            // The fields show the grid's current row, as a click on it would.
            const int courante = g->Row();
            ASSERT_GT(courante, 0);
            EXPECT_EQ(f->txtName[0]->text(), g->TextMatrix(courante, 0));
            EXPECT_EQ(Numero_Stocke(f->mebAjout[0]), g->TextMatrix(courante, 1));
            EXPECT_EQ(Numero_Stocke(f->mebAjout[2]), g->TextMatrix(courante, 3));
        }

        // The walk goes on: a UN number typed, "Enregistrer" clicked.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::mouseClick(f->mebAjout[5], Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f->mebAjout[5]);
        QTest::keyClick(f->mebAjout[5], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1230"));
        dialogues().reponses = {vbYes};
        if (f->cmdOK->isEnabled()) QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        const QByteArray apres = lireOctets(table_);
        EXPECT_FALSE(apres.contains(c.casSupprime.toLatin1())) << apres.toStdString();
        EXPECT_FALSE(apres.contains("200-835-2")) << apres.toStdString();
        if (c.grilleVide) {
            EXPECT_EQ(apres, QByteArray("\r\n"));
        } else {
            IniFile::viderCache();
            EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("CAS")), QStringLiteral("64-17-5"));
            EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("CE")), QStringLiteral("603-002-00-5"));
            EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("EINECS")), QStringLiteral("200-578-6"));
            EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test 2"), QStringLiteral("CAS")), QStringLiteral("67-56-1"));
            EXPECT_EQ(IniFile::sections(table_).size(), 2);
        }
        dialogues().reponses.clear();
        frmCAS::unload();
    }
}

// A deletion of rows that do not hold the record the fields show leaves the fields as they
// are: a UN number typed for that record stays, "Enregistrer" stays enabled, and the save that
// follows writes it into its own section. The grid is moved away from the record shown by the
// search box, the arrow keys, the "Nom suivant (F5)" button, a sort, the context menu; one row
// or several deleted; the fields holding a new substance typed; a name that stands twice.
// When the rows deleted hold the record shown, the fields show the row the grid selects.
TEST_F(FenetreSubstancesTest, UneSuppressionDAutresLignesGardeCeQuiEstSaisi) {
    const std::vector<QByteArray> simples = {
        "[acetone]\r\nCAS=67-64-1\r\nEINECS=200-662-2\r\n", "[benzene]\r\nCAS=71-43-2\r\n", "[chloroforme]\r\nCAS=67-66-3\r\n",
        "[dioxane]\r\nCAS=123-91-1\r\n", "[ethanol]\r\nCAS=64-17-5\r\n"};
    // A name twice, one of its headers with blanks inside the brackets.
    const std::vector<QByteArray> doubles = {"[alpha test]\r\nCAS=64-17-5\r\n", "[eau]\r\nCAS=7732-18-5\r\n",
                                             "[ alpha test ]\r\nCAS=75-05-8\r\n"};
    frmCAS* f = nullptr;
    GrilleTable* g = nullptr;
    // The keyboard into the grid with Tab, from wherever it is, without a click.
    auto tabulerJusquALaGrille = [&] {
        for (int i = 0; i < 80 && QApplication::focusWidget() != g; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), g);
    };
    auto touches = [&](Qt::Key touche, int fois, Qt::KeyboardModifiers m = {}) {
        for (int i = 0; i < fois; ++i) QTest::keyClick(QApplication::focusWidget(), touche, m);
    };
    auto courante = [&] { return g->TextMatrix(g->Row(), 0); };
    auto cliquerSupprimer = [&] {
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    };

    struct Cas {
        const char* titre;
        bool avecDoubles;
        QString montree;               // CAS of the row clicked; "": a new substance typed
        std::function<void()> route;   // moves the grid and deletes
        QStringList supprimees;        // CAS of the sections that go
        bool ficheSupprimee;           // the record shown is among them
    };
    const Cas cas[] = {
        {"search box", false, QStringLiteral("71-43-2"),
         [&] {
             taperDans(f->txtSub, QStringLiteral("chl"));
             ASSERT_EQ(courante(), QStringLiteral("chloroforme"));
             cliquerSupprimer();
         },
         {QStringLiteral("67-66-3")}, false},
        {"arrow keys", false, QStringLiteral("71-43-2"),
         [&] {
             tabulerJusquALaGrille();
             touches(Qt::Key_Down, 2);
             ASSERT_EQ(courante(), QStringLiteral("dioxane"));
             cliquerSupprimer();
         },
         {QStringLiteral("123-91-1")}, false},
        {"\"Nom suivant (F5)\" clicked, past the row shown", false, QStringLiteral("71-43-2"),
         [&] {
             QTest::mouseClick(f->optSearch[1], Qt::LeftButton);
             taperDans(f->txtSub, QStringLiteral("ne"));
             ASSERT_EQ(courante(), QStringLiteral("acetone"));
             QTest::mouseClick(f->cmdNext, Qt::LeftButton);
             ASSERT_EQ(courante(), QStringLiteral("benzene"));
             QTest::mouseClick(f->cmdNext, Qt::LeftButton);
             ASSERT_EQ(courante(), QStringLiteral("dioxane"));
             cliquerSupprimer();
         },
         {QStringLiteral("123-91-1")}, false},
        {"three rows, Shift and the arrow keys", false, QStringLiteral("67-64-1"),
         [&] {
             tabulerJusquALaGrille();
             touches(Qt::Key_Down, 1);
             touches(Qt::Key_Down, 2, Qt::ShiftModifier);
             ASSERT_EQ(std::abs(g->RowSel() - g->Row()) + 1, 3);
             cliquerSupprimer();
         },
         {QStringLiteral("71-43-2"), QStringLiteral("67-66-3"), QStringLiteral("123-91-1")}, false},
        {"sorted in descending order, then the search box", false, QStringLiteral("67-66-3"),
         [&] {
             QTest::mouseClick(f->optTriCAS[1], Qt::LeftButton);
             ASSERT_EQ(g->TextMatrix(1, 0), QStringLiteral("ethanol"));
             taperDans(f->txtSub, QStringLiteral("ac"));
             ASSERT_EQ(courante(), QStringLiteral("acetone"));
             cliquerSupprimer();
         },
         {QStringLiteral("67-64-1")}, false},
        {"the context menu", false, QStringLiteral("123-91-1"),
         [&] {
             taperDans(f->txtSub, QStringLiteral("eth"));
             ASSERT_EQ(courante(), QStringLiteral("ethanol"));
             QTest::mouseClick(g->viewport(), Qt::RightButton, {}, pointDeLigne(g, g->Row()));
             ASSERT_TRUE(QTest::qWaitFor([&] { return f->Mnu_Context->isVisible(); }));
             EXPECT_EQ(f->Mnu_Kill->text(), QStringLiteral("Supprimer la substance sélectionnée"));
             repondreSuppression(0);
             QTest::mouseClick(f->Mnu_Context, Qt::LeftButton, {}, f->Mnu_Context->actionGeometry(f->Mnu_Kill).center());
         },
         {QStringLiteral("64-17-5")}, false},
        {"a new substance typed, no row shown", false, QString(),
         [&] {
             taperDans(f->txtSub, QStringLiteral("ben"));
             cliquerSupprimer();
         },
         {QStringLiteral("71-43-2")}, false},
        {"the other record of a name that stands twice", true, QStringLiteral("64-17-5"),
         [&] {
             tabulerJusquALaGrille();
             const int autre = ligneCAS(g, QStringLiteral("75-05-8"));
             touches(autre > g->Row() ? Qt::Key_Down : Qt::Key_Up, std::abs(autre - g->Row()));
             ASSERT_EQ(g->TextMatrix(g->Row(), 1), QStringLiteral("75-05-8"));
             cliquerSupprimer();
         },
         {QStringLiteral("75-05-8")}, false},
        {"the row shown among two deleted", false, QStringLiteral("71-43-2"),
         [&] {
             taperDans(f->txtSub, QStringLiteral("ben"));
             tabulerJusquALaGrille();
             touches(Qt::Key_Down, 1, Qt::ShiftModifier);
             cliquerSupprimer();
         },
         {QStringLiteral("71-43-2"), QStringLiteral("67-66-3")}, true},
        {"the row shown alone, after a sort", false, QStringLiteral("64-17-5"),
         [&] {
             QTest::mouseClick(f->optTriCAS[1], Qt::LeftButton);
             taperDans(f->txtSub, QStringLiteral("eth"));
             cliquerSupprimer();
         },
         {QStringLiteral("64-17-5")}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const std::vector<QByteArray>& sections = c.avecDoubles ? doubles : simples;
        QByteArray table, attendue;
        for (const QByteArray& s : sections) {
            table += s;
            bool part = false;
            for (const QString& n : c.supprimees) part = part || s.contains("CAS=" + n.toLatin1() + "\r\n");
            if (!part) attendue += s;
        }
        f = ouvrir(ecrireFichier(QStringLiteral("autres.sbs"), table));
        g = f->fgdCAS;
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        dialogues().messages.clear();

        // The record shown by a click on its row (or a new one typed), a UN number typed.
        QString nom = QStringLiteral("xylene");
        if (c.montree.isEmpty()) {
            taperDans(f->txtName[0], nom);
        } else {
            const int r = ligneCAS(g, c.montree);
            ASSERT_GT(r, 0);
            nom = g->TextMatrix(r, 0);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
            ASSERT_EQ(Numero_Stocke(f->mebAjout[0]), c.montree);
        }
        taperDans(f->mebAjout[5], QStringLiteral("1230"));
        ASSERT_TRUE(f->cmdOK->isEnabled());

        c.route();
        EXPECT_EQ(lireOctets(table_), attendue);
        EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
        dialogues().messages.clear();

        if (c.ficheSupprimee) {
            // The fields show the row the grid selects, as a click on it would.
            EXPECT_EQ(f->txtName[0]->text(), courante());
            EXPECT_EQ(Numero_Stocke(f->mebAjout[0]), g->TextMatrix(g->Row(), 1));
            EXPECT_TRUE(Numero_Stocke(f->mebAjout[5]).isEmpty());
            EXPECT_FALSE(f->cmdOK->isEnabled());
        } else {
            // The fields as they were, the number typed, red, "Enregistrer" enabled.
            EXPECT_EQ(f->txtName[0]->text(), nom);
            EXPECT_EQ(Numero_Stocke(f->mebAjout[0]), c.montree);
            EXPECT_EQ(Numero_Stocke(f->mebAjout[5]), QStringLiteral("1230"));
            EXPECT_TRUE(f->Champ_Modifie(f->mebAjout[5]));
            EXPECT_TRUE(f->cmdOK->isEnabled());
            // "Enregistrer" writes the number into the record's own section ("Oui" to "déjà
            // inscrite").
            dialogues().reponses = {vbYes};
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            dialogues().reponses.clear();
            IniFile::viderCache();
            EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("ONU")), QStringLiteral("1230"));
            EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("CAS")), c.montree);
            EXPECT_EQ(IniFile::sections(table_).size(), qsizetype(sections.size() - size_t(c.supprimees.size()) + (c.montree.isEmpty() ? 1 : 0)));
            for (const QString& n : c.supprimees) EXPECT_FALSE(lireOctets(table_).contains(n.toLatin1())) << n.toStdString();
        }
        frmCAS::unload();
    }
}

// The way out the message about a name that stands twice gives (another name, "Enregistrer",
// then the row in excess deleted) for headers written with blanks inside their brackets: the
// row's own section goes, nothing else changes.
TEST_F(FenetreSubstancesTest, LaSortieDUnNomEnDoubleMarcheAvecDesBlancsEntreLesCrochets) {
    struct Cas {
        const char* titre;
        QByteArray premiere, seconde;   // the two sections of the name, in file order
        QString enTrop;                 // CAS of the record renamed, then deleted
    };
    const Cas cas[] = {
        {"both headers with blanks, the second renamed", "[ alpha test ]\r\nCAS=64-17-5\r\n", "[ alpha test ]\r\nCAS=75-05-8\r\n",
         QStringLiteral("75-05-8")},
        {"the second with blanks and capitals", "[alpha test]\r\nCAS=64-17-5\r\n", "[ Alpha Test ]\r\nCAS=75-05-8\r\n",
         QStringLiteral("75-05-8")},
        {"the first with blanks renamed", "[ alpha test ]\r\nCAS=64-17-5\r\n", "[alpha test]\r\nCAS=75-05-8\r\n",
         QStringLiteral("64-17-5")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const QByteArray eau = "[eau]\r\nCAS=7732-18-5\r\n";
        const QByteArray table = c.premiere + eau + c.seconde;
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("blancs.sbs"), table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        ASSERT_EQ(dialogues().messages.size(), 1u);   // the name told at the opening
        dialogues().messages.clear();
        GrilleTable* g = f->fgdCAS;
        auto ligneDe = [g](const QString& nom, const QString& cas) {
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 0).compare(nom, Qt::CaseInsensitive) == 0 && g->TextMatrix(r, 1) == cas) return r;
            return -1;
        };
        auto cliquer = [g](int r) {
            ASSERT_GT(r, 0);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
        };

        // The row in excess shown, a UN number typed: its save refused, nothing written.
        cliquer(ligneDe(QStringLiteral("alpha test"), c.enTrop));
        ASSERT_EQ(Numero_Stocke(f->mebAjout[0]), c.enTrop);
        taperDans(f->mebAjout[5], QStringLiteral("1648"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("2 fois"))) << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(lireOctets(table_), table);
        dialogues().messages.clear();

        // Another name, "Enregistrer": a section of its own at the end of the file.
        taperDans(f->txtName[0], QStringLiteral("alpha test 2"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty());
        const QByteArray renomme = lireOctets(table_);
        ASSERT_TRUE(renomme.startsWith(table + "[alpha test 2]\r\n")) << renomme.toStdString();
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test 2"), QStringLiteral("CAS")), c.enTrop);
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test 2"), QStringLiteral("ONU")), QStringLiteral("1648"));

        // The row in excess deleted: its own section goes, and nothing else.
        cliquer(ligneDe(QStringLiteral("alpha test"), c.enTrop));
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
        const QByteArray section = c.enTrop == QStringLiteral("64-17-5") ? c.premiere : c.seconde;
        QByteArray attendu = renomme;
        attendu.replace(renomme.indexOf(section), section.size(), QByteArray());
        EXPECT_EQ(lireOctets(table_), attendu);
        EXPECT_EQ(g->Rows() - 1, 3);
        EXPECT_EQ(ligneDe(QStringLiteral("alpha test"), c.enTrop), -1);
        const QString autre = c.enTrop == QStringLiteral("64-17-5") ? QStringLiteral("75-05-8") : QStringLiteral("64-17-5");
        EXPECT_GT(ligneDe(QStringLiteral("alpha test"), autre), 0);
        EXPECT_GT(ligneDe(QStringLiteral("alpha test 2"), c.enTrop), 0);

        // The name now stands once: its row saves into its own section.
        dialogues().messages.clear();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        cliquer(ligneDe(QStringLiteral("alpha test"), autre));
        taperDans(f->mebAjout[5], QStringLiteral("1170"));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        dialogues().reponses.clear();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Cette substance est déjà inscrite dans la liste.")));
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("CAS")), autre);
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("alpha test"), QStringLiteral("ONU")), QStringLiteral("1170"));
        EXPECT_EQ(IniFile::sections(table_).size(), 3);
        dialogues().messages.clear();
        frmCAS::unload();
    }
}

// Names that differ by their accents are two sections for the file: the save of one updates
// its own row, never adds a second row beside it, and leaves the other as it was.
TEST_F(FenetreSubstancesTest, UnNomQuiNeDiffereQueParSesAccentsGardeSaLigne) {
    const QByteArray autre = "[Ethanol]\r\nCAS=64-17-5\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("accents.sbs"), autre + "[\xe9thanol]\r\nCAS=1-00-0\r\n"));
    EXPECT_TRUE(dialogues().messages.empty());
    GrilleTable* g = f->fgdCAS;
    ASSERT_EQ(g->TextMatrix(1, 0), QStringLiteral("Ethanol"));
    cliquerLigne(ligne(QString::fromUtf8("éthanol")));
    f->txtData[9]->setText(QStringLiteral("5"));
    dialogues().reponses = {vbYes};
    f->cmdOK->click();
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(ligne(QString::fromUtf8("éthanol")), 12), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(ligne(QStringLiteral("Ethanol")), 12), QString());
    EXPECT_TRUE(lireOctets(table_).startsWith(autre + "[\xe9thanol]"));
}

TEST_F(FenetreSubstancesTest, EchecsDEcritureLaissentLeFichier) {
    for (const bool disquePlein : {false, true}) {
        SCOPED_TRACE(disquePlein ? "disque plein" : "lecture seule");
        frmCAS* f = ouvrir();
        const QByteArray avant = lireOctets(table_);
        std::unique_ptr<DisquePlein> plein;
        if (disquePlein) plein = std::make_unique<DisquePlein>(64);
        else QFile::setPermissions(table_, QFileDevice::ReadOwner);

        // Deleting: refused, told, the grid read again from the file.
        f->fgdCAS->setRow(ligne(QStringLiteral("benzène")));
        repondreSuppression(0);
        f->cmdKill->click();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ")));
        EXPECT_EQ(lireOctets(table_), avant);
        EXPECT_EQ(f->fgdCAS->Rows(), 13);
        EXPECT_GT(ligne(QStringLiteral("benzène")), 0);

        // Saving: refused, told, "Enregistrer" still enabled, the fields red, the grid row unchanged.
        cliquerLigne(ligne(QStringLiteral("toluène")));
        f->txtData[9]->setText(QStringLiteral("-95"));
        dialogues().reponses = {vbYes};
        f->cmdOK->click();
        ASSERT_EQ(dialogues().messages.size(), 3u);
        EXPECT_TRUE(dialogues().messages[2].texte.startsWith(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ")));
        EXPECT_EQ(lireOctets(table_), avant);
        EXPECT_TRUE(f->cmdOK->isEnabled());
        EXPECT_TRUE(f->Champ_Modifie(f->txtData[9]));
        EXPECT_TRUE(f->fgdCAS->TextMatrix(ligne(QStringLiteral("toluène")), 12).isEmpty());

        plein.reset();
        QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        frmCAS::unload();
        dialogues().messages.clear();
    }
}

TEST_F(FenetreSubstancesTest, CopieEtMenuContextuel) {
    frmCAS* f = ouvrir();
    GrilleTable* g = f->fgdCAS;
    g->setRow(4);
    g->setCol(0);
    g->setRowSel(2);
    f->cmdCopyGrid->click();
    const QStringList lignes = QApplication::clipboard()->text().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0].split(QLatin1Char('\t')).size(), 23);
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("SUBSTANCE\tCAS\tINDEX")));
    EXPECT_TRUE(lignes[1].startsWith(g->TextMatrix(2, 0) + QLatin1Char('\t')));
    g->setRow(5);
    g->setRowSel(8);
    EXPECT_EQ(f->Libelle_Suppression(), QStringLiteral("Supprimer les 4 substances sélectionnées"));
    g->setRow(8);
    g->setRowSel(5);
    EXPECT_EQ(f->Libelle_Suppression(), QStringLiteral("Supprimer les 4 substances sélectionnées"));
    g->setRow(8);
    EXPECT_EQ(f->Libelle_Suppression(), QStringLiteral("Supprimer la substance sélectionnée"));
    // A double click on a title fits that column to its texts.
    QHeaderView* titres = g->horizontalHeader();
    QTest::mouseDClick(titres->viewport(), Qt::LeftButton, {}, QPoint(titres->sectionViewportPosition(6) + 5, titres->height() / 2));
    int large = 0;
    for (int r = 0; r < g->Rows(); ++r) large = std::max(large, g->fontMetrics().horizontalAdvance(g->TextMatrix(r, 6)));
    EXPECT_EQ(g->ColWidth(6), Largeur_Ajustee(large));
    f->Mnu_AjustCol->trigger();
    EXPECT_EQ(g->ColWidth(23), 0);
    EXPECT_GT(g->ColWidth(15), 0);
    // The name to and from the clipboard.
    f->txtName[0]->setText(QStringLiteral("  éthanol  "));
    f->cmdCopyName->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("éthanol"));
    QApplication::clipboard()->setText(QStringLiteral("acide [2]"));
    f->cmdPasteName->click();
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("acide [2]"));
    // "Copier" with an empty name does nothing at all.
    f->cmdRAZ->click();
    f->cmdCopy->click();
    EXPECT_TRUE(frmCAS::estCharge());
}

TEST_F(FenetreSubstancesTest, AideEtFenetreVue) {
    std::vector<int> topics;
    InstallerAfficheurAide([&topics](const QString&, int topic) { topics.push_back(topic); });
    frmCAS* f = ouvrir();
    QTest::keyClick(f->txtSub, Qt::Key_F1);
    InstallerAfficheurAide({});
    EXPECT_EQ(topics, std::vector<int>{4500});
    cliquerLigne(ligne(QStringLiteral("acétone")));
    const QImage image = f->grab().toImage();
    EXPECT_FALSE(image.isNull());
    image.save(chemin(QStringLiteral("frmCAS.png")));
    if (qEnvironmentVariableIsSet("KORDAVIN_CAPTURES")) image.save(qEnvironmentVariable("KORDAVIN_CAPTURES") + QStringLiteral("/frmCAS.png"));
}

TEST_F(FenetreSubstancesTest, MoletteUneLigneParCranTantQueLaFenetreEstOuverte) {
    QByteArray table;
    for (int i = 0; i < 80; ++i) table += QStringLiteral("[substance %1]\r\nCAS=\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("longue.sbs"), table));
    QApplication::processEvents();
    GrilleTable* g = f->fgdCAS;
    ASSERT_EQ(g->Rows(), 81);
    auto tourner = [](QWidget* cible, int delta) {
        const QPoint p(30, 30);
        QWheelEvent e(p, cible->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cible, &e);
    };
    const int haut = g->TopRow();
    tourner(g->viewport(), -360);  // three notches in one turn: one row
    EXPECT_EQ(g->TopRow(), haut + 1);
    tourner(g->viewport(), -120);
    EXPECT_EQ(g->TopRow(), haut + 2);
    tourner(g->viewport(), 120);
    EXPECT_EQ(g->TopRow(), haut + 1);
    // Closed, the window leaves the wheel to the grid's own scrolling: several rows a notch.
    f->close();
    const int avant = g->TopRow();
    tourner(g->viewport(), -120);
    EXPECT_EQ(g->TopRow(), avant + QApplication::wheelScrollLines());
}

namespace {

// What the entry fields show: every text and whether it is marked changed.
QStringList champsMontres(const frmCAS& f) {
    QStringList vus;
    auto ajouter = [&](const QLineEdit* champ) {
        if (champ) vus << champ->text() + (f.Champ_Modifie(champ) ? QStringLiteral(" *") : QString());
    };
    ajouter(f.txtName[0]);
    for (const MaskedEdit* m : f.mebAjout) ajouter(m);
    for (const QLineEdit* t : f.txtData) ajouter(t);
    for (const QLineEdit* t : f.txtSGH) ajouter(t);
    return vus;
}

}  // namespace

// A name typed one key at a time into whatever has the focus, the window shown and active, as
// a person types it: every key goes into the search box, the grid follows, and the fields keep
// the record they hold, unmarked; only a click in the grid shows a row in them. A record with
// numbers and one without, the fields empty and holding a record clicked before.
TEST_F(FenetreSubstancesTest, UnNomTapeToucheParToucheResteDansLaRecherche) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("frappe.sbs"),
                                     "[barban]\r\nCAS=101-27-9\r\nEINECS=202-930-4\r\nDanger=H317 H410\r\n"
                                     "[boric acid]\r\nCAS=10043-35-3\r\nEINECS=233-139-2\r\nDanger=H360FD\r\n"
                                     "[m\xe9thanol]\r\nCAS=67-56-1\r\nCE=603-001-00-X\r\nEINECS=200-659-6\r\n"
                                     "ONU=1230\r\nFormChim=CH4O\r\nMasseMol=32,04\r\n"
                                     "[xylol]\r\nPE=139\r\nDanger=H226\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::mouseClick(f->txtSub, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f->txtSub);

    auto taper = [&](const QString& texte, const QString& trouve) {
        SCOPED_TRACE(texte.toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);  // the search emptied, its box focused
        ASSERT_TRUE(f->txtSub->text().isEmpty());
        const QStringList avant = champsMontres(*f);
        const bool enregistrer = f->cmdOK->isEnabled();
        for (qsizetype i = 0; i < texte.size(); ++i) {
            QWidget* cible = QApplication::focusWidget();
            ASSERT_NE(cible, nullptr);
            QTest::keyClick(cible, texte[i].toLatin1());
            ASSERT_EQ(QApplication::focusWidget(), f->txtSub) << "after " << i + 1 << " keys";
            EXPECT_EQ(f->txtSub->text(), texte.left(i + 1));
            EXPECT_EQ(f->cmdOK->isEnabled(), enregistrer);
            EXPECT_EQ(champsMontres(*f), avant);
        }
        EXPECT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), trouve);
        EXPECT_FALSE(f->cmdADD->isEnabled());
    };
    taper(QStringLiteral("methanol"), QStringLiteral("méthanol"));
    taper(QStringLiteral("xylol"), QStringLiteral("xylol"));
    EXPECT_TRUE(f->txtName[0]->text().isEmpty());

    // A clicked record stays in the fields whatever the search finds; its name is in sight.
    cliquerLigne(ligne(QStringLiteral("xylol")));
    QTest::mouseClick(f->txtSub, Qt::LeftButton);
    taper(QStringLiteral("methanol"), QStringLiteral("méthanol"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("xylol"));
    cliquerLigne(ligne(QStringLiteral("barban")));
    ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("barban"));
    ASSERT_FALSE(f->cmdOK->isEnabled());
    QTest::mouseClick(f->txtSub, Qt::LeftButton);
    taper(QStringLiteral("boric"), QStringLiteral("boric acid"));
    taper(QStringLiteral("xyl"), QStringLiteral("xylol"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("barban"));
    EXPECT_TRUE(f->txtName[0]->isVisible());

    // The record changed by the user stays too, and "Enregistrer" saves it under its own name.
    f->txtSGH[0]->setText(QStringLiteral("H317 H410 EUH401"));
    ASSERT_TRUE(f->cmdOK->isEnabled());
    QTest::mouseClick(f->txtSub, Qt::LeftButton);
    taper(QStringLiteral("boric"), QStringLiteral("boric acid"));
    EXPECT_EQ(f->txtSGH[0]->text(), QStringLiteral("H317 H410 EUH401"));
    dialogues().reponses = {vbYes};  // "Cette substance est déjà inscrite dans la liste."
    f->cmdOK->click();
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("barban"), QStringLiteral("Danger")), QStringLiteral("H317 H410 EUH401"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("boric acid"), QStringLiteral("Danger")), QStringLiteral("H360FD"));
    EXPECT_EQ(f->fgdCAS->TextMatrix(ligne(QStringLiteral("barban")), 15), QStringLiteral("H317 H410 EUH401"));
}

TEST_F(FenetreSubstancesTest, LibellesEntiersEtSansBlancsEnTrop) {
    frmCAS* f = ouvrir();
    QApplication::processEvents();
    EXPECT_EQ(f->cmdClasseSGH->text(), QStringLiteral("Sélectionner / Modifier\nles classes de Risque"));
    // Every visible column title is drawn whole: its column is at least as wide as the title.
    GrilleTable* g = f->fgdCAS;
    const QFontMetrics fm(g->horizontalHeader()->font());
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->isColumnHidden(c) || g->columnWidth(c) == 0) continue;
        const QString titre = g->TextMatrix(0, c);
        EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(titre)) << titre.toStdString();
    }
}

// The substance table with binary bytes appended to methanol's hazard statements, then cut in
// the middle of a line: the window tells each once as it opens, with the line and what it did;
// the damaged statements are not in the grid, so they reach no label; the file is only read.
TEST_F(FenetreSubstancesTest, OctetsAbimesEtTableCoupeeSontDitsALOuverture) {
    QByteArray source;
    {
        QFile t(fixture(QStringLiteral("substances/DataSubs.sbs")));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        source = t.readAll();
    }
    const QByteArray danger("Danger=H225 H331 H311 H301 H370");
    const qsizetype p = source.indexOf(danger, source.indexOf("[m\xe9thanol]")) + danger.size();
    QByteArray abime = source;
    abime.insert(p, QByteArray("\xff\xfe\x01\x9f\x95\x02H300", 11));
    const struct {
        const char* titre;
        QByteArray octets;
        QString ditLigne;
        QString danger;   // methanol's hazard statements in the grid
    } cas[] = {
        {"octets", abime, QStringLiteral("ligne 79 : substance « méthanol » : octets qui ne sont pas du texte : la valeur de « Danger » est laissée vide"),
         QString()},
        {"coupée", source.left(p - 5), QStringLiteral("ligne 79 : substance « méthanol » : le fichier s'arrête au milieu de la valeur de « Danger »"),
         QStringLiteral("H225 H331 H311 H301")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        frmCAS::unload();
        dialogues().messages.clear();
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("abime.sbs"), c.octets));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("DataSubs.sbs est endommagé"))) << dialogues().messages[0].texte.toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.contains(c.ditLigne)) << dialogues().messages[0].texte.toStdString();
        const int r = ligne(QStringLiteral("méthanol"));
        ASSERT_GT(r, 0);
        EXPECT_EQ(f->fgdCAS->TextMatrix(r, 1 + Place_Cle_Table(u"Danger")), c.danger);
        EXPECT_EQ(f->fgdCAS->TextMatrix(r, 1 + Place_Cle_Table(u"CAS")), QStringLiteral("67-56-1"));
        EXPECT_EQ(lireOctets(table_), c.octets);
    }
}

// Two bytes before methanol's "[", and ethanol, the record before, saved with a number its
// section lacked: the number goes into ethanol's own lines; not one byte of methanol's lines
// (its damaged header included) changes, and methanol keeps its own UN number.
TEST_F(FenetreSubstancesTest, EnregistrerLaFicheAvantUnEnteteAbimeNeToucheAucuneLigneDeCelleCi) {
    QByteArray octets;
    {
        QFile t(fixture(QStringLiteral("substances/DataSubs.sbs")));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        octets = t.readAll();
    }
    const qsizetype ethanol = octets.indexOf("[\xe9thanol]");
    octets.remove(octets.indexOf("ONU=1170\r\n", ethanol), 10);
    octets.replace("[m\xe9thanol]", "\x01\x02[m\xe9thanol]");
    const qsizetype debut = octets.indexOf("\x01\x02[m\xe9thanol]"), fin = octets.indexOf("[formald");
    const QByteArray methanol = octets.mid(debut, fin - debut);
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("abime.sbs"), octets));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("« méthanol » a un nom abîmé")));
    EXPECT_EQ(ligne(QStringLiteral("méthanol")), -1);
    const int r = ligne(QStringLiteral("éthanol"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(f->fgdCAS->TextMatrix(r, 1 + Place_Cle_Table(u"ONU")), QString());
    cliquerLigne(r);
    f->mebAjout[5]->setTextVB(QStringLiteral("1170"));
    dialogues().reponses = {vbYes};   // "Cette substance est déjà inscrite ...": modified
    f->cmdOK->click();
    QFile t(table_);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray apres = t.readAll();
    const qsizetype d2 = apres.indexOf("\x01\x02[m\xe9thanol]");
    ASSERT_GE(d2, 0);
    EXPECT_EQ(apres.mid(d2, apres.indexOf("[formald") - d2), methanol);
    const qsizetype e2 = apres.indexOf("[\xe9thanol]");
    EXPECT_GT(apres.mid(e2, d2 - e2).indexOf("ONU=1170\r\n"), 0);
}

// The deletion removes the section of the row chosen and no other. It looks only at the
// lines the profile functions take for headers, never at a line without its "]" nor at a
// header that damage touched; a header naming the row ("[a]b]" for "a]b", "[ eau ]" for
// "eau") is found whatever brackets its name holds. The row chosen with the search box, as a
// user chooses it, and deleted with "Supprimer".
TEST_F(FenetreSubstancesTest, LaSuppressionRetireLaSectionDeSaLigneEtAucuneAutre) {
    struct Cas {
        const char* titre;
        QByteArray table;
        QString recherche;   // typed into the search box: selects the row to delete
        QString nom;         // the row it selects
        QByteArray reste;    // the file afterwards
    };
    const Cas cas[] = {
        {"a header without its \"]\" before the row's own", "[eau\r\nCAS=64-17-5\r\n[eau]\r\nCAS=7732-18-5\r\n",
         QStringLiteral("eau"), QStringLiteral("eau"), "[eau\r\nCAS=64-17-5\r\n"},
        {"a \"]\" inside the name", "[a]b]\r\nCAS=67-64-1\r\n[eau]\r\nCAS=7732-18-5\r\n", QStringLiteral("a]b"), QStringLiteral("a]b"),
         "[eau]\r\nCAS=7732-18-5\r\n"},
        {"a \"]\" inside the name, blanks inside the brackets", "[eau]\r\nCAS=7732-18-5\r\n[ A]b ]\r\nCAS=67-64-1\r\n",
         QStringLiteral("a]b"), QStringLiteral("A]b"), "[eau]\r\nCAS=7732-18-5\r\n"},
        {"a damaged header of the same name before it", "[eau]\x01\x02\r\nCAS=64-17-5\r\n[eau]\r\nCAS=7732-18-5\r\n",
         QStringLiteral("eau"), QStringLiteral("eau"), "[eau]\x01\x02\r\nCAS=64-17-5\r\n"},
        {"damaged bytes before the \"[\" of a header of the same name", "\x01\x02[eau]\r\nCAS=64-17-5\r\n[EAU]\r\nCAS=7732-18-5\r\n",
         QStringLiteral("eau"), QStringLiteral("EAU"), "\x01\x02[eau]\r\nCAS=64-17-5\r\n"},
        {"damaged bytes before the \"[\" of the next header", "[eau]\r\nCAS=7732-18-5\r\n\x01\x02[m\xe9thanol]\r\nCAS=67-56-1\r\n",
         QStringLiteral("eau"), QStringLiteral("eau"), "\x01\x02[m\xe9thanol]\r\nCAS=67-56-1\r\n"},
        {"a header with text after its \"]\" before the row's own", "[eau] ; ancienne\r\nCAS=64-17-5\r\n[eau]\r\nCAS=7732-18-5\r\n",
         QStringLiteral("eau"), QStringLiteral("eau"), "[eau] ; ancienne\r\nCAS=64-17-5\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("entetes.sbs"), c.table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        dialogues().messages.clear();   // what the opening told of the damage
        QTest::mouseClick(f->optSearch[2], Qt::LeftButton);   // the exact name
        taperDans(f->txtSub, c.recherche);
        ASSERT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), c.nom);
        const int lignes = f->fgdCAS->Rows();
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(lireOctets(table_), c.reste);
        EXPECT_EQ(ligne(c.nom), -1);
        EXPECT_EQ(f->fgdCAS->Rows(), std::max(lignes - 1, 2));   // an empty table keeps one empty row
        for (const auto& m : dialogues().messages) ADD_FAILURE() << m.texte.toStdString();
        frmCAS::unload();
    }
}

// "Ajouter (F4)" after a row was shown: the new substance typed (the row's numbers kept, as
// the window keeps them), then the row it came from deleted. The fields name another record:
// they keep the new substance, its UN number, their red marks and "Enregistrer", and the save
// writes it.
TEST_F(FenetreSubstancesTest, UneNouvelleSubstanceResteApresLaSuppressionDeLaLigneDontElleVient) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("f4.sbs"), "[benzene]\r\nCAS=71-43-2\r\n[ethanol]\r\nCAS=64-17-5\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    GrilleTable* g = f->fgdCAS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("benzene"))));
    ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("benzene"));
    taperDans(f->txtSub, QStringLiteral("xylene"));
    ASSERT_TRUE(f->cmdADD->isEnabled());
    QTest::keyClick(f->txtSub, Qt::Key_F4);
    ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("Xylene"));
    taperDans(f->mebAjout[5], QStringLiteral("1307"));
    // The row it came from, chosen with the search box, deleted.
    taperDans(f->txtSub, QStringLiteral("benz"));
    ASSERT_EQ(g->TextMatrix(g->Row(), 0), QStringLiteral("benzene"));
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), QByteArray("[ethanol]\r\nCAS=64-17-5\r\n"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("Xylene"));
    EXPECT_EQ(Numero_Stocke(f->mebAjout[5]), QStringLiteral("1307"));
    EXPECT_EQ(Numero_Stocke(f->mebAjout[0]), QStringLiteral("71-43-2"));
    EXPECT_TRUE(f->Champ_Modifie(f->txtName[0]));
    EXPECT_TRUE(f->Champ_Modifie(f->mebAjout[5]));
    ASSERT_TRUE(f->cmdOK->isEnabled());
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Xylene"), QStringLiteral("ONU")), QStringLiteral("1307"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Xylene"), QStringLiteral("CAS")), QStringLiteral("71-43-2"));
    EXPECT_TRUE(dialogues().messages.empty());
}

// ---- The substance form and the deletion, as a property --------------------------------
//
// Generated roads through the window (a row shown by a click, rows chosen with the search
// box or the arrow keys, fields typed, "Ajouter (F4)", rows deleted, sorts, "Effacer",
// "Enregistrer" with its question answered either way) checked against a model of the table
// and of the form written from the window's rules: nothing typed is dropped except by a click
// on a row, "Effacer", or a deletion of the record the name box names (a name that stood
// twice: the row the fields were filled from); the deletion removes the chosen rows' own
// sections and no other; after each step the file's records, as read, are the model's.
//
// The model lives beside the window (in the system under test) and steps with each action:
// which rows a selection made with the search box or the arrow keys holds, and which row the
// fields show after a deletion that names them, depend on the grid's order after sorts and
// searches, which the model reads from the grid (it checks that the row is one of its own).

namespace {

namespace proprieteFiche {

using Valeurs = std::array<QString, kNombreClesTable>;
constexpr int kCas = 0, kOnu = 3, kTeneur = 7, kDanger = 14, kPicto = 16;

// The codes of a "Danger" or "Picto" value that a look-up puts nothing on the label for,
// written from the rule the look-ups follow (codes separated by blanks; a statement code
// chooses its list by its first characters and ticks the first statement beginning with it; a
// pictogram is "sgh" and a number from 1 to 9) for the values the roads draw: of the statement
// codes the roads write, only these five begin a statement; the texts typed (genTexte) begin
// none. In the value's order, each once.
QStringList nonLus(const QString& valeur, bool picto) {
    static const QStringList phrases = {QStringLiteral("H225"), QStringLiteral("H319"), QStringLiteral("H336"), QStringLiteral("P210"),
                                        QStringLiteral("P233")};
    QStringList l;
    for (const QString& code : valeur.split(u' ', Qt::SkipEmptyParts)) {
        const bool lu = picto ? code.size() == 4 && code.left(3).compare(QLatin1String("sgh"), Qt::CaseInsensitive) == 0 && code[3] >= u'1' && code[3] <= u'9'
                              : phrases.contains(code, Qt::CaseInsensitive);
        if (!lu && !l.contains(code)) l << code;
    }
    return l;
}

struct Fiche {
    QString nom;
    Valeurs v;
    bool sansSection = false;   // read from a line without its "]": no header for the profile functions
    bool coupee = false;        // holds the file's last line, which has no line end (a cut file)
    bool abimee = false;        // a key line damaged by a byte that is no text
};

// A name as the profile functions compare section names: blanks around it aside, case folded.
QString plier(const QString& n) { return n.trimmed().toCaseFolded(); }

// The section name a header gives to the profile functions: the text up to the first "]".
QString nomIni(const QString& nom) {
    const qsizetype p = nom.indexOf(u']');
    return p < 0 ? nom : nom.left(p);
}

// The name the save writes: blanks (Chr(32)) off both ends, line ends out, brackets as
// parentheses; the profile functions drop every blank around a section name (Chr(160) too).
QString nomEnregistre(QString n) {
    n = Trim(n);
    n.remove(u'\r');
    n.remove(u'\n');
    n = Trim(n);
    n.replace(u'[', u'(');
    n.replace(u']', u')');
    return n.trimmed();
}

// The name as the save's question compares it: also letter case and accents aside.
QString formeQuestion(const QString& n) {
    QString t = nomEnregistre(n);
    Supprimer_Accents(t);
    return Trim(t.toLower());
}

struct Formulaire {
    QString nom, cas, onu, teneur, danger;
    bool rougeNom = false, rougeCas = false, rougeOnu = false, rougeTeneur = false, rougeDanger = false;
    bool enregistrer = false;
    std::optional<Fiche> montree;   // the row the fields were filled from (or last saved)
};

struct Modele {
    std::vector<Fiche> fiches;      // the records the file holds, as read, in file order
    QStringList nomsAbimes;         // folded section names of the headers damage touched (left out)
    Formulaire forme;
    bool coupee = false;            // the file ends inside its last line: every write keeps it so
    QByteArray blocAbime;           // the bytes of the record whose header damage touched: kept by every write
    bool blocAbimeUtf8 = false;     // the table was UTF-8 when they were placed
};

struct Sut {
    frmCAS* f = nullptr;
    QString table;
    Modele m;
};

// ---- the window

std::vector<Fiche> lignesGrille(const GrilleTable* g) {
    std::vector<Fiche> l;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 0).isEmpty()) continue;
        Fiche e{g->TextMatrix(r, 0), {}};
        for (int k = 0; k < kNombreClesTable; ++k) e.v[size_t(k)] = g->TextMatrix(r, k + 1);
        l.push_back(e);
    }
    return l;
}

Fiche ligneGrille(const GrilleTable* g, int r) {
    Fiche e{g->TextMatrix(r, 0), {}};
    for (int k = 0; k < kNombreClesTable; ++k) e.v[size_t(k)] = g->TextMatrix(r, k + 1);
    return e;
}

int ligneDe(const GrilleTable* g, const Fiche& e) {
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == e.nom) {
            bool memes = true;
            for (int k = 0; k < kNombreClesTable && memes; ++k) memes = g->TextMatrix(r, k + 1) == e.v[size_t(k)];
            if (memes) return r;
        }
    return -1;
}

void montrerOnglet(frmCAS* f, int onglet) {
    if (f->sstCAS->currentIndex() == onglet) return;
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(onglet).center());
    RC_ASSERT(f->sstCAS->currentIndex() == onglet);
}

// Typed as a person types: a click into the field, Ctrl+A, the text, Tab out of it.
void taper(QWidget* champ, const QString& texte) {
    QTest::mouseClick(champ, Qt::LeftButton);
    RC_ASSERT(QApplication::focusWidget() == champ);
    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : texte) {
        if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(champ, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, champ, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(champ, Qt::Key_Tab);
}

// The name box holding the focus (the first tab shown by a click puts it there, and the window
// gives it back there after a dialog): left for another control, its brackets become
// parentheses, as in every box of the window that loses the focus; a name so changed turns red
// and enables "Enregistrer".
void nomQuitte(Sut& s) {
    if (QApplication::focusWidget() != s.f->txtName[0]) return;
    Formulaire& m = s.m.forme;
    const QString n = QString(m.nom).replace(u'[', u'(').replace(u']', u')');
    if (n == m.nom) return;
    m.nom = n;
    m.rougeNom = true;
    m.enregistrer = true;
}

void verifier(Sut& s) {
    frmCAS* f = s.f;
    // The file, as read.
    QString texte;
    RC_ASSERT(Lire_Texte_Fichier_Table(s.table, texte));
    const ContenuTable lu = Lire_Texte_Table(texte);
    auto decrire = [](const QString& nom, const Valeurs& v) {
        QStringList l(v.begin(), v.end());
        l.prepend(nom);
        return l.join(u'|').toStdString();
    };
    std::vector<std::string> fichier, attendu;
    for (const EnregistrementSubstance& e : lu.enregistrements) fichier.push_back(decrire(e.nom, e.valeurs));
    for (const Fiche& e : s.m.fiches) attendu.push_back(decrire(e.nom, e.v));
    RC_ASSERT(fichier == attendu);
    // Not a byte of the record whose header damage touched changed.
    // (A Windows-1252 table that a save put into UTF-8 holds the same characters: each byte
    // that is no text is one byte either way, the letters are written as UTF-8.)
    if (!s.m.blocAbime.isEmpty()) {
        QFile fichierTable(s.table);
        RC_ASSERT(fichierTable.open(QIODevice::ReadOnly));
        const QByteArray octets = fichierTable.readAll();
        const bool devenuUtf8 = isUtf8DataFile(octets) && !s.m.blocAbimeUtf8;
        RC_ASSERT(octets.contains(devenuUtf8 ? decodeCp1252(s.m.blocAbime).toUtf8() : s.m.blocAbime));
    }
    // No write ended the line the file was cut inside.
    RC_ASSERT((!texte.isEmpty() && texte.back() != u'\n' && texte.back() != u'\r') == s.m.coupee);
    // The grid holds the same records.
    auto cle = [](const Fiche& e) {
        QStringList l(e.v.begin(), e.v.end());
        l.prepend(e.nom);
        return l.join(QChar(0x1f));
    };
    QStringList grille, modele;
    for (const Fiche& e : lignesGrille(f->fgdCAS)) grille << cle(e);
    for (const Fiche& e : s.m.fiches) modele << cle(e);
    grille.sort();
    modele.sort();
    RC_ASSERT(grille == modele);
    // The form.
    const Formulaire& m = s.m.forme;
    RC_ASSERT(f->txtName[0]->text().toStdString() == m.nom.toStdString());
    RC_ASSERT(Numero_Stocke(f->mebAjout[0]).toStdString() == m.cas.toStdString());
    RC_ASSERT(Numero_Stocke(f->mebAjout[5]).toStdString() == m.onu.toStdString());
    RC_ASSERT(f->txtData[2]->text().toStdString() == m.teneur.toStdString());
    RC_ASSERT(f->txtSGH[0]->text().toStdString() == m.danger.toStdString());
    RC_ASSERT(f->Champ_Modifie(f->txtName[0]) == m.rougeNom);
    RC_ASSERT(f->Champ_Modifie(f->mebAjout[0]) == m.rougeCas);
    RC_ASSERT(f->Champ_Modifie(f->mebAjout[5]) == m.rougeOnu);
    RC_ASSERT(f->Champ_Modifie(f->txtData[2]) == m.rougeTeneur);
    RC_ASSERT(f->Champ_Modifie(f->txtSGH[0]) == m.rougeDanger);
    RC_ASSERT(f->cmdOK->isEnabled() == m.enregistrer);
}

// The fields as a click on a row fills them: its values, black, "Enregistrer" disabled (the
// records hold no formula and no mass, so the stored mass is never out of date).
void montrer(Formulaire& m, const Fiche& e) {
    m = Formulaire{};
    m.nom = e.nom;
    m.cas = e.v[kCas];
    m.onu = e.v[kOnu];
    m.teneur = e.v[kTeneur];
    m.danger = e.v[kDanger];
    m.montree = e;
}

bool memeFiche(const Fiche& a, const Fiche& b) { return plier(a.nom) == plier(b.nom) && a.v == b.v; }

// ---- the actions

struct Base : rc::state::Command<int, Sut> {
    void apply(int&) const override {}
};

struct Montrer : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    void run(const int&, Sut& s) const override {
        nomQuitte(s);
        if (s.m.fiches.empty()) return;
        const Fiche e = s.m.fiches[i % s.m.fiches.size()];
        GrilleTable* g = s.f->fgdCAS;
        const int r = ligneDe(g, e);
        RC_ASSERT(r > 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
        montrer(s.m.forme, e);
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Montrer(" << i << ")"; }
};

// Field texts: ordinary words with the characters where faults live.
rc::Gen<std::string> genTexte() {
    return rc::gen::map(rc::gen::container<std::vector<std::string>>(
                            *rc::gen::inRange(2, 6),
                            rc::gen::element<std::string>("eau", "Sel", "a", "x2", " ", "[", "]", "=", ";", "\xc3\x9f", "\xc5\xb8",
                                                          "\xc2\xa0", "\xef\xbf\xbd", "\xc3\xa9", "-")),
                        [](const std::vector<std::string>& parties) {
                            std::string t;
                            for (const auto& p : parties) t += p;
                            return t;
                        });
}

struct Taper : Base {
    int champ = *rc::gen::inRange(0, 4);   // 0 name, 1 UN number, 2 "Teneur", 3 "Danger"
    std::string texte = champ == 1 ? *rc::gen::container<std::string>(4, rc::gen::inRange('0', char('9' + 1))) : *genTexte();
    void run(const int&, Sut& s) const override {
        frmCAS* f = s.f;
        Formulaire& m = s.m.forme;
        const QString t = QString::fromStdString(texte);
        if (champ != 0) nomQuitte(s);
        // Typing over the whole text marks the field unless it leaves the text as it was.
        switch (champ) {
        case 0: {
            montrerOnglet(f, 0);
            taper(f->txtName[0], t);
            const QString n = QString(t).replace(u'[', u'(').replace(u']', u')');
            m.rougeNom = m.rougeNom || n != m.nom || t.size() > 1;
            m.nom = n;
            break;
        }
        case 1:
            montrerOnglet(f, 0);
            nomQuitte(s);
            taper(f->mebAjout[5], t);
            m.onu = t;
            m.rougeOnu = true;
            break;
        case 2: {
            montrerOnglet(f, 1);
            taper(f->txtData[2], t);
            m.teneur = QString(t).replace(u'[', u'(').replace(u']', u')');
            m.rougeTeneur = true;
            break;
        }
        default:
            montrerOnglet(f, 2);
            taper(f->txtSGH[0], t);
            m.danger = t;
            m.rougeDanger = true;
            break;
        }
        m.enregistrer = true;
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Taper(" << champ << ", \"" << texte << "\")"; }
};

// "Ajouter (F4)": the search text typed, then F4 (which works also while the button is
// disabled) or a click on the button (which does nothing while it is disabled).
struct Ajouter : Base {
    std::string texte = *rc::gen::oneOf(genTexte(), rc::gen::element<std::string>("xyl\xc3\xa8ne", "eau", "ALPHA test", "nouvelle"));
    bool touche = *rc::gen::arbitrary<bool>();
    void run(const int&, Sut& s) const override {
        nomQuitte(s);
        frmCAS* f = s.f;
        const QString t = QString::fromStdString(texte);
        taper(f->txtSub, t);
        const bool actif = f->cmdADD->isEnabled();
        if (touche) QTest::keyClick(f->txtSub, Qt::Key_F4);
        else QTest::mouseClick(f->cmdADD, Qt::LeftButton);
        if (touche || actif) {
            Formulaire& m = s.m.forme;
            const QString n = t.left(1).toUpper() + t.mid(1).toLower();
            if (n != m.nom) {
                m.nom = n;
                m.rougeNom = true;
                m.enregistrer = true;
            }
        }
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Ajouter(\"" << texte << "\", " << (touche ? "F4" : "bouton") << ")"; }
};

struct Effacer : Base {
    void run(const int&, Sut& s) const override {
        QTest::mouseClick(s.f->cmdRAZ, Qt::LeftButton);
        s.m.forme = Formulaire{};
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Effacer"; }
};

struct Trier : Base {
    bool decroissant = *rc::gen::arbitrary<bool>();
    void run(const int&, Sut& s) const override {
        nomQuitte(s);
        QTest::mouseClick(s.f->optTriCAS[decroissant ? 1 : 0], Qt::LeftButton);
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Trier(" << (decroissant ? "décroissant" : "croissant") << ")"; }
};

// "Enregistrer", the questions answered: "Cette substance est déjà inscrite" (`oui`), the
// values read unsure (`ouiCoupee`).
void enregistrerFiche(Sut& s, bool oui, bool ouiCoupee) {
    // (A click on the button while it is disabled leaves the focus where it is.)
    if (s.f->cmdOK->isEnabled()) nomQuitte(s);
    {
        frmCAS* f = s.f;
        Modele& m = s.m;
        if (!m.forme.enregistrer) return;
        const QString nom = nomEnregistre(m.forme.nom);
        const QString plie = plier(nom);
        // A header that the writes by name (the profile functions: the text up to the first
        // "]") and the reading name differently, one of them this name, or a header damage
        // touched of this name: the save is refused, with a message.
        bool autrement = !nom.isEmpty() && m.nomsAbimes.contains(plie);
        for (const Fiche& e : m.fiches)
            if (!nom.isEmpty() && (plier(e.nom) == plie || plier(nomIni(e.nom)) == plie))
                autrement = autrement || e.sansSection || plier(e.nom) != plier(nomIni(e.nom));
        int sections = int(m.nomsAbimes.count(plie));
        for (const Fiche& e : m.fiches)
            if (!e.sansSection && plier(nomIni(e.nom)) == plie) ++sections;
        bool question = false;
        for (const Fiche& e : m.fiches) question = question || formeQuestion(e.nom) == formeQuestion(nom);
        // The record the save writes into holds the cut last line: asked first, its value
        // possibly cut named.
        Fiche* cible = nullptr;
        for (Fiche& e : m.fiches)
            if (!cible && !e.sansSection && plier(nomIni(e.nom)) == plie) cible = &e;
        const bool douteuse = cible && (cible->coupee || cible->abimee) && !autrement && sections == 1 && (!question || oui);
        Scripts().messages.clear();
        Scripts().reponses = {oui ? vbYes : vbNo, ouiCoupee ? vbYes : vbNo};
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        if (douteuse) {
            RC_ASSERT(Scripts().messages.size() >= 1u);
            RC_ASSERT(Scripts().messages.back().texte.contains(QStringLiteral("« Danger »")));
            RC_TAG(ouiCoupee ? "fiche coupée enregistrée" : "fiche coupée : non");
        }
        Scripts().reponses.clear();
        if (douteuse && !ouiCoupee) {
            verifier(s);
            return;
        }
        // Written: the questions the save asked, and only them.
        if (!nom.isEmpty() && !autrement && sections <= 1 && (!question || oui))
            RC_ASSERT(Scripts().messages.size() == size_t((question ? 1 : 0) + (douteuse ? 1 : 0)));
        RC_TAG(nom.isEmpty() ? "enregistrer sans nom" : autrement ? "enregistrer refusé (en-tête lu autrement)" : sections > 1 ? "enregistrer refusé (nom en double)" : question ? (oui ? "enregistrer : oui" : "enregistrer : non") : "enregistrer : nouvelle");
        if (nom.isEmpty() || autrement || sections > 1 || (question && !oui)) {
            if (!nom.isEmpty()) {
                QStringList dits;
                for (const auto& msg : Scripts().messages) dits << msg.texte;
                if (Scripts().messages.empty() != !(autrement || sections > 1 || question))
                    RC_FAIL((QStringLiteral("«") + nom + QStringLiteral("» dits : ") + dits.join(u'/')).toStdString());
            }
            verifier(s);
            return;
        }
        Valeurs v{};
        v[kCas] = m.forme.cas;
        v[kOnu] = m.forme.onu;
        v[kTeneur] = Trim(m.forme.teneur);
        v[kDanger] = Trim(m.forme.danger);
        // The fields no action types keep what the row shown gave them (the ranges the main
        // window's save writes as Chr(160) alone).
        // "Picto", which an import writes, too.
        if (m.forme.montree) {
            for (int c = 8; c <= 10; ++c) v[size_t(c)] = m.forme.montree->v[size_t(c)];
            v[kPicto] = m.forme.montree->v[kPicto];
        }
        bool ecrite = false;
        for (Fiche& e : m.fiches)
            if (!e.sansSection && plier(nomIni(e.nom)) == plie) {
                e.v = v;
                ecrite = true;
                // Written over, the cut last line takes its line end; the damaged line goes.
                if (e.coupee) m.coupee = e.coupee = false;
                e.abimee = false;
                break;
            }
        // A new record goes before the cut one: it stays last. The model keeps the records
        // in the order of the file: the new one before the cut record.
        if (!ecrite) {
            auto place = std::find_if(m.fiches.begin(), m.fiches.end(), [](const Fiche& e) { return e.coupee; });
            m.fiches.insert(place, Fiche{nom, v});
        }
        // The fields keep what they show, black, "Enregistrer" disabled; they now show the
        // record written (its row keeps the name it had).
        QString nomLigne = nom;
        for (const Fiche& e : m.fiches)
            if (!e.sansSection && plier(e.nom) == plie) nomLigne = e.nom;
        const Formulaire avant = m.forme;
        m.forme = avant;
        m.forme.rougeNom = m.forme.rougeCas = m.forme.rougeOnu = m.forme.rougeTeneur = m.forme.rougeDanger = false;
        m.forme.enregistrer = false;
        m.forme.montree = Fiche{nomLigne, v};
        verifier(s);
    }
}

struct Enregistrer : Base {
    bool oui = *rc::gen::arbitrary<bool>();
    bool ouiCoupee = *rc::gen::arbitrary<bool>();   // the answer to the question on a cut value
    void run(const int&, Sut& s) const override { enregistrerFiche(s, oui, ouiCoupee); }
    void show(std::ostream& os) const override {
        os << "Enregistrer(" << (oui ? "oui" : "non") << ", " << (ouiCoupee ? "oui" : "non") << ")";
    }
};

// A record changed as a user changes one: its row clicked (a record read unsure, the cut one
// or one with a damaged key line, when there is one, half the time), a UN number typed, "Enregistrer".
struct Modifier : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    bool coupee = *rc::gen::arbitrary<bool>();
    std::string onu = *rc::gen::container<std::string>(4, rc::gen::inRange('0', char('9' + 1)));
    bool oui = *rc::gen::inRange(0, 4) != 0;
    bool ouiCoupee = *rc::gen::arbitrary<bool>();
    void run(const int&, Sut& s) const override {
        nomQuitte(s);
        Modele& m = s.m;
        if (m.fiches.empty()) return;
        size_t k = i % m.fiches.size();
        if (coupee)
            for (size_t j = 0; j < m.fiches.size(); ++j)
                if (m.fiches[j].coupee || m.fiches[j].abimee) k = j;
        const Fiche e = m.fiches[k];
        GrilleTable* g = s.f->fgdCAS;
        const int r = ligneDe(g, e);
        RC_ASSERT(r > 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
        montrer(m.forme, e);
        montrerOnglet(s.f, 0);
        nomQuitte(s);
        taper(s.f->mebAjout[5], QString::fromStdString(onu));
        m.forme.onu = QString::fromStdString(onu);
        m.forme.rougeOnu = true;
        m.forme.enregistrer = true;
        enregistrerFiche(s, oui, ouiCoupee);
    }
    void show(std::ostream& os) const override {
        os << "Modifier(" << i << (coupee ? ", une douteuse" : "") << ", \"" << onu << "\", " << (oui ? "oui" : "non") << ", "
           << (ouiCoupee ? "oui" : "non") << ")";
    }
};

// Rows deleted: one chosen by a click (which shows it in the fields), by the search box (exact
// name) or by the arrow keys, the last also extended downwards with Shift.
struct Supprimer : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    bool oui = *rc::gen::inRange(0, 4) != 0;   // the confirmation answered "Oui", or "Non"
    int maniere = *rc::gen::inRange(0, 3);
    int plus = maniere == 2 ? *rc::gen::inRange(0, 3) : 0;
    void run(const int&, Sut& s) const override {
        nomQuitte(s);
        frmCAS* f = s.f;
        GrilleTable* g = f->fgdCAS;
        Modele& m = s.m;
        if (m.fiches.empty()) return;
        const Fiche e = m.fiches[i % m.fiches.size()];
        const int r = ligneDe(g, e);
        RC_ASSERT(r > 0);
        if (maniere == 0) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
            montrer(m.forme, e);
        } else if (maniere == 1) {
            QTest::mouseClick(f->optSearch[2], Qt::LeftButton);
            taper(f->txtSub, e.nom);
        } else {
            taper(f->txtSub, QString());
            for (int n = 0; n < 80 && QApplication::focusWidget() != g; ++n) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            RC_ASSERT(QApplication::focusWidget() == g);
            while (g->Row() < r) QTest::keyClick(g, Qt::Key_Down);
            while (g->Row() > r) QTest::keyClick(g, Qt::Key_Up);
            for (int n = 0; n < plus; ++n) QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
        }
        if (!oui) {
            // "Non": nothing leaves the file, the grid or the fields.
            Scripts().messages.clear();
            repondreSuppression(1);
            QTest::mouseClick(f->cmdKill, Qt::LeftButton);
            f->activateWindow();
            RC_ASSERT(QTest::qWaitForWindowActive(f));
            RC_ASSERT(Scripts().messages.empty());
            RC_TAG("suppression : non");
            verifier(s);
            return;
        }
        // The rows chosen, as the grid holds them.
        std::vector<Fiche> choisies;
        for (int l = std::min(g->Row(), g->RowSel()); l <= std::max(g->Row(), g->RowSel()); ++l) choisies.push_back(ligneGrille(g, l));
        RC_TAG(choisies.size() == 1 ? "une ligne supprimée" : "plusieurs lignes supprimées");
        // The model: each row takes away its own record (a name that stands on several rows:
        // the one holding its values); a record without a section is found by none.
        QHash<QString, int> fois;
        for (const Fiche& x : m.fiches) ++fois[plier(x.nom)];
        const QString saisi = plier(nomEnregistre(m.forme.nom));
        bool retiree = false, introuvable = false;
        for (const Fiche& c : choisies) {
            const bool enDouble = fois.value(plier(c.nom)) > 1;
            auto it = std::find_if(m.fiches.begin(), m.fiches.end(), [&](const Fiche& x) {
                return !x.sansSection && plier(x.nom) == plier(c.nom) && (!enDouble || x.v == c.v);
            });
            if (it == m.fiches.end()) {
                introuvable = true;
                continue;
            }
            if (it->v != c.v || it->nom != c.nom) RC_TAG("une autre fiche du même nom");
            // The cut record removed: the lines before it end with one CR LF.
            if (it->coupee) m.coupee = false;
            m.fiches.erase(it);
            if (!saisi.isEmpty() && saisi == plier(c.nom) && (!enDouble || (m.forme.montree && memeFiche(*m.forme.montree, c)))) retiree = true;
        }
        if (introuvable) RC_TAG("ligne introuvable");
        if (retiree) RC_TAG("la fiche saisie supprimée");
        Scripts().messages.clear();
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        // The window active again once the dialog has closed, as the window manager makes it.
        f->activateWindow();
        RC_ASSERT(QTest::qWaitForWindowActive(f));
        bool ditIntrouvable = false;
        for (const auto& msg : Scripts().messages) ditIntrouvable = ditIntrouvable || msg.texte.contains(QStringLiteral("n'ont pas été trouvées"));
        RC_ASSERT(ditIntrouvable == introuvable);
        if (retiree) {
            // The fields show the row the grid selects, or nothing when no substance is left.
            if (m.fiches.empty()) {
                m.forme = Formulaire{};
            } else {
                const Fiche montree = ligneGrille(g, g->Row());
                RC_ASSERT(ligneDe(g, montree) > 0);
                montrer(m.forme, montree);
            }
        }
        verifier(s);
    }
    void show(std::ostream& os) const override {
        os << "Supprimer(" << i << ", " << (maniere == 0 ? "clic" : maniere == 1 ? "recherche" : "flèches") << ", +" << plus << ", "
           << (oui ? "oui" : "non") << ")";
    }
};

// ---- the table a road starts from

struct Table {
    QString texte;
    QStringList nomsAbimes;
    std::vector<int> lignesSansCrochet;   // header lines without their "]"
    bool coupee = false;                  // the last line without its line end (a copy cut short)
    int derniereEntete = 0;               // the line of the last header
    std::vector<int> lignesAbimees;       // the header lines of records holding a damaged key line
    QString enteteAbime;                  // the damaged header's line, with its line end
};

// Shown as a C string, so that a shrunk case becomes a fixed test as it is.
void showValue(const Table& t, std::ostream& os) {
    os << '"';
    for (QChar c : t.texte) {
        if (c == u'\r') os << "\\r";
        else if (c == u'\n') os << "\\n\"\n\"";
        else if (c.unicode() < 0x20) os << "\\x" << std::hex << int(c.unicode()) << std::dec << "\"\"";
        else os << QString(c).toStdString();
    }
    os << '"';
}

const std::vector<std::string>& nomsTable() {
    static const std::vector<std::string> noms = {"eau", "Eau", "EAU", "a]b", "alpha test", "benz\xc3\xa8ne", "benzene", "sel;1", "x=y",
                                                  "\xc5\xb8\xc2\xa0z", "\xef\xbf\xbdtest"};
    return noms;
}

// The lines of a record's values: CAS and ONU now and then, "Teneur" and "Danger" always
// ("Danger" last, where a cut falls).
QStringList genValeurs() {
    static const std::vector<std::string> cas = {"", "7732-18-5", "64-17-5", "67-56-1", "71-43-2", "67-64-1"};
    QStringList l;
    const QString c = QString::fromStdString(*rc::gen::elementOf(cas));
    if (!c.isEmpty()) l << QStringLiteral("CAS=") + c;
    if (*rc::gen::arbitrary<bool>()) l << QStringLiteral("ONU=") + QString::number(*rc::gen::inRange(1000, 3600));
    l << QStringLiteral("Teneur=") + QString::fromStdString(*rc::gen::oneOf(rc::gen::just(std::string()), genTexte()));
    // Now and then the key "Danger" damaged by a byte that is no text: its value is read
    // unsure (left empty), and the save that writes over it asks first.
    const QString cle = *rc::gen::inRange(0, 6) == 0 ? QStringLiteral("Dan\x01ger=") : QStringLiteral("Danger=");
    l << cle + QString::fromStdString(*rc::gen::oneOf(rc::gen::just(std::string()), genTexte()));
    return l;
}

rc::Gen<Table> genTable() {
    return rc::gen::exec([] {
        Table t;
        const auto& noms = nomsTable();
        // The records, each its lines; then a header damage touched and a header without its
        // "]" put anywhere among them (every line that opens with "[" ends the record before
        // it, for the saves as for the reading).
        struct Bloc {
            QStringList lignes;
            bool sansCrochet = false;
            QString abime;   // folded name of a damaged header the profile functions take for a section
        };
        std::vector<Bloc> blocs;
        const int n = *rc::gen::inRange(1, 7);
        for (int k = 0; k < n; ++k) {
            const QString nom = QString::fromStdString(*rc::gen::elementOf(noms));
            const int forme = *rc::gen::inRange(0, 4);
            Bloc b;
            b.lignes << (forme == 0 ? QStringLiteral("[ ") + nom + QStringLiteral(" ]") : forme == 1 ? QStringLiteral("  [") + nom + QStringLiteral("]") : QStringLiteral("[") + nom + QStringLiteral("]"));
            b.lignes << genValeurs();
            blocs.push_back(b);
        }
        if (*rc::gen::inRange(0, 3) == 0) {
            const QString nom = QString::fromStdString(*rc::gen::elementOf(noms));
            // "[eau]\x01" is a section "eau" for the profile functions; "\x01\x02[eau]" none.
            const bool section = *rc::gen::arbitrary<bool>();
            Bloc b;
            b.lignes << (section ? QStringLiteral("[") + nom + QStringLiteral("]\x01") : QStringLiteral("\x01\x02[") + nom + QStringLiteral("]"));
            b.lignes << QStringLiteral("CAS=50-00-0");
            if (section) b.abime = plier(nomIni(nom));
            t.enteteAbime = b.lignes.front() + QStringLiteral("\r\n");
            blocs.insert(blocs.begin() + *rc::gen::inRange<size_t>(0, blocs.size() + 1), b);
        }
        if (*rc::gen::inRange(0, 3) == 0) {
            // (With a name holding "]", such as "a]b", the line is a header after all.)
            const QString nom = QString::fromStdString(*rc::gen::elementOf(noms));
            Bloc b;
            b.lignes << QStringLiteral("[") + nom;
            b.lignes << genValeurs();
            b.sansCrochet = !nom.contains(u']');
            blocs.insert(blocs.begin() + *rc::gen::inRange<size_t>(0, blocs.size() + 1), b);
        }
        int ligne = 0;
        for (const Bloc& b : blocs) {
            if (b.sansCrochet) t.lignesSansCrochet.push_back(ligne + 1);
            if (b.abime.isEmpty() && !b.lignes.filter(QStringLiteral("Dan\x01ger=")).isEmpty()) t.lignesAbimees.push_back(ligne + 1);
            if (!b.abime.isEmpty()) t.nomsAbimes << b.abime;
            t.derniereEntete = ligne + 1;
            for (const QString& l : b.lignes) {
                t.texte += l + QStringLiteral("\r\n");
                ++ligne;
            }
        }
        // Now and then a copy cut short inside its last line.
        if (*rc::gen::inRange(0, 3) == 0) {
            t.texte.chop(2);
            const qsizetype debut = t.texte.lastIndexOf(u'\n') + 1;
            const qsizetype egal = t.texte.indexOf(u'=', debut);
            if (egal >= 0) t.texte.truncate(std::max(egal + 1, t.texte.size() - *rc::gen::inRange<qsizetype>(0, 3)));
            t.coupee = true;
        }
        return t;
    });
}

// The substance window opened again: the fields empty, what it told at its opening set aside.
void ouvrirDeNouveau(Sut& s) {
    s.f = frmCAS::instance();
    s.f->show();
    s.f->activateWindow();
    RC_ASSERT(QTest::qWaitForWindowActive(s.f));
    Scripts().messages.clear();
    s.m.forme = Formulaire{};
    verifier(s);
}

// Another program's change to the table between two openings of the window: a record added
// at the end (the lines end as the program writes them) or the last record's value
// "Teneur" changed; the test knows what it wrote.
struct Rouvrir : Base {
    bool ajout = *rc::gen::arbitrary<bool>();
    std::string nom = *rc::gen::elementOf(nomsTable());
    std::string teneur = *genTexte();
    void run(const int&, Sut& s) const override;
    void show(std::ostream& os) const override { os << "Rouvrir(" << (ajout ? "ajout " + nom : "teneur") << ", \"" << teneur << "\")"; }
};

void Rouvrir::run(const int&, Sut& s) const {
    frmCAS::unload();
    Modele& m = s.m;
    const QString n = QString::fromStdString(nom);
    if (ajout && !m.coupee) {
        QFile f(s.table);
        RC_ASSERT(f.open(QIODevice::Append));
        const QString t = QString::fromStdString(teneur);
        // The bytes another program writes: the file's own encoding kept (a name Windows-1252
        // cannot hold is not added to a Windows-1252 file).
        QByteArray debut;
        {
            QFile g(s.table);
            RC_ASSERT(g.open(QIODevice::ReadOnly));
            debut = g.read(3);
        }
        const QString lignes = QStringLiteral("[") + n + QStringLiteral("]\r\nTeneur=") + t + QStringLiteral("\r\n");
        const bool utf8 = isUtf8DataFile(debut);
        if (utf8 || representable(lignes)) {
            f.write(utf8 ? lignes.toUtf8() : encodeCp1252(lignes));
            Valeurs v{};
            v[kTeneur] = Trim(t);
            m.fiches.push_back({n, v});
            RC_TAG("table changée entre deux ouvertures");
        }
    }
    ouvrirDeNouveau(s);
}

// The names a command outside the substance window takes: the records' own (or, when asked for
// none or there is none, the table's names), those holding a no-break space left out.
QStringList nomsSansEspaceInsecable(const Modele& m, bool existante) {
    QStringList noms;
    for (const Fiche& e : m.fiches)
        if (existante) noms << e.nom;
    if (noms.isEmpty())
        for (const std::string& n : nomsTable()) noms << QString::fromStdString(n);
    noms.removeIf([](const QString& n) { return n.contains(QChar(0xA0)); });
    return noms;
}

// The main window started for a command, the substance window closed, a product name typed
// into its box; it goes when the command ends, also when a check fails (the next road starts
// with the substance window alone).
struct Principale {
    Principale() {
        frmKordavin::ZoneTravail = QRect(0, 0, 1366, 768);
        frmKordavin::NomInstance = QStringLiteral("kordavin-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    ~Principale() { fermer(); }
    static void fermer() {
        if (!frmKordavin::estCharge()) return;
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmKordavin::ZoneTravail = QRect();
        frmKordavin::NomInstance.clear();
    }
    frmKordavin* demarrer(const QString& tape) {
        frmKordavin* k = frmKordavin::instance();
        RC_ASSERT(k->Form_Load() == IssueDemarrage::Ouverte);
        Scripts().messages.clear();
        k->sstKordavin->setCurrentIndex(1);
        k->show();
        k->activateWindow();
        RC_ASSERT(QTest::qWaitForWindowActive(k));
        k->txtName[0]->setFocus();
        for (QChar c : tape) {
            if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(k->txtName[0], char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, k->txtName[0], c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        RC_ASSERT(k->txtName[0]->toPlainText() == tape);
        return k;
    }
    // The search button beside the product name clicked, every question answered "Oui": the
    // messages naming values the look-up cannot read.
    static QStringList chercherParNom() {
        Scripts().reponseParDefaut = vbYes;
        QTest::mouseClick(frmKordavin::instance()->cmdSearch[0], Qt::LeftButton);
        Scripts().reponseParDefaut = 0;
        QStringList dits;
        for (const auto& msg : Scripts().messages)
            if (msg.texte.contains(QStringLiteral("ne sait pas lire"))) dits << msg.texte;
        return dits;
    }
};

// The main window's look-up by name (the search button beside the product name), the road
// that copies a record onto the label, on a record of the table: a record whose "Danger" or
// "Picto" holds a code the look-up puts nothing on the label for (a value typed in the window,
// or imported in another form, "H225;H319;H336", "GHS02;GHS07") is named, with those codes, in
// one message; a record without such a code is not. Records whose values are read unsure (a
// damaged line, the cut last line), whose name stands twice (accents and letter case aside: the
// look-up by name offers each), and tables holding a header without its "]" or a damaged one,
// have roads and properties of their own and are not drawn here.
struct ChercherPrincipale : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    void run(const int&, Sut& s) const override;
    void show(std::ostream& os) const override { os << "ChercherPrincipale(" << i << ")"; }
};

void ChercherPrincipale::run(const int&, Sut& s) const {
    const Modele& m = s.m;
    // (A header without its "]" or a damaged header may bear the name under another reading:
    // tables holding one are left to those roads.)
    if (!m.nomsAbimes.isEmpty() || std::any_of(m.fiches.begin(), m.fiches.end(), [](const Fiche& e) { return e.sansSection; })) return;
    std::vector<const Fiche*> simples;
    for (const Fiche& e : m.fiches) {
        int memes = 0;
        for (const Fiche& x : m.fiches) memes += formeQuestion(x.nom) == formeQuestion(e.nom) ? 1 : 0;
        for (const QString& n : m.nomsAbimes) memes += formeQuestion(n) == formeQuestion(e.nom) ? 1 : 0;
        if (!e.sansSection && !e.abimee && !e.coupee && memes == 1 && !e.nom.contains(QChar(0xA0)) && !e.nom.contains(u'[') &&
            !e.nom.contains(u']') && !Trim(e.nom).isEmpty())
            simples.push_back(&e);
    }
    if (simples.empty()) return;
    const Fiche e = *simples[i % simples.size()];
    frmCAS::unload();
    Principale principale;
    principale.demarrer(Trim(e.nom));
    const QStringList dits = principale.chercherParNom();
    RC_LOG() << "fiche : " << e.nom.toStdString() << " ; dits : " << dits.join(u'/').toStdString() << "\n";

    const QStringList danger = nonLus(e.v[kDanger], false), picto = nonLus(e.v[kPicto], true);
    RC_TAG(danger.isEmpty() && picto.isEmpty() ? "recherche : rien à nommer" : "recherche : valeurs nommées");
    if (danger.isEmpty() && picto.isEmpty()) {
        RC_ASSERT(dits.isEmpty());
    } else {
        RC_ASSERT(dits.size() == 1);
        RC_ASSERT(dits.front().contains(QStringLiteral("« ") + e.nom + QStringLiteral(" »")));
        RC_ASSERT(dits.front().contains(QStringLiteral("« Danger » : ") + danger.join(u' ')) == !danger.isEmpty());
        RC_ASSERT(dits.front().contains(QStringLiteral("« Picto » : ") + picto.join(u' ')) == !picto.isEmpty());
    }
    Principale::fermer();
    ouvrirDeNouveau(s);
}

// The main window's save to the table ("+" of its toolbar, "Ajouter la substance à la base de
// données"), the other road into the same records: the substance window closed, the program
// started, a product name typed, "+", its questions answered; then the substance window opened
// again. The label is a new one: every value it writes is empty (the numbers too: their lines
// stay, empty; a range is Chr(160) alone), and it writes no exposure limit, "TMP" nor "ICPE" (VME to ICPE keep theirs).
// Refused as the substance window refuses (a name standing twice, a header read otherwise);
// "déjà inscrite" asked when the name is a section's; the record's values read unsure that it
// writes over (a damaged key line, the cut last line) asked about, naming « Danger », the
// substance window's question.
struct AjouterPrincipale : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    bool existante = *rc::gen::arbitrary<bool>();
    bool oui = *rc::gen::arbitrary<bool>();
    bool ouiDouteuse = *rc::gen::arbitrary<bool>();
    void run(const int&, Sut& s) const override;
    void show(std::ostream& os) const override {
        os << "AjouterPrincipale(" << i << (existante ? ", fiche" : ", nom") << ", " << (oui ? "oui" : "non") << ", "
           << (ouiDouteuse ? "oui" : "non") << ")";
    }
};

void AjouterPrincipale::run(const int&, Sut& s) const {
    Modele& m = s.m;
    // The name: a record's own, or one of the table's names. (The product name box tells a
    // no-break space and keeps it out, its own rule: such names are not typed here.)
    QStringList noms = nomsSansEspaceInsecable(m, existante);
    noms.removeIf([](const QString& n) { return nomEnregistre(n).isEmpty(); });
    if (noms.isEmpty()) return;
    const QString tape = noms[int(i % size_t(noms.size()))].trimmed();
    frmCAS::unload();
    Principale principale;
    frmKordavin* k = principale.demarrer(tape);

    const QString nom = nomEnregistre(tape);
    const QString plie = plier(nom);
    bool autrement = m.nomsAbimes.contains(plie);
    for (const Fiche& e : m.fiches)
        if (plier(e.nom) == plie || plier(nomIni(e.nom)) == plie) autrement = autrement || e.sansSection || plier(e.nom) != plier(nomIni(e.nom));
    int sections = int(m.nomsAbimes.count(plie));
    for (const Fiche& e : m.fiches)
        if (!e.sansSection && plier(nomIni(e.nom)) == plie) ++sections;
    Fiche* cible = nullptr;
    for (Fiche& e : m.fiches)
        if (!cible && !e.sansSection && plier(nomIni(e.nom)) == plie) cible = &e;
    const bool refus = sections > 1 || autrement;
    const bool question = sections == 1;
    const bool douteuse = !refus && cible && (cible->coupee || cible->abimee) && (!question || oui);
    const bool ecrit = !refus && (!question || oui) && (!douteuse || ouiDouteuse);

    QFile avantF(s.table);
    RC_ASSERT(avantF.open(QIODevice::ReadOnly));
    const QByteArray avant = avantF.readAll();
    avantF.close();
    Scripts().reponses = {oui ? vbYes : vbNo, ouiDouteuse ? vbYes : vbNo};
    QToolButton* plus = qobject_cast<QToolButton*>(k->tlbMenu->widgetForAction(k->tlbMenu->Button(QStringLiteral("Add CAS"))));
    RC_ASSERT(plus != nullptr);
    QTest::mouseClick(plus, Qt::LeftButton);
    Scripts().reponses.clear();
    QStringList dits;
    for (const auto& msg : Scripts().messages) dits << msg.texte;
    RC_LOG() << "dits : " << dits.join(u'/').toStdString() << "\n";
    const QString questionDouteuse = QStringLiteral("n'ont pas pu être lues sûrement");
    RC_ASSERT(int(dits.filter(questionDouteuse).size()) == (douteuse ? 1 : 0));
    if (douteuse) RC_ASSERT(dits.filter(questionDouteuse).front().contains(QStringLiteral("« Danger »")));
    RC_ASSERT(!dits.isEmpty());
    RC_ASSERT(dits.back().endsWith(QStringLiteral(" a bien été enregistrée dans la base de données.")) == ecrit);
    RC_TAG(refus ? "principale : refusé" : !ecrit ? "principale : non" : douteuse ? "principale : douteuse, oui" : question ? "principale : oui" : "principale : nouvelle");
    Principale::fermer();
    if (!ecrit) {
        QFile apres(s.table);
        RC_ASSERT(apres.open(QIODevice::ReadOnly));
        RC_ASSERT(apres.readAll() == avant);
    } else {
        Valeurs v{};
        // Density, rotatory power and refractive index are ranges: two empty ends around
        // Chr(160), which no reading trims.
        for (int c = 8; c <= 10; ++c) v[size_t(c)] = QString(QChar(0xA0));
        if (cible) {
            for (int c = 18; c < kNombreClesTable; ++c) v[size_t(c)] = cible->v[size_t(c)];
            cible->v = v;
            // Written over, the cut last line ("Danger", or the number of a record cut there)
            // takes its line end; the damaged line goes.
            if (cible->coupee) m.coupee = cible->coupee = false;
            cible->abimee = false;
        } else {
            auto place = std::find_if(m.fiches.begin(), m.fiches.end(), [](const Fiche& e) { return e.coupee; });
            m.fiches.insert(place, Fiche{nom, v});
        }
    }
    ouvrirDeNouveau(s);
}

// The spreadsheet import, the table's other writer: the substance window closed, one sheet row
// written as the import writes its rows (every column mapped; the cells of CAS, UN number,
// "Teneur" and "Danger" filled or empty), then the window opened again. By the import's rules,
// written here: the row's name trimmed, brackets as parentheses, accents and letter case as the
// sheet writes them; it writes into the first record of that name whose header the profile
// functions take for a section (letter case aside), else into the record of that name with its
// accents as their base letters, lower-cased (an earlier import's), which receives only the
// non-empty cells; a record
// the table lacks is added (before the record holding a cut last line) with every cell, the
// empty ones read empty. A cell's value is its text trimmed; "CAS" loses its "_", and "--" is an
// untouched mask: empty. A record whose damaged "Danger" line the row would write over is asked
// about once, naming « Danger »: "Oui" writes it in that line's place, "Non" leaves the record
// as it is. Written over, the cut last line ("Danger") takes its line end. Values now and then
// hold a character Windows-1252 cannot hold, or U+0081, which turn the table into UTF-8.
// (Names holding a no-break space are not drawn: the import trims every white space around a
// name and the window only blanks, a rule of names of its own, not of this writer.)
struct Importer : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 64);
    bool existante = *rc::gen::arbitrary<bool>();
    bool majuscules = *rc::gen::arbitrary<bool>();
    bool oui = *rc::gen::arbitrary<bool>();
    // The numbers as their masks hold them (the window shows the stored number in its mask);
    // "Teneur" and "Danger" any text.
    std::vector<std::string> cellules = [] {
        auto texte = rc::gen::weightedOneOf<std::string>({{2, rc::gen::just(std::string())}, {4, genTexte()},
                                                          {1, rc::gen::element<std::string>("\xc2\x81z", "\xce\xa9", "H225 x[eau]")}});
        // Statements as a spreadsheet may give them: separated by ";" or ", ", or by blanks.
        auto danger = rc::gen::weightedOneOf<std::string>(
            {{3, texte}, {2, rc::gen::element<std::string>("H225;H319;H336", "H225, H319", "H225 H319 H336", "h225 P210 p233")}});
        return std::vector<std::string>{*rc::gen::element<std::string>("", "7732-18-5", " 64-17-5 ", "50_-00-0", "--"),
                                        *rc::gen::element<std::string>("", "1170", "2789"), *texte, *danger,
                                        *rc::gen::element<std::string>("", "SGH2", "SGH2 SGH9", "GHS02;GHS07", "SGH02", "sgh2 GHS07")};
    }();
    void run(const int&, Sut& s) const override;
    void show(std::ostream& os) const override {
        os << "Importer(" << i << (existante ? ", fiche" : ", nom") << (majuscules ? ", MAJ" : "") << ", " << (oui ? "oui" : "non");
        for (const std::string& c : cellules) os << ", \"" << c << "\"";
        os << ")";
    }
};

void Importer::run(const int&, Sut& s) const {
    Modele& m = s.m;
    const QStringList noms = nomsSansEspaceInsecable(m, existante);
    if (noms.isEmpty()) return;
    const QString cellNom = majuscules ? noms[int(i % size_t(noms.size()))].toUpper() : noms[int(i % size_t(noms.size()))];
    // The name as the sheet writes it (brackets as parentheses), accents and letter case kept;
    // a record of its name lower-cased without accents (an earlier import's) takes the row
    // when none bears it as written.
    QString nom = cellNom.trimmed();
    nom.replace(u'[', u'(');
    nom.replace(u']', u')');
    if (nom.isEmpty()) return;
    QString ancien = nom;
    Supprimer_Accents(ancien);
    ancien = ancien.toLower().trimmed();
    frmCAS::unload();

    const int places[5] = {kCas, kOnu, kTeneur, kDanger, kPicto};
    LigneImportee rangee;
    rangee[0] = cellNom;
    std::array<bool, 23> mappees{};
    mappees.fill(true);
    std::array<QString, 5> valeurs;
    for (size_t c = 0; c < 5; ++c) {
        const QString t = QString::fromStdString(cellules[c]);
        rangee[size_t(places[c]) + 1] = t;
        QString v = t.trimmed();
        if (places[c] == kCas) {
            v.remove(u'_');
            if (v == QLatin1String("--")) v.clear();
        }
        valeurs[c] = v;
    }
    Fiche* cible = nullptr;
    for (Fiche& e : m.fiches)
        if (!cible && !e.sansSection && plier(nomIni(e.nom)) == plier(nom)) cible = &e;
    for (Fiche& e : m.fiches)
        if (!cible && ancien != nom && !e.sansSection && plier(nomIni(e.nom)) == plier(ancien)) cible = &e;
    const bool question = cible && cible->abimee && !valeurs[3].isEmpty();
    QStringList questions;
    const ResultatEcriture r = Ecrire_Lignes_Importees(s.table, {rangee}, mappees, [&](const QString& q) {
        questions << q;
        return oui;
    });
    RC_ASSERT(r.ecrit);
    RC_ASSERT(questions.size() == (question ? 1 : 0));
    if (question) RC_ASSERT(questions.front().contains(QStringLiteral("« Danger »")));
    RC_TAG(!cible ? "import : nouvelle" : !question ? "import : fiche" : oui ? "import : ligne abîmée remplacée" : "import : fiche abîmée laissée");
    // The import's report names the columns "Danger" and "Picto" when the cell holds a code
    // the look-ups put nothing on the label for, and only then.
    {
        RapportImport rapport;
        std::array<QString, 23> lettres;
        lettres.fill(QStringLiteral("A"));
        ExamenImport examen(rapport, mappees, lettres);
        examen.examiner(rangee, 2);
        const QString texte = Texte_Rapport_Import(rapport);
        RC_ASSERT(texte.contains(QStringLiteral("« Mention Danger »")) == !nonLus(valeurs[3], false).isEmpty());
        RC_ASSERT(texte.contains(QStringLiteral("« Pictogrammes »")) == !nonLus(valeurs[4], true).isEmpty());
        if (!nonLus(valeurs[3], false).isEmpty() || !nonLus(valeurs[4], true).isEmpty()) RC_TAG("import : valeur que la recherche ne lit pas");
    }
    if (cible && !(question && !oui)) {
        for (size_t c = 0; c < 5; ++c)
            if (!valeurs[c].isEmpty()) cible->v[size_t(places[c])] = valeurs[c];
        if (!valeurs[3].isEmpty()) {
            cible->abimee = false;
            if (cible->coupee) m.coupee = cible->coupee = false;
        }
    } else if (!cible) {
        Valeurs v{};
        for (size_t c = 0; c < 5; ++c) v[size_t(places[c])] = valeurs[c];
        auto place = std::find_if(m.fiches.begin(), m.fiches.end(), [](const Fiche& e) { return e.coupee; });
        m.fiches.insert(place, Fiche{nom, v});
    }
    ouvrirDeNouveau(s);
}

}  // namespace proprieteFiche

}  // namespace

PROPRIETE_F(ProprieteFicheSubstance, FenetreSubstancesTest, RienDeSaisiNEstPerduEtLaSuppressionNeRetireQueSaLigne, 40, 1000) {
    using namespace proprieteFiche;
    const Table table = *genTable();
    Sut s;
    s.table = table_;
    // The records the road starts from, as the table's reading gives them (the reading has its
    // own properties): a header without its "]" opens a record the reading names, which the
    // profile functions do not take for a section.
    const ContenuTable lu = Lire_Texte_Table(table.texte);
    for (const EnregistrementSubstance& e : lu.enregistrements) {
        const bool sansCrochet = std::find(table.lignesSansCrochet.begin(), table.lignesSansCrochet.end(), e.ligne) != table.lignesSansCrochet.end();
        s.m.fiches.push_back({e.nom, e.valeurs, sansCrochet, table.coupee && e.ligne == table.derniereEntete,
                              std::find(table.lignesAbimees.begin(), table.lignesAbimees.end(), e.ligne) != table.lignesAbimees.end()});
    }
    s.m.nomsAbimes = table.nomsAbimes;
    s.m.coupee = table.coupee;
    RC_TAG(table.nomsAbimes.isEmpty() ? "sans en-tête abîmé" : "en-tête abîmé");
    RC_TAG(table.lignesSansCrochet.empty() ? "sans en-tête sans crochet" : "en-tête sans crochet");
    RC_TAG(table.coupee ? "table coupée" : "table entière");
    // In a table stored as UTF-8, the damaged header holds bytes that are not UTF-8 (8F 00 1B
    // FF FE) in place of its two control bytes: a write that re-encodes the table from what it
    // read would change them.
    QByteArray octets = encodeDataFile(table.texte);
    if (!table.enteteAbime.isEmpty()) {
        const bool utf8 = isUtf8DataFile(octets);
        QByteArray bloc = utf8 ? table.enteteAbime.toUtf8() : encodeCp1252(table.enteteAbime);
        if (utf8) {
            const QByteArray abime = bloc;
            bloc.replace(QByteArrayView("\x01\x02", 2), QByteArrayView("\x8F\x00\x1B\xFF\xFE", 5));
            bloc.replace(QByteArrayView("\x01", 1), QByteArrayView("\x8F\x00\x1B\xFF\xFE", 5));
            octets.replace(abime, bloc);
            RC_TAG("octets qui ne sont pas de l'UTF-8");
        }
        RC_ASSERT(octets.contains(bloc));
        s.m.blocAbime = bloc;
        s.m.blocAbimeUtf8 = utf8;
    }
    s.f = ouvrir(ecrireFichier(QStringLiteral("propriete.sbs"), octets));
    s.f->activateWindow();
    RC_ASSERT(QTest::qWaitForWindowActive(s.f));
    // What the opening told: damage, names twice, and each header without its "]", once.
    int sansCrochetDits = 0;
    for (const auto& m : Scripts().messages) sansCrochetDits += m.texte.contains(QStringLiteral("il manque le « ] »")) ? 1 : 0;
    RC_ASSERT(sansCrochetDits == (table.lignesSansCrochet.empty() ? 0 : 1));
    Scripts().messages.clear();
    verifier(s);
    int initial = 0;
    rc::state::check(initial, s,
                     rc::state::gen::execOneOfWithArgs<Montrer, Taper, Taper, Ajouter, Effacer, Trier, Enregistrer, Supprimer, Supprimer,
                                                       Rouvrir, Modifier, AjouterPrincipale, Importer, ChercherPrincipale>());
}

// Cases the property above shrank to, kept as they came.

// A "Danger" value typed as one word (" Sel") puts no statement on the label: the look-up by
// name from the main window names the record and that value, once.
TEST_F(FenetreSubstancesTest, UneMentionQueLaRechercheNeLitPasEstNommee) {
    using namespace proprieteFiche;
    QFile::remove(table_);
    ASSERT_TRUE(QFile::copy(ecrireFichier(QStringLiteral("mention.sbs"),
                                          encodeCp1252(QStringLiteral("[ EAU ]\r\nONU=1000\r\nTeneur=\r\nDan\x01ger=\r\n[ benzène ]\r\nCAS=64-17-5\r\n"
                                                                      "Teneur=\r\nDanger= Sel\r\n[ alpha test ]\r\nCAS=7732-18-5\r\nONU=1000\r\n"
                                                                      "Teneur=\r\nDan\x01ger="))),
                            table_));
    Principale principale;
    principale.demarrer(QStringLiteral("benzène"));
    const QStringList dits = principale.chercherParNom();
    ASSERT_EQ(dits.size(), 1);
    EXPECT_TRUE(dits[0].startsWith(QStringLiteral("La fiche « benzène » de la table des substances")));
    EXPECT_TRUE(dits[0].contains(QStringLiteral("\r\n« Danger » : Sel\r\n"))) << dits[0].toStdString();
}

// Sheet rows imported, each examined for the report and written: stored as they stand
// (trimmed), and the report names a "Danger" or "Picto" column only for a value the look-ups
// cannot read. A "Danger" of one word and a pictogram written GHS07: both columns named;
// cells of blanks, tabs or a line end alone are stored empty: no column named (it named
// "Danger" for a tab and a blank).
TEST_F(FenetreSubstancesTest, UneValeurImporteeQueLaRechercheNeLitPasEstNommeeParLImport) {
    const QString lus = QStringLiteral("« Mention Danger » (colonne B, 1 ligne, dont la ligne 2 « eaux2 ») ; « Pictogrammes » "
                                       "(colonne B, 1 ligne, dont la ligne 2 « sgh2 GHS07 »)");
    const struct {
        QString nom, danger, prudence, picto, dangerStocke, pictoStocke;
        bool nommes;
    } cas[] = {
        {QStringLiteral("eau"), QStringLiteral("eaux2"), QString(), QStringLiteral("sgh2 GHS07"), QStringLiteral("eaux2"),
         QStringLiteral("sgh2 GHS07"), true},
        {QStringLiteral("sel"), QStringLiteral("\t "), QStringLiteral(" \r\n"), QStringLiteral("\t"), QString(), QString(), false},
    };
    ouvrir();
    frmCAS::unload();
    for (const auto& c : cas) {
        LigneImportee rangee;
        rangee[0] = c.nom;
        rangee[4] = QStringLiteral("2789");
        rangee[8] = QStringLiteral("Selß");
        rangee[15] = c.danger;
        rangee[16] = c.prudence;
        rangee[17] = c.picto;
        std::array<bool, 23> mappees{};
        mappees.fill(true);
        RapportImport rapport;
        std::array<QString, 23> lettres;
        lettres.fill(QStringLiteral("B"));
        ExamenImport(rapport, mappees, lettres).examiner(rangee, 2);
        ASSERT_TRUE(Ecrire_Lignes_Importees(table_, {rangee}, mappees).ecrit);
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(table_, c.nom, QStringLiteral("Danger")), c.dangerStocke);
        EXPECT_EQ(IniFile::lire(table_, c.nom, QStringLiteral("Picto")), c.pictoStocke);
        const QString texte = Texte_Rapport_Import(rapport);
        EXPECT_EQ(texte.contains(lus), c.nommes) << texte.toStdString();
        EXPECT_FALSE(texte.contains(QStringLiteral("Conseils prudence"))) << texte.toStdString();
        if (!c.nommes) EXPECT_FALSE(texte.contains(QStringLiteral("Ces colonnes ont des valeurs"))) << texte.toStdString();
    }
}

// A row without numbers shown by a click leaves the focus in the grid: the brackets of its
// name stay as the file holds them, nothing is marked, and deleting that row (whose name the
// save would write as another, "a)") keeps the fields as they were.
TEST_F(FenetreSubstancesTest, UnNomACrochetMontreResteTelQuelJusquALaSuppression) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("crochet.sbs"), "[a]b\r\nTeneur=-;\r\n[ eau ]\r\nCAS=71-43-2\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    GrilleTable* g = f->fgdCAS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("a]"))));
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("a]"));
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), QByteArray("[ eau ]\r\nCAS=71-43-2\r\n"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("a]"));
    EXPECT_EQ(f->txtData[2]->text(), QStringLiteral("-;"));
    EXPECT_FALSE(f->Champ_Modifie(f->txtName[0]));
    EXPECT_FALSE(f->cmdOK->isEnabled());
}

// A name with no-break spaces around it is the section the file stores without them: its
// row carries that name, and the next save of it asks before writing into it.
TEST_F(FenetreSubstancesTest, UnNomEntoureDEspacesInsecablesEstLaFicheDeSonNom) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("insecables.sbs"), "[benzene]\r\nCAS=71-43-2\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::mouseClick(f->txtSub, Qt::LeftButton);
    for (QChar c : QStringLiteral("\u00a0\u00a0eau\u00a0"))
        QTest::sendKeyEvent(QTest::Click, f->txtSub, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(f->txtSub, Qt::Key_F4);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_GT(ligne(QStringLiteral("eau")), 0);
    taperDans(f->mebAjout[5], QStringLiteral("2056"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Cette substance est déjà inscrite")));
    EXPECT_EQ(f->fgdCAS->Rows(), 3);
    IniFile::viderCache();
    EXPECT_EQ(IniFile::sections(table_), QStringList({QStringLiteral("benzene"), QStringLiteral("eau")}));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("eau"), QStringLiteral("ONU")), QStringLiteral("2056"));
}

// A save whose name is the section of a header the table reads under another name (or does
// not read) would write into a record the grid does not show under that name: refused with a
// message, the file unchanged, the fields as typed.
TEST_F(FenetreSubstancesTest, UnEnregistrementNEcritPasDansUnEnTeteLuAutrement) {
    struct Cas {
        const char* titre;
        QByteArray table;
        QString nom;   // typed into the name box
    };
    const Cas cas[] = {
        {"a \"]\" inside a header", "[a]b]\r\nCAS=67-64-1\r\n", QStringLiteral("a")},
        {"a header damage touched, alone of its name", "[eau]\x01\r\nCAS=64-17-5\r\n[sel]\r\nCAS=7647-14-5\r\n", QStringLiteral("eau")},
        {"a header without its \"]\", read under the name", "[eaux\r\nCAS=64-17-5\r\n", QStringLiteral("eau")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("autrement.sbs"), c.table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        dialogues().messages.clear();
        taperDans(f->txtName[0], c.nom);
        taperDans(f->mebAjout[5], QStringLiteral("1170"));
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        dialogues().reponses.clear();
        EXPECT_EQ(lireOctets(table_), c.table);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_TRUE(dialogues().messages.back().texte.contains(QStringLiteral("n'a pas été enregistrée"))) << dialogues().messages.back().texte.toStdString();
        EXPECT_EQ(f->txtName[0]->text(), c.nom);
        EXPECT_EQ(Numero_Stocke(f->mebAjout[5]), QStringLiteral("1170"));
        EXPECT_TRUE(f->cmdOK->isEnabled());
        frmCAS::unload();
    }
}

// ---- Writes that keep every other line as it was, and the cut where it was

namespace {

// The Annex VI table cut right after "Danger=H2" of 1-nitropropane, as a copy stopped half way.
QByteArray annexeCoupee(QByteArray t) {
    const qsizetype debut = t.indexOf("[1-nitropropane]\r\n");
    const qsizetype danger = t.indexOf("Danger=H2", debut);
    t.truncate(danger + 9);
    return t;
}

// The CAS look-up's record of that number in the file, as the main window's search finds it.
std::optional<SubstanceTrouvee> parCAS(const QByteArray& octets, const QString& cas) {
    qsizetype depuis = 0;
    return Substance_Par_Numero(decodeDataFile(octets), QStringLiteral("CAS"), cas, depuis);
}

}  // namespace

// The window's save of a new substance into a table cut inside its last line: the record goes
// before the header of the cut one, whose last line stays the file's last, without its end;
// the look-up by 1-nitropropane's CAS number still tells "H2" as possibly cut and copies it
// not. The deletion of another row keeps the cut as well. The save of the cut record itself
// asks first, naming the possibly cut value and only it: "Non" writes nothing; "Oui" writes
// the fields' values.
TEST_F(FenetreSubstancesTest, UneEcritureNeFinitJamaisUneLigneCoupee) {
    const QByteArray coupee = annexeCoupee(lireOctets(fixture(QStringLiteral("annexe6/DataSubs-annexe6.sbs"))));
    const qsizetype enteteCoupee = coupee.indexOf("[1-nitropropane]\r\n");
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("coupee.sbs"), coupee));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(dialogues().messages.size(), 1u);   // the cut, told at opening
    dialogues().messages.clear();

    // A new substance, typed.
    taperDans(f->txtName[0], QStringLiteral("Zz nouvelle"));
    taperDans(f->mebAjout[0], QStringLiteral("50-00-0"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    for (const auto& m : dialogues().messages) ADD_FAILURE() << m.texte.toStdString();
    QByteArray apres = lireOctets(table_);
    EXPECT_TRUE(apres.endsWith("\r\nDanger=H2"));
    EXPECT_EQ(apres.left(enteteCoupee), coupee.left(enteteCoupee));
    EXPECT_EQ(apres.mid(apres.size() - (coupee.size() - enteteCoupee)), coupee.mid(enteteCoupee));
    const qsizetype nouvelle = apres.indexOf("[Zz nouvelle]\r\nCAS=50-00-0\r\n");
    EXPECT_EQ(nouvelle, enteteCoupee);
    const auto s = parCAS(apres, QStringLiteral("108-03-2"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enregistrement.degats.coupee, Place_Cle_Table(u"Danger"));
    EXPECT_TRUE(s->sure().enregistrement.valeurs[size_t(Place_Cle_Table(u"Danger"))].isEmpty());

    // Another row deleted: the cut stays.
    const QByteArray avantSuppression = apres;
    ASSERT_GT(ligne(QStringLiteral("Zz nouvelle")), 0);
    f->fgdCAS->setRow(ligne(QStringLiteral("Zz nouvelle")));
    f->fgdCAS->setRowSel(f->fgdCAS->Row());
    repondreSuppression(1);   // "Non": nothing removed
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), avantSuppression);
    f->fgdCAS->setRow(ligne(QStringLiteral("Zz nouvelle")));
    f->fgdCAS->setRowSel(f->fgdCAS->Row());
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), coupee);

    // The cut record's own save: asked first, "Non" writes nothing.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    cliquerLigne(ligne(QStringLiteral("1-nitropropane")));
    EXPECT_EQ(f->txtSGH[0]->text(), QStringLiteral("H2"));
    taperDans(f->mebAjout[5], QStringLiteral("1234"));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 2u);
    const QString question = dialogues().messages[1].texte;
    EXPECT_TRUE(question.contains(QStringLiteral("« 1-nitropropane »"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral(": « Danger ».\r\n"))) << question.toStdString();
    EXPECT_EQ(lireOctets(table_), coupee);
    EXPECT_TRUE(f->cmdOK->isEnabled());
    // "Oui": the fields' values written, the file ends with a line end again.
    dialogues().reponses = {vbYes, vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    apres = lireOctets(table_);
    EXPECT_EQ(apres.left(enteteCoupee), coupee.left(enteteCoupee));
    EXPECT_TRUE(apres.contains("\r\nDanger=H2\r\n"));
    EXPECT_TRUE(apres.endsWith("\r\nICPE=\r\n")) << apres.right(200).toStdString();
    EXPECT_TRUE(apres.contains("[1-nitropropane]\r\nCAS=108-03-2\r\nCE=609-001-00-6\r\nEINECS=203-544-9\r\nONU=1234\r\n"));
}

// A hand-edited header without its "]" ends the record before it for the save, as for the
// reading and the deletion: saving x with a typed UN number writes x's lines only, every byte
// from "[eau" on stays. The line is told once, at opening.
TEST_F(FenetreSubstancesTest, UnEnTeteSansCrochetFinitLaFicheAvantLuiPourLEnregistrement) {
    const QByteArray suite = "[eau\r\nCAS=7732-18-5\r\nICPE=1000\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("sanscrochet.sbs"), "[x]\r\nCAS=50-00-0\r\n" + suite));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("ligne 3 : [eau\r\n"))) << dialogues().messages[0].texte.toStdString();
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("il manque le « ] »")));
    dialogues().messages.clear();
    cliquerLigne(ligne(QStringLiteral("x")));
    taperDans(f->mebAjout[5], QStringLiteral("1170"));
    dialogues().reponses = {vbYes};   // "Cette substance est déjà inscrite ..."
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialogues().messages.size(), 1u);
    const QByteArray apres = lireOctets(table_);
    ASSERT_TRUE(apres.endsWith(suite)) << apres.toStdString();
    const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres.left(apres.size() - suite.size())));
    ASSERT_EQ(lu.enregistrements.size(), 1u);
    EXPECT_EQ(lu.enregistrements[0].nom, QStringLiteral("x"));
    EXPECT_EQ(lu.enregistrements[0].valeurs[size_t(Place_Cle_Table(u"ONU"))], QStringLiteral("1170"));
    EXPECT_EQ(lu.enregistrements[0].valeurs[0], QStringLiteral("50-00-0"));
    // Opened again: told again, once.
    frmCAS::unload();
    dialogues().messages.clear();
    ouvrir(QString());
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

// A name made only of a tab (pasted with the name box's paste button) or of a no-break space
// (typed) names no record: the save tells it and writes nothing.
TEST_F(FenetreSubstancesTest, UnNomDeBlancsSeulementEstRefuseEtDit) {
    frmCAS* f = ouvrir();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QByteArray avant = lireOctets(table_);
    for (const QString& nom : {QStringLiteral("\t"), QString(QChar(0xA0))}) {
        dialogues().messages.clear();
        if (nom == QStringLiteral("\t")) {
            QApplication::clipboard()->setText(nom);
            QTest::mouseClick(f->cmdPasteName, Qt::LeftButton);
        } else {
            taperDans(f->txtName[0], nom);
        }
        ASSERT_EQ(f->txtName[0]->text(), nom);
        taperDans(f->mebAjout[0], QStringLiteral("50-00-0"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("La substance « ") + nom + QStringLiteral(" » n'a pas été enregistrée : ")));
        EXPECT_EQ(lireOctets(table_), avant);
    }
}

// A table stored as UTF-8 with its byte-order mark, a damaged "[eau]" (its line ending with
// the bytes 8F 00 1B FF FE) before the sound "[eau]": deleting the sound one keeps every byte
// of the damaged one, and a save of another record does so too.
TEST_F(FenetreSubstancesTest, UneEcritureGardeLesOctetsDUneFicheAbimee) {
    const QByteArray abimee = QByteArrayLiteral("[eau]\x8F\x00\x1B\xFF\xFE\r\nCAS=64-17-5\r\n");
    const QByteArray table = "\xEF\xBB\xBF" + abimee + "[eau]\r\nCAS=7732-18-5\r\n[\xC5\x93uf]\r\nCAS=1-1-1\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("utf8.sbs"), table));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogues().messages.clear();
    f->fgdCAS->setRow(ligne(QStringLiteral("eau")));
    f->fgdCAS->setRowSel(f->fgdCAS->Row());
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_EQ(lireOctets(table_), "\xEF\xBB\xBF" + abimee + "[\xC5\x93uf]\r\nCAS=1-1-1\r\n");
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    cliquerLigne(ligne(QStringLiteral("œuf")));
    taperDans(f->mebAjout[5], QStringLiteral("1170"));
    dialogues().reponses = {vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(lireOctets(table_).startsWith("\xEF\xBB\xBF" + abimee + "[\xC5\x93uf]\r\nCAS=1-1-1\r\n"));
}

// "Dan\x01ger=H2" in "[eau]": the save asks first, naming "Danger" and only it; "Non" writes
// nothing; "Oui" writes the typed value in place of the damaged line, so that the next
// reading of the record is sound.
TEST_F(FenetreSubstancesTest, UneLigneDeCleAbimeeSeRepareParLEnregistrement) {
    const QByteArray table = "[eau]\r\nCAS=7732-18-5\r\nDan\x01ger=H2\r\nPicto=SGH7\r\n[sel]\r\nCAS=7647-14-5\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("cle.sbs"), table));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogues().messages.clear();
    cliquerLigne(ligne(QStringLiteral("eau")));
    EXPECT_TRUE(f->txtSGH[0]->text().isEmpty());
    taperDans(f->txtSGH[0], QStringLiteral("H226"));
    dialogues().reponses = {vbYes, vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 2u);
    const QString question = dialogues().messages[1].texte;
    EXPECT_TRUE(question.contains(QStringLiteral(": « Danger ».\r\n"))) << question.toStdString();
    EXPECT_EQ(lireOctets(table_), table);
    dialogues().reponses = {vbYes, vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    const QByteArray apres = lireOctets(table_);
    EXPECT_FALSE(apres.contains("Dan\x01ger"));
    EXPECT_TRUE(apres.contains("CAS=7732-18-5\r\nDanger=H226\r\nPicto=SGH7\r\n")) << apres.toStdString();
    EXPECT_TRUE(apres.endsWith("[sel]\r\nCAS=7647-14-5\r\n"));
    const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres));
    ASSERT_EQ(lu.enregistrements.size(), 2u);
    EXPECT_TRUE(lu.enregistrements[0].degats.sain());
    EXPECT_EQ(lu.enregistrements[0].valeurs[size_t(Place_Cle_Table(u"Danger"))], QStringLiteral("H226"));
}

// "[alpha]" whose last line "ICPE=1000" lost its line end: "[beta]" stands on that line and
// beta's lines follow, a record of its own; alpha's ICPE, read from the part of the line
// before "[", is unsure. alpha clicked, a precaution typed, "Enregistrer": the question names
// that value, beta, the joined line and that beta's lines stay; "Non" writes nothing. "Oui" writes alpha's lines above the joined line, which keeps its bytes
// with every line of beta: the lost line end put back by hand gives beta whole, as it was.
TEST_F(FenetreSubstancesTest, UnEnregistrementNePrendPasLaFicheQuiLuiEstJointe) {
    const QByteArray alpha = "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301\r\n";
    const QByteArray beta = "ICPE=1000[beta]\r\nCAS=64-17-5\r\nFormChim=C2H6O\r\nDanger=H225\r\nICPE=2000\r\n";
    const QByteArray gamma = "[gamma]\r\nCAS=7732-18-5\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("jointe.sbs"), alpha + beta + gamma));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogues().messages.clear();
    GrilleTable* g = f->fgdCAS;
    ASSERT_GE(ligne(QStringLiteral("beta")), 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("alpha"))));
    ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("alpha"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH2O"));   // alpha's own formula
    QTabBar* onglets = f->sstCAS->tabBar();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
    taperDans(f->txtSGH[1], QStringLiteral("P210"));
    dialogues().reponses = {vbYes, vbNo};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 2u);
    const QString question = dialogues().messages[1].texte;
    for (const QString& mots : {QStringLiteral("La ligne 5 du fichier (« ICPE=1000[beta] ») a perdu sa fin de ligne : la fiche « beta » y commence"),
                                QStringLiteral("lues sûrement dans le fichier DataSubs.sbs (illisibles, peut-être coupées, ou leur clé y figure deux fois) : « ICPE »."),
                                QStringLiteral("Les lignes de « beta » resteront telles qu'elles sont")})
        EXPECT_TRUE(question.contains(mots)) << question.toStdString();
    EXPECT_EQ(lireOctets(table_), alpha + beta + gamma);

    dialogues().reponses = {vbYes, vbYes};
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    const QByteArray apres = lireOctets(table_);
    ASSERT_TRUE(apres.startsWith("[alpha]\r\n"));
    ASSERT_TRUE(apres.endsWith(beta + gamma)) << apres.toStdString();
    // alpha's own lines, above the joined one: the values shown (alpha's own, its ICPE read
    // from the part of the joined line before "[") and the precaution typed.
    const QByteArray propres = apres.left(apres.size() - (beta + gamma).size());
    for (const char* l : {"\r\nCAS=50-00-0\r\n", "\r\nFormChim=CH2O\r\n", "\r\nPrudence=P210\r\n", "\r\nICPE=1000\r\n"})
        EXPECT_TRUE(propres.contains(l)) << l << propres.toStdString();
    QByteArray repare = apres;
    repare.replace("ICPE=1000[beta]", "ICPE=1000\r\n[beta]");
    const ContenuTable lu = Lire_Texte_Table(decodeDataFile(repare));
    const auto b = std::find_if(lu.enregistrements.begin(), lu.enregistrements.end(),
                                [](const EnregistrementSubstance& e) { return e.nom == QStringLiteral("beta"); });
    ASSERT_NE(b, lu.enregistrements.end());
    EXPECT_TRUE(b->degats.sain());
    const std::pair<const char16_t*, const char*> attendues[] = {{u"CAS", "64-17-5"}, {u"FormChim", "C2H6O"}, {u"Danger", "H225"}, {u"ICPE", "2000"}};
    for (const auto& [cle, valeur] : attendues) EXPECT_EQ(b->valeurs[size_t(Place_Cle_Table(cle))], QString::fromLatin1(valeur));
}

// "[alpha]" whose last line lost its line end: "[beta]" stands at the end of that line, beta's
// lines after it. The joined header opens beta's own row (its values its own); alpha's row
// shows alpha's values, its last one read from the part of the line before "[". alpha clicked,
// its formula and a precaution typed, "Enregistrer" answered "Oui" to both questions (the name
// in the list, the value read unsure): opened again, alpha's row shows what was typed, beta's
// row its own values, and the look-up by beta's CAS number offers beta with beta's data.
TEST_F(FenetreSubstancesTest, UneFicheJointeGardeSaLigneEtLaPrecedenteSesValeurs) {
    struct Cas {
        const char* nom;
        QByteArray alpha, joint;
    };
    const Cas cas[] = {
        {"dernière valeur collée", "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301\r\n", "ICPE=1000"},
        {"blancs avant le crochet", "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301\r\n", "ICPE=1000 \t"},
        // A value that ends with brackets is a value, not a header: alpha keeps it.
        {"valeur finie par des crochets", "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDensit\xE9=R0K8[a]\r\nDanger=H301\r\n",
         "ICPE=1000"},
    };
    const QByteArray beta = "[beta]\r\nCAS=64-17-5\r\nFormChim=C2H6O\r\nDanger=H225\r\nICPE=2000\r\n";
    const QByteArray gamma = "[gamma]\r\nCAS=7732-18-5\r\n";
    const int cCAS = 1, cFormule = 6, cDensite = 9, cDanger = 15, cPrudence = 16, cICPE = 22;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool densite = c.alpha.contains("R0K8");
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("jointe.sbs"), c.alpha + c.joint + beta + gamma));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        GrilleTable* g = f->fgdCAS;
        auto verifierBeta = [&] {
            const int b = ligne(QStringLiteral("beta"));
            ASSERT_GE(b, 1);
            EXPECT_EQ(g->TextMatrix(b, cCAS), QStringLiteral("64-17-5"));
            EXPECT_EQ(g->TextMatrix(b, cFormule), QStringLiteral("C2H6O"));
            EXPECT_EQ(g->TextMatrix(b, cDanger), QStringLiteral("H225"));
            EXPECT_EQ(g->TextMatrix(b, cICPE), QStringLiteral("2000"));
            EXPECT_EQ(g->TextMatrix(b, cPrudence), QString());
        };
        verifierBeta();
        const int a = ligne(QStringLiteral("alpha"));
        ASSERT_GE(a, 1);
        EXPECT_EQ(g->TextMatrix(a, cFormule), QStringLiteral("CH2O"));
        EXPECT_EQ(g->TextMatrix(a, cDanger), QStringLiteral("H301"));
        EXPECT_EQ(g->TextMatrix(a, cICPE), QStringLiteral("1000"));
        EXPECT_EQ(g->TextMatrix(a, cDensite), densite ? QStringLiteral("R0K8[a]") : QString());
        EXPECT_EQ(g->Rows() - 1, 3);

        dialogues().messages.clear();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, a));
        ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("alpha"));
        EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH2O"));
        QTabBar* onglets = f->sstCAS->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        taperDans(f->txtData[0], QStringLiteral("CH4O"));
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
        taperDans(f->txtSGH[1], QStringLiteral("P210"));
        dialogues().reponses = {vbYes, vbYes};
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 2u);
        // The unsure value is the part before the joined header, and the question says whose
        // line it is.
        const QString question = dialogues().messages[1].texte;
        for (const QString& mots : {QStringLiteral("« ICPE »"), QStringLiteral("la fiche « beta » y commence")})
            EXPECT_TRUE(question.contains(mots)) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("« FormChim »"))) << question.toStdString();
        const QByteArray apres = lireOctets(table_);
        EXPECT_TRUE(apres.endsWith(c.joint + beta + gamma)) << apres.toStdString();

        frmCAS::unload();
        dialogues().messages.clear();
        f = ouvrir(QString());
        g = f->fgdCAS;
        const int a2 = ligne(QStringLiteral("alpha"));
        ASSERT_GE(a2, 1);
        EXPECT_EQ(g->TextMatrix(a2, cFormule), QStringLiteral("CH4O"));
        EXPECT_EQ(g->TextMatrix(a2, cPrudence), QStringLiteral("P210"));
        EXPECT_EQ(g->TextMatrix(a2, cCAS), QStringLiteral("50-00-0"));
        EXPECT_EQ(g->TextMatrix(a2, cDanger), QStringLiteral("H301"));
        EXPECT_EQ(g->TextMatrix(a2, cICPE), QStringLiteral("1000"));
        EXPECT_EQ(g->Rows() - 1, 3);
        verifierBeta();
        // alpha now reads sure: its values were written above the joined line.
        const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres));
        const auto fa = std::find_if(lu.enregistrements.begin(), lu.enregistrements.end(),
                                     [](const EnregistrementSubstance& e) { return e.nom == QStringLiteral("alpha"); });
        ASSERT_NE(fa, lu.enregistrements.end());
        EXPECT_EQ(fa->degats.douteuses(), 0u);

        // The look-up by beta's CAS number offers beta, with beta's data.
        qsizetype depuis = 0;
        const std::optional<SubstanceTrouvee> t = Substance_Par_Numero(decodeDataFile(apres), QStringLiteral("CAS"), QStringLiteral("64-17-5"), depuis);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->enregistrement.nom, QStringLiteral("beta"));
        EXPECT_EQ(t->sure().valeur(QStringLiteral("FormChim")), QStringLiteral("C2H6O"));
        EXPECT_EQ(t->sure().valeur(QStringLiteral("ICPE")), QStringLiteral("2000"));
        EXPECT_TRUE(t->enregistrement.degats.sain());
        frmCAS::unload();
    }
}

// alpha renamed "beta" in the window and saved, in a table that holds "[beta]": sound, the save
// asks first (the name is in the list) and "Non" writes nothing, "Oui" writes into beta's own
// record; joined to alpha's last line by a lost line end, the save is refused with a message
// naming that line (a write by that name would add a second "[beta]"). Never two records "beta".
TEST_F(FenetreSubstancesTest, EnregistrerSousUnNomPresentNeFaitPasDeuxFiches) {
    const QByteArray alpha = "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nICPE=1000";
    const QByteArray beta = "[beta]\r\nCAS=64-17-5\r\nFormChim=C2H6O\r\nICPE=2000\r\n";
    const struct {
        const char* nom;
        QByteArray table;
        std::vector<int> reponses;
        bool change;        // the file is written
        const char* message;   // words of the last message
    } cas[] = {
        {"en-tête sain, Non", alpha + "\r\n" + beta, {vbNo}, false, "Cette substance est déjà inscrite dans la liste."},
        {"en-tête sain, Oui", alpha + "\r\n" + beta, {vbYes}, true, "Cette substance est déjà inscrite dans la liste."},
        {"en-tête joint", alpha + beta, {}, false, "« ICPE=1000[beta] »"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("nom.sbs"), c.table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        GrilleTable* g = f->fgdCAS;
        dialogues().messages.clear();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("alpha"))));
        ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("alpha"));
        dialogues().messages.clear();
        taperDans(f->txtName[0], QStringLiteral("beta"));
        dialogues().reponses.assign(c.reponses.begin(), c.reponses.end());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        dialogues().reponses.clear();
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_TRUE(dialogues().messages.back().texte.contains(QString::fromUtf8(c.message))) << dialogues().messages.back().texte.toStdString();
        const QByteArray apres = lireOctets(table_);
        EXPECT_EQ(apres != c.table, c.change) << apres.toStdString();
        const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres));
        EXPECT_EQ(std::count_if(lu.enregistrements.begin(), lu.enregistrements.end(),
                                [](const EnregistrementSubstance& e) { return e.nom == QStringLiteral("beta"); }),
                  1);
        if (c.change) EXPECT_TRUE(apres.startsWith(alpha + "\r\n[beta]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\n")) << apres.toStdString();
        frmCAS::unload();
    }
}

// "[alpha]" whose last line lost its line end, "[beta]" standing on that line and beta's lines
// after it: deleting alpha removes alpha's own lines only; the joined line gives "[beta]" its
// own line back, and beta's lines keep their bytes (the file read again shows beta as a row).
// Also in a UTF-8 table, with blanks between the lost line end and "[", and with a value of
// alpha that ends with brackets (a case the damaged-table property shrank to).
TEST_F(FenetreSubstancesTest, SupprimerUneFicheRendSaLigneALaFicheQuiLuiEstJointe) {
    struct Cas {
        const char* nom;
        QByteArray avant, alpha, joint, beta, apres;
    };
    const Cas cas[] = {
        {"en tête de fichier", "", "[alpha]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\n", "ICPE=1000",
         "[beta]\r\nCAS=64-17-5\r\nFormChim=C2H6O\r\nDanger=H225\r\nICPE=2000\r\n", "[gamma]\r\nCAS=7732-18-5\r\n"},
        {"dernière fiche, blancs avant le crochet", "[zeta]\r\nTF=1\r\n", "[alpha]\r\nFormChim=X\r\n", "ICPE=1000 \t",
         "[beta]\r\nFormChim=Y\r\nICPE=3\r\n", ""},
        {"table UTF-8", "\xEF\xBB\xBF", "[alpha]\r\nFormChim=\xC3\xA9\r\n", "ICPE=1000",
         "[b\xC3\xA9ta]\r\nFormChim=\xC3\xA8\r\nICPE=4\r\n", "[gamma]\r\nTF=2\r\n"},
        // A value of alpha that ends with brackets, above the joined line, is alpha's value.
        {"valeur finie par des crochets", "", "[alpha]\r\nFormChim=X\r\nTeneur=5[a]\r\nTF=1\r\n", "ICPE=1000",
         "[beta]\r\nFormChim=Y\r\nTF=2\r\nICPE=3\r\n", "[gamma]\r\nTF=2\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("jointe.sbs"), c.avant + c.alpha + c.joint + c.beta + c.apres));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        dialogues().messages.clear();
        GrilleTable* g = f->fgdCAS;
        const QString beta = QString::fromUtf8(c.beta.mid(1, c.beta.indexOf(']') - 1));
        ASSERT_GE(ligne(beta), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("alpha"))));
        ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("alpha"));
        repondreSuppression(0);
        QTest::mouseClick(f->cmdKill, Qt::LeftButton);
        EXPECT_EQ(lireOctets(table_), c.avant + c.beta + c.apres);
        EXPECT_EQ(ligne(QStringLiteral("alpha")), -1);
        EXPECT_GE(ligne(beta), 1);
        frmCAS::unload();
    }
}

// A case the property above shrank to (the table changed between two openings): a row whose
// name holds "]" shown by a click, then "Teneur" and the UN number typed.
TEST_F(FenetreSubstancesTest, UnNomACrochetQuitteParLePremierOngletPrendSesParentheses) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("crochet.sbs"), "[a]b]\r\nTeneur==Sel\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    GrilleTable* g = f->fgdCAS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("a]b"))));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("a]b"));
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    taperDans(f->txtData[2], QStringLiteral("-x"));
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(0).center());
    // The first tab shown by a click: the name box has the focus; left for the UN number, its
    // brackets become parentheses, as in every box of the window that loses the focus.
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    taperDans(f->mebAjout[5], QStringLiteral("0000"));
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("a)b"));
    EXPECT_TRUE(f->Champ_Modifie(f->txtName[0]));
    EXPECT_TRUE(f->cmdOK->isEnabled());
}

// A case the long run shrank to: the row "a]b" shown, "Teneur" typed, "Enregistrer", another
// row deleted; where the window gives the focus back to the name box, its brackets become
// parentheses once "Teneur" is typed again.
TEST_F(FenetreSubstancesTest, UnNomACrochetQuitteApresUneSuppressionPrendSesParentheses) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("crochet.sbs"), "[ sel;1 ]\r\nCAS=67-56-1\r\n[a]b]\r\nTeneur==Sel\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    GrilleTable* g = f->fgdCAS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("a]b"))));
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    taperDans(f->txtData[2], QStringLiteral("-x"));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};   // "Cette substance est déjà inscrite ..."
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("sel;1"))));
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const bool nomAuFocus = QApplication::focusWidget() == f->txtName[0];
    const QString avant = f->txtName[0]->text();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    taperDans(f->txtData[2], QStringLiteral("=]"));
    // Whichever row the fields show, a name left by the focus holds no bracket.
    if (nomAuFocus) EXPECT_EQ(f->txtName[0]->text(), QString(avant).replace(u'[', u'(').replace(u']', u')'));
    else EXPECT_EQ(f->txtName[0]->text(), avant);
}

// A case the long run shrank to (records deleted, the table changed between two openings,
// then "Enregistrer"): the name box holding the focus and "a]b", "Enregistrer" disabled; a
// click on it does nothing: nothing said, the name kept with its bracket, the file as it was.
TEST_F(FenetreSubstancesTest, UnClicSurEnregistrerDesactiveLaisseLeNomACrochet) {
    const QByteArray table = "[a]b]\r\nTeneur=x\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("crochet.sbs"), table));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    GrilleTable* g = f->fgdCAS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, ligne(QStringLiteral("a]b"))));
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(0).center());
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    ASSERT_FALSE(f->cmdOK->isEnabled());
    dialogues().messages.clear();
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->txtName[0]->text(), QStringLiteral("a]b"));
    EXPECT_EQ(lireOctets(table_), table);
}

// A case the long run shrank to: a Windows-1252 table whose first header damage touched
// ("\x01\x02[benzène]"), a new substance named with U+FFFD saved: the table goes to UTF-8, the
// damaged header keeps its two bytes and its letters, now in UTF-8.
TEST_F(FenetreSubstancesTest, UneTableMiseEnUtf8GardeLEnteteAbime) {
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("cp1252.sbs"), "\x01\x02[benz\xe8ne]\r\nCAS=50-00-0\r\n[ x=y ]\r\nCAS=67-64-1\r\n"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogues().messages.clear();
    taperDans(f->txtName[0], QStringLiteral("x2="));
    QTest::sendKeyEvent(QTest::Click, f->txtName[0], Qt::Key_unknown, QString(QChar(0xFFFD)), Qt::NoModifier);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialogues().messages.empty());
    const QByteArray apres = lireOctets(table_);
    EXPECT_TRUE(apres.startsWith("\xEF\xBB\xBF\x01\x02[benz\xC3\xA8ne]\r\nCAS=50-00-0\r\n[ x=y ]\r\nCAS=67-64-1\r\n")) << apres.toStdString();
    EXPECT_TRUE(apres.contains("\r\nCAS=67-64-1\r\n[x2=\xEF\xBF\xBD]\r\n")) << apres.toStdString();
}

// A table whose copy stopped inside its last line, in a letter or not, UTF-8 or Windows-1252:
// the opening box tells that line once, in words that say what was done with it. Cut before
// its "=" (here inside the "é" of "Indice réfraction"), the line gives no value and its key
// is left empty; cut after it, the value is kept as read and told as possibly cut; a copy that
// stopped inside the byte-order mark holds one line before any record. Never "laissée vide"
// and "repris tel quel" for one line.
TEST_F(FenetreSubstancesTest, UneLigneCoupeeDansUneLettreEstDiteUneFoisSelonCeQuiEnEstFait) {
    const QByteArray debut = "[eau]\r\nCAS=7732-18-5\r\n[formol]\r\nCAS=50-00-0\r\nPouvoir rotatoire=12\r\n";
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString entete = QStringLiteral(
        "Le fichier DataSubs.sbs est endommagé (octets qui ne sont pas du texte, fichier coupé ou fin de ligne perdue) ; le fichier lui-même n'a pas "
        "été modifié :\r\n");
    const QString cleVidee = entete + QStringLiteral(
        "ligne 6 : substance « formol » : le fichier s'arrête au milieu de cette ligne, avant son « = » (il semble coupé) : la "
        "valeur de « Indice réfraction » est laissée vide");
    const QString valeurLue = entete + QStringLiteral(
        "ligne 6 : substance « formol » : le fichier s'arrête au milieu de la valeur de « Indice réfraction » (il semble coupé) ; "
        "ce qui a été lu est repris tel quel, vérifiez-le");
    const struct {
        const char* titre;
        QByteArray octets;
        QString message;
        QString indice;   // formol's refractive index in the grid
    } cas[] = {
        {"UTF-8, dans une lettre de la clé", bom + debut + "Indice r\xC3", cleVidee, QString()},
        {"UTF-8, dans une lettre de la valeur", bom + debut + "Indice r\xC3\xA9" "fraction=1,33\xC2", valeurLue, QStringLiteral("1,33")},
        {"Windows-1252, dans la clé", debut + "Indice r\xE9", cleVidee, QString()},
        {"Windows-1252, dans la valeur", debut + "Indice r\xE9" "fraction=1,3", valeurLue, QStringLiteral("1,3")},
        {"dans la marque d'ordre des octets", "\xEF\xBB",
         entete + QStringLiteral("ligne 1 : ligne avant la première section ; le fichier s'arrête au milieu de cette ligne (il semble coupé)"),
         QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        frmCAS::unload();
        dialogues().messages.clear();
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("coupee.sbs"), c.octets));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé"));
        EXPECT_EQ(dialogues().messages[0].texte, c.message) << dialogues().messages[0].texte.toStdString();
        if (const int r = ligne(QStringLiteral("formol")); r > 0) {
            EXPECT_EQ(f->fgdCAS->TextMatrix(r, 1 + Place_Cle_Table(u"Indice réfraction")), c.indice);
            EXPECT_EQ(f->fgdCAS->TextMatrix(r, 1 + Place_Cle_Table(u"Pouvoir rotatoire")), QStringLiteral("12"));
        }
        EXPECT_EQ(lireOctets(table_), c.octets);
    }
}

// A deletion in a damaged table that reads the grid again (a name standing twice) tells the
// damage again, but never that the file was not changed: the deletion just changed it. Its
// damaged lines were kept as they were, and that is what is said.
TEST_F(FenetreSubstancesTest, ApresUneSuppressionLaTableAbimeeNeSeDitPasInchangee) {
    const QByteArray table = "[eau]\r\nCAS=64-17-5\r\n[eau]\r\nCAS=7732-18-5\r\n[sel]\r\nCAS=7647-14-5\r\nDan\x01ger=H2\r\n";
    frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("abimee.sbs"), table));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The opening: the file as read, nothing written.
    bool inchangeeDit = false;
    for (const auto& m : dialogues().messages) inchangeeDit = inchangeeDit || m.texte.contains(QStringLiteral("n'a pas été modifié"));
    EXPECT_TRUE(inchangeeDit);
    dialogues().messages.clear();
    QTest::mouseClick(f->optSearch[2], Qt::LeftButton);
    taperDans(f->txtSub, QStringLiteral("eau"));
    ASSERT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("eau"));
    repondreSuppression(0);
    QTest::mouseClick(f->cmdKill, Qt::LeftButton);
    EXPECT_NE(lireOctets(table_), table);
    EXPECT_TRUE(lireOctets(table_).endsWith("[sel]\r\nCAS=7647-14-5\r\nDan\x01ger=H2\r\n"));
    int degats = 0;
    for (const auto& m : dialogues().messages) {
        EXPECT_FALSE(m.texte.contains(QStringLiteral("n'a pas été modifié"))) << m.texte.toStdString();
        if (m.texte.contains(QStringLiteral("est endommagé"))) {
            ++degats;
            EXPECT_TRUE(m.texte.contains(QStringLiteral("ses lignes endommagées ont été gardées telles quelles"))) << m.texte.toStdString();
        }
    }
    EXPECT_EQ(degats, 1);
}

// A Windows-1252 table holding bytes the code page gives no character (0x81, 0x8D, 0x8F, 0x90,
// 0x9D): the window tells them at its opening as bytes that are no text, shows none of them,
// and a save that puts the table into UTF-8 (a name Windows-1252 cannot hold) keeps each as
// that one byte, while the letters of the same lines go to UTF-8 ("ÿ" and "þ" are letters).
TEST_F(FenetreSubstancesTest, UnOctetSansCaractereResteUnOctetQuandLaTablePasseEnUtf8) {
    for (const char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        SCOPED_TRACE(int(static_cast<unsigned char>(b)));
        const QByteArray o(1, b);
        const QByteArray table = "[eau]\r\nCAS=7732-18-5\r\nFormChim=H2O" + o + "X\r\nTeneur=1\r\n[m\xe9thanol]\r\nCAS=67-56-1\r\nFormChim=CH4O" + o +
                                 QByteArray("\x00\x1b\xff\xfe", 4) + "\r\n";
        frmCAS* f = ouvrir(ecrireFichier(QStringLiteral("cp1252.sbs"), table));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("octets qui ne sont pas du texte")))
            << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(f->fgdCAS->TextMatrix(ligne(QStringLiteral("eau")), 6), QString());
        EXPECT_EQ(f->fgdCAS->TextMatrix(ligne(QStringLiteral("eau")), 8), QStringLiteral("1"));
        dialogues().messages.clear();
        QTest::mouseClick(f->cmdRAZ, Qt::LeftButton);
        taperDans(f->txtName[0], QStringLiteral("mega"));
        QTest::keyClick(f->txtName[0], Qt::Key_Home);
        QTest::sendKeyEvent(QTest::Click, f->txtName[0], Qt::Key_unknown, QString(QChar(0x3A9)), Qt::NoModifier);
        ASSERT_EQ(f->txtName[0]->text(), QStringLiteral("Ωmega"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty());
        const QByteArray apres = lireOctets(table_);
        EXPECT_TRUE(apres.startsWith("\xEF\xBB\xBF[eau]\r\nCAS=7732-18-5\r\nFormChim=H2O" + o + "X\r\nTeneur=1\r\n[m\xC3\xA9thanol]\r\n"
                                     "CAS=67-56-1\r\nFormChim=CH4O" + o + QByteArray("\x00\x1b\xC3\xBF\xC3\xBE", 6) + "\r\n[\xCE\xA9mega]\r\n"))
            << apres.toHex(' ').toStdString();
        frmCAS::unload();
    }
}

// The window's save counts the records of a name as the table's reading gives them: a header
// holding a byte that is no text (0x9D, which Windows-1252 gives no character, as 0x01) is a
// damaged header, no record. Beside the sound "[eau]" the save is refused for that line,
// named, not as a name standing twice; nothing is written.
TEST_F(FenetreSubstancesTest, UnEnTeteAbimeNeCompteParmiLesFichesDuNom) {
    for (const QByteArray& entete : {QByteArray("[eau]\x9d"), QByteArray("[eau]\x01")}) {
        SCOPED_TRACE(entete.toStdString());
        const QByteArray octets = entete + "\r\nCAS=1-1-1\r\n[eau]\r\nCAS=7732-18-5\r\n";
        const QString source = ecrireFichier(QStringLiteral("source.sbs"), octets);
        dialogues().reponseParDefaut = vbOK;
        frmCAS* f = ouvrir(source);
        dialogues().messages.clear();
        QApplication::setActiveWindow(f);
        f->txtName[0]->setFocus();
        f->txtName[0]->clear();
        QTest::keyClicks(f->txtName[0], QStringLiteral("eau"));
        f->txtData[0]->setFocus();
        QTest::keyClicks(f->txtData[0], QStringLiteral("H2O"));
        dialogues().reponseParDefaut = vbNo;
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        const auto textes = dialogues().textes();
        ASSERT_FALSE(textes.empty());
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("La substance « eau » n'a pas été enregistrée : la ligne « [eau]")))
            << textes[0].toStdString();
        EXPECT_EQ(lireOctets(table_), octets);
        frmCAS::unload();
    }
}

// A number typed after a click in the window's CAS and UN boxes goes into the box, wherever the
// click landed: left of the mask, on a free place, right of it (past the mask's last place, where
// every digit was refused), in an empty box and one partly filled.
TEST_F(FenetreSubstancesTest, UnNumeroTapeApresUnClicVaDansLaBoite) {
    frmCAS* f = ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    numero_clique::Jouer_CAS_Et_ONU([&](int i) { return f->mebAjout[size_t(i)]; });
}

// ---- records only looked at
// The window judges a change by what the user typed. Records as an import leaves them, whose
// stored molar mass is not the one the window computes from the formula (a mass written at
// another rounding, a mass without a formula, a hydrate weighed by the earlier rule), are only
// looked at: "Enregistrer" stays disabled, the closing asks nothing and writes nothing, "Copier"
// after a search copies the row the search highlighted, and a save the user asks for keeps the
// stored mass that has no formula.

namespace {

// A record as the import writes a new one: the numbers when the sheet gives them, every other
// key, a blank cell as " ".
QByteArray ficheImportee(const QByteArray& nom, const QByteArray& formule, const QByteArray& masse) {
    const auto ou = [](const QByteArray& v) { return v.isEmpty() ? QByteArray(" ") : v; };
    return "[" + nom + "]\r\nCAS=64-17-5\r\nONU=1170\r\nRTECS= \r\nFormChim=" + ou(formule) + "\r\nMasseMol=" + ou(masse) +
           "\r\nTeneur= \r\nTF= \r\nPE= \r\nDanger= \r\nPrudence= \r\nPicto= \r\nClasseSGH= \r\nVME= \r\nVLE= \r\n";
}

// The records whose stored mass is not the computed one, with the mass the window shows.
struct CasMasse {
    const char* quoi;
    QByteArray nom, formule, masse;
    QString montree;
};

const std::vector<CasMasse>& casMasses() {
    static const std::vector<CasMasse> c = {
        {"a mass imported at another rounding", "Ethanol", "C2H6O", "46.069", QStringLiteral("46,07")},
        {"a mass without a formula", "Kerosene", "", "170", QStringLiteral("170")},
        {"a hydrate weighed by the earlier rule", "Sulfate de cuivre", "CuSO4.5H2O", "159,61", QStringLiteral("249,69")},
    };
    return c;
}

// The table: those records, and one whose stored mass is the formula's.
QByteArray tableMasses() {
    QByteArray t;
    for (const CasMasse& c : casMasses()) t += ficheImportee(c.nom, c.formule, c.masse);
    return t + ficheImportee("Acetone", "C3H6O", "58,08");
}

// The substance window of that table, modal over the main window as its menu shows it, active.
frmCAS* montrerFenetre(frmCAS* f) {
    // (The modality of a window takes effect when it is shown.)
    f->hide();
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    // (What the main window's start left queued runs first: it activates the main window.)
    QCoreApplication::processEvents();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

// A click on the row of that name, as the user clicks it.
void cliquerNom(const QString& nom) {
    GrilleTable* g = frmCAS::instance()->fgdCAS;
    int r = -1;
    for (int l = 1; l < g->Rows(); ++l)
        if (g->TextMatrix(l, 0) == nom) r = l;
    ASSERT_GE(r, 1) << nom.toStdString();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pointDeLigne(g, r));
}

// A name typed into the search box over what it held.
void chercher(const QString& texte) {
    QLineEdit* s = frmCAS::instance()->txtSub;
    QTest::mouseClick(s, Qt::LeftButton);
    QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s, texte);
}

// "Teneur" typed, its tab shown by a click.
void taperTeneur(const QString& texte) {
    frmCAS* f = frmCAS::instance();
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    QTest::mouseClick(f->txtData[2], Qt::LeftButton);
    QTest::keyClick(f->txtData[2], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->txtData[2], texte);
}

}  // namespace


// Looked at, nothing typed: "Enregistrer" stays disabled and no field is marked; the closing
// asks nothing, and two "Oui" ready for its question and the save's find none: the table keeps
// its bytes.
TEST_F(FenetreSubstancesTest, UneFicheRegardeeNeDemandeRienEtNEcritRien) {
    const QByteArray octets = tableMasses();
    for (const CasMasse& c : casMasses()) {
        SCOPED_TRACE(c.quoi);
        frmCAS* f = montrerFenetre(ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), octets)));
        dialogues().messages.clear();
        cliquerNom(QString::fromLatin1(c.nom));
        ASSERT_EQ(f->txtName[0]->text(), QString::fromLatin1(c.nom));
        EXPECT_EQ(f->txtData[1]->text(), c.montree);
        EXPECT_FALSE(f->cmdOK->isEnabled());
        EXPECT_FALSE(f->Champ_Modifie(f->txtData[1]));
        dialogues().reponses = {vbYes, vbYes};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{});
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(lireOctets(table_), octets);
        dialogues().reponses.clear();
        frmCAS::unload();
    }
}

// A record looked at, then a search for another: "Copier" puts the highlighted row on the
// label, not the record clicked before.
TEST_F(FenetreSubstancesTest, CopierApresUneRechercheCopieLaLigneSurlignee) {
    const QByteArray octets = tableMasses();
    // Also in a window just opened, no row clicked yet (the copy did nothing).
    std::vector<CasMasse> cas = casMasses();
    cas.push_back({"no row clicked before", {}, {}, {}, {}});
    for (const CasMasse& c : cas) {
        SCOPED_TRACE(c.quoi);
        proprieteFiche::Principale principale;
        frmKordavin* k = principale.demarrer(QString());
        frmCAS* f = montrerFenetre(ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), octets)));
        dialogues().messages.clear();
        if (!c.nom.isEmpty()) cliquerNom(QString::fromLatin1(c.nom));
        chercher(QStringLiteral("Acet"));
        ASSERT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("Acetone"));
        QTest::mouseClick(f->cmdCopy, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(k->txtName[0]->toPlainText(), QStringLiteral("Acetone"));
        EXPECT_EQ(k->txtData[0]->text(), QStringLiteral("C3H6O"));
        EXPECT_EQ(k->txtData[1]->text(), QStringLiteral("58,08"));
        EXPECT_EQ(lireOctets(table_), octets);
        frmCAS::unload();
    }
}

// The window opened for the label's product: its row highlighted at once, "Copier" copies it
// (it did nothing while no record had been shown in the fields).
TEST_F(FenetreSubstancesTest, CopierALOuvertureCopieLaLigneDuProduit) {
    const QByteArray octets = tableMasses();
    proprieteFiche::Principale principale;
    frmKordavin* k = principale.demarrer(QStringLiteral("Acetone"));
    frmCAS* f = montrerFenetre(ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), octets)));
    ASSERT_EQ(f->fgdCAS->TextMatrix(f->fgdCAS->Row(), 0), QStringLiteral("Acetone"));
    ASSERT_TRUE(f->txtName[0]->text().isEmpty());
    dialogues().reponseParDefaut = vbNo;
    QTest::mouseClick(f->cmdCopy, Qt::LeftButton);
    dialogues().reponseParDefaut = 0;
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(k->txtName[0]->toPlainText(), QStringLiteral("Acetone"));
    EXPECT_EQ(k->txtData[0]->text(), QStringLiteral("C3H6O"));
    EXPECT_EQ(lireOctets(table_), octets);
    frmCAS::unload();
}

// A unit list chosen by the user is a change as a field typed into is: after a record only
// looked at, the closing then asks ("Annuler" keeps the window).
TEST_F(FenetreSubstancesTest, UneUniteChoisieEstUnChangement) {
    const QByteArray octets = tableMasses();
    frmCAS* f = montrerFenetre(ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), octets)));
    cliquerNom(QStringLiteral("Ethanol"));
    QTabBar* barre = f->sstCAS->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(4).center());
    f->cboVME[0]->setFocus();
    QTest::keyClick(f->cboVME[0], Qt::Key_Down);
    ASSERT_EQ(f->cboVME[0]->currentIndex(), 1);
    EXPECT_TRUE(f->cmdOK->isEnabled());
    dialogues().messages.clear();
    dialogues().reponses = {vbCancel};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance Ethanol n'a pas été enregistrée.\r\n"
                                                            "Voulez-vous l'enregistrer avant de fermer ?"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(lireOctets(table_), octets);
}

// A save the user asks for ("Teneur" typed, "Enregistrer", "Oui" to the record being there
// already) writes what was typed and keeps the stored mass that has no formula; the window's
// closing with "Teneur" typed asks, and its "Oui" does the same.
TEST_F(FenetreSubstancesTest, UneSauvegardeDemandeeGardeLaMasseSansFormule) {
    for (const bool parLaFermeture : {false, true}) {
        SCOPED_TRACE(parLaFermeture ? "closing, Oui" : "Enregistrer");
        frmCAS* f = montrerFenetre(ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), tableMasses())));
        dialogues().messages.clear();
        cliquerNom(QStringLiteral("Kerosene"));
        taperTeneur(QStringLiteral("99"));
        EXPECT_TRUE(f->cmdOK->isEnabled());
        dialogues().reponses = {vbYes, vbYes};
        if (parLaFermeture) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(dialogues().messages.size(), parLaFermeture ? 2u : 1u);
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Kerosene"), QStringLiteral("Teneur")), QStringLiteral("99"));
        EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Kerosene"), QStringLiteral("MasseMol")), QStringLiteral("170"));
        dialogues().reponses.clear();
        frmCAS::unload();
    }
}

// ---- the property: records as an import leaves them, looked at, searched, copied, closed

namespace {
namespace regard {

// A record of the drawn table: its name, formula and stored mass as the import wrote them, and
// the mass the window shows for it (the formula's, with two decimals and a decimal comma; the
// stored one where the formula gives none), written here from the rule.
struct Fiche {
    QString nom;
    QByteArray cas, formule, masse;
    QString montree;
};

struct Masse {
    const char* formule;
    const char* masse;
    const char* montree;
};
// Formulas with masses stored as the window computes them and otherwise: at another rounding,
// written with a point, a hydrate weighed by the earlier rule, a mass without a formula.
const Masse kMasses[] = {
    {"C2H6O", "46,07", "46,07"},      {"C2H6O", "46.069", "46,07"},         {"C2H6O", "46,1", "46,07"},
    {"H2O", "18", "18,02"},           {"H2O", "18,02", "18,02"},            {"CuSO4.5H2O", "159,61", "249,69"},
    {"CuSO4,5H2O", "249,69", "249,69"}, {"CuSO4.5H2O", "249.685", "249,69"}, {"", "170", "170"},
    {"", "", ""},                     {"C3H6O", "58,08", "58,08"},          {"C3H6O", "", "58,08"},
};

// Names of which none begins another: a search for one highlights its own row.
const char* const kNoms[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

struct Sut {
    std::vector<Fiche> fiches;
    QByteArray octets;   // the table as written: no action here may change a byte of it
    QString table;
    frmCAS* f = nullptr;
    frmKordavin* k = nullptr;
    // The model: the record the fields were filled from (-1: none), the record whose row is
    // highlighted, whether the user typed into a field since, the label's product name.
    int montree = -1;
    int surlignee = -1;
    bool tape = false;
    bool cherchee = true;    // a row chosen: from the opening, or by a search
    QString etiquette;
};

int fiche(const Sut& s, const QString& nom) {
    for (size_t i = 0; i < s.fiches.size(); ++i)
        if (s.fiches[i].nom == nom) return int(i);
    return -1;
}

// The window opened again: the label's product name is its search text, which highlights the
// row of that name, or the first row in name order when the label has none; the fields empty.
void ouvrir(Sut& s) {
    frmCAS::unload();
    s.f = montrerFenetre(frmCAS::instance());
    RC_ASSERT(QApplication::activeWindow() == s.f);
    s.montree = -1;
    s.tape = false;
    s.cherchee = true;   // a row is highlighted from the opening
    if (s.etiquette.isEmpty()) {
        s.surlignee = 0;
        for (size_t i = 1; i < s.fiches.size(); ++i)
            if (s.fiches[i].nom < s.fiches[size_t(s.surlignee)].nom) s.surlignee = int(i);
    } else {
        s.surlignee = fiche(s, s.etiquette);
    }
}

void verifier(const Sut& s) {
    QFile f(s.table);
    RC_ASSERT(f.open(QIODevice::ReadOnly));
    RC_ASSERT(f.readAll() == s.octets);
    RC_ASSERT(s.k->txtName[0]->toPlainText().toStdString() == s.etiquette.toStdString());
    if (!s.f->isVisible()) return;
    const GrilleTable* g = s.f->fgdCAS;
    RC_ASSERT(g->TextMatrix(g->Row(), 0).toStdString() == s.fiches[size_t(s.surlignee)].nom.toStdString());
    const QString nom = s.montree < 0 ? QString() : s.fiches[size_t(s.montree)].nom;
    RC_ASSERT(s.f->txtName[0]->text().toStdString() == nom.toStdString());
    if (s.montree >= 0) RC_ASSERT(s.f->txtData[1]->text().toStdString() == s.fiches[size_t(s.montree)].montree.toStdString());
    RC_ASSERT(s.f->cmdOK->isEnabled() == s.tape);
}

struct Base : rc::state::Command<int, Sut> {
    void apply(int&) const override {}
};

// A click on a record's row: the fields show it, nothing typed.
struct Regarder : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 8);
    void run(const int&, Sut& s) const override {
        const size_t n = i % s.fiches.size();
        cliquerNom(s.fiches[n].nom);
        s.montree = s.surlignee = int(n);
        s.tape = false;
        RC_TAG(s.fiches[n].masse.trimmed() == s.fiches[n].montree.toLatin1() ? "regardée : masse calculée" : "regardée : autre masse");
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Regarder(" << i << ")"; }
};

// A record's name typed into the search box: its row highlighted, the fields as they were.
struct Chercher : Base {
    size_t i = *rc::gen::inRange<size_t>(0, 8);
    void run(const int&, Sut& s) const override {
        const size_t n = i % s.fiches.size();
        chercher(s.fiches[n].nom);
        s.surlignee = int(n);
        s.cherchee = true;
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Chercher(" << i << ")"; }
};

// "Teneur" typed into the record shown.
struct Taper : Base {
    void run(const int&, Sut& s) const override {
        if (s.montree < 0) return;
        taperTeneur(QStringLiteral("95"));
        s.tape = true;
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Taper"; }
};

// "Copier": the highlighted row when nothing was typed since a record was shown (a row is
// highlighted from the opening, the label's product's or the first), the fields as they stand
// when something was. The label's own
// question on its changes is answered "Non". The window closes, and is opened again.
struct Copier : Base {
    void run(const int&, Sut& s) const override {
        Scripts().messages.clear();
        Scripts().reponseParDefaut = vbNo;
        QTest::mouseClick(s.f->cmdCopy, Qt::LeftButton);
        Scripts().reponseParDefaut = 0;
        for (const auto& m : Scripts().messages) RC_ASSERT(!m.texte.contains(QStringLiteral("n'a pas été enregistrée")));
        if (s.montree < 0 && !s.cherchee) {
            RC_ASSERT(s.f->isVisible());
            verifier(s);
            return;
        }
        const int copiee = s.tape ? s.montree : s.surlignee;
        RC_TAG(copiee == s.montree ? "copie : la fiche montrée" : "copie : la ligne surlignée");
        s.etiquette = s.fiches[size_t(copiee)].nom;
        RC_ASSERT(!s.f->isVisible());
        RC_ASSERT(s.k->txtData[1]->text().toStdString() == s.fiches[size_t(copiee)].montree.toStdString());
        ouvrir(s);
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Copier"; }
};

// Escape: a question only when the user typed into a field since the fields were filled
// (answered "Non"); the window closes, and is opened again.
struct Fermer : Base {
    void run(const int&, Sut& s) const override {
        Scripts().messages.clear();
        Scripts().reponses = {vbNo};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Scripts().reponses.clear();
        RC_ASSERT(Scripts().messages.size() == (s.tape ? 1u : 0u));
        RC_TAG(s.tape ? "fermée : question" : "fermée sans question");
        RC_ASSERT(!s.f->isVisible());
        ouvrir(s);
        verifier(s);
    }
    void show(std::ostream& os) const override { os << "Fermer"; }
};

}  // namespace regard
}  // namespace

// Whatever the user looks at, searches, copies and closes, nothing typed is nothing changed:
// "Enregistrer" disabled, no question at the closing, the table's bytes kept, and "Copier"
// puts the highlighted row on the label (the fields as typed once the user typed).
PROPRIETE_F(ProprieteFicheRegardee, FenetreSubstancesTest, UnRegardNeChangeRienEtCopierPrendLaLigneSurlignee, 15, 300) {
    using namespace regard;
    Sut s;
    s.table = table_;
    std::vector<QString> noms;
    for (const char* n : kNoms) noms.push_back(QString::fromLatin1(n));
    const int n = *rc::gen::inRange(2, 5);
    for (int i = 0; i < n; ++i) {
        const size_t k = *rc::gen::inRange<size_t>(0, noms.size());
        const Masse& m = *rc::gen::elementOf(std::vector<Masse>(std::begin(kMasses), std::end(kMasses)));
        const QByteArray cas = *rc::gen::element(QByteArray(), QByteArray("64-17-5"), QByteArray("7732-18-5"));
        s.fiches.push_back({noms[k], cas, m.formule, m.masse, QString::fromLatin1(m.montree)});
        noms.erase(noms.begin() + std::ptrdiff_t(k));
    }
    // As the import writes new records: the numbers when given, every other key, blank " ".
    for (const Fiche& e : s.fiches) {
        const auto ou = [](const QByteArray& v) { return v.isEmpty() ? QByteArray(" ") : v; };
        s.octets += "[" + e.nom.toLatin1() + "]\r\n" + (e.cas.isEmpty() ? QByteArray() : "CAS=" + e.cas + "\r\n") +
                    "ONU= \r\nRTECS= \r\nFormChim=" + ou(e.formule) + "\r\nMasseMol=" + ou(e.masse) +
                    "\r\nTeneur= \r\nTF= \r\nDanger= \r\nPicto= \r\nClasseSGH= \r\n";
    }
    s.f = ouvrir(ecrireFichier(QStringLiteral("masses.sbs"), s.octets));
    proprieteFiche::Principale principale;
    s.k = principale.demarrer(QString());
    regard::ouvrir(s);
    regard::verifier(s);
    int initial = 0;
    rc::state::check(initial, s,
                     rc::state::gen::execOneOfWithArgs<regard::Regarder, regard::Regarder, regard::Chercher, regard::Chercher,
                                                       regard::Taper, regard::Copier, regard::Copier, regard::Fermer>());
    frmCAS::unload();
}
