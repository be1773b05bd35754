// The code-list handlers of the editor and the stock-phrase buttons of its fields.
#include "sds_editor/frmFDS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "platform/dialogues.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/Listes_Codes_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

#include <QPushButton>

#include <algorithm>

namespace {
// Ticks the first item of the code list equal to each chosen item, leaving the chosen list
// as it is (the ticks only show the choices already made).
void recocher(ListeCoches* codes, ListeCoches* choisis) {
    const QStringList deja = [choisis] {
        QStringList l;
        for (int k = 0; k < choisis->ListCount(); ++k) l.append(choisis->List(k));
        return l;
    }();
    const QSignalBlocker bloque(codes);
    for (const QString& c : deja)
        for (int k = 0; k < codes->ListCount(); ++k)
            if (codes->List(k) == c) {
                codes->setSelected(k, true);
                break;
            }
}

// Takes the current item out of a list of chosen codes. The code list unticks the items equal
// to it (letter case aside, as an untick removes) unless an equal item is still chosen; the
// chosen list is done already, so the untick runs no handler.
void retirerChoisi(ListeCoches* codes, ListeCoches* choisis, int keyCode) {
    const int k = choisis->ListIndex();
    if ((keyCode != 46 && keyCode != 8) || k < 0 || k >= choisis->ListCount()) return;
    const QString texte = choisis->List(k);
    delete choisis->takeItem(k);
    bool encore = false;
    for (int i = 0; i < choisis->ListCount(); ++i) encore = encore || choisis->List(i).compare(texte, Qt::CaseInsensitive) == 0;
    if (!encore) {
        const QSignalBlocker bloque(codes);
        for (int i = 0; i < codes->ListCount(); ++i)
            if (codes->List(i).compare(texte, Qt::CaseInsensitive) == 0) codes->setSelected(i, false);
    }
    choisis->setListIndex(std::min(k, choisis->ListCount() - 1));
}
}  // namespace

void frmFDS::cboCED_Click() {
    Lister_CED();
    recocher(lstCED, lstCEDsel);
}

void frmFDS::cboCTD_Click() {
    Lister_CTD();
    recocher(lstCTD, lstCTDSel);
    lstCTD->setListIndex(-1);
}

void frmFDS::lstCED_ItemCheck(int item) { Selection_CED(item); }
void frmFDS::lstCTD_ItemCheck(int item) { Selection_CTD(item); }
void frmFDS::lstCEDsel_KeyDown(int keyCode) { retirerChoisi(lstCED, lstCEDsel, keyCode); }
void frmFDS::lstCTDSel_KeyDown(int keyCode) { retirerChoisi(lstCTD, lstCTDSel, keyCode); }

void frmFDS::lstICPE_LostFocus(int index) {
    if (index >= 0 && index < int(lstICPE.size())) lstICPE[size_t(index)]->setListIndex(-1);
}

bool frmFDS::Bouton_Protege(const QPushButton* bouton) { return bouton && bouton->property("protege").toBool(); }

void frmFDS::cmdSec_Click(int section, int index) {
    std::vector<QPushButton*>& boutons = cmdSec(section);
    if (index < 0 || size_t(index) >= boutons.size()) return;
    if (Bouton_Protege(boutons[size_t(index)])) {
        MsgBox(QStringLiteral("Ces données sont modifiables uniquement à partir de l'interface principale."), vbInformation,
               QStringLiteral("Kordavin"));
        return;
    }
    frmFDSPhrases::Afficher(DonneesFDS::Cle_Champ(section, index), this);
    ZoneTexte* t = Champ(section, index);
    if (!t) return;
    t->setFocus();
    t->setSelStart(int(Trim(t->Text()).size()));
}

void frmFDS::fraSec9_Click(int index) { frmFDSPhrases::Afficher(DonneesFDS::Cle_Champ(9, index), this); }
