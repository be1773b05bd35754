// Every reader of the program's INI-style files run on one table of cases: the same content
// written with CR LF, LF or CR line ends, with blocks of lines ended by CR alone inside a CR LF
// file (a part edited on another system) or with the three ends mixed, and with its keys and
// section names in another letter case (Windows-1252 letters included). Each reader reads
// every case as it reads the plain CR LF file spelled as the program spells it; the readers
// that have a fast path (a long table read in parts on several threads, from its text or from
// its bytes; the INI layer's first look-up, one pass over the bytes) read as their plain path.
#include "KordavinTest.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modFournisseur.h"
#include "document/modINI.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/Parallele.h"
#include "sds_editor/Listes_Codes_FDS.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "substances/Importer_XLS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"
#include "transport/TableTransport.h"

#include <QFile>

#include <functional>
#include <span>

namespace {

struct Section {
    QString nom;
    std::vector<std::pair<QString, QString>> cles;
};

// How a case writes a file: the end of line i of n, and the spelling of a name.
struct Ecriture {
    const char* titre;
    std::function<QByteArray(int, int)> fin;
    std::function<QString(const QString&)> casse;
};

std::vector<Ecriture> ecritures() {
    using Fin = std::function<QByteArray(int, int)>;
    const std::vector<std::pair<const char*, Fin>> fins = {
        {"CR LF", [](int, int) { return QByteArray("\r\n"); }},
        {"LF", [](int, int) { return QByteArray("\n"); }},
        {"CR", [](int, int) { return QByteArray("\r"); }},
        // Blocks of seven lines ended by CR alone, every third block: they hold section lines
        // and span the ends of sections, as a part pasted from another system would.
        {"blocs en CR dans un fichier CR LF", [](int i, int) { return QByteArray((i / 7) % 3 == 1 ? "\r" : "\r\n"); }},
        {"LF, CR LF et CR mêlés", [](int i, int) { return QByteArray(i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r"); }},
    };
    using Casse = std::function<QString(const QString&)>;
    const std::vector<std::pair<const char*, Casse>> casses = {
        {"tel quel", [](const QString& s) { return s; }},
        {"minuscules", [](const QString& s) { return s.toLower(); }},
        {"MAJUSCULES", [](const QString& s) { return s.toUpper(); }},
        {"Initiale", [](const QString& s) { return s.left(1).toUpper() + s.mid(1).toLower(); }},
    };
    std::vector<Ecriture> e;
    static std::vector<std::string> titres;
    titres.reserve(fins.size() * casses.size());
    for (const auto& [f, fin] : fins)
        for (const auto& [c, casse] : casses) {
            titres.push_back(std::string(f) + ", noms " + c);
            e.push_back({titres.back().c_str(), fin, casse});
        }
    return e;
}

// The file's Windows-1252 bytes: the keys spelled by the case, the section names too when
// `nomsCasses` (the names a reader looks up by a name of its own; a substance's name is data).
QByteArray ecrire(const std::vector<Section>& sections, const Ecriture& e, bool nomsCasses) {
    QStringList lignes;
    for (const Section& s : sections) {
        lignes << u'[' + (nomsCasses ? e.casse(s.nom) : s.nom) + u']';
        for (const auto& [cle, valeur] : s.cles) lignes << e.casse(cle) + u'=' + valeur;
    }
    QByteArray octets;
    for (int i = 0; i < lignes.size(); ++i) octets += encodeCp1252(lignes[i]) + e.fin(i, int(lignes.size()));
    return octets;
}

const Ecriture kReference{"référence", [](int, int) { return QByteArray("\r\n"); }, [](const QString& s) { return s; }};

// The substance table: `n` substances, every key of the table and the two of the label.
std::vector<Section> substances(int n) {
    std::vector<Section> s;
    for (int i = 0; i < n; ++i) {
        Section x{QStringLiteral("substance %1").arg(i), {}};
        for (int k = 0; k < kNombreClesTable; ++k) {
            const QString& cle = Cles_Table()[size_t(k)];
            QString v = QStringLiteral("%1 %2").arg(k).arg(i);
            if (cle == QLatin1String("CAS")) v = QStringLiteral("%1-00-%2").arg(1000 + i).arg(i % 10);
            if (cle == QLatin1String("Densité")) v = QStringLiteral("0,79") + QChar(0xA0) + QStringLiteral("0,8%1").arg(i % 10);
            x.cles.emplace_back(cle, v);
            if (k == 2) {
                x.cles.emplace_back(QStringLiteral("CI"), QStringLiteral("ci %1").arg(i));
                x.cles.emplace_back(QStringLiteral("REACH"), QStringLiteral("reach %1").arg(i));
            }
        }
        s.push_back(std::move(x));
    }
    return s;
}

QStringList lignesSubstances(std::span<const QString> cellules, const std::vector<AvertissementTable>& avertissements) {
    QStringList r;
    for (size_t i = 0; i + 25 <= cellules.size(); i += 25)
        r << QStringList(cellules.begin() + qsizetype(i), cellules.begin() + qsizetype(i + 23)).join(u'|');
    for (const AvertissementTable& a : avertissements) r << QStringLiteral("ligne %1 : %2").arg(a.ligne).arg(a.raison);
    return r;
}

QStringList enregistrements(const ContenuTable& c) {
    std::vector<QString> cellules;
    for (const EnregistrementSubstance& e : c.enregistrements) {
        cellules.push_back(e.nom);
        cellules.insert(cellules.end(), e.valeurs.begin(), e.valeurs.end());
        cellules.resize(cellules.size() + 2);
    }
    return lignesSubstances(cellules, c.avertissements);
}

// The transport table of the road: `n` entries of its thirteen keys.
std::vector<Section> entreesTransport(int n) {
    const auto& d = Description_Table(ModeTransport::Route);
    std::vector<Section> s;
    for (int i = 0; i < n; ++i) {
        Section x{QStringLiteral("%1-II-entrée %2").arg(1000 + i).arg(i), {}};
        for (int k = 0; k < kClesTransport; ++k) x.cles.emplace_back(d.cles[size_t(k)], QStringLiteral("v%1 é %2").arg(k).arg(i));
        s.push_back(std::move(x));
    }
    return s;
}

QStringList lignesTransport(const LectureTransport& l) {
    QStringList r;
    for (size_t i = 0; i < l.nombre(); ++i)
        r << l.sections.at(i) + u'|' + QStringList(l.ligne(i).begin(), l.ligne(i).end()).join(u'|');
    r << QString::number(l.numeroErreur);
    return r;
}

}  // namespace

class FinsDeLigneEtCasseTest : public KordavinTest {
protected:
    // A reader: a name and what it reads from the file's bytes, as texts to compare.
    struct Lecteur {
        const char* nom;
        std::function<QStringList(const QByteArray&)> lire;
    };

    // Each reader reads each case as it reads the reference (CR LF, names as the program
    // spells them); `plain` is the reader whose reading of the reference the others must give.
    void verifier(const std::vector<Section>& contenu, bool nomsCasses, const std::vector<Lecteur>& lecteurs, size_t plain = 0) {
        const QStringList attendu = lecteurs[plain].lire(ecrire(contenu, kReference, nomsCasses));
        ASSERT_GT(attendu.size(), 1);
        for (const Ecriture& e : ecritures()) {
            const QByteArray octets = ecrire(contenu, e, nomsCasses);
            for (const Lecteur& l : lecteurs) {
                const QStringList lu = l.lire(octets);
                // The first difference only: a table holds thousands of lines.
                qsizetype i = 0;
                while (i < lu.size() && i < attendu.size() && lu[i] == attendu[i]) ++i;
                EXPECT_TRUE(i == lu.size() && i == attendu.size())
                    << l.nom << ", " << e.titre << ": ligne " << i << " de " << attendu.size() << " lue " << lu.value(i).left(200).toStdString()
                    << " au lieu de " << attendu.value(i).left(200).toStdString() << " (" << lu.size() << " lues)";
            }
        }
    }

    QString fichier(const QString& nom, const QByteArray& octets) {
        IniFile::viderCache();
        const QString c = donnees_ + nom;
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        return c;
    }
};

// The substance table read by the window's load (in parts on several threads, from its text
// and from its bytes, cut for one thread, for four and for eight whatever the machine's cores) and record
// by record, short and long (4,000 substances, well past the length read in parts).
TEST_F(FinsDeLigneEtCasseTest, LaTableDesSubstances) {
    // The grid's rows read with the work cut for `fils` threads.
    const auto lignesGrille = [](int fils, auto source) {
        return [fils, source](const QByteArray& o) {
            // The number before put back on the way out, whatever happens.
            struct Fils {
                int avant;
                ~Fils() { InstallerNombreFils(avant); }
            } const retour{InstallerNombreFils(fils)};
            std::vector<AvertissementTable> a;
            const TextesTable c = Lire_Lignes_Table(source(o), 25, a);
            return lignesSubstances(c, a);
        };
    };
    const auto texte = [](const QByteArray& o) { return decodeDataFile(o); };
    const auto octets = [](const QByteArray& o) { return o; };
    const std::vector<Lecteur> lecteurs = {
        {"enregistrements", [](const QByteArray& o) { return enregistrements(Lire_Texte_Table(decodeDataFile(o))); }},
        {"lignes de la grille, du texte, un fil", lignesGrille(1, texte)},
        {"lignes de la grille, du texte, quatre fils", lignesGrille(4, texte)},
        {"lignes de la grille, des octets, un fil", lignesGrille(1, octets)},
        {"lignes de la grille, des octets, quatre fils", lignesGrille(4, octets)},
        {"lignes de la grille, du texte, huit fils", lignesGrille(8, texte)},
        {"lignes de la grille, des octets, huit fils", lignesGrille(8, octets)},
        {"fichier lu par Lire_Table", [this](const QByteArray& o) {
             return enregistrements(Lire_Table(fichier(QStringLiteral("DataSubs.sbs"), o)).contenu);
         }},
    };
    verifier(substances(5), false, lecteurs);
    // A substance taken out of the text (the window's deletion) leaves the others as they were.
    verifier(substances(5), false, {{"retrait d'une substance", [](const QByteArray& o) {
                 QString texte = decodeDataFile(o);
                 EXPECT_TRUE(Retirer_Section(texte, QStringLiteral("substance 2")));
                 return enregistrements(Lire_Texte_Table(texte));
             }}});
    const std::vector<Section> longue = substances(4000);
    ASSERT_GT(ecrire(longue, kReference, false).size(), 1024 * 1024);
    verifier(longue, false, lecteurs);
}

// The look-ups of one substance (by name, by number, the label's own "CI" and "REACH"; the
// components' look-up by number finds its key the same way, through Chercher_Cle_Numero).
TEST_F(FinsDeLigneEtCasseTest, LesRecherchesDUneSubstance) {
    verifier(substances(6), false, {{"recherches", [](const QByteArray& o) {
                 const QString texte = decodeDataFile(o);
                 QStringList r;
                 auto garder = [&](const std::optional<SubstanceTrouvee>& s) {
                     r << (s ? s->enregistrement.nom + u'|' + s->valeur(QStringLiteral("CAS")) + u'|' + s->valeur(QStringLiteral("Densité")) +
                                   u'|' + s->ci + u'|' + s->reach + u'|' + s->valeur(QStringLiteral("ICPE"))
                             : QStringLiteral("rien"));
                 };
                 garder(Substance_Par_Nom(texte, QStringLiteral("SUBSTANCE 4")));
                 for (const auto& [cle, numero] : {std::pair{"CAS", "1002-00-2"}, {"EINECS", "2 3"}, {"CE", "1 5"}, {"CAS", "1002"}}) {
                     qsizetype depuis = 0;
                     garder(Substance_Par_Numero(texte, QString::fromLatin1(cle), QString::fromLatin1(numero), depuis));
                 }
                 return r;
             }}});
}

// The three transport tables: read by the window in one part and in four, from the text and
// from the file's bytes.
TEST_F(FinsDeLigneEtCasseTest, LesTablesDeTransport) {
    const std::vector<Lecteur> lecteurs = {
        {"une partie", [](const QByteArray& o) { return lignesTransport(Lire_Texte_Transport(ModeTransport::Route, decodeDataFile(o), {}, true, 1)); }},
        {"quatre parties", [](const QByteArray& o) { return lignesTransport(Lire_Texte_Transport(ModeTransport::Route, decodeDataFile(o), {}, true, 4)); }},
        {"fichier", [this](const QByteArray& o) {
             return lignesTransport(Lire_Table_Transport(ModeTransport::Route, fichier(QStringLiteral("ADR.clp"), o)));
         }},
    };
    verifier(entreesTransport(4), false, lecteurs);
    const std::vector<Section> longue = entreesTransport(6000);
    ASSERT_GT(ecrire(longue, kReference, false).size(), 1024 * 1024);
    verifier(longue, false, lecteurs);
}

// The INI layer: a value read by the first look-up of a file (one pass over its bytes), by the
// look-ups after it (an index of the sections, and of the keys of a long section), the
// sections and the entries of a section.
TEST_F(FinsDeLigneEtCasseTest, LaCoucheINI) {
    std::vector<Section> contenu = {
        {QStringLiteral("Préférences"), {{QStringLiteral("Système SGH"), QStringLiteral("1")}, {QStringLiteral("DIR BMP et FDS"), QStringLiteral("/d")}}},
        {QStringLiteral("Œuvre Ÿ"), {{QStringLiteral("Clé Œuvre"), QStringLiteral("œ")}, {QStringLiteral("ÿ Š Ž"), QStringLiteral("š")}}},
        {QStringLiteral("Longue"), {}},
        {QStringLiteral("Fin"), {{QStringLiteral("Dernière"), QStringLiteral("z")}}},
    };
    for (int k = 0; k < 40; ++k) contenu[2].cles.emplace_back(QStringLiteral("Clé%1").arg(k), QString::number(k));
    auto toutLire = [contenu](const QString& chemin) {
        QStringList r;
        for (const Section& s : contenu)
            for (const auto& [cle, v] : s.cles) r << s.nom + u'|' + cle + u'|' + IniFile::lire(chemin, s.nom, cle);
        return r;
    };
    verifier(contenu, true, {
        {"lectures indexées", [&, this](const QByteArray& o) { return toutLire(fichier(QStringLiteral("a.ini"), o)); }},
        {"premières lectures",
         [&, this](const QByteArray& o) {
             const QString chemin = fichier(QStringLiteral("a.ini"), o);
             QStringList r;
             for (const Section& s : contenu)
                 for (const auto& [cle, v] : s.cles) {
                     IniFile::viderCache();
                     r << s.nom + u'|' + cle + u'|' + LireINI(chemin, s.nom, cle);
                 }
             return r;
         }},
        {"sections et entrées", [&, this](const QByteArray& o) {
             const QString chemin = fichier(QStringLiteral("a.ini"), o);
             QStringList r;
             for (const QString& s : IniFile::sections(chemin))
                 for (const auto& [cle, v] : IniFile::entrees(chemin, s)) {
                     // Spelled as the file spells them: compared without case.
                     QString nom = s, c = cle;
                     for (const Section& x : contenu)
                         if (x.nom.compare(s, Qt::CaseInsensitive) == 0) nom = x.nom;
                     for (const Section& x : contenu)
                         for (const auto& [k, w] : x.cles)
                             if (k.compare(cle, Qt::CaseInsensitive) == 0) c = k;
                     r << nom + u'|' + c + u'|' + v;
                 }
             return r;
         }},
    });
}

// The files read through the INI layer by the program's own readers: the stock phrases, the
// code lists, the supplier book and the label document.
TEST_F(FinsDeLigneEtCasseTest, LesFichiersLusParLaCoucheINI) {
    verifier({{QStringLiteral("Notes Composants"),
               {{QStringLiteral("NbrPhrases"), QStringLiteral("3")}, {QStringLiteral("Phrases_1"), QStringLiteral("un")},
                {QStringLiteral("Phrases_2"), QStringLiteral("deux é")}, {QStringLiteral("Phrases_3"), QStringLiteral("trois")}}}},
             true, {{"phrases types", [this](const QByteArray& o) {
                 fichier(QStringLiteral("lstPhrase.fds"), o);
                 return PhrasesFDS::Lire(QStringLiteral("Notes Composants"));
             }}});
    std::vector<Section> tmp, ced = {{QStringLiteral("01"), {{QStringLiteral("CED"), QStringLiteral("DÉCHETS")}}}};
    for (int i = 1; i <= 4; ++i) {
        tmp.push_back({QString::number(i), {{QStringLiteral("TMP"), QStringLiteral("Table %1").arg(i)}}});
        ced.push_back({QStringLiteral("01 01 0%1").arg(i), {{QStringLiteral("CED"), QStringLiteral("déchet %1").arg(i)}}});
    }
    verifier(tmp, true, {{"maladies professionnelles", [this](const QByteArray& o) {
                 fichier(QStringLiteral("TMP.clp"), o);
                 return Tables_TMP();
             }}});
    verifier(ced, true, {{"déchets", [this](const QByteArray& o) {
                 fichier(QStringLiteral("CED.clp"), o);
                 return Chapitres_Codes_FDS(Fichier_Code_FDS(QStringLiteral("CED.clp")), QStringLiteral("CED")) + Codes_CED(QStringLiteral("01"));
             }}});
    std::vector<Section> fournisseurs;
    for (int i = 0; i < 4; ++i)
        fournisseurs.push_back({QStringLiteral("fournisseur %1").arg(i),
                                {{QStringLiteral("Répertoire logo"), QStringLiteral("/logo%1.png").arg(i)},
                                 {QStringLiteral("Taille logo"), QString::number(10 + i)},
                                 {QStringLiteral("Adresse fournisseur"), QStringLiteral("rue ") + QChar(0xA0) + QString::number(i)}}});
    verifier(fournisseurs, true, {{"fournisseur supprimé du carnet", [this](const QByteArray& o) {
                 QFile::remove(Fichier_Fournisseurs());
                 fichier(QFileInfo(Fichier_Fournisseurs()).fileName(), o);
                 EXPECT_TRUE(SupprimerSectionINI(QStringLiteral("Fournisseur 1"), Fichier_Fournisseurs()));
                 QStringList r;
                 const QStringList restants = IniFile::sections(Fichier_Fournisseurs());
                 for (const QString& s : restants) r << s.toCaseFolded() + u'|' + LireINI(Fichier_Fournisseurs(), s, QStringLiteral("Taille logo"));
                 return r;
             }}});
    verifier(fournisseurs, true, {{"carnet des fournisseurs", [this, fournisseurs](const QByteArray& o) {
                 QFile::remove(Fichier_Fournisseurs());
                 fichier(QFileInfo(Fichier_Fournisseurs()).fileName(), o);
                 QStringList r;
                 for (const QString& s : IniFile::sections(Fichier_Fournisseurs())) r << s.toCaseFolded();
                 for (const Section& s : fournisseurs)
                     for (const auto& [cle, v] : s.cles) r << LireINI(Fichier_Fournisseurs(), s.nom, cle);
                 return r;
             }}});
    std::vector<Section> etiquette;
    for (const QString& s : Sections_Etiquette())
        etiquette.push_back({s, {{QStringLiteral("Clé de ") + s, s + QStringLiteral(" é")}, {QStringLiteral("Autre"), QStringLiteral("x")}}});
    verifier(etiquette, true, {{"document étiquette", [this, etiquette](const QByteArray& o) {
                 QString raison;
                 EXPECT_TRUE(Charger_Document_Etiquette(fichier(QStringLiteral("a.sgh"), o), raison)) << raison.toStdString();
                 QStringList r = Sections_Absentes_Document_Etiquette();
                 for (const Section& s : etiquette)
                     for (const auto& [cle, v] : s.cles) r << LireINI(Chemin_Document_Etiquette(), s.nom, cle);
                 return r;
             }}});
}

// The case of the fault found: three substances written on another system (lines ended by CR
// alone) inside a CR LF table were read as one record, named from the first header to the
// last, with the numbers and classes of the last.
TEST_F(FinsDeLigneEtCasseTest, UnBlocEnCRNeFusionnePasTroisSubstances) {
    const QByteArray octets = "[alpha]\r\nCAS=64-17-5\r\n[gamma CR]\rCAS=67-64-1\r[delta CR]\rCAS=71-43-2\rClasseSGH=Carc. 1A; Muta. 1B\r"
                              "[epsilon CR]\rcas=7732-18-5\r[zeta]\r\nCas=64-19-7\r\n";
    const ContenuTable t = Lire_Texte_Table(decodeDataFile(octets));
    ASSERT_EQ(t.enregistrements.size(), 5u);
    const QStringList noms = {QStringLiteral("alpha"), QStringLiteral("gamma CR"), QStringLiteral("delta CR"), QStringLiteral("epsilon CR"),
                              QStringLiteral("zeta")};
    const QStringList cas = {QStringLiteral("64-17-5"), QStringLiteral("67-64-1"), QStringLiteral("71-43-2"), QStringLiteral("7732-18-5"),
                             QStringLiteral("64-19-7")};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.enregistrements[i].nom, noms[qsizetype(i)]);
        EXPECT_EQ(t.enregistrements[i].valeurs[0], cas[qsizetype(i)]);
        EXPECT_EQ(t.enregistrements[i].valeurs[17].isEmpty(), i != 2) << i;
    }
    EXPECT_TRUE(t.avertissements.empty());
}

// A value written under a key or section that the file spells otherwise goes into that line,
// which keeps the file's spelling; nothing is added twice. Through the INI layer (every
// single-value write: settings, substance saving, supplier book, transport entries) and
// through the import into the substance table.
TEST_F(FinsDeLigneEtCasseTest, LEcritureGardeLOrthographeDuFichier) {
    const std::vector<Section> contenu = {{QStringLiteral("éthanol"), {{QStringLiteral("CAS"), QStringLiteral("64-17-5")}, {QStringLiteral("Densité"), QStringLiteral("0,79")}}},
                                          {QStringLiteral("zeta"), {{QStringLiteral("CAS"), QStringLiteral("1-1-1")}}}};
    for (const Ecriture& e : ecritures()) {
        SCOPED_TRACE(e.titre);
        const QString chemin = fichier(QStringLiteral("DataSubs.sbs"), ecrire(contenu, e, true));
        ASSERT_TRUE(IniFile::ecrire(chemin, QStringLiteral("éthanol"), QStringLiteral("Densité"), QStringLiteral("0,80")));
        LigneImportee ligne;
        ligne[0] = QStringLiteral("zeta");
        ligne[1] = QStringLiteral("2-2-2");
        std::array<bool, 23> mappees{};
        mappees[1] = true;
        ASSERT_TRUE(Ecrire_Lignes_Importees(chemin, {ligne}, mappees).ecrit);
        IniFile::viderCache();
        const QStringList lignes = IniFile::decouperLignes(decodeDataFile(lireOctets(chemin)));
        const QStringList attendues = {u'[' + e.casse(QStringLiteral("éthanol")) + u']', e.casse(QStringLiteral("CAS")) + QStringLiteral("=64-17-5"),
                                       e.casse(QStringLiteral("Densité")) + QStringLiteral("=0,80"), u'[' + e.casse(QStringLiteral("zeta")) + u']',
                                       e.casse(QStringLiteral("CAS")) + QStringLiteral("=2-2-2")};
        EXPECT_EQ(lignes, attendues);
    }
}

// A key looked up by number is a key that opens its line: "ce=" at the end of "Prudence=" (now
// that keys are read in any letter case) is no index number.
TEST_F(FinsDeLigneEtCasseTest, UneCleNeSeTrouvePasALaFinDUneAutre) {
    const QString texte = QStringLiteral("[a]\r\nPrudence=15 3\r\nICPE=15 4\r\n[b]\r\n  ce=15 3\r\n[c]\rpe=15 4\r");
    const struct {
        const char* cle;
        const char* numero;
        const char* attendue;
    } cas[] = {{"CE", "15 3", "b"}, {"PE", "15 4", "c"}, {"CAS", "15 3", ""}};
    for (const auto& c : cas) {
        qsizetype depuis = 0;
        const auto s = Substance_Par_Numero(texte, QString::fromLatin1(c.cle), QString::fromLatin1(c.numero), depuis);
        EXPECT_EQ(s ? s->enregistrement.nom : QString(), QString::fromLatin1(c.attendue)) << c.cle;
    }
}

// A key written twice in one section by hand, in two letter cases: the substance table's
// reader keeps the last value of a key, the INI layer the first. A value written by the
// program (a record saved, a workbook imported) goes into the first line and takes the later
// ones away, so that both read the value written, even when it equals the first one's; a key
// removed goes with its copies.
TEST_F(FinsDeLigneEtCasseTest, UneCleEnDoubleNeCachePasLaValeurEcrite) {
    const QByteArray octets =
        encodeCp1252(QStringLiteral("[x]\r\nCAS=1-1-1\r\nDensité=0,9\r\ncas=2-2-2\r\n CAS =3-3-3\r\n[y]\r\nCAS=9-9-9\r\ncas=8-8-8\r\n"));
    const std::vector<std::pair<const char*, std::function<bool(const QString&, const QString&)>>> ecrivains = {
        {"écriture d'une valeur", [](const QString& chemin, const QString& v) { return IniFile::ecrire(chemin, QStringLiteral("x"), QStringLiteral("CAS"), v); }},
        {"import d'un classeur", [](const QString& chemin, const QString& v) {
             LigneImportee ligne;
             ligne[0] = QStringLiteral("x");
             ligne[1] = v;
             std::array<bool, 23> mappees{};
             mappees[1] = true;
             return Ecrire_Lignes_Importees(chemin, {ligne}, mappees).ecrit;
         }},
    };
    for (const auto& [nom, ecrire] : ecrivains)
        for (const QString valeur : {QStringLiteral("5-5-5"), QStringLiteral("1-1-1")}) {
            SCOPED_TRACE(std::string(nom) + ", " + valeur.toStdString());
            const QString chemin = fichier(QStringLiteral("DataSubs.sbs"), octets);
            ASSERT_TRUE(ecrire(chemin, valeur));
            IniFile::viderCache();
            const ContenuTable t = Lire_Table(chemin).contenu;
            ASSERT_EQ(t.enregistrements.size(), 2u);
            EXPECT_EQ(t.enregistrements[0].valeurs[0], valeur);
            EXPECT_EQ(t.enregistrements[0].valeurs[8], QStringLiteral("0,9"));
            EXPECT_EQ(LireINI(chemin, QStringLiteral("x"), QStringLiteral("cas")), valeur);
            // The other section, not written, keeps both its lines.
            EXPECT_EQ(t.enregistrements[1].valeurs[0], QStringLiteral("8-8-8"));
            EXPECT_EQ(QString::fromLatin1(lireOctets(chemin)).count(QStringLiteral("=8-8-8")), 1);
            // A key taken away leaves no copy behind for the table's reader to find.
            ASSERT_TRUE(IniFile::supprimerCle(chemin, QStringLiteral("y"), QStringLiteral("CAS")));
            IniFile::viderCache();
            EXPECT_TRUE(Lire_Table(chemin).contenu.enregistrements[1].valeurs[0].isEmpty());
        }
}
