// The molar-mass formula parser on any text the user may type or a stored file may hold: it
// ends, and its result is coherent (a mass only when computed, finite, a
// position inside the formula, a diagnosis whenever no mass is given for a named symbol).
#include "Fuzz.h"

#include "substances/Donnees_Atomes.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Environnement_Fuzz();
    // The formula box holds text typed by the user: the bytes as UTF-8 (invalid sequences
    // become U+FFFD, which the parser must meet too).
    const QString formule = QString::fromUtf8(Octets(data, size));
    const ResultatMasseMolaire r = Masse_Molaire(formule);
    using Etat = ResultatMasseMolaire::Etat;
    FUZZ_VERIFIER(std::isfinite(r.masse), formule);
    FUZZ_VERIFIER(r.etat == Etat::Calculee || r.masse == 0.0, formule);
    FUZZ_VERIFIER(r.position >= 0 && r.position <= formule.size() + 1, formule);
    if (r.etat == Etat::SymboleInconnu) {
        FUZZ_VERIFIER(!r.symbole.isEmpty(), formule);
        FUZZ_VERIFIER(!r.diagnostic().isEmpty(), formule);
    }
    if (r.etat == Etat::Vide) FUZZ_VERIFIER(formule.trimmed().isEmpty(), formule);
    const QString texte = Texte_Masse_Molaire(r);
    FUZZ_VERIFIER(r.valide() || texte.isEmpty(), formule);
    (void)Point_En_Virgule(formule);
    return 0;
}
