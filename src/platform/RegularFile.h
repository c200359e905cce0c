// Reading only what is a regular file: a named pipe in a file's place would make the open wait
// for a writer forever, and a device would be acted on.
#pragma once
#include <string>

// Whether fileName, its links followed, is a regular file.
bool IsRegularFile(const std::string& fileName);
// A descriptor of fileName open for reading, or -1 when it is not a regular file or cannot be
// opened.
int OpenRegularFile(const std::string& fileName);
