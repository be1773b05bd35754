#include "substances/frmTypeComposant.h"

#include "document/Outils_Texte.h"
#include "platform/unites.h"
#include "substances/modComposants.h"

#include <QGroupBox>
#include <QStyle>
#include <algorithm>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The code an option stands for: its caption up to the first blank ("non", "(C)"...).
QString Tete(const QRadioButton* o) {
    const QString t = o->text();
    const qsizetype blanc = t.indexOf(u' ');
    return Trim(blanc < 0 ? t : t.left(blanc));
}
}  // namespace

frmTypeComposant::frmTypeComposant(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTypeComposant"));
    setWindowTitle(QStringLiteral("Type de composant"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = new QGroupBox(QStringLiteral("Sélectionner le type de composant :"), this);
    auto* cadre = new QVBoxLayout(Frame1);
    const char* const textes[4] = {"non disponible", "(C) Constituant", "(I) Impureté", "(A) Additif stabilisant"};
    for (int i = 0; i < 4; ++i) {
        optType.push_back(new QRadioButton(QString::fromUtf8(textes[i]), Frame1));
        optType.back()->setObjectName(QStringLiteral("optType(%1)").arg(i));
        cadre->addWidget(optType.back());
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    // Its size, or larger where the font needs it: the frame's caption is never cut. Measured
    // once polished, with the fonts and style it shows with.
    ensurePolished();
    const QSize besoin = sizeHint().expandedTo(minimumSizeHint());
    setFixedSize(std::max(int(TwipsEnPixels(3330)), besoin.width()), std::max(int(TwipsEnPixels(1875)), besoin.height()));
    Form_Load();
}

void frmTypeComposant::Form_Load() {
    for (QRadioButton* o : optType)
        if (Tete(o) == Type_Composant) {
            o->setChecked(true);
            return;
        }
    optType[0]->setChecked(true);
}

void frmTypeComposant::Form_Unload() {
    for (QRadioButton* o : optType)
        if (o->isChecked()) {
            const QString t = Tete(o);
            Type_Composant = t == QLatin1String("non") ? QString() : t;
            return;
        }
    Type_Composant.clear();
}

void frmTypeComposant::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}
