// The Pascal export window's logic: each showing turns the diagram in FDiagramStream into the
// statement part of a procedure and writes it into the code view's lines.
#pragma once
#include "EditLines.h"
#include "ExportErrors.h"
#include "Stream.h"
#include "Vorm.h"

#include <memory>

class TUserBlockList;

class TExpForm {
public:
  TExpForm(TUserBlockList& userBlocks, EditLines& memoLines, ExportErrorSink& errors);

  // Filled by the caller before each showing with the diagram to export.
  TMemoryStream FDiagramStream;

  // Runs the whole export on a private copy of the diagram; every step runs, whatever failed
  // before it, and the copy is freed in any case.
  void FormShow();

private:
  TUserBlockList& UserBlocks;
  EditLines& Memo1Lines;
  ExportErrorSink& Errors;
  std::unique_ptr<TVorm> FVorm;
};
