#include "document/modINI.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "platform/ini.h"

#include <cmath>

QString LireINI(const QString& fichier, const QString& section, const QString& cle) {
    return IniFile::lire(fichier, section, cle);
}

bool EcrireINI(const QString& fichier, const QString& section, const QString& cle, const QString& valeur) {
    return IniFile::ecrire(fichier, section, cle, valeur);
}

bool SupprimerCleINI(const QString& fichier, const QString& section, const QString& cle) {
    return IniFile::supprimerCle(fichier, section, cle);
}

namespace {

// The whole file before it is rewritten from it; false, with the read's error when asked,
// when it could not be read whole.
bool lireEntier(const QString& fichier, QString& texte, int* numeroErreur, QString* texteErreur) {
    int err = 0;
    QString texteErr;
    texte = Lire_Fichier(fichier, err, texteErr);
    if (err == 0) return true;
    if (numeroErreur) *numeroErreur = err;
    if (texteErreur) *texteErreur = texteErr;
    return false;
}

}  // namespace

bool SupprimerSectionINI(const QString& section, const QString& fichier, int* numeroErreur, QString* texteErreur) {
    if (!Fichier_Existe(fichier)) return false;
    QString texte;
    if (!lireEntier(fichier, texte, numeroErreur, texteErreur)) return false;
    const QString cherche = u'[' + section.toLower() + u']';
    QStringList gardees;
    bool saute = false;
    for (const QString& ligne : IniFile::decouperLignes(texte)) {
        // A header may be indented, as the single-value reads accept it.
        qsizetype debut = 0;
        while (debut < ligne.size() && (ligne[debut] == u' ' || ligne[debut] == u'\t')) ++debut;
        if (debut < ligne.size() && ligne[debut] == u'[') {
            saute = ligne.toLower().contains(cherche);
            if (!saute) gardees.append(ligne);
            continue;
        }
        if (ligne.isEmpty() || saute || !ligne.contains(u'=')) continue;
        gardees.append(ligne);
    }
    if (gardees.isEmpty()) gardees.append(QString());
    return IniFile::reecrire(fichier, gardees);
}

bool RenommerSectionINI(const QString& ancien, const QString& nouveau, const QString& fichier, int* numeroErreur,
                        QString* texteErreur) {
    if (!Fichier_Existe(fichier)) return true;
    // A name that would end its header early or split the line would damage the file.
    if (nouveau.contains(u']') || nouveau.contains(u'\r') || nouveau.contains(u'\n')) return false;
    QString texte;
    if (!lireEntier(fichier, texte, numeroErreur, texteErreur)) return false;
    // The first header of that name (letter case counts); the same text inside a value is
    // user data and stays as it is.
    const QString cherche = u'[' + ancien + u']';
    QStringList lignes = IniFile::decouperLignes(texte);
    for (QString& ligne : lignes) {
        qsizetype debut = 0;
        while (debut < ligne.size() && (ligne[debut] == u' ' || ligne[debut] == u'\t')) ++debut;
        if (QStringView(ligne).sliced(debut).startsWith(cherche)) {
            ligne.replace(debut, cherche.size(), u'[' + nouveau + u']');
            break;
        }
    }
    while (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    if (lignes.isEmpty()) lignes.append(QString());
    return IniFile::reecrire(fichier, lignes);
}

namespace ConfigUtilisateur {

int LireEntier(const QString& section, const QString& cle, int defaut, int min, int max) {
    const QString v = LireINI(Fichier_INI, section, cle).trimmed();
    if (v.isEmpty()) return defaut;
    // The leading number as the Windows version read it (Val), its fraction dropped.
    const double n = std::trunc(Val(v));
    return n >= min && n <= max ? static_cast<int>(n) : defaut;
}

bool LireInterrupteur(const QString& section, const QString& cle, bool defaut) {
    const QString v = LireINI(Fichier_INI, section, cle);
    if (v.isEmpty()) return defaut;
    return v == QLatin1String("1");
}

}  // namespace ConfigUtilisateur
