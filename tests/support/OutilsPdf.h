#pragma once
// The command-line checkers the tests read printed and published PDF files with (pdftotext,
// pdfinfo, pdfimages, qpdf...).

#include <QString>
#include <QStringList>
#include <vector>

class QImage;

// The standard output of a program run to its end; "" when it could not start, crashed or
// ended with an error. `code`, when given, receives its exit code (-1 when it could not start,
// crashed or did not end within the suite's time, DureeSuite.h).
QString Sortie_Programme(const QString& programme, const QStringList& arguments, int* code = nullptr);

// The text of a PDF file as pdftotext reads it (reading order and blanks kept), NFKC so that
// ligatures read as letters; "" when it cannot be read.
QString Texte_Pdf(const QString& pdf);

// The number of pages of a PDF file as pdfinfo reads it; -1 when it cannot be read.
int Pages_Pdf(const QString& pdf);

// A text as it is compared with what pdftotext reads from a label: NFKC (ligatures) and no
// blank, no-break space, soft hyphen or hyphen at all, as the label breaks, justifies and
// hyphenates its lines.
QString Texte_Compact(const QString& texte);

// The pictures of a PDF file, extracted by pdfimages as PNG files named after `racine`
// (a path prefix), in the order of the file.
std::vector<QImage> Images_Pdf(const QString& pdf, const QString& racine);

// The mean difference of the grey levels of two pictures scaled to a 64 x 64 grid, from 0 (the
// same) to 255; 255 when either is empty.
double Ecart_Images(const QImage& a, const QImage& b);
// The same picture within what JPEG and scaling change: Ecart_Images below 8 % of 255. (GHS
// pictograms share their red frame: tell them apart by the nearest one instead.)
bool Meme_Image(const QImage& a, const QImage& b);
