#pragma once
// What the whole-path tests of the main window share: the program started and closed as the
// user does, keys typed into a box, the label's ticks and pictograms as the window shows them
// and as the working document keeps them, the label printed to a PDF and read back.

#include "FenetrePrincipale.h"
#include "OutilsPdf.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/Impression_Etiquette.h"
#include "platform/ControlesVB.h"
#include "platform/SurfaceMm.h"
#include "platform/ini.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <ostream>
#include <set>
#include <vector>

// Output of a command-line checker; "" when it failed.
inline QString executer(const QString& programme, const QStringList& arguments) { return Sortie_Programme(programme, arguments); }

// Text compared with what pdftotext reads.
inline QString compacter(const QString& t) { return Texte_Compact(t); }

// Everything the label shows of its classes: ticked statements (list-item), pictograms of the
// GHS places, signal word.
struct Classement {
    std::set<std::pair<int, int>> coches;
    std::set<QString> pictos;
    QString mention;
    bool operator==(const Classement&) const = default;
};

// Readable in a failed comparison: the ticks as list-item codes, the pictograms, the word.
inline void PrintTo(const Classement& c, std::ostream* os) {
    for (const auto& [L, k] : c.coches) *os << Codes_Liste(L).value(k).toStdString() << ' ';
    *os << "| ";
    for (const QString& p : c.pictos) *os << p.toStdString() << ' ';
    *os << "| " << c.mention.toStdString();
}

class Parcours : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;
    std::vector<QString> questions_;  // questions of the physical-state window
    QString nomFichier_;              // the label file's name in the storage folder

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& o) {
            questions_.push_back(q);
            return o.value(0);
        };
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        FenetrePrincipaleTest::TearDown();
    }

    void lancer(const QString& ligneCommande = QString()) {
        f = demarrer(ligneCommande);
        f->show();
        QApplication::setActiveWindow(f);
    }
    // The program closed, without its closing questions, as FichierTest does.
    void fermer() {
        f->Terminer_Application();
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
    QString fichier() const { return stockage_ + nomFichier_; }
    bool modifie() const { return f->Caption().endsWith(QStringLiteral(" - *")); }
    int item(int liste, const QString& code) const { return int(Codes_Liste(liste).indexOf(code)); }
    void cliquerClasse(const QString& code, bool coche) {
        const int n = Numero_Noeud_Classe(code);
        ASSERT_NE(n, 0) << code.toStdString();
        f->tvwClasses->Node(n)->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    }
    // Types the text key by key into the box, as the user does.
    static void taper(QWidget* boite, const QString& texte) {
        boite->setFocus();
        for (QChar c : texte) {
            if (c == QLatin1Char('\n')) QTest::keyClick(boite, Qt::Key_Return);
            else if (c.unicode() > 32 && c.unicode() < 127) QTest::keyClick(boite, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, boite, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Leaves the box for another, as Tab does.
    void quitter(QWidget* boite) {
        boite->setFocus();
        f->txtData[11]->setFocus();
    }
    Classement classement() const {
        Classement c;
        for (int L = 0; L < kNombreListes; ++L)
            for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k)
                if (f->lstS[size_t(L)]->Selected(k)) c.coches.insert({L, k});
        for (int p = 6; p < 12; ++p)
            if (!Pictogrammes[size_t(p)].isEmpty()) c.pictos.insert(Pictogrammes[size_t(p)].toUpper());
        c.mention = f->cboWarning->currentText();
        return c;
    }
    // The ticks kept in the working document ("Checked" & list & "-" & item).
    std::set<std::pair<int, int>> cochesDocument() const {
        std::set<std::pair<int, int>> r;
        IniFile::viderCache();
        for (const auto& [cle, valeur] : IniFile::entrees(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"))) {
            static const QRegularExpression re(QStringLiteral("^Checked(\\d+)-(\\d+)$"));
            const auto m = re.match(cle);
            if (m.hasMatch() && !valeur.isEmpty() && valeur != QStringLiteral("0")) r.insert({m.captured(1).toInt(), m.captured(2).toInt()});
        }
        return r;
    }

    // The label printed at (10, 10) mm of a page (A4 unless told) into a PDF; the text pdftotext reads,
    // compacted.
    // A label taller than the page loses what falls below it: a dense label takes a taller page.
    QString imprimer(const QString& pdf, QPageSize::PageSizeId page = QPageSize::A4) {
        {
            QPrinter imprimante(QPrinter::HighResolution);
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            imprimante.setPageSize(QPageSize(page));
            imprimante.setFullPage(true);
            SurfaceMm s(&imprimante);
            EXPECT_TRUE(Impression_Etiquette_Portrait(s, 10, 10));
        }
        return compacter(executer(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    }
    // A fresh program that opens the saved label through File > Open.
    void rouvrir() {
        fermer();
        lancer();
        dialogues().messages.clear();
        dialogues().fichiers.push_back(fichier());
        f->Mnu_Open->trigger();
    }
};
