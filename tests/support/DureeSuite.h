#pragma once
// How long a test may run: CTest stops a suite after its TIMEOUT (tests/CMakeLists.txt) and
// tells the suite the figure in KORDAVIN_DUREE_SUITE. The helpers a test starts (a mail server,
// a session bus, a checker such as pdftotext) and the test's waits on them are bounded by it,
// so that none gives up or stops while the test may still be running on a slow machine (under
// the sanitizers, on two busy cores); a hang still ends, with the suite. A run by hand, which
// nothing stops, gets an hour.
int Duree_Suite_Secondes();
// The same in milliseconds, as QProcess's waits take it.
inline int Duree_Suite_Ms() { return Duree_Suite_Secondes() * 1000; }
