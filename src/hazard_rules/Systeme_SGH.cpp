#include "hazard_rules/Systeme_SGH.h"

#include "document/Etat.h"
#include "main_window/frmKordavin.h"
#include "platform/dossiers.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Palette order of each system: GHS01 to GHS09; the twelve old EU symbols.
const char* const kPaletteSGH[] = {"sgh1", "sgh2", "sgh3", "sgh4", "sgh5", "sgh6", "sgh7", "sgh8", "sgh9"};
const char* const kPaletteCE[] = {"e", "o", "f+", "f", "t+", "t", "xn", "c", "xi", "n", "io", "bi"};
}  // namespace

QString Fichier_Pictogramme(const QString& code) {
    static const std::pair<const char*, const char*> fichiers[] = {
        {"sgh1", "explos.jpg"}, {"sgh2", "flamme.jpg"}, {"sgh3", "rondflam.jpg"}, {"sgh4", "bottle.jpg"},
        {"sgh5", "acid.jpg"}, {"sgh6", "skull.jpg"}, {"sgh7", "exclam.jpg"}, {"sgh8", "silhouete.jpg"},
        {"sgh9", "pollu.jpg"}, {"e", "CE_Explosif.jpg"}, {"o", "CE_Comburant.jpg"}, {"f", "CE_FacInflammable.jpg"},
        {"f+", "CE_ExtInflammable.jpg"}, {"t", "CE_Toxique.jpg"}, {"t+", "CE_TresToxique.jpg"}, {"xn", "CE_Nocif.jpg"},
        {"c", "CE_Corrosif.jpg"}, {"xi", "CE_Irritant.jpg"}, {"n", "CE_Environnement.jpg"},
        {"io", "CE_RadiationsIonisantes.jpg"}, {"bi", "CE_RisqueBiologique.jpg"}};
    const QString c = code.trimmed().toLower();
    for (const auto& [cle, fichier] : fichiers)
        if (c == QLatin1String(cle)) return Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/") + QLatin1String(fichier);
    return QString();
}

void Load_Pictogrammes() {
    frmKordavin* f = frmKordavin::instance();
    const bool sgh = Systeme_SGH != QStringLiteral("0");
    for (int i = 0; i < 12; ++i) {
        QString code;
        if (sgh && i < 9) code = QLatin1String(kPaletteSGH[i]);
        else if (!sgh) code = QLatin1String(kPaletteCE[i]);
        const QString fichier = Fichier_Pictogramme(code);
        // A missing picture leaves its place empty.
        f->imgPicto[i]->setPicture(fichier.isEmpty() || !QFile::exists(fichier) ? QPixmap() : QPixmap(fichier));
        f->imgPicto[i]->setVisible(!code.isEmpty());
        f->imgPicto[i]->setToolTip(code.toUpper());
    }
}

void Afficher_Systeme() {
    Etiquette_Prete = false;
    frmKordavin* f = frmKordavin::instance();
    const bool sgh = Systeme_SGH != QStringLiteral("0");
    QAction* bouton = f->tlbMenu->Button(1);
    BarreOutils::setPressed(bouton, !sgh);
    bouton->setIcon(QIcon(f->imlToolBar.Image(sgh ? 2 : 1)));
    f->fraMentions->setVisible(sgh);
    f->fraConseils->setVisible(sgh);
    f->sstSGH->setVisible(sgh);
    f->fraRisques->setVisible(!sgh);
    f->fraConseil->setVisible(!sgh);
    f->sstCE->setVisible(!sgh);
    const int premiere = sgh ? 6 : 0;
    for (int place = 0; place < 12; ++place) {
        const bool visible = place >= premiere && place < premiere + 6;
        f->txtLabelPicto[place]->setVisible(visible);
        f->chkLabelPicto[place]->setVisible(visible);
        f->cmdRAZ[place]->setVisible(visible);
    }
    for (int r = 0; r < 6; ++r) {
        const QString fichier = Fichier_Pictogramme(Pictogrammes[premiere + r]);
        f->imgPictoSel[r]->setPicture(fichier.isEmpty() ? QPixmap() : QPixmap(fichier));
    }
    f->txtModifPhrasesHP->clear();
    Load_Pictogrammes();
    Etiquette_Prete = true;
}
