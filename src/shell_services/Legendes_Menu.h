#pragma once
// The caption grammar of the menu engine (pure logic, no widget). A menu caption written in
// a form may carry a marker and a help text:
//   "-"   a separator; a text after it becomes the separator's caption
//   "#"   a check item;   "*" a mark (radio) item;   "&N " (N = 1..9) a numbered mark item
//   "|help|text"  the help text for the status bar, then the text shown (the character
//                 before the first "|" still acts as the marker)
//   "!"   at the start of the text shown: the item is hidden
// Captions are read up to 199 characters.

#include <QString>
#include <QStringList>

struct LegendeMenu {
    bool valide = true;       // false: one "|" without a second (the menu's conversion stops there)
    QString sMenuText;        // text shown: caption without its marker and help part
    QString sMenuHelp;        // status-bar help text; "" none
    bool separateur = false;
    bool bAsMark = false;     // carries a check or mark box
    bool bAsCheck = false;    // the box is a check box (with bAsMark)
    bool cache = false;       // text begins with "!"
};

// Reads a caption.
LegendeMenu Lire_Legende(const QString& legende);
// The caption written back from a converted item: marker, "|help|", text.
QString Ecrire_Legende(const LegendeMenu& l);

// Picture of a menu text by Tag: the first Tag (in order, empty Tags skipped) whose first n
// characters equal the text's first n characters without regard to case, n being the shorter
// length. Index from 0; -1 when none.
int Image_Menu(const QStringList& tags, const QString& texte);
