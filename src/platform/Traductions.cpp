#include "platform/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts that Qt shows and that the catalogue of Qt 6.4 does not hold in French: the kind of an
// entry in the file dialog's "Type" column (context QAbstractFileIconProvider, absent from
// qtbase_fr.qm). The file kinds come from the MIME database, in the desktop's language.
struct Texte {
    const char* contexte;
    const char* source;
    const char* francais;
};
constexpr Texte kComplements[] = {
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "File Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "File", "Fichier"},
    {"QAbstractFileIconProvider", "%1 File", "Fichier %1"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
};

class ComplementsFrancais : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char*, int) const override {
        if (!contexte || !source) return QString();
        for (const Texte& t : kComplements)
            if (qstrcmp(contexte, t.contexte) == 0 && qstrcmp(source, t.source) == 0) return QString::fromUtf8(t.francais);
        return QString();
    }
};

}  // namespace

bool Charger_Traductions_Qt() {
    static int charge = -1;
    if (charge >= 0) return charge == 1;
    auto* traducteur = new QTranslator(QCoreApplication::instance());
    charge = traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                     QCoreApplication::installTranslator(traducteur)
                 ? 1
                 : 0;
    if (charge == 0) delete traducteur;
    // The few texts Qt's catalogue lacks, looked up before it.
    QCoreApplication::installTranslator(new ComplementsFrancais(QCoreApplication::instance()));
    return charge == 1;
}
