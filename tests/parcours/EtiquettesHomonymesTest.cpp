// Two labels of the same file name in two folders share the storage folder's picture
// "BMP/eau.bmp" and published sheet "FDS/eau.pdf". The second label's save and publication
// ask before writing over the first's; "Non" keeps the first's file and says so, "Oui"
// replaces it; its mailing says so before sending the first's sheet. The label's own picture and sheet are replaced without a question, and so is a
// file that no record names (written by an earlier version).
#include "ParcoursFDS.h"
#include "ServeurSMTP.h"

#include "document/Etat.h"
#include "document/Origine_Fichier.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QScrollBar>
#include <QTabWidget>
#include <QFileInfo>

#include <algorithm>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class EtiquettesHomonymesTest : public ParcoursFDSTest {
protected:
    QString dossier(const char* nom) const {
        const QString d = racine_ + QLatin1String(nom) + QStringLiteral("/");
        QDir().mkpath(d);
        return d;
    }
    QString image() const { return stockage_ + QStringLiteral("BMP/eau.bmp"); }
    QString pdf() const { return stockage_ + QStringLiteral("FDS/eau.pdf"); }

    // A new label "eau" (with another name of the product, or none) saved by Save As as `chemin`; `reponses` answer the
    // questions of the save.
    void sauverSous(const QString& autreNom, const QString& chemin, std::deque<int> reponses = {}) {
        f->Mnu_New->trigger();
        taper(f->txtName[0], QStringLiteral("eau"));
        if (!autreNom.isEmpty()) taper(f->txtName[1], autreNom);
        dialogues().fichiers.push_back(chemin);
        dialogues().reponses = std::move(reponses);
        f->Mnu_SaveSous->trigger();
        ASSERT_TRUE(QFile::exists(chemin)) << textesMessages().join(u'|').toStdString();
    }

    // "Lancer la création PDF" pressed with the Space key; `reponses` answer its questions.
    void publier(std::deque<int> reponses = {}) {
        editer([&](frmFDS& e) {
            dialogues().reponses = std::move(reponses);
            QApplication::setActiveWindow(&e);
            e.cmdPDF->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(e.cmdPDF, Qt::Key_Space);
        });
    }

    QString racine_;
};

TEST_F(EtiquettesHomonymesTest, LaSecondeEtiquetteDemandeAvantDEcraserImageEtFiche) {
    racine_ = stockage_ + QStringLiteral("homonymes/");
    const QString a = dossier("A") + QStringLiteral("eau.sgh"), b = dossier("B") + QStringLiteral("eau.sgh");
    lancer();
    sauverSous(QString(), a);
    ASSERT_TRUE(QFile::exists(image()));
    publier();
    ASSERT_TRUE(QFile::exists(pdf())) << textesMessages().join(u'|').toStdString();
    const QByteArray imageA = contenu(image()), pdfA = contenu(pdf());
    const QString question = QStringLiteral("Le fichier %1 a été écrit pour l'étiquette %2.\r\nVoulez-vous le remplacer ?");

    // The second label "eau", in B: "Non" keeps A's picture, then A's sheet.
    dialogues().messages.clear();
    sauverSous(QStringLiteral("oxyde de dihydrogène"), b, {vbNo});
    EXPECT_EQ(textesMessages(), (QStringList{question.arg(image(), a),
                                             QStringLiteral("L'étiquette est enregistrée, mais son image n'a pas été écrite : le fichier "
                                                            "de l'autre étiquette est conservé :\r\n") +
                                                 image()}));
    EXPECT_EQ(contenu(image()), imageA);
    dialogues().messages.clear();
    publier({vbNo});
    ASSERT_GE(textesMessages().size(), 2);
    EXPECT_EQ(textesMessages()[0], question.arg(pdf(), a));
    EXPECT_EQ(textesMessages()[1],
              QStringLiteral("La FDS n'a pas été publiée : le fichier de l'autre étiquette est conservé :\r\n") + pdf());
    EXPECT_EQ(contenu(pdf()), pdfA);

    // B saved again with Ctrl+S, twice: the picture the user left to A stays A's, without the
    // question or the notice again (they came at every save).
    const auto sansQuestion = [&] {
        for (const QString& t : textesMessages()) EXPECT_FALSE(t.contains(QStringLiteral("a été écrit pour"))) << t.toStdString();
    };
    for (int k = 0; k < 2; ++k) {
        dialogues().messages.clear();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        f->txtName[0]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(textesMessages().isEmpty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(contenu(image()), imageA);
        EXPECT_EQ(Etiquette_Du_Fichier(image()), a);
    }

    // "Enregistrer sous" asks afresh. "Oui": B's picture and sheet replace A's; B's next save
    // and publication ask nothing.
    dialogues().messages.clear();
    dialogues().fichiers.push_back(b);
    dialogues().reponses = {vbYes, vbYes};
    f->Mnu_SaveSous->trigger();
    EXPECT_EQ(textesMessages().filter(QStringLiteral("a été écrit pour")), QStringList{question.arg(image(), a)});
    EXPECT_NE(contenu(image()), imageA);
    dialogues().messages.clear();
    publier({vbYes});
    ASSERT_FALSE(textesMessages().isEmpty());
    EXPECT_EQ(textesMessages()[0], question.arg(pdf(), a));
    EXPECT_NE(contenu(pdf()), pdfA);
    dialogues().messages.clear();
    f->Mnu_Save->trigger();
    publier();
    sansQuestion();
    EXPECT_EQ(Etiquette_Du_Fichier(image()), b);
    EXPECT_EQ(Etiquette_Du_Fichier(pdf()), b);

    // Files no record names (an earlier version's): A's save and publication replace them
    // as before.
    ASSERT_TRUE(QFile::remove(stockage_ + QStringLiteral("BMP/") + kFichierOrigines));
    ASSERT_TRUE(QFile::remove(stockage_ + QStringLiteral("FDS/") + kFichierOrigines));
    const QByteArray imageB = contenu(image()), pdfB = contenu(pdf());
    dialogues().messages.clear();
    sauverSous(QString(), a, {vbYes});  // "existe déjà": the Save As's own question
    publier();
    sansQuestion();
    EXPECT_NE(contenu(image()), imageB);
    EXPECT_NE(contenu(pdf()), pdfB);
    EXPECT_EQ(Etiquette_Du_Fichier(image()), a);
}

// The second label "eau", in B, never published: "FDS/eau.pdf" is A's. "Envoyer la FDS" of B's
// sheet says so before sending anything, naming A's label file. "Annuler" sends nothing; "Non"
// sends A's file knowingly and notes for its recipient the version A's file states (A's
// publication noted it), not B's; "Oui" publishes B's sheet first (the publication's own
// question about A's file answered "Oui") and sends that, noting B's version.
TEST_F(EtiquettesHomonymesTest, LaFicheDeLAutreEtiquetteNEstPasEnvoyeeSansLeDire) {
    ServeurSMTPTest serveur;
    ASSERT_TRUE(serveur.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << serveur.erreur.toStdString();
    racine_ = stockage_ + QStringLiteral("homonymes/");
    const QString a = dossier("A") + QStringLiteral("eau.sgh"), b = dossier("B") + QStringLiteral("eau.sgh");
    lancer();
    ASSERT_TRUE(EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::ServeurSMTP,
                          QStringLiteral("127.0.0.1:%1").arg(serveur.port())));
    ASSERT_TRUE(EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::SecuriteSMTP, QStringLiteral("1")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::EMail, QStringLiteral("fds@labo.fr")));
    // A's sheet at version 4-2, published.
    sauverSous(QString(), a);
    editer([&](frmFDS& e) {
        e.chkShell->setChecked(false);
        e.vscNumVersion[0]->setValue(-4);
        e.vscNumVersion[1]->setValue(-2);
        QApplication::setActiveWindow(&e);
        e.cmdPDF->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e.cmdPDF, Qt::Key_Space);
    });
    ASSERT_TRUE(QFile::exists(pdf())) << textesMessages().join(u'|').toStdString();
    const QByteArray pdfA = contenu(pdf());
    sauverSous(QStringLiteral("oxyde de dihydrogène"), b, {vbNo});

    const QString question = QStringLiteral("Le fichier ") + pdf() + QStringLiteral(" a été publié pour l'étiquette ") + a +
                             QStringLiteral(", et non pour celle-ci (") + b +
                             QStringLiteral(").\r\n\r\nOui : publier d'abord la FDS de la fiche affichée, puis l'envoyer.\r\nNon : envoyer ce "
                                            "fichier tel qu'il est ; la version « 4-2 » sera notée pour ses destinataires.\r\nAnnuler : ne "
                                            "rien envoyer.");
    struct Cas {
        const char* nom;
        std::deque<int> reponses;
        bool envoyee;
        QString version;
    };
    const std::vector<Cas> cas = {{"cancelled", {vbCancel}, false, QString()},
                                  {"sent knowingly", {vbNo}, true, QStringLiteral("4-2")},
                                  {"published first", {vbYes, vbYes}, true, QStringLiteral("1-7")}};
    size_t recus = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            e.chkShell->setChecked(false);
            e.vscNumVersion[0]->setValue(-1);
            e.vscNumVersion[1]->setValue(-7);
            e.sstFDS->setCurrentIndex(24);
            Grille* g = e.fgdEmail;
            if (g->TextMatrix(0, 0).isEmpty()) {
                saisirCellule(g, e.txtEditEmail, 0, 0, QStringLiteral("Client"));
                saisirCellule(g, e.txtEditEmail, 0, 1, QStringLiteral("client@exemple.fr"));
            }
            // The tick comes back with the row at the next opening.
            const QRect coche = g->visualRect(g->model()->index(0, 3));
            if (g->TextMatrix(0, 3) != QStringLiteral("þ")) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, coche.center());
            ASSERT_EQ(g->TextMatrix(0, 3), QStringLiteral("þ"));
            dialogues().reponses = c.reponses;
            QApplication::setActiveWindow(&e);
            e.cmdSendFDS->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(e.cmdSendFDS, Qt::Key_Space);
            ASSERT_FALSE(textesMessages().isEmpty());
            EXPECT_EQ(textesMessages()[0], question);
            EXPECT_EQ(g->TextMatrix(0, 2), c.version);
        });
        EXPECT_TRUE(valeur(b, QStringLiteral("FDS"), QStringLiteral("EMail0")).contains(QChar(160) + c.version + QChar(160)))
            << valeur(b, QStringLiteral("FDS"), QStringLiteral("EMail0")).toStdString();
        const auto messages = serveur.messages();
        ASSERT_EQ(messages.size(), recus + (c.envoyee ? 1 : 0)) << textesMessages().join(u'|').toStdString();
        if (!c.envoyee) continue;
        recus = messages.size();
        const QJsonArray pj = messages.back()[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(pj.size(), 1);
        const QByteArray envoye = QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1());
        EXPECT_EQ(envoye, contenu(pdf()));
        EXPECT_EQ(envoye == pdfA, c.reponses.front() == vbNo);
    }
    EXPECT_EQ(Etiquette_Du_Fichier(pdf()), b);
}

// The record of which label the picture and the sheet were written for cannot be written (a
// folder stands where its file goes, which the administrator cannot write over either): the
// save and the publication each say so, naming the file and the record, as a warning, once: a
// second save and publication say nothing more. The picture and the sheet are written.
TEST_F(EtiquettesHomonymesTest, UneNoteDEtiquetteQuiNePeutEtreEcriteEstDite) {
    const QString nonNote = QStringLiteral("L'étiquette à laquelle appartient le fichier %1 n'a pas pu être notée dans %2.\r\n"
                                           "Une autre étiquette du même nom pourra remplacer ce fichier sans le demander.\r\n"
                                           "Ce message ne sera plus affiché tant que la cause restera la même.");
    const QString noteImage = stockage_ + QStringLiteral("BMP/Kordavin_Etiquettes.ini");
    const QString noteFiche = stockage_ + QStringLiteral("FDS/Kordavin_Etiquettes.ini");
    ASSERT_TRUE(QDir().mkpath(noteImage));
    ASSERT_TRUE(QDir().mkpath(noteFiche));
    lancer();
    taper(f->txtName[0], QStringLiteral("eau"));
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(stockage_ + QStringLiteral("eau.sgh")));
    EXPECT_TRUE(QFileInfo(image()).isFile());
    ASSERT_EQ(textesMessages(), QStringList{nonNote.arg(image(), noteImage)});
    EXPECT_EQ(dialogues().messages.back().icone(), vbExclamation);
    dialogues().messages.clear();
    publier();
    EXPECT_TRUE(QFileInfo(pdf()).isFile());
    const auto dit = std::find_if(dialogues().messages.begin(), dialogues().messages.end(),
                                  [&](const MessageEnregistre& m) { return m.texte.contains(nonNote.arg(pdf(), noteFiche)); });
    ASSERT_NE(dit, dialogues().messages.end()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(dit->icone(), vbExclamation);
    // Once: the next save and publication go on without the word.
    dialogues().messages.clear();
    taper(f->txtName[1], QStringLiteral("oxyde de dihydrogène"));
    raccourci(Qt::Key_S);
    publier();
    for (const QString& t : textesMessages()) EXPECT_FALSE(t.contains(QStringLiteral("n'a pas pu être notée"))) << t.toStdString();
}
