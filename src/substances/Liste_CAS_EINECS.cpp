#include "substances/Liste_CAS_EINECS.h"

#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

namespace {

// A complete number whose check place only was empty: its digit is filled in.
bool remplieSeulement(const VerificationCle& v, const QString& numero) { return v.complet && Place_Cle_Vide(numero); }

// The text a box keeps after the check: a correct number with its empty check place filled;
// anything else as typed, since a wrong check digit usually hides a typo in another digit and
// the digit that fits would make the number of another substance.
QString controler(const VerificationCle& v, const QString& numero) {
    if (v.correcte()) return v.texteCorrige;
    MsgBox(v.message, vbOKOnly + vbInformation, QStringLiteral("Kordavin - Erreur sur saisie"));
    return remplieSeulement(v, numero) ? v.texteCorrige : numero;
}

// The property of a box holding the number last told wrong in it: the same text is told once.
constexpr char kNumeroSignale[] = "kordavinNumeroSignale";

}  // namespace

QString Controle_CAS(const QString& numero) { return controler(Verifier_CAS(numero), numero); }
QString Controle_EINECS(const QString& numero) { return controler(Verifier_EINECS(numero), numero); }
QString Controle_INDEX(const QString& numero) { return controler(Verifier_INDEX(numero), numero); }

bool Controler_Boite_Numero(MaskedEdit* boite, int index) {
    if (!boite || index < 0 || index > 2) return true;
    const QString texte = boite->Text();
    const VerificationCle v = index == 0 ? Verifier_CAS(texte) : index == 1 ? Verifier_INDEX(texte) : Verifier_EINECS(texte);
    if (v.correcte()) {
        boite->setProperty(kNumeroSignale, QVariant());
        if (v.texteCorrige != texte) boite->setTextVB(v.texteCorrige);
        return true;
    }
    if (!v.complet || remplieSeulement(v, texte)) {
        // An incomplete number is told each time, left for the user to finish; an empty check
        // place is given its digit.
        if (const QString apres = controler(v, texte); apres != texte) boite->setTextVB(apres);
        return true;
    }
    // A wrong check digit is told once for a text: leaving the box again with the same number
    // goes on unsaid.
    if (boite->property(kNumeroSignale).toString() == texte) return true;
    boite->setProperty(kNumeroSignale, texte);
    MsgBox(v.message, vbOKOnly + vbInformation, QStringLiteral("Kordavin - Erreur sur saisie"));
    // The wrong number stays as typed, selected in its box for the user to correct. The box
    // takes the focus back when the focus went to another control of its window (never from a
    // menu or another window). The box's own handling of the focus leaving, which runs after
    // this check, takes any selection off: the number is selected once that is done.
    QPointer<MaskedEdit> b(boite);
    QMetaObject::invokeMethod(
        boite,
        [b] {
            if (!b) return;
            QWidget* ailleurs = QApplication::focusWidget();
            if (ailleurs && ailleurs != b && ailleurs->window() == b->window()) b->setFocus(Qt::OtherFocusReason);
            b->selectAll();
        },
        Qt::QueuedConnection);
    return false;
}
