// The editor's questions as Qt message boxes and file dialogs.
#pragma once
#include "Dialogs.h"

#include <QPointer>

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

  // Makes every editing dialog now, in the start-up's order, rather than at its first use.
  void CreateForms();
  // Each editing dialog is made at its first use and lives as long as this object, or as its
  // parent window when that goes first.
  AlignWindow& AlignF();
  SizeWindow& SizeF();
  LinkPropWindow& LinkPropForm();
  BlockPropWindow& BlockProp();
  OptionsWindow& OptionsForm();

private:
  QWidget* FParent;
  QPointer<AlignWindow> FAlignF;
  QPointer<SizeWindow> FSizeF;
  QPointer<LinkPropWindow> FLinkPropForm;
  QPointer<BlockPropWindow> FBlockProp;
  QPointer<OptionsWindow> FOptionsForm;
};

// "Name|pattern|Name|pattern" as the name filters of a Qt file dialog.
std::vector<std::string> SplitFilter(const std::string& filter);

// The extension, without its full stop, that a save dialog adds to a name typed without one
// while entry index (from 0, as SplitFilter lists them) is chosen: the one the entry's first
// pattern names ("*.emf"), otherwise defaultExt's.
std::string DefaultSuffix(const std::string& filter, int index, const std::string& defaultExt);
