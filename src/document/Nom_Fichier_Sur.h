#pragma once
// File names made from what the user typed (the product name): the label document is named
// after the product, so the name must stay a plain file name inside the storage folder.

#include <QString>

// `nom` turned into a file name that stays in its folder and is visible: "/", "\", the
// characters other systems refuse (: * ? " < > |) and control characters become "-"; dots
// at the start become "-" (".." or ".profile" would climb out of the folder or hide the
// file); the name is shortened so that with `extension` it holds in 255 bytes (UTF-8), the
// longest file name Linux file systems take. The extension is appended; "" when `nom` is
// empty.
QString Nom_Fichier_Sur(const QString& nom, const QString& extension);

// The file name of the label document for a product name: its lines, each trimmed, joined
// by single blanks, made safe by Nom_Fichier_Sur, & ".sgh"; "Inconnu.sgh" for a blank name.
QString Nom_Fichier_Etiquette_Produit(const QString& nomProduit);
