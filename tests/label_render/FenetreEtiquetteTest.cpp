#include "FenetreKordavin.h"

#include "document/Etat.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/dossiers.h"

#include <QCoreApplication>

#include <climits>
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace {

std::string joindre(const std::vector<QString>& v) {
    QString r;
    for (const QString& t : v) r += t + u'|';
    return r.toStdString();
}

class FenetreEtiquette : public FenetreKordavinTest {
protected:
    FenetreEtiquette() { zoneTravail_ = QRect(0, 0, 1600, 1200); }
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        Oublier_Diagnostics();
        f = demarrer();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(frmEtiquette::estCharge());
        ASSERT_TRUE(f->Mnu_Etiquette->isChecked());
    }
    QImage image() const { return frmEtiquette::instance()->picEtiq->Picture().toImage(); }
    // Count of dark pixels: something is drawn.
    static int encre(const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100;
        return n;
    }
    void sauver(const QString& nom) const {
        const QString d = QDir::currentPath() + QStringLiteral("/label_render_png/");
        QDir().mkpath(d);
        image().save(d + nom + QStringLiteral(".png"));
    }
    // A methanol label with automatic resizing, its statements still to tick.
    void methanolAHauteurAutomatique() {
        Etiquette_Prete = true;
        f->chkRedim->setChecked(true);
        Pictogrammes[6] = QStringLiteral("sgh2");
        Pictogrammes[7] = QStringLiteral("sgh6");
        f->cboWarning->setCurrentIndex(1);
        f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
        f->chkViewHP[2]->setChecked(true);
        f->chkViewHP[3]->setChecked(true);
    }
    frmKordavin* f = nullptr;
};

TEST_F(FenetreEtiquette, EveryChangeRedrawsTheLabelAndMarksTheCaption) {
    Etiquette_Prete = true;
    f->txtName[0]->setPlainText(QStringLiteral("Acétone"));
    f->txtFabricant->setPlainText(QStringLiteral("Laboratoires Brelvane"));
    Pictogrammes[6] = QStringLiteral("sgh2");
    Pictogrammes[7] = QStringLiteral("sgh7");
    f->cboWarning->setCurrentIndex(1);
    f->txtData[0]->setText(QStringLiteral("C3H6O"));
    f->chkViewHP[2]->setChecked(true);
    f->chkViewHP[3]->setChecked(true);
    f->lstS[7]->setSelected(11, true);
    f->lstS[8]->setSelected(11, true);
    f->lstS[3]->setSelected(2, true);
    f->txtRef[1]->setText(QStringLiteral("L42"));
    RafraichirEtiquette();
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));
    const QImage img = image();
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(encre(img), 500);
    sauver(QStringLiteral("fenetre_acetone"));

    // Read back from the controls: the label's description is what the window holds.
    const DonneesEtiquette d = Lire_Donnees_Etiquette();
    EXPECT_EQ(d.noms[0], QStringLiteral("Acétone"));
    EXPECT_EQ(d.pictoCode[0], QStringLiteral("sgh2"));
    EXPECT_FALSE(d.pictoFichier[0].isEmpty());
    EXPECT_EQ(d.mention, QStringLiteral("Danger"));
    EXPECT_EQ(d.danger.coches.size(), 2u);
    EXPECT_EQ(d.prudence.coches.size(), 1u);
    EXPECT_TRUE(dialogues().messages.empty()) << joindre(dialogues().textes());
}

TEST_F(FenetreEtiquette, NothingIsDrawnWhileTheLabelIsNotReadyOrTheWindowIsClosed) {
    Etiquette_Prete = true;
    RafraichirEtiquette();
    const QImage avant = image();
    f->setCaption(QStringLiteral("titre"));
    Etiquette_Prete = false;
    f->txtName[0]->setPlainText(QStringLiteral("Acétone"));
    RafraichirEtiquette();
    EXPECT_EQ(f->Caption(), QStringLiteral("titre"));
    EXPECT_EQ(image(), avant);

    Etiquette_Prete = true;
    {
        const QSignalBlocker b(f->Mnu_Etiquette);
        f->Mnu_Etiquette->setChecked(false);
    }
    RafraichirEtiquette();
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));  // marked, but not drawn
    EXPECT_EQ(image(), avant);
}

TEST_F(FenetreEtiquette, UnknownSymbolsAndMissingPicturesAreReportedOnce) {
    Etiquette_Prete = true;
    f->txtData[0]->setText(QStringLiteral("Xy2O"));
    RafraichirEtiquette();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le symbole Xy n'est pas le symbole d'un élément."));
    // Another change of the label, or of the formula keeping the same unknown symbol: no new message.
    f->txtName[0]->setPlainText(QStringLiteral("Produit"));
    RafraichirEtiquette();
    f->txtData[0]->setText(QStringLiteral("Xy2O3"));
    RafraichirEtiquette();
    EXPECT_EQ(dialogues().messages.size(), 1u);

    // A code whose picture file cannot be read: its place stays empty, one message in all.
    Pictogrammes[6] = QStringLiteral("sgh1");
    const QString image = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/explos.jpg");
    ResultatDessin r;
    r.imagesManquantes << image;
    Signaler_Diagnostics(r, QStringLiteral("Xy2O3"));
    Signaler_Diagnostics(r, QStringLiteral("Xy2O3"));
    EXPECT_EQ(dialogues().messages.size(), 2u);
}

TEST_F(FenetreEtiquette, HeightFollowsTheContentWithAutomaticResizing) {
    // The label is not drawn here, so that the content height is the one given.
    Etiquette_Prete = false;
    f->chkRedim->setChecked(true);
    f->optFormat[0]->setChecked(true);
    Index_Capacite = 1;
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    const int avant = frmEtiquette::instance()->picEtiq->height();
    Ajuster_Hauteur_Etiquette(120.4);
    EXPECT_EQ(Hauteur_Etiquette, 121);
    EXPECT_EQ(f->txtHauteur[1]->text(), QStringLiteral("121"));
    EXPECT_GT(frmEtiquette::instance()->picEtiq->height(), avant);  // the window follows
    Ajuster_Hauteur_Etiquette(90);
    EXPECT_EQ(Hauteur_Etiquette, 105);
    Hauteur_Etiquette = 121;
    Ajuster_Hauteur_Etiquette(110);
    EXPECT_EQ(Hauteur_Etiquette, 111);
    f->optFormat[1]->setChecked(true);
    Ajuster_Hauteur_Etiquette(60);
    EXPECT_EQ(Hauteur_Etiquette, 74);  // landscape: the class width is the standard height
    f->chkRedim->setChecked(false);
    Ajuster_Hauteur_Etiquette(300);
    EXPECT_EQ(Hauteur_Etiquette, 74);
}

// Statements ticked one after the other make the label grow; each growth of the window draws
// the label again. The picture shown is the last drawing: the same pixels that a redraw which
// changes nothing gives.
TEST_F(FenetreEtiquette, AGrowingLabelShowsTheDrawingAtItsFinalSize) {
    methanolAHauteurAutomatique();
    const int hauteurAvant = Hauteur_Etiquette;
    int coches = 0;
    for (int liste : {7, 8, 3, 4})
        for (int i = 0; i < f->lstS[size_t(liste)]->ListCount() && i < 12; ++i, ++coches) {
            f->lstS[size_t(liste)]->setSelected(i, true);
            RafraichirEtiquette();
            const QImage montree = image();
            ASSERT_FALSE(montree.isNull());
            Redessiner_Etiquette();
            EXPECT_TRUE(image() == montree) << liste << " " << i;
        }
    ASSERT_GT(coches, 20);
    EXPECT_GT(Hauteur_Etiquette, hauteurAvant);
    EXPECT_TRUE(dialogues().messages.empty()) << joindre(dialogues().textes());
}

// The same statements unticked in the reverse order make the label shrink again: the
// pictograms follow the smaller height, and the picture shown is, here too, the drawing that a
// redraw which changes nothing gives, at the height that redraw keeps.
TEST_F(FenetreEtiquette, AShrinkingLabelShowsTheDrawingAtItsFinalSize) {
    methanolAHauteurAutomatique();
    const int hauteurAvant = Hauteur_Etiquette;
    std::vector<std::pair<int, int>> cochees;
    for (int liste : {7, 8, 3, 4})
        for (int i = 0; i < f->lstS[size_t(liste)]->ListCount() && i < 12; ++i) {
            f->lstS[size_t(liste)]->setSelected(i, true);
            cochees.emplace_back(liste, i);
        }
    RafraichirEtiquette();
    ASSERT_GT(Hauteur_Etiquette, hauteurAvant + 20);
    int decoches = 0;
    for (auto it = cochees.rbegin(); it != cochees.rend(); ++it, ++decoches) {
        f->lstS[size_t(it->first)]->setSelected(it->second, false);
        RafraichirEtiquette();
        const QImage montree = image();
        const int hauteur = Hauteur_Etiquette;
        ASSERT_FALSE(montree.isNull());
        Redessiner_Etiquette();
        EXPECT_EQ(Hauteur_Etiquette, hauteur) << it->first << " " << it->second;
        EXPECT_TRUE(image() == montree) << it->first << " " << it->second;
    }
    EXPECT_EQ(Hauteur_Etiquette, hauteurAvant);
    EXPECT_TRUE(dialogues().messages.empty()) << joindre(dialogues().textes());
}

TEST_F(FenetreEtiquette, BarcodePresenceFollowsTheChosenType) {
    for (QRadioButton* o : f->optCodBar) o->setAutoExclusive(false), o->setChecked(false);
    f->txtCodBarPDF->setText(QStringLiteral("ABC"));
    EXPECT_TRUE(Code_Barre_Present());
    EXPECT_TRUE(f->optCodBar[5]->isChecked());
    for (QRadioButton* o : f->optCodBar) o->setAutoExclusive(true);
    f->optCodBar[2]->setChecked(true);
    f->txtCodBar[0]->clear();
    EXPECT_FALSE(Code_Barre_Present());
    f->txtCodBar[0]->setText(QStringLiteral("123"));
    EXPECT_TRUE(Code_Barre_Present());
}

// The box around the pixels where two drawings of the label differ, in millimetres at
// `pixelsParMm`: the barcode, drawn in one and not in the other.
QRectF Encre_Differente(const QImage& avec, const QImage& sans, double pixelsParMm) {
    int gauche = INT_MAX, droite = -1, haut = INT_MAX, bas = -1;
    for (int y = 0; y < std::min(avec.height(), sans.height()); ++y)
        for (int x = 0; x < std::min(avec.width(), sans.width()); ++x)
            if (avec.pixel(x, y) != sans.pixel(x, y)) {
                gauche = std::min(gauche, x), droite = std::max(droite, x);
                haut = std::min(haut, y), bas = std::max(bas, y);
            }
    if (droite < 0) return {};
    return QRectF(gauche / pixelsParMm, haut / pixelsParMm, (droite - gauche + 1) / pixelsParMm, (bas - haut + 1) / pixelsParMm);
}

// The label window draws the barcode at the size it prints: an EAN-13, a Code 128, the Code
// 128 turned a quarter, measured in the window's picture and in the label printed at 300 dpi
// (where the barcode is built for the printer's pixels). The window drew it about 3.8 times
// smaller, and a barcode that looked inside the label printed past its edge.
TEST_F(FenetreEtiquette, TheWindowDrawsTheBarcodeAtItsPrintedSize) {
    Etiquette_Prete = true;
    f->chkRedim->setChecked(false);
    f->optCapacite[3]->click();
    f->txtName[0]->setPlainText(QStringLiteral("Méthanol"));
    struct Cas {
        const char* nom;
        std::function<void()> choisir;
    };
    const Cas cas[] = {
        {"EAN-13", [&] { f->optCodBar[0]->click(); f->mebCodBar[0]->setTextVB(QStringLiteral("123456789012")); }},
        {"Code 128", [&] { f->optCodBar[2]->click(); f->txtCodBar[0]->setText(QStringLiteral("KORDAVIN-2024")); }},
        {"Code 128 turned", [&] { f->optCodBar_Rot[1]->click(); }},
    };
    frmEtiquette* e = frmEtiquette::instance();
    const double ecran = e->picEtiq->logicalDpiX() / 25.4;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.choisir();
        if (!f->chkViewCodBar->isChecked()) f->chkViewCodBar->click();
        RafraichirEtiquette();
        ASSERT_TRUE(Code_Barre_Present());
        const QImage avecEcran = image();
        const QImage avecImprime = Image_Etiquette(300);
        f->chkViewCodBar->click();
        RafraichirEtiquette();
        const QImage sansEcran = image();
        const QImage sansImprime = Image_Etiquette(300);
        f->chkViewCodBar->click();
        const QRectF vu = Encre_Differente(avecEcran, sansEcran, ecran);
        const QRectF imprime = Encre_Differente(avecImprime, sansImprime, 300 / 25.4);
        ASSERT_FALSE(vu.isEmpty());
        ASSERT_FALSE(imprime.isEmpty());
        // Within a screen pixel and a half at each edge; the printer also rounds each module to
        // whole pixels of its own (at 300 dpi a module of 0.33 mm prints 0.339 mm wide).
        const double pres = 1.5 / ecran * 2;
        EXPECT_NEAR(vu.width(), imprime.width(), pres + 0.03 * imprime.width())
            << "on screen " << vu.width() << " x " << vu.height() << " mm, printed " << imprime.width() << " x " << imprime.height() << " mm";
        EXPECT_NEAR(vu.height(), imprime.height(), pres + 0.03 * imprime.height());
        EXPECT_NEAR(vu.left(), imprime.left(), pres);
        EXPECT_NEAR(vu.top(), imprime.top(), pres);
    }
    Angle_CodeBarre = 0;
}

}  // namespace
