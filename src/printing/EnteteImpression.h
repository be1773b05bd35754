#pragma once
// The lines above the tabs of every print dialog: "Imprimante : ", "Taille papier : ", the item
// size line and "Zone imprimable : " with its width and height; and the page picture and
// printable area that follow the orientation.

#include <QString>
#include <array>

class QGridLayout;
class QLabel;
class QWidget;

struct EnteteImpression {
    QLabel* lblImprimante = nullptr;
    QLabel* lblFormat = nullptr;
    QLabel* lblFormat_Etq = nullptr;
    std::array<QLabel*, 2> lblDimPrint{};   // printable width and height (whole mm)
};

// The labels, created on `dialogue`, laid out in the returned grid; `legendeTaille` is the
// caption of the item size line.
QGridLayout* Creer_Entete_Impression(QWidget* dialogue, const QString& legendeTaille, EnteteImpression& e);
// The printable area of the orientation (zone_print) shown in whole mm, and the page picture.
void Afficher_Zone_Impression(bool portrait, QLabel* image, const std::array<QLabel*, 2>& lblDimPrint);
