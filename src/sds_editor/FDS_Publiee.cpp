/*
 * Tells whether a published PDF still matches the data sheet open in the editor, by comparing
 * SHA-1 fingerprints. Noter_Publication_FDS stores the version, a fingerprint of the sheet's
 * content and one of the file's bytes in a record file, under a key made from the PDF's path.
 * Piece_FDS later computes both fingerprints again and compares them with that note. The note must
 * be taken once the PDF is complete, since a later change of its bytes makes the note stop
 * describing it.
 */
#include "sds_editor/FDS_Publiee.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Origine_Fichier.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "sds_document/ControlesFDS.h"
#include "sds_document/Lecture_Editeur_FDS.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QCryptographicHash>
#include <QFile>

namespace {
const QString kVersions = QStringLiteral("Versions");
const QString kFiches = QStringLiteral("Fiches");
const QString kOctets = QStringLiteral("Octets");
}  // namespace

namespace {

// The byte count before each text keeps neighbouring texts apart: "ab" then "c" feeds 2:ab1:c,
// while "a" then "bc" feeds 1:a2:bc.
void ajouter(QCryptographicHash& h, const QString& texte) {
    const QByteArray u = texte.toUtf8();
    h.addData(QByteArray::number(u.size()) + ':');
    h.addData(u);
}

}  // namespace

QString Empreinte_Fiche_FDS(const frmFDS& f) {
    ControlesFDS c = Lire_Controles_FDS(f);
    // What changes on screen without changing the document.
    c.setCoche(QStringLiteral("chkShell"), false);
    c.setValeur(QStringLiteral("picLogo.Width"), 0);
    c.setValeur(QStringLiteral("picLogo.Height"), 0);
    for (const QString& l : {QStringLiteral("lstComposantsVLE"), QStringLiteral("lstCEDsel"), QStringLiteral("lstCTDSel")})
        c.setElements(l, c.Elements(l));
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(c.Serialises());
    // The exposure limits, as section 8 reads them: the product's rows, then each component's.
    const QString doc = Chemin_Document_Etiquette();
    // n = 0 is the product and n = 1 reads Composant0; the first component without a name ends the
    // scan, whereas a nameless product does not.
    for (int n = 0;; ++n) {
        const QString section = n == 0 ? QStringLiteral("Substance") : QStringLiteral("Composant%1").arg(n - 1);
        const QString nom = LireINI(doc, section, n == 0 ? QStringLiteral("Substance") : QStringLiteral("Denomination"));
        if (n > 0 && nom.isEmpty()) break;
        ajouter(h, nom);
        for (int k = 0;; ++k) {
            const QString v = LireINI(doc, section, QStringLiteral("Pays%1").arg(k));
            if (v.isEmpty()) break;
            ajouter(h, v);
        }
        // Closes the section, so that a limit row cannot pass for the next component's name:
        // 1:A1:B| differs from 1:A|1:B|.
        h.addData("|");
    }
    for (const QString& p : Pictogrammes) ajouter(h, p);
    return QString::fromLatin1(h.result().toHex());
}

QString Empreinte_Fichier(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!h.addData(&fichier)) return QString();
    return QString::fromLatin1(h.result().toHex());
}

bool Noter_Publication_FDS(const frmFDS& f, const QString& pdf) {
    const QString octets = Empreinte_Fichier(pdf);
    const QString record = Fichier_Origines(pdf), cle = Cle_Origine(pdf);
    IniFile::Lot lot(record);
    bool ok = IniFile::ecrire(record, kVersions, cle, f.txtSec16[2]->Text() + u'-' + f.txtSec16[3]->Text());
    ok = IniFile::ecrire(record, kFiches, cle, Empreinte_Fiche_FDS(f)) && ok;
    ok = IniFile::ecrire(record, kOctets, cle, octets) && ok;
    // valider() stands first so that it runs even after a failed write; an unreadable PDF also
    // gives false.
    return lot.valider() && ok && !octets.isEmpty();
}

PieceFDS Piece_FDS(const frmFDS& f, const QString& pdf, const QString& etiquette) {
    PieceFDS p;
    const QString octets = Empreinte_Fichier(pdf);
    const QString record = Fichier_Origines(pdf), cle = Cle_Origine(pdf);
    // The note describes the file when it names its very bytes.
    const bool decrit = !octets.isEmpty() && LireINI(record, kOctets, cle) == octets;
    if (decrit) p.version = LireINI(record, kVersions, cle);
    // Tested before the fingerprints, so another label's file is not reported as up to date even
    // when its note matches.
    if (Fichier_D_Une_Autre_Etiquette(pdf, etiquette)) {
        p.genre = PieceFDS::AutreEtiquette;
        p.autre = Etiquette_Du_Fichier(pdf);
    } else if (decrit) {
        p.genre = LireINI(record, kFiches, cle) == Empreinte_Fiche_FDS(f) ? PieceFDS::AJour : PieceFDS::Ancienne;
    }
    return p;
}
