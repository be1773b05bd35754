#include "substances/Recherche_Table.h"

#include "document/Outils_Texte.h"
#include "platform/hachage.h"
#include "platform/ini.h"
#include "platform/lignes.h"

QString SubstanceTrouvee::valeur(const QString& cle) const {
    const int k = Place_Cle_Table(cle);
    return k < 0 ? QString() : enregistrement.valeurs[size_t(k)];
}

SubstanceTrouvee Lire_Substance(const QString& texte, const PlaceSection& place) {
    SubstanceTrouvee s;
    s.place = place;
    if (!place.trouvee()) return s;
    const QString section = texte.mid(place.debut, place.fin - place.debut);
    ContenuTable c = Lire_Texte_Table(section);
    if (!c.enregistrements.empty()) s.enregistrement = std::move(c.enregistrements.front());
    s.enregistrement.nom = place.nom;
    // The two numbers that only the label writes, read by the same line rules: key before the
    // first "=" without regard to letter case, value trimmed, the last one wins.
    for (const QString& brute : IniFile::decouperLignes(section)) {
        const qsizetype egal = brute.indexOf(u'=');
        if (egal < 0) continue;
        const QString cle = Trim(brute.left(egal));
        if (Textes_Egaux_Sans_Casse(cle, u"CI")) s.ci = Trim(brute.mid(egal + 1));
        else if (Textes_Egaux_Sans_Casse(cle, u"REACH")) s.reach = Trim(brute.mid(egal + 1));
    }
    return s;
}

QString Forme_Nom_Substance(const QString& nom) {
    QString forme = nom;
    Supprimer_Accents(forme);
    return forme.toLower();
}

std::optional<SubstanceTrouvee> Substance_Par_Nom(const QString& texte, const QString& nom) {
    qsizetype depuis = 0;
    return Substance_Par_Nom(texte, nom, depuis);
}

std::optional<SubstanceTrouvee> Substance_Par_Nom(const QString& texte, const QString& nom, qsizetype& depuis) {
    const qsizetype taille = texte.size();
    if (nom.isEmpty() || depuis < 0 || depuis >= taille) {
        depuis = taille;
        return std::nullopt;
    }
    const QString cherchee = Forme_Nom_Substance(nom);
    qsizetype ligne = depuis;
    while (ligne < taille) {
        qsizetype fin = ligne;
        while (fin < taille && !Est_Fin_De_Ligne(texte[fin])) ++fin;
        qsizetype i = ligne;
        while (i < fin && (texte[i] == u' ' || texte[i] == u'\t')) ++i;
        if (i < fin && texte[i] == u'[') {
            const QString nomSection = Nom_Entete_Section(QStringView(texte).sliced(i, fin - i)).toString();
            if (!nomSection.isEmpty() && Forme_Nom_Substance(nomSection) == cherchee) {
                SubstanceTrouvee s = Lire_Substance(texte, Section_A_Position(texte, i));
                depuis = std::max(s.place.fin, fin);
                return s;
            }
        }
        ligne = fin < taille ? Apres_Fin_De_Ligne(texte.utf16(), fin, taille) : taille;
    }
    depuis = taille;
    return std::nullopt;
}

qsizetype Chercher_Cle_Numero(const QString& texte, const QString& cle, const QString& numero, qsizetype depuis) {
    const QStringView c = Trim(QStringView(cle));
    // The number as it is, found first; the key before it then compared without case.
    const QString motif = u'=' + numero;
    for (qsizetype p = std::max<qsizetype>(depuis, 0) + c.size(); p < texte.size() && (p = texte.indexOf(motif, p)) >= 0; ++p) {
        if (!Textes_Egaux_Sans_Casse(QStringView(texte).sliced(p - c.size(), c.size()), c)) continue;
        // Only a key that opens its line (after blanks): "CE=" at the end of "Prudence=" or
        // of another key is no match.
        qsizetype debut = p - c.size();
        while (debut > 0 && (texte[debut - 1] == u' ' || texte[debut - 1] == u'\t')) --debut;
        if (debut == 0 || Est_Fin_De_Ligne(texte[debut - 1])) return p - c.size();
    }
    return -1;
}

std::optional<SubstanceTrouvee> Substance_Par_Numero(const QString& texte, const QString& cle, const QString& numero,
                                                     qsizetype& depuis) {
    if (Trim(numero).isEmpty()) return std::nullopt;
    const qsizetype longueur = Trim(cle).size() + 1 + numero.size();
    while (depuis >= 0 && depuis < texte.size()) {
        const qsizetype p = Chercher_Cle_Numero(texte, cle, numero, depuis);
        if (p < 0) break;
        depuis = p + longueur;
        const PlaceSection place = Section_A_Position(texte, p);
        if (place.trouvee() && !place.nom.isEmpty()) return Lire_Substance(texte, place);
    }
    depuis = texte.size();
    return std::nullopt;
}
