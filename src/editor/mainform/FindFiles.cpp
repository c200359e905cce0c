#include "FindFiles.h"

#include "Paths.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void Search(const std::string& folder, const std::string& pattern, std::vector<std::string>& list,
            std::set<std::filesystem::path>& searched) {
  // A folder linked into itself is searched once, not until the path runs out.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(folder, error);
  if (error || !searched.insert(real).second) return;
  const std::string f = AddBackslash(folder);
  std::vector<std::string> subFolders;
  std::filesystem::directory_iterator it(f, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code kindError;
    if (it->is_directory(kindError)) subFolders.push_back(f + name);
    else if (UpperAscii(name).find(pattern) != std::string::npos) list.push_back(f + name);
  }
  for (const std::string& sub : subFolders) Search(sub, pattern, list, searched);
}

}  // namespace

void FindFilesByExt(const std::string& folder, const std::string& pattern, std::vector<std::string>& list) {
  std::set<std::filesystem::path> searched;
  Search(folder, UpperAscii(pattern), list, searched);
}
