#pragma once
// One value of an INI-style data file (settings file, label document, substance table,
// transport tables, code lists, stock phrases, supplier book, print models) and the
// whole-file rewrites that remove or rename a section. Built on IniFile (platform/ini.h).

#include <QString>

// The value, or "" for a missing file, section or key, or an empty section name. No length limit.
QString LireINI(const QString& fichier, const QString& section, const QString& cle);
// Writes one value; false (and nothing changed) when the file could not be written.
[[nodiscard]] bool EcrireINI(const QString& fichier, const QString& section, const QString& cle, const QString& valeur);
// Removes one key; false when the file could not be written.
[[nodiscard]] bool SupprimerCleINI(const QString& fichier, const QString& section, const QString& cle);
// Removes every section whose header line holds "[" & section & "]" (letter case ignored)
// with all its lines, and every blank line and line without "=" of the file; the file ends
// with one CR LF. False when the file is missing or could not be rewritten (then unchanged).
[[nodiscard]] bool SupprimerSectionINI(const QString& section, const QString& fichier);
// Renames the first "[" & ancien & "]" (letter case counts); trailing line ends become one
// CR LF. A missing file is left missing (true). False when the file could not be rewritten.
[[nodiscard]] bool RenommerSectionINI(const QString& ancien, const QString& nouveau, const QString& fichier);

// The per-user settings file: sections, keys and the defaults their readers apply.
namespace ConfigUtilisateur {
inline const QString Preferences = QStringLiteral("Préférences");
inline const QString SystemeSGH = QStringLiteral("Système SGH");           // "1" GHS, "0" EU; default "1", written back
inline const QString DirBmpFds = QStringLiteral("DIR BMP et FDS");         // storage folder; default Chemin_Donnees
inline const QString ShowToolTip = QStringLiteral("ShowToolTip");          // "1" shown; default shown
inline const QString ShowMROF = QStringLiteral("Show_MROF");               // "1" listed; default listed
inline const QString EMail = QStringLiteral("EMail");                      // default ""
inline const QString ServeurSMTP = QStringLiteral("Serveur SMTP");         // default ""
inline const QString NomNumeroCE = QStringLiteral("Nom numero CE");        // 0..2; default 0
inline const QString TypeBarCode = QStringLiteral("Type BarCode");         // 0..5; default 1 (EAN8)
inline const QString OrientationBarCode = QStringLiteral("Orientation BarCode");  // 0..3; default 0
inline const QString ColorBarCode = QStringLiteral("Color BarCode");       // default 0
inline const QString HauteurBarCode = QStringLiteral("Hauteur BarCode");   // default 24
inline const QString HauteurTexteBarCode = QStringLiteral("Hauteur Texte BarCode");  // default 12
inline const QString CentrerBarCode = QStringLiteral("Centrer BarCode");

inline const QString FichiersEtiquettes = QStringLiteral("Fichiers étiquettes");
inline const QString MROF = QStringLiteral("MROF");                        // 1..15; default 5
inline QString CleFichierRecent(int n) { return QStringLiteral("File") + QString::number(n); }  // 1..15

inline const QString File = QStringLiteral("File");
inline const QString FileAtStartup = QStringLiteral("FileAtStartup");
inline const QString PathPDFFiles = QStringLiteral("Path PDF Files");
inline const QString PathAdobeReader = QStringLiteral("Path Adobe Reader");
inline const QString PathXLSFiles = QStringLiteral("Path XLS Files");

// "Font" & zone (0..11) with keys Name, Size, Bold, Italic, Color.
inline QString SectionPolice(int zone) { return QStringLiteral("Font") + QString::number(zone); }
inline const QString PoliceNom = QStringLiteral("Name");
inline const QString PoliceTaille = QStringLiteral("Size");
inline const QString PoliceGras = QStringLiteral("Bold");
inline const QString PoliceItalique = QStringLiteral("Italic");
inline const QString PoliceCouleur = QStringLiteral("Color");
constexpr int kPoliceTaillesDefaut[12] = {14, 18, 7, 9, 7, 7, 7, 7, 7, 5, 8, 14};
inline bool PoliceGrasDefaut(int zone) { return zone == 1 || zone == 11; }
inline const QString PoliceNomDefaut = QStringLiteral("Tahoma");

inline const QString Impression = QStringLiteral("Impression");
inline const QString ModeleParDefaut = QStringLiteral("Modèle par défaut");
inline const QString ModeleMultiParDefaut = QStringLiteral("Modèle multi-étiquettes par défaut");
// Section = printer's device name.
inline const QString HorizontalPortrait = QStringLiteral("Horizontal Portrait");
inline const QString VerticalPortrait = QStringLiteral("Vertical Portrait");
inline const QString HorizontalPaysage = QStringLiteral("Horizontal Paysage");
inline const QString VerticalPaysage = QStringLiteral("Vertical Paysage");

inline const QString LargeurColonnes = QStringLiteral("Largeur colonnes");  // "ColW" & column
inline const QString Composants = QStringLiteral("Composants");             // "Entete" & row & column

inline const QString FDS = QStringLiteral("FDS");
inline const QString AffichagePictosEntete = QStringLiteral("Affichage pictos entete");  // default "1"
inline const QString FontSize = QStringLiteral("FontSize");                // missing or 0: 8
inline const QString Publication = QStringLiteral("Publication");          // default "0"
inline const QString FullPage = QStringLiteral("FullPage");
inline QString CleColorFondTitre(int n) { return QStringLiteral("ColorFondTitre") + QString::number(n); }
constexpr int kColorFondTitreDefaut[5] = {15785140, 15785140, 16777215, 14803425, 16711680};
inline const QString OptColorFondTitre = QStringLiteral("OptColorFondTitre");  // 0..3; default 0

// Reads a whole number of the settings file; the default when the key is missing, is not a
// number or lies outside [min, max].
int LireEntier(const QString& section, const QString& cle, int defaut, int min, int max);
// Reads a "1"/"0" switch: a missing key gives the default; a non-empty value other than "1" is off.
bool LireInterrupteur(const QString& section, const QString& cle, bool defaut);
}  // namespace ConfigUtilisateur
