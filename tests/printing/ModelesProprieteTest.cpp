// The print layout models: what the program writes it reads back, whatever file it writes into.
// Any bytes stand in the model's place (a model of the program, another program's, a damaged
// one, one stored as UTF-8 with a byte-order mark that holds bytes that are not UTF-8); the
// values a dialog would save are written into it, then read again: each value comes back as
// written, and nothing is read as damaged. The same for the values read from those bytes
// (a model opened, once or twice in the session, then saved as it was opened).
//
// The expected values are written here from the layout of the two models (each key with its
// range and its reader's default), never asked of the reader under test.

#include "KordavinTest.h"
#include "Proprietes.h"

#include "printing/Modeles.h"

#include <QFile>
#include <QStringDecoder>

#include <string>
#include <vector>

namespace {

// The keys of a model as its layout gives them, in writing order: a number within its range,
// a switch "0"/"1", or a text (the folder of the label pictures).
struct Cle {
    enum Genre { Nombre, Choix, Texte };
    const char* section;
    const char* nom;
    Genre genre;
    int min = 0, max = 0;
    // The upper end of the range follows the paper and the orientation (the page's width or
    // height plus one): a value read above `max` may be another paper's.
    bool selonPapier = false;
};

// ".mtq": labels across and down 1 to 20, enlargement -80 to 100 %, orientation, the two
// spacings (their scroll bars end at 10 mm), frame, colour, copies index 0 to 19.
const std::vector<Cle> kImpression{
    {"Disposition", "Nombre étiquettes suivant X", Cle::Nombre, 1, 20},
    {"Disposition", "Nombre étiquettes suivant Y", Cle::Nombre, 1, 20},
    {"Disposition", "Taux d'agrandissement", Cle::Nombre, -80, 100},
    {"Disposition", "Orientation", Cle::Choix},
    {"Marges", "Marge4", Cle::Nombre, 0, 10},
    {"Marges", "Marge5", Cle::Nombre, 0, 10},
    {"Options", "Encadrement", Cle::Nombre, 0, 1},
    {"Options", "Couleur", Cle::Choix},
    {"Options", "Nombre copies", Cle::Nombre, 0, 19},
};
// ".mts": the folder, scale -99 to 100 %, orientation, size, four margins (their scroll bars
// end at 211 mm on A4 in portrait, further on larger paper or in landscape), two spacings up to 50 mm, frame, colour, copies.
const std::vector<Cle> kMultiEtiquettes{
    {"Etiquettes", "Répertoire étiquettes", Cle::Texte},
    {"Disposition", "Taux d'agrandissement", Cle::Nombre, -99, 100},
    {"Disposition", "Orientation", Cle::Choix},
    {"Disposition", "Taille", Cle::Choix},
    {"Marges", "Marge0", Cle::Nombre, 0, 211, true},
    {"Marges", "Marge1", Cle::Nombre, 0, 211, true},
    {"Marges", "Marge2", Cle::Nombre, 0, 211, true},
    {"Marges", "Marge3", Cle::Nombre, 0, 211, true},
    {"Marges", "Marge4", Cle::Nombre, 0, 50},
    {"Marges", "Marge5", Cle::Nombre, 0, 50},
    {"Options", "Encadrement", Cle::Nombre, 0, 1},
    {"Options", "Couleur", Cle::Choix},
    {"Options", "Nombre copies", Cle::Nombre, 0, 19},
};

// ".mtq", optional: the four page margins (left, right, top, bottom), whole millimetres, kept
// only for an axis where the labels stand off the centre; a margin left out reads as "".
const std::vector<Cle> kMargesImpression{
    {"Marges", "Marge0", Cle::Nombre, 0, 298, true},
    {"Marges", "Marge1", Cle::Nombre, 0, 298, true},
    {"Marges", "Marge2", Cle::Nombre, 0, 298, true},
    {"Marges", "Marge3", Cle::Nombre, 0, 298, true},
};

QByteArray enOctets(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// Lines of a model-like file, as text: a section of the models with some of its keys, a header
// (one of the models' sections, another one, one without its "]"), a key of the models with a
// value (a number, a word, nothing, a byte that is not UTF-8), another key, or a line without "=".
rc::Gen<std::string> genLigne() {
    static const std::vector<std::string> sections{"Disposition", "Marges", "Options", "Etiquettes", "Autre", "disposition"};
    static const std::vector<std::string> cles{
        "Nombre étiquettes suivant X", "Nombre étiquettes suivant Y", "Taux d'agrandissement", "Orientation", "Taille",
        "Marge0", "Marge3", "Marge4", "Marge5", "Encadrement", "Couleur", "Nombre copies", "Répertoire étiquettes", "Autre clé"};
    // Values with a byte that is not UTF-8 in them ("\xE9" alone) among the others.
    static const std::vector<std::string> saines{"", "0", "1", "3", "-5", "20", "250", "abc", "0e3", " 7 ", "C:\\étiquettes",
                                                 "€ œ Ÿ", "\xEF\xBF\xBD"};
    static const std::vector<std::string> octetsSeuls{"C:\\\xE9t\xE9", "5\xE9", "\xC7\xC6"};
    const auto valeur = rc::gen::weightedOneOf<std::string>({{2, rc::gen::elementOf(saines)}, {1, rc::gen::elementOf(octetsSeuls)}});
    // A section of the models with some of its own keys, as a model holds them.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> blocs{
        {"Etiquettes", {"Répertoire étiquettes"}},
        {"Disposition", {"Nombre étiquettes suivant X", "Nombre étiquettes suivant Y", "Taux d'agrandissement", "Orientation", "Taille"}},
        {"Marges", {"Marge0", "Marge1", "Marge2", "Marge3", "Marge4", "Marge5"}},
        {"Options", {"Encadrement", "Couleur", "Nombre copies"}},
    };
    const auto bloc = rc::gen::mapcat(rc::gen::elementOf(blocs), [valeur](const std::pair<std::string, std::vector<std::string>>& b) {
        return rc::gen::map(rc::gen::container<std::vector<std::pair<std::string, std::string>>>(
                                rc::gen::pair(rc::gen::elementOf(b.second), valeur)),
                            [titre = b.first](const std::vector<std::pair<std::string, std::string>>& cles) {
                                std::string t = "[" + titre + "]";
                                for (const auto& [c, v] : cles) t += "\r\n" + c + "=" + v;
                                return t;
                            });
    });
    return rc::gen::weightedOneOf<std::string>({
        {4, bloc},
        {2, rc::gen::map(rc::gen::elementOf(sections), [](const std::string& s) { return "[" + s + "]"; })},
        {1, rc::gen::map(rc::gen::elementOf(sections), [](const std::string& s) { return "[" + s; })},
        {6, rc::gen::apply([](const std::string& c, const std::string& v) { return c + "=" + v; }, rc::gen::elementOf(cles),
                           valeur)},
        {1, rc::gen::map(rc::gen::elementOf(cles), [](const std::string& c) { return c; })},
    });
}

// A file as the program may find it in a model's place. Text files are UTF-8, with or without
// the byte-order mark, or Windows-1252 (é as one byte); then damage may fall anywhere in them:
// bytes 0x80 to 0xFF (in a file marked UTF-8, bytes that are not UTF-8), a lone CR, a NUL, a
// second byte-order mark. Or bytes of any kind.
rc::Gen<std::string> genFichier() {
    const auto texte = rc::gen::apply(
        [](const std::vector<std::string>& lignes, int codage, const std::vector<std::pair<int, std::string>>& degats) {
            std::string t;
            for (const std::string& l : lignes) t += l + "\r\n";
            if (codage == 2) {
                // Windows-1252: the accented letters as their one byte.
                const QByteArray b = QString::fromUtf8(t.data(), qsizetype(t.size())).toLatin1();
                t.assign(b.constData(), size_t(b.size()));
            }
            for (const auto& [place, octets] : degats) t.insert(t.empty() ? 0 : size_t(place) % (t.size() + 1), octets);
            return codage == 0 ? "\xEF\xBB\xBF" + t : t;
        },
        rc::gen::container<std::vector<std::string>>(genLigne()), rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 2}}),
        rc::gen::container<std::vector<std::pair<int, std::string>>>(rc::gen::pair(
            rc::gen::inRange(0, 1 << 16),
            rc::gen::weightedOneOf<std::string>({
                {6, rc::gen::map(rc::gen::container<std::string>(rc::gen::inRange<char>(char(0x80), char(0xFF))),
                                 [](std::string s) { return s.empty() ? std::string("\xE9") : s; })},
                {1, rc::gen::just(std::string("\r"))},
                {1, rc::gen::just(std::string(1, '\0'))},
                {1, rc::gen::just(std::string("\xEF\xBB\xBF"))},
            }))));
    return rc::gen::weightedOneOf<std::string>({{5, texte}, {1, rc::gen::arbitrary<std::string>()}});
}

// The folder of the label pictures as the folder field may hold it: one line, no blank at
// either end (the profile functions drop the blanks at a value's ends), often empty (the
// reader's default then comes back: a missing or empty key takes its default).
rc::Gen<QString> genDossier() {
    static const std::vector<char16_t> lettres{u'C', u':', u'\\', u'/', u'a', u'z', u'é', u'Ÿ', u'€', u'œ', u'=', u'[', u']',
                                               u';', u' ', u'\t', 0x00A0, 0xFFFD, 0x00FF, u'0'};
    return rc::gen::weightedOneOf<QString>({
        {1, rc::gen::just(QString())},
        {4, rc::gen::map(rc::gen::container<std::vector<char16_t>>(rc::gen::elementOf(lettres)), [](const std::vector<char16_t>& v) {
             QString s;
             for (const char16_t c : v) s += QChar(c);
             // A character outside the Basic Multilingual Plane now and then.
             if (s.size() % 5 == 4) s += QString::fromUcs4(U"\U0001F9EA");
             while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
             while (!s.isEmpty() && s.front().isSpace()) s.remove(0, 1);
             return s;
         })},
    });
}

// The values of every key, in writing order, as a dialog saves them.
rc::Gen<QStringList> genValeurs(const std::vector<Cle>& cles) {
    std::vector<rc::Gen<QString>> g;
    for (const Cle& c : cles) {
        switch (c.genre) {
        case Cle::Nombre:
            g.push_back(rc::gen::map(rc::gen::inRange(c.min, c.max + 1), [](int n) { return QString::number(n); }));
            break;
        case Cle::Choix: g.push_back(rc::gen::element(QStringLiteral("0"), QStringLiteral("1"))); break;
        case Cle::Texte: g.push_back(genDossier()); break;
        }
    }
    return rc::gen::exec([g] {
        QStringList v;
        for (const auto& x : g) v << *x;
        return v;
    });
}

// The optional page margins as the label print dialog saves them: none for a centred axis.
rc::Gen<QStringList> genMarges() {
    const auto axe = rc::gen::weightedOneOf<QStringList>({
        {1, rc::gen::just(QStringList{QString(), QString()})},
        {2, rc::gen::map(rc::gen::pair(rc::gen::inRange(kMargesImpression[0].min, kMargesImpression[0].max + 1),
                                       rc::gen::inRange(kMargesImpression[1].min, kMargesImpression[1].max + 1)),
                         [](const std::pair<int, int>& m) { return QStringList{QString::number(m.first), QString::number(m.second)}; })},
    });
    return rc::gen::apply([](const QStringList& h, const QStringList& v) { return h + v; }, axe, axe);
}

class ModelesEcrits : public KordavinTest {
protected:
    // Writes the bytes in the model's place.
    QString poser(const QString& nom, const std::string& octets) { return ecrireFichier(nom, enOctets(octets)); }
};

}  // namespace

PROPRIETE_F(ModelesPropriete, ModelesEcrits, WhatIsWrittenReadsBack, 300, 10000) {
    const bool mts = *rc::gen::arbitrary<bool>();
    const std::vector<Cle>& cles = mts ? kMultiEtiquettes : kImpression;
    const std::span<const CleModele> table = mts ? ModeleMultiEtiquettes::table() : ModeleImpression::table();
    const QString dossierDefaut = chemin(QStringLiteral("stockage/"));
    const QStringList defauts = mts ? QStringList{dossierDefaut} : QStringList{};
    const std::string octets = *genFichier();
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(enOctets(octets));
    const bool marqueNonUtf8 = octets.rfind("\xEF\xBB\xBF", 0) == 0 && utf8.hasError();
    RC_TAG(marqueNonUtf8 ? "byte-order mark, bytes not UTF-8" : "other bytes");
    const QString f = poser(mts ? QStringLiteral("m.mts") : QStringLiteral("m.mtq"), octets);

    // 1. Values a dialog saves, written over those bytes: read back as written.
    const QStringList valeurs = *genValeurs(cles);
    RC_ASSERT(Ecrire_Modele(f, table, valeurs));
    QStringList attendues = valeurs;
    for (size_t k = 0; k < cles.size(); ++k)
        if (cles[k].genre == Cle::Texte && attendues[qsizetype(k)].isEmpty()) attendues[qsizetype(k)] = dossierDefaut;
    const LectureModele l = Lire_Modele(f, table, defauts);
    RC_ASSERT(!l.illisible);
    RC_ASSERT(l.abimees.isEmpty());
    RC_ASSERT(l.valeurs == attendues);

    // The label print dialog's page margins written with its layout: read back as written,
    // the other keys as before.
    if (!mts) {
        poser(QStringLiteral("m.mtq"), octets);
        const QStringList marges = *genMarges();
        RC_ASSERT(Ecrire_Modele(f, {{table, valeurs}, {ModeleImpression::marges(), marges}}));
        const LectureModele lm = Lire_Modele(f, ModeleImpression::marges());
        RC_ASSERT(lm.abimees.isEmpty());
        RC_ASSERT(lm.valeurs == marges);
        RC_ASSERT(Lire_Modele(f, table).valeurs == attendues);
        // Opened as found (a margin that is no number is damage), then saved as opened.
        poser(QStringLiteral("m.mtq"), octets);
        const LectureModele trouvees = Lire_Modele(f, ModeleImpression::marges());
        for (const QString& m : trouvees.valeurs) {
            bool ok = m.isEmpty();
            if (!ok) RC_ASSERT(m.toInt(&ok) >= 0 && ok);
        }
        RC_ASSERT(Ecrire_Modele(f, {{table, valeurs}, {ModeleImpression::marges(), trouvees.valeurs}}));
        const LectureModele relues = Lire_Modele(f, ModeleImpression::marges());
        RC_ASSERT(relues.abimees.isEmpty());
        RC_ASSERT(relues.valeurs == trouvees.valeurs);
    }

    // 2. The bytes opened as a model (once, or twice: opened again in the same session, the file
    // then known to the profile functions), then saved as opened: read back as saved.
    poser(mts ? QStringLiteral("m.mts") : QStringLiteral("m.mtq"), octets);
    if (*rc::gen::arbitrary<bool>()) (void)Lire_Modele(f, table, defauts);
    const LectureModele ouvert = Lire_Modele(f, table, defauts);
    RC_ASSERT(ouvert.valeurs.size() == qsizetype(cles.size()));
    for (size_t k = 0; k < cles.size(); ++k) {
        const QString& v = ouvert.valeurs[qsizetype(k)];
        if (cles[k].genre == Cle::Choix) RC_ASSERT(v == QStringLiteral("0") || v == QStringLiteral("1"));
        if (cles[k].genre == Cle::Nombre) {
            bool ok = false;
            const int n = v.toInt(&ok);
            RC_ASSERT(ok && n >= cles[k].min && (cles[k].selonPapier || n <= cles[k].max));
        }
    }
    RC_ASSERT(Ecrire_Modele(f, table, ouvert.valeurs));
    const LectureModele relu = Lire_Modele(f, table, defauts);
    RC_ASSERT(!relu.illisible);
    RC_ASSERT(relu.abimees.isEmpty());
    RC_ASSERT(relu.valeurs == ouvert.valeurs);
}
