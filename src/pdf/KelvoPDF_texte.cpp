// KelvoPDF: free text, word-wrapped cells and links.
#include "pdf/KelvoPDF.h"

#include "platform/RuntimeVB.h"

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
    PDFAppendLine(contenu_, QStringLiteral("q ") + couleurTexte_ + QStringLiteral(" "));
    QString soulignement;
    if (souligne_) soulignement = PDFUnderline(0, str_Text, x * k_, y * k_);
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_TEXT/%"));
    PDFAppendLine(contenu_, QByteArrayLiteral("BT"));
    if (rotation_ != 0) {
        PDFAppendLine(contenu_, PDFTextMatrix(rotation_, x, y));
        rotation_ = 0;
    } else {
        PDFAppendNumber(contenu_, (margeGauche_ + x) * k_, 2);
        contenu_ += ' ';
        PDFAppendNumber(contenu_, hauteurPage() - y * k_, 2);
        contenu_ += " Td\r\n";
    }
    contenu_ += "/F";
    contenu_ += QByteArray::number(numeroPolice());
    contenu_ += ' ';
    PDFAppendNumber(contenu_, taillePolice_, 2);
    contenu_ += " Tf\r\n";
    ajouterTexteAffiche(contenu_, str_Text);
    PDFAppendLine(contenu_, QByteArrayLiteral("ET"));
    if (souligne_) PDFAppendLine(contenu_, soulignement);
    PDFAppendLine(contenu_, QByteArrayLiteral("Q"));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_TEXT/%"));
    souligne_ = false;
    x_ = x + PDFGetStringWidth(str_Text);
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
    auto bordureLigne = [&](int numero, bool derniere) -> QString {
        if (numero == 1 && derniere) return S;  // a cell of one line keeps its whole border
        QString code;
        if (contient(S, 'L')) code += QLatin1Char('L');
        if (contient(S, 'R')) code += QLatin1Char('R');
        if (numero == 1 && contient(S, 'T')) code += QLatin1Char('T');
        if (derniere && contient(S, 'B')) code += QLatin1Char('B');
        return code;
    };

    // The characters are measured one by one with the current font: its widths are read once
    // for the whole cell (a copy, since drawing a line measures again).
    const Metriques police = metriques(nomMetriques(QString()));
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_CELL/%"));
    const qsizetype n = str_Text.size();
    qsizetype i = 0, debut = 0, blanc = -1;
    long long cumul = 0;
    double yLigne = y;
    int numero = 1;
    auto tracer = [&](const QString& ligne, double xLigne) {
        PDFCellLine(ligne, xLigne, yLigne, w, h, bordureLigne(numero, false));
        yLigne = y_;
        blanc = -1;
        cumul = 0;
        ++numero;
    };
    while (i < n) {
        const QChar c = str_Text.at(i);
        // A line break in the text ends the line there.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            tracer(str_Text.mid(debut, i - debut), x - margeCellule_);
            if (c == QLatin1Char('\r') && i + 1 < n && str_Text.at(i + 1) == QLatin1Char('\n')) ++i;
            debut = ++i;
            continue;
        }
        if (c == QLatin1Char(' ')) blanc = i;
        cumul = CLng(static_cast<double>(cumul) + static_cast<double>(largeurCaractere(police, c) * taillePolice_) / 1000.0);
        if (cumul <= budget) {
            ++i;
            continue;
        }
        if (blanc < 0) {
            if (i == debut) ++i;  // one character wider than the cell still makes progress
            tracer(str_Text.mid(debut, i - debut), x);
        } else {
            const qsizetype b = blanc;
            tracer(str_Text.mid(debut, b - debut), x - margeCellule_);
            i = b + 1;
        }
        debut = i;
    }
    PDFCellLine(str_Text.mid(debut), x - margeCellule_, yLigne, w, h, bordureLigne(numero, true));

    souligne_ = false;
    if (alignement_ == QLatin1String("FJ")) {
        PDFAppendLine(contenu_, QByteArrayLiteral("0 Tw"));
        espaceMots_ = 0;
    }
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_CELL/%"));
}

void KelvoPDF::PDFCellLine(const QString& texte, double x, double y, double w, double h, const QString& bordureLigne) {
    if (taillePolice_ == 0) taillePolice_ = 10;
    if (alignement_.isEmpty()) alignement_ = QStringLiteral("L");
    const double H = hauteurPage();
    const double largeurTexte = PDFGetStringWidth(texte);

    double a = 2.0 * margeCellule_;
    if (alignement_ == QLatin1String("C")) {
        a = static_cast<double>(CLng((k_ * w - static_cast<double>(CLng(largeurTexte))) / 2.0));
    } else if (alignement_ == QLatin1String("R")) {
        a = static_cast<double>(CLng(k_ * w - margeCellule_ - static_cast<double>(CLng(largeurTexte))));
    } else if (alignement_ == QLatin1String("FJ")) {
        const int m = PDFCountOf(texte, QStringLiteral(" "));
        espaceMots_ = (k_ * w - (m + 1) * margeCellule_ - largeurTexte) / (m != 0 ? m : 1);
    }

    // The operators go straight into the content bytes (a data sheet draws thousands of lines).
    QByteArray& c = contenu_;
    PDFAppendLine(c, couleurLigne_.trimmed());
    PDFAppendLine(c, couleurRemplissage_);
    if (bordureLigne != QLatin1String("1") && bordureLigne != QLatin1String("0")) {
        PDFAppendNumber(c, largeurLigne_ * k_, 2);
        c += " w";
        c += "\r\n";
    }
    if (alignement_ == QLatin1String("FJ")) {
        PDFAppendNumber(c, espaceMots_ * k_, 3);
        c += " Tw";
        c += "\r\n";
    }

    const bool gauche = contient(bordureLigne, 'L'), haut = contient(bordureLigne, 'T');
    const bool droite = contient(bordureLigne, 'R'), bas = contient(bordureLigne, 'B');
    if (remplir_ || gauche || haut || droite || bas) {
        QByteArray X, Y, XR, YB;
        PDFAppendNumber(X, k_ * x, 2);
        PDFAppendNumber(Y, H - k_ * y, 2);
        PDFAppendNumber(XR, k_ * x + k_ * w, 2);
        PDFAppendNumber(YB, H - (y + h) * k_, 2);
        // One segment "x1 y1 m x2 y2 l S", ended as the border codes have always ended it.
        auto segment = [&](const QByteArray& x1, const QByteArray& y1, const QByteArray& x2, const QByteArray& y2, const char* fin) {
            c += x1;
            c += ' ';
            c += y1;
            c += " m ";
            c += x2;
            c += ' ';
            c += y2;
            c += fin;
        };
        if (remplir_) {
            c += X;
            c += ' ';
            c += Y;
            c += ' ';
            PDFAppendNumber(c, k_ * w, 2);
            c += ' ';
            PDFAppendNumber(c, -h * k_, 2);
            c += " re f\r";
        }
        if (gauche) segment(X, Y, X, YB, " l S\r");
        if (haut) segment(X, Y, XR, Y, " l S \r");
        if (droite) segment(XR, Y, XR, YB, " l S \r");
        if (bas) segment(X, YB, XR, YB, " l S \r");
        c += "\r\n";
    }
    bordure_ = QStringLiteral("0");

    const double ligneDeBase = H - (0.5 * h * k_ + k_ * y + 0.3 * taillePolice_);
    PDFAppendLine(c, QStringLiteral("q ") + couleurTexte_ + QLatin1Char(' '));
    if (souligne_) PDFAppendLine(c, PDFUnderline(1, texte, a + k_ * x, ligneDeBase));
    PDFAppendLine(c, QByteArrayLiteral("BT"));
    c += "/F";
    c += QByteArray::number(numeroPolice());
    c += ' ';
    c += QByteArray::number(taillePolice_);
    c += " Tf";
    c += "\r\n";
    PDFAppendNumber(c, a + k_ * x, 2);
    c += ' ';
    PDFAppendNumber(c, ligneDeBase, 2);
    c += " Td";
    c += "\r\n";
    ajouterTexteAffiche(c, texte);
    PDFAppendLine(c, QByteArrayLiteral("ET"));
    PDFAppendLine(c, QByteArrayLiteral("Q"));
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
