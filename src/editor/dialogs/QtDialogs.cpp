/*
 * Answers the editor's questions with Qt dialogs. Message boxes and file dialogs are made for each
 * call, with the "Name|pattern" filter strings translated into Qt's form and the default extension
 * kept in step with the chosen filter. The editing dialogs are made once by Made and then reused,
 * so a Show method first hands over the current values where the dialog needs them, runs it, and
 * reads the logic's answer only after OK.
 */
#include "QtDialogs.h"

#include "AlignWindow.h"
#include "BlockPropWindow.h"
#include "CommandErrors.h"
#include "LinkPropWindow.h"
#include "MainFormLogic.h"
#include "OptionsWindow.h"
#include "SizeWindow.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

struct FilterEntry {
  std::string Name, Pattern;
};

// The entries of "Name|pattern|Name|pattern" that have a name.
std::vector<FilterEntry> FilterEntries(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The test is <= so that an empty last part is kept: "A|" gives "A" and "", and an empty filter
  // gives a single empty part, hence no entries.
  while (start <= filter.size()) {
    size_t bar = filter.find('|', start);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FilterEntry> entries;
  // A last name without a pattern is dropped. SplitFilter and DefaultSuffix both count the entries
  // left here, so an index means the same entry in both.
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty()) entries.push_back({parts[i], parts[i + 1]});
  return entries;
}

}  // namespace

std::vector<std::string> SplitFilter(const std::string& filter) {
  std::vector<std::string> filters;
  // Name and pattern are copies, so they can be rewritten below.
  for (auto [name, pattern] : FilterEntries(filter)) {
    // "*.*" would hide the many Linux files without an extension.
    if (pattern == "*.*") {
      pattern = "*";
      const std::string shown = "(*.*)";
      // Keeps the visible name in step with the new pattern: "All files (*.*)" becomes "All files
      // (*)", so the check below finds the suffix already there.
      if (name.size() >= shown.size() && name.compare(name.size() - shown.size(), shown.size(), shown) == 0)
        name.replace(name.size() - shown.size(), shown.size(), "(*)");
    }
    const std::string suffix = "(" + pattern + ")";
    // Qt takes the patterns from the parentheses at the end of the name. "Pictures" with "*.emf"
    // becomes "Pictures (*.emf)", while a name that already ends so is left alone.
    const bool named = name.size() >= suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    filters.push_back(named ? name : name + " " + suffix);
  }
  return filters;
}

std::string DefaultSuffix(const std::string& filter, int index, const std::string& defaultExt) {
  const std::vector<FilterEntry> entries = FilterEntries(filter);
  if (index >= 0 && index < static_cast<int>(entries.size())) {
    const std::string& pattern = entries[index].Pattern;
    // For "*.emf;*.wmf" the first pattern is "*.emf" and the result "emf". "*.*" has a wildcard
    // after the stop and "*." has nothing there, so both fall back to defaultExt, as does an index
    // outside the list.
    const std::string first = pattern.substr(0, pattern.find(';'));
    if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?[", 2) == std::string::npos)
      return first.substr(2);
  }
  return !defaultExt.empty() && defaultExt[0] == '.' ? defaultExt.substr(1) : defaultExt;
}

static QStringList NameFilters(const std::string& filter) {
  QStringList list;
  for (const std::string& f : SplitFilter(filter)) list << QString::fromStdString(f);
  return list;
}

MsgResult QtDialogs::MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                MsgButtons buttons) {
  const QMessageBox::Icon shown = icon == MsgIcon::Exclamation   ? QMessageBox::Warning
                                  : icon == MsgIcon::Information ? QMessageBox::Information
                                                                 : QMessageBox::Critical;
  QMessageBox box(shown,
                  QString::fromStdString(caption), QString::fromStdString(text),
                  buttons == MsgButtons::Ok ? QMessageBox::Ok
                                            : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  FParent);
  // Esc or closing the box counts as its Cancel button when it has one; a box with OK alone
  // reports Ok.
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default: return MsgResult::Cancel;
  }
}

std::vector<std::string> QtDialogs::OpenFiles(const OpenFileRequest& request) {
  QFileDialog dialog(FParent);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(NameFilters(request.Filter));
  dialog.setDirectory(QString::fromStdString(request.InitialDir));
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
  return files;
}

std::optional<SaveFileAnswer> QtDialogs::SaveFile(const SaveFileRequest& request) {
  QFileDialog dialog(FParent);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList filters = NameFilters(request.Filter);
  dialog.setNameFilters(filters);
  if (!request.InitialDir.empty()) dialog.setDirectory(QString::fromStdString(request.InitialDir));
  dialog.selectFile(QString::fromStdString(request.FileName));
  // The dialog opens on the first entry.
  const auto followFilter = [&](int index) {
    dialog.setDefaultSuffix(QString::fromStdString(DefaultSuffix(request.Filter, index, request.DefaultExt)));
  };
  followFilter(0);
  // Qt adds the default suffix to a name typed without an extension, so it has to follow the
  // filter. A filter text that is not in the list gives index -1, for which DefaultSuffix uses
  // DefaultExt. The captured locals stay alive while exec runs.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, Guarded([&](const QString& nameFilter) {
                     followFilter(static_cast<int>(filters.indexOf(nameFilter)));
                   }));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  SaveFileAnswer answer;
  answer.FileName = dialog.selectedFiles().first().toStdString();
  // indexOf counts from 0 and gives -1 when nothing matches, so the sum is the 1-based index or 0;
  // the next line turns 0 into 1.
  answer.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (answer.FilterIndex < 1) answer.FilterIndex = 1;
  return answer;
}

QtDialogs::QtDialogs(QWidget* parent) : FParent(parent) {}

QtDialogs::~QtDialogs() {
  // A window already destroyed with its parent has left its QPointer null, and deleting null does
  // nothing. The others are deleted here, including those made without a parent.
  delete FAlignF.data();
  delete FSizeF.data();
  delete FLinkPropForm.data();
  delete FBlockProp.data();
  delete FOptionsForm.data();
}

namespace {

template <typename Window, typename... Args>
Window& Made(QPointer<Window>& window, QWidget* parent, Args&... args) {
  // Also makes the window again if it was destroyed with its parent. The parent is used only at
  // this point, so a later SetParent does not move windows that already exist. args are passed on
  // as references, which lets OptionsWindow write to StandardSizes and BackgroundColor themselves.
  if (!window) window = new Window(args..., parent);
  return *window;
}

}  // namespace

AlignWindow& QtDialogs::AlignF() { return Made(FAlignF, FParent); }
SizeWindow& QtDialogs::SizeF() { return Made(FSizeF, FParent); }
LinkPropWindow& QtDialogs::LinkPropForm() { return Made(FLinkPropForm, FParent); }
BlockPropWindow& QtDialogs::BlockProp() { return Made(FBlockProp, FParent); }
OptionsWindow& QtDialogs::OptionsForm() { return Made(FOptionsForm, FParent, StandardSizes, BackgroundColor); }

std::optional<AlignChoice> QtDialogs::ShowAlign() {
  AlignWindow& dialog = AlignF();
  // Cancel and Esc both end with ResultCancel, so either one gives no answer.
  if (dialog.exec() != EditingDialogWindow::ResultOk) return std::nullopt;
  return dialog.Logic().Choice();
}

std::optional<SizeChoice> QtDialogs::ShowSize() {
  SizeWindow& dialog = SizeF();
  if (dialog.exec() != EditingDialogWindow::ResultOk) return std::nullopt;
  return dialog.Logic().Choice();
}

std::optional<uint8_t> QtDialogs::ShowLinkProperties(uint8_t style) {
  LinkPropWindow& dialog = LinkPropForm();
  // SetStyle takes the style modulo 8, so 9 would select entry 1. It must run before exec, because
  // LinkPropWindow loads nothing when it is shown.
  dialog.Logic().SetStyle(style);
  if (dialog.exec() != EditingDialogWindow::ResultOk) return std::nullopt;
  return dialog.Logic().Style();
}

std::optional<Block> QtDialogs::ShowBlockProperties(const Block& block) {
  BlockPropWindow& dialog = BlockProp();
  // The dialog works on its own copy, so the caller's block is unchanged whatever the user does.
  // It is set before exec because showing the window runs FormShow.
  dialog.Logic().FBlock = block;
  if (dialog.exec() != EditingDialogWindow::ResultOk) return std::nullopt;
  return dialog.Logic().FBlock;
}

void QtDialogs::CreateForms() {
  // Each call makes its window only if there is none yet, so calling CreateForms again does no
  // harm.
  AlignF();
  SizeF();
  OptionsForm();
  LinkPropForm();
  BlockProp();
}

// Only the result is passed on; by the time exec returns ResultOk, TOptionsForm has already stored
// the new sizes and colour.
bool QtDialogs::ShowOptions() { return OptionsForm().exec() == EditingDialogWindow::ResultOk; }
