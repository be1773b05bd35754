#pragma once
// Every dialog and message the program opens stands above the windows that stay on top (the
// floating label window, the splash window): a dialog window, a modal window or a tool window
// shown while another visible window of the program stays on top is given the same hint as it
// maps, and loses it again at a showing where none does. One filter on the whole program,
// installed at start-up by the program and the tests (later calls do nothing). (dialogues.cpp)
void Dialogues_Au_Dessus();
