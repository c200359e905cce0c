#include "FindFiles.h"

#include "Paths.h"

#include <filesystem>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// visited: the folders searched so far, by device and inode.
void Search(const std::string& folder, const std::string& pattern, std::vector<std::string>& list,
            std::set<std::pair<dev_t, ino_t>>& visited) {
  // Links may reach a folder by many paths, or lead back into a parent: each real folder is
  // searched once, by the first path that reaches it.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) return;
  const std::string f = AddBackslash(folder);
  std::vector<std::string> subFolders;
  std::error_code error;
  std::filesystem::directory_iterator it(f, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code kindError;
    if (it->is_directory(kindError)) subFolders.push_back(f + name);
    // Pipes, sockets and devices are never opened as plug-ins or templates.
    else if (it->is_regular_file(kindError) && UpperAscii(name).find(pattern) != std::string::npos)
      list.push_back(f + name);
  }
  for (const std::string& sub : subFolders) Search(sub, pattern, list, visited);
}

}  // namespace

void FindFilesByExt(const std::string& folder, const std::string& pattern, std::vector<std::string>& list) {
  std::set<std::pair<dev_t, ino_t>> visited;
  Search(folder, UpperAscii(pattern), list, visited);
}
