// The print layout models on any bytes: the same bytes read as a ".mtq" model of the label
// sheet and as a ".mts" model of the label-picture sheet, as the print dialogs read them when
// a model is opened; then the values read saved again as the dialogs save them and read back.
// Whatever the bytes, every key has a value (its default when missing or damaged), every
// number lies in its range, a choice is "0" or "1", and a model saved reads back as saved,
// undamaged.
#include "Fuzz.h"

#include "printing/Modeles.h"

namespace {

void verifier(const QString& chemin, std::span<const CleModele> table, const QStringList& defautsTexte) {
    const LectureModele l = Lire_Modele(chemin, table, defautsTexte);
    FUZZ_VERIFIER(l.valeurs.size() == qsizetype(table.size()), chemin);
    for (size_t k = 0; k < table.size(); ++k) {
        const CleModele& c = table[k];
        const QString& v = l.valeurs[qsizetype(k)];
        if (c.genre == CleModele::Choix) {
            FUZZ_VERIFIER(v == QStringLiteral("0") || v == QStringLiteral("1"), QString::fromUtf8(c.cle) + u'=' + v);
        } else if (c.genre == CleModele::Nombre) {
            bool ok = false;
            const int n = v.toInt(&ok);
            FUZZ_VERIFIER(ok && n >= c.min && n <= c.max, QString::fromUtf8(c.cle) + u'=' + v);
        }
    }
    if (!Ecrire_Modele(chemin, table, l.valeurs)) return;
    const LectureModele relue = Lire_Modele(chemin, table, defautsTexte);
    FUZZ_VERIFIER(!relue.endommage(), relue.abimees.join(u','));
    FUZZ_VERIFIER(relue.valeurs == l.valeurs, relue.valeurs.join(u'|') + QStringLiteral(" != ") + l.valeurs.join(u'|'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const EnvironnementFuzz& env = Environnement_Fuzz();
    const QByteArray octets = Octets(data, size);
    const QString mtq = env.racine + QStringLiteral("modeles/planche.mtq");
    const QString mts = env.racine + QStringLiteral("modeles/images.mts");
    if (!Ecrire_Fichier_Fuzz(mtq, octets) || !Ecrire_Fichier_Fuzz(mts, octets)) return 0;
    verifier(mtq, ModeleImpression::table(), {});
    verifier(mts, ModeleMultiEtiquettes::table(), {env.racine + QStringLiteral("etiquettes/")});
    return 0;
}
