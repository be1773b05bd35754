#pragma once
// A desktop of the test's own for the real opener (xdg-open): the programs it knows for a
// file type are only those the test declares, whatever the machine has installed. The
// folders of desktop entries and of default applications are the test's (the machine's MIME
// type database is still read through a link, so that a PDF file is known as one); no web
// browser, no mailcap entry, no desktop session; a display named when the machine has none,
// so that the opener looks for the type's program as on a desktop. Everything is put back
// when the object goes.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class BureauDeTest {
public:
    // `dossier`: an empty folder of the test; `home` the test's home (XDG_DATA_HOME and
    // XDG_CONFIG_HOME already point into it).
    BureauDeTest(const QString& dossier, const QString& home);
    ~BureauDeTest();
    BureauDeTest(const BureauDeTest&) = delete;
    BureauDeTest& operator=(const BureauDeTest&) = delete;

    // Declares a program for `typeMime`, the desktop's default for it: a script that writes
    // the path it is given into `trace` and ends with `codeSortie`.
    void declarerProgramme(const QString& typeMime, const QString& trace, int codeSortie = 0);
    // Waits (bounded, on the condition) until every opener the program follows has ended,
    // the events processed meanwhile. False when one still runs after a minute.
    static bool attendreOuvreurs();

private:
    void definir(const char* nom, const QByteArray& valeur);
    void retirer(const char* nom);
    QString dossier_, home_;
    std::vector<std::pair<QByteArray, std::pair<bool, QByteArray>>> avant_;  // name, (was set, value)
};
