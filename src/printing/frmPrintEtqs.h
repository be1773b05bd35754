#pragma once
// The label-picture sheet dialog "Impression sélection d'étiquettes": the label pictures saved
// in a folder ("BMP/" of the storage folder at opening), ticked and counted in the grid
// flgETQS (name, copies, tick), sized into cells of the largest picture, printed page by page
// through Print_Etqs. Layout models ".mts" (Load_Modele_Etqs / Save_Modele_Etqs), with the
// shared default model "Defaut.mts" read when it exists and written only when missing.
//
// The folder is chosen in a folder tree ("Parcourir..."): the drive and folder lists of the
// Windows design have no meaning on Linux.

#include "printing/DialoguePlanche.h"
#include "printing/Planches.h"

#include <QStringList>

class Grille;
class QLineEdit;
class QGroupBox;
class QSlider;

class frmPrintEtqs : public DialoguePlanche {
    Q_OBJECT
public:
    frmPrintEtqs();

    QLineEdit* txtDirBMP = nullptr;
    QPushButton* cmdDossier = nullptr;
    Grille* flgETQS = nullptr;         // 0 "Etiquettes", 1 "Nombre", 2 "A afficher"
    QLineEdit* txtEdit = nullptr;      // the copies editor: digits only, typed or pasted
    std::array<QPushButton*, 2> cmdSelection{};  // "Tout sélectionner", "Tout désélectionner"
    std::array<QRadioButton*, 2> optTaille{};    // "Taille normale", "Même largeur"
    QGroupBox* fraTaux = nullptr;      // "Taux d'agrandissement " & the slider's value & "%"
    QSlider* sldTaux = nullptr;        // -99 to 100: the scale is 1 + value / 100
    QPushButton *cmdOpen = nullptr, *cmdSave = nullptr;
    QLabel* lblModele = nullptr;
    QLabel* imgOrientation = nullptr;  // the orientation picture (imgPortrait of the shared part)

    // Lists the pictures of a folder in the grid (every one ticked, one copy).
    void Lister(const QString& dossier);
    // The ticked pictures with their copies (a copies cell held to 0..999).
    std::vector<EtiquetteChoisie> Choix() const;
    ReglagesEtqs Reglages() const;
    // Cell size from the ticked pictures, its caption, then the thumbnail. Unreadable
    // pictures are named once in a message.
    void Taille_Cellule_Etqs();
    // Names, in one message, the pictures of `images` that cannot be read (missing ones
    // included) and have not been named since the list was made.
    void Signaler_Illisibles(const ImagesEtqs& images);
    void Apercu() override;

    // The grid as the user drives it.
    void flgETQS_MouseDown(int bouton, int shift, double x, double y);
    void flgETQS_KeyDown(int touche, int shift);
    void flgETQS_KeyPress(int caractere);
    void flgETQS_DblClick();
    void txtEdit_KeyPress(const QString& caractere);
    // Ctrl+V on a count: the clipboard as every grid's paste takes it (what cannot be stored
    // kept out, the lines joined by one blank, with a word in the strip); then the editor opens
    // with that number when it holds digits only (blanks at its ends aside), else its first
    // other character is refused with the typing's own message and the count stays.
    void Coller_Nombre();
    void txtEdit_KeyDown(int touche, int shift);
    void txtEdit_LostFocus();
    void cmdSelection_Click(int index);

    // Models: false, with one message, when the model was damaged or could not be written.
    bool Load_Modele_Etqs(const QString& chemin);
    bool Save_Modele_Etqs(const QString& chemin);
    void cmdOpen_Click();
    void cmdSave_Click();

    // Values the copies cell gives: its leading number rounded, held to 0..999.
    static int Copies_Cellule(const QString& texte);

protected:
    double Dimension(bool horizontal) const override;
    QString Page(QPrinter& p) override;
    bool Imprimable() override;
    bool Imprimer() override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The pictures of `choix`, loaded, those that cannot be read named (Signaler_Illisibles).
    ImagesEtqs Images_A_Imprimer(const std::vector<EtiquetteChoisie>& choix);
    QString dossier_;
    QStringList fichiers_;       // the file of each row (from row 1), as the folder names it
    QStringList dejaSignales_;   // unreadable pictures already named in a message
    bool edition_ = false;
    QSizeF cellule_;             // the cell as the pictures give it, in mm (empty: none)
};
