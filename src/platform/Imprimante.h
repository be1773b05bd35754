#pragma once
// The program's printer: the one printer object of the Windows design. It holds the chosen
// printer (a CUPS queue, or a PDF file where the machine has no queue), its paper, its
// orientation, its copies and its colour mode, on one shared QPrinter(HighResolution) that the
// printer set-up dialog changes (Dialogues().configurerImprimante).
//
// A print job (TravailImpression) never draws on the queue directly: its pages are drawn into
// a temporary PDF file, with the printer's page layout, resolution and colour mode, and only a
// job that ends well reaches its destination: the PDF file is renamed over the chosen file, or
// handed whole to the CUPS queue. A job that is abandoned (a label that cannot be drawn, a
// printer that went away) leaves nothing: no page on the printer, no partial PDF, and an
// earlier file of the same name byte for byte as it was.
//
// Units: millimetres. Orientation 1 portrait, 2 landscape; colour mode 1 monochrome, 2 colour
// (the Windows printer vocabulary).

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QPrinter;
class QPainter;

class Imprimante {
public:
    // The shared printer, created on first use with the system's default queue, or the PDF
    // file printer when there is none.
    static Imprimante& instance();
    // Forgets the shared printer (tests: the next instance() starts afresh).
    static void reinitialiser();

    QPrinter& printer() { return *printer_; }

    // True when the machine has no CUPS queue: output goes to a PDF file.
    static bool sansFileAttente();
    // True when the printer writes a PDF file rather than a queue.
    bool versFichier() const;

    // The queue's name, or for a PDF file printer "PDF" (the name under which its alignment
    // offsets are stored).
    QString DeviceName() const;
    // The chosen PDF file ("" until chosen). A file set here (or in the printer set-up) is
    // written by the next job without asking; once a job has written it, the next job asks
    // for its file again (TravailImpression::begin).
    QString FichierPdf() const;
    void setFichierPdf(const QString& chemin);
    // True when the chosen PDF file is the one the last job wrote.
    bool fichierDejaEcrit() const;
    // Chooses a queue by name; false (nothing changed) when no such queue exists.
    bool choisirFileAttente(const QString& nom);

    QPageSize PageSize() const;
    void setPageSize(const QPageSize& taille);
    // The Windows paper code of the paper (QPageSize::windowsId), 0 for a paper without one.
    int PaperSize() const;
    int Orientation() const;          // 1 portrait, 2 landscape
    void setOrientation(int orientation);
    int Copies() const;
    void setCopies(int copies);       // held to 1..999
    int ColorMode() const;            // 1 monochrome, 2 colour
    void setColorMode(int mode);

    // The page layout for an orientation (1 or 2), whatever the printer's own state: its
    // printable area (paintRect) is the area the drawing origin starts from. Printing to a
    // PDF file, the printable area is the whole page.
    QPageLayout miseEnPage(int orientation) const;

private:
    friend class TravailImpression;
    Imprimante();
    std::unique_ptr<QPrinter> printer_;
    QString fichierPdf_;
    QString dernierEcrit_;   // the PDF file the last job wrote
};

// One print job on the program's printer. begin() opens a temporary PDF next to the
// destination (or in the temporary folder for a queue) and returns the printer to draw on;
// nouvellePage() starts a further page; terminer() delivers the job; abandonner() (or the
// destructor of a job neither delivered nor abandoned) throws it away. Every failure is told
// to the user in one French message titled `titre`.
class TravailImpression {
public:
    // `nomDocument`: the job's name on the queue; `titre`: title of the error messages;
    // `titreQuestion`: title of the question before an existing PDF file is replaced (`titre`
    // when empty).
    TravailImpression(Imprimante& imprimante, const QString& nomDocument, const QString& titre,
                      const QString& titreQuestion = QString());
    ~TravailImpression();
    TravailImpression(const TravailImpression&) = delete;
    TravailImpression& operator=(const TravailImpression&) = delete;

    // Prepares the job for `orientation` (1 or 2). For a PDF file printer without a file yet,
    // or whose file an earlier job wrote, asks for one through the save dialog, proposing
    // `nomPropose` (this job's document) in the last file's folder, or in `dossierPropose`
    // before any file; an existing file is replaced only when the user says so.
    // False when the user cancelled (no message), the queue is gone or the folder cannot be
    // written (one message): nothing is printed then. A PDF file that cannot be written is
    // forgotten, so that the next job asks for another one.
    bool begin(int orientation, const QString& dossierPropose, const QString& nomPropose);
    // The printer that the job's pages are drawn on (valid after a successful begin).
    QPrinter* printer() { return sortie_.get(); }
    // The painter of the job's pages is the caller's; it must be ended before terminer().
    bool nouvellePage();
    // Hands the finished job to its destination; false, with a message, when that failed
    // (nothing then reached the destination).
    bool terminer();
    void abandonner();

private:
    Imprimante& imprimante_;
    QString nomDocument_;
    QString titre_;
    QString titreQuestion_;
    std::unique_ptr<QPrinter> sortie_;
    QString temporaire_;
    QString destination_;     // the PDF file, or "" for a queue
    QString file_;            // the queue, or "" for a PDF file
    bool ouvert_ = false;
};
