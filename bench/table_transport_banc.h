#pragma once
// The generated road table of the benchmarks: 20,000 entries (about 4 MB) of 13 keys each, their
// names made of a UN number, a packing group and a tank code; `entrees` others for a larger one.
#include <QByteArray>

constexpr int kEntreesBanc = 20000;

inline QByteArray Table_Transport_Banc(int entrees = kEntreesBanc) {
    QByteArray octets;
    const char* const groupes[4] = {"", "I", "II", "III"};
    for (int i = 0; i < entrees; ++i) {
        const int un = 1000 + (i * 7919) % 2500;
        const char* ge = groupes[i % 4];
        const QByteArray citerne = "TP" + QByteArray::number(i);
        octets += "[" + QByteArray::number(un) + "-" + (ge[0] ? QByteArray(ge) : QByteArray("F1")) + "-" + citerne +
                  "]\r\nCol1=MATIERE DE SYNTHESE N" + QByteArray::number(i) + "\r\nCol2=3\r\nCol3=F1\r\nCol4=" + ge +
                  "\r\nCol5=3\r\nCol6=274 640D\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001 IBC02 R001\r\nCol10=\r\nCol11=MP19\r\n"
                  "Col12=T4\r\nCol13=" + citerne + "\r\n";
    }
    return octets;
}
