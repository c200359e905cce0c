// export_pascal FILE.qvd...: exports each diagram in turn through the one export window and
// prints the code view's lines, each message where it is shown, and "----" after each file.
#include "CodePage.h"
#include "ExpUnit.h"
#include "Types.h"
#include "Vorm.h"
#include "myCustomEdit.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// The code view without a window: nothing is shown, only the text is kept.
struct NoWindow : CustomEditHost {
  FontMetrics MeasureFont(const FontSpec&) override { return {}; }
  void CreateCaret(int, int) override {}
  void DestroyCaret() override {}
  void SetCaretPos(int, int) override {}
  bool ShowCaret() override { return false; }
  bool HideCaret() override { return false; }
  void SetScrollBar(bool, int, int, int, int, bool) override {}
  void Repaint() override {}
  void Invalidate() override {}
  bool ClipboardHasText() override { return false; }
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(const std::string&) override {}
  void TakeFocus() override {}
  void SetMouseCapture(bool) override {}
  bool HasMouseCapture() override { return false; }
  void SetArrowCursor(bool) override {}
};

struct PrintedErrors : ExportErrorSink {
  void ShowExportError(const std::string& message) override {
    std::printf("error: %s\n", Cp1251ToUtf8(message).c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  TUserBlockList userBlocks;
  NoWindow window;
  TmCustomEdit memo(window);
  PrintedErrors errors;
  TExpForm form(userBlocks, memo.Lines, errors);
  int result = 0;
  for (int i = 1; i < argc; ++i) {
    TVorm document;
    document.UserBlockList = &userBlocks;
    bool read = false;
    try {
      read = document.LoadFromFile(argv[i]);
      if (!read) std::fprintf(stderr, "%s: not a diagram file\n", argv[i]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
    }
    if (!read) {
      result = 1;
      continue;
    }
    form.FDiagramStream.Clear();
    document.SaveToStream(form.FDiagramStream);
    form.FormShow();
    for (const std::string& line : memo.Lines.Strings()) std::printf("%s\n", Cp1251ToUtf8(line).c_str());
    std::printf("----\n");
    std::fflush(stdout);
  }
  return result;
}
