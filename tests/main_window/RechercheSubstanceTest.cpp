// From the substance table to the label and back, as a user does it in the main window: the
// search buttons beside the name and number boxes, "Copier" of the substance window, and
// "Ajouter la substance" that stores the label's substance.
#include "FenetrePrincipale.h"
#include "Proprietes.h"
#include "Communs.h"
#include "DisquePlein.h"
#include "TuerEcritures.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "hazard_rules/Listes_Phrases.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "platform/ControlesVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Regles_Transfert.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"
#include "substances/modCAS.h"
#include "substances/modComposants.h"
#include "platform/Grille.h"
#include "document/DocumentEtiquette.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {


// The codes of the ticked items of some lists, in list order.
QStringList coches(frmKordavin* f, std::initializer_list<int> listes) {
    QStringList codes;
    for (int l : listes)
        for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i)
            if (f->lstS[size_t(l)]->Selected(i)) codes << Code_Item_Phrase(f->lstS[size_t(l)]->List(i));
    return codes;
}

QStringList pictos() {
    QStringList p;
    for (const QString& c : Pictogrammes)
        if (!c.isEmpty()) p << c.toLower();  // the class rules write "SGH2", the transfer "sgh2"
    std::sort(p.begin(), p.end());
    return p;
}

QStringList classesCochees(frmKordavin* f) {
    QStringList c;
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) {
        if (!f->tvwClasses->Checked(n)) continue;
        const QString code = Code_Noeud_Enregistre(f->tvwClasses->Text(n));
        if (!code.isEmpty()) c << code;
    }
    return c;
}

QByteArray empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

class RechercheSubstanceTest : public FenetrePrincipaleTest {
protected:
    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
        // The variant questions of H350, H360 and H361: the first option.
        Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& o) {
            questionsVariantes_ << q;
            return o.value(0);
        };
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        frmCAS::unload();
        FenetrePrincipaleTest::TearDown();
    }
    // The data folder's table: the shared Annex VI table through a link (never copied), or a
    // copy of a fixture.
    void tableAnnexeVI() {
        QFile::remove(table_);
        ASSERT_TRUE(QFile::link(annexeVI(), table_));
    }
    void tableFixture(const QString& nom = QStringLiteral("substances/DataSubs.sbs")) {
        QFile::remove(table_);
        ASSERT_TRUE(QFile::copy(fixture(nom), table_));
        QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A table written as the program writes it (Windows-1252).
    void ecrireTable(const QString& texte) {
        QFile::remove(table_);
        QFile f(table_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCp1252(texte));
    }
    void chercherNom(frmKordavin* f, const QString& nom) {
        f->txtName[0]->setPlainText(nom);
        f->cmdSearch[0]->click();
    }
    void chercherNumero(frmKordavin* f, int boite, const QString& numero) {
        f->mebCAS_EINECS[size_t(boite)]->setTextVB(numero);
        f->cmdSearch[size_t(2 + boite)]->click();
    }
    void verifierMethanol(frmKordavin* f) {
        EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh6", "sgh8"}));
        EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
        // The three acute-toxicity statements once, combined; none of them also on its own.
        EXPECT_EQ(coches(f, {7, 8, 9}), (QStringList{"H225", "H370", "H301+H311+H331"}));
        EXPECT_EQ(classesCochees(f), (QStringList{"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)",
                                                  "Acute Tox. 3 (Inhalation)", "STOT SE 1"}));
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("67-56-1"));
        EXPECT_EQ(f->mebCAS_EINECS[1]->Text(), QStringLiteral("603-001-00-X"));
        EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-659-6"));
    }
    // The program started afresh on a table of these bytes, shown and active, the product name
    // typed into its box on its tab.
    frmKordavin* demarrerEtTaperLeNom(const QByteArray& octets, const QString& nom) {
        frmKordavin::unload();
        QFile::remove(table_);
        {
            QFile t(table_);
            EXPECT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(octets);
        }
        frmKordavin* f = demarrer();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(f->txtName[0])) f->sstKordavin->setCurrentIndex(i);
        EXPECT_TRUE(f->txtName[0]->isVisible());
        f->txtName[0]->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), nom);
        EXPECT_EQ(f->txtName[0]->toPlainText(), nom);
        return f;
    }
    QString table_;
    QStringList questionsVariantes_;
};

TEST_F(RechercheSubstanceTest, MethanolParNomDansLAnnexeVI) {
    tableAnnexeVI();
    const QByteArray avant = empreinte(table_);
    frmKordavin* f = demarrer();
    f->sstKordavin->setCurrentIndex(1);
    dialogues().reponses = {vbYes};
    chercherNom(f, QStringLiteral("Méthanol"));
    ASSERT_FALSE(dialogues().messages.empty());
    const MessageEnregistre& q = dialogues().messages.front();
    EXPECT_EQ(q.titre, QStringLiteral("Kordavin - Sélection substance"));
    EXPECT_EQ(q.texte, QStringLiteral("La substance : Méthanol\r\nest effectivement présente dans la base de données.\r\n"
                                      "Souhaitez-vous recopier les données de cette substance depuis la base de données sur l'étiquette ?"));
    verifierMethanol(f);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Méthanol"));  // the name as typed
    EXPECT_EQ(f->sstKordavin->currentIndex(), 1);                          // the tab given back
    EXPECT_EQ(empreinte(table_), avant);
}

TEST_F(RechercheSubstanceTest, MethanolParNumeroCASDansLAnnexeVI) {
    tableAnnexeVI();
    frmKordavin* f = demarrer();
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("67-56-1"));
    ASSERT_GE(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages.front().titre, QStringLiteral("Kordavin - Recherche d'une substance"));
    EXPECT_EQ(dialogues().messages.front().texte, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\nmethanol"));
    verifierMethanol(f);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("methanol"));  // the stored name
    // The index and EC number buttons find it too.
    for (const auto& [boite, numero] : {std::pair{1, "603-001-00-X"}, std::pair{2, "200-659-6"}}) {
        SCOPED_TRACE(numero);
        New_Etiquette();
        dialogues().reponses = {vbYes};
        chercherNumero(f, boite, QString::fromUtf8(numero));
        verifierMethanol(f);
    }
}

TEST_F(RechercheSubstanceTest, SubstancesDeLaTableParNomEtParNumero) {
    // The record's pictograms, its classes that the class tree has and its hazard statements
    // reach the label, whichever button finds it.
    struct Cas {
        const char* nom;
        const char* cas;
        QStringList pictos;
        QStringList classes;
        QStringList dangers;
        const char* mention;
    };
    const Cas cas[] = {
        {"acétone", "67-64-1", {"sgh2", "sgh7"}, {"Flam. Liq. 2", "Eye Irrit. 2"}, {"H225", "H319", "H336", "EUH066"}, "Danger"},
        {"éthanol", "64-17-5", {"sgh2"}, {"Flam. Liq. 2"}, {"H225"}, "Danger"},
        {"acide acétique", "64-19-7", {"sgh2", "sgh5"}, {"Flam. Liq. 3", "Skin Corr. 1A"}, {"H226", "H314"}, "Danger"},
        {"benzène", "71-43-2", {"sgh2", "sgh7", "sgh8"},
         {"Flam. Liq. 2", "Eye Irrit. 2", "Skin Irrit. 2", "Muta. 1B", "Carc. 1A", "STOT RE 1", "Asp. Tox. 1"},
         {"H225", "H304", "H315", "H319", "H340", "H350", "H372"}, "Danger"},
        {"chloroforme", "67-66-3", {"sgh7", "sgh8"}, {"Skin Irrit. 2", "Carc. 2", "STOT RE 2"}, {"H302", "H315", "H351", "H373"},
         "Attention"},
    };
    tableFixture();
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    for (const Cas& c : cas) {
        for (bool parNumero : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (parNumero ? " par numéro" : " par nom"));
            New_Etiquette();
            if (parNumero) chercherNumero(f, 0, QString::fromUtf8(c.cas));
            else chercherNom(f, QString::fromUtf8(c.nom).toUpper());
            EXPECT_EQ(pictos(), c.pictos);
            QStringList classes = classesCochees(f), attendues = c.classes;
            std::sort(classes.begin(), classes.end());
            std::sort(attendues.begin(), attendues.end());
            EXPECT_EQ(classes, attendues);
            QStringList dangers = coches(f, {7, 8, 9, 10});
            for (const QString& d : c.dangers) EXPECT_TRUE(dangers.contains(d)) << d.toStdString() << " in " << dangers.join(u' ').toStdString();
            EXPECT_EQ(f->cboWarning->currentText(), QString::fromUtf8(c.mention));
            EXPECT_EQ(f->txtName[0]->toPlainText(), parNumero ? QString::fromUtf8(c.nom) : QString::fromUtf8(c.nom).toUpper());
        }
    }
}

TEST_F(RechercheSubstanceTest, NumeroPartielOffreChaqueCandidatPuisLeMessage) {
    ecrireTable(QStringLiteral("[éthanol]\r\nCAS=64-17-5\r\n[alcool]\r\nCAS=64-17-5\r\n[autre]\r\nCAS=64-17-55\r\n[eau]\r\nCAS=7732-18-5\r\n"));
    frmKordavin* f = demarrer();
    f->txtName[0]->setPlainText(QStringLiteral("Mon produit"));
    dialogues().reponses = {vbNo, vbNo, vbNo, vbOK};
    Recherche_Par_Numero(QStringLiteral("64-17-"), QStringLiteral("CAS"));
    const auto textes = dialogues().textes();
    const QString q = QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\n");
    EXPECT_EQ(textes, (std::vector<QString>{q + "éthanol", q + "alcool", q + "autre",
                                            "La substance ayant le n° 64-17- n'est pas présente dans la base de données."}));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Mon produit"));
    EXPECT_TRUE(pictos().isEmpty());

    // The second candidate taken: its name and numbers, and the other names of its CAS number.
    dialogues().messages.clear();
    dialogues().reponses = {vbNo, vbYes};
    chercherNumero(f, 0, QStringLiteral("64-17-5"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("alcool"));
    // "autre" holds a longer number (64-17-55): no other name of this substance.
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("éthanol"));
    EXPECT_EQ(dialogues().messages.size(), 2u);
}

TEST_F(RechercheSubstanceTest, NomAbsentOuTableAbsente) {
    // The message once, the label unchanged; a missing table says the same and creates nothing.
    ecrireTable(QStringLiteral("[acétone]\r\nCAS=67-64-1\r\nPicto=SGH2\r\n"));
    frmKordavin* f = demarrer();
    for (bool absente : {false, true}) {
        if (absente) QFile::remove(table_);
        dialogues().messages.clear();
        dialogues().reponses = {vbOK};
        chercherNom(f, QStringLiteral("  acetone  x "));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin"));
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance : acetone  x\r\nn'existe pas dans la base de données."));
        EXPECT_TRUE(pictos().isEmpty());
        EXPECT_EQ(QFile::exists(table_), !absente);
    }
    // By number, a missing table ends silently.
    dialogues().messages.clear();
    Recherche_Par_Numero(QStringLiteral("67-64-1"), QStringLiteral("CAS"));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(RechercheSubstanceTest, CrochetDansUneValeurNOuvrePasDeSection) {
    // A formula holding "[" before the record found: the record is still the right one.
    ecrireTable(QStringLiteral("[cobalt]\r\nFormChim=[Co(NH3)6]Cl3\r\nCAS=10534-89-1\r\n"
                               "[acide nitrique]\r\nCAS=7697-37-2\r\nPicto=SGH3 SGH5\r\nClasseSGH=Ox. Liq. 3; Skin Corr. 1A\r\n"
                               "Densité=1,40") + Chr(160) + QStringLiteral("1,42\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    chercherNumero(f, 0, QStringLiteral("7697-37-2"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("acide nitrique"));
    EXPECT_EQ(pictos(), (QStringList{"sgh3", "sgh5"}));
    EXPECT_EQ(classesCochees(f), (QStringList{"Ox. Liq. 3", "Skin Corr. 1A"}));
    EXPECT_EQ(f->txtData[3]->text(), QStringLiteral("1,40"));
    EXPECT_EQ(f->txtData[4]->text(), QStringLiteral("1,42"));
    EXPECT_EQ(f->txtData[0]->text(), QString());
}

TEST_F(RechercheSubstanceTest, EnregistrementHostileNeBloquePas) {
    // Every key huge, codes unknown or in older notations: what is valid reaches the label.
    const QString enorme(1 << 20, u'x');
    const QString t = QStringLiteral("[vide]\r\n[hostile]\r\nCAS=") + enorme + QStringLiteral("\r\nFormChim=") + enorme + QStringLiteral("\r\nDensité=") + enorme +
                      QStringLiteral("\r\nPicto=sgh0  sgh12 SGH5 zz ") + QStringLiteral("sgh2 ").repeated(20) +
                      QStringLiteral("\r\nDanger=H999 X12 H314\r\nClasseSGH=;;Skin Corr. 1A;;skin corr. 1b; Acute Tox. 3 - Oral;\r\n"
                                     "Prudence=") + enorme + QStringLiteral("\r\n");
    ecrireTable(t);
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    chercherNom(f, QStringLiteral("hostile"));
    EXPECT_EQ(classesCochees(f), QStringList{"Skin Corr. 1A"});
    EXPECT_TRUE(pictos().contains(QStringLiteral("sgh5")));
    EXPECT_TRUE(pictos().contains(QStringLiteral("sgh2")));
    EXPECT_TRUE(coches(f, {8}).contains(QStringLiteral("H314")));
    EXPECT_FALSE(f->txtData[0]->text().isEmpty());
    // A record with no key at all empties the data and leaves the rest.
    New_Etiquette();
    chercherNom(f, QStringLiteral("vide"));
    EXPECT_TRUE(pictos().isEmpty());
    EXPECT_TRUE(classesCochees(f).isEmpty());
}

// A stored name longer than the product name box accepts: the label receives what the box
// holds and the user is told, whichever way the substance comes; saved and opened again, the
// label shows the same name without a word about a cut.
TEST_F(RechercheSubstanceTest, ClassesInconnuesSontNommeesApresLaCopie) {
    // A hand-typed record whose acute toxicity lacks its route and whose STOT SE 3 lacks its
    // effect: the classes the tree knows are ticked, the others are named, by either search.
    ecrireTable(QStringLiteral("[solvant maison]\r\nCAS=110-54-3\r\n"
                               "ClasseSGH=Flam. Liq. 2; Acute Tox. 3; EUH066; STOT SE 3; Acute Tox. 3\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    for (bool parNumero : {false, true}) {
        SCOPED_TRACE(parNumero ? "par numéro" : "par nom");
        New_Etiquette();
        dialogues().messages.clear();
        if (parNumero) chercherNumero(f, 0, QStringLiteral("110-54-3"));
        else chercherNom(f, QStringLiteral("solvant maison"));
        EXPECT_EQ(classesCochees(f), QStringList{"Flam. Liq. 2"});
        EXPECT_TRUE(coches(f, {10}).contains(QStringLiteral("EUH066")));
        ASSERT_FALSE(dialogues().messages.empty());
        const MessageEnregistre& m = dialogues().messages.back();
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Sélection substance"));
        EXPECT_EQ(m.icone(), vbExclamation);
        EXPECT_EQ(m.texte, QStringLiteral("Ces classes de la fiche ne sont pas connues du programme et n'ont pas été cochées :\r\n"
                                          "Acute Tox. 3 ; STOT SE 3\r\n"
                                          "Cochez les classes voulues dans l'onglet « Classe de dangers »."));
    }
}

TEST_F(RechercheSubstanceTest, UnNomTropLongEstCoupeALaLongueurDuChamp) {
    const QString nom = QStringLiteral("polymere ") + QString(1991, u'x');
    ecrireTable(u'[' + nom + QStringLiteral("]\r\nCAS=9002-88-4\r\n"));
    frmKordavin* f = demarrer();
    for (bool parFenetre : {false, true}) {
        SCOPED_TRACE(parFenetre ? "Copier" : "recherche par numéro");
        New_Etiquette();
        dialogues().messages.clear();
        if (parFenetre) {
            f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));  // the label as saved: no save question
            QTimer::singleShot(0, [&] {
                auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
                ASSERT_NE(c, nullptr);
                c->txtSub->setText(QStringLiteral("polym"));
                c->fgdCAS_Click();
                c->cmdCopy->click();
                if (c->isVisible()) c->close();
            });
            f->Mnu_CAS->trigger();
        } else {
            dialogues().reponses = {vbYes};
            chercherNumero(f, 0, QStringLiteral("9002-88-4"));
        }
        EXPECT_EQ(f->txtName[0]->toPlainText(), nom.left(kLongueurMaxLigne));
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_EQ(dialogues().messages.back().texte,
                  QStringLiteral("Le nom de cette substance a 2000 caractères ; le nom du produit en accepte 1000 au plus.\r\n"
                                 "L'étiquette reçoit ses 1000 premiers caractères."));
        EXPECT_EQ(dialogues().messages.back().icone(), vbExclamation);
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("9002-88-4"));
    }
    dialogues().messages.clear();
    f->Mnu_Save->trigger();
    const QString fichier = Chemin_Stockage + Fichier_Etiquette;
    ASSERT_TRUE(QFile::exists(fichier));
    // The picture too, named after the label.
    EXPECT_TRUE(QFile::exists(Chemin_Image_Etiquette(Fichier_Etiquette)));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    // Saved again over itself.
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    New_Etiquette();
    dialogues().reponses = {vbNo};
    dialogues().fichiers.push_back(fichier);
    f->Mnu_Open->trigger();
    dialogues().messages.erase(dialogues().messages.begin());  // the question about the emptied label
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    EXPECT_EQ(f->txtName[0]->toPlainText(), nom.left(kLongueurMaxLigne));
}

namespace {

// What the substance window's fields hold before "Copier".
struct Saisie {
    QString nom;
    QString cas;                 // as the masked box shows it
    std::array<QString, 12> donnees;
    QString dangers, prudences, pictos, classes;
};

// Opens the substance window from the main window (Ctrl+T), fills its fields and clicks
// "Copier". True when the window was seen and is closed afterwards.
bool copierDepuisFenetre(frmKordavin* f, const Saisie& s) {
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vue = true;
        c->cmdRAZ->click();
        c->txtName[0]->setText(s.nom);
        if (!s.cas.isEmpty()) c->mebAjout[0]->setTextVB(s.cas);
        for (int i : {0, 1, 2, 3, 5, 7, 9, 10, 11}) c->txtData[size_t(i)]->setText(s.donnees[size_t(i)]);
        c->txtSGH[0]->setText(s.dangers);
        c->txtSGH[1]->setText(s.prudences);
        c->txtSGH[2]->setText(s.pictos);
        c->txtSGH[3]->setText(s.classes);
        c->cmdCopy->click();
        if (c->isVisible()) c->close();  // the transfer closes it; a failure must not block
    });
    f->Mnu_CAS->trigger();
    return vue && !frmCAS::estCharge();
}

// Shows a row of the substance window in its fields, as a click on its name does.
void Montrer_Ligne(frmCAS* c, const QString& nom) {
    GrilleTable* g = c->fgdCAS;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == nom) g->setRow(r);
    g->setCol(0);
    c->fgdCAS_Click();
}

// Opens the substance window from the main window, shows the row of that name in its fields,
// lets `avant` look at them or type over them, and presses "Copier". False when the window
// never came.
bool Copier_Ligne(frmKordavin* f, const QString& nom, const std::function<void(frmCAS*)>& avant = {}) {
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vue = true;
        Montrer_Ligne(c, nom);
        if (avant) avant(c);
        c->cmdCopy->click();
        if (c->isVisible()) c->close();  // the transfer closes it; a failure must not block
    });
    f->Mnu_CAS->trigger();
    return vue;
}

// Waits until the substance window is the active window. When it never becomes active, the
// test fails (what it would check then is not checked) and the window is closed, so that its
// modal loop ends.
bool Active_Sinon_Fermee(frmCAS* c) {
    if (QTest::qWaitForWindowActive(c, 10000)) return true;
    ADD_FAILURE() << "the substance window never became active";
    c->close();
    return false;
}

}  // namespace

// "Copier" after a search puts on the label the record that the fields show (the row clicked),
// not the row the search highlights: typing "boric" key by key into the focused search box
// once moved the found row into the fields and the focus away, and the label received
// whichever record the fields then held.
TEST_F(RechercheSubstanceTest, CopierApresUneRechercheCopieLaFicheMontree) {
    ecrireTable(QStringLiteral("[barban]\r\nCAS=101-27-9\r\nEINECS=202-930-4\r\nDanger=H317 H410\r\n"
                               "[boric acid]\r\nCAS=10043-35-3\r\nEINECS=233-139-2\r\nDanger=H360FD\r\n"));
    frmKordavin* f = demarrer();
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vue = true;
        GrilleTable* g = c->fgdCAS;
        Montrer_Ligne(c, QStringLiteral("barban"));
        c->activateWindow();
        if (!Active_Sinon_Fermee(c)) return;
        QTest::mouseClick(c->txtSub, Qt::LeftButton);
        for (const char k : QByteArray("boric")) QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_EQ(c->txtSub->text(), QStringLiteral("boric"));
        EXPECT_EQ(g->TextMatrix(g->Row(), 0), QStringLiteral("boric acid"));
        EXPECT_EQ(c->txtName[0]->text(), QStringLiteral("barban"));
        c->cmdCopy->click();
        if (c->isVisible()) c->close();
    });
    f->Mnu_CAS->trigger();
    ASSERT_TRUE(vue);
    // The highlighted record is copied, not the one clicked before the search.
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("boric acid"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("10043-35-3"));
}

// Once the substance window has closed, no text of its table is held anywhere: the texts of a
// table share one buffer (a table's load keeps them side by side), so that one of them kept
// by a search's comparable forms, or handed through the window's fields onto the label, kept
// the whole table in memory after the window's closing (the searches' forms stayed until the
// next opening; the fields' texts went on to the label's boxes with "Copier").
TEST_F(RechercheSubstanceTest, ApresLaFermetureRienNeGardeLesTextesDeLaTable) {
    tableAnnexeVI();
    frmKordavin* f = demarrer();
    QString gardee;   // a name of the table, the test's own copy
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vue = true;
        gardee = c->fgdCAS->TextMatrix(1, 0);
        c->activateWindow();
        if (!Active_Sinon_Fermee(c)) return;
        QTest::mouseClick(c->txtSub, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("methan"));
        Montrer_Ligne(c, QStringLiteral("methanol"));
        EXPECT_EQ(c->txtName[0]->text(), QStringLiteral("methanol"));
        c->cmdCopy->click();
        if (c->isVisible()) c->close();
    });
    f->Mnu_CAS->trigger();
    ASSERT_TRUE(vue);
    ASSERT_FALSE(frmCAS::estCharge());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("methanol"));
    // The grid's rows freed (on a worker thread for a long table).
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_FALSE(gardee.isEmpty());
    EXPECT_TRUE(gardee.isDetached()) << "a text of the closed window's table is still held beside the test's copy";
}

// The substance window opened from a label that has a product name: the name waits in
// "Rechercher" selected, with the keyboard, so that typing another name replaces it instead of
// being appended to it ("methanolacide borique"); the search follows the typing and the fields
// keep what they hold.
TEST_F(RechercheSubstanceTest, LeNomDuProduitEstSelectionneALOuverture) {
    ecrireTable(QStringLiteral("[barban]\r\nCAS=101-27-9\r\nDanger=H317 H410\r\n"
                               "[boric acid]\r\nCAS=10043-35-3\r\nDanger=H360FD\r\n"
                               "[methanol]\r\nCAS=67-56-1\r\nDanger=H225\r\n"));
    frmKordavin* f = demarrer();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->txtName[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("methanol"));
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        if (!c) return;
        vue = true;
        QApplication::setActiveWindow(c);
        if (!Active_Sinon_Fermee(c)) return;
        EXPECT_EQ(QApplication::focusWidget(), c->txtSub);
        EXPECT_EQ(c->txtSub->text(), QStringLiteral("methanol"));
        EXPECT_EQ(c->txtSub->selectedText(), QStringLiteral("methanol"));
        EXPECT_EQ(c->fgdCAS->TextMatrix(c->fgdCAS->Row(), 0), QStringLiteral("methanol"));
        const QString champ = c->txtName[0]->text();
        for (const QChar k : QStringLiteral("boric")) {
            QWidget* cible = QApplication::focusWidget();
            if (!cible) break;
            QTest::keyClick(cible, k.toLatin1());
        }
        EXPECT_EQ(QApplication::focusWidget(), c->txtSub);
        EXPECT_EQ(c->txtSub->text(), QStringLiteral("boric"));
        EXPECT_EQ(c->fgdCAS->TextMatrix(c->fgdCAS->Row(), 0), QStringLiteral("boric acid"));
        EXPECT_EQ(c->txtName[0]->text(), champ);
        c->close();
    });
    f->Mnu_CAS->trigger();
    ASSERT_TRUE(vue);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("methanol"));
}

TEST_F(RechercheSubstanceTest, CopierDepuisLaFenetreDesSubstances) {
    tableFixture();
    frmKordavin* f = demarrer();
    f->txtName[1]->setPlainText(QStringLiteral("ancien nom"));
    dialogues().reponses = {vbNo};  // the label's changes are not saved before the copy
    Saisie s;
    s.nom = QStringLiteral("Produit X");
    s.cas = QStringLiteral("_____64-17-5");
    s.donnees[0] = QStringLiteral("C2H6O");
    s.donnees[3] = QStringLiteral(" 0,79 0,81 ");
    s.donnees[5] = QStringLiteral("1") + Chr(160) + QStringLiteral("2");
    s.donnees[7] = QStringLiteral("1,36");
    s.dangers = QStringLiteral("H225 EUH066 R11 R36/37/38");
    s.prudences = QStringLiteral("S16 S36/37 P210");
    s.pictos = QStringLiteral("sgh2 sgh7 xn");
    ASSERT_TRUE(copierDepuisFenetre(f, s));
    EXPECT_FALSE(f->Mnu_CAS->isChecked());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Produit X"));
    // The label was emptied first; the other names of CAS 64-17-5 in the table.
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("éthanol"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("64-17-5"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C2H6O"));
    EXPECT_EQ(f->txtData[3]->text(), QStringLiteral("0,79"));
    EXPECT_EQ(f->txtData[4]->text(), QStringLiteral("0,81"));
    EXPECT_EQ(f->txtData[5]->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtData[6]->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtData[7]->text(), QStringLiteral("1,36"));
    EXPECT_EQ(f->txtData[8]->text(), QString());
    std::array<QString, 12> attendu;
    attendu[11] = QStringLiteral("sgh2");
    attendu[10] = QStringLiteral("sgh7");
    attendu[5] = QStringLiteral("xn");
    EXPECT_EQ(Pictogrammes, attendu);
    EXPECT_EQ(f->txtLabelPicto[11]->toPlainText(), QStringLiteral("Inflammable"));
    EXPECT_EQ(f->txtLabelPicto[10]->toPlainText(), QStringLiteral("Irritant"));
    EXPECT_EQ(f->txtLabelPicto[5]->toPlainText(), QStringLiteral("Xn - Nocif"));
    for (int p = 6; p < 10; ++p) EXPECT_EQ(f->txtLabelPicto[size_t(p)]->toPlainText(), QString()) << p;
    EXPECT_EQ(coches(f, {7}), QStringList{"H225"});
    EXPECT_EQ(coches(f, {10}), QStringList{"EUH066"});
    EXPECT_EQ(coches(f, {11}), QStringList{"R11"});
    EXPECT_EQ(coches(f, {12}), QStringList{"R36/37/38"});
    EXPECT_EQ(coches(f, {0}), QStringList{"S16"});
    EXPECT_EQ(coches(f, {1}), QStringList{"S36/37"});
    EXPECT_EQ(coches(f, {3}), QStringList{"P210"});
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - *")));
}

// "Copier" empties the label before it copies: a label changed since its save is offered a
// save first, as "Nouveau" offers it; "Annuler" keeps the label as it was.
TEST_F(RechercheSubstanceTest, CopierDemandeDAbordDEnregistrerLEtiquetteModifiee) {
    tableFixture();
    frmKordavin* f = demarrer();
    f->txtName[0]->setPlainText(QStringLiteral("Mon produit"));
    f->txtData[0]->setText(QStringLiteral("H2O"));
    ASSERT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - *")));
    Saisie s;
    s.nom = QStringLiteral("Produit X");
    s.cas = QStringLiteral("_____64-17-5");
    dialogues().messages.clear();
    dialogues().reponses = {vbCancel, vbNo};  // the save question, then closing the window unsaved
    copierDepuisFenetre(f, s);
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Les données saisies n'ont pas été sauvegardées.\r\n"
                                                            "Voulez-vous les sauvegarder maintenant ?"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Mon produit"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("H2O"));

    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_TRUE(copierDepuisFenetre(f, s));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Produit X"));
    EXPECT_EQ(f->txtData[0]->text(), QString());
}

TEST_F(RechercheSubstanceTest, LesDeuxTransfertsSuiventLesMemesRegles) {
    // The same pictogram and classification texts through the copy of a record and through
    // the substance window.
    struct Cas {
        const char* titre;
        QString pictos;
        QString classes;
        QStringList attenduesEU;      // sorted codes of places 0 to 5
        QStringList classesCochees;   // sorted
        QStringList euh;
    };
    const Cas cas[] = {
        {"sept codes SGH puis un code EU", "sgh1 sgh2 sgh3 sgh4 sgh5 sgh9 sgh7 xn", "", {"xn"}, {}, {}},
        {"huit codes EU puis un code SGH", "e o f t c n xn xi sgh2", "", {"c", "e", "f", "n", "o", "t"}, {}, {}},
        {"blanc avant point-virgule et point-virgule final", "", "Carc. 2 ; Muta. 2;", {}, {"Carc. 2", "Muta. 2"}, {}},
        {"classes et EUH", "", "Flam. Liq. 2; Eye Irrit. 2; EUH066", {}, {"Eye Irrit. 2", "Flam. Liq. 2"}, {"EUH066"}},
        {"notations anciennes ignorées", "", "Acute Tox. 3 - Oral; flam. liq. 2; Aquatic Acute 2; ;", {}, {}, {}},
    };
    for (const Cas& c : cas) {
        for (bool fenetre : {false, true}) {
            SCOPED_TRACE(std::string(c.titre) + (fenetre ? " (fenêtre)" : " (table)"));
            ecrireTable(QStringLiteral("[essai]\r\nPicto=") + c.pictos + QStringLiteral("\r\nClasseSGH=") + c.classes + QStringLiteral("\r\n"));
            frmKordavin* f = frmKordavin::estCharge() ? frmKordavin::instance() : demarrer();
            dialogues().reponseParDefaut = vbYes;
            New_Etiquette();
            if (fenetre) {
                Saisie s;
                s.nom = QStringLiteral("essai");
                s.pictos = c.pictos;
                s.classes = c.classes;
                f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));  // the label as saved: no save question
                ASSERT_TRUE(copierDepuisFenetre(f, s));
            } else {
                chercherNom(f, QStringLiteral("essai"));
            }
            QStringList eu;
            for (int i = 0; i < 6; ++i)
                if (!Pictogrammes[size_t(i)].isEmpty()) eu << Pictogrammes[size_t(i)];
            std::sort(eu.begin(), eu.end());
            EXPECT_EQ(eu, c.attenduesEU);
            for (int i = 6; i < 12; ++i) EXPECT_TRUE(Pictogrammes[size_t(i)].isEmpty() || Pictogrammes[size_t(i)].startsWith(u's', Qt::CaseInsensitive));
            if (c.pictos.contains(QStringLiteral("sgh2"))) {
                bool sgh2 = false;
                for (int i = 6; i < 12; ++i) sgh2 = sgh2 || Pictogrammes[size_t(i)].compare(QStringLiteral("sgh2"), Qt::CaseInsensitive) == 0;
                EXPECT_TRUE(sgh2);
            }
            QStringList classes = classesCochees(f);
            std::sort(classes.begin(), classes.end());
            EXPECT_EQ(classes, c.classesCochees);
            EXPECT_EQ(coches(f, {10}), c.euh);
        }
    }
}

namespace {

// A label as the user makes it: name, numbers, data, classes ticked in the tree, the EUH066
// statement, then the pictogram places as wanted.
void preparerEtiquette(frmKordavin* f, const QString& nom) {
    New_Etiquette();
    f->txtName[0]->setPlainText(nom);
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("_____67-64-1"));
    f->txtData[0]->setText(QStringLiteral("C3H6O"));
    f->txtData[3]->setText(QStringLiteral("0,79"));
    f->txtData[4]->setText(QStringLiteral("0,80"));
    f->txtData[5]->setText(QStringLiteral("12"));
    Cocher_Classe(28);   // Flam. Liq. 2
    Cocher_Classe(92);   // Eye Irrit. 2
    Cocher_Classe(12);   // Expl. 1.6: no statement, stored all the same
    f->lstS[10]->setSelected(10, true);  // EUH066
    Pictogrammes.fill(QString());
    Pictogrammes[0] = QStringLiteral("f+");
    Pictogrammes[1] = QStringLiteral("xn");
    Pictogrammes[6] = QStringLiteral("sgh2");
    Pictogrammes[7] = QStringLiteral("sgh7");
}

}  // namespace

TEST_F(RechercheSubstanceTest, AjouterLaSubstancePuisLaRetrouver) {
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    preparerEtiquette(f, QStringLiteral("Solvant [test]\nlot 2"));
    const QStringList dangers = coches(f, {7, 8, 9});
    dialogues().messages.clear();
    dialogues().reponses = {vbOK};
    f->Mnu_AddData->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement substance"));
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance Solvant (test) lot 2 a bien été enregistrée dans la base de données."));

    IniFile::viderCache();
    const QString s = QStringLiteral("Solvant (test) lot 2");
    auto lire = [&](const char* cle) { return IniFile::lire(table_, s, QString::fromUtf8(cle)); };
    EXPECT_EQ(lire("CAS"), QStringLiteral("67-64-1"));
    EXPECT_EQ(lire("CE"), QString());
    EXPECT_TRUE(IniFile::existe(table_, s, QStringLiteral("REACH")));
    EXPECT_EQ(lire("Densité"), QStringLiteral("0,79") + Chr(160) + QStringLiteral("0,80"));
    EXPECT_EQ(lire("Pouvoir rotatoire"), QStringLiteral("12") + Chr(160));
    EXPECT_EQ(lire("Indice réfraction"), Chr(160));
    EXPECT_EQ(lire("Picto"), QStringLiteral("F+ Xn SGH2 SGH7"));
    EXPECT_EQ(lire("ClasseSGH"), QStringLiteral("Expl. 1.6; Flam. Liq. 2; Eye Irrit. 2; EUH066"));
    EXPECT_EQ(lire("Danger"), dangers.join(u' '));
    EXPECT_TRUE(dangers.contains(QStringLiteral("H225")) && dangers.contains(QStringLiteral("H319")));
    EXPECT_TRUE(lireOctets(table_).contains("\r\nTeneur= \r\n"));
    EXPECT_TRUE(lireOctets(table_).startsWith("[eau]\r\nCAS=7732-18-5\r\n"));

    // Round trip: the record found again and copied onto a fresh label gives the same label.
    New_Etiquette();
    dialogues().messages.clear();
    dialogues().reponses.clear();
    chercherNom(f, QStringLiteral("solvant (TEST) lot 2"));
    QStringList classes = classesCochees(f);
    EXPECT_EQ(classes, (QStringList{"Expl. 1.6", "Flam. Liq. 2", "Eye Irrit. 2"}));
    EXPECT_EQ(coches(f, {7, 8, 9}), dangers);
    EXPECT_EQ(coches(f, {10}), QStringList{"EUH066"});
    EXPECT_EQ(pictos(), (QStringList{"f+", "sgh2", "sgh7", "xn"}));
    EXPECT_EQ(f->txtData[3]->text(), QStringLiteral("0,79"));
    EXPECT_EQ(f->txtData[4]->text(), QStringLiteral("0,80"));
    EXPECT_EQ(f->txtData[5]->text(), QStringLiteral("12"));
    EXPECT_EQ(f->txtData[6]->text(), QString());
}

// Every ticked class goes into the record, those that carry no hazard statement too, and
// comes back ticked by a look-up; "STOT SE 3" is carried by its ticked effects.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceGardeChaqueClasseCochee) {
    struct Cas { std::vector<int> noeuds; const char* stocke; QStringList cochees; };
    const Cas cas[] = {
        {{12}, "Expl. 1.6", {"Expl. 1.6"}},
        {{40}, "Self-react. G", {"Self-react. G"}},
        {{67}, "Ox. Perox. G", {"Ox. Perox. G"}},
        {{130}, "Ozone", {"Ozone"}},
        {{113}, "STOT SE 3 - Resp. Irrit.", {"STOT SE 3", "STOT SE 3 - Resp. Irrit."}},
        {{12, 130, 114}, "Expl. 1.6; STOT SE 3 - Somnol.; Ozone", {"Expl. 1.6", "STOT SE 3", "STOT SE 3 - Somnol.", "Ozone"}},
    };
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stocke);
        const QString nom = QStringLiteral("Produit %1").arg(++n);
        New_Etiquette();
        f->txtName[0]->setPlainText(nom);
        for (int noeud : c.noeuds) Cocher_Classe(noeud);
        dialogues().messages.clear();
        dialogues().reponses = {vbOK};
        f->Mnu_AddData->trigger();
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(table_, nom, QStringLiteral("ClasseSGH")), QString::fromUtf8(c.stocke));
        New_Etiquette();
        dialogues().messages.clear();
        chercherNom(f, nom);
        EXPECT_EQ(classesCochees(f), c.cochees);
        for (const auto& m : dialogues().messages) EXPECT_FALSE(m.texte.contains(QStringLiteral("inconnu"))) << m.texte.toStdString();
    }
}

// "Ajouter la substance" killed at every write: the table is the old one or the new one, byte
// for byte, and reads whole with or without the new substance.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceTueeAChaqueEcriture) {
    tableFixture();
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    preparerEtiquette(f, QStringLiteral("Solvant [test]\nlot 2"));
    dialogues().messages.clear();
    const QByteArray ancien = lireOctets(table_);
    auto noms = [this] {
        const LectureTable t = Lire_Table(table_);
        EXPECT_EQ(t.etat, LectureTable::Etat::Lue);
        EXPECT_TRUE(t.contenu.avertissements.empty());
        QStringList n;
        for (const EnregistrementSubstance& e : t.contenu.enregistrements) n << e.nom + u'=' + e.valeurs[0];
        return n;
    };
    const QStringList anciens = noms();
    ASSERT_EQ(anciens.size(), 12);
    const PreuveFichier p = Prouver_Fichier_Atomique(
        table_, ancien, [] { return Enregistrer_Substance(); }, [] { IniFile::viderCache(); },
        [&](const QByteArray& octets) {
            EXPECT_EQ(noms(), octets == ancien ? anciens : anciens + QStringList{QStringLiteral("Solvant (test) lot 2=67-64-1")});
        });
    EXPECT_GE(p.points, 2);
    EXPECT_EQ(p.melanges, 0);
    EXPECT_GT(p.anciens, 0);
    EXPECT_EQ(p.anciens + p.nouveaux, p.points);
    EXPECT_NE(p.nouveau, ancien);
}

TEST_F(RechercheSubstanceTest, UnNomQuiNeDiffereQueParLaCasseDemande) {
    tableFixture();
    const QByteArray avant = lireOctets(table_);
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    preparerEtiquette(f, QStringLiteral("ACÉTONE"));
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_AddData->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance ACÉTONE est déjà inscrite dans la base de données.\r\n"
                                                            "Voulez-vous néanmoins la rajouter/modifier ?"));
    EXPECT_EQ(lireOctets(table_), avant);

    // Yes: the stored section is rewritten, under its stored name, once.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbOK};
    f->Mnu_AddData->trigger();
    EXPECT_EQ(dialogues().messages.size(), 2u);
    IniFile::viderCache();
    const QStringList sections = IniFile::sections(table_);
    EXPECT_EQ(sections.count(QStringLiteral("acétone")), 1);
    EXPECT_FALSE(sections.contains(QStringLiteral("ACÉTONE")));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("acétone"), QStringLiteral("Picto")), QStringLiteral("F+ Xn SGH2 SGH7"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("acétone"), QStringLiteral("VME")), QStringLiteral("500"));  // not the label's
}

TEST_F(RechercheSubstanceTest, AjouterSurUneTableProtegeeOuUnDisquePlein) {
    for (bool disquePlein : {false, true}) {
        SCOPED_TRACE(disquePlein ? "disque plein" : "lecture seule");
        tableFixture();
        const QByteArray avant = lireOctets(table_);
        frmKordavin* f = frmKordavin::estCharge() ? frmKordavin::instance() : demarrer();
        dialogues().reponseParDefaut = vbYes;
        preparerEtiquette(f, QStringLiteral("Nouveau produit"));
        dialogues().messages.clear();
        dialogues().reponses = {vbOK};
        {
            std::unique_ptr<DisquePlein> plein;
            if (disquePlein) plein = std::make_unique<DisquePlein>(64);
            else QFile::setPermissions(table_, QFileDevice::ReadOwner);
            f->Mnu_AddData->trigger();
        }
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte.left(62),
                  QStringLiteral("La substance Nouveau produit n'a pas pu être enregistrée dans "));
        EXPECT_FALSE(dialogues().messages[0].texte.contains(QStringLiteral("a bien été")));
        EXPECT_EQ(lireOctets(table_), avant);
        QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(RechercheSubstanceTest, SelectionnerPhraseParSonCode) {
    frmKordavin* f = demarrer();
    auto item = [&](int liste, const char* code) {
        for (int i = 0; i < f->lstS[size_t(liste)]->ListCount(); ++i)
            if (Code_Item_Phrase(f->lstS[size_t(liste)]->List(i)) == QLatin1String(code)) return i;
        return -1;
    };
    Selectionner_Phrase(7, QStringLiteral("h225"));
    EXPECT_EQ(coches(f, {7}), QStringList{"H225"});
    // The item of the code, whatever text the user gave it or another item: H351's item
    // reworded as "H350i ..." is still H351's, and H350's item reworded whole is still H350's.
    const int h350 = item(8, "H350");
    const int h351 = item(8, "H351");
    ASSERT_GT(h351, h350);
    f->lstS[8]->setList(h351, QStringLiteral("H350i Peut provoquer le cancer par inhalation."));
    f->lstS[8]->setList(h350, QStringLiteral("Peut provoquer le cancer."));
    EXPECT_TRUE(Selectionner_Phrase(8, QStringLiteral("H350")));
    EXPECT_TRUE(f->lstS[8]->Selected(h350));
    EXPECT_FALSE(f->lstS[8]->Selected(h351));
    EXPECT_FALSE(Selectionner_Phrase(8, QStringLiteral("H350i")));
    EXPECT_FALSE(f->lstS[8]->Selected(h351));
    Selectionner_Phrase(4, QStringLiteral("P301+P310"));
    EXPECT_EQ(coches(f, {4}), QStringList{"P301+P310"});
    // Nothing for an empty code, an unknown code or a list out of range; ticks stay.
    Selectionner_Phrase(9, QString());
    Selectionner_Phrase(9, QStringLiteral("H499"));
    Selectionner_Phrase(13, QStringLiteral("H225"));
    EXPECT_TRUE(coches(f, {9}).isEmpty());
    EXPECT_EQ(coches(f, {7}), QStringList{"H225"});
}

TEST_F(RechercheSubstanceTest, AjouterSynonymesDuMemeNumeroCAS) {
    ecrireTable(QStringLiteral("[Ethanol]\r\nCAS=64-17-5\r\n[eau]\r\nCAS=7732-18-5\r\n[alcool éthylique]\r\nCAS=64-17-5\r\n"
                               "[alcool]\r\nCAS=64-17-5\r\n[esprit de vin]\r\nCAS=64-17-5\r\n"));
    frmKordavin* f = demarrer();
    // Without a CAS number nothing is added.
    Ajouter_Synonymes(QStringLiteral("éthanol"));
    EXPECT_EQ(f->txtName[1]->toPlainText(), QString());
    f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("_____64-17-5"));
    f->txtName[1]->setPlainText(QStringLiteral("Esprit de vin"));
    Ajouter_Synonymes(QStringLiteral("éthanol"));
    // Its own name (other accents and case) left out; "alcool" is already part of a name of
    // the line by then; a name already in the line is not added again.
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("Esprit de vin; alcool éthylique"));
    Ajouter_Synonymes(QStringLiteral("éthanol"));
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("Esprit de vin; alcool éthylique"));
}

// A look-up by name adds the other names of the same CAS number: a record whose number only
// begins with the label's (a mixture listing several numbers, a longer number) is not one.
TEST_F(RechercheSubstanceTest, AutresDenominationsDuNumeroEntierSeulement) {
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n[Mélange eau-éthanol]\r\nCAS=7732-18-5; 64-17-5\r\n"
                               "[Numéro plus long]\r\nCAS=7732-18-55\r\n[oxyde de dihydrogène]\r\nCAS=7732-18-5 \r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    chercherNom(f, QStringLiteral("eau"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("7732-18-5"));
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("oxyde de dihydrogène"));
}

TEST_F(RechercheSubstanceTest, ChaqueQuestionDePrioriteUneFoisParTransfert) {
    ecrireTable(QStringLiteral("[essai]\r\nPicto=SGH5 SGH7 XI C\r\nClasseSGH=Skin Corr. 1B; Eye Dam. 1; Skin Irrit. 2; STOT SE 3 - Resp. Irrit.\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    chercherNom(f, QStringLiteral("essai"));
    QStringList questions;
    for (const auto& m : dialogues().messages)
        if (m.titre == QStringLiteral("Kordavin - Priorité des pictogrammes")) questions << m.texte;
    EXPECT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions.removeDuplicates(), 0) << questions.join(u'\n').toStdString();
    // Empty name: nothing is stored and nothing is said.
    dialogues().messages.clear();
    const QByteArray avant = lireOctets(table_);
    f->txtName[0]->setPlainText(QStringLiteral(" \n "));
    f->Mnu_AddData->trigger();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(lireOctets(table_), avant);
}

// A record whose classes call for eight pictograms: six take the six places, none replaces
// another, and the two left off are named in one message after the copy.
TEST_F(RechercheSubstanceTest, LesPictogrammesSansPlaceSontNommesUneFois) {
    ecrireTable(QStringLiteral("[huit pictogrammes]\r\nClasseSGH=Expl. 1.1; Press. Gas 1; Flam. Liq. 2; Ox. Liq. 1; "
                               "Acute Tox. 4 (Oral); Skin Corr. 1A; STOT SE 1; Aquatic Chronic 1\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    chercherNom(f, QStringLiteral("huit pictogrammes"));
    QStringList places;
    for (int p = 6; p < 12; ++p) places << Pictogrammes[size_t(p)];
    places.sort();
    EXPECT_EQ(places, (QStringList{"SGH1", "SGH2", "SGH3", "SGH4", "SGH5", "SGH7"}));
    QStringList textes;
    for (const auto& m : dialogues().messages)
        if (m.titre == QStringLiteral("Kordavin - Pictogrammes")) textes << m.texte;
    ASSERT_EQ(textes.size(), 1) << textes.join(u'\n').toStdString();
    EXPECT_EQ(textes[0], QStringLiteral("Les six emplacements de pictogrammes sont occupés : ces pictogrammes n'ont pas été "
                                        "ajoutés à l'étiquette :\r\n"
                                        "- SGH08 de la classe « STOT SE 1 »\r\n"
                                        "- SGH09 de la classe « Aquatic Chronic 1 »\r\n"
                                        "Retirez des pictogrammes pour leur faire de la place."));
}

TEST_F(RechercheSubstanceTest, EtiquetteDansLAncienSystemeEuropeen) {
    // Without classes the label stays in the old EU system; the first class switches it to GHS.
    ecrireTable(QStringLiteral("[sans classe]\r\nPicto=xn sgh7\r\n[avec classe]\r\nPicto=xn sgh7\r\nClasseSGH=Flam. Liq. 2\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    QAction* sgh = f->tlbMenu->Button(1);
    BarreOutils::setPressed(sgh, true);
    f->tlbMenu_ButtonClick(sgh);
    ASSERT_EQ(Systeme_SGH, QStringLiteral("0"));
    f->txtLabelPicto[3]->setPlainText(QStringLiteral("ancien"));
    chercherNom(f, QStringLiteral("sans classe"));
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("xn"));
    EXPECT_EQ(f->txtLabelPicto[0]->toPlainText(), QStringLiteral("Xn - Nocif"));
    EXPECT_EQ(f->txtLabelPicto[3]->toPlainText(), QString());  // an empty place of the shown system
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    EXPECT_FALSE(f->imgPictoSel[1]->HasPicture());
    chercherNom(f, QStringLiteral("avec classe"));
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_EQ(classesCochees(f), QStringList{"Flam. Liq. 2"});
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
}

TEST_F(RechercheSubstanceTest, UnePhraseReecriteGardeSonCodeALEnregistrement) {
    ecrireTable(QString());
    frmKordavin* f = demarrer();
    f->txtName[0]->setPlainText(QStringLiteral("Produit"));
    Selectionner_Phrase(7, QStringLiteral("H225"));
    Selectionner_Phrase(3, QStringLiteral("P210"));
    ListeCoches* l = f->lstS[7];
    for (int i = 0; i < l->ListCount(); ++i)
        if (l->Selected(i)) l->setList(i, QStringLiteral("Liquide et vapeurs très inflammables (texte du laboratoire)"));
    dialogues().reponses = {vbOK};
    f->Mnu_AddData->trigger();
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Produit"), QStringLiteral("Danger")), QStringLiteral("H225"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Produit"), QStringLiteral("Prudence")), QStringLiteral("P210"));
    EXPECT_EQ(IniFile::lire(table_, QStringLiteral("Produit"), QStringLiteral("ClasseSGH")), QString());
}

// A table that exists and cannot be read (a folder or a named pipe in its place) is told with
// its own reason, once, by each look-up: never as a substance the table lacks, never in
// silence; the label stays as it was.
TEST_F(RechercheSubstanceTest, UneTableIlisibleEstDiteAvecSaRaisonParChaqueRecherche) {
    frmKordavin* f = demarrer();
    const struct {
        const char* quoi;
        std::function<void()> preparer;
        const char* raison;
    } tables[] = {
        {"un dossier", [&] { ASSERT_TRUE(QDir().mkpath(table_)); }, "ce n'est pas un fichier ordinaire"},
        {"un tube nommé", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(table_).constData(), 0644), 0); }, "ce n'est pas un fichier ordinaire"},
        // A link whose target is gone: not the same as no table at all.
        {"un lien pendant", [&] { ASSERT_TRUE(QFile::link(chemin(QStringLiteral("disparue.sbs")), table_)); }, "le fichier est introuvable"},
    };
    const struct {
        const char* quoi;
        std::function<void()> chercher;
    } recherches[] = {
        {"par nom", [&] { chercherNom(f, QStringLiteral("acétone")); }},
        {"par numéro", [&] { chercherNumero(f, 0, QStringLiteral("67-64-1")); }},
        {"composant par numéro", [&] { Recherche_Composant(QStringLiteral("67-64-1"), QStringLiteral("CAS")); }},
    };
    // The file, the folder, the pipe or the link in the table's place taken away.
    const auto vider = [&] {
        ::unlink(QFile::encodeName(table_).constData());
        QDir(table_).removeRecursively();
    };
    for (const auto& t : tables) {
        vider();
        t.preparer();
        for (const auto& r : recherches) {
            SCOPED_TRACE(std::string(t.quoi) + ", " + r.quoi);
            dialogues().messages.clear();
            r.chercher();
            ASSERT_EQ(dialogues().messages.size(), 1u);
            EXPECT_EQ(dialogues().messages[0].texte,
                      QStringLiteral("Le fichier DataSubs.sbs n'a pas pu être lu : ") + QString::fromUtf8(t.raison) + u'.');
            EXPECT_TRUE(pictos().isEmpty());
            EXPECT_TRUE(f->fgdComposants->TextMatrix(0, 2).isEmpty());
        }
    }
    vider();
}

// Both transfers onto the label write the working document once; when that write fails (the
// temporary folder full), the user is told once and the label keeps its "*", so that Save
// writes the statements the lists show.
TEST_F(RechercheSubstanceTest, UnTransfertQuiNePeutEcrireLeDocumentDeTravailLeDitUneFois) {
    tableFixture();
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    for (bool fenetre : {false, true}) {
        SCOPED_TRACE(fenetre ? "Copier de la fenêtre des substances" : "recherche par nom");
        New_Etiquette();
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        dialogues().messages.clear();
        {
            DisquePlein plein(64);
            if (fenetre) {
                Saisie s;
                s.nom = QStringLiteral("acétone");
                s.dangers = QStringLiteral("H225 H319 H336 EUH066");
                s.classes = QStringLiteral("Flam. Liq. 2; Eye Irrit. 2");
                f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));  // the label as saved: no save question
                ASSERT_TRUE(copierDepuisFenetre(f, s));
            } else {
                chercherNom(f, QStringLiteral("acétone"));
            }
        }
        int dits = 0;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.titre == QStringLiteral("Kordavin - Etiquette") && m.texte.contains(QStringLiteral("document de travail"))) ++dits;
        EXPECT_EQ(dits, 1);
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - *")));
        EXPECT_TRUE(coches(f, {7}).contains(QStringLiteral("H225")));
        IniFile::viderCache();
        EXPECT_TRUE(IniFile::entrees(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil")).empty());
    }
}

// ---- A damaged or cut table never lends a false value

namespace {

// The fixture table's text, and the same with one damage.
QString texteFixture(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return decodeDataFile(f.readAll());
}

}  // namespace

// A copy that stopped half-way through 1-nitropropane's hazard statements ("Danger=H2" of
// "H226 ..."): the look-up by CAS number names the value that may be cut before its own
// question, and copies it not: "H2" is never taken for H200 by the ticking by code.
TEST_F(RechercheSubstanceTest, TableCoupeeADangerH2ParNumeroCASNeTicheAucuneMention) {
    ecrireTable(texteFixture(fixture(QStringLiteral("substances/DataSubs.sbs"))) +
                QStringLiteral("[1-nitropropane]\r\nCAS=108-03-2\r\nCE=609-001-00-6\r\nEINECS=203-544-9\r\nFormChim=C3H7NO2\r\nDanger=H2"));
    const QByteArray avant = empreinte(table_);
    frmKordavin* f = demarrer();
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("108-03-2"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString q = dialogues().messages[0].texte;
    EXPECT_TRUE(q.contains(QStringLiteral("« 1-nitropropane »"))) << q.toStdString();
    EXPECT_TRUE(q.contains(QStringLiteral("« Danger » (peut-être coupée"))) << q.toStdString();
    // The Parts' own question keeps its words, after the warning.
    EXPECT_TRUE(q.endsWith(QStringLiteral("\r\n\r\nVoulez-vous retenir le nom suivant pour la substance : \r\n1-nitropropane")))
        << q.toStdString();
    EXPECT_EQ(coches(f, {7, 8, 9, 10, 11}), QStringList());   // no H200, nor any other
    EXPECT_TRUE(pictos().isEmpty());
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("108-03-2"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C3H7NO2"));
    EXPECT_EQ(empreinte(table_), avant);
}

// Two bytes before methanol's "[": ethanol, the record before, keeps its own values; methanol
// is never offered, by name or by number, and is said damaged; the file is only read.
TEST_F(RechercheSubstanceTest, EnteteAbimeeApresEthanolNePretePasSesLignes) {
    QString texte = texteFixture(fixture(QStringLiteral("substances/DataSubs.sbs")));
    texte.replace(QStringLiteral("[méthanol]"), QStringLiteral("\x01\x02[méthanol]"));
    ecrireTable(texte);
    const QByteArray avant = empreinte(table_);
    frmKordavin* f = demarrer();

    // Ethanol by its number: its own CAS number, statements and classes only.
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("64-17-5"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\néthanol"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("64-17-5"));
    EXPECT_EQ(f->mebCAS_EINECS[5]->Text().remove(u'_'), QStringLiteral("1170"));
    EXPECT_EQ(pictos(), QStringList{QStringLiteral("sgh2")});
    EXPECT_FALSE(coches(f, {7, 8, 9}).contains(QStringLiteral("H370")));

    // Methanol's numbers: not offered, said damaged, and nothing more: the number is in the
    // table, so no box says it is not.
    for (const char* numero : {"67-56-1"}) {
        New_Etiquette();
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbOK;
        chercherNumero(f, 0, QString::fromUtf8(numero));
        const auto textes = dialogues().textes();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("La fiche de la substance « méthanol » est abîmée"))) << textes[0].toStdString();
        EXPECT_TRUE(pictos().isEmpty());
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("67-56-1"));   // as typed
    }
    // By name: said damaged, no question, nothing copied.
    New_Etiquette();
    dialogues().messages.clear();
    dialogues().reponseParDefaut = 0;
    chercherNom(f, QStringLiteral("Méthanol"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("La fiche de la substance « méthanol » est abîmée")));
    EXPECT_EQ(dialogues().messages[0].boutons(), vbOKOnly);
    EXPECT_TRUE(pictos().isEmpty());
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u'-'), QString());
    EXPECT_EQ(empreinte(table_), avant);
}

// The look-up by name of a record with a damaged value, and of a record cut in its last
// value: one question, the doubtful values named before its words, none of them copied.
TEST_F(RechercheSubstanceTest, RechercheParNomDUneFicheAbimeeNeRecopieRienDAbime) {
    const QString source = texteFixture(fixture(QStringLiteral("substances/DataSubs.sbs")));
    const qsizetype fp = source.indexOf(QStringLiteral("FP=13"), source.indexOf(QStringLiteral("[éthanol]")));
    ASSERT_GT(fp, 0);
    QString abimee = source;
    abimee.replace(fp, 5, QStringLiteral("FP=1\x01" "3"));
    const struct {
        const char* titre;
        QString texte;
        QString nomme;
    } cas[] = {
        {"valeur abîmée", abimee, QStringLiteral("« FP » (abîmée, laissée vide)")},
        {"fichier coupé dans la valeur", source.left(fp + 4), QStringLiteral("« FP » (peut-être coupée")},
    };
    frmKordavin* f = demarrer();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        ecrireTable(c.texte);
        New_Etiquette();
        f->txtData[11]->setText(QStringLiteral("99"));
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        chercherNom(f, QStringLiteral("éthanol"));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const QString q = dialogues().messages[0].texte;
        EXPECT_TRUE(q.contains(c.nomme)) << q.toStdString();
        EXPECT_TRUE(q.endsWith(QStringLiteral("\r\n\r\nLa substance : éthanol\r\nest effectivement présente dans la base de données.\r\n"
                                              "Souhaitez-vous recopier les données de cette substance depuis la base de données sur l'étiquette ?")))
            << q.toStdString();
        EXPECT_EQ(f->txtData[11]->text(), QString());   // neither "1" nor "13"
        EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C2H6O"));
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("64-17-5"));
    }
}

// The table cut at "Danger=H2": the substance window shows the value as read, but "Copier" of
// that row says the value may be cut and leaves it off the label (no H200); the user's own
// text typed over it is copied as typed.
TEST_F(RechercheSubstanceTest, CopierUneValeurPeutEtreCoupeeNeLaRecopiePas) {
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n[1-nitropropane]\r\nCAS=108-03-2\r\nFormChim=C3H7NO2\r\nDanger=H2"));
    frmKordavin* f = demarrer();
    for (const QString& tape : {QString(), QStringLiteral("H226 H302")}) {
        SCOPED_TRACE(tape.toStdString());
        New_Etiquette();
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbOK;
        ASSERT_TRUE(Copier_Ligne(f, QStringLiteral("1-nitropropane"), [&](frmCAS* c) {
            EXPECT_EQ(c->txtSGH[0]->text(), QStringLiteral("H2"));   // shown as read
            if (!tape.isEmpty()) c->txtSGH[0]->setText(tape);
        }));
        const auto textes = dialogues().textes();
        const bool dit = std::any_of(textes.begin(), textes.end(), [](const QString& t) {
            return t.startsWith(QStringLiteral("La valeur de « Danger » de la substance « 1-nitropropane » est peut-être coupée"));
        });
        EXPECT_EQ(dit, tape.isEmpty());
        EXPECT_EQ(coches(f, {7, 8, 9, 10}), tape.isEmpty() ? QStringList() : (QStringList{"H226", "H302"}));
        EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C3H7NO2"));
    }
}

// A key standing twice in alpha (a hand edit): every value from its first line on may be
// another record's line. Beta's EC number read as alpha's index: the index box reshapes it
// ("200-001-8" in the mask of an index), and "Copier" must still leave it off the label, as
// every doubtful value still in its field as shown.
TEST_F(RechercheSubstanceTest, UnNumeroDouteuxRemisEnFormeParSaBoiteNEstPasRecopie) {
    ecrireTable(QStringLiteral("[alpha]\r\nDanger=H225\r\nICPE=1000\r\n"
                               "CAS=50-00-0\r\nCE=200-001-8\r\nDanger=H350\r\nICPE=2000\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbOK;
    for (int essai = 0; essai < 2; ++essai) {
        Copier_Ligne(f, QStringLiteral("alpha"));
        EXPECT_EQ(f->mebCAS_EINECS[1]->Text().remove(u'_').remove(u'-').trimmed(), QString()) << essai;
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u'-').trimmed(), QString()) << essai;
        EXPECT_EQ(coches(f, {7, 8, 9, 10}), QStringList()) << essai;
    }
}

// A line end lost between alpha's last line and beta's header: the header opens beta's own
// record. The look-up by beta's CAS number offers beta, with beta's data; the look-up by
// alpha's name names only alpha's last value (the part of the line before "[") as doubtful and
// copies alpha's own values, none of beta's; "Copier" of alpha's row the same. The file is
// never written.
TEST_F(RechercheSubstanceTest, UneFinDeLignePerdueNePreteNiSonNumeroNiSesValeurs) {
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n"
                               "[alpha]\r\nEINECS=200-001-8\r\nFormChim=C2H6O\r\nDanger=H225\r\nICPE=1000[beta]\r\n"
                               "CAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301 H311\r\nICPE=2000\r\n"
                               "[sel]\r\nCAS=7647-14-5\r\n"));
    const QByteArray avant = empreinte(table_);
    frmKordavin* f = demarrer();
    auto alphaSeul = [&] {
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u'-'), QString());
        EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-001-8"));
        EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C2H6O"));
        EXPECT_EQ(coches(f, {7, 8, 9, 10}), QStringList{QStringLiteral("H225")});
    };

    // By beta's number: beta offered, its values copied.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("50-00-0"));
    auto textes = dialogues().textes();
    ASSERT_GE(textes.size(), 1u);
    EXPECT_EQ(textes[0], QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\nbeta"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("beta"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH2O"));
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text().remove(u'_').remove(u'-'), QString());

    // By name: the question names alpha's ICPE only; alpha's own values are copied.
    New_Etiquette();
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    chercherNom(f, QStringLiteral("alpha"));
    ASSERT_GE(dialogues().messages.size(), 1u);
    const QString q = dialogues().messages[0].texte;
    EXPECT_TRUE(q.contains(QStringLiteral("« ICPE » (sa ligne a perdu sa fin de ligne"))) << q.toStdString();
    for (const char* cle : {"CAS", "FormChim", "Danger", "EINECS"})
        EXPECT_FALSE(q.contains(QStringLiteral("« ") + QString::fromUtf8(cle) + QStringLiteral(" » ("))) << cle << q.toStdString();
    EXPECT_TRUE(q.endsWith(QStringLiteral("Souhaitez-vous recopier les données de cette substance depuis la base de données sur l'étiquette ?")));
    alphaSeul();

    // "Copier" of alpha's row: alpha's own values.
    New_Etiquette();
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbOK;
    ASSERT_TRUE(Copier_Ligne(f, QStringLiteral("alpha"), [](frmCAS* c) {
        EXPECT_EQ(c->txtData[0]->text(), QStringLiteral("C2H6O"));
    }));
    alphaSeul();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("alpha"));
    EXPECT_EQ(empreinte(table_), avant);
}

// A header hand-edited without its "]": the look-up by CAS number says so before the
// question, then copies the record's own values on Yes.
TEST_F(RechercheSubstanceTest, UnEnteteSansCrochetEstDitPuisRecopie) {
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n[methanol\r\nCAS=67-56-1\r\nFormChim=CH4O\r\nDanger=H225\r\n[sel]\r\nCAS=7647-14-5\r\n"));
    frmKordavin* f = demarrer();
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("67-56-1"));
    ASSERT_GE(dialogues().messages.size(), 1u);
    const QString q = dialogues().messages[0].texte;
    EXPECT_TRUE(q.contains(QStringLiteral("« methanol »")) && q.contains(QStringLiteral("n'a pas son « ] »"))) << q.toStdString();
    EXPECT_TRUE(q.endsWith(QStringLiteral("\r\n\r\nVoulez-vous retenir le nom suivant pour la substance : \r\nmethanol"))) << q.toStdString();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("methanol"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("CH4O"));
    EXPECT_EQ(coches(f, {7}), QStringList{QStringLiteral("H225")});
}

// ---- A lost line end lends nothing, through the window
// A table of three records: eau, alpha (no CAS number of its own, a few keys in the writer's
// order) and beta (a CAS number, a few keys), the line end between alpha's last line and
// beta's header lost half of the time. Driven as a user: the look-up by beta's CAS number, the
// look-up by alpha's name, and "Copier" of alpha's row in the substance window. The model,
// from the rule: a header that a lost line end joined to a key line, followed by keys the
// record above holds already (ICPE stands in both), opens a record of its own; the record
// above keeps its own values, its last one (the part of the line before "[") doubtful; a
// doubtful value is never copied nor ticked. So beta is found by its number with its own
// statements, and alpha's statements ticked are exactly its own "Danger" and "Prudence" codes
// (its ICPE, last, is the only value the loss makes doubtful).
namespace {

struct LigneFiche {
    int cle = 0;   // place in Cles_Table
    QString valeur;
};

// Keys of the generated records, in the writer's order: EINECS, FormChim, Danger, Prudence
// now and then, ICPE always (CAS for beta only).
rc::Gen<std::vector<LigneFiche>> genFiche(bool avecCas) {
    return rc::gen::exec([avecCas] {
        static const QStringList dangers = {QStringLiteral("H225"), QStringLiteral("H319"), QStringLiteral("H400"), QStringLiteral("H412")};
        static const QStringList prudences = {QStringLiteral("P210"), QStringLiteral("P280")};
        auto codes = [](const QStringList& de) {
            QStringList c;
            for (const QString& x : de)
                if (*rc::gen::arbitrary<bool>()) c << x;
            if (c.isEmpty()) c << de.front();
            return c.join(u' ');
        };
        std::vector<LigneFiche> l;
        if (avecCas) l.push_back({0, QStringLiteral("50-00-0")});
        if (*rc::gen::arbitrary<bool>()) l.push_back({2, QStringLiteral("200-001-8")});
        if (*rc::gen::arbitrary<bool>()) l.push_back({5, QStringLiteral("C%1H").arg(*rc::gen::inRange(1, 9))});
        if (*rc::gen::arbitrary<bool>()) l.push_back({14, codes(dangers)});
        if (*rc::gen::arbitrary<bool>()) l.push_back({15, codes(prudences)});
        // ICPE always, as the program's save writes it: a lost line end after which no key
        // stands twice leaves a record that cannot be told from a sound one (the file cannot
        // show it), which no rule can make doubtful.
        l.push_back({21, QStringLiteral("%1").arg(*rc::gen::inRange(1000, 3000))});
        return l;
    });
}

QString lignesFiche(const QString& nom, const std::vector<LigneFiche>& l, bool finPerdue) {
    QString t = u'[' + nom + u']';
    for (const LigneFiche& x : l) t += QStringLiteral("\r\n") + Cles_Table()[size_t(x.cle)] + u'=' + x.valeur;
    return t + (finPerdue ? QString() : QStringLiteral("\r\n"));
}

// The codes a record's own sure "Danger" and "Prudence" tick, sorted; `suite` the lines of the
// record read into it (beta's after a lost line end).
QStringList codesSurs(const std::vector<LigneFiche>& propres, const std::vector<LigneFiche>& suite) {
    size_t seuil = propres.size();
    for (size_t i = 0; i < propres.size(); ++i)
        for (const LigneFiche& s : suite)
            if (s.cle == propres[i].cle) seuil = std::min(seuil, i);
    QStringList c;
    for (size_t i = 0; i < seuil; ++i)
        if (propres[i].cle == 14 || propres[i].cle == 15) c << propres[i].valeur.split(u' ');
    std::sort(c.begin(), c.end());
    return c;
}

QStringList cochesTriees(frmKordavin* f) {
    QStringList c = coches(f, {2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::sort(c.begin(), c.end());
    return c;
}

}  // namespace

PROPRIETE_F(ProprieteFinDeLignePerdue, RechercheSubstanceTest, UneFicheNePreteRienNiParSonNomNiParUnNumeroNiParCopier, 6, 200) {
    const std::vector<LigneFiche> alpha = *genFiche(false);
    const std::vector<LigneFiche> beta = *genFiche(true);
    const bool perdue = *rc::gen::arbitrary<bool>();
    RC_TAG(perdue ? "fin de ligne perdue" : "table saine");
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n") + lignesFiche(QStringLiteral("alpha"), alpha, perdue) +
                lignesFiche(QStringLiteral("beta"), beta, false));
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;

    // By beta's number: beta itself, its header joined to alpha's last line or not, with its
    // own statements.
    dialogues().messages.clear();
    chercherNumero(f, 0, QStringLiteral("50-00-0"));
    const auto textes = dialogues().textes();
    RC_ASSERT(textes.size() == 1u);
    RC_ASSERT(textes[0].startsWith(QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : ")));
    RC_ASSERT(f->txtName[0]->toPlainText() == QStringLiteral("beta"));
    RC_ASSERT(cochesTriees(f) == codesSurs(beta, {}));

    // By alpha's name, then "Copier" of its row: its own codes, none of beta's.
    const QStringList attendus = codesSurs(alpha, {});
    New_Etiquette();
    chercherNom(f, QStringLiteral("alpha"));
    RC_ASSERT(cochesTriees(f) == attendus);
    RC_ASSERT(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u'-').isEmpty());
    New_Etiquette();
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));  // the label as "Nouveau" leaves it: no save question
    RC_ASSERT(Copier_Ligne(f, QStringLiteral("alpha")));
    RC_ASSERT(cochesTriees(f) == attendus);
    RC_ASSERT(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u'-').isEmpty());
}

// "Ajouter la substance" into a table cut right after "Danger=H2": the label's substance goes
// before the cut record, whose last line stays the file's last, without its end; the look-up by
// 1-nitropropane's CAS number then still says "H2" may be cut and ticks no statement.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceNeFinitPasLaLigneCoupee) {
    const QString coupee = QStringLiteral("[1-nitropropane]\r\nCAS=108-03-2\r\nCE=609-001-00-6\r\nDanger=H2");
    ecrireTable(QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n") + coupee);
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    preparerEtiquette(f, QStringLiteral("Solvant"));
    dialogues().messages.clear();
    dialogues().reponses = {vbOK};
    f->Mnu_AddData->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance Solvant a bien été enregistrée dans la base de données."));
    const QByteArray apres = lireOctets(table_);
    EXPECT_TRUE(apres.startsWith("[eau]\r\nCAS=7732-18-5\r\n[Solvant]\r\n")) << apres.toStdString();
    EXPECT_TRUE(apres.endsWith(encodeCp1252(coupee))) << apres.toStdString();

    New_Etiquette();
    dialogues().messages.clear();
    dialogues().reponseParDefaut = 0;
    dialogues().reponses = {vbYes};
    chercherNumero(f, 0, QStringLiteral("108-03-2"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("« Danger » (peut-être coupée"))) << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(coches(f, {7, 8, 9, 10, 11}), QStringList());
}

// "Ajouter la substance" under the name of a record whose header a lost line end joined to the
// last line of the record before ("ICPE=1000[Solvant]"): the write by that name would add a
// second "[Solvant]". Refused with a message naming that line; the file keeps its bytes.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceSousUnEnTeteJointEstRefuse) {
    const QString table = QStringLiteral("[eau]\r\nCAS=7732-18-5\r\nICPE=1000[Solvant]\r\nCAS=67-64-1\r\nICPE=2000\r\n");
    ecrireTable(table);
    const QByteArray avant = empreinte(table_);
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbYes;
    preparerEtiquette(f, QStringLiteral("Solvant"));
    dialogues().messages.clear();
    dialogues().reponses = {vbOK};
    f->Mnu_AddData->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString m = dialogues().messages[0].texte;
    EXPECT_TRUE(m.startsWith(QStringLiteral("La substance « Solvant » n'a pas été enregistrée"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("« ICPE=1000[Solvant] »"))) << m.toStdString();
    // The message says what happened to that line and how to mend it, not that it is a damaged
    // header (the window shows that record as a row of its own).
    EXPECT_TRUE(m.contains(QStringLiteral("a perdu sa fin de ligne"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("remettez « [Solvant] » au début d'une ligne à lui"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("abîmé"))) << m.toStdString();
    EXPECT_EQ(empreinte(table_), avant);
}

// A table whose copy stopped inside formol's last line, in a letter or not: the look-up by CAS
// number says, before the question, what the cut did to that record and copies nothing it
// made unsure. Cut before its "=" (inside the "é" of "Indice réfraction"), the line gave no
// value and its key was left empty; cut after it, the value may be cut. The file is only read.
TEST_F(RechercheSubstanceTest, UneFicheCoupeeDansUneLettreDitLaCoupeAvantLaQuestion) {
    const QByteArray debut = "[eau]\r\nCAS=7732-18-5\r\n[formol]\r\nCAS=50-00-0\r\nPouvoir rotatoire=12\r\n";
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString attention = QStringLiteral("Attention : la fiche « formol » du fichier DataSubs.sbs est endommagée.");
    const QString question = QStringLiteral("\r\n\r\nVoulez-vous retenir le nom suivant pour la substance : \r\nformol");
    const QString cleVidee =
        attention +
        QStringLiteral(" Le fichier s'arrête au milieu de sa dernière ligne (il semble coupé), avant le « = » de « Indice réfraction », "
                       "laissée vide : cette ligne ne donne aucune valeur, et des lignes qui la suivaient ont pu être perdues.") +
        question;
    const QString valeurCoupee = attention +
                                 QStringLiteral(" Ces valeurs ne seront pas recopiées :\r\n« Indice réfraction » (peut-être coupée : le "
                                                "fichier s'arrête sur elle).") +
                                 question;
    const struct {
        const char* titre;
        QByteArray octets;
        QString question;
    } cas[] = {
        {"UTF-8, dans une lettre de la clé", bom + debut + "Indice r\xC3", cleVidee},
        {"UTF-8, dans une lettre de la valeur", bom + debut + "Indice r\xC3\xA9" "fraction=1,33\xC2", valeurCoupee},
        {"Windows-1252, dans la clé", debut + "Indice r\xE9", cleVidee},
        {"Windows-1252, dans la valeur", debut + "Indice r\xE9" "fraction=1,3", valeurCoupee},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        frmKordavin::unload();
        {
            QFile::remove(table_);
            QFile t(table_);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(c.octets);
        }
        dialogues().messages.clear();
        frmKordavin* f = demarrer();
        dialogues().reponses = {vbYes};
        chercherNumero(f, 0, QStringLiteral("50-00-0"));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, c.question) << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(f->txtData[7]->text(), QString());   // the refractive index: nothing copied
        EXPECT_EQ(f->txtData[5]->text(), QStringLiteral("12"));
        QFile t(table_);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(t.readAll(), c.octets);
    }
}

// "Ajouter la substance" (the toolbar's "+") over a record whose reading found values unsure
// asks first, in the substance window's words, naming the unsure keys it would write over and
// only those: a damaged "Danger" line, a "Danger" cut by the end of the file. "Non" writes
// nothing; "Oui" puts the label's values in place of the lines the reading gave those keys, and
// the next reading of that record is sound. A cut line of a key this save does not write (VME)
// asks nothing and stays the file's last line, without its end, so that every later reading
// still sees the cut. Name and CAS number typed into the main window, as a user types them.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceDemandeAvantDEcrireSurDesValeursDouteuses) {
    const QByteArray methanol = "[methanol]\r\nCAS=67-56-1\r\nDanger=H225\r\n";
    const struct {
        const char* titre;
        const char* nom;
        const char* cas;
        QByteArray octets;
        const char* douteuses;   // the keys the question names, "" for no question
        QByteArray apres;        // the record as "Oui" leaves it
    } cas[] = {
        {"clé abîmée", "eau", "7732185", "[eau]\r\nCAS=7732-18-5\r\nDan\x01ger=H2\r\nFormChim=H2O\r\n" + methanol, "« Danger »",
         "[eau]\r\nCAS=7732-18-5\r\nDanger=\r\nFormChim= \r\n"},
        {"valeur coupée", "1-nitropropane", "108032",
         methanol + "[1-nitropropane]\r\nCAS=108-03-2\r\nFormChim=C3H7NO2\r\nDanger=H2", "« Danger »",
         "[1-nitropropane]\r\nCAS=108-03-2\r\nFormChim= \r\nDanger=\r\n"},
        {"coupée, clé non écrite", "1-nitropropane", "108032",
         methanol + "[1-nitropropane]\r\nCAS=108-03-2\r\nFormChim=C3H7NO2\r\nVME=2", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        frmKordavin* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(f = demarrerEtTaperLeNom(c.octets, QString::fromUtf8(c.nom)));
        f->mebCAS_EINECS[0]->setFocus();
        QTest::keyClick(f->mebCAS_EINECS[0], Qt::Key_Home);
        const int chiffres = int(qstrlen(c.cas));
        for (int i = 0; i < 10 - chiffres; ++i) QTest::keyClick(f->mebCAS_EINECS[0], Qt::Key_Right);
        QTest::keyClicks(f->mebCAS_EINECS[0], QString::fromLatin1(c.cas));
        ASSERT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_').remove(u' '),
                  QString::fromLatin1(c.cas).insert(chiffres - 1, u'-').insert(chiffres - 3, u'-'));
        QToolButton* plus = qobject_cast<QToolButton*>(f->tlbMenu->widgetForAction(f->tlbMenu->Button(QStringLiteral("Add CAS"))));
        ASSERT_NE(plus, nullptr);
        const QString dejaInscrite = QStringLiteral("La substance ") + QString::fromUtf8(c.nom) +
                                     QStringLiteral(" est déjà inscrite dans la base de données.\r\nVoulez-vous néanmoins la rajouter/modifier ?");
        const QString question =
            *c.douteuses ? QStringLiteral("Ces valeurs de la substance « ") + QString::fromUtf8(c.nom) +
                               QStringLiteral(" » n'ont pas pu être lues sûrement dans le fichier DataSubs.sbs (illisibles, peut-être "
                                              "coupées, ou leur clé y figure deux fois) : ") +
                               QString::fromUtf8(c.douteuses) +
                               QStringLiteral(".\r\nElles seront enregistrées telles qu'elles sont affichées, à la place de ce que le "
                                              "fichier en garde. Voulez-vous enregistrer la substance ?")
                         : QString();
        if (*c.douteuses) {
            // "Non" to the question on the unsure values: nothing written, nothing said after.
            dialogues().messages.clear();
            dialogues().reponses = {vbYes, vbNo};
            QTest::mouseClick(plus, Qt::LeftButton);
            ASSERT_EQ(dialogues().messages.size(), 2u);
            EXPECT_EQ(dialogues().messages[0].texte, dejaInscrite);
            EXPECT_EQ(dialogues().messages[1].texte, question);
            EXPECT_EQ(lireOctets(table_), c.octets);
        }
        dialogues().messages.clear();
        dialogues().reponses = *c.douteuses ? std::deque<int>{vbYes, vbYes, vbOK} : std::deque<int>{vbYes, vbOK};
        QTest::mouseClick(plus, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), *c.douteuses ? 3u : 2u);
        EXPECT_EQ(dialogues().messages[0].texte, dejaInscrite);
        if (*c.douteuses) EXPECT_EQ(dialogues().messages[1].texte, question);
        EXPECT_EQ(dialogues().messages.back().texte,
                  QStringLiteral("La substance ") + QString::fromUtf8(c.nom) + QStringLiteral(" a bien été enregistrée dans la base de données."));
        const QByteArray apres = lireOctets(table_);
        EXPECT_TRUE(apres.contains(methanol)) << apres.toStdString();
        const ContenuTable lu = Lire_Texte_Table(QString::fromLatin1(apres));
        const auto it = std::find_if(lu.enregistrements.begin(), lu.enregistrements.end(),
                                     [&](const EnregistrementSubstance& e) { return e.nom == QString::fromUtf8(c.nom); });
        ASSERT_NE(it, lu.enregistrements.end());
        if (*c.douteuses) {
            EXPECT_TRUE(apres.contains(c.apres)) << apres.toStdString();
            EXPECT_TRUE(it->degats.sain());
            EXPECT_FALSE(apres.contains("H2\r\n") || apres.endsWith("H2"));
        } else {
            // The cut line stays last, without its end; the keys written go before it.
            EXPECT_TRUE(apres.endsWith("\r\nVME=2")) << apres.toStdString();
            EXPECT_TRUE(apres.contains("[1-nitropropane]\r\nCAS=108-03-2\r\nFormChim= \r\n")) << apres.toStdString();
            EXPECT_EQ(it->degats.coupee, 18);   // VME, still read as possibly cut
        }
    }
}

// "Ajouter la substance" under a name that a header of the table gives the writes by name but
// not the reading ("[a]b]" is the row "a]b", "[eau" the row "ea"; "[eau]\x01" a damaged
// header): refused as the substance window refuses, the line named, nothing written.
TEST_F(RechercheSubstanceTest, AjouterLaSubstanceRefuseUnNomQuUnEnTeteLuAutrementPorte) {
    const struct {
        const char* nom;
        QByteArray table;
        const char* ligne;
    } cas[] = {
        {"a", "[eau]\r\nCAS=7732-18-5\r\n[a]b]\r\nCAS=67-64-1\r\n", "[a]b]"},
        {"eau", "[x]\r\nCAS=1\r\n[eau]\x01\r\nCAS=50-00-0\r\n", "[eau]\x01"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        frmKordavin* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(f = demarrerEtTaperLeNom(c.table, QString::fromUtf8(c.nom)));
        dialogues().messages.clear();
        dialogues().reponses = {vbYes, vbYes, vbOK};
        QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(QStringLiteral("Add CAS"))), Qt::LeftButton);
        dialogues().reponses.clear();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("La substance « ") + QString::fromUtf8(c.nom) +
                                                             QStringLiteral(" » n'a pas été enregistrée : la ligne « ") +
                                                             QString::fromLatin1(c.ligne) + QStringLiteral(" »")))
            << dialogues().messages[0].texte.toStdString();
        EXPECT_EQ(lireOctets(table_), c.table);
    }
}

// In a Windows-1252 table, a methanol header holding one of the five bytes the code page gives
// no character (inside the name, after its "]", before its "[") is a damaged header: the
// main window's look-ups by number and by name say the record is damaged, copy nothing, and
// ethanol before it keeps its own values; the file is only read.
TEST_F(RechercheSubstanceTest, UnOctetSansCaractereDansUnEnTeteEnFaitUnEnTeteAbime) {
    const QString base = texteFixture(fixture(QStringLiteral("substances/DataSubs.sbs")));
    frmKordavin* f = nullptr;
    for (const QString& entete : {QStringLiteral("[méth") + QChar(0x81) + QStringLiteral("anol]"),
                                  QStringLiteral("[méthanol]") + QChar(0x9D), QChar(0x8F) + QStringLiteral("[méthanol]")}) {
        SCOPED_TRACE(entete.toStdString());
        QString texte = base;
        texte.replace(QStringLiteral("[méthanol]"), entete);
        ecrireTable(texte);
        const QByteArray avant = empreinte(table_);
        if (!f) f = demarrer();
        New_Etiquette();
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbOK;
        chercherNumero(f, 0, QStringLiteral("67-56-1"));
        auto textes = dialogues().textes();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("La fiche de la substance « méthanol » est abîmée"))) << textes[0].toStdString();
        EXPECT_TRUE(pictos().isEmpty());
        New_Etiquette();
        dialogues().messages.clear();
        dialogues().reponseParDefaut = 0;
        chercherNom(f, QStringLiteral("Méthanol"));
        textes = dialogues().textes();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("La fiche de la substance « méthanol » est abîmée"))) << textes[0].toStdString();
        EXPECT_TRUE(pictos().isEmpty());
        EXPECT_FALSE(f->mebCAS_EINECS[0]->Text().contains(QStringLiteral("67"))) << f->mebCAS_EINECS[0]->Text().toStdString();
        // Ethanol, the record before, by its number: its own values only.
        New_Etiquette();
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        chercherNumero(f, 0, QStringLiteral("64-17-5"));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\néthanol"));
        EXPECT_EQ(pictos(), QStringList{QStringLiteral("sgh2")});
        EXPECT_EQ(empreinte(table_), avant);
    }
}

// A number typed with a wrong check digit (methanol's 67-56-1 typed 67-56-2), then a command
// that takes no focus at its click: the search button beside the box, or "Ajouter la
// substance" of the toolbar. The box's check runs first, as when the focus goes to a button:
// the number is told wrong, kept as typed and selected in its box, and the command stops there:
// nothing is looked up or stored with the "corrected" number, which would name another
// substance. The user types the right digit and the command goes through.
TEST_F(RechercheSubstanceTest, UnNumeroTapeEstVerifieAvantQueLaCommandeLePrenne) {
    const auto taperCAS = [](frmKordavin* f, const QString& chiffres) {
        MaskedEdit* cas = f->mebCAS_EINECS[0];
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(cas)) f->sstKordavin->setCurrentIndex(i);
        cas->setFocus();
        cas->setTextVB(QString());
        QTest::keyClick(cas, Qt::Key_Home);
        for (int i = 0; i < 5; ++i) QTest::keyClick(cas, Qt::Key_Right);
        QTest::keyClicks(QApplication::focusWidget(), chiffres);
        EXPECT_EQ(QApplication::focusWidget(), cas);
    };
    const auto selectionne = [](frmKordavin* f) {
        MaskedEdit* cas = f->mebCAS_EINECS[0];
        EXPECT_EQ(cas->Text().remove(u'_'), QStringLiteral("67-56-2"));
        EXPECT_EQ(QApplication::focusWidget(), cas);
        EXPECT_EQ(cas->selectedText(), cas->displayText());
    };
    const QString erreur = QStringLiteral("Le numéro CAS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à 1 et "
                                          "non à 2.\r\nLe numéro CAS est laissé tel que saisi : corrigez le chiffre erroné.");
    {
        SCOPED_TRACE("search button");
        frmKordavin* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(f = demarrerEtTaperLeNom(lireOctets(annexeVI()), QString()));
        taperCAS(f, QStringLiteral("67562"));
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        QTest::mouseClick(f->cmdSearch[2], Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, erreur);
        selectionne(f);
        EXPECT_TRUE(pictos().isEmpty());
        taperCAS(f, QStringLiteral("67561"));
        dialogues().messages.clear();
        QTest::mouseClick(f->cmdSearch[2], Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\nmethanol"));
        verifierMethanol(f);
    }
    {
        SCOPED_TRACE("toolbar's Ajouter la substance");
        frmKordavin* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(f = demarrerEtTaperLeNom("[eau]\r\nCAS=7732-18-5\r\n", QStringLiteral("essai")));
        const QByteArray avant = lireOctets(table_);
        taperCAS(f, QStringLiteral("67562"));
        dialogues().messages.clear();
        QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(QStringLiteral("Add CAS"))), Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, erreur);
        selectionne(f);
        EXPECT_EQ(lireOctets(table_), avant);
        taperCAS(f, QStringLiteral("67561"));
        dialogues().messages.clear();
        QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(QStringLiteral("Add CAS"))), Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("La substance essai a bien été enregistrée dans la base de données."));
        const QByteArray table = lireOctets(table_);
        EXPECT_TRUE(table.contains("[essai]\r\nCAS=67-56-1\r\n")) << table.toStdString();
        EXPECT_FALSE(table.contains("67-56-2")) << table.toStdString();
    }
}

// A record whose statements and pictograms are written in another form ("H225;H319;H336",
// "GHS02;GHS07", as a spreadsheet gives them) puts none of them on the label: the look-up, by
// name as by number, names the record and those values once, with the form it reads, before the
// label is drawn. Values it reads (codes separated by blanks, old EU symbols while the old
// system is shown, a statement whose text the user rewrote keeping its code) are never named.
TEST_F(RechercheSubstanceTest, UneValeurQueLaRechercheNeLitPasEstNommee) {
    ecrireTable(QStringLiteral("[acetone]\r\nCAS=67-64-1\r\nDanger=H225;H319;H336\r\nPrudence=P210 P233;P240\r\nPicto=GHS02;GHS07\r\n"
                               "[ethanol]\r\nCAS=64-17-5\r\nDanger=H225 H319\r\nPrudence=P210 p233\r\nPicto=SGH2 SGH7\r\n"
                               "[ancien]\r\nCAS=50-00-0\r\nDanger=R11 R36\r\nPrudence=S16 S7/9\r\nPicto=F Xi\r\n"
                               "[sans]\r\nCAS=7732-18-5\r\nDanger= \r\nPrudence= \r\nPicto= \r\n"
                               "[deux systemes]\r\nCAS=67-56-1\r\nPicto=xi sgh7 sgh9\r\n"
                               "[melange]\r\nCAS=71-43-2\r\nDanger=H225 H999 X1\r\nPicto=SGH2 SGH02 io e\r\nClasseSGH=Flam. Liq. 2; Acute Tox. 3\r\n"));
    frmKordavin* f = demarrer();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogues().reponseParDefaut = vbYes;
    const QString forme = QStringLiteral("La recherche lit des codes séparés par des espaces (H225 H319 P210), les pictogrammes SGH1 à SGH9 "
                                         "et les symboles E, O, F, F+, T, T+, Xn, Xi, C, N de l'ancien système européen.\r\n"
                                         "Cochez ces mentions et pictogrammes sur l'étiquette, ou corrigez la fiche dans la fenêtre des substances.");
    auto attendu = [&](const QString& nom, const QString& lignes) {
        return QStringLiteral("La fiche « ") + nom +
               QStringLiteral(" » de la table des substances porte des valeurs que la recherche ne sait pas lire : elles ne sont pas sur "
                              "l'étiquette.\r\n") +
               lignes + QStringLiteral("\r\n") + forme;
    };
    const struct {
        const char* nom;
        const char* cas;
        bool ancien;      // the old EU system shown
        QString message;  // "" for none
    } cas[] = {
        {"acetone", "67-64-1", false,
         attendu(QStringLiteral("acetone"), QStringLiteral("« Danger » : H225;H319;H336\r\n« Prudence » : P233;P240\r\n« Picto » : GHS02;GHS07"))},
        {"ethanol", "64-17-5", false, QString()},
        {"ancien", "50-00-0", true, QString()},
        {"sans", "7732-18-5", false, QString()},
        // Each system has a pictogram of its own: the other system's stay in their places unsaid.
        {"deux systemes", "67-56-1", false, QString()},
        {"deux systemes", "67-56-1", true, QString()},
        // Old EU symbols only, on a GHS label: the label shows none of the record's pictograms.
        {"ancien", "50-00-0", false,
         attendu(QStringLiteral("ancien"), QStringLiteral("« Picto » : F Xi (symboles de l'ancien système européen : l'étiquette est en SGH)"))},
        // Some codes read, others not; "io" replaced by the next EU symbol; a class the tree
        // does not know said in the same message.
        {"melange", "71-43-2", false,
         attendu(QStringLiteral("melange"), QStringLiteral("« Danger » : H999 X1\r\n« Picto » : SGH02 io")) +
             QStringLiteral("\r\nCes classes de la fiche ne sont pas connues du programme et n'ont pas été cochées : Acute Tox. 3.")},
    };
    for (const auto& c : cas) {
        for (bool parNumero : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (c.ancien ? " (ancien système)" : "") + (parNumero ? " par numéro" : " par nom"));
            New_Etiquette();
            if ((Systeme_SGH == QStringLiteral("0")) != c.ancien) {
                QAction* sgh = f->tlbMenu->Button(1);
                BarreOutils::setPressed(sgh, c.ancien);
                f->tlbMenu_ButtonClick(sgh);
            }
            ASSERT_EQ(Systeme_SGH, c.ancien ? QStringLiteral("0") : QStringLiteral("1"));
            dialogues().messages.clear();
            if (parNumero) chercherNumero(f, 0, QString::fromLatin1(c.cas));
            else chercherNom(f, QString::fromLatin1(c.nom));
            QStringList dits;
            for (const auto& m : dialogues().messages)
                if (m.titre == QStringLiteral("Kordavin - Sélection substance") && m.icone() == vbExclamation) dits << m.texte;
            if (c.message.isEmpty()) {
                EXPECT_TRUE(dits.isEmpty()) << dits.join(u'\n').toStdString();
            } else {
                ASSERT_EQ(dits.size(), 1) << dits.join(u'\n').toStdString();
                EXPECT_EQ(dits.front(), c.message);
            }
        }
    }
    // What was read went onto the label: the codes separated by blanks.
    New_Etiquette();
    chercherNom(f, QStringLiteral("ethanol"));
    EXPECT_EQ(coches(f, {7, 8, 3}), (QStringList{"H225", "H319", "P210", "P233"}));
    EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh7"}));

    // A statement whose text the user rewrote, its code kept: read, not named.
    New_Etiquette();
    ListeCoches* l = f->lstS[7];
    for (int i = 0; i < l->ListCount(); ++i)
        if (Code_Item_Phrase(l->List(i)) == QLatin1String("H225")) l->setList(i, QStringLiteral("H225 Très inflammable (texte du laboratoire)"));
    dialogues().messages.clear();
    chercherNom(f, QStringLiteral("ethanol"));
    for (const auto& m : dialogues().messages) EXPECT_FALSE(m.texte.contains(QStringLiteral("ne sait pas lire"))) << m.texte.toStdString();
    EXPECT_TRUE(coches(f, {7}).contains(QStringLiteral("H225")));
}
