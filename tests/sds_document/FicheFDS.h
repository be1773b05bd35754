#pragma once
// Fixture of the published data sheet tests: the controls of a real editor window (captions
// as the program shows them) filled with a complete sheet, the label document, code lists and
// stock phrases it reads, and the independent PDF checkers (qpdf, pdftotext, pdfimages,
// pdfinfo).

#include "KordavinTest.h"

#include "sds_document/ControlesFDS.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct MotPDF {
    int page = 0;
    QRectF boite;  // points, from the top-left corner of the page
    QString texte;
};

class DocumentFDSTest : public KordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The captions of the editor's controls, every field empty.
    static ControlesFDS Vierge();
    // A complete sheet: every section filled, six GHS pictograms, six old symbols (the
    // ionising-radiation and biohazard ones included), three components with notes,
    // exposure limits, road/sea/air data with labels, customs, ICPE and TMP codes.
    ControlesFDS Complete();
    // Writes the label document's values the document reads (switch, names, limit rows).
    void EcrireDocumentEtiquette(bool melange = true);

    // Publishes with fixed dates; returns the PDF path.
    QString Publier(const ControlesFDS& c, bool* reussi = nullptr);

    // Output of a program (stdout), its exit code in `code`.
    static QByteArray Executer(const QString& programme, const QStringList& arguments, int* code = nullptr);
    static QString Texte(const QString& pdf);  // pdftotext, NFKC
    static QList<MotPDF> Mots(const QString& pdf);
    static int Pages(const QString& pdf);
    static int Images(const QString& pdf);
};
