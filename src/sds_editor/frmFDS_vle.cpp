// Section 8 of the editor: the exposure limits of the product and of each component, stored
// as rows "Pays" & k in the entry's section of the label document.
#include "sds_editor/frmFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/modComposants.h"

#include <QPushButton>
#include <QTabWidget>

namespace {
const QChar kSep(160);
const QStringList kTitres[2] = {
    {QStringLiteral("Pays"), QStringLiteral("VL - 8 h"), QStringLiteral("VL - 8 h"), QStringLiteral("VL - 15 min"), QStringLiteral("VL - 15 min"), QStringLiteral("Base légale")},
    {QStringLiteral("Pays"), QStringLiteral("ppm"), QStringLiteral("mg/m3"), QStringLiteral("ppm"), QStringLiteral("mg/m3"), QStringLiteral("Base légale")}};
const double kLargeurs[6] = {0.15, 0.08, 0.08, 0.08, 0.08, 0.52};
}  // namespace

QString Coder_Ligne_VLE(const QStringList& cellules) {
    QStringList c;
    for (int i = 0; i < 6; ++i) {
        QString t = i < cellules.size() ? cellules[i] : QString();
        // A no-break space is the cell separator; line breaks would cut the stored line.
        for (QChar x : {QChar(160), QChar(u'\r'), QChar(u'\n')}) t.replace(x, u' ');
        c << t;
    }
    return c.join(kSep);
}

QStringList Decoder_Ligne_VLE(const QString& valeur) {
    QStringList c = valeur.split(kSep);
    while (c.size() < 6) c << QString();
    return c.mid(0, 6);
}

void frmFDS::Init_Grille_VLE() {
    Grille* e = fgdEnteteVLE;
    e->setRows(3);
    e->setCols(6);
    e->setFixedRows(2);
    e->setFixedCols(0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) {
            e->setTextMatrix(r, c, kTitres[r][c]);
            e->setRow(r);
            e->setCol(c);
            e->setCellAlignment(4);
        }
    e->setRowHeight(1, 540);
    fgdVLE->setRows(1);
    fgdVLE->setCols(6);
    fgdVLE->setFixedRows(0);
    fgdVLE->setFixedCols(0);
    const double largeur = 1440.0 * std::max(1, fgdVLE->viewport()->width()) / 96.0;
    for (int c = 0; c < 6; ++c) {
        e->setColWidth(c, largeur * kLargeurs[c]);
        fgdVLE->setColWidth(c, largeur * kLargeurs[c]);
    }
}

QString frmFDS::Section_VLE(int p, bool pourEcrire) const {
    if (p == 0) return QStringLiteral("Substance");
    if (!pourEcrire) return Section_Composant(p - 1);
    const QString doc = Chemin_Document_Etiquette();
    const QString texte = lstComposantsVLE->List(p);
    // The component of the entry's position when its name is the entry's; else the first of
    // that name; never a section past the last component.
    if (LireINI(doc, Section_Composant(p - 1), QStringLiteral("Denomination")) == texte) return Section_Composant(p - 1);
    for (int n = 0;; ++n) {
        const QString nom = LireINI(doc, Section_Composant(n), QStringLiteral("Denomination"));
        if (nom.isEmpty()) return QString();
        if (nom == texte) return Section_Composant(n);
    }
}

void frmFDS::Charger_VLE(int& index) {
    if (lstComposantsVLE->ListCount() == 0) return;
    const int p = std::max(0, lstComposantsVLE->ListIndex());
    const QString doc = Chemin_Document_Etiquette();
    const QString section = Section_VLE(p, false);
    const QString nom = LireINI(doc, section, p == 0 ? QStringLiteral("Substance") : QStringLiteral("Denomination"));
    const QString table = Chemin_Donnees + QStringLiteral("DataSubs.sbs");
    fgdVLE->setRows(1);
    for (int c = 0; c < 6; ++c) fgdVLE->setTextMatrix(0, c, QString());
    fgdVLE->setRowHeight(0, 240);
    for (int k = 0;; ++k) {
        const QString v = LireINI(doc, section, QStringLiteral("Pays") + QString::number(k));
        if (v.isEmpty()) break;
        QStringList c = Decoder_Ligne_VLE(v);
        if (c[0].compare(QStringLiteral("france"), Qt::CaseInsensitive) == 0 && !nom.isEmpty()) {
            if (c[1].isEmpty()) c[1] = LireINI(table, nom, QStringLiteral("VME"));
            if (c[3].isEmpty()) c[3] = LireINI(table, nom, QStringLiteral("VLE"));
        }
        fgdVLE->setRows(k + 1);
        for (int i = 0; i < 6; ++i) {
            fgdVLE->setTextMatrix(k, i, c[i]);
            fgdVLE->setRow(k);
            fgdVLE->setCol(i);
            fgdVLE->setCellAlignment(i == 0 ? 1 : 4);
        }
    }
    index = p;
}

bool frmFDS::Enregistrer_VLE() {
    const int p = lstComposantsVLE->ListIndex();
    if (p < 0) return false;
    const QString doc = Chemin_Document_Etiquette();
    const QString section = Section_VLE(p, true);
    if (section.isEmpty()) {
        MsgBox(QStringLiteral("Le composant sélectionné n'a pas été trouvé dans l'étiquette : les valeurs limites ne sont pas enregistrées."),
               vbExclamation, QStringLiteral("Kordavin - Saisie de données"));
        return false;
    }
    IniFile::Lot lot(doc);
    bool ok = true;
    for (int k = 0; k < fgdVLE->Rows(); ++k) {
        QStringList c;
        for (int i = 0; i < 6; ++i) c << fgdVLE->TextMatrix(k, i);
        ok = EcrireINI(doc, section, QStringLiteral("Pays") + QString::number(k), Coder_Ligne_VLE(c)) && ok;
    }
    for (int k = fgdVLE->Rows(); !LireINI(doc, section, QStringLiteral("Pays") + QString::number(k)).isEmpty(); ++k)
        ok = SupprimerCleINI(doc, section, QStringLiteral("Pays") + QString::number(k)) && ok;
    return lot.valider() && ok;
}

bool frmFDS::Entree_VLE_Modifiable() {
    const int p = lstComposantsVLE->ListIndex();
    if (p > 0 && lstComposantsVLE->List(p).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Le composant sélectionné n'a pas de dénomination : saisissez-la dans le tableau des composants avant ses valeurs limites."),
               vbExclamation, QStringLiteral("Kordavin - Saisie de données"));
        return false;
    }
    return p >= 0;
}

void frmFDS::cmdAddVLE_Click() {
    if (!Entree_VLE_Modifiable()) return;
    fgdVLE->setRows(fgdVLE->Rows() + 1);
}

void frmFDS::cmdRemoveVLE_Click() {
    if (!Entree_VLE_Modifiable()) return;
    const int r = fgdVLE->Row();
    if (MsgBox(QStringLiteral("Voulez-vous supprimer les données sur le pays : ") + fgdVLE->TextMatrix(std::max(0, r), 0) + QStringLiteral(" ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin - Suppression données")) != vbYes)
        return;
    if (fgdVLE->Rows() > 1 && r >= 0 && r < fgdVLE->Rows()) fgdVLE->removeRow(r);
    else for (int c = 0; c < 6; ++c) fgdVLE->setTextMatrix(0, c, QString());
    (void)Enregistrer_VLE();
}

void frmFDS::Connecter_VLE() {
    connect(lstComposantsVLE, &ListeCoches::Click, this,
            [this] { Appel_Protege(QStringLiteral("lstComposantsVLE_Click"), [this] { Charger_VLE(Index_VLE_Courant); }); });
    connect(cmdAddVLE, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdAddVLE_Click"), [this] { cmdAddVLE_Click(); }); });
    connect(cmdRemoveVLE, &QPushButton::clicked, this,
            [this] { Appel_Protege(QStringLiteral("cmdRemoveVLE_Click"), [this] { cmdRemoveVLE_Click(); }); });
}
