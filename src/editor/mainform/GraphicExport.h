// The graphic-export library "Pictavo.so" in the program's folder, bound by its GetFilter and
// SaveTo.
#pragma once
#include "GraphicExportLibrary.h"
#include "Libraries.h"

#include <iosfwd>
#include <memory>
#include <string>

inline constexpr const char* GraphicExportLibraryName = "Pictavo.so";

// The library of the program's folder, or null when there is none. One that cannot be loaded
// or lacks GetFilter or SaveTo is left out with a line on errors, so no format is offered that
// nothing could write.
std::unique_ptr<GraphicExportLibrary> BindGraphicExport(const std::string& programFolder, TLibraryLoader& loader,
                                                        std::ostream& errors);
