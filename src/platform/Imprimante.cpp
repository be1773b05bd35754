/*
 * Keeps one shared printer whose settings outlive each print, and runs jobs that read those
 * settings but draw on a separate QPrinter of their own. A job calls begin(), draws and asks for
 * further pages, then calls terminer() or abandonner(). begin() settles the destination and opens
 * a temporary PDF; terminer() moves that file to its place or hands it to CUPS. The two classes
 * share the chosen file and dernierEcrit_, which together decide whether the next job has to ask
 * for a file name.
 */
#include "platform/Imprimante.h"

#include "platform/dialogues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>

namespace {

// Holds the owning pointer in a function-local static, so that instance() can fill it on demand
// and reinitialiser() can empty it.
std::unique_ptr<Imprimante>& partagee() {
    static std::unique_ptr<Imprimante> i;
    return i;
}

const QString kNomFichierPdf = QStringLiteral("Fichier PDF");

}  // namespace

Imprimante& Imprimante::instance() {
    auto& i = partagee();
    if (!i) i.reset(new Imprimante);
    return *i;
}

// Destroys the printer, so a reference obtained earlier from instance(), including the one a
// TravailImpression holds, must not be used afterwards.
void Imprimante::reinitialiser() { partagee().reset(); }

bool Imprimante::sansFileAttente() { return QPrinterInfo::availablePrinterNames().isEmpty(); }

Imprimante::Imprimante() {
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    // Three cases in order: the system's default queue, else the first queue listed, else a PDF
    // printer on A4 with no margins.
    if (!sansFileAttente() && !defaut.isNull())
        printer_ = std::make_unique<QPrinter>(defaut, QPrinter::HighResolution);
    else if (!sansFileAttente())
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().first()),
                                              QPrinter::HighResolution);
    else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        // A file has no unprintable edge.
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // Set after the printer is built, so that colour and a single copy hold whichever of the three
    // cases applied.
    printer_->setColorMode(QPrinter::Color);
    printer_->setCopyCount(1);
}

// Either sign is enough: the PDF format counts before a file has been chosen, and a file name
// counts whatever the format. choisirFileAttente() therefore has to undo both.
bool Imprimante::versFichier() const { return printer_->outputFormat() == QPrinter::PdfFormat || !printer_->outputFileName().isEmpty(); }

QString Imprimante::DeviceName() const { return versFichier() ? kNomFichierPdf : printer_->printerName(); }

QString Imprimante::FichierPdf() const { return versFichier() ? printer_->outputFileName() : QString(); }

void Imprimante::setFichierPdf(const QString& chemin) {
    // Forgetting the last written file makes this a fresh choice, even for the same path: the next
    // job writes it without asking.
    dernierEcrit_.clear();
    if (printer_->outputFormat() != QPrinter::PdfFormat) {
        // The layout is read before the format changes and put back after it, so that paper,
        // orientation and margins carry over to the PDF output.
        const QPageLayout l = printer_->pageLayout();
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageLayout(l);
    }
    printer_->setOutputFileName(chemin);
}

// The emptiness test matters because two empty strings compare equal: a printer with no file
// chosen must not pass for one already written.
bool Imprimante::fichierDejaEcrit() const { return !dernierEcrit_.isEmpty() && dernierEcrit_ == FichierPdf(); }

bool Imprimante::choisirFileAttente(const QString& nom) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(nom);
    if (info.isNull()) return false;
    // Read before the switch and applied again after it, so that the user's orientation, copies
    // and colour win over whatever the new queue brings. The paper size is not among them.
    const int orientation = Orientation(), copies = Copies(), couleur = ColorMode();
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(nom);
    setOrientation(orientation);
    setCopies(copies);
    setColorMode(couleur);
    return true;
}

QPageSize Imprimante::PageSize() const { return printer_->pageLayout().pageSize(); }
void Imprimante::setPageSize(const QPageSize& taille) { printer_->setPageSize(taille); }
int Imprimante::PaperSize() const { return PageSize().windowsId(); }

int Imprimante::Orientation() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1; }
void Imprimante::setOrientation(int orientation) {
    // Anything other than 2 gives portrait, so reading the orientation back yields 1 or 2 only.
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Imprimante::Copies() const { return printer_->copyCount(); }
// For example, 0 copies becomes 1 and 1200 becomes 999.
void Imprimante::setCopies(int copies) { printer_->setCopyCount(std::clamp(copies, 1, 999)); }

int Imprimante::ColorMode() const { return printer_->colorMode() == QPrinter::GrayScale ? 1 : 2; }
void Imprimante::setColorMode(int mode) { printer_->setColorMode(mode == 1 ? QPrinter::GrayScale : QPrinter::Color); }

QPageLayout Imprimante::miseEnPage(int orientation) const {
    // Works on a copy of the layout, so asking for an orientation leaves the shared printer as it
    // is.
    QPageLayout l = printer_->pageLayout();
    l.setOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A file has no unprintable edge, whatever the queue chosen before it left on the printer:
    // its printable area is the whole page, and the drawing starts at the paper's corner.
    if (versFichier()) l = QPageLayout(l.pageSize(), l.orientation(), QMarginsF(), QPageLayout::Millimeter, QMarginsF());
    return l;
}

// ---------------------------------------------------------------------------------------------

TravailImpression::TravailImpression(Imprimante& imprimante, const QString& nomDocument, const QString& titre,
                                     const QString& titreQuestion)
    : imprimante_(imprimante), nomDocument_(nomDocument), titre_(titre), titreQuestion_(titreQuestion.isEmpty() ? titre : titreQuestion) {}

TravailImpression::~TravailImpression() {
    if (ouvert_) abandonner();
}

bool TravailImpression::begin(int orientation, const QString& dossierPropose, const QString& nomPropose) {
    QString dossierTemporaire;
    if (imprimante_.versFichier()) {
        destination_ = imprimante_.FichierPdf();
        // A file chosen for this job (in the printer set-up) is written as it is; once a job
        // has written it, every further job asks for its file, in the last file's folder,
        // proposing the name of this job's document (the label printed now, not the one
        // printed before), so that no job silently replaces the output of another.
        if (destination_.isEmpty() || imprimante_.fichierDejaEcrit()) {
            DemandeFichier d;
            d.titre = QStringLiteral("Imprimer dans un fichier PDF");
            d.filtre = QStringLiteral("Fichiers PDF (*.pdf)");
            // With "/home/a/lot.pdf" already written and no name proposed, the dialog opens in
            // "/home/a" on "lot.pdf"; with "b.pdf" proposed, it opens in the same folder on
            // "b.pdf".
            d.dossier = destination_.isEmpty() ? dossierPropose : QFileInfo(destination_).absolutePath();
            d.nomPropose = !nomPropose.isEmpty() || destination_.isEmpty() ? nomPropose : QFileInfo(destination_).fileName();
            QString choisi = Dialogues().enregistrerFichier(d);
            if (choisi.isEmpty()) return false;
            // Done before the existence test, so that the question concerns the name really
            // written: "lot" becomes "lot.pdf", while "lot.2" already has a suffix and stays.
            if (QFileInfo(choisi).suffix().isEmpty()) choisi += QStringLiteral(".pdf");
            if (QFileInfo::exists(choisi) &&
                MsgBox(QStringLiteral("Le fichier : ") + QFileInfo(choisi).fileName() + QStringLiteral(" existe déjà.") +
                           QStringLiteral("\r\n") + QStringLiteral("Voulez-vous le remplacer ?"),
                       vbYesNo + vbQuestion, titreQuestion_) != vbYes)
                return false;
            destination_ = choisi;
            imprimante_.setFichierPdf(destination_);
        }
        // The same folder as the destination, because rename() cannot move a file from one file
        // system to another.
        dossierTemporaire = QFileInfo(destination_).absolutePath();
    } else {
        file_ = imprimante_.DeviceName();
        if (QPrinterInfo::printerInfo(file_).isNull()) {
            MsgBox(QStringLiteral("L'imprimante ") + file_ + QStringLiteral(" n'est plus disponible.") + QStringLiteral("\r\n") +
                       QStringLiteral("Choisissez une autre imprimante avec le bouton Configuration."),
                   vbExclamation, titre_);
            return false;
        }
        dossierTemporaire = QDir::tempPath();
    }

    // The job's pages go to a temporary file beside the destination, renamed over it only
    // when the whole job has been drawn.
    QTemporaryFile t(dossierTemporaire + QStringLiteral("/.kordavin-impression-XXXXXX.pdf"));
    // The file must outlive this function: `t` is destroyed when begin() returns, while terminer()
    // or abandonner() still needs the file and removes it.
    t.setAutoRemove(false);
    if (!t.open()) {
        // A file that cannot be written is not kept: the next print asks for another one.
        if (!destination_.isEmpty()) imprimante_.setFichierPdf(QString());
        MsgBox(QStringLiteral("Le fichier ") + (destination_.isEmpty() ? t.fileTemplate() : destination_) +
                   QStringLiteral(" ne peut pas être écrit.") + QStringLiteral("\r\n") +
                   QStringLiteral("Vérifiez que le dossier existe et que vous pouvez y écrire."),
               vbExclamation, titre_);
        return false;
    }
    temporaire_ = t.fileName();
    t.close();

    sortie_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    sortie_->setOutputFormat(QPrinter::PdfFormat);
    sortie_->setOutputFileName(temporaire_);
    sortie_->setDocName(nomDocument_);
    sortie_->setCreator(QStringLiteral("Kordavin"));
    // The job's printer is new and knows none of the user's choices: layout and colour are copied
    // from the shared one.
    sortie_->setPageLayout(imprimante_.miseEnPage(orientation));
    sortie_->setColorMode(imprimante_.ColorMode() == 1 ? QPrinter::GrayScale : QPrinter::Color);
    sortie_->setCopyCount(1);
    imprimante_.setOrientation(orientation);
    // Set last, so that a begin() that returned early leaves a job that terminer() refuses and the
    // destructor ignores.
    ouvert_ = true;
    return true;
}

bool TravailImpression::nouvellePage() { return sortie_ && sortie_->newPage(); }

bool TravailImpression::terminer() {
    if (!ouvert_) return false;
    // Cleared first: whatever the outcome below, a second terminer() returns false and the
    // destructor does not abandon the job again.
    ouvert_ = false;
    sortie_.reset();  // the caller ended its painter: the file is complete
    const bool plein = QFileInfo(temporaire_).size() > 0;
    bool ok = plein;
    // An empty job file: the printer would not take the pages (a document that never began).
    if (!plein)
        MsgBox((destination_.isEmpty() ? QStringLiteral("L'impression sur ") + file_ + QStringLiteral(" n'a pas pu être lancée.")
                                       : QStringLiteral("Le fichier ") + destination_ + QStringLiteral(" ne peut pas être écrit.")) +
                   QStringLiteral("\r\n") + QStringLiteral("Rien n'a été envoyé à l'imprimante."),
               vbExclamation, titre_);
    if (plein && !destination_.isEmpty()) {
        // The new file keeps the permissions of the one it replaces, else the usual ones.
        const QFileInfo ancien(destination_);
        // Set before the rename, since the file keeps its permissions when it takes the new name.
        // QTemporaryFile creates it for its owner alone.
        QFile::setPermissions(temporaire_, ancien.exists() ? ancien.permissions()
                                                           : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // rename() replaces an existing file in one step, so the destination holds either the old
        // content or the whole new one.
        ok = std::rename(QFile::encodeName(temporaire_).constData(), QFile::encodeName(destination_).constData()) == 0;
        // Recorded only after success: this is what makes the next begin() ask for a file.
        if (ok) imprimante_.dernierEcrit_ = destination_;
        if (!ok) {
            imprimante_.setFichierPdf(QString());
            MsgBox(QStringLiteral("Le fichier ") + destination_ + QStringLiteral(" ne peut pas être écrit."), vbExclamation, titre_);
        }
    } else if (plein) {
        // cupsPrintFile returns the job's number, or 0 when it failed, hence the test for a
        // positive value.
        const int travail = cupsPrintFile(file_.toUtf8().constData(), QFile::encodeName(temporaire_).constData(),
                                          nomDocument_.toUtf8().constData(), 0, nullptr);
        ok = travail > 0;
        if (!ok)
            MsgBox(QStringLiteral("L'impression sur ") + file_ + QStringLiteral(" n'a pas pu être lancée :") +
                       QStringLiteral("\r\n") + QString::fromUtf8(cupsLastErrorString()),
                   vbExclamation, titre_);
    }
    // Clears up after a queue job or a failure; after a successful rename nothing is left under
    // this name.
    QFile::remove(temporaire_);
    return ok;
}

void TravailImpression::abandonner() {
    ouvert_ = false;
    // The printer is released before the removal, so that it no longer holds or writes the file
    // being deleted.
    sortie_.reset();
    if (!temporaire_.isEmpty()) QFile::remove(temporaire_);
}
