// Find and replace: the search starts after the first selected entry and walks forward through
// the matching blocks in list order.
#include "MainFormLogic.h"

#include <algorithm>

namespace {

constexpr const char* NotFoundText = "Search string not found";
constexpr const char* CyclingText = "Possible cycling. Can not replased. ";

TVormObj* SearchStart(const ChildDLogic& document) {
  return document.FSelection.empty() ? nullptr : document.FSelection.front();
}

void ShowFound(ChildDLogic& document, TVormObj* found) {
  document.FSelection.assign(1, found);
  document.ScrollToBlock(found->AsBlock()->Data);
}

}  // namespace

void MainFormLogic::FindDialog1Find(const std::string& s, bool matchCase) {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document) return;
  TVormObj* found = document->FVorm->FindText(SearchStart(*document), s, matchCase);
  if (found) ShowFound(*document, found);
  else FDialogs.MessageBox(NotFoundText, MessageCaption, MsgIcon::Information, MsgButtons::Ok);
}

void MainFormLogic::ReplaceDialog1Replace(const std::string& s, const std::string& replacement, bool matchCase,
                                          bool replaceAll) {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document) return;
  // A block text holds no NUL byte.
  std::string t = replacement;
  std::replace(t.begin(), t.end(), '\0', ' ');
  if (ReplacementCycles(s, t, matchCase)) {
    FDialogs.MessageBox(CyclingText, MessageCaption, MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  TVorm& vorm = *document->FVorm;
  bool tooLong = false;
  TVormObj* changed = vorm.ReplaceText(SearchStart(*document), s, t, matchCase, &tooLong);
  bool any = changed && !tooLong;
  while (replaceAll && changed && !tooLong) {
    changed = vorm.ReplaceText(changed, s, t, matchCase, &tooLong);
    any = any || (changed && !tooLong);
  }
  if (any) {
    document->FModified = true;
    vorm.FillListView();
  }
  if (tooLong) {
    // The block whose text would pass its limit keeps its old text.
    document->PaintDocument();
    FDialogs.MessageBox(CyclingText, MessageCaption, MsgIcon::Information, MsgButtons::Ok);
  } else if (replaceAll) {
    document->PaintDocument();
  } else if (changed) {
    ShowFound(*document, changed);
  } else {
    FDialogs.MessageBox(NotFoundText, MessageCaption, MsgIcon::Information, MsgButtons::Ok);
  }
}
