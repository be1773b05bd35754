#pragma once
// The page preview window "Aperçu": a modal window over a print dialog, showing the page (or
// pages) exactly as they print. Its pages are drawn by the print routine itself on the
// preview's printer, which takes the program's printer's paper, printable area and colour
// mode in the dialog's orientation: real paper size, every page.
//
// The window learns which dialog opened it from the main window's print menu ticks
// (Mnu_Print: the label sheet). Other dialogs give their own page routine to Afficher.

#include <QDialog>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;

class frmApercu : public QDialog {
    Q_OBJECT
public:
    // Draws the pages on the printer it is given (its painter is the routine's own).
    using RoutinePage = std::function<void(QPrinter&)>;

    // The preview of the print dialog that is open, modally over `parent`; nothing when no
    // print dialog is open.
    static void Show(QWidget* parent = nullptr);
    // The preview of pages drawn by `routine` in `orientation` (1 portrait, 2 landscape),
    // modally over `parent`.
    static void Afficher(const RoutinePage& routine, int orientation, QWidget* parent = nullptr);
    // The same window built and drawn but not shown (tests); the caller deletes it.
    static frmApercu* Charger(const RoutinePage& routine, int orientation, QWidget* parent = nullptr);

    QPrintPreviewWidget* picApercu = nullptr;
    QPrinter& printer() { return *printer_; }
    int pageCount() const;

    ~frmApercu() override;

private:
    frmApercu(const RoutinePage& routine, int orientation, QWidget* parent);
    std::unique_ptr<QPrinter> printer_;
    RoutinePage routine_;
};
