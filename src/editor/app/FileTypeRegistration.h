// Tells the desktop about diagram files: a MIME package for "*.qvd", a desktop entry that opens
// them with this program, and the program's icon, all in the user's data folder.
#pragma once
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* DiagramMimeType = "application/x-blockdiagram";

std::string MimePackageText();
// programPath is quoted on the Exec line, so a path with blanks or quotes stays one argument.
std::string DesktopEntryText(const std::string& programPath);

// $XDG_DATA_HOME, or ".local/share" in the home folder.
std::string UserDataFolder();

// Starts a program by name with its arguments, without a shell.
using ToolRunner = std::function<void(const std::string& tool, const std::vector<std::string>& arguments)>;
// Starts the tool without waiting for it when it is installed.
void RunIfInstalled(const std::string& tool, const std::vector<std::string>& arguments);

// Writes the three files below dataFolder where they differ from what is there, and has the
// desktop's databases brought up to date where a file changed or a database does not know
// diagram files yet. Every failure is ignored.
void RegisterFileType(const std::string& dataFolder, const std::string& programPath,
                      const ToolRunner& runTool = RunIfInstalled);
