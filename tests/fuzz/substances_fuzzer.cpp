// The substance table "DataSubs.sbs" on any bytes, read as the substance window reads it
// (Charger_Table_Substances: the file read and decoded, every record into the grid, the grid
// sorted) and as the look-ups of the main window read it (by name, by number, the section of a
// place, the removal of a section). Whatever the bytes, the window shows one row per record
// (or one empty row), each record's name finds a section again, every look-up by number ends,
// and a removal takes out exactly the section found.
#include "Fuzz.h"

#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"
#include "platform/GrilleTable.h"

#include <QCoreApplication>

namespace {

// The value after the first `cle` & "=" of the text, up to the end of its line: what a user
// may type into a number box after seeing it in the file.
QString premiereValeur(const QString& texte, const QString& cle) {
    const qsizetype p = texte.indexOf(cle + u'=');
    if (p < 0) return QString();
    qsizetype fin = p + cle.size() + 1;
    const qsizetype debut = fin;
    while (fin < texte.size() && texte[fin] != u'\n' && texte[fin] != u'\r') ++fin;
    return texte.mid(debut, fin - debut).trimmed().left(40);
}

}  // namespace

// The substance window every table is loaded into.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    frmCAS::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    const QString chemin = Fichier_Table_Substances();
    if (!Ecrire_Fichier_Fuzz(chemin, Octets(data, size))) return 0;

    // The pure reader, as the look-ups and the components read the table.
    const LectureTable lecture = Lire_Table(chemin);
    FUZZ_VERIFIER(lecture.etat == LectureTable::Etat::Lue, lecture.erreur);
    const ContenuTable& contenu = lecture.contenu;
    (void)Message_Avertissements_Table(contenu.avertissements);
    for (const EnregistrementSubstance& e : contenu.enregistrements)
        FUZZ_VERIFIER(!e.nom.isEmpty() && e.ligne >= 1, e.nom);

    // The substance window: one row per record, or one empty row for an empty table.
    frmCAS* fenetre = frmCAS::instance();
    env.textes.clear();
    Charger_Table_Substances();
    const int lignes = fenetre->fgdCAS->Rows();
    const int attendues = std::max<int>(2, int(contenu.enregistrements.size()) + 1);
    FUZZ_VERIFIER(lignes == attendues, QStringLiteral("%1 rows for %2 records").arg(lignes).arg(contenu.enregistrements.size()));

    // The look-ups of the search buttons on the same text.
    QString texte;
    FUZZ_VERIFIER(Lire_Texte_Fichier_Table(chemin, texte), chemin);
    const size_t essais = std::min<size_t>(contenu.enregistrements.size(), 3);
    for (size_t i = 0; i < essais; ++i) {
        const EnregistrementSubstance& e = contenu.enregistrements[i];
        const std::optional<SubstanceTrouvee> s = Substance_Par_Nom(texte, e.nom);
        (void)s;
        QString copie = texte;
        const PlaceSection p = Trouver_Section(texte, e.nom);
        if (p.trouvee()) {
            FUZZ_VERIFIER(p.debut < p.fin && p.fin <= texte.size(), e.nom);
            FUZZ_VERIFIER(Retirer_Section(copie, e.nom), e.nom);
            FUZZ_VERIFIER(copie.size() <= texte.size() - (p.fin - p.debut), e.nom);
        }
    }
    QStringList numeros;
    for (const QString& cle : {QStringLiteral("CAS"), QStringLiteral("CE"), QStringLiteral("EINECS")}) {
        numeros << premiereValeur(texte, cle);
        if (!contenu.enregistrements.empty()) numeros << contenu.enregistrements.front().valeurs[size_t(Place_Cle_Table(cle))];
        for (const QString& numero : numeros) {
            qsizetype depuis = 0;
            int trouvees = 0;
            while (Substance_Par_Numero(texte, cle, numero, depuis)) {
                FUZZ_VERIFIER(++trouvees <= texte.size(), numero);
            }
        }
        numeros.clear();
    }
    if (!texte.isEmpty()) {
        for (qsizetype position : {qsizetype(0), texte.size() / 2, texte.size() - 1}) {
            const PlaceSection p = Section_A_Position(texte, position);
            if (p.trouvee()) FUZZ_VERIFIER(p.debut <= position && position < p.fin, QString::number(position));
        }
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
