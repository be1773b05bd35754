#pragma once
// The lines of a decoded data file as views into its text, without copying them.
#include <QString>
#include <QStringView>
#include <vector>

// The lines of `texte`, cut at CR LF, CR or LF (a last line without its end counts, an end at
// the very end of the text makes no empty line after it). The views point into `texte`.
std::vector<QStringView> Lignes_Texte(const QString& texte);
