#pragma once
// What the published data sheet reads of the editor (frmFDS) and of the main window
// (frmKordavin), by control name: texts of text boxes, captions of labels, buttons, frames and
// tabs, ticks of check boxes and option buttons, list items with their selected state, grid
// cells and a few numbers (slider, picture box size). The program fills it from the windows
// (Lire_Controles_FDS); tests fill it by hand, so the document is laid out without widgets.
//
// Names are those of the windows' controls; an element of a control array is named with its
// index: "txtSec3(0)", "sstVLEVME(1)" (tab 1 of a tab control). A name never filled reads as
// empty, unticked, without items or rows, or as the default number given.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ControlesFDS {
public:
    static QString Nom(const QString& controle, int index) {
        return controle + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

    QString Texte(const QString& nom) const { return textes_.value(nom); }
    QString Texte(const QString& controle, int index) const { return Texte(Nom(controle, index)); }
    QString Legende(const QString& nom) const { return legendes_.value(nom); }
    QString Legende(const QString& controle, int index) const { return Legende(Nom(controle, index)); }
    bool Coche(const QString& nom) const { return coches_.value(nom, false); }
    bool Coche(const QString& controle, int index) const { return Coche(Nom(controle, index)); }
    QStringList Elements(const QString& nom) const { return elements_.value(nom); }
    QStringList Elements(const QString& controle, int index) const { return Elements(Nom(controle, index)); }
    // Selected state of item k of a list; false outside the list.
    bool Choisi(const QString& nom, int k) const;
    int Lignes(const QString& grille) const { return static_cast<int>(grilles_.value(grille).size()); }
    QString Cellule(const QString& grille, int ligne, int colonne) const;
    int Valeur(const QString& nom, int defaut = 0) const { return valeurs_.value(nom, defaut); }

    void setTexte(const QString& nom, const QString& texte) { textes_.insert(nom, texte); }
    void setLegende(const QString& nom, const QString& legende) { legendes_.insert(nom, legende); }
    void setCoche(const QString& nom, bool coche) { coches_.insert(nom, coche); }
    // Items of a list; `choisis` gives their selected state (missing entries are not selected).
    void setElements(const QString& nom, const QStringList& elements, const QList<bool>& choisis = {});
    // Sets a cell, growing the grid to hold it.
    void setCellule(const QString& grille, int ligne, int colonne, const QString& texte);
    // Sets the number of rows (new rows are empty; rows beyond are dropped).
    void setLignes(const QString& grille, int lignes);
    void setValeur(const QString& nom, int valeur) { valeurs_.insert(nom, valeur); }

    // The same controls with every text, caption, list item and cell passed through `f`.
    ControlesFDS Transcrits(const std::function<QString(const QString&)>& f) const;
    // Every value in one text, names in sorted order, each value with its length: two sets of
    // controls give the same bytes exactly when they hold the same values (what the mailing
    // compares to tell a sheet changed since its publication).
    QByteArray Serialises() const;

private:
    QHash<QString, QString> textes_, legendes_;
    QHash<QString, bool> coches_;
    QHash<QString, QStringList> elements_;
    QHash<QString, QList<bool>> choisis_;
    QHash<QString, QList<QStringList>> grilles_;
    QHash<QString, int> valeurs_;
};
