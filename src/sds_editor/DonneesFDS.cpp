/*
 * Converts the editor's field values to the strings kept in the label document and back, and
 * builds the keys they are kept under. It holds no state: the functions work in Coder_/Decoder_
 * pairs, and a pair must agree on its separator, ChrC(159) between the lines of a text, ChrC(160)
 * between the items of a list, row or the Sec3_6 text. Decoders take blank or out-of-range values
 * and fall back to a default or an empty result rather than report an error.
 */
#include "sds_editor/DonneesFDS.h"

#include "document/Outils_Texte.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"

#include <QRegularExpression>

#include <cmath>

namespace DonneesFDS {

namespace {
// Sizes of the editor's text-box arrays txtSec1 .. txtSec16 (section 14 has none).
constexpr int kTextes[17] = {0, 11, 8, 9, 16, 6, 7, 8, 11, 24, 6, 12, 6, 4, 0, 4, 7};
}  // namespace

// Section 16, index 2 gives "Sec16_2". Texte_Saisi_FDS parses this shape back, so the two must
// change together.
QString Cle_Texte(int section, int index) {
    return QStringLiteral("Sec") + QString::number(section) + u'_' + QString::number(index);
}

// Outside section 16 a non-blank value is enough to count as typed. Some fields of section 16 have
// a preset content, which counts as not typed; the comparison is made on the trimmed value.
bool Texte_Saisi_FDS(const QString& cle, const QString& valeur) {
    static const QRegularExpression texte(QStringLiteral("^sec(\\d+)_(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = texte.match(cle.trimmed());
    const QString v = valeur.trimmed();
    if (!m.hasMatch() || v.isEmpty()) return false;
    if (m.captured(1).toInt() != 16) return true;
    switch (m.captured(2).toInt()) {
        case 0: return v != kSec16_Reglement;
        case 2:
        case 3: return v != QStringLiteral("0");
        case 4: return v != kSec16_Abreviations;
        default: return true;
    }
}

QString Cle_Champ(int section, int index) { return QString::number(section) + u'-' + QString::number(index); }

QString Cle_ONU(int mode) { return QStringLiteral("Sec14_ONU") + QString::number(mode); }
QString Cle_ONU_Saisie(int mode) { return QStringLiteral("Sec14_ONU_Saisie") + QString::number(mode); }
QString Cle_Entree(int mode) { return QStringLiteral("Sec14_Entree") + QString::number(mode); }
QString Cle_Rang(int mode) { return QStringLiteral("Sec14_Rang") + QString::number(mode); }
QString Cle_Laissee(int mode) { return QStringLiteral("Sec14_Laissee") + QString::number(mode); }
QString Cle_Laissee_Entree(int mode) { return QStringLiteral("Sec14_LaisseeEntree") + QString::number(mode); }
QString Cle_Laissee_Rang(int mode) { return QStringLiteral("Sec14_LaisseeRang") + QString::number(mode); }
QString Cle_Jeu(const QString& cle, int j) { return cle + u'_' + QString::number(j); }

// Mode 1 with n = 3 gives "Sec14_IMDG3". The range test protects the array access; a mode outside
// 0 to 2 yields a null key.
QString Cle_Transport(int mode, int n) {
    static const char* const kModes[3] = {"ADR", "IMDG", "IATA"};
    if (mode < 0 || mode > 2) return QString();
    return QStringLiteral("Sec14_") + QLatin1String(kModes[mode]) + QString::number(n);
}

int Nombre_Textes(int section) { return section >= 1 && section <= 16 ? kTextes[section] : 0; }

// A text with line breaks that already contains the separator is not switched to line mode, since
// its own separators would come back as line breaks.
bool Texte_En_Lignes(bool modeLignesChamp, const QString& texte, QChar separateur) {
    return modeLignesChamp || ((texte.contains(u'\n') || texte.contains(u'\r')) && !texte.contains(separateur));
}

QString Coder_Texte(const QString& texte, bool modeLignes) {
    return modeLignes ? Joindre_Lignes(texte, ChrC(159)) : texte;
}

// The flag must be the one the text was coded with. A null result means nothing was stored, an
// empty non-null one that the stored value decodes to nothing.
QString Decoder_Texte(const QString& valeur, bool modeLignes) {
    if (valeur.isEmpty()) return QString();
    // Separer_Lignes of a value of blanks only is empty, not null: the field is then shown
    // empty, as stored.
    QString t = modeLignes ? Separer_Lignes(valeur, ChrC(159)) : valeur;
    if (t.isNull()) t = QLatin1String("");
    return t;
}

QString Coder_Sec3_6(const QString& texte) { return Joindre_Lignes(texte, ChrC(160)); }

QString Decoder_Sec3_6(const QString& valeur, bool modeLignes) {
    if (valeur.isEmpty()) return QString();
    QString t = modeLignes ? Separer_Lignes(valeur, ChrC(160)) : valeur;
    if (t.isNull()) t = QLatin1String("");
    return t;
}

QString Coder_Sec9(const QString& texte) { return Trim(texte); }

QString Coder_Interrupteur(bool coche) { return coche ? QStringLiteral("1") : QStringLiteral("0"); }

// The default serves blank values only: "2" or "True" gives false even when defaut is true.
bool Decoder_Interrupteur(const QString& valeur, bool defaut) {
    const QString v = valeur.trimmed();
    if (v.isEmpty()) return defaut;
    return v == QLatin1String("1");
}

QString Coder_Liste(const QStringList& items) { return items.join(ChrC(160)); }

// Empty items between separators are kept, so positions hold. An empty list and a list of one
// empty item are both stored as "", and both come back as an empty list.
QStringList Decoder_Liste(const QString& valeur) {
    if (valeur.isEmpty()) return {};
    return valeur.split(ChrC(160));
}

QStringList Decoder_Codes_Choisis(const QString& valeur) {
    QStringList codes;
    for (const QString& partie : Decoder_Liste(valeur))
        if (const QString code = Trim(partie); !code.isEmpty()) codes.append(code);
    return codes;
}

// "H225 : Liquide" gives "H225"; without a colon the whole trimmed entry is the code.
QString Code_Entree(const QString& entree) {
    const QString t = Trim(entree);
    const qsizetype deux = t.indexOf(u':');
    return deux < 0 ? t : Trim(t.left(deux));
}

// The space is the separator here, so a code with an inner space comes back from Decoder_Codes as
// several.
QString Coder_Codes(const QStringList& entrees) {
    QStringList codes;
    for (const QString& e : entrees) {
        const QString c = Code_Entree(e);
        if (!c.isEmpty()) codes.append(c);
    }
    return codes.join(u' ');
}

QStringList Decoder_Codes(const QString& valeur) {
    return valeur.split(u' ', Qt::SkipEmptyParts);
}

QString Coder_Ligne_Email(QStringList cellules) {
    if (!cellules.isEmpty() && cellules.last().isEmpty()) cellules.last() = QStringLiteral("q");
    return cellules.join(ChrC(160));
}

// The tick is taken off the end first, whatever the number of items, then the other cells are
// padded or cut to colonnes - 1. With 4 columns, the items a, b and a tick become a, b, an empty
// cell and the tick.
QStringList Decoder_Ligne_Email(const QString& valeur, int colonnes) {
    if (valeur.isEmpty() || colonnes <= 0) return {};
    QStringList items = valeur.split(ChrC(160));
    // The last item is the tick "A diffuser": kept as stored when ticked, the empty box else.
    const bool coche = items.takeLast().trimmed() == ChrC(254);
    QStringList cellules;
    for (int c = 0; c < colonnes - 1; ++c) cellules.append(items.value(c));
    cellules.append(coche ? QString(ChrC(254)) : QStringLiteral("q"));
    return cellules;
}

// An out-of-range number gives the default and is not clamped: with 0 to 5 and default 2, "7"
// gives 2. The range is tested before narrowing to int.
int Decoder_Entier(const QString& valeur, int mini, int maxi, int defaut) {
    if (Trim(valeur).isEmpty()) return defaut;
    const double x = Val(valeur);
    if (!std::isfinite(x)) return defaut;
    const long long n = CLng(x);
    return n < mini || n > maxi ? defaut : int(n);
}

QString Coder_Option_Sec9(int indexChoisi) { return QString::number(indexChoisi < 0 ? -1 : indexChoisi); }

// Property n owns options 2n and 2n + 1, and -1 means none chosen. For n = 3, "6" gives 6, while
// blank or "8" gives 7.
int Decoder_Option_Sec9(const QString& valeur, int n) {
    const QString v = valeur.trimmed();
    if (v.isEmpty()) return 2 * n + 1;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok && (i == -1 || i == 2 * n || i == 2 * n + 1)) return i;
    // A value naming an option of another property (a damaged document): the default.
    return 2 * n + 1;
}

QString Coder_Absence_REACH(int choisie) {
    // Neither chosen is stored empty, which every opening (older versions too) reads as
    // neither; "1" is the second explanation only.
    return choisie == 0 ? QStringLiteral("0") : choisie == 1 ? QStringLiteral("1") : QStringLiteral("");
}

// Blank must be tested before the number, or "neither" would be read as the first explanation.
int Decoder_Absence_REACH(const QString& valeur) {
    const QString v = valeur.trimmed();
    if (v.isEmpty()) return -1;
    return Val(v) == 0 ? 0 : 1;
}

QString Coder_Corps_Message(const QString& texte) {
    QString t = texte;
    // The pair goes first: replacing lone returns before it would turn one "\r\n" into two
    // separators. Decoding writes "\r\n" for every break, whichever form was typed.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.replace(u'\n', ChrC(159));
}

QString Decoder_Corps_Message(const QString& valeur) {
    QString t = valeur;
    return t.replace(ChrC(159), QStringLiteral("\r\n"));
}

// The order matches modes 0, 1 and 2 of Cle_Transport; readers rely on position alone, as no mode
// name is stored.
QString Coder_Positions_ONU(int adr, int imdg, int iata) {
    return QStringList{QString::number(adr), QString::number(imdg), QString::number(iata)}.join(ChrC(160));
}

}  // namespace DonneesFDS
