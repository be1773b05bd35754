#pragma once
// Small helpers the test sources share: a text written in UTF-8 in the source, the
// non-breaking space the program's files use as a separator, and the paths of the Annex VI
// table and of the test workbooks.

#include "platform/cp1252.h"

#include <QByteArray>
#include <QString>

inline QString L(const char* s) { return QString::fromUtf8(s); }

inline const QString S160 = QString(QChar(0xA0));

// The Annex VI substance table (4,441 substances), a fixture of the repository.
inline QString annexeVI() { return QStringLiteral(KORDAVIN_FIXTURES_DIR "/annexe6/DataSubs-annexe6.sbs"); }

// A workbook written by tests/fixtures/tableurs/faire_classeurs.py before the suites that read
// workbooks (the import, the memory shortage while the table is read again after an import).
inline QString classeur(const QString& nom) { return QStringLiteral(KORDAVIN_CLASSEURS_DIR "/") + nom; }

// Windows-1252 bytes as a table turned UTF-8 must hold them, worked out byte by byte: each
// letter (a byte above 0x7F that the code page gives a character; their decoding is checked
// against iconv by Cp1252Test) in UTF-8; every other byte as it was: text below 0x80, and each
// byte that is no text (a control byte, one of the five bytes the code page gives no
// character: 0x81, 0x8D, 0x8F, 0x90, 0x9D).
inline QByteArray Cp1252_Vers_Utf8_Table(const QByteArray& octets) {
    QByteArray r;
    for (const char b : octets) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x80 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) r += b;
        else r += decodeCp1252(QByteArray(1, b)).toUtf8();
    }
    return r;
}
