// The user's two other roads through the main window. The old EU system: the toolbar switched
// to it, danger symbols chosen in its places, R and S phrases ticked, product data typed, the
// label saved, opened again in a fresh program, saved to the same bytes, switched to GHS and
// back, printed. The conversion: the EU classification turned into CLP classes by the Tools
// menu, saved and opened again.
#include "Parcours.h"

#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/Variantes_H350.h"
#include "main_window/frmEtiquette.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QPushButton>

#include <deque>
#include <map>

namespace {

const QString kProduitCE = QStringLiteral("Méthanol technique");
const QString kFichierCE = QStringLiteral("Méthanol technique.sgh");
// Methanol as the old Annex I classed it: F; R11 - T; R23/24/25 - R39/23/24/25;
// S1/2 - S7 - S16 - S36/37 - S45.
const std::vector<std::pair<int, QString>> kPhrases = {
    {11, QStringLiteral("R11")},    {12, QStringLiteral("R23/24/25")}, {12, QStringLiteral("R39/23/24/25")},
    {1, QStringLiteral("S1/2")},    {0, QStringLiteral("S7")},         {0, QStringLiteral("S16")},
    {1, QStringLiteral("S36/37")},  {0, QStringLiteral("S45")}};
const char* const kClassesCLP[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)",
                                   "Acute Tox. 3 (Inhalation)", "STOT SE 1"};

// The EU places and the ticks of the EU lists as the window shows them.
struct ClassementCE {
    std::vector<QString> symboles;  // places 0 to 5
    std::set<std::pair<int, int>> coches;
    bool operator==(const ClassementCE&) const = default;
};

bool memeImage(const QImage& a, const QImage& b) { return Meme_Image(a, b); }

}  // namespace

class ParcoursCETest : public Parcours {
protected:
    ParcoursCETest() { nomFichier_ = kFichierCE; }

    QAction* boutonSysteme() const { return f->tlbMenu->Button(QStringLiteral("SGH")); }
    ClassementCE classementCE() const {
        ClassementCE c;
        for (int p = 0; p < 6; ++p) c.symboles.push_back(Pictogrammes[size_t(p)]);
        for (int L : {11, 12, 0, 1})
            for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k)
                if (f->lstS[size_t(L)]->Selected(k)) c.coches.insert({L, k});
        return c;
    }
    // A symbol of the EU palette put in a place: the place's row chosen, the palette clicked.
    void choisirSymbole(int place, int palette) {
        f->optPicto[size_t(place)]->click();
        QTest::mouseClick(f->imgPicto[size_t(palette)], Qt::LeftButton);
    }
    // The toolbar's system button clicked.
    void basculer() {
        boutonSysteme()->trigger();
    }
    // A fresh program switched to the EU system, the product's name typed, the pictogram tab
    // shown.
    void commencerEtiquetteCE(const QString& nom) {
        nomFichier_ = nom + QStringLiteral(".sgh");
        lancer();
        basculer();
        taper(f->txtName[0], nom);
        f->sstKordavin->setCurrentIndex(3);
    }
    // Step 1: methanol in the old EU system, then File > Save.
    void creerEtiquetteCE();
};

void ParcoursCETest::creerEtiquetteCE() {
    lancer();
    dialogues().messages.clear();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("1"));

    // The toolbar switched to the EU system.
    basculer();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_EQ(reglage(ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH), QStringLiteral("0"));
    EXPECT_FALSE(f->sstCE->isHidden());
    EXPECT_TRUE(f->sstSGH->isHidden());

    // Product name and formula.
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kProduitCE);
    EXPECT_EQ(Fichier_Etiquette, kFichierCE);
    taper(f->txtData[0], QStringLiteral("CH4O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("32,04"));

    // F and T in the first two EU places.
    f->sstKordavin->setCurrentIndex(3);
    ASSERT_TRUE(f->imgPicto[11]->isVisible());
    choisirSymbole(0, 3);  // f
    choisirSymbole(1, 5);  // t
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("f"));
    EXPECT_EQ(Pictogrammes[1], QStringLiteral("t"));
    for (int p = 6; p < 12; ++p) EXPECT_TRUE(Pictogrammes[size_t(p)].isEmpty()) << p;
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    EXPECT_TRUE(f->imgPictoSel[1]->HasPicture());

    // The R and S phrases ticked in the EU lists.
    f->sstKordavin->setCurrentIndex(4);
    for (const auto& [L, code] : kPhrases) {
        const int k = item(L, code);
        ASSERT_GE(k, 0) << code.toStdString();
        f->lstS[size_t(L)]->setSelected(k, true);
    }
    EXPECT_TRUE(modifie());
    EXPECT_TRUE(questions_.empty());
    f->Mnu_Save->trigger();
    ASSERT_TRUE(QFile::exists(fichier())) << (dialogues().messages.empty() ? std::string() : dialogues().messages.back().texte.toStdString());
    EXPECT_FALSE(modifie());
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
}

TEST_F(ParcoursCETest, EuLabelComesBackInAFreshProgramAndSurvivesASystemRoundTrip) {
    creerEtiquetteCE();
    const ClassementCE avant = classementCE();
    ASSERT_EQ(avant.coches.size(), kPhrases.size());
    const QByteArray premier = lireOctets(fichier());
    IniFile::viderCache();
    EXPECT_EQ(LireINI(fichier(), QStringLiteral("SGH"), QStringLiteral("Systeme retenu")), QStringLiteral("0"));

    // A fresh program whose settings say GHS: the label brings its own system back.
    fermer();
    (void)EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH, QStringLiteral("1"));
    lancer();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("1"));
    dialogues().messages.clear();
    dialogues().fichiers.push_back(fichier());
    f->Mnu_Open->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(questions_.empty());
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_FALSE(f->sstCE->isHidden());
    EXPECT_TRUE(f->sstSGH->isHidden());
    EXPECT_EQ(f->txtName[0]->toPlainText(), kProduitCE);
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH4O"));
    EXPECT_EQ(classementCE(), avant);
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    EXPECT_TRUE(f->imgPictoSel[1]->HasPicture());
    EXPECT_FALSE(f->imgPictoSel[2]->HasPicture());
    for (int p = 6; p < 12; ++p) EXPECT_TRUE(Pictogrammes[size_t(p)].isEmpty()) << p;

    // Saved again at once: the same bytes.
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(lireOctets(fichier()), premier);

    // To GHS and back: nothing of the EU label is lost, nothing GHS appears.
    basculer();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(f->sstSGH->isHidden());
    EXPECT_FALSE(f->imgPictoSel[0]->HasPicture());
    EXPECT_TRUE(modifie());
    basculer();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_EQ(classementCE(), avant);
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    EXPECT_TRUE(f->imgPictoSel[1]->HasPicture());
    EXPECT_TRUE(classement().pictos.empty());
    EXPECT_TRUE(questions_.empty());
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);
}

TEST_F(ParcoursCETest, EuLabelPrintsItsPhrasesAndSymbols) {
    creerEtiquetteCE();
    rouvrir();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("0"));
    const QString pdf = chemin(QStringLiteral("methanol_ce.pdf"));
    const QString texte = imprimer(pdf);
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_TRUE(texte.contains(compacter(kProduitCE))) << texte.toStdString();
    // The symbols' captions.
    for (const char* legende : {"F -  Facilement inflammable", "T - Toxique"})
        EXPECT_TRUE(texte.contains(compacter(QString::fromUtf8(legende)))) << legende;
    for (const auto& [L, code] : kPhrases) {
        QString fr = f->lstS[size_t(L)]->List(item(L, code));
        fr = fr.mid(fr.indexOf(u' ') + 1);
        if (fr.startsWith(QStringLiteral(": "))) fr = fr.mid(2);
        EXPECT_TRUE(texte.contains(compacter(fr))) << code.toStdString() << ": " << fr.toStdString();
    }
    // GHS words have no place on an EU label.
    for (const char* absent : {"H225", "H370", "Danger"}) EXPECT_FALSE(texte.contains(QLatin1String(absent))) << absent;
    // The pictures of F and T are on the page, and no other.
    const std::vector<QImage> images = Images_Pdf(pdf, chemin(QStringLiteral("images_ce")));
    ASSERT_EQ(images.size(), 2u) << executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).toStdString();
    for (const char* code : {"f", "t"}) {
        const QImage symbole(Fichier_Pictogramme(QString::fromLatin1(code)));
        ASSERT_FALSE(symbole.isNull()) << code;
        bool trouve = false;
        for (const QImage& i : images) trouve = trouve || memeImage(i, symbole);
        EXPECT_TRUE(trouve) << code;
    }
    // The comparison tells the symbols apart.
    EXPECT_FALSE(memeImage(QImage(Fichier_Pictogramme(QStringLiteral("f"))), QImage(Fichier_Pictogramme(QStringLiteral("t")))));
    EXPECT_FALSE(memeImage(QImage(Fichier_Pictogramme(QStringLiteral("t"))), QImage(Fichier_Pictogramme(QStringLiteral("SGH6")))));
}

TEST_F(ParcoursCETest, ConversionGivesTheClpLabelWhichComesBackAfterReopening) {
    creerEtiquetteCE();
    std::deque<QString> reponses{QStringLiteral("Liquide inflammable cat.2"),
                                 QStringLiteral("Substance à l'état gazeux ou sous forme de poussières/brouillard")};
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList& options) {
        questions_.push_back(q);
        if (reponses.empty()) {
            ADD_FAILURE() << "unexpected question: " << q.toStdString();
            return QString();
        }
        const QString r = reponses.front();
        reponses.pop_front();
        EXPECT_TRUE(options.contains(r)) << r.toStdString();
        return r;
    };
    const ClassementCE ce = classementCE();
    dialogues().messages.clear();
    f->Mnu_ConversionSGH->trigger();

    EXPECT_TRUE(reponses.empty());
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_TRUE(questions_[0].startsWith(QStringLiteral("Risque R11 à convertir :\r\n")));
    EXPECT_TRUE(questions_[1].startsWith(QStringLiteral("Risque R23/24/25 à convertir :\r\n")));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_EQ(reglage(ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH), QStringLiteral("1"));
    EXPECT_FALSE(f->sstSGH->isHidden());
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    int cochees = 0;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) cochees += f->tvwClasses->Checked(n) ? 1 : 0;
    const Classement sgh = classement();
    EXPECT_EQ(sgh.pictos, (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6"), QStringLiteral("SGH8")}));
    EXPECT_EQ(sgh.mention, QStringLiteral("Danger"));
    EXPECT_TRUE(sgh.coches.count({7, item(7, QStringLiteral("H225"))}));
    EXPECT_TRUE(sgh.coches.count({8, item(8, QStringLiteral("H301+H311+H331"))}));
    EXPECT_TRUE(sgh.coches.count({8, item(8, QStringLiteral("H370"))}));
    for (const char* h : {"H301", "H311", "H331"}) EXPECT_FALSE(sgh.coches.count({8, item(8, QString::fromLatin1(h))})) << h;
    // The old classification stays as it was.
    EXPECT_EQ(classementCE(), ce);
    EXPECT_TRUE(modifie());

    // Saved and opened in a fresh program: the classes, ticks and signal word come back,
    // without a question.
    f->Mnu_Save->trigger();
    const QByteArray premier = lireOctets(fichier());
    const size_t poses = questions_.size();
    rouvrir();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(questions_.size(), poses);
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_EQ(classement(), sgh);
    EXPECT_EQ(classementCE(), ce);
    int cocheesApres = 0;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) cocheesApres += f->tvwClasses->Checked(n) ? 1 : 0;
    EXPECT_EQ(cocheesApres, cochees);
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);

    // On paper: the GHS statements and signal word.
    const QString texte = imprimer(chemin(QStringLiteral("converti.pdf")));
    for (const char* h : {"H225", "H301+H311+H331", "H370", "Danger"}) EXPECT_TRUE(texte.contains(QLatin1String(h))) << h;
    EXPECT_FALSE(texte.contains(QStringLiteral("R23/24/25")));
}

// The conversion run on the label opened in a fresh program, then run again (the same
// questions, the same answers): the same CLP label both times, the skull of Acute Tox. 3
// included, and still the same after a switch to EU and back and after saving and opening.
TEST_F(ParcoursCETest, ConversionRunAgainOnTheReopenedLabelGivesTheSameClpLabel) {
    creerEtiquetteCE();
    rouvrir();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("0"));
    // Answers: Flam. Liq. 2, Acute Tox. 3 (Inhalation), each time.
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList& options) {
        questions_.push_back(q);
        return options.value(1);
    };
    f->Mnu_ConversionSGH->trigger();
    const Classement une = classement();
    EXPECT_EQ(une.pictos, (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6"), QStringLiteral("SGH8")}));
    EXPECT_EQ(une.mention, QStringLiteral("Danger"));
    EXPECT_EQ(questions_.size(), 2u);

    // Run again, it replaces the GHS part it made, when the user agrees.
    dialogues().reponses = {vbYes};
    f->Mnu_ConversionSGH->trigger();
    EXPECT_EQ(questions_.size(), 4u);
    EXPECT_EQ(classement(), une);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p + 6)].isEmpty()) << p;

    basculer();
    basculer();
    EXPECT_EQ(classement(), une);
    f->Mnu_Save->trigger();
    rouvrir();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(questions_.size(), 4u);
    EXPECT_EQ(classement(), une);
}

// A converted label switched back to EU and saved: it opens in the EU system with both
// classifications, saves to the same bytes, and its GHS part is there after a switch.
TEST_F(ParcoursCETest, ConvertedLabelSavedInTheEuSystemKeepsBothClassifications) {
    creerEtiquetteCE();
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList& options) {
        questions_.push_back(q);
        return options.value(1);
    };
    f->Mnu_ConversionSGH->trigger();
    const Classement sgh = classement();
    ASSERT_EQ(sgh.pictos.size(), 3u);
    basculer();
    const ClassementCE ce = classementCE();
    f->Mnu_Save->trigger();
    const QByteArray premier = lireOctets(fichier());
    IniFile::viderCache();
    EXPECT_EQ(LireINI(fichier(), QStringLiteral("SGH"), QStringLiteral("Systeme retenu")), QStringLiteral("0"));

    rouvrir();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(questions_.size(), 2u);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_FALSE(modifie());
    EXPECT_EQ(classementCE(), ce);
    EXPECT_EQ(classement(), sgh);
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p)].isEmpty()) << p;
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);
    basculer();
    EXPECT_EQ(classement(), sgh);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p + 6)].isEmpty()) << p;
}

// A label opened while the other system is shown brings its own system and nothing of the
// label shown before: no symbol, tick or class of the other one.
TEST_F(ParcoursCETest, OpeningALabelOfTheOtherSystemKeepsNothingOfThePreviousOne) {
    creerEtiquetteCE();
    f->Mnu_New->trigger();
    basculer();
    ASSERT_EQ(Systeme_SGH, QStringLiteral("1"));
    taper(f->txtName[0], QStringLiteral("Toluene"));
    f->sstKordavin->setCurrentIndex(5);
    cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    cliquerClasse(QStringLiteral("Skin Irrit. 2"), true);
    const Classement toluene = classement();
    f->Mnu_Save->trigger();
    const QString fichierToluene = stockage_ + QStringLiteral("Toluene.sgh");
    ASSERT_TRUE(QFile::exists(fichierToluene));

    // The EU label opened while the GHS one is shown.
    dialogues().fichiers.push_back(fichier());
    f->Mnu_Open->trigger();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_EQ(classement().coches.size(), kPhrases.size());
    EXPECT_TRUE(classement().pictos.empty());
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p)].isEmpty()) << p;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) EXPECT_FALSE(f->tvwClasses->Checked(n)) << n;
    basculer();
    for (int p = 0; p < 6; ++p) EXPECT_FALSE(f->imgPictoSel[size_t(p)]->HasPicture()) << p;
    basculer();
    f->Mnu_Save->trigger();

    // The GHS label opened while the EU one is shown.
    dialogues().fichiers.push_back(fichierToluene);
    f->Mnu_Open->trigger();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_EQ(classement(), toluene);
    const ClassementCE ce = classementCE();
    EXPECT_TRUE(ce.coches.empty());
    for (const QString& s : ce.symboles) EXPECT_TRUE(s.isEmpty());
    for (int p = 0; p < 6; ++p) EXPECT_EQ(f->imgPictoSel[size_t(p)]->HasPicture(), !Pictogrammes[size_t(p + 6)].isEmpty()) << p;
    basculer();
    for (int p = 0; p < 6; ++p) EXPECT_FALSE(f->imgPictoSel[size_t(p)]->HasPicture()) << p;
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(questions_.empty());
}

// A corrosive mixture, C; R34 - Xn; R22 - Xi; R37 - R43, converted as CLP Annex VII says:
// Skin Corr. 1B, Acute Tox. 4 (Oral), STOT SE 3, Skin Sens. 1; GHS05 and GHS07 (not for
// irritation, so both stay), "Danger"; the same after saving and opening.
TEST_F(ParcoursCETest, CorrosiveMixtureConvertsToTheClpLabel) {
    commencerEtiquetteCE(QStringLiteral("Melange"));
    // The old rule makes Xn and Xi optional beside C: kept.
    dialogues().reponses = {vbYes, vbYes};
    choisirSymbole(0, 7);  // c
    choisirSymbole(1, 6);  // xn
    choisirSymbole(2, 8);  // xi
    ASSERT_EQ(classementCE().symboles, (std::vector<QString>{QStringLiteral("c"), QStringLiteral("xn"), QStringLiteral("xi"), {}, {}, {}}));
    for (const char* r : {"R22", "R34", "R37", "R43"}) f->lstS[11]->setSelected(item(11, QString::fromLatin1(r)), true);
    dialogues().messages.clear();
    f->Mnu_ConversionSGH->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(questions_.empty());
    for (const char* c : {"Skin Corr. 1B", "Acute Tox. 4 (Oral)", "STOT SE 3 - Resp. Irrit.", "Skin Sens. 1"})
        EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    const Classement c = classement();
    EXPECT_EQ(c.pictos, (std::set<QString>{QStringLiteral("SGH5"), QStringLiteral("SGH7")}));
    EXPECT_EQ(c.mention, QStringLiteral("Danger"));
    for (const char* h : {"H302", "H314", "H317", "H335"}) {
        int L = 0, k = 0;
        ASSERT_TRUE(Item_Du_Code(QString::fromLatin1(h), L, k)) << h;
        EXPECT_TRUE(c.coches.count({L, k})) << h;
    }
    f->Mnu_Save->trigger();
    const QByteArray premier = lireOctets(fichier());
    rouvrir();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(classement(), c);
    EXPECT_FALSE(modifie());
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);
}

// T; R49 - R60 - R61 converted: Carc. 1A with H350i, Repr. 1A with H360FD, without a question;
// the variants come back with the label and are printed.
TEST_F(ParcoursCETest, ConvertedVariantsOfH350AndH360ComeBackAndArePrinted) {
    commencerEtiquetteCE(QStringLiteral("Chromate"));
    choisirSymbole(0, 5);  // t
    for (const char* r : {"R49", "R60", "R61"}) f->lstS[11]->setSelected(item(11, QString::fromLatin1(r)), true);
    dialogues().messages.clear();
    f->Mnu_ConversionSGH->trigger();
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    const Classement c = classement();
    EXPECT_EQ(c.pictos, std::set<QString>{QStringLiteral("SGH8")});
    f->Mnu_Save->trigger();

    rouvrir();
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(classement(), c);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    const QString texte = imprimer(chemin(QStringLiteral("chromate.pdf")));
    for (const char* h : {"H350i", "H360FD", "Danger"}) EXPECT_TRUE(texte.contains(QLatin1String(h))) << h;
}

// An R and an S phrase reworded in the box under the lists: the new texts come back with the
// label, save to the same bytes and are printed.
TEST_F(ParcoursCETest, RewordedRAndSPhrasesComeBackAndArePrinted) {
    creerEtiquetteCE();
    f->sstKordavin->setCurrentIndex(4);
    const int r11 = item(11, QStringLiteral("R11"));
    f->lstS[11]->setListIndex(r11);
    EXPECT_TRUE(f->txtModifPhrasesHP->toPlainText().startsWith(QStringLiteral("R11 ")));
    f->txtModifPhrasesHP->setPlainText(QStringLiteral("R11 : Très facilement\ninflammable (reformulé)"));
    f->cmdValidMention->click();
    const int s7 = item(0, QStringLiteral("S7"));
    f->lstS[0]->setListIndex(s7);
    EXPECT_TRUE(f->txtModifPhrasesHP->toPlainText().startsWith(QStringLiteral("S7 ")));
    f->txtModifPhrasesHP->setPlainText(QStringLiteral("S7 : Garder le bouchon vissé"));
    f->cmdValidMention->click();
    const QString texteR11 = f->lstS[11]->List(r11), texteS7 = f->lstS[0]->List(s7);
    EXPECT_TRUE(texteR11.contains(QStringLiteral("(reformulé)")));
    EXPECT_TRUE(f->lstS[11]->Selected(r11));
    f->Mnu_Save->trigger();
    const QByteArray premier = lireOctets(fichier());

    rouvrir();
    EXPECT_EQ(f->lstS[11]->List(r11), texteR11);
    EXPECT_EQ(f->lstS[0]->List(s7), texteS7);
    EXPECT_FALSE(modifie());
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(fichier()), premier);
    const QString texte = imprimer(chemin(QStringLiteral("reformule.pdf")));
    EXPECT_TRUE(texte.contains(compacter(QStringLiteral("Très facilement inflammable (reformulé)")))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(compacter(QStringLiteral("Garder le bouchon vissé")))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(compacter(QStringLiteral("Conserver le récipient bien fermé"))));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
}

// The program started again opens in the EU system (the toolbar's choice is kept); a symbol
// removed and a caption hidden stay so after saving and opening, and on paper.
TEST_F(ParcoursCETest, SymbolRemovedAndCaptionHiddenStaySoInTheEuSystem) {
    creerEtiquetteCE();
    fermer();
    lancer();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(BarreOutils::Pressed(boutonSysteme()));
    f->sstKordavin->setCurrentIndex(3);
    EXPECT_TRUE(f->imgPicto[11]->isVisible());
    dialogues().fichiers.push_back(fichier());
    f->Mnu_Open->trigger();
    f->sstKordavin->setCurrentIndex(3);
    f->cmdRAZ[1]->click();
    EXPECT_TRUE(Pictogrammes[1].isEmpty());
    EXPECT_FALSE(f->imgPictoSel[1]->HasPicture());
    f->chkLabelPicto[0]->click();
    ASSERT_FALSE(f->chkLabelPicto[0]->isChecked());
    f->Mnu_Save->trigger();

    rouvrir();
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("f"));
    EXPECT_TRUE(Pictogrammes[1].isEmpty());
    EXPECT_FALSE(f->imgPictoSel[1]->HasPicture());
    EXPECT_FALSE(f->chkLabelPicto[0]->isChecked());
    const QString pdf = chemin(QStringLiteral("sans_t.pdf"));
    const QString texte = imprimer(pdf);
    ASSERT_EQ(f->txtLabelPicto[0]->toPlainText(), QStringLiteral("F -  Facilement inflammable"));
    EXPECT_FALSE(texte.contains(compacter(f->txtLabelPicto[0]->toPlainText()))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("R23/24/25")));
    const QString racine = chemin(QStringLiteral("images_sans_t"));
    executer(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, racine});
    EXPECT_TRUE(memeImage(QImage(racine + QStringLiteral("-000.png")), QImage(Fichier_Pictogramme(QStringLiteral("f")))));
    EXPECT_FALSE(QFile::exists(racine + QStringLiteral("-001.png")));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
}

namespace {
// The settings file placed, for the life of the object, under a path where a file stands
// where a folder is expected: every write of a setting is refused, for root too.
class ReglagesSousUnFichier {
public:
    explicit ReglagesSousUnFichier(const QString& fichierBloquant) : avant_(Fichier_INI) {
        QFile f(fichierBloquant);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        Fichier_INI = fichierBloquant + QStringLiteral("/ConfETQ_test.ini");
        IniFile::viderCache();
    }
    ~ReglagesSousUnFichier() {
        Fichier_INI = avant_;
        IniFile::viderCache();
    }
    ReglagesSousUnFichier(const ReglagesSousUnFichier&) = delete;
    ReglagesSousUnFichier& operator=(const ReglagesSousUnFichier&) = delete;

private:
    QString avant_;
};
}  // namespace

// A settings file that refuses writes decides nothing about the label: a class ticked on the
// EU label switches it to GHS and puts the class's pictogram into a GHS place, the EU symbols
// staying as they were; the refusal is told once and the EU system stays the default of the
// next start.
TEST_F(ParcoursCETest, ClassTickedOnAnEuLabelWithARefusingSettingsFilePutsTheGhsPictogramInAGhsPlace) {
    commencerEtiquetteCE(QStringLiteral("Solvant"));
    choisirSymbole(0, 3);  // f
    ASSERT_EQ(Systeme_SGH, QStringLiteral("0"));
    const ClassementCE ce = classementCE();
    dialogues().messages.clear();
    {
        ReglagesSousUnFichier refus(chemin(QStringLiteral("bloquant")));
        cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    }
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().messages.back().texte.toStdString();
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le réglage n'a pas pu être enregistré : ")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(BarreOutils::Pressed(boutonSysteme()));
    EXPECT_FALSE(f->sstSGH->isHidden());
    EXPECT_EQ(classementCE(), ce);
    const Classement sgh = classement();
    EXPECT_EQ(sgh.pictos, std::set<QString>{QStringLiteral("SGH2")});
    EXPECT_EQ(sgh.mention, QStringLiteral("Danger"));
    EXPECT_TRUE(sgh.coches.count({7, item(7, QStringLiteral("H225"))}));
    // Every place holds a code of its own system's palette.
    for (int p = 0; p < 12; ++p) {
        const QString& code = Pictogrammes[size_t(p)];
        if (code.isEmpty()) continue;
        bool connu = false;
        for (int n = 0; n < Taille_Palette(p >= 6); ++n) connu = connu || Code_Palette(n, p >= 6) == code;
        EXPECT_TRUE(connu) << p << " " << code.toStdString();
    }
    // The rows show the GHS places: the flame's row alone has a picture.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(f->imgPictoSel[size_t(r)]->HasPicture(), Pictogrammes[size_t(r + 6)] == QStringLiteral("SGH2")) << r;
    EXPECT_EQ(reglage(ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH), QStringLiteral("0"));
}

// The conversion with a settings file that refuses writes gives the same CLP label as with a
// writable one, told once; the old classification stays as it was.
TEST_F(ParcoursCETest, ConversionWithARefusingSettingsFileGivesTheClpLabelToldOnce) {
    creerEtiquetteCE();
    Reponse_Scriptee_Etat_Physique = [&](const QString& q, const QStringList& options) {
        questions_.push_back(q);
        return options.value(1);
    };
    const ClassementCE ce = classementCE();
    dialogues().messages.clear();
    {
        ReglagesSousUnFichier refus(chemin(QStringLiteral("bloquant")));
        f->Mnu_ConversionSGH->trigger();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().messages.back().texte.toStdString();
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le réglage n'a pas pu être enregistré : ")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_FALSE(f->sstSGH->isHidden());
    for (const char* c : kClassesCLP) EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(c)))) << c;
    const Classement sgh = classement();
    EXPECT_EQ(sgh.pictos, (std::set<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6"), QStringLiteral("SGH8")}));
    EXPECT_EQ(sgh.mention, QStringLiteral("Danger"));
    EXPECT_EQ(classementCE(), ce);
    EXPECT_EQ(reglage(ConfigUtilisateur::Preferences, ConfigUtilisateur::SystemeSGH), QStringLiteral("0"));
}
