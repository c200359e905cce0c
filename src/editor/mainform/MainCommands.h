// The main window's commands on the active document window that need no widget: printing, the
// picture export, the clipboard picture, kind changes and block insertion from the context menu,
// and the rules that enable the menu items.
#pragma once
#include "MainFormLogic.h"

#include <cstdint>
#include <string>

class PictureClipboard;
class Printer;

// What the enabling rules look at when a menu opens or the active form changes.
struct MenuContext {
  int Windows = 0;
  const ChildDLogic* Active = nullptr;
  int ClipboardEntries = 0;
  int SelectedBlocks = 0;
  int SelectedEntries = 0;
};

// When an item is enabled; every rule but Always and AnyWindow needs an active window.
enum class MenuRule : uint8_t {
  Always,
  AnyWindow,
  ActiveWindow,
  CanUndo,
  CanRedo,
  ClipboardFilled,
  BlocksSelected,
  SeveralBlocksSelected,
  OneBlockSelected,
  EntriesSelected,
  OneEntrySelected,
};

bool RuleHolds(MenuRule rule, const MenuContext& context);

// When the enabling of an item is worked out again.
enum class MenuEvent : uint8_t { None, ActiveFormChange, EditMenu, ViewMenu, ScaleMenu, ContextMenu };

// Prints the diagram at scale 2 in an 8-point font of that face, centred across one page and 10
// printer pixels below its top. A diagram without blocks prints nothing.
void PrintDiagram(const TVorm& diagram, const std::string& fontName, Printer& printer);

// Makes the empty file the picture export hands the graphic-export library and gives its name:
// the chosen name ending in ".bmp", or, when a file of that name exists, the first free
// "<name>~<n>.bmp" beside it. A file that exists is never taken over.
std::string ReserveIntermediateBitmap(const std::string& fileName);

class MainCommands {
public:
  static constexpr const char* PictureFilter = "BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|";

  MainCommands(MainFormHost& host, MainFormLogic& logic) : FHost(host), FLogic(logic) {}

  // Services the window provides; tests give fakes.
  Printer* FPrinter = nullptr;
  PictureClipboard* FPictureClipboard = nullptr;

  MenuContext Context() const;
  void Print1Click();
  void BMP1Click();
  static constexpr int64_t MaxClipboardPixels = int64_t{1} << 28;
  // Puts a monochrome picture of the internal clipboard's entries, at the window's zoom, on the
  // system clipboard; nothing when the internal clipboard is empty or the picture would have more
  // than MaxClipboardPixels.
  void CopyPicture(const ChildDLogic& document);
  void ChangeBlockTypeClick(int kind);
  // A block of the kind's standard size where the context menu was opened, selected alone and
  // open in the in-place editor; the select tool follows.
  void InsertBlockClick(int kind);

private:
  MainFormHost& FHost;
  MainFormLogic& FLogic;
};
