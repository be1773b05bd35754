#pragma once
// The masked edit box of the Windows design over QLineEdit::setInputMask. The mask is given
// in the Windows letters and translated: "#" and "9" digit (Qt "0"), "A" and "a" letter or
// digit (Qt "n"), "?" letter (Qt "a"), "&" and "C" any character (Qt "x"), ">" and "<" case,
// "\" escape; every other character is a literal. The Qt letters are the "optional" ones:
// like the Windows box, a place may keep its prompt, so a number laid out as "_____64-17-5"
// goes into the box as it is (Qt's "required" letters would move the digits to the left). The prompt character is "_". Text() returns the literals
// and the prompts, as the Windows box does ("______-__-_" when empty); an empty mask makes
// it a plain text box.

#include <QLineEdit>

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    void setMask(const QString& masqueVB);
    QString Mask() const { return masque_; }
    QChar PromptChar() const { return QLatin1Char('_'); }
    // The text with literals and prompts.
    QString Text() const;
    // Puts a text laid out on the mask, prompts included; "" empties the box.
    void setTextVB(const QString& texte);
    // The text without the prompts (literals kept).
    QString ClipText() const;

    // The Qt input mask for a Windows mask (without the blank-character suffix).
    static QString MasqueQt(const QString& masqueVB);

private:
    QString masque_;
};
