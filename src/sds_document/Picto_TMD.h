#pragma once
// Transport danger-label pictures: the label code as the transport tables and the editor's
// transport fields write it ("3", "6.1", "7X", "P") to the picture "TMD_" & key & ".jpg" of the
// program's picture folder.

#include <QString>

// Path of the label picture of a code (compared exactly, letter case included); "" for an
// empty or unknown code. The file's existence is not tested.
QString Fichier_Picto_TMD(const QString& code);
