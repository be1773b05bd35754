#pragma once
// The help viewer in place of HTML Help: shows the help page of a topic number (HTML pages
// "aide/<topic>.html" of the program folder) in a help window. The way a topic is shown can
// be replaced (tests record the topics asked for instead of opening a window).

#include <QString>
#include <functional>

// topic 0: the contents page. fichier: the help file named by the caller (kept for the
// page look-up; only its folder is used).
using AfficheurAide = std::function<void(const QString& fichier, int topic)>;

// Shows a topic with the installed viewer.
void Afficher_Aide(const QString& fichier, int topic);
// Installs another viewer; returns the previous one. An empty function restores the window.
AfficheurAide InstallerAfficheurAide(AfficheurAide afficheur);
