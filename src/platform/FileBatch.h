// Writes many files, each of them atomically like SaveBytesToFile, with one flush to the disk for
// all of them instead of one per file.
#pragma once
#include "Stream.h"

#include <cstdint>
#include <string>
#include <vector>

class TFileBatch {
public:
  TFileBatch() = default;
  // Temporary files that were never committed are removed.
  ~TFileBatch();
  TFileBatch(const TFileBatch&) = delete;
  TFileBatch& operator=(const TFileBatch&) = delete;

  // Writes the bytes beside fileName under a temporary name. Raises "Cannot create file %s".
  void Add(const std::string& fileName, const std::vector<uint8_t>& bytes);
  // Flushes every added file to the disk, then gives each its name, in the order added. Returns
  // the names that could not be given; their old files, if any, stay as they were.
  std::vector<std::string> Commit();

private:
  struct Pending {
    std::string Name;
    TTemporaryFile Temp;
  };
  std::vector<Pending> FPending;
};
