// Finding files below a folder, loading plug-ins and binding the graphic-export library, with
// fake libraries and with small real ones.
#include "EditorFixture.h"
#include "FindFiles.h"
#include "GraphicExport.h"
#include "NamedPipe.h"
#include "PlugIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Makes the parent folders too, so a name such as \"sub/deeper/four.dll\" is enough to build a
// whole tree.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// The copy gets whatever name the test chooses, so a library's place in the search order doesn't
// depend on its original file name.
void CopyLibrary(const std::string& name, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(fs::path(TEST_LIBRARIES) / name, to, fs::copy_options::overwrite_existing);
}

// Cuts off the root and the separator after it: with the root \"/tmp/x\", \"/tmp/x/sub/two.so\"
// loses 7 characters and becomes \"sub/two.so\". Each path must lie below the root.
std::vector<std::string> Relative(const TempFolder& folder, const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& p : paths) names.push_back(p.substr(folder.Root().string().size() + 1));
  return names;
}

}  // namespace

TEST(FindFiles, OwnFilesFirstThenEachSubFolderSkippingDotNames) {
  TempFolder folder;
  for (const char* name : {"one.so", "lib.So", "notes.txt", ".hidden.so", ".dot/inside.so", "sub/two.so",
                           "sub/deeper/three.so.bak", "sub/deeper/four.dll", "so/five.txt"})
    Touch(folder.Root() / name);
  // The search adds to the list it is given and doesn't clear it, so the entry put here must still
  // be first afterwards.
  std::vector<std::string> found{"kept"};
  FindFilesByExt(folder.Root().string(), ".so", found);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0], "kept");
  const std::vector<std::string> names = Relative(folder, {found.begin() + 1, found.end()});
  // The folder's own files, in the file system's order, before the sub-folders' files.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"one.so", "lib.So"}));
  // The extension is matched without regard to case and need not end the name: \"lib.So\" and
  // \"three.so.bak\" both count. The folder \"so\" doesn't make \"five.txt\" a match, and names
  // that begin with a dot are passed over, whether file or folder. That leaves four finds after
  // \"kept\".
  EXPECT_EQ(names[2], "sub/two.so");
  EXPECT_EQ(names[3], "sub/deeper/three.so.bak");
}

TEST(FindFiles, MissingFolderYieldsNothingAndALinkedLoopIsSearchedOnce) {
  std::vector<std::string> found;
  // A folder that doesn't exist is treated as an empty one, without an exception.
  FindFilesByExt("/nonexistent/florivant/folder", ".qvd", found);
  EXPECT_TRUE(found.empty());

  TempFolder folder;
  Touch(folder.Root() / "a/t.qvd");
  // \"a/back\" leads up to the root and \"a/again\" to the folder that holds it. Following either
  // without remembering visited folders would give a/back/a/back and so on, and list t.qvd again
  // under each longer path.
  fs::create_directory_symlink(folder.Root(), folder.Root() / "a" / "back");
  fs::create_directory_symlink(folder.Root() / "a", folder.Root() / "a" / "again");
  FindFilesByExt(folder.Root().string(), ".qvd", found);
  EXPECT_EQ(Relative(folder, found), (std::vector<std::string>{"a/t.qvd"}));
}

TEST(FindFiles, FoldersReachedByManyLinksAreSearchedOnceEach) {
  // L0 .. L40, each holding a file and two links to the next: 2^40 paths, 41 folders.
  TempFolder folder;
  constexpr int Levels = 40;
  std::vector<std::string> expected;
  for (int i = 0; i <= Levels; ++i) {
    const fs::path level = folder.Root() / ("L" + std::to_string(i));
    Touch(level / ("t" + std::to_string(i) + ".qvd"));
    if (i < Levels) {
      // The next level doesn't exist yet when its links are made; a symbolic link may point at
      // nothing until the next round creates the folder. One link is absolute and the other
      // relative to the folder holding it, so the same folder is reached under two different
      // spellings.
      fs::create_directory_symlink(folder.Root() / ("L" + std::to_string(i + 1)), level / "a");
      fs::create_directory_symlink("../L" + std::to_string(i + 1), level / "b");
    }
  }
  std::vector<std::string> found;
  // The search starts in L0, not in the root, so L1 to L40 can be reached through links only.
  FindFilesByExt((folder.Root() / "L0").string(), ".qvd", found);
  ASSERT_EQ(found.size(), static_cast<size_t>(Levels + 1));
  // Each level's file has a name of its own, so 41 different names among 41 results prove that
  // none is missing and none is repeated.
  std::set<std::string> names;
  for (const std::string& path : found) names.insert(fs::path(path).filename().string());
  EXPECT_EQ(names.size(), found.size()) << "each file once";
  EXPECT_EQ(fs::path(found[0]).filename(), "t0.qvd");
}

TEST(FindFiles, OnlyRegularFilesAreListed) {
  TempFolder folder;
  Touch(folder.Root() / "real.so");
  NamedPipe pipe(folder.Path("pipe.so"));
  ASSERT_TRUE(pipe.Made());
  // What counts is the link's target: a link to a regular file is listed under the link's own
  // name, while a link to a pipe is left out like the pipe itself.
  fs::create_symlink(folder.Root() / "real.so", folder.Root() / "link.so");
  fs::create_symlink(folder.Root() / "pipe.so", folder.Root() / "pipelink.so");
  std::vector<std::string> found;
  FindFilesByExt(folder.Root().string(), ".so", found);
  // Compared as sets, because the order within a folder is the file system's.
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
            (std::set<std::string>{folder.Path("real.so"), folder.Path("link.so")}));
}

namespace {

// Libraries that exist only as tables of functions; each notes what happens to it.
std::vector<std::string> Calls;

// The destructor writes the unloading into Calls, so a test sees exactly when the owner lets go of
// a library. A function the library lacks comes back as null.
struct FakeLibrary : TLibrary {
  std::string Name;
  std::map<std::string, void*> Functions;
  ~FakeLibrary() override { Calls.push_back("unload " + Name); }
  void* Symbol(const char* name) const override {
    auto it = Functions.find(name);
    return it == Functions.end() ? nullptr : it->second;
  }
};

// Only its address matters: it stands for the program, and a test compares it with what Init
// received.
int ProgramModule;
void* InitArgument = nullptr;

void FakeInit(void* program) {
  InitArgument = program;
  Calls.push_back("Init");
}
const char* FakeName() {
  Calls.push_back("GetName");
  return "Fake";
}
const char* FakeHint() {
  Calls.push_back("GetHint");
  return "A fake";
}
int FakeImport() {
  Calls.push_back("ImportFiles");
  return 7;
}

// Libraries are looked up by file name without the folder, so \"sub/good.so\" has to be entered as
// \"good.so\". A name that isn't entered fails to load with an error text.
struct FakeLoader : TLibraryLoader {
  // By file name: the functions a library has, or absent when it cannot be loaded.
  std::map<std::string, std::vector<std::string>> Libraries;
  std::unique_ptr<TLibrary> Load(const std::string& path, std::string& error) override {
    const std::string name = fs::path(path).filename().string();
    auto it = Libraries.find(name);
    if (it == Libraries.end()) {
      error = "not a library";
      return nullptr;
    }
    auto library = std::make_unique<FakeLibrary>();
    library->Name = name;
    const std::map<std::string, void*> all{{"Init", reinterpret_cast<void*>(&FakeInit)},
                                           {"GetName", reinterpret_cast<void*>(&FakeName)},
                                           {"GetHint", reinterpret_cast<void*>(&FakeHint)},
                                           {"ImportFiles", reinterpret_cast<void*>(&FakeImport)}};
    // A function name misspelt in a test makes at() throw, so it can't pass for a function the
    // library lacks.
    for (const std::string& f : it->second) library->Functions[f] = all.at(f);
    return library;
  }
  void* ProgramHandle() override { return &ProgramModule; }
};

}  // namespace

TEST(PlugIns, EachIsInitialisedWithTheProgramThenNamedAndUnloadedInOrder) {
  TempFolder folder;
  Touch(folder.Root() / "one.so");
  Touch(folder.Root() / "sub/two.so");
  FakeLoader loader;
  loader.Libraries["one.so"] = {"Init", "GetName", "GetHint", "ImportFiles"};
  loader.Libraries["two.so"] = {"Init", "GetName", "GetHint", "ImportFiles"};
  Calls.clear();
  std::ostringstream errors;
  TPlugInList list = LoadPlugins(folder.Root().string(), loader, errors);
  // Each library is finished before the next one starts: Init, then its name, then its hint.
  // ImportFiles isn't called while loading.
  EXPECT_EQ(Calls, (std::vector<std::string>{"Init", "GetName", "GetHint", "Init", "GetName", "GetHint"}));
  EXPECT_EQ(InitArgument, &ProgramModule);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "Fake");
  EXPECT_EQ(list[0].Hint, "A fake");
  EXPECT_TRUE(errors.str().empty());

  Calls.clear();
  PluginItemClick(list, 1);
  // The list has items 0 and 1, so index 2 does nothing and ImportFiles is noted once.
  PluginItemClick(list, 2);  // no such item
  EXPECT_EQ(Calls, (std::vector<std::string>{"ImportFiles"}));

  Calls.clear();
  // Frees the libraries in the order they were loaded and leaves the list empty, so no entry keeps
  // a pointer into an unloaded library.
  FreePlugins(list);
  EXPECT_EQ(Calls, (std::vector<std::string>{"unload one.so", "unload two.so"}));
  EXPECT_TRUE(list.empty());
}

TEST(PlugIns, LibrariesThatFailOrLackAFunctionAreLeftOutAndTheOthersStillLoad) {
  TempFolder folder;
  const std::map<std::string, std::vector<std::string>> libraries{
      {"noinit.so", {"GetName", "GetHint", "ImportFiles"}},
      {"nohint.so", {"Init", "GetName", "ImportFiles"}},
      {"noimport.so", {"Init", "GetName", "GetHint"}},
      {"sub/good.so", {"Init", "GetName", "GetHint", "ImportFiles"}}};
  FakeLoader loader;
  for (const auto& [path, functions] : libraries) {
    Touch(folder.Root() / path);
    loader.Libraries[fs::path(path).filename().string()] = functions;
  }
  // This file exists but the loader has no entry for it, so it fails at loading, whereas the three
  // others load and then turn out to lack a function.
  Touch(folder.Root() / "broken.so");
  Calls.clear();
  std::ostringstream errors;
  TPlugInList list = LoadPlugins(folder.Root().string(), loader, errors);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "Fake");
  // The incomplete ones were never called, only unloaded.
  EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "Init"), 1);
  // Each library left out must be named in the messages, whichever way it failed.
  for (const char* name : {"noinit.so", "nohint.so", "noimport.so", "broken.so"})
    EXPECT_NE(errors.str().find(name), std::string::npos) << name;
}

TEST(PlugIns, RealLibrariesLoadInFolderOrderAndAnIncompleteOneIsSkipped) {
  TempFolder folder;
  // Alpha lies in the top folder and Beta in a sub-folder. Own files come before those of
  // sub-folders, so Alpha is first whatever order the file system gives a.so, c.so and broken.so.
  CopyLibrary("PlugInAlpha.so", folder.Root() / "a.so");
  CopyLibrary("PlugInIncomplete.so", folder.Root() / "c.so");
  CopyLibrary("PlugInBeta.so", folder.Root() / "deeper" / "b.so");
  WriteBytes(folder.Path("broken.so"), "not a library");
  TDlLibraryLoader loader;
  std::ostringstream errors;
  TPlugInList list = LoadPlugins(folder.Root().string(), loader, errors);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "Alpha");
  EXPECT_EQ(list[0].Hint, "Imports for Alpha");
  EXPECT_EQ(list[1].Name, "Beta");
  EXPECT_NE(list[1].ImportProc, nullptr);
  EXPECT_NE(errors.str().find("c.so"), std::string::npos);
  EXPECT_NE(errors.str().find("broken.so"), std::string::npos);
  FreePlugins(list);
}

TEST(PlugIns, APipeInALibrarysPlaceIsLeftOutWithoutWaitingOnIt) {
  TempFolder folder;
  NamedPipe pipe(folder.Path(GraphicExportLibraryName));
  ASSERT_TRUE(pipe.Made());
  TDlLibraryLoader loader;
  std::string reason;
  // Opening a pipe for reading normally blocks until a writer appears, so the loader has to turn
  // the file down before opening it and still give a reason.
  EXPECT_EQ(loader.Load(pipe.Path(), reason), nullptr);
  EXPECT_FALSE(reason.empty());
  std::ostringstream errors;
  EXPECT_EQ(BindGraphicExport(folder.Root().string(), loader, errors), nullptr);
  EXPECT_NE(errors.str().find(GraphicExportLibraryName), std::string::npos);
  EXPECT_FALSE(pipe.SomeoneWaited());
}

TEST(GraphicExport, TheStandInGivesItsFilterAndConvertsTheBmpFile) {
  TempFolder folder;
  TDlLibraryLoader loader;
  std::ostringstream errors;
  // No library in the folder is an ordinary state: the result is null and no message is written. A
  // file that is there but can't be used does get a message, as the last test here shows.
  EXPECT_EQ(BindGraphicExport(folder.Root().string(), loader, errors), nullptr);
  EXPECT_TRUE(errors.str().empty());

  CopyLibrary("PictavoStandIn.so", folder.Root() / "Pictavo.so");
  std::unique_ptr<GraphicExportLibrary> library = BindGraphicExport(folder.Root().string(), loader, errors);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->Filter(), "GIF-files (*.gif)|*.gif|PNG-files (*.png)|*.png");
  WriteBytes(folder.Path("plan.bmp"), "BM picture");
  library->SaveTo(2, folder.Path("plan.bmp"));
  std::ifstream converted(folder.Path("plan.format2"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(converted), {}), "BM picture");
}

TEST(GraphicExport, ALibraryThatCannotServeIsLeftOutWithALine) {
  const struct {
    const char* Source;  // null: a file that is no library
  } cases[] = {{"PictavoWithoutSaveTo.so"}, {nullptr}};
  for (const auto& c : cases) {
    // A new folder for each case keeps one case's Pictavo.so from serving the next.
    TempFolder folder;
    if (c.Source) CopyLibrary(c.Source, folder.Root() / "Pictavo.so");
    else WriteBytes(folder.Path("Pictavo.so"), "not a library");
    TDlLibraryLoader loader;
    std::ostringstream errors;
    EXPECT_EQ(BindGraphicExport(folder.Root().string(), loader, errors), nullptr);
    EXPECT_NE(errors.str().find("Pictavo.so"), std::string::npos);
  }
}
