// Pure rules of the spreadsheet import: cleaning cells and writing the rows into the table.
#include "document/Outils_Texte.h"
#include "platform/ini.h"
#include "substances/Importer_XLS.h"
#include "substances/TableSubstances.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

QString Nettoyer_Cellule(const QString& texte) {
    QString s;
    s.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte[i].unicode();
        if (u == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') continue;  // CR LF: one break
        if (u == u'\t' || u == u'\r' || u == u'\n' || u == 0x00A0) {
            s += u' ';
        } else if (u < 32 || u == 127 || (u >= 0x80 && u <= 0x9F)) {
            continue;
        } else {
            s += texte[i];
        }
    }
    return s.trimmed();
}

QString Nom_Section_Importee(const QString& nom) {
    QString s = nom.trimmed();
    s.replace(u'[', u'(');
    s.replace(u']', u')');
    Supprimer_Accents(s);
    return s.toLower().trimmed();
}

QString Lettres_Correspondance(const QString& entree) {
    const qsizetype blanc = entree.indexOf(u' ', 8);
    if (blanc < 0) return {};
    return entree.mid(8, blanc - 8);
}

namespace {

// Value of a key as the import writes it; "" when the key is not written.
QString valeurCle(int place, const QString& cellule) {
    QString v = cellule.trimmed();
    if (place <= 2) {
        // "CAS", "CE" (index number), "EINECS" (EC number): mask prompts removed, an untouched
        // mask is empty.
        v.remove(u'_');
        if (v == QLatin1String("--") || v == QLatin1String("---")) v.clear();
    }
    return v;
}

struct SectionSortie {
    QString nom;
    int entete = -1;                          // header line in the file, -1 for a new section
    std::vector<std::pair<QString, QString>> cles;   // in order of first write
    void poser(const QString& cle, const QString& valeur) {
        for (auto& c : cles)
            if (c.first == cle) {
                c.second = valeur;
                return;
            }
        cles.emplace_back(cle, valeur);
    }
};

}  // namespace

ResultatEcriture Ecrire_Lignes_Importees(const QString& chemin, const std::vector<LigneImportee>& lignes,
                                         const std::array<bool, 23>& mappees) {
    ResultatEcriture r;
    QStringList fichier;
    if (QFileInfo::exists(chemin)) {
        QString texte, erreur;
        if (!Lire_Texte_Fichier_Table(chemin, texte, &erreur)) {
            r.erreur = erreur.isEmpty() ? QStringLiteral("la table des substances ne peut pas être lue") : erreur;
            return r;
        }
        fichier = IniFile::decouperLignes(texte);
    }
    // The sections of the file, first of each name, as the profile functions find them.
    QHash<QString, int> existantes;
    for (int i = 0; i < fichier.size(); ++i) {
        const QString n = IniFile::nomSectionPlie(IniFile::nomSection(fichier[i]));
        if (!n.isEmpty() && !existantes.contains(n)) existantes.insert(n, i);
    }

    std::vector<SectionSortie> sorties;
    QHash<QString, int> placeSortie;
    const auto& cles = Cles_Table();
    // From the last row up to the first: the higher row is written last and wins.
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) {
        const QString nom = Nom_Section_Importee((*it)[0]);
        if (nom.isEmpty()) continue;
        const QString pli = IniFile::nomSectionPlie(nom);
        int p = placeSortie.value(pli, -1);
        if (p < 0) {
            p = static_cast<int>(sorties.size());
            placeSortie.insert(pli, p);
            sorties.push_back({nom, existantes.value(pli, -1), {}});
        }
        SectionSortie& s = sorties[p];
        for (int k = 0; k < kNombreClesTable; ++k) {
            const QString v = valeurCle(k, (*it)[k + 1]);
            if (s.entete >= 0) {
                if (mappees[k + 1] && !v.isEmpty()) s.poser(cles[k], v);
            } else if (k <= 2) {
                if (!v.isEmpty()) s.poser(cles[k], v);
            } else {
                s.poser(cles[k], v.isEmpty() ? QStringLiteral(" ") : v);
            }
        }
    }

    // Changes to the sections already there: lines replaced, lines added after the last
    // non-blank line of the section.
    QHash<int, QString> remplacees;
    QSet<int> retirees;               // later lines of a key written (a hand-edited copy)
    QHash<int, QStringList> ajouts;   // after line index
    for (const SectionSortie& s : sorties) {
        if (s.entete < 0) continue;
        ++r.modifiees;
        int fin = s.entete + 1;
        while (fin < fichier.size() && !fichier[fin].trimmed().startsWith(u'[')) ++fin;
        int derniere = fin - 1;
        while (derniere > s.entete && fichier[derniere].trimmed().isEmpty()) --derniere;
        for (const auto& [cle, valeur] : s.cles) {
            // The first line of the key takes the value; a later one (the same key written
            // again by hand, in any letter case) goes, as a single-value write removes it, so
            // that the table's reader, which keeps a key's last value, shows the one written.
            int ligne = -1;
            for (int i = s.entete + 1; i < fin; ++i) {
                const qsizetype eg = fichier[i].indexOf(u'=');
                if (eg > 0 && !fichier[i].trimmed().startsWith(u';') &&
                    fichier[i].left(eg).trimmed().toCaseFolded() == cle.toCaseFolded()) {
                    if (ligne < 0) ligne = i;
                    else retirees.insert(i);
                }
            }
            if (ligne >= 0) {
                const QString& ancienne = fichier[ligne];
                remplacees.insert(ligne, ancienne.left(ancienne.indexOf(u'=')).trimmed() + u'=' + valeur);
            } else {
                ajouts[derniere].append(cle + u'=' + valeur);
            }
        }
    }
    QStringList sortie;
    sortie.reserve(fichier.size() + static_cast<qsizetype>(sorties.size()) * 23);
    for (int i = 0; i < fichier.size(); ++i) {
        if (!retirees.contains(i)) sortie.append(remplacees.contains(i) ? remplacees.value(i) : fichier[i]);
        if (ajouts.contains(i)) sortie.append(ajouts.value(i));
    }
    while (!sortie.isEmpty() && sortie.last().trimmed().isEmpty()) sortie.removeLast();
    for (const SectionSortie& s : sorties) {
        if (s.entete >= 0) continue;
        ++r.nouvelles;
        sortie.append(u'[' + s.nom + u']');
        for (const auto& [cle, valeur] : s.cles) sortie.append(cle + u'=' + valeur);
    }
    if (!IniFile::reecrire(chemin, sortie)) {
        r.erreur = IniFile::lectureSeule(chemin) ? QStringLiteral("le fichier est en lecture seule")
                                                 : QStringLiteral("l'écriture a échoué (disque plein ou dossier inaccessible)");
        r.nouvelles = r.modifiees = 0;
        return r;
    }
    r.ecrit = true;
    return r;
}
