// "Envoyer la FDS": the mailing and the version it writes back into the recipients grid.
#include "sds_editor/frmFDS.h"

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
    } catch (...) {
        Rapport_Erreur_FDS(QStringLiteral("cmdSendFDS_Click"));
    }
}
