#pragma once
// Qt's own texts in French: loads "qtbase_fr" from Qt's translations folder
// (Debian package qt6-translations-l10n), so the file, font, colour and print dialogs and the
// standard buttons speak French, and adds the few texts that catalogue lacks (the "Folder"
// of the file dialog's type column). Returns whether the translation was found; a second call
// does nothing and returns the first answer.
bool Charger_Traductions_Qt();
