// The editor's questions as Qt message boxes and file dialogs.
#pragma once
#include "Dialogs.h"

#include <memory>

class AlignWindow;
class BlockPropWindow;
class LinkPropWindow;
class OptionsWindow;
class QWidget;
class SizeWindow;

class QtDialogs : public Dialogs {
public:
  explicit QtDialogs(QWidget* parent = nullptr);
  ~QtDialogs() override;
  void SetParent(QWidget* parent) { FParent = parent; }
  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                       MsgButtons buttons) override;
  std::vector<std::string> OpenFiles(const OpenFileRequest& request) override;
  std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) override;
  std::optional<AlignChoice> ShowAlign() override;
  std::optional<SizeChoice> ShowSize() override;
  std::optional<uint8_t> ShowLinkProperties(uint8_t style) override;
  std::optional<Block> ShowBlockProperties(const Block& block) override;
  bool ShowOptions() override;

  // Each editing dialog is made at its first use and lives as long as this object.
  AlignWindow& AlignF();
  SizeWindow& SizeF();
  LinkPropWindow& LinkPropForm();
  BlockPropWindow& BlockProp();
  OptionsWindow& OptionsForm();

private:
  QWidget* FParent;
  std::unique_ptr<AlignWindow> FAlignF;
  std::unique_ptr<SizeWindow> FSizeF;
  std::unique_ptr<LinkPropWindow> FLinkPropForm;
  std::unique_ptr<BlockPropWindow> FBlockProp;
  std::unique_ptr<OptionsWindow> FOptionsForm;
};

// "Name|pattern|Name|pattern" as the name filters of a Qt file dialog.
std::vector<std::string> SplitFilter(const std::string& filter);
