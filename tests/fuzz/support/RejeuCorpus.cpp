// The corpus replay: the fuzz target without libFuzzer. Each argument is a file or a folder
// whose files (not its subfolders) are given to the target one by one, in name order, as
// libFuzzer would give them. A crash, a sanitizer report or a failed property stops the
// process, which fails the CTest test and names the input on stderr. The target's set-up runs
// first, as libFuzzer runs it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool rejouer(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(chemin));
        return false;
    }
    const QByteArray octets = f.readAll();
    std::fprintf(stderr, "input %s (%lld bytes)\n", qPrintable(chemin), static_cast<long long>(octets.size()));
    // A copy of exactly the input's size, so that AddressSanitizer sees a read past its end.
    std::vector<uint8_t> tampon(octets.begin(), octets.end());
    LLVMFuzzerTestOneInput(tampon.data(), tampon.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    int entrees = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(arg);
        if (info.isDir()) {
            const QDir dossier(arg);
            for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
                if (!rejouer(dossier.filePath(nom))) return 1;
                ++entrees;
            }
        } else {
            if (!rejouer(arg)) return 1;
            ++entrees;
        }
    }
    if (entrees == 0) {
        std::fprintf(stderr, "no input: an empty corpus proves nothing\n");
        return 1;
    }
    std::fprintf(stderr, "%d inputs replayed\n", entrees);
    return 0;
}
