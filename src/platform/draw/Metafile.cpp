/*
 * Records canvas calls into flat arrays and plays them back. Each drawing call on the recording
 * canvas goes through Add, which stores the operation with an index into the list of states;
 * points and text go into shared arrays that the record refers to by offset and count. Play walks
 * the records in order, restores the state when the index changes and repeats the call on the
 * target canvas.
 */
#include "Metafile.h"

#include "FontFace.h"

void TMetafileCanvas::Add(TMetafile::Op op, int a, int b, int c, int d, uint32_t value, uint32_t first,
                          uint32_t count) {
  auto& states = FMetafile.FStates;
  const TMetafile::State state{PenStyle, PenMode, PenColor, BrushStyle, BrushColor, Font};
  // Only the last state is compared, so a run of calls with the same settings shares one entry,
  // while settings that go A, B, A take three.
  if (states.empty() || !(states.back() == state)) states.push_back(state);
  FMetafile.FRecords.push_back({op, static_cast<uint32_t>(states.size() - 1), a, b, c, d, value, first, count});
}

uint32_t TMetafileCanvas::AddText(const std::string& text) {
  // The offset is taken before the text is appended, so it marks where this text begins. Offsets
  // rather than pointers stay right when the array grows.
  const auto first = static_cast<uint32_t>(FMetafile.FTexts.size());
  FMetafile.FTexts += text;
  return first;
}

void TMetafileCanvas::MoveTo(int x, int y) { Add(TMetafile::Op::MoveTo, x, y); }
void TMetafileCanvas::LineTo(int x, int y) { Add(TMetafile::Op::LineTo, x, y); }
void TMetafileCanvas::Rectangle(int x1, int y1, int x2, int y2) { Add(TMetafile::Op::Rectangle, x1, y1, x2, y2); }
void TMetafileCanvas::Ellipse(int x1, int y1, int x2, int y2) { Add(TMetafile::Op::Ellipse, x1, y1, x2, y2); }

void TMetafileCanvas::Polygon(const TPoint* points, int count) {
  const auto first = static_cast<uint32_t>(FMetafile.FPoints.size());
  FMetafile.FPoints.insert(FMetafile.FPoints.end(), points, points + count);
  Add(TMetafile::Op::Polygon, 0, 0, 0, 0, 0, first, static_cast<uint32_t>(count));
}

void TMetafileCanvas::FillRect(const TRect& r) { Add(TMetafile::Op::FillRect, r.Left, r.Top, r.Right, r.Bottom); }

// The fill style is not recorded; playback passes fsBorder, and the EMF writer also fills up to a
// border.
void TMetafileCanvas::FloodFill(int x, int y, uint32_t color, TFillStyle) {
  Add(TMetafile::Op::FloodFill, x, y, 0, 0, color);
}

void TMetafileCanvas::SetPixel(int x, int y, uint32_t color) { Add(TMetafile::Op::SetPixel, x, y, 0, 0, color); }

void TMetafileCanvas::TextOut(int x, int y, const std::string& text) {
  const uint32_t first = AddText(text);
  Add(TMetafile::Op::TextOut, x, y, 0, 0, 0, first, static_cast<uint32_t>(text.size()));
}

void TMetafileCanvas::DrawText(const std::string& text, const TRect& r, unsigned flags) {
  const uint32_t first = AddText(text);
  Add(TMetafile::Op::DrawText, r.Left, r.Top, r.Right, r.Bottom, flags, first, static_cast<uint32_t>(text.size()));
}

// Measured with the screen's face, so a caller's layout does not depend on where the picture is
// later played.
int TMetafileCanvas::TextWidth(const std::string& text) { return FontFaceOf(Font).TextWidth(text); }
int TMetafileCanvas::TextHeight(const std::string&) { return FontFaceOf(Font).Height; }

void TMetafile::Play(TCanvas& canvas) const {
  // The first record has state index 0, so this start value makes it set the whole state.
  uint32_t applied = UINT32_MAX;
  std::string text;
  for (const Record& r : FRecords) {
    if (r.StateIndex != applied) {
      const State& s = FStates[r.StateIndex];
      canvas.PenStyle = s.PenStyle;
      canvas.PenMode = s.PenMode;
      canvas.PenColor = s.PenColor;
      canvas.BrushStyle = s.BrushStyle;
      canvas.BrushColor = s.BrushColor;
      canvas.Font = s.Font;
      applied = r.StateIndex;
    }
    switch (r.Kind) {
      case Op::MoveTo:
        canvas.MoveTo(r.A, r.B);
        break;
      case Op::LineTo:
        canvas.LineTo(r.A, r.B);
        break;
      case Op::Rectangle:
        canvas.Rectangle(r.A, r.B, r.C, r.D);
        break;
      case Op::Ellipse:
        canvas.Ellipse(r.A, r.B, r.C, r.D);
        break;
      case Op::Polygon:
        canvas.Polygon(FPoints.data() + r.First, static_cast<int>(r.Count));
        break;
      case Op::FillRect:
        canvas.FillRect({r.A, r.B, r.C, r.D});
        break;
      case Op::FloodFill:
        canvas.FloodFill(r.A, r.B, r.Value, fsBorder);
        break;
      case Op::SetPixel:
        canvas.SetPixel(r.A, r.B, r.Value);
        break;
      case Op::TextOut:
        // One string is reused for all text records, which saves an allocation for most of them.
        text.assign(FTexts, r.First, r.Count);
        canvas.TextOut(r.A, r.B, text);
        break;
      case Op::DrawText:
        text.assign(FTexts, r.First, r.Count);
        canvas.DrawText(text, {r.A, r.B, r.C, r.D}, r.Value);
        break;
    }
  }
}
