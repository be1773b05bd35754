#pragma once
// The common dialog control of the Windows version of Kordavin (open, save) with its properties, over the
// dialog seam. The filter uses the Windows syntax "description|pattern|description|pattern".
// ShowOpen and ShowSave return false when the user cancels (the Windows error 32755 is
// never raised); FileName then keeps its value.

#include <QString>

class DialogueCommun {
public:
    QString DialogTitle;
    QString Filter;
    QString FileName;      // full path chosen, or the proposed name before showing
    QString InitDir;
    QString DefaultExt;    // ".sgh" or "sgh"
    int Flags = 0;
    bool CancelError = false;

    bool ShowOpen();
    bool ShowSave();
    QString FileTitle() const;  // the file name of FileName, without folder

    // "Fichiers étiquette (*.sgh)|*.sgh" -> "Fichiers étiquette (*.sgh)".
    static QString FiltreQt(const QString& filtreVB);
};
