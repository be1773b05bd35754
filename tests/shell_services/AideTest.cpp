// The help: a French page for every topic, the help window's tabs, look-ups and the
// warnings of a missing help folder, page or link.
#include "KordavinTest.h"

#include "platform/Aide.h"
#include "platform/FenetreAide.h"
#include "platform/dossiers.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace {

// Checks the help system at three levels: the pages on disk, the index functions, and the HTMLHelp
// object that opens the help window. HTMLHelp is driven by properties: a test sets the file,
// topic, keyword or popup fields, then calls a display method, which acts on them. Results are
// read from the window returned by Fenetre_Aide() or from the messages that dialogues() recorded;
// two tests install a callback that collects topic numbers instead. The window, that callback and
// the program folder outlive a single test, so the fixture puts them back after each one.
const QString kTitre = QStringLiteral("Kordavin - Fichier d'aide");

class AideTest : public KordavinTest {
protected:
    // Undoes the state that would leak into the next test. The window must be gone because a later
    // test expects Fenetre_Aide() to be null; deleting a null pointer does nothing, so tests that
    // opened no window pass through here too. The callbacks installed by tests capture a local
    // vector by reference, so they must not stay installed once the test body has returned.
    void TearDown() override {
        Fermer_Aide();
        delete Fenetre_Aide();
        InstallerAfficheurAide({});
        Definir_Chemin_Programme(QString());
        KordavinTest::TearDown();
    }
    // The cast gives null when no window exists, so tests assert on it before the first use.
    FenetreAide* fenetre() const { return qobject_cast<FenetreAide*>(Fenetre_Aide()); }
    // A program folder of the test's own, with the given pages in "aide/".
    QString programme(const QStringList& pages) {
        // The path keeps its trailing slash, since callers append "aide/..." to it directly. The
        // folder is not emptied between calls in one test, so pages written by an earlier call
        // remain.
        const QString dossier = chemin(QStringLiteral("programme/"));
        QDir().mkpath(dossier + QStringLiteral("aide"));
        for (const QString& p : pages) {
            QFile f(dossier + QStringLiteral("aide/") + p);
            // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
            // compile in a function returning QString.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html><head><title>T</title></head><body><h1>T</h1></body></html>");
        }
        // From here on Chemin_Programme() means this folder, until TearDown sets it back to an
        // empty path.
        Definir_Chemin_Programme(dossier);
        return dossier;
    }
};

TEST_F(AideTest, EveryTopicHasAFrenchPageNamingItsWindowWithLocalLinksOnly) {
    const QString dossier = Chemin_Programme() + QStringLiteral("aide/");
    // Captures the value of href and src attributes written in double quotes; links quoted
    // otherwise would go unchecked.
    static const QRegularExpression liens(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const EntreeRubriqueAide& r : Rubriques_Aide()) {
        const QString page = dossier + Page_Rubrique(r.numero);
        SCOPED_TRACE(page.toStdString());
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // The decoder replaces invalid bytes instead of stopping, so a page saved in another
        // encoding shows up only through hasError().
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8.decode(octets);
        EXPECT_FALSE(utf8.hasError());
        EXPECT_TRUE(html.contains(QLatin1String("<meta charset=\"utf-8\"/>")));
        EXPECT_TRUE(html.contains(QLatin1String("<html lang=\"fr\">")));
        // Well formed, so the contents tree and the index read it whole.
        QXmlStreamReader xml(html);
        QString titre;
        // atEnd() is also true after a parse error, so the loop ends on a broken page and
        // hasError() must be tested afterwards. readElementText() raises an error when the h1
        // holds child elements, so the title must be plain text.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("h1")) titre = xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(titre, QString::fromUtf8(r.fenetre));
        EXPECT_TRUE(html.contains(QLatin1String("<meta name=\"keywords\" content=\"")));
        for (auto it = liens.globalMatch(html); it.hasNext();) {
            const QString cible = it.next().captured(1);
            // Rejects anything with a scheme ("https:", "mailto:") as well as addresses starting
            // with "//".
            EXPECT_FALSE(cible.contains(QLatin1String("//")) || cible.contains(u':')) << cible.toStdString();
            // The anchor is cut off before the file test: "4100.html#x" is looked up as
            // "4100.html". A link made of an anchor alone leaves an empty name, hence the folder
            // itself, and fails.
            EXPECT_TRUE(QFileInfo(dossier + cible.section(u'#', 0, 0)).isFile()) << cible.toStdString();
        }
    }
}

TEST_F(AideTest, HelpMenuOpensTheContentsAndTheIndexOnTheirTabs) {
    HTMLHelp aide;
    aide.CHMFile = Fichier_Aide();
    aide.HHDisplayContents();
    ASSERT_NE(fenetre(), nullptr);
    EXPECT_EQ(fenetre()->windowTitle(), QStringLiteral("Aide de Kordavin"));
    EXPECT_EQ(fenetre()->onglets->tabText(fenetre()->onglets->currentIndex()), QStringLiteral("Sommaire"));
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("index.html"));
    EXPECT_EQ(aide.HHWndHandle(), fenetre());
    // The contents tree: the six parts of the contents page, every entry naming a page.
    QTreeWidget* arbre = fenetre()->sommaire;
    EXPECT_EQ(arbre->topLevelItemCount(), 6);
    int entrees = 0;
    // The iterator visits items at every depth, parts included. An item without a page name would
    // resolve to the folder and fail isFile().
    for (QTreeWidgetItemIterator it(arbre); *it; ++it, ++entrees)
        EXPECT_TRUE(QFileInfo(fenetre()->dossier() + (*it)->data(0, Qt::UserRole).toString()).isFile());
    // Allows one topic to have no entry in the tree.
    EXPECT_GE(entrees, int(Rubriques_Aide().size()) - 1);
    // A click on an entry shows its page.
    arbre->itemClicked(arbre->topLevelItem(0)->child(2), 0);
    // Fixes the order of the contents: the third child of the first part must lead to this page.
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2200.html"));

    aide.HHDisplayIndex();
    EXPECT_EQ(fenetre()->onglets->currentIndex(), 1);
    EXPECT_GT(fenetre()->index->count(), 50);
    aide.HHDisplaySearch();
    // Search has no tab of its own: it stays on the index tab and puts the focus in the filter
    // box.
    EXPECT_EQ(fenetre()->onglets->currentIndex(), 1);
    EXPECT_EQ(fenetre()->focusWidget(), fenetre()->filtre);
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(AideTest, IndexFilterIgnoresCaseAndAccentsAndAKeywordLookUpShowsItsPage) {
    const QList<MotCleAide> index = Index_Aide(Chemin_Programme() + QStringLiteral("aide/"));
    // Typed without accents and in capitals, it must still find the preferences page first.
    const QList<MotCleAide> trouves = Filtrer_Index(index, QStringLiteral("PREFERENCES"));
    ASSERT_FALSE(trouves.isEmpty());
    EXPECT_EQ(trouves.first().page, QStringLiteral("4100.html"));
    EXPECT_TRUE(Filtrer_Index(index, QStringLiteral("zzz introuvable")).isEmpty());
    // An empty filter keeps the whole index.
    EXPECT_EQ(Filtrer_Index(index, QString()).size(), index.size());

    HTMLHelp aide;
    aide.CHMFile = Fichier_Aide();
    aide.HHKeyword = QStringLiteral("IMDG");
    aide.HHDisplayKeyword();
    ASSERT_NE(fenetre(), nullptr);
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("4700.html"));
    // The look-up also leaves its keyword in the filter box.
    EXPECT_EQ(fenetre()->filtre->text(), QStringLiteral("IMDG"));
    // Nothing found: the default page, else the caller's message.
    aide.HHALink = QStringLiteral("aucun mot");
    // The default page takes precedence over the message, which is why it is cleared before the
    // second look-up.
    aide.HHDefaultURL = QStringLiteral("2300.html");
    aide.HHDisplayALink();
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2300.html"));
    aide.HHDefaultURL.clear();
    aide.HHMsgText = QStringLiteral("Aucune rubrique");
    aide.HHMsgTitle = QStringLiteral("Recherche");
    aide.HHDisplayALink();
    // Exactly one message: the look-up that fell back on the default page gave none.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Recherche"));
    // A page by its path, with an anchor.
    aide.HHTopicURL = QStringLiteral("4100.html");
    aide.HHDisplayTopicURL();
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("4100.html"));
}

TEST_F(AideTest, MissingHelpFolderOrPageWarnsWithThePathAndOpensNothing) {
    std::vector<int> topics;
    InstallerAfficheurAide([&](const QString&, int t) { topics.push_back(t); });
    struct Cas { QStringList pages; QString manque; };
    // First an empty help folder, then one holding only the contents page: in both the warning
    // names the requested page, and the contents page is not opened in its place.
    const Cas cas[] = {{{}, QStringLiteral("aide/4100.html")}, {{QStringLiteral("index.html")}, QStringLiteral("aide/4100.html")}};
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        const QString dossier = programme(c.pages);
        HTMLHelp aide;
        aide.CHMFile = Fichier_Aide();
        aide.HHTopicID = kAidePreferences;
        aide.HHDisplayTopicID();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const MessageEnregistre& m = dialogues().messages[0];
        EXPECT_EQ(m.titre, kTitre);
        EXPECT_EQ(m.icone(), vbExclamation);
        EXPECT_EQ(m.texte, QStringLiteral("Le fichier ") + dossier + c.manque + QStringLiteral(" n'a pas été trouvé.\n") +
                               QStringLiteral("Assurez-vous qu'il se trouve bien sur le répertoire de l'application."));
        // The callback was never reached, so the check for the page comes before any display.
        EXPECT_TRUE(topics.empty());
        EXPECT_EQ(Fenetre_Aide(), nullptr);
    }
    // No help folder at all: the folder is named.
    dialogues().messages.clear();
    // The program path still points to the folder made in the loop; only its "aide" subfolder
    // goes.
    QDir(chemin(QStringLiteral("programme/aide"))).removeRecursively();
    Afficher_Rubrique_Aide(kAideADR);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le fichier ") + Chemin_Programme() +
                                                         QStringLiteral("aide/ n'a pas été trouvé.")));
    EXPECT_TRUE(topics.empty());
}

TEST_F(AideTest, HelpFileNameIsCheckedAndABareNameLiesInTheProgramFolder) {
    std::vector<int> topics;
    InstallerAfficheurAide([&](const QString&, int t) { topics.push_back(t); });
    HTMLHelp aide;
    aide.HHTopicID = kAideOngletSubstance;
    aide.CHMFile = QStringLiteral("aide.txt");
    aide.HHDisplayTopicID();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("aide.txt n'est pas un fichier d'aide HTML valide."));
    EXPECT_TRUE(topics.empty());
    // Any case of the name will do: the pages are found by topic number.
    aide.CHMFile = QStringLiteral("KORDAVIN.CHM");
    aide.HHDisplayTopicID();
    // The display call writes the completed path back into the property.
    EXPECT_EQ(aide.CHMFile, Chemin_Programme() + QStringLiteral("KORDAVIN.CHM"));
    EXPECT_EQ(topics, std::vector<int>{kAideOngletSubstance});
    // Still the single message from "aide.txt": the second call succeeded silently.
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(AideTest, WindowHandleBeforeAnyDisplayWarns) {
    HTMLHelp aide;
    EXPECT_EQ(aide.HHWndHandle(), nullptr);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("No HTML Help window handle to retrieve."));
    EXPECT_EQ(dialogues().messages[0].titre, kTitre);
}

TEST_F(AideTest, BrokenLinkWarnsAndKeepsThePage) {
    Afficher_Aide(Fichier_Aide(), kAideOngletEtiquette);
    ASSERT_NE(fenetre(), nullptr);
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2000.html"));
    // Emitting the browser's signal stands in for a mouse click on the link.
    emit fenetre()->navigateur->anchorClicked(QUrl(QStringLiteral("absente.html")));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("aide/absente.html n'a pas été trouvé.")));
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2000.html"));
    // A web address is not followed.
    emit fenetre()->navigateur->anchorClicked(QUrl(QStringLiteral("https://exemple.org/")));
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2000.html"));
    // A good link, then back and forward.
    emit fenetre()->navigateur->anchorClicked(QUrl(QStringLiteral("4000.html")));
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("4000.html"));
    fenetre()->precedent->click();
    // Back leads straight to the first page, so neither the broken link nor the web address
    // entered the history.
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("2000.html"));
    fenetre()->suivant->click();
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("4000.html"));
    fenetre()->accueil->click();
    EXPECT_EQ(fenetre()->pageCourante(), QStringLiteral("index.html"));
}

TEST_F(AideTest, PopupShowsItsTextThenItsSettingsReset) {
    HTMLHelp aide;
    // Type 4 takes its text from HHPopupText, whereas type 1, used further down, takes it from the
    // file named in HHPopupFile.
    aide.HHPopupType = 4;
    aide.HHPopupTextItalic = true;
    aide.HHDisplayPopup();  // no text: nothing shown, the style stays; an empty font becomes the default
    EXPECT_TRUE(aide.HHPopupTextItalic);
    EXPECT_EQ(aide.HHPopupTextFont, QStringLiteral("Arial"));
    aide.HHPopupText = QStringLiteral("Bulle d'aide");
    aide.HHPopupTextFont = QStringLiteral("Tahoma");
    aide.HHPopupTextSize = QStringLiteral("12");
    aide.HHPopupTextBold = true;
    aide.HHPopupTextColor = 255;
    aide.HHPopupCustomColors = true;
    aide.HHDisplayPopup();
    // Once a popup has been shown, font, size, bold and colour return to their defaults, so a
    // caller must set them again before each popup.
    EXPECT_EQ(aide.HHPopupTextFont, QStringLiteral("Arial"));
    EXPECT_EQ(aide.HHPopupTextSize, QStringLiteral("10"));
    EXPECT_FALSE(aide.HHPopupTextBold);
    EXPECT_EQ(aide.HHPopupTextColor, 0);
    // The custom colours flag is not part of that reset.
    EXPECT_TRUE(aide.HHPopupCustomColors);
    aide.HHPopupType = 1;
    aide.CHMFile = Fichier_Aide();
    aide.HHPopupFile = QStringLiteral("bulles.doc");
    aide.HHDisplayPopup();
    // The only message of the test: neither the popup without text nor the one shown gave a
    // warning.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("The file specified as the text popup source, 'bulles.doc', is not a valid popup file."));
}

TEST_F(AideTest, RegistrationChangesNothingAndVersionsAreUnknown) {
    HTMLHelp aide;
    aide.HHUnRegister(Fichier_Aide());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("The file ") + Fichier_Aide() +
                                                 QStringLiteral(" is not registered.  HHUnRegister will not be run as no action need be taken."));
    EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
    aide.HHCheckRegistry(Fichier_Aide());
    EXPECT_TRUE(aide.HHRegFileName().isEmpty());
    EXPECT_FALSE(aide.HHRegFileExists());
    EXPECT_EQ(aide.HHVersion(), QStringLiteral("unknown"));
    EXPECT_EQ(aide.IEFriendlyName(), QStringLiteral("unknown"));
    // With versions unknown, a minimum configuration is reported as not met.
    EXPECT_FALSE(aide.HHVerifyMinConfig(16, 256));
    EXPECT_FALSE(aide.HHInstalled());
    EXPECT_EQ(aide.HHSetHelpFile(3), QString());
    EXPECT_EQ(aide.HHSetHelpFile(2), QStringLiteral("Library.txt"));
}

}  // namespace
