// The label sheet printed to a PDF file through the program's printer: the labels at their
// computed places, the alignment offsets of the chosen orientation, copies, black and white,
// the barcode, the fit test and every way a job is abandoned without leaving anything.

#include "../label_render/DecodageZXing.h"
#include "ImpressionFixture.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/dossiers.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QSlider>

#include <cmath>

class Planche : public ImpressionTest {
protected:
    // 2 across, 4 down at 60 %: 74 x 105 mm labels do not fit four down on A4 at full size.
    frmPrint* planche2x4() {
        frmPrint* f = ouvrirDialogue();
        f->sldTaux->setValue(-40);
        f->picEtq_MouseMove(10);  // column 2, row 4
        return f;
    }
    // Prints into `pdf` (the printer's file from now on).
    bool imprimer(const QString& pdf) {
        Imprimante::instance().setFichierPdf(pdf);
        return Print_Etiquette();
    }
    // Top left corner of the first product name on the page.
    QPointF premierNom(const QString& pdf) {
        const auto m = mots(pdf, QStringLiteral("Acétone"));
        return m.empty() ? QPointF(-1000, -1000) : m.front().topLeft();
    }
};

TEST_F(Planche, EightLabelsAtTheComputedCorners) {
    frmPrint* f = planche2x4();
    ASSERT_EQ(Nbr_Etq_X, 2);
    ASSERT_EQ(Nbr_Etq_Y, 4);
    const ReglagesPlanche r = Lire_Reglages(*f);
    // The margins hang the grid in the middle of the page (free width 116.2 mm).
    EXPECT_EQ(r.gauche, 58);
    EXPECT_EQ(r.droite, 59);
    EXPECT_GE(r.haut, 5);
    // The first print asks for the PDF file, in the storage folder, after the product.
    const QString pdf = chemin(QStringLiteral("planche.pdf"));
    dialogues().fichiers.push_back(pdf);
    ASSERT_TRUE(Print_Etiquette());
    EXPECT_EQ(dialogues().demandesFichier.size(), 1u);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("L'impression des étiquettes va être lancée."));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Impression en cours"));
    EXPECT_FALSE(lancer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).isEmpty());
    EXPECT_EQ(pages(pdf), 1);
    sauver(page(pdf, 60), QStringLiteral("planche_2x4"));

    std::vector<QRectF> m = mots(pdf, QStringLiteral("Acétone"));
    ASSERT_EQ(m.size(), 8u);
    std::sort(m.begin(), m.end(), [](const QRectF& a, const QRectF& b) {
        return std::make_pair(std::round(a.top()), a.left()) < std::make_pair(std::round(b.top()), b.left());
    });
    const double l = 0.6 * 74, h = 0.6 * 105;
    // The name lies inside the first label, and every other name at the same place of its label.
    const QPointF dans = m[0].topLeft() - QPointF(r.gauche, r.haut);
    EXPECT_GT(dans.x(), 0);
    EXPECT_LT(dans.x(), l);
    EXPECT_GT(dans.y(), 0);
    EXPECT_LT(dans.y(), h);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            const QRectF& mot = m[size_t(i * 2 + j)];
            SCOPED_TRACE(i * 2 + j);
            EXPECT_NEAR(mot.left(), r.gauche + j * (l + r.espaceH) + dans.x(), 0.2);
            EXPECT_NEAR(mot.top(), r.haut + i * (h + r.espaceV) + dans.y(), 0.2);
        }
    // The progress bar ran through the labels and went back to 0.
    EXPECT_EQ(k->pgbKordavin->maximum(), 8);
    EXPECT_EQ(k->pgbKordavin->value(), 0);
}

TEST_F(Planche, OffsetsOfTheChosenOrientationOnly) {
    frmPrint* f = ouvrirDialogue();
    const QString imprimante = Imprimante::instance().DeviceName();
    ASSERT_FALSE(imprimante.isEmpty());
    auto ecrire = [&](const char* cle, const char* valeur) {
        ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante, QString::fromUtf8(cle), QString::fromUtf8(valeur)));
    };
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("sans.pdf"))));
    const QPointF sans = premierNom(chemin(QStringLiteral("sans.pdf")));
    ecrire("Horizontal Paysage", "-7");
    ecrire("Vertical Paysage", "9");
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("portrait.pdf"))));
    const QPointF portrait = premierNom(chemin(QStringLiteral("portrait.pdf")));
    EXPECT_NEAR(portrait.x(), sans.x(), 0.05);
    EXPECT_NEAR(portrait.y(), sans.y(), 0.05);
    ecrire("Horizontal Portrait", "3");
    ecrire("Vertical Portrait", "-2");
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("decale.pdf"))));
    const QPointF decale = premierNom(chemin(QStringLiteral("decale.pdf")));
    EXPECT_NEAR(decale.x() - sans.x(), 3, 0.05);
    EXPECT_NEAR(decale.y() - sans.y(), -2, 0.05);

    // Landscape: its own pair moves the labels, the portrait pair does not.
    f->optOrientation[1]->setChecked(true);
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("paysage.pdf"))));
    ecrire("Horizontal Paysage", "0");
    ecrire("Vertical Paysage", "");
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("paysage0.pdf"))));
    const QPointF paysage = premierNom(chemin(QStringLiteral("paysage.pdf")));
    const QPointF paysage0 = premierNom(chemin(QStringLiteral("paysage0.pdf")));
    EXPECT_NEAR(paysage.x() - paysage0.x(), -7, 0.05);
    EXPECT_NEAR(paysage.y() - paysage0.y(), 9, 0.05);
    const QString info = lancer(QStringLiteral("pdfinfo"), {chemin(QStringLiteral("paysage.pdf"))});
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
}

TEST_F(Planche, CopiesColourAndBarcode) {
    frmPrint* f = ouvrirDialogue();
    f->cboCopies->setCurrentIndex(2);
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("couleur.pdf"))));
    EXPECT_EQ(pages(chemin(QStringLiteral("couleur.pdf"))), 3);
    const QImage enCouleur = page(chemin(QStringLiteral("couleur.pdf")), 300, 3);
    ASSERT_FALSE(enCouleur.isNull());
    // The red border of the flame pictogram.
    EXPECT_TRUE(couleur(enCouleur.scaled(enCouleur.size() / 4)));
    EXPECT_EQ(Decoder(enCouleur, ZXing::BarcodeFormat::PDF417).texte, QStringLiteral("ACETONE-2044"));
    sauver(enCouleur.scaled(enCouleur.size() / 4), QStringLiteral("planche_couleur"));

    f->optColor[1]->setChecked(true);
    f->cboCopies->setCurrentIndex(0);
    ASSERT_TRUE(imprimer(chemin(QStringLiteral("gris.pdf"))));
    EXPECT_EQ(pages(chemin(QStringLiteral("gris.pdf"))), 1);
    const QImage gris = page(chemin(QStringLiteral("gris.pdf")), 100);
    ASSERT_FALSE(gris.isNull());
    EXPECT_FALSE(couleur(gris));
    sauver(gris, QStringLiteral("planche_gris"));
}

TEST_F(Planche, MarginsUnderFiveMillimetresPrintNothing) {
    frmPrint* f = ouvrirDialogue();
    struct Cas {
        int marge;
        int valeur;
        bool imprime;
    };
    for (const Cas& c : {Cas{0, 5, true}, Cas{0, 4, false}, Cas{2, 4, false}, Cas{1, 4, false}, Cas{3, 4, false}}) {
        SCOPED_TRACE(c.marge * 10 + c.valeur);
        f->Recentrer();
        dialogues().messages.clear();
        // The margin's text is what printing reads.
        f->txtMarge[size_t(c.marge)]->setText(QString::number(c.valeur) + QStringLiteral(" mm"));
        const QString pdf = chemin(QStringLiteral("marge%1%2.pdf").arg(c.marge).arg(c.valeur));
        EXPECT_EQ(imprimer(pdf), c.imprime);
        EXPECT_EQ(QFile::exists(pdf), c.imprime);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        if (!c.imprime) {
            EXPECT_EQ(dialogues().messages[0].texte,
                      QStringLiteral("Les étiquettes à imprimer dépassent de la zone imprimable.\r\n"
                                     "Diminuez le nombre d'étiquettes par page ou bien diminuez leur taux d'agrandissement."));
            EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Impression étiquettes"));
        }
    }
    // A label larger than the page leaves margins of 0: the same message, nothing printed.
    f->sldTaux->setValue(100);
    f->picEtq_MouseMove(2);
    dialogues().messages.clear();
    EXPECT_FALSE(imprimer(chemin(QStringLiteral("trop.pdf"))));
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("trop.pdf"))));
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(Planche, ALabelThatCannotBeDrawnLeavesTheEarlierFileIntact) {
    // A copy of the program folder whose flame picture goes away while the page is drawn.
    const QString copie = chemin(QStringLiteral("programme/"));
    QDir().mkpath(copie + QStringLiteral("Pictogrammes_SGH"));
    QFile::copy(programme_ + QStringLiteral("phrasesHP_multilingue.clp"), copie + QStringLiteral("phrasesHP_multilingue.clp"));
    for (const QString& n : QDir(programme_ + QStringLiteral("Pictogrammes_SGH")).entryList(QDir::Files))
        QFile::copy(programme_ + QStringLiteral("Pictogrammes_SGH/") + n, copie + QStringLiteral("Pictogrammes_SGH/") + n);
    Definir_Chemin_Programme(copie);

    frmPrint* f = planche2x4();
    const QString pdf = chemin(QStringLiteral("sortie/etiquettes.pdf"));
    QDir().mkpath(chemin(QStringLiteral("sortie")));
    const QByteArray ancien = "%PDF-1.4 an earlier print of the same name\n";
    QFile g(pdf);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(ancien);
    g.close();
    // The picture is removed as the second label starts.
    QObject::connect(k->pgbKordavin, &QProgressBar::valueChanged, [&](int n) {
        if (n == 2) QFile::remove(copie + QStringLiteral("Pictogrammes_SGH/flamme.jpg"));
    });
    EXPECT_FALSE(imprimer(pdf));
    EXPECT_EQ(lireOctets(pdf), ancien);
    EXPECT_EQ(QDir(chemin(QStringLiteral("sortie"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(k->pgbKordavin->value(), 0);
    (void)f;
}

TEST_F(Planche, AbandonedJobsLeaveNothing) {
    ouvrirDialogue();
    // No file chosen: the dialog is cancelled, nothing happens and nothing is said.
    dialogues().fichiers.push_back(QString());
    EXPECT_FALSE(Print_Etiquette());
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_TRUE(Imprimante::instance().FichierPdf().isEmpty());

    // A folder that cannot be written: one message, nothing left behind. (Running as root
    // ignores folder permissions: a "folder" that is a file cannot be written either.)
    QString dossier = chemin(QStringLiteral("lecture-seule"));
    QDir().mkpath(dossier);
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile f(dossier + QStringLiteral("/essai")); f.open(QIODevice::WriteOnly)) {
        f.close();
        QFile::remove(dossier + QStringLiteral("/essai"));
        dossier = ecrireFichier(QStringLiteral("pas-un-dossier"), "x");
    }
    EXPECT_FALSE(imprimer(dossier + QStringLiteral("/etiquettes.pdf")));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/etiquettes.pdf")));
    EXPECT_TRUE(QDir(chemin(QStringLiteral("lecture-seule"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(chemin(QStringLiteral("lecture-seule")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // That file is not kept: the next print asks for another, and prints there.
    EXPECT_TRUE(Imprimante::instance().FichierPdf().isEmpty());
    const size_t demandes = dialogues().demandesFichier.size();
    dialogues().fichiers.push_back(chemin(QStringLiteral("ailleurs.pdf")));
    EXPECT_TRUE(Print_Etiquette());
    EXPECT_EQ(dialogues().demandesFichier.size(), demandes + 1);
    EXPECT_EQ(pages(chemin(QStringLiteral("ailleurs.pdf"))), 1);
}
