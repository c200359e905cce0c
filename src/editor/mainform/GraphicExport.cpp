#include "GraphicExport.h"

#include "Paths.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace {

class TGraphicExport : public GraphicExportLibrary {
public:
  using SaveToProc = void (*)(uint8_t, const char*);

  TGraphicExport(std::unique_ptr<TLibrary> library, std::string filter, SaveToProc saveTo)
      : FLibrary(std::move(library)), FGraphicFilter(std::move(filter)), FSaveTo(saveTo) {}

  std::string Filter() const override { return FGraphicFilter; }
  void SaveTo(int format, const std::string& bmpPath) override {
    FSaveTo(static_cast<uint8_t>(format), bmpPath.c_str());
  }

private:
  std::unique_ptr<TLibrary> FLibrary;
  std::string FGraphicFilter;
  SaveToProc FSaveTo;
};

}  // namespace

std::unique_ptr<GraphicExportLibrary> BindGraphicExport(const std::string& programFolder, TLibraryLoader& loader,
                                                        std::ostream& errors) {
  const std::string path = AddBackslash(programFolder) + GraphicExportLibraryName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  std::string reason;
  std::unique_ptr<TLibrary> library = loader.Load(path, reason);
  if (!library) {
    errors << "Graphic-export library " << path << " left out: " << reason << '\n';
    return nullptr;
  }
  auto getFilter = reinterpret_cast<const char* (*)()>(library->Symbol("GetFilter"));
  auto saveTo = reinterpret_cast<TGraphicExport::SaveToProc>(library->Symbol("SaveTo"));
  if (!getFilter || !saveTo) {
    errors << "Graphic-export library " << path << " left out: it lacks GetFilter or SaveTo\n";
    return nullptr;
  }
  const char* filter = getFilter();
  return std::make_unique<TGraphicExport>(std::move(library), filter ? filter : "", saveTo);
}
