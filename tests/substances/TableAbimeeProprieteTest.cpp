// A damaged or cut substance table never lends a false value: a sound table as the program
// writes it, one damage at a generated place, then read (as the window reads it, and as the
// components read it), looked up (by name, by number) and saved through. After each step:
// every record the damage did not touch reads as written and is looked up without a word; in
// the record it touched, what the test expects from the place of the damage: its own values,
// the doubtful ones (a damaged line, a line the file stops in, every value from the first line
// of a key standing twice to the record's end) never copied and named before the look-up's
// question, no value of another record anywhere, no record found by a doubtful number;
// reading changes no byte, a write of one record changes no line of another, and every damage
// the file can show is told on every road.
#include "Proprietes.h"
#include "Communs.h"
#include "KordavinTest.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "platform/RuntimeVB.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/frmFDS.h"
#include "substances/EcritureFiches.h"
#include "substances/Importer_XLS.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

// ---- The model: records as the program's own writer writes them
// The number keys (places 0 to 4) stand only when not empty (the save removes an empty one);
// the keys FormChim to ICPE always stand. Each value opens with a tag "R<record>K<key>" so
// that a value shown under another record is seen at once.
struct Fiche {
    QString nom;
    std::array<std::optional<QString>, kNombreClesTable> valeurs;   // nullopt: the key is absent
};

enum class Degat { AvantCrochet, DansEntete, ApresCrochet, DansCle, DansValeur, Coupe, FinDeLignePerdue, SansCrochet, FinEnteteCle,
                   SansCrochetAbime };

const char* nomDegat(Degat d) {
    switch (d) {
        case Degat::AvantCrochet: return "avant [";
        case Degat::DansEntete: return "dans l'en-tête";
        case Degat::ApresCrochet: return "après ]";
        case Degat::DansCle: return "dans une clé";
        case Degat::DansValeur: return "dans une valeur";
        case Degat::Coupe: return "fichier coupé";
        case Degat::FinDeLignePerdue: return "fin de ligne perdue";
        case Degat::SansCrochet: return "en-tête sans ]";
        case Degat::FinEnteteCle: return "fin de ligne perdue entre l'en-tête et sa première clé";
        case Degat::SansCrochetAbime: return "en-tête abîmé sans ]";
    }
    return "";
}

// Characters where faults live, beside ordinary text: "[" "]" "=" ";", U+FFFD typed by a
// user, Chr(159) "Ÿ", Chr(160), accents, blanks.
rc::Gen<QString> texte(int maxi) {
    static const QString alphabet = QStringLiteral("abcXYZ019 -,.=;[]()éèàŸ") + QChar(0xFFFD) + QChar(0xA0) + QChar(0x2019);
    return rc::gen::map(rc::gen::container<std::vector<int>>(rc::gen::inRange<int>(0, int(alphabet.size()))), [maxi](const std::vector<int>& v) {
        QString s;
        for (size_t i = 0; i < v.size() && int(i) < maxi; ++i) s += alphabet[v[i]];
        return s;
    });
}

// A value as it reads back: trimmed of blanks at both ends (the writer's value, as read).
QString valeurLue(const QString& v) { return Trim(v); }

std::vector<Fiche> genererFiches() {
    const int n = *rc::gen::inRange(1, 6);
    std::vector<Fiche> fiches(size_t(n), Fiche{});
    for (int i = 0; i < n; ++i) {
        Fiche& f = fiches[size_t(i)];
        // Names hold no bracket (the window turns them into parentheses) and open with
        // "s<i>_", which no other name begins with.
        QString suite = *texte(12);
        suite.replace(u'[', u'(').replace(u']', u')');
        // The writer trims a section name of every blank at its ends (Chr(160) included).
        f.nom = (QStringLiteral("s%1_").arg(i) + suite).trimmed();
        // Now and then the name of a record before, in other letters' case (two tables merged
        // by hand): both records stand in the file.
        if (i > 0 && *rc::gen::inRange(0, 5) == 0) f.nom = fiches[size_t(*rc::gen::inRange(0, i))].nom.toUpper();
        for (int k = 0; k < kNombreClesTable; ++k) {
            if (k < 5 && *rc::gen::inRange(0, 3) == 0) continue;
            const bool vide = k >= 5 && *rc::gen::inRange(0, 6) == 0;
            QString v = vide ? QString() : QStringLiteral("R%1K%2").arg(i).arg(k) + *texte(20);
            // Now and then a value longer than 10,239 characters, as a value may be.
            if (!vide && k == 5 && *rc::gen::inRange(0, 40) == 0) v += QString(10300, u'x');
            if (k < 5 && Trim(v).isEmpty()) continue;
            f.valeurs[size_t(k)] = valeurLue(v);
        }
    }
    // A third of the tables hold a letter Windows-1252 cannot hold (as a save of such a name
    // leaves them): the whole file in UTF-8, whose letters a cut may stop inside.
    if (*rc::gen::weightedElement<bool>({{2, false}, {1, true}})) {
        auto& formule = fiches[size_t(*rc::gen::inRange(0, n))].valeurs[5];   // FormChim always stands
        formule = formule.value_or(QString()) + QStringLiteral("\u03A9");
    }
    return fiches;
}

// The lines of the table as the writer writes them, each header after the blanks given for it
// (a table edited by hand: spaces and tabs before "[" still open a section).
QStringList lignesTable(const std::vector<Fiche>& fiches, const std::vector<QString>& blancs) {
    QStringList l;
    const auto& cles = Cles_Table();
    for (size_t i = 0; i < fiches.size(); ++i) {
        const Fiche& f = fiches[i];
        l << blancs[i] + u'[' + f.nom + u']';
        for (int k = 0; k < kNombreClesTable; ++k)
            if (f.valeurs[size_t(k)]) l << cles[size_t(k)] + u'=' + *f.valeurs[size_t(k)];
    }
    return l;
}

// Two names of records are one when they differ only by letter case and blanks around them.
bool memeNom(const QString& a, const QString& b) { return a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded(); }

// Which records a name read is: those of that name, or the one it begins or ends (a cut or a
// merged header); empty when none.
std::vector<int> proprietaires(const std::vector<Fiche>& fiches, const QString& nom) {
    std::vector<int> r;
    for (size_t i = 0; i < fiches.size(); ++i)
        if (memeNom(fiches[i].nom, nom)) r.push_back(int(i));
    if (!r.empty()) return r;
    for (size_t i = 0; i < fiches.size(); ++i) {
        const QString prefixe = QStringLiteral("s%1_").arg(i);
        if (nom.startsWith(prefixe, Qt::CaseInsensitive) || (nom.size() >= 2 && prefixe.startsWith(nom, Qt::CaseInsensitive)))
            r.push_back(int(i));
    }
    // A record named after another keeps its own tag in its values.
    for (size_t i = 0; i < fiches.size() && !r.empty(); ++i)
        if (std::find(r.begin(), r.end(), int(i)) == r.end() && memeNom(fiches[i].nom, fiches[size_t(r.front())].nom)) r.push_back(int(i));
    return r;
}

// The records whose tags a value holds.
std::vector<int> etiquettes(const QString& v) {
    static const QRegularExpression re(QStringLiteral("R(\\d)K(\\d+)"));
    std::vector<int> r;
    for (auto it = re.globalMatch(v); it.hasNext();) r.push_back(it.next().captured(1).toInt());
    return r;
}

bool etranger(const QString& v, const std::vector<int>& proprios) {
    for (int j : etiquettes(v))
        if (std::find(proprios.begin(), proprios.end(), j) == proprios.end()) return true;
    return false;
}

// The data-sheet editor's own save of the product's "TMP" and "ICPE" into the table `octets`,
// as a user reaches it: the main window started on its own data folder, the product named in
// it, the editor opened from its menu; each choice either come back ticked from the label file
// (`deLEtiquette`: a choice of an earlier opening, untouched) or ticked by the user in this
// opening; "Enregistrer" clicked, then the editor closed (which saves again). The lists offer
// the codes of the choices, in the order of the choices. Every question is answered `oui`.
struct SauvegardeEditeur {
    QByteArray apres;     // the table after the closing
    int questions = 0;    // questions put over the save and the closing
    QStringList dits;     // every message's text
};
SauvegardeEditeur Enregistrer_Par_L_Editeur(const QByteArray& octets, const QString& produit, const std::vector<ChoixTable>& choix,
                                            const std::array<bool, 2>& deLEtiquette, bool oui) {
    struct Bureau : KordavinTest {
        void TestBody() override {}
        using KordavinTest::SetUp;
        using KordavinTest::TearDown;
        using KordavinTest::donnees_;
    } bureau;
    bureau.SetUp();
    struct Fin {
        Bureau& b;
        ~Fin() {
            frmFDS::Pilote = nullptr;
            frmFDS::unload();
            frmKordavin::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frmKordavin::ZoneTravail = QRect();
            frmKordavin::NomInstance.clear();
            Scripts().reponseParDefaut = 0;
            b.TearDown();
        }
    } fin{bureau};
    auto ecrire = [&](const QString& nom, const QByteArray& contenu) {
        QFile f(bureau.donnees_ + nom);
        RC_ASSERT(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    };
    ecrire(QStringLiteral("DataSubs.sbs"), octets);
    // The lists: each code a section of its file (UTF-8, which holds every character drawn).
    QString tmp, icpe;
    for (const QString& c : choix[0].valeur.split(u' ')) tmp += u'[' + c + QStringLiteral("]\r\nTMP=Tableau ") + c + QStringLiteral("\r\n");
    for (const QString& c : choix[1].valeur.split(u' ')) icpe += u'[' + c + QStringLiteral("]\r\nRubrique=Rubrique ") + c + QStringLiteral("\r\n");
    ecrire(QStringLiteral("TMP.clp"), "\xEF\xBB\xBF" + tmp.toUtf8());
    ecrire(QStringLiteral("ICPE.clp"), "\xEF\xBB\xBF" + icpe.toUtf8());
    IniFile::viderCache();

    frmKordavin::ZoneTravail = QRect(0, 0, 1366, 738);
    frmKordavin::NomInstance = QStringLiteral("kordavin-magasin-") + QUuid::createUuid().toString(QUuid::Id128);
    Definir_Chemin_Programme(QString());
    frmKordavin* k = frmKordavin::instance();
    RC_ASSERT(k->Form_Load(QString()) == IssueDemarrage::Ouverte);
    k->txtName[0]->setPlainText(produit);
    Fichier_Etiquette = QStringLiteral("Fiche.sgh");
    for (size_t i = 0; i < choix.size(); ++i)
        if (deLEtiquette[i])
            for (const QString& doc : {Chemin_Document_Etiquette(), Chemin_Stockage + Fichier_Etiquette})
                RC_ASSERT(EcrireINI(doc, QStringLiteral("FDS"), choix[i].cle, choix[i].valeur));
    // The label is that file's, as if opened from it: its editor writes there without asking.
    Fixer_Origine_Document_Etiquette(QFileInfo(Chemin_Stockage + Fichier_Etiquette).absoluteFilePath());
    IniFile::viderCache();
    Scripts().messages.clear();
    Scripts().reponseParDefaut = oui ? vbYes : vbNo;
    bool ouvert = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        for (size_t i = 0; i < choix.size(); ++i) {
            ListeCoches* l = i == 0 ? e.lstTMP : e.lstICPE[9];
            // Those from the label come back ticked; the others the user ticks.
            for (const QString& c : choix[i].valeur.split(u' ')) {
                int place = -1;
                for (int n = 0; n < l->ListCount(); ++n)
                    if (DonneesFDS::Code_Entree(l->List(n)) == c) place = n;
                RC_ASSERT(place >= 0);
                RC_ASSERT(l->Selected(place) == deLEtiquette[i]);
                if (!deLEtiquette[i]) l->setSelected(place, true);
            }
        }
        e.activateWindow();
        RC_ASSERT(QTest::qWaitForWindowActive(&e));
        QTest::mouseClick(e.cmdSave, Qt::LeftButton);
    };
    k->Mnu_FDS_Click();
    frmFDS::Pilote = nullptr;
    RC_ASSERT(ouvert);
    SauvegardeEditeur r;
    for (const auto& m : Scripts().messages) {
        r.dits << m.texte;
        if (m.boutons() == vbYesNo) ++r.questions;
    }
    QFile f(Fichier_Table_Substances());
    RC_ASSERT(f.open(QIODevice::ReadOnly));
    r.apres = f.readAll();
    return r;
}

}  // namespace

PROPRIETE(TableAbimeePropriete, UneTableAbimeeNePreteJamaisUneFausseValeur, 400, 10000, ()) {
    const std::vector<Fiche> fiches = genererFiches();
    // Now and then spaces and tabs before a header's "[", on any record.
    std::vector<QString> blancs;
    for (size_t i = 0; i < fiches.size(); ++i)
        blancs.push_back(*rc::gen::weightedElement<QString>({{6, QString()}, {1, QStringLiteral(" ")}, {1, QStringLiteral("\t")},
                                                             {1, QStringLiteral(" \t ")}, {1, QStringLiteral("\t\t")}}));
    if (std::any_of(blancs.begin(), blancs.end(), [](const QString& b) { return !b.isEmpty(); })) RC_TAG("blancs avant [");
    const QStringList lignes = lignesTable(fiches, blancs);
    // The writer's encoding: Windows-1252 unless a character needs UTF-8 (with its mark).
    const QString sain = lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const bool utf8 = isUtf8DataFile(encodeDataFile(sain));
    auto encoder = [&](const QString& s) { return utf8 ? s.toUtf8() : encodeCp1252(s); };
    // Byte places of each line.
    QByteArray octets = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    std::vector<qsizetype> debuts;
    for (const QString& l : lignes) {
        debuts.push_back(octets.size());
        octets += encoder(l) + "\r\n";
    }
    RC_ASSERT(decodeDataFile(octets) == sain);
    const QByteArray octetsSains = octets;

    // One damage at a generated place.
    // A lost line end and a cut drawn more often: their roads (two records joined, a header
    // joined to its first key, a cut inside a value) are many.
    const Degat degat = *rc::gen::weightedElement<Degat>({{1, Degat::AvantCrochet}, {1, Degat::DansEntete}, {1, Degat::ApresCrochet},
                                                          {1, Degat::DansCle}, {1, Degat::DansValeur}, {2, Degat::Coupe},
                                                          {3, Degat::FinDeLignePerdue}, {1, Degat::SansCrochet}, {1, Degat::FinEnteteCle},
                                                          {1, Degat::SansCrochetAbime}});
    RC_TAG(nomDegat(degat));
    RC_LOG() << "dégât : " << nomDegat(degat) << "\n";
    std::vector<char> choix = {'\x00', '\x01', '\x02', '\x1b', '\x7f'};
    if (utf8) choix.insert(choix.end(), {'\xff', '\xc3'});   // bytes that are not UTF-8 there
    // The five bytes Windows-1252 gives no character: no text in a Windows-1252 table.
    else choix.insert(choix.end(), {'\x81', '\x8d', '\x8f', '\x90', '\x9d'});
    const QByteArray mauvais = QByteArray(1, *rc::gen::elementOf(choix)) + (*rc::gen::arbitrary<bool>() ? QByteArray("\x02") : QByteArray());
    const int cible = *rc::gen::inRange(0, int(fiches.size()));   // the record damaged
    // The first line of each record.
    std::vector<int> premiere;
    std::vector<bool> estEntete(size_t(lignes.size()), false);   // the line is a record's header
    for (int i = 0, l = 0; i < int(fiches.size()); ++i) {
        premiere.push_back(l);
        estEntete[size_t(l)] = true;
        l += 1 + int(std::count_if(fiches[size_t(i)].valeurs.begin(), fiches[size_t(i)].valeurs.end(), [](const auto& v) { return bool(v); }));
    }
    const int entete = premiere[size_t(cible)];
    const int nCles = (cible + 1 < int(premiere.size()) ? premiere[size_t(cible) + 1] : int(lignes.size())) - entete - 1;
    // Where each record's header line begins once the damage is placed, whether it still
    // opens a line that begins with "[" (`ouvre`: every such line ends the record before it),
    // and whether it is still a sound header, "[" name "]" of text only (`enteteSain`): found from the
    // bytes placed and the damage, never from the program's own header test.
    const size_t nf = fiches.size();
    std::vector<qsizetype> debutEntete(nf);
    std::vector<bool> ouvre(nf, true), enteteSain(nf, true);
    std::vector<bool> enteteJointe(nf, false);   // its line end lost: its first key stands on its line
    for (size_t i = 0; i < nf; ++i) debutEntete[i] = debuts[size_t(premiere[i])];
    auto decaler = [&](qsizetype depuis, qsizetype n) {   // bytes inserted (n > 0) or removed at `depuis`
        for (qsizetype& d : debutEntete)
            if (d > depuis) d += n;
    };
    auto inserer = [&](int ligne, qsizetype caractere) {
        const qsizetype p = debuts[size_t(ligne)] + encoder(lignes[ligne].left(caractere)).size();
        octets.insert(p, mauvais);
        decaler(p, mauvais.size());
    };
    bool montrable = true;          // whether the file can show the damage
    int ligneJointe = -1;           // the line whose line end was lost
    int ligneAbimee = -1;           // the key line damaged
    int recordTouche = cible;       // the record whose look-up must tell it
    switch (degat) {
        case Degat::AvantCrochet: inserer(entete, 0); enteteSain[size_t(cible)] = false; break;
        case Degat::DansEntete: inserer(entete, *rc::gen::inRange<qsizetype>(1, lignes[entete].size())); enteteSain[size_t(cible)] = false; break;
        case Degat::ApresCrochet: inserer(entete, lignes[entete].size()); enteteSain[size_t(cible)] = false; break;
        case Degat::SansCrochet: {
            // The "]" of a header taken out by hand: the line still ends the record before it,
            // and is told at opening; it names no record a write by name may take.
            const qsizetype q = debuts[size_t(entete)] + encoder(lignes[entete]).size() - 1;
            octets.remove(q, 1);
            decaler(q, -1);
            enteteSain[size_t(cible)] = false;
            montrable = false;
            recordTouche = -1;
            break;
        }
        case Degat::SansCrochetAbime: {
            // A header that lost its "]" and holds bytes that are no text ("[ea\x01u"): it still
            // opens a record, one left out (its name cannot be trusted), and ends the record
            // before it. Its name, without its last letter, cannot be looked up.
            const qsizetype q = debuts[size_t(entete)] + encoder(lignes[entete]).size() - 1;
            octets.remove(q, 1);
            decaler(q, -1);
            inserer(entete, *rc::gen::inRange<qsizetype>(0, lignes[entete].size()));
            enteteSain[size_t(cible)] = false;
            recordTouche = -1;
            break;
        }
        case Degat::FinEnteteCle: {
            // The line end between a header and its first key lost: the header keeps its name
            // between its brackets (the profile functions' section), its first key joined to it.
            if (nCles == 0) RC_DISCARD("a record without keys");
            const qsizetype q = debuts[size_t(entete) + 1] - 2;
            octets.remove(q, 2);
            decaler(q, -2);
            ligneJointe = entete;
            enteteJointe[size_t(cible)] = true;
            montrable = false;
            recordTouche = -1;
            break;
        }
        case Degat::DansCle:
        case Degat::DansValeur: {
            if (nCles == 0) RC_DISCARD("a record without keys");
            // A quarter of the time one of the record's last two lines, "TMP" and "ICPE" (they
            // always stand), the keys the data-sheet editor's store writes.
            const int l = entete + 1 + (nCles >= 2 && *rc::gen::inRange(0, 4) == 0 ? nCles - 1 - *rc::gen::inRange(0, 2) : *rc::gen::inRange(0, nCles));
            ligneAbimee = l;
            const qsizetype egal = lignes[l].indexOf(u'=');
            inserer(l, degat == Degat::DansCle ? *rc::gen::inRange<qsizetype>(1, egal) : *rc::gen::inRange<qsizetype>(egal + 1, lignes[l].size() + 1));
            break;
        }
        case Degat::Coupe: {
            // Anywhere in the bytes; a third of the time inside a letter of several bytes (a
            // UTF-8 table), and a third inside one that stands before its line's "=" (the "é"
            // of "Densité", a letter of a name): the cut leaves the letter's first bytes, which
            // are no text, at the very end of a line that holds no "=".
            std::vector<qsizetype> dansLettre, avantEgal;
            if (utf8) {
                bool egalVu = false;
                for (qsizetype p = 3; p < octets.size(); ++p) {
                    const char b = octets[p];
                    if (b == '\n') egalVu = false;
                    else if (b == '=') egalVu = true;
                    else if ((uchar(b) & 0xC0) == 0x80) {
                        dansLettre.push_back(p);
                        if (!egalVu) avantEgal.push_back(p);
                    }
                }
            }
            const int ou = *rc::gen::elementOf(std::vector<int>{0, 1, 2});
            const qsizetype coupe = ou == 1 && !dansLettre.empty()   ? *rc::gen::elementOf(dansLettre)
                                    : ou == 2 && !avantEgal.empty() ? *rc::gen::elementOf(avantEgal)
                                                                    : *rc::gen::inRange<qsizetype>(0, octets.size());
            if ((ou == 1 && !dansLettre.empty()) || (ou == 2 && !avantEgal.empty()))
                RC_TAG(ou == 1 ? "coupé dans une lettre" : "coupé dans une lettre avant le « = »");
            octets.truncate(coupe);
            // A header at or past the cut is gone; one cut before its "]" is no sound header.
            // A header cut within the blanks before its "[" opens nothing.
            for (size_t i = 0; i < nf; ++i) {
                const qsizetype finEntete = debutEntete[i] + encoder(lignes[premiere[i]]).size();
                if (debutEntete[i] + blancs[i].size() >= coupe) ouvre[i] = enteteSain[i] = false;
                else if (coupe < finEntete) enteteSain[i] = false;
            }
            // A cut exactly at a line end leaves a table that ends as a sound one: it cannot
            // be shown (only that no record shows another's value is checked).
            const QString t = decodeTableFile(octets);
            montrable = !t.isEmpty() && !Est_Fin_De_Ligne(t.back());
            recordTouche = -1;
            for (int i = int(premiere.size()) - 1; i >= 0 && recordTouche < 0; --i)
                if (debuts[size_t(premiere[size_t(i)])] < coupe) recordTouche = i;
            break;
        }
        case Degat::FinDeLignePerdue: {
            if (lignes.size() < 2) RC_DISCARD("one line");
            // A third of the time the line before a header, where the loss joins two records;
            // a third of the time a header, which the loss joins to its first key.
            int l = *rc::gen::inRange(0, int(lignes.size()) - 1);
            const int ou = *rc::gen::elementOf(std::vector<int>{0, 1, 2});
            if (ou == 1 && premiere.size() > 1) l = premiere[size_t(*rc::gen::inRange(1, int(premiere.size())))] - 1;
            if (ou == 2) l = premiere[size_t(*rc::gen::inRange(0, int(premiere.size())))];
            octets.remove(debuts[size_t(l) + 1] - 2, 2);
            ligneJointe = l;
            decaler(debuts[size_t(l) + 1] - 2, -2);
            for (size_t i = 0; i < nf; ++i) {
                if (premiere[i] == l + 1) ouvre[i] = enteteSain[i] = false;   // joined to the line before
                if (premiere[i] == l) enteteJointe[i] = true;
            }
            const bool avantEntete = estEntete[size_t(l) + 1];
            RC_TAG(avantEntete ? "deux fiches jointes" : estEntete[size_t(l)] ? "en-tête et première clé joints" : "deux clés jointes");
            // Two key lines of one record made one: the file cannot show it. A header and its
            // first key made one: the record's name is its line without its brackets, as read
            // (a name no writer gives, but no damage either). A key line and the next header
            // made one: the next record's keys FormChim to ICPE, which every record holds,
            // stand twice in the record before, which is told.
            montrable = avantEntete;
            recordTouche = -1;
            for (int i = 0; i < int(premiere.size()); ++i)
                if (premiere[size_t(i)] <= l) recordTouche = i;
            break;
        }
    }
    RC_CLASSIFY(montrable, "montrable");

    const QString t = decodeTableFile(octets);
    // A data file is UTF-8 only when it opens with the whole byte-order mark: a cut inside the
    // mark leaves a Windows-1252 file ("\xEF" reads "ï"), which a save keeps so.
    const bool utf8Abime = octets.startsWith(QByteArrayLiteral("\xEF\xBB\xBF"));
    const bool enteteAbimee = degat == Degat::AvantCrochet || degat == Degat::DansEntete || degat == Degat::ApresCrochet;
    const bool abimeeSansCrochet = degat == Degat::SansCrochetAbime;

    // ---- What each record must read as, found from where the damage was placed (never from
    // the reader): per key, its own value, a doubtful value (never copied, named before the
    // look-up's question), or a value that may be anything but another record's.
    enum Sorte { Propre, Douteuse, Libre };
    struct Attendu {
        bool absente = false;                 // no record of it may be read
        bool intacte = true;                  // untouched by the damage: read whole, nothing said
        std::array<Sorte, kNombreClesTable> sortes{};
        QString motif;                        // how the look-up names its doubtful values
        int ligneDouteuse = 0;                // 1-based line from which the opening says its values are doubtful
        bool sansCrochet = false;             // its header lacks its "]": said before the question
    };
    std::vector<Attendu> attendus(fiches.size());
    const auto& cles = Cles_Table();
    // The key of a key line as the test wrote it.
    auto cleDeLigne = [&](int l) {
        const QString cle = lignes[l].left(lignes[l].indexOf(u'='));
        for (int k = 0; k < kNombreClesTable; ++k)
            if (cles[size_t(k)] == cle) return k;
        return -1;
    };
    auto recordDeLigne = [&](int l) {
        int r = -1;
        for (int i = 0; i < int(premiere.size()); ++i)
            if (premiere[size_t(i)] <= l) r = i;
        return r;
    };
    auto finRecord = [&](int i) { return i + 1 < int(premiere.size()) ? premiere[size_t(i) + 1] : int(lignes.size()); };
    int fusionnee = -1;   // a record whose next record's header was joined to its last line
    int ligneCoupee = 0;  // 1-based line of a key line the file stops inside (0: none)
    QString motsCoupe;    // what the opening says of it
    switch (degat) {
        case Degat::AvantCrochet:
        case Degat::DansEntete:
        case Degat::ApresCrochet:
        case Degat::SansCrochetAbime: attendus[size_t(cible)].absente = true; break;
        case Degat::SansCrochet:
            // Its values are its own, and copied; the look-up says the header lacks its "]".
            attendus[size_t(cible)].intacte = false;
            attendus[size_t(cible)].sansCrochet = true;
            break;
        case Degat::FinEnteteCle:
            // Its first key is joined to its header: lost; the others are its own.
            attendus[size_t(cible)].intacte = false;
            attendus[size_t(cible)].sortes[size_t(cleDeLigne(entete + 1))] = Libre;
            break;
        case Degat::DansCle:
        case Degat::DansValeur: {
            // The damaged line's value is left empty and named as damaged.
            Attendu& a = attendus[size_t(cible)];
            a.intacte = false;
            a.sortes[size_t(cleDeLigne(ligneAbimee))] = Douteuse;
            a.motif = QStringLiteral("abîmée");
            break;
        }
        case Degat::Coupe: {
            const qsizetype coupe = octets.size();
            int L = -1;
            for (int l = 0; l < int(lignes.size()); ++l)
                if (debuts[size_t(l)] < coupe) L = l;
            if (L < 0) {
                for (Attendu& a : attendus) a.absente = true;
                break;
            }
            const int r = recordDeLigne(L);
            for (int i = r + 1; i < int(fiches.size()); ++i) attendus[size_t(i)].absente = true;
            if (r < 0) break;
            Attendu& a = attendus[size_t(r)];
            const qsizetype garde = coupe - debuts[size_t(L)];
            const qsizetype longueur = encoder(lignes[L]).size();
            // The keys after the line cut are gone.
            for (int l = L + 1; l < finRecord(r); ++l) a.sortes[size_t(cleDeLigne(l))] = Libre;
            a.intacte = garde > longueur && L + 1 == finRecord(r);
            if (garde > longueur) break;   // the line kept whole with its CR
            if (L == premiere[size_t(r)]) {
                const qsizetype b = blancs[size_t(r)].size();
                if (garde <= b) {
                    // Only blanks left of the header: no record; the record before ends with
                    // a line of blanks the file stops in, its values its own.
                    a.absente = true;
                    if (r > 0) attendus[size_t(r) - 1].intacte = false;
                    break;
                }
                // "[" or "[s" left: a header without a name, no record.
                if (garde <= b + 2) a.absente = true;
                a.sortes.fill(Libre);
                break;
            }
            const int k = cleDeLigne(L);
            const qsizetype egal = encoder(lignes[L].left(lignes[L].indexOf(u'=') + 1)).size();
            if (garde < egal) {
                // Cut before its "=": the line gives no value, and the opening says the file
                // stops inside it.
                a.sortes[size_t(k)] = Libre;
                ligneCoupee = L + 1;
                motsCoupe = QStringLiteral("le fichier s'arrête au milieu de cette ligne, avant son « = » (il semble coupé)");
                break;
            }
            // Cut after its "=": its value as read (in a UTF-8 file without the first bytes of
            // a letter cut in half, which come from the cut alone), possibly cut, named so.
            a.sortes[size_t(k)] = Douteuse;
            a.motif = QStringLiteral("peut-être coupée");
            ligneCoupee = L + 1;
            motsCoupe = QStringLiteral("le fichier s'arrête au milieu de la valeur de « ") + cles[size_t(k)] +
                        QStringLiteral(" » (il semble coupé) ; ce qui a été lu est repris tel quel, vérifiez-le");
            break;
        }
        case Degat::FinDeLignePerdue: {
            const int l = ligneJointe;
            const int r = recordDeLigne(l);
            Attendu& a = attendus[size_t(r)];
            a.intacte = false;
            if (estEntete[size_t(l) + 1]) {
                // The next record's header joined to this record's last line: a key line ending
                // with a header, followed by keys this record holds already (FormChim to ICPE
                // stand in every record). That header opens the next record, its lines its own;
                // this record's last value, the part of the line before the "[", is doubtful.
                // (Where the next record's name holds "]" and the line's value a "[", the line
                // may read as joined at that "[": then only no value of another record is
                // checked.)
                const int b = r + 1;
                fusionnee = r;
                const QString& nomB = fiches[size_t(b)].nom;
                if (nomB.contains(u']') && lignes[l].mid(lignes[l].indexOf(u'=') + 1).contains(u'[')) {
                    RC_TAG("en-tête joint ambigu");
                    a.sortes[size_t(cleDeLigne(l))] = Libre;
                    attendus[size_t(b)].sortes.fill(Libre);
                    attendus[size_t(b)].intacte = false;
                } else {
                    a.sortes[size_t(cleDeLigne(l))] = Douteuse;
                    a.motif = QStringLiteral("sa ligne a perdu sa fin de ligne");
                }
                a.ligneDouteuse = l + 1;
            } else if (estEntete[size_t(l)]) {
                // A header and its first key made one line: that key is lost, the others are
                // the record's own.
                a.sortes[size_t(cleDeLigne(l + 1))] = Libre;
            } else {
                // Two key lines made one: the first holds both, the second is lost.
                a.sortes[size_t(cleDeLigne(l))] = Libre;
                a.sortes[size_t(cleDeLigne(l + 1))] = Libre;
            }
            break;
        }
    }
    auto attendue = [&](int i, int k) { return fiches[size_t(i)].valeurs[size_t(k)].value_or(QString()); };
    // Which record a record read is, by the line of its header (names may stand twice): each
    // header's 1-based line in the damaged text, one less after the line whose end was lost.
    auto recordALigne = [&](int ligne) {
        for (int i = 0; i < int(fiches.size()); ++i) {
            const int l = premiere[size_t(i)] + 1 - (ligneJointe >= 0 && premiere[size_t(i)] > ligneJointe ? 1 : 0);
            if (l == ligne && !attendus[size_t(i)].absente) return i;
        }
        return -1;
    };

    // ---- Read as the window reads it: told, and every record reads as written but for what
    // the damage touched.
    std::vector<AvertissementTable> avertissementsGrille;
    const TextesTable cellules = Lire_Lignes_Table(octets, 25, avertissementsGrille);
    const ContenuTable c = Lire_Texte_Table(t);
    RC_ASSERT(cellules.size() == c.enregistrements.size() * 25);
    const QString message = Message_Avertissements_Table(c.avertissements);
    if (montrable) {
        RC_ASSERT(std::any_of(c.avertissements.begin(), c.avertissements.end(), [](const AvertissementTable& a) { return a.degat; }));
        RC_ASSERT(std::any_of(avertissementsGrille.begin(), avertissementsGrille.end(), [](const AvertissementTable& a) { return a.degat; }));
    }
    if (enteteAbimee) {
        const QString& nom = fiches[size_t(cible)].nom;
        RC_ASSERT(message.contains(QStringLiteral("« ") + nom + QStringLiteral(" »")));
        RC_ASSERT(c.entetesAbimes.size() == 1u);
        RC_ASSERT(c.entetesAbimes.front().nom == nom);
    }
    if (abimeeSansCrochet) RC_ASSERT(c.entetesAbimes.size() == 1u);
    // Each damaged line is told once; a key line the file stops inside, in the words of what is
    // done with it: no value before its "=", the value as read after it, never both.
    for (size_t x = 0; x < c.avertissements.size(); ++x)
        for (size_t y = x + 1; y < c.avertissements.size(); ++y)
            RC_ASSERT(!(c.avertissements[x].degat && c.avertissements[y].degat && c.avertissements[x].ligne == c.avertissements[y].ligne));
    if (ligneCoupee > 0) {
        RC_ASSERT(message.contains(QStringLiteral("ligne %1 : ").arg(ligneCoupee)));
        RC_ASSERT(message.contains(motsCoupe));
        RC_ASSERT(!(message.contains(QStringLiteral("laissée vide")) && message.contains(QStringLiteral("repris tel quel"))));
    }
    // The opening names the line from which a merged record's values are doubtful.
    if (fusionnee >= 0) RC_ASSERT(message.contains(QStringLiteral("ligne %1 : ").arg(attendus[size_t(fusionnee)].ligneDouteuse)));
    std::vector<int> lus(fiches.size(), 0);
    for (size_t x = 0; x < c.enregistrements.size(); ++x) {
        const EnregistrementSubstance& e = c.enregistrements[x];
        const int proprio = recordALigne(e.ligne);
        if (proprio < 0) {
            // No record's header: no value of anyone.
            for (const QString& v : e.valeurs) RC_ASSERT(v.isEmpty());
            continue;
        }
        RC_ASSERT(!attendus[size_t(proprio)].absente);
        ++lus[size_t(proprio)];
        const Attendu& a = attendus[size_t(proprio)];
        for (int k = 0; k < kNombreClesTable; ++k) {
            const QString& v = e.valeurs[size_t(k)];
            const QString& cellule = cellules[x * 25 + 1 + size_t(k)];
            RC_ASSERT(cellule == v);   // the grid shows what the records read
            if (a.sortes[size_t(k)] == Propre) RC_ASSERT(v == attendue(proprio, k));
            else if (a.sortes[size_t(k)] == Libre) RC_ASSERT(!etranger(v, {proprio}));
        }
        if (a.intacte) RC_ASSERT(e.nom == fiches[size_t(proprio)].nom);
    }
    for (size_t i = 0; i < fiches.size(); ++i)
        if (!attendus[i].absente && attendus[i].sortes[0] != Libre) RC_ASSERT(lus[i] == 1);

    // ---- A look-up's copy: a value it copies is the record's own as written, a doubtful one
    // is never copied and is named before the question, in the look-up's own words.
    // The record of a section a look-up found: by the line of its header.
    auto recordDeSection = [&](const PlaceSection& p) { return recordALigne(int(QStringView(t).left(p.debut).count(u'\n')) + 1); };
    auto verifierCopie = [&](int proprio, const std::array<QString, kNombreClesTable>& copiees, const QString& question) {
        if (proprio < 0) {
            for (const QString& v : copiees) RC_ASSERT(v.isEmpty());
            return;
        }
        const Attendu& a = attendus[size_t(proprio)];
        RC_ASSERT(!a.absente);
        if (a.intacte) RC_ASSERT(question == QStringLiteral("Q"));
        if (a.sansCrochet) RC_ASSERT(question.contains(QStringLiteral("n'a pas son « ] »")));
        for (int k = 0; k < kNombreClesTable; ++k) {
            const QString& v = copiees[size_t(k)];
            switch (a.sortes[size_t(k)]) {
                case Propre: RC_ASSERT(v == attendue(proprio, k)); break;
                case Libre: RC_ASSERT(!etranger(v, {proprio})); break;
                case Douteuse:
                    RC_ASSERT(v.isEmpty());
                    RC_ASSERT(question.contains(QStringLiteral("« ") + cles[size_t(k)] + QStringLiteral(" » (") + a.motif));
                    break;
            }
        }
    };
    for (int i = 0; i < int(fiches.size()); ++i) {
        // By name: every section of the name in turn.
        qsizetype depuis = 0;
        bool dit = false;
        while (const std::optional<SubstanceTrouvee> s = Substance_Par_Nom(t, fiches[size_t(i)].nom, depuis)) {
            if (s->place.abimee) {
                dit = true;
                // (A cut inside a header's bytes leaves a line damage touched, which opens a record.)
                RC_ASSERT(((enteteAbimee || abimeeSansCrochet) && memeNom(fiches[size_t(i)].nom, fiches[size_t(cible)].nom)) ||
                          degat == Degat::Coupe);
                continue;
            }
            dit = dit || !s->avertissement().isEmpty();
            verifierCopie(recordDeSection(s->place), s->sure().enregistrement.valeurs, Question_Fiche(*s, QStringLiteral("Q")));
        }
        // (A name borne twice: the look-up of the other record may tell it instead.)
        if (montrable && i == recordTouche && degat != Degat::Coupe && proprietaires(fiches, fiches[size_t(i)].nom).size() == 1u) RC_ASSERT(dit);
        // By number: only the record that holds the number as its own sure value, never a
        // record that took another's line.
        if (const auto& cas = fiches[size_t(i)].valeurs[0]) {
            depuis = 0;
            int offerts = 0;
            while (const std::optional<SubstanceTrouvee> s = Substance_Par_Numero(t, QStringLiteral("CAS"), *cas, depuis)) {
                if (s->place.abimee) continue;   // never offered; said damaged
                RC_ASSERT(recordDeSection(s->place) == i);
                verifierCopie(i, s->sure().enregistrement.valeurs, Question_Fiche(*s, QStringLiteral("Q")));
                ++offerts;
            }
            if (!attendus[size_t(i)].absente && attendus[size_t(i)].sortes[0] == Propre) RC_ASSERT(offerts == 1);
        }
    }
    // The components' look-up by name reads the records as the window does.
    for (const EnregistrementSubstance& e : c.enregistrements) {
        const QString averti = Texte_Fiche_Douteuse(e.nom, e.degats);
        verifierCopie(recordALigne(e.ligne), Valeurs_Sures(e), averti.isEmpty() ? QStringLiteral("Q") : averti);
    }

    // ---- Reading changes no byte; a write of one record changes no line of another.
    QTemporaryDir dossier;
    RC_ASSERT(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("DataSubs.sbs"));
    {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    IniFile::viderCache();
    (void)Lire_Table(chemin);
    for (const Fiche& f : fiches) (void)IniFile::lire(chemin, f.nom, QStringLiteral("CAS"));
    // The saves' count of the records of a name (a name borne twice is refused): the records
    // whose header still opens a line, sound, not joined to its first key, bearing the name.
    for (const Fiche& x : fiches) {
        int attendu = 0;
        for (size_t i = 0; i < nf; ++i) attendu += ouvre[i] && enteteSain[i] && !enteteJointe[i] && memeNom(fiches[i].nom, x.nom);
        RC_ASSERT(Nombre_Fiches_Table(chemin, x.nom) == attendu);
    }
    {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::ReadOnly));
        RC_ASSERT(f.readAll() == octets);
    }
    // The record saved, as both saves write one: every key, in one write, through the writer
    // they share, the damaged lines of its keys replaced (the window asked first). Now and
    // then a value that Windows-1252 cannot hold, which puts the whole file into UTF-8.
    const int j = *rc::gen::inRange(0, int(fiches.size()));
    const QString nomJ = fiches[size_t(j)].nom;
    // (A letter the code page lacks, or U+0081, which written as its byte would read back as a
    // byte that is no text.)
    const bool horsCp1252 = *rc::gen::inRange(0, 4) == 0;
    const QString lettreHors = *rc::gen::element(QStringLiteral("\u03A9"), QString(QChar(0x81)));
    RC_CLASSIFY(horsCp1252 && !utf8Abime, "réencodée");
    std::vector<std::pair<QString, QString>> ecrites;
    for (int k = 0; k < kNombreClesTable; ++k)
        ecrites.emplace_back(Cles_Table()[size_t(k)], QStringLiteral("W%1").arg(k) + (horsCp1252 && k == 6 ? lettreHors : QString()));
    {
        EcritureFiches e(chemin);
        RC_ASSERT(e.lue());
        RC_ASSERT(e.ecrire(nomJ, ecrites, {}, true));
        RC_ASSERT(e.valider());
    }
    auto lireTable = [&] {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // The record written, by the rule: the first whose header is sound and bears the name; it
    // runs up to the next line that begins with "[" (any header line still at a line's start),
    // or to the end. None: the record is added at the end, or, in a file cut inside its last
    // line, before the record holding that line.
    const bool coupee = !t.isEmpty() && !Est_Fin_De_Ligne(t.back());
    int cibleJ = -1;
    for (size_t i = 0; i < nf && cibleJ < 0; ++i)
        if (ouvre[i] && enteteSain[i] && memeNom(fiches[i].nom, nomJ)) cibleJ = int(i);
    auto suivante = [&](int i) {
        for (size_t k = size_t(i) + 1; k < nf; ++k)
            if (ouvre[k]) return debutEntete[k];
        return octets.size();
    };
    // A record whose last line lost its line end, the next record's header now standing on that
    // line: the line and the next record's lines stay byte for byte (the lost line end stays
    // visible to every later reading); the record's values are written above that line. It then
    // reads back whole with the values written, and the next record whole with its own.
    const bool jointeJ = cibleJ >= 0 && cibleJ == fusionnee;
    RC_TAG(cibleJ >= 0 ? (jointeJ ? "fiche réécrite au-dessus d'un en-tête joint" : "fiche réécrite") : "fiche ajoutée");
    // The bytes every write of one record keeps before and after the record's place (`cibleX`:
    // the record written, -1: one added; over a joined header, the record's place ends at the
    // joined line).
    auto placeGardee = [&](int cibleX) {
        if (cibleX >= 0) {
            const bool jointeX = cibleX == fusionnee;
            return std::pair<qsizetype, qsizetype>(debutEntete[size_t(cibleX)],
                                                   octets.size() - (jointeX ? debuts[size_t(ligneJointe)] : suivante(cibleX)));
        }
        qsizetype x = octets.size();
        if (coupee)
            for (size_t i = 0; i < nf; ++i)
                if (ouvre[i]) x = debutEntete[i];
        return std::pair<qsizetype, qsizetype>(x, octets.size() - x);
    };
    // What every write of one record keeps: not one byte of another record, and a cut last line
    // last and without its line end.
    auto gardeLeReste = [&](const QByteArray& apresOctets, int cibleX) {
        const auto [avantX, apresX] = placeGardee(cibleX);
        if (apresOctets.startsWith(QByteArrayLiteral("\xEF\xBB\xBF")) == utf8Abime) {
            // Not one byte of another record changes, damaged ones included.
            RC_ASSERT(apresOctets.left(avantX) == octets.left(avantX));
            RC_ASSERT(apresOctets.right(apresX) == octets.right(apresX));
        } else {
            // Into UTF-8: each letter (a byte above 0x7F that Windows-1252 gives a character) in
            // UTF-8; every other byte as it was: text below 0x80, and each byte that is no text
            // (a control byte, one of the five bytes the code page gives no character).
            RC_ASSERT(!utf8Abime);
            RC_ASSERT(apresOctets.startsWith(QByteArrayLiteral("\xEF\xBB\xBF") + Cp1252_Vers_Utf8_Table(octets.left(avantX))));
            RC_ASSERT(apresOctets.endsWith(Cp1252_Vers_Utf8_Table(octets.right(apresX))));
        }
        // A cut last line that holds no "=" gives no key its value (the first bytes of a letter the
        // cut went through are no line end): every write keeps it, last and without its line end,
        // so that the cut stays visible to every later reading. Two lines a write must end: in a
        // file cut before its first header's "[", no record holds the line, and the new record goes
        // after it; the whole header of the record written, its keys after it.
        const qsizetype debutDerniere = std::max({octets.lastIndexOf('\n') + 1, octets.lastIndexOf('\r') + 1, qsizetype(utf8Abime ? 3 : 0)});
        const bool enteteEcrit = cibleX >= 0 && debutEntete[size_t(cibleX)] == debutDerniere;
        if (coupee && !enteteEcrit && std::any_of(ouvre.begin(), ouvre.end(), [](bool o) { return o; })) {
            const QString derniere = t.mid(std::max(t.lastIndexOf(u'\n'), t.lastIndexOf(u'\r')) + 1);
            if (!derniere.contains(u'=')) RC_ASSERT(decodeTableFile(apresOctets).endsWith(derniere));
        }
    };
    // What a write of every key of nomJ leaves, the values `ecrites` (the save's or the import's).
    auto verifierEcriture = [&](const QByteArray& apresOctets, const std::vector<std::pair<QString, QString>>& valeursEcrites) {
        gardeLeReste(apresOctets, cibleJ);
        const auto [avantX, apresX] = placeGardee(cibleJ);
        if (jointeJ) {
            // Each value written stands on its own line, between the header and the joined line.
            const QByteArray milieu = apresOctets.mid(avantX, apresOctets.size() - apresX - avantX);
            const QStringList lignesMilieu = (isUtf8DataFile(apresOctets) ? QString::fromUtf8(milieu) : decodeCp1252(milieu)).split(QStringLiteral("\r\n"));
            for (const auto& [cle, valeur] : valeursEcrites) RC_ASSERT(lignesMilieu.contains(cle + u'=' + valeur));
            // The joined header still opens the next record, which reads whole with its own
            // values; the record written reads back whole (below).
            const int b = cibleJ + 1;
            if (attendus[size_t(b)].sortes[0] != Libre) {
                const ContenuTable relu = Lire_Texte_Table(decodeTableFile(apresOctets));
                bool trouve = false;
                for (const EnregistrementSubstance& e : relu.enregistrements) {
                    if (e.nom != fiches[size_t(b)].nom) continue;
                    bool memes = e.degats.sain();
                    for (int k = 0; k < kNombreClesTable; ++k) memes = memes && e.valeurs[size_t(k)] == attendue(b, k);
                    trouve = trouve || memes;
                }
                RC_ASSERT(trouve);
            }
        }
        // The written values read back under the name, and the record reads sound: each line that
        // the damage made unsure was replaced by the value written (unless the header's first key
        // was joined to it: the reading then names the record by the whole line).
        if (cibleJ < 0 || !enteteJointe[size_t(cibleJ)]) {
            const ContenuTable relu = Lire_Texte_Table(decodeTableFile(apresOctets));
            bool trouve = false;
            for (const EnregistrementSubstance& e : relu.enregistrements) {
                if (!memeNom(e.nom, nomJ)) continue;
                bool memes = e.degats.sain();
                for (int k = 0; k < kNombreClesTable; ++k) memes = memes && e.valeurs[size_t(k)] == valeursEcrites[size_t(k)].second;
                trouve = trouve || memes;
            }
            RC_ASSERT(trouve);
        }
    };
    verifierEcriture(lireTable(), ecrites);

    // ---- The same record written by the spreadsheet import, the table's other writer: one
    // sheet row of that name, every column mapped. The import lowers a name's letters and takes
    // accents and brackets off: the row is drawn only for a name that stays itself but for its
    // letters' case (the same record, letter case aside). A damaged line of a key it writes,
    // placed in that record, is asked about once, naming the key; "Non" leaves the file as it
    // was; "Oui" (or no question) writes as the save does.
    const bool nomSimple = std::all_of(nomJ.begin(), nomJ.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || QStringLiteral("_ -,.=;()").contains(c);
    });
    if (nomSimple) {
        {
            QFile f(chemin);
            RC_ASSERT(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        LigneImportee rangee;
        rangee[0] = nomJ.toLower();
        std::array<bool, 23> mappees{};
        mappees.fill(true);
        std::vector<std::pair<QString, QString>> importees;
        for (int k = 0; k < kNombreClesTable; ++k) {
            rangee[size_t(k) + 1] = QStringLiteral("I%1").arg(k);
            importees.emplace_back(Cles_Table()[size_t(k)], rangee[size_t(k) + 1]);
        }
        const bool oui = *rc::gen::arbitrary<bool>();
        QStringList questions;
        const ResultatEcriture r = Ecrire_Lignes_Importees(chemin, {rangee}, mappees, [&](const QString& q) {
            questions << q;
            return oui;
        });
        RC_ASSERT(r.ecrit);
        RC_ASSERT(questions.size() <= 1);
        // The damaged key line the test placed in the record the import writes.
        const bool ligneAbimeeEcrite = (degat == Degat::DansCle || degat == Degat::DansValeur) && cibleJ == cible;
        if (ligneAbimeeEcrite) {
            RC_ASSERT(questions.size() == 1);
            RC_ASSERT(questions.front().contains(QStringLiteral("« ") + cles[size_t(cleDeLigne(ligneAbimee))] + QStringLiteral(" »")));
        }
        RC_TAG(questions.isEmpty() ? "import sans question" : oui ? "import : lignes abîmées remplacées" : "import : fiche abîmée laissée");
        // What the import's end tells, from the rule: a row written by name goes into the first
        // record whose header line is "[" name "]" (any text after it aside); where the table
        // holds several such headers of the name, the name is told with how many. A row the
        // table holds no such header of is added as a new record; where a record of its name
        // stands whose header damage touched or that lost its "]" (the whole name still there
        // once the damage is set aside: not cut inside it), that row is told beside it.
        const bool ecrite = !(!questions.isEmpty() && !oui) && !(cibleJ < 0 && fusionnee >= 0 && memeNom(fiches[size_t(fusionnee) + 1].nom, nomJ));
        int fois = 0, aCote = 0;
        for (size_t i = 0; i < nf; ++i) {
            if (!ouvre[i] || !memeNom(fiches[i].nom, nomJ)) continue;
            if (enteteSain[i]) ++fois;
            else if (degat != Degat::Coupe || octets.size() == debutEntete[i] + encoder(lignes[premiere[i]]).size() - 1) ++aCote;
        }
        const bool ditDouble = ecrite && cibleJ >= 0 && fois > 1;
        const bool ditACote = ecrite && cibleJ < 0 && aCote > 0;
        if (ditDouble) RC_TAG("import dans la première de plusieurs fiches d'un nom");
        if (ditACote) RC_TAG("import à côté d'une fiche de ce nom à l'en-tête abîmé");
        RC_ASSERT(r.doubles.size() == (ditDouble ? 1u : 0u));
        if (ditDouble) {
            RC_ASSERT(r.doubles[0].nom == fiches[size_t(cibleJ)].nom && r.doubles[0].fois == fois);
            RC_ASSERT(Message_Noms_En_Double_Import(r.doubles).contains(QStringLiteral("%1 (%2 fois)").arg(fiches[size_t(cibleJ)].nom).arg(fois)));
        }
        RC_ASSERT(r.aCote.size() == (ditACote ? 1u : 0u));
        if (ditACote) {
            RC_ASSERT(r.aCote[0].first == nomJ.toLower() && int(r.aCote[0].second.size()) == aCote);
            RC_ASSERT(Message_Entetes_Mal_Formes_Import(r.aCote).contains(QStringLiteral("« ") + nomJ.toLower() + QStringLiteral(" »")));
        }
        // A name that only a header joined to the line before it bears (the record after the
        // line whose end was lost): the import would add a second record of that name. It
        // writes nothing for that row, and names it.
        const bool nomJoint = cibleJ < 0 && fusionnee >= 0 && memeNom(fiches[size_t(fusionnee) + 1].nom, nomJ);
        if (nomJoint && attendus[size_t(fusionnee) + 1].sortes[0] == Libre) {
            // (The line may read as joined elsewhere: see above.)
        } else if (nomJoint) {
            RC_TAG("import sous le nom d'un en-tête joint");
            RC_ASSERT(r.jointes.size() == 1);
            RC_ASSERT(lireTable() == octets);
        } else if (!questions.isEmpty() && !oui) RC_ASSERT(lireTable() == octets);
        else verifierEcriture(lireTable(), importees);
    }

    // ---- A record deleted from the damaged file, as the deletion removes one: the first
    // whose header is sound and bears the row's name (a header whose first key was joined to
    // it names another row), up to the next line that begins with "[". A record whose last
    // line lost its line end, the next record's header standing on that line, owns only the
    // bytes before that header's "[" (the blanks placed before it included): the header gets
    // its line back and the next record's bytes stay. Every other byte stays; a cut last line
    // stays cut; otherwise the text ends with one CR LF (a file whose copy stopped between CR
    // and LF included).
    {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    const int d = *rc::gen::inRange(0, int(fiches.size()));
    int cibleD = -1;
    for (size_t i = 0; i < nf && cibleD < 0; ++i)
        if (ouvre[i] && enteteSain[i] && !enteteJointe[i] && memeNom(fiches[i].nom, fiches[size_t(d)].nom)) cibleD = int(i);
    {
        EcritureFiches e(chemin);
        RC_ASSERT(e.lue());
        const PlaceSection p = Trouver_Section(e.texte(), fiches[size_t(d)].nom);
        RC_ASSERT(p.trouvee() == (cibleD >= 0));
        if (p.trouvee()) {
            RC_ASSERT(e.retirer(e.ficheA(p.debut)));
            RC_ASSERT(e.valider());
        }
    }
    QByteArray supprime;
    {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::ReadOnly));
        supprime = f.readAll();
    }
    if (cibleD < 0) {
        RC_ASSERT(supprime == octets);
    } else {
        RC_TAG("fiche supprimée");
        const bool jointeD = cibleD == fusionnee;
        RC_TAG(jointeD ? "fiche supprimée devant un en-tête joint" : "fiche supprimée sans jointure");
        const qsizetype debutD = debutEntete[size_t(cibleD)];
        const qsizetype finD = jointeD ? debutEntete[size_t(cibleD) + 1] + blancs[size_t(cibleD) + 1].size() : suivante(cibleD);
        QByteArray attendu = octets.left(debutD) + octets.mid(finD);
        // The text's line ends at its very end become one CR LF, unless the file stops inside
        // a line that stays (a cut kept).
        if (finD == octets.size() || !coupee) {
            while (attendu.size() > (utf8Abime ? 3 : 0) && Est_Fin_De_Ligne(attendu.back())) attendu.chop(1);
            attendu += "\r\n";
        }
        RC_ASSERT(supprime == attendu);
    }

    // ---- The data-sheet editor's store: the product's "TMP" and "ICPE", chosen by the user,
    // into its record of the damaged file, through the store itself (the editor's question
    // answered Oui or Non as drawn). A write goes only into the record of that name whose
    // header is sound, never into one added, and keeps every other byte and a cut last line
    // as every write does; a record of a name standing twice, or whose header was joined to its
    // first key, is never written. A record the damage left byte for byte as written, the only
    // one of its name, takes the choices without a question, and reads them back.
    {
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Half the time the record the damage was placed in (for a lost line end, the record whose
    // last line it was).
    const int touche = degat == Degat::FinDeLignePerdue && recordTouche >= 0 ? recordTouche : cible;
    const int sP = *rc::gen::arbitrary<bool>() ? touche : *rc::gen::inRange(0, int(fiches.size()));
    const QString produit = fiches[size_t(sP)].nom;
    // Codes holding now and then a character Windows-1252 cannot hold: a letter it lacks, or one
    // of the five characters it gives no byte of its own (written as such a byte, it would read
    // back as damage).
    const QString rare = QStringLiteral("\u03A9\u0081\u008D\u008F\u0090\u009D");
    auto code = [&](const char* debut) {
        QString c = QString::fromLatin1(debut) + QString::number(*rc::gen::inRange(1, 99));
        if (*rc::gen::inRange(0, 3) == 0) c += rare[*rc::gen::inRange<qsizetype>(0, rare.size())];
        return c;
    };
    const std::vector<ChoixTable> choixP = {{QStringLiteral("TMP"), code("T") + u' ' + code("U"), true},
                                            {QStringLiteral("ICPE"), code("I"), true}};
    const bool oui = *rc::gen::arbitrary<bool>();
    // One case in sixteen through the editor's own save ("Enregistrer", then the closing), each
    // choice ticked by the user or come back from the label file untouched; the others through
    // the function it calls, both choices the user's. The main window's product name never
    // holds a no-break space (the line mark of the label's texts, kept out of every entry and of
    // every value the program puts there): a record named with one is not the product of a label.
    const bool editeur = !produit.contains(QChar(0x00A0)) && *rc::gen::weightedElement<bool>({{15, false}, {1, true}});
    std::array<bool, 2> deLEtiquette{};
    if (editeur)
        for (bool& b : deLEtiquette) b = *rc::gen::arbitrary<bool>();
    bool demandee = false;
    bool ecrit = false;
    QStringList dits;   // what was told besides the question
    QByteArray apresStockage;
    if (editeur) {
        RC_TAG(deLEtiquette[0] && deLEtiquette[1] ? "magasin : éditeur, choix de l'étiquette"
               : deLEtiquette[0] || deLEtiquette[1] ? "magasin : éditeur, un choix de l'étiquette" : "magasin : éditeur, choix cochés");
        const SauvegardeEditeur r = Enregistrer_Par_L_Editeur(octets, produit, choixP, deLEtiquette, oui);
        // Asked at most once over the save and the closing.
        RC_ASSERT(r.questions <= 1);
        demandee = r.questions == 1;
        dits = r.dits;
        apresStockage = r.apres;
        ecrit = apresStockage != octets;
        {
            QFile f(chemin);
            RC_ASSERT(f.open(QIODevice::WriteOnly));
            f.write(apresStockage);
        }
    } else {
        const QString donneesAvant = Chemin_Donnees;
        Chemin_Donnees = dossier.path() + u'/';
        ChoixTablePrepare pret = Preparer_Choix_Table(produit, choixP, [&](const QString&) {
            demandee = true;
            return oui;
        });
        Chemin_Donnees = donneesAvant;
        if (!pret.laissee.isEmpty()) dits << pret.laissee;
        ecrit = pret.ecriture != nullptr;
        if (ecrit) RC_ASSERT(pret.ecriture->valider());
        pret.ecriture.reset();
        QFile f(chemin);
        RC_ASSERT(f.open(QIODevice::ReadOnly));
        apresStockage = f.readAll();
    }
    // The records of the name: those the saves count (header sound, opening its line, not
    // joined to its first key), and the one a write by name takes (header sound, opening its line).
    int foisP = 0, cibleP = -1, homonymes = 0;
    for (size_t i = 0; i < nf; ++i) {
        if (!memeNom(fiches[i].nom, produit)) continue;
        ++homonymes;
        foisP += ouvre[i] && enteteSain[i] && !enteteJointe[i];
        if (cibleP < 0 && ouvre[i] && enteteSain[i]) cibleP = int(i);
    }
    // Only the choices the user made reach the record: one come back from the label file
    // untouched is the label's.
    const std::array<bool, 2> choisi = {!deLEtiquette[0], !deLEtiquette[1]};
    const bool unChoix = choisi[0] || choisi[1];
    if (!unChoix) {
        RC_TAG("magasin : aucun choix de l'utilisateur");
        RC_ASSERT(!ecrit);
        RC_ASSERT(!demandee);
    }
    RC_CLASSIFY(demandee, "magasin : question");
    RC_TAG(ecrit ? "magasin : écrit" : "magasin : rien écrit");
    if (!ecrit) {
        RC_ASSERT(apresStockage == octets);
    } else {
        RC_ASSERT(foisP == 1 && cibleP >= 0 && !enteteJointe[size_t(cibleP)]);
        RC_ASSERT(!demandee || oui);
        gardeLeReste(apresStockage, cibleP);
    }
    // Left byte for byte as the sound file held it: the record's own lines, from its header to
    // the next one.
    auto finSaine = [&](int i) { return size_t(i) + 1 < nf ? debuts[size_t(premiere[size_t(i) + 1])] : octetsSains.size(); };
    const bool intacte = cibleP >= 0 && homonymes == 1 && ouvre[size_t(cibleP)] && enteteSain[size_t(cibleP)] &&
                         !enteteJointe[size_t(cibleP)] &&
                         octets.mid(debutEntete[size_t(cibleP)], suivante(cibleP) - debutEntete[size_t(cibleP)]) ==
                             octetsSains.mid(debuts[size_t(premiere[size_t(cibleP)])],
                                             finSaine(cibleP) - debuts[size_t(premiere[size_t(cibleP)])]);
    // A damage placed in the record's own "TMP" or "ICPE" line: the store asks first, and
    // writes only on Oui.
    const bool choixAbime = ligneAbimee >= 0 && cible == cibleP && homonymes == 1 && !enteteJointe[size_t(cibleP)] &&
                            (lignes[ligneAbimee].startsWith(QLatin1String("TMP=")) || lignes[ligneAbimee].startsWith(QLatin1String("ICPE=")));
    // (Written over only when the user chose it: a value of the label left there asks nothing.)
    const bool abimeeChoisie = ligneAbimee >= 0 && choisi[lignes[ligneAbimee].startsWith(QLatin1String("TMP=")) ? 0 : 1];
    if (choixAbime && abimeeChoisie) {
        RC_TAG("magasin : choix abîmé");
        RC_ASSERT(demandee);
        RC_ASSERT(ecrit == oui);
    }
    // The user's choices, read sure from a record of the name.
    const auto lirePlace = [](const EnregistrementSubstance& e, const char16_t* cle) { return e.valeurs[size_t(Place_Cle_Table(cle))]; };
    const auto choixRelus = [&] {
        for (const EnregistrementSubstance& e : Lire_Texte_Table(decodeTableFile(apresStockage)).enregistrements) {
            if (!memeNom(e.nom, produit)) continue;
            bool tous = true;
            for (size_t k = 0; k < 2; ++k) {
                const char16_t* cle = k == 0 ? u"TMP" : u"ICPE";
                if (choisi[k])
                    tous = tous && lirePlace(e, cle) == choixP[k].valeur && !(e.degats.douteuses() & (1u << Place_Cle_Table(cle)));
            }
            if (tous) return true;
        }
        return false;
    };
    if (intacte && unChoix) {
        RC_ASSERT(ecrit);
        RC_ASSERT(!demandee);
        RC_ASSERT(choixRelus());
    }
    // The user's choices together or none: a write leaves a record of the name reading each, sure.
    if (ecrit) RC_ASSERT(choixRelus());
    // Neither, and told which record and why: the record a write takes, alone of its name, whose
    // own values are not the choices (one of the two read sure, or chosen by the user), by the
    // question answered Non; the record of the name whose header a lost line end joined to the
    // line before, once, in the substance window's words.
    const QString nonEcrits = QStringLiteral("n'ont pas été enregistrés dans le fichier ");
    RC_ASSERT(dits.filter(nonEcrits).size() <= 1);
    const bool prenable = cibleP >= 0 && homonymes == 1 && foisP == 1 && !enteteJointe[size_t(cibleP)];
    const bool sansChoix = prenable && unChoix;
    if (sansChoix && !ecrit) {
        RC_TAG("magasin : ni l'un ni l'autre, demandé");
        RC_ASSERT(demandee && !oui);
    }
    int jointeP = -1;
    for (size_t i = 0; i < nf; ++i)
        if (degat == Degat::FinDeLignePerdue && premiere[i] == ligneJointe + 1 && memeNom(fiches[i].nom, produit)) jointeP = int(i);
    if (jointeP >= 0 && homonymes == 1) {
        RC_TAG("magasin : nom d'un en-tête joint");
        RC_ASSERT(!ecrit);
        const QStringList dit = dits.filter(nonEcrits);
        // Told where the user made a choice; choices of the label left there say nothing.
        RC_ASSERT(unChoix || dit.isEmpty());
        if (!unChoix) return;
        RC_ASSERT(dit.size() == 1);
        RC_ASSERT(dit.front().contains(QStringLiteral("a perdu sa fin de ligne")));
        RC_ASSERT(dit.front().contains(QStringLiteral("remettez « [") + produit + QStringLiteral("] » au début d'une ligne à lui")));
    }
    IniFile::viderCache();
}
