// Look-ups in the substance table from the main window's search buttons.
#include "substances/Liste_CAS_EINECS.h"

// The substance table and its transfer onto the label are not built yet: the look-ups find
// nothing and change nothing.
void Recherche_Par_Nom(const QString& nom) { Q_UNUSED(nom); }

void Recherche_Par_Numero(const QString& numero, const QString& cle) {
    Q_UNUSED(numero);
    Q_UNUSED(cle);
}
