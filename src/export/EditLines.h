// The code view's text: a list of 8-bit lines that reports every change to its owner.
#pragma once
#include <functional>
#include <string>
#include <vector>

class EditLines {
public:
  std::function<void()> OnChange;

  int Count() const { return static_cast<int>(Items.size()); }
  // Out-of-range indexes raise the list-index error.
  const std::string& Get(int index) const;
  void Put(int index, std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Add(std::string line) { Insert(Count(), std::move(line)); }
  void Clear();
  // Splits at CR LF, lone CR and lone LF.
  void SetText(const std::string& text);
  void Assign(std::vector<std::string> lines);
  const std::vector<std::string>& Strings() const { return Items; }

  // Changes between these report once, at the end.
  void BeginUpdate();
  void EndUpdate();

private:
  void Changed();

  std::vector<std::string> Items;
  int Updating = 0;
  bool Pending = false;
};
