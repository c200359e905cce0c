/*
 * Composes each message at construction, working in the list index or file name where there is
 * one, so what() alone tells what failed.
 */
#include "Errors.h"

EListError::EListError(long long index)
    : EPlatformError("List index out of bounds (" + std::to_string(index) + ")") {}

EFOpenError::EFOpenError(const std::string& fileName) : EPlatformError("Cannot open file " + fileName) {}

EFCreateError::EFCreateError(const std::string& fileName) : EPlatformError("Cannot create file " + fileName) {}

EReadError::EReadError() : EPlatformError("Stream read error") {}

EWriteError::EWriteError() : EPlatformError("Stream write error") {}
