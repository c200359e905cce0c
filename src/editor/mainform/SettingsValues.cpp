/*
 * Translates between the settings store and plain structures, so that the window code handles
 * neither key names nor stored formats. Read and Write use the same name tables and the same
 * colour conversion, and must change together. Reading fills gaps either with a default or with an
 * empty optional, which leaves the choice to the caller; PlaceMainWindow then turns the optional
 * window values into a usable rectangle.
 */
#include "SettingsValues.h"

#include "Paths.h"
#include "Vorm.h"

#include <algorithm>

namespace {

struct BarNames {
  const char* Visible;
  const char* Dock;
  const char* Row;
  const char* Position;
  std::optional<int> DefaultDock;  // none: a missing value leaves the bar as it is
};

// Rows follow the order of SettingsToolBar, and the same index picks the bar in SettingsRead and
// SettingsWritten.
const BarNames Bars[4] = {{"StandVis", "StandDock", "StandRow", "StandPos", 1},
                          {"SpecVis", "SpecDock", "SpecRow", "SpecPos", 3},
                          {"AlignVis", "AlignDock", "AlignRow", "AlignPos", 2},
                          {"UBVis", "UBDock", "UBRow", "UBPos", std::nullopt}};

// The store keeps colours as the platform did, red in the low byte.
uint32_t SwapRedBlue(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

std::optional<bool> ReadBool(const SettingsStore& store, const char* name) {
  const std::optional<int32_t> v = store.ReadInteger(MainSettings::Key, name);
  if (!v) return std::nullopt;
  return *v != 0;
}

// The start of a span of length size moved into [low, high).
int64_t Inside(int64_t start, int64_t size, int64_t low, int64_t high) { return std::clamp(start, low, high - size); }

}  // namespace

TRect PlaceMainWindow(const SettingsRead& read, const TRect& own, const TRect& screen) {
  // Each missing value is taken from own. The 64-bit type keeps the sums and differences below
  // from overflowing on extreme stored numbers.
  const int64_t width = read.Width.value_or(own.Right - own.Left);
  const int64_t height = read.Height.value_or(own.Bottom - own.Top);
  // This also guards the clamping below, which needs a span no longer than the screen: otherwise
  // its upper bound would lie under its lower one.
  if (width <= 0 || height <= 0 || width > int64_t{screen.Right} - screen.Left ||
      height > int64_t{screen.Bottom} - screen.Top)
    return own;
  // On a screen from 0 to 1920, a window 800 wide stored at 1500 is moved to 1120, and one stored
  // at -50 to 0.
  const int64_t left = Inside(read.Left.value_or(own.Left), width, screen.Left, screen.Right);
  const int64_t top = Inside(read.Top.value_or(own.Top), height, screen.Top, screen.Bottom);
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
          static_cast<int32_t>(top + height)};
}

SettingsRead MainSettings::Read(const SettingsStore& store, const std::string& programFolder) {
  SettingsRead r;
  r.LastDir = store.ReadString(Key, "Path").value_or(AddBackslash(programFolder));
  r.FullWind = ReadBool(store, "FullWind");
  // True only for a stored zero. When the value is missing, the optional is empty and does not
  // equal false, so the four window values stay empty too.
  if (r.FullWind == false) {
    r.Top = store.ReadInteger(Key, "TWind");
    r.Left = store.ReadInteger(Key, "LWind");
    r.Height = store.ReadInteger(Key, "HWind");
    r.Width = store.ReadInteger(Key, "WWind");
  }
  for (int i = 0; i < 4; ++i) {
    const BarNames& names = Bars[i];
    ToolBarRead& bar = r.Bars[i];
    bar.Visible = ReadBool(store, names.Visible);
    const std::optional<int32_t> dock = store.ReadInteger(Key, names.Dock);
    // Only a missing dock number takes the default; one outside 0 to 4 leaves the optional empty.
    if (!dock) bar.Dock = names.DefaultDock;
    // A dock number that names no dock leaves the bar where it is.
    else if (*dock >= 0 && *dock <= 4) bar.Dock = *dock;
    bar.Row = store.ReadInteger(Key, names.Row);
    bar.Position = store.ReadInteger(Key, names.Position);
    bar.ZeroWhenDocked = names.DefaultDock.has_value();
  }
  if (const std::optional<int32_t> c = store.ReadInteger(Key, "BackGround"))
    r.Background = SwapRedBlue(static_cast<uint32_t>(*c));
  r.ListEnable = ReadBool(store, "ListEnable").value_or(false);
  r.GridEnable = ReadBool(store, "GridEnable").value_or(false);

  std::vector<std::string> names = store.ValueNames(FilesKey);
  // The cut comes before the reading, so a name among the first five whose value is not a string
  // uses up a place and the list comes out shorter.
  if (names.size() > RecentFilesKept) names.resize(RecentFilesKept);
  for (const std::string& name : names)
    if (std::optional<std::string> file = store.ReadString(FilesKey, name)) r.RecentFiles.push_back(*file);

  for (int kind = 0; kind < 10; ++kind) {
    const std::string name = BlockKindNames[kind];
    // Width and height fall back separately: a stored X of 120 without a Y gives 120 by 20.
    r.StandardSizes[kind] = {store.ReadInteger(SizesKey, name + "X").value_or(80),
                             store.ReadInteger(SizesKey, name + "Y").value_or(20)};
  }
  return r;
}

void MainSettings::Write(SettingsStore& store, const SettingsWritten& v) {
  store.WriteString(Key, "Path", v.LastDir);
  store.WriteInteger(Key, "FullWind", v.FullWind ? 1 : 0);
  // The placement is written for a full-screen window as well, though Read looks at it only when
  // FullWind is stored as zero.
  store.WriteInteger(Key, "TWind", v.Top);
  store.WriteInteger(Key, "LWind", v.Left);
  store.WriteInteger(Key, "HWind", v.Height);
  store.WriteInteger(Key, "WWind", v.Width);
  for (int i = 0; i < 4; ++i) {
    const ToolBarPlace& bar = v.Bars[i];
    store.WriteInteger(Key, Bars[i].Visible, bar.Visible ? 1 : 0);
    store.WriteInteger(Key, Bars[i].Dock, bar.Dock);
    store.WriteInteger(Key, Bars[i].Row, bar.Row);
    store.WriteInteger(Key, Bars[i].Position, bar.Position);
  }
  // The swap is its own inverse, so Read uses the same function: 0x112233 is stored as 0x332211
  // and comes back as 0x112233.
  store.WriteInteger(Key, "BackGround", static_cast<int32_t>(SwapRedBlue(v.Background & 0xFFFFFF)));
  store.WriteInteger(Key, "ListEnable", v.ListEnable ? 1 : 0);
  store.WriteInteger(Key, "GridEnable", v.GridEnable ? 1 : 0);

  // Old entries go first, or a list shorter than the last one would leave some of them behind.
  // ValueNames returns a separate vector, so deleting does not disturb the loop.
  for (const std::string& name : store.ValueNames(FilesKey)) store.DeleteValue(FilesKey, name);
  const size_t n = std::min<size_t>(RecentFilesKept, v.RecentFiles.size());
  for (size_t k = 1; k <= n; ++k) store.WriteString(FilesKey, std::to_string(k), v.RecentFiles[k - 1]);

  for (int kind = 0; kind < 10; ++kind) {
    const std::string name = BlockKindNames[kind];
    store.WriteInteger(SizesKey, name + "X", v.StandardSizes[kind].X);
    store.WriteInteger(SizesKey, name + "Y", v.StandardSizes[kind].Y);
  }
}
