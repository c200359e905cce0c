/*
 * Stores settings through one QSettings object in INI format, addressing each value as "key/name".
 * Writes change the in-memory settings, and Flush pushes them to the file and reports the outcome.
 * Reads go by the type of the held value, since the same setting can be a number in memory and
 * text once parsed from the file.
 */
#include "IniSettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString KeyPath(const std::string& key, const std::string& name) {
  return QString::fromStdString(key) + "/" + QString::fromStdString(name);
}

}  // namespace

// Sync then fails rather than overwrite the file in place when it cannot write a new one and swap
// it in.
IniSettingsStore::IniSettingsStore(const QString& fileName)
    : FSettings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {
  FSettings->setAtomicSyncRequired(true);
  // Reading parses the file; what a damaged one held is not trusted.
  FSettings->allKeys();
  // The status is tested only after allKeys has made the parse happen; clear then drops the
  // entries that did get through, so reads find nothing.
  FReadable = FSettings->status() == QSettings::NoError;
  if (!FReadable) FSettings->clear();
}

// Defined here because deleting FSettings needs the complete QSettings type, which the header only
// declares.
IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::DefaultFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Morvasse/Florivant.ini";
}

std::optional<std::string> IniSettingsStore::ReadString(const std::string& key, const std::string& name) const {
  const QVariant v = FSettings->value(KeyPath(key, name));
  // A missing value is an invalid variant and gives nothing, as does a number set by WriteInteger
  // and still held as an int.
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString().toStdString();
}

std::optional<int32_t> IniSettingsStore::ReadInteger(const std::string& key, const std::string& name) const {
  const QVariant v = FSettings->value(KeyPath(key, name));
  if (v.typeId() == QMetaType::Int) return v.toInt();
  // Values parsed from the file arrive as text: " 12 " reads as 12, while "12a" or a number too
  // large for an int gives nothing.
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  bool ok = false;
  const int value = v.toString().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

void IniSettingsStore::WriteString(const std::string& key, const std::string& name, const std::string& value) {
  FSettings->setValue(KeyPath(key, name), QString::fromStdString(value));
}

void IniSettingsStore::WriteInteger(const std::string& key, const std::string& name, int32_t value) {
  FSettings->setValue(KeyPath(key, name), static_cast<int>(value));
}

std::vector<std::string> IniSettingsStore::ValueNames(const std::string& key) const {
  // The group is state of the shared QSettings object: without endGroup, later lookups would
  // resolve below this key. childKeys lists direct values only, not those in subgroups.
  FSettings->beginGroup(QString::fromStdString(key));
  const QStringList keys = FSettings->childKeys();
  FSettings->endGroup();
  std::vector<std::string> names;
  for (const QString& k : keys) names.push_back(k.toStdString());
  return names;
}

void IniSettingsStore::DeleteValue(const std::string& key, const std::string& name) {
  FSettings->remove(KeyPath(key, name));
}

bool IniSettingsStore::Flush() {
  FSettings->sync();
  return FSettings->status() == QSettings::NoError;
}
