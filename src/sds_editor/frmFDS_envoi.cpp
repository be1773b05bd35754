// "Envoyer la FDS": the mailing and the version it writes back into the recipients grid.
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "sds_editor/ZoneTexte.h"
#include "shell_services/frmPref.h"

#include <set>

void frmFDS::cmdSendFDS_Click() {
    try {
        // A recipient's cell still being typed is sent as typed.
        Grille::Finir_Editions(*this);
        // A missing server or sender: the preferences' mail settings open over the editor.
        const std::vector<EnvoiDestinataire> resultats = Envoi_FDS_Email([this] {
            frmPref preferences(this);
            preferences.Montrer_Messagerie();
            Afficher_Modale(preferences, {.masquerAvant = false, .montrerApres = false, .focusApres = false});
            // The sender's field of the editor takes the address set there, unless one is typed.
            if (txtExpediteurFDS->Text().trimmed().isEmpty())
                txtExpediteurFDS->setText(LireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::EMail).trimmed());
            activateWindow();
        });
        // Only a row that really received the sheet records its version.
        std::set<int> livrees;
        for (const EnvoiDestinataire& e : resultats)
            if (e.resultat.accepte()) livrees.insert(e.ligne);
        if (livrees.empty()) return;
        // The sheet's version goes into a cell of the recipients' rows, which are stored with
        // Chr(160) between their cells: taken by the grid's one rule, told.
        const QString version = Valeur_Reprise(fgdEmail, QStringLiteral("Destinataires, « N° version FDS précédente »"),
                                               txtSec16[2]->Text() + u'-' + txtSec16[3]->Text());
        for (const int r : livrees)
            if (r < fgdEmail->Rows()) fgdEmail->setTextMatrix(r, 2, version);
        Dire_Marques_Reprises();
    } catch (...) {
        Rapport_Erreur_FDS(QStringLiteral("cmdSendFDS_Click"));
    }
}
