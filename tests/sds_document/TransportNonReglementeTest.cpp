// Section 14 says "NON RÉGLEMENTÉ" for a mode whose UN box is blank. A label that carries a
// pictogram of a hazard transport regulates is published so only once the user confirms it.

#include "FicheFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "sds_document/modCreateFDS.h"

#include <QFile>

using TransportNonReglemente = DocumentFDSTest;

// Each case sets the pictograms, blanks some UN boxes and queues the user's answers, then
// publishes. It checks the questions asked, the mode handed back and whether a PDF was written.
TEST_F(TransportNonReglemente, BlankUnBoxOfADangerousProductIsConfirmedFirst) {
    struct Cas {
        const char* nom;
        std::vector<int> vides;           // blank UN boxes (0 road, 1 sea, 2 air)
        std::vector<QString> pictos;      // GHS places 6.. of the label
        std::deque<int> reponses;
        int questions;                    // questions asked
        int refuse;                       // mode handed back, -1 published
    };
    // Upper and lower case are mixed on purpose: "SGH2" and "sgh9" must both lead to a question,
    // while "sgh7" and "SGH8" alone must not.
    const QString sgh2 = QStringLiteral("SGH2"), sgh7 = QStringLiteral("sgh7"), sgh8 = QStringLiteral("SGH8"),
                  sgh9 = QStringLiteral("sgh9");
    // In the third case sea is confirmed and air refused: two questions are asked, mode 2 is
    // handed back and no sheet is published.
    const std::vector<Cas> cas = {
        {"ethanol, road box blank, No", {0}, {sgh2, sgh7}, {vbNo}, 1, 0},
        {"ethanol, road box blank, Yes", {0}, {sgh2, sgh7}, {vbYes}, 1, -1},
        {"environment only, sea and air blank, Yes then No", {1, 2}, {sgh9}, {vbYes, vbNo}, 2, 2},
        {"every box blank, all confirmed", {0, 1, 2}, {sgh2}, {vbYes, vbYes, vbYes}, 3, -1},
        {"health hazards only: no question", {0, 1, 2}, {sgh7, sgh8}, {}, 0, -1},
        {"no pictogram: no question", {0}, {}, {}, 0, -1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ControlesFDS c = Complete();
        Pictogrammes.fill(QString());
        for (size_t i = 0; i < k.pictos.size(); ++i) Pictogrammes[6 + i] = k.pictos[i];
        // Two blanks count as an empty box, just like the empty text used at the end of the test.
        for (int m : k.vides) c.setTexte(ControlesFDS::Nom(QStringLiteral("txtONU"), m), QStringLiteral("  "));
        // A sheet left by the previous case would make the file check below succeed after a
        // refusal.
        QFile::remove(Fichier_PDF_Etiquette());
        // A label of its own: none of the modes confirmed by the cases before.
        ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Transport_Non_Reglemente"), QString()));
        dialogues().messages.clear();
        dialogues().reponses = k.reponses;

        OptionsFDS o;
        o.aujourdhui = QDate(2026, 3, 14);
        // Stays at -1 unless the callback runs, which matches the value used for a published case.
        int rendu = -1;
        o.transportAConfirmer = [&](int m) { rendu = m; };
        const bool publiee = Creer_FDS(c, o);

        EXPECT_EQ(publiee, k.refuse < 0);
        EXPECT_EQ(rendu, k.refuse);
        EXPECT_EQ(QFile::exists(Fichier_PDF_Etiquette()), k.refuse < 0);
        // Answers left in the queue would mean that fewer questions were asked than planned.
        EXPECT_TRUE(dialogues().reponses.empty());
        int questions = 0;
        for (const MessageEnregistre& m : dialogues().messages) {
            if (m.boutons() != vbYesNo) continue;
            ++questions;
            // The second button, No, is the default, so pressing Enter does not confirm an
            // unregulated transport.
            EXPECT_EQ(m.style, vbYesNo + vbQuestion + vbDefaultButton2);
            EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Création FDS"));
            EXPECT_TRUE(m.texte.contains(QStringLiteral("NON RÉGLEMENTÉ"))) << m.texte.toStdString();
        }
        EXPECT_EQ(questions, k.questions);
        // The statement appears once for each blank mode, so the modes with a UN number do not
        // carry it.
        if (k.refuse < 0) EXPECT_EQ(Texte(Fichier_PDF_Etiquette()).count(QStringLiteral("NON RÉGLEMENTÉ")), int(k.vides.size()));
    }
    // The question names the mode and the pictograms.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Transport_Non_Reglemente"), QString()));
    ControlesFDS c = Complete();
    Pictogrammes.fill(QString());
    // The label holds "SGH2" and "sgh9", but the question writes them in capitals with two digits:
    // SGH02, SGH09.
    Pictogrammes[6] = sgh2;
    Pictogrammes[7] = sgh9;
    c.setTexte(QStringLiteral("txtONU(1)"), QString());
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    // Default options carry no callback here, and the refusal still makes the call return false.
    EXPECT_FALSE(Creer_FDS(c, {}));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Le N° ONU du transport maritime (IMO-IMDG) est vide : la FDS indiquera « NON RÉGLEMENTÉ » pour ce "
                             "transport, alors que l'étiquette porte les pictogrammes SGH02, SGH09.\r\nLe produit n'est-il vraiment "
                             "pas réglementé pour le transport maritime (IMO-IMDG) ?"));
}
