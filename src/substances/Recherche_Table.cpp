#include "substances/Recherche_Table.h"

#include "document/Outils_Texte.h"
#include "platform/hachage.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "substances/FinFiche.h"

QString SubstanceTrouvee::valeur(const QString& cle) const {
    const int k = Place_Cle_Table(cle);
    return k < 0 ? QString() : enregistrement.valeurs[size_t(k)];
}

SubstanceTrouvee Lire_Substance(const QString& texte, const PlaceSection& place) {
    SubstanceTrouvee s;
    s.place = place;
    s.enregistrement.nom = place.nom;
    if (!place.trouvee() || place.abimee) return s;
    const QString section = texte.mid(place.debut, place.fin - place.debut);
    // Read up to the next line that opens a record: a section ended by a header that a lost
    // line end joined to its last line reads as the reading of the whole table reads it.
    ContenuTable c = Lire_Texte_Table(texte.mid(place.debut, Fin_Fiche(texte, place.debut) - place.debut));
    if (!c.enregistrements.empty()) s.enregistrement = std::move(c.enregistrements.front());
    if (place.fin < texte.size()) {
        // The section ends where the next one's line begins (blanks before its "[" stay in
        // this one): the file goes on, nothing was cut here.
        s.enregistrement.degats.finCoupee = false;
        s.enregistrement.degats.videeParCoupe = -1;
    }
    s.enregistrement.nom = place.nom;
    // The two numbers that only the label writes, read by the same line rules: key before the
    // first "=" without regard to letter case, value trimmed, the last one wins. A value
    // holding a character that is no text, standing last in a file cut there, or read after
    // the first line of a key standing twice, is doubtful.
    const QStringList lignes = IniFile::decouperLignes(section);
    const bool coupe = place.fin >= texte.size() && Fin_Sans_Fin_De_Ligne(section);
    const int melee = s.enregistrement.degats.ligneMelee;
    bool ciDouteux = false, reachDouteux = false;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString propre = Retirer_Non_Stockables(lignes[i]);
        const bool douteuse = propre.size() != lignes[i].size() || (coupe && i == lignes.size() - 1) || (melee > 0 && i + 1 >= melee);
        const qsizetype egal = propre.indexOf(u'=');
        if (egal < 0) continue;
        const QString cle = Trim(propre.left(egal));
        if (Textes_Egaux_Sans_Casse(cle, u"CI")) {
            s.ci = Trim(propre.mid(egal + 1));
            ciDouteux = douteuse;
        } else if (Textes_Egaux_Sans_Casse(cle, u"REACH")) {
            s.reach = Trim(propre.mid(egal + 1));
            reachDouteux = douteuse;
        }
    }
    if (ciDouteux) s.autresDouteuses << QStringLiteral("CI");
    if (reachDouteux) s.autresDouteuses << QStringLiteral("REACH");
    return s;
}

SubstanceTrouvee SubstanceTrouvee::sure() const {
    SubstanceTrouvee s = *this;
    s.enregistrement.valeurs = Valeurs_Sures(enregistrement);
    if (autresDouteuses.contains(QStringLiteral("CI"))) s.ci.clear();
    if (autresDouteuses.contains(QStringLiteral("REACH"))) s.reach.clear();
    return s;
}

QString Question_Fiche(const SubstanceTrouvee& s, const QString& question) {
    const QString a = s.avertissement();
    return a.isEmpty() ? question : a + QStringLiteral("\r\n\r\n") + question;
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
    // (utf16() of a string that does not own its characters makes a copy: the views of the
    // watch below must stay into one buffer.)
    const auto* d = reinterpret_cast<const char16_t*>(texte.constData());
    VeilleNonTexte veille(texte);
    while (ligne < taille) {
        qsizetype fin = ligne;
        while (fin < taille && !Est_Fin_De_Ligne(texte[fin])) ++fin;
        // A header that damage touched, found by the name it would have: told, never read.
        if (QString nomAbime; veille.abimee(QStringView(texte).sliced(ligne, fin - ligne))) {
            if (IniFile::Entete_Abime(QStringView(texte).sliced(ligne, fin - ligne), &nomAbime) &&
                Forme_Nom_Substance(nomAbime) == cherchee) {
                // (Its section starts at its "[", after any blanks.)
                const qsizetype crochet = Crochet_Ouvrant(QStringView(texte).sliced(ligne, fin - ligne));
                SubstanceTrouvee s = Lire_Substance(texte, Section_A_Position(texte, crochet >= 0 ? ligne + crochet : ligne));
                depuis = std::max(s.place.fin, fin);
                return s;
            }
            ligne = fin < taille ? Apres_Fin_De_Ligne(d, fin, taille) : taille;
            continue;
        }
        qsizetype i = ligne;
        while (i < fin && (texte[i] == u' ' || texte[i] == u'\t')) ++i;
        if (i < fin && texte[i] == u'[') {
            const QString nomSection = Nom_Entete_Section(QStringView(texte).sliced(i, fin - i)).toString();
            if (!nomSection.isEmpty() && Forme_Nom_Substance(nomSection) == cherchee) {
                SubstanceTrouvee s = Lire_Substance(texte, Section_A_Position(texte, i));
                depuis = std::max(s.place.fin, fin);
                return s;
            }
        } else if (i < fin && Peut_Etre_Jointe(QStringView(texte).sliced(i, fin - i))) {
            // A header that a lost line end joined to this line opens a record of its own.
            if (const PlaceSection p = Section_A_Position(texte, fin - 1);
                p.trouvee() && !p.abimee && p.debut > i && p.debut < fin && !p.nom.isEmpty() && Forme_Nom_Substance(p.nom) == cherchee) {
                SubstanceTrouvee s = Lire_Substance(texte, p);
                depuis = std::max(s.place.fin, fin);
                return s;
            }
        }
        ligne = fin < taille ? Apres_Fin_De_Ligne(d, fin, taille) : taille;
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
                                                     qsizetype& depuis, std::vector<SubstanceTrouvee>* douteuses) {
    if (Trim(numero).isEmpty()) return std::nullopt;
    const qsizetype longueur = Trim(cle).size() + 1 + numero.size();
    const int k = Place_Cle_Table(Trim(QStringView(cle)));
    while (depuis >= 0 && depuis < texte.size()) {
        const qsizetype p = Chercher_Cle_Numero(texte, cle, numero, depuis);
        if (p < 0) break;
        depuis = p + longueur;
        const PlaceSection place = Section_A_Position(texte, p);
        if (!place.trouvee() || place.nom.isEmpty()) continue;
        SubstanceTrouvee s = Lire_Substance(texte, place);
        // A number the record holds only as a doubtful value (damaged, possibly cut, read after
        // a key standing twice: perhaps another record's line) matches nothing.
        if (!place.abimee && k >= 0 && (s.enregistrement.degats.douteuses() & (1u << k))) {
            if (douteuses) douteuses->push_back(std::move(s));
            continue;
        }
        return s;
    }
    depuis = texte.size();
    return std::nullopt;
}

ValeursFiche Valeurs_Fiche_Section(const QString& texte, const QString& section, const QStringList& cles) {
    ValeursFiche r;
    for (qsizetype i = 0; i < cles.size(); ++i) r.valeurs << QString();
    const QString plie = IniFile::nomSectionPlie(section);
    if (plie.isEmpty() || cles.isEmpty()) return r;
    // The first sound header of the name, as the profile functions find it; a damaged header
    // of the name is remembered in case there is none.
    const qsizetype taille = texte.size();
    const auto* d = reinterpret_cast<const char16_t*>(texte.constData());
    QString nomAbime;
    PlaceSection place;
    for (qsizetype l = 0; l < taille;) {
        qsizetype fin = l;
        while (fin < taille && !Est_Fin_De_Ligne(texte[fin])) ++fin;
        const QStringView ligne = QStringView(texte).sliced(l, fin - l);
        QStringView nom;
        if (Prochain_Non_Texte(ligne) < ligne.size()) {
            QString n;
            if (nomAbime.isNull() && IniFile::Entete_Abime(ligne, &n) && IniFile::memeSection(n, plie)) nomAbime = n;
        } else if (IniFile::nomSection(ligne, nom) && IniFile::memeSection(nom, plie)) {
            place = Section_A_Position(texte, l);
            break;
        }
        l = fin < taille ? Apres_Fin_De_Ligne(d, fin, taille) : taille;
    }
    if (!place.trouvee() || place.abimee) {
        if (!nomAbime.isNull()) {
            r.avertissement = Message_Fiche_Abimee(nomAbime);
            r.douteuses = cles;
        }
        return r;
    }
    const SubstanceTrouvee s = Lire_Substance(texte, place);
    const DegatsFiche& tous = s.enregistrement.degats;
    // Only the values asked for are named.
    DegatsFiche degats;
    for (qsizetype i = 0; i < cles.size(); ++i) {
        const int k = Place_Cle_Table(cles[i]);
        if (k < 0) continue;
        const quint32 bit = 1u << k;
        degats.abimees |= tous.abimees & bit;
        degats.doubles |= tous.doubles & bit;
        degats.melees |= tous.melees & bit;
        degats.jointes |= tous.jointes & bit;
        if (tous.coupee == k) degats.coupee = k;
        if (tous.douteuses() & bit)
            r.douteuses << cles[i];
        else
            r.valeurs[i] = s.enregistrement.valeurs[size_t(k)];
    }
    degats.finCoupee = tous.finCoupee;
    degats.videeParCoupe = tous.videeParCoupe;
    r.avertissement = Texte_Fiche_Douteuse(place.nom, degats);
    return r;
}
