// kordavin-lecteur-xls <workbook.xls>: reads the first sheet of an .xls workbook with FreeXL and
// writes its cells on the standard output (platform/reponse_xls.h), for the program's
// spreadsheet import. A program of its own, so that FreeXL's faults on a damaged workbook end
// this program only. It links FreeXL and the C++ library, nothing of Qt: it starts at every
// .xls import, and the cells are turned into texts by the program.
#include "platform/reponse_xls.h"
#include "platform/tableur_limites.h"

#include <freexl.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

using namespace reponse_xls;

// The answer, written out in pieces of 64 KB as it grows.
class Sortie {
public:
    bool ok() const { return ok_; }
    void octet(std::uint8_t v) { ajouter(&v, 1); }
    void u32(std::uint32_t v) { ajouter(&v, sizeof v); }
    void u16(std::uint16_t v) { ajouter(&v, sizeof v); }
    void i32(std::int32_t v) { ajouter(&v, sizeof v); }
    void f64(double v) { ajouter(&v, sizeof v); }
    void texte(const char* s) {
        const std::size_t n = s ? std::strlen(s) : 0;
        u32(static_cast<std::uint32_t>(n));
        ajouter(s, n);
    }
    void cellule(Genre g, unsigned ligne, unsigned short colonne) {
        octet(g);
        u32(ligne);
        u16(colonne);
    }
    void vider() {
        std::size_t fait = 0;
        while (ok_ && fait < t_.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, t_.data() + fait, t_.size() - fait);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok_ = false;
            else fait += static_cast<std::size_t>(n);
        }
        t_.clear();
    }

private:
    void ajouter(const void* p, std::size_t n) {
        t_.append(static_cast<const char*>(p), n);
        if (t_.size() >= 64 * 1024) vider();
    }
    std::string t_;
    bool ok_ = true;
};

void echec(Sortie& s, Cause cause, std::uint32_t a = 0, std::uint32_t b = 0) {
    s.octet(kEchec);
    s.octet(cause);
    s.u32(a);
    s.u32(b);
}

// The first sheet of the workbook, or why it cannot be read.
void lire(const char* chemin, Sortie& s) {
    const void* h = nullptr;
    const int ret = freexl_open(chemin, &h);
    if (ret != FREEXL_OK) {
        if (h) freexl_close(h);
        echec(s, kOuvertureRefusee, static_cast<std::uint32_t>(ret));
        return;
    }
    struct Fermeture {
        const void* h;
        ~Fermeture() { freexl_close(h); }
    } fermeture{h};
    unsigned int info = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        echec(s, kMotDePasse);
        return;
    }
    unsigned int feuilles = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &feuilles) != FREEXL_OK || feuilles == 0) {
        echec(s, kAucuneFeuille);
        return;
    }
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK) {
        echec(s, kPremiereFeuilleIlisible);
        return;
    }
    const char* nom = nullptr;
    if (freexl_get_worksheet_name(h, 0, &nom) == FREEXL_OK && nom) {
        s.octet(kNom);
        s.texte(nom);
    }
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    if (freexl_worksheet_dimensions(h, &lignes, &colonnes) != FREEXL_OK) {
        echec(s, kDimensionsIllisibles);
        return;
    }
    if (lignes > static_cast<unsigned>(kTableurLignesMax) || colonnes > kTableurColonnesMax) {
        echec(s, kTropGrande, lignes, colonnes);
        return;
    }
    for (unsigned int l = 0; l < lignes; ++l) {
        for (unsigned int col = 0; col < colonnes; ++col) {
            const auto c = static_cast<unsigned short>(col);
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, l, c, &v) != FREEXL_OK) continue;
            switch (v.type) {
            case FREEXL_CELL_INT:
                s.cellule(kEntier, l, c);
                s.i32(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                s.cellule(kReel, l, c);
                s.f64(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                if (!v.value.text_value || !*v.value.text_value) break;
                const bool date = v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME;
                s.cellule(v.type == FREEXL_CELL_TIME ? kHeure : date ? kDate : kTexte, l, c);
                s.texte(v.value.text_value);
                break;
            }
            default: break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Sortie s;
    s.octet(kDebut[0]);
    s.octet(kDebut[1]);
    s.octet(kDebut[2]);
    s.octet(kDebut[3]);
    lire(argv[1], s);
    s.octet(kFin);
    s.vider();
    return s.ok() ? 0 : 1;
}
