// The exposure limits of the data-sheet editor when the working document of the open label is
// damaged behind the program's back and made anew: the save after the remake writes the rows of
// every entry the user changed since the last save that reached the label file, and only
// those; rows only looked at come back from the remade document. Keys and clicks go to the
// widget that has the focus, the editor's window shown and active.
#include "DocumentsAbimes.h"
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/RuntimeVB.h"
#include "platform/ini.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <ostream>
#include <set>

namespace {

const QChar kSep(160);

// A row as stored: its six cells.
using Ligne = QStringList;

Ligne ligne(const QString& pays, const QString& ppm8 = QString(), const QString& base = QString()) {
    return {pays, ppm8, QString(), QString(), QString(), base};
}

}  // namespace

class LimitesDocumentRefait : public ParcoursFDSTest {
protected:
    QString etiquette() const { return stockage_ + QStringLiteral("Acide.sgh"); }

    // The label file as an earlier session saved it: a mixture of water and ethanol; ethanol
    // has a Swiss limit; with `toutes`, the mixture and water have limits too.
    void ecrireEtiquette(bool toutes) {
        QFile::remove(etiquette());
        ecrireFichier(QDir(chemin(QString())).relativeFilePath(etiquette()),
                      etiquetteEntiere(QByteArray("[Substance]\r\nSubstance=Acide\r\nSubstance ou m\xE9lange=1\r\n") +
                                       (toutes ? "Pays0=Belgique\xA0" "1\xA0\xA0\xA0\xA0" "AR\r\n" : "") +
                                       "[FDS]\r\nSec16_2=Revision 3\r\n"
                                       "[Composant0]\r\nDenomination=Eau\r\n%min=40\r\n" +
                                       (toutes ? "Pays0=Espagne\xA0\xA0\xA0\xA0\xA0RD\r\nPays1=Danemark\xA0" "2\xA0\xA0\xA0\xA0\r\n" : "") +
                                       "[Composant1]\r\nDenomination=Ethanol\r\n%min=60\r\n"
                                       "Pays0=Suisse\xA0" "500\xA0\xA0\xA0\xA0SUVA\r\n"));
    }
    void ouvrirEtiquette(bool toutes = false) {
        ecrireEtiquette(toutes);
        dialogues().fichiers.push_back(etiquette());
        f->Mnu_Open->trigger();
        ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
    }

    // The rows of an entry's section in a label file, as stored.
    static std::vector<Ligne> lignesFichier(const QString& fichier, const QString& section) {
        IniFile::viderCache();
        std::vector<Ligne> lignes;
        for (int k = 0;; ++k) {
            const QString v = valeur(fichier, section, QStringLiteral("Pays") + QString::number(k));
            if (v.isEmpty()) break;
            lignes.push_back(v.split(kSep));
        }
        return lignes;
    }
    // The rows the grid shows.
    static std::vector<Ligne> lignesGrille(const frmFDS& e) {
        std::vector<Ligne> lignes;
        for (int r = 0; r < e.fgdVLE->Rows(); ++r) {
            Ligne l;
            for (int c = 0; c < 6; ++c) l << e.fgdVLE->TextMatrix(r, c);
            lignes.push_back(l);
        }
        return lignes;
    }

    // The page of section 8.1 in front, as a click on its tab brings it.
    static void pageLimites(frmFDS& e) {
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(e.fgdVLE)) e.sstFDS->setCurrentIndex(i);
        QApplication::setActiveWindow(&e);
    }
    // A click on entry k of the list of the product and its components.
    static void choisirEntree(frmFDS& e, int k) {
        pageLimites(e);
        ListeCoches* l = e.lstComposantsVLE;
        const QRect r = l->visualItemRect(l->item(k));
        ASSERT_TRUE(r.isValid()) << k;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(l->currentRow(), k);
    }
    void taperLimite(frmFDS& e, int ligne, int colonne, const QString& texte) {
        pageLimites(e);
        saisirCellule(e.fgdVLE, e.txtVLE, ligne, colonne, texte);
    }
};

// After a damage, the list only moved to a component to look at its limits (the grid read
// nothing from the damaged document), "Enregistrer" twice, the editor closed: the component's
// Swiss limit, stored in the label file, is still there, and the grid shows it again once the
// working document is made anew.
TEST_F(LimitesDocumentRefait, RowsOnlyLookedAtAfterADamageStayAsTheLabelFileHoldsThem) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(69)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        const std::vector<Ligne> suisse = lignesFichier(etiquette(), QStringLiteral("Composant1"));
        ASSERT_EQ(suisse, (std::vector<Ligne>{{QStringLiteral("Suisse"), QStringLiteral("500"), {}, {}, {}, QStringLiteral("SUVA")}}));
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            d.abimer(Chemin_Document_Etiquette());
            choisirEntree(e, 2);
            cliquer(e.cmdSave);
            // The first save after the damage is refused and told once; the label file keeps
            // its rows.
            ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
            EXPECT_EQ(lignesGrille(e), suisse);
            // The first country is the current cell, as the user starts typing there.
            EXPECT_EQ(e.fgdVLE->Row(), 0);
            EXPECT_EQ(e.fgdVLE->Col(), 0);
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
            EXPECT_EQ(lignesGrille(e), suisse);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")), suisse);
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Substance")).empty());
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Limits typed for the mixture, the list moved to a component and a limit typed there, then the
// damage: the save after the remake writes both entries' rows, and the closing keeps them.
TEST_F(LimitesDocumentRefait, EveryEntryChangedBeforeTheDamageIsWrittenAfterTheRemake) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(70)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            choisirEntree(e, 0);
            taperLimite(e, 0, 0, QStringLiteral("Belgique"));
            taperLimite(e, 0, 1, QStringLiteral("20"));
            choisirEntree(e, 2);
            taperLimite(e, 0, 5, QStringLiteral("OAW"));
            ASSERT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            d.abimer(Chemin_Document_Etiquette());
            cliquer(e.cmdSave);
            ASSERT_EQ(dialogues().messages.size(), 1u) << textesMessages().join(u'|').toStdString();
            dialogues().messages.clear();
            cliquer(e.cmdSave);
            EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")),
                      (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
            EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                      (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
            // The other entries show what was typed.
            choisirEntree(e, 0);
            EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Belgique"), QStringLiteral("20"))}));
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("OAW"))}));
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Composant0")).empty());
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Found by the property: a folder in the working document's place (every write of the rows
// fails, told), a limit typed, a row added, "Enregistrer": the refused save tried the rows again
// with the row added, which no edit or key had stored yet, and the label file got it after the
// remake. The rows written are those the user changed: the limit typed; the row added goes with
// the rows loaded again from the new document, as it goes whenever they are loaded, and a row
// added from then on is stored by its key.
TEST_F(LimitesDocumentRefait, ARowAddedWaitsForItsKeyAlsoWhenTheRowsCouldNotBeStored) {
    lancer();
    ouvrirEtiquette();
    dialogues().messages.clear();
    editer([&](frmFDS& e) {
        const QByteArray avant = lireOctets(etiquette());
        Degats_Fichier(0)[4].abimer(Chemin_Document_Etiquette());
        taperLimite(e, 0, 0, QStringLiteral("V[1]"));
        cliquer(e.cmdAddVLE);
        ASSERT_EQ(e.fgdVLE->Rows(), 2);
        dialogues().messages.clear();
        cliquer(e.cmdSave);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_EQ(lireOctets(etiquette()), avant);
        dialogues().messages.clear();
        cliquer(e.cmdSave);
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("V[1]"))}));
        EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("V[1]"))}));
        // A row added, a key stores it.
        cliquer(e.cmdAddVLE);
        e.fgdVLE->setFocus();
        QTest::keyClick(e.fgdVLE, Qt::Key_Down);
        cliquer(e.cmdSave);
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("V[1]")), ligne(QString())}));
    });
    EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
    EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
              (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
}

// Found by the property on the old code: a damage, "Enregistrer" (refused, the document made
// anew), a row added to the mixture's limits, the editor closed: the closing wrote the grid as
// it showed it, the row added included, though no edit or key stored it and nothing of the
// mixture's rows had changed.
TEST_F(LimitesDocumentRefait, AfterARemakeTheClosingWritesNoRowsThatWereNotChanged) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(71)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            d.abimer(Chemin_Document_Etiquette());
            cliquer(e.cmdSave);
            ASSERT_FALSE(dialogues().messages.empty());
            dialogues().messages.clear();
            pageLimites(e);
            cliquer(e.cmdAddVLE);
            ASSERT_EQ(e.fgdVLE->Rows(), 2);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(lignesFichier(etiquette(), QStringLiteral("Substance")).empty());
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// Found by the long run: a limit typed for the mixture, the list moved to water, the damage,
// the list moved back to the mixture (the grid read nothing from the damaged document), the
// closing refused and "Fermer quand même ?" answered No, a key that moves, the editor closed:
// the grid had kept the rows read from the damaged document for an entry the user had changed,
// and the key stored them over the limit typed.
TEST_F(LimitesDocumentRefait, AnEntryChangedBeforeTheDamageShowsItsRowsAgainAfterTheRemake) {
    lancer();
    for (const DegatFichier& d : Degats_Fichier(72)) {
        SCOPED_TRACE(d.quoi);
        ouvrirEtiquette();
        dialogues().messages.clear();
        editer([&](frmFDS& e) {
            taperLimite(e, 0, 0, QStringLiteral("x;y"));
            choisirEntree(e, 1);
            d.abimer(Chemin_Document_Etiquette());
            choisirEntree(e, 0);
            dialogues().reponses = {vbNo};
            e.close();
            ASSERT_TRUE(dialogues().reponses.empty());
            ASSERT_TRUE(e.isVisible());
            EXPECT_EQ(lignesGrille(e), (std::vector<Ligne>{ligne(QStringLiteral("x;y"))}));
            dialogues().messages.clear();
            e.fgdVLE->setFocus();
            QTest::keyClick(e.fgdVLE, Qt::Key_Left);
        });
        EXPECT_TRUE(dialogues().messages.empty()) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Substance")), (std::vector<Ligne>{ligne(QStringLiteral("x;y"))}));
        EXPECT_EQ(lignesFichier(etiquette(), QStringLiteral("Composant1")),
                  (std::vector<Ligne>{ligne(QStringLiteral("Suisse"), QStringLiteral("500"), QStringLiteral("SUVA"))}));
        raccourci(Qt::Key_N);
        dialogues().messages.clear();
    }
}

// ------------------------------------------------------------------------------------------
// The rule as a property: generated roads of the list moved between entries, cells typed,
// pasted or emptied, rows added or deleted, keys that move, the working document damaged in
// one of the five ways, "Enregistrer", the editor closed and opened again; after each save that
// reached the label file and after each closing, the label file's rows of every entry are the
// model's.

namespace {

using Lignes = std::vector<Ligne>;
constexpr int kEntrees = 3;  // the mixture, water, ethanol

// A stored cell holds no no-break space (the cell separator): it reads back as a blank.
Ligne forme(Ligne l) {
    while (l.size() < 6) l << QString();
    for (QString& c : l) c.replace(kSep, u' ');
    return l.mid(0, 6);
}
Lignes forme(const Lignes& lignes) {
    Lignes r;
    for (const Ligne& l : lignes) r.push_back(forme(l));
    // An entry without rows shows, and stores at its first save, one empty row.
    if (r.empty()) r.push_back(forme(Ligne{}));
    return r;
}

// The model, written from the rule: each entry's rows as the user left them (`lignes`), what
// the label file holds (`fichier`), the grid's entry and rows, the entries changed since the
// last save that reached the label file. A grid save stores the rows shown; rows that differ
// from those last read or stored are a change of the entry. While the working document is
// damaged, what it gives the grid when an entry is shown is not predicted: the model takes the
// rows the grid shows then (`lues`). A save after a damage is refused and the document made
// anew: every entry has the rows the user left it (the label file's for one not changed), and
// the grid shows them (a row added and not stored goes, as at any loading of the rows).
struct Attendu {
    std::array<Lignes, kEntrees> fichier, lignes;
    Lignes grille, lues;
    int courante = 0;
    bool abime = false;
    std::set<int> changees;
    int atteints = 0;

    void stocker() {
        if (grille != lues) {
            changees.insert(courante);
            lignes[size_t(courante)] = grille;
        }
        lues = grille;
    }
    void refaire() {
        abime = false;
        grille = lues = lignes[size_t(courante)];
    }
    void atteindreFichier() {
        ++atteints;
        fichier = lignes;
        changees.clear();
    }
};

// What generation knows: whether the document is damaged now (a second damage needs the file
// the first one left).
struct Etat {
    bool abime = false;
    int courante = 0;
};

}  // namespace

class LimitesDocumentRefaitPropriete;

namespace {

struct Banc {
    LimitesDocumentRefaitPropriete* t = nullptr;
    frmFDS* e = nullptr;
    Attendu m;
    std::vector<DegatFichier> degats;
    bool ferme = false;  // the editor was closed: open it again before the next action
    // What the road reached, told once per run (RC_TAG).
    int refaitsAvecChangees = 0, refaitsSurEntreeLue = 0, lecturesAbimees = 0, fichiersAtteints = 0;
};

using Commande = rc::state::Command<Etat, Banc>;

// A command's own values are drawn at full size: the road's length is kept short by its size,
// which would otherwise narrow every range to its first values.
template <typename T>
T tirer(rc::Gen<T> g) {
    return *rc::gen::resize(100, std::move(g));
}

// Texts typed: ordinary ones, "=", ";", brackets, Chr(159), a no-break space inside, a blank
// at the end (trimmed). A typed text starts with a letter or a digit: a blank or a control
// character on the grid opens the cell with its own text (F2), which is not typing. No
// control characters: what cannot be stored is kept out where it is typed, a rule of its own;
// no "France": that country takes values of the substance table, also a rule of its own. A
// no-break space stands only inside a text: at a cell's end it is stored as a blank that the
// line's end drops, the cell encoding's rule, not this one's.
rc::Gen<QString> texteTape() {
    return rc::gen::map(rc::gen::element<std::string>("Suisse", "Belgique", "Allemagne ", "50", "0,5", "TRGS 900", "a=b", "x;y",
                                                      "V[1]", "1\u00A02", "VME \u0178 VLE", "Autriche  "),
                        [](const std::string& s) { return QString::fromStdString(s); });
}
// Texts pasted: also blanks at both ends, and one longer than a stored value's 10,239
// characters.
rc::Gen<QString> texteColle() {
    return rc::gen::weightedOneOf<QString>(
        {{6, texteTape()},
         {2, rc::gen::map(texteTape(), [](const QString& t) { return QStringLiteral("  ") + t + QStringLiteral(" "); })},
         {1, rc::gen::just(QStringLiteral("Base ").repeated(2100))}});
}

}  // namespace

class LimitesDocumentRefaitPropriete : public LimitesDocumentRefait {
public:
    // The label file's rows of every entry.
    std::array<Lignes, kEntrees> lignesEtiquette() const {
        return {forme(lignesFichier(etiquette(), QStringLiteral("Substance"))), forme(lignesFichier(etiquette(), QStringLiteral("Composant0"))),
                forme(lignesFichier(etiquette(), QStringLiteral("Composant1")))};
    }
    void verifierFichier(const Attendu& m) const {
        const auto f = lignesEtiquette();
        for (int k = 0; k < kEntrees; ++k) RC_ASSERT(f[size_t(k)] == m.fichier[size_t(k)]);
    }
    static Lignes grille(const frmFDS& e) { return forme(lignesGrille(e)); }
    // The editor just opened: the label saved by its opening, the mixture's rows shown.
    void ouvert(Banc& b) {
        b.m.atteindreFichier();
        b.m.courante = 0;
        b.m.grille = b.m.lues = b.m.lignes[0];
        verifierFichier(b.m);
        RC_ASSERT(b.e->lstComposantsVLE->ListIndex() == 0);
        RC_ASSERT(grille(*b.e) == b.m.grille);
    }
    // A cell clicked, as the user picks it.
    static void cliquerCellule(frmFDS& e, int r, int c) {
        pageLimites(e);
        Grille* g = e.fgdVLE;
        QCoreApplication::processEvents();
        g->setFocus();
        const QRect rect = g->visualRect(g->model()->index(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
        g->setRow(r);
        g->setCol(c);
    }
    using LimitesDocumentRefait::dialogues;
    using LimitesDocumentRefait::pageLimites;
    using ParcoursFDSTest::cliquer;
    using ParcoursFDSTest::saisirCellule;
    void fermerEditeur(frmFDS& e) { e.close(); }

    void executer(const rc::state::Commands<Commande>& commandes);
};

namespace {

// Messages while the document is sound: none. A damage is told by the save it refuses.
void sansMessage(Banc& b, size_t avant) {
    if (!b.m.abime) RC_ASSERT(b.t->dialogues().messages.size() == avant);
}
void grilleCommeModele(Banc& b) {
    if (!b.m.abime) RC_ASSERT(LimitesDocumentRefaitPropriete::grille(*b.e) == b.m.grille);
}

struct Choisir : Commande {
    int k = tirer(rc::gen::inRange(0, kEntrees));
    void checkPreconditions(const Etat& s) const override { RC_PRE(k != s.courante); }
    void apply(Etat& s) const override { s.courante = k; }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        LimitesDocumentRefaitPropriete::pageLimites(e);
        ListeCoches* l = e.lstComposantsVLE;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k)).center());
        if (l->currentRow() != k) {
            // Rows that could not be stored keep the list on their entry (told): only while
            // the document is damaged.
            RC_ASSERT(b.m.abime);
            RC_ASSERT(b.t->dialogues().messages.size() > avant);
            return;
        }
        if (k != b.m.courante) {
            b.m.courante = k;
            b.m.grille = b.m.lues = b.m.abime ? LimitesDocumentRefaitPropriete::grille(e) : b.m.lignes[size_t(k)];
            if (b.m.abime) ++b.lecturesAbimees;
        }
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Choisir(" << k << ")"; }
};

// A cell typed (`colle` false) or pasted with Ctrl+V.
struct Saisir : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    int c = tirer(rc::gen::inRange(0, 6));
    bool colle = tirer(rc::gen::element(false, false, true));
    QString texte = tirer(colle ? texteColle() : texteTape());
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        if (colle) {
            QGuiApplication::clipboard()->setText(texte);
            LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
            QTest::keyClick(e.fgdVLE, Qt::Key_V, Qt::ControlModifier);
        } else {
            LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
            b.t->saisirCellule(e.fgdVLE, e.txtVLE, ligne, c, texte);
        }
        RC_ASSERT(!e.txtVLE->isVisible());
        b.m.grille[size_t(ligne)][c] = forme(Ligne{Trim(texte)})[0];
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override {
        os << (colle ? "Coller(" : "Taper(") << r << ", " << c << ", \"" << texte.left(40).toStdString() << (texte.size() > 40 ? "…" : "")
           << "\")";
    }
};

struct Vider : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    int c = tirer(rc::gen::inRange(0, 6));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, c);
        QTest::keyClick(e.fgdVLE, Qt::Key_Delete);
        b.m.grille[size_t(ligne)][c].clear();
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Vider(" << r << ", " << c << ")"; }
};

// A key that moves in the grid: it stores the rows, and changes nothing.
struct Naviguer : Commande {
    Qt::Key touche = tirer(rc::gen::element(Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        frmFDS& e = *b.e;
        LimitesDocumentRefaitPropriete::pageLimites(e);
        e.fgdVLE->setFocus();
        QTest::keyClick(e.fgdVLE, touche);
        RC_ASSERT(!e.txtVLE->isVisible());
        b.m.stocker();
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Naviguer(" << QKeySequence(touche).toString().toStdString() << ")"; }
};

struct Ajouter : Commande {
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        LimitesDocumentRefaitPropriete::pageLimites(*b.e);
        LimitesDocumentRefaitPropriete::cliquer(b.e->cmdAddVLE);
        // Stored with the next edit, key or deletion.
        b.m.grille.push_back(forme(Ligne{}));
        sansMessage(b, avant);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Ajouter"; }
};

struct Supprimer : Commande {
    int r = tirer(rc::gen::inRange(0, 4));
    bool oui = tirer(rc::gen::element(true, true, false));
    void apply(Etat&) const override {}
    void run(const Etat&, Banc& b) const override {
        frmFDS& e = *b.e;
        RC_ASSERT(size_t(e.fgdVLE->Rows()) == b.m.grille.size());
        const int ligne = r % e.fgdVLE->Rows();
        LimitesDocumentRefaitPropriete::cliquerCellule(e, ligne, 0);
        const size_t avant = b.t->dialogues().messages.size();
        b.t->dialogues().reponses = {oui ? vbYes : vbNo};
        LimitesDocumentRefaitPropriete::cliquer(e.cmdRemoveVLE);
        RC_ASSERT(b.t->dialogues().reponses.empty());
        if (!oui) return;
        if (b.m.grille.size() > 1) b.m.grille.erase(b.m.grille.begin() + ligne);
        else b.m.grille[0] = forme(Ligne{});
        b.m.stocker();
        // The question only.
        sansMessage(b, avant + 1);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Supprimer(" << r << (oui ? ", Oui)" : ", Non)"); }
};

// Another program damages the working document.
struct Abimer : Commande {
    int d = tirer(rc::gen::inRange(0, 5));
    void checkPreconditions(const Etat& s) const override { RC_PRE(!s.abime); }
    void apply(Etat& s) const override { s.abime = true; }
    void run(const Etat&, Banc& b) const override {
        b.degats[size_t(d)].abimer(Chemin_Document_Etiquette());
        RC_ASSERT(!::testing::Test::HasFatalFailure());
        b.m.abime = true;
    }
    void show(std::ostream& os) const override { os << "Abimer(" << Degats_Fichier(0)[size_t(d)].quoi << ")"; }
};

// After a refused save: told, the label file as it was, the document made anew.
void refusee(Banc& b, size_t avant) {
    if (!b.m.changees.empty()) ++b.refaitsAvecChangees;
    if (!b.m.changees.count(b.m.courante)) ++b.refaitsSurEntreeLue;
    const auto& m = b.t->dialogues().messages;
    RC_ASSERT(m.size() > avant);
    bool dit = false;
    for (size_t i = avant; i < m.size(); ++i) dit = dit || m[i].texte.contains(QStringLiteral("n'est plus ce que Kordavin y a écrit"));
    RC_ASSERT(dit);
    b.t->verifierFichier(b.m);
    b.m.refaire();
    RC_ASSERT(LimitesDocumentRefaitPropriete::grille(*b.e) == b.m.grille);
}

struct Enregistrer : Commande {
    void apply(Etat& s) const override { s.abime = false; }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        LimitesDocumentRefaitPropriete::cliquer(b.e->cmdSave);
        if (b.m.abime) {
            refusee(b, avant);
            return;
        }
        RC_ASSERT(b.t->dialogues().messages.size() == avant);
        b.m.atteindreFichier();
        b.t->verifierFichier(b.m);
        grilleCommeModele(b);
    }
    void show(std::ostream& os) const override { os << "Enregistrer"; }
};

// The editor's close button; after a damage the save is refused and "Fermer quand même ?"
// answered.
struct Fermer : Commande {
    bool oui = tirer(rc::gen::arbitrary<bool>());
    void apply(Etat& s) const override {
        if (!s.abime || oui) s.courante = 0;
        s.abime = false;
    }
    void run(const Etat&, Banc& b) const override {
        const size_t avant = b.t->dialogues().messages.size();
        if (b.m.abime) b.t->dialogues().reponses = {oui ? vbYes : vbNo};
        b.t->fermerEditeur(*b.e);
        RC_ASSERT(b.t->dialogues().reponses.empty());
        if (b.m.abime) {
            refusee(b, avant);
            if (!oui) {
                RC_ASSERT(b.e->isVisible());
                return;
            }
        } else {
            RC_ASSERT(b.t->dialogues().messages.size() == avant);
            b.m.atteindreFichier();
            b.t->verifierFichier(b.m);
        }
        RC_ASSERT(!b.e->isVisible());
        b.ferme = true;
    }
    void show(std::ostream& os) const override { os << (oui ? "Fermer(Oui)" : "Fermer(Non)"); }
};

}  // namespace

void LimitesDocumentRefaitPropriete::executer(const rc::state::Commands<Commande>& commandes) {
    Banc b;
    b.t = this;
    b.degats = Degats_Fichier(69);
    b.m.fichier = b.m.lignes = lignesEtiquette();
    Etat etat;
    size_t i = 0;
    std::exception_ptr echec;
    // One opening of the editor per stretch of the road between two closings.
    do {
        b.ferme = false;
        editer([&](frmFDS& e) {
            b.e = &e;
            try {
                ouvert(b);
                while (i < commandes.size() && !b.ferme) {
                    const Commande& c = *commandes[i++];
                    // LIMITES_TRACE=1: each action of the road printed as it runs.
                    if (std::getenv("LIMITES_TRACE")) c.show(std::cerr << "  "), std::cerr << std::endl;
                    c.checkPreconditions(etat);
                    c.run(etat, b);
                    c.apply(etat);
                }
                RC_ASSERT(b.e->lstComposantsVLE->ListIndex() == b.m.courante);
                // The road ends on a damage: its closing is refused, and closed all the same.
                if (!b.ferme && b.m.abime) dialogues().reponses = {vbYes};
            } catch (...) {
                echec = std::current_exception();
            }
            b.e = nullptr;
        });
        if (echec) std::rethrow_exception(echec);
        RC_ASSERT(!::testing::Test::HasFailure());
        // The closing at the end of the road saves, unless a damage refuses it.
        if (!b.ferme) {
            RC_ASSERT(dialogues().reponses.empty());
            if (!b.m.abime) b.m.atteindreFichier();
            verifierFichier(b.m);
        }
    } while (i < commandes.size());
    RC_CLASSIFY(b.refaitsAvecChangees > 0, "made anew with entries changed");
    RC_CLASSIFY(b.refaitsSurEntreeLue > 0, "made anew, the grid's entry only looked at");
    RC_CLASSIFY(b.lecturesAbimees > 0, "an entry read from the damaged document");
}

PROPRIETE_F(LimitesDocumentRefaitProprietes, LimitesDocumentRefaitPropriete, ChangedRowsSurviveARemakeAndRowsOnlyLookedAtComeFromTheLabelFile, 30, 1000) {
    lancer();
    // Every entry has rows: whatever a damaged document gives the grid differs from them.
    ouvrirEtiquette(true);
    // While the document is damaged, the list is moved more often: what the grid then reads
    // is where rows only looked at could be taken for the user's.
    const auto sain = rc::state::gen::execOneOfWithArgs<Choisir, Choisir, Saisir, Saisir, Saisir, Vider, Naviguer, Ajouter, Supprimer, Abimer,
                                                        Abimer, Enregistrer, Fermer>();
    const auto abime = rc::state::gen::execOneOfWithArgs<Choisir, Choisir, Choisir, Saisir, Saisir, Vider, Vider, Naviguer, Naviguer,
                                                         Ajouter, Supprimer, Enregistrer, Enregistrer, Fermer>();
    const auto commandes = *rc::gen::resize(
        20, rc::state::gen::commands(Etat{}, [&](const Etat& s) { return s.abime ? abime(s) : sain(s); }));
    executer(commandes);
}
