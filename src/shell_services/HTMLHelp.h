#pragma once
// The help object of the program: the help file's name, a topic number, then a call that
// shows the topic in the help window (platform/Aide.h). One shared object, Aide_HTML(),
// created on first use.
//
// The help "file" is a name ending in ".chm" whose folder holds the folder "aide/" of HTML
// pages; Fichier_Aide() is the one name every caller uses. The display members check the
// name (" n'est pas un fichier d'aide HTML valide.") and the page ("Le fichier … n'a pas été
// trouvé."), each failure a warning titled "Kordavin - Fichier d'aide", and then show
// nothing. Linux has no help registry and no HTML Help control: the registration members
// say what they would do and change nothing, and the versions read "unknown".
//
// The F1 road of every window: Afficher_Rubrique_Aide(topic) (topics in Rubriques_Aide.h).

#include <QPointer>
#include <QString>
#include <QWidget>

class HTMLHelp {
public:
    QString CHMFile;          // path of the help file; a bare name is completed with the program folder
    int HHTopicID = 0;        // topic shown by HHDisplayTopicID
    QString HHTopicURL;       // page (relative to the help folder) shown by HHDisplayTopicURL
    QString HHWindow;         // kept for callers; the help window has one look
    bool HHShowOnTop = false; // kept for callers; the help window stands on its own
    QString HHKeyword;        // keywords (";"-separated) of HHDisplayKeyword
    QString HHALink;          // link names (";"-separated) of HHDisplayALink
    QString HHDefaultURL;     // page shown when a look-up finds nothing
    QString HHMsgText, HHMsgTitle;  // message shown when a look-up finds nothing (and no default page)

    // Popups: 0 none, 1 a topic of a text file of the help folder, 2 the program's string
    // table (empty: nothing shows), 4 HHPopupText.
    int HHPopupType = 0;
    QString HHPopupFile;
    int HHPopupID = 0;
    QString HHPopupText;
    int HHPopupTextColor = 0, HHPopupBackColor = 0;              // VB colours (0x00BBGGRR)
    int HHPopupCustomTextColor = 0, HHPopupCustomBackColor = 0;
    bool HHPopupCustomColors = false;
    QString HHPopupTextFont;  // "" stands for "Arial"
    QString HHPopupTextSize;  // points; "" stands for "10"
    bool HHPopupTextBold = false, HHPopupTextItalic = false, HHPopupTextUnderline = false;

    // Registration (read only): set by HHCheckRegistry; always empty/false here.
    QString HHRegFileName() const { return regFileName_; }
    QString HHRegFilePath() const { return regFilePath_; }
    bool HHRegFileExists() const { return regFileExists_; }

    // The help window opened by the last display; nullptr (after the warning "No HTML Help
    // window handle to retrieve.") when none.
    QWidget* HHWndHandle();

    // The owner window is not used: the help window stands on its own.
    void HHDisplayTopicURL(QWidget* proprietaire = nullptr);
    void HHDisplayTopicID(QWidget* proprietaire = nullptr);
    void HHDisplaySearch(QWidget* proprietaire = nullptr);   // the Index tab, filter focused
    void HHDisplayKeyword(QWidget* proprietaire = nullptr);
    void HHDisplayIndex(QWidget* proprietaire = nullptr);
    void HHDisplayContents(QWidget* proprietaire = nullptr);
    void HHDisplayALink(QWidget* proprietaire = nullptr);
    void HHDisplayPopup(QWidget* proprietaire = nullptr);
    void HHInvokeWhatsThisHelp(QWidget* fenetre = nullptr);
    void HHClose();
    void HHDeleteJumpURLSysMenu(QWidget*) {}  // help windows have no such menu entry here

    void HHRegister(const QString& chemin);
    void HHUnRegister(const QString& chemin);
    void HHCheckRegistry(const QString& chemin);
    bool HHInstalled() const { return false; }
    QString HHVersion() const { return QStringLiteral("unknown"); }
    QString IEVersion() const { return QStringLiteral("unknown"); }
    QString HHFriendlyName() const { return QStringLiteral("unknown"); }
    QString IEFriendlyName() const { return QStringLiteral("unknown"); }
    // The installed versions are unknown: never met.
    bool HHVerifyMinConfig(int codeHH, int codeIE);

    // Completes a bare name with the program folder, then checks that the help folder
    // exists; false after the warning.
    bool EnsureFileExists(QString& chemin);
    // 1: the program folder followed by "Library.chm"; 2: "Library.txt"; other: "".
    QString HHSetHelpFile(int choix) const;

private:
    bool CheckCHMFile(const QString& nom);
    bool CheckPopupFile(const QString& nom);
    // Steps 1 and 2 of every display: the name and the help folder.
    bool verifier();
    bool pageExiste(const QString& page);
    void retenir(QWidget* fenetre);

    QString regFileName_, regFilePath_;
    bool regFileExists_ = false;
    QPointer<QWidget> fenetre_;
    bool fenetreOuverte_ = false;  // a display has stored a window
};

HTMLHelp& Aide_HTML();

// The help file's name: the program folder followed by "kordavin.chm".
QString Fichier_Aide();
// The F1 key of a window: Aide_HTML() on Fichier_Aide() shows topic `rubrique`.
void Afficher_Rubrique_Aide(int rubrique);

// Message boxes of the help, titled "Kordavin - Fichier d'aide".
inline constexpr const char* kTitreFichierAide = "Kordavin - Fichier d'aide";
