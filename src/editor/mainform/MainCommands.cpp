#include "MainCommands.h"

#include "Errors.h"
#include "Metafile.h"
#include "PictureClipboard.h"
#include "Printer.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

TFont CanvasFont(const ChildDLogic& document) {
  TFont font;
  font.Name = document.FontName();
  font.SetSize(document.FontSize());
  return font;
}

// ChangeFileExt: the part after the last full stop of the last path element goes.
std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// Ends the print job on every way out; a job left open is given up.
class PrintJob {
public:
  explicit PrintJob(Printer& printer) : FPrinter(printer) { FPrinter.BeginDoc(); }
  ~PrintJob() {
    if (!FEnded) FPrinter.Abort();
  }
  void End() {
    FEnded = true;
    FPrinter.EndDoc();
  }

private:
  Printer& FPrinter;
  bool FEnded = false;
};

}  // namespace

bool RuleHolds(MenuRule rule, const MenuContext& c) {
  if (rule == MenuRule::Always) return true;
  if (rule == MenuRule::AnyWindow) return c.Windows > 0;
  if (!c.Active) return false;
  switch (rule) {
    case MenuRule::CanUndo: return c.Active->FCanUndo;
    case MenuRule::CanRedo: return c.Active->FCanRedo;
    case MenuRule::ClipboardFilled: return c.ClipboardEntries > 0;
    case MenuRule::BlocksSelected: return c.SelectedBlocks > 0;
    case MenuRule::SeveralBlocksSelected: return c.SelectedBlocks > 1;
    case MenuRule::OneBlockSelected: return c.SelectedBlocks == 1;
    case MenuRule::EntriesSelected: return c.SelectedEntries > 0;
    case MenuRule::OneEntrySelected: return c.SelectedEntries == 1;
    default: return true;
  }
}

void PrintDiagram(const TVorm& diagram, const std::string& fontName, Printer& printer) {
  if (!HasBlocks(diagram)) return;
  const TPoint size = diagram.PictureSize(2);
  TMetafile metafile(size.X, size.Y);
  {
    TFont font;
    font.Name = fontName;
    font.SetSize(8);
    TMetafileCanvas canvas(metafile);
    diagram.Draw(2, font, canvas);
  }
  PrintJob job(printer);
  const int pageWidth = printer.PageWidth();
  const int pageHeight = printer.PageHeight();
  const TPoint at{(pageWidth - metafile.Width) / 2, 10};
  // Only the part of the picture that lands on the page is made into pixels.
  const int left = std::max(at.X, 0);
  const int top = std::max(at.Y, 0);
  const int right = static_cast<int>(std::min<int64_t>(int64_t{at.X} + metafile.Width, pageWidth));
  const int bottom = static_cast<int>(std::min<int64_t>(int64_t{at.Y} + metafile.Height, pageHeight));
  if (right > left && bottom > top) {
    TRasterCanvas image(right - left, bottom - top);
    image.SetOrigin({at.X - left, at.Y - top});
    metafile.Play(image);
    printer.DrawImage(image, {left, top});
  }
  job.End();
}

std::string ReserveIntermediateBitmap(const std::string& fileName) {
  const std::string stem = WithoutExtension(fileName);
  for (int n = 0; n < 10000; ++n) {
    const std::string candidate = n == 0 ? stem + ".bmp" : stem + "~" + std::to_string(n) + ".bmp";
    // Exclusive creation: a file of that name, even one made a moment ago, stays the user's.
    if (std::FILE* file = std::fopen(candidate.c_str(), "wx")) {
      std::fclose(file);
      return candidate;
    }
    if (errno != EEXIST) break;
  }
  throw EFCreateError(stem + ".bmp");
}

MenuContext MainCommands::Context() const {
  MenuContext c;
  c.Windows = static_cast<int>(FHost.DocumentWindows().size());
  c.Active = FHost.ActiveDocument();
  c.ClipboardEntries = FLogic.FClipboard->GetCount();
  if (c.Active) {
    c.SelectedEntries = static_cast<int>(c.Active->FSelection.size());
    c.SelectedBlocks = c.Active->SelectedBlockCount();
  }
  return c;
}

void MainCommands::Print1Click() {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document || !FPrinter) return;
  PrintDiagram(*document->FVorm, document->FontName(), *FPrinter);
}

void MainCommands::BMP1Click() {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document) return;
  const std::string libraryFilter = FLogic.FGraphicExport ? FLogic.FGraphicExport->Filter() : std::string();
  const std::optional<SaveFileAnswer> answer = FLogic.GetDialogs().SaveFile(
      {PictureFilter + libraryFilter, WithoutExtension(document->Caption()), FLogic.FLastDir, ".bmp"});
  if (!answer) return;
  const TFont font = CanvasFont(*document);
  if (answer->FilterIndex <= 2 || !FLogic.FGraphicExport) {
    document->FVorm->ExportPicture(answer->FileName, document->FScale, font);
    return;
  }
  const std::string bitmap = ReserveIntermediateBitmap(answer->FileName);
  try {
    document->FVorm->ExportPicture(bitmap, document->FScale, font);
    FLogic.FGraphicExport->SaveTo(answer->FilterIndex - 2, bitmap);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(bitmap, ignored);
    throw;
  }
  std::error_code ignored;
  std::filesystem::remove(bitmap, ignored);
}

void MainCommands::CopyPicture(const ChildDLogic& document) {
  const TVorm& clipboard = *FLogic.FClipboard;
  if (!FPictureClipboard || !HasBlocks(clipboard)) return;
  // The system clipboard holds the picture decoded, and programs that paste it take it as colour
  // pixels: past a gigabyte of those it gets none.
  const TPoint size = clipboard.PictureSize(document.FScale);
  if (int64_t{size.X} * size.Y > MaxClipboardPixels) return;
  TMemoryStream bitmap;
  clipboard.SaveBitmap(bitmap, document.FScale, CanvasFont(document));
  FPictureClipboard->SetBitmap(bitmap);
}

void MainCommands::ChangeBlockTypeClick(int kind) {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document) return;
  // A kind change may take links away, never blocks: the blocks are picked out first.
  std::vector<TVormObj*> blocks;
  for (TVormObj* entry : document->FSelection)
    if (entry->IsBlock() && entry->AsBlock()->Data.Kind != bkPoint) blocks.push_back(entry);
  // Links refit to the new outline, so even the same kind counts as a change.
  if (!blocks.empty()) document->FModified = true;
  document->ForgetRemoved(document->FVorm->SetBlockKinds(blocks, static_cast<uint8_t>(kind)));
  document->PaintDocument();
}

void MainCommands::InsertBlockClick(int kind) {
  ChildDLogic* document = FHost.ActiveDocument();
  if (!document || kind < 0 || kind >= static_cast<int>(StandardSizes.size())) return;
  TVorm& vorm = *document->FVorm;
  if (!document->RoomFor(1)) return;
  document->FModified = true;
  document->SaveUndo();
  Block b;
  b.Kind = static_cast<uint8_t>(kind);
  const TPoint at = document->ScreenToDoc(document->FDownPoint);
  const TPoint size = StandardSizes[kind];
  // Near the plane's far edges the block moves back inside rather than being cut.
  const int width = std::clamp(size.X, 0, MaxCoord);
  const int height = std::clamp(size.Y, 0, MaxCoord);
  const int left = std::clamp(at.X, 0, MaxCoord - width);
  const int top = std::clamp(at.Y, 0, MaxCoord - height);
  b.Rect = {left, top, left + width, top + height};
  TVormObj* entry = vorm.GetItem(vorm.Add(TVormItem::OfBlock(b)));
  document->FSelection = {entry};
  document->PaintDocument();
  document->FEditObj = entry;
  document->BeginTextEdit(entry->AsBlock()->Data);
  FLogic.ClickToolButton(0);
  document->PaintDocument();
}
