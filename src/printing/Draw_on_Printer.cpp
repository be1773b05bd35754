/*
 * Keeps the page geometry the print dialogs share, and prints, previews and sketches the sheet of
 * labels from it. Format_Papier has to run first, because it sets the paper size that zone_print
 * then turns to the chosen orientation. Print_Etiquette reads the controls of frmPrint into a
 * ReglagesPlanche, checks the margins, opens the job and leaves the drawing to
 * Dessiner_Planche_Etiquettes, which the preview page also uses. Apercu_Etiquette works out the
 * same grid on its own and draws plain rectangles, so a change to the spacing rule has to be made
 * in both.
 */
#include "printing/Draw_on_Printer.h"

#include "document/Etat.h"
#include "document/Nom_Fichier_Sur.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "label_render/Impression_Etiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/Sablier.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "printing/VignettePage.h"
#include "printing/frmPrint.h"
#include "shell_services/Fenetre_Annexe.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QAction>
#include <QTabWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include "platform/BarreVerticale.h"

#include <cmath>

// The starting values describe an upright A4 sheet holding one label. Reinitialiser_Impression
// repeats them, so a new default has to be changed in both places.
double Largeur_Papier = 210, Hauteur_Papier = 297;
double Largeur_Zone = 0, Hauteur_Zone = 0;
double Largeur_Page = 210, Hauteur_Page = 297;
float Taux_Planche = 1;
// Two pairs that are easy to confuse: Nbr_Etq_X and Nbr_Etq_Y drive the loops of the sheet and of
// its thumbnail below, while the Nbr_Etqs pair is only reset here.
int Nbr_Etq_X = 1, Nbr_Etq_Y = 1;
int Nbr_Etqs_X = 1, Nbr_Etqs_Y = 1;
int Largeur_Cellule = 0, Hauteur_Cellule = 0;
int Nbr_Pictogrammes = 0;
std::array<float, 6> Marges_Impression{};

void Reinitialiser_Impression() {
    Largeur_Papier = 210, Hauteur_Papier = 297;
    Largeur_Zone = Hauteur_Zone = 0;
    Largeur_Page = 210, Hauteur_Page = 297;
    Taux_Planche = 1;
    Nbr_Etq_X = Nbr_Etq_Y = 1;
    Nbr_Etqs_X = Nbr_Etqs_Y = 1;
    Largeur_Cellule = Hauteur_Cellule = 0;
    Nbr_Pictogrammes = 0;
    Marges_Impression.fill(0);
}

namespace {

// The French names of the Windows paper codes 1 to 13, with the papers' true sizes.
const char* const kNomsPapiers[14] = {
    nullptr,
    "Lettre US (21,59 x 27,94 cm)",
    "Petite lettre US (21,59 x 27,94 cm)",
    "Tabloïd US (27,94 x 43,18 cm)",
    "Ledger US (43,18 x 27,94 cm)",
    "Légal US (21,59 x 35,56 cm)",
    "Statement US (13,97 x 21,59 cm)",
    "Executive US (18,42 x 26,67 cm)",
    "A3 (29,7 x 42 cm)",
    "A4 (21 x 29,7 cm)",
    "Petit A4 (21 x 29,7 cm)",
    "A5 (14,8 x 21 cm)",
    "B4 (25,7 x 36,4 cm)",
    "B5 (18,2 x 25,7 cm)",
};

// Centimetres with a decimal comma and no useless zero: 10.5 -> "10,5", 21 -> "21".
QString centimetres(double mm) {
    // Rounds to tenths of a millimetre, then converts: 215.9 mm becomes 2159, then "21.59". The
    // two fixed decimals guarantee a point, which stops the trimming loop: 100 mm goes from
    // "10.00" to "10." and then "10", keeping its own zero.
    QString t = QString::number(std::round(mm * 10) / 100.0, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', u',');
}

void fixerPapier(const QPageSize& papier) {
    const QSizeF mm = papier.size(QPageSize::Millimeter);
    Largeur_Papier = mm.width();
    Hauteur_Papier = mm.height();
}

// The leading number of a dialog's text ("12 mm" is 12).
double nombre(const QString& texte) {
    // An infinite or undefined reading counts as 0, so the margins and spacings read through here
    // are finite.
    const double v = Val(texte);
    return std::isfinite(v) ? v : 0;
}

}  // namespace

void Format_Papier(const QPageSize& papier, QString& nom) {
    const QPageSize p = papier.isValid() ? papier : QPageSize(QPageSize::A4);
    // The size is stored before the name is chosen, because the last branch writes it into the
    // name.
    fixerPapier(p);
    const int code = p.windowsId();
    // A paper code names its paper only when the size is that paper's (a custom size may
    // carry the code of the nearest paper).
    if (code >= 1 && code <= 13 && p.id() != QPageSize::Custom) {
        nom = QString::fromUtf8(kNomsPapiers[code]);
        return;
    }
    const QString propre = p.id() == QPageSize::Custom ? QStringLiteral("Personnalisé") : p.name();
    nom = propre + QStringLiteral(" (") + centimetres(Largeur_Papier) + QStringLiteral(" x ") + centimetres(Hauteur_Papier) +
          QStringLiteral(" cm)");
}

void Format_Papier(int code, QString& nom) {
    const QPageSize::PageSizeId id = QPageSize::id(code);
    // A code that matches no paper yields QPageSize::Custom, which has no size of its own, hence
    // the change to A4.
    const QPageSize papier = code >= 1 && id != QPageSize::Custom ? QPageSize(id) : QPageSize(QPageSize::A4);
    Format_Papier(papier, nom);
    // Letter and A4 "small" are the same papers as Letter and A4 under their own names.
    if (code >= 1 && code <= 13) nom = QString::fromUtf8(kNomsPapiers[code]);
}

void zone_print(bool portrait) {
    const QPageLayout l = Imprimante::instance().miseEnPage(portrait ? 1 : 2);
    const QRectF zone = l.paintRect(QPageLayout::Millimeter);
    Largeur_Zone = zone.width();
    Hauteur_Zone = zone.height();
    // The paper keeps its own sides and only the page is swapped, so repeated calls do not turn it
    // twice: A4 in landscape always gives 297 x 210 mm.
    Largeur_Page = portrait ? Largeur_Papier : Hauteur_Papier;
    Hauteur_Page = portrait ? Hauteur_Papier : Largeur_Papier;
}

// The result is a key of the settings file, for example "Vertical Paysage". Changing a word or the
// space would lose the offsets already saved under it.
QString Cle_Decalage(bool horizontal, bool portrait) {
    return (horizontal ? QStringLiteral("Horizontal ") : QStringLiteral("Vertical ")) +
           (portrait ? QStringLiteral("Portrait") : QStringLiteral("Paysage"));
}

Decalages Lire_Decalages(const QString& imprimante, bool portrait) {
    auto lire = [&](bool horizontal) {
        // A huge number (even one written as an infinity) is held to the range.
        const double v = Val(LireINI(Fichier_INI, imprimante, Cle_Decalage(horizontal, portrait)));
        // NaN is sorted out first because std::clamp cannot order it. An infinity becomes 254 or
        // -254 here, whereas nombre would turn it into 0.
        return std::isnan(v) ? 0.0 : std::clamp(v, -254.0, 254.0);
    };
    return {lire(true), lire(false)};
}

ReglagesPlanche Lire_Reglages(const frmPrint& f) {
    ReglagesPlanche r;
    r.gauche = nombre(f.txtMarge[0]->text());
    r.droite = nombre(f.txtMarge[1]->text());
    r.haut = nombre(f.txtMarge[2]->text());
    r.bas = nombre(f.txtMarge[3]->text());
    // Control 4 is the space between rows and control 5 the space between columns, the reverse of
    // their order in Marges_Impression.
    r.espaceV = nombre(f.txtMarge[4]->text());
    r.espaceH = nombre(f.txtMarge[5]->text());
    r.portrait = f.optOrientation[0]->isChecked();
    r.encadrer = f.chkOption[0]->isChecked();
    r.couleur = f.optColor[0]->isChecked();
    // An empty text reads as 0 and is raised to one copy.
    r.copies = std::clamp(int(nombre(f.cboCopies->currentText())), 1, 999);
    return r;
}

bool Dessiner_Planche_Etiquettes(QPrinter& imprimante, const ReglagesPlanche& r, double dx, double dy, int pages,
                                 const std::function<void(int)>& avance) {
    SurfaceMm surface(&imprimante);
    const double taux = Taux_Agrandissement;
    for (int page = 0; page < pages; ++page) {
        // The printer already offers its first page when painting starts, so a new one is asked
        // for only from the second copy on.
        if (page > 0 && !imprimante.newPage()) return false;
        double y = r.haut + dy;
        for (int i = 1; i <= Nbr_Etq_Y; ++i) {
            // Each row starts again from the left margin. With a margin of 10, an offset of 1,
            // labels 50 wide at scale 1 and a spacing of 5, the columns start at 11, 66 and 121.
            double x = r.gauche + dx;
            double bas = y;
            for (int j = 1; j <= Nbr_Etq_X; ++j) {
                // The count runs along the rows and restarts on each page: with 3 labels across,
                // the first of row 2 is number 4.
                if (avance) avance((i - 1) * Nbr_Etq_X + j);
                // Edges from the label's size now: drawing may widen the label, and the
                // following labels then take the new width.
                const double droite = x + taux * Largeur_Etiquette;
                bas = y + taux * Hauteur_Etiquette;
                if (!Impression_Etiquette_Portrait(surface, x, y, r.encadrer)) return false;
                x = droite + r.espaceH;
            }
            // The next row hangs from the bottom edge computed for the last label of this one.
            y = bas + r.espaceV;
        }
    }
    return true;
}

bool Print_Etiquette() {
    frmPrint* f = frmPrint::instance();
    if (!f || !frmKordavin::estCharge()) return false;
    const QString titre = QStringLiteral("Kordavin - Impression étiquettes");
    const ReglagesPlanche r = Lire_Reglages(*f);
    Imprimante& imprimante = Imprimante::instance();
    imprimante.setCopies(r.copies);
    // The right and bottom margins serve only this test, since the drawing starts from the left
    // and top ones. It comes before the job is opened, so a refusal leaves nothing to abandon.
    if (r.gauche < 5 || r.droite < 5 || r.haut < 5 || r.bas < 5) {
        MsgBox(QStringLiteral("Les étiquettes à imprimer dépassent de la zone imprimable.") + QStringLiteral("\r\n") +
                   QStringLiteral("Diminuez le nombre d'étiquettes par page ou bien diminuez leur taux d'agrandissement."),
               vbInformation, titre);
        return false;
    }
    imprimante.setColorMode(r.couleur ? 2 : 1);

    frmKordavin* k = frmKordavin::instance();
    QString produit = Joindre_Lignes(k->txtName[0]->toPlainText().trimmed(), QLatin1Char(' ')).trimmed();
    // The fallback gives both the job and the PDF file a name when the label has none.
    if (produit.isEmpty()) produit = QStringLiteral("Etiquette");
    TravailImpression travail(imprimante, produit, titre);
    if (!travail.begin(r.portrait ? 1 : 2, Chemin_Stockage, Nom_Fichier_Sur(produit, QStringLiteral(".pdf")))) return false;

    const Decalages d = Lire_Decalages(imprimante.DeviceName(), r.portrait);
    Sablier sablier;
    QProgressBar* barre = k->pgbKordavin;
    barre->setMinimum(0);
    // The maximum is the labels of one page, so with several copies the bar fills once per copy.
    barre->setMaximum(Nbr_Etq_X * Nbr_Etq_Y);
    // Where the printer does not make copies itself (every job is drawn into a PDF file),
    // each copy is a page of its own.
    const bool ok = Dessiner_Planche_Etiquettes(*travail.printer(), r, d.horizontal, d.vertical, r.copies,
                                                [barre](int n) { barre->setValue(n); });
    // Cleared before the result is tested, so that a failed job does not leave the bar half full.
    barre->setValue(0);
    if (!ok) {
        travail.abandonner();
        return false;
    }
    if (!travail.terminer()) return false;
    // Ended by hand because the object would otherwise live on until the return, after the message
    // has been closed.
    sablier.terminer();
    MsgBox(QStringLiteral("L'impression des étiquettes va être lancée."), vbInformation,
           QStringLiteral("Kordavin - Impression en cours"));
    return true;
}

void Apercu_Etiquette() {
    frmPrint* f = frmPrint::instance();
    if (!f) return;
    const bool portrait = f->optOrientation[0]->isChecked();
    VignettePage* v = f->picApercu[1];
    // The page size is taken as zone_print left it, so that call must already have been made for
    // the orientation now ticked.
    v->setPage(Largeur_Page, Hauteur_Page, portrait ? 1500 : 2121);
    for (int i = 0; i < 6; ++i) Marges_Impression[size_t(i)] = float(nombre(f->txtMarge[size_t(i)]->text()));
    // Left, right, top, bottom, then horizontal spacing (txtMarge(5)) and vertical (txtMarge(4)).
    std::swap(Marges_Impression[4], Marges_Impression[5]);
    const double gauche = Marges_Impression[0], haut = Marges_Impression[2];
    const double sh = Marges_Impression[4], sv = Marges_Impression[5];
    const double l = Taux_Agrandissement * Largeur_Etiquette, h = Taux_Agrandissement * Hauteur_Etiquette;

    const QColor guide(200, 200, 200);
    double x = gauche;
    for (int j = 0; j < Nbr_Etq_X; ++j) {
        // Each column gets a guide at both edges over the full page height: a margin of 10, a
        // width of 50 and a spacing of 5 put them at 10, 60, 65 and 115.
        v->ajouterTrait(QLineF(x, 0, x, Hauteur_Page), guide, true);
        v->ajouterTrait(QLineF(x + l, 0, x + l, Hauteur_Page), guide, true);
        x += l + sh;
    }
    double y = haut;
    for (int i = 0; i < Nbr_Etq_Y; ++i) {
        v->ajouterTrait(QLineF(0, y, Largeur_Page, y), guide, true);
        v->ajouterTrait(QLineF(0, y + h, Largeur_Page, y + h), guide, true);
        y += h + sv;
    }
    const QColor remplissage = f->optColor[0]->isChecked() ? QColor(222, 140, 41) : QColor(230, 230, 230);

    // A spacing means something only between two labels: one column of three rows shows the frame
    // with the vertical controls alone.
    f->fraEspacement->setVisible(Nbr_Etq_X * Nbr_Etq_Y > 1);
    f->txtMarge[5]->setVisible(Nbr_Etq_X >= 2);
    f->vsbMarge[5]->setVisible(Nbr_Etq_X >= 2);
    f->txtMarge[4]->setVisible(Nbr_Etq_Y >= 2);
    f->vsbMarge[4]->setVisible(Nbr_Etq_Y >= 2);

    y = haut;
    for (int i = 0; i < Nbr_Etq_Y; ++i) {
        x = gauche;
        for (int j = 0; j < Nbr_Etq_X; ++j) {
            v->ajouterRectangle(QRectF(x, y, l, h), Qt::black, remplissage);
            x += l + sh;
        }
        y += h + sv;
    }
    // The middle thumbnail is the one drawn; the other two copy it once it is complete, then each
    // is centred in its own frame.
    for (int i : {0, 2}) f->picApercu[size_t(i)]->copierDe(*v);
    for (int i = 0; i < 3; ++i) f->picApercu[size_t(i)]->centrerDans(f->fraApercu[size_t(i)]->contentsRect());
}

// The result is ignored, so labels drawn before a failing one stay on the preview page.
void Apercu_Page_Etiquette(QPrinter& imprimante) {
    frmPrint* f = frmPrint::instance();
    if (!f) return;
    (void)Dessiner_Planche_Etiquettes(imprimante, Lire_Reglages(*f), 0, 0, 1);
}

void Placer_Dialogue_Impression(QWidget* dialogue) { Placer_Pres_Onglets(dialogue); }

void Aide_Dialogue_Impression(int topic) {
    Aide_Fenetre(topic);
}
