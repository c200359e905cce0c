// The main window's settings: names, types and defaults through a fake store and through a real
// INI file in a temporary folder, and the main window reading and writing them.
#include "EditorFixture.h"
#include "IniSettingsStore.h"
#include "Main.h"
#include "SettingsValues.h"

#include <QAction>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <variant>

namespace {

// Values in the order they were first written, as a registry enumerates them.
class FakeStore : public SettingsStore {
public:
  using Value = std::variant<std::string, int32_t>;
  // A vector instead of a map, so that ValueNames gives names in the order of their first write.
  // The recent files test writes "z" before "1" and depends on that order; a sorted container
  // would break it.
  std::vector<std::pair<std::string, Value>> Values;  // "key/name"

  // A value stored as the other type gives nullopt, just like a missing one, and nothing is
  // converted: an integer 12 does not become "12". ReadInteger does the same the other way round,
  // which lets the tests store a wrong type on purpose.
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) const override {
    const Value* v = Find(key, name);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    return std::get<std::string>(*v);
  }
  std::optional<int32_t> ReadInteger(const std::string& key, const std::string& name) const override {
    const Value* v = Find(key, name);
    if (!v || !std::holds_alternative<int32_t>(*v)) return std::nullopt;
    return std::get<int32_t>(*v);
  }
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override {
    Set(key, name, value);
  }
  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override { Set(key, name, value); }
  // Lists the direct values of a key. The search for a further slash starts behind the one that
  // ends the key, so "Software/Morvasse/Files/1" counts for "Software/Morvasse/Files" but not for
  // "Software/Morvasse". The slash added to the key keeps a key that merely begins with the same
  // letters from matching.
  std::vector<std::string> ValueNames(const std::string& key) const override {
    std::vector<std::string> names;
    for (const auto& [path, v] : Values)
      if (path.rfind(key + "/", 0) == 0 && path.find('/', key.size() + 1) == std::string::npos)
        names.push_back(path.substr(key.size() + 1));
    return names;
  }
  // Deleting a name that is not there changes nothing. The remaining values keep their order.
  void DeleteValue(const std::string& key, const std::string& name) override {
    std::erase_if(Values, [&](const auto& p) { return p.first == key + "/" + name; });
  }

private:
  // The pointer leads into Values, so it holds only until the next write or delete. The two read
  // methods copy the value out before they return.
  const Value* Find(const std::string& key, const std::string& name) const {
    for (const auto& [path, v] : Values)
      if (path == key + "/" + name) return &v;
    return nullptr;
  }
  // An existing name keeps its place in the order and takes the new value, even one of the other
  // type. A new name goes to the end, so a path occurs at most once and Find can stop at its first
  // match.
  void Set(const std::string& key, const std::string& name, Value value) {
    for (auto& [path, v] : Values)
      if (path == key + "/" + name) {
        v = std::move(value);
        return;
      }
    Values.emplace_back(key + "/" + name, std::move(value));
  }
};

// Values chosen to differ from what ExpectDefaults wants wherever a mix-up should show. A setting
// that was lost on the way and fell back to its default is then caught by ExpectRead.
SettingsWritten SomeSettings() {
  SettingsWritten v;
  // The space, the comma and the Cyrillic letters are what an INI file has to quote or escape:
  // QSettings reads an unquoted comma as a separator between the items of a list.
  v.LastDir = "/home/u/My diagrams, old/Схемы";
  v.FullWind = false;
  v.Top = 40, v.Left = -8, v.Height = 500, v.Width = 700;
  // Dock 0 means a floating bar, and then Row and Position are screen coordinates, top and left.
  // The second bar therefore floats at top 300, left 400, while the others hold a dock side from 1
  // to 4 with small row numbers.
  v.Bars = {ToolBarPlace{true, 2, 1, 120}, ToolBarPlace{false, 0, 300, 400}, ToolBarPlace{true, 4, 0, 0},
            ToolBarPlace{true, 3, 2, 16}};
  v.Background = 0x123456;
  v.ListEnable = true;
  v.GridEnable = true;
  v.RecentFiles = {"/a b/one.qvd", "/two.qvd"};
  // Entry k is (100 + k, 30 + k), so two entries swapped, or X swapped with Y, would show. Entry 3
  // is (103, 33) and entry 4 is (104, 34).
  for (int k = 0; k < 10; ++k) v.StandardSizes[k] = {100 + k, 30 + k};
  return v;
}

// Compares what was read with what was written. It fits both stores, so the fake one and the INI
// file are held to the same result.
void ExpectRead(const SettingsRead& r, const SettingsWritten& v) {
  EXPECT_EQ(r.LastDir, v.LastDir);
  EXPECT_EQ(r.FullWind, v.FullWind);
  // Read leaves the geometry empty for a maximised window, so there would be nothing equal to
  // compare with in that case.
  if (!v.FullWind) {
    EXPECT_EQ(r.Top, v.Top);
    EXPECT_EQ(r.Left, v.Left);
    EXPECT_EQ(r.Height, v.Height);
    EXPECT_EQ(r.Width, v.Width);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.Bars[i].Visible, v.Bars[i].Visible) << i;
    EXPECT_EQ(r.Bars[i].Dock, v.Bars[i].Dock) << i;
    EXPECT_EQ(r.Bars[i].Row, v.Bars[i].Row) << i;
    EXPECT_EQ(r.Bars[i].Position, v.Bars[i].Position) << i;
  }
  EXPECT_EQ(r.Background, v.Background);
  EXPECT_EQ(r.ListEnable, v.ListEnable);
  EXPECT_EQ(r.GridEnable, v.GridEnable);
  EXPECT_EQ(r.RecentFiles, v.RecentFiles);
  EXPECT_EQ(r.StandardSizes, v.StandardSizes);
}

// Expects that Read was called with "/prog" as the program's folder: the default directory is that
// folder with a slash added.
void ExpectDefaults(const SettingsRead& r) {
  EXPECT_EQ(r.LastDir, "/prog/");
  EXPECT_FALSE(r.FullWind);
  // These are optionals, and the test is whether they hold a value at all. A stored 0 would count
  // as present and fail here.
  EXPECT_FALSE(r.Top || r.Left || r.Height || r.Width);
  // Dock sides in bar order. The last bar has no default side, so its Dock must stay empty instead
  // of taking some number.
  const std::optional<int> docks[4] = {1, 3, 2, std::nullopt};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(r.Bars[i].Visible) << i;
    EXPECT_EQ(r.Bars[i].Dock, docks[i]) << i;
    EXPECT_FALSE(r.Bars[i].Row) << i;
    EXPECT_FALSE(r.Bars[i].Position) << i;
    EXPECT_EQ(r.Bars[i].ZeroWhenDocked, i < 3) << i;
  }
  EXPECT_EQ(r.Background, 0xC0C0C0u);
  EXPECT_FALSE(r.ListEnable);
  EXPECT_FALSE(r.GridEnable);
  EXPECT_TRUE(r.RecentFiles.empty());
  for (const TPoint& size : r.StandardSizes) EXPECT_EQ(size, (TPoint{80, 20}));
}

// Points the user's configuration folder at a folder of the test's own while it lives.
class OwnConfigFolder {
public:
  // The folder is made before the constructor's body uses its path, and the destructor's body puts
  // the variable back before the folder object goes away.
  TempFolder Folder;
  OwnConfigFolder() : FOld(std::getenv("XDG_CONFIG_HOME")) { setenv("XDG_CONFIG_HOME", Folder.Root().c_str(), 1); }
  ~OwnConfigFolder() { setenv("XDG_CONFIG_HOME", FOld.c_str(), 1); }
  // The name follows XDG_CONFIG_HOME, so it points into the test's folder only while this object
  // lives.
  std::string File() const { return IniSettingsStore::DefaultFileName().toStdString(); }
  // Writes the values below "Software/Morvasse" of the settings file.
  void Write(std::initializer_list<std::pair<const char*, int>> values) const {
    // QSettings writes its changes to the disk when it is destroyed, which happens at the end of
    // this method. A main window made afterwards finds the values in the file.
    QSettings ini(QString::fromStdString(File()), QSettings::IniFormat);
    for (const auto& [name, value] : values) ini.setValue(QString("Software/Morvasse/") + name, value);
  }

private:
  std::string FOld;
};

}  // namespace

TEST(Settings, AnEmptyStoreGivesTheDefaults) {
  FakeStore store;
  ExpectDefaults(MainSettings::Read(store, "/prog"));
}

TEST(Settings, ARoundTripKeepsEveryValueUnderItsName) {
  FakeStore store;
  const SettingsWritten v = SomeSettings();
  MainSettings::Write(store, v);
  ExpectRead(MainSettings::Read(store, "/prog"), v);
  // The round trip alone would also pass if Write and Read agreed on a wrong name. These lines
  // therefore look up single names: the floating second bar must be found as SpecDock 0 and
  // SpecRow 300.
  EXPECT_EQ(store.ReadInteger("Software/Morvasse", "SpecDock"), 0);
  EXPECT_EQ(store.ReadInteger("Software/Morvasse", "SpecRow"), 300);
  EXPECT_EQ(store.ReadInteger("Software/Morvasse", "UBVis"), 1);
  // Colours are kept as the platform keeps them, red in the low byte.
  EXPECT_EQ(store.ReadInteger("Software/Morvasse", "BackGround"), 0x563412);
  EXPECT_EQ(store.ReadInteger("Software/Morvasse/StandSize", "ParallelogramY"), 33);
  EXPECT_EQ(store.ReadInteger("Software/Morvasse/StandSize", "PointX"), 104);
  // Ten sizes with an X and a Y value each make 20 names.
  EXPECT_EQ(store.ValueNames("Software/Morvasse/StandSize").size(), 20u);
}

TEST(Settings, AMaximisedWindowReadsNoGeometryButWritesIt) {
  FakeStore store;
  SettingsWritten v = SomeSettings();
  v.FullWind = true;
  MainSettings::Write(store, v);
  // The width of 700 is in the store although the window is maximised. It is Read that leaves it
  // out, as the lines below show.
  EXPECT_EQ(store.ReadInteger("Software/Morvasse", "WWind"), 700);
  const SettingsRead r = MainSettings::Read(store, "/prog");
  EXPECT_EQ(r.FullWind, true);
  EXPECT_FALSE(r.Top || r.Left || r.Height || r.Width);
}

TEST(Settings, RecentFilesKeepTheFirstFiveAndNothingElse) {
  FakeStore store;
  // A name left from earlier. Write has to remove it, since Read takes files under whatever name
  // they have and would bring the stale one back.
  store.WriteString("Software/Morvasse/Files", "old", "/stale.qvd");
  SettingsWritten v = SomeSettings();
  v.RecentFiles = {"/1.qvd", "/2.qvd", "/3.qvd", "/4.qvd", "/5.qvd", "/6.qvd", "/7.qvd"};
  MainSettings::Write(store, v);
  // Of seven files the first five are kept under the names 1 to 5; "/6.qvd" and "/7.qvd" are
  // dropped.
  EXPECT_EQ(store.ValueNames("Software/Morvasse/Files"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(store.ReadString("Software/Morvasse/Files", "5"), "/5.qvd");
  // Eight values written by hand: the first five in enumeration order, whatever their names.
  FakeStore hand;
  // The names are neither in alphabetical nor in numeric order. Sorting them would give 1, 2, 9,
  // a, b instead of the expected z, 1, b, x, 9.
  for (const char* name : {"z", "1", "b", "x", "9", "c", "2", "a"})
    hand.WriteString("Software/Morvasse/Files", name, std::string("/") + name);
  EXPECT_EQ(MainSettings::Read(hand, "/prog").RecentFiles,
            (std::vector<std::string>{"/z", "/1", "/b", "/x", "/9"}));
}

TEST(Settings, ValuesOfTheWrongTypeOrOutOfRangeDocksReadAsMissing) {
  FakeStore store;
  store.WriteInteger("Software/Morvasse", "Path", 12);
  store.WriteString("Software/Morvasse", "FullWind", "yes");
  store.WriteString("Software/Morvasse", "BackGround", "red");
  // Valid sides run from 0 to 4, so 5 and -1 lie just outside on either end. Such a number leaves
  // Dock empty, which is not the same as having no value stored: for SpecDock an empty store gives
  // 3, but -1 gives no side.
  store.WriteInteger("Software/Morvasse", "StandDock", 7);
  store.WriteInteger("Software/Morvasse", "SpecDock", -1);
  store.WriteInteger("Software/Morvasse", "UBDock", 5);
  store.WriteString("Software/Morvasse/StandSize", "SquareX", "wide");
  // An integer among the recent files is passed over; it must not turn into a file named "3".
  store.WriteInteger("Software/Morvasse/Files", "1", 3);
  const SettingsRead r = MainSettings::Read(store, "/prog");
  EXPECT_EQ(r.LastDir, "/prog/");
  EXPECT_FALSE(r.FullWind);
  EXPECT_EQ(r.Background, 0xC0C0C0u);
  EXPECT_FALSE(r.Bars[tbStandart].Dock);
  EXPECT_FALSE(r.Bars[tbSpecial].Dock);
  EXPECT_FALSE(r.Bars[tbUserBlocks].Dock);
  // SquareX has the wrong type and SquareY is absent. Both halves fall back on their own to 80 and
  // 20.
  EXPECT_EQ(r.StandardSizes[0], (TPoint{80, 20}));
  EXPECT_TRUE(r.RecentFiles.empty());
}

TEST(Settings, ABooleanReadsAnyValueButZeroAsTrue) {
  for (const int32_t value : {1, 2, -1, 255}) {
    // A fresh store for each number, so that no value from the round before can make the check
    // pass.
    FakeStore store;
    for (const char* name : {"FullWind", "StandVis", "ListEnable", "GridEnable"})
      store.WriteInteger("Software/Morvasse", name, value);
    const SettingsRead r = MainSettings::Read(store, "/prog");
    EXPECT_EQ(r.FullWind, true) << value;
    EXPECT_EQ(r.Bars[tbStandart].Visible, true) << value;
    EXPECT_TRUE(r.ListEnable) << value;
    EXPECT_TRUE(r.GridEnable) << value;
  }
  FakeStore store;
  store.WriteInteger("Software/Morvasse", "FullWind", 0);
  store.WriteInteger("Software/Morvasse", "ListEnable", 0);
  const SettingsRead r = MainSettings::Read(store, "/prog");
  EXPECT_EQ(r.FullWind, false);
  EXPECT_FALSE(r.ListEnable);
}

TEST(Settings, AnIniFileKeepsEveryValueAndIsReplacedAsAWhole) {
  TempFolder folder;
  // The test does not create the folders "config/Morvasse", so the store has to make them before
  // it can write the file.
  const QString file = QString::fromStdString(folder.Path("config/Morvasse/Florivant.ini"));
  const SettingsWritten v = SomeSettings();
  {
    // The writing store is gone before the next one opens the file. What is read there must have
    // come from the disk.
    IniSettingsStore store(file);
    MainSettings::Write(store, v);
    EXPECT_TRUE(store.Flush());
  }
  {
    const IniSettingsStore store(file);
    ExpectRead(MainSettings::Read(store, "/prog"), v);
  }
  // No temporary file is left beside it.
  int files = 0;
  // Counts the entries as well as checking their name, because a loop over an empty folder would
  // pass without checking anything.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("config/Morvasse"))) {
    EXPECT_EQ(entry.path().filename(), "Florivant.ini");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Settings, MissingEmptyDamagedOrUnreadableFilesGiveTheDefaults) {
  TempFolder folder;
  const std::string damaged = std::string("\x00\xff[Software\n\x01=\x02\n[Software]\nMorvasse\\TWind=\"12\n", 38) +
                              "Morvasse\\FullWind=@Variant(\\0\\0\\0\x7f)\nMorvasse\\Path=a,b\n";
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {{"empty", ""}, {"damaged", damaged}, {"binary", std::string(300, '\x80')}};
  {
    // Here the folder is missing too. Opening and reading the store must still give the defaults.
    const IniSettingsStore store(QString::fromStdString(folder.Path("missing/none.ini")));
    ExpectDefaults(MainSettings::Read(store, "/prog"));
  }
  for (const auto& c : cases) {
    const std::string path = folder.Path(std::string(c.Name) + ".ini");
    WriteBytes(path, c.Bytes);
    IniSettingsStore store(QString::fromStdString(path));
    ExpectDefaults(MainSettings::Read(store, "/prog"));
    // Writing over it gives a sound file again.
    MainSettings::Write(store, SomeSettings());
    // The store is still alive when a second one opens the same path in the next line, so its
    // values must be on the disk by then.
    store.Flush();
    ExpectRead(MainSettings::Read(IniSettingsStore(QString::fromStdString(path)), "/prog"), SomeSettings());
  }
  // Root may read a file whatever its permissions say, so the defaults could not be expected when
  // the tests run as root.
  if (geteuid() != 0) {
    const std::string path = folder.Path("locked.ini");
    {
      // The file is first filled with good values that differ from the defaults. Once the
      // permissions are taken away, defaults can only mean that it was not read.
      IniSettingsStore store(QString::fromStdString(path));
      MainSettings::Write(store, SomeSettings());
      store.Flush();
    }
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const IniSettingsStore store(QString::fromStdString(path));
    ExpectDefaults(MainSettings::Read(store, "/prog"));
  }
}

TEST(Settings, TheMainWindowAppliesWhatItReadsAndWritesItBackAtTheEnd) {
  OwnConfigFolder config;
  EXPECT_EQ(config.File(), config.Folder.Path("Morvasse/Florivant.ini"));
  {
    // The braces end the life of this object before the form is made, so the values are in the
    // file when the form reads it.
    QSettings ini(QString::fromStdString(config.File()), QSettings::IniFormat);
    ini.setValue("Software/Morvasse/Path", "/data/diagrams");
    ini.setValue("Software/Morvasse/FullWind", 1);
    ini.setValue("Software/Morvasse/TWind", 3);
    ini.setValue("Software/Morvasse/AlignVis", 1);
    ini.setValue("Software/Morvasse/AlignDock", 0);
    ini.setValue("Software/Morvasse/AlignRow", 210);
    ini.setValue("Software/Morvasse/AlignPos", 330);
    // An invalid side. The bar is expected in the top area all the same, and the file must hold 1
    // at the end instead of 7.
    ini.setValue("Software/Morvasse/StandDock", 7);
    ini.setValue("Software/Morvasse/ListEnable", 1);
    ini.setValue("Software/Morvasse/GridEnable", 1);
    ini.setValue("Software/Morvasse/BackGround", 0x0000FF);
    ini.setValue("Software/Morvasse/Files/1", "/x/one.qvd");
    // Only the X half is stored. The size must become (150, 20), with Y from the default.
    ini.setValue("Software/Morvasse/StandSize/RhombX", 150);
  }
  // Reading the settings overwrites these two globals. They are kept here and put back at the end,
  // or the tests that run later would work with the changed sizes and colour.
  const std::array<TPoint, 10> sizesBefore = StandardSizes;
  const uint32_t backgroundBefore = BackgroundColor;
  FakeDialogs dialogs;
  {
    TMainForm form(dialogs);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    form.show();
    auto* align = form.findChild<QToolBar*>("AlignBar");
    EXPECT_TRUE(align->isFloating());
    // For a floating bar AlignPos is the left coordinate and AlignRow the top one, hence the point
    // (330, 210).
    EXPECT_EQ(align->pos(), QPoint(330, 210));
    EXPECT_TRUE(align->isVisible());
    EXPECT_EQ(form.toolBarArea(form.findChild<QToolBar*>("Standart")), Qt::TopToolBarArea);
    // No SpecDock was stored, so the default side 3 applies, which is the left one. It is written
    // back as 3 although the file never held it.
    EXPECT_EQ(form.toolBarArea(form.Special), Qt::LeftToolBarArea);
    EXPECT_TRUE(form.ListView1->isVisible());
    EXPECT_TRUE(form.Action("Listing")->isChecked());
    EXPECT_TRUE(form.Action("ListButton")->isChecked());
    EXPECT_TRUE(form.Action("Grid1")->isChecked());
    EXPECT_EQ(form.Logic().FLastDir, "/data/diagrams");
    EXPECT_EQ(form.Logic().FRecentFiles, std::vector<std::string>{"/x/one.qvd"});
    // The file keeps red in the low byte, the program in the high one: 0x0000FF becomes 0xFF0000
    // when read and 0xFF again when written.
    EXPECT_EQ(BackgroundColor, 0xFF0000u);
    EXPECT_EQ(StandardSizes[2], (TPoint{150, 20}));
    // Put in front of the list, this file must be saved under the name 1, and "/x/one.qvd" must
    // move from 1 to 2.
    form.Logic().FRecentFiles.insert(form.Logic().FRecentFiles.begin(), "/y/two.qvd");
    form.close();
  }
  // Opened only after the form is closed and destroyed, so it sees the file as the form left it.
  QSettings ini(QString::fromStdString(config.File()), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Software/Morvasse/FullWind").toInt(), 1);
  EXPECT_EQ(ini.value("Software/Morvasse/AlignDock").toInt(), 0);
  EXPECT_EQ(ini.value("Software/Morvasse/AlignRow").toInt(), 210);
  EXPECT_EQ(ini.value("Software/Morvasse/AlignPos").toInt(), 330);
  EXPECT_EQ(ini.value("Software/Morvasse/SpecDock").toInt(), 3);
  EXPECT_EQ(ini.value("Software/Morvasse/StandDock").toInt(), 1);
  EXPECT_EQ(ini.value("Software/Morvasse/Files/2").toString(), "/x/one.qvd");
  EXPECT_EQ(ini.value("Software/Morvasse/Files/1").toString(), "/y/two.qvd");
  EXPECT_EQ(ini.value("Software/Morvasse/BackGround").toInt(), 0xFF);
  StandardSizes = sizesBefore;
  BackgroundColor = backgroundBefore;
}

TEST(Settings, DockedBarsTakeTheirRowsAndKeepThem) {
  OwnConfigFolder config;
  {
    QSettings ini(QString::fromStdString(config.File()), QSettings::IniFormat);
    ini.setValue("Software/Morvasse/FullWind", 0);
    ini.setValue("Software/Morvasse/LWind", 20);
    ini.setValue("Software/Morvasse/TWind", 30);
    ini.setValue("Software/Morvasse/WWind", 700);
    ini.setValue("Software/Morvasse/HWind", 600);
    // StandDock is not stored and defaults to 1, the top. With SpecDock 1 and SpecRow 0 both bars
    // share the top area, and Standart must come below Special, against their default arrangement.
    ini.setValue("Software/Morvasse/StandRow", 1);
    ini.setValue("Software/Morvasse/SpecDock", 1);
    ini.setValue("Software/Morvasse/SpecRow", 0);
    ini.setValue("Software/Morvasse/AlignVis", 1);
    ini.setValue("Software/Morvasse/AlignDock", 4);
  }
  FakeDialogs dialogs;
  {
    TMainForm form(dialogs);
    form.show();
    form.Logic().FileNewItemClick();
    Settle();
    EXPECT_FALSE(form.isMaximized());
    EXPECT_EQ(form.pos(), QPoint(20, 30));
    EXPECT_EQ(form.size(), QSize(700, 600));
    auto* standart = form.findChild<QToolBar*>("Standart");
    EXPECT_EQ(form.toolBarArea(form.Special), Qt::TopToolBarArea);
    EXPECT_GT(standart->y(), form.Special->y());
    EXPECT_EQ(form.toolBarArea(form.findChild<QToolBar*>("AlignBar")), Qt::RightToolBarArea);
    form.ActiveDocument()->FModified = false;
    form.close();
  }
  QSettings ini(QString::fromStdString(config.File()), QSettings::IniFormat);
  // StandDock, AlignRow and SpecVis were not in the file at the start. They are expected from the
  // state of the bars: side 1, the first row on the right, and visible.
  const std::pair<const char*, int> values[] = {{"FullWind", 0}, {"WWind", 700}, {"StandDock", 1}, {"StandRow", 1},
                                                {"SpecDock", 1}, {"SpecRow", 0}, {"AlignDock", 4}, {"AlignRow", 0},
                                                {"AlignVis", 1}, {"SpecVis", 1}};
  for (const auto& [name, value] : values)
    EXPECT_EQ(ini.value(QString("Software/Morvasse/") + name).toInt(), value) << name;
}

TEST(Settings, StoredGeometryIsKeptWithinTheScreen) {
  // The window's own placement, 600 by 400. Its parts stand in for values that were not stored,
  // and it is used as a whole when the stored size cannot be used.
  const TRect own{10, 20, 610, 420};
  const TRect screen{0, 0, 800, 800};
  const int32_t big = 2147483647;
  // Written as a difference because 2147483648 does not fit an int; putting a minus sign before it
  // would give a wider type, which braces refuse to narrow.
  const int32_t small = -2147483647 - 1;
  // A position is corrected, a size is not. Left 700 with the own width of 600 would end at 1300,
  // so it moves to 200 and ends at 800. A width of 801 on a screen of 800 rejects the stored
  // values altogether. With the largest integers, left plus width does not fit 32 bits, so these
  // rows also test the arithmetic.
  const struct {
    std::optional<int32_t> Left, Top, Width, Height;
    TRect Screen;
    TRect Placed;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, screen, own},
      {20, 30, 700, 600, screen, {20, 30, 720, 630}},
      {0, 0, 800, 800, screen, {0, 0, 800, 800}},
      // Sticking out: moved inside, the size kept.
      {big, big, 300, 200, screen, {500, 600, 800, 800}},
      {small, -2246, 300, 200, screen, {0, 0, 300, 200}},
      {700, std::nullopt, std::nullopt, std::nullopt, screen, {200, 20, 800, 420}},
      // Larger than the screen, or no size at all: the window's own placement.
      {20, 30, big, 500, screen, own},
      {0, -2246, 1000, 32767, screen, own},
      {20, 30, 801, 600, screen, own},
      {20, 30, 300, 0, screen, own},
      {20, 30, -300, 200, screen, own},
      {big, big, big, big, screen, own},
      // A screen to the right of another.
      {2000, 100, 300, 200, {800, 0, 1824, 768}, {1524, 100, 1824, 300}},
  };
  for (const auto& c : cases) {
    SettingsRead r;
    r.FullWind = false;
    r.Left = c.Left, r.Top = c.Top, r.Width = c.Width, r.Height = c.Height;
    const TRect placed = PlaceMainWindow(r, own, c.Screen);
    EXPECT_EQ(placed, c.Placed) << c.Left.value_or(-1) << "," << c.Top.value_or(-1) << " " << c.Width.value_or(-1)
                                << "x" << c.Height.value_or(-1);
  }
}

TEST(Settings, TheMainWindowOpensOnTheScreenWhateverWasStoredAndWritesThatBack) {
  FakeDialogs dialogs;
  QRect defaults, area;
  {
    // This form opens with no settings file and shows the placement the desktop gives it, which
    // serves as the expected result for unusable sizes. The block puts the configuration folder
    // back before the cases set up their own.
    OwnConfigFolder config;
    TMainForm form(dialogs);
    defaults = form.geometry();
    area = form.screen()->availableGeometry();
  }
  const int big = 2147483647;
  // QRect::right() is left + width - 1, hence the + 1: on an area 800 wide starting at 0 it is
  // 799, and a window 300 wide has to start at 500.
  const struct {
    int Left, Top, Width, Height;
    QRect Placed;
  } cases[] = {{big, big, big, big, defaults},
               {0, -2246, 1000, 32767, defaults},
               {big, big, 300, 200, QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200)},
               {-big, -big, 400, 300, QRect(area.topLeft(), QSize(400, 300))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height);
    OwnConfigFolder config;
    config.Write({{"FullWind", 0}, {"LWind", c.Left}, {"TWind", c.Top}, {"WWind", c.Width}, {"HWind", c.Height}});
    {
      TMainForm form(dialogs);
      EXPECT_EQ(form.geometry(), c.Placed);
      // A window as large as it was stored would ask for a picture of many gigabytes.
      if (form.geometry() != c.Placed) continue;
      form.show();
      form.close();
    }
    QSettings ini(QString::fromStdString(config.File()), QSettings::IniFormat);
    // The file must now hold the corrected placement and no longer the values stored above.
    const QRect written(ini.value("Software/Morvasse/LWind").toInt(), ini.value("Software/Morvasse/TWind").toInt(),
                        ini.value("Software/Morvasse/WWind").toInt(), ini.value("Software/Morvasse/HWind").toInt());
    EXPECT_EQ(written, c.Placed);
  }
}

TEST(Settings, ARestoredFloatingBarAppearsAboveItsMainWindow) {
  // Declared before the form and so destroyed after it: whatever the form writes while it closes
  // goes to the test's folder.
  OwnConfigFolder config;
  config.Write({{"FullWind", 1}, {"StandDock", 0}, {"StandRow", 150}, {"StandPos", 240}});
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  auto* standart = form.findChild<QToolBar*>("Standart");
  // An assertion that stops the test, because the checks of the bar's own window mean nothing
  // while the bar is docked.
  ASSERT_TRUE(standart->isWindow());
  // The widget already counts as visible although its native window is not on the screen yet. That
  // is why the checks that follow ask the window handle instead.
  EXPECT_TRUE(standart->isVisible());
  // The desktop stacks a bar above the window it belongs to only when that window is on the
  // screen before the bar: a bar put there first would end up below it.
  EXPECT_FALSE(standart->windowHandle() && standart->windowHandle()->isVisible());
  form.show();
  Settle();
  ASSERT_TRUE(standart->windowHandle());
  EXPECT_TRUE(standart->windowHandle()->isVisible());
  // The transient parent is what tells the desktop that the bar belongs to the main window and is
  // to be kept above it.
  EXPECT_EQ(standart->windowHandle()->transientParent(), form.windowHandle());
  EXPECT_EQ(standart->pos(), QPoint(240, 150));
  form.close();
}
