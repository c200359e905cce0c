/*
 * Turns the files found below a folder into a flat template list and a menu tree that refers to it
 * by index. Each path loses the root prefix, the folders left in it select or create nested
 * sub-menus, and the file name gives the caption. List and tree grow in the same pass, which keeps
 * tags and positions in step.
 */
#include "Templates.h"

#include "FindFiles.h"
#include "Paths.h"

#include <algorithm>

namespace {

// Only text ended by a slash counts, so the file name is dropped: "a/b/c.qvd" gives "a" and "b",
// while "c.qvd" gives nothing.
std::vector<std::string> FolderNames(const std::string& relative) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', start)) {
    names.push_back(relative.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// The returned reference points into level's storage, so a later insertion into level can leave it
// dangling.
std::vector<TTemplateMenuItem>& SubMenu(std::vector<TTemplateMenuItem>& level, const std::string& name) {
  // A template captioned like the folder is no place to put the folder's templates.
  auto it = std::find_if(level.begin(), level.end(),
                         [&](const TTemplateMenuItem& item) { return item.IsSubMenu && item.Caption == name; });
  if (it == level.end()) {
    level.push_back({name, -1, true, {}});
    it = level.end() - 1;
  }
  return it->Items;
}

}  // namespace

TTemplates LoadTemplates(const std::string& folder) {
  const std::string root = AddBackslash(folder);
  std::vector<std::string> files;
  FindFilesByExt(root, ".qvd", files);
  TTemplates templates;
  for (const std::string& path : files) {
    const std::string relativePath = path.substr(root.size());
    const size_t slash = relativePath.rfind('/');
    const std::string fileName = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    const size_t extension = fileName.find(".qvd");
    TTemplate t{extension == std::string::npos ? std::string() : fileName.substr(0, extension), path};

    std::vector<TTemplateMenuItem>* level = &templates.Menu;
    for (const std::string& name : FolderNames(relativePath)) level = &SubMenu(*level, name);
    // Taken before t is appended, the size is the index t is about to get.
    const int tag = static_cast<int>(templates.List.size());
    level->push_back({t.Name, tag, false, {}});
    templates.List.push_back(std::move(t));
  }
  return templates;
}
