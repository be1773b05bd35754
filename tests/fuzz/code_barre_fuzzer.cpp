// The barcode encoders, text in and bars out: whatever is typed in the barcode tab, the
// symbol drawn reads back with zxing-cpp (an independent decoder) as the text typed (with its
// check digit for EAN), or the text is refused and no bars are drawn.
//
// Input: byte 0 chooses the symbology (modulo 6) and whether the text is shown under the
// bars, byte 1 the PDF417 level and columns; the rest is the text, one Windows-1252
// character per byte, as the text boxes of the tab hold it.
#include "Fuzz.h"

#include "label_render/Code_Barre.h"
#include "label_render/DecodageZXing.h"
#include "platform/cp1252.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Environnement_Fuzz();
    if (size < 2) return 0;
    const int type = data[0] % 6;
    const bool texteSous = (data[0] / 6) % 2 == 1;
    // A PDF417 symbol takes at most 928 codewords; linear texts stay within what a label holds.
    const size_t maxi = type == kPDF417 ? 1200 : 60;
    if (size - 2 > maxi) return 0;
    const QString texte = decodeCp1252(Octets(data + 2, size - 2));

    DonneesCodeBarre d = donneesPour(type, texte);
    if (type == kPDF417) {
        d.niveau = data[1] % 10 - 1;       // -1 automatic, 0 to 8
        d.colonnes = (data[1] / 10) % 32;  // 0 automatic, 1 to 31 (31 is taken as 30)
    }
    d.afficherTexte.fill(texteSous);
    const ResultatCodeBarre r = Dessiner_Code_Barre(d);
    if (r.chaine.isEmpty()) {
        FUZZ_VERIFIER(!r.image.barres, QStringLiteral("refused text drew bars: ") + texte);
        return 0;
    }
    FUZZ_VERIFIER(r.image.barres && !r.image.vide(), QStringLiteral("accepted text drew no bars: ") + texte);
    // zxing-cpp reads Interleaved 2 of 5 from 6 digits on: shorter symbols are drawn but not
    // checked here (the decoding tests check their modules).
    if (type == kCode2de5 && texte.size() < 6) return 0;

    const Lecture l = Decoder(r.image.image, formatDe(type));
    FUZZ_VERIFIER(l.lu, QStringLiteral("type %1 not read back: ").arg(type) + texte);
    if (type == kPDF417) {
        FUZZ_VERIFIER(l.octets == encodeCp1252(texte), QStringLiteral("PDF417 read ") + l.texte + QStringLiteral(" for ") + texte);
    } else {
        const QString attendu = (type == kEAN13 || type == kEAN8) ? r.eanComplet : texte;
        FUZZ_VERIFIER(l.texte == attendu, QStringLiteral("type %1 read ").arg(type) + l.texte + QStringLiteral(" for ") + attendu);
    }
    return 0;
}
