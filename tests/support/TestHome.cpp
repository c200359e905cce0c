// Every program built with the test support keeps its configuration, data, cache and runtime
// files in folders of its own, set before anything can read them and removed when it ends, so
// nothing a test does (dialog histories, settings, registrations) reaches the user's home.
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

class TestHome {
public:
  TestHome() {
    const struct {
      const char* variable;
      const char* folder;
    } homes[] = {{"XDG_CONFIG_HOME", "config"},
                 {"XDG_DATA_HOME", "data"},
                 {"XDG_CACHE_HOME", "cache"},
                 {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& home : homes) {
      std::filesystem::path path = FRoot.Root() / home.folder;
      std::filesystem::create_directories(path);
      // The runtime folder must be private to its user; the others may as well be.
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
      setenv(home.variable, path.c_str(), 1);
    }
  }

private:
  TempFolder FRoot;
};

// Before every other static object of the program, some of which start Qt.
const TestHome testHome __attribute__((init_priority(101)));

}  // namespace
