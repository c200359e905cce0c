// A per-user store of typed values under key paths ("Software/Morvasse/Files"), as the settings
// see it: a value of another type than the one asked for reads as missing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> ReadString(const std::string& key, const std::string& name) const = 0;
  virtual std::optional<int32_t> ReadInteger(const std::string& key, const std::string& name) const = 0;
  virtual void WriteString(const std::string& key, const std::string& name, const std::string& value) = 0;
  virtual void WriteInteger(const std::string& key, const std::string& name, int32_t value) = 0;
  // The names of a key's values, in the store's own order.
  virtual std::vector<std::string> ValueNames(const std::string& key) const = 0;
  virtual void DeleteValue(const std::string& key, const std::string& name) = 0;
};
