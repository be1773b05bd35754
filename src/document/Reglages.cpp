#include "document/Reglages.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ErreurVB.h"
#include "platform/dialogues.h"
#include "platform/ini.h"

#include <cerrno>
#include <set>
#include <utility>

bool Reset_Polices() {
    using namespace ConfigUtilisateur;
    std::vector<Reglage> reglages;
    for (int i = 0; i < 12; ++i) {
        const QString section = SectionPolice(i);
        reglages.push_back({section, PoliceNom, PoliceNomDefaut});
        reglages.push_back({section, PoliceTaille, QString::number(kPoliceTaillesDefaut[i])});
        reglages.push_back({section, PoliceGras, PoliceGrasDefaut(i) ? QStringLiteral("1") : QStringLiteral("0")});
        reglages.push_back({section, PoliceItalique, PoliceItaliqueDefaut});
        reglages.push_back({section, PoliceCouleur, PoliceCouleurDefaut});
    }
    // The label takes the fonts whatever the settings file says: they are the default of
    // the next labels too, which a refused write only does not keep.
    const bool retenues = Enregistrer_Reglages(reglages, Portee_Reglage::Defaut_Demarrage);
    for (int i = 0; i < 12; ++i) {
        Police_Nom[size_t(i)] = PoliceNomDefaut;
        Police_Taille[size_t(i)] = QString::number(kPoliceTaillesDefaut[i]);
        Police_Gras[size_t(i)] = PoliceGrasDefaut(i) ? QStringLiteral("1") : QStringLiteral("0");
        Police_Italique[size_t(i)] = PoliceItaliqueDefaut;
        Police_Couleur[size_t(i)] = PoliceCouleurDefaut;
    }
    return retenues;
}

namespace {
// The reason the settings file could not be read, told at start-up; empty once told nothing or
// once a write went through.
QString g_illisibleDit;
}  // namespace

bool Ecrire_Reglages(const std::vector<Reglage>& reglages, QString& raison) {
    bool ecrit = true;
    int numeroSysteme = 0;
    {
        IniFile::Lot lot(Fichier_INI);
        for (const Reglage& r : reglages)
            if (!EcrireINI(Fichier_INI, r.section, r.cle, r.valeur)) {
                ecrit = false;
                break;
            }
        errno = 0;
        if (ecrit) ecrit = lot.valider();
        numeroSysteme = errno;
    }
    if (ecrit) {
        g_illisibleDit.clear();
        return true;
    }
    raison = Obstacle_Ecriture(Fichier_INI);
    // A file that stands there unread is never written over: that is the reason.
    if (raison.isEmpty()) raison = Obstacle_Lecture(Fichier_INI);
    if (raison.isEmpty()) raison = Raison_Erreur_Fichier(Fichier_INI, numeroSysteme, true);
    return false;
}

namespace {

void direReglageRefuse(const QString& raison, Portee_Reglage portee) {
    MsgBox(QStringLiteral("Le réglage n'a pas pu être enregistré : ") + raison + QStringLiteral("\r\n") + QStringLiteral("Fichier : ") + Fichier_INI +
               QStringLiteral("\r\n") +
               (portee == Portee_Reglage::Defaut_Demarrage ? QStringLiteral("Le changement vaut pour cette session et ne sera pas retenu au prochain démarrage.")
                                                           : QStringLiteral("Le réglage enregistré reste en vigueur.")),
           vbExclamation, QStringLiteral("Kordavin - Réglages"));
}

// The full stop a reason lacks to end a sentence.
QString finPhrase(const QString& raison) { return raison.endsWith(u'.') ? QString() : QStringLiteral("."); }

// The refusals told, each as what was not kept and why; a thing written since is taken out.
std::set<std::pair<QString, QString>> g_refusDits;

}  // namespace

bool Enregistrer_Reglages(const std::vector<Reglage>& reglages, Portee_Reglage portee) {
    QString raison;
    if (Ecrire_Reglages(reglages, raison)) return true;
    direReglageRefuse(raison, portee);
    return false;
}

bool Enregistrer_Reglages_Une_Fois(const std::vector<Reglage>& reglages, const QString& quoi) {
    QString raison;
    if (Ecrire_Reglages(reglages, raison)) {
        std::erase_if(g_refusDits, [&quoi](const auto& dit) { return dit.first == quoi; });
        return true;
    }
    // The settings file told unreadable at start-up: nothing it refuses for that cause is news.
    if (!g_illisibleDit.isEmpty() && raison == g_illisibleDit) return false;
    if (!g_refusDits.insert({quoi, raison}).second) return false;
    MsgBox(quoi + QStringLiteral(" : ") + raison + finPhrase(raison) + QStringLiteral("\r\n") + QStringLiteral("Fichier des réglages : ") + Fichier_INI +
               QStringLiteral("\r\n") + QStringLiteral("Ce message ne sera plus affiché tant que la cause restera la même."),
           vbExclamation, QStringLiteral("Kordavin - Réglages"));
    return false;
}

void Oublier_Refus_Dits() {
    g_refusDits.clear();
    g_illisibleDit.clear();
}

void Signaler_Reglages_Illisibles() {
    const QString raison = Obstacle_Lecture(Fichier_INI);
    if (raison.isEmpty()) return;
    g_illisibleDit = raison;
    MsgBox(QStringLiteral("Le fichier des réglages ne peut pas être lu : ") + raison + finPhrase(raison) + QStringLiteral("\r\n") +
               QStringLiteral("Fichier : ") + Fichier_INI + QStringLiteral("\r\n") +
               QStringLiteral("Kordavin démarre avec les réglages par défaut (dossier de stockage, fichiers récents, préférences) ") +
               QStringLiteral("et n'écrit rien dans ce fichier : un réglage changé ne sera pas retenu tant qu'il ne pourra pas être lu."),
           vbExclamation, QStringLiteral("Kordavin - Réglages"));
}

void Retenir_Defaut_Demarrage(const std::vector<Reglage>& reglages) {
    // A refusal is told inside; the change stands whatever the file says.
    Enregistrer_Reglages(reglages, Portee_Reglage::Defaut_Demarrage);
}
