/*
 * Builds the input of a safety data sheet test, publishes it through Creer_FDS and reads the
 * resulting PDF back with command-line tools. Vierge() gives the controls of an empty editor,
 * Complete() fills them and also writes the label document, the code lists and the global
 * Pictogrammes, and a test changes what it needs before handing the controls to Publier(). The
 * path Publier() returns then goes to Texte(), Mots(), Pages() or Images(), which all run their
 * tool through Executer(). The files written depend on the global paths and label name, so SetUp()
 * must have run before Complete().
 */
#include "FicheFDS.h"

#include "DureeSuite.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "sds_document/Lecture_Editeur_FDS.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/frmFDS.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const QString N(const char* c, int i) { return ControlesFDS::Nom(QLatin1String(c), i); }
// The no-break space, U+00A0, separates the fields inside one INI value. Empty fields keep their
// separators, so a field is found by its position.
const QString kSep = QString(QChar(0xA0));
}  // namespace

// The label name gives the published PDF its own name. With a space and an accent in it, the paths
// handed to the PDF tools carry both as well.
void DocumentFDSTest::SetUp() {
    KordavinTest::SetUp();
    Fichier_Etiquette = QStringLiteral("Acide acétique.sgh");
}

// Pictogrammes is global and filled by Complete(). Emptying it keeps one test's pictograms out of
// the next test's sheet.
void DocumentFDSTest::TearDown() {
    Pictogrammes.fill(QString());
    KordavinTest::TearDown();
}

// The editor form is built once, on the first call, and its controls are kept in a static model.
// Later calls start from that model and create no form.
ControlesFDS DocumentFDSTest::Vierge() {
    static ControlesFDS modele = [] {
        auto* f = new frmFDS();
        ControlesFDS c = Lire_Controles_FDS(*f);
        delete f;
        // Objects released with deleteLater() normally wait for an event loop. Sending their
        // deferred deletions here frees them now instead of in the middle of a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return c;
    }();
    // The caller gets its own copy, so what a test changes does not reach the model.
    ControlesFDS c = modele;
    // The header grids are laid out by the editor's loading; their titles as it writes them.
    const char* composants[10] = {"Note", "Type", "Dénomination", "N° CAS", "N° CE", "N° INDEX", "N° REACH", "%", "%",
                                  "Classification CLP"};
    for (int k = 0; k < 10; ++k) c.setCellule(QStringLiteral("fgdEntete"), 0, k, QString::fromUtf8(composants[k]));
    // Two header rows: the period above, the unit below. Columns 1 and 2 are the 8 h limit in ppm
    // and mg/m3, columns 3 and 4 the 15 min limit in the same units.
    const char* vle[2][6] = {{"Pays", "VL - 8 h", "VL - 8 h", "VL - 15 min", "VL - 15 min", "Base légale"},
                             {"Pays", "ppm", "mg/m3", "ppm", "mg/m3", "Base légale"}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 6; ++k) c.setCellule(QStringLiteral("fgdEnteteVLE"), r, k, QString::fromUtf8(vle[r][k]));
    c.setLignes(QStringLiteral("fgdComposants"), 1);
    return c;
}

// Writes the substance's section and those of three components, numbered from 0 in the order of
// the rows Complete() puts in fgdComposants. Keep both orders in step.
void DocumentFDSTest::EcrireDocumentEtiquette(bool melange) {
    const QString doc = Chemin_Document_Etiquette();
    IniFile::Lot lot(doc);
    // ASSERT_TRUE returns from the lambda only: a refused write fails the test, but the writes
    // after it are still tried.
    auto w = [&](const QString& s, const QString& k, const QString& v) { ASSERT_TRUE(EcrireINI(doc, s, k, v)); };
    w(QStringLiteral("Substance"), QStringLiteral("Substance ou mélange"), melange ? QStringLiteral("1") : QStringLiteral("0"));
    w(QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("Acide acétique"));
    // Six fields in the column order of fgdEnteteVLE: country, 8 h in ppm and mg/m3, 15 min in ppm
    // and mg/m3, legal basis.
    w(QStringLiteral("Substance"), QStringLiteral("Pays0"),
      QStringList{QStringLiteral("France"), QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("20"),
                  QStringLiteral("50"), QStringLiteral("Article R4412-149 du Code du travail")}
          .join(kSep));
    // No 15 min limit here. The two empty strings hold the places of fields 3 and 4, so the legal
    // basis stays field 5, counting from 0.
    w(QStringLiteral("Substance"), QStringLiteral("Pays1"),
      QStringList{QStringLiteral("Belgique"), QStringLiteral("10"), QStringLiteral("25"), QString(), QString(),
                  QStringLiteral("Arrêté royal")}
          .join(kSep));
    // Water gets a name and no country row, the case of a component without exposure limits;
    // methanol below has one row.
    w(QStringLiteral("Composant0"), QStringLiteral("Denomination"), QStringLiteral("Eau"));
    w(QStringLiteral("Composant1"), QStringLiteral("Denomination"), QStringLiteral("Méthanol"));
    w(QStringLiteral("Composant1"), QStringLiteral("Pays0"),
      QStringList{QStringLiteral("Allemagne"), QStringLiteral("100"), QStringLiteral("130"), QString(), QString(),
                  QStringLiteral("TRGS 900")}
          .join(kSep));
    w(QStringLiteral("Composant2"), QStringLiteral("Denomination"), QStringLiteral("Stabilisant X"));
    ASSERT_TRUE(lot.valider());
}

// Fills the controls section by section, with effects beyond the returned value: Pictogrammes, the
// files of the data folder and the label document are written too. A test that wants another label
// document must write it after this call.
ControlesFDS DocumentFDSTest::Complete() {
    ControlesFDS c = Vierge();
    auto t = [&](const char* n, int i, const QString& v) { c.setTexte(N(n, i), v); };
    auto s = [&](const char* n, int i, const char* v) { c.setTexte(N(n, i), QString::fromUtf8(v)); };

    c.setTexte(QStringLiteral("txtName(0)"), QStringLiteral("Acide acétique 80 %"));
    s("txtSec3", 0, "Acide acétique");
    s("txtSec3", 1, "64-19-7");
    s("txtSec3", 2, "200-580-7");
    s("txtSec3", 3, "607-002-00-6");
    s("txtSec3", 4, "C2H4O2");
    s("txtSec3", 5, "60,05");
    s("txtSec3", 8, "01-2119475328-30");
    s("txtSec3", 6, "Aucune impureté contribuant au classement.");
    // Ticks the boxes of the identifiers, formula, mass and REACH number. Indexes 0 and 6, the
    // name and the impurity sentence, are left unticked.
    for (int k : {1, 2, 3, 4, 5, 8}) c.setCoche(N("chkSec3", k), true);
    c.setTexte(QStringLiteral("txtRTECS"), QStringLiteral("AF1225000"));
    s("txtSec1", 1, "Vinaigre glacial");
    s("txtSec1", 2, "Réactif de laboratoire");
    s("txtSec1", 3, "Laboratoires Brelvane\r\nService qualité");
    s("txtSec1", 4, "12 rue des Essais\r\n69000 Lyon\r\nTél. 04 00 00 00 00");
    s("txtSec1", 5, "ORFILA 01 45 42 59 59");
    s("txtSec1", 6, "AA-80");
    s("txtSec1", 9, "Usage alimentaire");
    s("txtSec1", 10, "Produit non purifié");

    s("txtSec2", 0, "Flam. Liq. 3\r\nSkin Corr. 1A");
    s("txtSec2", 1, "Danger");
    s("txtSec2", 2, "H226 : Liquide et vapeurs inflammables.\r\nH314 : Provoque des brûlures de la peau et des lésions oculaires graves.");
    s("txtSec2", 3, "Conseils prévention :\r\nP210 : Tenir à l'écart de la chaleur.\r\nP280 : Porter des gants de protection.");
    s("txtSec2", 4, "Aucun autre danger connu.");
    s("txtSec2", 5, "R10\r\nC; R35");
    s("txtSec2", 6, "R10 : Inflammable.\r\nR35 : Provoque de graves brûlures.");
    s("txtSec2", 7, "S23 : Ne pas respirer les vapeurs.");
    // Pictogrammes holds two sets of six. The SGH ones take slots 6 to 11, so i = 0 puts "SGH1" in
    // slot 6 under the label "Picto 1"; the older symbols below take slots 0 to 5.
    for (int i = 0; i < 6; ++i) {
        Pictogrammes[size_t(6 + i)] = QStringLiteral("SGH%1").arg(i + 1);
        c.setTexte(N("txtLabelPicto", 6 + i), QStringLiteral("Picto %1").arg(i + 1));
    }
    const char* symboles[6] = {"c", "xi", "n", "io", "bi", "t"};
    for (int i = 0; i < 6; ++i) {
        Pictogrammes[size_t(i)] = QLatin1String(symboles[i]);
        c.setTexte(N("txtLabelPicto", i), QStringLiteral("Symbole %1").arg(i + 1));
    }

    // Components: water (no tick), methanol (ticked for health and exposure limits), a stabiliser.
    const QString g = QStringLiteral("fgdComposants");
    // Thirteen cells a row: the ten columns titled in fgdEntete, then three tick cells where "þ"
    // is ticked and "q" is not. Columns 7 and 8 are the two bounds of the percentage.
    const QStringList lignes[3] = {
        {QString(), QStringLiteral("(C)"), QStringLiteral("Eau"), QStringLiteral("7732-18-5"), QStringLiteral("231-791-2"),
         QString(), QString(), QStringLiteral("10"), QStringLiteral("20"), QString(), QStringLiteral("q"), QStringLiteral("q"),
         QStringLiteral("q")},
        {QStringLiteral("2 5"), QStringLiteral("(I)"), QStringLiteral("Méthanol"), QStringLiteral("67-56-1"),
         QStringLiteral("200-659-6"), QStringLiteral("603-001-00-X"), QString(), QStringLiteral("1"), QStringLiteral("3"),
         QStringLiteral("Flam. Liq. 2 ; Acute Tox. 3"), QStringLiteral("þ"), QStringLiteral("þ"), QStringLiteral("q")},
        {QStringLiteral("2"), QStringLiteral("(A)"), QStringLiteral("Stabilisant X"), QString(), QString(), QString(),
         QString(), QStringLiteral("0,1"), QStringLiteral("0,5"), QString(), QStringLiteral("q"), QStringLiteral("q"),
         QStringLiteral("þ")},
    };
    // Drops the single row left by Vierge(), so that the grid holds just the rows set below.
    c.setLignes(g, 0);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < lignes[r].size(); ++k) c.setCellule(g, r, k, lignes[r][k]);
    c.setElements(QStringLiteral("lstComposantsVLE"),
                  {QStringLiteral("Acide acétique"), QStringLiteral("Eau"), QStringLiteral("Méthanol"),
                   QStringLiteral("Stabilisant X")});

    // Each text carries its field's index, so a test can tell which field was printed. The full
    // stop matters: "Premiers secours 1." is not found inside "Premiers secours 10.".
    for (int k = 0; k <= 15; ++k) t("txtSec4", k, QStringLiteral("Premiers secours %1.").arg(k));
    for (int k = 0; k <= 5; ++k) t("txtSec5", k, QStringLiteral("Incendie %1.").arg(k));
    for (int k = 0; k <= 6; ++k) t("txtSec6", k, QStringLiteral("Dispersion %1.").arg(k));
    for (int k = 0; k <= 7; ++k) t("txtSec7", k, QStringLiteral("Stockage %1.").arg(k));
    for (int k = 0; k <= 10; ++k) t("txtSec8", k, QStringLiteral("Exposition %1.").arg(k));
    // Values go to 0, 3, 6 and so on up to 21, eight in all; the others stay empty to exercise
    // properties without a value.
    for (int k = 0; k <= 21; ++k) t("txtSec9", k, k % 3 == 0 ? QStringLiteral("Valeur %1").arg(k) : QString());
    // Property k has two options, 2k for "non pertinent" and 2k + 1 for "non disponible". Option 3
    // is therefore property 1 and option 4 property 2, both left without a value by the loop
    // above.
    c.setCoche(N("optSec9", 2 * 1 + 1), true);  // "non disponible"
    c.setCoche(N("optSec9", 2 * 2), true);      // "non pertinent"
    t("txtSec9", 23, QStringLiteral("Autre paramètre"));
    for (int k = 0; k <= 5; ++k) t("txtSec10", k, QStringLiteral("Réactivité %1.").arg(k));
    for (int k = 0; k <= 11; ++k) t("txtSec11", k, QStringLiteral("Toxicologie %1.").arg(k));
    for (int k = 0; k <= 5; ++k) t("txtSec12", k, QStringLiteral("Écologie %1.").arg(k));
    for (int k = 0; k <= 3; ++k) t("txtSec13", k, QStringLiteral("Élimination %1.").arg(k));
    c.setElements(QStringLiteral("lstCEDsel"), {QStringLiteral("07 01 04* : autres solvants organiques")});

    s("txtONU", 0, "2789");
    s("txtONU", 1, "2789");
    s("txtONU", 2, "2789");
    for (int n = 2; n <= 13; ++n) {
        t("txtADR", n, QStringLiteral("ADR-%1").arg(n));
        t("txtIMDG", n, QStringLiteral("IMDG-%1").arg(n));
        t("txtIATA", n, QStringLiteral("IATA-%1").arg(n));
    }
    // Two values in one field, separated by a space. These lines must follow the loop, which would
    // otherwise overwrite them.
    s("txtADR", 5, "3 8");
    s("txtIMDG", 3, "8 6.1");
    c.setCoche(N("chkIATA", 0), true);
    c.setCoche(N("chkIATA", 1), true);
    // The code before " : " is also the section name written to CTD.clp below. The lstTMP and
    // lstICPE entries pair with TMP.clp and ICPE.clp in the same way, so change both sides
    // together.
    c.setElements(QStringLiteral("lstCTDSel"), {QStringLiteral("2915 21 00 : Acide acétique")});

    s("txtSec15", 0, "Règlement (CE) n° 1907/2006.");
    s("txtSec15", 1, "Non concerné par Seveso.");
    s("txtSec15", 2, "Aucune autre.");
    s("txtSec15", 3, "Aucune évaluation réalisée.");
    c.setElements(QStringLiteral("lstTMP"), {QStringLiteral("30bis : Affections dues aux poussières"),
                                             QStringLiteral("84 : Solvants organiques")},
                  {true, true});
    c.setElements(N("lstICPE", 0), {QStringLiteral("4331 : Liquides inflammables")}, {true});
    s("txtSec16", 0, "(CE) n° 1907/2006");
    s("txtSec16", 1, "Service qualité");
    s("txtSec16", 2, "3");
    s("txtSec16", 3, "1");
    s("txtSec16", 4, "CLP : classification, étiquetage, emballage.");
    s("txtSec16", 5, "Fiches INRS.");
    s("txtSec16", 6, "Les informations données sont fondées sur nos connaissances.");

    c.setCoche(QStringLiteral("optShell(0)"), true);

    // Code lists and stock phrases of the data folder.
    const QString d = Chemin_Donnees;
    // EXPECT and not ASSERT from here on: gtest's ASSERT macros need a function returning void,
    // and this one returns the controls.
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("CTD.clp"), QStringLiteral("2915 21 00"), QStringLiteral("Design1"),
                          QStringLiteral("Acide. . acétique") + kSep + QStringLiteral("12") + kSep + QStringLiteral("kg")));
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("TMP.clp"), QStringLiteral("30bis"), QStringLiteral("TMP"), QStringLiteral("Poussières")));
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("TMP.clp"), QStringLiteral("84"), QStringLiteral("TMP"), QStringLiteral("Solvants")));
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("ICPE.clp"), QStringLiteral("4331"), QStringLiteral("Rubrique"),
                          QStringLiteral("Liquides inflammables#A 3")));
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("ICPE.clp"), QStringLiteral("4331"), QStringLiteral("Quantite0"),
                          QStringLiteral("Supérieure à 1000 t#A 2")));
    EXPECT_TRUE(EcrireINI(d + QStringLiteral("lstPhrase.fds"), QStringLiteral("Notes Composants"), QStringLiteral("NbrPhrases"),
                          QStringLiteral("4")));
    // The notes written include 2 and 5, the numbers used in the Note column of the component
    // rows.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(EcrireINI(d + QStringLiteral("lstPhrase.fds"), QStringLiteral("Notes Composants"),
                              QStringLiteral("Phrases_%1").arg(n), QStringLiteral("Texte de la note %1").arg(n)));
    EcrireDocumentEtiquette(true);
    return c;
}

// Publishes with a fixed day and creation time, so the dates do not depend on the clock; tests
// expect 14/03/2026 as the revision date. The path is returned even when publication fails, and
// may then name an earlier sheet or no file: pass reussi to know.
QString DocumentFDSTest::Publier(const ControlesFDS& c, bool* reussi) {
    OptionsFDS o;
    o.aujourdhui = QDate(2026, 3, 14);
    o.dateCreation = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0));
    const bool ok = Creer_FDS(c, o);
    if (reussi) *reussi = ok;
    // Makes the next reads of INI values come from the files as publication left them, not from
    // cached contents.
    IniFile::viderCache();
    // KORDAVIN_GARDER_PDF=<folder> keeps a copy of every published sheet, to look at it.
    const QString garder = qEnvironmentVariable("KORDAVIN_GARDER_PDF");
    if (!garder.isEmpty() && ok) {
        const QString copie = garder + QStringLiteral("/") +
                              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                              QStringLiteral(".pdf");
        // QFile::copy refuses to overwrite, so the old copy goes first. The file is named after
        // the test alone: a second publication in the same test replaces the first.
        QFile::remove(copie);
        QFile::copy(Fichier_PDF_Etiquette(), copie);
    }
    return Fichier_PDF_Etiquette();
}

// Runs a tool without a shell, so spaces and accents in a path need no quoting. Only standard
// output is returned; a tool that cannot be started gives an empty result.
QByteArray DocumentFDSTest::Executer(const QString& programme, const QStringList& arguments, int* code) {
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(Duree_Suite_Ms());
    if (code) *code = p.exitCode();
    return p.readAllStandardOutput();
}

// The "-" sends the text to standard output. Form KC turns ligatures into plain letters and
// no-break spaces into spaces, but also the micro sign U+00B5 into the Greek mu U+03BC, which
// matters when comparing with a literal.
QString DocumentFDSTest::Texte(const QString& pdf) {
    return QString::fromUtf8(Executer(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
        .normalized(QString::NormalizationForm_KC);
}

// Reads the words and their boxes from the XHTML of -bbox, in points from the top left of the
// page. Texts stay as the markup writes them, so "<=" comes as "&lt;=", and they are not
// normalised as in Texte().
QList<MotPDF> DocumentFDSTest::Mots(const QString& pdf) {
    const QString html = QString::fromUtf8(Executer(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<MotPDF> mots;
    int page = 0;
    // Matches page tags as well as words. They come in document order, so counting the page tags
    // gives each word its page, the first being 1.
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        MotPDF w;
        w.page = page;
        w.boite = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        w.texte = m.captured(5);
        mots.append(w);
    }
    return mots;
}

// Gives -1 when pdfinfo prints no page count, which no real document can have.
int DocumentFDSTest::Pages(const QString& pdf) {
    const QString info = QString::fromUtf8(Executer(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The list starts with two heading lines, then has one line per image: 14 lines mean 12 images.
// Transparency masks have lines of their own and are counted. Empty output gives -2, not 0.
int DocumentFDSTest::Images(const QString& pdf) {
    const QStringList l = QString::fromUtf8(Executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(l.size()) - 2;
}
