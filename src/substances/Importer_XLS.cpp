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
#include "substances/Regles_Transfert.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString kTitreImportation = QStringLiteral("Kordavin - Importation d'un fichier Excel");

// The grid columns of "Danger", "Prudence" and "Picto".
constexpr int kColonneDanger = 15, kColonnePrudence = 16, kColonnePicto = 17;

// The filled cells of the sheet that the import does not read: those below the last row read
// (`derniere`), and those of the rows read standing after the block's last column
// (`colonneBloc`) in a column no mapping reads.
void Cellules_Non_Lues(const FeuilleTableur& feuille, int derniere, int colonneBloc, const std::array<bool, 23>& mappees,
                       const std::array<int, 23>& source, RapportImport& r) {
    std::vector<int> lues;
    for (int c = 0; c < 23; ++c)
        if (mappees[size_t(c)]) lues.push_back(source[size_t(c)]);
    int ligneVue = 0;
    std::vector<int> aCote;
    feuille.Pour_Chaque_Cellule([&](int ligne, int colonne, const QString&) {
        if (ligne > derniere) {
            if (ligne == ligneVue) return;
            ligneVue = ligne;
            if (r.dessousLignes++ == 0) r.dessousPremiere = ligne;
            r.dessousDerniere = ligne;
        } else if (ligne >= 2 && colonne > colonneBloc && std::find(lues.begin(), lues.end(), colonne) == lues.end() &&
                   std::find(aCote.begin(), aCote.end(), colonne) == aCote.end()) {
            aCote.push_back(colonne);
        }
    });
    std::sort(aCote.begin(), aCote.end());
    r.aCoteColonnes = int(aCote.size());
    for (size_t i = 0; i < aCote.size() && i < size_t(kNommesRapportImport); ++i) r.aCote << Lettre_Colonne(aCote[i]);
    r.colonneVide = Lettre_Colonne(colonneBloc + 1);
}

}  // namespace

bool ExamenImport::lisible(int colonne, const QString& code) {
    QHash<QString, bool>& connus = colonne == kColonnePicto ? pictos_ : phrases_;
    auto it = connus.constFind(code);
    if (it == connus.constEnd()) it = connus.insert(code, colonne == kColonnePicto ? Pictogramme_Lisible(code) : Phrase_Lisible(code));
    return it.value();
}

void ExamenImport::examiner(const LigneImportee& cellules, int ligne, qsizetype retiresNom) {
    // A name that lost characters is named with the name the table holds.
    if (retiresNom > 0 && rapport_.nomsTronquesTotal++ < kNommesRapportImport)
        rapport_.nomsTronques.emplace_back(ligne, Nom_Section_Importee(cellules[0]));
    if (mappees_[1]) {
        // The value as the import stores it: trimmed, prompts removed, an untouched mask empty.
        QString v = cellules[1].trimmed();
        v.remove(u'_');
        if (!v.isEmpty() && v != QLatin1String("--") && !Forme_Numero_CAS(v)) {
            if (rapport_.casInvalidesTotal++ < kNommesRapportImport) rapport_.casInvalides.emplace_back(ligne, cellules[1].trimmed());
        }
    }
    for (const int colonne : {kColonneDanger, kColonnePrudence, kColonnePicto}) {
        // The value as the import stores it (trimmed): blanks, tabs or line ends alone are no value.
        const QString valeur = mappees_[size_t(colonne)] ? cellules[size_t(colonne)].trimmed() : QString();
        if (valeur.isEmpty()) continue;
        bool lue = true;
        for (const QString& code : Codes_Separes(valeur)) lue = lue && lisible(colonne, code);
        if (lue) continue;
        auto c = std::find_if(rapport_.nonLues.begin(), rapport_.nonLues.end(), [&](const auto& n) { return n.colonne == colonne; });
        if (c == rapport_.nonLues.end()) {
            RapportImport::ColonneNonLue n;
            n.colonne = colonne;
            n.titre = Titre_Colonne_Substances(colonne);
            n.lettres = lettres_[size_t(colonne)];
            n.premiere = ligne;
            n.exemple = valeur;
            // In the grid's column order.
            c = rapport_.nonLues.insert(std::find_if(rapport_.nonLues.begin(), rapport_.nonLues.end(),
                                                     [&](const auto& x) { return x.colonne > colonne; }),
                                        n);
        }
        ++c->lignes;
    }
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
        // Filled cells below an empty second row: said not read, and why.
        RapportImport dessous;
        Cellules_Non_Lues(l.feuille, 1, b.colonne2, {}, {}, dessous);
        QString m = QStringLiteral("La feuille ne contient aucune ligne de données sous la ligne des titres.");
        if (dessous.dessousLignes > 0)
            m += QStringLiteral("\r\n") + Texte_Rapport_Import(dessous).section(QStringLiteral("\r\n"), 1, 1);
        MsgBox(m, dessous.dessousLignes > 0 ? vbExclamation : vbInformation, kTitreImportation);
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
    RapportImport rapport;
    rapport.fichier = QFileInfo(chemin).fileName();
    rapport.lues = n;
    std::array<QString, 23> lettres;
    for (int c = 0; c < 23; ++c)
        if (mappees[c]) lettres[size_t(c)] = Lettre_Colonne(source[c]);
    ExamenImport examen(rapport, mappees, lettres);
    for (int i = 0; i < n; ++i) {
        LigneImportee li;
        qsizetype retiresNom = 0;
        for (int c = 0; c < 23; ++c)
            if (mappees[c]) li[c] = Nettoyer_Cellule(l.feuille.Texte(i + 2, source[c]), c == 0 ? &retiresNom : nullptr);
        // The cell is trimmed: the name the table would hold is empty when the cell is.
        if (li[0].isEmpty()) {
            ++rapport.sansNom;
        } else {
            examen.examiner(li, i + 2, retiresNom);
            lignes.push_back(std::move(li));
        }
        avancement.poser(i + 1);
    }
    Cellules_Non_Lues(l.feuille, n + 1, b.colonne2, mappees, source, rapport);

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
    // One report: what was read and written, what was not read and why, what the look-ups
    // will not read, and what the write did beside the records of a name.
    rapport.nouvelles = ecriture.nouvelles;
    rapport.modifiees = ecriture.modifiees;
    rapport.jointes = ecriture.jointes;
    for (const QString& m : {Message_Lignes_Reunies_Import(ecriture.reunies), Message_Noms_En_Double_Import(ecriture.doubles),
                             Message_Entetes_Mal_Formes_Import(ecriture.aCote)})
        if (!m.isEmpty()) rapport.ecriture << m;
    MsgBox(Texte_Rapport_Import(rapport), rapport.avertit() ? vbExclamation : vbInformation, kTitreImportation);
    return !lignes.empty();
}
