#include "shell_services/HTMLHelp.h"

#include "platform/Aide.h"

void HTMLHelp::HHDisplayTopicID(QWidget*) { Afficher_Aide(CHMFile, HHTopicID); }
void HTMLHelp::HHDisplayContents(QWidget*) { Afficher_Aide(CHMFile, 0); }
void HTMLHelp::HHDisplayIndex(QWidget*) { Afficher_Aide(CHMFile, 0); }

HTMLHelp& Aide_HTML() {
    static HTMLHelp aide;
    return aide;
}
