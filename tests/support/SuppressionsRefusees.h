#pragma once
// A medium on which files can no longer be removed, for a save run in a forked child
// (Sauvegarder_Et_Tuer of TuerEcritures.h): from the call on, every removal of a file by this
// process (unlink, unlinkat) fails with "read-only file system" (EROFS). A system filter
// (seccomp), so it holds for root too. It cannot be undone: call it only in a child process.
// False when the system refused the filter.
bool Refuser_Suppressions();
