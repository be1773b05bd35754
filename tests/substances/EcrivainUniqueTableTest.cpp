// The substance table has one writer, EcritureFiches: it alone keeps a cut last line cut, ends
// a record at any line opening with "[", leaves every other record's bytes and turns the file
// UTF-8 where Windows-1252 cannot hold a character. Any other code that writes the file (the
// profile functions, a whole-text rewrite, a file replaced or removed) would undo those rules on
// its road. This test reads the program's sources: no function writes, replaces or removes a
// file whose path it makes from the table's name (directly or through its own variables) by any
// other means than that writer.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ecrivain_unique {

// What names the substance table's file in the code.
const QStringList kNomsTable = {QStringLiteral("Fichier_Table_Substances"), QStringLiteral("kNomTableSubstances"),
                                QStringLiteral("DataSubs.sbs")};

// The calls that write, replace or remove the file their first argument names (the one writer
// aside), and for a copy or a rename the file their second argument names.
const QStringList kEcritures = {
    QStringLiteral("IniFile::ecrire"),    QStringLiteral("IniFile::supprimerCle"), QStringLiteral("IniFile::supprimerSection"),
    QStringLiteral("IniFile::renommerSection"), QStringLiteral("IniFile::reecrire"), QStringLiteral("IniFile::Lot"),
    QStringLiteral("EcrireINI"),          QStringLiteral("SupprimerCleINI"),     QStringLiteral("SupprimerSectionINI"),
    QStringLiteral("RenommerSectionINI"), QStringLiteral("Ecrire_Texte_Table"),  QStringLiteral("Remplacer_Fichier"),
    QStringLiteral("ecrireAtomique"),     QStringLiteral("QSaveFile"),           QStringLiteral("QFile::remove"),
    QStringLiteral("moveToTrash"),        QStringLiteral("std::ofstream"),       QStringLiteral("fopen"),
};
const QStringList kCopies = {QStringLiteral("QFile::copy"), QStringLiteral("QFile::rename")};
// Modes that open a file to write it: the file its object was made on.
const QStringList kModes = {QStringLiteral("WriteOnly"), QStringLiteral("ReadWrite"), QStringLiteral("Append"), QStringLiteral("Truncate")};

// The text without its comments; braces inside literals blanked, so that they open nothing.
QString sansCommentaires(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s.mid(i, 2) == QLatin1String("//")) {
            while (i < s.size() && s[i] != u'\n') ++i;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype f = s.indexOf(QLatin1String("*/"), i + 2);
            i = f < 0 ? s.size() : f + 2;
            t += u' ';
        } else if (s[i] == u'"' || s[i] == u'\'') {
            const QChar q = s[i];
            t += s[i++];
            while (i < s.size() && s[i] != q && s[i] != u'\n') {
                if (s[i] == u'\\' && i + 1 < s.size()) t += s[i++];
                t += s[i] == u'{' || s[i] == u'}' ? QChar(u' ') : s[i];
                ++i;
            }
            if (i < s.size()) t += s[i++];
        } else {
            t += s[i++];
        }
    }
    return t;
}

// The text cut into its top-level pieces: each function (or class) with what stands before it
// since the piece before; the braces of a namespace open no piece.
QStringList pieces(const QString& source) {
    const QString t = sansCommentaires(source);
    static const QRegularExpression espaceDeNoms(QStringLiteral("(namespace\\s*[\\w:]*|extern\\s*\"C\")\\s*$"));
    QStringList res;
    std::vector<bool> pile;   // true: a namespace's brace
    int profondeur = 0;       // braces open that are no namespace's
    qsizetype debut = 0, depuis = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'{') {
            const bool ns = espaceDeNoms.match(t.mid(depuis, i - depuis)).hasMatch();
            pile.push_back(ns);
            if (!ns) ++profondeur;
            depuis = i + 1;
        } else if (t[i] == u'}') {
            const bool ns = !pile.empty() && pile.back();
            if (!pile.empty()) pile.pop_back();
            if (!ns && --profondeur == 0) {
                res << t.mid(debut, i + 1 - debut);
                debut = i + 1;
            }
            depuis = i + 1;
        } else if (t[i] == u';') {
            depuis = i + 1;
        }
    }
    if (debut < t.size()) res << t.mid(debut);
    return res;
}

// The balanced text between the bracket at `i` ("(" or "{") and its partner.
QString entre(const QString& t, qsizetype i) {
    const QChar ouvre = t[i], ferme = ouvre == u'(' ? u')' : u'}';
    int n = 0;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] == ouvre) ++n;
        else if (t[j] == ferme && --n == 0) return t.mid(i + 1, j - i - 1);
    }
    return t.mid(i + 1);
}

// The arguments of a call, cut at the commas outside brackets.
QStringList arguments(const QString& a) {
    QStringList res;
    int n = 0;
    qsizetype debut = 0;
    for (qsizetype j = 0; j < a.size(); ++j) {
        if (a[j] == u'(' || a[j] == u'{' || a[j] == u'<' || a[j] == u'[') ++n;
        else if (a[j] == u')' || a[j] == u'}' || a[j] == u'>' || a[j] == u']') --n;
        else if (a[j] == u',' && n == 0) {
            res << a.mid(debut, j - debut);
            debut = j + 1;
        }
    }
    res << a.mid(debut);
    return res;
}

// Whether an expression of a piece names the table: itself, or through the variables it uses,
// followed to what the piece gives them (`niveau` steps deep).
bool nommeTable(const QString& expr, const QString& piece, int niveau) {
    if (std::any_of(kNomsTable.begin(), kNomsTable.end(), [&](const QString& n) { return expr.contains(n); })) return true;
    if (niveau == 0) return false;
    static const QRegularExpression identifiant(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
    for (auto m = identifiant.globalMatch(expr); m.hasNext();) {
        const QString id = m.next().captured();
        // What the piece gives it: "id = ...;", "id(...)", "id{...}", "id.setFileName(...)".
        const QRegularExpression donne(QStringLiteral("\\b") + QRegularExpression::escape(id) +
                                       QStringLiteral("\\s*(?:=(?!=)([^;]*);|(\\(|\\{)|\\.setFileName\\s*(\\())"));
        for (auto d = donne.globalMatch(piece); d.hasNext();) {
            const QRegularExpressionMatch x = d.next();
            QString valeur = x.captured(1);
            if (!x.captured(2).isEmpty()) valeur = entre(piece, x.capturedStart(2));
            if (!x.captured(3).isEmpty()) valeur = entre(piece, x.capturedStart(3));
            if (valeur != expr && nommeTable(valeur, piece, niveau - 1)) return true;
        }
    }
    return false;
}

// The file a write at `i` (just after its token) acts on: the argument of the call that follows.
QString argumentEcrit(const QString& piece, qsizetype i, bool second) {
    qsizetype j = i;
    while (j < piece.size() && j < i + 60 && piece[j] != u'(' && piece[j] != u'{' && piece[j] != u';') ++j;
    if (j >= piece.size() || piece[j] == u';' || j >= i + 60) return QString();
    const QStringList a = arguments(entre(piece, j));
    return a.value(second ? 1 : 0);
}

// The pieces of a source that write the table's file by other means than its one writer.
QStringList ecrivains(const QString& source) {
    QStringList res;
    for (const QString& p : pieces(source)) {
        bool ecrit = false;
        auto voir = [&](const QStringList& jetons, bool second) {
            for (const QString& e : jetons)
                for (qsizetype i = p.indexOf(e); i >= 0 && !ecrit; i = p.indexOf(e, i + 1))
                    ecrit = nommeTable(argumentEcrit(p, i + e.size(), second), p, 3);
        };
        voir(kEcritures, false);
        voir(kCopies, true);
        // A file opened to be written: the object it was opened on.
        static const QRegularExpression ouverture(QStringLiteral("(\\w+)\\s*(?:\\.|->)\\s*open\\s*\\(([^;]*)"));
        for (auto m = ouverture.globalMatch(p); m.hasNext() && !ecrit;) {
            const QRegularExpressionMatch x = m.next();
            if (std::any_of(kModes.begin(), kModes.end(), [&](const QString& mode) { return x.captured(2).contains(mode); }))
                ecrit = nommeTable(x.captured(1), p, 3);
        }
        if (ecrit) res << p.trimmed().left(160);
    }
    return res;
}

}  // namespace ecrivain_unique

// The scan itself, on small sources: a writer of the table is found whatever the way it writes
// and wherever the function stands (in a namespace, after another one); a function that only
// names the table in a message or a comment, or writes another file, is none.
TEST(EcrivainUniqueTable, TheScanFindsAWriterOfTheTableAndOnlyThat) {
    struct Cas {
        const char* nom;
        const char* source;
        int ecrivains;
    };
    const Cas cas[] = {
        {"profile write", "void f() {\n    const QString t = Chemin_Donnees + QStringLiteral(\"DataSubs.sbs\");\n"
                          "    IniFile::ecrire(t, s, QStringLiteral(\"TMP\"), v);\n}\n", 1},
        {"batch in a namespace", "namespace a {\nnamespace {\nint g() { return 1; }\n}\nbool f() {\n"
                                 "    IniFile::Lot lot(Fichier_Table_Substances());\n    if (x) { y(); }\n    return lot.valider();\n}\n}\n", 1},
        {"whole rewrite", "bool f(const QString& t) { return Ecrire_Texte_Table(Fichier_Table_Substances(), t); }\n", 1},
        {"file replaced", "void f() { QSaveFile s(Chemin_Donnees + kNomTableSubstances); }\n", 1},
        {"message only", "QString f() { return QStringLiteral(\"Le fichier \") + kNomTableSubstances; }\n"
                         "void g() { IniFile::ecrire(Fichier_INI, s, k, v); }\n", 0},
        {"comment only", "void g() {\n    // not DataSubs.sbs\n    EcrireINI(Fichier_INI, s, k, v);\n}\n", 0},
        {"braces in a literal", "void g() { x(\"{\"); }\nvoid f() {\n    x(\"}\");\n    EcrireINI(Fichier_Table_Substances(), s, k, v);\n}\n", 1},
        {"through the one writer", "void f() {\n    EcritureFiches e(Fichier_Table_Substances());\n    e.valider();\n}\n", 0},
        // The path through variables, as a store writing two files builds them.
        {"path in a variable", "bool f() {\n    const QString doc = Chemin_Document_Etiquette();\n"
                               "    const QString table = Chemin_Donnees + QStringLiteral(\"DataSubs.sbs\");\n"
                               "    IniFile::Lot lotDoc(doc);\n    std::unique_ptr<IniFile::Lot> lotTable;\n"
                               "    lotTable = std::make_unique<IniFile::Lot>(table);\n    return true;\n}\n", 1},
        {"two steps away", "void f() {\n    const QString c = Fichier_Table_Substances();\n    QString d = c;\n"
                           "    QFile x(d);\n    x.open(QIODevice::WriteOnly | QIODevice::Truncate);\n}\n", 1},
        {"copied over it", "void f() { QFile::copy(modele, Chemin_Donnees + kNomTableSubstances); }\n", 1},
        {"copied from it", "void f() { QFile::copy(Fichier_Table_Substances(), sauvegarde); }\n", 0},
        {"read only", "void f() {\n    QFile x(Fichier_Table_Substances());\n    x.open(QIODevice::ReadOnly);\n}\n", 0},
        // A function that names the table in a message and writes the label: no writer.
        {"another file beside a message", "void f() {\n    const QString doc = Chemin_Document_Etiquette();\n"
                                          "    MsgBox(kNomTableSubstances);\n    IniFile::ecrire(doc, s, k, v);\n}\n", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ecrivain_unique::ecrivains(QString::fromUtf8(c.source)).size(), c.ecrivains);
    }
}

// Every function of the program: none that names the table writes a file but through
// EcritureFiches, whose own source is the one writer.
TEST(EcrivainUniqueTable, NoFunctionOfTheProgramWritesTheTableButItsOneWriter) {
    const QString racine = QStringLiteral(KORDAVIN_SOURCE_DIR "/src");
    QDirIterator it(racine, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int lus = 0;
    QStringList trouves;
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (chemin.endsWith(QLatin1String("/substances/EcritureFiches.cpp"))) continue;
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
        ++lus;
        for (const QString& p : ecrivain_unique::ecrivains(QString::fromUtf8(f.readAll()))) trouves << chemin.mid(racine.size() + 1) + QStringLiteral(": ") + p;
    }
    EXPECT_GT(lus, 100);
    EXPECT_TRUE(trouves.isEmpty()) << trouves.join(QStringLiteral("\n---\n")).toStdString();
}
