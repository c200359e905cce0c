// The desktop's registration of diagram files in a temporary data folder.
#include "EditorFixture.h"
#include "FileTypeRegistration.h"
#include "Main.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that can't be opened reads as an empty text, so a missing file shows up as a failed
// comparison.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* MimeFile = "mime/packages/florivant-blockdiagram.xml";
constexpr const char* EntryFile = "applications/florivant.desktop";
constexpr const char* IconFile = "icons/hicolor/32x32/apps/florivant.png";

// The tools asked for, instead of running them; while Installed, each leaves in its folder the
// database that the real tool makes of our files.
struct ToolCalls {
  std::vector<std::string> Calls;
  bool Installed = true;
  ToolRunner Runner() {
    // The function keeps a pointer to this object, which must outlive it. Installed is read at
    // each call, so a test can change it between registrations. The call is noted even when the
    // tool counts as not installed.
    return [this](const std::string& tool, const std::vector<std::string>& args) {
      Calls.push_back(tool + (args.empty() ? "" : " " + args[0]));
      if (!Installed) return;
      if (tool == "update-mime-database") WriteBytes(args[0] + "/globs2", "# generated\n50:application/x-blockdiagram:*.qvd\n");
      if (tool == "update-desktop-database")
        WriteBytes(args[0] + "/mimeinfo.cache", "[MIME Cache]\napplication/x-blockdiagram=florivant.desktop;\n");
    };
  }
};

}  // namespace

TEST(Registration, WritesTheMimePackageTheDesktopEntryAndTheIcon) {
  TempFolder data;
  ToolCalls tools;
  RegisterFileType(data.Root().string(), "/opt/my progs/Florivant", tools.Runner());
  // Both tools run once, the MIME one first, and each gets the folder it has to index.
  EXPECT_EQ(tools.Calls, (std::vector<std::string>{"update-mime-database " + data.Path("mime"),
                                                   "update-desktop-database " + data.Path("applications")}));
  const std::string mime = ReadText(data.Path(MimeFile));
  EXPECT_NE(mime.find("<mime-type type=\"application/x-blockdiagram\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.qvd\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Block diagram file</comment>"), std::string::npos);
  const std::string entry = ReadText(data.Path(EntryFile));
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  // The path holds a space, so it must stand in quotes to remain one argument. The line breaks
  // around the text make sure it is a whole line of its own.
  EXPECT_NE(entry.find("\nExec=\"/opt/my progs/Florivant\" %F\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/x-blockdiagram;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=florivant\n"), std::string::npos);
  const QImage icon(QString::fromStdString(data.Path(IconFile)));
  EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST(Registration, TheProgramPathIsOneArgumentWhateverItHolds) {
  const struct {
    const char* Path;
    const char* Exec;
  } cases[] = {{"/a b/c", "Exec=\"/a b/c\" %F"},
               {"/a\"b/c", "Exec=\"/a\\\\\"b/c\" %F"},
               {"/a$b`c", "Exec=\"/a\\\\$b\\\\`c\" %F"},
               {"/a\\b%c", "Exec=\"/a\\\\\\\\b%%c\" %F"}};
  // Two layers of escaping add up. Inside the quotes a quote, dollar, backquote or backslash gets
  // a backslash, and the entry file's own string rules double each backslash: a quote ends up
  // behind two backslashes and a backslash becomes four. A percent sign is doubled, since a single
  // one starts a field code such as %F.
  for (const auto& c : cases) EXPECT_NE(DesktopEntryText(c.Path).find(c.Exec), std::string::npos) << c.Path;
}

TEST(Registration, ARewriteLeavesSoundFilesAndAnUnwritableFolderIsIgnored) {
  TempFolder data;
  ToolCalls tools;
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  // Files that are as they should be need no database update.
  tools.Calls.clear();
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  EXPECT_TRUE(tools.Calls.empty());
  WriteBytes(data.Path(EntryFile), "damaged");
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  EXPECT_EQ(ReadText(data.Path(EntryFile)), DesktopEntryText("/p/Florivant"));
  // Only the tool whose file was rewritten runs again; the MIME package was still as it should be.
  EXPECT_EQ(tools.Calls, std::vector<std::string>{"update-desktop-database " + data.Path("applications")});
  // A file where the folders should be: nothing is written, nothing is thrown.
  WriteBytes(data.Path("blocked"), "x");
  EXPECT_NO_THROW(RegisterFileType(data.Path("blocked"), "/p/Florivant", tools.Runner()));
}

TEST(Registration, TheDatabasesAreRefreshedWhileTheyDoNotKnowDiagramFiles) {
  TempFolder data;
  ToolCalls tools;
  const std::vector<std::string> both = {"update-mime-database " + data.Path("mime"),
                                         "update-desktop-database " + data.Path("applications")};
  // The first start on a desktop without the tools: the files are written, no database is made.
  tools.Installed = false;
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  tools.Installed = true;
  tools.Calls.clear();
  // The second start finds its files unchanged, so comparing files alone would call no tool. The
  // databases have to be looked at as well.
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  EXPECT_EQ(tools.Calls, both) << "the files were sound, the databases missing";
  tools.Calls.clear();
  RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
  EXPECT_TRUE(tools.Calls.empty());
  // Databases rebuilt without our files, each on its own.
  const struct {
    const char* File;
    const char* Text;
    std::string Call;
  } rebuilt[] = {{"mime/globs2", "50:text/plain:*.txt\n", both[0]},
                 {"applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n", both[1]}};
  for (const auto& r : rebuilt) {
    // The database exists but doesn't mention diagram files, which must count the same as a
    // missing one. The fake tool then writes a sound database again, so the next case starts with
    // only its own one spoilt.
    WriteBytes(data.Path(r.File), r.Text);
    tools.Calls.clear();
    RegisterFileType(data.Root().string(), "/p/Florivant", tools.Runner());
    EXPECT_EQ(tools.Calls, std::vector<std::string>{r.Call}) << r.File;
  }
}

TEST(Registration, TheMainWindowRegistersItselfAtEveryStart) {
  // The test program's own data folder, which lives as long as the program.
  const std::string data = UserDataFolder();
  WriteBytes(data + "/" + EntryFile, "stale");
  FakeDialogs dialogs;
  {
    // The window is neither shown nor used: its coming and going alone has to replace the stale
    // entry.
    TMainForm form(dialogs);
  }
  EXPECT_EQ(ReadText(data + "/" + EntryFile), DesktopEntryText(QCoreApplication::applicationFilePath().toStdString()));
  EXPECT_EQ(ReadText(data + "/" + MimeFile), MimePackageText());
}
