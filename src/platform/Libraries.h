// Shared libraries loaded at run time by their path, and functions found in them by name; behind
// an interface so that tests can stand in for the loader.
#pragma once
#include <memory>
#include <string>

// A loaded library; unloaded when it goes.
class TLibrary {
public:
  virtual ~TLibrary() = default;
  // Null when the library exports no function of that name.
  virtual void* Symbol(const char* name) const = 0;
};

class TLibraryLoader {
public:
  virtual ~TLibraryLoader() = default;
  // Null when the library cannot be loaded; error then says why.
  virtual std::unique_ptr<TLibrary> Load(const std::string& path, std::string& error) = 0;
  // The running program's own module, in which a plug-in finds the program's exports.
  virtual void* ProgramHandle() = 0;
};

// dlopen, always by an absolute path so that no search path is consulted.
class TDlLibraryLoader : public TLibraryLoader {
public:
  std::unique_ptr<TLibrary> Load(const std::string& path, std::string& error) override;
  void* ProgramHandle() override;
};
