// The modal questions and file dialogs the editor's windows ask, behind an interface so tests
// can answer them.
#pragma once
#include "Vorm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class MsgIcon { Exclamation, Error, Information };
enum class MsgButtons { Ok, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

struct OpenFileRequest {
  std::string Filter;  // "Name|pattern|Name|pattern"
  std::string InitialDir;
};

struct SaveFileRequest {
  std::string Filter;
  std::string FileName;  // proposed name
  std::string InitialDir;
  std::string DefaultExt;  // with its full stop, ".qvd"
};

// The two groups of the Align dialog after OK: 0 no change, 1 left sides / tops, 2 centres,
// 3 right sides / bottoms, 4 space equally.
struct AlignChoice {
  int Horizontal = 0;
  int Vertical = 0;
};

// The two groups of the Size dialog after OK (0 no change, 1 grow to largest, 2 shrink to
// smallest, 3 the value typed) and the texts of its two edits.
struct SizeChoice {
  int Width = 0;
  int Height = 0;
  std::string WidthText;
  std::string HeightText;
};

struct SaveFileAnswer {
  std::string FileName;
  int FilterIndex = 1;  // 1-based, as the dialog reports it
};

class Dialogs {
public:
  virtual ~Dialogs() = default;
  virtual MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                               MsgButtons buttons) = 0;
  // The chosen files in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> OpenFiles(const OpenFileRequest& request) = 0;
  virtual std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) = 0;

  // The editing dialogs, modal; each answers nothing when cancelled.
  virtual std::optional<AlignChoice> ShowAlign() { return std::nullopt; }
  virtual std::optional<SizeChoice> ShowSize() { return std::nullopt; }
  // style: the link's style bits; the answer: the style chosen.
  virtual std::optional<uint8_t> ShowLinkProperties(uint8_t /*style*/) { return std::nullopt; }
  // The block's record as the dialog changed it.
  virtual std::optional<Block> ShowBlockProperties(const Block& /*block*/) { return std::nullopt; }
  // The Options dialog writes StandardSizes and BackgroundColor itself; true after OK.
  virtual bool ShowOptions() { return false; }
};

// The caption of the main and document windows' messages.
inline constexpr const char* MessageCaption = "Quendrel.";
