/*
 * Moves bytes through memory and file streams that share one interface. Read and Write may handle
 * fewer bytes than asked; ReadBuffer and WriteBuffer turn a shortfall into an exception, and
 * copying and loading are built on them. Saving a whole file does not write in place: the bytes go
 * to a temporary file that is then renamed over the target.
 */
#include "Stream.h"

#include "Errors.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError();
}

// A count of 0 means the whole source from its start; any other count is taken from the source's
// current position. A source that runs short raises EReadError after earlier chunks have been
// written. 150000 bytes go as 65536, 65536 and 18928.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.GetSize();
  }
  uint8_t chunk[65536];
  int64_t left = count;
  while (left > 0) {
    int64_t n = std::min<int64_t>(left, sizeof chunk);
    source.ReadBuffer(chunk, n);
    WriteBuffer(chunk, n);
    left -= n;
  }
  return count;
}

// A position past the end is allowed: Read then returns 0, and Write fills the gap with zeros.
void TMemoryStream::SetPosition(int64_t position) { FPosition = std::max<int64_t>(0, position); }

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  int64_t available = GetSize() - FPosition;
  // Past the end available is negative; raising it to 0 keeps clamp's upper bound from falling
  // below its lower one.
  int64_t n = std::clamp<int64_t>(count, 0, std::max<int64_t>(available, 0));
  if (n > 0) std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

// With 10 bytes held and the position at 8, writing 5 overwrites 2, appends 3 and leaves the
// position at 13. buffer must not point into this stream's own data, which may move as it grows.
int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const size_t at = static_cast<size_t>(FPosition), n = static_cast<size_t>(count);
  if (at > FData.size()) FData.resize(at);
  // What lies beyond the end is appended, not filled with zeros first and then copied over.
  const size_t inside = std::min(n, FData.size() - at);
  if (inside) std::memcpy(FData.data() + at, bytes, inside);
  FData.insert(FData.end(), bytes + inside, bytes + n);
  FPosition += count;
  return count;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::SetSize(int64_t size) {
  FData.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  // Shrinking pulls the position back to the new end; growing leaves it where it was.
  FPosition = std::min(FPosition, GetSize());
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  FData.resize(static_cast<size_t>(source.GetSize()));
  source.ReadBuffer(FData.data(), GetSize());
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& target) const { target.WriteBuffer(FData.data(), GetSize()); }

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileStream::Mode::OpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
  SaveBytesToFile(fileName, FData.data(), FData.size());
}

TFileStream::TFileStream(const std::string& fileName, Mode mode) {
  if (mode == Mode::Create) {
    FFile = std::fopen(fileName.c_str(), "w+b");
    if (!FFile) throw EFCreateError(fileName);
    return;
  }
  const int fd = OpenRegularFile(fileName);
  if (fd >= 0) FFile = ::fdopen(fd, "rb");
  if (!FFile) {
    // fdopen takes over the descriptor only when it succeeds, so after a failure it is closed
    // here.
    if (fd >= 0) ::close(fd);
    throw EFOpenError(fileName);
  }
}

TFileStream::~TFileStream() { std::fclose(FFile); }

int64_t TFileStream::GetSize() const {
  // Bytes still in the stdio buffer are unknown to fstat, so they are flushed first.
  std::fflush(FFile);
  struct stat st {};
  if (fstat(fileno(FFile), &st) != 0) return 0;
  return st.st_size;
}

int64_t TFileStream::GetPosition() const { return ftello(FFile); }

void TFileStream::SetPosition(int64_t position) { fseeko(FFile, std::max<int64_t>(position, 0), SEEK_SET); }

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), FFile));
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  return static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), FFile));
}

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) return false;
    // write may take only part of the data; the loop goes on with the rest.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The file that fileName names once its symbolic links are followed, itself when it is none;
// it need not exist. "Cannot create file %s" when the links run in a circle.
std::string LinkedFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  // As many links as the system itself follows in one path.
  constexpr int MaxLinks = 40;
  fs::path path = fileName;
  for (int links = 0; links <= MaxLinks; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path.string();
    const fs::path target = fs::read_symlink(path, error);
    if (error) throw EFCreateError(fileName);
    // A relative link counts from the folder it lies in: /a/link pointing to b/c gives /a/b/c.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw EFCreateError(fileName);
}

}  // namespace

TTemporaryFile WriteTemporaryBeside(const std::string& fileName, const uint8_t* data, size_t size, bool sync) {
  // Working beside the link's target keeps the link itself in place, and keeps the later rename
  // within one folder.
  const std::string target = LinkedFile(fileName);
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw EFCreateError(fileName);
  // Keep the target's permissions, or the usual ones for a new file.
  struct stat st {};
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp creates the file for its owner alone, so the mode has to be set explicitly.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && (!sync || ::fsync(fd) == 0);
  // close stands first so that it runs after a failure too, and its own failure counts.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    throw EFCreateError(fileName);
  }
  return {temp, target};
}

void SaveBytesToFile(const std::string& fileName, const uint8_t* data, size_t size) {
  // Synced before the rename, so that the name passes only to bytes already flushed.
  const TTemporaryFile temp = WriteTemporaryBeside(fileName, data, size, true);
  if (::rename(temp.Name.c_str(), temp.Target.c_str()) != 0) {
    ::unlink(temp.Name.c_str());
    throw EFCreateError(fileName);
  }
}
