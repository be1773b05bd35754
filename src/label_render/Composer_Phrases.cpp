#include "label_render/Composer_Phrases.h"

#include "document/Outils_Texte.h"
#include "document/modINI.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString section(int liste, int item) {
    return QStringLiteral("Specifique") + QString::number(liste) + u'-' + QString::number(item);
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

QString Composer_Texte_Phrases(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh,
                               const QString& fichierPhrases, const QString& documentEtiquette,
                               const std::array<QString, 3>& suffixes) {
    const QString prefixeCle = langue == QLatin1String("FR") ? QString() : langue;
    const QString finLegende = genre == GenreBloc::Danger ? QStringLiteral(" : ") : QStringLiteral(" :");
    QString texte, legendePrecedente, legende;
    bool legendeFraiche = false;

    for (const auto& [liste, i] : bloc.coches) {
        const QString sec = section(liste, i);
        const QString code = LireINI(fichierPhrases, sec, QStringLiteral("Code"));
        QString t = documentEtiquette.isEmpty()
                        ? QString()
                        : LireINI(documentEtiquette, QStringLiteral("DangerConseil"), prefixeCle + sec);
        if (t.isEmpty()) t = code + u' ' + LireINI(fichierPhrases, sec, langue);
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

        if (genre == GenreBloc::Danger && liste == 8 && bloc.modeCode != 2 && !t.isEmpty()) {
            const int k = i == 20 ? 0 : i == 22 ? 1 : i == 23 ? 2 : -1;
            if (k >= 0) t = Trim(t.left(e) + suffixes[size_t(k)] + t.mid(e));
        }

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
