/*
 * Plays the user's part on the label window and the data-sheet editor through simulated keys,
 * clicks and menu triggers. Helpers that show a page also activate its window, because the keys
 * sent afterwards rely on focus. The editor is reached through the static hook frmFDS::Pilote,
 * which editer() sets for one menu trigger. A failed ASSERT leaves only the helper it stands in,
 * so a caller that must stop too has to check for it.
 */
#include "ParcoursFDS.h"

#include "main_window/Fenetres_Modales.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

void ParcoursFDSTest::TearDown() {
    // An exception thrown by an action skips the reset in editer(), leaving a pilot that refers to
    // dead locals.
    frmFDS::Pilote = nullptr;
    frmFDSPhrases::Pilote = nullptr;
    frmFDS::unload();
    InstallerExecuteurModal({});
    ParcoursUtilisateur::TearDown();
}

void ParcoursFDSTest::saisirCellule(Grille* g, QPlainTextEdit* editeur, int ligne, int colonne, const QString& texte) {
    ASSERT_FALSE(texte.isEmpty());
    // The floating label window may have taken the activation when it came back.
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setRow(ligne);
    g->setCol(colonne);
    // For "eau", the grid receives "e" and the editor "au".
    taper(g, texte.left(1));
    ASSERT_TRUE(editeur->isVisible()) << "no editor over cell " << ligne << "," << colonne;
    ASSERT_TRUE(editeur->hasFocus());
    taper(editeur, texte.mid(1));
    QTest::keyClick(editeur, Qt::Key_Return);
    ASSERT_FALSE(editeur->isVisible());
}

void ParcoursFDSTest::doubleCliquer(QAbstractItemView* vue, int ligne, int colonne) {
    const QPoint centre = vue->visualRect(vue->model()->index(ligne, colonne)).center();
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, centre);
}

void ParcoursFDSTest::cocherItem(QWidget* liste, int k) {
    auto* l = qobject_cast<QAbstractItemView*>(liste);
    ASSERT_NE(l, nullptr);
    l->setFocus();
    // Space acts on the current item, and toggles it: a second call undoes the first.
    l->setCurrentIndex(l->model()->index(k, 0));
    QTest::keyClick(l, Qt::Key_Space);
}

void ParcoursFDSTest::montrerListeMentions(frmKordavin* f, const ListeCoches* l) {
    f->sstKordavin->setCurrentIndex(4);
    for (int i = 0; i < f->sstSGH->count(); ++i)
        if (f->sstSGH->widget(i)->isAncestorOf(l)) f->sstSGH->setCurrentIndex(i);
    QApplication::setActiveWindow(f);
}

void ParcoursFDSTest::cliquerTexteItem(ListeCoches* l, int k) {
    const QRect r = l->visualItemRect(l->item(k));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 20, r.center().y()));
}

void ParcoursFDSTest::commencerComposant(frmKordavin* f, const QString& premiereLettre) {
    f->sstKordavin->setCurrentIndex(2);
    QApplication::setActiveWindow(f);
    Grille* g = f->fgdComposants;
    g->setFocus();
    g->setRow(0);
    g->setCol(2);
    taper(g, premiereLettre);
}

QStringList ParcoursFDSTest::codesCoches(const ListeCoches* l) {
    QStringList c;
    for (int k = 0; k < l->ListCount(); ++k)
        if (l->Selected(k)) c << l->List(k).section(u':', 0, 0).trimmed();
    return c;
}

void ParcoursFDSTest::montrerVLE(frmFDS& e) {
    for (int i = 0; i < e.sstFDS->count(); ++i)
        if (e.sstFDS->widget(i)->isAncestorOf(e.fgdVLE)) e.sstFDS->setCurrentIndex(i);
    e.lstComposantsVLE->setListIndex(0);
}

void ParcoursFDSTest::editer(const std::function<void(frmFDS&)>& action) {
    bool ouvert = false;
    // The lambda must run before trigger() returns: it holds references to this call's locals, and
    // `ouvert` is read right after.
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        action(e);
    };
    f->Mnu_FDS->trigger();
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(ouvert) << "the editor did not open";
}

QSet<QByteArray> ParcoursFDSTest::imagesPubliees(const QString& pdf) {
    const QString images = chemin(QStringLiteral("images"));
    // Pictures left by an earlier call would otherwise be counted with this sheet's.
    QDir(images).removeRecursively();
    QDir().mkpath(images);
    int code = -1;
    executer(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, images + QStringLiteral("/i")}, &code);
    EXPECT_EQ(code, 0);
    // Being a set, it keeps a picture embedded twice only once.
    QSet<QByteArray> octets;
    for (const QString& n : QDir(images).entryList(QDir::Files)) octets.insert(lireOctets(images + u'/' + n));
    return octets;
}
