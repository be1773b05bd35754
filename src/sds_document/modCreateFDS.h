#pragma once
// The published safety data sheet: Creer_FDS writes the sheet of the editor as one French PDF
// document of sixteen sections, "FDS/" & the label document's base name & ".pdf" in the
// storage folder, through KelvoPDF; Ouvrir_PDF opens it in the desktop's PDF reader.
//
// CreationFDS holds the state of one document being written (the writer, the page size, the
// current line, the current section title...) and its page frame: the page head and foot
// (Entete_FDS), section title bars (Ecrire_Titre_Section), line advance (Ligne_Suivante_FDS),
// line cutting (Decouper_Texte_FDS) and the wrapped text writer (Ecrire_Texte_PDF), which
// break pages themselves and repeat the section title with " (suite)". Sections 1 to 16 are its
// Section* members. Lengths are points, y grows down the page from its top edge; a text's y is
// its baseline, a cell's or picture's y its top edge.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ControlesFDS;
class KelvoPDF;
class QTemporaryDir;

struct OptionsFDS {
    QDate aujourdhui;                          // null: today's date
    QDateTime dateCreation;                    // null: the clock when the document begins
    std::function<void(int)> progression;      // value of both progress bars; events are processed
    // Called with the transport mode (0 road, 1 sea, 2 air) whose blank UN box the user did not
    // confirm as "not regulated": the editor puts the focus on that box.
    std::function<void(int)> transportAConfirmer;
};

// Section 14 states "NON RÉGLEMENTÉ" for a mode whose UN box is blank. When the label carries a
// pictogram of a hazard that transport regulates (GHS01 to GHS06, GHS09), the user is asked for
// each such mode, road, sea then air, whether the product is really not regulated (Yes/No, No by
// default). A mode the label document records as confirmed for the same pictograms
// ([FDS] "Transport_Non_Reglemente", written by a publication) is not asked again. The first
// mode answered No, or -1 when every blank mode is confirmed or none needs it.
int Transport_Non_Reglemente_Refuse(const ControlesFDS& controles);
// What a publication records as confirmed: each blank mode with the label's pictograms of
// regulated hazards ("0:SGH02,SGH07;2:SGH02,SGH07"); "" when the label bears none.
QString Transport_Non_Reglemente_Confirme(const ControlesFDS& controles);

// Publishes the data sheet: confirms the blank UN boxes (Transport_Non_Reglemente_Refuse; a mode
// answered No publishes nothing and is handed to options.transportAConfirmer), checks the metric files and creates "FDS/" first, writes the whole
// document to a temporary file renamed over the old one at the end, records [FDS]
// "Date_PreviousRev" in the label document (Chemin_Document_Etiquette) and opens the file when
// "chkShell" is ticked. Any failure is reported once with the path and the reason; the previous
// PDF is then left whole, nothing is recorded and nothing opened. True when published.
bool Creer_FDS(const ControlesFDS& controles, const OptionsFDS& options = {});

// Path of the PDF of the label being edited: Chemin_FDS & base name of Fichier_Etiquette & ".pdf"
// ("Inconnu" for an untitled label).
QString Fichier_PDF_Etiquette();

// Folder of the font metric files of the document, and the five metric files it needs.
QString Dossier_Metriques_FDS();
QStringList Metriques_Manquantes_FDS();

// Opens dossier & nom & ".pdf", the folder being [File] "Path PDF Files" when `dossier` is
// empty: with [File] "Path Adobe Reader" when that names an existing executable (started on its
// own with the file as its one argument, no shell), else with the desktop's program for PDF
// files. When the file is missing, the name without accents is tried (nom is changed in place).
// When nothing opens it, a message (title "Kordavin - Lecteur de PDF", Message_Lecteur_PDF) says
// what is missing: at once, with false, when the desktop's opener is missing or cannot start;
// else when the opener ends without having opened it.
bool Ouvrir_PDF(QString& nom, const QString& dossier = QString());
// Opens the PDF file `chemin` as Ouvrir_PDF does (the stored reader, else the desktop's
// program, the message when none opens it).
bool Lancer_Lecteur_PDF(const QString& chemin);
// Opens the PDF file `chemin` with the desktop's program for PDF files, the same message when
// none opens it (a sheet the user chose to read).
bool Ouvrir_PDF_Au_Bureau(const QString& chemin);
// What the message says of the file `chemin` the desktop did not open, by the opener's end
// (platform/shell.h): no PDF reader for the type (named as such, with what to install), the
// reader failed, the file gone, or the opener itself (xdg-open) missing.
QString Message_Lecteur_PDF(int code, const QString& chemin);

class CreationFDS {
public:
    CreationFDS(const ControlesFDS& controles, KelvoPDF& pdf, const OptionsFDS& options);
    ~CreationFDS();

    // The whole document on a writer already begun (PDFBeginDoc): page 1 to "Fin de la FDS".
    void Ecrire_Document();

    // ---- page frame
    void Entete_FDS();
    void Ecrire_Titre_Section(int taille, double x, double& y, const QString& texte, double reserve, bool nouvelle);
    void Ligne_Suivante_FDS(double& y, double h, double suivant);
    // The lines of a text cut to a width; `largeurs`, when given, receives the width of each
    // line in thousandths of the size.
    QStringList Decouper_Texte_FDS(double largeur, const QString& texte, int police, int taille, int style,
                                   QList<qint64>* largeurs = nullptr);
    // align -1 left, 0 centred, 1 right; style 0 regular, 1 italic, 2 bold. Inside a table cell
    // whose row height was checked, `cellule` keeps every line on the page.
    void Ecrire_Texte_PDF(int align, const QString& texte, double x, double& y, double largeur, int style, int taille,
                          bool cellule = false);

    // ---- parts of the document
    void Tete_Page1();
    void Section1();
    void Section2();
    void Section3();
    void Sections4a7();
    void Section8();
    void Section9();
    void Sections10a13();
    void Section14();
    void Section15_FDS();
    void Section16_FDS();
    void Fin_Document();

    // A picture the writer can place: the file itself when it is a JPEG, the shipped ".jpg"
    // beside another picture, else a JPEG made once per document; "" when none can be made.
    QString Image_JPEG(const QString& chemin);

    // ---- state of the document
    const ControlesFDS& c;
    KelvoPDF& Pdf_FDS;
    OptionsFDS options;
    QString Fichier_Document_FDS, Fichier_TMP_FDS, Fichier_ICPE_FDS, Fichier_CTD_FDS, Fichier_Phrases_FDS;
    QString Nom_Substance_FDS, Numero_RTECS_FDS;
    int Largeur_Page_FDS = 595, Hauteur_Page_FDS = 842;
    int Taille_Titre_FDS = 10, Taille_Police_FDS = 8, Taille_Tableau_FDS = 6;
    double X_Gauche_FDS = 65, Y_Courant_FDS = 100, Largeur_Texte_FDS = 0, Y_Haut_Page_FDS = 25;
    int Numero_Page_FDS = 0;
    QString Titre_Section_Courant;
    int Couleur_Sous_Titre_FDS = 16711680;
    QString Date_Precedente;  // [FDS] "Date_PreviousRev" as it was before this publication
    int Progression = 0;

    // The supplier logo (JPEG) and its size; empty when there is none or it cannot be read.
    QString Logo_FDS;
    double Largeur_Logo = 0, Hauteur_Logo = 0;
    QStringList Avertissements;  // told once at the end

    // Tables of sections 3 and 8.
    double X_Tableau_FDS = 0, Largeur_Tableau_FDS = 0, Y_Tableau_FDS = 0, Hauteur_Ligne_Base_FDS = 0,
           Hauteur_Ligne_FDS = 0;

private:
    // Writing rules shared by the sections.
    void ligne(const QString& texte, double retrait, int style, int taille = 0);
    // A heading (a section's title bar, a sub-section heading, the bold label of a block) waits
    // for what follows it: the first writing after it (Ecrire_Entetes) writes the headings
    // waiting, on the next page with it when they and its first `suivant` points do not fit
    // above the foot, so that no heading ends a page alone. A blank line between headings
    // waits with them: a bar, the sub-sections left empty under it and the next heading go
    // together with the first line that follows.
    void entete(const QString& texte, double retrait, int couleur = 0);
    void Ecrire_Entetes(double suivant);
    void sousTitre(const QString& texte);
    void titreSection(const QString& titre);
    void blanc();
    void demiLigne();
    void ligneBlanche(double pas);
    void element(const QString& n, int k, double retrait = 10);
    void texteSeul(const QString& n, int k);
    void finSection();
    double th() const;
    int couleurTitre() const;
    int couleurReglage(int n) const;
    // Width of a text in thousandths of the size, and in points at a size.
    qint64 milliemes(QStringView texte, const QString& metriques);
    double largeur(const QString& texte, const QString& metriques, int taille);
    // Fits a text into a width from a size down to 4 points, then cuts it with "…".
    QString ajuster(const QString& texte, int debut, const QString& metriques, int style, double maxi, int& taille);
    void rangeePictogrammes(int premier, bool sgh);
    // The two heading rows of a table of section 3 (components) and of section 8 (exposure
    // limits), from y down; y comes back below them. Their height: hauteurEntete(table text height).
    void Tableau_Composants_FDS(double x, double& y, const double* r);
    void Imprimer_VLE_FDS(double x, double& y, const double* r);
    static double hauteurEntete(double t6) { return 2 * 1.4 * t6; }
    void tableauTransport(int genre);
    void picturesTransport(bool mer);
    QStringList etiquettesRoute() const;
    QStringList etiquettesMer() const;  // the sea labels the road labels lack
    // Widths of the prefixes of a text, in thousandths of the size, in cumul_ (reused): entry k
    // is the width of the first k characters, the last one the width of the whole text.
    const std::vector<qint64>& largeursCumulees(QStringView t, const QString& police);

    struct EnteteFDS {
        enum Genre { Texte, Barre, Blanc } genre;  // a heading, a section's title bar, a blank line
        QString texte;       // heading: its text; bar: the section's title
        double retrait = 0;  // heading: its indent; blank line: its step
        int couleur = 0;     // heading: its colour
        double reserve = 0;  // bar, blank line: the room it asks below it
    };
    std::vector<EnteteFDS> entetes_;  // headings not written yet, in order
    bool ecritEntetes_ = false;
    std::unique_ptr<QTemporaryDir> temporaire_;
    QHash<QString, QString> jpeg_;
    struct TableLargeurs {
        TableLargeurs() { latin1.fill(-1); }
        std::array<int, 256> latin1;
        QHash<QChar, int> autres;
    };
    int largeurCaractere(QChar ch, TableLargeurs& table, const QString& police);
    QHash<QString, TableLargeurs> metriques_;
    std::vector<qint64> cumul_;  // filled by largeursCumulees
    mutable std::array<int, 5> couleurs_{-1, -1, -1, -1, -1};
};
