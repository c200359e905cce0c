// The errors a command may raise; the editor shows their text and the command ends.
#pragma once
#include <stdexcept>
#include <string>

class EPlatformError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class EListError : public EPlatformError {
public:
  explicit EListError(long long index);
};

class EFOpenError : public EPlatformError {
public:
  explicit EFOpenError(const std::string& fileName);
};

class EFCreateError : public EPlatformError {
public:
  explicit EFCreateError(const std::string& fileName);
};

class EReadError : public EPlatformError {
public:
  EReadError();
};

class EWriteError : public EPlatformError {
public:
  EWriteError();
};
