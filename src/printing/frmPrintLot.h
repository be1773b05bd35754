#pragma once
// The numbered batch dialog "Impression étiquettes à incrément": a page of small labels whose
// text carries a running number or letter in place of "#", with its start and step, the
// label size, the font, the page layout; thumbnail, preview, printing through
// Print_Incrementation. Nothing is kept from one opening to the next.

#include "printing/DialoguePlanche.h"
#include "printing/Planches_Calcul.h"

class QLineEdit;
class QPlainTextEdit;

class frmPrintLot : public DialoguePlanche {
    Q_OBJECT
public:
    frmPrintLot();
    // The boxes' signals are cut first: closing the window moves the focus out of a box, whose
    // "left" handler must not run on a dialog half destroyed.
    ~frmPrintLot() override;

    std::array<QLineEdit*, 2> txtDim{};   // 0 height, 1 width (mm)
    QPlainTextEdit* txtTexte = nullptr;
    QLineEdit* mebDeb = nullptr;          // one letter or digit of Windows-1252
    QLineEdit* mebPas = nullptr;          // one or two digits
    QPushButton* cmdOK = nullptr;         // "Valider": the sizes typed are taken
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdCouleurFont = nullptr;  // the text colour, beside the font
    QLabel* lblChoixFont = nullptr;
    QLabel* picTexte = nullptr;           // sample: the first label, drawn as it prints

    // Redraws the sample with the start value.
    void Draw_Echantillon();

    ReglagesLot Reglages() const;
    void Apercu() override;
    // Leaving a box: a size under 5 mm becomes 5, an empty start "0", a step of 0 "1".
    void txtDim_LostFocus(int i);
    void cmdOK_Click();
    void mebDeb_LostFocus();
    void mebPas_LostFocus();
    void cmdFont_Click();
    // The colour dialog: the text colour of the sample, the preview and, in colour, the paper.
    void cmdCouleurFont_Click();

protected:
    double Dimension(bool horizontal) const override;
    QString Page(QPrinter& p) override;
    bool Imprimable() override;
    bool Imprimer() override;

private:
    void montrerCouleur();
    ReglagesLot police_;   // the font chosen (name, size, bold, italic, strikethrough, underline, colour)
};
