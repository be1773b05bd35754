#pragma once
// What the three sheet dialogs (pictograms, numbered batch, label pictures) share: the
// printer, paper, item size and printable area lines, a tab of margins (with the control that
// balances each pair of margins) and spacings (each dialog says when its spacing frame shows),
// a tab of options (orientation with its page picture, colour, copies, frame), the
// page thumbnail with its summary, and the buttons "Configuration", "Aperçu", "&Imprimer" and
// "Fermer". Each dialog adds its own first tab and its layout, thumbnail, preview page and
// print routine.
//
// Every opening starts in portrait, whatever orientation the last print job left the printer
// in; a model that the dialog loads may turn it.
//
// While a dialog is open its entry of the main window's print menu carries a tick.

#include <QDialog>
#include <array>

class ImageVB;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class VignettePage;

class DialoguePlanche : public QDialog {
    Q_OBJECT
public:
    // 0 left, 1 right, 2 top, 3 bottom margin, 4 vertical, 5 horizontal spacing (mm).
    std::array<QSpinBox*, 6> vsbMarge{};
    std::array<QRadioButton*, 2> optOrientation{};  // "Portrait", "Paysage"
    std::array<QRadioButton*, 2> optColor{};        // "Imprime en couleur", "Imprime en noir et blanc"
    std::array<QCheckBox*, 1> chkOption{};          // "Encadrer les étiquettes"
    QComboBox* cboCopies = nullptr;                 // "1" to "20"
    QLabel *lblImprimante = nullptr, *lblFormat = nullptr, *lblFormat_Etq = nullptr, *lblCopie = nullptr;
    std::array<QLabel*, 2> lblDimPrint{};           // printable width and height (whole mm)
    QLabel* imgPortrait = nullptr;                  // the portrait or landscape page picture
    QGroupBox* fraEspacement = nullptr;             // "Espacement": the two spacings
    // "Centrer :" (pictograms, numbered batch) or "Egaliser les marges:" (label pictures): the
    // one that the dialog has; the other is null.
    ImageVB* imgRecentrer = nullptr;
    QPushButton* cmdEgaliserMarges = nullptr;
    VignettePage* picApercu = nullptr;
    QTabWidget* sstPrint = nullptr;
    QPushButton *cmdConfig = nullptr, *cmdView = nullptr, *cmdPrint = nullptr, *cmdEnd = nullptr;

    double marge(int i) const;
    bool portrait() const;
    bool couleur() const;
    bool encadrer() const;
    int copies() const;

    // The margins, spacings, orientation, colour, frame and copies of the controls into a
    // sheet's settings.
    template <class Reglages>
    void Lire_Commun(Reglages& r) const {
        r.gauche = marge(0);
        r.droite = marge(1);
        r.haut = marge(2);
        r.bas = marge(3);
        r.espaceV = marge(4);
        r.espaceH = marge(5);
        r.portrait = portrait();
        r.couleur = couleur();
        r.encadrer = encadrer();
        r.copies = copies();
    }

    // The message that refuses a character typed in a box: "Le caractère 'x' (ascii : n) n'est
    // pas autorisé dans la saisie.", n its Windows-1252 code; a character that page does not
    // hold is named alone ("Le caractère 'Ω' n'est pas autorisé dans la saisie.").
    static void Refuser_Caractere(const QString& caractere);

    // Redraws the thumbnail and its summary from the controls.
    virtual void Apercu() = 0;
    // The page preview window, drawing the sheet as it prints; refused, with the message of
    // printing, when nothing would print; a picture that cannot be read is named once.
    void cmdView_Click();
    void cmdPrint_Click();
    void cmdConfig_Click();
    // Each pair of margins set to its mean (whole mm, a half to the even number), the left
    // (top) one first, each through the rule that ties the pair; then the thumbnail.
    void Centrer_Marges();
    // The thumbnail's summary: "1 page x 1 exemplaire", "3 pages x 2 exemplaires".
    void Resume(int pages);
    // Starts the thumbnail: the page in the dialog's orientation with its four dotted margin
    // guides. Returns the fill colour of the items (orange in colour, light grey otherwise).
    QColor Page_Vignette(double gauche, double droite, double haut, double bas);

    // Sized and placed over the main window's tabs when first shown.
    void setVisible(bool visible) override;

    ~DialoguePlanche() override;

protected:
    // `legendeTaille`: caption of the item size line; `egaliser`: the label-picture dialog's
    // "Egaliser les marges" in place of "Centrer :".
    DialoguePlanche(const QString& titre, QAction* entree, int rubriqueAide, const std::array<int, 6>& marges,
                    const QString& legendeTaille, bool egaliser = false);
    // The item's width (horizontal) or height that the margins of that direction leave room
    // for (mm).
    virtual double Dimension(bool horizontal) const = 0;
    // The pages of the sheet on the preview's printer; returns why a page could not be drawn
    // ("" when it was).
    virtual QString Page(QPrinter& p) = 0;
    // True when there is something to print; otherwise the reason has been told.
    virtual bool Imprimable() = 0;
    virtual bool Imprimer() = 0;
    void keyPressEvent(QKeyEvent* e) override;
    void afficherImprimante();
    // The orientation's picture and printable area, after a change of orientation or printer.
    void afficherZone();
    // Adds the dialog's own tab in front.
    void ajouterOnglet(QWidget* onglet, const QString& titre);
    bool chargement_ = true;
    // Margin i (0..3) changed: its partner gives way (Coupler_Marges), then the thumbnail.
    void Marge_Change(int i);
    // After a model set every margin: the rule that ties each pair, as after a change by hand
    // of the right (bottom) margin, the last one set; then the thumbnail.
    void Tenir_Marges();

private:
    QAction* entree_;
    int rubrique_;
};
