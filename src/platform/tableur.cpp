#include "platform/tableur.h"

#include "platform/reponse_xls.h"
#include "platform/xml_simple.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

// ---------------------------------------------------------------- the sheet

namespace {
using Cellules = std::vector<std::pair<int, QString>>;
Cellules::const_iterator premiereDes(const Cellules& l, int colonne) {
    return std::lower_bound(l.begin(), l.end(), colonne, [](const auto& p, int c) { return p.first < c; });
}
}  // namespace

QString FeuilleTableur::Texte(int ligne, int colonne) const {
    const auto it = lignes_.find(ligne);
    if (it == lignes_.end()) return {};
    const auto c = premiereDes(it->second, colonne);
    return c != it->second.end() && c->first == colonne ? c->second : QString();
}

void FeuilleTableur::Poser(int ligne, int colonne, const QString& texte) {
    if (texte.isEmpty() || ligne < 1 || colonne < 1) return;
    Cellules& l = lignes_[ligne];
    if (l.empty() || l.back().first < colonne) {   // cells come in column order
        l.emplace_back(colonne, texte);
        return;
    }
    const auto c = l.begin() + (premiereDes(l, colonne) - l.cbegin());
    if (c != l.end() && c->first == colonne) c->second = texte;
    else l.emplace(c, colonne, texte);
}

void FeuilleTableur::Pour_Chaque_Cellule(const std::function<void(int, int, const QString&)>& f) const {
    for (const auto& [ligne, cellules] : lignes_)
        for (const auto& [colonne, texte] : cellules) f(ligne, colonne, texte);
}

bool FeuilleTableur::ligneTouche(int ligne, int c1, int c2) const {
    const auto it = lignes_.find(ligne);
    if (it == lignes_.end()) return false;
    const auto c = premiereDes(it->second, c1);
    return c != it->second.end() && c->first <= c2;
}

FeuilleTableur::Bloc FeuilleTableur::Bloc_Autour(int ligne, int colonne) const {
    Bloc b{ligne, colonne, ligne, colonne};
    // Each side grows as long as the row or column just outside it (corners included) holds
    // a filled cell. Both checks are searches in sorted cells (the rows of each column are
    // indexed once), so a staircase of cells that grows the block one row and one column at
    // a time costs no more than its cells.
    std::unordered_map<int, std::vector<int>> lignesDeColonne;
    for (const auto& [l, cellules] : lignes_)
        for (const auto& cellule : cellules) lignesDeColonne[cellule.first].push_back(l);   // rows ascending
    const auto colonneTouche = [&](int c) {
        const auto it = lignesDeColonne.find(c);
        if (it == lignesDeColonne.end()) return false;
        const auto x = std::lower_bound(it->second.begin(), it->second.end(), b.ligne1 - 1);
        return x != it->second.end() && *x <= b.ligne2 + 1;
    };
    bool change = true;
    while (change) {
        change = false;
        while (b.ligne2 < kTableurLignesMax && ligneTouche(b.ligne2 + 1, b.colonne1 - 1, b.colonne2 + 1)) {
            ++b.ligne2;
            change = true;
        }
        while (b.ligne1 > 1 && ligneTouche(b.ligne1 - 1, b.colonne1 - 1, b.colonne2 + 1)) {
            --b.ligne1;
            change = true;
        }
        if (colonneTouche(b.colonne2 + 1)) {
            ++b.colonne2;
            change = true;
        }
        if (b.colonne1 > 1 && colonneTouche(b.colonne1 - 1)) {
            --b.colonne1;
            change = true;
        }
    }
    return b;
}

// ---------------------------------------------------------------- texts

QString Lettre_Colonne(int colonne) {
    if (colonne < 1 || colonne > 702) return {};
    const int q = (colonne - 1) / 26;
    QString s;
    if (q != 0) s += QChar(64 + q);
    s += QChar(64 + colonne - 26 * q);
    return s;
}

int Numero_Colonne(const QString& lettres) {
    if (lettres.isEmpty() || lettres.size() > 3) return 0;
    int n = 0;
    for (const QChar ch : lettres) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n > kTableurColonnesMax ? 0 : n;
}

QString Texte_Nombre_Tableur(double valeur) {
    if (!std::isfinite(valeur)) return QStringLiteral("#NOMBRE!");
    if (valeur == std::floor(valeur) && std::fabs(valeur) < 1e15)
        return QString::number(static_cast<qint64>(valeur));
    QString s = QString::number(valeur, 'g', 15);
    s.replace(u'.', u',');
    s.replace(u'e', u'E');
    return s;
}

QString Texte_Date_Tableur(double serie, bool systeme1904) {
    if (!std::isfinite(serie) || serie < 1 || serie > 2958465) return {};
    const qint64 jour = static_cast<qint64>(std::floor(serie));
    QDate d;
    if (systeme1904) {
        d = QDate(1904, 1, 1).addDays(jour);
    } else {
        // The 1900 system counts a 29 February 1900 that never was (day 60).
        if (jour == 60) return QStringLiteral("29/02/1900");
        d = jour < 60 ? QDate(1899, 12, 31).addDays(jour) : QDate(1899, 12, 30).addDays(jour);
    }
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

const QString kPasClasseur = QStringLiteral("ce n'est pas un classeur Excel");
const QString kMotDePasse = QStringLiteral("il est protégé par un mot de passe");

QString endommage(const QString& detail) { return QStringLiteral("il est endommagé (%1)").arg(detail); }
QString tropGrand(const QString& detail) { return QStringLiteral("il est trop grand (%1)").arg(detail); }

// ---------------------------------------------------------------- .xlsx

// A zip member read through a byte budget: beyond it, reading fails and `depasse` is set.
class MembreBorne : public QIODevice {
public:
    MembreBorne(QIODevice* source, qint64 limite) : source_(source), limite_(limite) {}
    bool depasse = false;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (lus_ >= limite_) {
            // One byte more tells a part of exactly the limit from a bigger one.
            char c;
            if (source_->read(&c, 1) == 1) depasse = true;
            return depasse ? -1 : 0;
        }
        const qint64 n = source_->read(data, std::min(max, limite_ - lus_));
        if (n > 0) lus_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* source_;
    qint64 limite_;
    qint64 lus_ = 0;
};

// QXmlStreamReader with the interface of XmlSimple, so that the readers of the sheet and of
// the shared strings below are one code for both.
class XmlQt {
public:
    explicit XmlQt(QXmlStreamReader& x) : x_(x) {}
    bool atEnd() const { return x_.atEnd(); }
    XmlSimple::Jeton suivant() {
        switch (x_.readNext()) {
        case QXmlStreamReader::StartElement: return XmlSimple::Debut;
        case QXmlStreamReader::EndElement: return XmlSimple::Fin;
        case QXmlStreamReader::Characters: return XmlSimple::Texte;
        case QXmlStreamReader::Invalid: return XmlSimple::FinDocument;
        default: return XmlSimple::Autre;
        }
    }
    bool nomEst(QLatin1StringView nom) const { return x_.name() == nom; }
    void attribut(QLatin1StringView nom, QString& valeur) const { valeur = x_.attributes().value(nom).toString(); }
    void ajouterTexte(QString& s) const { s += x_.text(); }
    QString texteElement() { return x_.readElementText(QXmlStreamReader::IncludeChildElements); }
    void sauterElement() { x_.skipCurrentElement(); }

private:
    QXmlStreamReader& x_;
};

struct ClasseurXlsx {
    // The archive is read from memory: QuaZip reads its headers a few bytes at a time and
    // walks them again for every part it looks for, which on a damaged archive (fields of
    // claimed lengths up to 64 KB) costs a system call per read from a file.
    QByteArray octets;
    QBuffer tampon;
    QuaZip zip;
    QString raison;
    explicit ClasseurXlsx(const QString& chemin) : zip(&tampon) {
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly)) octets = f.readAll();  // its size was checked by the caller
        tampon.setBuffer(&octets);
        tampon.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool existe(const QString& nom) { return zip.setCurrentFile(nom, QuaZip::csInsensitive); }

    // Ends the reading of the member `nom` once `traiter` has run (`ok`: it and the XML
    // reader, whose message is `erreur`, succeeded): false with `raison` set when the
    // reading failed, a reason `traiter` gave kept, or when the member proves truncated.
    bool finir(QuaZipFile& membre, const QString& nom, bool ok, const QString& erreur) {
        if (!raison.isEmpty()) return false;
        if (!ok) {
            raison = endommage(QStringLiteral("%1 : %2").arg(nom, erreur));
            return false;
        }
        membre.close();
        if (membre.getZipError() != UNZ_OK) {
            raison = endommage(QStringLiteral("partie %1 tronquée").arg(nom));
            return false;
        }
        return true;
    }

    // Runs `traiter` over the XML of a member; false with `raison` set on any failure.
    // A missing member is an empty part when `facultatif`.
    template <typename F>
    bool lire(const QString& nom, bool facultatif, F traiter) {
        if (!zip.setCurrentFile(nom, QuaZip::csInsensitive)) {
            if (facultatif) return true;
            raison = nom.endsWith(QLatin1String("workbook.xml")) ? kPasClasseur
                                                                  : endommage(QStringLiteral("partie %1 absente").arg(nom));
            return false;
        }
        QuaZipFile membre(&zip);
        if (!membre.open(QIODevice::ReadOnly)) {
            raison = endommage(QStringLiteral("partie %1 illisible").arg(nom));
            return false;
        }
        MembreBorne borne(&membre, kTableurOctetsXmlMax);
        borne.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&borne);
        const bool ok = traiter(xml);
        if (borne.depasse) {
            raison = tropGrand(QStringLiteral("plus de 256 Mo de données dans %1").arg(nom));
            return false;
        }
        return finir(membre, nom, ok && !xml.hasError(), xml.errorString());
    }

    // As lire, for a part that may be large: `traiter(xml)` takes an XmlSimple or an XmlQt.
    // The member is read whole into memory and through XmlSimple; when that reader finds the
    // XML irregular (or the member cannot be read whole, or is over the limit), `remettre()`
    // undoes what `traiter` did and lire reads the member again with QXmlStreamReader, which
    // gives the result and the reason as ever.
    template <typename F, typename R>
    bool lireRapide(const QString& nom, bool facultatif, F traiter, R remettre) {
        if (zip.setCurrentFile(nom, QuaZip::csInsensitive)) {
            QuaZipFile membre(&zip);
            if (membre.open(QIODevice::ReadOnly)) {
                MembreBorne borne(&membre, kTableurOctetsXmlMax);
                borne.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                QByteArray xml;
                xml.reserve(std::clamp<qint64>(membre.usize(), 0, 64LL * 1024 * 1024));
                bool entier = true;
                for (;;) {
                    constexpr qint64 kMorceau = 256 * 1024;
                    const qsizetype avant = xml.size();
                    xml.resize(avant + kMorceau);
                    const qint64 n = borne.read(xml.data() + avant, kMorceau);
                    xml.resize(avant + std::max<qint64>(n, 0));
                    if (n == 0) break;
                    if (n < 0) {
                        entier = false;
                        break;
                    }
                }
                if (entier && !borne.depasse) {
                    XmlSimple x(xml);
                    const bool ok = traiter(x);
                    if (!x.irregulier()) return finir(membre, nom, ok, QString());
                    remettre();
                    raison.clear();
                }
            }
        }
        return lire(nom, facultatif, [&](QXmlStreamReader& q) {
            XmlQt x(q);
            return traiter(x);
        });
    }
};

// The place of the next "_x" from `depuis`, -1 when none: found through its "_", a search of
// one character (every cell of a sheet goes through here, and nearly none holds a "_").
qsizetype prochainEchappement(const QString& s, qsizetype depuis) {
    for (qsizetype i = s.indexOf(u'_', depuis); i >= 0 && i + 1 < s.size(); i = s.indexOf(u'_', i + 1))
        if (s[i + 1] == u'x') return i;
    return -1;
}

// A workbook's XML cannot hold most control characters: the spreadsheet writes each character
// of a text that XML cannot carry as "_xHHHH_" (four hexadecimal digits, its UTF-16 code), and
// a "_" that would start such a form as "_x005F_". The text as the spreadsheet shows it has the
// characters back; a form that is not four hexadecimal digits between "_x" and "_" stays as it
// stands.
void decoderEchappements(QString& s) {
    qsizetype i = prochainEchappement(s, 0);
    if (i < 0) return;
    QString r;
    r.reserve(s.size());
    qsizetype depuis = 0;
    for (; i >= 0 && i + 7 <= s.size(); i = prochainEchappement(s, i)) {
        uint code = 0;
        bool ok = s[i + 6] == u'_';
        for (qsizetype k = i + 2; ok && k < i + 6; ++k) {
            const char16_t c = s[k].unicode();
            const int chiffre = c >= u'0' && c <= u'9' ? c - u'0'
                                : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                         : -1;
            ok = chiffre >= 0;
            code = code * 16 + uint(chiffre);
        }
        if (!ok) {
            i += 2;
            continue;
        }
        r += QStringView(s).mid(depuis, i - depuis);
        r += QChar(char16_t(code));
        i += 7;
        depuis = i;
    }
    if (depuis == 0) return;
    r += QStringView(s).mid(depuis);
    s = std::move(r);
}

// Reads the element's text, its child elements' texts joined, phonetic runs left out.
template <typename Xml>
QString texteRiche(Xml& xml) {
    QString s;
    int profondeur = 1;
    int phonetique = 0;
    while (profondeur > 0 && !xml.atEnd()) {
        const auto t = xml.suivant();
        if (t == XmlSimple::Debut) {
            ++profondeur;
            if (xml.nomEst(QLatin1String("rPh"))) phonetique = profondeur;
        } else if (t == XmlSimple::Fin) {
            if (phonetique == profondeur) phonetique = 0;
            --profondeur;
        } else if (t == XmlSimple::Texte && phonetique == 0) {
            xml.ajouterTexte(s);
        }
    }
    return s;
}

// A custom number format that shows a date: holds d, m or y outside quoted texts, escaped
// characters and [brackets].
bool formatDate(const QString& code) {
    bool guillemets = false;
    int crochets = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') guillemets = !guillemets;
        else if (guillemets) continue;
        else if (c == u'\\' || c == u'_' || c == u'*') ++i;
        else if (c == u'[') ++crochets;
        else if (c == u']') crochets = std::max(0, crochets - 1);
        else if (crochets == 0) {
            const QChar b = c.toLower();
            if (b == u'd' || b == u'm' || b == u'y') return true;
        }
    }
    return false;
}

// "AB12" -> column 28, row 12; false when malformed.
bool lireReference(QStringView ref, int& ligne, int& colonne) {
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const char16_t u = ref[i].toUpper().unicode();
        if (u < u'A' || u > u'Z') return false;
        c = c * 26 + (u - u'A' + 1);
        if (c > 1000000) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const qint64 l = ref.mid(i).toLongLong(&ok);
    if (!ok || l < 1) return false;
    ligne = static_cast<int>(std::min<qint64>(l, INT_MAX));
    colonne = static_cast<int>(c);
    return true;
}

QString cheminPartie(const QString& cible) {
    // Targets are relative to xl/ or absolute from the root of the package.
    if (cible.startsWith(u'/')) return cible.mid(1);
    QString c = cible;
    while (c.startsWith(QLatin1String("./"))) c = c.mid(2);
    return QStringLiteral("xl/") + c;
}

// The cells of a sheet's XML into `feuille`; false with `raison` set when a cell is wrong or
// beyond the bounds.
template <typename Xml>
bool lireCellules(Xml& x, const QStringList& partages, const std::vector<bool>& stylesDates, bool d1904,
                  FeuilleTableur& feuille, QString& raison) {
    int ligne = 0;
    int colonne = 0;
    QString rr, ref, type, style;  // attributes, their room used again from tag to tag
    while (!x.atEnd()) {
        if (x.suivant() != XmlSimple::Debut) continue;
        if (x.nomEst(QLatin1String("row"))) {
            x.attribut(QLatin1String("r"), rr);
            ligne = rr.isEmpty() ? ligne + 1 : static_cast<int>(std::min<qint64>(rr.toLongLong(), INT_MAX));
            colonne = 0;
            if (ligne < 1 || ligne > kTableurLignesMax) {
                raison = tropGrand(QStringLiteral("plus de 1 048 576 lignes"));
                return false;
            }
        } else if (x.nomEst(QLatin1String("c"))) {
            x.attribut(QLatin1String("r"), ref);
            int l = ligne, col = colonne + 1;
            if (!ref.isEmpty() && !lireReference(ref, l, col)) {
                raison = endommage(QStringLiteral("référence de cellule %1").arg(ref));
                return false;
            }
            if (l > kTableurLignesMax) {
                raison = tropGrand(QStringLiteral("plus de 1 048 576 lignes"));
                return false;
            }
            if (col > kTableurColonnesMax) {
                raison = tropGrand(QStringLiteral("plus de 16 384 colonnes"));
                return false;
            }
            colonne = col;
            x.attribut(QLatin1String("t"), type);
            x.attribut(QLatin1String("s"), style);
            QString valeur;
            bool aValeur = false;
            int profondeur = 1;
            while (profondeur > 0 && !x.atEnd()) {
                const auto t = x.suivant();
                if (t == XmlSimple::Fin) {
                    --profondeur;
                } else if (t == XmlSimple::Debut) {
                    if (x.nomEst(QLatin1String("v"))) {
                        valeur = x.texteElement();
                        aValeur = true;
                    } else if (x.nomEst(QLatin1String("is"))) {
                        valeur = texteRiche(x);
                        aValeur = true;
                    } else {
                        x.sauterElement();
                    }
                }
            }
            if (!aValeur) continue;
            QString texte;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = valeur.trimmed().toInt(&ok);
                if (!ok || i < 0 || i >= partages.size()) {
                    raison = endommage(QStringLiteral("texte partagé %1 absent").arg(valeur.left(20)));
                    return false;
                }
                texte = partages[i];
            } else if (type == QLatin1String("b")) {
                texte = valeur.trimmed() == QLatin1String("1") ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                texte = valeur;
                decoderEchappements(texte);
            } else if (type == QLatin1String("e")) {
                texte = valeur;
            } else {
                bool ok = false;
                const double v = valeur.trimmed().toDouble(&ok);
                if (!ok) {
                    texte = valeur;
                } else {
                    const int s = style.toInt();
                    const bool date = s >= 0 && s < static_cast<int>(stylesDates.size()) && stylesDates[s];
                    texte = date ? Texte_Date_Tableur(v, d1904) : QString();
                    if (texte.isEmpty()) texte = Texte_Nombre_Tableur(v);
                }
            }
            feuille.Poser(l, col, texte);
        }
    }
    return true;
}

bool lireXlsx(const QString& chemin, LectureTableur& r) {

    if (QFileInfo(chemin).size() > kTableurOctetsXmlMax) {
        r.raison = tropGrand(QStringLiteral("archive de plus de 256 Mo"));
        return false;
    }
    ClasseurXlsx c(chemin);
    if (!c.zip.open(QuaZip::mdUnzip)) {
        r.raison = endommage(QStringLiteral("archive illisible ou tronquée"));
        return false;
    }
    // Workbook: sheets in order, the active one, the date system.
    struct Feuille {
        QString nom, rid;
    };
    std::vector<Feuille> feuilles;
    int active = 0;
    bool d1904 = false;
    if (!c.lire(QStringLiteral("xl/workbook.xml"), false, [&](QXmlStreamReader& x) {
            while (!x.atEnd()) {
                if (x.readNext() != QXmlStreamReader::StartElement) continue;
                const auto n = x.name();
                const auto a = x.attributes();
                if (n == QLatin1String("sheet")) {
                    QString rid;
                    for (const auto& at : a)
                        if (at.name() == QLatin1String("id")) rid = at.value().toString();
                    feuilles.push_back({a.value(QLatin1String("name")).toString(), rid});
                } else if (n == QLatin1String("workbookView") && a.hasAttribute(QLatin1String("activeTab"))) {
                    active = a.value(QLatin1String("activeTab")).toInt();
                } else if (n == QLatin1String("workbookPr")) {
                    const auto v = a.value(QLatin1String("date1904"));
                    d1904 = v == QLatin1String("1") || v == QLatin1String("true");
                }
            }
            return true;
        })) {
        r.raison = c.raison;
        return false;
    }
    if (feuilles.empty()) {
        r.raison = endommage(QStringLiteral("le classeur n'a aucune feuille"));
        return false;
    }
    if (active < 0 || active >= static_cast<int>(feuilles.size())) active = 0;
    const Feuille& f = feuilles[active];
    r.feuille.nom = f.nom;

    QHash<QString, QString> cibles;
    if (!c.lire(QStringLiteral("xl/_rels/workbook.xml.rels"), false, [&](QXmlStreamReader& x) {
            while (!x.atEnd()) {
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship"))
                    cibles.insert(x.attributes().value(QLatin1String("Id")).toString(),
                                  x.attributes().value(QLatin1String("Target")).toString());
            }
            return true;
        })) {
        r.raison = c.raison;
        return false;
    }
    const QString partie = cibles.contains(f.rid) ? cheminPartie(cibles.value(f.rid))
                                                  : QStringLiteral("xl/worksheets/sheet%1.xml").arg(active + 1);

    QStringList partages;
    if (!c.lireRapide(
            QStringLiteral("xl/sharedStrings.xml"), true,
            [&](auto& x) {
                while (!x.atEnd()) {
                    if (x.suivant() == XmlSimple::Debut && x.nomEst(QLatin1String("si"))) {
                        partages.append(texteRiche(x));
                        decoderEchappements(partages.back());
                    }
                }
                return true;
            },
            [&] { partages.clear(); })) {
        r.raison = c.raison;
        return false;
    }

    // Styles: which cell formats show dates.
    QHash<int, bool> formatsDates;
    std::vector<bool> stylesDates;
    if (!c.lire(QStringLiteral("xl/styles.xml"), true, [&](QXmlStreamReader& x) {
            bool dansXf = false;
            while (!x.atEnd()) {
                const auto t = x.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    const auto a = x.attributes();
                    if (x.name() == QLatin1String("numFmt")) {
                        formatsDates.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                            formatDate(a.value(QLatin1String("formatCode")).toString()));
                    } else if (x.name() == QLatin1String("cellXfs")) {
                        dansXf = true;
                    } else if (dansXf && x.name() == QLatin1String("xf")) {
                        const int id = a.value(QLatin1String("numFmtId")).toInt();
                        const bool date = formatsDates.contains(id) ? formatsDates.value(id) : (id >= 14 && id <= 22);
                        stylesDates.push_back(date);
                    }
                } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) {
                    dansXf = false;
                }
            }
            return true;
        })) {
        r.raison = c.raison;
        return false;
    }

    // The sheet, cell by cell.
    const QString nom = r.feuille.nom;
    if (!c.lireRapide(
            partie, false, [&](auto& x) { return lireCellules(x, partages, stylesDates, d1904, r.feuille, c.raison); },
            [&] {
                r.feuille = FeuilleTableur();
                r.feuille.nom = nom;
            })) {
        r.raison = c.raison;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- .xls

bool contientChiffrement(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray marque = QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    const QByteArray octets = f.read(64LL * 1024 * 1024);
    return octets.contains(marque);
}

// The helper's answer (platform/reponse_xls.h), read as it comes: the sheet is built here
// while FreeXL is still reading in the helper. The helper's typed cells become texts with the
// functions an .xlsx uses.
class ReponseXls {
public:
    ReponseXls(const QString& chemin, LectureTableur& r) : chemin_(chemin), r_(r) {}

    // Takes the bytes received since the last call. False once the answer is malformed.
    bool recevoir(const QByteArray& octets) {
        if (etat_ == Etat::Faux) return false;
        if (etat_ == Etat::Fin) return true;
        t_.append(octets);
        qsizetype pos = 0;
        while (etat_ != Etat::Fin && etat_ != Etat::Faux) {
            const qsizetype avant = pos;
            if (!enregistrement(pos)) {
                pos = avant;  // incomplete: the rest comes later
                break;
            }
        }
        t_.remove(0, pos);
        return etat_ != Etat::Faux;
    }
    // The end mark was read.
    bool fini() const { return etat_ == Etat::Fin; }
    // The sheet was read (no failure reported by the helper).
    bool lu() const { return lu_; }

private:
    enum class Etat { Debut, Corps, Fin, Faux };

    template <typename T>
    bool lire(qsizetype& pos, T& v) const {
        if (t_.size() - pos < qsizetype(sizeof v)) return false;
        std::memcpy(&v, t_.constData() + pos, sizeof v);
        pos += qsizetype(sizeof v);
        return true;
    }
    bool octets(qsizetype& pos, const char*& debut, qsizetype& n) const {
        quint32 taille = 0;
        if (!lire(pos, taille) || t_.size() - pos < qsizetype(taille)) return false;
        debut = t_.constData() + pos;
        n = qsizetype(taille);
        pos += n;
        return true;
    }

    // Reads one record at `pos`; false when it is not whole yet (or the answer is malformed:
    // then etat_ is Faux).
    bool enregistrement(qsizetype& pos) {
        using namespace reponse_xls;
        if (etat_ == Etat::Debut) {
            if (t_.size() - pos < 4) return false;
            if (std::memcmp(t_.constData() + pos, kDebut, 4) != 0) return faux();
            pos += 4;
            etat_ = Etat::Corps;
            return true;
        }
        quint8 genre = 0;
        if (!lire(pos, genre)) return false;
        switch (genre) {
        case kFin:
            etat_ = Etat::Fin;
            lu_ = !echec_;
            return true;
        case kEchec: {
            quint8 cause = 0;
            quint32 a = 0, b = 0;
            if (!lire(pos, cause) || !lire(pos, a) || !lire(pos, b)) return false;
            echec_ = true;
            switch (cause) {
            case kOuvertureRefusee:
                r_.raison = contientChiffrement(chemin_) ? ::kMotDePasse
                                                         : endommage(QStringLiteral("code de lecture %1").arg(qint32(a)));
                break;
            case reponse_xls::kMotDePasse: r_.raison = ::kMotDePasse; break;
            case kAucuneFeuille: r_.raison = endommage(QStringLiteral("le classeur n'a aucune feuille")); break;
            case kPremiereFeuilleIlisible: r_.raison = endommage(QStringLiteral("première feuille illisible")); break;
            case kDimensionsIllisibles: r_.raison = endommage(QStringLiteral("dimensions de la feuille illisibles")); break;
            case kTropGrande:
                r_.raison = tropGrand(QStringLiteral("feuille de %1 lignes et %2 colonnes").arg(a).arg(b));
                break;
            default: return faux();
            }
            return true;
        }
        case kNom: {
            const char* d = nullptr;
            qsizetype n = 0;
            if (!octets(pos, d, n)) return false;
            r_.feuille.nom = QString::fromUtf8(d, n);
            return true;
        }
        case kEntier:
        case kReel:
        case kTexte:
        case kDate:
        case kHeure: break;
        default: return faux();
        }
        quint32 ligne = 0;
        quint16 colonne = 0;
        if (!lire(pos, ligne) || !lire(pos, colonne)) return false;
        if (ligne >= quint32(kTableurLignesMax) || colonne >= kTableurColonnesMax) return faux();
        QString texte;
        if (genre == kEntier) {
            qint32 v = 0;
            if (!lire(pos, v)) return false;
            texte = QString::number(v);
        } else if (genre == kReel) {
            double v = 0;
            if (!lire(pos, v)) return false;
            texte = Texte_Nombre_Tableur(v);
        } else {
            const char* d = nullptr;
            qsizetype n = 0;
            if (!octets(pos, d, n)) return false;
            if (genre == kTexte) {
                texte = QString::fromUtf8(d, n);
            } else {
                texte = QString::fromLatin1(d, n);
                // "yyyy-mm-dd[ hh:mm:ss]" -> "dd/mm/yyyy[ hh:mm:ss]"
                if (genre == kDate && texte.size() >= 10)
                    texte = texte.mid(8, 2) + u'/' + texte.mid(5, 2) + u'/' + texte.left(4) + texte.mid(10);
            }
        }
        r_.feuille.Poser(int(ligne) + 1, int(colonne) + 1, texte);
        return true;
    }
    bool faux() {
        etat_ = Etat::Faux;
        return false;
    }

    const QString& chemin_;
    LectureTableur& r_;
    QByteArray t_;
    Etat etat_ = Etat::Debut;
    bool echec_ = false;
    bool lu_ = false;
};

// FreeXL takes the string lengths a damaged .xls claims on trust and reads past its own
// buffers (an over-read of up to 128 KB beyond a buffer on its stack: enough to end the
// process). The workbook is therefore read by FreeXL in the helper program kordavin-lecteur-xls,
// started beside the program (fork and exec through QProcess: nothing of this process's state,
// such as a lock another thread held, goes into it), and its sheet comes back on the helper's
// standard output: a helper that dies, stops answering for two minutes or sends an incomplete
// answer means a damaged workbook, and the program goes on.
constexpr int kDelaiXlsMs = 120 * 1000;

bool lireXlsIsole(const QString& chemin, LectureTableur& r) {
    const QString lecteur = Chemin_Lecteur_Xls();
    if (!QFileInfo(lecteur).isExecutable()) {
        r.raison = QStringLiteral("il n'a pas pu être lu (le lecteur de classeurs .xls %1 est introuvable)").arg(lecteur);
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(lecteur, {chemin}, QIODevice::ReadOnly);
    if (!p.waitForStarted(kDelaiXlsMs)) {
        r.raison = QStringLiteral("il n'a pas pu être lu (le système refuse une lecture de plus)");
        return false;
    }
    // The answer is read while it comes (the helper waits when the pipe is full); a malformed
    // one is still drained to the end.
    ReponseXls reponse(chemin, r);
    bool forme = true;
    QElapsedTimer duree;
    duree.start();
    bool expire = false;
    while (p.state() != QProcess::NotRunning) {
        const qint64 reste = kDelaiXlsMs - duree.elapsed();
        if (reste <= 0) {
            expire = true;
            break;
        }
        if (p.waitForReadyRead(int(reste))) {
            forme = reponse.recevoir(p.readAllStandardOutput()) && forme;
        } else if (p.state() != QProcess::NotRunning) {
            p.waitForFinished(int(std::max<qint64>(1, kDelaiXlsMs - duree.elapsed())));
        }
    }
    if (expire) {
        p.kill();
        p.waitForFinished(-1);
    }
    if (expire || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.raison = endommage(expire ? QStringLiteral("sa lecture ne finit pas") : QStringLiteral("sa lecture a échoué"));
        return false;
    }
    forme = reponse.recevoir(p.readAllStandardOutput()) && forme;
    if (!forme || !reponse.fini()) {
        r.raison = endommage(QStringLiteral("sa lecture a échoué"));
        return false;
    }
    return reponse.lu();
}

}  // namespace

QString Chemin_Lecteur_Xls() {
    // Beside the program, as the program folder is found from the program's own folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kordavin-lecteur-xls");
}

LectureTableur Lire_Tableur(const QString& chemin) {
    LectureTableur r;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        r.raison = QStringLiteral("il n'existe pas ou ne peut pas être ouvert");
        return r;
    }
    const QByteArray tete = f.read(8);
    f.close();
    if (tete.isEmpty()) {
        r.raison = kPasClasseur + QStringLiteral(" (le fichier est vide)");
        return r;
    }
    if (tete.startsWith(QByteArray("PK\x03\x04", 4))) {
        r.lu = lireXlsx(chemin, r);
    } else if (tete == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        r.lu = lireXlsIsole(chemin, r);
    } else {
        r.raison = kPasClasseur;
    }
    if (!r.lu) r.feuille = FeuilleTableur();
    return r;
}
