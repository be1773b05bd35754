// The data sheet published again while the writing process is killed at every write: the PDF on
// disk is always the previous sheet or the new one, byte for byte, and a valid document that
// reads with its own text.

#include "FicheFDS.h"
#include "TuerEcritures.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"

#include <QFile>

using PublicationAtomique = DocumentFDSTest;

TEST_F(PublicationAtomique, PublishedPdfIsThePreviousOrTheNewAfterAKillAtEveryWrite) {
    // The previous sheet: published once, empty.
    bool ok = false;
    const QString pdf = Publier(Vierge(), &ok);
    ASSERT_TRUE(ok);
    const QByteArray ancien = lireOctets(pdf);
    // The revision date the first publication recorded, cleared: the new one records it again.
    const QString document = Chemin_Document_Etiquette();
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev"), QString()));
    const QByteArray documentAvant = lireOctets(document);
    const QByteArray reglagesAvant = lireOctets(Fichier_INI);
    auto remettre = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(octets);
    };

    const ControlesFDS complete = Complete();
    // What each version says, and the checks of a copy made at each kill.
    auto verifier = [&](const QByteArray& octets) {
        const QString copie = ecrireFichier(QStringLiteral("verification.pdf"), octets);
        int code = -1;
        Executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), copie}, &code);
        EXPECT_EQ(code, 0);
        const QString t = Texte(copie);
        EXPECT_TRUE(t.contains(QStringLiteral("SECTION 16 : AUTRES INFORMATIONS")));
        EXPECT_EQ(t.contains(QStringLiteral("Numéro CAS : 64-19-7")), octets != ancien);
    };
    const PreuveFichier p = Prouver_Fichier_Atomique(
        pdf, ancien,
        [&] {
            bool publiee = false;
            Publier(complete, &publiee);
            return publiee;
        },
        [&] {
            remettre(document, documentAvant);
            remettre(Fichier_INI, reglagesAvant);
            IniFile::viderCache();
        },
        verifier);
    EXPECT_GE(p.points, 3);
    EXPECT_EQ(p.melanges, 0);
    // The kills while the document is written leave the previous sheet; those after its
    // renaming (the revision date recorded) the new one.
    EXPECT_GT(p.anciens, 1);
    EXPECT_GT(p.nouveaux, 0);
    EXPECT_EQ(p.anciens + p.nouveaux, p.points);
    EXPECT_NE(p.nouveau, ancien);
}
