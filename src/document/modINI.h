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
// A file that could not be read whole (Lire_Fichier) is not rewritten: false, and the read's
// error number and text in the two last arguments when given (they stay untouched otherwise).
[[nodiscard]] bool SupprimerSectionINI(const QString& section, const QString& fichier, int* numeroErreur = nullptr,
                                       QString* texteErreur = nullptr);
// Renames the first header "[" & ancien & "]" (letter case counts); trailing line ends become one
// CR LF. A missing file is left missing (true). False, and the file unchanged, when the new
// name holds "]" or a line break, or when the file could not be read whole (its error as
// above) or rewritten.
[[nodiscard]] bool RenommerSectionINI(const QString& ancien, const QString& nouveau, const QString& fichier,
                                      int* numeroErreur = nullptr, QString* texteErreur = nullptr);

// The per-user settings file ConfETQ_<user>.ini: every section and key, and the default each
// reader applies when the key is missing. A missing key reads as ""; only "Système SGH" is
// written back with its default. Switches are "1"/"0"; colours are 0x00BBGGRR in decimal.
namespace ConfigUtilisateur {
inline const QString Preferences = QStringLiteral("Préférences");
inline const QString SystemeSGH = QStringLiteral("Système SGH");           // "1" GHS, "0" old EU system
inline const QString SystemeSGHDefaut = QStringLiteral("1");               // written back at start
inline const QString DirBmpFds = QStringLiteral("DIR BMP et FDS");         // storage folder; default Chemin_Donnees
inline const QString ShowToolTip = QStringLiteral("ShowToolTip");          // a value other than "1" hides them
constexpr bool kShowToolTipDefaut = true;
inline const QString ShowMROF = QStringLiteral("Show_MROF");               // a value other than "1" hides them
constexpr bool kShowMROFDefaut = true;
inline const QString EMail = QStringLiteral("EMail");                      // sender of mailed data sheets; default ""
inline const QString ServeurSMTP = QStringLiteral("Serveur SMTP");         // default "": no mail can be sent
// "host" or "host:port"; the port of "Port SMTP" otherwise; empty or not a port (1..65535):
// 465 with SSL/TLS, else 25.
inline const QString PortSMTP = QStringLiteral("Port SMTP");
constexpr int kPortSMTPDefaut = 25, kPortSMTPS = 465;
// 0 automatic (SSL/TLS on 465, else STARTTLS when offered, required with a user name), 1 none,
// 2 STARTTLS required, 3 SSL/TLS; another value: 0.
inline const QString SecuriteSMTP = QStringLiteral("Sécurité SMTP");
constexpr int kSecuriteSMTPDefaut = 0, kSecuriteSMTPMax = 3;
inline const QString UtilisateurSMTP = QStringLiteral("Utilisateur SMTP");  // default "": no authentication
// The password is never in this file: keyring key "smtp:" & user & "@" & host.
inline QString CleMotDePasseSMTP(const QString& utilisateur, const QString& hote) {
    return QStringLiteral("smtp:") + utilisateur + u'@' + hote;
}
inline const QString NomNumeroCE = QStringLiteral("Nom numero CE");        // 0 "N° CE", 1 "N° EINECS", 2 "N° ELINCS"
constexpr int kNomNumeroCEDefaut = 0, kNomNumeroCEMax = 2;
inline const QString TypeBarCode = QStringLiteral("Type BarCode");         // 0 EAN13 ... 5 PDF-417
constexpr int kTypeBarCodeDefaut = 1, kTypeBarCodeMax = 5;                 // EAN8
inline const QString OrientationBarCode = QStringLiteral("Orientation BarCode");  // angle = value x 90
constexpr int kOrientationBarCodeDefaut = 0, kOrientationBarCodeMax = 3;
inline const QString ColorBarCode = QStringLiteral("Color BarCode");
constexpr int kColorBarCodeDefaut = 0;                                     // black
inline const QString HauteurBarCode = QStringLiteral("Hauteur BarCode");   // slider sldDimCodeBarres(0)
constexpr int kHauteurBarCodeDefaut = 24;
inline const QString HauteurTexteBarCode = QStringLiteral("Hauteur Texte BarCode");  // slider sldDimCodeBarres(1)
constexpr int kHauteurTexteBarCodeDefaut = 12;
inline const QString CentrerBarCode = QStringLiteral("Centrer BarCode");   // written only, no reader

inline const QString FichiersEtiquettes = QStringLiteral("Fichiers étiquettes");
inline const QString MROF = QStringLiteral("MROF");                        // recent files shown (not written back)
constexpr int kMROFDefaut = 5, kMROFMin = 1, kMROFMax = 15;
inline QString CleFichierRecent(int n) { return QStringLiteral("File") + QString::number(n); }  // 1..15, File1 newest

inline const QString File = QStringLiteral("File");
inline const QString FileAtStartup = QStringLiteral("FileAtStartup");      // written only, no reader
// Why the label files could not be associated with the program at the last start that
// failed, as told then; "" or missing: nothing told (or the association worked since). A
// failure is told again only when its reason differs.
inline const QString AssociationRefusee = QStringLiteral("Association refusée");
inline const QString PathPDFFiles = QStringLiteral("Path PDF Files");      // default ""
inline const QString PathAdobeReader = QStringLiteral("Path Adobe Reader");  // default "": the desktop's PDF reader
inline const QString PathXLSFiles = QStringLiteral("Path XLS Files");      // default Chemin_Stockage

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
inline const QString PoliceItaliqueDefaut = QStringLiteral("0");
inline const QString PoliceCouleurDefaut = QStringLiteral("0");

inline const QString Impression = QStringLiteral("Impression");
inline const QString ModeleParDefaut = QStringLiteral("Modèle par défaut");  // default Chemin_Donnees & "Defaut.mtq"
inline const QString ModeleParDefautFichier = QStringLiteral("Defaut.mtq");
inline const QString ModeleMultiParDefaut = QStringLiteral("Modèle multi-étiquettes par défaut");
inline const QString ModeleMultiParDefautFichier = QStringLiteral("Defaut.mts");  // in Chemin_Donnees
// Section = the printer's device name; whole millimetres from -254 to 254, default 0.
inline const QString HorizontalPortrait = QStringLiteral("Horizontal Portrait");
inline const QString VerticalPortrait = QStringLiteral("Vertical Portrait");
inline const QString HorizontalPaysage = QStringLiteral("Horizontal Paysage");
inline const QString VerticalPaysage = QStringLiteral("Vertical Paysage");
constexpr int kDecalageImprimanteDefaut = 0, kDecalageImprimanteMin = -254, kDecalageImprimanteMax = 254;

// Width of a column of the substance grid; missing or 0: the grid's own width of that column.
inline const QString LargeurColonnes = QStringLiteral("Largeur colonnes");
inline QString CleLargeurColonne(int colonne) { return QStringLiteral("ColW") + QString::number(colonne); }

// Titles of the components grid header: "Entete" & row & column on two digits.
inline const QString Composants = QStringLiteral("Composants");
inline QString CleEntete(int ligne, int colonne) {
    return QStringLiteral("Entete%1%2").arg(ligne).arg(colonne, 2, 10, QLatin1Char('0'));
}
inline const QString EnteteDefaut013 = QStringLiteral("Composant présentant");
inline const QString EnteteDefaut110 = QStringLiteral("danger santé / environnement");
inline const QString EnteteDefaut111 = QStringLiteral("limites d'exposition");
inline const QString EnteteDefaut112 = QStringLiteral("PTB");

inline const QString FDS = QStringLiteral("FDS");
inline const QString AffichagePictosEntete = QStringLiteral("Affichage pictos entete");  // "1": no pictograms in the page head
inline const QString AffichagePictosEnteteDefaut = QStringLiteral("1");
inline const QString FontSize = QStringLiteral("FontSize");                // missing or 0: 8
constexpr int kFontSizeDefaut = 8;
inline const QString Publication = QStringLiteral("Publication");          // open the file after publishing
inline const QString PublicationDefaut = QStringLiteral("0");
inline const QString FullPage = QStringLiteral("FullPage");                // "1" "Page entière", else "Pleine largeur"
inline const QString FullPageDefaut = QStringLiteral("0");
inline QString CleColorFondTitre(int n) { return QStringLiteral("ColorFondTitre") + QString::number(n); }  // 0..4
constexpr int kColorFondTitreDefaut[5] = {15785140, 15785140, 16777215, 14803425, 16711680};
// The option of the section titles' background (0 or 1); older saves also stored here the
// option of the tables' interlines (2 or 3), which left the titles on 0.
inline const QString OptColorFondTitre = QStringLiteral("OptColorFondTitre");
constexpr int kOptColorFondTitreDefaut = 0, kOptColorFondTitreMax = 3;
// The option of the tables' interlines (2 or 3), kept apart from the titles' own.
inline const QString OptColorInterlignes = QStringLiteral("OptColorInterlignes");

// Reads a whole number of the settings file: the leading number of the value as Val reads it
// (0 when the value does not begin with one), without its fraction; the default when the key
// is missing or empty or the number lies outside [min, max].
int LireEntier(const QString& section, const QString& cle, int defaut, int min, int max);
// Reads a "1"/"0" switch: a missing key gives the default; a non-empty value other than "1" is off.
bool LireInterrupteur(const QString& section, const QString& cle, bool defaut);
}  // namespace ConfigUtilisateur
