/*
 * Reads the code tables of the data folder and turns them into the "code : title" entries of the
 * editor's lists. Remplir_Listes_Codes_FDS fills the chapter combos and the fixed lists; choosing
 * a chapter then leads to Lister_CED or Lister_CTD, which list that chapter's codes, and ticking a
 * code leads to Selection_CED or Selection_CTD, which copy it to the chosen list. The entry text
 * is the only link between these steps: chapter and code are cut back out of it at " : ", so its
 * layout must stay the same everywhere.
 */
#include "sds_editor/Listes_Codes_FDS.h"

#include "document/Etat.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "sds_editor/frmFDS.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

QString titreChapitre(const QString& t) {
    const QString s = t.trimmed();
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1).toLower();
}

// "06 : Title" gives "06". With no chapter chosen the text is empty, and Codes_CED and Codes_CTD
// then return no item.
QString chapitreChoisi(const QComboBox* c) {
    const QString t = c->currentText();
    const qsizetype p = t.indexOf(QLatin1String(" : "));
    return (p < 0 ? t : t.left(p)).trimmed();
}

QString avantDiese(const QString& t) {
    const qsizetype p = t.indexOf(u'#');
    return p < 0 ? t : t.left(p);
}

// Keeps the chosen list in step with item p of the code list: the first equal item (letter
// case ignored) goes, and comes back at the end while the item is ticked.
void selection(ListeCoches* codes, ListeCoches* choisis, int p) {
    if (p < 0 || p >= codes->ListCount()) return;
    const QString texte = codes->List(p);
    for (int k = 0; k < choisis->ListCount(); ++k)
        if (choisis->List(k).compare(texte, Qt::CaseInsensitive) == 0) {
            // takeItem only detaches the item and leaves it to the caller, hence the delete.
            // Removing before adding also keeps a code ticked twice from appearing twice.
            delete choisis->takeItem(k);
            break;
        }
    if (codes->Selected(p)) choisis->AddItem(texte);
}

}  // namespace

QString Fichier_Code_FDS(const QString& nom) { return Chemin_Donnees + nom; }

QStringList Chapitres_Codes_FDS(const QString& fichier, const QString& cle) {
    QStringList items;
    const QStringList sections = IniFile::sections(fichier);
    for (int n = 1; n <= 99; ++n) {
        const QString chapitre = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        // Stopping at the first gap keeps chapter nn at combo position nn - 1, the position
        // Chapitre_Code computes.
        if (!sections.contains(chapitre)) break;
        items.append(chapitre + QStringLiteral(" : ") + titreChapitre(IniFile::lire(fichier, chapitre, cle)));
    }
    return items;
}

QStringList Codes_CED(const QString& chapitre) {
    QStringList items;
    if (chapitre.isEmpty()) return items;
    const QString fichier = Fichier_Code_FDS(QStringLiteral("CED.clp"));
    for (const QString& s : IniFile::sections(fichier))
        if (s.size() == 8 && s.startsWith(chapitre)) items.append(s + QStringLiteral(" : ") + IniFile::lire(fichier, s, QStringLiteral("CED")));
    return items;
}

QString Entree_CTD(const QString& code, const QString& designation) {
    // A 10-character code gets two blanks; one longer than 12 gets none, the max keeping the count
    // from going negative.
    return code + QString(std::max<qsizetype>(0, 12 - code.size()), u' ') + QStringLiteral(" : ") + designation;
}

QString Designation_CTD(const QString& code, int k) {
    const QString v = IniFile::lire(Fichier_Code_FDS(QStringLiteral("CTD.clp")), code, QStringLiteral("Design") + QString::number(k));
    return v.section(ChrC(160), 0, 0);
}

int Numero_Designation_CTD(const QString& fichier, const QString& entree) {
    const qsizetype deux = entree.indexOf(QStringLiteral(" : "));
    if (deux < 0) return 1;
    // Trimming removes the padding Entree_CTD added, which would otherwise make the section name
    // unknown. The cut is at the first " : ", so a designation holding another one stays whole.
    const QString code = entree.left(deux).trimmed();
    const QString designation = entree.mid(deux + 3);
    for (int k = 1;; ++k) {
        const QString d = IniFile::lire(fichier, code, QStringLiteral("Design") + QString::number(k));
        if (d.isEmpty()) return 1;
        // The comparison is exact, letter case included; of two equal designations the lower
        // number is returned.
        if (d.section(ChrC(160), 0, 0) == designation) return k;
    }
}

QStringList Codes_CTD(const QString& chapitre) {
    QStringList items;
    if (chapitre.isEmpty()) return items;
    const QString fichier = Fichier_Code_FDS(QStringLiteral("CTD.clp"));
    for (const QString& s : IniFile::sections(fichier)) {
        if (s.size() > 10 || !s.startsWith(chapitre)) continue;
        for (int k = 1;; ++k) {
            const QString d = IniFile::lire(fichier, s, QStringLiteral("Design") + QString::number(k));
            // Numbering must be continuous: a section without Design1 gives no item, and
            // designations after a gap are not listed.
            if (d.isEmpty()) break;
            items.append(Entree_CTD(s, d.section(ChrC(160), 0, 0)));
        }
    }
    return items;
}

QStringList Tables_TMP() {
    QStringList items;
    const QString fichier = Fichier_Code_FDS(QStringLiteral("TMP.clp"));
    for (const QString& s : IniFile::sections(fichier)) items.append(s + QStringLiteral(" : ") + IniFile::lire(fichier, s, QStringLiteral("TMP")));
    return items;
}

int Liste_ICPE(const QString& code) {
    const QString c = code.trimmed();
    int chiffres = 0;
    while (chiffres < c.size() && c[chiffres].isDigit()) ++chiffres;
    // The leading number without its leading zeros.
    int debut = 0;
    while (debut < chiffres - 1 && c[debut] == u'0') ++debut;
    // "0047" has four digits but two leading zeros, so 4 - 2 = 2 sends it to list 9. A code that
    // begins with no digit counts 0 and goes there too.
    if (chiffres - debut < 4) return 9;
    // "1432" gives 4 - 1 = list 3; "1911" and "2910" fall through to list 8.
    if (c[0] == u'1' && c[1] >= u'1' && c[1] <= u'8') return c[1].digitValue() - 1;
    return 8;
}

std::vector<RubriqueICPE> Rubriques_ICPE() {
    std::vector<RubriqueICPE> rubriques;
    const QString fichier = Fichier_Code_FDS(QStringLiteral("ICPE.clp"));
    for (const QString& s : IniFile::sections(fichier)) {
        QString libelle = IniFile::lire(fichier, s, QStringLiteral("Rubrique"));
        // These rubrics get their first quantity wording added to the label. It is added before
        // avantDiese cuts at the first "#", so whatever follows that sign in the quantity is
        // dropped as well.
        if (s.startsWith(QLatin1String("1150")) || s.startsWith(QLatin1String("1151")))
            libelle += u' ' + IniFile::lire(fichier, s, QStringLiteral("Quantite0"));
        RubriqueICPE r;
        r.entree = s + QStringLiteral(" : ") + avantDiese(libelle);
        r.liste = Liste_ICPE(s);
        rubriques.push_back(r);
    }
    return rubriques;
}

int Chapitre_Code(const QString& code) {
    const QString deux = code.trimmed().left(2);
    // "06 01 01" gives 5. "00" passes this test but also ends as -1, the value for no chapter.
    if (deux.size() < 2 || !deux[0].isDigit() || !deux[1].isDigit()) return -1;
    return deux.toInt() - 1;
}

void Remplir_Listes_Codes_FDS(frmFDS& f) {
    {
        // The signals stay blocked only within this block, so that clearing and refilling do not
        // list codes for a passing selection; the choices made after it must be announced.
        const QSignalBlocker b1(f.cboCED), b2(f.cboCTD);
        f.cboCED->clear();
        f.cboCED->addItems(Chapitres_Codes_FDS(Fichier_Code_FDS(QStringLiteral("CED.clp")), QStringLiteral("CED")));
        // Adding items to an empty combo selects the first one. Going back to -1 makes the later
        // choice a real change even in a file with a single chapter, where choosing position 0
        // again would signal nothing.
        f.cboCED->setCurrentIndex(-1);
        f.cboCTD->clear();
        f.cboCTD->addItems(Chapitres_Codes_FDS(Fichier_Code_FDS(QStringLiteral("CTD.clp")), QStringLiteral("Design1")));
        f.cboCTD->setCurrentIndex(-1);
    }
    // Choosing the chapter lists its codes (the handlers run as for the user's choice): the
    // sixth waste chapter, the twenty-ninth customs chapter (or the last of a shorter file).
    if (f.cboCED->count() > 0) f.cboCED->setCurrentIndex(std::min(5, f.cboCED->count() - 1));
    if (f.cboCTD->count() > 0) f.cboCTD->setCurrentIndex(std::min(28, f.cboCTD->count() - 1));
    f.lstTMP->Clear();
    for (const QString& t : Tables_TMP()) f.lstTMP->AddItem(t);
    for (ListeCoches* l : f.lstICPE) l->Clear();
    // Liste_ICPE returns 0 to 9 and that value is used directly as the index, so lstICPE must keep
    // ten lists in this order.
    for (const RubriqueICPE& r : Rubriques_ICPE()) f.lstICPE[size_t(r.liste)]->AddItem(r.entree);
}

// Works on frmFDS::instance(), not on a form passed in, and does nothing when there is none. Only
// lstCED is written here, not the chosen list.
void Lister_CED() {
    frmFDS* f = frmFDS::instance();
    if (!f) return;
    f->lstCED->Clear();
    for (const QString& e : Codes_CED(chapitreChoisi(f->cboCED))) f->lstCED->AddItem(e);
}

void Selection_CED(int p) {
    if (frmFDS* f = frmFDS::instance()) selection(f->lstCED, f->lstCEDsel, p);
}

void Lister_CTD() {
    frmFDS* f = frmFDS::instance();
    if (!f) return;
    f->lstCTD->Clear();
    for (const QString& e : Codes_CTD(chapitreChoisi(f->cboCTD))) f->lstCTD->AddItem(e);
}

void Selection_CTD(int p) {
    if (frmFDS* f = frmFDS::instance()) selection(f->lstCTD, f->lstCTDSel, p);
}

void Cocher_ICPE_CAS(const QString& cas) {
    frmFDS* f = frmFDS::instance();
    if (!f) return;
    struct Entree {
        std::initializer_list<const char*> numeros;
        int position;
    };
    // The named toxic substances of rubrics 1150 (first position) and 1151 (11 further on).
    static const Entree kTable[] = {
        {{"57-14-7", "96-12-8", "302-01-2", "64-67-5", "62-75-9", "107-30-2", "680-31-9", "77-78-1", "92-67-1", "91-59-8",
          "98-07-7", "92-87-5", "1120-71-4", "106-93-4", "542-88-1", "79-44-7", "92-93-3"},
         12},
        {{"101-14-4"}, 13},
        {{"1327-53-3"}, 14},
        {{"624-83-9"}, 15},
        {{"1313-99-1", "12035-36-8", "12035-72-2", "1314-06-3", "10545-99-0"}, 16},
        {{"7784-42-1", "7803-51-2"}, 17},
        {{"7778-43-0", "1303-28-2"}, 18},
        {{"151-56-4"}, 19},
        {{"75-74-1", "78-00-2", "301-04-2"}, 20},
        {{"26471-62-5"}, 21},
    };
    for (const Entree& e : kTable) {
        bool trouve = false;
        // The CAS number must match character for character: blanks around it or a missing hyphen
        // select nothing.
        for (const char* n : e.numeros) trouve = trouve || cas == QLatin1String(n);
        if (!trouve) continue;
        // List 0 is where Liste_ICPE puts the 11xx rubrics, 1150 and 1151 among them.
        ListeCoches* l = f->lstICPE[0];
        // The positions were made for one layout of the rubric file: a position is ticked only
        // when it holds the rubric the table means, so that another file ticks nothing unrelated.
        auto cocher = [l](int p, const char* rubrique) {
            // The prefix test works because Rubriques_ICPE begins each entry with its section
            // name. A position past the end is skipped, and nothing is unticked here.
            if (p < l->ListCount() && l->List(p).startsWith(QLatin1String(rubrique))) l->setSelected(p, true);
        };
        cocher(e.position, "1150");
        cocher(e.position + 11, "1151");
        return;
    }
}
