/*
 * Keeps each box's last accepted text in a dynamic property, compares the current text with it and
 * restores it on refusal. Caracteres_Refuses and Annuler_Saisie must run before textChanged stores
 * the new text, or there is no difference left to find.
 */
#include "main_window/Saisie_Controlee.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>

#include <algorithm>

namespace {

const char* const kTexteAdmis = "texteAdmis";

QString texteAdmis(const QLineEdit* boite) { return boite->property(kTexteAdmis).toString(); }

}  // namespace

void Suivre_Saisie(QLineEdit* boite) {
    boite->setProperty(kTexteAdmis, boite->text());
    // The box's own text, not the signal's: a refused edit puts the old text back while the
    // signal of the refused one is still on its way.
    QObject::connect(boite, &QLineEdit::textChanged, boite, [boite] { boite->setProperty(kTexteAdmis, boite->text()); });
}

QString Caracteres_Refuses(const QLineEdit* boite, const std::function<bool(QChar)>& admis) {
    QHash<QChar, int> avant;
    for (QChar c : texteAdmis(boite))
        if (!admis(c)) ++avant[c];
    QString refuses;
    for (QChar c : boite->text()) {
        if (admis(c)) continue;
        // With '#' refused, going from "a#" to "a##" uses up the one counted and returns "#".
        if (avant.value(c) > 0) --avant[c];
        else refuses += c;
    }
    return refuses;
}

void Annuler_Saisie(QLineEdit* boite) {
    const QString avant = texteAdmis(boite);
    const qsizetype ajoutes = boite->text().size() - avant.size();
    // Typing x in "abc" after b leaves the caret at 3 with one character added, so it returns to
    // 2. A shortened text shifts nothing.
    const int caret = int(std::clamp<qsizetype>(boite->cursorPosition() - std::max<qsizetype>(ajoutes, 0), 0, avant.size()));
    boite->setText(avant);
    boite->setCursorPosition(caret);
}

int Message_Saisie(const QString& texte, int style, const QString& titre) {
    auto ouverte = [] {
        return frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge();
    };
    const bool cachee = ouverte() && frmEtiquette::instance()->isVisible();
    if (cachee) frmEtiquette::instance()->hide();
    const int reponse = MsgBox(texte, style, titre);
    // Tested again because the window may be unloaded while the message is open, and instance()
    // would then create a new one.
    if (cachee && ouverte()) frmEtiquette::instance()->Montrer_Sans_Activer();
    return reponse;
}
