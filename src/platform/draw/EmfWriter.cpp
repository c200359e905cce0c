// TMetafile::SaveToStream: the recorded calls as EMF records, built with libuemf.
#include "Metafile.h"

#include "CodePage.h"
#include "Errors.h"
#include "FontFace.h"
#include "TextLayout.h"

#include <uemf.h>
#include <uemf_utf.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The reference screen: 96 dpi, so 1920 by 1440 pixels are 508 by 381 millimetres.
constexpr int ScreenWidthPx = 1920, ScreenHeightPx = 1440;
constexpr int ScreenWidthMm = 508, ScreenHeightMm = 381;

int HundredthsOfMm(int pixels) {
  // Rounds to the nearest hundredth of a millimetre: at 96 dpi, 100 pixels give (254000 + 48) / 96
  // = 2646. The product is taken in 64 bits so that a large picture cannot overflow it.
  return static_cast<int>((static_cast<int64_t>(pixels) * 2540 + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch);
}

// Red sits in bits 16 to 23 of the canvas colour and blue in the lowest byte; the top byte is
// dropped.
U_COLORREF ColorRef(uint32_t rgb) { return colorref3_set((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
U_POINTL PointL(int x, int y) { return U_POINTL{x, y}; }
U_RECTL RectL(int l, int t, int r, int b) { return U_RECTL{l, t, r, b}; }

}  // namespace

// Turns the records into EMF bytes in one pass. Its fields mirror what a player of the file would
// have selected at that point, so a Sync call appends records only for what differs. Any new
// record that changes a pen, brush, font or text setting must update the matching field too, or
// later calls will skip a change they need.
class TEmfWriter {
public:
  explicit TEmfWriter(const TMetafile& m) : M(m) {}

  // Write serves once per writer: it moves Out away at the end and leaves the counters and handles
  // as they stood.
  std::vector<uint8_t> Write() {
    // The bounds include their last pixel, so a width of 100 ends at 99, while the frame is
    // converted from the full width and height.
    const U_RECTL bounds = RectL(0, 0, std::max(0, M.Width - 1), std::max(0, M.Height - 1));
    const U_RECTL frame = RectL(0, 0, HundredthsOfMm(M.Width), HundredthsOfMm(M.Height));
    Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(ScreenWidthPx, ScreenHeightPx),
                           sizel_set(ScreenWidthMm, ScreenHeightMm), 0));
    Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    Append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    for (const TMetafile::Record& r : M.FRecords) Emit(r);
    DeleteObjects();
    AppendEof();
    // The totals are known only now, so the header appended first is patched in place. Its address
    // is taken after the last append because growth of Out may move the bytes.
    auto* header = reinterpret_cast<U_EMRHEADER*>(Out.data());
    header->nBytes = static_cast<uint32_t>(Out.size());
    header->nRecords = Records;
    header->nHandles = HandleSlots;
    return std::move(Out);
  }

private:
  // Pen, brush and font each alternate between two slots, so the new object is selected before
  // the old one is deleted.
  static constexpr uint32_t PenSlot = 1, BrushSlot = 3, FontSlot = 5, HandleSlots = 7;

  // Takes ownership of a record that libuemf allocated with malloc: its bytes are copied, as many
  // as its own nSize says, and it is freed here. A null record means that building it failed, and
  // the save ends with an exception.
  void Append(char* record) {
    if (!record) throw EPlatformError("Cannot build the picture");
    const auto* head = reinterpret_cast<const U_EMR*>(record);
    Out.insert(Out.end(), record, record + head->nSize);
    ++Records;
    std::free(record);
  }

  // Built by hand rather than through Append, so it has to count itself in Records. There are no
  // palette entries, so the closing copy of the record's size follows the fixed part directly.
  void AppendEof() {
    U_EMREOF eof{};
    eof.emr.iType = U_EMR_EOF;
    eof.emr.nSize = sizeof(U_EMREOF) + sizeof(uint32_t);
    eof.offPalEntries = sizeof(U_EMREOF);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&eof);
    Out.insert(Out.end(), bytes, bytes + sizeof(U_EMREOF));
    const uint32_t sizeLast = eof.emr.nSize;
    const auto* last = reinterpret_cast<const uint8_t*>(&sizeLast);
    Out.insert(Out.end(), last, last + sizeof(sizeLast));
    ++Records;
  }

  // Handle 0 means no object yet. For the pen, with base 1, the slots run 1, 2, 1, and so on: the
  // first call creates 1 and deletes nothing, the second creates and selects 2 and then deletes 1.
  // arg points to a local of the caller and is needed only during the call.
  void Select(uint32_t& current, uint32_t base, char* (*create)(uint32_t, const void*), const void* arg) {
    const uint32_t slot = current == base ? base + 1 : base;
    Append(create(slot, arg));
    Append(U_EMRSELECTOBJECT_set(slot));
    if (current) Append(U_EMRDELETEOBJECT_set(current));
    current = slot;
  }

  void SyncPen(const TMetafile::State& s) {
    if (Mode != s.PenMode) {
      Mode = s.PenMode;
      Append(U_EMRSETROP2_set(s.PenMode == pmBlack ? U_R2_BLACK : s.PenMode == pmNotXor ? U_R2_NOTXORPEN : U_R2_COPYPEN));
    }
    // Under the black mix every pen and brush paints black; saying so in the colours as well
    // keeps the picture right in readers that ignore the mix.
    const uint32_t color = s.PenMode == pmBlack ? clBlack : s.PenColor;
    // The Pen test makes the first call create a pen even when the fields' starting values happen
    // to match the wanted style and colour.
    if (Pen && PenStyle == s.PenStyle && PenColor == color) return;
    PenStyle = s.PenStyle;
    PenColor = color;
    const U_LOGPEN pen = logpen_set(s.PenStyle == psDot ? U_PS_DOT : U_PS_SOLID, U_POINT{1, 1}, ColorRef(color));
    Select(Pen, PenSlot, [](uint32_t i, const void* p) { return U_EMRCREATEPEN_set(i, *static_cast<const U_LOGPEN*>(p)); },
           &pen);
  }

  // mixed: the brush paints through the mix (shapes and fills, not FillRect).
  void SyncBrush(const TMetafile::State& s, bool mixed = true) {
    // FillRect passes mixed as false because its pattern copy ignores the mix, so it keeps the
    // real brush colour even in black mode.
    const uint32_t color = mixed && s.PenMode == pmBlack ? clBlack : s.BrushColor;
    // A clear brush has no colour, so a colour change alone does not count for it. BrushSet is
    // needed because Brush is 0 both before the first call and while the clear brush is selected.
    if (BrushSet && BrushStyle == s.BrushStyle && (s.BrushStyle == bsClear || BrushColor == color)) return;
    BrushSet = true;
    BrushStyle = s.BrushStyle;
    BrushColor = color;
    if (s.BrushStyle == bsClear) {
      // The stock null brush is selected before the old brush is deleted, so the deleted one is no
      // longer in use. With Brush back at 0, the next solid brush starts again at slot 3 with
      // nothing to delete.
      Append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
      if (Brush) Append(U_EMRDELETEOBJECT_set(Brush));
      Brush = 0;
      return;
    }
    const U_LOGBRUSH brush = logbrush_set(U_BS_SOLID, ColorRef(color), 0);
    Select(Brush, BrushSlot,
           [](uint32_t i, const void* b) { return U_EMRCREATEBRUSHINDIRECT_set(i, *static_cast<const U_LOGBRUSH*>(b)); },
           &brush);
  }

  void SyncText(const TMetafile::State& s) {
    if (!FontSet || !(LastFont == s.Font)) {
      FontSet = true;
      LastFont = s.Font;
      size_t len = 0;
      // The name is cut while it is still one byte per character, so the cut cannot split a UTF-8
      // sequence. The zeroed array keeps its terminator because at most U_LF_FACESIZE - 1 units
      // are copied.
      uint16_t* face = U_Utf8ToUtf16le(Cp1251ToUtf8(s.Font.Name.substr(0, 31)).c_str(), 0, &len);
      uint16_t name[U_LF_FACESIZE] = {};
      if (face) std::memcpy(name, face, std::min<size_t>(len, U_LF_FACESIZE - 1) * sizeof(uint16_t));
      std::free(face);
      const U_LOGFONT lf = logfont_set(s.Font.Height, 0, 0, 0, s.Font.Bold ? U_FW_BOLD : U_FW_NORMAL, s.Font.Italic, 0, 0,
                                       U_RUSSIAN_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                       U_NONANTIALIASED_QUALITY, 0, name);
      Select(Font, FontSlot,
             [](uint32_t i, const void* f) {
               return U_EMREXTCREATEFONTINDIRECTW_set(i, static_cast<const char*>(f), nullptr);
             },
             &lf);
    }
    if (!TextColor || *TextColor != s.Font.Color) {
      TextColor = s.Font.Color;
      Append(U_EMRSETTEXTCOLOR_set(ColorRef(s.Font.Color)));
    }
    // Text takes its background from the brush: a solid brush fills behind the letters in its
    // colour, any other style leaves what is there.
    const bool opaque = s.BrushStyle == bsSolid;
    if (!Opaque || *Opaque != opaque) {
      Opaque = opaque;
      Append(U_EMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT));
    }
    // While text is transparent the background colour is not tracked, so BkColor keeps the last
    // one written and is compared again when opaque text returns.
    if (opaque && (!BkColor || *BkColor != s.BrushColor)) {
      BkColor = s.BrushColor;
      Append(U_EMRSETBKCOLOR_set(ColorRef(s.BrushColor)));
    }
  }

  void Text(const TFontFace& face, int x, int y, const char* text, size_t length, const U_RECTL* clip) {
    if (length == 0) return;
    size_t units = 0;
    uint16_t* wide = U_Utf8ToUtf16le(Cp1251ToUtf8(std::string_view(text, length)).c_str(), 0, &units);
    if (!wide) throw EPlatformError("Cannot build the picture");
    Dx.assign(units, 0);
    // Windows-1251 gives one UTF-16 unit per byte, so unit i takes the advance of byte i. Storing
    // the advances holds the spacing to the screen face whatever font the reader picks.
    for (size_t i = 0; i < units && i < length; ++i) Dx[i] = static_cast<uint32_t>(face.CharWidth(static_cast<uint8_t>(text[i])));
    const int w = face.TextWidth(std::string_view(text, length));
    // With a clip the box is the rectangle that cuts the text; without one it is just the text's
    // cell, and no option flag makes a reader use it.
    const U_RECTL box = clip ? *clip : RectL(x, y, x + w, y + face.Height);
    char* part = emrtext_set(PointL(x, y), static_cast<U_NUM_STR>(units), 2, wide, clip ? U_ETO_CLIPPED : 0, box, Dx.data());
    std::free(wide);
    if (!part) throw EPlatformError("Cannot build the picture");
    // Hundredths of a millimetre per pixel, about 26.46 at 96 dpi.
    const float scale = 2540.0f / ScreenPixelsPerInch;
    Append(U_EMREXTTEXTOUTW_set(RectL(x, y, x + w - 1, y + face.Height - 1), U_GM_COMPATIBLE, scale, scale,
                                reinterpret_cast<PU_EMRTEXT>(part)));
    std::free(part);
  }

  // Each case syncs only the state its record depends on, so changes between calls that never
  // affect a drawing leave no trace in the file. MoveTo uses no state, and SetPixel carries its
  // own colour.
  void Emit(const TMetafile::Record& r) {
    const TMetafile::State& s = M.FStates[r.StateIndex];
    switch (r.Kind) {
      case TMetafile::Op::MoveTo:
        Append(U_EMRMOVETOEX_set(PointL(r.A, r.B)));
        break;
      case TMetafile::Op::LineTo:
        SyncPen(s);
        Append(U_EMRLINETO_set(PointL(r.A, r.B)));
        break;
      case TMetafile::Op::Rectangle:
        SyncPen(s), SyncBrush(s);
        // The corners may come in either order and the canvas leaves out the right and bottom
        // edges, whereas the record includes them: (50, 10) to (20, 40) becomes 20, 10, 49, 39.
        Append(U_EMRRECTANGLE_set(RectL(std::min(r.A, r.C), std::min(r.B, r.D), std::max(r.A, r.C) - 1, std::max(r.B, r.D) - 1)));
        break;
      case TMetafile::Op::Ellipse:
        SyncPen(s), SyncBrush(s);
        Append(U_EMRELLIPSE_set(RectL(std::min(r.A, r.C), std::min(r.B, r.D), std::max(r.A, r.C) - 1, std::max(r.B, r.D) - 1)));
        break;
      case TMetafile::Op::Polygon: {
        if (r.Count < 2) break;
        SyncPen(s), SyncBrush(s);
        Points.clear();
        // Starts inside out, so the first point sets all four sides.
        U_RECTL box = RectL(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        for (uint32_t i = 0; i < r.Count; ++i) {
          const TPoint p = M.FPoints[r.First + i];
          Points.push_back(PointL(p.X, p.Y));
          box.left = std::min(box.left, p.X), box.top = std::min(box.top, p.Y);
          box.right = std::max(box.right, p.X), box.bottom = std::max(box.bottom, p.Y);
        }
        Append(U_EMRPOLYGON_set(box, r.Count, Points.data()));
        break;
      }
      case TMetafile::Op::FillRect: {
        // Unlike Rectangle, swapped corners are not put in order here: an empty or inverted
        // rectangle paints nothing, and neither does a clear brush.
        if (s.BrushStyle == bsClear || r.C <= r.A || r.D <= r.B) break;
        SyncBrush(s, false);
        const U_XFORM identity{1, 0, 0, 1, 0, 0};
        // A blit with no source bitmap and PATCOPY fills with the selected brush and draws no
        // outline. The bounds are inclusive, but the size is the full C - A by D - B.
        Append(U_EMRBITBLT_set(RectL(r.A, r.B, r.C - 1, r.D - 1), PointL(r.A, r.B), PointL(r.C - r.A, r.D - r.B),
                               PointL(0, 0), identity, ColorRef(clWhite), U_DIB_RGB_COLORS, U_PATCOPY, nullptr, 0, nullptr));
        break;
      }
      case TMetafile::Op::FloodFill:
        SyncPen(s), SyncBrush(s);
        Append(U_EMREXTFLOODFILL_set(PointL(r.A, r.B), ColorRef(r.Value), U_FLOODFILLBORDER));
        break;
      case TMetafile::Op::SetPixel:
        Append(U_EMRSETPIXELV_set(PointL(r.A, r.B), ColorRef(r.Value)));
        break;
      case TMetafile::Op::TextOut:
        SyncText(s);
        Text(FontFaceOf(s.Font), r.A, r.B, M.FTexts.data() + r.First, r.Count, nullptr);
        break;
      case TMetafile::Op::DrawText: {
        SyncText(s);
        const TFontFace& face = FontFaceOf(s.Font);
        const std::string_view text(M.FTexts.data() + r.First, r.Count);
        // The layout is worked out now, with the screen face, and each line becomes a text record
        // of its own, clipped to the whole rectangle. Start counts from the beginning of this
        // record's text.
        LayoutText(face, text, {r.A, r.B, r.C, r.D}, r.Value, Lines);
        const U_RECTL clip = RectL(r.A, r.B, r.C, r.D);
        for (const TTextLine& line : Lines) Text(face, line.X, line.Y, text.data() + line.Start, line.Length, &clip);
        break;
      }
    }
  }

  void DeleteObjects() {
    // Stock objects replace ours before the deletes, so no object is deleted while selected.
    // Handles of 0 are skipped.
    if (Pen || Brush || Font) Append(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
    if (Brush) Append(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
    if (Font) Append(U_EMRSELECTOBJECT_set(U_SYSTEM_FONT));
    for (const uint32_t h : {Pen, Brush, Font})
      if (h) Append(U_EMRDELETEOBJECT_set(h));
  }

  const TMetafile& M;
  std::vector<uint8_t> Out;
  uint32_t Records = 0;
  uint32_t Pen = 0, Brush = 0, Font = 0;
  // An empty optional means that nothing has been written for that setting yet, which forces the
  // first record; the same holds for the text settings below.
  std::optional<TPenMode> Mode;
  TPenStyle PenStyle = psSolid;
  uint32_t PenColor = 0;
  bool BrushSet = false;
  TBrushStyle BrushStyle = bsSolid;
  uint32_t BrushColor = 0;
  bool FontSet = false;
  TFont LastFont;
  std::optional<uint32_t> TextColor, BkColor;
  std::optional<bool> Opaque;
  // Scratch buffers, kept as members so that their memory is reused from record to record.
  std::vector<uint32_t> Dx;
  std::vector<U_POINTL> Points;
  std::vector<TTextLine> Lines;
};

void TMetafile::SaveToStream(TStream& stream) const {
  // The whole picture is built before the stream is touched, so a failure while building writes
  // nothing to it.
  const std::vector<uint8_t> bytes = TEmfWriter(*this).Write();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}
