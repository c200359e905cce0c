/*
 * Changes the user-block list behind FList and keeps both windows in step with it. An import or
 * deletion checks its conditions, changes FList, and then refreshes the rows, rebuilds the main
 * window's buttons and sets FModified; one that gives up returns before those last three steps.
 * Saving clears FModified, and FormCloseQuery asks its question only while the flag is set. FList
 * has to be set before any of the list's commands runs.
 */
#include "UBLView.h"

#include "AppTitle.h"
#include "CodePage.h"
#include "Stream.h"
#include "UserBlockText.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

namespace {

ImportTime SystemTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
}

std::string ReadWholeFile(const std::string& fileName) {
  TMemoryStream bytes;
  bytes.LoadFromFile(fileName);
  return std::string(reinterpret_cast<const char*>(bytes.Memory()), bytes.Bytes().size());
}

}  // namespace

int32_t ImportId1(const ImportTime& t) {
  // Each step multiplies by the size of the next unit and adds it. Year 2001, Month 1, Day 1, one
  // second past midnight runs through 1, 13, 404, 9696 and 581760 to 34905601. Unsigned arithmetic
  // keeps a wrap well defined.
  uint32_t v = static_cast<uint32_t>(t.Year - 2000);
  v = v * 12 + static_cast<uint32_t>(t.Month);
  v = v * 31 + static_cast<uint32_t>(t.Day);
  v = v * 24 + static_cast<uint32_t>(t.Hour);
  v = v * 60 + static_cast<uint32_t>(t.Minute);
  v = v * 60 + static_cast<uint32_t>(t.Second);
  return static_cast<int32_t>(v);
}

UBLViewLogic::UBLViewLogic(UBLViewHost& view, MainFormLogic& main, MainFormHost& mainHost, std::string listFileName)
    : Now(SystemTime), FView(view), FMain(main), FMainHost(mainHost), FListFileName(std::move(listFileName)) {}

void UBLViewLogic::Refuse(const std::string& text) {
  FMain.GetDialogs().MessageBox(text, ApplicationTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

bool UBLViewLogic::Full() {
  // The message is shown here, so a caller that gets true has only to return. Both imports ask
  // before they open the file dialog.
  if (FList->GetCount() < MaxUserBlocks) return false;
  Refuse("The list holds " + std::to_string(MaxUserBlocks) + " user blocks, the most it can hold");
  return true;
}

void UBLViewLogic::RefreshList() {
  std::vector<UBLRow> rows;
  std::vector<TPixelImage> pictures;
  // Row, picture and block share one index, which lets deletion and export use a selected row
  // directly as a block index.
  for (int i = 0; i < FList->GetCount(); ++i) {
    const TUserBlock* block = FList->GetBlock(i);
    pictures.push_back(block->GetToolImage());
    rows.push_back({block->Name, block->GetKey(), i});
  }
  FView.ShowRows(rows, pictures);
}

void UBLViewLogic::fromtextfile1Click() {
  if (Full()) return;
  const std::vector<std::string> files = FMain.GetDialogs().OpenFiles({TextFilter, FMain.FLastDir});
  if (files.empty()) return;
  const ImportTime t = Now();
  std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const int32_t id1 = ImportId1(t);
  // Id2 is drawn from 0 to Millisecond * 65535 - 1, at most 65469464 for 999, which fits an
  // int32_t. At millisecond 0 there is nothing to draw from, and the distribution must not be
  // given an upper bound below its lower one, so Id2 is 0.
  const int64_t range = static_cast<int64_t>(t.Millisecond) * 65535;
  const int32_t id2 = range > 0 ? static_cast<int32_t>(std::uniform_int_distribution<int64_t>(0, range - 1)(random)) : 0;

  // A missing line or a bad number raises out of this method while the list is still unchanged.
  UserBlockText read = ParseUserBlockText(ReadWholeFile(files.front()));
  if (!read.Refusal.empty()) {
    Refuse(read.Refusal);
    return;
  }
  std::unique_ptr<TUserBlock> block = std::move(read.Block);
  block->Id1 = id1;
  block->Id2 = id2;
  block->SetToolImage(FView.LoadPicture(Cp1251ToUtf8(read.PictureFile)));
  // Taken before the move, which leaves block empty; the refusal below still needs the key.
  const std::string key = block->GetKey();
  if (FList->Add(std::move(block)) < 0) {
    Refuse("A user block with the key " + key + " is already in the list");
    return;
  }
  RefreshList();
  FMainHost.RebuildUserBlockButtons();
  FModified = true;
}

void UBLViewLogic::frombinaryfile1Click() {
  if (Full()) return;
  const std::vector<std::string> files = FMain.GetDialogs().OpenFiles({BinaryFilter, FMain.FLastDir});
  if (files.empty()) return;
  // added points into this list, so it has to live until the copies are made.
  TUserBlockList read;
  read.LoadFromFile(files.front());
  std::vector<const TUserBlock*> added;
  std::string present;
  for (int i = 0; i < read.GetCount(); ++i) {
    const TUserBlock* block = read.GetBlock(i);
    if (FList->IndexOfKey(block->Id1, block->Id2) >= 0) present += (present.empty() ? "" : ", ") + block->GetKey();
    else added.push_back(block);
  }
  // Only blocks not yet present count towards the limit, and the test precedes the first Add, so a
  // refusal here leaves the list as it was.
  if (FList->GetCount() + static_cast<int>(added.size()) > MaxUserBlocks) {
    Refuse("The list can hold only " + std::to_string(MaxUserBlocks) + " user blocks: nothing was imported");
    return;
  }
  for (const TUserBlock* block : added) FList->Add(std::make_unique<TUserBlock>(*block));
  if (!present.empty()) Refuse("These user blocks are already in the list and were not imported: " + present);
  RefreshList();
  FMainHost.RebuildUserBlockButtons();
  FModified = true;
}

void UBLViewLogic::Deleteblock1Click() {
  std::vector<int> rows = FView.SelectedRows();
  if (rows.empty()) return;
  if (!FMainHost.DocumentWindows().empty()) {
    FMain.GetDialogs().MessageBox(SCannotDelete, ApplicationTitle, MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // One block goes, the topmost selected, whatever order the rows come in: with 5, 2 and 7
  // selected it is block 2.
  FList->Delete(*std::min_element(rows.begin(), rows.end()));
  // The kinds of the following user blocks move down: nothing may keep the old numbers.
  FMain.FClipboard->Clear();
  if (FMain.FTools.FTool == etBlock) FMain.ClickToolButton(etSelect);
  RefreshList();
  FMainHost.RebuildUserBlockButtons();
  FModified = true;
}

void UBLViewLogic::Saveblocklist1Click() {
  TMemoryStream bytes;
  FList->SaveToStream(bytes);
  bytes.SaveToFile(FListFileName);
  // Cleared last, so a write that throws leaves the flag set; FormCloseQuery relies on that.
  FModified = false;
}

void UBLViewLogic::Exportblockstobinaryfile1Click() {
  std::vector<int> rows = FView.SelectedRows();
  if (rows.empty()) return;
  const std::optional<SaveFileAnswer> answer = FMain.GetDialogs().SaveFile({BinaryFilter, "", "", ".qvu"});
  if (!answer) return;
  // The blocks are written in list order, not in the order of selection.
  std::sort(rows.begin(), rows.end());
  TMemoryStream bytes;
  for (int row : rows)
    if (const TUserBlock* block = FList->GetBlock(row)) block->SaveToStream(bytes);
  bytes.SaveToFile(answer->FileName);
}

bool UBLViewLogic::FormCloseQuery() {
  if (!FModified) return true;
  switch (FMain.GetDialogs().MessageBox(SListModified, ApplicationTitle, MsgIcon::Information,
                                        MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
      // A list that could not be written keeps the window open, with the change still to save.
      try {
        Saveblocklist1Click();
      } catch (const std::exception& e) {
        FMain.ReportError(e.what());
      }
      return !FModified;
    case MsgResult::No: return true;
    // Cancel, like any answer but Yes and No, keeps the window open.
    default: return false;
  }
}
