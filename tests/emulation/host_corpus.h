#pragma once
#include <string>
#include <vector>

// The corpus programs' C, compiled for the host: each main takes the three arguments BASIC
// passes (an INTEGER array, an INTEGER and a STRING) and gives an INTEGER.
using CorpusMain = long long (*)(long long* values, long long* count, char* text);

struct CorpusProgram {
    std::string name;  // its BASIC file is NAME.bas in the corpus build
    CorpusMain host;
};

const std::vector<CorpusProgram>& corpusPrograms();
