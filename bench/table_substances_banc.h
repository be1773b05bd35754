#pragma once
// The generated substance table of the benchmarks: `lignes` substances (20,000: about 5 MB) of
// nine keys each, their names in an order that is not the file's.
#include <QByteArray>

inline QByteArray Table_Substances_Banc(int lignes) {
    QByteArray texte;
    for (int i = 0; i < lignes; ++i) {
        texte += "[substance n" + QByteArray::number(i * 7919 % 20000) + "]\r\nCAS=" + QByteArray::number(50 + (i * 7919) % 999983) + "-" +
                 QByteArray::number(i % 97) + "-" + QByteArray::number(i % 10) + "\r\nCE=603-" + QByteArray::number(i % 1000) +
                 "-00-5\r\nEINECS=200-578-6\r\nFormChim=C2H6O\r\nMasseMol=46,07\r\nDanger=H225 H319\r\nPrudence=P210 P233\r\n"
                 "Picto=SGH2 SGH7\r\nClasseSGH=Flam. Liq. 2; Eye Irrit. 2\r\n";
    }
    return texte;
}
