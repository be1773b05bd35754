/*
 * Lays a number out on an input mask by cutting both at their dashes and fitting the pieces pair
 * by pair. Disposer_Sur_Masque does the work and signals a misfit by throwing ErreurVB. The
 * WriteInMEBCAS overloads catch that, show a message and return the partial text, whereas
 * WriteInMEBCodBar lets it reach its caller.
 */
#include "document/modMEB.h"

#include "document/Outils_Texte.h"
#include "main_window/frmKordavin.h"
#include "platform/ErreurVB.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"

namespace {
const QString kIndiceHorsLimites = QStringLiteral("L'indice n'appartient pas à la sélection.");
const QString kArgumentIncorrect = QStringLiteral("Argument ou appel de procédure incorrect.");

}  // namespace

QString Disposer_Sur_Masque(const QString& numero, const QString& masque, bool rtecs, bool completer, QString* partiel) {
    QStringList parties = Split_Compact(numero, QLatin1Char('-'));
    const QStringList masques = Split_Compact(masque, QLatin1Char('-'));
    // An added empty part becomes all "_": "50" on "######-##-#" gives "____50-__-_". Without
    // completer the text stops at the number's own last part.
    if (completer)
        while (parties.size() < masques.size()) parties << QString();
    QString resultat;
    for (int i = 0; i < parties.size(); ++i) {
        // Saved before this part's checks, so a throw below leaves the caller the parts already
        // accepted, with no trailing dash.
        if (partiel) *partiel = resultat.trimmed();
        if (i >= masques.size()) throw ErreurVB(9, kIndiceHorsLimites);
        // Each part keeps the dash that ended it: take it off.
        QString partie = parties[i];
        QString m = masques[i];
        // The dashes must go before the lengths are compared: a last part has none, so it would
        // otherwise count differently from the others.
        if (partie.endsWith(QLatin1Char('-'))) partie.chop(1);
        if (m.endsWith(QLatin1Char('-'))) m.chop(1);
        if (partie.size() > m.size()) throw ErreurVB(5, kArgumentIncorrect);
        if (partie.size() != m.size()) {
            if (rtecs) {
                // A shorter RTECS number stays as it was typed: zeros added at its end would
                // make the well-formed number of another substance.
                if (partie.size() < 2) throw ErreurVB(5, kArgumentIncorrect);
            } else {
                // Pads on the left, so "50" on "######" becomes "____50" and the digits stay
                // against the dash.
                partie = partie.rightJustified(m.size(), QLatin1Char('_'));
            }
        }
        if (rtecs || i == 0) resultat = partie;
        else resultat += QLatin1Char('-') + partie;
    }
    if (partiel) *partiel = resultat.trimmed();
    return resultat.trimmed();
}

QString WriteInMEBCAS(const QString& numero, int index) {
    if (numero.isEmpty()) return QString();
    return WriteInMEBCAS(numero, index, frmKordavin::instance()->mebCAS_EINECS.at(index)->Mask());
}

QString WriteInMEBCAS(const QString& numero, int index, const QString& masque) {
    if (numero.isEmpty()) return QString();
    QString partiel;
    try {
        return Disposer_Sur_Masque(numero, masque, index == 6, true, &partiel);
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur d'exécution n°%1 : %2").arg(e.Number()).arg(e.Description()) + QStringLiteral("\r\n") +
                   QStringLiteral("dans la procédure WriteInMEBCAS"),
               vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
        return partiel;
    }
}

QString WriteInMEBCodBar(const QString& numero, int index) {
    if (numero.isEmpty()) throw ErreurVB(5, kArgumentIncorrect);
    const QString masque = frmKordavin::instance()->mebCodBar.at(index)->Mask();
    return Disposer_Sur_Masque(numero, masque, false, false);
}
