/*
 * Registers the diagram file type for the current user by writing a MIME package, a desktop entry
 * and an icon below a data folder. RegisterFileType writes the files first and then asks for the
 * database tools, which read them. A tool is asked for when its file changed or its database does
 * not list the type yet, so a start with everything in place runs neither.
 */
#include "FileTypeRegistration.h"

#include "ProgramIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdlib>

namespace {

// These paths are relative to the data folder. The icon's base name must match the Icon line of
// the desktop entry and the icon element of the MIME package.
constexpr const char* MimePackagePath = "mime/packages/florivant-blockdiagram.xml";
constexpr const char* DesktopEntryName = "florivant.desktop";
constexpr const char* IconPath = "icons/hicolor/32x32/apps/florivant.png";

// One argument of an Exec line: in double quotes, with the characters the desktop entry format
// reserves escaped, first for the quoting and then for the string value itself.
std::string ExecArgument(const std::string& path) {
  // The two passes must stay in this order. A dollar sign gets one backslash here, which the
  // second pass doubles; a backslash in the path ends up as four.
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += "\\\\";
    else if (c == '%') value += "%%";
    else if (c == '\n') value += "\\n";
    else if (c == '\r') value += "\\r";
    else if (c == '\t') value += "\\t";
    else value += c;
  }
  return value;
}

// True when the file now holds bytes it did not hold before.
bool WriteIfChanged(const QString& fileName, const QByteArray& bytes) {
  // False also covers a failed write, so callers cannot tell it from unchanged content.
  QFile existing(fileName);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return false;
  existing.close();
  QDir().mkpath(QFileInfo(fileName).path());
  // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier content
  // whole.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

QList<QByteArray> Lines(const QString& fileName) {
  QFile file(fileName);
  // A missing or unreadable file gives no lines, so the database checks answer false and the tool
  // is asked for.
  return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
}

// The MIME database lists its patterns in globs2, as "weight:type:pattern" with optional flags.
bool MimeDatabaseKnows(const QString& root) {
  for (const QByteArray& line : Lines(root + "mime/globs2")) {
    const QList<QByteArray> fields = line.split(':');
    // Fields after the third are ignored, which lets lines with flags match too.
    if (fields.size() >= 3 && fields[1] == DiagramMimeType && fields[2] == "*.qvd") return true;
  }
  return false;
}

// The desktop database lists in mimeinfo.cache, as "type=entry;entry;", the entries that open a type.
bool DesktopDatabaseKnows(const QString& root) {
  // The equals sign keeps a longer type name with the same beginning from matching.
  const QByteArray key = QByteArray(DiagramMimeType) + "=";
  for (const QByteArray& line : Lines(root + "applications/mimeinfo.cache"))
    if (line.startsWith(key) && line.mid(key.size()).split(';').contains(DesktopEntryName)) return true;
  return false;
}

QByteArray IconBytes() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ProgramIcon().save(&buffer, "PNG");
  return bytes;
}

}  // namespace

// The type and pattern must agree with what MimeDatabaseKnows looks for, or the database tool
// would be asked for at every registration.
std::string MimePackageText() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         DiagramMimeType +
         "\">\n"
         "    <comment>Block diagram file</comment>\n"
         "    <icon name=\"florivant\"/>\n"
         "    <glob pattern=\"*.qvd\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// The %F field lets the desktop pass several files as separate arguments, and NoDisplay keeps the
// entry out of the menus.
std::string DesktopEntryText(const std::string& programPath) {
  return std::string("[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=Florivant\n"
                     "Exec=") +
         ExecArgument(programPath) +
         " %F\n"
         "Icon=florivant\n"
         "MimeType=" +
         DiagramMimeType +
         ";\n"
         "Terminal=false\n"
         "NoDisplay=true\n";
}

std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // An empty or relative value is ignored, as the XDG base directory rules ask, and the default
  // below is used.
  if (data && *data == '/') return data;
  return QDir::homePath().toStdString() + "/.local/share";
}

// Does nothing when the tool is not on the search path. The tool runs detached, so the caller
// neither waits for it nor learns its result.
void RunIfInstalled(const std::string& tool, const std::vector<std::string>& arguments) {
  const QString program = QStandardPaths::findExecutable(QString::fromStdString(tool));
  if (program.isEmpty()) return;
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QProcess::startDetached(program, list);
}

void RegisterFileType(const std::string& dataFolder, const std::string& programPath, const ToolRunner& runTool) {
  const QString root = QString::fromStdString(dataFolder) + "/";
  const bool mimeChanged = WriteIfChanged(root + MimePackagePath, QByteArray::fromStdString(MimePackageText()));
  const bool entryChanged = WriteIfChanged(root + "applications/" + DesktopEntryName,
                                           QByteArray::fromStdString(DesktopEntryText(programPath)));
  // The result is not needed, as neither database check depends on the icon.
  WriteIfChanged(root + IconPath, IconBytes());
  // Databases made before our files, or rebuilt without them, learn of them at the next start.
  if (mimeChanged || !MimeDatabaseKnows(root)) runTool("update-mime-database", {dataFolder + "/mime"});
  // A changed entry asks for the tool even if the database already names it, since its contents
  // may be out of date.
  if (entryChanged || !DesktopDatabaseKnows(root))
    runTool("update-desktop-database", {dataFolder + "/applications"});
}
