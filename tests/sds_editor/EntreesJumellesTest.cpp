// Section 14 and the road table's entries as the file holds them: one entry name standing twice
// (two tables merged by hand), each with its own special provisions, and values the table does
// not give sure. The entry the user chose comes back at the next opening, each twin keeps what
// was typed over it, and publishing asks before printing a value left empty for its damage.
#include "EditeurFDS.h"
#include "OutilsPdf.h"

#include "DialoguesScriptes.h"
#include "NumeroEtiquette.h"
#include "document/Etat.h"
#include "document/DocumentEtiquette.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>

namespace {
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// One road entry: its header and its thirteen keys in order, lines ending in CR LF; `valeurs`
// replaces the default values by column.
QByteArray entree(const QString& nom, const std::map<int, QString>& valeurs = {}) {
    std::map<int, QString> v = {{1, QStringLiteral("ETHANOL")}, {2, QStringLiteral("3")},     {3, QStringLiteral("F1")},
                                {4, QStringLiteral("II")},      {5, QStringLiteral("3")},     {6, QStringLiteral("144 601")},
                                {7, QStringLiteral("5 L")},     {8, QStringLiteral("E2")},    {9, QStringLiteral("P001")},
                                {10, QString()},                {11, QStringLiteral("MP19")}, {12, QStringLiteral("LGBF")},
                                {13, QStringLiteral("TPX7")}};
    for (const auto& [n, t] : valeurs) v[n] = t;
    QString t = u'[' + nom + QStringLiteral("]\r\n");
    for (const auto& [n, valeur] : v) t += QStringLiteral("Col%1=%2\r\n").arg(n).arg(valeur);
    return t.toLatin1();
}
// The special provisions of two entries "[1170-II-]": the first as `entree` gives it, the
// second as the twin tables write it.
const QString kJumelles[2] = {QStringLiteral("144 601"), QStringLiteral("330 640C")};
}  // namespace

class EntreesJumelles : public EditeurFDSTest {
protected:
    QString route() const { return donnees_ + QStringLiteral("ADR.clp"); }
    QString pdf() const { return Chemin_FDS + QStringLiteral("Fiche.pdf"); }
    static void montrer(frmFDS& e, QWidget* w) {
        e.sstFDS->setCurrentIndex(18);
        QApplication::setActiveWindow(&e);
        w->setFocus(Qt::MouseFocusReason);
    }
    // The road box's text replaced by `numero`, typed.
    static void taperNumero(frmFDS& e, const QString& numero) {
        montrer(e, e.txtONU[0]);
        QTest::keyClick(e.txtONU[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.txtONU[0], numero);
    }
    static void taperChamp(frmFDS& e, int n, const QString& texte) {
        montrer(e, e.txtADR[size_t(n)]);
        QTest::keyClick(e.txtADR[size_t(n)], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e.txtADR[size_t(n)], Qt::Key_Delete);
        QTest::keyClicks(e.txtADR[size_t(n)], texte);
    }
    static void cliquer(frmFDS& e, int i) {
        e.sstFDS->setCurrentIndex(18);
        QApplication::setActiveWindow(&e);
        ListeCoches* l = e.lstONU[0];
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    }
    // The road list on twin `choisie` of the two "1170-II-" entries (their special provisions
    // kJumelles), "P001 Z" having been typed over twin `tapee` (-1: none): the fields are that
    // twin's own, and the line tells only the other twin's typed values kept aside.
    static void verifierJumelle(const frmFDS& e, int choisie, int tapee) {
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        EXPECT_EQ(e.lstONU[0]->ListIndex(), choisie);
        EXPECT_EQ(e.txtADR[6]->Text(), kJumelles[choisie]);
        EXPECT_EQ(e.txtADR[9]->Text(), tapee == choisie ? QStringLiteral("P001 Z") : QStringLiteral("P001"));
        const QString ligne = e.lblONU[0]->text();
        if (tapee >= 0 && tapee != choisie)
            EXPECT_TRUE(ligne.contains(QStringLiteral("l'entrée 1170-II- (%1 de ce nom) non utilisées")
                                           .arg(tapee == 0 ? QStringLiteral("1re") : QStringLiteral("2e"))))
                << ligne.toStdString();
        else
            EXPECT_TRUE(ligne.isEmpty()) << ligne.toStdString();
    }
    // The sheet as the version before the twins were told apart stored it: the same keys
    // without any "Sec14_Rang…" nor "Sec14_Laissee…" (it wrote neither), in the working
    // document the editor's next opening reads.
    static void commeAvantLesRangs() {
        IniFile::viderCache();
        const QString doc = Chemin_Document_Etiquette();
        for (const auto& [cle, valeur] : IniFile::entrees(doc, QStringLiteral("FDS")))
            if (cle.startsWith(QStringLiteral("Sec14_Rang"), Qt::CaseInsensitive) || cle.startsWith(QStringLiteral("Sec14_Laissee"), Qt::CaseInsensitive))
                ASSERT_TRUE(IniFile::supprimerCle(doc, QStringLiteral("FDS"), cle));
        IniFile::viderCache();
    }
    // The road table "1090-II-" and two "[1170-II-]" (their provisions kJumelles), and a new
    // label whose number 1170 is typed on the main window.
    void etiquetteJumelles() {
        ecrire(route(), entree(QStringLiteral("1090-II-"), {{1, QStringLiteral("ACETONE")}}) + entree(QStringLiteral("1170-II-")) +
                            entree(QStringLiteral("1170-II-"), {{6, kJumelles[1]}}));
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        Taper_Numero_Etiquette(f, QStringLiteral("1170"));
    }
    static void publier(frmFDS& e) {
        e.chkShell->setChecked(false);
        QApplication::setActiveWindow(&e);
        QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
    }
};

// Two entries "[1170-II-]" with different special provisions. The entry chosen (the first or
// the second), a value typed over it or not, the editor closed: at the next opening that same
// entry is chosen, with its own provisions and what was typed over it, and the sheet publishes
// its provisions. The other twin shows its own values, not what was typed over the first.
// Before, the last entry of the name was chosen again, and both shared one typed set.
TEST_F(EntreesJumelles, TheTwinChosenComesBackWithItsOwnTypedValues) {
    const QString provisions[2] = {QStringLiteral("144 601"), QStringLiteral("330 640C")};
    struct Cas {
        int choisie;
        bool saisie;
    };
    for (const Cas c : {Cas{0, true}, Cas{0, false}, Cas{1, true}, Cas{1, false}}) {
        SCOPED_TRACE(std::to_string(c.choisie) + (c.saisie ? " typed" : ""));
        ecrire(route(), entree(QStringLiteral("1090-II-"), {{1, QStringLiteral("ACETONE")}}) + entree(QStringLiteral("1170-II-")) +
                            entree(QStringLiteral("1170-II-"), {{6, provisions[1]}}) + entree(QStringLiteral("1230-II-"), {{1, QStringLiteral("METHANOL")}}));
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        editer([&](frmFDS& e) {
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
            // The two lines tell the twins apart, as the line beside the box names them.
            EXPECT_EQ(e.lstONU[0]->List(0), QStringLiteral("1170-II- : ETHANOL (1re de ce nom)"));
            EXPECT_EQ(e.lstONU[0]->List(1), QStringLiteral("1170-II- : ETHANOL (2e de ce nom)"));
            if (c.saisie) {
                taperChamp(e, 9, QStringLiteral("P001 Z"));
                // The other twin has its own values: nothing typed over it.
                cliquer(e, 1);
                EXPECT_EQ(e.txtADR[6]->Text(), provisions[1]);
                EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("P001"));
                EXPECT_TRUE(e.lblONU[0]->text().contains(QStringLiteral("l'entrée 1170-II- (1re de ce nom) non utilisées")))
                    << e.lblONU[0]->text().toStdString();
                cliquer(e, 0);
                EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("P001 Z"));
            }
            cliquer(e, c.choisie);
            if (c.saisie && c.choisie == 1) taperChamp(e, 9, QStringLiteral("P002 Y"));
        });
        QFile::remove(pdf());
        Scripts().messages.clear();
        editer([&](frmFDS& e) {
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            EXPECT_EQ(e.lstONU[0]->ListIndex(), c.choisie);
            EXPECT_EQ(e.txtADR[6]->Text(), provisions[c.choisie]);
            const QString attendu = !c.saisie ? QStringLiteral("P001") : c.choisie == 0 ? QStringLiteral("P001 Z") : QStringLiteral("P002 Y");
            EXPECT_EQ(e.txtADR[9]->Text(), attendu);
            publier(e);
        });
        EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
        ASSERT_TRUE(QFile::exists(pdf()));
        const QString texte = Texte_Pdf(pdf());
        EXPECT_TRUE(texte.contains(provisions[c.choisie])) << texte.toStdString();
        EXPECT_FALSE(texte.contains(provisions[1 - c.choisie])) << texte.toStdString();
    }
}

// The second of two twins chosen and typed over, then the table changed between two openings:
// an entry before them taken out, so the stored place no longer holds the name. With the name
// standing twice, none is chosen: the line says so, nothing of either twin is shown, and a click
// on the second twin brings its typed value back. With the name standing once, that entry is
// chosen by its name as before, without a word. Before, the last entry of the name was
// chosen without a word.
TEST_F(EntreesJumelles, AStoredPlaceThatNoLongerHoldsTheNameChoosesNoTwinSilently) {
    for (const bool jumelles : {true, false}) {
        SCOPED_TRACE(jumelles ? "twins" : "one entry of the name");
        const QByteArray avant = entree(QStringLiteral("1170-I-"), {{6, QStringLiteral("601")}});
        const QByteArray reste = (jumelles ? entree(QStringLiteral("1170-II-")) : QByteArray()) +
                                 entree(QStringLiteral("1170-II-"), {{6, QStringLiteral("330 640C")}});
        ecrire(route(), avant + reste);
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        const int derniere = jumelles ? 2 : 1;
        editer([&](frmFDS& e) {
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), derniere + 1);
            cliquer(e, derniere);
            taperChamp(e, 9, QStringLiteral("P002 Y"));
        });
        ecrire(route(), reste);
        Scripts().messages.clear();
        editer([&](frmFDS& e) {
            ASSERT_EQ(e.lstONU[0]->ListCount(), derniere);
            const QString ligne = e.lblONU[0]->text();
            if (jumelles) {
                EXPECT_EQ(e.lstONU[0]->ListIndex(), -1);
                EXPECT_EQ(e.txtADR[6]->Text(), QString());
                EXPECT_EQ(e.txtADR[9]->Text(), QString());
                EXPECT_TRUE(ligne.contains(QStringLiteral("L'entrée 1170-II- choisie à l'enregistrement figure 2 fois dans la table ADR")))
                    << ligne.toStdString();
                EXPECT_TRUE(ligne.contains(QStringLiteral("l'entrée 1170-II- (2e de ce nom) non utilisées"))) << ligne.toStdString();
                cliquer(e, 1);
                EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("330 640C"));
                EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("P002 Y"));
                EXPECT_TRUE(e.lblONU[0]->text().isEmpty()) << e.lblONU[0]->text().toStdString();
            } else {
                EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
                EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("330 640C"));
                EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("P002 Y"));
                EXPECT_TRUE(ligne.isEmpty()) << ligne.toStdString();
            }
        });
        EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
    }
}

// A twin chosen (over typed values of the other or not), then the label's number typed on the
// main window away to another number and back, one opening each: the road box follows the
// label, and back on 1170 the twin last chosen for 1170 is chosen again with its own values,
// the other twin's typed values told aside; closed and opened again with nothing done, the
// editor gives back the same. Each twin keeps its own values. Before, coming back to 1170 the
// listing chose the twin holding typed values (or the first), as if the user had chosen it.
TEST_F(EntreesJumelles, AReopeningGivesBackTheTwinShownWithItsOwnValuesAfterTheLabelsNumberWentAndCame) {
    const auto numeroEtiquette = [this](const QString& numero) { Taper_Numero_Etiquette(f, numero); };
    struct Cas {
        int tapee;    // the twin typed over (-1: none)
        int choisie;  // the twin clicked last
    };
    for (const Cas c : {Cas{0, 1}, Cas{1, 0}, Cas{-1, 1}, Cas{0, 0}}) {
        SCOPED_TRACE("typed over " + std::to_string(c.tapee) + ", chosen " + std::to_string(c.choisie));
        etiquetteJumelles();
        editer([&](frmFDS& e) {
            ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            if (c.tapee >= 0) {
                cliquer(e, c.tapee);
                taperChamp(e, 9, QStringLiteral("P001 Z"));
            }
            cliquer(e, c.choisie);
        });
        numeroEtiquette(QStringLiteral("1090"));
        editer([&](frmFDS& e) { EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1090")); });
        numeroEtiquette(QStringLiteral("1170"));
        for (const char* ouverture : {"the label's number back", "opened again"}) {
            SCOPED_TRACE(ouverture);
            editer([&](frmFDS& e) {
                ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
                verifierJumelle(e, c.choisie, c.tapee);
            });
        }
        // Each twin shows its own values.
        editer([&](frmFDS& e) {
            for (const int i : {1 - c.choisie, c.choisie}) {
                cliquer(e, i);
                EXPECT_EQ(e.txtADR[6]->Text(), kJumelles[i]);
                EXPECT_EQ(e.txtADR[9]->Text(), c.tapee == i ? QStringLiteral("P001 Z") : QStringLiteral("P001"));
            }
        });
    }
}

// Within one opening, the road box's number taken away and brought back by keys typed into
// the box: the entry last chosen for that number (by its name and which entry of that name) is
// chosen again with its own values and what was typed over it; the other twin's typed values
// stay aside and the line says so. Before, the list went to the twin holding typed values (or
// to the first), and showed that twin's values under the number without a word.
TEST_F(EntreesJumelles, TheTwinLastChosenComesBackWithTheNumberWithinAnOpening) {
    // Ways of taking the number away and back, each as keys in the focused box.
    struct Aller {
        const char* quoi;
        std::function<void(ZoneTexte*)> taper;
    };
    const Aller allers[] = {
        {"last digit erased and typed again",
         [](ZoneTexte* b) {
             QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClicks(b, QStringLiteral("0"));
         }},
        {"another number typed, then this one",
         [](ZoneTexte* b) {
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(b, QStringLiteral("1230"));
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(b, QStringLiteral("1170"));
         }},
        {"a blank typed at the end, then erased",
         [](ZoneTexte* b) {
             QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_Space);
             QTest::keyClick(b, Qt::Key_Backspace);
         }},
    };
    struct Cas {
        int tapee;    // the twin typed over first (-1: none)
        int choisie;  // the twin clicked last
    };
    for (const Cas c : {Cas{0, 1}, Cas{1, 0}, Cas{-1, 1}, Cas{1, 1}}) {
        for (const Aller& a : allers) {
            SCOPED_TRACE(std::string(a.quoi) + ", typed over " + std::to_string(c.tapee) + ", chosen " + std::to_string(c.choisie));
            ecrire(route(), entree(QStringLiteral("1090-II-"), {{1, QStringLiteral("ACETONE")}}) + entree(QStringLiteral("1170-II-")) +
                                entree(QStringLiteral("1170-II-"), {{6, kJumelles[1]}}) +
                                entree(QStringLiteral("1230-II-"), {{1, QStringLiteral("METHANOL")}}));
            QFile::remove(cheminEtiquette());
            QFile::remove(Chemin_Document_Etiquette());
            editer([&](frmFDS& e) {
                // (The opening's own save of the label is no part of this: its words are not.)
                Scripts().messages.clear();
                taperNumero(e, QStringLiteral("1170"));
                ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
                if (c.tapee >= 0) {
                    cliquer(e, c.tapee);
                    taperChamp(e, 9, QStringLiteral("P001 Z"));
                }
                cliquer(e, c.choisie);
                montrer(e, e.txtONU[0]);
                a.taper(e.txtONU[0]);
                ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
                verifierJumelle(e, c.choisie, c.tapee);
                EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
            });
        }
    }
}

// An entry chosen, the road box emptied, a value typed in a field while it is empty, the
// number typed again: the value comes to the entry chosen again (the number held no typed
// values), shown over its own values, and nothing is said. Before, it went to the first entry
// of the name while the second was shown, and the line said it was not used.
TEST_F(EntreesJumelles, ValuesTypedWithTheBoxEmptyComeToTheTwinChosenAgain) {
    for (const int choisie : {0, 1}) {
        SCOPED_TRACE(choisie);
        ecrire(route(), entree(QStringLiteral("1170-II-")) + entree(QStringLiteral("1170-II-"), {{6, kJumelles[1]}}));
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        editer([&](frmFDS& e) {
            Scripts().messages.clear();
            taperNumero(e, QStringLiteral("1170"));
            cliquer(e, choisie);
            montrer(e, e.txtONU[0]);
            QTest::keyClick(e.txtONU[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e.txtONU[0], Qt::Key_Delete);
            ASSERT_EQ(e.lstONU[0]->ListCount(), 0);
            taperChamp(e, 9, QStringLiteral("Z9"));
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            EXPECT_EQ(e.lstONU[0]->ListIndex(), choisie);
            EXPECT_EQ(e.txtADR[6]->Text(), kJumelles[choisie]);
            EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("Z9"));
            EXPECT_TRUE(e.lblONU[0]->text().isEmpty()) << e.lblONU[0]->text().toStdString();
            EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
        });
    }
}

// The second twin chosen, the number taken away, and another program removes one of the two
// entries of that name before the number comes back: which entry of the name was chosen can no
// longer be known, so none is chosen, nothing of either is shown, and the line beside the box
// says so. Removing the entry of another name leaves the twin chosen again.
TEST_F(EntreesJumelles, TheTwinLastChosenThatCannotBeFoundAgainIsNotReplacedSilently) {
    const QByteArray premiere = entree(QStringLiteral("1170-II-"));
    const QByteArray seconde = entree(QStringLiteral("1170-II-"), {{6, QStringLiteral("330 640C")}});
    const QByteArray autre = entree(QStringLiteral("1170-III-"), {{6, QStringLiteral("601")}});
    struct Cas {
        const char* quoi;
        QByteArray apres;  // the table when the number comes back
        int choisie;       // the place chosen then (-1: none)
    };
    const Cas cas[] = {
        {"the first twin removed", seconde + autre, -1},
        {"the second twin removed", premiere + autre, -1},
        {"the entry of another name removed", premiere + seconde, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ecrire(route(), premiere + seconde + autre);
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        editer([&](frmFDS& e) {
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 3);
            cliquer(e, 1);
            taperChamp(e, 9, QStringLiteral("P002 Y"));
            taperNumero(e, QStringLiteral("1230"));
            ecrire(route(), c.apres);
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            EXPECT_EQ(e.lstONU[0]->ListIndex(), c.choisie);
            const QString ligne = e.lblONU[0]->text();
            if (c.choisie < 0) {
                EXPECT_EQ(e.txtADR[6]->Text(), QString());
                EXPECT_EQ(e.txtADR[9]->Text(), QString());
                EXPECT_TRUE(ligne.contains(QStringLiteral("L'entrée 1170-II- (2e de ce nom) choisie pour ce numéro")))
                    << ligne.toStdString();
            } else {
                EXPECT_EQ(e.txtADR[6]->Text(), QStringLiteral("330 640C"));
                EXPECT_EQ(e.txtADR[9]->Text(), QStringLiteral("P002 Y"));
                EXPECT_TRUE(ligne.isEmpty()) << ligne.toStdString();
            }
        });
    }
}

// Values of the chosen entry that the table does not give sure are shown and published empty;
// "Lancer la création PDF" first asks, naming them (No by default): No publishes nothing and
// shows the first such field, Oui publishes what it did before (the value left out). A sound
// entry, or a value typed over the one not sure, asks nothing. Before, the sheet went out with
// the empty lines and no word.
TEST_F(EntreesJumelles, PublishingAsksBeforePrintingAValueNotReadSure) {
    struct Cas {
        const char* quoi;
        QByteArray table;
        int champ;        // the field left empty (0: none)
        QString libelle;  // its name in the question
        QString absente;  // its value in the file, never published
        bool tapee = false;
    };
    const QByteArray sans6 = QByteArray(entree(QStringLiteral("1170-II-"))).replace("Col6=144 601\r\n", "");
    QByteArray coupee = entree(QStringLiteral("1170-II-"));
    coupee.chop(2);
    QByteArray jointe = entree(QStringLiteral("1170-II-"));
    jointe.chop(2);
    jointe += entree(QStringLiteral("1230-II-"), {{1, QStringLiteral("METHANOL")}});
    const Cas cas[] = {
        {"an entry short of a key", sans6, 6, QStringLiteral("Dispositions spéciales (6)"), QString()},
        {"a value cut at the table's end", coupee, 13, QStringLiteral("Dispositions spéciales (11)"), QStringLiteral("TPX7")},
        {"a byte without a character", entree(QStringLiteral("1170-II-"), {{7, QStringLiteral("5 \u0081L")}}), 7,
         QStringLiteral("Quantités limitées (7a)"), QStringLiteral("5 L")},
        {"a joined header", jointe, 13, QStringLiteral("Dispositions spéciales (11)"), QStringLiteral("TPX7")},
        {"a value not sure typed over", sans6, 0, QString(), QString(), true},
        {"a sound entry", entree(QStringLiteral("1170-II-")), 0, QString(), QString()},
    };
    for (const Cas& c : cas) {
        for (const bool oui : {false, true}) {
            SCOPED_TRACE(std::string(c.quoi) + (oui ? " Oui" : " Non"));
            if (c.champ == 0 && !oui) continue;
            ecrire(route(), c.table);
            QFile::remove(pdf());
            Scripts().messages.clear();
            editer([&](frmFDS& e) {
                taperNumero(e, QStringLiteral("1170"));
                ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
                if (c.tapee) taperChamp(e, 6, QStringLiteral("144"));
                if (c.champ) EXPECT_EQ(e.txtADR[size_t(c.champ)]->Text(), QString());
                for (ZoneTexte* b : {e.txtONU[1], e.txtONU[2]}) {
                    montrer(e, b);
                    QTest::keyClicks(b, QStringLiteral("1170"));
                }
                Scripts().messages.clear();
                Scripts().reponses = {oui ? vbYes : vbNo};
                publier(e);
                std::vector<MessageEnregistre> questions;
                for (const auto& m : Scripts().messages)
                    if (m.texte.contains(QStringLiteral("n'ont pas pu être lues sûrement"))) questions.push_back(m);
                ASSERT_EQ(questions.size(), c.champ ? 1u : 0u) << Scripts().messages.size();
                if (c.champ) {
                    EXPECT_TRUE(questions[0].texte.contains(QStringLiteral("ADR, entrée 1170-II- : « ") + c.libelle + QStringLiteral(" »")))
                        << questions[0].texte.toStdString();
                    EXPECT_EQ(questions[0].boutons(), vbYesNo);
                    EXPECT_EQ(questions[0].style & 0x300, 0x100);  // No by default
                }
                if (c.champ && !oui) {
                    EXPECT_EQ(e.sstFDS->currentIndex(), 18);
                    EXPECT_TRUE(e.txtADR[size_t(c.champ)]->hasFocus());
                }
                Scripts().reponses.clear();
            });
            EXPECT_EQ(QFile::exists(pdf()), oui);
            if (!oui) continue;
            const QString texte = Texte_Pdf(pdf());
            EXPECT_TRUE(texte.contains(QStringLiteral("LGBF"))) << texte.toStdString();
            if (!c.absente.isEmpty()) EXPECT_FALSE(texte.contains(c.absente)) << texte.toStdString();
        }
    }
}

// A sheet stored by the version before the twins were told apart: the entry chosen by its
// name ("Sec14_Entree0") and its place in the list ("Sec14_GE"), no "Sec14_Rang0". The twin
// at that place comes back with what was typed over it, the box showing the number stored or
// following the label away and back (the entry left for the number); the next closing stores
// which twin it is, the first included. Before, the missing rank was read as the first twin
// and chose it over the stored place, without a word.
TEST_F(EntreesJumelles, ASheetStoredWithoutTheRankOpensOnTheTwinAtItsStoredPlace) {
    const auto numeroEtiquette = [this](const QString& numero) { Taper_Numero_Etiquette(f, numero); };
    struct Cas {
        int choisie;
        bool saisie;
        bool allerRetour;  // the label's number taken away and back, one opening each
    };
    for (const Cas c : {Cas{1, true, false}, Cas{1, false, false}, Cas{0, true, false}, Cas{1, true, true}, Cas{1, false, true}}) {
        SCOPED_TRACE(std::to_string(c.choisie) + (c.saisie ? " typed" : "") + (c.allerRetour ? ", the label's number away and back" : ""));
        etiquetteJumelles();
        editer([&](frmFDS& e) {
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            cliquer(e, c.choisie);
            if (c.saisie) taperChamp(e, 9, QStringLiteral("P001 Z"));
        });
        commeAvantLesRangs();
        if (c.allerRetour) {
            numeroEtiquette(QStringLiteral("1090"));
            editer([&](frmFDS& e) { EXPECT_EQ(e.txtONU[0]->Text(), QStringLiteral("1090")); });
            numeroEtiquette(QStringLiteral("1170"));
        }
        Scripts().messages.clear();
        for (const char* ouverture : {"the sheet as stored", "opened again"}) {
            SCOPED_TRACE(ouverture);
            editer([&](frmFDS& e) {
                ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
                verifierJumelle(e, c.choisie, c.saisie ? c.choisie : -1);
            });
            EXPECT_EQ(stocke(QStringLiteral("Sec14_Rang0")), QString::number(c.choisie));
        }
        EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
    }
}

// The same sheet without the rank, the table changed since: an entry before the twins taken
// out, so that the stored place no longer holds their name. None is chosen and the line says
// so, as for a sheet that stores the rank; the values typed go with the first twin, and the
// line says that this is a guess. Nothing typed: no guess to tell.
TEST_F(EntreesJumelles, ASheetWithoutTheRankWhosePlaceNoLongerHoldsTheNameTellsTheGuess) {
    for (const bool saisie : {true, false}) {
        SCOPED_TRACE(saisie ? "typed" : "nothing typed");
        const QByteArray reste = entree(QStringLiteral("1170-II-")) + entree(QStringLiteral("1170-II-"), {{6, kJumelles[1]}});
        ecrire(route(), entree(QStringLiteral("1170-I-"), {{6, QStringLiteral("601")}}) + reste);
        QFile::remove(cheminEtiquette());
        QFile::remove(Chemin_Document_Etiquette());
        editer([&](frmFDS& e) {
            taperNumero(e, QStringLiteral("1170"));
            ASSERT_EQ(e.lstONU[0]->ListCount(), 3);
            cliquer(e, 2);
            if (saisie) taperChamp(e, 9, QStringLiteral("P002 Y"));
        });
        commeAvantLesRangs();
        ecrire(route(), reste);
        Scripts().messages.clear();
        editer([&](frmFDS& e) {
            ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
            EXPECT_EQ(e.lstONU[0]->ListIndex(), -1);
            EXPECT_EQ(e.txtADR[9]->Text(), QString());
            const QString ligne = e.lblONU[0]->text();
            EXPECT_TRUE(ligne.contains(QStringLiteral("L'entrée 1170-II- choisie à l'enregistrement figure 2 fois dans la table ADR")))
                << ligne.toStdString();
            const QString devine = QStringLiteral("La fiche ne dit pas sur laquelle les valeurs saisies l'ont été : elles sont gardées avec "
                                                  "la 1re de ce nom.");
            EXPECT_EQ(ligne.contains(devine), saisie) << ligne.toStdString();
            EXPECT_EQ(ligne.contains(QStringLiteral("l'entrée 1170-II- (1re de ce nom) non utilisées")), saisie) << ligne.toStdString();
            cliquer(e, 0);
            EXPECT_EQ(e.txtADR[9]->Text(), saisie ? QStringLiteral("P002 Y") : QStringLiteral("P001"));
        });
        EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
    }
}

// A sheet stored by the version that writes the rank only for the second twin and after: the
// first twin chosen while the stored place, kept from an earlier save for another number (the
// label's 1230, whose second entry was chosen), holds the second twin. The sheet holds the
// entry left for 1230, which only that version writes: it opens on the first twin, as it did.
TEST_F(EntreesJumelles, ASheetThatStoresRanksKeepsReadingAMissingRankAsTheFirstTwin) {
    const auto numeroEtiquette = [this](const QString& numero) { Taper_Numero_Etiquette(f, numero); };
    ecrire(route(), entree(QStringLiteral("1170-II-")) + entree(QStringLiteral("1170-II-"), {{6, kJumelles[1]}}) +
                        entree(QStringLiteral("1230-I-"), {{1, QStringLiteral("METHANOL")}}) +
                        entree(QStringLiteral("1230-II-"), {{1, QStringLiteral("METHANOL")}, {6, QStringLiteral("279")}}));
    QFile::remove(cheminEtiquette());
    QFile::remove(Chemin_Document_Etiquette());
    numeroEtiquette(QStringLiteral("1230"));
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.lstONU[0]->ListCount(), 2);
        cliquer(e, 1);
    });
    numeroEtiquette(QStringLiteral("1170"));
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.txtONU[0]->Text(), QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListIndex(), 0);
    });
    ASSERT_TRUE(stocke(QStringLiteral("Sec14_GE")).startsWith(QStringLiteral("1")));
    ASSERT_EQ(stocke(QStringLiteral("Sec14_Laissee0_1")), QStringLiteral("1230"));
    // That version wrote no key for the first twin.
    ASSERT_EQ(stocke(QStringLiteral("Sec14_Rang0")), QStringLiteral("0"));
    ASSERT_TRUE(IniFile::supprimerCle(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_Rang0")));
    Scripts().messages.clear();
    editer([&](frmFDS& e) { verifierJumelle(e, 0, -1); });
    EXPECT_TRUE(Scripts().messages.empty()) << Scripts().messages.front().texte.toStdString();
}
