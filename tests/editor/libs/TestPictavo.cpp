// A graphic-export library for the editor's tests: two formats, and a conversion that copies
// the BMP file to the BMP's name with ".format<N>" in place of ".bmp".
#include <fstream>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT const char* GetFilter() { return "GIF-files (*.gif)|*.gif|PNG-files (*.png)|*.png"; }

#ifndef PICTAVO_WITHOUT_SAVETO
EXPORT void SaveTo(unsigned char format, const char* bmpFile) {
  std::string target(bmpFile);
  target = target.substr(0, target.size() - 4) + ".format" + std::to_string(format);
  std::ifstream in(bmpFile, std::ios::binary);
  std::ofstream(target, std::ios::binary) << in.rdbuf();
}
#endif
