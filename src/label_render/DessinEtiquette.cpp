#include "label_render/DessinEtiquette.h"
#include "platform/RuntimeVB.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "label_render/Etiquettes_chimie.h"
#include "label_render/Formules.h"
#include "platform/SurfaceMm.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>

#include <sys/stat.h>

const std::array<const char*, 10> kNomsProtections = {"Corps", "VoiesResp", "Mains", "Figure", "Vue",
                                                      "Pieds", "Ouie",      "Pieton", "Tete", "Contrechutes"};

namespace {


// The languages a label may carry, in the order the statement blocks walk them.
const std::array<const char*, 23> kLangues = {"FR", "BG", "ES", "CS", "DA", "DE", "ET", "EL", "EN", "GA", "IT", "LV",
                                              "LT", "HU", "MT", "NL", "PL", "PT", "RO", "SK", "SL", "FI", "SV"};

// Half to even, as VB rounds.
int arrondiPair(double v) { return int(std::nearbyint(v)); }

// The running layout shared by the sections.
class Mise_En_Page {
public:
    Mise_En_Page(SurfaceMm& s, DonneesEtiquette& d, ResultatDessin& r, const ReglesLegende& l, bool barresAuPixel)
        : s(s), d(d), res(r), reglesLegendes(l), barresAuPixel(barresAuPixel) {}

    void dessiner(const std::function<void(int)>& elargissement);
    // One statement block from the running position (x, y) with the pictogram column ending
    // at b; y is left below its last line.
    void Dessiner_Bloc_Phrases(GenreBloc genre, double& px, double& py, double pb) {
        x = px, y = py, b = pb;
        w = L() - x - 1;
        Dessiner_Bloc_Phrases(genre);
        px = x, py = y;
    }

private:
    void style(int zone) { Appliquer_Style(s, d.styles[size_t(zone)]); }
    double L() const { return d.largeur; }
    double calculerCote() const {
        return Calculer_Cote_Pictogramme(d.largeur, d.hauteur, !d.sgh, d.indexCapacite, d.tauxPicto);
    }
    // Below the pictogram column (whole millimetres) the text takes the whole label width.
    void bordGauche() {
        if (Arrondi(b, 0) <= Arrondi(y, 0)) {
            x = 1;
            w = L() - 2;
        }
    }
    void decalage(int k) {
        y += d.decalages[size_t(k)];
        if (y > b) x = 1;
    }
    void imprimer(double px, double py, const QString& t) {
        s.CurrentX = px;
        s.CurrentY = py;
        s.Print(t);
    }
    // A line is fitted by steps of one point (of the scale, on a printer) down to 1 point.
    void reduire(const QString& t, double largeur) {
        const double avant = s.FontSize();
        Reduire_Police(s, t, largeur, 1, 1);
        verifierLisible(avant, t);
    }
    // A fitting that took the font from `avant` to a size below the legible x-height marks the
    // label; a size the user chose is left alone.
    void verifierLisible(double avant, const QString& texte) {
        if (!(s.FontSize() < avant && s.HauteurX() < kHauteurXLisible)) return;
        if (!res.textesIllisibles.contains(texte)) res.textesIllisibles << texte;
        res.illisible = true;
    }
    // A value wrapped after its caption: its widest word must fit the room the wrapping
    // gives its lines (from x, where its continuation lines start too); else the font is
    // reduced. A word measured against a wider room would be broken by the wrapping.
    void reduireMots(const QString& t, double gauche) {
        QString plusLarge;
        double l = -1;
        for (const QString& mot : t.split(u' ', Qt::SkipEmptyParts)) {
            const double m = s.TextWidth(mot);
            if (m > l) l = m, plusLarge = mot;
        }
        if (l >= 0) reduire(plusLarge, Place_Wrap_Indent(gauche, 0, d.largeur));
    }
    void image(const QString& fichier, double px, double py, double cote);

    void pictogrammes(const std::function<void(int)>& elargissement);
    void entete();
    void noms();
    void composition();
    QString texteMention() const;
    void mentionSousNom();
    void numeros();
    void donneesPhysiques();
    void mentionEnTete();
    void Dessiner_Bloc_Phrases(GenreBloc genre);
    void protections();
    void references();
    void codeBarre();

    SurfaceMm& s;
    DonneesEtiquette& d;
    ResultatDessin& res;
    const ReglesLegende reglesLegendes;
    const bool barresAuPixel;
    double C = 0;
    std::array<bool, 6> occ{};
    std::array<double, 6> X{};
    int m = 0;
    bool c = false;
    double x = 1, y = 1, w = 0, r = 1, b = 1;
};

void Mise_En_Page::image(const QString& fichier, double px, double py, double cote) {
    const QImage img = Charger_Image(fichier);
    if (img.isNull()) {
        if (!res.imagesManquantes.contains(fichier)) res.imagesManquantes << fichier;
        return;
    }
    s.PaintPicture(img, px, py, cote, cote, QFileInfo(fichier).fileName());
}

void Mise_En_Page::pictogrammes(const std::function<void(int)>& elargissement) {
    C = calculerCote();
    for (size_t i = 0; i < 6; ++i) occ[i] = !d.pictoCode[i].isEmpty();
    m = int(occ[0]) + int(occ[1]) + int(occ[2]);
    c = occ[3] || occ[4] || occ[5];

    double dernier = 0, droite = 0;
    // A row placed against the right edge (the first place empty, or the third placed there
    // beside the first) must keep its left end on the label, clear of the first place: it
    // needs its pictograms' width and the margins.
    const bool depuisDroite = !occ[0] || (!occ[1] && occ[2]);
    auto besoin = [&] { return depuisDroite ? m * C + 2 : C + dernier; };
    auto rangeeTient = [&](double jeu) { return droite <= L() + jeu && (!depuisDroite || besoin() <= L() + 1); };
    for (int k = 1; k <= 200; ++k) {
        X[0] = 1;
        if (occ[0]) {
            X[1] = C + 1;
            X[2] = occ[1] ? 2 * C + 1 : L() - C - 1;
        } else {
            X[2] = L() - C - 1;
            X[1] = occ[2] ? X[2] - C : X[2];
        }
        X[3] = X[4] = X[5] = 1;
        if (occ[2]) {
            dernier = X[2];
            droite = X[2] + C;
        } else if (occ[1]) {
            dernier = X[1];
            droite = X[2];
        } else if (occ[0]) {
            dernier = X[0];
            droite = X[1];
        }
        if (!d.redimensionnement || rangeeTient(0)) break;
        for (int t = 0; std::abs(L() - besoin()) > 1 && t < 1000; ++t) {
            d.largeur = std::max(1, arrondiPair(besoin()));
            C = calculerCote();
        }
        s.ScaleWidth = d.largeur;
        if (elargissement) elargissement(d.largeur);
        if (!(std::abs(droite - L()) > 1 && k < 200)) break;
    }

    // A row wider than the label (its width fixed by the user) would put pictograms off the
    // label or over one another: the label is marked as overflowing (the millimetre the
    // widening lets pass is let pass).
    if (!rangeeTient(1)) res.horsLargeur = true;
    style(ZoneLegendePicto);
    r = 1;
    b = 1;
    for (size_t i = 0; i < 6; ++i) {
        const double haut = i < 3 ? 1 : b;
        if (!occ[i]) continue;
        if (!d.pictoFichier[i].isEmpty()) image(d.pictoFichier[i], X[i], haut, C);
        if (i < 3) {
            if (C + 1 >= r) {
                r = C + 1;
                b = r;
            }
        } else {
            b = haut + C;
        }
        if (d.legendeVisible[i]) {
            double yy = haut + C;
            const double avant = s.FontSize();
            if (!Fit_Texte_Largeur(s, d.legende[i], X[i], yy, C, L(), reglesLegendes)) res.horsLargeur = true;
            verifierLisible(avant, d.legende[i]);
            if (i < 3) {
                if (yy > r) r = b = yy;
            } else {
                b = yy;
            }
        }
    }
    if (r == 1) r = b;

    // First text column: logo, supplier name and address beside the pictograms.
    if (m == 1 || m == 2) {
        x = !occ[0] ? X[0] : !occ[1] ? X[1] : X[2];
        y = 1;
        w = L() - m * C - 2;
    } else {
        const int n = (m == 0 && c) ? 1 : m;
        w = L() - n * C - 2;
        if (w > C) {
            x = n * C + X[0];
            y = 1;
        } else {
            x = (c ? C : 0) + X[3];
            y = n == 0 ? 1 : r;
            w = L() - (c ? C : 0) - 2;
        }
    }
}

void Mise_En_Page::entete() {
    if (!d.logo.isNull()) {
        const double f = 1 + d.tauxLogo / 100.0;
        const double lw = f * d.logoLargeur, lh = f * d.logoHauteur;
        s.PaintPicture(d.logo, x + (w - lw) / 2, y, lw, lh, QStringLiteral("logo"));
        y += lh;
    }
    // Supplier name (upper case) and address: centred lines, each from the style's size.
    auto lignesCentrees = [&](const QString& texte, int zone, bool remonter) {
        const QStringList morceaux = texte.contains(kCRLF) ? texte.split(kCRLF) : QStringList{texte};
        double hPrecedente = 0;
        for (qsizetype k = 0; k < morceaux.size(); ++k) {
            const QString morceau = morceaux.size() > 1 ? Trim(morceaux.at(k)) : morceaux.at(k);
            style(zone);
            if (k == morceaux.size() - 1 && morceaux.size() > 1 && morceau.isEmpty()) {
                if (remonter) y -= hPrecedente;
                y += s.TextHeight(QString());
                break;
            }
            reduire(morceau, w);
            imprimer(x + (w - s.TextWidth(morceau)) / 2, y, morceau);
            hPrecedente = s.TextHeight(morceau);
            y += hPrecedente;
        }
    };
    if (!d.fabricant.isEmpty()) lignesCentrees(d.fabricant.toUpper(), ZoneFournisseur, true);
    if (!d.adresse.isEmpty()) lignesCentrees(Trim(d.adresse), ZoneAdresse, false);

    // Second text column, for the names and everything below.
    x = 1;
    if (occ[0] || occ[3] || occ[4] || occ[5]) x = C + 2;
    if ((occ[1] || occ[2]) && y < r) y = r;
    if (y >= b) x = 1;
    w = (L() - 1) - x;
}

void Mise_En_Page::noms() {
    if (!Trim(d.noms[0]).isEmpty()) {
        const QStringList morceaux = Trim(d.noms[0]).split(kCRLF);
        style(ZoneNomProduit);
        for (qsizetype k = 0; k < morceaux.size(); ++k) {
            const QString morceau = Trim(morceaux.at(k));
            const bool dernier = k == morceaux.size() - 1;
            if (dernier && morceaux.size() > 1 && morceau.isEmpty()) break;
            if (!(dernier && morceaux.size() > 1)) bordGauche();
            reduire(morceau, w);
            const double largeur = s.TextWidth(morceau);
            // A line too long even at the smallest size starts at the column's left edge and
            // is cut at its right edge: nothing is drawn over the pictograms. The cut is at the
            // sides only: the accents above capitals ("É") stand higher than the line's height.
            const double h = s.TextHeight(morceau);
            s.DebutZone(x, y - 0.5 * h, x + w, y + 1.5 * h);
            imprimer(largeur > w ? x : x + (w - largeur) / 2, y, morceau);
            s.FinZone();
            y += s.TextHeight(morceau);
        }
        bordGauche();
    }
    for (size_t k = 1; k <= 3; ++k) {
        if (d.noms[k].isEmpty()) continue;
        const QStringList morceaux = Trim(d.noms[k]).split(kCRLF);
        style(ZoneAutresNoms);
        for (qsizetype j = 0; j < morceaux.size(); ++j) {
            const QString morceau = Trim(morceaux.at(j));
            if (j == morceaux.size() - 1 && morceaux.size() > 1 && morceau.isEmpty()) break;
            bordGauche();
            reduire(morceau, w);
            const double largeur = s.TextWidth(SupprimerAccolades(morceau));
            double gauche = largeur > w ? x : x + w / 2 - largeur / 2;
            s.DebutZone(x, y - 0.5 * s.TextHeight(morceau), x + w, y + 1.5 * s.TextHeight(morceau));
            Imprimer_Formule_Indices(s, morceau, y, gauche);
            s.FinZone();
            y += s.TextHeight(morceau);
            style(ZoneAutresNoms);
        }
        bordGauche();
    }
}

void Mise_En_Page::composition() {
    if (!d.voirComposants[0]) return;
    QString texte;
    for (const ComposantEtiquette& comp : d.composants) {
        if (Trim(comp.nom).isEmpty()) continue;
        texte += texte.isEmpty() ? QStringLiteral("Composants : ") : QStringLiteral(", ");
        texte += comp.nom;
        if (!comp.note.isEmpty()) texte += QStringLiteral(" (") + comp.note + u')';
    }
    QString resultat;
    double h = 0;
    if (!texte.isEmpty()) {
        style(ZoneComposition);
        texte += u'.';
        // A name is never broken before one of its hyphens ("n" / "-butanol"); after one it
        // may be, as a long name must somewhere.
        Wrap_Indent(s, x, 0, texte, d.largeur, resultat, h, Coupures::ApresTraitUnion);
        imprimer(x, y, resultat);
        y += h;
        bordGauche();
    }

    // Component notes: a note is drawn once, when a component's note cell holds its number
    // as a whole number (the cell may list several, separated by blanks or commas).
    style(ZoneNotes);
    for (const QString& note : d.notesComposants) {
        const qsizetype deuxPoints = note.indexOf(u':');
        const QString cle = (deuxPoints >= 0 ? note.left(deuxPoints) : note).trimmed();
        if (cle.isEmpty()) continue;
        for (const ComposantEtiquette& comp : d.composants) {
            QString cellule = comp.note;
            cellule.replace(u',', u' ').replace(u';', u' ');
            if (!cellule.split(u' ', Qt::SkipEmptyParts).contains(cle)) continue;
            Wrap_Indent(s, x, 0, note, d.largeur, resultat, h);
            imprimer(x, y, resultat);
            y += h;
            bordGauche();
            break;
        }
    }
}

QString Mise_En_Page::texteMention() const {
    QString t = d.mention;
    if (d.langue2 != QLatin1String("FR"))
        t += QStringLiteral(" - ") +
             LireINI(d.fichierPhrases, QStringLiteral("Specifique20-") + QString::number(d.indexMention + 5), d.langue2);
    return t;
}

void Mise_En_Page::mentionSousNom() {
    if (!d.sgh || !d.mentionSousNom || d.indexMention < 1 || d.indexMention > 3) return;
    const QString t = texteMention();
    style(ZoneMentionAvertissement);
    constexpr int kRouge = 255, kNoir = 0;
    s.setForeColor(d.mentionRouge ? kRouge : kNoir);
    const int couleurCadre = d.mentionRouge ? kNoir : kRouge;
    s.DrawWidth = 3;
    // A signal word wider than its column (or its frame) is shrunk rather than cut off.
    reduire(t, d.mentionCadre ? std::min(w, L() - x - 4) : w);
    // The frame stands half a millimetre below the running line, so that its top edge keeps
    // clear of the line above; the word is drawn from the running line.
    if (d.mentionCadre) s.Box(x + 2, y + 0.5, L() - 2, y + 0.5 + s.TextHeight(t), couleurCadre, d.mentionCadreRempli);
    bordGauche();
    imprimer(x + (w - s.TextWidth(t)) / 2, y, t);
    y += s.TextHeight(t) + 0.8;
    bordGauche();
    s.setForeColor(kNoir);
}

void Mise_En_Page::numeros() {
    decalage(2);
    static constexpr int kCaseComposants[3] = {1, 3, 2};
    for (size_t k = 0; k < 5; ++k) {
        QString numero = Trim(d.numeros[k]);
        {
            QString vide = numero;
            vide.remove(u'_').remove(u'-');
            if (Trim(vide).isEmpty()) numero.clear();
        }
        if (k < 3 && d.voirComposants[size_t(kCaseComposants[k])]) {
            for (const ComposantEtiquette& comp : d.composants) {
                const QString cellule = Trim(k == 0 ? comp.cas : k == 1 ? comp.index : comp.ce);
                if (cellule.isEmpty()) continue;
                numero = numero.isEmpty() ? cellule : numero + QStringLiteral(", ") + cellule;
            }
        }
        numero.remove(u'_');
        QString sansTiret = numero;
        sansTiret.remove(u'-');
        if (Trim(sansTiret).isEmpty()) continue;
        style(ZoneNumeros);
        const QString legende = d.legendesNumeros[k] + u' ';
        imprimer(x, y, legende);
        const double v = x + s.TextWidth(legende);
        QString resultat;
        double h = 0;
        // The numbers (", " between them) are wrapped at their blanks only: a number stays
        // whole on its line.
        reduireMots(numero, v);
        Wrap_Indent(s, v, 0, numero, d.largeur, resultat, h, Coupures::Blancs);
        imprimer(v, y, resultat);
        y += h;
        bordGauche();
    }
}

void Mise_En_Page::donneesPhysiques() {
    decalage(1);
    const auto& t = d.donnees;
    auto plage = [&](size_t a, const QString& separateur, const QString& fin) {
        QString v = t[a];
        if (!Trim(t[a + 1]).isEmpty()) v = u'[' + t[a] + separateur + Trim(t[a + 1]) + fin;
        if (v.isEmpty()) v = QString(10, u' ');
        return v;
    };
    struct Ligne {
        QString legende, valeur;
        bool formule = false;
    };
    std::vector<Ligne> lignes;
    if (!t[0].isEmpty()) lignes.push_back({QStringLiteral("Formule chimique : "), Trim(t[0]), true});
    if (d.voirDonnees[0] && Val(t[1]) != 0) lignes.push_back({QStringLiteral("Masse moléculaire : "), t[1] + QStringLiteral(" g/mol")});
    if (d.voirDonnees[1] && !t[2].isEmpty())
        lignes.push_back({QStringLiteral("Teneur mini : "), Trim(t[2]).isEmpty() ? QStringLiteral("       %") : Trim(t[2]) + u'%'});
    if (d.voirDonnees[2] && (!t[3].isEmpty() || !t[4].isEmpty()))
        lignes.push_back({QStringLiteral("Densité : "), plage(3, QStringLiteral(" - "), QStringLiteral("]"))});
    if (d.voirDonnees[3] && (!t[5].isEmpty() || !t[6].isEmpty()))
        lignes.push_back({QStringLiteral("Pouvoir rotatoire (en °) : "), plage(5, QStringLiteral("° - "), QStringLiteral("°]"))});
    if (d.voirDonnees[4] && (!t[7].isEmpty() || !t[8].isEmpty()))
        lignes.push_back({QStringLiteral("Indice réfraction à 20°C : "), plage(7, QStringLiteral(" - "), QStringLiteral("]"))});
    if (d.voirDonnees[5] && !t[9].isEmpty()) lignes.push_back({QStringLiteral("Température de fusion : "), t[9] + QStringLiteral(" °C")});
    if (d.voirDonnees[5] && !t[10].isEmpty()) lignes.push_back({QStringLiteral("Température d'ébullition : "), t[10] + QStringLiteral(" °C")});
    if (d.voirDonnees[6] && !t[11].isEmpty()) lignes.push_back({QStringLiteral("Point éclair : "), t[11] + QStringLiteral(" °C")});

    for (const Ligne& l : lignes) {
        style(ZoneDonnees);
        s.setFontBold(true);
        imprimer(x, y, l.legende);
        double v = x + s.TextWidth(l.legende);
        style(ZoneDonnees);
        // Values that would run past the label are shrunk (formula) or wrapped under their
        // own start (other values), so that nothing is cut off.
        if (l.formule) {
            reduire(SupprimerAccolades(l.valeur), L() - 1 - v);
            VerifierFormule(s, l.valeur, y, v, true, res.symbolesInconnus);
            y += 1.2 * s.TextHeight(l.valeur);
        } else {
            QString resultat;
            double h = 0;
            reduireMots(l.valeur, v);
            Wrap_Indent(s, v, 0, l.valeur, d.largeur, resultat, h);
            imprimer(v, y, resultat);
            y += h;
        }
        bordGauche();
    }
}

void Mise_En_Page::mentionEnTete() {
    decalage(0);
    if (!d.sgh || d.mentionSousNom || d.indexMention < 1 || d.indexMention > 3) return;
    const QString t = texteMention();
    style(ZoneMentionAvertissement);
    s.setFontBold(true);
    s.setForeColor(d.mentionRouge ? 255 : 0);
    bordGauche();
    reduire(t, L() - 1 - x);
    imprimer(x, y, t);
    y += s.TextHeight(t);
    bordGauche();
    s.setForeColor(0);
}

void Mise_En_Page::Dessiner_Bloc_Phrases(GenreBloc genre) {
    const BlocPhrases& bloc = genre == GenreBloc::Danger ? d.danger : d.prudence;
    if (!bloc.afficher) return;
    if (genre == GenreBloc::Prudence) decalage(3);
    const bool coche = !bloc.coches.empty();
    QStringList langues{QStringLiteral("FR")};
    for (const char* code : kLangues)
        if (d.langue2 != QLatin1String("FR") && d.langue2 == QLatin1String(code)) langues << d.langue2;
    const StyleTexte& st = d.styles[ZonePhrases];
    for (const QString& langue : langues) {
        if (bloc.nonConcernee || coche) {
            bordGauche();
            Appliquer_Style(s, st);
            s.setFontBold(false);
            double tw = 0, th = 0;
            if (bloc.titre) {
                s.setFontBold(true);
                const QString titre = Titre_Bloc(genre, langue, d.sgh, d.fichierPhrases);
                imprimer(x, y, titre);
                tw = s.TextWidth(titre);
                th = s.TextHeight(titre);
                s.setFontBold(false);
            }
            if (coche) {
                y += th;
            } else {
                QString resultat;
                double h = 0;
                Wrap_Indent(s, x + tw, 0, QStringLiteral(" Substance non concernée"), d.largeur, resultat, h);
                imprimer(x + tw, y, resultat);
                y += h;
            }
            bordGauche();
        }
        Appliquer_Style(s, st);
        const QString texte = Composer_Texte_Phrases(genre, bloc, langue, d.sgh, d.fichierPhrases, d.documentEtiquette, d.suffixes);
        if (texte.isEmpty()) continue;
        const std::vector<QString> legendes = bloc.groupes ? Legendes_Groupes(genre, langue, d.fichierPhrases) : std::vector<QString>();
        for (const QString& ligne : Wrap_Texte(s, texte, x, y, b, d.largeur)) {
            s.setFontBold(std::find(legendes.begin(), legendes.end(), ligne) != legendes.end());
            bordGauche();
            imprimer(x, y, ligne);
            y += s.TextHeight(ligne);
            bordGauche();
        }
    }
}

void Mise_En_Page::protections() {
    decalage(4);
    int n = 0;
    for (bool p : d.protections) n += p;
    if (n == 0) return;
    style(ZonePhrases);
    s.setFontBold(true);
    imprimer(x, y, QStringLiteral("Protection obligatoire :"));
    y += s.TextHeight(QStringLiteral("Protection"));
    s.setFontBold(d.styles[ZonePhrases].gras);
    // Pictures of 10 mm, 1 mm apart; a picture that would pass the label's right margin
    // starts a new row rather than being cut off.
    double px = x;
    for (size_t i = 0; i < 10; ++i) {
        if (!d.protections[i]) continue;
        if (px > x && px + 10 > L() - 1) {
            px = x;
            y += 11;
        }
        const QString fichier = d.dossierPictogrammes + QStringLiteral("PO_") + QLatin1String(kNomsProtections[i]) + QStringLiteral(".jpg");
        image(fichier, px, y, 10);
        px += 11;
    }
    y += 10;
    bordGauche();
}

void Mise_En_Page::references() {
    const auto& ref = d.references;
    if (ref[0].isEmpty() && ref[1].isEmpty() && ref[2].isEmpty() && ref[3].isEmpty()) return;
    s.DrawWidth = 1;
    y += 1;
    bordGauche();
    s.Line(x, y, s.ScaleWidth - 2, y, 0);
    auto ligneLegende = [&](const QString& legende, const QString& valeur, bool demiLigne) {
        style(ZoneReferences);
        s.setFontBold(true);
        if (demiLigne) y += s.TextHeight(legende) / 2;
        bordGauche();
        imprimer(x, y, legende);
        const double v = x + s.TextWidth(legende);
        s.setFontBold(d.styles[ZoneReferences].gras);
        const QString t = Trim(valeur);
        imprimer(v, y, t);
        y += s.TextHeight(t);
        bordGauche();
    };
    if (!ref[0].isEmpty()) ligneLegende(QStringLiteral("Référence produit : "), ref[0], true);
    if (!ref[1].isEmpty()) ligneLegende(QStringLiteral("Numéro de lot : "), ref[1], false);
    if (!ref[2].isEmpty()) {
        style(ZoneReferences);
        const QString t = Trim(ref[2]);
        const double l = s.TextWidth(t);
        double gauche = x;
        if (d.positionQuantite == 1) gauche = x + (s.ScaleWidth - x - l) / 2;
        else if (d.positionQuantite == 2) gauche = s.ScaleWidth - l - 1;
        imprimer(gauche, y, t);
        y += s.TextHeight(t);
        bordGauche();
    }
    if (!ref[3].isEmpty()) {
        style(ZoneReferences);
        const QString t = Trim(ref[3]);
        imprimer(x, y, t);
        y += s.TextHeight(t);
        bordGauche();
    }
}

void Mise_En_Page::codeBarre() {
    if (!d.voirCodeBarre || !d.codeBarrePresent) return;
    if (barresAuPixel && d.codeBarreReconstructible) {
        // Built again at the device's resolution, then painted pixel for pixel: every module
        // is a whole number of device pixels, its edges on the device's pixel grid.
        const double ppm = s.PixelsParMm();
        const ImageCodeBarre img = Rotation_Image(Dessiner_Code_Barre(d.codeBarreDonnees, ppm).image, d.codeBarreAngle);
        if (!img.vide() && img.barres) {
            const double cw = img.image.width() / ppm;
            const double gauche = d.centrerCodeBarre ? (s.ScaleWidth - cw) / 2 : x;
            y += s.PaintPicturePixels(img.image, gauche, y, QStringLiteral("code-barres")).height();
            bordGauche();
            return;
        }
    }
    if (d.codeBarre.isNull()) return;
    const double cw = d.codeBarreLargeur, ch = d.codeBarreHauteur;
    const double gauche = d.centrerCodeBarre ? (s.ScaleWidth - cw) / 2 : x;
    s.PaintPicture(d.codeBarre, gauche, y, cw, ch, QStringLiteral("code-barres"));
    y += ch;
    bordGauche();
}

void Mise_En_Page::dessiner(const std::function<void(int)>& elargissement) {
    s.ScaleWidth = d.largeur;
    s.ScaleHeight = d.hauteur;
    s.DrawWidth = 1;
    s.setForeColor(0);
    pictogrammes(elargissement);
    entete();
    noms();
    composition();
    mentionSousNom();
    numeros();
    donneesPhysiques();
    mentionEnTete();
    Dessiner_Bloc_Phrases(GenreBloc::Danger);
    Dessiner_Bloc_Phrases(GenreBloc::Prudence);
    protections();
    references();
    codeBarre();
    s.DrawWidth = 1;
    if (y < b) y = b;
    res.largeur = d.largeur;
    res.hauteurAtteinte = y;
    res.depasse = Depasse_Hauteur(y, d.hauteur) || res.illisible || res.horsLargeur;
    res.cote = C;
}

}  // namespace

std::array<StyleTexte, 12> Styles_Etiquette() {
    std::array<StyleTexte, 12> r;
    for (size_t i = 0; i < 12; ++i) {
        r[i].nom = Police_Nom[i].isEmpty() ? QStringLiteral("Tahoma") : Police_Nom[i];
        r[i].taille = Val(Police_Taille[i]);
        r[i].gras = Val(Police_Gras[i]) == 1;
        r[i].italique = Val(Police_Italique[i]) == 1;
        r[i].couleur = int(CLng(Val(Police_Couleur[i])));
    }
    return r;
}

void Appliquer_Style(SurfaceMm& s, const StyleTexte& st) {
    s.setFontSize(st.taille);
    s.setFontName(st.nom);
    s.setFontSize(st.taille);
    s.setFontBold(st.gras);
    s.setFontItalic(st.italique);
    s.setForeColor(st.couleur);
}

QImage Charger_Image(const QString& chemin) {
    struct Entree {
        qint64 taille, modif;
        QImage image;
    };
    static QHash<QString, Entree> cache;
    struct stat st;
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QImage();
    const qint64 modif = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    auto it = cache.constFind(chemin);
    if (it != cache.constEnd() && it->taille == st.st_size && it->modif == modif) return it->image;
    QImage img(chemin);
    if (cache.size() > 128) cache.clear();
    cache.insert(chemin, Entree{st.st_size, modif, img});
    return img;
}

void Dessiner_Etiquette(SurfaceMm& surface, DonneesEtiquette& d, ResultatDessin& resultat,
                        const std::function<void(int)>& elargissement, const ReglesLegende& legendes,
                        bool barresAuPixel) {
    resultat = ResultatDessin();
    // The label is laid out first and painted at the end (the same pixels as painting each
    // piece at once): its pictures are resampled while its text is laid out.
    const bool differer = !surface.peintureDifferee();
    surface.setPeintureDifferee(true);
    struct Fin {
        SurfaceMm& s;
        bool differer;
        ~Fin() {
            if (!differer) return;
            s.setPeintureDifferee(false);
            s.PeindreDiffere();
        }
    } fin{surface, differer};
    Mise_En_Page(surface, d, resultat, legendes, barresAuPixel).dessiner(elargissement);
}

void Dessiner_Bloc_Phrases(SurfaceMm& surface, DonneesEtiquette& d, GenreBloc bloc, double& x, double& y, double b) {
    ResultatDessin resultat;
    Mise_En_Page(surface, d, resultat, ReglesLegende(), false).Dessiner_Bloc_Phrases(bloc, x, y, b);
}
