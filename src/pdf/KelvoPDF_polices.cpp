// KelvoPDF: the standard Type 1 fonts, their metric files (".afm") and the measuring of texts.
#include "pdf/KelvoPDF.h"

#include "platform/ErreurVB.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <sys/stat.h>
#include <cmath>

namespace {
// Largest character width read from a metric file, in thousandths of an em.
constexpr double kLargeurMaxAfm = 100000;

// The metric files read, by path, shared by every document of the program: each document
// checks the files it measures with when it begins, and one that did not change since it was
// read (same size, same modification time to the nanosecond, same file) is not read again.
struct EmpreinteFichier {
    qint64 taille = -1;
    qint64 modifieNs = 0;
    quint64 inode = 0;
    bool operator==(const EmpreinteFichier&) const = default;
};
// The fingerprint of a file; a size of -1 when the path is not a file.
EmpreinteFichier empreinte(const QString& chemin) {
    struct stat st {};
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_ino)};
}
template <typename M>
struct MetriquesLues {
    EmpreinteFichier empreinte;
    M metriques;
};
}  // namespace

void KelvoPDF::PDFLoadAfm(const QString& sPathAFM) {
    const QDir dossier(sPathAFM);
    if (sPathAFM.isEmpty() || !dossier.exists()) return;
    // Listed by name, so that the resource names /F1, /F2 ... are the same on every machine.
    const QStringList fichiers = dossier.entryList(QDir::Files, QDir::Name);
    QStringList liste;
    for (const QString& f : fichiers)
        if (dossier.filePath(f).toLower().contains(QLatin1String(".afm"))) liste.append(f.left(f.size() - 4));
    if (liste.isEmpty()) return;
    polices_ = liste;
    numeroPoliceNumerotee_ = -1;
    dossierMetriques_ = sPathAFM;
    oublierMetriques();
}

void KelvoPDF::PDFSetFont(int str_Fontname, int in_FontSize, int str_Style, int str_Underline) {
    QString famille;
    switch (str_Fontname) {
    case 0:
    case 3: famille = QStringLiteral("Helvetica"); break;
    case 1: famille = QStringLiteral("Courier"); break;
    case 2: famille = QStringLiteral("Times"); break;
    case 4: famille = QStringLiteral("Symbol"); break;
    case 5: famille = QStringLiteral("ZapfDingbats"); break;
    default:
        messageErreur(QStringLiteral("Nom de police choisi incorrect : %1.\r\nsélection de la police Helvetica.")
                          .arg(str_Fontname),
                      QStringLiteral("Nom de la police - Kordavin"));
        police_ = QStringLiteral("Helvetica");
        italique_ = gras_ = false;
        taillePolice_ = in_FontSize;
        return;
    }
    const QString style = QString::number(str_Style);
    italique_ = style.contains(QLatin1Char('1'));
    gras_ = style.contains(QLatin1Char('2'));
    if (QString::number(str_Underline).contains(QLatin1Char('3'))) souligne_ = true;

    const bool times = famille == QLatin1String("Times");
    QString nom = famille;
    if (gras_ && italique_) nom += times ? QStringLiteral("-BoldItalic") : QStringLiteral("-BoldOblique");
    else if (gras_) nom += QStringLiteral("-Bold");
    else if (italique_) nom += times ? QStringLiteral("-Italic") : QStringLiteral("-Oblique");
    else if (times) nom += QStringLiteral("-Roman");
    police_ = nom;
    taillePolice_ = in_FontSize;
}

double KelvoPDF::PDFTextHeight() const { return k_ * taillePolice_; }

const KelvoPDF::Metriques& KelvoPDF::metriques(const QString& nomPolice) {
    // Checked once per document: a text is measured thousands of times while it is written.
    if (dernieresMetriques_ && nomPolice == dernierNomMetriques_) return *dernieresMetriques_;
    auto vu = metriquesDuDocument_.constFind(nomPolice);
    if (vu == metriquesDuDocument_.constEnd()) vu = metriquesDuDocument_.insert(nomPolice, lireMetriques(nomPolice));
    dernierNomMetriques_ = nomPolice;
    dernieresMetriques_ = &*vu;
    return *vu;
}

KelvoPDF::Metriques KelvoPDF::lireMetriques(const QString& nomPolice) {
    static QMutex garde;
    static QHash<QString, MetriquesLues<Metriques>> lues;
    const QString chemin = QDir(dossierMetriques_).filePath(nomPolice + QStringLiteral(".afm"));
    // The file is read again whenever it changed on disk.
    const EmpreinteFichier vue = empreinte(chemin);
    if (vue.taille < 0)
        throw ErreurVB(CodeErreurVB::FichierIntrouvable,
                       QStringLiteral("Fichier de métriques de police introuvable : ") + chemin, chemin);
    {
        const QMutexLocker verrou(&garde);
        auto trouve = lues.constFind(chemin);
        if (trouve != lues.constEnd() && trouve->empreinte == vue) return trouve->metriques;
    }

    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw ErreurVB(CodeErreurVB::PermissionRefusee,
                       QStringLiteral("Lecture impossible du fichier de métriques : ") + chemin, chemin);
    Metriques m;
    bool metriquesCommencees = false;
    bool terminees = false;
    while (!f.atEnd()) {
        const QString ligne = QString::fromLatin1(f.readLine()).trimmed();
        // The unencoded characters (code -1) follow the encoded ones: reading stops there.
        if (ligne.contains(QLatin1String("-1 ;")) || ligne.contains(QLatin1String("EndCharMetrics"))) {
            terminees = true;
            break;
        }
        if (ligne.contains(QLatin1String("StartCharMetrics"))) {
            metriquesCommencees = true;
            continue;
        }
        if (!metriquesCommencees || ligne.isEmpty()) continue;
        const QStringList champs = ligne.split(QLatin1Char(';'));
        if (champs.size() < 2) continue;
        const QStringList c = champs.at(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList w = champs.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 2 || w.size() < 2) continue;
        bool codeLu = false, largeurLue = false;
        const int code = c.at(1).toInt(&codeLu);
        const double largeur = w.at(1).toDouble(&largeurLue);
        // A code outside the byte range of the table is ignored rather than written out of bounds;
        // so is a width that no font has (negative, not finite, or beyond 100 em), which would
        // overflow the integer table and every measure made with it.
        if (!codeLu || !largeurLue || code < 1 || code > 255) continue;
        if (!(largeur >= 0 && largeur <= kLargeurMaxAfm)) continue;
        m.largeurs[code] = static_cast<int>(std::trunc(largeur));
    }
    if (!terminees) m.largeurs.fill(0);
    m.largeurs['\t'] = m.largeurs[' '];  // a tab is drawn as a blank
    const QMutexLocker verrou(&garde);
    lues.insert(chemin, {vue, m});
    return m;
}

QString KelvoPDF::nomMetriques(const QString& str_FName) const {
    static const QHash<QString, QString> numeros{
        {QStringLiteral("0"), QStringLiteral("Arial")},   {QStringLiteral("1"), QStringLiteral("Courier")},
        {QStringLiteral("2"), QStringLiteral("Times")},   {QStringLiteral("3"), QStringLiteral("Helvetica")},
        {QStringLiteral("4"), QStringLiteral("Symbol")},  {QStringLiteral("5"), QStringLiteral("ZapfDingbats")},
    };
    const QString nom = str_FName.isEmpty() ? police_ : numeros.value(str_FName, str_FName);
    // Before any font is chosen, text is drawn with /F1: measure it with that font too.
    return nom.isEmpty() ? polices_.value(0) : nom;
}

int KelvoPDF::largeurCaractere(const Metriques& m, QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return m.largeurs[u];  // its own code
    int code = AscCp1252(c);
    if (code < 0) code = '?';  // what is written in its place
    return m.largeurs[code];   // code 0 has width 0
}

long long KelvoPDF::sommeLargeurs(const Metriques& m, const QString& texte) {
    long long somme = 0;
    for (QChar c : texte) somme += largeurCaractere(m, c);
    return somme;
}

long long KelvoPDF::sommeLargeurs(const Metriques& m, QByteArrayView octets) {
    long long somme = 0;
    for (const char o : octets) somme += m.largeurs[static_cast<unsigned char>(o)];
    return somme;
}

double KelvoPDF::PDFGetStringWidth(const QString& str_Txt, const QString& str_FName, int in_FSize) {
    const int taille = in_FSize == 0 ? taillePolice_ : in_FSize;
    const Metriques& m = metriques(nomMetriques(str_FName));
    return static_cast<double>(sommeLargeurs(m, str_Txt) * taille) / 1000.0;
}

void KelvoPDF::PDFWriteFonts() {
    for (const QString& nom : polices_) PDFWriteFont(nom);
}

void KelvoPDF::PDFWriteFont(const QString& nom) {
    const int n = nouvelObjet();
    objPolices_.push_back(n);
    const int j = static_cast<int>(objPolices_.size());
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(n));
    PDFAppendLine(objet_, QByteArrayLiteral("<< /Type /Font"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Subtype /Type1"));
    PDFAppendLine(objet_, QStringLiteral("/Name /F%1").arg(j));
    PDFAppendLine(objet_, QStringLiteral("/BaseFont /") + nom);
    PDFAppendLine(objet_, QByteArrayLiteral("/Encoding /WinAnsiEncoding"));
    PDFAppendLine(objet_, QByteArrayLiteral(">>"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);
}

int KelvoPDF::numeroPolice() const {
    if (police_.isEmpty()) return 1;
    if (numeroPoliceNumerotee_ < 0 || police_ != policeNumerotee_) {
        policeNumerotee_ = police_;
        numeroPoliceNumerotee_ = static_cast<int>(polices_.indexOf(police_)) + 1;  // 0 when not in the list
    }
    return numeroPoliceNumerotee_;
}

QString KelvoPDF::PDFUnderline(int forme, const QString& texte, double x, double y) {
    const double up = static_cast<double>(CLng(PDFGetStringWidth(QStringLiteral("up"))));
    const int s = PDFCountOf(texte, QStringLiteral(" "));
    const double ws = espaceMots_;
    double W = s * PDFGetStringWidth(QStringLiteral(" ")) + PDFGetStringWidth(texte) + s * ws;
    if (ws != 0) W -= (s + 1) * margeCellule_;
    const QString T = PDFFormatNumber(W * (-2.0 / 1000.0), 2);
    if (forme == 0) {
        const double coinX = static_cast<double>(CLng(k_ * margeGauche_ + x));
        const double coinY = hauteurPage() - (y - up / 1000.0 * taillePolice_) - 2;
        return PDFFormatNumber(coinX, 2) + QStringLiteral(" ") + PDFFormatNumber(coinY, 2) + QStringLiteral(" ")
               + PDFFormatNumber(W, 2) + QStringLiteral(" ") + T + QStringLiteral(" re f");
    }
    return PDFFormatNumber(x, 2) + QStringLiteral(" ") + PDFFormatNumber(y - 3, 2) + QStringLiteral(" ")
           + PDFFormatNumber(W - margeCellule_, 2) + QStringLiteral(" ") + T + QStringLiteral(" re f");
}
