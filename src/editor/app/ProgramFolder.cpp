/*
 * Follows the /proc/self/exe link to the executable's folder, falling back to the current folder
 * when the link cannot be read.
 */
#include "ProgramFolder.h"

#include <filesystem>

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error).string() : exe.parent_path().string();
}
