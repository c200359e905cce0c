/*
 * Holds the lines and passes each change through Changed, which calls OnChange at once or, during
 * an update, notes that a call is owed. Indexes are checked first, so an error changes and reports
 * nothing.
 */
#include "EditLines.h"

#include "Errors.h"
#include "StatementText.h"

const std::string& EditLines::Get(int index) const {
  if (index < 0 || index >= Count()) throw EListError(index);
  return Items[index];
}

void EditLines::Put(int index, std::string line) {
  if (index < 0 || index >= Count()) throw EListError(index);
  Items[index] = std::move(line);
  Changed();
}

void EditLines::Insert(int index, std::string line) {
  // An index equal to Count() is allowed; Add appends that way.
  if (index < 0 || index > Count()) throw EListError(index);
  Items.insert(Items.begin() + index, std::move(line));
  Changed();
}

void EditLines::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(index);
  Items.erase(Items.begin() + index);
  Changed();
}

void EditLines::Clear() {
  Items.clear();
  Changed();
}

void EditLines::SetText(const std::string& text) { Assign(SplitTextLines(text)); }

void EditLines::Assign(std::vector<std::string> lines) {
  Items = std::move(lines);
  Changed();
}

void EditLines::BeginUpdate() { ++Updating; }

void EditLines::EndUpdate() {
  // Updates nest, and only the outermost end reports. An unmatched EndUpdate is ignored.
  if (Updating > 0 && --Updating == 0 && Pending) {
    Pending = false;
    if (OnChange) OnChange();
  }
}

void EditLines::Changed() {
  if (Updating > 0) {
    Pending = true;
    return;
  }
  if (OnChange) OnChange();
}
