// The code lists of sections 13 to 15: waste and customs codes listed by chapter and chosen,
// the occupational-disease tables and classified-installation rubrics, the rubrics ticked by
// CAS number, on the shipped files and on files of other layouts or damaged.
#include "EditeurFDS.h"
#include "OutilsPdf.h"

#include "DialoguesScriptes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "sds_editor/Listes_Codes_FDS.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTest>

namespace {

QByteArray cp1252(const QString& texte) { return encodeCp1252(texte); }
}  // namespace

class ListesCodesTest : public EditeurFDSTest {
protected:
    void fichier(const QString& nom, const QString& texte) {
        QFile::remove(donnees_ + nom);
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/") + nom, cp1252(texte));
        IniFile::viderCache();
    }
    // The first waste code of chapters 01 and 15 of the shipped list, as the list shows them.
    QStringList premiersDechets() const {
        const QString ced = donnees_ + QStringLiteral("CED.clp");
        QStringList waste;
        for (const QString& s : IniFile::sections(ced))
            if (s.size() == 8 && (s.startsWith(QStringLiteral("01")) || s.startsWith(QStringLiteral("15"))) &&
                (waste.isEmpty() || waste.last().left(2) != s.left(2)))
                waste << s + QStringLiteral(" : ") + IniFile::lire(ced, s, QStringLiteral("CED"));
        return waste;
    }
    // An ICPE file whose first list holds 12 other rubrics, then `premiers` at positions
    // 12..22 and `seconds` at positions 23..32.
    void icpe(const QString& premiers, const QString& seconds) {
        QString t;
        for (int k = 0; k < 12; ++k) t += QStringLiteral("[11%1]\r\nRubrique=Toxique %1#A\r\n").arg(10 + k);
        for (int k = 0; k < 11; ++k) t += QStringLiteral("[%1-%2]\r\nRubrique=Substance%2\r\nQuantite0=seuil %2#AS 1\r\n").arg(premiers).arg(k + 1);
        for (int k = 0; k < 10; ++k) t += QStringLiteral("[%1-%2]\r\nRubrique=Substance%2\r\n").arg(seconds).arg(k + 1);
        t += QStringLiteral("[2101]\r\nRubrique=Bovins#D\r\n[47]\r\nRubrique=Aluminium\r\n");
        fichier(QStringLiteral("ICPE.clp"), t);
    }
};

TEST_F(ListesCodesTest, AWasteChapterListsItsEightCharacterCodesInFileOrder) {
    editer([this](frmFDS& e) {
        EXPECT_EQ(e.cboCED->count(), 20);
        EXPECT_EQ(e.cboCED->itemText(0).left(5), QStringLiteral("01 : "));
        // Upper-case chapter titles are shown with one capital.
        EXPECT_EQ(e.cboCED->itemText(0).mid(5, 9), QStringLiteral("Déchets p"));
        e.cboCED->setCurrentIndex(14);
        const QStringList l = items(e.lstCED);
        ASSERT_FALSE(l.isEmpty());
        QStringList attendus;
        const QString ced = donnees_ + QStringLiteral("CED.clp");
        for (const QString& s : IniFile::sections(ced))
            if (s.size() == 8 && s.startsWith(QStringLiteral("15"))) attendus.append(s + QStringLiteral(" : ") + IniFile::lire(ced, s, QStringLiteral("CED")));
        EXPECT_EQ(l, attendus);
        EXPECT_TRUE(l.first().startsWith(QStringLiteral("15 01 01 : ")));
    });
}

TEST_F(ListesCodesTest, ChosenCodesKeepTheirOrderAcrossChapters) {
    editer([](frmFDS& e) {
        e.cboCED->setCurrentIndex(0);
        const QString a = e.lstCED->List(3), b = e.lstCED->List(1);
        e.lstCED->setSelected(3, true);
        e.lstCED->setSelected(1, true);
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{a, b}));
        e.cboCED->setCurrentIndex(1);
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{a, b}));
        for (int k = 0; k < e.lstCED->ListCount(); ++k) EXPECT_FALSE(e.lstCED->Selected(k));
        e.cboCED->setCurrentIndex(0);
        EXPECT_TRUE(e.lstCED->Selected(1));
        EXPECT_TRUE(e.lstCED->Selected(3));
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{a, b}));
        // Unticking removes the chosen code even when its letter case differs there.
        e.lstCEDsel->setList(0, a.toUpper());
        e.lstCED->setSelected(3, false);
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{b}));
    });
}

TEST_F(ListesCodesTest, ACustomsCodeWithTwoDesignationsGivesTwoItems) {
    fichier(QStringLiteral("CTD.clp"), QStringLiteral("[01]\r\nDesign1=ANIMAUX VIVANTS\r\n[02]\r\nDesign1=VIANDES\r\n"
                                                       "[0201 10 00]\r\nDesign1=Carcasses") + Chr(160) + QStringLiteral("12,8") + Chr(160) +
                                           QStringLiteral("kg\r\nDesign2=Demi-carcasses\r\n[0201 10 00 99]\r\nDesign1=trop long\r\n"));
    editer([](frmFDS& e) {
        // Fewer than 29 chapters: the last one is shown.
        EXPECT_EQ(e.cboCTD->currentText(), QStringLiteral("02 : Viandes"));
        EXPECT_EQ(items(e.lstCTD), (QStringList{QStringLiteral("02           : VIANDES"), QStringLiteral("0201 10 00   : Carcasses"),
                                                QStringLiteral("0201 10 00   : Demi-carcasses")}));
        e.lstCTD->setSelected(1, true);
        e.lstCTD->setSelected(2, true);
        EXPECT_EQ(e.lstCTDSel->ListCount(), 2);
        EXPECT_EQ(e.lstCTD->ListIndex(), -1);
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec14_CTD")), QStringLiteral("0201 10 00") + Chr(160) + QStringLiteral("0201 10 00"));
}

// The second designation of a code chosen: stored with the code, shown again at the next
// opening (ticked in the code list, the first not), and published with its own duty rate; a
// code stored alone, as older sheets hold it, means the first.
TEST_F(ListesCodesTest, TheChosenDesignationOfACustomsCodeIsKeptAndPublished) {
    fichier(QStringLiteral("CTD.clp"), QStringLiteral("[01]\r\nDesign1=ANIMAUX VIVANTS\r\n[02]\r\nDesign1=VIANDES\r\n"
                                                       "[0201 10 00]\r\nDesign1=Carcasses") + Chr(160) + QStringLiteral("12,8") + Chr(160) +
                                           QStringLiteral("kg\r\nDesign2=Demi-carcasses") + Chr(160) + QStringLiteral("15,4") + Chr(160) +
                                           QStringLiteral("-\r\n"));
    const QString premiere = QStringLiteral("0201 10 00   : Carcasses"), seconde = QStringLiteral("0201 10 00   : Demi-carcasses");
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    auto publier = [&](frmFDS& e) {
        e.chkShell->setChecked(false);
        Scripts().reponses = {vbYes};  // the blank UN boxes: not regulated
        e.cmdPDF->click();
        Scripts().reponses.clear();
        return Texte_Pdf(pdf).simplified();
    };
    QString avant, apres;
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.lstCTD->List(2), seconde);
        e.lstCTD->setSelected(2, true);
        ASSERT_EQ(items(e.lstCTDSel), QStringList{seconde});
        avant = publier(e);
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec14_CTD")), QStringLiteral("0201 10 00"));
    EXPECT_EQ(stocke(QStringLiteral("Sec14_CTD_Design")), QStringLiteral("2"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(items(e.lstCTDSel), QStringList{seconde});
        EXPECT_FALSE(e.lstCTD->Selected(1));
        EXPECT_TRUE(e.lstCTD->Selected(2));
        apres = publier(e);
    });
    for (const QString& t : {avant, apres}) {
        EXPECT_TRUE(t.contains(QStringLiteral("Désignation des marchandises : Demi-carcasses"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Taux du droit conventionnel : 15,4 (en %)"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Carcasses"))) << t.toStdString();
    }
    // An older sheet: the code alone.
    ASSERT_TRUE(SupprimerCleINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_CTD_Design")));
    editer([&](frmFDS& e) {
        EXPECT_EQ(items(e.lstCTDSel), QStringList{premiere});
        EXPECT_TRUE(e.lstCTD->Selected(1));
    });
    EXPECT_FALSE(IniFile::existe(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec14_CTD_Design")));
}

TEST_F(ListesCodesTest, TheShippedCustomsListIsTheWholeNomenclatureAndOpensOnChapter29) {
    editer([](frmFDS& e) {
        // The 98 chapters of the Combined Nomenclature 2023, chapter 77 (reserved) included.
        EXPECT_EQ(e.cboCTD->count(), 98);
        EXPECT_TRUE(e.cboCTD->itemText(76).startsWith(QStringLiteral("77 : (réservé")));
        EXPECT_EQ(e.cboCTD->itemText(97), QStringLiteral("98 : Ensembles industriels"));
        EXPECT_TRUE(e.cboCTD->currentText().startsWith(QStringLiteral("29 : Produits chimiques organiques")));
        // Chapter 29 lists its chapter line and its 514 eight-digit codes, in code order.
        const QStringList l = items(e.lstCTD);
        ASSERT_EQ(l.size(), 515);
        EXPECT_TRUE(l[0].startsWith(QStringLiteral("29           : ")));
        EXPECT_TRUE(l.contains(QStringLiteral("2914 11 00   : Acétone")));
        for (int k = 2; k < l.size(); ++k) EXPECT_LT(l[k - 1].left(10), l[k].left(10)) << k;
        // A chapter of its own: every item begins with its number.
        e.cboCTD->setCurrentIndex(27);
        EXPECT_EQ(e.lstCTD->ListCount(), 265);
        EXPECT_TRUE(items(e.lstCTD).contains(QStringLiteral("2804 29 10   : Hélium")));
        // The empty chapter lists its own line only.
        e.cboCTD->setCurrentIndex(76);
        EXPECT_EQ(e.lstCTD->ListCount(), 1);
    });
}

TEST_F(ListesCodesTest, RubricsAreTickedByCasNumberOnlyWhereTheTableMeansThem) {
    // The shipped file has no 1150/1151 rubrics any more: nothing to tick, nothing wrong.
    editer([](frmFDS& e) {
        EXPECT_EQ(e.lstICPE[0]->ListCount(), 0);
        EXPECT_GT(e.lstICPE[8]->ListCount(), 200);
        EXPECT_EQ(e.lstICPE[9]->ListCount(), 4);
        EXPECT_TRUE(e.lstICPE[2]->List(0).startsWith(QStringLiteral("1312 : ")));
        Cocher_ICPE_CAS(QStringLiteral("101-14-4"));
    });
    // The layout the table was made for.
    icpe(QStringLiteral("1150"), QStringLiteral("1151"));
    editer([](frmFDS& e) {
        ListeCoches* l = e.lstICPE[0];
        ASSERT_EQ(l->ListCount(), 33);
        EXPECT_EQ(l->List(12), QStringLiteral("1150-1 : Substance1 seuil 1"));
        Cocher_ICPE_CAS(QStringLiteral("101-14-4"));
        Cocher_ICPE_CAS(QStringLiteral("301-04-2"));
        Cocher_ICPE_CAS(QStringLiteral("64-17-5"));  // not in the table
        std::vector<int> coches;
        for (int k = 0; k < l->ListCount(); ++k)
            if (l->Selected(k)) coches.push_back(k);
        EXPECT_EQ(coches, (std::vector<int>{13, 20, 24, 31}));
        for (ListeCoches* l2 : e.lstICPE) l2->clearSelection();
        for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    });
    // Another file: the same positions hold other rubrics, nothing is ticked.
    icpe(QStringLiteral("1160"), QStringLiteral("1161"));
    editer([](frmFDS& e) {
        Cocher_ICPE_CAS(QStringLiteral("101-14-4"));
        for (int k = 0; k < e.lstICPE[0]->ListCount(); ++k) EXPECT_FALSE(e.lstICPE[0]->Selected(k)) << k;
    });
}

TEST_F(ListesCodesTest, MissingOrDamagedListsOpenEmptyWithoutAMessage) {
    QFile::remove(donnees_ + QStringLiteral("CED.clp"));
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/TMP.clp"), QByteArray("\x00\x01[\xff\r\n===\r\n[", 11));
    fichier(QStringLiteral("CTD.clp"), QStringLiteral("[01\r\nDesign1\r\n]]]\r\n"));
    IniFile::viderCache();
    editer([](frmFDS& e) {
        EXPECT_EQ(e.cboCED->count(), 0);
        EXPECT_EQ(e.lstCED->ListCount(), 0);
        EXPECT_EQ(e.cboCTD->count(), 0);
        e.cboCTD->setCurrentIndex(-1);
        EXPECT_EQ(e.lstCTD->ListCount(), 0);
    });
    EXPECT_TRUE(Scripts().messages.empty());
}

TEST_F(ListesCodesTest, TheLoadShowsTheChapterOfTheLastStoredCodeElseTheDefaultOne) {
    // Nothing stored: the sixth waste chapter, the twenty-ninth customs chapter.
    editer([](frmFDS& e) {
        EXPECT_EQ(e.cboCED->currentIndex(), 5);
        EXPECT_TRUE(e.cboCED->currentText().startsWith(QStringLiteral("06 : ")));
        EXPECT_TRUE(e.lstCED->List(0).startsWith(QStringLiteral("06 ")));
        EXPECT_EQ(e.cboCTD->currentIndex(), 28);
    });
    // Codes of two chapters each: the combos stand on the chapter of the last, its codes ticked.
    const QStringList waste = premiersDechets();
    ASSERT_EQ(waste.size(), 2);
    const QString document = Chemin_Document_Etiquette();
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("FDS"), QStringLiteral("Sec13_CED"), waste.join(Chr(160))));
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("FDS"), QStringLiteral("Sec14_CTD"),
                          QStringLiteral("2914 11 00") + Chr(160) + QStringLiteral("3824 99 92")));
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.cboCED->currentText().startsWith(QStringLiteral("15 : ")));
        EXPECT_EQ(items(e.lstCEDsel), waste);
        EXPECT_TRUE(e.lstCED->Selected(items(e.lstCED).indexOf(waste[1])));
        EXPECT_TRUE(e.cboCTD->currentText().startsWith(QStringLiteral("38 : ")));
        ASSERT_EQ(e.lstCTDSel->ListCount(), 2);
        bool coche = false;
        for (int k = 0; k < e.lstCTD->ListCount(); ++k)
            if (e.lstCTD->List(k).startsWith(QStringLiteral("3824 99 92"))) coche = e.lstCTD->Selected(k);
        EXPECT_TRUE(coche);
    });
}

TEST_F(ListesCodesTest, StoredRubricsTickTheirOwnCodeExactlyAndTheNamedSubstancesByCas) {
    {
        QString t;
        for (int k = 0; k < 12; ++k) t += QStringLiteral("[11%1]\r\nRubrique=Toxique %1#A\r\n").arg(10 + k);
        for (int k = 0; k < 11; ++k) t += QStringLiteral("[1150-%1]\r\nRubrique=Substance%1\r\nQuantite0=seuil %1#AS 1\r\n").arg(k + 1);
        for (int k = 0; k < 10; ++k) t += QStringLiteral("[1151-%1]\r\nRubrique=Substance%1\r\n").arg(k + 1);
        t += QStringLiteral("[2910-A]\r\nRubrique=Combustion A\r\n[2910-a]\r\nRubrique=Combustion a\r\n[0047]\r\nRubrique=Ancienne\r\n");
        fichier(QStringLiteral("ICPE.clp"), t);
    }
    // The product is listed in the substance table with a CAS number of the named toxic
    // substances (positions 13 and 24).
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), "[Acide ac\xE9tique]\r\nCAS=101-14-4\r\n");
    IniFile::viderCache();
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("ICPE"),
                          QStringLiteral("1150-1 2910-a 0047")));
    editer([](frmFDS& e) {
        auto coches = [](const ListeCoches* l) {
            QStringList t;
            for (int k = 0; k < l->ListCount(); ++k)
                if (l->Selected(k)) t << l->List(k).section(QStringLiteral(" :"), 0, 0);
            return t;
        };
        // "1150-1" ticks that rubric only (not "1150-10" or "1150-11"), and the CAS number the
        // two rubrics of its substance.
        EXPECT_EQ(coches(e.lstICPE[0]), (QStringList{QStringLiteral("1150-1"), QStringLiteral("1150-2"), QStringLiteral("1151-2")}));
        // Rubric codes compare exactly, letter case included.
        EXPECT_EQ(coches(e.lstICPE[8]), QStringList{QStringLiteral("2910-a")});
        // A leading zero does not make an old rubric a four-digit one.
        EXPECT_EQ(coches(e.lstICPE[9]), QStringList{QStringLiteral("0047")});
    });
    EXPECT_TRUE(Scripts().messages.empty());
}

// Section 15 takes the product's occupational-disease tables and rubrics from the substance
// table when the label holds none. A value damaged or possibly cut there (a copy of the table
// that stopped half-way, bytes that are no text), or a record whose header is damaged, ticks
// nothing: the load says which values of which record it did not use, once.
TEST_F(ListesCodesTest, ADamagedOrCutProductRecordTicksNothingFromItsDoubtfulValuesAndSaysWhy) {
    // The named toxic substances at the places their CAS numbers tick (13 and 24).
    icpe(QStringLiteral("1150"), QStringLiteral("1151"));
    struct Cas {
        const char* nom;
        QByteArray table;       // DataSubs.sbs (Windows-1252)
        QStringList icpe;       // the rubrics ticked
        bool tmp;               // an occupational-disease table ticked
        QStringList nommes;     // what the one message names ("" when none is expected)
    };
    const QByteArray fiche = "[Acide ac\xE9tique]\r\n";
    const std::vector<Cas> cas = {
        // Sound: the rubric, the two rubrics of its CAS number, the table; no message.
        {"sound", fiche + "CAS=101-14-4\r\nTMP=4\r\nICPE=1150-1\r\n",
         {QStringLiteral("1150-1"), QStringLiteral("1150-2"), QStringLiteral("1151-2")}, true, {}},
        // The table cut inside "ICPE=1150-1 2910-a", the product's record last.
        {"cut rubrics", fiche + "CAS=101-14-4\r\nTMP=4\r\nICPE=1150-1", {}, true, {QStringLiteral("« ICPE » (peut-être coupée")}},
        {"cut at ICPE=47", fiche + "CAS=101-14-4\r\nICPE=47", {}, false, {QStringLiteral("« ICPE » (peut-être coupée")}},
        // A byte that is no text in the tables' value.
        {"damaged TMP", fiche + "TMP=4 84\x01\r\nICPE=2101\r\nCAS=101-14-4\r\n", {QStringLiteral("2101")}, false,
         {QStringLiteral("« TMP » (abîmée, laissée vide)")}},
        // The CAS number cut: the rubric itself is ticked, none by the number.
        {"cut CAS", fiche + "ICPE=1150-1\r\nCAS=101-14", {QStringLiteral("1150-1")}, false, {QStringLiteral("« CAS » (peut-être coupée")}},
        // A header damage touched: nothing of the record is used.
        {"damaged header", "[Acide ac\xE9tique]\x01\r\nCAS=101-14-4\r\nTMP=4\r\nICPE=1150-1\r\n", {}, false,
         {QStringLiteral("est abîmée dans le fichier DataSubs.sbs")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), c.table);
        // The label holds no choice of its own (the editor's save keeps what the load ticked).
        for (const QString& doc : {Chemin_Document_Etiquette(), cheminEtiquette()})
            for (const QString& cle : {QStringLiteral("TMP"), QStringLiteral("ICPE")}) (void)SupprimerCleINI(doc, QStringLiteral("FDS"), cle);
        IniFile::viderCache();
        Scripts().messages.clear();
        editer([&](frmFDS& e) {
            QStringList coches;
            for (const ListeCoches* l : e.lstICPE)
                for (int k = 0; k < l->ListCount(); ++k)
                    if (l->Selected(k)) coches << l->List(k).section(QStringLiteral(" :"), 0, 0);
            coches.sort();
            EXPECT_EQ(coches, c.icpe);
            bool tmp = false;
            for (int k = 0; k < e.lstTMP->ListCount(); ++k) tmp = tmp || e.lstTMP->Selected(k);
            EXPECT_EQ(tmp, c.tmp);
        });
        if (c.nommes.isEmpty()) {
            EXPECT_TRUE(Scripts().messages.empty());
            continue;
        }
        // Opened and closed without a choice: the save leaves the table's doubtful values as
        // they are.
        EXPECT_EQ(lireOctets(donnees_ + QStringLiteral("DataSubs.sbs")), c.table);
        EXPECT_EQ(Scripts().messages.size(), 1u);
        if (Scripts().messages.empty()) continue;
        EXPECT_TRUE(Scripts().messages[0].texte.contains(QStringLiteral("« Acide acétique »")));
        for (const QString& n : c.nommes) EXPECT_TRUE(Scripts().messages[0].texte.contains(n)) << Scripts().messages[0].texte.toStdString();
    }
    // A choice the user makes goes into the record as before, over the doubtful value, once
    // the question that names it is answered "Oui".
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), cas[1].table);
    IniFile::viderCache();
    Scripts().messages.clear();
    Scripts().reponses = {vbYes};
    editer([](frmFDS& e) {
        for (ListeCoches* l : e.lstICPE)
            for (int k = 0; k < l->ListCount(); ++k)
                if (l->List(k).startsWith(QStringLiteral("2101 :"))) l->setSelected(k, true);
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(donnees_ + QStringLiteral("DataSubs.sbs"), QStringLiteral("Acide acétique"), QStringLiteral("ICPE")), QStringLiteral("2101"));
    EXPECT_TRUE(Scripts().reponses.empty());
    ASSERT_EQ(Scripts().messages.size(), 2u);
    EXPECT_TRUE(Scripts().messages[1].texte.contains(QStringLiteral("« ICPE »")));
}

TEST_F(ListesCodesTest, StoredCodesThatMatchNoItemStayChosenAndCanBeTakenOut) {
    // Two waste codes of the shipped list (chapters 01 and 15), one whose title has changed
    // since it was stored, one gone from the list; stored with a leading, a doubled and a
    // trailing separator.
    const QStringList waste = premiersDechets();
    ASSERT_EQ(waste.size(), 2);
    ASSERT_FALSE(IniFile::sections(donnees_ + QStringLiteral("CED.clp")).contains(QStringLiteral("16 77 77")));
    const QString disparu = QStringLiteral("16 77 77 : Déchet retiré de la liste");
    const QString change = waste[0].left(8) + QStringLiteral(" : Ancien titre");
    const QString s160(QChar(160));
    const QString document = Chemin_Document_Etiquette();
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("FDS"), QStringLiteral("Sec13_CED"),
                          s160 + waste[0] + s160 + s160 + disparu + s160 + change + s160 + waste[1] + s160));
    ASSERT_TRUE(IniFile::sections(donnees_ + QStringLiteral("CTD.clp")).contains(QStringLiteral("2914 11 00")));
    ASSERT_FALSE(IniFile::sections(donnees_ + QStringLiteral("CTD.clp")).contains(QStringLiteral("2999 77 77")));
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("FDS"), QStringLiteral("Sec14_CTD"),
                          QStringLiteral("2914 11 00") + s160 + s160 + QStringLiteral(" 2999 77 77 ") + s160 +
                              QStringLiteral("3824 99 92") + s160));
    auto codes = [](const ListeCoches* l) {
        QStringList c;
        for (const QString& t : items(l)) c << t.section(u':', 0, 0).trimmed();
        return c;
    };
    // Takes out the chosen item k with the key (Delete or Backspace), as the user does.
    auto retirer = [](frmFDS& e, int page, ListeCoches* l, int k, Qt::Key touche) {
        e.sstFDS->setCurrentIndex(page);
        QApplication::setActiveWindow(&e);
        l->setFocus();
        l->setListIndex(k);
        ASSERT_EQ(QApplication::focusWidget(), l);
        QTest::keyClick(QApplication::focusWidget(), touche);
    };
    editer([&](frmFDS& e) {
        // No empty entry; the codes that match no item stay chosen, where they can be seen.
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{waste[0], disparu, change, waste[1]}));
        EXPECT_TRUE(e.cboCED->currentText().startsWith(QStringLiteral("15 : ")));
        EXPECT_EQ(codes(e.lstCTDSel), (QStringList{QStringLiteral("2914 11 00"), QStringLiteral("2999 77 77"), QStringLiteral("3824 99 92")}));
        // The trailing separator does not keep the customs list on chapter 29.
        EXPECT_TRUE(e.cboCTD->currentText().startsWith(QStringLiteral("38 : "))) << e.cboCTD->currentText().toStdString();
        // The lists' tooltip names both keys.
        for (const ListeCoches* l : {e.lstCEDsel, e.lstCTDSel})
            EXPECT_EQ(l->toolTip(), QStringLiteral("Suppr ou Retour arrière : retirer le code sélectionné"));
        // Delete takes a chosen code out: one that matches nothing...
        retirer(e, 16, e.lstCEDsel, 1, Qt::Key_Delete);
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{waste[0], change, waste[1]}));
        EXPECT_EQ(e.lstCEDsel->ListIndex(), 1);
        // ...and Backspace one ticked in the chapter shown, which is unticked there...
        const int place = items(e.lstCED).indexOf(waste[1]);
        ASSERT_GE(place, 0);
        ASSERT_TRUE(e.lstCED->Selected(place));
        retirer(e, 16, e.lstCEDsel, 2, Qt::Key_Backspace);
        EXPECT_EQ(items(e.lstCEDsel), (QStringList{waste[0], change}));
        EXPECT_FALSE(e.lstCED->Selected(place));
        // ...and a customs code that matches nothing.
        retirer(e, 17, e.lstCTDSel, 1, Qt::Key_Backspace);
        EXPECT_EQ(codes(e.lstCTDSel), (QStringList{QStringLiteral("2914 11 00"), QStringLiteral("3824 99 92")}));
        // Nothing chosen: neither key does anything.
        e.lstCTDSel->setListIndex(-1);
        for (Qt::Key touche : {Qt::Key_Delete, Qt::Key_Backspace}) QTest::keyClick(QApplication::focusWidget(), touche);
        EXPECT_EQ(e.lstCTDSel->ListCount(), 2);
    });
    EXPECT_EQ(stocke(QStringLiteral("Sec13_CED")), waste[0] + s160 + change);
    EXPECT_EQ(stocke(QStringLiteral("Sec14_CTD")), QStringLiteral("2914 11 00") + s160 + QStringLiteral("3824 99 92"));
    EXPECT_TRUE(Scripts().messages.empty());
}
