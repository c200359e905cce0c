#include "FindFiles.h"

#include "Paths.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// ancestors: the real paths of the folders being searched, from the outermost.
void Search(const std::string& folder, const std::string& pattern, std::vector<std::string>& list,
            std::vector<std::filesystem::path>& ancestors) {
  // A folder linked into one of its own parents is not searched again and again until the
  // path runs out.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(folder, error);
  if (error || std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end()) return;
  ancestors.push_back(real);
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
  for (const std::string& sub : subFolders) Search(sub, pattern, list, ancestors);
  ancestors.pop_back();
}

}  // namespace

void FindFilesByExt(const std::string& folder, const std::string& pattern, std::vector<std::string>& list) {
  std::vector<std::filesystem::path> ancestors;
  Search(folder, UpperAscii(pattern), list, ancestors);
}
