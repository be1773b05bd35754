// What the data sheet editor saves, the label opens again: a form feed pasted into 7.1 (a copy of
// a PDF's text brings one between pages) is kept out at the paste with a word, the rest kept;
// the sheet's fields keep every character that can be stored.
#include "EditeurFDS.h"
#include "Proprietes.h"

#include "document/DocumentEtiquette.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class CaracteresFDSTest : public EditeurFDSTest {
protected:
    // Ctrl+V into the field, its tab shown and the focus in it, as the user pastes.
    static void coller(frmFDS& e, QWidget* champ, const QString& texte) {
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        for (QTabWidget* onglets : e.findChildren<QTabWidget*>())
            for (int i = 0; i < onglets->count(); ++i)
                if (onglets->widget(i)->isAncestorOf(champ)) onglets->setCurrentIndex(i);
        champ->setFocus();
        QGuiApplication::clipboard()->setText(texte);
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    }
};

}  // namespace

// "Au chaud", a form feed, "page 2" pasted into 7.1, "Enregistrer": the form feed is kept out
// with a word at the paste, the rest saved; the label file opens without a word.
TEST_F(CaracteresFDSTest, AFormFeedPastedIntoSevenOneIsKeptOutAndTheLabelOpens) {
    editer([&](frmFDS& e) {
        coller(e, e.txtSec7[1], QStringLiteral("Au chaud\x0cpage 2"));
        EXPECT_EQ(e.txtSec7[1]->Text(), QStringLiteral("Au chaudpage 2"));
        EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Caracteres_Retires(1)});
        dialogues().messages.clear();
        e.cmdSave->click();
        EXPECT_TRUE(dialogues().messages.empty());
    });
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au chaudpage 2"));
    QString raison;
    EXPECT_EQ(Examiner_Fichier_Etiquette(cheminEtiquette(), raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
    ASSERT_TRUE(Charger_Document_Etiquette(cheminEtiquette(), raison)) << raison.toStdString();
    EXPECT_EQ(Caracteres_Retires_Document_Etiquette(), QStringList());
}

// The sheet's field road as a property: a generated string of any Unicode pasted into 7.1 and
// into 1.1, "Enregistrer", the editor closed and opened again: each field shows what it held,
// what cannot be stored kept out at the paste with one word, and the label file opens.
PROPRIETE_F(ProprieteCaracteresFDS, CaracteresFDSTest, WhatTheSheetSavesTheLabelOpensAgain, 2, 100) {
    const std::vector<QString> rares = {
        QString(QChar(0)), QStringLiteral("\x01"), QStringLiteral("\x0c"), QStringLiteral("\x7f"), QStringLiteral("\t"),
        QStringLiteral("\uFFFD"), QString(Chr(159)), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("="),
        QStringLiteral(";"), QStringLiteral(" "), QStringLiteral("é"), QStringLiteral("\u4E2D")};
    auto texte = [&] {
        const auto morceaux = *rc::gen::container<std::vector<QString>>(rc::gen::weightedOneOf<QString>(
            {{3, rc::gen::map(rc::gen::container<std::string>(rc::gen::inRange('a', 'z')), [](const std::string& s) { return QString::fromStdString(s); })},
             {3, rc::gen::elementOf(rares)}}));
        return QStringList(morceaux.begin(), morceaux.end()).join(QString());
    };
    // The middle of the value only: the blanks at either end of a field, and the lines of a
    // multi-line field, follow the sheet's own rules of trimming and joining, which its own
    // tests check; here the rule is that no character that can be stored is lost or refused.
    const QString a = QStringLiteral("a") + texte() + QStringLiteral("z");
    const QString b = QStringLiteral("b") + texte() + QStringLiteral("z");
    const QString a2 = Retirer_Non_Stockables(a), b2 = Retirer_Non_Stockables(b);
    editer([&](frmFDS& e) {
        dialogues().messages.clear();
        coller(e, e.txtSec7[1], a);
        RC_ASSERT(e.txtSec7[1]->Text() == a2);
        coller(e, e.txtSec1[1], b);
        RC_ASSERT(e.txtSec1[1]->Text() == b2);
        const size_t dits = (a2 != a ? 1u : 0u) + (b2 != b ? 1u : 0u);
        RC_ASSERT(dialogues().messages.size() == dits);
        dialogues().messages.clear();
        e.cmdSave->click();
        RC_ASSERT(dialogues().messages.empty());
    });
    QString raison;
    RC_ASSERT(Examiner_Fichier_Etiquette(cheminEtiquette(), raison) == EtatFichierEtiquette::Lisible);
    // A field of lines is stored with its lines joined at Chr(159) and shown split there again:
    // a Chr(159) typed into it comes back as a line break, each line trimmed.
    auto relu = [](const QString& t) { return Separer_Lignes(proprietes::CommeLu(Joindre_Lignes(t, ChrC(159))), ChrC(159)); };
    editer([&](frmFDS& e) {
        RC_ASSERT(e.txtSec7[1]->Text() == relu(a2));
        RC_ASSERT(e.txtSec1[1]->Text() == relu(b2));
    });
}
