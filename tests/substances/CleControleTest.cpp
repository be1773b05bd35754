#include "KordavinTest.h"
#include "Communs.h"
#include "Proprietes.h"

#include "substances/Liste_CAS_EINECS.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>

namespace {

using Verifier = std::function<VerificationCle(const QString&)>;

struct Numero {
    QString sorte;  // "CAS", "CE" or "INDEX"
    QString numero;
};

// Every identification number of CLP Annex VI, Table 3 (fixture built from the published table).
std::vector<Numero> numeros_annexe6() {
    std::vector<Numero> liste;
    QFile f(QStringLiteral(KORDAVIN_FIXTURES_DIR "/annexe6_numeros.txt"));
    if (!f.open(QIODevice::ReadOnly)) return liste;
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u'#')) continue;
        const QStringList p = ligne.split(u' ');
        if (p.size() == 2) liste.push_back({p[0], p[1]});
    }
    return liste;
}

Verifier verificateur(const QString& sorte) {
    if (sorte == u"CAS") return Verifier_CAS;
    if (sorte == u"CE") return Verifier_EINECS;
    return Verifier_INDEX;
}

// The text a masked box shows for a CAS number: the first group right-aligned in six places.
QString dans_masque_cas(const QString& cas) {
    const qsizetype tiret = cas.indexOf(u'-');
    return QString(6 - tiret, u'_') + cas;
}
}  // namespace

// Numbers of real substances, as published, and as the masked boxes show them.
TEST(CleControle, PublishedNumbersPass) {
    for (const char* cas : {"7732-18-5", "64-17-5", "7664-93-9", "50-00-0", "67-64-1", "7647-14-5",
                            "1310-73-2", "7722-64-7", "50-99-7", "71-43-2", "108-88-3", "7440-50-8"}) {
        EXPECT_TRUE(Verifier_CAS(L(cas)).correcte()) << cas;
        const VerificationCle v = Verifier_CAS(dans_masque_cas(L(cas)));
        EXPECT_TRUE(v.correcte()) << cas;
        EXPECT_EQ(v.texteCorrige, dans_masque_cas(L(cas)));
        EXPECT_TRUE(v.message.isEmpty());
    }
    for (const char* ce : {"231-791-2", "200-578-6", "231-639-5", "200-001-8", "200-662-2", "231-598-3",
                           "215-185-5", "200-753-7", "203-625-9", "418-070-1", "424-620-1"})
        EXPECT_TRUE(Verifier_EINECS(L(ce)).correcte()) << ce;
    for (const char* index : {"603-002-00-5", "603-001-00-X", "603-001-00-x", "016-020-00-8", "605-001-00-5",
                              "606-001-00-8", "601-020-00-8", "601-021-00-3", "011-002-00-6", "001-001-00-9"})
        EXPECT_TRUE(Verifier_INDEX(L(index)).correcte()) << index;
}

// Every CAS, EC and index number of CLP Annex VI passes, including the ELINCS numbers whose
// weighted sum leaves 10 and which end in 1.
TEST(CleControle, EveryAnnexVINumberPasses) {
    const std::vector<Numero> numeros = numeros_annexe6();
    ASSERT_GT(numeros.size(), 12000u) << "fixture annexe6_numeros.txt missing or short";
    int ec_reste_10 = 0, index_x = 0;
    for (const Numero& n : numeros) {
        const VerificationCle v = verificateur(n.sorte)(n.numero);
        EXPECT_TRUE(v.correcte()) << n.sorte.toStdString() << " " << n.numero.toStdString();
        if (n.sorte == u"CE") {
            int somme = 0, poids = 0;
            for (QChar c : n.numero.left(n.numero.size() - 1))
                if (c.isDigit()) somme += ++poids * c.digitValue();
            if (somme % 11 == 10) {
                ++ec_reste_10;
                EXPECT_TRUE(n.numero.startsWith(u'4') && n.numero.endsWith(u'1')) << n.numero.toStdString();
            }
        }
        if (n.sorte == u"INDEX" && n.numero.endsWith(u'X')) ++index_x;
    }
    EXPECT_EQ(ec_reste_10, 62);
    EXPECT_GT(index_x, 100);
}

// A wrong check digit is reported with the expected one and corrected; for EC and index
// numbers every change of one counted digit is caught as well.
TEST(CleControle, OneDigitTyposAreCaughtAndCorrected) {
    for (const Numero& n : numeros_annexe6()) {
        const Verifier verifier = verificateur(n.sorte);
        const QString& juste = n.numero;
        const qsizetype fin = juste.size() - 1;
        for (QChar c : QStringLiteral("0123456789X")) {
            if (c == juste[fin] || (c == u'X' && n.sorte != u"INDEX")) continue;
            QString faux = juste;
            faux[fin] = c;
            const VerificationCle v = verifier(faux);
            ASSERT_FALSE(v.correcte()) << faux.toStdString();
            ASSERT_EQ(v.texteCorrige, juste) << faux.toStdString();
        }
        if (n.sorte != u"INDEX") continue;  // mod 11 with weights 10 to 3: every substitution shows
        for (qsizetype i = 0; i < fin; ++i) {
            if (!juste[i].isDigit()) continue;
            QString faux = juste;
            faux[i] = QChar(u'0' + (juste[i].digitValue() + 3) % 10);
            ASSERT_FALSE(verifier(faux).correcte()) << faux.toStdString();
        }
    }
}

// A digit of the number itself typed wrong. EC numbers (mod 11, weights 1 to 6) catch every
// such typo of these numbers; CAS numbers (mod 10) catch it unless the weight of the place
// times the change of the digit is a multiple of 10 (a property of the CAS check digit).
TEST(CleControle, TyposInTheDigitsOfPublishedNumbersAreCaught) {
    for (const char* cas : {"7732-18-5", "64-17-5", "7664-93-9", "50-00-0", "67-64-1", "7647-14-5", "1310-73-2",
                            "7722-64-7", "50-99-7", "71-43-2", "108-88-3", "7440-50-8"}) {
        const QString juste = dans_masque_cas(L(cas));
        int poids = 0;
        for (qsizetype i = juste.size() - 2; i >= 0; --i) {
            if (!juste[i].isDigit()) continue;
            ++poids;
            for (int chiffre = 0; chiffre <= 9; ++chiffre) {
                const int ecart = chiffre - juste[i].digitValue();
                if (ecart == 0) continue;
                QString faux = juste;
                faux[i] = QChar(u'0' + chiffre);
                const VerificationCle v = Verifier_CAS(faux);
                EXPECT_EQ(v.correcte(), (poids * ecart) % 10 == 0) << faux.toStdString();
            }
        }
    }
    for (const char* ce : {"231-791-2", "200-578-6", "231-639-5", "200-001-8", "200-662-2", "231-598-3", "215-185-5",
                           "200-753-7", "203-625-9"}) {
        const QString juste = L(ce);
        for (qsizetype i = 0; i + 1 < juste.size(); ++i) {
            if (!juste[i].isDigit()) continue;
            for (QChar c : QStringLiteral("0123456789")) {
                if (c == juste[i]) continue;
                QString faux = juste;
                faux[i] = c;
                const VerificationCle v = Verifier_EINECS(faux);
                EXPECT_FALSE(v.correcte()) << faux.toStdString();
                EXPECT_FALSE(v.message.isEmpty()) << faux.toStdString();
            }
        }
    }
}

TEST(CleControle, ExpectedAndGivenValues) {
    struct Cas { const char* sorte; const char* numero; int attendue; int donnee; const char* corrige; };
    const Cas cas[] = {
        {"CAS", "____64-17-6", 5, 6, "____64-17-5"},
        {"CAS", "__7732-18-5", 5, 5, "__7732-18-5"},
        {"CAS", "____64-17-_", 5, 0, "____64-17-5"},   // last place not yet filled
        {"CAS", "____50-00-_", 0, 0, "____50-00-0"},   // a 0 is filled in silently
        {"CAS", "______-__-_", 0, 0, "______-__-_"},   // an empty box passes
        {"CAS", "", 0, 0, ""},
        {"CE", "200-578-7", 6, 7, "200-578-6"},
        {"CE", "___-___-_", 0, 0, "___-___-_"},
        {"CE", "418-070-X", 1, 10, "418-070-1"},       // EC numbers never end in X
        {"CE", "418-070-x", 1, 10, "418-070-1"},
        {"CE", "418-070-7", 1, 7, "418-070-1"},
        {"CE", "418-070-_", 1, 0, "418-070-1"},
        {"INDEX", "603-001-00-1", 10, 1, "603-001-00-X"},
        {"INDEX", "603-001-00-x", 10, 10, "603-001-00-x"},
        {"INDEX", "603-002-00-X", 5, 10, "603-002-00-5"},
        {"INDEX", "___-___-__-_", 0, 0, "___-___-__-_"},
        {"INDEX", "603-002-00-_", 5, 0, "603-002-00-5"},
    };
    for (const auto& c : cas) {
        const VerificationCle v = verificateur(L(c.sorte))(L(c.numero));
        EXPECT_EQ(v.attendue, c.attendue) << c.numero;
        EXPECT_EQ(v.donnee, c.donnee) << c.numero;
        EXPECT_EQ(v.texteCorrige, L(c.corrige)) << c.numero;
        EXPECT_EQ(v.message.isEmpty(), v.correcte()) << c.numero;
    }
}

class ControleTest : public KordavinTest {};

TEST_F(ControleTest, TellsTheUserAndKeepsTheNumberAsTyped) {
    struct Cas { std::function<QString(const QString&)> controle; const char* saisi; const char* apres; const char* message; };
    const Cas cas[] = {
        {Controle_CAS, "____64-17-6", "____64-17-6",
         "Le numéro CAS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à 5 et non à 6.\r\n"
         "Le numéro CAS est laissé tel que saisi : corrigez le chiffre erroné."},
        {Controle_EINECS, "200-578-7", "200-578-7",
         "Le numéro EINECS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à 6 et non à 7.\r\n"
         "Le numéro EINECS est laissé tel que saisi : corrigez le chiffre erroné."},
        {Controle_EINECS, "418-070-X", "418-070-X",
         "Le numéro EINECS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à 1 et non à X.\r\n"
         "Le numéro EINECS est laissé tel que saisi : corrigez le chiffre erroné."},
        {Controle_INDEX, "603-001-00-1", "603-001-00-1",
         "Le numéro INDEX saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à X et non à 1.\r\n"
         "Le numéro INDEX est laissé tel que saisi : corrigez le chiffre erroné."},
        // Only an empty check place is filled.
        {Controle_EINECS, "200-578-_", "200-578-6",
         "Le numéro EINECS saisi est erroné.\r\nLa somme de contrôle (dernier chiffre) doit être égale à 6 et non à 0.\r\n"
         "Le numéro EINECS va être corrigé automatiquement."},
    };
    for (const auto& c : cas) {
        dialogues().messages.clear();
        EXPECT_EQ(c.controle(L(c.saisi)), L(c.apres)) << c.saisi;
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.saisi;
        const MessageEnregistre& m = dialogues().messages[0];
        EXPECT_EQ(m.texte, L(c.message));
        EXPECT_EQ(m.titre, L("Kordavin - Erreur sur saisie"));
        EXPECT_EQ(m.icone(), vbInformation);
        EXPECT_EQ(m.boutons(), vbOKOnly);
    }
}

TEST_F(ControleTest, CorrectAndEmptyNumbersRaiseNoMessage) {
    EXPECT_EQ(Controle_CAS(L("__7732-18-5")), L("__7732-18-5"));
    EXPECT_EQ(Controle_CAS(L("______-__-_")), L("______-__-_"));
    EXPECT_EQ(Controle_EINECS(L("___-___-_")), L("___-___-_"));
    EXPECT_EQ(Controle_EINECS(L("418-070-1")), L("418-070-1"));
    EXPECT_EQ(Controle_INDEX(L("___-___-__-_")), L("___-___-__-_"));
    EXPECT_EQ(Controle_INDEX(L("603-001-00-x")), L("603-001-00-x"));
    EXPECT_TRUE(dialogues().messages.empty());
}

// Numbers with a part missing, a blank or a letter in place of a digit, or laid out on no
// mask: incomplete, left as they are, with the message that says so.
TEST(CleControle, IncompleteNumbersAreNeverCorrected) {
    struct Cas { const char* sorte; const char* numero; bool complet; const char* corrige; };
    const Cas cas[] = {
        {"CAS", "67630__-__-_", false, "67630__-__-_"},
        {"CAS", "67630", false, "67630"},
        {"CAS", "64-1A-5", false, "64-1A-5"},
        {"CAS", "6 -17-5", false, "6 -17-5"},
        {"CAS", "__6-17-5", false, "__6-17-5"},
        {"CAS", "12345678-12-3", false, "12345678-12-3"},
        {"CAS", "1234567-89-5", true, "1234567-89-5"},
        {"CAS", "64____-17-6", true, "64____-17-5"},
        {"CE", "200 578 6", false, "200 578 6"},
        {"CE", "200-57-6", false, "200-57-6"},
        {"CE", "200-578-B", true, "200-578-6"},
        {"INDEX", "603-001-00", false, "603-001-00"},
        {"INDEX", "603-001-0_-X", false, "603-001-0_-X"},
        {"INDEX", "603-001-00-_", true, "603-001-00-X"},
    };
    for (const auto& c : cas) {
        const VerificationCle v = verificateur(L(c.sorte))(L(c.numero));
        EXPECT_EQ(v.complet, c.complet) << c.numero;
        EXPECT_EQ(v.texteCorrige, L(c.corrige)) << c.numero;
        if (!c.complet) {
            EXPECT_FALSE(v.correcte()) << c.numero;
            EXPECT_TRUE(v.message.contains(L("incomplet"))) << c.numero;
        }
    }
}

// A number cell of the components grids as it is left (it has no mask): a number of the
// column's kind with a right check digit, and an empty cell, say nothing; a name typed on after
// the number, a wrong check digit or a part missing are told.
TEST(CleControle, ANumberCellIsToldWhatIsNoNumberOfItsKind) {
    struct Cas {
        const char* texte;
        const char* cle;
        const char* dit;  // "" for nothing said
    };
    const Cas cas[] = {
        {"", "CAS", ""},
        {"  ", "EINECS", ""},
        {"7647-01-0", "CAS", ""},
        {"231-595-7", "EINECS", ""},
        {"017-002-01-X", "CE", ""},
        {"603-001-00-x", "CE", ""},
        {"231-595-7d'hydrogène", "EINECS", "Le numéro EINECS saisi « 231-595-7d'hydrogène » n'est pas un numéro EINECS : il ne peut contenir que des chiffres et des tirets (et un X comme dernier caractère).\r\nIl est laissé tel que saisi : corrigez-le."},
        {"7647-01-0 acide", "CAS", "Le numéro CAS saisi « 7647-01-0 acide » n'est pas un numéro CAS : il ne peut contenir que des chiffres et des tirets.\r\nIl est laissé tel que saisi : corrigez-le."},
        {"231-595-8", "EINECS", "Le numéro EINECS saisi est erroné."},
        {"7647-01", "CAS", "Le numéro CAS saisi est incomplet."},
        {"7647010", "CAS", "Le numéro CAS saisi est incomplet."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString dit = Message_Numero_Cellule(QString::fromUtf8(c.texte), QString::fromUtf8(c.cle));
        if (!*c.dit) EXPECT_TRUE(dit.isEmpty()) << dit.toStdString();
        else EXPECT_TRUE(dit.startsWith(QString::fromUtf8(c.dit))) << dit.toStdString();
    }
}

// Every published number (CLP Annex VI) in the cell of its kind says nothing; the same number
// with what a typist sends on after it for the next cell (letters, accented ones, an
// apostrophe, blanks: never a digit, a hyphen or an X) is told as no number of that kind, the
// text named whole as typed.
PROPRIETE(CelluleNumeroPropriete, APublishedNumberPassesAndTextTypedOnAfterItIsTold, 300, 20000, ()) {
    static const std::vector<Numero> numeros = numeros_annexe6();
    RC_PRE(!numeros.empty());
    const Numero n = *rc::gen::elementOf(numeros);
    const QString cle = n.sorte == u"CAS" ? QStringLiteral("CAS") : n.sorte == u"CE" ? QStringLiteral("EINECS") : QStringLiteral("CE");
    const QString nom = n.sorte == u"CAS" ? QStringLiteral("CAS") : n.sorte == u"CE" ? QStringLiteral("EINECS") : QStringLiteral("INDEX");
    RC_ASSERT(Message_Numero_Cellule(n.numero, cle).isEmpty());
    static const QString lettres = QStringLiteral("abcdefghijklmnopqrstuvwyzABCDEFGHIJKLMNOPQRSTUVWYZéèàçô' ");
    const int longueur = *rc::gen::inRange(1, 25);
    QString suite;
    for (int k = 0; k < longueur; ++k) suite += lettres[*rc::gen::inRange(0, int(lettres.size()))];
    RC_PRE(!suite.trimmed().isEmpty());
    const QString texte = n.numero + suite;
    const QString dit = Message_Numero_Cellule(texte, cle);
    RC_ASSERT(dit.startsWith(QStringLiteral("Le numéro ") + nom + QStringLiteral(" saisi « ") + texte.trimmed() +
                             QStringLiteral(" » n'est pas un numéro ") + nom));
}
