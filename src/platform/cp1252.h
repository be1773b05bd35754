#pragma once
// Windows-1252, the code page of every data file the Windows version of Kordavin wrote.
// Bytes 0x80-0x9F follow the Windows table; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081... as Windows maps them, so every
// byte round-trips. Elsewhere the code page is Latin-1.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The character of code n (0-255) as the Windows code page gives it: Chr(160) is U+00A0,
// Chr(159) is U+0178, Chr(254) is U+00FE. Other values give an empty string.
QString Chr(int n);
QChar ChrC(int n);

// Code of a character in Windows-1252 (VB Asc), or -1 when the code page cannot hold it.
int AscCp1252(QChar c);

QString decodeCp1252(QByteArrayView bytes);
// The same characters written into `out` (bytes.size() of them): a long file decoded in parts
// side by side into one text.
void decodeCp1252Into(QByteArrayView bytes, QChar* out);
// Characters that Windows-1252 cannot hold become "?" (see `representable`).
QByteArray encodeCp1252(const QString& text);
// The same bytes written into `out` (text.size() bytes); returns how many characters became "?".
qsizetype encodeCp1252Into(QStringView text, char* out);
// True when every character of the text has a Windows-1252 byte.
bool representable(const QString& text);

// Text of a data file: UTF-8 when it starts with the UTF-8 byte-order mark, else Windows-1252.
QString decodeDataFile(const QByteArray& bytes);

// The five bytes Windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D), and the
// characters decodeCp1252 gives them (U+0081...).
constexpr bool isCp1252NonCharacter(char16_t c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }
// A data table's text (the substance table, the transport tables): as decodeDataFile, but
// each byte of a Windows-1252 file that the code page gives no character becomes one NUL, as a
// byte that is not UTF-8 does in a UTF-8 file: a byte that is no text, which the table's
// readers tell as damage and never copy. (Label documents and settings files keep decodeDataFile: such a byte
// there reads as it always has.)
QString decodeTableFile(const QByteArray& bytes);
QString decodeCp1252Table(QByteArrayView bytes);
// The same characters written into `out` (bytes.size() of them): a long table decoded in parts
// side by side into one text.
void decodeCp1252TableInto(QByteArrayView bytes, QChar* out);
// Windows-1252 bytes in UTF-8, each byte the code page gives no character kept as that one
// byte (a table turned UTF-8 keeps a byte that is no text as it was).
QByteArray cp1252ToUtf8KeepingNonCharacters(QByteArrayView bytes);
// The same bytes written into `out` (room for 3 bytes a byte); returns the end of what was written.
char* cp1252ToUtf8KeepingNonCharactersInto(QByteArrayView bytes, char* out);
// True when a Windows-1252 data table can hold the text as itself: every character has a
// byte there, and none is one of `isCp1252NonCharacter`'s (written as its byte, it would read
// back as a byte that is no text). A line that fails turns the table UTF-8.
bool representableInTable(QStringView text);
// Bytes of the text of a UTF-8 data file (a part of it, without the byte-order mark) as
// decodeDataFile decodes them: each byte that is part of no UTF-8 character becomes one NUL.
QString decodeUtf8Text(QByteArrayView bytes);
// Whether a data file's bytes are UTF-8 (they start with the byte-order mark); else they are
// Windows-1252, one byte a character.
inline bool isUtf8DataFile(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }
// Bytes of a data file: Windows-1252 when every character fits, else UTF-8 with a byte-order
// mark, so that nothing is ever lost.
QByteArray encodeDataFile(const QString& text);
// Bytes of a data file made of these lines, each followed by CR LF: the same bytes as
// encodeDataFile of the lines joined, without the joined text.
QByteArray encodeDataFileLines(const QStringList& lines);
