// Layout models of the label print dialog (".mtq"): saving and reopening, the default model
// rule, damaged models and failed writes.

#include "ImpressionFixture.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "printing/Draw_on_Printer.h"
#include "printing/Modeles.h"
#include "platform/Imprimante.h"
#include "printing/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QSlider>

class Modeles : public ImpressionTest {
protected:
    QString cle() const { return LireINI(Fichier_INI, QStringLiteral("Impression"), QStringLiteral("Modèle par défaut")); }
    QString defaut() const { return Chemin_Donnees + QStringLiteral("Defaut.mtq"); }
    // The dialog's layout in the order of the model's keys.
    static QStringList disposition(const frmPrint* f) {
        return {QString::number(Nbr_Etq_X),
                QString::number(Nbr_Etq_Y),
                QString::number(f->sldTaux->value()),
                f->optOrientation[0]->isChecked() ? QStringLiteral("portrait") : QStringLiteral("paysage"),
                f->txtMarge[4]->text(),
                f->txtMarge[5]->text(),
                f->chkOption[0]->isChecked() ? QStringLiteral("cadre") : QStringLiteral("sans cadre"),
                f->optColor[0]->isChecked() ? QStringLiteral("couleur") : QStringLiteral("gris"),
                f->cboCopies->currentText()};
    }
    static QStringList integre() {
        return {"1", "1", "0", "portrait", "5 mm", "5 mm", "sans cadre", "couleur", "1"};
    }
    // The margins are centred for the layout (left 1 mm less than right when the free width is whole).
    static void centrees(const frmPrint* f) {
        const ReglagesPlanche r = Lire_Reglages(*f);
        const double libre = Largeur_Page - Largeur_Etiquette * Taux_Agrandissement * Nbr_Etq_X - (Nbr_Etq_X - 1) * r.espaceH;
        if (libre < 0) {
            // Labels wider than the page: no margin at all, which printing refuses.
            EXPECT_EQ(r.gauche + r.droite, 0);
            return;
        }
        EXPECT_NEAR(r.gauche + r.droite, std::floor(libre) + 1, 1e-9);
        EXPECT_LE(std::abs(r.gauche - r.droite), 1);
    }
};

TEST_F(Modeles, SavedLayoutComesBackWithItsMargins) {
    frmPrint* f = ouvrirDialogue();
    // A new user: the built-in layout, written to the shared default model.
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("Defaut.mtq"));
    EXPECT_EQ(cle(), defaut());
    EXPECT_TRUE(QFile::exists(defaut()));
    EXPECT_EQ(disposition(f), integre());

    f->picEtq_MouseMove(5);  // 3 across, 2 down
    f->sldTaux->setValue(-30);
    f->optOrientation[1]->setChecked(true);
    f->vsbMarge[4]->setValeur(7);
    f->chkOption[0]->setChecked(true);
    f->optColor[1]->setChecked(true);
    f->cboCopies->setCurrentIndex(19);
    f->vsbMarge[0]->setValeur(3);  // the labels moved to the left
    const QStringList avant = disposition(f);
    const ReglagesPlanche margesAvant = Lire_Reglages(*f);
    const QString modele = chemin(QStringLiteral("trois-par-deux"));
    dialogues().fichiers.push_back(modele);
    f->cmdSave_Click();
    const QString fichier = modele + QStringLiteral(".mtq");
    ASSERT_TRUE(QFile::exists(fichier));
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("trois-par-deux.mtq"));
    EXPECT_EQ(cle(), fichier);
    EXPECT_EQ(LireINI(fichier, QStringLiteral("Options"), QStringLiteral("Nombre copies")), QStringLiteral("19"));
    EXPECT_EQ(LireINI(fichier, QStringLiteral("Disposition"), QStringLiteral("Taux d'agrandissement")), QStringLiteral("-30"));
    EXPECT_EQ(LireINI(fichier, QStringLiteral("Marges"), QStringLiteral("Marge4")), QStringLiteral("7"));
    EXPECT_EQ(LireINI(fichier, QStringLiteral("Marges"), QStringLiteral("Marge0")), QStringLiteral("3"));

    frmPrint::unload();
    f = ouvrirDialogue();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("trois-par-deux.mtq"));
    EXPECT_EQ(disposition(f), avant);
    EXPECT_EQ(f->cboCopies->currentText(), QStringLiteral("20"));
    // The margins as they were (the vertical spacing set after the centring moved the bottom
    // margin: the labels stay where the user saw them).
    const ReglagesPlanche r = Lire_Reglages(*f);
    EXPECT_EQ(r.gauche, 3);
    EXPECT_EQ(r.droite, margesAvant.droite);
    EXPECT_EQ(r.haut, margesAvant.haut);
    EXPECT_EQ(r.bas, margesAvant.bas);
}

// A model saved for a sheet of pre-cut labels keeps the page margins the user set, and the
// labels print where they printed when it was saved, whether the model is opened with "Ouvrir
// modèle" or by the dialog's next opening. An axis where the labels stand centred is stored as
// no margin: such a model centres them again, and its bytes are those of a model saved before
// margins were kept.
TEST_F(Modeles, PrecutSheetModelKeepsItsMarginsAndPrintsThere) {
    frmPrint* f = ouvrirDialogue();
    const QString centre = chemin(QStringLiteral("centre.mtq"));
    f->picEtq_MouseMove(4);  // 2 x 2
    dialogues().fichiers.push_back(centre);
    f->cmdSave_Click();
    const QByteArray octetsCentre = lireOctets(centre);
    EXPECT_EQ(octetsCentre, QByteArray("[Disposition]\r\nNombre \xe9tiquettes suivant X=2\r\nNombre \xe9tiquettes suivant Y=2\r\n"
                                       "Taux d'agrandissement=0\r\nOrientation=0\r\n[Marges]\r\nMarge4=5\r\nMarge5=5\r\n"
                                       "[Options]\r\nEncadrement=0\r\nCouleur=0\r\nNombre copies=0\r\n"));

    // The sheet's cut lines: 12 mm from the left edge, 15 mm from the top.
    f->vsbMarge[0]->setValeur(12);
    f->vsbMarge[2]->setValeur(15);
    const ReglagesPlanche voulu = Lire_Reglages(*f);
    ASSERT_EQ(voulu.gauche, 12);
    ASSERT_EQ(voulu.haut, 15);
    Imprimante::instance().setFichierPdf(chemin(QStringLiteral("avant.pdf")));
    ASSERT_TRUE(Print_Etiquette());
    const std::vector<QRectF> avant = mots(chemin(QStringLiteral("avant.pdf")), QStringLiteral("Acétone"));
    ASSERT_EQ(avant.size(), 4u);

    const QString precoupe = chemin(QStringLiteral("precoupe.mtq"));
    dialogues().fichiers.push_back(precoupe);
    f->cmdSave_Click();
    const QStringList stockees{LireINI(precoupe, QStringLiteral("Marges"), QStringLiteral("Marge0")),
                               LireINI(precoupe, QStringLiteral("Marges"), QStringLiteral("Marge1")),
                               LireINI(precoupe, QStringLiteral("Marges"), QStringLiteral("Marge2")),
                               LireINI(precoupe, QStringLiteral("Marges"), QStringLiteral("Marge3"))};
    EXPECT_EQ(stockees, (QStringList{"12", QString::number(voulu.droite), "15", QString::number(voulu.bas)}));

    auto memesMarges = [&](const frmPrint* g) {
        const ReglagesPlanche r = Lire_Reglages(*g);
        EXPECT_EQ((std::array{r.gauche, r.droite, r.haut, r.bas}), (std::array{voulu.gauche, voulu.droite, voulu.haut, voulu.bas}));
    };
    // Opened over a centred layout.
    f->Recentrer();
    ASSERT_NE(Lire_Reglages(*f).gauche, 12);
    dialogues().messages.clear();
    dialogues().fichiers.push_back(precoupe);
    f->cmdOpen_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("precoupe.mtq"));
    memesMarges(f);

    // The next opening of the dialog reads it, and the labels print at the same places.
    frmPrint::unload();
    f = ouvrirDialogue();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("precoupe.mtq"));
    memesMarges(f);
    Imprimante::instance().setFichierPdf(chemin(QStringLiteral("apres.pdf")));
    ASSERT_TRUE(Print_Etiquette());
    const std::vector<QRectF> apres = mots(chemin(QStringLiteral("apres.pdf")), QStringLiteral("Acétone"));
    ASSERT_EQ(apres.size(), avant.size());
    for (size_t i = 0; i < avant.size(); ++i) {
        EXPECT_NEAR(apres[i].left(), avant[i].left(), 0.05) << i;
        EXPECT_NEAR(apres[i].top(), avant[i].top(), 0.05) << i;
    }

    // Centred again and saved over it: the margins leave the model, which has the bytes of the
    // centred one.
    f->Recentrer();
    dialogues().fichiers.push_back(precoupe);
    f->cmdSave_Click();
    EXPECT_EQ(lireOctets(precoupe), octetsCentre);
}

// The page margins as a model holds them, each over the centred layout of 2 x 2 labels on A4
// in portrait (free width 57 mm, free height 82 mm): none, an axis given by its far margin, margins that leave no room on this page
// (told, naming the direction centred: across, down or both), a value that is no margin (the model is damaged).
TEST_F(Modeles, ModelMarginsAsRead) {
    frmPrint* f = ouvrirDialogue();
    f->picEtq_MouseMove(4);
    f->Recentrer();
    const ReglagesPlanche c = Lire_Reglages(*f);
    const QByteArray debut = "[Disposition]\r\nNombre \xe9tiquettes suivant X=2\r\nNombre \xe9tiquettes suivant Y=2\r\n[Marges]\r\n";
    struct Cas {
        const char* nom;
        QByteArray marges;
        std::array<double, 4> attendu;  // left, right, top, bottom; -1: centred
        const char* message;            // the start of the one message, or none
    };
    const Cas cas[] = {
        {"sans.mtq", "", {-1, -1, -1, -1}, nullptr},
        {"haut.mtq", "Marge2=20\r\n", {-1, -1, 20, 63}, nullptr},
        {"droite.mtq", "Marge1=10\r\nMarge3=\r\n", {48, 10, -1, -1}, nullptr},
        {"gauche-et-droite.mtq", "Marge0=6\r\nMarge1=40\r\n", {6, 52, -1, -1}, nullptr},
        {"trop.mtq", "Marge0=100\r\nMarge2=7\r\n", {-1, -1, 7, 76},
         "Les marges du modèle trop.mtq ne laissent pas la place des étiquettes sur cette page.\r\n"
         "Les étiquettes ont été centrées horizontalement."},
        {"trop-bas.mtq", "Marge0=6\r\nMarge2=200\r\n", {6, 52, -1, -1},
         "Les marges du modèle trop-bas.mtq ne laissent pas la place des étiquettes sur cette page.\r\n"
         "Les étiquettes ont été centrées verticalement."},
        {"trop-partout.mtq", "Marge1=100\r\nMarge3=200\r\n", {-1, -1, -1, -1},
         "Les marges du modèle trop-partout.mtq ne laissent pas la place des étiquettes sur cette page.\r\n"
         "Les étiquettes ont été centrées horizontalement et verticalement."},
        {"abime.mtq", "Marge0=abc\r\n", {-1, -1, -1, -1}, "Le modèle abime.mtq est endommagé ou illisible."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString fichier = ecrireFichier(QString::fromUtf8(k.nom), debut + k.marges);
        dialogues().messages.clear();
        dialogues().fichiers.push_back(fichier);
        f->cmdOpen_Click();
        if (k.message) {
            ASSERT_EQ(dialogues().messages.size(), 1u);
            const QString& texte = dialogues().messages[0].texte;
            // The damage message goes on with a second line; the other is whole.
            if (QString::fromUtf8(k.message).contains(u'\n')) EXPECT_EQ(texte, QString::fromUtf8(k.message));
            else EXPECT_TRUE(texte.startsWith(QString::fromUtf8(k.message))) << qPrintable(texte);
        } else {
            EXPECT_TRUE(dialogues().messages.empty());
        }
        const ReglagesPlanche r = Lire_Reglages(*f);
        const std::array<double, 4> lu{r.gauche, r.droite, r.haut, r.bas};
        const std::array<double, 4> centrees{c.gauche, c.droite, c.haut, c.bas};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lu[i], k.attendu[i] < 0 ? centrees[i] : k.attendu[i]) << i;
        // Away from the centre before the next case.
        f->vsbMarge[0]->setValeur(8);
        f->vsbMarge[2]->setValeur(9);
    }
}

TEST_F(Modeles, DeletedModelFallsBackOnceToTheDefault) {
    const QString perdu = chemin(QStringLiteral("perdu.mtq"));
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("Impression"), QStringLiteral("Modèle par défaut"), perdu));
    frmPrint* f = frmPrint::Charger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Le fichier perdu.mtq est introuvable.\r\nLe fichier par défaut va être ouvert."));
    EXPECT_EQ(dialogues().messages[0].icone(), vbExclamation);
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("Defaut.mtq"));
    EXPECT_EQ(cle(), defaut());
    EXPECT_EQ(LireINI(defaut(), QStringLiteral("Disposition"), QStringLiteral("Nombre étiquettes suivant X")), QStringLiteral("1"));
    EXPECT_EQ(disposition(f), integre());
    centrees(f);
    frmPrint::unload();
    dialogues().messages.clear();
    ouvrirDialogue();
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(Modeles, SharedDefaultModelIsReadNotOverwritten) {
    // Another user saved a layout in the shared default model; this user has no key yet.
    const QByteArray octets = "[Disposition]\r\nNombre étiquettes suivant X=3\r\nOrientation=1\r\n"
                              "[Options]\r\nEncadrement=1\r\n";
    QFile g(defaut());
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QString::fromUtf8(octets).toLatin1());
    g.close();
    const QByteArray avant = lireOctets(defaut());
    frmPrint* f = ouvrirDialogue();
    EXPECT_EQ(lireOctets(defaut()), avant);
    EXPECT_EQ(cle(), defaut());
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("Defaut.mtq"));
    EXPECT_EQ(disposition(f), QStringList({"3", "1", "0", "paysage", "5 mm", "5 mm", "cadre", "couleur", "1"}));
    centrees(f);

    // The same when the user's key names a model that went away.
    frmPrint::unload();
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("Impression"), QStringLiteral("Modèle par défaut"), chemin(QStringLiteral("x.mtq"))));
    dialogues().messages.clear();
    f = frmPrint::Charger();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(lireOctets(defaut()), avant);
    EXPECT_EQ(Nbr_Etq_X, 3);
}

TEST_F(Modeles, DamagedModelsGiveDefaultsAndOneMessage) {
    frmPrint* f = ouvrirDialogue();
    f->picEtq_MouseMove(4);  // 2 x 2: something for the defaults to replace
    struct Cas {
        const char* nom;
        QByteArray octets;
        QStringList attendu;
    };
    QByteArray enorme(100 * 1024, 'x');
    enorme.prepend("[Disposition]\r\nNombre étiquettes suivant X=4\r\n");
    const QList<Cas> cas = {
        {"binaire.mtq", QByteArray("[Disposition]\r\nNombre étiquettes suivant X=2\r\n\0\x01\x02\xff", 48), integre()},
        {"enorme.mtq", enorme, integre()},
        {"hors-bornes.mtq",
         "[Disposition]\r\nNombre \xe9tiquettes suivant X=50\r\nNombre \xe9tiquettes suivant Y=2\r\nTaux d'agrandissement=abc\r\n"
         "[Marges]\r\nMarge4=-3\r\nMarge5=8\r\n[Options]\r\nNombre copies=20\r\nEncadrement=7\r\n",
         {"1", "2", "0", "portrait", "5 mm", "8 mm", "sans cadre", "couleur", "1"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = ecrireFichier(QString::fromUtf8(c.nom), c.octets);
        const QString cleAvant = cle();
        dialogues().messages.clear();
        dialogues().fichiers.push_back(chemin);
        f->cmdOpen_Click();
        EXPECT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(disposition(f), c.attendu);
        EXPECT_EQ(lireOctets(chemin), c.octets);
        // A damaged model does not become the current one.
        EXPECT_EQ(f->lblModele->text(), QStringLiteral("Defaut.mtq"));
        EXPECT_EQ(cle(), cleAvant);
        f->picEtq_MouseMove(4);
    }
}

TEST_F(Modeles, PartialModelsTakeTheReadersDefaults) {
    frmPrint* f = ouvrirDialogue();
    struct Cas {
        QByteArray octets;
        QStringList attendu;
    };
    const QList<Cas> cas = {
        {"[Disposition]\r\nNombre \xe9tiquettes suivant X=3\r\n", {"3", "1", "0", "portrait", "5 mm", "5 mm", "sans cadre", "couleur", "1"}},
        {"[Disposition]\r\nOrientation=2\r\n", {"1", "1", "0", "paysage", "5 mm", "5 mm", "sans cadre", "couleur", "1"}},
        {"[Disposition]\r\nOrientation=x\r\n", {"1", "1", "0", "paysage", "5 mm", "5 mm", "sans cadre", "couleur", "1"}},
        {"[Disposition]\r\nOrientation=\r\n[Options]\r\nCouleur=1\r\nNombre copies=19\r\n",
         {"1", "1", "0", "portrait", "5 mm", "5 mm", "sans cadre", "gris", "20"}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(n);
        const QString fichier = ecrireFichier(QStringLiteral("partiel%1.mtq").arg(n++), c.octets);
        dialogues().fichiers.push_back(fichier);
        dialogues().messages.clear();
        f->cmdOpen_Click();
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(disposition(f), c.attendu);
        EXPECT_EQ(cle(), fichier);
        EXPECT_EQ(f->lblModele->text(), QStringLiteral("partiel%1.mtq").arg(n - 1));
        centrees(f);
    }
}

TEST_F(Modeles, FailedOrCancelledChoicesChangeNothing) {
    frmPrint* f = ouvrirDialogue();
    // Cancelled open and save dialogs.
    dialogues().fichiers.push_back(QString());
    f->cmdOpen_Click();
    dialogues().fichiers.push_back(QString());
    f->cmdSave_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(cle(), defaut());
    // A model that cannot be written: one message; the current model stays.
    const QString pasUnDossier = ecrireFichier(QStringLiteral("fichier"), "x");
    dialogues().fichiers.push_back(pasUnDossier + QStringLiteral("/modele.mtq"));
    f->cmdSave_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("n'a pas pu être enregistré")));
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("Defaut.mtq"));
    EXPECT_EQ(cle(), defaut());
    // An existing model is replaced whole in one write, once the user said so: a read-only
    // one is refused and kept.
    const QString protege = ecrireFichier(QStringLiteral("protege.mtq"), "[Disposition]\r\nOrientation=1\r\n");
    QFile::setPermissions(protege, QFile::ReadOwner);
    dialogues().messages.clear();
    dialogues().fichiers.push_back(protege);
    dialogues().reponses.push_back(vbYes);
    f->cmdSave_Click();
    EXPECT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(lireOctets(protege), QByteArray("[Disposition]\r\nOrientation=1\r\n"));
}

// "Enregistrer" onto an existing file: another model is replaced only after a question; the
// model last opened or saved is saved again without one; a file that is no model (a label
// file, a picture) is refused and keeps its bytes.
TEST_F(Modeles, SavingOverAnotherModelAsksAndAFileThatIsNoModelIsRefused) {
    frmPrint* f = ouvrirDialogue();
    const QString a = chemin(QStringLiteral("a.mtq"));
    dialogues().fichiers.push_back(a);
    f->cmdSave_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("a.mtq"));

    const QByteArray autre("[Disposition]\r\nOrientation=1\r\n");
    const QString b = ecrireFichier(QStringLiteral("b.mtq"), autre);
    dialogues().fichiers.push_back(b);
    dialogues().reponses.push_back(vbNo);
    f->cmdSave_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le modèle b.mtq existe déjà.\r\nVoulez-vous le remplacer ?"));
    EXPECT_EQ(lireOctets(b), autre);
    EXPECT_EQ(f->lblModele->text(), QStringLiteral("a.mtq"));
    EXPECT_EQ(cle(), a);

    dialogues().messages.clear();
    dialogues().fichiers.push_back(b);
    dialogues().reponses.push_back(vbYes);
    f->cmdSave_Click();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(LireINI(b, QStringLiteral("Options"), QStringLiteral("Nombre copies")), QStringLiteral("0"));
    EXPECT_EQ(cle(), b);
    dialogues().messages.clear();
    dialogues().fichiers.push_back(b);
    f->cmdSave_Click();
    EXPECT_TRUE(dialogues().messages.empty());

    struct Cas { const char* nom; QByteArray octets; };
    const Cas refuses[] = {
        {"produit.sgh", QByteArray("[Substance]\r\nSubstance=Acetone\r\n")},
        {"image.mtq", QByteArray("BM\0\0\x01\x02", 6)},
    };
    for (const Cas& c : refuses) {
        const QString fichier = ecrireFichier(QString::fromUtf8(c.nom), c.octets);
        dialogues().messages.clear();
        dialogues().fichiers.push_back(fichier);
        f->cmdSave_Click();
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.nom;
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier ") + QString::fromUtf8(c.nom) +
                                                     QStringLiteral(" n'est pas un modèle d'impression : il n'a pas été remplacé.\r\n"
                                                                    "Choisissez un autre nom pour le modèle."));
        EXPECT_EQ(lireOctets(fichier), c.octets) << c.nom;
        EXPECT_EQ(cle(), b);
    }
}

TEST(ModeleCles, TableReadsAndWritesEveryKey) {
    QTemporaryDir d;
    const QString f = d.path() + QStringLiteral("/m.mtq");
    const auto table = ModeleImpression::table();
    const QStringList valeurs{"20", "1", "-80", "1", "10", "0", "1", "1", "19"};
    ASSERT_TRUE(Ecrire_Modele(f, table, valeurs));
    const LectureModele l = Lire_Modele(f, table);
    EXPECT_FALSE(l.endommage());
    EXPECT_EQ(l.valeurs, valeurs);
    // One write whatever the number of keys.
    EXPECT_FALSE(Ecrire_Modele(d.path() + QStringLiteral("/absent/m.mtq"), table, valeurs));
}

// What the program writes it reads back, whatever file it wrote into. A model stored as UTF-8
// (byte-order mark) holding bytes that are not UTF-8, as the fuzzer found it: read, written back
// with the values read, read again, it gave "not a model" (every value back to its default),
// because the bytes not UTF-8 of its other lines were written back as NUL bytes. Its other
// lines now keep their bytes.
class ModelesFichiers : public KordavinTest {};

TEST_F(ModelesFichiers, ModelWithByteOrderMarkAndBytesNotUtf8ReadsBackAsWritten) {
    const QByteArray trouve(
        "\xEF\xBB\xBFspositiosition]\r\nNombre \xE9tiquettes suivant X=\xC7\xC6\r\nNombre \xE9tiquettsies uvWnt Y=abc\r\n"
        "Taux d'aorandissement=0e3010\r8\r\nOrientatioo=\r\r\nOrientation=\r\r\nMarge4=-.5\r\nMarge4=7\r\nMarge0=+\r\n"
        "[Options]\r\nNombre copi10\r\n");
    QTemporaryDir d;
    struct Cas {
        const char* nom;
        std::span<const CleModele> table;
        QByteArray octets;
        QStringList defautsTexte;
    };
    const QString dossier = d.path() + QStringLiteral("/etiquettes/");
    const QByteArray dossierAbime("\xEF\xBB\xBF[Etiquettes]\r\nR\xC3\xA9pertoire \xC3\xA9tiquettes=C:\\\xE9t\xE9\r\n");
    const Cas cas[] = {
        {"m.mtq", ModeleImpression::table(), trouve, {}},
        {"m.mts", ModeleMultiEtiquettes::table(), trouve, {dossier}},
        // The folder, a text value, holding bytes that are not UTF-8.
        {"r.mts", ModeleMultiEtiquettes::table(), dossierAbime, {dossier}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = d.path() + u'/' + QString::fromUtf8(c.nom);
        QFile ecrit(f);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
        ecrit.write(c.octets);
        ecrit.close();
        IniFile::viderCache();
        const LectureModele l = Lire_Modele(f, c.table, c.defautsTexte);
        EXPECT_FALSE(l.illisible);
        for (const QString& v : l.valeurs) EXPECT_FALSE(v.contains(QChar(0))) << qPrintable(v);
        ASSERT_TRUE(Ecrire_Modele(f, c.table, l.valeurs));
        EXPECT_FALSE(lireOctets(f).contains('\0'));
        const LectureModele relue = Lire_Modele(f, c.table, c.defautsTexte);
        EXPECT_FALSE(relue.endommage()) << qPrintable(relue.abimees.join(u','));
        EXPECT_EQ(relue.valeurs, l.valeurs);
    }
    // The found model's own values: the keys it holds in no section are none of the model's.
    const LectureModele mtq = Lire_Modele(d.path() + QStringLiteral("/m.mtq"), ModeleImpression::table());
    EXPECT_EQ(mtq.valeurs, (QStringList{"1", "1", "0", "0", "5", "5", "0", "0", "0"}));
    // Its other lines keep their bytes, those that are not UTF-8 included.
    const QByteArray ecrits = lireOctets(d.path() + QStringLiteral("/m.mtq"));
    EXPECT_TRUE(ecrits.startsWith("\xEF\xBB\xBFspositiosition]\r\nNombre \xE9tiquettes suivant X=\xC7\xC6\r\nNombre \xE9tiquettsies uvWnt Y=abc\r\n"))
        << ecrits.toPercentEncoding().constData();
    EXPECT_TRUE(ecrits.contains("\r\nMarge0=+\r\n[Options]\r\nNombre copi10\r\n"));
    // Read twice in the session before it is saved (the second reading finds the file known to
    // the profile functions, which then give a byte that is not UTF-8 as NUL, damage): the folder
    // is damaged, its default read; the save writes the default, not the NUL. The second file is
    // the shortest case the property found.
    for (const QByteArray& octets :
         {dossierAbime, QByteArray("\xEF\xBB\xBF[Etiquettes]\r\nR\xC3\xA9pertoire \xC3\xA9tiquettes=\xC7\xC6\r\n")}) {
        SCOPED_TRACE(octets.toHex().constData());
        const QString r2 = ecrireFichier(QStringLiteral("r2.mts"), octets);
        (void)Lire_Modele(r2, ModeleMultiEtiquettes::table(), {dossier});
        const LectureModele seconde = Lire_Modele(r2, ModeleMultiEtiquettes::table(), {dossier});
        EXPECT_EQ(seconde.valeurs.value(0), dossier);
        EXPECT_EQ(seconde.abimees, QStringList{QStringLiteral("Répertoire étiquettes")});
        ASSERT_TRUE(Ecrire_Modele(r2, ModeleMultiEtiquettes::table(), seconde.valeurs));
        EXPECT_FALSE(lireOctets(r2).contains('\0'));
        const LectureModele relue = Lire_Modele(r2, ModeleMultiEtiquettes::table(), {dossier});
        EXPECT_FALSE(relue.endommage());
        EXPECT_EQ(relue.valeurs, seconde.valeurs);
    }
}

// The shortest file the property found: a byte-order mark and one byte that is not UTF-8, a
// layout written over it.
TEST_F(ModelesFichiers, LayoutWrittenOverAMarkAndAByteNotUtf8ReadsBack) {
    const QString f = ecrireFichier(QStringLiteral("m.mtq"), QByteArray("\xEF\xBB\xBF\xE9"));
    const QStringList valeurs{"20", "1", "-80", "1", "10", "0", "1", "1", "19"};
    ASSERT_TRUE(Ecrire_Modele(f, ModeleImpression::table(), valeurs));
    const LectureModele l = Lire_Modele(f, ModeleImpression::table());
    EXPECT_FALSE(l.endommage());
    EXPECT_EQ(l.valeurs, valeurs);
    EXPECT_EQ(lireOctets(f), QByteArray("\xEF\xBB\xBF\xE9\r\n[Disposition]\r\nNombre étiquettes suivant X=20\r\n"
                                        "Nombre étiquettes suivant Y=1\r\nTaux d'agrandissement=-80\r\nOrientation=1\r\n"
                                        "[Marges]\r\nMarge4=10\r\nMarge5=0\r\n[Options]\r\nEncadrement=1\r\nCouleur=1\r\n"
                                        "Nombre copies=19\r\n"));
}
