// Diagram files from anywhere through the export: it never crashes or hangs, and it shows
// exactly the messages and the text that the word-for-word steps give.
#include "ExpUnit.h"
#include "LiteralExport.h"
#include "Types.h"

#include <cstdlib>

namespace {

struct Messages : ExportErrorSink {
  std::vector<std::string> Shown;
  void ShowExportError(const std::string& message) override { Shown.push_back(message); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  TUserBlockList list;
  EditLines code;
  Messages messages;
  TExpForm form(list, code, messages);
  form.FDiagramStream = TMemoryStream(bytes);
  form.FormShow();

  TVorm copy;
  copy.UserBlockList = &list;
  TMemoryStream input(bytes);
  copy.LoadFromStream(input);
  std::vector<std::string> errors;
  std::vector<std::string> lines;
  if (!LiteralExport(copy, errors, lines)) lines.clear();
  if (errors != messages.Shown || lines != code.Strings()) std::abort();
  return 0;
}
