// The variants of H350, H360 and H361 chosen in the main window, printed to a PDF and read
// back with pdftotext: each prints the text CLP Annex III gives its own code, in every label
// language, and no "<...>" placeholder of a general text reaches the page.
#include "Parcours.h"

#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/Composer_Phrases.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

class MentionsVariantesTest : public Parcours {
protected:
    // Answers of the variant questions, by the statement they ask about.
    QString h360_ = QStringLiteral("H360D");

    void SetUp() override {
        Parcours::SetUp();
        Reponse_Scriptee_Etat_Physique = [this](const QString& q, const QStringList& options) {
            QString voulu = q.contains(QStringLiteral("H350")) ? QStringLiteral("H350i")
                            : q.contains(QStringLiteral("H360")) ? h360_
                                                                 : QStringLiteral("H361f");
            for (const QString& o : options)
                if (o.section(u' ', 0, 0) == voulu) return o;
            ADD_FAILURE() << "no option " << voulu.toStdString();
            return options.value(0);
        };
    }
    void cocher(const QString& code, bool valeur) { f->lstS[8]->setSelected(item(8, code), valeur); }
};

}  // namespace

TEST_F(MentionsVariantesTest, PdfCarriesTheAnnexIIITextOfEachVariantInEveryLanguage) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Variantes"));
    for (const char* code : {"H350", "H360", "H361", "H372"}) cocher(QString::fromLatin1(code), true);

    const QString fr = imprimer(chemin(QStringLiteral("fr.pdf")));
    ASSERT_FALSE(fr.isEmpty());
    for (const char* attendu : {"H350i", "Peut provoquer le cancer par inhalation.", "H360D", "Peut nuire au fœtus.", "H361f",
                                "Susceptible de nuire à la fertilité.", "H372"})
        EXPECT_TRUE(fr.contains(compacter(QString::fromUtf8(attendu)))) << attendu;
    // H372's general text, without the organs and the route left for the user to state.
    EXPECT_TRUE(fr.contains(compacter(QStringLiteral("Risque avéré d'effets graves pour les organes à la suite d'expositions "
                                                     "répétées ou d'une exposition prolongée."))))
        << fr.toStdString();
    EXPECT_FALSE(fr.contains(compacter(QStringLiteral("Peut nuire à la fertilité ou au fœtus"))));
    EXPECT_FALSE(fr.contains(u'<')) << fr.toStdString();
    EXPECT_FALSE(fr.contains(QStringLiteral("Maydamage"))) << "French only";

    // French and English.
    f->cboLangue[0]->setCurrentIndex(f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith));
    const QString deux = imprimer(chemin(QStringLiteral("fr-en.pdf")));
    for (const char* attendu : {"Peut nuire au fœtus.", "May cause cancer by inhalation.", "May damage the unborn child.",
                                "Suspected of damaging fertility.", "Causes damage to organs through prolonged or repeated exposure."})
        EXPECT_TRUE(deux.contains(compacter(QString::fromUtf8(attendu)))) << attendu;
    EXPECT_FALSE(deux.contains(u'<')) << deux.toStdString();

    // Another variant of H360: untick, tick again and answer H360Fd.
    cocher(QStringLiteral("H360"), false);
    h360_ = QStringLiteral("H360Fd");
    cocher(QStringLiteral("H360"), true);
    const QString fd = imprimer(chemin(QStringLiteral("fd.pdf")));
    for (const char* attendu : {"H360Fd", "Peut nuire à la fertilité. Susceptible de nuire au fœtus.",
                                "May damage fertility. Suspected of damaging the unborn child."})
        EXPECT_TRUE(fd.contains(compacter(QString::fromUtf8(attendu)))) << attendu;
    EXPECT_FALSE(fd.contains(u'<'));
    // The list still shows the general text and what the user may state.
    EXPECT_TRUE(f->lstS[8]->List(item(8, QStringLiteral("H360"))).contains(u'<'));
}
