#pragma once
// The program's tooltips: Qt shows multi-line tooltips itself; this module switches them
// off and on for the whole program and sets the main window's tooltip texts.

void InstallToolTip();
void SetToolTipMaxWidth(int pixels);
// True stops every tooltip from showing.
void SetToolTipOff(bool eteint);
bool GetToolTipOff();
// Sets the tooltip texts of the main window's controls.
void ToolTipsPrincipal();
void RemoveToolTip();
