// The user-block list window's logic: the rows of the program-wide user-block list, imports from
// a user-block text file or list file, deletion, export and saving of the list file.
#pragma once
#include "MainFormLogic.h"
#include "PixelImage.h"
#include "Types.h"

#include <functional>
#include <string>
#include <vector>

// The window's messages; the Russian texts replace them at start-up.
inline std::string SCannotDelete = "Can not delete user blocks while blockdiagram open to edit";
inline std::string SListModified = "List of users blocks was modified. Do you want to save change?";

struct UBLRow {
  std::string Caption;  // the name, code page 1251
  std::string Key;
  int Picture = 0;
};

// What the list window's logic asks of its widget.
class UBLViewHost {
public:
  virtual ~UBLViewHost() = default;
  // The rows replace the rows shown; picture i of pictures is the tool picture of row i.
  virtual void ShowRows(const std::vector<UBLRow>& rows, const std::vector<TPixelImage>& pictures) = 0;
  // Row indexes, in any order.
  virtual std::vector<int> SelectedRows() const = 0;
  // A picture file's pixels; "Cannot open file %s" when it cannot be read.
  virtual TPixelImage LoadPicture(const std::string& fileName) = 0;
};

// The moment an import takes the new user block's identifiers from.
struct ImportTime {
  int Year, Month, Day, Hour, Minute, Second, Millisecond;
};

class UBLViewLogic {
public:
  static constexpr int MaxUserBlocks = TUserBlockList::MaxBlocks;
  static constexpr const char* TextFilter = "Text files (*.txt)|*.txt|All files|*.*";
  static constexpr const char* BinaryFilter = "Binary files (*.qvu)|*.qvu|All files|*.*";

  // listFileName: "UserBlock.qvu" in the program's folder.
  UBLViewLogic(UBLViewHost& view, MainFormLogic& main, MainFormHost& mainHost, std::string listFileName);

  // The list shown; the main window sets it, and clears FModified, before every showing.
  TUserBlockList* FList = nullptr;
  bool FModified = false;
  // The clock of the imports; the system's own unless a test sets another.
  std::function<ImportTime()> Now;

  void FormShow() { RefreshList(); }
  void RefreshList();
  void fromtextfile1Click();
  void frombinaryfile1Click();
  void Deleteblock1Click();
  void Saveblocklist1Click();
  void Exportblockstobinaryfile1Click();
  // Whether the window may close; asks to save a changed list.
  bool FormCloseQuery();

private:
  void Refuse(const std::string& text);
  bool Full();

  UBLViewHost& FView;
  MainFormLogic& FMain;
  MainFormHost& FMainHost;
  std::string FListFileName;
};

// Id1 from the date and time in wrapping 32-bit arithmetic.
int32_t ImportId1(const ImportTime& t);
