// The spreadsheet import with the windows: the dialog's mapping list, the import into the
// table and the substance window's grid.
#include "substances/Importer_XLS.h"

#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/tableur.h"
#include "substances/Avancement.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString kTitreImportation = QStringLiteral("Kordavin - Importation d'un fichier Excel");
}

QString Message_Classeur_Illisible(const QString& chemin, const QString& raison) {
    return QStringLiteral("Le fichier ") + QFileInfo(chemin).fileName() +
           QStringLiteral(" ne peut pas être lu comme un classeur Excel : ") + raison + QStringLiteral(".");
}

bool Charger_Entetes_XLS(const QString& chemin, QComboBox* cboGrid, Grille* flgGrid) {
    Sablier sablier;
    const LectureTableur l = Lire_Tableur(chemin);
    cboGrid->clear();
    cboGrid->addItem(kAucuneColonne);
    if (!l.lu) {
        sablier.terminer();
        MsgBox(Message_Classeur_Illisible(chemin, l.raison), vbExclamation, kTitreImportation);
        return false;
    }
    const FeuilleTableur::Bloc b = l.feuille.Bloc_Autour(1, 1);
    const int n = std::min(b.colonne2, kColonnesTableurMax);
    for (int k = 1; k <= n; ++k) {
        const QString entree = QStringLiteral("Colonne ") + Lettre_Colonne(k) + QStringLiteral(" : ") +
                               Nettoyer_Cellule(l.feuille.Texte(1, k));
        cboGrid->addItem(entree);
        if (k < flgGrid->Rows()) flgGrid->setTextMatrix(k, 1, entree);
    }
    cboGrid->setCurrentIndex(0);
    sablier.terminer();
    if (b.colonne2 > kColonnesTableurMax)
        MsgBox(QStringLiteral("La ligne des titres de la feuille compte %1 colonnes : seules les %2 premières (A à ZZ) "
                              "peuvent être importées.")
                   .arg(b.colonne2)
                   .arg(kColonnesTableurMax),
               vbInformation, kTitreImportation);
    return true;
}

bool Importer_XLS(GrilleTable* grille, const QString& chemin, const QStringList& correspondances) {
    Sablier sablier;
    const LectureTableur l = Lire_Tableur(chemin);
    if (!l.lu) {
        sablier.terminer();
        MsgBox(Message_Classeur_Illisible(chemin, l.raison), vbExclamation, kTitreImportation);
        return false;
    }
    // The data rows: row 2 to the bottom of the block around A2.
    const FeuilleTableur::Bloc b = l.feuille.Bloc_Autour(2, 1);
    // The block holds row 2 even when empty (it is where the search starts): then no data.
    bool ligne2Remplie = false;
    for (int c = b.colonne1; c <= b.colonne2 && !ligne2Remplie; ++c) ligne2Remplie = l.feuille.Remplie(2, c);
    const int n = ligne2Remplie || b.ligne2 > 2 ? b.ligne2 - 1 : 0;
    if (n <= 0) {
        sablier.terminer();
        MsgBox(QStringLiteral("La feuille ne contient aucune ligne de données sous la ligne des titres."), vbInformation,
               kTitreImportation);
        return false;
    }
    // Mapping: grid column -> spreadsheet column.
    std::array<int, 23> source{};
    std::array<bool, 23> mappees{};
    for (int r = 0; r < std::min<int>(correspondances.size(), kColonnesImportables); ++r) {
        const QString& e = correspondances[r];
        if (e.trimmed().isEmpty() || e.trimmed().compare(kAucuneColonne, Qt::CaseInsensitive) == 0) continue;
        const int c = Numero_Colonne(Lettres_Correspondance(e));
        if (c < 1) continue;
        source[r] = c;
        mappees[r] = true;
    }

    QProgressBar* barre = barrePrincipale();
    if (barre) {
        barre->setMinimum(0);
        barre->setMaximum(n + 1);
        barre->setValue(0);
    }
    Avancement avancement(barre);
    std::vector<LigneImportee> lignes;
    lignes.reserve(n);
    int sansNom = 0;
    for (int i = 0; i < n; ++i) {
        LigneImportee li;
        for (int c = 0; c < 23; ++c)
            if (mappees[c]) li[c] = Nettoyer_Cellule(l.feuille.Texte(i + 2, source[c]));
        if (Nom_Section_Importee(li[0]).isEmpty()) {
            ++sansNom;
        } else {
            lignes.push_back(std::move(li));
        }
        avancement.poser(i + 1);
    }

    const QString table = Fichier_Table_Substances();
    ResultatEcriture ecriture;
    if (!lignes.empty())
        ecriture = Ecrire_Lignes_Importees(table, lignes, mappees, [&](const QString& question) {
            sablier.terminer();
            const bool oui = MsgBox(question, vbYesNo | vbExclamation, kTitreImportation) == vbYes;
            // The import goes on: the hourglass again until it ends.
            sablier.reprendre();
            return oui;
        });
    if (barre) barre->setValue(barre->maximum());

    // The grid shows the file as it now is: names as stored, one row per section.
    if (frmCAS::estCharge() && grille == frmCAS::instance()->fgdCAS) {
        frmCAS* f = frmCAS::instance();
        // A load that failed has told why; the grid keeps the rows it showed.
        if (Charger_Table_Substances(QStringLiteral("Charger_Table_Substances"), ecriture.ecrit)) {
            f->Trier_Grille(true);
            int debut = f->cboSens->currentIndex() <= 0 ? 1 : grille->Rows() - 1;
            Rechercher_Substance(debut);
        }
    }
    if (barre) barre->setValue(0);
    sablier.terminer();

    if (!lignes.empty() && !ecriture.ecrit) {
        MsgBox(QStringLiteral("Les substances du fichier ") + QFileInfo(chemin).fileName() +
                   QStringLiteral(" n'ont pas été enregistrées : ") + ecriture.erreur + QStringLiteral(".") + QStringLiteral("\r\n") +
                   QStringLiteral("La table des substances ") + kNomTableSubstances + QStringLiteral(" est inchangée."),
               vbExclamation, kTitreImportation);
        return false;
    }
    if (const QString m = Message_Lignes_Jointes_Import(ecriture.jointes); !m.isEmpty())
        MsgBox(m, vbExclamation, kTitreImportation);
    if (const QString m = Message_Noms_En_Double_Import(ecriture.doubles); !m.isEmpty())
        MsgBox(m, vbExclamation, kTitreImportation);
    if (const QString m = Message_Entetes_Mal_Formes_Import(ecriture.aCote); !m.isEmpty())
        MsgBox(m, vbExclamation, kTitreImportation);
    if (sansNom > 0)
        MsgBox(QString::number(sansNom) +
                   (sansNom == 1 ? QStringLiteral(" ligne de la feuille n'a pas de nom de substance : elle n'a pas été importée.")
                                 : QStringLiteral(" lignes de la feuille n'ont pas de nom de substance : elles n'ont pas été importées.")),
               vbInformation, kTitreImportation);
    return !lignes.empty();
}
