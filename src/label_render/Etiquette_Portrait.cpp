#include "label_render/Etiquette_Portrait.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Systeme_SGH.h"
#include "hazard_rules/Variantes_H350.h"
#include "label_render/Etiquettes_chimie.h"
#include "main_window/CodeBarre_Onglet.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/SurfaceMm.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"

#include <QAction>
#include <QHash>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// Text of a multi-line box with the label's CR LF line breaks.
QString texte(const QPlainTextEdit* t) {
    QString s = t->toPlainText();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

// The chosen option of a group of three, counted from `premier`.
int optionChoisie(const std::vector<QRadioButton*>& options, int premier) {
    for (int k = 0; k < 3; ++k)
        if (options[size_t(premier + k)]->isChecked()) return k;
    return 0;
}

// Size in millimetres of a picture shown at screen resolution (96 dpi).
QSizeF tailleMm(const QPixmap& p) {
    const double dpr = p.devicePixelRatio() > 0 ? p.devicePixelRatio() : 1;
    return QSizeF(TwipsEnMm(PixelsEnTwips(p.width() / dpr)), TwipsEnMm(PixelsEnTwips(p.height() / dpr)));
}

// The picture of a picture box as an image, converted once per picture: the same image at
// every redraw lets the drawing surface keep its scaled copy.
QImage imageDe(const QPixmap& p) {
    static QHash<qint64, QImage> cache;
    auto it = cache.constFind(p.cacheKey());
    if (it != cache.constEnd()) return *it;
    if (cache.size() > 8) cache.clear();
    return *cache.insert(p.cacheKey(), p.toImage());
}

QString formatMm(int mm) { return mm == 0 ? QString() : QString::number(mm); }  // VB Format(n, "###")

// The applied size written back into a size box, unless the user is typing in it: the box
// keeps what is typed until it is left.
void ecrireCote(QLineEdit* boite, int mm) {
    if (boite->hasFocus()) return;
    if (boite->text() != formatMm(mm)) boite->setText(formatMm(mm));
}

QSet<QString>& imagesSignalees() {
    static QSet<QString> s;
    return s;
}
QStringList& symbolesSignales() {
    static QStringList s;
    return s;
}
QString& formuleSignalee() {
    static QString s;
    return s;
}

}  // namespace

void Rapport_Erreur_Etiquette(int numero) {
    FermerSplash();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    frmKordavin* f = frmKordavin::instance();
    const bool etiquette = f->Mnu_Etiquette->isChecked() && frmEtiquette::estCharge();
    if (etiquette) frmEtiquette::instance()->hide();
    if (numero != 0 && numero != 32755)
        MsgBox(QStringLiteral("Erreur n°") + QString::number(numero) + QStringLiteral(" dans le module frmKordavin\r\n") +
                   QStringLiteral("au niveau de la procédure Remplissage_Etiquette_Portrait."),
               vbCritical, QStringLiteral("Kordavin - Erreur"));
    Montrer_Fenetres_Flottantes();
}

void Taille_Pictogramme() {
    const int taux = frmKordavin::estCharge() ? frmKordavin::instance()->sldTauxPicto->value() : 0;
    Cote_Pictogramme = Calculer_Cote_Pictogramme(Largeur_Etiquette, Hauteur_Etiquette, Systeme_SGH == QLatin1String("0"),
                                                 Index_Capacite, taux);
}

void Appliquer_Police(SurfaceMm& surface, int zone) {
    if (zone < 0 || zone > 11) throw ErreurVB(9, QStringLiteral("L'indice n'appartient pas à la sélection."));
    Appliquer_Style(surface, Styles_Etiquette()[size_t(zone)]);
}

bool Code_Barre_Present() {
    frmKordavin* f = frmKordavin::instance();
    if (f->optCodBar[0]->isChecked()) return !f->mebCodBar[0]->Text().isEmpty();
    if (f->optCodBar[1]->isChecked()) return !f->mebCodBar[1]->Text().isEmpty();
    if (f->optCodBar[2]->isChecked()) return !f->txtCodBar[0]->text().isEmpty();
    if (f->optCodBar[3]->isChecked()) return !f->txtCodBar[1]->text().isEmpty();
    if (f->optCodBar[4]->isChecked()) return !f->txtCodBar[2]->text().isEmpty();
    f->optCodBar[5]->setChecked(true);
    return !f->txtCodBarPDF->text().isEmpty();
}

DonneesEtiquette Lire_Donnees_Etiquette() {
    frmKordavin* f = frmKordavin::instance();
    DonneesEtiquette d;
    const int s = Systeme_SGH == QLatin1String("0") ? 0 : 1;
    d.largeur = Largeur_Etiquette;
    d.hauteur = Hauteur_Etiquette;
    d.indexCapacite = Index_Capacite;
    d.sgh = s == 1;
    d.redimensionnement = f->chkRedim->isChecked();
    d.tauxPicto = f->sldTauxPicto->value();
    for (size_t i = 0; i < 6; ++i) {
        const size_t place = size_t(s * 6) + i;
        d.pictoCode[i] = Pictogrammes[place];
        d.pictoFichier[i] = d.pictoCode[i].isEmpty() ? QString() : Fichier_Pictogramme(d.pictoCode[i]);
        d.legendeVisible[i] = f->chkLabelPicto[place]->isChecked();
        d.legende[i] = texte(f->txtLabelPicto[place]);
    }
    d.styles = Styles_Etiquette();

    if (f->picLogoHidden->HasPicture()) {
        const QPixmap logo = f->picLogoHidden->Picture();
        d.logo = imageDe(logo);
        const QSizeF mm = tailleMm(logo);
        d.logoLargeur = mm.width();
        d.logoHauteur = mm.height();
        d.tauxLogo = f->sldLogo->value();
    }
    d.fabricant = texte(f->txtFabricant);
    d.adresse = texte(f->txtAdresse);
    for (size_t k = 0; k < 4; ++k) {
        d.noms[k] = texte(f->txtName[k]);
        d.voirComposants[k] = f->chkViewComposants[k]->isChecked();
    }
    for (int r = 0; r < f->fgdComposants->Rows(); ++r) {
        const Grille* g = f->fgdComposants;
        d.composants.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4), g->TextMatrix(r, 5)});
    }
    for (int k = 0; k < f->lstNotesComposants->ListCount(); ++k) d.notesComposants << f->lstNotesComposants->List(k);

    d.indexMention = f->cboWarning->currentIndex();
    d.mention = f->cboWarning->currentText();
    d.mentionSousNom = f->optPosWarning[0]->isChecked();
    d.mentionRouge = f->optColorWarng[1]->isChecked();
    d.mentionCadre = f->chkFrameWarng[0]->isChecked();
    d.mentionCadreRempli = f->chkFrameWarng[1]->isChecked();
    d.langue2 = f->cboLangue[0]->currentText().left(2);
    if (d.langue2.isEmpty()) d.langue2 = QStringLiteral("FR");

    for (size_t k = 0; k < 5; ++k) {
        d.numeros[k] = f->mebCAS_EINECS[k]->TexteImprimable();
        d.legendesNumeros[k] = k == 2 ? f->cboNumCE->currentText() + QStringLiteral(" :") : f->lblNumero[k]->text();
    }
    for (size_t k = 0; k < 12; ++k) d.donnees[k] = f->txtData[k]->text();
    for (size_t k = 0; k < 7; ++k) d.voirDonnees[k] = f->chkViewSubs[k]->isChecked();
    for (size_t k = 0; k < 5; ++k) d.decalages[k] = f->vsbYHP[k]->value();

    // Statement blocks of the system in force.
    auto bloc = [&](BlocPhrases& b, bool danger) {
        const std::vector<int> listes = danger ? (s ? std::vector<int>{7, 8, 9, 10} : std::vector<int>{11, 12})
                                               : (s ? std::vector<int>{2, 3, 4, 5, 6} : std::vector<int>{0, 1});
        for (int l : listes)
            for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i)
                if (f->lstS[size_t(l)]->Selected(i)) b.coches.emplace_back(l, i);
        b.modeCode = optionChoisie(f->optCode, 6 * s + (danger ? 0 : 3));
        b.parLigne = f->optDispoHP[size_t(4 * s + (danger ? 0 : 2))]->isChecked();
        b.groupes = !(danger ? f->chkMentions_Groupees[size_t(s)] : f->chkConseils_Groupes[size_t(s)])->isChecked();
        b.afficher = f->chkViewHP[size_t((danger ? 6 : 7) - 4 * s)]->isChecked();
        b.nonConcernee = f->chkViewHP[size_t((danger ? 4 : 5) - 4 * s)]->isChecked();
        b.titre = f->chkTitreHP[size_t(2 * s + (danger ? 0 : 1))]->isChecked();
    };
    bloc(d.danger, true);
    bloc(d.prudence, false);
    d.suffixes = Suffixes_H350_H360_H361;

    for (size_t k = 0; k < 10; ++k) d.protections[k] = f->chkProtec[k]->isChecked();
    for (size_t k = 0; k < 4; ++k) d.references[k] = f->txtRef[k]->text();
    d.positionQuantite = f->cboPosQuantite->currentIndex();

    d.voirCodeBarre = f->chkViewCodBar->isChecked();
    d.centrerCodeBarre = f->chkCentrerCodeBar->isChecked();
    if (d.voirCodeBarre) {
        d.codeBarrePresent = Code_Barre_Present();
        const QPixmap barres = f->picCodeBarre_Rot->Picture();
        if (d.codeBarrePresent && !barres.isNull()) {
            d.codeBarre = imageDe(barres);
            const QSizeF mm = tailleMm(barres);
            d.codeBarreLargeur = mm.width();
            d.codeBarreHauteur = mm.height();
        }
        d.codeBarreReconstructible = true;
        d.codeBarreDonnees = Donnees_Code_Barre(*f);
        d.codeBarreAngle = Angle_CodeBarre;
    }

    d.fichierPhrases = Fichier_Phrases();
    d.documentEtiquette = Chemin_Document_Etiquette();
    d.dossierPictogrammes = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    return d;
}

namespace {
// Pictures given to the label window, counted: a drawing learns from it whether another
// drawing, started while it was adjusting the window, already showed a newer picture.
quint64 g_imagesMontrees = 0;

// One drawing of the label window, laid out and waiting to be painted.
struct DessinEnAttente {
    std::unique_ptr<QImage> image;        // the surface paints on it: it stays in place
    std::unique_ptr<SurfaceMm> surface;
    QColor fond;                          // the window's background, laid under the drawing
    void montrer(ImageVB* pic) {
        // The picture's memory is first written here: a drawing superseded before it is
        // shown costs no filling either.
        image->fill(fond);
        surface->PeindreDiffere();
        surface.reset();
        pic->setPicture(QPixmap::fromImage(std::move(*image)));
        ++g_imagesMontrees;
    }
};
}  // namespace

namespace {
// The standard height of the capacity class, in the label's orientation: the lowest height
// automatic resizing gives a label.
int Hauteur_Standard() {
    const size_t classe = size_t(std::clamp(Index_Capacite, 0, 4));
    return frmKordavin::instance()->optFormat[0]->isChecked() ? Hauteurs_Capacite[classe] : Largeurs_Capacite[classe];
}

// With automatic resizing, the label height that content of `hauteur` mm asks for: one
// millimetre more than it, never below the standard height of the capacity class unless the
// label is already taller than the content.
int Hauteur_Visee(double hauteur) {
    if (hauteur > Hauteur_Etiquette) return int(std::nearbyint(hauteur + 1));
    return hauteur <= Hauteur_Standard() ? Hauteur_Standard() : int(std::nearbyint(hauteur + 1));
}

// The label takes `hauteurMm` (with automatic resizing), the size boxes and the window follow:
// once per redraw, when the height has settled.
void Appliquer_Hauteur_Etiquette(int hauteurMm) {
    frmKordavin* f = frmKordavin::instance();
    const size_t classe = size_t(std::clamp(Index_Capacite, 0, 4));
    if (f->chkRedim->isChecked()) {
        Hauteur_Etiquette = hauteurMm;
        Taille_Pictogramme();
    }
    ecrireCote(f->txtLargeur[classe], Largeur_Etiquette);
    ecrireCote(f->txtHauteur[classe], Hauteur_Etiquette);
    if (frmEtiquette::estCharge()) frmEtiquette::instance()->Suivre_Taille_Etiquette();
}

// Two heights a label was found to swing between, the taller first: its content, laid out
// at the taller, asks for the shorter, and laid out at the shorter asks for the taller again
// (the pictograms follow the height, and the text beside them wraps otherwise). The label
// keeps the taller, which holds the content; remembered so that a redraw that changes
// nothing keeps it at once, instead of climbing again from the standard height. It belongs
// to that content only: a redraw whose content reaches another height at the taller does
// not use it, and a new label, an opened one or a change of size or capacity forgets it
// (Oublier_Hauteurs_Balancees), so that what one label found never keeps another, or the
// same label after other edits, taller than its content needs.
struct Balancement {
    int haute = 0;
    int basse = 0;
    double atteinteHaute = -1;  // the height the content reached laid out at the taller
};
Balancement g_balancement;

// Layouts of the label window's drawings since the start.
quint64 g_misesEnPage = 0;
}  // namespace

void Oublier_Hauteurs_Balancees() { g_balancement = {}; }

quint64 Mises_En_Page_Fenetre() { return g_misesEnPage; }

void Remplissage_Etiquette_Portrait() {
    if (!Etiquette_Prete || !frmKordavin::estCharge()) return;
    frmKordavin* f = frmKordavin::instance();
    if (!f->Mnu_Etiquette->isChecked() || !frmEtiquette::estCharge()) return;
    ImageVB* pic = frmEtiquette::instance()->picEtiq;

    ResultatDessin r;
    DonneesEtiquette d;
    // Each drawing is laid out first and painted only once it is known to be the one shown:
    // a drawing superseded by the next pass costs no painting. The picture shown is the same,
    // pixel for pixel.
    DessinEnAttente dessin;
    const quint64 montrees = g_imagesMontrees;
    // The drawing at the present size of the label, the width widened when the content asks
    // for it: drawn a second time only when that changed the label width, so that the picture
    // has the new width.
    auto dessinerALaTaille = [&] {
        for (int passe = 0; passe < 2; ++passe) {
            const int largeurAvant = Largeur_Etiquette;
            const double dpi = pic->logicalDpiX() > 0 ? pic->logicalDpiX() : 96;
            // The size the picture takes for this label size: the window follows the label
            // only once the size has settled, after the last layout.
            const QSize taille = frmEtiquette::Taille_Image(Largeur_Etiquette, Hauteur_Etiquette);
            DessinEnAttente suivant;
            suivant.image = std::make_unique<QImage>(taille, QImage::Format_ARGB32_Premultiplied);
            QImage& image = *suivant.image;
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
            suivant.fond = pic->palette().color(QPalette::Window);
            suivant.surface = std::make_unique<SurfaceMm>(&image);
            SurfaceMm& s = *suivant.surface;
            s.setPeintureDifferee(true);
            s.ScaleWidth = Largeur_Etiquette;
            s.ScaleHeight = Hauteur_Etiquette;
            s.Cls();
            DonneesEtiquette e = d;
            try {
                ++g_misesEnPage;
                Dessiner_Etiquette(s, e, r, [](int largeur) {
                    Largeur_Etiquette = largeur;
                    Taille_Pictogramme();
                });
            } catch (...) {
                // The pass before, complete, stays shown.
                if (dessin.surface && g_imagesMontrees == montrees) dessin.montrer(pic);
                throw;
            }
            dessin.surface.reset();
            dessin = std::move(suivant);
            Largeur_Etiquette = r.largeur;
            Cote_Pictogramme = r.cote;
            if (Largeur_Etiquette == largeurAvant) break;
            d.largeur = Largeur_Etiquette;
        }
    };
    try {
        d = Lire_Donnees_Etiquette();
        Taille_Pictogramme();
        dessinerALaTaille();
        // With automatic resizing the height follows the content. The pictograms follow the
        // height, so a taller label may need a little more room again, a shorter one a little
        // less: the label is laid out again at each new height until the content asks for
        // the height it has (a few rounds at most), and only that drawing is painted.
        // One content may hold at two heights (laid out at the taller, with its larger
        // pictograms, it asks for that taller height again). Climbing from below stops at the
        // lower, coming down from above at the upper; a label built up from its standard
        // height climbs, so a label whose content asks for less than it has climbs again from
        // the standard height: its height is the content's, whatever the edits before it.
        if (f->chkRedim->isChecked()) {
            std::vector<int> essayees{Hauteur_Etiquette};
            bool reprise = false;  // climbing again from the standard height, once
            int tours = 4;
            constexpr int kToursMontee = 40;  // rounds at most while the content asks for more
            for (int essai = 0; essai < tours; ++essai) {
                int visee = Hauteur_Visee(r.hauteurAtteinte);
                if (visee == Hauteur_Etiquette) break;
                if (g_balancement.haute == Hauteur_Etiquette && g_balancement.basse == visee &&
                    g_balancement.atteinteHaute == r.hauteurAtteinte)
                    break;
                // Back to a height already tried: the label swings between the two, and keeps
                // the taller.
                const bool retour = std::find(essayees.begin(), essayees.end(), visee) != essayees.end();
                if (visee < Hauteur_Etiquette && !retour && !reprise && visee > Hauteur_Standard()) {
                    // Down to a height not tried: climb from the standard height instead,
                    // which takes a few more rounds.
                    reprise = true;
                    tours = essai + 8;
                    visee = Hauteur_Standard();
                    essayees.clear();
                }
                if (retour) {
                    g_balancement = {std::max(visee, Hauteur_Etiquette), std::min(visee, Hauteur_Etiquette), r.hauteurAtteinte};
                    if (visee < Hauteur_Etiquette) break;
                }
                // Still climbing at the last round: the pictograms, which grow with the label
                // (each at least a fifteenth of its surface), keep a tall column below the
                // label's bottom on a wide label; the climb goes on until the column fits.
                if (visee > Hauteur_Etiquette && essai + 1 >= tours && tours < kToursMontee) ++tours;
                essayees.push_back(visee);
                Hauteur_Etiquette = visee;
                Taille_Pictogramme();
                d.largeur = Largeur_Etiquette;
                d.hauteur = Hauteur_Etiquette;
                dessinerALaTaille();
                if (retour) {
                    g_balancement.atteinteHaute = r.hauteurAtteinte;
                    break;
                }
            }
        }
    } catch (const ErreurVB& e) {
        Rapport_Erreur_Etiquette(e.Number());
        return;
    } catch (const std::exception&) {
        Rapport_Erreur_Etiquette(5);
        return;
    }
    // The size boxes and the window take the settled size, once.
    Appliquer_Hauteur_Etiquette(Hauteur_Etiquette);
    if (g_imagesMontrees == montrees) dessin.montrer(pic);
    // After the automatic resizing: what still does not fit is cut, or a line shrunk below a
    // legible height, and the window says so.
    if (frmEtiquette::estCharge()) {
        QString resume;
        const QString message = Message_Depassement(r, Depasse_Hauteur(r.hauteurAtteinte, Hauteur_Etiquette), &resume);
        frmEtiquette::instance()->Signaler_Depassement(message, resume);
    }
    Signaler_Diagnostics(r, d.donnees[0].trimmed());
}

const QString kMessageDepassement = QStringLiteral("Le texte dépasse l'étiquette : agrandissez-la ou réduisez les polices.");

QString Message_Depassement(const ResultatDessin& r, bool coupe, QString* resume) {
    if (coupe || r.horsLargeur) {
        if (resume) *resume = QStringLiteral("texte coupé");
        return kMessageDepassement;
    }
    if (!r.illisible) {
        if (resume) resume->clear();
        return QString();
    }
    // Every text shrunk is named (the product name as well as a caption drawn before it),
    // each by its first words, on one line.
    QStringList noms;
    for (const QString& texte : r.textesIllisibles) {
        QString nom = texte.simplified();
        nom.replace(QChar(0x00A0), u' ');
        if (nom.size() > 40) nom = nom.left(nom.lastIndexOf(u' ', 40) > 20 ? nom.lastIndexOf(u' ', 40) : 40) + QStringLiteral("…");
        nom = QStringLiteral("« ") + nom + QStringLiteral(" »");
        if (nom.size() > 4 && !noms.contains(nom)) noms << nom;
    }
    const bool plusieurs = noms.size() > 1;
    if (resume) *resume = plusieurs ? QStringLiteral("textes trop petits") : QStringLiteral("texte trop petit");
    return (plusieurs ? QStringLiteral("Des textes ont été réduits sous une taille lisible pour tenir sur l'étiquette")
                      : QStringLiteral("Un texte a été réduit sous une taille lisible pour tenir sur l'étiquette")) +
           (noms.isEmpty() ? QString() : QStringLiteral(" (") + noms.join(QStringLiteral(", ")) + u')') +
           (plusieurs ? QStringLiteral(" : agrandissez l'étiquette ou raccourcissez ces textes.")
                      : QStringLiteral(" : agrandissez l'étiquette ou raccourcissez ce texte."));
}

bool Etiquette_Depasse() { return !Depassement_Etiquette().isEmpty(); }

QString Depassement_Etiquette() {
    if (!frmKordavin::estCharge()) return QString();
    DonneesEtiquette d = Lire_Donnees_Etiquette();
    // At the resolution of the label window, so that both measure the text alike.
    const double dpi = frmEtiquette::estCharge() && frmEtiquette::instance()->picEtiq->logicalDpiX() > 0
                           ? frmEtiquette::instance()->picEtiq->logicalDpiX()
                           : 96;
    QImage image(int(d.largeur * dpi / 25.4) + 1, int(d.hauteur * dpi / 25.4) + 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    ResultatDessin r;
    try {
        SurfaceMm s(&image);
        s.ScaleWidth = d.largeur;
        s.ScaleHeight = d.hauteur;
        Dessiner_Etiquette(s, d, r);
    } catch (const std::exception&) {
        // A label that cannot be drawn is reported when it is drawn for real.
        return QString();
    }
    // Overflowing and no line illegible: the content is cut.
    return r.depasse ? Message_Depassement(r, !r.illisible || Depasse_Hauteur(r.hauteurAtteinte, d.hauteur)) : QString();
}

QString Refus_Code_Barre_Etiquette() {
    if (!frmKordavin::estCharge()) return QString();
    const frmKordavin* f = frmKordavin::instance();
    if (!f->chkViewCodBar->isChecked()) return QString();
    return Refus_Code_Barre(Donnees_Code_Barre(*f));
}

bool Confirmer_Etiquette_Depasse(const QString& action) {
    // A barcode the label should carry and whose text its kind refuses is missing from the
    // label, the print and the picture alike.
    if (const QString refus = Refus_Code_Barre_Etiquette(); !refus.isEmpty()) {
        Masquer_Fenetres_Flottantes();
        const int r = MsgBox(QStringLiteral("Le code-barres n'est pas sur l'étiquette : son type refuse le texte saisi.") +
                                 QStringLiteral("\r\n") + refus + QStringLiteral("\r\n") + action + QStringLiteral(" sans le code-barres ?"),
                             vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Etiquette"));
        Montrer_Fenetres_Flottantes();
        if (r != vbYes) return false;
    }
    const QString message = Depassement_Etiquette();
    if (message.isEmpty()) return true;
    Masquer_Fenetres_Flottantes();
    const int r = MsgBox(message + QStringLiteral("\r\n") + action + QStringLiteral(" quand même ?"),
                         vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Etiquette"));
    Montrer_Fenetres_Flottantes();
    return r == vbYes;
}

QImage Image_Etiquette(double dpi) {
    if (!frmKordavin::estCharge() || !(dpi > 0)) return QImage();
    try {
        DonneesEtiquette d = Lire_Donnees_Etiquette();
        int largeur = std::max(1, Largeur_Etiquette);
        // Drawn again, wider, when the automatic widening needs more room than the label has.
        for (int passe = 0; passe < 2; ++passe) {
            const double pixelsParMm = dpi / 25.4;
            QImage image(std::max(1, int(std::lround(largeur * pixelsParMm))), std::max(1, int(std::lround(Hauteur_Etiquette * pixelsParMm))),
                         QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
            image.fill(Qt::white);
            ResultatDessin r;
            {
                SurfaceMm s(&image);
                s.ScaleWidth = largeur;
                s.ScaleHeight = Hauteur_Etiquette;
                s.Cls();
                DonneesEtiquette e = d;
                e.largeur = largeur;
                Dessiner_Etiquette(s, e, r, {}, ReglesLegende(), true);
            }
            if (r.largeur <= largeur) return image;
            largeur = r.largeur;
        }
    } catch (const std::exception&) {
    }
    return QImage();
}

void Ajuster_Fenetre_Etiquette() {
    Taille_Pictogramme();
    if (!frmKordavin::estCharge()) return;
    frmKordavin* f = frmKordavin::instance();
    if (!f->chkRedim->isChecked()) return;
    ecrireCote(f->txtLargeur[size_t(std::clamp(Index_Capacite, 0, 4))], Largeur_Etiquette);
    if (!f->Mnu_Etiquette->isChecked() || !frmEtiquette::estCharge()) return;
    frmEtiquette::instance()->Suivre_Taille_Etiquette();
}

void Ajuster_Hauteur_Etiquette(double hauteur) {
    if (!frmKordavin::estCharge()) return;
    Appliquer_Hauteur_Etiquette(frmKordavin::instance()->chkRedim->isChecked() ? Hauteur_Visee(hauteur) : Hauteur_Etiquette);
}

void Signaler_Diagnostics(const ResultatDessin& r, const QString& formule) {
    for (const QString& image : r.imagesManquantes) {
        if (imagesSignalees().contains(image)) continue;
        imagesSignalees().insert(image);
        MsgBox(QStringLiteral("L'image ") + image + QStringLiteral(" est introuvable ou illisible : sa place reste vide sur l'étiquette."),
               vbExclamation, QStringLiteral("Kordavin - Etiquette"));
    }
    if (formule != formuleSignalee()) {
        QStringList nouveaux;
        for (const QString& s : r.symbolesInconnus)
            if (!symbolesSignales().contains(s) && !nouveaux.contains(s)) nouveaux << s;
        for (const QString& s : nouveaux)
            MsgBox(QStringLiteral("Le symbole ") + s + QStringLiteral(" n'est pas le symbole d'un élément."), vbInformation);
        formuleSignalee() = formule;
        symbolesSignales() = r.symbolesInconnus;
    }
}

void Oublier_Diagnostics() {
    imagesSignalees().clear();
    symbolesSignales().clear();
    formuleSignalee().clear();
}
