// Pictures on the system clipboard through Qt.
#pragma once
#include "PictureClipboard.h"

class QtPictureClipboard : public PictureClipboard {
public:
  void SetBitmap(const TMemoryStream& bmpFile) override;
};
