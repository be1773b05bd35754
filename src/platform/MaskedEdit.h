#pragma once
// The masked edit box of the Windows design over QLineEdit::setInputMask. The mask is given
// in the Windows letters and translated: "#" digit (Qt "9"), "9" optional digit (Qt "0"),
// "A" letter or digit (Qt "N"), "a" optional letter or digit (Qt "n"), "?" letter (Qt "A"),
// "&" any character (Qt "X"), "C" optional character (Qt "x"), ">" and "<" case, "\" escape;
// every other character is a literal. The prompt character is "_". Text() returns the literals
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
    // Puts a text laid out on the mask (prompts allowed); "" empties the box.
    void setTextVB(const QString& texte);
    // The text without the prompts (literals kept).
    QString ClipText() const;

    // The Qt input mask for a Windows mask (without the blank-character suffix).
    static QString MasqueQt(const QString& masqueVB);

private:
    QString masque_;
};
