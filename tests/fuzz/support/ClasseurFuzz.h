#pragma once
// What the two spreadsheet targets (xlsx, xls) check: the bytes written as a workbook and read
// as the import of the substance window reads it (Lire_Tableur, the kind taken from the first
// bytes), then the blocks of cells the import takes (the titles around A1, the data around A2)
// and every cell of them cleaned as the import cleans it. Whatever the bytes, the reading
// ends, refused with a French reason or read within the bounds, and every block lies inside
// the sheet's limits.
#include "Fuzz.h"

#include "platform/tableur.h"
#include "substances/Importer_XLS.h"

inline void Lire_Classeur_Fuzz(const uint8_t* data, size_t size, const QString& nom) {
    const EnvironnementFuzz& env = Environnement_Fuzz();
    const QString chemin = env.racine + nom;
    if (!Ecrire_Fichier_Fuzz(chemin, Octets(data, size))) return;
    const LectureTableur l = Lire_Tableur(chemin);
    if (!l.lu) {
        FUZZ_VERIFIER(!l.raison.isEmpty(), QStringLiteral("refused without a reason"));
        return;
    }
    const FeuilleTableur& f = l.feuille;
    FUZZ_VERIFIER(f.DerniereLigne() >= 0 && f.DerniereLigne() <= kTableurLignesMax, QString::number(f.DerniereLigne()));
    long long cellules = 0;
    for (const auto& [ligne, colonne] : {std::pair{1, 1}, std::pair{2, 1}}) {
        const FeuilleTableur::Bloc b = f.Bloc_Autour(ligne, colonne);
        FUZZ_VERIFIER(b.ligne1 >= 1 && b.ligne1 <= b.ligne2 && b.ligne2 <= kTableurLignesMax && b.colonne1 >= 1 &&
                          b.colonne1 <= b.colonne2 && b.colonne2 <= kTableurColonnesMax,
                      QStringLiteral("%1,%2 - %3,%4").arg(b.ligne1).arg(b.colonne1).arg(b.ligne2).arg(b.colonne2));
        // The cells of the block, as far as a reasonable import reads them.
        for (int r = b.ligne1; r <= b.ligne2 && cellules < 20000; ++r)
            for (int c = b.colonne1; c <= std::min(b.colonne2, b.colonne1 + kColonnesTableurMax) && cellules < 20000; ++c, ++cellules)
                (void)Nettoyer_Cellule(f.Texte(r, c));
    }
}
