#include "platform/dossiers.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

// The shipped statement texts, pictograms and font metrics are generated or imported data:
// a hand edit is caught here. Regenerate the sums when the data is deliberately replaced.
TEST(Ressources, ShippedFilesMatchTheirChecksums) {
    const QString base = QStringLiteral(KORDAVIN_SOURCE_DIR "/resources/program/");
    QFile sommes(base + QStringLiteral("SHA256SUMS"));
    ASSERT_TRUE(sommes.open(QIODevice::ReadOnly));
    int n = 0;
    while (!sommes.atEnd()) {
        const QByteArray ligne = sommes.readLine().trimmed();
        if (ligne.isEmpty()) continue;
        const QByteArray attendu = ligne.left(64);
        const QString nom = QString::fromUtf8(ligne.mid(64).trimmed());
        QFile f(base + nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
        EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex(), attendu) << nom.toStdString();
        ++n;
    }
    EXPECT_GT(n, 50);
}
