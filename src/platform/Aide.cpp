#include "platform/Aide.h"

#include "platform/dossiers.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {
AfficheurAide g_afficheur;

void afficherFenetre(const QString&, int topic) {
    static QPointer<QTextBrowser> fenetre;
    if (!fenetre) {
        fenetre = new QTextBrowser;
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->setWindowTitle(QStringLiteral("Aide de Kordavin"));
        fenetre->resize(640, 520);
    }
    const QString page = Chemin_Programme() + QStringLiteral("aide/%1.html").arg(topic);
    if (QFile::exists(page)) {
        fenetre->setSource(QUrl::fromLocalFile(page));
    } else {
        fenetre->setHtml(QStringLiteral("<h2>Aide de Kordavin</h2><p>Rubrique %1 : cette page d'aide n'est pas "
                                        "installée.</p>").arg(topic));
    }
    fenetre->show();
    fenetre->raise();
}
}  // namespace

void Afficher_Aide(const QString& fichier, int topic) {
    if (g_afficheur) g_afficheur(fichier, topic);
    else afficherFenetre(fichier, topic);
}

AfficheurAide InstallerAfficheurAide(AfficheurAide afficheur) {
    AfficheurAide ancien = std::move(g_afficheur);
    g_afficheur = std::move(afficheur);
    return ancien;
}
