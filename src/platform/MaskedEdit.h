#pragma once
// The masked edit box of the Windows version of Kordavin, over QLineEdit::setInputMask. The
// mask is given in the Windows letters and translated: "#" and "9" digit (Qt "0"), "A" and "a"
// letter or digit (Qt "n"), "?" letter (Qt "a"), "&" and "C" any character (Qt "x"), ">" and
// "<" case, "\" escape; every other character is a literal. The Qt letters are the "optional"
// ones: a place may keep its prompt, so a number laid out as "_____64-17-5" goes into the box
// as it is (Qt's "required" letters would move the digits to the left). The prompt character
// is "_". Text() returns the literals and the prompts ("______-__-_" when empty); an empty
// mask makes it a plain text box.
//
// A paste (keys, context menu, middle button, drop) keeps the characters the mask takes, in
// order, from the caret on: "CE 200-578-6 " pasted into "###-###-A" gives "200-578-6". A
// character the mask does not take at its place is dropped; a literal of the mask, met in the
// pasted text, moves on past that literal, leaving prompts in the places it skips. The caret
// then stands at the first place after what the paste filled or went past. The characters a
// paste left out (the blanks and line ends at its two ends aside: a copied number's own margins)
// are kept for the word the user is told at the paste (Prendre_Laisses). A key or an input
// method's text goes to the toolkit's mask, without the letters and numbers outside ASCII that
// no place takes (the toolkit would put "é" into a letter's place, "²" into a digit's). A
// character typed that the box does not take (one of those, or one that no place at or after the
// caret takes: a letter in a digits-only number, a blank, a digit past the last place; not a
// literal of the mask nor the prompt) is told at the key (Message_Touche_Refusee), with a word
// that leaves the keys to the box. The word names every character refused since the box last
// changed, each once, so that "64-17-5" typed where nothing goes names the five digits, and it
// says when the box holds no character at all; the same refusal again, the box unchanged since
// (a key held down), is not told again.
//
// A click (and a drop, a middle-button paste) puts the caret at the first free place at or
// before the point: the box is far wider than its mask, and a click right of "______-__-_", or
// on the free places after what was typed, would leave the caret where no digit goes.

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
    // The number as a label prints it: the text without prompts when every part of the mask
    // (the places between two literals) holds at least one character; "" otherwise, so that
    // a half-typed number or one made of separators only is never printed.
    QString TexteImprimable() const;

    // Puts a pasted text into the box at the caret (over the selection), as described above.
    void Coller(const QString& texte);
    // The characters the pastes since the last call left out, in order; the list starts again.
    QString Prendre_Laisses();

    // The Qt input mask for a Windows mask (without the blank-character suffix).
    static QString MasqueQt(const QString& masqueVB);
    // What a paste of `colle` at place `debut` makes of the text `texte` laid out on the mask;
    // `fin` receives the place after the last one written, `laisses` the characters of `colle`
    // that were left out but the blanks and line ends at its two ends.
    static QString Coller_Sur_Masque(const QString& masqueVB, const QString& texte, int debut, const QString& colle, int* fin = nullptr,
                                     QString* laisses = nullptr);
    // The text without prompts when every part of the mask holds a character, else "".
    static QString Texte_Imprimable(const QString& masqueVB, const QString& texte);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Puts the caret at the first place at or after `place` that is not a literal.
    void caretA(int place);
    // The characters of `texte` that `garde` (it without some of them) left out.
    static QString horsDe(const QString& texte, const QString& garde);
    // Tells the characters a key or an input method typed that the box did not take
    // (Message_Touche_Refusee); a word that leaves the keys to the box.
    void Dire_Refus(const QString& refuses);

    QString masque_;
    QString laisses_;
    // The characters refused since the box's text last changed (each once), and that text.
    QString dernierRefus_;
    QString texteAuRefus_;
};
