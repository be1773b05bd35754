#include "substances/Liste_CAS_EINECS.h"

#include "platform/dialogues.h"

namespace {

QString controler(const VerificationCle& v) {
    if (v.correcte()) return v.texteCorrige;
    MsgBox(v.message, vbOKOnly + vbInformation, QStringLiteral("Kordavin - Erreur sur saisie"));
    return v.texteCorrige;
}

}  // namespace

QString Controle_CAS(const QString& numero) { return controler(Verifier_CAS(numero)); }
QString Controle_EINECS(const QString& numero) { return controler(Verifier_EINECS(numero)); }
QString Controle_INDEX(const QString& numero) { return controler(Verifier_INDEX(numero)); }
