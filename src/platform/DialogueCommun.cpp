/*
 * Passes the dialog's properties to Dialogues() as a DemandeFichier and stores the path it returns
 * in FileName. The starting folder is InitDir when it is set, else one taken from FileName, whose
 * last part is the proposed name. An empty answer is a cancel.
 */
#include "platform/DialogueCommun.h"

#include "platform/dialogues.h"

#include <QFileInfo>
#include <QStringList>

QString DialogueCommun::FiltreQt(const QString& vb) {
    const QStringList p = vb.split(QLatin1Char('|'));
    QStringList sortie;
    for (int i = 0; i + 1 < p.size(); i += 2) {
        QString desc = p[i].trimmed();
        const QString motifs = QString(p[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Images|*.bmp;*.jpg" gives "Images (*.bmp *.jpg)". A description that already shows its
        // patterns with semicolons does not contain the spaced form, so its parenthesis is
        // rebuilt.
        if (!desc.contains(QLatin1Char('('))) desc += QStringLiteral(" (") + motifs + QLatin1Char(')');
        else if (!desc.contains(motifs)) desc = desc.left(desc.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + motifs + QLatin1Char(')');
        sortie << desc;
    }
    return sortie.join(QStringLiteral(";;"));
}

QString DialogueCommun::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool DialogueCommun::ShowOpen() {
    DemandeFichier d{DialogTitle, FiltreQt(Filter), InitDir.isEmpty() ? QFileInfo(FileName).absolutePath() : InitDir,
                     QFileInfo(FileName).fileName()};
    const QString choix = Dialogues().ouvrirFichier(d);
    if (choix.isEmpty()) return false;
    FileName = choix;
    return true;
}

bool DialogueCommun::ShowSave() {
    QString dossier = InitDir;
    // A bare name has no folder of its own; absolutePath would make it the current directory.
    if (dossier.isEmpty() && FileName.contains(QLatin1Char('/'))) dossier = QFileInfo(FileName).absolutePath();
    DemandeFichier d{DialogTitle, FiltreQt(Filter), dossier, QFileInfo(FileName).fileName()};
    QString choix = Dialogues().enregistrerFichier(d);
    if (choix.isEmpty()) return false;
    // With "sgh" or ".sgh", "essai" becomes "essai.sgh"; "essai.txt" stays as typed.
    if (!DefaultExt.isEmpty() && QFileInfo(choix).suffix().isEmpty()) {
        QString ext = DefaultExt;
        if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
        choix += ext;
    }
    FileName = choix;
    return true;
}
