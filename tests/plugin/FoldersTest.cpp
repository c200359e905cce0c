#include "Folders.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(FoldersTest, PathsAndTheirFolders) {
  EXPECT_EQ(AddBackslash(""), "/");
  EXPECT_EQ(AddBackslash("/a/b"), "/a/b/");
  EXPECT_EQ(AddBackslash("/a/b/"), "/a/b/");
  EXPECT_EQ(FolderOf("/home/u/Unit1.pas"), "/home/u/");
  EXPECT_EQ(FolderOf("Unit1.pas"), "");
}

TEST(FoldersTest, ForceFolderMakesEveryMissingLevel) {
  TempFolder temp;
  const std::filesystem::path& root = temp.Root();
  std::string deep = (root / "a" / "b" / "c").string() + "/";
  EXPECT_FALSE(FolderExists(deep));
  ForceFolder(deep);
  EXPECT_TRUE(FolderExists(deep));
  ForceFolder(deep);  // an existing folder is left alone
  EXPECT_TRUE(FolderExists(deep));
  // A folder that cannot be made is left to the writing of the files to report.
  std::string blocked = (root / "file").string();
  std::fclose(std::fopen(blocked.c_str(), "w"));
  ForceFolder(blocked + "/sub/");
  EXPECT_FALSE(FolderExists(blocked + "/sub/"));
}

}  // namespace
