#pragma once
// The help object of the program: the help file and a topic number, then a call that shows
// the topic. One shared object, Aide_HTML(), created on first use.

#include <QString>

class QWidget;

class HTMLHelp {
public:
    QString CHMFile;
    int HHTopicID = 0;
    // The owner window is not used: the help window stands on its own.
    void HHDisplayTopicID(QWidget* proprietaire = nullptr);
    void HHDisplayContents(QWidget* proprietaire = nullptr);
    void HHDisplayIndex(QWidget* proprietaire = nullptr);
};

HTMLHelp& Aide_HTML();
