/*
 * Drives the whole program as a user does: keys and clicks go to its widgets, and the answers to
 * its dialogs are queued or scripted before the command that asks for them. SetUp puts hooks in
 * place of the desktop, the help and the physical-state question, and TearDown takes them out
 * again. lancer sets f, through which the other steps reach the main window, and quitter clears
 * it, so one test can run the program several times. What the program wrote is then read back from
 * label files and PDFs.
 */
#include "Parcours.h"
#include "Communs.h"
#include "OutilsPdf.h"

#include "document/Etat.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Aide.h"
#include "platform/ControlesVB.h"
#include "platform/GrilleTable.h"
#include "platform/Imprimante.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "printing/Draw_on_Printer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QTimer>

void ParcoursUtilisateur::SetUp() {
    FenetreKordavinTest::SetUp();
    // The PDF file printer, started afresh: no CUPS queue is reached from a test.
    qunsetenv("CUPS_SERVER");
    Imprimante::reinitialiser();
    Reinitialiser_Impression();
    Definir_Chemin_Programme(QString());
    // Help pages are not opened from a test.
    InstallerAfficheurAide([](const QString&, int) {});
    // What the program hands to the desktop (a published sheet, a folder) is recorded, never
    // opened.
    InstallerOuvreurBureau([this](const QUrl& u) {
        ouvertes_.push_back(u);
        return true;
    });
    // etatPhysique_ is looked up when the question comes, so a test may set it after SetUp.
    // Without it the first option is the answer, or an empty text when there are no options.
    Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& options) {
        questions_.push_back(q);
        return etatPhysique_ ? etatPhysique_(q, options) : options.value(0);
    };
}

void ParcoursUtilisateur::TearDown() {
    // A script whose timer found no modal window leaves its count standing, so it is reported here
    // too.
    EXPECT_EQ(fenetresAttendues_, 0) << "a window the road expected was never shown";
    // The hook captures this fixture and must not outlive it.
    Reponse_Scriptee_Etat_Physique = nullptr;
    InstallerAfficheurAide({});
    f = nullptr;
    FenetreKordavinTest::TearDown();
    InstallerOuvreurBureau({});
    Imprimante::reinitialiser();
    Definir_Chemin_Programme(QString());
}

void ParcoursUtilisateur::lancer(const QString& etiquette) {
    // The quotes keep a path with blanks in one piece; no label gives an empty command line, not a
    // pair of quotes.
    f = demarrer(etiquette.isEmpty() ? QString() : u'"' + etiquette + u'"');
    f->show();
    QApplication::setActiveWindow(f);
}

void ParcoursUtilisateur::quitter() {
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(modifie()) << "the road saves before it quits";
    // Counted, not cleared, so that earlier messages stay readable: with 2 before, exactly 3 must
    // follow.
    const size_t avant = dialogues().messages.size();
    dialogues().reponses.push_back(vbYes);
    f->Mnu_End->trigger();
    ASSERT_EQ(dialogues().messages.size(), avant + 1);
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Voulez-vous quitter l'application ?"));
    EXPECT_FALSE(f->isVisible());
    frmKordavin::unload();
    // Objects handed to deleteLater are destroyed now, before another lancer builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = nullptr;
}

bool ParcoursUtilisateur::modifie() const { return f && f->Caption().endsWith(QStringLiteral(" - *")); }

void ParcoursUtilisateur::rouvrir(const QString& chemin) {
    quitter();
    lancer();
    // quitter has just recorded its question; without this the check for no message below would
    // fail.
    dialogues().messages.clear();
    dialogues().fichiers.push_back(chemin);
    f->Mnu_Open->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    EXPECT_EQ(Chemin_Stockage + Fichier_Etiquette, chemin);
}

void ParcoursUtilisateur::taper(QWidget* boite, const QString& texte) {
    boite->setFocus();
    // Codes 33 to 126 go as plain key clicks. Others carry their text in the event: "é" (233) is
    // sent as an unknown key with the text "é". Nothing is selected first, so existing text is not
    // replaced unless the caller selects it.
    for (QChar c : texte) {
        if (c == QLatin1Char('\n')) QTest::keyClick(boite, Qt::Key_Return);
        else if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(boite, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, boite, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ParcoursUtilisateur::raccourci(Qt::Key touche) {
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, touche, Qt::ControlModifier);
}

void ParcoursUtilisateur::cliquer(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // A disabled widget ignores clicks, and the test would fail only later, far from the cause. A
    // failed ASSERT leaves this method only; the calling test goes on.
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void ParcoursUtilisateur::cliquerCellule(GrilleTable* grille, int ligne, int colonne) {
    // The model does not count the fixed rows: with one of them, ligne 3 is model row 2.
    const QModelIndex i = grille->model()->index(ligne - grille->FixedRows(), colonne);
    // Scrolled first, because visualRect is in viewport coordinates and the click must land in the
    // visible part.
    grille->scrollTo(i);
    const QRect r = grille->visualRect(i);
    ASSERT_TRUE(r.isValid()) << ligne << "," << colonne;
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, r.center());
}

void ParcoursUtilisateur::pendantFenetre(const char* nom, std::function<void(QDialog&)> script) {
    ++fenetresAttendues_;
    const QString attendu = QString::fromLatin1(nom);
    // Fires once the window's own loop runs: the window is then the active modal one.
    QTimer::singleShot(0, [this, attendu, script] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no modal window shown, " << attendu.toStdString() << " expected";
            return;
        }
        --fenetresAttendues_;
        EXPECT_EQ(QString::fromLatin1(d->metaObject()->className()), attendu);
        script(*d);
        // A window left open would keep the command that opened it waiting in its modal loop.
        if (d->isVisible()) d->reject();
    });
}

QString ParcoursUtilisateur::copierTableAnnexeVI(const QByteArray& avant, const QByteArray& section) {
    QFile source(annexeVI());
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << "the Annex VI table fixture is missing";
    QByteArray octets = source.readAll();
    if (!avant.isEmpty()) {
        // The leading line feed matches the name only at the start of a line. If it is found at
        // 120, the insertion goes to 121, just before the bracket, so `avant` must end its own
        // last line.
        const qsizetype place = octets.indexOf("\n[" + section + "]");
        EXPECT_GE(place, 0) << section.toStdString();
        octets.insert(place + 1, avant);
    }
    const QString table = donnees_ + QStringLiteral("DataSubs.sbs");
    QFile::remove(table);
    QFile cible(table);
    EXPECT_TRUE(cible.open(QIODevice::WriteOnly) && cible.write(octets) == octets.size());
    return table;
}

ContenuEtiquette ParcoursUtilisateur::lireEtiquette(const QString& chemin) {
    IniFile::viderCache();
    ContenuEtiquette c;
    // A section without keys leaves no entry, and a key read twice keeps its last value.
    for (const QString& s : IniFile::sections(chemin))
        for (const auto& [cle, valeur] : IniFile::entrees(chemin, s)) c[s][cle] = valeur;
    return c;
}

void ParcoursUtilisateur::rouvrirEtComparer(const QString& chemin) {
    ASSERT_FALSE(modifie()) << f->Caption().toStdString();
    const QByteArray octets = lireOctets(chemin);
    ASSERT_FALSE(octets.isEmpty()) << chemin.toStdString();
    const ContenuEtiquette avant = lireEtiquette(chemin);
    rouvrir(chemin);
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    // The values show which key changed; the bytes also catch a change of order or layout.
    EXPECT_EQ(lireEtiquette(chemin), avant);
    EXPECT_EQ(lireOctets(chemin), octets);
}

QString ParcoursUtilisateur::valeur(const QString& fichier, const QString& section, const QString& cle) {
    IniFile::viderCache();
    return IniFile::lire(fichier, section, cle);
}

QString ParcoursUtilisateur::reglage(const QString& section, const QString& cle) const { return valeur(Fichier_INI, section, cle); }

QStringList ParcoursUtilisateur::textesMessages() const {
    QStringList t;
    for (const QString& m : Scripts().textes()) t << m;
    return t;
}

QString ParcoursUtilisateur::executer(const QString& programme, const QStringList& arguments, int* code) {
    return Sortie_Programme(programme, arguments, code);
}

QString ParcoursUtilisateur::textePdf(const QString& pdf) { return Texte_Pdf(pdf); }

QString ParcoursUtilisateur::compacter(const QString& texte) { return Texte_Compact(texte); }

int ParcoursUtilisateur::occurrences(const QString& texteCompact, const QString& motif) {
    const QString m = compacter(motif);
    // An empty motif would match without moving i forward, and the loop would not end.
    if (m.isEmpty()) return 0;
    int n = 0;
    // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, so 2 times.
    for (qsizetype i = texteCompact.indexOf(m); i >= 0; i = texteCompact.indexOf(m, i + m.size())) ++n;
    return n;
}

int ParcoursUtilisateur::pages(const QString& pdf) { return Pages_Pdf(pdf); }

bool FenetresSansClavier::eventFilter(QObject*, QEvent* e) {
    // The type is tested before the cast, since only focus events carry a reason. Returning true
    // swallows the event; focus lost by a click or Tab still passes.
    if (e->type() != QEvent::FocusOut || static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) return false;
    QWidget* active = QApplication::activeWindow();
    return qobject_cast<frmSplash*>(active) || qobject_cast<frmEtiquette*>(active);
}
