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

QString Nom_Controle(const char* nom, int index) {
    return index < 0 ? QLatin1String(nom) : QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(index);
}

int Appliquer_Infobulles(QWidget* fenetre, const char* nomFenetre) {
    if (!fenetre) return 0;
    int manquants = 0;
    const QString nom = QString::fromUtf8(nomFenetre);
    for (const InfobulleControle& e : Table_Infobulles()) {
        if (nom != QLatin1String(e.fenetre)) continue;
        const QString texte = QString::fromUtf8(e.texte);
        auto appliquer = [&](const QString& objet) {
            if (QWidget* w = fenetre->findChild<QWidget*>(objet)) {
                w->setToolTip(texte);
            } else {
                ++manquants;
                qWarning("%s: no control named %s for its tooltip", nomFenetre, qPrintable(objet));
            }
        };
        if (e.premier < 0) appliquer(Nom_Controle(e.controle));
        else
            for (int i = e.premier; i <= e.dernier; ++i) appliquer(Nom_Controle(e.controle, i));
    }
    return manquants;
}

int ToolTipsPrincipal() {
    frmKordavin* f = frmKordavin::instance();
    const int manquants = Appliquer_Infobulles(f, "frmKordavin");
    // The EC number box follows the number kind chosen.
    f->mebCAS_EINECS[2]->setToolTip(Texte_Infobulle_CE(f->cboNumCE->currentIndex()));
    return manquants;
}

int ToolTipsPref(QWidget* frmPref) { return Appliquer_Infobulles(frmPref, "frmPref"); }
int ToolTipsTest(QWidget* frmTest) { return Appliquer_Infobulles(frmTest, "frmTest"); }
int ToolTipsCorbeille(QWidget* frmCorbeille) { return Appliquer_Infobulles(frmCorbeille, "frmCorbeille"); }
