/*
 * Add leaves the bytes in an unsynced temporary file beside the target; Commit flushes the
 * folders' file systems first and renames afterwards, so no name is given to data that may not be
 * on the disk yet. Commit also takes over the pending list, which leaves the destructor only files
 * never committed.
 */
#include "FileBatch.h"

#include "Stream.h"

#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // The slash is kept so that "/a" gives "/" and not an empty path.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// One flush per file system that holds a folder of the batch.
bool SyncFolders(const std::vector<std::string>& names) {
  std::set<std::string> folders;
  for (const std::string& name : names) folders.insert(FolderOf(name));
  bool ok = true;
  for (const std::string& folder : folders) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // ok comes last so that a failure does not skip the flush of later folders.
    ok = fd >= 0 && ::syncfs(fd) == 0 && ok;
    if (fd >= 0) ::close(fd);
  }
  return ok;
}

}  // namespace

TFileBatch::~TFileBatch() {
  for (const Pending& p : FPending) ::unlink(p.Temp.Name.c_str());
}

void TFileBatch::Add(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  FPending.push_back({fileName, WriteTemporaryBeside(fileName, bytes.data(), bytes.size(), false)});
}

std::vector<std::string> TFileBatch::Commit() {
  std::vector<Pending> pending = std::move(FPending);
  FPending.clear();
  std::vector<std::string> temps;
  for (const Pending& p : pending) temps.push_back(p.Temp.Name);
  bool synced = SyncFolders(temps);
  std::vector<std::string> failed;
  for (const Pending& p : pending) {
    if (!synced || ::rename(p.Temp.Name.c_str(), p.Temp.Target.c_str()) != 0) {
      ::unlink(p.Temp.Name.c_str());
      failed.push_back(p.Name);
    }
  }
  return failed;
}
