// Damaged label files as an attacker of the format would make them: a rich saved label is
// mutated (bytes flipped, cut, lines doubled or dropped, values replaced by huge, negative,
// non-finite or very long ones, odd separators, broken headers, NUL bytes, other line ends,
// invalid UTF-8 after a byte-order mark), then opened through the File menu. Whatever the
// damage, the program does not crash or hang, the label is ready and drawn, and saving it
// under a new name either gives a file that opens cleanly or is refused with a message.
#include "FenetrePrincipale.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/modMEB.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <random>
#include <sys/stat.h>

namespace {

const QString kOuvrir = QStringLiteral("Kordavin - Ouvrir un fichier");
const QString kEnregistrer = QStringLiteral("Kordavin - Enregistrer le fichier");

class FichiersEndommagesTest : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;
    int numero_ = 0;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        Reponse_Scriptee_Etat_Physique = [](const QString&, const QStringList& o) { return o.value(0); };
        // No question of these runs matters (keeping the old label, the variant questions):
        // each is answered No.
        dialogues().reponseParDefaut = vbNo;
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        FenetrePrincipaleTest::TearDown();
    }

    void ouvrir(const QString& chemin) {
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open_Click();
    }

    // A saved label with every kind of content: the main window's (remplir), components,
    // classes, ticked and reworded statements and a data-sheet section.
    QByteArray etiquetteRiche() {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString cheminLogo = chemin(QStringLiteral("logo.png"));
        EXPECT_TRUE(logo.save(cheminLogo));
        remplir(f, cheminLogo);
        for (const char* code : {"Flam. Liq. 3", "Skin Corr. 1A", "Carc. 1B"}) {
            const int n = Numero_Noeud_Classe(QString::fromLatin1(code));
            EXPECT_NE(n, 0) << code;
            if (n) f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
        }
        const int h400 = int(Codes_Liste(9).indexOf(QStringLiteral("H400")));
        if (h400 >= 0) {
            f->lstS[9]->setSelected(h400, true);
            f->lstS[9]->setListIndex(h400);
            f->txtModifPhrasesHP->setPlainText(QStringLiteral("H400 : Très toxique\npour les poissons"));
            f->cmdValidMention->click();
        }
        const QString doc = Chemin_Document_Etiquette();
        for (int n = 0; n < 3; ++n) {
            const QString s = QStringLiteral("Composant%1").arg(n);
            EXPECT_TRUE(IniFile::ecrire(doc, s, QStringLiteral("Denomination"), QStringLiteral("Composant n°%1").arg(n)));
            EXPECT_TRUE(IniFile::ecrire(doc, s, QStringLiteral("CAS"), QStringLiteral("64-19-7")));
            EXPECT_TRUE(IniFile::ecrire(doc, s, QStringLiteral("%min"), QStringLiteral("10")));
        }
        EXPECT_TRUE(IniFile::ecrire(doc, QStringLiteral("FDS"), QStringLiteral("Sec16_2"), QStringLiteral("Révision 3")));
        f->Mnu_Save_Click();
        const QString fichier = stockage_ + QStringLiteral("Acide acétique.sgh");
        EXPECT_TRUE(QFile::exists(fichier));
        return lireOctets(fichier);
    }

    struct Issue {
        bool ouvert = false;      // the file was read into the label (not refused)
        bool enregistre = false;  // saved under a new name
    };

    // Opens the bytes as a label file, checks the label, saves it under a new name and opens
    // that again. `cas` names the case in the failure messages.
    Issue verifier(const QByteArray& octets, const std::string& cas) {
        Issue issue;
        const int n = ++numero_;
        const QString fichier = ecrireFichier(QStringLiteral("abimes/Cas%1.sgh").arg(n), octets);
        frmEtiquette* fenetre = frmEtiquette::estCharge() ? frmEtiquette::instance() : nullptr;
        if (fenetre) fenetre->picEtiq->setPicture(QPixmap());
        dialogues().messages.clear();
        const QString avant = Fichier_Etiquette;
        ouvrir(fichier);
        bool refuse = false;
        for (const MessageEnregistre& m : dialogues().messages) {
            if (m.titre == kOuvrir && (m.texte.contains(QStringLiteral(" ne peut pas être ouvert.")) ||
                                       m.texte.contains(QStringLiteral(" n'est pas un fichier d'étiquette Kordavin ou il est endommagé."))))
                refuse = true;
            // Every value is read with its default at hand: no step of the reading gives up
            // half-way (the label would be partly the file's, partly empty).
            EXPECT_FALSE(m.texte.contains(QStringLiteral("est endommagé :"))) << cas;
        }
        issue.ouvert = !refuse;
        EXPECT_FALSE(f->Caption().isEmpty()) << cas;
        EXPECT_TRUE(f->Caption().startsWith(Titre_Application)) << cas;
        EXPECT_TRUE(Etiquette_Prete) << cas;
        EXPECT_TRUE(frmEtiquette::estCharge()) << cas;
        // A file read is drawn (a refused one leaves the label, and its drawing, as they were).
        if (frmEtiquette::estCharge() && !refuse) EXPECT_TRUE(frmEtiquette::instance()->picEtiq->HasPicture()) << cas;
        if (refuse) {
            // A refused file leaves the label being edited as it was.
            EXPECT_EQ(Fichier_Etiquette, avant) << cas;
            return issue;
        }
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Cas%1.sgh").arg(n)) << cas;
        // The file opened is never changed by the opening.
        EXPECT_EQ(lireOctets(fichier), octets) << cas;

        // Saved under a new name.
        if (f->txtName[0]->toPlainText().trimmed().isEmpty()) f->txtName[0]->setPlainText(QStringLiteral("Sans nom"));
        const QString copie = chemin(QStringLiteral("sauves/Copie%1.sgh").arg(n));
        QDir().mkpath(chemin(QStringLiteral("sauves")));
        dialogues().messages.clear();
        dialogues().fichiers.push_back(copie);
        f->Mnu_SaveSous_Click();
        bool echec = false;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.titre == kEnregistrer && m.icone() == vbCritical) echec = true;
        if (echec) {
            EXPECT_FALSE(QFile::exists(copie)) << cas;
            return issue;
        }
        EXPECT_TRUE(QFile::exists(copie)) << cas;
        if (!QFile::exists(copie)) return issue;
        issue.enregistre = true;
        const QByteArray sauve = lireOctets(copie);

        // The saved copy opens without any word of damage, and saving it again gives the
        // same bytes: what the program writes, it reads back whole.
        f->Mnu_New_Click();
        dialogues().messages.clear();
        ouvrir(copie);
        for (const MessageEnregistre& m : dialogues().messages) EXPECT_NE(m.titre, kOuvrir) << cas << " " << m.texte.toStdString();
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Copie%1.sgh").arg(n)) << cas;
        EXPECT_TRUE(Etiquette_Prete) << cas;
        f->Mnu_Save_Click();
        EXPECT_EQ(lireOctets(copie), sauve) << cas;
        return issue;
    }
};

// Lines of a label file, with their ends, so that a mutation can work line by line.
QList<QByteArray> lignes(const QByteArray& octets) {
    QList<QByteArray> l;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < octets.size(); ++i)
        if (octets[i] == '\n') {
            l.append(octets.mid(debut, i + 1 - debut));
            debut = i + 1;
        }
    if (debut < octets.size()) l.append(octets.mid(debut));
    return l;
}

QByteArray joindre(const QList<QByteArray>& l) {
    QByteArray o;
    for (const QByteArray& x : l) o += x;
    return o;
}

// A value an attacker puts in place of a good one.
QByteArray valeurHostile(std::mt19937& alea) {
    const QByteArray nbsp("\xA0");
    static const QByteArray simples[] = {
        "99999999999999999999", "-1", "-2147483648", "2147483648", "4294967296", "1e309", "-1e309", "nan", "NaN", "inf",
        "-inf", "", "0", "-0", "1e-320", "0x7FFFFFFF", "&HFFFF", "1,5e10", " 3 ", "[", "[Substance]", "abc]", "=", "==",
        ";", "\t", "\xA0", "\xA0\xA0\xA0", "\x9F", "\x9F\x9F", "\xFF\xFE", "%", "%max", "../../../etc/passwd", "\\\\?\\C:",
    };
    switch (alea() % 5) {
    case 0:
    case 1: return simples[alea() % std::size(simples)];
    case 2: {  // a very long value
        const int n = int(alea() % 3) == 0 ? 200000 : 5000;
        return QByteArray(n, char('A' + alea() % 26));
    }
    case 3: {  // many separated pieces
        QByteArray v;
        const int n = int(alea() % 60);
        for (int i = 0; i < n; ++i) v += QByteArray::number(int(alea() % 100)) + nbsp;
        return v;
    }
    default: return QByteArray::number(qint64(alea()) - qint64(alea()));
    }
}

QByteArray muter(const QByteArray& base, std::mt19937& alea) {
    QByteArray o = base;
    const int combien = 1 + int(alea() % 3);
    for (int m = 0; m < combien; ++m) {
        QList<QByteArray> l = lignes(o);
        const qsizetype nl = l.size();
        const auto uneLigne = [&] { return nl ? qsizetype(alea() % quint32(nl)) : 0; };
        switch (alea() % 16) {
        case 0:  // bytes flipped
            for (int k = 0, n = 1 + int(alea() % 8); k < n && !o.isEmpty(); ++k) o[qsizetype(alea() % quint32(o.size()))] = char(alea());
            break;
        case 1:  // cut anywhere
            if (!o.isEmpty()) o.truncate(qsizetype(alea() % quint32(o.size())));
            break;
        case 2:  // a line doubled
            if (nl) {
                const qsizetype i = uneLigne();
                l.insert(i, l[i]);
                o = joindre(l);
            }
            break;
        case 3:  // lines dropped
            for (int k = 0, n = 1 + int(alea() % 10); k < n && !l.isEmpty(); ++k) l.removeAt(qsizetype(alea() % quint32(l.size())));
            o = joindre(l);
            break;
        case 4:
        case 5:
        case 6: {  // a value replaced
            if (!nl) break;
            for (int essai = 0; essai < 20; ++essai) {
                const qsizetype i = uneLigne();
                const qsizetype eg = l[i].indexOf('=');
                if (eg < 0) continue;
                l[i] = l[i].left(eg + 1) + valeurHostile(alea) + "\r\n";
                break;
            }
            o = joindre(l);
            break;
        }
        case 7:  // a header without "]"
            for (QByteArray& x : l)
                if (x.startsWith('[') && alea() % 4 == 0) x.replace("]", "");
            o = joindre(l);
            break;
        case 8:  // a key without "="
            if (nl) {
                const qsizetype i = uneLigne();
                l[i].replace("=", "");
                o = joindre(l);
            }
            break;
        case 9:  // NUL bytes
            o.insert(qsizetype(alea() % quint32(o.size() + 1)), '\0');
            break;
        case 10:  // other line ends
            o.replace("\r\n", alea() % 2 ? QByteArray("\r") : QByteArray("\n"));
            break;
        case 11:  // a byte-order mark followed by invalid UTF-8
            if (!o.startsWith("\xEF\xBB\xBF")) o.prepend("\xEF\xBB\xBF");
            o.insert(3 + qsizetype(alea() % quint32(o.size() - 2)), alea() % 2 ? QByteArray("\xC3") : QByteArray("\xFF\xFE\xED\xA0\x80"));
            break;
        case 12:  // lines shuffled
            std::shuffle(l.begin(), l.end(), alea);
            o = joindre(l);
            break;
        case 14:  // a key name in other case, with blanks around it, or cut
            if (nl) {
                const qsizetype i = uneLigne();
                const qsizetype eg = l[i].indexOf('=');
                if (eg > 0) {
                    QByteArray cle = l[i].left(eg);
                    const quint32 maniere = alea() % 3;
                    cle = maniere == 0 ? cle.toUpper() : maniere == 1 ? " \t" + cle + " " : cle.left(qsizetype(alea() % quint32(eg)));
                    l[i] = cle + l[i].mid(eg);
                    o = joindre(l);
                }
            }
            break;
        case 15: {  // a whole section copied again after itself or at the end, values changed
            if (!nl) break;
            qsizetype entete = uneLigne();
            while (entete > 0 && !l[entete].startsWith('[')) --entete;
            if (!l[entete].startsWith('[')) break;
            qsizetype fin = entete + 1;
            while (fin < nl && !l[fin].startsWith('[')) ++fin;
            QList<QByteArray> copie = l.mid(entete, fin - entete);
            for (qsizetype k = 1; k < copie.size(); ++k) {
                const qsizetype eg = copie[k].indexOf('=');
                if (eg >= 0 && alea() % 2) copie[k] = copie[k].left(eg + 1) + valeurHostile(alea) + "\r\n";
            }
            const qsizetype ou = alea() % 2 ? fin : nl;
            for (qsizetype k = copie.size() - 1; k >= 0; --k) l.insert(ou, copie[k]);
            o = joindre(l);
            break;
        }
        default: {  // a key line of another section copied here, with a hostile number in its name
            if (!nl) break;
            const qsizetype i = uneLigne();
            static const char* cles[] = {"Checked%1-%2=1", "Specifique%1-%2=texte", "NodeChecked%1=1", "Picto%1=%2",
                                         "Size%1=%2", "Protection%1=%2", "Sec3_Composant%1=a\xA0%2"};
            const QString modele = QString::fromLatin1(cles[alea() % std::size(cles)]);
            l.insert(i, modele.arg(qint64(alea()) - (1ll << 31)).arg(qint64(alea()) - (1ll << 31)).toLatin1() + "\r\n");
            o = joindre(l);
            break;
        }
        }
    }
    return o;
}

}  // namespace

TEST_F(FichiersEndommagesTest, MutatedLabelsOpenWholeOrAreRefusedAndSaveCleanly) {
    f = demarrer();
    const QByteArray base = etiquetteRiche();
    ASSERT_FALSE(base.isEmpty());
    // The undamaged file goes through the same checks first.
    const Issue sain = verifier(base, "sain");
    EXPECT_TRUE(sain.ouvert);
    EXPECT_TRUE(sain.enregistre);

    std::mt19937 alea(20261212);
    int ouverts = 0, enregistres = 0;
    constexpr int kCas = 100;
    for (int c = 0; c < kCas; ++c) {
        const QByteArray octets = muter(base, alea);
        const Issue i = verifier(octets, "cas " + std::to_string(c));
        ouverts += i.ouvert;
        enregistres += i.enregistre;
        if (HasFatalFailure()) return;
    }
    // Most damages leave a readable label: the run is not only refusals.
    EXPECT_GT(ouverts, kCas / 2);
    EXPECT_GT(enregistres, kCas / 2);
}

namespace {
// The targeted cases, a suite of their own so that they run beside the mutations.
class ValeursHostilesTest : public FichiersEndommagesTest {};

struct Valeur {
    const char* section;
    const char* cle;
    QString valeur;
};
QString longTexte(int mots, const QString& mot = QStringLiteral("mot ")) { return mot.repeated(mots); }
}  // namespace

// Each key family with the values a damaged or forged file may hold.
TEST_F(ValeursHostilesTest, HostileValuesOfEachKeyFamily) {
    f = demarrer();
    const QByteArray base = etiquetteRiche();
    ASSERT_FALSE(base.isEmpty());
    const QString S = Chr(160);
    QString classes;
    for (int i = 0; i < 20000; ++i) classes += QStringLiteral("Flam. Liq. 2") + S;
    const std::vector<std::vector<Valeur>> cas = {
        {{"Etiquette", "Largeur Etiquette", "2000"}, {"Etiquette", "Hauteur Etiquette", "2000"}},
        {{"Etiquette", "Largeur Etiquette", "1"}, {"Etiquette", "Hauteur Etiquette", "1"}},
        {{"Etiquette", "Largeur Etiquette", "0"}, {"Etiquette", "Hauteur Etiquette", "-2147483648"}},
        {{"Etiquette", "Largeur Etiquette", "1e309"}, {"Etiquette", "Hauteur Etiquette", "nan"}},
        {{"Etiquette", "Capacité", "-1"}, {"Etiquette", "Portrait/Paysage", "2"}},
        {{"Etiquette", "Capacité", "4"}, {"Etiquette", "Portrait/Paysage", "-1"}, {"Etiquette", "Redimensionnement Etiquette", "1"}},
        {{"Etiquette", "Capacité", "0"}, {"Etiquette", "Largeur Etiquette", "1"}, {"Etiquette", "Redimensionnement Etiquette", "1"}},
        {{"Etiquette", "Capacité", "2147483648"}, {"Etiquette", "Position Phrases HP", "-99999"}},
        {{"Codebarres", "Type", "0"}, {"Codebarres", "Texte code-barres", QStringLiteral("1234567890123456789012345")}},
        {{"Codebarres", "Type", "1"}, {"Codebarres", "Texte code-barres", QStringLiteral("ABCDEFGHIJ")}},
        {{"Codebarres", "Type", "2"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Texte code-barres", longTexte(3000, QStringLiteral("A"))}},
        {{"Codebarres", "Type", "3"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Texte code-barres", longTexte(3000, QStringLiteral("é"))}},
        {{"Codebarres", "Type", "4"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Texte code-barres", longTexte(3000, QStringLiteral("9"))}},
        {{"Codebarres", "Type", "5"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Texte code-barres", longTexte(5000, QStringLiteral("x"))}},
        {{"Codebarres", "Type", "5"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Orientation", "3"},
         {"Codebarres", "Hauteur code-barres", "99999"}, {"Codebarres", "Hauteur texte", "0"}},
        {{"Codebarres", "Type", "4"}, {"Codebarres", "Show", "1"}, {"Codebarres", "Orientation", "2"}, {"Codebarres", "Texte code-barres", ""}},
        {{"Polices", "Size0", "0"}, {"Polices", "Size1", "-3"}, {"Polices", "Size2", "1e309"}, {"Polices", "Size3", "0.001"}},
        {{"Polices", "Size0", "400"}, {"Polices", "Size4", "400"}, {"Polices", "Size11", "400"}, {"Polices", "Size6", "400"}},
        {{"Polices", "Size0", "1"}, {"Polices", "Size5", "1"}, {"Polices", "Size11", "1"}, {"Polices", "Size7", "1"}},
        {{"Polices", "Name0", ""}, {"Polices", "Name1", longTexte(3000, QStringLiteral("W"))}, {"Polices", "Color2", "16777216"}},
        {{"Pictogramme", "Picto0", "zzz"}, {"Pictogramme", "Picto6", "../../../etc/passwd"}, {"Pictogramme", "Picto7", "sgh99"}},
        {{"Pictogramme", "Picto6", "999"}, {"Pictogramme", "Picto7", "-1"}, {"Pictogramme", "Picto8", "1e309"}, {"Pictogramme", "PictoWidth", "-999"}},
        {{"Pictogramme", "PictoLabel6", longTexte(20000)}, {"Pictogramme", "PictoLabel7", longTexte(5000, S)}},
        {{"Classes dangers", "NodeChecked", classes}},
        {{"Classes dangers", "NodeChecked", ""}, {"Classes dangers", "NodeChecked999999", "1"}, {"Classes dangers", "NodeChecked1", "1"}},
        {{"Classes dangers", "NodeChecked1", "1"}, {"Classes dangers", "NodeChecked2", "1"}, {"Classes dangers", "NodeChecked0", "1"}},
        {{"DangerConseil", "Checked12-99999", "1"}, {"DangerConseil", "Checked-1-0", "1"}, {"DangerConseil", "Specifique9-0", longTexte(20000)}},
        {{"DangerConseil", "Langues", "3"}, {"DangerConseil", "Langues phrases HP", "4"}, {"DangerConseil", "ENSpecifique9-0", longTexte(5000, S)}},
        {{"Substance", "Substance", longTexte(20000)}, {"Substance", "Autres désignations", longTexte(5000, S)}},
        {{"Substance", "Formule", longTexte(5000, QStringLiteral("C2H5"))}, {"Substance", "CAS", longTexte(100, QStringLiteral("9"))}},
        {{"Substance", "RTECS", longTexte(50, QStringLiteral("-"))}, {"Substance", "Index", QStringLiteral("___-___-__-_")}},
        {{"Substance", "Densité", longTexte(200, S)}, {"Substance", "Info Complémentaires", longTexte(20000)}},
        {{"Fournisseur", "Nom Fabricant", longTexte(20000)}, {"Fournisseur", "Adresse", longTexte(3000, S)}, {"Fournisseur", "Taille logo", "999"}},
        {{"Fournisseur", "Répertoire logo", QStringLiteral("/dev/zero")}},
        {{"Fournisseur", "Répertoire logo", QStringLiteral("/")}},
        {{"Composants", "Composant0", longTexte(40, QStringLiteral("x") + S)}, {"Composants", "Composant1", S + S}},
        {{"Composants", "Composant0", QStringLiteral("seul")}, {"Composants", "Composant1", QStringLiteral("[") + S + QStringLiteral("]")}},
        {{"Composant0", "Denomination", longTexte(20000)}, {"Composant0", "Note", longTexte(2000, Chr(159))}},
        {{"Composant1", "Danger1", longTexte(5000, QStringLiteral("x"))}, {"Composant1", "%min", "1e309"}},
        {{"FDS", "Sec3_Composant1", longTexte(30, S)}, {"FDS", "Sec3_Composant2", QStringLiteral("a")}},
        {{"DangerConseil", "Danger SGH additionnel sans variante", "7"}, {"DangerConseil", "Danger SGH additionnel 1", longTexte(500, QStringLiteral("Fd"))},
         {"DangerConseil", "Checked8-22", "1"}},
        {{"SGH", "Systeme retenu", "0"}, {"Pictogramme", "Picto0", "e"}, {"Pictogramme", "Picto1", "zz"}},
        {{"SGH", "Systeme retenu", "-7"}},
        // Long enough that measuring the rest of a wrapped text for each line, or encoding a
        // file name again for each character cut, took many seconds.
        {{"Composant0", "Denomination", longTexte(40000)}},
        {{"Composant0", "Note", longTexte(4000, Chr(159))}},
        {{"Substance", "Substance", longTexte(40000)}},
        // A line of other names drawn character by character took seconds per megabyte.
        {{"Substance", "Info Complémentaires", longTexte(400000)}},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const QString modele = chemin(QStringLiteral("modeles/M%1.sgh").arg(i));
        QDir().mkpath(chemin(QStringLiteral("modeles")));
        {
            QFile m(modele);
            ASSERT_TRUE(m.open(QIODevice::WriteOnly));
            m.write(base);
        }
        IniFile::viderCache();
        for (const Valeur& v : cas[i])
            ASSERT_TRUE(IniFile::ecrire(modele, QString::fromUtf8(v.section), QString::fromUtf8(v.cle), v.valeur)) << i;
        const Issue r = verifier(lireOctets(modele), "ligne " + std::to_string(i));
        EXPECT_TRUE(r.ouvert) << i;
        if (HasFatalFailure()) return;
    }
}

// Keys repeated by the ten thousand: the upgrades of older layouts read them one by one.
TEST_F(ValeursHostilesTest, ManyNumberedKeysOpenInReasonableWork) {
    f = demarrer();
    const QByteArray base = etiquetteRiche();
    const int n = 20000;
    const auto bloc = [&](const char* entete, const std::function<QByteArray(int)>& ligne) {
        QByteArray o = QByteArray(entete) + "\r\n";
        for (int i = 1; i <= n; ++i) o += ligne(i) + "\r\n";
        return o;
    };
    const QByteArray cas[] = {
        bloc("[FDS]", [](int i) { return "Sec3_Composant" + QByteArray::number(i) + "=Nom" + QByteArray::number(i) + "\xA0" "1-2-3"; }),
        bloc("[Composants]", [](int i) { return "Composant" + QByteArray::number(i - 1) + "=\xA0Nom" + QByteArray::number(i) + "\xA0" "1"; }),
        bloc("[Classes dangers]", [](int i) { return "NodeChecked" + QByteArray::number(i) + "=1"; }),
        bloc("[DangerConseil]", [](int i) { return "Checked9-" + QByteArray::number(i) + "=1"; }),
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        const Issue r = verifier(base + cas[i], "bloc " + std::to_string(i));
        EXPECT_TRUE(r.ouvert) << i;
    }
}

// The letters after H350, H360 and H361 are printed on the label: a file can only bring back
// the letters an answer gives. Others (an edited or damaged file) are no answer, and the
// statement is printed without letters rather than with made-up ones.
TEST_F(ValeursHostilesTest, VariantLettersOutsideTheAnswersAreNotKept) {
    f = demarrer();
    struct Cas {
        QString lu[3];
        QString garde[3];
    };
    const Cas cas[] = {
        {{QStringLiteral("i"), QStringLiteral("Fd"), QStringLiteral("fd")}, {QStringLiteral("i"), QStringLiteral("Fd"), QStringLiteral("fd")}},
        {{QStringLiteral("zzz"), QStringLiteral("FDfd"), QStringLiteral("D")}, {QString(), QString(), QString()}},
        {{QStringLiteral("I"), QStringLiteral("Df"), QStringLiteral("x").repeated(5000)}, {QString(), QStringLiteral("Df"), QString()}},
        {{QStringLiteral(" : Ne"), QStringLiteral("F "), QStringLiteral("d")}, {QString(), QStringLiteral("F"), QStringLiteral("d")}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        QString texte = QStringLiteral("[Substance]\r\nSubstance=Variantes\r\n[DangerConseil]\r\nChecked8-20=1\r\nChecked8-22=1\r\nChecked8-23=1\r\n");
        for (int i = 0; i < 3; ++i) texte += QStringLiteral("Danger SGH additionnel %1=").arg(i) + c.lu[i] + QStringLiteral("\r\n");
        ouvrir(ecrireFichier(QStringLiteral("v/V%1.sgh").arg(++n), encodeDataFile(texte)));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Suffixes_H350_H360_H361[size_t(i)], c.garde[i]) << n << " " << i;
        EXPECT_TRUE(Etiquette_Prete);
    }
}

// The logo path of a label file names what the opening reads: a named pipe (whose reading
// waits for a writer that never comes), a device or a folder is no picture. The opening ends
// with the missing-logo message, as for a file that went away.
TEST_F(ValeursHostilesTest, ALogoPathToAPipeADeviceOrAFolderIsNoPictureAndAPipeIsNoLabel) {
    const QString tube = chemin(QStringLiteral("tube"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    f = demarrer();
    int n = 0;
    for (const QString& logo : {tube, QStringLiteral("/dev/zero"), chemin(QString())}) {
        const QString fichier = ecrireFichier(QStringLiteral("l/L%1.sgh").arg(++n),
                                              etiquetteEntiere(encodeDataFile(QStringLiteral("[Fournisseur]\r\nRépertoire logo=") + logo +
                                                                              QStringLiteral("\r\n[Substance]\r\nSubstance=Logo\r\n"))));
        dialogues().messages.clear();
        ouvrir(fichier);
        ASSERT_EQ(dialogues().messages.size(), 1u) << logo.toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur chargement"));
        EXPECT_FALSE(f->picLogoHidden->HasPicture());
        EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Logo"));
        EXPECT_TRUE(Etiquette_Prete);
    }
    // A named pipe given as the label file itself is refused the same way.
    const QString tubeEtiquette = chemin(QStringLiteral("tube.sgh"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubeEtiquette).constData(), 0600), 0);
    dialogues().messages.clear();
    ouvrir(tubeEtiquette);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, kOuvrir);
    // The label being edited (the last logo label) stays.
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Logo"));
    EXPECT_TRUE(Etiquette_Prete);
}
