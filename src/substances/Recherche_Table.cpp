#include "substances/Recherche_Table.h"

#include "document/Outils_Texte.h"
#include "platform/ini.h"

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
    // first "=" with its letter case, value trimmed, the last one wins.
    for (const QString& brute : IniFile::decouperLignes(section)) {
        const qsizetype egal = brute.indexOf(u'=');
        if (egal < 0) continue;
        const QString cle = Trim(brute.left(egal));
        if (cle == QLatin1String("CI")) s.ci = Trim(brute.mid(egal + 1));
        else if (cle == QLatin1String("REACH")) s.reach = Trim(brute.mid(egal + 1));
    }
    return s;
}

QString Forme_Nom_Substance(const QString& nom) {
    QString forme = nom;
    Supprimer_Accents(forme);
    return forme.toLower();
}

std::optional<SubstanceTrouvee> Substance_Par_Nom(const QString& texte, const QString& nom) {
    if (nom.isEmpty()) return std::nullopt;
    const QString cherchee = Forme_Nom_Substance(nom);
    qsizetype ligne = 0;
    const qsizetype taille = texte.size();
    while (ligne < taille) {
        qsizetype fin = ligne;
        while (fin < taille && texte[fin] != u'\n' && texte[fin] != u'\r') ++fin;
        qsizetype i = ligne;
        while (i < fin && (texte[i] == u' ' || texte[i] == u'\t')) ++i;
        if (i < fin && texte[i] == u'[') {
            // The header's name: between "[" and the first "]" of the line, trimmed.
            const QStringView l = QStringView(texte).mid(i + 1, fin - i - 1);
            const qsizetype ferme = l.indexOf(u']');
            const QString nomSection = Trim((ferme < 0 ? l : l.left(ferme)).toString());
            if (!nomSection.isEmpty() && Forme_Nom_Substance(nomSection) == cherchee)
                return Lire_Substance(texte, Section_A_Position(texte, i));
        }
        ligne = fin + 1;
    }
    return std::nullopt;
}

std::optional<SubstanceTrouvee> Substance_Par_Numero(const QString& texte, const QString& cle, const QString& numero,
                                                     qsizetype& depuis) {
    if (Trim(numero).isEmpty()) return std::nullopt;
    const QString motif = Trim(cle) + u'=' + numero;
    while (depuis >= 0 && depuis < texte.size()) {
        const qsizetype p = texte.indexOf(motif, depuis);
        if (p < 0) break;
        depuis = p + motif.size();
        const PlaceSection place = Section_A_Position(texte, p);
        if (place.trouvee() && !place.nom.isEmpty()) return Lire_Substance(texte, place);
    }
    depuis = texte.size();
    return std::nullopt;
}
