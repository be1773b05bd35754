// An old EU label made CLP. The user switches the toolbar to the old European system, makes
// the toluene label as it was before CLP (F, Xn; R11, R38, R48/20, R63, R65, R67 and their S
// phrases), saves it, converts it with Outils > Conversion (R11 answered as a category 2
// flammable liquid), and prints it. The first PDF file chosen lies under a file, where
// nothing can be written: the user is told, nothing is written, and the next print asks for
// the file again. The printed statements, pictograms and signal word are those CLP Annex VII
// gives for these R phrases; the label saved, opened again and compared keeps both
// classifications.
#include "OutilsPdf.h"
#include "Parcours.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/ini.h"
#include "platform/ControlesVB.h"
#include "printing/frmPrint.h"
#include "substances/Regles_Transfert.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kToluene = QStringLiteral("Toluène");
// Toluene as the old Annex I classed it: F; R11 - Xi; R38 - Xn; R48/20-63-65 - R67. The
// conversion reads the classification from the label's symbols: Xi stays beside Xn.
const char* const kPhrasesCE[] = {"R11", "R38", "R48/20", "R63", "R65", "R67", "S2", "S36/37", "S46", "S62"};
// What CLP Annex VII gives for them (R11 as a category 2 liquid).
const char* const kClassesCLP[] = {"Flam. Liq. 2", "Skin Irrit. 2", "STOT RE 2", "Repr. 2", "Asp. Tox. 1", "STOT SE 3 - Somnol."};
const char* const kMentionsCLP[] = {"H225", "H315", "H373", "H361", "H304", "H336"};

}  // namespace

class AncienneEtiquetteTest : public ParcoursUtilisateur {
protected:
    QString fichier() const { return stockage_ + kToluene + QStringLiteral(".sgh"); }
    QStringList pictosSGH() const {
        QStringList p;
        for (int i = 6; i < 12; ++i)
            if (!Pictogrammes[size_t(i)].isEmpty()) p << Pictogrammes[size_t(i)].toUpper();
        p.sort();
        return p;
    }
    // The list and item of a statement or phrase code, {-1, -1} when none.
    static std::pair<int, int> place(const char* code) {
        const QString c = QString::fromLatin1(code);
        const int L = Liste_Code_Phrase(c);
        return {L, L < 0 ? -1 : int(Codes_Liste(L).indexOf(c))};
    }
    bool cochee(const char* code) const {
        const auto [L, k] = place(code);
        return k >= 0 && f->lstS[size_t(L)]->Selected(k);
    }
    // The print dialog: "Imprimer", then "Fermer".
    void imprimer() {
        pendantFenetre("frmPrint", [](QDialog& d) {
            auto& p = static_cast<frmPrint&>(d);
            cliquer(p.cmdPrint);
            cliquer(p.cmdEnd);
        });
        f->Mnu_Print->trigger();
    }
};

TEST_F(AncienneEtiquetteTest, EuLabelConvertedToClpPrintsTheAnnexViiClassesAfterAnUnwritableDestination) {
    lancer();
    dialogues().messages.clear();

    // ---- The old EU system from the toolbar; the product; F and Xn in the first places.
    f->tlbMenu->Button(QStringLiteral("SGH"))->trigger();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("0"));
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kToluene);
    taper(f->txtData[0], QStringLiteral("C7H8"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("92,14"));
    f->sstKordavin->setCurrentIndex(3);
    cliquer(f->optPicto[0]);
    QTest::mouseClick(f->imgPicto[3], Qt::LeftButton);   // F
    cliquer(f->optPicto[1]);
    QTest::mouseClick(f->imgPicto[6], Qt::LeftButton);   // Xn
    cliquer(f->optPicto[2]);
    QTest::mouseClick(f->imgPicto[8], Qt::LeftButton);   // Xi
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("f"));
    EXPECT_EQ(Pictogrammes[1], QStringLiteral("xn"));
    EXPECT_EQ(Pictogrammes[2], QStringLiteral("xi"));
    // The R and S phrases ticked in their lists.
    f->sstKordavin->setCurrentIndex(4);
    for (const char* code : kPhrasesCE) {
        const auto [L, k] = place(code);
        ASSERT_GE(k, 0) << code;
        f->lstS[size_t(L)]->setSelected(k, true);
    }
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    raccourci(Qt::Key_S);
    ASSERT_TRUE(QFileInfo::exists(fichier()));
    EXPECT_FALSE(modifie());
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(fichier(), QStringLiteral("SGH"), QStringLiteral("Systeme retenu")), QStringLiteral("0"));

    // ---- Outils > Conversion: R11 is a category 2 liquid; whatever else is asked, the first answer.
    etatPhysique_ = [](const QString& q, const QStringList& options) {
        if (q.startsWith(QStringLiteral("Risque R11")))
            for (const QString& o : options)
                if (o.contains(QStringLiteral("cat.2"))) return o;
        return options.value(0);
    };
    f->Mnu_ConversionSGH->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    ASSERT_FALSE(questions_.empty());
    EXPECT_TRUE(questions_.front().startsWith(QStringLiteral("Risque R11 à convertir"))) << questions_.front().toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    for (const char* h : kMentionsCLP) EXPECT_TRUE(cochee(h)) << h;
    EXPECT_EQ(pictosSGH(), (QStringList{"SGH2", "SGH7", "SGH8"}));
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    raccourci(Qt::Key_S);
    EXPECT_FALSE(modifie());

    // ---- Printed into a file under a file: told, nothing written, the label unchanged.
    const QString bloque = ecrireFichier(QStringLiteral("rapport.txt"), "un fichier, pas un dossier") + QStringLiteral("/toluène.pdf");
    dialogues().messages.clear();
    dialogues().fichiers.push_back(bloque);
    imprimer();
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().back().toStdString();
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier ") + bloque +
                                                 QStringLiteral(" ne peut pas être écrit.\r\nVérifiez que le dossier existe et que vous pouvez y écrire."));
    EXPECT_EQ(dialogues().messages[0].icone(), vbExclamation);
    EXPECT_EQ(lireOctets(chemin(QStringLiteral("rapport.txt"))), QByteArray("un fichier, pas un dossier"));
    EXPECT_FALSE(modifie());

    // ---- Printed again: the file is asked for again, and the label printed there.
    const QString pdf = chemin(QStringLiteral("toluène.pdf"));
    dialogues().messages.clear();
    dialogues().fichiers.push_back(pdf);
    const size_t demandes = dialogues().demandesFichier.size();
    imprimer();
    EXPECT_EQ(dialogues().demandesFichier.size(), demandes + 1);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << (dialogues().messages.empty() ? std::string() : dialogues().textes().back().toStdString());
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("L'impression des étiquettes va être lancée."));
    const QString texte = compacter(textePdf(pdf));
    EXPECT_EQ(occurrences(texte, kToluene), 1) << texte.toStdString();
    for (const char* h : {"H225", "H315", "H373", "H361d", "H304", "H336"}) EXPECT_EQ(occurrences(texte, QString::fromLatin1(h)), 1) << h;
    // The signal word of Asp. Tox. 1 ("Danger" also begins the headings of the statements).
    EXPECT_GE(occurrences(texte, QStringLiteral("Danger")), 1);
    EXPECT_EQ(occurrences(texte, QStringLiteral("Attention")), 0);
    // Nothing of the old system on a CLP label.
    for (const char* r : {"R11", "R65", "R48/20", "S62", "Nocif", "Facilementinflammable"})
        EXPECT_EQ(occurrences(texte, QString::fromLatin1(r)), 0) << r;
    // Three pictures on the page: the pictograms of Annex VII's classes, each one the nearest
    // of the nine GHS pictograms and the old symbols to what is printed.
    const std::vector<QImage> images = Images_Pdf(pdf, chemin(QStringLiteral("images")));
    ASSERT_EQ(images.size(), 3u);
    QStringList candidats{"f", "xn", "xi", "t", "c"};
    for (int n = 1; n <= 9; ++n) candidats << QStringLiteral("sgh%1").arg(n);
    QStringList imprimes;
    for (const QImage& i : images) {
        QString proche;
        double ecart = 256;
        for (const QString& c : candidats)
            if (const double e = Ecart_Images(i, QImage(Fichier_Pictogramme(c))); e < ecart) {
                ecart = e;
                proche = c;
            }
        EXPECT_TRUE(Meme_Image(i, QImage(Fichier_Pictogramme(proche)))) << proche.toStdString();
        imprimes << proche;
    }
    imprimes.sort();
    EXPECT_EQ(imprimes, (QStringList{"sgh2", "sgh7", "sgh8"}));

    rouvrirEtComparer(fichier());
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    EXPECT_EQ(pictosSGH(), (QStringList{"SGH2", "SGH7", "SGH8"}));
    // The old classification stays with the label.
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("f"));
    EXPECT_EQ(Pictogrammes[1], QStringLiteral("xn"));
    EXPECT_EQ(Pictogrammes[2], QStringLiteral("xi"));
    for (const char* r : kPhrasesCE) EXPECT_TRUE(cochee(r)) << r;
}
