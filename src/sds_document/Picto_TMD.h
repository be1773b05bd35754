#pragma once
// Transport danger-label pictures: the label code as the transport tables and the editor's
// transport fields write it ("3", "6.1", "7X", "P") to the picture "TMD_" & key & ".jpg" of the
// program's picture folder.

#include <QString>
#include <QStringList>

// Path of the label picture of a code (compared exactly, letter case included); "" for an
// empty or unknown code. The file's existence is not tested.
QString Fichier_Picto_TMD(const QString& code);

// The road labels of the road entry's "Etiquettes" text: separated by "+" or blanks, mixed
// too ("3+6.1 8": three labels); empty pieces left out.
QStringList Etiquettes_Route_TMD(const QString& route);

// The sea labels to show beside the road labels: the codes of `mer` (separated by "+", "/" or
// blanks) that are not among the road labels of `route`, in order. Whole codes are compared,
// so that road "2.3" does not hide sea "3". The editor and the published sheet both use it.
QStringList Etiquettes_Mer_Seules_TMD(const QString& route, const QString& mer);
