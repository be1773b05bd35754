/*
 * Splits a restricted form of XML into start tags, end tags and texts, working directly on the
 * caller's bytes. The constructor checks the encoding of the whole input and reads the XML
 * declaration; suivant then moves p_ forward one token at a time. Names, attribute values and
 * texts are kept as pointers into those bytes and decoded only when attribut or ajouterTexte asks
 * for them, so the bytes must outlive the reader. Anything outside the restricted form sets
 * irregulier_ and ends the tokens with FinDocument, so a caller must tell that end from a normal
 * one before relying on what it read.
 */
#include "platform/xml_simple.h"

#include <cstdint>
#include <cstring>

namespace {

bool blancXml(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool debutNomXml(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool suiteNomXml(char c) { return debutNomXml(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// A character XML allows.
bool caractereXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Strict UTF-8 of characters XML allows (tab, line feed and carriage return the only control
// characters; no surrogate, no U+FFFE or U+FFFF).
bool utf8Xml(const unsigned char* p, const unsigned char* f) {
    while (p < f) {
        // Eight ASCII bytes of 0x20 or more at a time.
        if (f - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            // The first term finds bytes of 0x80 or more, the subtraction those below 0x20: 0x0A -
            // 0x20 gives 0xEA, whose high bit is set. A borrow can only come from a byte that
            // already fails the test, so it never hides one. A tab or line feed also fails here
            // and is then accepted by the single-byte path below.
            if (((w | (w - 0x2020202020202020ULL)) & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) return false;
            ++p;
            continue;
        }
        int n;
        char32_t cp;
        // n is the number of continuation bytes. 0xC0 and 0xC1 are left out because they could
        // only start overlong forms, which is why two-byte sequences need no range check
        // afterwards.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence takes n + 1 bytes, so exactly n remaining bytes are already too few.
        if (f - p <= n) return false;
        for (int k = 1; k <= n; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC,
            // the euro sign.
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Refuses overlong forms (E0 80 80 would decode to 0), surrogates and the two
        // noncharacters.
        if (n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)) return false;
        if (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        p += n + 1;
    }
    return true;
}

bool commenceParXml(const char* p, const char* f, const char* mot) {
    const size_t n = std::strlen(mot);
    return size_t(f - p) >= n && std::memcmp(p, mot, n) == 0;
}

// The reference after a '&' at `p` (the five predefined entities, &#n; and &#xh;): its
// character, `p` moved past the ';'. False when it is anything else.
bool referenceXml(const char*& p, const char* f, char32_t& c) {
    static constexpr struct {
        const char* nom;
        char32_t c;
    } kEntites[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& e : kEntites) {
        if (commenceParXml(p, f, e.nom)) {
            p += std::strlen(e.nom);
            c = e.c;
            return true;
        }
    }
    if (p >= f || *p != '#') return false;
    ++p;
    const bool hexa = p < f && *p == 'x';
    if (hexa) ++p;
    char32_t v = 0;
    int chiffres = 0;
    for (; p < f && *p != ';'; ++p, ++chiffres) {
        int d;
        if (*p >= '0' && *p <= '9') d = *p - '0';
        else if (hexa && *p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
        else if (hexa && *p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
        else return false;
        // Seven digits stay far below the 32-bit limit even in hexadecimal (0xFFFFFFF), so v
        // cannot wrap round to an allowed character. Leading zeros count as digits too.
        if (chiffres >= 7) return false;
        v = v * (hexa ? 16 : 10) + char32_t(d);
    }
    if (p >= f || chiffres == 0 || !caractereXml(v)) return false;
    ++p;
    c = v;
    return true;
}

void ajouterUtf8Xml(QString& s, const char* d, const char* f) {
    // QString::fromUtf8 drops a byte order mark at the start of its bytes; inside a text it
    // is a character (U+FEFF) and stays one.
    while (commenceParXml(d, f, "\xEF\xBB\xBF")) {
        s.append(QChar(0xFEFF));
        d += 3;
    }
    if (d < f) s.append(QString::fromUtf8(d, f - d));
}

// Adds the bytes (checked already), entities replaced and line ends made "\n", to `s`.
void decoderXml(const char* d, const char* f, QString& s) {
    // Start of the run not yet copied. Ordinary bytes only move c; the run is added in one piece
    // when a reference, a carriage return or the end is met.
    const char* suite = d;
    for (const char* c = d; c < f;) {
        if (*c == '&') {
            ajouterUtf8Xml(s, suite, c);
            ++c;
            char32_t v = 0;
            // The result is not tested because verifier has already accepted every reference in
            // these bytes. A carriage return written as &#13; is added here as it is; only raw
            // ones become line feeds.
            referenceXml(c, f, v);
            if (v < 0x10000) {
                s.append(QChar(char16_t(v)));
            } else {
                // Beyond U+FFFF a character takes two UTF-16 units, which fromUcs4 produces.
                const char32_t u[1] = {v};
                s.append(QString::fromUcs4(u, 1));
            }
            suite = c;
        } else if (*c == '\r') {
            ajouterUtf8Xml(s, suite, c);
            s.append(u'\n');
            ++c;
            // Takes the line feed of a CR LF pair along, so the pair gives one "\n" and not two.
            if (c < f && *c == '\n') ++c;
            suite = c;
        } else {
            ++c;
        }
    }
    ajouterUtf8Xml(s, suite, f);
}

}  // namespace

// Checking the UTF-8 of all the bytes up front lets the later steps scan byte by byte and decode
// without testing sequences again.
XmlSimple::XmlSimple(QByteArrayView octets) : p_(octets.data()), fin_(octets.data() + octets.size()) {
    if (!utf8Xml(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(fin_)) || !lirePrologue())
        irregulier_ = true;
}

// Puts the reader in its final irregular state: from then on suivant returns FinDocument without
// reading further.
XmlSimple::Jeton XmlSimple::arreter() {
    irregulier_ = true;
    return FinDocument;
}

// Moves p_ past an optional byte order mark and an optional XML declaration; having neither is
// accepted. In the declaration, version 1.0 must come first, then optionally encoding, then
// standalone, in that order.
bool XmlSimple::lirePrologue() {
    if (commenceParXml(p_, fin_, "\xEF\xBB\xBF")) p_ += 3;
    if (!commenceParXml(p_, fin_, "<?xml")) return true;
    p_ += 5;
    const auto egal = [&] {
        blancs();
        if (p_ >= fin_ || *p_ != '=') return false;
        ++p_;
        blancs();
        return true;
    };
    // A value in quotes, which `accepte` checks.
    const auto valeur = [&](auto accepte) {
        if (!egal() || p_ >= fin_ || (*p_ != '"' && *p_ != '\'')) return false;
        const char q = *p_++;
        const char* d = p_;
        while (p_ < fin_ && *p_ != q) ++p_;
        if (p_ >= fin_) return false;
        const QByteArrayView v(d, p_ - d);
        ++p_;
        return accepte(v);
    };
    // The blank is required, so another instruction whose name merely begins with "xml", such as
    // <?xml-stylesheet, is refused here.
    if (p_ >= fin_ || !blancXml(*p_)) return false;
    blancs();
    if (!commenceParXml(p_, fin_, "version")) return false;
    p_ += 7;
    if (!valeur([](QByteArrayView v) { return v == "1.0"; })) return false;
    bool encodage = false, autonome = false;
    for (;;) {
        const char* avant = p_;
        blancs();
        if (commenceParXml(p_, fin_, "?>")) {
            p_ += 2;
            return true;
        }
        // No blank was skipped, so two items touch, as in version="1.0"encoding="utf-8".
        if (p_ == avant) return false;
        if (!encodage && !autonome && commenceParXml(p_, fin_, "encoding")) {
            p_ += 8;
            encodage = true;
            if (!valeur([](QByteArrayView v) { return v.compare("utf-8", Qt::CaseInsensitive) == 0; })) return false;
        } else if (!autonome && commenceParXml(p_, fin_, "standalone")) {
            p_ += 10;
            autonome = true;
            if (!valeur([](QByteArrayView v) { return v == "yes" || v == "no"; })) return false;
        } else {
            return false;
        }
    }
}

// Reads an ASCII name with at most one colon: "x:row" gives prefix "x" and local name "row", while
// "row" gives an empty prefix. In "a:b:c" it stops at the second colon, which the callers then
// refuse because they expect a blank, "=" or the end of the tag there.
bool XmlSimple::lireNom(QByteArrayView& nom, QByteArrayView& prefixe, QByteArrayView& local) {
    const char* d = p_;
    if (p_ >= fin_ || !debutNomXml(*p_)) return false;
    ++p_;
    while (p_ < fin_ && suiteNomXml(*p_)) ++p_;
    const char* deuxPoints = nullptr;
    if (p_ < fin_ && *p_ == ':') {
        deuxPoints = p_++;
        if (p_ >= fin_ || !debutNomXml(*p_)) return false;
        ++p_;
        while (p_ < fin_ && suiteNomXml(*p_)) ++p_;
    }
    nom = QByteArrayView(d, p_ - d);
    prefixe = deuxPoints ? QByteArrayView(d, deuxPoints - d) : QByteArrayView();
    local = deuxPoints ? QByteArrayView(deuxPoints + 1, p_ - deuxPoints - 1) : nom;
    return true;
}

bool XmlSimple::declare(QByteArrayView prefixe) const {
    for (const Espace& e : espaces_)
        if (e.prefixe == prefixe) return true;
    return false;
}

// Checks a text or an attribute value without decoding it. `simple` stays true when each byte is
// its own character, so ASCII with no reference and no carriage return; attribut and ajouterTexte
// then copy without the decoder. "a b" is simple, "a&lt;b" and "é" are not.
bool XmlSimple::verifier(const char* d, const char* f, bool attribut, bool& simple) {
    simple = true;
    for (const char* c = d; c < f;) {
        const unsigned char b = static_cast<unsigned char>(*c);
        if (b == '&') {
            simple = false;
            ++c;
            char32_t v;
            if (!referenceXml(c, f, v)) return false;
            continue;
        }
        if (attribut) {
            // A blank other than a space would be made a space: left to QXmlStreamReader.
            if (b == '<' || b == '\t' || b == '\n' || b == '\r') return false;
        } else if (b == ']' && commenceParXml(c, f, "]]>")) {
            return false;
        }
        if (b >= 0x80 || b == '\r') simple = false;
        ++c;
    }
    return true;
}

bool XmlSimple::lireBalise() {
    constexpr int kProfondeurMax = 256;
    ++p_;  // '<'
    QByteArrayView nom, prefixe, local;
    if (!lireNom(nom, prefixe, local)) return false;
    // Depth of the element being opened, 1 for the root. Prefixes declared in this tag carry it,
    // so that fermer can tell when they go out of scope.
    const int profondeur = int(ouverts_.size()) + 1;
    if (profondeur > kProfondeurMax) return false;
    attributs_.clear();
    // Prefixes from this index on belong to this tag. Only these are compared for duplicates,
    // since an inner element may declare an outer prefix again.
    const size_t espacesAvant = espaces_.size();
    bool defaut = false;
    const auto reserve = [](QByteArrayView v) {
        return v.contains("w3.org/XML/1998/namespace") || v.contains("w3.org/2000/xmlns");
    };
    for (;;) {
        const char* avant = p_;
        blancs();
        if (p_ >= fin_) return false;
        if (*p_ == '>') {
            ++p_;
            break;
        }
        if (*p_ == '/') {
            if (p_ + 1 >= fin_ || p_[1] != '>') return false;
            p_ += 2;
            // An empty tag such as <c/> gives two tokens: Debut now, and Fin at the next call of
            // suivant, which also closes the element.
            finEnAttente_ = true;
            break;
        }
        if (p_ == avant) return false;  // attributes are apart
        QByteArrayView an, ap, al;
        if (!lireNom(an, ap, al)) return false;
        blancs();
        if (p_ >= fin_ || *p_ != '=') return false;
        ++p_;
        blancs();
        if (p_ >= fin_ || (*p_ != '"' && *p_ != '\'')) return false;
        const char q = *p_++;
        const char* d = p_;
        const char* f = static_cast<const char*>(std::memchr(p_, q, size_t(fin_ - p_)));
        if (!f) return false;
        bool simple = true;
        if (!verifier(d, f, true, simple)) return false;
        p_ = f + 1;
        const QByteArrayView valeur(d, f - d);
        if (an == "xmlns") {
            // A default namespace is checked but not recorded, because names without a prefix are
            // never looked up.
            if (defaut || reserve(valeur)) return false;
            defaut = true;
            continue;
        }
        if (ap == "xmlns") {
            if (al == "xml" || al == "xmlns" || valeur.isEmpty() || reserve(valeur)) return false;
            for (size_t k = espacesAvant; k < espaces_.size(); ++k)
                if (espaces_[k].prefixe == al) return false;
            espaces_.push_back({al, profondeur});
            continue;
        }
        // Compares local names only, so a:id and b:id in one tag are refused. Only prefixes are
        // recorded, not their addresses, so it cannot be told here whether both mean the same
        // namespace.
        for (const Attribut& a : attributs_)
            if (a.local == al) return false;
        attributs_.push_back({an, al, ap, valeur, simple});
    }
    // Done after the whole tag is read, because a prefix may be declared after its use, as in <x:a
    // x:b="1" xmlns:x="u">.
    if (!prefixe.isEmpty() && (prefixe == "xml" || prefixe == "xmlns" || !declare(prefixe))) return false;
    for (const Attribut& a : attributs_)
        if (!a.prefixe.isEmpty() && a.prefixe != "xml" && !declare(a.prefixe)) return false;
    ouverts_.push_back(nom);
    local_ = local;
    racineLue_ = true;
    return true;
}

void XmlSimple::fermer() {
    // The name must go first, as the loop compares with the number of elements still open. In <a
    // xmlns:x="u"><b/></a>, x has depth 1: closing b leaves one element open and keeps x, closing
    // a leaves none and drops it.
    ouverts_.pop_back();
    while (!espaces_.empty() && espaces_.back().profondeur > int(ouverts_.size())) espaces_.pop_back();
}

bool XmlSimple::lireFinBalise() {
    p_ += 2;  // "</"
    QByteArrayView nom, prefixe, local;
    if (!lireNom(nom, prefixe, local)) return false;
    blancs();
    if (p_ >= fin_ || *p_ != '>') return false;
    ++p_;
    // Compares the names as written, prefix included: </y:a> does not close <x:a>, even if both
    // prefixes stand for the same namespace.
    if (ouverts_.empty() || ouverts_.back() != nom) return false;
    fermer();
    local_ = local;
    return true;
}

// Gives the next token. Attributes stay those of the last start tag until another one is read, and
// a text stays available until the next text. Comments, CDATA sections, DOCTYPE and processing
// instructions all end in arreter, since lireBalise finds no name after "<".
XmlSimple::Jeton XmlSimple::suivant() {
    if (irregulier_ || termine_) return FinDocument;
    // local_ still holds the name of the empty tag, as nothing has been read since its Debut.
    if (finEnAttente_) {
        finEnAttente_ = false;
        fermer();
        return Fin;
    }
    for (;;) {
        if (p_ >= fin_) {
            // The end is regular only after a root that has been closed; an empty document or one
            // with an element still open is irregular.
            if (racineLue_ && ouverts_.empty()) {
                termine_ = true;
                return FinDocument;
            }
            return arreter();
        }
        if (*p_ != '<') {
            const char* d = p_;
            const char* f = static_cast<const char*>(std::memchr(p_, '<', size_t(fin_ - p_)));
            if (!f) f = fin_;
            p_ = f;
            if (ouverts_.empty()) {  // outside the root: blanks only
                for (const char* c = d; c < f; ++c)
                    if (!blancXml(*c)) return arreter();
                continue;
            }
            if (!verifier(d, f, false, texteSimple_)) return arreter();
            texte_ = d;
            texteFin_ = f;
            return Texte;
        }
        if (p_ + 1 >= fin_) return arreter();
        if (p_[1] == '/') return lireFinBalise() ? Fin : arreter();
        if (racineLue_ && ouverts_.empty()) return arreter();  // a second root, a comment, ...
        return lireBalise() ? Debut : arreter();
    }
}

// Looks an attribute up by its name as written, prefix included. A missing attribute and an empty
// one both leave `valeur` empty.
void XmlSimple::attribut(QLatin1StringView nom, QString& valeur) const {
    const QByteArrayView n(nom.data(), nom.size());
    valeur.resize(0);  // keeps its room: no allocation per tag
    for (const Attribut& a : attributs_) {
        if (a.nom != n) continue;
        if (a.simple) {
            valeur.resize(a.valeur.size());
            char16_t* d = reinterpret_cast<char16_t*>(valeur.data());
            // A simple value holds only ASCII, so each byte widens to one UTF-16 unit of the same
            // value.
            for (qsizetype i = 0; i < a.valeur.size(); ++i) d[i] = static_cast<unsigned char>(a.valeur[i]);
        } else {
            decoderXml(a.valeur.data(), a.valeur.data() + a.valeur.size(), valeur);
        }
        return;
    }
}

void XmlSimple::ajouterTexte(QString& s) const {
    if (!texteSimple_) {
        decoderXml(texte_, texteFin_, s);
    } else if (s.isEmpty()) {
        s = QString::fromLatin1(texte_, texteFin_ - texte_);
    } else {
        s.append(QLatin1StringView(texte_, texteFin_ - texte_));
    }
}

// To be called just after a Debut: reads up to the matching end tag and joins the texts at every
// depth, so <a>x<b>y</b>z</a> gives "xyz". The recursion is bounded by the depth limit in
// lireBalise. On irregular input it returns what was gathered so far, so the caller has to check
// for that state.
QString XmlSimple::texteElement() {
    QString s;
    for (;;) {
        switch (suivant()) {
        case Texte: ajouterTexte(s); break;
        case Debut: s += texteElement(); break;
        case Fin:
        case FinDocument: return s;
        case Autre: break;
        }
    }
}

void XmlSimple::sauterElement() {
    // Counts the element whose Debut was just read; its own Fin brings the count to 0. An empty
    // tag works too, as its pending Fin is the first token received. FinDocument must leave the
    // loop, since no Fin would ever follow it.
    int profondeur = 1;
    while (profondeur > 0) {
        switch (suivant()) {
        case Debut: ++profondeur; break;
        case Fin: --profondeur; break;
        case FinDocument: return;
        default: break;
        }
    }
}
