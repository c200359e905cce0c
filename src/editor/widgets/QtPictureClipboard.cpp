/*
 * Decodes a BMP file held in memory and puts it on the clipboard as an image, throwing before the
 * clipboard is touched if decoding fails.
 */
#include "QtPictureClipboard.h"

#include "Errors.h"
#include "Stream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void QtPictureClipboard::SetBitmap(const TMemoryStream& bmpFile) {
  QImage picture;
  if (!picture.loadFromData(bmpFile.Memory(), static_cast<int>(bmpFile.Bytes().size()), "BMP"))
    throw EPlatformError("The picture could not be put on the clipboard");
  QGuiApplication::clipboard()->setImage(picture);
}
