#pragma once
// The lines of a decoded data file as views into its text, without copying them.
#include <QString>
#include <QStringView>
#include <vector>

// The lines of `texte`, cut at CR LF, CR or LF (a last line without its end counts, an end at
// the very end of the text makes no empty line after it). The views point into `texte`.
std::vector<QStringView> Lignes_Texte(const QString& texte);

// The same lines one after the other, without keeping them: for a reader that looks at each
// line once (a table of hundreds of thousands of lines needs no vector of them).
class CurseurLignes {
public:
    explicit CurseurLignes(const QString& texte)
        : d_(reinterpret_cast<const char16_t*>(texte.constData())), n_(texte.size()) {}
    // The next line into `ligne` (a view into the text); false after the last.
    bool suivante(QStringView& ligne);
    // Where the next line begins, from 0 to the text's length.
    qsizetype position() const { return debut_; }

private:
    const char16_t* d_;
    qsizetype n_;
    qsizetype debut_ = 0;
};
