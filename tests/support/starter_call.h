#pragma once
#include <string>
#include <vector>

// A call of the starter project's block and what it leaves, as --run prints it: the tests of
// the installed starter state it, and the emulation tests check it against the same C on the host.
inline const std::string StarterCall = "Starter 5, 3";
inline const std::vector<std::string> StarterValues = {"arg1 = 14", "arg2 = 3"};
