// Two labels of the same file name in two folders share the storage folder's picture
// "BMP/eau.bmp" and published sheet "FDS/eau.pdf". The second label's save and publication
// ask before writing over the first's; "Non" keeps the first's file and says so, "Oui"
// replaces it. The label's own picture and sheet are replaced without a question, and so is a
// file that no record names (written by an earlier version).
#include "ParcoursFDS.h"

#include "document/Origine_Fichier.h"
#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

    // "Oui": B's picture and sheet replace A's; B's next save and publication ask nothing.
    const auto sansQuestion = [&] {
        for (const QString& t : textesMessages()) EXPECT_FALSE(t.contains(QStringLiteral("a été écrit pour"))) << t.toStdString();
    };
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    f->Mnu_Save->trigger();
    EXPECT_EQ(textesMessages(), QStringList{question.arg(image(), a)});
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
