#include "label_render/Composer_Phrases.h"
#include "platform/RuntimeVB.h"

#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {


QString section(int liste, int item) {
    return QStringLiteral("Specifique") + QString::number(liste) + u'-' + QString::number(item);
}

// The sections of the variant file by their exact code. Its section names differ only by
// letter case ("H360FD", "H360Fd"), which the profile-file reading does not tell apart, so
// the file is read here, keeping the case of its section names; its keys ("Code", the
// languages) are found whatever their case, as the profile functions find them, and are kept
// folded. Each section's "Code" key must name it. Kept until
// the file's size or date changes; a file larger than a statement file could be is not read.
using Variantes = QHash<QString, QHash<QString, QString>>;
const Variantes& lireVariantes(const QString& chemin) {
    static QString cle;
    static Variantes variantes;
    const QFileInfo info(chemin);
    const QString c = chemin + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (c == cle) return variantes;
    cle = c;
    variantes.clear();
    QFile f(chemin);
    if (!info.isFile() || info.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly)) return variantes;
    QString section;
    QHash<QString, QString> cles;
    auto ranger = [&] {
        if (!section.isEmpty() && cles.value(QStringLiteral("code")) == section && !variantes.contains(section))
            variantes.insert(section, cles);
        cles.clear();
    };
    for (const QString& brute : IniFile::decouperLignes(decodeDataFile(f.readAll()))) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(u'[') && ligne.endsWith(u']')) {
            ranger();
            section = ligne.mid(1, ligne.size() - 2).trimmed();
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal > 0 && !section.isEmpty()) {
            const QString k = ligne.left(egal).trimmed().toCaseFolded();
            if (!cles.contains(k)) cles.insert(k, ligne.mid(egal + 1).trimmed());
        }
    }
    ranger();
    return variantes;
}

// The official text of a variant code ("H360D") in a language, from the variant file beside
// the statement file; "" when that file, its section or its key is missing.
QString texteVariante(const QString& fichierPhrases, const QString& code, const QString& langue) {
    return lireVariantes(Fichier_Variantes_De(fichierPhrases)).value(code).value(langue.toCaseFolded());
}

// Caption section of a text prefix, 0 when the prefix starts no group of the block.
int sectionLegende(GenreBloc genre, const QString& prefixe) {
    if (genre == GenreBloc::Danger) {
        if (prefixe == QLatin1String("H2")) return 9;
        if (prefixe == QLatin1String("H3")) return 10;
        if (prefixe == QLatin1String("H4")) return 11;
        if (prefixe == QLatin1String("EU")) return 12;
        return 0;
    }
    if (prefixe.size() == 2 && prefixe.at(0) == u'P' && prefixe.at(1) >= u'1' && prefixe.at(1) <= u'5')
        return 12 + (prefixe.at(1).unicode() - u'0');
    return 0;
}

}  // namespace

namespace {

QString composer(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh, const QString& fichierPhrases,
                 const QString& documentEtiquette, const std::array<QString, 3>& suffixes) {
    const QString prefixeCle = langue == QLatin1String("FR") ? QString() : langue;
    const QString finLegende = genre == GenreBloc::Danger ? QStringLiteral(" : ") : QStringLiteral(" :");
    QString texte, legendePrecedente, legende;
    bool legendeFraiche = false;

    for (const auto& [liste, i] : bloc.coches) {
        const QString sec = section(liste, i);
        const QString code = Lire_Phrase(fichierPhrases, sec, QStringLiteral("Code"));
        QString t = documentEtiquette.isEmpty()
                        ? QString()
                        : LireINI(documentEtiquette, QStringLiteral("DangerConseil"), prefixeCle + sec);
        // The variant letters of H350, H360 and H361 (hazard block, list 8).
        const int k = genre == GenreBloc::Danger && liste == 8 ? (i == 20 ? 0 : i == 22 ? 1 : i == 23 ? 2 : -1) : -1;
        const QString lettres = k >= 0 ? suffixes[size_t(k)] : QString();
        bool lettresPlacees = false;
        if (t.isEmpty()) {
            // The statement file's text: a variant prints the official text of its own code,
            // and no "<...>" placeholder of the general text reaches the label.
            QString phrase;
            if (!lettres.isEmpty()) phrase = texteVariante(fichierPhrases, code + lettres, langue);
            if (phrase.isEmpty()) phrase = Sans_Indications(Lire_Phrase(fichierPhrases, sec, langue));
            else lettresPlacees = true;
            t = (lettresPlacees ? code + lettres : code) + u' ' + phrase;
        } else if (!lettres.isEmpty() && t.startsWith(code + lettres)) {
            // The user's own text already names the variant: it prints as written.
            lettresPlacees = true;
        }
        const QString prefixe = Trim(t.left(2));

        // End of the code: the first blank after the last "+" (or from the start). A text
        // with no blank after its code is all code.
        const qsizetype plus = t.lastIndexOf(u'+');          // 0-based, -1 when none
        const qsizetype depart = plus < 0 ? 1 : plus + 2;    // 1-based p + 2, as a 0-based index
        qsizetype e = t.indexOf(u' ', depart);               // 0-based index of that blank
        const bool sansBlanc = e < 0;
        if (sansBlanc) e = t.size();

        if (bloc.modeCode == 1) t = Trim(t.left(e));
        else if (bloc.modeCode == 2 && !sansBlanc) t = Trim(t.mid(e + 1));

        if (k >= 0 && !lettresPlacees && bloc.modeCode != 2 && !t.isEmpty()) t = Trim(t.left(e) + lettres + t.mid(e));

        if (bloc.groupes) {
            const int n = sectionLegende(genre, prefixe);
            if (n > 0) legende = LireINI(fichierPhrases, QStringLiteral("Specifique20-") + QString::number(n), langue) + finLegende;
            if (legende != legendePrecedente) {
                texte = texte.isEmpty() ? legende : texte + kCRLF + legende;
                texte += kCRLF;
                legendeFraiche = true;
                legendePrecedente = legende;
            }
        }

        if (texte.isEmpty()) {
            texte = t;
        } else if (bloc.parLigne) {
            texte += texte.endsWith(u'\n') ? t : kCRLF + t;
        } else if (legendeFraiche) {
            legendeFraiche = false;
            texte += t;
        } else {
            if (bloc.modeCode == 1) {
                texte += QStringLiteral(" - ");
            } else {
                if (!texte.endsWith(u'.') && sgh) texte += u'.';
                texte += u' ';
            }
            texte += t;
        }
    }
    return texte;
}

// What a composition reads: its settings, the content numbers of the statement file and its
// complements, the user's texts (the label document's section "DangerConseil": the document
// changes at every tick, that section seldom), and the variant file's state when letters are
// set.
QString cleComposition(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh,
                       const QString& fichierPhrases, const QString& documentEtiquette,
                       const std::array<QString, 3>& suffixes) {
    QString c;
    c.reserve(256);
    const QChar sep(0x1F);  // a character no file name or setting holds
    c += QString::number(int(genre)) + sep + langue + sep + QString::number(int(sgh)) + sep +
         QString::number(bloc.modeCode) + QString::number(int(bloc.parLigne)) + QString::number(int(bloc.groupes)) + sep;
    for (const auto& [liste, i] : bloc.coches) c += QString::number(liste) + u'-' + QString::number(i) + u',';
    c += sep + fichierPhrases + sep + QString::number(IniFile::version(fichierPhrases)) + sep +
         QString::number(IniFile::version(Fichier_Complements_De(fichierPhrases)));
    if (!documentEtiquette.isEmpty())
        for (const auto& [k, v] : IniFile::entrees(documentEtiquette, QStringLiteral("DangerConseil"))) c += sep + k + u'=' + v;
    bool lettres = false;
    for (const QString& l : suffixes) {
        c += sep + l;
        lettres = lettres || !l.isEmpty();
    }
    if (lettres) {
        const QString v = Fichier_Variantes_De(fichierPhrases);
        const QFileInfo info(v);
        c += sep + QString::number(info.size()) + sep + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    return c;
}

}  // namespace

QString Composer_Texte_Phrases(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh,
                               const QString& fichierPhrases, const QString& documentEtiquette,
                               const std::array<QString, 3>& suffixes) {
    // The label is drawn again after every change, and its blocks come back the same most of
    // the time: a text is composed again only when a setting or one of its files changed.
    static QHash<QString, QString> composes;
    const QString cle = cleComposition(genre, bloc, langue, sgh, fichierPhrases, documentEtiquette, suffixes);
    if (auto it = composes.constFind(cle); it != composes.constEnd()) return *it;
    const QString texte = composer(genre, bloc, langue, sgh, fichierPhrases, documentEtiquette, suffixes);
    if (composes.size() > 256) composes.clear();
    composes.insert(cle, texte);
    return texte;
}

std::vector<QString> Legendes_Groupes(GenreBloc genre, const QString& langue, const QString& fichierPhrases) {
    std::vector<QString> r;
    const int premier = genre == GenreBloc::Danger ? 9 : 13;
    const int dernier = genre == GenreBloc::Danger ? 12 : 17;
    for (int n = premier; n <= dernier; ++n)
        r.push_back(LireINI(fichierPhrases, QStringLiteral("Specifique20-") + QString::number(n), langue) + QStringLiteral(" :"));
    return r;
}

QString Titre_Bloc(GenreBloc genre, const QString& langue, bool sgh, const QString& fichierPhrases) {
    if (genre == GenreBloc::Danger && !sgh) return QStringLiteral("Nature des risques : ");
    const QString sec = genre == GenreBloc::Danger ? QStringLiteral("Specifique20-1") : QStringLiteral("Specifique20-2");
    return LireINI(fichierPhrases, sec, langue) + QStringLiteral(" :");
}

QString Fichier_Variantes_De(const QString& fichierPhrases) {
    return Fichier_Voisin_Phrases(fichierPhrases, QStringLiteral("phrasesHP_variantes.clp"));
}

QString Sans_Indications(const QString& texte) {
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == u'<') {
            const qsizetype fin = texte.indexOf(u'>', i + 1);
            if (fin > i) {
                // The placeholder goes, with the blank before it.
                while (r.endsWith(u' ')) r.chop(1);
                i = fin;
                continue;
            }
        }
        r += texte[i];
    }
    return r;
}

bool Variantes_Completes(const QString& fichierVariantes) {
    static const char* const kVariantes[] = {"H350i", "H360F", "H360D", "H360FD", "H360Fd", "H360Df", "H361f", "H361d", "H361fd"};
    static const char* const kLangues[] = {"FR", "ES", "DE", "EN", "IT", "NL", "PT"};
    const Variantes& variantes = lireVariantes(fichierVariantes);
    for (const char* code : kVariantes) {
        const auto textes = variantes.value(QString::fromLatin1(code));
        for (const char* langue : kLangues) {
            const QString t = textes.value(QString::fromLatin1(langue).toCaseFolded());
            if (t.trimmed().isEmpty() || t.contains(u'<')) return false;
        }
    }
    return true;
}
