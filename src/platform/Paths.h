// Path helpers shared by the editor and the import plug-in.
#pragma once
#include <string>

// path with a final "/"; the empty path gives "/".
inline std::string AddBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}
