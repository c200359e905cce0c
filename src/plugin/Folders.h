// Folder routines of the plug-in's dialog.
#pragma once
#include "Paths.h"

#include <string>

// The folder of a file path: everything up to and including its last "/", or empty.
std::string FolderOf(const std::string& path);
bool FolderExists(const std::string& path);
// Creates path and every missing folder above it, upper ones first. Failures are left to the
// writing of the files, which reports them.
void ForceFolder(const std::string& path);
