/*
 * Turns a font into a table of pixel runs by drawing each Windows-1251 character with Qt into a
 * scratch image and scanning its rows. FontFaceOf is the way in: it looks in a cache and calls
 * RenderFace only for a font not met before. RenderFace first makes sure that Qt can handle fonts,
 * then settles the em size, and takes metrics and glyphs from the same QFont so that they agree.
 */
#include "FontFace.h"

#include "CodePage.h"
#include "ScreenFaces.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Fonts need a GUI application; programs without a window (tests, benchmarks, the picture
// harness) get an offscreen one.
void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QGuiApplication keeps referring to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "florivant";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

QFont MakeQFont(const TFont& font, int pixelSize) {
  QFont f(QString::fromUtf8(Cp1251ToUtf8(font.Name)));
  f.setPixelSize(pixelSize);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  // Without kerning a text's width is the plain sum of its characters' advances, which TextWidth
  // relies on.
  f.setKerning(false);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return f;
}

// A negative height is the em size; a positive one is the cell, which the em is scaled to.
int EmPixels(const TFont& font) {
  if (font.Height < 0) return -font.Height;
  if (font.Height == 0) return 11;
  // Measures the font with the wanted cell as its em, then scales down: for height 16 and a
  // measured cell of 19, (256 + 9) / 19 gives an em of 13.
  const int cell = QFontMetrics(MakeQFont(font, font.Height)).height();
  return cell > 0 ? std::max(1, (font.Height * font.Height + cell / 2) / cell) : font.Height;
}

std::unique_ptr<TFontFace> RenderFace(const TFont& font) {
  EnsureGuiApplication();
  UseScreenFaces();
  const int em = EmPixels(font);
  const QFont qfont = MakeQFont(font, em);
  const QFontMetrics metrics(qfont);
  auto face = std::make_unique<TFontFace>();
  face->Ascent = metrics.ascent();
  face->Descent = metrics.descent();
  face->Height = face->Ascent + face->Descent;
  face->ExternalLeading = std::max(0, metrics.leading());
  face->AverageCharWidth = metrics.averageCharWidth();
  face->MaxCharWidth = metrics.maxWidth();

  // Room around the cell for overhangs of italics and accents.
  const int padX = em + 2;
  const int padY = em / 2 + 2;
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    const QString text = QString::fromUtf8(Cp1251ToUtf8(std::string_view(&byte, 1)));
    TGlyph& glyph = face->Glyphs[c];
    glyph.FirstRun = static_cast<uint32_t>(face->Runs.size());
    // Such a glyph keeps an advance of 0 and no runs.
    if (c < 0x20) continue;  // control characters take no room
    glyph.Advance = metrics.horizontalAdvance(text);
    QImage image(glyph.Advance + 2 * padX, face->Height + 2 * padY, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setFont(qfont);
      painter.setPen(Qt::black);
      painter.drawText(padX, padY + face->Ascent, text);
    }
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width();) {
        // A pixel counts as set from half opacity up. With em 11 the padding is 13, so set pixels
        // 20 to 23 become a run with X 7 and Length 4; ink left of the pen gets a negative X.
        if (qAlpha(row[x]) < 128) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < image.width() && qAlpha(row[x]) >= 128) ++x;
        face->Runs.push_back({static_cast<int16_t>(start - padX), static_cast<int16_t>(y - padY),
                              static_cast<int16_t>(x - start)});
      }
    }
    glyph.RunCount = static_cast<uint32_t>(face->Runs.size()) - glyph.FirstRun;
  }
  face->NoNegativeAdvance =
      std::all_of(face->Glyphs.begin(), face->Glyphs.end(), [](const TGlyph& g) { return g.Advance >= 0; });
  // A face with no ink at all keeps both limits at 0.
  if (!face->Runs.empty()) {
    const auto [top, bottom] = std::minmax_element(face->Runs.begin(), face->Runs.end(),
                                                   [](const TGlyphRun& a, const TGlyphRun& b) { return a.Y < b.Y; });
    face->InkTop = top->Y;
    face->InkBottom = bottom->Y + 1;
  }
  return face;
}

}  // namespace

const TFontFace& FontFaceOf(const TFont& font) {
  using Key = std::tuple<std::string, int, bool, bool>;
  // The colour is not part of the key, since runs hold only shapes. Each face is held by pointer,
  // so returned references stay valid as the map grows.
  static std::map<Key, std::unique_ptr<TFontFace>> faces;
  // Drawing asks for the same font call after call: answer that without building a key.
  static const TFontFace* last = nullptr;
  static TFont lastFont;
  if (last && font.Height == lastFont.Height && font.Bold == lastFont.Bold && font.Italic == lastFont.Italic &&
      font.Name == lastFont.Name)
    return *last;
  auto& slot = faces[Key{font.Name, font.Height, font.Bold, font.Italic}];
  // If rendering throws, the slot stays empty and the next request tries again.
  if (!slot) slot = RenderFace(font);
  last = slot.get();
  lastFont = font;
  return *last;
}
