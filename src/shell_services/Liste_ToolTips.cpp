#include "shell_services/Liste_ToolTips.h"

#include "main_window/frmKordavin.h"
#include "platform/MaskedEdit.h"

#include <QComboBox>
#include <QWidget>

QString Texte_Infobulle_CE(int indexNumCE) {
    static const char* const mots[] = {"CE", "EINECS", "ELINCS"};
    const QString mot = (indexNumCE >= 0 && indexNumCE <= 2) ? QLatin1String(mots[indexNumCE]) : QString();
    return QStringLiteral("Saisir le numéro ") + mot + QStringLiteral(" de la substance");
}

int Appliquer_Infobulles(QWidget* fenetre, const char* nomFenetre) {
    if (!fenetre) return 0;
    int manquants = 0;
    const QString nom = QString::fromUtf8(nomFenetre);
    for (const InfobulleControle& e : Table_Infobulles()) {
        if (nom != QLatin1String(e.fenetre)) continue;
        const QString texte = QString::fromUtf8(e.texte);
        auto appliquer = [&](const QString& objet) {
            if (QWidget* w = fenetre->findChild<QWidget*>(objet)) w->setToolTip(texte);
            else ++manquants;
        };
        if (e.premier < 0) appliquer(QLatin1String(e.controle));
        else
            for (int i = e.premier; i <= e.dernier; ++i) appliquer(QStringLiteral("%1(%2)").arg(QLatin1String(e.controle)).arg(i));
    }
    return manquants;
}

void ToolTipsPrincipal() {
    frmKordavin* f = frmKordavin::instance();
    Appliquer_Infobulles(f, "frmKordavin");
    // The EC number box follows the number kind chosen.
    f->mebCAS_EINECS[2]->setToolTip(Texte_Infobulle_CE(f->cboNumCE->currentIndex()));
}

void ToolTipsPref(QWidget* frmPref) { Appliquer_Infobulles(frmPref, "frmPref"); }
void ToolTipsTest(QWidget* frmTest) { Appliquer_Infobulles(frmTest, "frmTest"); }
void ToolTipsCorbeille(QWidget* frmCorbeille) { Appliquer_Infobulles(frmCorbeille, "frmCorbeille"); }
