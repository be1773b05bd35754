// A label file's data sheet stays in that file. A laboratory makes a product's label again from
// its name, or renames a label: every save over a saved label's file keeps that file's sheet and
// exposure-limit rows (the label's own sections are written from the window), but where the
// Save commands copy the previous document under a new name; the data sheet editor always opens
// on the sheet of the file named after the label, and no product's record of the substance
// table takes choices shown for another product.
#include "CheminLong.h"
#include "ParcoursFDS.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <cstring>

namespace {

const QString kTolueneSauve = QStringLiteral("toluene");
const QString kTelephoneFiche = QStringLiteral("01 45 42 59 59");
const QString kAutreTelephoneFiche = QStringLiteral("04 72 11 22 33");
const QString kPaysFiche = QStringLiteral("Belgique");
const QString kFicheNonReprise =
    QStringLiteral("Sa fiche de données de sécurité n'est pas reprise sous le nouveau nom : elle serait supprimée avec elle.");

// What a label file holds of its data sheet: its section "FDS" and the product's own
// exposure-limit rows, read from the file's lines.
std::map<QString, QString> ficheDuFichier(const QString& fichier) {
    std::map<QString, QString> fiche;
    const ContenuEtiquette contenu = [&] {
        ContenuEtiquette c;
        QString section;
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly)) return c;
        for (QString ligne : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
            ligne = ligne.trimmed();
            if (ligne.startsWith(u'[') && ligne.endsWith(u']')) section = ligne.mid(1, ligne.size() - 2);
            else if (const qsizetype egal = ligne.indexOf(u'='); egal > 0 && !section.isEmpty())
                c[section].emplace(ligne.left(egal).trimmed(), ligne.mid(egal + 1).trimmed());
        }
        return c;
    }();
    if (auto s = contenu.find(QStringLiteral("FDS")); s != contenu.end())
        for (const auto& [cle, v] : s->second) fiche[QStringLiteral("FDS/") + cle] = v;
    if (auto s = contenu.find(QStringLiteral("Substance")); s != contenu.end())
        for (const auto& [cle, v] : s->second)
            if (cle.startsWith(QStringLiteral("Pays"))) fiche[QStringLiteral("Substance/") + cle] = v;
    return fiche;
}

}  // namespace

class FicheSonFichierTest : public ParcoursFDSTest {
protected:
    // Products of the substance table, without classes: each with its own section 15 choices.
    static constexpr const char* kTable = "[toluene]\r\nCAS=108-88-3\r\nTMP=84\r\nICPE=4331\r\n"
                                          "[gamma]\r\nCAS=64-17-5\r\nTMP=4\r\nICPE=4330\r\n"
                                          "[delta]\r\nCAS=67-64-1\r\nTMP=65\r\nICPE=1510\r\n";
    QString table_;
    void SetUp() override {
        ParcoursFDSTest::SetUp();
        table_ = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), kTable);
        IniFile::viderCache();
    }
    QString fichier(const QString& produit) const { return stockage_ + produit + QStringLiteral(".sgh"); }

    // The product name typed, as the user types it, over what the box held.
    void nommer(const QString& nom) {
        f->sstKordavin->setCurrentIndex(1);
        f->txtName[0]->selectAll();
        QTest::keyClick(f->txtName[0], Qt::Key_Delete);
        taper(f->txtName[0], nom);
        ASSERT_EQ(f->txtName[0]->toPlainText(), nom);
    }
    // The name typed and looked up with the search button beside it ("Oui" to copying).
    void chercher(const QString& nom) {
        nommer(nom);
        dialogues().reponses.push_back(vbYes);
        const size_t avant = dialogues().messages.size();
        cliquer(f->cmdSearch[0]);
        ASSERT_EQ(dialogues().messages.size(), avant + 1);
        EXPECT_EQ(dialogues().messages.back().titre, QStringLiteral("Kordavin - Sélection substance"));
    }
    // The editor opened: the telephone of section 1.5 and an exposure-limit row typed, closed.
    void saisirFiche(const QString& telephone) {
        editer([&](frmFDS& e) {
            taper(e.txtSec1[5], telephone);
            montrerVLE(e);
            saisirCellule(e.fgdVLE, e.txtVLE, 0, 0, kPaysFiche);
        });
    }
    // The product "gamma" looked up, its sheet typed, saved and opened again: the sheet its
    // file holds.
    std::map<QString, QString> gammaSauveEtRouvert() {
        chercher(QStringLiteral("gamma"));
        saisirFiche(kTelephoneFiche);
        raccourci(Qt::Key_S);
        std::map<QString, QString> fiche = ficheDuFichier(fichier(QStringLiteral("gamma")));
        rouvrir(fichier(QStringLiteral("gamma")));
        return fiche;
    }
    // A sheet typed on an unnamed label, then the saved label's name "toluene" given and saved
    // ("Oui" to replacing it): the sheet left out is kept in "Fiche sans nom.sgh", whose path
    // this gives (the program still running).
    QString ficheMiseDeCote() {
        tolueneSauve();
        lancer();
        editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
        nommer(kTolueneSauve);
        dialogues().reponses.push_back(vbYes);
        raccourci(Qt::Key_S);
        return stockage_ + QStringLiteral("Fiche sans nom.sgh");
    }
    // A label "toluene" saved with its sheet typed, then the program quit: the sheet its file
    // holds.
    std::map<QString, QString> tolueneSauve() {
        lancer();
        chercher(kTolueneSauve);
        saisirFiche(kTelephoneFiche);
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        const std::map<QString, QString> fiche = ficheDuFichier(fichier(kTolueneSauve));
        EXPECT_EQ(fiche.at(QStringLiteral("FDS/Sec1_5")), kTelephoneFiche);
        EXPECT_TRUE(fiche.at(QStringLiteral("Substance/Pays0")).startsWith(kPaysFiche));
        EXPECT_EQ(fiche.at(QStringLiteral("FDS/TMP")), QStringLiteral("84"));
        quitter();
        return fiche;
    }
};

// Another day, the program started (or "Nouveau") and "toluene" typed, or typed and looked up:
// the editor opens on toluene's own sheet, and its opening and closing keep it in the file.
TEST_F(FicheSonFichierTest, TheEditorOpensOnTheSheetOfTheSavedLabelNamed) {
    struct Cas {
        const char* nom;
        bool nouveau;
        bool recherche;
    };
    for (const Cas& c : {Cas{"started, typed", false, false}, Cas{"started, looked up", false, true},
                         Cas{"Nouveau, typed", true, false}, Cas{"Nouveau, looked up", true, true}}) {
        SCOPED_TRACE(c.nom);
        const std::map<QString, QString> fiche = tolueneSauve();
        lancer();
        if (c.nouveau) {
            nommer(QStringLiteral("autre produit"));
            dialogues().reponses.push_back(vbNo);
            f->Mnu_New->trigger();
        }
        dialogues().messages.clear();
        if (c.recherche) chercher(kTolueneSauve);
        else nommer(kTolueneSauve);
        dialogues().messages.clear();
        // Its opening writes the label into toluene's file: asked first, "Oui".
        dialogues().reponses.push_back(vbYes);
        bool vu = false;
        editer([&](frmFDS& e) {
            vu = true;
            EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche);
            EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("84")});
            montrerVLE(e);
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), kPaysFiche);
        });
        ASSERT_TRUE(vu);
        EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                                               "Sa fiche de données de sécurité est gardée.")});
        EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), fiche);
        EXPECT_EQ(lireOctets(table_), QByteArray(kTable));
        raccourci(Qt::Key_S);
        EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), fiche);
        quitter();
        QFile::remove(fichier(kTolueneSauve));
    }
}

// A new label named as a saved one and saved over it by every Save road, "Oui" to replacing
// it: the file takes the label on screen and keeps its own sheet; the question says so.
TEST_F(FicheSonFichierTest, EverySaveOverASavedLabelKeepsItsSheet) {
    const QString question = QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                            "Sa fiche de données de sécurité est gardée.");
    struct Cas {
        const char* nom;
        std::function<void()> enregistrer;
    };
    const std::vector<Cas> cas = {
        {"Ctrl+S",
         [&] {
             dialogues().reponses.push_back(vbYes);
             raccourci(Qt::Key_S);
             EXPECT_EQ(textesMessages(), QStringList{question});
         }},
        {"menu",
         [&] {
             dialogues().reponses.push_back(vbYes);
             f->Mnu_Save->trigger();
             EXPECT_EQ(textesMessages(), QStringList{question});
         }},
        {"toolbar",
         [&] {
             dialogues().reponses.push_back(vbYes);
             f->tlbMenu->Button(QStringLiteral("Save"))->trigger();
             EXPECT_EQ(textesMessages(), QStringList{question});
         }},
        {"Save As",
         [&] {
             dialogues().fichiers.push_back(fichier(kTolueneSauve));
             dialogues().reponses.push_back(vbYes);
             f->Mnu_SaveSous->trigger();
             EXPECT_EQ(textesMessages(), QStringList{question});
         }},
        {"Quitter, then No to quitting",
         [&] {
             dialogues().reponses = {vbYes, vbYes, vbNo};
             dialogues().fichiers.push_back(fichier(kTolueneSauve));
             f->Mnu_End->trigger();
             ASSERT_EQ(textesMessages().size(), 3);
             EXPECT_EQ(textesMessages()[1], question);
         }},
        {"closing the window",
         [&] {
             dialogues().reponses.push_back(vbYes);
             f->close();
             ASSERT_EQ(textesMessages().size(), 1);
             EXPECT_EQ(textesMessages()[0], QStringLiteral("Le fichier nommé toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                                           "Sa fiche de données de sécurité est gardée."));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::map<QString, QString> fiche = tolueneSauve();
        lancer();
        nommer(kTolueneSauve);
        f->txtData[0]->setFocus();
        taper(f->txtData[0], QStringLiteral("C7H8"));
        dialogues().messages.clear();
        c.enregistrer();
        // The label on screen is written, the sheet kept.
        EXPECT_EQ(valeur(fichier(kTolueneSauve), QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C7H8"));
        EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), fiche);
        if (f && f->isVisible()) {
            dialogues().messages.clear();
            // The editor then shows that sheet.
            editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche); });
            EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), fiche);
            raccourci(Qt::Key_S);
            quitter();
        } else {
            frmKordavin::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f = nullptr;
        }
        QFile::remove(fichier(kTolueneSauve));
    }
}

// A label renamed as another product of the table and its sheet opened before any save: the
// editor shows that product's own choices, and its closing writes none of the first product's
// into the table; the first label's file keeps its sheet. Saved then, the label under its new
// name keeps what its editor showed.
TEST_F(FicheSonFichierTest, ARenamedLabelsEditorShowsTheNewProductsOwnSheet) {
    lancer();
    const std::map<QString, QString> gamma = gammaSauveEtRouvert();
    ASSERT_EQ(gamma.at(QStringLiteral("FDS/TMP")), QStringLiteral("4"));

    nommer(QStringLiteral("delta"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("delta"));
        EXPECT_EQ(e.txtSec1[5]->Text(), QString());
        EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("65")});
        montrerVLE(e);
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QString());
    });
    EXPECT_EQ(lireOctets(table_), QByteArray(kTable));
    EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("gamma"))), gamma);

    // Saved under its new name: the old label is offered for deletion ("Non"), saying that
    // its sheet would go with it, and the new file keeps the sheet its editor showed, not
    // gamma's.
    dialogues().messages.clear();
    dialogues().reponses.push_back(vbNo);
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ngamma\r\n") +
                                            kFicheNonReprise});
    const std::map<QString, QString> delta = ficheDuFichier(fichier(QStringLiteral("delta")));
    EXPECT_EQ(delta.count(QStringLiteral("FDS/Sec1_5")) ? delta.at(QStringLiteral("FDS/Sec1_5")) : QString(), QString());
    EXPECT_EQ(delta.at(QStringLiteral("FDS/TMP")), QStringLiteral("65"));
    EXPECT_EQ(delta.count(QStringLiteral("Substance/Pays0")), 0u);
    EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("gamma"))), gamma);
    quitter();
}

// A label opened, emptied with "Tout effacer", another product typed and saved: the old
// label's sheet does not go under the new name, so the question offering its deletion says
// that its sheet would go with it, as a warning whose default is "Non". Its sheet copied (a
// plain rename), the question is the usual one.
TEST_F(FicheSonFichierTest, TheOldLabelsDeletionSaysWhenItsSheetWouldGoWithIt) {
    for (const bool vide : {true, false}) {
        SCOPED_TRACE(vide ? "Tout effacer" : "renamed");
        lancer();
        const std::map<QString, QString> gamma = gammaSauveEtRouvert();
        if (vide) cliquer(f->cmdRAZProd);
        nommer(QStringLiteral("theta"));
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbNo);
        raccourci(Qt::Key_S);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const MessageEnregistre& m = dialogues().messages.front();
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Suppression de fichiers"));
        EXPECT_EQ(m.boutons(), vbYesNo);
        if (vide) {
            EXPECT_EQ(m.texte, QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ngamma\r\n") + kFicheNonReprise);
            EXPECT_EQ(m.icone(), vbExclamation);
            EXPECT_EQ(m.style & vbDefaultButton2, vbDefaultButton2);
            EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("theta"))).count(QStringLiteral("FDS/Sec1_5")), 0u);
        } else {
            EXPECT_EQ(m.texte, QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ngamma"));
            EXPECT_EQ(m.icone(), vbInformation);
            EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("theta"))).at(QStringLiteral("FDS/Sec1_5")), kTelephoneFiche);
        }
        EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("gamma"))), gamma);
        quitter();
        QFile::remove(fichier(QStringLiteral("gamma")));
        QFile::remove(fichier(QStringLiteral("theta")));
    }
}

// The Save commands give a renamed label's previous document, its sheet included, the new name
// (the copy of the previous document): a file already of that name has its sheet replaced,
// which the question says; "Non" writes nothing.
TEST_F(FicheSonFichierTest, SavingARenamedLabelCopiesItsSheetUnderTheNewName) {
    lancer();
    chercher(QStringLiteral("delta"));
    saisirFiche(kAutreTelephoneFiche);
    raccourci(Qt::Key_S);
    const QByteArray deltaAvant = lireOctets(fichier(QStringLiteral("delta")));
    quitter();
    lancer();
    const std::map<QString, QString> gamma = gammaSauveEtRouvert();

    nommer(QStringLiteral("delta"));
    const QString question = QStringLiteral("Le fichier : delta.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                            "Sa fiche de données de sécurité sera remplacée par celle de l'étiquette « gamma ».");
    dialogues().messages.clear();
    dialogues().reponses.push_back(vbNo);
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{question});
    EXPECT_EQ(lireOctets(fichier(QStringLiteral("delta"))), deltaAvant);

    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbNo};
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(),
              (QStringList{question, QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ngamma")}));
    // The whole sheet goes under the new name, section 15's choices included.
    EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("delta"))), gamma);
    EXPECT_EQ(ficheDuFichier(fichier(QStringLiteral("gamma"))), gamma);
    // The editor then shows the sheet the label took with it; its closing writes none of those
    // choices, which the user did not touch for delta, into delta's record.
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche);
        EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("4")});
    });
    EXPECT_EQ(lireOctets(table_), QByteArray(kTable));
    quitter();
}

// A new label saved under another name than the saved label it was first typed as, then given
// that label's name again: the previous label holds no sheet to give, so the saved label keeps
// its own, and the question says so instead of promising the previous label's.
TEST_F(FicheSonFichierTest, ARenameFromALabelWithoutASheetKeepsTheSavedLabelsSheet) {
    const std::map<QString, QString> toluene = tolueneSauve();
    const QString remplacer = QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                             "Sa fiche de données de sécurité est gardée.");
    lancer();
    nommer(kTolueneSauve);
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{remplacer});

    nommer(QStringLiteral("toluene2"));
    raccourci(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(fichier(QStringLiteral("toluene2"))));
    ASSERT_FALSE(ficheDuFichier(fichier(QStringLiteral("toluene2"))).contains(QStringLiteral("FDS/Sec1_5")));

    nommer(kTolueneSauve);
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbNo};
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), (QStringList{remplacer, QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ntoluene2")}));
    EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), toluene);
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche); });
    EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), toluene);
    quitter();
}

// A sheet typed while the label had no name goes with the name it is then given; where a file
// of that name holds a sheet of its own, that one is kept and the user told.
TEST_F(FicheSonFichierTest, ASheetTypedBeforeTheLabelHadANameGoesWithItsName) {
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "the name of a saved label" : "a new name");
        std::map<QString, QString> propre;
        if (existe) propre = tolueneSauve();
        lancer();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            EXPECT_EQ(e.txtSec1[5]->Text(), QString());
            taper(e.txtSec1[5], kAutreTelephoneFiche);
        });
        nommer(kTolueneSauve);
        dialogues().messages.clear();
        if (existe) dialogues().reponses.push_back(vbYes);
        raccourci(Qt::Key_S);
        if (existe) {
            EXPECT_EQ(ficheDuFichier(fichier(kTolueneSauve)), propre);
            ASSERT_EQ(textesMessages().size(), 2);
            EXPECT_EQ(textesMessages()[1],
                      QStringLiteral("Le fichier ") + fichier(kTolueneSauve) +
                          QStringLiteral(" a déjà sa fiche de données de sécurité : elle est gardée. La fiche saisie avant que "
                                         "l'étiquette ait un nom n'y a pas été écrite ; elle est gardée dans le fichier ") +
                          stockage_ + QStringLiteral("Fiche sans nom.sgh (« Ouvrir » pour la reprendre)."));
            EXPECT_EQ(valeur(stockage_ + QStringLiteral("Fiche sans nom.sgh"), QStringLiteral("FDS"), QStringLiteral("Sec1_5")),
                      kAutreTelephoneFiche);
        } else {
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(valeur(fichier(kTolueneSauve), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        }
        quitter();
        QFile::remove(fichier(kTolueneSauve));
        QFile::remove(stockage_ + QStringLiteral("Inconnu.sgh"));
        QFile::remove(stockage_ + QStringLiteral("Fiche sans nom.sgh"));
    }
}

// A sheet typed while the label had no name, left out of a saved label's file: the program
// says in which file it keeps it, and that file still holds it after whatever the next
// unnamed label does (its editor saves it into the unnamed file as it opens and closes).
TEST_F(FicheSonFichierTest, TheSheetAnUnnamedLabelLeftStaysWhereTheProgramSaid) {
    const QString abri = stockage_ + QStringLiteral("Fiche sans nom.sgh");
    struct Cas {
        const char* nom;
        std::function<void()> suite;
    };
    const std::vector<Cas> cas = {
        {"Nouveau, the editor",
         [&] {
             f->Mnu_New->trigger();
             editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
         }},
        {"Tout effacer, the editor", [&] {
             cliquer(f->cmdRAZProd);
             editer([](frmFDS&) {});
         }},
        {"started again, the editor, a sheet typed", [&] {
             quitter();
             lancer();
             dialogues().messages.clear();
             editer([](frmFDS& e) { taper(e.txtSec1[5], QStringLiteral("03 20 00 00 00")); });
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        tolueneSauve();
        lancer();
        editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
        nommer(kTolueneSauve);
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbYes);
        raccourci(Qt::Key_S);
        ASSERT_EQ(textesMessages().size(), 2);
        const QString mot = textesMessages()[1];
        EXPECT_EQ(mot, QStringLiteral("Le fichier ") + fichier(kTolueneSauve) +
                           QStringLiteral(" a déjà sa fiche de données de sécurité : elle est gardée. La fiche saisie avant que "
                                          "l'étiquette ait un nom n'y a pas été écrite ; elle est gardée dans le fichier ") +
                           abri + QStringLiteral(" (« Ouvrir » pour la reprendre)."));
        // The file the word names, whatever it is.
        const QString dit = mot.mid(mot.lastIndexOf(QStringLiteral("dans le fichier ")) + 16).section(QStringLiteral(".sgh"), 0, 0) +
                            QStringLiteral(".sgh");
        ASSERT_EQ(valeur(dit, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        dialogues().messages.clear();
        c.suite();
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(valeur(dit, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        EXPECT_EQ(valeur(fichier(kTolueneSauve), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kTelephoneFiche);
        quitter();
        for (const QString& n : {fichier(kTolueneSauve), stockage_ + QStringLiteral("Inconnu.sgh"), abri}) QFile::remove(n);
    }
}

// A sheet typed in an unnamed label's editor, which its closing saves into "Inconnu.sgh", then
// "Nouveau" or the program started again: the next unnamed label's editor saves into that file.
// The sheet is not written over: it is set aside, and the program says where, once.
TEST_F(FicheSonFichierTest, AnUnnamedLabelsSheetIsNotWrittenOverByTheNextOne) {
    const QString inconnu = stockage_ + QStringLiteral("Inconnu.sgh");
    const QString abri = stockage_ + QStringLiteral("Fiche sans nom.sgh");
    struct Cas {
        const char* nom;
        std::function<void()> suite;
    };
    const std::vector<Cas> cas = {
        {"Nouveau", [&] { f->Mnu_New->trigger(); }},
        {"started again", [&] {
             quitter();
             lancer();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lancer();
        editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
        ASSERT_EQ(valeur(inconnu, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        c.suite();
        dialogues().messages.clear();
        editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
        EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Le fichier ") + inconnu +
                                                QStringLiteral(" contenait la fiche de données de sécurité d'une autre étiquette sans "
                                                               "nom : elle est gardée dans le fichier ") +
                                                abri + QStringLiteral(" (« Ouvrir » pour la reprendre).")});
        EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        // Told once: this label's own sheet goes on in "Inconnu.sgh", and an empty sheet is
        // set aside by no one.
        dialogues().messages.clear();
        editer([](frmFDS&) {});
        f->Mnu_New->trigger();
        editer([](frmFDS&) {});
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_FALSE(QFile::exists(stockage_ + QStringLiteral("Fiche sans nom (2).sgh")));
        EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        quitter();
        for (const QString& n : {inconnu, abri}) QFile::remove(n);
    }
}

// The storage folder's path leaves room for "Inconnu.sgh" and a short product's file but not
// for "Fiche sans nom.sgh": the unnamed file holding another unnamed label's sheet cannot be set
// aside. A named save that leaves that sheet out says where it stays; the next unnamed label's
// editor writes nothing over it, says why, and does not open; the label, given a name, saves
// and opens its editor as ever.
TEST_F(FicheSonFichierTest, AnUnnamedLabelsSheetThatCannotBeSetAsideIsNotWrittenOver) {
    const QString court = stockage_;
    // One byte too long for the path of "Fiche sans nom.sgh".
    const QString profond =
        dossierDeLongueur(chemin(QStringLiteral("long")), kCheminMax + 1 - int(std::strlen("/Fiche sans nom.sgh"))) + u'/';
    ASSERT_EQ(QFile::encodeName(profond + QStringLiteral("Fiche sans nom.sgh")).size(), kCheminMax + 1);
    // The storage folder the program takes at its start.
    const auto stocker = [&](const QString& dossier) {
        ASSERT_TRUE(EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::DirBmpFds, dossier));
        stockage_ = dossier;
    };
    const QString inconnu = profond + QStringLiteral("Inconnu.sgh");
    const QString abri = profond + QStringLiteral("Fiche sans nom.sgh");
    const QString w = court + QStringLiteral("w.sgh");
    const QString trop = QStringLiteral(" (Le nom du fichier est trop long) : ");
    // The record of which label a picture was written for: too long a path in the deep folder's
    // "BMP", where a short picture's name fits. Told once per start of the program.
    const auto nonNotee = [&](const QString& image) {
        return QStringLiteral("L'étiquette à laquelle appartient le fichier ") + profond + QStringLiteral("BMP/") + image +
               QStringLiteral(" n'a pas pu être notée dans ") + profond +
               QStringLiteral("BMP/Kordavin_Etiquettes.ini.\r\nUne autre étiquette du même nom pourra remplacer ce fichier sans le "
                              "demander.\r\nCe message ne sera plus affiché tant que la cause restera la même.");
    };
    struct Cas {
        const char* nom;
        std::function<void()> avant;
    };
    const std::vector<Cas> cas = {
        {"typed in an unnamed label's editor, then Nouveau",
         [&] {
             stocker(profond);
             lancer();
             editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
             EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
             f->Mnu_New->trigger();
         }},
        {"left out of a saved label's file in another folder, then started again",
         [&] {
             // The label "w" saved with its sheet in the short folder. Its name is short: the
             // label pictures go into the deep folder's "BMP", where "w.bmp" fits.
             stocker(court);
             lancer();
             nommer(QStringLiteral("w"));
             saisirFiche(kTelephoneFiche);
             raccourci(Qt::Key_S);
             quitter();
             const std::map<QString, QString> propre = ficheDuFichier(w);
             ASSERT_EQ(propre.at(QStringLiteral("FDS/Sec1_5")), kTelephoneFiche);
             stocker(profond);
             lancer();
             editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
             nommer(QStringLiteral("w"));
             dialogues().messages.clear();
             dialogues().fichiers.push_back(w);
             dialogues().reponses.push_back(vbYes);
             f->Mnu_SaveSous->trigger();
             ASSERT_EQ(textesMessages().size(), 3) << textesMessages().join(u'|').toStdString();
             EXPECT_TRUE(textesMessages()[0].startsWith(QStringLiteral("Le fichier : w.sgh existe déjà."))) << textesMessages()[0].toStdString();
             EXPECT_EQ(textesMessages()[1], QStringLiteral("Le fichier ") + w +
                                                QStringLiteral(" a déjà sa fiche de données de sécurité : elle est gardée. La fiche "
                                                               "saisie avant que l'étiquette ait un nom n'y a pas été écrite ; elle "
                                                               "reste dans le fichier ") +
                                                inconnu + QStringLiteral(", qui n'a pas pu être renommé en ") + abri +
                                                QStringLiteral(" (Le nom du fichier est trop long)."));
             EXPECT_EQ(textesMessages()[2], nonNotee(QStringLiteral("w.bmp")));
             EXPECT_EQ(ficheDuFichier(w), propre);
             quitter();
             lancer();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.avant();
        ASSERT_EQ(valeur(inconnu, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        const QByteArray octets = lireOctets(inconnu);
        dialogues().messages.clear();
        frmFDS::Pilote = [](frmFDS&) { ADD_FAILURE() << "the editor opened"; };
        f->Mnu_FDS->trigger();
        frmFDS::Pilote = nullptr;
        const QString refus = QStringLiteral("Le fichier contient la fiche de données de sécurité d'une autre étiquette sans nom, qui n'a "
                                             "pas pu être mise de côté dans le fichier ") +
                              abri + trop + QStringLiteral("il n'a donc pas été remplacé.");
        EXPECT_EQ(textesMessages(),
                  (QStringList{QStringLiteral("L'étiquette n'a pas pu être enregistrée dans le fichier :\r\n") + inconnu + QStringLiteral("\r\n") + refus,
                               QStringLiteral("La fiche de données de sécurité de ") + inconnu + QStringLiteral(" n'a pas été ouverte : ") + refus}));
        EXPECT_FALSE(f->Mnu_FDS->isChecked());
        EXPECT_EQ(lireOctets(inconnu), octets);
        EXPECT_EQ(QDir(profond).entryList({QStringLiteral("Fiche sans nom*")}, QDir::AllEntries | QDir::Hidden), QStringList());
        // The user goes on: named, the label saves and its editor opens, on no other label's sheet.
        nommer(QStringLiteral("x"));
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
        EXPECT_EQ(textesMessages(), QStringList{nonNotee(QStringLiteral("x.bmp"))});
        EXPECT_TRUE(QFile::exists(profond + QStringLiteral("x.sgh")));
        EXPECT_EQ(lireOctets(inconnu), octets);
        quitter();
        for (const QString& n : {inconnu, w, profond + QStringLiteral("x.sgh")}) QFile::remove(n);
    }
}

// The file a left-out sheet is kept in is the user's to let go: opened, the label named and
// saved, the sheet goes with the name, and "Oui" to deleting the old label takes that file away.
TEST_F(FicheSonFichierTest, TheFileKeepingALeftOutSheetGoesWithTheNameItIsGiven) {
    const QString abri = ficheMiseDeCote();
    ASSERT_TRUE(QFile::exists(abri));
    dialogues().messages.clear();
    dialogues().fichiers.push_back(abri);
    f->Mnu_Open->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kAutreTelephoneFiche); });
    nommer(QStringLiteral("epsilon"));
    dialogues().reponses.push_back(vbYes);
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\nFiche sans nom")});
    EXPECT_EQ(valeur(fichier(QStringLiteral("epsilon")), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
    EXPECT_FALSE(QFile::exists(abri));
    quitter();
}

// The file a left-out sheet is kept in, opened, has no product name: Ctrl+S is refused for want
// of one and leaves the label on "Substance inconnue.sgh", where its editor then saves it. The
// label keeps the sheet it was opened with, and the file it came from still holds it.
TEST_F(FicheSonFichierTest, ALabelWithoutANameKeepsItsSheetWhenSavedWithoutOne) {
    const QString abri = ficheMiseDeCote();
    ASSERT_TRUE(QFile::exists(abri));
    dialogues().fichiers.push_back(abri);
    f->Mnu_Open->trigger();
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier.")});
    dialogues().messages.clear();
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kAutreTelephoneFiche); });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
    quitter();
}

// "Enregistrer" without a product name leaves the label on "Substance inconnue.sgh", where its
// editor then saves it. That file, named for no product, hands its sheet to no other label: the
// next label saved there without a name opens an empty sheet, without a question (the sheet
// still there, which no name took, is set aside, and that said); the name a label is given
// takes its sheet, with no old label "Substance inconnue" offered for deletion.
TEST_F(FicheSonFichierTest, TheFileOfASaveWithoutANameHandsItsSheetToNoOtherLabel) {
    const QString inconnue = stockage_ + QStringLiteral("Substance inconnue.sgh");
    const QString abri = stockage_ + QStringLiteral("Fiche sans nom.sgh");
    for (const bool nomme : {false, true}) {
        SCOPED_TRACE(nomme ? "named, then a new label" : "a new label");
        lancer();
        const auto sansNom = [&] {
            dialogues().messages.clear();
            raccourci(Qt::Key_S);
            EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier.")});
            dialogues().messages.clear();
        };
        sansNom();
        editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        ASSERT_EQ(valeur(inconnue, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        if (nomme) {
            nommer(QStringLiteral("epsilon"));
            raccourci(Qt::Key_S);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(valeur(fichier(QStringLiteral("epsilon")), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        }
        f->Mnu_New->trigger();
        sansNom();
        editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
        if (nomme) {
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_FALSE(QFile::exists(abri));
        } else {
            EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Le fichier ") + inconnue +
                                                    QStringLiteral(" contenait la fiche de données de sécurité d'une autre étiquette "
                                                                   "sans nom : elle est gardée dans le fichier ") +
                                                    abri + QStringLiteral(" (« Ouvrir » pour la reprendre).")});
            EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        }
        dialogues().messages.clear();
        nommer(QStringLiteral("zeta"));
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(valeur(fichier(QStringLiteral("zeta")), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), QString());
        quitter();
        for (const QString& n : {inconnue, abri, fichier(QStringLiteral("epsilon")), fichier(QStringLiteral("zeta"))}) QFile::remove(n);
    }
}

// A sheet typed while the label had no name, then "Tout effacer" and a name: the sheet does not
// go with the name; the save says so, once, and where the sheet is kept.
TEST_F(FicheSonFichierTest, AnUnnamedSheetLeftOutAfterToutEffacerIsToldOnce) {
    const QString abri = stockage_ + QStringLiteral("Fiche sans nom.sgh");
    const QString gardee = QStringLiteral(" ; elle est gardée dans le fichier ") + abri + QStringLiteral(" (« Ouvrir » pour la reprendre).");
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "the name of a saved label" : "a new name");
        if (existe) tolueneSauve();
        const QString nom = existe ? kTolueneSauve : QStringLiteral("epsilon");
        lancer();
        editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
        cliquer(f->cmdRAZProd);
        nommer(nom);
        dialogues().messages.clear();
        if (existe) dialogues().reponses.push_back(vbYes);
        raccourci(Qt::Key_S);
        ASSERT_FALSE(textesMessages().isEmpty());
        EXPECT_EQ(textesMessages().back(),
                  existe ? QStringLiteral("Le fichier ") + fichier(nom) +
                               QStringLiteral(" a déjà sa fiche de données de sécurité : elle est gardée. La fiche saisie avant que "
                                              "l'étiquette ait un nom n'y a pas été écrite") +
                               gardee
                         : QStringLiteral("La fiche de données de sécurité saisie avant que l'étiquette ait un nom n'a pas été écrite "
                                          "dans le fichier ") +
                               fichier(nom) + QStringLiteral(" : « Tout effacer » l'a écartée de l'étiquette") + gardee);
        EXPECT_EQ(valeur(fichier(nom), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), existe ? kTelephoneFiche : QString());
        EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
        // Told once: saved again, and the editor opened, nothing more is said.
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        editer([](frmFDS&) {});
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        quitter();
        for (const QString& n : {fichier(nom), stockage_ + QStringLiteral("Inconnu.sgh"), abri}) QFile::remove(n);
    }
}

// A saved label's file that cannot be read (bytes that are no text) cannot keep its sheet: a
// save over it is refused and told, the editor does not open on another sheet, and the file
// stays as it was.
TEST_F(FicheSonFichierTest, AFileWhoseSheetCannotBeReadIsNotWrittenOver) {
    QByteArray abime = QByteArray("[SGH]\r\nSysteme retenu=1\r\n[FDS]\r\nSec1_5=01 ") + QByteArray(1, '\0') + "45\r\n";
    const QString toluene = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/toluene.sgh"), abime);
    ASSERT_EQ(toluene, fichier(kTolueneSauve));
    lancer();
    nommer(kTolueneSauve);
    dialogues().messages.clear();
    // "Oui" to replacing it, as Ctrl+S asks.
    dialogues().reponses.push_back(vbYes);
    frmFDS::Pilote = [](frmFDS&) { ADD_FAILURE() << "the editor opened"; };
    f->Mnu_FDS->trigger();
    frmFDS::Pilote = nullptr;
    ASSERT_EQ(textesMessages().size(), 3);
    EXPECT_TRUE(textesMessages()[0].startsWith(QStringLiteral("Le fichier : toluene.sgh existe déjà."))) << textesMessages()[0].toStdString();
    EXPECT_TRUE(textesMessages()[1].contains(QStringLiteral("sa fiche de données de sécurité ne pourrait pas être gardée")))
        << textesMessages()[1].toStdString();
    EXPECT_EQ(textesMessages()[2], QStringLiteral("La fiche de données de sécurité de ") + toluene +
                                       QStringLiteral(" n'a pas été ouverte : Le fichier n'a pas pu être lu (Le fichier a été abîmé : la "
                                                      "ligne 4 (partie [FDS]) contient des octets qui ne sont pas du texte) : sa fiche de "
                                                      "données de sécurité ne pourrait pas être gardée, il n'a donc pas été remplacé."));
    EXPECT_EQ(lireOctets(toluene), abime);
    EXPECT_FALSE(f->Mnu_FDS->isChecked());

    dialogues().messages.clear();
    dialogues().reponses.push_back(vbYes);
    raccourci(Qt::Key_S);
    ASSERT_EQ(textesMessages().size(), 2);
    EXPECT_TRUE(textesMessages()[1].contains(QStringLiteral("il n'a donc pas été remplacé"))) << textesMessages()[1].toStdString();
    EXPECT_EQ(lireOctets(toluene), abime);
    EXPECT_TRUE(modifie());
    // The user goes on: under another name the label saves.
    nommer(QStringLiteral("toluene pur"));
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    quitter();
}

// A saved label's product made again from its name: the editor's opening, which saves the
// label, asks the replace question Ctrl+S asks. "Non" writes nothing into that file: the editor
// does not open and says how to go on, and every later road (Ctrl+S, the editor again, the
// window's closing) asks again. "Oui" writes the label on screen and the editor opens.
TEST_F(FicheSonFichierTest, TheEditorsOpeningWritesIntoASavedLabelOnlyOnYes) {
    const QString question = QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                            "Sa fiche de données de sécurité est gardée.");
    struct Cas {
        const char* nom;
        bool nouveau;
        bool recherche;
        bool ctrlSNon;  // Ctrl+S answered "Non" first
    };
    for (const Cas& c : {Cas{"started, typed", false, false, false}, Cas{"Nouveau, looked up", true, true, false},
                         Cas{"Ctrl+S answered Non, then the editor", false, false, true}}) {
        SCOPED_TRACE(c.nom);
        tolueneSauve();
        const QByteArray sauve = lireOctets(fichier(kTolueneSauve));
        lancer();
        if (c.nouveau) {
            nommer(QStringLiteral("autre produit"));
            dialogues().reponses.push_back(vbNo);
            f->Mnu_New->trigger();
        }
        if (c.recherche) chercher(kTolueneSauve);
        else nommer(kTolueneSauve);
        f->txtData[0]->setFocus();
        taper(f->txtData[0], QStringLiteral("C7H8"));
        if (c.ctrlSNon) {
            dialogues().messages.clear();
            dialogues().reponses.push_back(vbNo);
            raccourci(Qt::Key_S);
            EXPECT_EQ(textesMessages(), QStringList{question});
            EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        }
        // "Non" at the editor's button: nothing written, the editor not opened, told why.
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbNo);
        frmFDS::Pilote = [](frmFDS&) { ADD_FAILURE() << "the editor opened"; };
        f->Mnu_FDS->trigger();
        frmFDS::Pilote = nullptr;
        EXPECT_EQ(textesMessages(),
                  (QStringList{question, QStringLiteral("La fiche de données de sécurité n'a pas été ouverte : l'étiquette est enregistrée "
                                                        "à l'ouverture de sa fiche, et le fichier ") +
                                             fichier(kTolueneSauve) +
                                             QStringLiteral(", celui d'une étiquette déjà enregistrée, n'a pas été remplacé.\r\n"
                                                            "Pour travailler sur l'étiquette enregistrée et sa fiche, ouvrez-la (« Ouvrir ») "
                                                            "; pour garder l'étiquette affichée, donnez-lui un autre nom.")}));
        EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        EXPECT_FALSE(f->Mnu_FDS->isChecked());
        EXPECT_TRUE(modifie());
        // Ctrl+S then asks again.
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbNo);
        raccourci(Qt::Key_S);
        EXPECT_EQ(textesMessages(), QStringList{question});
        EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        // "Oui" at the editor's button: the label on screen written with the file's sheet.
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbYes);
        editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche); });
        EXPECT_EQ(textesMessages(), QStringList{question});
        EXPECT_EQ(valeur(fichier(kTolueneSauve), QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C7H8"));
        EXPECT_EQ(valeur(fichier(kTolueneSauve), QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kTelephoneFiche);
        // From then on the label is that file's: its saves ask nothing.
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        quitter();
        QFile::remove(fichier(kTolueneSauve));
    }
}

// The window's closing, the recent file's save question and "Quitter" after "Non" at the
// editor's button: each asks before writing into the saved label's file, and "Non" keeps it.
TEST_F(FicheSonFichierTest, AfterNoAtTheEditorNoRoadWritesTheSavedLabelWithoutAsking) {
    struct Cas {
        const char* nom;
        std::function<void()> route;
    };
    const QString autre = stockage_ + QStringLiteral("autre.sgh");
    const std::vector<Cas> cas = {
        {"closing the window, Non",
         [&] {
             dialogues().reponses.push_back(vbNo);
             f->close();
             ASSERT_EQ(textesMessages().size(), 1);
             EXPECT_TRUE(textesMessages()[0].startsWith(QStringLiteral("Le fichier nommé toluene.sgh existe déjà.")));
         }},
        {"a recent file, Oui to saving, Non to replacing",
         [&] {
             dialogues().reponses = {vbYes, vbNo};
             f->Mnu_FileSave[2]->trigger();
             ASSERT_EQ(textesMessages().size(), 2);
             EXPECT_TRUE(textesMessages()[1].startsWith(QStringLiteral("Le fichier : toluene.sgh existe déjà.")));
             EXPECT_EQ(f->txtName[0]->toPlainText(), kTolueneSauve);
         }},
        {"Quitter, Oui to saving, Save As onto it, Non to replacing",
         [&] {
             dialogues().reponses = {vbYes, vbNo};
             dialogues().fichiers.push_back(fichier(kTolueneSauve));
             f->Mnu_End->trigger();
             ASSERT_EQ(textesMessages().size(), 2);
             EXPECT_TRUE(textesMessages()[1].startsWith(QStringLiteral("Le fichier : toluene.sgh existe déjà.")));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        tolueneSauve();
        const QByteArray sauve = lireOctets(fichier(kTolueneSauve));
        // A second saved label, so that the recent files hold another entry.
        lancer();
        nommer(QStringLiteral("autre"));
        raccourci(Qt::Key_S);
        ASSERT_TRUE(QFile::exists(autre));
        f->Mnu_New->trigger();
        nommer(kTolueneSauve);
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbNo);
        frmFDS::Pilote = [](frmFDS&) { ADD_FAILURE() << "the editor opened"; };
        f->Mnu_FDS->trigger();
        frmFDS::Pilote = nullptr;
        ASSERT_EQ(textesMessages().size(), 2);
        dialogues().messages.clear();
        c.route();
        EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        if (f && f->isVisible()) {
            nommer(QStringLiteral("toluene 2"));
            raccourci(Qt::Key_S);
            quitter();
        } else {
            frmKordavin::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f = nullptr;
        }
        for (const QString& n : {fichier(kTolueneSauve), autre, fichier(QStringLiteral("toluene 2"))}) QFile::remove(n);
    }
}

// The window's closing over a saved label's name, "Oui" to replacing that file, then "Non" to
// saving without a component row that has no name: the save stops and the window stays open.
// That "Oui" was for that save only: the editor's opening, and Ctrl+S saving without the row,
// ask again, and "Non" leaves the file as it was.
TEST_F(FicheSonFichierTest, AYesAtTheClosingIsSpentByTheSaveItWasGivenFor) {
    const QString remplacer = QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                             "Sa fiche de données de sécurité est gardée.");
    const QString ligne = QStringLiteral("La ligne 1 du tableau des composants n'a pas de nom : elle n'est pas enregistrée avec "
                                         "l'étiquette et sera perdue à sa prochaine ouverture.\r\nEnregistrer l'étiquette quand même ?");
    struct Cas {
        const char* nom;
        std::function<void()> suite;
        QStringList messages;
    };
    const std::vector<Cas> cas = {
        {"the editor's opening, Non",
         [&] {
             dialogues().reponses = {vbNo};
             frmFDS::Pilote = [](frmFDS&) { ADD_FAILURE() << "the editor opened"; };
             f->Mnu_FDS->trigger();
             frmFDS::Pilote = nullptr;
         },
         {remplacer, QStringLiteral("La fiche de données de sécurité n'a pas été ouverte : l'étiquette est enregistrée à l'ouverture de "
                                    "sa fiche, et le fichier ") +
                         fichier(kTolueneSauve) +
                         QStringLiteral(", celui d'une étiquette déjà enregistrée, n'a pas été remplacé.\r\nPour travailler sur l'étiquette "
                                        "enregistrée et sa fiche, ouvrez-la (« Ouvrir ») ; pour garder l'étiquette affichée, donnez-lui un "
                                        "autre nom.")}},
        {"Ctrl+S, Oui to saving without the row, Non",
         [&] {
             dialogues().reponses = {vbYes, vbNo};
             raccourci(Qt::Key_S);
         },
         {ligne, remplacer}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        tolueneSauve();
        const QByteArray sauve = lireOctets(fichier(kTolueneSauve));
        lancer();
        nommer(kTolueneSauve);
        f->sstKordavin->setCurrentIndex(2);
        saisirCellule(f->fgdComposants, f->txtEdit, 0, 7, QStringLiteral("10"));
        dialogues().messages.clear();
        dialogues().reponses = {vbYes, vbNo};
        EXPECT_FALSE(f->close());
        ASSERT_EQ(textesMessages().size(), 2);
        EXPECT_TRUE(textesMessages()[0].startsWith(QStringLiteral("Le fichier nommé toluene.sgh existe déjà.")));
        EXPECT_EQ(textesMessages()[1], ligne);
        EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        dialogues().messages.clear();
        c.suite();
        EXPECT_EQ(textesMessages(), c.messages);
        EXPECT_EQ(lireOctets(fichier(kTolueneSauve)), sauve);
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
        for (const QString& n : {fichier(kTolueneSauve), stockage_ + QStringLiteral("Inconnu.sgh")}) QFile::remove(n);
    }
}

// An unnamed label's editor opened and closed with nothing typed: the sheet it saved holds
// nothing the user entered. Given a saved label's name (its own sheet kept), or emptied with
// "Tout effacer" and given a new name, the label's save sets nothing aside and says nothing of it.
TEST_F(FicheSonFichierTest, AnUnnamedSheetWithNothingTypedIsNeitherSetAsideNorTold) {
    // A class ticked first: the editor fills section 5 from its statements (the extinguishing
    // media), its own text, which is not typed either.
    const std::pair<bool, bool> cas[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const auto& [existe, classe] : cas) {
        SCOPED_TRACE(std::string(existe ? "the name of a saved label" : "Tout effacer, a new name") + (classe ? ", a class ticked" : ""));
        std::map<QString, QString> propre;
        if (existe) propre = tolueneSauve();
        const QString nom = existe ? kTolueneSauve : QStringLiteral("epsilon");
        lancer();
        if (classe) {
            const int n = Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"));
            ASSERT_NE(n, 0);
            f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
        }
        editer([&](frmFDS& e) {
            if (classe) EXPECT_FALSE(e.txtSec5[0]->Text().isEmpty()) << "no default built from the label";
        });
        if (!existe) cliquer(f->cmdRAZProd);
        nommer(nom);
        dialogues().messages.clear();
        if (existe) dialogues().reponses.push_back(vbYes);
        raccourci(Qt::Key_S);
        EXPECT_EQ(textesMessages(), existe ? QStringList{QStringLiteral("Le fichier : toluene.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                                                        "Sa fiche de données de sécurité est gardée.")}
                                           : QStringList());
        EXPECT_FALSE(QFile::exists(stockage_ + QStringLiteral("Fiche sans nom.sgh")));
        if (existe) EXPECT_EQ(ficheDuFichier(fichier(nom)), propre);
        EXPECT_FALSE(modifie());
        quitter();
        for (const QString& n : {fichier(nom), stockage_ + QStringLiteral("Inconnu.sgh"), stockage_ + QStringLiteral("Fiche sans nom.sgh")})
            QFile::remove(n);
    }
}

// The same with a class ticked, its section 5 built from the label and then typed over by the
// user: that sheet is typed, set aside and told.
TEST_F(FicheSonFichierTest, ADefaultTypedOverIsTyped) {
    lancer();
    const int n = Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"));
    ASSERT_NE(n, 0);
    f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    editer([&](frmFDS& e) {
        ASSERT_FALSE(e.txtSec5[0]->Text().isEmpty());
        e.sstFDS->setCurrentWidget(e.sstFDS->widget(6));
        e.txtSec5[0]->setFocus();
        QTest::keyClick(e.txtSec5[0], Qt::Key_End, Qt::ControlModifier);
        taper(e.txtSec5[0], QStringLiteral(" Sable sec."));
    });
    cliquer(f->cmdRAZProd);
    nommer(QStringLiteral("epsilon"));
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages().size(), 1) << textesMessages().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(stockage_ + QStringLiteral("Fiche sans nom.sgh")));
}

// An unnamed label's sheet typed into "Inconnu.sgh", then "Enregistrer" without a product name
// (the label goes on in "Substance inconnue.sgh", where its editor saves it) and the sheet typed
// further there. The sheet moved whole: "Inconnu.sgh" keeps no copy of it, so that the next
// unnamed label's editor sets nothing aside there; the sheet is set aside once, from the file
// that holds all of it, and the message names the file that keeps it.
TEST_F(FicheSonFichierTest, ASheetSetAsideIsToldInTheFileThatHoldsAllOfIt) {
    const QString inconnu = stockage_ + QStringLiteral("Inconnu.sgh");
    const QString inconnue = stockage_ + QStringLiteral("Substance inconnue.sgh");
    const QString abri = stockage_ + QStringLiteral("Fiche sans nom.sgh");
    const QString suite = QStringLiteral("03 20 00 00 00");
    const QString nomVide = QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier.");
    lancer();
    editer([&](frmFDS& e) { taper(e.txtSec1[5], kAutreTelephoneFiche); });
    ASSERT_EQ(valeur(inconnu, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kAutreTelephoneFiche);
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    EXPECT_EQ(textesMessages(), QStringList{nomVide});
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[5]->Text(), kAutreTelephoneFiche);
        e.txtSec1[5]->setFocus();
        QTest::keyClick(e.txtSec1[5], Qt::Key_A, Qt::ControlModifier);
        taper(e.txtSec1[5], suite);
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    ASSERT_EQ(valeur(inconnue, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), suite);
    EXPECT_EQ(valeur(inconnu, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), QString());
    // A new label's editor saves into "Inconnu.sgh": nothing of that sheet is left there.
    f->Mnu_New->trigger();
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(abri));
    // That label saved without a name: "Substance inconnue.sgh" holds the whole sheet, set aside.
    raccourci(Qt::Key_S);
    dialogues().messages.clear();
    editer([](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), QString()); });
    EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Le fichier ") + inconnue +
                                            QStringLiteral(" contenait la fiche de données de sécurité d'une autre étiquette sans nom : "
                                                           "elle est gardée dans le fichier ") +
                                            abri + QStringLiteral(" (« Ouvrir » pour la reprendre).")});
    EXPECT_EQ(valeur(abri, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), suite);
    EXPECT_FALSE(QFile::exists(stockage_ + QStringLiteral("Fiche sans nom (2).sgh")));
    quitter();
}

// A mixture's label saved with its component "eau" and that component's exposure-limit row: a
// new label of the same name saved over it (Ctrl+S or the editor's opening, "Oui") keeps the
// component and its row where the label on screen lists none, and the label then lists it; a
// label listing a component of its own replaces the file's, and the question says so.
TEST_F(FicheSonFichierTest, ASavedLabelsComponentsAndTheirLimitsStayWhereTheLabelListsNone) {
    const QByteArray peinture = etiquetteEntiere(
        "[Substance]\r\nSubstance=peinture\r\nSubstance ou m\xE9lange=1\r\n"
        "[Composant0]\r\nDenomination=eau\r\nCAS=7732-18-5\r\nPays0=Suisse\xA0\xA0\xA0\xA0\xA0\r\n"
        "[FDS]\r\nSec1_5=01 45 42 59 59\r\n");
    const QString garde = QStringLiteral("Le fichier : peinture.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                         "Sa fiche de données de sécurité est gardée.\r\n"
                                         "Ses composants (« eau ») sont gardés avec leurs valeurs limites d'exposition ; "
                                         "l'étiquette les reprend.");
    struct Cas {
        const char* nom;
        bool editeur;
        const char* composant;  // typed into the components grid first ("" none)
    };
    for (const Cas& c : {Cas{"Ctrl+S", false, ""}, Cas{"the editor's opening", true, ""}, Cas{"a component of its own, Ctrl+S", false, "white spirit"}}) {
        SCOPED_TRACE(c.nom);
        const QString chemin = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/peinture.sgh"), peinture);
        lancer();
        nommer(QStringLiteral("peinture"));
        const QString propre = QString::fromUtf8(c.composant);
        if (!propre.isEmpty()) {
            f->sstKordavin->setCurrentIndex(2);
            saisirCellule(f->fgdComposants, f->txtEdit, 0, 2, propre);
        }
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbYes);
        if (c.editeur) editer([](frmFDS&) {});
        else raccourci(Qt::Key_S);
        ASSERT_FALSE(textesMessages().isEmpty());
        if (propre.isEmpty()) {
            EXPECT_EQ(textesMessages().front(), garde);
            EXPECT_EQ(valeur(chemin, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("eau"));
            EXPECT_TRUE(valeur(chemin, QStringLiteral("Composant0"), QStringLiteral("Pays0")).startsWith(QStringLiteral("Suisse")));
            EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("eau"));
        } else {
            EXPECT_EQ(textesMessages().front(),
                      QStringLiteral("Le fichier : peinture.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                     "Sa fiche de données de sécurité est gardée.\r\n"
                                     "Ses composants (« eau ») et leurs valeurs limites d'exposition seront remplacés par ceux de "
                                     "l'étiquette affichée (« white spirit »)."));
            EXPECT_EQ(valeur(chemin, QStringLiteral("Composant0"), QStringLiteral("Denomination")), propre);
            EXPECT_EQ(valeur(chemin, QStringLiteral("Composant0"), QStringLiteral("Pays0")), QString());
        }
        EXPECT_EQ(valeur(chemin, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), kTelephoneFiche);
        // Saved again, nothing changes of it.
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(valeur(chemin, QStringLiteral("Composant0"), QStringLiteral("Denomination")), propre.isEmpty() ? QStringLiteral("eau") : propre);
        quitter();
        QFile::remove(chemin);
    }
}

namespace {

// Everything of a label file that its label's own sections do not hold: the sheet, the
// components with their exposure-limit rows, the product's own rows ("Pays" & k).
ContenuEtiquette horsEtiquette(const ContenuEtiquette& contenu) {
    static const QStringList propres = {QStringLiteral("SGH"), QStringLiteral("Etiquette"), QStringLiteral("Fournisseur"),
                                        QStringLiteral("Composants"), QStringLiteral("Pictogramme"),
                                        QStringLiteral("Classes dangers"), QStringLiteral("DangerConseil"),
                                        QStringLiteral("Codebarres"), QStringLiteral("Polices")};
    ContenuEtiquette r;
    for (const auto& [section, cles] : contenu) {
        if (propres.contains(section, Qt::CaseInsensitive)) continue;
        for (const auto& [cle, v] : cles)
            if (section.compare(QStringLiteral("Substance"), Qt::CaseInsensitive) != 0 || cle.startsWith(QStringLiteral("Pays")))
                r[section][cle] = v;
    }
    return r;
}

// A mixture's label: its product's and its first component's exposure-limit rows, its sheet
// with its section 15 choices.
const QByteArray kLignesPeinture = QByteArray(
    "[Substance]\r\nSubstance=peinture\r\nSubstance ou m\xE9lange=1\r\nPays0=Belgique\xA0\xA0\xA0\xA0\xA0\r\n"
    "[Composant0]\r\nDenomination=eau\r\nCAS=7732-18-5\r\nPays0=Suisse\xA0\xA0\xA0\xA0\xA0\r\n"
    "[Composant1]\r\nDenomination=white spirit\r\nCAS=64742-82-1\r\n"
    "[FDS]\r\nSec1_5=01 45 42 59 59\r\nTMP=84\r\nICPE=4331\r\n");

}  // namespace

// "Enregistrer sous" into another folder under the label's own file name: the copy holds the
// whole file (the sheet with its section 15 choices, the components with their exposure-limit
// rows) and the label's own part; the first file stays as it was, and nothing is said. So for a
// label opened by "Ouvrir", named on the command line, or made in this session and first saved
// by its editor's opening.
TEST_F(FicheSonFichierTest, SaveAsIntoAnotherFolderCopiesTheWholeFile) {
    enum class Depart { Ouvert, LigneDeCommande, SauveParEditeur, SauveParCtrlS };
    struct Cas {
        const char* nom;
        Depart depart;
    };
    for (const Cas& c : {Cas{"opened", Depart::Ouvert}, Cas{"command line", Depart::LigneDeCommande},
                         Cas{"made now, first saved by its editor", Depart::SauveParEditeur},
                         Cas{"made now, first saved by Ctrl+S", Depart::SauveParCtrlS}}) {
        SCOPED_TRACE(c.nom);
        const QString chemin = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/peinture.sgh"),
                                             etiquetteEntiere(kLignesPeinture));
        const QString autreDossier = stockage_ + QStringLiteral("copies/");
        ASSERT_TRUE(QDir().mkpath(autreDossier));
        const QString copie = autreDossier + QStringLiteral("peinture.sgh");
        QString produit = QStringLiteral("peinture");
        QString original = chemin;
        if (c.depart == Depart::LigneDeCommande) {
            lancer(chemin);
        } else if (c.depart == Depart::Ouvert) {
            lancer();
            dialogues().fichiers.push_back(chemin);
            f->Mnu_Open->trigger();
        } else {
            lancer();
            produit = c.depart == Depart::SauveParCtrlS ? QStringLiteral("laque") : QStringLiteral("vernis");
            nommer(produit);
            f->sstKordavin->setCurrentIndex(2);
            saisirCellule(f->fgdComposants, f->txtEdit, 0, 2, QStringLiteral("eau"));
            if (c.depart == Depart::SauveParCtrlS) raccourci(Qt::Key_S);
            saisirFiche(kTelephoneFiche);
            if (c.depart == Depart::SauveParCtrlS) raccourci(Qt::Key_S);
            original = fichier(produit);
        }
        ASSERT_EQ(f->txtName[0]->toPlainText(), produit);
        const QByteArray avant = lireOctets(original);
        const ContenuEtiquette attendu = horsEtiquette(lireEtiquette(original));
        ASSERT_FALSE(attendu.empty());
        dialogues().messages.clear();
        dialogues().fichiers.push_back(autreDossier + produit + QStringLiteral(".sgh"));
        // The label picture a Save command wrote for the first file is another label's now.
        const bool image = c.depart == Depart::SauveParCtrlS;
        if (image) dialogues().reponses.push_back(vbYes);
        f->Mnu_SaveSous->trigger();
        if (image) {
            ASSERT_EQ(textesMessages().size(), 1);
            EXPECT_TRUE(textesMessages()[0].contains(QStringLiteral(" a été écrit pour l'étiquette ") + original)) << textesMessages()[0].toStdString();
        } else {
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        }
        dialogues().messages.clear();
        const QString cible = autreDossier + produit + QStringLiteral(".sgh");
        ASSERT_TRUE(QFile::exists(cible));
        EXPECT_EQ(horsEtiquette(lireEtiquette(cible)), attendu);
        EXPECT_EQ(valeur(cible, QStringLiteral("Substance"), QStringLiteral("Substance")), produit);
        EXPECT_EQ(lireOctets(original), avant);
        // The editor of the copy shows its sheet.
        editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), kTelephoneFiche); });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        quitter();
        for (const QString& n : {chemin, original, copie, cible}) QFile::remove(n);
    }
}

// A file whose components are numbered with gaps ("Composant0", "Composant5"): opened, or kept
// by a new label of its name saved over it ("Oui"), the components grid lists every one, and the
// next save keeps them all, each with its exposure-limit rows.
TEST_F(FicheSonFichierTest, ComponentsNumberedWithGapsAreAllListedAndKept) {
    const QByteArray lignes = QByteArray(
        "[Substance]\r\nSubstance=peinture\r\nSubstance ou m\xE9lange=1\r\n"
        "[Composant0]\r\nDenomination=eau\r\nCAS=7732-18-5\r\nPays0=Suisse\xA0\xA0\xA0\xA0\xA0\r\n"
        "[Composant5]\r\nDenomination=white spirit\r\nCAS=64742-82-1\r\nPays0=Belgique\xA0\xA0\xA0\xA0\xA0\r\n"
        "[Composant2]\r\nDenomination=xylene\r\n"
        "[FDS]\r\nSec1_5=01 45 42 59 59\r\n");
    const QStringList noms = {QStringLiteral("eau"), QStringLiteral("xylene"), QStringLiteral("white spirit")};
    for (const bool ouvert : {true, false}) {
        SCOPED_TRACE(ouvert ? "opened" : "kept by a new label saved over it");
        const QString chemin = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/peinture.sgh"), etiquetteEntiere(lignes));
        if (ouvert) {
            lancer(chemin);
        } else {
            lancer();
            nommer(QStringLiteral("peinture"));
            dialogues().reponses.push_back(vbYes);
            raccourci(Qt::Key_S);
        }
        QStringList liste;
        for (int r = 0; r < f->fgdComposants->Rows(); ++r)
            if (!f->fgdComposants->TextMatrix(r, 2).isEmpty()) liste << f->fgdComposants->TextMatrix(r, 2);
        EXPECT_EQ(liste, noms);
        // A change, then Ctrl+S: every component in the file, with its rows.
        f->txtData[0]->setFocus();
        taper(f->txtData[0], QStringLiteral("H2O"));
        dialogues().messages.clear();
        raccourci(Qt::Key_S);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        std::map<QString, QString> pays;
        QStringList dansLeFichier;
        for (int n = 0; n < 10; ++n) {
            const QString section = QStringLiteral("Composant%1").arg(n);
            const QString nom = valeur(chemin, section, QStringLiteral("Denomination"));
            if (nom.isEmpty()) continue;
            dansLeFichier << nom;
            pays[nom] = valeur(chemin, section, QStringLiteral("Pays0")).section(QChar(0xA0), 0, 0);
        }
        EXPECT_EQ(dansLeFichier, noms);
        EXPECT_EQ(pays[QStringLiteral("eau")], QStringLiteral("Suisse"));
        EXPECT_EQ(pays[QStringLiteral("white spirit")], QStringLiteral("Belgique"));
        EXPECT_EQ(pays[QStringLiteral("xylene")], QString());
        quitter();
        QFile::remove(chemin);
    }
}

// A saved label copied under another file name (renamed then saved, or "Enregistrer sous" a new
// name) keeps its section 15 choices in the copy: the old label's deletion ("Oui") loses none
// of them. The new product's record of the substance table takes none of the choices the copy
// brought, only a choice the user changes in the editor for it, and of the two only that one.
TEST_F(FicheSonFichierTest, ACopyUnderANewNameKeepsItsChoicesAndNoRecordTakesThemUntouched) {
    for (const bool sous : {false, true}) {
        SCOPED_TRACE(sous ? "Save As a new name" : "renamed, Ctrl+S");
        table_ = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), kTable);
        IniFile::viderCache();
        lancer();
        const std::map<QString, QString> gamma = gammaSauveEtRouvert();
        ASSERT_EQ(gamma.at(QStringLiteral("FDS/TMP")), QStringLiteral("4"));
        ASSERT_EQ(gamma.at(QStringLiteral("FDS/ICPE")), QStringLiteral("4330"));
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbYes);
        if (sous) {
            dialogues().fichiers.push_back(fichier(QStringLiteral("theta")));
            f->Mnu_SaveSous->trigger();
        } else {
            nommer(QStringLiteral("delta"));
            raccourci(Qt::Key_S);
        }
        const QString copie = fichier(sous ? QStringLiteral("theta") : QStringLiteral("delta"));
        EXPECT_EQ(textesMessages(), QStringList{QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\ngamma")});
        EXPECT_FALSE(QFile::exists(fichier(QStringLiteral("gamma"))));
        EXPECT_EQ(ficheDuFichier(copie), gamma);
        EXPECT_EQ(lireOctets(table_), QByteArray(kTable));
        // The editor shows the choices the copy kept; closed untouched, no record takes them.
        editer([&](frmFDS& e) {
            EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("4")});
            QStringList rubriques;
            for (const ListeCoches* l : e.lstICPE) rubriques += codesCoches(l);
            EXPECT_EQ(rubriques, QStringList{QStringLiteral("4330")});
        });
        EXPECT_EQ(lireOctets(table_), QByteArray(kTable));
        EXPECT_EQ(ficheDuFichier(copie), gamma);
        if (!sous) {
            // An occupational-disease table ticked for delta: its record takes that choice,
            // its rubrics stay its own.
            QString tmp;
            editer([&](frmFDS& e) {
                int k = 0;
                while (k < e.lstTMP->ListCount() && e.lstTMP->Selected(k)) ++k;
                ASSERT_LT(k, e.lstTMP->ListCount());
                for (int i = 0; i < e.sstFDS->count(); ++i)
                    if (e.sstFDS->widget(i)->isAncestorOf(e.lstTMP)) e.sstFDS->setCurrentIndex(i);
                cocherItem(e.lstTMP, k);
                tmp = codesCoches(e.lstTMP).join(u' ');
            });
            ASSERT_NE(tmp, QStringLiteral("4"));
            EXPECT_EQ(valeur(table_, QStringLiteral("delta"), QStringLiteral("TMP")), tmp);
            EXPECT_EQ(valeur(table_, QStringLiteral("delta"), QStringLiteral("ICPE")), QStringLiteral("1510"));
            EXPECT_EQ(valeur(table_, QStringLiteral("gamma"), QStringLiteral("TMP")), QStringLiteral("4"));
            EXPECT_EQ(valeur(copie, QStringLiteral("FDS"), QStringLiteral("TMP")), tmp);
        }
        quitter();
        for (const QString& n : {fichier(QStringLiteral("gamma")), copie}) QFile::remove(n);
    }
}
