// "Envoyer la FDS": the mailing and the version it writes back into the recipients grid.
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "sds_editor/FDS_Publiee.h"
#include "sds_editor/ZoneTexte.h"
#include "shell_services/frmPref.h"

#include <QDir>
#include <set>

namespace {

const QString kTitreEnvoi = QStringLiteral("Kordavin - Envoi des FDS");
// What the recipients' rows note for a file whose version no note gives.
const QString kVersionInconnue = QStringLiteral("inconnue");

}  // namespace

bool frmFDS::Confirmer_FDS_Envoyee(QString& version) {
    const QString pdf = Chemin_FDS_Publiee();
    const QString etiquette = (Chemin_Stockage.endsWith(u'/') ? Chemin_Stockage : Chemin_Stockage + u'/') + Fichier_Etiquette;
    PieceFDS piece = Piece_FDS(*this, pdf, etiquette);
    if (piece.genre == PieceFDS::AJour) {
        version = piece.version;
        return true;
    }
    const QString fichier = QDir::toNativeSeparators(pdf);
    const QString notee = piece.version.isEmpty() ? kVersionInconnue : piece.version;
    QString texte;
    switch (piece.genre) {
    case PieceFDS::Ancienne:
        texte = QStringLiteral("La FDS publiée (version ") + piece.version +
                QStringLiteral(") est antérieure à la dernière modification de la fiche (version ") + txtSec16[2]->Text() + u'-' +
                txtSec16[3]->Text() + QStringLiteral(" dans l'éditeur) :") + kCRLF + fichier;
        break;
    case PieceFDS::AutreEtiquette:
        texte = QStringLiteral("Le fichier ") + fichier + QStringLiteral(" a été publié pour l'étiquette ") +
                QDir::toNativeSeparators(piece.autre) + QStringLiteral(", et non pour celle-ci (") + QDir::toNativeSeparators(etiquette) +
                QStringLiteral(").");
        break;
    default:
        texte = QStringLiteral("Le fichier ") + fichier +
                QStringLiteral(" n'est pas une FDS dont Kordavin a noté la publication pour cette étiquette (publiée par une version "
                               "précédente du programme, ou remplacée depuis) : sa version n'est pas connue.");
        break;
    }
    texte += kCRLF + kCRLF + QStringLiteral("Oui : publier d'abord la FDS de la fiche affichée, puis l'envoyer.") + kCRLF +
             QStringLiteral("Non : envoyer ce fichier tel qu'il est ; la version « ") + notee +
             QStringLiteral(" » sera notée pour ses destinataires.") + kCRLF + QStringLiteral("Annuler : ne rien envoyer.");
    const int r = MsgBox(texte, vbYesNoCancel + vbQuestion, kTitreEnvoi);
    if (r == vbNo) {
        version = notee;
        return true;
    }
    if (r != vbYes) return false;
    // Published first: the file sent is the one just written, when the publication went
    // through (it has told why otherwise).
    cmdPDF_Click();
    piece = Piece_FDS(*this, pdf, etiquette);
    if (piece.genre != PieceFDS::AJour) return false;
    version = piece.version;
    return true;
}

void frmFDS::cmdSendFDS_Click() {
    try {
        // A recipient's cell still being typed is sent as typed.
        Grille::Finir_Editions(*this);
        // The version the file sent states, as its publication noted it.
        QString versionEnvoyee;
        // A missing server or sender: the preferences' mail settings open over the editor.
        const std::vector<EnvoiDestinataire> resultats = Envoi_FDS_Email([this] {
            frmPref preferences(this);
            preferences.Montrer_Messagerie();
            Afficher_Modale(preferences, {.masquerAvant = false, .montrerApres = false, .focusApres = false});
            // The sender's field of the editor takes the address set there, unless one is typed.
            if (txtExpediteurFDS->Text().trimmed().isEmpty())
                txtExpediteurFDS->setText(LireINI(Fichier_INI, ConfigUtilisateur::Preferences, ConfigUtilisateur::EMail).trimmed());
            activateWindow();
        }, [this, &versionEnvoyee] { return Confirmer_FDS_Envoyee(versionEnvoyee); });
        // Only a row that really received the sheet records its version.
        std::set<int> livrees;
        for (const EnvoiDestinataire& e : resultats)
            if (e.resultat.accepte()) livrees.insert(e.ligne);
        if (livrees.empty()) return;
        // The version of the file sent goes into a cell of the recipients' rows, which are
        // stored with Chr(160) between their cells: taken by the grid's one rule, told.
        const QString version = Valeur_Reprise(fgdEmail, QStringLiteral("Destinataires, « N° version FDS précédente »"), versionEnvoyee);
        for (const int r : livrees)
            if (r < fgdEmail->Rows()) fgdEmail->setTextMatrix(r, 2, version);
        Dire_Marques_Reprises();
    } catch (...) {
        Rapport_Erreur_FDS(QStringLiteral("cmdSendFDS_Click"));
    }
}
