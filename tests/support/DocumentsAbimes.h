#pragma once
// The ways another program damages a file that the program alone writes (the working document
// of the open label): random bytes over it, cut to half its size, emptied, removed, a folder in
// its place. Each damage fails the test when it cannot be done.

#include <QString>
#include <functional>
#include <vector>

struct DegatFichier {
    const char* quoi;
    std::function<void(const QString&)> abimer;
};

// The damages, in that order; the random bytes come from `graine`.
std::vector<DegatFichier> Degats_Fichier(unsigned graine);
