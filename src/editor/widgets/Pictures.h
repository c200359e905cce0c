// The program's pictures: the tool-bar strips and the screen cursors, drawn for this program and
// kept in its resources.
#pragma once
#include "ScreenCursors.h"

#include <QCursor>
#include <QIcon>
#include <QList>
#include <QString>

struct TPixelImage;

// Cuts a strip into 16-pixel-wide pictures; magenta (255, 0, 255) is transparent.
QList<QIcon> LoadPictureStrip(const QString& name);
// An icon of a picture in memory, such as a user block's tool picture; every pixel opaque.
QIcon PictureIcon(const TPixelImage& picture);

// Loads cursors 1 to 11; done once while the main window is created.
void LoadScreenCursors();
// Cursor id 1 to 11; any other id gives the default arrow.
QCursor ScreenCursor(int id);
