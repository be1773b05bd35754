#pragma once
// The pictogram sheet dialog "Impression planche contact de pictogrammes": which of the nine pictograms
// of the system in force, how many of each (1 to 10), their size (20 mm times 0.5 to 2), the
// page layout; thumbnail of the first page with the page count, preview, printing through
// Print_Pictogrammes. Nothing is kept from one opening to the next.

#include "printing/DialoguePlanche.h"
#include "printing/Planches_Calcul.h"

class QGroupBox;
class QSlider;

class frmPrintPicto : public DialoguePlanche {
    Q_OBJECT
public:
    frmPrintPicto();

    std::array<QCheckBox*, 9> chkPicto{};
    std::array<QComboBox*, 9> cboPicto{};
    std::array<QLabel*, 9> imgPicto{};
    QGroupBox* fraTaux = nullptr;      // "Taux d'agrandissement " & the slider's value & "%"
    QSlider* sldTaux = nullptr;   // -50 to 100: the size factor is 1 + value / 100

    // The sheet as the controls set it.
    ReglagesPictogrammes Reglages() const;
    void Apercu() override;

protected:
    double Dimension(bool horizontal) const override;
    QString Page(QPrinter& p) override;
    bool Imprimable() override;
    bool Imprimer() override;
};
