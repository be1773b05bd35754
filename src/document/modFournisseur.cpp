#include "document/modFournisseur.h"
#include "platform/RuntimeVB.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "label_render/DessinEtiquette.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QSlider>

namespace {

const QString kCleLogo = QStringLiteral("Répertoire logo");
const QString kCleTaille = QStringLiteral("Taille logo");
const QString kCleAdresse = QStringLiteral("Adresse fournisseur");

// A value of the book as the text of a multi-line box (Chr(160) marks the line breaks).
QString EnLignes(const QString& valeur) {
    return Separer_Lignes(valeur, QChar(0x00A0)).replace(kCRLF, QStringLiteral("\n"));
}

// Empties both logo pictures and both text boxes of the supplier.
void Vider_Champs(frmKordavin* f) {
    f->picLogoHidden->setPicture(QPixmap());
    f->picLogo->setPicture(QPixmap());
    f->txtFabricant->clear();
    f->txtAdresse->clear();
}

// The message of a book that could not be read whole.
QString Erreur_Lecture(int numero, const QString& description) {
    return QStringLiteral("Erreur lors de la lecture. Code : ") + QString::number(numero) + QStringLiteral(". Description : ") + description;
}

// A write refused; `erreurLecture`, when not empty, says that the book could not even be read
// whole (and so was not rewritten).
void Signaler_Ecriture(const QString& action, const QString& titre, const QString& erreurLecture = QString()) {
    MsgBox(QStringLiteral("Le fournisseur n'a pas pu être ") + action + QStringLiteral(" le fichier ") + Fichier_Fournisseurs() +
               QStringLiteral(".") + kCRLF +
               (erreurLecture.isEmpty()
                    ? QStringLiteral("Vérifiez que ce fichier n'est pas en lecture seule et que le disque n'est pas plein.")
                    : erreurLecture),
           vbExclamation, titre);
}

}  // namespace

QString Fichier_Fournisseurs() {
    QString dossier = Chemin_Fournisseur;
    if (!dossier.endsWith(u'/')) dossier += u'/';
    return dossier + QStringLiteral("Kordavin_Fournisseur.fbq");
}

QString Nom_Section_Fournisseur(const QString& saisie) {
    QString nom = Joindre_Lignes(saisie.trimmed(), QChar(0x00A0));
    return Crochets_Parentheses(nom);
}

void Liste_Fournisseurs() {
    const QString fichier = Fichier_Fournisseurs();
    int numero = 0;
    QString description;
    // Reading the whole book also creates a missing one, empty.
    Lire_Fichier(fichier, numero, description);
    if (numero != 0) {
        MsgBox(Erreur_Lecture(numero, description), vbOKOnly);
        return;
    }
    QListWidget* liste = frmKordavin::instance()->lsbFournisseur;
    const QSignalBlocker bloque(liste);
    liste->clear();
    // A second section of the same name is never read: it is listed once.
    QSet<QString> vus;
    for (const QString& nom : IniFile::sections(fichier)) {
        if (nom.isEmpty() || vus.contains(nom.toCaseFolded())) continue;
        vus.insert(nom.toCaseFolded());
        // The list keeps its entries in alphabetical order (French, case and accents aside).
        liste->addItem(new ElementAlphabetique(nom));
    }
    liste->setCurrentRow(-1);
}

bool Charger_Logo(const QString& chemin) {
    const QImage image = Charger_Image(chemin);
    if (image.isNull()) return false;
    frmKordavin::instance()->picLogoHidden->setPicture(QPixmap::fromImage(image));
    return true;
}

void Search_Data_Fournisseur() {
    frmKordavin* f = frmKordavin::instance();
    QListWidgetItem* choisi = f->lsbFournisseur->currentItem();
    if (!choisi || f->lsbFournisseur->currentRow() < 0) return;
    const QString section = choisi->text();
    const QString fichier = Fichier_Fournisseurs();
    try {
        Vider_Champs(f);
        f->txtFabricant->setPlainText(EnLignes(section));
        f->txtAdresse->setPlainText(EnLignes(LireINI(fichier, section, kCleAdresse)));
        const long long taille = CLng(Val(LireINI(fichier, section, kCleTaille)));
        f->sldLogo->setValue(static_cast<int>(qBound(static_cast<long long>(f->sldLogo->minimum()), taille, static_cast<long long>(f->sldLogo->maximum()))));
        Chemin_Logo = LireINI(fichier, section, kCleLogo);
        if (Chemin_Logo.isEmpty()) {
            RafraichirEtiquette();
            return;
        }
        const bool existe = Fichier_Existe(Chemin_Logo);
        if (!existe || !Charger_Logo(Chemin_Logo)) {
            const bool etiquette = f->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge();
            if (etiquette) frmEtiquette::instance()->hide();
            if (frmSplash::estCharge()) frmSplash::instance()->hide();
            // A missing file keeps its path (it may come back, on a drive not mounted now); a
            // file that is there but holds no readable picture is dropped.
            const QString raison = existe ? QStringLiteral("ne contient pas une image lisible.")
                                          : QStringLiteral("contenant le logo de la société n'est plus dans le dossier d'installation.");
            MsgBox(QStringLiteral("Le fichier ") + Chemin_Logo + kCRLF + raison + kCRLF +
                       QStringLiteral("L'image ne sera donc pas chargée."),
                   vbInformation, QStringLiteral("Kordavin - Erreur sur chargement"));
            if (existe) Chemin_Logo.clear();
            Montrer_Fenetres_Flottantes();
        }
        RafraichirEtiquette();
    } catch (const ErreurVB& e) {
        MsgBox(QStringLiteral("Erreur dans la procédure Search_Data_Fournisseur.") + kCRLF + QStringLiteral("Numéro d'erreur : ") +
                   QString::number(e.Number()) + kCRLF,
               vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
    }
}

bool Enregistrer_Fournisseur() {
    frmKordavin* f = frmKordavin::instance();
    const QString nom = Nom_Section_Fournisseur(f->txtFabricant->toPlainText());
    if (nom.isEmpty()) return true;
    const QString fichier = Fichier_Fournisseurs();
    const QString adresse = Joindre_Lignes(f->txtAdresse->toPlainText().trimmed(), QChar(0x00A0));
    const bool ecrit = EcrireINI(fichier, nom, kCleLogo, Chemin_Logo) &&
                       EcrireINI(fichier, nom, kCleTaille, QString::number(f->sldLogo->value())) &&
                       EcrireINI(fichier, nom, kCleAdresse, adresse);
    if (!ecrit) Signaler_Ecriture(QStringLiteral("enregistré dans"), QStringLiteral("Kordavin - Enregistrement fournisseur"));
    Liste_Fournisseurs();
    return ecrit;
}

bool Supprimer_Fournisseur() {
    frmKordavin* f = frmKordavin::instance();
    QListWidgetItem* choisi = f->lsbFournisseur->currentItem();
    if (!choisi || f->lsbFournisseur->currentRow() < 0) return true;
    // The whole book is rewritten from what was read: a book not read whole stays as it is.
    int numero = 0;
    QString description;
    if (!SupprimerSectionINI(choisi->text(), Fichier_Fournisseurs(), &numero, &description)) {
        Signaler_Ecriture(QStringLiteral("supprimé du"), QStringLiteral("Kordavin - Supprimer un fournisseur"),
                          numero != 0 ? Erreur_Lecture(numero, description) : QString());
        return false;
    }
    {
        const QSignalBlocker bloque(f->lsbFournisseur);
        f->lsbFournisseur->setCurrentRow(-1);
    }
    // The logo goes with the supplier: a path kept without its picture would bring the
    // deleted supplier's logo back when the label is saved and opened again.
    Chemin_Logo.clear();
    Vider_Champs(f);
    Liste_Fournisseurs();
    return true;
}
