// Runs the export window's logic on a fixture and records what it shows.
#pragma once
#include "ExpUnit.h"
#include "FlowDiagram.h"
#include "Types.h"

#include <string>
#include <vector>

struct RecordingSink : ExportErrorSink {
  std::vector<std::string> Messages;
  void ShowExportError(const std::string& message) override { Messages.push_back(message); }
};

struct ExportRun {
  TUserBlockList UserBlocks;
  EditLines Code;
  RecordingSink Errors;
  TExpForm Form{UserBlocks, Code, Errors};

  // Hands the diagram over the way the main window does and shows the window once.
  std::vector<std::string> Show(const TVorm& diagram) {
    Form.FDiagramStream.Clear();
    diagram.SaveToStream(Form.FDiagramStream);
    Form.FormShow();
    return Code.Strings();
  }
};
