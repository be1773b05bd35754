#pragma once
// Small helpers the test sources share: a text written in UTF-8 in the source, the
// non-breaking space the program's files use as a separator, and the paths of the Annex VI
// table and of the test workbooks.

#include <QString>

inline QString L(const char* s) { return QString::fromUtf8(s); }

inline const QString S160 = QString(QChar(0xA0));

// The Annex VI substance table (4,441 substances), a fixture of the repository.
inline QString annexeVI() { return QStringLiteral(KORDAVIN_FIXTURES_DIR "/annexe6/DataSubs-annexe6.sbs"); }

// A workbook written by tests/fixtures/tableurs/faire_classeurs.py before the suites that read
// workbooks (the import, the memory shortage while the table is read again after an import).
inline QString classeur(const QString& nom) { return QStringLiteral(KORDAVIN_CLASSEURS_DIR "/") + nom; }
