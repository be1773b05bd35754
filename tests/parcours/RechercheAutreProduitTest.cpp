// A product looked up onto a label that still holds another product's classes, components or
// statements: the look-up names, once and before the label is shown, the classes that stay
// ticked, the components that stay listed and the hazard statements selected by hand or by the
// previous record alone (no class carries them) which its record does not give, and asks
// whether they stay. "Non" unticks those classes (their statements and pictograms go with
// them), empties the components and lets the statements go; "Oui" keeps them all. Where nothing
// of that kind stays, nothing is asked. The label, the data sheet's section 2 and the published sheet then show
// what is ticked.
//
// The expected values are written here from the published content of the records (CLP
// Annex VI) and of the classes (CLP Annex I: a class's hazard statement and pictogram), never
// taken from the program's class table.
#include "ParcoursFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Variantes_H350.h"
#include "main_window/frmEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/ini.h"
#include "printing/frmPrint.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>

namespace autre_produit {

const QString kSaut = QStringLiteral("\r\n");
const QString kTitreNom = QStringLiteral("Kordavin - Sélection substance");
const QString kTitreNumero = QStringLiteral("Kordavin - Recherche d'une substance");
const QString kDebutQuestion = QStringLiteral("L'étiquette porte des éléments que la fiche « ");

// The question as the user reads it: the record's name, then the classes (by the codes the
// class tree shows), the components, the hazard statements and the identification numbers
// (the box's name and the number) that stay, each list naming 20 and counting the rest.
// Statements whose wording the user typed are named by their codes on a line of their own.
QString question(const QString& fiche, const QStringList& classes, const QStringList& composants, const QStringList& mentions = {},
                 const QStringList& numeros = {}, const QStringList& conseils = {}, const QStringList& risques = {},
                 const QStringList& reformulees = {}) {
    const auto liste = [](const QStringList& l) {
        QStringList c;
        for (qsizetype i = 0; i < l.size() && i < 20; ++i) c << QStringLiteral("« ") + l[i] + QStringLiteral(" »");
        QString t = c.join(QStringLiteral(", "));
        if (l.size() == 21) t += QStringLiteral(" et 1 autre");
        if (l.size() > 21) t += QStringLiteral(" et %1 autres").arg(l.size() - 20);
        return t;
    };
    QString q = kDebutQuestion + fiche + QStringLiteral(" » ne donne pas :");
    if (!classes.isEmpty()) q += kSaut + QStringLiteral("- classes de dangers cochées : ") + liste(classes);
    if (!composants.isEmpty()) q += kSaut + QStringLiteral("- composants : ") + liste(composants);
    if (!mentions.isEmpty()) q += kSaut + QStringLiteral("- mentions de danger : ") + liste(mentions);
    if (!risques.isEmpty()) q += kSaut + QStringLiteral("- phrases de risque : ") + liste(risques);
    if (!conseils.isEmpty()) q += kSaut + QStringLiteral("- conseils de prudence : ") + liste(conseils);
    if (!reformulees.isEmpty())
        q += kSaut + QStringLiteral("- phrases dont vous avez modifié le texte : ") + liste(reformulees) +
             QStringLiteral(" (Non : leur texte modifié est abandonné ; celles que la fiche donne reviennent avec leur propre texte)");
    if (!numeros.isEmpty()) q += kSaut + QStringLiteral("- numéros d'identification d'un autre produit : ") + liste(numeros);
    return q + kSaut + QStringLiteral("Voulez-vous les garder sur l'étiquette ?") + kSaut +
           QStringLiteral("(Non : ils sont retirés de l'étiquette, les classes avec leurs mentions de danger, leurs conseils de "
                          "prudence et leurs pictogrammes.)");
}

// The statement list of a hazard statement: H2, H3, H4, EUH (7 to 10), in the order the label
// shows them.
int listeMention(const QString& code) {
    if (code.startsWith(QLatin1String("EUH"))) return 10;
    // The old European system's risk and safety phrases, alone or combined.
    if (code.startsWith(u'R')) return code.contains(u'/') ? 12 : 11;
    if (code.startsWith(u'S')) return code.contains(u'/') ? 1 : 0;
    // The precautionary statements P1 to P5: lists 2 to 6.
    if (code.startsWith(u'P')) return 1 + code.mid(1, 1).toInt();
    return 5 + code.mid(1, 1).toInt();
}

QStringList trie(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

}  // namespace autre_produit

class RechercheAutreProduit : public ParcoursFDSTest {
protected:
    void TearDown() override {
        dialogues().pendantMessage = nullptr;
        ParcoursFDSTest::TearDown();
    }

    // The next look-up's questions: the question of what stays gets `reponse` (and whether the
    // floating label window was on screen while it showed is noted); every other question (the
    // look-up's own, the pictograms' precedence) is answered "Oui".
    void repondre(int reponse) {
        using namespace autre_produit;
        dialogues().messages.clear();
        dialogues().reponses.clear();
        dialogues().reponseParDefaut = vbYes;
        etiquetteVisible_.clear();
        dialogues().pendantMessage = [this, reponse] {
            if (!dialogues().messages.back().texte.startsWith(kDebutQuestion)) return;
            etiquetteVisible_.push_back(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
            dialogues().reponses.push_front(reponse);
        };
    }
    // The questions of what stays shown since repondre().
    std::vector<MessageEnregistre> questionsReste() {
        using namespace autre_produit;
        std::vector<MessageEnregistre> q;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.texte.startsWith(kDebutQuestion)) q.push_back(m);
        return q;
    }

    // The question of what stays came once, under `titre`, in these words: Yes and No, a warning.
    void verifierQuestion(const QString& titre, const QString& texte) {
        const std::vector<MessageEnregistre> q = questionsReste();
        ASSERT_EQ(q.size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_EQ(q[0].titre, titre);
        EXPECT_EQ(q[0].texte, texte);
        EXPECT_EQ(q[0].boutons(), vbYesNo);
        EXPECT_EQ(q[0].icone(), vbExclamation);
    }
    // The program closed, its label not saved, before the next case starts it again.
    void fermer() {
        dialogues().pendantMessage = nullptr;
        dialogues().reponseParDefaut = vbNo;
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }

    void montrerOnglet(QWidget* w) {
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(w)) f->sstKordavin->setCurrentIndex(i);
        QApplication::setActiveWindow(f);
    }
    // The CAS number typed into its box as the user types it (what the box held selected and
    // deleted first), then the search button beside it clicked.
    void chercherCAS(const QString& cas) {
        MaskedEdit* boite = f->mebCAS_EINECS[0];
        montrerOnglet(boite);
        boite->setFocus();
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(boite, Qt::Key_Delete);
        QTest::keyClick(boite, Qt::Key_Home);
        QString chiffres = cas;
        chiffres.remove(u'-');
        for (qsizetype i = 0; i < 10 - chiffres.size(); ++i) QTest::keyClick(boite, Qt::Key_Right);
        QTest::keyClicks(boite, chiffres);
        ASSERT_EQ(boite->Text().remove(u'_'), cas);
        cliquer(f->cmdSearch[2]);
    }
    // The name typed over what the product name box held, then the search button beside it.
    void chercherNom(const QString& nom) {
        QPlainTextEdit* boite = f->txtName[0];
        montrerOnglet(boite);
        boite->setFocus();
        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        taper(boite, nom);
        ASSERT_EQ(boite->toPlainText(), nom);
        cliquer(f->cmdSearch[0]);
    }
    // A component's name typed into the first row of the components grid without a name (a row
    // added first when every row has one).
    void ajouterComposant(const QString& nom) {
        Grille* g = f->fgdComposants;
        montrerOnglet(g);
        int ligne = g->Rows() - 1;
        if (!g->TextMatrix(ligne, 2).trimmed().isEmpty()) {
            cliquer(f->cmdADD);
            ligne = g->Rows() - 1;
        }
        saisirCellule(g, f->txtEdit, ligne, 2, nom);
        ASSERT_EQ(g->TextMatrix(ligne, 2), nom);
    }
    // A fresh label of the Annex VI table, then these CAS numbers looked up one after another,
    // each taken ("Oui") with nothing of another product asked about.
    void commencer(const QStringList& avant) {
        copierTableAnnexeVI();
        lancer();
        for (const QString& cas : avant) {
            repondre(vbYes);
            chercherCAS(cas);
            ASSERT_TRUE(questionsReste().empty()) << cas.toStdString();
        }
    }
    // A hazard statement ticked or unticked by hand (Space on its item in its list).
    void cocherMention(const QString& code) {
        using namespace autre_produit;
        ListeCoches* l = f->lstS[size_t(listeMention(code))];
        const int k = item(code);
        ASSERT_TRUE(k >= 0 && k < l->ListCount()) << code.toStdString();
        const bool avant = l->Selected(k);
        montrerOnglet(l);
        cocherItem(l, k);
        ASSERT_NE(l->Selected(k), avant) << code.toStdString();
    }
    // The item of a statement in its list: the lists' items in the order they are published,
    // whatever text the user gave them.
    static int item(const QString& code) { return int(Codes_Liste(autre_produit::listeMention(code)).indexOf(code)); }
    bool cochee(const QString& code) const {
        const int k = item(code);
        return k >= 0 && f->lstS[size_t(autre_produit::listeMention(code))]->Selected(k);
    }
    QString texteItem(const QString& code) const { return f->lstS[size_t(autre_produit::listeMention(code))]->List(item(code)); }
    // A statement's whole text typed over in the box below the lists, then "Valider": the
    // statement ticked first with Space when it is not (its text then shows in the box), else
    // a click on its text.
    void reformuler(const QString& code, const QString& texte) {
        using namespace autre_produit;
        ListeCoches* l = f->lstS[size_t(listeMention(code))];
        const int k = item(code);
        ASSERT_GE(k, 0) << code.toStdString();
        montrerListeMentions(f, l);
        if (l->Selected(k)) cliquerTexteItem(l, k);
        else cocherItem(l, k);
        ASSERT_TRUE(l->Selected(k)) << code.toStdString();
        ASSERT_EQ(f->txtModifPhrasesHP->toPlainText(), l->List(k));
        f->txtModifPhrasesHP->setFocus();
        QTest::keyClick(f->txtModifPhrasesHP, Qt::Key_A, Qt::ControlModifier);
        taper(f->txtModifPhrasesHP, texte);
        cliquer(f->cmdValidMention);
        ASSERT_EQ(l->List(k), texte);
    }
    // File > Print into a PDF file: "Imprimer", then "Fermer". The text the PDF holds,
    // compacted.
    QString imprimer(const QString& nom) {
        const QString pdf = chemin(nom);
        QFile::remove(pdf);
        dialogues().pendantMessage = nullptr;
        dialogues().fichiers.push_back(pdf);
        pendantFenetre("frmPrint", [](QDialog& d) {
            auto& p = static_cast<frmPrint&>(d);
            cliquer(p.cmdPrint);
            cliquer(p.cmdEnd);
        });
        f->Mnu_Print->trigger();
        EXPECT_TRUE(QFile::exists(pdf)) << textesMessages().join(u'|').toStdString();
        return compacter(textePdf(pdf));
    }
    // The data sheet's section 2 (its classes and hazard statements), then the sheet published:
    // the published PDF's text, compacted.
    QString publier(QString* section2) {
        dialogues().pendantMessage = nullptr;
        dialogues().messages.clear();
        const QString pdf = stockage_ + QStringLiteral("FDS/") + f->txtName[0]->toPlainText() + QStringLiteral(".pdf");
        editer([&](frmFDS& e) {
            *section2 = e.txtSec2[0]->Text() + QStringLiteral("\n") + e.txtSec2[2]->Text();
            e.chkShell->setChecked(false);
            dialogues().reponseParDefaut = vbYes;
            QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        });
        EXPECT_TRUE(QFile::exists(pdf)) << textesMessages().join(u'|').toStdString();
        return compacter(textePdf(pdf));
    }

    void toutEffacer() {
        montrerOnglet(f->cmdRAZProd);
        cliquer(f->cmdRAZProd);
    }

    // ---- what the label holds
    // Codes of the ticked hazard and EUH statements (lists 7 to 10), sorted.
    QStringList mentions() const {
        using namespace autre_produit;
        QStringList c;
        for (int l = 7; l <= 10; ++l)
            for (int k = 0; k < f->lstS[size_t(l)]->ListCount(); ++k)
                if (f->lstS[size_t(l)]->Selected(k)) c << Codes_Liste(l).value(k);
        return trie(c);
    }
    // Codes of the ticked precautionary statements, safety and risk phrases (lists 0 to 6, 11
    // and 12), sorted.
    QStringList conseils() const {
        using namespace autre_produit;
        QStringList c;
        for (int l : {0, 1, 2, 3, 4, 5, 6, 11, 12})
            for (int k = 0; k < f->lstS[size_t(l)]->ListCount(); ++k)
                if (f->lstS[size_t(l)]->Selected(k)) c << Codes_Liste(l).value(k);
        return trie(c);
    }
    // The pictogram places, lower case, sorted.
    static QStringList pictos() {
        using namespace autre_produit;
        QStringList p;
        for (const QString& c : Pictogrammes)
            if (!c.isEmpty()) p << c.toLower();
        return trie(p);
    }
    // The ticked categories of the class tree (the nodes without children), by the code shown
    // before the statement, sorted.
    QStringList classes() const {
        using namespace autre_produit;
        QStringList c;
        for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n)
            if (f->tvwClasses->Checked(n) && f->tvwClasses->Node(n)->childCount() == 0)
                c << f->tvwClasses->Text(n).section(QChar(0xA0), 0, 0).trimmed();
        return trie(c);
    }
    QStringList composants() const {
        QStringList c;
        for (int r = 0; r < f->fgdComposants->Rows(); ++r)
            if (!f->fgdComposants->TextMatrix(r, 2).trimmed().isEmpty()) c << f->fgdComposants->TextMatrix(r, 2);
        return c;
    }
    // The component records of the working document.
    static QStringList composantsDocument() {
        IniFile::viderCache();
        QStringList c;
        for (const QString& s : IniFile::sections(Chemin_Document_Etiquette()))
            if (s.startsWith(QStringLiteral("Composant"), Qt::CaseInsensitive) && s.size() > 9 && s.at(9).isDigit())
                c << IniFile::lire(Chemin_Document_Etiquette(), s, QStringLiteral("Denomination"));
        return c;
    }

    std::vector<bool> etiquetteVisible_;
};

namespace autre_produit {

// The Annex VI records of the roads (the table of tests/fixtures/annexe6/).
const QString kNomAcetone = QStringLiteral("acetone; propan-2-one; propanone");
const QString kSoude = QStringLiteral("sodium hydroxide; caustic soda");
const QString kCASAcetone = QStringLiteral("67-64-1");
const QString kCASSoude = QStringLiteral("1310-73-2");

}  // namespace autre_produit

// Acetone looked up by its CAS number, a component typed, then (after "Tout effacer" or not:
// it leaves the statements) sodium hydroxide by its number: the question names acetone's three
// classes, by the codes the tree shows, in its order, the component and acetone's EUH066 (no
// class carries it: the copy, which unselects every statement, would drop it), once, with the
// floating label window off the screen. "Non": only sodium hydroxide is left (H314, the
// corrosion pictogram, its class, no component, in the grid as in the working document). "Oui":
// all stays (acetone's classes applied again, EUH066 selected again), saved and opened again.
TEST_F(RechercheAutreProduit, AcetonePuisSoudeParNumero) {
    using namespace autre_produit;
    for (const bool effacer : {true, false})
        for (const int reponse : {vbNo, vbYes}) {
            SCOPED_TRACE(std::string(effacer ? "Tout effacer, " : "sans Tout effacer, ") + (reponse == vbNo ? "Non" : "Oui"));
            copierTableAnnexeVI();
            lancer();
            if (!f->Mnu_Etiquette->isChecked()) f->Mnu_Etiquette->trigger();
            ASSERT_TRUE(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
            repondre(vbYes);
            chercherCAS(kCASAcetone);
            ASSERT_TRUE(questionsReste().empty());
            ASSERT_EQ(mentions(), (QStringList{"EUH066", "H225", "H319", "H336"}));
            ASSERT_EQ(pictos(), (QStringList{"sgh2", "sgh7"}));
            ASSERT_EQ(classes(), (QStringList{"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol."}));
            ajouterComposant(QStringLiteral("acetone"));
            if (effacer) toutEffacer();

            repondre(reponse);
            chercherCAS(kCASSoude);
            ASSERT_NO_FATAL_FAILURE(
                verifierQuestion(kTitreNumero, question(kSoude, {"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."}, {"acetone"}, {"EUH066"})));
            // Asked after the user took the record, before anything was copied.
            EXPECT_TRUE(dialogues().messages.front().texte.startsWith(QStringLiteral("Voulez-vous retenir le nom suivant")));
            EXPECT_EQ(etiquetteVisible_, std::vector<bool>{false});
            EXPECT_TRUE(frmEtiquette::instance()->isVisible());
            EXPECT_EQ(f->txtName[0]->toPlainText(), kSoude);
            if (reponse == vbNo) {
                EXPECT_EQ(mentions(), QStringList{"H314"});
                EXPECT_EQ(pictos(), QStringList{"sgh5"});
                EXPECT_EQ(classes(), QStringList{"Skin Corr. 1A"});
                EXPECT_EQ(composants(), QStringList());
                EXPECT_EQ(composantsDocument(), QStringList());
                EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
            } else {
                EXPECT_EQ(mentions(), (QStringList{"EUH066", "H225", "H314", "H319", "H336"}));
                EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh5", "sgh7"}));
                EXPECT_EQ(classes(), (QStringList{"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol.", "Skin Corr. 1A"}));
                EXPECT_EQ(composants(), QStringList{"acetone"});
                EXPECT_EQ(composantsDocument(), QStringList{"acetone"});
            }
            // Saved and opened again, the label is what was shown.
            dialogues().pendantMessage = nullptr;
            dialogues().reponseParDefaut = 0;
            dialogues().messages.clear();
            raccourci(Qt::Key_S);
            const QString fichier = stockage_ + kSoude + QStringLiteral(".sgh");
            ASSERT_TRUE(QFile::exists(fichier)) << textesMessages().join(u'|').toStdString();
            const QStringList attendues = mentions(), attendus = pictos(), cochees = classes(), listes = composants();
            rouvrir(fichier);
            QFile::remove(fichier);
            EXPECT_EQ(mentions(), attendues);
            EXPECT_EQ(pictos(), attendus);
            EXPECT_EQ(classes(), cochees);
            EXPECT_EQ(composants(), listes);
            quitter();
        }
}

// A record that ticks no class (water) looked up onto acetone's label, "Oui": the classes kept
// are applied again, so the label shows their statements and pictograms, as the tree ticks them,
// and acetone's EUH066, no class's, named in the question, is selected again; acetone's index and
// EC numbers, which water's record lacks, are named and stay.
TEST_F(RechercheAutreProduit, LesClassesGardeesRestentAppliqueesSansClasseDeLaFiche) {
    using namespace autre_produit;
    for (const bool parNom : {true, false}) {
        SCOPED_TRACE(parNom ? "par nom" : "par numéro");
        copierTableAnnexeVI("[eau]\r\nCAS=7732-18-5\r\n", kNomAcetone.toUtf8());
        lancer();
        repondre(vbYes);
        chercherCAS(kCASAcetone);
        ASSERT_EQ(classes(), (QStringList{"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol."}));
        repondre(vbYes);
        if (parNom) chercherNom(QStringLiteral("eau"));
        else chercherCAS(QStringLiteral("7732-18-5"));
        ASSERT_NO_FATAL_FAILURE(verifierQuestion(parNom ? kTitreNom : kTitreNumero,
                                                 question(QStringLiteral("eau"), {"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."}, {}, {"EUH066"},
                                                          {"N° Index 606-001-00-8", "N° CE 200-662-2"})));
        EXPECT_EQ(f->mebCAS_EINECS[1]->TexteImprimable(), QStringLiteral("606-001-00-8"));
        EXPECT_EQ(f->mebCAS_EINECS[2]->TexteImprimable(), QStringLiteral("200-662-2"));
        EXPECT_EQ(classes(), (QStringList{"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol."}));
        EXPECT_EQ(mentions(), (QStringList{"EUH066", "H225", "H319", "H336"}));
        EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh7"}));
        EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
        fermer();
    }
}

// Hazard statements that no class carries and that the record looked up does not give (acetone's
// EUH066, a statement ticked by hand) are named in the question, after the classes, in the
// order of the lists; "Oui" keeps them selected, "Non" lets the copy drop them. A statement of a
// class the record replaces (toluene's Skin Irrit. 2, H315, by sodium hydroxide's Skin Corr. 1A)
// goes with its class and is not named. With "Oui", the data sheet's section 2 lists the
// statements kept.
TEST_F(RechercheAutreProduit, LesMentionsQueNulleClasseNePorteSontDemandees) {
    using namespace autre_produit;
    struct Cas {
        const char* titre;
        QStringList avant;     // CAS numbers looked up first
        QStringList aLaMain;   // then these statements ticked by hand
        QString cas, nom;      // then this record looked up by its number
        QStringList classes, mentionsNommees;
        QStringList garde, retire;  // the statements of the label after "Oui", after "Non"
    };
    const QStringList acetone = {"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."};
    const std::vector<Cas> cas = {
        {"acétone puis soude", {kCASAcetone}, {}, kCASSoude, kSoude, acetone, {"EUH066"},
         {"EUH066", "H225", "H314", "H319", "H336"}, {"H314"}},
        {"acétone, H290 à la main, puis soude", {kCASAcetone}, {"H290"}, kCASSoude, kSoude, acetone, {"H290", "EUH066"},
         {"EUH066", "H225", "H290", "H314", "H319", "H336"}, {"H314"}},
        {"EUH208 à la main puis acétone", {}, {"EUH208"}, kCASAcetone, kNomAcetone, {}, {"EUH208"},
         {"EUH066", "EUH208", "H225", "H319", "H336"}, {"EUH066", "H225", "H319", "H336"}},
        {"toluène puis soude", {QStringLiteral("108-88-3")}, {}, kCASSoude, kSoude,
         {"Flam. Liq. 2", "Repr. 2", "STOT SE 3 - Somnol.", "STOT RE 2", "Asp. Tox. 1"}, {},
         {"H225", "H304", "H314", "H336", "H361", "H373"}, {"H314"}},
    };
    for (const Cas& c : cas)
        for (const int reponse : {vbYes, vbNo}) {
            SCOPED_TRACE(std::string(c.titre) + (reponse == vbNo ? ", Non" : ", Oui"));
            ASSERT_NO_FATAL_FAILURE(commencer(c.avant));
            for (const QString& code : c.aLaMain) ASSERT_NO_FATAL_FAILURE(cocherMention(code));
            repondre(reponse);
            chercherCAS(c.cas);
            ASSERT_NO_FATAL_FAILURE(verifierQuestion(kTitreNumero, question(c.nom, c.classes, {}, c.mentionsNommees)));
            EXPECT_EQ(mentions(), reponse == vbYes ? c.garde : c.retire);
            if (reponse == vbYes && !c.mentionsNommees.isEmpty()) {
                dialogues().pendantMessage = nullptr;
                dialogues().messages.clear();
                QString dangers;
                editer([&](frmFDS& e) { dangers = e.txtSec2[2]->Text(); });
                for (const QString& m : c.mentionsNommees) EXPECT_TRUE(dangers.contains(m)) << m.toStdString() << " | " << dangers.toStdString();
            }
            fermer();
        }
}

// Precautionary statements ticked by hand, that no class carries and the record does not give,
// are named in the question too, after the hazard statements; "Oui" keeps them ticked, "Non"
// lets the copy drop them. Those of the classes ticked (acetone's P210, P261...) go with their
// classes and are not named. Alone on the label, they are asked about all the same; so are the
// old European system's phrases (its safety phrases with the precautionary statements, its
// risk phrases on a line of their own).
TEST_F(RechercheAutreProduit, LesConseilsCochesALaMainSontDemandes) {
    using namespace autre_produit;
    struct Cas {
        const char* titre;
        QStringList avant, aLaMain;
        QString cas, nom;
        QStringList classes, mentionsNommees, conseilsNommes;
        QStringList risquesNommes = {};
        bool ancienSysteme = false;
    };
    const QStringList acetone = {"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."};
    const std::vector<Cas> cas = {
        {"P102 à la main puis acétone", {}, {"P102"}, kCASAcetone, kNomAcetone, {}, {}, {"P102"}},
        {"acétone, P102 et P201 à la main, puis soude", {kCASAcetone}, {"P201", "P102"}, kCASSoude, kSoude, acetone, {"EUH066"},
         {"P102", "P201"}},
        {"ancien système, R11, S2 et S36/37 à la main, puis acétone", {}, {"R11", "S2", "S36/37"}, kCASAcetone, kNomAcetone, {}, {},
         {"S2", "S36/37"}, {"R11"}, true},
    };
    for (const Cas& c : cas)
        for (const int reponse : {vbYes, vbNo}) {
            SCOPED_TRACE(std::string(c.titre) + (reponse == vbNo ? ", Non" : ", Oui"));
            ASSERT_NO_FATAL_FAILURE(commencer(c.avant));
            if (c.ancienSysteme) {
                // The old European system, chosen with the tool bar's first button.
                QApplication::setActiveWindow(f);
                QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(1)), Qt::LeftButton);
                ASSERT_FALSE(f->sstCE->isHidden());
            }
            for (const QString& code : c.aLaMain) ASSERT_NO_FATAL_FAILURE(cocherMention(code));
            repondre(reponse);
            chercherCAS(c.cas);
            ASSERT_NO_FATAL_FAILURE(
                verifierQuestion(kTitreNumero, question(c.nom, c.classes, {}, c.mentionsNommees, {}, c.conseilsNommes, c.risquesNommes)));
            for (const QString& code : c.conseilsNommes + c.risquesNommes)
                EXPECT_EQ(conseils().contains(code), reponse == vbYes) << code.toStdString();
            fermer();
        }
}

// The second road, by name: toluene, then methanol. "Non": methanol alone on the label,
// in the data sheet's section 2 and in the published sheet (no "Skin Irrit. 2 - H315", no
// "Repr. 2 - H361", no "H361d"); "Oui": toluene's classes stay ticked, and the label, section 2
// and the sheet all show them with their statements, as ticked.
TEST_F(RechercheAutreProduit, ToluenePuisMethanolParNomJusquALaFDS) {
    using namespace autre_produit;
    for (const int reponse : {vbNo, vbYes}) {
        SCOPED_TRACE(reponse == vbNo ? "Non" : "Oui");
        copierTableAnnexeVI();
        lancer();
        repondre(vbYes);
        chercherNom(QStringLiteral("toluene"));
        ASSERT_TRUE(questionsReste().empty());
        ASSERT_EQ(classes(), (QStringList{"Asp. Tox. 1", "Flam. Liq. 2", "Repr. 2", "STOT RE 2", "STOT SE 3 - Somnol.", "Skin Irrit. 2"}));

        repondre(reponse);
        chercherNom(QStringLiteral("methanol"));
        ASSERT_NO_FATAL_FAILURE(verifierQuestion(
            kTitreNom, question(QStringLiteral("methanol"), {"Skin Irrit. 2", "Repr. 2", "STOT SE 3 - Somnol.", "STOT RE 2", "Asp. Tox. 1"}, {})));
        EXPECT_TRUE(dialogues().messages.front().texte.startsWith(QStringLiteral("La substance : methanol")));
        EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("methanol"));
        const QStringList methanol = {"Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)", "Acute Tox. 3 (Oral)", "Flam. Liq. 2", "STOT SE 1"};
        if (reponse == vbNo) {
            EXPECT_EQ(classes(), methanol);
            EXPECT_EQ(mentions(), (QStringList{"H225", "H301+H311+H331", "H370"}));
            EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh6", "sgh8"}));
        } else {
            EXPECT_EQ(classes(), trie(methanol + QStringList{"Skin Irrit. 2", "Repr. 2", "STOT SE 3 - Somnol.", "STOT RE 2", "Asp. Tox. 1"}));
            EXPECT_EQ(mentions(), (QStringList{"H225", "H301+H311+H331", "H304", "H315", "H336", "H361", "H370", "H373"}));
            // GHS07 never beside GHS06 (CLP Article 26(1)(b)).
            EXPECT_EQ(pictos(), (QStringList{"sgh2", "sgh6", "sgh8"}));
        }

        // Section 2 of the sheet lists the ticked classes and the ticked statements, and the
        // published sheet prints them: nothing else.
        dialogues().pendantMessage = nullptr;
        dialogues().messages.clear();
        const QString pdf = stockage_ + QStringLiteral("FDS/methanol.pdf");
        QStringList section2;
        QString dangers;
        editer([&](frmFDS& e) {
            section2 = e.txtSec2[0]->Text().split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
            dangers = e.txtSec2[2]->Text();
            e.chkShell->setChecked(false);
            // Publishing a flammable product without UN numbers asks first: "Oui" publishes.
            dialogues().reponseParDefaut = vbYes;
            QTest::mouseClick(e.cmdPDF, Qt::LeftButton);
        });
        QStringList classesSection2;
        for (const QString& l : section2) classesSection2 << l.section(QChar(0xA0), 0, 0).trimmed();
        EXPECT_EQ(trie(classesSection2), classes()) << section2.join(u'|').toStdString();
        for (const QString& h : {"H315", "H361", "H304", "H373", "H336"})
            EXPECT_EQ(dangers.contains(h), mentions().contains(h)) << h.toStdString() << " | " << dangers.toStdString();
        ASSERT_TRUE(QFile::exists(pdf)) << textesMessages().join(u'|').toStdString();
        const QString texte = compacter(textePdf(pdf));
        for (const QString& motif : {QStringLiteral("Skin Irrit. 2"), QStringLiteral("Repr. 2"), QStringLiteral("H361"),
                                     QStringLiteral("H315")})
            EXPECT_EQ(occurrences(texte, motif) > 0, reponse == vbYes) << motif.toStdString();
        EXPECT_GT(occurrences(texte, QStringLiteral("H370")), 0);
        EXPECT_GT(occurrences(texte, QStringLiteral("STOT SE 1")), 0);
        fermer();
    }
}

// Nothing of another product stays: nothing is asked, by number as by name. A fresh label; the
// same product again; a product whose classes its record gives too (ethanol's Flam. Liq. 2 is
// acetone's); a class the record replaces (fluoroboric acid's Skin Corr. 1B by sodium hydroxide's
// Skin Corr. 1A, one category a hazard class); "Tout effacer" in between changes none of it.
TEST_F(RechercheAutreProduit, RienDUnAutreProduitRienNEstDemande) {
    using namespace autre_produit;
    struct Cas {
        const char* titre;
        QStringList avant;   // CAS numbers looked up first
        QString cas, nom;    // then this record, by its number or its name
        QStringList classes;
    };
    const QStringList acetone = {"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol."};
    const std::vector<Cas> cas = {
        {"étiquette neuve", {}, kCASAcetone, kNomAcetone, acetone},
        {"le même produit", {kCASAcetone}, kCASAcetone, kNomAcetone, acetone},
        {"ses classes données", {QStringLiteral("64-17-5")}, kCASAcetone, kNomAcetone, acetone},
        {"une classe remplacée", {QStringLiteral("16872-11-0")}, kCASSoude, kSoude, {"Skin Corr. 1A"}},
    };
    for (const Cas& c : cas)
        for (const bool parNom : {false, true})
            for (const bool effacer : {false, true}) {
                SCOPED_TRACE(std::string(c.titre) + (parNom ? ", par nom" : ", par numéro") + (effacer ? ", Tout effacer" : ""));
                ASSERT_NO_FATAL_FAILURE(commencer(c.avant));
                if (effacer) toutEffacer();
                repondre(vbNo);
                if (parNom) chercherNom(c.nom);
                else chercherCAS(c.cas);
                ASSERT_FALSE(dialogues().messages.empty());
                EXPECT_EQ(dialogues().messages.front().titre, parNom ? kTitreNom : kTitreNumero);
                EXPECT_TRUE(questionsReste().empty()) << textesMessages().join(u'|').toStdString();
                EXPECT_EQ(classes(), c.classes);
                fermer();
            }
}

// A component listed alone, no class ticked: the look-up asks about it alone; "Non" empties it
// (the grid and the working document's record), "Oui" keeps it; by number, by name, and by a
// name the table holds twice (each record offered in turn, the first taken).
TEST_F(RechercheAutreProduit, UnComposantSeulEstDemande) {
    using namespace autre_produit;
    const QByteArray deuxieme = "[" + kNomAcetone.toUtf8() +
                                "]\r\nCAS=67-64-1\r\nDanger=H225 H336 H319 EUH066\r\nPicto=SGH2 SGH7\r\n"
                                "ClasseSGH=Flam. Liq. 2; STOT SE 3 - Somnol.; Eye Irrit. 2; EUH066\r\n";
    const struct {
        const char* titre;
        bool parNom, enDouble;
    } routes[] = {{"par numéro", false, false}, {"par nom", true, false}, {"par un nom en double", true, true}};
    for (const auto& [titre, parNom, enDouble] : routes)
        for (const int reponse : {vbNo, vbYes}) {
            SCOPED_TRACE(std::string(titre) + (reponse == vbNo ? ", Non" : ", Oui"));
            copierTableAnnexeVI(enDouble ? deuxieme : QByteArray(), kNomAcetone.toUtf8());
            lancer();
            ajouterComposant(QStringLiteral("eau"));
            ASSERT_EQ(composantsDocument(), QStringList{"eau"});
            repondre(reponse);
            if (parNom) chercherNom(kNomAcetone);
            else chercherCAS(kCASAcetone);
            ASSERT_NO_FATAL_FAILURE(verifierQuestion(parNom ? kTitreNom : kTitreNumero, question(kNomAcetone, {}, {"eau"})));
            EXPECT_EQ(dialogues().messages.front().texte.contains(QStringLiteral("figure 2 fois")), enDouble);
            EXPECT_EQ(composants(), reponse == vbNo ? QStringList() : QStringList{"eau"});
            EXPECT_EQ(composantsDocument(), reponse == vbNo ? QStringList() : QStringList{"eau"});
            EXPECT_EQ(f->fgdComposants->Rows(), 1);
            EXPECT_EQ(classes(), (QStringList{"Eye Irrit. 2", "Flam. Liq. 2", "STOT SE 3 - Somnol."}));
            EXPECT_EQ(mentions(), (QStringList{"EUH066", "H225", "H319", "H336"}));
            fermer();
        }
}

namespace autre_produit {
// The table of the property below: records of CLP Annex VI, with their index and UN numbers.
QByteArray tableFiches();
}  // namespace autre_produit

// Identification numbers on the label that the record looked up has none of (Annex VI records
// often hold no index or UN number): the copy would leave another product's numbers printed
// beside the new product's name. The question names them with their boxes; "Non" empties
// them, "Oui" keeps them; a number the record gives replaces the one before and is not named.
TEST_F(RechercheAutreProduit, LesNumerosQueLaFicheNeDonnePasSontDemandes) {
    using namespace autre_produit;
    const auto taper = [this](int boite, const QString& chiffres) {
        MaskedEdit* m = f->mebCAS_EINECS[size_t(boite)];
        montrerOnglet(m);
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Home);
        QTest::keyClicks(m, chiffres);
    };
    for (const int reponse : {vbNo, vbYes}) {
        for (const bool parNom : {false, true}) {
            SCOPED_TRACE(std::string(reponse == vbNo ? "Non" : "Oui") + (parNom ? ", par nom" : ", par numéro"));
            ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), tableFiches());
            IniFile::viderCache();
            lancer();
            // Acetone's numbers typed on the label, then water looked up: its record holds a CAS
            // number alone.
            taper(1, QStringLiteral("606001008"));
            taper(5, QStringLiteral("1090"));
            taper(6, QStringLiteral("AL3150000"));
            ASSERT_EQ(f->mebCAS_EINECS[1]->TexteImprimable(), QStringLiteral("606-001-00-8"));
            ASSERT_EQ(f->mebCAS_EINECS[6]->TexteImprimable(), QStringLiteral("AL3150000"));
            repondre(reponse);
            if (parNom) chercherNom(QStringLiteral("eau"));
            else chercherCAS(QStringLiteral("7732-18-5"));
            ASSERT_NO_FATAL_FAILURE(verifierQuestion(parNom ? kTitreNom : kTitreNumero,
                                                     question(QStringLiteral("eau"), {}, {}, {},
                                                              {"N° Index 606-001-00-8", "N° ONU 1090", "N° RTECS AL3150000"})));
            EXPECT_EQ(f->mebCAS_EINECS[0]->TexteImprimable(), QStringLiteral("7732-18-5"));
            EXPECT_EQ(f->mebCAS_EINECS[1]->TexteImprimable(), reponse == vbNo ? QString() : QStringLiteral("606-001-00-8"));
            EXPECT_EQ(f->mebCAS_EINECS[5]->TexteImprimable(), reponse == vbNo ? QString() : QStringLiteral("1090"));
            EXPECT_EQ(f->mebCAS_EINECS[6]->TexteImprimable(), reponse == vbNo ? QString() : QStringLiteral("AL3150000"));
            // Methanol next: its index and UN numbers replace those before; the RTECS number,
            // which its record lacks, is asked about alone.
            if (reponse == vbYes) {
                repondre(vbNo);
                chercherCAS(QStringLiteral("67-56-1"));
                ASSERT_NO_FATAL_FAILURE(
                    verifierQuestion(kTitreNumero, question(QStringLiteral("methanol"), {}, {}, {}, {"N° RTECS AL3150000"})));
                EXPECT_EQ(f->mebCAS_EINECS[1]->TexteImprimable(), QStringLiteral("603-001-00-X"));
                EXPECT_EQ(f->mebCAS_EINECS[5]->TexteImprimable(), QStringLiteral("1230"));
                EXPECT_EQ(f->mebCAS_EINECS[6]->TexteImprimable(), QString());
            }
            fermer();
        }
    }
}

// A number put for this very product: water looked up, its RTECS number (which its record
// lacks) typed, or pasted, or brought back by opening the label saved with it; then water looked
// up again, by its name or by its CAS number: nothing is asked and the number stays. Methanol
// looked up next names it, as a number put for another product.
TEST_F(RechercheAutreProduit, UnNumeroSaisiPourLeProduitMemeNEstPasDitDUnAutreProduit) {
    using namespace autre_produit;
    enum class Route { Tape, Colle, Ouvert };
    for (const Route route : {Route::Tape, Route::Colle, Route::Ouvert}) {
        for (const bool parNom : {false, true}) {
            SCOPED_TRACE(std::string(route == Route::Tape ? "tapé" : route == Route::Colle ? "collé" : "ouvert") +
                         (parNom ? ", par nom" : ", par numéro"));
            ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), tableFiches());
            IniFile::viderCache();
            lancer();
            repondre(vbNo);
            chercherNom(QStringLiteral("eau"));
            ASSERT_TRUE(questionsReste().empty());
            ASSERT_EQ(f->mebCAS_EINECS[0]->TexteImprimable(), QStringLiteral("7732-18-5"));
            MaskedEdit* rtecs = f->mebCAS_EINECS[6];
            montrerOnglet(rtecs);
            rtecs->setFocus();
            QTest::keyClick(rtecs, Qt::Key_Home);
            if (route == Route::Colle) {
                QGuiApplication::clipboard()->setText(QStringLiteral("ZC0110000"));
                QTest::keyClick(rtecs, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(rtecs, QStringLiteral("ZC0110000"));
            }
            ASSERT_EQ(rtecs->TexteImprimable(), QStringLiteral("ZC0110000"));
            if (route == Route::Ouvert) {
                raccourci(Qt::Key_S);
                f->Mnu_New->trigger();
                ASSERT_EQ(rtecs->TexteImprimable(), QString());
                dialogues().fichiers.push_back(stockage_ + QStringLiteral("eau.sgh"));
                f->Mnu_Open->trigger();
                ASSERT_EQ(rtecs->TexteImprimable(), QStringLiteral("ZC0110000"));
            }
            repondre(vbNo);
            if (parNom) chercherNom(QStringLiteral("eau"));
            else chercherCAS(QStringLiteral("7732-18-5"));
            EXPECT_TRUE(questionsReste().empty()) << textesMessages().join(u'|').toStdString();
            EXPECT_EQ(rtecs->TexteImprimable(), QStringLiteral("ZC0110000"));
            repondre(vbYes);
            chercherCAS(QStringLiteral("67-56-1"));
            ASSERT_NO_FATAL_FAILURE(verifierQuestion(kTitreNumero, question(QStringLiteral("methanol"), {}, {}, {}, {"N° RTECS ZC0110000"})));
            EXPECT_EQ(rtecs->TexteImprimable(), QStringLiteral("ZC0110000"));
            fermer();
            QFile::remove(stockage_ + QStringLiteral("eau.sgh"));
        }
    }
}

// Many classes stay: the question names 20 and counts the rest.
TEST_F(RechercheAutreProduit, LaQuestionNommeVingtClassesEtCompteLesAutres) {
    using namespace autre_produit;
    // Twenty-two categories of as many hazard classes, ticked by a record's look-up.
    const QStringList vingtDeux = {"Unst. Expl.",  "Flam. Gas 1",     "Flam. Aerosol 1", "Ox. Gas 1",     "Press. Gas 1",  "Flam. Liq. 1",
                                   "Flam. Sol. 1", "Self-react. A",   "Pyr. Liq. 1",     "Pyr. Sol. 1",   "Self-heat. 1",  "Water-react. 1",
                                   "Ox. Liq. 1",   "Ox. Sol. 1",      "Ox. Perox. A",    "Met. Corr. 1",  "Eye Dam. 1",    "Resp. Sens. 1",
                                   "Muta. 1A",     "Carc. 1A",        "Asp. Tox. 1",     "Aquatic Chronic 1"};
    ASSERT_EQ(vingtDeux.size(), 22);
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"),
                  "[tout]\r\nCAS=50-00-0\r\nClasseSGH=" + vingtDeux.join(QStringLiteral("; ")).toUtf8() +
                      "\r\n[eau]\r\nCAS=7732-18-5\r\n");
    IniFile::viderCache();
    lancer();
    repondre(vbYes);
    chercherCAS(QStringLiteral("50-00-0"));
    ASSERT_TRUE(questionsReste().empty());
    // One more component than that.
    ajouterComposant(QStringLiteral("eau"));
    repondre(vbNo);
    chercherCAS(QStringLiteral("7732-18-5"));
    ASSERT_NO_FATAL_FAILURE(verifierQuestion(kTitreNumero, question(QStringLiteral("eau"), vingtDeux, {"eau"})));
    EXPECT_TRUE(questionsReste()[0].texte.contains(QStringLiteral("« Muta. 1A », « Carc. 1A » et 2 autres")));
    EXPECT_EQ(classes(), QStringList());
    EXPECT_EQ(mentions(), QStringList());
    EXPECT_EQ(pictos(), QStringList());
    fermer();
}

// A statement whose whole text the user typed over in the box below the lists is known by its
// code: a look-up of a record that does not give it names it by its code, in the question's
// line of precautionary statements and in its line of statements worded by the user; one whose
// record gives it (ethanol's Flam. Liq. 2 gives P280, sodium hydroxide's Skin Corr. 1A P280 and
// P321) is named in the latter only. "Non": the wording goes (the list, the working document
// and the printed label show the statement's own text), the statement stays ticked where the
// record gives it; "Oui": the wording stays, printed.
TEST_F(RechercheAutreProduit, UneMentionReformuleeEstConnueParSonCode) {
    using namespace autre_produit;
    struct Cas {
        const char* titre;
        QString code, texte;  // reworded on acetone's label (ticked first when no class of acetone gives it)
        QString cas, nom;     // then this record looked up by its number
        QStringList classes, conseilsNommes;
        bool donnee;          // the record gives the statement (through its class)
        QStringList avant = {kCASAcetone};  // the records looked up first
        bool effacer = false;               // "Tout effacer" after the rewording
        QStringList mentionsNommees = {QStringLiteral("EUH066")};
    };
    const QStringList resteEthanol = {"Eye Irrit. 2", "STOT SE 3 - Somnol."};
    const QStringList resteSoude = {"Flam. Liq. 2", "Eye Irrit. 2", "STOT SE 3 - Somnol."};
    const QString p321 = QStringLiteral("Traitement spécifique : rincer la peau au savon doux, puis appeler un médecin.");
    const QString p280 = QStringLiteral("Porter des gants en nitrile et des lunettes de protection fermées.");
    const QString ethanol = QStringLiteral("ethanol; ethyl alcohol");
    const std::vector<Cas> cas = {
        {"P321 puis éthanol", "P321", p321, "64-17-5", ethanol, resteEthanol, {"P321"}, false},
        {"P321 puis soude", "P321", p321, kCASSoude, kSoude, resteSoude, {}, true},
        {"P280 puis éthanol", "P280", p280, "64-17-5", ethanol, resteEthanol, {}, true},
        {"P280 puis soude", "P280", p280, kCASSoude, kSoude, resteSoude, {}, true},
        // The look-up property's shrunk case: P280 reworded (ticked by hand) on a fresh label.
        {"P280 sur une étiquette neuve, Tout effacer, puis acétone", "P280", p280, kCASAcetone, kNomAcetone, {}, {}, true, {}, true, {}},
    };
    for (const Cas& c : cas)
        for (const int reponse : {vbNo, vbYes}) {
            SCOPED_TRACE(std::string(c.titre) + (reponse == vbNo ? ", Non" : ", Oui"));
            ASSERT_NO_FATAL_FAILURE(commencer(c.avant));
            const QString propre = texteItem(c.code);
            ASSERT_TRUE(propre.startsWith(c.code + u' ')) << propre.toStdString();
            ASSERT_NO_FATAL_FAILURE(reformuler(c.code, c.texte));
            if (c.effacer) toutEffacer();
            repondre(reponse);
            chercherCAS(c.cas);
            ASSERT_NO_FATAL_FAILURE(
                verifierQuestion(kTitreNumero, question(c.nom, c.classes, {}, c.mentionsNommees, {}, c.conseilsNommes, {}, {c.code})));
            EXPECT_EQ(cochee(c.code), reponse == vbYes || c.donnee);
            EXPECT_EQ(texteItem(c.code), reponse == vbYes ? c.texte : propre);
            IniFile::viderCache();
            const QString cle = QStringLiteral("Specifique%1-%2").arg(listeMention(c.code)).arg(item(c.code));
            EXPECT_EQ(IniFile::lire(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"), cle),
                      reponse == vbYes ? c.texte : QString());
            if (cochee(c.code)) {
                const QString texte = imprimer(QStringLiteral("etiquette.pdf"));
                EXPECT_EQ(occurrences(texte, c.texte) > 0, reponse == vbYes) << texte.toStdString();
                EXPECT_EQ(occurrences(texte, propre.section(u' ', 1)) > 0, reponse == vbNo) << texte.toStdString();
            }
            fermer();
        }
}

// A wording typed while the lists showed another language is the label's all the same (its
// second language prints it): the lists back in French show P321's own text, yet a look-up names
// P321 as reworded, and "Non" drops the English wording from the working document.
TEST_F(RechercheAutreProduit, UneMentionReformuleeDansUneAutreLangueEstNommee) {
    using namespace autre_produit;
    const auto langue = [this](const char* debut) {
        montrerOnglet(f->cboLangue[1]);
        f->cboLangue[1]->setFocus();
        // French is the first entry (Home); letters typed one after another search on.
        if (QLatin1String(debut) == QLatin1String("FR")) QTest::keyClick(f->cboLangue[1], Qt::Key_Home);
        else QTest::keyClicks(f->cboLangue[1], QString::fromLatin1(debut));
        ASSERT_TRUE(f->cboLangue[1]->currentText().startsWith(QLatin1String(debut))) << f->cboLangue[1]->currentText().toStdString();
    };
    const QString anglais = QStringLiteral("Specific treatment: rinse the skin with mild soap.");
    for (const int reponse : {vbNo, vbYes}) {
        SCOPED_TRACE(reponse == vbNo ? "Non" : "Oui");
        ASSERT_NO_FATAL_FAILURE(commencer({}));
        const QString propre = texteItem(QStringLiteral("P321"));
        ASSERT_NO_FATAL_FAILURE(langue("EN"));
        ASSERT_NE(texteItem(QStringLiteral("P321")), propre);
        ASSERT_NO_FATAL_FAILURE(reformuler(QStringLiteral("P321"), anglais));
        ASSERT_NO_FATAL_FAILURE(langue("FR"));
        ASSERT_EQ(texteItem(QStringLiteral("P321")), propre);
        repondre(reponse);
        chercherCAS(kCASSoude);
        ASSERT_NO_FATAL_FAILURE(verifierQuestion(kTitreNumero, question(kSoude, {}, {}, {}, {}, {}, {}, {"P321"})));
        EXPECT_TRUE(cochee(QStringLiteral("P321")));
        EXPECT_EQ(texteItem(QStringLiteral("P321")), propre);
        IniFile::viderCache();
        const QString cle = QStringLiteral("ENSpecifique4-%1").arg(item(QStringLiteral("P321")));
        EXPECT_EQ(IniFile::lire(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"), cle), reponse == vbYes ? anglais : QString());
        fermer();
    }
}

// The variant the user chose for a class's statement (H361d, H360F, H350i, plain H350) stays
// when the class is kept by "Oui" to a look-up's question: no variant question comes again (its
// first variant offered would replace the one chosen), and the printed label, the data sheet's
// section 2 and the published sheet carry the variant chosen, none other.
TEST_F(RechercheAutreProduit, UneClasseGardeeGardeSaVariante) {
    using namespace autre_produit;
    struct Cas {
        const char* cas;       // the record looked up first ("" for none: the statement ticked by hand)
        const char* nom;
        QString choix;         // the variant chosen when the record's class (or the user) ticks the statement
        QStringList autres;    // the other variants, printed nowhere
    };
    const std::vector<Cas> cas = {
        {"108-88-3", "toluene", "H361d", {"H361f"}},
        {"10043-35-3", "boric acid", "H360F", {"H360D", "H360FD", "H360Fd"}},
        {"334-88-3", "diazomethane", "H350i", {}},
        {"334-88-3", "diazomethane", "H350", {"H350i"}},
        // A statement ticked by hand, no class's: kept by "Oui" with its variant too.
        {"", "H360", "H360Df", {"H360F"}},
    };
    const QByteArray table =
        "[toluene]\r\nCAS=108-88-3\r\nDanger=H225 H361 H304 H336 H373 H315\r\nPicto=SGH2 SGH8 SGH7\r\n"
        "ClasseSGH=Flam. Liq. 2; Repr. 2; Asp. Tox. 1; STOT SE 3 - Somnol.; STOT RE 2; Skin Irrit. 2\r\n"
        "[boric acid]\r\nCAS=10043-35-3\r\nDanger=H360\r\nPicto=SGH8\r\nClasseSGH=Repr. 1B\r\n"
        "[diazomethane]\r\nCAS=334-88-3\r\nDanger=H350\r\nPicto=SGH8\r\nClasseSGH=Carc. 1B\r\n"
        "[eau]\r\nCAS=7732-18-5\r\n";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.choix.toStdString());
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), table);
        IniFile::viderCache();
        // A program started afresh: no variant chosen yet.
        Reinitialiser_Variantes();
        questions_.clear();
        lancer();
        etatPhysique_ = [&](const QString&, const QStringList& options) {
            for (const QString& o : options)
                if (o.startsWith(c.choix + u' ')) return o;
            return options.value(0);
        };
        repondre(vbYes);
        if (*c.cas) chercherCAS(QString::fromLatin1(c.cas));
        else ASSERT_NO_FATAL_FAILURE(cocherMention(QString::fromLatin1(c.nom)));
        ASSERT_EQ(questions_.size(), 1u);
        // From now on "Valider" as offered: the first variant.
        etatPhysique_ = nullptr;
        questions_.clear();
        repondre(vbYes);
        chercherCAS(QStringLiteral("7732-18-5"));
        ASSERT_EQ(questionsReste().size(), 1u) << textesMessages().join(u'|').toStdString();
        EXPECT_TRUE(questions_.empty()) << questions_.front().toStdString();

        const QString etiquette = imprimer(QStringLiteral("etiquette.pdf"));
        QString section2;
        const QString fiche = publier(&section2);
        for (const auto& [ou, texte] : {std::pair{"étiquette imprimée", etiquette}, std::pair{"section 2", compacter(section2)},
                                        std::pair{"FDS publiée", fiche}}) {
            EXPECT_GT(occurrences(texte, c.choix), 0) << ou << " | " << texte.toStdString();
            for (const QString& autre : c.autres) EXPECT_EQ(occurrences(texte, autre), 0) << ou << " " << autre.toStdString();
        }
        fermer();
    }
}

// The look-up property's shrunk case for a kept variant: toluene's H361 given a variant, a
// statement reworded, then acetone's look-up answered "Oui": Repr. 2 stays with its variant,
// asked no more, and the reworded statement with its wording.
TEST_F(RechercheAutreProduit, LaVarianteEtLeTexteGardesParOui) {
    using namespace autre_produit;
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), tableFiches());
    IniFile::viderCache();
    Reinitialiser_Variantes();
    questions_.clear();
    lancer();
    etatPhysique_ = [](const QString&, const QStringList& options) { return options.value(1); };  // H361d
    repondre(vbYes);
    chercherCAS(QStringLiteral("108-88-3"));
    ASSERT_EQ(questions_.size(), 1u);
    ASSERT_EQ(Suffixes_H350_H360_H361[2], QStringLiteral("d"));
    etatPhysique_ = nullptr;
    questions_.clear();
    const QString texte = QStringLiteral("Porter des gants en nitrile, consigne 1.");
    ASSERT_NO_FATAL_FAILURE(reformuler(QStringLiteral("P280"), texte));
    repondre(vbYes);
    chercherCAS(kCASAcetone);
    ASSERT_NO_FATAL_FAILURE(verifierQuestion(
        kTitreNumero, question(QStringLiteral("acetone"), {"Skin Irrit. 2", "Repr. 2", "STOT RE 2", "Asp. Tox. 1"}, {}, {}, {}, {}, {},
                               {"P280"})));
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(Suffixes_H350_H360_H361[2], QStringLiteral("d"));
    EXPECT_TRUE(cochee(QStringLiteral("H361")));
    EXPECT_EQ(texteItem(QStringLiteral("P280")), texte);
    fermer();
}

// ---- The property: look-ups one after another

namespace autre_produit {

// A class as CLP Annex I publishes it: the hazard statement and the pictogram it puts on the
// label; its node of the class tree (its place in the tree's order); the hazard class it is a
// category of (one category a hazard class: a record's category takes the place of another of
// the same hazard class).
struct ClassePubliee {
    const char* code;
    int noeud;
    const char* mention;
    const char* picto;
    const char* classeDeDanger;
    const char* conseils = "";  // its precautionary statements, as the class table publishes them
};

const ClassePubliee kFlamLiq2{"Flam. Liq. 2", 28, "H225", "sgh2", "liquide inflammable",
                           "P210 P233 P240 P241 P242 P243 P280 P303+P361+P353 P370+P378 P403+P235 P501"};
const ClassePubliee kSkinCorr1A{"Skin Corr. 1A", 86, "H314", "sgh5", "corrosion ou irritation cutanée",
                           "P260 P264 P280 P301+P330+P331 P303+P361+P353 P363 P304+P340 P310 P321 P305+P351+P338 P405 P501"};
const ClassePubliee kSkinCorr1B{"Skin Corr. 1B", 87, "H314", "sgh5", "corrosion ou irritation cutanée",
                           "P260 P264 P280 P301+P330+P331 P303+P361+P353 P363 P304+P340 P310 P321 P305+P351+P338 P405 P501"};
const ClassePubliee kSkinIrrit2{"Skin Irrit. 2", 89, "H315", "sgh7", "corrosion ou irritation cutanée",
                           "P264 P280 P302+P352 P321 P332+P313 P362"};
const ClassePubliee kEyeIrrit2{"Eye Irrit. 2", 92, "H319", "sgh7", "lésions oculaires graves ou irritation oculaire",
                           "P264 P280 P305+P351+P338 P337+P313"};
const ClassePubliee kToxOrale3{"Acute Tox. 3 (Oral)", 73, "H301", "sgh6", "toxicité aiguë par voie orale",
                           "P264 P270 P301+P310 P321 P330 P405 P501"};
const ClassePubliee kToxCutanee3{"Acute Tox. 3 (Dermal)", 78, "H311", "sgh6", "toxicité aiguë par voie cutanée",
                           "P280 P302+P352 P312 P322 P361 P363 P405 P501"};
const ClassePubliee kToxInhalation3{"Acute Tox. 3 (Inhalation)", 83, "H331", "sgh6", "toxicité aiguë par inhalation",
                           "P261 P271 P304+P340 P311 P321 P403+P233 P405 P501"};
const ClassePubliee kRepr2{"Repr. 2", 107, "H361", "sgh8", "toxicité pour la reproduction",
                           "P201 P202 P281 P308+P313 P405 P501"};
const ClassePubliee kSTOTSE1{"STOT SE 1", 110, "H370", "sgh8", "STOT SE 1 ou 2",
                           "P260 P264 P270 P307+P311 P321 P405 P501"};
const ClassePubliee kSomnol{"STOT SE 3 - Somnol.", 114, "H336", "sgh7", "STOT SE 3, effets narcotiques",
                           "P261 P271 P304+P340 P312 P403+P233 P405 P501"};
const ClassePubliee kSTOTRE2{"STOT RE 2", 117, "H373", "sgh8", "STOT RE 2",
                           "P260 P314 P501"};
const ClassePubliee kAspTox1{"Asp. Tox. 1", 119, "H304", "sgh8", "danger par aspiration",
                           "P301+P310 P331 P405 P501"};

// A record of the table (CLP Annex VI values) and what its classification puts on the label:
// its classes, and the EUH statements it names beside them.
struct FichePubliee {
    const char* nom;
    const char* cas;
    const char* danger;
    const char* picto;
    const char* classeSGH;
    std::vector<const ClassePubliee*> classes;
    QStringList euh;
    const char* index = "";  // the Annex VI index number, "" for a record without
    const char* onu = "";    // the UN number, "" for a record without
};

// Each record holds one category a hazard class; where two records' categories share a hazard
// class, the category of the record looked up last is its classification's last.
const std::vector<FichePubliee>& fiches() {
    static const std::vector<FichePubliee> f = {
        {"acetone", "67-64-1", "H225 H336 H319 EUH066", "SGH2 SGH7", "Flam. Liq. 2; STOT SE 3 - Somnol.; Eye Irrit. 2; EUH066",
         {&kFlamLiq2, &kSomnol, &kEyeIrrit2}, {"EUH066"}, "606-001-00-8", "1090"},
        {"sodium hydroxide", "1310-73-2", "H314", "SGH5", "Skin Corr. 1A", {&kSkinCorr1A}, {}, "011-002-00-6", "1823"},
        {"methanol", "67-56-1", "H225 H331 H311 H301 H370", "SGH2 SGH6 SGH8",
         "Flam. Liq. 2; Acute Tox. 3 (Inhalation); Acute Tox. 3 (Dermal); Acute Tox. 3 (Oral); STOT SE 1",
         {&kFlamLiq2, &kToxInhalation3, &kToxCutanee3, &kToxOrale3, &kSTOTSE1}, {}, "603-001-00-X", "1230"},
        {"toluene", "108-88-3", "H225 H361 H304 H336 H373 H315", "SGH2 SGH8 SGH7",
         "Flam. Liq. 2; Repr. 2; Asp. Tox. 1; STOT SE 3 - Somnol.; STOT RE 2; Skin Irrit. 2",
         {&kFlamLiq2, &kRepr2, &kAspTox1, &kSomnol, &kSTOTRE2, &kSkinIrrit2}, {}, "601-021-00-3", ""},
        {"fluoroboric acid", "16872-11-0", "H314", "SGH5", "Skin Corr. 1B", {&kSkinCorr1B}, {}, "", "1775"},
        {"ethanol", "64-17-5", "H225", "SGH2", "Flam. Liq. 2", {&kFlamLiq2}, {}, "603-002-00-5", "1170"},
        {"eau", "7732-18-5", "", "", "", {}, {}},
    };
    return f;
}

QByteArray tableFiches() {
    QByteArray t;
    for (const FichePubliee& p : fiches())
        t += QByteArray("[") + p.nom + "]\r\nCAS=" + p.cas + "\r\nDanger=" + p.danger + "\r\nPrudence=\r\nPicto=" + p.picto +
             "\r\nClasseSGH=" + p.classeSGH + "\r\n" + (*p.index ? QByteArray("CE=") + p.index + "\r\n" : QByteArray()) +
             (*p.onu ? QByteArray("ONU=") + p.onu + "\r\n" : QByteArray());
    return t;
}

const QStringList kNomsComposants = {QStringLiteral("eau"), QStringLiteral("ethanol"), QStringLiteral("solvant maison")};
// Statements the user ticks or unticks by hand: two that no record of the table gives, and
// acetone's EUH066.
const QStringList kMentionsALaMain = {QStringLiteral("H290"), QStringLiteral("EUH208"), QStringLiteral("EUH066")};

// Statements whose whole text the user types over (ticked with Space first when they are not):
// two precautionary statements that classes of the table give (P280: Flam. Liq. 2, Eye Irrit. 2,
// Skin Irrit. 2, Skin Corr., Acute Tox. 3 (Dermal); P321: Skin Irrit. 2, Skin Corr., Acute
// Tox. 3 (Oral, Inhalation), STOT SE 1) and acetone's EUH066. Texts that begin with no code.
const QStringList kReformulables = {QStringLiteral("P280"), QStringLiteral("P321"), QStringLiteral("EUH066")};
QString texteReformule(int fiche, int n) {
    static const QStringList debuts = {QStringLiteral("Porter des gants en nitrile, consigne "),
                                       QStringLiteral("Traitement spécifique : consigne "),
                                       QStringLiteral("Peau sèche ou gercée après usage répété, consigne ")};
    return debuts[fiche] + QString::number(n + 1) + u'.';
}
// The precautionary statements the property follows: those it rewords.
const QStringList kConseilsSuivis = {QStringLiteral("P280"), QStringLiteral("P321")};
// The answers to the question on H361's variant (toluene's Repr. 2), in the order offered.
const QStringList kVariantesH361 = {QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("fd")};

struct Action {
    enum Genre { Chercher, ToutEffacer, Composant, Mention, Reformuler } genre = Chercher;
    int fiche = 0;          // Chercher: the record; Composant: the name; Mention, Reformuler: the statement
    bool parNom = false;
    bool garder = false;    // the answer to the question of what stays, if it comes
    int variante = 0;       // Chercher: the answer to H361's variant question, if it comes; Reformuler: the text
};

void showValue(const Action& a, std::ostream& os) {
    switch (a.genre) {
    case Action::Chercher:
        os << "chercher " << fiches()[size_t(a.fiche)].nom << (a.parNom ? " par nom" : " par n° CAS") << (a.garder ? ", Oui" : ", Non")
           << ", H361" << kVariantesH361[a.variante].toStdString();
        break;
    case Action::ToutEffacer: os << "Tout effacer"; break;
    case Action::Composant: os << "composant " << kNomsComposants[a.fiche].toStdString(); break;
    case Action::Mention: os << "cocher ou décocher " << kMentionsALaMain[a.fiche].toStdString(); break;
    case Action::Reformuler:
        os << "reformuler " << kReformulables[a.fiche].toStdString() << " : " << texteReformule(a.fiche, a.variante).toStdString();
        break;
    }
}

// 0 to n - 1, each as likely from the first case on (inRange alone narrows the range at the
// small sizes the first cases are drawn at).
rc::Gen<int> uniforme(int n) { return rc::gen::resize(100, rc::gen::inRange(0, n)); }

rc::Gen<Action> genAction() {
    return rc::gen::weightedOneOf<Action>(
        {{6, rc::gen::apply(
                 [](int fiche, bool parNom, bool garder, int variante) {
                     Action a;
                     a.fiche = fiche;
                     a.parNom = parNom;
                     a.garder = garder;
                     a.variante = variante;
                     return a;
                 },
                 uniforme(int(fiches().size())), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
                 uniforme(int(kVariantesH361.size())))},
         {2, rc::gen::apply(
                 [](int fiche, int n) {
                     Action a;
                     a.genre = Action::Reformuler;
                     a.fiche = fiche;
                     a.variante = n;
                     return a;
                 },
                 uniforme(int(kReformulables.size())), uniforme(2))},
         {2, rc::gen::just(Action{Action::ToutEffacer})},
         {2, rc::gen::map(uniforme(int(kNomsComposants.size())), [](int n) {
              Action a;
              a.genre = Action::Composant;
              a.fiche = n;
              return a;
          })},
         {2, rc::gen::map(uniforme(int(kMentionsALaMain.size())), [](int n) {
              Action a;
              a.genre = Action::Mention;
              a.fiche = n;
              return a;
          })}});
}

// The label as the test expects it.
struct Modele {
    std::vector<const ClassePubliee*> cochees;
    QStringList composants;
    QStringList mentions, pictos;
    QString index, onu;  // the index and UN numbers the label prints
    QStringList conseils;                 // the followed precautionary statements ticked (kConseilsSuivis)
    std::map<QString, QString> textes;    // the wordings the user typed, by statement: the label's until dropped
    QString varianteH361;                 // the variant letters of H361, "" for none
    bool questionVariante = false;        // the last look-up asked for H361's variant

    // A statement's whole text typed over: ticked with Space first when it is not.
    void reformuler(const QString& code, const QString& texte) {
        if (code.startsWith(u'P')) {
            if (!conseils.contains(code)) conseils = trie(conseils + QStringList{code});
        } else if (!mentions.contains(code)) {
            mentions = trie(mentions + QStringList{code});
        }
        textes[code] = texte;
    }
    // The statements ticked whose wording the user typed, in the order of the lists.
    QStringList reformulees() const {
        QStringList r;
        for (const auto& [code, texte] : textes)
            if (conseils.contains(code) || mentions.contains(code)) r << code;
        std::stable_sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return listeMention(a) < listeMention(b); });
        return r;
    }

    // "Tout effacer" empties the product's boxes, the numbers among them.
    void effacer() { index.clear(), onu.clear(); }

    bool coche(const ClassePubliee* c) const { return std::find(cochees.begin(), cochees.end(), c) != cochees.end(); }
    QStringList codes() const {
        QStringList c;
        for (const ClassePubliee* k : cochees) c << QString::fromUtf8(k->code);
        return trie(c);
    }

    // A look-up of record p answered `garder` if asked. Returns the question expected ("" for
    // none).
    QString chercher(const FichePubliee& p, bool garder, int variante) {
        const auto donnee = [&](const ClassePubliee* c) { return std::find(p.classes.begin(), p.classes.end(), c) != p.classes.end(); };
        const auto remplacee = [&](const ClassePubliee* c) {
            if (donnee(c)) return false;
            for (const ClassePubliee* d : p.classes)
                if (QLatin1String(d->classeDeDanger) == QLatin1String(c->classeDeDanger)) return true;
            return false;
        };
        std::vector<const ClassePubliee*> restent;
        for (const ClassePubliee* c : cochees)
            if (!donnee(c) && !remplacee(c)) restent.push_back(c);
        std::sort(restent.begin(), restent.end(), [](const ClassePubliee* a, const ClassePubliee* b) { return a->noeud < b->noeud; });
        // The statements selected that the copy would drop: neither the record gives them (its
        // "Danger", its EUH codes) nor a class ticked before or given by the record carries them
        // (a combination of acute-toxicity statements when its classes carry each part). Those of
        // a class the record replaces go with it.
        QStringList desClasses;
        for (const ClassePubliee* c : cochees) desClasses << QString::fromUtf8(c->mention);
        for (const ClassePubliee* c : p.classes) desClasses << QString::fromUtf8(c->mention);
        const QStringList deLaFiche = QString::fromLatin1(p.danger).split(u' ', Qt::SkipEmptyParts) + p.euh;
        QStringList perdues;
        for (const QString& m : mentions) {
            bool parClasses = true;
            for (const QString& partie : m.split(u'+')) parClasses = parClasses && desClasses.contains(partie);
            if (!deLaFiche.contains(m) && !parClasses) perdues << m;
        }
        std::stable_sort(perdues.begin(), perdues.end(),
                         [](const QString& a, const QString& b) { return listeMention(a) < listeMention(b); });
        // The followed precautionary statements ticked that neither the record nor a class
        // ticked before or given by the record gives (the record's "Prudence" is empty).
        QStringList conseilsDesClasses;
        for (const ClassePubliee* c : cochees) conseilsDesClasses += QString::fromLatin1(c->conseils).split(u' ');
        for (const ClassePubliee* c : p.classes) conseilsDesClasses += QString::fromLatin1(c->conseils).split(u' ');
        QStringList conseilsPerdus;
        for (const QString& c : conseils)
            if (!conseilsDesClasses.contains(c)) conseilsPerdus << c;
        // Every statement ticked whose wording the user typed: no record gives it.
        const QStringList reformulees = this->reformulees();
        // The numbers the record has none of stay in their boxes: another product's.
        QStringList numeros;
        const bool indexReste = !*p.index && !index.isEmpty(), onuReste = !*p.onu && !onu.isEmpty();
        if (indexReste) numeros << QStringLiteral("N° Index ") + index;
        if (onuReste) numeros << QStringLiteral("N° ONU ") + onu;
        QString q;
        // A class kept by "Oui" keeps its statement's variant; a class ticked by the copy (the
        // record's own, or one left ticked) has its statement ticked anew, whose variant is asked.
        bool varianteGardee = false;
        if (!restent.empty() || !composants.isEmpty() || !perdues.isEmpty() || !numeros.isEmpty() || !conseilsPerdus.isEmpty() ||
            !reformulees.isEmpty()) {
            QStringList noms;
            for (const ClassePubliee* c : restent) noms << QString::fromUtf8(c->code);
            q = question(QString::fromUtf8(p.nom), noms, composants, perdues, numeros, conseilsPerdus, {}, reformulees);
            if (garder) {
                varianteGardee = std::find(restent.begin(), restent.end(), &kRepr2) != restent.end();
            } else {
                std::erase_if(cochees, [&](const ClassePubliee* c) { return std::find(restent.begin(), restent.end(), c) != restent.end(); });
                composants.clear();
                perdues.clear();
                conseilsPerdus.clear();
                // The wordings go: the statements show their own text again.
                for (const QString& c : reformulees) textes.erase(c);
                if (indexReste) index.clear();
                if (onuReste) onu.clear();
            }
        }
        if (*p.index) index = QString::fromLatin1(p.index);
        if (*p.onu) onu = QString::fromLatin1(p.onu);
        std::erase_if(cochees, remplacee);
        for (const ClassePubliee* c : p.classes)
            if (!coche(c)) cochees.push_back(c);

        // Every statement unselected, the record's pictograms in their places; its classes
        // ticked, then every ticked class applied again (those kept too, also when the record
        // has none): the label shows what the tree ticks.
        QStringList m = p.euh;
        QStringList pi;
        for (const QString& c : QString::fromLatin1(p.picto).split(u' ', Qt::SkipEmptyParts)) pi << c.toLower();
        for (const ClassePubliee* c : cochees) {
            m << QString::fromUtf8(c->mention);
            pi << QString::fromUtf8(c->picto);
        }
        // The three acute-toxicity statements of one level as their combination (CLP Annex III).
        if (m.contains(QStringLiteral("H301")) && m.contains(QStringLiteral("H311")) && m.contains(QStringLiteral("H331"))) {
            m.removeAll(QStringLiteral("H301"));
            m.removeAll(QStringLiteral("H311"));
            m.removeAll(QStringLiteral("H331"));
            m << QStringLiteral("H301+H311+H331");
        }
        // GHS07 never beside GHS06 (CLP Article 26(1)(b)); beside GHS05 it is optional and the
        // user keeps it (the precedence question answered "Oui").
        if (pi.contains(QStringLiteral("sgh6"))) pi.removeAll(QStringLiteral("sgh7"));
        // Those the user kept stay selected.
        m += perdues;
        m.removeDuplicates();
        pi.removeDuplicates();
        mentions = trie(m);
        pictos = trie(pi);
        // The followed precautionary statements: those of the classes ticked, and those kept.
        QStringList co = conseilsPerdus;
        for (const ClassePubliee* c : cochees)
            for (const QString& k : QString::fromLatin1(c->conseils).split(u' '))
                if (kConseilsSuivis.contains(k)) co << k;
        co.removeDuplicates();
        conseils = trie(co);
        questionVariante = coche(&kRepr2) && !varianteGardee;
        if (questionVariante) varianteH361 = kVariantesH361[variante];
        else if (!coche(&kRepr2)) varianteH361.clear();
        return q;
    }
};

}  // namespace autre_produit

// Look-ups one after another, by number and by name, with and without "Tout effacer", with
// components typed and statements ticked or unticked by hand in between, each question answered
// "Oui" or "Non": after every action the label's ticked hazard statements, its pictogram places,
// the ticked classes and the components are those the model gives from the records' published
// classes and what the user kept, and the question comes exactly when a class, a component, a
// statement no class carries or an index or UN number the record has none of would stay or be
// dropped, naming them; the index and UN numbers printed are the record's, or, where it has
// none, the product before's only on "Oui". Statements whose whole text the user typed over are
// known by their codes: named by them, and on a line of their own while ticked; "Non" drops their
// wording (the list shows the statement's own text again), "Oui" keeps it. The variant the user
// chose for toluene's H361 stays with Repr. 2 kept by "Oui", and is asked again only when the
// copy ticks the class itself. Doors left out: "Copier" of the substance window empties the label before it copies
// (New_Etiquette), so nothing of another product can stay there; a label opened from a file is
// another label, whose classes the next look-up finds as it finds those of a look-up.
// Repr. 2's row of the class table gives P281, which the program's table replaces by its
// successor P280: Repr. 2 is ticked here with toluene's Flam. Liq. 2 only, which gives P280.
PROPRIETE_F(RechercheAutreProduitPropriete, RechercheAutreProduit, RienDUnAutreProduitNeResteSansQueLUtilisateurLeGarde, 25, 1000) {
    using namespace autre_produit;
    const int n = 2 + *uniforme(9);
    const std::vector<Action> actions = *rc::gen::container<std::vector<Action>>(size_t(n), genAction());
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), tableFiches());
    IniFile::viderCache();
    // A program started afresh: no variant chosen yet.
    Reinitialiser_Variantes();
    lancer();
    // The statements' own texts, as the lists show them before the user types over any.
    std::map<QString, QString> propres;
    for (const QString& code : kReformulables) propres[code] = texteItem(code);
    Modele m;
    int non = 0, oui = 0, reformulees = 0, variantesGardees = 0;
    for (const Action& a : actions) {
        switch (a.genre) {
        case Action::ToutEffacer:
            toutEffacer();
            m.effacer();
            break;
        case Action::Composant:
            ajouterComposant(kNomsComposants[a.fiche]);
            m.composants << kNomsComposants[a.fiche];
            break;
        case Action::Mention: {
            const QString& code = kMentionsALaMain[a.fiche];
            cocherMention(code);
            if (m.mentions.contains(code)) m.mentions.removeAll(code);
            else m.mentions = trie(m.mentions + QStringList{code});
            break;
        }
        case Action::Reformuler: {
            const QString& code = kReformulables[a.fiche];
            const QString texte = texteReformule(a.fiche, a.variante);
            reformuler(code, texte);
            m.reformuler(code, texte);
            break;
        }
        case Action::Chercher: {
            const FichePubliee& p = fiches()[size_t(a.fiche)];
            const bool reprGardee = m.coche(&kRepr2) && a.garder;
            if (!m.reformulees().isEmpty()) ++reformulees;
            const QString attendue = m.chercher(p, a.garder, a.variante);
            if (!attendue.isEmpty()) ++(a.garder ? oui : non);
            if (reprGardee && !m.questionVariante) ++variantesGardees;
            repondre(a.garder ? vbYes : vbNo);
            // The variant offered at this place is the one the user validates.
            etatPhysique_ = [v = a.variante](const QString&, const QStringList& options) { return options.value(v); };
            questions_.clear();
            if (a.parNom) chercherNom(QString::fromUtf8(p.nom));
            else chercherCAS(QString::fromLatin1(p.cas));
            RC_ASSERT(!proprietes::EchecDuCas(true));
            const std::vector<MessageEnregistre> q = questionsReste();
            RC_ASSERT(q.size() == (attendue.isEmpty() ? 0u : 1u));
            if (!attendue.isEmpty()) {
                RC_ASSERT(q[0].texte == attendue);
                RC_ASSERT(q[0].titre == (a.parNom ? kTitreNom : kTitreNumero));
            }
            RC_ASSERT(questions_.size() == (m.questionVariante ? 1u : 0u));
            break;
        }
        }
        RC_ASSERT(!proprietes::EchecDuCas(true));
        RC_ASSERT(mentions() == m.mentions);
        RC_ASSERT(pictos() == m.pictos);
        RC_ASSERT(classes() == m.codes());
        RC_ASSERT(composants() == m.composants);
        RC_ASSERT(composantsDocument() == m.composants);
        RC_ASSERT(f->mebCAS_EINECS[1]->TexteImprimable() == m.index);
        RC_ASSERT(f->mebCAS_EINECS[5]->TexteImprimable() == m.onu);
        QStringList suivis;
        for (const QString& c : conseils())
            if (kConseilsSuivis.contains(c)) suivis << c;
        RC_ASSERT(suivis == m.conseils);
        for (const QString& code : kReformulables) {
            const auto it = m.textes.find(code);
            RC_ASSERT(texteItem(code) == (it == m.textes.end() ? propres[code] : it->second));
        }
        RC_ASSERT(Suffixes_H350_H360_H361[2] == m.varianteH361);
    }
    RC_TAG(non > 0 ? "un Non au moins" : "aucun Non", oui > 0 ? "un Oui au moins" : "aucun Oui");
    RC_TAG(reformulees > 0 ? "une recherche avec une phrase reformulée" : "aucune phrase reformulée à une recherche",
           variantesGardees > 0 ? "une variante gardée" : "aucune variante gardée");
    fermer();
}
