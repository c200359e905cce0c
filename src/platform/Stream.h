// Byte streams: a growable memory stream and a file stream, with a position like the diagram
// reader and writer expect.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TStream {
public:
  virtual ~TStream() = default;

  virtual int64_t GetSize() const = 0;
  virtual int64_t GetPosition() const = 0;
  // Positions past the end are allowed; a later write fills the gap with zeros.
  virtual void SetPosition(int64_t position) = 0;
  // Reads at most count bytes and returns how many were read.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes count bytes and returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;

  // Exactly count bytes or EReadError (the position then stands after what could be read).
  void ReadBuffer(void* buffer, int64_t count);
  // Exactly count bytes or EWriteError.
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source's position, or all of source from its start when count is 0.
  int64_t CopyFrom(TStream& source, int64_t count);

  int64_t Remaining() const { return GetSize() - GetPosition(); }
};

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : FData(std::move(bytes)) {}

  int64_t GetSize() const override { return static_cast<int64_t>(FData.size()); }
  int64_t GetPosition() const override { return FPosition; }
  void SetPosition(int64_t position) override;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;

  void Clear();
  void SetSize(int64_t size);
  const std::vector<uint8_t>& Bytes() const { return FData; }
  const uint8_t* Memory() const { return FData.data(); }

  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& target) const;
  // "Cannot open file %s" when the file cannot be read.
  void LoadFromFile(const std::string& fileName);
  // Replaces the file as a whole: a failed save leaves the old file as it was.
  void SaveToFile(const std::string& fileName) const;

private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

class TFileStream : public TStream {
public:
  enum class Mode { OpenRead, Create };
  // "Cannot open file %s" or "Cannot create file %s" when that fails.
  TFileStream(const std::string& fileName, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t GetSize() const override;
  int64_t GetPosition() const override;
  void SetPosition(int64_t position) override;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;

private:
  std::FILE* FFile = nullptr;
};

// Writes the bytes to a temporary file beside fileName and renames it over fileName, so the old
// file survives any failure. A symbolic link stays a link: the file it leads to is the one
// replaced, with the temporary file beside that. Raises "Cannot create file %s" when it cannot
// be done.
void SaveBytesToFile(const std::string& fileName, const uint8_t* data, size_t size);

// The first half of that: the bytes in a new temporary file beside the file that fileName leads
// to, flushed to the disk when sync is set. Raises "Cannot create file %s".
struct TTemporaryFile {
  std::string Name;
  std::string Target;  // the name that renaming it gives the bytes
};
TTemporaryFile WriteTemporaryBeside(const std::string& fileName, const uint8_t* data, size_t size, bool sync);
