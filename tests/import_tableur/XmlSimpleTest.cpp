// The fast reader of the sheet and shared-strings parts of an .xlsx: wherever it reads a
// document to the end, QXmlStreamReader reads it without error and gives the same tokens;
// everything outside the plain XML it knows stops it as irregular (the part is then read
// with QXmlStreamReader). Also the whole reading of workbooks whose parts go either way.
#include "KordavinTest.h"

#include "platform/tableur.h"
#include "platform/xml_simple.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <random>

namespace {

// The tokens of a document as one text: start tags with their attributes r, t and s, texts
// (adjacent ones joined), end tags.
class Jetons {
public:
    QString texte;  // the text being read
    void debut(bool c, const QString& r, const QString& t, const QString& s) {
        finTexte();
        s_ += QStringLiteral("D[%1|%2|%3|%4]").arg(c ? QStringLiteral("c") : QStringLiteral("?"), r, t, s);
    }
    void fin() {
        finTexte();
        s_ += QStringLiteral("F");
    }
    QString resultat() {
        finTexte();
        return s_;
    }

private:
    void finTexte() {
        if (!texte.isEmpty()) s_ += QStringLiteral("T[%1]").arg(texte);
        texte.clear();
    }
    QString s_;
};

QString jetonsSimple(const QByteArray& xml, bool& irregulier) {
    XmlSimple x(xml);
    Jetons j;
    for (XmlSimple::Jeton t; (t = x.suivant()) != XmlSimple::FinDocument;) {
        if (t == XmlSimple::Texte) x.ajouterTexte(j.texte);
        else if (t == XmlSimple::Debut)
            j.debut(x.nomEst(QLatin1String("c")), x.attribut(QLatin1String("r")), x.attribut(QLatin1String("t")),
                    x.attribut(QLatin1String("s")));
        else if (t == XmlSimple::Fin) j.fin();
    }
    irregulier = x.irregulier();
    return j.resultat();
}

QString jetonsQt(const QByteArray& xml, bool& erreur) {
    QXmlStreamReader x(xml);
    Jetons j;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        const auto a = x.attributes();
        if (t == QXmlStreamReader::Characters) j.texte += x.text();
        else if (t == QXmlStreamReader::StartElement)
            j.debut(x.name() == QLatin1String("c"), a.value(QLatin1String("r")).toString(), a.value(QLatin1String("t")).toString(),
                    a.value(QLatin1String("s")).toString());
        else if (t == QXmlStreamReader::EndElement) j.fin();
    }
    erreur = x.hasError();
    return j.resultat();
}

// A sheet as spreadsheet programs write it: declaration and CR LF, namespaces, shared,
// inline and rich texts, phonetic runs, entities, a cell without reference, a formula.
const QByteArray kFeuille =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
    "<sheetData><row r=\"1\" spans=\"1:3\" x14ac:dyDescent=\"0.25\">"
    "<c r=\"A1\" t=\"s\"><v>0</v></c><c r='B1' s=\"2\"><v>44927</v></c><c><f>A1&amp;B1</f><v>x</v></c></row>\n"
    "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t xml:space=\"preserve\">Acide </t></r>\n"
    "<r><t>&lt;ac&#233;tique&#x20AC;&#x1F600;&gt; &quot;&apos;&amp;</t></r><rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh></is></c>"
    "<c r=\"C2\" t=\"str\"><v>a\r\nb\rc</v></c><c r=\"D2\" t=\"b\"/></row></sheetData></worksheet>\r\n";

}  // namespace

TEST(XmlSimple, LitCommeQXmlStreamReaderLesDocumentsSimples) {
    const QList<QByteArray> cas = {
        kFeuille,
        "\xEF\xBB\xBF<a><c r=\"A1\">\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</c></a>",
        "<a><c r=\"\xEF\xBB\xBF\">\xEF\xBB\xBFx&amp;\xEF\xBB\xBF</c></a>",  // U+FEFF inside is a character
        "<x:a xmlns:x=\"u\"><x:c r=\"B2\" t=\"s\"><x:v> 1 </x:v></x:c></x:a>",
        "  \n<a  ><c\tr = 'A&amp;1'\n/><b/></a >\n ",
        "<?xml version='1.0'?><a>]]</a>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><a xmlns=\"u\"><c xmlns:p=\"v\" p:q=\"1\" r=\"2\"/></a>",
    };
    for (const QByteArray& xml : cas) {
        bool irregulier = true, erreur = true;
        const QString simple = jetonsSimple(xml, irregulier);
        const QString qt = jetonsQt(xml, erreur);
        EXPECT_FALSE(irregulier) << xml.toStdString();
        EXPECT_FALSE(erreur) << xml.toStdString();
        EXPECT_EQ(simple, qt) << xml.toStdString();
    }
    bool irregulier = true;
    const QString jetons = jetonsSimple(kFeuille, irregulier);
    EXPECT_TRUE(jetons.contains(QStringLiteral("T[<acétique€\U0001F600> \"'&]"))) << jetons.toStdString();
    EXPECT_TRUE(jetons.contains(QStringLiteral("T[a\nb\nc]"))) << jetons.toStdString();
    EXPECT_TRUE(jetons.contains(QStringLiteral("D[c|B1||2]"))) << jetons.toStdString();
}

TEST(XmlSimple, LaisseAQXmlStreamReaderCeQuIlNeConnaitPas) {
    // Well-formed or not, these leave the plain XML this reader knows.
    const QList<QByteArray> cas = {
        "<a><!-- note --></a>",
        "<a><![CDATA[x]]></a>",
        "<?xml version=\"1.0\"?><?pi x?><a/>",
        "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
        "<a>&nbsp;</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>\x01</a>",
        "<a>\xC3</a>",
        "<a>\xC0\xAF</a>",
        "<a>\xEF\xBF\xBE</a>",
        "<a>]]></a>",
        "<a><b></a></b>",
        "<a><b></a>",
        "<a></a><b/>",
        "<a></a>x",
        "x<a/>",
        "<p:a/>",
        "<a p:r=\"1\"/>",
        "<a r=\"1\" r=\"2\"/>",
        "<a r=\"1\"t=\"2\"/>",
        "<a r=1/>",
        "<a r=\"<\"/>",
        "<a r=\"x\ty\"/>",
        "<a r=\"&bogus;\"/>",
        "<\xC3\xA9/>",
        "<a xmlns:p=\"\"/>",
        " <?xml version=\"1.0\"?><a/>",
        "",
        "<a>",
    };
    for (const QByteArray& xml : cas) {
        bool irregulier = false;
        jetonsSimple(xml, irregulier);
        EXPECT_TRUE(irregulier) << xml.toStdString();
    }
}

TEST(XmlSimple, CeQuIlLitEnEntierQXmlStreamReaderLeLitPareil) {
    // Documents damaged at random from a real sheet: a byte changed, a piece cut, copied or
    // inserted from a list of the delicate ones. Whenever the fast reader reads one to the end,
    // QXmlStreamReader reads it without error and gives the same tokens.
    const QList<QByteArray> morceaux = {
        "&amp;", "&#233;", "&#1;", "&x;", "&", "<!--c-->", "<![CDATA[x]]>", "\r\n", "\r", "\t", "]]>", "<p:b/>",
        " xmlns:p=\"u\"", "<rPh><t>p</t></rPh>", "\xC3\xA9", "\xFF", "\x01", "'", "\"", "<", ">", " ", "</c>", "<c r=\"B7\">",
        "<v>", "</v>", " r=\"A1\"", "<?p?>", "\xEF\xBB\xBF", "=", ":", "/", "</", "/>",
    };
    std::mt19937 alea(40);
    int lus = 0;
    for (int essai = 0; essai < 4000; ++essai) {
        QByteArray xml = kFeuille;
        const int n = 1 + int(alea() % 3);
        for (int k = 0; k < n; ++k) {
            const qsizetype i = qsizetype(alea() % quint32(xml.size() + 1));
            switch (alea() % 4) {
            case 0: xml.insert(i, morceaux[qsizetype(alea() % quint32(morceaux.size()))]); break;
            case 1: xml.remove(i, 1 + qsizetype(alea() % 12)); break;
            case 2: xml.insert(i, xml.mid(i, 1 + qsizetype(alea() % 30))); break;
            default:
                if (i < xml.size()) xml[i] = char(alea() % 256);
            }
        }
        bool irregulier = true, erreur = true;
        const QString simple = jetonsSimple(xml, irregulier);
        if (irregulier) continue;
        ++lus;
        const QString qt = jetonsQt(xml, erreur);
        ASSERT_FALSE(erreur) << xml.toStdString();
        ASSERT_EQ(simple.toStdString(), qt.toStdString()) << xml.toStdString();
    }
    EXPECT_GT(lus, 400);  // the comparison did happen
}

TEST(XmlSimple, ClasseurLuPareilQuelQueSoitLeLecteurDeSesParties) {
    // The same cells, whether the sheet and shared strings are plain XML (the fast reader) or
    // hold a comment or CDATA (read again with QXmlStreamReader).
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto ecrire = [&](const QString& nom, const QByteArray& feuille, const QByteArray& partages) {
        const QString chemin = dossier.path() + u'/' + nom;
        QuaZip zip(chemin);
        if (!zip.open(QuaZip::mdCreate)) return QString();
        const auto membre = [&](const QString& n, const QByteArray& contenu) {
            QuaZipFile f(&zip);
            f.open(QIODevice::WriteOnly, QuaZipNewInfo(n));
            f.write(contenu);
            f.close();
        };
        membre(QStringLiteral("xl/workbook.xml"),
               "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
        membre(QStringLiteral("xl/_rels/workbook.xml.rels"),
               "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
        membre(QStringLiteral("xl/styles.xml"),
               "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
        membre(QStringLiteral("xl/worksheets/sheet1.xml"), feuille);
        membre(QStringLiteral("xl/sharedStrings.xml"), partages);
        return chemin;
    };
    const QByteArray partages = "<?xml version=\"1.0\"?>\r\n<sst xmlns=\"u\"><si><t>Eau &amp; sel</t></si>"
                                "<si><r><t>Ac</t></r><r><t>ide</t></r><rPh><t>x</t></rPh></si></sst>";
    const QString simple = ecrire(QStringLiteral("simple.xlsx"), kFeuille, partages);
    QByteArray feuilleCommentee = kFeuille;
    feuilleCommentee.replace("<sheetData>", "<sheetData><!-- écrit à la main -->");
    QByteArray partagesCdata = partages;
    partagesCdata.replace("<t>Ac</t>", "<t><![CDATA[Ac]]></t>");
    const QString autre = ecrire(QStringLiteral("autre.xlsx"), feuilleCommentee, partagesCdata);
    ASSERT_FALSE(simple.isEmpty());
    ASSERT_FALSE(autre.isEmpty());

    const LectureTableur a = Lire_Tableur(simple);
    const LectureTableur b = Lire_Tableur(autre);
    ASSERT_TRUE(a.lu) << a.raison.toStdString();
    ASSERT_TRUE(b.lu) << b.raison.toStdString();
    const struct {
        int ligne, colonne;
        const char* texte;
    } attendus[] = {
        {1, 1, "Eau & sel"}, {1, 2, "01/01/2023"}, {1, 3, "x"}, {2, 1, "Acide \n<acétique€\U0001F600> \"'&"},
        {2, 3, "a\nb\nc"},   {2, 4, ""},
    };
    for (const auto& e : attendus) {
        EXPECT_EQ(a.feuille.Texte(e.ligne, e.colonne), QString::fromUtf8(e.texte)) << e.ligne << "," << e.colonne;
        EXPECT_EQ(b.feuille.Texte(e.ligne, e.colonne), QString::fromUtf8(e.texte)) << e.ligne << "," << e.colonne;
    }
    QStringList ca, cb;
    a.feuille.Pour_Chaque_Cellule([&](int l, int c, const QString& t) { ca << QStringLiteral("%1,%2=%3").arg(l).arg(c).arg(t); });
    b.feuille.Pour_Chaque_Cellule([&](int l, int c, const QString& t) { cb << QStringLiteral("%1,%2=%3").arg(l).arg(c).arg(t); });
    EXPECT_EQ(ca, cb);

    // A shared string that is not there: refused the same way by both readers.
    QByteArray manquant = kFeuille;
    manquant.replace("<v>0</v>", "<v>7</v>");
    const LectureTableur c = Lire_Tableur(ecrire(QStringLiteral("manquant.xlsx"), manquant, partages));
    manquant.replace("<sheetData>", "<sheetData><!---->");
    const LectureTableur d = Lire_Tableur(ecrire(QStringLiteral("manquant2.xlsx"), manquant, partages));
    EXPECT_FALSE(c.lu);
    EXPECT_EQ(c.raison, QStringLiteral("il est endommagé (texte partagé 7 absent)"));
    EXPECT_EQ(d.raison, c.raison);
}
