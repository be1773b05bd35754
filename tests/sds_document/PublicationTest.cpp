// The whole published sheet, checked with independent PDF tools.

#include "FicheFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace {
// Kept in the order of the sheet, since the complete-sheet test looks for each title from the
// position of the one before. The blank and colon after the number keep "SECTION 1 :" from
// matching inside "SECTION 10 :".
const char* const kTitres[16] = {
    "SECTION 1 : IDENTIFICATION DE LA SUBSTANCE/DU MÉLANGE ET DE LA SOCIÉTÉ/ENTREPRISE",
    "SECTION 2 : IDENTIFICATION DES DANGERS",
    "SECTION 3 : COMPOSITION / INFORMATION SUR LES COMPOSANTS",
    "SECTION 4 : PREMIERS SECOURS",
    "SECTION 5 : MESURES DE LUTTE CONTRE L'INCENDIE",
    "SECTION 6 : MESURES A PRENDRE EN CAS DE DISPERSION ACCIDENTELLE",
    "SECTION 7 : MANIPULATION ET STOCKAGE",
    "SECTION 8 : CONTRÔLES DE L'EXPOSITION/PROTECTION INDIVIDUELLE",
    "SECTION 9 : PROPRIÉTÉS PHYSIQUES ET CHIMIQUES",
    "SECTION 10 : STABILITÉ ET RÉACTIVITÉ",
    "SECTION 11 : INFORMATIONS TOXICOLOGIQUES",
    "SECTION 12 : INFORMATIONS ÉCOLOGIQUES",
    "SECTION 13 : CONSIDÉRATIONS RELATIVES A L'ÉLIMINATION",
    "SECTION 14 : INFORMATIONS RELATIVES AU TRANSPORT",
    "SECTION 15 : INFORMATIONS RÉGLEMENTAIRES",
    "SECTION 16 : AUTRES INFORMATIONS",
};

// Words of the page frame: head boxes (above y 85) and foot (below the foot rule).
bool dansCadre(const MotPDF& m) { return m.boite.bottom() < 85 || m.boite.top() > 842 - 20; }
}  // namespace

using PublicationFDS = DocumentFDSTest;

// Publishes the filled sheet once, then questions the same file with several tools: its structure
// with qpdf, its page size and title with pdfinfo, then its extracted text, its image count and
// the box of each word.
TEST_F(PublicationFDS, CompleteSheetIsAValidA4DocumentWithEverySection) {
    bool ok = false;
    const QString pdf = Publier(Complete(), &ok);
    ASSERT_TRUE(ok) << dialogues().textes().size();
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/FDS/Acide acétique.pdf"))) << pdf.toStdString();

    int code = -1;
    Executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    const QString info = QString::fromUtf8(Executer(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Kordavin - Acide acétique"))) << info.toStdString();
    EXPECT_GE(Pages(pdf), 4);

    const QString t = Texte(pdf);
    qsizetype pos = 0;
    for (const char* titre : kTitres) {
        // Searching from the last match makes one pass prove both presence and order: a title
        // printed too early is not found again and gives -1.
        const qsizetype p = t.indexOf(QString::fromUtf8(titre), pos);
        ASSERT_GE(p, 0) << "missing or out of order: " << titre;
        pos = p;
    }
    // The closing line has to come after the title of section 16, where pos stands once the loop
    // ends.
    const qsizetype fin = t.indexOf(QStringLiteral("Fin de la FDS"));
    EXPECT_GT(fin, pos);
    for (const char* attendu :
         {"Nom du produit : Acide acétique", "Numéro CAS : 64-19-7", "Masse molaire : 60,05 g/mol", "Code du produit : AA-80",
          "- H226 : Liquide et vapeurs inflammables.", "Provoque des brûlures de la peau", "- P210 : Tenir à l'écart",
          "Conseils prévention :", "Danger", "Méthanol (2 5)", "67-56-1", "Composants présentant danger santé / environnement :",
          "Note (2) : Texte de la note 2", "Exposition 10.", "Article R4412-149 du Code du travail", "TRGS 900", "N.D.",
          "S.O.", "Autre paramètre", "N° RTECS : AF1225000", "Élimination 3.", "07 01 04* : autres solvants organiques",
          "Code NC : 2915 21 00", "Désignation des marchandises : Acide", "Taux du droit conventionnel : 12 (en %)",
          "Unité supplémentaire : kg", "IMDG-13", "IATA-11", "Avion Cargo seulement :", "Tableau n°30BIS : Poussières",
          "N°4331 : Liquides inflammables || Régime : A || Rayon d'affichage : 3 km",
          "Supérieure à 1000 t || Régime : A || Rayon d'affichage : 2 km", "Dénégation de responsabilité",
          "Flam. Liq. 3 :", "Version : 3-1", "Date révis. : 14/03/2026", "Laboratoires Brelvane Service qualité"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << "missing: " << attendu;
    // Note 5 is past the stock-phrase count: never written.
    EXPECT_FALSE(t.contains(QStringLiteral("Note (5)")));

    // Head area (9: six pictograms, road 3 and 8, sea 6.1 without the repeated 8), section 2
    // (6 GHS and 6 old symbols, the two GIF ones included), section 14 (3, 8 and 6.1).
    EXPECT_EQ(Images(pdf), 9 + 12 + 3);

    // Nothing past the right margin or the bottom limit; no page holding only a cell or two.
    const QList<MotPDF> mots = Mots(pdf);
    // Without this check, an extraction that returned no words would let the margin checks below
    // pass without testing anything.
    ASSERT_FALSE(mots.isEmpty());
    // Number of body words on each page, frame words left out.
    QMap<int, int> corps;
    for (const MotPDF& m : mots) {
        // The limit is the 595-point page width less a 20-point margin, with half a point of
        // tolerance: 575.5.
        EXPECT_LE(m.boite.right(), 595 - 20 + 0.5) << m.texte.toStdString() << " page " << m.page;
        if (!dansCadre(m)) {
            ++corps[m.page];
            // Words that start below 822 belong to the foot and are left out by dansCadre. A body
            // word running from 815 to 830 is still caught here, as it ends past 822.5.
            EXPECT_LE(m.boite.bottom(), 842 - 20 + 0.5) << m.texte.toStdString() << " page " << m.page;
        }
    }
    // Walks the page numbers rather than the map: value() gives 0 for a page with no body words,
    // so a blank page fails as well.
    for (int p = 1; p <= Pages(pdf); ++p) EXPECT_GE(corps.value(p), 12) << "page " << p;

    // The revision date is recorded in the label document, after the head read the old one.
    EXPECT_EQ(LireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev")),
              QStringLiteral("14/03/2026"));
}

// A publication leaves its revision date in the label document, and the next one reads it. Two
// runs can therefore match byte for byte only when both start with that key empty.
TEST_F(PublicationFDS, FixedDatesGiveIdenticalBytesAndTheSecondRunShowsThePreviousDate) {
    const ControlesFDS c = Complete();
    const QByteArray premier = lireOctets(Publier(c));
    ASSERT_FALSE(premier.isEmpty());
    // The second run reads the revision date the first one recorded: clear it to compare.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev"), QString()));
    // This run records the date again, so the third publication below starts with a previous date,
    // unlike the two that were compared.
    EXPECT_EQ(lireOctets(Publier(c)), premier);
    const QString t = Texte(Publier(c));
    EXPECT_TRUE(t.contains(QStringLiteral("14/03/2026")));
}

// The bytes of whole published sheets stay the same: the complete sheet, and the same sheet
// with long free texts (Greek letters, "<=" and ">=" signs, the euro sign, line breaks of every
// kind, words wider than the column, runs of blanks) that break pages, and twenty components.
TEST_F(PublicationFDS, PublishedSheetsKeepTheirBytes) {
    // There are 19 entries, and the order counts: paragraphe picks them by index, so adding,
    // removing or moving one changes the long sheet and its checksum.
    const QString mots[] = {QStringLiteral("Conserver"), QStringLiteral("à"), QStringLiteral("l'écart"),
                            QStringLiteral("(nitrile)"), QStringLiteral("œil"), QStringLiteral("10 €"),
                            QStringLiteral("µg/m3"), QStringLiteral("α-pinène"), QStringLiteral("Ω"),
                            QStringLiteral("≤ 5 %"), QStringLiteral("≥ 2"), QStringLiteral("μ"),
                            QStringLiteral("CH3-CO-OH;H2O/éthanol."), QStringLiteral("\\chemin\\"),
                            QStringLiteral("Supercalifragilistiqueexpialidocieuxetencoreplusloinquelabordure"),
                            QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r\r"), QStringLiteral("   ")};
    // Builds a repeatable text of at least 700 + 90 * (n % 7) characters. The step of 7 shares no
    // factor with the 19 entries, so 19 successive picks use each entry once. For n = 1 the limit
    // is 790 and the picks start at indexes 3, 10 and 17: "(nitrile)", "≥ 2" and a double carriage
    // return.
    auto paragraphe = [&](int n) {
        QString t;
        for (int i = 0; t.size() < 700 + 90 * (n % 7); ++i) t += mots[(i * 7 + n * 3) % std::size(mots)] + QLatin1Char(' ');
        return t;
    };
    // One sheet to publish: long_ adds the long texts and the twenty components to the complete
    // sheet, and somme is the SHA-256 of the whole file in lower-case hexadecimal.
    struct Cas {
        const char* nom;
        bool long_;
        const char* somme;
    };
    // A single changed byte gives another checksum, so a wanted change of layout, wording or test
    // data needs new values here.
    const Cas cas[] = {{"complete", false, "2be8108a0f6b8d8cc7f7100bca0e0ef91cd2f89f918dbb407490f3ccd19e0de8"},
                      {"textes longs", true, "85d992510eee93eeaf1cde741b6aea45f270b5526cc9741be1a9d624b327d31f"}};
    for (const Cas& k : cas) {
        ControlesFDS c = Complete();
        if (k.long_) {
            // Number of text boxes to fill, indexed by section number: 16 for section 4, 6 for
            // section 5, none for section 9. Sections 4 to 13 add up to 76 boxes, and n goes from
            // 1 to 76, so neighbouring boxes get texts of different lengths.
            const int tailles[] = {0, 0, 0, 0, 16, 6, 7, 8, 11, 0, 6, 12, 6, 4};
            int n = 0;
            for (int s = 4; s <= 13; ++s)
                for (int i = 0; i < tailles[s]; ++i)
                    c.setTexte(ControlesFDS::Nom(QStringLiteral("txtSec%1").arg(s), i), paragraphe(++n));
            for (int r = 0; r < 20; ++r) {
                // Names, numbers and hazard classes go in columns 2, 3 and 9, for rows 0 to 19.
                c.setCellule(QStringLiteral("fgdComposants"), r, 2, QStringLiteral("Composant numéro %1 (α)").arg(r));
                c.setCellule(QStringLiteral("fgdComposants"), r, 3, QStringLiteral("100-00-%1").arg(r));
                c.setCellule(QStringLiteral("fgdComposants"), r, 9, QStringLiteral("Flam. Liq. 2 ; Acute Tox. 3 ; STOT SE 1"));
                for (int j = 10; j <= 12; ++j) c.setCellule(QStringLiteral("fgdComposants"), r, j, QStringLiteral("q"));
            }
        }
        // The revision date of an earlier run would show on the pages.
        ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev"), QString()));
        bool ok = false;
        const QByteArray octets = lireOctets(Publier(c, &ok));
        ASSERT_TRUE(ok) << k.nom;
        EXPECT_EQ(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex().toStdString(), k.somme) << k.nom;
        // The line end in the pattern keeps the "/Type /Pages" node out of the count, which leaves
        // one match for each page object. It relies on the file being written with CR LF after
        // that entry.
        EXPECT_GE(octets.count("/Type /Page\r\n"), k.long_ ? 15 : 4) << k.nom;
    }
}

TEST_F(PublicationFDS, EmptySheetStillHasEveryTitleAndUnknownProduct) {
    // With no label file name, both the PDF file and the product name fall back to "Inconnu".
    Fichier_Etiquette.clear();
    bool ok = false;
    const QString pdf = Publier(Vierge(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/FDS/Inconnu.pdf")));
    int code = -1;
    Executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    const QString t = Texte(pdf);
    // Only the presence of the titles is checked here; their order is covered by the complete
    // sheet.
    for (const char* titre : kTitres) EXPECT_TRUE(t.contains(QString::fromUtf8(titre))) << titre;
    EXPECT_TRUE(t.contains(QStringLiteral("Nom du produit : Inconnu")));
    EXPECT_TRUE(t.contains(QStringLiteral("Non applicable")));
    EXPECT_TRUE(t.contains(QStringLiteral("NON RÉGLEMENTÉ")));
    // A blank sheet draws no picture at all, neither in its head nor in sections 2 and 14.
    EXPECT_EQ(Images(pdf), 0);
}

// A tab kept in a field or in an exposure-limit cell prints as a blank: the words on either side
// never run together on the published sheet.
TEST_F(PublicationFDS, ATabInAFieldOrALimitCellPrintsAsABlank) {
    ControlesFDS c = Complete();
    // The tab sits between "mi" and "lieu" so that dropping it would give "milieu", a real word
    // that would hide the loss from a reader.
    c.setTexte(QStringLiteral("txtSec7(0)"), QStringLiteral("Stockage au mi\tlieu sec."));
    c.setTexte(QStringLiteral("txtSec1(2)"), QStringLiteral("Réactif\tde laboratoire"));
    const QString sep(QChar(0xA0));
    // A limit row is stored as six cells joined by U+00A0. The tab is in the sixth, so it has to
    // survive the split into cells before it is printed as a blank.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays1"),
                          QStringList{QStringLiteral("Belgique"), QStringLiteral("10"), QStringLiteral("25"), QString(),
                                      QString(), QStringLiteral("Rouge\tSable T")}
                              .join(sep)));
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    const QString t = Texte(pdf);
    for (const char* attendu : {"au mi lieu sec.", "Réactif de laboratoire", "Rouge Sable T"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu << "\n" << t.toStdString();
    // The joined forms are searched for separately, since the sheet could hold the right text in
    // one place and a glued one in another.
    for (const char* colle : {"milieu", "Réactifde", "RougeSable"}) EXPECT_FALSE(t.contains(QString::fromUtf8(colle))) << colle;
}
