// KelvoPDF: free text, word-wrapped cells and links.
#include "pdf/KelvoPDF.h"

#include "pdf/LignePDF.h"
#include "platform/RuntimeVB.h"

#include <algorithm>
#include <cstring>

#include <cmath>

namespace {
bool contient(const QString& code, char lettre) { return code.contains(QLatin1Char(lettre)); }
}  // namespace

int KelvoPDF::PDFCountOf(const QString& texte, const QString& recherche) {
    return recherche.isEmpty() ? 0 : static_cast<int>(texte.count(recherche));
}

void KelvoPDF::PDFSetAlignement(int gAlignement) {
    switch (gAlignement) {
    case 0: alignement_ = QStringLiteral("C"); break;
    case 1: alignement_ = QStringLiteral("L"); break;
    case 2: alignement_ = QStringLiteral("R"); break;
    case 3: alignement_ = QStringLiteral("FJ"); break;
    default:
        messageErreur(QStringLiteral("Invalid alignment set. : %1.\r\nUsing left alignment.").arg(gAlignement),
                      QStringLiteral("Alignment - Kordavin"));
        alignement_ = QStringLiteral("L");
    }
}

QString KelvoPDF::PDFGetAlignement() const {
    if (alignement_ == QLatin1String("C")) return QStringLiteral("Center");
    if (alignement_ == QLatin1String("R")) return QStringLiteral("Right");
    return QStringLiteral("Left");
}

void KelvoPDF::PDFSetBorder(int gBorder) {
    switch (gBorder) {
    case 0: bordure_ = QStringLiteral("0"); return;
    case 1: bordure_ = QStringLiteral("1"); return;
    case 2: bordure_ = QStringLiteral("T"); return;
    case 3: bordure_ = QStringLiteral("B"); return;
    case 4: bordure_ = QStringLiteral("L"); return;
    case 5: bordure_ = QStringLiteral("R"); return;
    default: break;
    }
    const QString chiffres = QString::number(gBorder);
    QString code;
    if (chiffres.contains(QLatin1Char('4'))) code += QLatin1Char('L');
    if (chiffres.contains(QLatin1Char('5'))) code += QLatin1Char('R');
    if (chiffres.contains(QLatin1Char('2'))) code += QLatin1Char('T');
    if (chiffres.contains(QLatin1Char('3'))) code += QLatin1Char('B');
    bordure_ = code;
}

QString KelvoPDF::PDFTextMatrix(double angle, double x, double y) const {
    const double r = angle * 3.1416 / 180.0;
    return PDFFormatNumber(std::cos(r), 5) + QStringLiteral(" ") + PDFFormatNumber(-std::sin(r), 5) + QStringLiteral(" ")
           + PDFFormatNumber(std::sin(r), 5) + QStringLiteral(" ") + PDFFormatNumber(std::cos(r), 5) + QStringLiteral(" ")
           + PDFFormatNumber(k_ * x, 2) + QStringLiteral(" ") + PDFFormatNumber(hauteurPage() - k_ * y, 2)
           + QStringLiteral(" Tm");
}

void KelvoPDF::PDFTextOut(const QString& str_Text, double x, double y) {
    if (x == 0) x = x_;
    if (y == 0) y = y_;
    if (taillePolice_ == 0) taillePolice_ = 10;
    LignePDF l(contenu_);
    l << ligneCouleur(ligneCouleurTexte_, couleurTexte_, [&] { return enCp1252(QStringLiteral("q ") + couleurTexte_ + QLatin1Char(' ')); })
      << "\r\n";
    QString soulignement;
    if (souligne_) soulignement = PDFUnderline(0, str_Text, x * k_, y * k_);
    l << "%DEBUT_TEXT/%\r\nBT\r\n";
    if (rotation_ != 0) {
        l << QByteArrayView(enCp1252(PDFTextMatrix(rotation_, x, y))) << "\r\n";
        rotation_ = 0;
    } else {
        l.nombre((margeGauche_ + x) * k_, 2) << ' ';
        l.nombre(hauteurPage() - y * k_, 2) << " Td\r\n";
    }
    l << "/F";
    l.entier(numeroPolice()) << ' ';
    l.nombre(taillePolice_, 2) << " Tf\r\n";
    const QByteArray& octets = versCp1252(str_Text, octetsTexte_);
    ajouterTexteAffiche(l, octets);
    l << "ET\r\n";
    if (souligne_) l << QByteArrayView(enCp1252(soulignement)) << "\r\n";
    l << "Q\r\n%FIN_TEXT/%\r\n";
    l.vider();
    souligne_ = false;
    // Measured in the bytes written: the widths of the characters written ("?" for the others).
    const Metriques& m = metriques(nomMetriques(QString()));
    x_ = x + static_cast<double>(sommeLargeurs(m, QByteArrayView(octets)) * taillePolice_) / 1000.0;
    y_ = y + taillePolice_;
}

void KelvoPDF::PDFCell(const QString& str_Text, double x, double y, double w, double h, const QString& URLLink) {
    Q_UNUSED(URLLink);  // cell lines carry no link
    // A cell drawn before any font is set uses 10 points, as its lines do. The budget is the
    // inner width of the cell in points, whatever the font size: the widths are measured at
    // the current size, so text of any size stays inside its cell.
    if (taillePolice_ == 0) taillePolice_ = 10;
    const double budget = w * k_ - 2.0 * margeCellule_;
    const QString S = bordure_ == QLatin1String("1") ? QStringLiteral("LRTB") : bordure_;
    unsigned cotes = 0;
    if (contient(S, 'L')) cotes |= kCoteGauche;
    if (contient(S, 'R')) cotes |= kCoteDroit;
    if (contient(S, 'T')) cotes |= kCoteHaut;
    if (contient(S, 'B')) cotes |= kCoteBas;
    auto bordureLigne = [&](int numero, bool derniere) -> BordureLigne {
        if (numero == 1 && derniere) return {cotes, S == QLatin1String("0")};  // one line keeps the whole border
        unsigned code = cotes & (kCoteGauche | kCoteDroit);
        if (numero == 1) code |= cotes & kCoteHaut;
        if (derniere) code |= cotes & kCoteBas;
        return {code, false};
    };

    // The characters are measured one by one with the current font: its widths are read once
    // for the whole cell (a copy, since drawing a line measures again).
    const Metriques police = metriques(nomMetriques(QString()));
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_CELL/%"));
    // The text in Windows-1252 once: each character is one byte, at the same place, and the
    // width of a character is that of its byte ("?" for what the code page cannot hold).
    const QByteArray& octets = versCp1252(str_Text, octetsTexte_);
    const char* const o = octets.constData();
    const QStringView texte(str_Text);
    const qsizetype n = octets.size();
    qsizetype debut = 0;
    double yLigne = y;
    int numero = 1;
    auto tracer = [&](qsizetype longueur, double xLigne) {
        PDFCellLine(QByteArrayView(o + debut, longueur), texte.mid(debut, longueur), police, xLigne, yLigne, w, h,
                    bordureLigne(numero, false));
        yLigne = y_;
        ++numero;
    };
    // The width so far is rounded to whole points after each character, as CLng(width so far +
    // width * size / 1000) rounds it: `ajouter` gives that sum for a character's byte, `tient`
    // tells whether a sum is within the inner width.
    auto couper = [&](auto zero, auto ajouter, auto tient) {
        qsizetype i = 0, blanc = -1;
        while (i < n) {
            // The characters that fit, up to a line break or the first one that does not.
            auto cumul = zero;
            qsizetype j = i, b = blanc;
            char c = 0;
            for (; j < n; ++j) {
                c = o[j];
                if (c == '\r' || c == '\n') break;
                if (c == ' ') b = j;
                cumul = ajouter(cumul, static_cast<unsigned char>(c));
                if (!tient(cumul)) break;
            }
            i = j;
            blanc = b;
            if (i == n) break;
            if (c == '\r' || c == '\n') {
                // A line break in the text ends the line there.
                tracer(i - debut, x - margeCellule_);
                if (c == '\r' && i + 1 < n && o[i + 1] == '\n') ++i;
                debut = ++i;
            } else if (blanc < 0) {
                if (i == debut) ++i;  // one character wider than the cell still makes progress
                tracer(i - debut, x);
                debut = i;
            } else {
                tracer(blanc - debut, x - margeCellule_);
                i = blanc + 1;
                debut = i;
            }
            blanc = -1;
        }
    };
    const int taille = taillePolice_;
    if (taille >= 0 && taille <= 20000 && budget < 549755813888.0) {
        // With the sizes and cell widths of a page the sums stay below 2^40, where a double holds
        // them to far better than a thousandth of a point: a character adds its width rounded to
        // the nearest point, and one whose width ends in exactly half a point adds the half that
        // makes the sum even. Whole numbers, the steps of the font and size made once; a whole
        // sum is within the inner width when it is within its whole part.
        if (pasTaille_ != taille || pasMetriques_.largeurs != police.largeurs) {
            for (size_t b = 0; b < 256; ++b) {
                const int k = police.largeurs[b] * taille;  // thousandths of a point
                pas_[b] = 2 * (k / 1000 + (k % 1000 > 500 ? 1 : 0)) + (k % 1000 == 500 ? 1 : 0);
            }
            pasMetriques_ = police;
            pasTaille_ = taille;
        }
        const long long limite = budget < -1e18 ? -1000000000000000000LL : static_cast<long long>(std::floor(budget));
        const int* const pas = pas_.data();
        couper(
            0LL,
            [pas](long long cumul, unsigned char c) {
                const int p = pas[c];
                cumul += p >> 1;
                return cumul + (p & cumul & 1);
            },
            [limite](long long cumul) { return cumul <= limite; });
    } else {
        constexpr double k2p52 = 4503599627370496.0;
        couper(
            0.0,
            [&](double cumul, unsigned char c) {
                const double somme = cumul + static_cast<double>(police.largeurs[c] * taille) / 1000.0;
                return somme >= 0 && somme < k2p52 ? (somme + k2p52) - k2p52 : static_cast<double>(CLng(somme));
            },
            [budget](double cumul) { return cumul <= budget; });
    }
    PDFCellLine(QByteArrayView(o + debut, n - debut), texte.mid(debut), police, x - margeCellule_, yLigne, w, h,
                bordureLigne(numero, true));

    souligne_ = false;
    if (alignement_ == QLatin1String("FJ")) {
        PDFAppendLine(contenu_, QByteArrayLiteral("0 Tw"));
        espaceMots_ = 0;
    }
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_CELL/%"));
}

void KelvoPDF::PDFCellLine(QByteArrayView octets, QStringView texte, const Metriques& police, double x, double y,
                           double w, double h, BordureLigne bordure) {
    if (taillePolice_ == 0) taillePolice_ = 10;
    if (alignement_.isEmpty()) alignement_ = QStringLiteral("L");
    const double H = hauteurPage();
    const double largeurTexte = static_cast<double>(sommeLargeurs(police, octets) * taillePolice_) / 1000.0;

    double a = 2.0 * margeCellule_;
    const bool justifie = alignement_ == QLatin1String("FJ");
    if (alignement_ == QLatin1String("C")) {
        a = static_cast<double>(CLng((k_ * w - static_cast<double>(CLng(largeurTexte))) / 2.0));
    } else if (alignement_ == QLatin1String("R")) {
        a = static_cast<double>(CLng(k_ * w - margeCellule_ - static_cast<double>(CLng(largeurTexte))));
    } else if (justifie) {
        const int m = static_cast<int>(std::count(octets.begin(), octets.end(), ' '));
        espaceMots_ = (k_ * w - (m + 1) * margeCellule_ - largeurTexte) / (m != 0 ? m : 1);
    }

    // The operators go straight into the content bytes (a data sheet draws thousands of lines).
    LignePDF c(contenu_);
    c << ligneCouleur(ligneCouleurTrait_, couleurLigne_, [&] { return enCp1252(couleurLigne_.trimmed()); }) << "\r\n";
    c << ligneCouleur(ligneCouleurFond_, couleurRemplissage_, [&] { return enCp1252(couleurRemplissage_); }) << "\r\n";
    if (!bordure.zero) c.nombre(largeurLigne_ * k_, 2) << " w\r\n";
    if (justifie) c.nombre(espaceMots_ * k_, 3) << " Tw\r\n";

    const unsigned cotes = bordure.cotes;
    if (remplir_ || cotes != 0) {
        const std::string X = nombrePDF(k_ * x, 2), Y = nombrePDF(H - k_ * y, 2), XR = nombrePDF(k_ * x + k_ * w, 2),
                          YB = nombrePDF(H - (y + h) * k_, 2);
        // One segment "x1 y1 m x2 y2 l S", ended as the border codes have always ended it.
        auto segment = [&](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                           const char* fin) {
            c << x1 << ' ' << y1 << " m " << x2 << ' ' << y2;
            c.ajouter(fin, std::strlen(fin));
        };
        if (remplir_) {
            c << X << ' ' << Y << ' ';
            c.nombre(k_ * w, 2) << ' ';
            c.nombre(-h * k_, 2) << " re f\r";
        }
        if (cotes & kCoteGauche) segment(X, Y, X, YB, " l S\r");
        if (cotes & kCoteHaut) segment(X, Y, XR, Y, " l S \r");
        if (cotes & kCoteDroit) segment(XR, Y, XR, YB, " l S \r");
        if (cotes & kCoteBas) segment(X, YB, XR, YB, " l S \r");
        c << "\r\n";
    }
    bordure_ = QStringLiteral("0");

    const double ligneDeBase = H - (0.5 * h * k_ + k_ * y + 0.3 * taillePolice_);
    c << ligneCouleur(ligneCouleurTexte_, couleurTexte_, [&] { return enCp1252(QStringLiteral("q ") + couleurTexte_ + QLatin1Char(' ')); })
      << "\r\n";
    if (souligne_) c << QByteArrayView(enCp1252(PDFUnderline(1, texte.toString(), a + k_ * x, ligneDeBase))) << "\r\n";
    c << "BT\r\n/F";
    c.entier(numeroPolice()) << ' ';
    c.entier(taillePolice_) << " Tf\r\n";
    c.nombre(a + k_ * x, 2) << ' ';
    c.nombre(ligneDeBase, 2) << " Td\r\n";
    ajouterTexteAffiche(c, octets);
    c << "ET\r\nQ\r\n";
    x_ = x + w;
    y_ = y + h;
}

void KelvoPDF::PDFLink(double x, double y, const QString& str_Text, const QString& str_Link) {
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_LINK/%"));
    souligne_ = true;
    double W = 0;
    const bool image = lienImage_;
    if (image) {
        PDFSetTextColor(16711680);
        W = std::floor(derniereImageL_);
        PDFTextOut(QString(), x, y);
    } else if (typeLien_ == QLatin1String("ELLIPSE")) {
        W = std::floor(PDFGetStringWidth(libelleLien_));
        PDFTextOut(QString(), x, y);
    } else if (typeLien_ == QLatin1String("RECTANGLE")) {
        W = largeurLienRect_;
        PDFTextOut(QString(), x, y);
    } else {
        W = std::floor(PDFGetStringWidth(str_Text));
        PDFTextOut(str_Text, x, y);
    }
    const double hauteurLien = image ? std::floor(derniereImageH_) : taillePolice_;
    lienImage_ = false;
    souligne_ = false;
    typeLien_.clear();
    PDFAddLink(x, y, W, hauteurLien, str_Text, str_Link.isEmpty() ? str_Text : str_Link);
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_LINK/%"));
}

void KelvoPDF::PDFAddLink(double x, double y, double w, double h, const QString& texte, const QString& lien) {
    liens_[page_].push_back(Lien{x * k_, hauteurPage() - y * k_, w * k_, h * k_, lien.isEmpty() ? texte : lien});
}

void KelvoPDF::PDFCheckLink(const QString& lien, const QString& genre, double x, double y) {
    lienImage_ = genre == QLatin1String("IMAGE");
    if (!lien.isEmpty()) PDFLink(x, y, lien, QString());
    libelleLien_.clear();
    lienImage_ = false;
}
