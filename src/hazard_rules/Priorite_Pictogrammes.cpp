#include "hazard_rules/Priorite_Pictogrammes.h"

// Only the refusal of texts that are no pictogram is done here so far; the rules between
// pictograms and their questions come with the precedence module.
void PrioritePictogrammes(QString& code) {
    if (code.isEmpty()) return;
    if (code.compare(QStringLiteral("vrai"), Qt::CaseInsensitive) == 0 ||
        code.compare(QStringLiteral("faux"), Qt::CaseInsensitive) == 0)
        code.clear();
}
