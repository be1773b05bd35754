#include "sds_document/modCreateFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Origine_Fichier.h"
#include "document/Outils_Texte.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "pdf/KelvoPDF.h"
#include "platform/ErreurVB.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_document/Caracteres_FDS.h"
#include "sds_document/ControlesFDS.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>

namespace {
const QString kTitreCreation = QStringLiteral("Kordavin - Création FDS");
const QString kSectionFDS = QStringLiteral("FDS");
const QString kDatePrecedente = QStringLiteral("Date_PreviousRev");
constexpr int kTailleMini = 4;  // smallest size a fitted text is written at

QString avecBarre(QString dossier) {
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    return dossier;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Files and folders

QString Dossier_Metriques_FDS() { return Chemin_Programme() + QStringLiteral("Fonts/"); }

QStringList Metriques_Manquantes_FDS() {
    QStringList manquantes;
    for (const char* nom : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Arial", "Arial-Bold"}) {
        const QString f = Dossier_Metriques_FDS() + QLatin1String(nom) + QStringLiteral(".afm");
        if (!Fichier_Existe(f)) manquantes << f;
    }
    return manquantes;
}

static QString Dossier_FDS() {
    Chemin_Stockage = avecBarre(Chemin_Stockage);
    return Chemin_FDS.isEmpty() ? Chemin_Stockage + QStringLiteral("FDS/") : avecBarre(Chemin_FDS);
}

static QString Nom_Base_Etiquette() {
    const QString nom = Nom_Sans_Extension(Fichier_Etiquette);
    return nom.isEmpty() ? QStringLiteral("Inconnu") : nom;
}

QString Fichier_PDF_Etiquette() { return Dossier_FDS() + Nom_Base_Etiquette() + QStringLiteral(".pdf"); }

// ---------------------------------------------------------------------------------------------
// The driver

namespace {
// The modes the user confirmed as not regulated, with the pictograms the label bore then:
// [FDS] "Transport_Non_Reglemente" of the label document, "mode:SGH02,SGH07" joined by ";".
const QString kNonReglemente = QStringLiteral("Transport_Non_Reglemente");

// The label's GHS pictograms of hazards that transport regulates ("SGH01"... "SGH06", "SGH09").
QStringList Pictogrammes_Transport() {
    QStringList pictos;
    for (size_t i = 6; i <= 11; ++i) {
        const QString code = Pictogrammes[i].trimmed().toLower();
        if (!code.startsWith(QLatin1String("sgh"))) continue;
        bool ok = false;
        const int n = code.mid(3).toInt(&ok);
        if (ok && ((n >= 1 && n <= 6) || n == 9)) pictos << QStringLiteral("SGH%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return pictos;
}

bool Onu_Vide(const ControlesFDS& controles, int mode) {
    return Trim(Joindre_Lignes(controles.Texte(QStringLiteral("txtONU"), mode), QLatin1Char(' '))).isEmpty();
}

// What the record says for these pictograms: the modes to leave unasked.
QStringList Modes_Confirmes(const QString& document, const QStringList& pictos) {
    QStringList modes;
    const QString confirmes = LireINI(document, QStringLiteral("FDS"), kNonReglemente);
    for (const QString& c : confirmes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype deux = c.indexOf(u':');
        if (deux > 0 && c.mid(deux + 1) == pictos.join(u',')) modes << c.left(deux);
    }
    return modes;
}
}  // namespace

int Transport_Non_Reglemente_Refuse(const ControlesFDS& controles) {
    const QStringList pictos = Pictogrammes_Transport();
    if (pictos.isEmpty()) return -1;
    // A mode already confirmed for this label, its box still blank and its pictograms the same,
    // is not asked again at each publication.
    const QStringList confirmes = Modes_Confirmes(Chemin_Document_Etiquette(), pictos);
    const char* const modes[3] = {"terrestre (ADR/RID)", "maritime (IMO-IMDG)", "aérien (IATA)"};
    for (int k = 0; k < 3; ++k) {
        if (!Onu_Vide(controles, k) || confirmes.contains(QString::number(k))) continue;
        const QString mode = QString::fromUtf8(modes[k]);
        const int r = MsgBox(QStringLiteral("Le N° ONU du transport ") + mode +
                                 QStringLiteral(" est vide : la FDS indiquera « NON RÉGLEMENTÉ » pour ce transport, alors que "
                                                "l'étiquette porte ") +
                                 (pictos.size() > 1 ? QStringLiteral("les pictogrammes ") : QStringLiteral("le pictogramme ")) +
                                 pictos.join(QStringLiteral(", ")) + QStringLiteral(".\r\nLe produit n'est-il vraiment pas réglementé pour le transport ") +
                                 mode + QStringLiteral(" ?"),
                             vbYesNo + vbQuestion + vbDefaultButton2, kTitreCreation);
        if (r != vbYes) return k;
    }
    return -1;
}

QString Transport_Non_Reglemente_Confirme(const ControlesFDS& controles) {
    const QStringList pictos = Pictogrammes_Transport();
    QStringList confirmes;
    if (!pictos.isEmpty())
        for (int k = 0; k < 3; ++k)
            if (Onu_Vide(controles, k)) confirmes << QString::number(k) + u':' + pictos.join(u',');
    return confirmes.join(u';');
}

bool Creer_FDS(const ControlesFDS& controles, const OptionsFDS& options) {
    // A blank UN box the user does not confirm: nothing is published.
    if (const int mode = Transport_Non_Reglemente_Refuse(controles); mode >= 0) {
        if (options.transportAConfirmer) options.transportAConfirmer(mode);
        return false;
    }
    const QString pdf = Fichier_PDF_Etiquette();
    const QString dossier = Dossier_FDS();
    // The sheets of all labels share one folder: one of another label of the same name is
    // replaced only when the user says so.
    const QString etiquette = avecBarre(Chemin_Stockage) + Fichier_Etiquette;
    if (!Remplacement_Fichier_Accepte(pdf, etiquette, kTitreCreation)) {
        MsgBox(QStringLiteral("La FDS n'a pas été publiée : le fichier de l'autre étiquette est conservé :\r\n") + pdf, vbInformation,
               kTitreCreation);
        return false;
    }
    Sablier sablier;
    auto progression = [&](int v) {
        if (options.progression) options.progression(v);
    };

    // Nothing starts without the metric files: a missing one would stop the document halfway.
    const QStringList manquantes = Metriques_Manquantes_FDS();
    if (!manquantes.isEmpty()) {
        MsgBox(QStringLiteral("La FDS ne peut pas être créée : les fichiers de métriques des polices suivants sont "
                              "absents de l'installation du programme :\r\n") +
                   manquantes.join(QStringLiteral("\r\n")),
               vbCritical, kTitreCreation);
        return false;
    }
    if (!Creer_Dossier(dossier)) {
        MsgBox(QStringLiteral("La FDS ne peut pas être créée : le dossier ") + dossier +
                   QStringLiteral(" n'a pas pu être créé."),
               vbCritical, kTitreCreation);
        return false;
    }
    // Remembered in the settings. The opening below names the folder itself, so the
    // publication goes on when the settings file refuses it; the refusal is told with the
    // publication's notices (an opening of a sheet by the folder of the settings would not
    // find this one).
    QString reglageRefuse;
    if (LireINI(Fichier_INI, ConfigUtilisateur::File, ConfigUtilisateur::PathPDFFiles) != dossier) {
        QString raison;
        if (!Ecrire_Reglages({{ConfigUtilisateur::File, ConfigUtilisateur::PathPDFFiles, dossier}}, raison))
            reglageRefuse = QStringLiteral("Le dossier des FDS ") + dossier +
                            QStringLiteral(" n'a pas pu être enregistré dans le fichier des réglages ") + Fichier_INI +
                            QStringLiteral(" : ") + raison + (raison.endsWith(u'.') ? QString() : QStringLiteral("."));
    }

    const bool precedente = QFileInfo(pdf).isFile();
    KelvoPDF writer;
    // Greek letters and "≤"/"≥" written in the characters the fonts have.
    const ControlesFDS ecrivibles = controles.Transcrits(Texte_Ecrivible_FDS);
    CreationFDS doc(ecrivibles, writer, options);
    try {
        // The font folder of the writer is given here only.
        writer.PDFPathConfiguration(Dossier_Metriques_FDS());
        writer.PDFInit();
        writer.PDFTitle(QStringLiteral("Kordavin - ") + Nom_Base_Etiquette());
        writer.PDFFileName(pdf);
        writer.PDFAuthor(QStringLiteral("Kordavin"));
        writer.PDFLoadAfm(Dossier_Metriques_FDS());
        writer.PDFSetLayoutMode(controles.Coche(QStringLiteral("optShell"), 0) ? 0 : 3);
        writer.PDFFormatPage(0);
        writer.PDFOrientation(1);
        writer.PDFSetUnit(0);
        writer.PDFUseOutlines(true);
        writer.PDFView(true);
        if (options.dateCreation.isValid()) writer.PDFSetCreationDate(options.dateCreation);
        writer.PDFBeginDoc();
        doc.Ecrire_Document();
        writer.PDFEndDoc();
    } catch (const ErreurVB& e) {
        progression(0);
        // The file named once (the writer's reason names it already when the file itself
        // failed); the previous sheet, which a failed write leaves as it was, spoken of only
        // when there was one.
        QString texte = QStringLiteral("La FDS n'a pas pu être écrite");
        texte += e.Description().contains(pdf) ? QStringLiteral(" :\r\n")
                                               : QStringLiteral(" dans le fichier :\r\n") + pdf + QStringLiteral("\r\n");
        texte += e.Description();
        if (precedente) texte += QStringLiteral("\r\nLa version précédente du fichier est conservée.");
        MsgBox(texte, vbCritical, kTitreCreation);
        return false;
    }

    // A record that could not be written leaves the sheet as one of an earlier version: told
    // with the notices.
    const QString note = Noter_Etiquette_Du_Fichier(pdf, etiquette) ? QString() : Echec_Note_Etiquette(pdf);
    if (!note.isEmpty()) doc.Avertissements << note;
    const QDate jour = options.aujourdhui.isValid() ? options.aujourdhui : QDate::currentDate();
    // The modes published as not regulated, each confirmed by the user: the next publication of
    // the same sheet does not ask again. Nothing is written for a label that needs no question.
    const QString nonReglemente = Transport_Non_Reglemente_Confirme(controles);
    if ((!nonReglemente.isEmpty() || IniFile::existe(doc.Fichier_Document_FDS, kSectionFDS, kNonReglemente)) &&
        !EcrireINI(doc.Fichier_Document_FDS, kSectionFDS, kNonReglemente, nonReglemente))
        MsgBox(QStringLiteral("Les transports confirmés « NON RÉGLEMENTÉ » n'ont pas pu être enregistrés dans le document ") +
                   doc.Fichier_Document_FDS + QStringLiteral(" : la question sera posée à la prochaine publication."),
               vbExclamation, kTitreCreation);
    if (!EcrireINI(doc.Fichier_Document_FDS, kSectionFDS, kDatePrecedente, jour.toString(QStringLiteral("dd/MM/yyyy"))))
        MsgBox(QStringLiteral("La date de cette version n'a pas pu être enregistrée dans le document ") +
                   doc.Fichier_Document_FDS + QStringLiteral("."),
               vbExclamation, kTitreCreation);
    if (!reglageRefuse.isEmpty()) doc.Avertissements << reglageRefuse;
    if (writer.PDFReplacedChars() > 0)
        doc.Avertissements << QStringLiteral("%1 caractère(s) que le format PDF de la FDS ne peut pas représenter ont "
                                             "été remplacés par « ? ».")
                                  .arg(writer.PDFReplacedChars());
    // A failed write of the settings among them makes the notices a warning.
    if (!doc.Avertissements.isEmpty())
        MsgBox(doc.Avertissements.join(QStringLiteral("\r\n")), reglageRefuse.isEmpty() && note.isEmpty() ? vbInformation : vbExclamation,
               kTitreCreation);

    if (controles.Coche(QStringLiteral("chkShell"))) {
        // The file just written, whatever the settings file holds.
        QString nom = Nom_Base_Etiquette();
        Ouvrir_PDF(nom, dossier);
    }
    progression(0);
    return true;
}

CreationFDS::CreationFDS(const ControlesFDS& controles, KelvoPDF& pdf, const OptionsFDS& o)
    : c(controles), Pdf_FDS(pdf), options(o) {}

CreationFDS::~CreationFDS() = default;

void CreationFDS::Ecrire_Document() {
    Chemin_Stockage = avecBarre(Chemin_Stockage);
    Fichier_Document_FDS = Chemin_Document_Etiquette();
    const QString donnees = avecBarre(Chemin_Donnees);
    Fichier_TMP_FDS = donnees + QStringLiteral("TMP.clp");
    Fichier_ICPE_FDS = donnees + QStringLiteral("ICPE.clp");
    Fichier_CTD_FDS = donnees + QStringLiteral("CTD.clp");
    Fichier_Phrases_FDS = donnees + QStringLiteral("lstPhrase.fds");
    Nom_Substance_FDS = Trim(c.Texte(QStringLiteral("txtSec3"), 0));
    if (Nom_Substance_FDS.isEmpty()) Nom_Substance_FDS = QStringLiteral("Inconnu");
    Numero_RTECS_FDS = Trim(c.Texte(QStringLiteral("txtRTECS")));
    Date_Precedente = LireINI(Fichier_Document_FDS, kSectionFDS, kDatePrecedente);

    Taille_Titre_FDS = 10;
    Taille_Police_FDS = 8;
    Taille_Tableau_FDS = 6;
    Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 0, 0);
    Pdf_FDS.PDFSetTextColor(0);
    Largeur_Page_FDS = static_cast<int>(CLng(Pdf_FDS.PDFGetPageWidth()));
    Hauteur_Page_FDS = static_cast<int>(CLng(Pdf_FDS.PDFGetPageHeight()));
    X_Gauche_FDS = 65;
    Y_Courant_FDS = 100;
    Numero_Page_FDS = 0;

    // The logo: read once; one that cannot be read is told once and left out.
    if (!Chemin_Logo.isEmpty() && Fichier_Existe(Chemin_Logo)) {
        QImageReader lecteur(Chemin_Logo);
        const QSize taille = lecteur.size();
        Logo_FDS = taille.isValid() && taille.width() > 0 && taille.height() > 0 ? Image_JPEG(Chemin_Logo) : QString();
        if (Logo_FDS.isEmpty()) {
            Avertissements << QStringLiteral("Le logo ") + Chemin_Logo +
                                  QStringLiteral(" n'a pas pu être lu : la FDS est publiée sans logo.");
        } else {
            // Width from the slider; height from the proportions of the logo's picture box.
            Largeur_Logo = (c.Valeur(QStringLiteral("sldLogo")) / 100.0 + 1) * 100;
            // The two centre boxes of the page head keep at least 100 points.
            Largeur_Logo = std::clamp(Largeur_Logo, 1.0, Largeur_Page_FDS - 220.0);
            const int lb = c.Valeur(QStringLiteral("picLogo.Width"), taille.width());
            const int hb = c.Valeur(QStringLiteral("picLogo.Height"), taille.height());
            Hauteur_Logo = lb > 0 && hb > 0 ? Largeur_Logo * hb / lb : Largeur_Logo * taille.height() / taille.width();
            Hauteur_Logo = std::min(Hauteur_Logo, 200.0);
        }
    }

    Entete_FDS();
    // A logo taller than the head boxes pushes the first page's content down, as on the others.
    Y_Courant_FDS = std::max(Y_Courant_FDS, Y_Haut_Page_FDS);
    Tete_Page1();
    Couleur_Sous_Titre_FDS = couleurReglage(4);
    Progression = 1;
    if (options.progression) options.progression(Progression);

    Section1();
    Section2();
    Section3();
    Sections4a7();
    Section8();
    Section9();
    Sections10a13();
    Section14();
    Section15_FDS();
    Section16_FDS();
    Fin_Document();
}

void CreationFDS::Fin_Document() {
    Ecrire_Entetes(0);
    const double H = Hauteur_Page_FDS;
    if (Y_Courant_FDS + 1.2 * Taille_Titre_FDS >= H - 20) {
        double y = H;  // forces the break
        Ecrire_Titre_Section(Taille_Titre_FDS, 65, y, Titre_Section_Courant, 0, false);
        Y_Courant_FDS = y;
    }
    Pdf_FDS.PDFDrawLineHor(20, Y_Courant_FDS, Largeur_Page_FDS - 40);
    const double h = th();
    Ligne_Suivante_FDS(Y_Courant_FDS, h, h);
    Largeur_Texte_FDS = Largeur_Page_FDS - X_Gauche_FDS - 20;
    Ecrire_Texte_PDF(1, QStringLiteral("Fin de la FDS"), X_Gauche_FDS, Y_Courant_FDS, Largeur_Texte_FDS, 2,
                     Taille_Titre_FDS);
}

// ---------------------------------------------------------------------------------------------
// Settings and measures

// The colours of the settings are read once per publication: they cannot change while it runs.
int CreationFDS::couleurReglage(int n) const {
    namespace CU = ConfigUtilisateur;
    if (couleurs_[size_t(n)] < 0) {
        const QString v = Trim(LireINI(Fichier_INI, CU::FDS, CU::CleColorFondTitre(n)));
        couleurs_[size_t(n)] =
            v.isEmpty() ? CU::kColorFondTitreDefaut[n] : static_cast<int>(std::clamp<long long>(CLng(Val(v)), 0, 0xFFFFFF));
    }
    return couleurs_[size_t(n)];
}

int CreationFDS::couleurTitre() const {
    return couleurReglage(c.Coche(QStringLiteral("optColorFondTitre"), 0) ? 0 : 1);
}

double CreationFDS::th() const { return Pdf_FDS.PDFTextHeight(); }

qint64 CreationFDS::milliemes(QStringView texte, const QString& metriques) {
    return largeursCumulees(texte, metriques).back();
}

double CreationFDS::largeur(const QString& texte, const QString& metriques, int taille) {
    return milliemes(texte, metriques) * taille / 1000.0;
}

// Width of one character in thousandths of the size, measured once per font (metrics are
// additive): Latin-1 characters in a table, the others in a hash.
int CreationFDS::largeurCaractere(QChar ch, TableLargeurs& t, const QString& police) {
    if (ch.unicode() < 256) {
        int& w = t.latin1[ch.unicode()];
        if (w < 0) w = static_cast<int>(CLng(Pdf_FDS.PDFGetStringWidth(QString(ch), police, 1000)));
        return w;
    }
    auto it = t.autres.constFind(ch);
    if (it == t.autres.constEnd())
        it = t.autres.insert(ch, static_cast<int>(CLng(Pdf_FDS.PDFGetStringWidth(QString(ch), police, 1000))));
    return *it;
}

const std::vector<qint64>& CreationFDS::largeursCumulees(QStringView t, const QString& police) {
    cumul_.resize(size_t(t.size()) + 1);
    cumul_[0] = 0;
    TableLargeurs& table = metriques_[police];
    qint64 somme = 0;
    size_t k = 0;
    for (const QChar ch : t) {
        // A Latin-1 width already measured is read here, without the call.
        const int connue = ch.unicode() < 256 ? table.latin1[ch.unicode()] : -1;
        somme += connue >= 0 ? connue : largeurCaractere(ch, table, police);
        cumul_[++k] = somme;
    }
    return cumul_;
}

QString CreationFDS::ajuster(const QString& texte, int debut, const QString& metriques, int style, double maxi,
                             int& taille) {
    // Widths add up: the text is measured once, and each character cut takes its own width off.
    qint64 somme = milliemes(texte, metriques);
    taille = debut;
    while (taille > kTailleMini && somme * taille / 1000.0 > maxi) --taille;
    QString t = texte;
    if (somme * taille / 1000.0 > maxi) {
        const QString points = QString(QChar(0x2026));
        const qint64 largeurPoints = milliemes(points, metriques);
        qsizetype n = t.size();
        while (n > 0 && (somme + largeurPoints) * taille / 1000.0 > maxi) {
            somme -= milliemes(QStringView(t).mid(n - 1, 1), metriques);
            --n;
        }
        t.truncate(n);
        t += points;
    }
    Pdf_FDS.PDFSetFont(0, taille, style, 0);
    return t;
}

QString CreationFDS::Image_JPEG(const QString& chemin) {
    if (chemin.isEmpty() || !Fichier_Existe(chemin)) return QString();
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg")) return chemin;
    const QString voisin = QFileInfo(chemin).path() + QLatin1Char('/') + QFileInfo(chemin).completeBaseName() +
                           QStringLiteral(".jpg");
    if (Fichier_Existe(voisin)) return voisin;
    const auto it = jpeg_.constFind(chemin);
    if (it != jpeg_.constEnd()) return *it;
    QString resultat;
    QImageReader lecteur(chemin);
    QImage image = lecteur.read();
    if (!image.isNull()) {
        if (!temporaire_) temporaire_ = std::make_unique<QTemporaryDir>();
        if (temporaire_->isValid()) {
            // A JPEG has no transparency: transparent parts become white, as on paper.
            QImage opaque(image.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            {
                QPainter p(&opaque);
                p.drawImage(0, 0, image);
            }
            const QString f = temporaire_->filePath(QStringLiteral("image%1.jpg").arg(jpeg_.size() + 1));
            if (opaque.save(f, "JPEG", 90)) resultat = f;
        }
    }
    jpeg_.insert(chemin, resultat);
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// Page frame

void CreationFDS::Entete_FDS() {
    const double W = Largeur_Page_FDS, H = Hauteur_Page_FDS;
    const int couleur = couleurTitre();
    ++Numero_Page_FDS;

    double L = 0;
    Y_Haut_Page_FDS = 0;
    if (!Logo_FDS.isEmpty()) {
        L = Largeur_Logo;
        Pdf_FDS.PDFImage(Logo_FDS, 20, 20, L, Hauteur_Logo);
        Y_Haut_Page_FDS = Hauteur_Logo;
    }
    Y_Haut_Page_FDS = 20 + Y_Haut_Page_FDS + 5;

    const double B = W - L - 120;
    Pdf_FDS.PDFSetFill(true);
    Pdf_FDS.PDFSetDrawColor(couleur);
    const struct { double x, y, w, h; } boites[] = {
        {30 + L, 20, B, 30}, {30 + L, 50, B, 30}, {W - 90, 20, 70, 10}, {W - 90, 30, 70, 10},
        {W - 90, 40, 70, 10}, {W - 90, 50, 70, 20}, {W - 90, 70, 70, 10},
    };
    for (const auto& b : boites) {
        Pdf_FDS.PDFSetBorder(1);
        Pdf_FDS.PDFCell(QStringLiteral(" "), b.x, b.y, b.w, b.h);
    }

    Pdf_FDS.PDFSetTextColor(0);
    int t = 0;
    const bool reglement = !c.Texte(QStringLiteral("txtSec16"), 0).isEmpty();
    QString s = ajuster(QStringLiteral("FICHE DE DONNÉES DE SÉCURITÉ"), 14, QStringLiteral("Arial-Bold"), 2, B, t);
    double w = largeur(s, QStringLiteral("Arial-Bold"), t);
    const double y1 = reglement ? 20 + t + (15.0 - t) / 2 : 20 + t + (30.0 - t) / 2;
    Pdf_FDS.PDFTextOut(s, 30 + L + (B - w) / 2, y1);
    if (reglement) {
        s = Trim(c.Legende(QStringLiteral("cmdSec16"), 0) + QLatin1Char(' ') +
                 Joindre_Lignes(c.Texte(QStringLiteral("txtSec16"), 0), QLatin1Char(' ')));
        s = ajuster(s, 10, QStringLiteral("Arial"), 0, B, t);
        w = largeur(s, QStringLiteral("Arial"), t);
        Pdf_FDS.PDFTextOut(s, 30 + L + (B - w) / 2, y1 + (y1 - t) / 2);
    }
    s = ajuster(Joindre_Lignes(c.Texte(QStringLiteral("txtName"), 0), QLatin1Char(' ')), 20, QStringLiteral("Arial"), 0, B, t);
    w = largeur(s, QStringLiteral("Arial"), t);
    Pdf_FDS.PDFTextOut(s, 30 + L + (B - w) / 2 - 5, 50 + t + (30.0 - t) / 2);

    const QDate jour = options.aujourdhui.isValid() ? options.aujourdhui : QDate::currentDate();
    const struct { QString texte; double y, decalage; } droite[] = {
        {QStringLiteral("Page : %1").arg(Numero_Page_FDS), 20, 0},
        {Trim(QStringLiteral("Version : ") + Joindre_Lignes(c.Texte(QStringLiteral("txtSec16"), 2), QLatin1Char(' ')) +
              QLatin1Char('-') + Joindre_Lignes(c.Texte(QStringLiteral("txtSec16"), 3), QLatin1Char(' '))),
         30, 0},
        {Trim(QStringLiteral("Date révis. : ") + jour.toString(QStringLiteral("dd/MM/yyyy"))) + QLatin1Char(' '), 40, -3},
        {QStringLiteral("Date de la version"), 50, 0},
        {QStringLiteral("précédente :"), 60, 0},
        {Date_Precedente, 70, 0},
    };
    for (const auto& d : droite) {
        s = ajuster(d.texte, 6, QStringLiteral("Arial"), 0, 70, t);
        w = largeur(s, QStringLiteral("Arial"), t);
        Pdf_FDS.PDFTextOut(s, W - 90 + (70 - w) / 2 + d.decalage, d.y + t + (10.0 - t) / 2);
    }

    // Foot: rule, company name and address.
    Pdf_FDS.PDFDrawLineHor(20, H - 20, W - 40);
    s = ajuster(Trim(Joindre_Lignes(c.Texte(QStringLiteral("txtSec1"), 3), QLatin1Char(' '))), 6,
                QStringLiteral("Arial-Bold"), 2, W - 40, t);
    Pdf_FDS.PDFTextOut(s, 20, H - 20 + 6);
    s = ajuster(Trim(Joindre_Lignes(c.Texte(QStringLiteral("txtSec1"), 4), QChar(0xA0))), 6, QStringLiteral("Arial"), 0,
                W - 40, t);
    Pdf_FDS.PDFTextOut(s, 20, H - 20 + 12);

    Pdf_FDS.PDFSetFont(0, 6, 0, 0);
    Pdf_FDS.PDFSetTextColor(0);
    Pdf_FDS.PDFSetFill(true);
    Pdf_FDS.PDFSetDrawColor(couleur);
}

void CreationFDS::Ecrire_Titre_Section(int taille, double x, double& y, const QString& texte, double reserve,
                                       bool nouvelle) {
    const double W = Largeur_Page_FDS, H = Hauteur_Page_FDS;
    QString barre = texte;
    if (y + reserve > H - 40) {
        Pdf_FDS.PDFSetTextColor(0);
        Pdf_FDS.PDFSetFont(0, 6, 2, 0);
        const QString suite = QStringLiteral("Suite sur la page suivante");
        const double w = largeur(suite, QStringLiteral("Arial-Bold"), 6);  // drawn bold: measured bold
        Pdf_FDS.PDFTextOut(suite, W - w - 21, H - 20 + 6);  // the writer adds its 1-point margin
        Pdf_FDS.PDFEndPage();
        Pdf_FDS.PDFNewPage();
        Entete_FDS();
        y = std::max(100.0, Y_Haut_Page_FDS);
        if (!nouvelle) barre += QStringLiteral(" (suite)");
    }
    Pdf_FDS.PDFSetFont(0, taille, 2, 0);
    Pdf_FDS.PDFSetAlignement(1);
    Pdf_FDS.PDFSetFill(true);
    Pdf_FDS.PDFSetDrawColor(couleurTitre());
    Pdf_FDS.PDFSetBorder(3);
    int t = taille;
    barre = ajuster(barre, taille, QStringLiteral("Arial-Bold"), 2, W - x - 20 - 6, t);
    Pdf_FDS.PDFCell(barre, x, y, W - x - 20, 12);
    y += 24;
    Pdf_FDS.PDFSetFont(0, taille - 1, 0, 0);
}

void CreationFDS::Ligne_Suivante_FDS(double& y, double h, double suivant) {
    const double H = Hauteur_Page_FDS;
    // Headings still waiting at a line advance of a table or a row stand alone (a blank line
    // between headings waits with them instead: ligneBlanche).
    if (&y == &Y_Courant_FDS) Ecrire_Entetes(0);
    y += 1.2 * h;
    if (y + suivant >= H - 20 || y >= H - 20)
        Ecrire_Titre_Section(Taille_Titre_FDS, 65, y, Titre_Section_Courant, suivant, false);
}

static bool estCoupure(QChar ch) {
    return ch == QLatin1Char('.') || ch == QLatin1Char(';') || ch == QLatin1Char('/') || ch == QLatin1Char(' ') ||
           ch == QLatin1Char('-') || ch == QChar(0x178) || ch == QChar(0xA0);
}

QStringList CreationFDS::Decouper_Texte_FDS(double largeurMax, const QString& texte, int police, int taille, int style,
                                            QList<qint64>* largeurs) {
    Pdf_FDS.PDFSetFont(police, taille, style, 0);
    const QString metriques = style == 2 ? QStringLiteral("Arial-Bold") : QStringLiteral("Arial");
    const double unites = largeurMax * 1000.0 / taille;  // the width in thousandths of the size
    QStringList lignes;
    // The pieces are the runs between carriage returns, line feeds left out; empty ones are skipped.
    const qsizetype n = texte.size();
    qsizetype a = 0;
    while (a < n) {
        if (texte.at(a) == QLatin1Char('\r')) {
            ++a;
            continue;
        }
        qsizetype b = texte.indexOf(QLatin1Char('\r'), a);
        if (b < 0) b = n;
        QString piece = texte.mid(a, b - a);
        a = b;
        if (piece.contains(QLatin1Char('\n'))) piece.remove(QLatin1Char('\n'));
        if (piece.isEmpty()) continue;
        const std::vector<qint64>& cumul = largeursCumulees(piece, metriques);
        if (cumul.back() <= unites) {
            lignes << piece;
            if (largeurs) *largeurs << cumul.back();
            continue;
        }
        // The longest start that fits, ending at a break character (kept at the end of its
        // line); a start without one is cut at the last character that fits.
        const qsizetype longueur = piece.size();
        qsizetype debut = 0;  // start of the text left to cut
        auto fin = [&](qsizetype k) { return cumul[size_t(debut + k)] - cumul[size_t(debut)]; };
        while (true) {
            const qsizetype reste = longueur - debut;
            if (reste == 0 || fin(reste) <= unites) break;
            // A character's width is never below zero, so the widths never decrease along the
            // text: the last start that fits is found by halving, then its last break character looking back from its end.
            const auto base = cumul.begin() + debut;
            const qsizetype dernierQuiTient =
                std::partition_point(base + 1, base + reste + 1, [&](qint64 v) { return v - *base <= unites; }) - (base + 1);
            qsizetype coupe = dernierQuiTient;
            while (coupe > 0 && !estCoupure(piece.at(debut + coupe - 1))) --coupe;
            bool force = false;
            if (coupe == 0) {
                // No break character fits: the word is cut where it reaches the edge.
                coupe = std::max<qsizetype>(1, dernierQuiTient);
                force = true;
            }
            lignes << piece.mid(debut, coupe);
            if (largeurs) *largeurs << fin(coupe);
            debut += coupe;
            // A blank right after a cut word does not start the next line.
            if (force && longueur - debut > 1 && piece.at(debut) == QLatin1Char(' ')) debut += 1;
        }
        lignes << Trim(piece.mid(debut));
        if (largeurs) {
            // The width of the line without the blanks Trim takes off.
            qsizetype d = debut, f = longueur;
            while (d < f && piece.at(d) == QLatin1Char(' ')) ++d;
            while (f > d && piece.at(f - 1) == QLatin1Char(' ')) --f;
            *largeurs << cumul[size_t(f)] - cumul[size_t(d)];
        }
    }
    return lignes;
}

void CreationFDS::Ecrire_Texte_PDF(int align, const QString& texte, double x, double& y, double largeurMax, int style,
                                   int taille, bool cellule) {
    // Nothing to write when the text holds only blanks and line breaks (its lines joined and
    // trimmed would be empty), found without joining them.
    if (std::all_of(texte.cbegin(), texte.cend(), [](QChar ch) { return ch == u' ' || ch == u'\r' || ch == u'\n'; }))
        return;
    const double H = Hauteur_Page_FDS;
    const QString t = Trim(texte);
    QList<qint64> largeurs;  // of the lines, in thousandths of the size
    const QStringList lignes = Decouper_Texte_FDS(largeurMax, t, 0, taille, style, &largeurs);
    const double h = Pdf_FDS.PDFTextHeight();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        // A line that would end below the bottom limit goes to the next page first.
        if (!cellule && y + 1.2 * h > H - 20) {
            Ecrire_Titre_Section(Taille_Titre_FDS, 65, y, Titre_Section_Courant, 2.5 * h, false);
            Pdf_FDS.PDFSetFont(0, taille, style, 0);
        }
        const double w = largeurs[i] * taille / 1000.0;  // as largeur() measures the line
        double xl = x;
        if (align == 0) xl = x + (largeurMax - w) / 2;
        else if (align == 1) xl = x + largeurMax - w;
        Pdf_FDS.PDFTextOut(l, xl - 2, y);
        y += 1.2 * h;
    }
}

// ---------------------------------------------------------------------------------------------
// Writing rules shared by the sections

void CreationFDS::ligne(const QString& texte, double retrait, int style, int taille) {
    if (taille <= 0) taille = Taille_Police_FDS;
    // A text with something to write takes the headings waiting above it along.
    if (!ecritEntetes_ && !std::all_of(texte.cbegin(), texte.cend(), [](QChar ch) { return ch == u' ' || ch == u'\r' || ch == u'\n'; }))
        Ecrire_Entetes(1.2 * taille);
    // A text meant to follow a long caption on its line goes under it when too little room is
    // left on the right.
    if (retrait > 15 && Largeur_Page_FDS - (X_Gauche_FDS + retrait) - 20 < 50 && !Trim(texte).isEmpty()) {
        Y_Courant_FDS += 1.2 * taille;
        retrait = 15;
    }
    const double x = X_Gauche_FDS + retrait;
    Largeur_Texte_FDS = Largeur_Page_FDS - x - 20;
    Ecrire_Texte_PDF(-1, texte, x, Y_Courant_FDS, Largeur_Texte_FDS, style, taille);
}

void CreationFDS::entete(const QString& texte, double retrait, int couleur) {
    if (Trim(Joindre_Lignes(texte, QChar())).isEmpty()) return;  // nothing to write
    entetes_.push_back({EnteteFDS::Texte, texte, retrait, couleur});
}

void CreationFDS::Ecrire_Entetes(double suivant) {
    if (entetes_.empty() || ecritEntetes_) return;
    ecritEntetes_ = true;
    const std::vector<EnteteFDS> attente = std::move(entetes_);
    entetes_.clear();
    const double H = Hauteur_Page_FDS;
    const int taille = Taille_Police_FDS;
    // Their height with the first lines of what follows; on a fresh page they start below the
    // page head and, unless the first is a section's own bar, below the continued bar.
    double hauteur = suivant;
    for (const EnteteFDS& e : attente) {
        if (e.genre == EnteteFDS::Barre) {
            hauteur += 24;
            continue;
        }
        if (e.genre == EnteteFDS::Blanc) {
            hauteur += 1.2 * e.retrait;
            continue;
        }
        const double x = X_Gauche_FDS + e.retrait;
        hauteur += Decouper_Texte_FDS(Largeur_Page_FDS - x - 20, Trim(e.texte), 0, taille, 2).size() * 1.2 * taille;
    }
    const double haut = std::max(100.0, Y_Haut_Page_FDS) + (attente.front().genre == EnteteFDS::Barre ? 0 : 24);
    const bool suivante = Y_Courant_FDS + hauteur > H - 20 && haut + hauteur <= H - 20;
    for (size_t i = 0; i < attente.size(); ++i) {
        const EnteteFDS& e = attente[i];
        const bool saut = suivante && i == 0;  // a reserve no page holds breaks the page
        if (e.genre == EnteteFDS::Barre) {
            Ecrire_Titre_Section(Taille_Titre_FDS, X_Gauche_FDS, Y_Courant_FDS, e.texte, saut ? 2 * H : e.reserve, true);
            continue;
        }
        if (e.genre == EnteteFDS::Blanc) {  // never first: it waits only below a heading
            Ligne_Suivante_FDS(Y_Courant_FDS, e.retrait, e.reserve);
            continue;
        }
        if (saut) Ecrire_Titre_Section(Taille_Titre_FDS, 65, Y_Courant_FDS, Titre_Section_Courant, 2 * H, false);
        Pdf_FDS.PDFSetTextColor(e.couleur);
        ligne(e.texte, e.retrait, 2);
        Pdf_FDS.PDFSetTextColor(0);
    }
    ecritEntetes_ = false;
}

void CreationFDS::sousTitre(const QString& texte) { entete(texte, 0, Couleur_Sous_Titre_FDS); }

void CreationFDS::titreSection(const QString& titre) {
    // A heading left without text at the end of the section before stands on its own.
    Ecrire_Entetes(0);
    Titre_Section_Courant = titre;
    entetes_.push_back({EnteteFDS::Barre, titre, 0, 0, 2.5 * th()});
}

void CreationFDS::blanc() { ligneBlanche(1); }

void CreationFDS::demiLigne() { ligneBlanche(0.5); }

// A blank line of `pas` times the current text height, asking for one text height below it.
void CreationFDS::ligneBlanche(double pas) {
    const double h = th();
    if (entetes_.empty() || ecritEntetes_) {
        Ligne_Suivante_FDS(Y_Courant_FDS, pas * h, h);
        return;
    }
    // Below waiting headings it waits with them. What follows until they are written measures
    // its blank lines with the font they leave once written, as it did when they were written
    // here.
    const EnteteFDS::Genre avant = entetes_.back().genre;
    entetes_.push_back({EnteteFDS::Blanc, QString(), pas * h, 0, h});
    if (avant == EnteteFDS::Texte) Pdf_FDS.PDFSetFont(0, Taille_Police_FDS, 2, 0);
    else if (avant == EnteteFDS::Barre) Pdf_FDS.PDFSetFont(0, Taille_Titre_FDS - 1, 0, 0);
}

void CreationFDS::element(const QString& n, int k, double retrait) {
    const QString texte = c.Texte(QStringLiteral("txtSec") + n, k);
    if (texte.isEmpty()) return;
    entete(c.Legende(QStringLiteral("cmdSec") + n, k), retrait);
    ligne(texte, 15, 0);
}

void CreationFDS::texteSeul(const QString& n, int k) {
    const QString texte = c.Texte(QStringLiteral("txtSec") + n, k);
    if (!texte.isEmpty()) ligne(texte, 15, 0);
}

void CreationFDS::finSection() {
    ++Progression;
    if (options.progression) options.progression(Progression);
}

// ---------------------------------------------------------------------------------------------
// Opening the published document

bool Ouvrir_PDF(QString& nom, const QString& dossierDonne) {
    const QString dossier =
        dossierDonne.isEmpty() ? Trim(LireINI(Fichier_INI, ConfigUtilisateur::File, ConfigUtilisateur::PathPDFFiles)) : dossierDonne;
    QString chemin = dossier + nom + QStringLiteral(".pdf");
    if (!Fichier_Existe(chemin)) {
        Supprimer_Accents(nom);
        chemin = dossier + nom + QStringLiteral(".pdf");
    }
    return Lancer_Lecteur_PDF(chemin);
}

bool Lancer_Lecteur_PDF(const QString& chemin) {
    const QString lecteur = Trim(LireINI(Fichier_INI, ConfigUtilisateur::File, ConfigUtilisateur::PathAdobeReader));
    const QFileInfo programme(lecteur);
    if (!lecteur.isEmpty() && programme.isFile() && programme.isExecutable() && Demarrer_Programme(lecteur, {chemin}))
        return true;
    return Ouvrir_PDF_Au_Bureau(chemin);
}

QString Message_Lecteur_PDF(int code, const QString& chemin) {
    const QString fichier = QDir::toNativeSeparators(chemin);
    switch (code) {
    case kFichierAbsent:
        return QStringLiteral("Le fichier ") + fichier + QStringLiteral(" n'existe plus : il n'a pas été ouvert.");
    case kProgrammeEchoue:
        return QStringLiteral("Le lecteur de PDF de ce bureau n'a pas pu ouvrir le fichier ") + fichier + QStringLiteral(".");
    case kSansOuvreur:
        return QStringLiteral("Le fichier ") + fichier + QStringLiteral(" n'a pas été ouvert : le programme xdg-open (paquet xdg-utils), ") +
               QStringLiteral("qui confie un fichier au programme du bureau fait pour lui, n'est pas installé.");
    default:
        return QStringLiteral("Le fichier ") + fichier + QStringLiteral(" n'a pas été ouvert : aucun lecteur de PDF n'est installé sur ce bureau, ") +
               QStringLiteral("ou aucun n'est choisi pour les documents PDF (type application/pdf).") + kCRLF +
               QStringLiteral("Installez un lecteur de PDF (Evince, Okular, Atril, qpdfview...) ou choisissez-en un pour ce type de fichier.");
    }
}

bool Ouvrir_PDF_Au_Bureau(const QString& chemin) {
    // The desktop's opener starts even where no program reads PDF files: its end tells why.
    const auto dire = [chemin](int code) {
        MsgBox(Message_Lecteur_PDF(code, chemin), vbInformation, QStringLiteral("Kordavin - Lecteur de PDF"));
    };
    if (Ouvrir_Fichier_Suivi(chemin, dire)) return true;
    dire(Ouvreur_Bureau_Present() ? kAucunProgramme : kSansOuvreur);
    return false;
}
