// What a writer of the program writes, its reader takes back as text: the substance table, the
// transport tables and the settings file, each through its writer and its reader, for strings
// of any Unicode that a text box lets in (what cannot be stored is kept out at the box, see
// platform/SaisieStockable.h). Nothing written is refused or lost at reading; each value reads
// back as that file's rules make it.
#include "KordavinTest.h"
#include "Proprietes.h"

#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "substances/EcritureFiches.h"
#include "substances/TableSubstances.h"
#include "transport/TableTransport.h"

#include <QFile>
#include <cstdio>
#include <ostream>


namespace {

class RelectureTest : public KordavinTest {};

// Strings of any Unicode mixed with the characters where faults live; what a box lets in, as a
// writer receives it: the rule of what can be stored, written in the test (proprietes::Garde),
// so that a reader that takes a character the rule keeps (U+FFFD among them) for damage fails.
rc::Gen<QString> texteSaisi() {
    using namespace rc;
    const std::vector<QString> rares = {
        QString(QChar(0)), QStringLiteral("\x01"), QStringLiteral("\x0c"), QStringLiteral("\x7f"), QStringLiteral("\t"),
        QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\uFFFD"), QString(Chr(159)),
        QString(Chr(160)), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("="), QStringLiteral(";"),
        QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("é"), QStringLiteral("\u20AC"), QStringLiteral("\U0001F600"),
        // The five characters Windows-1252 gives no byte of their own: written as the bytes
        // 0x81, 0x8D, 0x8F, 0x90, 0x9D, a table's reader would take them for damage.
        QStringLiteral("\u0081"), QStringLiteral("\u008D"), QStringLiteral("\u008F"), QStringLiteral("\u0090"), QStringLiteral("\u009D")};
    const auto morceau = gen::weightedOneOf<QString>({
        {4, gen::map(gen::scale(0.1, gen::container<std::string>(gen::inRange('a', 'z'))), [](const std::string& s) { return QString::fromStdString(s); })},
        {4, gen::elementOf(rares)},
        {1, gen::map(gen::inRange<int>(1, 0xFFFF), [](int c) { return QChar::isSurrogate(char16_t(c)) ? QString() : QString(QChar(c)); })},
    });
    return gen::map(
        gen::weightedOneOf<QString>({
            {20, gen::map(gen::scale(0.3, gen::container<std::vector<QString>>(morceau)),
                          [](const std::vector<QString>& v) { return v.empty() ? QString() : QStringList(v.begin(), v.end()).join(QString()); })},
            // Longer than the 10,239 characters a profile read once held.
            {1, gen::map(gen::inRange(10240, 12000), [](int n) { return QStringLiteral("d") + QString(n, QLatin1Char('x')) + QStringLiteral("\uFFFD fin"); })},
        }),
        [](const QString& t) { return proprietes::Garde(t); });
}

// A line break inside a value is written as the profile files write it: Chr(160).
QString sansSauts(QString v) {
    return v.replace(QStringLiteral("\r\n"), Chr(160)).replace(u'\r', ChrC(160)).replace(u'\n', ChrC(160));
}


const QByteArray kTableSaine = "[Eau]\r\nCAS=7732-18-5\r\nDanger=\r\n[Ethanol]\r\nCAS=64-17-5\r\nDanger=H225\r\n";

}  // namespace

// The substance table: a record written as the program's writers write one (the section named
// by the product name on one line, trimmed, brackets as parentheses; every key in one atomic
// write, through the table's one writer), then the table read by the grid's reader (from the file's bytes) and by the records'
// reader: the record is there, under its name, with every value as written (blanks at either
// end trimmed, line breaks as Chr(160)); the records before it are unchanged; nothing is told.
PROPRIETE_F(ProprieteRelectureSubstances, RelectureTest, ARecordWrittenIsReadBackWhole, 150, 10000) {
    // A third of the records hold only characters a Windows-1252 table has a byte for (ASCII,
    // U+00A0 to U+00FF, "€", "Ÿ"), and the five it has none of their own: the file stays
    // Windows-1252 unless those five turn it UTF-8. Any other character becomes "x".
    const bool cp1252Seul = *rc::gen::inRange(0, 3) == 0;
    auto restreint = [cp1252Seul](QString t) {
        if (!cp1252Seul) return t;
        for (QChar& c : t) {
            const char16_t u = c.unicode();
            const bool cinq = u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
            if (!(u < 0x80 || (u >= 0xA0 && u <= 0xFF) || u == 0x20AC || u == 0x0178 || cinq)) c = u'x';
        }
        return t;
    };
    RC_TAG(cp1252Seul ? "caractères de Windows-1252 et les cinq" : "tout Unicode");
    const QString saisi = restreint(*texteSaisi());
    // The name as the main window's "Ajouter" forms it: the product name on one line, trimmed,
    // brackets as parentheses, and without blanks of any kind at its ends (as a header reads).
    QString nom = Trim(Joindre_Lignes(Trim(saisi), u' '));
    Crochets_Parentheses(nom);
    nom = nom.trimmed();
    // A name of blanks only (Chr(160), tabs) names no section: the program writes no record
    // for it, as for an empty name.
    RC_PRE(!nom.isEmpty());
    // A name of the other records: the writer would write into that record, and the program
    // asks first (its own tests).
    RC_PRE(nom.compare(QStringLiteral("Eau"), Qt::CaseInsensitive) != 0 && nom.compare(QStringLiteral("Ethanol"), Qt::CaseInsensitive) != 0);
    std::array<QString, kNombreClesTable> valeurs;
    for (QString& v : valeurs) v = restreint(*texteSaisi());
    RC_TAG(nom.contains(QChar(0xFFFD)) ? "U+FFFD dans le nom" : "nom sans U+FFFD");
    RC_TAG(saisi.size() > 10239 ? "plus de 10239" : "court");

    const QString chemin = ecrireFichier(QStringLiteral("DataSubs.sbs"), kTableSaine);
    {
        // Through the table's one writer, as every save of the program writes a record.
        EcritureFiches table(chemin);
        std::vector<std::pair<QString, QString>> ecrites;
        for (int k = 0; k < kNombreClesTable; ++k) ecrites.emplace_back(Cles_Table()[size_t(k)], valeurs[size_t(k)]);
        RC_ASSERT(table.ecrire(nom, ecrites, {}, true));
        RC_ASSERT(table.valider());
    }
    const LectureTable lu = Lire_Table(chemin);
    RC_ASSERT(lu.etat == LectureTable::Etat::Lue);
    RC_ASSERT(lu.contenu.avertissements.empty());
    RC_ASSERT(lu.contenu.enregistrements.size() == 3u);
    RC_ASSERT(lu.contenu.enregistrements[0].nom == QStringLiteral("Eau"));
    RC_ASSERT(lu.contenu.enregistrements[1].valeurs[size_t(Place_Cle_Table(u"Danger"))] == QStringLiteral("H225"));
    const EnregistrementSubstance& e = lu.contenu.enregistrements[2];
    RC_ASSERT(e.nom == nom);
    for (int k = 0; k < kNombreClesTable; ++k) RC_ASSERT(e.valeurs[size_t(k)] == Trim(sansSauts(valeurs[size_t(k)])));

    // The grid's reader, from the bytes: the same row.
    QByteArray octets;
    RC_ASSERT(Lire_Octets_Fichier_Table(chemin, octets));
    std::vector<AvertissementTable> avertissements;
    const TextesTable cellules = Lire_Lignes_Table(octets, 24, avertissements);
    RC_ASSERT(avertissements.empty());
    RC_ASSERT(cellules.size() == 3u * 24u);
    RC_ASSERT(cellules[2 * 24] == nom);
    for (int k = 0; k < kNombreClesTable; ++k) RC_ASSERT(cellules[size_t(2 * 24 + 1 + k)] == e.valeurs[size_t(k)]);
}

// A substance record written by the table's writer under a name holding U+FFFD is in the grid
// at the next opening, not left out as damage.
TEST_F(RelectureTest, ASubstanceNamedWithUFFFDIsInTheGridAtTheNextOpening) {
    const QString chemin = ecrireFichier(QStringLiteral("DataSubs.sbs"), kTableSaine);
    const QString nom = QStringLiteral("Produit\uFFFDtest");
    ASSERT_TRUE(IniFile::ecrire(chemin, nom, QStringLiteral("CAS"), QStringLiteral("50-00-0")));
    QByteArray octets;
    ASSERT_TRUE(Lire_Octets_Fichier_Table(chemin, octets));
    EXPECT_TRUE(isUtf8DataFile(octets));
    std::vector<AvertissementTable> avertissements;
    const TextesTable cellules = Lire_Lignes_Table(octets, 24, avertissements);
    EXPECT_TRUE(avertissements.empty());
    ASSERT_EQ(cellules.size(), 3u * 24u);
    EXPECT_EQ(cellules[2 * 24], nom);
    EXPECT_EQ(cellules[2 * 24 + 1 + size_t(Place_Cle_Table(u"CAS"))], QStringLiteral("50-00-0"));
}

// The transport tables: an entry written by the table's writer, under the name made from its
// fields, then the table read: the entry is there once, named, its UN number and its thirteen
// values as written (line breaks as blanks, blanks at either end trimmed); nothing is told.
PROPRIETE_F(ProprieteRelectureTransport, RelectureTest, AnEntryWrittenIsReadBackWhole, 100, 10000) {
    const ModeTransport mode = *rc::gen::element(ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air);
    std::vector<QString> champs(kColonnesTransport);
    champs[0] = QStringLiteral("1230");
    for (int c = 1; c < kChampsTransport; ++c) champs[size_t(c)] = *texteSaisi();
    const QString nom = Nom_Section_Transport(mode, champs);
    RC_ASSERT(!nom.isEmpty());
    const QString table = chemin(QStringLiteral("table.clp"));
    std::vector<QString> valeurs(champs.begin() + 1, champs.begin() + kChampsTransport);
    RC_ASSERT(Ecrire_Entree_Transport(mode, table, QString(), nom, valeurs));
    const LectureTransport lu = Lire_Table_Transport(mode, table);
    RC_ASSERT(lu.numeroErreur == 0);
    RC_ASSERT(lu.degats.empty());
    RC_ASSERT(!lu.coupee());
    RC_ASSERT(lu.nombre() == 1u);
    RC_ASSERT(lu.sections.size() == 1u);
    RC_ASSERT(lu.sections[0] == nom);
    RC_ASSERT(lu.ligne(0)[0] == QStringLiteral("1230"));
    for (int c = 1; c < kChampsTransport; ++c) RC_ASSERT(lu.ligne(0)[size_t(c)] == Trim(Valeur_Transport(champs[size_t(c)])));
}

// The settings file: a value written by a setting's handler reads back as written (blanks
// and tabs at either end trimmed, as the profile functions read, line breaks as Chr(160)),
// whole beyond 10,239 characters; the other settings stay.
PROPRIETE_F(ProprieteRelectureReglages, RelectureTest, ASettingWrittenIsReadBackWhole, 150, 10000) {
    const QString valeur = *texteSaisi();
    const QString fichier = chemin(QStringLiteral("ConfETQ_utilisateur.ini"));
    RC_ASSERT(EcrireINI(fichier, QStringLiteral("Préférences"), QStringLiteral("ShowToolTip"), QStringLiteral("1")));
    RC_ASSERT(EcrireINI(fichier, QStringLiteral("Préférences"), QStringLiteral("EMail"), valeur));
    RC_ASSERT(EcrireINI(fichier, QStringLiteral("File"), QStringLiteral("Path PDF Files"), valeur));
    IniFile::viderCache();
    RC_ASSERT(LireINI(fichier, QStringLiteral("Préférences"), QStringLiteral("EMail")) == proprietes::CommeLu(sansSauts(valeur)));
    RC_ASSERT(LireINI(fichier, QStringLiteral("File"), QStringLiteral("Path PDF Files")) == proprietes::CommeLu(sansSauts(valeur)));
    RC_ASSERT(LireINI(fichier, QStringLiteral("Préférences"), QStringLiteral("ShowToolTip")) == QStringLiteral("1"));
}

// Shrunk by the property: a field holding a tab alone (pasted) made the entry's name end with
// it; the profile functions read the header without it, so that no look-up by the written name
// found the entry again. The name is written as the header reads.
TEST_F(RelectureTest, AnEntryWhoseNameEndsWithATabIsNamedAsItsHeaderReads) {
    std::vector<QString> champs(kColonnesTransport);
    champs[0] = QStringLiteral("1230");
    champs[size_t(Description_Table(ModeTransport::Route).colonneFin)] = QStringLiteral("\t");
    const QString nom = Nom_Section_Transport(ModeTransport::Route, champs);
    EXPECT_EQ(nom, QStringLiteral("1230--"));
    const QString table = chemin(QStringLiteral("ADR.clp"));
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, table, QString(), nom, std::vector<QString>(kClesTransport)));
    EXPECT_TRUE(Entree_Transport_Existe(table, nom));
    EXPECT_EQ(Lire_Table_Transport(ModeTransport::Route, table).sections, std::vector<QString>{nom});
}
