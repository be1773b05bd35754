#pragma once
// The command-line checkers the tests read printed and published PDF files with (pdftotext,
// pdfinfo, pdfimages, qpdf...).

#include <QString>
#include <QStringList>

// The standard output of a program run to its end; "" when it could not start, crashed or
// ended with an error.
QString Sortie_Programme(const QString& programme, const QStringList& arguments);

// The number of pages of a PDF file as pdfinfo reads it; -1 when it cannot be read.
int Pages_Pdf(const QString& pdf);

// A text as it is compared with what pdftotext reads from a label: NFKC (ligatures) and no
// blank, no-break space, soft hyphen or hyphen at all, as the label breaks, justifies and
// hyphenates its lines.
QString Texte_Compact(const QString& texte);
