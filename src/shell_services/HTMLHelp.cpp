#include "shell_services/HTMLHelp.h"

#include "platform/Aide.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "shell_services/Rubriques_Aide.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>

namespace {

QString titre() { return QString::fromUtf8(kTitreFichierAide); }
void MsgWarning(const QString& texte) { MsgBox(texte, vbOKOnly | vbExclamation, titre()); }
void MsgInfo(const QString& texte) { MsgBox(texte, vbOKOnly | vbInformation, titre()); }

void introuvable(const QString& chemin) {
    MsgWarning(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas été trouvé.") + QChar(10) +
               QStringLiteral("Assurez-vous qu'il se trouve bien sur le répertoire de l'application."));
}

// The text of topic `numero` of a popup text file: the lines after ".topic <numero>" up to
// the next ".topic" line.
QString sujetPopup(const QString& fichier, int numero) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QStringList lignes = QString::fromUtf8(f.read(1 << 20)).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList texte;
    bool dedans = false;
    for (const QString& l : lignes) {
        if (l.startsWith(QLatin1String(".topic"), Qt::CaseInsensitive)) {
            if (dedans) break;
            dedans = l.mid(6).trimmed().section(u' ', 0, 0).toInt() == numero;
            continue;
        }
        if (dedans) texte << l;
    }
    return texte.join(u'\n').trimmed();
}

}  // namespace

bool HTMLHelp::CheckCHMFile(const QString& nom) {
    if (nom.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0) return true;
    MsgWarning(nom + QStringLiteral(" n'est pas un fichier d'aide HTML valide."));
    return false;
}

bool HTMLHelp::CheckPopupFile(const QString& nom) {
    if (nom.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) return true;
    MsgWarning(QStringLiteral("The file specified as the text popup source, '") + nom +
               QStringLiteral("', is not a valid popup file."));
    return false;
}

bool HTMLHelp::EnsureFileExists(QString& chemin) {
    // No help registry here: a bare name lies in the program folder.
    if (!chemin.contains(u'/')) chemin = Chemin_Programme() + chemin;
    const QString dossier = Dossier_Aide(chemin);
    if (QFileInfo(dossier).isDir()) return true;
    introuvable(dossier);
    return false;
}

bool HTMLHelp::verifier() { return CheckCHMFile(CHMFile) && EnsureFileExists(CHMFile); }

bool HTMLHelp::pageExiste(const QString& page) {
    const QString chemin = Dossier_Aide(CHMFile) + page.section(u'#', 0, 0);
    if (QFileInfo(chemin).isFile()) return true;
    introuvable(chemin);
    return false;
}

void HTMLHelp::retenir(QWidget* fenetre) {
    fenetre_ = fenetre;
    fenetreOuverte_ = fenetre != nullptr;
}

QWidget* HTMLHelp::HHWndHandle() {
    if (!fenetre_) MsgWarning(QStringLiteral("No HTML Help window handle to retrieve."));
    return fenetre_;
}

void HTMLHelp::HHDisplayTopicID(QWidget*) {
    if (!verifier() || !pageExiste(Page_Rubrique(HHTopicID))) return;
    Afficher_Aide(CHMFile, HHTopicID);
    retenir(Fenetre_Aide());
}

void HTMLHelp::HHDisplayContents(QWidget*) {
    if (!verifier() || !pageExiste(Page_Rubrique(kAideSommaire))) return;
    Afficher_Aide(CHMFile, kAideSommaire);
    retenir(Fenetre_Aide());
}

void HTMLHelp::HHDisplayIndex(QWidget*) {
    if (!verifier()) return;
    retenir(Aide_Afficher_Index(Dossier_Aide(CHMFile), QString(), false));
}

void HTMLHelp::HHDisplaySearch(QWidget*) {
    if (!verifier()) return;
    retenir(Aide_Afficher_Index(Dossier_Aide(CHMFile), QString(), true));
}

void HTMLHelp::HHDisplayTopicURL(QWidget*) {
    if (!verifier() || !pageExiste(HHTopicURL)) return;
    retenir(Aide_Afficher_Page(Dossier_Aide(CHMFile), HHTopicURL, VueAide::Sommaire));
}

namespace {
// Keyword and link look-ups: the index filtered by the words, the first page found shown;
// nothing found: the default page, else the caller's message.
QWidget* chercher(const QString& dossier, const QString& mots, const HTMLHelp& aide) {
    const QList<MotCleAide> trouves = Filtrer_Index(Index_Aide(dossier), mots);
    if (!mots.trimmed().isEmpty() && !trouves.isEmpty()) {
        QWidget* f = Aide_Afficher_Index(dossier, mots, false);
        return f ? Aide_Afficher_Page(dossier, trouves.first().page, VueAide::Index) : nullptr;
    }
    if (!aide.HHDefaultURL.isEmpty()) return Aide_Afficher_Page(dossier, aide.HHDefaultURL, VueAide::Sommaire);
    if (!aide.HHMsgText.isEmpty()) MsgBox(aide.HHMsgText, vbOKOnly | vbInformation, aide.HHMsgTitle);
    return nullptr;
}
}  // namespace

void HTMLHelp::HHDisplayKeyword(QWidget*) {
    if (!verifier()) return;
    if (QWidget* f = chercher(Dossier_Aide(CHMFile), HHKeyword, *this)) retenir(f);
}

void HTMLHelp::HHDisplayALink(QWidget*) {
    if (!verifier()) return;
    if (QWidget* f = chercher(Dossier_Aide(CHMFile), HHALink, *this)) retenir(f);
}

void HTMLHelp::HHDisplayPopup(QWidget*) {
    if (HHPopupType == 0) return;
    if (HHPopupType == 1 && !verifier()) return;
    if (HHPopupTextFont.isEmpty()) HHPopupTextFont = QStringLiteral("Arial");
    if (HHPopupTextSize.isEmpty()) HHPopupTextSize = QStringLiteral("10");
    if (HHPopupType == 4 && HHPopupText.isEmpty()) return;
    QString texte;
    switch (HHPopupType) {
    case 1:
        if (!CheckPopupFile(HHPopupFile)) return;
        texte = sujetPopup(Dossier_Aide(CHMFile) + HHPopupFile, HHPopupID);
        break;
    case 2: break;  // the program has no string table: nothing to show
    case 4: texte = HHPopupText; break;
    default: return;
    }
    if (!texte.isEmpty()) {
        QFont police(HHPopupTextFont);
        police.setPointSizeF(std::max(1.0, HHPopupTextSize.toDouble()));
        police.setBold(HHPopupTextBold);
        police.setItalic(HHPopupTextItalic);
        police.setUnderline(HHPopupTextUnderline);
        const int encre = HHPopupCustomColors ? HHPopupCustomTextColor : HHPopupTextColor;
        const int fond = HHPopupCustomColors ? HHPopupCustomBackColor : HHPopupBackColor;
        // Background 0 (the value after a reset) keeps the popup's own background, so the
        // black text stays readable.
        Aide_Bulle(texte, police, CouleurQt(encre), fond == 0 ? QColor() : CouleurQt(fond));
    }
    HHPopupTextColor = HHPopupBackColor = HHPopupCustomTextColor = HHPopupCustomBackColor = 0;
    HHPopupTextFont = QStringLiteral("Arial");
    HHPopupTextSize = QStringLiteral("10");
    HHPopupTextBold = HHPopupTextItalic = HHPopupTextUnderline = false;
}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget*) { Aide_Mode_QuestCeQue(); }

void HTMLHelp::HHClose() { Fermer_Aide(); }

void HTMLHelp::HHCheckRegistry(const QString& chemin) {
    if (chemin.isEmpty()) return;
    regFileExists_ = false;
    if (!CheckCHMFile(chemin)) return;
    // No help registry on this system: never registered.
    regFileName_.clear();
    regFilePath_.clear();
}

void HTMLHelp::HHRegister(const QString& chemin) {
    if (chemin.isEmpty() || !CheckCHMFile(chemin)) return;
    HHCheckRegistry(chemin);
    QString c = chemin;
    if (!EnsureFileExists(c)) return;
    MsgWarning(QStringLiteral("Kordavin - Fichier d'aide: HHRegister Error"));
}

void HTMLHelp::HHUnRegister(const QString& chemin) {
    if (chemin.isEmpty() || !CheckCHMFile(chemin)) return;
    HHCheckRegistry(chemin);
    MsgInfo(QStringLiteral("The file ") + chemin + QStringLiteral(" is not registered.  ") +
            QStringLiteral("HHUnRegister will not be run as no action need be taken."));
}

bool HTMLHelp::HHVerifyMinConfig(int, int) { return false; }

QString HTMLHelp::HHSetHelpFile(int choix) const {
    if (choix == 1) return Chemin_Programme() + QStringLiteral("Library.chm");
    if (choix == 2) return QStringLiteral("Library.txt");
    return QString();
}

HTMLHelp& Aide_HTML() {
    static HTMLHelp aide;
    return aide;
}

QString Fichier_Aide() { return Chemin_Programme() + QStringLiteral("kordavin.chm"); }

void Afficher_Rubrique_Aide(int rubrique) {
    Aide_HTML().CHMFile = Fichier_Aide();
    Aide_HTML().HHTopicID = rubrique;
    Aide_HTML().HHDisplayTopicID(nullptr);
}
