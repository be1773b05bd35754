#pragma once
// The look of the program's controls where the desktop's style leaves them hard to read.

// Installs the program's style over the application's: the thumb of every scroll bar drawn
// darker than its groove, with an outline. The plain style draws a thumb lighter than its
// groove, which the eye takes for the groove: a page scrolled to its top seemed to show its
// thumb at the bottom. Nothing is placed or sized differently. Called once at start-up, after
// the application exists.
void Installer_Apparence();
