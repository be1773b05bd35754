#pragma once
// KelvoPDF: writes one PDF 1.3 document at a time, page by page, as the safety data sheet needs
// it: page formats and units, the standard Type 1 fonts measured with the ".afm" metric files of
// one folder, text, word-wrapped cells, lines and shapes, JPEG pictures, links, bookmarks,
// document information and viewer settings.
//
// Coordinates given by the caller are in the current unit (points, millimetres or centimetres),
// from the top-left corner of the page, y growing downwards. Every object is composed as text
// and written at once; byte offsets are counted while writing, so the cross-reference table
// needs no reading back. Text is written in Windows-1252 (WinAnsiEncoding); a character that
// code page cannot hold is written as "?" and counted (PDFReplacedChars); document information
// and bookmark titles are written in PDFDocEncoding, as readers expect them. Every number is
// written with a point as decimal separator, whatever the locale.
//
// The file is written to a temporary file beside the destination and renamed over it by
// PDFEndDoc: until then, and after any failure, the old file is untouched. Failures of the file
// system and of the metric files are thrown as ErreurVB to the caller of the operation that met
// them; invalid settings are reported in a message box and replaced by a default.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <memory>
#include <vector>

class QSaveFile;
class LignePDF;

class KelvoPDF {
public:
    // The font metric files (*.afm) are read from the folder given, when one is given; the
    // caller chooses it (the program folder's "Fonts/" for the data sheet).
    explicit KelvoPDF(const QString& dossierMetriques = QString());
    ~KelvoPDF();
    KelvoPDF(const KelvoPDF&) = delete;
    KelvoPDF& operator=(const KelvoPDF&) = delete;

    // --- document model, units, pages, file ---
    void PDFInit();
    void PDFSetUnit(int str_Unite);            // 0 points, 1 millimetres, 2 centimetres
    QString PDFGetUnit() const;                // "pt", "mm", "cm" or ""
    void PDFOrientation(int str_Orientation);  // 1 portrait, 0 landscape
    // A format number (0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal) or a list of two reals (points).
    void PDFFormatPage(const QVariant& str_FormatPage);
    int PDFPageNumber() const { return page_; }
    int PDFNbPage() const { return nbPages_; }
    void PDFFileName(const QString& str_FileName);  // creates the output; throws ErreurVB on failure
    QString PDFGetFileName() const { return nomFichier_; }
    void PDFConfirm(bool boConfirm) { confirmer_ = boConfirm; }
    void PDFView(bool boView) { voir_ = boView; }
    void PDFPageHeight(double in_PageHeight);
    double PDFGetPageHeight() const;
    void PDFPageWidth(double in_PageWidth);
    double PDFGetPageWidth() const;
    void PDFSetLeftMargin(double in_left);
    double PDFGetLeftMargin() const { return margeGauche_; }
    void PDFSetRightMargin(double in_right);
    double PDFGetRightMargin() const { return margeDroite_; }
    void PDFSetTopMargin(double in_top);
    double PDFGetTopMargin() const { return margeHaut_; }
    void PDFSetBottomMargin(double in_bottom);
    double PDFGetBottomMargin() const { return margeBas_; }
    void PDFSetCellMargin(double in_cell);
    double PDFGetCellMargin() const { return margeCellule_; }
    void PDFSetMargins(int in_left, int in_top, int in_right = -1, int in_bottom = -1);
    int PDFGetX() const;
    int PDFGetY() const;
    void PDFBeginDoc();
    void PDFNewPage();
    void PDFEndPage();
    void PDFEndDoc();  // writes the end of the document and renames the file into place
    QString Replace(const QString& Chaine, const QString& str0, const QString& str1) const;

    // Creation date written into the document information (local time). A null value (the
    // default) takes the clock at PDFBeginDoc; tests fix it to get identical bytes.
    void PDFSetCreationDate(const QDateTime& date) { dateCreation_ = date; }
    // Characters of the current document that Windows-1252 could not hold (written as "?").
    int PDFReplacedChars() const { return remplaces_; }

    // --- fonts and metrics ---
    void PDFPathConfiguration(const QString& sPathConfig) {
        dossierMetriques_ = sPathConfig;
        oublierMetriques();
    }
    void PDFLoadAfm(const QString& sPathAFM);
    // Font 0 Helvetica (as Arial), 1 Courier, 2 Times, 3 Helvetica, 4 Symbol, 5 ZapfDingbats;
    // style digits 1 italic, 2 bold; underline digit 3.
    void PDFSetFont(int str_Fontname, int in_FontSize, int str_Style = 0, int str_Underline = 0);
    double PDFTextHeight() const;
    // Width in points; font as name or number text ("" the current one), size 0 the current one.
    // Throws ErreurVB when the metric file cannot be read.
    double PDFGetStringWidth(const QString& str_Txt, const QString& str_FName = QString(), int in_FSize = 0);
    const QStringList& PDFFontList() const { return polices_; }
    QString PDFCurrentFont() const { return police_; }
    int PDFCurrentFontSize() const { return taillePolice_; }
    bool PDFUnderlined() const { return souligne_; }

    // --- document information, viewer settings, outlines ---
    void PDFProducer(const QString& str_Producer) { producteur_ = str_Producer; }
    void PDFSubject(const QString& str_Subject) { sujet_ = str_Subject; }
    void PDFKeywords(const QString& str_Keywords) { motsCles_ = str_Keywords; }
    void PDFCreator(const QString& str_Creator) { createur_ = str_Creator; }
    void PDFAuthor(const QString& str_Author) { auteur_ = str_Author; }
    void PDFTitle(const QString& str_Title) { titre_ = str_Title; }
    void PDFSetViewerPreferences(int pViewerPref);
    void PDFSetZoomMode(int pZoomMode) { zoom_ = pZoomMode; }
    int PDFGetZoomMode() const { return zoom_; }
    void PDFUseThumbs(bool boThumbs) { vignettes_ = boThumbs; }
    void PDFUseOutlines(bool boOutlines) { signets_ = boOutlines; }
    void PDFSetLayoutMode(int pLayoutMode);
    int PDFGetLayoutMode() const { return disposition_; }
    void PDFSetBookmark(const QString& str_Text, int iLevel, double y = -1);

    // --- text, cells, links ---
    void PDFTextOut(const QString& str_Text, double x = 0, double y = 0);
    void PDFSetRotation(double pAngle) { rotation_ = -pAngle; }
    void PDFSetAlignement(int gAlignement);  // 0 centre, 1 left, 2 right, 3 full justification
    QString PDFGetAlignement() const;        // "Center", "Right" or "Left"
    void PDFSetBorder(int gBorder);
    QString PDFGetBorder() const { return bordure_; }
    void PDFSetFill(bool bFill) { remplir_ = bFill; }
    void PDFCell(const QString& str_Text, double x, double y, double w, double h, const QString& URLLink = QString());
    void PDFLink(double x, double y, const QString& str_Text, const QString& str_Link = QString());

    // --- colours, lines and shapes ---
    // A colour is a number R + 256 G + 65536 B, a list of three numbers, or "#RRGGBB".
    void PDFSetTextColor(const QVariant& gColor);
    QString PDFGetTextColor() const { return couleurTexte_; }
    void PDFSetLineColor(const QVariant& gColor);
    QString PDFGetLineColor() const { return couleurLigne_; }
    void PDFSetDrawColor(const QVariant& gColor);
    QString PDFGetDrawColor() const { return couleurRemplissage_; }
    void PDFSetLineWidth(double pLineWidth) { largeurLigne_ = pLineWidth; }
    void PDFSetLineStyle(int pLineStyle);  // 0 solid, 1 dashed, 2 dash-dot, 3 dash-dot-dot
    void PDFSetDrawMode(int pDrawMode);    // 0 outline, 1 fill, 2 fill and outline
    void PDFDrawLineHor(double x, double y, double w);
    void PDFDrawLineVer(double x, double y, double h);
    void PDFDrawLine(double X1, double Y1, double X2, double Y2);
    void PDFDrawRectangle(double x, double y, double w, double h, const QString& URLLink = QString());
    void PDFDrawEllipse(double x, double y, double rx, double ry, const QString& URLLink = QString());
    void PDFDrawPolygon(const QList<double>& pParam);

    // --- JPEG pictures ---
    // The file is kept whole as a DCT-encoded image. It is refused, with a message and nothing
    // drawn, unless its markers are sound up to the compressed data, it has a baseline,
    // extended, progressive or lossless Huffman frame of 1, 3 or 4 components and a non-zero
    // size, and its data decode.
    void PDFImage(const QString& pFileName, double x, double y, double w = 0, double h = 0,
                  const QString& URLLink = QString());
    int PDFImageWidth(const QString& pFileName);
    int PDFImageHeight(const QString& pFileName);

    // Shared helpers, also used by the tests.
    static QString PDFFormatNumber(double valeur, int decimales);
    // The same number, the same characters, appended to bytes without a string between.
    static void PDFAppendNumber(QByteArray& tampon, double valeur, int decimales);
    // Literal-string escaping of content streams and link targets: "\", "(" and ")" escaped.
    static QString PDFEscape(const QString& texte);
    // Escaping of document information strings and bookmark titles: "\" always, parentheses
    // only where they are unbalanced, so balanced pairs stay as they were written.
    static QString PDFEscapeInfo(const QString& texte);

private:
    struct Lien {
        double x, y, largeur, hauteur;
        QString cible;
    };
    struct Signet {
        QString titre;
        int niveau = 0;
        double y = 0;
        int page = 1;
        int parent = -1, precedent = -1, suivant = -1, premier = -1, dernier = -1;
    };
    struct ImageJPEG {
        int largeur = 0, hauteur = 0;
        QString espace;
        int bits = 8;
        QByteArray donnees;
    };
    struct Metriques {
        std::array<int, 256> largeurs{};
    };

    // Writing
    void PDFAppendLine(QByteArray& tampon, const QString& ligne);
    void PDFAppendLine(QByteArray& tampon, const QByteArray& ligne);
    // The Windows-1252 bytes of a text, into `octets` (octetsTexte_ where they are reused): what
    // the code page cannot hold is written "?" and counted.
    const QByteArray& versCp1252(QStringView texte, QByteArray& octets);
    // The same bytes in an array of their own.
    QByteArray enCp1252(QStringView texte);
    // The line "(text) Tj" of the Windows-1252 bytes of a text shown, escaped.
    static void ajouterTexteAffiche(LignePDF& ligne, QByteArrayView octets);
    // The bytes of a colour line, made again only when the colour changed.
    struct LigneCouleur {
        QString couleur;
        QByteArray octets;
        bool faite = false;
    };
    template <typename F>
    static const QByteArray& ligneCouleur(LigneCouleur& l, const QString& couleur, F faire) {
        if (!l.faite || l.couleur != couleur) {
            l.couleur = couleur;
            l.octets = faire();
            l.faite = true;
        }
        return l.octets;
    }
    void PDFRecordOffset(qint64 longueur);
    void ecrireBloc(const QByteArray& bloc);
    void ecrireBrut(const QByteArray& octets);
    int nouvelObjet();
    void ouvrirFlux();
    void fermerFlux(bool parNouvellePage);
    static QString PDFZeroPad(const QString& texte);
    static QString nombreCourt(double valeur);
    QByteArray chaineInfo(const QString& texte);  // "(" escaped PDFDocEncoding text ")"
    double hauteurPage() const;
    void messageErreur(const QString& texte, const QString& titre) const;

    // Fonts
    void PDFWriteFonts();
    void PDFWriteFont(const QString& nom);
    const Metriques& metriques(const QString& nomPolice);
    Metriques lireMetriques(const QString& nomPolice);  // the file checked, read again if changed
    QString nomMetriques(const QString& str_FName) const;
    static long long sommeLargeurs(const Metriques& m, const QString& texte);
    static long long sommeLargeurs(const Metriques& m, QByteArrayView octets);
    static int largeurCaractere(const Metriques& m, QChar c);
    QString PDFUnderline(int forme, const QString& texte, double x, double y);
    int numeroPolice() const;

    // Outline and catalog
    void PDFWriteOutlines();
    void PDFWriteCatalog();

    // Text
    // The sides drawn around one line of a cell; a border "0" draws none and sets no line width.
    struct BordureLigne {
        unsigned cotes = 0;  // kCote* bits
        bool zero = false;
    };
    static constexpr unsigned kCoteGauche = 1, kCoteDroit = 2, kCoteHaut = 4, kCoteBas = 8;
    // One line of a cell: its Windows-1252 bytes, its text (for the underline), the cell's metrics.
    void PDFCellLine(QByteArrayView octets, QStringView texte, const Metriques& police, double x, double y, double w,
                     double h, BordureLigne bordure);
    QString PDFTextMatrix(double angle, double x, double y) const;
    void PDFAddLink(double x, double y, double w, double h, const QString& texte, const QString& lien);
    void PDFCheckLink(const QString& lien, const QString& genre, double x, double y);
    static int PDFCountOf(const QString& texte, const QString& recherche);

    // Colours and shapes
    QString couleurDepuis(const QVariant& gColor, const QString& genre, const QString& titre, const QString& debut,
                          const QString& fin);
    static QString PDFColorOperator(int r, int g, int b, const QString& genre);
    void lignesCouleurMode();
    QString operateurPeinture(bool rectangle) const;
    void PDFMoveTo(double x, double y);
    void PDFLineTo(double x, double y);
    QString PDFArc(double x1, double y1, double x2, double y2, double x3, double y3) const;
    void couleurRemplissageDeLigne();

    // Images
    bool verifierNomImage(const QString& nom, bool francais);
    bool PDFReadJPEG(const QString& nom, ImageJPEG& image);
    void PDFWriteImage(int i);

    // State of the document model
    double k_ = 72.0 / 2.54;
    std::vector<double> largeurSlot_, hauteurSlot_;  // index 0 is slot 1
    std::vector<QChar> lettreSlot_;
    int slot_ = 1;
    int margeGauche_ = 1, margeHaut_ = 1, margeDroite_ = 1, margeBas_ = 1, margeCellule_ = 3, margeDefaut_ = 1;
    double x_ = 1, y_ = 1;
    int page_ = 0;
    int nbPages_ = -1;
    int objets_ = 0;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_;  // entry i-1 is offset i
    QByteArray objet_, contenu_;
    int pagesObj_ = 0, ressourcesObj_ = 0, catalogueObj_ = 0, racineSignets_ = 0;
    std::vector<int> objPages_;  // object number of each page object
    QString nomFichier_, chemin_;
    std::unique_ptr<QSaveFile> sortie_;
    bool confirmer_ = false, voir_ = false;
    QDateTime dateCreation_;
    int remplaces_ = 0;

    // Fonts
    QString dossierMetriques_;
    QStringList polices_;
    QString police_;
    int taillePolice_ = 0;
    bool italique_ = false, gras_ = false, souligne_ = false;
    std::vector<int> objPolices_;
    // The metrics of each font name already checked against its file since the document began
    // (PDFBeginDoc) or the folder changed: a metric file is looked at once per document.
    QHash<QString, Metriques> metriquesDuDocument_;
    // The last font looked up there, and its entry (the entry stays where it is until the next
    // font is added, which looks it up again).
    QString dernierNomMetriques_;
    const Metriques* dernieresMetriques_ = nullptr;
    void oublierMetriques() {
        metriquesDuDocument_.clear();
        dernieresMetriques_ = nullptr;
    }
    // The resource number of the last font numbered, until the font list changes.
    mutable QString policeNumerotee_;
    mutable int numeroPoliceNumerotee_ = -1;

    // Information, viewer settings, outlines
    QString producteur_, auteur_, createur_, motsCles_, sujet_, titre_;
    int zoom_ = 0, disposition_ = 0, preferences_ = 0;
    bool vignettes_ = false, signets_ = false, preferencesFixees_ = false;
    std::vector<Signet> signetsListe_;

    // Text, cells, links
    QString alignement_, bordure_;
    bool remplir_ = false;
    double rotation_ = 0, espaceMots_ = 0;
    QString typeLien_, libelleLien_;
    int largeurLienRect_ = 0;
    bool lienImage_ = false;
    double derniereImageL_ = 0, derniereImageH_ = 0;
    std::map<int, std::vector<Lien>> liens_;  // by page number

    // Colours, lines
    QString couleurTexte_ = QStringLiteral("0 g"), couleurLigne_ = QStringLiteral("0 G"),
            couleurRemplissage_ = QStringLiteral("0 g");
    double largeurLigne_ = 0.567;
    QString styleLigne_, modeDessin_;

    // Images
    std::vector<ImageJPEG> images_;

    // Bytes reused while writing
    QByteArray octetsTexte_;
    // What each byte adds to the width of a cell line, in whole points (times 2, plus 1 for a
    // half), for the font and size below.
    std::array<int, 256> pas_{};
    Metriques pasMetriques_;
    int pasTaille_ = -1;
    LigneCouleur ligneCouleurTrait_, ligneCouleurFond_, ligneCouleurTexte_;
    // The last colour operator made for lines ("RG", 1) and for the others ("rg", 0).
    struct DerniereCouleur {
        std::array<int, 3> rgb{};
        QString texte;
        bool faite = false;
    };
    std::array<DerniereCouleur, 2> dernieresCouleurs_;
};
