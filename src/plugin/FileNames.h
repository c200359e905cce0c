// The file names written during one import, looked up with case ignored.
#pragma once
#include "Convert.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class TFileNames {
public:
  TFileNames() = default;
  explicit TFileNames(const StringList& names);

  // base + ext when that name is free, otherwise base, the smallest counter 1, 2, ... that makes
  // it free, and ext. The name is not taken by this.
  std::string Free(const std::string& base, const std::string& ext);
  void Take(const std::string& name);
  bool Taken(const std::string& name) const;

private:
  std::unordered_set<std::string> FTaken;  // names folded to lower case
  // Per folded base and ext, the counter below which every name is taken. Names are never given
  // back, so the search for a free name goes on from there.
  std::unordered_map<std::string, unsigned> FNextCounter;
};
