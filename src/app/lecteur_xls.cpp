// kordavin-lecteur-xls <workbook.xls>: reads the first sheet of an .xls workbook with FreeXL and
// writes it on the standard output (Reponse_Lecteur_Xls), for the program's spreadsheet import.
// A program of its own, so that FreeXL's faults on a damaged workbook end this program only.
#include "platform/tableur.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QByteArray octets = Reponse_Lecteur_Xls(QFile::decodeName(argv[1]));
    qsizetype fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, octets.constData() + fait, size_t(octets.size() - fait));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 1;
        fait += n;
    }
    return 0;
}
