// Text that does not fit the label is never cut without a word: from a fresh start the label
// grows with its text; with "Redimensionnement automatique" unticked the floating window
// says the text overflows, and printing or saving the label's pictures asks first.
#include "Parcours.h"

#include "document/Etat.h"
#include "label_render/Composer_Phrases.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmEtiquette.h"
#include "printing/frmPrint.h"
#include "platform/MaskedEdit.h"
#include "platform/dossiers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>

namespace {

class DepassementTest : public Parcours {
protected:
    void classer(std::initializer_list<const char*> classes) {
        for (const char* c : classes) cliquerClasse(QString::fromLatin1(c), true);
    }
    // Runs the Print command; the print dialog, when it opens, is closed at once. Returns how
    // many times it opened.
    int dialoguesImpressionOuverts() {
        int ouverts = 0;
        const ExecuteurModal ancien = InstallerExecuteurModal([&](QDialog& d) {
            if (qobject_cast<frmPrint*>(&d)) ++ouverts;
            return int(QDialog::Rejected);
        });
        f->Mnu_Print_Click();
        InstallerExecuteurModal(ancien);
        return ouverts;
    }
    int questions(const QString& debut = kMessageDepassement) {
        int n = 0;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.texte.startsWith(debut)) {
                ++n;
                EXPECT_EQ(m.boutons(), vbYesNo);
                EXPECT_EQ(m.style & vbDefaultButton2, vbDefaultButton2) << "No by default";
            }
        return n;
    }
};

}  // namespace

TEST_F(DepassementTest, FromAFreshStartPropanolGrowsWithItsTextAndPrintsEveryStatement) {
    lancer();
    EXPECT_TRUE(f->chkRedim->isChecked()) << "as New leaves it";
    f->txtName[0]->setPlainText(QStringLiteral("Propan-2-ol"));
    classer({"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."});
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_GE(Hauteur_Etiquette, 105);
    EXPECT_FALSE(frmEtiquette::instance()->Depassement_Signale());
    EXPECT_FALSE(Etiquette_Depasse());
    dialogues().messages.clear();
    EXPECT_EQ(dialoguesImpressionOuverts(), 1) << "the print dialog opens without a question";
    EXPECT_EQ(questions(), 0);

    const QString texte = imprimer(chemin(QStringLiteral("propanol.pdf")));
    ASSERT_FALSE(texte.isEmpty());
    // Every ticked precautionary statement is there, down to the last one's text (the words
    // of the pictogram captions may come between others in the order pdftotext reads).
    int vus = 0;
    QString dernier;
    for (int L : {3, 4, 5, 6})
        for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k) {
            if (!f->lstS[size_t(L)]->Selected(k)) continue;
            const QString item = f->lstS[size_t(L)]->List(k);
            EXPECT_TRUE(texte.contains(item.section(u' ', 0, 0))) << item.toStdString();
            dernier = Sans_Indications(item.section(u' ', 1));
            ++vus;
        }
    EXPECT_TRUE(texte.endsWith(compacter(dernier))) << dernier.toStdString() << "\n" << texte.toStdString();
    EXPECT_GE(vus, 12);
}

TEST_F(DepassementTest, BenzeneInTwoLanguagesOnTheSmallestLabelIsMarkedAndAskedAbout) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Benzène"));
    f->optCapacite[0]->click();
    f->chkRedim->setChecked(false);
    f->cboLangue[0]->setCurrentIndex(f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith));
    classer({"Flam. Liq. 2", "Asp. Tox. 1", "Skin Irrit. 2", "Eye Irrit. 2", "Muta. 1B", "Carc. 1A", "STOT RE 1"});
    EXPECT_EQ(Largeur_Etiquette, 52);
    EXPECT_EQ(Hauteur_Etiquette, 74);
    frmEtiquette* fenetre = frmEtiquette::instance();
    EXPECT_TRUE(fenetre->Depassement_Signale());
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Etiquette - texte coupé"));
    EXPECT_EQ(fenetre->findChild<QLabel*>(QStringLiteral("lblDepasse"))->text(), kMessageDepassement);
    EXPECT_TRUE(Etiquette_Depasse());

    // Printing asks; No prints nothing.
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_EQ(dialoguesImpressionOuverts(), 0) << "No: the print dialog does not open";
    EXPECT_EQ(questions(), 1);

    // The pictures on the desktop: No writes none, Yes writes them.
    const QString bureau = GetSpecialFolder(CSIDL_DESKTOP);
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_SaveImage_Click();
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(QDir(bureau).entryList({QStringLiteral("Benz*")}, QDir::Files).isEmpty());
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    f->Mnu_SaveImage_Click();
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(QDir(bureau).entryList({QStringLiteral("Benz*")}, QDir::Files).size(), 2);

    // Ticked again, the label grows and the warning goes.
    f->chkRedim->setChecked(true);
    EXPECT_FALSE(fenetre->Depassement_Signale());
    EXPECT_FALSE(Etiquette_Depasse());
    EXPECT_GT(Hauteur_Etiquette, 74);
}

// A name so long that fitting it on its line would take its font below a legible height is
// text that does not fit: the label is marked, and printing and the pictures ask first. As
// nothing passes the label's edge, the word says what is wrong, naming the text shrunk, and
// the caption, which a narrow window cuts, says it in two words. A name shrunk but still
// legible, or a small font the user chose, marks nothing.
TEST_F(DepassementTest, ANameShrunkBelowALegibleHeightCountsAsOverflowing) {
    lancer();
    EXPECT_TRUE(f->chkRedim->isChecked());
    frmEtiquette* fenetre = frmEtiquette::instance();
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétylsalicylique"));
    EXPECT_FALSE(fenetre->Depassement_Signale());
    EXPECT_FALSE(Etiquette_Depasse());

    QString nom;
    while (nom.size() < 2000) nom += QStringLiteral("Chlorure de méthylène ");
    f->txtName[0]->setPlainText(nom.left(2000));
    EXPECT_TRUE(fenetre->Depassement_Signale()) << "the label grows in height, but the line stays illegible";
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Etiquette - texte trop petit"));
    // The band names the text by its first words.
    const QString mot = fenetre->findChild<QLabel*>(QStringLiteral("lblDepasse"))->text();
    EXPECT_TRUE(mot.startsWith(QStringLiteral("Un texte a été réduit sous une taille lisible pour tenir sur l'étiquette (« Chlorure de "
                                              "méthylène Chlorure de")))
        << mot.toStdString();
    EXPECT_TRUE(mot.endsWith(QStringLiteral("… ») : agrandissez l'étiquette ou raccourcissez ce texte."))) << mot.toStdString();
    EXPECT_TRUE(Etiquette_Depasse());
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_EQ(dialoguesImpressionOuverts(), 0);
    EXPECT_EQ(questions(mot), 1);
    EXPECT_EQ(questions(), 0) << "nothing passes the label's edge";
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_SaveImage_Click();
    EXPECT_EQ(questions(mot), 1);
    EXPECT_TRUE(QDir(GetSpecialFolder(CSIDL_DESKTOP)).entryList(QDir::Files).isEmpty());

    // The user's own small font for the name (4 points), on a name that fits at that size.
    Police_Taille[1] = QStringLiteral("4");
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétylsalicylique"));
    EXPECT_FALSE(fenetre->Depassement_Signale());
    EXPECT_FALSE(Etiquette_Depasse());
}

// Every pictogram is at least a fifteenth of the label's surface, so on a wide label the
// pictogram column grows with the height the automatic resizing gives: the height climbs until
// the column fits, with no overflow mark.
TEST_F(DepassementTest, AWideLabelGrowsUntilItsPictogramColumnFits) {
    lancer();
    dialogues().reponseParDefaut = vbYes;  // every pictogram offered is kept
    f->optCapacite[3]->click();
    f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
    classer({"Expl. 1.1", "Flam. Liq. 2", "Pyr. Liq. 1", "STOT SE 1", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)",
             "Acute Tox. 3 (Inhalation)"});
    ASSERT_TRUE(f->chkRedim->isChecked());
    for (int largeur : {148, 200, 250, 311, 400}) {
        SCOPED_TRACE(largeur);
        f->txtLargeur[3]->setText(QString::number(largeur));
        f->txtHauteur[3]->setText(QStringLiteral("281"));
        f->cmdValidDim->click();
        EXPECT_EQ(Largeur_Etiquette, largeur);
        EXPECT_FALSE(frmEtiquette::instance()->Depassement_Signale()) << largeur << " x " << Hauteur_Etiquette << " mm";
    }
}

// With its first place empty, the top row of pictograms stands against the right edge: on a
// narrow label (the free format's 34 mm) it ran off the left edge and over the left column
// (the skull hidden). With automatic resizing the label widens until the row fits; with a
// width the user keeps, the label is marked as overflowing and printing asks first.
TEST_F(DepassementTest, ARowOfPictogramsAgainstTheRightEdgeWidensTheLabelOrMarksIt) {
    lancer();
    dialogues().reponseParDefaut = vbYes;  // every pictogram offered is kept
    f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
    f->optCapacite[4]->click();
    ASSERT_EQ(Largeur_Etiquette, 34);
    classer({"Flam. Liq. 2", "STOT SE 1", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)",
             "Expl. 1.1", "Pyr. Liq. 1", "Skin Corr. 1A"});
    // Five pictograms: the first place of the row empty, two against the right edge.
    ASSERT_TRUE(Pictogrammes[6].isEmpty());
    ASSERT_FALSE(Pictogrammes[7].isEmpty());
    ASSERT_FALSE(Pictogrammes[8].isEmpty());
    EXPECT_GE(Largeur_Etiquette + 1, 2 * Cote_Pictogramme + 2);
    EXPECT_FALSE(frmEtiquette::instance()->Depassement_Signale()) << Largeur_Etiquette << " x " << Hauteur_Etiquette;

    // The user's own width, too narrow for the row.
    f->chkRedim->click();
    ASSERT_FALSE(f->chkRedim->isChecked());
    f->txtLargeur[4]->setText(QStringLiteral("40"));
    f->txtHauteur[4]->setText(QStringLiteral("200"));
    f->cmdValidDim->click();
    ASSERT_EQ(Largeur_Etiquette, 40);
    ASSERT_LT(Largeur_Etiquette, 2 * Cote_Pictogramme + 2);
    EXPECT_TRUE(frmEtiquette::instance()->Depassement_Signale());
    dialogues().reponseParDefaut = 0;
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_EQ(dialoguesImpressionOuverts(), 0);
    EXPECT_EQ(questions(), 1);
}

// A barcode text the chosen kind refuses (lower case in Code 39, an accent in Code 128, an odd
// count of digits in 2 of 5, an EAN not complete) draws no barcode: the user is told as the box
// is left, once for that text, and the Print, Copy and picture commands ask before going on
// without the barcode. A text the kind takes, or the barcode not shown, asks nothing.
TEST_F(DepassementTest, ABarcodeTextItsKindRefusesIsToldWhereTypedAndBeforePrintingOrCopying) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Acétone"));
    const QString suite = QStringLiteral("\r\nLe code-barres n'est ni sur l'étiquette ni à l'impression tant que ce texte n'est pas corrigé.");
    const struct {
        int type;
        const char* refuse;  // a text the kind refuses
        const char* pris;    // one it takes
        QString message;
    } cas[] = {
        {3, "Lot a12", "LOT A12",
         QStringLiteral("Le code 39 n'accepte que les chiffres, les lettres majuscules sans accent, l'espace et les signes - . $ / + % : "
                        "« o » n'y a pas de place.")},
        {2, "Acétone", "Acetone",
         QStringLiteral("Le code 128 n'accepte que les lettres sans accent, les chiffres, l'espace et les signes du clavier anglais : "
                        "« é » n'y a pas de place.")},
        {4, "12345", "123456", QStringLiteral("Le code 2 parmi 5 entrelacé demande un nombre pair de chiffres : 5 sont saisis.")},
        {4, "12a4", "1234", QStringLiteral("Le code 2 parmi 5 entrelacé n'accepte que des chiffres : « a » n'y a pas de place.")},
        {0, "40063813", "400638133393",
         QStringLiteral("Un code EAN 13 se saisit avec 12 chiffres, sa clef de contrôle est ajoutée : 8 sont saisis.")},
        {1, "123", "1234567", QStringLiteral("Un code EAN 8 se saisit avec 7 chiffres, sa clef de contrôle est ajoutée : 3 sont saisis.")},
    };
    const auto boite = [this](int type) -> QLineEdit* {
        return type <= 1 ? static_cast<QLineEdit*>(f->mebCodBar[size_t(type)]) : f->txtCodBar[size_t(type - 2)];
    };
    const auto questionCodeBarre = [this] {
        int n = 0;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.texte.startsWith(QStringLiteral("Le code-barres n'est pas sur l'étiquette : son type refuse le texte saisi."))) {
                ++n;
                EXPECT_EQ(m.boutons(), vbYesNo);
                EXPECT_EQ(m.style & vbDefaultButton2, vbDefaultButton2) << "No by default";
            }
        return n;
    };
    f->sstKordavin->setCurrentIndex(3);
    f->chkViewCodBar->setChecked(true);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.refuse);
        f->optCodBar[size_t(c.type)]->click();
        QLineEdit* b = boite(c.type);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        b->setCursorPosition(0);
        dialogues().messages.clear();
        taper(b, QString::fromUtf8(c.refuse));
        EXPECT_TRUE(Chaine_Code_Barre.isEmpty());
        quitter(b);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, c.message + suite);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Code-barres"));
        // Left again with the same text: told once.
        quitter(b);
        EXPECT_EQ(dialogues().messages.size(), 1u);

        // Printing and copying ask; No does neither.
        dialogues().messages.clear();
        dialogues().reponses = {vbNo};
        EXPECT_EQ(dialoguesImpressionOuverts(), 0);
        EXPECT_EQ(questionCodeBarre(), 1);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.contains(c.message + QStringLiteral("\r\nImprimer l'étiquette sans le code-barres ?")));
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        dialogues().messages.clear();
        dialogues().reponses = {vbNo};
        f->Mnu_Copy_Click();
        EXPECT_EQ(questionCodeBarre(), 1);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        // Yes prints without it.
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        EXPECT_EQ(dialoguesImpressionOuverts(), 1);
        // Not shown on the label: nothing to ask.
        f->chkViewCodBar->setChecked(false);
        dialogues().messages.clear();
        EXPECT_EQ(dialoguesImpressionOuverts(), 1);
        EXPECT_TRUE(dialogues().messages.empty());
        f->chkViewCodBar->setChecked(true);

        // A text the kind takes: no word, the barcode drawn, printing asks nothing.
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        b->setCursorPosition(0);
        taper(b, QString::fromUtf8(c.pris));
        quitter(b);
        EXPECT_FALSE(Chaine_Code_Barre.isEmpty());
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(dialoguesImpressionOuverts(), 1);
        EXPECT_TRUE(dialogues().messages.empty());
    }
}

// The label's pictures go to the desktop under the product's name, numbered past every name
// taken: a JPEG of the user's of that name (with no BMP beside it) is never written over.
TEST_F(DepassementTest, TheDesktopPicturesWriteOverNoPictureOfTheUser) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Eau"));
    const QString bureau = GetSpecialFolder(CSIDL_DESKTOP);
    QDir().mkpath(bureau);
    const QString photo = QDir(bureau).filePath(QStringLiteral("Eau.jpg"));
    {
        QFile p(photo);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("photo de vacances");
    }
    dialogues().messages.clear();
    f->Mnu_SaveImage_Click();
    QFile p(photo);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), QByteArray("photo de vacances"));
    EXPECT_TRUE(QFileInfo::exists(QDir(bureau).filePath(QStringLiteral("Eau(1).bmp"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(bureau).filePath(QStringLiteral("Eau(1).jpg"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(bureau).filePath(QStringLiteral("Eau.bmp"))));
    // The notice names the pictures as they were written.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Deux images aux formats BMP et JPEG de l'étiquette viennent d'être\r\n"
                             "déposées sur le Bureau de votre session.\r\n"
                             "Un fichier du Bureau portant déjà le nom Eau.bmp ou Eau.jpg, elles ont été enregistrées sous les "
                             "noms Eau(1).bmp et Eau(1).jpg."));
    // Again: numbered past both names taken.
    dialogues().messages.clear();
    f->Mnu_SaveImage->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.endsWith(QStringLiteral("sous les noms Eau(2).bmp et Eau(2).jpg.")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(bureau).filePath(QStringLiteral("Eau(2).jpg"))));
    // A name free: the notice as it always was.
    f->txtName[0]->setPlainText(QStringLiteral("Eau de javel"));
    dialogues().messages.clear();
    f->Mnu_SaveImage->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Deux images aux formats BMP et JPEG de l'étiquette viennent d'être\r\n"
                                                            "déposées sur le Bureau de votre session."));
}

// The red band across the label window follows the label opened: after another label of
// another size is opened, it is as wide as that label's picture (or the window's view of it),
// and it names every text shrunk below a legible height, the product name among them on a
// small label whose pictogram captions are shrunk too.
TEST_F(DepassementTest, TheBandFollowsTheLabelOpenedAndNamesEveryTextShrunk) {
    lancer();
    frmEtiquette* fenetre = frmEtiquette::instance();
    QLabel* bande = fenetre->findChild<QLabel*>(QStringLiteral("lblDepasse"));
    ASSERT_NE(bande, nullptr);
    // The band lies across the window below the label's view, which it shortens: every line of
    // the label can be scrolled into sight above it (the band across the label's bottom hid its
    // last statements).
    const auto largeurAttendue = [&] {
        const QScrollArea* vue = fenetre->findChild<QScrollArea*>(QStringLiteral("defEtiq"));
        EXPECT_EQ(bande->geometry().top(), vue->geometry().bottom() + 1);
        EXPECT_EQ(bande->geometry().bottom(), fenetre->height() - 1);
        EXPECT_GE(vue->verticalScrollBar()->maximum(), fenetre->picEtiq->height() - vue->viewport()->height());
        return vue->width();
    };
    // A: a large label whose name cannot be read at any size that fits.
    QString nom;
    while (nom.size() < 2000) nom += QStringLiteral("Chlorure de méthylène ");
    f->optCapacite[3]->click();
    f->txtName[0]->setPlainText(nom.left(2000));
    ASSERT_TRUE(fenetre->Depassement_Signale());
    const QString a = chemin(QStringLiteral("Grande.sgh"));
    dialogues().fichiers.push_back(a);
    f->Mnu_SaveSous_Click();
    ASSERT_TRUE(QFile::exists(a));
    // B: the smallest label, its text cut.
    f->txtName[0]->setPlainText(QStringLiteral("Benzène"));
    f->optCapacite[0]->click();
    f->chkRedim->setChecked(false);
    classer({"Flam. Liq. 2", "Asp. Tox. 1", "Skin Irrit. 2", "Eye Irrit. 2", "Muta. 1B", "Carc. 1A", "STOT RE 1"});
    ASSERT_TRUE(fenetre->Depassement_Signale());
    const QString b = chemin(QStringLiteral("Petite.sgh"));
    dialogues().reponses = {vbNo};  // the label saved before is kept
    dialogues().fichiers.push_back(b);
    f->Mnu_SaveSous_Click();
    ASSERT_TRUE(QFile::exists(b));

    dialogues().reponseParDefaut = vbNo;
    for (const QString& etiquette : {a, b, a}) {
        SCOPED_TRACE(etiquette.toStdString());
        dialogues().fichiers.push_back(etiquette);
        f->Mnu_Open->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(fenetre->Depassement_Signale());
        EXPECT_EQ(bande->width(), largeurAttendue()) << Largeur_Etiquette << " x " << Hauteur_Etiquette << " mm";
        EXPECT_TRUE(bande->isVisible());
    }

    // A label of 3 L or less whose supplier, drawn first, and product name are both shrunk
    // below a legible height: the band names both, and so does the question before printing.
    dialogues().reponseParDefaut = 0;
    dialogues().reponses = {vbNo};
    f->Mnu_New_Click();
    f->optCapacite[0]->click();
    ASSERT_TRUE(f->chkRedim->isChecked());
    f->txtFabricant->setPlainText(QStringLiteral("Laboratoires pharmaceutiques et chimiques réunis de Bourgogne-Franche-Comté"));
    f->txtName[0]->setPlainText(QStringLiteral("Acide 2-(2,4-dichlorophénoxy)propionique et sels de sodium et de potassium en solution aqueuse"));
    ASSERT_TRUE(fenetre->Depassement_Signale());
    const QString mot = QStringLiteral("Des textes ont été réduits sous une taille lisible pour tenir sur l'étiquette "
                                       "(« LABORATOIRES PHARMACEUTIQUES ET… », « Acide 2-(2,4-dichlorophénoxy)propionique… ») : "
                                       "agrandissez l'étiquette ou raccourcissez ces textes.");
    EXPECT_EQ(bande->text(), mot);
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Etiquette - textes trop petits"));
    EXPECT_EQ(bande->width(), largeurAttendue());
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_EQ(dialoguesImpressionOuverts(), 0);
    EXPECT_EQ(questions(mot), 1);
}
