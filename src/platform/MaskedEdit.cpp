#include "platform/MaskedEdit.h"

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

QString MaskedEdit::MasqueQt(const QString& vb) {
    QString qt;
    for (int i = 0; i < vb.size(); ++i) {
        const QChar c = vb.at(i);
        switch (c.unicode()) {
        case '#': case '9': qt += QLatin1Char('0'); break;
        case 'A': case 'a': qt += QLatin1Char('n'); break;
        case '?': qt += QLatin1Char('a'); break;
        case '&': case 'C': qt += QLatin1Char('x'); break;
        case '>': case '<': qt += c; break;
        case '\\':
            if (i + 1 < vb.size()) {
                qt += QLatin1Char('\\');
                qt += vb.at(++i);
            }
            break;
        default:
            // Letters and signs that mean something in a Qt mask are escaped to stay literal.
            if (QStringLiteral("90AaNnXxHhBbDd#><!\\[]{}").contains(c)) qt += QLatin1Char('\\');
            qt += c;
        }
    }
    return qt;
}

void MaskedEdit::setMask(const QString& masqueVB) {
    masque_ = masqueVB;
    setInputMask(masqueVB.isEmpty() ? QString() : MasqueQt(masqueVB) + QStringLiteral(";_"));
}

QString MaskedEdit::Text() const { return masque_.isEmpty() ? text() : displayText(); }

void MaskedEdit::setTextVB(const QString& texte) { setText(texte); }

QString MaskedEdit::ClipText() const {
    QString t = Text();
    if (!masque_.isEmpty()) t.remove(QLatin1Char('_'));
    return t;
}
