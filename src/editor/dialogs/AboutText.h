// The About box's texts: the version line from the program's version record, and who made it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The version information built into the program.
struct VersionRecord {
  uint16_t Language = 0;
  uint16_t CodePage = 0;
  std::string FileVersion;
};

inline const VersionRecord ProgramVersion{0x0419, 0x04E3, "3.0.0.3"};

inline constexpr const char* AuthorName = "The Florivant authors";
inline constexpr const char* AuthorMail = "florivant@example.org";
inline constexpr const char* HomePage = "https://www.example.org/florivant/";

// "041904E3": language and code page as four upper-case hexadecimal digits each.
std::string TranslationKey(const VersionRecord& record);
// A value of the record by its path, "\StringFileInfo\041904E3\FileVersion"; nothing when the
// record holds no such value.
std::optional<std::string> QueryVersionValue(const VersionRecord& record, const std::string& path);
// The text up to and including its first ":", a blank, then the record's file version (nothing
// without a record), so that building it again gives the same line.
std::string VersionLine(const std::string& text, const VersionRecord* record);
