/*
 * Turns resource pictures and in-memory pixels into Qt icons and cursors. LoadScreenCursors fills
 * a table shared by the whole program, and ScreenCursor reads it; before the loading every id
 * gives the default cursor.
 */
#include "Pictures.h"

#include "PixelImage.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include <array>

namespace {

struct CursorPicture {
  const char* Name;
  int HotX;
  int HotY;
};

// Resource names by cursor id, with the hot spot of each picture.
constexpr std::array<CursorPicture, 11> CursorPictures = {{
    {"Link", 1, 1},
    {"BlockLink", 1, 1},
    {"HandClosed", 16, 16},
    {"Move", 16, 16},
    {"SizeNS", 16, 16},
    {"SizeNESW", 16, 16},
    {"SizeWE", 16, 16},
    {"SizeNWSE", 16, 16},
    {"CornerPlus", 1, 1},
    {"CornerMinus", 1, 1},
    {"Hand", 16, 16},
}};

// Indexed by cursor id: slot 0 stays a default cursor and id 1 is "Link".
std::array<QCursor, CursorPictures.size() + 1> Cursors;

}  // namespace

// A strip 40 pixels wide gives two pictures, and the last 8 pixels are dropped. A strip that fails
// to load has width 0 and gives an empty list, so callers check their index against the size.
QList<QIcon> LoadPictureStrip(const QString& name) {
  QList<QIcon> pictures;
  const QImage strip(":/editor/" + name + ".xpm");
  for (int x = 0; x + 16 <= strip.width(); x += 16) {
    QPixmap picture = QPixmap::fromImage(strip.copy(x, 0, 16, 16));
    picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    pictures.append(QIcon(picture));
  }
  return pictures;
}

void LoadScreenCursors() {
  for (size_t i = 0; i < CursorPictures.size(); ++i) {
    const CursorPicture& c = CursorPictures[i];
    const QPixmap picture(QString(":/editor/cursors/") + c.Name + ".xpm");
    // A cursor whose picture is missing falls back to the default one.
    Cursors[i + 1] = picture.isNull() ? QCursor() : QCursor(picture, c.HotX, c.HotY);
  }
}

QCursor ScreenCursor(int id) {
  if (id < 1 || id >= static_cast<int>(Cursors.size())) return QCursor();
  return Cursors[id];
}

// Format_RGB32 wants 0xFF in the top byte, so 0x123456 is stored as 0xFF123456.
QIcon PictureIcon(const TPixelImage& picture) {
  QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) image.setPixel(x, y, 0xFF000000u | picture.Pixel(x, y));
  return QIcon(QPixmap::fromImage(image));
}
