// The settings store as an INI file in the user's configuration folder. A file that cannot be
// read or is damaged reads as empty; writing replaces the file as a whole.
#pragma once
#include "SettingsStore.h"

#include <QString>

#include <memory>

class QSettings;

class IniSettingsStore : public SettingsStore {
public:
  explicit IniSettingsStore(const QString& fileName);
  ~IniSettingsStore() override;

  // The program's settings file: "Morvasse/Florivant.ini" in the user's configuration folder.
  static QString DefaultFileName();

  std::optional<std::string> ReadString(const std::string& key, const std::string& name) const override;
  std::optional<int32_t> ReadInteger(const std::string& key, const std::string& name) const override;
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override;
  std::vector<std::string> ValueNames(const std::string& key) const override;
  void DeleteValue(const std::string& key, const std::string& name) override;
  // Writes what was changed; false when the file could not be written.
  bool Flush();

private:
  std::unique_ptr<QSettings> FSettings;
  bool FReadable = true;
};
