#pragma once
// A fast reader of the plain XML that spreadsheet programs write, for the large parts of an
// .xlsx (the sheet, the shared strings). It reads UTF-8 bytes held in memory and gives the
// same start tags, end tags and texts as QXmlStreamReader, without a QString per name or
// attribute.
//
// It knows only a strict part of XML: an optional UTF-8 byte order mark and declaration
// (version 1.0, encoding UTF-8), one root element, ASCII names with at most one prefix (each
// declared), attributes in quotes without tab or line break, texts with the five predefined
// entities and character references. Anything else, well-formed or not (a comment, CDATA, a
// processing instruction, a DOCTYPE, another encoding, invalid UTF-8, a control character,
// an unknown entity, tags that do not match, ...), makes the reading stop as irregulier():
// the caller then reads the part again with QXmlStreamReader, which decides. So whatever this
// reader gives in full, QXmlStreamReader would have given the same.
//
// The buffer must outlive the reader.

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <vector>

class XmlSimple {
public:
    // Autre: a token the readers of the parts pass over (QXmlStreamReader's comments,
    // processing instructions, ...); this reader never gives one.
    enum Jeton { Debut, Fin, Texte, Autre, FinDocument };

    explicit XmlSimple(QByteArrayView octets);

    // The next token; FinDocument at the end of the document, and from then on, also when
    // the reading stops as irregular.
    Jeton suivant();
    bool atEnd() const { return termine_ || irregulier_; }
    // The document left the strict part this reader knows (see above).
    bool irregulier() const { return irregulier_; }

    // The local name of the current start or end tag is `nom`.
    bool nomEst(QLatin1StringView nom) const { return local_ == QByteArrayView(nom.data(), nom.size()); }
    // The value of the current start tag's attribute of that qualified name, entities
    // replaced, into `valeur` (whose room is used again); "" when it has none.
    void attribut(QLatin1StringView nom, QString& valeur) const;
    QString attribut(QLatin1StringView nom) const {
        QString v;
        attribut(nom, v);
        return v;
    }
    // Adds the current text, entities replaced and line ends made "\n", to `s`.
    void ajouterTexte(QString& s) const;

    // At a start tag: the texts of the element and of all its descendants, joined; reads up
    // to its end tag (as QXmlStreamReader::readElementText with IncludeChildElements).
    QString texteElement();
    // At a start tag: reads up to its end tag.
    void sauterElement();

private:
    struct Attribut {
        QByteArrayView nom, local, prefixe, valeur;
        bool simple;  // ASCII, no entity: the bytes are the value
    };
    struct Espace {
        QByteArrayView prefixe;
        int profondeur;
    };

    Jeton arreter();  // stops the reading as irregular
    bool lirePrologue();
    bool lireNom(QByteArrayView& nom, QByteArrayView& prefixe, QByteArrayView& local);
    bool lireBalise();
    bool lireFinBalise();
    void fermer();
    // Checks a text (or an attribute's value) between its tags (its quotes); `simple` tells
    // whether its bytes are its characters (ASCII, no entity, no carriage return).
    static bool verifier(const char* debut, const char* fin, bool attribut, bool& simple);
    bool declare(QByteArrayView prefixe) const;
    void blancs() {
        while (p_ < fin_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\t' || *p_ == '\r')) ++p_;
    }

    const char* p_;
    const char* fin_;
    bool termine_ = false;
    bool irregulier_ = false;
    bool racineLue_ = false;
    bool finEnAttente_ = false;
    QByteArrayView local_;
    const char* texte_ = nullptr;
    const char* texteFin_ = nullptr;
    bool texteSimple_ = false;
    std::vector<Attribut> attributs_;
    std::vector<QByteArrayView> ouverts_;  // qualified names of the open elements
    std::vector<Espace> espaces_;          // declared prefixes, by depth
};
