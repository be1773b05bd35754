#pragma once
// Files whose reading goes wrong, put in a file's place as a link: what a reader meets on a
// failing disk or when another program cuts the file while it is read. Both hold for root.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// A file whose reading fails with an input/output error: the memory of the reading process at
// address 0 (open succeeds, the first read fails).
inline void Lier_Lecture_En_Echec(const QString& chemin) {
    QFile::remove(chemin);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), chemin));
}

// A file whose reading stops short of its size without an error: a kernel attribute file says
// it holds 4096 bytes and gives a few, as a file cut under its reader does.
inline void Lier_Lecture_Courte(const QString& chemin) {
    const QString attribut = QStringLiteral("/sys/devices/system/cpu/online");
    QFile f(attribut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no kernel attribute file to read";
    const qint64 annonce = QFileInfo(attribut).size();
    const qint64 lus = f.readAll().size();
    ASSERT_GT(lus, 0);
    ASSERT_LT(lus, annonce) << "the attribute file gives as many bytes as its size says";
    QFile::remove(chemin);
    ASSERT_TRUE(QFile::link(attribut, chemin));
}

// The two ways a reading goes wrong, for a table of cases: a name and what puts it in place.
struct LectureRatee {
    const char* quoi;
    void (*lier)(const QString&);
};
inline constexpr LectureRatee kLecturesRatees[] = {{"lecture en échec", Lier_Lecture_En_Echec}, {"lecture courte", Lier_Lecture_Courte}};

// A folder where the file is expected: the file stands there and cannot be read.
inline void Mettre_Dossier_A_La_Place(const QString& chemin) {
    QFile::remove(chemin);
    ASSERT_TRUE(QDir().mkpath(chemin));
}

// A table that stands there and cannot be read, for a table of cases: what puts it in place,
// and the reason the program's table readers give for it.
struct TableIllisible {
    const char* quoi;
    void (*mettre)(const QString&);
    const char* raison;
};
inline constexpr TableIllisible kTablesIllisibles[] = {
    {"un dossier à la place", Mettre_Dossier_A_La_Place, "ce n'est pas un fichier ordinaire"},
    {"lecture en échec", Lier_Lecture_En_Echec, "erreur de lecture sur le disque"}};

// Whatever stands at the path taken away (a folder with it, a link).
inline void Retirer_Table_Illisible(const QString& chemin) {
    QDir(chemin).removeRecursively();
    QFile::remove(chemin);
}
