// The system clipboard as far as pictures go.
#pragma once

class TMemoryStream;

class PictureClipboard {
public:
  virtual ~PictureClipboard() = default;
  // Puts the picture of a BMP file image on the clipboard, in place of what it held.
  virtual void SetBitmap(const TMemoryStream& bmpFile) = 0;
};
