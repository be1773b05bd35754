// "Envoyer la FDS": the mailing and the version it writes back into the recipients grid.
#include "sds_editor/frmFDS.h"

#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "sds_editor/ZoneTexte.h"

#include <set>

void frmFDS::cmdSendFDS_Click() {
    try {
        const std::vector<EnvoiDestinataire> resultats = Envoi_FDS_Email();
        // Only a row that really received the sheet records its version.
        std::set<int> livrees;
        for (const EnvoiDestinataire& e : resultats)
            if (e.resultat.accepte()) livrees.insert(e.ligne);
        const QString version = txtSec16[2]->Text() + u'-' + txtSec16[3]->Text();
        for (const int r : livrees)
            if (r < fgdEmail->Rows()) fgdEmail->setTextMatrix(r, 2, version);
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur n°%1 (%2) ").arg(e.Number()).arg(e.Description()) + QStringLiteral("\r\n") +
                   QStringLiteral("dans la procédure cmdSendFDS_Click du module frmFDS."),
               vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + QStringLiteral("dans la procédure cmdSendFDS_Click du module frmFDS."),
               vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
    }
}
