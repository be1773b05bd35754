/*
 * Turns a failed file operation, or a caught exception, into a VB error number and a French
 * reason. For files, trouver weighs what the path shows against the system's error number, and the
 * path-based text and the number both start from the row it picks. The two Obstacle functions are
 * asked beforehand: the one for writing rests on the path checks alone, the one for reading ends
 * with a real opening. Exceptions are sorted by type in Erreur_Rapportee, which Erreur_En_Cours
 * feeds with the one being handled.
 */
#include "platform/ErreurVB.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <new>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A null texte means that no cause was found. In a row built from the path, numeroSysteme holds
// the equivalent system number, by which trouver recognises a folder or a missing folder without
// comparing texts.
struct Raison {
    int numeroSysteme;
    CodeErreurVB code;
    const char* texte;
};

// The system's error numbers that file operations meet, with the VB number and the French
// reason the messages show.
const Raison kRaisons[] = {
    {ENOENT, CodeErreurVB::FichierIntrouvable, "Fichier introuvable"},
    {ENOTDIR, CodeErreurVB::CheminIntrouvable, "Dossier introuvable"},
    {EACCES, CodeErreurVB::PermissionRefusee, "Permission refusée"},
    {EPERM, CodeErreurVB::PermissionRefusee, "Permission refusée"},
    {EROFS, CodeErreurVB::PermissionRefusee, "Permission refusée : le support est en lecture seule"},
    {ENOSPC, CodeErreurVB::DisqueSature, "Le disque est plein"},
    {EDQUOT, CodeErreurVB::DisqueSature, "Le disque est plein"},
    {EFBIG, CodeErreurVB::DisqueSature, "Le disque est plein"},
    {EBUSY, CodeErreurVB::ErreurAccesChemin, "Le fichier est utilisé"},
    {ETXTBSY, CodeErreurVB::ErreurAccesChemin, "Le fichier est utilisé"},
    {EISDIR, CodeErreurVB::ErreurAccesChemin, "C'est un dossier, pas un fichier"},
    {ENAMETOOLONG, CodeErreurVB::CheminIntrouvable, "Le nom du fichier est trop long"},
    {EMFILE, CodeErreurVB::ErreurAccesChemin, "Trop de fichiers sont ouverts"},
    {ENFILE, CodeErreurVB::ErreurAccesChemin, "Trop de fichiers sont ouverts"},
    {EIO, CodeErreurVB::ErreurAccesChemin, "Erreur de lecture ou d'écriture sur le disque"},
};

}  // namespace

// One set of bits decides, as in the system's own check: a file in mode 0464 is refused to its
// owner although its group may write it.
bool Ecriture_Permise_Par_Les_Droits(const QString& chemin) {
    struct stat st;
    // A stat that fails, whatever the cause, gives true and leaves the refusal to the operation
    // itself.
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &st) != 0) return true;
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    bool groupe = st.st_gid == ::getegid();
    if (!groupe) {
        // The first call only counts the supplementary groups, to size the vector; the second
        // fills it. The effective group is tested before because this list need not include it. If
        // the second call fails or returns another count, the others' bits decide.
        const int n = ::getgroups(0, nullptr);
        std::vector<gid_t> groupes(size_t(std::max(n, 0)));
        if (n > 0 && ::getgroups(n, groupes.data()) == n) groupe = std::find(groupes.begin(), groupes.end(), st.st_gid) != groupes.end();
    }
    return (st.st_mode & (groupe ? S_IWGRP : S_IWOTH)) != 0;
}

namespace {

// What the path itself tells, when no error number says more.
Raison selonChemin(const QString& chemin, bool ecriture) {
    // The first finding wins, so the order matters: the permission check gives true for what does
    // not exist, and would let a missing folder through if it were not tested earlier.
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    if (info.isDir()) return {EISDIR, CodeErreurVB::ErreurAccesChemin, "C'est un dossier, pas un fichier"};
    if (!dossier.isDir()) return {ENOTDIR, CodeErreurVB::CheminIntrouvable, "Dossier introuvable"};
    if (!ecriture && !info.exists()) return {ENOENT, CodeErreurVB::FichierIntrouvable, "Fichier introuvable"};
    // Permission bits are looked at, not only tried: they hold for the administrator too.
    if (ecriture && info.exists() && !Ecriture_Permise_Par_Les_Droits(chemin))
        return {EACCES, CodeErreurVB::PermissionRefusee, "Permission refusée : le fichier est en lecture seule"};
    // Reached even when the file itself is writable, since creating or replacing an entry takes
    // write permission on its folder.
    if (ecriture && !Ecriture_Permise_Par_Les_Droits(info.absolutePath()))
        return {EACCES, CodeErreurVB::PermissionRefusee, "Permission refusée : le dossier est en lecture seule"};
    if (!ecriture && info.exists() && !info.isReadable()) return {EACCES, CodeErreurVB::PermissionRefusee, "Permission refusée"};
    // Without a text, Obstacle_Ecriture answers an empty string and Raison_Erreur_Fichier falls
    // back on its general wording.
    return {0, CodeErreurVB::ErreurAccesChemin, nullptr};
}

Raison trouver(const QString& chemin, int numeroSysteme, bool ecriture) {
    // A folder where a file is expected, or a missing folder, is told as such whatever the
    // call reported.
    const Raison parChemin = selonChemin(chemin, ecriture);
    if (parChemin.numeroSysteme == EISDIR || parChemin.numeroSysteme == ENOTDIR) return parChemin;
    for (const Raison& r : kRaisons)
        if (r.numeroSysteme == numeroSysteme && numeroSysteme != 0) {
            // ENOENT when writing means a folder of the path is missing.
            if (r.numeroSysteme == ENOENT && ecriture) return {ENOENT, CodeErreurVB::CheminIntrouvable, "Dossier introuvable"};
            return r;
        }
    // Reached with 0 or a number absent from the table. The path's permission findings count only
    // here: for a read-only file being written, ENOSPC is told as a full disk, 0 as a read-only
    // file.
    return parChemin;
}

}  // namespace

QString Raison_Erreur_Fichier(const QString& chemin, int numeroSysteme, bool ecriture) {
    const Raison r = trouver(chemin, numeroSysteme, ecriture);
    if (r.texte) return QString::fromUtf8(r.texte);
    return numeroSysteme != 0 ? QStringLiteral("Erreur d'accès au fichier (erreur système %1)").arg(numeroSysteme)
                              : QStringLiteral("Erreur d'accès au fichier");
}

QString Raison_Erreur_Fichier(const QFileDevice& fichier, const QString& chemin, bool ecriture) {
    // Copied first, because the calls that follow, the path checks among them, may change errno.
    const int numero = errno;
    // Qt tells a full disk by its own error kind, whatever errno holds by now.
    if (fichier.error() == QFileDevice::ResourceError && ecriture) return QStringLiteral("Le disque est plein");
    return Raison_Erreur_Fichier(chemin, numero, ecriture);
}

QString Obstacle_Ecriture(const QString& chemin) {
    const Raison r = selonChemin(chemin, true);
    return r.texte ? QString::fromUtf8(r.texte) : QString();
}

QString Obstacle_Lecture(const QString& chemin) {
    struct stat st;
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &st) != 0) return QString();
    if (S_ISDIR(st.st_mode)) return Raison_Erreur_Fichier(chemin, EISDIR, false);
    // Tested before the opening, because opening a named pipe for reading can block until
    // something opens it for writing.
    if (!S_ISREG(st.st_mode)) return QStringLiteral("Ce n'est pas un fichier ordinaire");
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return Raison_Erreur_Fichier(fichier, chemin, false);
    return QString();
}

// ENOENT gives 53 when reading a missing file but 76 when writing, where the file may be new but
// its folder must exist.
int Numero_Erreur_Fichier(const QString& chemin, int numeroSysteme, bool ecriture) {
    return static_cast<int>(trouver(chemin, numeroSysteme, ecriture).code);
}

ErreurRapportee Erreur_Rapportee(const std::exception& e) {
    // Looked for before the general case, which would replace the error's own number by 51.
    if (const auto* vb = dynamic_cast<const ErreurVB*>(&e)) return {vb->Number(), vb->Description()};
    if (dynamic_cast<const std::bad_alloc*>(&e)) return {7, QStringLiteral("Mémoire insuffisante")};
    return {51, QString::fromUtf8(e.what())};
}

ErreurRapportee Erreur_En_Cours() {
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type. With
        // none being handled, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return Erreur_Rapportee(e);
    } catch (...) {
        return {51, QStringLiteral("Erreur interne")};
    }
}
