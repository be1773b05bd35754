// Picture files: the format codes of the conversion, the resolution kept in the file, and
// the failures that write nothing.
#include "KordavinTest.h"

#include "platform/ErreurVB.h"
#include "platform/Traductions.h"
#include "platform/dialogues.h"
#include "platform/images.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>

#include <cerrno>

namespace {

// A picture of 300 dpi with a few colours and a black bar.
QImage dessin() {
    QImage image(236, 118, QImage::Format_RGB32);  // 20 x 10 mm at 300 dpi
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(10, 10, 100, 40, Qt::red);
    p.fillRect(120, 60, 100, 40, Qt::black);
    p.end();
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    return image;
}

}  // namespace

class Images : public KordavinTest {};

TEST_F(Images, EachFormatCodeGivesItsFormatAndKeepsThePicture) {
    const QString source = chemin(QStringLiteral("etiquette.bmp"));
    ASSERT_TRUE(Ecrire_Image(dessin(), source, 0));
    struct Cas { long code; const char* nom; QByteArray format; bool resolution; };
    const Cas cas[] = {
        {0, "a.bmp", "bmp", true}, {1, "a.png", "png", true}, {2, "a.gif", "gif", false},
        {90, "a90.jpg", "jpeg", true}, {3, "a3.jpg", "jpeg", true}, {-1, "a0.jpg", "jpeg", true},
    };
    for (const Cas& c : cas) {
        const QString cible = chemin(QString::fromLatin1(c.nom));
        EXPECT_EQ(SaveImageBMPetJPEG(source, cible, c.code), ImageOk) << c.nom;
        QImageReader lecteur(cible);
        EXPECT_EQ(lecteur.format(), c.format) << c.nom;
        const QImage lu = lecteur.read();
        ASSERT_EQ(lu.size(), QSize(236, 118)) << c.nom;
        if (c.resolution) EXPECT_NEAR(lu.dotsPerMeterX() * 0.0254, 300, 0.5) << c.nom;
        // The black bar stays black and the white stays white, whatever the compression.
        EXPECT_LT(qGray(lu.pixel(170, 80)), 60) << c.nom;
        EXPECT_GT(qGray(lu.pixel(230, 5)), 200) << c.nom;
    }
    // Quality follows the code: quality 3 is smaller than quality 90.
    EXPECT_LT(QFileInfo(chemin(QStringLiteral("a3.jpg"))).size(), QFileInfo(chemin(QStringLiteral("a90.jpg"))).size());
}

TEST_F(Images, FailuresReturnTheirStatusAndWriteNothing) {
    EXPECT_EQ(SaveImageBMPetJPEG(chemin(QStringLiteral("absent.bmp")), chemin(QStringLiteral("x.jpg")), 90), ImageIntrouvable);
    const QString texte = ecrireFichier(QStringLiteral("texte.bmp"), "pas une image");
    EXPECT_EQ(SaveImageBMPetJPEG(texte, chemin(QStringLiteral("x.jpg")), 90), ImageFormatInconnu);
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("x.jpg"))));
    // A destination that cannot be written leaves the old file whole.
    const QString source = chemin(QStringLiteral("s.bmp"));
    ASSERT_TRUE(Ecrire_Image(dessin(), source, 0));
    EXPECT_EQ(SaveImageBMPetJPEG(source, chemin(QStringLiteral("absent/x.jpg")), 90), ImageEchecEcriture);
}

// The reasons of failed file operations, as the messages show them, come from one French table.
TEST_F(Images, FileFailureReasonsAreFrench) {
    const QString fichier = ecrireFichier(QStringLiteral("f.sgh"), "x");
    const QString dossier = chemin(QStringLiteral("d.sgh"));
    QDir().mkpath(dossier);
    struct Cas { QString chemin; int errno_; bool ecriture; const char* raison; int numero; };
    const Cas cas[] = {
        {chemin(QStringLiteral("absent.sgh")), ENOENT, false, "Fichier introuvable", 53},
        {chemin(QStringLiteral("absent/x.sgh")), ENOENT, true, "Dossier introuvable", 76},
        {dossier, EISDIR, false, "C'est un dossier, pas un fichier", 75},
        {dossier, 0, true, "C'est un dossier, pas un fichier", 75},
        {fichier, EACCES, true, "Permission refusée", 70},
        {fichier, ENOSPC, true, "Le disque est plein", 61},
        {fichier, EFBIG, true, "Le disque est plein", 61},
        {fichier, EBUSY, true, "Le fichier est utilisé", 75},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Raison_Erreur_Fichier(c.chemin, c.errno_, c.ecriture), QString::fromUtf8(c.raison)) << c.raison;
        EXPECT_EQ(Numero_Erreur_Fichier(c.chemin, c.errno_, c.ecriture), c.numero) << c.raison;
    }
    QFile::setPermissions(fichier, QFileDevice::ReadOwner);
    EXPECT_EQ(Obstacle_Ecriture(fichier), QStringLiteral("Permission refusée : le fichier est en lecture seule"));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Obstacle_Ecriture(fichier), QString());
}

// Qt's own buttons and dialogs speak French once the translations are installed.
TEST(TraductionsQt, ButtonsOfQtAreFrench) {
    ASSERT_TRUE(Charger_Traductions_Qt());
    QDialogButtonBox boutons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(boutons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Oui"));
    EXPECT_EQ(boutons.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Non"));
}

// The file dialog's type column: folders are "Dossier", a text Qt's own catalogue lacks.
TEST(TraductionsQt, TheFileDialogsTypeColumnIsFrench) {
    ASSERT_TRUE(Charger_Traductions_Qt());
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"), QStringLiteral("Dossier"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), QStringLiteral("Lecteur"));
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("sous-dossier")));
    QFileSystemModel modele;
    modele.setRootPath(dossier.path());
    const QModelIndex sous = modele.index(dossier.path() + QStringLiteral("/sous-dossier"));
    ASSERT_TRUE(sous.isValid());
    // The model may learn an entry's kind from its gatherer thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return modele.type(sous) == QStringLiteral("Dossier"); }, 60000)) << modele.type(sous).toStdString();
    EXPECT_EQ(modele.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Type"));
    // Texts the catalogue holds still come from it.
    EXPECT_EQ(modele.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
}
