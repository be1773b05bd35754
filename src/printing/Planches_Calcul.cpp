#include "printing/Planches_Calcul.h"

#include "platform/cp1252.h"

#include <QSet>

#include <algorithm>
#include <cmath>

int Nombre_Sur_Axe(double page, double marge1, double marge2, double taille, double espacement) {
    if (!(taille >= 1) || !(page > 0)) return 0;
    const double libre = page - marge1 - marge2;
    if (libre < taille) return 0;
    // n x taille + (n - 1) x espacement <= libre; a tiny tolerance keeps a row that ends
    // exactly on the edge when the sum is not exact in binary.
    const double pas = taille + std::max(0.0, espacement);
    const double n = std::floor((libre + std::max(0.0, espacement) + 1e-9) / pas);
    return int(std::clamp(n, 0.0, 100000.0));
}

namespace {
// The edge of the paper in one direction: the page, or the printable extent when smaller.
double Bord(double page, double limite) { return limite > 0 ? std::min(page, limite) : page; }
}  // namespace

int Nombre_Sur_Axe_Ou_Seul(double page, double limite, double marge1, double marge2, double taille, double espacement) {
    const int n = Nombre_Sur_Axe(page, marge1, marge2, taille, espacement);
    if (n > 0 || !(taille >= 1) || !(page > 0)) return n;
    return marge1 + taille <= Bord(page, limite) + 1e-9 ? 1 : 0;
}

void Coupler_Marges(int& cette, int& autre, double page, double dimension) {
    const double l = std::max(0.0, std::floor(page - std::max(0.0, dimension)));
    const int limite = int(std::min(l, 100000.0));
    cette = std::max(cette, 0);
    autre = std::max(autre, 0);
    const int exces = cette + autre - limite;
    if (exces <= 0) return;
    const int cede = std::min(autre, (exces + 1) / 2);
    autre -= cede;
    cette -= exces - cede;
    if (cette < 0) {  // this margin cannot give its share: the partner gives the rest
        autre = std::max(0, autre + cette);
        cette = 0;
    }
}

namespace {
// Items of a sheet on pages of nx x ny, from (gauche, haut), `total` of them.
std::vector<ItemPlace> grille(int total, int nx, int ny, double gauche, double haut, double l, double h, double sh,
                              double sv) {
    std::vector<ItemPlace> items;
    if (total <= 0 || nx <= 0 || ny <= 0) return items;
    items.reserve(size_t(total));
    const int parPage = nx * ny;
    for (int i = 0; i < total; ++i) {
        const int page = i / parPage, reste = i % parPage;
        const int ligne = reste / nx, colonne = reste % nx;
        items.push_back({page, i, QRectF(gauche + colonne * (l + sh), haut + ligne * (h + sv), l, h)});
    }
    return items;
}
}  // namespace

// ---- Pictograms ---------------------------------------------------------------------------

const std::array<PlacePictogramme, 9>& Places_Pictogrammes() {
    static const std::array<PlacePictogramme, 9> places{{
        {"sgh1", QStringLiteral("Explosif"), "e", QStringLiteral("Explosif"), true},
        {"sgh2", QStringLiteral("Inflammable"), "o", QStringLiteral("Comburant"), true},
        {"sgh3", QStringLiteral("Comburant"), "f", QStringLiteral("Inflammable"), true},
        {"sgh4", QStringLiteral("Gaz sous pression"), "t", QStringLiteral("Toxique"), true},
        {"sgh5", QStringLiteral("Corrosif"), "xn", QStringLiteral("Nocif Irritant"), true},
        {"sgh6", QStringLiteral("Toxicité aiguë"), "c", QStringLiteral("Corrosif"), true},
        {"sgh7", QStringLiteral("Irritant"), "n", QStringLiteral("Polluant"), true},
        {"sgh8", QStringLiteral("Toxicité"), "io", QStringLiteral("Radiations ionisantes"), false},
        {"sgh9", QStringLiteral("Polluant"), "bi", QStringLiteral("Risque biologique"), false},
    }};
    return places;
}

int Nombre_Pictogrammes(const ReglagesPictogrammes& r) {
    int n = 0;
    for (int v : r.nombres) n += std::clamp(v, 0, 10);
    return n;
}

void Fit_Pictogrammes(const ReglagesPictogrammes& r, double largeurPage, int& nx, int& ny) {
    const int n = Nombre_Pictogrammes(r);
    nx = std::min(n, Nombre_Sur_Axe(largeurPage, r.gauche, r.droite, r.taille(), r.espaceH));
    ny = nx == 0 ? 0 : (n + nx - 1) / nx;
}

int Place_Pictogramme(const ReglagesPictogrammes& r, int k) {
    int somme = 0;
    for (int i = 0; i < 9; ++i) {
        somme += std::clamp(r.nombres[size_t(i)], 0, 10);
        if (k >= 1 && somme >= k) return i;
    }
    return -1;
}

std::vector<ItemPlace> Placer_Pictogrammes(const ReglagesPictogrammes& r, double largeurPage, double hauteurPage,
                                           const QSizeF& zone) {
    int nx = 0, ny = 0;
    Fit_Pictogrammes(r, largeurPage, nx, ny);
    const int lignes = Nombre_Sur_Axe_Ou_Seul(hauteurPage, zone.height(), r.haut, r.bas, r.taille(), r.espaceV);
    return grille(Nombre_Pictogrammes(r), nx, lignes, r.gauche, r.haut, r.taille(), r.taille(), r.espaceH, r.espaceV);
}

int Pages_Pictogrammes(const std::vector<ItemPlace>& items) { return items.empty() ? 1 : items.back().page + 1; }

// ---- Numbered batch -----------------------------------------------------------------------

void Fit_Lot(const ReglagesLot& r, double largeurPage, double hauteurPage, int& nx, int& ny) {
    nx = Nombre_Sur_Axe(largeurPage, r.gauche, r.droite, r.largeur, r.espaceH);
    ny = Nombre_Sur_Axe(hauteurPage, r.haut, r.bas, r.hauteur, r.espaceV);
}

bool Debut_Lot_Accepte(QChar c) { return (c.isLetter() || c.isDigit()) && AscCp1252(c) >= 0; }

QString Valeur_Suivante_Lot(const QString& valeur, const QString& debut, int pas) {
    pas = std::clamp(pas, 0, 99);
    const QString d = debut.trimmed();
    if (d.isEmpty() || valeur.isEmpty()) return valeur;
    const int c0 = AscCp1252(d.at(0));
    // A start the code page does not hold (the start box refuses one) has no next code: it
    // repeats, never giving a control character.
    if (c0 < 0 || AscCp1252(valeur.at(0)) < 0) return valeur;
    if (c0 >= '0' && c0 <= '9') {
        // A number of any length: written without leading zeros.
        bool ok = false;
        const qulonglong v = valeur.toULongLong(&ok);
        if (!ok) return valeur;
        return QString::number(v + qulonglong(pas));
    }
    const int c = AscCp1252(valeur.at(0));
    auto enBoucle = [&](int fin) {
        // Within the start letter .. Z (or z), going round.
        const int largeur = fin - c0 + 1;
        return QString(ChrC(c0 + ((c - c0 + pas) % largeur + largeur) % largeur));
    };
    if (c0 >= 'A' && c0 <= 'Z') return enBoucle('Z');
    if (c0 >= 'a' && c0 <= 'z') return enBoucle('z');
    // Up the code page, stepping over what is not a letter or a digit (the codes Windows-1252
    // leaves undefined, punctuation, symbols); back to the start past 255.
    int suivant = c + pas;
    while (suivant <= 255 && !Debut_Lot_Accepte(ChrC(suivant))) ++suivant;
    return suivant > 255 ? QString(ChrC(c0)) : QString(ChrC(suivant));
}

std::vector<QString> Valeurs_Lot(const QString& debut, int pas, int n) {
    std::vector<QString> v;
    if (n <= 0) return v;
    v.reserve(size_t(n));
    QString valeur = debut.trimmed().left(1);
    for (int i = 0; i < n; ++i) {
        v.push_back(valeur);
        valeur = Valeur_Suivante_Lot(valeur, debut, pas);
    }
    return v;
}

QString Fin_Lot_Repetee(const QString& debut, int pas, int n) {
    if (pas <= 0) return QString();
    const std::vector<QString> valeurs = Valeurs_Lot(debut, pas, n);
    QSet<QString> vues;
    for (const QString& v : valeurs) vues.insert(v);
    if (vues.size() == qsizetype(valeurs.size())) return QString();
    const int c0 = AscCp1252(debut.trimmed().at(0));
    if (c0 >= 'A' && c0 <= 'Z') return QStringLiteral("Z");
    if (c0 >= 'a' && c0 <= 'z') return QStringLiteral("z");
    return QString(ChrC(255));
}

QString Texte_Lot(const QString& texte, const QString& valeur) {
    QString t = texte.trimmed();
    t.replace(QLatin1Char('#'), valeur);
    return t.trimmed();
}

std::vector<ItemPlace> Placer_Lot(const ReglagesLot& r, double largeurPage, double hauteurPage) {
    int nx = 0, ny = 0;
    Fit_Lot(r, largeurPage, hauteurPage, nx, ny);
    return grille(nx * ny, nx, ny, r.gauche, r.haut, r.largeur, r.hauteur, r.espaceH, r.espaceV);
}

// ---- Label pictures -----------------------------------------------------------------------

QSizeF Taille_Image_Mm(const QSize& pixels, const QSizeF& pixelsParMetre) {
    const double defaut = 96 / 0.0254;
    const double x = pixelsParMetre.width() > 0 ? pixelsParMetre.width() : defaut;
    const double y = pixelsParMetre.height() > 0 ? pixelsParMetre.height() : defaut;
    return QSizeF(pixels.width() * 1000 / x, pixels.height() * 1000 / y);
}

QSizeF Taille_Cellule(const std::vector<QSizeF>& tailles) {
    double l = 0, h = 0;
    for (const QSizeF& t : tailles) {
        l = std::max(l, t.width());
        h = std::max(h, t.height());
    }
    if (!(l > 0) || !(h > 0)) return QSizeF();
    return QSizeF(l, h);
}

QSize Cellule_Mm_Entiers(const QSizeF& cellule) {
    if (cellule.isEmpty()) return QSize();
    const auto entier = [](double mm) { return int(std::min(32767.0, std::round(mm))); };
    return QSize(entier(cellule.width()), entier(cellule.height()));
}

namespace {
// Cells across (or down) a label-picture sheet: as many as fit between the margins; else one,
// at the first margin, cut by the edge if need be, as long as that margin lies on the paper.
int Cellules_Sur_Axe(double page, double limite, double marge1, double marge2, double taille, double espacement) {
    const int n = Nombre_Sur_Axe(page, marge1, marge2, taille, espacement);
    if (n > 0 || !(taille >= 1) || !(page > 0)) return n;
    return marge1 < Bord(page, limite) ? 1 : 0;
}
}  // namespace

void Fit_Etqs(const ReglagesEtqs& r, const QSizeF& cellule, double largeurPage, double hauteurPage, int& nx, int& ny,
              const QSizeF& zone) {
    const double l = cellule.width() * r.taux, h = cellule.height() * r.taux;
    nx = Cellules_Sur_Axe(largeurPage, zone.width(), r.gauche, r.droite, l, r.espaceH);
    ny = Cellules_Sur_Axe(hauteurPage, zone.height(), r.haut, r.bas, h, r.espaceV);
    // A cell taller than the room between the top and bottom margins fills its page: the page
    // is full after it, however many would fit across.
    if (ny > 0 && Nombre_Sur_Axe(hauteurPage, r.haut, r.bas, h, r.espaceV) == 0) nx = std::min(nx, 1);
}

bool Etqs_Coupees(const ReglagesEtqs& r, const QSizeF& cellule, double largeurPage, double hauteurPage,
                  const QSizeF& zone) {
    if (cellule.isEmpty()) return false;
    const double l = cellule.width() * r.taux, h = cellule.height() * r.taux;
    return r.gauche + l > Bord(largeurPage, zone.width()) + 1e-9 || r.haut + h > Bord(hauteurPage, zone.height()) + 1e-9;
}

int Pages_Etqs(int cellules, int nx, int ny) {
    if (cellules <= 0 || nx <= 0 || ny <= 0) return 0;
    const long long parPage = (long long)nx * ny;
    return int((cellules + parPage - 1) / parPage);
}

std::vector<ItemPlace> Placer_Etqs(const ReglagesEtqs& r, const QSizeF& cellule, int cellules, double largeurPage,
                                   double hauteurPage, const QSizeF& zone) {
    int nx = 0, ny = 0;
    Fit_Etqs(r, cellule, largeurPage, hauteurPage, nx, ny, zone);
    return grille(cellules, nx, ny, r.gauche, r.haut, cellule.width() * r.taux, cellule.height() * r.taux, r.espaceH,
                  r.espaceV);
}
