#pragma once
// The stock-phrase window "Phrases types à ajouter pour ..." of one free-text field of the data
// sheet editor: the phrases archived for the field in "lstPhrase.fds" (PhrasesFDS.h), in
// alphabetical or entry order, ticked to be handed to the field; new phrases are archived,
// archived ones taken out for editing or erased. The field's list in the file is rewritten
// after every change, in one write; a failed write is reported and the window keeps its lists.
// Shown modally by the editor's field buttons; created for each showing.

#include "sds_editor/FenetreModaleFDS.h"

#include <QString>
#include <functional>
#include <vector>

class ListeCoches;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ZoneTexte;

class frmFDSPhrases : public FenetreModaleFDS {
    Q_OBJECT
public:
    // Shows the window modally for the field key (n-i) and returns when it has closed.
    static void Afficher(const QString& sectionFDS, QWidget* parent = nullptr);
    // Tests drive the modal window through this instead of its event loop: called once the
    // window is loaded; afterwards the window is closed as by its close button unless it was
    // closed already (a refused close ends the showing all the same).
    static std::function<void(frmFDSPhrases&)> Pilote;
    static frmFDSPhrases* instance();

    explicit frmFDSPhrases(QWidget* parent = nullptr);
    ~frmFDSPhrases() override;

    QString SectionFDS;
    QString Fichier_Phrases;
    // Index of the archive list clicked last (0 until one is); kept from one showing to the next.
    static int Liste_Cliquee;
    bool Fermeture_OK = false;

    std::vector<QLabel*> lblFDS;                // 0..2
    std::vector<QRadioButton*> optTypeAjout;    // 0 "Une phrase par ligne", 1 "Phrase multilignes"
    ZoneTexte* txtADDtoLST = nullptr;
    QPushButton *cmdADD = nullptr, *cmdEffacer = nullptr, *cmdEDIT = nullptr, *cmdErase = nullptr, *cmdChecked = nullptr,
                *cmdUnchecked = nullptr, *cmdUp = nullptr, *cmdDown = nullptr, *cmdOK = nullptr;
    std::vector<ListeCoches*> lstFDSPhrases;    // 0 alphabetical, 1 entry order
    QCheckBox* chkSorted = nullptr;             // the sort switch
    ListeCoches* lstADDToFDS = nullptr;
    QGroupBox *fraMode = nullptr, *fraDisposition = nullptr;
    std::vector<QRadioButton*> optNewLine;      // 0 per line, 1 run on, 2 replace, 3 add
    ListeCoches* lstNumeroPhrasesChecked = nullptr;
    // The phrases the opening ticked because the field holds them already: adding hands them
    // over no second time.
    QStringList Phrases_Du_Champ;
    // What is written into the field: the phrases chosen to be handed over, in their order;
    // when adding (`ajouter`), without those the field held at the opening.
    QStringList Phrases_A_Ajouter(bool ajouter) const;

    void Form_Load();
    // The closing step; false when the user chose to keep the window open.
    bool Form_Unload() override;
    void chkSorted_Click();
    void lstFDSPhrases_ItemCheck(int liste, int item);
    void txtADDtoLST_Change();
    // False when the list could not be written (reported).
    bool cmdADD_Click();
    void cmdEffacer_Click();
    void cmdEDIT_Click();
    void cmdErase_Click();
    void cmdChecked_Click();
    void cmdUnchecked_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdOK_Click();
    // The OK step: the chosen phrases added to the field's text (`ajouter`) or in its place,
    // the switches written as chosen, the window closed.
    void remettre(bool ajouter);
    void Form_KeyDown(int keyCode);

    // Section and index of the field, from SectionFDS.
    int Section() const;
    int Index() const;

protected:
    void Touche_F1() override { Form_KeyDown(112); }

private:
    bool texteEnAttente() const;
    // Text waiting in the entry box: asks whether to archive it. Yes archives it, No empties
    // the box; false for Cancel or a failed archiving (the window then stays as it is).
    bool questionArchivage();
    // Rewrites the field's list from the entry-order list; reports a failure.
    bool reecrireListe(bool nombreSiVide);
    // Writes switches of the field (key, value) into the stock-phrase file in one write;
    // reports a failure (the window goes on).
    bool ecrireOptions(const std::vector<std::pair<QString, QString>>& options);
    static frmFDSPhrases* instance_;
};

// Fills the window's archive lists for a field and ticks the phrases the field already holds
// (its lines, and within them the pieces between Chr(160), compared trimmed and without letter
// case); no entry stays current.
void Charger_Phrases_FDS(const QString& sectionFDS);
