#include "document/Etiquettes_chimie.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "document/modMEB.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"

#include <QAction>
#include <QPlainTextEdit>
#include <algorithm>

namespace {
const QString kSubstance = QStringLiteral("Substance");
// Keys of the product names txtName(0..3) and of the numbers mebCAS_EINECS(0..6).
const QString kCleNoms[4] = {QStringLiteral("Substance"), QStringLiteral("Autres désignations"), QStringLiteral("INCI"),
                            QStringLiteral("Info Complémentaires")};
const QString kCleNumeros[7] = {QStringLiteral("CAS"), QStringLiteral("Index"), QStringLiteral("EINECS"), QStringLiteral("CI"),
                               QStringLiteral("REACH"), QStringLiteral("ONU"), QStringLiteral("RTECS")};
const QChar kSautLigne(0x00A0);
}  // namespace

void Open_Etiquette() {
    if (Fichier_Etiquette.compare(QStringLiteral("inconnu.sgh"), Qt::CaseInsensitive) == 0) return;
    const QString chemin = Chemin_Stockage + Fichier_Etiquette;
    if (!Fichier_Existe(chemin)) return;
    Fichier_Etiquette_Precedent = Fichier_Etiquette;
    AfficherSplash(QStringLiteral("Inscription sur l'étiquette. Veuillez patienter SVP ..."));
    frmKordavin* f = frmKordavin::instance();
    const QString nomDocument = Fichier_Etiquette;
    Etiquette_Prete = false;
    for (int i = 0; i < 4; ++i)
        f->txtName[i]->setPlainText(Separer_Lignes(LireINI(chemin, kSubstance, kCleNoms[i]), kSautLigne));
    for (int i = 0; i < 7; ++i) {
        const QString numero = LireINI(chemin, kSubstance, kCleNumeros[i]).trimmed();
        f->mebCAS_EINECS[i]->setTextVB(WriteInMEBCAS(numero, i));
    }
    // The document keeps the name it was opened under.
    Fichier_Etiquette = nomDocument;
    Etiquette_Prete = true;
    RafraichirEtiquette();
}

bool Save_Etiquette() {
    frmKordavin* f = frmKordavin::instance();
    const QString chemin = Chemin_Stockage + Fichier_Etiquette;
    bool ok = true;
    for (int i = 0; i < 4; ++i)
        ok = ok && EcrireINI(chemin, kSubstance, kCleNoms[i], Joindre_Lignes(f->txtName[i]->toPlainText(), kSautLigne));
    for (int i = 0; i < 7; ++i)
        ok = ok && EcrireINI(chemin, kSubstance, kCleNumeros[i], f->mebCAS_EINECS[i]->ClipText().remove(QLatin1Char('-')).isEmpty()
                                                                   ? QString()
                                                                   : f->mebCAS_EINECS[i]->ClipText());
    if (!ok) {
        MsgBox(QStringLiteral("L'étiquette n'a pas pu être enregistrée dans le fichier :") + QStringLiteral("\r\n") + chemin,
               vbCritical, QStringLiteral("Kordavin - Enregistrer le fichier"));
        return false;
    }
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    Update_MROF();
    return true;
}

void Update_MROF() {
    using namespace ConfigUtilisateur;
    const QString chemin = Chemin_Stockage + Fichier_Etiquette;
    if (Fichier_Etiquette.compare(QStringLiteral("inconnu.sgh"), Qt::CaseInsensitive) != 0 &&
        Fichier_Etiquette.endsWith(QStringLiteral("sgh"), Qt::CaseInsensitive)) {
        QStringList fichiers;
        for (int n = 1; n <= 15; ++n) fichiers << LireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(n));
        int place = 14;
        for (int n = 0; n < 15; ++n)
            if (!fichiers[n].isEmpty() && Nom_Fichier(fichiers[n]).compare(Fichier_Etiquette, Qt::CaseInsensitive) == 0) {
                place = n;
                break;
            }
        fichiers.removeAt(place);
        fichiers.prepend(chemin);
        for (int n = 1; n <= 15; ++n)
            if (LireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(n)) != fichiers[n - 1])
                (void)EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(n), fichiers[n - 1]);
    }
    if (!frmKordavin::estCharge()) return;
    frmKordavin* f = frmKordavin::instance();
    for (int n = 1; n <= 15; ++n) f->Mnu_FileSave[n]->setVisible(false);
    const QString montrer = LireINI(Fichier_INI, Preferences, ShowMROF);
    if (!montrer.isEmpty() && montrer != QStringLiteral("1")) {
        f->Mnu_Separ_f7->setVisible(false);
        return;
    }
    f->Mnu_Separ_f7->setVisible(true);
    const int nombre = std::clamp(Nb_Fichiers_Recents, 1, 15);
    for (int n = 1; n <= nombre; ++n) {
        const QString fichier = LireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(n));
        f->Mnu_FileSave[n]->setText(QString::number(n) + QLatin1Char(' ') + Nom_Fichier(fichier));
        f->Mnu_FileSave[n]->setVisible(!fichier.isEmpty());
        f->Mnu_FileSave[n]->setEnabled(true);
    }
    if (!f->Mnu_FileSave[1]->isVisible()) {
        f->Mnu_FileSave[1]->setText(QStringLiteral("Liste des fichiers récents"));
        f->Mnu_FileSave[1]->setEnabled(false);
        f->Mnu_FileSave[1]->setVisible(true);
    }
}

void Load_Polices() {
    using namespace ConfigUtilisateur;
    for (int i = 0; i < 12; ++i) {
        const QString section = SectionPolice(i);
        const QString nom = LireINI(Fichier_INI, section, PoliceNom);
        Police_Nom[i] = nom.isEmpty() ? PoliceNomDefaut : nom;
        const QString taille = LireINI(Fichier_INI, section, PoliceTaille);
        Police_Taille[i] = Val(taille) > 0 ? taille : QString::number(kPoliceTaillesDefaut[i]);
        const QString gras = LireINI(Fichier_INI, section, PoliceGras);
        Police_Gras[i] = gras.isEmpty() ? (PoliceGrasDefaut(i) ? QStringLiteral("1") : QStringLiteral("0")) : gras;
        const QString italique = LireINI(Fichier_INI, section, PoliceItalique);
        Police_Italique[i] = italique.isEmpty() ? QStringLiteral("0") : italique;
        const QString couleur = LireINI(Fichier_INI, section, PoliceCouleur);
        Police_Couleur[i] = couleur.isEmpty() ? QStringLiteral("0") : couleur;
    }
}
