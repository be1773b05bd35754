// Check digits of CAS, EC and index numbers.
#include "substances/Liste_CAS_EINECS.h"

#include <cstdint>

namespace {

enum class Sorte { CAS, EINECS, INDEX };

int valeur_chiffre(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? int(u - u'0') : 0;
}

QString ecrire_valeur(int v) { return v == 10 ? QStringLiteral("X") : QString::number(v); }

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
    if (v.correcte()) {
        v.texteCorrige = numero;
        return v;
    }

    v.texteCorrige = numero.left(longueur - 1) + ecrire_valeur(v.attendue);
    const QString nom = sorte == Sorte::CAS ? QStringLiteral("CAS")
                        : sorte == Sorte::EINECS ? QStringLiteral("EINECS")
                                                 : QStringLiteral("INDEX");
    v.message = QStringLiteral("Le numéro ") + nom + QStringLiteral(" saisi est erroné.\r\n") +
                QStringLiteral("La somme de contrôle (dernier chiffre) doit être égale à ") +
                ecrire_valeur(v.attendue) + QStringLiteral(" et non à ") + ecrire_valeur(v.donnee) +
                QStringLiteral(".\r\n") + QStringLiteral("Le numéro ") + nom +
                QStringLiteral(" va être corrigé automatiquement.");
    return v;
}

}  // namespace

VerificationCle Verifier_CAS(const QString& numero) { return verifier(numero, Sorte::CAS); }
VerificationCle Verifier_EINECS(const QString& numero) { return verifier(numero, Sorte::EINECS); }
VerificationCle Verifier_INDEX(const QString& numero) { return verifier(numero, Sorte::INDEX); }
