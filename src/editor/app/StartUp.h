// The program's start: the title, the hand-over to a running instance, the main window, the
// files named on the command line, and the message loop.
#pragma once
#include <string>
#include <vector>

// The command-line arguments as absolute paths, so that they mean the same in another process.
std::vector<std::string> AbsolutePaths(int argc, char** argv);

int RunEditor(int argc, char** argv);
