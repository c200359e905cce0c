// Templates: diagram files below the program's "template/" folder, offered in the document
// context menu under Insert, Templates and Replace to, Templates, in sub-menus that mirror
// their folders.
#pragma once
#include <string>
#include <vector>

class MainFormHost;
class MainFormLogic;

class TTemplate {
public:
  std::string Name;      // the menu caption
  std::string FileName;  // the full path of the diagram file
};

// The index of a template in the list is the tag of its two menu items.
using TTemplateList = std::vector<TTemplate>;

// One item of a template menu: a template (Tag its index) or the sub-menu of a folder.
struct TTemplateMenuItem {
  std::string Caption;
  int Tag = -1;
  bool IsSubMenu = false;
  std::vector<TTemplateMenuItem> Items;
};

struct TTemplates {
  TTemplateList List;
  // The items of both template menus, which are built alike.
  std::vector<TTemplateMenuItem> Menu;
};

// Every file below folder whose name holds ".qvd", in the order found. A template's caption is
// its file name up to its first ".qvd" (written so); each folder level below folder becomes a
// sub-menu, and a folder's templates come before its sub-folders'.
TTemplates LoadTemplates(const std::string& folder);

// The context-menu commands on the active document window; nothing happens without one. Insert
// puts the template's blocks, from their top-left corner, at the point where the context menu
// was opened and selects what it added. Replace puts the template in place of the one selected
// block, makes room for it, and hangs the block's links on the template's top or bottom block.
void InsertTemplateClick(MainFormHost& host, MainFormLogic& main, const TTemplate& t);
void ReplaceTemplateClick(MainFormHost& host, MainFormLogic& main, const TTemplate& t);
