// French Qt texts, the colour dialog and the sending of one key.
#include "KordavinTest.h"

#include "platform/Traductions.h"
#include "platform/dialogues.h"
#include "shell_services/SendKeys_for_VISTA.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <memory>

namespace {

using UtilitairesTest = KordavinTest;

TEST_F(UtilitairesTest, QtTextsAreFrench) {
    // A second call must still return true, so each test can load the texts itself, whichever ran
    // before it.
    ASSERT_TRUE(Charger_Traductions_Qt());
    EXPECT_TRUE(Charger_Traductions_Qt());  // once is enough
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Ouvrir"));
}

TEST_F(UtilitairesTest, ColourDialogHasTheProgramsTitleButtonsAndCustomColours) {
    Charger_Traductions_Qt();
    QList<QColor> gris;
    // Sixteen different greys, from 15 for k = 0 to 240 for k = 15, so that checking the first and
    // last slots also shows their order.
    for (int k = 0; k < 16; ++k) gris << QColor(15 * (k + 1), 15 * (k + 1), 15 * (k + 1));
    std::unique_ptr<QColorDialog> d(Creer_Dialogue_Couleur(Qt::red, gris));
    // The program is version 1.0.0: major and minor only.
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Kordavin v.1.0 - Choix de la couleur"));
    EXPECT_EQ(d->currentColor(), QColor(Qt::red));
    auto* boutons = d->findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Appliquer"));
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    QStringList textes;
    // The button that adds a custom colour has no accessor in QColorDialog, so the texts of all
    // push buttons are gathered and searched.
    for (QPushButton* b : d->findChildren<QPushButton*>()) textes << b->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("Ajouter aux couleurs personnalisées"))) << textes.join(u'|').toStdString();
    // Custom colours are static in QColorDialog: they belong to the application, not to this
    // dialog, and outlive it.
    EXPECT_EQ(QColorDialog::customColor(0), QColor(15, 15, 15));
    EXPECT_EQ(QColorDialog::customColor(15), QColor(240, 240, 240));
    // Centred on the screen.
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() rounds to whole pixels, hence the tolerance of one.
    EXPECT_NEAR(d->geometry().center().x(), ecran.center().x(), 1);
    EXPECT_NEAR(d->geometry().center().y(), ecran.center().y(), 1);
}

// Records the keys it receives, in order.
class Enregistreur : public QLineEdit {
public:
    // Presses and releases go into one list, so their relative order can be checked.
    QStringList recu;
protected:
    void keyPressEvent(QKeyEvent* e) override {
        recu << QStringLiteral("appui %1").arg(e->key());
        // The base class must still get the event, or returnPressed would not fire and no letter
        // would be typed.
        QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        recu << QStringLiteral("relâche %1").arg(e->key());
        QLineEdit::keyReleaseEvent(e);
    }
};

TEST_F(UtilitairesTest, SendKeyPressGivesOnePressThenOneReleaseToTheFocus) {
    Enregistreur champ;
    champ.show();
    champ.activateWindow();
    champ.setFocus();
    QApplication::setActiveWindow(&champ);
    // The key goes to the widget with the focus, so without it the checks below would mean nothing
    // and the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), &champ);
    int entrees = 0;
    QObject::connect(&champ, &QLineEdit::returnPressed, [&] { ++entrees; });
    SendKeyPress(13);
    // Comparing the whole list also rules out a repeated press or a release that comes first.
    EXPECT_EQ(champ.recu, (QStringList{QStringLiteral("appui %1").arg(Qt::Key_Return), QStringLiteral("relâche %1").arg(Qt::Key_Return)}));
    EXPECT_EQ(entrees, 1);
    SendKeyPress(65);
    // Code 65 types a small "a", as no Shift goes with it.
    EXPECT_EQ(champ.text(), QStringLiteral("a"));
    // Emptied so that the records of the earlier keys do not hide what 255 does.
    champ.recu.clear();
    SendKeyPress(255);  // no such key: nothing
    EXPECT_TRUE(champ.recu.isEmpty());
    EXPECT_EQ(Touche_Qt(112), int(Qt::Key_F1));
}

}  // namespace
