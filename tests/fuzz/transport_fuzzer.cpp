// The transport tables (road "ADR.clp", sea "IMDG.clp", air "IATA.clp") on any bytes, read as
// their windows read them (every entry into a row, then the rows sorted on each column as the
// sort list orders them) and as the data-sheet editor reads the entries of one UN number; then
// one entry saved into the file and read back. Whatever the bytes: the reading ends with one
// row per section, every sort gives each row once, the entries of a UN number are the rows of
// that number, and the entry saved reads back with the values written.
#include "Fuzz.h"

#include "platform/RuntimeVB.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"

#include <QFile>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const EnvironnementFuzz& env = Environnement_Fuzz();
    const QByteArray octets = Octets(data, size);
    // The mode the bytes are read as: each file of the corpus is a table of every mode.
    static int tour = 0;
    const auto mode = ModeTransport(tour++ % 3);
    const QString chemin = env.donnees + Description_Table(mode).fichier;
    if (!Ecrire_Fichier_Fuzz(chemin, octets)) return 0;

    const LectureTransport l = Lire_Table_Transport(mode, chemin, [](int fait, int total) {
        FUZZ_VERIFIER(fait >= 0 && fait <= total, QStringLiteral("%1 / %2").arg(fait).arg(total));
    });
    FUZZ_VERIFIER(l.numeroErreur == 0, l.texteErreur);
    FUZZ_VERIFIER(l.nombre() == l.sections.size(), QString());
    FUZZ_VERIFIER(l.cellules.size() == l.nombre() * size_t(kColonnesTransport), QString());

    // The sort list of the window: each order is a permutation of the rows.
    const int n = int(l.nombre());
    for (int k = 0; k < kChampsTransport; k += (n > 200 ? 5 : 1)) {
        std::vector<LigneTransport> lignes;
        for (size_t i = 0; i < l.nombre(); ++i) lignes.emplace_back(l.ligne(i).begin(), l.ligne(i).end());
        for (LigneTransport& r : lignes) r[kColonnesTransport - 1] = Cle_Tri_Transport(mode, k, r);
        const std::vector<int> ordre =
            Ordre_Tri_Transport(mode, k, n, [&](int i) -> const LigneTransport& { return lignes[size_t(i)]; });
        FUZZ_VERIFIER(int(ordre.size()) == n, QString::number(k));
        std::vector<bool> vu(size_t(n), false);
        for (int i : ordre) {
            FUZZ_VERIFIER(i >= 0 && i < n && !vu[size_t(i)], QString::number(k));
            vu[size_t(i)] = true;
        }
    }

    // The data-sheet editor: the entries of the first row's UN number.
    if (n > 0 && !l.ligne(0)[0].isEmpty()) {
        const QString un = l.ligne(0)[0];
        const std::vector<EntreeTransport> entrees = Entrees_Transport_ONU(mode, un, chemin);
        size_t attendues = 0;
        for (const QString& s : l.sections)
            if (s.startsWith(Trim(un) + u'-', Qt::CaseInsensitive)) ++attendues;
        FUZZ_VERIFIER(entrees.size() == attendues, un);
    }

    // One entry saved as the window saves it, then read back.
    std::vector<QString> champs(kChampsTransport);
    champs[0] = QStringLiteral("9999");
    champs[1] = QStringLiteral("ENTRÉE\r\nDE [CONTRÔLE]");
    champs[4] = QStringLiteral("III");
    for (int c = 5; c < kChampsTransport; ++c) champs[size_t(c)] = QStringLiteral("v%1 € œ").arg(c);
    const QString nom = Nom_Section_Transport(mode, champs);
    bool existait = false;
    for (const QString& s : l.sections) existait = existait || s.compare(nom, Qt::CaseInsensitive) == 0;
    const std::vector<QString> valeurs(champs.begin() + 1, champs.end());
    if (!Ecrire_Entree_Transport(mode, chemin, QString(), nom, valeurs)) return 0;
    const std::vector<EntreeTransport> relues = Entrees_Transport_ONU(mode, QStringLiteral("9999"), chemin);
    bool trouvee = false;
    for (const EntreeTransport& e : relues) {
        if (e.section.compare(nom, Qt::CaseInsensitive) != 0) continue;
        trouvee = true;
        for (int k = 0; k < kClesTransport; ++k)
            FUZZ_VERIFIER(e.valeurs[size_t(k)] == Valeur_Transport(valeurs[size_t(k)]).trimmed(),
                          QStringLiteral("key %1: %2").arg(k).arg(e.valeurs[size_t(k)]));
        break;
    }
    FUZZ_VERIFIER(trouvee || existait, nom);
    return 0;
}
