/*
 * Cuts the folder from a path, and tests for or creates folders without throwing on file system
 * errors.
 */
#include "Folders.h"

#include <filesystem>
#include <system_error>

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // The slash stays: "a/b.pas" gives "a/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

void ForceFolder(const std::string& path) {
  if (path.empty() || FolderExists(path)) return;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
}
