/*
 * Remembers, in an INI record beside each picture or sheet, which label file it was written for,
 * and asks before another label replaces it. A caller asks Remplacement_Fichier_Accepte before
 * writing and calls Noter_Etiquette_Du_Fichier afterwards; if that fails, Echec_Note_Etiquette
 * supplies the message. The only state in memory is the list of record files already told, which a
 * successful note shortens.
 */
#include "document/Origine_Fichier.h"

#include "document/Etiquettes_chimie.h"
#include "document/modINI.h"
#include "platform/RuntimeVB.h"
#include "platform/dialogues.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kSection = QStringLiteral("Etiquettes");

QString fichierRecord(const QString& fichier) { return QFileInfo(fichier).absolutePath() + QStringLiteral("/") + kFichierOrigines; }

// The key of a file name: "=", "[", ";" and the other characters an INI line would misread
// are percent-encoded.
QString cle(const QString& fichier) { return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(fichier).fileName())); }

// Works on the text of the path, so it also serves for label files that no longer exist:
// "/a/b/../x.sgh" and "/a/x.sgh" compare equal.
QString absolu(const QString& chemin) { return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()); }

// The record files whose failed write was told, until one is written again.
QStringList g_notesDites;

}  // namespace

QString Etiquette_Du_Fichier(const QString& fichier) { return LireINI(fichierRecord(fichier), kSection, cle(fichier)); }

bool Fichier_D_Une_Autre_Etiquette(const QString& fichier, const QString& etiquette) {
    if (!QFileInfo::exists(fichier)) return false;
    const QString ecrite = Etiquette_Du_Fichier(fichier);
    // A record naming a label file since deleted protects nothing.
    return !ecrite.isEmpty() && absolu(ecrite) != absolu(etiquette) && QFileInfo::exists(ecrite);
}

bool Remplacement_Fichier_Accepte(const QString& fichier, const QString& etiquette, const QString& titre, const QString& quittee) {
    if (!Fichier_D_Une_Autre_Etiquette(fichier, etiquette)) return true;
    const QString ecrite = Etiquette_Du_Fichier(fichier);
    // The label file being left still exists at this point, so the test above counts it as another
    // label.
    if (!quittee.isEmpty() && absolu(ecrite) == absolu(quittee)) return true;
    Masquer_Fenetres_Flottantes();
    const bool oui = MsgBox(QStringLiteral("Le fichier ") + QDir::toNativeSeparators(fichier) + QStringLiteral(" a été écrit pour l'étiquette ") +
                                QDir::toNativeSeparators(ecrite) + QStringLiteral(".") + kCRLF + QStringLiteral("Voulez-vous le remplacer ?"),
                            vbYesNo + vbQuestion + vbDefaultButton2, titre) == vbYes;
    Montrer_Fenetres_Flottantes();
    return oui;
}

bool Noter_Etiquette_Du_Fichier(const QString& fichier, const QString& etiquette) {
    // The path is stored in absolute form, so that later comparisons do not depend on the current
    // folder.
    const bool ecrite = EcrireINI(fichierRecord(fichier), kSection, cle(fichier), absolu(etiquette));
    // Once the record can be written again, a later failure is news and may be told again.
    if (ecrite) g_notesDites.removeAll(fichierRecord(fichier));
    return ecrite;
}

QString Fichier_Origines(const QString& fichier) { return fichierRecord(fichier); }

QString Cle_Origine(const QString& fichier) { return cle(fichier); }

QString Echec_Note_Etiquette(const QString& fichier) {
    const QString record = fichierRecord(fichier);
    if (g_notesDites.contains(record)) return QString();
    // Asking for the text counts as telling it: the caller has to show what it receives, as the
    // next call for this folder returns "".
    g_notesDites.append(record);
    return QStringLiteral("L'étiquette à laquelle appartient le fichier ") + QDir::toNativeSeparators(fichier) +
           QStringLiteral(" n'a pas pu être notée dans ") + QDir::toNativeSeparators(record) + QStringLiteral(".") + kCRLF +
           QStringLiteral("Une autre étiquette du même nom pourra remplacer ce fichier sans le demander.") + kCRLF +
           QStringLiteral("Ce message ne sera plus affiché tant que la cause restera la même.");
}

void Oublier_Notes_Dites() { g_notesDites.clear(); }
