// The main window's settings: which values are kept under which names, their types and their
// defaults, read from and written to a settings store.
#pragma once
#include "Geometry.h"
#include "SettingsStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The four tool bars in the order the settings keep them.
enum SettingsToolBar { tbStandart, tbSpecial, tbAlignBar, tbUserBlocks };

// Dock numbers: 0 floating, 1 top, 2 bottom, 3 left, 4 right.
struct ToolBarPlace {
  bool Visible = true;
  int Dock = 1;
  int Row = 0;       // the row in the dock, or the top when floating
  int Position = 0;  // the position in the dock, or the left when floating
};

// What reading found; each value left empty leaves its control as it is.
struct ToolBarRead {
  std::optional<bool> Visible;
  std::optional<int> Dock;
  std::optional<int> Row;
  std::optional<int> Position;
  // A missing row or position puts the bar, when docked, at row or position 0.
  bool ZeroWhenDocked = false;
};

struct SettingsRead {
  std::string LastDir;
  std::optional<bool> FullWind;
  // Only when FullWind is false.
  std::optional<int32_t> Top, Left, Height, Width;
  std::array<ToolBarRead, 4> Bars;
  uint32_t Background = 0xC0C0C0;  // 0xRRGGBB
  bool ListEnable = false;
  bool GridEnable = false;
  std::vector<std::string> RecentFiles;
  std::array<TPoint, 10> StandardSizes{};
};

struct SettingsWritten {
  std::string LastDir;
  bool FullWind = false;
  int32_t Top = 0, Left = 0, Height = 0, Width = 0;
  std::array<ToolBarPlace, 4> Bars;
  uint32_t Background = 0xC0C0C0;
  bool ListEnable = false;
  bool GridEnable = false;
  std::vector<std::string> RecentFiles;
  std::array<TPoint, 10> StandardSizes{};
};

// Where the main window opens: own (left, top, right, bottom) with the stored values put in, moved
// inside screen (the free area of the screen it opens on) when it sticks out; own unchanged when
// the stored size is empty or larger than the screen, so a broken placement is never kept.
TRect PlaceMainWindow(const SettingsRead& read, const TRect& own, const TRect& screen);

class MainSettings {
public:
  static constexpr const char* Key = "Software/Morvasse";
  static constexpr const char* FilesKey = "Software/Morvasse/Files";
  static constexpr const char* SizesKey = "Software/Morvasse/StandSize";
  static constexpr int RecentFilesKept = 5;

  // programFolder: the default of the last folder.
  static SettingsRead Read(const SettingsStore& store, const std::string& programFolder);
  static void Write(SettingsStore& store, const SettingsWritten& values);
};
