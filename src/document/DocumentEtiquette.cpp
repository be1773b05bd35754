#include "document/DocumentEtiquette.h"
#include "document/Migration_Etiquette.h"

#include "document/Outils_Texte.h"

#include "platform/cp1252.h"
#include "platform/ErreurVB.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "sds_editor/DonneesFDS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

namespace {

QString& origine() {
    static QString o;
    return o;
}

// The label file that a working document found altered was kept from replacing: it stays as it
// was until the label is opened, emptied or saved under another name.
QString& fichierGarde() {
    static QString g;
    return g;
}

// Changed whenever the working document is emptied, loaded or made anew.
unsigned g_numero = 0;

// Whether the file that the working document was loaded from looked cut short, and where.
bool g_coupe = false;
QString g_sectionCoupee;

// The lines of the file last loaded whose control characters were left out.
QStringList g_retraits;
QStringList g_lignesAbimees;
bool g_enteteRepare = false;

// The working document's name in the program's temporary folder; another is taken when the
// previous label's file cannot be removed (Vider_Document_Etiquette).
QString& nomDocument() {
    static QString n = QStringLiteral("Etiquette_en_cours.sgh");
    return n;
}

// The program's temporary folder, made on first use (in memory-backed storage when the
// system has one) and removed when the program ends. When it cannot be made (the temporary
// folder full or read-only), a folder that does not exist stands in for it: every write into
// the working document then fails and is told, and no file lands anywhere else (an empty path
// would name the root folder).
QString dossierTemporaire() {
    static std::unique_ptr<QTemporaryDir> dossier;
    if (!dossier || !dossier->isValid())
        dossier = std::make_unique<QTemporaryDir>(Dossier_Temporaire() + QStringLiteral("Kordavin-XXXXXX"));
    if (!dossier->isValid()) return Dossier_Temporaire() + QStringLiteral("Kordavin-indisponible/");
    return dossier->path() + u'/';
}

// True when the bytes can be a label file: some line is the header of one of the label's
// sections (names compared without case, as the profile files compare them). Bytes that are
// not text in a label file are told apart (examinerNonTexte).
bool ressembleEtiquette(const QByteArray& octets) {
    QStringList connues;
    for (const QString& n : Sections_Etiquette()) connues << n.toCaseFolded();
    const QString texte = decodeDataFile(octets);
    for (const QString& brute : IniFile::decouperLignes(texte)) {
        const QString ligne = brute.trimmed();
        if (!ligne.startsWith(u'[')) continue;
        const qsizetype fin = ligne.indexOf(u']');
        if (fin > 0 && connues.contains(ligne.mid(1, fin - 1).trimmed().toCaseFolded())) return true;
    }
    return false;
}

// A label file's lines that hold characters that are not text (platform/lignes.h), found in one
// pass. A NUL is damage: bytes written over the file, or bytes that are not UTF-8 in a UTF-8
// file (the decoding makes them NUL), and no value can be trusted then. The other control
// characters (a form feed copied with a PDF's text, saved by an earlier version that let them
// through) are the user's text less a character that cannot be stored: they are left out of
// their value, and the user told where.
struct NonTexte {
    // "la ligne n (partie [FDS]) contient des octets qui ne sont pas du texte" and how many
    // lines more; "" when no line holds a NUL.
    QString abime;
    // One line per line whose control characters are left out: "la ligne 97 (partie [FDS],
    // clé « Sec7_1 ») : 1 caractère retiré".
    QStringList retraits;
};

NonTexte examinerNonTexte(const QString& texte) {
    NonTexte r;
    VeilleNonTexte veille(texte);
    CurseurLignes curseur(texte);
    QString section;
    int numero = 0, autres = 0;
    for (QStringView ligne; curseur.suivante(ligne);) {
        ++numero;
        const bool touchee = veille.abimee(ligne);
        QString propre;
        qsizetype retires = 0;
        if (touchee) propre = Retirer_Non_Stockables(ligne.toString(), &retires);
        const QStringView vue = touchee ? QStringView(propre) : ligne;
        if (const QString nom = IniFile::nomSection(vue); !nom.isNull() && !touchee) section = nom;
        if (!touchee) continue;
        auto ou = [&] {
            QString w = QStringLiteral("la ligne %1").arg(numero);
            if (!section.isEmpty()) w += QStringLiteral(" (partie [") + section + QStringLiteral("])");
            return w;
        };
        if (ligne.contains(QChar(u'\0'))) {
            if (!r.abime.isEmpty()) {
                ++autres;
                continue;
            }
            r.abime = ou() + QStringLiteral(" contient des octets qui ne sont pas du texte");
            continue;
        }
        QString w = QStringLiteral("la ligne %1").arg(numero);
        if (const QString nom = IniFile::nomSection(vue); !nom.isNull()) {
            section = nom;
            w += QStringLiteral(" (en-tête de la partie [") + nom + QStringLiteral("])");
        } else {
            const qsizetype egal = vue.indexOf(u'=');
            QStringList precisions;
            if (!section.isEmpty()) precisions << QStringLiteral("partie [") + section + u']';
            if (egal > 0) precisions << QStringLiteral("clé « ") + vue.first(egal).trimmed().toString() + QStringLiteral(" »");
            if (!precisions.isEmpty()) w += QStringLiteral(" (") + precisions.join(QStringLiteral(", ")) + u')';
        }
        w += retires == 1 ? QStringLiteral(" : 1 caractère retiré") : QStringLiteral(" : %1 caractères retirés").arg(retires);
        r.retraits << w;
    }
    if (!r.abime.isEmpty()) {
        if (autres > 0) r.abime += QStringLiteral(", ainsi que %1 autre(s) ligne(s)").arg(autres);
        r.abime += u'.';
    }
    return r;
}

// The bytes without the control characters that cannot be stored (never NUL, which refuses the
// file first). They are ASCII bytes, which stand for themselves in Windows-1252 and in UTF-8
// (where every byte of a longer character is 0x80 or more): taking them out leaves every other
// character as it was.
QByteArray sansControles(const QByteArray& octets) {
    QByteArray r;
    r.reserve(octets.size());
    for (char c : octets)
        if (c == '\0' || !Est_Non_Texte(char16_t(static_cast<unsigned char>(c)))) r.append(c);
    return r;
}

// The bytes of a label file, or the reason it cannot be one.
// `retraits` (when given): the lines whose control characters were left out of `octets`.
// `abime` (when given): a file refused for bytes that are no text, not for lacking the label's
// sections.
EtatFichierEtiquette lireFichier(const QString& source, QByteArray& octets, QString& raison, QStringList* retraits = nullptr,
                                 bool* abime = nullptr) {
    if (abime) *abime = false;
    const QFileInfo info(source);
    if (!info.exists()) {
        raison = Raison_Erreur_Fichier(source, ENOENT, false) + u'.';
        return EtatFichierEtiquette::Illisible;
    }
    if (info.isDir()) {
        raison = QStringLiteral("C'est un dossier, pas un fichier étiquette.");
        return EtatFichierEtiquette::Illisible;
    }
    if (!info.isFile()) {
        raison = QStringLiteral("Ce n'est pas un fichier.");
        return EtatFichierEtiquette::Illisible;
    }
    if (info.size() > kTailleMaxDocument) {
        raison = QStringLiteral("Le fichier est trop volumineux (%1 Mo) pour être une étiquette.")
                     .arg(QString::number(double(info.size()) / (1024.0 * 1024.0), 'f', 1));
        return EtatFichierEtiquette::Illisible;
    }
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        raison = Raison_Erreur_Fichier(f, source, false) + u'.';
        return EtatFichierEtiquette::Illisible;
    }
    octets = f.read(kTailleMaxDocument + 1);
    if (f.error() != QFileDevice::NoError) {
        raison = Raison_Erreur_Fichier(f, source, false) + u'.';
        return EtatFichierEtiquette::Illisible;
    }
    if (octets.size() > kTailleMaxDocument) {
        raison = QStringLiteral("Le fichier est trop volumineux pour être une étiquette.");
        return EtatFichierEtiquette::Illisible;
    }
    const NonTexte nonTexte = examinerNonTexte(decodeDataFile(octets));
    if (nonTexte.abime.isEmpty() && !nonTexte.retraits.isEmpty()) octets = sansControles(octets);
    if (!ressembleEtiquette(octets)) {
        raison = QStringLiteral("Le fichier n'est pas un fichier étiquette : il ne contient aucune des parties d'une étiquette.");
        return EtatFichierEtiquette::PasUneEtiquette;
    }
    // A label file with damaged lines: none of its values can be trusted to reach a label or
    // a published sheet, and the user is told where the damage lies.
    if (!nonTexte.abime.isEmpty()) {
        if (abime) *abime = true;
        raison = QStringLiteral("Le fichier a été abîmé : ") + nonTexte.abime;
        return EtatFichierEtiquette::PasUneEtiquette;
    }
    if (retraits) *retraits = nonTexte.retraits;
    return EtatFichierEtiquette::Lisible;
}

// True when the bytes look cut short: the program ends every line it writes, so a last line
// without its end, or a last line that is neither a section header nor a key with its "="
// (a file cut inside a key, a line end put back after it), is the end of a longer file.
// `section`: the section where the file stops.
bool semblePasFini(const QByteArray& octets, QString& section) {
    if (octets.isEmpty()) return false;
    const QStringList lignes = IniFile::decouperLignes(decodeDataFile(octets));
    bool coupe = !octets.endsWith('\n') && !octets.endsWith('\r');
    bool derniere = true;
    for (qsizetype i = lignes.size() - 1; i >= 0; --i) {
        const QString ligne = lignes[i].trimmed();
        if (ligne.isEmpty()) continue;
        const QString nom = IniFile::nomSection(ligne);
        if (!nom.isNull()) {
            section = nom;
            return coupe;
        }
        if (derniere && !ligne.startsWith(u';') && !ligne.contains(u'=')) coupe = true;
        derniere = false;
    }
    return coupe;
}

// The lines a profile file's reader passes over without a word (see
// Lignes_Abimees_Document_Etiquette): a header without its "]" gets it, in place, before the
// blanks that end its line; a line without "=" is named. `repare`: the bytes with their headers
// mended; `document`: those bytes without the lines that hold no value (no "=", neither a
// header nor a comment: the end of a line cut in two, a header cut at the end of a file), which
// the working document does not take, so that no save writes them again. `derniere`: the
// number of the last line holding text; `sansEgal`: the lines without "=", numbered.
struct Reparation {
    QByteArray repare, document;
    bool entete = false;  // a header was mended
    int derniere = 0;
    std::vector<std::pair<int, QString>> sansEgal;
    QStringList dites;    // the headers mended, told
};

Reparation reparerLignes(const QByteArray& octets) {
    Reparation r;
    r.repare.reserve(octets.size() + 8);
    r.document.reserve(octets.size() + 8);
    int numero = 0;
    qsizetype i = 0;
    while (i < octets.size()) {
        qsizetype fin = i;
        while (fin < octets.size() && octets[fin] != '\n' && octets[fin] != '\r') ++fin;
        qsizetype suite = fin;
        if (suite < octets.size() && octets[suite] == '\r') ++suite;
        if (suite < octets.size() && octets[suite] == '\n' && (suite == fin || octets[fin] == '\r')) ++suite;
        ++numero;
        const QByteArray ligne = octets.mid(i, fin - i);
        const QByteArray finLigne = octets.mid(fin, suite - fin);
        qsizetype d = 0, f = ligne.size();
        // A UTF-8 file may open with its byte order mark.
        const bool marque = numero == 1 && ligne.startsWith("\xEF\xBB\xBF");
        if (marque) d = 3;
        while (d < f && (ligne[d] == ' ' || ligne[d] == '\t')) ++d;
        while (f > d && (ligne[f - 1] == ' ' || ligne[f - 1] == '\t')) --f;
        const QByteArray texte = ligne.mid(d, f - d);
        if (!texte.isEmpty()) r.derniere = numero;
        // (A last line without its end is a file cut short: told as such, not mended.)
        if (fin < octets.size() && !texte.isEmpty() && texte[0] == '[' && !texte.contains(']') && !texte.contains('=')) {
            const QString nom = decodeDataFile(texte);
            r.dites << QStringLiteral("ligne %1 : l'en-tête « %2 » n'a pas son « ] » ; il a été lu comme l'en-tête « %2] »").arg(numero).arg(nom);
            const QByteArray mendee = ligne.left(f) + ']' + ligne.mid(f) + finLigne;
            r.repare += mendee;
            r.document += mendee;
            r.entete = true;
        } else {
            r.repare += ligne + finLigne;
            const bool sansValeur = !texte.isEmpty() && texte[0] != ';' && !texte.contains('=') && !(texte[0] == '[' && texte.contains(']'));
            if (!sansValeur) r.document += ligne + finLigne;
            else if (marque) r.document += "\xEF\xBB\xBF";
            if (sansValeur && texte[0] != '[') r.sansEgal.emplace_back(numero, decodeDataFile(texte.left(40)));
        }
        i = suite;
    }
    return r;
}

bool ecrireAtomique(const QString& destination, const QByteArray& octets, QString& raison) {
    if (IniFile::lectureSeule(destination)) {
        raison = QStringLiteral("Le fichier est en lecture seule.");
        return false;
    }
    // A folder where the file should be, or a read-only folder (its bits hold for the
    // administrator too), is told before anything is written.
    if (const QString r = Obstacle_Ecriture(destination); !r.isEmpty()) {
        raison = r + u'.';
        return false;
    }
    // A file that holds these bytes already is left as it is: saving a label that has not
    // changed (the data-sheet editor saves it at opening and after publishing) writes nothing.
    if (QFile actuel(destination); actuel.size() == octets.size() && actuel.open(QIODevice::ReadOnly) && actuel.readAll() == octets)
        return true;
    if (!Remplacer_Fichier(destination, octets, &raison)) {
        raison += u'.';
        return false;
    }
    return true;
}

}  // namespace

QString Chemin_Document_Etiquette() {
    const QString chemin = dossierTemporaire() + nomDocument();
    // The working document is watched from its first use: no file then.
    static QString surveille;
    if (surveille != chemin) {
        surveille = chemin;
        Surveiller_Fichier(chemin, nullptr);
    }
    return chemin;
}

// The file whose data sheet the working document carries (absolute path; "" for a new label),
// and whether "Tout effacer" was clicked since it was set (Decision_Fiche).
static QString g_ficheDe;
static bool g_effacee = false;

// The working document is empty (no file) from now on, and the program alone writes it.
static void documentVide() {
    ++g_numero;
    g_ficheDe.clear();
    g_effacee = false;
    origine().clear();
    fichierGarde().clear();
    g_coupe = false;
    g_retraits.clear();
    g_lignesAbimees.clear();
    g_enteteRepare = false;
    Surveiller_Fichier(Chemin_Document_Etiquette(), nullptr);
}

bool Vider_Document_Etiquette(QString* raison) {
    const QString chemin = Chemin_Document_Etiquette();
    const QFileInfo info(chemin);
    if (!info.exists() && !info.isSymLink()) {
        documentVide();
        return true;
    }
    QFile f(chemin);
    if (f.remove()) {
        documentVide();
        return true;
    }
    if (raison) *raison = chemin + QStringLiteral(" : ") + Raison_Erreur_Fichier(f, chemin, true);
    // The previous label's file stays; the new label takes a name that no file holds yet, so
    // that it reads as empty and nothing of the previous label can reach it.
    static int numero = 0;
    QString nom;
    do {
        nom = QStringLiteral("Etiquette_en_cours-%1.sgh").arg(++numero);
    } while (QFileInfo(dossierTemporaire() + nom).exists() || QFileInfo(dossierTemporaire() + nom).isSymLink());
    nomDocument() = nom;
    documentVide();
    return false;
}

QString Raison_Document_Altere() {
    return QStringLiteral("Le document de travail de l'étiquette (%1) n'est plus ce que Kordavin y a écrit : un autre programme "
                          "l'a modifié, coupé, vidé ou supprimé. Le fichier étiquette n'a donc pas été remplacé : il reste tel qu'il était.")
        .arg(Chemin_Document_Etiquette());
}

QString Raison_Document_Non_Ecrit(QString detail) {
    while (detail.endsWith(u'.')) detail.chop(1);
    return QStringLiteral("Le document de travail de l'étiquette n'a pas pu être écrit dans le dossier temporaire %1 (%2). "
                          "Le fichier lui-même n'est pas en cause.")
        .arg(dossierTemporaire(), detail.isEmpty() ? QStringLiteral("dossier plein ou protégé en écriture") : detail);
}

QStringList Sections_Etiquette() {
    return {QStringLiteral("SGH"),        QStringLiteral("Etiquette"),       QStringLiteral("Fournisseur"),
            QStringLiteral("Substance"),  QStringLiteral("Composants"),      QStringLiteral("Pictogramme"),
            QStringLiteral("Classes dangers"), QStringLiteral("DangerConseil"), QStringLiteral("Codebarres"),
            QStringLiteral("Polices")};
}

EtatFichierEtiquette Examiner_Fichier_Etiquette(const QString& source, QString& raison) {
    QByteArray octets;
    return lireFichier(source, octets, raison);
}

bool Charger_Document_Etiquette(const QString& source, QString& raison) {
    QByteArray octets;
    QStringList retraits;
    if (lireFichier(source, octets, raison, &retraits) != EtatFichierEtiquette::Lisible) return false;
    const Reparation r = reparerLignes(octets);
    QString sectionCoupee;
    const bool coupe = semblePasFini(r.repare, sectionCoupee);
    QStringList abimees = r.dites;
    std::vector<std::pair<int, QString>> sansEgal = r.sansEgal;
    // The last line of a file cut short is told as such (Document_Etiquette_Coupe).
    if (coupe && !sansEgal.empty() && sansEgal.back().first == r.derniere) sansEgal.pop_back();
    for (const auto& [n, debut] : sansEgal)
        abimees << QStringLiteral("ligne %1 : « %2 » n'est pas une valeur (ligne sans « = », peut-être la suite d'une ligne coupée en "
                                  "deux) ; elle a été ignorée")
                       .arg(n)
                       .arg(debut);
    octets = r.document;
    if (!ecrireAtomique(Chemin_Document_Etiquette(), octets, raison)) {
        raison = Raison_Document_Non_Ecrit(raison);
        return false;
    }
    Surveiller_Fichier(Chemin_Document_Etiquette(), &octets);
    ++g_numero;
    origine() = QFileInfo(source).absoluteFilePath();
    g_ficheDe = origine();
    g_effacee = false;
    fichierGarde().clear();
    g_sectionCoupee = sectionCoupee;
    g_coupe = coupe;
    g_retraits = retraits;
    g_lignesAbimees = abimees;
    g_enteteRepare = r.entete;
    return true;
}

QStringList Caracteres_Retires_Document_Etiquette() { return g_retraits; }
QStringList Lignes_Abimees_Document_Etiquette() { return g_lignesAbimees; }
bool Entete_Repare_Document_Etiquette() { return g_enteteRepare; }

namespace {

// Whether a section belongs to the label (the sections its save writes, and the components,
// which the components grid writes with their own exposure-limit rows) rather than to its sheet.
bool sectionEtiquette(const QString& nom) {
    static const QStringList etiquette = [] {
        QStringList l;
        for (const QString& n : Sections_Etiquette()) l << IniFile::nomSectionPlie(n);
        return l;
    }();
    const QString plie = IniFile::nomSectionPlie(nom);
    if (etiquette.contains(plie)) return true;
    static const QRegularExpression composant(QStringLiteral("^composant\\d+$"));
    return composant.match(plie).hasMatch();
}

// The product's own exposure-limit rows in its section "Substance".
bool clePays(const QString& cle) {
    static const QRegularExpression pays(QStringLiteral("^pays\\d+$"), QRegularExpression::CaseInsensitiveOption);
    return pays.match(cle.trimmed()).hasMatch();
}

const QString kSubstance = QStringLiteral("Substance");

// The sheet of a label file, as its lines hold it.
struct Fiche {
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    std::vector<std::pair<QString, QString>> pays;
    bool vide() const { return sections.empty() && pays.empty(); }
    // The same values, whatever their order and the letter case of the names.
    std::map<QString, QString> valeurs() const {
        std::map<QString, QString> v;
        for (const auto& [nom, cles] : sections)
            for (const auto& [cle, valeur] : cles) v.emplace(IniFile::nomSectionPlie(nom) + u'\n' + cle.toCaseFolded(), valeur);
        for (const auto& [cle, valeur] : pays) v.emplace(QStringLiteral("\n") + cle.toCaseFolded(), valeur);
        return v;
    }
};

// The sheet in a label file's text, read as the profile files read it: a section's first
// header and a key's first line win, blanks around names and values aside (a value's ending
// Chr(160), the exposure rows' separator, is part of it).
Fiche ficheDe(const QString& texte) {
    Fiche f;
    QStringList vues;
    std::vector<std::pair<QString, QString>>* cles = nullptr;
    bool substance = false, premiereSubstance = false;
    for (const QString& brute : IniFile::decouperLignes(texte)) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u';')) continue;
        if (const QString nom = IniFile::nomSection(ligne); !nom.isNull()) {
            const QString plie = IniFile::nomSectionPlie(nom);
            const bool nouvelle = !vues.contains(plie);
            vues << plie;
            cles = nullptr;
            substance = plie == IniFile::nomSectionPlie(kSubstance) && !premiereSubstance;
            if (substance) premiereSubstance = true;
            if (nouvelle && !sectionEtiquette(nom)) {
                f.sections.emplace_back(nom, std::vector<std::pair<QString, QString>>{});
                cles = &f.sections.back().second;
            }
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal <= 0) continue;
        const QString cle = ligne.left(egal).trimmed();
        auto dejaLa = [&](const std::vector<std::pair<QString, QString>>& v) {
            return std::any_of(v.begin(), v.end(), [&](const auto& e) { return e.first.compare(cle, Qt::CaseInsensitive) == 0; });
        };
        std::vector<std::pair<QString, QString>>* dans = cles ? cles : (substance && clePays(cle) ? &f.pays : nullptr);
        if (dans && !dejaLa(*dans)) dans->emplace_back(cle, IniFile::valeurDeLigneLue(brute));
    }
    return f;
}

// The components' sections ("Composant" & n) of a label file's text, in file order, each with
// its keys (its exposure-limit rows among them), a section's first header and a key's first
// line winning.
using Sections = std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>;
Sections composantsDe(const QString& texte) {
    static const QRegularExpression composant(QStringLiteral("^composant\\d+$"));
    Sections r;
    QStringList vues;
    std::vector<std::pair<QString, QString>>* cles = nullptr;
    for (const QString& brute : IniFile::decouperLignes(texte)) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u';')) continue;
        if (const QString nom = IniFile::nomSection(ligne); !nom.isNull()) {
            const QString plie = IniFile::nomSectionPlie(nom);
            cles = nullptr;
            if (!vues.contains(plie) && composant.match(plie).hasMatch()) {
                r.emplace_back(nom, std::vector<std::pair<QString, QString>>{});
                cles = &r.back().second;
            }
            vues << plie;
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal <= 0 || !cles) continue;
        const QString cle = ligne.left(egal).trimmed();
        if (std::none_of(cles->begin(), cles->end(), [&](const auto& e) { return e.first.compare(cle, Qt::CaseInsensitive) == 0; }))
            cles->emplace_back(cle, IniFile::valeurDeLigneLue(brute));
    }
    return r;
}

// The names of components ("Denomination"), those without one left out.
QStringList nomsComposants(const Sections& composants) {
    QStringList noms;
    for (const auto& [section, cles] : composants)
        for (const auto& [cle, valeur] : cles)
            if (cle.compare(QStringLiteral("Denomination"), Qt::CaseInsensitive) == 0 && !valeur.trimmed().isEmpty()) noms << valeur.trimmed();
    return noms;
}

QString texteDocument() {
    QFile f(Chemin_Document_Etiquette());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return decodeDataFile(f.readAll());
}

Fiche ficheDuDocument() {
    QFile f(Chemin_Document_Etiquette());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return ficheDe(decodeDataFile(f.readAll()));
}

bool memeFichier(const QString& a, const QString& b) { return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath(); }

// A label with no name yet: new, or saved only into a file named for no product.
bool sansNom(const QString& fichier) { return fichier.isEmpty() || Fichier_Sans_Produit(fichier); }

// The destination's sheet, or why it cannot be read (a file that stands there but is no text).
bool lireFicheDestination(const QString& destination, Fiche& fiche, QString& illisible) {
    const QFileInfo info(destination);
    // No file (yet), or something that is no file (a folder in its place, which the copy then
    // names): no sheet to keep.
    if (!info.isFile()) return true;
    QByteArray octets;
    QString raison;
    bool abime = false;
    const EtatFichierEtiquette etat = lireFichier(destination, octets, raison, nullptr, &abime);
    if (etat == EtatFichierEtiquette::Illisible || abime) {
        illisible = raison;
        return false;
    }
    // A file without the label's sections (an empty one) holds whatever sections it has.
    fiche = ficheDe(decodeDataFile(octets));
    return true;
}

// Whether a sheet holds something typed: a text of the data sheet (DonneesFDS::Texte_Saisi_FDS)
// that is not one the editor put there itself ("Textes repris"), or an exposure-limit row. An editor opened and closed on no sheet writes none.
bool ficheSaisie(const Fiche& fiche) {
    for (const auto& [nom, cles] : fiche.sections) {
        if (nom.trimmed().compare(DonneesFDS::kSection, Qt::CaseInsensitive) != 0) continue;
        // The texts the editor put there itself (defaults built from the label) are not typed.
        QStringList repris;
        for (const auto& [cle, valeur] : cles)
            if (cle.trimmed().compare(DonneesFDS::kTextesRepris, Qt::CaseInsensitive) == 0) repris = DonneesFDS::Decoder_Liste(valeur);
        for (const auto& [cle, valeur] : cles)
            if (!repris.contains(cle.trimmed(), Qt::CaseInsensitive) && DonneesFDS::Texte_Saisi_FDS(cle, valeur)) return true;
    }
    return std::any_of(fiche.pays.begin(), fiche.pays.end(),
                       [](const auto& e) { return !QString(e.second).remove(QChar(160)).trimmed().isEmpty(); });
}

// The label file `fichier` with `fiche` in place of its sheet, in one write.
bool poserFiche(const QString& fichier, const Fiche& fiche) {
    IniFile::Lot lot(fichier);
    bool ok = true;
    for (const QString& s : IniFile::sections(fichier))
        if (!sectionEtiquette(s)) ok = IniFile::supprimerSection(fichier, s) && ok;
    for (const auto& entree : IniFile::entrees(fichier, kSubstance))
        if (clePays(entree.first)) ok = IniFile::supprimerCle(fichier, kSubstance, entree.first) && ok;
    for (const auto& [nom, cles] : fiche.sections) ok = IniFile::remplacerSection(fichier, nom, cles) && ok;
    for (const auto& [cle, valeur] : fiche.pays) ok = IniFile::ecrire(fichier, kSubstance, cle, valeur) && ok;
    return lot.valider() && ok;
}

}  // namespace

void Ecarter_Fiche_Produit() { g_effacee = true; }

bool Lacher_Fiche_Sans_Nom(const QString& fichier) { return poserFiche(fichier, {}); }

bool Fichier_Sans_Produit(const QString& fichier) {
    const QString nom = QFileInfo(fichier).fileName();
    return nom.compare(QStringLiteral("Inconnu.sgh"), Qt::CaseInsensitive) == 0 ||
           nom.compare(QStringLiteral("Substance inconnue.sgh"), Qt::CaseInsensitive) == 0;
}

bool Mettre_De_Cote_Fiche_Sans_Nom(const QString& fichier, QString& abri, QString& raison) {
    const QFileInfo info(fichier);
    const QDir dossier = info.absoluteDir();
    QString nom = QStringLiteral("Fiche sans nom.sgh");
    for (int n = 2; Nom_Fichier_Present(dossier.path(), nom) != nom || QFileInfo(dossier.filePath(nom)).exists() ||
                    QFileInfo(dossier.filePath(nom)).isSymLink();
         ++n)
        nom = QStringLiteral("Fiche sans nom (%1).sgh").arg(n);
    abri = dossier.filePath(nom);
    QFile f(info.absoluteFilePath());
    if (f.rename(abri)) return true;
    raison = Raison_Erreur_Fichier(f, info.absoluteFilePath(), true);
    return false;
}

bool Fichier_A_Fiche(const QString& fichier) {
    Fiche fiche;
    QString illisible;
    return !lireFicheDestination(fichier, fiche, illisible) || !fiche.vide();
}

bool Fiche_Du_Fichier(const QString& fichier) { return memeFichier(g_ficheDe, fichier); }

DecisionFiche Decision_Fiche(const QString& destination, const QString& precedent) {
    DecisionFiche d;
    // The label's own file, or the copy of the previous document under its new name: the
    // carried sheet goes there, whatever the file holds.
    const bool propre = memeFichier(g_ficheDe, destination);
    const bool copie = !propre && !g_effacee && memeFichier(g_ficheDe, precedent);
    Fiche fiche;
    QString illisible;
    const bool lisible = lireFicheDestination(destination, fiche, illisible);
    d.ficheDestination = !fiche.vide();
    if (propre) return d;
    // A file named for no product holding the sheet of an unnamed label that is not this one
    // (saved there earlier, before "Nouveau" or a restart): moved aside before it is written over.
    if (lisible && ficheSaisie(fiche) && Fichier_Sans_Produit(destination)) d.ficheSansNomEcrasee = QFileInfo(destination).absoluteFilePath();
    // Another file's components stay with it where the label lists none.
    if (lisible && !sansNom(destination) && QFileInfo(destination).isFile()) {
        QFile f(destination);
        const Sections siens = f.open(QIODevice::ReadOnly) ? composantsDe(decodeDataFile(f.readAll())) : Sections{};
        d.composantsFichier = nomsComposants(siens);
        if (!siens.empty()) {
            d.composantsEtiquette = nomsComposants(composantsDe(texteDocument()));
            (d.composantsEtiquette.isEmpty() ? d.composantsGardes : d.composantsRemplaces) = true;
        }
    }
    // A previous label without a sheet has none to give: a destination holding one keeps it
    // rather than lose it to nothing.
    if (copie && !(d.ficheDestination && ficheDuDocument().vide())) {
        d.precedent = true;
        d.copie = d.ficheDestination;
        return d;
    }
    // A file whose sheet cannot be read cannot keep it: nothing is written over it.
    if (!lisible) {
        d.illisible = illisible;
        return d;
    }
    // An unnamed label's sheet goes with its name, where no sheet stands already, and into the
    // unnamed file whatever it holds.
    const bool sansNomEtiquette = sansNom(g_ficheDe) && !g_effacee;
    const bool destinationSansNom = sansNom(destination);
    // A label whose product has no name (one opened from a file that keeps a left-out sheet, or
    // whose name was taken out) is saved into a file named for no product: it keeps the sheet it
    // carries, which such a file then hands to no other label.
    if (destinationSansNom && !sansNomEtiquette && !g_effacee) return d;
    if (sansNomEtiquette && (!d.ficheDestination || destinationSansNom)) {
        // Gone with a name, or into the other file named for no product, the sheet is the
        // destination's: the unnamed file it came from lets it go, so that no older copy of it
        // is left there to be set aside and told as if it were the sheet.
        if (!g_ficheDe.isEmpty() && QFileInfo(g_ficheDe).isFile()) d.ficheSansNomNommee = g_ficheDe;
        return d;
    }
    d.sort = destinationSansNom ? SortFiche::Vider : SortFiche::Remplacer;
    // An unnamed label's sheet left out here (the file keeps its own, or "Tout effacer"
    // withdrew it) stays only in its unnamed file: told, and that file moved aside, where it
    // holds something the user entered (the rule that guards the unnamed files from being
    // written over); one an editor saved with nothing typed is neither set aside nor told.
    if (sansNom(g_ficheDe) && ficheSaisie(ficheDuDocument())) {
        d.ficheSansNomLaissee = true;
        if (!g_ficheDe.isEmpty() && QFileInfo(g_ficheDe).isFile()) d.ficheSansNomDans = g_ficheDe;
    }
    return d;
}

bool Accorder_Fiche(const QString& destination, const QString& precedent, QString* raison, DecisionFiche* decision) {
    DecisionFiche d = Decision_Fiche(destination, precedent);
    auto sansPoint = [](QString pourquoi) {
        while (pourquoi.endsWith(u'.')) pourquoi.chop(1);
        return pourquoi;
    };
    if (!d.illisible.isEmpty()) {
        if (decision) *decision = d;
        if (raison)
            *raison = QStringLiteral("Le fichier n'a pas pu être lu (%1) : sa fiche de données de sécurité ne pourrait pas être "
                                     "gardée, il n'a donc pas été remplacé.")
                          .arg(sansPoint(d.illisible));
        return false;
    }
    if (!d.ficheSansNomEcrasee.isEmpty()) {
        QString abri, pourquoi;
        const bool mis = Mettre_De_Cote_Fiche_Sans_Nom(d.ficheSansNomEcrasee, abri, pourquoi);
        if (decision) *decision = d;
        if (!mis) {
            if (raison)
                *raison = QStringLiteral("Le fichier contient la fiche de données de sécurité d'une autre étiquette sans nom, qui n'a "
                                         "pas pu être mise de côté dans le fichier %1 (%2) : il n'a donc pas été remplacé.")
                              .arg(abri, sansPoint(pourquoi));
            return false;
        }
        d.ficheSansNomAbri = abri;
    }
    if (decision) *decision = d;
    if (d.composantsGardes) {
        // The destination's components, with their exposure-limit rows, into the working
        // document, which lists none.
        QFile f(destination);
        const Sections siens = f.open(QIODevice::ReadOnly) ? composantsDe(decodeDataFile(f.readAll())) : Sections{};
        const QString doc = Chemin_Document_Etiquette();
        IniFile::Lot lot(doc);
        bool ok = true;
        for (const auto& [nom, cles] : siens) ok = IniFile::remplacerSection(doc, nom, cles) && ok;
        // Numbered with gaps, they are numbered again: the label lists every one.
        ok = Resserrer_Composants(doc) && ok;
        if (!(lot.valider() && ok)) {
            if (raison) *raison = Raison_Document_Non_Ecrit();
            return false;
        }
        ++g_numero;
    }
    if (d.sort != SortFiche::Garder) {
        // One write: the carried sheet out of the working document, the destination's own in.
        Fiche propre;
        QString illisible;
        if (d.sort == SortFiche::Remplacer) lireFicheDestination(destination, propre, illisible);
        if (!poserFiche(Chemin_Document_Etiquette(), propre)) {
            if (raison) *raison = Raison_Document_Non_Ecrit();
            return false;
        }
        ++g_numero;
    }
    g_ficheDe = QFileInfo(destination).absoluteFilePath();
    g_effacee = false;
    return true;
}

unsigned Numero_Document_Etiquette() { return g_numero; }

bool Document_Etiquette_Coupe(QString* section) {
    if (section) *section = g_sectionCoupee;
    return g_coupe;
}

bool Refaire_Document_Etiquette(const std::function<bool()>& ecrireEtiquette, QString* raison, QString* reste) {
    const QString source = origine();
    const QString garde = fichierGarde();
    const bool effacee = g_effacee;
    // An old working document that cannot be removed stays, and the new one takes a name that
    // no file holds: it is made all the same.
    if (QString pourquoi; !Vider_Document_Etiquette(&pourquoi) && reste) *reste = pourquoi;
    // The label keeps its file, still kept from the copy until all of it is written, and the
    // sheet of that file.
    origine() = source;
    fichierGarde() = garde;
    g_ficheDe = source;
    g_effacee = effacee;
    const QString doc = Chemin_Document_Etiquette();
    QByteArray octets;
    QString pourquoi;
    if (!source.isEmpty() && lireFichier(source, octets, pourquoi) == EtatFichierEtiquette::Lisible) {
        // Taken as the opening takes it: its headers whole, its lines that hold no value left out.
        octets = reparerLignes(octets).document;
        if (!ecrireAtomique(doc, octets, pourquoi)) {
            if (raison) *raison = Raison_Document_Non_Ecrit(pourquoi);
            return false;
        }
        Surveiller_Fichier(doc, &octets);
    }
    if (!ecrireEtiquette()) {
        if (raison) *raison = Raison_Document_Non_Ecrit();
        return false;
    }
    // Everything in it now is what the program wrote: the next save copies it as any other.
    fichierGarde().clear();
    return true;
}

QStringList Sections_Absentes_Document_Etiquette() {
    QStringList presentes;
    for (const QString& n : IniFile::sections(Chemin_Document_Etiquette())) presentes << n.trimmed().toCaseFolded();
    QStringList absentes;
    for (const QString& n : Sections_Etiquette())
        if (!presentes.contains(n.toCaseFolded())) absentes << n;
    return absentes;
}

bool Copier_Document_Etiquette(const QString& destination, QString& raison) {
    // The label file is replaced only by the whole working document as the program last wrote
    // it: a read that fails or stops short of the file's size, or a working document that
    // another program changed, leaves the label file as it was.
    const QString doc = Chemin_Document_Etiquette();
    const QString cible = QFileInfo(destination).absoluteFilePath();
    if (!fichierGarde().isEmpty() && cible == fichierGarde()) {
        raison = Raison_Document_Altere();
        return false;
    }
    auto illisible = [&](const QString& pourquoi) {
        raison = QStringLiteral("Le document de travail de l'étiquette (%1) n'a pas pu être lu : %2.").arg(doc, pourquoi);
        return false;
    };
    const QFileInfo info(doc);
    if (!info.exists()) return illisible(Raison_Erreur_Fichier(doc, ENOENT, false));
    // A named pipe or a device in its place would block the reading.
    if (!info.isFile())
        return illisible(info.isDir() ? Raison_Erreur_Fichier(doc, EISDIR, false) : QStringLiteral("ce n'est pas un fichier ordinaire"));
    QFile f(doc);
    if (!f.open(QIODevice::ReadOnly)) return illisible(Raison_Erreur_Fichier(f, doc, false));
    const qint64 taille = f.size();
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return illisible(Raison_Erreur_Fichier(f, doc, false));
    if (octets.size() != taille)
        return illisible(QStringLiteral("%1 octets lus sur %2").arg(octets.size()).arg(taille));
    f.close();
    if (Fichier_Altere(doc, &octets)) {
        fichierGarde() = cible;
        raison = Raison_Document_Altere();
        return false;
    }
    if (!ecrireAtomique(destination, octets, raison)) return false;
    origine() = cible;
    fichierGarde().clear();
    return true;
}

bool Document_Etiquette_Altere(const QString& destination) {
    if (!fichierGarde().isEmpty()) return true;
    if (!Fichier_Altere(Chemin_Document_Etiquette())) return false;
    fichierGarde() = QFileInfo(destination).absoluteFilePath();
    return true;
}

QString Origine_Document_Etiquette() { return origine(); }

void Fixer_Origine_Document_Etiquette(const QString& chemin) {
    origine() = chemin;
    g_ficheDe = chemin;
}
