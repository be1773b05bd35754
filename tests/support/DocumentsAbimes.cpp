/*
 * Builds a table of named damages that a test applies one after the other to a file path. The
 * entries are independent, except that random content depends on how often the shared generator
 * has already been used.
 */
#include "DocumentsAbimes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <random>

std::vector<DegatFichier> Degats_Fichier(unsigned graine) {
    // Shared ownership keeps the generator alive after the return, and copies of the entry advance
    // the same sequence: a second call writes different bytes, yet the same seed replays the same
    // series.
    auto alea = std::make_shared<std::mt19937>(graine);
    return {
        {"octets au hasard",
         [alea](const QString& chemin) {
             QByteArray octets(5000, '\0');
             for (char& c : octets) c = char((*alea)() & 0xFF);
             QFile d(chemin);
             ASSERT_TRUE(d.open(QIODevice::WriteOnly));
             ASSERT_EQ(d.write(octets), octets.size());
         }},
        {"coupé",
         [](const QString& chemin) {
             QFile d(chemin);
             ASSERT_TRUE(d.resize(d.size() / 2));
         }},
        {"vidé",
         [](const QString& chemin) {
             QFile d(chemin);
             ASSERT_TRUE(d.resize(0));
         }},
        {"supprimé", [](const QString& chemin) { ASSERT_TRUE(QFile::remove(chemin)); }},
        {"un dossier à sa place",
         [](const QString& chemin) {
             // The file must go first, since mkpath cannot create a folder where a file stands.
             ASSERT_TRUE(QFile::remove(chemin));
             ASSERT_TRUE(QDir().mkpath(chemin));
         }},
    };
}
