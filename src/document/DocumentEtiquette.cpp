#include "document/DocumentEtiquette.h"

#include "platform/ErreurVB.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

namespace {

QString& origine() {
    static QString o;
    return o;
}

// The program's temporary folder, made on first use (in memory-backed storage when the
// system has one) and removed when the program ends.
QString dossierTemporaire() {
    static std::unique_ptr<QTemporaryDir> dossier;
    if (!dossier || !dossier->isValid())
        dossier = std::make_unique<QTemporaryDir>(Dossier_Temporaire() + QStringLiteral("Kordavin-XXXXXX"));
    return dossier->path() + u'/';
}

// True when the bytes can be a label file: no NUL byte, and some line is a section header.
bool ressembleEtiquette(const QByteArray& octets) {
    if (octets.isEmpty()) return true;
    if (octets.contains('\0')) return false;
    qsizetype debut = 0;
    // A UTF-8 byte-order mark is allowed before the first line.
    if (octets.startsWith("\xEF\xBB\xBF")) debut = 3;
    while (debut < octets.size()) {
        qsizetype fin = debut;
        while (fin < octets.size() && octets[fin] != '\r' && octets[fin] != '\n') ++fin;
        qsizetype i = debut;
        while (i < fin && (octets[i] == ' ' || octets[i] == '\t')) ++i;
        if (i < fin && octets[i] == '[' && octets.indexOf(']', i) > i && octets.indexOf(']', i) < fin) return true;
        debut = fin + 1;
    }
    return false;
}

bool ecrireAtomique(const QString& destination, const QByteArray& octets, QString& raison) {
    if (IniFile::lectureSeule(destination)) {
        raison = QStringLiteral("Le fichier est en lecture seule.");
        return false;
    }
    // A folder where the file should be, or a read-only folder (its bits hold for the
    // administrator too), is told before anything is written.
    if (const QString r = Obstacle_Ecriture(destination); !r.isEmpty()) {
        raison = r + u'.';
        return false;
    }
    QSaveFile f(destination);
    if (!f.open(QIODevice::WriteOnly)) {
        raison = Raison_Erreur_Fichier(f, destination, true) + u'.';
        return false;
    }
    // A short write (a full disk, a file-size limit) is not always an error of the device:
    // the size of what reached the file is checked before the file replaces the old one.
    if (f.write(octets) != octets.size() || !f.flush() || f.size() != octets.size()) {
        raison = f.error() != QFileDevice::NoError ? Raison_Erreur_Fichier(f, destination, true) + u'.' : QStringLiteral("Le disque est plein.");
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        raison = Raison_Erreur_Fichier(f, destination, true) + u'.';
        return false;
    }
    return true;
}

}  // namespace

QString Chemin_Document_Etiquette() { return dossierTemporaire() + QStringLiteral("Etiquette_en_cours.sgh"); }

bool Vider_Document_Etiquette() {
    origine().clear();
    const QString chemin = Chemin_Document_Etiquette();
    if (!QFileInfo::exists(chemin)) return true;
    return QFile::remove(chemin);
}

bool Charger_Document_Etiquette(const QString& source, QString& raison) {
    const QFileInfo info(source);
    if (!info.exists()) {
        raison = Raison_Erreur_Fichier(source, ENOENT, false) + u'.';
        return false;
    }
    if (info.isDir()) {
        raison = QStringLiteral("C'est un dossier, pas un fichier étiquette.");
        return false;
    }
    if (!info.isFile()) {
        raison = QStringLiteral("Ce n'est pas un fichier.");
        return false;
    }
    if (info.size() > kTailleMaxDocument) {
        raison = QStringLiteral("Le fichier est trop volumineux (%1 Mo) pour être une étiquette.")
                     .arg(QString::number(double(info.size()) / (1024.0 * 1024.0), 'f', 1));
        return false;
    }
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        raison = Raison_Erreur_Fichier(f, source, false) + u'.';
        return false;
    }
    const QByteArray octets = f.read(kTailleMaxDocument + 1);
    if (f.error() != QFileDevice::NoError) {
        raison = Raison_Erreur_Fichier(f, source, false) + u'.';
        return false;
    }
    if (octets.size() > kTailleMaxDocument) {
        raison = QStringLiteral("Le fichier est trop volumineux pour être une étiquette.");
        return false;
    }
    if (!ressembleEtiquette(octets)) {
        raison = QStringLiteral("Le fichier n'est pas un fichier étiquette (contenu illisible).");
        return false;
    }
    if (!ecrireAtomique(Chemin_Document_Etiquette(), octets, raison)) return false;
    origine() = info.absoluteFilePath();
    return true;
}

bool Copier_Document_Etiquette(const QString& destination, QString& raison) {
    QByteArray octets;
    QFile f(Chemin_Document_Etiquette());
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            raison = Raison_Erreur_Fichier(f, Chemin_Document_Etiquette(), false) + u'.';
            return false;
        }
        octets = f.readAll();
    }
    if (!ecrireAtomique(destination, octets, raison)) return false;
    origine() = QFileInfo(destination).absoluteFilePath();
    return true;
}

QString Origine_Document_Etiquette() { return origine(); }

void Fixer_Origine_Document_Etiquette(const QString& chemin) { origine() = chemin; }
