// KelvoPDF: colours, line width and dash, lines, rectangles, ellipses and polygons.
#include "pdf/KelvoPDF.h"

#include "platform/RuntimeVB.h"

#include <cmath>

namespace {

// Red, green and blue of a colour number R + 256 G + 65536 B.
std::array<int, 3> PDFSplitColor(long long c) {
    // Division drops the remainder, so blue comes off first, then green, and red is what is left.
    // For c = 33023, b = 0, g = 33023 / 256 = 128 and r = 33023 - 32768 = 255. The three parts
    // stay within 0 to 255 only when c lies between 0 and 16777215.
    const long long b = c / 65536;
    const long long g = (c - 65536 * b) / 256;
    const long long r = c - 65536 * b - 256 * g;
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

// Red, green and blue of "#RRGGBB": the last six characters are the hexadecimal digits.
std::array<int, 3> PDFHexColor(const QString& s) {
    // The zeros in front guarantee six characters even for a short text. "#FF8000" gives "FF8000",
    // while "#FF" gives "000#FF", whose pairs are "00", "0#" and "FF".
    const QString t = (QStringLiteral("000000") + s).right(6);
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = t.mid(2 * i, 2).toInt(&ok, 16);
        // A pair that is not hexadecimal counts as 0 and nothing is reported, so "#FF" ends as 0,
        // 0, 255.
        rgb[i] = ok ? v : 0;
    }
    return rgb;
}

}  // namespace

// PDF colour operators take components from 0 to 1, hence the division by 255: 128 becomes about
// 0.502. Only the genre "LINE" gives RG, the stroking colour; any other genre gives rg, the colour
// for fills and text.
QString KelvoPDF::PDFColorOperator(int r, int g, int b, const QString& genre) {
    auto composante = [](int v) { return PDFFormatNumber(static_cast<double>(static_cast<float>(v) / 255.0f), 3); };
    return composante(r) + QStringLiteral(" ") + composante(g) + QStringLiteral(" ") + composante(b)
           + (genre == QLatin1String("LINE") ? QStringLiteral(" RG") : QStringLiteral(" rg"));
}

// Turns a list, a "#RRGGBB" text or a number into a colour operator and returns it as text.
// Nothing is written to the page here: the setters store the result and the drawing methods append
// it later. titre, debut and fin serve only for the error message.
QString KelvoPDF::couleurDepuis(const QVariant& gColor, const QString& genre, const QString& titre, const QString& debut,
                                const QString& fin) {
    std::array<int, 3> rgb{};
    const auto type = gColor.typeId();
    if (type == QMetaType::QVariantList || type == QMetaType::fromType<QList<int>>().id()
        || type == QMetaType::fromType<QList<double>>().id()) {
        QList<double> valeurs;
        if (type == QMetaType::QVariantList)
            for (const QVariant& v : gColor.toList()) valeurs.append(v.toDouble());
        else if (type == QMetaType::fromType<QList<int>>().id())
            for (int v : gColor.value<QList<int>>()) valeurs.append(v);
        else
            valeurs = gColor.value<QList<double>>();
        // Missing components stay 0 and those after the third are ignored, so a list holding just
        // 255 gives pure red.
        for (int i = 0; i < 3 && i < valeurs.size(); ++i) rgb[i] = static_cast<int>(CLng(valeurs.at(i)));
    } else if (type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::Char) {
        const QString s = gColor.toString();
        // Colour names are not looked up: a text without the leading # is reported and rgb keeps
        // its zeros, which is black.
        if (s.startsWith(QLatin1Char('#'))) rgb = PDFHexColor(s);
        else messageErreur(debut + s + QStringLiteral(".\r\n") + fin, titre);
    } else {
        // Every remaining type is read as a colour number, with its fraction dropped. A value that
        // QVariant cannot convert gives 0, so it ends as black without a message.
        rgb = PDFSplitColor(static_cast<long long>(std::trunc(gColor.toDouble())));
    }
    // The last operator of each kind is kept: a sheet sets the same few colours over and over.
    DerniereCouleur& d = dernieresCouleurs_[genre == QLatin1String("LINE") ? 1 : 0];
    // Slot 1 serves "LINE" and slot 0 serves both "TEXT" and "BORDER", which can share it because
    // both use the rg operator. The faite flag is tested first so that a slot not yet filled
    // cannot pass for a match on rgb alone.
    if (!d.faite || d.rgb != rgb) {
        d.texte = PDFColorOperator(rgb[0], rgb[1], rgb[2], genre);
        d.rgb = rgb;
        d.faite = true;
    }
    return d.texte;
}

void KelvoPDF::PDFSetTextColor(const QVariant& gColor) {
    couleurTexte_ = couleurDepuis(gColor, QStringLiteral("TEXT"), QStringLiteral("Text Color Kordavin"),
                                  QStringLiteral("Invalid HTMl color set"), QStringLiteral("Set color to  black."));
}

// Stores the stroking colour, which the line methods append themselves and the closed shapes
// receive through lignesCouleurMode.
void KelvoPDF::PDFSetLineColor(const QVariant& gColor) {
    couleurLigne_ = couleurDepuis(gColor, QStringLiteral("LINE"), QStringLiteral("Line Color - Kordavin"),
                                  QStringLiteral("Invalid line color set "), QStringLiteral("Setting line color to black."));
}

// "BORDER" is not "LINE", so this yields an rg operator: it is the colour for the inside of
// shapes, used by lignesCouleurMode in modes 1 and 2.
void KelvoPDF::PDFSetDrawColor(const QVariant& gColor) {
    couleurRemplissage_ = couleurDepuis(gColor, QStringLiteral("BORDER"), QStringLiteral("Draw Color - Kordavin"),
                                        QStringLiteral("Invalid Draw Color set "), QStringLiteral("Using black."));
}

void KelvoPDF::PDFSetLineStyle(int pLineStyle) {
    // Dash lengths are scaled by k_ and cut to whole numbers: with k_ = 2.5, l(7) is 17.5 and is
    // written as 17.
    auto l = [this](double facteur) { return QString::number(static_cast<long long>(std::trunc(facteur * k_))); };
    // The bracketed numbers alternate drawn and blank lengths, and the 0 after them starts the
    // pattern at its beginning. Style 1 is dashes, style 2 dash and dot, style 3 dash and two
    // dots; empty brackets mean a solid line.
    switch (pLineStyle) {
    case 0: styleLigne_ = QStringLiteral("[] 0 d"); break;
    case 1: styleLigne_ = QStringLiteral("[%1 %2 ] 0 d").arg(l(16), l(8)); break;
    case 2: styleLigne_ = QStringLiteral("[%1 %2 %3 %4 ] 0 d").arg(l(8), l(7), l(2), l(7)); break;
    case 3: styleLigne_ = QStringLiteral("[%1 %2 %3 %4 %5 %6 ] 0 d").arg(l(8), l(4), l(2), l(4), l(2), l(4)); break;
    default:
        messageErreur(QStringLiteral("Line style set incorrectly : %1.\r\nLine style set to solid.").arg(pLineStyle),
                      QStringLiteral("Line Style - Kordavin"));
        styleLigne_ = QStringLiteral("[] 0 d");
    }
}

void KelvoPDF::PDFSetDrawMode(int pDrawMode) {
    // An empty mode means outline only, "D" fill only and "DB" fill with outline.
    // lignesCouleurMode and operateurPeinture both test these exact texts, so a new mode has to be
    // added to all three methods.
    switch (pDrawMode) {
    case 0: modeDessin_.clear(); break;
    case 1: modeDessin_ = QStringLiteral("D"); break;
    case 2: modeDessin_ = QStringLiteral("DB"); break;
    default:
        messageErreur(QStringLiteral("Draw Mode set incorrectly : %1.\r\nDraw mode set to normal").arg(pDrawMode),
                      QStringLiteral("Object Rectangle - Kordavin"));
        modeDessin_.clear();
    }
}

// Appends just the colours that the current mode needs: the line colour for an outline, the fill
// colour for "D", and both for "DB", where the B operator fills and strokes at once.
void KelvoPDF::lignesCouleurMode() {
    if (modeDessin_.isEmpty()) {
        PDFAppendLine(contenu_, couleurLigne_);
    } else {
        PDFAppendLine(contenu_, couleurRemplissage_);
        if (modeDessin_ == QLatin1String("DB")) PDFAppendLine(contenu_, couleurLigne_);
    }
}

// The re operator already closes its path, so a rectangle needs only f, while other shapes get h
// to close the path first. The s operator closes and strokes. B does not close, so in "DB" mode
// the caller's path must already end where it began.
QString KelvoPDF::operateurPeinture(bool rectangle) const {
    if (modeDessin_ == QLatin1String("D")) return rectangle ? QStringLiteral("f") : QStringLiteral("h f");
    if (modeDessin_ == QLatin1String("DB")) return QStringLiteral("B");
    return QStringLiteral("s");
}

// Callers measure y downwards from the top of the page, but PDF measures it upwards from the
// bottom. With a page height of 842 and k_ = 2, y = 100 is written as 842 - 200 = 642.
// hauteurPage() is therefore not multiplied by k_.
void KelvoPDF::PDFMoveTo(double x, double y) {
    PDFAppendLine(contenu_, PDFFormatNumber(k_ * x, 2) + QStringLiteral(" ") + PDFFormatNumber(hauteurPage() - k_ * y, 2)
                                + QStringLiteral(" m"));
}

// Extends the path from the current point, so a PDFMoveTo must come before the first call.
void KelvoPDF::PDFLineTo(double x, double y) {
    PDFAppendLine(contenu_, PDFFormatNumber(k_ * x, 2) + QStringLiteral(" ") + PDFFormatNumber(hauteurPage() - k_ * y, 2)
                                + QStringLiteral(" l"));
}

// Takes two control points and an end point, already scaled and flipped to page coordinates,
// unlike PDFMoveTo and PDFLineTo. It only returns the text; the caller appends it.
QString KelvoPDF::PDFArc(double x1, double y1, double x2, double y2, double x3, double y3) const {
    const QString sp = QStringLiteral(" ");
    return PDFFormatNumber(x1, 2) + sp + PDFFormatNumber(y1, 2) + sp + PDFFormatNumber(x2, 2) + sp + PDFFormatNumber(y2, 2)
           + sp + PDFFormatNumber(x3, 2) + sp + PDFFormatNumber(y3, 2) + QStringLiteral(" c");
}

// This replaces the colour stored by PDFSetDrawColor. After a horizontal or vertical line, a
// filled shape takes the line colour unless the draw colour is set again.
void KelvoPDF::couleurRemplissageDeLigne() {
    // The fill colour takes the line colour, in its non-stroking form.
    if (couleurLigne_.endsWith(QLatin1String("RG"))) couleurRemplissage_ = couleurLigne_.chopped(2) + QStringLiteral("rg");
    else couleurRemplissage_ = couleurLigne_.chopped(1) + QStringLiteral("g");
}

void KelvoPDF::PDFDrawLineHor(double x, double y, double w) {
    couleurRemplissageDeLigne();
    // A line starting with % is a comment in PDF content, so these markers delimit the drawing
    // without changing it.
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_LNH/%"));
    PDFAppendLine(contenu_, styleLigne_);
    PDFMoveTo(x, y);
    PDFLineTo(x + w, y);
    PDFAppendLine(contenu_, couleurLigne_);
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w S"));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_LNH/%"));
    // The current position moves to the far end of the line.
    x_ = x + w;
    y_ = y;
}

void KelvoPDF::PDFDrawLineVer(double x, double y, double h) {
    couleurRemplissageDeLigne();
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_LNV/%"));
    PDFAppendLine(contenu_, styleLigne_);
    PDFMoveTo(x, y);
    // y grows downwards for callers, so a positive h draws towards the bottom of the page.
    PDFLineTo(x, y + h);
    PDFAppendLine(contenu_, couleurLigne_);
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w S"));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_LNV/%"));
    x_ = x;
    y_ = y + h;
}

// Unlike the horizontal and vertical versions, this one leaves the fill colour alone.
void KelvoPDF::PDFDrawLine(double X1, double Y1, double X2, double Y2) {
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_LN/%"));
    PDFAppendLine(contenu_, styleLigne_);
    PDFMoveTo(X1, Y1);
    PDFLineTo(X2, Y2);
    PDFAppendLine(contenu_, couleurLigne_);
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w S"));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_LN/%"));
    // The position becomes the lower right corner of the box around the line, not its second
    // point: from (50, 80) to (10, 20) it ends at (50, 80).
    x_ = std::max(X1, X2);
    y_ = std::max(Y1, Y2);
}

void KelvoPDF::PDFDrawRectangle(double x, double y, double w, double h, const QString& URLLink) {
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_RECT/%"));
    lignesCouleurMode();
    PDFAppendLine(contenu_, styleLigne_);
    const QString sp = QStringLiteral(" ");
    // The rectangle starts at its top left corner, and the negative height makes it extend
    // downwards in PDF coordinates.
    PDFAppendLine(contenu_, PDFFormatNumber(k_ * x, 2) + sp + PDFFormatNumber(hauteurPage() - k_ * y, 2) + sp
                                + PDFFormatNumber(k_ * w, 2) + sp + PDFFormatNumber(-h * k_, 2) + QStringLiteral(" re ")
                                + operateurPeinture(true));
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w S"));
    // The text colour turns white ahead of the link step and is not put back here, so set it again
    // before writing other text.
    PDFSetTextColor(16777215);
    // These link fields must be filled before PDFCheckLink is called; typeLien_ is emptied again
    // once it returns.
    typeLien_ = QStringLiteral("RECTANGLE");
    libelleLien_ = QStringLiteral("LINK");
    largeurLienRect_ = static_cast<int>(CLng(w));
    PDFCheckLink(URLLink, QStringLiteral("RECTANGLE"), std::trunc(x + 5), std::trunc(y + h / 2));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_RECT/%"));
    typeLien_.clear();
    x_ = x;
    y_ = y + h;
}

// x and y are the top left corner of the surrounding box, and rx and ry are its full width and
// height, not radii. An ry of 0 gives a circle.
void KelvoPDF::PDFDrawEllipse(double x, double y, double rx, double ry, const QString& URLLink) {
    if (ry == 0) ry = rx;
    // With x = 10, y = 20, rx = 40 and ry = 0, a and b are 20, the centre is (30, 40) and ca and
    // cb are 11.
    const double a = rx / 2, b = ry / 2;
    const double cx = x + a, cy = y + b;
    const double ca = a * 11 / 20, cb = b * 11 / 20;  // the curve constant 0.55
    const double H = hauteurPage();
    lignesCouleurMode();
    PDFAppendLine(contenu_, styleLigne_);
    PDFAppendLine(contenu_, PDFFormatNumber(k_ * x, 2) + QStringLiteral(" ") + PDFFormatNumber(H - k_ * cy, 2)
                                + QStringLiteral(" m"));
    auto arc = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        PDFAppendLine(contenu_, PDFArc(k_ * x1, H - k_ * y1, k_ * x2, H - k_ * y2, k_ * x3, H - k_ * y3));
    };
    // Four quarter curves run from the leftmost point to the top, the right, the bottom and back.
    // Each starts where the previous one ended, so their order matters, and the outline is closed
    // even for the B operator.
    arc(x, cy - cb, cx - ca, y, cx, y);
    arc(cx + ca, y, x + rx, cy - cb, x + rx, cy);
    arc(x + rx, cy + cb, cx + ca, y + ry, cx, y + ry);
    arc(cx - ca, y + ry, x, cy + cb, x, cy);
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w ") + operateurPeinture(false));
    PDFSetTextColor(16777215);
    typeLien_ = QStringLiteral("ELLIPSE");
    libelleLien_ = QStringLiteral("LINK");
    PDFCheckLink(URLLink, QStringLiteral("ELLIPSE"), std::trunc(x - a), std::trunc(cy - cb));
    typeLien_.clear();
    x_ = x;
    y_ = y + b;
}

// pParam is a flat list of x and y pairs: 0, 0, 10, 0, 10, 5 describes a triangle. The current
// position is left unchanged.
void KelvoPDF::PDFDrawPolygon(const QList<double>& pParam) {
    const qsizetype points = pParam.size() / 2;  // an odd last number has no partner and is ignored
    if (points < 1) return;
    lignesCouleurMode();
    PDFAppendLine(contenu_, QByteArrayLiteral("%DEBUT_POLY/%"));
    PDFAppendLine(contenu_, styleLigne_);
    PDFMoveTo(pParam.at(0), pParam.at(1));
    for (qsizetype i = 1; i < points; ++i) PDFLineTo(pParam.at(2 * i), pParam.at(2 * i + 1));
    // Returning to the first point draws the last side, which the B operator would otherwise leave
    // without a stroke.
    PDFLineTo(pParam.at(0), pParam.at(1));
    PDFAppendLine(contenu_, PDFFormatNumber(largeurLigne_ * k_, 2) + QStringLiteral(" w ") + operateurPeinture(false));
    PDFAppendLine(contenu_, QByteArrayLiteral("%FIN_POLY/%"));
}
