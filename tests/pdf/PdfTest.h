#pragma once
// Fixture of the PDF writer tests: the shipped metric files, a fixed creation date, and the
// PDF tools of poppler and qpdf as independent checkers of what was written.

#include "KordavinTest.h"
#include "pdf/KelvoPDF.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>

struct ResultatOutil {
    int code = -1;
    QString sortie;
    QString erreurs;
};

class PdfTest : public KordavinTest {
protected:
    // Folder of the metric files shipped with the program.
    static QString dossierPolices();
    static QDateTime dateFixe();  // 31 January 2024, 14:25:05

    // Runs a program and waits for it; code -1 when it could not start.
    static ResultatOutil executer(const QString& programme, const QStringList& arguments);
    // qpdf --check: empty when the file is sound, else what qpdf reported.
    static QString defautsQpdf(const QString& chemin);
    // Text of the document as pdftotext reads it (UTF-8, NFKC).
    static QString texteDe(const QString& chemin);
    // "Key: value" lines of pdfinfo.
    static QString infoDe(const QString& chemin, const QString& cle);

    // A writer on the shipped fonts, unit points, fixed date, file created at `nom`.
    void commencer(KelvoPDF& pdf, const QString& nom);
    // Content between "stream" and "endstream" of every page, in file order.
    static QByteArray contenu(const QString& chemin);

    // A JPEG written by Qt: colour or grey, optionally progressive.
    QString jpeg(const QString& nom, int largeur, int hauteur, bool gris = false, bool progressif = false) const;
};

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
