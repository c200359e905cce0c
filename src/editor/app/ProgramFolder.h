// The program's folder: where the running executable lies, below which plug-ins, templates and
// the user-block list file are found.
#pragma once
#include <string>

std::string ProgramFolder();
