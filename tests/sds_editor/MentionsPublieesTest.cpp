// The statements of a CMR label, published on the data sheet and read back with pdftotext:
// sections 2.2 and 16 carry the texts the label prints (the official text of each variant code,
// no "<...>" placeholder of a general text), and a statement text the user typed as typed.

#include "EditeurFDS.h"
#include "OutilsPdf.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "platform/ControlesVB.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>

namespace {

class MentionsPubliees : public EditeurFDSTest {
protected:
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        EditeurFDSTest::TearDown();
    }
    // Ticks a statement as the user does, in whichever list holds it.
    void cocher(const QString& code) {
        for (int l : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
            const int k = int(Codes_Liste(l).indexOf(code));
            if (k < 0) continue;
            f->lstS[size_t(l)]->setSelected(k, true);
            return;
        }
        ADD_FAILURE() << "no list holds " << code.toStdString();
    }
    static QString section(int liste, const QString& code) {
        return QStringLiteral("Specifique%1-%2").arg(liste).arg(Codes_Liste(liste).indexOf(code));
    }
};

}  // namespace

TEST_F(MentionsPubliees, CmrLabelPublishesTheVariantTextsWithoutPlaceholders) {
    Reponse_Scriptee_Etat_Physique = [](const QString& q, const QStringList& options) {
        const QString voulu = q.contains(QStringLiteral("H350")) ? QStringLiteral("H350i") : QStringLiteral("H360Fd");
        for (const QString& o : options)
            if (o.section(u' ', 0, 0) == voulu) return o;
        ADD_FAILURE() << "no option " << voulu.toStdString();
        return options.value(0);
    };
    for (const char* code : {"H350", "H360", "H370", "P201", "P260"}) cocher(QString::fromLatin1(code));
    ASSERT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    ASSERT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("Fd"));
    // A statement text the user typed in the label's list (kept in the label document as well).
    const QString tape = QStringLiteral("P260 Ne pas respirer les vapeurs (hotte obligatoire).");
    f->lstS[3]->setList(int(Codes_Liste(3).indexOf(QStringLiteral("P260"))), tape);
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("DangerConseil"), section(3, QStringLiteral("P260")), tape));

    editer([&](frmFDS& e) {
        // The classification that makes section 16 repeat the hazard statements.
        e.txtSec2[0]->setText(QStringLiteral("Carc. 1B\r\nRepr. 1B\r\nSTOT SE 1"));
        e.chkShell->setChecked(false);
        e.cmdPDF->click();
    });
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    // Lines joined: a statement may wrap.
    const QString t = Texte_Pdf(pdf).simplified();

    EXPECT_FALSE(t.contains(u'<')) << t.toStdString();
    EXPECT_FALSE(t.contains(u'>'));
    // Section 2.2 and section 16 each: the variant codes with their own official texts.
    for (const char* attendu : {"H350i Peut provoquer le cancer par inhalation.",
                                "H360Fd Peut nuire à la fertilité. Susceptible de nuire au fœtus.",
                                "H370 Risque avéré d'effets graves pour les organes."})
        EXPECT_EQ(t.count(QString::fromUtf8(attendu)), 2) << attendu << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Peut nuire à la fertilité ou au fœtus")));
    // Precautionary statements: the statement file's text, and the user's own as typed.
    EXPECT_TRUE(t.contains(QStringLiteral("- P201 Se procurer les instructions"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("- ") + tape), 1) << t.toStdString();
}

// A label whose hazard statements stand without a classification (none of the label's
// categories ticked, the box of section 2.1 left empty; the old R phrases without their
// directive classification likewise): section 2 still points to section 16, and section 16
// still gives their full texts.
TEST_F(MentionsPubliees, StatementsWithoutClassificationStillGetTheirFullTextsInSection16) {
    for (const char* code : {"H225", "H319"}) cocher(QString::fromLatin1(code));
    editer([&](frmFDS& e) {
        ASSERT_TRUE(e.txtSec2[0]->Text().trimmed().isEmpty());
        ASSERT_TRUE(e.txtSec2[2]->Text().contains(QStringLiteral("H225")));
        e.chkShell->setChecked(false);
        e.cmdPDF->click();
    });
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = Texte_Pdf(pdf).simplified();
    EXPECT_EQ(t.count(QStringLiteral("Pour le texte complet des phrases H- voir la section 16.")), 1) << t.toStdString();
    // (pdftotext joins the heading's last "-" to the next line.)
    EXPECT_EQ(t.count(QStringLiteral("Textes complets des phrases R-, H- et EUH")), 1) << t.toStdString();
    for (const char* attendu : {"H225 Liquide et vapeurs très inflammables.", "H319 Provoque une sévère irritation des yeux."})
        EXPECT_EQ(t.count(QString::fromUtf8(attendu)), 2) << attendu << "\n" << t.toStdString();
    // Section 16's texts come after its heading.
    EXPECT_GT(t.lastIndexOf(QStringLiteral("H225 Liquide")), t.indexOf(QStringLiteral("Textes complets des phrases")));
}
