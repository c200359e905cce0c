/*
 * Builds the version line by composing a record path and looking it up in the version record.
 */
#include "AboutText.h"

#include <cstdio>

std::string TranslationKey(const VersionRecord& record) {
  // Eight digits and the terminating zero; a 16-bit value never needs more than four digits.
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", record.Language, record.CodePage);
  return key;
}

std::optional<std::string> QueryVersionValue(const VersionRecord& record, const std::string& path) {
  if (path == "\\StringFileInfo\\" + TranslationKey(record) + "\\FileVersion") return record.FileVersion;
  return std::nullopt;
}

std::string VersionLine(const std::string& text, const VersionRecord* record) {
  std::string version;
  if (record) {
    const std::optional<std::string> v =
        QueryVersionValue(*record, "\\StringFileInfo\\" + TranslationKey(*record) + "\\FileVersion");
    // A version of one character or none counts as missing and leaves the line ending in the
    // blank.
    if (v && v->size() > 1) version = *v;
  }
  const size_t colon = text.find(':');
  const std::string head = colon == std::string::npos ? std::string() : text.substr(0, colon + 1);
  return head + " " + version;
}
