// Whole-diagram rendering and picture export.
#include "BlockDraw.h"
#include "CodePage.h"
#include "Errors.h"
#include "Func.h"
#include "LinkPoints.h"
#include "Metafile.h"
#include "MonoCanvas.h"
#include "Vorm.h"

#include <algorithm>
#include <cstdint>

namespace {

// The picture shows the blocks' bounds with a margin of up to 2 units on the left and top.
struct PictureFrame {
  // Origin is in diagram units, Width and Height in pixels. Both sizes may be zero or negative
  // until CheckedFrame has passed them.
  TPoint Origin;
  int64_t Width;
  int64_t Height;
};

PictureFrame FrameOf(const TVorm& vorm, int scale) {
  const TRect b = vorm.GetBounds();
  // A block edge at 10 puts the origin at 8; one at 1 puts it at 0, leaving a margin of only 1.
  const TPoint origin{Max(b.Left - 2, 0), Max(b.Top - 2, 0)};
  // With an origin of 8, a right edge of 110 and scale 3, the width is (110 - 8) * 3 = 306. The
  // product is taken in 64 bits because 65535 * 40000 already exceeds a 32-bit int.
  return {origin, (int64_t{b.Right} - origin.X) * scale, (int64_t{b.Bottom} - origin.Y) * scale};
}

// The size a saver may make, or an error with the reason.
PictureFrame CheckedFrame(const TVorm& vorm, int scale) {
  // Tested before the sizes, so that a diagram without blocks gets its own reason rather than the
  // one for an empty picture.
  if (!HasBlocks(vorm)) throw EPlatformError("The diagram has no blocks: there is no picture to export");
  const PictureFrame frame = FrameOf(vorm, scale);
  if (frame.Width <= 0 || frame.Height <= 0) throw EPlatformError("The picture of the diagram would be empty");
  // The savers narrow both sizes to int and rely on this limit.
  if (frame.Width > INT32_MAX || frame.Height > INT32_MAX)
    throw EPlatformError("The picture of the diagram is too large");
  return frame;
}

// The frame is FrameOf(vorm, scale), passed on so that the blocks' bounds are found once.
void DrawPicture(const TVorm& vorm, const PictureFrame& frame, int scale, const TFont& font, TCanvas& canvas) {
  canvas.BrushColor = clWhite;
  canvas.BrushStyle = bsSolid;
  canvas.PenMode = pmBlack;
  // Draw passes a frame that has not been checked, so negative sizes are raised to 0 here.
  canvas.FillRect({0, 0, static_cast<int>(std::max<int64_t>(frame.Width, 0)),
                   static_cast<int>(std::max<int64_t>(frame.Height, 0))});
  canvas.Font = font;
  canvas.BrushStyle = bsClear;
  const TDrawMapping mapping{frame.Origin, scale, {0, 0}};
  // The end points are worked out for the whole diagram and looked up by entry index, so i must
  // stay the position in the list.
  TLinkPoints points(vorm);
  for (int i = 0; i < vorm.GetCount(); ++i) {
    const TVormObj* entry = vorm.GetItem(i);
    if (entry->IsBlock())
      DrawBlock(canvas, vorm, entry->AsBlock()->Data, mapping, TDrawStyle::Picture, false);
    else
      DrawLink(canvas, entry->AsLink()->Data, points.End1(i), points.End2(i), mapping, TDrawStyle::Picture, false);
  }
}

TMonoBitmap Bitmap(const TVorm& vorm, int scale, const TFont& font) {
  const PictureFrame frame = CheckedFrame(vorm, scale);
  TMonoBitmap bitmap(static_cast<int>(frame.Width), static_cast<int>(frame.Height));
  TMonoCanvas canvas(bitmap);
  DrawPicture(vorm, frame, scale, font, canvas);
  return bitmap;
}

}  // namespace

void TVorm::Draw(int scale, const TFont& font, TCanvas& canvas) const {
  DrawPicture(*this, FrameOf(*this, scale), scale, font, canvas);
}

TPoint TVorm::PictureSize(int scale) const {
  const PictureFrame frame = FrameOf(*this, scale);
  // Sizes beyond 32 bits stop at the limit instead of wrapping round to a misleading value.
  return {static_cast<int32_t>(std::clamp<int64_t>(frame.Width, INT32_MIN, INT32_MAX)),
          static_cast<int32_t>(std::clamp<int64_t>(frame.Height, INT32_MIN, INT32_MAX))};
}

void TVorm::SaveBitmap(TStream& stream, int scale, const TFont& font) const {
  Bitmap(*this, scale, font).SaveToStream(stream);
}

void TVorm::SaveMetafile(TStream& stream, int scale, const TFont& font) const {
  const PictureFrame frame = CheckedFrame(*this, scale);
  TMetafile metafile(static_cast<int>(frame.Width), static_cast<int>(frame.Height));
  {
    // The inner scope destroys the canvas before the metafile is written to the stream.
    TMetafileCanvas canvas(metafile);
    DrawPicture(*this, frame, scale, font, canvas);
  }
  metafile.SaveToStream(stream);
}

void TVorm::ExportPicture(const std::string& fileName, int scale, const TFont& font) const {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  // A dot counts only after the last slash: "out.d/plan" has no extension, while "plan.BMP" gives
  // ".BMP", matched below in lower case.
  const std::string extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? fileName.substr(dot) : std::string();
  const std::string format = AsciiLowerCase(extension);
  if (format == ".bmp") {
    // The bitmap holds its file's bytes: they go to the file as they are.
    Bitmap(*this, scale, font).SaveToFile(fileName);
    return;
  }
  if (format != ".emf")
    throw EPlatformError("Cannot export a picture as \"" + extension + "\": the file name must end in .bmp or .emf");
  // The metafile is built in memory first, so an exception from SaveMetafile comes before the file
  // is touched.
  TMemoryStream picture;
  SaveMetafile(picture, scale, font);
  picture.SaveToFile(fileName);
}
