// Reads back the EMF records our metafile writer uses and replays them on a canvas, so tests can
// check that the file itself, not only the recording, draws what was drawn.
#pragma once
#include "CodePage.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Walks the EMF bytes record by record, from a header that must come first to the end-of-file
// record, and turns each into a call or state change on the canvas. Create records fill a table of
// objects by handle, and select records copy an entry's fields to the canvas. Drawing records use
// whatever pen, brush and font the canvas then holds, so records must be replayed in file order.
class EmfPlayer {
public:
  // Draws the records on canvas; throws std::runtime_error on a record it does not know.
  static void Play(const std::vector<uint8_t>& emf, TRasterCanvas& canvas) { EmfPlayer(emf, canvas).Run(); }

private:
  // One struct serves all three kinds; Kind tells Select which of the other fields count.
  struct Object {
    int Kind = 0;  // 1 pen, 2 brush, 3 font
    TPenStyle PenStyle = psSolid;
    uint32_t Color = 0;
    TBrushStyle BrushStyle = bsSolid;
    TFont Font;
  };

  EmfPlayer(const std::vector<uint8_t>& emf, TRasterCanvas& canvas) : B(emf), C(canvas) {}

  uint32_t U32(size_t at) const {
    if (at + 4 > B.size()) throw std::runtime_error("record runs past the end");
    // The top byte is widened before its shift, because a byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return B[at] | B[at + 1] << 8 | B[at + 2] << 16 | static_cast<uint32_t>(B[at + 3]) << 24;
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  static uint32_t Rgb(uint32_t colorRef) {
    // The record keeps red in the lowest byte, the canvas in the third: 0x0000FF becomes 0xFF0000.
    return (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | (colorRef >> 16 & 0xFF);
  }

  std::string Text(size_t at, uint32_t chars) const {
    std::string utf8;
    for (uint32_t i = 0; i < chars; ++i) {
      // The count is in 16-bit units, low byte first, so unit i starts 2 * i bytes on.
      const uint32_t u = B.at(at + 2 * i) | B.at(at + 2 * i + 1) << 8;
      if (u < 0x80) {
        utf8 += static_cast<char>(u);
      } else if (u < 0x800) {
        // Bytes 16 04 give u = 0x0416, which is written as D0 96.
        utf8 += static_cast<char>(0xC0 | u >> 6);
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        utf8 += static_cast<char>(0xE0 | u >> 12);
        utf8 += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    return Utf8ToCp1251(utf8);
  }

  void Select(uint32_t handle) {
    if (handle == 0x80000005) {  // the stock null brush
      C.BrushStyle = bsClear;
      return;
    }
    if (handle & 0x80000000) return;  // other stock objects: only selected at the end
    // Throws std::out_of_range for a handle that was never created or is already deleted.
    const Object& o = Objects.at(handle);
    if (o.Kind == 1) C.PenStyle = o.PenStyle, C.PenColor = o.Color;
    if (o.Kind == 2) C.BrushStyle = o.BrushStyle, C.BrushColor = o.Color;
    // Copied field by field to leave Font.Color alone, which a record of its own (24) sets.
    if (o.Kind == 3) C.Font.Name = o.Font.Name, C.Font.Height = o.Font.Height, C.Font.Bold = o.Font.Bold,
                     C.Font.Italic = o.Font.Italic;
  }

  void Run() {
    if (U32(0) != 1) throw std::runtime_error("no header first");
    bool opaque = false;
    uint32_t bkColor = 0xFFFFFF;
    for (size_t at = 0; at < B.size();) {
      const uint32_t type = U32(at), size = U32(at + 4);
      // The size includes the 8 bytes of type and size; a smaller one, such as 0, could keep the
      // loop on the same record.
      if (size < 8 || at + size > B.size()) throw std::runtime_error("bad record size");
      const size_t d = at + 8;
      switch (type) {
        case 1: case 17: case 19: case 22:  // header, map mode, fill mode, text alignment
          break;
        case 14:  // end of file
          return;
        case 3: {  // polygon
          std::vector<TPoint> points(U32(d + 16));
          for (size_t i = 0; i < points.size(); ++i) points[i] = {I32(d + 20 + 8 * i), I32(d + 24 + 8 * i)};
          C.Polygon(points.data(), static_cast<int>(points.size()));
          break;
        }
        case 15: C.SetPixel(I32(d), I32(d + 4), Rgb(U32(d + 8))); break;
        case 18: opaque = U32(d) == 2; break;
        // Modes 1 and 10 have pen modes of their own; any other code draws as a plain copy.
        case 20: C.PenMode = U32(d) == 1 ? pmBlack : U32(d) == 10 ? pmNotXor : pmCopy; break;
        case 24: C.Font.Color = Rgb(U32(d)); break;
        case 25: bkColor = Rgb(U32(d)); break;
        case 27: C.MoveTo(I32(d), I32(d + 4)); break;
        case 54: C.LineTo(I32(d), I32(d + 4)); break;
        case 37: Select(U32(d)); break;
        // The canvas keeps its copied fields, so deleting a selected object does not change later
        // drawing.
        case 40: Objects.erase(U32(d)); break;
        case 38: {
          Object& o = Objects[U32(d)];
          o.Kind = 1;
          o.PenStyle = U32(d + 4) == 2 ? psDot : psSolid;
          o.Color = Rgb(U32(d + 16));
          break;
        }
        case 39: {
          Object& o = Objects[U32(d)];
          o.Kind = 2;
          o.BrushStyle = U32(d + 4) == 1 ? bsClear : bsSolid;
          o.Color = Rgb(U32(d + 8));
          break;
        }
        case 82: {
          Object& o = Objects[U32(d)];
          o.Kind = 3;
          o.Font.Height = I32(d + 4);
          o.Font.Bold = I32(d + 20) >= 700;
          o.Font.Italic = B.at(d + 24) != 0;
          // The face name ends at its first zero unit, or after 32 units if it has none.
          size_t n = 0;
          while (n < 32 && (B.at(d + 32 + 2 * n) | B.at(d + 33 + 2 * n))) ++n;
          o.Font.Name = Text(d + 32, static_cast<uint32_t>(n));
          break;
        }
        case 42: case 43: {  // ellipse, rectangle: the box is inclusive
          // The canvas takes exclusive right and bottom edges, so a stored box from 10 to 19 is
          // passed as 10 to 20.
          const int l = I32(d), t = I32(d + 4), r = I32(d + 8) + 1, b = I32(d + 12) + 1;
          type == 42 ? C.Ellipse(l, t, r, b) : C.Rectangle(l, t, r, b);
          break;
        }
        case 53: C.FloodFill(I32(d), I32(d + 4), Rgb(U32(d + 8)), fsBorder); break;
        case 76: {  // a pattern fill of the brush, as FillRect makes it
          if (U32(d + 32) != 0x00F00021) throw std::runtime_error("unexpected raster operation");
          const int x = I32(d + 16), y = I32(d + 20);
          // The record stores a position and a size: x 5 with width 10 gives a right edge of 15.
          C.FillRect({x, y, x + I32(d + 24), y + I32(d + 28)});
          break;
        }
        case 84: {  // text at a reference point, maybe clipped
          const size_t text = d + 28;
          const int x = I32(text), y = I32(text + 4);
          const uint32_t chars = U32(text + 8), offString = U32(text + 12), options = U32(text + 16);
          const TRect clip{I32(text + 20), I32(text + 24), I32(text + 28), I32(text + 32)};
          // The canvas brush paints the text background, so the selected brush is put aside here
          // and restored below for later shapes.
          const TBrushStyle brush = C.BrushStyle;
          const uint32_t brushColor = C.BrushColor;
          C.BrushStyle = opaque ? bsSolid : bsClear;
          C.BrushColor = bkColor;
          // The string's offset counts from the start of the record, not from d.
          const std::string s = Text(at + offString, chars);
          const TRect whole = C.ClipRect();
          // The record's clip is intersected with the canvas's own, so it can narrow the drawing
          // area but never widen it.
          if (options & 4)
            C.SetClipRect({std::max(clip.Left, whole.Left), std::max(clip.Top, whole.Top),
                           std::min(clip.Right, whole.Right), std::min(clip.Bottom, whole.Bottom)});
          C.TextOut(x, y, s);
          C.SetClipRect(whole);
          C.BrushStyle = brush;
          C.BrushColor = brushColor;
          break;
        }
        default:
          throw std::runtime_error("unknown record " + std::to_string(type));
      }
      // Stepping by the stated size skips fields and padding not read above.
      at += size;
    }
    throw std::runtime_error("no end-of-file record");
  }

  // Held by reference, so the bytes must outlive the player, which Play keeps only for one call.
  const std::vector<uint8_t>& B;
  TRasterCanvas& C;
  std::map<uint32_t, Object> Objects;
};
