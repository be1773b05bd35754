#pragma once
// Small pictures of the print dialogs, drawn rather than shipped: a sheet bearing a letter A,
// upright (portrait) or on its side (landscape), and the centring target.

#include <QPixmap>

QPixmap Icone_Orientation(bool portrait);
QPixmap Icone_Centrer();
