#pragma once
// Sends one key press and its release to the widget that has the keyboard focus, as if the
// user had typed it. The key is a Windows virtual-key code (13 Enter, 9 Tab, 27 Escape,
// 8 Backspace, 32 space, 37-40 arrows, 46 Delete, 48-57 digits, 65-90 letters, 112-123 F1-F12);
// any other code sends nothing. Nothing happens when no widget has the focus.
void SendKeyPress(int codeTouche);
// The Qt key of a virtual-key code; 0 when it has none.
int Touche_Qt(int codeTouche);
