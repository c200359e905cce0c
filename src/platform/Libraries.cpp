#include "Libraries.h"

#include "RegularFile.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

class TDlLibrary : public TLibrary {
public:
  explicit TDlLibrary(void* handle) : FHandle(handle) {}
  ~TDlLibrary() override { dlclose(FHandle); }
  TDlLibrary(const TDlLibrary&) = delete;
  TDlLibrary& operator=(const TDlLibrary&) = delete;

  void* Symbol(const char* name) const override { return dlsym(FHandle, name); }

private:
  void* FHandle;
};

}  // namespace

std::unique_ptr<TLibrary> TDlLibraryLoader::Load(const std::string& path, std::string& error) {
  std::error_code failure;
  const std::string absolute = std::filesystem::absolute(path, failure).string();
  if (failure) {
    error = failure.message();
    return nullptr;
  }
  // dlopen would wait forever on a named pipe in a library's place. Whoever could put one there
  // after this check could as well put any library there.
  if (!IsRegularFile(absolute)) {
    error = "not a regular file";
    return nullptr;
  }
  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = reason ? reason : "cannot be loaded";
    return nullptr;
  }
  return std::make_unique<TDlLibrary>(handle);
}

void* TDlLibraryLoader::ProgramHandle() {
  static void* const program = dlopen(nullptr, RTLD_NOW);
  return program;
}
