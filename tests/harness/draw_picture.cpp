// draw_picture FILE.qvd OUT SCALE: exports the diagram as a picture the way the editor's export
// command does at that zoom; the format follows OUT's extension (.bmp or .emf).
#include "Canvas.h"
#include "Types.h"
#include "Vorm.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// The document window's font: "Courier", its size following the zoom.
TFont WindowFont(int scale) {
  TFont font;
  font.Name = "Courier";
  switch (scale) {
    case 1: font.SetSize(5); break;
    case 2: font.SetSize(8); break;
    case 4: font.SetSize(20); break;
    case 8: font.SetSize(40); break;
    default: font.SetSize(8); break;
  }
  return font;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: draw_picture FILE.qvd OUT SCALE");
  int scale = 0;
  try {
    size_t used = 0;
    scale = std::stoi(argv[3], &used);
    if (used != std::string(argv[3]).size() || scale < 1 || scale > 8) throw std::invalid_argument(argv[3]);
  } catch (const std::exception&) {
    return Fail(std::string("The scale must be a whole number from 1 to 8, not \"") + argv[3] + "\"");
  }
  try {
    TUserBlockList userBlocks;
    TVorm vorm;
    vorm.UserBlockList = &userBlocks;
    if (!vorm.LoadFromFile(argv[1])) return Fail(std::string("Cannot load the diagram ") + argv[1]);
    vorm.ExportPicture(argv[2], scale, WindowFont(scale));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
