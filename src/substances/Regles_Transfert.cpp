/*
 * Turns the text of a substance record into what a label shows, and a label's state back into
 * record text. It works on strings, node numbers and the fixed tables, and keeps no state between
 * calls. Pictogram texts are cut by `Codes_Separes` before `Placer_Pictogrammes` gives each code a
 * place. Classification texts are cut by `Classes_Nettoyees`, and the node, statement and
 * unknown-class rules then look those items up. The last functions go the other way: they join
 * places and codes with the same separators that the reading side splits at.
 */
#include "substances/Regles_Transfert.h"

#include "document/Outils_Texte.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/cp1252.h"

#include <algorithm>

QStringList Codes_Separes(const QString& texte) {
    QStringList codes;
    // Only the plain blank separates codes, so "sgh2;sgh7" stays one code and is judged as a
    // whole.
    for (const QString& morceau : texte.split(u' ', Qt::SkipEmptyParts)) {
        const QString code = Trim(morceau);
        if (!code.isEmpty()) codes << code;
    }
    return codes;
}

namespace {

// An EU place's code (the first two characters of a code, lower-cased) that the EU palette
// holds, so that the place shows a picture.
bool Symbole_UE(const QString& place) {
    for (int n = 0; n < Taille_Palette(false); ++n)
        if (place == Code_Palette(n, false)) return true;
    return false;
}

}  // namespace

// The two kinds are tested differently: a GHS code counts when it has a caption, an EU one when
// the palette has its picture. A caption test would refuse "io" and "bi", which have none.
bool Pictogramme_Lisible(const QString& code) {
    if (Est_Code_SGH(code)) return Libelle_Pictogramme_Transfert(code).has_value();
    return Symbole_UE(code.left(2).toLower());
}

QString Forme_Lue_Par_La_Recherche() {
    return QStringLiteral("La recherche lit des codes séparés par des espaces (H225 H319 P210), les pictogrammes SGH1 à SGH9 "
                          "et les symboles E, O, F, F+, T, T+, Xn, Xi, C, N de l'ancien système européen.");
}

PlacesPictogrammes Placer_Pictogrammes(const QString& texte, SensPlacement sens) {
    PlacesPictogrammes p;
    const bool croissant = sens == SensPlacement::Croissant;
    const int pas = croissant ? 1 : -1;
    int prochaineEU = croissant ? 0 : 5;
    int prochaineSGH = croissant ? 6 : 11;
    // One range test serves both directions. After six EU codes the counter stands at 6 going up
    // or at -1 going down, and after six GHS codes at 12 or 5, each just outside its range.
    const auto libre = [](int place, int premiere) { return place >= premiere && place < premiere + 6; };
    // The code standing in the next free EU place without a caption, which the next EU code
    // replaces ("" for none).
    QString enAttente;
    for (const QString& code : Codes_Separes(texte)) {
        const std::optional<QString> libelle = Libelle_Pictogramme_Transfert(code);
        if (Est_Code_SGH(code)) {
            // Only the nine GHS pictograms have a place; the other kind's places are never used.
            if (!libelle || !libre(prochaineSGH, 6)) {
                p.perdus << code;
                continue;
            }
            p.codes[size_t(prochaineSGH)] = code.toLower();
            p.libelles[size_t(prochaineSGH)] = libelle;
            prochaineSGH += pas;
            continue;
        }
        if (!libre(prochaineEU, 0)) {
            p.perdus << code;
            continue;
        }
        // With "io e" filling upwards, "io" takes place 0 and waits there. "e" then sends "io" to
        // `perdus`, overwrites place 0, and its caption moves the counter to 1.
        if (!enAttente.isEmpty()) p.perdus << enAttente;
        enAttente.clear();
        p.codes[size_t(prochaineEU)] = code.left(2).toLower();
        const bool image = Symbole_UE(p.codes[size_t(prochaineEU)]);
        // A symbol without a caption ("io", "bi") keeps the place open for the next EU code.
        if (libelle) {
            // Caption and picture are looked up separately. A code with a caption but no picture
            // still uses up its place, and is listed in `perdus` as well.
            p.libelles[size_t(prochaineEU)] = libelle;
            prochaineEU += pas;
            if (!image) p.perdus << code;
        } else if (image) {
            enAttente = code;
        } else {
            // The place stays open here too, but the code is reported at once and not kept in
            // `enAttente`, otherwise the next EU code would list it a second time.
            p.perdus << code;
        }
    }
    // A code still in `enAttente` at the end is not lost: nothing replaced it, so its picture
    // stays in its place.
    return p;
}

QStringList Classes_Nettoyees(const QString& texte) {
    QStringList classes;
    if (texte.isEmpty()) return classes;
    for (const QString& item : Split_Compact(texte, u';')) {
        QString c = Trim(item);
        // The class and EUH look-ups compare exactly, so an item still ending in ";" would match
        // nothing. The second trim removes a blank that stood before that ";".
        if (c.endsWith(u';')) c = Trim(c.chopped(1));
        if (!c.isEmpty()) classes << c;
    }
    return classes;
}

QStringList Classes_Inconnues(const QString& texte) {
    QStringList inconnues;
    // "None" is 0 for a node but -1 for an EUH position, where 0 is a valid item. A code repeated
    // in the text is listed once, at its first appearance.
    for (const QString& code : Classes_Nettoyees(texte))
        if (Noeud_Classe_Transfert(code) == 0 && Position_EUH(code) < 0 && !inconnues.contains(code)) inconnues << code;
    return inconnues;
}

// Text order and repeats are kept; `Classes_Restantes` relies on the order to know the last class.
std::vector<int> Noeuds_Classification(const QString& texte) {
    std::vector<int> noeuds;
    for (const QString& code : Classes_Nettoyees(texte))
        if (const int n = Noeud_Classe_Transfert(code)) noeuds.push_back(n);
    return noeuds;
}

std::vector<int> Classes_Restantes(const std::vector<int>& cochees, const QString& classification) {
    const std::vector<int> donnees = Noeuds_Classification(classification);
    // `back()` needs a non-empty vector. A classification that ticks no node excludes nothing, so
    // all of `cochees` stays.
    const std::vector<int> remplacees = donnees.empty() ? std::vector<int>{} : Categories_Exclues(donnees.back());
    const auto parmi = [](const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    std::vector<int> restent;
    for (int n : cochees)
        if (!parmi(donnees, n) && !parmi(remplacees, n)) restent.push_back(n);
    return restent;
}

namespace {

// « a », « b » ... for the first 20 items, then the number of the others.
QString Liste_Citee(const QStringList& items) {
    // Twenty items give no tail, 21 end in "et 1 autre", and 25 in "et 5 autres". `arg` is applied
    // to the tail alone, so a "%1" inside an item's name stays as it is.
    constexpr qsizetype kNommes = 20;
    QStringList cites;
    for (qsizetype i = 0; i < items.size() && i < kNommes; ++i) cites << QStringLiteral("« ") + items[i] + QStringLiteral(" »");
    QString t = cites.join(QStringLiteral(", "));
    if (items.size() == kNommes + 1) t += QStringLiteral(" et 1 autre");
    else if (items.size() > kNommes) t += QStringLiteral(" et %1 autres").arg(items.size() - kNommes);
    return t;
}

}  // namespace

// An empty list adds no line, but the opening and the question are written even when every list is
// empty, so the caller decides whether there is anything to ask.
QString Question_Reste_Autre_Produit(const QString& nom, const QStringList& classes, const QStringList& composants,
                                     const QStringList& mentions, const QStringList& numeros, const QStringList& risques,
                                     const QStringList& conseils, const QStringList& reformulees) {
    const QString saut = QStringLiteral("\r\n");
    QString q = QStringLiteral("L'étiquette porte des éléments que la fiche « ") + nom + QStringLiteral(" » ne donne pas :");
    if (!classes.isEmpty()) q += saut + QStringLiteral("- classes de dangers cochées : ") + Liste_Citee(classes);
    if (!composants.isEmpty()) q += saut + QStringLiteral("- composants : ") + Liste_Citee(composants);
    if (!mentions.isEmpty()) q += saut + QStringLiteral("- mentions de danger : ") + Liste_Citee(mentions);
    if (!risques.isEmpty()) q += saut + QStringLiteral("- phrases de risque : ") + Liste_Citee(risques);
    if (!conseils.isEmpty()) q += saut + QStringLiteral("- conseils de prudence : ") + Liste_Citee(conseils);
    if (!reformulees.isEmpty())
        q += saut + QStringLiteral("- phrases dont vous avez modifié le texte : ") + Liste_Citee(reformulees) +
             QStringLiteral(" (Non : leur texte modifié est abandonné ; celles que la fiche donne reviennent avec leur propre texte)");
    if (!numeros.isEmpty()) q += saut + QStringLiteral("- numéros d'identification d'un autre produit : ") + Liste_Citee(numeros);
    return q + saut + QStringLiteral("Voulez-vous les garder sur l'étiquette ?") + saut +
           QStringLiteral("(Non : ils sont retirés de l'étiquette, les classes avec leurs mentions de danger, leurs conseils de "
                          "prudence et leurs pictogrammes.)");
}

namespace {

// The elements of the classes' rows that are statements: hazard ones (H, EUH) or precautionary
// ones (P).
QStringList Mentions_Des_Lignes(const QStringList& classes, bool conseils) {
    // Codes are put in capitals, the form `Mention_Des_Classes` compares with, and each is kept
    // once in order of first appearance. Elements of a row that are neither H, EUH nor P are
    // passed over.
    QStringList codes;
    for (const QString& classe : classes) {
        const int index = Index_Classe(classe);
        if (index < 0) continue;
        for (const QString& element : Ligne_Classe(index)) {
            const QString e = element.trimmed().toUpper();
            const bool voulu = conseils ? e.startsWith(u'P') : (e.startsWith(u'H') || e.startsWith(QLatin1String("EUH")));
            if (voulu && !codes.contains(e)) codes << e;
        }
    }
    return codes;
}

}  // namespace

QStringList Phrases_Des_Codes_Classes(const QStringList& classes) { return Mentions_Des_Lignes(classes, false); }

QStringList Conseils_Des_Codes_Classes(const QStringList& classes) { return Mentions_Des_Lignes(classes, true); }

// Same filter and order as `Noeuds_Classification`, so the two results match item by item.
QStringList Classes_Cochables(const QString& classification) {
    QStringList classes;
    for (const QString& classe : Classes_Nettoyees(classification))
        if (Noeud_Classe_Transfert(classe) != 0) classes << classe;
    return classes;
}

// Filtering first means that a code ticking no node brings no statements, even if the class table
// has a row for it.
QStringList Phrases_Des_Classes(const QString& classification) { return Phrases_Des_Codes_Classes(Classes_Cochables(classification)); }

bool Mention_Des_Classes(const QString& code, const QStringList& desClasses) {
    const QStringList parties = code.toUpper().split(u'+', Qt::SkipEmptyParts);
    // Without this test an empty code would skip the loop and count as given by the classes.
    if (parties.isEmpty()) return false;
    for (const QString& partie : parties) {
        const QString p = partie.trimmed();
        // With "H301" and "H311" given, "H301+H311" passes and "H301+H331" fails on its second
        // part. An empty entry is skipped because every text begins with it.
        const bool donnee = std::any_of(desClasses.begin(), desClasses.end(),
                                        [&](const QString& c) { return !c.isEmpty() && p.startsWith(c); });
        if (!donnee) return false;
    }
    return true;
}

std::pair<QString, QString> Separer_Intervalle_Table(const QString& valeur) {
    const qsizetype p = valeur.indexOf(Chr(160));
    if (p < 0) return {valeur, QString()};
    return {valeur.left(p), Trim(valeur.mid(p + 1))};
}

std::pair<QString, QString> Separer_Intervalle_Saisie(const QString& texte) {
    // Trimming comes first, since a leading blank would otherwise be taken as the separator. "5
    // 10" gives "5" and "10".
    const QString t = Trim(texte);
    qsizetype p = t.indexOf(u' ');
    // Chr(160) is tried only when no plain blank exists, even if it stands earlier in the text.
    if (p < 0) p = t.indexOf(Chr(160));
    if (p < 0) return {t, QString()};
    return {Trim(t.left(p)), Trim(t.mid(p + 1))};
}

QString Picto_Des_Places(const std::array<QString, 12>& places) {
    QStringList codes;
    for (size_t i = 0; i < places.size(); ++i) {
        const QString& c = places[i];
        if (c.isEmpty()) continue;
        // Empty places leave no trace: "xn" in place 5 and "sgh7" in place 11 are saved as "Xn
        // SGH7", which an upward reading puts in places 0 and 6.
        codes << (i < 6 ? c.left(1).toUpper() + c.mid(1) : c.toUpper());
    }
    return codes.join(u' ');
}

QString Code_Item_Phrase(const QString& texte) {
    // "H225 Liquide" gives "H225"; a text that begins with a blank gives "".
    const qsizetype blanc = texte.indexOf(u' ');
    return Trim(blanc < 0 ? texte : texte.left(blanc));
}

QString Code_Noeud_Enregistre(const QString& texte) {
    // Every class node's text is its code, Chr(160), then its statement or its title; a group
    // node's is a title alone.
    const qsizetype p = texte.indexOf(Chr(160));
    // The "" of a group node is dropped later by `Classes_Enregistrees`.
    return p < 0 ? QString() : Trim(texte.left(p));
}

QString Classes_Enregistrees(const QStringList& classes, const QStringList& euh) {
    QStringList tout;
    for (const QString& c : classes + euh)
        if (!Trim(c).isEmpty()) tout << Trim(c);
    // `Classes_Nettoyees` splits at ";" and trims, so it reads this joined text back into the same
    // codes.
    return tout.join(QStringLiteral("; "));
}
