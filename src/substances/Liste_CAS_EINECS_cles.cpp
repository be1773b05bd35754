// Check digits of CAS, EC and index numbers.
#include "substances/Liste_CAS_EINECS.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace {

enum class Sorte { CAS, EINECS, INDEX };

int valeur_chiffre(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? int(u - u'0') : 0;
}

QString ecrire_valeur(int v) { return v == 10 ? QStringLiteral("X") : QString::number(v); }

// The parts of the number before its check digit, as the mask lays them out: CAS 2 to 7
// digits then 2; EC 3 and 3; index 3, 3 and 2. Prompts ("_") may stand before or after the
// digits of the first CAS part; every other place holds a digit.
bool corpsComplet(const QString& numero, Sorte sorte) {
    const QStringList parties = numero.split(u'-');
    const std::vector<int> longueurs = sorte == Sorte::CAS ? std::vector<int>{0, 2} : sorte == Sorte::EINECS ? std::vector<int>{3, 3} : std::vector<int>{3, 3, 2};
    if (parties.size() != qsizetype(longueurs.size()) + 1 || parties.last().size() != 1) return false;
    for (size_t k = 0; k < longueurs.size(); ++k) {
        const QString& partie = parties[qsizetype(k)];
        int chiffres = 0;
        for (QChar c : partie) {
            if (c.unicode() >= u'0' && c.unicode() <= u'9') ++chiffres;
            else if (!(longueurs[k] == 0 && c == u'_')) return false;
        }
        if (longueurs[k] == 0 ? chiffres < 2 || partie.size() > 7 : chiffres != longueurs[k] || partie.size() != longueurs[k]) return false;
    }
    return true;
}

QString nomSorte(Sorte sorte) {
    return sorte == Sorte::CAS ? QStringLiteral("CAS") : sorte == Sorte::EINECS ? QStringLiteral("EINECS") : QStringLiteral("INDEX");
}

VerificationCle verifier(const QString& numero, Sorte sorte) {
    VerificationCle v;
    const qsizetype longueur = numero.size();
    // Sums are kept reduced: a text longer than any mask still gives the same remainder.
    std::int64_t somme = 0;
    std::int64_t poids = 0;
    const int modulo = sorte == Sorte::CAS ? 10 : 11;
    auto compter = [&](QChar c) {
        if (c == u'-' || c == u'_') return;
        ++poids;
        // Index weights run 10, 9, 8 ...: 11 - k, that is -k modulo 11.
        const std::int64_t w = sorte == Sorte::INDEX ? 11 - (poids % 11) : poids % modulo;
        somme = (somme + w * valeur_chiffre(c)) % modulo;
    };
    if (sorte == Sorte::CAS) {
        for (qsizetype i = longueur - 2; i >= 0; --i) compter(numero[i]);
    } else {
        for (qsizetype i = 0; i + 1 < longueur; ++i) compter(numero[i]);
    }

    switch (sorte) {
    case Sorte::CAS:
        v.attendue = int(somme);
        break;
    case Sorte::EINECS:
        v.attendue = somme == 10 ? 1 : int(somme);
        break;
    case Sorte::INDEX:
        v.attendue = somme == 0 ? 0 : 11 - int(somme);
        break;
    }

    if (longueur > 0) {
        const QChar dernier = numero[longueur - 1];
        v.donnee = sorte != Sorte::CAS && dernier.toUpper() == u'X' ? 10 : valeur_chiffre(dernier);
    }
    // An empty box passes.
    if (QString(numero).remove(u'-').remove(u'_').trimmed().isEmpty()) {
        v.attendue = v.donnee = 0;
        v.texteCorrige = numero;
        return v;
    }
    // A number with a part missing is left as typed for the user to finish: a check digit
    // computed from it would make a number that does not exist.
    if (!corpsComplet(numero, sorte)) {
        v.complet = false;
        v.texteCorrige = numero;
        v.message = QStringLiteral("Le numéro ") + nomSorte(sorte) + QStringLiteral(" saisi est incomplet.\r\n") +
                    QStringLiteral("Veuillez le compléter : sa somme de contrôle (dernier chiffre) ne peut être vérifiée que sur un numéro complet.");
        return v;
    }
    if (v.correcte()) {
        // A check place still empty is given its digit, 0 included.
        v.texteCorrige = numero.endsWith(u'_') ? numero.left(longueur - 1) + ecrire_valeur(v.attendue) : numero;
        return v;
    }

    v.texteCorrige = numero.left(longueur - 1) + ecrire_valeur(v.attendue);
    const QString nom = nomSorte(sorte);
    v.message = QStringLiteral("Le numéro ") + nom + QStringLiteral(" saisi est erroné.\r\n") +
                QStringLiteral("La somme de contrôle (dernier chiffre) doit être égale à ") +
                ecrire_valeur(v.attendue) + QStringLiteral(" et non à ") + ecrire_valeur(v.donnee) +
                QStringLiteral(".\r\n") + QStringLiteral("Le numéro ") + nom +
                (Place_Cle_Vide(numero) ? QStringLiteral(" va être corrigé automatiquement.")
                                        : QStringLiteral(" est laissé tel que saisi : corrigez le chiffre erroné."));
    return v;
}

}  // namespace

VerificationCle Verifier_CAS(const QString& numero) { return verifier(numero, Sorte::CAS); }
VerificationCle Verifier_EINECS(const QString& numero) { return verifier(numero, Sorte::EINECS); }
VerificationCle Verifier_INDEX(const QString& numero) { return verifier(numero, Sorte::INDEX); }

QString Message_Numero_Cellule(const QString& texte, const QString& cle) {
    const Sorte sorte = cle == QLatin1String("CAS") ? Sorte::CAS : cle == QLatin1String("EINECS") ? Sorte::EINECS : Sorte::INDEX;
    const QString n = texte.trimmed();
    if (n.isEmpty()) return QString();
    // A cell has no mask: what is not a digit or a hyphen (a final "X" aside, which an index
    // number may end with) makes no number at all, a name typed on after it for instance.
    for (qsizetype i = 0; i < n.size(); ++i) {
        const char16_t u = n[i].unicode();
        const bool chiffre = (u >= u'0' && u <= u'9') || u == u'-';
        const bool cleX = i == n.size() - 1 && sorte != Sorte::CAS && (u == u'X' || u == u'x');
        if (chiffre || cleX) continue;
        const QString nom = nomSorte(sorte);
        return QStringLiteral("Le numéro ") + nom + QStringLiteral(" saisi « ") + n + QStringLiteral(" » n'est pas un numéro ") + nom +
               QStringLiteral(" : il ne peut contenir que des chiffres et des tirets") +
               (sorte == Sorte::CAS ? QString() : QStringLiteral(" (et un X comme dernier caractère)")) +
               QStringLiteral(".\r\nIl est laissé tel que saisi : corrigez-le.");
    }
    const VerificationCle v = verifier(n, sorte);
    return v.correcte() ? QString() : v.message;
}
