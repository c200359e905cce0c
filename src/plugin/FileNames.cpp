/*
 * Finds unused file names by trying counters against a set of taken names, ignoring case.
 */
#include "FileNames.h"

#include "CodePage.h"

TFileNames::TFileNames(const StringList& names) {
  for (const std::string& name : names) Take(name);
}

std::string TFileNames::Free(const std::string& base, const std::string& ext) {
  auto candidate = [&](unsigned counter) {
    return counter == 0 ? base + ext : base + std::to_string(counter) + ext;
  };
  // The separator keeps "a" + "b.c" apart from "ab" + ".c".
  unsigned& counter = FNextCounter[AsciiLowerCase(base) + '\0' + AsciiLowerCase(ext)];
  while (Taken(candidate(counter))) ++counter;
  // The counter stays at the name returned, so asking again without Take repeats it. With a.txt
  // and a1.txt taken, the answer is a2.txt.
  return candidate(counter);
}

void TFileNames::Take(const std::string& name) { FTaken.insert(AsciiLowerCase(name)); }

bool TFileNames::Taken(const std::string& name) const { return FTaken.count(AsciiLowerCase(name)) > 0; }
