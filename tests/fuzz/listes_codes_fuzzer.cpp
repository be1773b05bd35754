// The code lists of the data folder on any bytes: the same bytes stand for the waste codes
// "CED.clp", the customs codes "CTD.clp", the classified-installation rubrics "ICPE.clp" and
// the occupational-disease tables "TMP.clp", and each is read as the data-sheet editor lists
// it (chapters, the codes of every chapter, the TMP tables, the ICPE rubrics sorted into the
// editor's ten lists). Whatever the bytes, every list is made (a damaged file gives what it
// holds), each chapter is "nn : title", each ICPE rubric goes to a list 0 to 9.
#include "Fuzz.h"

#include "sds_editor/Listes_Codes_FDS.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Environnement_Fuzz();
    const QByteArray octets = Octets(data, size);
    for (const char* nom : {"CED.clp", "CTD.clp", "ICPE.clp", "TMP.clp"})
        if (!Ecrire_Fichier_Fuzz(Fichier_Code_FDS(QString::fromLatin1(nom)), octets)) return 0;

    const QStringList ced = Chapitres_Codes_FDS(Fichier_Code_FDS(QStringLiteral("CED.clp")), QStringLiteral("CED"));
    const QStringList ctd = Chapitres_Codes_FDS(Fichier_Code_FDS(QStringLiteral("CTD.clp")), QStringLiteral("Design1"));
    FUZZ_VERIFIER(ced.size() <= 99 && ctd.size() <= 99, QString());
    for (int n = 0; n < ced.size(); ++n) {
        const QString chapitre = QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        FUZZ_VERIFIER(ced[n].startsWith(chapitre + QStringLiteral(" : ")), ced[n]);
        for (const QString& e : Codes_CED(chapitre)) FUZZ_VERIFIER(e.startsWith(chapitre), e);
    }
    for (int n = 0; n < ctd.size(); ++n) {
        const QString chapitre = QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        FUZZ_VERIFIER(ctd[n].startsWith(chapitre + QStringLiteral(" : ")), ctd[n]);
        for (const QString& e : Codes_CTD(chapitre)) FUZZ_VERIFIER(e.startsWith(chapitre), e);
        (void)Designation_CTD(chapitre);
    }
    (void)Tables_TMP();
    for (const RubriqueICPE& r : Rubriques_ICPE()) FUZZ_VERIFIER(r.liste >= 0 && r.liste <= 9, r.entree);
    return 0;
}
