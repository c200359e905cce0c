// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes; its random name keeps concurrent test runs apart.
#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
public:
  TempFolder() {
    std::random_device random;
    FPath = std::filesystem::temp_directory_path() / ("florivant-test-" + std::to_string(random()) + "-" +
                                                      std::to_string(random()));
    std::filesystem::create_directories(FPath);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (FPath / name).string(); }
  const std::filesystem::path& Root() const { return FPath; }

private:
  std::filesystem::path FPath;
};
