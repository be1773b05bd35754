// Pure rules of the spreadsheet import: cleaning cells and writing the rows into the table.
#include "document/Outils_Texte.h"
#include "platform/ini.h"
#include "substances/EcritureFiches.h"
#include "substances/FinFiche.h"
#include "substances/Importer_XLS.h"
#include "substances/Regles_Transfert.h"
#include "substances/TableSubstances.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

QString Nettoyer_Cellule(const QString& texte, qsizetype* retires) {
    // Nearly every cell holds none of the characters below: it is only trimmed, without a copy.
    const auto aNettoyer = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 32 || u == 127 || (u >= 0x80 && u <= 0xA0);
    };
    if (std::none_of(texte.begin(), texte.end(), aNettoyer)) {
        if (retires) *retires = 0;
        return texte.trimmed();
    }
    QString s;
    s.reserve(texte.size());
    qsizetype n = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte[i].unicode();
        if (u == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') continue;  // CR LF: one break
        if (u == u'\t' || u == u'\r' || u == u'\n' || u == 0x00A0) {
            s += u' ';
        } else if (u < 32 || u == 127 || (u >= 0x80 && u <= 0x9F)) {
            ++n;
        } else {
            s += texte[i];
        }
    }
    if (retires) *retires = n;
    return s.trimmed();
}

QString Nom_Section_Importee(const QString& nom) {
    QString s = nom.trimmed();
    s.replace(u'[', u'(');
    s.replace(u']', u')');
    return s;
}

QString Nom_Section_Importee_Ancien(const QString& nom) {
    QString s = Nom_Section_Importee(nom);
    Supprimer_Accents(s);
    return s.toLower().trimmed();
}

QString Lettres_Correspondance(const QString& entree) {
    const qsizetype blanc = entree.indexOf(u' ', 8);
    if (blanc < 0) return {};
    return entree.mid(8, blanc - 8);
}

namespace {

bool texteAscii(QStringView s) { return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; }); }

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
    int entete = -1;                          // the record in the file, -1 for a new one
    std::vector<std::pair<QString, QString>> cles;   // in order of first write
    QStringList noms;                         // the rows' names as written, in sheet order
    int lignes = 0;                           // how many rows go into it
    // The place in `cles` of each key of the table (by its place in Cles_Table), -1 before its
    // first write: a row's keys are found without comparing texts.
    std::array<int, kNombreClesTable> places = [] {
        std::array<int, kNombreClesTable> p;
        p.fill(-1);
        return p;
    }();
    // The key of place k in Cles_Table. `siAbsente`: only a key no row gave yet (a blank cell
    // takes nothing from another row).
    void poser(int k, const QString& valeur, bool siAbsente = false) {
        int& p = places[size_t(k)];
        if (p >= 0) {
            if (!siAbsente) cles[size_t(p)].second = valeur;
            return;
        }
        p = int(cles.size());
        cles.emplace_back(Cles_Table()[size_t(k)], valeur);
    }
};

}  // namespace

QString Question_Lignes_Abimees_Import(const std::vector<std::pair<QString, QStringList>>& fiches) {
    constexpr size_t kNommees = 20;
    QStringList parties;
    for (size_t i = 0; i < fiches.size() && i < kNommees; ++i) {
        QStringList cles;
        for (const QString& c : fiches[i].second) cles << QStringLiteral("« ") + c + QStringLiteral(" »");
        parties << cles.join(QStringLiteral(", ")) + QStringLiteral(" de la substance « ") + fiches[i].first + QStringLiteral(" »");
    }
    QString q = QStringLiteral("Ces valeurs de substances déjà inscrites n'ont pas pu être lues sûrement dans le fichier ") +
                kNomTableSubstances + QStringLiteral(" (leur ligne est illisible) : ") + parties.join(QStringLiteral(" ; "));
    if (fiches.size() > kNommees) q += QStringLiteral(" ; et %1 autres substances").arg(fiches.size() - kNommees);
    return q + QStringLiteral(".\r\nL'importation peut écrire les valeurs de la feuille à la place de ces lignes. "
                              "Voulez-vous remplacer ces lignes ?\r\n(Non : ces substances restent telles qu'elles sont ; les "
                              "autres lignes de la feuille sont importées.)");
}

QString Message_Lignes_Jointes_Import(const QStringList& noms) {
    if (noms.isEmpty()) return QString();
    constexpr qsizetype kNommees = 20;
    QStringList cites;
    for (qsizetype i = 0; i < noms.size() && i < kNommees; ++i) cites << QStringLiteral("« ") + noms[i] + QStringLiteral(" »");
    QString m = QStringLiteral("Ces lignes de la feuille n'ont pas été importées : ") + cites.join(QStringLiteral(", "));
    if (noms.size() > kNommees) m += QStringLiteral(" et %1 autres").arg(noms.size() - kNommees);
    return m + QStringLiteral(".\r\nDans le fichier ") + kNomTableSubstances +
           QStringLiteral(", l'en-tête de la substance de ce nom est collé à la fin de la ligne d'une autre substance (une fin "
                          "de ligne a été perdue) : l'importation en ajouterait une seconde du même nom. Remettez cet en-tête "
                          "sur sa propre ligne, puis importez à nouveau.");
}

QString Message_Lignes_Reunies_Import(const std::vector<ResultatEcriture::LignesReunies>& reunies) {
    if (reunies.empty()) return QString();
    constexpr size_t kNommees = 20;
    QStringList cites;
    for (size_t i = 0; i < reunies.size() && i < kNommees; ++i) {
        QStringList noms;
        for (const QString& n : reunies[i].noms) noms << QStringLiteral("« ") + n + QStringLiteral(" »");
        cites << QStringLiteral("fiche « ") + reunies[i].fiche + QStringLiteral(" » : %1 lignes, ").arg(reunies[i].lignes) +
                     noms.join(QStringLiteral(", "));
    }
    if (reunies.size() > kNommees) cites << QStringLiteral("... et %1 autres fiches.").arg(reunies.size() - kNommees);
    return QStringLiteral("Des lignes de la feuille portent le même nom, aux majuscules près : chaque groupe a été réuni dans une "
                          "seule fiche. Pour chaque colonne, la valeur de la ligne la plus haute dans la feuille est "
                          "enregistrée ; une cellule vide n'efface pas la valeur d'une autre ligne.\r\n") +
           cites.join(QStringLiteral("\r\n"));
}

QString Message_Noms_En_Double_Import(const std::vector<NomEnDouble>& doubles) {
    return Message_Noms_En_Double(doubles, QStringLiteral("Les lignes de la feuille qui portent ces noms ont été importées dans la "
                                                          "première fiche de chacun ; les autres fiches de ce nom n'ont pas été "
                                                          "modifiées."));
}

QString Message_Entetes_Mal_Formes_Import(const std::vector<std::pair<QString, std::vector<EnteteMalForme>>>& lignes) {
    if (lignes.empty()) return QString();
    constexpr size_t kNommees = 20;
    QStringList cites;
    for (size_t i = 0; i < lignes.size() && i < kNommees; ++i) {
        QStringList entetes;
        for (const EnteteMalForme& e : lignes[i].second)
            entetes << QStringLiteral("ligne %1 : %2 (").arg(e.ligne).arg(e.texte) +
                           (e.abime ? QStringLiteral("en-tête abîmé : des octets qui ne sont pas du texte") : Raison_Sans_Crochet()) +
                           u')';
        cites << QStringLiteral("« ") + lignes[i].first + QStringLiteral(" », à côté de la ") + entetes.join(QStringLiteral(", de la "));
    }
    if (lignes.size() == kNommees + 1) cites << QStringLiteral("... et 1 autre ligne.");
    if (lignes.size() > kNommees + 1) cites << QStringLiteral("... et %1 autres lignes.").arg(lignes.size() - kNommees);
    return QStringLiteral("Ces lignes de la feuille ont été importées comme de nouvelles fiches, bien que le fichier ") +
           kNomTableSubstances +
           QStringLiteral(" contienne déjà une fiche de leur nom : son en-tête est abîmé ou mal formé, et aucun enregistrement "
                          "n'écrit dans ses lignes.\r\n") +
           cites.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nUne fois cet en-tête corrigé dans le fichier, le nom figurera deux fois : supprimez alors, "
                          "dans la liste, la fiche qui est en trop.");
}

ResultatEcriture Ecrire_Lignes_Importees(const QString& chemin, const std::vector<LigneImportee>& lignes,
                                         const std::array<bool, 23>& mappees, const std::function<bool(const QString&)>& remplacer) {
    ResultatEcriture r;
    // The records found and written in the file's lines: every line no write changes keeps its
    // bytes, records end where any line that opens with "[" stands, a cut last line stays last.
    EcritureFiches fichier(chemin);
    if (!fichier.lue()) {
        r.erreur = fichier.erreur().isEmpty() ? QStringLiteral("la table des substances ne peut pas être lue") : fichier.erreur();
        return r;
    }

    std::vector<SectionSortie> sorties;
    sorties.reserve(lignes.size());
    QHash<QString, int> placeSortie;
    placeSortie.reserve(qsizetype(lignes.size()));
    // From the last row up to the first: the higher row is written last and wins.
    QSet<QString> jointes;
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) {
        const QString ecrit = Nom_Section_Importee((*it)[0]);
        if (ecrit.isEmpty()) continue;
        // The record of the name as written; else one an earlier import stored under the name
        // lower-cased and without accents, which this row updates under its stored name.
        // A name of ASCII characters alone is the name an earlier import stored, but for letter
        // case, which the table's look-up by name does not tell apart: no second look-up.
        QString nom = ecrit;
        int entete = fichier.fiche(nom);
        if (entete < 0 && !texteAscii(ecrit)) {
            const QString ancien = Nom_Section_Importee_Ancien(ecrit);
            if (const int a = ancien != ecrit ? fichier.fiche(ancien) : -1; a >= 0) {
                entete = a;
                nom = ancien;
            }
        }
        const QString pli = entete >= 0 ? QStringLiteral("\x01%1").arg(entete) : IniFile::nomSectionPlie(nom);
        int p = placeSortie.value(pli, -1);
        if (p < 0 && entete < 0 && fichier.jointeNommee(nom)) {
            // The table's record of that name is a header a lost line end joined to another
            // record's line: the write by name would add a second record of the name.
            if (!jointes.contains(pli)) {
                jointes.insert(pli);
                r.jointes.prepend(nom);
            }
            continue;
        }
        if (p < 0) {
            p = static_cast<int>(sorties.size());
            placeSortie.insert(pli, p);
            sorties.push_back({nom, entete, {}, {}, 0});
        }
        SectionSortie& s = sorties[p];
        ++s.lignes;
        if (!s.noms.contains(ecrit)) s.noms.prepend(ecrit);
        // A new record takes the name of its highest row, as its values do.
        if (s.entete < 0) s.nom = nom;
        // From the lowest row up: a higher row's value takes the place of a lower one's, and
        // a blank cell of a higher row leaves a lower row's value.
        for (int k = 0; k < kNombreClesTable; ++k) {
            const QString v = valeurCle(k, (*it)[k + 1]);
            if (s.entete >= 0) {
                if (mappees[k + 1] && !v.isEmpty()) s.poser(k, v);
            } else if (k <= 2) {
                if (!v.isEmpty()) s.poser(k, v);
            } else {
                s.poser(k, v.isEmpty() ? QStringLiteral(" ") : v, v.isEmpty());
            }
        }
    }

    // Records already there whose keys to be written stand on damaged lines: asked once.
    // Answered "Oui", the sheet's values take those lines' place; else those records stay as
    // they are.
    std::vector<std::pair<QString, QStringList>> abimees;
    std::vector<char> laisser(sorties.size(), 0);
    for (size_t i = 0; i < sorties.size(); ++i) {
        const SectionSortie& s = sorties[i];
        if (s.entete < 0) continue;
        if (QStringList k = fichier.clesAbimees(s.entete, s.cles); !k.isEmpty()) {
            abimees.emplace_back(fichier.nom(s.entete), std::move(k));
            laisser[i] = 1;
        }
    }
    const bool remplacerAbimees = !abimees.empty() && remplacer && remplacer(Question_Lignes_Abimees_Import(abimees));

    // A record already there: a key's first line takes the value, its later lines (the same
    // key written again by hand) go, as a single-value write removes them, so that the
    // table's reader, which keeps a key's last value, shows the one written; a key it lacks
    // goes after its last line that is not blank (above the line a lost line end joined the
    // next record's header to: that record's lines stay). New records go at the end.
    // (The rows were gathered from the last one up: the names are told in sheet order.)
    for (size_t i = sorties.size(); i-- > 0;) {
        const SectionSortie& s = sorties[i];
        if (laisser[i] && !remplacerAbimees) continue;
        // Rows that meet in one record (their names differ only in letter case, or not at all):
        // named, in sheet order, with the record's name.
        if (s.lignes > 1) r.reunies.push_back({s.entete >= 0 ? fichier.nom(s.entete) : s.noms.front(), s.noms, s.lignes});
        // A name the table holds twice: written, as every write by name, into its first record.
        if (s.entete >= 0) {
            if (const int fois = fichier.nombre(s.nom); fois > 1) r.doubles.push_back({fichier.nom(s.entete), fois});
        } else if (std::vector<EnteteMalForme> m = fichier.entetesMalFormes(s.nom); !m.empty()) {
            // A new record beside one of its name that no write by name takes: the name stands
            // twice once that header is mended.
            r.aCote.emplace_back(s.nom, std::move(m));
        }
    }
    auto rienEcrit = [&r] {
        r.nouvelles = r.modifiees = 0;
        r.laissees.clear();
        r.doubles.clear();
        r.aCote.clear();
        r.reunies.clear();
    };
    for (size_t i = 0; i < sorties.size(); ++i) {
        const SectionSortie& s = sorties[i];
        if (laisser[i] && !remplacerAbimees) {
            r.laissees << fichier.nom(s.entete);
            continue;
        }
        if (s.entete >= 0) ++r.modifiees;
        else ++r.nouvelles;
        if (!fichier.ecrire(s.nom, s.cles, {}, laisser[i] != 0)) {
            r.erreur = QStringLiteral("le nom « ") + s.nom + QStringLiteral(" » ne peut pas figurer dans le fichier");
            rienEcrit();
            return r;
        }
    }
    QString pourquoi;
    if (!fichier.valider(&pourquoi)) {
        r.erreur = IniFile::lectureSeule(chemin) ? QStringLiteral("le fichier est en lecture seule")
                                                 : QStringLiteral("l'écriture a échoué (disque plein ou dossier inaccessible)");
        rienEcrit();
        return r;
    }
    r.ecrit = true;
    return r;
}

bool Forme_Numero_CAS(const QString& valeur) {
    const qsizetype tiret = valeur.indexOf(u'-');
    if (tiret < 2 || tiret > 7 || valeur.size() != tiret + 5 || valeur[tiret + 3] != u'-') return false;
    for (qsizetype i = 0; i < valeur.size(); ++i)
        if (i != tiret && i != tiret + 3 && (valeur[i] < u'0' || valeur[i] > u'9')) return false;
    return true;
}

bool RapportImport::avertit() const {
    return dessousLignes > 0 || aCoteColonnes > 0 || nomsTronquesTotal > 0 || casInvalidesTotal > 0 || !nonLues.empty() || sansNom > 0 ||
           !jointes.isEmpty() || !ecriture.isEmpty();
}

namespace {

// "A, B et C".
QString Enumeration(const QStringList& l) {
    if (l.size() <= 1) return l.join(QString());
    return l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.back();
}

QString Pluriel(int n, const QString& un, const QString& plusieurs) { return QString::number(n) + u' ' + (n == 1 ? un : plusieurs); }

}  // namespace

QString Texte_Rapport_Import(const RapportImport& r) {
    const QString saut = QStringLiteral("\r\n");
    QStringList parties;
    QString debut = QStringLiteral("Fichier ") + r.fichier + QStringLiteral(" : ") +
                    (r.lues == 1 ? QStringLiteral("1 ligne de données lue (ligne 2 de la feuille)")
                                 : QStringLiteral("%1 lignes de données lues (lignes 2 à %2 de la feuille)").arg(r.lues).arg(r.lues + 1));
    QStringList ecrites;
    if (r.nouvelles > 0) ecrites << Pluriel(r.nouvelles, QStringLiteral("substance ajoutée"), QStringLiteral("substances ajoutées"));
    if (r.modifiees > 0)
        ecrites << Pluriel(r.modifiees, QStringLiteral("substance déjà inscrite mise à jour"), QStringLiteral("substances déjà inscrites mises à jour"));
    if (!ecrites.isEmpty()) debut += QStringLiteral(" ; ") + ecrites.join(QStringLiteral(", "));
    parties << debut + u'.';
    if (r.dessousLignes > 0)
        parties << (r.dessousLignes == 1 ? QStringLiteral("La ligne %1 de la feuille a des cellules remplies : elle n'a pas été lue.").arg(r.dessousPremiere)
                                         : QStringLiteral("Des lignes %1 à %2 de la feuille, %3 ont des cellules remplies : elles n'ont pas été lues.")
                                               .arg(r.dessousPremiere)
                                               .arg(r.dessousDerniere)
                                               .arg(r.dessousLignes)) +
                       QStringLiteral(" L'importation lit les lignes qui suivent la ligne des titres jusqu'à la première ligne vide, "
                                      "ici la ligne %1. Retirez les lignes vides de la feuille, puis importez-la de nouveau.")
                           .arg(r.lues + 2);
    if (r.aCoteColonnes > 0) {
        QString l = Enumeration(r.aCote);
        if (r.aCoteColonnes > r.aCote.size()) l += QStringLiteral(" et %1 autres").arg(r.aCoteColonnes - r.aCote.size());
        parties << (r.aCoteColonnes == 1 ? QStringLiteral("La colonne ") + l + QStringLiteral(" a des cellules remplies : elle n'a pas été lue.")
                                         : QStringLiteral("Les colonnes ") + l + QStringLiteral(" ont des cellules remplies : elles n'ont pas été lues.")) +
                       QStringLiteral(" L'importation ne propose que les colonnes qui se suivent depuis la colonne A jusqu'à la première "
                                      "colonne vide, ici la colonne ") +
                       r.colonneVide + QStringLiteral(". Retirez les colonnes vides de la feuille, puis importez-la de nouveau.");
    }
    if (r.nomsTronquesTotal > 0) {
        QStringList l;
        for (const auto& [ligne, nom] : r.nomsTronques) l << QStringLiteral("ligne %1 « %2 »").arg(ligne).arg(nom);
        const QString retires = QStringLiteral(" un nom dont des caractères de contrôle ont été retirés (ils ne peuvent pas être enregistrés)");
        if (r.nomsTronquesTotal == 1 && r.nomsTronques.size() == 1) {
            parties << QStringLiteral("La ligne %1 a").arg(r.nomsTronques.front().first) + retires +
                           QStringLiteral(" : la substance est enregistrée sous le nom « ") + r.nomsTronques.front().second + QStringLiteral(" ».");
        } else {
            QString t = QStringLiteral("Ces lignes ont") + retires + QStringLiteral(" : ") + l.join(QStringLiteral(", "));
            if (r.nomsTronquesTotal > int(r.nomsTronques.size()))
                t += QStringLiteral(" et %1 autres").arg(r.nomsTronquesTotal - int(r.nomsTronques.size()));
            parties << t + QStringLiteral(". Ces substances sont enregistrées sous ces noms.");
        }
    }
    if (r.casInvalidesTotal > 0) {
        QStringList l;
        for (const auto& [ligne, texte] : r.casInvalides) l << QStringLiteral("ligne %1 « %2 »").arg(ligne).arg(texte);
        const bool une = r.casInvalidesTotal == 1 && l.size() == 1;
        const QString forme = QStringLiteral(" qui n'en a pas la forme (2 à 7 chiffres, 2 chiffres et 1 chiffre, séparés "
                                             "par des tirets, comme 64-17-5)");
        QString t = une ? QStringLiteral("La ") + l.front() + QStringLiteral(" a un n° CAS") + forme
                        : QStringLiteral("Ces lignes ont un n° CAS") + forme + QStringLiteral(" : ") + l.join(QStringLiteral(", "));
        if (r.casInvalidesTotal > int(r.casInvalides.size())) t += QStringLiteral(" et %1 autres").arg(r.casInvalidesTotal - int(r.casInvalides.size()));
        parties << t + (une ? QStringLiteral(". Ce numéro est enregistré tel quel : la recherche par n° CAS ne trouvera pas cette substance.")
                            : QStringLiteral(". Ces numéros sont enregistrés tels quels : la recherche par n° CAS ne trouvera pas ces substances."));
    }
    if (!r.nonLues.empty()) {
        QStringList l;
        for (const RapportImport::ColonneNonLue& c : r.nonLues)
            l << QStringLiteral("« ") + c.titre + QStringLiteral(" » (colonne ") + c.lettres + QStringLiteral(", ") +
                     Pluriel(c.lignes, QStringLiteral("ligne"), QStringLiteral("lignes")) +
                     QStringLiteral(", dont la ligne %1 « %2 »)").arg(c.premiere).arg(c.exemple);
        parties << QStringLiteral("Ces colonnes ont des valeurs que la recherche d'une substance ne sait pas mettre sur l'étiquette : ") +
                       l.join(QStringLiteral(" ; ")) + QStringLiteral(". ") + Forme_Lue_Par_La_Recherche() +
                       QStringLiteral(" Ces valeurs sont enregistrées telles quelles.");
    }
    if (r.sansNom > 0)
        parties << (r.sansNom == 1 ? QStringLiteral("1 ligne de la feuille n'a pas de nom de substance : elle n'a pas été importée.")
                                   : QStringLiteral("%1 lignes de la feuille n'ont pas de nom de substance : elles n'ont pas été importées.").arg(r.sansNom));
    if (const QString m = Message_Lignes_Jointes_Import(r.jointes); !m.isEmpty()) parties << m;
    parties << r.ecriture;
    return parties.join(saut);
}
