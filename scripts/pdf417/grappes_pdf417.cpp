// One-off recipe of the cluster letter tables in src/label_render/TablesPDF417.cpp; not part of
// the build. A PDF417 codeword pattern (ISO/IEC 15438, 5.3) is 17 modules of 4 bars and
// 4 spaces, each 1 to 6 modules wide; its cluster is (b1 - b2 + b3 - b4 + 9) mod 9. The program
// lists every such pattern of the clusters 0, 3 and 6 and asks the installed zxing-cpp decoder
// (the test oracle of the project, exported lookup of libZXing 1.4) which codeword the pattern
// stands for; it prints, per cluster, the 929 patterns in codeword order as three letters each
// (modules 2-6, 7-11, 12-16 as 5-bit numbers; 0-5 "A"-"F", 6-31 "a"-"z").
//   g++ -std=c++20 grappes_pdf417.cpp -lZXing -o grappes && ./grappes > grappes.txt
#include <array>
#include <cstdio>

namespace ZXing::Pdf417 {
struct CodewordDecoder {
    static int GetCodeword(int symbol);
};
}  // namespace ZXing::Pdf417

static std::array<std::array<int, 929>, 9> motifs;
static std::array<int, 8> largeurs;

static void parcourir(int k, int somme)
{
    if (k == 8) {
        if (somme != 17)
            return;
        int motif = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < largeurs[i]; ++j)
                motif = (motif << 1) | (i % 2 == 0 ? 1 : 0);
        const int grappe = ((largeurs[0] - largeurs[2] + largeurs[4] - largeurs[6]) % 9 + 9) % 9;
        const int mot = ZXing::Pdf417::CodewordDecoder::GetCodeword(motif);
        if (mot >= 0)
            motifs[grappe][mot] = motif;
        return;
    }
    for (int v = 1; v <= 6 && somme + v <= 17; ++v) {
        largeurs[k] = v;
        parcourir(k + 1, somme + v);
    }
}

static char lettre(int v) { return v < 6 ? char('A' + v) : char('a' + v - 6); }

int main()
{
    parcourir(0, 0);
    for (int grappe = 0; grappe < 9; grappe += 3) {
        std::printf("cluster %d\n", grappe);
        for (int mot = 0; mot < 929; ++mot) {
            const int m = motifs[grappe][mot];
            std::printf("%c%c%c", lettre((m >> 11) & 31), lettre((m >> 6) & 31), lettre((m >> 1) & 31));
            if (mot % 20 == 19 || mot == 928)
                std::printf("\n");
        }
    }
}
