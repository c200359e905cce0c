// The four functions the editor binds by name, and the call back to its LoadFile.
#include "ListProc.h"
#include "ListProcWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdio>
#include <exception>

#define CORVENNA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char* const PluginName = "Corvenna";
const char* const PluginHint = "Import Corvenna and convert it into block-diagram.";

void* HostInstance = nullptr;
// The unit chosen last, offered again by the next open dialog.
std::string LastUnitFile;

class EditorHost : public ImportHost {
public:
  bool LoadFile(const std::string& fileName) override {
    using LoadFileProc = void (*)(const char*);
    auto proc = HostInstance ? reinterpret_cast<LoadFileProc>(dlsym(HostInstance, "LoadFile")) : nullptr;
    if (!proc) return false;
    proc(fileName.c_str());
    return true;
  }
};

bool AskForUnit() {
  QFileDialog dialog(nullptr, PluginHint);
  dialog.setNameFilter("Corvenna (*.pas)");
  // Like the platform's open dialog without flags: a typed name of a missing file is accepted.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!LastUnitFile.empty()) {
    QFileInfo last(QFile::decodeName(LastUnitFile.c_str()));
    dialog.setDirectory(last.absolutePath());
    dialog.selectFile(last.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  LastUnitFile = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  return true;
}

int RunImport() {
  if (!AskForUnit()) return 0;
  EditorHost host;
  ListProcWindow window;
  TListProcDialog logic(window, host);
  window.SetLogic(&logic);
  if (!logic.Init(LastUnitFile)) return 0;
  return window.exec();
}

}  // namespace

CORVENNA_EXPORT void Init(void* host) {
  HostInstance = host;
  LastUnitFile.clear();
}

CORVENNA_EXPORT const char* GetName() { return PluginName; }

CORVENNA_EXPORT const char* GetHint() { return PluginHint; }

CORVENNA_EXPORT int ImportFiles() {
  // Dialogs need the host's application object; nothing may escape into the host's C call.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "Corvenna: the host has no QApplication\n");
    return 0;
  }
  try {
    return RunImport();
  } catch (const std::exception& e) {
    ShowPluginMessage(nullptr, e.what(), false);
  } catch (...) {
    ShowPluginMessage(nullptr, "Unexpected error", false);
  }
  return 0;
}
