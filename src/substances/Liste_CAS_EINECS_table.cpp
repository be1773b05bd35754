// The substance table in the substance window: loading the grid, searching it, deleting
// substances and saving the one of the entry fields.
#include "substances/Liste_CAS_EINECS.h"

#include "platform/Parallele.h"
#include "platform/memoire.h"
#include "platform/RuntimeVB.h"
#include "substances/Avancement.h"

#include "document/Etat.h"
#include "document/Outils_Grille.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ErreurVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/Sablier.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/EcritureFiches.h"
#include "substances/FinFiche.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {


constexpr int kLargeursDefaut[kColonnesGrilleSubstances] = {2500, 1200, 1500, 1000, 1000, 1500, 2000, 2000, 1500,
                                                            1000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500,
                                                            1500, 1500, 1500, 1500, 1500, 0, 0};

const char* const kTitres[kColonnesGrilleSubstances] = {
    "SUBSTANCE", "CAS", "INDEX", "CE", "n°ONU", "n°RTECS", "Formule", "Masse Molaire (en g/mol)",
    "Teneur mini (en %)", "Densité", "Pouvoir rotatoire (en°)", "Indice de réfraction", "TF (en °C)", "PE (en °C)",
    "Point éclair (en °C)", "Mention Danger", "Conseils prudence", "Pictogrammes", "Classes de danger SGH",
    "VME (en ppm)", "VLE (en ppm)", "n° TMP", "n°ICPE", "tri1", "tri2"};

const QColor kCyan(0, 255, 255);


// Comparable forms of the names, computed once per load of the table.
QHash<QString, QString>& formesNoms() {
    static QHash<QString, QString> h;
    return h;
}

const QString& formeNom(const QString& nom) {
    auto& h = formesNoms();
    auto it = h.constFind(nom);
    if (it == h.constEnd()) it = h.insert(nom, Forme_Recherche(nom));
    return it.value();
}

}  // namespace

void Oublier_Formes_Recherche() { formesNoms().clear(); }

namespace {

// The name as "Enregistrer" compares it with the grid's names.
QString formeEnregistrement(const QString& nom) {
    // Blanks around the name aside as the profile functions set them aside (Chr(160) too):
    // "\u00a0eau" is saved into the section "eau", so it is that row's name.
    QString t = nom.trimmed();
    Crochets_Parentheses(t);
    Supprimer_Accents(t);
    return t.toLower().trimmed();
}


bool lireNombre(const QString& texte, double& v) {
    QString t = texte.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// VB Format with "##0.###" and the like: at most `decimales` decimals, trailing zeros
// dropped, the decimal comma always written.
QString formater(double v, int decimales) {
    const double f = std::pow(10.0, decimales);
    const double arrondi = std::floor(std::fabs(v) * f + 0.5) / f;
    QString t = QString::number(arrondi, 'f', decimales);
    if (decimales > 0) {
        while (t.endsWith(u'0')) t.chop(1);
        t.replace(u'.', u',');
    }
    return (v < 0 && arrondi != 0 ? QStringLiteral("-") : QString()) + t;
}

}  // namespace

QProgressBar* barrePrincipale() { return frmKordavin::estCharge() ? frmKordavin::instance()->pgbKordavin : nullptr; }

// --- layout ------------------------------------------------------------------------------

QString Titre_Colonne_Substances(int colonne) {
    if (colonne < 0 || colonne >= kColonnesGrilleSubstances) return QString();
    return QString::fromUtf8(kTitres[colonne]);
}

void Disposer_Grille_Substances(GrilleTable* g) {
    g->setCols(kColonnesGrilleSubstances);
    g->setFixedRows(1);
    if (g->Rows() < 1) g->setRows(1);
    for (int c = 0; c < kColonnesGrilleSubstances; ++c) {
        g->setTextMatrix(0, c, Titre_Colonne_Substances(c));
        g->setColAlignment(c, c == 0 ? 1 : 4);
        const QString stockee = LireINI(Fichier_INI, ConfigUtilisateur::LargeurColonnes, ConfigUtilisateur::CleLargeurColonne(c));
        const long long largeur = CLng(Val(stockee));
        g->setColWidth(c, largeur > 0 && largeur <= 100000 ? double(largeur) : double(kLargeursDefaut[c]));
    }
    g->setBackColorFixed(kCyan);
    for (int c = kColonnesGrilleSubstances - 2; c < kColonnesGrilleSubstances; ++c) {
        g->setFixedForeColor(c, kCyan);
        g->setColForeColor(c, Qt::white);
    }
}

QString Texte_Nombre_Substances(const GrilleTable* g) {
    const QString debut = QStringLiteral("Nombre de substances enregistrées : ");
    if (g->Rows() <= 1 || (g->Rows() == 2 && g->TextMatrix(1, 0).isEmpty())) return debut + QStringLiteral("0");
    return debut + QStringLiteral(" ") + QString::number(g->Rows() - 1);
}

// --- loading -----------------------------------------------------------------------------

void Signaler_Erreur_Substances(const QString& lieu) {
    const ErreurRapportee erreur = Erreur_En_Cours();
    MsgBox(QStringLiteral("Erreur n°%1 dans module %2\r\nErreur : %3").arg(erreur.numero).arg(lieu, erreur.description), vbCritical,
           QStringLiteral("Erreur"));
}

namespace {
// The lines that open a record without their "]", found by the last load.
std::vector<EnteteSansCrochet> g_entetesSansCrochet;
std::vector<EnregistrementSubstance> g_fichesDouteuses;
}  // namespace

const std::vector<EnregistrementSubstance>& Fiches_Douteuses_Table() { return g_fichesDouteuses; }

void Signaler_Entetes_Sans_Crochet() {
    if (const QString m = Message_Entetes_Sans_Crochet(g_entetesSansCrochet); !m.isEmpty())
        MsgBox(m, vbExclamation, QStringLiteral("Kordavin"));
}

bool Charger_Table_Substances(const QString& lieu, bool apresEcriture) {
    // The file, its text and the old rows freed, given back to the system.
    const MemoireRendueEnFin rendue;
    frmCAS* f = frmCAS::instance();
    GrilleTable* g = f->fgdCAS;
    const QString chemin = Fichier_Table_Substances();
    if (!QFile::exists(chemin)) {
        MsgBox(QStringLiteral("Le fichier ") + kNomTableSubstances + QStringLiteral(" n'est plus dans le répertoire ") + Chemin_Donnees +
                   kCRLF + QStringLiteral("Veuillez copier à nouveau ce fichier dans ce répertoire."),
               vbInformation, QStringLiteral("Kordavin"));
        return true;
    }
    Sablier sablier;
    QProgressBar* barre = barrePrincipale();
    QString erreur;
    bool lu = false;
    std::vector<AvertissementTable> avertissements;
    try {
        g->setRedraw(false);
        Disposer_Grille_Substances(g);
        formesNoms().clear();

        QByteArray octets;
        lu = Lire_Octets_Fichier_Table(chemin, octets, &erreur);
        // The records read straight as the grid's rows; beside the reading, on a thread of its
        // own, the headers without their "]" looked for in the same bytes (a pass over the whole
        // file that would otherwise follow the reading).
        TextesTable cellules;
        std::vector<EnteteSansCrochet> sansCrochet;
        if (lu)
            En_Parallele(2, [&](size_t k) {
                if (k == 0) cellules = Lire_Lignes_Table(octets, kColonnesGrilleSubstances, avertissements);
                else sansCrochet = Entetes_Sans_Crochet(octets);
            });
        else
            sansCrochet = Entetes_Sans_Crochet(octets);
        // A damaged table (rare) is read again as records, to know which values shown are
        // doubtful; a sound one costs nothing more.
        g_fichesDouteuses.clear();
        if (std::any_of(avertissements.begin(), avertissements.end(), [](const AvertissementTable& a) { return a.degat; }))
            for (EnregistrementSubstance& e : Lire_Texte_Table(decodeTableFile(octets)).enregistrements)
                if (e.degats.douteuses() != 0) g_fichesDouteuses.push_back(std::move(e));
        g_entetesSansCrochet = std::move(sansCrochet);
        const size_t lignes = cellules.size() / size_t(kColonnesGrilleSubstances);
        octets.clear();
        // The bar is made to the number of rows; they go into the grid at once.
        if (barre) {
            barre->setMinimum(0);
            barre->setMaximum(1 + int(std::min<size_t>(lignes, 1 << 30)));
            barre->setValue(0);
        }
        g->Remplir(std::move(cellules), kColonnesGrilleSubstances);
        if (g->Rows() < 2) g->setRows(2);
        g->setRedraw(true);
        f->lblNbrRow->setText(Texte_Nombre_Substances(g));

        g->setRow(1);
        g->setCol(0);
        f->Trier_Grille();
    } catch (...) {
        // Any exception, a lack of memory on one of the threads that read a long table in
        // parts included: the grid is shown again as it stands (the rows it held when the
        // reading failed), and the report. The file was only read.
        if (g->Rows() < 2) g->setRows(2);
        g->setRedraw(true);
        f->lblNbrRow->setText(Texte_Nombre_Substances(g));
        if (barre) barre->setValue(0);
        sablier.terminer();
        Signaler_Erreur_Substances(lieu);
        return false;
    }
    if (barre) barre->setValue(0);
    sablier.terminer();

    if (!lu)
        MsgBox(Message_Table_Illisible(erreur), vbExclamation, QStringLiteral("Kordavin"));
    else if (const QString m = Message_Avertissements_Table(avertissements, apresEcriture); !m.isEmpty())
        MsgBox(m, vbExclamation,
               std::any_of(avertissements.begin(), avertissements.end(), [](const AvertissementTable& a) { return a.degat; })
                   ? QStringLiteral("Kordavin - Fichier endommagé")
                   : QStringLiteral("Kordavin"));
    return true;
}

void Signaler_Noms_En_Double() {
    const GrilleTable* g = frmCAS::instance()->fgdCAS;
    // The names read in place in the grid's first column.
    const auto nom = [g](qsizetype i) -> const QString& { return g->Ligne(int(i) + 1)[0]; };
    if (const QString m = Message_Noms_En_Double(Noms_En_Double(std::max(g->Rows() - 1, 0), nom)); !m.isEmpty())
        MsgBox(m, vbExclamation, QStringLiteral("Kordavin"));
}

// --- search ------------------------------------------------------------------------------

QString Normaliser_Separateurs(QString& texte) {
    for (const QChar sep : {QChar(u'-'), QChar(u',')}) {
        qsizetype p = texte.indexOf(sep);
        while (p >= 0) {
            if (p + 1 < texte.size() && texte[p + 1] == u' ') texte.remove(p + 1, 1);
            if (p > 0 && texte[p - 1] == u' ') {
                texte.remove(p - 1, 1);
                --p;
            }
            p = texte.indexOf(sep, p + 1);
        }
    }
    return texte;
}

QString Forme_Recherche(const QString& texte) {
    QString t = texte;
    Supprimer_Accents(t);
    Normaliser_Separateurs(t);
    return t.toUpper();
}

void Rechercher_Substance(int& debut) {
    frmCAS* f = frmCAS::instance();
    GrilleTable* g = f->fgdCAS;
    const int derniere = g->Rows() - 1;
    const QString s = Forme_Recherche(Trim(f->txtSub->text()));
    auto selectionner = [g](int r) {
        g->setRow(r);
        g->setCol(0);
        g->setColSel(g->Cols() - 1);
        g->setTopRow(r);
    };
    if (Trim(s).isEmpty()) {
        g->setTopRow(1);
        g->setRow(1);
        g->setCol(0);
        return;
    }
    const bool versLeBas = f->cboSens->currentIndex() <= 0;
    const int pas = versLeBas ? 1 : -1;
    const int fin = versLeBas ? derniere : 1;
    const int mode = f->optSearch[0]->isChecked() ? 0 : f->optSearch[1]->isChecked() ? 1 : 2;
    // A start before the first row (downwards) or after the last (upwards) begins at that end.
    const int depart = versLeBas ? std::max(debut, 1) : std::min(debut, derniere);
    for (int r = depart; versLeBas ? r <= fin : r >= fin; r += pas) {
        const QString& n = formeNom(g->TextMatrix(r, 0));
        const bool trouve = mode == 0 ? n.startsWith(s) : mode == 1 ? n.contains(s) : n == s;
        if (trouve) {
            selectionner(r);
            f->cmdADD->setEnabled(false);
            return;
        }
    }
    selectionner(1);
    f->cmdADD->setEnabled(true);
}

// --- deletion ----------------------------------------------------------------------------

bool Supprimer_Substances(QProgressBar* progression) {
    frmCAS* f = frmCAS::instance();
    GrilleTable* g = f->fgdCAS;
    const QString chemin = Fichier_Table_Substances();
    // The records are found in the text as read and removed from the file's lines: every
    // other line keeps its bytes, a cut last line stays without its end.
    EcritureFiches fichier(chemin);
    // A table that stands there but cannot be read holds the records all the same: they are
    // not "not found", and nothing is written over the file.
    if (!fichier.lue()) {
        MsgBox(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ") + Message_Table_Illisible(fichier.erreur()) +
                   kCRLF + QStringLiteral("Aucune substance n'a été supprimée."),
               vbExclamation, QStringLiteral("Kordavin"));
        return false;
    }
    const QString& texte = fichier.texte();
    std::vector<qsizetype> passees;   // the records already removed, by their place
    g->setRedraw(false);
    const int premiere = std::max(1, std::min(g->Row(), g->RowSel()));
    const int derniere = std::min(g->Rows() - 1, std::max(g->Row(), g->RowSel()));
    Avancement avancement(progression);
    std::vector<int> retirees;
    QStringList introuvables;
    // A record removed that another one was joined to gives that record its header line back:
    // the grid is then read again from the file, which shows it as a row of its own.
    bool jointeRendue = false;
    auto retirer = [&](const PlaceSection& p) {
        if (!p.trouvee()) return false;
        const int fiche = fichier.ficheA(p.debut);
        const bool jointe = fichier.jointe(fiche).existe();
        if (!fichier.retirer(fiche)) return false;
        jointeRendue = jointeRendue || jointe;
        passees.push_back(p.debut);
        return true;
    };
    // A name that several rows hold (compared as the file's sections are) finds the first of
    // its sections in the file, which may be another row's: such a row is found by its values.
    QHash<QString, int> noms;
    for (int r = 1; r < g->Rows(); ++r) ++noms[IniFile::nomSectionPlie(g->TextMatrix(r, 0))];
    const auto enDouble = [&](int r) { return noms.value(IniFile::nomSectionPlie(g->TextMatrix(r, 0))) > 1; };
    // Whether the entry fields name a record removed: the section the name box would be saved
    // into is a removed row's (for a name on several rows, the row the fields came from).
    const QString nomSaisi = IniFile::nomSectionPlie(Nom_Section_Saisi(f->txtName[0]->text()));
    bool ficheRetiree = false;
    for (int r = premiere; r <= derniere; ++r) {
        avancement.poser(r - premiere + 1, r == premiere || r == derniere);
        const QString nom = g->TextMatrix(r, 0);
        bool retiree = false;
        if (enDouble(r)) {
            std::array<QString, kNombreClesTable> valeurs;
            for (int k = 0; k < kNombreClesTable; ++k) valeurs[size_t(k)] = g->TextMatrix(r, k + 1);
            retiree = retirer(Trouver_Section_Valeurs(texte, nom, valeurs, passees));
        } else {
            retiree = retirer(Trouver_Section(texte, nom, passees));
        }
        if (retiree) {
            retirees.push_back(r);
            ficheRetiree = ficheRetiree || (!nomSaisi.isEmpty() && IniFile::memeSection(nom, nomSaisi) &&
                                            (!enDouble(r) || f->Ligne_De_La_Fiche(r, false)));
        } else if (!nom.isEmpty()) {
            introuvables << nom;
        }
    }
    // The rows of such a name are then read again from the file, as it stands.
    bool relire = jointeRendue;
    for (int r : retirees) relire = relire || enDouble(r);
    if (!retirees.empty()) {
        QString erreur;
        if (!fichier.valider(&erreur)) {
            g->setRedraw(true);
            MsgBox(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ") + erreur, vbExclamation,
                   QStringLiteral("Kordavin"));
            // The grid shows what the file holds.
            Charger_Table_Substances();
            f->Nouvelle_Recherche();
            return false;
        }
        for (auto it = retirees.rbegin(); it != retirees.rend(); ++it) {
            if (g->Rows() == 2) {
                for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(1, c, QString());
            } else {
                g->RemoveItem(*it);
            }
        }
        f->lblNbrRow->setText(Texte_Nombre_Substances(g));
    }
    g->setRow(std::min(premiere, g->Rows() - 1));
    g->setRedraw(true);
    if (relire) Charger_Table_Substances(QStringLiteral("Charger_Table_Substances"), true);
    else f->Trier_Grille();
    f->Nouvelle_Recherche();
    // Fields that name a record just deleted show the row the grid now selects, as a click on
    // it would, or nothing when no substance is left: a save that follows can then neither
    // write the deleted values into another record nor bring the deleted one back. Fields
    // that name another record (another row's, a new substance typed) keep what was typed.
    if (ficheRetiree) {
        if (g->Row() < 1 || g->TextMatrix(g->Row(), 0).isEmpty()) f->cmdRAZ_Click();
        else f->Afficher_Ligne(false);
    }
    if (!introuvables.isEmpty())
        MsgBox(QStringLiteral("Ces substances n'ont pas été trouvées dans le fichier ") + kNomTableSubstances +
                   QStringLiteral(" et n'ont pas été supprimées :") + kCRLF + introuvables.join(kCRLF),
               vbInformation, QStringLiteral("Kordavin"));
    return true;
}

// --- saving ------------------------------------------------------------------------------

bool Convertir_En_Ppm(const QString& valeur, const QString& masseMolaire, QString& resultat) {
    double v = 0, m = 0;
    if (!lireNombre(valeur, v) || !lireNombre(masseMolaire, m) || !(m > 0)) return false;
    const double ppm = v * 24.45 / m;
    if (!std::isfinite(ppm)) return false;
    const int decimales = ppm < 0.5 ? 3 : ppm < 1 ? 2 : ppm <= 5 ? 1 : 0;
    resultat = formater(ppm, decimales);
    return true;
}

QString Numero_Stocke(const MaskedEdit* boite) {
    QString t = boite ? boite->Text() : QString();
    t.remove(u'_');
    if (QString(t).remove(u'-').trimmed().isEmpty()) return QString();
    return t.trimmed();
}

QString Nom_Section_Saisi(const QString& saisi) {
    QString section = Trim(saisi);
    section.remove(u'\r');
    section.remove(u'\n');
    section = Trim(section);
    Crochets_Parentheses(section);
    // The profile functions store a section name without the blanks around it (Chr(160)
    // included): the grid row carries the name the file will hold.
    return section.trimmed();
}

int Nombre_Fiches_Table(const QString& chemin, const QString& nom) {
    QString texte;
    if (!QFile::exists(chemin) || !Lire_Texte_Fichier_Table(chemin, texte)) return 0;
    return Nombre_Fiches_Du_Nom(texte, nom);
}

QString Raison_Entete_Lu_Autrement(const QString& entete, const QString& section, bool autreNom) {
    const QString debut = QStringLiteral("la ligne « ") + entete + QStringLiteral(" » du fichier ") + kNomTableSubstances;
    // A header standing at the end of another line (a lost line end): the window shows its
    // record, but a write by name only finds headers that open a line.
    if (Crochet_Ouvrant(entete) < 0)
        return debut +
               QStringLiteral(" a perdu sa fin de ligne : l'en-tête de cette substance y est collé, et l'enregistrement ne retrouve "
                              "sa fiche qu'à un en-tête en début de ligne.") +
               kCRLF + QStringLiteral("Dans le fichier, remettez « [") + section + QStringLiteral("] » au début d'une ligne à lui") +
               (autreNom ? QStringLiteral(", ou donnez à la substance un autre nom.") : QStringLiteral("."));
    return debut +
           QStringLiteral(" est un en-tête abîmé ou mal formé, que l'enregistrement sous ce nom prendrait pour la fiche de cette "
                          "substance.") +
           kCRLF +
           (autreNom ? QStringLiteral("Donnez à celle-ci un autre nom, ou corrigez cette ligne du fichier.")
                     : QStringLiteral("Corrigez cette ligne du fichier."));
}

QString Refus_Entete_Lu_Autrement(const QString& chemin, const QString& section) {
    QString texte;
    if (!QFile::exists(chemin) || !Lire_Texte_Fichier_Table(chemin, texte)) return QString();
    const QString entete = Entete_Lu_Autrement(texte, section);
    if (entete.isNull()) return QString();
    return Message_Substance_Non_Enregistree(section, Raison_Entete_Lu_Autrement(entete, section, true));
}

bool Enregistrer_Ligne_Substance() {
    frmCAS* f = frmCAS::instance();
    GrilleTable* g = f->fgdCAS;
    const QString saisi = Trim(f->txtName[0]->text());
    if (saisi.isEmpty()) return false;

    // A name of blanks only (a tab, a no-break space) names nothing: told, nothing written.
    const QString section = Nom_Section_Saisi(saisi);
    if (section.isEmpty()) {
        MsgBox(Message_Substance_Non_Enregistree(saisi, Raison_Nom_Blancs()), vbExclamation, QStringLiteral("Kordavin"));
        return false;
    }
    const QString chemin = Fichier_Table_Substances();

    // A name the table holds more than once: the write, by name, would go into the first
    // section of that name, whichever record the fields came from. Nothing is written; the
    // fields keep what was typed.
    if (const int fois = Nombre_Fiches_Table(chemin, section); fois > 1) {
        MsgBox(Message_Enregistrement_Nom_En_Double(section, fois) + kCRLF + QStringLiteral("Donnez à celle-ci un autre nom (par exemple « ") +
                   section + QStringLiteral(" 2 ») et cliquez sur « Enregistrer », puis supprimez la ligne qu'elle remplace."),
               vbExclamation, QStringLiteral("Kordavin"));
        return false;
    }

    // A header that the writes by name and the reading name differently: the write would go
    // into a record the grid shows under another name (or does not show), and the row the
    // grid updates would not be the one written. Nothing is written; the fields keep what was
    // typed.
    if (const QString refus = Refus_Entete_Lu_Autrement(chemin, section); !refus.isEmpty()) {
        MsgBox(refus, vbExclamation, QStringLiteral("Kordavin"));
        return false;
    }

    // A grid row of the same name (case, accents, brackets and surrounding blanks aside).
    const QString forme = formeEnregistrement(saisi);
    int egale = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (formeEnregistrement(g->TextMatrix(r, 0)) == forme) {
            egale = r;
            break;
        }
    if (egale > 0 &&
        MsgBox(QStringLiteral("Cette substance est déjà inscrite dans la liste.") + kCRLF +
                   QStringLiteral("Voulez-vous néanmoins la rajouter/modifier ?"),
               vbYesNo + vbInformation, QStringLiteral("Kordavin")) != vbYes)
        return false;

    // Values in key order (the grid's columns 1 to 22); numbers left empty are removed.
    std::array<QString, kNombreClesTable> valeurs;
    const int boites[5] = {0, 1, 2, 5, 6};
    for (int i = 0; i < 5; ++i) valeurs[size_t(i)] = Numero_Stocke(f->mebAjout[size_t(boites[i])]);
    const int donnees[9] = {0, 1, 2, 3, 5, 7, 9, 10, 11};
    for (int i = 0; i < 9; ++i) {
        QString t = Trim(f->txtData[size_t(donnees[i])]->text());
        // Density, rotatory power and refractive index: a range "from to" is kept with Chr(160).
        if (i >= 3 && i <= 5) {
            const qsizetype blanc = t.indexOf(u' ');
            if (blanc >= 0) t = Trim(t.left(blanc)) + Chr(160) + Trim(t.mid(blanc + 1));
        }
        valeurs[size_t(5 + i)] = t;
    }
    for (int i = 0; i < 8; ++i) valeurs[size_t(14 + i)] = Trim(f->txtSGH[size_t(i)]->text());
    for (int i = 0; i < 2; ++i) {
        QString& v = valeurs[size_t(18 + i)];
        if (f->cboVME[size_t(i)]->currentIndex() != 1 || v.isEmpty()) continue;
        QString ppm;
        if (!Convertir_En_Ppm(v, f->txtData[1]->text(), ppm)) {
            MsgBox(QStringLiteral("Pour convertir la VME (VLE) de mg/m3 en ppm, la masse molaire doit être connue."), vbExclamation,
                   QStringLiteral("Kordavin"));
            return false;
        }
        v = ppm;
    }

    // The record in one atomic write; every other line of the file keeps its bytes.
    EcritureFiches fichier(chemin);
    if (!fichier.lue()) {
        MsgBox(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ") + Message_Table_Illisible(fichier.erreur()),
               vbExclamation, QStringLiteral("Kordavin"));
        return false;
    }
    // Values of the record that its reading found damaged, possibly cut or standing twice:
    // the fields show them as sound; saved, they would stand in the file as sound values.
    // Asked first; answered yes, the fields' values take the place of every line the reading
    // gave those keys.
    std::vector<std::pair<QString, QString>> ecrites;
    QStringList retirees;
    const auto& cles = Cles_Table();
    for (int k = 0; k < kNombreClesTable; ++k) {
        const QString& v = valeurs[size_t(k)];
        if (k < 5 && v.isEmpty()) retirees << cles[size_t(k)];
        else ecrites.emplace_back(cles[size_t(k)], (k >= 5 && k <= 13 && v.isEmpty()) ? QStringLiteral(" ") : v);
    }
    const int fiche = fichier.fiche(section);
    if (const QString q = Question_Valeurs_Douteuses(section, fichier.degats(fiche), ecrites, retirees, fichier.jointe(fiche));
        !q.isEmpty() &&
        MsgBox(q, vbYesNo | vbExclamation, QStringLiteral("Kordavin")) != vbYes)
        return false;
    Sablier sablier;
    QString pourquoi;
    const bool ecrit = fichier.ecrire(section, ecrites, retirees, true) && fichier.valider(&pourquoi);
    sablier.terminer();
    if (!ecrit) {
        if (pourquoi.isEmpty()) pourquoi = QStringLiteral("l'écriture du fichier a échoué (disque plein ou accès refusé).");
        MsgBox(QStringLiteral("La base de données des substances n'a pas pu être modifiée : ") + pourquoi, vbExclamation,
               QStringLiteral("Kordavin"));
        return false;
    }

    // The grid row: the one whose name is the section's (compared as the file's sections
    // are, without letter case), else a new one. A row of the same name but for its accents
    // ("Éthanol" beside "ethanol") has a section of its own, left as it was.
    int cible = 0;
    if (egale > 0) {
        const QString plie = section.trimmed().toCaseFolded();
        for (int r = egale; r < g->Rows() && cible == 0; ++r)
            if (g->TextMatrix(r, 0).trimmed().toCaseFolded() == plie) cible = r;
    }
    QString nomGrille = section;
    if (cible > 0) nomGrille = g->TextMatrix(cible, 0);
    const bool nouvelle = cible == 0;
    if (nouvelle) {
        if (g->Rows() == 2 && g->TextMatrix(1, 0).isEmpty()) cible = 1;
        else {
            g->AddItem(QString());
            cible = g->Rows() - 1;
        }
    }
    g->setTextMatrix(cible, 0, nomGrille);
    for (int k = 0; k < kNombreClesTable; ++k) g->setTextMatrix(cible, k + 1, valeurs[size_t(k)]);
    // The fields now show the record just written.
    f->Retenir_Fiche(cible);
    f->lblNbrRow->setText(Texte_Nombre_Substances(g));
    f->Saisie_Oubliee();
    if (nouvelle) Tri_Simple_1colonne(g, frmCAS::Colonne_Tri(f->cboTri->currentIndex()), f->optTriCAS[0]->isChecked() ? 0 : 1);
    f->Nouvelle_Recherche();
    f->txtSub->setText(f->txtName[0]->text());
    return true;
}
