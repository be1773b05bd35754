// Section 14 from the editor to the published sheet: the road labels are cut by one rule in both,
// the sea labels shown beside them follow one rule in both, whole codes compared (road "2.3"
// does not hide sea "3"); a blank UN box of a dangerous product not confirmed as "not
// regulated" publishes nothing.
#include "EditeurFDS.h"
#include "OutilsPdf.h"

#include "DialoguesScriptes.h"
#include "document/Etat.h"
#include "sds_document/Picto_TMD.h"
#include "sds_editor/ZoneTexte.h"
#include "transport/TableTransport.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

namespace {
void ecrire(const QString& chemin, const QString& texte) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texte.toLatin1());
}
}  // namespace

using TransportPublie = EditeurFDSTest;

TEST_F(TransportPublie, EditorAndSheetShowTheSameRoadAndSeaLabels) {
    struct Cas {
        const char* route;      // road labels (ADR column 5)
        const char* mer;        // sea subsidiary-risk labels (IMDG "Etiquettes")
        QStringList seules;     // sea labels shown beside the road ones
        int nRoute;             // road labels drawn
    };
    const Cas cas[] = {
        {"2.3", "3", {QStringLiteral("3")}, 1},
        {"3 6.1", "6.1", {}, 2},
        {"5.1", "5.1/8", {QStringLiteral("8")}, 1},
        {"6.1", "6.1 3", {QStringLiteral("3")}, 1},
        {"8+6.1", "6.1+1.4", {QStringLiteral("1.4")}, 2},
        // "+" and blanks mixed: every label of the text.
        {"3+6.1 8", "6.1 8", {}, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.route + std::string(" / ") + c.mer);
        const QString route = QString::fromLatin1(c.route), mer = QString::fromLatin1(c.mer);
        EXPECT_EQ(Etiquettes_Mer_Seules_TMD(route, mer), c.seules);
        const int nRoute = c.nRoute;

        ecrire(donnees_ + QStringLiteral("ADR.clp"), QStringLiteral("[1999-I-]\r\nCol1=ESSAI\r\nCol5=%1\r\n").arg(route));
        ecrire(donnees_ + QStringLiteral("IMDG.clp"),
               QStringLiteral("[1999-I-]\r\nDescription=ESSAI\r\nCode=1\r\nEtiquettes=%1\r\n").arg(mer));
        QFile::remove(Chemin_FDS + QStringLiteral("Fiche.pdf"));
        editer([&](frmFDS& e) {
            for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1999"));
            ASSERT_EQ(e.txtADR[5]->Text(), route);
            ASSERT_EQ(e.txtIMDG[3]->Text(), mer);
            // The road frame's five places, cut as the sheet cuts the road labels ("+" or
            // blanks), and the sea frame's two places.
            int routeMontrees = 0;
            for (int k = 0; k < 5; ++k) routeMontrees += int(e.imgTMD[size_t(k)]->HasPicture());
            EXPECT_EQ(routeMontrees, nRoute);
            EXPECT_EQ(int(e.imgTMD[5]->HasPicture()) + int(e.imgTMD[6]->HasPicture()), int(c.seules.size()));
            e.chkShell->setChecked(false);
            // Values the table leaves unsure are published empty only once the question about them is
            // answered Oui (here: an entry short of keys, a cut value, a joined header).
            Scripts().reponses = {vbYes};
            e.cmdPDF->click();
            Scripts().reponses.clear();
        });
        // The sheet's section 14 (the editor hides the labels at the head of page 1 by default).
        const QString liste = Sortie_Programme(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Chemin_FDS + QStringLiteral("Fiche.pdf")});
        const int images = int(liste.split(u'\n', Qt::SkipEmptyParts).size()) - 2;
        EXPECT_EQ(images, nRoute + int(c.seules.size()));
    }
}

TEST_F(TransportPublie, UnconfirmedBlankUnBoxPublishesNothingAndTakesTheFocus) {
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    editer([&](frmFDS& e) {
        Pictogrammes[6] = QStringLiteral("SGH2");  // a flammable liquid
        e.chkShell->setChecked(false);
        e.txtONU[0]->setText(QStringLiteral("1170"));
        e.txtONU[2]->setText(QStringLiteral("1170"));
        e.sstFDS->setCurrentIndex(0);
        Scripts().reponses = {vbNo};
        e.cmdPDF->click();
        EXPECT_EQ(e.focusWidget(), e.txtONU[1]);
        EXPECT_TRUE(e.sstFDS->currentWidget()->isAncestorOf(e.txtONU[1]));
        EXPECT_TRUE(e.cmdPDF->isEnabled());
    });
    Pictogrammes.fill(QString());
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_FALSE(Scripts().messages.empty());
    EXPECT_TRUE(Scripts().messages.back().texte.startsWith(QStringLiteral("Le N° ONU du transport maritime (IMO-IMDG) est vide")));
}

// A road table cut in the middle of its last line ("P0" left of "P001 IBC02"): the entry is
// listed with its other values, the cut one is neither shown nor published, the line beside
// the box says why, and the table's message names the cut.
TEST_F(TransportPublie, AValueCutAtTheTablesEndIsNeitherShownNorPublished) {
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    QFile::remove(pdf);
    ecrire(donnees_ + QStringLiteral("ADR.clp"),
           QStringLiteral("[1230-II-]\r\nCol1=METHANOL\r\nCol2=3\r\nCol3=FT1\r\nCol4=II\r\nCol5=3 6.1\r\nCol6=279\r\nCol7=1 L\r\n"
                          "Col8=E2\r\nCol9=P0"));
    editer([&](frmFDS& e) {
        e.chkShell->setChecked(false);
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1230"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[8]->Text(), QStringLiteral("E2"));
        EXPECT_EQ(e.txtADR[9]->Text(), QString());
        EXPECT_TRUE(e.lblONU[0]->text().contains(QStringLiteral("« Instructions d'emballage (8) » est peut-être coupée")))
            << e.lblONU[0]->text().toStdString();
        // Values the table leaves unsure are published empty only once the question about them is
        // answered Oui (here: an entry short of keys, a cut value, a joined header).
        Scripts().reponses = {vbYes};
        e.cmdPDF->click();
        Scripts().reponses.clear();
    });
    bool dit = false;
    for (const auto& m : Scripts().messages)
        dit = dit || (m.texte.contains(QStringLiteral("ADR.clp semble coupé")) &&
                      m.texte.contains(QStringLiteral("« Instructions d'emballage (8) » est peut-être coupée")));
    EXPECT_TRUE(dit);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texte = Texte_Pdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("E2"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("P0"))) << texte.toStdString();
}

// A road table whose entry 1230's last line lost its line end before the header of 1170: its
// value "TP2[1170-II-TP1]" is neither shown nor published, the line beside the box says why,
// and 1170's values are none of 1230's.
TEST_F(TransportPublie, AValueHoldingTheNextEntrysHeaderIsNeitherShownNorPublished) {
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    QFile::remove(pdf);
    ecrire(donnees_ + QStringLiteral("ADR.clp"),
           QStringLiteral("[1230-II-TP2]\r\nCol1=METHANOL\r\nCol2=3\r\nCol3=FT1\r\nCol4=II\r\nCol5=3 6.1\r\nCol7=1 L\r\n"
                          "Col8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=L4BH\r\nCol13=TP2[1170-II-TP1]\r\n"
                          "Col1=ETHANOL\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=144 601\r\nCol7=5 L\r\nCol8=E2\r\n"
                          "Col9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=LGBF\r\nCol13=TP1\r\n"));
    editer([&](frmFDS& e) {
        e.chkShell->setChecked(false);
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1230"));
        ASSERT_EQ(e.lstONU[0]->ListCount(), 1);
        EXPECT_EQ(e.txtADR[12]->Text(), QStringLiteral("L4BH"));
        EXPECT_EQ(e.txtADR[13]->Text(), QString());
        EXPECT_EQ(e.txtADR[6]->Text(), QString());
        EXPECT_TRUE(e.lblONU[0]->text().contains(QStringLiteral("« Dispositions spéciales (11) » se termine par l'en-tête [1170-II-TP1]")))
            << e.lblONU[0]->text().toStdString();
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1170"));
        EXPECT_EQ(e.lstONU[0]->ListCount(), 0);
        for (ZoneTexte* t : e.txtONU) t->setText(QStringLiteral("1230"));
        // Values the table leaves unsure are published empty only once the question about them is
        // answered Oui (here: an entry short of keys, a cut value, a joined header).
        Scripts().reponses = {vbYes};
        e.cmdPDF->click();
        Scripts().reponses.clear();
    });
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texte = Texte_Pdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("L4BH"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("1170"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("144 601"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("TP2"))) << texte.toStdString();
}

// A table, in each mode, whose entry 1230 holds its designation last, on the line that lost
// its line end before the header of 1170 ("…=a1z[1170-II-N2]"): 1230 is listed by its name
// alone, with every sound value shown and published, its designation neither shown nor
// published, and the line beside the box says which value is withheld and why. 1170, left
// out of the reading, is not listed: the line beside the box says that the table holds an
// entry of that number whose header was joined to the line before it; nothing of it is shown
// or published.
TEST_F(TransportPublie, AnEntryWhoseDesignationHoldsTheNextHeaderIsListedWithItsSoundValues) {
    const struct {
        ModeTransport mode;
        QString fichier;
        QString liste;        // the list's line of 1230
        QString designation;  // the label of the designation field
    } cas[] = {
        {ModeTransport::Route, QStringLiteral("ADR.clp"), QStringLiteral("1230-II-N1"), QStringLiteral("Désignation exacte d'expédition (2)")},
        {ModeTransport::Mer, QStringLiteral("IMDG.clp"), QStringLiteral("1230-II-N1"), QStringLiteral("Désignation officielle de transport (2)")},
        {ModeTransport::Air, QStringLiteral("IATA.clp"), QStringLiteral("1230-II"), QStringLiteral("Désignation exacte d'expédition (B)")},
    };
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        const int k = int(c.mode);
        const auto& cles = Description_Table(c.mode).cles;
        const auto valeur = [](char entree, int colonne) {
            return colonne == 4 ? QStringLiteral("II") : QStringLiteral("%1%2z").arg(QChar::fromLatin1(entree)).arg(colonne);
        };
        QString t = QStringLiteral("[1230-II-N1]\r\n");
        for (int col = 2; col <= 13; ++col) t += cles[size_t(col - 1)] + u'=' + valeur('a', col) + QStringLiteral("\r\n");
        t += cles[0] + u'=' + valeur('a', 1) + QStringLiteral("[1170-II-N2]\r\n");
        for (int col = 1; col <= 13; ++col) t += cles[size_t(col - 1)] + u'=' + valeur('b', col) + QStringLiteral("\r\n");
        for (const QString& f : {QStringLiteral("ADR.clp"), QStringLiteral("IMDG.clp"), QStringLiteral("IATA.clp")})
            QFile::remove(donnees_ + f);
        ecrire(donnees_ + c.fichier, t);
        for (const QString numero : {QStringLiteral("1230"), QStringLiteral("1170")}) {
            SCOPED_TRACE(numero.toStdString());
            QFile::remove(pdf);
            editer([&](frmFDS& e) {
                e.chkShell->setChecked(false);
                for (ZoneTexte* b : e.txtONU) b->setText(numero);
                const QString avis = e.lblONU[size_t(k)]->text();
                if (numero == QStringLiteral("1230")) {
                    ASSERT_EQ(e.lstONU[size_t(k)]->ListCount(), 1);
                    EXPECT_EQ(e.lstONU[size_t(k)]->List(0), c.liste);
                    for (int n = 1; n <= 13; ++n)
                        if (ZoneTexte* champ = e.Champ_Transport(k, n))
                            EXPECT_EQ(champ->Text(), n == 1 ? QString() : valeur('a', n)) << n;
                    EXPECT_TRUE(avis.contains(QStringLiteral("1230-II-N1 : la valeur « ") + c.designation +
                                              QStringLiteral(" » se termine par l'en-tête [1170-II-N2]")))
                        << avis.toStdString();
                    EXPECT_FALSE(avis.contains(QStringLiteral("Aucune entrée"))) << avis.toStdString();
                } else {
                    EXPECT_EQ(e.lstONU[size_t(k)]->ListCount(), 0);
                    for (int n = 1; n <= 13; ++n)
                        if (ZoneTexte* champ = e.Champ_Transport(k, n)) EXPECT_EQ(champ->Text(), QString()) << n;
                    EXPECT_TRUE(avis.contains(QStringLiteral("La table %1 contient une entrée de ce numéro, [1170-II-N2], dont "
                                                             "l'en-tête est joint à la ligne d'avant (une fin de ligne perdue "
                                                             "dans le fichier %2) : elle n'est pas listée.")
                                                  .arg(Description_Table(c.mode).prefixe, c.fichier)))
                        << avis.toStdString();
                    EXPECT_FALSE(avis.contains(QStringLiteral("Aucune entrée"))) << avis.toStdString();
                }
                // Values the table leaves unsure are published empty only once the question about them is
                // answered Oui (here: an entry short of keys, a cut value, a joined header).
                Scripts().reponses = {vbYes};
                e.cmdPDF->click();
                Scripts().reponses.clear();
            });
            ASSERT_TRUE(QFile::exists(pdf));
            const QString texte = Texte_Pdf(pdf);
            for (int col = 1; col <= 13; ++col) {
                if (col == 4) continue;
                EXPECT_FALSE(texte.contains(valeur('b', col))) << col << texte.toStdString();
            }
            EXPECT_FALSE(texte.contains(valeur('a', 1))) << texte.toStdString();
            // The class is published in every mode.
            EXPECT_EQ(texte.contains(valeur('a', 2)), numero == QStringLiteral("1230")) << texte.toStdString();
        }
    }
}
