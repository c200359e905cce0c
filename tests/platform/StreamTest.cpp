/*
 * Checks memory streams, file streams and batches of files, mostly for what is left on disk after
 * success and after failure. The file tests work in a temporary folder and count its entries at
 * the end, so a forgotten temporary file fails them. Saving is expected to replace a target whole
 * or leave it as it was. A batch holds its files back until Commit, which returns the paths it
 * could not write. Links are followed to their target and stay links.
 */
#include "Errors.h"
#include "FileBatch.h"
#include "NamedPipe.h"
#include "Stream.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(MemoryStream, ReadsWritesAndKeepsPosition) {
  TMemoryStream s;
  s.WriteBuffer("abcdef", 6);
  EXPECT_EQ(s.GetSize(), 6);
  EXPECT_EQ(s.GetPosition(), 6);
  s.SetPosition(2);
  char buf[8] = {};
  // Only 4 of the 8 bytes asked for remain after position 2. Read returns the shorter count, and 0
  // at the end, without raising.
  EXPECT_EQ(s.Read(buf, 8), 4);
  EXPECT_EQ(std::string(buf, 4), "cdef");
  EXPECT_EQ(s.Read(buf, 1), 0);
  s.SetPosition(1);
  s.WriteBuffer("XY", 2);
  EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "aXYdef");
  s.SetPosition(4);
  // Starts two bytes before the end: "ef" is overwritten, "RS" is appended, and the size grows
  // from 6 to 8.
  s.WriteBuffer("PQRS", 4);
  EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "aXYdPQRS");
  EXPECT_EQ(s.GetPosition(), 8);
}

TEST(MemoryStream, ShortReadRaisesAndStandsAfterWhatWasRead) {
  TMemoryStream s(std::vector<uint8_t>{1, 2, 3});
  uint8_t buf[4];
  s.SetPosition(1);
  // From position 1 only two bytes are left. They are consumed before the error is raised, which
  // puts the position at 3 and not back at 1.
  EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
  EXPECT_EQ(s.GetPosition(), 3);
}

TEST(MemoryStream, WritingPastTheEndFillsWithZeros) {
  TMemoryStream s;
  // Setting a position past the end is allowed; the write that follows fills the gap.
  s.SetPosition(3);
  s.WriteBuffer("z", 1);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 'z'}));
}

// The fixture gives each test its own folder, since the framework builds a new fixture object for
// every test. Members are initialised in the order of their declaration, so the folder object has
// to stay above the reference taken from it.
class TempDir : public ::testing::Test {
protected:
  TempFolder temp;
  const fs::path& dir = temp.Root();
};

TEST_F(TempDir, FileErrorsCarryTheirTexts) {
  // The parent folder does not exist, so the same path fails for reading and for creating.
  std::string missing = (dir / "none" / "x.qvd").string();
  try {
    TFileStream f(missing, TFileStream::Mode::OpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }
  try {
    TMemoryStream().SaveToFile(missing);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing);
  }
  EXPECT_EQ(std::string(EListError(7).what()), "List index out of bounds (7)");
}

TEST_F(TempDir, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
  std::string path = (dir / "a.bin").string();
  // The unnamed stream closes at the end of the statement, so the text is on disk before the save.
  // Being longer than the new text, it would leave a tail behind if the file were overwritten
  // without being cut.
  std::ofstream(path) << "old contents that are longer";
  TMemoryStream s;
  s.WriteBuffer("new", 3);
  s.SaveToFile(path);
  TMemoryStream back;
  back.LoadFromFile(path);
  EXPECT_EQ(std::string(back.Bytes().begin(), back.Bytes().end()), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, FailedSaveKeepsWhatWasThereAndLeavesNoTemporary) {
  // A folder in the target's place cannot be replaced by a file.
  fs::path target = dir / "taken";
  fs::create_directories(target);
  std::ofstream(target / "inside") << "keep";
  TMemoryStream s;
  s.WriteBuffer("lost", 4);
  EXPECT_THROW(s.SaveToFile(target.string()), EFCreateError);
  EXPECT_TRUE(fs::exists(target / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, FileStreamReadsWhatWasWritten) {
  std::string path = (dir / "f.bin").string();
  {
    TFileStream f(path, TFileStream::Mode::Create);
    f.WriteBuffer("hello", 5);
    EXPECT_EQ(f.GetSize(), 5);
  }
  TFileStream f(path, TFileStream::Mode::OpenRead);
  char buf[5];
  f.SetPosition(1);
  f.ReadBuffer(buf, 4);
  EXPECT_EQ(std::string(buf, 4), "ello");
  EXPECT_EQ(f.GetPosition(), 5);
}

TEST_F(TempDir, OnlyRegularFilesOpenForReading) {
  // On POSIX systems, opening a pipe for reading normally waits until a writer comes. A stream
  // that simply opened the path could hang here, so the refusal must come without such a wait.
  NamedPipe pipe((dir / "pipe.qvd").string());
  ASSERT_TRUE(pipe.Made());
  fs::create_directory(dir / "folder.qvd");
  for (const std::string& path : {pipe.Path(), (dir / "folder.qvd").string()}) {
    EXPECT_THROW(TFileStream(path, TFileStream::Mode::OpenRead), EFOpenError) << path;
    EXPECT_THROW(TMemoryStream().LoadFromFile(path), EFOpenError) << path;
  }
  EXPECT_FALSE(pipe.SomeoneWaited());
}

// Reads through the memory stream's own loading, so a file that cannot be opened raises an error
// and does not pass as empty text. A file with no bytes gives an empty string.
std::string Contents(const fs::path& path) {
  TMemoryStream back;
  back.LoadFromFile(path.string());
  return std::string(back.Bytes().begin(), back.Bytes().end());
}

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(TempDir, BatchGivesEveryFileItsNameOnlyAtCommit) {
  std::ofstream(dir / "old.bin") << "old contents that are longer";
  // Set explicitly so that the check after the commit does not depend on the default permissions
  // of the process. The file that replaces this one has to take them over.
  fs::permissions(dir / "old.bin", fs::perms::owner_read | fs::perms::owner_write);
  TFileBatch batch;
  batch.Add((dir / "a.bin").string(), BytesOf("first"));
  batch.Add((dir / "old.bin").string(), BytesOf("new"));
  batch.Add((dir / "empty.bin").string(), {});
  // Before the commit nothing has its name and the old file is whole.
  EXPECT_FALSE(fs::exists(dir / "a.bin"));
  EXPECT_EQ(Contents(dir / "old.bin"), "old contents that are longer");
  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_EQ(Contents(dir / "a.bin"), "first");
  EXPECT_EQ(Contents(dir / "old.bin"), "new");
  EXPECT_EQ(Contents(dir / "empty.bin"), "");
  EXPECT_EQ(fs::status(dir / "old.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(TempDir, BatchReportsWhatItCouldNotWriteAndLeavesNoTemporary) {
  fs::create_directories(dir / "taken");
  std::ofstream(dir / "taken" / "inside") << "keep";
  TFileBatch batch;
  // A missing folder is reported by Add itself, at once, and the batch stays usable for the files
  // added after it.
  std::string missing = (dir / "none" / "x.bin").string();
  try {
    batch.Add(missing, BytesOf("x"));
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing);
  }
  // Add accepts this path, although a folder has the name; the failure appears only in Commit. The
  // file added next is written all the same, so one failure does not stop the rest.
  batch.Add((dir / "taken").string(), BytesOf("lost"));
  batch.Add((dir / "b.bin").string(), BytesOf("b"));
  EXPECT_EQ(batch.Commit(), std::vector<std::string>{(dir / "taken").string()});
  EXPECT_TRUE(fs::exists(dir / "taken" / "inside"));
  EXPECT_EQ(Contents(dir / "b.bin"), "b");
  // The folder "taken" and b.bin; a leftover from the failed file would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(TempDir, BatchGoneWithoutCommitLeavesNothing) {
  std::ofstream(dir / "old.bin") << "old";
  {
    // Leaving the block destroys the batch without a commit. That has to discard the prepared
    // contents, including those meant for the existing file.
    TFileBatch batch;
    batch.Add((dir / "a.bin").string(), BytesOf("a"));
    batch.Add((dir / "old.bin").string(), BytesOf("new"));
  }
  EXPECT_EQ(Contents(dir / "old.bin"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, SavingThroughALinkWritesTheFileItLeadsToInThatFilesFolder) {
  fs::create_directory(dir / "links");
  fs::create_directory(dir / "files");
  std::ofstream(dir / "files" / "a.qvd") << "old a";
  std::ofstream(dir / "files" / "b.qvd") << "old b";
  fs::create_symlink(dir / "files" / "a.qvd", dir / "links" / "absolute.qvd");
  // A relative target counts from the folder of the link, not from the current directory of the
  // process. The chain below passes through this link, so it ends at b.qvd too.
  fs::create_symlink("../files/b.qvd", dir / "links" / "relative.qvd");
  fs::create_symlink("relative.qvd", dir / "links" / "chain.qvd");
  // The target does not exist yet; saving through the link has to create it.
  fs::create_symlink("../files/new.qvd", dir / "links" / "dangling.qvd");
  // Nothing can be written beside the links: the temporary file goes beside the target.
  fs::permissions(dir / "links", fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    const char* Link;
    const char* Target;
  } cases[] = {
      {"absolute.qvd", "a.qvd"}, {"relative.qvd", "b.qvd"}, {"chain.qvd", "b.qvd"}, {"dangling.qvd", "new.qvd"}};
  for (const auto& c : cases) {
    // The text names the link, because two of the links lead to b.qvd and the second save must be
    // told from the first.
    const std::string text = std::string("saved through ") + c.Link;
    TMemoryStream s;
    s.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    EXPECT_NO_THROW(s.SaveToFile((dir / "links" / c.Link).string())) << c.Link;
    EXPECT_TRUE(fs::is_symlink(dir / "links" / c.Link)) << c.Link;
    EXPECT_EQ(Contents(dir / "files" / c.Target), text) << c.Link;
  }
  TFileBatch batch;
  batch.Add((dir / "links" / "absolute.qvd").string(), BytesOf("batch"));
  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_TRUE(fs::is_symlink(dir / "links" / "absolute.qvd"));
  EXPECT_EQ(Contents(dir / "files" / "a.qvd"), "batch");
  // Without write permission the links could not be deleted when the folder is cleared away.
  fs::permissions(dir / "links", fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "links"), fs::directory_iterator()), 4);
  // The files a.qvd and b.qvd, plus new.qvd made through the dangling link.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "files"), fs::directory_iterator()), 3);
}

TEST_F(TempDir, LinksInACircleAreNotSavedThrough) {
  // Each link leads to the other, so following them never reaches a file. The save must give up
  // with the usual error, naming the path it was given, and must not replace either link with a
  // file.
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  try {
    TMemoryStream().SaveToFile((dir / "a").string());
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "a").string());
  }
  EXPECT_TRUE(fs::is_symlink(dir / "a"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}
