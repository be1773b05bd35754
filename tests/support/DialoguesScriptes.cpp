/*
 * Stands in for the user during tests: a dialog request takes the front entry of its queue, and an
 * empty queue normally records a test failure and returns a refusal, so the code under test
 * carries on instead of waiting. Message boxes, notices and input boxes share the `messages` log,
 * while file and password dialogs go through prochainFichier. Answers must be queued before the
 * dialog opens, in the order the dialogs will appear.
 */
#include "DialoguesScriptes.h"

#include "KordavinTest.h"

#include <QPageSize>
#include <QPrinter>
#include <gtest/gtest.h>

int DialoguesScriptes::message(const QString& texte, int style, const QString& titre) {
    messages.push_back({titre, texte, style});
    // Runs after the message is recorded and before the queue is read, so the callback can inspect
    // this message and even queue its answer.
    if (pendantMessage) pendantMessage();
    if ((style & 0x7) == vbOKOnly) {
        // A plain message uses up a queued vbOK but leaves other answers for the next question:
        // with {vbOK, vbYes}, this box takes vbOK and the question after it gets vbYes.
        if (!reponses.empty() && reponses.front() == vbOK) reponses.pop_front();
        return vbOK;
    }
    if (reponses.empty() && reponseParDefaut != 0) return reponseParDefaut;
    if (reponses.empty()) {
        ADD_FAILURE() << "Unexpected question: [" << titre.toStdString() << "] " << texte.toStdString();
        return (style & 0x7) == vbYesNo ? vbNo : vbCancel;
    }
    const int r = reponses.front();
    reponses.pop_front();
    return r;
}

void DialoguesScriptes::avis(const QString& texte, const QString& titre, QWidget* pres) {
    messages.push_back({titre, texte, vbExclamation, true});
    if (montrerAvis) FournisseurDialogues::avis(texte, titre, pres);
}

QString DialoguesScriptes::saisie(const QString& invite, const QString& titre, const QString&) {
    // Style -1 marks an input box among the messages; its boutons() gives 7 and its icone() 0x70.
    messages.push_back({titre, invite, -1});
    if (saisies.empty()) {
        ADD_FAILURE() << "Unexpected input box: " << invite.toStdString();
        return QString();
    }
    QString s = saisies.front();
    saisies.pop_front();
    return s;
}

static QString prochainFichier(std::deque<QString>& q, std::vector<QString>& journal, const QString& titre,
                               const char* genre = "file dialog") {
    journal.push_back(titre);
    if (q.empty()) {
        ADD_FAILURE() << "Unexpected " << genre << ": " << titre.toStdString();
        return QString();
    }
    QString s = q.front();
    q.pop_front();
    return s;
}

QString DialoguesScriptes::motDePasse(const QString& invite, const QString&) {
    return prochainFichier(motsDePasse, demandesMotDePasse, invite, "password box");
}

QString DialoguesScriptes::ouvrirFichier(const DemandeFichier& d) {
    detailsFichier.push_back(d);
    return prochainFichier(fichiers, demandesFichier, d.titre);
}
QString DialoguesScriptes::enregistrerFichier(const DemandeFichier& d) {
    detailsFichier.push_back(d);
    return prochainFichier(fichiers, demandesFichier, d.titre);
}
// Shares `fichiers` with the open and save dialogs but adds nothing to detailsFichier: open,
// folder, save leaves three titles and two details, so their indexes differ.
QString DialoguesScriptes::choisirDossier(const QString& titre, const QString&) {
    return prochainFichier(fichiers, demandesFichier, titre);
}

bool DialoguesScriptes::choisirCouleur(QColor& couleur, const QList<QColor>&) {
    if (couleurs.empty()) {
        ADD_FAILURE() << "Unexpected colour dialog";
        return false;
    }
    const QColor c = couleurs.front();
    couleurs.pop_front();
    // The invalid colour is already consumed, and the caller's colour stays untouched, as after a
    // cancel.
    if (!c.isValid()) return false;
    couleur = c;
    return true;
}

bool DialoguesScriptes::choisirPolice(QFont& police) {
    if (polices.empty()) {
        ADD_FAILURE() << "Unexpected font dialog";
        return false;
    }
    police = polices.front();
    polices.pop_front();
    return true;
}

bool DialoguesScriptes::configurerImprimante(QPrinter& p) {
    ++configurationsImprimante;
    if (imprimantes.empty()) {
        ADD_FAILURE() << "Unexpected printer set-up dialog";
        return false;
    }
    const ReponseImprimante r = imprimantes.front();
    imprimantes.pop_front();
    if (r.annuler) return false;
    if (!r.file.isEmpty()) {
        // Drops a file name left by an earlier PDF set-up, so the output goes to the named queue.
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(r.file);
    } else if (!r.pdf.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(r.pdf);
    }
    // 0 is a valid page size id, hence -1 for unchanged.
    if (r.papier >= 0) p.setPageSize(QPageSize(QPageSize::PageSizeId(r.papier)));
    p.setPageOrientation(r.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    p.setCopyCount(r.copies);
    return true;
}

std::vector<QString> DialoguesScriptes::textes() const {
    std::vector<QString> t;
    for (const auto& m : messages) t.push_back(m.texte);
    return t;
}
